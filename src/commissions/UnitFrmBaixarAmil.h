#pragma once
// "Baixar Extrato de Comissões - Amil": picks an AMIL statement of the work folder's "Amil" sub-folder
// and opens its annotated copy (AnotaExtratoAmil.h). No menu entry opens it.

#include <QDialog>

class ContextoSessao;
class QComboBox;
class QLabel;
class QPushButton;

class TFrmBaixarAmil : public QDialog {
    Q_OBJECT
public:
    TFrmBaixarAmil(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarAmil() override;

    QComboBox* cb1 = nullptr;
    QPushButton* btrelatorio = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Panel1 = nullptr;

    // "Importar": the annotation of the chosen statement (nothing without one).
    void Importar();
};
