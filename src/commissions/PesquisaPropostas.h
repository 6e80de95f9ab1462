#pragma once
// The proposal search both commission correction screens open with (TFrmAlterarComissoes,
// TFrmBaixarParcManual): the option "Proposta / Nome / Apólice" ("Nome" chosen), "Pesquisar" and the
// search field in capitals, then the grid of the proposals found: insured name, proposal, policy,
// producer, insurer, product and the six columns of the screen, whole rows picked one at a time.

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

// Adds the search bar and the grid to `raiz`; `colunas`: the captions of the grid's last six columns.
void MontaPesquisaPropostas(QWidget* form, QVBoxLayout* raiz, const QStringList& colunas,
                            const PesquisaPropostas& p);
