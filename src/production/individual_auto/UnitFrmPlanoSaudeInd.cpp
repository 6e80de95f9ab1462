/*
 * A form over TelaProposta for individual and adhesion health-plan proposals, with four tabs: a
 * search list in ModeloPme, the proposal panel, dependants, and history. Enter or a double-click
 * on the list loads the chosen proposal through CarregaPropostaInd into the panel, its dependants
 * and its history. defineProposta records the key and the loaded snapshots, which the delete, the
 * type change and the save send along, so a proposal changed elsewhere since it was loaded is
 * refused. grava turns GravaPropostaInd's result into the base class's Gravacao. The type change,
 * history notes and the CPF change need level '5'.
 */
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoSaudeInd::TFrmPlanoSaudeInd(QWidget* parent, ContextoSessao& ctx)
    : TelaProposta(parent, ctx,
                   {Acesso::Individual, ProdutosIndDaSeguradora, ApelidoCadastrado, false, false}) {
    // The widgets must exist first, because the models, grids and shortcuts below attach to them.
    montaTela();

    m_seguros = new ModeloPme(this);
    m_seguros->defineColunaStatus(QStringLiteral("status_prop"));
    configuraPesquisa(m_seguros, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                                  {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                                  {QStringLiteral("producao"), QStringLiteral("Produção")},
                                  {QStringLiteral("efetivacao"), QStringLiteral("Vigência")},
                                  {QStringLiteral("apelido"), QStringLiteral("Vendedor(a)")},
                                  {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                                  {QStringLiteral("nome"), QStringLiteral("Produto")},
                                  {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                                  {QStringLiteral("data_operacao"), QStringLiteral("Operação")}});

    m_terceiros = Proposta::GradeDependentes(DBGrid2, this);

    // Each time ligaModo runs this callback, the panel ends up empty, with no proposal key and the
    // branch box hidden.
    ligaModo([this] {
        m_caixaFiliais->esconde();
        LimpaProposta();
        esqueceProposta();
    });
    ligaRegras();
    ligaComandos({rbProposta, rbcnpj, rbnome});
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_F3, [this] { TrocaTipo(); });
    connect(btcancelar, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Sair);

    // Dependants tab.
    connect(btnovoT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::NovoTerceiro);
    connect(btAlterarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::AlterarTerceiro);
    connect(btgravarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::GravarTerceiro);
    connect(btcancelarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::SairTerceiro);
    connect(DBGrid2, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { DBGrid2Click(i.row()); });
    m_conv->tecla(DBGrid2, Qt::Key_Delete, [this] { ExcluiTerceiroDaLista(); });
    m_conv->aoSair(mecpfT, [this] { return saiCpfTerceiro(); });
    m_conv->aoSair(edmaeT, [this] {
        // Leaving by keyboard moves the focus to the enabled save button on the next event-loop
        // turn, after the current focus change is done; a mouse exit keeps the focus where the
        // user clicked.
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (btgravarT->isEnabled())
                    btgravarT->setFocus();
            });
        return true;
    });
    for (QWidget* w : std::initializer_list<QWidget*>{cbcarenciaT, edconvenioT})
        m_conv->semRealce(w);

    // The search list's popup.
    m_acaoAlterarCpf = PopupMenu1->addAction(QStringLiteral("Alterar C.P.F."));
    connect(m_acaoAlterarCpf, &QAction::triggered, this, &TFrmPlanoSaudeInd::AlterarCpf);
    // The click point is in viewport coordinates and is mapped to global coordinates for the
    // popup.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // The entity combo is filled from the active entities, with nothing chosen.
    carregaListas([this] { Proposta::EncheSemEscolha(cbentidade, EntidadesAtivas()); });
    LimpaProposta();
    mostraCodigo();
    AplicaPermissoes();
    // The form opens on the search tab.
    PageControl1->setCurrentWidget(t1);
}

TFrmPlanoSaudeInd::~TFrmPlanoSaudeInd() = default;

