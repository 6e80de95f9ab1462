/*
 * The shared base of the ledger's maintenance screens: a grid model that formats amount and date
 * columns, a command bar with its browse and edit controller, the period-and-grid frame of the
 * movement screens, and the twelve-month panel of the account screens. A screen builds its panel
 * and bar with criaPainel and criaBarra, creates m_conv, then calls ligaBarra, which builds m_modo
 * over P_Dados and routes each button click into the pure virtual commands the screen implements.
 * TelaLancamentos keeps m_codigo and lbcodigo in step with the grid's current row through
 * linhaEscolhida. Its deletion path runs exigeRegistro, confirmaExclusao and motivoExclusao in
 * that order.
 */
#include "ledger/TelaFinanceiro.h"

#include "data/Sql.h"
#include "ledger/core/CentroCusto.h"
#include "ledger/core/FluxoCaixa.h"
#include "ledger/core/SaldoMensal.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

// Only the display and alignment roles are handled here. The column name comes from the query
// record. Columns listed in m_colunasValor are right-aligned and shown through Dinheiro, and a
// null amount becomes an empty string rather than a formatted zero. The "data" column is shown
// through DataParaTexto. Every other role or column goes to ModeloRegistro.
QVariant ModeloValores::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::DisplayRole || papel == Qt::TextAlignmentRole) {
        const QString coluna = record().fieldName(indice.column());
        if (m_colunasValor.contains(coluna)) {
            if (papel == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            // The raw value is read from QSqlQueryModel, skipping ModeloRegistro::data, so the
            // number is formatted from the stored value.
            const QVariant v = QSqlQueryModel::data(indice, Qt::DisplayRole);
            return v.isNull() ? QVariant(QString()) : QVariant(Dinheiro::deDouble(v.toDouble()).formata());
        }
        // The date is converted only for the display role, so its alignment falls through to the
        // base model.
        if (papel == Qt::DisplayRole && coluna == QLatin1String("data"))
            return DataParaTexto(Sql::data(QSqlQueryModel::data(indice, Qt::DisplayRole)));
    }
    return ModeloRegistro::data(indice, papel);
}

// --- The command bar and the states ---------------------------------------------------------------------

TelaFinanceiro::TelaFinanceiro(QWidget* pai, ContextoSessao& ctx) : QDialog(pai), m_ctx(ctx) {}

TelaFinanceiro::~TelaFinanceiro() = default;

// m_modo decides between cancelling and leaving, so this needs ligaBarra to have run; until then
// m_modo is null.
void TelaFinanceiro::cancelar() {
    m_modo->CancelaOuSai();
}

// With autoDefault off, a focused bar button does not become the dialog's default, so Enter
// pressed in a field does not press whichever button last had focus. A null `dica` gives an empty
// tooltip.
QPushButton* TelaFinanceiro::botao(QBoxLayout* linha, const char* texto, const char* dica) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setToolTip(dica ? QString::fromUtf8(dica) : QString());
    b->setAutoDefault(false);
    linha->addWidget(b);
    return b;
}

// The creation order here is the Tab order of the bar. When `extra` is null, no button is made and
// null is returned.
QPushButton* TelaFinanceiro::criaBarra(QBoxLayout* linha, const char* extra, const char* dicaExcluir) {
    btprimeiro = botao(linha, "|<", "Primeiro Registro");
    btanterior = botao(linha, "<", "Registro Anterior");
    btproximo = botao(linha, ">", "Próximo Registro");
    btultimo = botao(linha, ">|", "Último Registro");
    btnovo = botao(linha, "Novo");
    btgravar = botao(linha, "Gravar");
    btalterar = botao(linha, "Alterar");
    btexcluir = botao(linha, "Excluir", dicaExcluir);
    btrelatorio = botao(linha, "Relatório");
    QPushButton* proprio = extra ? botao(linha, extra) : nullptr;
    btcancelar = botao(linha, "Sair");
    return proprio;
}

