#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The screen side of access: the menu's refusal message and the branch combos.

// The refusal message of the menu: "Acesso não Permitido" under "Atenção".
void MostraAcessoNegado(QWidget* pai);

// Fills a branch combo with the trade names of the user's branches (FiliaisUsuario), in that order
// (the combo is cleared first and its text left empty). Throws ErroBanco.
void CarregaFiliaisUsuario(QComboBox* combo, const QString& usuario, bool somenteAtivas = false);
