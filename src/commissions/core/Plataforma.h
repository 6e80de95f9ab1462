#pragma once
// The sales platform's export workbook, in two modes.
//
// Proposals (from row 3 while column 8, the number of lives, is a whole number above 0): only rows whose
// status (column 15) is "IMPLANTADA" count. The insured person is found by CPF (column 3, 11 digits with
// leading zeros) or added with the name of column 6; a proposal of insurer 3 not yet known (proposal
// number of column 4 and the product the plan of column 7 gives) is inserted through sp_i_seguros, a
// known one takes the seller (column 2, by full name) and the producer (column 1, the referral partner,
// by trade name) of the row. Each row runs in its own transaction; a row the database refuses is undone,
// counted and listed in the result, and the next row follows. An empty amount cell (13, 14) is 0.
//
// Sellers (from row 2 while column 1, the CPF, is filled; column 2 the name): a CPF nobody in the
// people registry has becomes a producer (`tipo` "F", `funcao` "VENDEDOR", `empresa` 12, `apelido` the
// first 30 characters of the name); people already there are left as they are.
//
// In both modes a bad cell stops the run with "Célula inválida: linha L, coluna C" (rows before stay).

#include <QList>
#include <QString>
#include <functional>

class PlanilhaLeitura;

struct ResultadoPlataforma {
    bool executada = false;
    int gravadas = 0;          // proposals inserted or updated, or producers added
    QList<int> linhasComFalha; // proposal rows the database refused (undone)
    QString erro;              // why the run stopped (empty: it ran to the end)
    // The error, or "Dados Importados..."; then the rows that failed, when there are any.
    QString mensagem() const;
};

// The product of a platform plan: 22 for dental company plans ("DENTAL PME" or "PME DENTAL" first),
// 74 for other company plans ("PME" first), 23 for anything else.
int ProdutoPlataforma(const QString& plano);

// The proposals of the opened workbook; `operador`: the signed-in user, the proposals' operator.
// `progresso` receives the text for the progress panel. A lost connection is thrown (ErroBanco).
ResultadoPlataforma GravaPropostasPlataforma(const PlanilhaLeitura& planilha, const QString& operador,
                                             const std::function<void(const QString&)>& progresso = {});
// The sellers of the opened workbook. A database error stops the run with its text (the rows before
// stay).
ResultadoPlataforma GravaVendedoresPlataforma(const PlanilhaLeitura& planilha,
                                              const std::function<void(const QString&)>& progresso = {});
