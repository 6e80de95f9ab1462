#include "routines/Dinheiro.h"

#include <QVariant>

#include "routines/Digitado.h"
#include "routines/TextoValor.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();

// The most centavos an amount column gives back as written: the columns are DOUBLE, and the cents
// written as paraDouble() come back from deDouble() as the same cents up to here (and their opposites);
// the next one comes back as another figure (deDouble's nudge, which grows with the amount, passes half
// a centavo there), and far above it the column's value no longer fits the type at all.
constexpr qint64 kMaiorNaColuna = Q_INT64_C(49706840515152);

// Rounds a number of centavos to a whole one, halves away from zero. The value is nudged by a few units
// of its last place so that a decimal half stored a hair below it (267.49999999999997) still goes up,
// as ArredondaCentavos does.
qint64 arredondaCentavos(long double x) {
    if (!std::isfinite(x))
        throw std::domain_error("valor monetário inválido");
    const long double ajuste = std::fabs(x) * 1e-14L;
    const long double r = std::round(x + std::copysign(ajuste, x));
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L)
        throw std::domain_error("valor monetário fora da faixa");
    return static_cast<qint64>(r);
}

qint64 soma(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("valor monetário fora da faixa");
    return r;
}

qint64 subtrai(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw std::overflow_error("valor monetário fora da faixa");
    return r;
}

} // namespace

Dinheiro Dinheiro::centavos(qint64 c) {
    return Dinheiro(c);
}

Dinheiro Dinheiro::deDouble(double valor) {
    return Dinheiro(arredondaCentavos(static_cast<long double>(valor) * 100.0L));
}

std::optional<Dinheiro> Dinheiro::deTexto(const QString& texto) {
    return deNumero(NumeroDoValorDigitado(texto));
}

Dinheiro Dinheiro::maiorDigitado() {
    return Dinheiro(kMaiorNaColuna);
}

std::optional<Dinheiro> Dinheiro::deNumeroDoTexto(const QString& texto) {
    return deNumero(NumeroDoTextoValor(texto));
}

std::optional<Dinheiro> Dinheiro::deNumero(const QString& numero) {
    if (numero.isEmpty())
        return std::nullopt;
    // Read the decimal text digit by digit, so that no binary fraction comes between the text and the
    // cents: "0,10" is exactly 10 centavos.
    int i = 0;
    bool negativo = false;
    if (numero.at(0) == QLatin1Char('-') || numero.at(0) == QLatin1Char('+')) {
        negativo = numero.at(0) == QLatin1Char('-');
        ++i;
    }
    qint64 inteiro = 0;
    for (; i < numero.size() && numero.at(i) != QLatin1Char('.'); ++i) {
        const int d = numero.at(i).unicode() - '0';
        if (inteiro > (kMaximo / 100 - 1 - d) / 10)
            return std::nullopt;
        inteiro = inteiro * 10 + d;
    }
    qint64 fracao = 0; // the first two decimals
    bool meio = false; // the third decimal is 5 or more: round away from zero
    if (i < numero.size()) {
        ++i; // the point
        for (int casa = 0; i < numero.size(); ++i, ++casa) {
            const int d = numero.at(i).unicode() - '0';
            if (casa < 2)
                fracao = fracao * 10 + d;
            else if (casa == 2)
                meio = d >= 5;
        }
        // "1.5" is fifty centavos.
        const int casas = numero.size() - numero.indexOf(QLatin1Char('.')) - 1;
        if (casas == 1)
            fracao *= 10;
    }
    qint64 c = inteiro * 100 + fracao + (meio ? 1 : 0);
    if (c < 0 || c > kMaiorNaColuna)
        return std::nullopt;
    return Dinheiro(negativo ? -c : c);
}

double Dinheiro::paraDouble() const {
    return static_cast<double>(m_centavos) / 100.0;
}

QString Dinheiro::formata() const {
    // The magnitude as unsigned, so that the most negative value has one too.
    const quint64 absoluto = m_centavos < 0 ? quint64(0) - quint64(m_centavos) : quint64(m_centavos);
    QString inteiro = QString::number(absoluto / 100);
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    const quint64 resto = absoluto % 100;
    QString texto = m_centavos < 0 ? QStringLiteral("-") : QString();
    texto += inteiro + QLatin1Char(',') + QLatin1Char(char('0' + resto / 10)) +
             QLatin1Char(char('0' + resto % 10));
    return texto;
}

Dinheiro Dinheiro::vezes(double taxa) const {
    return Dinheiro(arredondaCentavos(static_cast<long double>(m_centavos) * taxa));
}

Dinheiro Dinheiro::percentual(double pct) const {
    return Dinheiro(arredondaCentavos(static_cast<long double>(m_centavos) * pct / 100.0L));
}

Dinheiro Dinheiro::operator+(const Dinheiro& o) const {
    return Dinheiro(soma(m_centavos, o.m_centavos));
}

Dinheiro Dinheiro::operator-(const Dinheiro& o) const {
    return Dinheiro(subtrai(m_centavos, o.m_centavos));
}

Dinheiro Dinheiro::operator-() const {
    return Dinheiro(subtrai(0, m_centavos));
}

Dinheiro& Dinheiro::operator+=(const Dinheiro& o) {
    m_centavos = soma(m_centavos, o.m_centavos);
    return *this;
}

Dinheiro& Dinheiro::operator-=(const Dinheiro& o) {
    m_centavos = subtrai(m_centavos, o.m_centavos);
    return *this;
}

Dinheiro Dinheiro::deColuna(const QVariant& v) {
    return v.isNull() ? Dinheiro() : deDouble(v.toDouble());
}

std::optional<Dinheiro> Dinheiro::deColunaOpcional(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return deDouble(v.toDouble());
}
