#pragma once
// "Relatório - Débito dos Produtores": the producers whose account owes the broker, of a branch or of
// all of them.

#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

class TFrmDebitoVendedores : public QDialog {
    Q_OBJECT
public:
    TFrmDebitoVendedores(QWidget* pai, ContextoSessao& contexto);
    ~TFrmDebitoVendedores() override;

    QComboBox* cbfilial = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* btvisualizar = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // "Visualizar": parks the balances, lists the debtors and previews the report.
    void visualizar();

private:
    ContextoSessao& m_ctx;
};
