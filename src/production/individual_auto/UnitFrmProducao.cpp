/*
 * Shows auto and RE policies in a grid and lets the user browse, create, change and delete them in
 * a panel beneath it, with history and claim tabs alongside. The constructor builds the widgets,
 * declares each field's kind and exit rule in m_conv, and wires the buttons to ControleModo and
 * the grid to a ModeloRegistro. Moving the grid's current row calls CarregaSeguro, which copies
 * that row into the panel. It also records m_codigoMostrado and m_carregado, and passes the same
 * policy to the history and claim tabs. The exit rules check typed names against m_produtos,
 * m_filiais and m_vendedores, which carregaListas and saiSeguradora fill. painel() and campo()
 * hand the panel's values and widgets to the SeguroAuto code, and AnteciparComissao combines the
 * panel with the current grid row.
 */
#include "production/individual_auto/UnitFrmProducao.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "access/NivelAcesso.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "registries/ConsultaF10.h"
#include "routines/Dinheiro.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace SA = SeguroAuto;

namespace {

// Status name without its code; NovoSeguro looks for it among the status items to preset the
// status of a new policy.
const QString kAguardando = QStringLiteral("AGUARDANDO IMPLANTAÇÃO");

// "&Novo", "Alterar", "Excluir" (and with them "&Gravar") at level "5" only; any other level browses.
TabelaPermissoes permissoesAuto() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Auto))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
}

// Editable, upper-casing list whose NoInsert policy keeps typed text from becoming a new item; it
// starts with empty text.
QComboBox* combo(QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setEditable(true);
    Maiusculas(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QString());
    return c;
}

// Upper-casing line edit capped at tamanho characters; montaTela uses 70 for the insured's name,
// 40 for the vehicle and 20 for proposal, policy and endorsement.
QLineEdit* texto(QWidget* pai, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    Maiusculas(e);
    return e;
}

// Swaps the items but keeps what was typed: the text is saved first, the index is set to -1 so no
// item overwrites it, then the saved text is put back. A product typed as "XYZ" still reads "XYZ"
// after the insurer's products are reloaded.
void enche(QComboBox* c, const QStringList& itens) {
    const QString atual = c->currentText();
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(-1);
    c->setEditText(atual);
}

// A status name without its code ("05-AGUARDANDO..." reads "AGUARDANDO...").
QString semCodigo(const QString& status) {
    // Drops the first three characters, a two-character code and its separator; a status shorter
    // than that gives an empty string.
    return status.mid(3);
}

// Zero or negative rates show as an empty field, not "0".
QString percentual(double v) {
    return v > 0 ? Taxa::deDouble(v).formata() : QString();
}

// Zero or negative amounts show as an empty field.
QString valorCampo(double v) {
    return v > 0 ? FormataValor(v) : QString();
}

// An invalid date, or one equal to 30/12/1899, shows as an empty field.
QString dataCampo(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d != QDate(1899, 12, 30) ? DataParaTexto(d) : QString();
}

} // namespace

