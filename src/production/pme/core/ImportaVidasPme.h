#pragma once
#include <QHash>
#include <QString>
#include <optional>

class PlanilhaLeitura;

// F11 of the company contracts grid: the titulars and dependants of a contract read from the
// workbook its insurer supplies. Two column layouts: A (insurer 3, one row kind per row, "T" for a
// titular) and B (insurers 12 and 4: an employee number ties a family together).

struct LayoutVidasPme {
    bool layoutB = false;
    int primeiraLinha = 2;
    int colunaChave = 4;
};

// The layout of the insurer code, or no value for an insurer without one.
std::optional<LayoutVidasPme> LayoutVidasDaSeguradora(int seguradora);

// The workbook's file name for the contract: the policy as stored + ".xlsx" (insurer 3), the proposal
// written as ten digits + ".xlsx" (12 and 4). An empty text when the proposal of 12 or 4 is not all
// digits, at most ten ("Número da Proposta Inválido!").
QString ArquivoVidasPme(int seguradora, const QString& apolice, const QString& proposta);

// The state of one import run: the current titular of layout A (none at the start of each import) and
// the family titulars of layout B by employee number.
struct ImportacaoVidasPme {
    int contrato = 0;
    LayoutVidasPme layout;
    int titularAtual = 0;
    QHash<qlonglong, int> familias;
    int ignoradas = 0; // rows skipped: a dependant before any titular, an empty employee number
};

// One row of the workbook, in its own transaction: persons are found before being created (a titular by
// CPF, reused unchanged; a dependant by CPF, else by exact name and mother) and no link is written
// twice, so a second import of the same workbook adds nothing. The contract is confirmed first, locked
// shared to the row's end: one deleted meanwhile refuses the row (Recusa "Proposta N não cadastrada: foi
// excluída em outra estação."), nothing of it written. A cell that cannot be stored throws
// ErroCelula ("Célula inválida: linha L, coluna C"); a database error ErroBanco. Rows written before
// stay.
void ImportaLinhaVidasPme(ImportacaoVidasPme& importacao, const PlanilhaLeitura& planilha, int linha);
