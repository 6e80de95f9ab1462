/*
 * Builds the loans, absences, overtime and producer-branch tabs in a given QTabWidget and wires
 * their fields. The caller must call mostraForm to read the RH rights into m_inclui, m_exclui and
 * m_rhCompleto. defineFuncionario then sets the employee (m_codigo, m_nome) and recarrega fills
 * the three lists. An entry is saved when the user leaves its amount, days, justification or hours
 * field, provided a date, an employee and the include right are present. A double click on a list
 * deletes that row by the code kept in its first column. The branch tab lists producers and
 * assigns a branch through DefineFilialProdutor, emitting filialDefinida.
 */
#include "registries/AbasFuncionario.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "registries/CampoQuantidade.h"
#include "registries/RelatoriosFuncionario.h"
#include "registries/core/Empresas.h"
#include "registries/core/Fornecedores.h"
#include "registries/core/RegistrosFuncionario.h"
#include "routines/Digitado.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace {

// Shown as the tooltip of each employee list, where a double click deletes the selected row.
const QString kDica = QStringLiteral("Dê um duplo clique para Excluir o Registro");

// A list of the employee's rows: read-only, whole rows, the row's code kept in the first column.
QTableView* lista(QWidget* pai, const char* nome, QStandardItemModel* modelo) {
    // Selection is one whole row and cells cannot be edited, so a double click reaches exclui
    // instead of opening an editor.
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setToolTip(kDica);
    return g;
}

QStandardItemModel* modelo(QObject* pai, const QStringList& titulos) {
    // The model has one column per heading and no rows; recarrega appends the rows.
    auto* m = new QStandardItemModel(0, int(titulos.size()), pai);
    m->setHorizontalHeaderLabels(titulos);
    return m;
}

QStandardItem* item(const QString& texto, bool direita = false) {
    auto* i = new QStandardItem(texto);
    // Amounts and quantities are right-aligned; dates and texts keep the default alignment.
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QString valorOuVazio(const Dinheiro& d) {
    // A zero amount shows blank, so a loan row displays only its credit or only its debit.
    return d.zero() ? QString() : d.formata();
}

// The header of an employee tab: the code and name labels.
QHBoxLayout* cabecalho(QLabel* codigo, QLabel* nome) {
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Código:")));
    l->addWidget(codigo);
    l->addWidget(nome, 1);
    return l;
}

// The object names of a list tab, of its code and name labels and of its entry panel.
struct NomesAbaLista {
    const char* aba;
    const char* codigo;
    const char* nome;
    const char* painel;
};

// A tab of one of the employee's lists, built top to bottom: the employee's code and name, the entry
// panel (its fields laid in `campos` by the caller), the list, and the buttons at the bottom right.
class AbaLista {
public:
    // The labels are passed by reference so the caller's members receive the code and name labels
    // created here. The tab widget is created without a parent and belongs to the QTabWidget once
    // it is added as a tab.
    AbaLista(const NomesAbaLista& nomes, QLabel*& codigo, QLabel*& nome) {
        aba->setObjectName(QLatin1String(nomes.aba));
        m_coluna = new QVBoxLayout(aba);
        codigo = Cria<QLabel>(nomes.codigo, aba);
        nome = Cria<QLabel>(nomes.nome, aba);
        m_coluna->addLayout(cabecalho(codigo, nome));
        painel = new QWidget(aba);
        painel->setObjectName(QLatin1String(nomes.painel));
        campos = new QHBoxLayout(painel);
        campos->setContentsMargins(0, 0, 0, 0);
        m_coluna->addWidget(painel);
    }

    QTableView* lista(const char* nome, QStandardItemModel* modelo) {
        // This must be called before botao: it adds the list with stretch 1 and creates the button
        // row, whose leading stretch keeps the buttons at the right.
        QTableView* g = ::lista(aba, nome, modelo);
        m_coluna->addWidget(g, 1);
        m_botoes = new QHBoxLayout;
        m_botoes->addStretch(1);
        m_coluna->addLayout(m_botoes);
        return g;
    }

    // Lays `campos` in the entry panel's row, left to right.
    void linha(std::initializer_list<QWidget*> campos) {
        // `this->` is needed because the parameter has the member's name.
        for (QWidget* campo : campos)
            this->campos->addWidget(campo);
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        // This needs m_botoes, which exists only after lista has run.
        QPushButton* b = BotaoRegistro(aba, nome, texto);
        m_botoes->addWidget(b);
        return b;
    }

    QWidget* const aba = new QWidget;
    QWidget* painel = nullptr;
    QHBoxLayout* campos = nullptr;

private:
    QVBoxLayout* m_coluna = nullptr;
    QHBoxLayout* m_botoes = nullptr;
};

} // namespace

