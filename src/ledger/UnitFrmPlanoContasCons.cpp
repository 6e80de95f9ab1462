/*
 * Builds the chart-of-accounts lookup dialog, which has a description field, an "Incluir" button
 * and a grid over a ModeloPlanoContas that is opened once when the dialog is built. Leaving the
 * description reopens the model with the query for that text. A double click hands the grid's
 * current row to RetornoConsulta and closes the dialog only when that returns Escrito. "Incluir"
 * runs the maintenance screen and then closes the model. RegistraConsultaPlanoContas binds
 * Consulta::PlanoContas to an opener that builds this dialog through AbreConsulta.
 */
#include "ledger/UnitFrmPlanoContasCons.h"

#include "access/ContextoSessao.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "ledger/core/PlanoContas.h"
#include "registries/ConsultaF10.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TFrmPlanoContasCons::TFrmPlanoContasCons(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Plano Contas - Consulta"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    eddescricao = CampoTexto(this, "eddescricao", 50);
    topo->addWidget(eddescricao, 1);
    btnovo = new QPushButton(QStringLiteral("Incluir"), this);
    btnovo->setAutoDefault(false);
    topo->addWidget(btnovo);
    raiz->addLayout(topo);
    m_modelo = new ModeloPlanoContas(this);
    m_modelo->defineMascara(false);
    DBGrid1 = GradeRegistro(this, m_modelo,
                            {{QStringLiteral("codigo"), QStringLiteral("Classificação")},
                             {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                             {QStringLiteral("resumo"), QStringLiteral("Segmento")}});
    raiz->addWidget(DBGrid1, 1);
    resize(640, 480);

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(eddescricao, TipoCampo::Texto, QStringLiteral("Descrição"));
    // The exit handler always returns true, so the description field never holds on to the focus,
    // whether or not a search ran.
    m_conv->aoSair(eddescricao, [this] {
        pesquisa();
        return true;
    });
    // Enter in the grid moves on, as everywhere else in this screen; only a double click picks.
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        m_conv->tecla(DBGrid1, tecla, [this] { FiltroConvencoes::proximoCampo(DBGrid1); });
    ConectaSlot(DBGrid1, &QTableView::doubleClicked, this, [this] { retorna(); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { incluir(); });

    // The model is opened at construction, before any search, so the grid has rows as soon as the
    // dialog appears.
    ExecutaSlot(this, [this] { m_modelo->abreTodos(); });
}

TFrmPlanoContasCons::~TFrmPlanoContasCons() = default;

void TFrmPlanoContasCons::pesquisa() {
    const QString texto = eddescricao->text();
    if (texto.isEmpty())
        return;
    ExecutaSlot(this, [&] {
        // SqlPlanoPorDescricao gives the statement text and its values apart, and the model
        // receives both separately rather than one string with the typed text in it.
        const ConsultaSql c = SqlPlanoPorDescricao(texto);
        m_modelo->abre(c.texto, c.valores);
    });
}

void TFrmPlanoContasCons::retorna() {
    const int linha = LinhaAtual(DBGrid1);
    QSqlRecord registro;
    // A row counts only when the model is open and the current row lies in 0 to rowCount - 1;
    // otherwise, for instance after incluir closed the model, RetornoConsulta gets a null record.
    const bool temLinha = m_modelo->aberto() && linha >= 0 && linha < m_modelo->rowCount();
    if (temLinha)
        registro = m_modelo->record(linha);
    // Any result other than RetornoPick::Escrito leaves the dialog open so the user can pick
    // again.
    if (RetornoConsulta(Consulta::PlanoContas, Gesto::DuploClique, temLinha ? &registro : nullptr) ==
        RetornoPick::Escrito)
        accept();
}

void TFrmPlanoContasCons::incluir() {
    {
        // The braces end the maintenance screen's lifetime before the lookup's model is closed.
        TFrmPlanoContas manutencao(this, m_ctx);
        ExecutaConsulta(manutencao);
    }
    // Closing rather than reopening means codes added in the maintenance screen show only after
    // the next description search.
    m_modelo->fecha();
}

void RegistraConsultaPlanoContas() {
    defineAberturaConsulta(Consulta::PlanoContas, [](QWidget* pai, ContextoSessao& contexto) {
        AbreConsulta<TFrmPlanoContasCons>(pai, contexto);
    });
}
