/*
 * Data-driven Qt Test cases for the shared text routines, each slot paired with a _data slot whose
 * rows fix inputs and exact expected outputs, including the spacing of words and the handling of
 * malformed text. Parsing and formatting are checked against each other: shown amounts are read
 * back and compared to the cent, and parsed dates are turned back into text. Error paths are
 * checked by catching ErroConversao and ErroFaixa and comparing their texto() and what(). The
 * workbook listing cases build a fresh temporary folder of files and subfolders for every row, so
 * rows share no state.
 */
#include "MainTeste.h"
#include "routines/Calendario.h"
#include "routines/Documentos.h"
#include "routines/Extenso.h"
#include "routines/ListaPlanilhas.h"
#include "routines/TextoValor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

// The shared text routines: amounts, dates, amounts in words, taxpayer numbers, accents, calendar and
// the workbook file list. No database, no window.
class TstRotinas : public QObject {
    Q_OBJECT

private slots:
    void textoParaValor_data();
    void textoParaValor();
    void textoParaValorSemNumero_data();
    void textoParaValorSemNumero();
    void valorParaSql_data();
    void valorParaSql();
    void formatos_data();
    void formatos();
    void arredondaCentavos_data();
    void arredondaCentavos();
    void datasDigitadas_data();
    void datasDigitadas();
    void datasLidas_data();
    void datasLidas();

    void numeroPorExtenso_data();
    void numeroPorExtenso();
    void valorPorExtenso_data();
    void valorPorExtenso();
    void valorForaDaFaixa_data();
    void valorForaDaFaixa();

    void validaCpf_data();
    void validaCpf();
    void validaCnpj_data();
    void validaCnpj();
    void removeAcentos_data();
    void removeAcentos();

    void calendario_data();
    void calendario();

    void listaPlanilhas_data();
    void listaPlanilhas();
    void listaPlanilhasPastaVaziaOuAusente();
};

void TstRotinas::textoParaValor_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("esperado");
    QTest::newRow("milhar e decimais") << "1.234,56" << 1234.56;
    QTest::newRow("sem milhar") << "1234,56" << 1234.56;
    // Dots are dropped and the comma is the decimal point, so the American form reads as 1,23456 =
    // 1.23456; currency symbols, blanks and percent signs are ignored.
    QTest::newRow("formato americano") << "1,234.56" << 1.23456;
    QTest::newRow("moeda e brancos") << "R$ 1.500,00" << 1500.0;
    QTest::newRow("negativo") << "-12,5" << -12.5;
    QTest::newRow("positivo explicito") << "+7,25" << 7.25;
    // A sign only counts as the very first character: 12-5 gives 125, 5- gives 5, a blank before
    // the minus loses it, and of two leading minuses only the first is kept.
    QTest::newRow("sinal no meio") << "12-5" << 125.0;
    QTest::newRow("sinal no fim") << "5-" << 5.0;
    QTest::newRow("sinal depois de branco") << " -5" << 5.0;
    QTest::newRow("dois sinais") << "--5" << -5.0;
    // With several commas the text 1,2,3 reads as 12.3, so only the last comma acts as the decimal
    // point.
    QTest::newRow("varias virgulas") << "1,2,3" << 12.3;
    QTest::newRow("percentual") << "10%" << 10.0;
    QTest::newRow("inteiro") << "42" << 42.0;
    QTest::newRow("virgula no fim") << "1," << 1.0;
    QTest::newRow("virgula no inicio") << ",5" << 0.5;
    QTest::newRow("sinal e virgula") << "-,75" << -0.75;
    QTest::newRow("zero formatado") << "0,00" << 0.0;
    // Letters are discarded rather than read as an exponent, so 1e3 keeps only the digits 13.
    QTest::newRow("expoente ignorado") << "1e3" << 13.0;
    // At this size one step between doubles is about 9.5e-7, far above the 1e-9 tolerance below,
    // so the parse must land on exactly the same double as the literal.
    QTest::newRow("grande") << "4.294.967.295,99" << 4294967295.99;
}

