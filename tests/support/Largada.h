#pragma once
// Stations (this test program started again as the other station, EstacaoDeTeste) setting off at one
// instant, round after round. The test holds the gate of each round (a named lock of the test database)
// until every station has come to it; each station prepares its round first (loads the record, reads its
// pick list), says it has come and waits at the gate, so that what the stations race on is the write
// itself. Opening the gate lets them through one round trip apart.
//
// The test:
//
//     Largada::Portao portao;
//     Largada::Estacoes estacoes({{"--estacao", "A", ...}, {"--estacao", "B", ...}});
//     QVERIFY2(estacoes.corre(portao, n, {"A", "B"}).isEmpty(), ...);
//     QVERIFY2(estacoes.terminam().isEmpty(), ...);
//
// Each station:
//
//     for (int i = 0; i < n; ++i) {
//         ... prepares round i ...
//         Largada::chega(QStringLiteral("A"), i);
//         ... writes ...
//     }

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace Largada {

// The test's side, on the test's connection: holds the first round's gate from its construction.
class Portao {
public:
    Portao();
    ~Portao();
    Portao(const Portao&) = delete;
    Portao& operator=(const Portao&) = delete;
    // Waits until every one of `estacoes` has come to round `rodada`, then opens its gate, holding the
    // next round's. False when one had not come within `segundos`, or `vivas` says a station stopped.
    bool abre(int rodada, const QStringList& estacoes, const std::function<bool()>& vivas, int segundos = 60);

private:
    int m_fechada = 0;
};

// The stations: this test program started again once per argument list (the arguments after the
// program's name), its errors going to the test's. Any station still running when the object goes is
// killed.
class Estacoes {
public:
    explicit Estacoes(const QList<QStringList>& argumentos);
    ~Estacoes();
    Estacoes(const Estacoes&) = delete;
    Estacoes& operator=(const Estacoes&) = delete;
    // Whether every station is still running.
    bool vivas() const;
    // Opens the gates of rounds 0 to `rodadas` - 1 of `portao` as each of `papeis` comes to them: empty
    // when every gate opened, else the round whose gate did not ("rodada N").
    QString corre(Portao& portao, int rodadas, const QStringList& papeis);
    // Waits for every station to end: empty when each ended of itself with exit code 0, else what went
    // wrong with the first that did not.
    QString terminam(int milissegundos = 120000);
    // What each station wrote to its standard output, in the order they were started.
    QList<QByteArray> saidas();

private:
    QList<QProcess*> m_processos;
};

// The station's side: station `estacao` has come to round `rodada` and waits at its gate (as long as a
// named lock is waited for). Throws ErroBanco.
void chega(const QString& estacao, int rodada);

} // namespace Largada
