#include "data/NomeSegurado.h"

#include "data/Sql.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace NomeSegurado {

QStringList trigramas(const QString& texto) {
    const QList<uint> pontos = texto.toUcs4();
    QStringList r;
    QSet<QString> vistos;
    for (qsizetype i = 0; i + 3 <= pontos.size(); ++i) {
        const QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData() + i), 3);
        if (!vistos.contains(t)) {
            vistos.insert(t);
            r << t;
        }
    }
    return r;
}

Comando contagem(const QStringList& trigramas) {
    QStringList partes;
    QVariantList valores;
    for (const QString& t : trigramas) {
        partes << QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM seguros_clientes_trigrama "
                                 "WHERE trigrama = ? LIMIT %1) C%2)")
                      .arg(Comum)
                      .arg(partes.size() + 1);
        valores << t;
    }
    return {QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")), valores};
}

QStringList escolhe(const QString& texto, Comando* executado) {
    QStringList todos = trigramas(texto);
    if (todos.isEmpty())
        return {};
    // A long text: a few trigrams spread over it are enough to find a rare one.
    if (todos.size() > Sondados) {
        QStringList alguns;
        for (int i = 0; i < Sondados; ++i)
            alguns << todos.at(int(qint64(i) * (todos.size() - 1) / (Sondados - 1)));
        todos = alguns;
    }
    const Comando c = contagem(todos);
    if (executado)
        *executado = c;
    QSqlQuery q = Sql::executa(c.texto, c.valores);
    if (!q.next())
        return {};
    QList<QPair<int, int>> contagens; // (names holding it, position)
    for (int i = 0; i < todos.size(); ++i)
        contagens << qMakePair(q.value(i).toInt(), i);
    std::stable_sort(contagens.begin(), contagens.end(),
                     [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.first < b.first; });
    if (contagens.first().first >= Comum)
        return {};
    QStringList r;
    for (int i = 0; i < contagens.size() && i < Usados; ++i)
        r << todos.at(contagens.at(i).second);
    return r;
}

QString juncao(const QString& alias, const QStringList& escolhidos) {
    QString s = QStringLiteral("seguros_clientes_trigrama T1");
    for (int i = 1; i < escolhidos.size(); ++i)
        s += QStringLiteral(
                 " JOIN seguros_clientes_trigrama T%1 ON T%1.segurado = T1.segurado AND T%1.trigrama = ?")
                 .arg(i + 1);
    s +=
        QStringLiteral(" JOIN seguros_clientes %1 ON %1.codigo = T1.segurado AND T1.trigrama = ?").arg(alias);
    return s;
}

QVariantList valores(const QStringList& escolhidos) {
    QVariantList r;
    for (int i = 1; i < escolhidos.size(); ++i)
        r << escolhidos.at(i);
    if (!escolhidos.isEmpty())
        r << escolhidos.first();
    return r;
}

} // namespace NomeSegurado
