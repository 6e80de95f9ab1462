#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmRelFornecedor.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "registries/AbasFuncionario.h"
#include "registries/ConsultaF10.h"
#include "registries/RelatoriosFuncionario.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString letra(const QString& texto) {
    return texto.left(1);
}

QString so(const QString& texto, bool (*aceita)(QChar)) {
    QString r;
    for (const QChar c : texto)
        if (aceita(c))
            r += c;
    return r;
}

bool ehLetra(QChar c) {
    return c.isLetter();
}

std::optional<int> inteiro(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

Dinheiro valorOuZero(const QString& texto) {
    return Dinheiro::deTexto(texto).value_or(Dinheiro());
}

QString valorPositivo(double v) {
    return v > 0 ? FormataValor(v) : QString();
}

QLineEdit* edit(QWidget* pai, const char* nome, int tamanho = 0, const QString& mascara = QString()) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    else if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome, const QStringList& itens, bool editavel) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

// Grid columns of the search tab.
const QList<QPair<QString, QString>> kColunasGrade = {
    {QStringLiteral("codigo"), QStringLiteral("Código")},
    {QStringLiteral("nome"), QStringLiteral("Nome")},
    {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
    {QStringLiteral("ativo"), QStringLiteral("Ativo")},
    {QStringLiteral("fone1"), QStringLiteral("Telefone")},
    {QStringLiteral("fone2"), QStringLiteral("Telefone")},
    {QStringLiteral("fone3"), QStringLiteral("Telefone")},
    {QStringLiteral("email"), QStringLiteral("E-mail")},
};

} // namespace

TFrmCadFornecedores::TFrmCadFornecedores(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("FrmCadFornecedores"));
    setWindowTitle(TituloCadastro(m_modo));
    m_modelo = new ModeloRegistro(this);
    m_modelo->defineColunaAtivo(QStringLiteral("ativo"));
    m_esq = new EsqueletoRegistro(this, m_modelo);
    m_modoTela = m_esq->modo();
    montaTela();
    ligaEventos();
    ligaAbasFuncionario();
}

TFrmCadFornecedores::~TFrmCadFornecedores() = default;

void TFrmCadFornecedores::defineModo(ModoCadastro modo) {
    m_modo = modo;
    setWindowTitle(TituloCadastro(modo));
    ModoFuncionario = modo == ModoCadastro::Funcionarios ? QStringLiteral("S") : QString();
}

