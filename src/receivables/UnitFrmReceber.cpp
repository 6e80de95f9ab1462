#include "receivables/UnitFrmReceber.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "access/NivelAcesso.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "receivables/UnitFrmReceberImp.h"
#include "receivables/UnitFrmRecibo.h"
#include "receivables/core/BaixaReceber.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmClientes.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

const int kTamanhoObs = 150; // width of docreceber.obs

std::function<void(TFrmReceber&)>& aberturaRecibo() {
    static std::function<void(TFrmReceber&)> f;
    return f;
}

QLabel* rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

QString textoValor(const std::optional<Dinheiro>& v) {
    return v ? v->formata() : QString();
}

QString textoInteiro(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

// A whole number typed into a code field; nullopt for an empty text or one that is no number.
std::optional<int> inteiroDe(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// --- The grid's dataset -----------------------------------------------------------------------------

namespace {

// The grid's columns: statement name and caption.
const char* const kColunasGrade[][2] = {
    {"nome", "Seguradora"}, {"doc", "Documento/Proposta"}, {"nf", "Apólice"},     {"emissao", "Emissão"},
    {"valor", "Valor"},     {"vencto", "Vencto"},          {"pgto", "Pagamento"}, {"valorpago", "Vlr Pago"},
};
const int kNumColunasGrade = int(sizeof(kColunasGrade) / sizeof(kColunasGrade[0]));

} // namespace

DocReceberGeral::DocReceberGeral(QObject* pai) : QAbstractTableModel(pai) {
    // A closed session leaves no rows of it on screen.
    connect(dm().avisos(), &AvisosConexao::fechada, this, [this] {
        if (m_aberto || !m_linhas.isEmpty())
            fecha();
    });
}

void DocReceberGeral::abreDocumentos(const QString& condicao, const QVariantList& valores,
                                     const QDate& referencia) {
    const SqlReceber sql{condicao, valores};
    QList<LinhaReceber> linhas;
    {
        TravaEncargos trava;
        linhas = LeGradeReceber(sql);
    }
    defineLinhas(std::move(linhas), sql, referencia);
}

void DocReceberGeral::defineLinhas(QList<LinhaReceber> linhas, const SqlReceber& condicao,
                                   const QDate& referencia) {
    beginResetModel();
    m_linhas = std::move(linhas);
    m_condicao = condicao;
    m_referencia = referencia;
    m_aberto = true;
    endResetModel();
}

void DocReceberGeral::reabre() {
    if (m_condicao.texto.isEmpty())
        return;
    abreDocumentos(m_condicao.texto, m_condicao.valores, DataServidor());
}

void DocReceberGeral::fecha() {
    beginResetModel();
    m_linhas.clear();
    m_aberto = false;
    endResetModel();
}

SituacaoDocumento DocReceberGeral::situacao(int linha) const {
    const LinhaReceber& l = m_linhas.at(linha);
    return SituacaoDoDocumento(l.vencto, l.pgto, l.nossoNumero, m_referencia);
}

QVariant DocReceberGeral::valor(int linha, const QString& coluna) const {
    if (linha < 0 || linha >= m_linhas.size())
        return QVariant();
    return m_linhas.at(linha).valorColuna(coluna);
}

int DocReceberGeral::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int DocReceberGeral::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : kNumColunasGrade;
}

QVariant DocReceberGeral::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < kNumColunasGrade)
        return QString::fromUtf8(kColunasGrade[secao][1]);
    return QAbstractTableModel::headerData(secao, o, papel);
}

QColor DocReceberGeral::cor(SituacaoDocumento s) {
    switch (s) {
    case SituacaoDocumento::Vencido:
        return QColor(Qt::red);
    case SituacaoDocumento::Pago:
        return QColor(Qt::blue);
    case SituacaoDocumento::BoletoGerado:
        return QColor(128, 0, 0); // maroon
    case SituacaoDocumento::AVencer:
        break;
    }
    return QColor(Qt::black);
}

QVariant DocReceberGeral::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= kNumColunasGrade)
        return QVariant();
    if (papel == Qt::ForegroundRole)
        return cor(situacao(indice.row()));
    if (papel != Qt::DisplayRole)
        return QVariant();
    const LinhaReceber& l = m_linhas.at(indice.row());
    switch (indice.column()) {
    case 0:
        return l.nome;
    case 1:
        return l.doc;
    case 2:
        return l.nf;
    case 3:
        return DataParaTexto(l.emissao);
    case 4:
        return textoValor(l.valor);
    case 5:
        return DataParaTexto(l.vencto);
    case 6:
        return DataParaTexto(l.pgto);
    case 7:
        return textoValor(l.valorpago);
    }
    return QVariant();
}

// --- The form ---------------------------------------------------------------------------------------

TFrmReceber::TFrmReceber(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Contas a Receber"));
    montaTela();
    instalaConvencoes();
    // Before the first showing every command but Gravar and Confirmar is enabled.
    m_modo->ModoConsulta();
    btconfirmar->setEnabled(false);
    P_Baixar->setEnabled(false);
}

TFrmReceber::~TFrmReceber() = default;

void TFrmReceber::defineAberturaRecibo(std::function<void(TFrmReceber&)> abre) {
    aberturaRecibo() = std::move(abre);
}

void TFrmReceber::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    montaLancamento();
    montaConsulta();

    montaGrafico();

    montaSeguros();
}

