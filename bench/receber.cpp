// quorvel_bench_receber PASTA: times the receivables search on the database seeded by
// scripts/bench-receivables.sh, through the program's own path: the statements the search builds
// (PlanejaPesquisaReceber), bound and run with Sql::executa, every grid row read into the rows the
// grid's model holds (LeGradeReceber), beside the same statements with the values written in
// (PASTA/N.sql) run by the `mariadb` client of QUORVEL_BENCH_CLIENTE, a run of one after a run of the
// other (ClienteBench.h). For each combination of the search it prints one tab-separated line
//   name  rows  program-ms  client-ms  filtered(1/0)  full-scan(1/0)  EXPLAIN access of docreceber
// (type:key per statement; each time the median of eleven samples after one warm-up). Then it prints
// lines beginning "#": the whole unfiltered "V&encidas" command (reset, recompute, statements) and the
// rows its reset wrote; each search of the sequence a clerk does (round, search, ms, rows listed, rows
// whose charges it reset, rows it computed); and the rows a reset writes right after a "&Geral" search.
// Run by hand only; the connection comes from the environment (QUORVEL_DB_SOCKET, QUORVEL_DB_NAME,
// QUORVEL_DB_USER).
#include "ClienteBench.h"
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "data/Sql.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The access of docreceber (alias D or the bare table) in the statement's plan.
QString acesso(const SqlReceber& s, bool* completa) {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("EXPLAIN ") + s.texto, s.valores);
    const QSqlRecord rec = q.record();
    while (q.next()) {
        const QString tabela = q.value(rec.indexOf(QStringLiteral("table"))).toString();
        if (tabela != QLatin1String("D") && tabela != QLatin1String("docreceber"))
            continue;
        const QString tipo = q.value(rec.indexOf(QStringLiteral("type"))).toString();
        if (tipo == QLatin1String("ALL"))
            *completa = true;
        r << QStringLiteral("%1:%2").arg(tipo, q.value(rec.indexOf(QStringLiteral("key"))).toString());
    }
    return r.join(QLatin1Char(','));
}

