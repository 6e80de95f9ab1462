#pragma once
// Receivable documents: one row of `docreceber` each, an amount that a client or an insurer owes the
// brokerage. A document is open while `pgto` is NULL, overdue when open and due before the reference
// date, settled once `pgto` holds a date. The overdue charges (days, interest, fine and the amount
// with them) are kept on the row as a cache that every search rebuilds: a search's target
// (AlvoEncargos) resets it, and fills it for the open overdue documents when the search computes them.
//
// Everything here is plain data and statements (QtCore and QtSql): the receivables form and the
// settlement call it, tests call it without a window.

#include "data/Espera.h"
#include "data/RegistroCarregado.h"
#include "finance/DocumentoReceber.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <stdexcept>

// The document as the entry tab edits it, plus the read-only settlement columns it shows.
struct DocReceber {
    int cod = 0; // 0 for a document not yet saved
    std::optional<int> cliente;
    QString tipo; // two-letter `formapagto` code
    QString doc;
    QString nf;
    QDate emissao; // invalid = empty
    QDate vencto;
    std::optional<Dinheiro> valor;
    std::optional<Dinheiro> liquido;
    QString localcob;
    QString nossoNumero; // N_Numero
    std::optional<int> banco;
    QString ag;
    QString contaCorrente;
    std::optional<int> cheque;
    QString obs;

    // Read only here: written by the settlement and by other areas.
    QDate pgto;
    std::optional<Dinheiro> juros, desconto, valorpago;
    QString conta, planoconta, docorigem, notafiscal;
    int parc = 0, vendedor = 0, empresa = 0;

    // The row as the screen loaded it (LeDocReceber): a change or deletion is written only while the row
    // is still so. Empty for a new document.
    RegistroCarregado carregado;

    // The amount due as saved and audited: the net amount, or the value when the net is empty.
    std::optional<Dinheiro> liquidoOuValor() const { return liquido ? liquido : valor; }
};

// The routine label of the receivables' audit rows.
inline const char* const RotinaDocReceber = "DOC. RECEBER";

// A save refused before anything is written (a required column empty).
// The document's refusals: a Recusa (the slot wrapper shows it) of a type of its own, so that a caller
// can tell them from the other refusals.
struct ErroDocReceber : Recusa {
    using Recusa::Recusa;
};

// --- Reading and checks (each throws ErroBanco) -----------------------------------------------------

// The row of that key, with what was loaded of it (its columns, and its settlement by the movement that
// settlement posted: DependeDaBaixaMostrada of finance/BaixaMovimento.h); nullopt when there is none.
std::optional<DocReceber> LeDocReceber(int cod);
// What a screen holds as loaded of document `cod` just saved by it, as LeDocReceber loads it (empty when
// there is none).
RegistroCarregado DocReceberCarregado(int cod);
// The record of a row read with every column ("SELECT *").
DocReceber DocReceberDoRegistro(const QSqlRecord& r);
// The name (`clientes.nome`) of a client; nullopt when there is no such client.
std::optional<QString> NomeCliente(int codigo);
// The seller's short name (`fornecedores.apelido`); empty when there is none. Throws ErroBanco.
QString ApelidoVendedorReceber(int codigo);
// Whether a payment form / document type with this two-letter code exists.
bool FormaPagamentoValida(const QString& codigo);
// "codigo - descricao" of every payment form, in code order.
QStringList ItensFormaPagamento();
// Whether the client already has a document with this number.
bool DocumentoJaLancado(const QString& doc, int cliente);
// The key of a document holding this cheque (bank, agency, account and number), or nullopt.
std::optional<int> DocumentoDoCheque(int banco, const QString& ag, const QString& contaCorrente, int cheque);
// Whether the document type is a cheque ("CH", "CP"): their cheque must not repeat.
bool TipoCheque(const QString& tipo);

// --- Saves (each in one transaction with its audit row; throw ErroBanco, and ErroDocReceber) --------

// Inserts the document for branch `empresa`: the audit row "I" follows the insert. An empty net amount
// takes the value. Client, type, emission and due dates and value are required (ErroDocReceber,
// nothing written). A client another station deleted since it was typed is refused (RegistroExcluido,
// "Cliente 4 não cadastrado: foi excluído em outra estação.", the focus on "edcliente"), nothing
// written. Returns the new key.
int InsereDocReceber(const DocReceber& d, int empresa, const QString& operador);
// Writes the entry tab's fifteen columns of document `d.cod` (client, bank and cheque 0 when empty,
// an empty emission date as the zero date, an empty net amount as the value), then the audit row "A".
// Branch, installment, seller, product and settlement columns are not touched. Refused (RegistroAlterado,
// nothing written) when the row is no longer as `d.carregado` holds it; then refused like the insert when
// the client typed was deleted by another station (RegistroExcluido, the focus on "edcliente"). Returns
// the row as written, what the screen holds as loaded from then on.
RegistroCarregado AlteraDocReceber(const DocReceber& d, const QString& operador);
// The delete and its audit row "E" with the reason as the note; refused like the change.
void ExcluiDocReceber(const DocReceber& d, const QString& motivo, const QString& operador);