void TFrmReceber::montaLancamento() {
    tabLancamento = new QWidget;
    auto* lt = new QVBoxLayout(tabLancamento);

    P_dados = new QWidget(tabLancamento);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    const auto campo = [&](const char* texto, QWidget* w, int coluna, int largura = 1) {
        g->addWidget(rotulo(texto, P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1, 1, largura);
    };

    lbcodigo = new QLabel(P_dados);
    lbcodigo->setVisible(false);
    edcliente = new QLineEdit(P_dados);
    edcliente->setMaxLength(9);
    edcliente->setToolTip(QStringLiteral("F10 consultar Cliente"));
    lbcliente = new QLabel(P_dados);
    campo("Cliente", edcliente, 0);
    g->addWidget(lbcliente, linha, 2, 1, 4);
    g->addWidget(rotulo("F10 consultar Cliente", P_dados), linha, 6, 1, 2);
    ++linha;
    EdDocumento = new QLineEdit(P_dados);
    EdDocumento->setMaxLength(15);
    ednf = new QLineEdit(P_dados);
    ednf->setMaxLength(15);
    cbtipo = new QComboBox(P_dados);
    cbtipo->setEditable(true);
    cbtipo->setInsertPolicy(QComboBox::NoInsert);
    campo("Proposta", EdDocumento, 0);
    campo("Apólice", ednf, 1);
    campo("Tipo", cbtipo, 2, 3);
    ++linha;
    meemissao = new QLineEdit(P_dados);
    mevencto = new QLineEdit(P_dados);
    edvalor = new QLineEdit(P_dados);
    edliquido = new QLineEdit(P_dados);
    edvalor->setAlignment(Qt::AlignRight);
    edliquido->setAlignment(Qt::AlignRight);
    campo("Emissão", meemissao, 0);
    campo("Vencimento", mevencto, 1);
    campo("Valor R$", edvalor, 2);
    campo("Liquido R$", edliquido, 3);
    ++linha;
    EdNossoNum = new QLineEdit(P_dados);
    EdNossoNum->setMaxLength(20);
    Edbanco = new QLineEdit(P_dados);
    Edbanco->setMaxLength(9);
    edagencia = new QLineEdit(P_dados);
    edagencia->setMaxLength(10);
    EdCC = new QLineEdit(P_dados);
    EdCC->setMaxLength(5);
    campo("N.Número", EdNossoNum, 0);
    campo("Banco", Edbanco, 1);
    campo("Ag.", edagencia, 2);
    campo("C / C", EdCC, 3);
    ++linha;
    Edcheque = new QLineEdit(P_dados);
    Edcheque->setMaxLength(9);
    EdLocal = new QLineEdit(P_dados);
    EdLocal->setMaxLength(30);
    campo("Cheque", Edcheque, 0);
    campo("Local Cobrança", EdLocal, 1, 3);
    ++linha;
    Memo1 = new QPlainTextEdit(P_dados);
    Memo1->setMaximumHeight(60);
    campo("Observação", Memo1, 0, 7);
    lt->addWidget(P_dados);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > kTamanhoObs) {
            Memo1->setPlainText(t.left(kTamanhoObs));
            Memo1->moveCursor(QTextCursor::End);
        }
    });

    // The settlement panel: enabled while a settlement is in progress (&Baixar to Confirmar).
    P_Baixar = new QFrame(tabLancamento);
    static_cast<QFrame*>(P_Baixar)->setFrameShape(QFrame::StyledPanel);
    layoutBaixa = new QVBoxLayout(P_Baixar);
    auto* gb = new QGridLayout;
    layoutBaixa->addLayout(gb);
    // Created in tab order.
    cbconta = new QComboBox(P_Baixar);
    edplanoconta = new QLineEdit(P_Baixar);
    edplanoconta->setMaxLength(10);
    lbplanoconta = new QLabel(P_Baixar);
    mepagto = new QLineEdit(P_Baixar);
    eddesconto = new QLineEdit(P_Baixar);
    edvalorpago = new QLineEdit(P_Baixar);
    edjuros = new QLineEdit(P_Baixar);
    for (QLineEdit* e : {edjuros, eddesconto, edvalorpago})
        e->setAlignment(Qt::AlignRight);
    ednotafiscal = new QLineEdit(P_Baixar);
    ednotafiscal->setMaxLength(15);
    ednotafiscal->setReadOnly(true);
    eddocorigem = new QLineEdit(P_Baixar);
    eddocorigem->setMaxLength(10);
    lbparc = rotulo("Parcela Nº:", P_Baixar);
    lbnparc = new QLabel(P_Baixar);
    lbnomevendedor = new QLabel(P_Baixar);
    lbfilial = new QLabel(P_Baixar);
    gb->addWidget(rotulo("Conta Corrente", P_Baixar), 0, 0);
    gb->addWidget(cbconta, 0, 1, 1, 3);
    gb->addWidget(rotulo("Plano Contas", P_Baixar), 0, 4);
    gb->addWidget(edplanoconta, 0, 5);
    gb->addWidget(lbplanoconta, 0, 6);
    gb->addWidget(rotulo("F10 consultar", P_Baixar), 0, 7);
    gb->addWidget(rotulo("Data Pgto", P_Baixar), 1, 0);
    gb->addWidget(mepagto, 1, 1);
    gb->addWidget(rotulo("Desconto R$", P_Baixar), 1, 2);
    gb->addWidget(eddesconto, 1, 3);
    gb->addWidget(rotulo("Valor Pagto R$", P_Baixar), 1, 4);
    gb->addWidget(edvalorpago, 1, 5);
    gb->addWidget(rotulo("Juros R$", P_Baixar), 1, 6);
    gb->addWidget(edjuros, 1, 7);
    gb->addWidget(rotulo("Nota Fiscal", P_Baixar), 2, 0);
    gb->addWidget(ednotafiscal, 2, 1);
    gb->addWidget(rotulo("Fatura", P_Baixar), 2, 2);
    gb->addWidget(eddocorigem, 2, 3);
    gb->addWidget(lbparc, 3, 0);
    gb->addWidget(lbnparc, 3, 1);
    gb->addWidget(rotulo("Vendedor(a):", P_Baixar), 3, 2);
    gb->addWidget(lbnomevendedor, 3, 3);
    gb->addWidget(rotulo("Filial:", P_Baixar), 3, 4);
    gb->addWidget(lbfilial, 3, 5, 1, 3);
    QWidget::setTabOrder(cbconta, edplanoconta);
    QWidget::setTabOrder(edplanoconta, mepagto);
    QWidget::setTabOrder(mepagto, eddesconto);
    QWidget::setTabOrder(eddesconto, edvalorpago);
    QWidget::setTabOrder(edvalorpago, edjuros);
    QWidget::setTabOrder(edjuros, ednotafiscal);
    QWidget::setTabOrder(ednotafiscal, eddocorigem);
    lt->addWidget(P_Baixar);

    Panel1 = new QWidget(tabLancamento);
    auto* l1 = new QHBoxLayout(Panel1);
    btbaixar = new QPushButton(QStringLiteral("&Baixar"), Panel1);
    btconfirmar = new QPushButton(QStringLiteral("Confirmar"), Panel1);
    for (QPushButton* b : {btbaixar, btconfirmar}) {
        b->setAutoDefault(false);
        l1->addWidget(b);
    }
    l1->addStretch(1);
    lt->addWidget(Panel1);

    Panel3 = new QWidget(tabLancamento);
    auto* lb = new QHBoxLayout(Panel3);
    const auto botao = [this, lb](const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Panel3);
        if (dica)
            b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    btprimeiro = botao("|<", "Primeiro Registro");
    btanterior = botao("<", "Registro Anterior");
    btproximo = botao(">", "Próximo Registro");
    btultimo = botao(">|", "Último Registro");
    btnovo = botao("Novo", nullptr);
    btgravar = botao("Gravar", nullptr);
    btalterar = botao("Alterar", nullptr);
    btexcluir = botao("Excluir Doc.", nullptr);
    btcancelar = botao("Sair", nullptr);
    btRecibo = botao("Recibo", nullptr);
    btcentrocusto = botao("Centro de Custo", nullptr);
    // Clicking Cancelar does not take the focus, so leaving the memo through it does not save.
    btcancelar->setFocusPolicy(Qt::NoFocus);
    btgravar->setEnabled(false);
    lt->addWidget(Panel3);

    // The cost-centre split of the value received (opened by "Centro de Custo").
    p_centrocusto = new QFrame(tabLancamento);
    static_cast<QFrame*>(p_centrocusto)->setFrameShape(QFrame::StyledPanel);
    auto* lcc = new QGridLayout(p_centrocusto);
    edsigla_transp = new QLineEdit(p_centrocusto);
    edsigla_transp->setMaxLength(2);
    edvalorc = new QLineEdit(p_centrocusto);
    edvalorc->setAlignment(Qt::AlignRight);
    BitBtn3 = new QPushButton(QStringLiteral("Inserir"), p_centrocusto);
    BitBtn3->setToolTip(QStringLiteral("Gravar"));
    BitBtn3->setAutoDefault(false);
    DBGrid2 = new QTableView(p_centrocusto);
    DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    lcc->addWidget(rotulo("Transportadora", p_centrocusto), 0, 0);
    lcc->addWidget(edsigla_transp, 0, 1);
    lcc->addWidget(rotulo("Valor R$", p_centrocusto), 0, 2);
    lcc->addWidget(edvalorc, 0, 3);
    lcc->addWidget(BitBtn3, 0, 4);
    lcc->addWidget(DBGrid2, 1, 0, 1, 5);
    m_centrocusto = new ModeloRegistro(this);
    DBGrid2->setModel(m_centrocusto);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                             {QStringLiteral("saida"), QStringLiteral("Saída")}});
    p_centrocusto->hide();
    p_centrocusto->setEnabled(false);
    lt->addWidget(p_centrocusto);
    lt->addStretch(1);
    PageControl1->addTab(tabLancamento, QStringLiteral("Lançamento"));

    connect(btnovo, &QPushButton::clicked, this, [this] { protegido([this] { novo(); }); });
    connect(btalterar, &QPushButton::clicked, this, [this] { protegido([this] { alterar(); }); });
    connect(btgravar, &QPushButton::clicked, this, [this] { protegido([this] { gravar(); }); });
    connect(btexcluir, &QPushButton::clicked, this, [this] { protegido([this] { excluir(); }); });
    connect(btcancelar, &QPushButton::clicked, this, [this] { protegido([this] { cancelar(); }); });
    connect(btRecibo, &QPushButton::clicked, this, [this] { protegido([this] { recibo(); }); });
    connect(btbaixar, &QPushButton::clicked, this, [this] { protegido([this] { baixar(); }); });
    connect(btconfirmar, &QPushButton::clicked, this, [this] { protegido([this] { confirmar(); }); });
    connect(btcentrocusto, &QPushButton::clicked, this, [this] { protegido([this] { centroCusto(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { protegido([this] { insereCentroCusto(); }); });
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this] { protegido([this] { excluiCentroCusto(); }); });
    connect(btprimeiro, &QPushButton::clicked, this,
            [this] { protegido([this] { navega(Navegacao::Primeiro); }); });
    connect(btanterior, &QPushButton::clicked, this,
            [this] { protegido([this] { navega(Navegacao::Anterior); }); });
    connect(btproximo, &QPushButton::clicked, this,
            [this] { protegido([this] { navega(Navegacao::Proximo); }); });
    connect(btultimo, &QPushButton::clicked, this,
            [this] { protegido([this] { navega(Navegacao::Ultimo); }); });
}

void TFrmReceber::montaConsulta() {
    tabConsulta = new QWidget;
    auto* lc = new QVBoxLayout(tabConsulta);

    auto* linhaOpcoes = new QHBoxLayout;
    auto* GroupBox1 = new QGroupBox(QStringLiteral("Opções"), tabConsulta);
    auto* lo = new QHBoxLayout(GroupBox1);
    rb1 = new QRadioButton(QStringLiteral("V&encidas"), GroupBox1);
    rb2 = new QRadioButton(QStringLiteral("À Ve&ncer"), GroupBox1);
    rb5 = new QRadioButton(QStringLiteral("Em Aberto"), GroupBox1);
    rbgeral = new QRadioButton(QStringLiteral("&Geral"), GroupBox1);
    for (QRadioButton* r : {rb1, rb2, rb5, rbgeral})
        lo->addWidget(r);
    rbgeral->setChecked(true);
    linhaOpcoes->addWidget(GroupBox1);
    chquebrar = new QCheckBox(QStringLiteral("Quebrar/Seguradora"), tabConsulta);
    chagrupar = new QCheckBox(QStringLiteral("Agrupar/Seguradora"), tabConsulta);
    chExcel = new QCheckBox(QStringLiteral("Excel"), tabConsulta);
    for (QCheckBox* c : {chquebrar, chagrupar, chExcel})
        linhaOpcoes->addWidget(c);
    linhaOpcoes->addStretch(1);
    lc->addLayout(linhaOpcoes);

    P_filtros = new QGridLayout;
    lc->addLayout(P_filtros);
    cbtipoI = new QComboBox(tabConsulta);
    cbtipoI->setEditable(true);
    cbtipoI->setInsertPolicy(QComboBox::NoInsert);
    edclienteI = new QLineEdit(tabConsulta);
    edclienteI->setMaxLength(9);
    lbclienteI = new QLabel(tabConsulta);
    cbfilial = new QComboBox(tabConsulta);
    cbfilial->setEditable(true);
    cbfilial->setInsertPolicy(QComboBox::NoInsert);
    edimposto = new QLineEdit(tabConsulta);
    edimposto->setAlignment(Qt::AlignRight);
    const auto data = [this] {
        auto* e = new QLineEdit(tabConsulta);
        e->setMaximumWidth(100);
        return e;
    };
    MeDataInicial = data();
    MeDataFinal = data();
    medtinicial = data();
    medtfinal = data();
    meinicial = data();
    mefinal = data();
    eddoc = new QLineEdit(tabConsulta);
    eddoc->setMaxLength(15);
    edvlrdoc = new QLineEdit(tabConsulta);
    edvlrdoc->setAlignment(Qt::AlignRight);
    edapolice = new QLineEdit(tabConsulta);
    edapolice->setMaxLength(15);
    edfatura = new QLineEdit(tabConsulta);
    edfatura->setMaxLength(15);
    edparc = new QLineEdit(tabConsulta);
    edparc->setMaxLength(4);
    auto* grupoParcela = new QWidget(tabConsulta);
    auto* lp = new QHBoxLayout(grupoParcela);
    lp->setContentsMargins(0, 0, 0, 0);
    rbmaior = new QRadioButton(QStringLiteral(">"), grupoParcela);
    rbmenor = new QRadioButton(QStringLiteral("<"), grupoParcela);
    rbmenor->setChecked(true);
    lp->addWidget(edparc);
    lp->addWidget(rbmaior);
    lp->addWidget(rbmenor);
    const auto periodo = [this](QLineEdit* a, QLineEdit* b) {
        auto* w = new QWidget(tabConsulta);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(rotulo("à", w));
        l->addWidget(b);
        return w;
    };
    P_filtros->addWidget(rotulo("Tipo do Documento", tabConsulta), 0, 0);
    P_filtros->addWidget(cbtipoI, 0, 1);
    P_filtros->addWidget(rotulo("Seguradora", tabConsulta), 0, 2);
    P_filtros->addWidget(edclienteI, 0, 3);
    P_filtros->addWidget(lbclienteI, 0, 4);
    P_filtros->addWidget(rotulo("F10 consultar", tabConsulta), 0, 5);
    P_filtros->addWidget(rotulo("Emissão", tabConsulta), 1, 0);
    P_filtros->addWidget(periodo(MeDataInicial, MeDataFinal), 1, 1);
    P_filtros->addWidget(rotulo("Vencimento", tabConsulta), 1, 2);
    P_filtros->addWidget(periodo(medtinicial, medtfinal), 1, 3);
    P_filtros->addWidget(rotulo("Pagamento", tabConsulta), 1, 4);
    P_filtros->addWidget(periodo(meinicial, mefinal), 1, 5);
    P_filtros->addWidget(rotulo("Documento/Proposta", tabConsulta), 2, 0);
    P_filtros->addWidget(eddoc, 2, 1);
    P_filtros->addWidget(rotulo("Vlr. Documento", tabConsulta), 2, 2);
    P_filtros->addWidget(edvlrdoc, 2, 3);
    P_filtros->addWidget(rotulo("Apólice", tabConsulta), 2, 4);
    P_filtros->addWidget(edapolice, 2, 5);
    P_filtros->addWidget(rotulo("Fatura", tabConsulta), 3, 0);
    P_filtros->addWidget(edfatura, 3, 1);
    P_filtros->addWidget(rotulo("Pressione F12 pra Vincular Nota Fiscal a Fatura", tabConsulta), 3, 2, 1, 2);
    P_filtros->addWidget(rotulo("Parcela", tabConsulta), 3, 4);
    P_filtros->addWidget(grupoParcela, 3, 5);
    P_filtros->addWidget(rotulo("Filial", tabConsulta), 4, 0);
    P_filtros->addWidget(cbfilial, 4, 1);
    P_filtros->addWidget(rotulo("Imposto (%)", tabConsulta), 4, 2);
    P_filtros->addWidget(edimposto, 4, 3);
    btconsultar = new QPushButton(QStringLiteral("Con&sultar"), tabConsulta);
    SpeedButton1 = new QPushButton(QStringLiteral("Re&latório"), tabConsulta);
    for (QPushButton* b : {btconsultar, SpeedButton1})
        b->setAutoDefault(false);
    P_filtros->addWidget(btconsultar, 4, 4);
    P_filtros->addWidget(SpeedButton1, 4, 5);
    // Tab and Enter go through the filters line by line, as they stand.
    const QList<QWidget*> ordemFiltros{cbtipoI,   edclienteI, MeDataInicial, MeDataFinal, medtinicial,
                                       medtfinal, meinicial,  mefinal,       eddoc,       edvlrdoc,
                                       edapolice, edfatura,   edparc,        rbmaior,     rbmenor,
                                       cbfilial,  edimposto,  btconsultar,   SpeedButton1};
    for (int i = 1; i < ordemFiltros.size(); ++i)
        QWidget::setTabOrder(ordemFiltros.at(i - 1), ordemFiltros.at(i));

    // Totals.
    auto* lt = new QHBoxLayout;
    const auto total = [&](const char* texto, const QColor& cor) {
        auto* r = rotulo(texto, tabConsulta);
        auto* v = new QLabel(tabConsulta);
        QPalette p = v->palette();
        p.setColor(QPalette::WindowText, cor);
        r->setPalette(p);
        v->setPalette(p);
        lt->addWidget(r);
        lt->addWidget(v);
        return v;
    };
    lbvencidos = total("Vencidos R$", Qt::red);
    lbvencer = total("À Vencer R$", QColor(0, 0, 128));
    lbaberto = total("Em Aberto R$", QColor(0, 128, 128));
    lbliquidados = total("Liquidados R$", Qt::blue);
    lbtotal = total("Total R$", Qt::black);
    lt->addStretch(1);
    lc->addLayout(lt);

    auto* lg = new QHBoxLayout;
    DBGrid1 = new QTableView(tabConsulta);
    DBGrid1->setToolTip(QStringLiteral("Dê um duplo clique para passar para Manutenção ou pressione ENTER"));
    lg->addWidget(DBGrid1, 1);
    // The legend of the row colours.
    auto* legenda = new QVBoxLayout;
    const auto item = [&](const char* texto, SituacaoDocumento s) {
        auto* linha = new QHBoxLayout;
        auto* quadro = new QFrame(tabConsulta);
        quadro->setFixedSize(12, 12);
        quadro->setAutoFillBackground(true);
        QPalette p = quadro->palette();
        p.setColor(QPalette::Window, DocReceberGeral::cor(s));
        quadro->setPalette(p);
        linha->addWidget(quadro);
        linha->addWidget(rotulo(texto, tabConsulta));
        legenda->addLayout(linha);
    };
    item("Títulos Vencidos", SituacaoDocumento::Vencido);
    item("Títulos Pagos", SituacaoDocumento::Pago);
    item("Títulos à Vencer", SituacaoDocumento::AVencer);
    item("Boletos Gerados", SituacaoDocumento::BoletoGerado);
    legenda->addStretch(1);
    lg->addLayout(legenda);
    lc->addLayout(lg, 1);

    BitBtn1 = new QPushButton(QStringLiteral("Sair"), tabConsulta);
    BitBtn1->setAutoDefault(false);
    lc->addWidget(BitBtn1, 0, Qt::AlignRight);
    PageControl1->addTab(tabConsulta, QStringLiteral("&Consulta"));

    m_grade = new DocReceberGeral(this);
    DBGrid1->setModel(m_grade);
    ConfiguraGrade(DBGrid1, {});
    AjustaColunas(DBGrid1);
    PopupMenu1 = new QMenu(DBGrid1);
    ExcluirDocumentosaReceberdaAplice1 =
        PopupMenu1->addAction(QStringLiteral("Excluir Documentos a Receber da Apólice"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(ExcluirDocumentosaReceberdaAplice1, &QAction::triggered, this,
            [this] { protegido([this] { excluiDaApolice(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    connect(btconsultar, &QPushButton::clicked, this, [this] { protegido([this] { consultar(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { protegido([this] { relatorio(); }); });
    connect(rbgeral, &QRadioButton::clicked, this, [this] { LimpaTotais(); });
    // Enter or a double click: the row into the entry tab.
    connect(DBGrid1, &QTableView::activated, this, [this] {
        protegido([this] {
            CarregaDocumento();
            PageControl1->setCurrentWidget(tabLancamento);
        });
    });
}

void TFrmReceber::montaSeguros() {
    tabSeguros = new QWidget;
    layoutSeguros = new QVBoxLayout(tabSeguros);
    auto* linha = new QHBoxLayout;
    auto* GroupBox2 = new QGroupBox(QStringLiteral("Opção"), tabSeguros);
    auto* lo = new QHBoxLayout(GroupBox2);
    rbProposta = new QRadioButton(QStringLiteral("Proposta"), GroupBox2);
    rbnome = new QRadioButton(QStringLiteral("Nome"), GroupBox2);
    rbapolice = new QRadioButton(QStringLiteral("Apólice"), GroupBox2);
    rbapolice->setChecked(true);
    for (QRadioButton* r : {rbProposta, rbnome, rbapolice}) {
        lo->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] {
            edpesquisa->selectAll();
            edpesquisa->setFocus();
        });
    }
    linha->addWidget(GroupBox2);
    linha->addWidget(rotulo("Pesquisar", tabSeguros));
    edpesquisa = new QLineEdit(tabSeguros);
    linha->addWidget(edpesquisa, 1);
    layoutSeguros->addLayout(linha);
    DBGrid3 = new QTableView(tabSeguros);
    m_seguros = new ModeloRegistro(this);
    DBGrid3->setModel(m_seguros);
    ConfiguraGrade(DBGrid3, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                             {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                             {QStringLiteral("apolice"), QStringLiteral("Apólice")},
                             {QStringLiteral("apelido"), QStringLiteral("Vendedor(a)")},
                             {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                             {QStringLiteral("nome"), QStringLiteral("Produto")},
                             {QStringLiteral("producao"), QStringLiteral("Produção")},
                             {QStringLiteral("efetivacao"), QStringLiteral("Efetivação")},
                             {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                             {QStringLiteral("data_operacao"), QStringLiteral("Operação")}});
    layoutSeguros->addWidget(DBGrid3, 1);
    BitBtn2 = new QPushButton(QStringLiteral("Sair"), tabSeguros);
    BitBtn2->setAutoDefault(false);
    layoutSeguros->addWidget(BitBtn2, 0, Qt::AlignRight);
    PageControl1->addTab(tabSeguros, QStringLiteral("Consulta Seguros"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] { protegido([this] { escolheSeguro(); }); });
}

void TFrmReceber::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    Maiusculas(cbtipoI);
    Maiusculas(cbfilial);
    for (QLineEdit* e : {edcliente, Edbanco, Edcheque, edclienteI})
        m_conv->campoDigitos(e);

    m_conv->aoSair(edcliente, [this] { return saiCliente(); });
    m_conv->aoSair(EdDocumento, [this] { return saiDocumento(); });
    m_conv->aoSair(cbtipo, [this] { return saiTipo(); });
    m_conv->campoData(meemissao, true);
    m_conv->campoData(mevencto);
    m_conv->aoSair(mevencto, [this] { return saiVencimento(); });
    m_conv->campoValor(edvalor);
    m_conv->aoSair(edvalor, [this] { return saiValor(); });
    m_conv->campoValor(edliquido);
    m_conv->aoSair(Edcheque, [this] { return saiCheque(); });
    m_conv->aoEntrar(Memo1, [this] { Memo1->selectAll(); });
    m_conv->aoSair(Memo1, [this] {
        protegido([this] { gravar(); });
        return true;
    });
    m_conv->campoData(mepagto);
    m_conv->aoEntrar(mepagto, [this] {
        if (Digitos(mepagto->text()).isEmpty())
            mepagto->setText(DataParaTexto(DataServidor()));
        mepagto->selectAll();
    });
    m_conv->aoSair(mepagto, [this] { return saiPagto(); });
    Maiusculas(eddocorigem);
    Maiusculas(ednotafiscal);
    Maiusculas(edsigla_transp);
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->aoSair(edplanoconta, [this] { return saiPlanoConta(); });
    m_conv->semRealce(edplanoconta);
    for (QLineEdit* e : {eddesconto, edvalorpago, edjuros, edvalorc})
        m_conv->campoValor(e);
    m_conv->aoSair(eddesconto, [this] { return saiDesconto(); });
    m_conv->aoSair(edvalorpago, [this] { return saiValorPago(); });
    m_conv->aoSair(edjuros, [this] { return saiJuros(); });
    connect(edvalorpago, &QLineEdit::textEdited, this, [this] { m_valorPagoDigitado = true; });
    connect(edjuros, &QLineEdit::textEdited, this, [this] { m_jurosDigitado = true; });
    for (QWidget* w : {static_cast<QWidget*>(cbconta), static_cast<QWidget*>(eddesconto),
                       static_cast<QWidget*>(edvalorpago), static_cast<QWidget*>(edjuros),
                       static_cast<QWidget*>(ednotafiscal), static_cast<QWidget*>(eddocorigem)})
        m_conv->corFoco(w, QColor(0xFF, 0xFF, 0x80));

    // F10 in the entry's client field: the clients registry as a pick list. It writes into the search
    // tab's client field while Novo is enabled, otherwise into the entry field.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Receber));
    m_chamador->destino(Consulta::Clientes, [this] { return btnovo->isEnabled() ? edclienteI : edcliente; });
    ConsultaF10(m_conv, edcliente, [this] { AbreConsulta<TFrmClientes>(this, m_ctx); });
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });

    // "&Consulta".
    m_conv->campoData(MeDataInicial, true);
    m_conv->campoData(MeDataFinal, true);
    m_conv->campoData(medtinicial);
    m_conv->campoData(medtfinal);
    m_conv->campoData(meinicial);
    m_conv->campoData(mefinal);
    m_conv->campoPeriodo(MeDataInicial, MeDataFinal);
    m_conv->campoPeriodo(medtinicial, medtfinal);
    m_conv->campoPeriodo(meinicial, mefinal);
    m_conv->aoSair(edclienteI, [this] { return saiClienteI(); });
    m_conv->campoValor(edvlrdoc);
    m_conv->campoDigitos(edparc);
    m_conv->aoSair(edimposto, [this] { return saiImposto(); });
    Maiusculas(eddoc);
    Maiusculas(edapolice);
    Maiusculas(edfatura);
    Maiusculas(edpesquisa);
    for (QWidget* alvo : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(cbfilial)}) {
        m_conv->tecla(alvo, Qt::Key_F5, [this] { protegido([this] { mudaFilial(); }); });
        m_conv->tecla(alvo, Qt::Key_F12, [this] { protegido([this] { teclaF12Grade(); }); });
    }
    m_conv->tecla(edfatura, Qt::Key_F12, [this] { protegido([this] { teclaF12Fatura(); }); });
    m_conv->aoSair(edpesquisa, [this] {
        protegido([this] { pesquisaSeguros(); });
        return true;
    });
    ConsultaF10(m_conv, edclienteI, [this] { AbreConsulta<TFrmClientes>(this, m_ctx); });
    // "&Gráfico".
    m_conv->campoData(mevenctoinicial);
    m_conv->campoData(mevenctofinal);
    m_conv->campoPeriodo(mevenctoinicial, mevenctofinal);
    m_conv->campoDigitos(edclienteII);
    m_conv->aoSair(edclienteII, [this] { return saiClienteII(); });
    ConsultaF10(m_conv, edclienteII, [this] { AbreConsulta<TFrmClientes>(this, m_ctx); });

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Extra1, btbaixar);
    m_modo->comando(Comando::Extra2, btRecibo);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
}

void TFrmReceber::protegido(const std::function<void()>& acao) {
    // A database error (or another station holding the charges' lock) is shown; the form goes on.
    ExecutaSlot(this, acao);
}

void TFrmReceber::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    protegido([this] { FormShow(); });
}

void TFrmReceber::FormShow() {
    // Every list is emptied before it is filled.
    for (QComboBox* c : {cbconta, cbtipo, cbtipoI})
        c->clear();
    const double percImp = Sql::valor(QStringLiteral("SELECT percImp FROM parametros LIMIT 1")).toDouble();
    edimposto->setText(percImp > 0 ? Taxa::deDouble(percImp).texto() : QStringLiteral("0"));
    edimposto->setReadOnly(nivelFinanceiro() != QLatin1Char('5'));
    LimpaTotais();
    AplicaPermissoes();
    QSqlQuery contas = Sql::executa(QStringLiteral("SELECT descricao FROM contascorrente"));
    while (contas.next())
        cbconta->addItem(contas.value(0).toString());
    cbconta->setCurrentIndex(-1);
    CarregaFiliaisUsuario(cbfilial, m_ctx.usuario());
    const QStringList tipos = ItensFormaPagamento();
    cbtipo->addItems(tipos);
    cbtipoI->addItems(tipos);
    cbtipo->setCurrentIndex(-1);
    cbtipoI->setCurrentIndex(-1);
    PageControl1->setCurrentWidget(tabLancamento);
}

// --- States -----------------------------------------------------------------------------------------

void TFrmReceber::AplicaPermissoes() {
    // Browsing from here on: the memo's exit rule (Gravar), run when the panel is disabled under the
    // focus, then writes nothing.
    m_modoLancamento = Consulta;
    QChar financeiro = QLatin1Char('0'), posvenda = QLatin1Char('0');
    // View only until the levels can be read.
    ExecutaSlot(this, [&] {
        financeiro = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
        posvenda = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda));
    });
    const int c = ComandosReceber(financeiro, posvenda);
    int comandos = 0;
    if (c & ComandoReceber::Novo)
        comandos |= Comando::Novo;
    if (c & ComandoReceber::Alterar)
        comandos |= Comando::Alterar;
    if (c & ComandoReceber::Excluir)
        comandos |= Comando::Excluir;
    if (c & ComandoReceber::Baixar)
        comandos |= Comando::Extra1;
    // The levels are combined above; the table holds the one resulting row.
    TabelaPermissoes tabela(QString::fromLatin1(Acesso::Financeiro));
    tabela.governa(Comando::Novo | Comando::Alterar | Comando::Excluir | Comando::Extra1)
        .nivel(QLatin1Char('R'), comandos);
    m_modo->AplicaPermissoes(tabela, QLatin1Char('R'));
    btconfirmar->setEnabled(false);
    P_Baixar->setEnabled(false);
}

void TFrmReceber::ModoEdicao() {
    m_modo->ModoEdicao(m_modoLancamento == Inclusao ? ControleModo::Edicao::Novo
                                                    : ControleModo::Edicao::Alteracao);
    P_Baixar->setEnabled(false);
}

void TFrmReceber::LimpaCampos() {
    lbcodigo->clear();
    for (QLineEdit* e : {edcliente,  EdDocumento, meemissao,   mevencto, edvalor,     edliquido,    EdLocal,
                         EdNossoNum, Edbanco,     edagencia,   EdCC,     Edcheque,    edplanoconta, mepagto,
                         edjuros,    eddesconto,  edvalorpago, ednf,     eddocorigem, ednotafiscal})
        e->clear();
    lbcliente->clear();
    cbtipo->setCurrentIndex(-1);
    cbtipo->setEditText(QString());
    Memo1->clear();
    cbconta->setCurrentIndex(-1);
    lbplanoconta->clear();
    lbnomevendedor->clear();
    lbfilial->clear();
    lbnparc->clear();
}

void TFrmReceber::LimpaTotais() {
    for (QLabel* l : {lbvencidos, lbvencer, lbaberto, lbliquidados, lbtotal})
        l->clear();
    m_grade->fecha();
    m_gradeDaPesquisa = false;
}

// --- Loading ----------------------------------------------------------------------------------------

void TFrmReceber::CarregaDocumento() {
    const int linha = LinhaAtual(DBGrid1);
    if (!m_grade->aberto() || m_grade->rowCount() == 0)
        return;
    CarregaDocumento(m_grade->valor(qMax(0, linha), QStringLiteral("cod")).toInt());
}

void TFrmReceber::CarregaDocumento(int cod) {
    const std::optional<DocReceber> lido = LeDocReceber(cod);
    if (!lido)
        return;
    const DocReceber& d = *lido;
    lbcodigo->setText(QString::number(d.cod));
    edcliente->clear();
    lbcliente->clear();
    if (d.cliente) {
        if (const auto nome = NomeCliente(*d.cliente)) {
            edcliente->setText(QString::number(*d.cliente));
            lbcliente->setText(*nome);
        }
    }
    cbtipo->setCurrentIndex(-1);
    cbtipo->setEditText(QString());
    if (!d.tipo.isEmpty()) {
        for (int i = 0; i < cbtipo->count(); ++i)
            if (cbtipo->itemText(i).left(2) == d.tipo) {
                cbtipo->setCurrentIndex(i);
                break;
            }
    }
    EdDocumento->setText(d.doc);
    ednf->setText(d.nf);
    meemissao->setText(DataParaTexto(d.emissao));
    mevencto->setText(DataParaTexto(d.vencto));
    mepagto->setText(DataParaTexto(d.pgto));
    edvalor->setText(d.valor ? d.valor->formata() : QString());
    edliquido->setText(d.liquido ? d.liquido->formata() : QString());
    edjuros->setText(textoValor(d.juros));
    eddesconto->setText(textoValor(d.desconto));
    edvalorpago->setText(textoValor(d.valorpago));
    EdLocal->setText(d.localcob);
    EdNossoNum->setText(d.nossoNumero);
    Edbanco->setText(textoInteiro(d.banco));
    edagencia->setText(d.ag);
    eddocorigem->setText(d.docorigem);
    ednotafiscal->setText(d.notafiscal);
    EdCC->setText(d.contaCorrente);
    Edcheque->setText(textoInteiro(d.cheque));
    Memo1->setPlainText(d.obs);
    cbconta->setCurrentIndex(-1);
    if (!d.conta.isEmpty()) {
        const QVariant desc =
            Sql::valor(QStringLiteral("SELECT descricao FROM contascorrente WHERE conta = ?"), {d.conta});
        if (desc.isValid())
            cbconta->setCurrentIndex(cbconta->findText(desc.toString()));
    }
    lbparc->setVisible(d.parc >= 1);
    lbnparc->setVisible(d.parc >= 1);
    lbnparc->setText(d.parc >= 1 ? QStringLiteral("%1").arg(d.parc, 2, 10, QLatin1Char('0')) : QString());
    lbnomevendedor->setText(
        d.vendedor >= 1
            ? Sql::valor(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {d.vendedor})
                  .toString()
            : QString());
    lbfilial->setText(
        d.empresa >= 1
            ? Sql::valor(QStringLiteral("SELECT fantasia FROM empresas WHERE codigo = ?"), {d.empresa})
                  .toString()
            : QString());
    edplanoconta->setText(d.planoconta);
    lbplanoconta->setText(
        d.planoconta.isEmpty()
            ? QString()
            : Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {d.planoconta})
                  .toString());
}

DocReceber TFrmReceber::dadosTela() const {
    DocReceber d;
    d.cod = lbcodigo->text().toInt();
    d.cliente = inteiroDe(edcliente->text());
    d.tipo = cbtipo->currentText().left(2);
    d.doc = EdDocumento->text();
    d.nf = ednf->text();
    d.emissao = TextoParaData(meemissao->text());
    d.vencto = TextoParaData(mevencto->text());
    if (!edvalor->text().trimmed().isEmpty())
        d.valor = Dinheiro::deTexto(edvalor->text());
    if (!edliquido->text().trimmed().isEmpty())
        d.liquido = Dinheiro::deTexto(edliquido->text());
    d.localcob = EdLocal->text();
    d.nossoNumero = EdNossoNum->text();
    d.banco = inteiroDe(Edbanco->text());
    d.ag = edagencia->text();
    d.contaCorrente = EdCC->text();
    d.cheque = inteiroDe(Edcheque->text());
    d.obs = Memo1->toPlainText();
    return d;
}

// --- Grid -------------------------------------------------------------------------------------------

bool TFrmReceber::AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& referencia) {
    bool aberta = false;
    ExecutaSlot(this, [&] {
        try {
            m_grade->abreDocumentos(condicao, valores, referencia.isValid() ? referencia : DataServidor());
            m_gradeDaPesquisa = false;
            aberta = true;
        } catch (const ErroTravaEncargos&) {
            Mensagens::aviso(this, ErroTravaEncargos::mensagem());
        }
    });
    return aberta;
}

void TFrmReceber::RefazPesquisa() {
    if (m_gradeDaPesquisa) {
        ExecutaSlot(this, [this] { consultar(); });
        return;
    }
    if (!m_grade->aberto())
        return;
    ExecutaSlot(this, [&] {
        try {
            TravaEncargos trava;
            m_grade->reabre();
        } catch (const ErroTravaEncargos&) {
            Mensagens::aviso(this, ErroTravaEncargos::mensagem());
        }
    });
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmReceber::novo() {
    // The document on screen stays: a new document starts from it.
    m_modoLancamento = Inclusao;
    ModoEdicao();
    PageControl1->setCurrentWidget(tabLancamento);
    edcliente->setFocus();
}

void TFrmReceber::alterar() {
    if (lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Documento"));
        return;
    }
    m_modoLancamento = Alteracao;
    ModoEdicao();
    PageControl1->setCurrentWidget(tabLancamento);
    edcliente->setFocus();
}

void TFrmReceber::gravar() {
    if (m_modoLancamento != Inclusao && m_modoLancamento != Alteracao)
        return;
    if (isBlankDate(mevencto->text()) || edvalor->text().trimmed().isEmpty()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preenchimento do Vencimento e Valor Obrigatório"),
                          Mensagens::Icone::Erro);
        edcliente->setFocus();
        return;
    }
    const DocReceber d = dadosTela();
    if (m_modoLancamento == Inclusao) {
        int cod = 0;
        try {
            cod = InsereDocReceber(d, m_ctx.filial(), m_ctx.usuario());
        } catch (const std::exception& e) {
            Mensagens::aviso(this, QStringLiteral("Erro ao Inserir Registro!"));
            if (const auto* b = dynamic_cast<const ErroBanco*>(&e); b && b->conexaoPerdida())
                MostraErroBanco(this, *b);
            LimpaCampos();
            AplicaPermissoes();
            btnovo->setFocus();
            return;
        }
        lbcodigo->setText(QString::number(cod));
        // The grid shows the new document when it is open and already overdue.
        const QDate hoje = DataServidor();
        AbreGrade(QStringLiteral(
                      "where (D.cliente=C.codigo) and (D.pgto is null) and (D.vencto<?) and (D.cod = ?)"),
                  {hoje, cod}, hoje);
    } else {
        try {
            AlteraDocReceber(d, m_ctx.usuario());
        } catch (const std::exception& e) {
            Mensagens::aviso(this, QStringLiteral("Erro ao Atualizar Registro!"));
            if (const auto* b = dynamic_cast<const ErroBanco*>(&e); b && b->conexaoPerdida())
                MostraErroBanco(this, *b);
            cancelar();
            btnovo->setFocus();
            return;
        }
    }
    AplicaPermissoes();
    btnovo->setFocus();
}

void TFrmReceber::excluir() {
    if (edcliente->text().trimmed().isEmpty() || lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Documento"));
        PageControl1->setCurrentWidget(tabConsulta);
        DBGrid1->setFocus();
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão do Título"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        return;
    ExcluiDocReceber(dadosTela(), motivo, m_ctx.usuario());
    LimpaCampos();
    RefazPesquisa();
}

void TFrmReceber::cancelar() {
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    AplicaPermissoes();
    LimpaCampos();
}

void TFrmReceber::recibo() {
    if (aberturaRecibo())
        aberturaRecibo()(*this);
    else
        AbreReciboDoReceber(*this);
}

void TFrmReceber::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        CarregaDocumento();
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmReceber::saiCliente() {
    const QString texto = edcliente->text().trimmed();
    if (texto.isEmpty())
        return true;
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto)) {
        if (!ExecutaSlot(this, [&] { nome = NomeCliente(*codigo); }))
            return true;
    }
    if (nome) {
        lbcliente->setText(*nome);
        return true;
    }
    edcliente->setFocus();
    Mensagens::informa(this, QStringLiteral("Cliente não Localizado"));
    return false;
}

bool TFrmReceber::saiDocumento() {
    if (EdDocumento->text().isEmpty() || m_modoLancamento != Inclusao)
        return true;
    const auto cliente = inteiroDe(edcliente->text());
    if (!cliente)
        return true;
    bool lancado = false;
    if (!ExecutaSlot(this, [&] { lancado = DocumentoJaLancado(EdDocumento->text(), *cliente); }))
        return true;
    if (!lancado)
        return true;
    // A warning only: Gravar still saves.
    EdDocumento->setFocus();
    EdDocumento->selectAll();
    MensagemSimples(this, QStringLiteral("Documento já Lançado"));
    return false;
}

bool TFrmReceber::saiTipo() {
    const QString texto = cbtipo->currentText();
    if (texto.isEmpty())
        return true;
    bool valida = false;
    if (!ExecutaSlot(this, [&] { valida = FormaPagamentoValida(texto.left(2)); }))
        return true;
    if (valida)
        return true;
    cbtipo->setFocus();
    Mensagens::informa(this, QStringLiteral("Forma Pagamento Inválida"));
    return false;
}

bool TFrmReceber::saiVencimento() {
    const QDate vencto = TextoParaData(mevencto->text());
    const QDate emissao = TextoParaData(meemissao->text());
    if (!vencto.isValid() || !emissao.isValid() || vencto >= emissao)
        return true;
    mevencto->setFocus();
    Mensagens::aviso(this, QStringLiteral("Data de Vencimento inferior à Data de Emissão!!"));
    return false;
}

bool TFrmReceber::saiValor() {
    if (!edvalor->text().trimmed().isEmpty())
        edliquido->setText(edvalor->text());
    return true;
}

bool TFrmReceber::saiCheque() {
    if (m_modoLancamento != Inclusao || !TipoCheque(cbtipo->currentText().left(2)))
        return true;
    const auto banco = inteiroDe(Edbanco->text());
    const auto cheque = inteiroDe(Edcheque->text());
    if (!banco || !cheque || edagencia->text().isEmpty() || EdCC->text().isEmpty()) {
        Edbanco->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preencha o Banco, Agência, Conta Corrente e Nº Cheque!"),
                          Mensagens::Icone::Erro);
        return false;
    }
    std::optional<int> cod;
    if (!ExecutaSlot(this,
                     [&] { cod = DocumentoDoCheque(*banco, edagencia->text(), EdCC->text(), *cheque); }))
        return true;
    if (!cod)
        return true;
    // The document that holds the cheque replaces the grid and the entry.
    AbreGrade(QStringLiteral("where (D.cliente=C.codigo) and (D.cod = ?)"), {*cod});
    MensagemSimples(this, QStringLiteral("Cheque já Lançado"));
    cancelar();
    protegido([this] { CarregaDocumento(); });
    return true;
}

