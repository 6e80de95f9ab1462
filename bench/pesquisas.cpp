// quorvel_bench_pesquisas PASTA [PART-OF-A-NAME]: times the searches of the built screens on a seeded
// database (scripts/bench-dados.sh) through the program's own path: the statement the screen builds, bound
// and read into the screen's grid model. For each search it prints one tab-separated line
//   name  rows  program-ms  peak-MB  goal-ms  goal-MB  LIKE  EXPLAIN access (table:type:key, ...)
// (LIKE: for a search by part of a name, "=" when it lists the plain LIKE's rows in order, DIFFERS
// otherwise; "-" for the other searches)
// and writes PASTA/N.sql, the same statement with the same values for the `mariadb` client
// (scripts/bench-pesquisas.sh times it and compares). Run by hand only; the connection comes from the
// environment (QUORVEL_DB_SOCKET, QUORVEL_DB_NAME, QUORVEL_DB_USER).
#include "InicioBench.h"
#include "app/PaginasGrandes.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "registries/UnitFrmConsSegurado.h"
#include "reports/FonteEmLotes.h"
#include "shell/UnitFrmRastro.h"
#include "ui/ConvencoesDados.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTextStream>
#include <functional>

namespace {

struct Comando {
    QString texto;
    QVariantList valores;
};

struct Caso {
    QString nome;
    // The program's path; returns the rows read and the statements it ran (for the client and EXPLAIN).
    std::function<int(QList<Comando>&)> roda;
    double metaMs = 0; // 0: no goal
    double metaMb = 0;
    double kbPorLinha = 0; // a memory goal per row read instead
    // A search by part of a name: whether it lists the rows of the plain LIKE, in order (run once,
    // after the timed runs).
    std::function<bool()> comoOLike;
};

QList<int> codigosDe(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = Sql::executa(texto, valores);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// The statements as server-side prepared statements with the same values, for the client.
QString scriptCliente(const QList<Comando>& comandos) {
    QString s;
    for (const Comando& c : comandos) {
        QStringList nomes;
        for (int i = 0; i < c.valores.size(); ++i) {
            nomes << QStringLiteral("@v%1").arg(i + 1);
            s += QStringLiteral("SET @v%1 = %2;\n").arg(i + 1).arg(LiteralBench(c.valores.at(i)));
        }
        s += QStringLiteral("SET @q = %1;\nPREPARE s FROM @q;\n").arg(LiteralBench(c.texto));
        s += nomes.isEmpty() ? QStringLiteral("EXECUTE s;\n")
                             : QStringLiteral("EXECUTE s USING %1;\n").arg(nomes.join(QStringLiteral(", ")));
    }
    return s;
}

QString acesso(const Comando& c) {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("EXPLAIN ") + c.texto, c.valores);
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QString extra = q.value(rec.indexOf(QStringLiteral("Extra"))).toString();
        extra = extra.contains(QLatin1String("filesort")) ? QStringLiteral(":filesort") : QString();
        r << QStringLiteral("%1:%2:%3:%4%5")
                 .arg(q.value(rec.indexOf(QStringLiteral("table"))).toString(),
                      q.value(rec.indexOf(QStringLiteral("type"))).toString(),
                      q.value(rec.indexOf(QStringLiteral("key"))).toString(),
                      q.value(rec.indexOf(QStringLiteral("rows"))).toString(), extra);
    }
    return r.join(QLatin1Char(' '));
}

Caso pme(const QString& nome, OpcaoPesquisaPme opcao, const QString& texto, double meta) {
    Caso c{nome,
           [opcao, texto](QList<Comando>& executados) {
               ModeloPesquisaPme m;
               m.pesquisa(opcao, texto);
               executados.clear();
               for (const ComandoPesquisaPme& c : m.executados())
                   executados << Comando{c.texto, c.valores};
               return m.rowCount();
           },
           meta, 0};
    if (opcao == OpcaoPesquisaPme::Nome)
        c.comoOLike = [texto] {
            // The whole search by name in one statement: the LIKE on every company's name.
            ModeloPesquisaPme m;
            m.pesquisa(OpcaoPesquisaPme::Nome, texto);
            QList<int> programa;
            for (int r = 0; r < m.rowCount(); ++r)
                programa << m.codigo(r);
            const ComandoPesquisaPme t = SqlPesquisaPme(OpcaoPesquisaPme::Nome, texto);
            return programa == codigosDe(t.texto, t.valores);
        };
    return c;
}

