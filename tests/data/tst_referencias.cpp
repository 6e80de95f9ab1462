#include "TestSupport.h"
#include "data/Referencias.h"
#include "data/Sql.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

// The declaration of what names what (data/Referencias.h) against the schema the migrations build: every
// column that may hold a record's key is declared, as a reference or as left unchecked with its reason: a
// column whose name holds a record's key name or table name as a part, in any case and with anything
// before or after it ("seguradora_origem", "cod_filial_destino", "Vendedor2"; "id_corretor" holds
// "corretora" less its ending), of a type that holds that key (a number or a CHAR for a numeric key, a
// text for a text one), and every whole-number column (an integer, or a decimal without decimal places)
// of a table that holds declared references (its one-column primary key aside); and everything declared
// is a column of the schema.
// A column of the schema, its type (lower case) and, for a number, its decimal places.
struct ColunaEsquema {
    QString tabela, coluna, tipo;
    int casas = 0;
};

namespace {

QList<ColunaEsquema> colunasDoEsquema() {
    QList<ColunaEsquema> l;
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COALESCE(NUMERIC_SCALE, 0) FROM "
                       "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    while (q.next())
        l.append({q.value(0).toString().toLower(), q.value(1).toString(), q.value(2).toString().toLower(),
                  q.value(3).toInt()});
    return l;
}

// The primary key of each table of one column ("tabela" → its column, lower case).
QHash<QString, QString> chavesPrimariasSimples() {
    QHash<QString, QStringList> chaves;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME = 'PRIMARY'"));
    while (q.next())
        chaves[q.value(0).toString().toLower()] << q.value(1).toString().toLower();
    QHash<QString, QString> r;
    for (auto it = chaves.constBegin(); it != chaves.constEnd(); ++it)
        if (it.value().size() == 1)
            r.insert(it.key(), it.value().first());
    return r;
}

// A whole number: an integer type, or a decimal without decimal places (DECIMAL(10,0)).
bool tipoInteiro(const ColunaEsquema& c) {
    static const QStringList tipos = {"tinyint", "smallint", "mediumint", "int", "bigint"};
    return tipos.contains(c.tipo) || (c.tipo == QLatin1String("decimal") && c.casas == 0);
}

// The words a column's name is made of, lower case: split at "_", digits and a capital after a small
// letter ("cod_filial_destino" → cod, filial, destino; "GerGeralAut" → ger, geral, aut).
QStringList partesDoNome(const QString& coluna) {
    static const QRegularExpression palavra(QStringLiteral("[A-Z]?[a-z]+|[A-Z]+(?![a-z])"));
    QStringList r;
    for (auto it = palavra.globalMatch(coluna); it.hasNext();)
        r << it.next().captured(0).toLower();
    return r;
}

// Whether column `coluna`'s name holds `nome` (a record's key name or table name): anywhere in it, in any
// case, or as one of its words less up to two letters of `nome`'s ending ("corretor" for "corretora").
bool nomeiaComoParte(const QString& coluna, const QString& nome) {
    if (coluna.contains(nome, Qt::CaseInsensitive))
        return true;
    for (const QString& p : partesDoNome(coluna))
        if (p.size() >= 5 && nome.startsWith(p, Qt::CaseInsensitive) && nome.size() - p.size() <= 2)
            return true;
    return false;
}

bool tipoNumerico(const QString& tipo) {
    static const QStringList tipos = {"tinyint", "smallint", "mediumint", "int",
                                      "bigint",  "double",   "float",     "decimal"};
    return tipos.contains(tipo);
}

bool tipoTexto(const QString& tipo) {
    return tipo == QLatin1String("varchar") || tipo == QLatin1String("char");
}

// A column that may hold a numeric key: a number, or a code kept as a text of fixed width (CHAR). A
// VARCHAR named as a key holds a name or a description of it ("produto" of a receivable, the product's
// name), not its code.
bool guardaNumero(const QString& tipo) {
    return tipoNumerico(tipo) || tipo == QLatin1String("char");
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

class TstReferencias : public QObject {
    Q_OBJECT

    QList<ColunaEsquema> m_colunas;
    QHash<QString, QString> m_tipos; // "tabela.coluna" (lower case) → its type

    QString tipo(const QString& tabela, const QString& coluna) const {
        return m_tipos.value(tabela.toLower() + QLatin1Char('.') + coluna.toLower());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_colunas = colunasDoEsquema();
        QVERIFY(!m_colunas.isEmpty());
        for (const ColunaEsquema& c : m_colunas)
            m_tipos.insert(c.tabela + QLatin1Char('.') + c.coluna.toLower(), c.tipo);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A column that may hold another table's key is declared: a new one fails here, naming it, until it
    // gets its line in Referencias::referencias() or, with its reason, naoConferidas().
    void colunasQueGuardamChavesEstaoDeclaradas() {
        QSet<QString> tabelasComReferencias;
        for (const Referencias::Referencia& r : Referencias::referencias())
            tabelasComReferencias.insert(r.tabela);
        for (const Referencias::NaoConferida& n : Referencias::naoConferidas())
            tabelasComReferencias.insert(n.tabela);
        const QHash<QString, QString> primarias = chavesPrimariasSimples();
        QStringList faltam;
        for (const ColunaEsquema& c : m_colunas) {
            bool propria = false;
            QStringList nomeia; // the records its name names
            for (const Referencias::Registro& r : Referencias::registros()) {
                if (r.tabela == c.tabela && r.chave.size() == 1 && mesmoNome(r.chave.first(), c.coluna))
                    propria = true; // the record's own key
                const QString tipoChave = tipo(r.tabela, r.chave.first());
                const bool compativel = tipoTexto(tipoChave) ? tipoTexto(c.tipo) : guardaNumero(c.tipo);
                bool nomeado = nomeiaComoParte(c.coluna, r.tabela);
                for (const QString& n : r.nomes)
                    nomeado = nomeado || nomeiaComoParte(c.coluna, n);
                if (compativel && nomeado)
                    nomeia << r.tabela;
            }
            if (propria || primarias.value(c.tabela) == c.coluna.toLower())
                continue;
            const bool inteira = tabelasComReferencias.contains(c.tabela) && tipoInteiro(c);
            if (nomeia.isEmpty() && !inteira)
                continue;
            bool declarada = false;
            for (const Referencias::Referencia& r : Referencias::referencias())
                for (const QString& coluna : r.colunas)
                    declarada = declarada || (r.tabela == c.tabela && mesmoNome(coluna, c.coluna));
            for (const Referencias::NaoConferida& n : Referencias::naoConferidas())
                declarada = declarada || (n.tabela == c.tabela && mesmoNome(n.coluna, c.coluna));
            if (!declarada)
                faltam << QStringLiteral("%1.%2 (%3)")
                              .arg(c.tabela, c.coluna,
                                   nomeia.isEmpty()
                                       ? QStringLiteral("número inteiro de uma tabela que nomeia registros")
                                       : QStringLiteral("o nome nomeia ") +
                                             nomeia.join(QStringLiteral(", ")));
        }
        for (const QString& f : faltam) // every one shown: a long failure message is cut
            qWarning().noquote() << f;
        QVERIFY2(
            faltam.isEmpty(),
            qPrintable(QStringLiteral("colunas que podem guardar a chave de outra tabela sem declaração em "
                                      "data/Referencias.cpp (referencias(), ou naoConferidas() com o "
                                      "porquê): ") +
                       faltam.join(QStringLiteral(", "))));
    }

    // The writers lock the records of one table in the order of their keys as utf8mb4_unicode_ci compares
    // them (Referencias::ausente): every record's key of text is a column of that collation, so that two
    // writers naming one account in another case or accents lock it at one place.
    void chavesDeTextoNaColacaoDaOrdem() {
        QStringList erros;
        for (const Referencias::Registro& r : Referencias::registros())
            for (const QString& c : r.chave) {
                if (!tipoTexto(tipo(r.tabela, c)))
                    continue;
                const QString colacao =
                    Sql::valor(
                        QStringLiteral("SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE "
                                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                        {r.tabela, c})
                        .toString();
                if (colacao != QLatin1String("utf8mb4_unicode_ci"))
                    erros << QStringLiteral("%1.%2 (%3)").arg(r.tabela, c, colacao);
            }
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QStringLiteral(", "))));
    }

    // Everything declared is in the schema, of a type that holds the record's key; each reference names a
    // declared record with the key's number of columns; what a delete keeps or removes, and each column
    // left unchecked, says why.
    void declaracaoDoEsquema() {
        QStringList erros;
        for (const Referencias::Registro& r : Referencias::registros())
            for (const QString& c : r.chave)
                if (tipo(r.tabela, c).isEmpty())
                    erros << QStringLiteral("chave %1.%2 fora do esquema").arg(r.tabela, c);
        for (const Referencias::Referencia& r : Referencias::referencias()) {
            const Referencias::Registro* registro = Referencias::registro(r.registro);
            if (!registro) {
                erros << QStringLiteral("%1 não declarado").arg(r.registro);
                continue;
            }
            if (registro->chave.size() != r.colunas.size())
                erros << QStringLiteral("%1.%2: chave de %3 colunas")
                             .arg(r.tabela, r.colunas.join(QLatin1Char(',')))
                             .arg(registro->chave.size());
            for (int i = 0; i < r.colunas.size() && i < registro->chave.size(); ++i) {
                const QString usa = tipo(r.tabela, r.colunas.at(i));
                const QString chave = tipo(registro->tabela, registro->chave.at(i));
                if (usa.isEmpty())
                    erros << QStringLiteral("%1.%2 fora do esquema").arg(r.tabela, r.colunas.at(i));
                // (A contact keeps its sales origin's code as a one-character text.)
                else if (tipoTexto(chave) != tipoTexto(usa) && !(r.tabela == QLatin1String("callcenter") &&
                                                                 r.colunas.at(i) == QLatin1String("origem")))
                    erros << QStringLiteral("%1.%2 (%3) não guarda a chave de %4 (%5)")
                                 .arg(r.tabela, r.colunas.at(i), usa, registro->tabela, chave);
            }
            if (r.rotulo.isEmpty())
                erros << QStringLiteral("%1.%2 sem rótulo").arg(r.tabela, r.colunas.join(QLatin1Char(',')));
            if (r.aoExcluir != Referencias::AoExcluir::Recusa && r.porque.isEmpty())
                erros << QStringLiteral("%1.%2 sem o porquê").arg(r.tabela, r.colunas.join(QLatin1Char(',')));
        }
        for (const Referencias::NaoConferida& n : Referencias::naoConferidas()) {
            if (tipo(n.tabela, n.coluna).isEmpty())
                erros << QStringLiteral("%1.%2 fora do esquema").arg(n.tabela, n.coluna);
            if (n.porque.isEmpty())
                erros << QStringLiteral("%1.%2 sem o porquê").arg(n.tabela, n.coluna);
        }
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QStringLiteral("; "))));
    }
};

QUORVEL_QTEST_GUILESS_MAIN(TstReferencias)
#include "tst_referencias.moc"
