#pragma once
// What the producers' statement and payment reports share.
#include "reports/Relatorio.h"

namespace FormatosExtrato {

// The amount columns' format.
inline const QString kValor = QStringLiteral("#,##0.00");

// A row of the producer's own entries, with no insured person.
inline bool semSegurado(const Relatorio::Contexto& c) {
    return c.valor(QStringLiteral("segurado")).toInt() <= 0;
}

} // namespace FormatosExtrato
