#pragma once
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One entry of a producer's current account (`conta_produtor`): a credit (commission owed to the
// producer) or a debit (advance, reversal, payment). The history text names the kind of entry; take
// it, or its prefix, from HistoricoConta (finance/Historicos.h).
//
// An absent value (an empty text, an optional left unset) leaves its column empty; an entry that
// belongs to no policy, insured person or insurer keeps 0 there, so that the account lists, which join
// those tables, still show it through their rows with code 0 (GaranteRegistrosZero).
//
// The writer joins the caller's transaction: the entry, the cash movement and the audit row of one
// operation are written together or not at all. Amounts computed by the caller (a rate applied to a
// premium, a difference of sums) are Dinheiro, so they reach the column as whole cents.
//
//     Transacao t;
//     LancamentoProdutor l;
//     l.data = dataPagamento;
//     l.vendedor = produtor;                        // producao, segurado, seguradora stay 0
//     l.historico = HistoricoConta::PagtoComissao;
//     l.corretora = filial;
//     l.debito = valor;                             // credito stays empty
//     const int codigo = GravaLancamentoProdutor(l);
//     ... GravaMovimento(...), RegistraRastro(...) ...
//     t.commit();
//
// A credit of a settled installment:
//
//     l.historico = HistoricoConta::PgtoComParc + QString::number(parcela);
//     l.comissao = comissao;
//     l.credito = comissao.sobre(premio);
struct LancamentoProdutor {
    QDate data;         // required
    int vendedor = 0;   // the producer who owns the account (`fornecedores.codigo`)
    int producao = 0;   // the policy (`seguros.codigo`); 0 when none
    int segurado = 0;   // the insured person (`seguros_clientes.codigo`); 0 when none
    int seguradora = 0; // the insurer (`clientes.codigo`); 0 when none
    QString historico;  // cut to 50 characters

    std::optional<Dinheiro> credito; // set on a credit
    std::optional<Dinheiro> debito;  // set on a debit

    std::optional<int> corretora;   // branch of the brokerage (`empresas.codigo`)
    std::optional<Taxa> comissao;   // rate in percent applied to the base
    std::optional<Taxa> desconto;   // discount in percent
    std::optional<Dinheiro> premio; // base amount
    std::optional<Taxa> taxa;
    std::optional<int> parcelas; // installment number
    QString apolice;             // policy number, 15 characters
    QString proposta;            // proposal number, 15 characters

    // How a manual entry was paid: "D" (DINHEIRO), "T" (TRANSFERÊNCIA), "C" (CHEQUE).
    QString pgtoem;
    std::optional<int> ncheque;
    QString conta; // bank or cash account (`contascorrente.conta`), 5 characters

    // The producer's code may name no registered producer (the payments of before the program, imported
    // by code as they were paid): written as it comes, and, when it does name one, that producer kept from
    // being deleted under the row as for any entry.
    bool produtorSemCadastro = false;
};

// Inserts the entry and returns its code. Texts longer than their columns are cut to fit. Throws
// ErroBanco when the entry has no date or the database refuses the row; an open transaction is then
// left to its guard, which undoes the whole operation. Refused (Recusa, "Produtor 12 não cadastrado: foi
// excluído em outra estação.", nothing written) when the policy, the insured person, the insurer, the
// producer or the account it names is gone: each is locked shared until the transaction ends, so that none
// is deleted under the entry (Referencias::confere, data/Referencias.h); 0 or an empty account names none.
int GravaLancamentoProdutor(const LancamentoProdutor& lancamento);

// A debit that pays a credit entry: a new entry dated `data`, debiting `valor`, paid by transfer
// ("T"), with the policy, insured person, insurer, producer, rates, base, installment, numbers,
// history and branch copied from the credit entry `credito`, the credit's payment key
// (`pagamento_credito`) naming it, and the credit settled by it (QuitaLancamentosProdutor). Returns the
// debit's code. The caller holds the producer's payment lock and the credit locked, and has found it
// unsettled (PagamentoQueQuitou).
int GravaDebitoDoCredito(int credito, const QDate& data, const Dinheiro& valor);
// The debit a payment key names as the one that paid credit `credito` with F12 (GravaDebitoDoCredito),
// read with a locking read; nothing for a credit F12 did not pay.
std::optional<int> DebitoQuePagouCredito(int credito);

