#pragma once
// The remainder of a partial payment: when a document is paid in part, the rest becomes a new open
// document whose number continues the paid one's ("12345" gives "12345/01", "12345/01" gives
// "12345/02"). Receivables and payables share the rule and the writer.

#include "routines/Dinheiro.h"
#include "routines/Recusa.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

// The widest document number the documents tables hold.
constexpr int TamanhoNumeroDocumento = 15;

// NumeroDocumentoPorConta: the number of the remainder of `numero`.
//   - no "/": the whole number + "/01";
//   - a suffix after the last "/" made only of digits: the part up to that "/", then the suffix read
//     as a number plus one, two digits at least ("A/07" gives "A/08", "A/99" gives "A/100");
//   - any other suffix (letters, a sign, nothing): the whole number + "/01".
// nullopt when the result does not fit the column (TamanhoNumeroDocumento characters).
std::optional<QString> NumeroDocumentoPorConta(const QString& numero);

// The message shown when the remainder's number would not fit.
QString MensagemNumeroPorContaLongo(const QString& numero);

// The writer refuses a remainder whose number would not fit with this Recusa (a warning box); nothing
// has been written then.
struct ErroDocumentoPorConta : Recusa {
    using Recusa::Recusa;
};

// The tables that have remainders, with the column that holds the amount still due.
enum class TabelaDocumento {
    Receber, // docreceber, amount due in `liquido`
    Pagar    // docpagar, amount due in `valor`
};

// What the writer needs: the paid row, its number, and the remainder's columns (column name and
// value, in the order they are written; the number column `doc` is filled in here).
struct DocumentoPorConta {
    TabelaDocumento tabela = TabelaDocumento::Receber;
    int codPago = 0;                         // key `cod` of the paid row
    QString numeroPago;                      // its number as shown
    Dinheiro valorPago;                      // the amount received: becomes the paid row's amount due
    bool reduzDevido = true;                 // false: the paid row keeps its amount (payables, whose
                                             // settlement keeps the amount paid in `valorpago`)
    QList<QPair<QString, QVariant>> colunas; // the remainder's other columns
};

// The remainder still to settle of the document `cod`: its remainders' numbers are followed ("12345",
// "12345/01", "12345/02"...) among the documents of the same client (receivables) or supplier
// (payables) up to the first one not settled. nullopt when the document has no open remainder.
// Throws ErroBanco.
std::optional<QString> RestanteEmAberto(TabelaDocumento tabela, int cod);

// The message of a settlement refused because the document `cod` is settled already: it says so and,
// when a partial payment left a remainder still open, names that document as the one to settle.
// Throws ErroBanco.
QString MensagemDocumentoJaBaixado(TabelaDocumento tabela, int cod);

// GravaDocumentoPorConta: inserts the remainder with the next number no document of the same client
// (receivables) or payee (payables, both taken from `colunas`) holds yet, and (unless `reduzDevido` is
// false) lowers the paid row's amount due to the amount received (a receivable's amount with overdue
// charges with it, as a settled one holds no charges): "12345" paid in part, reopened and paid
// in part again gives "12345/01" and then "12345/02". The number is chosen under a lock, so that stations
// continuing numbers at once never take the same one. Runs inside the caller's transaction (a savepoint
// when one is open). Returns the remainder's key and, in `numero`, its number. Throws
// ErroDocumentoPorConta before writing anything when the number would not fit, ErroBanco on a database error.
int GravaDocumentoPorConta(const DocumentoPorConta& d, QString* numero = nullptr);
