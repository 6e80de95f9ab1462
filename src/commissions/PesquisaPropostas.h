#pragma once
// The proposal search both commission correction screens open with (TFrmAlterarComissoes,
// TFrmBaixarParcManual): the option "Proposta / Nome / Apólice" ("Nome" chosen), "Pesquisar" and the
// search field in capitals, then the grid of the proposals found: insured name, proposal, policy,
// producer, insurer, product and the six columns of the screen, whole rows picked one at a time.

#include "commissions/core/ComissoesSeguro.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

// A line edit named `nome`, right-aligned unless `direita` is false.
QLineEdit* CampoComissao(QWidget* pai, const char* nome, bool direita = true);

// The screen both stand on: the search's widgets, how they are laid out and wired.
class FormPesquisaPropostas : public QDialog {
    Q_OBJECT
public:
    QRadioButton* rbProposta = nullptr;
    QRadioButton* rbnome = nullptr;
    QRadioButton* rbapolice = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableWidget* DBGrid1 = nullptr;

    // Lists the proposals of the search text (nothing happens with an empty text).
    virtual void pesquisa() = 0;

protected:
    explicit FormPesquisaPropostas(QWidget* pai);
    // Adds the search bar to `raiz` and makes the grid (the screen places it); the grid's last six
    // columns are the commissioned value (captioned `valor`), the first four rates and the screen's own
    // last rate (captioned `ultima`).
    void montaPesquisa(QVBoxLayout* raiz, const QString& valor, const QString& ultima);
    // Adds to `raiz` a row of `campos`, each caption over its field.
    void linhaDeCampos(QVBoxLayout* raiz, const QList<QPair<QString, QWidget*>>& campos);
    // Leaving the search field searches; choosing an option empties the field and puts the focus there.
    void ligaPesquisa(FiltroConvencoes* conv);
    // The search the option asks for: by proposal, by policy, else by name.
    OpcaoPesquisaComissao opcaoPesquisa() const;
};
