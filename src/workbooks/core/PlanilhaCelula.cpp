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
} // namespace

std::optional<QDate> data(const PlanilhaLeitura& planilha, int linha, int coluna) {
    const QString t = textoDa(planilha, linha, coluna);
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    const QDate d = forma.match(t).hasMatch() ? TextoParaData(t) : QDate();
    if (!d.isValid())
        throw ErroCelula(linha, coluna);
    return d;
}

std::optional<qlonglong> inteiro(const PlanilhaLeitura& planilha, int linha, int coluna) {
    const QString t = textoDa(planilha, linha, coluna);
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression forma(QStringLiteral("^[+-]?\\d+$"));
    bool ok = false;
    const qlonglong n = forma.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok)
        throw ErroCelula(linha, coluna);
    return n;
}

std::optional<Dinheiro> valor(const PlanilhaLeitura& planilha, int linha, int coluna) {
    const QString t = textoDa(planilha, linha, coluna);
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression forma(QStringLiteral("^[+-]?\\s*(R\\$)?\\s*[\\d.]*(,\\d*)?$"));
    const std::optional<Dinheiro> v = forma.match(t).hasMatch() ? Dinheiro::deTexto(t) : std::nullopt;
    if (!v)
        throw ErroCelula(linha, coluna);
    return v;
}

} // namespace Celulas
