/*
 * Builds the printed layouts and row maps of the sales and auto listings, and fills two workbooks
 * from the same rows. Layouts go through colunasListagem, which turns a table of Coluna entries
 * into a heading band and a detail band with matching x and width. The row functions emit maps
 * whose keys are those Coluna field names. The batched Documento functions pass montaEmLotes the
 * definition, the shared batch source, the key list of an empty row, and a callback that builds
 * row i on demand. Summary figures come from the precomputed resumo and are captured into
 * expression elements.
 */
#include "production/individual_auto/BandasVendas.h"

#include "reports/FonteEmLotes.h"
#include "routines/Documentos.h"
#include "workbooks/PlanilhaListagem.h"

namespace {

using namespace Relatorio;

// Centres both horizontally and vertically. Used for columns with alinha 1 and for the map's vidas
// total.
Elemento centro(Elemento e) {
    return e.alinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
}

// Keeps only digit characters; for example "123.456.789-09" gives "12345678909".
QString digitos(const QString& t) {
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// A column of a listing: heading, field, x, width, format, alignment.
struct Coluna {
    // Read with fromUtf8 because headings such as "Produção" carry accented letters. campo and
    // formato are read with fromLatin1, and all the values shown are plain ASCII.
    const char* titulo;
    const char* campo;
    double x, largura;
    const char* formato;
    int alinha; // 0 left, 1 centre, 2 right
};

// The values fill the detail band's height, so that a long name goes on on a second line of its column.
void colunas(const QList<Coluna>& cs, Banda& cab, Banda& det, double pontos, double altura) {
    for (const Coluna& c : cs) {
        Elemento h =
            Elemento::texto(QString::fromUtf8(c.titulo), {c.x, 1, c.largura, 0}).negrito().pontos(pontos);
        // The field spans the whole band height altura from y = 0. This is what lets a long value
        // wrap onto further lines of its column.
        Elemento d = Elemento::campo(QString::fromLatin1(c.campo), {c.x, 0, c.largura, altura},
                                     QString::fromLatin1(c.formato))
                         .pontos(pontos);
        // Only 1 and 2 change the alignment. Any other value keeps the elements' default.
        if (c.alinha == 1) {
            h = centro(h);
            d = centro(d);
        } else if (c.alinha == 2) {
            h.direita();
            d.direita();
        }
        cab << h;
        det << d;
    }
}

// The column headings between two rules and the detail line of `cs`, `altura` high.
void colunasListagem(Definicao& rel, const QList<Coluna>& cs, double pontos = 8, double altura = 5) {
    // The heading band is 6 high, with rules at 0.3 and 5.8 enclosing heading text placed at y =
    // 1.
    const double w = rel.larguraUtil();
    Banda cab(6), det(altura);
    colunas(cs, cab, det, pontos, altura);
    cab << Elemento::linha({0, 0.3}, {w, 0.3}) << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
}

// A summary's number computed before painting, named `nome`.
Elemento numero(const QVariant& valor, const QRectF& r, const QString& formato, const QString& nome) {
    // valor is captured by value, so the element keeps its own copy of the number.
    return Elemento::expressao([valor](const Contexto&) { return valor; }, r, formato).nome(nome);
}

// The summary's rule and "QTD:" with the count of rows.
Banda resumoQtd(double w, int qtd) {
    // "QTD:" takes x 0 to 10 and the count takes 10 to 25. Callers append more elements to the
    // returned band.
    return Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                    << Elemento::texto(QStringLiteral("QTD:"), {0, 1.5, 10, 0}).negrito()
                    << numero(qtd, {10, 1.5, 15, 0}, QStringLiteral("0"), QStringLiteral("qtd"));
}

// "QUORVEL", "Data/Hora:" date "/" time, "Pág:" page, "Halven Sistemas".
Banda rodapeDataHora(double w) {
    // The date and page block is placed around w / 2 so it stays centred on any width. With w =
    // 200 the blocks fall at: label 55–73, date 73–108, "Pág:" 115–123, page 123–133.
    return Banda(6)
           << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1, 30, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Data/Hora:"), {w / 2 - 45, 1, 18, 0}).pontos(8)
           << Elemento::sistema(Sistema::DataHora, {w / 2 - 27, 1, 35, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Pág:"), {w / 2 + 15, 1, 8, 0}).pontos(8)
           << Elemento::sistema(Sistema::Pagina, {w / 2 + 23, 1, 10, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 40, 1, 40, 0}).pontos(8).direita();
}

} // namespace

// papel is called before larguraUtil is read, so the width given to cabecalhoPadrao is read after
// the orientation is set.
Relatorio::Definicao MolduraListagem(const QString& titulo, Relatorio::Orientacao orientacao) {
    Definicao rel;
    rel.papel(Papel::A4, orientacao).tituloDocumento(QStringLiteral("Visualizar Impressão"));
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, rel.larguraUtil()));
    return rel;
}

// "12345678909" and "123.456.789-09" both give "123.456.789-09". A 14-digit CNPJ, a short number
// or an empty text is returned unchanged.
QString MascaraCpf(const QString& cpf) {
    const QString d = digitos(cpf);
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9));
    return cpf;
}

