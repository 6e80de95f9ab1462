#pragma once
// "Importar - Base Imperatriz": picks a workbook of the work folder and runs the Base Imperatriz import
// (ImportaBaseImperatriz.h) on it; the bottom panel shows the line being read.

#include "commissions/TelaImportacao.h"

class ContextoSessao;

class TFrmBaseImperat : public FormImportacao {
    Q_OBJECT
public:
    TFrmBaseImperat(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaseImperat() override;

    void Importar() override;
};
