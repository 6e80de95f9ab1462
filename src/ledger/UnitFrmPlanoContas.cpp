/*
 * Maintains the chart of accounts: a grid of every code beside a panel with the code, the
 * description and the months of the year. Choosing a grid row fills the panel and keeps that row
 * as loaded (m_carregado), which the save and delete calls receive so that a row changed elsewhere
 * meanwhile is not overwritten. A new code is checked when the code field is left and again just
 * before writing. Entering the description of a code already registered abandons the entry, and
 * leaving a filled description of a new code saves it. After a save, or a write refused, the chart
 * is read again and the panel placed back on the code it showed.
 */
#include "ledger/UnitFrmPlanoContas.h"

#include "access/ContextoSessao.h"
#include "ledger/UnitFrmRelplano.h"
#include "ledger/core/PlanoContas.h"
#include "registries/ConsultaF10.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

// --- The grid's dataset -----------------------------------------------------------------------------

void ModeloPlanoContas::abreTodos() {
    const ConsultaSql c = SqlPlanoTodos();
    abre(c.texto, c.valores);
}

// A linear scan of the loaded rows, comparing the stored code as text; reabre takes -1 to mean the
// account no longer exists.
int ModeloPlanoContas::linhaDoCodigo(const QString& codigo) const {
    for (int i = 0; i < rowCount(); ++i)
        if (valor(i, QStringLiteral("codigo")).toString() == codigo)
            return i;
    return -1;
}

