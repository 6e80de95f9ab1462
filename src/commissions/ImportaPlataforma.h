#pragma once
// The sales platform's export workbook, opened from the work folder; what is read and written is
// commissions/core/Plataforma.h.

#include "commissions/core/Plataforma.h"

// `arquivo`: a plain file name of the work folder; `operador`: the signed-in user, the proposals'
// operator. `progresso` receives the text for the progress panel. A lost connection is thrown
// (ErroBanco) for the form's error wrapper.
ResultadoPlataforma ImportaPropostasPlataforma(const QString& arquivo, const QString& operador,
                                               const std::function<void(const QString&)>& progresso = {});
// A database error stops the run with its text (the rows before stay).
ResultadoPlataforma ImportaVendedoresPlataforma(const QString& arquivo,
                                                const std::function<void(const QString&)>& progresso = {});
