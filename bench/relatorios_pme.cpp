// quorvel_bench_relatorios_pme PASTA: times the company health-plan reports and the audit report on the
// database seeded by scripts/bench-dados.sh, through the program's own path without a window, under the
// program's own session, for a user of the branch MATRIZ over the whole production period:
//   - the commission report ("Relatório de Comissão - Plano de Saúde Empresarial") and the audit report
//     of seven months: the report's rows, every one read as printing every page reads them, and its
//     pages laid out; beside the statement that listed those rows in one go, with its values written in
//     (PASTA/N.sql), run by the `mariadb` client of QUORVEL_BENCH_CLIENTE, a run of one after a run of
//     the other (ClienteBench.h);
//   - the delinquency report, the synthetic and the analytic sales maps and the ABC curve, each until
//     its first page is laid out.
// For each report one tab-separated line:
//   name  rows  pages  first-page-ms  program-ms  client-ms
// first-page-ms: from the call until the first page is laid out (the median of the runs);
// program-ms and client-ms (the reports read whole; "-" for the others): the medians of the runs after
// one warm-up (QUORVEL_BENCH_VEZES runs, default 3).
// Then, with `--previa`, the commission report through its screen: "Visualizar" with the whole period,
// the preview looked at on its first page, taken to its last page and closed. One line:
//   rows  pages  first-page-ms  peak-MB  last-page-ms  after-close-MB
// (peak-MB: the highest resident size from the click until the window has closed, over what the program
// held before the click; after-close-MB: resident once it has closed, over the same).
// QUORVEL_BENCH_SO: only the reports whose name holds that text; QUORVEL_BENCH_FASES=1: the time of the
// keys and of the batches of the reports read whole, and the heap the preview leaves in use, on stderr.
// Run by hand only; the connection comes from the environment (QUORVEL_DB_SOCKET, QUORVEL_DB_NAME,
// QUORVEL_DB_USER).
#include "ClienteBench.h"
#include "InicioBench.h"
#include "access/ConsultaRastro.h"
#include "access/ContextoSessao.h"
#include "app/PaginasGrandes.h"
#include "data/CurvaAbc.h"
#include "production/pme/BandasPme.h"
#include "production/pme/UnitFrmComissaoPME.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "production/pme/core/RelatoriosPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/FonteEmLotes.h"
#include "shell/UnitFrmRastro.h"
#include "ui/Aplicacao.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <malloc.h>