struct Caso {
    QString nome;
    FiltrosReceber filtros;
    bool filtrado = true;
};

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    ProgramaBench programa("usage: quorvel_bench_receber PASTA", "no connection: ", "error: ");
    return programa.rodaNaPasta([](const QString& pasta, QTextStream& out, QTextStream& err) {
        // The same memory settings in both paths alike: the program's session and the client's script.
        const QDate hoje = DataServidor();
        // Filter values taken from the seed: a document in the middle of the table.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT doc, cliente, tipo, valor FROM docreceber WHERE "
                                                  "cod >= (SELECT MAX(cod) DIV 2 FROM docreceber) "
                                                  "AND nf IS NOT NULL ORDER BY cod LIMIT 1"));
        if (!q.next()) {
            err << "no seeded receivables: run scripts/bench-receivables.sh" << Qt::endl;
            return 1;
        }
        const QString proposta = q.value(0).toString().left(6);
        const int cliente = q.value(1).toInt();
        const QString tipo = q.value(2).toString();
        const Dinheiro valor = Dinheiro::deDouble(q.value(3).toDouble());
        const QString apolice =
            Sql::valor(
                QStringLiteral("SELECT LEFT(nf, 5) FROM docreceber WHERE cod >= 777777 AND nf IS NOT NULL "
                               "ORDER BY cod LIMIT 1"))
                .toString();
        const QString fatura =
            Sql::valor(QStringLiteral("SELECT docorigem FROM docreceber WHERE cod >= 555555 AND "
                                      "docorigem IS NOT NULL ORDER BY cod LIMIT 1"))
                .toString();
        const int filial = 7;
        // A month's ranges: last month for emission, due and payment; next month for the due date
        // of the documents to come.
        const QDate inicioMes = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        const PeriodoReceber mes{true, inicioMes, inicioMes.addMonths(1).addDays(-1)};
        const QDate proximo = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
        const PeriodoReceber mesSeguinte{true, proximo, proximo.addMonths(1).addDays(-1)};
        const PeriodoReceber emissaoAVencer{true, hoje.addDays(-45), hoje.addDays(-15)};

        QList<Caso> casos;
        using O = OpcaoPesquisaReceber;
        const auto caso = [&](const QString& nome, O opcao, const char* letras, bool parcela = false) {
            Caso c;
            c.nome = nome;
            c.filtros.opcao = opcao;
            const QString l = QString::fromLatin1(letras);
            const bool futuro = opcao == O::AVencer;
            // The filter each letter fills.
            const QList<QPair<char, std::function<void()>>> porLetra = {
                {'E', [&] { c.filtros.emissao = futuro ? emissaoAVencer : mes; }},
                {'V', [&] { c.filtros.vencimento = futuro ? mesSeguinte : mes; }},
                {'P', [&] { c.filtros.pagamento = mes; }},
                {'C',
                 [&] {
                     c.filtros.cliente = cliente;
                     c.filtros.clienteConfirmado = true;
                 }},
                {'T', [&] { c.filtros.tipo = tipo; }},
                {'F', [&] { c.filtros.filial = filial; }},
                {'D', [&] { c.filtros.documento = proposta; }},
                {'A', [&] { c.filtros.apolice = apolice; }},
                {'I', [&] { c.filtros.fatura = fatura; }},
                {'$', [&] { c.filtros.valor = valor; }},
            };
            for (const auto& [letra, preenche] : porLetra)
                if (l.contains(QLatin1Char(letra)))
                    preenche();
            if (parcela)
                c.filtros.parcela = 3;
            c.filtrado = !l.isEmpty() || parcela;
            casos << c;
        };
        // Vencidas.
        caso(QStringLiteral("V doc"), O::Vencidas, "D");
        caso(QStringLiteral("V apolice"), O::Vencidas, "A");
        caso(QStringLiteral("V -"), O::Vencidas, "");
        caso(QStringLiteral("V parc"), O::Vencidas, "", true);
        caso(QStringLiteral("V filial"), O::Vencidas, "F");
        for (const char* l : {"P", "T", "C", "V", "E", "TCVE", "CF"})
            caso(QStringLiteral("V ") + QLatin1String(l), O::Vencidas, l);
        // À Vencer and Em Aberto.
        for (O o : {O::AVencer, O::EmAberto}) {
            const QString p = o == O::AVencer ? QStringLiteral("AV ") : QStringLiteral("EA ");
            caso(p + QStringLiteral("doc"), o, "D");
            caso(p + QStringLiteral("apolice"), o, "A");
            caso(p + QStringLiteral("-"), o, "");
            caso(p + QStringLiteral("filial"), o, "F");
            for (const char* l : {"C", "T", "V", "E", "EV", "EVC", "EVT", "VC", "EC", "VT"})
                caso(p + QLatin1String(l), o, l, true);
        }
        // Geral.
        for (const char* l : {"P",   "PC",   "PT",  "E",   "EC", "EPC", "ET", "V", "VC", "VT", "EV",
                              "EVP", "EVPC", "EVC", "EVT", "C",  "CF",  "D",  "I", "A",  "$"})
            caso(QStringLiteral("G ") + QLatin1String(l), O::Geral, l, true);

        Sql::valor(QStringLiteral("SELECT 1"));
        // QUORVEL_BENCH_CASOS: only the combinations named (comma-separated; "-" none).
        if (qEnvironmentVariableIsSet("QUORVEL_BENCH_CASOS")) {
            const QStringList nomes = qEnvironmentVariable("QUORVEL_BENCH_CASOS").split(QLatin1Char(','));
            casos.removeIf([&](const Caso& c) { return !nomes.contains(c.nome); });
        }
        ClienteBench mariadb;
        if (!mariadb.valido()) {
            err << "no client command: QUORVEL_BENCH_CLIENTE" << Qt::endl;
            return 2;
        }
        int n = 0;
        for (const Caso& c : casos) {
            const PlanoPesquisaReceber plano = PlanejaPesquisaReceber(c.filtros, hoje);
            if (!plano.executa) {
                err << "combination runs nothing: " << c.nome << Qt::endl;
                continue;
            }
            ++n;
            QList<SqlReceber> instrucoes;
            for (const TotalReceber& t : plano.totais)
                instrucoes << t.sql;
            // The grid computes the charges the search leaves in its read, as the screen's search does.
            const AlvoEncargosReceber alvo = AlvoEncargos(plano.recalcula, hoje, plano.clienteRecalculo);
            QVariantList valoresGrade;
            const QString selectGrade = SelectGradeReceber(alvo, &valoresGrade);
            instrucoes << SqlReceber{selectGrade + plano.grade.texto, valoresGrade + plano.grade.valores};
            QString script;
            QStringList planos;
            bool completa = false;
            for (const SqlReceber& s : instrucoes) {
                script += EmLinhaBench(s.texto, s.valores) + QStringLiteral(";\n");
                planos << acesso(s, &completa);
            }
            ClienteBench::escreve(QStringLiteral("%1/%2.sql").arg(pasta).arg(n), script);
            // The search as the tab runs its statements: the totals, then every grid row read into the
            // rows the grid's model holds (the previous search's rows let go once the new ones are in).
            int linhas = 0;
            QList<LinhaReceber> modelo;
            const auto busca = [&] {
                for (const TotalReceber& tot : plano.totais)
                    Sql::valor(tot.sql.texto, tot.sql.valores);
                modelo = LeGradeReceber(plano.grade, alvo);
                linhas = int(modelo.size());
            };
            // A short search is run several times a sample, so that a sample lasts a quarter of a second.
            QElapsedTimer t;
            t.start();
            busca();
            const double primeira = t.nsecsElapsed() / 1e6;
            const int vezes = std::clamp(int(std::lround(250 / std::max(primeira, 0.1))), 1, 100);
            const LadoALadoBench r = LadoALado(busca, script, vezes, mariadb);
            out << c.nome << '\t' << linhas << '\t' << QString::number(r.programa, 'f', 1) << '\t'
                << QString::number(r.cliente, 'f', 1) << '\t' << (c.filtrado ? 1 : 0) << '\t'
                << (completa ? 1 : 0) << '\t' << planos.join(QStringLiteral(" | ")) << Qt::endl;
        }

        // QUORVEL_BENCH_SEQUENCIA=0: the combinations only.
        if (qEnvironmentVariable("QUORVEL_BENCH_SEQUENCIA") == QLatin1String("0"))
            return 0;
        // The whole unfiltered "V&encidas" command, twice: the second reset writes back what the first
        // computation stored.
        FiltrosReceber vencidas;
        vencidas.opcao = O::Vencidas;
        // The screen's way: the search shows its rows, then the charges it leaves are written a batch at
        // a time while the clerk reads them (timed apart, from the first batch to the last).
        const auto grava = [](const AlvoEncargosReceber& alvo, double* ms) {
            QElapsedTimer g;
            g.start();
            TravaEncargos trava;
            AtualizacaoEncargosReceber lotes(alvo);
            while (lotes.passo()) {
            }
            *ms = g.nsecsElapsed() / 1e6;
            return std::make_pair(lotes.zerados(), lotes.calculados());
        };
        double gravacao = 0;
        grava(ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia).encargos, &gravacao);
        const int pendentes =
            Sql::valor(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE encargos_pendentes = 1"))
                .toInt();
        QElapsedTimer t;
        t.start();
        const ResultadoPesquisaReceber r = ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia);
        const double comando = t.nsecsElapsed() / 1e6;
        const auto escritas = grava(r.encargos, &gravacao);
        out << "#vencidas\t" << r.linhas.size() << '\t' << QString::number(comando, 'f', 1) << '\t'
            << pendentes << '\t' << escritas.second << '\t' << QString::number(gravacao, 'f', 1) << Qt::endl;
        // The searches a clerk does one after another, twice over, each the whole command as the screen
        // runs it (the lock, the stored charges, the totals, the grid's rows, the previous search's rows
        // let go when the grid takes the new ones): "&Geral" by last month's emission (its reset takes the
        // charges off every overdue document), "V&encidas" (computes them all again), "Em &Aberto",
        // "V&encidas".
        FiltrosReceber geral;
        geral.emissao = mes;
        FiltrosReceber emAberto;
        emAberto.opcao = O::EmAberto;
        const QList<QPair<QString, FiltrosReceber>> sequencia = {{QStringLiteral("Geral E"), geral},
                                                                 {QStringLiteral("V&encidas"), vencidas},
                                                                 {QStringLiteral("Em Aberto"), emAberto},
                                                                 {QStringLiteral("V&encidas"), vencidas}};
        QList<LinhaReceber> naGrade; // what the grid shows
        for (int volta = 1; volta <= 2; ++volta)
            for (const auto& [nome, filtros] : sequencia) {
                QElapsedTimer s;
                s.start();
                ResultadoPesquisaReceber passo = ExecutaPesquisaReceber(filtros, EncargosDaPesquisa::Adia);
                naGrade = std::move(passo.linhas);
                const double comando = s.nsecsElapsed() / 1e6;
                const auto escritas = grava(passo.encargos, &gravacao);
                out << "#sequencia\t" << volta << '\t' << nome << '\t' << QString::number(comando, 'f', 1)
                    << '\t' << naGrade.size() << '\t' << escritas.first << '\t' << escritas.second << '\t'
                    << QString::number(gravacao, 'f', 1) << Qt::endl;
            }
        // The last search was an overdue one: a "&Geral" search resets the charges and computes none,
        // and the next reset writes nothing.
        ExecutaPesquisaReceber(geral);
        TravaEncargos trava;
        AtualizacaoEncargosReceber reset(AlvoEncargos(false, hoje));
        while (reset.passo()) {
        }
        out << "#reset-apos-geral\t" << reset.zerados() << Qt::endl;
        return 0;
    });
}