void TstRotinas::textoParaValor() {
    QFETCH(QString, texto);
    QFETCH(double, esperado);
    const double valor = TextoParaValor(texto);
    // Both entry points must agree: the throwing TextoParaValor and TextoParaValorOpcional give
    // the same number for every parsable row, and the value is printed with 17 digits on failure
    // so a binary difference shows.
    QVERIFY2(std::fabs(valor - esperado) < 1e-9, qPrintable(QString::number(valor, 'g', 17)));
    const std::optional<double> opcional = TextoParaValorOpcional(texto);
    QVERIFY(opcional.has_value());
    QVERIFY(std::fabs(*opcional - esperado) < 1e-9);
}

void TstRotinas::textoParaValorSemNumero_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << "";
    QTest::newRow("so sinal") << "-";
    QTest::newRow("so virgula") << ",";
    QTest::newRow("letras") << "abc";
    QTest::newRow("moeda") << "R$ ";
    QTest::newRow("mascara vazia") << "  /  /    ";
    // A run of 400 nines is beyond the largest double (about 1.8e308), so it counts as no number
    // at all rather than as infinity.
    QTest::newRow("fora da faixa do double") << QString(400, QLatin1Char('9'));
}

void TstRotinas::textoParaValorSemNumero() {
    QFETCH(QString, texto);
    // For text with no number the optional form is empty and the throwing form raises
    // ErroConversao holding the exact input text; QFAIL marks the case where no exception came.
    QVERIFY(!TextoParaValorOpcional(texto).has_value());
    try {
        TextoParaValor(texto);
        QFAIL("sem exceção");
    } catch (const ErroConversao& e) {
        QCOMPARE(e.texto(), texto);
        QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("não é um valor válido")));
    }
}

void TstRotinas::valorParaSql_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // ValorParaSql only rewrites separators, dropping dots and turning the comma into a point;
    // other characters such as the currency sign stay, and empty text stays empty.
    QTest::newRow("milhar") << "1.234,56"
                            << "1234.56";
    QTest::newRow("zero") << "0,00"
                          << "0.00";
    QTest::newRow("negativo milhoes") << "-1.234.567,89"
                                      << "-1234567.89";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("letras copiadas") << "R$ 1,5"
                                     << "R$ 1.5";
}

void TstRotinas::valorParaSql() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(ValorParaSql(texto), esperado);
}

void TstRotinas::formatos_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("valorTexto");
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("inteira");
    // Each row checks three outputs of one value: the amount with thousands dots, the percentage
    // with two decimals and no grouping, and a whole-number rate.
    QTest::newRow("zero") << 0.0 << "0,00"
                          << "0,00"
                          << "0";
    QTest::newRow("milhar") << 1234.56 << "1.234,56"
                            << "1234,56"
                            << "1235";
    // Halves round away from zero in the whole-number rate: 1200.5 gives 1201 and -1234.5 gives
    // -1235.
    QTest::newRow("meio") << 1200.5 << "1.200,50"
                          << "1200,50"
                          << "1201";
    // 999.994 stays below the half cent, but 999.995 carries into the next thousand and gains a
    // separator, giving 1.000,00.
    QTest::newRow("centena") << 999.994 << "999,99"
                             << "999,99"
                             << "1000";
    QTest::newRow("arredonda para milhar") << 999.995 << "1.000,00"
                                           << "1000,00"
                                           << "1000";
    QTest::newRow("milhoes") << 1234567.891 << "1.234.567,89"
                             << "1234567,89"
                             << "1234568";
    QTest::newRow("negativo") << -1234.5 << "-1.234,50"
                              << "-1234,50"
                              << "-1235";
    // A negative value that rounds to zero is shown without a minus sign.
    QTest::newRow("negativo que some") << -0.001 << "0,00"
                                       << "0,00"
                                       << "0";
    // 2.675 and 1.005 are stored as doubles slightly below the half cent, yet they must still
    // round up to 2,68 and 1,01.
    QTest::newRow("meio centavo binario") << 2.675 << "2,68"
                                          << "2,68"
                                          << "3";
    QTest::newRow("um centavo e meio") << 1.005 << "1,01"
                                       << "1,01"
                                       << "1";
    QTest::newRow("grande") << 4294967295.99 << "4.294.967.295,99"
                            << "4294967295,99"
                            << "4294967296";
}

