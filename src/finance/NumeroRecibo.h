#pragma once
#include <QDate>
#include <QString>

// The numbered receipts: one counter (`parametros.recibo`, the last number issued), never reset, shared
// by every receipt the program prints.

// Raises the counter by one and returns the new number, in one atomic statement
// (UPDATE ... LAST_INSERT_ID(recibo + 1)), so two stations never get the same number. Runs inside the
// caller's transaction: a receipt whose other rows fail gives its number back. Throws ErroBanco.
int ProximoRecibo();

// The receipt number as printed: the number with at least five digits, "/" and the year
// ("00042/2026"; 100000 keeps its six digits).
QString NumeroReciboTexto(int numero, int ano);
// "RECIBO - Nº: " + the number as printed.
QString TituloRecibo(int numero, int ano);
// The same, for a receipt dated `data`.
QString TextoNumeroRecibo(int numero, const QDate& data);
