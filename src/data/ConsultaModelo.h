#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace Sql {
// Like Sql::executa, on a query of its own that can move back and forth over its rows, for a grid's
// model (QSqlQueryModel::setQuery) to keep. Throws ErroBanco.
QSqlQuery executaParaModelo(const QString& texto, const QVariantList& valores = {});
} // namespace Sql