void TstRotinas::formatos() {
    QFETCH(double, valor);
    QFETCH(QString, valorTexto);
    QFETCH(QString, percentual);
    QFETCH(QString, inteira);
    QCOMPARE(FormataValor(valor), valorTexto);
    QCOMPARE(FormataPercentual(valor), percentual);
    // The shown text is read back with TextoParaValor and compared with ArredondaCentavos within a
    // tenth of a cent, tying formatting, parsing and rounding together.
    QCOMPARE(FormataTaxaInteira(valor), inteira);
    // What is shown reads back as the same amount, to the cent.
    QVERIFY(std::fabs(TextoParaValor(valorTexto) - ArredondaCentavos(valor)) < 0.001);
}

void TstRotinas::arredondaCentavos_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("exato") << 10.25 << qint64(1025);
    // Exact halves go away from zero: 0.125 gives 13 cents and -0.125 gives -13.
    QTest::newRow("meio acima") << 0.125 << qint64(13);
    QTest::newRow("meio binario abaixo") << 2.675 << qint64(268);
    QTest::newRow("meio negativo") << -0.125 << qint64(-13);
    // Sum noise must vanish: 0.1 + 0.2 is 0.30000000000000004 as a double and 6.9999999999 is
    // 1e-10 short of 7, yet they give 30 and 700 cents, while 1.0049 stays at 100 because it is
    // below the half cent.
    QTest::newRow("ruido de soma") << (0.1 + 0.2) << qint64(30);
    QTest::newRow("ruido abaixo do inteiro") << 6.9999999999 << qint64(700);
    QTest::newRow("abaixo do meio") << 1.0049 << qint64(100);
}

void TstRotinas::arredondaCentavos() {
    QFETCH(double, valor);
    QFETCH(qint64, centavos);
    const double r = ArredondaCentavos(valor);
    // This check goes through llround, so it measures the cent count; the next demands equality
    // with centavos / 100, so the routine must return exactly that double, e.g. 2.68 for 268, not
    // a near neighbour.
    QCOMPARE(qint64(std::llround(r * 100.0)), centavos);
    // The rounded value is the nearest double to the cent value itself.
    QCOMPARE(r, double(centavos) / 100.0);
}

