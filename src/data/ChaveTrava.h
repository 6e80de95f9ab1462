#pragma once
#include <QString>

// A text as a lock name keys it: the server compares names, numbers and codes ignoring letter case,
// accents and trailing blanks, so the key drops them too (and leading blanks): whatever the server takes
// for the same value always meets the same lock.
QString ChaveTrava(const QString& texto);
