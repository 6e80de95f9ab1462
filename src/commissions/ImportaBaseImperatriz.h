#pragma once
// The "Base Imperatriz" workbook, opened from the work folder; what is read and written is
// commissions/core/BaseImperatriz.h. Its screen is TFrmBaseImperat.

#include "commissions/core/BaseImperatriz.h"

// `arquivo`: a plain file name of the work folder. A database failure stops the run with its text
// (the lines written before stay).
ResultadoBaseImperatriz ImportaBaseImperatriz(const QString& arquivo,
                                              const std::function<void(const QString&)>& progresso = {});
