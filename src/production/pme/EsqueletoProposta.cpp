/*
 * Builds and wires the parts that the proposal screens share: widget factories, a grid helper that
 * places label-and-field cells, the button bar, the status legend, the dependants grid, and the
 * history tab with its add routine. CaixaFiliais keeps the user's branch list and a pending flag.
 * While a choice is pending, PodeGravar refuses to save and shows the box again. The Sai and Entra
 * functions are field exit and entry rules that return false when they refuse a value.
 * LigaRegrasComuns attaches them to the common fields through a FiltroConvencoes.
 */
#include "production/pme/EsqueletoProposta.h"

#include "access/ContextoSessao.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/MascaraTelefone.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace Proposta {

namespace {
// Qt input mask for a time: two digits, a colon and two digits, with '_' shown for each blank.
const char* const kMascaraHora = "99:99;_";
} // namespace

// An editable list uppercases its text, never adds typed text as a new item (NoInsert), and starts
// blank. A non-editable one is returned as created.
QComboBox* Lista(QWidget* pai, bool editavel) {
    auto* c = new QComboBox(pai);
    if (editavel) {
        Maiusculas(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setEditText(QString());
    }
    return c;
}

QLineEdit* Texto(QWidget* pai, int tamanho, bool maiusculas) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    if (maiusculas)
        Maiusculas(e);
    return e;
}

// Replaces the items and leaves none chosen, with an empty text, so the user has to pick or type
// one.
void EncheSemEscolha(QComboBox* c, const QStringList& itens) {
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// An editable list shows t even if it is not one of its items. A fixed list selects the matching
// item, or nothing when findText returns −1.
void EscolheTexto(QComboBox* c, const QString& t) {
    if (c->isEditable())
        c->setEditText(t);
    else
        c->setCurrentIndex(c->findText(t));
}

// Without autoFillBackground the palette's Window colour is not painted; the strip is dark blue
// with white text.
void PintaFaixa(QFrame* faixa) {
    faixa->setAutoFillBackground(true);
    QPalette p = faixa->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    faixa->setPalette(p);
}

GradePainel::GradePainel(QWidget* painel) : m_painel(painel), m_grade(new QGridLayout(painel)) {}

// Each cell puts its label and field side by side along the current row, then the row ends, so one
// call makes one row of the panel.
void GradePainel::linha(std::initializer_list<Celula> celulas) {
    for (const Celula& c : celulas)
        poe(QString::fromUtf8(c.rotulo), c.campo, c.largura);
    proxima();
}

// The label takes one column and the field the next largura columns. At m_col = 0 with largura 3,
// the label is in column 0, the field spans 1–3, and the next cell starts at column 4.
void GradePainel::poe(const QString& rotulo, QWidget* campo, int largura) {
    m_grade->addWidget(new QLabel(rotulo, m_painel), m_linha, m_col);
    m_grade->addWidget(campo, m_linha, m_col + 1, 1, largura);
    m_col += 1 + largura;
}

void GradePainel::proxima() {
    ++m_linha;
    m_col = 0;
}

// Always puts the label in column 0 and the n phone fields in one horizontal layout over columns
// 1–3, whatever m_col was. It does not end the row, so more cells can follow at column 4 until
// proxima() is called.
QList<QLineEdit*> GradePainel::telefones(int n) {
    QList<QLineEdit*> fones;
    for (int i = 0; i < n; ++i)
        fones << new QLineEdit(m_painel);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : fones) {
        MascaraTelefone(f);
        lf->addWidget(f);
    }
    m_grade->addWidget(new QLabel(QStringLiteral("Telefones"), m_painel), m_linha, 0);
    m_grade->addLayout(lf, m_linha, 1, 1, 3);
    m_col = 4;
    return fones;
}

// The dropdown is sized to fit its items.
QComboBox* GradePainel::listaLarga() const {
    QComboBox* c = Lista(m_painel);
    ListaDoTamanhoDosItens(c);
    return c;
}

QComboBox* GradePainel::fixa(const QStringList& itens) const {
    QComboBox* c = Lista(m_painel, false);
    c->addItems(itens);
    return c;
}

// An editable list whose typed text is cut at 2 characters.
QComboBox* GradePainel::estado() const {
    QComboBox* c = Lista(m_painel);
    c->lineEdit()->setMaxLength(2);
    return c;
}

