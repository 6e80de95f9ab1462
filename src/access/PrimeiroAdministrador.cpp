/*
 * Creates the first administrator of an empty database, and produces or vets its password.
 * geraSenha and problemaSenha keep the password within what the login can type. cria stores the
 * upper-cased name and the hash of the upper-cased password. It does so in a transaction that
 * first checks that `usuarios` is empty, and links the new user to the lowest-coded branch when
 * one exists.
 */
#include "access/PrimeiroAdministrador.h"

#include "access/NivelAcesso.h"
#include "access/Senha.h"
#include "data/Sql.h"

#include <sodium.h>

namespace PrimeiroAdministrador {

QString geraSenha() {
    // No 0/O or 1/I, so the printed password cannot be misread.
    static const char simbolos[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Without libsodium no password is made; the empty result then fails problemaSenha.
    if (sodium_init() < 0)
        return QString();
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(simbolos[randombytes_uniform(sizeof(simbolos) - 1)]);
    return s;
}

QString problemaSenha(const QString& senha) {
    if (senha.isEmpty())
        return QStringLiteral("a senha está vazia");
    if (senha.size() > 6)
        return QStringLiteral("a senha tem mais de 6 caracteres (o login aceita até 6)");
    for (const QChar c : senha)
        if (c.isSpace() || !c.isPrint())
            return QStringLiteral("a senha tem espaços ou caracteres de controle");
    return QString();
}

Resultado cria(const QString& nome, const QString& senha) {
    // The same shaping that main prints, so its message names the stored user; for example, "
    // admin " becomes "ADMIN".
    const QString usuario = nome.trimmed().toUpper().left(30);
    const QString hash = Senha::gera(senha.toUpper());
    if (usuario.isEmpty() || hash.isEmpty())
        throw ErroBanco(QStringLiteral("nome ou senha inválidos para o administrador"), QString());

    Transacao t;
    // The check and the inserts share one transaction; any existing row ends it with JaHaUsuario
    // and nothing written.
    if (Sql::existe(QStringLiteral("SELECT 1 FROM usuarios LIMIT 1 FOR UPDATE")))
        return Resultado::JaHaUsuario;
    // Every area at its top level, but the adhesion report's: there "5" restricts the individual sales
    // report to adhesion proposals, and the only user of a new office must report both.
    Sql::executa(
        QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, movimentacao, financeiro, usuarios, "
                       "parametros, rh, producao, auto, pme, individual, tabelas, matriz, callcenter, "
                       "reladesao, posvenda) "
                       "VALUES (?, ?, '5', '5', '5', '5', '5', '5', '5', '5', '5', '5', '5', 'N', '5', "
                       "'0', '5')"),
        {usuario, hash});
    // Read right after the insert on the same connection, so it is the new user's code.
    const qlonglong codigo = Sql::ultimoId();
    const QVariant matriz = Sql::valor(QStringLiteral("SELECT codigo FROM empresas ORDER BY codigo LIMIT 1"));
    // With no branch at all, the user is still created, only without a link.
    if (matriz.isValid())
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, 'S')"),
            {codigo, matriz});
    t.commit();
    return Resultado::Criado;
}

} // namespace PrimeiroAdministrador