void TFrmCadFornecedores::montaTela() {
    PageControl1 = m_esq->abas();

    // Search tab.
    using C = PesquisaRegistro::Criterio;
    QWidget* tabConsulta = m_esq->abaConsulta(QStringLiteral("Consulta"), "TabConsulta",
                                              {{"rbcodigo", "Código", QString(), C::Igual},
                                               {"rbnome", "Nome", QString(), C::Igual},
                                               {"rbFantasia", "Fantasia", QString(), C::Igual},
                                               {"rbcnpj", "CNPJ", QString(), C::Igual},
                                               {"rbgeral", "Geral", QString(), C::Todos},
                                               {"rbCPF", "CPF", QString(), C::Igual}},
                                              "rbnome", kColunasGrade);
    for (auto [membro, nome] : {std::pair{&rbcodigo, "rbcodigo"}, std::pair{&rbnome, "rbnome"},
                                std::pair{&rbFantasia, "rbFantasia"}, std::pair{&rbcnpj, "rbcnpj"},
                                std::pair{&rbgeral, "rbgeral"}, std::pair{&rbCPF, "rbCPF"}})
        *membro = m_esq->opcao(nome);
    edpesquisa = m_esq->campoPesquisa();
    edpesquisa->setMaxLength(70);
    DBGrid1 = m_esq->grade();
    DBGrid1->verticalHeader()->hide();
    m_esq->rodapeConsulta(
        Cria<QLabel>("Label1", QStringLiteral("Pressione: F12 para Ativar/Desativar"), tabConsulta), true);

    // General data tab.
    QVBoxLayout* ld = m_esq->abaCadastro(QStringLiteral("Dados Gerais"), "TabDados");
    QWidget* tabDados = m_esq->paginaCadastro();
    QWidget* Panel1 = m_esq->barra(tabDados);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    btgravar = m_esq->botao("btgravar");
    btalterar = m_esq->botao("btalterar");
    btcancelar = m_esq->botao("btcancelar");
    btCliente = BotaoRegistro(Panel1, "btCliente", QStringLiteral("Cliente"));
    btCliente->hide();
    btCliente->setEnabled(false);
    ld->addWidget(Panel1);

    P_dados = new QWidget(tabDados);
    P_dados->setObjectName(QStringLiteral("P_dados"));
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    const auto campo = [g, &linha](const QString& rotulo, QWidget* w, int coluna = 0, int largura = 1) {
        g->addWidget(new QLabel(rotulo), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1, 1, largura);
    };
    EdCodigo = edit(P_dados, "EdCodigo");
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus); // the code comes from the database; focus never stays there
    cbtipo = combo(P_dados, "cbtipo", {QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")}, false);
    campo(QStringLiteral("Código"), EdCodigo, 0);
    campo(QStringLiteral("Tipo"), cbtipo, 1);
    ++linha;
    mecgc = edit(P_dados, "mecgc", 0, QStringLiteral("99.999.999/9999-99;_"));
    edie = edit(P_dados, "edie", 15);
    edim = edit(P_dados, "edim", 15);
    campo(QStringLiteral("CNPJ"), mecgc, 0);
    campo(QStringLiteral("Insc. Estadual"), edie, 1);
    campo(QStringLiteral("Insc. Municipal"), edim, 2);
    ++linha;
    mecpf = edit(P_dados, "mecpf", 0, QStringLiteral("999.999.999-99;_"));
    edrg = edit(P_dados, "edrg", 30);
    meorgao = edit(P_dados, "meorgao", 0, QStringLiteral(">AAA/AA;_"));
    campo(QStringLiteral("CPF"), mecpf, 0);
    campo(QStringLiteral("RG"), edrg, 1);
    campo(QStringLiteral("Órgão Emissor"), meorgao, 2);
    ++linha;
    ednome = edit(P_dados, "ednome", 70);
    campo(QStringLiteral("Nome"), ednome, 0, 5);
    ++linha;
    edfantasia = edit(P_dados, "edfantasia", 50);
    EdContato = edit(P_dados, "EdContato", 30);
    campo(QStringLiteral("Fantasia"), edfantasia, 0, 3);
    campo(QStringLiteral("Contato"), EdContato, 2);
    ++linha;
    EdEndereco = edit(P_dados, "EdEndereco", 70);
    campo(QStringLiteral("Endereço"), EdEndereco, 0, 5);
    ++linha;
    EdBairro = edit(P_dados, "EdBairro", 30);
    EdCidade = edit(P_dados, "EdCidade", 30);
    cbestado =
        combo(P_dados, "cbestado", {QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")}, true);
    cbestado->lineEdit()->setMaxLength(2);
    campo(QStringLiteral("Bairro"), EdBairro, 0);
    campo(QStringLiteral("Cidade"), EdCidade, 1);
    campo(QStringLiteral("UF"), cbestado, 2);
    ++linha;
    mecep = edit(P_dados, "mecep", 0, QStringLiteral("99.999.999;_"));
    campo(QStringLiteral("CEP"), mecep, 0);
    ++linha;
    const QString mascaraFone = QStringLiteral("(99)#9999-9999;_");
    mefone1 = edit(P_dados, "mefone1", 0, mascaraFone);
    mefone2 = edit(P_dados, "mefone2", 0, mascaraFone);
    mefone3 = edit(P_dados, "mefone3", 0, mascaraFone);
    campo(QStringLiteral("Fone"), mefone1, 0);
    campo(QStringLiteral("Fone"), mefone2, 1);
    campo(QStringLiteral("Fone"), mefone3, 2);
    ++linha;
    Edemail = edit(P_dados, "Edemail", 60);
    edhome = edit(P_dados, "edhome", 40);
    campo(QStringLiteral("E-mail"), Edemail, 0, 3);
    campo(QStringLiteral("Home Page"), edhome, 2);
    ++linha;
    edplanoconta = edit(P_dados, "edplanoconta", 15);
    lbplanoconta = new QLabel(P_dados);
    lbplanoconta->setObjectName(QStringLiteral("lbplanoconta"));
    campo(QStringLiteral("Plano de Conta"), edplanoconta, 0);
    g->addWidget(lbplanoconta, linha, 2, 1, 4);
    ++linha;
    EdFuncao = edit(P_dados, "EdFuncao", 30);
    campo(QStringLiteral("Função"), EdFuncao, 0);
    ++linha;
    Memo1 = new QPlainTextEdit(P_dados);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    campo(QStringLiteral("Obs."), Memo1, 0, 5);
    ld->addWidget(P_dados, 1);

    // Employee data tab.
    auto* tabFunc = new QWidget;
    tabFunc->setObjectName(QStringLiteral("TabFuncionario"));
    auto* lf = new QVBoxLayout(tabFunc);
    auto* Panel2 = new QWidget(tabFunc);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* lb2 = new QHBoxLayout(Panel2);
    lb2->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> navegacaoF;
    for (const auto& [nome, texto, dica] : {std::tuple{"btprimeiroF", "|<", "Primeiro Registro"},
                                            std::tuple{"btanteriorF", "<", "Registro Anterior"},
                                            std::tuple{"btproximoF", ">", "Próximo Registro"},
                                            std::tuple{"btultimoF", ">|", "Último Registro"}})
        navegacaoF << BotaoRegistro(Panel2, nome, QString::fromUtf8(texto), QString::fromUtf8(dica), lb2);
    btgravarF = BotaoRegistro(Panel2, "btgravarF", QStringLiteral("Gravar"), QString(), lb2);
    btalterarF = BotaoRegistro(Panel2, "btalterarF", QStringLiteral("Alterar"),
                               QStringLiteral("Alterar Registro"), lb2);
    btcancelarF =
        BotaoRegistro(Panel2, "btcancelarF", QStringLiteral("Sair"), QStringLiteral("Cancelar"), lb2);
    m_esq->navegacao(navegacaoF);
    lb2->addStretch(1);
    lf->addWidget(Panel2);
    auto* cabecalho = new QHBoxLayout;
    lbcodigo = new QLabel(tabFunc);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbnome = new QLabel(tabFunc);
    lbnome->setObjectName(QStringLiteral("lbnome"));
    cabecalho->addWidget(lbcodigo);
    cabecalho->addWidget(lbnome, 1);
    lf->addLayout(cabecalho);

    P_dadosF = new QWidget(tabFunc);
    P_dadosF->setObjectName(QStringLiteral("P_dadosF"));
    auto* gf = new QGridLayout(P_dadosF);
    int lin = 0;
    const auto campoF = [gf, &lin](const QString& rotulo, QWidget* w, int coluna = 0, int largura = 1) {
        gf->addWidget(new QLabel(rotulo), lin, coluna * 2);
        gf->addWidget(w, lin, coluna * 2 + 1, 1, largura);
    };
    edapelido = edit(P_dadosF, "edapelido", 30);
    cbsituacao = combo(P_dadosF, "cbsituacao",
                       {QStringLiteral("AUTÔNOMO(A)"), QStringLiteral("ESTAGIÁRIO(A)"),
                        QStringLiteral("FUNCIONÁRIO(A)"), QStringLiteral("CONTRATADO(A)")},
                       false);
    campoF(QStringLiteral("Apelido"), edapelido, 0);
    campoF(QStringLiteral("Situação"), cbsituacao, 1);
    ++lin;
    medtnasc = edit(P_dadosF, "medtnasc");
    cbsexo = combo(P_dadosF, "cbsexo", {QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")}, false);
    campoF(QStringLiteral("Nascimento"), medtnasc, 0);
    campoF(QStringLiteral("Sexo"), cbsexo, 1);
    ++lin;
    edpai = edit(P_dadosF, "edpai", 50);
    edmae = edit(P_dadosF, "edmae", 50);
    campoF(QStringLiteral("Pai"), edpai, 0);
    campoF(QStringLiteral("Mãe"), edmae, 1);
    ++lin;
    edinss = edit(P_dadosF, "edinss", 15);
    Edctps = edit(P_dadosF, "Edctps", 15);
    campoF(QStringLiteral("INSS/PIS"), edinss, 0);
    campoF(QStringLiteral("CTPS"), Edctps, 1);
    ++lin;
    Edfilhos = edit(P_dadosF, "Edfilhos", 9);
    Eddependentes = edit(P_dadosF, "Eddependentes", 9);
    Edfilhos->setValidator(new QIntValidator(0, 999, Edfilhos));
    Eddependentes->setValidator(new QIntValidator(0, 999, Eddependentes));
    campoF(QStringLiteral("Nº Filhos"), Edfilhos, 0);
    campoF(QStringLiteral("Nº Dependentes"), Eddependentes, 1);
    ++lin;
    medtadmissao = edit(P_dadosF, "medtadmissao");
    medtdemissao = edit(P_dadosF, "medtdemissao");
    campoF(QStringLiteral("Admissão"), medtadmissao, 0);
    campoF(QStringLiteral("Demissão"), medtdemissao, 1);
    ++lin;
    eddepartamento = edit(P_dadosF, "eddepartamento", 30);
    EdPsaude = edit(P_dadosF, "EdPsaude", 25);
    campoF(QStringLiteral("Departamento"), eddepartamento, 0);
    campoF(QStringLiteral("Plano de Saúde"), EdPsaude, 1);
    ++lin;
    Edcnh = edit(P_dadosF, "Edcnh", 15);
    edtipocnh = edit(P_dadosF, "edtipocnh", 2);
    medtcnh = edit(P_dadosF, "medtcnh");
    campoF(QStringLiteral("CNH"), Edcnh, 0);
    campoF(QStringLiteral("Categoria"), edtipocnh, 1);
    campoF(QStringLiteral("Validade CNH"), medtcnh, 2);
    ++lin;
    edsalario = edit(P_dadosF, "edsalario", 20);
    edpremio = edit(P_dadosF, "edpremio", 20);
    edsalario->setAlignment(Qt::AlignRight);
    edpremio->setAlignment(Qt::AlignRight);
    campoF(QStringLiteral("Salário"), edsalario, 0);
    campoF(QStringLiteral("Prêmio"), edpremio, 1);
    ++lin;
    edbanco = edit(P_dadosF, "edbanco", 30);
    edagencia = edit(P_dadosF, "edagencia", 7);
    edcc = edit(P_dadosF, "edcc", 9);
    chtipocc = new QCheckBox(QStringLiteral("Conta Corrente"), P_dadosF);
    chtipocc->setObjectName(QStringLiteral("chtipocc"));
    // A bank's whole name (up to 30 characters) shows: the field takes two columns.
    campoF(QStringLiteral("Banco"), edbanco, 0, 3);
    campoF(QStringLiteral("Agência"), edagencia, 2);
    ++lin;
    campoF(QStringLiteral("Conta"), edcc, 0);
    gf->addWidget(chtipocc, lin, 2, 1, 2);
    ++lin;
    cbfilial = combo(P_dadosF, "cbfilial", {}, true);
    edramal = edit(P_dadosF, "edramal", 9);
    edramal->setValidator(new QIntValidator(-99999999, 999999999, edramal));
    chComPME = new QCheckBox(QStringLiteral("Com. Setor PME 2ª Pac."), P_dadosF);
    chComPME->setObjectName(QStringLiteral("chComPME"));
    // A branch's whole name (up to 70 characters) shows: the field takes the row.
    campoF(QStringLiteral("Filial"), cbfilial, 0, 5);
    ++lin;
    campoF(QStringLiteral("Ramal"), edramal, 0);
    gf->addWidget(chComPME, lin, 2, 1, 2);
    ++lin;
    edcomR = edit(P_dadosF, "edcomR", 20);
    edvidaR = edit(P_dadosF, "edvidaR", 20);
    edcomR->setAlignment(Qt::AlignRight);
    edvidaR->setAlignment(Qt::AlignRight);
    campoF(QStringLiteral("Com. Rep. (%)"), edcomR, 0);
    campoF(QStringLiteral("Vida Rep."), edvidaR, 1);
    lf->addWidget(P_dadosF, 1);
    PageControl1->addTab(tabFunc, QStringLiteral("Dados Funcionário"));

    P_dados->setEnabled(false);
    P_dadosF->setEnabled(false);
    btgravar->setEnabled(false);
    btgravarF->setEnabled(false);
    resize(900, 600);
}

void TFrmCadFornecedores::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    Maiusculas(ednome);
    Maiusculas(cbestado);
    Minusculas(Edemail);
    Minusculas(edhome);
    Minusculas(edplanoconta);
    for (QLineEdit* d : {medtnasc, medtcnh, medtadmissao, medtdemissao})
        m_conv->campoData(d);
    for (QLineEdit* v : {edsalario, edpremio, edvidaR})
        m_conv->campoValor(v);
    m_conv->campoTaxa(edcomR);
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("nome"),
                            QStringLiteral("Filial não Cadastrada!"));

    // Searches.
    m_esq->pesquisaPropria(
        m_conv, [this](QAbstractButton* marcada, const QString& texto) { pesquisa(marcada, texto); });

    // Grid keys and double click.
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { retornoGrade(false); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { retornoGrade(false); });
    m_conv->tecla(DBGrid1, Qt::Key_Delete, [this] { excluiDaGrade(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { alternaAtivo(); });
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { finalizaAtendimento(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { retornoGrade(true); });

    // States.
    m_esq->liga(
        {[this] { novo(); }, [this] { alterar(); }, [this] { gravar(); }, [this] { excluir(); },
         [this] { cancelar(); }},
        [this] { PreencheFornecedor(); }, [this] { LimpaFornecedor(); });
    m_esq->painel(P_dados);
    m_esq->painel(P_dadosF);
    connect(btalterarF, &QPushButton::clicked, this, [this] { alterarFuncionario(); });
    connect(btgravarF, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btcancelarF, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(m_esq->botao("btrelatorio"), &QPushButton::clicked, this,
                [this] { AbreRelFornecedor(this, m_ctx, EdCodigo->text()); });

    // Field rules. Leaving the type (or the notes) by Tab or Enter goes on to the field it leads to;
    // a click on another field leaves the focus where the user clicked.
    m_conv->aoSair(cbtipo, [this] {
        if (m_conv->razaoSaida() == Qt::MouseFocusReason)
            return true;
        if (letraTipo() == QLatin1String("J"))
            mecgc->setFocus();
        else
            mecpf->setFocus();
        return true;
    });
    for (QLineEdit* e : {mecgc, edie, edim})
        m_conv->aoEntrar(e, [this] {
            if (letraTipo() == QLatin1String("F"))
                ednome->setFocus();
        });
    for (QLineEdit* e : {mecpf, edrg, meorgao})
        m_conv->aoEntrar(e, [this] {
            if (letraTipo() == QLatin1String("J"))
                ednome->setFocus();
        });
    m_conv->aoSair(mecgc, [this] { return regraCnpj(); });
    m_conv->aoSair(mecpf, [this] { return regraCpf(); });
    m_conv->aoSair(Memo1, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            btgravar->setFocus();
        return true;
    });
    m_conv->aoSair(EdFuncao, [this] {
        regraFuncao();
        return true;
    });
    m_conv->aoSair(edplanoconta, [this] { return regraPlanoConta(); });

    // The plan-account field is itself a caller of the chart-of-accounts lookup.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::CadFornecedores));
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });
}

void TFrmCadFornecedores::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!m_exibido) {
        m_exibido = true;
        mostraForm();
    }
}

void TFrmCadFornecedores::mostraForm() {
    ExecutaSlot(this, [&] {
        cbfilial->clear();
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT nome FROM empresas"));
        while (q.next())
            cbfilial->addItem(q.value(0).toString());
        cbfilial->setCurrentIndex(-1);
        cbfilial->setEditText(QString());
        m_rhCompleto = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Rh)) == QLatin1Char('5');
    });
    m_abas->mostraForm(AreaCadastro(m_modo));
    m_modelo->fecha();
    aplicaPermissoes();
    PageControl1->setCurrentIndex(0);
    if (m_rhCompleto)
        rbnome->setChecked(true);
    else
        rbFantasia->setChecked(true);
    for (QLineEdit* e : {edsalario, edpremio})
        e->setEchoMode(m_rhCompleto ? QLineEdit::Normal : QLineEdit::Password);
    edpesquisa->setFocus();
}

