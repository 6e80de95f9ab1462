/*
 * Resolves the program's settings. arquivo picks the INI path, and valor reads one key, with its
 * environment variable taking precedence. pastaTrabalho, produtoresForaComissao and
 * ConfigBanco::carrega build on valor, which opens the settings file anew on every call.
 */
#include "data/ConfigBanco.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Configuracao {

QString arquivo() {
    const QByteArray env = qgetenv("QUORVEL_CONFIG");
    // An empty QUORVEL_CONFIG counts as unset.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir::homePath() + QStringLiteral("/.config/Quorvel/quorvel.ini");
}

QString valor(const QString& chave, const char* env, const QString& padrao) {
    // A variable that is set but empty still wins and yields an empty string, not the default.
    if (env && qEnvironmentVariableIsSet(env))
        return qEnvironmentVariable(env);
    QSettings s(arquivo(), QSettings::IniFormat);
    return s.value(chave, padrao).toString();
}

QString pastaTrabalho() {
    QString p = valor(QStringLiteral("geral/pasta_trabalho"), "QUORVEL_WORK_DIR",
                      QDir::homePath() + QStringLiteral("/Quorvel"));
    // "/dados/Quorvel" becomes "/dados/Quorvel/", so callers can append file names directly.
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QList<int> produtoresForaComissao() {
    QList<int> l;
    const QString texto = valor(QStringLiteral("pme/produtores_fora_comissao"),
                                "QUORVEL_PRODUTORES_FORA_COMISSAO", QStringLiteral("3,21,75"));
    // " 3, x,,21" gives [3, 21]: empty parts are skipped, non-numbers dropped, and an empty
    // setting gives an empty list.
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = parte.trimmed().toInt(&ok);
        if (ok)
            l << v;
    }
    return l;
}

} // namespace Configuracao

ConfigBanco ConfigBanco::carrega() {
    ConfigBanco c;
    using Configuracao::valor;
    c.host = valor(QStringLiteral("banco/host"), "QUORVEL_DB_HOST", QStringLiteral("localhost"));
    // A non-numeric port becomes 0.
    c.porta = valor(QStringLiteral("banco/porta"), "QUORVEL_DB_PORT", QStringLiteral("3306")).toInt();
    c.socket = valor(QStringLiteral("banco/socket"), "QUORVEL_DB_SOCKET");
    c.banco = valor(QStringLiteral("banco/nome"), "QUORVEL_DB_NAME", c.banco);
    c.usuario = valor(QStringLiteral("banco/usuario"), "QUORVEL_DB_USER", c.usuario);
    c.senha = valor(QStringLiteral("banco/senha"), "QUORVEL_DB_PASSWORD");
    return c;
}