// Acomodação, telephone and CPF are formatted for print here, while PreenchePlanilhaMapa writes
// the raw fone and cpf. The email is not part of the printed row.
Relatorio::Linha LinhaRelatorioMapa(const LinhaMapaVendas& l) {
    return Relatorio::Linha{{QStringLiteral("producao"), l.producao},
                            {QStringLiteral("nomesegurado"), l.segurado},
                            {QStringLiteral("vidas"), l.vidas},
                            {QStringLiteral("formapgtoA"), l.formaPgto},
                            {QStringLiteral("vlrcomissionado"), l.valor.paraDouble()},
                            {QStringLiteral("apelido"), l.apelido},
                            {QStringLiteral("vendedor"), l.vendedor},
                            {QStringLiteral("proposta"), l.proposta},
                            {QStringLiteral("nome"), l.plano},
                            {QStringLiteral("acomodacao"), NomeAcomodacao(l.acomodacao)},
                            {QStringLiteral("fone1"), FormataTelefone(l.fone)},
                            {QStringLiteral("cnpj_cpf"), MascaraCpf(l.cpf)},
                            {QStringLiteral("efetivacao"), l.efetivacao}};
}

Relatorio::Linhas LinhasRelatorioMapa(const QList<LinhaMapaVendas>& linhas) {
    Relatorio::Linhas r;
    for (const LinhaMapaVendas& l : linhas)
        r << LinhaRelatorioMapa(l);
    return r;
}

Relatorio::Documento DocumentoMapaVendas(const ResumoMapaVendas& resumo,
                                         std::shared_ptr<const LinhasEmLotes> linhas,
                                         const QDateTime& momento) {
    // The key list comes from a row built on a default LinhaMapaVendas, so it always matches the
    // keys LinhaRelatorioMapa produces. The lambda converts row i of the batch source only when it
    // is asked for.
    return Relatorio::montaEmLotes(
        DefinicaoMapaVendas(resumo), std::move(linhas), LinhaRelatorioMapa(LinhaMapaVendas()).keys(),
        [](const LinhasEmLotes& l, qsizetype i) { return LinhaRelatorioMapa(LinhaMapaEmLotes(l, i)); },
        momento);
}

