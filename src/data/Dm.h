#pragma once
#include "data/ConfigBanco.h"

#include <QObject>
#include <QSqlDatabase>

// What the data module tells the open forms about its connection.
class AvisosConexao : public QObject {
    Q_OBJECT
signals:
    // The session was closed (a lost connection, or a reconnect about to begin): rows read on it are
    // stale, so grids holding them clear.
    void fechada();
    // A new session is open (after ConectaBanco or ReconectaBanco).
    void aberta();
};

// The data module: the program's one database connection. Every statement of every screen runs on it.
class Dm {
public:
    static Dm& instancia();

    // The connection every query uses.
    QSqlDatabase conexao() const;
    // Closes the connection, gives it these values and opens it again, setting up the session
    // (utf8mb4, the zero date accepted). False when it could not be opened.
    bool conecta(const ConfigBanco& config);
    void desconecta();
    bool conectado() const;
    const ConfigBanco& config() const { return m_config; }
    QString ultimoErro() const { return m_ultimoErro; }

    // The signals of the connection (see AvisosConexao).
    AvisosConexao* avisos();

    // Transaction nesting used by Transacao.
    int profundidadeTransacao() const { return m_profundidade; }
    // Changes each time the connection is closed or reopened: a Transacao begun on an earlier session
    // no longer touches the connection.
    quint64 geracao() const { return m_geracao; }

private:
    friend class Transacao;
    Dm() = default;
    ConfigBanco m_config;
    QString m_ultimoErro;
    int m_profundidade = 0;
    bool m_abortada = false;
    quint64 m_geracao = 0;
    AvisosConexao m_avisos;
};

// Gives `db` the values of `config` and opens it with the program's session set-up (PreparaSessaoBanco; never
// MYSQL_OPT_RECONNECT). False with the reason in `erro` and the server's or driver's code of it in
// `codigo`.
bool AbreConexaoBanco(QSqlDatabase& db, const ConfigBanco& config, QString* erro, QString* codigo = nullptr);
// The program's session set-up on the open connection `db`: utf8mb4, strict mode, the zero date accepted,
// REPEATABLE READ whatever the server's default, a screen's lock wait limits of data/Espera.h. False with
// the reason in `erro` and its code in `codigo` (the connection stays open).
bool PreparaSessaoBanco(QSqlDatabase& db, QString* erro = nullptr, QString* codigo = nullptr);

inline Dm& dm() {
    return Dm::instancia();
}