void TstRotinas::datasDigitadas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("sql");
    // DataParaSql rearranges the typed fields into year/month/day without validating them, so
    // impossible dates keep their digits (31/02/2024 gives 2024/02/31) while TextoParaData returns
    // a null QDate.
    QTest::newRow("normal") << "05/03/2024" << false << QDate(2024, 3, 5) << "2024/03/05";
    // Empty masks in several forms (DataVazia, plain empty text, //, underscores) all count as
    // blank and become 0000/00/00; all-zero digits are not blank but give the same SQL text.
    QTest::newRow("mascara vazia") << DataVazia() << true << QDate() << "0000/00/00";
    QTest::newRow("texto vazio") << "" << true << QDate() << "0000/00/00";
    QTest::newRow("mascara do qt vazia") << "//" << true << QDate() << "0000/00/00";
    QTest::newRow("sublinhados") << "__/__/____" << true << QDate() << "0000/00/00";
    QTest::newRow("impossivel") << "31/02/2024" << false << QDate() << "2024/02/31";
    QTest::newRow("29 fev bissexto") << "29/02/2024" << false << QDate(2024, 2, 29) << "2024/02/29";
    QTest::newRow("29 fev comum") << "29/02/2023" << false << QDate() << "2023/02/29";
    QTest::newRow("mes 13") << "01/13/2024" << false << QDate() << "2024/13/01";
    // The fields are cut by position, not by value: the incomplete year, 20 plus two blanks, and
    // blank-padded day and month are copied as they stand, while blanks around digits still parse,
    // so " 5/ 3/2024" reads as 5 March 2024.
    QTest::newRow("incompleta") << "05/03/20  " << false << QDate() << "20  /03/05";
    QTest::newRow("digitos com brancos") << " 5/ 3/2024" << false << QDate(2024, 3, 5) << "2024/ 3/ 5";
    // Letters are moved like digits, giving efgh/cd/ab and a null date.
    QTest::newRow("letras") << "ab/cd/efgh" << false << QDate() << "efgh/cd/ab";
    QTest::newRow("zeros") << "00/00/0000" << false << QDate() << "0000/00/00";
}

void TstRotinas::datasDigitadas() {
    QFETCH(QString, texto);
    QFETCH(bool, vazia);
    QFETCH(QDate, data);
    QFETCH(QString, sql);
    QCOMPARE(isBlankDate(texto), vazia);
    QCOMPARE(TextoParaData(texto), data);
    QCOMPARE(DataParaSql(texto), sql);
}

void TstRotinas::datasLidas_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sql");
    QTest::newRow("normal") << QDate(2024, 3, 5) << "05/03/2024"
                            << "2024/03/05";
    QTest::newRow("nula") << QDate() << ""
                          << "0000/00/00";
    // A null date and 30 December 1899 both show as empty text and 0000/00/00, while the day
    // before prints normally, so that one date is treated as empty as well.
    QTest::newRow("dia zero") << QDate(1899, 12, 30) << ""
                              << "0000/00/00";
    QTest::newRow("vespera do dia zero") << QDate(1899, 12, 31) << "31/12/1899"
                                         << "1899/12/31";
}

void TstRotinas::datasLidas() {
    QFETCH(QDate, data);
    QFETCH(QString, texto);
    QFETCH(QString, sql);
    QCOMPARE(DataParaTexto(data), texto);
    QCOMPARE(DataParaSql(data), sql);
    // The round trip is only checked when there is text, since empty text comes back as a null
    // date, not as 30/12/1899.
    if (!texto.isEmpty())
        QCOMPARE(TextoParaData(texto), data);
    // The blank mask is two blanks, slash, two blanks, slash, four blanks, matching the dd/mm/yyyy
    // field widths.
    QCOMPARE(DataVazia(), QStringLiteral("  /  /    "));
}

