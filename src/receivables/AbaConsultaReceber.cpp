/*
 * Builds the "Consulta" tab of the receivables form and runs its actions. The constructor creates
 * the filter fields, totals, grid, colour legend and buttons, and stores each widget in a field of
 * the form `TFrmReceber`, so the form's other parts reach the same widgets. `consultar` collects
 * the filter texts, has `LeFiltrosReceber` check them, runs the search with its charges deferred,
 * and fills the total labels and the grid. The report, the branch change, the F12 links and the
 * policy deletion all work on the grid's rows as last listed. The keys and field rules are
 * attached by `instalaConvencoes`, which needs the widgets the constructor created.
 */
#include "receivables/AbaConsultaReceber.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "documents/ChassiDocumento.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/UnitFrmReceberImp.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmClientes.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

AbaConsultaReceber::AbaConsultaReceber(TFrmReceber& f) : m_f(f) {
    // The tab registers itself in the form before the child panels that receive `m_f` are built.
    m_f.tabConsulta = this;
    auto* lc = new QVBoxLayout(this);

    auto* linhaOpcoes = new QHBoxLayout;
    auto* GroupBox1 = new OpcoesDocumentos(this, m_f);
    linhaOpcoes->addWidget(GroupBox1);
    m_f.chquebrar = new QCheckBox(QStringLiteral("Quebrar/Seguradora"), this);
    m_f.chagrupar = new QCheckBox(QStringLiteral("Agrupar/Seguradora"), this);
    m_f.chExcel = new QCheckBox(QStringLiteral("Excel"), this);
    for (QCheckBox* c : {m_f.chquebrar, m_f.chagrupar, m_f.chExcel})
        linhaOpcoes->addWidget(c);
    linhaOpcoes->addStretch(1);
    lc->addLayout(linhaOpcoes);

    m_f.P_filtros = new QGridLayout;
    lc->addLayout(m_f.P_filtros);
    m_f.cbtipoI = new QComboBox(this);
    m_f.cbtipoI->setEditable(true);
    m_f.cbtipoI->setInsertPolicy(QComboBox::NoInsert);
    m_f.edclienteI = new QLineEdit(this);
    m_f.edclienteI->setMaxLength(9);
    m_f.lbclienteI = new QLabel(this);
    m_f.cbfilial = new QComboBox(this);
    m_f.cbfilial->setEditable(true);
    m_f.cbfilial->setInsertPolicy(QComboBox::NoInsert);
    m_f.edimposto = new QLineEdit(this);
    m_f.edimposto->setAlignment(Qt::AlignRight);
    // Each date field is a plain line edit here: its date and period behaviour comes from
    // `instalaConvencoes` (campoData, campoPeriodo).
    const auto data = [this] {
        auto* e = new QLineEdit(this);
        e->setMaximumWidth(100);
        return e;
    };
    m_f.MeDataInicial = data();
    m_f.MeDataFinal = data();
    m_f.medtinicial = data();
    m_f.medtfinal = data();
    m_f.meinicial = data();
    m_f.mefinal = data();
    // This call creates `eddoc` and `edvlrdoc`, which are placed in grid row 2 below, so it must
    // come before that placement.
    m_f.criaFiltrosNumeroValor(this);
    m_f.edapolice = new QLineEdit(this);
    m_f.edapolice->setMaxLength(15);
    m_f.edfatura = new QLineEdit(this);
    m_f.edfatura->setMaxLength(15);
    m_f.edparc = new QLineEdit(this);
    m_f.edparc->setMaxLength(4);
    auto* grupoParcela = new QWidget(this);
    auto* lp = new QHBoxLayout(grupoParcela);
    lp->setContentsMargins(0, 0, 0, 0);
    m_f.rbmaior = new QRadioButton(QStringLiteral(">"), grupoParcela);
    m_f.rbmenor = new QRadioButton(QStringLiteral("<"), grupoParcela);
    // "<" is the default, so `textosFiltro` reports `parcelaMaior` false unless ">" is picked.
    m_f.rbmenor->setChecked(true);
    lp->addWidget(m_f.edparc);
    lp->addWidget(m_f.rbmaior);
    lp->addWidget(m_f.rbmenor);
    // Joins a start and an end field with "à" between them, so each period takes one grid cell.
    const auto periodo = [this](QLineEdit* a, QLineEdit* b) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(Rotulo("à", w));
        l->addWidget(b);
        return w;
    };
    // The filter grid has 5 rows and 6 columns (label, field, label, field, label, field); only
    // the F12 hint spans two columns.
    m_f.P_filtros->addWidget(Rotulo("Tipo do Documento", this), 0, 0);
    m_f.P_filtros->addWidget(m_f.cbtipoI, 0, 1);
    m_f.P_filtros->addWidget(Rotulo("Seguradora", this), 0, 2);
    m_f.P_filtros->addWidget(m_f.edclienteI, 0, 3);
    m_f.P_filtros->addWidget(m_f.lbclienteI, 0, 4);
    m_f.P_filtros->addWidget(Rotulo("F10 consultar", this), 0, 5);
    m_f.P_filtros->addWidget(Rotulo("Emissão", this), 1, 0);
    m_f.P_filtros->addWidget(periodo(m_f.MeDataInicial, m_f.MeDataFinal), 1, 1);
    m_f.P_filtros->addWidget(Rotulo("Vencimento", this), 1, 2);
    m_f.P_filtros->addWidget(periodo(m_f.medtinicial, m_f.medtfinal), 1, 3);
    m_f.P_filtros->addWidget(Rotulo("Pagamento", this), 1, 4);
    m_f.P_filtros->addWidget(periodo(m_f.meinicial, m_f.mefinal), 1, 5);
    m_f.P_filtros->addWidget(Rotulo("Documento/Proposta", this), 2, 0);
    m_f.P_filtros->addWidget(m_f.eddoc, 2, 1);
    m_f.P_filtros->addWidget(Rotulo("Vlr. Documento", this), 2, 2);
    m_f.P_filtros->addWidget(m_f.edvlrdoc, 2, 3);
    m_f.P_filtros->addWidget(Rotulo("Apólice", this), 2, 4);
    m_f.P_filtros->addWidget(m_f.edapolice, 2, 5);
    m_f.P_filtros->addWidget(Rotulo("Fatura", this), 3, 0);
    m_f.P_filtros->addWidget(m_f.edfatura, 3, 1);
    m_f.P_filtros->addWidget(Rotulo("Pressione F12 pra Vincular Nota Fiscal a Fatura", this), 3, 2, 1, 2);
    m_f.P_filtros->addWidget(Rotulo("Parcela", this), 3, 4);
    m_f.P_filtros->addWidget(grupoParcela, 3, 5);
    m_f.P_filtros->addWidget(Rotulo("Filial", this), 4, 0);
    m_f.P_filtros->addWidget(m_f.cbfilial, 4, 1);
    m_f.P_filtros->addWidget(Rotulo("Imposto (%)", this), 4, 2);
    m_f.P_filtros->addWidget(m_f.edimposto, 4, 3);
    m_f.btconsultar = new QPushButton(QStringLiteral("Con&sultar"), this);
    m_f.SpeedButton1 = new QPushButton(QStringLiteral("Re&latório"), this);
    // Without auto-default, a focused button does not become the dialog's default, so Enter in a
    // filter does not press Consultar or Relatório.
    for (QPushButton* b : {m_f.btconsultar, m_f.SpeedButton1})
        b->setAutoDefault(false);
    m_f.P_filtros->addWidget(m_f.btconsultar, 4, 4);
    m_f.P_filtros->addWidget(m_f.SpeedButton1, 4, 5);
    // Tab and Enter go through the filters line by line, as they stand.
    const QList<QWidget*> ordemFiltros{m_f.cbtipoI,     m_f.edclienteI,  m_f.MeDataInicial, m_f.MeDataFinal,
                                       m_f.medtinicial, m_f.medtfinal,   m_f.meinicial,     m_f.mefinal,
                                       m_f.eddoc,       m_f.edvlrdoc,    m_f.edapolice,     m_f.edfatura,
                                       m_f.edparc,      m_f.rbmaior,     m_f.rbmenor,       m_f.cbfilial,
                                       m_f.edimposto,   m_f.btconsultar, m_f.SpeedButton1};
    // Chains each widget to the one after it: the 19 widgets give 18 `setTabOrder` calls, from the
    // document type to Relatório.
    for (int i = 1; i < ordemFiltros.size(); ++i)
        QWidget::setTabOrder(ordemFiltros.at(i - 1), ordemFiltros.at(i));

    // Totals.
    lc->addWidget(new TotaisDocumentos(this, m_f));

    auto* lg = new QHBoxLayout;
    m_f.DBGrid1 = new QTableView(this);
    m_f.DBGrid1->setToolTip(
        QStringLiteral("Dê um duplo clique para passar para Manutenção ou pressione ENTER"));
    lg->addWidget(m_f.DBGrid1, 1);
    // The legend of the row colours.
    auto* legenda = new QVBoxLayout;
    // Each swatch takes its colour from `DocReceberGeral::cor`, the model class the grid uses, so
    // the legend shows the same colours as the rows.
    const auto item = [&](const char* texto, SituacaoDocumento s) {
        auto* linha = new QHBoxLayout;
        auto* quadro = new QFrame(this);
        quadro->setFixedSize(12, 12);
        quadro->setAutoFillBackground(true);
        QPalette p = quadro->palette();
        p.setColor(QPalette::Window, DocReceberGeral::cor(s));
        quadro->setPalette(p);
        linha->addWidget(quadro);
        linha->addWidget(Rotulo(texto, this));
        legenda->addLayout(linha);
    };
    item("Títulos Vencidos", SituacaoDocumento::Vencido);
    item("Títulos Pagos", SituacaoDocumento::Pago);
    item("Títulos à Vencer", SituacaoDocumento::AVencer);
    item("Boletos Gerados", SituacaoDocumento::BoletoGerado);
    legenda->addStretch(1);
    lg->addLayout(legenda);
    lc->addLayout(lg, 1);

    m_f.BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    m_f.BitBtn1->setAutoDefault(false);
    lc->addWidget(m_f.BitBtn1, 0, Qt::AlignRight);

    // The model is parented to the form. `ConfiguraGrade` gets an empty list before the columns
    // are sized.
    m_f.m_grade = new DocReceberGeral(&m_f);
    m_f.DBGrid1->setModel(m_f.m_grade);
    ConfiguraGrade(m_f.DBGrid1, {});
    AjustaColunas(m_f.DBGrid1);
    // `customContextMenuRequested` gives the point in viewport coordinates, so it is mapped
    // through the viewport to place the menu under the cursor.
    m_f.PopupMenu1 = new QMenu(m_f.DBGrid1);
    m_f.ExcluirDocumentosaReceberdaAplice1 =
        m_f.PopupMenu1->addAction(QStringLiteral("Excluir Documentos a Receber da Apólice"));
    m_f.DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_f.DBGrid1, &QWidget::customContextMenuRequested, &m_f,
            [this](const QPoint& p) { m_f.PopupMenu1->popup(m_f.DBGrid1->viewport()->mapToGlobal(p)); });
    // Every connection uses the form as its context object, so all of them are dropped when the
    // form is destroyed.
    connect(m_f.ExcluirDocumentosaReceberdaAplice1, &QAction::triggered, &m_f,
            [this] { m_f.protegido([this] { excluiDaApolice(); }); });
    connect(m_f.BitBtn1, &QPushButton::clicked, &m_f, &QDialog::close);
    connect(m_f.btconsultar, &QPushButton::clicked, &m_f, [this] { m_f.protegido([this] { consultar(); }); });
    connect(m_f.SpeedButton1, &QPushButton::clicked, &m_f,
            [this] { m_f.protegido([this] { relatorio(); }); });
    connect(m_f.rbgeral, &QRadioButton::clicked, &m_f, [this] { m_f.LimpaTotais(); });
    // Enter or a double click: the row into the entry tab.
    connect(m_f.DBGrid1, &QTableView::activated, &m_f, [this] {
        m_f.protegido([this] {
            m_f.CarregaDocumento();
            m_f.PageControl1->setCurrentWidget(m_f.tabLancamento);
        });
    });
}

