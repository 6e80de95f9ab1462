/*
 * Builds the title and the two landscape A4 report definitions used by the statement screen. Both
 * reports share a page header and a column-caption band made by the local cabecalhos helper from
 * parallel lists of captions, x positions and widths, so one index picks a column's caption, its
 * detail field and any sum under it. The first report lists each receivable and ends with a grand
 * total of its value. The second groups rows on the apelido field, adds a subtotal band per group
 * and repeats the same three sums as its summary.
 */
#include "commissions/RelatoriosQualicorp.h"

#include "commissions/FormatosExtrato.h"

using namespace Relatorio;
using namespace FormatosExtrato;

namespace {

// Makes the 7-high caption band. Caption i is placed at x[i] with width larg[i], bold at 8 points,
// and is right-aligned when i is in aDireita. x and larg are read by the captions' index, so each
// must hold at least as many entries as textos. A rule at 6.5 spans the full width w under the
// captions.
Banda cabecalhos(const QStringList& textos, const QList<double>& x, const QList<double>& larg,
                 const QList<int>& aDireita, double w) {
    Banda b(7);
    for (int i = 0; i < textos.size(); ++i) {
        Elemento e = Elemento::texto(textos.at(i), {x.at(i), 1, larg.at(i), 0}).negrito().pontos(8);
        b << (aDireita.contains(i) ? e.direita() : e);
    }
    b << Elemento::linha({0, 6.5}, {w, 6.5});
    return b;
}

} // namespace

