#pragma once
#include "routines/Dinheiro.h"

#include <QList>
#include <QPair>

// A running-balance column written on many rows, each found by its key `codigo`: one statement sets a
// batch of rows, reaching them by their key alone (FORCE INDEX): a scan of the table, which the server
// may choose when the batch is a large part of it, would wait on a row another station is inserting
// while that station waits on this transaction's locks, and one of the two would be given up.
// The rows are written in the order of their key. `tabela` and `coluna` are the writer's own names, never
// a typed text. Pairs: code, balance.
void GravaSaldosPorCodigo(const char* tabela, const char* coluna, const QList<QPair<int, Dinheiro>>& saldos);