// --- Settlement -------------------------------------------------------------------------------------

namespace {

bool vazio(const QLineEdit* e) {
    return Digitos(e->text()).isEmpty() && e->text().trimmed().remove(QLatin1Char('/')).trimmed().isEmpty();
}

// An amount field to cents (0 when it holds no number).
Dinheiro valorDe(const QLineEdit* e) {
    return Dinheiro::deDouble(TextoParaValorOpcional(e->text()).value_or(0));
}

} // namespace

QChar TFrmReceber::nivelFinanceiro() const {
    return NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
}

void TFrmReceber::LimpaBaixa() {
    cbconta->setCurrentIndex(-1);
    for (QLineEdit* e : {edplanoconta, mepagto, eddocorigem, edjuros, eddesconto, edvalorpago})
        e->clear();
    lbplanoconta->clear();
    m_valorPagoDigitado = m_jurosDigitado = false;
}

void TFrmReceber::propoeEncargos(const QDate& referencia) {
    const TaxasAtraso t = LeTaxasAtraso();
    const auto juros =
        JurosPropostos(valorDe(edliquido), TextoParaData(mevencto->text()), referencia, t.juros1, t.multa1);
    edjuros->setText(juros ? juros->formata() : QString());
    edvalorpago->setText(edliquido->text());
    m_valorPagoDigitado = m_jurosDigitado = false;
}

