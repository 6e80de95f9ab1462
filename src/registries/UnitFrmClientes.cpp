#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmRelCliente.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kTituloValida = "Erro de Preenchimento de Campo";
const char* const kMascaraCpf = "999.999.999-99;_";
const char* const kMascaraCnpj = "99.999.999/9999-99;_";

// A rate as the data tab shows it: above 0 formatted, otherwise "0,00".
QString textoTaxa(const std::optional<double>& v) {
    return (v && *v > 0) ? FormataValor(*v) : FormataValor(0);
}

QLabel* rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmClientes::TFrmClientes(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Cadastro de Clientes/Seguradoras"));
    montaTela();
    instalaConvencoes();
    m_modo->AplicaPermissoes(TabelaPermissoes::cadastro(), m_ctx.usuario());
    PageControl1->setCurrentWidget(tabConsulta);
}

TFrmClientes::~TFrmClientes() = default;

void TFrmClientes::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);

    // Search tab.
    tabConsulta = new QWidget;
    auto* lc = new QVBoxLayout(tabConsulta);
    auto* GroupBox1 = new QGroupBox(QStringLiteral("Opção"), tabConsulta);
    auto* lg = new QHBoxLayout(GroupBox1);
    rbcodigo = new QRadioButton(QStringLiteral("Código"), GroupBox1);
    rbnome = new QRadioButton(QStringLiteral("Nome"), GroupBox1);
    rbfantasia = new QRadioButton(QStringLiteral("Fantasia"), GroupBox1);
    rbcpf = new QRadioButton(QStringLiteral("CNPJ/CPF"), GroupBox1);
    rbgeral = new QRadioButton(QStringLiteral("Geral"), GroupBox1);
    rbnome->setChecked(true);
    for (QRadioButton* r : {rbcodigo, rbnome, rbfantasia, rbcpf, rbgeral})
        lg->addWidget(r);
    lc->addWidget(GroupBox1);
    auto* lp = new QHBoxLayout;
    lp->addWidget(rotulo("Pesquisar", tabConsulta));
    edpesquisa = new QLineEdit(tabConsulta);
    lp->addWidget(edpesquisa, 1);
    lc->addLayout(lp);
    DBGrid1 = new QTableView(tabConsulta);
    lc->addWidget(DBGrid1, 1);
    lbLimite = new QLabel(tabConsulta);
    lbLimite->setObjectName(QStringLiteral("lbLimite"));
    lbLimite->setVisible(false);
    lc->addWidget(lbLimite);
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), tabConsulta);
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    BitBtn1->setAutoDefault(false);
    lc->addWidget(BitBtn1, 0, Qt::AlignRight);
    PageControl1->addTab(tabConsulta, QStringLiteral("Consulta"));

    // Data tab.
    tabCadastro = new QWidget;
    auto* ld = new QVBoxLayout(tabCadastro);
    auto* Panel1 = new QWidget(tabCadastro);
    auto* lb = new QHBoxLayout(Panel1);
    const auto botao = [Panel1, lb](const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Panel1);
        if (dica)
            b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    btprimeiro = botao("|<", "Primeiro Registro");
    btanterior = botao("<", "Registro Anterior");
    btproximo = botao(">", "Próximo Registro");
    btultimo = botao(">|", "Último Registro");
    btnovo = botao("Novo", "Adicionar Novo Registro");
    btgravar = botao("Gravar", nullptr);
    btalterar = botao("Alterar", "Alterar Registro");
    btexcluir = botao("Excluir", "Apagar Registro");
    btrelatorio = botao("Relatório", nullptr);
    btcancelar = botao("Sair", "Cancelar");
    lb->addStretch();
    ld->addWidget(Panel1);

    P_dados = new QWidget(tabCadastro);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    const auto campo = [this, g, &linha](const char* texto, QWidget* w, int col = 0, int span = 1) {
        g->addWidget(rotulo(texto, P_dados), linha, col * 2);
        g->addWidget(w, linha, col * 2 + 1, 1, span);
    };
    EdCodigo = new QLineEdit(P_dados);
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus);
    mecgc = new QLineEdit(P_dados);
    edie = new QLineEdit(P_dados);
    edie->setMaxLength(15);
    campo("Código", EdCodigo);
    campo("CNPJ/CPF", mecgc, 1);
    campo("I.E./RG", edie, 2);
    ++linha;
    ednome = new QLineEdit(P_dados);
    ednome->setMaxLength(70);
    campo("Cliente", ednome, 0, 5);
    ++linha;
    EdContato = new QLineEdit(P_dados);
    EdContato->setMaxLength(30);
    EdFantasia = new QLineEdit(P_dados);
    EdFantasia->setMaxLength(50);
    campo("Contato", EdContato);
    campo("Fantasia", EdFantasia, 1, 3);
    ++linha;
    EdEndereco = new QLineEdit(P_dados);
    EdEndereco->setMaxLength(70);
    campo("Endereço", EdEndereco, 0, 5);
    ++linha;
    EdBairro = new QLineEdit(P_dados);
    EdBairro->setMaxLength(30);
    EdCidade = new QLineEdit(P_dados);
    EdCidade->setMaxLength(30);
    cbestado = new QComboBox(P_dados);
    cbestado->addItems({QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")});
    campo("Bairro", EdBairro);
    campo("Cidade", EdCidade, 1);
    campo("Estado", cbestado, 2);
    ++linha;
    mecep = new QLineEdit(P_dados);
    mecep->setInputMask(QStringLiteral("99.999.999;_"));
    campo("CEP", mecep);
    ++linha;
    mefone1 = new QLineEdit(P_dados);
    mefone2 = new QLineEdit(P_dados);
    mefone3 = new QLineEdit(P_dados);
    for (QLineEdit* f : {mefone1, mefone2, mefone3})
        f->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    campo("Telefones", mefone1);
    g->addWidget(mefone2, linha, 2, 1, 2);
    g->addWidget(mefone3, linha, 4, 1, 2);
    ++linha;
    cbsexo = new QComboBox(P_dados);
    cbsexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    cbsexo->setCurrentIndex(-1);
    medtnasc = new QLineEdit(P_dados);
    campo("Sexo", cbsexo);
    campo("Data Nasc", medtnasc, 1);
    ++linha;
    Edemail = new QLineEdit(P_dados);
    Edemail->setMaxLength(60);
    edhome = new QLineEdit(P_dados);
    edhome->setMaxLength(40);
    campo("E-mail", Edemail, 0, 3);
    campo("Home Page", edhome, 2);
    ++linha;
    Memo1 = new QPlainTextEdit(P_dados);
    Memo1->setMaximumHeight(70);
    campo("Observação", Memo1, 0, 5);
    ++linha;
    edtaxaPME = new QLineEdit(P_dados);
    edtaxaInd = new QLineEdit(P_dados);
    edtaxaPME->setAlignment(Qt::AlignRight);
    edtaxaInd->setAlignment(Qt::AlignRight);
    campo("Taxa PME", edtaxaPME);
    campo("Taxa Ind.", edtaxaInd, 1);
    ld->addWidget(P_dados, 1);
    PageControl1->addTab(tabCadastro, QStringLiteral("Cadastro"));

    // The memo takes no more than its column holds.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > kTamanhoObsCliente) {
            Memo1->setPlainText(t.left(kTamanhoObsCliente));
            Memo1->moveCursor(QTextCursor::End);
        }
    });

    // The grid's dataset.
    m_modelo = new ModeloRegistro(this);
    DBGrid1->setModel(m_modelo);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                             {QStringLiteral("nome"), QStringLiteral("Nome")},
                             {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
                             {QStringLiteral("cnpj_cpf"), QStringLiteral("CNPJ/CPF")},
                             {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                             {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                             {QStringLiteral("fone1"), QStringLiteral("Telefone")}});

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    connect(btnovo, &QPushButton::clicked, this, &TFrmClientes::novo);
    connect(btalterar, &QPushButton::clicked, this, &TFrmClientes::alterar);
    connect(btgravar, &QPushButton::clicked, this, &TFrmClientes::gravar);
    connect(btexcluir, &QPushButton::clicked, this, &TFrmClientes::excluir);
    connect(btcancelar, &QPushButton::clicked, this, &TFrmClientes::cancelar);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this,
                [this] { AbreRelCliente(this, m_ctx, EdCodigo->text()); });
    connect(btprimeiro, &QPushButton::clicked, this, [this] { navega(int(Navegacao::Primeiro)); });
    connect(btanterior, &QPushButton::clicked, this, [this] { navega(int(Navegacao::Anterior)); });
    connect(btproximo, &QPushButton::clicked, this, [this] { navega(int(Navegacao::Proximo)); });
    connect(btultimo, &QPushButton::clicked, this, [this] { navega(int(Navegacao::Ultimo)); });
    connect(DBGrid1, &QTableView::activated, this, &TFrmClientes::escolheLinha);
}

