#include "payables/UnitFrmPagar.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "payables/RelatoriosPagar.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/ListagensPagar.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "reports/Relatorio.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const int kTamanhoObs = 120; // width of docpagar.obs

QLabel* rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

QString textoDinheiro(const std::optional<Dinheiro>& v) {
    return v ? v->formata() : QString();
}

QString textoPercentual(const std::optional<Taxa>& v) {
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

std::optional<Dinheiro> dinheiroDe(const QLineEdit* e) {
    if (e->text().trimmed().isEmpty())
        return std::nullopt;
    return Dinheiro::deTexto(e->text());
}

std::optional<Taxa> percentualDe(const QLineEdit* e) {
    return Taxa::deTexto(TextoTaxaCampo(e));
}

// An amount field to cents (0 when it holds no number).
Dinheiro valorDe(const QLineEdit* e) {
    return dinheiroDe(e).value_or(Dinheiro());
}

bool dataVazia(const QLineEdit* e) {
    return isBlankDate(e->text());
}

} // namespace

// --- The grid's dataset -----------------------------------------------------------------------------

void DocPagarGeral::abreDocumentos(const QString& condicao, const QVariantList& valores, const QDate& hoje) {
    m_hoje = hoje;
    m_condicao = condicao;
    m_valores = valores;
    abre(SelectGradePagar() + condicao + QStringLiteral(" limit ?"), QVariantList(valores)
                                                                         << LimiteGradePagar);
}

bool DocPagarGeral::cortada() const {
    return aberto() && query().size() >= LimiteGradePagar;
}

Relatorio::Linhas DocPagarGeral::linhasCompletas() const {
    if (!aberto())
        return {};
    return Relatorio::linhasDe(Sql::executa(SelectGradePagar() + m_condicao, m_valores));
}

CorDocumentoPagar DocPagarGeral::cor(int linha) const {
    return CorDoDocumentoPagar(Sql::data(valor(linha, QStringLiteral("vencto"))),
                               Sql::data(valor(linha, QStringLiteral("pgto"))), m_hoje);
}

bool DocPagarGeral::autorizado(int linha) const {
    return valor(linha, QStringLiteral("Autorizado")).toString() == QLatin1String("S");
}

QVariant DocPagarGeral::data(const QModelIndex& indice, int papel) const {
    if (indice.isValid() && papel == Qt::ForegroundRole) {
        switch (cor(indice.row())) {
        case CorDocumentoPagar::Vencido:
            return QColor(Qt::red);
        case CorDocumentoPagar::Pago:
            return QColor(Qt::blue);
        case CorDocumentoPagar::AVencer:
            break;
        }
        return QColor(Qt::black);
    }
    if (indice.isValid() && papel == Qt::FontRole) {
        QFont f;
        f.setBold(autorizado(indice.row()));
        return f;
    }
    const QVariant v = ModeloRegistro::data(indice, papel);
    if (papel == Qt::DisplayRole && indice.isValid()) {
        const QString coluna = record().fieldName(indice.column());
        if (coluna == QLatin1String("percjuros") || coluna == QLatin1String("multa"))
            return v.isNull() ? QVariant(QString()) : QVariant(Taxa::deDouble(v.toDouble()).formata());
        if (coluna == QLatin1String("atraso"))
            return v.isNull() ? QVariant(QString()) : QVariant(FormataPercentual(v.toDouble()));
        if (v.metaType().id() == QMetaType::Double)
            return v.isNull() ? QVariant(QString()) : QVariant(FormataValor(v.toDouble()));
        if (v.metaType().id() == QMetaType::QDate)
            return DataParaTexto(v.toDate());
    }
    return v;
}

// --- The form ---------------------------------------------------------------------------------------

TFrmPagar::TFrmPagar(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Financeiro - Contas a Pagar"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    montaDados();
    montaConsulta();
    instalaConvencoes();
    ModoConsulta();
}

TFrmPagar::~TFrmPagar() = default;