void TFrmReceber::baixar() {
    if (!vazio(mepagto)) {
        cancelaBaixa();
        return;
    }
    if (EdDocumento->text().trimmed().isEmpty() || vazio(mevencto) || vazio(edliquido) ||
        lbcodigo->text().isEmpty())
        return;
    LimpaBaixa();
    m_modoLancamento = Baixa;
    const QDate hoje = DataServidor();
    mepagto->setText(DataParaTexto(hoje));
    propoeEncargos(hoje);
    P_Baixar->setEnabled(true);
    btconfirmar->setEnabled(true);
    btbaixar->setEnabled(false);
    cbconta->setFocus();
}

void TFrmReceber::encerraBaixa() {
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
    btbaixar->setEnabled(true);
    btbaixar->setFocus();
}

void TFrmReceber::confirmar() {
    if (cbconta->currentText().isEmpty() || edplanoconta->text().trimmed().isEmpty() || vazio(mepagto) ||
        vazio(edvalorpago)) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago"),
                          Mensagens::Icone::Erro);
        LimpaBaixa();
        encerraBaixa();
        return;
    }
    // The account must name one before anything is written; the date must be one (and today's below
    // the full finance level).
    const std::optional<QString> conta = ContaDaDescricao(cbconta->currentText());
    if (!conta) {
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        cbconta->setFocus();
        return;
    }
    if (!pagtoValido() || !saiPlanoConta())
        return;
    const QString doc = EdDocumento->text();
    const bool sim = Mensagens::pergunta(this, QStringLiteral("Confirma Baixa?"));
    if (!sim) {
        LimpaBaixa();
    } else if (m_modoLancamento == Baixa) {
        BaixaReceber b;
        b.cod = lbcodigo->text().toInt();
        b.doc = doc;
        b.cliente = inteiroDe(edcliente->text()).value_or(0);
        b.nomeCliente = lbcliente->text();
        b.nossoNumero = EdNossoNum->text();
        b.liquido = valorDe(edliquido);
        b.conta = *conta;
        b.planoconta = edplanoconta->text();
        b.pgto = TextoParaData(mepagto->text());
        b.valorPago = valorDe(edvalorpago);
        b.juros = JurosGravados(b.valorPago, b.liquido,
                                vazio(edjuros) ? std::nullopt : std::optional<Dinheiro>(valorDe(edjuros)));
        b.desconto = valorDe(eddesconto);
        b.docorigem = eddocorigem->text();
        const bool resto =
            b.valorPago < b.liquido && Mensagens::pergunta(this, QStringLiteral("Confirma Lançamento?"),
                                                           QStringLiteral("Pagamento por Conta"));
        bool gravou = false;
        // A refusal says why (a document settled meanwhile names the remainder to settle instead).
        QString recusa = QStringLiteral("Erro ao Inserir Registro!");
        try {
            BaixaDocReceber(b, resto, m_ctx.usuario());
            gravou = true;
        } catch (const ErroBanco& e) {
            if (e.conexaoPerdida())
                throw;
        } catch (const ErroBaixaReceber& e) {
            recusa = e.mensagem();
        } catch (const ErroDocumentoPorConta& e) {
            recusa = e.mensagem();
        }
        if (!gravou) {
            Mensagens::aviso(this, recusa);
            LimpaCampos();
        } else if (resto) {
            CarregaDocumento(b.cod);
            LimpaBaixa();
        }
    }
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
    btbaixar->setEnabled(true);
    RefazPesquisa();
    PosicionaGrade(doc);
}

