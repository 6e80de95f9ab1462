#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório de Comissão - Plano de Saúde Empresarial": the PME proposals of a production period with
// the split of each commissioned value.
class TFrmComissaoPME : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx);
};
