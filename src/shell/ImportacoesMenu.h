#pragma once
#include "shell/MenuPrincipal.h"

// The finance menu's workbook imports and branch-linking batch, run inside the main window: the bottom
// panel (Panel2) shows the row count while an import runs and is hidden when it ends.
AberturaMenu abreImportaAdiantamentos();
AberturaMenu abreImportaFornecedores();
AberturaMenu abreImportaPlanoContas();
AberturaMenu abreImportaPagamentos();
AberturaMenu abreVinculaFiliais();
