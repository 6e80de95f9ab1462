#pragma once
// The workbook imports of the finance menu and the branch-linking batch.
//
// Every import follows the import convention (PlanilhaImportacao): the workbook is a plain file name of
// the work folder, rows are read from the layout's first row while the key column is filled. The audit
// row is written before anything is read; each row is one transaction, so rows written before a failure
// stay. A cell that cannot be stored stops the run with "Célula inválida: linha L, coluna C".
//
//   fornecedores.xlsx    from row 2, key column 4 (tax number): suppliers updated or created
//   planocontas.xlsx     from row 1, key column 1: chart accounts created (optionally after a wipe)
//   adiantamentoDDMMAA.xlsx  from row 3, key column 1 (producer name): "Antecipação" debits
//   pagamentos.xlsx      from row 2, key column 1 (producer code): debits on 30/01/2017

#include <QString>
#include <functional>

struct ResultadoImportacaoFinanceira {
    bool executada = false; // false: nothing read (bad typed date, workbook refused)
    int linhas = 0;         // rows processed
    int gravadas = 0;       // rows that wrote something
    QString erro;           // why the run stopped (empty: it ran to the end)
    // The error, or "Processamento Finalizado!".
    QString mensagem() const;
};

using ProgressoImportacao = std::function<void(const QString&)>;

// Suppliers: 11 characters or fewer in column 4 are a person (`tipo` "F", `cpf`), 12 or more a company
// (`tipo` "J", `cnpj`); an existing row with that tax number is updated, else one is created.
ResultadoImportacaoFinanceira ImportaFornecedores(const QString& operador,
                                                  const ProgressoImportacao& progresso = {});

// Chart of accounts: `limpar` empties the chart first (in a transaction of its own). A code already in
// the chart stops the run with a message naming the row.
ResultadoImportacaoFinanceira ImportaPlanoContas(const QString& operador, bool limpar,
                                                 const ProgressoImportacao& progresso = {});

// Advances: `dataTexto` is DDMMAA (six digits forming a valid date), else "Data Inválida!" and nothing
// is read or written. Rows whose name matches no producer exactly are skipped.
ResultadoImportacaoFinanceira ImportaAdiantamentos(const QString& operador, const QString& dataTexto,
                                                   const ProgressoImportacao& progresso = {});

// Payments before the system: debits dated 30/01/2017 for the producer code of column 1.
ResultadoImportacaoFinanceira ImportaPagamentos(const QString& operador,
                                                const ProgressoImportacao& progresso = {});

// Copies the branch of every live proposal (status not 7, 8, 10, 11; branch above 0) into the
// receivables of its insurer and proposal number, with its audit row, in one transaction. Returns the
// number of proposals whose receivables were updated. Throws ErroBanco (nothing written).
int VinculaFiliaisDocReceber(const QString& operador, const ProgressoImportacao& progresso = {});
