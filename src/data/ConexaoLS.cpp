/*
 * Loads the settings of the second database and opens and closes its named connection. carrega
 * fills ConfigBancoLS through Configuracao::valor, where an environment variable wins over the
 * settings file and the file wins over the default. AbreConexaoLS reuses or registers the QMYSQL
 * connection `nome`, opens it through AbreConexaoBanco, and on failure tries once more against
 * hostAlternativo. FechaConexaoLS closes the connection and drops its registration, so the same
 * name can be added again later.
 */
#include "data/ConexaoLS.h"

#include "data/Dm.h"

ConfigBancoLS ConfigBancoLS::carrega() {
    using Configuracao::valor;
    ConfigBancoLS c;
    c.conexao.host = valor(QStringLiteral("banco2/host"), "QUORVEL_DB2_HOST", QStringLiteral("localhost"));
    c.hostAlternativo = valor(QStringLiteral("banco2/host_alternativo"), "QUORVEL_DB2_HOST_ALTERNATIVO");
    c.conexao.porta =
        valor(QStringLiteral("banco2/porta"), "QUORVEL_DB2_PORT", QStringLiteral("3306")).toInt();
    c.conexao.socket = valor(QStringLiteral("banco2/socket"), "QUORVEL_DB2_SOCKET");
    c.conexao.banco = valor(QStringLiteral("banco2/nome"), "QUORVEL_DB2_NAME", QStringLiteral("plataforma"));
    c.conexao.usuario =
        valor(QStringLiteral("banco2/usuario"), "QUORVEL_DB2_USER", QStringLiteral("cliente"));
    c.conexao.senha = valor(QStringLiteral("banco2/senha"), "QUORVEL_DB2_PASSWORD");
    const auto inteiro = [](const char* chave, const char* env, int padrao) {
        bool ok = false;
        // A value that does not parse, such as "x12", gives the default back instead of 0.
        const int v = valor(QLatin1String(chave), env, QString::number(padrao)).toInt(&ok);
        return ok ? v : padrao;
    };
    // The member's own initial value is the default, so an unset key keeps 15, 47, 729, 1.
    c.produto = inteiro("banco2/produto", "QUORVEL_DB2_PRODUTO", c.produto);
    c.seguradora = inteiro("banco2/seguradora", "QUORVEL_DB2_SEGURADORA", c.seguradora);
    c.vendedor = inteiro("banco2/vendedor", "QUORVEL_DB2_VENDEDOR", c.vendedor);
    c.empresa = inteiro("banco2/empresa", "QUORVEL_DB2_EMPRESA", c.empresa);
    c.operador = valor(QStringLiteral("banco2/operador"), "QUORVEL_DB2_OPERADOR", c.operador);
    return c;
}

bool AbreConexaoLS(const QString& nome, const ConfigBancoLS& config, QString* erro) {
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    // Closing first makes a connection already open under `nome` reopen with these settings.
    db.close();
    if (AbreConexaoBanco(db, config.conexao, erro))
        return true;
    // With a socket the host is not used, so the alternative host is tried only with no socket and
    // a non-empty host_alternativo.
    if (config.hostAlternativo.isEmpty() || !config.conexao.socket.isEmpty())
        return false;
    ConfigBanco alternativa = config.conexao;
    alternativa.host = config.hostAlternativo;
    // On a second failure, `erro` holds the alternative host's reason.
    return AbreConexaoBanco(db, alternativa, erro);
}

void FechaConexaoLS(const QString& nome) {
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}
