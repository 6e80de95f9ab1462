#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A search for a part of the name of the insured persons and companies (`seguros_clientes.nome LIKE
// '%texto%'`) that does not read every name: the table `seguros_clientes_grama` holds, for each position
// of each name, the next five characters (a "piece"; fewer at the end of the name), kept by the
// database's triggers in the name's collation. Every name the LIKE finds holds every piece of the text,
// so the search reads only the names holding the text's rarest piece and checks them with its own LIKE:
// the rows listed, their order, case and accents are the LIKE's. A text of three or four characters is
// the start of pieces (its names may repeat among them, once per piece they start).
//
// Where the names in name order are cheaper, the search reads the name index with the LIKE instead: a
// text shorter than three characters (it has no piece), and a text held by so many names that the first
// ones in name order fill the search's limit sooner than the rarest piece's names can be read.
//
//     const NomeSegurado::Plano p = NomeSegurado::planeja(texto);
//     if (p.pelosPedacos())  "SELECT STRAIGHT_JOIN F.codigo ... FROM " + NomeSegurado::juncao("F", p)
//                            + " WHERE F.nome LIKE ?" + EscapeLike + " ORDER BY F.nome, F.codigo ..."
//                            bound to   NomeSegurado::valores(p) << LikeContem(texto) << ...
namespace NomeSegurado {

// The characters a piece holds.
constexpr int Tamanho = 5;
// The pieces of a long text whose names are counted (spread over the text).
constexpr int Sondados = 8;
// A piece held by fewer names than this is read without looking further.
constexpr int Direto = 20000;
// A text of three or four characters is read from its pieces when they are fewer than this.
constexpr int InicioRaro = 30000;
// The cost of a name read from a piece (the row reached and its LIKE), in names of the name index read
// with the LIKE, as measured at 1,8 M names.
constexpr int CustoPedaco = 3;

struct Comando {
    QString texto;
    QVariantList valores;
};

// The distinct pieces of a name, in the order they first appear: at each position where three
// characters or more remain, the next Tamanho characters (counted in code points, as the server counts
// them). What the table holds for the name.
QStringList pedacos(const QString& nome);

// The pieces every name holding the text holds: those of five characters of a text of five or more
// (distinct, in order); a text of three or four characters, as the start of pieces; nothing for a
// shorter text.
QStringList pedacosDoTexto(const QString& texto);

// The way a search of a text reaches its names.
struct Plano {
    // The piece the names are read from (whole, or the start of pieces for a short text); empty: the
    // name index is read.
    QString pedaco;
    bool inicio = false; // `pedaco` is the start of pieces (a text of three or four characters)
    // A text of several words: the rarest of the pieces counted that shares no character of the text
    // with `pedaco` (empty when none), for a search that looks it up by its key beside each row holding
    // `pedaco` (the company proposals' search, whose rows are few: juncao() does not).
    QString outro;
    // The statements run to choose (counts), in order.
    QList<Comando> executados;
    bool pelosPedacos() const { return !pedaco.isEmpty(); }
};

// Counts the names holding the text's pieces (exactly on a small table, from evenly spread ranges of
// codes on a large one) and chooses, for a search that stops at `limite` names; a piece held by
// `direto` names or more is weighed against the name index. Throws ErroBanco.
Plano planeja(const QString& texto, int limite, int direto = Direto);

// The FROM of a search through the piece of `p` (pelosPedacos()): the codes of the names holding it
// joined to `seguros_clientes` under the alias `alias`, every placeholder in this text; the caller adds
// its WHERE with the LIKE. The join order is fixed (STRAIGHT_JOIN in the caller's SELECT).
QString juncao(const QString& alias, const Plano& p);
// The values of juncao's placeholders, in their order.
QVariantList valores(const Plano& p);

} // namespace NomeSegurado
