#include "production/pme/UnitFrmCurvaABCPME.h"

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
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Produtor"), {0, 1, 110, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VALOR"), {112, 1, 35, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Nº VIDAS"), {150, 1, w - 150, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, 110, 0})
        << Elemento::campo(QStringLiteral("pme"), {112, 0.5, 35, 0}, QStringLiteral("#,##0.00")).direita()
        << Elemento::campo(QStringLiteral("indiv"), {150, 0.5, w - 150, 0}, QStringLiteral("0")).direita());
    rel.resumo(
        Banda(7)
        << Elemento::linha({0, 0.5}, {w, 0.5})
        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 110, 0}).negrito()
        << Elemento::soma(QStringLiteral("pme"), {112, 1.5, 35, 0}).nome(QStringLiteral("pme")).direita()
        << Elemento::soma(QStringLiteral("indiv"), {150, 1.5, w - 150, 0}, QStringLiteral("0"))
               .nome(QStringLiteral("indiv"))
               .direita());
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
    f.canal = m_filtro->codigo(cbcanalvenda);
    f.textoCanal = FiltroRelatorio::texto(cbcanalvenda);
    f.origem = m_filtro->codigo(cborigemvenda);
    f.textoOrigem = FiltroRelatorio::texto(cborigemvenda);
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CurvaPme r = CurvaAbcPme(f);
    Relatorio::visualiza(DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r)), this);
}
