/*
 * Checks how typed field text is accepted or refused, and the wording of each refusal. Amounts are
 * data-driven: valor_data fills rows of text, an acceptance flag and an expected double, and
 * QtTest runs valor once per row. Each accepted amount is also compared with TextoParaValor. Whole
 * numbers, hours and plates are checked inline, where a refusal shows as an empty optional or an
 * invalid QTime. The last slot pins the full message text, including the hint at its end.
 */
#include "MainTeste.h"
#include "routines/Digitado.h"
#include "routines/TextoValor.h"

#include <QtTest>

// What a person types, taken as typed or refused: amounts, whole numbers, hours, plates, and the one
// wording each kind refuses with.
class TstDigitado : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the text, whether it must be accepted, and the expected value. Refused rows
    // carry 0.0, which valor never reads.
    void valor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<double>("valor");
        // Every well-formed amount keeps the value the amount rule always gave it.
        QTest::newRow("milhar e centavos") << "1.234,56" << true << 1234.56;
        QTest::newRow("sem milhar") << "1234,56" << true << 1234.56;
        QTest::newRow("negativo") << "-12,5" << true << -12.5;
        QTest::newRow("moeda") << "R$ 1.500,00" << true << 1500.0;
        // A trailing percent sign is accepted and the number is kept as typed, so "10%" gives 10,
        // not 0.1.
        QTest::newRow("por cento") << "10%" << true << 10.0;
        QTest::newRow("virgula no fim") << "1," << true << 1.0;
        QTest::newRow("so decimais") << ",5" << true << 0.5;
        // A dot followed by exactly three digits is read as a thousands separator. "1.5", "15.00"
        // and "1.23,5" below break that shape and are refused.
        QTest::newRow("milhar sem centavos") << "1.500" << true << 1500.0;
        QTest::newRow("milhoes") << "1.234.567,8" << true << 1234567.8;
        QTest::newRow("brancos em volta") << "  15,00  " << true << 15.0;
        QTest::newRow("mais") << "+7" << true << 7.0;
        QTest::newRow("moeda sem branco") << "R$15" << true << 15.0;
        // Typing slips are refused, never read as another amount.
        QTest::newRow("ponto decimal") << "15.00" << false << 0.0;
        QTest::newRow("ponto de uma casa") << "1.5" << false << 0.0;
        QTest::newRow("letra no meio") << "7x5" << false << 0.0;
        QTest::newRow("letras e pontos") << "12a.b50,7x" << false << 0.0;
        QTest::newRow("expoente") << "1e3" << false << 0.0;
        QTest::newRow("sinal no meio") << "12-5" << false << 0.0;
        QTest::newRow("duas virgulas") << "1,2,3" << false << 0.0;
        QTest::newRow("forma inglesa") << "1,234.56" << false << 0.0;
        QTest::newRow("milhar curto") << "1.23,5" << false << 0.0;
        QTest::newRow("branco no meio") << "1 500" << false << 0.0;
        // The sign may appear only once. "R$ -1.500,00", with the sign after the currency, is
        // accepted in tst_dinheiro.
        QTest::newRow("dois sinais") << "-R$ -5" << false << 0.0;
        QTest::newRow("so sinal") << "-" << false << 0.0;
        QTest::newRow("vazio") << "" << false << 0.0;
    }
    void valor() {
        QFETCH(QString, texto);
        QFETCH(bool, aceita);
        QFETCH(double, valor);
        const std::optional<double> v = ValorDigitado(texto);
        QCOMPARE(v.has_value(), aceita);
        // Refused rows stop here, so their placeholder value is never compared.
        if (!aceita)
            return;
        QCOMPARE(*v, valor);
        // Every accepted text must also give the same number through TextoParaValor, so the
        // stricter check never changes an accepted amount's value.
        QCOMPARE(*v, TextoParaValor(texto));
    }

    // Blanks around the number are trimmed and a leading minus is taken. Either decimal separator,
    // an inner blank, a trailing sign or an exponent is refused.
    void inteiro() {
        QCOMPARE(InteiroDigitado(QStringLiteral(" 45 ")), std::optional<qint64>(45));
        QCOMPARE(InteiroDigitado(QStringLiteral("-3")), std::optional<qint64>(-3));
        for (const char* t : {"", "abc", "1,5", "1.5", "4 5", "12-", "1e3"})
            QVERIFY2(!InteiroDigitado(QString::fromLatin1(t)), t);
    }

    void hora() {
        QCOMPARE(HoraDigitada(QStringLiteral("09:30")), QTime(9, 30));
        QCOMPARE(HoraDigitada(QStringLiteral("23:59")), QTime(23, 59));
        QCOMPARE(HoraDigitada(QStringLiteral("00:00")), QTime(0, 0));
        // A single minute digit followed by an unfilled "_" still reads as 9:05.
        QCOMPARE(HoraDigitada(QStringLiteral("9:5_")), QTime(9, 5));
        // Out-of-range parts (24:00, 12:60), masks that are still blank, letters, a missing colon
        // and empty text all give an invalid QTime.
        for (const char* t : {"25:99", "24:00", "12:60", "  :  ", "__:__", "ab:cd", "1230", ""})
            QVERIFY2(!HoraDigitada(QString::fromLatin1(t)).isValid(), t);
        // HoraDigitada makes both an untouched mask and a wrong hour invalid, and HoraEmBranco
        // tells them apart. A mask with any digit typed in, such as "1_:__", is not blank.
        QVERIFY(HoraEmBranco(QStringLiteral("  :  ")));
        QVERIFY(HoraEmBranco(QStringLiteral("__:__")));
        QVERIFY(!HoraEmBranco(QStringLiteral("1_:__")));
    }

    // The hyphen is dropped and letters are uppercased. The two shapes taken are three letters
    // plus four digits, and three letters, a digit, a letter and two digits.
    void placa() {
        QCOMPARE(PlacaDigitada(QStringLiteral("ABC-1234")),
                 std::optional<QString>(QStringLiteral("ABC1234")));
        QCOMPARE(PlacaDigitada(QStringLiteral("abc1d23")), std::optional<QString>(QStringLiteral("ABC1D23")));
        QCOMPARE(PlacaDigitada(QStringLiteral("FGH-1J23")),
                 std::optional<QString>(QStringLiteral("FGH1J23")));
        for (const char* t : {"ABC123", "ABC-123_", "AB1234", "1234567", "ABCD123", "ABC12D3", ""})
            QVERIFY2(!PlacaDigitada(QString::fromLatin1(t)), t);
    }

    // Each message quotes the text, names the field and ends with a hint in parentheses.
    void mensagens() {
        // When swapping dots and commas turns the typed text into an accepted amount, the hint
        // shows that swapped text: "15.00" gives 15,00 and "1,234.56" gives 1.234,56. Otherwise it
        // falls back to 1.500,00, as for "7x5".
        QCOMPARE(MensagemValorInvalido(QStringLiteral("15.00"), QStringLiteral("Anterior R$")),
                 QStringLiteral("'15.00' não é um valor válido no campo Anterior R$ (use a vírgula: 15,00)"));
        QCOMPARE(MensagemValorInvalido(QStringLiteral("1,234.56"), QStringLiteral("Valor")),
                 QStringLiteral("'1,234.56' não é um valor válido no campo Valor (use a vírgula: 1.234,56)"));
        QCOMPARE(MensagemValorInvalido(QStringLiteral("7x5"), QStringLiteral("Valor")),
                 QStringLiteral("'7x5' não é um valor válido no campo Valor (use a vírgula: 1.500,00)"));
        // An amount beyond what an amount column gives back: how far the field goes, never the same number
        // as the example (also when its dots and commas swapped are an amount).
        QCOMPARE(MensagemValorInvalido(QStringLiteral("12345678901234567890"), QStringLiteral("Valor")),
                 QStringLiteral("'12345678901234567890' não é um valor válido no campo Valor (o maior valor "
                                "aceito é 497.068.405.151,52)"));
        QCOMPARE(
            MensagemValorInvalido(QStringLiteral("-99.999.999.999.999.999.999,00"), QStringLiteral("Valor")),
            QStringLiteral("'-99.999.999.999.999.999.999,00' não é um valor válido no campo Valor (o menor "
                           "valor aceito é -497.068.405.151,52)"));
        QCOMPARE(MensagemValorInvalido(QStringLiteral("92.233.720.368.547.757,99"), QStringLiteral("Valor")),
                 QStringLiteral("'92.233.720.368.547.757,99' não é um valor válido no campo Valor (o maior "
                                "valor aceito é 497.068.405.151,52)"));
        // Swapping the separators here gives "99.999…,00", which is a well-formed amount but past
        // the limit. The hint therefore falls back to the fixed example.
        QCOMPARE(
            MensagemValorInvalido(QStringLiteral("99,999,999,999,999,999,999.00"), QStringLiteral("Valor")),
            QStringLiteral("'99,999,999,999,999,999,999.00' não é um valor válido no campo Valor (use a "
                           "vírgula: 1.500,00)"));
        // The quoted rate is trimmed (" 1.5 " is shown as '1.5'), and both texts get 1,5 as the
        // hint.
        QCOMPARE(MensagemTaxaInvalida(QStringLiteral(" 1.5 "), QStringLiteral("Taxa PME")),
                 QStringLiteral("'1.5' não é uma taxa válida no campo Taxa PME (use a vírgula: 1,5)"));
        QCOMPARE(MensagemTaxaInvalida(QStringLiteral("abc"), QStringLiteral("Taxa Ind.")),
                 QStringLiteral("'abc' não é uma taxa válida no campo Taxa Ind. (use a vírgula: 1,5)"));
        // A negative rate gets its own ending instead of a comma hint.
        QCOMPARE(MensagemTaxaNegativa(QStringLiteral("-2"), QStringLiteral("Taxa PME")),
                 QStringLiteral("'-2' não é uma taxa válida no campo Taxa PME (não pode ser negativa)"));
        QCOMPARE(MensagemPlacaInvalida(QStringLiteral("ABC-123_"), QStringLiteral("Placa")),
                 QStringLiteral("'ABC-123_' não é uma placa válida no campo Placa (use AAA9999 ou AAA9A99)"));
    }
};

QUORVEL_QTEST_GUILESS_MAIN(TstDigitado)
#include "tst_digitado.moc"
