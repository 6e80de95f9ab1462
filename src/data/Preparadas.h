#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

// Sql::executa, valor, existe and valorConfirmado keep the handle of a statement text that runs more
// than once prepared on its connection (a bounded number of texts, the least recently used dropped
// first), so a text run again costs one round trip instead of a prepare and an execute. The caller
// gets its rows in a result of its own: the same text may run again (a nested loop, a helper called
// while the caller still reads) without moving the rows the caller holds. Definitions (CREATE, DROP,
// ALTER, ...) and session commands are prepared each time, and a definition drops the kept handles; a
// table another station changes under a kept handle is read as it is now from the next run on
// (ComandoNativo).
namespace Sql {
// Drops every kept handle: called before the connections close (Dm does) and at the application's end.
void descartaPreparadas();
// How many statement handles the program's connection keeps.
int preparadasGuardadas();

// The same for a connection of the caller's own (a report's consistent view, data/Instantaneo.h): the
// statements run through it keep their handles on that connection as the program's connection keeps
// its own. It goes (or descarta() is called) before its connection closes, and a query it gave goes
// before it.
class PreparadasDaConexao {
public:
    explicit PreparadasDaConexao(const QString& conexao);
    ~PreparadasDaConexao();
    PreparadasDaConexao(const PreparadasDaConexao&) = delete;
    PreparadasDaConexao& operator=(const PreparadasDaConexao&) = delete;
    // As Sql::executa (or, with `emFluxo`, Sql::executaEmFluxo) on the connection. Throws ErroBanco.
    QSqlQuery executa(const QString& texto, const QVariantList& valores = {}, bool emFluxo = false);
    // Drops every kept handle.
    void descarta();

private:
    struct Dados;
    std::unique_ptr<Dados> m;
};
} // namespace Sql