Caso segurado(const QString& nome, OpcaoSegurado opcao, const QString& texto, double metaMs, double metaMb) {
    Caso c{nome,
           [opcao, texto](QList<Comando>& executados) {
               const ComandoSegurado c = SqlPesquisaSegurado(opcao, texto);
               ModeloRegistro m;
               m.abre(c.texto, c.valores);
               executados.clear();
               for (const NomeSegurado::Comando& p : c.planejamento)
                   executados << Comando{p.texto, p.valores};
               executados << Comando{c.texto, c.valores};
               return m.rowCount();
           },
           metaMs, metaMb};
    if (opcao == OpcaoSegurado::Nome)
        c.comoOLike = [texto] {
            const ComandoSegurado s = SqlPesquisaSegurado(OpcaoSegurado::Nome, texto);
            return codigosDe(s.texto, s.valores) ==
                   codigosDe(QStringLiteral("SELECT codigo FROM seguros_clientes IGNORE INDEX "
                                            "(ix_seguros_clientes_nome) WHERE nome LIKE ?") +
                                 EscapeLike + QStringLiteral(" ORDER BY nome, codigo LIMIT ?"),
                             {LikeContem(texto), LimitePesquisaSegurado});
        };
    return c;
}

// The audit report over a period: its rows read (every batch, as printing every page reads them) and its
// pages laid out, as "Relatório" does.
Caso relatorioRastro(const QString& nome, const QDate& inicio, const QDate& fim) {
    Caso c;
    c.nome = nome;
    c.kbPorLinha = 1.5;
    // Four months of a brokerage's audit trail (about 50 000 rows at 0,3 M audit rows) on pages within
    // a second.
    c.metaMs = 1000;
    c.roda = [inicio, fim](QList<Comando>& executados) {
        FiltroRastro f;
        f.inicio = inicio;
        f.fim = fim;
        const auto [texto, valores] = SqlConsultaRastro(f);
        executados = {{texto, valores}};
        const auto linhas = std::make_shared<const LinhasEmLotes>(ConsultaRastroEmLotes(f));
        for (qsizetype i = 0; i < linhas->size(); ++i)
            for (qsizetype c = 0; c < linhas->colunas().size(); ++c)
                linhas->valor(i, c);
        const Relatorio::Documento doc = Relatorio::montaEmLotes(
            RelatorioRastro(TituloRastro(QStringLiteral("inicio"), QStringLiteral("fim"))), linhas);
        return int(doc.bandas(Relatorio::TipoBanda::Detalhe).size());
    };
    return c;
}

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: quorvel_bench_pesquisas PASTA [PART-OF-A-NAME]" << Qt::endl;
        return 2;
    }
    const QString pasta = args.at(1);
    const QString so = args.value(2);
    // Runs of each search (the best is printed); QUORVEL_BENCH_VEZES changes it, for profiling.
    const int vezes = qMax(1, qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES") > 0
                                  ? qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES")
                                  : 3);
    QDir().mkpath(pasta);
    if (!dm().conecta(ConfigBanco::carrega())) {
        err << "no connection: " << dm().ultimoErro() << Qt::endl;
        return 1;
    }
    try {
        // Values that exist: a company proposal from the middle of the table, with a policy.
        const QVariant meio = Sql::valor(QStringLiteral("SELECT MAX(codigo) DIV 2 FROM seguros"));
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT S.proposta, S.apolice, F.cnpj_cpf FROM seguros S "
                                        "JOIN seguros_clientes F ON F.codigo = S.segurado "
                                        "WHERE S.codigo >= ? AND S.tipo = '01' AND S.apolice IS NOT NULL "
                                        "ORDER BY S.codigo LIMIT 1"),
                         {meio});
        if (!q.next()) {
            err << "the database has no company proposal: seed it with scripts/bench-dados.sh" << Qt::endl;
            return 1;
        }
        const QString proposta = q.value(0).toString();
        const QString apolice = q.value(1).toString();
        const QString cnpj = q.value(2).toString();

        // Texts typed in a search by part of a name, as people type them: one word, two and three words,
        // common, rare and absent, a word in about 0,5 % of the names, the start of a word. Each answers
        // in 150 ms at 1,8 M names, through the insured-person search and the company proposals'.
        const QStringList nomes = {
            QStringLiteral("SILVA"),
            QStringLiteral("NASCIMENTO"),
            QStringLiteral("MONTEIRO"),
            QStringLiteral("KOWALCZYK"),
            QStringLiteral("XYZW"),
            QStringLiteral("ANA"),
            QStringLiteral("LIM"),
            QStringLiteral("ILVA"),
            QStringLiteral("SILVA SANTOS"),
            QStringLiteral("SILVA SANT"),
            QStringLiteral("NASCIMENTO GOMES"),
            QStringLiteral("JOSE CARLOS"),
            QStringLiteral("MARIA DA SILVA"),
            QStringLiteral("SILVA SANTOS LIMA"),
            QStringLiteral("SANTANA MARTINS CARDOSO"),
            QStringLiteral("OLIVEIRA SANTOS"),
            QStringLiteral("SOUZA MARIA"),
            QStringLiteral("COMERCIO DE ALIMENTOS"),
            QStringLiteral("TRANSPORTES LTDA"),
        };
        QList<Caso> casos = {
            pme(QStringLiteral("empresarial Geral"), OpcaoPesquisaPme::Geral, QString(), 50),
            pme(QStringLiteral("empresarial Proposta"), OpcaoPesquisaPme::Proposta, proposta, 5),
            pme(QStringLiteral("empresarial CNPJ"), OpcaoPesquisaPme::Cnpj, cnpj, 5),
            pme(QStringLiteral("empresarial Apólice"), OpcaoPesquisaPme::Apolice, apolice, 5),
            segurado(QStringLiteral("segurado Geral"), OpcaoSegurado::Geral, QString(), 300, 50),
            segurado(QStringLiteral("segurado CNPJ/CPF"), OpcaoSegurado::CnpjCpf, cnpj, 0, 50),
            relatorioRastro(QStringLiteral("relatório auditoria"), QDate(2024, 1, 1), QDate(2024, 4, 30)),
        };
        for (const QString& t : nomes) {
            casos << segurado(QStringLiteral("segurado Nome ") + t, OpcaoSegurado::Nome, t, 150, 50);
            casos << pme(QStringLiteral("empresarial Nome ") + t, OpcaoPesquisaPme::Nome, t, 150);
        }

        // Warms the connection and the libraries up.
        Sql::valor(QStringLiteral("SELECT 1"));
        int n = 0;
        for (const Caso& c : casos) {
            if (!so.isEmpty() && !c.nome.contains(so))
                continue;
            ++n; // N.sql goes with the N-th line printed
            QList<Comando> executados;
            // Memory: the peak over the first run (later runs reuse what the first one freed).
            double mb = 0;
            double melhor = 1e12;
            int linhas = 0;
            for (int i = 0; i < vezes; ++i) {
                ZeraPicoBench();
                const long antes = MemoriaKbBench("VmRSS");
                QElapsedTimer t;
                t.start();
                linhas = c.roda(executados);
                const double ms = t.nsecsElapsed() / 1e6;
                if (i == 0)
                    mb = (MemoriaKbBench("VmHWM") - antes) / 1024.0;
                melhor = qMin(melhor, ms);
            }
            QFile f(QStringLiteral("%1/%2.sql").arg(pasta).arg(n));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(scriptCliente(executados).toUtf8());
            QStringList planos;
            for (const Comando& e : executados)
                planos << acesso(e);
            const double metaMb = c.kbPorLinha > 0 ? c.kbPorLinha * linhas / 1024.0 : c.metaMb;
            out << c.nome << '\t' << linhas << '\t' << QString::number(melhor, 'f', 1) << '\t'
                << QString::number(mb, 'f', 1) << '\t' << c.metaMs << '\t' << QString::number(metaMb, 'f', 1)
                << '\t'
                << (!c.comoOLike    ? QStringLiteral("-")
                    : c.comoOLike() ? QStringLiteral("=")
                                    : QStringLiteral("DIFFERS"))
                << '\t' << planos.join(QStringLiteral(" | ")) << Qt::endl;
        }
    } catch (const ErroBanco& e) {
        err << "error: " << e.texto() << Qt::endl;
        return 1;
    }
    return 0;
}
