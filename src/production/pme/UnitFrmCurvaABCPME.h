#pragma once
#include "production/pme/core/RelatoriosPme.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The printed list of the PME ABC curve.
Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r);
Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r);

// "Relatório - Curva ABC PME": the producers ranked by the commissioned value of their company
// health-plan proposals in a period, with the lives of those proposals.
class TFrmCurvaABCPME : public QDialog {
    Q_OBJECT
public:
    TFrmCurvaABCPME(QWidget* parent, ContextoSessao& ctx);

    // "Visualizar": checks the filters, runs the curve and shows its preview.
    void visualizar();

    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr, *cbcanalvenda = nullptr, *cborigemvenda = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
