/*
 * Cash-flow screen for cash movements. A filter bar (period, account `edcc`, history) builds
 * SqlFluxoCaixa into DBGrid1. Choosing a row fills the panel through PreencheLancamento, which
 * also keeps the row's snapshot in `m_carregado`. New entries and changes take their account from
 * `edcc`, and the panel's code and description follow it. Saving, deleting and splitting pass the
 * snapshot so rows changed elsewhere are refused, and the AoRegistroAlterado handler then rereads
 * the list. The account lists come from one list of (code, description) pairs. The cost-centre
 * panel lists the split lines of the shown movement, and the Delete key on the list undoes a
 * producers' payment day.
 */
#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/UnitFrmRelCCImp.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "ledger/UnitFrmPlanoContasCons.h"
#include "ledger/core/CentroCusto.h"
#include "registries/ConsultaF10.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

// The base receives an object name and the window title. montaTela must run before the field
// rules, which need the widgets it creates.
TFrmFinanceiro::TFrmFinanceiro(QWidget* parent, ContextoSessao& ctx)
    : TelaLancamentos(parent, ctx, "TFrmFinanceiro", QStringLiteral("Financeiro - Fluxo Caixa")) {
    montaTela();

    m_conv = new FiltroConvencoes(this);
    // The shared movement rules are registered first. The rules below add this screen's own
    // fields.
    convencoesLancamento();
    // The account lists take one of their items; the registry's own check follows (an account removed
    // meanwhile).
    m_conv->campo(edcc, TipoCampo::Lista, QStringLiteral("Conta"));
    m_conv->campo(edcontaI, TipoCampo::Codigo, QStringLiteral("Conta Corrente"));
    m_conv->campo(cbconta, TipoCampo::Lista, QStringLiteral("Conta Corrente"));
    m_conv->campo(edcontrapartida, TipoCampo::Codigo, QStringLiteral("Contra Partida"));
    m_conv->campo(cbcontrapartida, TipoCampo::Lista, QStringLiteral("Contra Partida"));
    m_conv->campo(edhistoricoI, TipoCampo::Texto, QStringLiteral("Histórico"));
    for (const auto& [e, rotulo] : {std::pair{eddoc, "Documento"}, std::pair{eddocorigem, "Doc Origem"},
                                    std::pair{edsigla_transp, "Transportadora"}})
        m_conv->campo(e, TipoCampo::Texto, QString::fromUtf8(rotulo));
    m_conv->campo(edplanoconta, TipoCampo::Codigo, QStringLiteral("Plano de Contas"));
    // On top of the list rule, `edcc` is checked against the `conta` column of `contascorrente`,
    // with "Conta não Cadastrada" when it is missing.
    m_conv->campoCadastrado(edcc, QStringLiteral("contascorrente"), QStringLiteral("conta"),
                            QStringLiteral("Conta não Cadastrada"), true, false);
    m_conv->aoSair(edcontaI, [this] { return saiContaDoPainel(); });
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->aoSair(edplanoconta, [this] { return saiPlanoConta(); });
    m_conv->aoSair(edcontrapartida, [this] { return saiContraPartida(); });
    m_conv->aoSair(cbcontrapartida, [this] { return saiContraPartidaDescricao(); });
    Maiusculas(edcc);
    Maiusculas(edhistoricoI);
    Maiusculas(edcontaI);
    Maiusculas(eddoc);
    Maiusculas(eddocorigem);
    Maiusculas(edhistorico);
    Maiusculas(edcontrapartida);
    // The chart code is the only field forced to small letters. Every other text field here is
    // typed in capitals.
    Minusculas(edplanoconta);
    Maiusculas(edsigla_transp);
    // The split amount is registered with RegrasCampo::Nenhuma, unlike the start balance on the
    // accounts screen, which allows negatives.
    m_conv->campoValor(edvalorc, QStringLiteral("Valor R$"), RegrasCampo::Nenhuma);
    // What is typed into the account above the list while a movement is typed shows in the panel.
    connect(edcc, &QComboBox::currentTextChanged, this, [this] {
        if (m_modo->emEdicao())
            mostraContaDoLancamento();
    });
    // The Delete key on the movement list does not delete a single movement. It undoes a whole
    // payment day (desfazPagamento).
    m_conv->tecla(DBGrid1, Qt::Key_Delete, [this] { ExecutaSlot(this, [this] { desfazPagamento(); }); });

    // A code picked in the chart lookup is sent to `edplanoconta`. F10 on that field opens the
    // lookup.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Financeiro));
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsulta<TFrmPlanoContasCons>(this, m_ctx); });

    // The clear callback given to the bar is LimpaLancamento. The filter button is passed to the
    // bar too.
    ligaBarra(false, btfiltrar, [this] { LimpaLancamento(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { AbreExtratoConta(this, m_ctx); });
    ConectaSlot(btcentrocusto, &QPushButton::clicked, this, [this] { centroCusto(); });
    ConectaSlot(BitBtn3, &QPushButton::clicked, this, [this] { insereCentroCusto(); });
    ConectaSlot(DBGrid2, &QTableView::doubleClicked, this, [this] { excluiCentroCusto(); });
    ligaLancamentos();
    AoRegistroAlterado(this, [this] { mostraComoGravado(); });
    // A movement refused because an account picked for it was deleted at another station stays in edit
    // as typed, the account lists read again (the deleted account no longer offered); a chart code deleted
    // there no longer shows its description.
    for (const QString& campo : {edcc->objectName(), edcontrapartida->objectName()})
        AoRegistroExcluido(this, campo, [this] { releContas(); });
    AoRegistroExcluido(this, edplanoconta->objectName(), [this] { lbplanoconta->clear(); });
    // The lists are loaded before the first filter, so the panel can show account descriptions for
    // the first row chosen.
    ExecutaSlot(this, [this] {
        carregaListas();
        filtrar();
    });
}

TFrmFinanceiro::~TFrmFinanceiro() = default;

void TFrmFinanceiro::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    // Editable combos with NoInsert: typed text is never added as an item, and exits check it
    // against the list instead. The `ordena` flag is stored as a property.
    const auto combo = [](QWidget* pai, const char* nome, bool ordena) {
        auto* c = new QComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setProperty("ordena", ordena);
        return c;
    };

    auto* filtro = new QHBoxLayout;
    // periodo builds the period fields (`medatainicial`, `medatafinal`), and the label it returns
    // is named `lbate`.
    periodo(filtro)->setObjectName(QStringLiteral("lbate"));
    // Holds the code of the selected movement; not shown.
    lbcodigo = new QLabel(QStringLiteral("à"), this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    filtro->addWidget(new QLabel(QStringLiteral("Conta"), this));
    edcc = combo(this, "edcc", true);
    edcc->setMinimumWidth(80);
    filtro->addWidget(edcc);
    filtro->addWidget(new QLabel(QStringLiteral("Histórico"), this));
    edhistoricoI = campo(this, "edhistoricoI", 80);
    filtro->addWidget(edhistoricoI, 1);
    btfiltrar = botao(filtro, "&Filtrar");
    raiz->addLayout(filtro);

    criaGrade({QStringLiteral("credito"), QStringLiteral("debito")}, 760);
    raiz->addWidget(DBGrid1, 1);

    QGridLayout* g = criaPainel();
    edcontaI = campo(P_Dados, "edcontaI", 10);
    cbconta = combo(P_Dados, "cbconta", true);
    medata = campo(P_Dados, "medata", 0);
    eddoc = campo(P_Dados, "eddoc", 15);
    eddocorigem = campo(P_Dados, "eddocorigem", 15);
    edhistorico = combo(P_Dados, "edhistorico", false);
    // The maximum length applies to what is typed into the history. Stored histories are set
    // through setCurrentText.
    edhistorico->lineEdit()->setMaxLength(80);
    edplanoconta = campo(P_Dados, "edplanoconta", 10);
    lbplanoconta = new QLabel(P_Dados);
    lbplanoconta->setObjectName(QStringLiteral("lbplanoconta"));
    criaTipo();
    edvalor = campo(P_Dados, "edvalor", 20);
    edvalor->setAlignment(Qt::AlignRight);
    edcontrapartida = campo(P_Dados, "edcontrapartida", 10);
    cbcontrapartida = combo(P_Dados, "cbcontrapartida", true);

    campoPainel(g, 0, 0, "Conta Corrente", edcontaI);
    g->addWidget(cbconta, 0, 2, 1, 2);
    campoPainel(g, 0, 4, "Data", medata);
    campoPainel(g, 1, 0, "Documento", eddoc);
    campoPainel(g, 1, 2, "Doc Origem", eddocorigem);
    campoPainel(g, 2, 0, "Histórico", edhistorico, 5);
    campoPainel(g, 3, 0, "Plano de Contas", edplanoconta);
    g->addWidget(lbplanoconta, 3, 2, 1, 4);
    g->addLayout(linhaTipo(), 4, 0, 1, 2);
    campoPainel(g, 4, 2, "Valor R$", edvalor);
    campoPainel(g, 5, 0, "Contra Partida", edcontrapartida);
    g->addWidget(cbcontrapartida, 5, 2, 1, 2);
    raiz->addWidget(P_Dados);

    auto* botoes = new QHBoxLayout;
    btcentrocusto = criaBarra(botoes, "Centro de Custo");
    raiz->addLayout(botoes);

    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::StyledPanel);
    p_centrocusto = quadro;
    p_centrocusto->setObjectName(QStringLiteral("p_centrocusto"));
    auto* pc = new QGridLayout(p_centrocusto);
    edsigla_transp = campo(p_centrocusto, "edsigla_transp", 2);
    edvalorc = campo(p_centrocusto, "edvalorc", 20);
    edvalorc->setAlignment(Qt::AlignRight);
    BitBtn3 = new QPushButton(QStringLiteral("Inserir"), p_centrocusto);
    BitBtn3->setAutoDefault(false);
    DBGrid2 = new QTableView(p_centrocusto);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    // The split grid's model, with `entrada` and `saida` as its value columns. It is reopened by
    // leRateio and closed when the panel is hidden.
    m_rateio = new ModeloValores({QStringLiteral("entrada"), QStringLiteral("saida")}, this);
    DBGrid2->setModel(m_rateio);
    DBGrid2->setMinimumHeight(120);
    pc->addWidget(new QLabel(QStringLiteral("Transportadora"), p_centrocusto), 0, 0);
    pc->addWidget(edsigla_transp, 0, 1);
    pc->addWidget(new QLabel(QStringLiteral("Valor R$"), p_centrocusto), 0, 2);
    pc->addWidget(edvalorc, 0, 3);
    pc->addWidget(BitBtn3, 0, 4);
    pc->addWidget(DBGrid2, 1, 0, 1, 5);
    raiz->addWidget(p_centrocusto);
    // The split panel starts hidden and disabled. centroCusto switches both states together, and
    // the rest of the code tests only isHidden.
    p_centrocusto->hide();
    p_centrocusto->setEnabled(false);

    // The Tab order starts at the list account `edcc`, above the panel, because a movement's
    // account is typed there.
    OrdemDeTab({edcc, edcontaI, cbconta, medata, eddoc, eddocorigem, edhistorico, edplanoconta, rbentrada,
                edvalor, edcontrapartida, cbcontrapartida, btgravar});
}

