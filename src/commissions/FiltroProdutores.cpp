/*
 * Builds the pieces shared by the producers' report filter screens: grid rows for the period and
 * the other filters, the button row, the filling of the producer and branch lists, and the reading
 * of what was typed as codes and dates. A screen derived from FormRelatorioProdutores gets a root
 * layout that already holds the filter grid. It lays its own rows into `m_filtros` and calls
 * botoes() last, so the buttons sit at the foot. When "Visualizar" runs, the reading functions
 * turn the boxes' texts into codes and dates, or throw Recusa to refuse them.
 */
#include "commissions/FiltroProdutores.h"

#include "access/Filiais.h"
#include "commissions/core/CadastrosComissao.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The new boxes are handed back through references so the caller can pass them on to
// ConvencoesPeriodoProdutores and PeriodoEscolhido.
void LinhaPeriodoProdutores(QWidget* pai, QGridLayout* g, int linha, QLineEdit*& inicial, QLineEdit*& final) {
    inicial = new QLineEdit(pai);
    inicial->setObjectName(QStringLiteral("meinicial"));
    final = new QLineEdit(pai);
    final->setObjectName(QStringLiteral("mefinal"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(inicial);
    periodo->addWidget(new QLabel(QStringLiteral("à"), pai));
    periodo->addWidget(final);
    g->addWidget(new QLabel(QStringLiteral("Período"), pai), linha, 0);
    g->addLayout(periodo, linha, 1);
}

// Both boxes are registered as dates before they are paired as a period; the conventions object is
// parented to `form`, which owns it.
FiltroConvencoes* ConvencoesPeriodoProdutores(QWidget* form, QLineEdit* inicial, QLineEdit* final) {
    auto* conv = new FiltroConvencoes(form);
    conv->campoData(inicial);
    conv->campoData(final);
    VariantePeriodo variante;
    variante.limpaEVoltaAoInicio = true;
    conv->campoPeriodo(inicial, final, variante);
    return conv;
}

void LinhaFiltro(QWidget* pai, QGridLayout* g, int linha, const char* rotulo, QWidget* campo) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    g->addWidget(campo, linha, 1);
}

void BotoesVisualizarSair(QWidget* pai, QVBoxLayout* raiz, QPushButton*& visualizar, QPushButton*& sair) {
    auto* botoes = new QHBoxLayout;
    visualizar = new QPushButton(QStringLiteral("Visualizar"), pai);
    visualizar->setObjectName(QStringLiteral("btvisualizar"));
    sair = new QPushButton(QStringLiteral("Sair"), pai);
    sair->setObjectName(QStringLiteral("BitBtn1"));
    // With autoDefault off, pressing Enter in a filter box does not press either button of the
    // dialog.
    for (QPushButton* b : {visualizar, sair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
}

void EncheProdutores(QComboBox* c) {
    c->clear();
    for (const ItemCodigo& i : ItensProdutores())
        c->addItem(i.texto, i.codigo);
    // No item is chosen, so the text stays empty and CodigoEscolhido reads it as no filter.
    c->setCurrentIndex(-1);
}

void EncheFiliaisUsuario(QComboBox* c, const QString& usuario, int atual) {
    c->clear();
    for (const FilialUsuario& f : FiliaisUsuario(usuario))
        c->addItem(f.fantasia, f.filial);
    // With an empty list the index is -1; otherwise it is `atual`, and -1 there also leaves
    // nothing chosen.
    c->setCurrentIndex(c->count() > 0 ? atual : -1);
}

std::optional<int> CodigoEscolhido(QComboBox* c, const QString& mensagem, bool foca, QString* item) {
    if (c->currentText().isEmpty())
        return std::nullopt;
    // NomeGravado is applied to the typed text, then matched exactly but ignoring case, so
    // "centro" still finds the item "Centro".
    const int i = c->findText(NomeGravado(c->currentText()), Qt::MatchFixedString);
    if (i < 0)
        throw Recusa(mensagem, foca ? c->objectName() : QString());
    if (item)
        *item = c->itemText(i);
    return c->itemData(i).toInt();
}

void PeriodoEscolhido(const QLineEdit* inicial, const QLineEdit* final, QDate& inicio, QDate& fim) {
    inicio = TextoParaData(inicial->text());
    fim = TextoParaData(final->text());
    if (!inicio.isValid() || !fim.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), QString(), Recusa::Icone::Erro);
    // Equal start and end dates pass; only a strictly earlier end is refused.
    if (fim < inicio)
        throw Recusa(QStringLiteral("Data inferior à data inicial de pesquisa!!"));
}

FormRelatorioProdutores::FormRelatorioProdutores(QWidget* pai, ContextoSessao& contexto, const char* nome,
                                                 const QString& titulo)
    : QDialog(pai), m_ctx(contexto) {
    // The object name comes from the caller, so each screen keeps its own name.
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    // The grid is added to the root first, so whatever a screen adds later stacks below the
    // filters.
    m_raiz = new QVBoxLayout(this);
    m_filtros = new QGridLayout;
    m_raiz->addLayout(m_filtros);
}

void FormRelatorioProdutores::botoes() {
    QPushButton* sair = nullptr;
    BotoesVisualizarSair(this, m_raiz, btvisualizar, sair);
    ConectaSlot(btvisualizar, &QPushButton::clicked, this, [this] { visualizar(); });
    // Unlike "Visualizar", which goes through ConectaSlot, "Sair" is a plain connection to
    // close().
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
}