void TFrmClientes::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    m_conv->defineEscFecha(true);

    Maiusculas(edpesquisa);
    for (QLineEdit* e : {edie, ednome, EdContato, EdFantasia, EdEndereco, EdBairro, EdCidade})
        Maiusculas(e);
    Maiusculas(cbestado);
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    cbestado->lineEdit()->setMaxLength(2);
    cbestado->setCurrentIndex(-1);
    Minusculas(Edemail);
    Minusculas(edhome);

    m_conv->campoDigitos(mecgc);
    m_conv->aoSair(mecgc, [this] { return saiCnpjCpf(); });
    m_conv->filtraCaracteres(ednome, &TFrmClientes::aceitaCaractereNome);
    m_conv->aoEntrar(EdCidade, [this] { entraCidade(); });
    m_conv->aoSair(EdCidade, [this] { return saiCidade(); });
    m_conv->campoData(medtnasc);
    m_conv->campoValor(edtaxaPME);
    m_conv->campoValor(edtaxaInd);

    // Up arrow = previous field and F12 = Gravar in every data field but the code and the rates.
    const QList<QWidget*> campos = {mecgc,    edie,     ednome,   EdContato, EdFantasia, EdEndereco,
                                    EdBairro, EdCidade, cbestado, mecep,     mefone1,    mefone2,
                                    mefone3,  cbsexo,   medtnasc, Edemail,   edhome,     Memo1};
    for (QWidget* c : campos) {
        m_conv->tecla(c, Qt::Key_Up, [c] { FiltroConvencoes::campoAnterior(c); });
        m_conv->tecla(c, Qt::Key_F12, [this] { gravar(); });
    }

    // Enter in the grid is the pick of the receivables form that opened the registry (a double click
    // never is one); without that form it shows the row, as `activated` does.
    const auto enter = [this] {
        const bool temLinha = m_modelo->aberto() && m_modelo->rowCount() > 0;
        const QSqlRecord r = temLinha ? m_modelo->record(qMax(0, LinhaAtual(DBGrid1))) : QSqlRecord();
        switch (RetornoConsulta(Consulta::Clientes, Gesto::Enter, temLinha ? &r : nullptr)) {
        case RetornoPick::Escrito:
            accept();
            break;
        case RetornoPick::NadaEscrito:
            break;
        case RetornoPick::SemChamador:
            escolheLinha();
            break;
        }
    };
    m_conv->tecla(DBGrid1, Qt::Key_Return, enter);
    m_conv->tecla(DBGrid1, Qt::Key_Enter, enter);

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
    m_modo->aoLimpar([this] { LimpaCliente(); });

    m_pesquisa = new PesquisaRegistro(m_modelo, QStringLiteral("clientes"), QStringLiteral("nome"), this);
    // Row 0 ("N/I") stands for "no insurer" in the producer-account lists: never listed, changed or
    // deleted here.
    m_pesquisa->condicaoFixa(QStringLiteral("`codigo` <> 0"));
    m_pesquisa->opcao(rbcodigo, QStringLiteral("codigo"), PesquisaRegistro::Criterio::Igual);
    m_pesquisa->opcao(rbnome, QStringLiteral("nome"), PesquisaRegistro::Criterio::Contem);
    m_pesquisa->opcao(rbfantasia, QStringLiteral("fantasia"), PesquisaRegistro::Criterio::Contem);
    m_pesquisa->opcao(rbcpf, QStringLiteral("cnpj_cpf"), PesquisaRegistro::Criterio::Igual);
    m_pesquisa->opcao(rbgeral, QString(), PesquisaRegistro::Criterio::Todos);
    m_pesquisa->liga(edpesquisa, DBGrid1, m_conv);
    m_pesquisa->aviso(lbLimite);
}

