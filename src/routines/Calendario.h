#pragma once

// Gregorian calendar: divisible by 4, and either not by 100 or by 400 (2000 and 2024 are leap years,
// 1900 and 2023 are not).
bool AnoBissexto(int ano);

// Days of month `mes` (1 to 12) of year `ano`: 28 to 31. A month outside 1..12 gives 0.
int DiasDoMes(int ano, int mes);
