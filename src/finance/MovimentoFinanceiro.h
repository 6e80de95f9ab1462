#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The audit routine of the movements, whichever screen writes or deletes them.
inline const char* const RotinaFinanceiro = "FINANCEIRO";

// Direction of a cash or bank movement (`financeiro.tipo`).
enum class TipoMovimento : char {
    Credito = 'C', // money in: the amount goes to `credito`
    Debito = 'D',  // money out: the amount goes to `debito`
    Estorno = 'E', // reversal of a payable's settlement: the amount goes to `credito`
};

// Who inserted the rows of one operation, and when. Taken once at the start of the operation, so that
// every row it writes carries the same date and time. The user name is the signed-in user's
// (ContextoSessao::usuario()), never a caption read off a form.
struct OperadorMovimento {
    QString usuario; // cut to 30 characters
    QDate data;
    QString hora; // hh:mm:ss

    static OperadorMovimento agora(const QString& usuario);
};

// One movement of the cash and bank ledger (`financeiro`). Exactly one of `credito` and `debito`
// carries the amount, as the direction says; the other stays empty. Balances are computed from the
// movements elsewhere: writing one changes no balance.
//
// The writer joins the caller's transaction, so a settlement and its movement are written together:
//
//     const OperadorMovimento op = OperadorMovimento::agora(sessao.usuario());
//     Transacao t;
//     ... the settlement's own rows ...
//     MovimentoFinanceiro m;
//     m.conta = conta;
//     m.data = dataPagamento;
//     m.tipo = TipoMovimento::Debito;
//     m.valor = valorPago;
//     m.historico = HistoricoMovimento::VlrRefPagto + fornecedor;   // finance/Historicos.h
//     m.doc = documento;
//     m.planoconta = planoBaixa;
//     m.operador = op;           // left empty by the writers that do not record the operator
//     GravaMovimento(m);
//     RegistraRastro(...);
//     t.commit();
struct MovimentoFinanceiro {
    QString conta; // required: bank or cash account (`contascorrente.conta`), "CX" the cash account
    QDate data;    // required
    TipoMovimento tipo = TipoMovimento::Debito;
    Dinheiro valor;
    QString historico;  // cut to 80 characters
    QString doc;        // document number, 15 characters
    QString docorigem;  // origin document number, 15 characters
    QString planoconta; // chart-of-accounts code, 10 characters
    std::optional<OperadorMovimento> operador;
    // A reversal of a stored movement: its account and chart code are the reversed movement's, locked
    // while they are there and written as they came when gone since (the reversal balances the movement
    // on the account it was posted to).
    bool estorno = false;
};

// Inserts the movement and returns its code. Texts longer than their columns are cut to fit. The account
// and the chart code are confirmed first (data/Referencias.h), locked shared until the transaction ends:
// one deleted since the screen showed it is refused ("Conta CX não cadastrada: foi excluída em outra
// estação."), nothing written. Throws ErroBanco when the account or the date is missing or the database
// refuses the row.
int GravaMovimento(const MovimentoFinanceiro& movimento);

// Rewrites the movement `codigo` (the cash-flow screen's change): account, date, document numbers,
// history, chart-of-accounts code, direction and amount as `movimento` gives them, texts cut to their
// columns; the amount on its side and the other side empty, as on an inserted movement; the branch set
// to 0 and the cost centre emptied. The operator columns keep what they had. The account and the chart
// code are confirmed as GravaMovimento confirms them.
void AlteraMovimento(int codigo, const MovimentoFinanceiro& movimento);

void ExcluiMovimento(int codigo);

// The debit of the movements of a document with a given history text that debit `anterior` and that no
// key names as another operation's (a producer payment posted before the run kept its key, whose amount
// was changed): an advance typed that day with the same description and amount, a payment run's movement
// and a document's settlement keep theirs, also when committed while this transaction ran.
void DefineDebitoMovimentos(const QString& doc, const QString& historico, const Dinheiro& anterior,
                            const Dinheiro& debito);
// The debit of one movement.
void DefineDebitoMovimento(int codigo, const Dinheiro& debito);