void TstRotinas::numeroPorExtenso_data() {
    QTest::addColumn<quint32>("numero");
    QTest::addColumn<QString>("esperado");
    // Zero gives empty text, and the expected strings keep their spacing exactly: a round tens or
    // hundreds word ends in a blank, and 101 starts with a blank and a lowercase cento, so callers
    // joining these pieces see the same spaces.
    QTest::newRow("0") << 0u << "";
    QTest::newRow("1") << 1u << "Um";
    QTest::newRow("3") << 3u << "Tres";
    QTest::newRow("19") << 19u << "Dezenove";
    QTest::newRow("20") << 20u << "Vinte ";
    QTest::newRow("21") << 21u << "Vinte e Um";
    QTest::newRow("99") << 99u << "Noventa e Nove";
    QTest::newRow("100") << 100u << "Cem ";
    QTest::newRow("101") << 101u << " cento e Um";
    QTest::newRow("150") << 150u << " cento e Cinquenta ";
    QTest::newRow("200") << 200u << "Duzentos ";
    QTest::newRow("999") << 999u << "Novecentos e Noventa e Nove";
    QTest::newRow("1000") << 1000u << "Um mil ";
    QTest::newRow("1001") << 1001u << "Um mil Um";
    QTest::newRow("2500") << 2500u << "Dois mil Quinhentos ";
    // Blanks add up where pieces meet: 100000 gives Cem with two blanks before mil, and 1500000
    // carries the same double blank inside.
    QTest::newRow("100000") << 100000u << "Cem  mil ";
    QTest::newRow("1000000") << 1000000u << QStringLiteral("Um milhão ");
    QTest::newRow("1500000") << 1500000u << QStringLiteral("Um milhão Quinhentos  mil ");
    QTest::newRow("2000000") << 2000000u << QStringLiteral("Dois milhões ");
    QTest::newRow("1000000000") << 1000000000u << QStringLiteral("Um bilhão ");
    // 4294967295 is the quint32 maximum, the largest number this routine takes, and its words end
    // without a trailing blank because the last group ends in units.
    QTest::newRow("maximo") << 4294967295u
                            << QStringLiteral(
                                   "Quatro bilhões Duzentos e Noventa e Quatro milhões Novecentos e "
                                   "Sessenta e Sete mil Duzentos e Noventa e Cinco");
}

void TstRotinas::numeroPorExtenso() {
    QFETCH(quint32, numero);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroPorExtenso(numero), esperado);
}

void TstRotinas::valorPorExtenso_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    // Amounts join the number in words with real or reais and centavo or centavos, singular only
    // for exactly one, and the cents part is left out when there are no cents.
    QTest::newRow("1") << 1.0 << "Um real";
    QTest::newRow("2") << 2.0 << "Dois reais";
    QTest::newRow("21") << 21.0 << "Vinte e Um reais";
    QTest::newRow("1,01") << 1.01 << "Um real e Um centavo";
    // The spacing of NumeroPorExtenso carries over: a round value like 0,50 or 100 keeps its
    // trailing blank before the unit word, giving two blanks.
    QTest::newRow("0,50") << 0.5 << "Cinquenta  centavos";
    QTest::newRow("0,01") << 0.01 << "Um centavo";
    QTest::newRow("100") << 100.0 << "Cem  reais";
    QTest::newRow("150") << 150.0 << " cento e Cinquenta  reais";
    QTest::newRow("1000") << 1000.0 << "Um mil  reais";
    QTest::newRow("2000000") << 2000000.0 << QStringLiteral("Dois milhões  reais");
    QTest::newRow("1234,56") << 1234.56
                             << "Um mil Duzentos e Trinta e Quatro reais e Cinquenta e Seis centavos";
    QTest::newRow("0,29") << 0.29 << "Vinte e Nove centavos";
    // Unlike ArredondaCentavos, which gives 13 cents for 0.125, this routine turns 0.125 into Doze
    // centavos, an exact half going to the even cent.
    QTest::newRow("meio centavo ao par") << 0.125 << "Doze centavos";
    // Noise just below a whole number still gives the whole amount, and a fraction below one cent
    // is dropped: 5.001 is only Cinco reais.
    QTest::newRow("ruido abaixo do inteiro") << 6.9999999999 << "Sete reais";
    QTest::newRow("fracao abaixo do centavo") << 5.001 << "Cinco reais";
    // The top of the range, 4294967295.99, needs both the quint32 maximum in words and 99 cents.
    QTest::newRow("maximo") << 4294967295.99
                            << QStringLiteral(
                                   "Quatro bilhões Duzentos e Noventa e Quatro milhões Novecentos e "
                                   "Sessenta e Sete mil Duzentos e Noventa e Cinco reais e "
                                   "Noventa e Nove centavos");
}

void TstRotinas::valorPorExtenso() {
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(ValorPorExtenso(valor), esperado);
}

