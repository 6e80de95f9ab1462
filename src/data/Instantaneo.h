#pragma once
// One moment of the database, for a report read a batch at a time (data/LinhasEmLotes.h) and whatever
// else that report reads (its totals, its parameters, the names of its codes): every statement run on it
// sees the database as it was when it was opened, whatever other stations commit meanwhile, so a row
// changed or deleted after the report opened prints as it was then and every total adds up the rows
// printed above it.
//
// It is a connection of its own, opened with the program's settings (Dm::config) and session set-up
// (AbreConexaoBanco: utf8mb4, sql_mode, the screen's lock waits), in a read-only transaction begun WITH
// CONSISTENT SNAPSHOT at REPEATABLE READ. Its reads are InnoDB's consistent reads: they lock no row, so
// other stations insert, change and delete as usual while it is open; what it holds is the server's old
// versions of the rows changed since, and the tables it has read stay as they are defined (an upgrade's
// ALTER of one waits until it closes, as for a statement under way). It ends, with its connection, when
// the last holder lets it go: the report's preview closed, its printing or file done.
//
// A lost connection (2006, 2013) ends it: its connection is closed and never opened again (a new session
// would read another moment), the failure goes on to the screen, which tells the user and closes the
// program's connection as for any lost connection (MostraErroBanco), and every later statement throws
// ErroBanco 2006.

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class ErroBanco;
namespace Sql {
class PreparadasDaConexao;
}

class Instantaneo {
public:
    // Opens the connection and begins the moment. Throws ErroBanco (the server's or driver's code when
    // the connection could not be opened).
    static std::shared_ptr<Instantaneo> abre();
    ~Instantaneo();
    Instantaneo(const Instantaneo&) = delete;
    Instantaneo& operator=(const Instantaneo&) = delete;

    // A statement at this moment, its values bound in order; its handle is kept for the next run of the
    // same text (data/Preparadas.h). Throws ErroBanco.
    QSqlQuery executa(const QString& texto, const QVariantList& valores = {});
    // The same, the rows read as the server sends them (Sql::executaEmFluxo): nothing else runs at this
    // moment until they are read or the query goes.
    QSqlQuery executaEmFluxo(const QString& texto, const QVariantList& valores = {});
    // First column of the first row, or an invalid QVariant when there is no row. Throws ErroBanco.
    QVariant valor(const QString& texto, const QVariantList& valores = {});
    // Tells of a failure met while reading a query of this moment (a row fetched): a lost connection ends
    // it. Rethrown by the caller.
    void falhou(const ErroBanco& erro);
    // False once its connection was lost.
    bool aberto() const { return !m_perdido; }

private:
    explicit Instantaneo(const QString& nome);
    QSqlQuery roda(const QString& texto, const QVariantList& valores, bool emFluxo);
    void fecha();

    QString m_nome; // of its connection (QSqlDatabase)
    std::unique_ptr<Sql::PreparadasDaConexao> m_preparadas;
    bool m_perdido = false;
};
