#pragma once
#include "data/RegistroCarregado.h"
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
    // The stored row as the screen listed it (LinhaCentroCustoCarregada of the list row, SqlCentroCusto's
    // columns): a change or deletion is written only while the row is still so. Empty for a new entry.
    RegistroCarregado carregado;
};

// The audit history: the tag, " - " and the history.
QString HistoricoRastroCentroCusto(const EntradaCentroCusto& e);

// Gravar: a new manual row, or the change of the stored one (tag, date, history and the amount in the
// chosen direction's column; the other direction's column is emptied, so the row shows as typed),
// with its audit row "I" or "A" (`codigo` receives the new row's key). Returns an empty text when written,
// else the message: an amount with no number, a missing date or history, and for a change a row no longer
// as `e.carregado` holds it (MensagemLinhaCentroCustoAlterada, nothing written); `gravado` receives the
// changed row as written, what the screen holds as loaded from then on. Throws ErroBanco.
QString InsereCentroCustoManual(const EntradaCentroCusto& e, const QString& operador, int* codigo = nullptr);
QString AlteraCentroCustoManual(const EntradaCentroCusto& e, const QString& operador,
                                RegistroCarregado* gravado = nullptr);
// Excluir: audit row "E" (note the reason) and the deletion. An empty text when deleted; refused with
// nothing written when the row is no longer as `e.carregado` holds it, its message
// (MensagemLinhaCentroCustoAlterada) coming back. Throws ErroBanco.
QString ExcluiCentroCustoManual(const EntradaCentroCusto& e, const QString& motivo, const QString& operador);

// Whether the row a screen shows (`c`, as it loaded it) is still so, checked before the screen asks for
// anything more (the reason of a deletion): MensagemLinhaCentroCustoAlterada when another station changed or
// deleted it since, else an empty text. Writes nothing. Throws ErroBanco.
QString CentroCustoAlterado(const RegistroCarregado& c);
