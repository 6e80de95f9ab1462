/*
 * Builds the receivables report layouts and feeds them rows without copying the grid's values.
 * Each layout is a list of `Coluna` placed in millimetres, turned into a column header, a detail
 * band and summary bands by the helpers below, on the shared frame from `base`. A row source maps
 * the column names once to `Campo` values and, for each cell the report asks for, reads the grid's
 * row or the batch's note and seller. `linhas` wraps each row index in a `Linha` that shares that
 * one source, and `documento` hands the source and row count to `Definicao::monta`. The `colunas*`
 * lists name exactly the fields each layout reads.
 */
#include "receivables/UnitFrmReceberImp.h"

#include <QHash>
#include <algorithm>

using namespace Relatorio;

namespace {

// The mask of every amount field and computed amount; a column that is not money gets an empty
// format instead.
const QString kMoeda = QStringLiteral("#,##0.00");

// An absent value becomes an invalid QVariant rather than 0, so an unknown amount is not mistaken
// for zero.
QVariant opcional(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// An invalid date becomes an invalid QVariant, the same way as an absent number.
QVariant data(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// A column: heading and position, in millimetres from the left margin; a column of the second line of
// each document (`abaixo`) stands under the first line's columns.
struct Coluna {
    // `titulo` is read as UTF-8 (accented headings); `campo` is read as Latin-1 and must match a
    // key of `campoDe` and a name in the column list given to the row source.
    const char* titulo;
    const char* campo;
    double x, largura;
    // Money columns are right-aligned, in the heading too, and `detalhe` gives them the `kMoeda`
    // format.
    bool moeda;
    bool abaixo = false;
};

// The height of one line of a document: two lines of the smallest print, for a long name.
const double kLinhaDocumento = 5;

// Decides every band height: one column on the second line makes the header and each detail row
// two lines tall.
bool duasLinhas(const QList<Coluna>& colunas) {
    return std::any_of(colunas.begin(), colunas.end(), [](const Coluna& c) { return c.abaixo; });
}

// The rule sits at 9.3 mm for two-line layouts and at 5.8 mm otherwise, and the band is 0.2 mm
// taller so the rule fits; first-line titles start at 1 mm, second-line titles at 4.8 mm.
Banda cabecalhoColunas(const QList<Coluna>& colunas, double largura) {
    const double regua = duasLinhas(colunas) ? 9.3 : 5.8;
    Banda b(regua + 0.2);
    for (const Coluna& c : colunas) {
        Elemento e = Elemento::texto(QString::fromUtf8(c.titulo), {c.x, c.abaixo ? 4.8 : 1, c.largura, 0})
                         .negrito()
                         .pontos(7);
        b << (c.moeda ? e.direita() : e);
    }
    b << Elemento::linha({0, regua}, {largura, regua});
    return b;
}

// Each value fills its line's height, so that a long name or note goes on on a second line of its column.
Banda detalhe(const QList<Coluna>& colunas) {
    // Two-line layouts get 10 mm per document and one-line layouts 5 mm; second-line fields start
    // 5 mm down, under the first line's fields.
    Banda b(duasLinhas(colunas) ? 2 * kLinhaDocumento : kLinhaDocumento);
    for (const Coluna& c : colunas) {
        Elemento e = Elemento::campo(QString::fromLatin1(c.campo),
                                     {c.x, c.abaixo ? kLinhaDocumento : 0, c.largura, kLinhaDocumento},
                                     c.moeda ? kMoeda : QString())
                         .pontos(7);
        b << (c.moeda ? e.direita() : e);
    }
    return b;
}

// A 6 mm band: a rule across the width, the label at the left, and a sum only for the columns
// whose field is in `campos`, each named `rotulo:campo` (e.g. "Sub-Total:valor") so that two bands
// of one report do not share a name.
Banda somas(const char* rotulo, const QList<Coluna>& colunas, const QStringList& campos, double largura) {
    Banda b(6);
    b << Elemento::linha({0, 0.3}, {largura, 0.3});
    b << Elemento::texto(QString::fromUtf8(rotulo), {0, 1, 40, 0}).negrito().pontos(7);
    for (const Coluna& c : colunas)
        if (campos.contains(QString::fromLatin1(c.campo)))
            b << Elemento::soma(QString::fromLatin1(c.campo), {c.x, 1, c.largura, 0})
                     .negrito()
                     .pontos(7)
                     .nome(QString::fromUtf8(rotulo) + QLatin1Char(':') + QString::fromLatin1(c.campo))
                     .direita();
    return b;
}

// The frame every layout starts from: portrait paper, the document's title, the standard page
// header and footer sized to the useful width, and a printout even when there are no rows.
Definicao base(const QString& titulo, Papel papel, const QString& nomeDocumento) {
    Definicao rel;
    rel.papel(papel, Orientacao::Retrato).tituloDocumento(nomeDocumento);
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, rel.larguraUtil()));
    rel.rodapePagina(rodapePadrao(rel.larguraUtil()));
    rel.imprimeSeVazio(true);
    return rel;
}

} // namespace

