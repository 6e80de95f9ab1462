#pragma once
#include <QString>

// LIKE patterns built from typed text or from data. A "%", "_" or "\" in such a text is a literal
// character, never a wildcard: every LIKE of the program that takes one of these patterns is written
// as a fixed fragment with a placeholder followed by EscapeLike,
//
//     "nome LIKE ?" + EscapeLike    bound to    LikeContem(texto)
//
// so that the statement reads `nome LIKE ? ESCAPE '\\'` and each backslash added here makes the next
// character literal. Only the "%" the helpers add themselves is a wildcard. A search that matches the
// whole text binds EscapaLike(texto) alone.

// The fixed fragment that follows every "LIKE ?" bound to a pattern of this file.
inline const QString EscapeLike = QStringLiteral(" ESCAPE '\\\\'");

// The text with every "\", "%" and "_" preceded by a backslash (the other characters as they are).
QString EscapaLike(const QString& texto);
// Begins with the text.
QString LikeComeca(const QString& texto);
// Contains the text.
QString LikeContem(const QString& texto);
