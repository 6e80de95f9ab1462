#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

// The writer of the receivables (`docreceber`): every row any area inserts, settles, changes or
// deletes goes through here. The settlement typed on the receivables screen and its cancellation go
// through the settlement core both document tables share (finance/Liquidacao.h); the remainder of a
// partial payment through finance/DocumentoPorConta.h.
//
// Texts are cut to their columns and bound as they come: a null QString writes NULL, an empty one ''.
// An optional left unset and an invalid date write NULL, except the two dates the table requires
// (`emissao`, `vencto`), which write the zero date. Amounts are Dinheiro, so they reach the columns as
// whole cents. Each function joins the caller's transaction: the row, its audit row and its cash
// movement are written together or not at all. A row naming a client (`cliente`) or a branch (`empresa`)
// that is gone is refused (Recusa, "Cliente 12 não cadastrado: foi excluído em outra estação.", "Filial 3
// não cadastrada: ...", nothing written); each is locked shared until the transaction ends, so that it
// is not deleted under the row (data/Referencias.h). A client 0 and a branch left unset name none.
//
//     Transacao t;
//     NovoDocReceber d;
//     d.cliente = seguradora;
//     d.tipo = QStringLiteral("OU");
//     d.doc = proposta;
//     d.emissao = d.vencto = credito;
//     d.valor = valor;
//     d.liquido = liquido;
//     const int cod = GravaDocReceber(d);
//     RegistraRastro(...);
//     t.commit();

// A new receivable.
struct NovoDocReceber {
    int cliente = 0; // the payer (`clientes.codigo`): a client, or the insurer of a commission
    QString tipo;    // two-letter `formapagto` code
    QString doc;     // 15 characters
    QDate emissao;
    QDate vencto;
    Dinheiro valor;
    std::optional<Dinheiro> liquido; // the net amount due
    std::optional<int> empresa;      // branch of the brokerage
    std::optional<int> vendedor;
    std::optional<int> parc; // installment number
    QString produto;         // 2 characters
    QString nf;              // the policy number of an installment, 15 characters
    QString obs;             // 150 characters

    // Settled when inserted (an installment already paid, a statement line the system did not hold).
    QDate pgto;
    std::optional<Dinheiro> valorpago;
    QString conta;     // bank or cash account, 5 characters
    QString docorigem; // 15 characters

    // The entry screen's bank columns.
    QString localcob;    // 30 characters
    QString nossoNumero; // `N_Numero`, 20 characters
    std::optional<int> banco;
    QString ag;            // 10 characters
    QString contaCorrente; // `ContaCorrente`, 5 characters
    std::optional<int> cheque;
};

// Inserts the receivable and returns its key; one inserted settled holds no overdue charges (the amount
// with charges is the net amount). Throws ErroBanco.
int GravaDocReceber(const NovoDocReceber& d);

// The same insert prepared once for a run of rows (the installments of a proposal, a statement).
class GravadorDocReceber {
public:
    GravadorDocReceber(); // throws ErroBanco
    int grava(const NovoDocReceber& d);

private:
    QSqlQuery m_q;
};

// The entry screen's columns of receivable `cod` (client, bank, cheque, type, number, dates, bank
// columns, note, value, net amount, policy number), written as `d` gives them. Branch, installment,
// seller, product and settlement columns are not touched.
void AlteraCadastroDocReceber(int cod, const NovoDocReceber& d);

// Settles receivable `cod` as a statement line or a manual installment settlement does: account,
// payment date, amount received and origin document; the net amount too when `liquido` is set. Its
// stored overdue charges are reset.
struct QuitacaoReceber {
    QString conta; // null: NULL
    QDate pgto;    // invalid: NULL
    // The amount received; unset: the net amount as the row holds it.
    std::optional<Dinheiro> valorpago;
    std::optional<Dinheiro> liquido; // set: the net amount becomes this
    QString docorigem;               // null: NULL
};
void QuitaDocReceber(int cod, const QuitacaoReceber& q);

// The due date, value and net amount of receivable `cod` (an insurer's file bringing a receivable up
// to date).
void DefineValoresDocReceber(int cod, const QDate& vencto, const Dinheiro& valor, const Dinheiro& liquido);

// The origin document (the invoice) of receivable `cod`; a null text empties it.
void DefineDocOrigemDocReceber(int cod, const QString& docorigem);

// The branch of receivable `cod`. Returns whether the row changed.
bool DefineFilialDocReceber(int cod, const QVariant& empresa);
// The branch of receivable `cod` when it has none yet.
void CompletaFilialDocReceber(int cod, const QVariant& empresa);
// The branch of the client's receivables with number `doc`.
void DefineFilialDocsReceber(const QVariant& cliente, const QString& doc, int empresa);
// The branch of the receivables whose policy number starts with `prefixoApolice` (matched literally).
// Returns how many changed.
int DefineFilialPorApoliceReceber(const QString& prefixoApolice, int empresa);
// The branch and product of every installment of a proposal (client, number and policy number).
void DefineFilialProdutoParcelasReceber(int cliente, const QString& doc, const QString& nf,
                                        const QVariant& empresa, const QString& produto);

