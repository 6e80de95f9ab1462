#pragma once
#include "data/Sql.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A row read into a record's fields in the order of the statement's columns:
//
//     QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, nome, valor, data FROM ..."));
//     while (q.next()) {
//         Linha l;
//         LeColunas(q, l.codigo, l.nome, l.valor, l.data);
//
// Each field reads its column as its type does everywhere in the cores: a whole number by toInt, a
// text by toString, a double by toDouble, an amount (Dinheiro) and a rate (Taxa) from the column's
// double (NULL is zero), a date through Sql::data (NULL and the zero date empty), a QVariant as it
// comes. A field of another type does not compile: read it by hand after the call.
namespace LeituraColunas {
inline void le(const QVariant& v, int& campo) {
    campo = v.toInt();
}
inline void le(const QVariant& v, QString& campo) {
    campo = v.toString();
}
inline void le(const QVariant& v, double& campo) {
    campo = v.toDouble();
}
inline void le(const QVariant& v, Dinheiro& campo) {
    campo = Dinheiro::deColuna(v);
}
inline void le(const QVariant& v, Taxa& campo) {
    campo = Taxa::deDouble(v.toDouble());
}
inline void le(const QVariant& v, QDate& campo) {
    campo = Sql::data(v);
}
inline void le(const QVariant& v, QVariant& campo) {
    campo = v;
}
} // namespace LeituraColunas

// Reads columns 0, 1, 2... of the current row of `q` into `campos`, in order.
template <class... Campos> void LeColunas(const QSqlQuery& q, Campos&... campos) {
    int coluna = 0;
    (LeituraColunas::le(q.value(coluna++), campos), ...);
}

// Runs `sql` with `valores` and reads its first row into `campos` as LeColunas does; false, with the
// fields as they were, when there is no row. Throws ErroBanco.
template <class... Campos>
bool LePrimeiraLinha(const QString& sql, const QVariantList& valores, Campos&... campos) {
    QSqlQuery q = Sql::executa(sql, valores);
    if (!q.next())
        return false;
    LeColunas(q, campos...);
    return true;
}