void TFrmReceber::PosicionaGrade(const QString& doc) {
    if (doc.isEmpty())
        return;
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->valor(i, QStringLiteral("doc")).toString() == doc) {
            DBGrid1->setCurrentIndex(m_grade->index(i, 0));
            return;
        }
}

void TFrmReceber::cancelaBaixa() {
    if (lbcodigo->text().isEmpty())
        return;
    if (nivelFinanceiro() != QLatin1Char('5')) {
        Mensagens::erro(this,
                        QStringLiteral("Título já baixado. Solicite o cancelamento "
                                       "da baixa a um usuário autorizado."),
                        QStringLiteral("Título Já Baixado"));
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja cancelar baixa?"),
                             QStringLiteral("Título Já Baixado")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Cancelamento da Baixa"),
                              QStringLiteral("Digite Motivo do Cancelamento"), motivo))
        return;
    CancelaBaixaDocReceber(lbcodigo->text().toInt(), motivo, m_ctx.usuario());
    LimpaBaixa();
}

bool TFrmReceber::saiConta() {
    if (cbconta->currentText().isEmpty() || ContaDaDescricao(cbconta->currentText()))
        return true;
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    cbconta->setCurrentIndex(-1);
    cbconta->setFocus();
    return false;
}

bool TFrmReceber::saiPlanoConta() {
    const QString codigo = edplanoconta->text();
    if (codigo.isEmpty())
        return true;
    const PlanoDaBaixa p = VerificaPlanoDaBaixa(codigo);
    if (p.situacao == PlanoDaBaixa::Localizado) {
        lbplanoconta->setText(p.descricao);
        return true;
    }
    if (p.situacao == PlanoDaBaixa::Invalido) {
        Mensagens::informa(this, QStringLiteral("Plano de Conta Inválido"));
        edplanoconta->clear();
    } else {
        Mensagens::informa(this, QStringLiteral("Plano de Conta não Localizado"));
    }
    edplanoconta->setFocus();
    return false;
}