namespace {

double memoriaMb(const char* campo) {
    return MemoriaKbBench(campo) / 1024.0;
}

// The first paint of a window other than `tela` (the preview); once that paint is done, `pintada`.
class PrimeiraPintura : public QObject {
public:
    PrimeiraPintura(QWidget* tela, std::function<void(QWidget*)> pintada)
        : m_tela(tela), m_pintada(std::move(pintada)) {}
    void espera() { m_visto = false; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (!m_visto && evento->type() == QEvent::Paint && alvo->isWidgetType()) {
            QWidget* janela = static_cast<QWidget*>(alvo)->window();
            if (janela != m_tela && qobject_cast<QDialog*>(janela)) {
                m_visto = true;
                QTimer::singleShot(0, janela, [this, janela] { m_pintada(janela); });
            }
        }
        return false;
    }

private:
    QWidget* m_tela;
    std::function<void(QWidget*)> m_pintada;
    bool m_visto = false;
};

// Every value of every row of a listing read in batches, as printing every page reads them.
void leTudo(const LinhasEmLotes& linhas) {
    for (qsizetype i = 0; i < linhas.size(); ++i)
        for (qsizetype c = 0; c < linhas.colunas().size(); ++c)
            linhas.valor(i, c);
}

struct Caso {
    QString nome;
    // The report laid out, and its rows in `linhas`; `tudo` reads every row first (the reports read
    // whole).
    std::function<Relatorio::Documento(bool tudo, qsizetype& linhas)> documento;
    // The statement that listed the same rows in one go (empty: none).
    QString cliente;
};

const QString kFilial = QStringLiteral("MATRIZ");

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    AplicacaoQuorvel app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramaBench programa("usage: quorvel_bench_relatorios_pme PASTA [--previa]",
                           "no connection: ", "error: ");
    return programa.rodaNaPasta([&app](const QString& pasta, QTextStream& out, QTextStream& err) {
        const int vezes = std::max(1, qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES") > 0
                                          ? qEnvironmentVariableIntValue("QUORVEL_BENCH_VEZES")
                                          : 3);
        TravaCurvaAbc::defineEspera(10);
        const QDate inicio(2000, 1, 1), fim(2099, 12, 31);
        const QString textoInicio = QStringLiteral("01/01/2000"), textoFim = QStringLiteral("31/12/2099");

        if (QCoreApplication::arguments().contains(QStringLiteral("--previa"))) {
            ContextoSessao ctx;
            ctx.defineUsuario(QStringLiteral("BENCH"));
            ctx.defineFilial(1, kFilial);
            TFrmComissaoPME f(nullptr, ctx);
            f.show();
            QCoreApplication::processEvents();
            f.meproducaoini->setText(textoInicio);
            f.meproducaofin->setText(textoFim);
            f.cbfilial->setEditText(kFilial);
            QCoreApplication::processEvents();
            malloc_trim(0);
            const double antesMb = memoriaMb("VmRSS");
            const struct mallinfo2 mi = mallinfo2();
            const double emUsoAntes = double(mi.uordblks + mi.hblkhd);
            double primeiraMs = -1, ultimaMs = -1;
            int paginas = 0;
            QElapsedTimer relogio;
            PrimeiraPintura primeira(&f, [&](QWidget* janela) {
                if (primeiraMs < 0) {
                    primeiraMs = relogio.nsecsElapsed() / 1e6;
                    QAction* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina"));
                    if (ultima) {
                        relogio.restart();
                        primeira.espera();
                        ultima->trigger();
                        return; // the next paint is the last page's
                    }
                } else {
                    ultimaMs = relogio.nsecsElapsed() / 1e6;
                }
                for (const QLabel* rotulo : janela->findChildren<QLabel*>())
                    if (rotulo->text().trimmed().startsWith(QLatin1Char('/')))
                        paginas = rotulo->text().remove(QLatin1Char('/')).trimmed().toInt();
                janela->close();
            });
            app.installEventFilter(&primeira);
            ZeraPicoBench();
            relogio.start();
            f.btrelatorio->click(); // returns when the preview closes
            app.removeEventFilter(&primeira);
            const double picoMb = memoriaMb("VmHWM") - antesMb;
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const double depoisMb = memoriaMb("VmRSS") - antesMb;
            if (qEnvironmentVariableIsSet("QUORVEL_BENCH_FASES")) {
                const struct mallinfo2 m = mallinfo2();
                err << "heap in use after closing: " << (m.uordblks + m.hblkhd) / 1048576.0
                    << " MB (before: " << emUsoAntes / 1048576.0 << " MB); resident after malloc_trim: ";
                malloc_trim(0);
                err << memoriaMb("VmRSS") - antesMb << " MB over before" << Qt::endl;
            }
            out << paginas << '\t' << QString::number(primeiraMs, 'f', 0) << '\t'
                << QString::number(picoMb, 'f', 1) << '\t' << QString::number(ultimaMs, 'f', 0) << '\t'
                << QString::number(depoisMb, 'f', 1) << Qt::endl;
            return 0;
        }

        ClienteBench mariadb;
        if (!mariadb.valido()) {
            err << "no client command: QUORVEL_BENCH_CLIENTE" << Qt::endl;
            return 2;
        }
        QList<Caso> casos;
        {
            FiltrosComissaoPme f;
            f.inicio = inicio;
            f.fim = fim;
            f.textoInicio = textoInicio;
            f.textoFim = textoFim;
            f.textoFilial = kFilial;
            // The statement the report ran before it read its rows in batches: every row in one go.
            QString antes = QStringLiteral(
                "select N.nome, C.fantasia, V.apelido, S.proposta, S.apolice, S.efetivacao, "
                "S.vlrcomissionado, S.com2\nfrom seguros S, empresas E, clientes C, fornecedores V, "
                "seguros_clientes N\nwhere (S.empresa=E.codigo) and (S.seguradora=C.codigo) and "
                "(S.vendedor=V.codigo) and (S.segurado=N.codigo)\nand S.tipo = '01'\n");
            QVariantList valores;
            for (int codigo : ProdutoresForaComissao()) {
                antes += QStringLiteral("and S.vendedor <> ?\n");
                valores << codigo;
            }
            antes += QStringLiteral("and (S.producao between ? and ?)\nand S.empresa = ?\n"
                                    "order by S.producao,S.proposta");
            valores << inicio << fim << 1;
            casos << Caso{QStringLiteral("comissao"),
                          [f](bool tudo, qsizetype& n) {
                              QElapsedTimer fase;
                              fase.start();
                              const ComissaoPme r = RelatorioComissaoPme(f);
                              const double chaves = fase.nsecsElapsed() / 1e6;
                              n = r.quantidade();
                              if (tudo)
                                  leTudo(*r.linhas);
                              const double lotes = fase.nsecsElapsed() / 1e6;
                              if (qEnvironmentVariableIsSet("QUORVEL_BENCH_FASES"))
                                  QTextStream(stderr) << "keys " << chaves << " ms, batches "
                                                      << lotes - chaves << " ms" << Qt::endl;
                              return DocumentoComissaoPme(r);
                          },
                          EmLinhaBench(antes, valores)};
        }
        {
            FiltroRastro f;
            f.inicio = QDate(2024, 1, 1);
            f.fim = QDate(2024, 7, 31);
            const auto [texto, valores] = SqlConsultaRastro(f);
            casos << Caso{QStringLiteral("auditoria"),
                          [f](bool tudo, qsizetype& n) {
                              QElapsedTimer fase;
                              fase.start();
                              auto linhas = std::make_shared<const LinhasEmLotes>(ConsultaRastroEmLotes(f));
                              const double chaves = fase.nsecsElapsed() / 1e6;
                              n = linhas->size();
                              if (tudo)
                                  leTudo(*linhas);
                              const double lotes = fase.nsecsElapsed() / 1e6;
                              if (qEnvironmentVariableIsSet("QUORVEL_BENCH_FASES"))
                                  QTextStream(stderr) << "keys " << chaves << " ms, batches "
                                                      << lotes - chaves << " ms" << Qt::endl;
                              return Relatorio::montaEmLotes(
                                  RelatorioRastro(TituloRastro(QStringLiteral("01/01/2024"),
                                                               QStringLiteral("31/07/2024"))),
                                  linhas);
                          },
                          EmLinhaBench(texto, valores)};
        }
        {
            FiltrosInadimplenciaPme f;
            f.textoFilial = kFilial;
            casos << Caso{QStringLiteral("inadimplencia"),
                          [f](bool, qsizetype& n) {
                              const InadimplenciaPme r = LeInadimplentesPme(f);
                              n = r.linhas->size();
                              return DocumentoInadimplentesPme(r);
                          },
                          QString()};
        }
        FiltrosMapaPme mapa;
        mapa.producaoInicio = inicio;
        mapa.producaoFim = fim;
        mapa.textoProducaoInicio = textoInicio;
        mapa.textoProducaoFim = textoFim;
        mapa.textoFilial = kFilial;
        casos << Caso{QStringLiteral("mapa sintetico"),
                      [mapa](bool, qsizetype& n) {
                          const MapaSintetico m = MapaSinteticoPme(mapa);
                          n = m.linhas.size();
                          return DefinicaoMapaSintetico(m).monta(m.linhas);
                      },
                      QString()};
        casos << Caso{QStringLiteral("mapa analitico"),
                      [mapa](bool, qsizetype& n) {
                          const MapaAnaliticoPme m = LeMapaAnaliticoPme(mapa);
                          n = m.linhas->size();
                          return DocumentoMapaAnalitico(m);
                      },
                      QString()};
        {
            FiltrosCurvaPme f;
            f.inicio = inicio;
            f.fim = fim;
            f.textoInicio = textoInicio;
            f.textoFim = textoFim;
            f.textoFilial = kFilial;
            casos << Caso{QStringLiteral("curva abc"),
                          [f](bool, qsizetype& n) {
                              const CurvaPme r = CurvaAbcPme(f);
                              n = r.linhas.size();
                              return DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r));
                          },
                          QString()};
        }