void TFrmPagar::montaDados() {
    tabDados = new QWidget;
    layoutDados = new QVBoxLayout(tabDados);

    P_dados = new QWidget(tabDados);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    const auto campo = [&](const char* texto, QWidget* w, int coluna, int largura = 1) {
        g->addWidget(rotulo(texto, P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1, 1, largura);
    };
    lbcodigo = new QLabel(P_dados);
    lbcodigo->setVisible(false);
    edfornecedor = new QLineEdit(P_dados);
    edfornecedor->setMaxLength(9);
    edfornecedor->setToolTip(QStringLiteral("Pressione F10 para consultar o fornecedor"));
    lbfornecedor = new QLabel(P_dados);
    campo("Fornecedor", edfornecedor, 0);
    g->addWidget(lbfornecedor, linha, 2, 1, 6);
    ++linha;
    EdDocumento = new QLineEdit(P_dados);
    EdDocumento->setMaxLength(15);
    cbtipo = new QComboBox(P_dados);
    rbsim = new QRadioButton(QStringLiteral("&Sim"), P_dados);
    rbnao = new QRadioButton(QStringLiteral("&Não"), P_dados);
    rbnao->setChecked(true);
    auto* fixa = new QWidget(P_dados);
    auto* lf = new QHBoxLayout(fixa);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(rbsim);
    lf->addWidget(rbnao);
    campo("Documento", EdDocumento, 0);
    ListaDoTamanhoDosItens(cbtipo); // "BB - BOLETO BANCÁRIO" whole
    campo("Tipo Documento", cbtipo, 1);
    campo("Despesa Fixa", fixa, 2);
    ++linha;
    meemissao = new QLineEdit(P_dados);
    mevencto = new QLineEdit(P_dados);
    mepgtoate = new QLineEdit(P_dados);
    campo("Emissão", meemissao, 0);
    campo("Vencimento", mevencto, 1);
    campo("Pgto Até", mepgtoate, 2);
    ++linha;
    edvalor = new QLineEdit(P_dados);
    EdJurosVlr = new QLineEdit(P_dados);
    eddesc = new QLineEdit(P_dados);
    EdJurosPerc = new QLineEdit(P_dados);
    EdMultaPerc = new QLineEdit(P_dados);
    for (QLineEdit* e : {edvalor, EdJurosVlr, eddesc, EdJurosPerc, EdMultaPerc})
        e->setAlignment(Qt::AlignRight);
    campo("Valor R$", edvalor, 0);
    campo("Juros R$", EdJurosVlr, 1);
    campo("Desconto R$", eddesc, 2);
    ++linha;
    campo("Juros %", EdJurosPerc, 0);
    campo("Multa %", EdMultaPerc, 1);
    EdLocal = new QLineEdit(P_dados);
    EdLocal->setMaxLength(30);
    campo("Local Cobrança", EdLocal, 2);
    ++linha;
    Edbanco = new QLineEdit(P_dados);
    Edbanco->setMaxLength(9);
    edagencia = new QLineEdit(P_dados);
    edagencia->setMaxLength(10);
    EdCC = new QLineEdit(P_dados);
    EdCC->setMaxLength(5);
    Edcheque = new QLineEdit(P_dados);
    Edcheque->setMaxLength(9);
    campo("Banco", Edbanco, 0);
    campo("Ag.", edagencia, 1);
    campo("C / C", EdCC, 2);
    campo("Cheque", Edcheque, 3);
    ++linha;
    Memo1 = new QPlainTextEdit(P_dados);
    Memo1->setMaximumHeight(60);
    campo("Observação", Memo1, 0, 7);
    layoutDados->addWidget(P_dados);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > kTamanhoObs) {
            Memo1->setPlainText(t.left(kTamanhoObs));
            Memo1->moveCursor(QTextCursor::End);
        }
    });

    // The settlement panel: enabled while a settlement is in progress (&Baixar to Confirmar).
    P_Baixar = new QFrame(tabDados);
    static_cast<QFrame*>(P_Baixar)->setFrameShape(QFrame::StyledPanel);
    layoutBaixa = new QVBoxLayout(P_Baixar);
    auto* gb = new QGridLayout;
    layoutBaixa->addLayout(gb);
    cbconta = new QComboBox(P_Baixar);
    eddocorigem = new QLineEdit(P_Baixar);
    eddocorigem->setMaxLength(10);
    mepagto = new QLineEdit(P_Baixar);
    EdJuros = new QLineEdit(P_Baixar);
    EdDesconto = new QLineEdit(P_Baixar);
    edvalorpago = new QLineEdit(P_Baixar);
    for (QLineEdit* e : {EdJuros, EdDesconto, edvalorpago})
        e->setAlignment(Qt::AlignRight);
    cbpagtoem = new QComboBox(P_Baixar);
    cbpagtoem->addItems(FormasPagamentoBaixa());
    cbpagtoem->setCurrentIndex(-1);
    edplanoconta = new QLineEdit(P_Baixar);
    edplanoconta->setMaxLength(10);
    edplanoconta->setToolTip(QStringLiteral("F10 consultar"));
    lbplanoconta = new QLabel(P_Baixar);
    gb->addWidget(rotulo("Conta Corrente", P_Baixar), 0, 0);
    gb->addWidget(cbconta, 0, 1, 1, 3);
    gb->addWidget(rotulo("Doc Origem", P_Baixar), 0, 4);
    gb->addWidget(eddocorigem, 0, 5);
    gb->addWidget(rotulo("Data Pgto", P_Baixar), 1, 0);
    gb->addWidget(mepagto, 1, 1);
    gb->addWidget(rotulo("Juros R$", P_Baixar), 1, 2);
    gb->addWidget(EdJuros, 1, 3);
    gb->addWidget(rotulo("Desconto", P_Baixar), 1, 4);
    gb->addWidget(EdDesconto, 1, 5);
    gb->addWidget(rotulo("Vlr Pgto R$", P_Baixar), 2, 0);
    gb->addWidget(edvalorpago, 2, 1);
    gb->addWidget(rotulo("Pagto em", P_Baixar), 2, 2);
    gb->addWidget(cbpagtoem, 2, 3);
    gb->addWidget(rotulo("Plano Contas", P_Baixar), 3, 0);
    gb->addWidget(edplanoconta, 3, 1);
    gb->addWidget(lbplanoconta, 3, 2, 1, 3);
    gb->addWidget(rotulo("F10 consultar", P_Baixar), 3, 5);
    QWidget::setTabOrder(cbconta, eddocorigem);
    QWidget::setTabOrder(eddocorigem, mepagto);
    QWidget::setTabOrder(mepagto, EdJuros);
    QWidget::setTabOrder(EdJuros, EdDesconto);
    QWidget::setTabOrder(EdDesconto, edvalorpago);
    QWidget::setTabOrder(edvalorpago, cbpagtoem);
    QWidget::setTabOrder(cbpagtoem, edplanoconta);
    // &Baixar stays usable while the panel's fields are not.
    auto* lbx = new QHBoxLayout;
    btbaixar = new QPushButton(QStringLiteral("&Baixar"), tabDados);
    btconfirmar = new QPushButton(QStringLiteral("Confirmar"), tabDados);
    for (QPushButton* b : {btbaixar, btconfirmar}) {
        b->setAutoDefault(false);
        lbx->addWidget(b);
    }
    lbx->addStretch(1);
    layoutDados->addWidget(P_Baixar);
    layoutDados->addLayout(lbx);

    Panel3 = new QWidget(tabDados);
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
    btrelatorio = botao("Relatório", nullptr);
    btcancelar = botao("Sair", nullptr);
    btcentrocusto = botao("Centro de Custo", "Centro de Custo");
    // Clicking Cancelar does not take the focus, so that no exit rule runs on the way out.
    btcancelar->setFocusPolicy(Qt::NoFocus);
    layoutDados->addWidget(Panel3);

    // The cost-centre split of the payment (opened by "Centro de Custo" or after a settlement).
    p_centrocusto = new QFrame(tabDados);
    static_cast<QFrame*>(p_centrocusto)->setFrameShape(QFrame::StyledPanel);
    auto* lcc = new QGridLayout(p_centrocusto);
    const QString dicaEsc = QStringLiteral("Pressione ESC para Abandonar Rotina Centro de Custo");
    edfornecedorC = new QLineEdit(p_centrocusto);
    edfornecedorC->setMaxLength(9);
    edfornecedorC->setToolTip(dicaEsc);
    lbfornecedorC = new QLabel(p_centrocusto);
    edvalorc = new QLineEdit(p_centrocusto);
    edvalorc->setAlignment(Qt::AlignRight);
    edvalorc->setToolTip(dicaEsc);
    BitBtn3 = new QPushButton(QStringLiteral("Inserir"), p_centrocusto);
    BitBtn3->setToolTip(QStringLiteral("Gravar"));
    BitBtn3->setAutoDefault(false);
    DBGrid2 = new QTableView(p_centrocusto);
    DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    lcc->addWidget(rotulo("Fornecedor", p_centrocusto), 0, 0);
    lcc->addWidget(edfornecedorC, 0, 1);
    lcc->addWidget(lbfornecedorC, 0, 2);
    lcc->addWidget(rotulo("F10 consultar Fornecedor", p_centrocusto), 0, 3);
    lcc->addWidget(rotulo("Valor R$", p_centrocusto), 0, 4);
    lcc->addWidget(edvalorc, 0, 5);
    lcc->addWidget(BitBtn3, 0, 6);
    lcc->addWidget(DBGrid2, 1, 0, 1, 7);
    m_centrocusto = new ModeloRegistro(this);
    DBGrid2->setModel(m_centrocusto);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("nome"), QStringLiteral("Nome do Fornecedor")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("saida"), QStringLiteral("Valor")},
                             {QStringLiteral("documento"), QStringLiteral("Documento")}});
    p_centrocusto->hide();
    p_centrocusto->setEnabled(false);
    layoutDados->addWidget(p_centrocusto);
    layoutDados->addStretch(1);
    PageControl1->addTab(tabDados, QStringLiteral("Dados Gerais"));

    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btbaixar, &QPushButton::clicked, this, [this] { baixar(); });
    ConectaSlot(btconfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    ConectaSlot(btcentrocusto, &QPushButton::clicked, this, [this] { centroCusto(); });
    ConectaSlot(BitBtn3, &QPushButton::clicked, this, [this] { insereCentroCusto(); });
    ConectaSlot(DBGrid2, &QTableView::doubleClicked, this, [this] { excluiCentroCusto(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this,
                [this] { PageControl1->setCurrentWidget(tabConsulta); });
    ConectaSlot(btprimeiro, &QPushButton::clicked, this, [this] { navega(Navegacao::Primeiro); });
    ConectaSlot(btanterior, &QPushButton::clicked, this, [this] { navega(Navegacao::Anterior); });
    ConectaSlot(btproximo, &QPushButton::clicked, this, [this] { navega(Navegacao::Proximo); });
    ConectaSlot(btultimo, &QPushButton::clicked, this, [this] { navega(Navegacao::Ultimo); });
}

void TFrmPagar::montaConsulta() {
    tabConsulta = new QWidget;
    auto* lc = new QVBoxLayout(tabConsulta);

    P_filtros = new QGridLayout;
    lc->addLayout(P_filtros);
    // The filters are made in the order they stand on the screen, the order of Tab and Enter.
    edfornecedorI = new QLineEdit(tabConsulta);
    edfornecedorI->setMaxLength(9);
    edfornecedorI->setToolTip(QStringLiteral("Pressione F10 para consultar o fornecedor"));
    lbfornecedorI = new QLabel(tabConsulta);
    cbtipoI = new QComboBox(tabConsulta);
    MeDataInicial = new QLineEdit(tabConsulta);
    MeDataFinal = new QLineEdit(tabConsulta);
    medtinicial = new QLineEdit(tabConsulta);
    medtfinal = new QLineEdit(tabConsulta);
    meinicial = new QLineEdit(tabConsulta);
    mefinal = new QLineEdit(tabConsulta);
    edccger = new QLineEdit(tabConsulta);
    P_filtros->addWidget(rotulo("Fornecedor", tabConsulta), 0, 0);
    P_filtros->addWidget(edfornecedorI, 0, 1);
    P_filtros->addWidget(lbfornecedorI, 0, 2, 1, 3);
    P_filtros->addWidget(rotulo("Tipo", tabConsulta), 0, 5);
    P_filtros->addWidget(cbtipoI, 0, 6);
    P_filtros->addWidget(rotulo("Emissão", tabConsulta), 1, 0);
    P_filtros->addWidget(MeDataInicial, 1, 1);
    P_filtros->addWidget(MeDataFinal, 1, 2);
    P_filtros->addWidget(rotulo("Vencimento", tabConsulta), 1, 3);
    P_filtros->addWidget(medtinicial, 1, 4);
    P_filtros->addWidget(medtfinal, 1, 5);
    P_filtros->addWidget(rotulo("Pagamento", tabConsulta), 2, 0);
    P_filtros->addWidget(meinicial, 2, 1);
    P_filtros->addWidget(mefinal, 2, 2);
    P_filtros->addWidget(rotulo("Conta Gerencial", tabConsulta), 2, 3);
    P_filtros->addWidget(edccger, 2, 4);
    lbccger = new QLabel(tabConsulta);
    P_filtros->addWidget(lbccger, 2, 5, 1, 2);
    eddoc = new QLineEdit(tabConsulta);
    eddoc->setMaxLength(15);
    edvlrdoc = new QLineEdit(tabConsulta);
    edvlrdoc->setAlignment(Qt::AlignRight);
    edautorizacao = new QLineEdit(tabConsulta);
    edautorizacao->setMaxLength(1);
    P_filtros->addWidget(rotulo("Documento", tabConsulta), 3, 0);
    P_filtros->addWidget(eddoc, 3, 1);
    P_filtros->addWidget(rotulo("Vlr. Doc.", tabConsulta), 3, 3);
    P_filtros->addWidget(edvlrdoc, 3, 4);
    P_filtros->addWidget(rotulo("Autorização", tabConsulta), 3, 5);
    P_filtros->addWidget(edautorizacao, 3, 6);
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), tabConsulta);
    auto* lo = new QHBoxLayout(opcoes);
    rb1 = new QRadioButton(QStringLiteral("V&encidas"), opcoes);
    rb2 = new QRadioButton(QStringLiteral("À Ve&ncer"), opcoes);
    rb5 = new QRadioButton(QStringLiteral("Em Aberto"), opcoes);
    rbgeral = new QRadioButton(QStringLiteral("&Geral"), opcoes);
    rbgeral->setChecked(true);
    for (QRadioButton* r : {rb1, rb2, rb5, rbgeral})
        lo->addWidget(r);
    P_filtros->addWidget(opcoes, 0, 7, 2, 1);
    auto* lbot = new QHBoxLayout;
    btconsultar = new QPushButton(QStringLiteral("Con&sultar"), tabConsulta);
    SpeedButton1 = new QPushButton(QStringLiteral("Re&latório"), tabConsulta);
    SpeedButton3 = new QPushButton(QStringLiteral("Autorização"), tabConsulta);
    for (QPushButton* b : {btconsultar, SpeedButton1, SpeedButton3}) {
        // Speed buttons: they take no focus.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        lbot->addWidget(b);
    }
    lbot->addStretch(1);
    P_filtros->addLayout(lbot, 2, 7, 2, 1);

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

    DBGrid1 = new QTableView(tabConsulta);
    DBGrid1->setToolTip(QStringLiteral("Dê um duplo clique para passar para Manutenção ou pressione ENTER"));
    lc->addWidget(DBGrid1, 1);
    auto* lrod = new QHBoxLayout;
    lrod->addWidget(rotulo("Pressione F5 para autorizar pagamento", tabConsulta));
    lbLimite = new QLabel(tabConsulta);
    lbLimite->hide();
    lrod->addWidget(lbLimite);
    lrod->addStretch(1);
    lc->addLayout(lrod);
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), tabConsulta);
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    BitBtn1->setAutoDefault(false);
    lc->addWidget(BitBtn1, 0, Qt::AlignRight);
    PageControl1->addTab(tabConsulta, QStringLiteral("&Consulta"));

    m_grade = new DocPagarGeral(this);
    DBGrid1->setModel(m_grade);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nome"), QStringLiteral("Fornecedor")},
                             {QStringLiteral("doc"), QStringLiteral("Documento")},
                             {QStringLiteral("emissao"), QStringLiteral("Emissão")},
                             {QStringLiteral("valor"), QStringLiteral("Valor")},
                             {QStringLiteral("vencto"), QStringLiteral("Vencto")},
                             {QStringLiteral("pgto"), QStringLiteral("Pagamento")},
                             {QStringLiteral("valorpago"), QStringLiteral("Vlr Pago")},
                             {QStringLiteral("atraso"), QStringLiteral("Atraso")},
                             {QStringLiteral("juros1"), QStringLiteral("Juros")},
                             {QStringLiteral("multa1"), QStringLiteral("Multa")},
                             {QStringLiteral("Autorizado"), QStringLiteral("Autorizado")}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    ConectaSlot(btconsultar, &QPushButton::clicked, this, [this] { consultar(); });
    ConectaSlot(SpeedButton1, &QPushButton::clicked, this, [this] { relatorio(); });
    ConectaSlot(SpeedButton3, &QPushButton::clicked, this, [this] { autorizacao(); });
    // Enter or a double click: the row into "Dados Gerais".
    ConectaSlot(DBGrid1, &QTableView::activated, this, [this] {
        CarregaDocumento();
        PageControl1->setCurrentWidget(tabDados);
    });
}

