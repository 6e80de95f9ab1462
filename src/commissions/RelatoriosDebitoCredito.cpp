/*
 * Builds two portrait report definitions, producer debits and producer credits by product, and
 * turns their row structs into report rows. Each Linhas function maps struct fields onto the keys
 * its definition reads. Money is converted with paraDouble so the sums and the kValor format can
 * work on plain numbers. The header, footer and total helpers come from the included report
 * headers.
 */
#include "commissions/RelatoriosDebitoCredito.h"

#include "commissions/FormatosExtrato.h"

#include "commissions/RelatoriosPagamento.h"

using namespace Relatorio;
using namespace FormatosExtrato;

namespace {} // namespace

Definicao DefinicaoDebitoProdutores(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    // Page header and footer come from cabecalhoPadrao and rodapePadrao, unlike the
    // credits-by-product report, which builds its own header and uses RodapeDataHoraPagina.
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.cabecalhoColunas(
        Banda(7) << Elemento::texto(QStringLiteral("Nome do Produtor"), {0, 1, 120, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VALOR DÉBITO"), {w - 50, 1, 50, 0}).direita().negrito()
                 << Elemento::linha({0, 6.5}, {w, 6.5}));
    // The amount column starts at w - 50 with width 50, so it ends at the right margin. Its
    // caption band uses the same position.
    rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0, 120, 0})
                         << Elemento::campo(QStringLiteral("saldo"), {w - 50, 0, 50, 0}, kValor).direita());
    // The second pair {w - 50, 50} repeats the saldo column's start and width, so the "Total
    // Geral" sum lines up under the amounts.
    rel.resumo(ResumoTotal(w, QStringLiteral("Total Geral"), {w - 90, 35}, QStringLiteral("saldo"),
                           {w - 50, 50}, QStringLiteral("total")));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// Each debit gives one row. codigo is carried in the row even though the definition prints only
// apelido and saldo.
Linhas LinhasDebitoProdutores(const QList<LinhaDebitoProdutor>& debitos) {
    Linhas r;
    for (const LinhaDebitoProdutor& d : debitos)
        r << Linha{{QStringLiteral("codigo"), d.codigo},
                   {QStringLiteral("apelido"), d.apelido},
                   {QStringLiteral("saldo"), d.saldo.paraDouble()}};
    return r;
}

// The caption line, the column titles and the rule all sit in the page header, so they repeat on
// every page.
Definicao DefinicaoCreditosPorProduto(const QString& titulo, bool quebra) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(
        Banda(18) << Elemento::memo(titulo, {0, 1, w, 8})
                         .justificado(false)
                         .alinhamento(Qt::AlignHCenter)
                         .pontos(11)
                         .negrito()
                         .nome(QStringLiteral("titulo"))
                  << Elemento::texto(QStringLiteral("Produto"), {10, 11, 80, 0}).negrito()
                  << Elemento::texto(QStringLiteral("Valor"), {95, 11, 40, 0}).direita().negrito()
                  << Elemento::texto(QStringLiteral("Nº Propostas"), {140, 11, 35, 0}).direita().negrito()
                  << Elemento::linha({0, 16.5}, {w, 16.5}));
    // Rows are grouped by their "vendedor" key, while the group caption prints "apelido". `quebra`
    // decides whether each group starts a new page. The group footer sums "valor" under the Valor
    // column (x 95, width 40), above a short rule over that column only.
    rel.grupo(Grupo(QStringList{QStringLiteral("vendedor")})
                  .novaPagina(quebra)
                  .cabecalho(Banda(7)
                             << Elemento::texto(QStringLiteral("Produtor(a):"), {0, 1, 25, 0}).negrito()
                             << Elemento::campo(QStringLiteral("apelido"), {25, 1, 120, 0}).negrito())
                  .rodape(Banda(7) << Elemento::linha({95, 0.5}, {135, 0.5})
                                   << Elemento::texto(QStringLiteral("Total:"), {70, 1, 25, 0}).negrito()
                                   << Elemento::soma(QStringLiteral("valor"), {95, 1, 40, 0})
                                          .direita()
                                          .nome(QStringLiteral("totalvalor"))));
    // Detail columns start at 10, 95 and 140, matching the captions in the page header.
    rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("tipo"), {10, 0, 80, 0})
                         << Elemento::campo(QStringLiteral("valor"), {95, 0, 40, 0}, kValor).direita()
                         << Elemento::campo(QStringLiteral("qtd"), {140, 0, 35, 0}).direita());
    // The {95, 40} pair matches the Valor column's start and width, so the grand total sits under
    // the group totals.
    rel.resumo(ResumoTotal(w, QStringLiteral("Total Geral:"), {65, 30}, QStringLiteral("valor"), {95, 40},
                           QStringLiteral("geral")));
    rel.rodapePagina(RodapeDataHoraPagina(w));
    return rel;
}

// quantidade becomes "qtd" and is printed as it is. Only valor is converted, with paraDouble.
Linhas LinhasCreditosPorProduto(const QList<LinhaCreditoProduto>& creditos) {
    Linhas r;
    for (const LinhaCreditoProduto& c : creditos)
        r << Linha{{QStringLiteral("vendedor"), c.vendedor},
                   {QStringLiteral("apelido"), c.apelido},
                   {QStringLiteral("tipo"), c.tipo},
                   {QStringLiteral("valor"), c.valor.paraDouble()},
                   {QStringLiteral("qtd"), c.quantidade}};
    return r;
}
