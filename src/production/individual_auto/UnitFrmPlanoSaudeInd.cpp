#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/DuploClique.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kMascaraCpf = "999.999.999-99;_";
const char* const kMascaraCep = "99.999.999;_";
const char* const kMascaraFone = "(99)#9999-9999;_";
const char* const kMascaraHora = "99:99;_";

// Novo, Alterar and Excluir (and the type switch) at level "5" only; every other level browses
// read-only. "Relatório" is enabled at every level.
TabelaPermissoes permissoesInd() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Individual))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
}

QComboBox* combo(QWidget* pai, bool editavel = true) {
    auto* c = new QComboBox(pai);
    if (editavel) {
        c->setEditable(true);
        Maiusculas(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setEditText(QString());
    }
    return c;
}

QLineEdit* texto(QWidget* pai, int tamanho, bool maiusculas = true) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    if (maiusculas)
        Maiusculas(e);
    return e;
}

void substituiLista(QComboBox* c, const QStringList& itens) {
    const QString atual = c->currentText();
    c->clear();
    c->addItems(itens);
    if (c->isEditable())
        c->setEditText(atual);
    else
        c->setCurrentIndex(c->findText(atual));
}

void escolheTexto(QComboBox* c, const QString& t) {
    if (c->isEditable())
        c->setEditText(t);
    else
        c->setCurrentIndex(c->findText(t));
}

QString textoCpf(const QString& cpf) {
    if (cpf.size() < 11)
        return cpf;
    return cpf.left(3) + QLatin1Char('.') + cpf.mid(3, 3) + QLatin1Char('.') + cpf.mid(6, 3) +
           QLatin1Char('-') + cpf.mid(9, 2);
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoSaudeInd::TFrmPlanoSaudeInd(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    montaTela();

    m_seguros = new ModeloPme(this);
    m_seguros->defineColunaStatus(QStringLiteral("status_prop"));
    DBGrid1->setModel(m_seguros);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                             {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                             {QStringLiteral("producao"), QStringLiteral("Produção")},
                             {QStringLiteral("efetivacao"), QStringLiteral("Vigência")},
                             {QStringLiteral("apelido"), QStringLiteral("Vendedor(a)")},
                             {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                             {QStringLiteral("nome"), QStringLiteral("Produto")},
                             {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                             {QStringLiteral("data_operacao"), QStringLiteral("Operação")}});

    m_historico = new ModeloPme(this);
    DBGrid3->setModel(m_historico);
    ConfiguraGrade(DBGrid3, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("hora"), QStringLiteral("Hora")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                             {QStringLiteral("operacao"), QStringLiteral("Operação")}});

    m_terceiros = new ModeloPme(this);
    DBGrid2->setModel(m_terceiros);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("nome"), QStringLiteral("Nome")},
                             {QStringLiteral("cnpj_cpf"), QStringLiteral("CPF")},
                             {QStringLiteral("sexo"), QStringLiteral("Sexo")},
                             {QStringLiteral("dtnasc"), QStringLiteral("Nascimento")},
                             {QStringLiteral("peso"), QStringLiteral("Peso")},
                             {QStringLiteral("altura"), QStringLiteral("Altura")},
                             {QStringLiteral("parentesco"), QStringLiteral("Parentesco")},
                             {QStringLiteral("mae"), QStringLiteral("Mãe")},
                             {QStringLiteral("carencia"), QString()},
                             {QStringLiteral("convenio"), QString()}});

    m_filiais = new QStandardItemModel(0, 2, this);
    m_filiais->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Filial")});
    DBGrid5->setModel(m_filiais);
    DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_conv = new FiltroConvencoes(this);
    m_conv->defineEscFecha(true);

    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dadosS);
    m_modo->aoLimpar([this] {
        escondeFiliais();
        LimpaProposta();
        esqueceProposta();
    });

    ligaRegras();

    // Search tab.
    m_conv->aoSair(edpesquisa, [this] {
        PesquisaSeguro();
        return true;
    });
    for (QRadioButton* r : {rbProposta, rbcnpj, rbnome})
        connect(r, &QRadioButton::clicked, this, [this] {
            edpesquisa->clear();
            edpesquisa->setFocus();
        });
    connect(rbgeral, &QRadioButton::clicked, this, &TFrmPlanoSaudeInd::rbgeralClick);
    new DuploClique(DBGrid1->viewport(), [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_F3, [this] { TrocaTipo(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // Toolbar.
    connect(btnovo, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Novo);
    connect(btalterar, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Alterar);
    connect(btgravar, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Gravar);
    connect(btexcluir, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Excluir);
    connect(btcancelar, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Sair);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::Conectar);
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { DBGrid5DblClick(i.row()); });
    // "Relatório" has no listing on this form.

    // Dependants tab.
    connect(btnovoT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::NovoTerceiro);
    connect(btAlterarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::AlterarTerceiro);
    connect(btgravarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::GravarTerceiro);
    connect(btcancelarT, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::SairTerceiro);
    connect(DBGrid2, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { DBGrid2Click(i.row()); });
    m_conv->tecla(DBGrid2, Qt::Key_Delete, [this] { ExcluiTerceiroDaLista(); });
    m_conv->aoSair(mecpfT, [this] { return saiCpfTerceiro(); });
    m_conv->aoSair(edmaeT, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (btgravarT->isEnabled())
                    btgravarT->setFocus();
            });
        return true;
    });
    for (QWidget* w : std::initializer_list<QWidget*>{cbcarenciaT, edconvenioT})
        m_conv->semRealce(w);

    // History tab.
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmPlanoSaudeInd::IncluiHistorico);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);

    // The search list's popup.
    m_acaoAlterarCpf = PopupMenu1->addAction(QStringLiteral("Alterar C.P.F."));
    connect(m_acaoAlterarCpf, &QAction::triggered, this, &TFrmPlanoSaudeInd::AlterarCpf);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    carregaListas();
    LimpaProposta();
    mostraCodigo();
    AplicaPermissoes();
    PageControl1->setCurrentWidget(t1);
}

TFrmPlanoSaudeInd::~TFrmPlanoSaudeInd() = default;

void TFrmPlanoSaudeInd::montaTela() {
    setWindowTitle(QStringLiteral("Plano de Saúde Individual/Adesão"));
    // A fixed-size dialog without a close box: it is left with Esc or a "Sair" button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    montaConsulta();
    montaSegurado();
    montaTerceiros();
    montaHistorico();
    resize(1000, 680);
}

