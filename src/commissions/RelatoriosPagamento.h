#pragma once
// The printed outputs of the producers' payment run; their rows come from
// commissions/core/PagamentoProdutores.h.

#include "reports/Relatorio.h"

// The detailed statement (landscape), one group per producer, each on its own page: "Corretor:",
// "E-mail:", "C.P.F.:", "Data Nasc:", one line per entry (an entry without insured prints its history
// in place of the insured and the insurer), "Total:" and "Valor a Receber:" per producer.
Relatorio::Definicao DefinicaoExtratoProdutor();
// The payment listing: one line per producer with the bank details and the amount paid; "Total:".
Relatorio::Definicao DefinicaoListagemPagamento(const QString& titulo);
// The credits per insurer, grouped by producer ("Corretor:"), "Total:" per producer, "Total Geral:".
Relatorio::Definicao DefinicaoCreditosSeguradora(const QString& titulo);
// The page footer of the producers' statements and listings: "QUORVEL", "Data/Hora:" date/time, "Pág:"
// page number and "Halven Sistemas".
Relatorio::Banda RodapeDataHoraPagina(double largura);