AbasFuncionario::AbasFuncionario(QTabWidget* paginas, FiltroConvencoes* convencoes, ContextoSessao& contexto,
                                 std::function<void()> sair)
    : QObject(paginas), m_paginas(paginas), m_conv(convencoes), m_ctx(contexto), m_sair(std::move(sair)) {
    m_paginas->addTab(montaEmprestimo(), QStringLiteral("Empréstimo"));
    m_paginas->addTab(montaFaltas(), QStringLiteral("Faltas"));
    m_paginas->addTab(montaHorasExtras(), QStringLiteral("Horas Extras"));
    m_paginas->addTab(montaFilial(), QStringLiteral("Funcionário/Filial"));
    ligaEventos();
}

QWidget* AbasFuncionario::janela() const {
    return m_paginas->window();
}

QWidget* AbasFuncionario::montaEmprestimo() {
    // The helper builds the tab and fills lbcodigoI and lbnomeI through its reference parameters.
    AbaLista a({"TabEmprestimo", "lbcodigoI", "lbnomeI", "P_emprestimo"}, lbcodigoI, lbnomeI);
    P_emprestimo = a.painel;
    medataE = CampoTexto(P_emprestimo, "medataE");
    rbc = Cria<QRadioButton>("rbc", QStringLiteral("Crédito"), P_emprestimo);
    rbd = Cria<QRadioButton>("rbd", QStringLiteral("Débito"), P_emprestimo);
    // Credit is the starting direction of a new loan entry.
    rbc->setChecked(true);
    edvalorE = CampoTexto(P_emprestimo, "edvalorE", 20);
    edvalorE->setAlignment(Qt::AlignRight);
    a.linha({new QLabel(QStringLiteral("Data")), medataE, rbc, rbd, new QLabel(QStringLiteral("Valor")),
             edvalorE});
    // The trailing stretch keeps the loan fields packed at the left.
    a.campos->addStretch(1);
    m_emprestimos = modelo(this, {QStringLiteral("Data"), QStringLiteral("Crédito"), QStringLiteral("Débito"),
                                  QStringLiteral("Saldo")});
    DBGrid2 = a.lista("DBGrid2", m_emprestimos);
    BitBtn2 = a.botao("BitBtn2", QStringLiteral("Relatório"));
    BitBtn8 = a.botao("BitBtn8", QStringLiteral("Sair"));
    return a.aba;
}

QWidget* AbasFuncionario::montaFaltas() {
    AbaLista a({"TabFaltas", "lbcodigoII", "lbnomeII", "P_faltas"}, lbcodigoII, lbnomeII);
    P_faltas = a.painel;
    medatafalta = CampoTexto(P_faltas, "medatafalta");
    rbfalta = Cria<QRadioButton>("rbfalta", QStringLiteral("Falta"), P_faltas);
    rbfaltaJ = Cria<QRadioButton>("rbfaltaJ", QStringLiteral("Falta Justificada"), P_faltas);
    // A plain absence is the starting kind; only a justified one waits for its text before saving.
    rbfalta->setChecked(true);
    edqtdF = CampoTexto(P_faltas, "edqtdF", 10);
    edqtdF->setAlignment(Qt::AlignRight);
    edobsF = CampoTexto(P_faltas, "edobsF", 40);
    a.linha({new QLabel(QStringLiteral("Data")), medatafalta, rbfalta, rbfaltaJ,
             new QLabel(QStringLiteral("Dias")), edqtdF, new QLabel(QStringLiteral("Justificativa"))});
    // The justification takes the remaining width of the entry row.
    a.campos->addWidget(edobsF, 1);
    m_faltas = modelo(this, {QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("QTD"),
                             QStringLiteral("Observação")});
    DBGrid3 = a.lista("DBGrid3", m_faltas);
    BitBtn5 = a.botao("BitBtn5", QStringLiteral("Sair"));
    return a.aba;
}