void TstRotinas::valorForaDaFaixa_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensagem");
    // Anything outside 0.01 to 4294967295.99, including NaN, raises ErroFaixa whose text is the
    // value with a decimal comma (0,009, -5,5, 1E20, NAN) followed by the range.
    QTest::newRow("zero") << 0.0 << "0 Valor fora da faixa 0,01..4294967295,99";
    QTest::newRow("negativo") << -5.5 << "-5,5 Valor fora da faixa 0,01..4294967295,99";
    QTest::newRow("abaixo do centavo") << 0.009 << "0,009 Valor fora da faixa 0,01..4294967295,99";
    QTest::newRow("acima do maximo") << 4294967296.0 << "4294967296 Valor fora da faixa 0,01..4294967295,99";
    QTest::newRow("enorme") << 1e20 << "1E20 Valor fora da faixa 0,01..4294967295,99";
    QTest::newRow("nan") << std::nan("") << "NAN Valor fora da faixa 0,01..4294967295,99";
}

void TstRotinas::valorForaDaFaixa() {
    QFETCH(double, valor);
    QFETCH(QString, mensagem);
    try {
        ValorPorExtenso(valor);
        QFAIL("sem exceção");
    } catch (const ErroFaixa& e) {
        // texto() and what() must carry the same message, so code showing either one gets both the
        // value and the range.
        QCOMPARE(e.texto(), mensagem);
        QCOMPARE(QString::fromStdString(e.what()), mensagem);
    }
}

void TstRotinas::validaCpf_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // Separators anywhere are ignored, so dots, dashes and slashes may break up the digits freely,
    // but a blank, a letter or an underscore in the body rejects the number.
    QTest::newRow("so digitos") << "52998224725" << true;
    QTest::newRow("pontuado") << "529.982.247-25" << true;
    QTest::newRow("separadores em qualquer lugar") << "5/2-9.9822.4725" << true;
    QTest::newRow("outro valido") << "12345678909" << true;
    QTest::newRow("ultimo digito trocado") << "52998224724" << false;
    QTest::newRow("penultimo digito trocado") << "52998224715" << false;
    // Repeated-digit numbers are accepted, and so are lengths other than eleven when the check
    // digits match: ten digits, two zeros and a 32-character run all pass, while one character or
    // empty text fails.
    QTest::newRow("onze zeros") << "00000000000" << true;
    QTest::newRow("onze uns") << "11111111111" << true;
    QTest::newRow("dez digitos em regra invalido") << "5299822472" << false;
    QTest::newRow("dez digitos que batem") << "1234567862" << true;
    QTest::newRow("dois zeros") << "00" << true;
    QTest::newRow("um caractere") << "0" << false;
    QTest::newRow("vazio") << "" << false;
    // A valid CNPJ is rejected as a CPF, and the CNPJ table below rejects a valid CPF in turn.
    QTest::newRow("cnpj valido") << "11222333000181" << false;
    QTest::newRow("pesos negativos resto truncado") << QString(30, QLatin1Char('9')) + "00" << true;
    QTest::newRow("branco no corpo") << "529 82247-25" << false;
    QTest::newRow("letra no corpo") << "5299822A725" << false;
    QTest::newRow("sublinhado da mascara") << "529982247_25" << false;
    // A trailing blank after the last check digit is also rejected.
    QTest::newRow("branco no digito dado") << "52998224725 " << false;
}

void TstRotinas::validaCpf() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(texto), valido);
}

void TstRotinas::validaCnpj_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("so digitos") << "11222333000181" << true;
    QTest::newRow("pontuado") << "11.222.333/0001-81" << true;
    QTest::newRow("ultimo digito trocado") << "11222333000182" << false;
    QTest::newRow("penultimo digito trocado") << "11222333000171" << false;
    // The CNPJ rows mirror the CPF ones: fourteen zeros and two zeros pass, a single character or
    // empty text fails, and letters or blanks in the body are refused.
    QTest::newRow("catorze zeros") << "00000000000000" << true;
    QTest::newRow("dois zeros") << "00" << true;
    QTest::newRow("um caractere") << "1" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("cpf valido") << "52998224725" << false;
    QTest::newRow("pesos negativos resto truncado") << QString(30, QLatin1Char('9')) + "00" << true;
    QTest::newRow("letra no corpo") << "11.222.333/OOO1-81" << false;
    QTest::newRow("branco no corpo") << "11 222333000181" << false;
}

