#pragma once
// The stored overdue charges a search leaves, written after the search has shown its rows, one batch
// of rows at a time from the event loop (GravacaoEncargos), so that the screen keeps answering while a
// search that changes the charges of a hundred thousand documents writes them. The grid already shows
// them (its read computes them) and the reports print the grid's rows; what is stored catches up in a
// few seconds. A new search replaces the target not yet written. While another station writes, this one
// tries again now and then, until its search, or a newer one, is written by either. Rows another station
// holds in the middle of its transaction are not waited for with the lock of the charges held: with only
// those left, the lock is let go (the other stations' grids open meanwhile) and they are tried again a
// little later (GravacaoEncargos::passo). Closing the screen writes what is left first, with the wait
// cursor (a few seconds at most, right after a search that changed the charges of a hundred thousand
// documents), unless another station is writing: that one writes the latest search, and the screen
// closes at once.

#include "finance/DocumentoReceber.h"

#include <QObject>
#include <QTimer>
#include <memory>

class GravacaoEncargos;
class QWidget;

class EncargosEmSegundoPlano : public QObject {
    Q_OBJECT
public:
    // Errors are shown over `tela`, as a slot shows them.
    explicit EncargosEmSegundoPlano(QWidget* tela);
    ~EncargosEmSegundoPlano() override; // writes what is left

    // Starts writing `alvo`, in place of whatever was left of the last one.
    void inicia(const AlvoEncargosReceber& alvo);
    // Writes what is left now, never waiting for another station; false when that failed (the error was
    // shown).
    bool conclui();
    // Drops what is left (the session closed: the target stays for whichever station writes next).
    void abandona();
    bool pendente() const { return m_gravacao != nullptr; }

private:
    void passo();

    QWidget* m_tela;
    QTimer m_timer;
    std::unique_ptr<GravacaoEncargos> m_gravacao;
};