void TFrmCadFornecedores::aplicaPermissoes() {
    // The registry's level table, read in the area of the mode the form was opened in.
    const TabelaPermissoes cadastro = TabelaPermissoes::cadastro();
    TabelaPermissoes tabela(AreaCadastro(m_modo));
    for (const char n : {'1', '2', '3', '4', '5'})
        tabela.nivel(QLatin1Char(n), cadastro.comandos(QLatin1Char(n)));
    m_modoTela->AplicaPermissoes(tabela, m_ctx.usuario());
    sincronizaBarraFuncionario();
}

// The employee tab's bar follows the general one: its Alterar as Alterar, its Gravar as Gravar, its
// cancel button's caption as the general one's.
void TFrmCadFornecedores::sincronizaBarraFuncionario() {
    btalterarF->setEnabled(btalterar->isEnabled());
    btgravarF->setEnabled(btgravar->isEnabled());
    btcancelarF->setText(btcancelar->text());
}

void TFrmCadFornecedores::modoEdicao(bool novo) {
    m_modoTela->ModoEdicao(novo ? ControleModo::Edicao::Novo : ControleModo::Edicao::Alteracao);
    sincronizaBarraFuncionario();
}

QString TFrmCadFornecedores::letraTipo() const {
    return letra(cbtipo->currentText());
}

