#pragma once
#include <QString>

class ContextoSessao;

// Sign-in checks, apart from the dialog.
namespace Login {

enum class Resultado {
    Entrou,            // context filled, audit row written
    Encerrar,          // both fields empty: the program ends
    SenhaObrigatoria,  // "Senha Obrigatória"
    AcessoNaoPermitido // "Acesso não permitido"
};

// Whether a user with this name exists (checked on leaving the user field). Throws ErroBanco.
bool usuarioCadastrado(const QString& nome);

// The check on leaving the password field. On success: a password still stored by the earlier
// versions is replaced by its hash, the "LOGIN" audit row is written (both in one transaction), and
// the context gets the user and the branch with the alphabetically first trade name among the
// user's links marked 'S' (code 0 and no name without one). Failures change nothing. Throws
// ErroBanco (and then nothing is written and the context is left as it was).
Resultado entra(const QString& usuario, const QString& senha, ContextoSessao& contexto);

} // namespace Login

// Whether `senha` is the stored password of the user named `usuario`. Throws ErroBanco.
bool ConfereSenhaUsuario(const QString& usuario, const QString& senha);
// Stores `nova` (hashed) as the password of the user named `usuario`. Throws ErroBanco.
void GravaSenhaUsuario(const QString& usuario, const QString& nova);
