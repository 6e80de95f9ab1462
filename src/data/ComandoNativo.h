#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlDriver;

// A statement prepared once on the connection's client handle and run again and again. The driver's
// own prepared query sends a reset to the server before every run, a second round trip that costs as
// much as the run itself for the small statements an import checks per line or a payment run writes
// per producer; this one runs with the execute alone.
//
// What its rows give is what the driver's prepared query gives for the same statement: the same type
// for each column, the same nulls, the same text for a number (the driver hands DOUBLE and DECIMAL
// columns back as text), the same fields in record(), and its errors are worded and coded as the
// driver's. A table changed under it by another station (a column's type, the columns of a SELECT *)
// is noticed at the next run, by the columns the server describes: a read is prepared and run again
// and reads what a statement prepared now reads. Only Sql's kept handles use it.
class ComandoNativo {
public:
    // Prepares `texto` on `db`'s connection. Null when the connection is not one of the MariaDB
    // client's (then the caller keeps the driver's own query). Throws ErroBanco when the server refuses it.
    static std::unique_ptr<ComandoNativo> prepara(const QSqlDatabase& db, const QString& texto);
    ~ComandoNativo();
    ComandoNativo(const ComandoNativo&) = delete;
    ComandoNativo& operator=(const ComandoNativo&) = delete;

    int parametros() const;
    // Binds `valores` in order (as many as the statement's placeholders), runs it and keeps its rows
    // on the client. With `emFluxo` the rows are not kept first: they are read from the server as they
    // are asked for (forward only, their number unknown), and nothing else runs on the connection (it
    // throws) until the last one is read or the result is let go. Throws ErroBanco.
    void executa(const QVariantList& valores, bool emFluxo = false);
    bool temColunas() const;
    // Rows of the last run's result.
    qint64 linhas() const;
    // Lets go of the last run's rows (and any further results a CALL left), so the connection can run
    // something else.
    void libera();

    // A query over the last run's result, read in place. The command must outlive the query and run
    // nothing else while it is read.
    static QSqlQuery consulta(const QSqlDriver* driver, ComandoNativo& c);
    // The same, the query owning the command: it is closed when the query goes, or, with `devolve`,
    // handed to it (which lets go of the rows before running it again, or closes it).
    using Devolucao = std::function<void(std::unique_ptr<ComandoNativo>)>;
    static QSqlQuery consulta(const QSqlDriver* driver, std::unique_ptr<ComandoNativo> c,
                              Devolucao devolve = {});

    struct Estado;

private:
    explicit ComandoNativo(std::unique_ptr<Estado> e);
    std::unique_ptr<Estado> m;
};