// --- Search -----------------------------------------------------------------------------------------

void TFrmCadFornecedores::abreResultado(const ComandoSql& comando, bool geral) {
    m_esq->pesquisaRegistro()->abreComando(comando.texto, comando.valores, geral);
}

void TFrmCadFornecedores::pesquisa(QAbstractButton* marcada, const QString& texto) {
    const OpcaoPesquisa opcao = marcada == rbcodigo     ? OpcaoPesquisa::Codigo
                                : marcada == rbnome     ? OpcaoPesquisa::Nome
                                : marcada == rbFantasia ? OpcaoPesquisa::Fantasia
                                : marcada == rbcnpj     ? OpcaoPesquisa::Cnpj
                                : marcada == rbCPF      ? OpcaoPesquisa::Cpf
                                                        : OpcaoPesquisa::Geral;
    abreResultado(SqlPesquisaFornecedor(opcao, texto, !ModoFuncionario.isEmpty()),
                  opcao == OpcaoPesquisa::Geral);
}

const QSqlRecord* TFrmCadFornecedores::linhaAtual() {
    if (!m_modelo->aberto() || m_modelo->rowCount() == 0)
        return nullptr;
    m_linha = m_modelo->record(qMax(0, LinhaAtual(DBGrid1)));
    return &m_linha;
}

