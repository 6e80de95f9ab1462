#pragma once
// The small widget builders every form uses, so that a form's screen-building code reads as its layout.
//   auto* l = Rotulo("Período", this);
//   meinicio = CampoData(this, "meinicio");            // masked and checked by FiltroRelatorio::periodo
//   cbestado = ListaFixa(this, "cbestado", {"MA", "PI"}, true);

#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A caption (`texto` in UTF-8).
QLabel* Rotulo(const char* texto, QWidget* pai);
// A line edit named `nome`: with an input mask when one is given, else at most `tamanho` characters
// (0: no limit).
QLineEdit* CampoTexto(QWidget* pai, const char* nome, int tamanho = 0, const QString& mascara = QString());
// A plain line edit named `nome`, for a date whose mask and checks are installed elsewhere.
QLineEdit* CampoData(QWidget* pai, const char* nome);
// A list of fixed items named `nome`, nothing chosen; editable or not.
QComboBox* ListaFixa(QWidget* pai, const char* nome, const QStringList& itens, bool editavel);
// "&Ok" and "Sai&r" (or the captions given) side by side, children of `pai`, neither of them the
// dialog's default button; the row they stand in (to be placed by the caller).
QHBoxLayout* LinhaOkSair(QWidget* pai, QPushButton*& ok, QPushButton*& sair, const char* textoOk = "&Ok",
                         const char* textoSair = "Sai&r");
