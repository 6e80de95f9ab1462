/*
 * Checks Dinheiro, an amount kept as a qint64 count of cents, against the double routines of
 * TextoValor that it must agree with. Amounts come in through deTexto (strict typed text),
 * deNumeroDoTexto (lenient), deDouble or centavos, and go out through emCentavos, paraDouble and
 * formata. The checks cover exact sums, rounding of halves away from zero, the cap given by
 * maiorDigitado, and the exceptions raised on overflow. Cross-checks against the double routines
 * run only below 2^50 cents, where a double still holds every cent.
 */
#include "MainTeste.h"
#include "routines/Dinheiro.h"
#include "routines/TextoValor.h"

#include <QtTest>
#include <limits>
#include <stdexcept>

// The money type: exact sums, the typed-text and rounding rules of the amount routines, the display.
class TstDinheiro : public QObject {
    Q_OBJECT

private slots:
    void somaExata();
    void deTexto_data();
    void deTexto();
    void deNumeroDoTexto();
    void maiorDigitadoVoltaDaColuna();
    void deDouble_data();
    void deDouble();
    void formata_data();
    void formata();
    void taxas_data();
    void taxas();
    void comparacoesEForaDaFaixa();
};

// Adds 0,10 a million times; in cents that is exactly 10,000,000.
void TstDinheiro::somaExata() {
    const Dinheiro dezCentavos = *Dinheiro::deTexto(QStringLiteral("0,10"));
    Dinheiro total;
    for (int i = 0; i < 1000000; ++i)
        total += dezCentavos;
    QCOMPARE(total.emCentavos(), qint64(10000000));
    QCOMPARE(total.formata(), QStringLiteral("100.000,00"));
    QCOMPARE(total, Dinheiro::centavos(10000000));
    // The same sum in doubles drifts away from it; the type does not.
    double emDouble = 0;
    for (int i = 0; i < 1000000; ++i)
        emDouble += 0.10;
    QVERIFY(emDouble != 100000.0);
    // 10,000,000 cents convert to exactly 100000.0, and converting that back leaves a zero
    // difference.
    QCOMPARE(total.paraDouble(), 100000.0);
    QVERIFY((total - Dinheiro::deDouble(100000.0)).zero());
}

// Each row holds the text, whether it must be accepted, and the expected cents.
void TstDinheiro::deTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("converte");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("inteiro") << "1500" << true << qint64(150000);
    QTest::newRow("com milhar e centavos") << "1.234,56" << true << qint64(123456);
    QTest::newRow("moeda e brancos") << "R$ 1.500,00" << true << qint64(150000);
    QTest::newRow("negativo") << "-1.234,56" << true << qint64(-123456);
    QTest::newRow("mais na frente") << "+7,5" << true << qint64(750);
    // A typing slip is refused, never read as another amount.
    QTest::newRow("sinal no meio") << "12-5" << false << qint64(0);
    QTest::newRow("duas virgulas") << "1,2,3" << false << qint64(0);
    QTest::newRow("ponto decimal") << "15.00" << false << qint64(0);
    QTest::newRow("milhar no lugar errado") << "1.5" << false << qint64(0);
    QTest::newRow("forma inglesa") << "1,234.56" << false << qint64(0);
    QTest::newRow("expoente") << "1e3" << false << qint64(0);
    QTest::newRow("letra no meio") << "7x5" << false << qint64(0);
    // Percent, a sign after "R$", bare decimals and a trailing comma are accepted, the same as in
    // ValorDigitado.
    QTest::newRow("por cento") << "10%" << true << qint64(1000);
    QTest::newRow("sinal depois da moeda") << "R$ -1.500,00" << true << qint64(-150000);
    QTest::newRow("so decimais") << ",5" << true << qint64(50);
    QTest::newRow("virgula no fim") << "1," << true << qint64(100);
    // Extra decimals are rounded to the cent, with halves going away from zero: 2,675 gives 268,
    // -0,005 gives -1, and 0,0049999 stays at 0.
    QTest::newRow("tres casas arredonda para cima") << "2,675" << true << qint64(268);
    QTest::newRow("tres casas arredonda para baixo") << "2,674" << true << qint64(267);
    QTest::newRow("meio negativo afasta do zero") << "-0,005" << true << qint64(-1);
    QTest::newRow("menos que meio centavo") << "0,0049999" << true << qint64(0);
    // As far as an amount column gives the amount back (maiorDigitadoVoltaDaColuna).
    QTest::newRow("maior inteiro aceito") << "497068405151,00" << true << qint64(49706840515100);
    QTest::newRow("grande demais") << "497068405152" << false << qint64(0);
    QTest::newRow("o maior, como a recusa o diz")
        << Dinheiro::maiorDigitado().formata() << true << qint64(49706840515152);
    QTest::newRow("um centavo a mais") << "497.068.405.151,53" << false << qint64(0);
    // 151,525 would round up to 151,53, one cent past the cap, and is refused.
    QTest::newRow("meio centavo a mais") << "497.068.405.151,525" << false << qint64(0);
    QTest::newRow("o menor") << (-Dinheiro::maiorDigitado()).formata() << true << qint64(-49706840515152);
    QTest::newRow("um centavo abaixo do menor") << "-497.068.405.151,53" << false << qint64(0);
    // This value fits in qint64, whose maximum prints as …758,07, yet it is refused because it is
    // far past the cap.
    QTest::newRow("o maior do tipo") << "92.233.720.368.547.757,99" << false << qint64(0);
    QTest::newRow("vazio") << "" << false << qint64(0);
    QTest::newRow("so sinal") << "-" << false << qint64(0);
    QTest::newRow("so virgula") << "," << false << qint64(0);
    QTest::newRow("letras") << "abc" << false << qint64(0);
}

