/*
 * Runs IniciaComPaginasGrandes on argv before the application object exists, then configures the
 * application and shows the main window maximized; exits with 1 when IniciaPrograma yields no
 * window.
 */
#include "app/PaginasGrandes.h"
#include "shell/Inicio.h"
#include "shell/UnitFrmPrincipal.h"

#include "ui/Aplicacao.h"

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    AplicacaoQuorvel app(argc, argv);
    ConfiguraAplicacao();

    std::unique_ptr<TFrmPrincipal> principal = IniciaPrograma();
    if (!principal)
        return 1;
    principal->showMaximized();
    return app.exec();
}
