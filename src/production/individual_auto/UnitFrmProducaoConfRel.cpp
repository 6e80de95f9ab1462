/*
 * Builds the production/confirmation commission report and the dialog that asks for it. One layout
 * function serves both kinds of report: a per-seller ranking with a grand total, or an analytic
 * list grouped by seller with subtotals. The ranking is assembled over all its rows at once. The
 * analytic report is assembled over rows read in batches (`LinhasEmLotes`), with each amount cut
 * to the cent before it is printed and summed. The dialog's constructor builds the filter strip
 * and the report-type choice. Its run action checks the period, fills the filter and hands the
 * query and the document builder to `mostra`.
 */
#include "production/individual_auto/UnitFrmProducaoConfRel.h"

#include "production/individual_auto/BandasComissao.h"
#include "reports/FonteEmLotes.h"
#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QRadioButton>

namespace RC = RelatoriosComissao;

// The production/confirmation report's layouts (A4 portrait): the ranking or the analytic list.
Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico) {
    using namespace Relatorio;
    Definicao rel;
    // The document title is fixed for both kinds; `titulo` only reaches the page header.
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    // Every horizontal rule runs from 0 to `w`, so rules follow the paper and margins rather than
    // a fixed width.
    const double w = rel.larguraUtil();
    // Only the detail amounts get this thousands-separated, two-decimal format; the sums are
    // placed without it.
    const QString f = QStringLiteral("#,##0.00");
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // "Curva ABC": one line per row with the seller's nickname and amount, and the sum of `valor`
    // in the summary.
    if (!analitico) {
        rel.cabecalhoColunas(
            Banda(6) << Elemento::texto(QStringLiteral("Vendedor(a)"), {0, 1, 100, 0}).negrito()
                     << Elemento::texto(QStringLiteral("VALOR"), {110, 1, 40, 0}).negrito().alinhamento(dir)
                     << Elemento::linha({0, 5.8}, {w, 5.8}));
        rel.detalhe(
            Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, 100, 0})
                     << Elemento::campo(QStringLiteral("valor"), {110, 0.5, 40, 0}, f).alinhamento(dir));
        rel.resumo(Banda(7)
                   << Elemento::linha({0, 0.5}, {w, 0.5})
                   << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                   << Elemento::soma(QStringLiteral("valor"), {110, 1.5, 40, 0}).alinhamento(dir).negrito());
    } else {
        // Analytic: a new group starts whenever `apelido` changes. Its header repeats the seller
        // and the column titles, and its footer sums that seller's `valor`.
        rel.grupo(
            Grupo(QStringList{QStringLiteral("apelido")})
                .cabecalho(
                    Banda(12) << Elemento::texto(QStringLiteral("Vendedor(a):"), {0, 1, 25, 0}).negrito()
                              << Elemento::campo(QStringLiteral("apelido"), {26, 1, 100, 0}).negrito()
                              << Elemento::texto(QStringLiteral("Seguradora"), {0, 6.5, 60, 0})
                              << Elemento::texto(QStringLiteral("Proposta"), {62, 6.5, 35, 0})
                              << Elemento::texto(QStringLiteral("Apólice"), {99, 6.5, 35, 0})
                              << Elemento::texto(QStringLiteral("Parc."), {136, 6.5, 12, 0})
                              << Elemento::texto(QStringLiteral("Valor"), {150, 6.5, 35, 0}).alinhamento(dir)
                              << Elemento::linha({0, 11.5}, {w, 11.5}))
                .rodape(
                    Banda(7) << Elemento::texto(QStringLiteral("Sub-Total:"), {110, 1.5, 38, 0}).negrito()
                             << Elemento::soma(QStringLiteral("valor"), {150, 1.5, 35, 0}).alinhamento(dir)));
        rel.detalhe(
            Banda(5) << Elemento::campo(QStringLiteral("fantasia"), {0, 0, 60, 5})
                     << Elemento::campo(QStringLiteral("doc"), {62, 0.5, 35, 0})
                     << Elemento::campo(QStringLiteral("apolice"), {99, 0.5, 35, 0})
                     << Elemento::campo(QStringLiteral("parc"), {136, 0.5, 12, 0})
                     << Elemento::campo(QStringLiteral("valor"), {150, 0.5, 35, 0}, f).alinhamento(dir));
        // The grand total sums `valor` over all rows, so it equals the sum of the sellers'
        // subtotals.
        rel.resumo(Banda(7)
                   << Elemento::linha({0, 0.5}, {w, 0.5})
                   << Elemento::texto(QStringLiteral("Total Geral:"), {110, 1.5, 38, 0}).negrito()
                   << Elemento::soma(QStringLiteral("valor"), {150, 1.5, 35, 0}).alinhamento(dir).negrito());
    }
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

