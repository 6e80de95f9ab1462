#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The line of business of a product and of a proposal: a two-character code ("01" company health plan
// to "17" group life). There are no codes 10 to 16.
namespace TipoProduto {

struct Item {
    QString codigo;    // "01"
    QString descricao; // "PME"
};

// Every type, in code order.
const QList<Item>& itens();
// The items of the product type combo: code, "-", description ("01-PME"), sorted.
QStringList itensCombo();
// The description of a stored code; empty for a code outside the list.
QString descricao(const QString& codigo);
// The combo item of a stored code ("01-PME"); empty for a code outside the list.
QString itemCombo(const QString& codigo);
// The code of a combo item: its first two characters.
QString codigoDoItem(const QString& item);

} // namespace TipoProduto
