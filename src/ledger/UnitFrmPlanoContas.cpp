#include "ledger/UnitFrmPlanoContas.h"

#include "access/ContextoSessao.h"
#include "ledger/UnitFrmRelplano.h"
#include "ledger/core/PlanoContas.h"
#include "registries/ConsultaF10.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// --- The grid's dataset -----------------------------------------------------------------------------

void ModeloPlanoContas::abreTodos() {
    const ConsultaSql c = SqlPlanoTodos();
    abre(c.texto, c.valores);
}

int ModeloPlanoContas::linhaDoCodigo(const QString& codigo) const {
    for (int i = 0; i < rowCount(); ++i)
        if (valor(i, QStringLiteral("codigo")).toString() == codigo)
            return i;
    return -1;
}

QVariant ModeloPlanoContas::data(const QModelIndex& indice, int papel) const {
    if (m_mascara && papel == Qt::DisplayRole && indice.isValid() &&
        indice.column() == record().indexOf(QStringLiteral("codigo")))
        return FormataCodigoPlano(ModeloRegistro::data(indice, papel).toString());
    return ModeloRegistro::data(indice, papel);
}

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoContas::TFrmPlanoContas(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Plano de Contas"));
    montaTela();

    m_conv = new FiltroConvencoes(this);
    Maiusculas(eddescricao);
    m_conv->aoSair(dbclassificacao, [this] { return saiCodigo(); });
    m_conv->aoEntrar(eddescricao, [this] { entraDescricao(); });
    m_conv->aoSair(eddescricao, [this] { return saiDescricao(); });

    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar([this] { LimpaPlanoConta(); });
    m_modo->ModoConsulta();

    ConectaSlot(btprimeiro, &QPushButton::clicked, this, [this] { navega(0); });
    ConectaSlot(btanterior, &QPushButton::clicked, this, [this] { navega(1); });
    ConectaSlot(btproximo, &QPushButton::clicked, this, [this] { navega(2); });
    ConectaSlot(btultimo, &QPushButton::clicked, this, [this] { navega(3); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { relatorio(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this, [this] { PreenchePlanoConta(); });

    ExecutaSlot(this, [this] { m_modelo->abreTodos(); });
}

TFrmPlanoContas::~TFrmPlanoContas() = default;

void TFrmPlanoContas::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    const auto botao = [this, barra](const QString& texto, const QString& dica = QString()) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btprimeiro = botao(QStringLiteral("|<"), QStringLiteral("Primeiro Registro"));
    btanterior = botao(QStringLiteral("<"), QStringLiteral("Registro Anterior"));
    btproximo = botao(QStringLiteral(">"), QStringLiteral("Próximo Registro"));
    btultimo = botao(QStringLiteral(">|"), QStringLiteral("Último Registro"));
    btnovo = botao(QStringLiteral("Novo"));
    btgravar = botao(QStringLiteral("Gravar"));
    btalterar = botao(QStringLiteral("Alterar"));
    btexcluir = botao(QStringLiteral("Excluir"));
    btrelatorio = botao(QStringLiteral("Relatório"));
    btcancelar = botao(QStringLiteral("Sair"));
    barra->addStretch();
    raiz->addLayout(barra);

    auto* corpo = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloPlanoContas(this);
    DBGrid1->setModel(m_modelo);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("codigo"), QStringLiteral("Classificação")},
                             {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    corpo->addWidget(DBGrid1, 1);

    P_Dados = new QFrame(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    auto* g = new QGridLayout(P_Dados);
    dbclassificacao = new QLineEdit(P_Dados);
    dbclassificacao->setObjectName(QStringLiteral("dbclassificacao"));
    dbclassificacao->setInputMask(QStringLiteral("0.00.000.0000; "));
    eddescricao = new QLineEdit(P_Dados);
    eddescricao->setObjectName(QStringLiteral("eddescricao"));
    eddescricao->setMaxLength(60);
    const auto mostra = [this](const QString& nome) {
        // Display only: never typed into, never reached by Enter.
        auto* e = new QLineEdit(P_Dados);
        e->setObjectName(nome);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EdSaldoAnt = mostra(QStringLiteral("EdSaldoAnt"));
    int linha = 0;
    g->addWidget(new QLabel(QStringLiteral("Classificação"), P_Dados), linha, 0);
    g->addWidget(dbclassificacao, linha, 1);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Descrição"), P_Dados), linha, 0);
    g->addWidget(eddescricao, linha, 1, 1, 3);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Anterior R$"), P_Dados), linha, 0);
    g->addWidget(EdSaldoAnt, linha, 1);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Entrada R$"), P_Dados), linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Saída R$"), P_Dados), linha, 2);
    g->addWidget(new QLabel(QStringLiteral("Saldo R$"), P_Dados), linha, 3);
    const QStringList sufixos = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                 "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int m = 0; m < 12; ++m) {
        ++linha;
        g->addWidget(new QLabel(QString::fromUtf8(kMeses[m]), P_Dados), linha, 0);
        EdEnt[m] = mostra(QStringLiteral("EdEnt") + sufixos.at(m));
        edSai[m] = mostra(QStringLiteral("edSai") + sufixos.at(m));
        edSld[m] = mostra(QStringLiteral("edSld") + sufixos.at(m));
        g->addWidget(EdEnt[m], linha, 1);
        g->addWidget(edSai[m], linha, 2);
        g->addWidget(edSld[m], linha, 3);
    }
    corpo->addWidget(P_Dados);
    raiz->addLayout(corpo, 1);
    resize(980, 560);
}

