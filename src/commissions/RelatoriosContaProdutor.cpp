/*
 * Defines three printouts of the producer account as Relatorio definitions: the account statement,
 * the producer's payments of a period and a receipt. The two landscape listings share a layout.
 * Each has a page header with the logo, title, page number and the current row's producer bank
 * details. It also has a column caption band and a detail band, both filled by ColunasExtrato from
 * parallel position and width arrays. A summary band with totals and the common date/time footer
 * complete them. The receipt has only a detail band and is fed by LinhaRecibo, whose keys must
 * match the field names it reads.
 */
#include "commissions/RelatoriosContaProdutor.h"

#include "commissions/FormatosExtrato.h"
#include "commissions/RelatoriosPagamento.h"

using namespace Relatorio;
using namespace FormatosExtrato;

namespace {

// The bank details of the producer of the page's current row (AcrescentaDadosProdutor).
Elemento dadoProdutor(const QString& campo, const QRectF& ret) {
    // The field name gets the "produtor_" prefix, so dadoProdutor("banco", ...) reads the row's
    // "produtor_banco". Rows fed to these reports must carry the bank details under those prefixed
    // keys.
    return Elemento::campo(QStringLiteral("produtor_") + campo, ret);
}

} // namespace

// saldoAnterior and produtor are fixed texts set once in the page header, so they repeat unchanged
// on every page. Only the bank details change from row to row.
Definicao DefinicaoExtratoConta(const QString& titulo, const QString& saldoAnterior,
                                const QString& produtor) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    rel.imprimeSeVazio(false);
    // Every column position is in the same units as w. The last column's width is derived from w,
    // so it ends exactly at the right margin: 224 + (w - 224) = w.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(
        Banda(24)
        << Elemento::imagem(logotipo(), {0, 0, 25, 12})
        << Elemento::texto(titulo, {30, 0, 150, 0}).negrito().nome(QStringLiteral("titulo"))
        << Elemento::texto(QStringLiteral("Página    :"), {w - 35, 0, 20, 0}).pontos(8)
        << Elemento::sistema(Sistema::Pagina, {w - 15, 0, 15, 0}).pontos(8)
        << Elemento::texto(saldoAnterior, {30, 6, 100, 0}).nome(QStringLiteral("saldoanterior"))
        << Elemento::texto(QStringLiteral("Corretor:"), {30, 12, 20, 0}).negrito()
        << Elemento::texto(produtor, {50, 12, 80, 0}).nome(QStringLiteral("produtor"))
        << Elemento::texto(QStringLiteral("Banco:"), {135, 12, 15, 0})
        << dadoProdutor(QStringLiteral("banco"), {150, 12, 44, 0}).nome(QStringLiteral("banco"))
        << Elemento::texto(QStringLiteral("Agência:"), {135, 17, 15, 0})
        << dadoProdutor(QStringLiteral("agencia"), {150, 17, 20, 0})
        << Elemento::texto(QStringLiteral("Conta:"), {195, 12, 15, 0})
        << dadoProdutor(QStringLiteral("tipocc"), {210, 12, 25, 0}).nome(QStringLiteral("tipoconta"))
        << dadoProdutor(QStringLiteral("cc"), {235, 12, 30, 0}));
    // x and larg are parallel, and index i gives column i's start and width. Each start is the
    // previous start plus its width plus a gap of 1: for example 0+15+1 = 16, 16+54+1 = 71, and so
    // on up to 203+20+1 = 224.
    const double x[] = {0, 16, 71, 111, 124, 138, 157, 172, 182, 203, 224};
    const double larg[] = {15, 54, 39, 12, 13, 18, 14, 9, 20, 20, w - 224};
    using L = ColunaExtrato::Lado;
    Banda colunas(6), det(5.2);
    // ColunasIniciaisExtrato supplies the leading columns from the same arrays, with "nome" as the
    // insured field and "Com." as a caption. The columns appended here use indices 6 to 10: rate,
    // installments, credit, debit and balance. The captions go into `colunas` and the matching
    // fields into `det`.
    ColunasExtrato(
        ColunasIniciaisExtrato(x, larg, "nome", "Com.") +
            QList<ColunaExtrato>{{"Taxa", "taxa", x[6], larg[6], QStringLiteral("0.00"), L::Direita},
                                 {"Parc", "parcelas", x[7], larg[7], QString(), L::Centro},
                                 {"Entrada", "credito", x[8], larg[8], kValor, L::Direita},
                                 {"Saída", "debito", x[9], larg[9], kValor, L::Direita},
                                 {"Saldo", "saldo", x[10], larg[10], kValor, L::Direita}},
        colunas, 0.5, det);
    // The rule is added after ColunasExtrato has placed the captions. It sits at 5.5, just inside
    // the 6-high caption band.
    colunas << Elemento::linha({0, 5.5}, {w, 5.5});
    rel.cabecalhoColunas(colunas);
    rel.detalhe(det);
    // "Total:" sits under the rate column. Credits and debits are summed under their own columns,
    // using the same x/larg entries as the detail so the totals line up.
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total:"), {x[6], 1.5, 25, 0}).negrito()
                        << Elemento::soma(QStringLiteral("credito"), {x[8], 1.5, larg[8], 0})
                               .direita()
                               .pontos(8)
                               .nome(QStringLiteral("totalcredito"))
                        << Elemento::soma(QStringLiteral("debito"), {x[9], 1.5, larg[9], 0})
                               .direita()
                               .pontos(8)
                               .nome(QStringLiteral("totaldebito"))
                        << Elemento::expressao(
                               [](const Contexto& c) {
                                   // The final balance is the last row's "saldo", not a sum,
                                   // because each row already carries the running balance. With no
                                   // rows, a null QVariant is returned instead of calling last()
                                   // on an empty list.
                                   return c.linhas().isEmpty()
                                              ? QVariant()
                                              : c.linhas().last().value(QStringLiteral("saldo"));
                               },
                               {x[10], 1.5, larg[10], 0}, kValor)
                               .direita()
                               .pontos(8)
                               .nome(QStringLiteral("saldofinal")));
    rel.rodapePagina(RodapeDataHoraPagina(w));
    return rel;
}

