/*
 * Defines the payment-run printouts: the detailed producer statement, the payment listing and the
 * credits per insurer. It also builds the footer they share, which RodapeDataHoraPagina exports so
 * the producer account and credits-by-product reports print the same footer. Column positions come
 * from parallel x/larg arrays in which each start is the previous start plus its width plus 1, and
 * the last width is derived from the usable width w. Totals use soma elements placed at the same x
 * and width as the detail field they add up.
 */
#include "commissions/RelatoriosPagamento.h"

#include "commissions/FormatosExtrato.h"

using namespace Relatorio;
using namespace FormatosExtrato;

namespace {

// "QUORVEL" at the left, "Halven Sistemas" at the right, "Data/Hora:" and "Pág:" between them.
Banda rodapeExtrato(double w) {
    // A 6-high band with a rule at its top and every text at 1.5. The caption, date/time and page
    // number are placed around w/2, so they stay centred whatever the paper width; the other two
    // texts are pinned to the left and right edges.
    return Banda(6)
           << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1.5, 40, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Data/Hora:"), {w / 2 - 45, 1.5, 18, 0}).pontos(8)
           << Elemento::expressao(
                  [](const Contexto& c) {
                      // The print moment is formatted as "dd/MM/yyyy/hh:mm:ss", so the date and
                      // time are joined by a slash.
                      return QVariant(c.momento().toString(QStringLiteral("dd/MM/yyyy/hh:mm:ss")));
                  },
                  {w / 2 - 27, 1.5, 40, 0})
                  .pontos(8)
           << Elemento::texto(QStringLiteral("Pág:"), {w / 2 + 18, 1.5, 10, 0}).pontos(8)
           << Elemento::sistema(Sistema::Pagina, {w / 2 + 28, 1.5, 12, 0})
                  .pontos(8)
                  .nome(QStringLiteral("pagina"))
           << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 40, 1.5, 40, 0}).pontos(8).direita();
}

} // namespace

// This only exposes the file's private footer, so every report using it gets an identical band.
Banda RodapeDataHoraPagina(double largura) {
    return rodapeExtrato(largura);
}