void TFrmFinanceiro::carregaListas() {
    releContas();
    edhistorico->clear();
    edhistorico->addItems(HistoricosFinanceiro());
    edhistorico->setCurrentIndex(-1);
}

// Codes keep the order ContasDoCaixa gives, while descriptions are sorted alphabetically. The two
// lists are therefore not aligned by index, and lookups go through `m_contas`.
void TFrmFinanceiro::releContas() {
    m_contas = ContasDoCaixa();
    QStringList codigos, descricoes;
    for (const auto& c : m_contas) {
        codigos << c.first;
        descricoes << c.second;
    }
    descricoes.sort();
    // Keeps each combo's text across the reload. For example, "caixa" typed before the reload
    // selects the "CAIXA" item through the case-insensitive match, or index -1 if it is gone, and
    // setEditText restores the text.
    const auto preenche = [](QComboBox* c, const QStringList& itens) {
        const QString texto = c->currentText();
        c->clear();
        c->addItems(itens);
        c->setCurrentIndex(texto.isEmpty() ? -1 : c->findText(texto, Qt::MatchFixedString));
        c->setEditText(texto);
    };
    preenche(cbconta, descricoes);
    preenche(cbcontrapartida, descricoes);
    // The account above the list keeps what it shows: the panel's account, which follows it while a
    // movement is typed, stays as it was too.
    const QSignalBlocker mantem(edcc);
    preenche(edcc, codigos);
}

