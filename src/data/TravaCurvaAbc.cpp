/*
 * Holds the server's named lock 'curvaabc' on the program's connection, m_ativa telling whether
 * this object took it.
 */
#include "data/TravaCurvaAbc.h"

#include "data/Sql.h"

TravaCurvaAbc::~TravaCurvaAbc() {
    try {
        libera();
    } catch (...) {
        // A lost connection took the lock with it.
    }
}

bool TravaCurvaAbc::adquire(int segundos) {
    if (m_ativa)
        return true;
    const QVariant r = Sql::valor(QStringLiteral("SELECT GET_LOCK('curvaabc', ?)"), {segundos});
    m_ativa = !r.isNull() && r.toInt() == 1;
    return m_ativa;
}

void TravaCurvaAbc::libera() {
    if (!m_ativa)
        return;
    // Cleared first: if the release throws, the destructor's retry finds the object inactive and
    // returns.
    m_ativa = false;
    Sql::executa(QStringLiteral("DO RELEASE_LOCK('curvaabc')"));
}

QString TravaCurvaAbc::mensagemOcupada() {
    return QStringLiteral("Outra estação está gerando um relatório. Tente novamente.");
}