void TFrmPlanoSaudeInd::montaConsulta() {
    t1 = new QWidget;
    PageControl1->addTab(t1, QStringLiteral("Consulta"));
    auto* l = new QVBoxLayout(t1);
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), t1));
    edpesquisa = new QLineEdit(t1);
    edpesquisa->setObjectName(QStringLiteral("edpesquisa"));
    Maiusculas(edpesquisa);
    lp->addWidget(edpesquisa, 1);
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), t1);
    auto* lo = new QHBoxLayout(opcao);
    rbProposta = new QRadioButton(QStringLiteral("Proposta"), opcao);
    rbcnpj = new QRadioButton(QStringLiteral("CPF"), opcao);
    rbgeral = new QRadioButton(QStringLiteral("Geral"), opcao);
    rbnome = new QRadioButton(QStringLiteral("Nome"), opcao);
    for (QRadioButton* r : {rbProposta, rbcnpj, rbgeral, rbnome})
        lo->addWidget(r);
    rbnome->setChecked(true);
    lp->addWidget(opcao);
    l->addLayout(lp);
    DBGrid1 = new QTableView(t1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(DBGrid1);
    l->addWidget(DBGrid1, 1);
    lbLimite = new QLabel(
        QStringLiteral("Exibidas as primeiras %1 propostas. Refine a pesquisa.").arg(LimitePesquisaInd), t1);
    lbLimite->setVisible(false);
    l->addWidget(lbLimite);

    // Colour legend of the statuses.
    auto* legenda = new QHBoxLayout;
    for (const auto& [cor, rotulo] : LegendaStatusPme())
        legenda->addWidget(RotuloLegenda(rotulo, cor, t1));
    legenda->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), t1);
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    BitBtn1->setAutoDefault(false);
    legenda->addWidget(BitBtn1);
    l->addLayout(legenda);
}

void TFrmPlanoSaudeInd::montaSegurado() {
    t2 = new QWidget;
    PageControl1->addTab(t2, QStringLiteral("Segurado"));
    auto* l = new QVBoxLayout(t2);

    // Toolbar.
    Panel1 = new QFrame(t2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        Panel1->setPalette(p);
    }
    auto* lb = new QHBoxLayout(Panel1);
    lbcodigo = new QLabel(Panel1);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lb->addWidget(lbcodigo);
    const auto botao = [&](const QString& rotulo, const QString& dica = QString()) {
        auto* b = new QPushButton(rotulo, Panel1);
        b->setAutoDefault(false);
        if (!dica.isEmpty())
            b->setToolTip(dica);
        lb->addWidget(b);
        return b;
    };
    BitBtn4 = botao(QStringLiteral("Conectar"), QStringLiteral("Conectar ao Servidor de Banco de Dados"));
    lb->addStretch();
    btnovo = botao(QStringLiteral("Novo"), QStringLiteral("Adicionar Novo Registro"));
    btgravar = botao(QStringLiteral("Gravar"));
    btalterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar Registro"));
    btexcluir = botao(QStringLiteral("Excluir"), QStringLiteral("Apagar Registro"));
    btrelatorio = botao(QStringLiteral("Relatório"));
    btcancelar = botao(QStringLiteral("Sair"), QStringLiteral("Cancelar"));
    // Cancelling takes no focus: the field being edited runs no exit rule on its way out.
    btcancelar->setFocusPolicy(Qt::NoFocus);
    l->addWidget(Panel1);

    P_dadosS = new QFrame(t2);
    P_dadosS->setObjectName(QStringLiteral("P_dadosS"));
    auto* g = new QGridLayout(P_dadosS);
    int linha = 0;
    int col = 0;
    const auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, P_dadosS), linha, col);
        g->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    };
    const auto proxima = [&] {
        ++linha;
        col = 0;
    };
    const auto valor = [&] {
        auto* e = new QLineEdit(P_dadosS);
        e->setAlignment(Qt::AlignRight);
        return e;
    };

    // Widgets are created in tab order.
    mecpf = new QLineEdit(P_dadosS);
    mecpf->setInputMask(QString::fromLatin1(kMascaraCpf));
    poe(QStringLiteral("CPF"), mecpf);
    ednomeS = texto(P_dadosS, 70);
    poe(QStringLiteral("Segurado"), ednomeS, 3);
    proxima();
    cbseguradora = combo(P_dadosS);
    poe(QStringLiteral("CIA"), cbseguradora);
    cbproduto = combo(P_dadosS);
    ListaDoTamanhoDosItens(cbproduto); // a product's whole name shows
    poe(QStringLiteral("Produto"), cbproduto);
    cbrede = combo(P_dadosS, false);
    cbrede->addItems(OpcoesRedeInd());
    poe(QStringLiteral("Tipo"), cbrede);
    proxima();
    edproposta = texto(P_dadosS, 15);
    poe(QStringLiteral("Proposta"), edproposta);
    meproducao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Produção"), meproducao);
    edtaxa = valor();
    poe(QStringLiteral("Taxa"), edtaxa);
    proxima();
    edvalor = valor();
    poe(QStringLiteral("Valor"), edvalor);
    meefetivacao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Vigência"), meefetivacao);
    cbvendedor = combo(P_dadosS);
    poe(QStringLiteral("Produtor"), cbvendedor);
    proxima();
    cbprodutor = combo(P_dadosS);
    poe(QStringLiteral("Repasse"), cbprodutor);
    cbstatus = combo(P_dadosS);
    poe(QStringLiteral("Status"), cbstatus);
    cbregiao = combo(P_dadosS);
    poe(QStringLiteral("Região"), cbregiao);
    proxima();
    cbadministradora = combo(P_dadosS);
    poe(QStringLiteral("Administradora"), cbadministradora);
    cbentidade = combo(P_dadosS);
    poe(QStringLiteral("Entidade"), cbentidade);
    cbacomodacao = combo(P_dadosS, false);
    cbacomodacao->addItems(OpcoesAcomodacaoInd());
    poe(QStringLiteral("Acomodação"), cbacomodacao);
    proxima();
    edreembolso = texto(P_dadosS, 2);
    poe(QStringLiteral("Reembolso"), edreembolso);
    edenderecoS = texto(P_dadosS, 70);
    poe(QStringLiteral("Endereço"), edenderecoS, 3);
    proxima();
    edbairroS = texto(P_dadosS, 30);
    poe(QStringLiteral("Bairro"), edbairroS);
    edcidadeS = texto(P_dadosS, 40);
    poe(QStringLiteral("Cidade"), edcidadeS);
    cbestadoS = combo(P_dadosS);
    cbestadoS->lineEdit()->setMaxLength(2);
    poe(QStringLiteral("Estado"), cbestadoS);
    proxima();
    mecepS = new QLineEdit(P_dadosS);
    mecepS->setInputMask(QString::fromLatin1(kMascaraCep));
    poe(QStringLiteral("CEP"), mecepS);
    edemailS = texto(P_dadosS, 40, false);
    Minusculas(edemailS);
    poe(QStringLiteral("E-mail"), edemailS);
    proxima();
    mefone1S = new QLineEdit(P_dadosS);
    mefone2S = new QLineEdit(P_dadosS);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1S, mefone2S}) {
        f->setInputMask(QString::fromLatin1(kMascaraFone));
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dadosS), linha, 0);
    g->addLayout(lf, linha, 1, 1, 3);
    col = 4;
    medtnasc = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Data Nasc."), medtnasc);
    proxima();
    cbformapagto = combo(P_dadosS);
    poe(QStringLiteral("Forma Pagto"), cbformapagto);
    cbcanalvenda = combo(P_dadosS);
    poe(QStringLiteral("Canal da Venda"), cbcanalvenda);
    cborigemvenda = combo(P_dadosS);
    poe(QStringLiteral("Origem da Venda"), cborigemvenda);
    proxima();
    g->addWidget(new QLabel(QStringLiteral("Filial"), P_dadosS), linha, 0);
    lbfilial = new QLabel(P_dadosS);
    lbfilial->setObjectName(QStringLiteral("lbfilial"));
    g->addWidget(lbfilial, linha, 1, 1, 3);
    l->addWidget(P_dadosS);
    l->addStretch();

    // The branch box lies over the fields while a branch must be chosen.
    gbfiliais = new QGroupBox(QStringLiteral("Filais"), t2);
    gbfiliais->setObjectName(QStringLiteral("gbfiliais"));
    auto* lfil = new QVBoxLayout(gbfiliais);
    DBGrid5 = new QTableView(gbfiliais);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->horizontalHeader()->setStretchLastSection(true);
    lfil->addWidget(DBGrid5);
    gbfiliais->setGeometry(16, 60, 420, 240);
    gbfiliais->setVisible(false);
    gbfiliais->setEnabled(false);
}

