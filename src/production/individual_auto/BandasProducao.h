#pragma once
// The printed layouts of the production reports, from the rows computed in core/RelatoriosProducao.h:
// the general production against the month's goals, its ABC curve per seller or branch, and the curve of
// one line.
#include "production/individual_auto/core/RelatoriosProducao.h"
#include "reports/Relatorio.h"

Relatorio::Linhas LinhasProducaoGeral(const ProducaoGeral& r);
Relatorio::Definicao DefinicaoProducaoGeral(const ProducaoGeral& r); // A4 portrait
Relatorio::Linhas LinhasCurvaGeral(const CurvaGeral& r);
Relatorio::Definicao DefinicaoCurvaGeral(const CurvaGeral& r); // A4 landscape
Relatorio::Linhas LinhasCurvaLinha(const CurvaLinha& r);
Relatorio::Definicao DefinicaoCurvaLinha(const CurvaLinha& r);
