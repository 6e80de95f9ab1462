#include "routines/Taxa.h"

#include "routines/TextoValor.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Up to six decimals, the trailing zeros dropped; "," for the decimals.
QString textoExato(double valor) {
    QString t = QString::number(valor, 'f', 6);
    const int ponto = t.indexOf(QLatin1Char('.'));
    int fim = t.size();
    while (fim > ponto + 1 && t.at(fim - 1) == QLatin1Char('0'))
        --fim;
    if (fim == ponto + 1)
        fim = ponto;
    t.truncate(fim);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.startsWith(QLatin1Char('-')) && !t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        t.remove(0, 1);
    return t;
}

} // namespace

namespace {
// Rates beyond this are no rates: the product with an amount must fit the arithmetic below.
constexpr double kMaiorTaxa = 1e9;
} // namespace

Taxa Taxa::deDouble(double percentual) {
    if (!std::isfinite(percentual) || std::fabs(percentual) > kMaiorTaxa)
        return Taxa();
    return Taxa(static_cast<qint64>(std::llround(percentual * 1e6)));
}

Dinheiro Taxa::sobre(const Dinheiro& base) const {
    // centavos × millionths / 100 000 000, halves away from zero, in 128 bits.
    const __int128 produto = static_cast<__int128>(base.emCentavos()) * m_milionesimos;
    const __int128 divisor = 100000000;
    __int128 q = produto / divisor;
    const __int128 r = produto % divisor;
    if ((r < 0 ? -r : r) * 2 >= divisor)
        q += produto < 0 ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw std::domain_error("valor monetário fora da faixa");
    return Dinheiro::centavos(static_cast<qint64>(q));
}

qint64 Taxa::centesimos() const {
    // Hundredths from millionths, halves away from zero.
    const qint64 q = m_milionesimos / 10000, r = m_milionesimos % 10000;
    if ((r < 0 ? -r : r) * 2 >= 10000)
        return q + (m_milionesimos < 0 ? -1 : 1);
    return q;
}

std::optional<Taxa> Taxa::deTexto(const QString& t) {
    // Thousands dots only in their places and only before a decimal comma ("1.234,5"): "1.5" and "1.500"
    // could be either, so they are no rate.
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:\\.[0-9]{3})+(?=,)|[0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = forma.match(t.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString inteiro = m.captured(2).remove(QLatin1Char('.')), decimais = m.captured(3);
    if (inteiro.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    // The digits as they are: the whole part and six decimals (a seventh rounds the sixth).
    if (inteiro.size() > 9)
        return std::nullopt;
    qint64 milionesimos = inteiro.isEmpty() ? 0 : inteiro.toLongLong() * 1000000;
    qint64 casa = 100000;
    for (int i = 0; i < decimais.size() && i < 6; ++i, casa /= 10)
        milionesimos += (decimais.at(i).unicode() - '0') * casa;
    if (decimais.size() > 6 && decimais.at(6) >= QLatin1Char('5'))
        ++milionesimos;
    return Taxa(m.captured(1) == QLatin1String("-") ? -milionesimos : milionesimos);
}

QString Taxa::sugestao(const QString& texto) {
    QString comVirgula = texto.trimmed();
    comVirgula.replace(QLatin1Char('.'), QLatin1Char(','));
    if (comVirgula == texto.trimmed() || !deTexto(comVirgula))
        return QString();
    return QStringLiteral(" (use a vírgula: %1)").arg(comVirgula);
}

QString Taxa::mensagemInvalida(const QString& texto) {
    return QStringLiteral("'%1' não é um valor válido").arg(texto.trimmed()) + sugestao(texto);
}

QString Taxa::formata() const {
    return FormataPercentual(paraDouble());
}

QString Taxa::formataInteira() const {
    return FormataTaxaInteira(paraDouble());
}

QString Taxa::texto() const {
    return textoExato(paraDouble());
}
