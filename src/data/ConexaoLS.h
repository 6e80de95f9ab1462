#pragma once
// The second database ("plataforma") into which company proposals are copied. Its connection has its
// own settings section, as the main one: banco2/host, banco2/host_alternativo, banco2/porta,
// banco2/socket, banco2/nome ("plataforma"), banco2/usuario ("cliente"), banco2/senha (no default:
// the settings file or QUORVEL_DB2_PASSWORD only; never logged or shown), each overridden by
// QUORVEL_DB2_HOST, QUORVEL_DB2_HOST_ALTERNATIVO, QUORVEL_DB2_PORT, QUORVEL_DB2_SOCKET,
// QUORVEL_DB2_NAME, QUORVEL_DB2_USER, QUORVEL_DB2_PASSWORD; and the values the copied proposals are
// re-coded with there: banco2/produto (15), banco2/seguradora (47), banco2/vendedor (729),
// banco2/empresa (1), banco2/operador ("HALVEN").

#include "data/ConfigBanco.h"

#include <QSqlDatabase>
#include <QString>

struct ConfigBancoLS {
    ConfigBanco conexao;
    QString hostAlternativo;
    int produto = 15;
    int seguradora = 47;
    int vendedor = 729;
    int empresa = 1;
    QString operador = QStringLiteral("HALVEN");

    static ConfigBancoLS carrega();
};

// Opens the connection `nome` to the second database with the data module's session set-up (utf8mb4,
// strict mode, no automatic reconnect), trying the alternative host when the first one fails. False
// with the reason (no password in it).
bool AbreConexaoLS(const QString& nome, const ConfigBancoLS& config, QString* erro);
// Closes and forgets the connection `nome`.
void FechaConexaoLS(const QString& nome);
