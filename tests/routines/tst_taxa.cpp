/*
 * Data-driven Qt tests of Taxa: each test slot has a matching _data slot that builds a table of
 * rows, and QFETCH reads each row back. Parsing goes through Taxa::deTexto, which returns an empty
 * optional when it refuses the text. Formatting is checked in three forms: two decimals, a whole
 * number and the exact text. The amount tests pair a Taxa with a Dinheiro parsed from
 * dot-thousands, comma-decimal text and compare Dinheiro::formata output.
 */
#include "MainTeste.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QtTest>

// Rates and percentages: what a rate field accepts and refuses, how a rate is shown, that showing and
// reading back keeps the stored value, and the amount a rate gives.
class TstTaxa : public QObject {
    Q_OBJECT

private slots:
    // The valor column matters only when aceita is true; refused rows carry 0.0, which the test
    // never reads.
    void deTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<double>("valor");
        QTest::newRow("inteira") << "15" << true << 15.0;
        QTest::newRow("duas casas") << "15,00" << true << 15.0;
        QTest::newRow("uma casa") << "12,5" << true << 12.5;
        QTest::newRow("abaixo de um") << "0,99" << true << 0.99;
        QTest::newRow("so decimais") << ",5" << true << 0.5;
        QTest::newRow("virgula no fim") << "7," << true << 7.0;
        QTest::newRow("tres casas") << "2,125" << true << 2.125;
        QTest::newRow("brancos em volta") << "  2,5 " << true << 2.5;
        QTest::newRow("negativa") << "-2,5" << true << -2.5;
        QTest::newRow("zero") << "0" << true << 0.0;
        // The amount rule would read these as 15, 1500 and 1500: a rate refuses them.
        QTest::newRow("ponto decimal") << "1.5" << false << 0.0;
        QTest::newRow("como era mostrada") << "15.00" << false << 0.0;
        // In these rows a dot is accepted as a thousands separator only before a comma and in a
        // three-digit group. So "1.500", which has no comma, and "12.34,5", whose group is
        // misplaced, are both refused.
        QTest::newRow("milhar com virgula") << "1.234,5" << true << 1234.5;
        QTest::newRow("milhar sem virgula") << "1.500" << false << 0.0;
        QTest::newRow("milhar fora do lugar") << "12.34,5" << false << 0.0;
        QTest::newRow("letras") << "abc" << false << 0.0;
        QTest::newRow("numero e letras") << "15a" << false << 0.0;
        QTest::newRow("por cento") << "15%" << false << 0.0;
        QTest::newRow("duas virgulas") << "1,2,3" << false << 0.0;
        QTest::newRow("branco no meio") << "1 5" << false << 0.0;
        QTest::newRow("sinal no meio") << "12-5" << false << 0.0;
        QTest::newRow("so sinal") << "-" << false << 0.0;
        QTest::newRow("so virgula") << "," << false << 0.0;
        QTest::newRow("vazia") << "" << false << 0.0;
        QTest::newRow("so brancos") << "   " << false << 0.0;
    }
    void deTexto() {
        QFETCH(QString, texto);
        QFETCH(bool, aceita);
        QFETCH(double, valor);
        // has_value is compared with aceita before any dereference, so a refused row stops at that
        // check.
        const std::optional<Taxa> t = Taxa::deTexto(texto);
        QCOMPARE(t.has_value(), aceita);
        if (aceita)
            QCOMPARE(t->paraDouble(), valor);
    }

    void mensagem_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // The comma hint appears only where swapping the dot for a comma gives valid text: "1.5"
        // and "15.00" get it, "12.34,5" does not. The quoted text is trimmed, so " 1.5 " is shown
        // as '1.5'.
        QTest::newRow("ponto decimal") << " 1.5 "
                                       << "'1.5' não é um valor válido (use a vírgula: 1,5)";
        QTest::newRow("como era mostrada") << "15.00"
                                           << "'15.00' não é um valor válido (use a vírgula: 15,00)";
        QTest::newRow("milhar fora do lugar") << "12.34,5"
                                              << "'12.34,5' não é um valor válido";
        QTest::newRow("letras") << "abc"
                                << "'abc' não é um valor válido";
    }
    void mensagem() {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QCOMPARE(Taxa::mensagemInvalida(texto), mensagem);
    }

    // For each value, duas has two decimals, inteira is rounded to a whole number, and exata is
    // the shortest exact text. 12.5 gives "13" and -2.5 gives "-3", so whole-number halves round
    // away from zero.
    void formata_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("duas");
        QTest::addColumn<QString>("inteira");
        QTest::addColumn<QString>("exata");
        QTest::newRow("inteira") << 15.0 << "15,00"
                                 << "15"
                                 << "15";
        QTest::newRow("meia") << 12.5 << "12,50"
                              << "13"
                              << "12,5";
        QTest::newRow("abaixo de um") << 0.99 << "0,99"
                                      << "1"
                                      << "0,99";
        QTest::newRow("sem milhar") << 1500.0 << "1500,00"
                                    << "1500"
                                    << "1500";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "0"
                              << "0";
        // Negative zero loses its sign in every form: "0,00" and "0", never "-0,00".
        QTest::newRow("zero negativo") << -0.0 << "0,00"
                                       << "0"
                                       << "0";
        QTest::newRow("negativa") << -2.5 << "-2,50"
                                  << "-3"
                                  << "-2,5";
        // 2.125 is exact in binary, so "2,13" is a true half rounded away from zero, not a
        // representation artefact.
        QTest::newRow("tres casas, meio arredonda para longe do zero") << 2.125 << "2,13"
                                                                       << "2"
                                                                       << "2,125";
        QTest::newRow("tres casas abaixo do meio") << 0.374 << "0,37"
                                                   << "0"
                                                   << "0,374";
        // 0.1 + 0.2 lands slightly above 0.3 in binary, yet the exact form still reads "0,3".
        QTest::newRow("binario abaixo da casa") << 0.1 + 0.2 << "0,30"
                                                << "0"
                                                << "0,3";
    }
    void formata() {
        QFETCH(double, valor);
        QFETCH(QString, duas);
        QFETCH(QString, inteira);
        QFETCH(QString, exata);
        QCOMPARE(Taxa::deDouble(valor).formata(), duas);
        QCOMPARE(Taxa::deDouble(valor).formataInteira(), inteira);
        QCOMPARE(Taxa::deDouble(valor).texto(), exata);
    }

    // A stored rate written as its exact text and read back is the stored value, to the last bit.
    void idaEVolta_data() {
        QTest::addColumn<double>("valor");
        for (double v : {15.0, 2.5, 0.99, 12.34, 33.33, 2.125, 0.005, 1500.0, 100.0, 0.0, -7.25})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void idaEVolta() {
        QFETCH(double, valor);
        // texto must produce text that deTexto accepts and reads back to the same double, e.g.
        // 2.125 → "2,125" → 2.125.
        QCOMPARE(Taxa::deTexto(Taxa::deDouble(valor).texto())->paraDouble(), valor);
    }

    // pct % of an amount, rounded to the cent with halves away from zero.
    void sobre_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<double>("pct");
        QTest::addColumn<QString>("resultado");
        // Worked: 15% of 2.000,00 is 300,00; 12,5% gives 250,00.
        QTest::newRow("comissao") << "2.000,00" << 15.0 << "300,00";
        QTest::newRow("comissao menos desconto") << "2.000,00" << 12.5 << "250,00";
        // 1% of 0,50 is 0,005, exactly half a centavo, which rounds up to 0,01; the negative row
        // mirrors this to -0,01.
        QTest::newRow("meio centavo sobe") << "0,50" << 1.0 << "0,01";
        QTest::newRow("meio centavo negativo") << "-0,50" << 1.0 << "-0,01";
        QTest::newRow("abaixo do meio") << "0,49" << 1.0 << "0,00";
        // 2,125% of 1.234,56 is 26,2344, rounded to 26,23.
        QTest::newRow("taxa fracionaria") << "1.234,56" << 2.125 << "26,23";
        QTest::newRow("zero") << "1.000,00" << 0.0 << "0,00";
    }
    void sobre() {
        QFETCH(QString, base);
        QFETCH(double, pct);
        QFETCH(QString, resultado);
        QCOMPARE(Taxa::deDouble(pct).sobre(*Dinheiro::deTexto(base)).formata(), resultado);
    }

    // The difference of two rates is exact, and so is the amount it gives: a binary 10 - 9,99 lies a
    // hair below 0,01 and took half a centavo down to nothing.
    void diferencaExata_data() {
        QTest::addColumn<QString>("maior");
        QTest::addColumn<QString>("menor");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("meio centavo") << "10,00"
                                      << "9,99"
                                      << "50,00"
                                      << "0,01";
        QTest::newRow("comissao menos desconto") << "15"
                                                 << "2,5"
                                                 << "2.000,00"
                                                 << "250,00";
        // 0,3 − 0,1 = 0,2, and 0,2% of 0,25 is 0,0005, well below half a centavo, so the result is
        // 0,00.
        QTest::newRow("tres casas") << "0,3"
                                    << "0,1"
                                    << "0,25"
                                    << "0,00";
        // Subtracting the larger rate from the smaller gives a negative rate: -0,01% of 50,00 is
        // -0,005, rounded away from zero to -0,01.
        QTest::newRow("negativa") << "9,99"
                                  << "10,00"
                                  << "50,00"
                                  << "-0,01";
    }
    void diferencaExata() {
        QFETCH(QString, maior);
        QFETCH(QString, menor);
        QFETCH(QString, base);
        QFETCH(QString, resultado);
        // The subtraction is Taxa minus Taxa, not double minus double, so 10,00 − 9,99 is exactly
        // 0,01. Then 0,01% of 50,00 is an exact half centavo.
        const Taxa d = *Taxa::deTexto(maior) - *Taxa::deTexto(menor);
        QCOMPARE(d.sobre(*Dinheiro::deTexto(base)).formata(), resultado);
    }

    void diferencaEFator() {
        const Taxa c = *Taxa::deTexto(QStringLiteral("15")), d = *Taxa::deTexto(QStringLiteral("2,5"));
        QCOMPARE((c - d).paraDouble(), 12.5);
        QCOMPARE((c + d).paraDouble(), 17.5);
        // fator turns the percentage into a fraction: 15 becomes 0.15.
        QCOMPARE(c.fator(), 0.15);
        // A default-built Taxa is zero and not positive, so positiva is strict: zero does not
        // count as positive.
        QVERIFY(c.positiva() && !Taxa().positiva() && Taxa().zero());
    }
};

QUORVEL_QTEST_GUILESS_MAIN(TstTaxa)
#include "tst_taxa.moc"