void TFrmPagar::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    Maiusculas(EdDocumento);
    Maiusculas(EdLocal);
    Maiusculas(edagencia);
    Maiusculas(EdCC);
    Maiusculas(eddocorigem);
    Minusculas(edplanoconta);
    for (QLineEdit* e : {edfornecedor, Edbanco, Edcheque, edfornecedorI})
        m_conv->campoDigitos(e);
    m_conv->aoSair(edfornecedor, [this] { return saiFornecedor(); });
    m_conv->aoSair(EdDocumento, [this] { return saiDocumento(); });
    m_conv->campoData(meemissao);
    m_conv->campoData(mevencto);
    m_conv->aoSair(mevencto, [this] { return saiVencimento(); });
    m_conv->campoData(mepgtoate);
    for (QLineEdit* e : {edvalor, EdJurosVlr, eddesc, EdJuros, EdDesconto, edvalorpago})
        m_conv->campoValor(e);
    m_conv->aoSair(EdJurosPerc, [this] { return saiPercentual(EdJurosPerc); });
    m_conv->aoSair(EdMultaPerc, [this] { return saiPercentual(EdMultaPerc); });
    m_conv->aoSair(Edcheque, [this] { return saiCheque(); });
    for (QLineEdit* e : {MeDataInicial, MeDataFinal, medtinicial, medtfinal, meinicial, mefinal})
        m_conv->campoData(e);
    m_conv->campoPeriodo(MeDataInicial, MeDataFinal);
    m_conv->campoPeriodo(medtinicial, medtfinal);
    m_conv->campoPeriodo(meinicial, mefinal);
    m_conv->aoSair(edfornecedorI, [this] { return saiFornecedorI(); });
    m_conv->aoSair(edccger, [this] { return saiContaGerencial(); });
    Minusculas(edccger);
    Maiusculas(eddoc);
    Maiusculas(edautorizacao);
    m_conv->campoValor(edvlrdoc);
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { ExecutaSlot(this, [this] { autoriza(); }); });
    m_conv->campoDigitos(edfornecedorC);
    m_conv->campoValor(edvalorc);
    m_conv->aoSair(edfornecedorC, [this] { return saiFornecedorC(); });
    m_conv->tecla(p_centrocusto, Qt::Key_Escape, [this] { ExecutaSlot(this, [this] { centroCusto(); }); });

    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->campoData(mepagto, true);
    m_conv->aoSair(EdJuros, [this] { return saiJuros(); });
    m_conv->aoSair(EdDesconto, [this] { return saiDesconto(); });
    m_conv->aoSair(edplanoconta, [this] { return saiPlanoConta(); });

    // F10: the people registry as a pick list (into the search's payee while browsing, else into the
    // document's), and the chart of accounts into the settlement's plan code.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Pagar));
    m_chamador->destino(Consulta::CadFornecedores, [this] {
        if (p_centrocusto->isVisible() && p_centrocusto->isEnabled())
            return edfornecedorC;
        return btnovo->isEnabled() ? edfornecedorI : edfornecedor;
    });
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edfornecedor, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edfornecedorI, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edfornecedorC, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->comando(Comando::Extra1, btbaixar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
}

