#pragma once
// A search's stored overdue charges written after the search, a batch of rows at a time
// (AtualizacaoEncargosReceber), for a screen that runs one step at a time from its event loop and keeps
// answering.
//
// Every station's searches leave their target in the database (`encargos_alvo`): the latest search's
// rule, its number among all the searches, and the number of the latest one written to the end. The
// writing holds the station-wide lock of the charges (TravaEncargos) and always writes the latest
// search's target, whichever station searched: a search is never written over a newer one's, and a
// station's search is done once it or a newer one is written, by this station or another. So a station
// never needs to wait for another to write: while another holds the lock, that one writes the latest
// search (and, letting the lock go, looks again for a newer one). Nor is the lock kept for rows another
// station holds in the middle of its transaction: a writing left with only those lets it go, and they
// stay with the target for whoever writes next (the grids that read the stored charges under the lock
// are not kept waiting meanwhile). The lock lives in the session: when the session closes, the writing
// is dropped with it (the screen does so on AvisosConexao::fechada) and the target stays in the database
// for whichever station writes next.

#include "finance/DocumentoReceber.h"

#include <QDeadlineTimer>
#include <optional>

// Records `alvo` as the latest search's target and gives it its number (alvo.ordem). Throws ErroBanco.
void RegistraAlvoEncargos(AlvoEncargosReceber& alvo);

class GravacaoEncargos {
public:
    enum class Passo {
        Continua,  // a batch was written (or the keys read): more to do
        Espera,    // nothing done now (another station holds the lock, the connection is inside another
                   // unit's transaction, every row left is held by another station, or the batch met a
                   // deadlock and was rolled back): try later
        Concluida, // the search, or a newer one, is stored; the lock is let go
    };

    // The writing of search `alvo` (recorded by RegistraAlvoEncargos).
    explicit GravacaoEncargos(const AlvoEncargosReceber& alvo);
    ~GravacaoEncargos(); // lets the lock go
    GravacaoEncargos(const GravacaoEncargos&) = delete;
    GravacaoEncargos& operator=(const GravacaoEncargos&) = delete;

    // One step. When every row left is held by another station, the lock is let go, so that the other
    // stations' grids and writings go on: those rows are left, with the target, to whoever writes next.
    // This writing looks at them now and then without the lock and, once one is let go (or a newer
    // search comes), writes the latest search again from its keys, until it or a newer one is written.
    // Throws ErroBanco (any failure but a deadlock or a lock waited for too long).
    Passo passo();
    // Everything left, now, for a screen that closes: never waits for another station. While another
    // holds the lock, that one writes the latest search; rows another station holds a little longer are
    // left, with the target, to whichever station writes next. Throws ErroBanco.
    void conclui();
    // Everything left, now, for a search that stores its charges before it returns: another station's
    // writing and rows it holds are waited for as a screen waits (data/Espera.h). Throws ErroBanco,
    // ErroTravaEncargos.
    void gravaAteOFim();

    // The rows this writing reset and those it gave computed charges.
    int zerados() const { return m_zerados; }
    int calculados() const { return m_calculados; }

private:
    Passo avanca(); // one step, keeping the lock while rows are held
    // Whether the rows this writing let the lock go for are all still held, with nothing else to write.
    bool aindaPresas();
    Passo escreve();
    void solta();
    void fechaAtualizacao();

    int m_ordem;
    std::optional<AtualizacaoEncargosReceber> m_atualizacao; // of the latest search, while holding the lock
    bool m_trava = false;
    // The lock was let go while a newer search waited: the next step takes it once more, or leaves that
    // search to the station that holds it.
    bool m_reverifica = false;
    bool m_concluida = false;
    // The lock let go while only rows another station holds were left: those rows, the search they were
    // left of, and when to look at them again.
    QList<int> m_presas;
    int m_ordemPresas = 0;
    QDeadlineTimer m_retoma;
    int m_zerados = 0, m_calculados = 0;
};
