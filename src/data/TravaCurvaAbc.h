#pragma once
#include <QString>

// The report scratch table `curvaabc` is one table for every station: a run that fills it holds the
// database's named lock 'curvaabc' from its delete until its rows are read back into memory, so that
// two stations never mix their rows. The lock belongs to the connection (not to a transaction).
//
//     TravaCurvaAbc trava;
//     if (!trava.adquire()) {
//         Mensagens::aviso(this, TravaCurvaAbc::mensagemOcupada());   // nothing written
//         return;
//     }
//     ... DELETE FROM curvaabc, INSERT ..., SELECT ... (rows read into memory) ...
//     trava.libera();   // or leave it to the destructor
class TravaCurvaAbc {
public:
    TravaCurvaAbc() = default;
    ~TravaCurvaAbc();
    TravaCurvaAbc(const TravaCurvaAbc&) = delete;
    TravaCurvaAbc& operator=(const TravaCurvaAbc&) = delete;

    // Waits up to `segundos` for the lock; false when another station keeps it. Throws ErroBanco.
    bool adquire(int segundos = 10);
    void libera();
    bool ativa() const { return m_ativa; }

    // "Outra estação está gerando um relatório. Tente novamente."
    static QString mensagemOcupada();

private:
    bool m_ativa = false;
};