// Reads the user's access levels for the Financeiro and PosVenda areas. `ComandosReceber` combines
// them into flags that the actions test with `& ComandoReceber::Alterar` or `Excluir`.
int AbaConsultaReceber::comandos() const {
    QChar financeiro = QLatin1Char('0'), posvenda = QLatin1Char('0');
    financeiro = NivelAcesso(m_f.m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
    posvenda = NivelAcesso(m_f.m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda));
    return ComandosReceber(financeiro, posvenda);
}

// Collects the raw filter texts only; `LeFiltrosReceber` checks them. Both the search and the
// report use these texts, so they see the same filters. The option follows rb1, then rb2, then
// rb5: with none of them checked the option is Geral.
TextosFiltroReceber AbaConsultaReceber::textosFiltro() const {
    TextosFiltroReceber t;
    t.opcao = m_f.rb1->isChecked()   ? OpcaoPesquisaReceber::Vencidas
              : m_f.rb2->isChecked() ? OpcaoPesquisaReceber::AVencer
              : m_f.rb5->isChecked() ? OpcaoPesquisaReceber::EmAberto
                                     : OpcaoPesquisaReceber::Geral;
    t.documento = m_f.eddoc->text();
    t.apolice = m_f.edapolice->text();
    t.fatura = m_f.edfatura->text();
    t.valor = m_f.edvlrdoc->text();
    t.emissaoInicio = m_f.MeDataInicial->text();
    t.emissaoFim = m_f.MeDataFinal->text();
    t.venctoInicio = m_f.medtinicial->text();
    t.venctoFim = m_f.medtfinal->text();
    t.pagtoInicio = m_f.meinicial->text();
    t.pagtoFim = m_f.mefinal->text();
    t.cliente = m_f.edclienteI->text();
    t.nomeCliente = m_f.lbclienteI->text();
    t.tipo = m_f.cbtipoI->currentText();
    t.filial = m_f.cbfilial->currentText();
    t.parcela = m_f.edparc->text();
    t.parcelaMaior = m_f.rbmaior->isChecked();
    t.quebrar = m_f.chquebrar->isChecked();
    return t;
}

