/*
 * Turns texts and optional values into the QVariants the writers bind, with an absent value bound
 * as a typed null QVariant.
 */
#include "finance/ValorColuna.h"

namespace ValorColuna {

QString textoObrigatorio(const QString& texto, int largura) {
    int usados = 0;
    int fim = 0;
    // Counts code points: a surrogate pair moves `fim` by two but uses one unit of `largura`, so
    // "a😀b" with width 2 gives "a😀".
    while (fim < texto.size() && usados < largura) {
        const bool par =
            texto.at(fim).isHighSurrogate() && fim + 1 < texto.size() && texto.at(fim + 1).isLowSurrogate();
        fim += par ? 2 : 1;
        ++usados;
    }
    const QString r = texto.left(fim);
    // left() of a null text is null, so an empty string is returned in its place.
    return r.isNull() ? QString(QLatin1String("")) : r;
}

QVariant texto(const QString& texto, int largura) {
    if (texto.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return textoObrigatorio(texto, largura);
}

QVariant textoComoVeio(const QString& texto, int largura) {
    if (texto.isNull())
        return QVariant(QMetaType::fromType<QString>());
    return textoObrigatorio(texto, largura);
}

QVariant valor(const std::optional<Dinheiro>& v) {
    // The amount is bound as the double that paraDouble gives.
    return v ? QVariant(v->paraDouble()) : QVariant(QMetaType::fromType<double>());
}

QVariant taxa(const std::optional<Taxa>& v) {
    return v ? QVariant(v->paraDouble()) : QVariant(QMetaType::fromType<double>());
}

QVariant numero(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

QVariant inteiro(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}

} // namespace ValorColuna