QString TFrmPlanoContas::codigo() const {
    return Digitos(dbclassificacao->text());
}

void TFrmPlanoContas::LimpaPlanoConta() {
    dbclassificacao->clear();
    dbclassificacao->setReadOnly(false);
    eddescricao->clear();
    EdSaldoAnt->clear();
    for (int m = 0; m < 12; ++m) {
        EdEnt[m]->clear();
        edSai[m]->clear();
        edSld[m]->clear();
    }
}

void TFrmPlanoContas::PreenchePlanoConta() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const QString cod = m_modelo->valor(linha, QStringLiteral("codigo")).toString();
    dbclassificacao->setText(cod);
    eddescricao->setText(m_modelo->valor(linha, QStringLiteral("descricao")).toString());
    const MovimentoAno ano = MovimentoAno::deRegistro(m_modelo->record(linha));
    EdSaldoAnt->setText(ano.saldoAnt.formata());
    for (int m = 0; m < 12; ++m) {
        EdEnt[m]->setText(ano.cred[m].formata());
        edSai[m]->setText(ano.deb[m].formata());
        edSld[m]->setText(SaldoFimMes(ano, m + 1).formata());
    }
}

void TFrmPlanoContas::navega(int para) {
    static const Navegacao destinos[] = {Navegacao::Primeiro, Navegacao::Anterior, Navegacao::Proximo,
                                         Navegacao::Ultimo};
    if (para < 0 || para > 3 || !NavegaRegistro(DBGrid1, destinos[para]))
        return;
    ExecutaSlot(this, [this] { PreenchePlanoConta(); });
}

void TFrmPlanoContas::novo() {
    LimpaPlanoConta();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    dbclassificacao->setFocus();
}

void TFrmPlanoContas::alterar() {
    if (codigo().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione uma Conta"));
        DBGrid1->setFocus();
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    dbclassificacao->setReadOnly(true);
    eddescricao->setFocus();
}

void TFrmPlanoContas::abandona() {
    m_modo->CancelaOuSai();
    btnovo->setFocus();
}

bool TFrmPlanoContas::saiCodigo() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo || codigo().isEmpty())
        return true;
    VerificacaoCodigoPlano v;
    bool ok = false;
    ExecutaSlot(this, [&] {
        v = VerificaCodigoNovoPlano(codigo());
        ok = true;
    });
    if (!ok)
        return true;
    switch (v.acao) {
    case VerificacaoCodigoPlano::Acao::Aceita:
        return true;
    case VerificacaoCodigoPlano::Acao::FicaNoCodigo:
        dbclassificacao->setFocus();
        for (const QString& m : std::as_const(v.mensagens))
            MensagemSimples(this, m);
        return false;
    case VerificacaoCodigoPlano::Acao::CancelaEntrada:
        for (const QString& m : std::as_const(v.mensagens))
            MensagemSimples(this, m);
        abandona();
        return false;
    }
    return true;
}

void TFrmPlanoContas::entraDescricao() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo || codigo().isEmpty())
        return;
    bool existe = false;
    ExecutaSlot(this, [&] { existe = PlanoContaExiste(codigo()); });
    if (!existe)
        return;
    MensagemSimples(this, MensagemPlanoJaCadastrado());
    abandona();
}

bool TFrmPlanoContas::saiDescricao() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo)
        return true;
    if (eddescricao->text().trimmed().isEmpty()) {
        eddescricao->setFocus();
        return false;
    }
    gravar();
    return true;
}

void TFrmPlanoContas::gravar() {
    if (!m_modo->emEdicao())
        return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    const QString cod = codigo();
    ExecutaSlot(this, [&] {
        // A new code that its own checks refuse is never written (their messages were shown on leaving
        // the code field).
        if (novo && VerificaCodigoNovoPlano(cod).acao != VerificacaoCodigoPlano::Acao::Aceita) {
            dbclassificacao->setFocus();
            return;
        }
        const ResultadoPlano r = GravaPlanoConta(cod, eddescricao->text(), novo, m_ctx.usuario());
        if (!r.gravado) {
            MensagemSimples(this, r.mensagem);
            abandona();
            return;
        }
        m_modo->voltaConsulta();
        dbclassificacao->setReadOnly(false);
        reabre(cod);
        btnovo->setFocus();
    });
}

void TFrmPlanoContas::reabre(const QString& codigo) {
    m_modelo->abreTodos();
    const int linha = m_modelo->linhaDoCodigo(codigo);
    if (linha < 0) {
        LimpaPlanoConta();
        return;
    }
    PosicionaLinha(DBGrid1, linha);
    PreenchePlanoConta();
}

void TFrmPlanoContas::excluir() {
    const QString cod = codigo();
    if (cod.isEmpty()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Clique numa conta para excluí-la"),
                          Mensagens::Icone::Nenhum, Mensagens::Ok);
        DBGrid1->setFocus();
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja apagar o registro?")))
        return;
    ExecutaSlot(this, [&] {
        ExcluiPlanoConta(cod, eddescricao->text(), m_ctx.usuario());
        m_modelo->abreTodos();
        LimpaPlanoConta();
    });
}

void TFrmPlanoContas::cancelar() {
    m_modo->CancelaOuSai();
}

void TFrmPlanoContas::relatorio() {
    TFrmRelplano rel(this, m_ctx);
    ExecutaConsulta(rel);
}
