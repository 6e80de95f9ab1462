#pragma once
// The receivable of an insurer's commission installment (a `docreceber` row of type "OU"), as the
// statement imports, the manual settlement and the anticipation find it before they settle it or insert
// it. Each of them knows the installment by other numbers: a statement line by its key (a policy, or a
// proposal), the manual settlement by the proposal and its policy; and the rows they insert carry the
// proposal or the policy as the document number (`doc`) and the policy or the line's key as `nf`. So one
// installment is the row of its insurer (BRADESCO's codes 2 and 8 count as one insurer, as its statement
// has them) and of its installment number whose document number is the proposal, or whose `nf` is the
// proposal or the policy: whichever writer comes first inserts it, and the others find it. (A row whose
// document number is the policy number has that number as its `nf` too, as the statement writes it; a
// policy number is not looked for among document numbers, where another proposal may have it.)
//
//     Transacao t;
//     ... the proposal's own locks (finance/TravasProposta.h) ...
//     const ChaveParcelaReceber p{seguradora, proposta, apolice, parcela};
//     TravaReceberDaParcela(p);
//     if (const std::optional<int> cod = ReceberDaParcela(p)) ... settle it ... else ... insert it ...
//     t.commit();
//
// (LiquidaReceberDaParcela is that settle-or-insert, for the writers that settle the installment.)

#include "data/RegistroCarregado.h"

#include <QHash>
#include <QString>
#include <optional>

struct NovoDocReceber;
struct QuitacaoReceber;

struct ChaveParcelaReceber {
    int seguradora = 0;
    QString proposta; // empty when not known
    QString apolice;  // empty when not known
    int parcela = 0;
};

// Locks the installment's receivable until the outermost transaction ends: a lock for each of its numbers
// that is known, taken in a fixed order, so that a writer that knows only the policy and one that knows
// the proposal and its policy wait for each other. Taken after the writer's other locks. Must be called
// inside a Transacao. Throws ErroBanco (another station kept it too long).
void TravaReceberDaParcela(const ChaveParcelaReceber& p);

// The key (`cod`) of the installment's receivable, the first by key; also one another station committed
// after this transaction began (read under TravaReceberDaParcela). nullopt when there is none, or when
// neither number is known. Throws ErroBanco.
std::optional<int> ReceberDaParcela(const ChaveParcelaReceber& p);

// The installment's receivable settled: with `quitacao` when the system holds it (ReceberDaParcela),
// otherwise `novo` inserted already settled. Called under TravaReceberDaParcela, inside the writer's
// transaction; the writer adds its audit row. Throws ErroBanco.
struct ReceberLiquidado {
    int cod = 0;           // the row settled or inserted
    bool inserido = false; // true: `novo` was inserted
};
ReceberLiquidado LiquidaReceberDaParcela(const ChaveParcelaReceber& p, const QuitacaoReceber& quitacao,
                                         const NovoDocReceber& novo);

// The receivables of the installments 1 to 8 of an installment key (its `parcela` aside), as a screen lists
// the proposal: for each installment that has one, the row ReceberDaParcela finds for it, every column,
// keyed by `cod`. A plain read. Throws ErroBanco.
QHash<int, RegistroCarregado> ReceberesDasParcelas(const ChaveParcelaReceber& p);
