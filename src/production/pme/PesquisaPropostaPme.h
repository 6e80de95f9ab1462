#pragma once
#include "production/pme/core/PesquisaPropostaPme.h"
#include "ui/ConvencoesDados.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The search grid of the company health-plan form (its statements are in core/PesquisaPropostaPme.h),
// each row painted in the colour of its status.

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

    // Runs the search (throws ErroBanco; the grid then empties); a name is looked for without the blanks
    // typed at its ends. `inicioRaro`: see PesquisaNomePme::InicioRaro.
    void pesquisa(OpcaoPesquisaPme opcao, const QString& texto, int limite = LimitePesquisaPme,
                  int inicioRaro = PesquisaNomePme::InicioRaro);
    // Whether the last search stopped at its limit.
    bool limitado() const { return m_limitado; }
    // The proposal code of a row, 0 for none.
    int codigo(int linha) const;
    // The statements the last search ran, in order.
    const QList<ComandoPesquisaPme>& executados() const { return m_executados; }

private:
    void executa(const ComandoPesquisaPme& comando);
    bool m_limitado = false;
    QList<ComandoPesquisaPme> m_executados;
};
