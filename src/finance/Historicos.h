#pragma once
#include <QString>

// The history texts that name a kind of row. Writers build their histories from these, and the
// operations that find rows again (a payment day undone, an entry written at most once, the payment
// run's bonus and anticipation filters) match by the same text, so neither side may spell them on its
// own. A name ending in a blank is a prefix: the writer appends a name, a number or a month.

// Producer-account entries (`conta_produtor.historico`).
namespace HistoricoConta {
// Debit of the payment run, one per producer and run.
inline const QString PagtoComissao = QStringLiteral("Pagto de Comissão");
// Credit of a settled commission installment; followed by the installment number.
inline const QString PgtoComParc = QStringLiteral("Pgto Com. Parc. ");
// Credit of a commission anticipated by hand; followed by the installment number.
inline const QString AntecipacaoComParc = QStringLiteral("Antecipação Com. Parc. ");
// Extra second-installment credits of the statement settlement.
inline const QString Com2ParcSetorPme = QStringLiteral("COM. 2ª PARC. SETOR PME");
inline const QString Com2ParcGestaoFilial = QStringLiteral("COM. 2ª PARC. GESTÃO FILIAL");
// Call-center commission credits; each followed by the month and year of the run's period start.
inline const QString CallCenterIndAd = QStringLiteral("COM. CALL CENTER IND/AD: ");
inline const QString CallCenterPme = QStringLiteral("COM. CALL CENTER PME: ");
inline const QString CallCenterVidasPme = QStringLiteral("COM. CALL CENTER VIDAS PME: ");
inline const QString CallCenterVidasPf = QStringLiteral("COM. CALL CENTER VIDAS PF: ");
inline const QString CallCenterProspeccaoAutoRe = QStringLiteral("COM. CALL CENTER Prospecção AUTO/RE: ");
inline const QString CallCenterCorretoraAutoRe = QStringLiteral("COM. CALL CENTER Corretora AUTO/RE: ");
// Before one of those histories (and its month): the difference a rerun writes over a month's credit paid
// since, a credit when the month grew, a debit when it shrank.
inline const QString CallCenterComplemento = QStringLiteral("COMPL. ");
// Debits of the producer advance and payment imports.
inline const QString Antecipacao = QStringLiteral("Antecipação");
inline const QString PagamentoComissoesAnteriores = QStringLiteral("Pagamento de Comissões Anteriores");
// Credits of the production forms.
inline const QString AntecipacaoPme = QStringLiteral("ANTECIPAÇÃO PME");
inline const QString AntecipacaoInc = QStringLiteral("ANTECIPAÇÃO INC "); // followed by a name
inline const QString AntecipacaoProduto = QStringLiteral("ANTECIPAÇÃO "); // followed by the product
inline const QString ComAutoGerGeral = QStringLiteral("COM. AUTO GER. GERAL");
// Debit reversing a cancelled policy's commission; followed by the product.
inline const QString Estorno = QStringLiteral("ESTORNO ");
// Words the payment run selects by: campaign bonuses and anticipations anywhere in the history.
inline const QString PalavraBonus = QStringLiteral("BONUS");
inline const QString PalavraAntecipacao = QStringLiteral("ANTECIPAÇÃO");
} // namespace HistoricoConta

// Cash and bank movements (`financeiro.historico`); each prefix is followed by a name.
namespace HistoricoMovimento {
// Payables settlement; also the producer account's payment entry and the payment run (producer name).
inline const QString VlrRefPagto = QStringLiteral("Vlr ref pagto ");
// Cancellation of a payable's settlement (direction "E").
inline const QString VlrRefCancelDaBaixa = QStringLiteral("Vlr ref cancel. da baixa ");
// Receivables settlement: paid in full, or less than the net amount.
inline const QString VlrRefRec = QStringLiteral("Vlr ref rec ");
inline const QString VlrRefRecPorConta = QStringLiteral("Vlr ref rec por conta ");
// Cancellation of a receivable's settlement.
inline const QString VlrRefCancelamentoDaBaixa = QStringLiteral("Vlr ref cancelamento da baixa ");
// Numbered receipt in the cash account; followed by the receipt text, " - " and the payer.
inline const QString ReciboVlrRefRec = QStringLiteral("Vlr. ref rec ");
inline const QString ReciboVlrRefPagto = QStringLiteral("Vlr. ref pagto ");
} // namespace HistoricoMovimento

// Cost-centre split lines (`centrocusto.historico`); each prefix is followed by a name.
namespace HistoricoCentroCusto {
inline const QString Pagto = QStringLiteral("Pagto "); // payables split: payee name
inline const QString Rec = QStringLiteral("Rec ");     // receivables split: client name
} // namespace HistoricoCentroCusto
