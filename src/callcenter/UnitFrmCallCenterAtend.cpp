/*
 * The call-center contact screen. The grid lists the user's contacts over a period, or the
 * contacts of one customer found by telephone, and a panel shows the selected contact. Two kinds
 * of editing are offered: a new contact, and correcting the caller of a listed one. montaTela
 * builds the widgets, and ligaEventos wires the field conventions, the exit checks, the
 * ControleModo that switches between consulta and edit, and the list reloads when records change
 * or are deleted elsewhere. Choosing a grid row fills the panel through preenchePainel. gravar
 * either corrects the caller or checks and writes a new contact and starts the referral e-mail,
 * then returns to consulta and refilters.
 */
#include "callcenter/UnitFrmCallCenterAtend.h"

#include "access/ContextoSessao.h"
#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/EnvioIndicacao.h"
#include "callcenter/ModeloAtendimentos.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace {

// The registered caller of the telephone typed in `campo`, when there is one.
std::optional<ChamadorAtendimento> ChamadorDoTelefone(const QLineEdit* campo) {
    // Mask characters are dropped before the lookup, and a field with no digits makes no query at
    // all.
    const QString telefone = Digitos(campo->text());
    if (telefone.isEmpty())
        return std::nullopt;
    const ChamadorAtendimento c = ChamadorPorTelefone(telefone);
    if (!c.existe)
        return std::nullopt;
    return c;
}

// Replaces a list's items while keeping what the user sees. An editable list keeps its typed text
// even when that text is not among the new items. A fixed list selects the same text again, or
// nothing (findText gives -1) when the text is gone.
void Itens(QComboBox* c, const QStringList& itens) {
    const QString texto = c->currentText();
    c->clear();
    c->addItems(itens);
    if (c->isEditable())
        c->setEditText(texto);
    else
        c->setCurrentIndex(c->findText(texto));
}

} // namespace

TFrmCallCenterAtend::TFrmCallCenterAtend(QWidget* pai, ContextoSessao& contexto)
    : TelaAtendimento(pai, contexto) {
    setObjectName(QStringLiteral("TFrmCallCenterAtend"));
    setWindowTitle(QStringLiteral("Call Center - Atendimento"));
    // The widgets must exist before ligaEventos wires them, hence this order.
    montaTela();
    ligaEventos();
}

TFrmCallCenterAtend::~TFrmCallCenterAtend() = default;

