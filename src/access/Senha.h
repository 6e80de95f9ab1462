#pragma once
#include <QString>

// Passwords are stored as salted slow hashes (Argon2id). A stored value that is not such a hash is a
// password scrambled by the program's earlier versions: it is accepted once and then replaced.
namespace Senha {
// The hash to store for a typed password.
QString gera(const QString& senha);
// True when `armazenada` is one of our hashes (and not a legacy scrambled value).
bool ehHash(const QString& armazenada);
// Checks a typed password against the stored value, hash or legacy.
bool confere(const QString& digitada, const QString& armazenada);
// The password that replaces an accepted legacy value: the typed one without the blanks and control
// characters at its ends, which the legacy check ignores (so "ABC " and "ABC" both keep working).
QString semBrancosNasPontas(const QString& digitada);
} // namespace Senha

// The scrambler of the earlier versions, kept only to check and migrate their stored passwords.
// Mode "descript" undoes "cript"; only the key's length counts.
QString CriptSenha(const QString& texto, const QString& chave, const QString& modo);
// The key every caller passed.
QString ChaveSenhaLegada();
