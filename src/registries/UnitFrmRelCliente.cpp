/*
 * Builds the clients listing dialog on the shared report form. Its OK sends either every client to
 * a workbook or a printed layout to the printer, and AbreRelCliente runs the dialog modally
 * through ExecutaConsulta.
 */
#include "registries/UnitFrmRelCliente.h"

#include "registries/ConsultaF10.h"

#include <QCheckBox>

TFrmRelCliente::TFrmRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado)
    : FormaRelCadastro(pai, ctx, codigoMostrado) {
    setObjectName(QStringLiteral("FrmRelCliente"));
    setWindowTitle(QStringLiteral("Relatório - Cliente"));
}

void TFrmRelCliente::ok() {
    if (chExcel->isChecked()) {
        geraPlanilha(TitulosPlanilhaClientes(), PlanilhaClientes());
        return;
    }
    imprimeLayout(QStringLiteral("Ficha - Seguradora"), QStringLiteral("Relatório de Clientes"), false,
                  {FichaCliente, ConsultaListaClientes});
}

void AbreRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado) {
    TFrmRelCliente form(pai, ctx, codigoMostrado);
    ExecutaConsulta(form);
}
