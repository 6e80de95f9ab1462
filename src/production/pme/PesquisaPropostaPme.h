#pragma once
#include "ui/ConvencoesDados.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

// The search tab of the company health-plan form: every company proposal ("01") with its seller,
// insurer, product and company, found by proposal number, CNPJ, company name, policy number or all
// of them, in proposal-number order, each row painted in the colour of its status.

enum class OpcaoPesquisaPme { Proposta, Cnpj, Geral, Nome, Apolice };

// Most rows a search shows; a search that reaches it asks for a narrower text.
constexpr int LimitePesquisaPme = 1000;

struct ComandoPesquisaPme {
    QString texto;
    QVariantList valores;
};

// How many proposals, in listing order, the first step of a search by name reads.
constexpr int JanelaNomePme = 20000;

// The statements of a search for `texto` (as typed), tried in order until one fills the limit (the
// last one's rows otherwise). "Proposta", "Apólice" and "CNPJ" compare the whole text (the CNPJ as its
// 14 stored digits); "Nome" looks for the text inside the company name; "Geral" lists every company
// proposal. At most `limite` rows.
QList<ComandoPesquisaPme> SqlPesquisaPme(OpcaoPesquisaPme opcao, const QString& texto,
                                         int limite = LimitePesquisaPme);

// Font colour of a status ("01" to "08"); an invalid colour for any other (the grid's own colour).
QColor CorStatusPme(int status);
// The legend of the search tab: colour and text, in order.
QList<QPair<QColor, QString>> LegendaStatusPme();

// A grid dataset whose dates show as dd/mm/yyyy (empty for a missing date) and, when a status
// column is named, whose rows take the colour of their status.
class ModeloPme : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;

    void defineColunaStatus(const QString& coluna) { m_colunaStatus = coluna; }
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    QString m_colunaStatus;
};

// The search grid's dataset.
class ModeloPesquisaPme : public ModeloPme {
    Q_OBJECT
public:
    explicit ModeloPesquisaPme(QObject* pai = nullptr);

    // Runs the search (throws ErroBanco; the grid then empties).
    void pesquisa(OpcaoPesquisaPme opcao, const QString& texto, int limite = LimitePesquisaPme);
    // Whether the last search stopped at its limit.
    bool limitado() const { return m_limitado; }
    // The proposal code of a row, 0 for none.
    int codigo(int linha) const;
    // How many of the search's statements the last search ran.
    int executados() const { return m_executados; }

private:
    bool m_limitado = false;
    int m_executados = 0;
};