QLineEdit* GradePainel::minusculas(int tamanho) const {
    QLineEdit* e = Texto(m_painel, tamanho, false);
    Minusculas(e);
    return e;
}

QLineEdit* GradePainel::mascara(const char* mascara) const {
    auto* e = new QLineEdit(m_painel);
    e->setInputMask(QString::fromLatin1(mascara));
    return e;
}

// nome may be null, which leaves the field unnamed.
QLineEdit* GradePainel::data(const char* nome) const {
    auto* e = new QLineEdit(m_painel);
    if (nome)
        e->setObjectName(QLatin1String(nome));
    return e;
}

QLineEdit* GradePainel::valor() const {
    auto* e = new QLineEdit(m_painel);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Widgets are laid out left to right in creation order: the code label, Conectar and the optional
// own button, then a stretch, then Novo through Sair on the right.
BarraProposta MontaBarraProposta(QWidget* aba, const OpcoesBarra& opcoes) {
    BarraProposta b;
    b.painel = new QFrame(aba);
    b.painel->setObjectName(QStringLiteral("Panel1"));
    if (opcoes.faixa)
        PintaFaixa(b.painel);
    auto* lb = new QHBoxLayout(b.painel);
    b.codigo = new QLabel(b.painel);
    b.codigo->setObjectName(QStringLiteral("lbcodigo"));
    lb->addWidget(b.codigo);
    // Every button has autoDefault off so it does not become a dialog's default button. An empty
    // hint leaves no tooltip.
    const auto botao = [&](const QString& rotulo, const QString& dica = QString()) {
        auto* bt = new QPushButton(rotulo, b.painel);
        bt->setAutoDefault(false);
        if (!dica.isEmpty())
            bt->setToolTip(dica);
        lb->addWidget(bt);
        return bt;
    };
    b.conectar = botao(QStringLiteral("Conectar"), QStringLiteral("Conectar ao Servidor de Banco de Dados"));
    // The own button is made only when its label is given and uses that label as its tooltip too;
    // otherwise b.propria is not set here.
    if (!opcoes.propria.isEmpty())
        b.propria = botao(opcoes.propria, opcoes.propria);
    lb->addStretch();
    b.novo = botao(QStringLiteral("Novo"), QStringLiteral("Adicionar Novo Registro"));
    b.gravar = botao(QStringLiteral("Gravar"));
    b.alterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar Registro"));
    b.excluir = botao(QStringLiteral("Excluir"), QStringLiteral("Apagar Registro"));
    b.relatorio = botao(QStringLiteral("Relatório"));
    b.sair = botao(QStringLiteral("Sair"), QStringLiteral("Cancelar"));
    // With NoFocus, clicking Sair does not take the focus from the current field.
    if (opcoes.sairSemFoco)
        b.sair->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The notice starts hidden and is returned so the caller can show it when a search stops at limite
// proposals.
QLabel* MontaLimite(QWidget* aba, QVBoxLayout* l, int limite) {
    auto* lb =
        new QLabel(QStringLiteral("Exibidas as primeiras %1 propostas. Refine a pesquisa.").arg(limite), aba);
    lb->setVisible(false);
    l->addWidget(lb);
    return lb;
}

QPushButton* MontaRodapeConsulta(QWidget* aba, QVBoxLayout* l, bool dica) {
    // Colour legend of the statuses.
    auto* legenda = new QHBoxLayout;
    // Adds one coloured label per LegendaStatusPme entry, in its order, then a stretch that pushes
    // Sair to the right end.
    for (const auto& [cor, rotulo] : LegendaStatusPme())
        legenda->addWidget(RotuloLegenda(rotulo, cor, aba));
    legenda->addStretch();
    auto* sair = new QPushButton(QStringLiteral("Sair"), aba);
    if (dica)
        sair->setToolTip(QStringLiteral("Cancelar"));
    sair->setAutoDefault(false);
    legenda->addWidget(sair);
    l->addLayout(legenda);
    return sair;
}

// The model is owned by dono, not by the grid, and is returned so the caller can load it.
ModeloPme* GradeDependentes(QTableView* grade, QObject* dono) {
    auto* m = new ModeloPme(dono);
    grade->setModel(m);
    ConfiguraGrade(grade, {{QStringLiteral("nome"), QStringLiteral("Nome")},
                           {QStringLiteral("cnpj_cpf"), QStringLiteral("CPF")},
                           {QStringLiteral("sexo"), QStringLiteral("Sexo")},
                           {QStringLiteral("dtnasc"), QStringLiteral("Nascimento")},
                           {QStringLiteral("peso"), QStringLiteral("Peso")},
                           {QStringLiteral("altura"), QStringLiteral("Altura")},
                           {QStringLiteral("parentesco"), QStringLiteral("Parentesco")},
                           {QStringLiteral("mae"), QStringLiteral("Mãe")},
                           {QStringLiteral("carencia"), QString()},
                           {QStringLiteral("convenio"), QString()}});
    return m;
}

AbaHistorico MontaAbaHistorico(QTabWidget* abas, QObject* dono, bool dicas) {
    AbaHistorico h;
    // The tab page is created without a parent; addTab hands it to the tab widget.
    h.aba = new QWidget;
    abas->addTab(h.aba, QStringLiteral("Histórico"));
    auto* l = new QVBoxLayout(h.aba);
    auto* g = new QGridLayout;
    // Labels go in row 0 and their fields in row 1. Column 0 (Observação) takes the spare width,
    // and the grid below takes the layout's spare height.
    g->addWidget(new QLabel(QStringLiteral("Observação"), h.aba), 0, 0);
    h.observacao = Texto(h.aba, 50);
    g->addWidget(h.observacao, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Data"), h.aba), 0, 1);
    h.data = new QLineEdit(h.aba);
    g->addWidget(h.data, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), h.aba), 0, 2);
    h.hora = new QLineEdit(h.aba);
    h.hora->setInputMask(QString::fromLatin1(kMascaraHora));
    g->addWidget(h.hora, 1, 2);
    h.incluir = new QPushButton(QStringLiteral("Incluir"), h.aba);
    if (dicas)
        h.incluir->setToolTip(QStringLiteral("Gravar"));
    h.incluir->setAutoDefault(false);
    g->addWidget(h.incluir, 1, 3);
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    h.grade = new QTableView(h.aba);
    h.grade->setObjectName(QStringLiteral("DBGrid3"));
    l->addWidget(h.grade, 1);
    auto* lr = new QHBoxLayout;
    lr->addStretch();
    h.sair = new QPushButton(QStringLiteral("Sair"), h.aba);
    if (dicas)
        h.sair->setToolTip(QStringLiteral("Cancelar"));
    h.sair->setAutoDefault(false);
    lr->addWidget(h.sair);
    l->addLayout(lr);

    // As in GradeDependentes, the model belongs to dono rather than to the grid.
    h.modelo = new ModeloPme(dono);
    h.grade->setModel(h.modelo);
    ConfiguraGrade(h.grade, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("hora"), QStringLiteral("Hora")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                             {QStringLiteral("operacao"), QStringLiteral("Operação")}});
    return h;
}

