#pragma once
#include "registries/FormaRelCadastro.h"

// "Relatório - Cliente": the clients listing, opened by the clients registry's "Relatório" button.
class TFrmRelCliente : public FormaRelCadastro {
    Q_OBJECT
public:
    // `codigoMostrado`: the registry's code field (the row the record sheet prints; empty: none).
    TFrmRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado);

    // "Excel": every client into the workbook. Otherwise the record sheet of the row shown, or the
    // analytic or synthetic list of every client by name ("Relatório de Clientes").
    void ok() override;
};

// The clients registry's "Relatório": the listing over `pai`, modal, released when it closes.
void AbreRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado);
