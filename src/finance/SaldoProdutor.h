#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The running balance of a producer's account. `saldo` of an entry is the
// balance after it: the balance before the period (every earlier entry's
// credits less its debits) plus the credits less the debits of the period's
// entries up to it, in the order of `data`, then `codigo`. Empty amounts count
// as 0, every amount is taken to the cent, and the balance keeps its sign. All
// the rows of one call are written in one transaction (the caller's, when one
// is open). Only the rows walked are written; every other row keeps the balance
// it last received. Both return the balance before the period. Throws
// ErroBanco.

// The account screen: the rows its list shows for the producer and the period
// (inclusive), that is the entries whose insurer and insured person exist in
// `clientes` and `seguros_clientes`, and, when `inicioNomeSegurado` is given,
// only those whose insured person's name begins with it (wildcards typed in it
// are plain characters).
Dinheiro RecalculaSaldoProdutor(int vendedor, const QDate& inicio, const QDate& fim,
                                const QString& inicioNomeSegurado = QString());

// The payment run: every entry of the producer in the period, whatever its
// insurer and insured.
Dinheiro RecalculaSaldoProdutorPagamento(int vendedor, const QDate& inicio, const QDate& fim);

// The same balance read and not written, for a list that shows it: read inside the caller's
// transaction, together with the list's own rows, they all come from one moment of the account.
//
// The balance before `inicio`.
Dinheiro SaldoProdutorAntesDe(int vendedor, const QDate& inicio);
// A walk's balances: the balance before the period and each entry's balance after it (code and
// balance, in the order of the walk).
struct SaldosProdutor {
    Dinheiro anterior;
    QList<QPair<int, Dinheiro>> lancamentos;
};
// The SQL expression of an amount column's whole cents, as every balance takes an entry: empty as 0,
// rounded half away from zero through its decimal value (a stored 2.675 is 268 cents, as
// Dinheiro::deDouble takes it). `coluna` is the caller's own column name, never a typed text.
QString CentavosDaColuna(const QString& coluna);
// `saldo` of each entry given (the balances a list computed, the payment run's amounts to pay on each
// producer's first entry), a batch of entries a statement.
void DefineSaldosLancamentosProdutor(const QList<QPair<int, Dinheiro>>& saldos);