// Order matters here: montaTela creates every widget the later steps refer to, and m_conv must
// exist before declaraCampos uses it.
TFrmProducao::TFrmProducao(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    montaTela();

    // Premium and installment columns are formatted as amounts, commission and discount as rates.
    m_lista = new ModeloRegistro(this);
    for (const char* c : {"vlrcomissionado", "vlrparcelas"})
        m_lista->defineFormato(QString::fromLatin1(c), ModeloRegistro::Formato::Valor);
    for (const char* c : {"comA", "descA"})
        m_lista->defineFormato(QString::fromLatin1(c), ModeloRegistro::Formato::Taxa);
    DBGrid1->setModel(m_lista);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("producao"), QStringLiteral("Produção")},
                             {QStringLiteral("nomecliente"), QStringLiteral("Nome do Segurado")},
                             {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
                             {QStringLiteral("nomevendedor"), QStringLiteral("Produtor")},
                             {QStringLiteral("proposta"), QStringLiteral("Nº Proposta")},
                             {QStringLiteral("apolice"), QStringLiteral("Nº Apólice")},
                             {QStringLiteral("veiculo"), QStringLiteral("Veículo")},
                             {QStringLiteral("vlrcomissionado"), QStringLiteral("Prêmio")},
                             {QStringLiteral("parcA"), QStringLiteral("Parc.")},
                             {QStringLiteral("comA"), QStringLiteral("Com.")},
                             {QStringLiteral("vlrparcelas"), QStringLiteral("Vlr. Parcela")},
                             {QStringLiteral("descA"), QStringLiteral("Desc.")},
                             {QStringLiteral("operador"), QStringLiteral("operador")},
                             {QStringLiteral("data_operacao"), QStringLiteral("data_operacao")},
                             {QStringLiteral("status_prop"), QStringLiteral("status_prop")},
                             {QStringLiteral("efetivacao"), QStringLiteral("efetivacao")}});
    // Every change of the grid's current row reloads the panel, so the panel always follows the
    // selected row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ExecutaSlot(this, [this] { CarregaSeguro(); }); });

    // Created before declaraCampos, which registers each field's kind in it.
    m_conv = new FiltroConvencoes(this);
    declaraCampos();
    // The two filter dates are declared as one period.
    m_conv->campoPeriodo(medatainicial, medatafinal);
    for (QLineEdit* d : {medatainicial, medatafinal, medata, mevigencia, mevencto1a, mepgto1a, medtcancel,
                         tsHistorico->medataobs})
        m_conv->campoData(d);
    // Installments value, reversal value and the claim's paid value are amount fields, each named
    // in its own message.
    for (const auto& [v, rotulo] :
         {std::pair{edvlrparcelas, "Vlr Parcelas"}, std::pair{edvlrestorno, "Vlr. Estorno"},
          std::pair{tsSinistro->edvlrpago, "Valor Pago"}})
        m_conv->campoValor(v, QString::fromUtf8(rotulo), {});
    // Leaving the premium formats it and may recompute the installment value (saiPremio).
    m_conv->aoSair(edpremio, [this] { return saiPremio(); });
    m_conv->campoTaxa(edcomissao, QStringLiteral("Comissão"));
    // A discount left blank becomes "0" before it is formatted as a rate, so it never stays empty
    // after exit.
    m_conv->aoSair(eddesc, [this] {
        if (eddesc->text().trimmed().isEmpty())
            eddesc->setText(QStringLiteral("0"));
        return FormataTaxaCampo(eddesc);
    });
    // Each registry-backed field validates on exit through its sai* method; the two producer lists
    // share saiVendedor and its list.
    m_conv->aoSair(edcliente, [this] { return saiCliente(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbproduto, [this] { return saiProduto(); });
    m_conv->aoSair(cbFilial, [this] { return saiFilial(); });
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(cbvendedor); });
    m_conv->aoSair(cbprodutor, [this] { return saiVendedor(cbprodutor); });
    // These three lists are checked against their registry tables by description, each with its
    // own message.
    m_conv->campoCadastrado(cbformapgto, QStringLiteral("formapagto"), QStringLiteral("descricao"),
                            QStringLiteral("Forma de Pagamento não Localizado"));
    m_conv->campoCadastrado(cbcanalvenda, QStringLiteral("canalvendas"), QStringLiteral("descricao"),
                            QStringLiteral("Canal da Venda não Cadastrado!"));
    m_conv->campoCadastrado(cborigemvenda, QStringLiteral("origemvendas"), QStringLiteral("descricao"),
                            QStringLiteral("Origem da Venda não Cadastrado!"));

    // F10 in the client code picks a client of the auto-line clients registry.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Producao));
    m_chamador->destino(Consulta::ClientesAuto, edcliente);
    ConsultaF10(m_conv, edcliente, [this] { AbreConsulta<TFrmClientesAuto>(this, m_ctx); });

    // ControleModo enables commands, save and cancel by mode and guards p_dados; clearing for a
    // new record runs NovoSeguro.
    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btsair);
    m_modo->painel(p_dados);
    m_modo->aoLimpar([this] { NovoSeguro(); });

    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { Novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { Alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { Gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    ConectaSlot(btsair, &QPushButton::clicked, this, [this] { Sair(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { Filtrar(); });
    // Reconnects to the database with this dialog as parent.
    ConectaSlot(btconectar, &QPushButton::clicked, this, [this] { ReconectaBanco(this); });
    ConectaSlot(btantecipar, &QPushButton::clicked, this, [this] { AnteciparComissao(); });
    ConectaSlot(tsHistorico->btincluir, &QPushButton::clicked, this, [this] { IncluiHistorico(); });
    ConectaSlot(tsSinistro->btinserir, &QPushButton::clicked, this, [this] { InserirSinistro(); });
    // The history tab's exit button closes the whole dialog, not just the tab.
    ConectaSlot(tsHistorico->btsairhist, &QPushButton::clicked, this, [this] { close(); });
    // When a record is reported changed, the dialog shows it as saved through mostraComoGravado.
    AoRegistroAlterado(this, [this] { mostraComoGravado(); });

    // The lists are filled before permissions apply; both filter dates start at today, so the
    // first filter covers a single day.
    carregaListas();
    medatainicial->setText(DataParaTexto(QDate::currentDate()));
    medatafinal->setText(DataParaTexto(QDate::currentDate()));
    // Permissions cover only Novo, Alterar and Excluir; the three buttons below fall outside the
    // table and follow the same level '5' by hand.
    m_modo->AplicaPermissoes(permissoesAuto(), m_ctx.usuario());
    for (QPushButton* b : {btantecipar, tsHistorico->btincluir, tsSinistro->btinserir})
        b->setEnabled(m_modo->nivelAplicado() == QLatin1Char('5'));
    // Outside a new record the policy number, first payment, cancellation and reversal fields are
    // editable; no product is chosen yet, so the vehicle field starts hidden.
    camposDoNovo(false);
    mostraVeiculo();
    PageControl1->setCurrentWidget(tsSeguro);
    medatainicial->setFocus();
}

TFrmProducao::~TFrmProducao() = default;

// The kind of every field (TiposCampo.h); the rules below check them on leaving.
void TFrmProducao::declaraCampos() {
    using T = TipoCampo;
    // The registries' lists: leaving one with a name its registry does not know gives the registry's own
    // message (the rules of the constructor).
    for (const auto& [lista, rotulo] :
         {std::pair{cbseguradora, "Seguradora"}, std::pair{cbproduto, "Produto"},
          std::pair{cbFilial, "Filial"}, std::pair{cbprodutor, "Produtor"}, std::pair{cbvendedor, "Produtor"},
          std::pair{cbformapgto, "Forma Pagamento"}, std::pair{cbcanalvenda, "Canal da Venda"},
          std::pair{cborigemvenda, "Origem da Venda"}})
        DeclaraCampo(lista, T::Lista, QString::fromUtf8(rotulo));
    // The status takes one of its items (the save looks it up too).
    m_conv->campo(cbstatus, T::Lista, QStringLiteral("Status"));
    // Free-text fields, validated only as text.
    for (const auto& [campo, rotulo] :
         {std::pair{ednomesegurado, "Segurado"}, std::pair{edveiculo, "Veículo"},
          std::pair{edproposta, "Proposta"}, std::pair{edapolice, "Apólice"},
          std::pair{edendosso, "Nº Endosso"}, std::pair{tsHistorico->edobservacao, "Observação"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    // The client is the code of an auto-line client, looked up on leaving ("Segurado não Localizado").
    DeclaraCampo(edcliente, T::Codigo, QStringLiteral("Segurado"));
    // Installments must be a whole number; saiPremio relies on it parsing to recompute the
    // installment value.
    m_conv->campo(edparc, T::Inteiro, QStringLiteral("Parcelas"));
    // The premium is an amount never below zero; the discount a rate.
    DeclaraCampo(edpremio, T::Valor, QStringLiteral("Prêmio Liq."));
    DeclaraCampo(eddesc, T::Taxa, QStringLiteral("Desconto"));
    // Every date field, including the filter period, is declared as a date.
    for (const auto& [d, rotulo] :
         {std::pair{medatainicial, "Período"}, std::pair{medatafinal, "à"}, std::pair{medata, "Produção"},
          std::pair{mevencto1a, "Vencto 1ª"}, std::pair{mevigencia, "Vigência"},
          std::pair{mepgto1a, "Pagto 1ª"}, std::pair{medtcancel, "Cancelamento"},
          std::pair{tsHistorico->medataobs, "Data"}})
        DeclaraCampo(d, T::Data, QString::fromUtf8(rotulo));
    // The notes' hour: 00:00 to 23:59.
    m_conv->campo(tsHistorico->mehoraobs, T::Hora, QStringLiteral("Hora"));
    // The claim's dates, refused on leaving as every date is (and again when the claim is inserted).
    m_conv->campo(tsSinistro->medatasinistro, T::Data, QStringLiteral("Data Sinistro"));
    // Claim payment date, checked like any other date.
    m_conv->campo(tsSinistro->mepgtosinistro, T::Data, QStringLiteral("Pagamento"));
}

// Builds the toolbar, the Seguro tab (filter strip, policy panel, colour legend, grid) and the
// history and claim tabs; each widget's object name matches its member name.
void TFrmProducao::montaTela() {
    setWindowTitle(QStringLiteral("Seguros Auto/RE"));
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    lbcodigo = new QLabel(this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    barra->addWidget(lbcodigo);
    // Toolbar buttons are not auto-default, so Enter in a field never presses one.
    const auto botao = [&](const QString& rotulo, const char* nome) {
        auto* b = new QPushButton(rotulo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btconectar = botao(QStringLiteral("Conectar"), "btconectar");
    btantecipar = botao(QStringLiteral("Antecipar Comissão"), "btantecipar");
    barra->addStretch();
    btnovo = botao(QStringLiteral("&Novo"), "btnovo");
    btgravar = botao(QStringLiteral("&Gravar"), "btgravar");
    btalterar = botao(QStringLiteral("Alterar"), "btalterar");
    btexcluir = botao(QStringLiteral("Excluir"), "btexcluir");
    btsair = botao(QStringLiteral("Sair"), "btsair");
    // Sair takes no focus, so clicking it does not trigger the exit rule of the field being left.
    btsair->setFocusPolicy(Qt::NoFocus);
    raiz->addLayout(barra);

    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1, 1);
    tsSeguro = new QWidget;
    PageControl1->addTab(tsSeguro, QStringLiteral("Seguro"));
    auto* l = new QVBoxLayout(tsSeguro);

    // Filter strip.
    auto* faixa = new QHBoxLayout;
    // Captures faixa by reference, so once faixa points to the second row, labels go there.
    const auto rotulo = [&](const QString& t) { faixa->addWidget(new QLabel(t, tsSeguro)); };
    const auto nomeia = [](QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    rotulo(QStringLiteral("Período"));
    medatainicial = new QLineEdit(tsSeguro);
    faixa->addWidget(nomeia(medatainicial, "medatainicial"));
    rotulo(QStringLiteral("à"));
    medatafinal = new QLineEdit(tsSeguro);
    faixa->addWidget(nomeia(medatafinal, "medatafinal"));
    rotulo(QStringLiteral("Seguradora"));
    cbseguradora = combo(tsSeguro);
    faixa->addWidget(nomeia(cbseguradora, "cbseguradora"));
    rotulo(QStringLiteral("Produto"));
    cbproduto = combo(tsSeguro);
    faixa->addWidget(nomeia(cbproduto, "cbproduto"));
    // Two rows, so that every list shows its whole text.
    faixa->addStretch(1);
    l->addLayout(faixa);
    // Starts the second filter row; rotulo follows it because it reads faixa when called.
    faixa = new QHBoxLayout;
    rotulo(QStringLiteral("Filial"));
    cbFilial = combo(tsSeguro);
    faixa->addWidget(nomeia(cbFilial, "cbFilial"));
    rotulo(QStringLiteral("Segurado"));
    ednomesegurado = texto(tsSeguro, 70);
    faixa->addWidget(nomeia(ednomesegurado, "ednomesegurado"), 1);
    rotulo(QStringLiteral("Produtor"));
    cbprodutor = combo(tsSeguro);
    faixa->addWidget(nomeia(cbprodutor, "cbprodutor"));
    btfiltrar = new QPushButton(QStringLiteral("&Filtrar"), tsSeguro);
    btfiltrar->setAutoDefault(false);
    faixa->addWidget(nomeia(btfiltrar, "btfiltrar"));
    l->addLayout(faixa);
    for (QComboBox* c : {cbseguradora, cbproduto, cbFilial, cbprodutor})
        ListaDoTamanhoDosItens(c);

    // Policy panel, in tab order.
    p_dados = new QFrame(tsSeguro);
    p_dados->setObjectName(QStringLiteral("p_dados"));
    // The policy panel is a grid filled row by row by poe and proxima.
    auto* g = new QGridLayout(p_dados);
    int linha = 0, col = 0;
    // Puts the label at (linha, col), the widget at col+1 spanning largura columns, and advances
    // col by 1+largura. On the first row, edcliente goes to column 1 and col becomes 2.
    const auto poe = [&](const QString& r, QWidget* w, const char* nome, int largura = 1) {
        auto* lb = new QLabel(r, p_dados);
        g->addWidget(lb, linha, col);
        g->addWidget(w, linha, col + 1, 1, largura);
        w->setObjectName(QString::fromLatin1(nome));
        col += 1 + largura;
        return lb;
    };
    // Moves to the next grid row, starting again at column 0.
    const auto proxima = [&] {
        ++linha;
        col = 0;
    };
    // Right-aligned edit used for numbers, rates and amounts.
    const auto valor = [&] {
        auto* e = new QLineEdit(p_dados);
        e->setAlignment(Qt::AlignRight);
        return e;
    };

    edcliente = new QLineEdit(p_dados);
    poe(QStringLiteral("Segurado"), edcliente, "edcliente");
    lbcliente = new QLabel(p_dados);
    lbcliente->setObjectName(QStringLiteral("lbcliente"));
    // Client name label fills columns 2 to 4 beside the code; col then moves to 5 for the F10
    // hint.
    g->addWidget(lbcliente, linha, col, 1, 3);
    col += 3;
    g->addWidget(new QLabel(QStringLiteral("F10 consultar"), p_dados), linha, col++);
    proxima();
    edveiculo = texto(p_dados, 40);
    // The label is kept so mostraVeiculo can hide it together with the field.
    lbveiculo = poe(QStringLiteral("Veículo"), edveiculo, "edveiculo", 3);
    cbvendedor = combo(p_dados);
    poe(QStringLiteral("Produtor"), cbvendedor, "cbvendedor");
    proxima();
    edcomissao = valor();
    poe(QStringLiteral("Comissão"), edcomissao, "edcomissao");
    eddesc = valor();
    poe(QStringLiteral("Desconto"), eddesc, "eddesc");
    edparc = valor();
    poe(QStringLiteral("Parcelas"), edparc, "edparc");
    edpremio = valor();
    poe(QStringLiteral("Prêmio Liq."), edpremio, "edpremio");
    proxima();
    cbformapgto = combo(p_dados);
    poe(QStringLiteral("Forma Pagamento"), cbformapgto, "cbformapgto");
    edproposta = texto(p_dados, 20);
    poe(QStringLiteral("Proposta"), edproposta, "edproposta");
    medata = new QLineEdit(p_dados);
    poe(QStringLiteral("Produção"), medata, "medata");
    edvlrparcelas = valor();
    poe(QStringLiteral("Vlr Parcelas"), edvlrparcelas, "edvlrparcelas");
    proxima();
    mevencto1a = new QLineEdit(p_dados);
    poe(QStringLiteral("Vencto 1ª"), mevencto1a, "mevencto1a");
    mevigencia = new QLineEdit(p_dados);
    poe(QStringLiteral("Vigência"), mevigencia, "mevigencia");
    edapolice = texto(p_dados, 20);
    poe(QStringLiteral("Apólice"), edapolice, "edapolice");
    cbstatus = combo(p_dados);
    poe(QStringLiteral("Status"), cbstatus, "cbstatus");
    proxima();
    mepgto1a = new QLineEdit(p_dados);
    poe(QStringLiteral("Pagto 1ª"), mepgto1a, "mepgto1a");
    edendosso = texto(p_dados, 20);
    poe(QStringLiteral("Nº Endosso"), edendosso, "edendosso");
    proxima();
    // The proposal-type boxes sit in a group box spanning 8 grid columns on a row of its own.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Proposta"), p_dados);
    auto* lt = new QHBoxLayout(tipo);
    const auto caixa = [&](const QString& r, const char* nome) {
        auto* c = new QCheckBox(r, tipo);
        c->setObjectName(QString::fromLatin1(nome));
        lt->addWidget(c);
        return c;
    };
    chsn = caixa(QStringLiteral("Seguro Novo"), "chsn");
    chrn = caixa(QStringLiteral("Renovação"), "chrn");
    chendosso = caixa(QStringLiteral("Endosso"), "chendosso");
    chrea = caixa(QStringLiteral("Reabilitação"), "chrea");
    chRede = caixa(QStringLiteral("Rede"), "chRede");
    chMercado = caixa(QStringLiteral("Mercado"), "chMercado");
    g->addWidget(tipo, linha, 0, 1, 8);
    proxima();
    cbcanalvenda = combo(p_dados);
    poe(QStringLiteral("Canal da Venda"), cbcanalvenda, "cbcanalvenda");
    cborigemvenda = combo(p_dados);
    poe(QStringLiteral("Origem da Venda"), cborigemvenda, "cborigemvenda");
    // Read-only label for the policy's branch; CarregaSeguro and NovoSeguro set it.
    lbFilial = new QLabel(p_dados);
    poe(QStringLiteral("Filial"), lbFilial, "lbFilial");
    proxima();
    medtcancel = new QLineEdit(p_dados);
    poe(QStringLiteral("Cancelamento"), medtcancel, "medtcancel");
    edvlrestorno = valor();
    poe(QStringLiteral("Vlr. Estorno"), edvlrestorno, "edvlrestorno");
    l->addWidget(p_dados);

    // Colour legend.
    auto* legenda = new QHBoxLayout;
    // Legend only: pairs of caption and colour drawn as labels under the panel.
    const QList<QPair<QString, QColor>> cores = {
        {QStringLiteral("Processo em Aberto"), Qt::black},
        {QStringLiteral("Pagamento Liberado"), Qt::darkGreen},
        {QStringLiteral("Processo Finalizado"), Qt::blue},
        {QStringLiteral("Processo Cancelado"), Qt::red},
        {QStringLiteral("Processo Cancelado Parcelas"), QColor(255, 128, 0)}};
    for (const auto& [t, cor] : cores)
        legenda->addWidget(RotuloLegenda(t, cor, tsSeguro));
    legenda->addStretch();
    l->addLayout(legenda);

    DBGrid1 = new QTableView(tsSeguro);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    l->addWidget(DBGrid1, 1);
    tsHistorico = new AbaHistoricoSeguro(PageControl1);
    tsSinistro = new AbaSinistroSeguro(PageControl1);
    // Initial size of the dialog, in pixels.
    resize(1100, 720);
}

// Fills every lookup list from the registries in one ExecutaSlot; enche keeps any text already
// typed in them.
void TFrmProducao::carregaListas() {
    ExecutaSlot(this, [&] {
        enche(cbseguradora, ListaFormPme(ListaPme::Seguradoras));
        enche(cbformapgto, ListaFormPme(ListaPme::FormasPagto));
        enche(cbstatus, ListaFormPme(ListaPme::Status));
        enche(cbcanalvenda, ListaFormPme(ListaPme::CanaisVenda));
        enche(cborigemvenda, ListaFormPme(ListaPme::OrigensVenda));
        // Kept in a member, since both producer lists and saiVendedor use it.
        m_vendedores = ListaFormPme(ListaPme::Produtores);
        enche(cbvendedor, m_vendedores);
        enche(cbprodutor, m_vendedores);
        // Cleared first, so a second call does not duplicate branches.
        m_filiais.clear();
        for (const FilialUsuario& f : FiliaisUsuario(m_ctx.usuario(), true))
            m_filiais << f.fantasia;
        enche(cbFilial, m_filiais);
        // The strip starts on the user's first branch; with no branches, value(0) gives an empty
        // text.
        cbFilial->setEditText(m_filiais.value(0));
    });
}

// --- Helpers -------------------------------------------------------------------------------------------

bool TFrmProducao::recusa(QWidget* c, const QString& mensagem) {
    // Returns false so an exit rule can return it directly to refuse leaving the field.
    Mensagens::informa(this, mensagem);
    c->setFocus();
    return false;
}

// The lists upper-case what is typed (and what is picked), while a registry keeps a name as it was
// typed ("zé"): a name is found as the database finds it, letter case and accents aside.
bool TFrmProducao::naLista(QComboBox* c, const QStringList& lista, const QString& mensagem) {
    // An empty list text is accepted; required fields are checked elsewhere.
    if (c->currentText().isEmpty())
        return true;
    // Both sides go through NomeParaComparar, so "ZÉ" typed matches "zé" stored.
    const QString t = NomeParaComparar(NomeGravado(c->currentText()));
    for (const QString& item : lista)
        if (NomeParaComparar(item) == t)
            return true;
    return recusa(c, mensagem);
}

// -1 when the model is closed or empty; with rows but no current index, row 0 stands in.
int TFrmProducao::linhaAtual() const {
    if (!m_lista->aberto() || m_lista->rowCount() == 0)
        return -1;
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 ? r : 0;
}

// The vehicle field and its label appear only when the product, as stored, is "AUTO".
void TFrmProducao::mostraVeiculo() {
    const bool automovel = NomeGravado(cbproduto->currentText()) == QLatin1String("AUTO");
    edveiculo->setVisible(automovel);
    edveiculo->setEnabled(automovel);
    lbveiculo->setVisible(automovel);
}

// A new policy takes no policy number, first payment, cancellation nor reversal: the change save writes
// them.
void TFrmProducao::camposDoNovo(bool novo) {
    // With novo true these four fields are disabled; with false they are enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{edapolice, mepgto1a, medtcancel, edvlrestorno})
        w->setEnabled(!novo);
}

// Maps an SA::Campo to the widget that holds it, so SeguroAuto code can point at a field.
QWidget* TFrmProducao::campo(SA::Campo c) const {
    switch (c) {
    case SA::Campo::Segurado:
        return edcliente;
    case SA::Campo::Veiculo:
        return edveiculo;
    case SA::Campo::Seguradora:
        return cbseguradora;
    case SA::Campo::Produtor:
        return cbvendedor;
    case SA::Campo::Comissao:
        return edcomissao;
    case SA::Campo::Parcelas:
        return edparc;
    case SA::Campo::Premio:
        return edpremio;
    case SA::Campo::FormaPagamento:
        return cbformapgto;
    case SA::Campo::Proposta:
        return edproposta;
    case SA::Campo::Producao:
        return medata;
    case SA::Campo::VlrParcelas:
        return edvlrparcelas;
    case SA::Campo::Vencto1a:
        return mevencto1a;
    case SA::Campo::Vigencia:
        return mevigencia;
    case SA::Campo::Canal:
        return cbcanalvenda;
    case SA::Campo::Origem:
        return cborigemvenda;
    case SA::Campo::Status:
        return cbstatus;
    case SA::Campo::Produto:
        return cbproduto;
    case SA::Campo::Filial:
        return cbFilial;
    case SA::Campo::Desconto:
        return eddesc;
    case SA::Campo::Pgto1a:
        return mepgto1a;
    case SA::Campo::Cancelamento:
        return medtcancel;
    case SA::Campo::VlrEstorno:
        return edvlrestorno;
    }
    // Reached only for a value outside the cases above; falls back to the client field.
    return edcliente;
}

// Copies the panel as typed; only the client code is trimmed, and commission and discount go
// through TextoTaxaCampo.
SA::Painel TFrmProducao::painel() const {
    SA::Painel p;
    p.segurado = edcliente->text().trimmed();
    p.veiculo = edveiculo->text();
    p.produtor = cbvendedor->currentText();
    p.comissao = TextoTaxaCampo(edcomissao);
    p.desconto = TextoTaxaCampo(eddesc);
    p.parcelas = edparc->text();
    p.premio = edpremio->text();
    p.formaPagamento = cbformapgto->currentText();
    p.proposta = edproposta->text();
    p.producao = medata->text();
    p.vlrParcelas = edvlrparcelas->text();
    p.vencto1a = mevencto1a->text();
    p.vigencia = mevigencia->text();
    p.apolice = edapolice->text();
    p.status = cbstatus->currentText();
    p.pgto1a = mepgto1a->text();
    p.endosso = edendosso->text();
    p.canal = cbcanalvenda->currentText();
    p.origem = cborigemvenda->currentText();
    p.cancelamento = medtcancel->text();
    p.vlrEstorno = edvlrestorno->text();
    p.seguroNovo = chsn->isChecked();
    p.renovacao = chrn->isChecked();
    p.endossoTipo = chendosso->isChecked();
    p.reabilitacao = chrea->isChecked();
    p.rede = chRede->isChecked();
    p.mercado = chMercado->isChecked();
    p.seguradora = cbseguradora->currentText();
    p.produto = cbproduto->currentText();
    p.filial = cbFilial->currentText();
    return p;
}

// Shows the grid's current row in the panel, or clears the panel when there is none, then
// refreshes the two tabs.
void TFrmProducao::CarregaSeguro() {
    const int r = linhaAtual();
    // With no row every column reads as an empty QVariant, so codigo becomes 0.
    const auto v = [&](const char* coluna) {
        return r < 0 ? QVariant() : m_lista->valor(r, QString::fromLatin1(coluna));
    };
    // A box is checked only when its column holds exactly "S".
    const auto marca = [&](QCheckBox* c, const char* coluna) {
        c->setChecked(v(coluna).toString() == QLatin1String("S"));
    };
    const int codigo = v("codigo").toInt();
    m_codigoMostrado = codigo;
    // The loaded record is kept for AnteciparComissao; with no row it is an empty
    // RegistroCarregado.
    m_carregado = r < 0 ? RegistroCarregado() : PropostaCarregada(m_lista->record(r));
    // Codes from 1 show zero-padded to six digits, so 42 becomes "000042"; lower codes leave the
    // label empty.
    lbcodigo->setText(codigo >= 1 ? QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')) : QString());
    if (r < 0) {
        // No row: the panel shows no policy.
        for (QLineEdit* e :
             {edcliente, edveiculo, edcomissao, eddesc, edparc, edpremio, edproposta, medata, edvlrparcelas,
              mevencto1a, mevigencia, edapolice, mepgto1a, edendosso, medtcancel, edvlrestorno})
            e->clear();
        // After clearing, the rate fields also get an empty Taxa so their stored rate matches the
        // blank text.
        for (QLineEdit* e : {edcomissao, eddesc})
            MostraTaxaCampo(e, Taxa(), QString());
        lbcliente->clear();
        for (QComboBox* c : {cbvendedor, cbformapgto, cbstatus, cbcanalvenda, cborigemvenda})
            c->setEditText(QString());
        for (QCheckBox* c : {chsn, chrn, chendosso, chrea, chRede, chMercado})
            c->setChecked(false);
        mostraVeiculo();
        carregaAbas();
        return;
    }
    // The strip takes the policy's own insurer, product and branch, so that a change keeps them.
    const SA::Nomes n = SA::NomesDoSeguro(v("formapgtoA").toString(), v("status_prop").toInt(),
                                          v("canalV").toInt(), v("origemV").toInt(), v("produto").toInt());
    // With no insurer name in the row, the strip keeps its previous insurer and product list.
    if (!v("nomeseguradora").toString().isEmpty()) {
        cbseguradora->setEditText(v("nomeseguradora").toString());
        m_produtos = SA::ProdutosDaSeguradora(cbseguradora->currentText());
        enche(cbproduto, m_produtos);
    }
    cbproduto->setEditText(n.produto);
    cbFilial->setEditText(v("nomecorretora").toString());
    mostraVeiculo();

    const int segurado = v("segurado").toInt();
    // A missing or non-positive client shows as "0", not an empty field.
    edcliente->setText(QString::number(segurado < 1 ? 0 : segurado));
    lbcliente->setText(v("nomecliente").toString());
    edveiculo->setText(v("veiculo").toString());
    cbvendedor->setEditText(v("nomevendedor").toString());
    MostraTaxaCampo(edcomissao, Taxa::deDouble(v("comA").toDouble()), percentual(v("comA").toDouble()));
    MostraTaxaCampo(eddesc, Taxa::deDouble(v("descA").toDouble()), percentual(v("descA").toDouble()));
    const int parcelas = v("parcA").toInt();
    // Fewer than one installment shows as empty.
    edparc->setText(parcelas >= 1 ? QString::number(parcelas) : QString());
    edpremio->setText(valorCampo(v("vlrcomissionado").toDouble()));
    cbformapgto->setEditText(n.formaPagamento);
    edproposta->setText(v("proposta").toString());
    medata->setText(dataCampo(v("producao")));
    edvlrparcelas->setText(valorCampo(v("vlrparcelas").toDouble()));
    mevencto1a->setText(dataCampo(v("vencto1a")));
    mevigencia->setText(dataCampo(v("efetivacao")));
    edapolice->setText(v("apolice").toString());
    cbstatus->setEditText(n.status);
    mepgto1a->setText(dataCampo(v("pgto1a")));
    edendosso->setText(v("endosso").toString());
    marca(chsn, "Autosn");
    marca(chrn, "Autorn");
    marca(chendosso, "Autoen");
    marca(chrea, "Autorea");
    marca(chRede, "redeA");
    marca(chMercado, "mercadoA");
    cbcanalvenda->setEditText(n.canal);
    cborigemvenda->setEditText(n.origem);
    // The branch label shows the same name set in the strip's branch list.
    lbFilial->setText(v("nomecorretora").toString());
    medtcancel->setText(dataCampo(v("dtcancel")));
    edvlrestorno->setText(valorCampo(v("vlrestorno").toDouble()));
    // Runs last because carregaAbas reads proposal, policy and client name from the fields just
    // filled.
    carregaAbas();
}

// Clears the panel for a new policy; m_codigoMostrado 0 makes seguroEscolhido and the tabs see no
// policy.
void TFrmProducao::NovoSeguro() {
    m_codigoMostrado = 0;
    for (QLineEdit* e : {edcomissao, eddesc})
        MostraTaxaCampo(e, Taxa(), QString());
    for (QLineEdit* e : {edcliente, edveiculo, edproposta, medata, mevigencia, edvlrparcelas, mevencto1a,
                         edcomissao, eddesc, edpremio, edparc, edapolice, edendosso})
        e->clear();
    lbcliente->clear();
    cbformapgto->setEditText(QString());
    cbvendedor->setEditText(QString());
    // A new policy takes the branch currently chosen in the strip.
    lbFilial->setText(cbFilial->currentText());
    // Defaults for a new policy: Seguro Novo and Mercado checked, the other four boxes cleared.
    chsn->setChecked(true);
    chMercado->setChecked(true);
    for (QCheckBox* c : {chendosso, chrn, chrea, chRede})
        c->setChecked(false);
    mostraVeiculo();
    QString status;
    // Takes the status item whose name without its code is kAguardando; if several match, the last
    // one wins, and if none match, the status stays empty.
    for (int i = 0; i < cbstatus->count(); ++i)
        if (semCodigo(cbstatus->itemText(i)) == kAguardando)
            status = cbstatus->itemText(i);
    cbstatus->setEditText(status);
}

// --- Field exits ---------------------------------------------------------------------------------------

bool TFrmProducao::saiCliente() {
    // An empty client code is accepted; only a typed code is looked up.
    if (edcliente->text().trimmed().isEmpty())
        return true;
    const std::optional<QString> nome = SA::NomeSegurado(edcliente->text());
    if (!nome)
        return recusa(edcliente, QStringLiteral("Segurado não Localizado"));
    lbcliente->setText(*nome);
    return true;
}

bool TFrmProducao::saiSeguradora() {
    // Empty is accepted; a known insurer reloads the product list while enche keeps the typed
    // product.
    const QString t = cbseguradora->currentText();
    if (t.isEmpty())
        return true;
    if (!CodigoSeguradoraPme(t))
        return recusa(cbseguradora, QStringLiteral("Seguradora não Cadastrada!"));
    m_produtos = SA::ProdutosDaSeguradora(t);
    enche(cbproduto, m_produtos);
    return true;
}

bool TFrmProducao::saiProduto() {
    // The product must be one of the current insurer's products; on success the vehicle field
    // shows or hides.
    if (!naLista(cbproduto, m_produtos, QStringLiteral("Produto não Cadastrado!")))
        return false;
    mostraVeiculo();
    return true;
}

bool TFrmProducao::saiFilial() {
    return naLista(cbFilial, m_filiais, QStringLiteral("Filial não Cadastrada!"));
}

bool TFrmProducao::saiVendedor(QComboBox* c) {
    return naLista(c, m_vendedores, QStringLiteral("Vendedor(a) não Localizado(a)"));
}

// The premium is formatted and "Vlr Parcelas" follows it; below one installment it stays as it is.
bool TFrmProducao::saiPremio() {
    // Empty premium is accepted; a premium the formatter refuses keeps the focus here.
    if (edpremio->text().trimmed().isEmpty())
        return true;
    if (!FormataValorCampo(edpremio))
        return false;
    // A premium that does not parse after formatting, or installments that are not an integer,
    // leave Vlr Parcelas untouched.
    const std::optional<Dinheiro> premio = Dinheiro::deTexto(edpremio->text());
    if (!premio)
        return true;
    bool ok = false;
    const int parcelas = edparc->text().trimmed().toInt(&ok);
    if (!ok)
        return true;
    // Only a value from ValorDasParcelas replaces the installment amount, formatted as money.
    if (const auto v = SA::ValorDasParcelas(*premio, parcelas))
        edvlrparcelas->setText(v->formata());
    return true;
}

// The policy the panel shows: the list row last loaded into it; none once the panel was cleared for a
// new policy.
int TFrmProducao::codigoCarregado() const {
    // Set by CarregaSeguro and reset to 0 by NovoSeguro; it does not read the grid.
    return m_codigoMostrado;
}

// The policy the panel shows; when none, "Selecione um Registro" and 0.
int TFrmProducao::seguroEscolhido() {
    // Any code below 1 shows the message; callers still must check the returned code.
    const int codigo = codigoCarregado();
    if (codigo < 1)
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
    return codigo;
}

void TFrmProducao::carregaAbas() {
    // Both tabs get the panel's policy code, proposal, policy number and client name, so they must
    // follow the fields being filled.
    const int codigo = codigoCarregado();
    for (AbaSeguro* aba : std::initializer_list<AbaSeguro*>{tsHistorico, tsSinistro})
        aba->mostra(codigo, edproposta->text(), edapolice->text(), lbcliente->text());
}

// Releases a policy's commission after checks in a fixed order: a shown policy, status not
// cancelled or declined, insurer and product filled, a proposal, then the user's confirmation.
void TFrmProducao::AnteciparComissao() {
    ExecutaSlot(this, [&] {
        const int codigo = seguroEscolhido();
        if (codigo < 1)
            return;
        if (SA::StatusCanceladoOuDeclinado(cbstatus->currentText())) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Proposta Cancelada ou Declinada"),
                              Mensagens::Icone::Informacao);
            return;
        }
        if (cbseguradora->currentText().trimmed().isEmpty() || cbproduto->currentText().trimmed().isEmpty()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Preencha a Seguradora e o Produto"),
                              Mensagens::Icone::Informacao);
            cbseguradora->setFocus();
            return;
        }
        // An empty proposal ends the action silently, with no message.
        if (edproposta->text().trimmed().isEmpty())
            return;
        // The question defaults to "no", so a stray Enter does not release.
        if (!Mensagens::pergunta(this, QStringLiteral("Confirma Liberação?"),
                                 QStringLiteral("Liberar Comissão"), false))
            return;
        // Insurer, producer and product codes come from the grid row; names and amounts come from
        // the panel as shown.
        const int r = linhaAtual();
        SA::Antecipacao a;
        a.codigo = codigo;
        a.seguradora = m_lista->valor(r, QStringLiteral("seguradora")).toInt();
        a.vendedor = m_lista->valor(r, QStringLiteral("vendedor")).toInt();
        a.produto = m_lista->valor(r, QStringLiteral("produto")).toInt();
        a.segurado = edcliente->text().trimmed().toInt();
        a.produtoNome = cbproduto->currentText().trimmed();
        a.produtor = cbvendedor->currentText().trimmed();
        a.nomeSegurado = lbcliente->text();
        a.proposta = edproposta->text().trimmed();
        a.apolice = edapolice->text().trimmed();
        a.comissao = TextoTaxaCampo(edcomissao);
        a.desconto = TextoTaxaCampo(eddesc);
        a.premio = edpremio->text();
        a.parcelas = edparc->text();
        a.rede = chRede->isChecked();
        a.mercado = chMercado->isChecked();
        a.carregado = m_carregado;
        // ValidaAntecipacao returns a message when the data is refused; nothing is written then.
        if (const auto erro = SA::ValidaAntecipacao(a)) {
            Mensagens::informa(this, *erro);
            return;
        }
        QString aviso;
        // Runs for the session's user and branch with today's date; any warning it leaves in aviso
        // is shown afterwards.
        SA::AntecipaComissao(a, m_ctx.usuario(), m_ctx.filial(), QDate::currentDate(), &aviso);
        if (!aviso.isEmpty())
            Mensagens::informa(this, aviso);
    });
}