void TFrmCadFornecedores::posicionaCodigo(int codigo) {
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            return;
        }
    if (m_modelo->rowCount() > 0)
        PosicionaLinha(DBGrid1, 0);
}

void TFrmCadFornecedores::retornoGrade(bool duploClique) {
    const QSqlRecord* linha = linhaAtual();
    switch (
        RetornoConsulta(Consulta::CadFornecedores, duploClique ? Gesto::DuploClique : Gesto::Enter, linha)) {
    case RetornoPick::Escrito:
        accept();
        return;
    case RetornoPick::NadaEscrito:
        return;
    case RetornoPick::SemChamador:
        break;
    }
    if (!linha)
        return;
    PreencheFornecedor();
    PageControl1->setCurrentIndex(1);
}

void TFrmCadFornecedores::excluiDaGrade() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    const int codigo = linha->value(QStringLiteral("codigo")).toInt();
    const QString nome = linha->value(QStringLiteral("nome")).toString();
    const int atual = qMax(0, LinhaAtual(DBGrid1));
    const int anterior = m_modelo->valor(qMax(0, atual - 1), QStringLiteral("codigo")).toInt();
    ExecutaSlot(this, [&] {
        if (!ExcluiFornecedor(codigo, nome, QString(), m_ctx)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        m_modelo->reabre();
        posicionaCodigo(anterior);
    });
}

void TFrmCadFornecedores::alternaAtivo() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    const int codigo = linha->value(QStringLiteral("codigo")).toInt();
    ExecutaSlot(this, [&] {
        AlternaAtivo(QStringLiteral("fornecedores"), codigo, linha->value(QStringLiteral("ativo")));
        m_modelo->reabre();
        posicionaCodigo(codigo);
    });
}

void TFrmCadFornecedores::finalizaAtendimento() {
    ExecutaSlot(this, [&] {
        abreResultado(SqlFornecedoresInativos());
        QList<int> codigos;
        for (int i = 0; i < m_modelo->rowCount(); ++i)
            codigos << m_modelo->valor(i, QStringLiteral("codigo")).toInt();
        const int r =
            Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Finalizar Atendimento ?"),
                              Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao, Mensagens::Nao);
        if (r == Mensagens::Sim)
            RemoveComissoesInativos(codigos);
    });
}

// --- Fill and clear ---------------------------------------------------------------------------------