QWidget* AbasFuncionario::montaHorasExtras() {
    AbaLista a({"TabHorasExtras", "lbcodigoIII", "lbnomeIII", "P_horas"}, lbcodigoIII, lbnomeIII);
    P_horas = a.painel;
    medataHE = CampoTexto(P_horas, "medataHE");
    edqtdHE = CampoTexto(P_horas, "edqtdHE", 10);
    edqtdHE->setAlignment(Qt::AlignRight);
    a.linha({new QLabel(QStringLiteral("Data")), medataHE, new QLabel(QStringLiteral("Horas")), edqtdHE});
    a.campos->addStretch(1);
    m_horas = modelo(this, {QStringLiteral("Data"), QStringLiteral("QTD")});
    DBGrid4 = a.lista("DBGrid4", m_horas);
    BitBtn4 = a.botao("BitBtn4", QStringLiteral("Sair"));
    return a.aba;
}

QWidget* AbasFuncionario::montaFilial() {
    // The branch tab is laid out directly, without AbaLista: an option group, the producer grid,
    // and a row holding the branch box and its buttons.
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabFuncionarioFilial"));
    auto* l = new QVBoxLayout(aba);
    auto* grupo = new QGroupBox(QStringLiteral("Opção"), aba);
    grupo->setObjectName(QStringLiteral("GroupBox5"));
    auto* lg = new QHBoxLayout(grupo);
    RadioButton5 = Cria<QRadioButton>("RadioButton5", QStringLiteral("Geral"), grupo);
    lg->addWidget(RadioButton5);
    lg->addStretch(1);
    l->addWidget(grupo);
    DBGrid5 = new QTableView(aba);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    m_produtores = new ModeloRegistro(this);
    DBGrid5->setModel(m_produtores);
    // The grid shows the producer list's codigo, nome and empresa columns under their own
    // headings.
    ConfiguraGrade(DBGrid5, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                             {QStringLiteral("nome"), QStringLiteral("Nome")},
                             {QStringLiteral("empresa"), QStringLiteral("Filial")}});
    DBGrid5->verticalHeader()->hide();
    l->addWidget(DBGrid5, 1);
    auto* lb = new QHBoxLayout;
    lb->addWidget(new QLabel(QStringLiteral("Filial")));
    cbfilial2 = new QComboBox(aba);
    cbfilial2->setObjectName(QStringLiteral("cbfilial2"));
    // The branch box is editable, so a typed name is checked against the registered branches when
    // the field is left.
    cbfilial2->setEditable(true);
    lb->addWidget(cbfilial2, 1);
    BitBtn7 = BotaoRegistro(aba, "BitBtn7", QStringLiteral("Atualizar"));
    BitBtn6 = BotaoRegistro(aba, "BitBtn6", QStringLiteral("Sair"));
    lb->addWidget(BitBtn7);
    lb->addWidget(BitBtn6);
    l->addLayout(lb);
    return aba;
}