void TFrmPlanoSaudeInd::montaTerceiros() {
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Terceiro(s)"));
    auto* l = new QVBoxLayout(TabSheet1);

    auto* cab = new QFrame(TabSheet1);
    cab->setAutoFillBackground(true);
    {
        QPalette p = cab->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        cab->setPalette(p);
    }
    auto* lc = new QHBoxLayout(cab);
    lc->addWidget(new QLabel(QStringLiteral("CPF:"), cab));
    lbcnpjT = new QLabel(cab);
    lbcnpjT->setObjectName(QStringLiteral("lbcnpjT"));
    lc->addWidget(lbcnpjT);
    lc->addWidget(new QLabel(QStringLiteral("Nome:"), cab));
    lbnomeseguradoT = new QLabel(cab);
    lbnomeseguradoT->setObjectName(QStringLiteral("lbnomeseguradoT"));
    lc->addWidget(lbnomeseguradoT, 1);
    lc->addWidget(new QLabel(QStringLiteral("Proposta:"), cab));
    lbpropostaT = new QLabel(cab);
    lbpropostaT->setObjectName(QStringLiteral("lbpropostaT"));
    lc->addWidget(lbpropostaT);
    const auto botao = [&](const QString& rotulo) {
        auto* b = new QPushButton(rotulo, cab);
        b->setAutoDefault(false);
        lc->addWidget(b);
        return b;
    };
    btnovoT = botao(QStringLiteral("Novo"));
    btgravarT = botao(QStringLiteral("Gravar"));
    btgravarT->setEnabled(false);
    btAlterarT = botao(QStringLiteral("Alterar"));
    btcancelarT = botao(QStringLiteral("Sair"));
    btcancelarT->setFocusPolicy(Qt::NoFocus);
    l->addWidget(cab);

    P_dadosT = new QFrame(TabSheet1);
    P_dadosT->setObjectName(QStringLiteral("P_dadosT"));
    auto* g = new QGridLayout(P_dadosT);
    mecpfT = new QLineEdit(P_dadosT);
    mecpfT->setInputMask(QString::fromLatin1(kMascaraCpf));
    g->addWidget(new QLabel(QStringLiteral("CPF"), P_dadosT), 0, 0);
    g->addWidget(mecpfT, 0, 1);
    ednomeT = texto(P_dadosT, 70);
    g->addWidget(new QLabel(QStringLiteral("Nome"), P_dadosT), 0, 2);
    g->addWidget(ednomeT, 0, 3, 1, 3);
    cbsexoT = combo(P_dadosT, false);
    cbsexoT->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    cbsexoT->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("Sexo"), P_dadosT), 1, 0);
    g->addWidget(cbsexoT, 1, 1);
    medtnascT = new QLineEdit(P_dadosT);
    g->addWidget(new QLabel(QStringLiteral("Data Nasc"), P_dadosT), 1, 2);
    g->addWidget(medtnascT, 1, 3);
    edmaeT = texto(P_dadosT, 50);
    g->addWidget(new QLabel(QStringLiteral("Nome da Mãe"), P_dadosT), 2, 0);
    g->addWidget(edmaeT, 2, 1, 1, 3);
    edparentesco = texto(P_dadosT, 15);
    g->addWidget(new QLabel(QStringLiteral("Parentesco"), P_dadosT), 2, 4);
    g->addWidget(edparentesco, 2, 5);
    cbcarenciaT = combo(P_dadosT, false);
    cbcarenciaT->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    cbcarenciaT->setCurrentIndex(0);
    g->addWidget(new QLabel(QStringLiteral("Carência"), P_dadosT), 3, 0);
    g->addWidget(cbcarenciaT, 3, 1);
    edconvenioT = texto(P_dadosT, 20, false);
    Minusculas(edconvenioT);
    g->addWidget(new QLabel(QStringLiteral("Convênio"), P_dadosT), 3, 2);
    g->addWidget(edconvenioT, 3, 3);
    P_dadosT->setEnabled(false);
    l->addWidget(P_dadosT);

    DBGrid2 = new QTableView(TabSheet1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Pressione DEL para Excluir o Registro"));
    l->addWidget(DBGrid2, 1);
}

void TFrmPlanoSaudeInd::montaHistorico() {
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Histórico"));
    auto* l = new QVBoxLayout(TabSheet2);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Observação"), TabSheet2), 0, 0);
    edobservacao = texto(TabSheet2, 50);
    g->addWidget(edobservacao, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Data"), TabSheet2), 0, 1);
    medataobs = new QLineEdit(TabSheet2);
    g->addWidget(medataobs, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), TabSheet2), 0, 2);
    mehoraobs = new QLineEdit(TabSheet2);
    mehoraobs->setInputMask(QString::fromLatin1(kMascaraHora));
    g->addWidget(mehoraobs, 1, 2);
    BitBtn2 = new QPushButton(QStringLiteral("Incluir"), TabSheet2);
    BitBtn2->setToolTip(QStringLiteral("Gravar"));
    BitBtn2->setAutoDefault(false);
    g->addWidget(BitBtn2, 1, 3);
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    DBGrid3 = new QTableView(TabSheet2);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    l->addWidget(DBGrid3, 1);
    auto* lr = new QHBoxLayout;
    lr->addStretch();
    BitBtn3 = new QPushButton(QStringLiteral("Sair"), TabSheet2);
    BitBtn3->setToolTip(QStringLiteral("Cancelar"));
    BitBtn3->setAutoDefault(false);
    lr->addWidget(BitBtn3);
    l->addLayout(lr);
}

