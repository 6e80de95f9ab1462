#pragma once
// The listings of the production reports that give one line per producer (or month): a name column and
// number columns, each number summed under "Total Geral".
#include "reports/Relatorio.h"

#include <QList>
#include <QString>

struct ColunaComTotal {
    QString titulo;
    QString campo;
    double x;
    double largura;
    QString formato{}; // a number column's format; none for the name column
};

// The column header (bold titles, the numbers' right-aligned, a rule under them), the detail and the
// summary (a rule, "Total Geral" over the name column, each number column's sum, named after its field)
// of `nome` and `numeros` on a page `w` wide.
void ColunasComTotal(Relatorio::Definicao& rel, double w, const ColunaComTotal& nome,
                     const QList<ColunaComTotal>& numeros);
