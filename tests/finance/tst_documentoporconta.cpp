/*
 * Tests NumeroDocumentoPorConta, which derives the number of the document holding what a partial
 * payment leaves open, and GravaDocumentoPorConta, which writes that document and lowers the paid
 * row. The helper documento inserts a receivable whose valor and liquido are the same amount, and
 * restante describes a 600.00 remainder against that row's code and number. The write tests read
 * docreceber back through Sql::valor to see what stayed once the caller's transaction was rolled
 * back or committed, or once the writer refused.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"

// The number of a partial payment's remainder, and its writer inside the caller's transaction.
class TstDocumentoPorConta : public QObject {
    Q_OBJECT

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Inserts a receivable for client 1 with valor and liquido both set to `liquido`, so the paid
    // row starts fully open, and returns the new row's code from Sql::ultimoId.
    static int documento(const QString& numero, double liquido) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido) "
                           "VALUES (1, 'DP', ?, '2024-01-01', '2024-02-01', ?, ?)"),
            {numero, liquido, liquido});
        return int(Sql::ultimoId());
    }

    // `pago` is what the paid row's liquido is expected to become; colunas are the remainder's own
    // columns, with its liquido fixed at 600.00 whatever `pago` is.
    static DocumentoPorConta restante(int cod, const QString& numero, double pago) {
        DocumentoPorConta d;
        d.codPago = cod;
        d.numeroPago = numero;
        d.valorPago = Dinheiro::deDouble(pago);
        d.colunas = {{QStringLiteral("cliente"), 1},
                     {QStringLiteral("tipo"), QStringLiteral("DP")},
                     {QStringLiteral("emissao"), QDate(2024, 3, 1)},
                     {QStringLiteral("vencto"), QDate(2024, 2, 1)},
                     {QStringLiteral("valor"), 600.0},
                     {QStringLiteral("liquido"), 600.0}};
        return d;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void numeracao_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado"); // empty: refused, too long
        QTest::newRow("sem barra") << "12345"
                                   << "12345/01";
        QTest::newRow("continua") << "12345/01"
                                  << "12345/02";
        QTest::newRow("ultima barra") << "A/B/07"
                                      << "A/B/08";
        // A one-digit suffix is raised and padded to two digits, "AB/7" giving "AB/08"; "X/007"
        // loses its leading zeros and gives "X/08".
        QTest::newRow("um digito") << "AB/7"
                                   << "AB/08";
        QTest::newRow("zeros a esquerda") << "X/007"
                                          << "X/08";
        // The suffix grows past two digits and is not refused: "A/99" gives "A/100".
        QTest::newRow("passa de 99") << "A/99"
                                     << "A/100";
        QTest::newRow("999") << "A/999"
                             << "A/1000";
        // A suffix that is not all digits, a sign included, counts as no number, so "/01" is
        // appended after it.
        QTest::newRow("sufixo com letra") << "AB/C12"
                                          << "AB/C12/01";
        QTest::newRow("sufixo com sinal") << "X/-1"
                                          << "X/-1/01";
        // An empty suffix is no number either: "X/" gives "X//01", and an empty number gives
        // "/01".
        QTest::newRow("barra no fim") << "X/"
                                      << "X//01";
        QTest::newRow("so a barra") << "/"
                                    << "//01";
        QTest::newRow("vazio") << ""
                               << "/01";
        // The limit is 15 characters in the result: 12 characters plus "/01" make 15 and pass,
        // while 13 make 16 and are refused.
        QTest::newRow("cabe 15") << "123456789012"
                                 << "123456789012/01";
        QTest::newRow("passa de 15") << "1234567890123"
                                     << "";
        QTest::newRow("15 sem barra") << "123456789012345"
                                      << "";
        // Here the raise itself overflows, since "/99" becomes "/100" and the result has 17
        // characters.
        QTest::newRow("sufixo cresce alem de 15") << "1234567890123/99"
                                                  << "";
        // A suffix of eleven digits raised in place keeps the number at 14 characters, so it
        // passes.
        QTest::newRow("sufixo longo cabe") << "12/99999999998"
                                           << "12/99999999999";
    }
    void numeracao() {
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        const std::optional<QString> r = NumeroDocumentoPorConta(numero);
        if (esperado.isEmpty())
            QVERIFY2(!r, qPrintable(r.value_or(QString())));
        else
            QCOMPARE(r.value_or(QStringLiteral("<recusado>")), esperado);
    }

    // The remainder is written and the paid row's amount due lowered; both within the caller's
    // transaction, so the caller's rollback undoes them.
    void gravaNaTransacaoDoChamador() {
        const int cod = documento(QStringLiteral("NF10/03"), 1000);
        {
            // t is never committed, so leaving the block undoes both writes; the checks after the
            // block rely on that.
            Transacao t;
            QString numero;
            const int novo = GravaDocumentoPorConta(restante(cod, QStringLiteral("NF10/03"), 400), &numero);
            // "NF10/03" is raised to "NF10/04", and the row of the returned code carries that
            // number.
            QCOMPARE(numero, QStringLiteral("NF10/04"));
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT doc FROM docreceber WHERE cod = ?"), {novo}).toString(),
                numero);
            // The caller gives up: nothing stays.
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'NF10/04'")), 0);
        // The paid row still holds 1000.00: its lowering was undone together with the insert.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 1000.0);

        Transacao t;
        GravaDocumentoPorConta(restante(cod, QStringLiteral("NF10/03"), 400));
        // After the commit the writes stay: the paid row's liquido becomes the 400.00 paid, its
        // valor stays 1000.00, and the remainder carries the 600.00 given in colunas.
        t.commit();
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 400.0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT valor FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 1000.0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE doc = 'NF10/04'")).toDouble(),
            600.0);
    }

    void numeroLongoNaoGravaNada() {
        const QString numero = QStringLiteral("ABCDEFGHIJKLMNO");
        // Fifteen characters with no slash would need "/01" and reach 18, so the writer refuses.
        const int cod = documento(numero, 500);
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        try {
            GravaDocumentoPorConta(restante(cod, numero, 100));
            QFAIL("aceitou um número longo demais");
        } catch (const ErroDocumentoPorConta& e) {
            QVERIFY(e.mensagem().contains(numero));
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), antes);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 500.0);
    }
};

QUORVEL_TEST_MAIN(TstDocumentoPorConta)
#include "tst_documentoporconta.moc"
