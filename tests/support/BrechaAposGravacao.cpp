#include "BrechaAposGravacao.h"

#include "data/Dm.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

namespace {

const QString kRetem = QStringLiteral("brecha-retem");
const QString kMuda = QStringLiteral("brecha-muda");

// Waits until a session of this database waits for a table another holds, running a statement that
// `texto` (a LIKE pattern) matches; false after a minute.
bool esperaBrecha(const QString& texto) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (Sql::valor(
                QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                               "AND STATE = 'Waiting for table metadata lock' AND INFO LIKE ?"),
                {texto})
                .toInt() > 0)
            return true;
        QThread::msleep(50);
    }
    QTextStream(stderr) << "esperou em vão: " << texto << "\n";
    return false;
}

// A statement that cannot be prepared (LOCK TABLES), on the station's connection.
bool executaDireto(const QString& sql) {
    QSqlQuery q(dm().conexao());
    if (q.exec(sql))
        return true;
    QTextStream(stderr) << sql << ": " << q.lastError().text() << "\n";
    return false;
}

bool terminou(QProcess& p) {
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        qWarning("estação da brecha não terminou");
        return false;
    }
    if (p.exitCode() != 0)
        qWarning("estação da brecha: %s", p.readAllStandardError().constData());
    return p.exitCode() == 0;
}

} // namespace

BrechaAposGravacao::BrechaAposGravacao(const QString& tabela, int codigo, const QString& coluna,
                                       const QString& valor) {
    const QString programa = QCoreApplication::applicationFilePath();
    m_retem.start(programa, {QStringLiteral("--estacao"), kRetem});
    m_muda.start(programa,
                 {QStringLiteral("--estacao"), kMuda, tabela, QString::number(codigo), coluna, valor});
}

BrechaAposGravacao::~BrechaAposGravacao() {
    for (QProcess* p : {&m_retem, &m_muda})
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
        }
}

bool BrechaAposGravacao::pronta() {
    QByteArray lido;
    while (!lido.contains("pronto") && m_retem.waitForReadyRead(60000))
        lido += m_retem.readAllStandardOutput();
    if (!lido.contains("pronto"))
        qWarning("a tabela de auditoria não foi retida: %s", m_retem.readAllStandardError().constData());
    return lido.contains("pronto");
}

bool BrechaAposGravacao::termina() {
    const bool retem = terminou(m_retem);
    return terminou(m_muda) && retem;
}

bool BrechaAposGravacao::operacao(const QStringList& a) {
    return a.value(0) == kRetem || a.value(0) == kMuda;
}

int BrechaAposGravacao::estacao(const QStringList& a) {
    if (a.value(0) == kRetem) {
        // The audit table until the other station waits for the table of its row: an audit row written
        // meanwhile waits here.
        if (!executaDireto(QStringLiteral("LOCK TABLES rastro WRITE")))
            return 1;
        QTextStream(stdout) << "pronto" << Qt::endl;
        const bool esperou = esperaBrecha(QStringLiteral("LOCK TABLES%"));
        return executaDireto(QStringLiteral("UNLOCK TABLES")) && esperou ? 0 : 1;
    }
    // Once a save waits at its audit row: the table of the row, then the change, then the table let go.
    if (!esperaBrecha(QStringLiteral("%rastro%")))
        return 1;
    const QString tabela = IdentificadorSql(a.value(1));
    if (!executaDireto(QStringLiteral("LOCK TABLES %1 WRITE").arg(tabela)))
        return 1;
    QSqlQuery q(dm().conexao());
    q.prepare(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE codigo = ?").arg(tabela, IdentificadorSql(a.value(3))));
    q.addBindValue(a.value(4));
    q.addBindValue(a.value(2).toInt());
    const bool mudou = q.exec() && q.numRowsAffected() == 1;
    if (!mudou)
        QTextStream(stderr) << "a linha não mudou: " << q.lastError().text() << "\n";
    return executaDireto(QStringLiteral("UNLOCK TABLES")) && mudou ? 0 : 1;
}
