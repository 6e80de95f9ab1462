#pragma once
#include <QString>

// How long a statement of the program waits for what another station holds — a row it is writing, a
// table an upgrade is changing — before the server gives up on it (1205, told to the user as another
// station holding the record, or the database being updated). The server's own limits (50 s for a
// row, a day for a table) would freeze a screen; every session the program opens takes the screen's.

// Seconds a screen waits: the user is told at once instead of looking at a frozen window.
constexpr int kEsperaTela = 10;
// Seconds a batch run waits (an import, the producers' payment run, the month's processing): it runs
// long and unattended, and giving up on a line costs more than waiting for it.
constexpr int kEsperaLote = 50;

// The statement that gives a session these limits.
const char* ComandoEsperaTela();

// The limit the program's connection waits under now: a batch run's while one is under way
// (EsperaDeLote), the screen's otherwise. A named lock another station holds (Sql::travaAteFimDaTransacao)
// is waited for as long as a row.
int EsperaAtual();

// While a unit that may wait for another station runs (RepeteEmConflito, a batch run), the screens
// show that the program is waiting (a wait cursor). The user interface installs what shows it; without
// it, nothing. Nested ones show it once.
class AvisoDeEspera {
public:
    using Funcao = void (*)();
    static void instala(Funcao comeca, Funcao termina);
    AvisoDeEspera();
    ~AvisoDeEspera();
    AvisoDeEspera(const AvisoDeEspera&) = delete;
    AvisoDeEspera& operator=(const AvisoDeEspera&) = delete;
};

// For as long as it lives, the program's connection waits as a batch run does; the screen's limit
// comes back when the last one ends (on the session open then). The wait cursor shows meanwhile, once
// for the whole run: a guard ends before the run's result is shown.
class EsperaDeLote {
public:
    EsperaDeLote();
    ~EsperaDeLote();
    EsperaDeLote(const EsperaDeLote&) = delete;
    EsperaDeLote& operator=(const EsperaDeLote&) = delete;

private:
    AvisoDeEspera m_aviso;
};

// True while the database is being upgraded: scripts/migrate.sh holds the named lock
// "<database>.atualizacao" for as long as it runs, and its session running a migration (also one left
// finishing a statement by a run cut short) "<database>.atualizacao-sessao". Throws ErroBanco.
bool BancoEmAtualizacao();

// What the user is told when a statement gave up waiting for another station: the text of every
// ErroBanco 1205.
QString MensagemRegistroEmUso();
// The same while the database is being upgraded.
QString MensagemBancoEmAtualizacao();