Relatorio::Definicao DefinicaoMapaVendas(const ResumoMapaVendas& resumo) {
    Definicao rel = MolduraListagem(resumo.titulo, Orientacao::Paisagem);
    const double w = rel.larguraUtil();
    // Thirteen columns across the page: 6,5 points, so that headings and documents fit; a long name goes on
    // on a second line of its column.
    colunasListagem(rel,
                    {{"Produção", "producao", 0, 13, "", 1},
                     {"Nome do Cliente", "nomesegurado", 14, 53, "", 0},
                     {"Vidas", "vidas", 68, 8, "0", 1},
                     {"Pgto", "formapgtoA", 77, 7, "", 1},
                     {"Valor", "vlrcomissionado", 85, 14.5, "#,##0.00", 2},
                     {"Nome do Vendedor", "apelido", 101, 26, "", 0},
                     {"Vendedor", "vendedor", 128, 13, "0", 1},
                     {"Proposta", "proposta", 142, 28, "", 1},
                     {"Plano", "nome", 171, 34, "", 0},
                     {"Acomodação", "acomodacao", 206, 17, "", 0},
                     {"Telefone", "fone1", 224, 18, "", 0},
                     {"CPF", "cnpj_cpf", 243, 20, "", 0},
                     {"Vigência", "efetivacao", 264, w - 264, "", 1}},
                    6.5);
    // The vidas total sits under the Vidas column (68, width 8). The money total spans 77 to 99.5,
    // ending on the same edge as the Valor column (85 + 14.5), so both right-align together.
    rel.resumo(resumoQtd(w, resumo.qtd)
               << Elemento::texto(QStringLiteral("Total Geral"), {40, 1.5, 27, 0}).negrito()
               << centro(numero(resumo.vidas, {68, 1.5, 8, 0}, QStringLiteral("0"), QStringLiteral("vidas")))
               << numero(resumo.total.paraDouble(), {77, 1.5, 22.5, 0}, QStringLiteral("#,##0.00"),
                         QStringLiteral("total"))
                      .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// One map per insurer, keyed to the columns of DefinicaoSinteticoVendas.
Relatorio::Linhas LinhasRelatorioSintetico(const SinteticoVendas& s) {
    Relatorio::Linhas r;
    for (const LinhaSinteticoVendas& l : s.linhas)
        r << Relatorio::Linha{{QStringLiteral("fantasia"), l.seguradora},
                              {QStringLiteral("qtd"), l.qtd},
                              {QStringLiteral("total"), l.total.paraDouble()}};
    return r;
}

Relatorio::Definicao DefinicaoSinteticoVendas(const SinteticoVendas& s) {
    Definicao rel = MolduraListagem(s.titulo, Orientacao::Retrato);
    const double w = rel.larguraUtil();
    // The last column is w - 134 wide. The summary reuses the same x and widths so its totals fall
    // under QTD and VALOR.
    colunasListagem(rel, {{"Seguradora", "fantasia", 0, 100, "", 0},
                          {"QTD", "qtd", 102, 30, "0", 2},
                          {"VALOR", "total", 134, w - 134, "#,##0.00", 2}});
    rel.resumo(
        Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                 << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 100, 0}).negrito()
                 << numero(s.qtd, {102, 1.5, 30, 0}, QStringLiteral("0"), QStringLiteral("qtd")).direita()
                 << numero(s.total.paraDouble(), {134, 1.5, w - 134, 0}, QStringLiteral("#,##0.00"),
                           QStringLiteral("total"))
                        .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

Relatorio::Linha LinhaRelatorioSegurosAuto(const LinhaSegurosAuto& l) {
    // The premium goes out under "vlrcomissionado", the key that the "P. Liq." column reads.
    return Relatorio::Linha{{QStringLiteral("producao"), l.producao},
                            {QStringLiteral("nomecliente"), l.segurado},
                            {QStringLiteral("nomeseguradora"), l.seguradora},
                            {QStringLiteral("nomevendedor"), l.vendedor},
                            {QStringLiteral("proposta"), l.proposta},
                            {QStringLiteral("apolice"), l.apolice},
                            {QStringLiteral("efetivacao"), l.efetivacao},
                            {QStringLiteral("veiculo"), l.veiculo},
                            {QStringLiteral("vlrcomissionado"), l.premio.paraDouble()},
                            {QStringLiteral("parcA"), l.parcelas},
                            {QStringLiteral("comA"), l.comissao.paraDouble()},
                            {QStringLiteral("descA"), l.desconto.paraDouble()},
                            {QStringLiteral("vlrparcelas"), l.valorParcela.paraDouble()}};
}

Relatorio::Linhas LinhasRelatorioSegurosAuto(const QList<LinhaSegurosAuto>& linhas) {
    Relatorio::Linhas r;
    for (const LinhaSegurosAuto& l : linhas)
        r << LinhaRelatorioSegurosAuto(l);
    return r;
}

Relatorio::Documento DocumentoSegurosAuto(const ResumoSegurosAuto& resumo,
                                          std::shared_ptr<const LinhasEmLotes> linhas,
                                          const QDateTime& momento) {
    // Same pattern as DocumentoMapaVendas: the keys come from an empty row and each row is built
    // on demand from the batch source.
    return Relatorio::montaEmLotes(
        DefinicaoSegurosAuto(resumo), std::move(linhas), LinhaRelatorioSegurosAuto(LinhaSegurosAuto()).keys(),
        [](const LinhasEmLotes& l, qsizetype i) {
            return LinhaRelatorioSegurosAuto(LinhaSegurosAutoEmLotes(l, i));
        },
        momento);
}

Relatorio::Definicao DefinicaoSegurosAuto(const ResumoSegurosAuto& resumo) {
    Definicao rel = MolduraListagem(resumo.titulo, Orientacao::Paisagem);
    const double w = rel.larguraUtil();
    // A long name goes on on the second and third lines of its column.
    colunasListagem(rel,
                    {{"Produção", "producao", 0, 14, "", 1},
                     {"Nome do Segurado", "nomecliente", 15.5, 38, "", 0},
                     {"Seguradora", "nomeseguradora", 54.5, 29, "", 0},
                     {"Produtor", "nomevendedor", 84.5, 21, "", 0},
                     {"Nº Proposta", "proposta", 106.5, 28, "", 0},
                     {"Nº Apólice", "apolice", 135.5, 28, "", 0},
                     {"Vigência", "efetivacao", 164.5, 14, "", 1},
                     {"Veículo", "veiculo", 180, 25, "", 0},
                     {"P. Liq.", "vlrcomissionado", 206, 16, "#,##0.00", 2},
                     {"Parc", "parcA", 223.5, 8, "0", 2},
                     {"Com %", "comA", 233, 11, "#,##0.00", 2},
                     {"Desc.", "descA", 245.5, 11, "#,##0.00", 2},
                     {"Vlr. Parcela", "vlrparcelas", 258, w - 258, "#,##0.00", 2}},
                    7, 7.5);
    // The total ends at 222, the right edge of "P. Liq." (206 + 16), so it aligns under that
    // column. This listing uses the date/time footer instead of rodapePadrao.
    rel.resumo(resumoQtd(w, resumo.qtd)
               << Elemento::texto(QStringLiteral("Total . . . :"), {171, 1.5, 30, 0}).negrito()
               << numero(resumo.total.paraDouble(), {202, 1.5, 20, 0}, QStringLiteral("#,##0.00"),
                         QStringLiteral("total"))
                      .direita());
    rel.rodapePagina(rodapeDataHora(w));
    return rel;
}

void PreenchePlanilhaMapa(PlanilhaListagem& lista, const QList<LinhaMapaVendas>& linhas) {
    // Data starts at row 7. Columns 10 and 12–19 are never written, so the template's contents
    // there stay as they are.
    int linha = 7;
    for (const LinhaMapaVendas& l : linhas) {
        lista.escreveData(linha, 1, l.producao);
        lista.escreveTexto(linha, 2, l.segurado);
        lista.escreveNumero(linha, 3, l.vidas);
        lista.escreveNumero(linha, 4, l.valor.paraDouble());
        lista.escreveTexto(linha, 5, l.apelido);
        lista.escreveNumero(linha, 6, l.vendedor);
        lista.escreveTexto(linha, 7, l.proposta);
        lista.escreveTexto(linha, 8, l.plano);
        const QString acomodacao = NomeAcomodacao(l.acomodacao);
        // An empty accommodation name is written as "N/I" rather than left blank.
        lista.escreveTexto(linha, 9, acomodacao.isEmpty() ? QStringLiteral("N/I") : acomodacao);
        lista.escreveTexto(linha, 11, l.fone);
        lista.escreveTexto(linha, 20, l.cpf);
        lista.escreveTexto(linha, 21, l.email);
        lista.escreveData(linha, 22, l.efetivacao);
        ++linha;
    }
}

// The title goes in (1,1), and the headings from CabecalhosPlanilhaAuto go in row 3 from column 1.
// Rows start at row 4 and fill columns 1–13, so the heading list must keep the order in which the
// columns are written below.
void PreenchePlanilhaSegurosAuto(PlanilhaListagem& lista, const QString& titulo,
                                 const QList<LinhaSegurosAuto>& linhas) {
    lista.escreveTexto(1, 1, titulo);
    const QStringList cab = CabecalhosPlanilhaAuto();
    for (int i = 0; i < cab.size(); ++i)
        lista.escreveTexto(3, i + 1, cab.at(i));
    int linha = 4;
    for (const LinhaSegurosAuto& l : linhas) {
        lista.escreveData(linha, 1, l.producao);
        lista.escreveTexto(linha, 2, l.segurado);
        lista.escreveTexto(linha, 3, l.seguradora);
        lista.escreveTexto(linha, 4, l.vendedor);
        lista.escreveTexto(linha, 5, l.proposta);
        lista.escreveTexto(linha, 6, l.apolice);
        lista.escreveData(linha, 7, l.efetivacao);
        lista.escreveTexto(linha, 8, l.veiculo);
        lista.escreveNumero(linha, 9, l.premio.paraDouble());
        lista.escreveNumero(linha, 10, l.parcelas);
        lista.escreveNumero(linha, 11, l.comissao.paraDouble());
        lista.escreveNumero(linha, 12, l.desconto.paraDouble());
        lista.escreveNumero(linha, 13, l.valorParcela.paraDouble());
        ++linha;
    }
}