void TFrmCadFornecedores::PreencheFornecedor() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    const QSqlRecord r = *linha;
    const auto txt = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
    const auto dt = [&r](const char* coluna) {
        return DataParaTexto(Sql::data(r.value(QLatin1String(coluna))));
    };

    EdCodigo->setText(txt("codigo"));
    lbcodigo->setText(txt("codigo"));
    cbtipo->setCurrentIndex(txt("tipo") == QLatin1String("F") ? 0 : 1);
    mecgc->setText(txt("cnpj"));
    edie->setText(txt("ie"));
    edim->setText(txt("im"));
    mecpf->setText(txt("cpf"));
    edrg->setText(txt("rg"));
    meorgao->setText(txt("orgaoemissor"));
    ednome->setText(txt("nome"));
    lbnome->setText(txt("nome"));
    edfantasia->setText(txt("fantasia"));
    EdContato->setText(txt("contato"));
    EdEndereco->setText(txt("endereco"));
    EdBairro->setText(txt("bairro"));
    EdCidade->setText(txt("cidade"));
    cbestado->setEditText(txt("estado"));
    mecep->setText(txt("cep"));
    mefone1->setText(txt("fone1"));
    mefone2->setText(txt("fone2"));
    mefone3->setText(txt("fone3"));
    Edemail->setText(txt("email"));
    edhome->setText(txt("homepage"));
    Memo1->setPlainText(txt("obs"));
    EdFuncao->setText(txt("funcao"));
    edapelido->setText(txt("apelido"));
    const QString situacao = txt("situacao");
    const QStringList situacoes = {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("F"),
                                   QStringLiteral("C")};
    cbsituacao->setCurrentIndex(situacoes.indexOf(situacao));
    const QString sexo = txt("sexo");
    cbsexo->setCurrentIndex(sexo == QLatin1String("M") ? 0 : sexo == QLatin1String("F") ? 1 : -1);
    medtnasc->setText(dt("dtnasc"));
    medtcnh->setText(dt("dtcnh"));
    medtadmissao->setText(dt("dtadmissao"));
    medtdemissao->setText(dt("dtdemissao"));
    edpai->setText(txt("pai"));
    edmae->setText(txt("mae"));
    edinss->setText(txt("inss_pis"));
    Edfilhos->setText(QString::number(r.value(QStringLiteral("nfilhos")).toInt()));
    Eddependentes->setText(QString::number(r.value(QStringLiteral("ndependentes")).toInt()));
    Edctps->setText(txt("ctps"));
    EdPsaude->setText(txt("planosaude"));
    Edcnh->setText(txt("cnh"));
    edtipocnh->setText(txt("tipocnh"));
    edbanco->setText(txt("banco"));
    edagencia->setText(txt("agencia"));
    edcc->setText(txt("cc"));
    chtipocc->setChecked(txt("tipocc") == QLatin1String("S"));
    chComPME->setChecked(txt("com2setorPME") == QLatin1String("S"));
    const int ramal = r.value(QStringLiteral("ramal")).toInt();
    edramal->setText(ramal < 1 ? QString() : QString::number(ramal));
    const double comR = r.value(QStringLiteral("comR")).toDouble();
    MostraTaxaCampo(edcomR, Taxa::deDouble(comR), comR > 0 ? Taxa::deDouble(comR).formata() : QString());
    edvidaR->setText(valorPositivo(r.value(QStringLiteral("vidaR")).toDouble()));
    eddepartamento->setText(txt("departamento"));
    if (m_rhCompleto) {
        edsalario->setText(valorPositivo(r.value(QStringLiteral("salario")).toDouble()));
        edpremio->setText(valorPositivo(r.value(QStringLiteral("premio")).toDouble()));
    } else {
        edsalario->clear();
        edpremio->clear();
    }
    ExecutaSlot(this, [&] {
        preencheFilial(r.value(QStringLiteral("empresa")));
        preenchePlanoConta(txt("planoconta"));
    });
    m_abas->defineFuncionario(r.value(QStringLiteral("codigo")).toInt(), txt("nome"));
}

void TFrmCadFornecedores::preencheFilial(const QVariant& empresa) {
    const QVariant nome =
        Sql::valor(QStringLiteral("SELECT nome FROM empresas WHERE codigo = ?"), {empresa.toInt()});
    cbfilial->setEditText(nome.isValid() ? nome.toString() : QString());
}

void TFrmCadFornecedores::preenchePlanoConta(const QString& codigo) {
    const QVariant descricao =
        Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo});
    if (!descricao.isValid()) {
        edplanoconta->clear();
        lbplanoconta->clear();
        return;
    }
    edplanoconta->setText(codigo);
    lbplanoconta->setText(descricao.toString());
}

