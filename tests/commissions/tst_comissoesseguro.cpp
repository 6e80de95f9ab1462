/*
 * Tests the commission rates stored on policy rows, against a scratch database that is built once
 * and has its seguros table emptied before each case. The helper seguro inserts a policy and
 * returns its code, and taxas reads back its five rate fields. The cases cover the bulk PME fill,
 * the bulk discount refresh and the correction of a single policy, including how that correction
 * rejects bad text.
 */
#include "TestSupport.h"
#include "commissions/core/ComissoesSeguro.h"
#include "data/Sql.h"

#include <QtTest>

// The rates kept on each policy: the correction of one policy and the two bulk refreshes.
class TstComissoesSeguro : public QObject {
    Q_OBJECT

    static int seguro(int seguradora, const QString& tipo, const QVariant& com1 = {}) {
        // Only seguradora, tipo and com1 vary between policies; com1 defaults to null.
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao, tipo, com1) "
                     "VALUES (1, 'P', ?, 0, NOW(), ?, ?)",
                     {seguradora, tipo, com1});
        return int(Sql::ultimoId());
    }
    static QVariantList taxas(int codigo) {
        QSqlQuery q =
            Sql::executa("SELECT com1, com2, com3, com4, desccom FROM seguros WHERE codigo = ?", {codigo});
        q.next();
        // The order is com1 to com4, then desccom at index 4, which descontos reads.
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Client codes match the seguradora codes used below: client 9's taxaPME 7 and taxaInd 5
        // are the discounts descontos expects for tipo 01 and tipo 02.
        Sql::executa(
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME, taxaInd) VALUES "
            "(2, 'DOIS', 'DOIS', NULL, NULL), (9, 'NOVE', 'NOVE', 7, 5), (5, 'CINCO', 'CINCO', 0, 0)");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() { Sql::executa("DELETE FROM seguros"); }

    void preenchePme_data() {
        QTest::addColumn<int>("seguradora");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("com1");
        QTest::addColumn<QVariantList>("esperado");
        const QVariant nulo;
        QTest::newRow("seguradora 9") << 9 << "01" << nulo << QVariantList{100.0, 50.0, 0.0};
        QTest::newRow("seguradora 2") << 2 << "01" << nulo << QVariantList{100.0, 50.0, 50.0};
        QTest::newRow("seguradora 12") << 12 << "01" << nulo << QVariantList{100.0, 50.0, 30.0};
        // Seguradora 5 gets no rates, so all three fields stay null.
        QTest::newRow("fora da tabela") << 5 << "01" << nulo << QVariantList{nulo, nulo, nulo};
        // An already filled com1 is kept, and com2 and com3 stay null.
        QTest::newRow("com1 preenchido") << 2 << "01" << QVariant(7.0) << QVariantList{7.0, nulo, nulo};
        QTest::newRow("individual") << 2 << "02" << nulo << QVariantList{nulo, nulo, nulo};
    }
    void preenchePme() {
        QFETCH(int, seguradora);
        QFETCH(QString, tipo);
        QFETCH(QVariant, com1);
        QFETCH(QVariantList, esperado);
        seguro(2, "01"); // processed first: its rates never reach the others
        const int s = seguro(seguradora, tipo, com1);
        PreencheComissoesPme();
        const QVariantList t = taxas(s);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t[i].isNull(), esperado[i].isNull());
            if (!esperado[i].isNull())
                QCOMPARE(t[i].toDouble(), esperado[i].toDouble());
        }
    }

    void descontos() {
        const int ind = seguro(9, "02");
        const int pme = seguro(9, "01");
        const int autoLinha = seguro(9, "03");
        const int semTaxa = seguro(5, "02");
        // Both of these start at 1 and must keep it: tipo 03, and seguradora 5, whose rates are 0.
        Sql::executa("UPDATE seguros SET desccom = 1 WHERE codigo IN (?, ?)", {autoLinha, semTaxa});
        AtualizaDescontosComissao();
        QCOMPARE(taxas(ind)[4].toDouble(), 5.0);
        QCOMPARE(taxas(pme)[4].toDouble(), 7.0);
        QCOMPARE(taxas(autoLinha)[4].toDouble(), 1.0);
        QCOMPARE(taxas(semTaxa)[4].toDouble(), 1.0);
    }

    void alteraUmSeguro() {
        const int s = seguro(5, "01");
        // Input uses the decimal comma, so "10,5" is stored as 10.5.
        AlteraComissoesSeguro(s, {"10,5", "20", "0", "0", "2,5"});
        QCOMPARE(taxas(s), (QVariantList{10.5, 20.0, 0.0, 0.0, 2.5}));
        try {
            AlteraComissoesSeguro(s, {"1", "abc", "0", "0", "0"});
            QFAIL("aceitou texto");
        } catch (const ErroComissaoSeguro& e) {
            QCOMPARE(e.texto(),
                     QStringLiteral("'abc' não é uma taxa válida no campo Com. 2ª (use a vírgula: 1,5)"));
        }
        // An empty field is rejected like text.
        QVERIFY_THROWS_EXCEPTION(ErroComissaoSeguro, AlteraComissoesSeguro(s, {"1", "2", "3", "4", ""}));
        // A rate below zero is no rate here.
        QVERIFY_THROWS_EXCEPTION(ErroComissaoSeguro, AlteraComissoesSeguro(s, {"1", "2", "3", "-4", "0"}));
        // The rejected calls left the first correction's rates in place.
        QCOMPARE(taxas(s)[0].toDouble(), 10.5);
    }
};

QUORVEL_QTEST_MAIN(TstComissoesSeguro)
#include "tst_comissoesseguro.moc"
