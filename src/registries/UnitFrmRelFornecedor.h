#pragma once
#include "registries/FormaRelCadastro.h"
#include "ui/DeclaracoesTela.h"

class QShowEvent;

// "Relatório - Fornecedor": the people listing, opened by the people registry's "Relatório" button.
class TFrmRelFornecedor : public FormaRelCadastro {
    Q_OBJECT
public:
    // `codigoMostrado`: the registry's code field (the row the record sheet prints; empty: none).
    TFrmRelFornecedor(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado);

    // Reads the filters (a bad month or an unknown branch: its message and no listing). "Excel": the
    // filtered rows into the workbook, the salary only for the `rh` level "5". Otherwise the record
    // sheet of the row shown, or the analytic or synthetic list of the filtered rows by name.
    void ok() override;

    QComboBox* cbfilial = nullptr;
    QLineEdit* edmes = nullptr;
    QComboBox* cbativo = nullptr;
    QCheckBox* chProdutores = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

// The people registry's "Relatório": the listing over `pai`, modal, released when it closes.
void AbreRelFornecedor(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado);
