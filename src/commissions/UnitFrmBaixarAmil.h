#pragma once
// "Baixar Extrato de Comissões - Amil": picks an AMIL statement of the work folder's "Amil" sub-folder
// and opens its annotated copy (AnotaExtratoAmil.h). No menu entry opens it.

#include "commissions/TelaImportacao.h"

class ContextoSessao;

class TFrmBaixarAmil : public FormImportacao {
    Q_OBJECT
public:
    TFrmBaixarAmil(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarAmil() override;

    // "Importar": the annotation of the chosen statement (nothing without one).
    void Importar() override;
};
