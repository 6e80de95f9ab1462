/*
 * Builds the auto clients form's screen and wires it. montaTela dereferences m_esq, m_esqVeiculos
 * and m_veiculos, so they must already be set; it lays out the "Consulta de Clientes", "Cadastro"
 * and "Consulta de Veículos" tabs in one tab control and connects the grids, buttons and dossier
 * list to the form's commands. instalaConvencoes then puts case, kind, period and exit rules and
 * key bindings on the widgets montaTela made, so it has to run after it. Client data reaches the
 * panel through the column-to-widget map in m_campos, the shown client's vehicles go to DBGrid2,
 * and the vehicle search goes to DBGrid7.
 */
#include "production/individual_auto/UnitFrmClientesAuto.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "registries/ConsultaF10.h"
#include "routines/TextoValor.h"
#include "ui/CamposRegistro.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/MascaraTelefone.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The auto clients form's screen: its tabs, fields and buttons, and the field conventions installed on
// them.

namespace CA = ClientesAuto;

void TFrmClientesAuto::montaTela() {
    // The tab control belongs to m_esq; the vehicle search later adds its tab to this same control
    // through usaAbas.
    PageControl1 = m_esq->abas();

    // "Consulta de Clientes".
    using C = PesquisaRegistro::Criterio;
    tabConsulta = m_esq->abaConsulta(QStringLiteral("Consulta de Clientes"), "tabConsulta",
                                     {{"rbcodigo", "Código", QString(), C::Igual},
                                      {"rbnome", "Nome", QString(), C::Igual},
                                      {"rbcpf", "CPF/CNPJ", QString(), C::Igual},
                                      {"rbchassi", "Chassi", QString(), C::Igual},
                                      {"rbgeral", "Geral", QString(), C::Todos}},
                                     "rbnome",
                                     {{QStringLiteral("codigo"), QStringLiteral("Código")},
                                      {QStringLiteral("nome"), QStringLiteral("Nome")},
                                      {QStringLiteral("fone1"), QStringLiteral("Telefone")},
                                      {QStringLiteral("cidade"), QStringLiteral("Cidade")}},
                                     false);
    // The option buttons are fetched by the object names given just above, so a name changed there
    // must be changed here too, or opcao is asked for a name it was never given.
    for (auto [membro, nome] :
         {std::pair{&rbcodigo, "rbcodigo"}, std::pair{&rbnome, "rbnome"}, std::pair{&rbcpf, "rbcpf"},
          std::pair{&rbchassi, "rbchassi"}, std::pair{&rbgeral, "rbgeral"}})
        *membro = m_esq->opcao(nome);
    edpesquisa = m_esq->campoPesquisa();
    DBGrid1 = m_esq->grade();
    m_esq->rodapeConsulta();

    // "Cadastro".
    QVBoxLayout* ld = m_esq->abaCadastro(QStringLiteral("Cadastro"), "tabCadastro");
    // The page is fetched only after abaCadastro has made it; the buttons and P_dados below are
    // parented to it.
    tabCadastro = m_esq->paginaCadastro();
    auto* lb = new QHBoxLayout;
    // Each call makes one button on tabCadastro and appends it to the row layout passed in.
    const auto botao = [&](const char* nome, const char* texto, QBoxLayout* linha) {
        return BotaoRegistro(tabCadastro, nome, QString::fromUtf8(texto), QString(), linha);
    };
    // The six buttons are handed to m_esq, which holds them by object name; relatorio is connected
    // later by fetching "btrelatorio" back by that name, and the cancel command is captioned
    // "Sair".
    m_esq->adotaBotoes({botao("btnovo", "&Novo", lb), botao("btalterar", "Alterar", lb),
                        botao("btgravar", "&Gravar", lb), botao("btexcluir", "Excluir", lb),
                        botao("btrelatorio", "Relatório", lb), botao("btcancelar", "Sair", lb)});
    lb->addStretch();
    ld->addLayout(lb);

    P_dados = Cria<QWidget>("P_dados", tabCadastro);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    // The caption goes in grid column col*2 and the field in col*2+1, spanning span columns. For
    // example, col 1 puts the caption in column 2 and the field in column 3. linha is captured by
    // reference, so each ++linha moves the following calls down one grid row.
    const auto campo = [this, g, &linha](const char* texto, QWidget* w, int col = 0, int span = 1) {
        g->addWidget(Rotulo(texto, P_dados), linha, col * 2);
        g->addWidget(w, linha, col * 2 + 1, 1, span);
    };
    // A size of 0 keeps the default length; masked and read-only fields pass 0.
    const auto edit = [this](const char* nome, int tamanho) {
        auto* e = Cria<QLineEdit>(nome, P_dados);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    // The code can only be shown: it is read-only and can never take focus.
    EdCodigo = edit("EdCodigo", 0);
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus);
    mecgc = edit("mecgc", 18);
    campo("Código", EdCodigo);
    campo("CPF/CNPJ", mecgc, 1);
    ++linha;
    ednome = edit("ednome", 70);
    campo("Cliente", ednome, 0, 5);
    ++linha;
    EdEndereco = edit("EdEndereco", 70);
    campo("Endereço", EdEndereco, 0, 5);
    ++linha;
    EdBairro = edit("EdBairro", 30);
    EdCidade = edit("EdCidade", 40);
    cbestado = Cria<QComboBox>("cbestado", P_dados);
    cbestado->setEditable(true);
    // Only three states are listed; instalaConvencoes makes the box accept other typed text of up
    // to two characters.
    cbestado->addItems({QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")});
    campo("Bairro", EdBairro);
    campo("Cidade", EdCidade, 1);
    campo("Estado", cbestado, 2);
    ++linha;
    mecep = edit("mecep", 0);
    // Eight digits entered as 99.999.999, with blanks shown as underscores.
    mecep->setInputMask(QStringLiteral("99.999.999;_"));
    campo("CEP", mecep);
    ++linha;
    mefone1 = edit("mefone1", 0);
    mefone2 = edit("mefone2", 0);
    mefone3 = edit("mefone3", 0);
    for (QLineEdit* f : {mefone1, mefone2, mefone3})
        MascaraTelefone(f);
    campo("Telefones", mefone1);
    // The second and third phones are placed directly at columns 2 and 4, each two columns wide
    // and without captions; the single "Telefones" caption covers all three.
    g->addWidget(mefone2, linha, 2, 1, 2);
    g->addWidget(mefone3, linha, 4, 1, 2);
    ++linha;
    medtnasc = edit("medtnasc", 0);
    Edemail = edit("Edemail", 40);
    campo("Data Nasc", medtnasc);
    campo("E-mail", Edemail, 1, 3);
    ++linha;
    cbsexo = Cria<QComboBox>("cbsexo", P_dados);
    cbsexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    // No sex is selected until one is loaded.
    cbsexo->setCurrentIndex(-1);
    edrg = edit("edrg", 15);
    campo("Sexo", cbsexo);
    campo("R.G.", edrg, 1);
    ++linha;
    meorgao = edit("meorgao", 0);
    // Three letters, a slash and two letters, forced to upper case by ">".
    meorgao->setInputMask(QStringLiteral(">AAA/AA;_"));
    medtemissao = edit("medtemissao", 0);
    campo("Órgão Emissor", meorgao);
    campo("Data Emissão", medtemissao, 1);
    ld->addWidget(P_dados);
    // These are the columns m_campos fills and reads by kind. EdCodigo, mecgc and cbsexo are not
    // among them.
    m_campos
        .textos({{"nome", ednome},
                 {"endereco", EdEndereco},
                 {"bairro", EdBairro},
                 {"cidade", EdCidade},
                 {"email", Edemail},
                 {"rg", edrg},
                 {"orgaorg", meorgao}})
        .digitos({{"cep", mecep}, {"fone1", mefone1}, {"fone2", mefone2}, {"fone3", mefone3}})
        .datas({{"dtnasc", medtnasc}, {"emissaorg", medtemissao}})
        .combos({{"estado", cbestado}});

    // The vehicles, then their buttons below them (made in that order, the order of Tab and Enter).
    gbveiculos = Cria<QGroupBox>("gbveiculos", QStringLiteral("Veículos Segurados"), tabCadastro);
    // The group's grid places each caption on a row and its field on the row below.
    auto* gv = new QGridLayout(gbveiculos);
    edapolice = Cria<QLineEdit>("edapolice", gbveiculos);
    edapolice->setMaxLength(20);
    meplaca = Cria<QLineEdit>("meplaca", gbveiculos); // the plate's mask comes with its kind
    edchassi = Cria<QLineEdit>("edchassi", gbveiculos);
    edchassi->setMaxLength(17);
    edmodelo = Cria<QLineEdit>("edmodelo", gbveiculos);
    edmodelo->setMaxLength(40);
    edfranquia = Cria<QLineEdit>("edfranquia", gbveiculos);
    edfranquia->setAlignment(Qt::AlignRight);
    meinicio = Cria<QLineEdit>("meinicio", gbveiculos);
    metermino = Cria<QLineEdit>("metermino", gbveiculos);
    cbvendedor = Cria<QComboBox>("cbvendedor", gbveiculos);
    cbvendedor->setEditable(true);
    cbseguradora = Cria<QComboBox>("cbseguradora", gbveiculos);
    cbseguradora->setEditable(true);
    // Each caption over its field: the row and column of the caption, the columns the field spans.
    const struct {
        const char* rotulo;
        QWidget* campo;
        int linha, coluna, largura;
    } camposVeiculo[] = {{"Apólice", edapolice, 0, 0, 1},
                         {"Placa", meplaca, 0, 1, 1},
                         {"Chassi", edchassi, 0, 2, 1},
                         {"Modelo", edmodelo, 0, 3, 1},
                         {"Franquia", edfranquia, 2, 0, 1},
                         {"Vigência", meinicio, 2, 1, 1},
                         {"à", metermino, 2, 2, 1},
                         {"Vendedor", cbvendedor, 4, 0, 2},
                         {"Seguradora", cbseguradora, 4, 2, 2}};
    for (const auto& c : camposVeiculo) {
        gv->addWidget(Rotulo(c.rotulo, gbveiculos), c.linha, c.coluna);
        gv->addWidget(c.campo, c.linha + 1, c.coluna, 1, c.largura);
    }
    auto* lvb = new QHBoxLayout;
    // The vehicle buttons are parented to tabCadastro, not to the group box, and are laid out in
    // their own row below it.
    BitBtn3 = BotaoRegistro(tabCadastro, "BitBtn3", QString::fromUtf8("&Novo"), QString(), lvb);
    BitBtn4 = BotaoRegistro(tabCadastro, "BitBtn4", QString::fromUtf8("Alterar"), QString(), lvb);
    btConfirmarV = BotaoRegistro(tabCadastro, "btConfirmarV", QString::fromUtf8("Confirmar"), QString(), lvb);
    lvb->addStretch();
    ld->addWidget(gbveiculos);
    ld->addLayout(lvb);

    auto* baixo = new QHBoxLayout;
    DBGrid2 = Cria<QTableView>("DBGrid2", tabCadastro);
    DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para excluir o registro"));
    // The stretch factors 3 and 1 give the vehicles list three quarters of the row's width and the
    // dossier one quarter.
    baixo->addWidget(DBGrid2, 3);
    gbdossie = Cria<QGroupBox>("gbdossie", QStringLiteral("Dossiê"), tabCadastro);
    auto* ldos = new QVBoxLayout(gbdossie);
    ListBox1 = Cria<QListWidget>("ListBox1", gbdossie);
    ListBox1->setToolTip(QStringLiteral("Dê um duplo clique para abrir o documento"));
    ldos->addWidget(ListBox1);
    baixo->addWidget(gbdossie, 1);
    ld->addLayout(baixo, 1);
    PageControl1->addTab(tabCadastro, QStringLiteral("Cadastro"));

    // "Consulta de Veículos".
    m_esqVeiculos->usaAbas(PageControl1);
    tabVeiculos =
        m_esqVeiculos->abaConsulta(QStringLiteral("Consulta de Veículos"), "tabVeiculos",
                                   {{"rbplaca", "Placa", QString(), C::Igual},
                                    {"rbveiculo", "Veículo", QString(), C::Igual},
                                    {"rbnomesegurado", "Nome do Segurado", QString(), C::Igual},
                                    {"rbgeralv", "Geral", QString(), C::Todos}},
                                   "rbveiculo",
                                   {{QStringLiteral("nome"), QStringLiteral("Nome do Segurado")},
                                    {QStringLiteral("apolice"), QStringLiteral("Apólice")},
                                    {QStringLiteral("placa"), QStringLiteral("Placa")},
                                    {QStringLiteral("modelo"), QStringLiteral("Modelo")},
                                    {QStringLiteral("franquia"), QStringLiteral("Franquia")},
                                    {QStringLiteral("apelido"), QStringLiteral("Corretor(a)")},
                                    {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
                                    {QStringLiteral("termino"), QStringLiteral("Término")}},
                                   false, {"GroupBox2", "edpesquisav", "DBGrid7", "BitBtn2"});
    // As with the client options, each button is looked up by the object name given in the list
    // above.
    for (auto [membro, nome] :
         {std::pair{&rbplaca, "rbplaca"}, std::pair{&rbveiculo, "rbveiculo"},
          std::pair{&rbnomesegurado, "rbnomesegurado"}, std::pair{&rbgeralv, "rbgeralv"}})
        *membro = m_esqVeiculos->opcao(nome);
    edpesquisav = m_esqVeiculos->campoPesquisa();
    DBGrid7 = m_esqVeiculos->grade();
    m_esqVeiculos->rodapeConsulta();

    // The lists.
    DBGrid2->setModel(m_veiculos);
    ConfiguraGrade(DBGrid2, {{QStringLiteral("apolice"), QStringLiteral("Apólice")},
                             {QStringLiteral("placa"), QStringLiteral("Placa")},
                             {QStringLiteral("modelo"), QStringLiteral("Modelo")},
                             {QStringLiteral("franquia"), QStringLiteral("Franquia")},
                             {QStringLiteral("apelido"), QStringLiteral("Vendedor")},
                             {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
                             {QStringLiteral("termino"), QStringLiteral("Término")}});

    // Only "Relatório" is connected here; the other client buttons reach their commands through
    // m_esq->liga in instalaConvencoes.
    connect(m_esq->botao("btrelatorio"), &QPushButton::clicked, this, &TFrmClientesAuto::relatorio);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmClientesAuto::novoVeiculo);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmClientesAuto::alterarVeiculo);
    connect(btConfirmarV, &QPushButton::clicked, this, &TFrmClientesAuto::confirmarVeiculo);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmClientesAuto::duploCliqueClientes);
    // In Qt, a double click first emits clicked, so carregaVeiculo loads a row before
    // excluiVeiculo runs on that same row.
    connect(DBGrid2, &QTableView::clicked, this, [this](const QModelIndex& i) { carregaVeiculo(i.row()); });
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { excluiVeiculo(i.row()); });
    connect(DBGrid7, &QTableView::doubleClicked, this, &TFrmClientesAuto::duploCliqueVeiculos);
    // The item's text is passed as the document's name.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { abreDocumento(item->text()); });
    resize(900, 680);
}