// This has the same header shape as the statement, but without the previous-balance line. The
// producer's name comes from the row ("produtor_apelido"), not from a parameter.
Definicao DefinicaoPagamentoConta(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    rel.imprimeSeVazio(false);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(
        Banda(20) << Elemento::imagem(logotipo(), {0, 0, 25, 12})
                  << Elemento::texto(titulo, {30, 0, 150, 0}).negrito().nome(QStringLiteral("titulo"))
                  << Elemento::texto(QStringLiteral("Página    :"), {w - 35, 0, 20, 0}).pontos(8)
                  << Elemento::sistema(Sistema::Pagina, {w - 15, 0, 15, 0}).pontos(8)
                  << Elemento::texto(QStringLiteral("Corretor:"), {30, 8, 20, 0}).negrito()
                  << dadoProdutor(QStringLiteral("apelido"), {50, 8, 80, 0}).nome(QStringLiteral("produtor"))
                  << Elemento::texto(QStringLiteral("Banco:"), {135, 8, 15, 0})
                  << dadoProdutor(QStringLiteral("banco"), {150, 8, 44, 0})
                  << Elemento::texto(QStringLiteral("Agência:"), {135, 13, 15, 0})
                  << dadoProdutor(QStringLiteral("agencia"), {150, 13, 20, 0})
                  << Elemento::texto(QStringLiteral("Conta:"), {195, 8, 15, 0})
                  << dadoProdutor(QStringLiteral("tipocc"), {210, 8, 25, 0}).nome(QStringLiteral("tipoconta"))
                  << Elemento::texto(QStringLiteral("Nº:"), {195, 13, 15, 0})
                  << dadoProdutor(QStringLiteral("cc"), {210, 13, 30, 0}));
    // The same rule applies as in the statement: each start is the previous start plus its width
    // plus 1. For example 111+14+1 = 126 and 184+22+1 = 207. The last column, "Valor", stretches
    // to the margin.
    const double x[] = {0, 16, 71, 111, 126, 140, 159, 174, 184, 207};
    const double larg[] = {15, 54, 39, 14, 13, 18, 14, 9, 22, w - 207};
    using L = ColunaExtrato::Lado;
    Banda colunas(6), det(5.2);
    // All ten columns are listed here instead of through ColunasIniciaisExtrato. Only the "debito"
    // field is printed as money, under the caption "Valor".
    ColunasExtrato({{"Data", "data", x[0], larg[0], QStringLiteral("dd/MM/yyyy")},
                    {"Segurado", "nome", x[1], larg[1], QString()},
                    {"CIA", "fantasia", x[2], larg[2], QString()},
                    {"Com. %", "comissao", x[3], larg[3], QStringLiteral("0.00"), L::Direita},
                    {"Desc.", "desconto", x[4], larg[4], QStringLiteral("0.00"), L::Direita},
                    {"Prêmio", "premio", x[5], larg[5], kValor, L::Direita},
                    {"Taxa", "taxa", x[6], larg[6], QStringLiteral("0.00"), L::Direita},
                    {"Parc", "parcelas", x[7], larg[7], QString(), L::Centro},
                    {"Proposta", "proposta", x[8], larg[8], QString()},
                    {"Valor", "debito", x[9], larg[9], kValor, L::Direita}},
                   colunas, 0.5, det);
    colunas << Elemento::linha({0, 5.5}, {w, 5.5});
    rel.cabecalhoColunas(colunas);
    rel.detalhe(det);
    // "Total:" goes under the "Proposta" column. The sum of "debito" goes under "Valor", whose
    // field is the one summed.
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total:"), {x[8], 1.5, 25, 0}).negrito()
                        << Elemento::soma(QStringLiteral("debito"), {x[9], 1.5, larg[9], 0})
                               .direita()
                               .pontos(8)
                               .nome(QStringLiteral("total")));
    rel.rodapePagina(RodapeDataHoraPagina(w));
    return rel;
}

