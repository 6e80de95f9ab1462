#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPme.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

// The printed list of the PME ABC curve.
Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r);
Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r);

// "Relatório - Curva ABC PME": the producers ranked by the commissioned value of their company
// health-plan proposals in a period, with the lives of those proposals.
class TFrmCurvaABCPME : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmCurvaABCPME(QWidget* parent, ContextoSessao& ctx);

    // "Visualizar": checks the filters, runs the curve and shows its preview.
    void visualizar() override;

    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QComboBox *cbcanalvenda = nullptr, *cborigemvenda = nullptr;
};