// The account statement's running balance (`saldoconta`): cleared on every movement of the account
// outside the period, and written on each movement of the period, a batch of movements a statement.
void ZeraSaldosConta(const QString& conta, const QDate& inicio, const QDate& fim);
void DefineSaldosContaMovimentos(const QList<QPair<int, Dinheiro>>& saldos);

// A date as the movements' document number of a producer payment: year, month and day digits
// ("20240131"). The payment entry, the payment run and the debit change find their movement by it.
QString DocumentoDaData(const QDate& data);
// The cash or bank debit paying producer `nome` on `data` (the producer account's payment entry, the
// payment run): document DocumentoDaData(data), history HistoricoMovimento::VlrRefPagto and the name,
// the amount on the debit side, written by `operador`.
MovimentoFinanceiro MovimentoPagamentoProdutor(const QString& conta, const QDate& data, const QString& nome,
                                               const Dinheiro& valor, const OperadorMovimento& operador);

// The payment run's own bank debit paying producer `vendedor` on the movement's date: the movement and
// the key that names it as the run's for that producer and date (`pagamento_produtor`), in place of
// one whose movement is gone. Only the payment run writes it; an advance written with the same
// description is not one. Returns the movement's code.
int GravaMovimentoDoPagamento(int vendedor, const MovimentoFinanceiro& movimento);
// The code of the payment run's bank debit of producer `vendedor` on `data`, when that movement is
// still there on that date. Read as Sql::valorConfirmado reads (under the caller's lock).
std::optional<int> MovimentoDoPagamento(int vendedor, const QDate& data);

// The payment run's own producer-account entry ("Pagto de Comissão") of producer `vendedor` on `data`:
// named in the run's key beside its movement (the movement, when the run paid nothing, stays empty).
void GravaLancamentoDoPagamento(int vendedor, const QDate& data, int lancamento);
// The code of that entry, when it is still there. A producer and date the run keyed no entry for (a run
// posted before the entries were keyed) falls back to the producer's "Pagto de Comissão" entry of that
// date. Read as Sql::valorConfirmado reads (under the caller's lock).
std::optional<int> LancamentoDoPagamento(int vendedor, const QDate& data);

// One payment of producer `vendedor` at a time, whatever its date (a named lock held until the
// transaction ends): the run and F12 (a credit's payment) take it before any row of the producer, and the
// undo of a day takes the lock of each producer the day paid, in the order of ProdutoresPagosNoDia, before
// any row of the day.
void TravaPagamentoDoProdutor(int vendedor);
// The producers a day of the run paid, by its keys and by a "Pagto de Comissão" entry of that day (a day
// paid before the keys), in ascending order. A plain read, made before the locks it names are taken.
QList<int> ProdutoresPagosNoDia(const QDate& data);

// What the payment run posted on `data`, by its key, read with a locking read: per producer, its entry
// and its bank movement (each when still there; the movement only when still on that date), with the
// movement's account, history and amount.
struct PagamentoDoDia {
    int vendedor = 0;
    std::optional<int> lancamento;
    std::optional<int> movimento;
    QString conta, historico;
    Dinheiro valor;
};
QList<PagamentoDoDia> PagamentosDoDia(const QDate& data);
// The movements of account `conta` on `data` that pay producers as a payment run of that day wrote them
// before it kept its keys (document DocumentoDaData(data), history beginning HistoricoMovimento::VlrRefPagto)
// and that no key names as another operation's own: an entry's payment typed on the producer account
// screen (an advance paid that day has the same description), a payment run's movement, a document's
// settlement. Read with a locking read, in code order, and the keys as committed: a movement another
// station committed with its key while this transaction ran is never taken for one without. The amount
// is the debit, or the credit when the debit is empty.
struct MovimentoSemChave {
    int codigo = 0;
    QString conta, historico;
    Dinheiro valor;
};
QList<MovimentoSemChave> MovimentosPagamentoSemChave(const QString& conta, const QDate& data);

// Removes the run's key of producer `vendedor` on `data` (its day undone), or, when its movement is kept
// (posted to another account than the one undone), only the entry's name.
void ApagaChavePagamento(int vendedor, const QDate& data, bool mantemMovimento);
