#pragma once
#include "routines/Dinheiro.h"

#include <QString>
#include <cmath>
#include <optional>

// A rate or percentage (commission, discount, interest, fine): 15 means 15 %. Typed and shown with the
// decimal comma ("15,00", "12,50", "0,99"), never through the amount rule, which drops every "." and
// would read "15.00" as 1500. Kept exactly, to six decimals (the columns hold doubles; a rate read from a
// row and written back without being typed again is the stored value), so that sums, differences and
// the amounts a rate gives are exact.
//
//   edcomissao->setText(Taxa::deDouble(q.value("comA").toDouble()).formata());   // "15,00"
//   (a field that must give back a stored 12,345 whole: MostraTaxaCampo/TextoTaxaCampo in ui/Convencoes.h)
//   const std::optional<Taxa> c = Taxa::deTexto(edcomissao->text());             // 15
//   if (!c) Mensagens::informa(this, Taxa::mensagemInvalida(edcomissao->text()));
//   const Dinheiro base = (*c - *d).sobre(premio);                               // 2.000,00 x 12,5 %
//   q.bindValue(0, c->paraDouble());
class Taxa {
public:
    Taxa() = default;

    // The value of a column, to six decimals (a NULL read as 0 gives 0).
    static Taxa deDouble(double percentual);
    // "15", "15,00", "12,5", "0,99", ",5", "-2,5", "1.234,5", blanks around: the number, with the
    // decimal comma. Nothing for an empty text and for anything else: a "." that is not a thousands
    // dot before a decimal comma ("1.5", "15.00" and "1.500" could be a decimal point), letters,
    // blanks inside, a second comma, a sign not in front.
    static std::optional<Taxa> deTexto(const QString& texto);
    // The message for a text deTexto refused: "'abc' não é um valor válido", and for a decimal point
    // the text to type instead: "'1.5' não é um valor válido (use a vírgula: 1,5)".
    static QString mensagemInvalida(const QString& texto);
    // The hint those messages end with: " (use a vírgula: 1,5)" when the text with commas for its dots
    // is a rate, otherwise empty.
    static QString sugestao(const QString& texto);

    double paraDouble() const { return static_cast<double>(m_milionesimos) / 1e6; }
    // "0,00": two decimals, rounded, no thousands dot ("15,00", "12,35" for 12,345, "1500,00").
    QString formata() const;
    // "0": whole rates, rounded ("10").
    QString formataInteira() const;
    // The value whole, as short as it goes (up to six decimals): "15", "12,5", "12,345". Read back by
    // deTexto it gives the same value.
    QString texto() const;

    // pct % of an amount, rounded to the cent, halves away from zero, computed exactly: the rate's
    // millionths times the centavos, in whole numbers (50,00 × (10,00 − 9,99) % is 0,01, not the 0,00 a
    // binary difference of the two rates gives).
    Dinheiro sobre(const Dinheiro& base) const;
    // The rate in hundredths, rounded: 0,995 gives 100 (a rate compared at two decimals).
    qint64 centesimos() const;
    // The rate as a factor: 15 % gives 0,15.
    double fator() const { return static_cast<double>(m_milionesimos) / 1e8; }

    bool zero() const { return m_milionesimos == 0; }
    bool positiva() const { return m_milionesimos > 0; }
    bool negativa() const { return m_milionesimos < 0; }

    // Sums and differences of rates are exact (a rate holds six decimals at most).
    Taxa operator-(const Taxa& o) const { return Taxa(m_milionesimos - o.m_milionesimos); }
    Taxa operator+(const Taxa& o) const { return Taxa(m_milionesimos + o.m_milionesimos); }
    bool operator==(const Taxa& o) const { return m_milionesimos == o.m_milionesimos; }
    bool operator!=(const Taxa& o) const { return m_milionesimos != o.m_milionesimos; }

private:
    explicit Taxa(qint64 milionesimos) : m_milionesimos(milionesimos) {}
    // The rate in millionths of a percentage point: 12,5 % is 12 500 000.
    qint64 m_milionesimos = 0;
};
