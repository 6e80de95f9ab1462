#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/GravaPropostaPme.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kMascaraCnpj = "99.999.999/9999-99;_";
const char* const kMascaraCep = "99.999.999;_";
const char* const kMascaraFone = "(99)#9999-9999;_";
const char* const kMascaraHora = "99:99;_";

// Novo, Alterar and Excluir at level "5" only; every other level browses read-only. "Relatório" is
// enabled at every level.
TabelaPermissoes permissoesPme() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Pme))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
}

QComboBox* combo(QWidget* pai, bool editavel = true) {
    auto* c = new QComboBox(pai);
    if (editavel) {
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

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoSaudeEmp::TFrmPlanoSaudeEmp(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    montaTela();

    m_seguros = new ModeloPesquisaPme(this);
    DBGrid1->setModel(m_seguros);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                             {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                             {QStringLiteral("producao"), QStringLiteral("Produção")},
                             {QStringLiteral("apolice"), QStringLiteral("Apólice")},
                             {QStringLiteral("efetivacao"), QStringLiteral("Efetivação")},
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
    });

    ligaRegras();
    ligaVidas();
    ligaGrade();

    // Search tab.
    m_conv->aoSair(edpesquisa, [this] {
        PesquisaSeguro();
        return true;
    });
    for (QRadioButton* r : {rbProposta, rbcnpj, rbnome, rbapolice})
        connect(r, &QRadioButton::clicked, this, [this] {
            edpesquisa->clear();
            edpesquisa->setFocus();
        });
    connect(rbgeral, &QRadioButton::clicked, this, &TFrmPlanoSaudeEmp::rbgeralClick);
    new DuploClique(DBGrid1->viewport(), [this] { DBGrid1DblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // Toolbar.
    connect(btnovo, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::Novo);
    connect(btalterar, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::Alterar);
    connect(btgravar, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::Gravar);
    connect(btexcluir, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::Excluir);
    connect(btcancelar, &QPushButton::clicked, this, [this] { m_modo->CancelaOuSai(); });
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::Conectar);
    connect(btcalcular, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btcalcularClick);
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { DBGrid5DblClick(i.row()); });
    // "Relatório" has no listing on this form.

    // History tab.
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::IncluiHistorico);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);

    carregaListas();
    LimpaProposta();
    mostraCodigo();
    AplicaPermissoes();
    PageControl1->setCurrentWidget(t1);
}

TFrmPlanoSaudeEmp::~TFrmPlanoSaudeEmp() = default;

std::array<QLineEdit*, 10> TFrmPlanoSaudeEmp::vidas() const {
    return {ed18, ed23, ed28, ed33, ed38, ed43, ed48, ed53, ed58, ed59};
}

void TFrmPlanoSaudeEmp::montaTela() {
    setWindowTitle(QStringLiteral("Plano de Saúde Empresarial"));
    // A dialog without a close box: it is left with Esc or a "Sair" button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    montaConsulta();
    montaEstipulante();

    // The lives of the contract have their own tabs.
    montaTitular();
    montaTerceiro();

    montaHistorico();
    resize(1000, 700);
}

void TFrmPlanoSaudeEmp::montaConsulta() {
    t1 = new QWidget;
    PageControl1->addTab(t1, QStringLiteral("Consulta"));
    auto* l = new QVBoxLayout(t1);
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), t1);
    auto* lo = new QHBoxLayout(opcao);
    rbProposta = new QRadioButton(QStringLiteral("Proposta"), opcao);
    rbcnpj = new QRadioButton(QStringLiteral("CNPJ"), opcao);
    rbgeral = new QRadioButton(QStringLiteral("Geral"), opcao);
    rbnome = new QRadioButton(QStringLiteral("Nome"), opcao);
    rbapolice = new QRadioButton(QStringLiteral("Apólice"), opcao);
    for (QRadioButton* r : {rbProposta, rbcnpj, rbgeral, rbnome, rbapolice})
        lo->addWidget(r);
    rbnome->setChecked(true);
    l->addWidget(opcao);
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), t1));
    edpesquisa = new QLineEdit(t1);
    Maiusculas(edpesquisa);
    lp->addWidget(edpesquisa, 1);
    l->addLayout(lp);
    DBGrid1 = new QTableView(t1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    l->addWidget(DBGrid1, 1);
    lbLimite = new QLabel(
        QStringLiteral("Exibidas as primeiras %1 propostas. Refine a pesquisa.").arg(LimitePesquisaPme), t1);
    lbLimite->setVisible(false);
    l->addWidget(lbLimite);

    // Colour legend of the statuses.
    auto* legenda = new QHBoxLayout;
    for (const auto& [cor, rotulo] : LegendaStatusPme())
        legenda->addWidget(RotuloLegenda(rotulo, cor, t1));
    legenda->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), t1);
    BitBtn1->setAutoDefault(false);
    legenda->addWidget(BitBtn1);
    l->addLayout(legenda);
}

