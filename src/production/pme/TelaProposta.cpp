/*
 * Shared base of the proposal dialogs. It builds a search tab, a data tab with toolbar and branch
 * box, and a history tab. It ties them to a FiltroConvencoes of field rules and a ControleModo of
 * edit modes, and moves a proposal between DadosProposta and the widgets. The build steps use each
 * other's widgets: montaJanela precedes montaConsulta, montaAbaPainel precedes montaPainel, which
 * precedes montaVendaEFilial, and montaBarra and montaHistorico precede ligaModo and ligaComandos.
 * ligaModo creates m_conv, which ligaComandos and ligaRegrasComuns need.
 */
#include "production/pme/TelaProposta.h"

#include "access/ContextoSessao.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/DuploClique.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

TelaProposta::TelaProposta(QWidget* parent, ContextoSessao& ctx, Linha linha)
    : QDialog(parent), m_ctx(ctx), m_linha(std::move(linha)) {
    AoRegistroAlterado(this, [this] { mostraComoGravada(); });
}

TelaProposta::~TelaProposta() = default;

// --- Building -----------------------------------------------------------------------------------------

void TelaProposta::montaJanela(const QString& titulo) {
    setWindowTitle(titulo);
    // A dialog without a close box: it is left with Esc or a "Sair" button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // PageControl1 is the root layout's only widget; every tab built later is added to it.
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
}

// The returned "Apólice" button is nullptr unless o.apolice is set.
QRadioButton* TelaProposta::montaConsulta(const OpcoesConsulta& o) {
    t1 = new QWidget;
    PageControl1->addTab(t1, QStringLiteral("Consulta"));
    auto* l = new QVBoxLayout(t1);
    QRadioButton* apolice = nullptr;
    // Exactly one of the two branches below calls this, so the option buttons are created once; a
    // second call would replace rbProposta and the others.
    const auto opcoes = [&] {
        auto* opcao = new QGroupBox(QStringLiteral("Opção"), t1);
        auto* lo = new QHBoxLayout(opcao);
        rbProposta = new QRadioButton(QStringLiteral("Proposta"), opcao);
        rbcnpj = new QRadioButton(o.documento, opcao);
        rbgeral = new QRadioButton(QStringLiteral("Geral"), opcao);
        rbnome = new QRadioButton(QStringLiteral("Nome"), opcao);
        if (o.apolice)
            apolice = new QRadioButton(QStringLiteral("Apólice"), opcao);
        // apolice is still null when the form has no policy option, hence the check.
        for (QRadioButton* r : {rbProposta, rbcnpj, rbgeral, rbnome, apolice})
            if (r)
                lo->addWidget(r);
        // Nome is the option selected when the tab opens.
        rbnome->setChecked(true);
        return opcao;
    };
    // The options stand on a line of their own above the search field, or beside it.
    if (!o.pesquisaAcima)
        l->addWidget(opcoes());
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), t1));
    edpesquisa = new QLineEdit(t1);
    if (o.nomePesquisa)
        edpesquisa->setObjectName(QLatin1String(o.nomePesquisa));
    Maiusculas(edpesquisa);
    lp->addWidget(edpesquisa, 1);
    if (o.pesquisaAcima)
        lp->addWidget(opcoes());
    l->addLayout(lp);
    DBGrid1 = new QTableView(t1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    l->addWidget(DBGrid1, 1);
    lbLimite = Proposta::MontaLimite(t1, l, o.limite);
    BitBtn1 = Proposta::MontaRodapeConsulta(t1, l, o.dicaSair);
    return apolice;
}

// Creates the data tab t2 and returns its layout; montaPainel, montaVendaEFilial and montaBarra
// all place their widgets in t2, so this must run first.
QVBoxLayout* TelaProposta::montaAbaPainel(const QString& titulo) {
    t2 = new QWidget;
    PageControl1->addTab(t2, titulo);
    return new QVBoxLayout(t2);
}

// P_dadosS is the panel ligaModo hands to m_modo->painel and Gravar checks with
// ConfereCamposDoPainel.
Proposta::GradePainel TelaProposta::montaPainel() {
    P_dadosS = new QFrame(t2);
    P_dadosS->setObjectName(QStringLiteral("P_dadosS"));
    return Proposta::GradePainel(P_dadosS);
}

