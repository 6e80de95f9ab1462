#include "Inicio.h"
#include "UnitFrmPrincipal.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ConfiguraAplicacao();

    std::unique_ptr<TFrmPrincipal> principal = IniciaPrograma();
    if (!principal)
        return 1;
    principal->showMaximized();
    return app.exec();
}
