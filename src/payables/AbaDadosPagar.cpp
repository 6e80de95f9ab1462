/*
 * Builds the data tab in three steps that each append to f.layoutDados, in this order: the
 * document's fields, the settlement panel with its buttons, then the command bar and the
 * cost-centre split panel. A final stretch keeps them at the top. f.layoutDados is created before
 * the steps because each one adds to it. montaBaixa places settlement fields that this file does
 * not create, so they must already exist when it runs.
 */
#include "payables/AbaDadosPagar.h"

#include "documents/ChassiDocumento.h"
#include "payables/UnitFrmPagar.h"
#include "payables/core/BaixaPagar.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const int kTamanhoObs = 120; // width of docpagar.obs
} // namespace

AbaDadosPagar::AbaDadosPagar(TFrmPagar& f) {
    f.tabDados = this;
    f.layoutDados = new QVBoxLayout(this);
    montaDocumento(f);
    montaBaixa(f);
    montaComandos(f);
    f.layoutDados->addStretch(1);
}

void AbaDadosPagar::montaDocumento(TFrmPagar& f) {
    QWidget* P_dados = f.P_dados = new QWidget(this);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    // Each logical column uses two grid columns: for coluna 2, the caption goes in grid column 4
    // and the widget in column 5, spanning largura columns. linha is captured by reference, so
    // each ++linha below starts the next row.
    const auto campo = [&](const char* texto, QWidget* w, int coluna, int largura = 1) {
        g->addWidget(Rotulo(texto, P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1, 1, largura);
    };
    f.lbcodigo = new QLabel(P_dados);
    // The document's code is kept in a hidden label.
    f.lbcodigo->setVisible(false);
    f.edfornecedor = new QLineEdit(P_dados);
    f.edfornecedor->setMaxLength(9);
    f.edfornecedor->setToolTip(QStringLiteral("Pressione F10 para consultar o fornecedor"));
    f.lbfornecedor = new QLabel(P_dados);
    campo("Fornecedor", f.edfornecedor, 0);
    // The supplier's name fills grid columns 2 to 7, beside the code.
    g->addWidget(f.lbfornecedor, linha, 2, 1, 6);
    ++linha;
    f.EdDocumento = new QLineEdit(P_dados);
    f.EdDocumento->setMaxLength(15);
    f.cbtipo = new QComboBox(P_dados);
    f.rbsim = new QRadioButton(QStringLiteral("&Sim"), P_dados);
    f.rbnao = new QRadioButton(QStringLiteral("&Não"), P_dados);
    // A new document starts as not a fixed expense.
    f.rbnao->setChecked(true);
    auto* fixa = new QWidget(P_dados);
    auto* lf = new QHBoxLayout(fixa);
    // With no margins, the radio pair lines up with the other fields on the row.
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(f.rbsim);
    lf->addWidget(f.rbnao);
    campo("Documento", f.EdDocumento, 0);
    ListaDoTamanhoDosItens(f.cbtipo); // "BB - BOLETO BANCÁRIO" whole
    campo("Tipo Documento", f.cbtipo, 1);
    campo("Despesa Fixa", fixa, 2);
    ++linha;
    f.meemissao = new QLineEdit(P_dados);
    f.mevencto = new QLineEdit(P_dados);
    f.mepgtoate = new QLineEdit(P_dados);
    campo("Emissão", f.meemissao, 0);
    campo("Vencimento", f.mevencto, 1);
    campo("Pgto Até", f.mepgtoate, 2);
    ++linha;
    f.edvalor = new QLineEdit(P_dados);
    f.EdJurosVlr = new QLineEdit(P_dados);
    f.eddesc = new QLineEdit(P_dados);
    f.EdJurosPerc = new QLineEdit(P_dados);
    f.EdMultaPerc = new QLineEdit(P_dados);
    for (QLineEdit* e : {f.edvalor, f.EdJurosVlr, f.eddesc, f.EdJurosPerc, f.EdMultaPerc})
        e->setAlignment(Qt::AlignRight);
    campo("Valor R$", f.edvalor, 0);
    campo("Juros R$", f.EdJurosVlr, 1);
    campo("Desconto R$", f.eddesc, 2);
    ++linha;
    campo("Juros %", f.EdJurosPerc, 0);
    campo("Multa %", f.EdMultaPerc, 1);
    f.EdLocal = new QLineEdit(P_dados);
    f.EdLocal->setMaxLength(30);
    campo("Local Cobrança", f.EdLocal, 2);
    ++linha;
    f.criaCamposCheque(P_dados);
    campo("Banco", f.Edbanco, 0);
    campo("Ag.", f.edagencia, 1);
    campo("C / C", f.EdCC, 2);
    campo("Cheque", f.Edcheque, 3);
    ++linha;
    f.Memo1 = new QPlainTextEdit(P_dados);
    f.Memo1->setMaximumHeight(60);
    // The note spans seven grid columns, from column 1 to the row's end.
    campo("Observação", f.Memo1, 0, 7);
    f.layoutDados->addWidget(P_dados);
    // Caps the note at kTamanhoObs (120) characters.
    LimitaObservacao(f.Memo1, kTamanhoObs);
}

void AbaDadosPagar::montaBaixa(TFrmPagar& f) {
    auto* baixa = new PainelBaixaDocumento(this, f);
    f.cbpagtoem = new QComboBox(baixa);
    f.cbpagtoem->addItems(FormasPagamentoBaixa());
    // Index -1 leaves no payment form chosen until the user picks one.
    f.cbpagtoem->setCurrentIndex(-1);
    f.edplanoconta->setToolTip(QStringLiteral("F10 consultar"));
    QGridLayout* gb = baixa->grade();
    baixa->rotulo("Conta Corrente", 0, 0);
    gb->addWidget(f.cbconta, 0, 1, 1, 3);
    baixa->rotulo("Doc Origem", 0, 4);
    gb->addWidget(f.eddocorigem, 0, 5);
    baixa->rotulo("Data Pgto", 1, 0);
    gb->addWidget(f.mepagto, 1, 1);
    baixa->rotulo("Juros R$", 1, 2);
    gb->addWidget(f.edjuros, 1, 3);
    baixa->rotulo("Desconto", 1, 4);
    gb->addWidget(f.eddesconto, 1, 5);
    baixa->rotulo("Vlr Pgto R$", 2, 0);
    gb->addWidget(f.edvalorpago, 2, 1);
    baixa->rotulo("Pagto em", 2, 2);
    gb->addWidget(f.cbpagtoem, 2, 3);
    baixa->rotulo("Plano Contas", 3, 0);
    gb->addWidget(f.edplanoconta, 3, 1);
    gb->addWidget(f.lbplanoconta, 3, 2, 1, 3);
    baixa->rotulo("F10 consultar", 3, 5);
    const QList<QWidget*> ordem{f.cbconta,    f.eddocorigem, f.mepagto,   f.edjuros,
                                f.eddesconto, f.edvalorpago, f.cbpagtoem, f.edplanoconta};
    // Links each widget to the next: eight widgets make seven links, from cbconta to edplanoconta.
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
    // &Baixar stays usable while the panel's fields are not.
    QHBoxLayout* botoes = baixa->botoes(this);
    f.layoutDados->addWidget(baixa);
    f.layoutDados->addLayout(botoes);
}

void AbaDadosPagar::montaComandos(TFrmPagar& f) {
    auto* barra =
        new BarraDocumento(this, f, {{"Relatório"}, {"Sair"}, {"Centro de Custo", "Centro de Custo"}});
    // The extras come back in the order they were asked for: Relatório, Sair, Centro de Custo.
    f.btrelatorio = barra->extras.at(0);
    f.btcancelar = barra->extras.at(1);
    f.btcentrocusto = barra->extras.at(2);
    // Clicking Cancelar does not take the focus, so that no exit rule runs on the way out.
    f.btcancelar->setFocusPolicy(Qt::NoFocus);
    f.layoutDados->addWidget(barra);

    // The cost-centre split of the payment (opened by "Centro de Custo" or after a settlement).
    const QString dicaEsc = QStringLiteral("Pressione ESC para Abandonar Rotina Centro de Custo");
    f.edfornecedorC = new QLineEdit;
    f.edfornecedorC->setMaxLength(9);
    f.edfornecedorC->setToolTip(dicaEsc);
    f.lbfornecedorC = new QLabel;
    new PainelCentroCusto(this, f,
                          {Rotulo("Fornecedor", nullptr), f.edfornecedorC, f.lbfornecedorC,
                           Rotulo("F10 consultar Fornecedor", nullptr)},
                          {{QStringLiteral("nome"), QStringLiteral("Nome do Fornecedor")},
                           {QStringLiteral("data"), QStringLiteral("Data")},
                           {QStringLiteral("saida"), QStringLiteral("Valor")},
                           {QStringLiteral("documento"), QStringLiteral("Documento")}});
    // f.p_centrocusto and f.edvalorc are used right after the panel's construction, so they must
    // be set by then; the saida column is shown as a money value.
    f.p_centrocusto->modelo()->defineFormato(QStringLiteral("saida"), ModeloRegistro::Formato::Valor);
    f.edvalorc->setToolTip(dicaEsc);
    f.layoutDados->addWidget(f.p_centrocusto);
}
