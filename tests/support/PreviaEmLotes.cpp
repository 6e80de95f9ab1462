#include "PreviaEmLotes.h"

#include <QAction>
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza) {
    PreviaPercorrida r;
    QObject contexto;
    QTimer::singleShot(300, &contexto, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        r.aberta = true;
        if (auto* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina")))
            ultima->trigger();
        if (QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("paginasVisiveis")))
            vista->repaint();
        if (const auto l = lidas.lock())
            r.guardadas = l->linhasGuardadas();
        janela->close();
    });
    QTimer::singleShot(30000, &contexto, [] { // never hang the test run
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    visualiza();
    return r;
}