void AbasFuncionario::ligaEventos() {
    // The three entry dates share the same date kind and date conventions.
    for (QLineEdit* d : {medataE, medatafalta, medataHE}) {
        DeclaraCampo(d, TipoCampo::Data, QStringLiteral("Data"));
        m_conv->campoData(d, true);
    }
    // The amount lent or repaid is checked before its entry is stored on leaving the field.
    m_conv->campo(edvalorE, TipoCampo::Valor, QStringLiteral("Valor"), RegrasCampo::Nenhuma);
    m_conv->aoSair(edvalorE, [this] { return saiValorEmprestimo(); });
    // The days and hours fields take the quantity kind, and leaving them can save the absence or
    // the overtime.
    CampoQuantidade(edqtdF, QStringLiteral("Dias"));
    m_conv->aoSair(edqtdF, [this] { return saiQuantidadeFalta(); });
    m_conv->campo(edobsF, TipoCampo::Texto, QStringLiteral("Justificativa"));
    m_conv->aoSair(edobsF, [this] { return saiJustificativa(); });
    CampoQuantidade(edqtdHE, QStringLiteral("Horas"));
    m_conv->aoSair(edqtdHE, [this] { return saiQuantidadeHoras(); });
    Maiusculas(cbfilial2);
    // A branch not registered keeps the registry's own message; the list kind checks it again.
    DeclaraCampo(cbfilial2, TipoCampo::Lista, QStringLiteral("Filial"));
    m_conv->campoCadastrado(cbfilial2, QStringLiteral("empresas"), QStringLiteral("nome"),
                            QStringLiteral("Filial não Cadastrada!"));

    // Each list's double click deletes from its own table, with the grid passed along so the
    // selected row can be read.
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { exclui(Lista::Emprestimos, DBGrid2); });
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] { exclui(Lista::Faltas, DBGrid3); });
    connect(DBGrid4, &QTableView::doubleClicked, this, [this] { exclui(Lista::HorasExtras, DBGrid4); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { imprimeExtrato(); });
    // All three Sair buttons call the callback given to the constructor, when there is one.
    for (QPushButton* b : {BitBtn8, BitBtn5, BitBtn4})
        connect(b, &QPushButton::clicked, this, [this] {
            if (m_sair)
                m_sair();
        });
    // The producer list answers none of the search grid's keys: they would act on another row.
    connect(RadioButton5, &QRadioButton::clicked, this, [this] { listaProdutores(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { atualizaFilial(); });
    // This closes the window by rejecting it only when the window is a QDialog.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (auto* d = qobject_cast<QDialog*>(janela()))
            d->reject();
    });
    // A producer another station gave a branch since the list showed it: the list shows it as it is now; and
    // the employee's loans, absences and overtime, one of them deleted by another station.
    AoRegistroAlterado(janela(), [this] {
        ReleGradeNaMesmaLinha(DBGrid5, {QStringLiteral("codigo")});
        recarrega();
    });
}

void AbasFuncionario::mostraForm(const QString& area) {
    // The branch box is refilled with the registered companies and left with no selection and no
    // text.
    ExecutaSlot(janela(), [&] {
        cbfilial2->clear();
        cbfilial2->addItems(NomesEmpresas());
        cbfilial2->setCurrentIndex(-1);
        cbfilial2->setEditText(QString());
        const TabelaPermissoes tabela = TabelaPermissoes::cadastro();
        const QChar rh = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Rh));
        // Level 5 of the RH area is the full level; only it shows the loans list and its report
        // button.
        m_rhCompleto = rh == QLatin1Char('5');
        // Include and delete follow the RH level's commands in the registry permission table.
        m_inclui = tabela.comandos(rh) & Comando::Novo;
        m_exclui = tabela.comandos(rh) & Comando::Excluir;
        // Updating a producer's branch depends on the Alterar right of the form's own `area`, not
        // of RH.
        BitBtn7->setEnabled(tabela.comandos(NivelAcesso(m_ctx.usuario(), area)) & Comando::Alterar);
    });
    // The entry panels follow the include right, while deleting is checked separately against
    // m_exclui in exclui.
    for (QWidget* p : {P_emprestimo, P_faltas, P_horas})
        p->setEnabled(m_inclui);
    DBGrid2->setVisible(m_rhCompleto);
    BitBtn2->setVisible(m_rhCompleto);
}