void TFrmPlanoSaudeEmp::montaEstipulante() {
    t2 = new QWidget;
    PageControl1->addTab(t2, QStringLiteral("Estipulante"));
    auto* l = new QVBoxLayout(t2);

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

    // Widgets are created in tab order.
    mecgc = new QLineEdit(P_dadosS);
    mecgc->setInputMask(QString::fromLatin1(kMascaraCnpj));
    poe(QStringLiteral("CNPJ"), mecgc);
    ednomeS = texto(P_dadosS, 70);
    poe(QStringLiteral("Nome"), ednomeS, 3);
    proxima();
    edfantasia = texto(P_dadosS, 40);
    poe(QStringLiteral("Fantasia"), edfantasia);
    cbseguradora = combo(P_dadosS);
    poe(QStringLiteral("CIA"), cbseguradora);
    cbadministradora = combo(P_dadosS);
    poe(QStringLiteral("Administradora"), cbadministradora);
    proxima();
    cbproduto = combo(P_dadosS);
    ListaDoTamanhoDosItens(cbproduto); // a product's whole name shows
    poe(QStringLiteral("Produto"), cbproduto);
    cbrede = combo(P_dadosS, false);
    cbrede->addItems(OpcoesRede());
    poe(QStringLiteral("Tipo"), cbrede);
    edproposta = texto(P_dadosS, 15);
    poe(QStringLiteral("Proposta"), edproposta);
    proxima();
    meproducao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Produção"), meproducao);
    edapolice = texto(P_dadosS, 15);
    poe(QStringLiteral("Apólice"), edapolice);
    meefetivacao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Vigência"), meefetivacao);
    proxima();
    cbvendedor = combo(P_dadosS);
    poe(QStringLiteral("Produtor"), cbvendedor);
    cbprodutor = combo(P_dadosS);
    poe(QStringLiteral("Repasse"), cbprodutor);
    cbstatus = combo(P_dadosS);
    poe(QStringLiteral("Status"), cbstatus);
    proxima();

    const auto grupo = [&](const QString& titulo, const QList<QWidget*>& itens) {
        auto* gb = new QGroupBox(titulo, P_dadosS);
        auto* lg = new QHBoxLayout(gb);
        for (QWidget* w : itens) {
            w->setParent(gb);
            lg->addWidget(w);
        }
        return gb;
    };
    rb1titular = new QRadioButton(QStringLiteral("1 Titular"));
    rbmais1titular = new QRadioButton(QStringLiteral("Mais de 1 Titular"));
    auto* gTitulares = grupo(QStringLiteral("Nº de Titulares"), {rb1titular, rbmais1titular});
    rb1titular->setChecked(true);
    rb3a29 = new QRadioButton(QStringLiteral("2 a 29"));
    rb30a99 = new QRadioButton(QStringLiteral("30 a 99"));
    rb100a199 = new QRadioButton(QStringLiteral("100 a 199"));
    auto* gSpg = grupo(QStringLiteral("Tipo de PME/SPG"), {rb3a29, rb30a99, rb100a199});
    rb3a29->setChecked(true);
    rbopcional = new QRadioButton(QStringLiteral("Opcional"));
    rbcompulsorio = new QRadioButton(QStringLiteral("Compulsório"));
    auto* gAdesao = grupo(QStringLiteral("Tipo de Adesão"), {rbopcional, rbcompulsorio});
    rbopcional->setChecked(true);
    g->addWidget(gTitulares, linha, 0, 1, 2);
    g->addWidget(gSpg, linha, 2, 1, 3);
    g->addWidget(gAdesao, linha, 5, 1, 2);
    proxima();
    chfuncionarios = new QCheckBox(QStringLiteral("Funcionários"));
    chsocios = new QCheckBox(QStringLiteral("Sócios e Diretores"));
    chestagiarios = new QCheckBox(QStringLiteral("Estagiários"));
    chmenoraprendiz = new QCheckBox(QStringLiteral("Menor Aprendiz"));
    chtrabaltemp = new QCheckBox(QStringLiteral("Trabalhadores Temporários"));
    chadmpj = new QCheckBox(QStringLiteral("ADM PJ Contratante"));
    g->addWidget(grupo(QStringLiteral("Categoria Funcional"),
                       {chfuncionarios, chsocios, chestagiarios, chmenoraprendiz, chtrabaltemp, chadmpj}),
                 linha, 0, 1, 8);
    proxima();

    cbperfil = combo(P_dadosS, false);
    cbperfil->addItem(QString()); // no profile
    cbperfil->addItems(OpcoesPerfil());
    poe(QStringLiteral("Perfil"), cbperfil);
    cbregiao = combo(P_dadosS);
    poe(QStringLiteral("Região"), cbregiao);
    cbacomodacao = combo(P_dadosS, false);
    cbacomodacao->addItems(OpcoesAcomodacao());
    poe(QStringLiteral("Acomodação"), cbacomodacao);
    edreembolso = new QLineEdit(P_dadosS);
    edreembolso->setMaxLength(2);
    poe(QStringLiteral("Reembolso"), edreembolso);
    proxima();

    auto* gVidas = new QGroupBox(QStringLiteral("Vidas"), P_dadosS);
    auto* lv = new QGridLayout(gVidas);
    const QStringList faixas = {QStringLiteral("Até 18 anos"), QStringLiteral("19 a 23"),
                                QStringLiteral("24 a 28"),     QStringLiteral("29 a 33"),
                                QStringLiteral("34 a 38"),     QStringLiteral("39 a 43"),
                                QStringLiteral("44 a 48"),     QStringLiteral("49 a 53"),
                                QStringLiteral("54 a 58"),     QStringLiteral("59 a diante")};
    QLineEdit** campos[] = {&ed18, &ed23, &ed28, &ed33, &ed38, &ed43, &ed48, &ed53, &ed58, &ed59};
    for (int i = 0; i < 10; ++i) {
        *campos[i] = new QLineEdit(gVidas);
        (*campos[i])->setMaxLength(5);
        (*campos[i])->setAlignment(Qt::AlignRight);
        lv->addWidget(new QLabel(faixas.at(i), gVidas), 0, i);
        lv->addWidget(*campos[i], 1, i);
    }
    g->addWidget(gVidas, linha, 0, 1, 8);
    proxima();

    const auto valor = [&] {
        auto* e = new QLineEdit(P_dadosS);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edvlrcomissionado = valor();
    poe(QStringLiteral("Vlr Comis."), edvlrcomissionado);
    mevencto1a = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Vencto 1ª"), mevencto1a);
    edvlr1a = valor();
    poe(QStringLiteral("Vlr 1ª Parc."), edvlr1a);
    proxima();
    mepgto1a = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Pagto 1ª"), mepgto1a);
    edvlrparcelas = valor();
    poe(QStringLiteral("Vlr Parcelas"), edvlrparcelas);
    proxima();

    edenderecoS = texto(P_dadosS, 70);
    poe(QStringLiteral("Endereço"), edenderecoS, 3);
    edbairroS = texto(P_dadosS, 30);
    poe(QStringLiteral("Bairro"), edbairroS);
    proxima();
    edcidadeS = texto(P_dadosS, 40);
    poe(QStringLiteral("Cidade"), edcidadeS);
    cbestadoS = combo(P_dadosS);
    cbestadoS->lineEdit()->setMaxLength(2);
    poe(QStringLiteral("Estado"), cbestadoS);
    mecepS = new QLineEdit(P_dadosS);
    mecepS->setInputMask(QString::fromLatin1(kMascaraCep));
    poe(QStringLiteral("CEP"), mecepS);
    proxima();
    mefone1S = new QLineEdit(P_dadosS);
    mefone2S = new QLineEdit(P_dadosS);
    mefone3S = new QLineEdit(P_dadosS);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1S, mefone2S, mefone3S}) {
        f->setInputMask(QString::fromLatin1(kMascaraFone));
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dadosS), linha, 0);
    g->addLayout(lf, linha, 1, 1, 3);
    col = 4;
    EdContatoS = texto(P_dadosS, 30);
    poe(QStringLiteral("Contato"), EdContatoS);
    proxima();
    edemailS = texto(P_dadosS, 40, false);
    Minusculas(edemailS);
    poe(QStringLiteral("E-mail"), edemailS);
    edhomeS = texto(P_dadosS, 40, false);
    Minusculas(edhomeS);
    poe(QStringLiteral("Home Page"), edhomeS);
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

    // Toolbar.
    Panel1 = new QFrame(t2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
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
    btcalcular = botao(QStringLiteral("Antecipar Comissão"), QStringLiteral("Antecipar Comissão"));
    lb->addStretch();
    btnovo = botao(QStringLiteral("Novo"), QStringLiteral("Adicionar Novo Registro"));
    btgravar = botao(QStringLiteral("Gravar"));
    btalterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar Registro"));
    btexcluir = botao(QStringLiteral("Excluir"), QStringLiteral("Apagar Registro"));
    btrelatorio = botao(QStringLiteral("Relatório"));
    btcancelar = botao(QStringLiteral("Sair"), QStringLiteral("Cancelar"));
    l->addWidget(Panel1);

    // The branch box lies over the fields while a branch must be chosen.
    gbfiliais = new QGroupBox(QStringLiteral("Filais"), t2);
    gbfiliais->setObjectName(QStringLiteral("gbfiliais"));
    auto* lfil = new QVBoxLayout(gbfiliais);
    DBGrid5 = new QTableView(gbfiliais);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->horizontalHeader()->setStretchLastSection(true);
    lfil->addWidget(DBGrid5);
    gbfiliais->setGeometry(16, 40, 420, 240);
    gbfiliais->setVisible(false);
    gbfiliais->setEnabled(false);
}

