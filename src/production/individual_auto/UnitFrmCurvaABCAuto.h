#pragma once
#include "production/individual_auto/FormCurvaLinha.h"

// "Relatório - Curva ABC Auto/RE/Consórcio": the sellers of the auto, "RE", consortium or life line
// ranked by value.
class TFrmCurvaABCAuto : public FormCurvaLinha {
    Q_OBJECT
public:
    TFrmCurvaABCAuto(QWidget* parent, ContextoSessao& ctx);

    QRadioButton *rbAuto = nullptr, *rbRE = nullptr, *rbConsorcio = nullptr, *rbVidas = nullptr;
};
