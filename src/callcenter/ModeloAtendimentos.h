#pragma once
// The grid of call-center contacts: the rows of the list statement (callcenter/core/Atendimento.h)
// shown as the screens show them: the code sets by their names, times "99:99", amounts "#,##0.00",
// the telephone through its mask. A screen may colour the rows.

#include "ui/ConvencoesDados.h"

#include <QColor>
#include <functional>

class ModeloAtendimentos : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;

    // The text colour of a row (an invalid colour: the grid's own).
    void defineCor(std::function<QColor(int linha)> cor) { m_cor = std::move(cor); }

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    std::function<QColor(int)> m_cor;
};
