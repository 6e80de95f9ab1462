#pragma once
// A statement built from fixed fragments with "?" placeholders and the values bound to them, in order.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

struct CondicaoSql {
    QString sql;
    QVariantList valores;

    // Appends a fragment and the value of its placeholder.
    void acrescenta(const QString& fragmento, const QVariant& valor) {
        sql += fragmento;
        valores << valor;
    }
    // Appends a fragment that narrows by a code, only when a code is given.
    void seHouver(const QString& fragmento, const std::optional<int>& codigo) {
        if (codigo)
            acrescenta(fragmento, *codigo);
    }
};
