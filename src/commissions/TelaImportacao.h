#pragma once
// The screen of a workbook import of the work folder (TFrmBaseImperat, TFrmPlalaformaImport):
// "Nome do Arquivo:" over the folder's .xlsx names, what the import asks besides, "Importar" and
// "Sair" (which closes the screen), and the panel that shows the progress.

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The form's members the screen fills in.
struct TelaImportacao {
    QComboBox*& arquivo;    // "cb1"
    QPushButton*& importar; // "btrelatorio"
    QPushButton*& sair;     // "BitBtn1"
    QLabel*& painel;        // "Panel1"
};

// Builds the screen on `form`; `meio` (when given) adds its widgets between the file and the buttons;
// the hints are the buttons' tooltips.
void MontaTelaImportacao(QDialog* form, const TelaImportacao& t,
                         const std::function<void(QVBoxLayout*)>& meio = {},
                         const QString& dicaImportar = QString(), const QString& dicaSair = QString());
// Fills the file list (kept as named on disk).
void ListaPlanilhasImportacao(QComboBox* arquivo);