QVariant ModeloPlanoContas::data(const QModelIndex& indice, int papel) const {
    // Only the display role of the code column goes through FormataCodigoPlano, and only while the
    // mask is on; other roles and columns pass through unchanged.
    if (m_mascara && papel == Qt::DisplayRole && indice.isValid() &&
        indice.column() == record().indexOf(QStringLiteral("codigo")))
        return FormataCodigoPlano(ModeloRegistro::data(indice, papel).toString());
    return ModeloRegistro::data(indice, papel);
}

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoContas::TFrmPlanoContas(QWidget* parent, ContextoSessao& ctx) : TelaMeses(parent, ctx) {
    setWindowTitle(QStringLiteral("Plano de Contas"));
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(dbclassificacao, TipoCampo::Codigo, QStringLiteral("Classificação"));
    m_conv->campo(eddescricao, TipoCampo::Texto, QStringLiteral("Descrição"));
    Maiusculas(eddescricao);
    m_conv->aoSair(dbclassificacao, [this] { return saiCodigo(); });
    m_conv->aoEntrar(eddescricao, [this] { entraDescricao(); });
    m_conv->aoSair(eddescricao, [this] { return saiDescricao(); });

    ligaBarra(true, nullptr, [this] { LimpaPlanoConta(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { relatorio(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this, [this] { PreenchePlanoConta(); });
    // A save or delete refused because another station changed the account: the chart is read again and
    // the panel shows the account as stored now (nothing typed is kept).
    AoRegistroAlterado(this, [this] {
        // The code is taken from the loaded record, not from the field, so a new code that was
        // typed but never stored cannot pick a row.
        const QString mostrada =
            m_carregado.vazio() ? QString() : m_carregado.valor(QStringLiteral("codigo")).toString();
        m_modo->voltaConsulta();
        dbclassificacao->setReadOnly(false);
        // With nothing loaded (a new entry), the grid is read again on its current code; otherwise
        // reabre repositions on the loaded code, or empties the panel when that code is gone.
        if (mostrada.isEmpty())
            ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")});
        else
            reabre(mostrada);
    });

    ExecutaSlot(this, [this] { m_modelo->abreTodos(); });
}

TFrmPlanoContas::~TFrmPlanoContas() = default;

void TFrmPlanoContas::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    criaBarra(barra);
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

    QGridLayout* g = criaPainel();
    dbclassificacao = new QLineEdit(P_Dados);
    dbclassificacao->setObjectName(QStringLiteral("dbclassificacao"));
    // Ten digits in groups of 1, 2, 3 and 4; codigo() keeps only the digits, so "1.02.003.0004"
    // gives "1020030004".
    dbclassificacao->setInputMask(QStringLiteral("0.00.000.0000; "));
    eddescricao = new QLineEdit(P_Dados);
    eddescricao->setObjectName(QStringLiteral("eddescricao"));
    eddescricao->setMaxLength(60);
    EdSaldoAnt = campoMostra(QStringLiteral("EdSaldoAnt"));
    g->addWidget(rotuloPainel(QStringLiteral("Classificação")), 0, 0);
    g->addWidget(dbclassificacao, 0, 1);
    g->addWidget(rotuloPainel(QStringLiteral("Descrição")), 1, 0);
    g->addWidget(eddescricao, 1, 1, 1, 3);
    criaMeses(g, 2);
    corpo->addWidget(P_Dados);
    raiz->addLayout(corpo, 1);
    resize(980, 560);
}

QString TFrmPlanoContas::codigo() const {
    return Digitos(dbclassificacao->text());
}

void TFrmPlanoContas::LimpaPlanoConta() {
    // Emptying m_carregado together with the panel means a later refused write finds no loaded
    // account and only rereads the grid.
    m_carregado = RegistroCarregado();
    dbclassificacao->clear();
    dbclassificacao->setReadOnly(false);
    eddescricao->clear();
    EdSaldoAnt->clear();
    limpaMeses();
}

void TFrmPlanoContas::PreenchePlanoConta() {
    // With no current row, the panel and m_carregado keep what they held.
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    // The whole row is kept, not just the code, so a later save or delete can tell whether the
    // stored row still matches it.
    m_carregado =
        RegistroCarregado(QStringLiteral("planocontas"), QStringLiteral("codigo"), m_modelo->record(linha));
    const QString cod = m_modelo->valor(linha, QStringLiteral("codigo")).toString();
    dbclassificacao->setText(cod);
    eddescricao->setText(m_modelo->valor(linha, QStringLiteral("descricao")).toString());
    mostraMeses(MovimentoAno::deRegistro(m_modelo->record(linha)));
}

void TFrmPlanoContas::navega(Navegacao para) {
    // When the grid did not move, the panel is not refilled.
    if (!NavegaRegistro(DBGrid1, para))
        return;
    ExecutaSlot(this, [this] { PreenchePlanoConta(); });
}

void TFrmPlanoContas::novo() {
    LimpaPlanoConta();
    entraEdicao(ControleModo::Edicao::Novo, dbclassificacao);
}

void TFrmPlanoContas::alterar() {
    // The code field becomes read-only for an alteration, so only the description of an existing
    // account can change.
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
    // Only a new entry with a code typed is checked; alterations and an empty code leave freely.
    if (m_modo->edicao() != ControleModo::Edicao::Novo || codigo().isEmpty())
        return true;
    VerificacaoCodigoPlano v;
    bool ok = false;
    ExecutaSlot(this, [&] {
        v = VerificaCodigoNovoPlano(codigo());
        ok = true;
    });
    // When the check itself failed inside ExecutaSlot, leaving is allowed; gravar runs the same
    // check again before writing.
    if (!ok)
        return true;
    switch (v.acao) {
    case VerificacaoCodigoPlano::Acao::Aceita:
        return true;
    // FicaNoCodigo keeps the user on the code; CancelaEntrada shows its messages and drops the
    // whole new entry.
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
    // Any value outside the three cases lets the field be left.
    return true;
}

void TFrmPlanoContas::entraDescricao() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo || codigo().isEmpty())
        return;
    bool existe = false;
    // A code that already exists ends the new entry here, before a description is typed for it.
    ExecutaSlot(this, [&] { existe = PlanoContaExiste(codigo()); });
    if (!existe)
        return;
    MensagemSimples(this, MensagemPlanoJaCadastrado());
    abandona();
}

bool TFrmPlanoContas::saiDescricao() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo)
        return true;
    // A description of spaces only refuses the exit; a filled one saves at once, so this exit is
    // the save of a new code.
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
    // Whether the entry is new, and its code, are read before the slot runs, so the checks and the
    // write use the same values.
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    const QString cod = codigo();
    ExecutaSlot(this, [&] {
        ConfereCampos(P_Dados);
        // A new code that its own checks refuse is never written (their messages were shown on leaving
        // the code field).
        if (novo && VerificaCodigoNovoPlano(cod).acao != VerificacaoCodigoPlano::Acao::Aceita) {
            dbclassificacao->setFocus();
            return;
        }
        const ResultadoPlano r =
            GravaPlanoConta(cod, eddescricao->text(), novo, m_ctx.usuario(), m_carregado);
        // On a refused write the message is shown and the entry abandoned, with no reread here.
        if (!r.gravado) {
            MensagemSimples(this, r.mensagem);
            abandona();
            return;
        }
        m_modo->voltaConsulta();
        dbclassificacao->setReadOnly(false);
        // Rereading places the grid and panel on the saved code; the focus goes to Novo, ready for
        // the next account.
        reabre(cod);
        btnovo->setFocus();
    });
}

void TFrmPlanoContas::reabre(const QString& codigo) {
    m_modelo->abreTodos();
    const int linha = m_modelo->linhaDoCodigo(codigo);
    // The code is missing after the reread (deleted meanwhile): the panel is emptied rather than
    // left on a stale account.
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
        // The loaded row goes with the delete so that a changed row is not removed; the chart is
        // then reread and the panel emptied.
        ExcluiPlanoConta(cod, eddescricao->text(), m_ctx.usuario(), m_carregado);
        m_modelo->abreTodos();
        LimpaPlanoConta();
    });
}

void TFrmPlanoContas::relatorio() {
    // The report form lives on the stack for the span of ExecutaConsulta.
    TFrmRelplano rel(this, m_ctx);
    ExecutaConsulta(rel);
}
