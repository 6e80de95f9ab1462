#pragma once
#include "data/RegistroCarregado.h"
#include "data/RegistroSql.h" // ComandoSql
#include "routines/Dinheiro.h"

#include <QString>
#include <QStringList>

// The monthly production goals (`metas`) and the insurers' campaign grades (`metas_campanha`).
namespace Metas {
// The line combo of the goals: "01-PME" to "08-CARTÃO CREDITO", sorted.
QStringList itensProduto();
// The grid's description of a goal's line ("01" "PME" ... "08" "CARTÃO CREDITO"); empty for any other.
QString descricaoOpcao(const QString& opcao);
// The month of the masked field ("03/2025") as stored: "032025". Empty unless all six digits are there.
QString referenciaDoTexto(const QString& texto);
// A quantity as the audit history shows it: plain number text ("10", "10,5").
QString numeroSimples(double valor);
// Every goal with an empty `descricao` for the grid to fill, by month and line: the goals grid.
ComandoSql sqlMetas();
// The campaign grades of insurer `seguradora` with its trade name, by code: the campaign grid.
ComandoSql sqlCampanha(int seguradora);
} // namespace Metas

// A goal and its audit row ("METAS", "I"; history: month, " - ", the line item, " - ", the quantity
// text), in one transaction. A month that already has a goal for the line (another station's too,
// decided under a lock of the month and line) is refused, "Meta já cadastrada" (a RegistroAlterado: the
// screen then lists the goals as stored), with nothing written. Throws ErroBanco.
void IncluiMeta(const QString& referencia, const QString& itemProduto, double qtd, const QString& qtdTexto,
                const QString& operador);
// The audit row ("METAS", "E") and the delete of the month's goal for the line, in one transaction.
// Refused (RegistroAlterado, "A meta 03/2025 - PME foi alterada em outra estação: consulte-a de novo.",
// nothing written) when the row is no longer as `carregado` (the grid's row) holds it. Throws ErroBanco.
void ExcluiMeta(const QString& referencia, const QString& opcao, double qtd, const QString& operador,
                const RegistroCarregado& carregado = RegistroCarregado());
// A grade and its audit row ("METAS CAMP.", "I"; history: insurer, " - ", proposals, " - ", lives;
// value the commission), in one transaction. Returns its code. Throws ErroBanco.
int IncluiMetaCampanha(int seguradora, const QString& fantasia, int qtdPropostas, int vidas,
                       const Dinheiro& vlrComissao, const QString& operador);
// The audit row ("METAS CAMP.", "E") and the delete of the grade, in one transaction; refused like the
// goal's ("A meta de campanha ALFA - 10 - 5 foi alterada ...") when the row is no longer as `carregado`
// holds it. Throws ErroBanco.
void ExcluiMetaCampanha(int codigo, const QString& fantasia, int qtdPropostas, int vidas,
                        const Dinheiro& vlrComissao, const QString& operador,
                        const RegistroCarregado& carregado = RegistroCarregado());
