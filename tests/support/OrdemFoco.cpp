/*
 * Walks keyboard focus through a window and checks the path it takes. PercursoDoFoco presses a key
 * repeatedly and records each control reached. ControlesComFoco gives the controls that Tab could
 * reach. ControlesNaoVisitados names the ones the walk missed. PassosForaDaOrdem lists steps that
 * go against reading order on screen, judged by VemAntesNaTela on window coordinates.
 */
#include "OrdemFoco.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace {

QRect naJanela(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QString nome(const QWidget* w) {
    // Falls back to the class name for an unnamed widget.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

QList<QWidget*> PercursoDoFoco(QWidget* inicio, int tecla, QWidget* area) {
    QList<QWidget*> visitados;
    if (!area)
        area = inicio->window();
    inicio->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QWidget* atual = QApplication::focusWidget();
    // A field that hands its focus to a part of it (an editable combo's line) counts as itself.
    const auto dono = [area](QWidget* w) {
        // Climbs while the parent uses this widget as its focus proxy, stopping at the area.
        while (w && w != area && w->parentWidget() && w->parentWidget()->focusProxy() == w)
            w = w->parentWidget();
        return w;
    };
    // The walk ends when focus leaves the area, returns to a control already seen, or reaches an
    // item view. An item view is recorded before the walk stops.
    while (atual && (atual == area || area->isAncestorOf(atual))) {
        QWidget* controle = dono(atual);
        if (visitados.contains(controle))
            break;
        visitados << controle;
        if (qobject_cast<QAbstractItemView*>(controle))
            break;
        QTest::keyClick(atual, Qt::Key(tecla));
        QCoreApplication::processEvents();
        QWidget* proximo = QApplication::focusWidget();
        if (proximo == atual)
            break; // the control kept the focus (an exit rule refused)
        atual = proximo;
    }
    return visitados;
}

QList<QWidget*> ControlesComFoco(QWidget* area) {
    QList<QWidget*> controles;
    for (QWidget* w : area->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !qobject_cast<QComboBox*>(w->parentWidget()))
            controles << w;
    return controles;
}

QStringList ControlesNaoVisitados(const QList<QWidget*>& controles, const QList<QWidget*>& percurso) {
    const auto visitado = [&](QWidget* w) {
        if (!qobject_cast<QRadioButton*>(w))
            return percurso.contains(w);
        // A radio button counts as visited when any radio button with the same parent was visited.
        return std::any_of(percurso.begin(), percurso.end(), [w](QWidget* v) {
            return qobject_cast<QRadioButton*>(v) && v->parentWidget() == w->parentWidget();
        });
    };
    QList<QWidget*> faltam;
    for (QWidget* w : controles)
        if (!visitado(w))
            faltam << w;
    return NomesDosControles(faltam);
}

bool VemAntesNaTela(const QWidget* a, const QWidget* b) {
    const QRect ra = naJanela(a);
    const QRect rb = naJanela(b);
    // Rows overlap vertically. For example, a has top 10 and bottom 29, b has top 15 and bottom
    // 34. Then 10 < 34 and 15 < 29, so a comes first if its left edge is smaller.
    const bool mesmaLinha = ra.top() < rb.bottom() && rb.top() < ra.bottom();
    if (mesmaLinha)
        return ra.left() < rb.left();
    return ra.top() < rb.top();
}

QStringList PassosForaDaOrdem(const QList<QWidget*>& percurso) {
    QStringList passos;
    for (int i = 1; i < percurso.size(); ++i)
        if (!VemAntesNaTela(percurso.at(i - 1), percurso.at(i)))
            passos << nome(percurso.at(i - 1)) + QStringLiteral(" -> ") + nome(percurso.at(i));
    return passos;
}

QStringList NomesDosControles(const QList<QWidget*>& controles) {
    QStringList nomes;
    for (const QWidget* w : controles)
        nomes << nome(w);
    return nomes;
}