void TFrmCadFornecedores::LimpaFornecedor() {
    cbtipo->setCurrentIndex(-1);
    for (QLineEdit* e :
         {mecgc,        edie,      edim,       mecpf,     edrg,      meorgao,  EdCodigo,      ednome,
          edfantasia,   EdContato, EdEndereco, EdBairro,  EdCidade,  mecep,    mefone1,       mefone2,
          mefone3,      Edemail,   edhome,     Edcnh,     edtipocnh, medtcnh,  EdFuncao,      Edctps,
          EdPsaude,     edpai,     edmae,      edapelido, edinss,    Edfilhos, Eddependentes, medtadmissao,
          medtdemissao, edbanco,   edagencia,  edcc,      medtnasc})
        e->clear();
    lbcodigo->clear();
    lbnome->clear();
    cbestado->setEditText(QString());
    cbestado->setCurrentIndex(-1);
    Memo1->clear();
    cbsituacao->setCurrentIndex(-1);
    if (m_abas)
        m_abas->defineFuncionario(0, QString());
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmCadFornecedores::novo() {
    LimpaFornecedor();
    modoEdicao(true);
    PageControl1->setCurrentIndex(1);
    cbtipo->setCurrentIndex(-1);
    cbtipo->setFocus();
}

void TFrmCadFornecedores::alterar() {
    modoEdicao(false);
    PageControl1->setCurrentIndex(1);
    cbtipo->setFocus();
}

void TFrmCadFornecedores::alterarFuncionario() {
    if (lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Consulte um Registro"));
        PageControl1->setCurrentIndex(0);
        return;
    }
    modoEdicao(false);
    PageControl1->setCurrentIndex(2);
    edapelido->setFocus();
}

void TFrmCadFornecedores::cancelar() {
    m_modoTela->CancelaOuSai();
    sincronizaBarraFuncionario();
}

DadosFornecedor TFrmCadFornecedores::dadosDaTela() const {
    DadosFornecedor d;
    d.tipo = letraTipo();
    d.cnpj = Digitos(mecgc->text());
    d.ie = edie->text();
    d.im = edim->text();
    d.cpf = Digitos(mecpf->text());
    d.rg = edrg->text();
    d.orgaoemissor = so(meorgao->text(), ehLetra);
    d.nome = ednome->text();
    d.fantasia = edfantasia->text();
    d.contato = EdContato->text();
    d.endereco = EdEndereco->text();
    d.bairro = EdBairro->text();
    d.cidade = EdCidade->text();
    d.estado = cbestado->currentText().left(2);
    d.cep = Digitos(mecep->text());
    d.fone1 = Digitos(mefone1->text()).left(11);
    d.fone2 = Digitos(mefone2->text()).left(11);
    d.fone3 = Digitos(mefone3->text()).left(11);
    d.email = Edemail->text();
    d.homepage = edhome->text();
    d.obs = Memo1->toPlainText().left(100);
    d.dtnasc = TextoParaData(medtnasc->text());
    d.dtcnh = TextoParaData(medtcnh->text());
    d.dtadmissao = TextoParaData(medtadmissao->text());
    d.dtdemissao = TextoParaData(medtdemissao->text());
    d.cnh = Edcnh->text();
    d.tipocnh = edtipocnh->text();
    d.funcao = EdFuncao->text();
    d.ctps = Edctps->text();
    d.planosaude = EdPsaude->text();
    d.situacao = letra(cbsituacao->currentText());
    d.apelido = edapelido->text();
    d.pai = edpai->text();
    d.mae = edmae->text();
    d.inss_pis = edinss->text();
    d.sexo = letra(cbsexo->currentText());
    d.planoconta = edplanoconta->text();
    d.departamento = eddepartamento->text();
    d.banco = edbanco->text();
    d.agencia = edagencia->text();
    d.cc = edcc->text();
    d.nfilhos = inteiro(Edfilhos->text());
    d.ndependentes = inteiro(Eddependentes->text());
    d.ramal = inteiro(edramal->text());
    d.salario = valorOuZero(edsalario->text());
    d.premio = valorOuZero(edpremio->text());
    d.comR = Taxa::deTexto(TextoTaxaCampo(edcomR)).value_or(Taxa());
    d.vidaR = valorOuZero(edvidaR->text());
    d.tipocc = chtipocc->isChecked();
    d.com2setorPME = chComPME->isChecked();
    return d;
}

void TFrmCadFornecedores::gravar() {
    const bool novo = m_modoTela->edicao() == ControleModo::Edicao::Novo;
    std::optional<int> codigo;
    if (!novo) {
        const std::optional<int> c = inteiro(EdCodigo->text());
        if (!c) {
            Mensagens::informa(this, QStringLiteral("Selecione um Fornecedor"));
            return;
        }
        codigo = c;
    }
    ExecutaSlot(this, [&] {
        DadosFornecedor d = dadosDaTela();
        const QString filial = cbfilial->currentText();
        if (!filial.isEmpty()) {
            const QVariant e =
                Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE nome = ?"), {filial});
            if (e.isValid())
                d.empresa = e.toInt();
        }
        const int chave = GravaFornecedor(d, codigo, m_rhCompleto, m_ctx);
        if (novo)
            abreResultado({QStringLiteral("SELECT * FROM fornecedores WHERE nome = ?"), {d.nome}});
        else
            m_modelo->reabre();
        posicionaCodigo(chave);
        PreencheFornecedor();
        m_modoTela->voltaConsulta();
        sincronizaBarraFuncionario();
    });
}

void TFrmCadFornecedores::excluir() {
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Fornecedor"));
        PageControl1->setCurrentIndex(0);
        edpesquisa->setFocus();
        return;
    }
    const int codigo = EdCodigo->text().toInt();
    ExecutaSlot(this, [&] {
        if (FornecedorComMovimentacao(codigo)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        const int r = Mensagens::mostra(
            this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
            Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
        if (r != Mensagens::Sim)
            return;
        const QString obs = Digitos(mecgc->text()) + QLatin1Char(' ') + Digitos(mecpf->text());
        if (!ExcluiFornecedor(codigo, ednome->text(), obs, m_ctx)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        LimpaFornecedor();
        // The deleted row leaves the grid too, so it cannot be shown or changed again.
        m_modelo->reabre();
    });
}

// --- Field rules ------------------------------------------------------------------------------------

// Opens the rows with this taxpayer number; when there is one, the new row is dropped and the existing
// one stays in the search grid.
bool TFrmCadFornecedores::duplicado(bool cnpj, const QString& numero) {
    if (!ExecutaSlot(this, [&] { abreResultado(SqlFornecedorPorDocumento(cnpj, numero)); }))
        return false;
    if (m_modelo->rowCount() == 0)
        return false;
    MensagemSimples(this, QStringLiteral("Fornecedor já cadastrado!"));
    cancelar();
    return true;
}

// What the two document rules share: outside an insert nothing is checked; a number typed must be
// valid (else the message, the focus back and false) and, with no name typed yet, is looked up among the
// registered ones. No number typed: nothing, each rule then has its own.
std::optional<bool> TFrmCadFornecedores::regraDocumento(bool cnpj) {
    if (m_modoTela->edicao() != ControleModo::Edicao::Novo)
        return true;
    QLineEdit* campo = cnpj ? mecgc : mecpf;
    const QString numero = Digitos(campo->text());
    if (numero.isEmpty())
        return std::nullopt;
    if (cnpj ? (numero.size() != 14 || !ValidaCNPJ(numero)) : (numero.size() != 11 || !ValidaCPF(numero))) {
        campo->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          cnpj ? QStringLiteral("CNPJ inválido") : QStringLiteral("C.P.F. inválido"),
                          Mensagens::Icone::Erro);
        return false;
    }
    if (ednome->text().isEmpty())
        duplicado(cnpj, numero);
    return true;
}

bool TFrmCadFornecedores::regraCnpj() {
    if (const std::optional<bool> r = regraDocumento(true))
        return *r;
    if (letraTipo() == QLatin1String("J")) {
        const int r = Mensagens::mostra(this, QStringLiteral("CNPJ não Informado"),
                                        QStringLiteral("Deseja prosseguir?"), Mensagens::Icone::Pergunta,
                                        Mensagens::Sim | Mensagens::Nao);
        if (r != Mensagens::Sim)
            cancelar();
    }
    return true;
}

bool TFrmCadFornecedores::regraCpf() {
    if (const std::optional<bool> r = regraDocumento(false))
        return *r;
    if (letraTipo() == QLatin1String("F")) {
        mecpf->setFocus();
        Mensagens::informa(this, QStringLiteral("C.P.F. Obrigatório"));
        return false;
    }
    return true;
}

void TFrmCadFornecedores::regraFuncao() {
    if (!EhFuncaoVendedor(EdFuncao->text()) || !edapelido->text().isEmpty())
        return;
    Mensagens::informa(this, QStringLiteral("Preencha o Apelido do Vendedor(a)!"));
    PageControl1->setCurrentIndex(2);
    edapelido->setFocus();
}

bool TFrmCadFornecedores::regraPlanoConta() {
    const QString codigo = edplanoconta->text();
    if (codigo.isEmpty()) {
        lbplanoconta->clear();
        return true;
    }
    if (!VerificaCadastrado(edplanoconta, QStringLiteral("planocontas"), QStringLiteral("codigo"),
                            QStringLiteral("Plano de Conta não Localizado")))
        return false;
    ExecutaSlot(this, [&] {
        lbplanoconta->setText(
            Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo})
                .toString());
    });
    return true;
}