// Adds one row of three lists, then the Filial caption and lbfilial on g.linhaAtual(), the label
// spanning three columns. The stretch after the panel keeps it at the top of the tab.
void TelaProposta::montaVendaEFilial(Proposta::GradePainel& g, QVBoxLayout* l) {
    g.linha({{"Forma Pagto", cbformapagto = g.lista()},
             {"Canal da Venda", cbcanalvenda = g.lista()},
             {"Origem da Venda", cborigemvenda = g.lista()}});
    g.grade()->addWidget(new QLabel(QStringLiteral("Filial"), P_dadosS), g.linhaAtual(), 0);
    lbfilial = new QLabel(P_dadosS);
    lbfilial->setObjectName(QStringLiteral("lbfilial"));
    g.grade()->addWidget(lbfilial, g.linhaAtual(), 1, 1, 3);
    l->addWidget(P_dadosS);
    l->addStretch();
}

// Copies the history tab's widgets into the members that ligaComandos and declaraCamposComuns use;
// m_abaHistorico keeps the whole set for abreHistorico.
QWidget* TelaProposta::montaHistorico(bool dicas) {
    m_abaHistorico = Proposta::MontaAbaHistorico(PageControl1, this, dicas);
    edobservacao = m_abaHistorico.observacao;
    medataobs = m_abaHistorico.data;
    mehoraobs = m_abaHistorico.hora;
    BitBtn2 = m_abaHistorico.incluir;
    DBGrid3 = m_abaHistorico.grade;
    BitBtn3 = m_abaHistorico.sair;
    return m_abaHistorico.aba;
}

QPushButton* TelaProposta::montaBarra(QVBoxLayout* l, const Proposta::OpcoesBarra& opcoes) {
    const Proposta::BarraProposta b = Proposta::MontaBarraProposta(t2, opcoes);
    // With std::tie on both sides, each widget of the bar is assigned to its member by position.
    std::tie(Panel1, lbcodigo, BitBtn4) = std::tie(b.painel, b.codigo, b.conectar);
    std::tie(btnovo, btgravar, btalterar, btexcluir, btrelatorio, btcancelar) =
        std::tie(b.novo, b.gravar, b.alterar, b.excluir, b.relatorio, b.sair);
    l->addWidget(Panel1);
    return b.propria;
}

// Choosing a branch stores its code in m_filialCodigo and its trade name in lbfilial.
// preencheComuns fills the same pair from a loaded proposal, and comunsDaTela reads it back.
void TelaProposta::montaCaixaFiliais(int y, QWidget* foco) {
    m_caixaFiliais = new Proposta::CaixaFiliais(
        PageControl1, t2, y, m_ctx,
        [this](const FilialUsuario& f) {
            m_filialCodigo = f.filial;
            lbfilial->setText(f.fantasia);
        },
        foco);
    gbfiliais = m_caixaFiliais->caixa();
    DBGrid5 = m_caixaFiliais->grade();
}

void TelaProposta::configuraPesquisa(QAbstractItemModel* modelo,
                                     const QList<QPair<QString, QString>>& colunas) {
    DBGrid1->setModel(modelo);
    ConfiguraGrade(DBGrid1, colunas);
}

// Esc closes the dialog through the filter. The toolbar buttons and P_dadosS are handed to
// ControleModo, so montaBarra and montaPainel must already have run.
void TelaProposta::ligaModo(std::function<void()> aoLimpar) {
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
    m_modo->aoLimpar(std::move(aoLimpar));
}

