#pragma once
// Screen order of the focus: the controls Enter (or Tab) visits, compared with where they stand on the
// screen. A form's test walks its fields with the keys a user presses and checks that the focus goes
// left to right along a line and line by line down the screen.

#include <QList>
#include <QStringList>
#include <Qt>

class QWidget;

// The controls the focus visits when `tecla` (Qt::Key_Return or Qt::Key_Tab) is pressed again and
// again from `inicio`, `inicio` first. The walk ends when the focus leaves `area` (the form when
// null), comes back to a control already visited, or reaches a grid (which keeps Enter and Tab for
// its cells). The window must be shown and active.
QList<QWidget*> PercursoDoFoco(QWidget* inicio, int tecla = Qt::Key_Return, QWidget* area = nullptr);

// The controls of `area` a key can stop on now: shown, enabled, taking the focus by Tab, and not the
// editor inside a combo box (the combo itself counts).
QList<QWidget*> ControlesComFoco(QWidget* area);

// The controls of `controles` that `percurso` never reached, by object name. A group of options counts
// as reached when one of its options is (the keys stop on one; the arrows choose another).
QStringList ControlesNaoVisitados(const QList<QWidget*>& controles, const QList<QWidget*>& percurso);

// Whether `a` comes before `b` when the screen is read as text: a line above comes first; on the same
// line (the two overlap in height) the one on the left.
bool VemAntesNaTela(const QWidget* a, const QWidget* b);

// Each step of `percurso` that goes back against the screen order, as "anterior -> próximo" with the
// controls' object names; empty when the walk follows the screen.
QStringList PassosForaDaOrdem(const QList<QWidget*>& percurso);

// Object names of the controls, for messages and comparisons.
QStringList NomesDosControles(const QList<QWidget*>& controles);
