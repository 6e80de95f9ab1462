/*
 * Holds the fixed list of product types and converts between a stored two-character code, its
 * description and the combo text "code-description".
 */
#include "registries/core/TipoProduto.h"

namespace TipoProduto {

const QList<Item>& itens() {
    static const QList<Item> lista = {
        {QStringLiteral("01"), QStringLiteral("PME")},
        {QStringLiteral("02"), QStringLiteral("INDIVIDUAL")},
        {QStringLiteral("03"), QStringLiteral("AUTO")},
        {QStringLiteral("04"), QStringLiteral("RE")},
        {QStringLiteral("05"), QStringLiteral("ADESÃO")},
        {QStringLiteral("06"), QStringLiteral("CONSORCIO")},
        {QStringLiteral("07"), QStringLiteral("VIDAS INDIVIDUAL")},
        {QStringLiteral("08"), QStringLiteral("CARTÃO DE CRÉDITO")},
        {QStringLiteral("09"), QStringLiteral("EQUIPAMENTOS")},
        {QStringLiteral("17"), QStringLiteral("VIDAS COLETIVO")},
    };
    return lista;
}

QStringList itensCombo() {
    QStringList r;
    for (const Item& i : itens())
        r << i.codigo + QLatin1Char('-') + i.descricao;
    // Every code has exactly two digits, so sorting the strings keeps code order: "01-PME" comes
    // first and "17-VIDAS COLETIVO" last.
    r.sort();
    return r;
}

QString descricao(const QString& codigo) {
    // A linear search over ten items; the first matching code wins.
    for (const Item& i : itens())
        if (i.codigo == codigo)
            return i.descricao;
    return QString();
}

QString itemCombo(const QString& codigo) {
    const QString d = descricao(codigo);
    // For example, "05" gives "05-ADESÃO", while "10" finds no description and gives an empty
    // string.
    return d.isEmpty() ? QString() : codigo + QLatin1Char('-') + d;
}

QString codigoDoItem(const QString& item) {
    // Nothing is checked: "01-PME" gives "01", and a string shorter than two characters comes back
    // whole.
    return item.left(2);
}

} // namespace TipoProduto
