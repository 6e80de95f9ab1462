#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// Amounts and dates as the users type and see them: Brazilian form (1.234,56 and dd/mm/yyyy),
// whatever the locale of the machine.

// A typed text that holds no number at all (empty, "-", ",", letters only).
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString& texto);
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// Typed amount to number. Keeps the digits, a "+" or "-" that is the very first character, and the
// rightmost decimal comma; every other character (thousands dots, "R$", blanks, letters, a sign
// elsewhere, the other commas) is dropped. "R$ 1.500,00" gives 1500, "12-5" gives 125, "1,2,3" gives
// 12.3. Throws ErroConversao when no digit is left.
double TextoParaValor(const QString& texto);
// The same rule without the exception: no value when the text holds no number.
std::optional<double> TextoParaValorOpcional(const QString& texto);
// The plain number text that rule keeps: an optional sign, digits, and "." with digits on both sides
// ("R$ 1.500,5" gives "1500.5", ",5" gives "0.5"). Empty when the text holds no digit.
QString NumeroDoTextoValor(const QString& texto);

// True when the text holds nothing but blanks.
bool EmBranco(const QString& texto);

// A typed whole number (blanks around it ignored); no value for an empty text or one that is not a
// whole number.
std::optional<int> TextoParaInteiro(const QString& texto);

// An amount as shown ("1.234,56") to the plain number text of a statement ("1234.56"): every "." is
// dropped and every "," becomes "."; everything else is copied as it is.
QString ValorParaSql(const QString& texto);

// Money rounded to the cent, halves away from zero (2,675 gives 2,68 although its binary value lies a
// hair below the half).
double ArredondaCentavos(double valor);

// Display formats.
// The first `n` characters of `s`; an empty text, never a null one (a column that takes no NULL).
QString Cabe(const QString& s, int n);

QString FormataValor(double valor);       // "#,##0.00": 1.234,56  -1.234,56  0,00
QString FormataPercentual(double valor);  // "0.00":     1234,56 (rates and percentages)
QString FormataTaxaInteira(double valor); // "0":        1235 (whole rates)

// The text of an empty date field (mask "99/99/9999"): two blanks, slash, two blanks, slash, four
// blanks.
QString DataVazia();
// True when a date field holds no date at all: the empty mask, an empty text, or only blanks, "_"
// and "/" (the masked edit may hand over either form).
bool isBlankDate(const QString& texto);

// A typed date (dd/mm/yyyy) as a QDate, ready to bind. Blanks and "_" left by the mask are ignored;
// day and month take one or two digits, the year four. Invalid QDate for an empty field or an
// impossible date (31/02/2024).
QDate TextoParaData(const QString& texto);

// A date as it is shown: dd/mm/yyyy, or an empty text for a missing date (an invalid QDate, which is
// what NULL and the zero date read back as, or the day 30/12/1899 that stands for them).
QString DataParaTexto(const QDate& data);

// The date text 'yyyy/mm/dd' (without quotes) of a typed date: characters 7-10, "/", 4-5, "/", 1-2.
// An empty field gives "0000/00/00".
QString DataParaSql(const QString& texto);
// The same text of a date value; "0000/00/00" for a missing date (as DataParaTexto tells it).
QString DataParaSql(const QDate& data);