Definicao DefinicaoExtratoProdutor() {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Extrato do Produtor"));
    rel.imprimeSeVazio(false);
    const double w = rel.larguraUtil();
    // Columns: Data, Segurado, CIA, Com. %, Desc., Prêmio, Parc, Proposta, Crédito, Débito, Saldo.
    const double x[] = {0, 16, 71, 111, 126, 140, 159, 169, 192, 213, 234};
    // These are the widths for x above, where index 6 is Parc; the column list in the comment has
    // no rate column. Each start follows the +1 rule: 159+9+1 = 169, 169+22+1 = 192, 213+20+1 =
    // 234, and the balance column takes w - 234.
    const double larg[] = {15, 54, 39, 14, 13, 18, 9, 22, 20, 20, w - 234};
    // cab serves both as the producer details block (rows 0 and 5) and, through ColunasExtrato, as
    // the column caption band. That way the captions repeat with the group header instead of
    // living in a separate band.
    Banda cab(20);
    cab << Elemento::imagem(logotipo(), {0, 0, 25, 12})
        << Elemento::texto(QStringLiteral("Corretor:"), {30, 0, 20, 0}).negrito()
        << Elemento::campo(QStringLiteral("apelido"), {50, 0, 80, 0}).negrito()
        << Elemento::texto(QStringLiteral("E-mail:"), {30, 5, 20, 0})
        << Elemento::campo(QStringLiteral("email"), {50, 5, 90, 0})
        << Elemento::texto(QStringLiteral("C.P.F.:"), {145, 0, 18, 0})
        << Elemento::campo(QStringLiteral("cpf"), {163, 0, 40, 0})
        << Elemento::texto(QStringLiteral("Data Nasc:"), {145, 5, 18, 0})
        << Elemento::campo(QStringLiteral("dtnasc"), {163, 5, 30, 0}, QStringLiteral("dd/MM/yyyy"));
    using L = ColunaExtrato::Lado;
    Banda det(5.2);
    ColunasExtrato(ColunasIniciaisExtrato(x, larg, "nomesegurado", "Com. %") +
                       QList<ColunaExtrato>{{"Parc", "parcelas", x[6], larg[6], QString(), L::Centro},
                                            {"Proposta", "proposta", x[7], larg[7], QString()},
                                            {"Crédito", "credito", x[8], larg[8], kValor, L::Direita},
                                            {"Débito", "debito", x[9], larg[9], kValor, L::Direita},
                                            {"Saldo", "saldo", x[10], larg[10], kValor, L::Direita}},
                   cab, 14, det);
    // The rule at 19.5 closes the 20-high group header. It is added after the captions so it draws
    // under them.
    cab << Elemento::linha({0, 19.5}, {w, 19.5});
    // One group per "vendedor", each starting on a new page, with its header repeated. The footer
    // puts "Total:" under Proposta and sums credits and debits under their columns. "Valor a
    // Receber:" spans the credit and debit widths and precedes the "saldo" field under the balance
    // column.
    rel.grupo(
        Grupo(QStringList{QStringLiteral("vendedor")})
            .cabecalho(cab)
            .novaPagina()
            .repeteCabecalho()
            .rodape(Banda(12) << Elemento::linha({0, 0.5}, {w, 0.5})
                              << Elemento::texto(QStringLiteral("Total:"), {x[7], 1, larg[7], 0}).negrito()
                              << Elemento::soma(QStringLiteral("credito"), {x[8], 1, larg[8], 0})
                                     .direita()
                                     .nome(QStringLiteral("totalcredito"))
                              << Elemento::soma(QStringLiteral("debito"), {x[9], 1, larg[9], 0})
                                     .direita()
                                     .nome(QStringLiteral("totaldebito"))
                              << Elemento::texto(QStringLiteral("Valor a Receber:"),
                                                 {x[8], 6, larg[8] + larg[9], 0})
                                     .negrito()
                              << Elemento::campo(QStringLiteral("saldo"), {x[10], 6, larg[10], 0}, kValor)
                                     .direita()
                                     .nome(QStringLiteral("receber"))));
    rel.detalhe(det);
    // There is no page header: the logo and producer details print from the group header, and only
    // the footer is set per page.
    rel.rodapePagina(rodapeExtrato(w));
    return rel;
}

