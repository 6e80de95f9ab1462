/*
 * Builds the printed layouts of the company health-plan reports on the Relatorio library. For the
 * campaign, month/year and ABC curve reports, a Linhas function turns the core's result into keyed
 * rows, and the matching Definicao function places bands that read those same keys. A key renamed
 * on one side must be renamed on the other. The commission and delinquency reports instead pass
 * their core rows to montaEmLotes with a Definicao, and the commission one adds computed columns
 * for the split and the names. The campaign, month/year and curve layouts share the page form of
 * FormaRelatorioPme and the name-plus-totals columns of ColunasComTotal.
 */
#include "production/pme/BandasPme.h"

#include "production/pme/ColunasComTotal.h"
#include "production/pme/FormaRelatorioPme.h"
#include "reports/ColunasRelatorio.h"
#include "reports/FonteEmLotes.h"

Relatorio::Documento DocumentoComissaoPme(const ComissaoPme& r, const QDateTime& momento) {
    // The split of the commissioned value, computed from the row's kept columns whenever a page or a
    // total reads it.
    using Parte = Dinheiro LinhaComissaoPme::*;
    // Each computed column is a name plus a function of the row index. The names are the same
    // strings as the layout's column fields ("valor", "produtor", "gergeral", "nomeseguradora" and
    // so on), because the layout reads them by those strings.
    QList<Relatorio::FonteEmLotes::Calculada> calculadas;
    // The pointer to member picks which Dinheiro of the row's split a lambda returns, so one loop
    // yields five columns. "gergeral" is spelled as the layout field, not as the member.
    for (const auto& [nome, membro] : {std::pair<const char*, Parte>{"valor", &LinhaComissaoPme::valor},
                                       {"produtor", &LinhaComissaoPme::produtor},
                                       {"imposto", &LinhaComissaoPme::imposto},
                                       {"gergeral", &LinhaComissaoPme::gerGeral},
                                       {"corretora", &LinhaComissaoPme::corretora}})
        calculadas << Relatorio::FonteEmLotes::Calculada{QString::fromLatin1(nome),
                                                         [r, m = membro](const LinhasEmLotes&, qsizetype i) {
                                                             // Each lambda captures r by value and so holds its
                                                             // own copy. This keeps the columns usable after the
                                                             // caller's report is gone. divisao(i) is called on
                                                             // every read, and its part is converted to double so
                                                             // it can be summed.
                                                             return QVariant((r.divisao(i).*m).paraDouble());
                                                         }};
    calculadas << Relatorio::FonteEmLotes::Calculada{QStringLiteral("nomeseguradora"),
                                                     [r](const LinhasEmLotes&, qsizetype i) {
                                                         // The insurer and seller names come from r by row
                                                         // index rather than from a stored column.
                                                         return QVariant(r.seguradora(i));
                                                     }}
               << Relatorio::FonteEmLotes::Calculada{
                      QStringLiteral("nomevendedor"),
                      [r](const LinhasEmLotes&, qsizetype i) { return QVariant(r.vendedor(i)); }};
    // The definition is built from the same r, so its title and columns match the rows handed
    // over.
    return Relatorio::montaEmLotes(DefinicaoComissaoPme(r), r.linhas, calculadas, momento);
}

Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    // larguraUtil depends on the paper and orientation, so it is read only after papel(). Every
    // right-edge position below is measured from w.
    const double w = rel.larguraUtil();
    // The logo takes the left 30 units, and the title memo starts at 35 and fills the rest of the
    // usable width.
    rel.cabecalhoPagina(
        Banda(16) << Elemento::imagem(logotipo(), {0, 0, 30, 14})
                  << Elemento::memo(r.titulo, {35, 2, w - 35, 12}).negrito().nome(QStringLiteral("titulo")));
    // Columns run left to right in list order. "Com %" prints a fixed text rather than a row
    // field.
    const QList<Coluna> colunas = {{"Nome do Segurado", "nomecliente", 43},
                                   {"Seguradora", "nomeseguradora", 31},
                                   {"Vendedor", "nomevendedor", 22},
                                   {"Nº Proposta", "proposta", 28},
                                   {"Apólice", "apolice", 28},
                                   {"Vigência", "efetivacao", 15, "dd/MM/yyyy"},
                                   {"P. Liq.", "valor", 18, "#,##0.00", true},
                                   Coluna::fixa("Com %", "50,0", 12, true),
                                   {"Produtor", "produtor", 20, "#,##0.00", true},
                                   {"Imposto", "imposto", 19, "#,##0.00", true},
                                   {"Ger. Geral", "gergeral", 20, "#,##0.00", true},
                                   {"Corretora", "corretora", 20, "#,##0.00", true}};
    // A long name goes on on the second and third lines of its column.
    Banda cab(6), det(7.5), resumo(7);
    // The value box starts 0.05 below the band top and is 7.4 tall, just inside the 7.5 detail
    // band, which leaves room for the wrapped lines of a long name.
    EstiloColunas estilo;
    estilo.topoValor = 0.05;
    estilo.alturaValor = 7.4;
    // colunasLadoALado fills cab and det and returns each field's left x. The summary below uses
    // these to line its texts and totals up under their columns.
    const QHash<QString, double> x = colunasLadoALado(colunas, cab, det, estilo);
    resumo << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QTD:"), {0, 1.5, 10, 0}).negrito()
           << Elemento::contagem({10, 1.5, 15, 0}).nome(QStringLiteral("qtd"));
    for (const Coluna& c : colunas) {
        // The label ends one unit left of the "valor" column: with that column at x = 139 it would
        // run from 114 to 138.
        if (c.campo == QLatin1String("valor"))
            resumo << Elemento::texto(QStringLiteral("Total . . . :"), {x.value(c.campo) - 25, 1.5, 24, 0})
                          .negrito()
                          .pontos(7);
        // Every column formatted as money gets a sum one unit narrower than the column,
        // right-aligned under it and named after its field.
        if (c.formato == QLatin1String("#,##0.00"))
            resumo << Elemento::soma(c.campo, {x.value(c.campo), 1.5, c.largura - 1, 0})
                          .pontos(7)
                          .nome(c.campo)
                          .direita();
    }
    // The rule is added after the titles, at 5.8 in the 6-tall header band, so it lies just under
    // them.
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(resumo);
    // Footer items sit at fixed x positions, except the right-hand text, which ends at the right
    // edge w.
    rel.rodapePagina(
        Banda(6)
        << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1, 30, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Data/Hora:"), {60, 1, 18, 0}).pontos(8)
        << Elemento::sistema(Sistema::DataHora, {78, 1, 40, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Pág:"), {150, 1, 10, 0}).pontos(8)
        << Elemento::sistema(Sistema::Pagina, {160, 1, 15, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 50, 1, 50, 0}).pontos(8).direita());
    return rel;
}

// Maps each campaign row to the keys DefinicaoCampanhaPme reads: "apelido" is the name column,
// "pme" and "indiv" the counts, and "adesao" the money as a double so it can be summed.
Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCampanhaPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.vendedor},
                                   {QStringLiteral("apelido"), l.nome},
                                   {QStringLiteral("pme"), l.propostas},
                                   {QStringLiteral("indiv"), l.vidas},
                                   {QStringLiteral("adesao"), l.valor.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r) {
    using namespace Relatorio;
    // The shared form takes a three-line title, with insurer, period and branches joined by
    // newlines.
    Definicao rel = FormaRelatorioPme::definicao(r.seguradora + QLatin1Char('\n') + r.periodo +
                                                 QLatin1Char('\n') + r.filiais);
    const double w = rel.larguraUtil();
    // The name column spans 0–90, then number columns start at 92, 122 and 152. Each starts 2
    // units after the previous one ends (92 + 28 + 2 = 122), and the last takes the remaining
    // width, w − 152.
    ColunasComTotal(rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, 90},
                    {{QStringLiteral("Nº Propostas"), QStringLiteral("pme"), 92, 28, QStringLiteral("0")},
                     {QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 122, 28, QStringLiteral("0")},
                     {QStringLiteral("Valor Comissão"), QStringLiteral("adesao"), 152, w - 152,
                      QStringLiteral("#,##0.00")}});
    return rel;
}