// Needs m_conv from ligaModo and the buttons from montaConsulta, montaBarra and montaHistorico.
void TelaProposta::ligaComandos(const QList<QRadioButton*>& opcoes) {
    // Search tab.
    m_conv->aoSair(edpesquisa, [this] {
        PesquisaSeguro();
        return true;
    });
    // Each option click empties the field and refocuses it, so text typed for one option is not
    // searched under another.
    for (QRadioButton* r : opcoes)
        connect(r, &QRadioButton::clicked, this, [this] {
            edpesquisa->clear();
            edpesquisa->setFocus();
        });
    connect(rbgeral, &QRadioButton::clicked, this, [this] { rbgeralClick(); });
    new DuploClique(DBGrid1->viewport(), [this] { DBGrid1DblClick(); });
    // The Sair buttons of the search tab and of the history tab both close the dialog.
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // Toolbar ("Relatório" has no listing on these forms).
    connect(btnovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(btalterar, &QPushButton::clicked, this, &TelaProposta::Alterar);
    connect(btgravar, &QPushButton::clicked, this, &TelaProposta::Gravar);
    connect(btexcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(BitBtn4, &QPushButton::clicked, this, &TelaProposta::Conectar);

    // History tab.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { IncluiHistorico(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

// Uses m_conv, so it runs only through ligaRegrasComuns, after ligaModo.
void TelaProposta::declaraCamposComuns() {
    using T = TipoCampo;
    m_conv->campo(edpesquisa, T::Texto, QStringLiteral("Pesquisar"));
    // The holder's name is "Nome" on one line and "Segurado" on the other: the caption beside it.
    m_conv->campo(ednomeS, T::Texto);
    m_conv->campo(edproposta, T::Texto, QStringLiteral("Proposta"));
    // The registries' lists: leaving one with a name its registry does not know gives the registry's own
    // message (the rules below).
    for (const auto& [lista, rotulo] :
         {std::pair{cbseguradora, "CIA"}, std::pair{cbadministradora, "Administradora"},
          std::pair{cbproduto, "Produto"}, std::pair{cbvendedor, "Produtor"},
          std::pair{cbprodutor, "Repasse"}, std::pair{cbregiao, "Região"},
          std::pair{cbformapagto, "Forma Pagto"}, std::pair{cbcanalvenda, "Canal da Venda"},
          std::pair{cborigemvenda, "Origem da Venda"}}) {
        // These lists go through DeclaraCampo rather than m_conv->campo. Each is also collected in
        // m_cadastros, which Gravar hands to ConfereCamposDoPainel.
        DeclaraCampo(lista, T::Lista, QString::fromUtf8(rotulo));
        m_cadastros << lista;
    }
    // The lists without a rule of their own take one of their items on leaving; the status is also
    // looked up by the save ("Status não Cadastrado!").
    m_conv->campo(cbstatus, T::Lista, QStringLiteral("Status"));
    // The status is declared like the plain lists but still joins m_cadastros, so the save's panel
    // check covers it too.
    m_cadastros << cbstatus;
    m_conv->campo(cbestadoS, T::Lista, QStringLiteral("Estado"));
    // The reimbursement is a whole number of at most two digits (empty is 0).
    m_conv->campo(edreembolso, T::Inteiro, QStringLiteral("Reembolso"));
    for (const auto& [campo, rotulo] :
         {std::pair{edenderecoS, "Endereço"}, std::pair{edbairroS, "Bairro"}, std::pair{edcidadeS, "Cidade"},
          std::pair{mecepS, "CEP"}, std::pair{edemailS, "E-mail"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    for (QLineEdit* fone : {mefone1S, mefone2S})
        m_conv->campo(fone, T::Telefone, QStringLiteral("Telefones"));
    // "Histórico": the note, its date and an hour from 00:00 to 23:59.
    m_conv->campo(edobservacao, T::Texto, QStringLiteral("Observação"));
    m_conv->campo(mehoraobs, T::Hora, QStringLiteral("Hora"));
}

void TelaProposta::ligaRegrasComuns(QWidget* primeiro) {
    // m_primeiro is the field Alterar passes to EntraAlteracao.
    m_primeiro = primeiro;
    declaraCamposComuns();
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbadministradora, [this] { return saiAdministradora(); });
    m_conv->aoSair(cbproduto, [this] { return saiProduto(); });
    // m_campos is filled here and handed to the Proposta rules (SaiEfetivacao, SaiRegiao,
    // EntraCidade and others), so it must be set before any of them fires.
    m_campos = {cbseguradora, cbproduto,     cbvendedor, cbprodutor, cbstatus,     cbregiao,  cbformapagto,
                cbcanalvenda, cborigemvenda, cbestadoS,  meproducao, meefetivacao, edcidadeS, btgravar};
    // The callbacks are positional: seven exit rules, then the Repasse and Cidade entry rules.
    Proposta::LigaRegrasComuns(m_conv, this, m_campos,
                               {[this] { return saiEfetivacao(); }, [this] { return saiVendedor(); },
                                [this] { return saiRepasse(); }, [this] { return saiRegiao(); },
                                [this] { return saiFormaPagto(); }, [this] { return saiCanalVenda(); },
                                [this] { return saiOrigemVenda(); }, [this] { entraRepasse(); },
                                [this] { entraCidade(); }});
}

void TelaProposta::carregaListas(const std::function<void()>& proprias) {
    using Proposta::EncheSemEscolha;
    // All the fills share one lambda, so an exception from one skips the rest, proprias included.
    ExecutaSlot(this, [&] {
        EncheSemEscolha(cbadministradora, ListaFormPme(ListaPme::Administradoras));
        EncheSemEscolha(cbformapagto, ListaFormPme(ListaPme::FormasPagto));
        EncheSemEscolha(cbstatus, ListaFormPme(ListaPme::Status));
        EncheSemEscolha(cbcanalvenda, ListaFormPme(ListaPme::CanaisVenda));
        EncheSemEscolha(cborigemvenda, ListaFormPme(ListaPme::OrigensVenda));
        EncheSemEscolha(cbregiao, ListaFormPme(ListaPme::Regioes));
        // The same producers: "Produtor" sorted, "Repasse" as the line shows it.
        const QStringList produtores = ListaFormPme(ListaPme::Produtores);
        EncheSemEscolha(cbvendedor, OrdenaListaPme(produtores));
        // With repasseNaOrdemDaTabela the Repasse list keeps the order ListaFormPme returned;
        // otherwise it is sorted like Produtor.
        EncheSemEscolha(cbprodutor, m_linha.repasseNaOrdemDaTabela ? produtores : OrdenaListaPme(produtores));
        EncheSemEscolha(cbseguradora, ListaFormPme(ListaPme::Seguradoras));
        EncheSemEscolha(cbestadoS, ListaFormPme(ListaPme::Estados));
        if (proprias)
            proprias();
    });
}

void TelaProposta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show moves to the search tab and focuses the search field; later shows keep
    // the tab that was left open.
    if (m_exibido)
        return;
    m_exibido = true;
    PageControl1->setCurrentWidget(t1);
    edpesquisa->setFocus();
}

void TelaProposta::aplicaPermissoesDaProposta() {
    // Novo, Alterar and Excluir are governed by m_linha.acesso at level '5', checked for the
    // session user.
    const auto comandos = Comando::Novo | Comando::Alterar | Comando::Excluir;
    m_modo->AplicaPermissoes(TabelaPermissoes(QString::fromLatin1(m_linha.acesso))
                                 .nivel(QLatin1Char('5'), comandos)
                                 .governa(comandos),
                             m_ctx.usuario());
}

void TelaProposta::mostraCodigo() {
    lbcodigo->setText(TextoCodigoProposta(m_codigo));
}

void TelaProposta::abreHistorico() {
    Proposta::AbreHistorico(m_abaHistorico, m_codigo);
}

void TelaProposta::carregaProdutos(const QString& fantasia) {
    // Emptied first, so an insurer CodigoSeguradoraPme does not find leaves cbproduto empty and
    // m_produtos, which saiProduto checks against, empty as well.
    m_produtos.clear();
    if (const auto seguradora = CodigoSeguradoraPme(fantasia))
        m_produtos = m_linha.produtos(*seguradora);
    SubstituiLista(cbproduto, m_produtos);
}

// --- The screen as a proposal and back ------------------------------------------------------------

void TelaProposta::preencheEndereco(const DadosProposta& p) {
    ednomeS->setText(p.nome);
    edenderecoS->setText(p.endereco);
    edbairroS->setText(p.bairro);
    edcidadeS->setText(p.cidade);
    // The state is set as the combo's edit text rather than chosen by index.
    cbestadoS->setEditText(p.estado);
    mecepS->setText(p.cep);
    edemailS->setText(p.email);
    mefone1S->setText(p.fone1);
    mefone2S->setText(p.fone2);
}

void TelaProposta::preencheComuns(const DadosProposta& p) {
    using Proposta::EscolheTexto;
    EscolheTexto(cbseguradora, p.seguradora);
    EscolheTexto(cbadministradora, p.administradora);
    EscolheTexto(cbproduto, p.produto);
    // cbrede and cbacomodacao are filled and read here but are not among the lists declared with
    // field rules.
    EscolheTexto(cbrede, p.rede);
    edproposta->setText(p.proposta);
    EscolheTexto(cbvendedor, p.vendedor);
    EscolheTexto(cbprodutor, p.produtor);
    EscolheTexto(cbstatus, p.status);
    EscolheTexto(cbregiao, p.regiao);
    EscolheTexto(cbacomodacao, p.acomodacao);
    EscolheTexto(cbformapagto, p.formaPagto);
    EscolheTexto(cbcanalvenda, p.canalVenda);
    EscolheTexto(cborigemvenda, p.origemVenda);
    // Only the branch name is shown; its code is kept in m_filialCodigo for comunsDaTela.
    m_filialCodigo = p.filial;
    lbfilial->setText(p.filialNome);
}

void TelaProposta::comunsDaTela(DadosProposta& p) const {
    // The code and both load states come from defineProposta, not from widgets.
    p.codigo = m_codigo;
    p.carregada = m_carregada;
    p.seguradoCarregado = m_seguradoCarregado;
    p.nome = ednomeS->text();
    p.endereco = edenderecoS->text();
    p.bairro = edbairroS->text();
    p.cidade = edcidadeS->text();
    p.estado = cbestadoS->currentText();
    // CEP and both phones pass through Digitos; every other field is taken as its text stands.
    p.cep = Digitos(mecepS->text());
    p.email = edemailS->text();
    p.fone1 = Digitos(mefone1S->text());
    p.fone2 = Digitos(mefone2S->text());
    p.seguradora = cbseguradora->currentText();
    p.administradora = cbadministradora->currentText();
    p.produto = cbproduto->currentText();
    p.rede = cbrede->currentText();
    p.proposta = edproposta->text();
    p.vendedor = cbvendedor->currentText();
    p.produtor = cbprodutor->currentText();
    p.status = cbstatus->currentText();
    p.regiao = cbregiao->currentText();
    p.acomodacao = cbacomodacao->currentText();
    p.formaPagto = cbformapagto->currentText();
    p.canalVenda = cbcanalvenda->currentText();
    p.origemVenda = cborigemvenda->currentText();
    p.filial = m_filialCodigo;
    p.filialNome = lbfilial->text();
}

QWidget* TelaProposta::campoDe(CampoProposta c, const QList<QPair<CampoProposta, QWidget*>>& proprios) const {
    using C = CampoProposta;
    // proprios comes first and the first match returns, so a form's own widget for a CampoProposta
    // wins over the common one. The result is nullptr when neither list has it.
    QList<QPair<C, QWidget*>> campos = proprios;
    campos += {{C::Nome, ednomeS},
               {C::Produto, cbproduto},
               {C::Proposta, edproposta},
               {C::Producao, meproducao},
               {C::Seguradora, cbseguradora},
               {C::Vendedor, cbvendedor},
               {C::Status, cbstatus},
               {C::Rede, cbrede},
               {C::Regiao, cbregiao},
               {C::Acomodacao, cbacomodacao},
               {C::Endereco, edenderecoS},
               {C::Bairro, edbairroS},
               {C::Cidade, edcidadeS},
               {C::Estado, cbestadoS},
               {C::CanalVenda, cbcanalvenda},
               {C::OrigemVenda, cborigemvenda},
               {C::Efetivacao, meefetivacao},
               {C::Produtor, cbprodutor},
               {C::Administradora, cbadministradora},
               {C::FormaPagto, cbformapagto}};
    for (const auto& [campo, w] : campos)
        if (campo == c)
            return w;
    return nullptr;
}

// --- Alterar, Gravar, Excluir ---------------------------------------------------------------------

void TelaProposta::Alterar() {
    Proposta::EntraAlteracao(this, m_codigo, m_modo, PageControl1, t2, m_primeiro);
}

void TelaProposta::Gravar() {
    // Three checks run in order (PodeGravar with the branch box, the panel check, then grava); any
    // of them failing stops before the screen changes.
    if (!Proposta::PodeGravar(this, m_modo, m_caixaFiliais))
        return;
    // What a field's kind refuses never reaches the save; the registries' lists are the save's own.
    if (!ExecutaSlot(this, [this] { Proposta::ConfereCamposDoPainel(P_dadosS, m_cadastros); }))
        return;
    // Read before grava, while the mode still tells a new proposal from an edit.
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    Gravacao g;
    if (!ExecutaSlot(this, [&] { g = grava(novo); }))
        return;
    // On a refused save the data tab comes forward, the field named by g.campo gets focus if campo
    // finds one, and the message shows as an error or as information depending on g.erro.
    if (!g.gravado) {
        PageControl1->setCurrentWidget(t2);
        if (QWidget* w = campo(g.campo))
            w->setFocus();
        Mensagens::mostra(this, g.titulo, g.mensagem,
                          g.erro ? Mensagens::Icone::Erro : Mensagens::Icone::Informacao);
        return;
    }
    // Only a saved proposal reaches here. The code and load states are stored first, then the code
    // label, g.depois and the permissions follow.
    defineProposta(g.codigo, g.carregada, g.seguradoCarregado);
    mostraCodigo();
    if (g.depois)
        g.depois();
    AplicaPermissoes();
    // Focus goes to Novo only when the permissions left it enabled.
    if (btnovo->isEnabled())
        btnovo->setFocus();
}

void TelaProposta::defineProposta(int codigo, const RegistroCarregado& carregada,
                                  const RegistroCarregado& seguradoCarregado) {
    m_codigo = codigo;
    // A code of 0 or less clears both load states, so a screen without a proposal keeps no earlier
    // load state.
    m_carregada = codigo > 0 ? carregada : RegistroCarregado();
    m_seguradoCarregado = codigo > 0 ? seguradoCarregado : RegistroCarregado();
}

// Returns true when no proposal is loaded, after telling the user and returning to the search
// field.
bool TelaProposta::semProposta() {
    if (m_codigo > 0)
        return false;
    Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
    PageControl1->setCurrentWidget(t1);
    edpesquisa->setFocus();
    return true;
}

// --- Branch choice and connection -----------------------------------------------------------------

void TelaProposta::EscolheFilial() {
    m_caixaFiliais->escolhe();
}

void TelaProposta::DBGrid5DblClick(int linha) {
    m_caixaFiliais->escolheLinha(linha);
}

void TelaProposta::Conectar() {
    ReconectaBanco(this);
}

// --- Field rules ----------------------------------------------------------------------------------

bool TelaProposta::saiSeguradora() {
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
    // An unknown insurer is refused, while a failed read (Falhou) lets focus go because the error
    // was already shown.
    if (s == Seguradora::Desconhecida)
        return Proposta::RecusaCampo(this, cbseguradora, QStringLiteral("Seguradora não Cadastrada!"));
    // Only after a successful load: a line with limpaRepasse empties Repasse when RepassePermitido
    // refuses the insurer.
    if (s == Seguradora::Carregada && m_linha.limpaRepasse && !RepassePermitido(t))
        cbprodutor->setEditText(QString());
    return true;
}

bool TelaProposta::saiProduto() {
    return Proposta::SaiProduto(this, cbproduto, m_produtos);
}

bool TelaProposta::saiAdministradora() {
    return Proposta::VerificaLista(
        this, cbadministradora,
        [](const QString& t) { return CadastradoPme(CadastroPme::Administradora, t); },
        QStringLiteral("Administradora não Cadastrada!"));
}

bool TelaProposta::saiEfetivacao() {
    return Proposta::SaiEfetivacao(this, m_campos);
}

bool TelaProposta::saiVendedor() {
    // Vendedor and Repasse use the same check, m_linha.vendedorCadastrado, because both lists are
    // filled with the same producers; only the message differs.
    return Proposta::VerificaLista(this, cbvendedor, m_linha.vendedorCadastrado,
                                   QStringLiteral("Vendedor não Cadastrado!"));
}

bool TelaProposta::saiRepasse() {
    return Proposta::VerificaLista(this, cbprodutor, m_linha.vendedorCadastrado,
                                   QStringLiteral("Produtor não Cadastrado!"));
}

bool TelaProposta::saiRegiao() {
    return Proposta::SaiRegiao(this, m_campos);
}

bool TelaProposta::saiFormaPagto() {
    return Proposta::SaiFormaPagto(this, m_campos);
}

bool TelaProposta::saiCanalVenda() {
    return Proposta::SaiCanalVenda(this, m_campos);
}

bool TelaProposta::saiOrigemVenda() {
    return Proposta::SaiOrigemVenda(this, m_campos);
}

void TelaProposta::entraRepasse() {
    Proposta::EntraRepasse(this, m_campos);
}

void TelaProposta::entraCidade() {
    Proposta::EntraCidade(m_campos);
}
