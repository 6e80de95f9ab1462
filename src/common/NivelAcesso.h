#pragma once
#include <QChar>
#include <QString>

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