void TFrmPlanoSaudeEmp::montaHistorico() {
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet3, QStringLiteral("Histórico"));
    auto* l = new QVBoxLayout(TabSheet3);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Observação"), TabSheet3), 0, 0);
    edobservacao = texto(TabSheet3, 50);
    g->addWidget(edobservacao, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Data"), TabSheet3), 0, 1);
    medataobs = new QLineEdit(TabSheet3);
    g->addWidget(medataobs, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), TabSheet3), 0, 2);
    mehoraobs = new QLineEdit(TabSheet3);
    mehoraobs->setInputMask(QString::fromLatin1(kMascaraHora));
    g->addWidget(mehoraobs, 1, 2);
    BitBtn2 = new QPushButton(QStringLiteral("Incluir"), TabSheet3);
    BitBtn2->setAutoDefault(false);
    g->addWidget(BitBtn2, 1, 3);
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    DBGrid3 = new QTableView(TabSheet3);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    l->addWidget(DBGrid3, 1);
    auto* lr = new QHBoxLayout;
    lr->addStretch();
    BitBtn3 = new QPushButton(QStringLiteral("Sair"), TabSheet3);
    BitBtn3->setAutoDefault(false);
    lr->addWidget(BitBtn3);
    l->addLayout(lr);
}

void TFrmPlanoSaudeEmp::ligaRegras() {
    // Dates.
    for (QLineEdit* d : {meproducao, meefetivacao, mevencto1a, mepgto1a, medataobs})
        m_conv->campoData(d);
    // Amounts.
    for (QLineEdit* v : {edvlrcomissionado, edvlr1a, edvlrparcelas})
        m_conv->campoValor(v);
    // Lives and reimbursement: digits, "0" when left empty.
    std::array<QLineEdit*, 11> numeros{};
    const auto vs = vidas();
    std::copy(vs.begin(), vs.end(), numeros.begin());
    numeros[10] = edreembolso;
    for (QLineEdit* n : numeros) {
        m_conv->campoDigitos(n);
        m_conv->aoSair(n, [n] {
            if (n->text().trimmed().isEmpty())
                n->setText(QStringLiteral("0"));
            return true;
        });
    }

    m_conv->aoSair(mecgc, [this] { return saiCnpj(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbadministradora, [this] { return saiAdministradora(); });
    m_conv->aoSair(cbproduto, [this] { return saiProduto(); });
    m_conv->aoSair(edapolice, [this] { return saiApolice(); });
    m_conv->aoSair(meefetivacao, [this] { return saiEfetivacao(); });
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(); });
    m_conv->aoEntrar(cbprodutor, [this] { entraRepasse(); });
    m_conv->aoSair(cbprodutor, [this] { return saiRepasse(); });
    m_conv->aoSair(cbregiao, [this] { return saiRegiao(); });
    m_conv->aoSair(cbformapagto, [this] { return saiFormaPagto(); });
    m_conv->aoSair(cbcanalvenda, [this] { return saiCanalVenda(); });
    m_conv->aoSair(cborigemvenda, [this] { return saiOrigemVenda(); });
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

    // F10 in the first fields of the panel chooses the branch anew.
    for (QWidget* w : std::initializer_list<QWidget*>{mecgc, ednomeS, edfantasia, cbseguradora, cbproduto,
                                                      cbrede, edproposta, meproducao, edapolice, meefetivacao,
                                                      cbvendedor, cbprodutor, cbstatus})
        m_conv->tecla(w, Qt::Key_F10, [this] { EscolheFilial(); });
}