        const QString so = qEnvironmentVariable("QUORVEL_BENCH_SO");
        int n = 0;
        for (const Caso& c : casos) {
            ++n;
            if (!so.isEmpty() && !c.nome.contains(so))
                continue;
            // The first page: the median of the runs after one warm-up.
            QList<double> primeiras;
            qsizetype linhas = 0;
            int paginas = 0;
            for (int i = 0; i <= vezes; ++i) {
                QElapsedTimer t;
                t.start();
                const Relatorio::Documento doc = c.documento(false, linhas);
                paginas = int(doc.paginas.size());
                if (paginas > 0)
                    doc.paginas.at(0);
                if (i > 0)
                    primeiras << t.nsecsElapsed() / 1e6;
            }
            err << c.nome << ": first page " << QString::number(MedianaBench(primeiras), 'f', 0) << " ms ("
                << QString::number(std::min(primeiras.first(), MedianaBench(primeiras)), 'f', 0) << " best)"
                << Qt::endl;
            QString programaMs = QStringLiteral("-"), clienteMs = QStringLiteral("-");
            if (!c.cliente.isEmpty()) {
                ClienteBench::escreve(QStringLiteral("%1/%2.sql").arg(pasta).arg(n),
                                      c.cliente + QStringLiteral(";\n"));
                QList<double> p, cl;
                for (int i = 0; i <= vezes; ++i) {
                    malloc_trim(0);
                    QElapsedTimer t;
                    t.start();
                    {
                        const Relatorio::Documento doc = c.documento(true, linhas);
                        paginas = int(doc.paginas.size());
                    }
                    const double ms = t.nsecsElapsed() / 1e6;
                    const double cms = mariadb.tempo(c.cliente + QStringLiteral(";\n"), 1);
                    if (i > 0) {
                        p << ms;
                        cl << cms;
                    }
                }
                programaMs = QString::number(MedianaBench(p), 'f', 0);
                clienteMs = QString::number(MedianaBench(cl), 'f', 0);
            }
            out << c.nome << '\t' << linhas << '\t' << paginas << '\t'
                << QString::number(MedianaBench(primeiras), 'f', 0) << '\t' << programaMs << '\t' << clienteMs
                << Qt::endl;
        }
        return 0;
    });
}
