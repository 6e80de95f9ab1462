#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class PlanilhaLeitura;

// A cell of an imported workbook that does not hold what its column should. Every import reports it
// with this one text and stops.
class ErroCelula : public std::runtime_error {
public:
    ErroCelula(int linha, int coluna);
    int linha() const { return m_linha; }
    int coluna() const { return m_coluna; }
    // "Célula inválida: linha L, coluna C" (the row and column of the sheet, from 1).
    QString texto() const;

private:
    int m_linha;
    int m_coluna;
};

// Runs an import's rows (`linhas`) and gives the text that stopped it: a bad cell's (ErroCelula) or,
// with `todaFalha`, that of any std::runtime_error (a refused row, a database error). Nothing when the
// rows ran to the end; any other failure goes on to the caller. The import keeps the rows already
// written and ends with that text in its result.
std::optional<QString> ParadaDaImportacao(const std::function<void()>& linhas, bool todaFalha = false);

// Typed readers of the selected sheet's cells (rows and columns from 1). An empty cell (or one of
// blanks only) gives no value, and the import decides what that means; a cell whose text does not
// convert throws ErroCelula.
//
//   const std::optional<QDate> vigencia = Celulas::data(planilha, linha, 5);
//   const Dinheiro premio = Celulas::valor(planilha, linha, 7).value_or(Dinheiro());
namespace Celulas {
// A date cell ("dd/mm/yyyy" as the layer gives it) or a text typed as d/m/yyyy.
std::optional<QDate> data(const PlanilhaLeitura& planilha, int linha, int coluna);
// Digits with an optional sign ("12", "00123", "-3"); a fraction or any other character is invalid.
std::optional<qlonglong> inteiro(const PlanilhaLeitura& planilha, int linha, int coluna);
// An amount: a number cell, or a text with digits, thousands dots, a decimal comma, a sign and
// optionally "R$" (the typed-amount rules, rounded to the cent); letters make it invalid.
std::optional<Dinheiro> valor(const PlanilhaLeitura& planilha, int linha, int coluna);
} // namespace Celulas