void TFrmPlanoSaudeInd::ligaRegras() {
    for (QLineEdit* d : {medtnasc, meproducao, meefetivacao, medtnascT, medataobs})
        m_conv->campoData(d);
    for (QLineEdit* v : {edtaxa, edvalor})
        m_conv->campoValor(v);
    m_conv->campoDigitos(edreembolso);
    m_conv->aoSair(edreembolso, [this] {
        if (edreembolso->text().trimmed().isEmpty())
            edreembolso->setText(QStringLiteral("0"));
        return true;
    });

    m_conv->aoSair(mecpf, [this] { return saiCpf(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbproduto, [this] { return saiProduto(); });
    m_conv->aoSair(edproposta, [this] { return saiProposta(); });
    m_conv->aoSair(meefetivacao, [this] { return saiEfetivacao(); });
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(); });
    m_conv->aoEntrar(cbprodutor, [this] { entraRepasse(); });
    m_conv->aoSair(cbprodutor, [this] { return saiRepasse(); });
    m_conv->aoSair(cbregiao, [this] { return saiRegiao(); });
    m_conv->aoSair(cbadministradora, [this] { return saiAdministradora(); });
    m_conv->aoSair(cbentidade, [this] { return saiEntidade(); });
    m_conv->aoSair(cbcanalvenda, [this] { return saiCanalVenda(); });
    m_conv->aoSair(cborigemvenda, [this] { return saiOrigemVenda(); });
    m_conv->aoSair(cbformapagto, [this] { return saiFormaPagto(); });
    m_conv->aoEntrar(edcidadeS, [this] { entraCidade(); });
    m_conv->aoSair(edcidadeS, [this] {
        if (!edcidadeS->text().isEmpty())
            edcidadeS->setText(RemoveAcentos(edcidadeS->text()));
        return true;
    });
    // Past the last field of the panel (by keyboard, once its check passed), "Gravar".
    m_conv->aoSair(cborigemvenda, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (btgravar->isEnabled())
                    btgravar->setFocus();
            });
        return true;
    });

    // F10 in ten fields of the panel chooses the branch anew.
    for (QWidget* w : std::initializer_list<QWidget*>{mecpf, ednomeS, cbproduto, cbrede, cbseguradora,
                                                      edproposta, edtaxa, edvalor, meefetivacao, meproducao})
        m_conv->tecla(w, Qt::Key_F10, [this] { EscolheFilial(); });
}

void TFrmPlanoSaudeInd::carregaListas() {
    ExecutaSlot(this, [&] {
        const auto enche = [](QComboBox* c, const QStringList& itens) {
            c->clear();
            c->addItems(itens);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        };
        enche(cbformapagto, ListaFormPme(ListaPme::FormasPagto));
        enche(cbstatus, ListaFormPme(ListaPme::Status));
        enche(cbcanalvenda, ListaFormPme(ListaPme::CanaisVenda));
        enche(cborigemvenda, ListaFormPme(ListaPme::OrigensVenda));
        enche(cbentidade, EntidadesAtivas());
        enche(cbregiao, ListaFormPme(ListaPme::Regioes));
        enche(cbadministradora, ListaFormPme(ListaPme::Administradoras));
        const QStringList produtores = OrdenaListaPme(ListaFormPme(ListaPme::Produtores));
        enche(cbvendedor, produtores);
        enche(cbprodutor, produtores);
        enche(cbseguradora, ListaFormPme(ListaPme::Seguradoras));
        enche(cbestadoS, ListaFormPme(ListaPme::Estados));
    });
}

void TFrmPlanoSaudeInd::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    PageControl1->setCurrentWidget(t1);
    edpesquisa->setFocus();
}

// --- States -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::AplicaPermissoes() {
    m_modo->AplicaPermissoes(permissoesInd(), m_ctx.usuario());
    estadoTerceiros();
}

// Dependants, history notes and the CPF change follow the form's level: "5" only.
bool TFrmPlanoSaudeInd::podeEditar() const {
    return m_modo->nivelAplicado() == QLatin1Char('5');
}

void TFrmPlanoSaudeInd::estadoTerceiros() {
    const bool editando = m_modoTerceiro != ModoTerceiro::Consulta;
    const bool pode = podeEditar();
    btnovoT->setEnabled(!editando && pode);
    btAlterarT->setEnabled(!editando && pode);
    btgravarT->setEnabled(editando && pode);
    P_dadosT->setEnabled(editando && pode);
    btcancelarT->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Sair"));
    BitBtn2->setEnabled(pode);
    m_acaoAlterarCpf->setEnabled(pode);
}

void TFrmPlanoSaudeInd::limpaTerceiro() {
    for (QLineEdit* e : {mecpfT, medtnascT, ednomeT, edmaeT, edparentesco})
        e->clear();
    cbsexoT->setCurrentIndex(-1);
    m_terceiroCodigo = 0;
}

void TFrmPlanoSaudeInd::mostraCodigo() {
    lbcodigo->setText(TextoCodigoProposta(m_codigo));
}

void TFrmPlanoSaudeInd::LimpaProposta() {
    for (QLineEdit* e :
         {mecpf, medtnasc, ednomeS, edproposta, meproducao, meefetivacao, edenderecoS, edbairroS, edcidadeS,
          mecepS, mefone1S, mefone2S, edemailS, edreembolso, edvalor, edtaxa})
        e->clear();
    for (QComboBox* c :
         {cbproduto, cbseguradora, cbvendedor, cbprodutor, cbstatus, cbregiao, cbestadoS, cbformapagto})
        c->setEditText(QString());
    cbrede->setCurrentIndex(-1);
    cbacomodacao->setCurrentIndex(-1);
}

// The fields no longer show a stored proposal: the key goes, and with it the lists that hang on it.
void TFrmPlanoSaudeInd::esqueceProposta() {
    m_codigo = 0;
    mostraCodigo();
    m_historico->fecha();
    m_terceiros->fecha();
    cabecalhoTerceiros();
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    estadoTerceiros();
}

void TFrmPlanoSaudeInd::cabecalhoTerceiros() {
    if (m_codigo <= 0) {
        lbcnpjT->clear();
        lbnomeseguradoT->clear();
        lbpropostaT->clear();
        return;
    }
    lbcnpjT->setText(textoCpf(Digitos(mecpf->text())));
    lbnomeseguradoT->setText(ednomeS->text());
    lbpropostaT->setText(edproposta->text());
}

void TFrmPlanoSaudeInd::Sair() {
    // Browsing, "Sair" closes the form at every level; editing, it drops the entry.
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    m_modo->CancelaOuSai();
}

