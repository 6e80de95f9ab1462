/*
 * Builds the widget tree of the producer-account dialog: one vertical layout stacks the filter
 * grid, the list grid and the hidden raw-entries grid, a row of key hints, the entry panel and the
 * button row. Small lambdas create each line edit, button and grid and set its object name to
 * match the member that holds it. Every widget gets the dialog or p_dados as parent, either
 * directly or when a layout places it, so Qt frees them with the dialog.
 */
#include "commissions/UnitFrmContaVendedor.h"

#include "ui/Construtores.h"
#include "ui/Convencoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

// The widgets of "Conta Produtor", laid out: the filters, the list and the raw entries' grid, the key
// hints, the entry panel and the buttons.
void TFrmContaVendedor::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    // Only edapolice, edproposta (15) and edobs (100) pass a limit; the default 0 leaves
    // QLineEdit's own maximum length in place.
    const auto edit = [this](const char* nome, int max = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press it.
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    auto* filtros = new QGridLayout;
    medatainicial = edit("medatainicial");
    medatafinal = edit("medatafinal");
    cbvendedor = ListaEditavel(this, "cbvendedor");
    edsegurado = edit("edsegurado");
    edhistoricoI = edit("edhistoricoI");
    // Made in the order they stand on the screen, the order of Tab and Enter.
    edseguro = edit("edseguro");
    edapoliceI = edit("edapoliceI");
    edpropostaI = edit("edpropostaI");
    btfiltrar = botao("btfiltrar", QStringLiteral("&Filtrar"));
    // Each filter's caption and field side by side, three to a row.
    struct Filtro {
        const char* rotulo;
        QWidget* campo;
    };
    const Filtro lista[] = {{"Período", medatainicial}, {"à", medatafinal},          {"Produtor", cbvendedor},
                            {"Segurado", edsegurado},   {"Histórico", edhistoricoI}, {"Seguro", edseguro},
                            {"Apólice", edapoliceI},    {"Proposta", edpropostaI}};
    // Row i/3, caption column i%3*2, field one column to the right. For example, i=5 "Seguro" goes
    // to row 1, columns 4 and 5, and i=7 "Proposta" goes to row 2, columns 2 and 3.
    for (int i = 0; i < int(std::size(lista)); ++i) {
        filtros->addWidget(new QLabel(QString::fromUtf8(lista[i].rotulo), this), i / 3, i % 3 * 2);
        filtros->addWidget(lista[i].campo, i / 3, i % 3 * 2 + 1);
    }
    // Row 2 holds only two filters, which leaves columns 4 and 5 free; the button takes column 5,
    // where a third field would sit.
    filtros->addWidget(btfiltrar, 2, 5);
    raiz->addLayout(filtros);

    // Both grids select whole rows, one at a time, and their cells cannot be edited in place.
    const auto grade = [this](const char* nome) {
        auto* g = new QTableWidget(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    };
    DBGrid1 = grade("DBGrid1");
    // The column count must match the eleven header labels that follow.
    DBGrid1->setColumnCount(11);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Segurado"), QStringLiteral("Histórico"),
         QStringLiteral("CIA"), QStringLiteral("Com.%"), QStringLiteral("Desc."), QStringLiteral("Prêmio"),
         QStringLiteral("Taxa"), QStringLiteral("Parc."), QStringLiteral("Crédito"),
         QStringLiteral("Débito")});
    raiz->addWidget(DBGrid1);
    // The raw-entries grid starts hidden and disabled, so only DBGrid1 shows at first.
    DBGrid2 = grade("DBGrid2");
    DBGrid2->hide();
    DBGrid2->setEnabled(false);
    raiz->addWidget(DBGrid2);
    auto* dicas = new QHBoxLayout;
    for (const char* d : {"Pressione: F2 para Alterar o Seguro", "Pressione: F3 para Alterar o Débito",
                          "Pressione: F5 para Alterar Data", "Pressione: F12 para efetuar o Pagamento"})
        dicas->addWidget(new QLabel(QString::fromUtf8(d), this));
    raiz->addLayout(dicas);

    p_dados = new QWidget(this);
    p_dados->setObjectName(QStringLiteral("p_dados"));
    auto* g = new QGridLayout(p_dados);
    medata = edit("medata");
    edcliente = edit("edcliente");
    lbcliente = new QLabel(p_dados);
    lbcliente->setObjectName(QStringLiteral("lbcliente"));
    cbseguradora = ListaEditavel(this, "cbseguradora");
    edparc = edit("edparc");
    edcomissao = edit("edcomissao");
    eddesc = edit("eddesc");
    edtaxa = edit("edtaxa");
    edpremio = edit("edpremio");
    edapolice = edit("edapolice", 15);
    edproposta = edit("edproposta", 15);
    edobs = edit("edobs", 100);
    rbcredito = new QRadioButton(QStringLiteral("Crédito"), p_dados);
    rbcredito->setObjectName(QStringLiteral("rbcredito"));
    rbdebito = new QRadioButton(QStringLiteral("Débito"), p_dados);
    rbdebito->setObjectName(QStringLiteral("rbdebito"));
    // A new panel starts as a debit unless the user picks credit.
    rbdebito->setChecked(true);
    edvalor = edit("edvalor");
    cbcorretora = ListaEditavel(this, "cbcorretora");
    cbpagamento = ListaFixa(
        this, "cbpagamento",
        {QStringLiteral("DINHEIRO"), QStringLiteral("TRANSFERÊNCIA"), QStringLiteral("CHEQUE")}, false);
    edncheque = edit("edncheque");
    cbconta = ListaEditavel(this, "cbconta");
    // The production label starts at 0 until something sets it.
    lbproducao = new QLabel(QStringLiteral("0"), p_dados);
    lbproducao->setObjectName(QStringLiteral("lbproducao"));
    // par captures l by reference, so each ++l moves the pairs that follow down one row. Pair
    // column n puts its caption in grid column 2n and its field in 2n+1. For example, "Com %" at
    // n=2 lands in columns 4 and 5.
    int l = 0;
    const auto par = [&](const QString& rotulo, QWidget* w, int col) {
        g->addWidget(new QLabel(rotulo, p_dados), l, col * 2);
        g->addWidget(w, l, col * 2 + 1);
    };
    par(QStringLiteral("Data"), medata, 0);
    par(QStringLiteral("Segurado"), edcliente, 1);
    // The client name spans columns 4 and 5 of row 0, the place of a third pair, with the F10 hint
    // beside it in column 6.
    g->addWidget(lbcliente, l, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("F10 consultar"), p_dados), l, 6);
    ++l;
    par(QStringLiteral("Seguradora"), cbseguradora, 0);
    par(QStringLiteral("Parcelas"), edparc, 1);
    par(QStringLiteral("Com %"), edcomissao, 2);
    ++l;
    par(QStringLiteral("Desconto"), eddesc, 0);
    par(QStringLiteral("Taxa"), edtaxa, 1);
    par(QStringLiteral("P. Liq."), edpremio, 2);
    ++l;
    par(QStringLiteral("Apólice"), edapolice, 0);
    par(QStringLiteral("Proposta"), edproposta, 1);
    par(QStringLiteral("Histórico"), edobs, 2);
    ++l;
    // rbdebito uses column 1, a field column of pair 0, so "Valor" at n=1 still starts at column 2
    // without overlapping it.
    g->addWidget(rbcredito, l, 0);
    g->addWidget(rbdebito, l, 1);
    par(QStringLiteral("Valor"), edvalor, 1);
    par(QStringLiteral("Corretora"), cbcorretora, 2);
    ++l;
    par(QStringLiteral("Pagamento"), cbpagamento, 0);
    par(QStringLiteral("Nº Cheque"), edncheque, 1);
    par(QStringLiteral("Conta Corrente"), cbconta, 2);
    // Column 6 sits right of the "Conta Corrente" field, which occupies column 5.
    g->addWidget(lbproducao, l, 6);
    raiz->addWidget(p_dados);

    auto* botoes = new QHBoxLayout;
    btnovo = botao("btnovo", QStringLiteral("&Novo"));
    btgravar = botao("btgravar", QStringLiteral("&Gravar"));
    btexcluir = botao("btexcluir", QStringLiteral("Excluir"));
    btrelatorio = botao("btrelatorio", QStringLiteral("Extrato de Conta"));
    BitBtn1 = botao("BitBtn1", QStringLiteral("Recibo"));
    BitBtn2 = botao("BitBtn2", QStringLiteral("Pagamento"));
    BitBtn3 = botao("BitBtn3", QStringLiteral("Excel"));
    btcancelar = botao("btcancelar", QStringLiteral("Sair"));
    // The list order is the left-to-right order of the buttons in the row.
    for (QPushButton* b : {btnovo, btgravar, btexcluir, btrelatorio, BitBtn1, BitBtn2, BitBtn3, btcancelar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
}
