#pragma once
// Settlement of a payable document and its cancellation. Each writes the document, its audit row and
// its ledger row (and the remainder of a partial payment) in one transaction: all or nothing. Plain data
// and statements: the payables form wires its settlement panel to these, tests call them without a
// window.

#include "finance/Liquidacao.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// An operation refused before anything is written; the text is the message for the user.
// The settlement's refusals: a Recusa (the slot wrapper shows it) of a type of its own, so that a caller
// can tell them from the other refusals.
struct ErroBaixaPagar : Recusa {
    using Recusa::Recusa;
};

// The account lookups and the chart check of the settlement panel are finance/Liquidacao.h's.

struct BaixaPagar {
    int cod = 0;                   // the document's key
    QString conta;                 // account code, required
    QString planoconta;            // chart code
    QDate pgto;                    // payment date, required
    Dinheiro valorPago;            // amount paid, above 0
    std::optional<Dinheiro> juros; // "Juros R$", part of the amount paid
    Dinheiro desconto;
    QString obs;       // the document's observation as shown
    QString docorigem; // origin document
    QString pagtoem;   // payment form: its first character is stored
    // What the screen showed of the document (number, payee, amount): a document another station changed
    // since is refused. Unset: not compared.
    std::optional<DocumentoMostrado> mostrado;
    // The document as the screen loaded it (DocPagar::carregado): the settlement writes the observation as
    // shown, so a document another station changed in any way since (its note among them) is refused
    // (RegistroAlterado, MensagemDocumentoAlterado), nothing written. Empty: not compared.
    RegistroCarregado carregado;
};

// BaixaDocPagar: the settlement columns of the document, its audit row "B" (note: account code and the
// payment date), the ledger debit "Vlr ref pagto " + payee name of the amount paid (interest included)
// into the account, named as the settlement's (finance/BaixaMovimento.h), and, when `geraResto`
// is set and less than the document's amount was paid, the remainder document (same payee, type,
// fixed flag, due date, rates, place and observation; issued on the payment date; amount = the rest;
// the number continues the paid one's, the first one free). The document's amount is the one stored,
// read under its lock. One transaction; returns the remainder's number when one was written. Throws
// ErroBaixaPagar (missing values, no account, document gone, already settled or no longer what the screen
// showed), RegistroExcluido (the account or the chart code deleted since the screen listed it:
// ConfereContaDaBaixa, GravaLiquidacao), ErroDocumentoPorConta (the remainder's number would not fit) and
// ErroBanco; nothing is written then.
std::optional<QString> BaixaDocPagar(const BaixaPagar& b, bool geraResto, const QString& operador);

// CancelaBaixaDocPagar: reopens document `cod`: audit row "C" with the reason as its note, the
// settlement columns emptied (the observation and the payment form stay), and the reversing ledger row
// of direction "E" "Vlr ref cancel. da baixa " + payee name on the payment date, crediting exactly what
// the settlement debited into that movement's account (EstornaMovimentoDaLiquidacao). The remainder the
// settlement left (a later number of the same payee, for the amount not paid) goes with it while it is open,
// deleted with its audit row "E"; cost-centre rows stay. An account deleted since the settlement (its
// movements stay) does not stop it: the reversal goes to the account of the movement it reverses. One
// transaction. Throws ErroBaixaPagar ("Conta não Cadastrada" when the settlement names no account; the
// document gone or not settled; the remainder settled already, whose settlement is to be cancelled first)
// and ErroBanco; nothing is written then.
// `carregado`, the document as the screen loaded it (DocPagar::carregado): the cancellation is written only
// while the document is still so; one another station changed since (its settlement cancelled, settled
// again, the document changed or deleted) is refused first (RegistroAlterado, MensagemDocumentoAlterado),
// nothing written. Empty: not compared.
void CancelaBaixaDocPagar(int cod, const QString& motivo, const QString& operador,
                          const RegistroCarregado& carregado = RegistroCarregado());
// The question before the cancellation of document `cod`'s settlement: "Deseja cancelar baixa?", and when
// the settlement left a remainder still open, that it goes with it ("… O restante do pagamento por
// conta, documento 12/01, em aberto, será excluído."). Throws ErroBanco.
QString PerguntaCancelaBaixaPagar(int cod);

// --- Cost-centre split of a payment -----------------------------------------------------------------

// The statement of the split lines of one document (payment lines "P" of the number, with the payees'
// names), with its values.
QString SqlCentroCustoPagar();
QVariantList ValoresCentroCustoPagar(const QString& documento);

struct CentroCustoPagar {
    QDate data;         // the payment date, required
    int fornecedor = 0; // the payee of the line and its name
    QString nome;
    QString documento; // the document number
    Dinheiro valor;
};
// Inserts one payment line of the split ("Pagto " + payee name) and its audit row "I" ("CENTRO CUSTO").
// One transaction. Returns the line's key. `documento`, the settled document as the screen loaded it
// (DocPagar::carregado): a settlement another station cancelled or wrote again since is refused
// (RegistroAlterado, MensagemDocumentoAlterado); empty, not compared. Throws ErroBaixaPagar ("Data
// Inválida!"), RegistroAlterado and ErroBanco; nothing is written then.
int InsereCentroCustoPagar(const CentroCustoPagar& c, const QString& operador,
                           const RegistroCarregado& documento = RegistroCarregado());
// Deletes line `codigo` with its audit row "E" (the reason as its note). One transaction. False when
// there is no such line. `linha`, the line as the split grid shows it: refused (RegistroAlterado, nothing
// written) when another station changed or deleted it since; empty, not compared (ExcluiLinhaDoRateio).
// Throws ErroBanco.
bool ExcluiCentroCustoPagar(int codigo, const QString& motivo, const QString& operador,
                            const RegistroCarregado& linha = RegistroCarregado());
