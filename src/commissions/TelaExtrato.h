#pragma once
// The screen of a commission statement read from a workbook (TFrmBaixarParcAut, TFrmBaixarQualicorp):
// a grid of captions beside their fields (who pays, "Data Crédito", what the statement asks besides,
// "Nome do Arquivo:"), "Importar", the screen's other buttons, "Sair" (which closes it) and the panel
// that shows the progress.

#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class FormExtrato : public QDialog {
    Q_OBJECT
public:
    QLineEdit* mepagto = nullptr;       // "Data Crédito"
    QComboBox* cb1 = nullptr;           // "Nome do Arquivo:"
    QPushButton* btrelatorio = nullptr; // "Importar"
    QPushButton* BitBtn1 = nullptr;     // "Sair"
    QLabel* Panel1 = nullptr;

    // "Importar": runs the import on the chosen workbook.
    virtual void Importar() = 0;

protected:
    FormExtrato(QWidget* pai, const QString& titulo);
    void showEvent(QShowEvent* e) override;

    // A caption and the field beside it.
    struct Linha {
        QString rotulo;
        QWidget* campo = nullptr;
    };
    // The credit date's row and the file list's row; the fields are made when these are called, so
    // the rows are asked for in the screen's order (the tab order).
    Linha linhaCredito();
    Linha linhaArquivo();
    // Lays out the `linhas`, then "Importar", the buttons `outrosBotoes` adds, "Sair", what
    // `acimaDoPainel` adds and the panel. The first row's field gets the focus when the screen first shows.
    // The credit date and the file list get their kinds here; the screen declares its other fields.
    void montaTela(const QList<Linha>& linhas, const std::function<void(QHBoxLayout*)>& outrosBotoes = {},
                   const std::function<void(QVBoxLayout*)>& acimaDoPainel = {});
    // Exit rule of a registry list: an empty text or one `existe` finds passes; another one gets the
    // focus back and `mensagem`.
    bool cadastrado(QComboBox* lista, const std::function<bool(const QString&)>& existe,
                    const QString& mensagem);
    // The credit date typed (the caller has checked it is not blank); nullopt after its message when it
    // is not a date.
    std::optional<QDate> dataCredito();

    FiltroConvencoes* m_conv = nullptr;

private:
    QWidget* m_primeiro = nullptr;
    bool m_exibido = false;
};
