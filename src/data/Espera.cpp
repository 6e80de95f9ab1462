#include "data/Espera.h"

#include "data/Dm.h"
#include "data/Sql.h"

#include <QSqlQuery>

namespace {
// Batch runs under way: the longer limit holds until the last one ends.
int g_lotesAbertos = 0;

// Gives the program's connection the limit `segundos`. Never throws: a closed or lost session has
// nothing to change, and the next session starts with the screen's limit.
void limitaEsperaDoPrincipal(int segundos) noexcept {
    try {
        QSqlDatabase db = dm().conexao();
        if (!db.isValid() || !db.isOpen())
            return;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1, SESSION innodb_lock_wait_timeout = %1")
                   .arg(segundos));
    } catch (...) {
    }
}

// What shows the wait cursor, and how many of its guards are open.
AvisoDeEspera::Funcao g_comecaEspera = nullptr;
AvisoDeEspera::Funcao g_terminaEspera = nullptr;
int g_esperasAbertas = 0;
} // namespace

void AvisoDeEspera::instala(Funcao comeca, Funcao termina) {
    g_comecaEspera = comeca;
    g_terminaEspera = termina;
}

AvisoDeEspera::AvisoDeEspera() {
    if (g_esperasAbertas++ == 0 && g_comecaEspera)
        g_comecaEspera();
}

AvisoDeEspera::~AvisoDeEspera() {
    if (--g_esperasAbertas == 0 && g_terminaEspera)
        g_terminaEspera();
}

const char* ComandoEsperaTela() {
    static const QByteArray comando =
        QStringLiteral("SET SESSION lock_wait_timeout = %1, SESSION innodb_lock_wait_timeout = %1")
            .arg(kEsperaTela)
            .toLatin1();
    return comando.constData();
}

int EsperaAtual() {
    return g_lotesAbertos > 0 ? kEsperaLote : kEsperaTela;
}

EsperaDeLote::EsperaDeLote() {
    if (g_lotesAbertos++ == 0)
        limitaEsperaDoPrincipal(kEsperaLote);
}

EsperaDeLote::~EsperaDeLote() {
    if (--g_lotesAbertos == 0)
        limitaEsperaDoPrincipal(kEsperaTela);
}

bool BancoEmAtualizacao() {
    return Sql::valor(
               QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao')) IS NOT NULL "
                              "OR IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao')) IS NOT NULL"))
               .toInt() == 1;
}

QString MensagemRegistroEmUso() {
    return QStringLiteral("Outra estação está gravando o mesmo registro. Tente novamente em instantes.");
}

QString MensagemBancoEmAtualizacao() {
    return QStringLiteral("O banco está sendo atualizado. Tente novamente quando a atualização terminar.");
}
