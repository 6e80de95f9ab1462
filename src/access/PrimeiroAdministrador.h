#pragma once
#include <QString>

// The first administrator of a new database (local set-up): every access level "5", linked with
// `opcao` 'S' to the head office (the branch with the lowest code).
namespace PrimeiroAdministrador {

enum class Resultado { Criado, JaHaUsuario };

// A password the login accepts: 6 capital letters and digits (the login upper-cases what is typed and
// takes at most 6 characters), from the system's random source.
QString geraSenha();

// Why `senha` cannot be typed at the login (empty when it can): 1 to 6 characters, no blank.
QString problemaSenha(const QString& senha);

// Creates the user `nome` with the hash of `senha` unless `usuarios` already has a row. The name and
// the password are taken in capitals, as the login types them. Throws ErroBanco.
Resultado cria(const QString& nome, const QString& senha);

} // namespace PrimeiroAdministrador