// `LeFiltrosReceber` answers either an error text or the filters. The client error is told apart
// by its exact text: it is shown as information and focus returns to the client field. Any other
// error is shown as an error box, and nothing is searched.
void AbaConsultaReceber::consultar() {
    const auto lido = LeFiltrosReceber(textosFiltro());
    if (const QString* erro = std::get_if<QString>(&lido)) {
        if (*erro == QLatin1String("Cliente não Localizado")) {
            Mensagens::informa(&m_f, *erro);
            m_f.edclienteI->setFocus();
        } else {
            Mensagens::mostra(&m_f, QStringLiteral("Atenção"), *erro, Mensagens::Icone::Erro);
        }
        return;
    }
    // The search takes no lock: its charges are written after it (EncargosEmSegundoPlano).
    const ResultadoPesquisaReceber r =
        ExecutaPesquisaReceber(std::get<FiltrosReceber>(lido), EncargosDaPesquisa::Adia);
    // The rows already show the charges the search leaves; they are stored while the clerk reads them.
    m_f.m_encargos->inicia(r.encargos);
    m_f.totais->limpa();
    if (!r.executou)
        return;
    if (r.limpaTotais)
        m_f.LimpaTotais();
    // The totals' labels in the order of RotuloReceber.
    QLabel* const rotulos[] = {m_f.lbvencidos, m_f.lbvencer, m_f.lbaberto, m_f.lbliquidados, m_f.lbtotal};
    for (const auto& par : r.rotulos)
        rotulos[int(par.first)]->setText(par.second);
    m_vencidos = r.vencidos;
    m_aVencer = r.aVencer;
    // Without a grid result, the rows and the branch of the previous search stay.
    // `m_gradeDaPesquisa` marks the rows as coming from a search, and `mudaFilial` relies on that
    // mark.
    if (r.temGrade) {
        m_f.m_grade->defineLinhas(std::move(r.linhas), r.grade, r.referencia);
        m_f.m_gradeDaPesquisa = true;
        m_filialDaPesquisa = std::get<FiltrosReceber>(lido).filial;
    }
}

