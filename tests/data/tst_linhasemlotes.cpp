#include "TestSupport.h"
#include "data/LinhasEmLotes.h"
#include "data/Sql.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <memory>

// A listing read a batch at a time gives the rows, in the order and with the values, of the one
// statement that lists them; it reads a batch only when one of its rows is asked for and holds a few;
// its keys, batches and totals are read at one moment, on a connection of its own that holds no lock.
class TstLinhasEmLotes : public QObject {
    Q_OBJECT

    // The rows of one statement, each as its columns' texts (NULL as "<nulo>"), in order.
    static QStringList daConsulta(const QString& texto, const QVariantList& valores) {
        QStringList r;
        QSqlQuery q = Sql::executa(texto, valores);
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << texto_(q.value(i));
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    static QString texto_(const QVariant& v) {
        if (v.isNull())
            return QStringLiteral("<nulo>");
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 2);
        return v.toString();
    }
    // The same rows of the listing: its key parts, then the columns named `colunas`.
    static QStringList emLotes(const LinhasEmLotes& l, int partes, const QStringList& colunas) {
        QStringList r;
        for (qsizetype i = 0; i < l.size(); ++i) {
            QStringList linha;
            for (int p = 0; p < partes; ++p)
                linha << QString::number(l.chave(i, p));
            for (const QString& c : colunas) {
                const qsizetype k = l.coluna(c);
                if (k < 0)
                    return {QStringLiteral("sem a coluna ") + c};
                linha << texto_(l.valor(i, k));
            }
            r << linha.join(QLatin1Char('|'));
        }
        return r;
    }