void TstRotinas::validaCnpj() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(texto), valido);
}

void TstRotinas::removeAcentos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // Each listed lower and upper case vowel with acute, grave, circumflex, diaeresis or tilde,
    // plus c cedilla, maps to its plain letter one for one.
    QTest::newRow("tabela inteira") << QStringLiteral("áàâäãéèêëíìîïóòôöõúùûüçÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇ")
                                    << QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC");
    QTest::newRow("cidade") << QStringLiteral("SÃO JOSÉ DO RIO PRETO")
                            << QStringLiteral("SAO JOSE DO RIO PRETO");
    QTest::newRow("minusculas") << QStringLiteral("Ribeirão Preto, Maringá, Içara")
                                << QStringLiteral("Ribeirao Preto, Maringa, Icara");
    QTest::newRow("sem acentos") << QStringLiteral("Curitiba 123 - PR")
                                 << QStringLiteral("Curitiba 123 - PR");
    // Accented characters outside that table, such as ñ, ý and å, and the ordinal indicators are
    // left unchanged.
    QTest::newRow("fora da tabela") << QStringLiteral("ñÑýåªº") << QStringLiteral("ñÑýåªº");
    QTest::newRow("vazio") << QString() << QString();
}

void TstRotinas::removeAcentos() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    const QString original = texto;
    const QString resultado = RemoveAcentos(texto);
    QCOMPARE(resultado, esperado);
    // The result has the same length as the input, and the argument itself is left as it was,
    // checked against a copy taken before the call.
    QCOMPARE(resultado.size(), texto.size());
    QCOMPARE(texto, original);
}

void TstRotinas::calendario_data() {
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("bissexto");
    QTest::addColumn<int>("dias");
    // Leap years follow the Gregorian rule, so 1900 and 2100 are common while 2000 and 2024 are
    // leap.
    QTest::newRow("fev 1900") << 1900 << 2 << false << 28;
    QTest::newRow("fev 2000") << 2000 << 2 << true << 29;
    QTest::newRow("fev 2023") << 2023 << 2 << false << 28;
    QTest::newRow("fev 2024") << 2024 << 2 << true << 29;
    QTest::newRow("fev 2100") << 2100 << 2 << false << 28;
    QTest::newRow("jan 2024") << 2024 << 1 << true << 31;
    QTest::newRow("abr 2024") << 2024 << 4 << true << 30;
    QTest::newRow("jul 2023") << 2023 << 7 << false << 31;
    QTest::newRow("ago 2023") << 2023 << 8 << false << 31;
    QTest::newRow("nov 2023") << 2023 << 11 << false << 30;
    QTest::newRow("dez 2023") << 2023 << 12 << false << 31;
    // A month outside 1 to 12 gives zero days instead of failing; the cross-check with
    // QDate::daysInMonth runs only for valid months, since QDate(ano, 0, 1) would be invalid.
    QTest::newRow("mes zero") << 2024 << 0 << true << 0;
    QTest::newRow("mes 13") << 2024 << 13 << true << 0;
}

void TstRotinas::calendario() {
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(bool, bissexto);
    QFETCH(int, dias);
    QCOMPARE(AnoBissexto(ano), bissexto);
    QCOMPARE(DiasDoMes(ano, mes), dias);
    if (mes >= 1 && mes <= 12)
        QCOMPARE(DiasDoMes(ano, mes), QDate(ano, mes, 1).daysInMonth());
}