// --- Search -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::PesquisaSeguro() {
    const QString t = edpesquisa->text();
    if (t.isEmpty())
        return;
    OpcaoPesquisaInd opcao = OpcaoPesquisaInd::Nome;
    if (rbProposta->isChecked())
        opcao = OpcaoPesquisaInd::Proposta;
    else if (rbcnpj->isChecked())
        opcao = OpcaoPesquisaInd::Cpf;
    else if (rbgeral->isChecked())
        opcao = OpcaoPesquisaInd::Geral;
    const ComandoPesquisaInd c = SqlPesquisaInd(opcao, t);
    ExecutaSlot(this, [&] { m_seguros->abre(c.texto, c.valores); });
    lbLimite->setVisible(m_seguros->rowCount() >= LimitePesquisaInd);
}

void TFrmPlanoSaudeInd::rbgeralClick() {
    const ComandoPesquisaInd c = SqlPesquisaInd(OpcaoPesquisaInd::Geral, QString());
    ExecutaSlot(this, [&] { m_seguros->abre(c.texto, c.valores); });
    lbLimite->setVisible(m_seguros->rowCount() >= LimitePesquisaInd);
    edpesquisa->clear();
    DBGrid1->setFocus();
}

void TFrmPlanoSaudeInd::DBGrid1DblClick() {
    if (m_seguros->rowCount() == 0 || LinhaAtual(DBGrid1) < 0) {
        LimpaProposta();
        esqueceProposta();
    } else {
        CarregaProposta();
    }
    PageControl1->setCurrentWidget(t2);
}

void TFrmPlanoSaudeInd::TrocaTipo() {
    if (m_modo->nivelAplicado() != QLatin1Char('5'))
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || m_seguros->rowCount() == 0)
        return;
    const int codigo = m_seguros->valor(linha, QStringLiteral("codigo")).toInt();
    QString tipo = QStringLiteral("02");
    if (!Mensagens::pedeTexto(this, QStringLiteral("Confirma Alteração?"),
                              QStringLiteral("Alterar Proposta de Adesão(05)/Individual(02)"), tipo))
        return;
    tipo = tipo.trimmed();
    if (!TipoValidoInd(tipo)) {
        Mensagens::informa(this, QStringLiteral("Tipo Inválido! Digite 02 ou 05"));
        return;
    }
    ExecutaSlot(this, [&] {
        TrocaTipoPropostaInd(codigo, tipo);
        m_seguros->reabre();
        PosicionaLinha(DBGrid1, std::min(linha, m_seguros->rowCount() - 1));
    });
}

// --- Loading ------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::CarregaProposta() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    carregaCodigo(m_seguros->valor(linha, QStringLiteral("codigo")).toInt());
}

void TFrmPlanoSaudeInd::carregaCodigo(int codigo) {
    ExecutaSlot(this, [&] {
        const std::optional<PropostaInd> p = CarregaPropostaInd(codigo);
        if (!p) {
            // Deleted since the search: nothing stored to show.
            LimpaProposta();
            esqueceProposta();
            Mensagens::informa(this, QStringLiteral("Proposta não Localizada!"));
            return;
        }
        m_codigo = codigo;
        mostraCodigo();
        preencheTela(*p);
        cabecalhoTerceiros();
        carregaProdutos(p->seguradora);
        abreTerceiros();
        abreHistorico();
    });
}

void TFrmPlanoSaudeInd::abreHistorico() {
    m_historico->abre(QStringLiteral("SELECT * FROM historico_seguros WHERE seguro = ? ORDER BY codigo"),
                      {m_codigo});
}

void TFrmPlanoSaudeInd::abreTerceiros() {
    m_terceiros->abre(
        QStringLiteral("SELECT T.codigo, T.cnpj_cpf, T.nome, T.sexo, T.dtnasc, T.mae, T.peso, "
                       "T.altura, T.parentesco, I.seguro, I.favorecido, T.estcivil, I.carencia, "
                       "I.convenio FROM seguros_clientes T JOIN seguros_idterceiros I "
                       "ON T.codigo = I.terceiro WHERE I.seguro = ? ORDER BY T.dtnasc, T.codigo"),
        {m_codigo});
}

void TFrmPlanoSaudeInd::carregaProdutos(const QString& fantasia) {
    m_produtos.clear();
    if (const auto seguradora = CodigoSeguradoraPme(fantasia))
        m_produtos = ProdutosIndDaSeguradora(*seguradora);
    substituiLista(cbproduto, m_produtos);
}

void TFrmPlanoSaudeInd::preencheSegurado(const PropostaInd& p) {
    mecpf->setText(p.cpf);
    ednomeS->setText(p.nome);
    edenderecoS->setText(p.endereco);
    edbairroS->setText(p.bairro);
    edcidadeS->setText(p.cidade);
    cbestadoS->setEditText(p.estado);
    mecepS->setText(p.cep);
    mefone1S->setText(p.fone1);
    mefone2S->setText(p.fone2);
    edemailS->setText(p.email);
    medtnasc->setText(p.dtnasc);
}

void TFrmPlanoSaudeInd::preencheTela(const PropostaInd& p) {
    preencheSegurado(p);
    escolheTexto(cbseguradora, p.seguradora);
    escolheTexto(cbproduto, p.produto);
    escolheTexto(cbrede, p.rede);
    edproposta->setText(p.proposta);
    meproducao->setText(p.producao);
    edtaxa->setText(p.taxa);
    edvalor->setText(p.valor);
    meefetivacao->setText(p.efetivacao);
    escolheTexto(cbvendedor, p.vendedor);
    escolheTexto(cbprodutor, p.produtor);
    escolheTexto(cbstatus, p.status);
    escolheTexto(cbregiao, p.regiao);
    escolheTexto(cbadministradora, p.administradora);
    escolheTexto(cbentidade, p.entidade);
    escolheTexto(cbacomodacao, p.acomodacao);
    edreembolso->setText(p.reembolso);
    escolheTexto(cbformapagto, p.formaPagto);
    escolheTexto(cbcanalvenda, p.canalVenda);
    escolheTexto(cborigemvenda, p.origemVenda);
    m_filialCodigo = p.filial;
    lbfilial->setText(p.filialNome);
}