void TFrmClientes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    PageControl1->setCurrentWidget(tabConsulta);
    edpesquisa->setFocus();
}

int TFrmClientes::codigoSelecionado() const {
    const int linha = LinhaAtual(DBGrid1);
    return linha < 0 ? 0 : m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
}

bool TFrmClientes::aceitaCaractereNome(QChar c) {
    static const QString recusados =
        QStringLiteral("0123456789<>!@#$%&*()_-+={}[]?;:,.|/~^`\"'") +
        QStringLiteral("¨´çÇâÂàÀãÃéÉêÊèÈíÍîÎìÌæÆôòûùø£ØƒáÁóúñѪº¿®½¼ÓßÔÒõÕµþÚÛÙýÝ");
    return !recusados.contains(c);
}

// --- Routines ---------------------------------------------------------------------------------------

DadosCliente TFrmClientes::dadosTela() const {
    DadosCliente d;
    d.codigo = EdCodigo->text().toInt();
    d.cnpjCpf = Digitos(mecgc->text());
    d.ieRg = edie->text();
    d.nome = ednome->text();
    d.contato = EdContato->text();
    d.fantasia = EdFantasia->text();
    d.endereco = EdEndereco->text();
    d.bairro = EdBairro->text();
    d.cidade = EdCidade->text();
    d.estado = cbestado->currentText();
    d.cep = Digitos(mecep->text());
    d.fone1 = Digitos(mefone1->text());
    d.fone2 = Digitos(mefone2->text());
    d.fone3 = Digitos(mefone3->text());
    d.sexo = cbsexo->currentText().left(1);
    d.dtnasc = TextoParaData(medtnasc->text());
    d.email = Edemail->text();
    d.homepage = edhome->text();
    d.obs = Memo1->toPlainText();
    if (!edtaxaPME->text().trimmed().isEmpty())
        d.taxaPME = TextoParaValorOpcional(edtaxaPME->text());
    if (!edtaxaInd->text().trimmed().isEmpty())
        d.taxaInd = TextoParaValorOpcional(edtaxaInd->text());
    return d;
}