// Linear, case-insensitive search. An unknown code gives an empty string, which callers treat as
// not registered.
QString TFrmFinanceiro::descricaoDaConta(const QString& conta) const {
    for (const auto& c : m_contas)
        if (c.first.compare(conta, Qt::CaseInsensitive) == 0)
            return c.second;
    return QString();
}

// The description is compared after NomeGravado, in the form it is stored, so a typed variant can
// still match.
QString TFrmFinanceiro::contaDaDescricao(const QString& descricao) const {
    for (const auto& c : m_contas)
        if (c.second.compare(NomeGravado(descricao), Qt::CaseInsensitive) == 0)
            return c.first;
    return QString();
}

// A blank or invalid date leaves the list as it was, with no message.
void TFrmFinanceiro::filtrar() {
    if (isBlankDate(medatainicial->text()) || isBlankDate(medatafinal->text()))
        return;
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    if (!inicio.isValid() || !fim.isValid())
        return;
    FiltroFluxoCaixa f;
    f.inicio = inicio;
    f.fim = fim;
    f.conta = edcc->currentText().trimmed();
    f.historico = edhistoricoI->text();
    const ConsultaSql c = SqlFluxoCaixa(f);
    // The model is reopened with the query text and its bound values, so the filter text is never
    // pasted into the SQL.
    m_modelo->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("conta"), QStringLiteral("Conta")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("doc"), QStringLiteral("Documento")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("credito"), QStringLiteral("Entrada")},
                             {QStringLiteral("debito"), QStringLiteral("Saída")}});
}

