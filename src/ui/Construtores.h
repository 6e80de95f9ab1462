#pragma once
// The small widget builders every form uses, so that a form's screen-building code reads as its layout.
//   auto* l = Rotulo("Período", this);
//   meinicio = CampoData(this, "meinicio");            // masked and checked by FiltroRelatorio::periodo
//   cbestado = ListaFixa(this, "cbestado", {"MA", "PI"}, true);

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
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
// A plain line edit named `nome`, declared a date (TiposCampo.h); its mask and exit check are installed
// with the form's conventions (FiltroConvencoes::campoData).
QLineEdit* CampoData(QWidget* pai, const char* nome);
// A list of fixed items named `nome`, nothing chosen; editable or not.
QComboBox* ListaFixa(QWidget* pai, const char* nome, const QStringList& itens, bool editavel);
// "&Ok" and "Sai&r" (or the captions given) side by side, children of `pai`, neither of them the
// dialog's default button; the row they stand in (to be placed by the caller).
QHBoxLayout* LinhaOkSair(QWidget* pai, QPushButton*& ok, QPushButton*& sair, const char* textoOk = "&Ok",
                         const char* textoSair = "Sai&r");

// A panel's fields on a grid `colunas` wide, each caption over its field, filled a row after another:
//   CamposEmGrade campos(P_Dados);
//   campos.campo(QStringLiteral("Telefone"), mefone1S);
//   campos.campo(QStringLiteral("Nome"), ednome, 3);   // three columns wide
//   campos.inteiro(grupoResultado);                     // across the grid, below the fields so far
class CamposEmGrade {
public:
    explicit CamposEmGrade(QWidget* painel, int colunas = 6);
    // `rotulo` over `campo`, `largura` columns wide; when a row is full the next field starts below it.
    void campo(const QString& rotulo, QWidget* campo, int largura = 1);
    // `w` across the whole grid, on the two rows a field and its caption take.
    void inteiro(QWidget* w);
    QGridLayout* grade() const { return m_grade; }
    // The row the next field's caption takes.
    int linha() const { return m_linha; }

private:
    QWidget* m_painel;
    QGridLayout* m_grade;
    int m_colunas;
    int m_linha = 0, m_coluna = 0;
};
