#pragma once
// The policy import of the company health plans ("Importar Apólices - PME"): the insurer's workbook of
// issued policies writes each policy's number, first payment date and effective date into the matching
// company proposal and then the contract's commission installments (GeraParcelasImportacao). No menu
// entry or control reaches it; it is a plain function.
//
// Layout (the import convention): data from row 4 while column 1 is filled; policy number in column 3,
// company name in column 4 (matched as a part of the insured company's name; of several proposals the
// lowest code; product 5 never matched), first payment date in column 7, effective date in column 8.
// First every company proposal whose policy number is empty text gets none (NULL), in a transaction of
// its own; then each row is one transaction (update, installments). A row with an empty company name is
// skipped. A cell that cannot be stored (a date that is no date, a policy number longer than the 15
// characters of a receivable's `nf`) stops the run with "Célula inválida: linha L, coluna C". The audit
// row ("SEGUROS", "A", "Atualização de Apólices", note "Arquivo: " + name) is written in every case once
// the workbook was opened.

#include <QString>
#include <functional>

struct ResultadoImportacaoApolices {
    bool executada = false; // false: nothing read (no name, a name that is not plain, a workbook refused)
    int atualizadas = 0;    // proposals updated
    int semProposta = 0;    // rows that matched no proposal
    int ignoradas = 0;      // rows without a company name
    QString erro;           // why the run stopped (empty: it ran to the end)
    // What the user is told: the error, or "Importação Finalizada!!!" with "Sem proposta: " and
    // "Linhas ignoradas: " when not zero.
    QString mensagem() const;
};

// `arquivo`: a plain file name of the work folder (PlanilhaImportacao::lista("*.xls")); `progresso`
// receives "Aguarde...Lendo Apólice: " + the policy number for each row. Throws ErroBanco on a database
// failure (the rows before it stay written).
ResultadoImportacaoApolices ImportaApolicesPme(const QString& arquivo, const QString& operador,
                                               const std::function<void(const QString&)>& progresso = {});