void TFrmPlanoSaudeInd::montaTela() {
    montaJanela(QStringLiteral("Plano de Saúde Individual/Adesão"));
    montaConsulta({QStringLiteral("CPF"), false, true, "edpesquisa", LimitePesquisaInd, true});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(DBGrid1);
    montaSegurado();
    montaTerceiros();
    TabSheet2 = montaHistorico(true);
    resize(1000, 680);
}

void TFrmPlanoSaudeInd::ligaRegras() {
    using T = TipoCampo;
    // Birth dates are never after today.
    DeclaraCampo(medtnasc, T::Data, QStringLiteral("Data Nasc."), RegrasCampo::NaoFutura);
    DeclaraCampo(medtnascT, T::Data, QStringLiteral("Data Nasc"), RegrasCampo::NaoFutura);
    for (QLineEdit* d : {medtnasc, meproducao, meefetivacao, medtnascT, medataobs})
        m_conv->campoData(d);
    // "Taxa" is the first installment's amount (seguros.valor1a), "Valor" the commissioned value: amounts
    // that are never below zero.
    m_conv->campoValor(edtaxa, QStringLiteral("Taxa"), {});
    m_conv->campoValor(edvalor, QStringLiteral("Valor"), {});
    m_conv->campo(mecpf, T::Cpf, QStringLiteral("CPF"));
    DeclaraCampo(cbentidade, T::Lista, QStringLiteral("Entidade"));
    m_cadastros << cbentidade;
    // "Terceiro(s)".
    m_conv->campo(mecpfT, T::Cpf, QStringLiteral("CPF"));
    for (const auto& [campo, rotulo] :
         {std::pair{ednomeT, "Nome"}, std::pair{edmaeT, "Nome da Mãe"}, std::pair{edparentesco, "Parentesco"},
          std::pair{edconvenioT, "Convênio"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    m_conv->aoSair(edreembolso, [this] {
        if (edreembolso->text().trimmed().isEmpty())
            edreembolso->setText(QStringLiteral("0"));
        return true;
    });

    m_conv->aoSair(mecpf, [this] { return saiCpf(); });
    m_conv->aoSair(edproposta, [this] { return saiProposta(); });
    m_conv->aoSair(cbentidade, [this] { return saiEntidade(); });
    ligaRegrasComuns(mecpf);

    // F10 in ten fields of the panel chooses the branch anew.
    for (QWidget* w : std::initializer_list<QWidget*>{mecpf, ednomeS, cbproduto, cbrede, cbseguradora,
                                                      edproposta, edtaxa, edvalor, meefetivacao, meproducao})
        m_conv->tecla(w, Qt::Key_F10, [this] { EscolheFilial(); });
}

// --- States -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::AplicaPermissoes() {
    aplicaPermissoesDaProposta();
    estadoTerceiros();
}

// Dependants, history notes and the CPF change follow the form's level: "5" only.
bool TFrmPlanoSaudeInd::podeEditar() const {
    // Compares the level the mode control applied, not the user's raw level.
    return m_modo->nivelAplicado() == QLatin1Char('5');
}

void TFrmPlanoSaudeInd::LimpaProposta() {
    for (QLineEdit* e :
         {mecpf, medtnasc, ednomeS, edproposta, meproducao, meefetivacao, edenderecoS, edbairroS, edcidadeS,
          mecepS, mefone1S, mefone2S, edemailS, edreembolso, edvalor, edtaxa})
        e->clear();
    for (QComboBox* c :
         {cbproduto, cbseguradora, cbvendedor, cbprodutor, cbstatus, cbregiao, cbestadoS, cbformapagto})
        c->setEditText(QString());
    // These two are cleared by index, leaving no item selected, while the combos above only get
    // their edit text blanked.
    cbrede->setCurrentIndex(-1);
    cbacomodacao->setCurrentIndex(-1);
}

// The fields no longer show a stored proposal: the key goes, and with it the lists that hang on it.
void TFrmPlanoSaudeInd::esqueceProposta() {
    // Key 0 means no proposal loaded; mostraComoGravada checks codigo > 0 before reloading.
    defineProposta(0);
    mostraCodigo();
    m_abaHistorico.modelo->fecha();
    m_terceiros->fecha();
    cabecalhoTerceiros();
    // The dependant panel is put back to browsing before estadoTerceiros sets its buttons.
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    estadoTerceiros();
}

void TFrmPlanoSaudeInd::Sair() {
    // Browsing, "Sair" closes the form at every level; editing, it drops the entry.
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    m_modo->CancelaOuSai();
}

// --- Search -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::PesquisaSeguro() {
    const QString t = edpesquisa->text();
    // An empty text leaves the list as it was.
    if (t.isEmpty())
        return;
    using O = OpcaoPesquisaInd;
    // The first checked option wins; with none of the three checked, the search is by name.
    const O opcao = opcaoMarcada({{rbProposta, O::Proposta}, {rbcnpj, O::Cpf}, {rbgeral, O::Geral}}, O::Nome);
    const ComandoPesquisaInd c = SqlPesquisaInd(opcao, t);
    ExecutaSlot(this, [&] { m_seguros->abre(c.texto, c.valores); });
    // The limit label appears when the count reaches LimitePesquisaInd, the same value given to
    // montaConsulta.
    lbLimite->setVisible(m_seguros->rowCount() >= LimitePesquisaInd);
}

void TFrmPlanoSaudeInd::rbgeralClick() {
    // The general listing ignores the typed text, so the text is cleared and the focus goes to the
    // grid.
    const ComandoPesquisaInd c = SqlPesquisaInd(OpcaoPesquisaInd::Geral, QString());
    ExecutaSlot(this, [&] { m_seguros->abre(c.texto, c.valores); });
    lbLimite->setVisible(m_seguros->rowCount() >= LimitePesquisaInd);
    edpesquisa->clear();
    DBGrid1->setFocus();
}

void TFrmPlanoSaudeInd::DBGrid1DblClick() {
    // With no row to load, the panel is cleared and forgotten, yet the panel tab is still shown.
    if (m_seguros->rowCount() == 0 || LinhaAtual(DBGrid1) < 0) {
        LimpaProposta();
        esqueceProposta();
    } else {
        CarregaProposta();
    }
    PageControl1->setCurrentWidget(t2);
}

void TFrmPlanoSaudeInd::TrocaTipo() {
    if (m_modo->nivelAplicado() != QLatin1Char('5'))
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || m_seguros->rowCount() == 0)
        return;
    const int codigo = m_seguros->valor(linha, QStringLiteral("codigo")).toInt();
    // "02" is the answer offered by default.
    QString tipo = QStringLiteral("02");
    if (!Mensagens::pedeTexto(this, QStringLiteral("Confirma Alteração?"),
                              QStringLiteral("Alterar Proposta de Adesão(05)/Individual(02)"), tipo))
        return;
    tipo = tipo.trimmed();
    if (!TipoValidoInd(tipo)) {
        Mensagens::informa(this, QStringLiteral("Tipo Inválido! Digite 02 ou 05"));
        return;
    }
    // The proposal as the list shows it: changed only while it is still so. Refused, the list shows it as
    // stored now.
    if (!ExecutaSlot(
            this, [&] { TrocaTipoPropostaInd(codigo, tipo, PropostaCarregada(m_seguros->record(linha))); })) {
        // After a refusal the grid is read again at the same row, so it shows the proposal as
        // stored now.
        ExecutaSlot(this, [&] { ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")}); });
        return;
    }
    ExecutaSlot(this, [&] {
        m_seguros->reabre();
        // The row is clamped to the re-read list: from row 7 with five rows left, row 4 is
        // selected.
        PosicionaLinha(DBGrid1, std::min(linha, m_seguros->rowCount() - 1));
        // The loaded proposal is read again: the panel shows its new type, and its next change compares
        // with it. While it is being edited, what was typed stays, and its save is refused (the proposal
        // is no longer as loaded).
        if (codigo == m_codigo && !m_modo->emEdicao())
            carregaCodigo(codigo);
    });
}

// --- Loading ------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::CarregaProposta() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    // The key is read from the list row, then the proposal is loaded fresh from the database.
    carregaCodigo(m_seguros->valor(linha, QStringLiteral("codigo")).toInt());
}

void TFrmPlanoSaudeInd::carregaCodigo(int codigo) {
    ExecutaSlot(this, [&] {
        if (!mostraProposta(codigo))
            Mensagens::informa(this, QStringLiteral("Proposta não Localizada!"));
    });
}

bool TFrmPlanoSaudeInd::mostraProposta(int codigo) {
    const std::optional<PropostaInd> p = CarregaPropostaInd(codigo);
    if (!p) {
        // Deleted since the search: nothing stored to show.
        LimpaProposta();
        esqueceProposta();
        return false;
    }
    // Stores the key and both snapshots, which later saves and deletes compare against.
    defineProposta(codigo, p->carregada, p->seguradoCarregado);
    mostraCodigo();
    preencheTela(*p);
    cabecalhoTerceiros();
    carregaProdutos(p->seguradora);
    abreTerceiros();
    abreHistorico();
    return true;
}

void TFrmPlanoSaudeInd::mostraComoGravada() {
    // Copied first, because leaving edit mode and limpaTerceiro below leave the panel empty.
    const int codigo = m_codigo, terceiro = m_terceiroCodigo;
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    m_caixaFiliais->esconde();
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    if (m_seguros->aberto())
        ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")});
    // The dependant panel shows the dependant it showed, as stored now; empty when gone.
    if (codigo > 0 && mostraProposta(codigo))
        for (int i = 0; terceiro > 0 && i < m_terceiros->rowCount(); ++i)
            if (m_terceiros->valor(i, QStringLiteral("codigo")).toInt() == terceiro) {
                PosicionaLinha(DBGrid2, i);
                DBGrid2Click(i);
            }
    AplicaPermissoes();
}

// --- New, change, save, delete ------------------------------------------------------------------------

void TFrmPlanoSaudeInd::Novo() {
    LimpaProposta();
    esqueceProposta();
    // The panel is emptied and the key dropped before edit mode starts, so the new entry carries
    // no old snapshot.
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(t2);
    // The branch choice puts the focus in CPF, or in the branch box.
    EscolheFilial();
}

TelaProposta::Gravacao TFrmPlanoSaudeInd::grava(bool novo) {
    const ResultadoGravacaoInd r =
        GravaPropostaInd(propostaDaTela(), novo ? ModoGravacaoInd::Novo : ModoGravacaoInd::Alteracao, m_ctx);
    return {r.gravado,
            r.codigo,
            r.mensagem,
            r.titulo,
            r.erro,
            r.campo,
            [this] {
                cabecalhoTerceiros();
                ExecutaSlot(this, [&] {
                    abreTerceiros();
                    abreHistorico();
                });
            },
            r.carregada,
            r.seguradoCarregado};
}

void TFrmPlanoSaudeInd::Excluir() {
    // Nothing is asked when no proposal is loaded.
    if (semProposta())
        return;
    if (Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    ExecutaSlot(this, [&] {
        // A proposal another station changed or deleted since it was loaded is refused, nothing written.
        ExcluiPropostaInd(m_codigo, m_ctx, m_carregada);
        // These steps run only when ExcluiPropostaInd returns; if it throws, the panel keeps the
        // proposal it showed.
        LimpaProposta();
        esqueceProposta();
        if (m_seguros->aberto())
            m_seguros->reabre();
    });
    // Only an enabled button can take the focus, so a disabled "Novo" leaves the focus where it
    // was.
    if (btnovo->isEnabled())
        btnovo->setFocus();
}

// --- History ----------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::IncluiHistorico() {
    // Below level '5' the note is silently not added.
    if (!podeEditar())
        return;
    Proposta::IncluiHistorico(this, m_abaHistorico, {m_codigo, m_ctx.usuario(), false});
}
