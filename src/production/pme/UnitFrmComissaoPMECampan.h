#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório de Comissão - Plano de Saúde Empresarial (Campanha)": each producer's proposals, lives and
// campaign amount for one insurer and a production period.
class TFrmComissaoPMECampan : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmComissaoPMECampan(QWidget* parent, ContextoSessao& ctx);
};
