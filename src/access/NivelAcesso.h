#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Access levels: one character "0".."5" per business area (a column of `usuarios`).
namespace Acesso {
// The areas, named as their columns.
inline const char* const Cadastro = "cadastro";
inline const char* const Movimentacao = "movimentacao";
inline const char* const Financeiro = "financeiro";
inline const char* const Usuarios = "usuarios";
inline const char* const Parametros = "parametros";
inline const char* const Rh = "rh";
inline const char* const Producao = "producao";
inline const char* const Pme = "pme";
inline const char* const Individual = "individual";
inline const char* const Auto = "auto";
inline const char* const Tabelas = "tabelas";
inline const char* const CallCenter = "callcenter";
inline const char* const RelAdesao = "reladesao";
inline const char* const PosVenda = "posvenda";

// Whether `area` is one of the fourteen level columns.
bool areaValida(const QString& area);
} // namespace Acesso

// The user's level in `area`, read afresh from the database. A missing user, or a null, empty or
// unknown value, counts as '0'. Throws ErroBanco when the database cannot be read.
QChar NivelAcesso(const QString& usuario, const QString& area);

// How a menu entry tests the signed-in user before opening its form.
enum class Regra {
    Livre,           // no test
    Nao0,            // `area` is not "0"
    AlgumaNao0,      // `area` or `area2` is not "0" (refused only when both are "0")
    Cinco,           // `area` is "5"
    CincoSilencioso, // `area` is "5"; a refusal shows nothing
    TresOuCinco,     // `area` is "3" or "5"
    UsuarioListado   // the user is listed in the setting of the payments import, and `area` is not "0"
};

struct RegraAcesso {
    Regra regra = Regra::Livre;
    const char* area = nullptr;
    const char* area2 = nullptr;
};

enum class ResultadoAcesso {
    Permitido,
    Recusado,  // show "Acesso não Permitido"
    Silencioso // do nothing at all
};

// The menu test. The levels are read afresh at every call; a user whose row no longer exists is refused
// by every guarded entry (also by the silent ones, with the message). Throws ErroBanco.
ResultadoAcesso VerificaAcesso(const QString& usuario, const RegraAcesso& regra);

// The user names allowed to run the producer payments import: setting "acesso/importa_pagamentos"
// (or QUORVEL_IMPORTA_PAGAMENTOS), comma separated; none by default.
QStringList UsuariosImportaPagamentos();
