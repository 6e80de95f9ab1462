#pragma once
#include "data/RegistroCarregado.h"
#include "data/RegistroSql.h" // ComandoSql

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class ContextoSessao;

// --- User rules, usable without the form --------------------------------------------------------

// One level column of `usuarios` as the users form shows it.
struct CampoNivel {
    const char* edit;    // the edit's name (edcadastro, ...)
    const char* coluna;  // the column (Acesso::Cadastro, ...)
    const char* rotulo;  // its label in the form
    const char* aceitos; // the values accepted when the edit is left
    const char* acesos;  // the level labels lit when the edit is entered
};
// The fourteen levels, in the form's order.
const QList<CampoNivel>& CamposNivel();
// Whether `valor` (the whole text) is a level the column accepts.
bool NivelAceito(const QString& coluna, const QString& valor);

// The users with their code, name, levels and `matriz`, by name: the users grid.
ComandoSql SqlListaUsuarios();
// The branch links of user `usuario` with the branch's trade name, by trade name: the links grid.
ComandoSql SqlFiliaisUsuario(int usuario);

struct DadosUsuario {
    int codigo = 0; // 0 for a new user
    QString nome;
    QString senhaNova;              // typed password; empty keeps the stored one (a new user needs one)
    QHash<QString, QString> niveis; // column -> level
    // The row as the screen loaded it (the users grid's columns, data/RegistroCarregado.h): a change is
    // written only while the row is still so. Empty for a new user. The password is not among them: the
    // screen never shows it, writes it only when one is typed, and the sign-in stores it again as a hash.
    RegistroCarregado carregado;
};

// Whether another user (a code other than `exceto`) has this name, also one another station committed
// a moment ago. Throws ErroBanco.
bool NomeUsuarioEmUso(const QString& nome, int exceto);
// Inserts or changes the user with its audit row ("USUARIOS", "I" or "A") in one transaction; the
// password is stored hashed, and only when one was typed. Returns the user's code, or no value (nothing
// written) when another user has the name: the name is checked under its lock, so two stations saving
// the same new name at once make one user. A change is refused (RegistroAlterado, "O usuário 3 - NOME foi
// alterado em outra estação: consulte-o de novo.", nothing written) when the row is no longer as
// `dados.carregado` holds it. Throws ErroBanco.
std::optional<int> GravaUsuario(const ContextoSessao& ctx, const DadosUsuario& dados);
// Deletes user `codigo` and its branch links, with the audit row ("USUARIOS", "E"); refused like the change
// when the row is no longer as `carregado` holds it. Throws ErroBanco.
void ExcluiUsuario(const ContextoSessao& ctx, int codigo, const QString& nome,
                   const RegistroCarregado& carregado = RegistroCarregado());
// Links a branch to a user with its audit row ("USUARIO/EMP.", "I"); false (nothing written) when the
// link exists already. Throws ErroBanco.
bool IncluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia);
// Removes a link with its audit row ("USUARIO/EMP.", "E"), only while it is still as `carregado` (the
// links grid's row) holds it: another station's change or removal since refuses it ("A filial MATRIZ do
// usuário ANA foi alterada em outra estação: consulte-a de novo.", RegistroAlterado, nothing written).
// Throws ErroBanco.
void ExcluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia, const RegistroCarregado& carregado = RegistroCarregado());
// What the screen holds as loaded of a link of the links grid (SqlFiliaisUsuario's columns).
RegistroCarregado FilialUsuarioCarregada(const QSqlRecord& linha);
// F12: switches the `opcao` of the link `carregado` (the links grid's row as it showed it) from what it
// showed ('S' -> 'N', anything else -> 'S'), only while the link is still so: refused like the removal
// (RegistroAlterado, nothing written). No audit row. Returns the new value. Throws ErroBanco.
QString AlternaOpcaoFilial(const RegistroCarregado& carregado, const QString& nomeUsuario,
                           const QString& fantasia);