// Looks up the typed code with `NomeCliente` and shows the name in `lbclienteI`. Its refusal text
// is the same one `consultar` and `relatorio` test for.
bool AbaConsultaReceber::saiClienteI() {
    return SaiCodigoComNome(&m_f, m_f.edclienteI, m_f.lbclienteI, NomeCliente,
                            QStringLiteral("Cliente não Localizado"), true, true);
}

// Returns false only when the field's check refuses the text, which keeps the focus in the field.
// A read-only or blank field, or a write attempt, lets the focus leave. Only Financeiro level '5'
// writes the rate; at other levels the typed text stays in the field but `m_impostoGuardado` does
// not change.
bool AbaConsultaReceber::saiImposto() {
    if (m_f.edimposto->isReadOnly() || m_f.edimposto->text().trimmed().isEmpty())
        return true;
    // A text that is no rate is refused by the field's kind (also when the report stores it).
    if (!ConfereCampoAoSair(m_f.edimposto))
        return false;
    // Passing through the field without changing the rate stores nothing: the rate shown may be older
    // than one another station stored meanwhile.
    const std::optional<Taxa> v = Taxa::deTexto(TextoTaxaCampo(m_f.edimposto));
    // For example, with "5" stored as shown, retyping 5 writes nothing, while typing 6 calls
    // `GravaPercentualImposto(6, 5)`. An empty or unreadable shown rate is passed as a default
    // `Taxa`.
    if (!v || v->texto() == m_impostoGuardado)
        return true;
    ExecutaSlot(&m_f, [&] {
        if (m_f.nivelFinanceiro() != QLatin1Char('5'))
            return;
        // Written over the rate the field showed only: another station's rate stored since is refused,
        // and the field shows it.
        const FalhaGravacao falha =
            FalhaDe([&] { GravaPercentualImposto(*v, Taxa::deTexto(m_impostoGuardado).value_or(Taxa())); });
        // On a refusal the field is refilled with the stored rate, which also resets
        // `m_impostoGuardado` through `mostraImposto`. Any other failure is rethrown inside
        // `ExecutaSlot`.
        if (falha.alterado()) {
            falha.mostra(&m_f);
            mostraImposto(PercentualImposto());
            return;
        }
        falha.relanca();
        m_impostoGuardado = v->texto();
    });
    return true;
}

