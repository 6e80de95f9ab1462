/*
 * Turns computed production results into report rows keyed by field name and into the band layouts
 * that print them. Each report has a pair of functions: a Linhas function maps every computed row
 * to a name-to-value map, and a Definicao function whose detail band reads those same names, so a
 * key renamed on one side must be renamed on the other. The general production listing lays out
 * its bands directly on MolduraListagem. The two curves hand their numeric columns to
 * ColunasComTotal. The general production summary prints totals captured from the result, not sums
 * of the printed rows.
 */
#include "production/individual_auto/BandasProducao.h"

#include "production/individual_auto/BandasVendas.h"
#include "production/pme/ColunasComTotal.h"
#include "production/pme/FormaRelatorioPme.h"

// Each computed row becomes one map. Money goes in through paraDouble so the "valor" field's
// "#,##0.00" format can apply to it.
Relatorio::Linhas LinhasProducaoGeral(const ProducaoGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaProducaoGeral& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("produto"), l.nome},
                                   {QStringLiteral("venda"), l.quantidade},
                                   {QStringLiteral("meta"), l.meta},
                                   {QStringLiteral("percentual"), l.percentual},
                                   {QStringLiteral("valor"), l.valor.paraDouble()},
                                   {QStringLiteral("efetivados"), l.efetivados}};
    return linhas;
}

// Every heading sits at the same x and width as its field in the detail band, so the headings line
// up with their values. The last column is w - 164 wide, so it ends at the usable width.
Relatorio::Definicao DefinicaoProducaoGeral(const ProducaoGeral& r) {
    using namespace Relatorio;
    Definicao rel = MolduraListagem(r.titulo, Orientacao::Retrato);
    const double w = rel.larguraUtil();
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Produto"), {0, 1, 60, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VENDA"), {62, 1, 20, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("META"), {84, 1, 20, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("% VENDA/META"), {106, 1, 26, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("VLR VENDA"), {134, 1, 28, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("EFETIVADOS"), {164, 1, w - 164, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("produto"), {0, 0.5, 60, 0})
        << Elemento::campo(QStringLiteral("venda"), {62, 0.5, 20, 0}, QStringLiteral("0")).direita()
        << Elemento::campo(QStringLiteral("meta"), {84, 0.5, 20, 0}, QStringLiteral("0")).direita()
        << Elemento::campo(QStringLiteral("percentual"), {106, 0.5, 26, 0}, QStringLiteral("0.00")).direita()
        << Elemento::campo(QStringLiteral("valor"), {134, 0.5, 28, 0}, QStringLiteral("#,##0.00")).direita()
        << Elemento::campo(QStringLiteral("efetivados"), {164, 0.5, w - 164, 0}, QStringLiteral("0"))
               .direita());
    // Copied into locals so the lambdas hold copies and do not depend on r still existing when the
    // summary is painted.
    const int quantidade = r.quantidade;
    const double total = r.total.paraDouble();
    // The summary prints the result's own quantidade and total under the VENDA and VLR VENDA
    // columns, at the same x and width as those columns.
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                        << Elemento::expressao([quantidade](const Contexto&) { return QVariant(quantidade); },
                                               {62, 1.5, 20, 0}, QStringLiteral("0"))
                               .nome(QStringLiteral("qtd"))
                               .direita()
                        << Elemento::expressao([total](const Contexto&) { return QVariant(total); },
                                               {134, 1.5, 28, 0}, QStringLiteral("#,##0.00"))
                               .nome(QStringLiteral("total"))
                               .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// The keys follow the field names in DefinicaoCurvaGeral, not the member names: "auto" carries
// l.autos and "vendedor" carries l.codigo.
Relatorio::Linhas LinhasCurvaGeral(const CurvaGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaGeral& l : r.linhas)
        linhas << Relatorio::Linha{
            {QStringLiteral("vendedor"), l.codigo}, {QStringLiteral("apelido"), l.apelido},
            {QStringLiteral("pme"), l.pme},         {QStringLiteral("indiv"), l.indiv},
            {QStringLiteral("adesao"), l.adesao},   {QStringLiteral("auto"), l.autos},
            {QStringLiteral("re"), l.re},           {QStringLiteral("consorcio"), l.consorcio},
            {QStringLiteral("vidas"), l.vidas},     {QStringLiteral("cartao"), l.cartao},
            {QStringLiteral("total"), l.total}};
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaGeral(const CurvaGeral& r) {
    using namespace Relatorio;
    Definicao rel = MolduraListagem(r.titulo, Orientacao::Paisagem);
    const double w = rel.larguraUtil();
    // campos and titulos are paired by index, so both lists must keep the same order and length.
    const QStringList campos = {
        QStringLiteral("pme"),   QStringLiteral("indiv"),  QStringLiteral("adesao"),
        QStringLiteral("auto"),  QStringLiteral("re"),     QStringLiteral("consorcio"),
        QStringLiteral("vidas"), QStringLiteral("cartao"), QStringLiteral("total")};
    const QStringList titulos = {
        QStringLiteral("PME"),   QStringLiteral("INDIVIDUAL"), QStringLiteral("ADESÃO"),
        QStringLiteral("AUTO"),  QStringLiteral("RE"),         QStringLiteral("CONSÓRCIO"),
        QStringLiteral("VIDAS"), QStringLiteral("CARTÃO"),     QStringLiteral("TOTAL")};
    const double xNumeros = 60;
    // The nine numeric columns share the width to the right of x = 60 equally. For example, if w
    // were 240, largura = 20, so column i = 3 starts at 120 and is 19 wide, leaving a 1-wide gap
    // before the next one.
    const double largura = (w - xNumeros) / campos.size();
    QList<ColunaComTotal> numeros;
    for (int i = 0; i < campos.size(); ++i)
        numeros.append(
            {titulos[i], campos[i], xNumeros + i * largura, largura - 1, QStringLiteral("#,##0.00")});
    // The label column shows "apelido" from 0 to 58, 2 short of the first numeric column.
    ColunasComTotal(rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, xNumeros - 2},
                    numeros);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// "vidas" is added only when r.comVidas, the same flag DefinicaoCurvaLinha uses to add its column.
// Both functions must test the same flag.
Relatorio::Linhas LinhasCurvaLinha(const CurvaLinha& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaVendedor& l : r.linhas) {
        Relatorio::Linha linha{{QStringLiteral("vendedor"), l.vendedor},
                               {QStringLiteral("nome"), l.nome},
                               {QStringLiteral("valor"), l.valor.paraDouble()}};
        if (r.comVidas)
            linha.insert(QStringLiteral("vidas"), l.vidas);
        linhas << linha;
    }
    return linhas;
}

// Uses FormaRelatorioPme's frame instead of MolduraListagem. Unlike the other two definitions,
// this one sets no page footer itself.
Relatorio::Definicao DefinicaoCurvaLinha(const CurvaLinha& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.titulo);
    const double w = rel.larguraUtil();
    // VALOR is fixed at 112 and is 35 wide. The optional Nº VIDAS column runs from 150 to the
    // usable width.
    QList<ColunaComTotal> numeros = {
        {QStringLiteral("VALOR"), QStringLiteral("valor"), 112, 35, QStringLiteral("#,##0.00")}};
    if (r.comVidas)
        numeros.append(
            {QStringLiteral("Nº VIDAS"), QStringLiteral("vidas"), 150, w - 150, QStringLiteral("0")});
    ColunasComTotal(rel, w, {QStringLiteral("Produtor"), QStringLiteral("nome"), 0, 110}, numeros);
    return rel;
}