// Rereads and then places the selection on `codigo`, so the panel can show the movement just
// written.
void TFrmFinanceiro::refazLista(int codigo) {
    filtrar();
    posiciona(codigo);
}

void TFrmFinanceiro::mostraComoGravado() {
    // Kept before the reset, because selecionaNenhum sets `m_codigo` to 0.
    const int codigo = m_codigo;
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    // With the split panel open, centroCusto closes it, so no lines of a movement that may be gone
    // stay shown.
    if (!p_centrocusto->isHidden())
        centroCusto();
    LimpaLancamento();
    selecionaNenhum();
    refazLista(codigo);
}

void TFrmFinanceiro::PreencheLancamento() {
    // With no row chosen, the panel keeps what it shows.
    const std::optional<QSqlRecord> escolhida = linhaEscolhida();
    if (!escolhida)
        return;
    const QSqlRecord& r = *escolhida;
    // The snapshot of the row as listed, used by a later change, deletion or split line.
    m_carregado = MovimentoCarregado(r);
    const QString conta = r.value(QStringLiteral("conta")).toString();
    edcontaI->setText(conta);
    // The list account follows the chosen movement, and `edcc` is the account that a change
    // writes.
    edcc->setCurrentText(conta);
    cbconta->setCurrentText(descricaoDaConta(conta));
    const QString plano = r.value(QStringLiteral("planoconta")).toString();
    edplanoconta->setText(plano);
    lbplanoconta->setText(DescricaoPlano(plano));
    medata->setText(DataParaTexto(Sql::data(r.value(QStringLiteral("data")))));
    eddoc->setText(r.value(QStringLiteral("doc")).toString());
    eddocorigem->setText(r.value(QStringLiteral("docorigem")).toString());
    // The history as stored (the settlements' and payments' keep their small letters): the field's
    // capitals are for what is typed into it, so that a change that does not retype the history leaves it
    // as it was.
    const QValidator* caixa = edhistorico->validator();
    edhistorico->setValidator(nullptr);
    edhistorico->setCurrentText(r.value(QStringLiteral("historico")).toString());
    edhistorico->setValidator(caixa);
    m_tipoExibido = r.value(QStringLiteral("tipo")).toString();
    // A reversal ("E") keeps its amount in `credito`: it shows under Entrada.
    const bool debito = m_tipoExibido == QLatin1String("D");
    (debito ? rbsaida : rbentrada)->setChecked(true);
    const QVariant v = r.value(debito ? QStringLiteral("debito") : QStringLiteral("credito"));
    // A null amount shows an empty field. Otherwise it is formatted through Dinheiro.
    edvalor->setText(v.isNull() ? QString() : Dinheiro::deDouble(v.toDouble()).formata());
    // A movement keeps no counter-entry's account: the one typed for a transfer is not shown on the
    // movements shown after it.
    edcontrapartida->clear();
    cbcontrapartida->setCurrentIndex(-1);
    cbcontrapartida->setCurrentText(QString());
    // An open split shows the lines of the movement now shown, not those of the one shown before.
    if (!p_centrocusto->isHidden())
        leRateio();
}

