#pragma once
// The producers' payment run: the entries of a period with the run's filters that no payment settled
// yet, each producer's net credit, the posting of the payment (a "Pagto de Comissão" debit in the
// producer's account that settles the entries it paid, and one cash debit per producer in the broker's
// bank account), and the rows of the statements and listings.

#include "commissions/core/CondicaoSql.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The run's filters.
struct FiltroPagamento {
    QDate inicio;
    QDate fim;
    std::optional<int> vendedor;   // a producer
    std::optional<int> filial;     // the producer's registered branch
    std::optional<int> seguradora; // an insurer
    bool bonus = false;            // "Bônus de Campanha"
    bool antecipacao = false;      // "Antecipação"
    bool naoAntecipacao = false;   // "Não Antecipação"
};

// The history condition of the three boxes (B, A, N): B alone the bonus entries, A alone the
// anticipations, N alone the others, B with A or with N the bonus entries or the others; no box, A with
// N, or all three, no condition.
CondicaoSql CondicaoHistoricoPagamento(bool bonus, bool antecipacao, bool naoAntecipacao);

// The run's entries ("conta_produtor C" joined to its producer "fornecedores F", and to "clientes S" and
// "seguros_clientes P" when they are there): FROM and WHERE with the period, the filters and the history
// condition, of the entries no payment settled (finance/LancamentoProdutor.h: a payment's own debit is
// never one), whatever their proposal, insurer or insured person; with `pagamento`, also those the
// producer's run of that date settled (what that run paid).
CondicaoSql OrigemPagamento(const FiltroPagamento& filtro, const QDate& pagamento = QDate());

// The title of the listings: "Pagamento dos Produtores em " + the date, then " - Filial: " + the
// branch's name when one is chosen, then " - Filial: " + the insurer's name when one is chosen.
QString TituloPagamento(const QString& dataPagamento, const QString& filial, const QString& seguradora);

// The payment date typed into the dialog: dd/mm/yyyy, else invalid.
QDate DataPagamento(const QString& texto);

// The producers with entries in the period (the chosen one only, when chosen), whatever the other
// filters. Throws ErroBanco.
QList<int> ProdutoresDoPeriodo(const FiltroPagamento& filtro);

// One producer of the run: the sums of the entries selected, and the amount to pay.
struct ProdutorPagamento {
    int vendedor = 0;
    int codigo = 0; // the entry that carries the amount (the producer's first selected entry)
    // The amounts: each entry's to the cent; the premium leaves out the call-center run's complements,
    // which repeat the premium of the month's first credit.
    QString nome;
    QString apelido;
    QDate data;        // that entry's date
    int corretora = 0; // that entry's branch
    Taxa comissao;
    Dinheiro premio;
    Dinheiro desconto;
    Dinheiro credito;
    Dinheiro debito;
    Dinheiro valor; // credits less debits when above 0, else 0
    QString banco, agencia, cc, tipocc, cpf, cnpj;
};

// The producers of the run, by name, with their amounts. Each amount is also written into `saldo` of
// the entry that carries it. Throws ErroBanco.
QList<ProdutorPagamento> CalculaPagamento(const FiltroPagamento& filtro);

// The same, with the detailed statement the clerk reviews before the posting (LinhasExtratoProdutores),
// both read at one moment of the accounts: the statement's lines are the entries the calculation summed
// and each producer's last balance is his net, so the amounts the posting compares with are the ones the
// statement showed. Throws ErroBanco.
struct CalculoComExtrato {
    QList<ProdutorPagamento> produtores;
    QList<QVariantMap> extrato;
};
CalculoComExtrato CalculaPagamentoComExtrato(const FiltroPagamento& filtro);

// The producers of a run (code and short name), by short name: one PDF statement each.
QList<QPair<int, QString>> ProdutoresDoPagamento(const FiltroPagamento& filtro);

// A producer whose account changed between the calculation and the posting (another station wrote an
// entry meanwhile): the amount calculated and the amount paid.
struct ProdutorAlterado {
    QString nome;
    Dinheiro calculado;
    Dinheiro pago;
};

struct ResultadoPostagem {
    QList<ProdutorPagamento> produtores; // as posted: each amount the one paid (skipped: as calculated)
    QStringList pulados;                 // names of the producers skipped
    QStringList excluidos;               // names of the producers deleted since the calculation, not paid
    QList<ProdutorAlterado> alterados;
};

// Posts the payment of each producer of the run `filtro` calculated on `data`, each in one transaction
// under the producer's payment lock (which F12 takes too): the producer's entries of the period read
// again (a station writing one waits for the payment), and the amount the unsettled ones give now paid: a
// bank debit into `parametros.ContaBanco` when it is above 0 (unless the run's own debit of that producer
// and date is there already), the "Pagto de Comissão" debit, its audit row, and the settlement of every
// entry it summed, named by that debit (none when they net to a debit: paid 0, they stay for a later run).
// A producer who already has a "Pagto de Comissão" entry on that date is skipped; one deleted at another
// station since the calculation is left out of the posting and named in `excluidos`. Throws ErroBanco.
ResultadoPostagem PostaPagamento(const QList<ProdutorPagamento>& produtores, const FiltroPagamento& filtro,
                                 const QDate& data, const QString& operador);

// What the screen says of the producers whose amount changed: "O saldo destes produtores mudou depois do
// cálculo; foi pago o saldo atual:" and a line each, "<nome>: calculado 1.000,00, pago 900,00".
QString MensagemSaldosAlterados(const QList<ProdutorAlterado>& alterados);

// "C.C." for a current account ("S"), "C.P." for anything else.
QString TipoContaProdutor(const QString& tipocc);

// Rows of the outputs (column name → value):
// the detailed statement, the run's entries (OrigemPagamento) by producer's short name, then by entry's
// date and code, each entry's `saldo` its running balance over them from 0, in that order: a producer's
// last line holds their credits less their debits, the statement's "Valor a Receber" (the amount the run
// pays, when above 0); the insurer's and the insured person's names blank when their rows are gone;
QList<QVariantMap> LinhasExtratoProdutores(const FiltroPagamento& filtro);
// the payment listing, one row per producer (date, nome, banco, agencia, cc, tipo, comissao, desconto,
// premio, valor);
QList<QVariantMap> LinhasListagemPagamento(const QList<ProdutorPagamento>& produtores);
// the credits per insurer, one row per producer and insurer, by producer's name and insurer (nome,
// fantasia, premio, credito, and for the workbook: vendedor, data, comissao, desconto, cpf, banco,
// agencia, cc, tipo), of the run's entries (OrigemPagamento: after a posting on `pagamento`, what it
// paid), never a payment's own debit; an insurer whose row is gone is named blank;
QList<QVariantMap> LinhasCreditosSeguradora(const FiltroPagamento& filtro, const QDate& pagamento = QDate());

// The eleven headings of the payment workbook.
QStringList CabecalhoPlanilhaPagamento();
// Its rows from the credits per insurer: the CPF column shows the CNPJ when the CPF is empty; "Valor"
// carries the producer's paid amount on the producer's first row, blank on the others.
QList<QVariantList> LinhasPlanilhaPagamento(const QList<QVariantMap>& creditos,
                                            const QList<ProdutorPagamento>& produtores);