void TFrmPagar::protegido(const std::function<void()>& acao) {
    ExecutaSlot(this, acao);
}

void TFrmPagar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    protegido([this] { FormShow(); });
}

void TFrmPagar::FormShow() {
    for (QComboBox* c : {cbconta, cbtipo, cbtipoI})
        c->clear();
    LimpaTotais();
    ModoConsulta();
    const QStringList tipos = TiposDocumentoPagar();
    cbtipo->addItems(tipos);
    cbtipoI->addItems(tipos);
    cbtipo->setCurrentIndex(-1);
    cbtipoI->setCurrentIndex(-1);
    QSqlQuery contas =
        Sql::executa(QStringLiteral("SELECT descricao FROM contascorrente ORDER BY descricao"));
    while (contas.next())
        cbconta->addItem(contas.value(0).toString());
    cbconta->setCurrentIndex(-1);
    PageControl1->setCurrentWidget(tabDados);
}

// --- States -----------------------------------------------------------------------------------------

void TFrmPagar::ModoConsulta() {
    m_modoLancamento = Consulta;
    m_modo->ModoConsulta();
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
}

void TFrmPagar::ModoEdicao() {
    m_modo->ModoEdicao(m_modoLancamento == Inclusao ? ControleModo::Edicao::Novo
                                                    : ControleModo::Edicao::Alteracao);
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
}

void TFrmPagar::LimpaCampos() {
    lbcodigo->clear();
    for (QLineEdit* e : {edfornecedor, EdDocumento, meemissao, mevencto, mepgtoate, edvalor, EdJurosVlr,
                         eddesc, EdJurosPerc, EdMultaPerc, EdLocal, Edbanco, edagencia, EdCC, Edcheque})
        e->clear();
    lbfornecedor->clear();
    cbtipo->setCurrentIndex(-1);
    Memo1->clear();
    LimpaBaixa();
}

