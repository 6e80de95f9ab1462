// quorvel_bench_extrato SEGURADORA CONTA DATA: times the BRADESCO statement import's settlement of the
// lines of table bench_linhas (apolice, parcela, valor_doc, perc) on the database of the settings and
// the environment, credit date DATA (yyyy-mm-dd), bank account CONTA. The lines are copied into the
// session's `retorno` as the statement reader leaves them; statements 'bench:inicio' and 'bench:fim'
// mark the timed part in the server's log. Run by scripts/bench-extrato.sh over a seeded database.
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "commissions/core/ExtratoComissoes.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    ProgramaBench programa("quorvel_bench_extrato", "SEGURADORA CONTA DATA");
    return programa.roda<std::exception>(4, [](const QStringList& args, QTextStream& out) {
        ContextoExtrato ctx;
        ctx.seguradora = args.at(1).toInt();
        ctx.conta = args.at(2);
        ctx.credito = QDate::fromString(args.at(3), Qt::ISODate);
        ctx.usuario = QStringLiteral("BENCH");
        CriaRetornoDaSessao();
        {
            Transacao t;
            QSqlQuery q = Sql::executa(
                QStringLiteral("SELECT apolice, parcela, valor_doc, perc FROM bench_linhas ORDER BY codigo"));
            while (q.next())
                Sql::executa(QStringLiteral("INSERT INTO retorno (data_pgto, valor_doc, data_baixa, apolice, "
                                            "parcela, fatura, obs, vlrcomissionado, perc) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {ctx.credito, q.value(2), ctx.credito, q.value(0), q.value(1),
                              QStringLiteral("F1"), QStringLiteral("BENCH"), 0.0, q.value(3)});
            t.commit();
        }
        Sql::valor(QStringLiteral("SELECT 'bench:inicio'"));
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoExtrato r = LiquidaExtratoBradesco(ctx);
        const qint64 ms = relogio.elapsed();
        Sql::valor(QStringLiteral("SELECT 'bench:fim'"));
        out << "programa: " << r.linhasLidas << " linhas em " << ms << " ms (" << ResumoExtrato(r) << ")"
            << Qt::endl;
        out << "ms=" << ms << Qt::endl;
        return 0;
    });
}
