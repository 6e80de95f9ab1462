#pragma once
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"

#include <optional>
#include <utility>

// Stations that write the same rows at once make the server give up on one of them now and then: a
// deadlock (1213) or a row lock waited for too long (1205, also a named lock another station kept). A
// unit that failed in a deadlock was rolled back whole and, run again a moment later, usually goes
// through. A lock waited for too long is another station holding the record for as long as the
// session's limit (data/Espera.h): waiting again would only keep the user waiting, so it is told at
// once.

// True for those failures.
bool ConflitoEntreEstacoes(const ErroBanco& erro);
// True for a deadlock: the failure worth running the unit again for.
bool ImpasseEntreEstacoes(const ErroBanco& erro);

// A conflict that RepeteEmConflito gave up on (a deadlock that stayed, a lock waited for too long),
// outside any open transaction: the line it belonged to was rolled back whole and the import stops
// there, in the program's words (MensagemLinhaEmConflito).
bool ConflitoQueFicou(const ErroBanco& erro);

// What an import says of such a line: "A linha 3 do extrato (Apólice: X) não foi baixada: outra estação
// está gravando os mesmos registros. As linhas anteriores estão baixadas; importe o extrato novamente
// para concluir." `doExtrato` names the statement, otherwise the workbook ("da planilha"); `chave` ("CPF:
// 123") may be empty; `baixada` says "baixada(s)" instead of "gravada(s)"; without `reimporta` the last
// clause is left out.
QString MensagemLinhaEmConflito(int linha, bool doExtrato, const QString& chave, bool baixada = false,
                                bool reimporta = true);

// Runs of a unit before its conflict is given up and told to the user.
constexpr int kTentativasConflito = 4;

// Waits a little before run `tentativa` (2, 3, ...): longer each time, never in step with the other
// station.
void EsperaAntesDeRepetir(int tentativa);

// Runs `unidade` (a unit that opens and commits its own outermost Transacao) and, while it fails by a
// deadlock, runs it again, up to `tentativas` runs in all. The last deadlock, a lock waited for too
// long, or any other failure, goes to the caller. Inside an open transaction there is nothing to run
// again (the server rolled the whole of it back): the deadlock goes straight to the caller. The screens
// show a wait cursor meanwhile (AvisoDeEspera, data/Espera.h).
template <class F> auto RepeteEmConflito(F&& unidade, int tentativas = kTentativasConflito) {
    const AvisoDeEspera aviso;
    for (int tentativa = 1;; ++tentativa) {
        try {
            return unidade();
        } catch (const ErroBanco& e) {
            if (!ImpasseEntreEstacoes(e) || tentativa >= tentativas || dm().profundidadeTransacao() > 0)
                throw;
        }
        EsperaAntesDeRepetir(tentativa + 1);
    }
}

// RepeteEmConflito for a unit whose lasting conflict ends an import at its line: nothing then (the unit
// was rolled back whole, see ConflitoQueFicou), else the unit's result. Any other failure goes to the
// caller.
template <class F> auto RepeteOuDesisteEmConflito(F&& unidade) -> std::optional<decltype(unidade())> {
    try {
        return RepeteEmConflito(std::forward<F>(unidade));
    } catch (const ErroBanco& e) {
        if (!ConflitoQueFicou(e))
            throw;
        return std::nullopt;
    }
}
