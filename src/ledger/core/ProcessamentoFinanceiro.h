#pragma once
#include <QString>

// The monthly processing: a month's cash movements (`financeiro`) summed into every account's year row
// (`contascorrente_saldo`, columns `deb`M / `cred`M) and, on request, into the chart of accounts
// (`planocontas`), each code's sums also added to its prefixes of 5, 3, 2 and 1 characters.

inline QString MensagemPreenchaMesAno() {
    return QStringLiteral("Para realizar este procedimento, Preencha o Mês e o Ano");
}
inline QString MensagemAnoInvalido() {
    return QStringLiteral("Ano Inválido");
}
// A month typed that is none of 1 to 12.
inline QString MensagemMesInvalido() {
    return QStringLiteral("Mês Inválido");
}

// The month field's text as the plain number ("03" gives "3"); empty when it is not a month 1 to 12.
QString NormalizaMes(const QString& texto);

struct ResultadoProcessamento {
    bool processado = false;
    // Why nothing ran: shown under "Atenção".
    QString mensagem;
    bool focoNoAno = false; // else the month field
};

// Processes month `mes` (1 to 12) of year `ano` (four digits) in one transaction. Each run recomputes
// the month from scratch: the month is cleared in every year row of the year (and, with `plano`, in the
// whole chart) and then filled with the sums; a NULL sum counts as 0 and the sign is kept.
ResultadoProcessamento ProcessaMes(const QString& mes, const QString& ano, bool plano);