// Loads the tab's model with the history query built for proposal codigo.
void AbreHistorico(const AbaHistorico& h, int codigo) {
    const ComandoHistoricoPme c = SqlHistoricoProposta(codigo);
    h.modelo->abre(c.texto, c.valores);
}

// pedido.codigoAntes decides when a missing proposal (codigo ≤ 0) is reported. When set, it is
// reported before anything else; otherwise only once all three fields are filled, so a blank entry
// returns with no message.
void IncluiHistorico(QWidget* janela, const AbaHistorico& h, const PedidoHistorico& pedido) {
    const auto semProposta = [&] {
        if (pedido.codigo > 0)
            return false;
        Mensagens::informa(janela, QStringLiteral("Selecione um Registro"));
        return true;
    };
    if (pedido.codigoAntes && semProposta())
        return;
    const QString nota = h.observacao->text().trimmed();
    const QString hora = Digitos(h.hora->text());
    // Any blank field ends the call without a message.
    if (nota.isEmpty() || isBlankDate(h.data->text()) || hora.isEmpty())
        return;
    if (!pedido.codigoAntes && semProposta())
        return;
    const QDate data = TextoParaData(h.data->text());
    // An invalid date or time puts the focus back in that field and shows an error.
    if (!data.isValid()) {
        h.data->setFocus();
        Mensagens::mostra(janela, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    const QTime horario = HoraDigitada(h.hora->text());
    if (!horario.isValid()) {
        h.hora->setFocus();
        Mensagens::mostra(janela, QStringLiteral("Atenção"), MensagemHoraInvalida(), Mensagens::Icone::Erro);
        return;
    }
    // The insert and the reload run inside one ExecutaSlot; when it reports failure, the typed
    // fields are kept for another try. The time is stored as HHmm, so 09:05 becomes "0905".
    if (!ExecutaSlot(janela, [&] {
            IncluiHistoricoPme(pedido.codigo, data, horario.toString(QStringLiteral("HHmm")), nota,
                               pedido.usuario);
            AbreHistorico(h, pedido.codigo);
        }))
        return;
    // The fields are cleared only after a successful insert, ready for the next note.
    h.observacao->clear();
    h.data->clear();
    h.hora->clear();
    h.observacao->setFocus();
}

// --- The branch box -------------------------------------------------------------------------------

CaixaFiliais::CaixaFiliais(QTabWidget* abas, QWidget* aba, int y, ContextoSessao& ctx,
                           std::function<void(const FilialUsuario&)> aoDefinir, QWidget* foco)
    : QObject(aba), m_abas(abas), m_aba(aba), m_ctx(ctx), m_aoDefinir(std::move(aoDefinir)), m_foco(foco) {
    // The box lies over the fields while a branch must be chosen.
    m_caixa = new QGroupBox(QStringLiteral("Filais"), aba);
    m_caixa->setObjectName(QStringLiteral("gbfiliais"));
    auto* l = new QVBoxLayout(m_caixa);
    m_grade = new QTableView(m_caixa);
    m_grade->setObjectName(QStringLiteral("DBGrid5"));
    m_grade->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(m_grade);
    // Placed at x 16 and the given y, 420×240, and kept hidden and disabled until mostra().
    m_caixa->setGeometry(16, y, 420, 240);
    m_caixa->setVisible(false);
    m_caixa->setEnabled(false);

    // Two columns, code and name; mostra() fills the rows.
    m_modelo = new QStandardItemModel(0, 2, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Filial")});
    m_grade->setModel(m_modelo);
    // Allows a single whole-row selection and no editing; a double-click chooses the row through
    // escolheLinha.
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_grade, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { escolheLinha(i.row()); });
}

// If loading the user's branches fails, nothing changes. With exactly one branch it is set at once
// without showing the box; any other count, zero included, shows the list.
void CaixaFiliais::escolhe() {
    QList<FilialUsuario> filiais;
    if (!ExecutaSlot(m_abas->window(), [&] { filiais = FiliaisUsuario(m_ctx.usuario(), true); }))
        return;
    if (filiais.size() == 1) {
        define(filiais.first());
        return;
    }
    mostra(filiais);
}

void CaixaFiliais::mostra(const QList<FilialUsuario>& filiais) {
    // m_lista keeps the branches in row order, so a grid row index maps back to its branch.
    m_lista = filiais;
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const FilialUsuario& f : filiais) {
        auto* codigo = new QStandardItem(QString::number(f.filial));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({codigo, new QStandardItem(f.fantasia)});
    }
    // The flag stays set until a branch is defined, and PodeGravar checks it.
    m_pendente = true;
    m_abas->setCurrentWidget(m_aba);
    // The box keeps its y but returns to x 16, and raise() puts it above the fields of the tab.
    m_caixa->move(16, m_caixa->y());
    m_caixa->setEnabled(true);
    m_caixa->setVisible(true);
    m_caixa->raise();
    // The first row is made current so the grid has a current row when it takes the focus.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    m_grade->setFocus();
}

void CaixaFiliais::escolheLinha(int linha) {
    // Ignores double-clicks once nothing is pending, and ignores any row outside m_lista.
    if (!m_pendente || linha < 0 || linha >= m_lista.size())
        return;
    define(m_lista.at(linha));
}

// The session gets the branch before the callback runs, so the callback can read it. esconde()
// then clears the pending flag, and the focus goes to m_foco.
void CaixaFiliais::define(const FilialUsuario& f) {
    m_ctx.defineFilial(f.filial, f.fantasia);
    m_aoDefinir(f);
    esconde();
    m_foco->setFocus();
}

void CaixaFiliais::esconde() {
    m_pendente = false;
    m_caixa->setEnabled(false);
    m_caixa->setVisible(false);
}

void EntraAlteracao(QWidget* janela, int codigo, ControleModo* modo, QTabWidget* abas, QWidget* aba,
                    QWidget* primeiro) {
    // A code of zero or less means no record is selected.
    if (codigo <= 0) {
        Mensagens::informa(janela, QStringLiteral("Selecione um Registro"));
        return;
    }
    // Enters alteration mode before switching to the tab and focusing the first field.
    modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    abas->setCurrentWidget(aba);
    primeiro->setFocus();
}

bool PodeGravar(QWidget* janela, ControleModo* modo, CaixaFiliais* filiais) {
    // Outside edit mode it refuses without a message.
    if (!modo->emEdicao())
        return false;
    // The branch box waits for a choice: the proposal has no branch yet.
    if (filiais->pendente()) {
        Mensagens::informa(janela, QStringLiteral("Selecione a Filial da Proposta"));
        // Shows the last loaded list again instead of reloading it.
        filiais->mostra(filiais->lista());
        return false;
    }
    return true;
}

// --- Field rules ----------------------------------------------------------------------------------

void ConfereCamposDoPainel(const QWidget* painel, const QList<const QWidget*>& cadastros) {
    // Checks every descendant widget, skipping registry fields, widgets disabled within the
    // window, and read-only line edits. The first refusal from RecusaDoCampo is thrown, so
    // findChildren's order decides which field is reported.
    for (const QWidget* w : painel->findChildren<QWidget*>()) {
        if (cadastros.contains(w) || !w->isEnabledTo(painel->window()))
            continue;
        if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly())
            continue;
        if (std::optional<Recusa> r = RecusaDoCampo(w))
            throw *r;
    }
}

