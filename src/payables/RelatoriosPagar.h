#pragma once
// The layouts of the payables' printouts (the rows come from the consult list and from
// payables/core/ListagensPagar.h).

#include "data/LinhasEmLotes.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <memory>

// Open-documents listing: "Fornecedor", "Documento", "Emissão", "Valor R$", "Vencto", "Observação";
// summary "Total Geral . . . :" with the total of what the documents count (ValorQueContaPagar: an open
// one its `valor`, a settled one its `valorpago`). Letter paper.
Relatorio::Definicao DefinicaoListagemPagar(const QString& titulo);
// Paid-documents listing: "Pagto" … "Observação"; summary "Total Geral" with the sums of `valorpago`,
// `juros`, `desconto` and `valor`. Letter paper.
Relatorio::Definicao DefinicaoListagemPagos(const QString& titulo);
// One of the two listings laid out over the rows of ConsultaListagemPagarEmLotes, each read when a page
// needs it; the open-documents listing's total adds up what each document counts (ValorQueContaPagar)
// from the kept columns.
Relatorio::Documento DocumentoListagemPagar(const Relatorio::Definicao& definicao,
                                            std::shared_ptr<const LinhasEmLotes> linhas,
                                            const QDateTime& momento = QDateTime::currentDateTime());
// The payment authorization: one A4 page per row of LinhasAutorizacaoPagar; `assinatura` is the
// signer's name under "ASSINATURA / DIRETOR:".
Relatorio::Definicao DefinicaoAutorizacaoPagar(const QString& assinatura);
