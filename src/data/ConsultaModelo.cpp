/*
 * Runs a statement on the data module's open connection for a grid model, noting the read in the
 * current transaction.
 */
#include "data/ConsultaModelo.h"

#include "data/Dm.h"
#include "data/Sql.h"

#include <QSqlDatabase>

namespace Sql {

QSqlQuery executaParaModelo(const QString& texto, const QVariantList& valores) {
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    marcaLeituraNaTransacao();
    return executaNaConexao(db, texto, valores, false);
}

} // namespace Sql