// Always returns false, so exit rules can return its result to refuse the field once the focus and
// message are set.
bool RecusaCampo(QWidget* janela, QWidget* campo, const QString& mensagem) {
    campo->setFocus();
    Mensagens::informa(janela, mensagem);
    return false;
}

bool VerificaLista(QWidget* janela, QComboBox* c, const std::function<bool(const QString&)>& cadastrado,
                   const QString& mensagem) {
    const QString t = c->currentText();
    if (t.isEmpty())
        return true;
    // A failed check lets the field go (the error was shown). The registries' names are stored without
    // blanks at their ends: " ana " is "ANA".
    if (ExecutaSlotOu(janela, true, [&] { return cadastrado(NomeGravado(t)); }))
        return true;
    // The value is not in the registry, so the field is refused with its message.
    return RecusaCampo(janela, c, mensagem);
}

bool SaiCpf(QWidget* janela, QLineEdit* cpf, QLineEdit* nome,
            const std::function<void(const QString&)>& localiza) {
    // Formatted text is reduced to its digits before the check; an empty field passes.
    const QString d = Digitos(cpf->text());
    if (d.isEmpty())
        return true;
    // An invalid CPF can still be kept if the user answers yes. Otherwise the focus returns and
    // the exit is refused.
    if (!ValidaCPF(d)) {
        if (Mensagens::pergunta(janela, QStringLiteral("Deseja Prosseguir?"),
                                QStringLiteral("C.P.F. inválido")))
            return true;
        cpf->setFocus();
        return false;
    }
    // A name already typed is not replaced, because the lookup runs only for an empty name. Its
    // failure does not hold the field, since ExecutaSlot's result is ignored.
    if (!nome->text().isEmpty())
        return true;
    ExecutaSlot(janela, [&] { localiza(d); });
    return true;
}

