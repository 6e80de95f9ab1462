/*
 * Shows stored call-center contacts for a period, filtered by the boxes on top, in a grid coloured
 * by each contact's schedule. A row can be opened in a panel, corrected, deleted, printed or
 * exported to a spreadsheet. carregaListas fills the boxes, and filtrar builds the list's
 * statement and the report's batch query and keeps both, so relatorio can only print after a
 * successful filtrar. visualizar swaps the grid and the panel. preenchePainel records the contact
 * and caller as read, and editado sends them with the correction, so a refused save leads to
 * mostraComoGravado or to a box being read again.
 */
#include "callcenter/UnitFrmCallCenterCons.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/ModeloAtendimentos.h"
#include "data/Sql.h"
#include "reports/ColunasRelatorio.h"
#include "reports/FonteEmLotes.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds a landscape A4 layout with the standard page header and footer, a two-line column header
// and detail band, and a summary band. The x positions returned for the upper row of columns are
// reused. The lower row starts at the seller column, and the totals are placed at the lives and
// amount columns.
Relatorio::Definicao DefinicaoRelatorioCallCenter(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // The seventeen columns with the longest names, numbers and note they hold do not fit one line of the
    // page: each contact takes two, and a long name goes on on a second line of its column. Above, the
    // contact, its caller, the product, the lives, the insurer, the plan and the amount; below, under the
    // seller, the request type, the payment form, the proposal, the document, how the contact went and
    // the note. The product, the insurer, the request type and the payment form print whole, at the
    // lengths their registries hold. A light rule under each contact keeps its lines apart from the next.
    Banda cab(9), det(11.2);
    EstiloColunas acima;
    acima.pontos = 6.5;
    acima.folgaDireita = 2;
    acima.topoValor = 0.2;
    acima.alturaValor = 5;
    acima.larguraUtil = w;
    // colunasLadoALado places the columns left to right in both the header and detail bands and
    // returns each field's x position by field name, which the lower row and the summary read
    // back.
    const QHash<QString, double> x = colunasLadoALado({{"Data", "data", 16, "dd/MM/yyyy"},
                                                       {"Hora", "hora", 9},
                                                       {"Vendedor", "nomevendedor", 31},
                                                       {"Cliente", "nomecliente", 50},
                                                       {"Telefone", "telefone", 20},
                                                       {"Produto", "produto_nome", 40},
                                                       {"Vidas", "vidas", 10, "0", true},
                                                       {"Seguradora", "seguradora_nome", 46},
                                                       {"Tipo de Plano", "nometipo", 19},
                                                       {"Valor", "valor", 0, "#,##0.00", true}},
                                                      cab, det, acima);
    // The lower row copies the upper style and starts at the seller column. Its usable width is
    // cut by the same indent, so it ends at the same right edge as the upper row. Its titles and
    // values sit lower (4.5 and 5.4) inside the 9-high header band and the 11.2-high detail band.
    EstiloColunas abaixo = acima;
    abaixo.recuo = x.value(QStringLiteral("nomevendedor"));
    abaixo.larguraUtil = w - abaixo.recuo;
    abaixo.topoTitulo = 4.5;
    abaixo.topoValor = 5.4;
    colunasLadoALado({{"Tipo de Sol.", "tiposol_nome", 38},
                      {"Pagamento", "formapagto_nome", 44},
                      {"Proposta", "proposta", 31},
                      {"CNPJ/CPF", "cpf_cnpj", 23},
                      {"Origem", "nomeorigem", 14},
                      {"Resultado", "nomeresultado", 21},
                      {"Observação", "obs", 0}},
                     cab, det, abaixo);
    const double xVidas = x.value(QStringLiteral("vidas")), xValor = x.value(QStringLiteral("valor"));
    // The header rule at 8.5 sits at the foot of the 9-high header band. The grey detail rule at
    // 10.9 sits at the foot of the 11.2-high detail band, under each contact's second line.
    cab << Elemento::linha({0, 8.5}, {w, 8.5});
    det << Elemento::linha({0, 10.9}, {w, 10.9}).cor(QColor(160, 160, 160));
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    // The summary is 8 high. "QTD:" is followed by the contact count. "Total Geral" starts 30
    // before the lives column and is 28 wide, so it ends 2 before the lives total. The lives total
    // is 8 wide and right-aligned. The amount total starts 4 left of its column and runs to the
    // right edge, since its width w - xValor + 4 ends at w.
    rel.resumo(Banda(8)
               << Elemento::linha({0, 0.5}, {w, 0.5})
               << Elemento::texto(QStringLiteral("QTD:"), {0, 2, 12, 0}).pontos(7).negrito()
               << Elemento::contagem({12, 2, 15, 0}).nome(QStringLiteral("qtd")).pontos(7)
               << Elemento::texto(QStringLiteral("Total Geral"), {xVidas - 30, 2, 28, 0}).pontos(7).negrito()
               << Elemento::soma(QStringLiteral("vidas"), {xVidas, 2, 8, 0}, QStringLiteral("0"))
                      .nome(QStringLiteral("totalvidas"))
                      .pontos(7)
                      .direita()
               << Elemento::soma(QStringLiteral("valor"), {xValor - 4, 2, w - xValor + 4, 0})
                      .nome(QStringLiteral("totalvalor"))
                      .pontos(7)
                      .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// Wraps the batch rows in the layout above. Fields the layout prints but the rows do not hold
// directly are added as calculated columns, each converted row by row from a stored column.
Relatorio::Documento DocumentoRelatorioCallCenter(std::shared_ptr<const LinhasEmLotes> linhas,
                                                  const QString& titulo, const QDateTime& momento) {
    // The stored values as the list shows them: the date, the time "hh:mm", the telephone's mask, the
    // code sets by their names, the lives and the amount (none: 0).
    using Calculada = Relatorio::FonteEmLotes::Calculada;
    const auto coluna = [&linhas](const char* nome) { return linhas->coluna(QLatin1String(nome)); };
    // Each stored column's index is looked up once here. The per-row lambdas only index by it and
    // do not search the names again for every row.
    const qsizetype data = coluna("data_gravada"), hora = coluna("hora_gravada"),
                    fone = coluna("fone_gravado"), vidas = coluna("vidas_gravadas"), tipo = coluna("tipo"),
                    valor = coluna("valor_gravado"), origem = coluna("origem"),
                    resultado = coluna("resultado");
    // Turns a text converter into a calculated column. For row i it reads column c as text and
    // returns the converter's result.
    const auto texto = [](qsizetype c, QString (*converte)(const QString&)) {
        return [c, converte](const LinhasEmLotes& l, qsizetype i) {
            return QVariant(converte(l.valor(i, c).toString()));
        };
    };
    // These names are the fields DefinicaoRelatorioCallCenter prints that the batch rows do not
    // carry under that name. The other printed fields, such as nomecliente or obs, come straight
    // from the rows.
    const QList<Calculada> calculadas{
        {QStringLiteral("data"),
         [data](const LinhasEmLotes& l, qsizetype i) { return QVariant(Sql::data(l.valor(i, data))); }},
        {QStringLiteral("hora"), texto(hora, HoraRelatorioAtendimento)},
        {QStringLiteral("telefone"), texto(fone, FormataTelefoneAtendimento)},
        {QStringLiteral("vidas"),
         [vidas](const LinhasEmLotes& l, qsizetype i) { return QVariant(l.valor(i, vidas).toInt()); }},
        {QStringLiteral("nometipo"), texto(tipo, NomeTipoPlanoAtendimento)},
        {QStringLiteral("valor"),
         [valor](const LinhasEmLotes& l, qsizetype i) {
             return QVariant(ValorRelatorioAtendimento(l.valor(i, valor)));
         }},
        {QStringLiteral("nomeorigem"), texto(origem, NomeOrigemAtendimento)},
        {QStringLiteral("nomeresultado"), texto(resultado, NomeResultadoAtendimento)}};
    return Relatorio::montaEmLotes(DefinicaoRelatorioCallCenter(titulo), std::move(linhas), calculadas,
                                   momento);
}

// montaTela must run before ligaEventos, which registers checks and connections on the widgets
// montaTela creates.
TFrmCallCenterCons::TFrmCallCenterCons(QWidget* pai, ContextoSessao& contexto)
    : TelaAtendimento(pai, contexto) {
    setObjectName(QStringLiteral("TFrmCallCenterCons"));
    setWindowTitle(QStringLiteral("Call Center - Consulta"));
    montaTela();
    ligaEventos();
}

TFrmCallCenterCons::~TFrmCallCenterCons() = default;

// The layout is the filter bar (the period, its kind and seven boxes), then the buttons with the
// colour legend, then the grid. The panel P_Dados below it starts hidden and disabled. lbcodigo
// stays hidden and holds the code of the contact the panel shows.
void TFrmCallCenterCons::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QGridLayout;
    raiz->addLayout(barra);
    medatainicial = CampoTexto(this, "medatainicial");
    medatafinal = CampoTexto(this, "medatafinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(medatainicial);
    periodo->addWidget(new QLabel(QStringLiteral("à"), this));
    periodo->addWidget(medatafinal);
    barra->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    barra->addLayout(periodo, 1, 0);
    barra->addWidget(GrupoAtendimento(this, QStringLiteral("Período de"),
                                      {{rbCadastro, "rbCadastro", "Cadastro"},
                                       {rbAgendamento, "rbAgendamento", "Agendamento"}}),
                     0, 1, 2, 1);
    // With Cadastro checked by default, filtro sends agendamento as false until Agendamento is
    // chosen, since it reads only rbAgendamento.
    rbCadastro->setChecked(true);
    cborigem =
        ListaAtendimento(this, "cborigem",
                         {QStringLiteral("CHAT"), QStringLiteral("CONTRATE"), QStringLiteral("LIGAÇÃO"),
                          QStringLiteral("ME LIGUE"), QStringLiteral("SMARTZAP")});
    cbresultado = ListaAtendimento(
        this, "cbresultado",
        {QStringLiteral("EM NEGOCIAÇÃO"), QStringLiteral("NÃO VENDIDO"), QStringLiteral("VENDIDO")});
    cbvendedor = ListaAtendimento(this, "cbvendedor");
    ListaDoTamanhoDosItens(cbvendedor); // a producer's whole nickname
    cbturnoII = ListaAtendimento(this, "cbturnoII", ItensTurnoAtendimento());
    cbprodutoII = ListaAtendimento(this, "cbprodutoII");
    cbfilial = ListaAtendimento(this, "cbfilial");
    cbcia = ListaAtendimento(this, "cbcia");
    RotulosAcima(barra, this,
                 {{"Origem", cborigem},
                  {"Resultado", cbresultado},
                  {"Vendedor", cbvendedor},
                  {"Turno", cbturnoII},
                  {"Produto", cbprodutoII},
                  {"Filial", cbfilial},
                  {"Seguradora", cbcia}},
                 2);
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btfiltrar = BotaoRegistro(this, "btfiltrar", QStringLiteral("&Filtrar"), QString(), botoes);
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Relatório"), QString(), botoes);
    btvis = BotaoRegistro(this, "btvis", QStringLiteral("Visualizar"), QString(), botoes);
    botoes->addStretch();
    // The legend colours are the ones corLinha returns for the red, blue and orange (255, 128, 64)
    // cases.
    const auto legenda = [this, botoes](const QString& texto, const QColor& cor) {
        botoes->addWidget(RotuloLegenda(texto, cor, this));
    };
    legenda(QStringLiteral("Agendamento Vencido"), Qt::red);
    legenda(QStringLiteral("Agendamento Atendido"), Qt::blue);
    legenda(QStringLiteral("Agendamento Vencendo"), QColor(255, 128, 64));

    // The model asks corLinha for each row's colour, so the colour follows that row's schedule
    // date and attended date.
    m_lista = new ModeloAtendimentos(this);
    m_lista->defineCor([this](int linha) { return corLinha(linha); });
    // Four stored fields get their own titles in the grid: dataN, horaN, dataA and horaN2.
    DBGrid1 =
        GradeAtendimentos(this, m_lista,
                          "data hora nomevendedor nomecliente telefone nomeproduto vidas nomeseguradora "
                          "nometipo nometiposol pagtorm "
                          "valor dataN horaN dataA proposta cpf_cnpj obs horaN2 nomeorigem nomeresultado",
                          {{QStringLiteral("dataN"), QStringLiteral("Agendamento")},
                           {QStringLiteral("horaN"), QStringLiteral("Hora")},
                           {QStringLiteral("dataA"), QStringLiteral("Atendido")},
                           {QStringLiteral("horaN2"), QStringLiteral("Contato em")}});
    DBGrid1->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    raiz->addWidget(DBGrid1, 1);

    P_Dados = new QWidget(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    raiz->addWidget(P_Dados, 1);
    CamposEmGrade campos(P_Dados);
    lbcliente = new QLabel(P_Dados);
    lbcliente->setObjectName(QStringLiteral("lbcliente"));
    lbvendedor = new QLabel(P_Dados);
    lbvendedor->setObjectName(QStringLiteral("lbvendedor"));
    medata = CampoTexto(P_Dados, "medata");
    medataA = CampoTexto(P_Dados, "medataA");
    campos.campo(QStringLiteral("Cliente"), lbcliente);
    campos.campo(QStringLiteral("Vendedor"), lbvendedor);
    campos.campo(QStringLiteral("Data Cadastro"), medata);
    campos.campo(QStringLiteral("Data Atendimento"), medataA);
    mefone1S = CampoTexto(P_Dados, "mefone1S", 14);
    campos.campo(QStringLiteral("Telefone"), mefone1S, 2);
    ednome = CampoTexto(P_Dados, "ednome", 70);
    Maiusculas(ednome);
    edemailS = CampoTexto(P_Dados, "edemailS", 40);
    Minusculas(edemailS);
    campos.campo(QStringLiteral("Nome"), ednome, 3);
    campos.campo(QStringLiteral("E-mail"), edemailS, 3);
    // The order of these radios is the stored origin code. Position 1 is Chat, up to 5 for
    // Smartzap. preenchePainel and editado both map by index, so reordering them changes what is
    // read and saved.
    campos.inteiro(GrupoAtendimento(P_Dados, QStringLiteral("Origem"),
                                    {{rbchat, "rbchat", "Chat"},
                                     {rbContrate, "rbContrate", "Contrate"},
                                     {rbMeLigue, "rbMeLigue", "Me Ligue"},
                                     {rbLigacao, "rbLigacao", "Ligação"},
                                     {rbSmartzap, "rbSmartzap", "Smartzap"}}));
    // The request types registered (Tipos de Solicitação), what a save can store.
    cbtiposolicitacao = ListaAtendimento(P_Dados, "cbtiposolicitacao");
    cbproduto = ListaAtendimento(P_Dados, "cbproduto");
    cbseguradora = ListaAtendimento(P_Dados, "cbseguradora");
    campos.campo(QStringLiteral("Tipo de Solicitação"), cbtiposolicitacao, 2);
    campos.campo(QStringLiteral("Produto"), cbproduto, 2);
    campos.campo(QStringLiteral("Seguradora"), cbseguradora, 2);
    campos.inteiro(criaResultado());
    cbtipoplano = ListaAtendimento(P_Dados, "cbtipoplano", ItensTipoPlanoAtendimento());
    edvidas = CampoTexto(P_Dados, "edvidas", 70);
    medataN = CampoTexto(P_Dados, "medataN");
    // The mask takes two digits, a colon and two digits, showing an underscore for each blank
    // position.
    mehoraN = CampoTexto(P_Dados, "mehoraN", 0, QStringLiteral("99:99;_"));
    campos.campo(QStringLiteral("Tipo de Plano"), cbtipoplano);
    campos.campo(QStringLiteral("Nº Vidas"), edvidas);
    campos.campo(QStringLiteral("Data/Hora do Novo Contato"), medataN);
    campos.campo(QString(), mehoraN);
    cbformapagto = ListaAtendimento(P_Dados, "cbformapagto");
    campos.campo(QStringLiteral("Forma de Pagamento"), cbformapagto, 2);
    edvalor = CampoTexto(P_Dados, "edvalor");
    edvalor->setAlignment(Qt::AlignRight);
    edproposta = CampoTexto(P_Dados, "edproposta", 40);
    edcnpj = CampoTexto(P_Dados, "edcnpj", 18);
    campos.campo(QStringLiteral("Valor R$"), edvalor);
    campos.campo(QStringLiteral("Proposta"), edproposta);
    campos.campo(QStringLiteral("CPF/CNPJ"), edcnpj, 2);
    edobs = CampoTexto(P_Dados, "edobs", 100);
    campos.campo(QStringLiteral("Observação"), edobs, 4);
    cbturno = ListaAtendimento(P_Dados, "cbturno", ItensTurnoAtendimento());
    campos.campo(QStringLiteral("Turno"), cbturno, 2);
    // The save button goes two grid rows below the last field row and spans two columns.
    btgravar = BotaoRegistro(P_Dados, "btgravar", QStringLiteral("Atualizar Registro"));
    campos.grade()->addWidget(btgravar, campos.linha() + 2, 0, 1, 2);
    P_Dados->hide();
    P_Dados->setEnabled(false);

    lbcodigo = new QLabel(this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    resize(1100, 700);
}

// Each field is given its kind for the conventions filter. The telephone and CPF/CNPJ boxes take
// only digits. Name boxes are checked on exit, and every box is held to its items. Buttons and the
// grid's double click are connected, and reactions are set for saves refused by changes made at
// another station.
void TFrmCallCenterCons::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoData(medata);
    m_conv->campoData(medataA);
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
    m_conv->filtraCaracteres(mefone1S, SoDigitos);
    m_conv->filtraCaracteres(edcnpj, SoDigitos);
    CampoTelefoneAtendimento(m_conv, mefone1S);
    CampoCpfCnpjAtendimento(m_conv, edcnpj);
    // On leaving each box, confereNome's result decides whether the typed name is accepted.
    m_conv->aoSair(cbproduto, [this] { return confereNome(cbproduto, CampoAtendimento::Produto); });
    m_conv->aoSair(cbturno, [this] { return confereNome(cbproduto, CampoAtendimento::Produto); });
    m_conv->aoSair(cbprodutoII, [this] { return confereNome(cbprodutoII, CampoAtendimento::Produto); });
    m_conv->aoSair(cbseguradora, [this] { return confereNome(cbseguradora, CampoAtendimento::Seguradora); });
    m_conv->aoSair(cbcia, [this] { return confereNome(cbcia, CampoAtendimento::Seguradora); });
    m_conv->aoSair(cbformapagto, [this] { return confereNome(cbformapagto, CampoAtendimento::FormaPagto); });
    // After each name's own check (with its message), the list takes only its items.
    const std::pair<QComboBox*, const char*> listas[] = {{cborigem, "Origem"},
                                                         {cbresultado, "Resultado"},
                                                         {cbvendedor, "Vendedor"},
                                                         {cbturnoII, "Turno"},
                                                         {cbprodutoII, "Produto"},
                                                         {cbfilial, "Filial"},
                                                         {cbcia, "Seguradora"},
                                                         {cbtiposolicitacao, "Tipo de Solicitação"},
                                                         {cbproduto, "Produto"},
                                                         {cbseguradora, "Seguradora"},
                                                         {cbtipoplano, "Tipo de Plano"},
                                                         {cbformapagto, "Forma de Pagamento"},
                                                         {cbturno, "Turno"}};
    // The label given with each list is the field name used by the conventions filter for that
    // box.
    for (const auto& [lista, rotulo] : listas)
        m_conv->campo(lista, TipoCampo::Lista, QString::fromUtf8(rotulo));

    // Each button runs its command through the slot wrapper. A double click on an invalid index
    // falls back to the grid's current row, which excluir ignores when it is negative.
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(btvis, &QPushButton::clicked, this, [this] { visualizar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { atualizar(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { relatorio(); });
    ConectaSlot(DBGrid1, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { excluir(i.isValid() ? i.row() : LinhaAtual(DBGrid1)); });
    // When a save is reported as refused because the contact changed, the panel is redone from
    // what is stored.
    AoRegistroAlterado(this, [this] { mostraComoGravado(); });
    // A save refused because a name picked in a box is gone (deleted or renamed at another station since the
    // list was read): the panel keeps what was typed, that box offers what is registered now.
    const std::pair<QComboBox*, QStringList (*)()> releituras[] = {
        {cbtiposolicitacao, TiposSolicitacao},
        {cbproduto, ProdutosAtivos},
        {cbseguradora, SeguradorasAtendimento},
        {cbformapagto, FormasPagamentoAtendimento}};
    // The init-captures copy the box pointer and its reader into each lambda, which outlives this
    // loop. The refusal is matched by the box's objectName.
    for (const auto& [caixa, itens] : releituras)
        AoRegistroExcluido(this, caixa->objectName(),
                           [caixa = caixa, itens = itens] { SubstituiLista(caixa, itens()); });
}

// The contact shown is copied before the list is read again, so its row can be found in the new
// list.
void TFrmCallCenterCons::mostraComoGravado() {
    const RegistroCarregado mostrado = m_carregado;
    // The list is reread on the row with the same code. When the panel is hidden, only the grid
    // needed this.
    ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")});
    if (!P_Dados->isVisible())
        return;
    // Nothing typed is kept: the panel shows the contact and its caller as stored now; a contact gone
    // from the list leaves the panel for the list.
    const int linha = LinhaDoRegistro(m_lista, mostrado);
    // When the contact is no longer in the list, visualizar with the panel open hides the panel,
    // reopens the list and focuses the filter button.
    if (linha < 0) {
        visualizar();
        return;
    }
    PosicionaLinha(DBGrid1, linha);
    preenchePainel(linha);
}

// An empty box counts as registered. An insurer is looked up by its code (above 0), and the other
// kinds by NomeCadastradoAtendimento. If the lookup fails inside ExecutaSlot, this returns false
// without calling AceitaNomeAtendimento. Otherwise AceitaNomeAtendimento decides, with the
// lookup's answer.
bool TFrmCallCenterCons::confereNome(QComboBox* caixa, CampoAtendimento campo) {
    bool cadastrado = false;
    const QString texto = caixa->currentText();
    if (!ExecutaSlot(this, [&] {
            // The product and the insurer are any row of their tables, as their lists show them.
            cadastrado = texto.isEmpty() ||
                         (campo == CampoAtendimento::Seguradora ? CodigoSeguradoraAtendimento(texto) > 0
                                                                : NomeCadastradoAtendimento(campo, texto));
        }))
        return false;
    return AceitaNomeAtendimento(this, caixa, campo, cadastrado);
}

// Each registry is read once and shared. Branches fill the filter box. Products and insurers fill
// both the filter box and the panel box. Producers with a nickname fill the seller filter.
void TFrmCallCenterCons::carregaListas() {
    const QStringList filiais = FiliaisAtendimento();
    ItensEmBranco(cbfilial, filiais);
    ItensEmBranco(cbtiposolicitacao, TiposSolicitacao());
    ItensEmBranco(cbformapagto, FormasPagamentoAtendimento());
    const QStringList produtos = ProdutosAtivos();
    ItensEmBranco(cbproduto, produtos);
    ItensEmBranco(cbprodutoII, produtos);
    const QStringList seguradoras = SeguradorasAtendimento();
    ItensEmBranco(cbseguradora, seguradoras);
    ItensEmBranco(cbcia, seguradoras);
    ItensEmBranco(cbvendedor, ProdutoresComApelido());
}

// The dates are parsed from the boxes' text, so an unreadable date gives an invalid QDate, which
// filtrar checks. The boxes are sent as their current text.
FiltroConsultaAtendimento TFrmCallCenterCons::filtro() const {
    FiltroConsultaAtendimento f;
    f.inicio = TextoParaData(medatainicial->text());
    f.fim = TextoParaData(medatafinal->text());
    f.agendamento = rbAgendamento->isChecked();
    f.filial = cbfilial->currentText();
    f.produto = cbprodutoII->currentText();
    f.seguradora = cbcia->currentText();
    f.vendedor = cbvendedor->currentText();
    f.resultado = cbresultado->currentText();
    f.turno = cbturnoII->currentText();
    f.origem = cborigem->currentText();
    return f;
}

// Either date left blank returns with no message. Both the list's statement and the report's batch
// query are built inside one ExecutaSlot. If either fails, the previous statement, query and list
// stay untouched. If both succeed, they are replaced together, so the grid, preview and
// spreadsheet reflect the same filter.
void TFrmCallCenterCons::filtrar() {
    if (isBlankDate(medatainicial->text()) || isBlankDate(medatafinal->text()))
        return;
    const FiltroConsultaAtendimento f = filtro();
    if (!f.inicio.isValid() || !f.fim.isValid()) {
        medatainicial->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    ComandoAtendimento c;
    ConsultaEmLotes relatorio;
    if (!ExecutaSlot(this, [&] {
            c = SqlConsultaAtendimentos(f);
            relatorio = ConsultaAtendimentosEmLotes(f);
        }))
        return;
    m_comando = c;
    m_consultaRelatorio = relatorio;
    m_lista->abre(c.texto, c.valores);
    AjustaColunas(DBGrid1);
}

// CorDoAgendamento picks the case from the schedule date, the attended date and today. The Normal
// case returns a default-constructed, invalid QColor instead of a colour.
QColor TFrmCallCenterCons::corLinha(int linha) const {
    const CorAgendamento cor =
        CorDoAgendamento(Sql::data(m_lista->valor(linha, QStringLiteral("dataN"))),
                         Sql::data(m_lista->valor(linha, QStringLiteral("dataA"))), QDate::currentDate());
    switch (cor) {
    case CorAgendamento::Preto:
        return QColor(Qt::black);
    case CorAgendamento::Laranja:
        return QColor(255, 128, 64); // 4227327
    case CorAgendamento::Vermelho:
        return QColor(Qt::red);
    case CorAgendamento::Azul:
        return QColor(Qt::blue);
    case CorAgendamento::Normal:
        break;
    }
    return QColor();
}

// A row outside the list does nothing. Only access level '5' on CallCenter may delete. The code,
// the user and the row as loaded are sent, and the query is then run again so the grid drops the
// contact.
void TFrmCallCenterCons::excluir(int linha) {
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    if (NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::CallCenter)) != QLatin1Char('5')) {
        Mensagens::mostra(this, QStringLiteral("Atenção! Acesso não Permitido"),
                          QStringLiteral("Contate a Gerência para Exclusão"), Mensagens::Icone::Informacao);
        return;
    }
    // A double click on the list asks this: Enter, or a second double click, must not delete the contact.
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Nao) != Mensagens::Sim)
        return;
    ExcluiAtendimento(m_lista->valor(linha, QStringLiteral("codigo")).toInt(), m_ctx.usuario(),
                      AtendimentoCarregado(m_lista->record(linha)));
    filtrar();
}

// Fills the panel from one list row. It keeps the contact as loaded in m_carregado and the caller
// as read in m_chamadorCarregado, and editado later sends both. MostraChamador fills the name,
// telephone and e-mail. The caller's code is shown padded to four digits, so 7 becomes "0007", and
// editado reads it back with toInt as 7. An absent caller leaves the label empty, which reads back
// as 0.
void TFrmCallCenterCons::preenchePainel(int linha) {
    const auto v = [this, linha](const char* coluna) { return m_lista->valor(linha, QLatin1String(coluna)); };
    lbcodigo->setText(v("codigo").toString());
    lbvendedor->setText(v("nomevendedor").toString());
    m_carregado = AtendimentoCarregado(m_lista->record(linha));
    const ChamadorAtendimento c = MostraChamador(v("cliente").toInt(), ednome, mefone1S, edemailS);
    m_chamadorCarregado = c.carregado;
    if (!c.existe)
        lbcliente->clear();
    else
        lbcliente->setText(QStringLiteral("%1").arg(c.codigo, 4, 10, QLatin1Char('0')));
    medata->setText(DataParaTexto(Sql::data(v("data"))));
    medataA->setText(DataParaTexto(Sql::data(v("dataA"))));
    medataN->setText(DataParaTexto(Sql::data(v("dataN"))));
    // The registries' names whole (the grid cuts them to its columns' widths), each kept among its list's
    // items, so that a save finds the same codes again.
    MostraNaLista(cbtiposolicitacao, v("tiposol_nome").toString());
    mehoraN->setText(v("horaN").toString());
    m_resultado.marca(v("resultado").toString());
    const QString origem = v("origem").toString();
    const QList<QRadioButton*> origens{rbchat, rbContrate, rbMeLigue, rbLigacao, rbSmartzap};
    // Only a single character from "1" to "5" checks a radio, so "3" checks rbMeLigue. A value
    // such as "0", "12" or an empty one leaves the radios as they were.
    const int o = origem.toInt();
    if (origem.size() == 1 && o >= 1 && o <= 5)
        origens.at(o - 1)->setChecked(true);
    MostraNaLista(cbproduto, v("produto_nome").toString());
    // Fewer than one life shows an empty box, and an amount not above 0 shows an empty box.
    edvidas->setText(v("vidas").toInt() < 1 ? QString() : v("vidas").toString());
    MostraNaLista(cbseguradora, v("seguradora_nome").toString());
    MostraNaLista(cbtipoplano, ItemTipoPlanoAtendimento(v("tipo").toString()));
    MostraNaLista(cbturno, ItemTurnoAtendimento(v("turno").toString()));
    MostraNaLista(cbformapagto, v("formapagto_nome").toString());
    edvalor->setText(v("valor").toDouble() > 0 ? FormataValor(v("valor").toDouble()) : QString());
    edproposta->setText(v("proposta").toString());
    edobs->setText(v("obs").toString());
    edcnpj->setText(v("cpf_cnpj").toString());
}

// With the panel open, this hides the panel, shows the grid and reopens the list. It then selects
// the row whose code equals lbcodigo's, if that row is still there. With the panel closed, it
// fills the panel from the current row, or from row 0 when none is current. An empty list opens
// the panel without filling it.
void TFrmCallCenterCons::visualizar() {
    if (P_Dados->isVisible()) {
        P_Dados->hide();
        P_Dados->setEnabled(false);
        DBGrid1->show();
        DBGrid1->setEnabled(true);
        m_lista->reabre();
        const int codigo = lbcodigo->text().toInt();
        for (int i = 0; i < m_lista->rowCount(); ++i)
            if (m_lista->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
                PosicionaLinha(DBGrid1, i);
                break;
            }
        btfiltrar->setFocus();
        return;
    }
    const int linha = LinhaAtual(DBGrid1);
    if (m_lista->rowCount() > 0)
        preenchePainel(linha < 0 ? 0 : linha);
    P_Dados->show();
    P_Dados->setEnabled(true);
    DBGrid1->hide();
    DBGrid1->setEnabled(false);
    mefone1S->setFocus();
}

// After lePainel, the code, caller, dates, loaded records and origin are set from this window. The
// origin is the last checked radio's index plus one, so Ligação gives "4". With none checked,
// a.origem keeps what lePainel left.
AtendimentoEditado TFrmCallCenterCons::editado() const {
    AtendimentoEditado a;
    lePainel(a);
    a.codigo = lbcodigo->text().toInt();
    a.cliente = lbcliente->text().toInt();
    a.data = medata->text();
    a.dataA = medataA->text();
    a.carregado = m_carregado;
    a.chamadorCarregado = m_chamadorCarregado;
    const QList<QRadioButton*> origens{rbchat, rbContrate, rbMeLigue, rbLigacao, rbSmartzap};
    for (int i = 0; i < origens.size(); ++i)
        if (origens.at(i)->isChecked())
            a.origem = QString::number(i + 1);
    return a;
}

// Nothing happens without a contact code. The panel's fields are checked first, then confirmation
// is asked with No as the default. The save carries the contact and caller as loaded. If it fails,
// the panel stays open with what was typed. If it succeeds, visualizar returns to the grid and
// reopens the list.
void TFrmCallCenterCons::atualizar() {
    if (lbcodigo->text().toInt() <= 0)
        return;
    if (!ExecutaSlot(this, [this] { ConfereCampos(P_Dados); }))
        return;
    if (Mensagens::mostra(this, QStringLiteral("Atualizar Registro"), QStringLiteral("Confirma Operação?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Nao) != Mensagens::Sim)
        return;
    if (!ExecutaSlot(this, [&] { AtualizaAtendimento(editado(), m_ctx.usuario()); }))
        return;
    visualizar();
}

// An empty list does nothing, and so does any answer other than "1" or "2" once trimmed. The
// preview needs the batch query kept by the last successful filtrar. make_shared copies that query
// into a new shared object handed to the document.
void TFrmCallCenterCons::relatorio() {
    if (m_lista->rowCount() <= 0)
        return;
    QString resposta;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Relatório Call Center"),
                              QStringLiteral("Digite:\n1 - para Visualizar\n2 - para Excel"), resposta))
        return;
    resposta = resposta.trimmed();
    if (resposta != QLatin1String("1") && resposta != QLatin1String("2"))
        return;
    if (resposta == QLatin1String("1")) {
        if (!m_consultaRelatorio)
            return;
        const QString titulo = TituloRelatorioAtendimento(rbAgendamento->isChecked(), medatainicial->text(),
                                                          medatafinal->text(), cbturnoII->currentText());
        // The list's contacts again, read as the preview's pages need them.
        Relatorio::visualiza(
            DocumentoRelatorioCallCenter(std::make_shared<const LinhasEmLotes>(*m_consultaRelatorio), titulo),
            this);
        return;
    }
    // The list's own statement again, with its values.
    const QList<QVariantMap> linhas = LinhasRelatorioAtendimento(m_comando);
    PlanilhaListagem planilha(QStringLiteral("base.xlsx"));
    const QStringList titulos = TitulosRelatorioAtendimento();
    for (int i = 0; i < titulos.size(); ++i)
        planilha.escreveTexto(1, i + 1, titulos.at(i));
    // The values the printed list shows: the product, insurer, request type and payment form whole.
    const char* const campos[] = {"data",     "hora",         "nomevendedor",    "nomecliente",
                                  "telefone", "produto_nome", "vidas",           "seguradora_nome",
                                  "nometipo", "tiposol_nome", "formapagto_nome", "valor",
                                  "proposta", "cpf_cnpj",     "nomeorigem",      "nomeresultado",
                                  "obs"};
    int linha = 2;
    for (const QVariantMap& l : linhas) {
        QVariantList valores;
        for (const char* campo : campos)
            valores << l.value(QLatin1String(campo));
        planilha.escreveLinha(linha++, valores);
    }
    // The message appears only when gera reports the spreadsheet was produced.
    if (planilha.gera(this))
        MensagemSimples(this, QStringLiteral("Planilha Gerada"));
}
