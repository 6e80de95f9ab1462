// quorvel_bench_saldo VENDEDOR INICIO FIM: times the account screen's balance recomputation of one
// producer over a period (dates as yyyy-mm-dd) on the database of the settings and the environment.
// Run by scripts/bench-saldo-produtor.sh over a seeded database.
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "data/Sql.h"
#include "finance/SaldoProdutor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    ProgramaBench programa("quorvel_bench_saldo", "VENDEDOR INICIO FIM");
    return programa.roda(4, [](const QStringList& args, QTextStream& out) {
        const int vendedor = args.at(1).toInt();
        const QDate inicio = QDate::fromString(args.at(2), Qt::ISODate);
        const QDate fim = QDate::fromString(args.at(3), Qt::ISODate);
        const int linhas = Sql::valor(QStringLiteral("SELECT COUNT(*) FROM conta_produtor "
                                                     "WHERE vendedor = ? AND data BETWEEN ? AND ?"),
                                      {vendedor, inicio, fim})
                               .toInt();
        QElapsedTimer relogio;
        relogio.start();
        const Dinheiro anterior = RecalculaSaldoProdutor(vendedor, inicio, fim);
        const qint64 ms = relogio.elapsed();
        const double ultimo =
            Sql::valor(QStringLiteral("SELECT saldo FROM conta_produtor WHERE vendedor = ? "
                                      "AND data BETWEEN ? AND ? ORDER BY data DESC, codigo DESC "
                                      "LIMIT 1"),
                       {vendedor, inicio, fim})
                .toDouble();
        out << "programa: " << linhas << " lançamentos em " << ms << " ms (saldo anterior "
            << anterior.formata() << ", saldo final " << Dinheiro::deDouble(ultimo).formata() << ")"
            << Qt::endl;
        return 0;
    });
}
