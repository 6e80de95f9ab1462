/*
 * Implements the station-wide lock and the write of curvaabc. TravaCurvaAbc takes the named lock
 * through Sql::pegaTravaDoBanco when built and releases it when destroyed. GravaCurvaAbc checks
 * that the lock is held, then replaces the table's rows inside one Transacao with multi-row
 * inserts. PassaPelaCurvaAbc chains the lock, the write and the read, and every
 * default-constructed lock waits g_espera seconds.
 */
#include "data/CurvaAbc.h"

#include "data/Espera.h"
#include "data/Sql.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace {

// Named after the database by the shared lock: "<database>.curvaabc".
const QString kTrava = QStringLiteral("curvaabc");
// Process-wide wait in seconds, starting at the screen's limit; defineEspera affects only locks
// built afterwards.
int g_espera = kEsperaTela;

QVariant opcional(const std::optional<double>& v) {
    // A missing value binds as a null double, so the column gets NULL.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

ErroTravaCurvaAbc::ErroTravaCurvaAbc() : Recusa(mensagem()) {}

QString ErroTravaCurvaAbc::mensagem() {
    return QStringLiteral("Outra estação está gerando um relatório. Tente novamente.");
}

TravaCurvaAbc::TravaCurvaAbc() : TravaCurvaAbc(g_espera) {}

TravaCurvaAbc::TravaCurvaAbc(int segundos) {
    // A false result means the wait ran out. Throwing from the constructor skips the destructor,
    // so an untaken lock is never released.
    if (!Sql::pegaTravaDoBanco(kTrava, segundos))
        throw ErroTravaCurvaAbc();
}

TravaCurvaAbc::~TravaCurvaAbc() {
    Sql::soltaTravaDoBanco(kTrava);
}

int TravaCurvaAbc::espera() {
    return g_espera;
}

void TravaCurvaAbc::defineEspera(int segundos) {
    g_espera = segundos;
}

bool TravaCurvaAbc::mantida() {
    return Sql::mantemTravaDoBanco(kTrava);
}

void GravaCurvaAbc(const QList<LinhaCurvaAbc>& linhas) {
    // The check comes before the Transacao, so a call without the lock touches nothing.
    if (!TravaCurvaAbc::mantida())
        throw std::logic_error("curvaabc written without its lock");
    Transacao t;
    Sql::executa(QStringLiteral("DELETE FROM curvaabc"));
    // 1234 lines give three INSERTs of 500, 500 and 234 rows; no lines leave the table only
    // emptied.
    constexpr int kPorComando = 500;
    for (int inicio = 0; inicio < linhas.size(); inicio += kPorComando) {
        const int fim = std::min<int>(linhas.size(), inicio + kPorComando);
        QStringList tuplas;
        QVariantList valores;
        for (int i = inicio; i < fim; ++i) {
            const LinhaCurvaAbc& l = linhas.at(i);
            // Eleven placeholders per row, matching the eleven values appended below in column
            // order.
            tuplas << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)");
            valores << l.vendedor << opcional(l.pme) << opcional(l.indiv) << opcional(l.adesao)
                    << opcional(l.autos) << opcional(l.re) << opcional(l.consorcio) << opcional(l.cartao)
                    << opcional(l.vidas) << opcional(l.total) << l.mesAno;
        }
        Sql::executa(
            QStringLiteral("INSERT INTO curvaabc (vendedor, pme, indiv, adesao, auto, re, consorcio, "
                           "cartao, vidas, total, mes_ano) VALUES ") +
                tuplas.join(QLatin1Char(',')),
            valores);
    }
    // Reached only when the delete and every batch succeeded.
    t.commit();
}

void PassaPelaCurvaAbc(const QList<LinhaCurvaAbc>& linhas, const QString& leitura,
                       const std::function<void(const QSqlQuery&)>& le) {
    // `trava` is destroyed at the function's end, so the lock covers the read loop too.
    TravaCurvaAbc trava;
    GravaCurvaAbc(linhas);
    QSqlQuery q = Sql::executa(leitura);
    while (q.next())
        le(q);
}
