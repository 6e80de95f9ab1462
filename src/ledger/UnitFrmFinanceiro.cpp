#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/UnitFrmRelCCImp.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmPlanoContasCons.h"
#include "registries/ConsultaF10.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

QVariant ModeloValores::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::DisplayRole || papel == Qt::TextAlignmentRole) {
        const QString coluna = record().fieldName(indice.column());
        if (m_colunasValor.contains(coluna)) {
            if (papel == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            const QVariant v = QSqlQueryModel::data(indice, Qt::DisplayRole);
            return v.isNull() ? QVariant(QString()) : QVariant(Dinheiro::deDouble(v.toDouble()).formata());
        }
        if (papel == Qt::DisplayRole && coluna == QLatin1String("data"))
            return DataParaTexto(Sql::data(QSqlQueryModel::data(indice, Qt::DisplayRole)));
    }
    return ModeloRegistro::data(indice, papel);
}

namespace {

QString textoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmFinanceiro::TFrmFinanceiro(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmFinanceiro"));
    setWindowTitle(QStringLiteral("Financeiro - Fluxo Caixa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->campoData(medata, true);
    m_conv->campoValor(edvalor);
    m_conv->campoCadastrado(edcc, QStringLiteral("contascorrente"), QStringLiteral("conta"),
                            QStringLiteral("Conta não Cadastrada"), true, false);
    m_conv->campoCadastrado(edcontaI, QStringLiteral("contascorrente"), QStringLiteral("conta"),
                            QStringLiteral("Conta não Cadastrada"), true, false);
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->aoSair(edplanoconta, [this] { return saiPlanoConta(); });
    m_conv->aoSair(edcontrapartida, [this] { return saiContraPartida(); });
    m_conv->aoSair(cbcontrapartida, [this] { return saiContraPartidaDescricao(); });
    Maiusculas(edcc);
    Maiusculas(edhistoricoI);
    Maiusculas(edcontaI);
    Maiusculas(eddoc);
    Maiusculas(eddocorigem);
    Maiusculas(edhistorico);
    Maiusculas(edcontrapartida);
    Minusculas(edplanoconta);
    Maiusculas(edsigla_transp);
    m_conv->campoValor(edvalorc);
    m_conv->tecla(DBGrid1, Qt::Key_Delete, [this] { ExecutaSlot(this, [this] { desfazPagamento(); }); });

    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Financeiro));
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsulta<TFrmPlanoContasCons>(this, m_ctx); });

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Extra1, btfiltrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar([this] { LimpaLancamento(); });
    m_modo->ModoConsulta();
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { AbreExtratoConta(this, m_ctx); });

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
    ConectaSlot(btcentrocusto, &QPushButton::clicked, this, [this] { centroCusto(); });
    ConectaSlot(BitBtn3, &QPushButton::clicked, this, [this] { insereCentroCusto(); });
    ConectaSlot(DBGrid2, &QTableView::doubleClicked, this, [this] { excluiCentroCusto(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this, [this] {
        if (!m_modo->emEdicao())
            PreencheLancamento();
    });

    const QString hoje = textoData(QDate::currentDate());
    medatainicial->setText(hoje);
    medatafinal->setText(hoje);
    ExecutaSlot(this, [this] {
        carregaListas();
        filtrar();
    });
}

TFrmFinanceiro::~TFrmFinanceiro() = default;

void TFrmFinanceiro::montaTela() {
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
    const auto combo = [](QWidget* pai, const char* nome, bool ordena) {
        auto* c = new QComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setProperty("ordena", ordena);
        return c;
    };

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    medatainicial = edit(this, "medatainicial", 0);
    filtro->addWidget(medatainicial);
    auto* ate = new QLabel(QStringLiteral("à"), this);
    ate->setObjectName(QStringLiteral("lbate"));
    filtro->addWidget(ate);
    // Holds the code of the selected movement; not shown.
    lbcodigo = new QLabel(QStringLiteral("à"), this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    medatafinal = edit(this, "medatafinal", 0);
    filtro->addWidget(medatafinal);
    filtro->addWidget(new QLabel(QStringLiteral("Conta"), this));
    edcc = combo(this, "edcc", true);
    edcc->setMinimumWidth(80);
    filtro->addWidget(edcc);
    filtro->addWidget(new QLabel(QStringLiteral("Histórico"), this));
    edhistoricoI = edit(this, "edhistoricoI", 80);
    filtro->addWidget(edhistoricoI, 1);
    btfiltrar = botao(filtro, QStringLiteral("&Filtrar"));
    raiz->addLayout(filtro);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloValores({QStringLiteral("credito"), QStringLiteral("debito")}, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(760, 220);
    raiz->addWidget(DBGrid1, 1);

    P_Dados = new QFrame(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    auto* g = new QGridLayout(P_Dados);
    const auto rotulo = [this](const QString& t) { return new QLabel(t, P_Dados); };
    edcontaI = edit(P_Dados, "edcontaI", 10);
    cbconta = combo(P_Dados, "cbconta", true);
    medata = edit(P_Dados, "medata", 0);
    eddoc = edit(P_Dados, "eddoc", 15);
    eddocorigem = edit(P_Dados, "eddocorigem", 15);
    edhistorico = combo(P_Dados, "edhistorico", false);
    edhistorico->lineEdit()->setMaxLength(80);
    edplanoconta = edit(P_Dados, "edplanoconta", 10);
    lbplanoconta = new QLabel(P_Dados);
    lbplanoconta->setObjectName(QStringLiteral("lbplanoconta"));
    rbentrada = new QRadioButton(QStringLiteral("Entrada"), P_Dados);
    rbentrada->setObjectName(QStringLiteral("rbentrada"));
    rbsaida = new QRadioButton(QStringLiteral("Saida"), P_Dados);
    rbsaida->setObjectName(QStringLiteral("rbsaida"));
    auto* grupo = new QButtonGroup(P_Dados);
    grupo->addButton(rbentrada);
    grupo->addButton(rbsaida);
    rbentrada->setChecked(true);
    edvalor = edit(P_Dados, "edvalor", 20);
    edvalor->setAlignment(Qt::AlignRight);
    edcontrapartida = edit(P_Dados, "edcontrapartida", 10);
    cbcontrapartida = combo(P_Dados, "cbcontrapartida", true);

    g->addWidget(rotulo(QStringLiteral("Conta Corrente")), 0, 0);
    g->addWidget(edcontaI, 0, 1);
    g->addWidget(cbconta, 0, 2, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Data")), 0, 4);
    g->addWidget(medata, 0, 5);
    g->addWidget(rotulo(QStringLiteral("Documento")), 1, 0);
    g->addWidget(eddoc, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Doc Origem")), 1, 2);
    g->addWidget(eddocorigem, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Histórico")), 2, 0);
    g->addWidget(edhistorico, 2, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Plano de Contas")), 3, 0);
    g->addWidget(edplanoconta, 3, 1);
    g->addWidget(lbplanoconta, 3, 2, 1, 4);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(rotulo(QStringLiteral("Tipo Movimento")));
    tipo->addWidget(rbentrada);
    tipo->addWidget(rbsaida);
    g->addLayout(tipo, 4, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Valor R$")), 4, 2);
    g->addWidget(edvalor, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Contra Partida")), 5, 0);
    g->addWidget(edcontrapartida, 5, 1);
    g->addWidget(cbcontrapartida, 5, 2, 1, 2);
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
    btcentrocusto = botao(botoes, QStringLiteral("Centro de Custo"));
    btcancelar = botao(botoes, QStringLiteral("Sair"));
    raiz->addLayout(botoes);

    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::StyledPanel);
    p_centrocusto = quadro;
    p_centrocusto->setObjectName(QStringLiteral("p_centrocusto"));
    auto* pc = new QGridLayout(p_centrocusto);
    edsigla_transp = edit(p_centrocusto, "edsigla_transp", 2);
    edvalorc = edit(p_centrocusto, "edvalorc", 20);
    edvalorc->setAlignment(Qt::AlignRight);
    BitBtn3 = new QPushButton(QStringLiteral("Inserir"), p_centrocusto);
    BitBtn3->setAutoDefault(false);
    DBGrid2 = new QTableView(p_centrocusto);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    m_rateio = new ModeloValores({QStringLiteral("entrada"), QStringLiteral("saida")}, this);
    DBGrid2->setModel(m_rateio);
    DBGrid2->setMinimumHeight(120);
    pc->addWidget(new QLabel(QStringLiteral("Transportadora"), p_centrocusto), 0, 0);
    pc->addWidget(edsigla_transp, 0, 1);
    pc->addWidget(new QLabel(QStringLiteral("Valor R$"), p_centrocusto), 0, 2);
    pc->addWidget(edvalorc, 0, 3);
    pc->addWidget(BitBtn3, 0, 4);
    pc->addWidget(DBGrid2, 1, 0, 1, 5);
    raiz->addWidget(p_centrocusto);
    p_centrocusto->hide();
    p_centrocusto->setEnabled(false);

    QWidget::setTabOrder(edcc, edcontaI);
    QWidget::setTabOrder(edcontaI, cbconta);
    QWidget::setTabOrder(cbconta, medata);
    QWidget::setTabOrder(medata, eddoc);
    QWidget::setTabOrder(eddoc, eddocorigem);
    QWidget::setTabOrder(eddocorigem, edhistorico);
    QWidget::setTabOrder(edhistorico, edplanoconta);
    QWidget::setTabOrder(edplanoconta, rbentrada);
    QWidget::setTabOrder(rbentrada, edvalor);
    QWidget::setTabOrder(edvalor, edcontrapartida);
    QWidget::setTabOrder(edcontrapartida, cbcontrapartida);
    QWidget::setTabOrder(cbcontrapartida, btgravar);
}

void TFrmFinanceiro::carregaListas() {
    m_contas = ContasDoCaixa();
    QStringList codigos, descricoes;
    for (const auto& c : m_contas) {
        codigos << c.first;
        descricoes << c.second;
    }
    descricoes.sort();
    for (QComboBox* c : {cbconta, cbcontrapartida}) {
        c->clear();
        c->addItems(descricoes);
        c->setCurrentIndex(-1);
    }
    edcc->clear();
    edcc->addItems(codigos);
    edcc->setCurrentIndex(-1);
    edhistorico->clear();
    edhistorico->addItems(HistoricosFinanceiro());
    edhistorico->setCurrentIndex(-1);
}

QString TFrmFinanceiro::descricaoDaConta(const QString& conta) const {
    for (const auto& c : m_contas)
        if (c.first.compare(conta, Qt::CaseInsensitive) == 0)
            return c.second;
    return QString();
}

QString TFrmFinanceiro::contaDaDescricao(const QString& descricao) const {
    for (const auto& c : m_contas)
        if (c.second.compare(descricao, Qt::CaseInsensitive) == 0)
            return c.first;
    return QString();
}

void TFrmFinanceiro::filtrar() {
    if (isBlankDate(medatainicial->text()) || isBlankDate(medatafinal->text()))
        return;
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    if (!inicio.isValid() || !fim.isValid())
        return;
    FiltroFluxoCaixa f;
    f.inicio = inicio;
    f.fim = fim;
    f.conta = edcc->currentText().trimmed();
    f.historico = edhistoricoI->text();
    const ConsultaSql c = SqlFluxoCaixa(f);
    m_modelo->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("conta"), QStringLiteral("Conta")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("doc"), QStringLiteral("Documento")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("credito"), QStringLiteral("Entrada")},
                             {QStringLiteral("debito"), QStringLiteral("Saída")}});
}

void TFrmFinanceiro::refazLista(int codigo) {
    filtrar();
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            PreencheLancamento();
            return;
        }
}

void TFrmFinanceiro::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        PreencheLancamento();
}

void TFrmFinanceiro::PreencheLancamento() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QSqlRecord r = m_modelo->record(linha);
    m_codigo = r.value(QStringLiteral("codigo")).toInt();
    lbcodigo->setText(QString::number(m_codigo));
    const QString conta = r.value(QStringLiteral("conta")).toString();
    edcontaI->setText(conta);
    edcc->setCurrentText(conta);
    cbconta->setCurrentText(descricaoDaConta(conta));
    const QString plano = r.value(QStringLiteral("planoconta")).toString();
    edplanoconta->setText(plano);
    lbplanoconta->setText(DescricaoPlano(plano));
    medata->setText(DataParaTexto(Sql::data(r.value(QStringLiteral("data")))));
    eddoc->setText(r.value(QStringLiteral("doc")).toString());
    eddocorigem->setText(r.value(QStringLiteral("docorigem")).toString());
    edhistorico->setCurrentText(r.value(QStringLiteral("historico")).toString());
    m_tipoExibido = r.value(QStringLiteral("tipo")).toString();
    // A reversal ("E") keeps its amount in `credito`: it shows under Entrada.
    const bool debito = m_tipoExibido == QLatin1String("D");
    (debito ? rbsaida : rbentrada)->setChecked(true);
    const QVariant v = r.value(debito ? QStringLiteral("debito") : QStringLiteral("credito"));
    edvalor->setText(v.isNull() ? QString() : Dinheiro::deDouble(v.toDouble()).formata());
}

void TFrmFinanceiro::selecionaNenhum() {
    m_codigo = 0;
    m_tipoExibido.clear();
    lbcodigo->setText(QStringLiteral("à"));
}

void TFrmFinanceiro::LimpaLancamento() {
    edplanoconta->clear();
    lbplanoconta->clear();
    eddoc->clear();
    eddocorigem->clear();
    edhistorico->setCurrentText(QString());
    edvalor->clear();
    edcontrapartida->clear();
    cbcontrapartida->setCurrentIndex(-1);
    cbcontrapartida->setCurrentText(QString());
}

void TFrmFinanceiro::novo() {
    LimpaLancamento();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    edcc->setFocus();
}

void TFrmFinanceiro::alterar() {
    if (m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        DBGrid1->setFocus();
        return;
    }
    if (m_tipoExibido == QLatin1String("E")) {
        Mensagens::informa(this, MensagemEstornoNaoAltera());
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    edcc->setFocus();
}

LancamentoCaixa TFrmFinanceiro::dadosTela() const {
    LancamentoCaixa l;
    l.codigo = m_codigo;
    l.conta = edcc->currentText().trimmed();
    l.data = TextoParaData(medata->text());
    l.doc = eddoc->text();
    l.docorigem = eddocorigem->text();
    l.historico = edhistorico->currentText();
    l.planoconta = edplanoconta->text();
    l.entrada = rbentrada->isChecked();
    l.valor = edvalor->text();
    l.contraPartida = edcontrapartida->text().trimmed();
    return l;
}

void TFrmFinanceiro::gravar() {
    if (!m_modo->emEdicao())
        return;
    const LancamentoCaixa l = dadosTela();
    if (m_modo->edicao() == ControleModo::Edicao::Novo) {
        if (!l.contraPartida.isEmpty() && l.doc.isEmpty()) {
            Mensagens::informa(this, MensagemDocumentoContraPartida());
            m_modo->voltaConsulta();
            return;
        }
        if (!Dinheiro::deTexto(l.valor)) {
            Mensagens::informa(this, MensagemValorInvalido(l.valor));
            edvalor->setFocus();
            return;
        }
        const ResultadoLancamento r = InsereLancamentoCaixa(l, m_ctx.usuario());
        if (!r.gravado()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"), r.mensagem, Mensagens::Icone::Erro);
            LimpaLancamento();
            m_modo->voltaConsulta();
            filtrar();
            return;
        }
        m_modo->voltaConsulta();
        refazLista(r.codigos.first());
        return;
    }
    if (m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const ResultadoLancamento r = AlteraLancamentoCaixa(l, m_ctx.usuario());
    if (!r.gravado()) {
        Mensagens::informa(this, r.mensagem);
        return;
    }
    m_modo->voltaConsulta();
    refazLista(m_codigo);
}

void TFrmFinanceiro::excluir() {
    if (m_codigo == 0 || edcc->currentText().trimmed().isEmpty()) {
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
    ExcluiLancamentoCaixa(dadosTela(), motivo, m_ctx.usuario());
    LimpaLancamento();
    selecionaNenhum();
    filtrar();
}

void TFrmFinanceiro::cancelar() {
    m_modo->CancelaOuSai();
}

bool TFrmFinanceiro::saiConta() {
    const QString descricao = cbconta->currentText();
    if (descricao.isEmpty())
        return true;
    const QString conta = contaDaDescricao(descricao);
    if (!conta.isEmpty()) {
        edcc->setCurrentText(conta);
        return true;
    }
    cbconta->setCurrentIndex(-1);
    cbconta->setCurrentText(QString());
    cbconta->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    return false;
}

bool TFrmFinanceiro::saiPlanoConta() {
    const QString codigo = edplanoconta->text();
    if (codigo.isEmpty())
        return true;
    PlanoDoMovimento p;
    if (!ExecutaSlot(this, [&] { p = VerificaPlanoMovimento(codigo); }))
        return false;
    if (p.situacao == PlanoDoMovimento::Localizado) {
        lbplanoconta->setText(p.descricao);
        return true;
    }
    lbplanoconta->clear();
    edplanoconta->setFocus();
    if (p.situacao == PlanoDoMovimento::Invalido) {
        edplanoconta->clear();
        Mensagens::informa(this, QStringLiteral("Plano de Conta Inválido"));
    } else {
        Mensagens::informa(this, QStringLiteral("Plano de Conta não Localizado"));
    }
    return false;
}

bool TFrmFinanceiro::saiContraPartida() {
    const QString conta = edcontrapartida->text().trimmed();
    if (conta.isEmpty())
        return true;
    const QString descricao = descricaoDaConta(conta);
    if (descricao.isEmpty()) {
        edcontrapartida->clear();
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        return false;
    }
    cbcontrapartida->setCurrentText(descricao);
    if (eddoc->text().isEmpty())
        eddoc->setText(DocumentoAutomatico(QDateTime::currentDateTime()));
    if (m_conv->razaoSaida() != Qt::MouseFocusReason)
        btgravar->setFocus();
    return true;
}

bool TFrmFinanceiro::saiContraPartidaDescricao() {
    const QString descricao = cbcontrapartida->currentText();
    if (descricao.isEmpty()) {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            btgravar->setFocus();
        return true;
    }
    const QString conta = contaDaDescricao(descricao);
    if (conta.isEmpty()) {
        cbcontrapartida->setCurrentIndex(-1);
        cbcontrapartida->setCurrentText(QString());
        cbcontrapartida->setFocus();
        Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
        return false;
    }
    edcontrapartida->setText(conta);
    if (eddoc->text().isEmpty())
        eddoc->setText(DocumentoAutomatico(QDateTime::currentDateTime()));
    if (m_conv->razaoSaida() != Qt::MouseFocusReason)
        btgravar->setFocus();
    return true;
}

// --- The payment-day undo ------------------------------------------------------------------------------

void TFrmFinanceiro::desfazPagamento() {
    if (m_modo->emEdicao())
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QString conta = m_modelo->valor(linha, QStringLiteral("conta")).toString();
    if (conta != ContaPagamentoProdutores())
        return;
    const QDate data = Sql::data(m_modelo->valor(linha, QStringLiteral("data")));
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o(s) registro(s)?")))
        return;
    DesfazDiaPagamento(conta, data, m_ctx.usuario());
    LimpaLancamento();
    selecionaNenhum();
    filtrar();
}

// --- The cost-centre split -----------------------------------------------------------------------------

void TFrmFinanceiro::centroCusto() {
    if (!p_centrocusto->isHidden()) {
        m_rateio->fecha();
        p_centrocusto->hide();
        p_centrocusto->setEnabled(false);
        btnovo->setFocus();
        return;
    }
    if (edvalor->text().trimmed().isEmpty())
        return;
    const ConsultaSql c =
        SqlRateioMovimento(eddoc->text(), TextoParaData(medata->text()), rbsaida->isChecked());
    m_rateio->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("sigla_transp"), QStringLiteral("Transportadora")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                             {QStringLiteral("saida"), QStringLiteral("Saída")}});
    p_centrocusto->show();
    p_centrocusto->setEnabled(true);
    edvalorc->clear();
    edsigla_transp->setFocus();
}

void TFrmFinanceiro::insereCentroCusto() {
    if (edsigla_transp->text().trimmed().isEmpty() || edvalorc->text().trimmed().isEmpty())
        return;
    RateioMovimento r;
    r.data = TextoParaData(medata->text());
    r.historico = edhistorico->currentText();
    r.doc = eddoc->text();
    r.saida = rbsaida->isChecked();
    r.sigla = edsigla_transp->text().trimmed();
    r.valor = edvalorc->text();
    const QString mensagem = InsereRateioMovimento(r, m_ctx.usuario());
    if (!mensagem.isEmpty()) {
        Mensagens::informa(this, mensagem);
        return;
    }
    m_rateio->reabre();
    edsigla_transp->clear();
    edsigla_transp->setFocus();
}

void TFrmFinanceiro::excluiCentroCusto() {
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_rateio->rowCount())
        return;
    const int codigo = m_rateio->valor(linha, QStringLiteral("codigo")).toInt();
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?")))
        return;
    QString motivo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Exclusão Centro de Custo"),
                              QStringLiteral("Digite Motivo da Exclusão"), motivo))
        motivo.clear();
    ExcluiRateioMovimento(codigo, motivo, m_ctx.usuario());
    m_rateio->reabre();
}