void TFrmPlanoSaudeEmp::carregaListas() {
    ExecutaSlot(this, [&] {
        const auto enche = [](QComboBox* c, const QStringList& itens) {
            c->clear();
            c->addItems(itens);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        };
        enche(cbadministradora, ListaFormPme(ListaPme::Administradoras));
        enche(cbformapagto, ListaFormPme(ListaPme::FormasPagto));
        enche(cbstatus, ListaFormPme(ListaPme::Status));
        enche(cbcanalvenda, ListaFormPme(ListaPme::CanaisVenda));
        enche(cborigemvenda, ListaFormPme(ListaPme::OrigensVenda));
        enche(cbregiao, ListaFormPme(ListaPme::Regioes));
        // The same producers: "Produtor" sorted, "Repasse" in the table's order.
        const QStringList produtores = ListaFormPme(ListaPme::Produtores);
        enche(cbvendedor, OrdenaListaPme(produtores));
        enche(cbprodutor, produtores);
        enche(cbseguradora, ListaFormPme(ListaPme::Seguradoras));
        enche(cbestadoS, ListaFormPme(ListaPme::Estados));
    });
}

void TFrmPlanoSaudeEmp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    PageControl1->setCurrentWidget(t1);
    edpesquisa->setFocus();
}

// --- States -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::AplicaPermissoes() {
    m_modo->AplicaPermissoes(permissoesPme(), m_ctx.usuario());
    // The lives panels and the anticipation follow the same level, read once.
    const QChar nivel = m_modo->nivelAplicado();
    TabelaPermissoes vidas(QString::fromLatin1(Acesso::Pme));
    vidas.nivel(QLatin1Char('5'), Comando::Novo | Comando::Alterar).governa(Comando::Novo | Comando::Alterar);
    if (!m_modoTitular->emEdicao())
        m_modoTitular->AplicaPermissoes(vidas, nivel);
    if (!m_modoTerceiro->emEdicao())
        m_modoTerceiro->AplicaPermissoes(vidas, nivel);
    btcalcular->setEnabled(nivelCompleto());
}

bool TFrmPlanoSaudeEmp::nivelCompleto() const {
    return m_modo->nivelAplicado() == QLatin1Char('5');
}

void TFrmPlanoSaudeEmp::mostraCodigo() {
    lbcodigo->setText(TextoCodigoProposta(m_codigo));
}

void TFrmPlanoSaudeEmp::LimpaProposta() {
    for (QLineEdit* e : {mecgc,         ednomeS,     edfantasia,        edproposta, meproducao, edapolice,
                         meefetivacao,  edreembolso, edvlrcomissionado, mevencto1a, edvlr1a,    mepgto1a,
                         edvlrparcelas, edenderecoS, edbairroS,         edcidadeS,  mecepS,     mefone1S,
                         mefone2S,      mefone3S,    EdContatoS,        edemailS,   edhomeS})
        e->clear();
    for (QComboBox* c : {cbseguradora, cbadministradora, cbproduto, cbvendedor, cbprodutor, cbstatus,
                         cbregiao, cbestadoS, cbformapagto, cbcanalvenda, cborigemvenda})
        c->setEditText(QString());
    cbrede->setCurrentIndex(-1);
    cbacomodacao->setCurrentIndex(-1);
    cbperfil->setCurrentIndex(0);
    for (QCheckBox* c : {chfuncionarios, chsocios, chestagiarios, chmenoraprendiz, chtrabaltemp, chadmpj})
        c->setChecked(false);
    for (QLineEdit* v : vidas())
        v->setText(QStringLiteral("0"));
    lbfilial->clear();
    m_filialCodigo = 0;
}

