#pragma once
// What the tests that walk every screen of the main menu share: the office they open the screens over,
// the entries that open no form of their own, and picking a record as a user does.

#include <QString>
#include <functional>

class QWidget;

// A few rows of long, real-looking names in every registry, a document of each kind with amounts in the
// millions (as a brokerage's totals reach), and a user "MARIA APARECIDA" with every access level in every
// branch.
void SemeiaEscritorio();
// Entries that run inside the main window or do not open a form.
bool EntradaSemFormulario(const QString& nome);
// Runs `acao` and closes a dialog it opens over `form`.
void SemDialogo(QWidget* form, const std::function<void()>& acao);
// As a user picks a record: on the page where the form searches, "Geral", the search button, then a
// double click on the first row of the grid (a dialog that opens is closed).
void EscolhePrimeiraLinha(QWidget* form);