bool TFrmClientes::ValidaCliente() {
    const int vazio = PrimeiroCampoClienteVazio(dadosTela());
    if (vazio < 0)
        return true;
    QWidget* campos[] = {mecgc, ednome, EdEndereco, EdBairro, EdCidade};
    campos[vazio]->setFocus();
    Mensagens::mostra(this, QString::fromUtf8(kTituloValida), MensagensValidaCliente().at(vazio),
                      Mensagens::Icone::Erro);
    return false;
}

void TFrmClientes::mascaraCnpjCpf(const QString& digitos) {
    mecgc->setInputMask(QString::fromLatin1(digitos.size() < 12 ? kMascaraCpf : kMascaraCnpj));
    mecgc->setText(digitos);
}

void TFrmClientes::PreencheCliente() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const DadosCliente d = DadosClienteDoRegistro(m_modelo->record(linha));
    mascaraCnpjCpf(d.cnpjCpf);
    edie->setText(d.ieRg);
    edtaxaPME->setText(textoTaxa(d.taxaPME));
    edtaxaInd->setText(textoTaxa(d.taxaInd));
    EdCodigo->setText(QString::number(d.codigo));
    ednome->setText(d.nome);
    EdContato->setText(d.contato);
    EdFantasia->setText(d.fantasia);
    EdEndereco->setText(d.endereco);
    EdBairro->setText(d.bairro);
    EdCidade->setText(d.cidade);
    cbestado->setEditText(d.estado);
    mecep->setText(d.cep);
    mefone1->setText(d.fone1);
    mefone2->setText(d.fone2);
    mefone3->setText(d.fone3);
    if (d.sexo == QLatin1String("M"))
        cbsexo->setCurrentIndex(0);
    else if (d.sexo == QLatin1String("F"))
        cbsexo->setCurrentIndex(1);
    else if (d.sexo.isEmpty())
        cbsexo->setCurrentIndex(-1);
    medtnasc->setText(DataParaTexto(d.dtnasc));
    Edemail->setText(d.email);
    edhome->setText(d.homepage);
    Memo1->setPlainText(d.obs);
}

