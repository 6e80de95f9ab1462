#pragma once
#include "production/individual_auto/BandasProducao.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

// "Relatório - Produção Geral": the proposals of every line in a period, per product type against the
// month's goal ("Geral") or ranked per seller or branch by value or lives ("Curva ABC").
class TFrmProducaoGeralRel : public QDialog {
    Q_OBJECT
public:
    TFrmProducaoGeralRel(QWidget* parent, ContextoSessao& ctx);

    // "Visualizar": checks the filters, builds the chosen report and shows its preview.
    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr, *cbvendedor = nullptr, *cbcanalvenda = nullptr,
              *cborigemvenda = nullptr;
    QRadioButton *rbgeral = nullptr, *rbABC = nullptr;
    QCheckBox *chValor = nullptr, *chQtdVidas = nullptr, *chVendedor = nullptr, *chFilial = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;
    QProgressBar* Gauge1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