PropostaInd TFrmPlanoSaudeInd::propostaDaTela() const {
    PropostaInd p;
    p.codigo = m_codigo;
    p.cpf = Digitos(mecpf->text());
    p.nome = ednomeS->text();
    p.endereco = edenderecoS->text();
    p.bairro = edbairroS->text();
    p.cidade = edcidadeS->text();
    p.estado = cbestadoS->currentText();
    p.cep = Digitos(mecepS->text());
    p.email = edemailS->text();
    p.fone1 = Digitos(mefone1S->text());
    p.fone2 = Digitos(mefone2S->text());
    p.dtnasc = medtnasc->text();
    p.seguradora = cbseguradora->currentText();
    p.produto = cbproduto->currentText();
    p.rede = cbrede->currentText();
    p.proposta = edproposta->text();
    p.producao = meproducao->text();
    p.taxa = edtaxa->text();
    p.valor = edvalor->text();
    p.efetivacao = meefetivacao->text();
    p.vendedor = cbvendedor->currentText();
    p.produtor = cbprodutor->currentText();
    p.status = cbstatus->currentText();
    p.regiao = cbregiao->currentText();
    p.administradora = cbadministradora->currentText();
    p.entidade = cbentidade->currentText();
    p.acomodacao = cbacomodacao->currentText();
    p.reembolso = edreembolso->text();
    p.formaPagto = cbformapagto->currentText();
    p.canalVenda = cbcanalvenda->currentText();
    p.origemVenda = cborigemvenda->currentText();
    p.filial = m_filialCodigo;
    p.filialNome = lbfilial->text();
    return p;
}

// --- New, change, save, delete ------------------------------------------------------------------------

void TFrmPlanoSaudeInd::Novo() {
    LimpaProposta();
    esqueceProposta();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(t2);
    // The branch choice puts the focus in CPF, or in the branch box.
    EscolheFilial();
}

void TFrmPlanoSaudeInd::Alterar() {
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    PageControl1->setCurrentWidget(t2);
    mecpf->setFocus();
}

QWidget* TFrmPlanoSaudeInd::campo(CampoInd c) const {
    switch (c) {
    case CampoInd::DtNasc:
        return medtnasc;
    case CampoInd::Cpf:
        return mecpf;
    case CampoInd::Nome:
        return ednomeS;
    case CampoInd::Produto:
        return cbproduto;
    case CampoInd::Proposta:
        return edproposta;
    case CampoInd::Producao:
        return meproducao;
    case CampoInd::Seguradora:
        return cbseguradora;
    case CampoInd::Vendedor:
        return cbvendedor;
    case CampoInd::Status:
        return cbstatus;
    case CampoInd::Rede:
        return cbrede;
    case CampoInd::Regiao:
        return cbregiao;
    case CampoInd::Acomodacao:
        return cbacomodacao;
    case CampoInd::Valor:
        return edvalor;
    case CampoInd::Taxa:
        return edtaxa;
    case CampoInd::Endereco:
        return edenderecoS;
    case CampoInd::Bairro:
        return edbairroS;
    case CampoInd::Cidade:
        return edcidadeS;
    case CampoInd::Estado:
        return cbestadoS;
    case CampoInd::CanalVenda:
        return cbcanalvenda;
    case CampoInd::OrigemVenda:
        return cborigemvenda;
    case CampoInd::Efetivacao:
        return meefetivacao;
    case CampoInd::Produtor:
        return cbprodutor;
    case CampoInd::Administradora:
        return cbadministradora;
    case CampoInd::Entidade:
        return cbentidade;
    case CampoInd::FormaPagto:
        return cbformapagto;
    case CampoInd::Filial:
    case CampoInd::Nenhum:
        break;
    }
    return nullptr;
}

void TFrmPlanoSaudeInd::Gravar() {
    if (!m_modo->emEdicao())
        return;
    // The branch box waits for a choice: the proposal has no branch yet.
    if (m_filialPendente) {
        Mensagens::informa(this, QStringLiteral("Selecione a Filial da Proposta"));
        mostraFiliais(m_listaFiliais);
        return;
    }
    const PropostaInd p = propostaDaTela();
    const ModoGravacaoInd modo =
        m_modo->edicao() == ControleModo::Edicao::Novo ? ModoGravacaoInd::Novo : ModoGravacaoInd::Alteracao;
    ResultadoGravacaoInd r;
    if (!ExecutaSlot(this, [&] { r = GravaPropostaInd(p, modo, m_ctx); }))
        return;
    if (!r.gravado) {
        PageControl1->setCurrentWidget(t2);
        if (QWidget* w = campo(r.campo))
            w->setFocus();
        Mensagens::mostra(this, r.titulo, r.mensagem,
                          r.erro ? Mensagens::Icone::Erro : Mensagens::Icone::Informacao);
        return;
    }
    m_codigo = r.codigo;
    mostraCodigo();
    cabecalhoTerceiros();
    ExecutaSlot(this, [&] {
        abreTerceiros();
        abreHistorico();
    });
    AplicaPermissoes();
    if (btnovo->isEnabled())
        btnovo->setFocus();
}

void TFrmPlanoSaudeInd::Excluir() {
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        PageControl1->setCurrentWidget(t1);
        edpesquisa->setFocus();
        return;
    }
    if (Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    ExecutaSlot(this, [&] {
        ExcluiPropostaInd(m_codigo, m_ctx);
        LimpaProposta();
        esqueceProposta();
        if (m_seguros->aberto())
            m_seguros->reabre();
    });
    if (btnovo->isEnabled())
        btnovo->setFocus();
}

// --- Branch choice ------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::EscolheFilial() {
    QList<FilialUsuario> filiais;
    if (!ExecutaSlot(this, [&] { filiais = FiliaisUsuario(m_ctx.usuario(), true); }))
        return;
    if (filiais.size() == 1) {
        defineFilial(filiais.first());
        return;
    }
    mostraFiliais(filiais);
}

void TFrmPlanoSaudeInd::mostraFiliais(const QList<FilialUsuario>& filiais) {
    m_listaFiliais = filiais;
    m_filiais->removeRows(0, m_filiais->rowCount());
    for (const FilialUsuario& f : filiais) {
        auto* codigo = new QStandardItem(QString::number(f.filial));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_filiais->appendRow({codigo, new QStandardItem(f.fantasia)});
    }
    m_filialPendente = true;
    PageControl1->setCurrentWidget(t2);
    gbfiliais->setEnabled(true);
    gbfiliais->setVisible(true);
    gbfiliais->raise();
    if (m_filiais->rowCount() > 0)
        DBGrid5->setCurrentIndex(m_filiais->index(0, 0));
    DBGrid5->setFocus();
}

void TFrmPlanoSaudeInd::DBGrid5DblClick(int linha) {
    if (!m_filialPendente || linha < 0 || linha >= m_listaFiliais.size())
        return;
    defineFilial(m_listaFiliais.at(linha));
}

void TFrmPlanoSaudeInd::defineFilial(const FilialUsuario& f) {
    m_ctx.defineFilial(f.filial, f.fantasia);
    m_filialCodigo = f.filial;
    lbfilial->setText(f.fantasia);
    escondeFiliais();
    mecpf->setFocus();
}

