#pragma once
// The proposal search both commission correction screens open with (TFrmAlterarComissoes,
// TFrmBaixarParcManual): the option "Proposta / Nome / Apólice" ("Nome" chosen), "Pesquisar" and the
// search field in capitals, then the grid of the proposals found: insured name, proposal, policy,
// producer, insurer, product and the six columns of the screen, whole rows picked one at a time.

#include "commissions/core/ComissoesSeguro.h"
#include "ui/DeclaracoesTela.h"

#include <QStringList>

// The form's members the search fills in.
struct PesquisaPropostas {
    QRadioButton*& proposta; // "rbProposta"
    QRadioButton*& nome;     // "rbnome"
    QRadioButton*& apolice;  // "rbapolice"
    QLineEdit*& pesquisa;    // "edpesquisa"
    QTableWidget*& grade;    // "DBGrid1"
};

// A line edit named `nome`, right-aligned unless `direita` is false.
QLineEdit* CampoComissao(QWidget* pai, const char* nome, bool direita = true);

// Adds the search bar and the grid to `raiz`; the grid's last six columns are the commissioned value
// (captioned `valor`), the first four rates and the screen's own last rate (captioned `ultima`).
void MontaPesquisaPropostas(QWidget* form, QVBoxLayout* raiz, const QString& valor, const QString& ultima,
                            const PesquisaPropostas& p);

// The search the option asks for: by proposal, by policy, else by name.
OpcaoPesquisaComissao OpcaoPesquisaPropostas(const QRadioButton* proposta, const QRadioButton* apolice);
