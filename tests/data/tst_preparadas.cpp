#include "TestSupport.h"
#include "data/ConsultaModelo.h"
#include "data/Dm.h"
#include "data/Preparadas.h"
#include "data/Sql.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>
#include <cstring>
#include <functional>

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

    // What the driver's own prepared query gives for `texto` with `valores`: each row's values and the
    // record's fields, or the error.
    struct Resposta {
        QList<QVariantList> linhas;
        QStringList campos;
        QString erro;
    };
    static Resposta doDriver(const QString& texto, const QVariantList& valores) {
        Resposta r;
        QSqlQuery q(dm().conexao());
        q.setForwardOnly(true);
        if (!q.prepare(texto)) {
            r.erro = ErroBanco(q.lastError()).codigo() + QLatin1Char(' ') + ErroBanco(q.lastError()).texto();
            return r;
        }
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            r.erro = ErroBanco(q.lastError()).codigo() + QLatin1Char(' ') + ErroBanco(q.lastError()).texto();
            return r;
        }
        leia(q, r);
        return r;
    }
    static Resposta deSql(const QString& texto, const QVariantList& valores) {
        Resposta r;
        try {
            QSqlQuery q = Sql::executa(texto, valores);
            leia(q, r);
        } catch (const ErroBanco& e) {
            r.erro = e.codigo() + QLatin1Char(' ') + e.texto();
        }
        return r;
    }
    static void leia(QSqlQuery& q, Resposta& r) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.campos << QStringLiteral("%1:%2:%3")
                            .arg(rec.fieldName(i))
                            .arg(rec.field(i).metaType().id())
                            .arg(rec.field(i).tableName());
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < rec.count(); ++i)
                l << q.value(i);
            r.linhas << l;
        }
    }
    static QString mostra(const Resposta& r) {
        QStringList s{r.erro, r.campos.join(QLatin1Char(','))};
        for (const QVariantList& l : r.linhas)
            for (const QVariant& v : l)
                s << QStringLiteral("%1/%2/%3")
                         .arg(v.typeId())
                         .arg(v.isNull())
                         .arg(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                              : v.toString().left(40));
        return s.join(QLatin1Char(' '));
    }
    // A double to the last bit (a variant's comparison may be fuzzy).
    static bool mesmosBits(const QVariant& x, const QVariant& y) {
        if (x.typeId() != QMetaType::Double || x.isNull())
            return true;
        const double a = x.toDouble(), b = y.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    static void confereIguais(const Resposta& a, const Resposta& b) {
        QCOMPARE(b.erro, a.erro);
        QCOMPARE(b.campos, a.campos);
        QCOMPARE(b.linhas.size(), a.linhas.size());
        for (int i = 0; i < a.linhas.size(); ++i)
            for (int j = 0; j < a.linhas.at(i).size(); ++j) {
                const QVariant& x = a.linhas.at(i).at(j);
                const QVariant& y = b.linhas.at(i).at(j);
                // Described only when they differ: a long listing compares many values.
                if (!(x.typeId() == y.typeId() && x.isNull() == y.isNull() && x == y && mesmosBits(x, y)))
                    QFAIL(qPrintable(mostra(a) + QStringLiteral(" <> ") + mostra(b)));
            }
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral(
            "CREATE TABLE tmp_prep (id int AUTO_INCREMENT PRIMARY KEY, n int, nome varchar(10)) "
            "ENGINE=InnoDB"));
        Sql::executa(QStringLiteral("CREATE TABLE tmp_tipos (id int PRIMARY KEY, n int NULL, nome "
                                    "varchar(10) NULL, valor double NULL, quantia decimal(15,2) NULL, "
                                    "dia date NULL, momento datetime NULL, hora time NULL) ENGINE=InnoDB"));
        Sql::executa(QStringLiteral("SET SESSION sql_mode = ''"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_tipos VALUES (1, 2, 'JOSÉ', 1234.5, 1234.50, '2026-03-01', '2026-03-01 "
            "10:11:12', "
            "'10:11:12'), (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3, -4, '', 0.1, -0.01, "
            "'0000-00-00', "
            "'0000-00-00 00:00:00', '-01:00:00'), (4, 5, 'AB', 1e300, 9999999999999.99, '9999-12-31', "
            "'2026-03-01 10:11:12', '838:59:59'), (5, 0, 'C', -2.5e-300, 0.07, NULL, NULL, NULL)"));
        // Doubles of every size, sign and number of digits: amounts, unrounded charges, and values
        // whose text passes the columns' 23 characters in one notation or both.
        Sql::executa(
            QStringLiteral("CREATE TABLE tmp_duplos (id int PRIMARY KEY, v double NULL) ENGINE=InnoDB"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_duplos SELECT seq, CASE seq % 4 WHEN 0 THEN ROUND(RAND(seq) * 50000, 2) "
            "WHEN 1 THEN RAND(seq) * 5000 * 2.5 / 100 / 30 * (seq % 2500) "
            "WHEN 2 THEN (RAND(seq) - 0.5) * POW(10, CAST(seq % 80 AS SIGNED) - 40) "
            "ELSE (RAND(seq) - 0.5) * POW(10, CAST(seq % 600 AS SIGNED) - 300) END FROM seq_1_to_2000"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_duplos VALUES (20001, 1.7976931348623157e308), (20002, "
            "-1.7976931348623157e308), "
            "(2003, 4.9e-324), (2004, -2.2250738585072014e-308), (2005, 0), (2006, -0.1234567890123456), "
            "(2007, 123456789012345680000), (2008, 0.000012345678901234567), (2009, NULL)"));
        QVERIFY(dm().conecta(dm().config())); // the program's session settings again
        Sql::executa(QStringLiteral("CREATE PROCEDURE tmp_dobro(IN x int) SELECT x * 2 AS dobro, 'D' AS d"));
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

    // A text whose rows are many (read in place, with its handle) is prepared once too when it runs
    // again after each result is let go, as a statement run in batches does; a result still being read
    // keeps its rows while the same text runs again.
    void muitasLinhasPreparadoUmaVez() {
        enche(150);
        const QString texto = QStringLiteral("SELECT n, nome FROM tmp_prep WHERE n <= ? ORDER BY n");
        Sql::executa(texto, {150}); // the first run does not keep its handle
        const int antes = preparos();
        for (int volta = 0; volta < 10; ++volta) {
            QSqlQuery q = Sql::executa(texto, {100 + volta});
            int lidas = 0;
            while (q.next())
                QCOMPARE(q.value(0).toInt(), ++lidas);
            QCOMPARE(lidas, 100 + volta);
        }
        QVERIFY2(preparos() - antes <= 1, qPrintable(QString::number(preparos() - antes)));
        QSqlQuery aberta = Sql::executa(texto, {120});
        QVERIFY(aberta.next());
        {
            QSqlQuery outra = Sql::executa(texto, {130});
            int lidas = 0;
            while (outra.next())
                ++lidas;
            QCOMPARE(lidas, 130);
        }
        int lidas = 1;
        while (aberta.next())
            QCOMPARE(aberta.value(0).toInt(), ++lidas);
        QCOMPARE(lidas, 120);
    }

    // A listing read as the server sends it gives the same rows; while its rows are still coming no
    // other statement runs (a clear error, not a mixed-up answer), and the connection is free again once
    // the last row is read or the listing is let go half-read.
    void leituraEmFluxo() {
        enche(150);
        const QString texto = QStringLiteral("SELECT n, nome FROM tmp_prep WHERE n <= ? ORDER BY n");
        {
            QSqlQuery q = Sql::executaEmFluxo(texto, {140});
            QCOMPARE(q.size(), -1);
            QVERIFY(q.next());
            QCOMPARE(q.value(QStringLiteral("nome")).toString(), QStringLiteral("N1"));
            QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep")));
            int lidas = 1;
            while (q.next())
                QCOMPARE(q.value(0).toInt(), ++lidas);
            QCOMPARE(lidas, 140);
            QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep")).toInt(), 150);
        }
        {
            QSqlQuery metade = Sql::executaEmFluxo(texto, {150});
            for (int i = 0; i < 75; ++i)
                QVERIFY(metade.next());
        }
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep WHERE n <= ?"), {10}).toInt(), 10);
        QSqlQuery todas = Sql::executa(texto, {150});
        int lidas = 0;
        while (todas.next())
            QCOMPARE(todas.value(0).toInt(), ++lidas);
        QCOMPARE(lidas, 150);

        // A session lost while its rows are still coming is an error, not a shorter listing.
        const QString id = Sql::valor(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        int vindas = 0;
        try {
            QSqlQuery longa = Sql::executaEmFluxo(
                QStringLiteral("SELECT seq, REPEAT('x', 200) FROM seq_1_to_300000 WHERE seq > ?"), {0});
            QVERIFY(longa.next());
            TestSupport::executaCliente(QStringLiteral("KILL %1").arg(id));
            while (longa.next())
                ++vindas;
            QFAIL(qPrintable(QStringLiteral("the listing ended after %1 rows, with no error").arg(vindas)));
        } catch (const ErroBanco& e) {
            QVERIFY2(vindas < 300000 - 1, qPrintable(e.texto()));
        }
        QVERIFY(dm().conecta(dm().config()));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep")).toInt(), 150);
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

    // Another station (an upgrade run on it) changes a column under a kept statement: every later run
    // reads what the driver's own fresh query reads, for a result copied, one read in place, one read
    // as the server sends it.
    void colunaMudadaPorOutraEstacao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("mudanca");
        QTest::newRow("int para decimal")
            << QStringLiteral("SELECT v FROM tmp_alt WHERE id <= ? ORDER BY id")
            << QStringList{QStringLiteral("ALTER TABLE tmp_alt MODIFY v decimal(10,2) NULL"),
                           QStringLiteral("UPDATE tmp_alt SET v = v + 0.75")};
        QTest::newRow("int para bigint")
            << QStringLiteral("SELECT v FROM tmp_alt WHERE id <= ? ORDER BY id")
            << QStringList{QStringLiteral("ALTER TABLE tmp_alt MODIFY v bigint NULL"),
                           QStringLiteral("UPDATE tmp_alt SET v = v + 5000000000")};
        QTest::newRow("texto para data")
            << QStringLiteral("SELECT id, nome FROM tmp_alt WHERE id <= ? ORDER BY id")
            << QStringList{QStringLiteral("UPDATE tmp_alt SET nome = '2026-03-01'"),
                           QStringLiteral("ALTER TABLE tmp_alt MODIFY nome date NULL")};
        QTest::newRow("colunas reordenadas")
            << QStringLiteral("SELECT * FROM tmp_alt WHERE id <= ? ORDER BY id")
            << QStringList{QStringLiteral("ALTER TABLE tmp_alt MODIFY nome varchar(10) NULL FIRST")};
        QTest::newRow("coluna nova") << QStringLiteral("SELECT * FROM tmp_alt WHERE id <= ? ORDER BY id")
                                     << QStringList{QStringLiteral(
                                            "ALTER TABLE tmp_alt ADD COLUMN extra decimal(8,3) NULL "
                                            "DEFAULT 1.125 AFTER id")};
    }
    void colunaMudadaPorOutraEstacao() {
        QFETCH(QString, texto);
        QFETCH(QStringList, mudanca);
        const auto outraEstacao = [](const QStringList& comandos) {
            for (const QString& c : comandos) {
                QString saida;
                QCOMPARE(TestSupport::executaCliente(
                             QStringLiteral("USE %1; %2").arg(TestSupport::nomeBanco(), c), &saida),
                         0);
            }
        };
        const auto prepara = [&] {
            Sql::executa(QStringLiteral("DROP TABLE IF EXISTS tmp_alt"));
            Sql::executa(QStringLiteral(
                "CREATE TABLE tmp_alt (id int PRIMARY KEY, v int NULL, nome varchar(10) NULL)"));
            Sql::executa(QStringLiteral("INSERT INTO tmp_alt (id, v, nome) SELECT seq, seq + 11, CONCAT('N', "
                                        "seq) FROM seq_1_to_150"));
        };
        // How each kind of run reads the statement's rows.
        const QList<QPair<const char*, std::function<Resposta(const QVariantList&)>>> leituras = {
            {"poucas linhas", [&](const QVariantList& v) { return deSql(texto, v); }},
            {"em fluxo",
             [&](const QVariantList& v) {
                 Resposta r;
                 QSqlQuery q = Sql::executaEmFluxo(texto, v);
                 leia(q, r);
                 return r;
             }},
        };
        for (const auto& [como, le] : leituras) {
            for (const int linhas : {2, 150}) {
                prepara();
                const QVariantList valores{linhas};
                for (int vez = 0; vez < 3; ++vez) // kept from the second run on
                    le(valores);
                outraEstacao(mudanca);
                const Resposta driver = doDriver(texto, valores);
                for (int vez = 0; vez < 2; ++vez) {
                    const QString lida = mostra(le(valores));
                    QVERIFY2(
                        lida == mostra(driver),
                        qPrintable(QStringLiteral("%1, %2 linhas: ").arg(QLatin1String(como)).arg(linhas) +
                                   mostra(driver).left(200) + QStringLiteral(" <> ") + lida.left(200)));
                }
            }
        }
        Sql::executa(QStringLiteral("DROP TABLE IF EXISTS tmp_alt"));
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

    // A kept statement answers as the driver's own prepared query: the same type, null and value in
    // every column for each kind of column and value the program reads and binds, the same fields,
    // and the same error for a refused write.
    void mesmasRespostasQueODriver_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        const QString tudo = QStringLiteral(
            "SELECT id, n, nome, valor, quantia, dia, momento, hora, CAST(n AS UNSIGNED) AS u, COUNT(*) OVER "
            "() AS c, "
            "ROUND(valor * 3, 2) AS r, SUM(n) OVER () AS s, CAST(nome AS BINARY) AS b, n > 1 AS l, "
            "REPEAT(nome, 800) AS longo, CONVERT(REPEAT(nome, 900), CHAR(9000)) AS texto "
            "FROM tmp_tipos WHERE id BETWEEN ? AND 3 ORDER BY id");
        QTest::newRow("colunas de cada tipo, nulos e data zero") << tudo << QVariantList{0};
        QTest::newRow("nenhuma linha") << tudo << QVariantList{1000};
        QTest::newRow("extremos de cada coluna")
            << QStringLiteral(
                   "SELECT n, nome, valor, quantia, dia, momento, hora FROM tmp_tipos WHERE id = ?")
            << QVariantList{4};
        QTest::newRow("decimais e expoentes")
            << QStringLiteral(
                   "SELECT valor, quantia, quantia * 3 AS triplo, -quantia AS oposto, valor * 1e-8 AS "
                   "pequeno FROM tmp_tipos WHERE id >= ? ORDER BY id")
            << QVariantList{1};
        QTest::newRow("duplos de toda grandeza")
            << QStringLiteral(
                   "SELECT v, -v AS oposto, v / 7 AS setimo, v + 0.001 AS soma FROM tmp_duplos WHERE "
                   "id >= ? ORDER BY id")
            << QVariantList{1};
        const QString eco = QStringLiteral("SELECT ? AS v");
        // Values the driver reads back whole (see valorMaiorQueOAnunciado for the others).
        const QList<QPair<const char*, QVariant>> valores = {
            {"int", 7},
            {"uint", 7u},
            {"double", 1234.5678},
            {"bool", true},
            {"texto vazio", QString(QLatin1String(""))},
            {"texto nulo", QString()},
            {"data nula", QDate()},
            {"nulo", QVariant()},
            {"nulo de data", QVariant(QMetaType::fromType<QDate>())},
        };
        for (const auto& [nome, v] : valores)
            QTest::newRow(nome) << eco << QVariantList{v};
        QTest::newRow("procedimento com linhas") << QStringLiteral("CALL tmp_dobro(?)") << QVariantList{21};
        QTest::newRow("chave repetida")
            << QStringLiteral("INSERT INTO tmp_tipos (id, n) VALUES (?, ?)") << QVariantList{1, 5};
        QTest::newRow("valor fora da coluna")
            << QStringLiteral("INSERT INTO tmp_tipos (n, nome) VALUES (?, ?)")
            << QVariantList{5, QStringLiteral("NOME LONGO DEMAIS PARA A COLUNA")};
    }
    void mesmasRespostasQueODriver() {
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        const Resposta driver = doDriver(texto, valores);
        for (int vez = 0; vez < 3; ++vez) // the first run prepares on its own, the next ones are kept
            confereIguais(driver, deSql(texto, valores));
    }

    // A value longer than its column was announced (a bound value selected back, a DOUBLE whose text
    // written with its decimals passes the 23 characters the driver gives a DOUBLE) comes whole, on the first
    // run and the kept ones, where the driver's own query stopped before its row and the row was lost.
    void valorMaiorQueOAnunciado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QVariant>("esperado");
        const QString eco = QStringLiteral("SELECT ? AS v");
        QTest::newRow("texto acentuado")
            << eco << QVariantList{QStringLiteral("JOSÉ AÇÃO")} << QVariant(QStringLiteral("JOSÉ AÇÃO"));
        QTest::newRow("data") << eco << QVariantList{QDate(2026, 2, 28)}
                              << QVariant(QStringLiteral("2026-02-28"));
        QTest::newRow("longlong") << eco << QVariantList{Q_INT64_C(9000000000)}
                                  << QVariant(QStringLiteral("9000000000"));
        QTest::newRow("int negativo")
            << eco << QVariantList{-70000000} << QVariant(QStringLiteral("-70000000"));
        QTest::newRow("double com casas")
            << QStringLiteral("SELECT ROUND(valor * 3, 2) FROM tmp_tipos WHERE id = ?") << QVariantList{4}
            << QVariant(3e300);
    }
    void valorMaiorQueOAnunciado() {
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        QFETCH(QVariant, esperado);
        QCOMPARE(doDriver(texto, valores).linhas.size(), 0);
        for (int vez = 0; vez < 3; ++vez) {
            const Resposta r = deSql(texto, valores);
            QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
            QCOMPARE(r.linhas.size(), 1);
            const QVariant v = r.linhas.first().first();
            QCOMPARE(v.typeId(), esperado.typeId());
            QCOMPARE(v, esperado);
        }
    }

    // A kept statement runs with one round trip: no reset before each run.
    void semReinicioAntesDeCadaExecucao() {
        enche(3);
        const QString texto = QStringLiteral("SELECT nome FROM tmp_prep WHERE n = ?");
        const auto reinicios = [] {
            QSqlQuery q(dm().conexao());
            if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_reset'")) || !q.next())
                return -1;
            return q.value(1).toInt();
        };
        Sql::valor(texto, {1});
        Sql::valor(texto, {1});
        const int antes = reinicios();
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Sql::valor(texto, {1 + i % 3}).toString(), QStringLiteral("N%1").arg(1 + i % 3));
        QCOMPARE(reinicios(), antes);
    }

    // A procedure called again and again, with and without rows of its own, leaves the connection
    // ready for the next statement.
    void procedimentoRepetido() {
        Sql::executa(QStringLiteral("DROP PROCEDURE IF EXISTS tmp_proc"));
        Sql::executa(
            QStringLiteral("CREATE PROCEDURE tmp_proc(IN x int) BEGIN "
                           "INSERT INTO tmp_prep (n, nome) VALUES (x, 'P'); SELECT x * 2 AS dobro; END"));
        enche(0);
        for (int i = 1; i <= 4; ++i) {
            Sql::executa(QStringLiteral("CALL tmp_proc(?)"), {i});
            QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep WHERE nome = ?"),
                                {QStringLiteral("P")})
                         .toInt(),
                     i);
        }
    }

    // Inside a transaction, valorConfirmado sees a row another station committed: as the transaction's
    // first read after its lock (its snapshot is taken then), and after reads whose snapshot predates
    // the commit, also a grid's query.
    void confirmadoDentroDaTransacao() {
        enche(1);
        const QString texto = QStringLiteral("SELECT nome FROM tmp_prep WHERE n = ?");
        const auto outraEstacao = [](int n, const char* nome) {
            TestSupport::executaCliente(QStringLiteral("INSERT INTO %1.tmp_prep (n, nome) VALUES (%2, '%3')")
                                            .arg(TestSupport::nomeBanco())
                                            .arg(n)
                                            .arg(QLatin1String(nome)));
        };
        {
            Transacao t;
            Sql::travaAteFimDaTransacao(QStringLiteral("tmp_prep:77"));
            outraEstacao(77, "A");
            QCOMPARE(Sql::valorConfirmado(texto, {77}).toString(), QStringLiteral("A"));
        }
        {
            Transacao t;
            QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM tmp_prep")).toInt(), 2);
            Sql::travaAteFimDaTransacao(QStringLiteral("tmp_prep:78"));
            outraEstacao(78, "B");
            QVERIFY(!Sql::valor(texto, {78}).isValid()); // this transaction's snapshot
            QCOMPARE(Sql::valorConfirmado(texto, {78}).toString(), QStringLiteral("B"));
        }
        {
            Transacao t;
            Sql::executaParaModelo(QStringLiteral("SELECT COUNT(*) FROM tmp_prep"), {}).next();
            Sql::travaAteFimDaTransacao(QStringLiteral("tmp_prep:79"));
            outraEstacao(79, "C");
            QCOMPARE(Sql::valorConfirmado(texto, {79}).toString(), QStringLiteral("C"));
        }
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

    // A code read by a name: no row and a NULL are both "not found"; a zero is a code.
    void inteiroDaPrimeiraLinha_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("achou");
        QTest::addColumn<int>("codigo");
        QTest::newRow("linha") << QStringLiteral("SELECT n FROM tmp_prep WHERE nome = ?")
                               << QVariantList{QStringLiteral("N2")} << true << 2;
        QTest::newRow("sem linha") << QStringLiteral("SELECT n FROM tmp_prep WHERE nome = ?")
                                   << QVariantList{QStringLiteral("X")} << false << 0;
        QTest::newRow("nulo") << QStringLiteral("SELECT MIN(n) FROM tmp_prep WHERE nome = ?")
                              << QVariantList{QStringLiteral("X")} << false << 0;
        QTest::newRow("zero") << QStringLiteral("SELECT n - 1 FROM tmp_prep WHERE nome = ?")
                              << QVariantList{QStringLiteral("N1")} << true << 0;
    }
    void inteiroDaPrimeiraLinha() {
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        QFETCH(bool, achou);
        QFETCH(int, codigo);
        enche(2);
        const std::optional<int> v = Sql::inteiro(texto, valores);
        QCOMPARE(v.has_value(), achou);
        if (achou)
            QCOMPARE(*v, codigo);
    }

    // A list's items: the first column of every row, in the statement's order; none for no row.
    void textosDaPrimeiraColuna() {
        enche(3);
        const QString texto = QStringLiteral("SELECT nome, n FROM tmp_prep WHERE n >= ? ORDER BY n DESC");
        QCOMPARE(Sql::textos(texto, {2}), (QStringList{QStringLiteral("N3"), QStringLiteral("N2")}));
        QVERIFY(Sql::textos(texto, {9}).isEmpty());
    }
};

QUORVEL_TEST_MAIN(TstPreparadas)
#include "tst_preparadas.moc"