// Forgets the chosen movement: code, snapshot and type. A change or deletion that follows then has
// nothing to act on.
void TFrmFinanceiro::selecionaNenhum() {
    m_codigo = 0;
    m_carregado = RegistroCarregado();
    m_tipoExibido.clear();
    lbcodigo->setText(QStringLiteral("à"));
}

// Leaves the account, date and type as they are. Only the movement's own text, chart code and
// amount are cleared.
void TFrmFinanceiro::LimpaLancamento() {
    edplanoconta->clear();
    lbplanoconta->clear();
    eddoc->clear();
    eddocorigem->clear();
    edhistorico->setCurrentText(QString());
    edvalor->clear();
    edcontrapartida->clear();
    cbcontrapartida->setCurrentIndex(-1);
    cbcontrapartida->setCurrentText(QString());
    // An open split no longer shows a movement's lines once the panel shows none.
    if (!p_centrocusto->isHidden())
        leRateio();
}

// The panel is cleared first, then edit mode starts at `edcc`, and the panel's account is copied
// from it.
void TFrmFinanceiro::novo() {
    LimpaLancamento();
    entraEdicao(ControleModo::Edicao::Novo, edcc);
    mostraContaDoLancamento();
}

// Copies the list account into the panel's code and description. An unknown code shows an empty
// description.
void TFrmFinanceiro::mostraContaDoLancamento() {
    const QString conta = edcc->currentText().trimmed();
    edcontaI->setText(conta);
    cbconta->setCurrentText(descricaoDaConta(conta));
}

// `edcc` takes the typed code only when it is registered and not empty. The panel is then always
// rewritten from `edcc`, so a refused code is replaced by the account already chosen.
bool TFrmFinanceiro::saiContaDoPainel() {
    const bool cadastrada =
        VerificaCadastrado(edcontaI, QStringLiteral("contascorrente"), QStringLiteral("conta"),
                           QStringLiteral("Conta não Cadastrada"), true, false);
    const QString conta = edcontaI->text().trimmed();
    if (cadastrada && !conta.isEmpty())
        edcc->setCurrentText(conta);
    mostraContaDoLancamento();
    return cadastrada;
}

