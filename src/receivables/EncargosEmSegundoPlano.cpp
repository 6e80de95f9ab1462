#include "receivables/EncargosEmSegundoPlano.h"

#include "data/Dm.h"
#include "receivables/core/GravacaoEncargos.h"
#include "ui/ErrosSlot.h"

namespace {

// The wait before trying again while another station holds the lock (or the connection is busy, or the
// writing let the lock go for rows another station holds and waits its own while before its next try).
constexpr int kEsperaMs = 200;

} // namespace

EncargosEmSegundoPlano::EncargosEmSegundoPlano(QWidget* tela) : m_tela(tela) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { passo(); });
    connect(dm().avisos(), &AvisosConexao::fechada, this, [this] { abandona(); });
}

EncargosEmSegundoPlano::~EncargosEmSegundoPlano() {
    conclui();
}

void EncargosEmSegundoPlano::inicia(const AlvoEncargosReceber& alvo) {
    m_gravacao.reset(); // the newer search is written in place of what is left of the last one
    m_gravacao = std::make_unique<GravacaoEncargos>(alvo);
    m_timer.start(0);
}

void EncargosEmSegundoPlano::abandona() {
    m_timer.stop();
    m_gravacao.reset();
}

bool EncargosEmSegundoPlano::conclui() {
    m_timer.stop();
    if (!m_gravacao)
        return true;
    const bool gravou = ExecutaSlot(m_tela, [this] { m_gravacao->conclui(); });
    m_gravacao.reset();
    return gravou;
}

void EncargosEmSegundoPlano::passo() {
    if (!m_gravacao)
        return;
    GravacaoEncargos::Passo p = GravacaoEncargos::Passo::Espera;
    if (!ExecutaSlot(m_tela, [&] { p = m_gravacao->passo(); })) {
        m_gravacao.reset();
        return;
    }
    switch (p) {
    case GravacaoEncargos::Passo::Continua:
        m_timer.start(0);
        break;
    case GravacaoEncargos::Passo::Espera:
        m_timer.start(kEsperaMs);
        break;
    case GravacaoEncargos::Passo::Concluida:
        m_gravacao.reset();
        break;
    }
}
