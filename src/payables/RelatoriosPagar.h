#pragma once
// The layouts of the payables' printouts (the rows come from the consult list and from
// payables/core/ListagensPagar.h).

#include "reports/Relatorio.h"

// Open-documents listing: "Fornecedor", "Documento", "Emissão", "Valor R$", "Vencto", "Observação";
// summary "Total Geral . . . :" with the sum of `valor`. Letter paper.
Relatorio::Definicao DefinicaoListagemPagar(const QString& titulo);
// Paid-documents listing: "Pagto" … "Observação"; summary "Total Geral" with the sums of `valorpago`,
// `juros`, `desconto` and `valor`. Letter paper.
Relatorio::Definicao DefinicaoListagemPagos(const QString& titulo);
// The payment authorization: one A4 page per row of LinhasAutorizacaoPagar; `assinatura` is the
// signer's name under "ASSINATURA / DIRETOR:".
Relatorio::Definicao DefinicaoAutorizacaoPagar(const QString& assinatura);
