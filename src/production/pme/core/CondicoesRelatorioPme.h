#pragma once
// The WHERE clause the PME report queries build: fixed fragments, each with the values of its
// placeholders, and a branch condition of access/Filiais. Shared by RelatoriosPme and
// RelatoriosPmeComissao.

#include "access/Filiais.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct CondicoesRelatorioPme {
    QStringList sql;
    QVariantList valores;
    void adiciona(const QString& fragmento, const QVariant& valor) {
        sql << fragmento;
        valores << valor;
    }
    void adiciona(const CondicaoFiliais& c) {
        sql << c.sql;
        valores << c.valores;
    }
    QString texto() const { return sql.join(QLatin1Char('\n')); }
};

// A period as the reports' titles write it: "01/01/2024 à 31/01/2024".
inline QString PeriodoTextoPme(const QString& inicio, const QString& fim) {
    return inicio + QStringLiteral(" à ") + fim;
}
