#pragma once
// Sends the referral e-mail on a worker thread, so the screen goes on while the server answers (up to
// the account's time limit). A message that could not be sent is told once, with its short reason,
// without holding the save up: "E-mail de indicação não enviado: remetente não configurado".

#include <QString>
#include <QStringList>

class QWidget;

// Sends `linhas` (joined by line breaks) to `para` with the subject of the referral; `janela` is the
// screen over which a failure is told (when it is already closed, the message has no parent).
void EnviaIndicacaoEmSegundoPlano(QWidget* janela, const QString& para, const QStringList& linhas);

// How many sends are under way (tests wait for them).
int EnviosIndicacaoPendentes();
