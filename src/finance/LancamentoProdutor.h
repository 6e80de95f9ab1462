#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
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
//     l.credito = premio.percentual(comissao);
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
    std::optional<double> comissao; // rate in percent applied to the base
    std::optional<double> desconto; // discount in percent
    std::optional<Dinheiro> premio; // base amount
    std::optional<double> taxa;
    std::optional<int> parcelas; // installment number
    QString apolice;             // policy number, 15 characters
    QString proposta;            // proposal number, 15 characters

    // How a manual entry was paid: "D" (DINHEIRO), "T" (TRANSFERÊNCIA), "C" (CHEQUE).
    QString pgtoem;
    std::optional<int> ncheque;
    QString conta; // bank or cash account (`contascorrente.conta`), 5 characters
};

// Inserts the entry and returns its code. Texts longer than their columns are cut to fit. Throws
// ErroBanco when the entry has no date or the database refuses the row; an open transaction is then
// left to its guard, which undoes the whole operation.
int GravaLancamentoProdutor(const LancamentoProdutor& lancamento);