Definicao DefinicaoListagemPagamento(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // Data, Nome do Produtor, Banco, Agência, Conta (number and kind), Com. %, Desc., Prêmio, Valor.
    const double x[] = {0, 22, 100, 140, 160, 182, 194, 210, 226, 252};
    // Each start follows the +1 rule, for example 22+77+1 = 100 and 226+25+1 = 252. The last
    // column, Valor, takes w - 252 up to the margin.
    const double larg[] = {21, 77, 39, 19, 21, 11, 15, 15, 25, w - 252};
    // The "Conta" caption spans the widths of columns 4 and 5 (21 + 11), because the account
    // number and the account kind sit under one heading.
    rel.cabecalhoColunas(
        Banda(7) << Elemento::texto(QStringLiteral("Data"), {x[0], 1, larg[0], 0}).negrito()
                 << Elemento::texto(QStringLiteral("Nome do Produtor"), {x[1], 1, larg[1], 0}).negrito()
                 << Elemento::texto(QStringLiteral("Banco"), {x[2], 1, larg[2], 0}).negrito()
                 << Elemento::texto(QStringLiteral("Agência"), {x[3], 1, larg[3], 0}).negrito()
                 << Elemento::texto(QStringLiteral("Conta"), {x[4], 1, larg[4] + larg[5], 0}).negrito()
                 << Elemento::texto(QStringLiteral("Com. %"), {x[6], 1, larg[6], 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Desc."), {x[7], 1, larg[7], 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Prêmio"), {x[8], 1, larg[8], 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Valor"), {x[9], 1, larg[9], 0}).negrito().direita()
                 << Elemento::linha({0, 6.5}, {w, 6.5}));
    // A long name goes on on a second line of its column.
    rel.detalhe(
        Banda(5.2)
        << Elemento::campo(QStringLiteral("data"), {x[0], 0, larg[0], 0}, QStringLiteral("dd/MM/yyyy"))
               .pontos(8)
        << Elemento::campo(QStringLiteral("nome"), {x[1], 0, larg[1], 5.2}).pontos(8)
        << Elemento::campo(QStringLiteral("banco"), {x[2], 0, larg[2], 5.2}).pontos(8)
        << Elemento::campo(QStringLiteral("agencia"), {x[3], 0, larg[3], 0}).pontos(8)
        << Elemento::campo(QStringLiteral("cc"), {x[4], 0, larg[4], 0}).pontos(8)
        << Elemento::campo(QStringLiteral("tipo"), {x[5], 0, larg[5], 0}).pontos(8)
        << Elemento::campo(QStringLiteral("comissao"), {x[6], 0, larg[6], 0}, QStringLiteral("0.00"))
               .direita()
               .pontos(8)
        << Elemento::campo(QStringLiteral("desconto"), {x[7], 0, larg[7], 0}, QStringLiteral("0.00"))
               .direita()
               .pontos(8)
        << Elemento::campo(QStringLiteral("premio"), {x[8], 0, larg[8], 0}, kValor).direita().pontos(8)
        << Elemento::campo(QStringLiteral("valor"), {x[9], 0, larg[9], 0}, kValor).direita().pontos(8));
    // The pairs are the Prêmio and Valor columns' start and width, so "Total:" prints under Prêmio
    // and the summed "valor" under Valor.
    rel.resumo(ResumoTotal(w, QStringLiteral("Total:"), {x[8], larg[8]}, QStringLiteral("valor"),
                           {x[9], larg[9]}, QStringLiteral("total")));
    rel.rodapePagina(rodapeExtrato(w));
    return rel;
}

Definicao DefinicaoCreditosSeguradora(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.cabecalhoColunas(
        Banda(7) << Elemento::texto(QStringLiteral("Seguradora"), {10, 1, 90, 0}).negrito()
                 << Elemento::texto(QStringLiteral("Prêmio"), {110, 1, 35, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Crédito"), {150, 1, 35, 0}).negrito().direita()
                 << Elemento::linha({0, 6.5}, {w, 6.5}));
    // Rows are grouped by "vendedor" and the group caption prints "nome". Each group's footer sums
    // premium and credit at 110 and 150, the same spots as the detail columns.
    rel.grupo(Grupo(QStringList{QStringLiteral("vendedor")})
                  .cabecalho(Banda(6) << Elemento::texto(QStringLiteral("Corretor:"), {0, 1, 20, 0}).negrito()
                                      << Elemento::campo(QStringLiteral("nome"), {20, 1, 120, 0}).negrito())
                  .rodape(Banda(7) << Elemento::texto(QStringLiteral("Total:"), {80, 1, 25, 0}).negrito()
                                   << Elemento::soma(QStringLiteral("premio"), {110, 1, 35, 0})
                                          .direita()
                                          .nome(QStringLiteral("totalpremio"))
                                   << Elemento::soma(QStringLiteral("credito"), {150, 1, 35, 0})
                                          .direita()
                                          .nome(QStringLiteral("totalcredito"))));
    rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("fantasia"), {10, 0, 90, 0})
                         << Elemento::campo(QStringLiteral("premio"), {110, 0, 35, 0}, kValor).direita()
                         << Elemento::campo(QStringLiteral("credito"), {150, 0, 35, 0}, kValor).direita());
    // Grand totals use the same x and width as the group totals and are bold, while the group
    // totals are not.
    rel.resumo(Banda(8) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral:"), {80, 1.5, 30, 0}).negrito()
                        << Elemento::soma(QStringLiteral("premio"), {110, 1.5, 35, 0})
                               .direita()
                               .negrito()
                               .nome(QStringLiteral("geralpremio"))
                        << Elemento::soma(QStringLiteral("credito"), {150, 1.5, 35, 0})
                               .direita()
                               .negrito()
                               .nome(QStringLiteral("geralcredito")));
    rel.rodapePagina(rodapeExtrato(w));
    return rel;
}
