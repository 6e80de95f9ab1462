#pragma once
class QWidget;
class ErroBanco;

// Opens the program's connection with the configured values. On failure shows "Tente Novamente"
// under "Atenção! Sistema Fora do Ar" and returns false.
bool ConectaBanco(QWidget* pai = nullptr);
// Closes the connection and opens it again with the same values (Ferramentas > Conectar ao Servidor
// and the "Conectar" buttons). On failure the same message; the program goes on with it closed.
bool ReconectaBanco(QWidget* pai = nullptr);
// Shows a database error to the user. A lost connection is closed so that the next "Conectar"
// (or any statement) does not run on a dead session. A wait for another station given up on while the
// database is being upgraded says so.
void MostraErroBanco(QWidget* pai, const ErroBanco& e);
