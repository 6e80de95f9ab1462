/*
 * Sends a referral e-mail on its own thread so the screen does not wait, counts the sends whose
 * result has not yet come back, and reports a failure on the main thread. Two shared atomics tie
 * the threads to shutdown: at quit the stop flag is raised and handed to EnviaEmail, and each send
 * thread is waited for.
 */
#include "callcenter/EnvioIndicacao.h"

#include "callcenter/core/Atendimento.h"
#include "email/core/Email.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>

namespace {

// Raised once at quit and never lowered; once set, failures are no longer reported.
std::atomic_bool g_encerrando{false};
std::atomic_int g_pendentes{0};

// Closing the program stops the sends under way and waits for their threads.
void VigiaEncerramento() {
    static bool ligado = false;
    if (ligado || !QCoreApplication::instance())
        return;
    ligado = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        g_encerrando = true;
        const auto threads = QCoreApplication::instance()->findChildren<QThread*>(
            QStringLiteral("EnvioIndicacao"), Qt::FindDirectChildrenOnly);
        for (QThread* t : threads)
            t->wait();
    });
}

} // namespace

void EnviaIndicacaoEmSegundoPlano(QWidget* janela, const QString& para, const QStringList& linhas) {
    VigiaEncerramento();
    MensagemEmail m;
    m.para = para;
    m.assunto = QString::fromUtf8(AssuntoIndicacao);
    m.corpo = linhas.join(QLatin1Char('\n'));
    const ConfigEmail config = ConfigEmail::carrega();
    // QPointer turns null if the window is destroyed before the result arrives, so the warning
    // then gets a null parent.
    QPointer<QWidget> alvo(janela);
    // Incremented before the thread starts and decremented on the main thread when the result is
    // handled, so EnviosIndicacaoPendentes counts sends still without a handled result.
    ++g_pendentes;
    QThread* t = QThread::create([config, m, alvo] {
        const ResultadoEmail r = EnviaEmail(config, m, &g_encerrando);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [r, alvo] {
                --g_pendentes;
                if (r.enviado || g_encerrando)
                    return;
                // The reason is the sending's own short text (never the account's password).
                const QString texto = QStringLiteral("E-mail de indicação não enviado: ") + r.erro;
                qWarning("%s", qPrintable(texto));
                Mensagens::aviso(alvo.data(), texto);
            },
            Qt::QueuedConnection);
    });
    t->setObjectName(QStringLiteral("EnvioIndicacao"));
    // Parenting to the application under this name is what lets the quit handler find it among the
    // direct children; deleteLater frees it once it finishes.
    t->setParent(QCoreApplication::instance());
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

int EnviosIndicacaoPendentes() {
    return g_pendentes.load();
}