void TstDinheiro::deTexto() {
    QFETCH(QString, texto);
    QFETCH(bool, converte);
    QFETCH(qint64, centavos);
    const std::optional<Dinheiro> d = Dinheiro::deTexto(texto);
    QCOMPARE(d.has_value(), converte);
    if (!converte)
        return;
    QCOMPARE(d->emCentavos(), centavos);
    // Within the double's precision it agrees with the program's amount rule wherever a typed text
    // is taken (a sign after "R$" aside, which that rule drops).
    if (centavos > -(qint64(1) << 50) && centavos < (qint64(1) << 50) &&
        !texto.startsWith(QLatin1String("R$ -")))
        QCOMPARE(Dinheiro::deDouble(TextoParaValor(texto)).emCentavos(), centavos);
}

void TstDinheiro::deNumeroDoTexto() {
    // What the program reads itself (a workbook cell) keeps the digits and the rightmost comma.
    QCOMPARE(Dinheiro::deNumeroDoTexto(QStringLiteral("12-5"))->emCentavos(), qint64(12500));
    QCOMPARE(Dinheiro::deNumeroDoTexto(QStringLiteral("1,2,3"))->emCentavos(), qint64(1230));
    QCOMPARE(Dinheiro::deNumeroDoTexto(QStringLiteral("R$ 1.500,00"))->emCentavos(), qint64(150000));
    // Text with no digit at all gives an empty result.
    QVERIFY(!Dinheiro::deNumeroDoTexto(QStringLiteral("abc")));
}

// An amount column is a DOUBLE: what a field takes is written as paraDouble() and read back by deDouble()
// as the same cents, up to the largest the field takes (and its opposite); the next cent would come back
// as another figure, which is why the field stops there.
void TstDinheiro::maiorDigitadoVoltaDaColuna() {
    const qint64 maior = Dinheiro::maiorDigitado().emCentavos();
    const auto volta = [](qint64 c) {
        return Dinheiro::deDouble(Dinheiro::centavos(c).paraDouble()).emCentavos() == c;
    };
    // Checks every one of the last 2,000,000 cents below the cap, with both signs.
    for (qint64 c = maior - 2000000; c <= maior; ++c)
        QVERIFY2(volta(c) && volta(-c), qPrintable(Dinheiro::centavos(c).formata()));
    // Then a sparse sweep from one cent upward, with each step adding c/7 + 1: 1, 2, … 7, 9, 11,
    // and so on. That makes a few hundred samples up to the cap.
    for (qint64 c = 1; c < maior; c += c / 7 + 1)
        QVERIFY2(volta(c) && volta(-c), qPrintable(Dinheiro::centavos(c).formata()));
    QVERIFY(!volta(maior + 1));
    // The cap, once formatted, parses back to itself. value_or lets a refusal fail the comparison
    // instead of reading an empty optional.
    QCOMPARE(Dinheiro::deTexto(Dinheiro::maiorDigitado().formata()).value_or(Dinheiro()).emCentavos(), maior);
    QVERIFY(!Dinheiro::deTexto(Dinheiro::centavos(maior + 1).formata()));
}

// Each row holds a double and the cents it must give.
void TstDinheiro::deDouble_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("zero") << 0.0 << qint64(0);
    // As a binary double, 2.675 lies just below 2.675 (as 1.005 does below 1.005), yet they give
    // 268 and 101 cents, so deDouble does not round the bare binary value.
    QTest::newRow("meio abaixo no binario") << 2.675 << qint64(268);
    QTest::newRow("meio negativo") << -2.675 << qint64(-268);
    QTest::newRow("1,005") << 1.005 << qint64(101);
    // 0.1 + 0.2 is 0.30000000000000004 as a double and still gives 30 cents.
    QTest::newRow("0,1 + 0,2") << (0.1 + 0.2) << qint64(30);
    QTest::newRow("abaixo do meio") << 0.0049 << qint64(0);
    QTest::newRow("grande") << 12345678.904999 << qint64(1234567890);
}

