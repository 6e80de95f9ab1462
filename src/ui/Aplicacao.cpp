/*
 * Sets up the application object: the program's appearance, the wait-cursor hooks, routines to run
 * at shutdown, and a catch-all around event delivery that logs and shows any exception that
 * escapes.
 */
#include "ui/Aplicacao.h"

#include "data/Espera.h"
#include "data/Sql.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"

#include <QWidget>
#include <QtDebug>
#include <exception>
#include <vector>

AplicacaoQuorvel::AplicacaoQuorvel(int& argc, char** argv) : QApplication(argc, argv) {
    AplicaAparenciaPrograma();
    // A unit that may wait for another station shows the wait cursor while it runs.
    AvisoDeEspera::instala([] { QApplication::setOverrideCursor(Qt::WaitCursor); },
                           [] { QApplication::restoreOverrideCursor(); });
}

namespace {
// A function-local static, so the list exists whenever antesDeEncerrar is called, even before the
// application object is constructed.
std::vector<std::function<void()>>& rotinasDeEncerramento() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void AplicacaoQuorvel::antesDeEncerrar(std::function<void()> rotina) {
    rotinasDeEncerramento().push_back(std::move(rotina));
}

// The routines run in the order they were registered, and before QApplication's own destructor;
// the wait hooks are cleared afterwards so nothing touches the cursor once the application is
// gone.
AplicacaoQuorvel::~AplicacaoQuorvel() {
    for (const auto& rotina : rotinasDeEncerramento())
        rotina();
    AvisoDeEspera::instala(nullptr, nullptr);
}

bool AplicacaoQuorvel::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // The exception is kept so it can be rethrown once here to build the log text and still be
        // passed whole to MostraExcecao.
        const std::exception_ptr erro = std::current_exception();
        QString texto;
        try {
            std::rethrow_exception(erro);
        } catch (const ErroBanco& e) {
            texto = QStringLiteral("ErroBanco %1: %2").arg(e.codigo(), e.texto());
        } catch (const std::exception& e) {
            texto = QString::fromUtf8(e.what());
        } catch (...) {
            texto = QStringLiteral("exceção desconhecida");
        }
        qCritical().noquote() << "Exceção não tratada ao entregar o evento"
                              << (evento ? int(evento->type()) : -1) << "a"
                              << (receptor ? receptor->metaObject()->className() : "?") << ":" << texto;
        QWidget* janela = nullptr;
        // The receiver's top-level window is preferred; a receiver that is not a widget falls back
        // to the active window, which may be null.
        if (auto* w = qobject_cast<QWidget*>(receptor))
            janela = w->window();
        if (!janela)
            janela = QApplication::activeWindow();
        MostraExcecao(janela, erro);
        // The event counts as not handled, and control goes back to the event loop.
        return false;
    }
}
