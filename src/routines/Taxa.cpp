#include "routines/Taxa.h"

#include "routines/TextoValor.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Up to six decimals, the trailing zeros dropped; "," for the decimals.
QString textoExato(double valor) {
    QString t = QString::number(valor, 'f', 6);
    const int ponto = t.indexOf(QLatin1Char('.'));
    int fim = t.size();
    while (fim > ponto + 1 && t.at(fim - 1) == QLatin1Char('0'))
        --fim;
    if (fim == ponto + 1)
        fim = ponto;
    t.truncate(fim);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.startsWith(QLatin1Char('-')) && !t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        t.remove(0, 1);
    return t;
}

} // namespace

Taxa Taxa::deDouble(double percentual) {
    return Taxa(std::isfinite(percentual) ? percentual : 0.0);
}

std::optional<Taxa> Taxa::deTexto(const QString& t) {
    // Thousands dots only in their places and only before a decimal comma ("1.234,5"): "1.5" and "1.500"
    // could be either, so they are no rate.
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:\\.[0-9]{3})+(?=,)|[0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = forma.match(t.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString inteiro = m.captured(2).remove(QLatin1Char('.')), decimais = m.captured(3);
    if (inteiro.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = (m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + QLatin1Char('.') +
                      (decimais.isEmpty() ? QStringLiteral("0") : decimais))
                         .toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return Taxa(v == 0.0 ? 0.0 : v);
}

QString Taxa::sugestao(const QString& texto) {
    QString comVirgula = texto.trimmed();
    comVirgula.replace(QLatin1Char('.'), QLatin1Char(','));
    if (comVirgula == texto.trimmed() || !deTexto(comVirgula))
        return QString();
    return QStringLiteral(" (use a vírgula: %1)").arg(comVirgula);
}

QString Taxa::mensagemInvalida(const QString& texto) {
    return QStringLiteral("'%1' não é um valor válido").arg(texto.trimmed()) + sugestao(texto);
}

QString Taxa::formata() const {
    return FormataPercentual(m_valor);
}

QString Taxa::formataInteira() const {
    return FormataTaxaInteira(m_valor);
}

QString Taxa::texto() const {
    return textoExato(m_valor);
}
