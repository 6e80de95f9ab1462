#pragma once
// The screen of a workbook import of the work folder (TFrmBaseImperat, TFrmPlalaformaImport,
// TFrmBaixarAmil): "Nome do Arquivo:" over the workbooks' names, what the import asks besides,
// "Importar" and "Sair" (which closes the screen), and the panel that shows the progress.

#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QString>
#include <functional>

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
    // What differs between the screens.
    struct Tela {
        std::function<void(QVBoxLayout*)> meio; // adds its widgets between the file and the buttons
        QString dicaImportar{}, dicaSair{};     // the buttons' tooltips
        int larguraArquivo = 320;               // the file list's least width (0: as its items ask)
    };
    // Builds the screen; "Importar" runs Importar(). The screen fills the file list.
    void montaTela(const Tela& tela);
    // The chosen workbook's name (checked to be in the work folder when `naPasta`, after its message when
    // not), with the panel as its progress; nothing happens without a name. A refusal or a database
    // error is shown by the slot wrapper.
    void importa(const std::function<void(const QString& arquivo, const Progresso& progresso)>& corpo,
                 bool naPasta = true);
    // A run that stopped: the panel is emptied and `texto` shown as a warning.
    void falhou(const QString& texto);

private:
    FiltroConvencoes* m_conv = nullptr;
};
