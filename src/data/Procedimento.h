#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Stored procedures called by parameter name, so that a long list of values can never shift against
// the procedure's parameters:
//
//   Sql::chama(QStringLiteral("sp_i_segurados"), {{"s_cnpj_cpf", cnpj}, {"s_nome", nome}, ...});
//
// The parameters are read once per procedure from information_schema.parameters (then kept), and the
// values are bound in their order. A name the procedure does not have, one of its parameters left out
// or a name given twice is a fault of the program: std::invalid_argument naming the procedure and the
// parameter, before anything runs. A failed call throws ErroBanco.
namespace Sql {

using Argumentos = QList<QPair<QString, QVariant>>;

void chama(const QString& procedimento, const Argumentos& argumentos);

// The procedure's parameter names in their order (as the database declares them). Throws
// std::invalid_argument when the database has no such procedure, ErroBanco on a failed read.
QStringList parametrosProcedimento(const QString& procedimento);

// Forgets what was read (a procedure that was created again).
void esqueceParametrosProcedimentos();

} // namespace Sql