void TFrmPlanoSaudeInd::escondeFiliais() {
    m_filialPendente = false;
    gbfiliais->setEnabled(false);
    gbfiliais->setVisible(false);
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeInd::recusa(QWidget* w, const QString& mensagem) {
    w->setFocus();
    Mensagens::informa(this, mensagem);
    return false;
}

bool TFrmPlanoSaudeInd::verificaLista(QComboBox* c, const std::function<bool(const QString&)>& cadastrado,
                                      const QString& mensagem) {
    const QString t = c->currentText();
    if (t.isEmpty())
        return true;
    // A failed check lets the field go (the error was shown).
    if (ExecutaSlotOu(this, true, [&] { return cadastrado(t); }))
        return true;
    return recusa(c, mensagem);
}

bool TFrmPlanoSaudeInd::saiCpf() {
    const QString cpf = Digitos(mecpf->text());
    if (cpf.isEmpty() || cpf == QLatin1String("00000000000"))
        return recusa(mecpf, QStringLiteral("Preencha o C.P.F. do Cliente"));
    if (!ValidaCPF(cpf)) {
        if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"),
                                QStringLiteral("C.P.F. inválido")))
            return true;
        mecpf->setFocus();
        return false;
    }
    if (!ednomeS->text().isEmpty())
        return true;
    ExecutaSlot(this, [&] {
        PropostaInd p;
        if (LocalizaSeguradoPorCpf(cpf, p))
            preencheSegurado(p);
    });
    return true;
}

bool TFrmPlanoSaudeInd::saiSeguradora() {
    const QString t = cbseguradora->currentText();
    if (t.isEmpty())
        return true;
    enum class Seguradora { Carregada, Desconhecida, Falhou };
    const Seguradora s = ExecutaSlotOu(this, Seguradora::Falhou, [&] {
        if (!CodigoSeguradoraPme(t))
            return Seguradora::Desconhecida;
        carregaProdutos(t);
        return Seguradora::Carregada;
    });
    if (s == Seguradora::Desconhecida)
        return recusa(cbseguradora, QStringLiteral("Seguradora não Cadastrada!"));
    return true;
}

