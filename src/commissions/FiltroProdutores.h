#pragma once
// The filter strip of the producers' payment and debit reports (TFrmPgtoVendedores,
// TFrmPgtoVendedoresProd, TFrmDebitoVendedores): the period "meinicial à mefinal", the producers and the
// user's branches in their lists, and the code of what was typed; the screen the debit and per-product
// reports stand on.

#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

// "Período [meinicial] à [mefinal]" on row `linha` of `g` (caption in column 0).
void LinhaPeriodoProdutores(QWidget* pai, QGridLayout* g, int linha, QLineEdit*& inicial, QLineEdit*& final);
// The form conventions of a screen with this period: both dates checked on exit; an end before the start
// is refused, both dates emptied and the focus put back on the start.
FiltroConvencoes* ConvencoesPeriodoProdutores(QWidget* form, QLineEdit* inicial, QLineEdit* final);
// A caption in column 0 and `campo` in column 1 of row `linha`.
void LinhaFiltro(QWidget* pai, QGridLayout* g, int linha, const char* rotulo, QWidget* campo);
// The row of "Visualizar" ("btvisualizar") and "Sair" ("BitBtn1"), neither a default button.
void BotoesVisualizarSair(QWidget* pai, QVBoxLayout* raiz, QPushButton*& visualizar, QPushButton*& sair);
// The producers' short names (their codes as item data), nothing chosen.
void EncheProdutores(QComboBox* c);
// The branches the user may see (their codes as item data), with item `atual` chosen (-1: none).
void EncheFiliaisUsuario(QComboBox* c, const QString& usuario, int atual = -1);
// The code of the item whose text is the list's text (letter case ignored); nullopt for an empty text.
// A text that names no item is refused with `mensagem`, the focus going to the list when `foca`.
// `item` receives the item's own text.
std::optional<int> CodigoEscolhido(QComboBox* c, const QString& mensagem, bool foca, QString* item = nullptr);
// The period typed: "Data Inválida!" (error box) for a date that is none, "Data inferior à data inicial
// de pesquisa!!" for an end before the start.
void PeriodoEscolhido(const QLineEdit* inicial, const QLineEdit* final, QDate& inicio, QDate& fim);

// The screen of a producers' report with a branch list and "Visualizar" (TFrmDebitoVendedores,
// TFrmPgtoVendedoresProd): the filters' grid at the top, where the screen makes its filters in its own Tab
// order, then what it adds below them, then the buttons it asks for.
class FormRelatorioProdutores : public QDialog {
    Q_OBJECT
public:
    // "Visualizar": reads the rows of the filters and previews the report.
    virtual void visualizar() = 0;

    QComboBox* cbfilial = nullptr;
    QPushButton* btvisualizar = nullptr;

protected:
    FormRelatorioProdutores(QWidget* pai, ContextoSessao& contexto, const char* nome, const QString& titulo);
    // The row of "Visualizar" (which runs visualizar()) and "Sair" (which closes the screen) at the foot.
    void botoes();

    ContextoSessao& m_ctx;
    QVBoxLayout* m_raiz = nullptr;
    QGridLayout* m_filtros = nullptr;
};
