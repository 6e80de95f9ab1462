#pragma once
#include <QString>

// Brazilian taxpayer numbers and accent removal, shared by the registry and production forms.

// Check digits of a CPF (11 digits) and of a CNPJ (14 digits). The text is a body followed by the two
// given check digits; in the body "/", "-" and "." are ignored. The length is not tested: the callers
// decide what an empty or short field means. False when the given digits are not the computed ones,
// and also when the body holds any other character (a blank, a letter, "_"); the caller then shows
// its own message.
bool ValidaCPF(const QString& texto);
bool ValidaCNPJ(const QString& texto);

// The text with every accented letter of á à â ä ã é è ê ë í ì î ï ó ò ô ö õ ú ù û ü ç (and their
// capitals) replaced by its plain letter; every other character (ñ, ª, ...) stays, and so does the
// length.
QString RemoveAcentos(const QString& texto);
// A name as the database compares it: letter case and accents aside ("zé" and "ZE" both give "ZE").
QString NomeParaComparar(const QString& texto);
// A typed name as it is stored (a name, a nickname, a trade name, the description a registry row is
// looked up by): without blanks at its ends, otherwise as typed ("  jose  da silva " gives
// "jose  da silva"; a name field's key filter leaves a blank where it drops a character: "ALFA SEGUROS SA
// 2" typed gives "ALFA SEGUROS SA "). Every writer of such a column stores it through here, and every
// lookup and search by a typed name takes the text through here too, so that " ana " finds "ANA". A
// blank text gives an empty one (a null one stays null).
QString NomeGravado(const QString& texto);
// The same, at most `tamanho` characters: cut there, and again without a blank the cut left at its end.
QString NomeGravado(const QString& texto, int tamanho);
// The input masks of a CPF field and of a CEP field.
inline constexpr char kMascaraCpf[] = "999.999.999-99;_";
inline constexpr char kMascaraCep[] = "99.999.999;_";

// Only the digits of a masked field ("123.456.789-01" gives "12345678901").
QString Digitos(const QString& texto);
// A telephone of 11 digits as "(99)99999-9999" and one of 10 as "(99)9999-9999"; anything else as it is.
QString FormataTelefone(const QString& telefone);