// The invoice number of the receivables of an origin document. Returns how many changed.
int DefineNotaFiscalReceber(const QString& docorigem, const QString& notafiscal);

// Deletes receivable `cod`. Returns whether there was one.
bool ApagaDocReceber(int cod);
// Deletes the open installments of a proposal (client, number and policy number); with `desde`, only
// those due on or after it. Returns how many were deleted.
int ApagaParcelasEmAbertoReceber(int cliente, const QString& doc, const QString& nf,
                                 const std::optional<QDate>& desde = std::nullopt);

// The overdue charges the searches keep on the rows (`atraso`, `juros1`, `multa1`, `valoratraso`): a
// cache every search rebuilds. What a search leaves there is its target: the reset state on every row
// (no days, interest or fine; the amount with charges the net amount) and, when `calcula`, the charges
// up to `referencia` on the open receivables due before it (of one client when given, of a registered
// client), from the interest rate per 30 days and the fine rate in percent. A settlement resets its row
// itself, so a settled document never holds charges; its cancellation gives the row what the latest
// target gives it (EncargosDoAlvoNoDocReceber).
struct AlvoEncargosReceber {
    bool calcula = false;
    QDate referencia;
    double juros1 = 0, multa1 = 0;
    std::optional<int> cliente;
    // The search's number among the searches of every station (0: none given): a target is never
    // written over a newer one's.
    int ordem = 0;
};

// Gives receivable `cod` the stored charges the latest search's target leaves on it (`encargos_alvo`),
// written or still being written: for a document open again (a settlement undone), which that search's
// writing, its keys read while the document was settled, does not visit. The target is read under a lock
// kept to the end of the caller's transaction: a search recorded meanwhile waits for that transaction,
// and its writing then finds the row as the transaction left it. Throws ErroBanco.
void EncargosDoAlvoNoDocReceber(int cod);

// The interest and the fine together that the charges' one formula gives a net amount `liquido` due on
// `vencto`, up to `referencia` (the settlement panel's proposal), unrounded, as the server computes the
// stored charges. Throws ErroBanco.
double EncargosDoLiquido(const Dinheiro& liquido, const QDate& vencto, const QDate& referencia, double juros1,
                         double multa1);

// The four charge columns of a row of "docreceber D" joined to its client, as `alvo` leaves them:
// "... AS atraso, ... AS valoratraso, ... AS juros1, ... AS multa1", the very expressions the writing
// stores, so a read shows what the row holds once the target is written. Appends their values.
QString ColunasEncargosReceber(const AlvoEncargosReceber& alvo, QVariantList* valores);

// Whether every receivable of `cods` still there is held by another station in the middle of its
// transaction (none could be locked without waiting); false when none is left. Outside a transaction
// only: tries the rows' locks without waiting and lets them go at once. Looks at no more than a batch's
// worth of `cods`. Throws ErroBanco.
bool TodosPresosReceber(const QList<int>& cods);

// Brings the stored charges to a target a batch of rows at a time, each batch its own transaction: for
// a screen that keeps answering while they are written. The first step reads the keys to visit from
// indexes alone; each later step writes one batch, only the rows whose stored charges differ, each
// row's conditions checked again as it is written (a row another station changed in between still gets
// what the target gives it). A row another station holds in the middle of its transaction is not waited
// for: it is written by a later step, after the others. The caller holds TravaEncargos from the first
// step to the last.
class AtualizacaoEncargosReceber {
public:
    explicit AtualizacaoEncargosReceber(const AlvoEncargosReceber& alvo);
    // One step; returns whether any is left. Throws ErroBanco (the batch then counts as not written).
    bool passo();
    bool concluida() const;
    // The last step wrote nothing: every row it had left is held by another station. Worth waiting a
    // moment before the next one.
    bool esperando() const { return m_esperando; }
    // The rows left for a later step: held by another station when last tried, in key order.
    const QList<int>& adiados() const { return m_adiados; }
    const AlvoEncargosReceber& alvo() const { return m_alvo; }
    int zerados() const { return m_zerados; }
    int calculados() const { return m_calculados; }

private:
    // Writes the rows of `cods` (at most a batch) that differ from the target; returns those another
    // station holds.
    QList<int> escreveLote(const QList<int>& cods);

    AlvoEncargosReceber m_alvo;
    bool m_lido = false, m_esperando = false;
    QList<int> m_codigos; // in key order
    qsizetype m_proximo = 0;
    QList<int> m_adiados; // held by another station when their batch was written, in key order
    int m_zerados = 0, m_calculados = 0;
};
