#pragma once
#include <memory>

class TFrmPrincipal;

// The application's own settings (its name, Qt's translations), right after the application object is
// created.
void ConfiguraAplicacao();

// Start-up after the application object exists: Brazilian formats, the connection, the date-format
// check and the main window. Null when the program must end (the user has been told why).
std::unique_ptr<TFrmPrincipal> IniciaPrograma();
