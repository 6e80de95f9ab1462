#pragma once
// Settlement of a receivable document, its cancellation, and the cost-centre split of the value
// received. Each operation writes the document, its audit row and its cash movement (and the remainder
// of a partial payment) in one transaction: all or nothing. Plain data and statements: the receivables
// form wires its fields to these, tests call them without a window.

#include "finance/Liquidacao.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// The routine label of the cost-centre audit rows (RotinaCentroCusto) is finance/Liquidacao.h's.

// An operation refused before anything is written; the text is the message for the user.
// The settlement's refusals: a Recusa (the slot wrapper shows it) of a type of its own, so that a caller
// can tell them from the other refusals.
struct ErroBaixaReceber : Recusa {
    using Recusa::Recusa;
};

// --- The settlement panel's checks -----------------------------------------------------------------

// The account lookups and the chart check of the settlement panel are finance/Liquidacao.h's.

// The overdue charges proposed for a settlement on `referencia`: interest and fine of the charges' one
// formula (EncargosDoLiquido, with the rates given), to the cent; nullopt when the document is not
// overdue on that date or the charges are not above 0. Throws ErroBanco.
std::optional<Dinheiro> JurosPropostos(const Dinheiro& liquido, const QDate& vencto, const QDate& referencia,
                                       const Taxa& juros1, const Taxa& multa1);

// The charges stored with a settlement: the charges received, that is the part of the value received
// (with the discount given back) above the net amount, at most the charges shown; 0 when no charges are
// shown or nothing was received above the net amount (a partial payment covers none of them).
Dinheiro JurosGravados(const Dinheiro& valorPago, const Dinheiro& liquido,
                       const std::optional<Dinheiro>& juros, const Dinheiro& desconto = Dinheiro());

// --- Settlement --------------------------------------------------------------------------------------

struct BaixaReceber {
    int cod = 0;     // the document's key
    QString doc;     // its number as shown
    int cliente = 0; // client code and name as shown
    QString nomeCliente;
    QString nossoNumero; // bank collection number as shown
    Dinheiro liquido;    // the net amount as shown (its value when the net is empty)
    QString conta;       // account code (`contascorrente.conta`), required
    QString planoconta;  // chart code, required
    QDate pgto;          // payment date, required
    Dinheiro valorPago;  // value received, above 0
    Dinheiro juros;      // charges stored (JurosGravados)
    Dinheiro desconto;
    QString docorigem; // invoice number
    // The document as the screen loaded it (DocReceber::carregado): the charges proposed and the amounts
    // come from its due date and amounts, so a document whose number, client, amounts or due date another
    // station changed since is refused (RegistroAlterado, MensagemDocumentoAlterado), nothing written; a
    // note changed since is no part of the settlement. Empty: not compared.
    RegistroCarregado carregado;
};

// BaixaDocReceber: records the settlement on the document, its audit row "B" ("BAIXA MANUAL"), the
// credit of the value received into the account and, when less than the net amount was received and
// `geraResto` is set, the remainder document (the paid document's net amount lowered to the value
// received). The net amount is the document's as stored, read under its lock; a document no longer as the
// screen loaded it (`carregado`), or whose number, client or net amount is no longer what the screen
// showed, is refused (MensagemDocumentoAlterado). One transaction. Returns the remainder's number when one
// was written.
// Throws ErroBaixaReceber (missing values, document already settled, changed or gone), RegistroAlterado,
// RegistroExcluido (the account or the chart code deleted since the screen listed it, named:
// ConfereContaDaBaixa, GravaLiquidacao), ErroDocumentoPorConta (the remainder's number would not fit) and
// ErroBanco; nothing is written then.
std::optional<QString> BaixaDocReceber(const BaixaReceber& b, bool geraResto, const QString& operador);

// CancelaBaixaDocReceber: undoes the settlement of document `cod`: audit row "C" with the reason as its
// note, the debit reversing the credit the settlement posted (EstornaMovimentoDaLiquidacao: none when
// it posted none, as an installment written paid or settled by a statement), and the settlement
// columns emptied. The net amount and any remainder stay. One transaction. `carregado`, the document as
// the screen loaded it (DocReceber::carregado): the cancellation is written only while the document is
// still so; one another station changed since (its settlement cancelled, settled again, the document
// changed or deleted) is refused (RegistroAlterado, MensagemDocumentoAlterado), nothing written. Empty:
// not compared. Throws ErroBaixaReceber (the document is gone or not settled), RegistroAlterado and
// ErroBanco; nothing is written then.
void CancelaBaixaDocReceber(int cod, const QString& motivo, const QString& operador,
                            const RegistroCarregado& carregado = RegistroCarregado());

// --- Cost-centre split of a receipt ------------------------------------------------------------------

// The statement of the split rows of one document (receipt rows of the client and the number), with
// its values.
QString SqlCentroCustoReceber();
QVariantList ValoresCentroCustoReceber(int cliente, const QString& documento);

struct CentroCustoReceber {
    QDate data;      // the payment date, required
    int cliente = 0; // client code and name as shown
    QString nomeCliente;
    QString documento; // document number as shown
    QString sigla;     // "Transportadora": kept in the audit row only
    Dinheiro valor;
};
// Inserts one receipt row of the split and its audit row "I". One transaction. Returns the row's key.
// `documento`, the settled document as the screen loaded it (DocReceber::carregado): a settlement another
// station cancelled or wrote again since is refused (RegistroAlterado, MensagemDocumentoAlterado); empty, not
// compared. Throws ErroBaixaReceber ("Data Inválida!"), RegistroAlterado and ErroBanco; nothing is written
// then.
int InsereCentroCustoReceber(const CentroCustoReceber& c, const QString& operador,
                             const RegistroCarregado& documento = RegistroCarregado());
// Deletes the row `codigo` with its audit row "E" (the reason as its note). One transaction. False when
// there is no such row (nothing written). `linha`, the row as the split grid shows it: refused
// (RegistroAlterado, nothing written) when another station changed or deleted it since; empty, not
// compared (ExcluiLinhaDoRateio). Throws ErroBanco.
bool ExcluiCentroCustoReceber(int codigo, const QString& motivo, const QString& operador,
                              const RegistroCarregado& linha = RegistroCarregado());
