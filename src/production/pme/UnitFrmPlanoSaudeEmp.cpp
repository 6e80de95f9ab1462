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
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/DuploClique.h"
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

// Novo, Alterar and Excluir at level "5" only; every other level browses read-only. "Relatório" is
// enabled at every level.
TabelaPermissoes permissoesPme() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Pme))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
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
        m_caixaFiliais->esconde();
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
    lbLimite = Proposta::MontaLimite(t1, l, LimitePesquisaPme);
    BitBtn1 = Proposta::MontaRodapeConsulta(t1, l, false);
}

void TFrmPlanoSaudeEmp::montaHistorico() {
    m_abaHistorico = Proposta::MontaAbaHistorico(PageControl1, this, false);
    TabSheet3 = m_abaHistorico.aba;
    edobservacao = m_abaHistorico.observacao;
    medataobs = m_abaHistorico.data;
    mehoraobs = m_abaHistorico.hora;
    BitBtn2 = m_abaHistorico.incluir;
    DBGrid3 = m_abaHistorico.grade;
    BitBtn3 = m_abaHistorico.sair;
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
    m_campos = {cbseguradora, cbproduto,     cbvendedor, cbprodutor, cbstatus,     cbregiao,  cbformapagto,
                cbcanalvenda, cborigemvenda, cbestadoS,  meproducao, meefetivacao, edcidadeS, btgravar};
    Proposta::LigaRegrasComuns(m_conv, this, m_campos,
                               {[this] { return saiEfetivacao(); }, [this] { return saiVendedor(); },
                                [this] { return saiRepasse(); }, [this] { return saiRegiao(); },
                                [this] { return saiFormaPagto(); }, [this] { return saiCanalVenda(); },
                                [this] { return saiOrigemVenda(); }, [this] { entraRepasse(); },
                                [this] { entraCidade(); }});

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
        m_abaHistorico.modelo->fecha();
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
            m_abaHistorico.modelo->fecha();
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
    Proposta::AbreHistorico(m_abaHistorico, m_codigo);
}

void TFrmPlanoSaudeEmp::carregaProdutos(const QString& fantasia) {
    m_produtos.clear();
    if (const auto seguradora = CodigoSeguradoraPme(fantasia))
        m_produtos = ProdutosPmeDaSeguradora(*seguradora);
    Proposta::SubstituiLista(cbproduto, m_produtos);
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
    Proposta::EntraAlteracao(this, m_codigo, m_modo, PageControl1, t2, mecgc);
}

void TFrmPlanoSaudeEmp::Gravar() {
    if (!Proposta::PodeGravar(this, m_modo, m_caixaFiliais))
        return;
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
        m_abaHistorico.modelo->fecha();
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
    m_caixaFiliais->escolhe();
}

void TFrmPlanoSaudeEmp::DBGrid5DblClick(int linha) {
    m_caixaFiliais->escolheLinha(linha);
}

// --- History and connection ---------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::IncluiHistorico() {
    Proposta::IncluiHistorico(this, m_abaHistorico, {m_codigo, m_ctx.usuario(), true, {}});
}

void TFrmPlanoSaudeEmp::Conectar() {
    ReconectaBanco(this);
}