// Uses the same keys as the campaign rows: the month/year text goes in "apelido" and the ordinal
// in "vendedor", so ColunasComTotal lays this report out the same way.
Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaMesAnoPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.ordem},
                                   {QStringLiteral("apelido"), l.mesAno},
                                   {QStringLiteral("indiv"), l.vidas},
                                   {QStringLiteral("adesao"), l.valor.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.seguradora + QLatin1Char('\n') + r.periodo +
                                                 QLatin1Char('\n') + r.filiais);
    const double w = rel.larguraUtil();
    // Name 0–60, lives 62–102, value 104–154, with a 2-unit gap between columns. Unlike the
    // campaign layout, the last column has a fixed width.
    ColunasComTotal(
        rel, w, {QStringLiteral("Mês / Ano"), QStringLiteral("apelido"), 0, 60},
        {{QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 62, 40, QStringLiteral("0")},
         {QStringLiteral("Valor Comissão"), QStringLiteral("adesao"), 104, 50, QStringLiteral("#,##0.00")}});
    return rel;
}

Relatorio::Documento DocumentoInadimplentesPme(const InadimplenciaPme& r, const QDateTime& momento) {
    // No computed columns are given, so every field the layout reads comes from r.linhas as it is.
    return Relatorio::montaEmLotes(DefinicaoInadimplentesPme(r.titulo), r.linhas, {}, momento);
}

Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    // The shared header carries only the title passed in, so this layout can be built without a
    // report result.
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // The client is the document's note, as long as its column holds: it goes on on the lines below, as a
    // long insurer's name does.
    Banda cab(6), det(10);
    // Uses 8-point text, a 1-unit indent and 2 units of right margin. The 9.9-tall value box in a
    // 10-tall band leaves room for a wrapping client note.
    EstiloColunas estilo;
    estilo.pontos = 8;
    estilo.recuo = 1;
    estilo.folgaDireita = 2;
    estilo.topoValor = 0.05;
    estilo.alturaValor = 9.9;
    // Of the returned x positions only "valor" is used, to put the grand total under its column.
    const QHash<QString, double> x = colunasLadoALado({{"Seguradora", "fantasia", 26},
                                                       {"Proposta", "doc", 22},
                                                       {"Apólice", "nf", 22},
                                                       {"Parc", "parc", 9, "0", true},
                                                       {"Cliente", "obs", 61},
                                                       {"Emissão", "emissao", 15, "dd/MM/yyyy"},
                                                       {"Valor R$", "valor", 19, "#,##0.00", true},
                                                       {"Vencto", "vencto", 15, "dd/MM/yyyy"}},
                                                      cab, det, estilo);
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(
        Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                 << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 40, 0}).negrito()
                 << Elemento::soma(QStringLiteral("valor"), {x.value(QStringLiteral("valor")), 1.5, 22, 0})
                        .nome(QStringLiteral("valor"))
                        .direita());
    return rel;
}

