#include "production/pme/UnitFrmComissaoPMECampan.h"

#include "production/pme/ColunasComTotal.h"
#include "routines/TextoValor.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCampanhaPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.vendedor},
                                   {QStringLiteral("apelido"), l.nome},
                                   {QStringLiteral("pme"), l.propostas},
                                   {QStringLiteral("indiv"), l.vidas},
                                   {QStringLiteral("adesao"), l.valor.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.seguradora + QLatin1Char('\n') + r.periodo +
                                                 QLatin1Char('\n') + r.filiais);
    const double w = rel.larguraUtil();
    ColunasComTotal(rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, 90},
                    {{QStringLiteral("Nº Propostas"), QStringLiteral("pme"), 92, 28, QStringLiteral("0")},
                     {QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 122, 28, QStringLiteral("0")},
                     {QStringLiteral("Valor Comissão"), QStringLiteral("adesao"), 152, w - 152,
                      QStringLiteral("#,##0.00")}});
    return rel;
}

TFrmComissaoPMECampan::TFrmComissaoPMECampan(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx,
                       QStringLiteral("Relatório de Comissão - Plano de Saúde Empresarial (Campanha)"),
                       false) {
    using T = ListaCadastro::Tipo;
    listasSeguradoraFilial(false);
    cbstatus = forma().lista(QStringLiteral("Status"), T::Status, QStringLiteral("cbstatus"), false);
    forma().periodo(QStringLiteral("Produção"), QStringLiteral("meproducaoini"),
                    QStringLiteral("meproducaofin"), &meproducaoini, &meproducaofin);
    concluiForma();
}

void TFrmComissaoPMECampan::visualizar() {
    const QString exigidos = QStringLiteral("Preencha o Período e a Seguradora!");
    if (FiltroRelatorio::texto(cbseguradora).isEmpty() && !isBlankDate(meproducaoini->text()) &&
        !isBlankDate(meproducaofin->text())) {
        meproducaoini->setFocus();
        Mensagens::informa(this, exigidos);
        return;
    }
    if (!m_filtro->confere(exigidos))
        return;
    FiltrosCampanhaPme f = filtros<FiltrosCampanhaPme>();
    escolha(cbstatus, f.status, f.textoStatus);
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CampanhaPme r = RelatorioCampanhaPme(f);
    Relatorio::visualiza(DefinicaoCampanhaPme(r).monta(LinhasCampanhaPme(r)), this);
}