// Every navigation button, command, Gravar, Sair, the panel and the cancel callback is registered
// before ModoConsulta is called. Relatório becomes a command only when requested. Neither it nor
// `filtrar` gets a click handler here.
void TelaFinanceiro::ligaBarra(bool relatorioComando, QWidget* filtrar, std::function<void()> limpa) {
    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    if (relatorioComando)
        m_modo->comando(Comando::Relatorio, btrelatorio);
    if (filtrar)
        m_modo->comando(Comando::Extra1, filtrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar(std::move(limpa));
    m_modo->ModoConsulta();

    // Each click passes through ConectaSlot into a virtual command. For example, the navigation
    // buttons reach TelaLancamentos::navega on movement screens.
    ConectaSlot(btprimeiro, &QPushButton::clicked, this, [this] { navega(Navegacao::Primeiro); });
    ConectaSlot(btanterior, &QPushButton::clicked, this, [this] { navega(Navegacao::Anterior); });
    ConectaSlot(btproximo, &QPushButton::clicked, this, [this] { navega(Navegacao::Proximo); });
    ConectaSlot(btultimo, &QPushButton::clicked, this, [this] { navega(Navegacao::Ultimo); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
}

// Only Sim returns true. Não, Cancelar or closing the box all count as declining.
bool TelaFinanceiro::confirmaExclusao(const QString& titulo) {
    return Mensagens::mostra(this, titulo, QStringLiteral("Deseja excluir o registro?"),
                             Mensagens::Icone::Pergunta,
                             Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar) == Mensagens::Sim;
}

// When pedeTexto reports a cancel, any text it left is dropped. A cancelled prompt and an empty
// reason therefore both return an empty string.
QString TelaFinanceiro::motivoExclusao() {
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão do Título"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        motivo.clear();
    return motivo;
}

// P_Dados is created here and parented to the form. This must run once, before criaTipo,
// rotuloPainel or campoPainel, since those parent their widgets to P_Dados.
QGridLayout* TelaFinanceiro::criaPainel() {
    P_Dados = new QFrame(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    return new QGridLayout(P_Dados);
}

QLabel* TelaFinanceiro::rotuloPainel(const QString& texto) {
    return new QLabel(texto, P_Dados);
}

// The caption takes `coluna` and the field spans from coluna+1. For example, campoPainel(g, 2, 0,
// "Histórico", edhistorico, 5) puts the caption in column 0 and the combo across columns 1 to 5.
void TelaFinanceiro::campoPainel(QGridLayout* g, int linha, int coluna, const char* rotulo, QWidget* campo,
                                 int largura) {
    g->addWidget(rotuloPainel(QString::fromUtf8(rotulo)), linha, coluna);
    g->addWidget(campo, linha, coluna + 1, 1, largura);
}

// The field is focused only after m_modo has switched the panel to edit mode.
void TelaFinanceiro::entraEdicao(ControleModo::Edicao edicao, QWidget* foco) {
    m_modo->ModoEdicao(edicao);
    foco->setFocus();
}

// --- A period's rows --------------------------------------------------------------------------------

TelaLancamentos::~TelaLancamentos() = default;

// When `tamanho` is 0 or less, Qt's default maximum length stays in force.
QLineEdit* TelaFinanceiro::campo(QWidget* pai, const char* nome, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// CustomizeWindowHint with only WindowTitleHint drops the close, minimise and maximise buttons, so
// the screen is left through Sair.
TelaLancamentos::TelaLancamentos(QWidget* pai, ContextoSessao& ctx, const char* nome, const QString& titulo)
    : TelaFinanceiro(pai, ctx) {
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Both period fields are children of the form, not P_Dados, so they sit outside the panel that
// m_modo switches.
QLabel* TelaLancamentos::periodo(QHBoxLayout* linha) {
    linha->addWidget(new QLabel(QStringLiteral("Período"), this));
    medatainicial = campo(this, "medatainicial", 0);
    linha->addWidget(medatainicial);
    auto* ate = new QLabel(QStringLiteral("à"), this);
    linha->addWidget(ate);
    medatafinal = campo(this, "medatafinal", 0);
    linha->addWidget(medatafinal);
    return ate;
}

// The model is owned by the form. Rows cannot be edited in place, and only one row can be selected
// at a time.
void TelaLancamentos::criaGrade(const QStringList& colunasValor, int largura) {
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloValores(colunasValor, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(largura, 220);
}

// The QButtonGroup makes the two choices exclusive. Entrada starts checked.
void TelaLancamentos::criaTipo() {
    rbentrada = new QRadioButton(QStringLiteral("Entrada"), P_Dados);
    rbentrada->setObjectName(QStringLiteral("rbentrada"));
    rbsaida = new QRadioButton(QStringLiteral("Saida"), P_Dados);
    rbsaida->setObjectName(QStringLiteral("rbsaida"));
    auto* grupo = new QButtonGroup(P_Dados);
    grupo->addButton(rbentrada);
    grupo->addButton(rbsaida);
    rbentrada->setChecked(true);
}

QHBoxLayout* TelaLancamentos::linhaTipo() {
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo Movimento"), P_Dados));
    tipo->addWidget(rbentrada);
    tipo->addWidget(rbsaida);
    return tipo;
}

// medata, edvalor, edhistorico and m_conv must already exist: the screen builds the fields in
// montaTela and creates m_conv before calling this. campoPeriodo ties the two period dates
// together.
void TelaLancamentos::convencoesLancamento() {
    DeclaraCampo(medatainicial, TipoCampo::Data, QStringLiteral("Período"));
    DeclaraCampo(medatafinal, TipoCampo::Data, QStringLiteral("Período"));
    DeclaraCampo(medata, TipoCampo::Data, QStringLiteral("Data"));
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->campoData(medata, true);
    // Entrada or Saida gives the direction: the amount itself is never below zero.
    m_conv->campoValor(edvalor, QStringLiteral("Valor R$"), RegrasCampo::Nenhuma);
    m_conv->campo(edhistorico, TipoCampo::Texto, QStringLiteral("Histórico"));
}

// btfiltrar must exist before this call. A grid click is ignored while editing so the typed fields
// are not overwritten. The first listing is left to the screen.
void TelaLancamentos::ligaLancamentos() {
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this, [this] {
        if (!m_modo->emEdicao())
            preenche();
    });
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    medatainicial->setText(hoje);
    medatafinal->setText(hoje);
}

// The panel is refilled only when NavegaRegistro reports that the current row moved.
void TelaLancamentos::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        preenche();
}

// The bounds check covers both "no current row" (-1) and an index left over after the model was
// reopened. A null code reads as 0, which means no row is shown.
std::optional<QSqlRecord> TelaLancamentos::linhaEscolhida() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return std::nullopt;
    const QSqlRecord r = m_modelo->record(linha);
    m_codigo = r.value(QStringLiteral("codigo")).toInt();
    lbcodigo->setText(QString::number(m_codigo));
    return r;
}

// The rows are scanned in order and the first match is taken. If the code is not listed (outside
// the period, or deleted), the grid and panel are left as they are.
void TelaLancamentos::posiciona(int codigo) {
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            preenche();
            return;
        }
}

bool TelaLancamentos::exigeRegistro(bool mostrado) {
    if (mostrado)
        return true;
    Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
    DBGrid1->setFocus();
    return false;
}

// The amount is passed as typed. Parsing it is up to the routine that receives the movement. The
// history is taken from currentText, so typed text counts.
template <class Movimento> void TelaLancamentos::lePainel(Movimento& m) const {
    m.codigo = m_codigo;
    m.data = TextoParaData(medata->text());
    m.historico = edhistorico->currentText();
    m.entrada = rbentrada->isChecked();
    m.valor = edvalor->text();
}

// The template is defined in this file, so only these two explicitly instantiated movement types
// can call lePainel.
template void TelaLancamentos::lePainel(EntradaCentroCusto&) const;
template void TelaLancamentos::lePainel(LancamentoCaixa&) const;

// The result is nullopt only when no row is shown or the confirmation is declined. A cancelled
// reason prompt still returns an empty string, and the caller goes on with it.
std::optional<QString> TelaLancamentos::pedeExclusao(bool mostrado) {
    if (!exigeRegistro(mostrado) || !confirmaExclusao())
        return std::nullopt;
    return motivoExclusao();
}

// --- An account's year ------------------------------------------------------------------------------

namespace {

// Both tables are indexed by month minus one, with January at 0. The suffix names the field; for
// example, index 2 gives EdEntMar.
const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kSufixos[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                  "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

} // namespace

TelaMeses::~TelaMeses() = default;

// The field is read-only and takes no focus, so Tab and Enter skip it.
QLineEdit* TelaMeses::campoMostra(const QString& nome) {
    auto* e = new QLineEdit(P_Dados);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The rows used are `linha` for the earlier balance, linha+1 for the headings, then linha+2 to
// linha+13 for January to December. For example, linha 0 puts December on row 13. EdSaldoAnt must
// already exist.
void TelaMeses::criaMeses(QGridLayout* g, int linha) {
    g->addWidget(new QLabel(QStringLiteral("Anterior R$"), P_Dados), linha, 0);
    g->addWidget(EdSaldoAnt, linha, 1);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Entrada R$"), P_Dados), linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Saída R$"), P_Dados), linha, 2);
    g->addWidget(new QLabel(QStringLiteral("Saldo R$"), P_Dados), linha, 3);
    for (int m = 0; m < 12; ++m) {
        ++linha;
        g->addWidget(new QLabel(QString::fromUtf8(kMeses[m]), P_Dados), linha, 0);
        const QString sufixo = QString::fromLatin1(kSufixos[m]);
        EdEnt[m] = campoMostra(QStringLiteral("EdEnt") + sufixo);
        edSai[m] = campoMostra(QStringLiteral("edSai") + sufixo);
        edSld[m] = campoMostra(QStringLiteral("edSld") + sufixo);
        g->addWidget(EdEnt[m], linha, 1);
        g->addWidget(edSai[m], linha, 2);
        g->addWidget(edSld[m], linha, 3);
    }
}

// cred and deb are indexed from 0, while SaldoFimMes takes the month from 1. So m=0 asks for the
// balance at the end of month 1.
void TelaMeses::mostraMeses(const MovimentoAno& ano) {
    EdSaldoAnt->setText(ano.saldoAnt.formata());
    for (int m = 0; m < 12; ++m) {
        EdEnt[m]->setText(ano.cred[m].formata());
        edSai[m]->setText(ano.deb[m].formata());
        edSld[m]->setText(SaldoFimMes(ano, m + 1).formata());
    }
}

// EdSaldoAnt is not cleared here.
void TelaMeses::limpaMeses() {
    for (int m = 0; m < 12; ++m) {
        EdEnt[m]->clear();
        edSai[m]->clear();
        edSld[m]->clear();
    }
}
