#include "production/pme/UnitFrmComissaoPMECampan.h"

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
    rel.cabecalhoColunas(
        Banda(6)
        << Elemento::texto(QStringLiteral("Produtor"), {0, 1, 90, 0}).negrito()
        << Elemento::texto(QStringLiteral("Nº Propostas"), {92, 1, 28, 0}).negrito().direita()
        << Elemento::texto(QStringLiteral("Nº VIDAS"), {122, 1, 28, 0}).negrito().direita()
        << Elemento::texto(QStringLiteral("Valor Comissão"), {152, 1, w - 152, 0}).negrito().direita()
        << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, 90, 0})
                 << Elemento::campo(QStringLiteral("pme"), {92, 0.5, 28, 0}, QStringLiteral("0")).direita()
                 << Elemento::campo(QStringLiteral("indiv"), {122, 0.5, 28, 0}, QStringLiteral("0")).direita()
                 << Elemento::campo(QStringLiteral("adesao"), {152, 0.5, w - 152, 0},
                                    QStringLiteral("#,##0.00"))
                        .direita());
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 90, 0}).negrito()
                        << Elemento::soma(QStringLiteral("pme"), {92, 1.5, 28, 0}, QStringLiteral("0"))
                               .nome(QStringLiteral("pme"))
                               .direita()
                        << Elemento::soma(QStringLiteral("indiv"), {122, 1.5, 28, 0}, QStringLiteral("0"))
                               .nome(QStringLiteral("indiv"))
                               .direita()
                        << Elemento::soma(QStringLiteral("adesao"), {152, 1.5, w - 152, 0})
                               .nome(QStringLiteral("adesao"))
                               .direita());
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
    f.status = m_filtro->codigo(cbstatus);
    f.textoStatus = FiltroRelatorio::texto(cbstatus);
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CampanhaPme r = RelatorioCampanhaPme(f);
    Relatorio::visualiza(DefinicaoCampanhaPme(r).monta(LinhasCampanhaPme(r)), this);
}