// --- Search -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::PesquisaSeguro() {
    const QString t = edpesquisa->text();
    if (t.isEmpty())
        return;
    OpcaoPesquisaPme opcao = OpcaoPesquisaPme::Nome;
    if (rbProposta->isChecked())
        opcao = OpcaoPesquisaPme::Proposta;
    else if (rbcnpj->isChecked())
        opcao = OpcaoPesquisaPme::Cnpj;
    else if (rbapolice->isChecked())
        opcao = OpcaoPesquisaPme::Apolice;
    else if (rbgeral->isChecked())
        opcao = OpcaoPesquisaPme::Geral;
    m_ultimaPesquisa = int(opcao);
    m_ultimoTexto = t;
    ExecutaSlot(this, [&] { m_seguros->pesquisa(opcao, t); });
    lbLimite->setVisible(m_seguros->limitado());
}

void TFrmPlanoSaudeEmp::rbgeralClick() {
    m_ultimaPesquisa = int(OpcaoPesquisaPme::Geral);
    m_ultimoTexto.clear();
    ExecutaSlot(this, [&] { m_seguros->pesquisa(OpcaoPesquisaPme::Geral, QString()); });
    lbLimite->setVisible(m_seguros->limitado());
    edpesquisa->clear();
    DBGrid1->setFocus();
}

void TFrmPlanoSaudeEmp::DBGrid1DblClick() {
    if (m_seguros->rowCount() == 0 || LinhaAtual(DBGrid1) < 0) {
        m_historico->fecha();
        LimpaProposta();
    } else {
        CarregaProposta();
    }
    PageControl1->setCurrentWidget(t2);
}

// --- Loading ------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::CarregaProposta() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const int codigo = m_seguros->codigo(linha);
    ExecutaSlot(this, [&] {
        const std::optional<PropostaPme> p = CarregaPropostaPme(codigo);
        if (!p) {
            // Deleted since the search: nothing stored to show.
            m_codigo = 0;
            mostraCodigo();
            m_historico->fecha();
            LimpaProposta();
            abreVidas(nullptr);
            Mensagens::informa(this, QStringLiteral("Proposta não Localizada!"));
            return;
        }
        m_codigo = codigo;
        mostraCodigo();
        preencheTela(*p);
        carregaProdutos(p->seguradora);
        abreHistorico();
        abreVidas(&*p);
    });
}

void TFrmPlanoSaudeEmp::abreHistorico() {
    m_historico->abre(QStringLiteral("SELECT * FROM historico_seguros WHERE seguro = ? ORDER BY codigo"),
                      {m_codigo});
}

void TFrmPlanoSaudeEmp::carregaProdutos(const QString& fantasia) {
    m_produtos.clear();
    if (const auto seguradora = CodigoSeguradoraPme(fantasia))
        m_produtos = ProdutosPmeDaSeguradora(*seguradora);
    substituiLista(cbproduto, m_produtos);
}

void TFrmPlanoSaudeEmp::preencheEstipulante(const PropostaPme& p) {
    mecgc->setText(p.cnpj);
    ednomeS->setText(p.nome);
    edfantasia->setText(p.fantasia);
    edenderecoS->setText(p.endereco);
    edbairroS->setText(p.bairro);
    mecepS->setText(p.cep);
    edcidadeS->setText(p.cidade);
    cbestadoS->setEditText(p.estado);
    edemailS->setText(p.email);
    edhomeS->setText(p.home);
    mefone1S->setText(p.fone1);
    mefone2S->setText(p.fone2);
    mefone3S->setText(p.fone3);
    EdContatoS->setText(p.contato);
}

void TFrmPlanoSaudeEmp::preencheTela(const PropostaPme& p) {
    preencheEstipulante(p);
    escolheTexto(cbseguradora, p.seguradora);
    escolheTexto(cbadministradora, p.administradora);
    escolheTexto(cbproduto, p.produto);
    escolheTexto(cbrede, p.rede);
    edproposta->setText(p.proposta);
    meproducao->setText(DataParaTexto(p.producao));
    edapolice->setText(p.apolice);
    meefetivacao->setText(DataParaTexto(p.efetivacao));
    escolheTexto(cbvendedor, p.vendedor);
    escolheTexto(cbprodutor, p.produtor);
    escolheTexto(cbstatus, p.status);
    (p.ntitular == QLatin1String("1") ? rb1titular : rbmais1titular)->setChecked(true);
    (p.tipoSPG == QLatin1String("1")   ? rb3a29
     : p.tipoSPG == QLatin1String("2") ? rb30a99
                                       : rb100a199)
        ->setChecked(true);
    (p.tipoAdesao == QLatin1String("O") ? rbopcional : rbcompulsorio)->setChecked(true);
    chfuncionarios->setChecked(p.catFuncionarios);
    chsocios->setChecked(p.catSocios);
    chestagiarios->setChecked(p.catEstagiarios);
    chmenoraprendiz->setChecked(p.catMenorAprendiz);
    chtrabaltemp->setChecked(p.catTrabalhadoresTemporarios);
    chadmpj->setChecked(p.catAdmPj);
    cbperfil->setCurrentIndex(std::max(0, cbperfil->findText(p.perfil)));
    escolheTexto(cbregiao, p.regiao);
    escolheTexto(cbacomodacao, p.acomodacao);
    edreembolso->setText(QString::number(std::max(0, p.reembolso)));
    const auto vs = vidas();
    for (size_t i = 0; i < vs.size(); ++i)
        vs[i]->setText(QString::number(p.vidas[i]));
    const auto valor = [](const std::optional<Dinheiro>& v) { return v ? v->formata() : QString(); };
    edvlrcomissionado->setText(valor(p.vlrComissionado));
    mevencto1a->setText(DataParaTexto(p.vencto1a));
    edvlr1a->setText(valor(p.valor1a));
    mepgto1a->setText(DataParaTexto(p.pgto1a));
    edvlrparcelas->setText(valor(p.vlrParcelas));
    escolheTexto(cbformapagto, p.formaPagto);
    escolheTexto(cbcanalvenda, p.canalVenda);
    escolheTexto(cborigemvenda, p.origemVenda);
    m_filialCodigo = p.filial;
    lbfilial->setText(p.filialNome);
}

