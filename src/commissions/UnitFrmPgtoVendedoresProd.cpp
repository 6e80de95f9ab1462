/*
 * Builds the report of producer credits per product on the shared producer-report form. Its
 * filters are a period, a producer, a branch and a yes/no choice to break by producer. visualizar
 * builds the title from the period and the optional branch, checks every field, fetches the
 * credits and previews them, grouped by producer when Sim is checked.
 */
#include "commissions/UnitFrmPgtoVendedoresProd.h"

#include "access/ContextoSessao.h"
#include "commissions/FiltroProdutores.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPgtoVendedoresProd::TFrmPgtoVendedoresProd(QWidget* pai, ContextoSessao& contexto)
    : FormRelatorioProdutores(pai, contexto, "TFrmPgtoVendedoresProd",
                              QStringLiteral("Relatório - Pagamento dos Produtores por Produto")) {
    QGridLayout* g = m_filtros;
    LinhaPeriodoProdutores(this, g, 0, meinicial, mefinal);
    cbvendedor = ListaEditavel(this, "cbvendedor");
    cbfilial = ListaEditavel(this, "cbfilial");
    LinhaFiltro(this, g, 1, "Produtor", cbvendedor);
    LinhaFiltro(this, g, 2, "Filial", cbfilial);
    auto* quebra = new QGroupBox(QStringLiteral("Quebrar por Produtor"), this);
    auto* lq = new QHBoxLayout(quebra);
    rbsim = new QRadioButton(QStringLiteral("Sim"), quebra);
    rbsim->setObjectName(QStringLiteral("rbsim"));
    rbnao = new QRadioButton(QStringLiteral("Não"), quebra);
    rbnao->setObjectName(QStringLiteral("rbnao"));
    // Breaking by producer is the default.
    rbsim->setChecked(true);
    lq->addWidget(rbsim);
    lq->addWidget(rbnao);
    g->addWidget(quebra, 3, 0, 1, 2);
    botoes();

    FiltroConvencoes* conv = ConvencoesPeriodoProdutores(this, meinicial, mefinal);
    conv->campo(cbvendedor, TipoCampo::Lista, QStringLiteral("Produtor"));
    conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    ExecutaSlot(this, [this] { carregaListas(); });
}

void TFrmPgtoVendedoresProd::carregaListas() {
    EncheProdutores(cbvendedor);
    EncheFiliaisUsuario(cbfilial, m_ctx.usuario());
}

void TFrmPgtoVendedoresProd::visualizar() {
    if (isBlankDate(meinicial->text()) || isBlankDate(mefinal->text()))
        return;
    QDate inicio, fim;
    PeriodoEscolhido(meinicial, mefinal, inicio, fim);
    const std::optional<int> vendedor =
        CodigoEscolhido(cbvendedor, QStringLiteral("Produtor não Cadastrado!"), true);
    // The title carries the period, as in "…por Produto em" start date "à" end date, each written
    // by DataParaTexto.
    QString titulo = QStringLiteral("Pagamento dos Produtores por Produto em ") + DataParaTexto(inicio) +
                     QStringLiteral(" à ") + DataParaTexto(fim);
    QString nomeFilial;
    const std::optional<int> filial =
        CodigoEscolhido(cbfilial, QStringLiteral("Filial não Cadastrada!"), true, &nomeFilial);
    // The branch name read with the code is added only when a branch was chosen. A chosen producer
    // changes the rows but not the title.
    if (filial)
        titulo += QStringLiteral(" - Filial: ") + nomeFilial;
    // The names were refused above with their own messages; now every field's kind.
    ConfereCampos(this);
    // The producer and branch optionals are passed on as read, so the query uses the same choices
    // the title reflects.
    const QList<LinhaCreditoProduto> creditos = CreditosPorProduto(inicio, fim, vendedor, filial);
    // rbsim decides the report definition's grouping; the same credit rows are used either way.
    Relatorio::visualiza(
        DefinicaoCreditosPorProduto(titulo, rbsim->isChecked()).monta(LinhasCreditosPorProduto(creditos)),
        this);
}
