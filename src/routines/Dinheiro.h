#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class QVariant;

// Money: a whole number of centavos (64-bit), so that sums, differences and comparisons are exact.
// Built from typed text (taken as typed or refused: ValorDigitado) or from a double (rounded to the cent,
// halves away from zero, like ArredondaCentavos); written to the DOUBLE columns as paraDouble().
//
//   Dinheiro total;
//   for (const Dinheiro& p : parcelas) total += p;        // exact
//   if ((total - pago).zero()) ...                         // a settled document
//   q.bindValue(0, total.percentual(comissao).paraDouble());
//
// Arithmetic that leaves the 64-bit range throws std::overflow_error; a non-finite double or a rate
// whose result does not fit throws std::domain_error.
class Dinheiro {
public:
    Dinheiro() = default;

    static Dinheiro centavos(qint64 c);
    static Dinheiro deDouble(double valor);
    // A typed amount (ValorDigitado): "R$ 1.500,00", "-0,5", "1.234,567" (rounded to 1.234,57); nothing
    // when the text is no amount ("15.00", "7x5") or one larger than an amount column gives back.
    static std::optional<Dinheiro> deTexto(const QString& texto);
    // The largest amount deTexto takes (497.068.405.151,52): the largest that an amount column (a DOUBLE)
    // gives back as the same cents, written by paraDouble() and read by deDouble(). Its opposite is the
    // smallest.
    static Dinheiro maiorDigitado();
    // A text the program reads by the amount rule of TextoParaValor (a workbook cell): the digits and
    // the rightmost comma kept; nothing beyond maiorDigitado() either.
    static std::optional<Dinheiro> deNumeroDoTexto(const QString& texto);
    // An amount column as read from the database (deDouble of its value): NULL is zero, or no value
    // at all for deColunaOpcional.
    static Dinheiro deColuna(const QVariant& v);
    static std::optional<Dinheiro> deColunaOpcional(const QVariant& v);

    qint64 emCentavos() const { return m_centavos; }
    // The exact cents divided by 100: the value bound to SQL and written to the columns.
    double paraDouble() const;
    // "#,##0.00" in Brazilian form: 1.234,56  -1.234,56  0,00.
    QString formata() const;

    // value × taxa, value × pct / 100, rounded to the cent, halves away from zero.
    Dinheiro vezes(double taxa) const;
    Dinheiro percentual(double pct) const;

    bool zero() const { return m_centavos == 0; }
    bool negativo() const { return m_centavos < 0; }

    Dinheiro operator+(const Dinheiro& o) const;
    Dinheiro operator-(const Dinheiro& o) const;
    Dinheiro operator-() const;
    Dinheiro& operator+=(const Dinheiro& o);
    Dinheiro& operator-=(const Dinheiro& o);

    bool operator==(const Dinheiro& o) const { return m_centavos == o.m_centavos; }
    bool operator!=(const Dinheiro& o) const { return m_centavos != o.m_centavos; }
    bool operator<(const Dinheiro& o) const { return m_centavos < o.m_centavos; }
    bool operator<=(const Dinheiro& o) const { return m_centavos <= o.m_centavos; }
    bool operator>(const Dinheiro& o) const { return m_centavos > o.m_centavos; }
    bool operator>=(const Dinheiro& o) const { return m_centavos >= o.m_centavos; }

private:
    explicit Dinheiro(qint64 c) : m_centavos(c) {}
    // A plain number text ("-1234.5"), read digit by digit.
    static std::optional<Dinheiro> deNumero(const QString& numero);
    qint64 m_centavos = 0;
};