void AbasFuncionario::defineFuncionario(int codigo, const QString& nome) {
    // A code of zero or below means no employee: the name is dropped, the labels go blank and
    // recarrega empties the lists.
    m_codigo = codigo > 0 ? codigo : 0;
    m_nome = m_codigo ? nome : QString();
    const QString texto = m_codigo ? QString::number(m_codigo) : QString();
    for (QLabel* l : {lbcodigoI, lbcodigoII, lbcodigoIII})
        l->setText(texto);
    for (QLabel* l : {lbnomeI, lbnomeII, lbnomeIII})
        l->setText(m_nome);
    ExecutaSlot(janela(), [&] { recarrega(); });
}

// The three lists of the shown employee, each on its last row.
void AbasFuncionario::recarrega() {
    for (QStandardItemModel* m : {m_emprestimos, m_faltas, m_horas})
        m->removeRows(0, m->rowCount());
    m_emprestimosListados.clear();
    if (!m_codigo)
        return;
    // The loans as listed are kept, so a delete can pass the whole listed entry rather than just
    // its code.
    m_emprestimosListados = LancamentosEmprestimo(m_codigo);
    for (const LancamentoEmprestimo& l : m_emprestimosListados) {
        QList<QStandardItem*> linha{item(DataParaTexto(l.data)), item(valorOuVazio(l.credito), true),
                                    item(valorOuVazio(l.debito), true), item(l.saldo.formata(), true)};
        // Each row keeps its record code in the first column's UserRole, where exclui reads it
        // back.
        linha.first()->setData(l.codigo, Qt::UserRole);
        m_emprestimos->appendRow(linha);
    }
    for (const Falta& f : FaltasFuncionario(m_codigo)) {
        QList<QStandardItem*> linha{item(DataParaTexto(f.data)), item(f.tipo),
                                    item(QuantidadeCurta(f.qtd), true), item(f.obs)};
        linha.first()->setData(f.codigo, Qt::UserRole);
        m_faltas->appendRow(linha);
    }
    for (const HoraExtra& h : HorasExtrasFuncionario(m_codigo)) {
        QList<QStandardItem*> linha{item(DataParaTexto(h.data)), item(QuantidadeCurta(h.qtd), true)};
        linha.first()->setData(h.codigo, Qt::UserRole);
        m_horas->appendRow(linha);
    }
    // Each grid is placed on its last row, the newest entry.
    for (QTableView* g : {DBGrid2, DBGrid3, DBGrid4})
        PosicionaLinha(g, g->model()->rowCount() - 1);
}

bool AbasFuncionario::dataDoLancamento(QLineEdit* campo, QDate& data) {
    if (!ValidaDataCampo(campo))
        return false;
    data = TextoParaData(campo->text());
    return true;
}

bool AbasFuncionario::quantidade(QLineEdit* campo, double& valor) {
    if (!ConfereQuantidadeAoSair(campo))
        return false;
    // A quantity that passes the check but cannot be read is taken as 0.
    valor = ValorDigitado(campo->text()).value_or(0.0);
    return true;
}

// --- Loans ------------------------------------------------------------------------------------------

bool AbasFuncionario::saiValorEmprestimo() {
    // The field's kind took the amount and showed it "#,##0.00".
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edvalorE->text());
    // An amount that does not read as money saves nothing, and the handler still returns true.
    if (!valor)
        return true;
    // Without a date, an employee or the include right, nothing is saved and the field is
    // accepted.
    if (isBlankDate(medataE->text()) || !m_codigo || !m_inclui)
        return true;
    QDate data;
    // A filled but invalid date is the only case that returns false.
    if (!dataDoLancamento(medataE, data))
        return false;
    const bool gravou = ExecutaSlot(janela(), [&] {
        // Checking rbc makes the entry a credit; otherwise it is a debit.
        IncluiEmprestimo(m_codigo, m_nome, data, rbc->isChecked(), *valor, m_ctx);
        recarrega();
    });
    // When saving failed, the typed amount and date stay as they were and the handler still
    // returns true.
    if (!gravou)
        return true;
    // After a save only the amount is cleared, so the same date serves the next entry.
    edvalorE->clear();
    medataE->setFocus();
    return true;
}