void TFrmPagar::LimpaTotais() {
    for (QLabel* l : {lbvencidos, lbvencer, lbaberto, lbliquidados, lbtotal})
        l->clear();
    cbtipoI->setCurrentIndex(-1);
    for (QLineEdit* e :
         {MeDataInicial, MeDataFinal, medtinicial, medtfinal, meinicial, mefinal, edfornecedorI})
        e->clear();
    lbfornecedorI->clear();
    m_grade->fecha();
    lbLimite->hide();
}

void TFrmPagar::LimpaBaixa() {
    cbconta->setCurrentIndex(-1);
    for (QLineEdit* e : {edplanoconta, mepagto, eddocorigem, EdJuros, EdDesconto, edvalorpago})
        e->clear();
    lbplanoconta->clear();
}

// --- Loading ----------------------------------------------------------------------------------------

void TFrmPagar::CarregaDocumento() {
    if (!m_grade->aberto() || m_grade->rowCount() == 0)
        return;
    const int linha = qMax(0, LinhaAtual(DBGrid1));
    CarregaDocumento(m_grade->valor(linha, QStringLiteral("cod")).toInt());
}

void TFrmPagar::CarregaDocumento(int cod) {
    const std::optional<DocPagar> lido = LeDocPagar(cod);
    if (!lido)
        return;
    const DocPagar& d = *lido;
    lbcodigo->setText(QString::number(d.cod));
    edfornecedor->setText(textoInteiro(d.fornecedor));
    lbfornecedor->setText(d.fornecedor ? NomeFornecedor(*d.fornecedor).value_or(QString()) : QString());
    (d.fixa ? rbsim : rbnao)->setChecked(true);
    cbtipo->setCurrentIndex(-1);
    if (!d.tipo.isEmpty())
        for (int i = 0; i < cbtipo->count(); ++i)
            if (cbtipo->itemText(i).section(QStringLiteral(" - "), 0, 0) == d.tipo) {
                cbtipo->setCurrentIndex(i);
                break;
            }
    EdDocumento->setText(d.doc);
    meemissao->setText(DataParaTexto(d.emissao));
    mevencto->setText(DataParaTexto(d.vencto));
    mepgtoate->setText(DataParaTexto(d.pgtoI));
    edvalor->setText(textoDinheiro(d.valor));
    EdJurosVlr->setText(textoDinheiro(d.vlrjuros));
    eddesc->setText(textoDinheiro(d.descontopgto));
    MostraTaxaCampo(EdJurosPerc, d.percjuros.value_or(Taxa()), textoPercentual(d.percjuros));
    MostraTaxaCampo(EdMultaPerc, d.multa.value_or(Taxa()), textoPercentual(d.multa));
    EdLocal->setText(d.localcob);
    Memo1->setPlainText(d.obs);
    Edbanco->setText(textoInteiro(d.banco));
    edagencia->setText(d.ag);
    EdCC->setText(d.contaCorrente);
    Edcheque->setText(textoInteiro(d.cheque));
    // The settlement.
    cbconta->setCurrentIndex(-1);
    if (!d.conta.isEmpty()) {
        const QVariant desc =
            Sql::valor(QStringLiteral("SELECT descricao FROM contascorrente WHERE conta = ?"), {d.conta});
        if (desc.isValid())
            cbconta->setCurrentIndex(cbconta->findText(desc.toString()));
    }
    edplanoconta->setText(d.planoconta);
    lbplanoconta->setText(
        d.planoconta.isEmpty()
            ? QString()
            : Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {d.planoconta})
                  .toString());
    mepagto->setText(DataParaTexto(d.pgto));
    EdJuros->setText(textoDinheiro(d.juros));
    EdDesconto->setText(textoDinheiro(d.desconto));
    edvalorpago->setText(textoDinheiro(d.valorpago));
    eddocorigem->setText(d.docorigem);
    cbpagtoem->setCurrentIndex(-1);
    if (!d.pagtoem.isEmpty())
        for (int i = 0; i < cbpagtoem->count(); ++i)
            if (cbpagtoem->itemText(i).startsWith(d.pagtoem + QLatin1Char('-'))) {
                cbpagtoem->setCurrentIndex(i);
                break;
            }
}

DocPagar TFrmPagar::dadosTela() const {
    DocPagar d;
    d.cod = lbcodigo->text().toInt();
    d.fornecedor = inteiroDe(edfornecedor->text());
    d.fixa = rbsim->isChecked();
    d.tipo = cbtipo->currentIndex() >= 0 ? cbtipo->currentText().left(2) : QString();
    d.doc = EdDocumento->text();
    d.emissao = TextoParaData(meemissao->text());
    d.vencto = TextoParaData(mevencto->text());
    d.pgtoI = TextoParaData(mepgtoate->text());
    d.valor = dinheiroDe(edvalor);
    d.vlrjuros = dinheiroDe(EdJurosVlr);
    d.descontopgto = dinheiroDe(eddesc);
    d.percjuros = percentualDe(EdJurosPerc);
    d.multa = percentualDe(EdMultaPerc);
    d.localcob = EdLocal->text();
    d.obs = Memo1->toPlainText();
    d.banco = inteiroDe(Edbanco->text());
    d.ag = edagencia->text();
    d.contaCorrente = EdCC->text();
    d.cheque = inteiroDe(Edcheque->text());
    return d;
}

// --- Grid -------------------------------------------------------------------------------------------

bool TFrmPagar::AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& hoje) {
    return ExecutaSlot(this, [&] {
        m_grade->abreDocumentos(condicao, valores,
                                hoje.isValid() ? hoje
                                               : Sql::valor(QStringLiteral("SELECT CURDATE()")).toDate());
        lbLimite->setText(
            QStringLiteral("Exibidos os primeiros %1 documentos. Refine a pesquisa.").arg(LimiteGradePagar));
        lbLimite->setVisible(m_grade->cortada());
    });
}

void TFrmPagar::RefazPesquisa() {
    if (m_grade->aberto())
        ExecutaSlot(this, [&] { m_grade->reabre(); });
}

void TFrmPagar::PosicionaGrade(const QString& doc) {
    if (doc.isEmpty())
        return;
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->valor(i, QStringLiteral("doc")).toString() == doc) {
            DBGrid1->setCurrentIndex(m_grade->index(i, 0));
            return;
        }
}

EscopoPagar TFrmPagar::escopo() const {
    return EscopoDoUsuario(m_ctx.usuario(), m_ctx.filial());
}

void TFrmPagar::ConsultarVencidos() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarVencidosPagar(e);
    lbvencidos->setText(l.vencidos > Dinheiro() ? l.vencidos.formata() : Dinheiro().formata());
    AbreGrade(l.condicao, l.valores, e.hoje);
}

