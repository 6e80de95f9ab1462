#pragma once
#include <QString>

// The audit row of the company health-plan operations: today, the current time, the operator and the
// routine label, operation letter, history, counterpart, value and note given. History and note are
// cut to the 70 characters the audit table keeps. Throws ErroBanco.
void RegistraRastroPme(const QString& usuario, const QString& rotina, const QString& operacao,
                       const QString& historico, int favorecido, double valor, const QString& obs);
