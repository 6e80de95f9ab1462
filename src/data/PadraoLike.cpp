/*
 * Builds LIKE patterns: each backslash, % and _ of the text gets a backslash before it, then
 * LikeComeca and LikeContem add their own % wildcards.
 */
#include "data/PadraoLike.h"

QString EscapaLike(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QString LikeComeca(const QString& texto) {
    return EscapaLike(texto) + QLatin1Char('%');
}

QString LikeContem(const QString& texto) {
    return QLatin1Char('%') + EscapaLike(texto) + QLatin1Char('%');
}
