#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório de Vidas por Seguradora PME": per insurer, each producer's lives and installment values.
class TFrmRelPMEVidasSeg : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx);
};
