#pragma once
// What the filters of the company health-plan reports share: the period (dates, and texts as typed for
// the title) and the insurer, the branch and the user whose branches bound the rows. Each report's filter
// record is made of these and its own fields.

#include <QDate>
#include <QString>
#include <optional>

struct PeriodoRelatorioPme {
    QDate inicio, fim;
    QString textoInicio, textoFim;
};

struct ListasRelatorioPme {
    std::optional<int> seguradora; // nothing: every insurer
    QString textoSeguradora, textoFilial, usuario;
};
