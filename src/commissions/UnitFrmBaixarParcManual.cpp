/*
 * Lists the proposals a search finds and, for the one picked in the grid, either settles a
 * commission installment by hand or anticipates or pays the producer's commission. pesquisa saves
 * the search option and text. lista reruns that search into m_listadas and the grid, so grid rows
 * and m_listadas entries stay in the same order, and every action reads its proposal through
 * linhaAtual. Baixar and Antecipar both run confirma, then leBaixa, then executa, and clear the
 * fields only when the body ran without an error. The anticipate/pay mode is held only in the
 * captions of the checkbox and button, which trocaModo swaps.
 */
#include "commissions/UnitFrmBaixarParcManual.h"

#include "access/ContextoSessao.h"
#include "commissions/PesquisaPropostas.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/CadastrosComissao.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These captions are also the mode state: trocaModo swaps them between the checkbox and the
// button, and Antecipar compares the button's text with kAntecipar to choose between anticipating
// and paying.
const QString kAntecipar = QStringLiteral("Antecipar Comissão");
const QString kPagar = QStringLiteral("Pagar Comissão");

} // namespace

TFrmBaixarParcManual::TFrmBaixarParcManual(QWidget* pai, ContextoSessao& contexto)
    : FormPesquisaPropostas(pai), m_ctx(contexto) {
    setWindowTitle(QStringLiteral("Baixar Parcela Manual"));
    auto* raiz = new QVBoxLayout(this);
    montaPesquisa(raiz, QStringLiteral("Vlr. Comiss."), QStringLiteral("Com. 5ª"));
    // With ActionsContextMenu the grid's right-click menu shows the actions added to it, here only
    // "Atualizar Comissionamento".
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* atualiza = new QAction(QStringLiteral("Atualizar Comissionamento"), DBGrid1);
    DBGrid1->addAction(atualiza);
    raiz->addWidget(DBGrid1);

    edparcela = CampoComissao(this, "edparcela");
    edvlrparcela = CampoComissao(this, "edvlrparcela");
    cbconta = ListaEditavel(this, "cbconta", true);
    mepagto = CampoComissao(this, "mepagto", false);
    ednfatura = CampoComissao(this, "ednfatura");
    eddesc = CampoComissao(this, "eddesc");
    linhaDeCampos(raiz, {{QStringLiteral("Nº da Parcela"), edparcela},
                         {QStringLiteral("Valor da Parcela"), edvlrparcela},
                         {QStringLiteral("Conta Corrente"), cbconta},
                         {QStringLiteral("Data Recto."), mepagto},
                         {QStringLiteral("Nº da Fatura"), ednfatura},
                         {QStringLiteral("Desc. %"), eddesc}});

    auto* lb = new QHBoxLayout;
    chantecipar = new QCheckBox(kPagar, this);
    btAntecipar = new QPushButton(kAntecipar, this);
    btAntecipar->setToolTip(kAntecipar);
    btgravar = new QPushButton(QStringLiteral("Baixar"), this);
    btgravar->setToolTip(QStringLiteral("Baixar Parcela"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setToolTip(QStringLiteral("Cancelar"));
    // With autoDefault off, giving one of these buttons the focus does not make it the button that
    // Enter presses.
    for (QPushButton* b : {btAntecipar, btgravar, sair})
        b->setAutoDefault(false);
    lb->addWidget(chantecipar);
    lb->addWidget(btAntecipar);
    lb->addStretch();
    lb->addWidget(btgravar);
    lb->addWidget(sair);
    raiz->addLayout(lb);

    m_conv = new FiltroConvencoes(this);
    ligaPesquisa(m_conv);
    m_conv->campo(edparcela, TipoCampo::Inteiro, QStringLiteral("Nº da Parcela"));
    m_conv->aoSair(edparcela, [this] { return saiParcela(); });
    m_conv->campoValor(edvlrparcela, QStringLiteral("Valor da Parcela"), RegrasCampo::Positivo);
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->campo(cbconta, TipoCampo::Lista, QStringLiteral("Conta Corrente"));
    m_conv->campoData(mepagto);
    m_conv->campo(ednfatura, TipoCampo::Texto, QStringLiteral("Nº da Fatura"));
    m_conv->campoTaxa(eddesc, QStringLiteral("Desc. %"));
    // Clicking any cell of a row copies that proposal's commissioned value into the installment
    // amount.
    ConectaSlot(DBGrid1, &QTableWidget::cellClicked, this, [this](int, int) { copiaValor(); });
    ConectaSlot(atualiza, &QAction::triggered, this, [this] { atualizaComissionamento(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { Baixar(); });
    ConectaSlot(btAntecipar, &QPushButton::clicked, this, [this] { Antecipar(); });
    ConectaSlot(chantecipar, &QCheckBox::clicked, this, [this] { trocaModo(); });
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    // A refused settlement or update (another station's change since; executa hands it on to the slot
    // wrapper): the search's proposals read again, on the proposal under the cursor.
    AoRegistroAlterado(this, [this] { lista(seguroAtual()); });

    // No account is preselected: the index is set to -1 and the edit text is emptied, so saiConta
    // and Baixar see an empty account until the user picks one.
    ExecutaSlot(this, [&] {
        cbconta->addItems(DescricoesContas());
        cbconta->setCurrentIndex(-1);
        cbconta->setEditText(QString());
    });
}

TFrmBaixarParcManual::~TFrmBaixarParcManual() = default;

void TFrmBaixarParcManual::pesquisa() {
    const QString texto = edpesquisa->text();
    // An empty search text does nothing, and the previous list and saved search stay as they were.
    if (texto.isEmpty())
        return;
    // The option and text are saved so that lista can repeat the same search after a settlement,
    // an update or a refused change.
    m_opcao = opcaoPesquisa();
    m_texto = texto;
    // With code 0 the first row becomes current, unless a listed proposal has code 0.
    ExecutaSlot(this, [&] { lista(0); });
}

void TFrmBaixarParcManual::lista(int codigo) {
    // Before any search there is nothing to repeat, so a refresh or update leaves the grid as it
    // is.
    if (m_texto.isEmpty())
        return;
    // The query runs before the grid is cleared, so a search that throws leaves both the grid and
    // m_listadas unchanged.
    QList<PropostaListada> linhas = PesquisaPropostasParaBaixa(m_opcao, m_texto);
    DBGrid1->setRowCount(0);
    m_listadas = std::move(linhas);
    int atual = 0;
    for (const PropostaListada& l : m_listadas) {
        const SeguroComissao& p = l.seguro;
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // The extra column is the fifth rate (index 4), under the "Com. 5ª" header passed to
        // montaPesquisa.
        const QStringList celulas = CelulasSeguroComissao(p, p.com[4]);
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
        // For example, if proposal 57 lands in the third row, atual becomes 2 and that row is
        // selected; if 57 is not listed, row 0 is selected.
        if (p.codigo == codigo)
            atual = r;
    }
    if (!m_listadas.isEmpty())
        DBGrid1->selectRow(atual);
}

int TFrmBaixarParcManual::linhaAtual() const {
    // No current row (-1) counts as the first row. The result is -1 only when that row is outside
    // m_listadas, for example when the list is empty: r is 0 and 0 < 0 fails.
    const int r = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    return r < m_listadas.size() ? r : -1;
}

int TFrmBaixarParcManual::seguroAtual() const {
    const int r = linhaAtual();
    // 0 when nothing is listed, which lista then treats as "select the first row".
    return r < 0 ? 0 : m_listadas[r].seguro.codigo;
}

QString TFrmBaixarParcManual::apoliceAtual() const {
    const int r = linhaAtual();
    return r < 0 ? QString() : m_listadas[r].seguro.apolice;
}

void TFrmBaixarParcManual::copiaValor() {
    // Unlike linhaAtual, a missing current row copies nothing.
    const int r = DBGrid1->currentRow();
    if (r >= 0 && r < m_listadas.size())
        edvlrparcela->setText(m_listadas[r].seguro.vlrComissionado.formata());
}

bool TFrmBaixarParcManual::saiParcela() {
    // Leaving the installment is allowed when it is empty, when nothing is listed, or when the
    // current proposal has a non-blank policy. Otherwise the user is sent back to the grid to
    // choose another proposal.
    if (edparcela->text().isEmpty() || m_listadas.isEmpty() || !apoliceAtual().trimmed().isEmpty())
        return true;
    Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Escolha um Produto com Apólice!"),
                      Mensagens::Icone::Informacao);
    DBGrid1->setFocus();
    return false;
}

bool TFrmBaixarParcManual::saiConta() {
    const QString texto = cbconta->currentText();
    // An empty account may be left here; Baixar refuses it later as not filled. Typed text is
    // accepted when its NomeGravado form matches an item, compared without regard to case
    // (MatchFixedString).
    if (texto.isEmpty() || cbconta->findText(NomeGravado(texto), Qt::MatchFixedString) >= 0)
        return true;
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    // The refused text is erased, so the field cannot be left holding an unknown account.
    cbconta->setEditText(QString());
    cbconta->setFocus();
    return false;
}

void TFrmBaixarParcManual::limpaCampos() {
    // The discount is not in this list, so it stays filled from one settlement to the next.
    for (QLineEdit* e : {edparcela, edvlrparcela, ednfatura})
        e->clear();
    mepagto->setText(DataVazia());
    cbconta->setCurrentIndex(-1);
    cbconta->setEditText(QString());
    edparcela->setFocus();
}

bool TFrmBaixarParcManual::confirma(bool preenchido, const QString& falta, const QString& titulo) {
    // The checks run in this order: a proposal listed, then the required fields, then every
    // field's kind, then the user's yes. The first that fails sets the focus and stops.
    if (m_listadas.isEmpty()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Consulte um Seguro!"),
                          Mensagens::Icone::Erro);
        edpesquisa->setFocus();
        return false;
    }
    if (!preenchido) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), falta, Mensagens::Icone::Informacao);
        edparcela->setFocus();
        return false;
    }
    // What was typed is taken as typed or refused, naming its field, before the question.
    ConfereCampos(this);
    // Answering no empties the installment number, so the next attempt needs it typed again.
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Procedimento?"), titulo, false)) {
        edparcela->clear();
        edparcela->setFocus();
        return false;
    }
    return true;
}