void AbasFuncionario::imprimeExtrato() {
    if (!m_codigo)
        return;
    ExecutaSlot(janela(), [&] {
        // The statement reads the loans from the database again instead of using
        // m_emprestimosListados, and shows nothing when there are none.
        const QList<LancamentoEmprestimo> lancamentos = LancamentosEmprestimo(m_codigo);
        if (lancamentos.isEmpty())
            return;
        Relatorio::visualiza(DefinicaoExtratoEmprestimo(m_nome).monta(LinhasExtratoEmprestimo(lancamentos)),
                             janela());
    });
}

// --- Absences ---------------------------------------------------------------------------------------

bool AbasFuncionario::saiQuantidadeFalta() {
    // An empty days field becomes "1", so leaving it blank records a one-day absence.
    if (edqtdF->text().trimmed().isEmpty())
        edqtdF->setText(QStringLiteral("1"));
    double qtd = 0;
    if (!quantidade(edqtdF, qtd))
        return false;
    // A plain absence is saved as soon as its days field is left. A justified one waits for
    // saiJustificativa, so its text goes in with it.
    return rbfalta->isChecked() ? gravaFalta(false) : true;
}

bool AbasFuncionario::saiJustificativa() {
    // A justified absence is saved only when its justification has text.
    if (!rbfaltaJ->isChecked() || edobsF->text().trimmed().isEmpty())
        return true;
    return gravaFalta(true);
}

bool AbasFuncionario::gravaFalta(bool justificada) {
    // The days are passed both as read and as typed.
    const QString qtdDigitada = edqtdF->text();
    // Without a date, days, an employee or the include right, nothing is saved and the field is
    // accepted.
    if (isBlankDate(medatafalta->text()) || qtdDigitada.trimmed().isEmpty() || !m_codigo || !m_inclui)
        return true;
    double qtd = 0;
    if (!quantidade(edqtdF, qtd))
        return false;
    QDate data;
    if (!dataDoLancamento(medatafalta, data))
        return false;
    // A plain absence is saved with an empty justification, even if the field holds text.
    const QString justificativa = justificada ? edobsF->text() : QString();
    if (!ExecutaSlot(janela(), [&] {
            IncluiFalta(m_codigo, m_nome, data, qtd, qtdDigitada, justificativa, m_ctx);
            recarrega();
        }))
        return true;
    // After a save the days are cleared, and the justification too for a justified absence; the
    // date stays for the next entry.
    edqtdF->clear();
    if (justificada)
        edobsF->clear();
    medatafalta->setFocus();
    return true;
}

// --- Overtime ---------------------------------------------------------------------------------------

bool AbasFuncionario::saiQuantidadeHoras() {
    const QString qtdDigitada = edqtdHE->text();
    // Empty hours save nothing, and no check runs.
    if (qtdDigitada.trimmed().isEmpty())
        return true;
    double qtd = 0;
    if (!quantidade(edqtdHE, qtd))
        return false;
    if (isBlankDate(medataHE->text()) || !m_codigo || !m_inclui)
        return true;
    QDate data;
    if (!dataDoLancamento(medataHE, data))
        return false;
    if (!ExecutaSlot(janela(), [&] {
            IncluiHoraExtra(m_codigo, m_nome, data, qtd, qtdDigitada, m_ctx);
            recarrega();
        }))
        return true;
    edqtdHE->clear();
    // Unlike loans and absences, overtime also clears its date after a save.
    medataHE->clear();
    medataHE->setFocus();
    return true;
}

// --- Deletes ----------------------------------------------------------------------------------------

