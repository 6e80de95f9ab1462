/*
 * Builds a lock key by trimming the text, removing its accents and uppercasing what remains.
 */
#include "data/ChaveTrava.h"

QString ChaveTrava(const QString& texto) {
    // Form D splits "é" into "e" plus a non-spacing mark, which the loop below drops.
    const QString decomposto = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toUpper();
}