// Here "pme" carries the money value and "indiv" the lives, which is why DefinicaoCurvaPme formats
// "pme" as money and "indiv" as a count.
Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.vendedor},
                                   {QStringLiteral("apelido"), l.nome},
                                   {QStringLiteral("pme"), l.valor.paraDouble()},
                                   {QStringLiteral("indiv"), l.vidas}};
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.titulo);
    const double w = rel.larguraUtil();
    // Name 0–110, value 112–147, and lives from 150 to the right edge.
    ColunasComTotal(
        rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, 110},
        {{QStringLiteral("VALOR"), QStringLiteral("pme"), 112, 35, QStringLiteral("#,##0.00")},
         {QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 150, w - 150, QStringLiteral("0")}});
    return rel;
}

Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r) {
    using namespace Relatorio;
    // Portrait form with its own footer text instead of the landscape default used above.
    Definicao rel =
        FormaRelatorioPme::definicao(r.titulo, Orientacao::Retrato, QStringLiteral("HALVEN SISTEMAS"));
    const double w = rel.larguraUtil();
    // The x positions 10, 102 and 144 are repeated in the column header, detail, group footer and
    // summary, so moving a column means changing all four.
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Produtor"), {10, 1, 90, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VALOR"), {102, 1, 40, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Nº VIDAS"), {144, 1, w - 144, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    // Rows are grouped by "fantasia". Each group opens with the insurer's name and closes with its
    // "vlrparcelas" sum named "subtotal", while the summary sums the same field as "total".
    rel.grupo(Grupo(QStringList{QStringLiteral("fantasia")})
                  .cabecalho(Banda(6)
                             << Elemento::texto(QStringLiteral("Seguradora:"), {0, 1, 25, 0}).negrito()
                             << Elemento::campo(QStringLiteral("fantasia"), {26, 1, 120, 0}).negrito())
                  .rodape(Banda(6) << Elemento::texto(QStringLiteral("Sub-Total"), {10, 1, 40, 0}).negrito()
                                   << Elemento::soma(QStringLiteral("vlrparcelas"), {102, 1, 40, 0})
                                          .nome(QStringLiteral("subtotal"))
                                          .direita()));
    // The detail reads "apelido", "vlrparcelas" and "vidas" directly from the rows.
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("apelido"), {10, 0.5, 90, 0})
        << Elemento::campo(QStringLiteral("vlrparcelas"), {102, 0.5, 40, 0}, QStringLiteral("#,##0.00"))
               .direita()
        << Elemento::campo(QStringLiteral("vidas"), {144, 0.5, w - 144, 0}, QStringLiteral("0")).direita());
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {10, 1.5, 60, 0}).negrito()
                        << Elemento::soma(QStringLiteral("vlrparcelas"), {102, 1.5, 40, 0})
                               .nome(QStringLiteral("total"))
                               .direita());
    return rel;
}
