#include "production/pme/UnitFrmCurvaABCPME.h"

#include "production/pme/ColunasComTotal.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.vendedor},
                                   {QStringLiteral("apelido"), l.nome},
                                   {QStringLiteral("pme"), l.valor.paraDouble()},
                                   {QStringLiteral("indiv"), l.vidas}};
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.titulo);
    const double w = rel.larguraUtil();
    ColunasComTotal(
        rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, 110},
        {{QStringLiteral("VALOR"), QStringLiteral("pme"), 112, 35, QStringLiteral("#,##0.00")},
         {QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 150, w - 150, QStringLiteral("0")}});
    return rel;
}

TFrmCurvaABCPME::TFrmCurvaABCPME(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório - Curva ABC PME"), true) {
    using T = ListaCadastro::Tipo;
    rb1 = forma().opcaoPeriodo(&rb2, &meproducaoini, &meproducaofin);
    listasSeguradoraFilial(true);
    cbcanalvenda =
        forma().lista(QStringLiteral("Canal da Venda"), T::CanalVenda, QStringLiteral("cbcanalvenda"));
    cborigemvenda =
        forma().lista(QStringLiteral("Origem da Venda"), T::OrigemVenda, QStringLiteral("cborigemvenda"));
    concluiForma();
}

void TFrmCurvaABCPME::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosCurvaPme f = filtros<FiltrosCurvaPme>();
    f.efetivacao = rb2->isChecked();
    escolha(cbcanalvenda, f.canal, f.textoCanal);
    escolha(cborigemvenda, f.origem, f.textoOrigem);
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CurvaPme r = CurvaAbcPme(f);
    Relatorio::visualiza(DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r)), this);
}
