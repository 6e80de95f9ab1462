#pragma once
#include <QDate>
#include <QString>

// Receipt numbering: one counter (`parametros.recibo`) for every receipt the program prints. The counter
// never restarts; only the year printed after it changes.

// Takes the next receipt number: the counter goes up by one in a single statement (two users never get
// the same number) and the new value is returned. Joins the caller's transaction, so a receipt that is
// refused afterwards gives its number back. Throws ErroBanco.
int ProximoRecibo();

// The number as printed: five digits, "/" and the year ("00043/2024").
QString TextoNumeroRecibo(int numero, const QDate& data);