// What a payment settled (`lancamento_quitado`): the entries whose credits less debits it paid, each
// naming the payment's own debit entry (a payment run's "Pagto de Comissão", F12's debit), which names
// itself. An entry is paid once: a run takes only the entries no payment settled, and F12 refuses a
// credit a payment settled.
//
// The payment `pagamento` (its debit entry, just written) settled the entries `lancamentos`: a row each,
// and the debit's own. Written with the debit, in its transaction, under the producer's payment lock.
void QuitaLancamentosProdutor(int pagamento, const QList<int>& lancamentos);
// The payment's debit that settled entry `lancamento` (the entry itself when it is a payment's debit),
// read with a locking read; nothing for an entry no payment settled.
std::optional<int> PagamentoQueQuitou(int lancamento);
// How a payment that settled an entry other than its own debit is told: its debit's date, and whether
// it is F12's (a credit's own payment) rather than a run's. Read as committed.
struct PagamentoDoLancamentoQuitado {
    int debito = 0;
    QDate data;
    bool doCredito = false;
};
PagamentoDoLancamentoQuitado DescrevePagamentoProdutor(int debito);

// What an entry typed on the account screen paid with (`lancamento_pagamento`): the cash movement an
// entry paid in cash or by transfer wrote, or the payable document of its cheque. Written beside the
// entry, in its transaction, so that deleting the entry takes exactly those.
void GravaPagamentoDoLancamento(int lancamento, std::optional<int> movimento, std::optional<int> docpagar);
struct PagamentoDoLancamento {
    std::optional<int> movimento; // `financeiro.codigo`, it may be gone since
    std::optional<int> docpagar;  // `docpagar.cod`, it may be gone since
};
// Read with a locking read; empty when the entry wrote neither or was written before the key.
PagamentoDoLancamento LePagamentoDoLancamento(int lancamento);

// The changes of one entry, found by its code. An entry that is not there is left as it is. Deleting
// an entry deletes the keys that name it: its payment's, a credit's payment key (of the credit it paid, or
// of its own payment: the credit is unpaid again), the call-center run's, its own settlement, and, when it
// is a payment's debit, every settlement naming it (what it paid is unpaid again). A credit F12 paid takes
// its payment's settlement with it: that debit pays nothing any more and is an ordinary debit, as it was
// before the settlement was kept. Whether an entry a run settled may go is its caller's check.
void ExcluiLancamentoProdutor(int codigo);
void DefineProducaoLancamentoProdutor(int codigo, int producao);
void DefineDebitoLancamentoProdutor(int codigo, const Dinheiro& debito);
void DefineDataLancamentoProdutor(int codigo, const QDate& data);

// The entries the call-center commission run wrote for one seller, branch and history (a month's line),
// locked. Those its keys name (`comissao_callcenter`: its credits and the differences it wrote over a paid
// one), and the credits of that seller, history and branch written before the run kept its keys. A credit
// is paid when a payment key names it (`pagamento_credito`); one written before the keys, when a debit of
// the same seller, history and branch exists (a payment copies the credit's history and branch). A
// payment's debit is never among them.
struct CreditosCallCenter {
    QList<int> livres; // unpaid: with none paid, the run removes them (ExcluiLancamentoProdutor)
    QList<int> pagos;  // paid: left as they are; the run writes only the difference
    Dinheiro lancado;  // what all of them credit, less what the differences among them debit
};
CreditosCallCenter CreditosCallCenterAnteriores(int vendedor, int corretora, const QString& historico);
// Names entry `lancamento` (a credit or a difference) as the call-center run's for that seller, branch and
// history.
void GravaChaveCallCenter(int lancamento, int vendedor, int corretora, const QString& historico);

// Removes every producer's entries of one day and history text (the payments of a day paid before the
// run kept its keys, being undone), but for those a key names as another operation's: an entry typed on
// the account screen that paid with a movement or a cheque, a payment run's entry (also one another
// station committed with its key while this transaction ran). What each settled is unpaid again. One
// that a later payment took as a debit of its period is not removed: the whole removal is refused
// (Recusa, "O pagamento de comissões de dd/mm/yyyy entrou no pagamento de comissões de dd/mm/yyyy: desfaça
// esse pagamento antes."), nothing written. Returns how many were removed.
int ExcluiLancamentosProdutorDoDia(const QDate& data, const QString& historico);

// The policy number of every entry of a policy (`producao`), written as given.
void DefineApoliceLancamentosProdutor(int producao, const QString& apolice);

// Every entry whose policy number differs from its policy's (`seguros.apolice`) takes the policy's;
// a number longer than the entry's column is left alone. Returns how many entries changed.
int SincronizaApolicesLancamentosProdutor();

// The credits that have no kind of insurance yet (`tiposeg`) take their policy's (`seguros.tipo`).
void PreencheTipoSeguroCreditos();
