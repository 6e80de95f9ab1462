/*
 * Builds the individual and adhesion commission report in the same three steps as the auto one: a
 * column layout, a document that joins it to the rows and the split RC::DivisaoComissaoIndEmLotes,
 * and a filter form. The form checks the period and fills a FiltroComissaoInd with the adhesion
 * flag. It runs RC::ConsultaComissaoInd and builds the document straight from the result. Unlike
 * the auto form, no rate refresh runs before the document is built.
 */
#include "production/individual_auto/UnitFrmComissaoInd.h"

#include "production/individual_auto/BandasComissao.h"
#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QRadioButton>

namespace RC = RelatoriosComissao;

// The individual commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo) {
    const char* f = "#,##0.00";
    const Qt::Alignment esq = Qt::AlignLeft | Qt::AlignVCenter, dir = Qt::AlignRight | Qt::AlignVCenter,
                        meio = Qt::AlignHCenter | Qt::AlignVCenter;
    ModeloComissao m;
    // Sets its own document title; the auto layout leaves the model's default.
    m.tituloDocumento = QStringLiteral("Relatório - Recebimento");
    m.alturaTitulos = 8;
    m.yTitulos = 1.5;
    m.reguas = {0.5, 7.5};
    // Here the "P. Liq." column reads the field comissao, whereas the auto layout reads
    // vlrcomissionado under the same heading.
    m.colunas = {{"Nome do Segurado", "nomecliente", 47, esq, nullptr},
                 {"Seguradora", "nomeseguradora", 31, esq, nullptr},
                 {"Vendedor", "nomevendedor", 23, esq, nullptr},
                 {"Nº Proposta", "proposta", 29, esq, nullptr},
                 {"Apólice", "apolice", 29, esq, nullptr},
                 {"Vigência", "efetivacao", 16, meio, nullptr},
                 {"P. Liq.", "comissao", 17, dir, f},
                 {"Com %", "compct", 13, dir, nullptr},
                 {"Produtor", "produtor", 17, dir, f},
                 {"Imposto", "imposto", 17, dir, f},
                 {"Ger. Geral", "gerente", 18, dir, f},
                 {"Corretora", "corretora", 20, dir, f}};
    // The totals label goes in the policy column, and five money fields are summed; compct is not.
    m.campoTotal = "apolice";
    m.somas = {"comissao", "produtor", "imposto", "gerente", "corretora"};
    return DefinicaoComissao(titulo, m);
}

Relatorio::Documento DocumentoComissaoInd(const QString& titulo, std::shared_ptr<const LinhasEmLotes> linhas,
                                          const QDateTime& momento) {
    // Every row shows the fixed text "50,0" in compct; that column has no mask, so the
    // comma-decimal string is printed as given.
    return DocumentoComissao(DefinicaoComissaoInd(titulo), std::move(linhas), RC::DivisaoComissaoIndEmLotes,
                             {{QStringLiteral("compct"), QStringLiteral("50,0")}}, momento);
}

TFrmComissaoInd::TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioComissao(parent, ctx, "TFrmComissaoInd",
                            QStringLiteral("Relatório de Comissão Individual/Adesão")) {
    FaixaFiltro faixa(this, nullptr);
    faixa.periodo("Produção", meproducaoini, "", meproducaofin, "");
    cbseguradora = faixa.cadastrada("Seguradora", "");
    cbfilial = faixa.cadastrada("Filial", "");
    auto* tipo = CaixaOpcoes(this, "Tipo");
    Opcao(tipo, "Individual", "", true);
    QRadioButton* rbadesao = Opcao(tipo, "Adesão", "");
    faixa.linhaInteira(tipo);
    conclui(faixa, EstiloBarra{nullptr, nullptr, true, true}, [this, rbadesao] {
        if (!conferePeriodo(true))
            return;
        RC::FiltroComissaoInd f;
        preenche(f);
        // Individual is checked at start, so an unchecked Adesão means the individual line.
        f.adesao = rbadesao->isChecked();
        mostra([&] { return RC::ConsultaComissaoInd(f); },
               [](const RC::Consulta& c) {
                   return DocumentoComissaoInd(c.titulo, std::make_shared<const LinhasEmLotes>(c.emLotes));
               });
    });
    // Each date is refused when left holding no date ("31/02/2024"), as "Visualizar" refuses it.
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
}