PropostaPme TFrmPlanoSaudeEmp::propostaDaTela() const {
    PropostaPme p;
    p.codigo = m_codigo;
    p.cnpj = Digitos(mecgc->text());
    p.nome = ednomeS->text();
    p.fantasia = edfantasia->text();
    p.endereco = edenderecoS->text();
    p.bairro = edbairroS->text();
    p.cep = Digitos(mecepS->text());
    p.cidade = edcidadeS->text();
    p.estado = cbestadoS->currentText();
    p.email = edemailS->text();
    p.home = edhomeS->text();
    p.fone1 = Digitos(mefone1S->text());
    p.fone2 = Digitos(mefone2S->text());
    p.fone3 = Digitos(mefone3S->text());
    p.contato = EdContatoS->text();

    p.seguradora = cbseguradora->currentText();
    p.administradora = cbadministradora->currentText();
    p.produto = cbproduto->currentText();
    p.rede = cbrede->currentText();
    p.proposta = edproposta->text();
    p.producao = TextoParaData(meproducao->text());
    p.apolice = edapolice->text();
    p.efetivacao = TextoParaData(meefetivacao->text());
    p.vendedor = cbvendedor->currentText();
    // Only an AMIL insurer's proposal carries a "Repasse" person.
    p.produtor = RepassePermitido(p.seguradora) ? cbprodutor->currentText() : QString();
    p.status = cbstatus->currentText();
    p.ntitular = rb1titular->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    p.tipoSPG = rb3a29->isChecked()    ? QStringLiteral("1")
                : rb30a99->isChecked() ? QStringLiteral("2")
                                       : QStringLiteral("3");
    p.tipoAdesao = rbopcional->isChecked() ? QStringLiteral("O") : QStringLiteral("C");
    p.catFuncionarios = chfuncionarios->isChecked();
    p.catSocios = chsocios->isChecked();
    p.catEstagiarios = chestagiarios->isChecked();
    p.catMenorAprendiz = chmenoraprendiz->isChecked();
    p.catTrabalhadoresTemporarios = chtrabaltemp->isChecked();
    p.catAdmPj = chadmpj->isChecked();
    p.perfil = cbperfil->currentText();
    p.regiao = cbregiao->currentText();
    p.acomodacao = cbacomodacao->currentText();
    p.reembolso = edreembolso->text().trimmed().toInt();
    const auto vs = vidas();
    for (size_t i = 0; i < vs.size(); ++i)
        p.vidas[i] = vs[i]->text().trimmed().toInt();
    p.vlrComissionado = Dinheiro::deTexto(edvlrcomissionado->text());
    p.vencto1a = TextoParaData(mevencto1a->text());
    p.valor1a = Dinheiro::deTexto(edvlr1a->text());
    p.pgto1a = TextoParaData(mepgto1a->text());
    p.vlrParcelas = Dinheiro::deTexto(edvlrparcelas->text());
    p.formaPagto = cbformapagto->currentText();
    p.canalVenda = cbcanalvenda->currentText();
    p.origemVenda = cborigemvenda->currentText();
    p.filial = m_filialCodigo;
    p.filialNome = lbfilial->text();
    return p;
}

// --- New, change, save, delete ------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::Novo() {
    LimpaProposta();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(t2);
    mecgc->setFocus();
    EscolheFilial();
}

void TFrmPlanoSaudeEmp::Alterar() {
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    PageControl1->setCurrentWidget(t2);
    mecgc->setFocus();
}

QWidget* TFrmPlanoSaudeEmp::campo(CampoPme c) const {
    switch (c) {
    case CampoPme::Cnpj:
        return mecgc;
    case CampoPme::Nome:
        return ednomeS;
    case CampoPme::Produto:
        return cbproduto;
    case CampoPme::Proposta:
        return edproposta;
    case CampoPme::Producao:
        return meproducao;
    case CampoPme::Seguradora:
        return cbseguradora;
    case CampoPme::Vendedor:
        return cbvendedor;
    case CampoPme::Status:
        return cbstatus;
    case CampoPme::Rede:
        return cbrede;
    case CampoPme::Regiao:
        return cbregiao;
    case CampoPme::Acomodacao:
        return cbacomodacao;
    case CampoPme::VlrComissionado:
        return edvlrcomissionado;
    case CampoPme::Endereco:
        return edenderecoS;
    case CampoPme::Bairro:
        return edbairroS;
    case CampoPme::Cidade:
        return edcidadeS;
    case CampoPme::Estado:
        return cbestadoS;
    case CampoPme::Vencto1a:
        return mevencto1a;
    case CampoPme::Valor1a:
        return edvlr1a;
    case CampoPme::VlrParcelas:
        return edvlrparcelas;
    case CampoPme::CanalVenda:
        return cbcanalvenda;
    case CampoPme::OrigemVenda:
        return cborigemvenda;
    case CampoPme::Vidas:
        return ed18;
    case CampoPme::Administradora:
        return cbadministradora;
    case CampoPme::Produtor:
        return cbprodutor;
    case CampoPme::FormaPagto:
        return cbformapagto;
    case CampoPme::Filial:
    case CampoPme::Nenhum:
        break;
    }
    return nullptr;
}