int LinhaEscolhida(QTableView* grade, const ModeloPme* modelo) {
    const int linha = LinhaAtual(grade);
    // Returns −1 when there is no current row or it lies past the model's rows.
    return linha < 0 || linha >= modelo->rowCount() ? -1 : linha;
}

int LinhaParaExcluir(QWidget* janela, QTableView* grade, const ModeloPme* modelo) {
    const int linha = LinhaEscolhida(grade, modelo);
    if (linha < 0)
        return -1;
    // Only Sim returns the row; any other answer gives −1.
    if (Mensagens::mostra(janela, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return -1;
    return linha;
}

void MostraCarencia(QComboBox* carencia, QLineEdit* convenio, bool tem, const QString& textoConvenio) {
    // Selects the SIM or NÃO item by text (none if the list lacks it) and fills convenio only when
    // tem is true.
    carencia->setCurrentIndex(carencia->findText(tem ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
    convenio->setText(tem ? textoConvenio : QString());
}

namespace {
// Binds a registry kind into the check that VerificaLista expects.
std::function<bool(const QString&)> cadastro(CadastroPme c) {
    return [c](const QString& t) { return CadastradoPme(c, t); };
}
} // namespace

bool SaiProduto(QWidget* janela, QComboBox* produto, const QStringList& produtos) {
    const QString t = produto->currentText();
    // The typed product is compared in its stored form (NomeGravado) with the given list, with no
    // query; empty passes.
    if (t.isEmpty() || produtos.contains(NomeGravado(t)))
        return true;
    return RecusaCampo(janela, produto, QStringLiteral("Produto não Cadastrado!"));
}

bool SaiEfetivacao(QWidget* janela, const CamposComuns& c) {
    // A refusal puts the focus back in "meefetivacao" and shows its message.
    return ExecutaSlotOu(janela, false, [&] {
        // VerificaEfetivacao refuses by throwing. The fallback false, unlike VerificaLista's true,
        // refuses the field when the check fails.
        VerificaEfetivacao(c.producao->text(), c.efetivacao->text());
        return true;
    });
}

bool SaiRegiao(QWidget* janela, const CamposComuns& c) {
    return VerificaLista(janela, c.regiao, cadastro(CadastroPme::Regiao),
                         QStringLiteral("Região não Cadastrado!"));
}

bool SaiFormaPagto(QWidget* janela, const CamposComuns& c) {
    return VerificaLista(janela, c.formaPagto, cadastro(CadastroPme::FormaPagto),
                         QStringLiteral("Forma de Pagamento não Localizado"));
}

bool SaiCanalVenda(QWidget* janela, const CamposComuns& c) {
    return VerificaLista(janela, c.canalVenda, cadastro(CadastroPme::CanalVenda),
                         QStringLiteral("Canal da Venda não Cadastrado!"));
}

bool SaiOrigemVenda(QWidget* janela, const CamposComuns& c) {
    return VerificaLista(janela, c.origemVenda, cadastro(CadastroPme::OrigemVenda),
                         QStringLiteral("Origem da Venda não Cadastrado!"));
}

void EntraRepasse(QWidget* janela, const CamposComuns& c) {
    // Insurers that allow repasse leave the producer field alone.
    if (RepassePermitido(c.seguradora->currentText()))
        return;
    // The pointers are copied out because c is a reference that the deferred lambda must not
    // outlive.
    QComboBox* produtor = c.produtor;
    QComboBox* status = c.status;
    // Deferred so it runs after the focus change in progress, and acts only if the focus is still
    // in the producer or its line edit, so a click elsewhere in the meantime is not overridden.
    QTimer::singleShot(0, janela, [produtor, status] {
        if (produtor->hasFocus() || QApplication::focusWidget() == produtor->lineEdit())
            status->setFocus();
    });
}

void EntraCidade(const CamposComuns& c) {
    QLineEdit* cidade = c.cidade;
    // Defaults are filled only into an empty city, and the city text is left selected so typing
    // replaces it.
    if (!cidade->text().isEmpty())
        return;
    c.estado->setEditText(EstadoPadraoPme());
    PoeTextoSelecionado(cidade, CidadePadraoPme());
}

void LigaRegrasComuns(FiltroConvencoes* conv, QWidget* janela, const CamposComuns& c, const RegrasComuns& r) {
    conv->aoSair(c.efetivacao, r.efetivacao);
    conv->aoSair(c.vendedor, r.vendedor);
    conv->aoEntrar(c.produtor, r.entraRepasse);
    conv->aoSair(c.produtor, r.repasse);
    conv->aoSair(c.regiao, r.regiao);
    conv->aoSair(c.formaPagto, r.formaPagto);
    conv->aoSair(c.canalVenda, r.canalVenda);
    conv->aoSair(c.origemVenda, r.origemVenda);
    conv->aoEntrar(c.cidade, r.entraCidade);
    QLineEdit* cidade = c.cidade;
    // Strips accents from the city on exit and never refuses.
    conv->aoSair(cidade, [cidade] {
        if (!cidade->text().isEmpty())
            cidade->setText(RemoveAcentos(cidade->text()));
        return true;
    });
    // Past the last field of the panel (by keyboard, once its check passed), "Gravar".
    QPushButton* gravar = c.gravar;
    conv->aoSair(c.origemVenda, [conv, janela, gravar] {
        // A mouse exit keeps the target the user clicked, so only other exits jump to Gravar. The
        // jump is deferred until the focus change ends, and skipped while Gravar is disabled.
        if (conv->razaoSaida() != Qt::MouseFocusReason)
            QTimer::singleShot(0, janela, [gravar] {
                if (gravar->isEnabled())
                    gravar->setFocus();
            });
        return true;
    });
}

} // namespace Proposta
