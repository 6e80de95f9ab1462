#pragma once
#include "production/pme/BandasPme.h"
#include "production/pme/TelaRelatorioPme.h"

// "Relatório - Inadimplência PME": the overdue unpaid commission installments of company proposals.
class TFrmPMEInadimp : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx);

    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;
};