// The keys match the fields that DefinicaoReciboConta reads: titulo, valor, texto, local, nome and
// cpf.
Linha LinhaRecibo(const ReciboConta& r) {
    return Linha{{QStringLiteral("titulo"), r.titulo}, {QStringLiteral("valor"), r.valor},
                 {QStringLiteral("texto"), r.texto},   {QStringLiteral("local"), r.local},
                 {QStringLiteral("nome"), r.nome},     {QStringLiteral("cpf"), r.cpf}};
}

Definicao DefinicaoReciboConta() {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Recibo"));
    const double w = rel.larguraUtil();
    // A single 120-high detail band prints the whole receipt per row. Its parts are the logo and
    // bold title, the value at the right, the text as a 30-high memo that wraps, and the place
    // right-aligned below. A 100-wide signature rule is centred on w/2, with the name and CPF
    // centred under it at 96 and 101.
    rel.detalhe(
        Banda(120)
        << Elemento::imagem(logotipo(), {0, 0, 30, 15})
        << Elemento::campo(QStringLiteral("titulo"), {40, 2, w - 90, 0})
               .negrito()
               .pontos(14)
               .nome(QStringLiteral("titulo"))
        << Elemento::campo(QStringLiteral("valor"), {w - 50, 2, 50, 0})
               .negrito()
               .nome(QStringLiteral("valor"))
        << Elemento::memo([](const Contexto& c) { return c.valor(QStringLiteral("texto")).toString(); },
                          {0, 25, w, 30})
               .nome(QStringLiteral("texto"))
        << Elemento::campo(QStringLiteral("local"), {0, 65, w, 0}).direita().nome(QStringLiteral("local"))
        << Elemento::linha({w / 2 - 50, 95}, {w / 2 + 50, 95})
        << Elemento::campo(QStringLiteral("nome"), {w / 2 - 50, 96, 100, 0})
               .alinhamento(Qt::AlignCenter)
               .nome(QStringLiteral("nome"))
        << Elemento::campo(QStringLiteral("cpf"), {w / 2 - 50, 101, 100, 0})
               .alinhamento(Qt::AlignCenter)
               .nome(QStringLiteral("cpf")));
    return rel;
}