void TFrmBaixarParcManual::Baixar() {
    // Settling needs the installment, amount, account and date. The invoice and discount are
    // optional.
    const bool preenchido = !edparcela->text().isEmpty() && !edvlrparcela->text().isEmpty() &&
                            !cbconta->currentText().isEmpty() && !isBlankDate(mepagto->text());
    if (!confirma(preenchido, QStringLiteral("Preencha: Parcela, Vlr. da Parcela e a Conta!"),
                  QStringLiteral("Baixar Parcela Manual")))
        return;
    BaixaManual b = leBaixa();
    if (executa([&] {
            // The account is resolved inside the body. An unknown description gives an empty
            // conta, which is thrown as ErroBaixaManual together with an invalid date, and executa
            // shows both as the plain "Erro!".
            b.conta = ContaPorDescricao(cbconta->currentText()).value_or(QString());
            if (!b.pagto.isValid() || b.conta.isEmpty())
                throw ErroBaixaManual(QStringLiteral("Conta ou data inválida"));
            BaixaParcelaManual(b);
        }))
        limpaCampos();
}

BaixaManual TFrmBaixarParcManual::leBaixa() {
    BaixaManual b;
    b.seguro = seguroAtual();
    b.parcela = edparcela->text();
    b.valor = edvlrparcela->text();
    b.desconto = eddesc->text();
    // The date is checked for validity only in Baixar. Antecipar passes it on as read.
    b.pagto = TextoParaData(mepagto->text());
    b.fatura = ednfatura->text();
    b.operador = m_ctx.usuario();
    // The proposal as the grid lists it: the settlement compares it, and its receivable, with the stored.
    const int r = linhaAtual();
    // This pointer aims into m_listadas, so it is valid only until lista replaces the list. Baixar
    // and Antecipar use it within the same call.
    b.listada = r < 0 ? nullptr : &m_listadas[r];
    return b;
}

