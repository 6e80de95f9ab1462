#pragma once
// Payable documents: one row of `docpagar` each, a bill, instalment or cheque the brokerage owes to a
// person of the people registry (`fornecedores`). A document is open while `pgto` is NULL.
//
// The overdue columns (`atraso`, `juros1`, `multa1`, `valoratraso`) are a stored snapshot that the
// quick lists of the payables form bring up to date for the documents they cover, from each
// document's own monthly interest rate and fine rate.
//
// Plain data and statements (QtCore and QtSql): the payables form wires its fields to these, tests
// call them without a window.

#include "data/RegistroCarregado.h"
#include "finance/DocumentoPagar.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// The document as the "Dados Gerais" tab edits it, plus the settlement columns it shows.
struct DocPagar {
    int cod = 0; // 0 for a document not yet saved
    std::optional<int> fornecedor;
    bool fixa = false; // "Despesa Fixa"
    QString tipo;      // two-letter `formapagto` code
    QString doc;
    QDate emissao; // invalid = empty
    QDate vencto;
    QDate pgtoI; // "Pgto Até"
    std::optional<Dinheiro> valor;
    std::optional<Dinheiro> vlrjuros;     // "Juros R$"
    std::optional<Taxa> percjuros;        // "Juros %" per month
    std::optional<Taxa> multa;            // "Multa %"
    std::optional<Dinheiro> descontopgto; // "Desconto R$"
    QString localcob;
    QString obs;
    std::optional<int> banco;
    QString ag;
    QString contaCorrente;
    std::optional<int> cheque;

    // Settlement columns: written by the settlement, read only on the document panel.
    QDate pgto;
    std::optional<Dinheiro> juros, desconto, valorpago;
    QString conta, planoconta, docorigem, pagtoem;
    int empresa = 0;

    // The row as the screen loaded it (LeDocPagar): a change or deletion is written only while the row
    // is still so. Empty for a new document.
    RegistroCarregado carregado;

    // Settled for the "&Baixar" button: an amount paid above 0, or a payment date.
    bool baixado() const { return pgto.isValid() || (valorpago && *valorpago != Dinheiro()); }
};

// A save refused before anything is written (a required column empty).
// The document's refusals: a Recusa (the slot wrapper shows it) of a type of its own, so that a caller
// can tell them from the other refusals.
struct ErroDocPagar : Recusa {
    using Recusa::Recusa;
};

// The payment forms of a settlement (`pagtoem` is the first character).
QStringList FormasPagamentoBaixa();

// --- Reading and checks (each throws ErroBanco) -----------------------------------------------------

// "codigo - descricao" of every document type (`formapagto`), in code order.
QStringList TiposDocumentoPagar();

// The row of that key, with what was loaded of it (its columns, and its settlement by the movement that
// settlement posted: DependeDaBaixaMostrada of finance/BaixaMovimento.h); nullopt when there is none.
std::optional<DocPagar> LeDocPagar(int cod);
// What a screen holds as loaded of document `cod` just saved by it, as LeDocPagar loads it (empty when
// there is none).
RegistroCarregado DocPagarCarregado(int cod);
// The record of a row read with every column ("SELECT *").
DocPagar DocPagarDoRegistro(const QSqlRecord& r);
// The payee's chart code (`fornecedores.planoconta`) with its description, when the chart has it.
std::optional<QPair<QString, QString>> PlanoContaFornecedor(int codigo);
// Whether the payee already has a document with this number.
bool DocumentoPagarJaLancado(const QString& doc, int fornecedor);
// The key of a payable holding this cheque (bank, agency, account and number), or nullopt.
std::optional<int> DocumentoPagarDoCheque(int banco, const QString& ag, const QString& contaCorrente,
                                          int cheque);
// Whether the type is a cheque ("CH", "CP"): its cheque data is required and must not repeat.
bool TipoChequePagar(const QString& tipo);

// --- Saves (each in one transaction with its audit row; throw ErroBanco, and ErroDocPagar) ---------

