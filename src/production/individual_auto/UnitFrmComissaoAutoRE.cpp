/*
 * Builds the auto, RE, consortium and life commission report from three pieces: a column layout
 * handed to DefinicaoComissao, a document that joins that layout to the listing's rows and the
 * split RC::DivisaoComissaoAutoEmLotes, and the filter form that feeds them. On preview the form
 * checks the period and fills a FiltroComissaoAuto from the shared filter fields and the chosen
 * branch. It then runs RC::ConsultaComissaoAuto and refreshes each listed row's rate with
 * RC::AtualizaCom1. Only after that refresh does it build the document, so the split reads the new
 * rate.
 */
#include "production/individual_auto/UnitFrmComissaoAutoRE.h"

#include "production/individual_auto/BandasComissao.h"
#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QRadioButton>

namespace RC = RelatoriosComissao;

// The auto-line commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoAutoRE(const QString& titulo) {
    // One number mask for every money and percentage column; the text columns pass nullptr and
    // show the field unformatted.
    const char* f = "#,##0.00";
    const Qt::Alignment esq = Qt::AlignLeft | Qt::AlignVCenter, dir = Qt::AlignRight | Qt::AlignVCenter;
    ModeloComissao m;
    m.alturaTitulos = 7;
    m.yTitulos = 1;
    m.reguas = {6.5};
    m.colunas = {{"Nome do Segurado", "nomecliente", 42, esq, nullptr},
                 {"Seguradora", "nomeseguradora", 31, esq, nullptr},
                 {"Veículo", "veiculo", 27, esq, nullptr},
                 {"Nº Proposta", "proposta", 29, esq, nullptr},
                 {"Vigência", "efetivacao", 16, esq, nullptr},
                 {"P. Liq.", "vlrcomissionado", 17, dir, f},
                 {"Com %", "comA", 13, dir, f},
                 {"Desc. %", "descA", 15, dir, f},
                 {"Comissão", "comissao", 17, dir, f},
                 {"Produtor", "produtor", 17, dir, f},
                 {"Imposto", "imposto", 17, dir, f},
                 {"Ger. Geral", "gerente", 18, dir, f},
                 {"Corretora", "corretora", 18, dir, f}};
    // The totals line puts its label in the proposal column and sums only the six fields below, so
    // the rate columns comA and descA get no total.
    m.campoTotal = "proposta";
    m.somas = {"vlrcomissionado", "comissao", "produtor", "imposto", "gerente", "corretora"};
    return DefinicaoComissao(titulo, m);
}

Relatorio::Documento DocumentoComissaoAutoRE(const QString& titulo,
                                             std::shared_ptr<const LinhasEmLotes> linhas,
                                             const QDateTime& momento) {
    // No column is given a fixed value ({}), whereas the individual report fixes compct for every
    // row.
    return DocumentoComissao(DefinicaoComissaoAutoRE(titulo), std::move(linhas),
                             RC::DivisaoComissaoAutoEmLotes, {}, momento);
}

TFrmComissaoAutoRE::TFrmComissaoAutoRE(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioComissao(parent, ctx, "TFrmComissaoAutoRE",
                            QStringLiteral("Relatório de Comissão Auto/RE/Consórcio/Vidas")) {
    FaixaFiltro faixa(this, nullptr);
    faixa.periodo("Produção", meproducaoini, "", meproducaofin, "");
    auto* tipo = CaixaOpcoes(this, "Tipo");
    Opcao(tipo, "Auto", "", true);
    QRadioButton* rbRE = Opcao(tipo, "RE", "");
    QRadioButton* rbConsorcio = Opcao(tipo, "Consórcio", "");
    QRadioButton* rbVidas = Opcao(tipo, "Vidas", "");
    faixa.linhaInteira(tipo);
    cbfilial = faixa.cadastrada("Filial", "");
    cbseguradora = faixa.cadastrada("Seguradora", "");
    conclui(faixa, EstiloBarra{nullptr, nullptr, false, true}, [this, rbRE, rbConsorcio, rbVidas] {
        if (!conferePeriodo(true))
            return;
        RC::FiltroComissaoAuto f;
        preenche(f);
        // The four buttons share one box with Auto checked at start, so any state other than RE,
        // Consórcio or Vidas falls through to Auto.
        f.ramo = rbRE->isChecked()          ? RC::Ramo::RE
                 : rbConsorcio->isChecked() ? RC::Ramo::Consorcio
                 : rbVidas->isChecked()     ? RC::Ramo::Vidas
                                            : RC::Ramo::Auto;
        // The first callable runs the query and the second turns its result into the document; the
        // rows are wrapped in a shared LinhasEmLotes that the document reads as its pages need
        // them.
        mostra([&] { return RC::ConsultaComissaoAuto(f); },
               [](const RC::Consulta& c) {
                   // The rate refresh must come before the document is built, because the split of
                   // each row reads that rate.
                   RC::AtualizaCom1(c);
                   return DocumentoComissaoAutoRE(c.titulo, std::make_shared<const LinhasEmLotes>(c.emLotes));
               });
    });
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
    // Unlike the individual report, the period pair is also declared as a range, with
    // limpaEVoltaAoInicio set.
    VariantePeriodo v;
    v.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(meproducaoini, meproducaofin, v);
}
