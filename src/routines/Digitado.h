#pragma once
// What a person types into a field, taken as typed or refused: never reinterpreted. The screens'
// field kinds (ui/TiposCampo.h) check with these, and the cores that read a typed text use them too,
// so that a text the screen let through reads the same everywhere. Texts that the program itself
// writes or reads from files keep their own rules (TextoParaValor, ValorParaSql, the workbook cells).
//
//   ValorDigitado("R$ 1.500,00") == 1500;   ValorDigitado("15.00") == nullopt
//   HoraDigitada("09:30").isValid();        HoraDigitada("25:99").isValid() == false
//   PlacaDigitada("abc-1d23") == "ABC1D23"; PlacaDigitada("ABC123") == nullopt
//   MensagemValorInvalido("15.00", "Valor")  // "'15.00' não é um valor válido no campo Valor (use a vírgula:
//   15,00)"

#include <QString>
#include <QTime>
#include <optional>

// A typed amount: an optional sign, optional "R$", digits whose dots stand only between groups of
// three ("1.234.567"), at most one decimal comma ("1,", ",5"), an optional "%" at the end, blanks
// around the parts. "1.234,56", "1234,56", "-12,5", "R$ 1.500,00", "10%" read as the amount rule reads
// them; "15.00", "1.5", "7x5", "1e3", "12-5", "1,2,3" and "1,234.56" are no amount. Nothing for an
// empty text too.
std::optional<double> ValorDigitado(const QString& texto);
// The plain number text of a typed amount ("-1234.5"), or an empty text when it is none.
QString NumeroDoValorDigitado(const QString& texto);

// A typed whole number: an optional sign and digits, blanks around. Nothing for anything else.
std::optional<qint64> InteiroDigitado(const QString& texto);

// A typed hour "hh:mm" (blanks and "_" of the mask ignored, one or two digits each side), 00:00 to
// 23:59. An invalid QTime for anything else, also for an empty field.
QTime HoraDigitada(const QString& texto);
// Whether a field holds no hour at all (the empty mask, blanks, "_" and ":").
bool HoraEmBranco(const QString& texto);

// A vehicle plate in the old form (LLL9999) or the current one (LLL9L99), with or without the dash
// and in any letter case: its seven characters in capitals, without the dash. Nothing for anything
// else (also an incomplete plate).
std::optional<QString> PlacaDigitada(const QString& texto);

// The refusals, one wording per kind; `campo` is the field's caption as the screen shows it.
// "'15.00' não é um valor válido no campo Valor (use a vírgula: 15,00)": the example is the text with
// its dots and commas swapped when that is an amount, otherwise 1.500,00. An amount larger than an amount
// column gives back (Dinheiro::maiorDigitado) says how far it goes: "'600.000.000.000,00' não é um valor
// válido no campo Valor (o maior valor aceito é 497.068.405.151,52)" ("o menor ..." for one below its
// opposite).
QString MensagemValorInvalido(const QString& texto, const QString& campo);
// "'1.5' não é uma taxa válida no campo Taxa PME (use a vírgula: 1,5)".
QString MensagemTaxaInvalida(const QString& texto, const QString& campo);
// "'-5,00' não é um valor válido no campo Salário (não pode ser negativo)"; a rate: "... não é uma
// taxa válida ... (não pode ser negativa)".
QString MensagemValorNegativo(const QString& texto, const QString& campo);
// "'0,00' não é um valor válido no campo Valor R$ (deve ser maior que zero)".
QString MensagemValorNaoPositivo(const QString& texto, const QString& campo);
QString MensagemTaxaNegativa(const QString& texto, const QString& campo);
// "'abc' não é um número inteiro válido no campo Nº Vidas".
QString MensagemInteiroInvalido(const QString& texto, const QString& campo);
// "'ABC123' não é uma placa válida no campo Placa (use AAA9999 ou AAA9A99)".
QString MensagemPlacaInvalida(const QString& texto, const QString& campo);
// "'SA' não é um item da lista do campo Produto".
QString MensagemItemInvalido(const QString& texto, const QString& campo);
// "'01/01/2030' não é uma data válida no campo Dt. Nasc. (posterior a hoje)".
QString MensagemDataFutura(const QString& texto, const QString& campo);
// The messages of an impossible date and hour, as the screens have always shown them.
QString MensagemDataInvalida(); // "Data Inválida!"
QString MensagemHoraInvalida(); // "Hora Inválida!"
