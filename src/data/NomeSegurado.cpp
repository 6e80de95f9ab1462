#include "data/NomeSegurado.h"

#include "data/PadraoLike.h"
#include "data/Sql.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace NomeSegurado {

namespace {

// A table of codes wider than this is counted from Faixas ranges of codes spread evenly over it, each
// 1/1024 of its width (1/64 of the names in all); a narrower one is counted whole.
constexpr qint64 LarguraContadaInteira = 65536;
constexpr int Faixas = 16;

QString pontos(const QList<uint>& p, qsizetype de, qsizetype n) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(p.constData() + de), n);
}

// The codes whose names are counted: a condition on `coluna` (empty for the whole table), its values,
// and how many codes it covers against the table's width.
struct Amostra {
    QStringList faixas; // "%1 BETWEEN ? AND ?" for each range; none: the whole table
    QVariantList valores;
    double fator = 1;   // names in the table for each name counted
    double largura = 0; // the codes the table spans (at least as many as its names)
    QString condicaoEm(const QString& coluna) const {
        if (faixas.isEmpty())
            return {};
        QStringList r;
        for (const QString& f : faixas)
            r << f.arg(coluna);
        return QStringLiteral(" AND (") + r.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
};

Amostra amostra(Plano& p) {
    const Comando faixa{QStringLiteral("SELECT MIN(codigo), MAX(codigo) FROM seguros_clientes"), {}};
    p.executados << faixa;
    QSqlQuery q = Sql::executa(faixa.texto, faixa.valores);
    Amostra a;
    if (!q.next() || q.value(0).isNull())
        return a;
    const qint64 menor = q.value(0).toLongLong();
    const qint64 largura = q.value(1).toLongLong() - menor + 1;
    a.largura = double(largura);
    if (largura <= LarguraContadaInteira)
        return a;
    const qint64 passo = largura / Faixas;
    const qint64 cada = largura / (Faixas * 64);
    for (int i = 0; i < Faixas; ++i) {
        a.faixas << QStringLiteral("%1 BETWEEN ? AND ?");
        a.valores << menor + i * passo << menor + i * passo + cada - 1;
    }
    a.fator = double(largura) / double(Faixas * cada);
    return a;
}

qint64 conta(const Comando& c, Plano& p) {
    p.executados << c;
    return Sql::valor(c.texto, c.valores).toLongLong();
}

} // namespace

QStringList pedacos(const QString& nome) {
    const QList<uint> p = nome.toUcs4();
    QStringList r;
    QSet<QString> vistos;
    for (qsizetype i = 0; i + 3 <= p.size(); ++i) {
        const QString t = pontos(p, i, qMin<qsizetype>(Tamanho, p.size() - i));
        if (!vistos.contains(t)) {
            vistos.insert(t);
            r << t;
        }
    }
    return r;
}

QStringList pedacosDoTexto(const QString& texto) {
    const QList<uint> p = texto.toUcs4();
    if (p.size() < 3)
        return {};
    if (p.size() < Tamanho)
        return {texto};
    QStringList r;
    QSet<QString> vistos;
    for (qsizetype i = 0; i + Tamanho <= p.size(); ++i) {
        const QString t = pontos(p, i, Tamanho);
        if (!vistos.contains(t)) {
            vistos.insert(t);
            r << t;
        }
    }
    return r;
}