bool TFrmBaixarParcManual::executa(const std::function<void()>& corpo) {
    try {
        corpo();
        return true;
    } catch (const std::exception& e) {
        // Any failure of the settlement (a refused value or a database error) shows the one plain "Erro!"
        // box and sends the user back to the search field; a refusal that names its field (an amount of
        // zero or less) is shown by the slot wrapper, with the focus on that field.
        if (dynamic_cast<const Recusa*>(&e) && !dynamic_cast<const ErroBaixaManual*>(&e))
            throw;
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Erro!"), Mensagens::Icone::Erro);
        edpesquisa->setFocus();
        return false;
    }
}

void TFrmBaixarParcManual::Antecipar() {
    const bool preenchido = !edparcela->text().isEmpty() && !edvlrparcela->text().isEmpty();
    if (!confirma(preenchido, QStringLiteral("Preencha: Parcela e o Vlr. da Parcela!"), kAntecipar))
        return;
    const BaixaManual b = leBaixa();
    // The button starts as kAntecipar, so pagar is false. After one click on the checkbox the
    // button reads kPagar and pagar becomes true.
    const bool pagar = btAntecipar->text() != kAntecipar;
    if (executa([&] { AntecipaComissao(b, pagar); }))
        limpaCampos();
}

void TFrmBaixarParcManual::trocaModo() {
    // The checkbox's checked state is never read; only its caption decides. The captions start as
    // checkbox kPagar and button kAntecipar, and each click swaps both.
    if (chantecipar->text() != kAntecipar) {
        chantecipar->setText(kAntecipar);
        btAntecipar->setText(kPagar);
        btAntecipar->setToolTip(kPagar);
    } else {
        chantecipar->setText(kPagar);
        btAntecipar->setText(kAntecipar);
        btAntecipar->setToolTip(kAntecipar);
    }
}

void TFrmBaixarParcManual::atualizaComissionamento() {
    // The proposals the grid lists, as it lists them.
    QList<int> codigos;
    QList<RegistroCarregado> listadas;
    for (const PropostaListada& l : m_listadas) {
        codigos << l.seguro.codigo;
        listadas << l.seguro.carregado;
    }
    AtualizaComissionamento(codigos, listadas);
    // The list is read again on the proposal that was current, so the selection survives the
    // update.
    lista(seguroAtual());
}
