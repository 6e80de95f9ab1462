// quorvel_admin NOME: creates the first administrator of a new database, once. The password comes
// from QUORVEL_ADMIN_PASSWORD or is generated and printed once. Nothing happens when the database
// already has a user.
#include "access/PrimeiroAdministrador.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Without an argument the administrator is named ADMIN.
    const QString nome = args.size() > 1 ? args.at(1) : QStringLiteral("ADMIN");

    const bool informada = qEnvironmentVariableIsSet("QUORVEL_ADMIN_PASSWORD");
    // Upper-cased as the login types it, so problemaSenha checks the same text that cria hashes.
    const QString senha = informada ? qEnvironmentVariable("QUORVEL_ADMIN_PASSWORD").toUpper()
                                    : PrimeiroAdministrador::geraSenha();
    // Checked before connecting, so a bad password exits with 2 without touching the database; an
    // empty generated password fails here too.
    const QString problema = PrimeiroAdministrador::problemaSenha(senha);
    if (!problema.isEmpty()) {
        err << "quorvel_admin: QUORVEL_ADMIN_PASSWORD: " << problema << Qt::endl;
        return 2;
    }
    if (nome.trimmed().isEmpty()) {
        err << "quorvel_admin: informe o nome do administrador" << Qt::endl;
        return 2;
    }

    if (!dm().conecta(ConfigBanco::carrega())) {
        err << "quorvel_admin: sem conexão com o banco: " << dm().ultimoErro() << Qt::endl;
        return 1;
    }
    try {
        // An existing user ends with 0 and prints nothing, so a run on a database that is already
        // set up succeeds quietly.
        if (PrimeiroAdministrador::cria(nome, senha) == PrimeiroAdministrador::Resultado::JaHaUsuario)
            return 0;
    } catch (const ErroBanco& e) {
        err << "quorvel_admin: " << e.texto() << Qt::endl;
        return 1;
    }
    // Repeats the shaping done in cria, so the printed name is the stored one.
    const QString usuario = nome.trimmed().toUpper().left(30);
    // A generated password is shown only here; the database keeps only its hash.
    if (informada)
        out << "Administrador " << usuario << " criado com a senha de QUORVEL_ADMIN_PASSWORD (em maiúsculas)."
            << Qt::endl;
    else
        out << "Administrador " << usuario << " criado. Senha: " << senha
            << "  (anote-a: ela não será mostrada de novo)" << Qt::endl;
    return 0;
}
