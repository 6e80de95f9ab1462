// quorvel_bench_pagamento INICIO FIM DATA: times the producer payment run over the producer-account
// entries of INICIO..FIM, posted on DATA (dates as yyyy-mm-dd), on the database of the settings and the
// environment: the computation first, then the posting (one bank movement, one debit entry and one
// audit row per producer), which is what is timed. Statements 'bench:inicio' and 'bench:fim' mark the
// timed part in the server's log. Run by scripts/bench-pagamento.sh over a seeded database.
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    ProgramaBench programa("quorvel_bench_pagamento", "INICIO FIM DATA");
    return programa.roda(4, [](const QStringList& args, QTextStream& out) {
        FiltroPagamento f;
        f.inicio = QDate::fromString(args.at(1), Qt::ISODate);
        f.fim = QDate::fromString(args.at(2), Qt::ISODate);
        const QDate data = QDate::fromString(args.at(3), Qt::ISODate);
        QElapsedTimer relogio;
        relogio.start();
        const QList<ProdutorPagamento> produtores = CalculaPagamento(f);
        const qint64 calculo = relogio.elapsed();
        Sql::valor(QStringLiteral("SELECT 'bench:inicio'"));
        relogio.restart();
        const QStringList pulados = PostaPagamento(produtores, f, data, QStringLiteral("BENCH")).pulados;
        const qint64 ms = relogio.elapsed();
        Sql::valor(QStringLiteral("SELECT 'bench:fim'"));
        out << "programa: " << produtores.size() << " produtores, cálculo " << calculo << " ms, lançamento "
            << ms << " ms (" << pulados.size() << " já pagos)" << Qt::endl;
        out << "ms=" << ms << Qt::endl;
        return 0;
    });
}