void AbasFuncionario::exclui(Lista lista, QTableView* grade) {
    const int linha = LinhaAtual(grade);
    // Nothing happens without the delete right, without an employee or without a selected row.
    if (!m_exclui || !m_codigo || linha < 0)
        return;
    // The record code comes from the UserRole that recarrega set on the first column.
    const int codigo = grade->model()->index(linha, 0).data(Qt::UserRole).toInt();
    const int r =
        Mensagens::mostra(janela(), QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao);
    if (r != Mensagens::Sim)
        return;
    // The first column's text, the entry's date, names the entry in the message shown if it is
    // already gone.
    const QString dia = grade->model()->index(linha, 0).data().toString();
    ExecutaSlot(janela(), [&] {
        bool excluido = false;
        switch (lista) {
        case Lista::Emprestimos: {
            // The listed loan with that code is passed whole; if the kept list no longer holds it,
            // only its code is filled.
            LancamentoEmprestimo listado;
            listado.codigo = codigo;
            for (const LancamentoEmprestimo& l : m_emprestimosListados)
                if (l.codigo == codigo)
                    listado = l;
            excluido = ExcluiEmprestimo(m_codigo, m_nome, listado, m_ctx);
            break;
        }
        case Lista::Faltas:
            excluido = ExcluiFalta(m_codigo, m_nome, codigo, m_ctx);
            break;
        case Lista::HorasExtras:
            excluido = ExcluiHoraExtra(m_codigo, m_nome, codigo, m_ctx);
            break;
        }
        // Gone since the list showed it (another station deleted it): told, and the lists read again.
        if (!excluido)
            throw RegistroAlterado(
                lista == Lista::Emprestimos
                    ? MensagemExcluidoEmOutraEstacao(QStringLiteral("O empréstimo de ") + dia)
                : lista == Lista::Faltas
                    ? MensagemExcluidoEmOutraEstacao(QStringLiteral("A falta de ") + dia, true)
                    : MensagemExcluidoEmOutraEstacao(QStringLiteral("A hora extra de ") + dia, true));
        // The lists are read again only after a successful delete; a gone entry throws
        // RegistroAlterado first.
        recarrega();
    });
    // Once the user confirms, focus returns to that tab's date field, whether or not the delete
    // went through.
    QLineEdit* data = lista == Lista::Emprestimos ? medataE : lista == Lista::Faltas ? medatafalta : medataHE;
    data->setFocus();
}

// --- Branch of the producers ------------------------------------------------------------------------

void AbasFuncionario::listaProdutores() {
    ExecutaSlot(janela(), [&] {
        // The producer list is opened and placed on its first row.
        m_produtores->abre(SqlProdutoresFilial());
        PosicionaLinha(DBGrid5, 0);
    });
}

void AbasFuncionario::atualizaFilial() {
    const QString filial = cbfilial2->currentText();
    const int linha = LinhaAtual(DBGrid5);
    // Nothing happens with an empty branch, a list not yet opened, no selected row, or the update
    // button disabled.
    if (filial.isEmpty() || !m_produtores->aberto() || linha < 0 || !BitBtn7->isEnabled())
        return;
    // The producer's code is read before reabre, which can change what each row index holds.
    const int codigo = m_produtores->valor(linha, QStringLiteral("codigo")).toInt();
    ExecutaSlot(janela(), [&] {
        // The producer as the list shows it: given the branch only while it is still so.
        const std::optional<int> empresa =
            DefineFilialProdutor(RegistroCarregado(QStringLiteral("fornecedores"), QStringLiteral("codigo"),
                                                   m_produtores->record(linha)),
                                 filial);
        // No company back means the branch was not set, and the list is left as it is.
        if (!empresa)
            return;
        emit filialDefinida(codigo, *empresa);
        m_produtores->reabre();
        // The same producer again, then the next one: the user walks down the list.
        for (int i = 0;; ++i) {
            if (i >= m_produtores->rowCount()) {
                if (!m_produtores->canFetchMore())
                    break;
                m_produtores->fetchMore();
                if (i >= m_produtores->rowCount())
                    break;
            }
            if (m_produtores->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
                // When the producer is the last loaded row and more rows exist, one more fetch
                // lets the next producer be selected.
                if (i + 1 >= m_produtores->rowCount() && m_produtores->canFetchMore())
                    m_produtores->fetchMore();
                // With the producer on row 9 of 10 loaded rows and nothing more to fetch, qMin(10,
                // 9) keeps the selection on row 9.
                PosicionaLinha(DBGrid5, qMin(i + 1, m_produtores->rowCount() - 1));
                break;
            }
        }
    });
    // Focus returns to the branch box, ready to give the next producer a branch.
    cbfilial2->setFocus();
}