void TFrmPlanoSaudeEmp::Gravar() {
    if (!m_modo->emEdicao())
        return;
    // The branch box waits for a choice: the proposal has no branch yet.
    if (m_filialPendente) {
        Mensagens::informa(this, QStringLiteral("Selecione a Filial da Proposta"));
        mostraFiliais(m_listaFiliais);
        return;
    }
    const PropostaPme p = propostaDaTela();
    const ModoGravacaoPme modo =
        m_modo->edicao() == ControleModo::Edicao::Novo ? ModoGravacaoPme::Novo : ModoGravacaoPme::Alteracao;
    ResultadoGravacaoPme r;
    if (!ExecutaSlot(this, [&] { r = GravaPropostaPme(p, modo, m_ctx); }))
        return;
    if (!r.gravado) {
        PageControl1->setCurrentWidget(t2);
        if (QWidget* w = campo(r.campo))
            w->setFocus();
        if (r.titulo == TituloValidacaoProposta())
            Mensagens::erro(this, r.mensagem, r.titulo);
        else
            Mensagens::informa(this, r.mensagem, r.titulo);
        return;
    }
    m_codigo = r.codigo;
    mostraCodigo();
    m_filialCodigo = p.filial;
    if (!r.avisoParcelas.isEmpty())
        MensagemSimples(this, r.avisoParcelas);
    ExecutaSlot(this, [&] {
        abreHistorico();
        abreVidas(&p);
    });
    AplicaPermissoes();
    if (btnovo->isEnabled())
        btnovo->setFocus();
}

void TFrmPlanoSaudeEmp::Excluir() {
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        PageControl1->setCurrentWidget(t1);
        edpesquisa->setFocus();
        return;
    }
    ExecutaSlot(this, [&] {
        SituacaoExclusaoPme s = VerificaExclusaoPme(m_codigo);
        if (s == SituacaoExclusaoPme::Permitida) {
            if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"),
                                     QStringLiteral("Atenção"), false))
                return;
            s = ExcluiPropostaPme(m_codigo, m_ctx);
        }
        if (s == SituacaoExclusaoPme::ParcelaRecebida) {
            Mensagens::aviso(this, QStringLiteral("Cliente com Proposta/Apólice já Paga"));
            return;
        }
        // Deleted now, or by someone else before: nothing stored is loaded any more.
        const bool excluida = s == SituacaoExclusaoPme::Permitida;
        m_codigo = 0;
        mostraCodigo();
        LimpaProposta();
        m_historico->fecha();
        abreVidas(nullptr);
        if (!excluida) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            PageControl1->setCurrentWidget(t1);
            edpesquisa->setFocus();
            return;
        }
        if (btnovo->isEnabled())
            btnovo->setFocus();
    });
}

// --- Branch choice ------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::EscolheFilial() {
    QList<FilialUsuario> filiais;
    if (!ExecutaSlot(this, [&] { filiais = FiliaisUsuario(m_ctx.usuario(), true); }))
        return;
    if (filiais.size() == 1) {
        defineFilial(filiais.first());
        return;
    }
    mostraFiliais(filiais);
}

void TFrmPlanoSaudeEmp::mostraFiliais(const QList<FilialUsuario>& filiais) {
    m_listaFiliais = filiais;
    m_filiais->removeRows(0, m_filiais->rowCount());
    for (const FilialUsuario& f : filiais) {
        auto* codigo = new QStandardItem(QString::number(f.filial));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_filiais->appendRow({codigo, new QStandardItem(f.fantasia)});
    }
    m_filialPendente = true;
    PageControl1->setCurrentWidget(t2);
    gbfiliais->move(16, gbfiliais->y());
    gbfiliais->setEnabled(true);
    gbfiliais->setVisible(true);
    gbfiliais->raise();
    if (m_filiais->rowCount() > 0)
        DBGrid5->setCurrentIndex(m_filiais->index(0, 0));
    DBGrid5->setFocus();
}

void TFrmPlanoSaudeEmp::DBGrid5DblClick(int linha) {
    if (!m_filialPendente || linha < 0 || linha >= m_listaFiliais.size())
        return;
    defineFilial(m_listaFiliais.at(linha));
}

void TFrmPlanoSaudeEmp::defineFilial(const FilialUsuario& f) {
    m_ctx.defineFilial(f.filial, f.fantasia);
    m_filialCodigo = f.filial;
    lbfilial->setText(f.fantasia);
    escondeFiliais();
    mecgc->setFocus();
}

