#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Preparadas.h"
#include "data/Sql.h"

#include <QSqlRecord>
#include <QtTest>

// Statements run again reuse their prepared handle on the connection, and every caller still reads
// its own rows: a text run again while an earlier result of it is being read, a write's affected rows
// read after the next write, a definition that changes a table, a session closed and reopened.
class TstPreparadas : public QObject {
    Q_OBJECT

    // How many statements this session has prepared so far.
    static int preparos() {
        QSqlQuery q(dm().conexao());
        if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")) || !q.next())
            return -1;
        return q.value(1).toInt();
    }

    static void enche(int linhas) {
        Sql::executa(QStringLiteral("DELETE FROM tmp_prep"));
        for (int n = 1; n <= linhas; ++n)
            Sql::executa(QStringLiteral("INSERT INTO tmp_prep (n, nome) VALUES (?, ?)"),
                         {n, QStringLiteral("N%1").arg(n)});
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral(
            "CREATE TABLE tmp_prep (id int AUTO_INCREMENT PRIMARY KEY, n int, nome varchar(10)) "
            "ENGINE=InnoDB"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The same text in an outer loop and an inner one: each loop reads all of its own rows, for a
    // result that is copied (few rows) and one that goes with its handle (many rows).
    void mesmoTextoAninhado_data() {
        QTest::addColumn<int>("linhas");
        QTest::newRow("poucas linhas") << 5;
        QTest::newRow("muitas linhas") << 150;
    }
    void mesmoTextoAninhado() {
        QFETCH(int, linhas);
        enche(linhas);
        const QString texto = QStringLiteral("SELECT n, nome FROM tmp_prep WHERE n <= ? ORDER BY n");
        for (int volta = 0; volta < 3; ++volta) {
            QSqlQuery externa = Sql::executa(texto, {linhas});
            int lidas = 0;
            while (externa.next()) {
                ++lidas;
                QCOMPARE(externa.value(0).toInt(), lidas);
                QCOMPARE(externa.value(QStringLiteral("nome")).toString(), QStringLiteral("N%1").arg(lidas));
                // The inner runs (also a valor/existe of the same text) do not move the outer rows.
                QSqlQuery interna = Sql::executa(texto, {lidas});
                int internas = 0;
                while (interna.next())
                    QCOMPARE(interna.value(0).toInt(), ++internas);
                QCOMPARE(internas, lidas);
                QCOMPARE(Sql::valor(texto, {lidas}).toInt(), 1);
                QVERIFY(Sql::existe(texto, {lidas}));
                QCOMPARE(externa.value(0).toInt(), lidas);
            }
            QCOMPARE(lidas, linhas);
        }
    }

    // A text run many times is prepared once (after its first run), not once per run.
    void textoRepetidoPreparadoUmaVez() {
        enche(3);
        const QString texto = QStringLiteral("SELECT nome FROM tmp_prep WHERE n = ?");
        const int antes = preparos();
        for (int i = 0; i < 20; ++i)
            QCOMPARE(Sql::valor(texto, {1 + i % 3}).toString(), QStringLiteral("N%1").arg(1 + i % 3));
        QVERIFY2(preparos() - antes <= 2, qPrintable(QString::number(preparos() - antes)));
        // Every write of a loop too.
        const int antesEscrita = preparos();
        Transacao t;
        for (int i = 0; i < 20; ++i)
            Sql::executa(QStringLiteral("UPDATE tmp_prep SET nome = ? WHERE n = ?"),
                         {QStringLiteral("X"), 1});
        t.commit();
        QVERIFY(preparos() - antesEscrita <= 2);
        QVERIFY(Sql::preparadasGuardadas() > 0);
    }

    // Each result keeps its own affected rows and generated key, also after the text ran again.
    void escritaGuardaSeusNumeros() {
        enche(4);
        const QString apaga = QStringLiteral("DELETE FROM tmp_prep WHERE n > ?");
        Sql::executa(apaga, {10}); // kept from its second run on
        QSqlQuery primeira = Sql::executa(apaga, {2});
        QSqlQuery segunda = Sql::executa(apaga, {0});
        QCOMPARE(primeira.numRowsAffected(), 2);
        QCOMPARE(segunda.numRowsAffected(), 2);
        const QString insere = QStringLiteral("INSERT INTO tmp_prep (n, nome) VALUES (?, 'I')");
        QSqlQuery a = Sql::executa(insere, {7});
        QSqlQuery b = Sql::executa(insere, {8});
        QSqlQuery c = Sql::executa(insere, {9});
        QCOMPARE(c.lastInsertId().toLongLong(), b.lastInsertId().toLongLong() + 1);
        QCOMPARE(b.lastInsertId().toLongLong(), a.lastInsertId().toLongLong() + 1);
        QCOMPARE(Sql::ultimoId(), c.lastInsertId().toLongLong());
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT n FROM tmp_prep WHERE id = ?"), {b.lastInsertId()}).toInt(), 8);
        // insere() gives the key of its own statement, on a text's first run and on a kept one.
        const QString outra = QStringLiteral("INSERT INTO tmp_prep (n, nome) VALUES (?, 'J')");
        for (int n = 20; n < 23; ++n) {
            const qlonglong id = Sql::insere(outra, {n});
            QCOMPARE(id, Sql::ultimoId());
            QCOMPARE(Sql::valor(QStringLiteral("SELECT n FROM tmp_prep WHERE id = ?"), {id}).toInt(), n);
        }
    }

    // A definition run through Sql drops the kept handles: a kept SELECT * reads the new column.
    void definicaoDescartaHandles() {
        enche(1);
        const QString texto = QStringLiteral("SELECT * FROM tmp_prep WHERE n = ?");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Sql::executa(texto, {1}).record().count(), 3);
        Sql::executa(QStringLiteral("ALTER TABLE tmp_prep ADD COLUMN extra int NULL DEFAULT 5"));
        QSqlQuery q = Sql::executa(texto, {1});
        QVERIFY(q.next());
        QCOMPARE(q.record().count(), 4);
        QCOMPARE(q.value(QStringLiteral("extra")).toInt(), 5);
        Sql::executa(QStringLiteral("ALTER TABLE tmp_prep DROP COLUMN extra"));
        QCOMPARE(Sql::executa(texto, {1}).record().count(), 3);
    }

    // A session closed and reopened starts with no handles; a session lost under a kept handle is
    // reported as lost, and the reopened one runs the same text.
    void sessaoReabertaPreparaDeNovo() {
        enche(2);
        const QString texto = QStringLiteral("SELECT nome FROM tmp_prep WHERE n = ?");
        for (int i = 0; i < 3; ++i)
            Sql::valor(texto, {1});
        QVERIFY(Sql::preparadasGuardadas() > 0);
        QVERIFY(dm().conecta(dm().config()));
        QCOMPARE(Sql::preparadasGuardadas(), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Sql::valor(texto, {2}).toString(), QStringLiteral("N2"));

        const QString id = Sql::valor(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        TestSupport::executaCliente(QStringLiteral("KILL %1").arg(id));
        try {
            Sql::valor(texto, {2});
            QFAIL("a sessão encerrada respondeu");
        } catch (const ErroBanco& e) {
            QVERIFY2(e.conexaoPerdida(), qPrintable(e.codigo() + QLatin1Char(' ') + e.texto()));
        }
        QVERIFY(dm().conecta(dm().config()));
        QCOMPARE(Sql::valor(texto, {1}).toString(), QStringLiteral("N1"));
    }

    // Reads on the connection of its own see the rows committed, run after run.
    void confirmadoRepetido() {
        enche(2);
        const QString texto = QStringLiteral("SELECT nome FROM tmp_prep WHERE n = ?");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Sql::valorConfirmado(texto, {2}).toString(), QStringLiteral("N2"));
        QVERIFY(!Sql::valorConfirmado(texto, {99}).isValid());
        TestSupport::executaCliente(QStringLiteral("INSERT INTO %1.tmp_prep (n, nome) VALUES (99, 'Z')")
                                        .arg(TestSupport::nomeBanco()));
        QCOMPARE(Sql::valorConfirmado(texto, {99}).toString(), QStringLiteral("Z"));
    }
};

QUORVEL_TEST_MAIN(TstPreparadas)
#include "tst_preparadas.moc"
