// quorvel_bench_relatorios_receber PASTA: times the receivables reports of "Re&latório" on the database
// seeded by scripts/bench-relatorios-receber.sh, through the program's own path without a window: the
// search's grid statement (PlanejaPesquisaReceber, LeGradeReceber: the rows the grid's model holds), the
// report rows (each document's note and seller, the layout's rows) and the laid-out pages
// (Definicao::monta), beside the same statements with the values written in (PASTA/N.sql: the grid's,
// then the notes and sellers by code) run by the `mariadb` client of QUORVEL_BENCH_CLIENTE, a run of
// one after a run of the other (ClienteBench.h). For each report it prints one tab-separated line
//   name  rows  program-ms  client-ms  report-bytes-per-row  pages-bytes-per-row  rss-bytes-per-row
//   grid-bytes-per-row  pages
// program-ms and client-ms: the medians of the runs after one warm-up (QUORVEL_BENCH_VEZES runs,
// default 5); report-bytes-per-row: the heap the report rows hold beyond the grid's rows, and
// pages-bytes-per-row the pages, per listed row (counted by the allocator); rss-bytes-per-row: the
// growth of the resident size from the grid's rows to the laid-out pages (first run), per row;
// grid-bytes-per-row: the heap the grid's rows hold.
// Run by hand only; the connection comes from the environment (QUORVEL_DB_SOCKET, QUORVEL_DB_NAME,
// QUORVEL_DB_USER).
#include "ClienteBench.h"
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceberImp.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"
#include "receivables/core/RelatorioReceber.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <malloc.h>

namespace {

// Bytes the program's heap holds now.
qint64 heap() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// The resident size now, in bytes.
qint64 residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.value(1).toLongLong() * 4096;
}

