/*
 * Builds the Lançamento tab into TFrmReceber's fields as a vertical stack: the document grid
 * P_dados, the settlement panel, Panel1 with the settlement buttons, the command bar and the
 * cost-centre panel. There is no logic beyond layout, tab order and limits. Several widgets placed
 * in the settlement grid (cbconta, edplanoconta, mepagto, eddesconto, edvalorpago, edjuros,
 * eddocorigem, lbplanoconta) are not created in this constructor, so they must already exist in
 * m_f when they are added. The cheque fields come from criaCamposCheque, which must run before
 * they are placed.
 */
#include "receivables/AbaLancamentoReceber.h"

#include "documents/ChassiDocumento.h"
#include "receivables/UnitFrmReceber.h"
#include "ui/Construtores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const int kTamanhoObs = 150; // width of docreceber.obs
} // namespace

AbaLancamentoReceber::AbaLancamentoReceber(TFrmReceber& f) : m_f(f) {
    m_f.tabLancamento = this;
    auto* lt = new QVBoxLayout(this);

    m_f.P_dados = new QWidget(this);
    auto* g = new QGridLayout(m_f.P_dados);
    int linha = 0;
    // Puts a caption in column 2·coluna and the widget in the next column, spanning largura
    // columns. It reads linha by reference, so each ++linha moves later calls down a row. For
    // example, coluna 2 puts the caption at 4 and the widget at 5.
    const auto campo = [&](const char* texto, QWidget* w, int coluna, int largura = 1) {
        g->addWidget(Rotulo(texto, m_f.P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1, 1, largura);
    };

    m_f.lbcodigo = new QLabel(m_f.P_dados);
    // Kept hidden; it is created so the field exists, not for display.
    m_f.lbcodigo->setVisible(false);
    m_f.edcliente = new QLineEdit(m_f.P_dados);
    m_f.edcliente->setMaxLength(9);
    m_f.edcliente->setToolTip(QStringLiteral("F10 consultar Cliente"));
    m_f.lbcliente = new QLabel(m_f.P_dados);
    campo("Cliente", m_f.edcliente, 0);
    // The client's name takes columns 2 to 5, beside the code.
    g->addWidget(m_f.lbcliente, linha, 2, 1, 4);
    g->addWidget(Rotulo("F10 consultar Cliente", m_f.P_dados), linha, 6, 1, 2);
    ++linha;
    m_f.EdDocumento = new QLineEdit(m_f.P_dados);
    m_f.EdDocumento->setMaxLength(15);
    m_f.ednf = new QLineEdit(m_f.P_dados);
    m_f.ednf->setMaxLength(15);
    m_f.cbtipo = new QComboBox(m_f.P_dados);
    m_f.cbtipo->setEditable(true);
    m_f.cbtipo->setInsertPolicy(QComboBox::NoInsert);
    campo("Proposta", m_f.EdDocumento, 0);
    campo("Apólice", m_f.ednf, 1);
    // The type combo spans columns 5 to 7, the width of the grid.
    campo("Tipo", m_f.cbtipo, 2, 3);
    ++linha;
    m_f.meemissao = new QLineEdit(m_f.P_dados);
    m_f.mevencto = new QLineEdit(m_f.P_dados);
    m_f.edvalor = new QLineEdit(m_f.P_dados);
    m_f.edliquido = new QLineEdit(m_f.P_dados);
    m_f.edvalor->setAlignment(Qt::AlignRight);
    m_f.edliquido->setAlignment(Qt::AlignRight);
    campo("Emissão", m_f.meemissao, 0);
    campo("Vencimento", m_f.mevencto, 1);
    campo("Valor R$", m_f.edvalor, 2);
    campo("Liquido R$", m_f.edliquido, 3);
    ++linha;
    m_f.EdNossoNum = new QLineEdit(m_f.P_dados);
    m_f.EdNossoNum->setMaxLength(20);
    // Creates Edbanco, edagencia, EdCC and Edcheque, which the campo calls below place, so it must
    // come first.
    m_f.criaCamposCheque(m_f.P_dados);
    m_f.EdLocal = new QLineEdit(m_f.P_dados);
    m_f.EdLocal->setMaxLength(30);
    campo("N.Número", m_f.EdNossoNum, 0);
    campo("Banco", m_f.Edbanco, 1);
    campo("Ag.", m_f.edagencia, 2);
    campo("C / C", m_f.EdCC, 3);
    ++linha;
    campo("Cheque", m_f.Edcheque, 0);
    campo("Local Cobrança", m_f.EdLocal, 1, 3);
    ++linha;
    m_f.Memo1 = new QPlainTextEdit(m_f.P_dados);
    m_f.Memo1->setMaximumHeight(60);
    // The memo spans columns 1 to 7, the whole row after its caption.
    campo("Observação", m_f.Memo1, 0, 7);
    lt->addWidget(m_f.P_dados);
    // Limits the observation to the column width in kTamanhoObs.
    LimitaObservacao(m_f.Memo1, kTamanhoObs);

    // The settlement panel: enabled while a settlement is in progress (&Baixar to Confirmar).
    auto* baixa = new PainelBaixaDocumento(this, m_f);
    m_f.ednotafiscal = new QLineEdit(baixa);
    m_f.ednotafiscal->setMaxLength(15);
    m_f.ednotafiscal->setReadOnly(true);
    m_f.lbparc = Rotulo("Parcela Nº:", baixa);
    m_f.lbnparc = new QLabel(baixa);
    m_f.lbnomevendedor = new QLabel(baixa);
    m_f.lbfilial = new QLabel(baixa);
    // The settlement panel's own grid, whose columns are independent of P_dados's grid.
    QGridLayout* gb = baixa->grade();
    baixa->rotulo("Conta Corrente", 0, 0);
    gb->addWidget(m_f.cbconta, 0, 1, 1, 3);
    baixa->rotulo("Plano Contas", 0, 4);
    gb->addWidget(m_f.edplanoconta, 0, 5);
    gb->addWidget(m_f.lbplanoconta, 0, 6);
    baixa->rotulo("F10 consultar", 0, 7);
    baixa->rotulo("Data Pgto", 1, 0);
    gb->addWidget(m_f.mepagto, 1, 1);
    baixa->rotulo("Desconto R$", 1, 2);
    gb->addWidget(m_f.eddesconto, 1, 3);
    baixa->rotulo("Valor Pagto R$", 1, 4);
    gb->addWidget(m_f.edvalorpago, 1, 5);
    baixa->rotulo("Juros R$", 1, 6);
    gb->addWidget(m_f.edjuros, 1, 7);
    baixa->rotulo("Nota Fiscal", 2, 0);
    gb->addWidget(m_f.ednotafiscal, 2, 1);
    baixa->rotulo("Fatura", 2, 2);
    gb->addWidget(m_f.eddocorigem, 2, 3);
    gb->addWidget(m_f.lbparc, 3, 0);
    gb->addWidget(m_f.lbnparc, 3, 1);
    baixa->rotulo("Vendedor(a):", 3, 2);
    gb->addWidget(m_f.lbnomevendedor, 3, 3);
    baixa->rotulo("Filial:", 3, 4);
    gb->addWidget(m_f.lbfilial, 3, 5, 1, 3);
    // The keyboard path through the settlement fields. Each setTabOrder puts one widget after the
    // previous, so eight widgets take seven calls.
    const QList<QWidget*> ordem{m_f.cbconta,     m_f.edplanoconta, m_f.mepagto,      m_f.eddesconto,
                                m_f.edvalorpago, m_f.edjuros,      m_f.ednotafiscal, m_f.eddocorigem};
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
    lt->addWidget(baixa);

    m_f.Panel1 = new QWidget(this);
    // Panel1 takes its button layout from the settlement panel.
    m_f.Panel1->setLayout(baixa->botoes(m_f.Panel1));
    lt->addWidget(m_f.Panel1);

    // The extras come back in the order listed, so indexes 0, 1 and 2 match the three assignments
    // below.
    auto* barra = new BarraDocumento(this, m_f, {{"Sair"}, {"Recibo"}, {"Centro de Custo"}});
    m_f.btcancelar = barra->extras.at(0);
    m_f.btRecibo = barra->extras.at(1);
    m_f.btcentrocusto = barra->extras.at(2);
    // Clicking Cancelar does not take the focus, so leaving the memo through it does not save.
    m_f.btcancelar->setFocusPolicy(Qt::NoFocus);
    // Saving starts disabled.
    m_f.btgravar->setEnabled(false);
    lt->addWidget(barra);

    // The cost-centre split of the value received (opened by "Centro de Custo").
    m_f.edsigla_transp = new QLineEdit;
    m_f.edsigla_transp->setMaxLength(2);
    new PainelCentroCusto(this, m_f, {Rotulo("Transportadora", nullptr), m_f.edsigla_transp},
                          {{QStringLiteral("data"), QStringLiteral("Data")},
                           {QStringLiteral("historico"), QStringLiteral("Histórico")},
                           {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                           {QStringLiteral("saida"), QStringLiteral("Saída")}});
    // Entrada and saída are shown as money values.
    for (const char* c : {"entrada", "saida"})
        m_f.p_centrocusto->modelo()->defineFormato(QLatin1String(c), ModeloRegistro::Formato::Valor);
    lt->addWidget(m_f.p_centrocusto);
    // The stretch keeps the panels packed at the top when the tab is taller than they are.
    lt->addStretch(1);
}
