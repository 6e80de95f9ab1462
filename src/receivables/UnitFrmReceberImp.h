#pragma once
// The printed layouts of the receivables search ("Re&latório"): the insurer totals, the insurer-break
// layout, the general layout with its tax line and the list layout with the seller. TFrmReceberImp
// holds nothing but these definitions; the rows come from RelatorioReceber.h.

#include "receivables/core/RelatorioReceber.h"
#include "reports/Relatorio.h"

#include <optional>

class TFrmReceberImp {
public:
    // The columns each layout prints (the grid's column names, "obs" and "vendedor").
    static const QStringList& colunasQuebra();
    static const QStringList& colunasGeral();
    static const QStringList& colunasLista();
    // The report rows over one shared list of `colunas`: a row holds only its values.
    static Relatorio::Linhas linhas(const ListaRelatorioReceber& linhas, const QStringList& colunas);
    // Rows with every column of the three layouts.
    static Relatorio::Linhas linhas(const ListaRelatorioReceber& linhas);
    static Relatorio::Linhas linhas(const QList<TotalSeguradora>& totais);
    // `definicao` laid out over the grid's rows with their notes and sellers, in `colunas`: each value is
    // read from them when a page needs it, so the report holds no row of its own (a million documents
    // preview with a few megabytes beyond the grid's rows).
    static Relatorio::Documento documento(const Relatorio::Definicao& definicao,
                                          const ListaRelatorioReceber& linhas, const QStringList& colunas,
                                          const QDateTime& momento = QDateTime::currentDateTime());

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
