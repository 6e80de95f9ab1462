// quorvel_bench_pagar FILIAL FORNECEDOR: times every row of the payables search's four option tables,
// as the consult tab runs them (the sums, then the grid's rows read up to its limit), once with the
// branch `FILIAL` (below the full finance level) and once for every branch. Run by
// scripts/bench-pagar-consulta.sh over a seeded database; prints one line per row and the slowest.
#include "app/bench/InicioBench.h"
#include "data/Sql.h"
#include "payables/core/PesquisaPagar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// The filters a row names, with values that select a realistic part of the seeded table.
FiltrosPagar filtros(int preenchidos, int fornecedor, const QDate& hoje) {
    using namespace FiltroPagar;
    FiltrosPagar f;
    const auto d = [](const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    const QDate mes(hoje.year(), hoje.month(), 1);
    if (preenchidos & Emissao) {
        f.emissaoIni = d(mes.addMonths(-1));
        f.emissaoFim = d(mes.addDays(-1));
    }
    if (preenchidos & Vencimento) {
        f.venctoIni = d(mes.addMonths(-1));
        f.venctoFim = d(mes.addMonths(1).addDays(-1));
    }
    if (preenchidos & Pagamento) {
        f.pgtoIni = d(mes.addMonths(-1));
        f.pgtoFim = d(mes.addDays(-1));
    }
    if (preenchidos & (Fornecedor | FornecedorNome))
        f.fornecedor = QString::number(fornecedor);
    if (preenchidos & FornecedorNome)
        f.nomeFornecedor = QStringLiteral("FORNECEDOR");
    if (preenchidos & Conta)
        f.conta = QStringLiteral("201000");
    if (preenchidos & Tipo)
        f.tipo = QStringLiteral("NF - NOTA FISCAL");
    if (preenchidos & Documento)
        f.documento = QStringLiteral("D12345");
    if (preenchidos & Valor)
        f.valor = QStringLiteral("150,00");
    if (preenchidos & Autorizacao)
        f.autorizacao = QStringLiteral("S");
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (!ArgumentosBench(args, 3, "uso: quorvel_bench_pagar FILIAL FORNECEDOR", err))
        return 2;
    const int filial = args.at(1).toInt();
    const int fornecedor = args.at(2).toInt();
    if (!ConectaBench("quorvel_bench_pagar: sem conexão com o banco: ", err))
        return 1;
    const char* nomes[] = {"Vencidas", "À Vencer", "Em Aberto", "Geral"};
    qint64 pior = 0;
    QString qualPior;
    try {
        const QDate hoje = Sql::valor(QStringLiteral("SELECT CURDATE()")).toDate();
        {
            // The first quick list of the day writes the overdue columns of every open document; the
            // later ones write only what changed. Timed apart, outside the goal.
            QElapsedTimer relogio;
            relogio.start();
            ConsultarEmAbertoPagar(EscopoPagar{hoje, std::nullopt});
            out << "primeira lista rápida do dia (todas as filiais, grava os encargos): " << relogio.elapsed()
                << " ms" << Qt::endl;
        }
        for (const bool comFilial : {true, false}) {
            const EscopoPagar e{hoje, comFilial ? std::optional<int>(filial) : std::nullopt};
            for (int o = 0; o < 4; ++o)
                for (const LinhaPesquisaPagar& l : TabelaPesquisaPagar(OpcaoPagar(o))) {
                    QElapsedTimer relogio;
                    relogio.start();
                    const ResultadoPesquisaPagar r =
                        PesquisaPagar(OpcaoPagar(o), filtros(l.preenchidos, fornecedor, hoje), e);
                    int linhas = 0;
                    if (r.linha) {
                        QSqlQuery q =
                            Sql::executa(SelectGradePagar() + r.condicao + QStringLiteral(" limit ?"),
                                         QVariantList(r.valores) << LimiteGradePagar);
                        while (q.next())
                            ++linhas;
                    }
                    const qint64 ms = relogio.elapsed();
                    const QString nome =
                        QStringLiteral("%1 linha %2 %3")
                            .arg(QString::fromUtf8(nomes[o]))
                            .arg(l.numero)
                            .arg(comFilial ? QStringLiteral("(filial)") : QStringLiteral("(todas)"));
                    out << nome << ": " << ms << " ms, " << linhas << " linhas na grade"
                        << (r.linha == l.numero ? "" : " [outra linha]") << Qt::endl;
                    if (ms > pior) {
                        pior = ms;
                        qualPior = nome;
                    }
                }
        }
    } catch (const std::exception& ex) {
        err << "quorvel_bench_pagar: " << ex.what() << Qt::endl;
        return 1;
    }
    out << "mais lenta: " << qualPior << " em " << pior << " ms"
        << (pior < 1000 ? " (meta < 1 s: ok)" : " (meta < 1 s: NÃO)") << Qt::endl;
    return pior < 1000 ? 0 : 1;
}
