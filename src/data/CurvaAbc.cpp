#include "data/CurvaAbc.h"

#include "data/Sql.h"

#include <QStringList>
#include <algorithm>
#include <QVariantList>

namespace {

// The lock is named after the database, so that two databases on one server (a second database, a
// copy for tests) never wait for each other: "<database>.curvaabc".
const char* const kTrava = "CONCAT(DATABASE(), '.curvaabc')";
int g_espera = 10;

QVariant opcional(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

ErroTravaCurvaAbc::ErroTravaCurvaAbc() : std::runtime_error(mensagem().toStdString()) {}

QString ErroTravaCurvaAbc::mensagem() {
    return QStringLiteral("Outra estação está gerando um relatório. Tente novamente.");
}

TravaCurvaAbc::TravaCurvaAbc() : TravaCurvaAbc(g_espera) {}

TravaCurvaAbc::TravaCurvaAbc(int segundos) {
    const QVariant r = Sql::valor(QStringLiteral("SELECT GET_LOCK(%1, ?)").arg(QLatin1String(kTrava)), {segundos});
    if (r.isNull() || r.toInt() != 1)
        throw ErroTravaCurvaAbc();
}

TravaCurvaAbc::~TravaCurvaAbc() {
    try {
        Sql::executa(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(kTrava)));
    } catch (...) {
        // A lost connection has released the lock with its session.
    }
}

int TravaCurvaAbc::espera() {
    return g_espera;
}

void TravaCurvaAbc::defineEspera(int segundos) {
    g_espera = segundos;
}

bool TravaCurvaAbc::mantida() {
    const QVariant r = Sql::valor(QStringLiteral("SELECT IS_USED_LOCK(%1) = CONNECTION_ID()").arg(QLatin1String(kTrava)));
    return !r.isNull() && r.toInt() == 1;
}

void GravaCurvaAbc(const QList<LinhaCurvaAbc>& linhas) {
    if (!TravaCurvaAbc::mantida())
        throw std::logic_error("curvaabc written without its lock");
    Transacao t;
    Sql::executa(QStringLiteral("DELETE FROM curvaabc"));
    constexpr int kPorComando = 500;
    for (int inicio = 0; inicio < linhas.size(); inicio += kPorComando) {
        const int fim = std::min<int>(linhas.size(), inicio + kPorComando);
        QStringList tuplas;
        QVariantList valores;
        for (int i = inicio; i < fim; ++i) {
            const LinhaCurvaAbc& l = linhas.at(i);
            tuplas << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)");
            valores << l.vendedor << opcional(l.pme) << opcional(l.indiv) << opcional(l.adesao)
                    << opcional(l.autos) << opcional(l.re) << opcional(l.consorcio) << opcional(l.cartao)
                    << opcional(l.vidas) << opcional(l.total) << l.mesAno;
        }
        Sql::executa(QStringLiteral("INSERT INTO curvaabc (vendedor, pme, indiv, adesao, auto, re, consorcio, "
                                    "cartao, vidas, total, mes_ano) VALUES ") +
                         tuplas.join(QLatin1Char(',')),
                     valores);
    }
    t.commit();
}
