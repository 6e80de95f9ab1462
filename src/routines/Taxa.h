#pragma once
#include "routines/Dinheiro.h"

#include <QString>
#include <cmath>
#include <optional>

// A rate or percentage (commission, discount, interest, fine): 15 means 15 %. Typed and shown with the
// decimal comma ("15,00", "12,50", "0,99"), never through the amount rule, which drops every "." and
// would read "15.00" as 1500. Kept as the double the columns hold, so a rate read from a row and
// written back without being typed again is exactly the stored value.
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

    // The value of a column as it is (a NULL read as 0 gives 0).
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

    double paraDouble() const { return m_valor; }
    // "0,00": two decimals, rounded, no thousands dot ("15,00", "12,35" for 12,345, "1500,00").
    QString formata() const;
    // "0": whole rates, rounded ("10").
    QString formataInteira() const;
    // The value whole, as short as it goes (up to six decimals): "15", "12,5", "12,345". Read back by
    // deTexto it gives the same value.
    QString texto() const;

    // pct % of an amount, rounded to the cent, halves away from zero (Dinheiro::percentual).
    Dinheiro sobre(const Dinheiro& base) const { return base.percentual(m_valor); }
    // pct % of a value not rounded at all, base × pct / 100 in that order: the overdue charges the
    // receivables keep on their rows are stored as computed and rounded only when shown.
    double sobreSemArredondar(double base) const { return base * m_valor / 100; }
    // The rate in hundredths, rounded: 0,995 gives 100 (a rate compared at two decimals).
    qint64 centesimos() const { return std::llround(m_valor * 100.0); }
    // The rate as a factor: 15 % gives 0,15.
    double fator() const { return m_valor / 100.0; }

    bool zero() const { return m_valor == 0.0; }
    bool positiva() const { return m_valor > 0.0; }

    Taxa operator-(const Taxa& o) const { return Taxa(m_valor - o.m_valor); }
    Taxa operator+(const Taxa& o) const { return Taxa(m_valor + o.m_valor); }

private:
    explicit Taxa(double v) : m_valor(v) {}
    double m_valor = 0.0;
};
