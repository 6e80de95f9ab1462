#pragma once
// The database side of the policy import of the company health plans (ImportaApolicesPme reads the
// workbook): the empty policy numbers cleared, one policy written into its company proposal with the
// contract's commission installments, and the run's audit row.

#include <QDate>
#include <QString>

// Every company proposal whose policy number is empty text gets none (NULL), in a transaction of its
// own. Throws ErroBanco.
void LimpaApolicesVaziasPme();

// The company proposal whose insured company's name holds `empresa` (lowest code; product 5 never
// matched), or 0. Throws ErroBanco.
int PropostaPmeDaEmpresa(const QString& empresa);

// One row of the workbook in its own transaction: the policy number, first payment date and effective
// date of proposal `codigo`, then its installments (GeraParcelasImportacao). A row that collides with
// another station in a deadlock is run again; when it keeps colliding, or waited too long for a lock,
// nothing of it is written and the answer is false. Throws ErroBanco on any other failure.
bool GravaApolicePme(int codigo, const QString& apolice, const QDate& pgto1, const QDate& vigencia);

// The run's audit row ("SEGUROS", "A", "Atualização de Apólices", note "Arquivo: " + name).
void RegistraImportacaoApolicesPme(const QString& operador, const QString& arquivo);