// The fields `quebraSeguradora` reads: its ten detail columns plus `nome` and `cliente`, which the
// group header uses.
const QStringList& TFrmReceberImp::colunasQuebra() {
    static const QStringList c{
        QStringLiteral("nome"),   QStringLiteral("cliente"),  QStringLiteral("tipo"),
        QStringLiteral("doc"),    QStringLiteral("N_numero"), QStringLiteral("emissao"),
        QStringLiteral("valor"),  QStringLiteral("vencto"),   QStringLiteral("atraso"),
        QStringLiteral("juros1"), QStringLiteral("multa1"),   QStringLiteral("valoratraso")};
    return c;
}

// The same ten fields `geral` lays out, in its column order.
const QStringList& TFrmReceberImp::colunasGeral() {
    static const QStringList c{QStringLiteral("nome"),  QStringLiteral("doc"),    QStringLiteral("nf"),
                               QStringLiteral("parc"),  QStringLiteral("obs"),    QStringLiteral("emissao"),
                               QStringLiteral("valor"), QStringLiteral("vencto"), QStringLiteral("valorpago"),
                               QStringLiteral("pgto")};
    return c;
}

// The nine fields `lista` lays out, including the seller and the note that `valorDe` reads from
// the batch.
const QStringList& TFrmReceberImp::colunasLista() {
    static const QStringList c{
        QStringLiteral("nome"),    QStringLiteral("vendedor"), QStringLiteral("obs"),
        QStringLiteral("doc"),     QStringLiteral("nf"),       QStringLiteral("parc"),
        QStringLiteral("emissao"), QStringLiteral("valor"),    QStringLiteral("vencto")};
    return c;
}

namespace {

// One value per known field name; `Nenhum` stands for any other name, whose cells are always
// invalid.
enum class Campo {
    Cod,
    Nome,
    Cliente,
    Tipo,
    Doc,
    Nf,
    Parc,
    NNumero,
    Emissao,
    Vencto,
    Pgto,
    Valor,
    ValorPago,
    Atraso,
    Juros1,
    Multa1,
    ValorAtraso,
    Obs,
    Vendedor,
    Nenhum
};

// The lookup is case-sensitive ("N_numero" and "n_numero" differ), and the table is built once on
// first use.
Campo campoDe(const QString& coluna) {
    static const QHash<QString, Campo> campos{{QStringLiteral("cod"), Campo::Cod},
                                              {QStringLiteral("nome"), Campo::Nome},
                                              {QStringLiteral("cliente"), Campo::Cliente},
                                              {QStringLiteral("tipo"), Campo::Tipo},
                                              {QStringLiteral("doc"), Campo::Doc},
                                              {QStringLiteral("nf"), Campo::Nf},
                                              {QStringLiteral("parc"), Campo::Parc},
                                              {QStringLiteral("N_numero"), Campo::NNumero},
                                              {QStringLiteral("emissao"), Campo::Emissao},
                                              {QStringLiteral("vencto"), Campo::Vencto},
                                              {QStringLiteral("pgto"), Campo::Pgto},
                                              {QStringLiteral("valor"), Campo::Valor},
                                              {QStringLiteral("valorpago"), Campo::ValorPago},
                                              {QStringLiteral("atraso"), Campo::Atraso},
                                              {QStringLiteral("juros1"), Campo::Juros1},
                                              {QStringLiteral("multa1"), Campo::Multa1},
                                              {QStringLiteral("valoratraso"), Campo::ValorAtraso},
                                              {QStringLiteral("obs"), Campo::Obs},
                                              {QStringLiteral("vendedor"), Campo::Vendedor}};
    return campos.value(coluna, Campo::Nenhum);
}

// Amounts go to the report as the doubles its fields sum and format.
QVariant dinheiro(const std::optional<Dinheiro>& v) {
    return v ? QVariant(v->paraDouble()) : QVariant();
}

// A column of the grid's row (the note and the seller are not there: invalid).
QVariant valorDaGrade(Campo campo, const LinhaReceber& l) {
    switch (campo) {
    case Campo::Cod:
        return l.cod;
    case Campo::Nome:
        return l.nome;
    case Campo::Cliente:
        return l.cliente;
    case Campo::Tipo:
        return l.tipo;
    case Campo::Doc:
        return l.doc;
    case Campo::Nf:
        return l.nf;
    case Campo::Parc:
        // An absent instalment number becomes invalid, like the optional amounts.
        return l.parc ? QVariant(*l.parc) : QVariant();
    case Campo::NNumero:
        return l.nossoNumero;
    case Campo::Emissao:
        return data(l.emissao);
    case Campo::Vencto:
        return data(l.vencto);
    case Campo::Pgto:
        return data(l.pgto);
    case Campo::Valor:
        return dinheiro(l.valor);
    case Campo::ValorPago:
        return dinheiro(l.valorpago);
    case Campo::Atraso:
        return opcional(l.atraso);
    case Campo::Juros1:
        return opcional(l.juros1);
    case Campo::Multa1:
        return opcional(l.multa1);
    case Campo::ValorAtraso:
        return opcional(l.valoratraso);
    case Campo::Obs:
    // These fields have no value in the grid's row: `valorDe` answers the note and the seller
    // itself, and unknown names stay invalid.
    case Campo::Vendedor:
    case Campo::Nenhum:
        break;
    }
    return QVariant();
}

// A column of row `i`: the note and the seller are read with the row's batch, the rest is the grid's.
QVariant valorDe(Campo campo, const ListaRelatorioReceber& linhas, qsizetype i) {
    // Row `i` must exist in both the batch and its grid: the note and seller come from
    // `linhas.at(i)`, every other field from `linhas.grade().at(i)`.
    if (campo == Campo::Obs)
        return linhas.at(i).obs;
    if (campo == Campo::Vendedor)
        return linhas.at(i).vendedor;
    return valorDaGrade(campo, linhas.grade().at(i));
}

} // namespace