    // Columns `colunas` of the server's row of the transaction of session `conexao`, joined by '|' (empty
    // while the server shows none), once they are `esperado`, or as last shown after a minute. What the
    // server shows of its transactions may be a moment old (esperaNoServidor).
    static QString transacaoDaConexao(const QString& colunas, qlonglong conexao, const QString& esperado) {
        QString r;
        esperaNoServidor([&] {
            r = Sql::valor(QStringLiteral("select concat_ws('|', %1) from information_schema.innodb_trx "
                                          "where trx_mysql_thread_id = ?")
                               .arg(colunas),
                           {conexao})
                    .toString();
            return r == esperado;
        });
        return r;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("CREATE TABLE tmp_lotes (id int PRIMARY KEY, grupo varchar(10) NULL, "
                                    "valor double NULL, dia date NULL, nota varchar(20) NULL, reg int NULL, "
                                    "par int NULL) ENGINE=InnoDB"));
        Sql::executa(
            QStringLiteral("CREATE TABLE tmp_pares (id int PRIMARY KEY, par int, rotulo varchar(10)) "
                           "ENGINE=InnoDB"));
        Sql::executa(QStringLiteral("CREATE TABLE tmp_registro (codigo int PRIMARY KEY) ENGINE=InnoDB"));
        // 2 600 rows, their groups and days out of the keys' order, a few NULLs; registry codes, negative
        // and beyond a bitmap's span among them, of which -64 and 5 are missing; pairs: each row joins two
        // rows of tmp_pares, a row with a missing pair none.
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_lotes (id, grupo, valor, dia, nota, reg, par) "
            "SELECT seq, IF(seq % 97 = 0, NULL, CONCAT('G', (seq * 7) % 13)), "
            "IF(seq % 89 = 0, NULL, (seq % 1000) / 4), "
            "IF(seq % 83 = 0, NULL, DATE_ADD('2024-01-01', INTERVAL (seq * 11) % 400 DAY)), "
            "IF(seq % 3 = 0, '', CONCAT('NOTA ', seq)), "
            "IF(seq % 101 = 0, NULL, ELT(seq % 9 + 1, -65, -64, -1, 0, 63, 64, 5, 2147483647, 6)), seq % 50 "
            "FROM seq_1_to_2600"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_registro (codigo) VALUES (-65), (-1), (0), (63), (64), (6), (2147483647)"));
        Sql::executa(QStringLiteral("INSERT INTO tmp_pares (id, par, rotulo) SELECT seq, seq % 49, "
                                    "CONCAT('P', seq) FROM seq_1_to_98"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Several batches (and batch sizes that do not divide the rows), kept columns of each kind, a key of
    // two parts over a join that gives a row twice, a registry checked instead of joined.
    void mesmasLinhasQueUmaConsulta_data() {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("chaves");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<int>("partes");
        QTest::addColumn<int>("guardadas");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QStringList>("colunas");
        const QString todas = QStringLiteral("select id, grupo, valor, dia, nota, reg from tmp_lotes "
                                             "where id > ? order by dia, grupo, id");
        QTest::newRow("lotes de 1000")
            << 1000 << todas
            << QStringLiteral("select id, grupo, dia from tmp_lotes where id > ? "
                              "order by dia, grupo, id")
            << QStringLiteral("select id, valor, nota, reg from tmp_lotes where id "
                              "in (%1)")
            << 1 << -1 << QString() << QStringList{"grupo", "valor", "dia", "nota", "reg"};
        QTest::newRow("lotes de 7, guardados valor e nota")
            << 7 << todas
            << QStringLiteral("select id, valor, nota from tmp_lotes where id > ? order by dia, grupo, id")
            << QStringLiteral("select id, grupo, dia, reg from tmp_lotes where id in (%1)") << 1 << -1
            << QString() << QStringList{"grupo", "valor", "dia", "nota", "reg"};
        QTest::newRow("registro conferido")
            << 333
            << QStringLiteral("select L.id, L.grupo, L.valor from tmp_lotes L, tmp_registro R "
                              "where L.reg = R.codigo and L.id > ? order by L.valor, L.id")
            << QStringLiteral("select id, grupo, reg from tmp_lotes where id > ? order by valor, id")
            << QStringLiteral("select id, valor from tmp_lotes where id in (%1)") << 1 << 1
            << QStringLiteral("select codigo from tmp_registro") << QStringList{"grupo", "valor"};
        QTest::newRow("registro em palavras, de trás para a frente")
            << 333
            << QStringLiteral("select L.id, L.grupo, L.valor from tmp_lotes L, tmp_registro R "
                              "where L.reg = R.codigo and L.id > ? order by L.valor, L.id")
            << QStringLiteral("select id, grupo, reg from tmp_lotes where id > ? order by valor, id")
            << QStringLiteral("select id, valor from tmp_lotes where id in (%1)") << 1 << 1
            << QStringLiteral("select codigo >> 6 as p, bit_or(1 << (codigo & 63)) from tmp_registro "
                              "group by p order by p desc")
            << QStringList{"grupo", "valor"};
        QTest::newRow("chave de duas partes")
            << 250
            << QStringLiteral("select L.id, P.id, L.grupo, P.rotulo from tmp_lotes L, tmp_pares P "
                              "where P.par = L.par and L.id > ? order by L.grupo, L.id, P.id")
            << QStringLiteral("select L.id, P.id, L.grupo from tmp_lotes L, tmp_pares P "
                              "where P.par = L.par and L.id > ? order by L.grupo, L.id, P.id")
            << QStringLiteral("select L.id, P.id, P.rotulo from tmp_lotes L, tmp_pares P "
                              "where L.id in (%1) and P.id in (%2) and P.par = L.par")
            << 2 << -1 << QString() << QStringList{"grupo", "rotulo"};
    }
    void mesmasLinhasQueUmaConsulta() {
        QFETCH(int, tamanho);
        QFETCH(QString, consulta);
        QFETCH(QString, chaves);
        QFETCH(QString, lote);
        QFETCH(int, partes);
        QFETCH(int, guardadas);
        QFETCH(QString, registro);
        QFETCH(QStringList, colunas);
        for (const int desde : {0, 2590, 2600}) {
            ConsultaEmLotes c;
            c.chaves = chaves;
            c.valoresChaves = {desde};
            c.lote = lote;
            c.partesChave = partes;
            c.guardadas = guardadas;
            if (!registro.isEmpty())
                c.registros = {{2, registro}};
            const LinhasEmLotes l(c, tamanho);
            const QStringList esperadas = daConsulta(consulta, {desde});
            QCOMPARE(l.size(), esperadas.size());
            QCOMPARE(emLotes(l, partes, colunas), esperadas);
        }
    }

    // A registry's codes, given one by one or as a bitmap's words, in any order, dense or scattered,
    // negative or at the ends of 64 bits: it holds those and no other.
    void codigosDeUmRegistro_data() {
        QTest::addColumn<QList<qint64>>("codigos");
        QList<qint64> densos, esparsos, nasPontas;
        for (qint64 c = 1; c <= 200000; ++c)
            if (c % 13 != 0)
                densos << c;
        for (qint64 c = 7; c < 1000000000; c += 999983)
            esparsos << c;
        esparsos << 3 << 8;
        nasPontas << std::numeric_limits<qint64>::min() << -65 << -64 << -1 << 0 << 63 << 64 << 2147483647
                  << std::numeric_limits<qint64>::max() << 63;
        QList<qint64> decrescentes = densos;
        std::reverse(decrescentes.begin(), decrescentes.end());
        QTest::newRow("densos") << densos;
        QTest::newRow("densos de trás para a frente") << decrescentes;
        QTest::newRow("esparsos") << esparsos;
        QTest::newRow("nas pontas e repetidos") << nasPontas;
    }
    void codigosDeUmRegistro() {
        QFETCH(QList<qint64>, codigos);
        CodigosRegistro umPorUm, emPalavras;
        QMap<quint64, quint64> palavras;
        for (qint64 c : codigos) {
            umPorUm.adiciona(c);
            palavras[quint64(c) >> 6] |= quint64(1) << (quint64(c) & 63);
        }
        for (auto it = palavras.cbegin(); it != palavras.cend(); ++it)
            emPalavras.adicionaPalavra(it.key(), it.value());
        umPorUm.fecha();
        emPalavras.fecha();
        const QSet<qint64> conjunto(codigos.cbegin(), codigos.cend());
        QList<qint64> perguntas = {std::numeric_limits<qint64>::min(),
                                   std::numeric_limits<qint64>::max(),
                                   -2,
                                   1,
                                   62,
                                   65,
                                   1000000000,
                                   4294967295LL};
        for (qint64 c : codigos) {
            perguntas << c;
            if (c > std::numeric_limits<qint64>::min())
                perguntas << c - 1;
            if (c < std::numeric_limits<qint64>::max())
                perguntas << c + 1;
        }
        for (qint64 c : perguntas) {
            QVERIFY2(umPorUm.contem(c) == conjunto.contains(c), qPrintable(QString::number(c)));
            QVERIFY2(emPalavras.contem(c) == conjunto.contains(c), qPrintable(QString::number(c)));
        }
    }

    // Only the first batch is read with the keys; another batch when one of its rows is asked for, and
    // again after it was let go; a few are held; the kept columns and the totals read no batch.
    void leOsLotesQuandoPedidos() {
        ConsultaEmLotes c;
        c.chaves = QStringLiteral("select id, valor from tmp_lotes where id > ? order by id");
        c.valoresChaves = {0};
        c.lote = QStringLiteral("select id, nota from tmp_lotes where id in (%1)");
        c.somas = QStringLiteral("select sum(valor) as valor from tmp_lotes where id > ?");
        const LinhasEmLotes l(c, 100);
        QCOMPARE(l.lotesLidos(), 1);
        QCOMPARE(l.linhasGuardadas(), 100);
        const qsizetype valor = l.coluna(QStringLiteral("valor")), nota = l.coluna(QStringLiteral("nota"));
        QVERIFY(l.guardada(valor));
        QVERIFY(!l.guardada(nota));
        double soma = 0;
        for (qsizetype i = 0; i < l.size(); ++i)
            soma += l.valor(i, valor).toDouble();
        QCOMPARE(l.lotesLidos(), 1);
        QCOMPARE(l.soma(QStringLiteral("valor")).value_or(-1), soma);
        QVERIFY(!l.soma(QStringLiteral("nota")).has_value());
        QCOMPARE(l.valor(1249, nota).toString(), QStringLiteral("NOTA 1250"));
        QCOMPARE(l.lotesLidos(), 2);
        QCOMPARE(l.valor(1250, nota).toString(), QString());
        QCOMPARE(l.lotesLidos(), 2);
        for (qsizetype i = 0; i < l.size(); ++i)
            l.valor(i, nota);
        QCOMPARE(l.lotesLidos(), 27);
        QVERIFY(l.linhasGuardadas() <= LinhasEmLotes::LotesGuardados * 100);
        QCOMPARE(l.valor(0, nota).toString(), QStringLiteral("NOTA 1"));
        QCOMPARE(l.lotesLidos(), 28);
    }

    // Another station inserts, deletes, changes and renumbers rows after the listing's first batch was
    // read, before the rest and the totals are: the listing gives the rows and the totals of the moment it
    // was built, its total adds up the rows it gives, and a listing built afterwards sees the changes.
    void umMomento() {
        Sql::executa(QStringLiteral("CREATE TABLE tmp_momento (id int PRIMARY KEY, grupo varchar(10) NULL, "
                                    "valor double NULL, nota varchar(20) NULL) ENGINE=InnoDB"));
        Sql::executa(
            QStringLiteral("INSERT INTO tmp_momento (id, grupo, valor, nota) "
                           "SELECT seq * 2, CONCAT('G', seq % 7), (seq % 1000) / 4, CONCAT('NOTA ', seq) "
                           "FROM seq_1_to_2600"));
        ConsultaEmLotes c;
        c.chaves = QStringLiteral("select id, valor from tmp_momento where id > ? order by id");
        c.valoresChaves = {0};
        c.lote = QStringLiteral("select id, grupo, nota from tmp_momento where id in (%1)");
        c.somas = QStringLiteral("select sum(valor) as valor from tmp_momento where id > ?");
        const QString todas =
            QStringLiteral("select id, valor, grupo, nota from tmp_momento where id > ? order by id");
        const QStringList antes = daConsulta(todas, {0});
        const QStringList colunas{"valor", "grupo", "nota"};

        // (The listings go before the table: a table read at an open moment is not dropped until it ends.)
        auto lista = std::make_unique<const LinhasEmLotes>(c, 100);
        const LinhasEmLotes& l = *lista;
        QCOMPARE(l.size(), 2600);
        QStringList primeiraPagina;
        for (qsizetype i = 0; i < 100; ++i) {
            QStringList linha{QString::number(l.chave(i))};
            for (const QString& coluna : colunas)
                linha << texto_(l.valor(i, l.coluna(coluna)));
            primeiraPagina << linha.join(QLatin1Char('|'));
        }
        QCOMPARE(primeiraPagina, antes.mid(0, 100));

        OutraEstacao outra;
        outra.executa(QStringLiteral("INSERT INTO tmp_momento (id, grupo, valor, nota) SELECT seq * 52 + 1, "
                                     "'NOVA', 1000, CONCAT('NOVA ', seq) FROM seq_1_to_100"));
        outra.executa(QStringLiteral("DELETE FROM tmp_momento WHERE id % 86 = 0"));
        outra.executa(QStringLiteral("UPDATE tmp_momento SET valor = valor + 500, grupo = 'MUDADO', "
                                     "nota = CONCAT('MUDADA ', nota) WHERE id % 52 = 4"));
        outra.executa(QStringLiteral("UPDATE tmp_momento SET id = id + 100000 WHERE id % 98 = 2"));
        QVERIFY(daConsulta(todas, {0}) != antes); // the station's rows are there for everyone else

        QCOMPARE(emLotes(l, 1, colunas), antes);
        double total = 0;
        for (qsizetype i = 0; i < l.size(); ++i)
            total += l.valor(i, l.coluna(QStringLiteral("valor"))).toDouble();
        QCOMPARE(l.soma(QStringLiteral("valor")).value_or(-1), total);
        double deAntes = 0;
        for (const QString& linha : antes)
            deAntes += linha.section(QLatin1Char('|'), 1, 1).toDouble();
        QCOMPARE(total, deAntes);

        QCOMPARE(emLotes(LinhasEmLotes(c, 100), 1, colunas), daConsulta(todas, {0}));
        lista.reset();
        Sql::executa(QStringLiteral("DROP TABLE tmp_momento"));
    }

    // The moment is a connection of its own with the program's session (the same database and user, the
    // character set, sql_mode and lock waits of the program's connection), in a read-only transaction at
    // REPEATABLE READ; it ends with the listing, and a moment shared with another read ends with the last
    // holder.
    void momentoDoPrograma() {
        const QString sessao = QStringLiteral(
            "select concat_ws('|', database(), current_user(), @@character_set_client, "
            "@@character_set_connection, @@collation_connection, @@character_set_results, @@sql_mode, "
            "@@lock_wait_timeout, @@innodb_lock_wait_timeout, @@autocommit)");
        ConsultaEmLotes c;
        c.chaves = QStringLiteral("select id from tmp_lotes where id > ? order by id");
        c.valoresChaves = {2500};
        c.lote = QStringLiteral("select id, nota from tmp_lotes where id in (%1)");
        std::weak_ptr<Instantaneo> momento;
        qlonglong conexao = 0;
        {
            const LinhasEmLotes l(c);
            momento = l.instantaneo();
            QCOMPARE(l.instantaneo()->valor(sessao).toString(), Sql::valor(sessao).toString());
            conexao = l.instantaneo()->valor(QStringLiteral("select connection_id()")).toLongLong();
            QVERIFY(conexao != Sql::valor(QStringLiteral("select connection_id()")).toLongLong());
            const QString leitura = QStringLiteral("1|REPEATABLE READ");
            QCOMPARE(
                transacaoDaConexao(QStringLiteral("trx_is_read_only, trx_isolation_level"), conexao, leitura),
                leitura);
            // Shared with another read of the report, it outlives the listing.
            std::shared_ptr<Instantaneo> outraLeitura = l.instantaneo();
            {
                const LinhasEmLotes mesmoMomento(c, outraLeitura);
                QCOMPARE(mesmoMomento.instantaneo(), outraLeitura);
            }
            QVERIFY(outraLeitura->aberto());
        }
        QVERIFY(momento.expired());
        // The server lets a closed session's thread go a moment after the client hangs up.
        QTRY_COMPARE_WITH_TIMEOUT(
            conta(QStringLiteral("select count(*) from information_schema.processlist where id = ?"),
                  {conexao}),
            0, 10000);
    }

    // With the listing open and every row of it read, another station changes, deletes, adds and locks
    // its rows without waiting (it gives up after a second); the listing still gives the rows as they were.
    void semTravaParaOutraEstacao() {
        Sql::executa(
            QStringLiteral("CREATE TABLE tmp_travas (id int PRIMARY KEY, nota varchar(20)) ENGINE=InnoDB"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_travas (id, nota) SELECT seq, CONCAT('NOTA ', seq) FROM seq_1_to_500"));
        ConsultaEmLotes c;
        c.chaves = QStringLiteral("select id from tmp_travas where id > ? order by id");
        c.valoresChaves = {0};
        c.lote = QStringLiteral("select id, nota from tmp_travas where id in (%1)");
        c.somas = QStringLiteral("select count(*) as linhas from tmp_travas where id > ?");
        {
            const LinhasEmLotes l(c, 50);
            const QStringList antes = emLotes(l, 1, {QStringLiteral("nota")});
            QCOMPARE(antes.size(), 500);
            QCOMPARE(l.soma(QStringLiteral("linhas")).value_or(-1), 500.0);
            const qlonglong conexao =
                l.instantaneo()->valor(QStringLiteral("select connection_id()")).toLongLong();
            const QString semTravas = QStringLiteral("0|0|0");
            QCOMPARE(
                transacaoDaConexao(QStringLiteral("trx_rows_locked, trx_tables_locked, trx_lock_structs"),
                                   conexao, semTravas),
                semTravas);

            OutraEstacao outra(1);
            QElapsedTimer relogio;
            relogio.start();
            outra.executa(QStringLiteral("START TRANSACTION"));
            outra.executa(QStringLiteral("SELECT count(*) FROM tmp_travas FOR UPDATE"));
            outra.executa(QStringLiteral("UPDATE tmp_travas SET nota = 'MUDADA'"));
            outra.executa(QStringLiteral("DELETE FROM tmp_travas WHERE id % 3 = 0"));
            outra.executa(QStringLiteral("INSERT INTO tmp_travas (id, nota) VALUES (1000, 'NOVA')"));
            outra.executa(QStringLiteral("COMMIT"));
            QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
            QCOMPARE(emLotes(l, 1, {QStringLiteral("nota")}), antes);
        }
        Sql::executa(QStringLiteral("DROP TABLE tmp_travas"));
    }

    // The moment's connection lost (another session ends it): the batch being read fails as a lost
    // connection does, and the moment stays ended (a new session would read another moment); the
    // program's connection is not touched.
    void conexaoPerdida() {
        ConsultaEmLotes c;
        c.chaves = QStringLiteral("select id from tmp_lotes where id > ? order by id");
        c.valoresChaves = {0};
        c.lote = QStringLiteral("select id, nota from tmp_lotes where id in (%1)");
        const LinhasEmLotes l(c, 100);
        const qsizetype nota = l.coluna(QStringLiteral("nota"));
        QCOMPARE(l.valor(0, nota).toString(), QStringLiteral("NOTA 1"));
        const qlonglong conexao =
            l.instantaneo()->valor(QStringLiteral("select connection_id()")).toLongLong();
        OutraEstacao().executa(QStringLiteral("KILL CONNECTION %1").arg(conexao));
        for (int vez = 0; vez < 2; ++vez) {
            try {
                l.valor(1000 + vez * 500, nota);
                QFAIL("a batch read after the connection was lost");
            } catch (const ErroBanco& e) {
                QVERIFY2(e.conexaoPerdida(), qPrintable(e.codigo() + QLatin1Char(' ') + e.texto()));
            }
            QVERIFY(!l.instantaneo()->aberto());
        }
        QCOMPARE(l.valor(0, nota).toString(), QStringLiteral("NOTA 1")); // a batch held stays
        QCOMPARE(conta(QStringLiteral("select count(*) from tmp_lotes where id = 1")), 1);
    }
};

QUORVEL_TEST_MAIN(TstLinhasEmLotes)
#include "tst_linhasemlotes.moc"
