#pragma once
// "Relatório - Pagamento dos Produtores por Produto": the commissions credited to each producer in a
// period, per line of business, with the number of credit entries.

#include "ui/DeclaracoesTela.h"

#include <QDialog>

class TFrmPgtoVendedoresProd : public QDialog {
    Q_OBJECT
public:
    TFrmPgtoVendedoresProd(QWidget* pai, ContextoSessao& contexto);
    ~TFrmPgtoVendedoresProd() override;

    QLineEdit* meinicial = nullptr;
    QLineEdit* mefinal = nullptr;
    QComboBox* cbvendedor = nullptr;
    QComboBox* cbfilial = nullptr;
    QRadioButton* rbsim = nullptr;
    QRadioButton* rbnao = nullptr;
    QPushButton* btvisualizar = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // "Visualizar": stamps the credits' product types, totals the period and previews the report.
    void visualizar();

private:
    void carregaListas();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
};