void TFrmPagar::ConsultarAVencer() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarAVencerPagar(e);
    const QString texto = l.vencer > Dinheiro() ? l.vencer.formata() : Dinheiro().formata();
    lbvencer->setText(texto);
    lbaberto->setText(texto);
    AbreGrade(l.condicao, l.valores, e.hoje);
}

void TFrmPagar::ConsultarEmAberto() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarEmAbertoPagar(e);
    lbvencidos->setText(l.vencidos.formata());
    lbvencer->setText(l.vencer.formata());
    lbaberto->setText((l.vencidos + l.vencer).formata());
    AbreGrade(l.condicao, l.valores, e.hoje);
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmPagar::novo() {
    // The document on screen stays: a new document starts from it.
    m_modoLancamento = Inclusao;
    ModoEdicao();
    LimpaBaixa();
    PageControl1->setCurrentWidget(tabDados);
    edfornecedor->setFocus();
}

void TFrmPagar::alterar() {
    if (lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_modoLancamento = Alteracao;
    ModoEdicao();
    PageControl1->setCurrentWidget(tabDados);
    edfornecedor->setFocus();
}

void TFrmPagar::gravar() {
    if (m_modoLancamento != Inclusao && m_modoLancamento != Alteracao)
        return;
    if (dataVazia(meemissao) || edfornecedor->text().trimmed().isEmpty() || dataVazia(mevencto) ||
        !dinheiroDe(edvalor)) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("É obrigatório preencher: FORNECEDOR, EMISSÃO, VENCIMENTO E VALOR"),
                          Mensagens::Icone::Erro);
        edfornecedor->setFocus();
        return;
    }
    if (!saiVencimento())
        return;
    const DocPagar d = dadosTela();
    if (m_modoLancamento == Inclusao) {
        int cod = 0;
        try {
            cod = InsereDocPagar(d, m_ctx.filial(), m_ctx.usuario());
        } catch (const std::exception& e) {
            Mensagens::erro(this, QStringLiteral("Erro ao Inserir o Registro"));
            if (const auto* b = dynamic_cast<const ErroBanco*>(&e); b && b->conexaoPerdida())
                MostraErroBanco(this, *b);
            cancelar();
            return;
        }
        lbcodigo->setText(QString::number(cod));
    } else {
        if (d.cod == 0) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        bool gravou = false;
        try {
            gravou = AlteraDocPagar(d, m_ctx.usuario());
        } catch (const std::exception& e) {
            if (const auto* b = dynamic_cast<const ErroBanco*>(&e); b && b->conexaoPerdida())
                MostraErroBanco(this, *b);
        }
        if (!gravou) {
            Mensagens::erro(this, QStringLiteral("Erro ao Atualizar Registro!"));
            cancelar();
            return;
        }
    }
    ModoConsulta();
    btnovo->setFocus();
}

void TFrmPagar::excluir() {
    if (edfornecedor->text().trimmed().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Fornecedor"));
        PageControl1->setCurrentWidget(tabConsulta);
        DBGrid1->setFocus();
        return;
    }
    if (lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
        return;
    // A cancelled prompt gives an empty reason; the deletion goes on.
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão do Título"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        motivo.clear();
    ExcluiDocPagar(dadosTela(), motivo, m_ctx.usuario());
    LimpaCampos();
    RefazPesquisa();
}

void TFrmPagar::cancelar() {
    if (!m_modo->emEdicao() && m_modoLancamento != Baixa) {
        close();
        return;
    }
    ModoConsulta();
    LimpaCampos();
}

void TFrmPagar::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        CarregaDocumento();
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmPagar::saiFornecedor() {
    const QString texto = edfornecedor->text().trimmed();
    if (texto.isEmpty())
        return true;
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto)) {
        if (!ExecutaSlot(this, [&] { nome = NomeFornecedor(*codigo); }))
            return true;
    }
    if (nome) {
        lbfornecedor->setText(*nome);
        return true;
    }
    edfornecedor->setFocus();
    Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
    return false;
}

bool TFrmPagar::saiDocumento() {
    if (EdDocumento->text().isEmpty() || m_modoLancamento != Inclusao)
        return true;
    const auto fornecedor = inteiroDe(edfornecedor->text());
    if (!fornecedor)
        return true;
    bool lancado = false;
    if (!ExecutaSlot(this, [&] { lancado = DocumentoPagarJaLancado(EdDocumento->text(), *fornecedor); }))
        return true;
    if (!lancado)
        return true;
    EdDocumento->setFocus();
    EdDocumento->selectAll();
    MensagemSimples(this, QStringLiteral("Documento já Lançado"));
    return false;
}

bool TFrmPagar::saiVencimento() {
    const QDate vencto = TextoParaData(mevencto->text());
    const QDate emissao = TextoParaData(meemissao->text());
    if (!vencto.isValid() || !emissao.isValid() || vencto >= emissao)
        return true;
    mevencto->setFocus();
    Mensagens::aviso(this, QStringLiteral("Data de Vencimento inferior à Data de Emissão!!"));
    return false;
}

bool TFrmPagar::saiPercentual(QLineEdit* campo) {
    if (campo->text().trimmed().isEmpty())
        return true;
    const std::optional<Taxa> v = Taxa::deTexto(campo->text());
    if (!v) {
        campo->setFocus();
        Mensagens::erro(this,
                        QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(campo->text()));
        return false;
    }
    campo->setText(v->formata());
    return true;
}

bool TFrmPagar::saiCheque() {
    if (m_modoLancamento != Inclusao || !TipoChequePagar(cbtipo->currentText().left(2)))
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
                     [&] { cod = DocumentoPagarDoCheque(*banco, edagencia->text(), EdCC->text(), *cheque); }))
        return true;
    if (!cod)
        return true;
    // The document that holds the cheque replaces the consult list and the entry.
    MensagemSimples(this, QStringLiteral("Cheque já Lançado"));
    cancelar();
    AbreGrade(QStringLiteral("where (D.fornecedor=F.codigo) and (D.cod = ?)"), {*cod});
    protegido([this] { CarregaDocumento(); });
    return true;
}

bool TFrmPagar::saiConta() {
    if (cbconta->currentText().isEmpty())
        return true;
    std::optional<QString> conta;
    if (!ExecutaSlot(this, [&] { conta = ContaDaDescricao(cbconta->currentText()); }) || conta)
        return true;
    cbconta->setCurrentIndex(-1);
    cbconta->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    return false;
}

