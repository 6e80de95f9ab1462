/*
 * Builds the filter bands and option boxes of the sales-map report, adjusts them to the user's
 * access each time the dialog is shown, and turns the choices into a FiltroMapaVendas. visualizar
 * runs the shared checks first and then reads that filter. It goes one of three ways: the
 * synthetic view, the spreadsheet listing, or a previewed document whose totals come from the same
 * rows it prints. The filter lists that showEvent loads into m_filtro are the ones the constructor
 * registered through FaixaFiltro.
 */
#include "production/individual_auto/UnitFrmPlanoSaudeIndRel.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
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

TFrmPlanoSaudeIndRel::TFrmPlanoSaudeIndRel(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioVendas(parent, ctx, QStringLiteral("Relatório - Plano de Saúde - Individual/Adesão")) {
    using T = ListaCadastro::Tipo;

    // Each row is registered with m_filtro as it is created, and the band's grid is added to
    // m_raiz only after the last row. The rows therefore appear in the order they are declared
    // here.
    FaixaFiltro faixa(this, m_filtro);
    cbvendedor = faixa.lista("Produtor", T::Produtor, "cbvendedor");
    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    faixa.periodo("Cadastro", mecadastroini, "mecadastroini", mecadastrofin, "mecadastrofin", false);
    faixa.periodo("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin", false);
    faixa.periodo("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin", false);
    cbadministradora = faixa.lista("Administradora", T::Administradora, "cbadministradora");
    // Entidade offers the names from ListaVendas::entidades, but a typed text is accepted only
    // when ListaVendas::entidade resolves it. Any other text is refused with the given message.
    cbentidade = listaConferida(
        faixa, "Entidade", "cbentidade", ListaVendas::entidades,
        [](const QString& t) { return ListaVendas::entidade(t).has_value(); },
        QStringLiteral("Entidade não Cadastrado!"));
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    cbstatus = faixa.lista("Status", T::Status, "cbstatus");
    m_raiz->addLayout(faixa.grade());

    // The output box comes first, followed by the Tipo, Forma de Pagamento and Organizar por
    // boxes. Each option box starts with its first option checked.
    QGroupBox* gOpcao = caixaSaida();
    auto* gTipo = CaixaOpcoes(this, "Tipo");
    rbindividual = Opcao(gTipo, "Individual", "rbindividual", true);
    rbadesao = Opcao(gTipo, "Adesão", "rbadesao");
    auto* gPgto = CaixaOpcoes(this, "Forma de Pagamento");
    rbgeral = Opcao(gPgto, "Geral", "rbgeral", true);
    rbboleto = Opcao(gPgto, "Boleto", "rbboleto");
    rbcartao = Opcao(gPgto, "Cartão/Boleto a Vista", "rbcartao");
    auto* gOrdem = CaixaOpcoes(this, "Organizar por");
    rbproducao = Opcao(gOrdem, "Produção/Proposta", "rbproducao", true);
    rbnome = Opcao(gOrdem, "Nome", "rbnome");
    for (QGroupBox* gb : {gOpcao, gTipo, gPgto, gOrdem})
        m_raiz->addWidget(gb);

    EstiloBarra barra;
    barra.dicas = true;
    conclui(barra);
}

void TFrmPlanoSaudeIndRel::showEvent(QShowEvent* e) {
    // The base show runs before the lists are loaded, so the dialog is already visible when the
    // access check and the loading take place.
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] {
        // A level of '5' for the adhesion report restricts the dialog. In that case
        // m_filtro->carrega is called with false instead of true.
        const bool soAdesao =
            NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::RelAdesao)) == QLatin1Char('5');
        m_filtro->carrega(!soAdesao);
        // The restricted user gets the full branch list with none chosen. The type is locked to
        // Adesão by checking it and disabling Individual.
        if (soAdesao) {
            // Every branch to choose from, none chosen; only adhesion proposals.
            cbfilial->clear();
            cbfilial->addItems(ListaCadastro::itens(ListaCadastro::Tipo::Filial));
            cbfilial->setEditText(QString());
            rbadesao->setChecked(true);
            rbindividual->setEnabled(false);
        } else {
            // Individual is enabled again on every other show, so it never stays disabled from an
            // earlier restricted show.
            rbindividual->setEnabled(true);
        }
        // The checked lists are loaded only after the filter lists are filled.
        carregaConferida();
    });
}

FiltroMapaVendas TFrmPlanoSaudeIndRel::filtro() const {
    FiltroMapaVendas f;
    f.adesao = rbadesao->isChecked();
    // Boleto wins when checked, then Cartão; with neither checked the filter is Geral.
    f.pagamento = rbboleto->isChecked()   ? FormaPagamentoFiltro::Boleto
                  : rbcartao->isChecked() ? FormaPagamentoFiltro::CartaoAVista
                                          : FormaPagamentoFiltro::Geral;
    // The shared fields are filled first, and this form's own fields after them.
    preenche(f);
    f.cadastro = periodo(mecadastroini, mecadastrofin);
    f.administradora = m_filtro->codigo(cbadministradora);
    f.textoAdministradora = FiltroRelatorio::texto(cbadministradora);
    // The entity code stays empty when the text names no entity, while textoEntidade keeps the
    // text as typed.
    f.entidade = ListaVendas::entidade(FiltroRelatorio::texto(cbentidade));
    f.textoEntidade = FiltroRelatorio::texto(cbentidade);
    f.porNome = rbnome->isChecked();
    return f;
}

void TFrmPlanoSaudeIndRel::visualizar() {
    // A failed check stops here, before the filter is read.
    if (!confere())
        return;
    const FiltroMapaVendas f = filtro();
    // When the synthetic view handles the request, nothing else runs.
    if (mostraSintetico([&] { return SinteticoMapa(f); }))
        return;
    if (geraPlanilha(QStringLiteral("adesao.xlsx"), [&](PlanilhaListagem& lista) {
            // The listing is filled only when the summary counts at least one proposal.
            if (ResumoMapa(f).qtd > 0)
                PreenchePlanilhaMapa(lista, LinhasMapa(f));
        }))
        return;
    // The rows and the totals under them at one moment.
    const auto linhas = LinhasMapaEmLotes(f);
    // The summary is computed from the rows already loaded rather than by a new query, so the
    // totals match the printed rows.
    Relatorio::visualiza(DocumentoMapaVendas(ResumoMapa(f, *linhas), linhas), this);
}
