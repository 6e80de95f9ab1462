/*
 * Drives stations that set off together, round by round, through named database locks. Round N's
 * gate is the lock "largada:portao:N", held by the test's Portao. A station takes its own arrival
 * lock for the round, then waits on the gate lock. Estacoes starts the stations as child
 * processes. corre has abre poll each station's arrival lock, then pass the gate on: it takes the
 * next round's gate and frees the current one.
 */
#include "Largada.h"

#include "data/Sql.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace Largada {

namespace {

QString portao(int rodada) {
    return QStringLiteral("largada:portao:%1").arg(rodada);
}

QString chegada(const QString& estacao, int rodada) {
    return QStringLiteral("largada:chegou:%1:%2").arg(estacao).arg(rodada);
}

// Asks whether any connection holds the arrival lock, looked up under the current database's name
// followed by a dot.
bool chegou(const QString& estacao, int rodada) {
    return Sql::valor(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.', ?)) IS NOT NULL"),
                      {chegada(estacao, rodada)})
               .toInt() == 1;
}

} // namespace

Portao::Portao() {
    // Holds gate 0 before any station starts, so the first arrival waits here.
    Sql::pegaTravaDoBanco(portao(0), 10);
}

Portao::~Portao() {
    // m_fechada names the gate still held, which is round 0 if abre never succeeded.
    Sql::soltaTravaDoBanco(portao(m_fechada));
}

bool Portao::abre(int rodada, const QStringList& estacoes, const std::function<bool()>& vivas, int segundos) {
    QDeadlineTimer prazo(qint64(segundos) * 1000);
    for (const QString& e : estacoes)
        while (!chegou(e, rodada)) {
            if (prazo.hasExpired() || !vivas())
                return false;
            // Waits 200 microseconds between polls.
            QThread::usleep(200);
        }
    // The next gate is taken before this one is freed. A fast station that reaches round rodada +
    // 1 then finds it closed instead of passing straight through.
    Sql::pegaTravaDoBanco(portao(rodada + 1), 10);
    Sql::soltaTravaDoBanco(portao(rodada));
    m_fechada = rodada + 1;
    return true;
}

Estacoes::Estacoes(const QList<QStringList>& argumentos) {
    for (const QStringList& a : argumentos) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), a);
        m_processos << p;
    }
}

Estacoes::~Estacoes() {
    for (QProcess* p : m_processos) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            // Allows up to ten seconds for the killed process to end before it is deleted.
            p->waitForFinished(10000);
        }
        delete p;
    }
}

bool Estacoes::vivas() const {
    for (const QProcess* p : m_processos)
        if (p->state() == QProcess::NotRunning)
            return false;
    return true;
}

QString Estacoes::corre(Portao& portao, int rodadas, const QStringList& papeis) {
    for (int i = 0; i < rodadas; ++i)
        if (!portao.abre(i, papeis, [this] { return vivas(); }))
            return QStringLiteral("rodada %1").arg(i);
    return QString();
}

QString Estacoes::terminam(int milissegundos) {
    for (int i = 0; i < m_processos.size(); ++i) {
        QProcess* p = m_processos.at(i);
        // waitForFinished is also false for a process that has already ended, so only a process
        // still running counts as not finished.
        if (!p->waitForFinished(milissegundos) && p->state() != QProcess::NotRunning)
            return QStringLiteral("a estação %1 não terminou").arg(i + 1);
        if (p->exitStatus() != QProcess::NormalExit)
            return QStringLiteral("a estação %1 parou (%2)").arg(i + 1).arg(p->errorString());
        if (p->exitCode() != 0)
            return QStringLiteral("a estação %1 terminou com o código %2").arg(i + 1).arg(p->exitCode());
    }
    return QString();
}

QList<QByteArray> Estacoes::saidas() {
    QList<QByteArray> r;
    for (QProcess* p : m_processos)
        r << p->readAllStandardOutput();
    return r;
}

void chega(const QString& estacao, int rodada) {
    Sql::pegaTravaDoBanco(chegada(estacao, rodada), 10);
    // The previous round's arrival lock is held until this one is taken, so abre never sees a gap
    // between rounds.
    if (rodada > 0)
        Sql::soltaTravaDoBanco(chegada(estacao, rodada - 1));
    if (!Sql::pegaTravaDoBanco(portao(rodada), 60))
        throw ErroBanco(QStringLiteral("A largada da rodada %1 não foi dada.").arg(rodada), QString());
    // Freed at once: the gate only had to be passed, and the other stations must get through it
    // too.
    Sql::soltaTravaDoBanco(portao(rodada));
}

} // namespace Largada
