/*
 * Checks sign-in credentials against the `usuarios` table and keeps stored passwords current.
 * Every lookup by name takes the lowest `codigo` when a name repeats, so all four functions reach
 * the same row. entra and usuarioCadastrado first pass the typed name through NomeGravado;
 * ConfereSenhaUsuario and GravaSenhaUsuario take the name as given. entra verifies the password
 * through Senha and picks the default branch. It then migrates a legacy password and writes the
 * audit row inside one Transacao, and fills the session context only after the commit.
 */
#include "access/Login.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "access/Senha.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

namespace Login {

bool usuarioCadastrado(const QString& nome) {
    // Shapes the name with NomeGravado as entra does, so a name found here is the one entra will
    // look up.
    return Sql::existe(QStringLiteral("SELECT 1 FROM usuarios WHERE nome = ? LIMIT 1"), {NomeGravado(nome)});
}

Resultado entra(const QString& digitado, const QString& senha, ContextoSessao& contexto) {
    // The order of the tests decides the outcome: both fields empty ends the program before any
    // query; a name with an empty password gives SenhaObrigatoria; an empty name with a password
    // gives AcessoNaoPermitido.
    if (digitado.isEmpty() && senha.isEmpty())
        return Resultado::Encerrar;
    if (senha.isEmpty())
        return Resultado::SenhaObrigatoria;
    if (digitado.isEmpty())
        return Resultado::AcessoNaoPermitido;
    // The user as the registry stores the name: the session and the audit trail carry it so.
    const QString usuario = NomeGravado(digitado);

    QSqlQuery u = Sql::executa(
        QStringLiteral("SELECT codigo, senha FROM usuarios WHERE nome = ? ORDER BY codigo LIMIT 1"),
        {usuario});
    // An unknown user and a wrong password give the same result, and neither writes anything.
    if (!u.next())
        return Resultado::AcessoNaoPermitido;
    const int codigo = u.value(0).toInt();
    const QString armazenada = u.value(1).toString();
    if (!Senha::confere(senha, armazenada))
        return Resultado::AcessoNaoPermitido;

    // Only links with opcao 'S' count; the alphabetically first trade name wins, with the lower
    // filial code breaking ties. No such link leaves filial 0 and an empty name.
    QSqlQuery f = Sql::executa(QStringLiteral("SELECT L.filial, E.fantasia FROM usuarios_empresa L "
                                              "JOIN empresas E ON L.filial = E.codigo "
                                              "WHERE L.usuario = ? AND L.opcao = 'S' "
                                              "ORDER BY E.fantasia, L.filial LIMIT 1"),
                               {codigo});
    int filial = 0;
    QString fantasia;
    if (f.next()) {
        filial = f.value(0).toInt();
        fantasia = f.value(1).toString();
    }

    Transacao t;
    if (!Senha::ehHash(armazenada)) {
        // A password of the earlier versions: from now on only its hash is kept, made of the password
        // as the legacy check saw it (blanks at the ends left out).
        const QString hash = Senha::gera(Senha::semBrancosNasPontas(senha));
        // An empty hash means hashing failed: the login still succeeds and the legacy value stays
        // for the next time. The UPDATE also matches the old stored value, so a password changed
        // elsewhere since the read is not overwritten.
        if (!hash.isEmpty())
            Sql::executa(QStringLiteral("UPDATE usuarios SET senha = ? WHERE codigo = ? AND senha = ?"),
                         {hash, codigo, armazenada});
    }
    // Written on the same connection inside t, so the migration and the LOGIN row commit together.
    RegistraRastro(usuario, QStringLiteral("LOGIN"), QStringLiteral("I"), NomeComputador(), 0, 0, QString());
    t.commit();

    // Reached only after the commit, so a thrown ErroBanco leaves the context untouched.
    contexto.defineUsuario(usuario);
    contexto.defineFilial(filial, fantasia);
    return Resultado::Entrou;
}

} // namespace Login

namespace {
// The user's row as the login finds it: the first of that name.
QVariant codigoUsuario(const QString& usuario) {
    return Sql::valor(QStringLiteral("SELECT codigo FROM usuarios WHERE nome = ? ORDER BY codigo LIMIT 1"),
                      {usuario});
}
} // namespace

bool ConfereSenhaUsuario(const QString& usuario, const QString& senha) {
    const QVariant armazenada = Sql::valor(
        QStringLiteral("SELECT senha FROM usuarios WHERE nome = ? ORDER BY codigo LIMIT 1"), {usuario});
    // A missing user gives an invalid QVariant; an empty typed password is refused without
    // consulting Senha.
    if (!armazenada.isValid() || senha.isEmpty())
        return false;
    return Senha::confere(senha, armazenada.toString());
}

void GravaSenhaUsuario(const QString& usuario, const QString& nova) {
    const QString hash = Senha::gera(nova);
    // Hashing is tried before the user lookup, so a hashing failure throws even for an unknown
    // user.
    if (hash.isEmpty())
        throw ErroBanco(QStringLiteral("Não foi possível cifrar a senha"), QString());
    const QVariant codigo = codigoUsuario(usuario);
    if (!codigo.isValid())
        throw ErroBanco(QStringLiteral("Usuário não cadastrado"), QString());
    // Replaces whatever was stored, legacy value or hash, on the row the login reads.
    Sql::executa(QStringLiteral("UPDATE usuarios SET senha = ? WHERE codigo = ?"), {hash, codigo});
}