struct Caso {
    QString nome;
    FiltrosReceber filtros;
    TextosFiltroReceber textos; // the title's fields
};

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QApplication app(argc, argv);
    ProgramaBench programa("usage: quorvel_bench_relatorios_receber PASTA", "no connection: ", "error: ");
    return programa.rodaNaPasta([](const QString& pasta, QTextStream& out, QTextStream& err) {
        const int vezes = std::max(1, qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES") > 0
                                          ? qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES")
                                          : 5);
        const QDate hoje = DataServidor();
        // "&Geral" with the emission period of the last two years (order by emission and due date),
        // "&Geral" with the due period of the last year (order by due date: the "Vencimento em" report)
        // and every overdue document in the list layout (by due date, with the seller).
        const auto caso = [](const QString& nome, OpcaoPesquisaReceber opcao) {
            Caso c;
            c.nome = nome;
            c.filtros.opcao = opcao;
            c.textos.opcao = opcao;
            return c;
        };
        const auto texto = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        Caso geral = caso(QStringLiteral("geral"), OpcaoPesquisaReceber::Geral);
        geral.filtros.emissao = PeriodoReceber{true, hoje.addYears(-2), hoje};
        geral.textos.emissaoInicio = texto(hoje.addYears(-2));
        geral.textos.emissaoFim = texto(hoje);
        Caso vencimento = caso(QStringLiteral("vencimento"), OpcaoPesquisaReceber::Geral);
        vencimento.filtros.vencimento = PeriodoReceber{true, hoje.addYears(-1), hoje};
        vencimento.textos.venctoInicio = texto(hoje.addYears(-1));
        vencimento.textos.venctoFim = texto(hoje);
        const QList<Caso> casos = {geral, vencimento,
                                   caso(QStringLiteral("lista-vencidos"), OpcaoPesquisaReceber::Vencidas)};
        const Taxa imposto = Taxa::deDouble(6.5);

        ClienteBench mariadb;
        if (!mariadb.valido()) {
            err << "no client command: QUORVEL_BENCH_CLIENTE" << Qt::endl;
            return 2;
        }
        int n = 0;
        for (const Caso& c : casos) {
            const PlanoPesquisaReceber plano = PlanejaPesquisaReceber(c.filtros, hoje);
            if (!plano.executa) {
                err << "search runs nothing: " << c.nome << Qt::endl;
                return 1;
            }
            // The grid computes the charges the search leaves in its read, as the screen's search does.
            const AlvoEncargosReceber alvo = AlvoEncargos(plano.recalcula, hoje, plano.clienteRecalculo);
            QVariantList valoresGrade;
            const QString selectGrade = SelectGradeReceber(alvo, &valoresGrade);
            const SqlReceber sqlGrade{selectGrade + plano.grade.texto, valoresGrade + plano.grade.valores};
            ++n;
            const SaidaRelatorioReceber saida = EscolheSaidaRelatorio(false, false, false, c.filtros.opcao);
            // The report of a click on "Re&latório" (TFrmReceber::relatorio): the report rows (the notes
            // and sellers read for them are dropped once the rows hold them), then the pages. Each phase's
            // time is added to `fases` (notes and sellers, report rows, layout); `bytesLinhas` and
            // `bytesPaginas` take the heap the rows and the pages hold (first run).
            QList<double> fases(3, 0.0);
            qint64 bytesLinhas = 0, bytesPaginas = 0;
            const bool geral = saida == SaidaRelatorioReceber::Geral;
            const auto documento = [&](const QList<LinhaReceber>& grade, bool mede) {
                const qint64 h0 = heap();
                QElapsedTimer t;
                t.start();
                const Relatorio::Linhas rows = [&] {
                    const ListaRelatorioReceber linhas = LinhasRelatorioReceber(grade);
                    // Every document's note and seller, as printing every page reads them.
                    for (qsizetype i = 0; i < linhas.size(); ++i)
                        linhas.at(i);
                    fases[0] += t.nsecsElapsed() / 1e6;
                    t.restart();
                    return TFrmReceberImp::linhas(linhas, geral ? TFrmReceberImp::colunasGeral()
                                                                : TFrmReceberImp::colunasLista());
                }();
                fases[1] += t.nsecsElapsed() / 1e6;
                const qint64 h1 = heap();
                t.restart();
                Relatorio::Documento doc =
                    geral ? TFrmReceberImp::geral(TituloLayoutReceber(c.textos, true), imposto).monta(rows)
                          : TFrmReceberImp::lista(TituloLayoutReceber(c.textos, false)).monta(rows);
                fases[2] += t.nsecsElapsed() / 1e6;
                if (mede) {
                    bytesLinhas = h1 - h0;
                    bytesPaginas = heap() - h1;
                }
                return doc;
            };
            // The same statements for the client: the grid's, then the notes and sellers by code.
            QString script = EmLinhaBench(sqlGrade.texto, sqlGrade.valores) + QStringLiteral(";\n");
            {
                QSqlQuery q = Sql::executa(sqlGrade.texto, sqlGrade.valores);
                QStringList cods;
                const auto lote = [&] {
                    if (cods.isEmpty())
                        return;
                    script += QStringLiteral(
                                  "SELECT D.cod, D.obs, D.vendedor, F.apelido FROM docreceber D LEFT JOIN "
                                  "fornecedores F ON F.codigo = D.vendedor WHERE D.cod IN (%1);\n")
                                  .arg(cods.join(QLatin1Char(',')));
                    cods.clear();
                };
                while (q.next()) {
                    cods << q.value(6).toString();
                    if (cods.size() == LoteNotasReceber)
                        lote();
                }
                lote();
            }
            ClienteBench::escreve(QStringLiteral("%1/%2.sql").arg(pasta).arg(n), script);
            // The first run measures the memory and warms up; then each timed run of the program is
            // followed by one of the client.
            int linhas = 0, paginas = 0;
            QList<double> tempos, doCliente;
            double leitura = 0;
            qint64 bytesResidente = 0, bytesGrade = 0;
            for (int i = 0; i <= vezes; ++i) {
                malloc_trim(0);
                const qint64 antesGrade = heap();
                QElapsedTimer t;
                t.start();
                const QList<LinhaReceber> grade = LeGradeReceber(plano.grade, alvo);
                leitura += t.nsecsElapsed() / 1e6;
                const qint64 comGrade = heap();
                const qint64 residenteGrade = residente();
                {
                    const Relatorio::Documento doc = documento(grade, i == 0);
                    const double ms = t.nsecsElapsed() / 1e6;
                    if (i > 0)
                        tempos << ms;
                    linhas = int(grade.size());
                    paginas = int(doc.paginas.size());
                    if (i == 0) {
                        bytesResidente = residente() - residenteGrade;
                        bytesGrade = comGrade - antesGrade;
                    }
                }
                const double cliente = mariadb.tempo(script, 1);
                if (i > 0)
                    doCliente << cliente;
            }
            const double todas = vezes + 1;
            err << c.nome << ": average ms: grid rows " << QString::number(leitura / todas, 'f', 0)
                << ", notes and sellers " << QString::number(fases[0] / todas, 'f', 0) << ", report rows "
                << QString::number(fases[1] / todas, 'f', 0) << ", layout "
                << QString::number(fases[2] / todas, 'f', 0) << Qt::endl;
            const double porLinha = linhas > 0 ? 1.0 / linhas : 0;
            out << c.nome << '\t' << linhas << '\t' << QString::number(MedianaBench(tempos), 'f', 1) << '\t'
                << QString::number(MedianaBench(doCliente), 'f', 1) << '\t'
                << QString::number(bytesLinhas * porLinha, 'f', 0) << '\t'
                << QString::number(bytesPaginas * porLinha, 'f', 0) << '\t'
                << QString::number(bytesResidente * porLinha, 'f', 0) << '\t'
                << QString::number(bytesGrade * porLinha, 'f', 0) << '\t' << paginas << Qt::endl;
        }
        return 0;
    });
}