void TFrmFinanceiro::alterar() {
    if (!exigeRegistro(m_codigo != 0))
        return;
    // A reversal cannot be changed, and this is decided from the type the panel shows.
    if (m_tipoExibido == QLatin1String("E")) {
        Mensagens::informa(this, MensagemEstornoNaoAltera());
        return;
    }
    entraEdicao(ControleModo::Edicao::Alteracao, edcc);
    mostraContaDoLancamento();
}

// The shared panel fields come from lePainel. The account comes from `edcc`, not from the panel's
// code field.
LancamentoCaixa TFrmFinanceiro::dadosTela() const {
    LancamentoCaixa l;
    lePainel(l);
    l.conta = edcc->currentText().trimmed();
    l.doc = eddoc->text();
    l.docorigem = eddocorigem->text();
    l.planoconta = edplanoconta->text();
    l.contraPartida = edcontrapartida->text().trimmed();
    l.carregado = m_carregado;
    return l;
}

void TFrmFinanceiro::gravar() {
    if (!m_modo->emEdicao())
        return;
    ConfereCampos(P_Dados);
    ConfereCampos(edcc); // the movement's account stands above the panel
    const LancamentoCaixa l = dadosTela();
    if (m_modo->edicao() == ControleModo::Edicao::Novo) {
        // A new movement with a counter-entry needs a document. Without one, the entry is dropped
        // and the screen returns to browsing.
        if (!l.contraPartida.isEmpty() && l.doc.isEmpty()) {
            Mensagens::informa(this, MensagemDocumentoContraPartida());
            m_modo->voltaConsulta();
            return;
        }
        // The amount is parsed before the insert, and the focus goes back to it when parsing
        // fails.
        if (!Dinheiro::deTexto(l.valor)) {
            Mensagens::informa(this, MensagemValorInvalido(l.valor));
            edvalor->setFocus();
            return;
        }
        const ResultadoLancamento r = InsereLancamentoCaixa(l, m_ctx.usuario());
        // After a failed insert, the typed movement is abandoned and the list is read again.
        if (!r.gravado()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"), r.mensagem, Mensagens::Icone::Erro);
            LimpaLancamento();
            m_modo->voltaConsulta();
            filtrar();
            return;
        }
        m_modo->voltaConsulta();
        // The list is placed on the first code the insert returns.
        refazLista(r.codigos.first());
        return;
    }
    // A change needs a chosen movement, since the write is keyed on it.
    if (m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const ResultadoLancamento r = AlteraLancamentoCaixa(l, m_ctx.usuario());
    if (!r.gravado()) {
        Mensagens::informa(this, r.mensagem);
        return;
    }
    // The new snapshot replaces the old one, so a second change compares against the row just
    // written.
    m_carregado = r.carregado;
    m_modo->voltaConsulta();
    refazLista(m_codigo);
}

void TFrmFinanceiro::excluir() {
    // A movement counts as shown only with a code and an account. The early check runs only then.
    const bool mostrado = m_codigo != 0 && !edcc->currentText().trimmed().isEmpty();
    // A movement another station changed or deleted since the panel showed it is refused before the reason
    // is asked for it; the deletion checks it again.
    if (mostrado)
        ConfereCarregadoAntesDePerguntar(m_carregado, MensagemMovimentoAlterado(m_carregado));
    // A cancelled reason (nullopt) stops the deletion.
    const std::optional<QString> motivo = pedeExclusao(mostrado);
    if (!motivo)
        return;
    ExcluiLancamentoCaixa(dadosTela(), *motivo, m_ctx.usuario());
    LimpaLancamento();
    selecionaNenhum();
    filtrar();
}

// A description picked or typed in the panel sets `edcc` to its code, and the panel follows
// through `edcc`'s signal. An empty description passes.
bool TFrmFinanceiro::saiConta() {
    const QString descricao = cbconta->currentText();
    if (descricao.isEmpty())
        return true;
    const QString conta = contaDaDescricao(descricao);
    if (!conta.isEmpty()) {
        edcc->setCurrentText(conta);
        return true;
    }
    return recusaConta(cbconta);
}

bool TFrmFinanceiro::saiPlanoConta() {
    const QString codigo = edplanoconta->text();
    if (codigo.isEmpty())
        return true;
    PlanoDoMovimento p;
    // A failed check keeps the focus on the field.
    if (!ExecutaSlot(this, [&] { p = VerificaPlanoMovimento(codigo); }))
        return false;
    if (p.situacao == PlanoDoMovimento::Localizado) {
        lbplanoconta->setText(p.descricao);
        return true;
    }
    lbplanoconta->clear();
    edplanoconta->setFocus();
    // An invalid code is erased, while a code not found stays as typed so it can be corrected.
    if (p.situacao == PlanoDoMovimento::Invalido) {
        edplanoconta->clear();
        Mensagens::informa(this, QStringLiteral("Plano de Conta Inválido"));
    } else {
        Mensagens::informa(this, QStringLiteral("Plano de Conta não Localizado"));
    }
    return false;
}

// Code to description. An unknown code is erased and the focus is held.
bool TFrmFinanceiro::saiContraPartida() {
    const QString conta = edcontrapartida->text().trimmed();
    if (conta.isEmpty())
        return true;
    const QString descricao = descricaoDaConta(conta);
    if (descricao.isEmpty()) {
        edcontrapartida->clear();
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        return false;
    }
    cbcontrapartida->setCurrentText(descricao);
    return contraPartidaEscolhida();
}

bool TFrmFinanceiro::saiContraPartidaDescricao() {
    const QString descricao = cbcontrapartida->currentText();
    if (descricao.isEmpty()) {
        // Leaving by keyboard with no counter-entry moves on to Gravar. A mouse click goes where
        // it was clicked.
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            btgravar->setFocus();
        return true;
    }
    const QString conta = contaDaDescricao(descricao);
    if (conta.isEmpty())
        return recusaConta(cbcontrapartida);
    edcontrapartida->setText(conta);
    return contraPartidaEscolhida();
}

bool TFrmFinanceiro::recusaConta(QComboBox* lista) {
    lista->setCurrentIndex(-1);
    lista->setCurrentText(QString());
    lista->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    return false;
}

// When a counter-entry is chosen and the document is empty, one is generated from the current
// time, which satisfies the document check in gravar.
bool TFrmFinanceiro::contraPartidaEscolhida() {
    if (eddoc->text().isEmpty())
        eddoc->setText(DocumentoAutomatico(QDateTime::currentDateTime()));
    if (m_conv->razaoSaida() != Qt::MouseFocusReason)
        btgravar->setFocus();
    return true;
}

// --- The payment-day undo ------------------------------------------------------------------------------

void TFrmFinanceiro::desfazPagamento() {
    // Works only while browsing, and only on rows of the account ContaPagamentoProdutores returns.
    // Other rows ignore the key.
    if (m_modo->emEdicao())
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QString conta = m_modelo->valor(linha, QStringLiteral("conta")).toString();
    if (conta != ContaPagamentoProdutores())
        return;
    const QDate data = Sql::data(m_modelo->valor(linha, QStringLiteral("data")));
    // The day's run as the list read it: a run another station posted or undid on that day since is
    // refused, and the window reads its list again.
    const RegistroCarregado listado = DiaPagamentoListado(m_modelo->record(linha));
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o(s) registro(s)?")))
        return;
    // `listado` goes with the undo so a day changed elsewhere is refused.
    const DiaPagamentoDesfeito r = DesfazDiaPagamento(conta, data, m_ctx.usuario(), listado);
    // When both counts are zero, nothing was removed, and the message says so with the day.
    if (r.lancamentos == 0 && r.movimentos == 0)
        Mensagens::informa(this,
                           QStringLiteral("Nenhum pagamento de comissão lançado em %1: nada foi excluído.")
                               .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    LimpaLancamento();
    selecionaNenhum();
    filtrar();
}

// --- The cost-centre split -----------------------------------------------------------------------------

void TFrmFinanceiro::centroCusto() {
    // A second press closes the panel and its model, and the focus goes back to Novo.
    if (!p_centrocusto->isHidden()) {
        m_rateio->fecha();
        p_centrocusto->hide();
        p_centrocusto->setEnabled(false);
        btnovo->setFocus();
        return;
    }
    // Without an amount on the panel, the split panel does not open.
    if (edvalor->text().trimmed().isEmpty())
        return;
    leRateio();
    p_centrocusto->show();
    p_centrocusto->setEnabled(true);
    edvalorc->clear();
    edsigla_transp->setFocus();
}

void TFrmFinanceiro::leRateio() {
    // The lines are found by document, date and direction (Saída chosen or not), so they follow
    // whatever the panel shows, even while typing.
    const ConsultaSql c =
        SqlRateioMovimento(eddoc->text(), TextoParaData(medata->text()), rbsaida->isChecked());
    m_rateio->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("sigla_transp"), QStringLiteral("Transportadora")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                             {QStringLiteral("saida"), QStringLiteral("Saída")}});
}

