#include "ledger/UnitFrmCentroCusto.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmFinanceiro.h"
#include "routines/TextoValor.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TFrmCentroCusto::TFrmCentroCusto(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmCentroCusto"));
    setWindowTitle(QStringLiteral("Financeiro - Centro de Custo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->campoData(medata, true);
    m_conv->campoValor(edvalor);
    m_conv->aoSair(edhistorico, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason && btgravar->isEnabled())
            btgravar->setFocus();
        return true;
    });
    Maiusculas(edsigla_transpI);
    Maiusculas(edsigla_transp);
    Maiusculas(edhistorico);

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->comando(Comando::Extra1, btfiltrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar([this] { LimpaCentroCusto(); });
    m_modo->ModoConsulta();

    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(btprimeiro, &QPushButton::clicked, this, [this] { navega(Navegacao::Primeiro); });
    ConectaSlot(btanterior, &QPushButton::clicked, this, [this] { navega(Navegacao::Anterior); });
    ConectaSlot(btproximo, &QPushButton::clicked, this, [this] { navega(Navegacao::Proximo); });
    ConectaSlot(btultimo, &QPushButton::clicked, this, [this] { navega(Navegacao::Ultimo); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this, [this] {
        if (!m_modo->emEdicao())
            PreencheCentroCusto();
    });

    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    medatainicial->setText(hoje);
    medatafinal->setText(hoje);
    ExecutaSlot(this, [this] {
        edhistorico->addItems(HistoricosCentroCusto());
        edhistorico->setCurrentIndex(-1);
        filtrar();
    });
}

TFrmCentroCusto::~TFrmCentroCusto() = default;

ModeloRegistro* TFrmCentroCusto::centrocusto() const {
    return m_modelo;
}

void TFrmCentroCusto::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    const auto botao = [this](QLayout* l, const QString& texto, const QString& dica = QString()) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    const auto edit = [](QWidget* pai, const char* nome, int tamanho) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    medatainicial = edit(this, "medatainicial", 0);
    filtro->addWidget(medatainicial);
    filtro->addWidget(new QLabel(QStringLiteral("à"), this));
    medatafinal = edit(this, "medatafinal", 0);
    filtro->addWidget(medatafinal);
    filtro->addWidget(new QLabel(QStringLiteral("Transportadora"), this));
    edsigla_transpI = edit(this, "edsigla_transpI", 2);
    edsigla_transpI->setFixedWidth(40);
    filtro->addWidget(edsigla_transpI);
    btfiltrar = botao(filtro, QStringLiteral("&Filtrar"));
    filtro->addStretch(1);
    raiz->addLayout(filtro);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloValores({QStringLiteral("entrada"), QStringLiteral("saida")}, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(640, 220);
    raiz->addWidget(DBGrid1, 1);

    P_Dados = new QFrame(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    auto* g = new QGridLayout(P_Dados);
    const auto rotulo = [this](const QString& t) { return new QLabel(t, P_Dados); };
    rbentrada = new QRadioButton(QStringLiteral("Entrada"), P_Dados);
    rbentrada->setObjectName(QStringLiteral("rbentrada"));
    rbsaida = new QRadioButton(QStringLiteral("Saida"), P_Dados);
    rbsaida->setObjectName(QStringLiteral("rbsaida"));
    auto* grupo = new QButtonGroup(P_Dados);
    grupo->addButton(rbentrada);
    grupo->addButton(rbsaida);
    rbentrada->setChecked(true);
    edsigla_transp = edit(P_Dados, "edsigla_transp", 2);
    medata = edit(P_Dados, "medata", 0);
    edvalor = edit(P_Dados, "edvalor", 20);
    edvalor->setAlignment(Qt::AlignRight);
    edhistorico = new QComboBox(P_Dados);
    edhistorico->setObjectName(QStringLiteral("edhistorico"));
    edhistorico->setEditable(true);
    edhistorico->setInsertPolicy(QComboBox::NoInsert);
    edhistorico->lineEdit()->setMaxLength(80);
    lbcodigo = new QLabel(P_Dados);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(rotulo(QStringLiteral("Tipo Movimento")));
    tipo->addWidget(rbentrada);
    tipo->addWidget(rbsaida);
    g->addLayout(tipo, 0, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Favorecido")), 1, 0);
    g->addWidget(edsigla_transp, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Data")), 1, 2);
    g->addWidget(medata, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Valor R$")), 1, 4);
    g->addWidget(edvalor, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Histórico")), 2, 0);
    g->addWidget(edhistorico, 2, 1, 1, 5);
    raiz->addWidget(P_Dados);

    auto* botoes = new QHBoxLayout;
    btprimeiro = botao(botoes, QStringLiteral("|<"), QStringLiteral("Primeiro Registro"));
    btanterior = botao(botoes, QStringLiteral("<"), QStringLiteral("Registro Anterior"));
    btproximo = botao(botoes, QStringLiteral(">"), QStringLiteral("Próximo Registro"));
    btultimo = botao(botoes, QStringLiteral(">|"), QStringLiteral("Último Registro"));
    btnovo = botao(botoes, QStringLiteral("Novo"));
    btgravar = botao(botoes, QStringLiteral("Gravar"));
    btalterar = botao(botoes, QStringLiteral("Alterar"));
    btexcluir = botao(botoes, QStringLiteral("Excluir"));
    btrelatorio = botao(botoes, QStringLiteral("Relatório"));
    btcancelar = botao(botoes, QStringLiteral("Sair"));
    raiz->addLayout(botoes);

    QWidget::setTabOrder(rbentrada, rbsaida);
    QWidget::setTabOrder(rbsaida, edsigla_transp);
    QWidget::setTabOrder(edsigla_transp, medata);
    QWidget::setTabOrder(medata, edvalor);
    QWidget::setTabOrder(edvalor, edhistorico);
    QWidget::setTabOrder(edhistorico, btgravar);
}

void TFrmCentroCusto::filtrar() {
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    if (!inicio.isValid() || !fim.isValid())
        return;
    const ConsultaSql c = SqlCentroCusto(inicio, fim, edsigla_transpI->text().trimmed());
    m_modelo->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                             {QStringLiteral("saida"), QStringLiteral("Saída")}});
}

void TFrmCentroCusto::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        PreencheCentroCusto();
}

void TFrmCentroCusto::PreencheCentroCusto() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QSqlRecord r = m_modelo->record(linha);
    m_codigo = r.value(QStringLiteral("codigo")).toInt();
    lbcodigo->setText(QString::number(m_codigo));
    edsigla_transp->setText(r.value(QStringLiteral("sigla_transp")).toString());
    medata->setText(DataParaTexto(Sql::data(r.value(QStringLiteral("data")))));
    edhistorico->setCurrentText(r.value(QStringLiteral("historico")).toString());
    const double entrada = r.value(QStringLiteral("entrada")).toDouble();
    if (entrada > 0) {
        rbentrada->setChecked(true);
        edvalor->setText(Dinheiro::deDouble(entrada).formata());
    } else {
        rbsaida->setChecked(true);
        const QVariant saida = r.value(QStringLiteral("saida"));
        edvalor->setText(saida.isNull() ? QString() : Dinheiro::deDouble(saida.toDouble()).formata());
    }
}

void TFrmCentroCusto::LimpaCentroCusto() {
    edsigla_transp->clear();
    edhistorico->setCurrentText(QString());
    edvalor->clear();
    medata->clear();
}

void TFrmCentroCusto::novo() {
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    edsigla_transp->setFocus();
}

void TFrmCentroCusto::alterar() {
    if (m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        DBGrid1->setFocus();
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    edsigla_transp->setFocus();
}

EntradaCentroCusto TFrmCentroCusto::dadosTela() const {
    EntradaCentroCusto e;
    e.codigo = m_codigo;
    e.sigla = edsigla_transp->text().trimmed();
    e.data = TextoParaData(medata->text());
    e.historico = edhistorico->currentText();
    e.entrada = rbentrada->isChecked();
    e.valor = edvalor->text();
    return e;
}

void TFrmCentroCusto::gravar() {
    if (!m_modo->emEdicao())
        return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    if (!novo && m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const EntradaCentroCusto e = dadosTela();
    int codigo = m_codigo;
    const QString mensagem = novo ? InsereCentroCustoManual(e, m_ctx.usuario(), &codigo)
                                  : AlteraCentroCustoManual(e, m_ctx.usuario());
    if (!mensagem.isEmpty()) {
        Mensagens::informa(this, mensagem);
        return;
    }
    m_modo->voltaConsulta();
    filtrar();
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            PreencheCentroCusto();
            break;
        }
    btnovo->setFocus();
}

void TFrmCentroCusto::excluir() {
    if (m_codigo == 0 || edsigla_transp->text().trimmed().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        DBGrid1->setFocus();
        return;
    }
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta,
                          Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar) != Mensagens::Sim)
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão do Título"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        motivo.clear();
    ExcluiCentroCustoManual(dadosTela(), motivo, m_ctx.usuario());
    LimpaCentroCusto();
    m_codigo = 0;
    lbcodigo->clear();
    filtrar();
}

void TFrmCentroCusto::cancelar() {
    m_modo->CancelaOuSai();
}