// Inserts the document for branch `empresa`, with the operator, the date and the time, `vale` "N",
// then the audit row "I". Payee, type, issue and due dates and amount are required (ErroDocPagar,
// nothing written). A payee another station deleted since it was typed is refused (RegistroExcluido,
// "Fornecedor 12 não cadastrado: foi excluído em outra estação.", the focus on "edfornecedor"), nothing
// written. Returns the new key.
int InsereDocPagar(const DocPagar& d, int empresa, const QString& operador);
// Writes the document panel's columns of document `d.cod` (empty amounts and numbers as 0, an empty
// pay-by date as the zero date, `plconta` empty, `vale` "N"), then the audit row "A". The settlement,
// the authorization and the branch are not touched. Refused (RegistroAlterado, nothing written) when the
// row is no longer as `d.carregado` holds it; then refused like the insert when the payee typed was
// deleted by another station (RegistroExcluido, the focus on "edfornecedor"). Returns the row as written,
// what the screen holds as loaded from then on; nullopt when there is no such document (nothing written).
std::optional<RegistroCarregado> AlteraDocPagar(const DocPagar& d, const QString& operador);
// The audit row "E" with the reason as its note, and the delete; refused like the change. Ledger and
// cost-centre rows stay.
void ExcluiDocPagar(const DocPagar& d, const QString& motivo, const QString& operador);

// --- Overdue columns and the quick lists ----------------------------------------------------------

// The scope of the payables lists: the reference date (the server's, read once) and the branch the
// lists are limited to (none: every branch, the full finance level).
struct EscopoPagar {
    QDate hoje;
    std::optional<int> filial;
};
// The server's date (the reference of the grid's colours). Throws ErroBanco.
QDate HojeNoServidor();
// The scope of a user: `hoje` from the server, the branch below the finance level "5".
EscopoPagar EscopoDoUsuario(const QString& usuario, int filial); // throws ErroBanco

// The overdue columns of one document `dias` days late: interest = amount × rate / 100 / 30 × days,
// fine = amount × fine rate / 100, each rounded to the cent; updated amount = amount + interest + fine.
// A missing rate reads 0.
struct AtrasoPagar {
    int dias = 0;
    Dinheiro juros, multa, valorAtraso;
};
AtrasoPagar CalculaAtrasoPagar(const Dinheiro& valor, std::optional<Taxa> percjuros,
                               std::optional<Taxa> multa, int dias);

// CalcularJurosVencidos: stores the overdue columns of every open document of the scope due before
// `hoje`, with the values of CalculaAtrasoPagar. Returns the rows written.
int CalcularJurosVencidosPagar(const EscopoPagar& escopo);
// CalcularJurosAVencer: resets those columns (0 days, no interest or fine, updated amount = amount) on
// every open document of the scope due on or after `hoje`. Returns the rows written.
int CalcularJurosAVencerPagar(const EscopoPagar& escopo);

// The columns and tables every grid statement of the payables selects, in this order: nome, doc,
// emissao, vencto, valor, tipo, localcob, cod, atraso, valoratraso, juros1, multa1, pgto, obs,
// valorpago, percjuros, multa, juros, desconto, Autorizado, DataAutorizacao, AutorizadoPor. Callers add
// "where (D.fornecedor=F.codigo) ..." with bound values.
QString SelectGradePagar();
// The grid condition of one document by its key (one value: `cod`).
QString CondicaoDocPagarPorCodigo();

// A quick list: its grid condition (after SelectGradePagar(), with its values) and its totals.
struct ListaRapidaPagar {
    QString condicao;
    QVariantList valores;
    Dinheiro vencidos; // overdue total
    Dinheiro vencer;   // to-come total
};
// "V&encidas": recomputes the overdue documents; the total is the sum of their updated amounts.
ListaRapidaPagar ConsultarVencidosPagar(const EscopoPagar& escopo);
// "À Ve&ncer": resets the documents not yet due; the total is the sum of their amounts.
ListaRapidaPagar ConsultarAVencerPagar(const EscopoPagar& escopo);
// "Em Aberto": both; the totals are the sums of the amounts, overdue and to come.
ListaRapidaPagar ConsultarEmAbertoPagar(const EscopoPagar& escopo);
// The quick lists' totals as the documents stand (no overdue column written): what the open documents of
// the scope due before `hoje` owe, with their stored charges (`valoratraso`) when `comEncargos`, else by
// their amount; and what those due from `hoje` on owe. Read again with the list they total, after a write
// or a refusal. Throw ErroBanco.
Dinheiro TotalVencidosPagar(const EscopoPagar& escopo, bool comEncargos);
Dinheiro TotalAVencerPagar(const EscopoPagar& escopo);
