#pragma once
// "Importar - Dados Plataforma": the sales platform's export workbook, read as proposals or as sellers
// (ImportaPlataforma.h). No menu entry opens it.

#include "commissions/TelaImportacao.h"
#include "ui/DeclaracoesTela.h"

class TFrmPlalaformaImport : public FormImportacao {
    Q_OBJECT
public:
    TFrmPlalaformaImport(QWidget* pai, ContextoSessao& contexto);
    ~TFrmPlalaformaImport() override;

    // Runs the chosen mode on the chosen workbook.
    void Importar() override;

private:
    ContextoSessao& m_ctx;
    QRadioButton* m_vendedores = nullptr; // "Vendedores": the workbook holds sellers, not proposals
};
