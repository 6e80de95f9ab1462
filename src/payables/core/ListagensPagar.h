#pragma once
// The printouts of the payables' consult tab, computed apart from painting: the titles of the two
// listings and the pages of the payment authorization (one per listed document). The layouts are in
// payables/RelatoriosPagar.h.

#include "data/LinhasEmLotes.h"
#include "payables/core/PesquisaPagar.h"
#include "routines/Dinheiro.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The open-documents listing's title by the option, with " da Empresa: <nome>" when the account filter
// is filled.
QString TituloListagemPagar(OpcaoPagar opcao, const QString& conta, const QString& nomeConta);
// The paid-documents listing's title: "Documentos Pagos em <ini> à <fim>", with " - Empresa: <nome>"
// when the account filter is filled.
QString TituloListagemPagos(const QString& inicio, const QString& fim, const QString& conta,
                            const QString& nomeConta);

// The rows of a listing read a batch at a time as its pages need them (data/LinhasEmLotes.h): the
// documents of the grid's statement, SelectGradePagar() + `condicao` (ending in its order line) with
// `valores`, every row of it, in its order. Kept for every row what the listing adds up: `pgto`, `valor`
// and `valorpago` for the open-documents listing, `valorpago`, `juros`, `desconto` and `valor` for the
// paid one (`pagos`); a batch gives the others (`nome`, `doc`, `emissao`, `vencto`, `pgto`, `obs`).
ConsultaEmLotes ConsultaListagemPagarEmLotes(const QString& condicao, const QVariantList& valores,
                                             bool pagos);

// What a listed document counts in a total, as the search's totals count it: its amount (`valor`) while
// open, what was paid (`valorpago`) once settled (`pgto` filled). A bill paid in part counts its payment,
// and its remainder, a document of its own, the rest.
Dinheiro ValorQueContaPagar(const QVariant& pgto, const QVariant& valor, const QVariant& valorpago);

// "VALOR R$ 1.234,56 (Um mil Duzentos e Trinta e Quatro reais e Cinquenta e Seis centavos)"; for 0,00
// the words are left out.
QString LinhaValorAutorizacao(const Dinheiro& valorPago);
// The payment-form line by `pagtoem` ("0" "PAGAMENTO EM DINHEIRO" … "7" "DÉBITO AUTOMÁTICO"; anything
// else empty).
QString LinhaFormaPagamento(const QString& pagtoem);

// One page of the authorization per document, in the order given: columns vencto, pgto, doc, nome,
// cpfcnpj (CNPJ of a "J" payee, else CPF), emitente, observacao ("REF: " + obs), conta, agenciacc,
// docorigem, linhavalor, linhapagamento. Throws ErroBanco.
QList<QVariantMap> LinhasAutorizacaoPagar(const QList<int>& documentos, const QString& emitente);

// The signer's name printed under "ASSINATURA / DIRETOR:" (setting `pagar/assinatura_diretor`,
// default empty).
QString AssinaturaDiretor();
