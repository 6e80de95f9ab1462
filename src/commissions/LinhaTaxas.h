#pragma once
// The row of the eight commission rates the schedules share (TFrmComPersonal,
// TFrmComSeguradoraCorretora).

#include "ui/DeclaracoesTela.h"

#include <QList>
#include <QStringList>

// The fields "edcom1" .. "edcom8", right-aligned, each under its caption of `rotulos` in rows 0 and 1 of
// `grade`, in that order.
QList<QLineEdit*> LinhaTaxasComissao(QWidget* pai, QGridLayout* grade, const QStringList& rotulos);
