#pragma once
// The printed papers of the employee records: the loan statement and the notice letter.

#include "registries/core/RegistrosFuncionario.h"
#include "reports/Relatorio.h"

// "EXTRATO EMPRÉSTIMO": one row per loan entry, in the list's order: `data`, `credito` and `debito`
// (null when the entry is of the other kind), `saldo`.
Relatorio::Linhas LinhasExtratoEmprestimo(const QList<LancamentoEmprestimo>& lancamentos);
// A4 portrait: the standard heading with the title, the employee's name and the columns "Data",
// "Crédito", "Débito", "Saldo" (amounts "#,##0.00"), the name again at the end, the standard footer.
// No page for an empty list.
Relatorio::Definicao DefinicaoExtratoEmprestimo(const QString& funcionario);

// "AVISO PREVIO DO EMPREGADO": the letter (letterhead with the branch's name, "NESTA", the paragraph,
// the place-and-date line with the branch's city, the employee's signature) and the employee's lines
// (name, department, work card) with the employer's acknowledgement. One row: `nome`, `departamento`,
// `ctps`.
Relatorio::Linhas LinhasAvisoPrevio(const FuncionarioAviso& funcionario);
Relatorio::Definicao DefinicaoAvisoPrevio(const QString& texto, const TimbreFilial& timbre);