bool TFrmReceber::saiPagto() {
    if (!pagtoValido())
        return false;
    // The full finance level may settle on another date: the charges up to it.
    if (!vazio(mepagto) && nivelFinanceiro() == QLatin1Char('5'))
        propoeEncargos(TextoParaData(mepagto->text()));
    return true;
}

bool TFrmReceber::pagtoValido() {
    if (vazio(mepagto))
        return true;
    const QDate d = TextoParaData(mepagto->text());
    if (!d.isValid()) {
        mepagto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return false;
    }
    if (nivelFinanceiro() != QLatin1Char('5')) {
        if (d != DataServidor()) {
            mepagto->setFocus();
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Data de Pagamento Inferior a Data Atual!"),
                              Mensagens::Icone::Erro);
            return false;
        }
    }
    return true;
}

bool TFrmReceber::saiDesconto() {
    if (!vazio(eddesconto)) {
        edvalorpago->setText((valorDe(edvalorpago) - valorDe(eddesconto)).formata());
        m_valorPagoDigitado = false;
    }
    return true;
}

bool TFrmReceber::saiValorPago() {
    if (!vazio(edvalorpago) && valorDe(edvalorpago) == valorDe(edliquido))
        edjuros->clear();
    return true;
}

bool TFrmReceber::saiJuros() {
    // The amount paid becomes net + charges, unless the user typed it and left the charges as they were.
    if (!vazio(edjuros) && (m_jurosDigitado || !m_valorPagoDigitado)) {
        edvalorpago->setText((valorDe(edliquido) + valorDe(edjuros)).formata());
        m_valorPagoDigitado = false;
    }
    m_jurosDigitado = false;
    return true;
}

