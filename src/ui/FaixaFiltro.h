#pragma once
// The filter strip of the report screens, built once: a grid with one line per filter (its caption in
// column 0, its field from column 1 over `largura` columns), the periods "início à fim", the option
// boxes and the "Visualizar"/"Sair" bar. The registry lists and the periods are handed to the screen's
// FiltroRelatorio (when it has one), which fills and checks them.
//
//   FaixaFiltro faixa(this, m_filtro);                      // 3 field columns, a period in columns 1-3
//   faixa.periodo("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin", false);
//   cbseguradora = faixa.lista("Seguradora", ListaCadastro::Tipo::Seguradora, "cbseguradora");
//   cbentidade = faixa.cadastrada("Entidade", "cbentidade"); // the screen checks its text itself
//   raiz->addLayout(faixa.grade());
//   auto* tipo = CaixaOpcoes(this, "Tipo");
//   rbindividual = Opcao(tipo, "Individual", "rbindividual", true);
//   BarraRelatorio(this, raiz, btrelatorio, btsair);
//
// Every widget is created in the order of the calls, so the screen's Tab order is the order it reads.
// Captions and names are UTF-8 literals or QStrings; an empty name leaves the widget unnamed.

#include "registries/core/ListaCadastro.h"

#include <QString>

class FiltroRelatorio;
class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class FaixaFiltro {
public:
    // How a period lies on its line: start, "à" and end in columns 1, 2 and 3, or together in column 1.
    enum class Periodo { EmColunas, NaColuna };

    // A new grid (the caller adds it to its layout) for `form`; `filtro` receives the lists and periods.
    FaixaFiltro(QWidget* form, FiltroRelatorio* filtro, int largura = 3,
                Periodo periodo = Periodo::EmColunas);

    QGridLayout* grade() const { return m_grade; }
    // The line the next filter goes on.
    int linha() const { return m_linha; }
    // Moves to the next line (after the caller laid something on this one).
    void pula() { ++m_linha; }

    // A caption on the current line (column 0); the line does not move.
    QLabel* rotulo(const QString& texto);
    // `rotulo` and `campo` on the current line, the field across the field columns; next line.
    void campo(const QString& rotulo, QWidget* campo);
    // `campo` across the whole line (caption column included); next line.
    void linhaInteira(QWidget* campo);
    // `campo` on the line just laid out, at `coluna` (beside a period laid in one column).
    void aoLado(QWidget* campo, int coluna);

    // Two date fields named `nomeInicio` and `nomeFim` under `rotulo`; with a FiltroRelatorio the period is
    // handed to it (`obrigatorio` as FiltroRelatorio::periodo); without one the screen installs its checks.
    void periodo(const QString& rotulo, QLineEdit*& inicio, const QString& nomeInicio, QLineEdit*& fim,
                 const QString& nomeFim, bool obrigatorio = true);
    // A registry list of the FiltroRelatorio (FiltroRelatorio::lista) under `rotulo`.
    QComboBox* lista(const QString& rotulo, ListaCadastro::Tipo tipo, const QString& nome, bool saida = true);
    // An editable list typed in upper case, nothing inserted on Enter, whose text the screen checks itself.
    QComboBox* cadastrada(const QString& rotulo, const QString& nome);

private:
    QWidget* m_form;
    FiltroRelatorio* m_filtro;
    QGridLayout* m_grade;
    int m_largura;
    Periodo m_periodo;
    int m_linha = 0;
};

// A titled box whose options stand side by side.
QGroupBox* CaixaOpcoes(QWidget* pai, const QString& titulo);
// A radio button of `caixa` named `nome`, appended to its row.
QRadioButton* Opcao(QGroupBox* caixa, const QString& texto, const QString& nome, bool marcado = false);

// The buttons' line of a report screen: "Visualizar" and "Sair" (which closes the form), neither a
// default button, appended to `raiz`. A null name leaves the button unnamed.
struct EstiloBarra {
    const char* nomeVisualizar = "btrelatorio";
    const char* nomeSair = "btsair";
    bool dicas = false;    // tooltips "Relatório" and "Cancelar"
    bool aDireita = false; // the buttons pushed to the right edge
};
void BarraRelatorio(QDialog* form, QBoxLayout* raiz, QPushButton*& visualizar, QPushButton*& sair,
                    const EstiloBarra& estilo = EstiloBarra());
