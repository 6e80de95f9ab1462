#pragma once
// The report scratch table `curvaabc`. The ranking ("Curva ABC") reports, the general production
// report and a few others write their rows there and their printed list reads them back. The table is
// shared by every station and carries no station column, so every writer follows one rule: it holds
// the database's named lock "<database>.curvaabc" from its delete until its rows are read back into memory,
// and writes its rows (delete and inserts) in one transaction. A run that cannot take the lock writes nothing
// and refuses with ErroTravaCurvaAbc, a Recusa the slot wrapper shows (ErroTravaCurvaAbc::mensagem()).
//
//   TravaCurvaAbc trava;                          // waits up to 10 s for another station
//   GravaCurvaAbc(linhas);                        // "delete from curvaabc" + the rows, one transaction
//   lista = Sql::executa("select ... from curvaabc C, fornecedores F ...");  // read back
//                                                 // the lock is released when `trava` goes
//
// or all of it at once: PassaPelaCurvaAbc(linhas, "select ...", [&](const QSqlQuery& q) { ... });
//
// Every value reaches SQL bound; a column left unset is written NULL (it counts as 0 in every sum).

#include "routines/Recusa.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QSqlQuery;

// One row of `curvaabc`.
struct LinhaCurvaAbc {
    int vendedor = 0; // the ranked party (a seller, a branch, a month number)
    std::optional<double> pme, indiv, adesao, autos, re, consorcio, cartao, vidas, total;
    QString mesAno = QStringLiteral("NI");
};

// Another station holds the lock longer than the wait: a refusal shown as information, "Atenção".
class ErroTravaCurvaAbc : public Recusa {
public:
    ErroTravaCurvaAbc();
    // "Outra estação está gerando um relatório. Tente novamente."
    static QString mensagem();
};

// The database's named lock "<database>.curvaabc" on the program's connection, held while the object lives.
// Throws ErroTravaCurvaAbc when another connection keeps it past the wait, ErroBanco on a failed statement.
class TravaCurvaAbc {
public:
    TravaCurvaAbc();
    explicit TravaCurvaAbc(int segundos);
    ~TravaCurvaAbc();
    TravaCurvaAbc(const TravaCurvaAbc&) = delete;
    TravaCurvaAbc& operator=(const TravaCurvaAbc&) = delete;

    // The wait of the default constructor: 10 seconds. Tests shorten it.
    static int espera();
    static void defineEspera(int segundos);
    // True when this connection holds the lock.
    static bool mantida();
};

// Empties `curvaabc` and writes `linhas`, in one transaction (a savepoint inside the caller's). The
// caller must hold TravaCurvaAbc (std::logic_error otherwise: nothing is written). Throws ErroBanco.
void GravaCurvaAbc(const QList<LinhaCurvaAbc>& linhas);

// The round trip of a report through the table: takes the lock, writes `linhas`, runs `leitura` and hands
// each row it reads to `le`, then lets the lock go. Throws as TravaCurvaAbc and GravaCurvaAbc, and
// ErroBanco on a failed read.
void PassaPelaCurvaAbc(const QList<LinhaCurvaAbc>& linhas, const QString& leitura,
                       const std::function<void(const QSqlQuery&)>& le);
