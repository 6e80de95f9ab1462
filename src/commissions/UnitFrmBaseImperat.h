#pragma once
// "Importar - Base Imperatriz": picks a workbook of the work folder and runs the Base Imperatriz import
// (ImportaBaseImperatriz.h) on it; the bottom panel shows the line being read.

#include <QDialog>

class ContextoSessao;
class FiltroConvencoes;
class QComboBox;
class QLabel;
class QPushButton;

class TFrmBaseImperat : public QDialog {
    Q_OBJECT
public:
    TFrmBaseImperat(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaseImperat() override;

    QComboBox* cb1 = nullptr;
    QPushButton* btrelatorio = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Panel1 = nullptr;

    // "Importar": runs the import of the chosen workbook; nothing happens without one.
    void Importar();

private:
    FiltroConvencoes* m_conv = nullptr;
};
