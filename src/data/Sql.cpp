#include "data/Sql.h"

#include "data/Dm.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QStringList>
#include <utility>

namespace {

// Named locks to release when the outermost transaction ends.
QStringList g_travas;

void liberaTravas() {
    const QStringList travas = std::exchange(g_travas, {});
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        return; // a closed session has released them already
    for (const QString& t : travas) {
        QSqlQuery q(db);
        if (q.prepare(QStringLiteral("SELECT RELEASE_LOCK(?)"))) {
            q.addBindValue(t);
            q.exec();
        }
    }
}

// A second connection to the same database, in autocommit: each statement sees what is committed.
const char* const kConexaoConfirmada = "quorvel-confirmada";

QSqlDatabase conexaoConfirmada() {
    QSqlDatabase principal = dm().conexao();
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConexaoConfirmada), false);
    const bool mesma = db.isValid() && db.databaseName() == principal.databaseName() &&
                       db.userName() == principal.userName() && db.hostName() == principal.hostName() &&
                       db.connectOptions() == principal.connectOptions() &&
                       db.password() == principal.password();
    if (db.isValid() && mesma && db.isOpen())
        return db;
    if (db.isValid()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kConexaoConfirmada));
    }
    db = QSqlDatabase::cloneDatabase(principal, QLatin1String(kConexaoConfirmada));
    if (!db.open())
        throw ErroBanco(db.lastError());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci")))
        throw ErroBanco(q.lastError());
    return db;
}

} // namespace

ErroBanco::ErroBanco(const QString& texto, const QString& codigo)
    : std::runtime_error(texto.toStdString()), m_texto(texto), m_codigo(codigo) {}

ErroBanco::ErroBanco(const QSqlError& erro)
    : ErroBanco(erro.text().trimmed().isEmpty() ? QStringLiteral("Erro de banco de dados") : erro.text(),
                erro.nativeErrorCode()) {}

bool ErroBanco::conexaoPerdida() const {
    return m_codigo == QLatin1String("2006") || m_codigo == QLatin1String("2013");
}

namespace Sql {

QSqlQuery executa(const QString& texto, const QVariantList& valores) {
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados"), QStringLiteral("2006"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw ErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroBanco(q.lastError());
    return q;
}

QVariant valor(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executa(texto, valores);
    if (q.next())
        return q.value(0);
    return QVariant();
}

bool existe(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executa(texto, valores);
    return q.next();
}

void travaAteFimDaTransacao(const QString& chave, int segundos) {
    if (dm().profundidadeTransacao() == 0)
        throw ErroBanco(QStringLiteral("Trava fora de uma transação"), QString());
    // Named after the database too: two databases on one server never wait for each other's rows.
    const QString nome =
        QStringLiteral("quorvel:") +
        QString::fromLatin1(QCryptographicHash::hash((dm().conexao().databaseName() + QLatin1Char('\n') + chave).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex());
    if (g_travas.contains(nome))
        return;
    const QVariant r = valor(QStringLiteral("SELECT GET_LOCK(?, ?)"), {nome, segundos});
    // Coded as the server codes a row lock waited for too long, so that callers treat both alike.
    if (r.isNull() || r.toInt() != 1)
        throw ErroBanco(QStringLiteral("Outra estação está gravando o mesmo registro. Tente novamente em "
                                       "instantes."),
                        QStringLiteral("1205"));
    g_travas << nome;
}

bool pegaTravaDoBanco(const QString& nome, int segundos) {
    const QVariant r = valor(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), ?)"), {nome, segundos});
    return !r.isNull() && r.toInt() == 1;
}

void soltaTravaDoBanco(const QString& nome) noexcept {
    try {
        executa(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))"), {nome});
    } catch (...) {
        // A lost connection has released the lock with its session.
    }
}

