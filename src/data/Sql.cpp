#include "Sql.h"

#include "Dm.h"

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

Transacao::Transacao() {
    Dm& d = dm();
    if (d.m_profundidade == 0) {
        QSqlDatabase db = d.conexao();
        if (!db.isOpen() || !db.transaction())
            throw ErroBanco(db.isOpen() ? db.lastError()
                                        : QSqlError(QStringLiteral("Sem conexão com o banco de dados"),
                                                    QString(), QSqlError::ConnectionError,
                                                    QStringLiteral("2006")));
        m_externa = true;
        d.m_abortada = false;
    }
    ++d.m_profundidade;
    m_ativa = true;
}

Transacao::~Transacao() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    if (d.m_profundidade > 0) // the connection may have been closed and reset meanwhile
        --d.m_profundidade;
    if (m_externa) {
        d.conexao().rollback();
        d.m_profundidade = 0;
        d.m_abortada = false;
    } else {
        // An inner unit was abandoned: the outer one must not commit half the work.
        d.m_abortada = true;
    }
}

void Transacao::commit() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    if (d.m_profundidade > 0)
        --d.m_profundidade;
    m_ativa = false;
    if (m_externa) {
        QSqlDatabase db = d.conexao();
        if (d.m_abortada) {
            d.m_abortada = false;
            db.rollback();
            throw ErroBanco(QStringLiteral("Operação desfeita: uma etapa não foi concluída"), QString());
        }
        if (!db.commit()) {
            const QSqlError e = db.lastError();
            db.rollback();
            throw ErroBanco(e);
        }
    }
}
