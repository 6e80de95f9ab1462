#pragma once
// The "Base Imperatriz" workbook import: for each BRADESCO line with a policy number, five monthly
// commission receivables at 5 % of the line's value, unless the insurer already has receivables for
// that policy and proposal. Its screen is TFrmBaseImperat (Financeiro > Importar > "Base Imperatriz").
//
// Layout (the import convention): from row 2 while column 1 (proposal) is filled; column 3 the insured
// name (`obs`), 15 the insurer name (exactly "BRADESCO"), 30 the issue date, 36 the value, 55 the policy.
// Due date k (1 to 5): the issue day in the (k - 1)-th month after the issue month, day 28 when that
// month has no such day. Each line is one transaction; a bad cell stops with its row and column. No
// audit row.

#include <QDate>
#include <QString>
#include <functional>

class PlanilhaLeitura;

struct ResultadoBaseImperatriz {
    bool executada = false;
    int linhasGravadas = 0; // lines that wrote their five receivables
    QString erro;           // why the run stopped (empty: it ran to the end)
    // The error, or "Dados Importados...".
    QString mensagem() const;
};

// The due date of installment `parcela` (1 to 5) of an issue date.
QDate VenctoBaseImperatriz(const QDate& emissao, int parcela);

// The lines of the opened workbook. A database failure stops the run with its text (the lines written
// before stay).
ResultadoBaseImperatriz GravaBaseImperatriz(const PlanilhaLeitura& planilha,
                                            const std::function<void(const QString&)>& progresso = {});