// A rate that is not positive is shown as a default `Taxa`. The shown text is recorded as the one
// loaded, so passing through the field afterwards writes nothing.
void AbaConsultaReceber::mostraImposto(const Taxa& percentual) {
    const Taxa mostrada = percentual.positiva() ? percentual : Taxa();
    m_f.edimposto->setText(mostrada.texto());
    m_impostoGuardado = mostrada.texto();
}

// Needs the Alterar command. Cancelling the prompt or typing a code that is not a whole number
// ends the action without a new search. An unknown branch writes nothing, but the search still
// runs again at the end.
void AbaConsultaReceber::mudaFilial() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    QString texto;
    if (!Mensagens::pedeTexto(&m_f, QStringLiteral("Alterar Filial dos Documentos"),
                              QStringLiteral("Digite o Código da Nova Filial"), texto))
        return;
    const auto codigo = InteiroDoCampo(texto);
    if (!codigo) {
        Mensagens::mostra(&m_f, QStringLiteral("Atenção"), QStringLiteral("Código de Filial Inválido!"),
                          Mensagens::Icone::Erro);
        return;
    }
    if (const auto fantasia = FantasiaFilial(*codigo)) {
        // The documents as listed, of the branch the search named: refused (one of them changed, moved or
        // deleted by another station since), the search again shows them as stored now.
        const FalhaGravacao falha = FalhaDe([&] {
            // The branch of the search is passed only when the rows came from a search; otherwise
            // `std::nullopt` goes.
            MudaFilialDocumentos(m_f.m_grade->linhas(),
                                 m_f.m_gradeDaPesquisa ? m_filialDaPesquisa : std::nullopt, *codigo,
                                 *fantasia, m_f.cbfilial->currentText(), m_f.m_ctx.usuario());
        });
        falha.mostraRecusa(&m_f);
    }
    consultar();
}