void TFrmCallCenterAtend::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    BitBtn4 = BotaoRegistro(this, "BitBtn4", QStringLiteral("Conectar"),
                            QStringLiteral("Conectar ao Servidor de Banco de Dados"), barra);
    btnovo = BotaoRegistro(this, "btnovo", QStringLiteral("Novo"), QString(), barra);
    btgravar = BotaoRegistro(this, "btgravar", QStringLiteral("Gravar"), QString(), barra);
    btalterar = BotaoRegistro(this, "btalterar", QStringLiteral("Alterar"), QString(), barra);
    btcancelar = BotaoRegistro(this, "btcancelar", QStringLiteral("Sair"), QStringLiteral("Cancelar"), barra);
    barra->addStretch();

    // List filter and customer search.
    auto* filtro = new QHBoxLayout;
    raiz->addLayout(filtro);
    medatainicial = CampoTexto(this, "medatainicial");
    medatafinal = CampoTexto(this, "medatafinal");
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtro->addWidget(medatainicial);
    filtro->addWidget(new QLabel(QStringLiteral("à"), this));
    filtro->addWidget(medatafinal);
    btfiltrar = BotaoRegistro(this, "btfiltrar", QStringLiteral("&Filtrar"), QString(), filtro);
    mefoneC = CampoTexto(this, "mefoneC", 14);
    ednomeC = CampoTexto(this, "ednomeC", 70);
    Maiusculas(ednomeC);
    filtro->addWidget(new QLabel(QStringLiteral("Telefone"), this));
    filtro->addWidget(mefoneC);
    filtro->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    filtro->addWidget(ednomeC, 1);

    // The data panel.
    P_Dados = new QWidget(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    raiz->addWidget(P_Dados);
    CamposEmGrade campos(P_Dados);
    mefone1S = CampoTexto(P_Dados, "mefone1S", 14);
    ednome = CampoTexto(P_Dados, "ednome", 70);
    Maiusculas(ednome);
    edemailS = CampoTexto(P_Dados, "edemailS", 40);
    Minusculas(edemailS);
    lbdata = new QLabel(P_Dados);
    lbdata->setObjectName(QStringLiteral("lbdata"));
    campos.campo(QStringLiteral("Telefone"), mefone1S);
    campos.campo(QStringLiteral("Nome"), ednome, 3);
    campos.campo(QStringLiteral("E-mail"), edemailS);
    campos.campo(QStringLiteral("Data Atendimento"), lbdata);
    cbtiposolicitacao = ListaEditavel(P_Dados, "cbtiposolicitacao", true);
    cbseguradora = ListaEditavel(P_Dados, "cbseguradora", true);
    cbproduto = ListaEditavel(P_Dados, "cbproduto", true);
    ListaDoTamanhoDosItens(cbproduto);
    cbtipoplano = ListaFixa(P_Dados, "cbtipoplano", ItensTipoPlanoAtendimento(), false);
    edvidas = CampoTexto(P_Dados, "edvidas", 70);
    Maiusculas(edvidas);
    campos.campo(QStringLiteral("Tipo de Solicitação"), cbtiposolicitacao, 2);
    campos.campo(QStringLiteral("Seguradora"), cbseguradora, 2);
    campos.campo(QStringLiteral("Produto"), cbproduto, 2);
    campos.campo(QStringLiteral("Tipo de Plano"), cbtipoplano);
    campos.campo(QStringLiteral("Nº Vidas"), edvidas);
    medataN = CampoTexto(P_Dados, "medataN");
    // Qt input mask: two digits, a fixed colon and two digits, with _ marking unfilled positions.
    mehoraN = CampoTexto(P_Dados, "mehoraN", 0, QStringLiteral("99:99;_"));
    auto* novoContato = new QWidget(P_Dados);
    auto* ln = new QHBoxLayout(novoContato);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(medataN);
    ln->addWidget(mehoraN);
    campos.campo(QStringLiteral("Data/Hora do Novo Contato"), novoContato, 2);
    cbformapagto = ListaEditavel(P_Dados, "cbformapagto", true);
    edvalor = CampoTexto(P_Dados, "edvalor");
    edvalor->setAlignment(Qt::AlignRight);
    campos.campo(QStringLiteral("Forma de Pagamento"), cbformapagto, 2);
    campos.campo(QStringLiteral("Valor R$"), edvalor);
    edproposta = CampoTexto(P_Dados, "edproposta", 40);
    Minusculas(edproposta);
    edcnpj = CampoTexto(P_Dados, "edcnpj", 18);
    campos.campo(QStringLiteral("Proposta"), edproposta);
    campos.campo(QStringLiteral("CPF/CNPJ"), edcnpj);
    edobs = CampoTexto(P_Dados, "edobs", 100);
    Minusculas(edobs);
    campos.campo(QStringLiteral("Observação"), edobs, 4);
    cbfilial = ListaEditavel(P_Dados, "cbfilial", true);
    cbturno = ListaFixa(P_Dados, "cbturno", ItensTurnoAtendimento(), false);
    cbvendedor = ListaEditavel(P_Dados, "cbvendedor", true);
    ListaDoTamanhoDosItens(cbvendedor);
    cborigemvenda = ListaEditavel(P_Dados, "cborigemvenda", true);
    campos.campo(QStringLiteral("Filial"), cbfilial, 2);
    campos.campo(QStringLiteral("Turno"), cbturno);
    campos.campo(QStringLiteral("Produtor"), cbvendedor);
    campos.campo(QStringLiteral("Origem"), cborigemvenda, 2);
    // The result box goes two rows below the last field row, across six columns.
    campos.grade()->addWidget(criaResultado(), campos.linha() + 2, 0, 1, 6);

    m_lista = new ModeloAtendimentos(this);
    // Both next-contact columns, dataN and horaN, carry the same header "Contato em".
    DBGrid1 = GradeAtendimentos(
        this, m_lista,
        "data hora nomecliente nomeproduto vidas nomeseguradora nometipo nometiposol pagtorm "
        "valor proposta cpf_cnpj obs dataN horaN nomeorigem nomeresultado",
        {{QStringLiteral("dataN"), QStringLiteral("Contato em")},
         {QStringLiteral("horaN"), QStringLiteral("Contato em")}});
    raiz->addWidget(DBGrid1, 1);

    // Hidden holder of the last referral text, written in gravar.
    memoMSG = new QPlainTextEdit(this);
    memoMSG->setObjectName(QStringLiteral("memoMSG"));
    memoMSG->setEnabled(false);
    memoMSG->hide();
    // Hidden holder of the code of the contact shown in the panel; it is cleared whenever the
    // panel is emptied.
    lbcodigo = new QLabel(this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    resize(1000, 680);
}

void TFrmCallCenterAtend::ligaEventos() {
    // The conventions object comes first, because every field registration below goes through it.
    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->campo(mefoneC, TipoCampo::Telefone, QStringLiteral("Telefone"));
    m_conv->campo(ednomeC, TipoCampo::Texto, QStringLiteral("Cliente"));
    m_conv->campo(mefone1S, TipoCampo::Telefone, QStringLiteral("Telefone"));
    m_conv->campo(ednome, TipoCampo::Texto, QStringLiteral("Nome"));
    m_conv->campo(edemailS, TipoCampo::Texto, QStringLiteral("E-mail"));
    m_conv->campo(edvidas, TipoCampo::Inteiro, QStringLiteral("Nº Vidas"));
    m_conv->campoData(medataN);
    m_conv->campo(mehoraN, TipoCampo::Hora, QStringLiteral("Hora do Novo Contato"));
    m_conv->campoValor(edvalor, QStringLiteral("Valor R$"), {});
    m_conv->campo(edproposta, TipoCampo::Texto, QStringLiteral("Proposta"));
    m_conv->campo(edcnpj, TipoCampo::CpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_conv->campo(edobs, TipoCampo::Texto, QStringLiteral("Observação"));
    // The filter runs on both telephones and the CPF/CNPJ, so their texts hold digits only.
    for (QLineEdit* e : {mefone1S, edcnpj, mefoneC})
        m_conv->filtraCaracteres(e, SoDigitos);

    // Telephones and the CPF/CNPJ are typed bare and shown through their masks.
    CampoTelefoneAtendimento(m_conv, mefoneC, [this] { ExecutaSlot(this, [this] { pesquisaCliente(); }); });
    CampoTelefoneAtendimento(m_conv, mefone1S,
                             [this] { ExecutaSlot(this, [this] { chamadorPorTelefone(); }); });
    // This callback, like the aoEntrar ones below, reads m_modo, which is created further down;
    // m_modo has to exist before any of them fires.
    CampoCpfCnpjAtendimento(m_conv, edcnpj, [this] {
        if (m_modo->edicao() == ControleModo::Edicao::Alteracao)
            btgravar->setFocus();
    });
    // Correcting a caller touches only telephone, name and e-mail.
    for (QWidget* w : std::initializer_list<QWidget*>{cbtiposolicitacao, cbproduto, cbseguradora, cbtipoplano,
                                                      edvidas, medataN, mehoraN, cbformapagto, edvalor,
                                                      edproposta, edobs, cbfilial, cbturno, cbvendedor}) {
        // In Alteracao, entering any of these fields sends focus straight to Gravar, so they can't
        // be edited there. In Novo they behave normally.
        m_conv->aoEntrar(w, [this] {
            if (m_modo->edicao() == ControleModo::Edicao::Alteracao)
                btgravar->setFocus();
        });
    }

    m_conv->aoSair(cbproduto, [this] { return saiNome(cbproduto, CampoAtendimento::Produto); });
    // A refused insurer name stops the exit before the product list is touched.
    m_conv->aoSair(cbseguradora, [this] {
        if (!saiNome(cbseguradora, CampoAtendimento::Seguradora))
            return false;
        // An empty insurer brings back every active product (m_produtos). Otherwise the products
        // are narrowed to that insurer's active ones. Itens keeps the product text typed in either
        // case. The exit is accepted even when the product read fails, since ExecutaSlot's result
        // is not checked here.
        if (cbseguradora->currentText().isEmpty())
            Itens(cbproduto, m_produtos);
        else
            ExecutaSlot(this, [this] {
                Itens(cbproduto,
                      ProdutosAtivosSeguradora(CodigoSeguradoraAtendimento(cbseguradora->currentText())));
            });
        return true;
    });
    m_conv->aoSair(cbformapagto, [this] { return saiNome(cbformapagto, CampoAtendimento::FormaPagto); });
    m_conv->aoSair(cbfilial, [this] { return saiNome(cbfilial, CampoAtendimento::Filial); });
    m_conv->aoSair(cbtiposolicitacao,
                   [this] { return saiNome(cbtiposolicitacao, CampoAtendimento::TipoSolicitacao); });
    m_conv->aoSair(cbvendedor, [this] { return saiNome(cbvendedor, CampoAtendimento::Vendedor); });
    m_conv->aoSair(cborigemvenda, [this] { return saiNome(cborigemvenda, CampoAtendimento::Origem); });
    // After each name's own check (with its message), the list takes only its items.
    const std::pair<QComboBox*, const char*> listas[] = {{cbtiposolicitacao, "Tipo de Solicitação"},
                                                         {cbseguradora, "Seguradora"},
                                                         {cbproduto, "Produto"},
                                                         {cbformapagto, "Forma de Pagamento"},
                                                         {cbfilial, "Filial"},
                                                         {cbvendedor, "Produtor"},
                                                         {cborigemvenda, "Origem"}};
    for (const auto& [lista, rotulo] : listas)
        m_conv->campo(lista, TipoCampo::Lista, QString::fromUtf8(rotulo));

    // btfiltrar is Extra1; P_Dados is the panel the mode enables or disables. aoLimpar runs
    // limpaAtendimento when the mode clears the panel.
    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Extra1, btfiltrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar([this] { limpaAtendimento(); });

    ConectaSlot(BitBtn4, &QPushButton::clicked, this, [this] { ReconectaBanco(this); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { preenchePainel(); });
    // The screen opens in consulta.
    m_modo->ModoConsulta();
    AoRegistroAlterado(this, [this] { mostraComoGravado(); });
    // A contact refused because what a box named was deleted elsewhere since its list was read: still in
    // edit, that box offers what is registered now (a name no longer there is refused as typed).
    AoRegistroExcluido(this, cbvendedor->objectName(), [this] { releVendedores(); });
    // Each box is tied by its object name to the deletion notice of what it lists. The products
    // entry also rereads m_produtos, so a later emptied insurer brings back the current products
    // and not the old ones.
    const std::pair<QComboBox*, std::function<QStringList()>> releituras[] = {
        {cborigemvenda, OrigensAtendimento},
        {cbtiposolicitacao, TiposSolicitacao},
        {cbfilial, FiliaisAtendimento},
        {cbformapagto, FormasPagamentoAtendimento},
        {cbseguradora, SeguradorasAtendimento},
        {cbproduto, [this] {
             m_produtos = ProdutosAtivos();
             return cbseguradora->currentText().isEmpty()
                        ? m_produtos
                        : ProdutosAtivosSeguradora(CodigoSeguradoraAtendimento(cbseguradora->currentText()));
         }}};
    for (const auto& [caixa, itens] : releituras)
        AoRegistroExcluido(this, caixa->objectName(),
                           [caixa = caixa, itens = itens] { Itens(caixa, itens()); });
}

// Producers are listed by nickname, and m_vendedoresListados maps each nickname to its code for
// digitado. Clearing the map first means a producer who is no longer listed has no code left.
void TFrmCallCenterAtend::releVendedores() {
    QStringList vendedores;
    m_vendedoresListados.clear();
    for (const auto& [apelido, codigo] : VendedoresListadosAtendimento()) {
        vendedores << apelido;
        m_vendedoresListados.insert(apelido, codigo);
    }
    Itens(cbvendedor, vendedores);
}

// Leaves edit first, then rereads the grid, trying to land on the row with the same codigo. When
// that row is found the panel shows its new values; otherwise the panel, the code and the result
// are all cleared.
void TFrmCallCenterAtend::mostraComoGravado() {
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    if (ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")})) {
        preenchePainel();
        return;
    }
    limpaAtendimento();
    lbcodigo->clear();
    m_resultado.desmarca();
}

bool TFrmCallCenterAtend::saiNome(QComboBox* caixa, CampoAtendimento campo) {
    bool cadastrado = false;
    // When the lookup itself fails, focus goes back to the box and the exit is refused. Otherwise
    // AceitaNomeAtendimento decides from whether the name is registered.
    if (!ExecutaSlot(this, [&] { cadastrado = NomeCadastradoAtendimento(campo, caixa->currentText()); })) {
        caixa->setFocus();
        return false;
    }
    return AceitaNomeAtendimento(this, caixa, campo, cadastrado);
}

void TFrmCallCenterAtend::carregaListas() {
    Itens(cborigemvenda, OrigensAtendimento());
    releVendedores();
    Itens(cbtiposolicitacao, TiposSolicitacao());
    Itens(cbfilial, FiliaisAtendimento());
    Itens(cbformapagto, FormasPagamentoAtendimento());
    Itens(cbseguradora, SeguradorasAtendimento());
    // Products are loaded directly and not through Itens. This leaves the edit text empty and
    // m_produtos holding the unfiltered list that limpaAtendimento restores.
    m_produtos = ProdutosAtivos();
    cbproduto->clear();
    cbproduto->addItems(m_produtos);
    cbproduto->setEditText(QString());
}

void TFrmCallCenterAtend::filtrar() {
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    ComandoAtendimento c;
    // With both dates valid, the list holds that period's contacts of the user's own producer
    // code, with customer 0. With either date invalid or blank, the period and producer are
    // dropped and only the searched customer is passed. That customer is 0 when the customer name
    // field is empty.
    if (inicio.isValid() && fim.isValid())
        c = SqlListaAtendimentoUsuario(inicio, fim, CodigoVendedorAtendimento(m_ctx.usuario()), 0);
    else
        c = SqlListaAtendimentoUsuario({}, {}, 0, ednomeC->text().isEmpty() ? 0 : m_clientePesquisa);
    m_lista->abre(c.texto, c.valores);
    AjustaColunas(DBGrid1);
    // The first row becomes current and fills the panel.
    if (m_lista->rowCount() > 0) {
        PosicionaLinha(DBGrid1, 0);
        preenchePainel();
    } else {
        // Nothing listed: the panel shows no contact.
        limpaAtendimento();
        lbcodigo->clear();
        m_resultado.desmarca();
    }
}

// An unregistered telephone leaves the list as it was.
void TFrmCallCenterAtend::pesquisaCliente() {
    const std::optional<ChamadorAtendimento> c = ChamadorDoTelefone(mefoneC);
    if (!c)
        return;
    m_clientePesquisa = c->codigo;
    ednomeC->setText(c->nome);
    // Clearing the dates sends filtrar down its customer branch, and the name set just above is
    // what lets m_clientePesquisa through.
    medatainicial->setText(QString());
    medatafinal->setText(QString());
    filtrar();
    btfiltrar->setFocus();
}

// Fills only name and e-mail; with no registered caller, whatever was typed stays.
void TFrmCallCenterAtend::chamadorPorTelefone() {
    const std::optional<ChamadorAtendimento> c = ChamadorDoTelefone(mefone1S);
    if (!c)
        return;
    ednome->setText(c->nome);
    edemailS->setText(c->email);
}

// Does nothing when there is no current row or its codigo is 0 or less.
void TFrmCallCenterAtend::preenchePainel() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const auto v = [this, linha](const char* coluna) { return m_lista->valor(linha, QLatin1String(coluna)); };
    if (v("codigo").toInt() <= 0)
        return;
    lbcodigo->setText(v("codigo").toString());
    // m_chamador keeps the caller as loaded, and gravar later hands it to CorrigeChamador.
    m_chamador = MostraChamador(v("cliente").toInt(), ednome, mefone1S, edemailS).carregado;
    lbdata->setText(DataParaTexto(Sql::data(v("data"))));
    MostraNaLista(cbtiposolicitacao, v("tiposol_nome").toString());
    medataN->setText(DataParaTexto(Sql::data(v("dataN"))));
    mehoraN->setText(v("horaN").toString());
    // The result is cleared first, so no earlier contact's result stays marked alongside the new
    // one.
    m_resultado.desmarca();
    m_resultado.marca(v("resultado").toString());
    MostraNaLista(cborigemvenda, v("origem_nome").toString());
    MostraNaLista(cbproduto, v("produto_nome").toString());
    // Zero or negative lives, and a value that is not above 0, show as empty fields. tipo and
    // turno codes are turned into their list items.
    edvidas->setText(v("vidas").toInt() < 1 ? QString() : v("vidas").toString());
    MostraNaLista(cbseguradora, v("seguradora_nome").toString());
    MostraNaLista(cbtipoplano, ItemTipoPlanoAtendimento(v("tipo").toString()));
    MostraNaLista(cbturno, ItemTurnoAtendimento(v("turno").toString()));
    MostraNaLista(cbformapagto, v("formapagto_nome").toString());
    edvalor->setText(v("valor").toDouble() > 0 ? FormataValor(v("valor").toDouble()) : QString());
    edproposta->setText(v("proposta").toString());
    edobs->setText(v("obs").toString());
    edcnpj->setText(FormataCpfCnpjAtendimento(v("cpf_cnpj").toString()));
    MostraNaLista(cbfilial, v("filial_nome").toString());
}

void TFrmCallCenterAtend::limpaAtendimento() {
    // The loaded caller is dropped, and the panel's date shows today.
    m_chamador = RegistroCarregado();
    lbdata->setText(DataParaTexto(QDate::currentDate()));
    for (QLineEdit* e :
         {mefone1S, ednome, edemailS, edvidas, medataN, mehoraN, edvalor, edproposta, edcnpj, edobs})
        e->clear();
    // Filial, turno, produtor and origem are not cleared here and keep their values.
    for (QComboBox* c : {cbtiposolicitacao, cbproduto, cbseguradora, cbformapagto})
        c->setEditText(QString());
    // No insurer any more: the products are every active product again.
    Itens(cbproduto, m_produtos);
    // Index -1 leaves no plan type selected.
    cbtipoplano->setCurrentIndex(-1);
}

void TFrmCallCenterAtend::novo() {
    m_resultado.desmarca();
    // m_novo selects the branch gravar takes.
    m_novo = true;
    limpaAtendimento();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    mefone1S->setFocus();
}

void TFrmCallCenterAtend::alterar() {
    // A contact must be shown: with an empty name, nothing happens.
    if (ednome->text().isEmpty())
        return;
    m_novo = false;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    mefone1S->setFocus();
}

void TFrmCallCenterAtend::cancelar() {
    m_modo->CancelaOuSai();
}

AtendimentoDigitado TFrmCallCenterAtend::digitado() const {
    AtendimentoDigitado a;
    // lePainel reads the panel fields; this screen adds branch, producer and origin. The
    // producer's code comes from the last listing, and a nickname that was not listed gets the
    // map's default value.
    lePainel(a);
    a.filial = cbfilial->currentText();
    a.vendedor = cbvendedor->currentText();
    a.vendedorListado = m_vendedoresListados.value(a.vendedor);
    a.origem = cborigemvenda->currentText();
    return a;
}

void TFrmCallCenterAtend::gravar() {
    if (!m_modo->emEdicao())
        return;
    const AtendimentoDigitado a = digitado();
    // Alterar corrects only the caller: telephone and name are required, plus a current grid row
    // whose cliente is positive. m_chamador is passed along as preenchePainel loaded it.
    if (!m_novo) {
        if (a.telefone.isEmpty() || a.nome.isEmpty()) {
            mefone1S->setFocus();
            Mensagens::informa(this, QStringLiteral("Preencha: TELEFONE e o NOME!"));
            return;
        }
        const int linha = LinhaAtual(DBGrid1);
        const int cliente = linha < 0 ? 0 : m_lista->valor(linha, QStringLiteral("cliente")).toInt();
        if (cliente <= 0) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        CorrigeChamador(cliente, a.nome, a.email, a.telefone, m_chamador);
    } else {
        // ConfereAtendimento answers with a message when something is missing and with an empty
        // text when the contact is complete.
        const QString falta = ConfereAtendimento(a);
        if (!falta.isEmpty()) {
            // When the result or the origin is missing, focus goes to the Cancel button; otherwise
            // it goes to the telephone.
            if (a.resultado.isEmpty() || a.origem.isEmpty())
                btcancelar->setFocus();
            else
                mefone1S->setFocus();
            Mensagens::informa(this, falta);
            return;
        }
        // What is filled is taken as typed or refused, naming its field, before anything is written.
        if (!ExecutaSlot(this, [this] { ConfereCampos(P_Dados); }))
            return;
        AtendimentoGravado g;
        // Any failure up to here returns early, leaving the screen in edit with what was typed.
        if (!ExecutaSlot(this, [&] { g = GravaAtendimento(a, m_ctx.usuario()); }))
            return;
        // The referral goes only when the saved contact has a branch, to that branch's e-mail;
        // memoMSG keeps a copy of the text. The send runs in the background, so the return to
        // consulta below doesn't wait for it.
        if (g.filial > 0) {
            const QStringList linhas = LinhasIndicacao(a);
            memoMSG->setPlainText(linhas.join(QLatin1Char('\n')));
            EnviaIndicacaoEmSegundoPlano(this, g.emailFilial, linhas);
        }
    }
    // Both branches then leave edit and refilter, so the grid shows what was saved.
    m_modo->voltaConsulta();
    filtrar();
    btnovo->setFocus();
}