// --- Overdue charges ---------------------------------------------------------------------------------

// The overdue rates of `parametros`: interest percent per 30 days and fine percent (NULL reads 0).
struct TaxasAtraso {
    Taxa juros1;
    Taxa multa1;
};
TaxasAtraso LeTaxasAtraso(); // throws ErroBanco

// The database server's date: the reference date of the charges and of the grid's colours, read once
// per search. Throws ErroBanco.
QDate DataServidor();

// Holds the station-wide lock of the stored charges (their writing, and reading the grid rows as
// stored) for its lifetime. Throws ErroTravaEncargos when another station holds it longer than a
// screen waits. Nested guards on one connection are fine. The refusal is a warning box (the slot
// wrapper shows it so).
class ErroTravaEncargos : public Recusa {
public:
    ErroTravaEncargos();
    static QString mensagem();
};
class TravaEncargos {
public:
    // `segundos`: how long to wait for another station.
    explicit TravaEncargos(int segundos = kEsperaTela); // throws ErroTravaEncargos, ErroBanco
    ~TravaEncargos();
    // The lock's name (Sql::pegaTravaDoBanco).
    static QString nome();
    TravaEncargos(const TravaEncargos&) = delete;
    TravaEncargos& operator=(const TravaEncargos&) = delete;
};

// The target a search leaves in the stored charges (finance/DocumentoReceber.h): computed (up to
// `referencia`, of one client when given, with the rates of `parametros` read now) or reset. Throws
// ErroBanco.
AlvoEncargosReceber AlvoEncargos(bool calcula, const QDate& referencia,
                                 std::optional<int> cliente = std::nullopt);

// --- The search grid ---------------------------------------------------------------------------------

// The columns and tables every grid statement of the receivables selects, in this order: nome, doc,
// emissao, vencto, valor (the net amount), tipo, cod, atraso, valoratraso, juros1, multa1, pgto,
// valorpago, N_numero, cliente, nf, parc. Callers add "where (D.cliente=C.codigo) ..." with bound
// values.
QString SelectGradeReceber();
// The same columns with the charges as `alvo` leaves them (ColunasEncargosReceber) rather than as stored;
// appends their values.
QString SelectGradeReceber(const AlvoEncargosReceber& alvo, QVariantList* valores);
// Grid conditions of one document by its key: any (one value: `cod`), or open and due before a date
// (values: the date, `cod`).
QString CondicaoDocReceberPorCodigo();
QString CondicaoDocReceberVencidoPorCodigo();

// The colour class of a grid row.
enum class SituacaoDocumento {
    Vencido,     // open, due before the reference date
    Pago,        // settled
    AVencer,     // open, not yet due, no bank collection number
    BoletoGerado // open, not yet due, with a bank collection number
};
SituacaoDocumento SituacaoDoDocumento(const QDate& vencto, const QDate& pgto, const QString& nossoNumero,
                                      const QDate& referencia);

// --- Access ------------------------------------------------------------------------------------------

// The commands of the receivables form in browse state.
namespace ComandoReceber {
enum : int { Novo = 0x1, Alterar = 0x2, Excluir = 0x4, Baixar = 0x8 };
}
// By the finance level, then the post-sale level: finance "5" all; finance "1" none; else post-sale
// "5" none; else finance "2" Novo; "3" Novo and Alterar; "4" Novo, Alterar and Excluir; any other
// combination none (view only). Navigation and the receipt are always on.
int ComandosReceber(QChar financeiro, QChar posvenda);

// --- The remainder of a partial payment -----------------------------------------------------------

// GeraDocumentoPorConta: the document `pago` (as the entry tab shows it) received `valorPago` (less
// than its net amount) on `dataPagto`: a new open document for the rest, numbered after it, and the
// paid document's net amount lowered to `valorPago`. Joins the caller's transaction. Returns the new
// number. Throws ErroDocumentoPorConta (number too long, nothing written) and ErroBanco.
QString GeraDocumentoPorConta(const DocReceber& pago, const Dinheiro& valorPago, const QDate& dataPagto);
