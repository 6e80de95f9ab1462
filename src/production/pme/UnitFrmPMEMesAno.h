#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório de Produção PME (Mês/Ano)": the lives and commissioned value of the company proposals of each
// month of a range.
class TFrmPMEMesAno : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmPMEMesAno(QWidget* parent, ContextoSessao& ctx);

    QLineEdit *meinicio = nullptr, *mefinal = nullptr;
};
