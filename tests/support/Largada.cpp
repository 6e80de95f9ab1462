#include "Largada.h"

#include "data/Sql.h"

#include <QDeadlineTimer>
#include <QThread>

namespace Largada {

namespace {

QString portao(int rodada) {
    return QStringLiteral("largada:portao:%1").arg(rodada);
}

QString chegada(const QString& estacao, int rodada) {
    return QStringLiteral("largada:chegou:%1:%2").arg(estacao).arg(rodada);
}

bool chegou(const QString& estacao, int rodada) {
    return Sql::valor(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.', ?)) IS NOT NULL"),
                      {chegada(estacao, rodada)})
               .toInt() == 1;
}

} // namespace

Portao::Portao() {
    Sql::pegaTravaDoBanco(portao(0), 10);
}

Portao::~Portao() {
    Sql::soltaTravaDoBanco(portao(m_fechada));
}

bool Portao::abre(int rodada, const QStringList& estacoes, const std::function<bool()>& vivas, int segundos) {
    QDeadlineTimer prazo(qint64(segundos) * 1000);
    for (const QString& e : estacoes)
        while (!chegou(e, rodada)) {
            if (prazo.hasExpired() || !vivas())
                return false;
            QThread::usleep(200);
        }
    Sql::pegaTravaDoBanco(portao(rodada + 1), 10);
    Sql::soltaTravaDoBanco(portao(rodada));
    m_fechada = rodada + 1;
    return true;
}

void chega(const QString& estacao, int rodada) {
    Sql::pegaTravaDoBanco(chegada(estacao, rodada), 10);
    if (rodada > 0)
        Sql::soltaTravaDoBanco(chegada(estacao, rodada - 1));
    if (!Sql::pegaTravaDoBanco(portao(rodada), 60))
        throw ErroBanco(QStringLiteral("A largada da rodada %1 não foi dada.").arg(rodada), QString());
    Sql::soltaTravaDoBanco(portao(rodada));
}

} // namespace Largada
