// quorvel_bench_previa_receber: the receivables report's preview through the screen, on the database
// seeded by scripts/bench-relatorios-receber.sh. The receivables window (offscreen) searches "&Geral" over
// an emission period that holds every document ("Con&sultar"), then "Re&latório" opens the general layout in
// its preview, which is looked at on its first page, taken to its last page ("Última página") and closed.
// Prints one tab-separated line:
//   documents  pages  search-ms  search-MB  first-page-ms  peak-MB  last-page-ms  after-close-MB
//   search-peak-MB  search-held-MB
// search-MB: the resident size once the grid holds the search; first-page-ms: from the click on
// "Re&latório" until the preview has painted its first page; peak-MB: the highest resident size from the
// click until the window has closed, less search-MB (the kernel's peak, VmHWM, reset before the click);
// last-page-ms: from "Última página" until that page is painted; after-close-MB: the resident size once
// the window has closed, less search-MB; search-peak-MB and search-held-MB: the highest resident size
// during the search and the resident size after it, less what the program held before it. With
// QUORVEL_BENCH_QUEBRAR=1 the insurer-break layout ("Quebrar/Seguradora") is previewed instead. With
// QUORVEL_BENCH_PDF=1 it then writes the general layout as a PDF file and prints on stderr its pages,
// time and peak over the search.
// Run by hand only; the connection comes from the environment (QUORVEL_DB_SOCKET, QUORVEL_DB_NAME,
// QUORVEL_DB_USER).
#include "InicioBench.h"
#include "access/ContextoSessao.h"
#include "app/PaginasGrandes.h"
#include "receivables/GradeReceber.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/UnitFrmReceberImp.h"
#include "receivables/core/RelatorioReceber.h"
#include "ui/Aplicacao.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

// Resident memory in MB: the current size ("VmRSS") or the peak since the last reset ("VmHWM").
double memoriaMb(const char* campo) {
    return MemoriaKbBench(campo) / 1024.0;
}

// Notes the first paint of a window other than the receivables one (the preview) and, once that
// paint is done, calls `pintada`.
class PrimeiraPintura : public QObject {
public:
    PrimeiraPintura(QWidget* janelaDaPesquisa, std::function<void(QWidget*)> pintada)
        : m_pesquisa(janelaDaPesquisa), m_pintada(std::move(pintada)) {}
    void espera() { m_visto = false; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (!m_visto && evento->type() == QEvent::Paint && alvo->isWidgetType()) {
            QWidget* janela = static_cast<QWidget*>(alvo)->window();
            if (janela != m_pesquisa && qobject_cast<QDialog*>(janela)) {
                m_visto = true;
                QTimer::singleShot(0, janela, [this, janela] { m_pintada(janela); });
            }
        }
        return false;
    }

private:
    QWidget* m_pesquisa;
    std::function<void(QWidget*)> m_pintada;
    bool m_visto = false;
};

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    AplicacaoQuorvel app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramaBench programa("usage: quorvel_bench_previa_receber", "no connection: ", "error: ");
    return programa.roda(1, [&app](const QStringList&, QTextStream& out) {
        QTextStream err(stderr);
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("BENCH"));
        ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        TFrmReceber f(nullptr, ctx);
        f.resize(1280, 900);
        f.show();
        f.PageControl1->setCurrentWidget(f.tabConsulta);
        f.rbgeral->setChecked(true);
        // The insurer-break layout instead of the general one.
        f.chquebrar->setChecked(qEnvironmentVariableIntValue("QUORVEL_BENCH_QUEBRAR") == 1);
        f.MeDataInicial->setText(QStringLiteral("01/01/2000"));
        f.MeDataFinal->setText(QStringLiteral("31/12/2099"));
        QCoreApplication::processEvents();

        const double antesMb = memoriaMb("VmRSS");
        ZeraPicoBench();
        QElapsedTimer t;
        t.start();
        f.btconsultar->click();
        QCoreApplication::processEvents();
        const double pesquisaMs = t.nsecsElapsed() / 1e6;
        const int documentos = f.docReceberGeral()->rowCount();
        const double pesquisaMb = memoriaMb("VmRSS");
        const double picoPesquisaMb = memoriaMb("VmHWM") - antesMb;

        double primeiraMs = -1, ultimaMs = -1;
        int paginas = 0;
        QElapsedTimer relogio;
        PrimeiraPintura primeira(&f, [&](QWidget* janela) {
            if (primeiraMs < 0) {
                primeiraMs = relogio.nsecsElapsed() / 1e6;
                QAction* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina"));
                if (!ultima)
                    for (QAction* a : janela->findChildren<QAction*>())
                        if (a->text() == QLatin1String("Última página") ||
                            a->text() == QLatin1String("Last page"))
                            ultima = a;
                if (ultima) {
                    relogio.restart();
                    primeira.espera();
                    ultima->trigger();
                    return; // the next paint is the last page's
                }
            } else {
                ultimaMs = relogio.nsecsElapsed() / 1e6;
            }
            // The page count beside the page number: " / N ".
            for (const QLabel* rotulo : janela->findChildren<QLabel*>())
                if (rotulo->text().trimmed().startsWith(QLatin1Char('/')))
                    paginas = rotulo->text().remove(QLatin1Char('/')).trimmed().toInt();
            janela->close();
        });
        app.installEventFilter(&primeira);
        ZeraPicoBench();
        relogio.start();
        f.SpeedButton1->click(); // returns when the preview closes
        app.removeEventFilter(&primeira);
        const double picoMb = memoriaMb("VmHWM") - pesquisaMb;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double depoisMb = memoriaMb("VmRSS") - pesquisaMb;
        out << documentos << '\t' << paginas << '\t' << QString::number(pesquisaMs, 'f', 0) << '\t'
            << QString::number(pesquisaMb, 'f', 0) << '\t' << QString::number(primeiraMs, 'f', 0) << '\t'
            << QString::number(picoMb, 'f', 1) << '\t' << QString::number(ultimaMs, 'f', 0) << '\t'
            << QString::number(depoisMb, 'f', 1) << '\t' << QString::number(picoPesquisaMb, 'f', 0) << '\t'
            << QString::number(pesquisaMb - antesMb, 'f', 0) << Qt::endl;

        if (qEnvironmentVariableIntValue("QUORVEL_BENCH_PDF") == 1) {
            QTemporaryDir pasta;
            const double antesMb = memoriaMb("VmRSS");
            ZeraPicoBench();
            t.restart();
            const Relatorio::Documento doc = TFrmReceberImp::documento(
                TFrmReceberImp::geral(QStringLiteral("Relatório"), std::nullopt),
                LinhasRelatorioReceber(f.docReceberGeral()->linhas()), TFrmReceberImp::colunasGeral());
            QString erro;
            const bool gravado = Relatorio::gravaPdf(doc, pasta.filePath(QStringLiteral("r.pdf")), &erro);
            err << "pdf: " << (gravado ? QStringLiteral("written") : erro) << ", " << doc.paginas.size()
                << " pages, " << QString::number(t.nsecsElapsed() / 1e9, 'f', 1) << " s, peak "
                << QString::number(memoriaMb("VmHWM") - antesMb, 'f', 1) << " MB over the search, "
                << QFileInfo(pasta.filePath(QStringLiteral("r.pdf"))).size() / 1024 / 1024 << " MB file"
                << Qt::endl;
        }
        return 0;
    });
}