void TFrmFinanceiro::insereCentroCusto() {
    // An empty carrier or amount is ignored silently.
    if (edsigla_transp->text().trimmed().isEmpty() || edvalorc->text().trimmed().isEmpty())
        return;
    ConfereCampos(p_centrocusto);
    RateioMovimento r;
    r.data = TextoParaData(medata->text());
    r.historico = edhistorico->currentText();
    r.doc = eddoc->text();
    r.saida = rbsaida->isChecked();
    r.sigla = edsigla_transp->text().trimmed();
    r.valor = edvalorc->text();
    // Browsing, the panel shows the stored movement as listed: a line for one another station changed or
    // deleted since is refused. A movement being typed is split as typed.
    const QString mensagem =
        InsereRateioMovimento(r, m_ctx.usuario(), m_modo->emEdicao() ? RegistroCarregado() : m_carregado);
    if (!mensagem.isEmpty()) {
        Mensagens::informa(this, mensagem);
        return;
    }
    leRateio();
    // The amount stays for the next line, and only the carrier is cleared.
    edsigla_transp->clear();
    edsigla_transp->setFocus();
}

void TFrmFinanceiro::excluiCentroCusto() {
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_rateio->rowCount())
        return;
    // The line's key, used by the deletion below.
    const int codigo = m_rateio->valor(linha, QStringLiteral("codigo")).toInt();
    const RegistroCarregado mostrada = LinhaCentroCustoCarregada(m_rateio->record(linha));
    // The line as the grid shows it: one another station changed or deleted since is refused (before the
    // reason is asked, or by the deletion), and the grid then shows the lines as stored now.
    QString recusa = CentroCustoAlterado(mostrada);
    if (recusa.isEmpty()) {
        if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
            return;
        QString motivo;
        // A cancelled reason leaves it empty, and the deletion still goes ahead.
        if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão Centro de Custo"),
                                  QStringLiteral("Digite Motivo da Exclusão"), motivo))
            motivo.clear();
        recusa = ExcluiRateioMovimento(codigo, motivo, m_ctx.usuario(), mostrada);
    }
    if (recusa.isEmpty()) {
        leRateio();
        return;
    }
    Mensagens::informa(this, recusa);
    // The movement itself may be what changed or went (another station deleted it, its line first): the
    // list read again on it, and its lines shown again while it is still there.
    const int movimento = m_codigo;
    mostraComoGravado();
    // The split is reopened only when the reread chose the same movement again.
    if (movimento > 0 && m_codigo == movimento)
        centroCusto();
}
