#include "workbooks/core/PlanilhaLeitura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <sys/resource.h>

// Reads a whole workbook the way the imports do (row by row, every column, until the first empty
// key cell) and prints the time, the cells read and the peak memory of this process and of the
// helper processes it started.
//   bench_planilha ARQUIVO [COLUNAS]
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "uso: bench_planilha ARQUIVO [COLUNAS]\n";
        return 2;
    }
    const int colunas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 12;
    QElapsedTimer relogio;
    relogio.start();
    PlanilhaLeitura p;
    if (!p.abre(QString::fromLocal8Bit(argv[1]))) {
        out << p.erro() << "\n";
        return 1;
    }
    qint64 celulas = 0;
    qint64 caracteres = 0;
    int linha = 1;
    for (;; ++linha) {
        if (p.cellText(linha, 1).isEmpty())
            break;
        for (int c = 1; c <= colunas; ++c) {
            const QString t = p.cellText(linha, c);
            if (!t.isEmpty()) {
                ++celulas;
                caracteres += t.size();
            }
        }
    }
    const qint64 ms = relogio.elapsed();
    rusage proprio{};
    rusage filhos{};
    getrusage(RUSAGE_SELF, &proprio);
    getrusage(RUSAGE_CHILDREN, &filhos);
    out << "linhas " << (linha - 1) << "  celulas " << celulas << "  caracteres " << caracteres
        << "  tempo_ms " << ms << "  pico_programa_mb " << proprio.ru_maxrss / 1024 << "  pico_auxiliar_mb "
        << filhos.ru_maxrss / 1024 << "\n";
    return 0;
}