bool TFrmPagar::saiPlanoConta() {
    const QString codigo = edplanoconta->text();
    if (codigo.isEmpty())
        return true;
    PlanoDaBaixa p;
    if (!ExecutaSlot(this, [&] { p = VerificaPlanoDaBaixa(codigo); }))
        return true;
    if (p.situacao == PlanoDaBaixa::Localizado) {
        lbplanoconta->setText(p.descricao);
        return true;
    }
    edplanoconta->setFocus();
    if (p.situacao == PlanoDaBaixa::Invalido) {
        edplanoconta->clear();
        Mensagens::informa(this, QStringLiteral("Plano de Conta Inválido"));
    } else {
        Mensagens::informa(this, QStringLiteral("Plano de Conta não Localizado"));
    }
    return false;
}

// The amount paid follows the interest and the discount typed: the document's amount, plus the
// interest, less the discount (leaving either box again gives the same figure).
bool TFrmPagar::saiJuros() {
    if (!EdJuros->text().trimmed().isEmpty())
        edvalorpago->setText((valorDe(edvalor) + valorDe(EdJuros) - valorDe(EdDesconto)).formata());
    return true;
}

bool TFrmPagar::saiDesconto() {
    if (!EdDesconto->text().trimmed().isEmpty())
        edvalorpago->setText((valorDe(edvalor) + valorDe(EdJuros) - valorDe(EdDesconto)).formata());
    return true;
}

// --- Settlement -------------------------------------------------------------------------------------

void TFrmPagar::baixar() {
    if (lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const auto pago = dinheiroDe(edvalorpago);
    if ((pago && *pago != Dinheiro()) || !dataVazia(mepagto)) {
        cancelaBaixa();
        return;
    }
    LimpaBaixa();
    m_modoLancamento = Baixa;
    if (const auto fornecedor = inteiroDe(edfornecedor->text()))
        if (const auto plano = PlanoContaFornecedor(*fornecedor)) {
            edplanoconta->setText(plano->first);
            lbplanoconta->setText(plano->second);
        }
    edvalorpago->setText(valorDe(edvalor).formata());
    P_Baixar->setEnabled(true);
    btconfirmar->setEnabled(true);
    btbaixar->setEnabled(false);
    cbconta->setFocus();
}

void TFrmPagar::encerraBaixa() {
    m_modoLancamento = Consulta;
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
    btbaixar->setEnabled(true);
}

void TFrmPagar::confirmar() {
    if (m_modoLancamento != Baixa)
        return;
    const QString doc = EdDocumento->text();
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Baixa?"))) {
        encerraBaixa();
        RefazPesquisa();
        LimpaBaixa();
        PosicionaGrade(doc);
        return;
    }
    // Everything is checked before anything is written.
    const std::optional<QString> conta = ContaDaDescricao(cbconta->currentText());
    if (!conta) {
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        cbconta->setFocus();
        return;
    }
    BaixaPagar b;
    b.cod = lbcodigo->text().toInt();
    b.conta = *conta;
    b.planoconta = edplanoconta->text();
    b.pgto = TextoParaData(mepagto->text());
    if (!b.pgto.isValid()) {
        mepagto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    b.valorPago = valorDe(edvalorpago);
    if (b.valorPago <= Dinheiro()) {
        edvalorpago->setFocus();
        Mensagens::informa(this, QStringLiteral("Informe o Valor Pago"));
        return;
    }
    b.juros = dinheiroDe(EdJuros);
    b.desconto = valorDe(EdDesconto);
    b.obs = Memo1->toPlainText();
    b.docorigem = eddocorigem->text();
    b.pagtoem = cbpagtoem->currentIndex() >= 0 ? cbpagtoem->currentText().left(1) : QString();
    const bool resto =
        valorDe(edvalor) > b.valorPago && Mensagens::pergunta(this, QStringLiteral("Confirma Lançamento?"),
                                                              QStringLiteral("Pagamento por Conta"));
    bool gravou = false;
    try {
        BaixaDocPagar(b, resto, m_ctx.usuario());
        gravou = true;
    } catch (const ErroBaixaPagar& e) {
        encerraBaixa();
        LimpaBaixa();
        Mensagens::informa(this, e.mensagem());
        return;
    } catch (const ErroDocumentoPorConta& e) {
        encerraBaixa();
        LimpaBaixa();
        Mensagens::aviso(this, e.mensagem());
        return;
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
    }
    encerraBaixa();
    if (!gravou) {
        Mensagens::erro(this, QStringLiteral("Erro ao Inserir Registro!"));
        LimpaCampos();
        RefazPesquisa();
        return;
    }
    RefazPesquisa();
    PosicionaGrade(doc);
    CarregaDocumento(b.cod);
    if (Mensagens::pergunta(this, QStringLiteral("Deseja Inserir Registros?"),
                            QStringLiteral("Centro de Custo")) &&
        p_centrocusto->isHidden())
        centroCusto();
    // A fixed expense rolls over: next month's instance, ready to save.
    if (rbsim->isChecked()) {
        const QDate vencto = TextoParaData(mevencto->text());
        if (vencto.isValid())
            mevencto->setText(DataParaTexto(vencto.addDays(30)));
        novo();
    }
}

void TFrmPagar::cancelaBaixa() {
    // The loaded account must be one before the cancellation starts.
    if (!ContaDaDescricao(cbconta->currentText())) {
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja cancelar baixa?"),
                             QStringLiteral("Título Já Baixado")))
        return;
    // A cancelled prompt gives an empty reason; the cancellation goes on.
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Cancelamento da Baixa"),
                              QStringLiteral("Digite Motivo do Cancelamento"), motivo))
        motivo.clear();
    const QString doc = EdDocumento->text();
    const int cod = lbcodigo->text().toInt();
    try {
        CancelaBaixaDocPagar(cod, motivo, m_ctx.usuario());
    } catch (const ErroBaixaPagar& e) {
        Mensagens::informa(this, e.mensagem());
        return;
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        Mensagens::erro(this, QStringLiteral("Erro ao Inserir Registro!"));
        return;
    }
    LimpaBaixa();
    RefazPesquisa();
    PosicionaGrade(doc);
}

// --- Cost-centre split ------------------------------------------------------------------------------

void TFrmPagar::centroCusto() {
    if (!p_centrocusto->isHidden()) {
        m_centrocusto->fecha();
        p_centrocusto->hide();
        p_centrocusto->setEnabled(false);
        btnovo->setFocus();
        return;
    }
    if (edvalorpago->text().trimmed().isEmpty())
        return;
    m_centrocusto->abre(SqlCentroCustoPagar(), ValoresCentroCustoPagar(EdDocumento->text()));
    p_centrocusto->show();
    p_centrocusto->setEnabled(true);
    edvalorc->clear();
    edfornecedorC->setFocus();
}

bool TFrmPagar::saiFornecedorC() {
    const QString texto = edfornecedorC->text().trimmed();
    if (texto.isEmpty())
        return true;
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto))
        if (!ExecutaSlot(this, [&] { nome = NomeFornecedor(*codigo); }))
            return true;
    if (nome) {
        lbfornecedorC->setText(*nome);
        return true;
    }
    edfornecedorC->setFocus();
    Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
    return false;
}