bool mantemTravaDoBanco(const QString& nome) {
    const QVariant r =
        valor(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.', ?)) = CONNECTION_ID()"), {nome});
    return !r.isNull() && r.toInt() == 1;
}

QVariant valorConfirmado(const QString& texto, const QVariantList& valores) {
    const QVariant proprio = valor(texto, valores);
    if (proprio.isValid())
        return proprio;
    for (int tentativa = 0;; ++tentativa) {
        QSqlDatabase db = conexaoConfirmada();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.prepare(texto)) {
            for (const QVariant& v : valores)
                q.addBindValue(v);
            if (q.exec())
                return q.next() ? q.value(0) : QVariant();
        }
        const ErroBanco erro(q.lastError());
        if (tentativa > 0 || !erro.conexaoPerdida())
            throw erro;
        db.close(); // dropped since last used: opened again once
    }
}

qlonglong ultimoId() {
    return valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
}

QDate data(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate();
    // The driver hands the zero date back as text it cannot convert.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : QDate();
}

QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QVariant dataOuZero(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QStringLiteral("0000-00-00"));
}

} // namespace Sql

namespace {
ErroBanco semConexao() {
    return ErroBanco(QStringLiteral("Sem conexão com o banco de dados"), QStringLiteral("2006"));
}

// A savepoint statement on the connection; false when it failed (its error in `erro`).
bool comandoPontoSalvo(const QString& comando, QSqlError* erro = nullptr) {
    QSqlQuery q(dm().conexao());
    if (q.exec(comando))
        return true;
    if (erro)
        *erro = q.lastError();
    return false;
}
} // namespace

QString Transacao::pontoSalvo() const {
    return QStringLiteral("qv_etapa_%1").arg(m_nivel);
}

Transacao::Transacao() {
    Dm& d = dm();
    QSqlDatabase db = d.conexao();
    if (!db.isValid() || !db.isOpen())
        throw semConexao();
    m_nivel = d.m_profundidade + 1;
    if (m_nivel == 1) {
        if (!db.transaction())
            throw ErroBanco(db.lastError());
        d.m_abortada = false;
        g_travas.clear(); // any left were held by a session that has since closed
    } else {
        QSqlError erro;
        if (!comandoPontoSalvo(QStringLiteral("SAVEPOINT ") + pontoSalvo(), &erro))
            throw ErroBanco(erro);
    }
    d.m_profundidade = m_nivel;
    m_geracao = d.m_geracao;
    m_ativa = true;
}

Transacao::~Transacao() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    if (d.m_geracao != m_geracao) // the connection was closed and reset meanwhile
        return;
    d.m_profundidade = m_nivel - 1;
    if (m_nivel == 1) {
        d.conexao().rollback();
        d.m_abortada = false;
        liberaTravas();
        return;
    }
    // Only this unit's work is undone. Should even that fail, the outer unit must not commit half of it.
    if (!comandoPontoSalvo(QStringLiteral("ROLLBACK TO SAVEPOINT ") + pontoSalvo()) ||
        !comandoPontoSalvo(QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvo()))
        d.m_abortada = true;
}

void Transacao::commit() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    m_ativa = false;
    if (d.m_geracao != m_geracao)
        throw semConexao();
    d.m_profundidade = m_nivel - 1;
    QSqlDatabase db = d.conexao();
    if (m_nivel > 1) {
        QSqlError erro;
        if (!comandoPontoSalvo(QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvo(), &erro)) {
            comandoPontoSalvo(QStringLiteral("ROLLBACK TO SAVEPOINT ") + pontoSalvo());
            d.m_abortada = true;
            throw ErroBanco(erro);
        }
        return;
    }
    if (d.m_abortada) {
        d.m_abortada = false;
        db.rollback();
        liberaTravas();
        throw ErroBanco(QStringLiteral("Operação desfeita: uma etapa não foi concluída"), QString());
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        liberaTravas();
        throw ErroBanco(e);
    }
    liberaTravas();
}
