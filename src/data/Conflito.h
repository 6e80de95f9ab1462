#pragma once
#include "data/Dm.h"
#include "data/Sql.h"

#include <utility>

// Stations that write the same rows at once make the server give up on one of them now and then: a
// deadlock (1213) or a row lock waited for too long (1205, also a named lock another station kept). The
// unit that failed was rolled back whole and, run again a moment later, usually goes through.

// True for those failures.
bool ConflitoEntreEstacoes(const ErroBanco& erro);

// Runs of a unit before its conflict is given up and told to the user.
constexpr int kTentativasConflito = 4;

// Waits a little before run `tentativa` (2, 3, ...): longer each time, never in step with the other
// station.
void EsperaAntesDeRepetir(int tentativa);

// Runs `unidade` (a unit that opens and commits its own outermost Transacao) and, while it fails by a
// conflict between stations, runs it again, up to `tentativas` runs in all. The last conflict, or any
// other failure, goes to the caller. Inside an open transaction there is nothing to run again (the
// server rolled the whole of it back): the conflict goes straight to the caller.
template <class F> auto RepeteEmConflito(F&& unidade, int tentativas = kTentativasConflito) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            return unidade();
        } catch (const ErroBanco& e) {
            if (!ConflitoEntreEstacoes(e) || tentativa >= tentativas || dm().profundidadeTransacao() > 0)
                throw;
        }
        EsperaAntesDeRepetir(tentativa + 1);
    }
}
