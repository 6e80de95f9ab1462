#pragma once
#include <QString>

// The locks of the money rows written for a proposal, taken inside the write's transaction before the
// read that decides whether a row is added (Sql::travaAteFimDaTransacao, kept until the outermost
// transaction ends), so that a second station waits and then finds the first one's rows:
//
// - the receivable installments of the proposal (`docreceber` rows of the insurer's document
//   `proposta`, whatever their policy or installment number), generated or settled;
// - the producer-account entries of the proposal (`conta_produtor` rows of `producao` = the
//   proposal's code): credits of an installment, anticipations.
//
// When both are needed the credit lock is taken first. Throw ErroBanco (another station kept it too
// long).
void TravaParcelasDaProposta(int seguradora, const QString& proposta);
void TravaCreditosDaProposta(int seguro);