bool TFrmPlanoSaudeInd::saiProduto() {
    const QString t = cbproduto->currentText();
    if (t.isEmpty() || m_produtos.contains(t))
        return true;
    return recusa(cbproduto, QStringLiteral("Produto não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiProposta() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo)
        return true;
    const QString proposta = edproposta->text();
    const QString cia = cbseguradora->currentText();
    if (proposta.trimmed().isEmpty() || cia.trimmed().isEmpty())
        return true;
    std::optional<int> existente;
    int seguradora = 0;
    if (!ExecutaSlot(this, [&] {
            if (const auto codigo = CodigoSeguradoraPme(cia)) {
                seguradora = *codigo;
                existente = PropostaIndExistente(proposta, seguradora);
            }
        }))
        return true;
    if (!existente)
        return true;
    // The number is taken at this insurer: the entry is dropped and the stored proposal shown.
    Mensagens::informa(this, QStringLiteral("Proposta já Cadastrada!"));
    m_modo->CancelaOuSai();
    ExecutaSlot(this, [&] {
        const ComandoPesquisaInd c = SqlPropostaDaSeguradora(proposta, seguradora);
        m_seguros->abre(c.texto, c.valores);
    });
    if (m_seguros->rowCount() > 0)
        PosicionaLinha(DBGrid1, 0);
    carregaCodigo(*existente);
    PageControl1->setCurrentWidget(t2);
    if (btnovo->isEnabled())
        btnovo->setFocus();
    return false;
}

bool TFrmPlanoSaudeInd::saiEfetivacao() {
    const auto r = VerificaEfetivacao(meproducao->text(), meefetivacao->text());
    if (!r)
        return true;
    meefetivacao->setFocus();
    Mensagens::mostra(this, QStringLiteral("Atenção"), r->mensagem,
                      r->aviso ? Mensagens::Icone::Aviso : Mensagens::Icone::Erro);
    return false;
}

bool TFrmPlanoSaudeInd::saiVendedor() {
    return verificaLista(cbvendedor, ApelidoCadastrado, QStringLiteral("Vendedor não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiRepasse() {
    return verificaLista(cbprodutor, ApelidoCadastrado, QStringLiteral("Produtor não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiRegiao() {
    return verificaLista(
        cbregiao, [](const QString& t) { return CadastradoPme(CadastroPme::Regiao, t); },
        QStringLiteral("Região não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiAdministradora() {
    return verificaLista(
        cbadministradora, [](const QString& t) { return CadastradoPme(CadastroPme::Administradora, t); },
        QStringLiteral("Administradora não Cadastrada!"));
}

bool TFrmPlanoSaudeInd::saiEntidade() {
    return verificaLista(cbentidade, EntidadeCadastrada, QStringLiteral("Entidade não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiCanalVenda() {
    return verificaLista(
        cbcanalvenda, [](const QString& t) { return CadastradoPme(CadastroPme::CanalVenda, t); },
        QStringLiteral("Canal da Venda não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiOrigemVenda() {
    return verificaLista(
        cborigemvenda, [](const QString& t) { return CadastradoPme(CadastroPme::OrigemVenda, t); },
        QStringLiteral("Origem da Venda não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiFormaPagto() {
    return verificaLista(
        cbformapagto, [](const QString& t) { return CadastradoPme(CadastroPme::FormaPagto, t); },
        QStringLiteral("Forma de Pagamento não Localizado"));
}

void TFrmPlanoSaudeInd::entraRepasse() {
    if (RepassePermitido(cbseguradora->currentText()))
        return;
    QTimer::singleShot(0, this, [this] {
        if (cbprodutor->hasFocus() || QApplication::focusWidget() == cbprodutor->lineEdit())
            cbstatus->setFocus();
    });
}

void TFrmPlanoSaudeInd::entraCidade() {
    if (!edcidadeS->text().isEmpty())
        return;
    edcidadeS->setText(CidadePadraoPme());
    cbestadoS->setEditText(EstadoPadraoPme());
    edcidadeS->selectAll();
    QTimer::singleShot(0, edcidadeS, [this] {
        if (edcidadeS->hasFocus())
            edcidadeS->selectAll();
    });
}

void TFrmPlanoSaudeInd::Conectar() {
    ReconectaBanco(this);
}

// --- Dependants -----------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::NovoTerceiro() {
    if (!podeEditar())
        return;
    m_modoTerceiro = ModoTerceiro::Novo;
    // Carência and Convênio keep what they hold.
    limpaTerceiro();
    estadoTerceiros();
    mecpfT->setFocus();
}

void TFrmPlanoSaudeInd::AlterarTerceiro() {
    if (!podeEditar())
        return;
    if (m_terceiroCodigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_modoTerceiro = ModoTerceiro::Alteracao;
    estadoTerceiros();
    mecpfT->setFocus();
}

void TFrmPlanoSaudeInd::SairTerceiro() {
    if (m_modoTerceiro == ModoTerceiro::Consulta) {
        close();
        return;
    }
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    estadoTerceiros();
}

void TFrmPlanoSaudeInd::DBGrid2Click(int linha) {
    if (linha < 0 || linha >= m_terceiros->rowCount())
        return;
    const auto v = [&](const char* coluna) { return m_terceiros->valor(linha, QLatin1String(coluna)); };
    m_terceiroCodigo = v("codigo").toInt();
    mecpfT->setText(v("cnpj_cpf").toString());
    medtnascT->setText(DataParaTexto(Sql::data(v("dtnasc"))));
    ednomeT->setText(v("nome").toString());
    cbsexoT->setCurrentIndex(cbsexoT->findText(TextoSexo(v("sexo").toString())));
    edmaeT->setText(v("mae").toString());
    edparentesco->setText(v("parentesco").toString());
    const bool carencia = v("carencia").toString() == QLatin1String("S");
    cbcarenciaT->setCurrentIndex(
        cbcarenciaT->findText(carencia ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
    edconvenioT->setText(carencia ? v("convenio").toString() : QString());
}

bool TFrmPlanoSaudeInd::saiCpfTerceiro() {
    const QString cpf = Digitos(mecpfT->text());
    if (cpf.isEmpty())
        return true;
    if (!ValidaCPF(cpf)) {
        if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"),
                                QStringLiteral("C.P.F. inválido")))
            return true;
        mecpfT->setFocus();
        return false;
    }
    if (!ednomeT->text().isEmpty())
        return true;
    ExecutaSlot(this, [&] {
        if (const auto t = LocalizaTerceiroPorCpf(cpf)) {
            mecpfT->setText(t->cpf);
            medtnascT->setText(t->dtnasc);
            ednomeT->setText(t->nome);
            cbsexoT->setCurrentIndex(cbsexoT->findText(t->sexo));
            edmaeT->setText(t->mae);
            edparentesco->setText(t->parentesco);
        }
    });
    return true;
}

void TFrmPlanoSaudeInd::GravarTerceiro() {
    if (m_modoTerceiro == ModoTerceiro::Consulta || !podeEditar())
        return;
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    TerceiroInd t;
    t.codigo = m_terceiroCodigo;
    t.cpf = Digitos(mecpfT->text());
    t.nome = ednomeT->text();
    t.sexo = cbsexoT->currentText();
    t.dtnasc = medtnascT->text();
    t.mae = edmaeT->text();
    t.parentesco = edparentesco->text();
    t.carencia = cbcarenciaT->currentText();
    t.convenio = edconvenioT->text();
    CampoTerceiro campo = CampoTerceiro::Nenhum;
    const QString falta = ValidaTerceiro(t, &campo);
    if (!falta.isEmpty()) {
        QWidget* w = campo == CampoTerceiro::DtNasc ? static_cast<QWidget*>(medtnascT)
                     : campo == CampoTerceiro::Nome ? static_cast<QWidget*>(ednomeT)
                     : campo == CampoTerceiro::Sexo ? static_cast<QWidget*>(cbsexoT)
                                                    : static_cast<QWidget*>(edparentesco);
        w->setFocus();
        Mensagens::erro(this, falta, QStringLiteral("Erro de Preenchimento de Campo"));
        return;
    }
    if (!TextoParaData(t.dtnasc).isValid()) {
        medtnascT->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    ResultadoTerceiro r = ResultadoTerceiro::SemProposta;
    if (!ExecutaSlot(this, [&] {
            r = m_modoTerceiro == ModoTerceiro::Novo ? IncluiTerceiro(m_codigo, t, m_ctx)
                                                     : AlteraTerceiro(m_codigo, t, m_ctx);
        }))
        return;
    if (r == ResultadoTerceiro::JaIncluido) {
        Mensagens::informa(this, QStringLiteral("Terceiro já Incluído na Proposta!"));
        return;
    }
    if (r != ResultadoTerceiro::Gravado) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    ExecutaSlot(this, [&] { abreTerceiros(); });
    m_modoTerceiro = ModoTerceiro::Consulta;
    estadoTerceiros();
    if (btnovoT->isEnabled())
        btnovoT->setFocus();
}

void TFrmPlanoSaudeInd::ExcluiTerceiroDaLista() {
    if (!podeEditar())
        return;
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_terceiros->rowCount())
        return;
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    const int seguro = m_terceiros->valor(linha, QStringLiteral("seguro")).toInt();
    const int terceiro = m_terceiros->valor(linha, QStringLiteral("codigo")).toInt();
    ExecutaSlot(this, [&] {
        ExcluiTerceiro(seguro, terceiro, m_ctx);
        abreTerceiros();
    });
}

// --- History ----------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::IncluiHistorico() {
    if (!podeEditar())
        return;
    const QString nota = edobservacao->text().trimmed();
    const QString hora = Digitos(mehoraobs->text());
    if (nota.isEmpty() || isBlankDate(medataobs->text()) || hora.isEmpty())
        return;
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const QDate data = TextoParaData(medataobs->text());
    if (!data.isValid()) {
        medataobs->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    if (!HoraValidaHistorico(hora)) {
        mehoraobs->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Hora Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    if (!ExecutaSlot(this, [&] {
            IncluiHistoricoPme(m_codigo, data, hora, nota, m_ctx.usuario());
            abreHistorico();
        }))
        return;
    edobservacao->clear();
    medataobs->clear();
    mehoraobs->clear();
    edobservacao->setFocus();
}

// --- CPF change
// ---------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::AlterarCpf() {
    if (!podeEditar())
        return;
    const QString antigo = edpesquisa->text();
    if (!rbcnpj->isChecked() || antigo.isEmpty() || m_seguros->rowCount() == 0)
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"), QStringLiteral("Alterar C.P.F."),
                             false))
        return;
    bool existe = false;
    if (!ExecutaSlot(this,
                     [&] {
                         existe = Sql::existe(
                             QStringLiteral("SELECT 1 FROM seguros_clientes WHERE cnpj_cpf = ? LIMIT 1"),
                             {antigo});
                     }) ||
        !existe)
        return;
    QString novo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Digite o Número do CPF (Somente os números)"),
                              QStringLiteral("Alterar C.P.F"), novo))
        return;
    novo = novo.trimmed();
    if (!CpfComOnzeDigitos(novo)) {
        Mensagens::informa(this, QStringLiteral("C.P.F. deve ter 11 dígitos"));
        return;
    }
    if (!ValidaCPF(novo) &&
        !Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"), QStringLiteral("C.P.F. inválido")))
        return;
    const int linha = std::max(0, LinhaAtual(DBGrid1));
    const QString nome = m_seguros->valor(linha, QStringLiteral("nomesegurado")).toString();
    ResultadoCpf r = ResultadoCpf::SemPessoa;
    if (!ExecutaSlot(this, [&] { r = AlteraCpfSegurado(antigo, novo, nome, m_ctx); }))
        return;
    if (r == ResultadoCpf::JaCadastrado) {
        Mensagens::informa(this, QStringLiteral("C.P.F. já Cadastrado"));
        return;
    }
    ExecutaSlot(this, [&] { m_seguros->reabre(); });
}
