/*
 * Tests the LIKE-pattern helpers EscapaLike, LikeContem and LikeComeca in two ways. First they
 * compare the exact text each helper returns. Then they run each pattern in a test database
 * against a stored value and check that it matches or not. The data rows pair the value, the typed
 * text and a match kind, so that %, _ and a backslash in typed text match only themselves. The
 * database is created once before the tests and removed after them.
 */
#include "TestSupport.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"

// LIKE patterns from typed text, checked where they are used: by the database, through the fixed
// ESCAPE fragment every search appends.
class TstPadraoLike : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        // Every test below runs queries, so a failed setup stops the run and shows the reason in
        // erro.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void escapa() {
        // Each %, _ and backslash gets a backslash in front, and the quote stays as it is:
        // A%B_C\D'E becomes A\%B\_C\\D'E.
        QCOMPARE(EscapaLike(QStringLiteral("A%B_C\\D'E")), QStringLiteral("A\\%B\\_C\\\\D'E"));
        QCOMPARE(EscapaLike(QString()), QString());
        // LikeContem puts a % on both sides of the escaped text, so "%" becomes %\%%.
        QCOMPARE(LikeContem(QStringLiteral("%")), QStringLiteral("%\\%%"));
        // LikeComeca adds a % only at the end, so "_" becomes \_%.
        QCOMPARE(LikeComeca(QStringLiteral("_")), QStringLiteral("\\_%"));
    }

    void casaNoBanco_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("tipo"); // contem, comeca, igual
        QTest::addColumn<bool>("casa");
        QTest::newRow("_ não é um caractere qualquer") << "BRADESCO"
                                                       << "B_"
                                                       << "contem" << false;
        QTest::newRow("_ literal") << "B_ SEGUROS"
                                   << "B_"
                                   << "contem" << true;
        QTest::newRow("% não é qualquer texto") << "BRADESCO"
                                                << "%"
                                                << "contem" << false;
        QTest::newRow("% literal") << "SAUDE 100% LTDA"
                                   << "%"
                                   << "contem" << true;
        QTest::newRow("barra literal") << "PASTA\\ARQUIVO"
                                       << "\\"
                                       << "contem" << true;
        // The typed \% escapes to \\\%, which asks for a real backslash before the %, so PASTA%
        // does not match.
        QTest::newRow("barra não escapa o seguinte") << "PASTA%"
                                                     << "\\%"
                                                     << "contem" << false;
        QTest::newRow("contém no meio") << "PADARIA ESTRELA"
                                        << "ESTRELA"
                                        << "contem" << true;
        QTest::newRow("aspa") << "D'AVILA"
                              << "D'A"
                              << "contem" << true;
        QTest::newRow("começa") << "100% SAUDE"
                                << "100%"
                                << "comeca" << true;
        // The pattern escapes to 100\%%, so 1000 SAUDE fails because its fourth character is 0 and
        // not %.
        QTest::newRow("começa, % não é curinga") << "1000 SAUDE"
                                                 << "100%"
                                                 << "comeca" << false;
        QTest::newRow("começa, não no meio") << "XB_"
                                             << "B_"
                                             << "comeca" << false;
        QTest::newRow("igual") << "A_B"
                               << "A_B"
                               << "igual" << true;
        QTest::newRow("igual, _ não é curinga") << "AXB"
                                                << "A_B"
                                                << "igual" << false;
    }
    void casaNoBanco() {
        QFETCH(QString, valor);
        QFETCH(QString, digitado);
        QFETCH(QString, tipo);
        QFETCH(bool, casa);
        // Any kind other than contem or comeca uses the escaped text with no % added, so the whole
        // value must match.
        const QString padrao = tipo == QLatin1String("contem")   ? LikeContem(digitado)
                               : tipo == QLatin1String("comeca") ? LikeComeca(digitado)
                                                                 : EscapaLike(digitado);
        // Both operands are bound values, so the quote in D'A needs no escaping.
        const QVariant r = Sql::valor(QStringLiteral("SELECT ? LIKE ?") + EscapeLike, {valor, padrao});
        // The database gives 1 for a match and 0 otherwise.
        QCOMPARE(r.toInt() == 1, casa);
    }
};

QUORVEL_TEST_MAIN(TstPadraoLike)
#include "tst_padraolike.moc"
