/*
 * Watches the widget from construction on: a double click runs the action and is swallowed, and
 * other events pass on.
 */
#include "ui/DuploClique.h"

#include <QEvent>
#include <QWidget>

DuploClique::DuploClique(QWidget* alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao)) {
    alvo->installEventFilter(this);
}

bool DuploClique::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonDblClick) {
        m_acao();
        return true;
    }
    return QObject::eventFilter(obj, ev);
}
