#pragma once
// "Importar - Dados Plataforma": the sales platform's export workbook, read as proposals or as sellers
// (ImportaPlataforma.h). No menu entry opens it.

#include <QDialog>

class ContextoSessao;
class FiltroConvencoes;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TFrmPlalaformaImport : public QDialog {
    Q_OBJECT
public:
    TFrmPlalaformaImport(QWidget* pai, ContextoSessao& contexto);
    ~TFrmPlalaformaImport() override;

    QComboBox* cb1 = nullptr;
    QRadioButton* rbPropostas = nullptr;
    QRadioButton* rbVendedores = nullptr;
    QPushButton* btrelatorio = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Panel1 = nullptr;

    // "Importar": runs the chosen mode on the chosen workbook; nothing happens without one.
    void Importar();

private:
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
};
