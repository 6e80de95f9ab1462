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
//     ... starts the stations ...
//     for (int i = 0; i < n; ++i)
//         QVERIFY(portao.abre(i, {"A", "B"}, vivas));
//
// Each station:
//
//     for (int i = 0; i < n; ++i) {
//         ... prepares round i ...
//         Largada::chega(QStringLiteral("A"), i);
//         ... writes ...
//     }

#include <QString>
#include <QStringList>
#include <functional>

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

// The station's side: station `estacao` has come to round `rodada` and waits at its gate (as long as a
// named lock is waited for). Throws ErroBanco.
void chega(const QString& estacao, int rodada);

} // namespace Largada
