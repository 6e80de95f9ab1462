#pragma once
#include "ledger/core/PlanoContas.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The cost-centre screen's rules: the list of the `centrocusto` rows of a period (every kind), and the
// manual entries ("O") typed there, changed and deleted, each with its audit row in one transaction.

// The audit routine of the entries, and the one of their deletion.
inline const char* const RotinaCentroCustoManual = "CENTRO CUSTO";
inline const char* const RotinaCentroCustoExclusao = "Centro Custo";

// The rows dated within the period, only those of that tag when one is given, by date and tag.
ConsultaSql SqlCentroCusto(const QDate& inicio, const QDate& fim, const QString& sigla);

// Every distinct history of the cost centres, in order.
QStringList HistoricosCentroCusto(); // throws ErroBanco

// An entry as the screen types it.
struct EntradaCentroCusto {
    int codigo = 0; // the stored row a change or deletion names
    QString sigla;  // two-letter tag
    QDate data;
    QString historico;
    bool entrada = true; // the amount goes to `entrada` (else `saida`)
    QString valor;       // as typed
};

// The audit history: the tag, " - " and the history.
QString HistoricoRastroCentroCusto(const EntradaCentroCusto& e);

// Gravar: a new manual row, or the change of the stored one (tag, date, history and the amount in the
// chosen direction's column; the other direction's column is emptied, so the row shows as typed),
// with its audit row "I" or "A" (`codigo` receives the new row's key). Returns an empty text when written,
// else the message: an amount with no number, a missing date or history. Throws ErroBanco.
QString InsereCentroCustoManual(const EntradaCentroCusto& e, const QString& operador, int* codigo = nullptr);
QString AlteraCentroCustoManual(const EntradaCentroCusto& e, const QString& operador);
// Excluir: audit row "E" (note the reason) and the deletion. Throws ErroBanco.
void ExcluiCentroCustoManual(const EntradaCentroCusto& e, const QString& motivo, const QString& operador);
