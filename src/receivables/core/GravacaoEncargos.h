#pragma once
// A search's stored overdue charges written after the search, a batch of rows at a time
// (AtualizacaoEncargosReceber), under the station-wide lock of the charges (TravaEncargos), held from
// the first batch to the last so that two stations' searches are written one after the other, never
// mixed. Meant for a screen that runs one step at a time from its event loop and keeps answering. The
// lock lives in the session: when the session closes, the writing is dropped with it (the screen does
// so on AvisosConexao::fechada) and the next search writes its own target again.

#include "finance/DocumentoReceber.h"

class GravacaoEncargos {
public:
    enum class Passo {
        Continua,  // a batch was written (or the keys read): more to do
        Espera,    // nothing done now (another station holds the lock, the connection is inside another
                   // unit's transaction, or the batch met a deadlock and was rolled back): try later
        Concluida, // everything is stored; the lock is let go
    };

    explicit GravacaoEncargos(const AlvoEncargosReceber& alvo);
    ~GravacaoEncargos(); // lets the lock go
    GravacaoEncargos(const GravacaoEncargos&) = delete;
    GravacaoEncargos& operator=(const GravacaoEncargos&) = delete;

    // One step. Throws ErroBanco (any failure but a deadlock).
    Passo passo();
    // Everything left, now, waiting for another station's lock as a search does (10 s). Throws
    // ErroBanco, ErroTravaEncargos.
    void conclui();

private:
    void solta();

    AtualizacaoEncargosReceber m_atualizacao;
    bool m_trava = false;
};