// The date is written day/month/year with zero padding, and the branch text is appended as given,
// with no check for an empty branch.
QString TituloQualicorp(const QDate& data, const QString& filial) {
    return QStringLiteral("Documentos à Receber em: ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" - Filial: ") + filial;
}

Definicao DefinicaoQualicorp(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    // Column positions below use the same units as the usable width. The last column takes
    // whatever is left after its x, so a narrower page shrinks only that column.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // Each column runs from x[i] to x[i]+larg[i], leaving a gap of one or two units before the
    // next. For example, column 1 ends at 10+23=33 and column 2 starts at 34; column 2 ends at 53
    // and column 3 starts at 55.
    const QList<double> x{0, 10, 34, 55, 140, 157, 174, 213};
    const QList<double> larg{9, 23, 19, 84, 16, 16, 38, w - 213};
    // Only caption index 2, the value, is right-aligned, which matches its right-aligned detail
    // field.
    rel.cabecalhoColunas(
        cabecalhos({QStringLiteral("Parc"), QStringLiteral("Proposta"), QStringLiteral("Valor R$"),
                    QStringLiteral("Cliente"), QStringLiteral("Emissão"), QStringLiteral("Vencto"),
                    QStringLiteral("Seguradora"), QStringLiteral("Repasse")},
                   x, larg, {2}, w));
    // The client (the document's note), the insurer and the seller go on on the lines below when long.
    const double h = 7.5;
    // Each field reuses its column's x and width at 7.5 high. The note field is moved 2 to the
    // right and narrowed by 2, which keeps it clear of the right-aligned value column before it.
    rel.detalhe(
        Banda(h)
        << Elemento::campo(QStringLiteral("parc"), {x[0], 0, larg[0], h}).pontos(8)
        << Elemento::campo(QStringLiteral("doc"), {x[1], 0, larg[1], h}).pontos(8)
        << Elemento::campo(QStringLiteral("valor"), {x[2], 0, larg[2], h}, kValor).pontos(8).direita()
        << Elemento::campo(QStringLiteral("obs"), {x[3] + 2, 0, larg[3] - 2, h}).pontos(8)
        << Elemento::campo(QStringLiteral("emissao"), {x[4], 0, larg[4], h}, QStringLiteral("dd/MM/yyyy"))
               .pontos(8)
        << Elemento::campo(QStringLiteral("vencto"), {x[5], 0, larg[5], h}, QStringLiteral("dd/MM/yyyy"))
               .pontos(8)
        << Elemento::campo(QStringLiteral("nome"), {x[6], 0, larg[6], h}).pontos(8)
        << Elemento::campo(QStringLiteral("repasse"), {x[7], 0, larg[7], h}).pontos(8));
    // The caption gets the proposal column's place and the sum of valor gets the value column's
    // place, under the element name total.
    rel.resumo(ResumoTotal(w, QStringLiteral("Total Geral"), {x[1], larg[1]}, QStringLiteral("valor"),
                           {x[2], larg[2]}, QStringLiteral("total")));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// The pass-through layout has nine columns, and the last one takes w - 241. Captions 5 to 8
// (value, lives and the two commission values) are right-aligned to match their fields.
Definicao DefinicaoQualicorpRepasse(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // Gaps vary here too: 0+40=40 leaves one unit before 41, while 177+22=199 leaves two before
    // 201.
    const QList<double> x{0, 41, 65, 75, 160, 177, 201, 215, 241};
    const QList<double> larg{40, 23, 9, 84, 16, 22, 12, 24, w - 241};
    rel.cabecalhoColunas(
        cabecalhos({QStringLiteral("Seguradora"), QStringLiteral("Proposta"), QStringLiteral("Parc"),
                    QStringLiteral("Cliente"), QStringLiteral("Emissão"), QStringLiteral("Valor"),
                    QStringLiteral("Vidas"), QStringLiteral("Vlr. Com."), QStringLiteral("Vlr. Vidas")},
                   x, larg, {5, 6, 7, 8}, w));
    // Builds the 7-high sums band that is used twice. It draws a rule from the value column to the
    // right edge, then bold right-aligned sums of valor, vlrcom and vlrvidas, each named with the
    // given prefix. The lives column itself is not summed. The lambda captures x, larg and w by
    // reference, so it may only be called while they are alive, as both calls here are.
    const auto somas = [&](const QString& prefixo) {
        Banda b(7);
        b << Elemento::linha({x[5], 0.5}, {w, 0.5})
          << Elemento::soma(QStringLiteral("valor"), {x[5], 1, larg[5], 0})
                 .direita()
                 .negrito()
                 .nome(prefixo + "valor")
          << Elemento::soma(QStringLiteral("vlrcom"), {x[7], 1, larg[7], 0})
                 .direita()
                 .negrito()
                 .nome(prefixo + "com")
          << Elemento::soma(QStringLiteral("vlrvidas"), {x[8], 1, larg[8], 0})
                 .direita()
                 .negrito()
                 .nome(prefixo + "vidas");
        return b;
    };
    // Rows are grouped on apelido. The group header prints the bold label and the nickname; the
    // footer is the sums band with the sub prefix plus the subtotal caption in the client column.
    rel.grupo(Grupo(QStringList{QStringLiteral("apelido")})
                  .cabecalho(Banda(6)
                             << Elemento::texto(QStringLiteral("Repasse:"), {0, 1, 20, 0}).negrito()
                             << Elemento::campo(QStringLiteral("apelido"), {20, 1, 100, 0}).negrito())
                  .rodape(somas(QStringLiteral("sub"))
                          << Elemento::texto(QStringLiteral("Sub-Total"), {x[3], 1, 40, 0}).negrito()));
    // The insurer and the client (the document's note) go on on the lines below when long.
    const double h = 7.5;
    // Each field reuses its column's place at 7.5 high. The money fields use kValor and right
    // alignment, and the lives count is right-aligned without a format.
    rel.detalhe(
        Banda(h)
        << Elemento::campo(QStringLiteral("nome"), {x[0], 0, larg[0], h}).pontos(8)
        << Elemento::campo(QStringLiteral("doc"), {x[1], 0, larg[1], h}).pontos(8)
        << Elemento::campo(QStringLiteral("parc"), {x[2], 0, larg[2], h}).pontos(8)
        << Elemento::campo(QStringLiteral("obs"), {x[3], 0, larg[3], h}).pontos(8)
        << Elemento::campo(QStringLiteral("emissao"), {x[4], 0, larg[4], h}, QStringLiteral("dd/MM/yyyy"))
               .pontos(8)
        << Elemento::campo(QStringLiteral("valor"), {x[5], 0, larg[5], h}, kValor).pontos(8).direita()
        << Elemento::campo(QStringLiteral("vidas"), {x[6], 0, larg[6], h}).pontos(8).direita()
        << Elemento::campo(QStringLiteral("vlrcom"), {x[7], 0, larg[7], h}, kValor).pontos(8).direita()
        << Elemento::campo(QStringLiteral("vlrvidas"), {x[8], 0, larg[8], h}, kValor).pontos(8).direita());
    // The summary repeats the sums band with the total prefix, with its caption in the client
    // column.
    rel.resumo(somas(QStringLiteral("total"))
               << Elemento::texto(QStringLiteral("Total Geral"), {x[3], 1, 40, 0}).negrito());
    // Unlike the first report, this footer is built here instead of by rodapePadrao. It has a thin
    // 0.2 rule at 1 and two texts that split the width in halves, the right-hand one
    // right-aligned.
    rel.rodapePagina(
        Banda(7) << Elemento::linha(QPointF(0, 1), QPointF(w, 1), 0.2)
                 << Elemento::texto(QStringLiteral("Quorvel"), QRectF(0, 2, w / 2, 0))
                 << Elemento::texto(QStringLiteral("Halven Sistemas"), QRectF(w / 2, 2, w / 2, 0)).direita());
    return rel;
}