Relatorio::Documento DocumentoProducaoConf(const RC::Consulta& c, bool analitico, const QDateTime& momento) {
    // The ranking's rows are all read up front; the analytic report instead shares the query's
    // batched listing.
    if (!analitico)
        return DefinicaoProducaoConf(c.titulo, false)
            .monta(Relatorio::linhasDe(RC::LinhasProducaoConf(c)), momento);
    return DocumentoProducaoConfAnalitico(c.titulo, std::make_shared<const LinhasEmLotes>(c.emLotes),
                                          momento);
}

Relatorio::Documento DocumentoProducaoConfAnalitico(const QString& titulo,
                                                    std::shared_ptr<const LinhasEmLotes> linhas,
                                                    const QDateTime& momento) {
    // The amount as the report prints and adds it up: to the cent.
    return Relatorio::montaEmLotes(DefinicaoProducaoConf(titulo, true), std::move(linhas),
                                   {{QStringLiteral("valor"),
                                     [](const LinhasEmLotes& l, qsizetype i) {
                                         // Column 1 of each batched row is read as `valor`. It is
                                         // rounded through `Dinheiro` so that subtotals add up
                                         // exactly the cents shown on the lines.
                                         return QVariant(
                                             Dinheiro::deDouble(l.valor(i, 1).toDouble()).paraDouble());
                                     }}},
                                   momento);
}

TFrmProducaoConfRel::TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioComissao(parent, ctx, "TFrmProducaoConfRel",
                            QStringLiteral("Relatório Produção/Confirmação")) {
    // Neither this strip nor the radio buttons are tied to a `FiltroRelatorio`; the seeded lists
    // are read by `preenche`.
    FaixaFiltro faixa(this, nullptr);
    cbseguradora = faixa.cadastrada("Seguradora", "");
    cbfilial = faixa.cadastrada("Filial", "");
    faixa.periodo("Período", meproducaoini, "", meproducaofin, "");
    auto* tipo = CaixaOpcoes(this, "Tipo de Relatório");
    rbgeral = Opcao(tipo, "Analítico", "");
    // "Curva ABC" starts checked, so a run without touching the choice gives the ranking.
    rbABC = Opcao(tipo, "Curva ABC", "", true);
    faixa.linhaInteira(tipo);
    conclui(faixa, EstiloBarra{nullptr, nullptr, false, true}, [this] {
        // Without both dates nothing happens.
        if (!conferePeriodo(false) || !ValidaPeriodo(meproducaoini, meproducaofin))
            return;
        RC::FiltroProducaoConf f;
        preenche(f);
        // The same flag drives both the query and the layout, so the rows and the layout always
        // match the chosen kind.
        f.analitico = rbgeral->isChecked();
        mostra([&] { return RC::ConsultaProducaoConf(f); },
               [&](const RC::Consulta& c) { return DocumentoProducaoConf(c, f.analitico); });
    });
    // The two dates get the date-field conventions; `campoPeriodo` additionally ties them as one
    // period.
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
    m_conv->campoPeriodo(meproducaoini, meproducaofin);
    // Focus starts on the insurer list.
    m_primeiroCampo = cbseguradora;
}
