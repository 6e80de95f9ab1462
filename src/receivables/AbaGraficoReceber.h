#pragma once
// The "&Gráfico" tab of the receivables screen: the documents of a due period (and a client) as three
// bars, total, paid and still to receive. It builds its widgets into the screen's fields (TFrmReceber's
// members).

#include "receivables/core/RelatorioReceber.h"

#include <QWidget>

class FiltroConvencoes;
class TFrmReceber;

class AbaGraficoReceber : public QWidget {
    Q_OBJECT
public:
    explicit AbaGraficoReceber(TFrmReceber& f);
    // The field rules of the tab.
    void instalaConvencoes(FiltroConvencoes* conv);

    // "G&erar" and the client's exit.
    void geraGrafico();
    bool saiClienteII();
    const BarrasReceber& barras() const { return m_barras; }

private:
    TFrmReceber& m_f;
    BarrasReceber m_barras; // the chart's values ("Total à Receber" has its own)
};