void TstDinheiro::deDouble() {
    QFETCH(double, valor);
    QFETCH(qint64, centavos);
    const Dinheiro d = Dinheiro::deDouble(valor);
    QCOMPARE(d.emCentavos(), centavos);
    // Its double must equal ArredondaCentavos on the same input, so both roundings agree.
    QCOMPARE(d.paraDouble(), ArredondaCentavos(valor));
}

void TstDinheiro::formata_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << "0,00";
    QTest::newRow("um centavo") << qint64(1) << "0,01";
    QTest::newRow("menos um centavo") << qint64(-1) << "-0,01";
    QTest::newRow("centena") << qint64(99999) << "999,99";
    QTest::newRow("milhar") << qint64(123456) << "1.234,56";
    QTest::newRow("milhar negativo") << qint64(-123456) << "-1.234,56";
    QTest::newRow("milhao") << qint64(100000000) << "1.000.000,00";
    // The extremes include the qint64 minimum, whose magnitude is one more than the maximum's.
    QTest::newRow("maximo") << std::numeric_limits<qint64>::max() << "92.233.720.368.547.758,07";
    QTest::newRow("minimo") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08";
}

void TstDinheiro::formata() {
    QFETCH(qint64, centavos);
    QFETCH(QString, texto);
    const Dinheiro d = Dinheiro::centavos(centavos);
    QCOMPARE(d.formata(), texto);
    // Compared with FormataValor only where the double holds the cents exactly.
    if (centavos > -(qint64(1) << 50) && centavos < (qint64(1) << 50))
        QCOMPARE(d.formata(), FormataValor(d.paraDouble()));
}

// Each row holds cents, a rate, the expected product for vezes, and the expected result for
// percentual, which divides by 100. For example, 123456 × 10 = 1234560, and 123456 × 10 / 100 =
// 12345.6, which rounds to 12346.
void TstDinheiro::taxas_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<double>("taxa");
    QTest::addColumn<qint64>("vezes");
    QTest::addColumn<qint64>("percentual");
    // 101 × 0.5 = 50.5 rounds to 51, and the percentual 0.505 rounds to 1; negatives mirror this.
    // 10000 / 3 gives 3333, and 33.33 gives 33.
    QTest::newRow("metade exata") << qint64(101) << 0.5 << qint64(51) << qint64(1);
    QTest::newRow("metade negativa") << qint64(-101) << 0.5 << qint64(-51) << qint64(-1);
    QTest::newRow("meio abaixo no binario") << qint64(1000) << 0.2675 << qint64(268) << qint64(3);
    QTest::newRow("dez por cento") << qint64(123456) << 10.0 << qint64(1234560) << qint64(12346);
    QTest::newRow("terco") << qint64(10000) << (1.0 / 3.0) << qint64(3333) << qint64(33);
    QTest::newRow("zero") << qint64(0) << 7.25 << qint64(0) << qint64(0);
}

void TstDinheiro::taxas() {
    QFETCH(qint64, centavos);
    QFETCH(double, taxa);
    QFETCH(qint64, vezes);
    QFETCH(qint64, percentual);
    const Dinheiro d = Dinheiro::centavos(centavos);
    QCOMPARE(d.vezes(taxa).emCentavos(), vezes);
    QCOMPARE(d.percentual(taxa).emCentavos(), percentual);
    // The same as the double routine the forms use today.
    QCOMPARE(d.vezes(taxa).paraDouble(), ArredondaCentavos(d.paraDouble() * taxa));
}

void TstDinheiro::comparacoesEForaDaFaixa() {
    const Dinheiro a = Dinheiro::centavos(150);
    const Dinheiro b = Dinheiro::centavos(-50);
    QVERIFY(a > b && b < a && a >= a && b <= b && a != b);
    QCOMPARE(a + b, Dinheiro::centavos(100));
    QCOMPARE(a - b, Dinheiro::centavos(200));
    QCOMPARE(-b, Dinheiro::centavos(50));
    QVERIFY(b.negativo() && !a.negativo() && Dinheiro().zero());
    Dinheiro c = a;
    c -= a;
    QVERIFY(c.zero());

    const Dinheiro maximo = Dinheiro::centavos(std::numeric_limits<qint64>::max());
    // Sums past the qint64 range throw overflow_error; -maximo - 2 would be one below the minimum.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo + Dinheiro::centavos(1));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -maximo - Dinheiro::centavos(2));
    // A product out of range, a NaN, or 1e300 from deDouble throws domain_error instead.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, maximo.vezes(2.0));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Dinheiro::deDouble(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Dinheiro::deDouble(1e300));
}

QUORVEL_QTEST_GUILESS_MAIN(TstDinheiro)
#include "tst_dinheiro.moc"
