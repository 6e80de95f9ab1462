#include "data/Dm.h"

#include "data/Espera.h"
#include "data/Preparadas.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const char* const kConexao = "ZConnection1";
}

Dm& Dm::instancia() {
    static Dm d;
    return d;
}

QSqlDatabase Dm::conexao() const {
    return QSqlDatabase::database(QLatin1String(kConexao), false);
}

bool Dm::conectado() const {
    const QSqlDatabase db = conexao();
    return db.isValid() && db.isOpen();
}

AvisosConexao* Dm::avisos() {
    return &m_avisos;
}

void Dm::desconecta() {
    QSqlDatabase db = conexao();
    const bool estavaAberta = db.isValid() && db.isOpen();
    Sql::descartaPreparadas(); // their handles belong to the session that closes
    if (db.isValid())
        db.close();
    m_profundidade = 0;
    m_abortada = false;
    ++m_geracao;
    if (estavaAberta)
        emit m_avisos.fechada();
}

bool Dm::conecta(const ConfigBanco& config) {
    m_config = config;
    QSqlDatabase db = conexao();
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(kConexao));
    const bool estavaAberta = db.isOpen();
    Sql::descartaPreparadas();
    db.close();
    if (estavaAberta)
        emit m_avisos.fechada();
    m_profundidade = 0;
    m_abortada = false;
    ++m_geracao;
    if (!db.isValid()) {
        m_ultimoErro = QStringLiteral("driver QMYSQL indisponível");
        return false;
    }
    QString erro;
    if (!AbreConexaoBanco(db, config, &erro)) {
        m_ultimoErro = erro;
        return false;
    }
    m_ultimoErro.clear();
    emit m_avisos.aberta();
    return true;
}

bool AbreConexaoBanco(QSqlDatabase& db, const ConfigBanco& config, QString* erro, QString* codigo) {
    db.setDatabaseName(config.banco);
    db.setUserName(config.usuario);
    db.setPassword(config.senha);
    // Never MYSQL_OPT_RECONNECT: a silent reconnect would run the rest of a transaction on a new
    // session and lose rows. A lost connection is reported and reopened on the user's request.
    QString opcoes = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
    if (!config.socket.isEmpty()) {
        db.setHostName(QStringLiteral("localhost"));
        opcoes += QStringLiteral(";UNIX_SOCKET=") + config.socket;
    } else {
        db.setHostName(config.host);
        db.setPort(config.porta);
    }
    db.setConnectOptions(opcoes);
    if (!db.open()) {
        if (erro)
            *erro = db.lastError().text();
        if (codigo)
            *codigo = db.lastError().nativeErrorCode();
        return false;
    }
    if (!PreparaSessaoBanco(db, erro, codigo)) {
        db.close();
        return false;
    }
    return true;
}

bool PreparaSessaoBanco(QSqlDatabase& db, QString* erro, QString* codigo) {
    QSqlQuery q(db);
    const char* const sessao[] = {
        "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci",
        "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
        // The checks before a write read with locking reads and rely on them holding the range they read
        // (a row another station would insert there waits): the server's default may be READ COMMITTED.
        "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ",
        ComandoEsperaTela(),
    };
    for (const char* s : sessao) {
        if (!q.exec(QLatin1String(s))) {
            if (erro)
                *erro = q.lastError().text();
            if (codigo)
                *codigo = q.lastError().nativeErrorCode();
            return false;
        }
    }
    return true;
}
