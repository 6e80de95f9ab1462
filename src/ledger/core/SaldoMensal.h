#pragma once
#include "routines/Dinheiro.h"

#include <array>

class QSqlRecord;

// A year of an account (a bank account's year row or a chart-of-accounts row): the balance before
// 1 January and the credits (money in) and debits (money out) of each month. A column left empty
// counts as 0.
struct MovimentoAno {
    Dinheiro saldoAnt;
    std::array<Dinheiro, 12> cred{}; // cred[0] is January
    std::array<Dinheiro, 12> deb{};

    // From a row holding `SaldoAnt`, `cred1` .. `cred12` and `deb1` .. `deb12` (the names in any case);
    // a missing row (an empty record) gives a year of zeros.
    static MovimentoAno deRegistro(const QSqlRecord& registro);
};

// The balance at the end of month `mes` (1 to 12): SaldoAnt plus the credits of months 1 to `mes`
// minus their debits. Month 0 gives SaldoAnt itself (the balance before January); December's balance
// starts the next year.
Dinheiro SaldoFimMes(const MovimentoAno& ano, int mes);