void TFrmClientes::LimpaCliente() {
    EdCodigo->clear();
    mecgc->clear();
    for (QLineEdit* e : {edie, ednome, EdContato, EdFantasia, EdEndereco, EdBairro, EdCidade, mecep, mefone1,
                         mefone2, mefone3, medtnasc, Edemail, edhome, edtaxaPME, edtaxaInd})
        e->clear();
    cbestado->setEditText(QString());
    cbsexo->setCurrentIndex(-1);
    Memo1->clear();
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmClientes::novo() {
    mecgc->setInputMask(QString()); // digits are typed freely
    LimpaCliente();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(tabCadastro);
    mecgc->setFocus();
}

void TFrmClientes::alterar() {
    if (EdCodigo->text().isEmpty()) {
        // Nothing shown to change.
        Mensagens::informa(this, QStringLiteral("Selecione um Cliente"));
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    PageControl1->setCurrentWidget(tabCadastro);
    mecgc->setFocus();
}

void TFrmClientes::gravar() {
    if (!m_modo->emEdicao())
        return;
    if (!ValidaCliente())
        return;
    // A date or rate the exit checks refused is not saved as empty.
    if (!isBlankDate(medtnasc->text()) && !ValidaDataCampo(medtnasc))
        return;
    for (QLineEdit* taxa : {edtaxaPME, edtaxaInd})
        if (!FormataValorCampo(taxa))
            return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    const DadosCliente d = dadosTela();
    int codigo = 0;
    if (!ExecutaSlot(this, [&] { codigo = GravaCliente(d, novo, m_ctx.usuario()); }))
        return;
    ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`nome` = ?"), {d.nome}); });
    mostraCodigo(codigo);
    m_modo->voltaConsulta();
}

// Puts the grid on the row of that code and shows it.
void TFrmClientes::mostraCodigo(int codigo) {
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            PreencheCliente();
            return;
        }
    }
    EdCodigo->setText(QString::number(codigo));
}

void TFrmClientes::excluir() {
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Cliente"));
        PageControl1->setCurrentWidget(tabConsulta);
        edpesquisa->setFocus();
        return;
    }
    const DadosCliente d = dadosTela();
    if (!ExecutaSlotOu(this, false, [&] {
            if (ClienteComMovimentacao(d.codigo)) {
                Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
                return false;
            }
            const int r = Mensagens::mostra(
                this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
            if (r != Mensagens::Sim)
                return false;
            ExcluiClienteBanco(d, m_ctx.usuario());
            return true;
        }))
        return;
    ExecutaSlot(this, [&] { m_modelo->reabre(); });
    LimpaCliente();
}

void TFrmClientes::cancelar() {
    m_modo->CancelaOuSai();
}

void TFrmClientes::escolheLinha() {
    if (LinhaAtual(DBGrid1) < 0)
        return;
    PreencheCliente();
    PageControl1->setCurrentWidget(tabCadastro);
}

void TFrmClientes::navega(int para) {
    if (NavegaRegistro(DBGrid1, Navegacao(para)))
        PreencheCliente();
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmClientes::saiCnpjCpf() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    if (digitos.size() == 11 || digitos.size() == 14) {
        if (ednome->text().isEmpty()) {
            bool existe = false;
            if (!ExecutaSlot(this, [&] { existe = CnpjCpfCadastrado(digitos); }))
                return true;
            if (existe) {
                MensagemSimples(this, QStringLiteral("Registro já cadastrado!"));
                m_modo->CancelaOuSai();
                ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`cnpj_cpf` = ?"), {digitos}); });
                return true;
            }
        }
        mascaraCnpjCpf(digitos);
        return true;
    }
    const int r = Mensagens::mostra(this, QStringLiteral("Atenção"),
                                    QStringLiteral("CNPJ/CPJ Inválido. Deseja Prosseguir?"),
                                    Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao);
    if (r == Mensagens::Sim)
        edie->setFocus();
    return true;
}

void TFrmClientes::entraCidade() {
    if (!EdCidade->text().isEmpty())
        return;
    EdCidade->setText(QStringLiteral("RAV IRUZ"));
    EdCidade->selectAll();
    QTimer::singleShot(0, EdCidade, [this] {
        if (EdCidade->hasFocus())
            EdCidade->selectAll();
    });
}

bool TFrmClientes::saiCidade() {
    if (!EdCidade->text().isEmpty())
        EdCidade->setText(RemoveAcentos(EdCidade->text()));
    return true;
}
