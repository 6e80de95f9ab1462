#include "registries/UnitFrmEmpresas.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDate>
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

namespace {

QString texto(const QLineEdit* ed) {
    return ed->text();
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmEmpresas::TFrmEmpresas(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    montaTela();

    m_empresas = new ModeloRegistro(this);
    m_empresas->defineColunaAtivo(QStringLiteral("ativo"));
    DBGrid1->setModel(m_empresas);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                             {QStringLiteral("nome"), QStringLiteral("Nome")},
                             {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
                             {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                             {QStringLiteral("cnpj_cpf"), QStringLiteral("CNPJ/CPF")},
                             {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                             {QStringLiteral("fone1"), QStringLiteral("Telefone")}});

    m_conv = new FiltroConvencoes(this);
    m_conv->defineEscFecha(true);
    m_conv->defineSetaAcimaVolta(P_dados);

    m_pesquisa = new PesquisaRegistro(m_empresas, QStringLiteral("empresas"), QStringLiteral("nome"), this);
    m_pesquisa->opcao(rbcodigo, QStringLiteral("codigo"), PesquisaRegistro::Criterio::Igual);
    m_pesquisa->opcao(rbnome, QStringLiteral("nome"), PesquisaRegistro::Criterio::Contem);
    m_pesquisa->opcao(rbfantasia, QStringLiteral("fantasia"), PesquisaRegistro::Criterio::Contem);
    m_pesquisa->opcao(rbcpf, QStringLiteral("cnpj_cpf"), PesquisaRegistro::Criterio::Igual);
    m_pesquisa->opcao(rbgeral, QString(), PesquisaRegistro::Criterio::Todos);
    m_pesquisa->liga(edpesquisa, DBGrid1, m_conv);
    m_pesquisa->aviso(lbLimite);

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
    m_modo->aoLimpar([this] { LimpaEmpresa(); });

    // Field rules.
    m_conv->filtraCaracteres(mecgc, SoDigitos);
    m_conv->aoSair(mecgc, [this] { return saiCnpjCpf(); });
    m_conv->filtraCaracteres(ednome, CaractereNomeEmpresaAceito);
    m_conv->aoEntrar(EdCidade, [this] {
        if (EdCidade->text().isEmpty()) {
            EdCidade->setText(QStringLiteral("RAV IRUZ"));
            EdCidade->selectAll();
        }
    });
    m_conv->aoSair(EdCidade, [this] {
        EdCidade->setText(RemoveAcentos(EdCidade->text()));
        return true;
    });

    // Keys: F12 on the grid switches the active flag; in a data field it saves.
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { AlternaAtivoGrade(); });
    m_conv->tecla(P_dados, Qt::Key_F12, [this] {
        if (btgravar->isEnabled())
            Gravar();
    });

    connect(DBGrid1, &QAbstractItemView::activated, this, [this] {
        if (LinhaAtual(DBGrid1) < 0)
            return;
        PreencheEmpresa();
        PageControl1->setCurrentWidget(tsCadastro);
    });
    connect(btprimeiro, &QPushButton::clicked, this, [this] { navega(0); });
    connect(btanterior, &QPushButton::clicked, this, [this] { navega(1); });
    connect(btproximo, &QPushButton::clicked, this, [this] { navega(2); });
    connect(btultimo, &QPushButton::clicked, this, [this] { navega(3); });
    connect(btnovo, &QPushButton::clicked, this, &TFrmEmpresas::Novo);
    connect(btalterar, &QPushButton::clicked, this, &TFrmEmpresas::Alterar);
    connect(btgravar, &QPushButton::clicked, this, &TFrmEmpresas::Gravar);
    connect(btexcluir, &QPushButton::clicked, this, &TFrmEmpresas::Excluir);
    connect(btcancelar, &QPushButton::clicked, this, [this] { m_modo->CancelaOuSai(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // The listing button has no listing in this registry.

    m_modo->AplicaPermissoes(TabelaPermissoes::tabelas(), m_ctx.usuario());
    PageControl1->setCurrentWidget(tsConsulta);
}

TFrmEmpresas::~TFrmEmpresas() = default;

void TFrmEmpresas::montaTela() {
    setWindowTitle(QStringLiteral("Cadastro de Matriz/Filiais"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // Search tab.
    tsConsulta = new QWidget;
    PageControl1->addTab(tsConsulta, QStringLiteral("Consulta"));
    auto* lc = new QVBoxLayout(tsConsulta);
    auto* GroupBox1 = new QGroupBox(QStringLiteral("Opção"), tsConsulta);
    auto* lg = new QHBoxLayout(GroupBox1);
    rbcodigo = new QRadioButton(QStringLiteral("Código"), GroupBox1);
    rbnome = new QRadioButton(QStringLiteral("Nome"), GroupBox1);
    rbfantasia = new QRadioButton(QStringLiteral("Fantasia"), GroupBox1);
    rbcpf = new QRadioButton(QStringLiteral("CNPJ/CPF"), GroupBox1);
    rbgeral = new QRadioButton(QStringLiteral("Geral"), GroupBox1);
    for (QRadioButton* r : {rbcodigo, rbnome, rbfantasia, rbcpf, rbgeral})
        lg->addWidget(r);
    rbnome->setChecked(true);
    lc->addWidget(GroupBox1);
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), tsConsulta));
    edpesquisa = new QLineEdit(tsConsulta);
    Maiusculas(edpesquisa);
    lp->addWidget(edpesquisa, 1);
    lc->addLayout(lp);
    DBGrid1 = new QTableView(tsConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lc->addWidget(DBGrid1, 1);
    lbLimite = new QLabel(tsConsulta);
    lbLimite->setObjectName(QStringLiteral("lbLimite"));
    lbLimite->setVisible(false);
    lc->addWidget(lbLimite);
    auto* lr = new QHBoxLayout;
    lbF12 = new QLabel(QStringLiteral("Pressione: F12 para Ativar/Desativar"), tsConsulta);
    lr->addWidget(lbF12);
    lr->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), tsConsulta);
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    lr->addWidget(BitBtn1);
    lc->addLayout(lr);

    // Data tab: the fields first, so that Enter from the last field reaches Gravar.
    tsCadastro = new QWidget;
    PageControl1->addTab(tsCadastro, QStringLiteral("Cadastro"));
    auto* ld = new QVBoxLayout(tsCadastro);
    P_dados = new QFrame(tsCadastro);
    P_dados->setObjectName(QStringLiteral("P_dados"));
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    const auto campo = [&](const QString& rotulo, QWidget* w, int coluna = 0) {
        g->addWidget(new QLabel(rotulo, P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1);
    };
    mecgc = new QLineEdit(P_dados);
    campo(QStringLiteral("CNPJ/CPF"), mecgc);
    edie = new QLineEdit(P_dados);
    edie->setMaxLength(15);
    Maiusculas(edie);
    campo(QStringLiteral("I.E./RG"), edie, 1);
    ++linha;
    EdCodigo = new QLineEdit(P_dados);
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus); // shows the code; never typed
    campo(QStringLiteral("Código"), EdCodigo);
    ++linha;
    ednome = new QLineEdit(P_dados);
    ednome->setMaxLength(70);
    Maiusculas(ednome);
    campo(QStringLiteral("Cliente"), ednome);
    ++linha;
    EdContato = new QLineEdit(P_dados);
    EdContato->setMaxLength(30);
    Maiusculas(EdContato);
    campo(QStringLiteral("Contato"), EdContato);
    EdFantasia = new QLineEdit(P_dados);
    EdFantasia->setMaxLength(50);
    Maiusculas(EdFantasia);
    campo(QStringLiteral("Fantasia"), EdFantasia, 1);
    ++linha;
    EdEndereco = new QLineEdit(P_dados);
    EdEndereco->setMaxLength(70);
    Maiusculas(EdEndereco);
    campo(QStringLiteral("Endereço"), EdEndereco);
    ++linha;
    EdBairro = new QLineEdit(P_dados);
    EdBairro->setMaxLength(30);
    Maiusculas(EdBairro);
    campo(QStringLiteral("Bairro"), EdBairro);
    EdCidade = new QLineEdit(P_dados);
    EdCidade->setMaxLength(30);
    Maiusculas(EdCidade);
    campo(QStringLiteral("Cidade"), EdCidade, 1);
    ++linha;
    cbestado = new QComboBox(P_dados);
    cbestado->setEditable(true);
    cbestado->addItems({QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")});
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(cbestado);
    cbestado->lineEdit()->setMaxLength(2);
    cbestado->setEditText(QString());
    campo(QStringLiteral("Estado"), cbestado);
    mecep = new QLineEdit(P_dados);
    mecep->setInputMask(QStringLiteral("99.999.999;_"));
    campo(QStringLiteral("CEP"), mecep, 1);
    ++linha;
    mefone1 = new QLineEdit(P_dados);
    mefone2 = new QLineEdit(P_dados);
    mefone3 = new QLineEdit(P_dados);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1, mefone2, mefone3}) {
        f->setInputMask(QStringLiteral("(99)#9999-9999;_"));
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dados), linha, 0);
    g->addLayout(lf, linha, 1, 1, 3);
    ++linha;
    Edemail = new QLineEdit(P_dados);
    Edemail->setMaxLength(60);
    Minusculas(Edemail);
    campo(QStringLiteral("E-mail"), Edemail);
    edhome = new QLineEdit(P_dados);
    edhome->setMaxLength(40);
    Minusculas(edhome);
    campo(QStringLiteral("Home Page"), edhome, 1);

    Panel1 = new QFrame(tsCadastro);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* lb = new QHBoxLayout(Panel1);
    const auto botao = [&](const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, Panel1);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    btprimeiro = botao(QStringLiteral("|<"), QStringLiteral("Primeiro Registro"));
    btanterior = botao(QStringLiteral("<"), QStringLiteral("Registro Anterior"));
    btproximo = botao(QStringLiteral(">"), QStringLiteral("Próximo Registro"));
    btultimo = botao(QStringLiteral(">|"), QStringLiteral("Último Registro"));
    btnovo = botao(QStringLiteral("Novo"), QStringLiteral("Adicionar Novo Registro"));
    btgravar = botao(QStringLiteral("Gravar"), QString());
    btalterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar Registro"));
    btexcluir = botao(QStringLiteral("Excluir"), QStringLiteral("Apagar Registro"));
    btrelatorio = botao(QStringLiteral("Relatório"), QString());
    btcancelar = botao(QStringLiteral("Sair"), QStringLiteral("Cancelar"));
    lb->addStretch();
    ld->addWidget(Panel1);
    ld->addWidget(P_dados);
    ld->addStretch();
    BitBtn1->setAutoDefault(false);
    resize(820, 520);
}

void TFrmEmpresas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    PageControl1->setCurrentWidget(tsConsulta);
    edpesquisa->setFocus();
}

bool TFrmEmpresas::ValidaEmpresa() {
    const struct {
        QLineEdit* campo;
        const char* mensagem;
    } obrigatorios[] = {
        {mecgc, "CNPJ/CPF da Empresa Deve Ser Preenchido"},
        {ednome, "Nome da Empresa Deve Ser Preenchido"},
        {EdEndereco, "Endereço da Empresa Deve Ser Preenchido"},
        {EdBairro, "Bairro da Empresa Deve Ser Preenchido"},
        {EdCidade, "Cidade da Empresa Deve Ser Preenchido"},
    };
    for (const auto& o : obrigatorios) {
        const QString t = o.campo == mecgc ? Digitos(mecgc->text()) : o.campo->text().trimmed();
        if (t.isEmpty()) {
            o.campo->setFocus();
            Mensagens::erro(this, QString::fromUtf8(o.mensagem),
                            QStringLiteral("Erro de Preenchimento de Campo"));
            return false;
        }
    }
    // F12 saves without leaving the field, so the length rule of the number is checked again here.
    if (!TamanhoCnpjCpfValido(Digitos(mecgc->text()))) {
        mecgc->setFocus();
        Mensagens::erro(this, QStringLiteral("CPF/CNPJ Inválido!"), QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

DadosEmpresa TFrmEmpresas::dadosDaTela() const {
    DadosEmpresa d;
    d.cnpj_cpf = Digitos(mecgc->text());
    d.ie_rg = texto(edie);
    d.nome = texto(ednome);
    d.contato = texto(EdContato);
    d.fantasia = texto(EdFantasia);
    d.endereco = texto(EdEndereco);
    d.bairro = texto(EdBairro);
    d.cidade = texto(EdCidade);
    d.estado = cbestado->currentText();
    d.cep = Digitos(mecep->text());
    d.fone1 = Digitos(mefone1->text());
    d.fone2 = Digitos(mefone2->text());
    d.fone3 = Digitos(mefone3->text());
    d.email = texto(Edemail);
    d.homepage = texto(edhome);
    return d;
}

void TFrmEmpresas::PreencheEmpresa() {
    const int r = LinhaAtual(DBGrid1);
    if (r < 0)
        return;
    const auto v = [this, r](const char* coluna) {
        return m_empresas->valor(r, QLatin1String(coluna)).toString();
    };
    const QString doc = v("cnpj_cpf");
    // The mask follows the number shown, so that no digit of a longer number is cut off.
    if (!doc.isEmpty())
        mecgc->setInputMask(MascaraCnpjCpf(doc));
    mecgc->setText(doc);
    edie->setText(v("ie_rg"));
    EdCodigo->setText(v("codigo"));
    ednome->setText(v("nome"));
    EdContato->setText(v("contato"));
    EdFantasia->setText(v("fantasia"));
    EdEndereco->setText(v("endereco"));
    EdBairro->setText(v("bairro"));
    EdCidade->setText(v("cidade"));
    cbestado->setEditText(v("estado"));
    mecep->setText(v("cep"));
    mefone1->setText(v("fone1"));
    mefone2->setText(v("fone2"));
    mefone3->setText(v("fone3"));
    Edemail->setText(v("email"));
    edhome->setText(v("homepage"));
}

void TFrmEmpresas::LimpaEmpresa() {
    for (QLineEdit* e : {mecgc, edie, EdCodigo, ednome, EdContato, EdFantasia, EdEndereco, EdBairro, EdCidade,
                         mecep, mefone1, mefone2, mefone3, Edemail, edhome})
        e->clear();
    cbestado->setEditText(QString());
}

void TFrmEmpresas::navega(int para) {
    static const Navegacao direcoes[] = {Navegacao::Primeiro, Navegacao::Anterior, Navegacao::Proximo,
                                         Navegacao::Ultimo};
    if (NavegaRegistro(DBGrid1, direcoes[para]))
        PreencheEmpresa();
}

void TFrmEmpresas::Novo() {
    mecgc->setInputMask(QString());
    LimpaEmpresa();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(tsCadastro);
    mecgc->setFocus();
}

void TFrmEmpresas::Alterar() {
    // With no branch shown there is nothing to change (Gravar would otherwise insert a new one).
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione uma Filial"));
        PageControl1->setCurrentWidget(tsConsulta);
        edpesquisa->setFocus();
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    PageControl1->setCurrentWidget(tsCadastro);
    mecgc->setFocus();
}

bool TFrmEmpresas::saiCnpjCpf() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    if (!TamanhoCnpjCpfValido(digitos)) {
        mecgc->setFocus();
        Mensagens::erro(this, QStringLiteral("CPF/CNPJ Inválido!"), QStringLiteral("Atenção"));
        return false;
    }
    if (ednome->text().isEmpty()) {
        if (!ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`cnpj_cpf` = ?"), {digitos}); }))
            return false;
        if (m_empresas->rowCount() > 0) {
            MensagemSimples(this, QStringLiteral("Registro já cadastrado!"));
            m_modo->CancelaOuSai();
            return false;
        }
    }
    mecgc->setInputMask(MascaraCnpjCpf(digitos));
    mecgc->setText(digitos);
    return true;
}

void TFrmEmpresas::Gravar() {
    if (!m_modo->emEdicao())
        return;
    if (!ValidaEmpresa())
        return;
    const DadosEmpresa d = dadosDaTela();
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    ExecutaSlot(this, [&] {
        const int codigo = GravaEmpresa(m_ctx, d, novo ? 0 : EdCodigo->text().toInt());
        // Reread by name; with equal names the saved branch is the one shown.
        m_pesquisa->abre(QStringLiteral("`nome` = ?"), {d.nome});
        int linha = 0;
        for (int r = 0; r < m_empresas->rowCount(); ++r)
            if (m_empresas->valor(r, QStringLiteral("codigo")).toInt() == codigo)
                linha = r;
        PosicionaLinha(DBGrid1, linha);
        PreencheEmpresa();
        m_modo->voltaConsulta();
    });
}

void TFrmEmpresas::Excluir() {
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione uma Filial"));
        PageControl1->setCurrentWidget(tsConsulta);
        edpesquisa->setFocus();
        return;
    }
    const int codigo = EdCodigo->text().toInt();
    ExecutaSlot(this, [&] {
        if (EmpresaComMovimentacao(codigo)) {
            Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
            return;
        }
        const int r =
            Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                              Mensagens::Icone::Pergunta,
                              Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar, Mensagens::Sim);
        if (r != Mensagens::Sim)
            return;
        ExcluiEmpresaBanco(m_ctx, codigo, ednome->text(), Digitos(mecgc->text()));
        m_empresas->reabre();
        LimpaEmpresa();
    });
}

void TFrmEmpresas::AlternaAtivoGrade() {
    const int r = LinhaAtual(DBGrid1);
    if (r < 0)
        return;
    const QVariant codigo = m_empresas->valor(r, QStringLiteral("codigo"));
    ExecutaSlot(this, [&] {
        AlternaAtivo(QStringLiteral("empresas"), codigo, m_empresas->valor(r, QStringLiteral("ativo")));
        m_empresas->reabre();
        // The grid stays on the switched branch, so that F12 again switches it back.
        for (int i = 0; i < m_empresas->rowCount(); ++i)
            if (m_empresas->valor(i, QStringLiteral("codigo")) == codigo) {
                PosicionaLinha(DBGrid1, i);
                break;
            }
    });
}
