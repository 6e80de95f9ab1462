#include "TestSupport.h"
#include "data/Referencias.h"
#include "data/Sql.h"

#include <QSqlQuery>
#include <QtTest>

// The declaration of what names what (data/Referencias.h) against the schema the migrations build: every
// column named as a record's key is named elsewhere (a name of registros(), or a record table's name), of a
// type that holds that key (a number for a numeric key, a text for a text one), is declared, as a
// reference or as left unchecked with its reason; and everything declared is a column of the schema.
// A column of the schema and its type (lower case).
struct ColunaEsquema {
    QString tabela, coluna, tipo;
};

namespace {

QList<ColunaEsquema> colunasDoEsquema() {
    QList<ColunaEsquema> l;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM "
                                              "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                              "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    while (q.next())
        l.append({q.value(0).toString().toLower(), q.value(1).toString(), q.value(2).toString().toLower()});
    return l;
}

bool tipoNumerico(const QString& tipo) {
    static const QStringList tipos = {"tinyint", "smallint", "mediumint", "int",
                                      "bigint",  "double",   "float",     "decimal"};
    return tipos.contains(tipo);
}

bool tipoTexto(const QString& tipo) {
    return tipo == QLatin1String("varchar") || tipo == QLatin1String("char");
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

    // A column that holds another table's key by its name is declared: a new one fails here, naming it,
    // until it gets its line in Referencias::referencias() or, with its reason, naoConferidas().
    void colunasQueGuardamChavesEstaoDeclaradas() {
        QStringList faltam;
        for (const ColunaEsquema& c : m_colunas) {
            bool chave = false;
            for (const Referencias::Registro& r : Referencias::registros()) {
                if (r.tabela == c.tabela && r.chave.size() == 1 && mesmoNome(r.chave.first(), c.coluna))
                    continue; // the record's own key
                const QString tipoChave = tipo(r.tabela, r.chave.first());
                const bool compativel = tipoTexto(tipoChave) ? tipoTexto(c.tipo) : tipoNumerico(c.tipo);
                bool nomeado = mesmoNome(r.tabela, c.coluna);
                for (const QString& n : r.nomes)
                    nomeado = nomeado || mesmoNome(n, c.coluna);
                chave = chave || (compativel && nomeado);
            }
            if (!chave)
                continue;
            bool declarada = false;
            for (const Referencias::Referencia& r : Referencias::referencias())
                for (const QString& coluna : r.colunas)
                    declarada = declarada || (r.tabela == c.tabela && mesmoNome(coluna, c.coluna));
            for (const Referencias::NaoConferida& n : Referencias::naoConferidas())
                declarada = declarada || (n.tabela == c.tabela && mesmoNome(n.coluna, c.coluna));
            if (!declarada)
                faltam << c.tabela + QLatin1Char('.') + c.coluna;
        }
        QVERIFY2(faltam.isEmpty(),
                 qPrintable(QStringLiteral("colunas que guardam a chave de outra tabela sem declaração em "
                                           "data/Referencias.cpp: ") +
                            faltam.join(QStringLiteral(", "))));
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
