#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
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