Plano planeja(const QString& texto, int limite, int direto) {
    Plano p;
    QStringList todos = pedacosDoTexto(texto);
    if (todos.isEmpty())
        return p;
    if (texto.toUcs4().size() < Tamanho) {
        // A short text: the names are read from its pieces when they are few; when they are many, so
        // are the names holding the text, and the first ones in name order fill the limit soon.
        const qint64 n = conta({QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM seguros_clientes_grama "
                                               "WHERE grama LIKE ?") +
                                    EscapeLike + QStringLiteral(" LIMIT ?) C"),
                                {LikeComeca(texto), InicioRaro}},
                               p);
        if (n < InicioRaro) {
            p.pedaco = texto;
            p.inicio = true;
        }
        return p;
    }
    // A long text: a few pieces spread over it are enough to find a rare one.
    if (todos.size() > Sondados) {
        QStringList alguns;
        for (int i = 0; i < Sondados; ++i)
            alguns << todos.at(int(qint64(i) * (todos.size() - 1) / (Sondados - 1)));
        todos = alguns;
    }
    const Amostra a = amostra(p);
    Comando contagem{QStringLiteral("SELECT "), {}};
    for (int i = 0; i < todos.size(); ++i) {
        if (i > 0)
            contagem.texto += QStringLiteral(", ");
        contagem.texto += QStringLiteral("(SELECT COUNT(*) FROM seguros_clientes_grama WHERE grama = ?") +
                          a.condicaoEm(QStringLiteral("segurado")) + QLatin1Char(')');
        contagem.valores << todos.at(i) << a.valores;
    }
    p.executados << contagem;
    QSqlQuery q = Sql::executa(contagem.texto, contagem.valores);
    if (!q.next())
        return p;
    QList<int> ordem;
    for (int i = 0; i < todos.size(); ++i)
        ordem << i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&q](int a, int b) { return q.value(a).toLongLong() < q.value(b).toLongLong(); });
    const int melhor = ordem.first();
    // Where a piece starts in the text.
    const QList<uint> pontosDoTexto = texto.toUcs4();
    const auto posicao = [&](const QString& pedaco) {
        const QList<uint> u = pedaco.toUcs4();
        for (qsizetype i = 0; i + u.size() <= pontosDoTexto.size(); ++i)
            if (std::equal(u.begin(), u.end(), pontosDoTexto.begin() + i))
                return i;
        return qsizetype(-1);
    };
    // Pieces of one word go together (a name holding one holds the others): only a text of several
    // words has a second piece worth looking up.
    QString outro;
    for (int i : ordem)
        if (texto.contains(QLatin1Char(' ')) &&
            qAbs(posicao(todos.at(i)) - posicao(todos.at(melhor))) >= Tamanho) {
            outro = todos.at(i);
            break;
        }
    const double nomes = q.value(melhor).toLongLong() * a.fator;
    if (nomes >= direto) {
        // Even the rarest piece is common. Reading its names costs CustoPedaco names of the name index
        // each; the name index, read in name order, stops at the limit-th name holding the text: how
        // soon is told by how many of the rarest piece's names counted hold it.
        const qint64 achados =
            conta({QStringLiteral("SELECT STRAIGHT_JOIN COUNT(*) FROM seguros_clientes_grama G "
                                  "JOIN seguros_clientes F ON F.codigo = G.segurado WHERE G.grama = ?") +
                       a.condicaoEm(QStringLiteral("G.segurado")) + QStringLiteral(" AND F.nome LIKE ?") +
                       EscapeLike,
                   QVariantList{todos.at(melhor)} << a.valores << LikeContem(texto)},
                  p);
        const double comTexto = achados * a.fator;
        const double peloIndice =
            comTexto > 0 ? a.largura * qMin(1.0, qMax(1, limite) / comTexto) : a.largura;
        if (nomes * CustoPedaco > peloIndice)
            return p;
    }
    p.pedaco = todos.at(melhor);
    p.outro = outro;
    return p;
}

QString juncao(const QString& alias, const Plano& p) {
    if (p.inicio)
        return QStringLiteral("(SELECT DISTINCT segurado FROM seguros_clientes_grama WHERE grama LIKE ?") +
               EscapeLike +
               QStringLiteral(") G JOIN seguros_clientes %1 ON %1.codigo = G.segurado").arg(alias);
    return QStringLiteral("seguros_clientes_grama G JOIN seguros_clientes %1 ON %1.codigo = G.segurado "
                          "AND G.grama = ?")
        .arg(alias);
}

QVariantList valores(const Plano& p) {
    return {p.inicio ? LikeComeca(p.pedaco) : p.pedaco};
}

} // namespace NomeSegurado
