#pragma once
// Manual settlement and anticipation of an insurer's commission installment: the producer's credit in
// `conta_produtor`, the "OU" receivable in `docreceber`, their audit rows, and the reload of a proposal's
// rates from the producer schedule.

#include "commissions/core/ComissoesSeguro.h"
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

// A typed value that cannot be used (installment, value, discount) or a proposal that is gone. The
// screen shows "Erro!"; nothing was written.
class ErroBaixaManual : public Recusa {
public:
    explicit ErroBaixaManual(const QString& motivo) : Recusa(motivo) {}
};

// The installment text names the proposal's rate column: only "1" to "8" (`com1` to `com8`); anything
// else throws ErroBaixaManual.
int ParcelaComissao(const QString& texto);

// The producer's credit of value V at discount D and rate R: (V - V*D/100) * R/100, in whole cents.
Dinheiro CreditoProdutor(const Dinheiro& valor, const Taxa& desconto, const Taxa& taxa);

// A proposal as the screen's grid listed it: its row (SeguroComissao::carregado) and the receivables of
// its installments 1 to 8 as they stood then (ReceberesDasParcelas; an installment missing had none).
struct PropostaListada {
    SeguroComissao seguro;
    QHash<int, RegistroCarregado> receberes;
};
// The proposals of the search (PesquisaSegurosComissao, every row) with their installments' receivables.
// Throws ErroBanco.
QList<PropostaListada> PesquisaPropostasParaBaixa(OpcaoPesquisaComissao opcao, const QString& texto);

struct BaixaManual {
    int seguro = 0;   // `seguros.codigo`
    QString parcela;  // "1".."8"
    QString valor;    // V, typed (ValorDigitado); above zero
    QString desconto; // D in percent, may be empty
    QString conta;    // account code (`contascorrente.conta`); settlement only
    QDate pagto;      // date received; settlement only
    QString fatura;   // invoice number
    QString operador; // user name for the audit rows
    // The proposal as the grid listed it. When given, the settlement and the anticipation are written only
    // while the proposal and the installment's receivable are still as listed, nothing written otherwise:
    // another station's change of the proposal (a rate) is refused with "A proposta P foi alterada em
    // outra estação: consulte-a de novo.", its settlement or change of the receivable, or a receivable
    // written since, with "A parcela N da proposta P foi alterada em outra estação: consulte-a de novo."
    // (RegistroAlterado). After the write it holds the receivable as this station left it. Null: nothing
    // is compared.
    PropostaListada* listada = nullptr;
};

struct ResultadoBaixa {
    bool creditou = false;       // a producer credit was written
    Dinheiro credito;            // its amount
    Dinheiro liquidado;          // settled amount written to the receivable
    bool inseriuReceber = false; // the receivable was inserted (not updated)
};

// A value V of zero or less is refused (a Recusa naming "Valor da Parcela", not an ErroBaixaManual) before
// anything is read or written, by the settlement and the anticipation alike.
//
// Settles the installment (one transaction): the producer's credit when the rate is above 0 and no
// credit of that proposal and installment exists, then the receivable inserted or updated, with the
// audit rows. The settled amount is V - C when the credit is written, V - the existing credit when one
// exists, and V when the rate is not above 0.
ResultadoBaixa BaixaParcelaManual(const BaixaManual& baixa);

// Anticipation ("Antecipação Com. Parc. N") or payment (`pagar`: "Pgto Com. Parc. N") of the producer's
// credit, and the invoice number on the existing receivable (one transaction). Returns whether a credit
// was written.
bool AntecipaComissao(const BaixaManual& baixa, bool pagar);

// Reloads com1..com3 of each proposal from the schedule row of its insurer, product and own producer;
// a proposal without such a row is left unchanged. One transaction. With `listadas` (the grid's rows, one
// per proposal), only while every proposal is still as listed: another station's change or deletion of
// one since refuses the whole command (RegistroAlterado, nothing written).
void AtualizaComissionamento(const QList<int>& seguros, const QList<RegistroCarregado>& listadas = {});
