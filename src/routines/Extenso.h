#pragma once
#include <QString>
#include <stdexcept>

// Amounts in Portuguese words, for receipts and payment authorizations. The texts keep the blanks of
// their pieces as they are joined (100 gives "Cem  reais", two blanks).

// An amount outside 0,01 .. 4294967295,99.
class ErroFaixa : public std::range_error {
public:
    ErroFaixa(const QString& valor, const QString& faixa);
    // "<amount> Valor fora da faixa 0,01..4294967295,99".
    QString texto() const { return m_texto; }
    // The range alone, "Valor fora da faixa 0,01..4294967295,99": what a screen that names the amount's
    // field tells (a receipt of 0,00 does not start with "0 ").
    QString faixa() const { return m_faixa; }

private:
    QString m_texto;
    QString m_faixa;
};

// A whole number in words ("Vinte e Um"); the empty text for 0.
QString NumeroPorExtenso(quint32 numero);

// An amount in reais and centavos ("Um real e Um centavo", "Cinquenta  centavos"). The amount is taken
// to the cent first. Throws ErroFaixa, message "<amount> Valor fora da faixa 0,01..4294967295,99",
// for an amount below 0,01 or above 4294967295,99 (and for NaN).
QString ValorPorExtenso(double valor);
