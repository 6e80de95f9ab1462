#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

// A search for a part of the name of the insured persons and companies (`seguros_clientes.nome LIKE
// '%texto%'`) that does not read every name: the table `seguros_clientes_trigrama` holds each run of
// three characters of each name (kept by the database's triggers, in the name's collation), so the rows
// whose names hold the text's rarest trigrams are reached through its key, and only those rows are
// checked with the search's own LIKE. The rows listed, their order, case and accents are the LIKE's.
//
// The LIKE over the name index stays where it is as good: a text shorter than three characters (it has
// no trigram), and a common text, whose every trigram is in at least `Comum` names (a search in name
// order then fills its limit after a short stretch of the index).
//
//     const QStringList t = NomeSegurado::escolhe(texto);
//     if (!t.isEmpty())   "SELECT STRAIGHT_JOIN F.codigo ... FROM " + NomeSegurado::juncao("F", t)
//                         + " WHERE F.nome LIKE ?" + EscapeLike + " ORDER BY F.nome, F.codigo ..."
//                         bound to   NomeSegurado::valores(t) << LikeContem(texto) << ...
namespace NomeSegurado {

// A trigram held by fewer names than this makes the text rare enough to start from the trigrams.
constexpr int Comum = 5000;
// The rarest trigrams a search joins (the LIKE checks what they leave).
constexpr int Usados = 3;
// The trigrams of a long text whose count is read (spread over the text).
constexpr int Sondados = 8;

struct Comando {
    QString texto;
    QVariantList valores;
};

// The distinct runs of three characters of the text (counted in code points, as the server counts
// them), in the order they first appear.
QStringList trigramas(const QString& texto);

// The statement that counts, for each of these trigrams, the names holding it, stopping at Comum.
Comando contagem(const QStringList& trigramas);

// The trigrams a search of the text starts from, the rarest first (at most Usados); empty when the
// text is shorter than three characters or common. `executado`, when given, receives the count
// statement run (nothing for a short text). Throws ErroBanco.
QStringList escolhe(const QString& texto, Comando* executado = nullptr);

// The FROM of a search started from the trigrams `escolhidos` (as escolhe returns them): the trigram
// table joined to `seguros_clientes` under the alias `alias`, every placeholder in this text; the
// caller adds its WHERE with the LIKE. The join order is fixed (STRAIGHT_JOIN in the caller's SELECT):
// the rarest trigram first.
QString juncao(const QString& alias, const QStringList& escolhidos);
// The values of juncao's placeholders, in their order.
QVariantList valores(const QStringList& escolhidos);

} // namespace NomeSegurado