namespace {

// The report's rows read their values from the grid's rows (with the notes and sellers) when the
// layout asks for them: a report of a hundred thousand documents copies none of their values.
class FonteReceber : public FonteLinhas {
public:
    // The names are mapped once here, so each cell costs an index into `m_campos` and not a hash
    // lookup; the rows are taken by value and moved in.
    FonteReceber(ListaRelatorioReceber linhas, const QStringList& colunas) : m_linhas(std::move(linhas)) {
        m_campos.reserve(colunas.size());
        for (const QString& c : colunas)
            m_campos << campoDe(c);
    }
    // `coluna` indexes the column list given to the constructor, and `linha` indexes the rows.
    QVariant valor(qsizetype linha, qsizetype coluna) const override {
        return valorDe(m_campos.at(coluna), m_linhas, linha);
    }

private:
    // The rows and the row source live as long as any `Linha` or document holding this source.
    ListaRelatorioReceber m_linhas;
    // Parallel to the constructor's column list: position n holds the field of column n.
    QList<Campo> m_campos;
};

} // namespace

// Each `Linha` holds only its index and the shared source; three rows, for example, become
// `Linha(colunas, fonte, 0)` to `Linha(colunas, fonte, 2)`, all reading through one
// `FonteReceber`.
Linhas TFrmReceberImp::linhas(const ListaRelatorioReceber& linhas, const QStringList& colunas) {
    const auto fonte = std::make_shared<const FonteReceber>(linhas, colunas);
    Linhas r;
    r.reserve(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        r.append(Linha(colunas, fonte, i));
    return r;
}

// The same lazy source, handed to the layout with the row count so that the document is built
// without a list of `Linha`.
Documento TFrmReceberImp::documento(const Definicao& definicao, const ListaRelatorioReceber& linhas,
                                    const QStringList& colunas, const QDateTime& momento) {
    return definicao.monta(colunas, std::make_shared<const FonteReceber>(linhas, colunas), linhas.size(),
                           momento);
}

// Every field `campoDe` knows, so any layout can read any cell of these rows.
Linhas TFrmReceberImp::linhas(const ListaRelatorioReceber& linhas) {
    static const QStringList todas{
        QStringLiteral("cod"),       QStringLiteral("nome"),        QStringLiteral("cliente"),
        QStringLiteral("tipo"),      QStringLiteral("doc"),         QStringLiteral("nf"),
        QStringLiteral("parc"),      QStringLiteral("N_numero"),    QStringLiteral("emissao"),
        QStringLiteral("vencto"),    QStringLiteral("pgto"),        QStringLiteral("valor"),
        QStringLiteral("valorpago"), QStringLiteral("atraso"),      QStringLiteral("juros1"),
        QStringLiteral("multa1"),    QStringLiteral("valoratraso"), QStringLiteral("obs"),
        QStringLiteral("vendedor")};
    return TFrmReceberImp::linhas(linhas, todas);
}

// Unlike the grid's rows, these values are copied into each `Linha`: the insurer's name and its
// total as a double, the two fields `totaisSeguradora` reads.
Linhas TFrmReceberImp::linhas(const QList<TotalSeguradora>& totais) {
    static const QStringList colunas{QStringLiteral("nome"), QStringLiteral("valor")};
    Linhas r;
    r.reserve(totais.size());
    for (const TotalSeguradora& t : totais)
        r.append(Linha(colunas, {t.nome, t.valor.paraDouble()}));
    return r;
}

// A4: the insurer from 0 to 120 mm, the amount from 130 to 170 mm, and one grand total of `valor`
// in the summary.
Definicao TFrmReceberImp::totaisSeguradora(const QString& titulo) {
    Definicao rel = base(titulo, Papel::A4, QStringLiteral("Relatório "));
    const double w = rel.larguraUtil();
    const QList<Coluna> c{{"Seguradora", "nome", 0, 120, false}, {"Valor R$", "valor", 130, 40, true}};
    rel.cabecalhoColunas(cabecalhoColunas(c, w));
    rel.detalhe(detalhe(c));
    rel.resumo(somas("Total Geral", c, {QStringLiteral("valor")}, w));
    return rel;
}

Definicao TFrmReceberImp::quebraSeguradora(const QString& titulo) {
    Definicao rel = base(titulo, Papel::Carta, QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    // The last column spans from 169 mm to the right margin (`w - 169`), so its width follows the
    // paper.
    const QList<Coluna> c{{"TP", "tipo", 0, 7, false},
                          {"Documento", "doc", 8, 24, false},
                          {"Nosso Número", "N_numero", 33, 28, false},
                          {"Emissão", "emissao", 62, 16, false},
                          {"Valor R$", "valor", 79, 19, true},
                          {"Vencto", "vencto", 100, 16, false},
                          {"Atraso", "atraso", 117, 10, true},
                          {"Juros R$", "juros1", 129, 18, true},
                          {"Multa R$", "multa1", 149, 18, true},
                          {"Valor Atraso", "valoratraso", 169, w - 169, true}};
    // "Atraso" is a day count: no money format.
    const QList<Coluna>& detalheColunas = c;
    rel.cabecalhoColunas(cabecalhoColunas(c, w));
    // A 4.5 mm one-line band of its own instead of `detalhe`, with the fields 0.3 mm down.
    Banda d(4.5);
    for (const Coluna& x : detalheColunas) {
        // "Atraso" is flagged as money, so it keeps its right alignment in the header and here,
        // but it gets no `kMoeda` format.
        const bool moeda = x.moeda && QLatin1String(x.campo) != QLatin1String("atraso");
        Elemento e = Elemento::campo(QString::fromLatin1(x.campo), {x.x, 0.3, x.largura, 0},
                                     moeda ? kMoeda : QString())
                         .pontos(7);
        d << (x.moeda ? e.direita() : e);
    }
    rel.detalhe(d);
    const QStringList somados{QStringLiteral("valor"), QStringLiteral("juros1"), QStringLiteral("multa1"),
                              QStringLiteral("valoratraso")};
    // Rows are grouped by `nome`: each group opens with the label, the client's code and name, and
    // closes with the sub-totals of the four amounts; the summary repeats those sums over all
    // rows.
    rel.grupo(Grupo(QStringList{QStringLiteral("nome")})
                  .cabecalho(Banda(6)
                             << Elemento::texto(QStringLiteral("Nome do Cliente :"), {0, 1, 30, 0}).negrito()
                             << Elemento::campo(QStringLiteral("cliente"), {31, 1, 13, 0}).negrito()
                             << Elemento::campo(QStringLiteral("nome"), {45, 1, 120, 0}).negrito())
                  .rodape(somas("Sub-Total", c, somados, w)));
    rel.resumo(somas("Total Geral", c, somados, w));
    return rel;
}

// Without a percentage the summary is the plain grand total of the two amounts; with one it also
// shows the tax on the amount paid and the net value.
Definicao TFrmReceberImp::geral(const QString& titulo, std::optional<Taxa> percentualImposto) {
    Definicao rel = base(titulo, Papel::A4, QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    // The client (the document's note) on a second line, under the document's numbers.
    const QList<Coluna> colunas{{"Seguradora", "nome", 0, 42, false},
                                {"Proposta", "doc", 43, 22, false},
                                {"Apólice", "nf", 66, 22, false},
                                {"Parc", "parc", 89, 8, false},
                                {"Cliente", "obs", 43, w - 43, false, true},
                                {"Emissão", "emissao", 98, 15, false},
                                {"Valor R$", "valor", 114, 19, true},
                                {"Vencto", "vencto", 135, 15, false},
                                {"Vlr Pago", "valorpago", 151, 19, true},
                                {"Pagto", "pgto", 172, w - 172, false}};
    rel.cabecalhoColunas(cabecalhoColunas(colunas, w));
    rel.detalhe(detalhe(colunas));
    // The totals take the room of the dates at their left, which have none: a total has more digits.
    QList<Coluna> totais = colunas;
    // Indices 6 and 8 are "Valor R$" and "Vlr Pago"; each moves 6 mm left and widens by 6 mm, e.g.
    // the value from x 114, width 19 to x 108, width 25, so the right edge stays where the
    // column's values end.
    for (const int i : {6, 8}) {
        totais[i].x -= 6;
        totais[i].largura += 6;
    }
    Banda resumo = somas("Total Geral", totais, {QStringLiteral("valor"), QStringLiteral("valorpago")}, w);
    // A 17 mm band replaces the plain summary: the rule, the label and both sums at 1 mm, the tax
    // label and tax at 6 mm, "Valor Liquido:" and the net at 11 mm; the labels sit at the
    // "Emissão" column (x 98).
    if (percentualImposto) {
        const Taxa pct = *percentualImposto;
        // `pct` is captured by value; each of the three expressions calls this again, so the tax
        // is worked out three times from the same sum of `valorpago`, turned back into `Dinheiro`
        // before `CalculaImpostoReceber` sees it.
        const auto imposto = [pct](const Contexto& ctx) {
            return CalculaImpostoReceber(Dinheiro::deDouble(ctx.soma(QStringLiteral("valorpago"))), pct);
        };
        resumo =
            Banda(17) << Elemento::linha({0, 0.3}, {w, 0.3})
                      << Elemento::texto(QStringLiteral("Total Geral"), {0, 1, 40, 0}).negrito().pontos(7);
        resumo << Elemento::soma(QStringLiteral("valor"), {totais[6].x, 1, totais[6].largura, 0})
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("Total Geral:valor"))
                      .direita()
               << Elemento::soma(QStringLiteral("valorpago"), {totais[8].x, 1, totais[8].largura, 0})
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("Total Geral:valorpago"))
                      .direita()
               << Elemento::expressao([imposto](const Contexto& ctx) { return imposto(ctx).rotulo; },
                                      {colunas[5].x, 6, 50, 0})
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("qrperc"))
               << Elemento::expressao(
                      [imposto](const Contexto& ctx) { return imposto(ctx).imposto.paraDouble(); },
                      {totais[8].x, 6, totais[8].largura, 0}, kMoeda)
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("qrvlrperc"))
                      .direita()
               << Elemento::texto(QStringLiteral("Valor Liquido:"), {colunas[5].x, 11, 50, 0})
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("qrliq"))
               << Elemento::expressao(
                      [imposto](const Contexto& ctx) { return imposto(ctx).liquido.paraDouble(); },
                      {totais[8].x, 11, totais[8].largura, 0}, kMoeda)
                      .negrito()
                      .pontos(7)
                      .nome(QStringLiteral("qrvlrliq"))
                      .direita();
    }
    rel.resumo(resumo);
    return rel;
}

// Letter paper, with the title used as the document's name too.
Definicao TFrmReceberImp::lista(const QString& titulo) {
    Definicao rel = base(titulo, Papel::Carta, titulo);
    const double w = rel.larguraUtil();
    // The client (the document's note) on a second line, under the seller and the document's numbers.
    const QList<Coluna> c{{"Seguradora", "nome", 0, 42, false},
                          {"Vendedor(a)", "vendedor", 43, 25, false},
                          {"Cliente", "obs", 43, w - 43, false, true},
                          {"Proposta", "doc", 69, 22, false},
                          {"Apólice", "nf", 92, 22, false},
                          {"Parc", "parc", 115, 8, false},
                          {"Emissão", "emissao", 124, 16, false},
                          {"Valor", "valor", 141, 19, true},
                          {"Vencto", "vencto", 162, w - 162, false}};
    rel.cabecalhoColunas(cabecalhoColunas(c, w));
    rel.detalhe(detalhe(c));
    // Only the face value is totalled; this layout has no amount-paid column.
    rel.resumo(somas("Total Geral . . . :", c, {QStringLiteral("valor")}, w));
    return rel;
}
