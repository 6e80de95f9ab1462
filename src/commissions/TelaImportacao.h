#pragma once
// The screen of a workbook import of the work folder (TFrmBaseImperat, TFrmPlalaformaImport):
// "Nome do Arquivo:" over the folder's .xlsx names, what the import asks besides, "Importar" and
// "Sair" (which closes the screen), and the panel that shows the progress.

#include <QDialog>
#include <QString>
#include <functional>

class FiltroConvencoes;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class FormImportacao : public QDialog {
    Q_OBJECT
public:
    QComboBox* cb1 = nullptr;
    QPushButton* btrelatorio = nullptr; // "Importar"
    QPushButton* BitBtn1 = nullptr;     // "Sair"
    QLabel* Panel1 = nullptr;

    // "Importar": runs the import on the chosen workbook; nothing happens without one.
    virtual void Importar() = 0;

protected:
    using Progresso = std::function<void(const QString&)>;

    FormImportacao(QWidget* pai, const QString& titulo);
    // Builds the screen; `meio` (when given) adds its widgets between the file and the buttons; the
    // hints are the buttons' tooltips. "Importar" runs Importar(); the file list is filled.
    void montaTela(const std::function<void(QVBoxLayout*)>& meio = {},
                   const QString& dicaImportar = QString(), const QString& dicaSair = QString());
    // The chosen workbook's name, once it is found in the work folder, with the panel as its progress;
    // nothing happens without a name, or when the file is not there (after its message). A refusal or
    // a database error is shown by the slot wrapper.
    void importa(const std::function<void(const QString& arquivo, const Progresso& progresso)>& corpo);
    // A run that stopped: the panel is emptied and `texto` shown as a warning.
    void falhou(const QString& texto);

private:
    FiltroConvencoes* m_conv = nullptr;
};
