#include "data/Instantaneo.h"

#include "data/Dm.h"
#include "data/Preparadas.h"
#include "data/Sql.h"

#include <QSqlDatabase>
#include <QSqlError>

std::shared_ptr<Instantaneo> Instantaneo::abre() {
    static quint64 serie = 0;
    const QString nome = QStringLiteral("quorvel-instantaneo-%1").arg(++serie);
    // Built before the connection opens, so that a failure below closes and removes it.
    std::shared_ptr<Instantaneo> i(new Instantaneo(nome));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    if (!db.isValid())
        throw ErroBanco(QStringLiteral("driver QMYSQL indisponível"), QString());
    QString erro, codigo;
    if (!AbreConexaoBanco(db, dm().config(), &erro, &codigo))
        throw ErroBanco(erro, codigo);
    // The isolation level is the transaction's own: a server set to READ COMMITTED would otherwise give
    // each statement a moment of its own.
    QSqlQuery q(db);
    for (const char* comando : {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ",
                                "START TRANSACTION READ ONLY, WITH CONSISTENT SNAPSHOT"})
        if (!q.exec(QLatin1String(comando)))
            throw ErroBanco(q.lastError());
    return i;
}

Instantaneo::Instantaneo(const QString& nome)
    : m_nome(nome), m_preparadas(std::make_unique<Sql::PreparadasDaConexao>(nome)) {}

Instantaneo::~Instantaneo() {
    fecha();
    QSqlDatabase::removeDatabase(m_nome);
}

void Instantaneo::fecha() {
    // The handles belong to the session that closes; closing the session ends its transaction.
    m_preparadas->descarta();
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    if (db.isValid())
        db.close();
}

QSqlQuery Instantaneo::roda(const QString& texto, const QVariantList& valores, bool emFluxo) {
    if (m_perdido)
        throw ErroBanco::semConexao();
    try {
        return m_preparadas->executa(texto, valores, emFluxo);
    } catch (const ErroBanco& e) {
        falhou(e);
        throw;
    }
}

QSqlQuery Instantaneo::executa(const QString& texto, const QVariantList& valores) {
    return roda(texto, valores, false);
}

QSqlQuery Instantaneo::executaEmFluxo(const QString& texto, const QVariantList& valores) {
    return roda(texto, valores, true);
}

QVariant Instantaneo::valor(const QString& texto, const QVariantList& valores) {
    // Its rows came whole with the statement: reading them meets no connection.
    QSqlQuery q = executa(texto, valores);
    return q.next() ? q.value(0) : QVariant();
}

void Instantaneo::falhou(const ErroBanco& erro) {
    if (!erro.conexaoPerdida() || m_perdido)
        return;
    m_perdido = true;
    fecha();
}
