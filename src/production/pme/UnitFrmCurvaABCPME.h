#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório - Curva ABC PME": the producers ranked by the commissioned value of their company
// health-plan proposals in a period, with the lives of those proposals.
class TFrmCurvaABCPME : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmCurvaABCPME(QWidget* parent, ContextoSessao& ctx);

    QComboBox* cbcanalvenda = nullptr;
};
