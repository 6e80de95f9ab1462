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
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/DuploClique.h"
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

// Novo, Alterar and Excluir (and the type switch) at level "5" only; every other level browses
// read-only. "Relatório" is enabled at every level.
TabelaPermissoes permissoesInd() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Individual))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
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

    m_terceiros = Proposta::GradeDependentes(DBGrid2, this);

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
    lbLimite = Proposta::MontaLimite(t1, l, LimitePesquisaInd);
    BitBtn1 = Proposta::MontaRodapeConsulta(t1, l, true);
}

void TFrmPlanoSaudeInd::montaHistorico() {
    m_abaHistorico = Proposta::MontaAbaHistorico(PageControl1, this, true);
    TabSheet2 = m_abaHistorico.aba;
    edobservacao = m_abaHistorico.observacao;
    medataobs = m_abaHistorico.data;
    mehoraobs = m_abaHistorico.hora;
    BitBtn2 = m_abaHistorico.incluir;
    DBGrid3 = m_abaHistorico.grade;
    BitBtn3 = m_abaHistorico.sair;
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
    m_conv->aoSair(cbadministradora, [this] { return saiAdministradora(); });
    m_conv->aoSair(cbentidade, [this] { return saiEntidade(); });
    m_campos = {cbseguradora, cbproduto,     cbvendedor, cbprodutor, cbstatus,     cbregiao,  cbformapagto,
                cbcanalvenda, cborigemvenda, cbestadoS,  meproducao, meefetivacao, edcidadeS, btgravar};
    Proposta::LigaRegrasComuns(m_conv, this, m_campos,
                               {[this] { return saiEfetivacao(); }, [this] { return saiVendedor(); },
                                [this] { return saiRepasse(); }, [this] { return saiRegiao(); },
                                [this] { return saiFormaPagto(); }, [this] { return saiCanalVenda(); },
                                [this] { return saiOrigemVenda(); }, [this] { entraRepasse(); },
                                [this] { entraCidade(); }});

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
    m_abaHistorico.modelo->fecha();
    m_terceiros->fecha();
    cabecalhoTerceiros();
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    estadoTerceiros();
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
    Proposta::AbreHistorico(m_abaHistorico, m_codigo);
}

void TFrmPlanoSaudeInd::carregaProdutos(const QString& fantasia) {
    m_produtos.clear();
    if (const auto seguradora = CodigoSeguradoraPme(fantasia))
        m_produtos = ProdutosIndDaSeguradora(*seguradora);
    Proposta::SubstituiLista(cbproduto, m_produtos);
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
    Proposta::EntraAlteracao(this, m_codigo, m_modo, PageControl1, t2, mecpf);
}

void TFrmPlanoSaudeInd::Gravar() {
    if (!Proposta::PodeGravar(this, m_modo, m_caixaFiliais))
        return;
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
    m_caixaFiliais->escolhe();
}

void TFrmPlanoSaudeInd::DBGrid5DblClick(int linha) {
    m_caixaFiliais->escolheLinha(linha);
}

// --- History ----------------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::IncluiHistorico() {
    if (!podeEditar())
        return;
    Proposta::IncluiHistorico(this, m_abaHistorico, {m_codigo, m_ctx.usuario(), false, HoraValidaHistorico});
}