namespace {
// Creates an empty file at caminho; opening it for writing is enough to bring it into existence.
void criaArquivo(const QString& caminho) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

void TstRotinas::listaPlanilhas_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QStringList>("esperado");
    // The mask matches without regard to case, and *.xls also takes .xlsx and .xlsm names, hidden
    // names and names with extra dots, but not .xl or .xls.bak, while *.xlsx stays narrow.
    QTest::newRow("xls pega xlsx") << "*.xls" << QStringList{".oculta.xls", "A.XLS",  "b.xls",
                                                             "c.xlsx",      "d.Xlsm", "e.v2.xls"};
    QTest::newRow("xlsx") << "*.xlsx" << QStringList{"c.xlsx"};
    // *.* lists every file, even one without a dot such as LEIAME, the same as a lone asterisk.
    QTest::newRow("tudo") << "*.*" << QStringList{".oculta.xls", "A.XLS",    "LEIAME", "b.xls",     "c.xlsx",
                                                  "d.Xlsm",      "e.v2.xls", "f.xl",   "g.xls.bak", "h.txt"};
    QTest::newRow("asterisco") << "*"
                               << QStringList{".oculta.xls", "A.XLS",    "LEIAME", "b.xls",     "c.xlsx",
                                              "d.Xlsm",      "e.v2.xls", "f.xl",   "g.xls.bak", "h.txt"};
    // ?.TXT matches h.txt, so case is ignored for single-character wildcards and extensions too.
    QTest::newRow("interrogacao") << "?.TXT" << QStringList{"h.txt"};
    QTest::newRow("nome fixo") << "b.xls" << QStringList{"b.xls"};
    QTest::newRow("nada") << "*.pdf" << QStringList{};
}

void TstRotinas::listaPlanilhas() {
    QFETCH(QString, mascara);
    QFETCH(QStringList, esperado);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir pasta(tmp.path());
    for (const char* nome : {".oculta.xls", "A.XLS", "b.xls", "c.xlsx", "d.Xlsm", "e.v2.xls", "f.xl",
                             "g.xls.bak", "h.txt", "LEIAME"})
        criaArquivo(pasta.filePath(QString::fromLatin1(nome)));
    // Folders never appear, whatever their names.
    QVERIFY(pasta.mkdir(QStringLiteral("sub.xls")));
    // Amil holds an .xls file that must not appear, so the listing does not descend into
    // subfolders, and the folder sub.xls made above must not appear either.
    QVERIFY(pasta.mkdir(QStringLiteral("Amil")));
    criaArquivo(pasta.filePath(QStringLiteral("Amil/dentro.xls")));

    // The mask is joined to the folder path; the result holds bare file names, sorted on both
    // sides here because no order is required.
    QStringList lista = ListaPlanilhas(pasta.filePath(mascara));
    lista.sort();
    esperado.sort();
    QCOMPARE(lista, esperado);
}

void TstRotinas::listaPlanilhasPastaVaziaOuAusente() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir pasta(tmp.path());
    // An empty folder and a missing folder both give an empty list rather than an error.
    QVERIFY(ListaPlanilhas(pasta.filePath(QStringLiteral("*.xls"))).isEmpty());
    QVERIFY(ListaPlanilhas(pasta.filePath(QStringLiteral("nao_existe/*.xls"))).isEmpty());
    // A mask inside a subfolder lists that subfolder's files by bare name, without the folder in
    // front.
    QVERIFY(pasta.mkdir(QStringLiteral("Vaviz")));
    criaArquivo(pasta.filePath(QStringLiteral("Vaviz/extrato.xls")));
    QCOMPARE(ListaPlanilhas(pasta.filePath(QStringLiteral("Vaviz/*.xls"))), QStringList{"extrato.xls"});
}

QUORVEL_QTEST_GUILESS_MAIN(TstRotinas)
#include "tst_rotinas.moc"
