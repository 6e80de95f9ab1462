#pragma once
// The audit viewer's reads of `rastro`: the rows of a filter (whole or a batch at a time) and the operators
// offered.

#include "data/LinhasEmLotes.h"

#include <QDate>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// What the audit viewer searches for. Empty texts and an absent value mean "any".
struct FiltroRastro {
    QDate inicio;
    QDate fim;
    QString operador;            // exact
    QString rotina;              // exact
    QString operacao;            // the operation letter, exact
    QString historico;           // any part of the history text
    QString obs;                 // any part of the note
    std::optional<double> valor; // equal to the cent
};

// The audit rows of the filter, ordered by date and operator, then in the order they were written (columns
// data, hora, operador, rotina, favorecido, valor, operacao, historico, obs); at most `limite` rows when it
// is positive. Throws ErroBanco.
QSqlQuery LeRastro(const FiltroRastro& filtro, int limite = 0);
// That statement and its values.
QPair<QString, QVariantList> SqlConsultaRastro(const FiltroRastro& filtro, int limite = 0);
// The same rows read a batch at a time (data/LinhasEmLotes.h): kept for every row data and operador
// (the report's groups), by batch hora, rotina, favorecido, valor, operacao, historico and obs.
ConsultaEmLotes ConsultaRastroEmLotes(const FiltroRastro& filtro);
// The users' names in order, the viewer's operator list. Throws ErroBanco.
QStringList NomesOperadores();
