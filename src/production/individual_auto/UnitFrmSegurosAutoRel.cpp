/*
 * Builds the Seguros Auto/RE report dialog on top of FormRelatorioVendas: a group of four
 * line-of-business options, then the period, status, insurer, product, branch and seller filters,
 * then the output choice. When the dialog is shown, the filter lists are loaded and the checked
 * product list is filled. visualizar checks the filters and reads the screen once into a
 * FiltroSegurosAuto. It then takes the first output that handles the request: the synthetic view,
 * the "base.xlsx" workbook, or the preview document. All three paths read the same selections.
 */
#include "production/individual_auto/UnitFrmSegurosAutoRel.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasVendas.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmSegurosAutoRel::TFrmSegurosAutoRel(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioVendas(parent, ctx, QStringLiteral("Relatório - Seguros Auto/RE")) {
    using T = ListaCadastro::Tipo;

    auto* gLinha = CaixaOpcoes(this, "Opção do Seguro");
    // Auto starts checked, and filtro() also falls back to Auto when none of the other three
    // options is checked.
    rbAUTO = Opcao(gLinha, "Auto", "rbAUTO", true);
    rbRE = Opcao(gLinha, "RE", "rbRE");
    rbConsorcio = Opcao(gLinha, "Consórcio", "rbConsorcio");
    rbVidas = Opcao(gLinha, "Vidas", "rbVidas");
    m_raiz->addWidget(gLinha);

    FaixaFiltro faixa(this, m_filtro);
    faixa.periodo("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin", false);
    faixa.periodo("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin", false);
    cbstatus = faixa.lista("Status", T::Status, "cbstatus");
    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    // The product combo goes through listaConferida with a predicate that accepts a text only when
    // produtoAtivo finds an active product for it. A text that fails the predicate gets the
    // "Produto não Cadastrado!" message.
    cbproduto = listaConferida(
        faixa, "Produto", "cbproduto", ListaVendas::produtosAtivos,
        [](const QString& t) { return ListaVendas::produtoAtivo(t).has_value(); },
        QStringLiteral("Produto não Cadastrado!"));
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    cbvendedor = faixa.lista("Vendedor", T::Vendedor, "cbvendedor");
    m_raiz->addLayout(faixa.grade());
    m_raiz->addWidget(caixaSaida());
    conclui(EstiloBarra());
}

void TFrmSegurosAutoRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // This runs after the base showEvent, so the filter lists and the checked product list are
    // loaded on every show of the dialog.
    ExecutaSlot(this, [this] {
        m_filtro->carrega();
        carregaConferida();
    });
}

FiltroSegurosAuto TFrmSegurosAutoRel::filtro() const {
    FiltroSegurosAuto f;
    // The first checked option among RE, Consórcio and Vidas decides the line. Any other state
    // gives Auto.
    f.linha = rbRE->isChecked()          ? LinhaSeguro::RE
              : rbConsorcio->isChecked() ? LinhaSeguro::Consorcio
              : rbVidas->isChecked()     ? LinhaSeguro::Vidas
                                         : LinhaSeguro::Auto;
    preenche(f);
    // produto holds the active product found for the combo's text, or an empty optional when there
    // is none. textoProduto keeps the text as typed.
    f.produto = ListaVendas::produtoAtivo(FiltroRelatorio::texto(cbproduto));
    f.textoProduto = FiltroRelatorio::texto(cbproduto);
    return f;
}

void TFrmSegurosAutoRel::visualizar() {
    if (!confere())
        return;
    const FiltroSegurosAuto f = filtro();
    // The lambda builds the synthetic data only if mostraSintetico calls it. A true result means
    // that view handled the request, and nothing else runs.
    if (mostraSintetico([&] { return SinteticoSegurosAuto(f); }))
        return;
    if (geraPlanilha(QStringLiteral("base.xlsx"), [&](PlanilhaListagem& lista) {
            const ResumoSegurosAuto resumo = ResumoSegurosAutoAnalitico(f);
            // Detail rows are read only when the summary counts at least one policy. Otherwise the
            // sheet gets the title and an empty list.
            PreenchePlanilhaSegurosAuto(lista, resumo.titulo,
                                        resumo.qtd > 0 ? LinhasSegurosAuto(f) : QList<LinhaSegurosAuto>());
        }))
        return;
    // The rows and the totals under them at one moment.
    const auto linhas = LinhasSegurosAutoEmLotes(f);
    Relatorio::visualiza(DocumentoSegurosAuto(ResumoSegurosAutoAnalitico(f, *linhas), linhas), this);
}
