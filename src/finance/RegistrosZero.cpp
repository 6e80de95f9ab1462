#include "finance/RegistrosZero.h"

#include "data/Sql.h"

#include <QDate>

namespace {

// The session's sql_mode with NO_AUTO_VALUE_ON_ZERO added, for as long as the guard lives: without
// it an insert of code 0 into an auto-increment key takes the next number instead.
class ModoCodigoZero {
public:
    ModoCodigoZero() : m_anterior(Sql::valor(QStringLiteral("SELECT @@SESSION.sql_mode")).toString()) {
        Sql::executa(
            QStringLiteral("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO')"));
    }
    ~ModoCodigoZero() {
        try {
            Sql::executa(QStringLiteral("SET SESSION sql_mode = ?"), {m_anterior});
        } catch (const ErroBanco&) {
            // The connection is gone; a new session starts with the server's mode.
        }
    }
    ModoCodigoZero(const ModoCodigoZero&) = delete;
    ModoCodigoZero& operator=(const ModoCodigoZero&) = delete;

private:
    QString m_anterior;
};

} // namespace

void GaranteRegistrosZero() {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT EXISTS(SELECT 1 FROM seguros WHERE codigo = 0), "
                                              "EXISTS(SELECT 1 FROM seguros_clientes WHERE codigo = 0), "
                                              "EXISTS(SELECT 1 FROM clientes WHERE codigo = 0)"));
    q.next();
    const bool seguro = q.value(0).toBool();
    const bool segurado = q.value(1).toBool();
    const bool seguradora = q.value(2).toBool();
    if (seguro && segurado && seguradora)
        return;

    const ModoCodigoZero modo;
    // IGNORE: two stations may both find a row missing; the second one's insert meets the key and is
    // skipped instead of failing.
    if (!seguro)
        Sql::executa(
            QStringLiteral(
                "INSERT IGNORE INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) "
                "VALUES (0, 0, '0', 0, 0, ?)"),
            {QDate::currentDate()});
    if (!segurado)
        Sql::executa(QStringLiteral("INSERT IGNORE INTO seguros_clientes (codigo, nome) VALUES (0, 'N/I')"));
    if (!seguradora)
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO clientes (codigo, nome, fantasia) VALUES (0, 'N/I', 'N/I')"));
}
