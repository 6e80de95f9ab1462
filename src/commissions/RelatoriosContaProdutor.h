#pragma once
// The printouts of the producer account screen; their rows come from commissions/core/ContaProdutor.h.

#include "commissions/core/ContaProdutor.h"
#include "reports/Relatorio.h"

// The account statement of the listed rows: "Corretor:" and the bank details of each row's producer,
// one line per entry (an entry without insured prints its history in place of the insured and the
// insurer), "Total:" with the credits, the debits and the last entry's balance.
Relatorio::Definicao DefinicaoExtratoConta(const QString& titulo, const QString& saldoAnterior,
                                           const QString& produtor);
// The producer's payments of the period: one line per debit, "Total:".
Relatorio::Definicao DefinicaoPagamentoConta(const QString& titulo);
// The numbered receipt: one band, printed with one row (ReciboConta as a row).
Relatorio::Definicao DefinicaoReciboConta();
Relatorio::Linha LinhaRecibo(const ReciboConta& r);
