#pragma once
// The printed layouts of the receivables search ("Re&latório"): the insurer totals, the insurer-break
// layout, the general layout with its tax line and the list layout with the seller. TFrmReceberImp
// holds nothing but these definitions; the rows come from RelatorioReceber.h.

#include "receivables/core/RelatorioReceber.h"
#include "reports/Relatorio.h"

#include <optional>

class TFrmReceberImp {
public:
    // Rows keyed by the grid's column names, plus "obs" and "vendedor".
    static Relatorio::Linhas linhas(const QList<LinhaRelatorioReceber>& linhas);
    static Relatorio::Linhas linhas(const QList<TotalSeguradora>& totais);

    // The insurer totals (A4 portrait): "Seguradora", "Valor R$", summary "Total Geral".
    static Relatorio::Definicao totaisSeguradora(const QString& titulo);
    // The insurer-break layout (Letter portrait): a group per run of equal `nome`, "Sub-Total" and
    // "Total Geral" of value, interest, fine and amount with charges.
    static Relatorio::Definicao quebraSeguradora(const QString& titulo);
    // The general layout (A4 portrait): totals of value and paid; with `imposto` the tax and net lines.
    static Relatorio::Definicao geral(const QString& titulo, std::optional<Taxa> percentualImposto);
    // The list layout (Letter portrait): with the seller and the client; "Total Geral . . . :".
    static Relatorio::Definicao lista(const QString& titulo);
};