void TFrmClientesAuto::instalaConvencoes() {
    // The filter is parented to the dialog, so the dialog owns it.
    m_conv = new FiltroConvencoes(this);
    // Esc closes the form.
    m_conv->defineEscFecha(true);

    for (QLineEdit* e : {ednome, EdEndereco, EdBairro, EdCidade, edrg, edapolice, edchassi, edmodelo})
        Maiusculas(e);
    Maiusculas(cbestado);
    // NoInsert keeps typed text out of the item list, so a state that is not listed never becomes
    // an item.
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    cbestado->lineEdit()->setMaxLength(2);
    cbestado->setCurrentIndex(-1);
    // The e-mail is kept in lower case, while the other text fields above are kept in upper case.
    Minusculas(Edemail);
    for (QComboBox* c : {cbvendedor, cbseguradora}) {
        Maiusculas(c);
        c->setInsertPolicy(QComboBox::NoInsert);
    }

    // The kinds of the client's fields. The state offers three and takes any other typed.
    using T = TipoCampo;
    // Leaving the CPF/CNPJ field runs saiCnpjCpf.
    m_conv->campo(mecgc, T::CpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_conv->campoDigitos(mecgc);
    m_conv->aoSair(mecgc, [this] { return saiCnpjCpf(); });
    m_conv->campos(T::Texto, {{ednome, "Cliente"},
                              {EdEndereco, "Endereço"},
                              {EdBairro, "Bairro"},
                              {EdCidade, "Cidade"},
                              {cbestado, "Estado"},
                              {mecep, "CEP"},
                              {Edemail, "E-mail"},
                              {edrg, "R.G."},
                              {meorgao, "Órgão Emissor"}});
    for (QLineEdit* fone : {mefone1, mefone2, mefone3})
        m_conv->campo(fone, T::Telefone, QStringLiteral("Telefones"));
    // A birth date is never after today.
    DeclaraCampo(medtnasc, T::Data, QStringLiteral("Data Nasc"), RegrasCampo::NaoFutura);
    DeclaraCampo(medtemissao, T::Data, QStringLiteral("Data Emissão"));
    m_conv->campoData(medtnasc);
    m_conv->campoData(medtemissao);

    // The vehicle's: the plate the old (LLL9999) or the current form (LLL9L99), the deductible an amount
    // never below zero, the seller and the insurer the registries' (their messages on leaving them).
    for (const auto& [campo, rotulo] :
         {std::pair{edapolice, "Apólice"}, std::pair{edchassi, "Chassi"}, std::pair{edmodelo, "Modelo"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    m_conv->campo(meplaca, T::Placa, QStringLiteral("Placa"));
    DeclaraCampo(meinicio, T::Data, QStringLiteral("Vigência"));
    DeclaraCampo(metermino, T::Data, QStringLiteral("à"));
    m_conv->campoData(meinicio);
    m_conv->campoData(metermino);
    // The period rule ties meinicio to metermino and shows this message when the end date comes
    // before the start date.
    VariantePeriodo vigencia;
    vigencia.mensagem = QStringLiteral("Data inferior à data inicial!!");
    m_conv->campoPeriodo(meinicio, metermino, vigencia);
    // The deductible is handled as an amount, with default options.
    m_conv->campoValor(edfranquia, QStringLiteral("Franquia"), {});
    DeclaraCampo(cbvendedor, T::Lista, QStringLiteral("Vendedor"));
    DeclaraCampo(cbseguradora, T::Lista, QStringLiteral("Seguradora"));
    // Leaving the policy, seller and insurer fields runs their exit rules.
    m_conv->aoSair(edapolice, [this] { return saiApolice(); });
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    // Past the vehicle's last field, "Confirmar" (Enter and Tab go through every field first).
    m_conv->aoSair(cbseguradora, [this] { return saiUltimoCampoVeiculo(); });
    // The clients' search runs the form's private pesquisa overload with the chosen option and the
    // text typed.
    m_esq->pesquisaPropria(m_conv,
                           [this](QAbstractButton* opcao, const QString& texto) { pesquisa(opcao, texto); });
    // The clients list holds columns of the clients' own table (kColunasCliente).
    m_esq->registro(QStringLiteral("seguros_clientes"));
    // The vehicle search uses the same filter and runs pesquisaVeiculos.
    m_esqVeiculos->pesquisaPropria(
        m_conv, [this](QAbstractButton* opcao, const QString& texto) { pesquisaVeiculos(opcao, texto); });

    // Up arrow: back one field among the thirteen client fields.
    for (QWidget* c :
         {static_cast<QWidget*>(mecgc), static_cast<QWidget*>(ednome), static_cast<QWidget*>(EdEndereco),
          static_cast<QWidget*>(EdBairro), static_cast<QWidget*>(EdCidade), static_cast<QWidget*>(cbestado),
          static_cast<QWidget*>(mecep), static_cast<QWidget*>(mefone1), static_cast<QWidget*>(mefone2),
          static_cast<QWidget*>(mefone3), static_cast<QWidget*>(medtnasc), static_cast<QWidget*>(Edemail),
          static_cast<QWidget*>(medtemissao)})
        m_conv->tecla(c, Qt::Key_Up, [c] { FiltroConvencoes::campoAnterior(c); });

    // Both the main Return key and the keypad Enter key in the clients list run enterClientes.
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { enterClientes(); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { enterClientes(); });

    // liga gets the five client commands in the order novo, alterar, gravar, excluir, cancelar;
    // then the callback that shows the current row as stored; and last a callback that clears the
    // client fields and the vehicle fields, closes the vehicles list and empties the dossier list.
    m_esq->liga(
        {[this] { novo(); }, [this] { alterar(); }, [this] { gravar(); }, [this] { excluir(); },
         [this] { cancelar(); }},
        [this] { mostraClienteComoGravado(); },
        [this] {
            LimpaClienteAuto();
            LimpaVeiculo();
            m_veiculos->fecha();
            ListBox1->clear();
        });
    // P_dados is passed to m_esq as the panel of client fields.
    m_esq->painel(P_dados);
}