// --- Cost-centre split ------------------------------------------------------------------------------

void TFrmReceber::centroCusto() {
    if (!p_centrocusto->isHidden()) {
        m_centrocusto->fecha();
        p_centrocusto->hide();
        p_centrocusto->setEnabled(false);
        btnovo->setFocus();
        return;
    }
    if (vazio(edvalorpago))
        return;
    m_centrocusto->abre(
        SqlCentroCustoReceber(),
        ValoresCentroCustoReceber(inteiroDe(edcliente->text()).value_or(0), EdDocumento->text()));
    const bool pode = nivelFinanceiro() == QLatin1Char('5');
    BitBtn3->setEnabled(pode);
    p_centrocusto->show();
    p_centrocusto->setEnabled(true);
    edvalorc->clear();
    edsigla_transp->setFocus();
}

void TFrmReceber::insereCentroCusto() {
    if (edsigla_transp->text().isEmpty() || vazio(edvalorc) || nivelFinanceiro() != QLatin1Char('5'))
        return;
    CentroCustoReceber c;
    c.data = TextoParaData(mepagto->text());
    if (!c.data.isValid()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    c.cliente = inteiroDe(edcliente->text()).value_or(0);
    c.nomeCliente = lbcliente->text();
    c.documento = EdDocumento->text();
    c.sigla = edsigla_transp->text();
    c.valor = valorDe(edvalorc);
    InsereCentroCustoReceber(c, m_ctx.usuario());
    m_centrocusto->reabre();
    edsigla_transp->clear();
    edsigla_transp->setFocus();
}

void TFrmReceber::excluiCentroCusto() {
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_centrocusto->rowCount() || nivelFinanceiro() != QLatin1Char('5'))
        return;
    const int codigo = m_centrocusto->valor(linha, QStringLiteral("codigo")).toInt();
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão Centro de Custo"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        return;
    ExcluiCentroCustoReceber(codigo, motivo, m_ctx.usuario());
    m_centrocusto->reabre();
}

// --- The search tab ---------------------------------------------------------------------------------

int TFrmReceber::comandos() const {
    QChar financeiro = QLatin1Char('0'), posvenda = QLatin1Char('0');
    financeiro = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
    posvenda = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda));
    return ComandosReceber(financeiro, posvenda);
}

TextosFiltroReceber TFrmReceber::textosFiltro() const {
    TextosFiltroReceber t;
    t.opcao = rb1->isChecked()   ? OpcaoPesquisaReceber::Vencidas
              : rb2->isChecked() ? OpcaoPesquisaReceber::AVencer
              : rb5->isChecked() ? OpcaoPesquisaReceber::EmAberto
                                 : OpcaoPesquisaReceber::Geral;
    t.documento = eddoc->text();
    t.apolice = edapolice->text();
    t.fatura = edfatura->text();
    t.valor = edvlrdoc->text();
    t.emissaoInicio = MeDataInicial->text();
    t.emissaoFim = MeDataFinal->text();
    t.venctoInicio = medtinicial->text();
    t.venctoFim = medtfinal->text();
    t.pagtoInicio = meinicial->text();
    t.pagtoFim = mefinal->text();
    t.cliente = edclienteI->text();
    t.nomeCliente = lbclienteI->text();
    t.tipo = cbtipoI->currentText();
    t.filial = cbfilial->currentText();
    t.parcela = edparc->text();
    t.parcelaMaior = rbmaior->isChecked();
    t.quebrar = chquebrar->isChecked();
    return t;
}

void TFrmReceber::consultar() {
    const auto lido = LeFiltrosReceber(textosFiltro());
    if (const QString* erro = std::get_if<QString>(&lido)) {
        if (*erro == QLatin1String("Cliente não Localizado")) {
            Mensagens::informa(this, *erro);
            edclienteI->setFocus();
        } else {
            Mensagens::mostra(this, QStringLiteral("Atenção"), *erro, Mensagens::Icone::Erro);
        }
        return;
    }
    ResultadoPesquisaReceber r;
    try {
        r = ExecutaPesquisaReceber(std::get<FiltrosReceber>(lido));
    } catch (const ErroTravaEncargos&) {
        Mensagens::aviso(this, ErroTravaEncargos::mensagem());
        return;
    }
    for (QLabel* l : {lbvencidos, lbvencer, lbaberto, lbliquidados, lbtotal})
        l->clear();
    if (!r.executou)
        return;
    if (r.limpaTotais)
        LimpaTotais();
    for (const auto& par : r.rotulos) {
        switch (par.first) {
        case RotuloReceber::Vencidos:
            lbvencidos->setText(par.second);
            break;
        case RotuloReceber::AVencer:
            lbvencer->setText(par.second);
            break;
        case RotuloReceber::Aberto:
            lbaberto->setText(par.second);
            break;
        case RotuloReceber::Liquidados:
            lbliquidados->setText(par.second);
            break;
        case RotuloReceber::Total:
            lbtotal->setText(par.second);
            break;
        }
    }
    m_vencidos = r.vencidos;
    m_aVencer = r.aVencer;
    if (r.temGrade) {
        m_grade->defineLinhas(std::move(r.linhas), r.grade, r.referencia);
        m_gradeDaPesquisa = true;
    }
}

bool TFrmReceber::saiClienteI() {
    const QString texto = edclienteI->text().trimmed();
    if (texto.isEmpty()) {
        lbclienteI->clear();
        return true;
    }
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto)) {
        if (!ExecutaSlot(this, [&] { nome = NomeCliente(*codigo); }))
            return true;
    }
    if (nome) {
        lbclienteI->setText(*nome);
        return true;
    }
    lbclienteI->clear();
    edclienteI->setFocus();
    Mensagens::informa(this, QStringLiteral("Cliente não Localizado"));
    return false;
}

bool TFrmReceber::saiImposto() {
    if (edimposto->isReadOnly() || edimposto->text().trimmed().isEmpty())
        return true;
    const std::optional<Taxa> v = Taxa::deTexto(edimposto->text());
    if (!v) {
        edimposto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Valor Inválido!"),
                          Mensagens::Icone::Erro);
        return false;
    }
    ExecutaSlot(this, [&] {
        if (nivelFinanceiro() == QLatin1Char('5'))
            GravaPercentualImposto(*v);
    });
    return true;
}

void TFrmReceber::mudaFilial() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    QString texto;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Alterar Filial dos Documentos"),
                              QStringLiteral("Digite o Código da Nova Filial"), texto))
        return;
    const auto codigo = inteiroDe(texto);
    if (!codigo) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Código de Filial Inválido!"),
                          Mensagens::Icone::Erro);
        return;
    }
    if (const auto fantasia = FantasiaFilial(*codigo)) {
        QList<int> cods;
        for (const LinhaReceber& l : m_grade->linhas())
            cods << l.cod;
        MudaFilialDocumentos(cods, *codigo, *fantasia, cbfilial->currentText(), m_ctx.usuario());
    }
    consultar();
}

void TFrmReceber::teclaF12Grade() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    const QString fatura = edfatura->text();
    const QString apolice = edapolice->text();
    const QString filial = cbfilial->currentText();
    if (!fatura.isEmpty() && apolice.isEmpty() && filial.isEmpty()) {
        QString nota;
        if (!Mensagens::pedeTexto(this, QStringLiteral("Vincular Nota Fiscal a Fatura"),
                                  QStringLiteral("Digite o Nº da Nota Fiscal"), nota))
            return;
        VinculaNotaFiscalFatura(fatura, nota, true, m_ctx.usuario());
    } else if (fatura.isEmpty() && !apolice.isEmpty() && !filial.isEmpty()) {
        if (const auto codigo = CodigoFilial(filial))
            FilialDaApolice(apolice, *codigo, filial, m_ctx.usuario());
    }
}

