/*
 * Spells whole numbers and amounts of reais and centavos in Portuguese words, building each number
 * recursively from three word tables. ValorPorExtenso checks the range, rounds the amount to whole
 * cents, splits it into reais and centavos and spells each one through NumeroPorExtenso. An amount
 * out of range throws ErroFaixa, whose message shows its numbers through numeroGeral.
 */
#include "routines/Extenso.h"

#include <cmath>

// The range_error text and texto() hold the same "<amount> <range>" string; faixa() keeps only the
// range.
ErroFaixa::ErroFaixa(const QString& valor, const QString& faixa)
    : std::range_error((valor + QLatin1Char(' ') + faixa).toStdString()),
      m_texto(valor + QLatin1Char(' ') + faixa), m_faixa(faixa) {}

namespace {

// kUnidades is indexed by the number itself for 1..19, kDezenas by n / 10 and kCentenas by n /
// 100. Index 0 is never reached, because each branch only looks up a nonzero digit.
const char* const kUnidades[] = {
    "",    "Um",   "Dois", "Tres",  "Quatro",   "Cinco",  "Seis",      "Sete",      "Oito",    "Nove",
    "Dez", "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char* const kDezenas[] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char* const kCentenas[] = {"",           "Cem",        "Duzentos",   "Trezentos",  "Quatrocentos",
                                 "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

// The upper bound keeps the reais within quint32: 4294967295,99 gives 4294967295 reais and 99
// centavos.
const double kMenorExtenso = 0.01;
const double kMaiorExtenso = 4294967295.99;

// A number as the "%g" of the error message shows it: up to 15 significant digits, decimal comma,
// exponent written "E20" / "E-7" when the fixed form does not fit.
QString numeroGeral(double x) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Qt writes the exponent as "e+20"; toInt reads "+20" as 20, so 1e20 comes out as "1E20".
    QString texto = QString::number(x, 'g', 15);
    const int e = texto.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = texto.left(e);
        int expoente = texto.mid(e + 1).toInt();
        texto = mantissa + QLatin1Char('E') + QString::number(expoente);
    }
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

} // namespace

QString NumeroPorExtenso(quint32 n) {
    if (n == 0)
        return QString();
    if (n < 20)
        return QString::fromLatin1(kUnidades[n]);
    if (n < 100) {
        if (n % 10 == 0)
            return QString::fromLatin1(kDezenas[n / 10]) + QLatin1Char(' ');
        return QString::fromLatin1(kDezenas[n / 10]) + QLatin1String(" e ") + NumeroPorExtenso(n % 10);
    }
    if (n == 100)
        return QStringLiteral("Cem ");
    // 101..199 start with a blank and a lowercase word: 150 gives " cento e Cinquenta ".
    if (n < 200)
        return QLatin1String(" cento e ") + NumeroPorExtenso(n % 100);
    if (n < 1000) {
        if (n % 100 == 0)
            return QString::fromLatin1(kCentenas[n / 100]) + QLatin1Char(' ');
        return QString::fromLatin1(kCentenas[n / 100]) + QLatin1String(" e ") + NumeroPorExtenso(n % 100);
    }
    if (n < 1000000)
        return NumeroPorExtenso(n / 1000) + QLatin1String(" mil ") + NumeroPorExtenso(n % 1000);
    // Only 1 000 000 .. 1 999 999 take the singular. 4 000 000 000 reaches the last line and gives
    // "Quatro bilhões ", because the remainder 0 spells as empty.
    if (n < 2000000)
        return NumeroPorExtenso(n / 1000000) + QStringLiteral(" milhão ") + NumeroPorExtenso(n % 1000000);
    if (n < 1000000000)
        return NumeroPorExtenso(n / 1000000) + QStringLiteral(" milhões ") + NumeroPorExtenso(n % 1000000);
    if (n < 2000000000)
        return NumeroPorExtenso(n / 1000000000) + QStringLiteral(" bilhão ") +
               NumeroPorExtenso(n % 1000000000);
    return NumeroPorExtenso(n / 1000000000) + QStringLiteral(" bilhões ") + NumeroPorExtenso(n % 1000000000);
}

QString ValorPorExtenso(double valor) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(valor >= kMenorExtenso && valor <= kMaiorExtenso))
        throw ErroFaixa(numeroGeral(valor), QStringLiteral("Valor fora da faixa %1..%2")
                                                .arg(numeroGeral(kMenorExtenso), numeroGeral(kMaiorExtenso)));
    // Whole cents first, so that an amount carrying binary noise (6,9999999999) reads as the amount
    // it stands for and never as "... e Cem  centavos"; a half cent goes to the even cent.
    const qint64 totalCentavos = static_cast<qint64>(std::nearbyint(valor * 100.0));
    // 1234,56 gives 123456 cents, split into 1234 reais and 56 centavos.
    const quint32 reais = static_cast<quint32>(totalCentavos / 100);
    const quint32 centavos = static_cast<quint32>(totalCentavos % 100);

    QString texto = NumeroPorExtenso(reais);
    if (reais == 1)
        texto += QLatin1String(" real");
    else if (reais != 0)
        texto += QLatin1String(" reais");
    // 0,50 has no reais, so it reads "Cinquenta  centavos", with no leading " e ".
    if (centavos != 0) {
        if (reais != 0)
            texto += QLatin1String(" e ");
        texto += NumeroPorExtenso(centavos);
        texto += centavos == 1 ? QLatin1String(" centavo") : QLatin1String(" centavos");
    }
    return texto;
}