// F12 on the grid or the branch combo acts by which fields are filled. An invoice alone links a
// typed fiscal note to it (flag true). A policy and a branch without an invoice move the policy to
// the branch, but only when `CodigoFilial` knows that branch text. Any other combination does
// nothing.
void AbaConsultaReceber::teclaF12Grade() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    const QString fatura = m_f.edfatura->text();
    const QString apolice = m_f.edapolice->text();
    const QString filial = m_f.cbfilial->currentText();
    if (!fatura.isEmpty() && apolice.isEmpty() && filial.isEmpty()) {
        QString nota;
        if (!Mensagens::pedeTexto(&m_f, QStringLiteral("Vincular Nota Fiscal a Fatura"),
                                  QStringLiteral("Digite o Nº da Nota Fiscal"), nota))
            return;
        VinculaNotaFiscalFatura(fatura, nota, true, m_f.m_ctx.usuario());
    } else if (fatura.isEmpty() && !apolice.isEmpty() && !filial.isEmpty()) {
        if (const auto codigo = CodigoFilial(filial))
            FilialDaApolice(apolice, *codigo, filial, m_f.m_ctx.usuario());
    }
}

// F12 in the invoice field needs only the invoice number, and it calls the link with flag false,
// unlike the grid's F12.
void AbaConsultaReceber::teclaF12Fatura() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    const QString fatura = m_f.edfatura->text();
    if (fatura.isEmpty()) {
        m_f.edfatura->setFocus();
        Mensagens::mostra(&m_f, QStringLiteral("Atenção"), QStringLiteral("Digite o Nº da Fatura!"),
                          Mensagens::Icone::Erro);
        return;
    }
    QString nota;
    if (!Mensagens::pedeTexto(&m_f, QStringLiteral("Vincular Nota Fiscal a Fatura"),
                              QStringLiteral("Digite o Nº da Nota Fiscal"), nota))
        return;
    VinculaNotaFiscalFatura(fatura, nota, false, m_f.m_ctx.usuario());
}

