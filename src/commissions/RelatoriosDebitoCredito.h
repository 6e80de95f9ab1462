#pragma once
// The printed producer debit report and producers' credits by product; their rows come from
// commissions/core/RelatoriosProdutores.h.

#include "commissions/core/RelatoriosProdutores.h"
#include "reports/Relatorio.h"

// "Nome do Produtor" and "VALOR DÉBITO" (columns `apelido`, `saldo`), "Total Geral".
Relatorio::Definicao DefinicaoDebitoProdutores(const QString& titulo);
Relatorio::Linhas LinhasDebitoProdutores(const QList<LinhaDebitoProdutor>& debitos);

// A group per producer ("Produtor(a):"), each on a new page when `quebra`; "Produto", "Valor",
// "Nº Propostas" (columns `tipo`, `valor`, `qtd`); "Total:" per producer and "Total Geral:".
Relatorio::Definicao DefinicaoCreditosPorProduto(const QString& titulo, bool quebra);
Relatorio::Linhas LinhasCreditosPorProduto(const QList<LinhaCreditoProduto>& creditos);
