/*
 * Turns a year row into MovimentoAno and derives month-end balances from it by accumulating
 * credits minus debits.
 */
#include "ledger/core/SaldoMensal.h"

#include <QSqlRecord>
#include <QVariant>
#include <stdexcept>

namespace {
// A column absent from the record or NULL gives zero.
Dinheiro valor(const QSqlRecord& r, const QString& coluna) {
    const int i = r.indexOf(coluna);
    if (i < 0 || r.isNull(i))
        return Dinheiro();
    return Dinheiro::deDouble(r.value(i).toDouble());
}
} // namespace

MovimentoAno MovimentoAno::deRegistro(const QSqlRecord& registro) {
    MovimentoAno a;
    a.saldoAnt = valor(registro, QStringLiteral("SaldoAnt"));
    for (int m = 1; m <= 12; ++m) {
        a.cred[m - 1] = valor(registro, QStringLiteral("cred%1").arg(m));
        a.deb[m - 1] = valor(registro, QStringLiteral("deb%1").arg(m));
    }
    return a;
}

Dinheiro SaldoFimMes(const MovimentoAno& ano, int mes) {
    if (mes < 0 || mes > 12)
        throw std::out_of_range("mês fora de 0 a 12");
    Dinheiro saldo = ano.saldoAnt;
    // Month 2 gives SaldoAnt + cred[0] - deb[0] + cred[1] - deb[1].
    for (int m = 0; m < mes; ++m)
        saldo += ano.cred[m] - ano.deb[m];
    return saldo;
}
