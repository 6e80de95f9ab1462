// quorvel_bench_pagar FILIAL FORNECEDOR: times every row of the payables search's four option tables,
// as the consult tab runs them (the sums, then the grid's rows read up to its limit), once with the
// branch `FILIAL` (below the full finance level) and once for every branch. Run by
// scripts/bench-pagar-consulta.sh over a seeded database; prints one line per row and the slowest.
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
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
    // The filters a fixed text fills.
    const struct {
        int filtro;
        QString FiltrosPagar::*campo;
        const char* texto;
    } textos[] = {{FornecedorNome, &FiltrosPagar::nomeFornecedor, "FORNECEDOR"},
                  {Conta, &FiltrosPagar::conta, "201000"},
                  {Tipo, &FiltrosPagar::tipo, "NF - NOTA FISCAL"},
                  {Documento, &FiltrosPagar::documento, "D12345"},
                  {Valor, &FiltrosPagar::valor, "150,00"},
                  {Autorizacao, &FiltrosPagar::autorizacao, "S"}};
    for (const auto& t : textos)
        if (preenchidos & t.filtro)
            f.*t.campo = QLatin1String(t.texto);
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    ProgramaBench programa("quorvel_bench_pagar", "FILIAL FORNECEDOR");
    return programa.roda<std::exception>(3, [](const QStringList& args, QTextStream& out) {
        const int filial = args.at(1).toInt();
        const int fornecedor = args.at(2).toInt();
        const char* nomes[] = {"Vencidas", "À Vencer", "Em Aberto", "Geral"};
        qint64 pior = 0;
        QString qualPior;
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
        out << "mais lenta: " << qualPior << " em " << pior << " ms"
            << (pior < 1000 ? " (meta < 1 s: ok)" : " (meta < 1 s: NÃO)") << Qt::endl;
        return pior < 1000 ? 0 : 1;
    });
}
