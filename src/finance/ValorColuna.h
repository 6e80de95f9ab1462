#pragma once
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QString>
#include <QVariant>
#include <optional>

// Values as the writers of this folder bind them: an absent value binds NULL (the column stays
// empty), a text is cut to the characters its column holds, an amount goes in as exact cents.
namespace ValorColuna {

// The first `largura` characters of `texto` (a character outside the basic plane counts as one, as
// the database counts it, and is never split); NULL for an empty text.
QVariant texto(const QString& texto, int largura);
// The same, but an empty text binds an empty string (for columns that refuse NULL).
QString textoObrigatorio(const QString& texto, int largura);
// The same, keeping what the caller gave: NULL for a null text, an empty string for an empty one.
QVariant textoComoVeio(const QString& texto, int largura);

QVariant valor(const std::optional<Dinheiro>& v);
QVariant numero(const std::optional<double>& v);
QVariant taxa(const std::optional<Taxa>& v);
QVariant inteiro(const std::optional<int>& v);

} // namespace ValorColuna
