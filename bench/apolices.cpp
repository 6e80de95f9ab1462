// quorvel_bench_apolices: times F12 of the company contracts grid (the policy numbers copied into the
// producer-account entries) on the database of the settings and the environment, a first run and a
// rerun. Run by scripts/bench-pme-apolices.sh over a seeded database.
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "data/Sql.h"
#include "production/pme/core/ContratosPme.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!ConectaBench("quorvel_bench_apolices: sem conexão com o banco: ", err))
        return 1;
    try {
        for (const char* rodada : {"primeira execução", "nova execução"}) {
            QElapsedTimer relogio;
            relogio.start();
            const int alterados = AtualizaApolicesContaProdutor();
            out << "programa, " << rodada << ": " << relogio.elapsed() << " ms, " << alterados
                << " lançamentos alterados" << Qt::endl;
        }
    } catch (const ErroBanco& e) {
        err << "quorvel_bench_apolices: " << e.texto() << Qt::endl;
        return 1;
    }
    return 0;
}
