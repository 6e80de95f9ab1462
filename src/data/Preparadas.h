#pragma once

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
} // namespace Sql