void TFrmReceber::teclaF12Fatura() {
    if (!(comandos() & ComandoReceber::Alterar))
        return;
    const QString fatura = edfatura->text();
    if (fatura.isEmpty()) {
        edfatura->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Digite o Nº da Fatura!"),
                          Mensagens::Icone::Erro);
        return;
    }
    QString nota;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Vincular Nota Fiscal a Fatura"),
                              QStringLiteral("Digite o Nº da Nota Fiscal"), nota))
        return;
    VinculaNotaFiscalFatura(fatura, nota, false, m_ctx.usuario());
}

void TFrmReceber::excluiDaApolice() {
    const QString apolice = edapolice->text();
    if (apolice.isEmpty() || !(comandos() & ComandoReceber::Excluir))
        return;
    consultar();
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Excluir Documentos a Receber da Apolice")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Excluir Documentos a Receber da Apolice"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        return;
    ExcluiDocumentosListados(m_grade->linhas(), apolice, motivo, m_ctx.usuario());
    consultar();
}

void TFrmReceber::pesquisaSeguros() {
    const QString texto = edpesquisa->text();
    if (texto.isEmpty())
        return;
    const OpcaoSeguros opcao = rbProposta->isChecked() ? OpcaoSeguros::Proposta
                               : rbnome->isChecked()   ? OpcaoSeguros::Nome
                                                       : OpcaoSeguros::Apolice;
    const SqlReceber sql = SqlPesquisaSeguros(opcao, texto);
    m_seguros->abre(sql.texto, sql.valores);
}

void TFrmReceber::escolheSeguro() {
    const int linha = LinhaAtual(DBGrid3);
    if (linha < 0 || linha >= m_seguros->rowCount())
        return;
    const QString apolice = m_seguros->valor(linha, QStringLiteral("apolice")).toString();
    const QString proposta = m_seguros->valor(linha, QStringLiteral("proposta")).toString();
    if (apolice.isEmpty()) {
        if (!proposta.isEmpty())
            eddoc->setText(proposta);
    } else {
        edapolice->setText(apolice);
    }
    PageControl1->setCurrentWidget(tabConsulta);
}

// --- Reports ----------------------------------------------------------------------------------------

bool TFrmReceber::guardaImpostoDigitado() {
    if (edimposto->isReadOnly() || edimposto->text().trimmed().isEmpty())
        return true;
    return saiImposto();
}

void TFrmReceber::relatorio() {
    const TextosFiltroReceber t = textosFiltro();
    const auto recusa = [this](const QString& erro) {
        if (erro == QLatin1String("Cliente não Localizado"))
            Mensagens::informa(this, erro);
        else
            Mensagens::mostra(this, QStringLiteral("Atenção"), erro, Mensagens::Icone::Erro);
    };
    const SaidaRelatorioReceber saida =
        EscolheSaidaRelatorio(chagrupar->isChecked(), chExcel->isChecked(), chquebrar->isChecked(), t.opcao);
    if (saida == SaidaRelatorioReceber::TotaisSeguradora) {
        const auto r = TotaisPorSeguradora(t, DataServidor());
        if (const QString* erro = std::get_if<QString>(&r))
            return recusa(*erro);
        const TotaisSeguradora& tot = std::get<TotaisSeguradora>(r);
        Relatorio::visualiza(
            TFrmReceberImp::totaisSeguradora(tot.titulo).monta(TFrmReceberImp::linhas(tot.linhas)), this);
        return;
    }
    // Each layout's rows hold only the columns it prints; the notes and sellers read for them go once
    // the rows hold them.
    const auto linhas = [this](const QStringList& colunas) {
        return TFrmReceberImp::linhas(LinhasRelatorioReceber(m_grade->linhas()), colunas);
    };
    switch (saida) {
    case SaidaRelatorioReceber::Planilha: {
        PlanilhaListagem lista(QStringLiteral("base.xlsx"));
        for (const CelulaListagem& c :
             CelulasListagemReceber(t.opcao, LinhasRelatorioReceber(m_grade->linhas())))
            lista.escreve(c.linha, c.coluna, c.valor);
        lista.gera(this);
        return;
    }
    case SaidaRelatorioReceber::QuebraSeguradora:
        Relatorio::visualiza(TFrmReceberImp::quebraSeguradora(TituloLayoutReceber(t, true))
                                 .monta(linhas(TFrmReceberImp::colunasQuebra())),
                             this);
        return;
    case SaidaRelatorioReceber::Geral: {
        std::optional<Taxa> percentual;
        if (!edimposto->text().trimmed().isEmpty()) {
            if (!guardaImpostoDigitado())
                return;
            percentual = PercentualImposto();
        }
        Relatorio::visualiza(TFrmReceberImp::geral(TituloLayoutReceber(t, true), percentual)
                                 .monta(linhas(TFrmReceberImp::colunasGeral())),
                             this);
        return;
    }
    case SaidaRelatorioReceber::Lista:
        Relatorio::visualiza(TFrmReceberImp::lista(TituloLayoutReceber(t, false))
                                 .monta(linhas(TFrmReceberImp::colunasLista())),
                             this);
        return;
    case SaidaRelatorioReceber::TotaisSeguradora:
        break;
    }
}

// --- Chart ------------------------------------------------------------------------------------------

void TFrmReceber::montaGrafico() {
    tabGrafico = new QWidget;
    layoutGrafico = new QVBoxLayout(tabGrafico);
    auto* linha = new QHBoxLayout;
    mevenctoinicial = new QLineEdit(tabGrafico);
    mevenctofinal = new QLineEdit(tabGrafico);
    edclienteII = new QLineEdit(tabGrafico);
    edclienteII->setMaxLength(9);
    lbclienteII = new QLabel(tabGrafico);
    SpeedButton3 = new QPushButton(QStringLiteral("G&erar"), tabGrafico);
    SpeedButton3->setAutoDefault(false);
    linha->addWidget(rotulo("Vencimento", tabGrafico));
    linha->addWidget(mevenctoinicial);
    linha->addWidget(rotulo("à", tabGrafico));
    linha->addWidget(mevenctofinal);
    linha->addWidget(rotulo("Cliente", tabGrafico));
    linha->addWidget(edclienteII);
    linha->addWidget(lbclienteII, 1);
    linha->addWidget(SpeedButton3);
    layoutGrafico->addLayout(linha);
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Gráfico - Documentos à Receber"));
    Chart1 = new QChartView(grafico, tabGrafico);
    layoutGrafico->addWidget(Chart1, 1);
    PageControl1->addTab(tabGrafico, QStringLiteral("&Gráfico"));
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { protegido([this] { geraGrafico(); }); });
}

bool TFrmReceber::saiClienteII() {
    const QString texto = edclienteII->text().trimmed();
    if (texto.isEmpty()) {
        lbclienteII->clear();
        return true;
    }
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto)) {
        if (!ExecutaSlot(this, [&] { nome = NomeCliente(*codigo); }))
            return true;
    }
    if (nome) {
        lbclienteII->setText(*nome);
        return true;
    }
    edclienteII->setFocus();
    Mensagens::informa(this, QStringLiteral("Cliente não Localizado"));
    return false;
}

void TFrmReceber::geraGrafico() {
    m_barras = BarrasReceber();
    if (isBlankDate(mevenctoinicial->text()) || isBlankDate(mevenctofinal->text()))
        return;
    const QDate inicio = TextoParaData(mevenctoinicial->text());
    const QDate fim = TextoParaData(mevenctofinal->text());
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    std::optional<int> cliente;
    if (!edclienteII->text().trimmed().isEmpty()) {
        cliente = inteiroDe(edclienteII->text());
        if (!cliente) {
            Mensagens::informa(this, QStringLiteral("Cliente não Localizado"));
            return;
        }
    }
    m_barras = BarrasDoPeriodo(inicio, fim, cliente);
    QChart* grafico = Chart1->chart();
    grafico->removeAllSeries();
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    // Each bar is its own series: a series writes one text on its bars, and each bar shows its share
    // of the three.
    const char* const nomes[] = {"Total Geral", "Total Pago", "Total à Receber"};
    const QColor cores[] = {QColor(0x00, 0x80, 0x40), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0x00)};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto* eixoX = new QBarCategoryAxis;
    eixoX->append(QString());
    eixoX->setLabelsVisible(false); // the legend names the bars
    grafico->addAxis(eixoX, Qt::AlignBottom);
    auto* eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("%.2f")); // "#,##0.00": the chart writes numbers in its locale
    grafico->addAxis(eixoY, Qt::AlignLeft);
    grafico->setLocale(br);
    grafico->setLocalizeNumbers(true);
    double maior = 0;
    for (int i = 0; i < 3; ++i) {
        auto* barra = new QBarSet(QString::fromUtf8(nomes[i]) + QStringLiteral(" (") +
                                  m_barras.valor(i).formata() + QStringLiteral(")"));
        barra->append(m_barras.valor(i).paraDouble());
        barra->setColor(cores[i]);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setBold(true);
        barra->setLabelFont(fonte);
        barra->setLabelColor(Qt::white);
        auto* serie = new QBarSeries;
        serie->append(barra);
        serie->setLabelsFormat(br.toString(m_barras.percentual(i), 'f', 1) + QStringLiteral("%"));
        serie->setLabelsVisible(true);
        serie->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        grafico->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        maior = std::max(maior, m_barras.valor(i).paraDouble());
    }
    eixoY->setRange(0, maior > 0 ? maior * 1.05 : 1);
    grafico->setTitle(QStringLiteral("Gráfico - Documentos à Receber no Périodo de : ") +
                      mevenctoinicial->text() + QStringLiteral(" à ") + mevenctofinal->text());
}
