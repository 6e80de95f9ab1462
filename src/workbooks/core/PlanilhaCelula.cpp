/*
 * Holds the bad-cell error, the wrapper that turns an import's failure into its stopping text, and
 * the typed cell readers. Each reader trims the cell's text and returns nothing for an empty cell.
 * Otherwise it checks the text against a pattern, converts it, and throws ErroCelula when the
 * result is empty. ParadaDaImportacao catches that throw, so a reader used inside `linhas` stops
 * the import with the cell's row and column.
 */
#include "workbooks/core/PlanilhaCelula.h"

#include "routines/TextoValor.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QRegularExpression>

ErroCelula::ErroCelula(int linha, int coluna)
    : std::runtime_error(
          QStringLiteral("Célula inválida: linha %1, coluna %2").arg(linha).arg(coluna).toStdString()),
      m_linha(linha), m_coluna(coluna) {}

QString ErroCelula::texto() const {
    return QString::fromUtf8(what());
}

std::optional<QString> ParadaDaImportacao(const std::function<void()>& linhas, bool todaFalha) {
    try {
        // ErroCelula is caught before std::runtime_error because it derives from it. In the other
        // order a bad cell would be rethrown whenever `todaFalha` is false.
        linhas();
    } catch (const ErroCelula& e) {
        return e.texto();
    } catch (const std::runtime_error& e) {
        if (!todaFalha)
            throw;
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

namespace Celulas {

namespace {
// The cell's text without surrounding blanks; empty for an empty cell.
QString textoDa(const PlanilhaLeitura& planilha, int linha, int coluna) {
    return planilha.cellText(linha, coluna).trimmed();
}

// The cell's value as `converte` reads its text: nothing for an empty cell, ErroCelula when
// `converte` gives nothing (the text does not convert).
template <typename T, typename Converte>
std::optional<T> convertida(const PlanilhaLeitura& planilha, int linha, int coluna, Converte converte) {
    const QString t = textoDa(planilha, linha, coluna);
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<T> v = converte(t);
    if (!v)
        throw ErroCelula(linha, coluna);
    return v;
}
} // namespace

std::optional<QDate> data(const PlanilhaLeitura& planilha, int linha, int coluna) {
    return convertida<QDate>(planilha, linha, coluna, [](const QString& t) -> std::optional<QDate> {
        static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        // The pattern runs first, so TextoParaData only sees d/m/yyyy text. A date that matches
        // but does not exist, such as "31/02/2024", gives an invalid QDate and so ErroCelula.
        const QDate d = forma.match(t).hasMatch() ? TextoParaData(t) : QDate();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    });
}

std::optional<qlonglong> inteiro(const PlanilhaLeitura& planilha, int linha, int coluna) {
    return convertida<qlonglong>(planilha, linha, coluna, [](const QString& t) -> std::optional<qlonglong> {
        static const QRegularExpression forma(QStringLiteral("^[+-]?\\d+$"));
        bool ok = false;
        // `ok` stays false when the pattern fails or the digits overflow qlonglong.
        // "99999999999999999999" matches but does not convert, so it throws.
        const qlonglong n = forma.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
        return ok ? std::optional<qlonglong>(n) : std::nullopt;
    });
}

std::optional<Dinheiro> valor(const PlanilhaLeitura& planilha, int linha, int coluna) {
    return convertida<Dinheiro>(planilha, linha, coluna, [](const QString& t) -> std::optional<Dinheiro> {
        static const QRegularExpression forma(QStringLiteral("^[+-]?\\s*(R\\$)?\\s*[\\d.]*(,\\d*)?$"));
        // A text that passes the pattern, such as "- R$ 1.234,5", can still be refused by
        // Dinheiro::deNumeroDoTexto, and that throws ErroCelula too.
        return forma.match(t).hasMatch() ? Dinheiro::deNumeroDoTexto(t) : std::nullopt;
    });
}

} // namespace Celulas