void TFrmPagar::insereCentroCusto() {
    const auto fornecedor = inteiroDe(edfornecedorC->text());
    const auto valor = dinheiroDe(edvalorc);
    if (!fornecedor || !valor)
        return;
    const std::optional<QString> nome = NomeFornecedor(*fornecedor);
    if (!nome) {
        edfornecedorC->setFocus();
        Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
        return;
    }
    CentroCustoPagar c;
    c.data = TextoParaData(mepagto->text());
    if (!c.data.isValid()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    c.fornecedor = *fornecedor;
    c.nome = *nome;
    c.documento = EdDocumento->text();
    c.valor = *valor;
    InsereCentroCustoPagar(c, m_ctx.usuario());
    m_centrocusto->reabre();
    edfornecedorC->clear();
    lbfornecedorC->clear();
    edvalorc->clear();
    edfornecedorC->setFocus();
}

void TFrmPagar::excluiCentroCusto() {
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_centrocusto->rowCount())
        return;
    const int codigo = m_centrocusto->valor(linha, QStringLiteral("codigo")).toInt();
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
        return;
    // A cancelled prompt gives an empty reason; the deletion goes on.
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão Centro de Custo"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        motivo.clear();
    ExcluiCentroCustoPagar(codigo, motivo, m_ctx.usuario());
    m_centrocusto->reabre();
}

// --- Consult tab ------------------------------------------------------------------------------------

OpcaoPagar TFrmPagar::opcao() const {
    if (rb1->isChecked())
        return OpcaoPagar::Vencidas;
    if (rb2->isChecked())
        return OpcaoPagar::AVencer;
    if (rb5->isChecked())
        return OpcaoPagar::EmAberto;
    return OpcaoPagar::Geral;
}

FiltrosPagar TFrmPagar::filtros() const {
    FiltrosPagar f;
    f.emissaoIni = MeDataInicial->text();
    f.emissaoFim = MeDataFinal->text();
    f.venctoIni = medtinicial->text();
    f.venctoFim = medtfinal->text();
    f.pgtoIni = meinicial->text();
    f.pgtoFim = mefinal->text();
    f.fornecedor = edfornecedorI->text();
    f.nomeFornecedor = lbfornecedorI->text();
    f.conta = edccger->text();
    f.tipo = cbtipoI->currentIndex() >= 0 ? cbtipoI->currentText() : QString();
    f.documento = eddoc->text();
    f.valor = edvlrdoc->text();
    f.autorizacao = edautorizacao->text();
    return f;
}

void TFrmPagar::consultar() {
    const EscopoPagar e = escopo();
    for (QLabel* l : {lbvencidos, lbvencer, lbaberto, lbliquidados, lbtotal})
        l->clear();
    ResultadoPesquisaPagar r;
    try {
        r = PesquisaPagar(opcao(), filtros(), e);
    } catch (const ErroPesquisaPagar& erro) {
        Mensagens::informa(this, erro.mensagem());
        return;
    }
    if (r.linha == 0) {
        Mensagens::informa(this, r.aviso);
        return;
    }
    if (r.listaRapida)
        LimpaTotais();
    AbreGrade(r.condicao, r.valores, e.hoje);
    lbvencidos->setText(r.vencidos);
    lbvencer->setText(r.vencer);
    lbaberto->setText(r.aberto);
    lbliquidados->setText(r.liquidados);
    lbtotal->setText(r.total);
}

bool TFrmPagar::saiFornecedorI() {
    const QString texto = edfornecedorI->text().trimmed();
    if (texto.isEmpty()) {
        lbfornecedorI->clear();
        return true;
    }
    std::optional<QString> nome;
    if (const auto codigo = inteiroDe(texto))
        if (!ExecutaSlot(this, [&] { nome = NomeFornecedor(*codigo); }))
            return true;
    if (nome) {
        lbfornecedorI->setText(*nome);
        return true;
    }
    edfornecedorI->setFocus();
    Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
    return false;
}

bool TFrmPagar::saiContaGerencial() {
    const QString texto = edccger->text();
    if (texto.isEmpty()) {
        lbccger->clear();
        return true;
    }
    std::optional<QString> descricao;
    if (!ExecutaSlot(this, [&] { descricao = DescricaoPlanoConta(texto); }))
        return true;
    if (descricao) {
        lbccger->setText(*descricao);
        return true;
    }
    edccger->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Localizada"));
    return false;
}

void TFrmPagar::relatorio() {
    const Relatorio::Linhas linhas = m_grade->linhasCompletas();
    Relatorio::Definicao rel;
    if (isBlankDate(mefinal->text()))
        rel = DefinicaoListagemPagar(TituloListagemPagar(opcao(), edccger->text(), lbccger->text()));
    else
        rel = DefinicaoListagemPagos(
            TituloListagemPagos(meinicial->text(), mefinal->text(), edccger->text(), lbccger->text()));
    if (!Relatorio::confereTamanho(linhas.size(), this))
        return;
    Relatorio::visualiza(rel.monta(linhas), this);
}

void TFrmPagar::autorizacao() {
    const QString emitente = lbccger->text();
    if (!m_grade->aberto() || m_grade->rowCount() == 0) {
        Mensagens::erro(this, QStringLiteral("Preencha o Período do Pagamento e clique em Consultar"));
        mefinal->setFocus();
        return;
    }
    while (m_grade->canFetchMore())
        m_grade->fetchMore();
    QList<int> documentos;
    for (int i = 0; i < m_grade->rowCount(); ++i)
        documentos << m_grade->valor(i, QStringLiteral("cod")).toInt();
    const QList<QVariantMap> linhas = LinhasAutorizacaoPagar(documentos, emitente);
    Relatorio::visualiza(DefinicaoAutorizacaoPagar(AssinaturaDiretor()).monta(linhas), this);
}

void TFrmPagar::autoriza() {
    const int linha = LinhaAtual(DBGrid1);
    if (!m_grade->aberto() || linha < 0 || linha >= m_grade->rowCount())
        return;
    if (NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro)) != QLatin1Char('5')) {
        Mensagens::informa(this, QStringLiteral("Contate o Administrador"),
                           QStringLiteral("Operação não Autorizada"));
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Autorização de Pagamento")))
        return;
    const int cod = m_grade->valor(linha, QStringLiteral("cod")).toInt();
    AlternaAutorizacaoPagar(cod, m_ctx.usuario());
    m_grade->reabre();
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->valor(i, QStringLiteral("cod")).toInt() == cod) {
            PosicionaLinha(DBGrid1, i);
            break;
        }
}
