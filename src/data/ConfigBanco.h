#pragma once
#include <QList>
#include <QString>

// Where the program finds its database and work folder. Read from the settings file
// (~/.config/Quorvel/quorvel.ini, or the file named by QUORVEL_CONFIG) with environment
// variables overriding each value, so scripts and tests can point the program elsewhere.
struct ConfigBanco {
    QString host; // empty with a socket
    int porta = 3306;
    QString socket; // Unix socket; takes precedence over host
    QString banco = QStringLiteral("halvix_quorvel_lumitra");
    QString usuario = QStringLiteral("halvix_cliente");
    QString senha; // no default: the local set-up writes one

    static ConfigBanco carrega();
};

namespace Configuracao {
// Path of the settings file in use.
QString arquivo();
// A value of the settings file, overridden by the environment variable `env` when it is set.
QString valor(const QString& chave, const char* env, const QString& padrao = QString());
// Folder holding the workbooks to import and the listing templates (default ~/Quorvel/).
QString pastaTrabalho();
// The sellers the commission reports never list: setting "pme/produtores_fora_comissao" (or
// QUORVEL_PRODUTORES_FORA_COMISSAO), codes separated by commas, default "3,21,75".
QList<int> produtoresForaComissao();
} // namespace Configuracao
