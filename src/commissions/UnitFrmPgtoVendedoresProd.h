#pragma once
// "Relatório - Pagamento dos Produtores por Produto": the commissions credited to each producer in a
// period, per line of business, with the number of credit entries.

#include "commissions/FiltroProdutores.h"

class TFrmPgtoVendedoresProd : public FormRelatorioProdutores {
    Q_OBJECT
public:
    TFrmPgtoVendedoresProd(QWidget* pai, ContextoSessao& contexto);

    // "Visualizar": stamps the credits' product types, totals the period and previews the report.
    void visualizar() override;

    QLineEdit* meinicial = nullptr;
    QLineEdit* mefinal = nullptr;
    QComboBox* cbvendedor = nullptr;
    QRadioButton* rbsim = nullptr;
    QRadioButton* rbnao = nullptr;

private:
    void carregaListas();
};
