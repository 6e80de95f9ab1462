#include "receivables/core/GravacaoEncargos.h"

#include "data/Conflito.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "receivables/core/DocReceber.h"

GravacaoEncargos::GravacaoEncargos(const AlvoEncargosReceber& alvo) : m_atualizacao(alvo) {}

GravacaoEncargos::~GravacaoEncargos() {
    solta();
}

void GravacaoEncargos::solta() {
    if (m_trava)
        Sql::soltaTravaDoBanco(TravaEncargos::nome());
    m_trava = false;
}

GravacaoEncargos::Passo GravacaoEncargos::passo() {
    if (m_atualizacao.concluida())
        return Passo::Concluida;
    // Never inside another unit's transaction: its rollback would take the batch with it, and its row
    // locks would be held the longer.
    if (dm().profundidadeTransacao() > 0)
        return Passo::Espera;
    if (!m_trava) {
        m_trava = Sql::pegaTravaDoBanco(TravaEncargos::nome(), 0);
        if (!m_trava)
            return Passo::Espera; // another station is writing its search's charges
    }
    try {
        if (m_atualizacao.passo())
            return Passo::Continua;
    } catch (const ErroBanco& e) {
        // A batch rolled back by a deadlock counts as not written: the next step writes it again.
        if (!ImpasseEntreEstacoes(e))
            throw;
        return Passo::Espera;
    }
    solta();
    return Passo::Concluida;
}

void GravacaoEncargos::conclui() {
    if (m_atualizacao.concluida())
        return;
    const AvisoDeEspera aviso; // the wait cursor, also while another station's writing goes on
    if (!m_trava) {
        TravaEncargos trava;                                       // waits as a search does, or refuses
        m_trava = Sql::pegaTravaDoBanco(TravaEncargos::nome(), 0); // held on past the guard
    }
    RepeteEmConflito([&] {
        while (m_atualizacao.passo()) {
        }
    });
    solta();
}
