#pragma once
#include "production/individual_auto/FormCurvaLinha.h"

// "Relatório - Curva ABC Individual/Adesão": the sellers of the individual or the adhesion line ranked
// by value, with their lives.
class TFrmCurvaABCInd : public FormCurvaLinha {
    Q_OBJECT
public:
    TFrmCurvaABCInd(QWidget* parent, ContextoSessao& ctx);

    QRadioButton *rbIndividual = nullptr, *rbAdesao = nullptr;
};
