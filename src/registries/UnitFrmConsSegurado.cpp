/*
 * Implements the insured-person search dialog: a choice of Nome, CNPJ/CPF or Geral, a text field
 * and a grid over one ModeloRegistro. Leaving the text field runs pesquisa, which picks the option
 * and calls abre; clicking Geral lists with no text. abre builds the query with
 * SqlPesquisaSegurado, shows a notice when the row limit is reached and puts the grid on its first
 * row. Enter on the grid passes linhaAtual to RetornoConsulta and closes the dialog when the pick
 * was written.
 */
#include "registries/UnitFrmConsSegurado.h"

#include "registries/ConsultaF10.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmConsSegurado::TFrmConsSegurado(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmConsSegurado"));
    setWindowTitle(QStringLiteral("Consulta Segurado"));

    auto* raiz = new QVBoxLayout(this);
    QGroupBox* GroupBox1 = CaixaOpcoes(this, QStringLiteral("Opção"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Nome is the option checked at start.
    rbnome = Opcao(GroupBox1, QStringLiteral("Nome"), QStringLiteral("rbnome"), true);
    rbcnpj = Opcao(GroupBox1, QStringLiteral("CNPJ/CPF"), QStringLiteral("rbcnpj"));
    rbgeral = Opcao(GroupBox1, QStringLiteral("Geral"), QStringLiteral("rbgeral"));
    raiz->addWidget(GroupBox1);

    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), this));
    edpesquisa = CampoTexto(this, "edpesquisa", 70);
    lp->addWidget(edpesquisa, 1);
    raiz->addLayout(lp);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloRegistro(this);
    DBGrid1->setModel(m_modelo);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("cnpj_cpf"), QStringLiteral("CNPJ/CPF")},
                             {QStringLiteral("nome"), QStringLiteral("Nome do Segurado")},
                             {QStringLiteral("fone1"), QStringLiteral("Fone 01")},
                             {QStringLiteral("fone2"), QStringLiteral("Fone 02")},
                             {QStringLiteral("email"), QStringLiteral("E-mail")},
                             {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                             {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                             {QStringLiteral("cep"), QStringLiteral("CEP")},
                             {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                             {QStringLiteral("estado"), QStringLiteral("UF")}});
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);
    // Shown by abre only when a result reaches LimitePesquisaSegurado rows.
    lbLimite = new QLabel(
        QStringLiteral("Exibidos os primeiros %1 segurados. Refine a pesquisa.").arg(LimitePesquisaSegurado),
        this);
    lbLimite->setObjectName(QStringLiteral("lbLimite"));
    lbLimite->setVisible(false);
    raiz->addWidget(lbLimite);

    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QStringLiteral("Cancelar"), lb);
    raiz->addLayout(lb);
    resize(900, 500);

    m_conv = new FiltroConvencoes(this);
    Maiusculas(edpesquisa);
    m_conv->campo(edpesquisa, TipoCampo::Texto, QStringLiteral("Pesquisar"));
    // Enter typed in the search text neither moves on nor searches: the search runs when the field is
    // left.
    m_conv->tecla(edpesquisa, Qt::Key_Return, [] {});
    m_conv->tecla(edpesquisa, Qt::Key_Enter, [] {});
    // Searches on leaving and never holds the focus back.
    m_conv->aoSair(edpesquisa, [this] {
        pesquisa();
        return true;
    });
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { retornoGrade(); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { retornoGrade(); });
    // Only a click on Geral lists at once; typed text with Geral checked goes through pesquisa.
    connect(rbgeral, &QRadioButton::clicked, this, [this] { geral(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmConsSegurado::~TFrmConsSegurado() = default;

void TFrmConsSegurado::abre(OpcaoSegurado opcao, const QString& texto) {
    // Hidden first, so a query that fails leaves no notice from an earlier search.
    lbLimite->setVisible(false);
    ExecutaSlot(this, [&] {
        const ComandoSegurado comando = SqlPesquisaSegurado(opcao, texto);
        m_modelo->abre(comando.texto, comando.valores);
        // Reaching the limit exactly counts: a result of exactly LimitePesquisaSegurado rows shows
        // the notice.
        lbLimite->setVisible(m_modelo->rowCount() >= LimitePesquisaSegurado);
        if (m_modelo->rowCount() > 0)
            PosicionaLinha(DBGrid1, 0);
    });
}

void TFrmConsSegurado::pesquisa() {
    const QString texto = edpesquisa->text();
    // An empty text runs no search and keeps the current list.
    if (texto.isEmpty())
        return;
    // With neither Nome nor CNPJ/CPF checked the option is Geral.
    const OpcaoSegurado opcao = rbnome->isChecked()   ? OpcaoSegurado::Nome
                                : rbcnpj->isChecked() ? OpcaoSegurado::CnpjCpf
                                                      : OpcaoSegurado::Geral;
    abre(opcao, texto);
}

void TFrmConsSegurado::geral() {
    abre(OpcaoSegurado::Geral, QString());
    // The text is cleared and focus moves to the grid for picking.
    edpesquisa->clear();
    DBGrid1->setFocus();
}

const QSqlRecord* TFrmConsSegurado::linhaAtual() {
    // nullptr when no search has opened the model or it has no rows.
    if (!m_modelo->aberto() || m_modelo->rowCount() == 0)
        return nullptr;
    // The row is copied into m_linha so the pointer stays valid after the call; with no current
    // row the first one is used.
    m_linha = m_modelo->record(qMax(0, LinhaAtual(DBGrid1)));
    return &m_linha;
}

void TFrmConsSegurado::retornoGrade() {
    // The dialog closes only when the pick was written to the opener; otherwise it stays open.
    if (RetornoConsulta(Consulta::ConsSegurado, Gesto::Enter, linhaAtual()) == RetornoPick::Escrito)
        accept();
}
