#pragma once
// "Relatório - Débito dos Produtores": the producers whose account owes the broker, of a branch or of
// all of them.

#include "commissions/FiltroProdutores.h"

class TFrmDebitoVendedores : public FormRelatorioProdutores {
    Q_OBJECT
public:
    TFrmDebitoVendedores(QWidget* pai, ContextoSessao& contexto);

    // "Visualizar": parks the balances, lists the debtors and previews the report.
    void visualizar() override;

private:
    QProgressBar* m_gauge = nullptr;
};
