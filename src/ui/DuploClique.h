#pragma once
#include <QObject>
#include <functional>

class QWidget;

// A double click anywhere in a widget (a grid's viewport, also where it has no row) runs the action
// and goes no further. Owned by the widget it watches.
class DuploClique : public QObject {
public:
    DuploClique(QWidget* alvo, std::function<void()> acao);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    std::function<void()> m_acao;
};