void TFrmPlanoSaudeEmp::escondeFiliais() {
    m_filialPendente = false;
    gbfiliais->setEnabled(false);
    gbfiliais->setVisible(false);
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeEmp::recusa(QWidget* w, const QString& mensagem) {
    w->setFocus();
    Mensagens::informa(this, mensagem);
    return false;
}

bool TFrmPlanoSaudeEmp::verificaCadastro(QComboBox* c, int cadastro, const QString& mensagem) {
    const QString t = c->currentText();
    if (t.isEmpty())
        return true;
    // A failed check lets the field go (the error was shown).
    const bool cadastrado =
        ExecutaSlotOu(this, true, [&] { return CadastradoPme(static_cast<CadastroPme>(cadastro), t); });
    if (cadastrado)
        return true;
    return recusa(c, mensagem);
}

bool TFrmPlanoSaudeEmp::saiCnpj() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    if (digitos.size() == 14 && ValidaCNPJ(digitos)) {
        if (!ednomeS->text().isEmpty())
            return true;
        ExecutaSlot(this, [&] {
            PropostaPme p;
            if (LocalizaEstipulantePorCnpj(digitos, p))
                preencheEstipulante(p);
        });
        return true;
    }
    if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"), QStringLiteral("C.N.P.J. inválido")))
        return true;
    mecgc->setFocus();
    return false;
}

bool TFrmPlanoSaudeEmp::saiSeguradora() {
    const QString t = cbseguradora->currentText();
    if (t.isEmpty())
        return true;
    // Unknown: refused. A failed read lets the field go (the error was shown).
    enum class Seguradora { Carregada, Desconhecida, Falhou };
    const Seguradora s = ExecutaSlotOu(this, Seguradora::Falhou, [&] {
        if (!CodigoSeguradoraPme(t))
            return Seguradora::Desconhecida;
        carregaProdutos(t);
        return Seguradora::Carregada;
    });
    if (s == Seguradora::Desconhecida)
        return recusa(cbseguradora, QStringLiteral("Seguradora não Cadastrada!"));
    if (s == Seguradora::Falhou)
        return true;
    if (!RepassePermitido(t))
        cbprodutor->setEditText(QString());
    return true;
}

bool TFrmPlanoSaudeEmp::saiAdministradora() {
    return verificaCadastro(cbadministradora, int(CadastroPme::Administradora),
                            QStringLiteral("Administradora não Cadastrada!"));
}

bool TFrmPlanoSaudeEmp::saiProduto() {
    const QString t = cbproduto->currentText();
    if (t.isEmpty() || m_produtos.contains(t))
        return true;
    return recusa(cbproduto, QStringLiteral("Produto não Cadastrado!"));
}

bool TFrmPlanoSaudeEmp::saiApolice() {
    if (!ApoliceIgualProposta(edapolice->text(), edproposta->text()))
        return true;
    return recusa(edapolice, QStringLiteral("Apólice não pode ser Igual a Proposta!"));
}

bool TFrmPlanoSaudeEmp::saiEfetivacao() {
    const auto r = VerificaEfetivacao(meproducao->text(), meefetivacao->text());
    if (!r)
        return true;
    meefetivacao->setFocus();
    Mensagens::mostra(this, QStringLiteral("Atenção"), r->mensagem,
                      r->aviso ? Mensagens::Icone::Aviso : Mensagens::Icone::Erro);
    return false;
}

bool TFrmPlanoSaudeEmp::saiVendedor() {
    return verificaCadastro(cbvendedor, int(CadastroPme::Fornecedor),
                            QStringLiteral("Vendedor não Cadastrado!"));
}

bool TFrmPlanoSaudeEmp::saiRepasse() {
    return verificaCadastro(cbprodutor, int(CadastroPme::Fornecedor),
                            QStringLiteral("Produtor não Cadastrado!"));
}

bool TFrmPlanoSaudeEmp::saiRegiao() {
    return verificaCadastro(cbregiao, int(CadastroPme::Regiao), QStringLiteral("Região não Cadastrado!"));
}

bool TFrmPlanoSaudeEmp::saiFormaPagto() {
    return verificaCadastro(cbformapagto, int(CadastroPme::FormaPagto),
                            QStringLiteral("Forma de Pagamento não Localizado"));
}

bool TFrmPlanoSaudeEmp::saiCanalVenda() {
    return verificaCadastro(cbcanalvenda, int(CadastroPme::CanalVenda),
                            QStringLiteral("Canal da Venda não Cadastrado!"));
}

bool TFrmPlanoSaudeEmp::saiOrigemVenda() {
    return verificaCadastro(cborigemvenda, int(CadastroPme::OrigemVenda),
                            QStringLiteral("Origem da Venda não Cadastrado!"));
}

void TFrmPlanoSaudeEmp::entraRepasse() {
    if (RepassePermitido(cbseguradora->currentText()))
        return;
    QTimer::singleShot(0, this, [this] {
        if (cbprodutor->hasFocus() || QApplication::focusWidget() == cbprodutor->lineEdit())
            cbstatus->setFocus();
    });
}

void TFrmPlanoSaudeEmp::entraCidade() {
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

// --- History and connection ---------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::IncluiHistorico() {
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    const QString nota = edobservacao->text().trimmed();
    const QString hora = Digitos(mehoraobs->text());
    if (nota.isEmpty() || isBlankDate(medataobs->text()) || hora.isEmpty())
        return;
    const QDate data = TextoParaData(medataobs->text());
    if (!data.isValid()) {
        medataobs->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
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

void TFrmPlanoSaudeEmp::Conectar() {
    ReconectaBanco(this);
}