// --- Employee records, notice letter, copy into clients ---------------------------------------------

void TFrmCadFornecedores::ligaAbasFuncionario() {
    m_abas = new AbasFuncionario(PageControl1, m_conv, m_ctx, [this] { cancelar(); });
    BitBtn3 = BotaoRegistro(P_dadosF->parentWidget(), "BitBtn3", QStringLiteral("Aviso Prévio"),
                            QStringLiteral("Relatório"));
    if (auto* barra = findChild<QWidget*>(QStringLiteral("Panel2")))
        barra->layout()->addWidget(BitBtn3);
    BitBtn3->hide();
    BitBtn3->setEnabled(false);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { AvisoPrevio(); });
    connect(btCliente, &QPushButton::clicked, this, [this] { CopiaCliente(); });
}

void TFrmCadFornecedores::AvisoPrevio() {
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Consulte um Funcionário(a)!"));
        PageControl1->setCurrentIndex(0);
        edpesquisa->setFocus();
        return;
    }
    const int codigo = EdCodigo->text().toInt();
    const QString admissao = isBlankDate(medtadmissao->text()) ? DataVazia() : medtadmissao->text();
    ExecutaSlot(this, [&] {
        abreResultado({QStringLiteral("SELECT * FROM fornecedores WHERE codigo = ?"), {codigo}});
        const std::optional<FuncionarioAviso> funcionario = FuncionarioAvisoPrevio(codigo);
        if (!funcionario)
            return;
        const Relatorio::Definicao carta =
            DefinicaoAvisoPrevio(TextoAvisoPrevio(admissao), TimbreDaFilial(m_ctx.filial()));
        Relatorio::visualiza(carta.monta(LinhasAvisoPrevio(*funcionario)), this);
    });
}

void TFrmCadFornecedores::CopiaCliente() {
    if (EdCodigo->text().isEmpty())
        return;
    const int r = Mensagens::mostra(this, QStringLiteral("Quorvel"),
                                    QStringLiteral("Deseja Inserir o Fornecedor em Cliente?"),
                                    Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao);
    if (r != Mensagens::Sim)
        return;
    ExecutaSlot(this, [&] {
        if (!CopiaFornecedorEmCliente(dadosDaTela(), m_ctx))
            Mensagens::informa(this, QStringLiteral("Cliente já Inserido"));
    });
}
