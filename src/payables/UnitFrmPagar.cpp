#include "payables/UnitFrmPagar.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "payables/core/BaixaPagar.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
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

QString textoPercentual(const std::optional<double>& v) {
    return v ? FormataPercentual(*v) : QString();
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

std::optional<double> percentualDe(const QLineEdit* e) {
    return TextoParaValorOpcional(e->text());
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

QVariant DocPagarGeral::data(const QModelIndex& indice, int papel) const {
    const QVariant v = ModeloRegistro::data(indice, papel);
    if (papel == Qt::DisplayRole && indice.isValid()) {
        const QString coluna = record().fieldName(indice.column());
        if (coluna == QLatin1String("percjuros") || coluna == QLatin1String("multa") ||
            coluna == QLatin1String("atraso"))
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
    // Clicking Cancelar does not take the focus, so that no exit rule runs on the way out.
    btcancelar->setFocusPolicy(Qt::NoFocus);
    layoutDados->addWidget(Panel3);
    layoutDados->addStretch(1);
    PageControl1->addTab(tabDados, QStringLiteral("Dados Gerais"));

    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btbaixar, &QPushButton::clicked, this, [this] { baixar(); });
    ConectaSlot(btconfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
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
    cbtipoI = new QComboBox(tabConsulta);
    edfornecedorI = new QLineEdit(tabConsulta);
    edfornecedorI->setMaxLength(9);
    edfornecedorI->setToolTip(QStringLiteral("Pressione F10 para consultar o fornecedor"));
    lbfornecedorI = new QLabel(tabConsulta);
    edccger = new QLineEdit(tabConsulta);
    MeDataInicial = new QLineEdit(tabConsulta);
    MeDataFinal = new QLineEdit(tabConsulta);
    medtinicial = new QLineEdit(tabConsulta);
    medtfinal = new QLineEdit(tabConsulta);
    meinicial = new QLineEdit(tabConsulta);
    mefinal = new QLineEdit(tabConsulta);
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
    P_filtros->addWidget(rotulo("Conta", tabConsulta), 2, 3);
    P_filtros->addWidget(edccger, 2, 4);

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
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), tabConsulta);
    BitBtn1->setAutoDefault(false);
    lc->addWidget(BitBtn1, 0, Qt::AlignRight);
    PageControl1->addTab(tabConsulta, QStringLiteral("&Consulta"));

    m_grade = new DocPagarGeral(this);
    DBGrid1->setModel(m_grade);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nome"), QStringLiteral("Fornecedor")},
                             {QStringLiteral("doc"), QStringLiteral("Documento")},
                             {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                             {QStringLiteral("emissao"), QStringLiteral("Emissão")},
                             {QStringLiteral("vencto"), QStringLiteral("Vencto")},
                             {QStringLiteral("valor"), QStringLiteral("Valor")},
                             {QStringLiteral("atraso"), QStringLiteral("Atraso")},
                             {QStringLiteral("juros1"), QStringLiteral("Juros")},
                             {QStringLiteral("multa1"), QStringLiteral("Multa")},
                             {QStringLiteral("valoratraso"), QStringLiteral("Vlr Atualizado")},
                             {QStringLiteral("pgto"), QStringLiteral("Pagamento")},
                             {QStringLiteral("valorpago"), QStringLiteral("Vlr Pago")}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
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

    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->campoData(mepagto, true);
    m_conv->aoSair(EdJuros, [this] { return saiJuros(); });
    m_conv->aoSair(EdDesconto, [this] { return saiDesconto(); });
    m_conv->aoSair(edplanoconta, [this] { return saiPlanoConta(); });

    // F10: the people registry as a pick list (into the search's payee while browsing, else into the
    // document's), and the chart of accounts into the settlement's plan code.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Pagar));
    m_chamador->destino(Consulta::CadFornecedores,
                        [this] { return btnovo->isEnabled() ? edfornecedorI : edfornecedor; });
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edfornecedor, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edfornecedorI, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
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
    EdJurosPerc->setText(textoPercentual(d.percjuros));
    EdMultaPerc->setText(textoPercentual(d.multa));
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

bool TFrmPagar::AbreGrade(const QString& condicao, const QVariantList& valores) {
    return ExecutaSlot(this, [&] { m_grade->abre(SelectGradePagar() + condicao, valores); });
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

void TFrmPagar::mostraLista(const ListaRapidaPagar& l) {
    AbreGrade(l.condicao, l.valores);
}

void TFrmPagar::ConsultarVencidos() {
    const ListaRapidaPagar l = ConsultarVencidosPagar(escopo());
    lbvencidos->setText(l.vencidos > Dinheiro() ? l.vencidos.formata() : QStringLiteral("0.00"));
    mostraLista(l);
}

void TFrmPagar::ConsultarAVencer() {
    const ListaRapidaPagar l = ConsultarAVencerPagar(escopo());
    const QString texto = l.vencer > Dinheiro() ? l.vencer.formata() : QStringLiteral("0.00");
    lbvencer->setText(texto);
    lbaberto->setText(texto);
    mostraLista(l);
}

void TFrmPagar::ConsultarEmAberto() {
    const ListaRapidaPagar l = ConsultarEmAbertoPagar(escopo());
    lbvencidos->setText(l.vencidos.formata());
    lbvencer->setText(l.vencer.formata());
    lbaberto->setText((l.vencidos + l.vencer).formata());
    mostraLista(l);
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
    const std::optional<double> v = TextoParaValorOpcional(campo->text());
    if (!v) {
        campo->setFocus();
        Mensagens::erro(this,
                        QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(campo->text()));
        return false;
    }
    campo->setText(FormataPercentual(*v));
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
    if (!ExecutaSlot(this, [&] { conta = ContaPagarDaDescricao(cbconta->currentText()); }) || conta)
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
    PlanoDaBaixaPagar p;
    if (!ExecutaSlot(this, [&] { p = VerificaPlanoDaBaixaPagar(codigo); }))
        return true;
    if (p.situacao == PlanoDaBaixaPagar::Localizado) {
        lbplanoconta->setText(p.descricao);
        return true;
    }
    edplanoconta->setFocus();
    if (p.situacao == PlanoDaBaixaPagar::Invalido) {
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
    const std::optional<QString> conta = ContaPagarDaDescricao(cbconta->currentText());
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
    if (!ContaPagarDaDescricao(cbconta->currentText())) {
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