// Returns silently without a policy or the Excluir command. The search runs first, so the
// confirmation and the deletion concern the documents as stored now; it runs again afterwards to
// show the result.
void AbaConsultaReceber::excluiDaApolice() {
    const QString apolice = m_f.edapolice->text();
    if (apolice.isEmpty() || !(comandos() & ComandoReceber::Excluir))
        return;
    consultar();
    if (!Mensagens::pergunta(&m_f, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Excluir Documentos a Receber da Apolice")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(&m_f, QStringLiteral("Excluir Documentos a Receber da Apolice"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        return;
    // Refused (a listed document settled, changed or deleted by another station since): the refusal, and
    // the list read again shows the documents as stored now.
    const FalhaGravacao falha = FalhaDe(
        [&] { ExcluiDocumentosListados(m_f.m_grade->linhas(), apolice, motivo, m_f.m_ctx.usuario()); });
    falha.mostraRecusa(&m_f);
    consultar();
}

// Has the same guard as `saiImposto`: a blank or read-only field counts as stored. It lets the
// report store a rate that was typed but not yet written.
bool AbaConsultaReceber::guardaImpostoDigitado() {
    if (m_f.edimposto->isReadOnly() || m_f.edimposto->text().trimmed().isEmpty())
        return true;
    return saiImposto();
}

// `EscolheSaidaRelatorio` picks the output from the three check boxes and the search option. Only
// the insurer totals query the database, with the server date; every other output prints the
// grid's rows as last listed, without searching again.
void AbaConsultaReceber::relatorio() {
    const TextosFiltroReceber t = textosFiltro();
    const auto recusa = [this](const QString& erro) {
        if (erro == QLatin1String("Cliente não Localizado"))
            Mensagens::informa(&m_f, erro);
        else
            Mensagens::mostra(&m_f, QStringLiteral("Atenção"), erro, Mensagens::Icone::Erro);
    };
    const SaidaRelatorioReceber saida = EscolheSaidaRelatorio(
        m_f.chagrupar->isChecked(), m_f.chExcel->isChecked(), m_f.chquebrar->isChecked(), t.opcao);
    if (saida == SaidaRelatorioReceber::TotaisSeguradora) {
        const auto r = TotaisPorSeguradora(t, DataServidor());
        if (const QString* erro = std::get_if<QString>(&r))
            return recusa(*erro);
        const TotaisSeguradora& tot = std::get<TotaisSeguradora>(r);
        Relatorio::visualiza(
            TFrmReceberImp::totaisSeguradora(tot.titulo).monta(TFrmReceberImp::linhas(tot.linhas)), &m_f);
        return;
    }
    // The report `definicao` over the grid's rows and their notes and sellers, in `colunas`, in its
    // preview: the pages read the values from the grid's rows as they are shown.
    const auto visualiza = [this](const Relatorio::Definicao& definicao, const QStringList& colunas) {
        Relatorio::visualiza(
            TFrmReceberImp::documento(definicao, LinhasRelatorioReceber(m_f.m_grade->linhas()), colunas),
            &m_f);
    };
    switch (saida) {
    case SaidaRelatorioReceber::Planilha: {
        // The sheet is built from "base.xlsx" and filled cell by cell at the positions
        // `CelulasListagemReceber` gives.
        PlanilhaListagem lista(QStringLiteral("base.xlsx"));
        for (const CelulaListagem& c :
             CelulasListagemReceber(t.opcao, LinhasRelatorioReceber(m_f.m_grade->linhas())))
            lista.escreve(c.linha, c.coluna, c.valor);
        lista.gera(&m_f);
        return;
    }
    case SaidaRelatorioReceber::QuebraSeguradora:
        visualiza(TFrmReceberImp::quebraSeguradora(TituloLayoutReceber(t, true)),
                  TFrmReceberImp::colunasQuebra());
        return;
    // A blank rate field prints with no percentage. If the typed rate cannot be stored, no report
    // is made. The rate is read back with `PercentualImposto` rather than from the field, so
    // without write permission the stored rate is printed.
    case SaidaRelatorioReceber::Geral: {
        std::optional<Taxa> percentual;
        if (!m_f.edimposto->text().trimmed().isEmpty()) {
            if (!guardaImpostoDigitado())
                return;
            percentual = PercentualImposto();
        }
        visualiza(TFrmReceberImp::geral(TituloLayoutReceber(t, true), percentual),
                  TFrmReceberImp::colunasGeral());
        return;
    }
    case SaidaRelatorioReceber::Lista:
        visualiza(TFrmReceberImp::lista(TituloLayoutReceber(t, false)), TFrmReceberImp::colunasLista());
        return;
    // The insurer totals already returned above; this case keeps the switch covering every output.
    case SaidaRelatorioReceber::TotaisSeguradora:
        break;
    }
}

// Only the emission dates get the extra `true` of `campoData`. Each pair of date fields is tied as
// one period. The installment field takes digits only. The document, policy and invoice fields are
// upper-cased. F5 and F12 act the same on the grid and the branch combo, while F12 in the invoice
// field has its own action. F10 in the client field opens the clients registry.
void AbaConsultaReceber::instalaConvencoes(FiltroConvencoes* conv) {
    conv->campoData(m_f.MeDataInicial, true);
    conv->campoData(m_f.MeDataFinal, true);
    for (QLineEdit* e : {m_f.medtinicial, m_f.medtfinal, m_f.meinicial, m_f.mefinal})
        conv->campoData(e);
    conv->campoPeriodo(m_f.MeDataInicial, m_f.MeDataFinal);
    conv->campoPeriodo(m_f.medtinicial, m_f.medtfinal);
    conv->campoPeriodo(m_f.meinicial, m_f.mefinal);
    conv->aoSair(m_f.edclienteI, [this] { return saiClienteI(); });
    conv->campoDigitos(m_f.edparc);
    conv->aoSair(m_f.edimposto, [this] { return saiImposto(); });
    Maiusculas(m_f.eddoc);
    Maiusculas(m_f.edapolice);
    Maiusculas(m_f.edfatura);
    for (QWidget* alvo : {static_cast<QWidget*>(m_f.DBGrid1), static_cast<QWidget*>(m_f.cbfilial)}) {
        conv->tecla(alvo, Qt::Key_F5, [this] { m_f.protegido([this] { mudaFilial(); }); });
        conv->tecla(alvo, Qt::Key_F12, [this] { m_f.protegido([this] { teclaF12Grade(); }); });
    }
    conv->tecla(m_f.edfatura, Qt::Key_F12, [this] { m_f.protegido([this] { teclaF12Fatura(); }); });
    ConsultaF10(conv, m_f.edclienteI, [this] { AbreConsulta<TFrmClientes>(&m_f, m_f.contexto()); });
}
