/*
 * Reads amounts, whole numbers, hours and vehicle plates typed into fields, and builds the
 * messages that refuse them. An amount goes through one pattern: NumeroDoValorDigitado turns a
 * match into a plain number text with a dot before the decimals. ValorDigitado converts that text,
 * and MensagemValorInvalido uses it to tell an out-of-range amount from a badly written one. The
 * other readers first strip the mask's characters, then check against their own patterns. Each
 * message quotes the trimmed text together with the field's caption.
 */
#include "routines/Digitado.h"

#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Sign, "R$", number and "%" with blanks between them; the number's integer part either plain digits or
// groups of three after the first one to three digits.
const QRegularExpression& formaValorDigitado() {
    // Built once, on the first call. Captures: 1 is the sign before "R$", 2 the sign after it, 3
    // the integer part, 4 the decimals. The grouped form is tried first, so "1.234" keeps its dot.
    // "1.5" fails because a group needs three digits. The integer part may be empty, so ",5"
    // matches, and so does a bare "R$", which the caller refuses.
    static const QRegularExpression forma(
        QStringLiteral("^\\s*([+-]?)\\s*(?:R\\$)?\\s*([+-]?)\\s*([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]"
                       "*))?\\s*%?\\s*$"));
    return forma;
}

// The text with its dots and commas swapped ("1,234.56" gives "1.234,56").
QString trocaPontoEVirgula(const QString& texto) {
    QString t = texto.trimmed();
    // Both characters are swapped in a single pass, so a dot already turned into a comma is never
    // turned back.
    for (QChar& c : t) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return t;
}

} // namespace

QString NumeroDoValorDigitado(const QString& texto) {
    const QRegularExpressionMatch m = formaValorDigitado().match(texto);
    if (!m.hasMatch())
        return QString();
    // One sign at most, before or after "R$".
    if (!m.captured(1).isEmpty() && !m.captured(2).isEmpty())
        return QString();
    // With at most one capture set, joining them gives "", "+" or "-"; only "-" is kept in the
    // number.
    const QString sinal = m.captured(1) + m.captured(2);
    QString inteiro = m.captured(3);
    inteiro.remove(QLatin1Char('.'));
    const QString decimais = m.captured(4);
    // Refuses a text that has no digits at all, such as "", "%" or "R$".
    if (inteiro.isEmpty() && decimais.isEmpty())
        return QString();
    QString numero = sinal == QLatin1String("-") ? QStringLiteral("-") : QString();
    // ",5" gives "0.5", while "1," gives "1" because its decimals are empty.
    numero += inteiro.isEmpty() ? QStringLiteral("0") : inteiro;
    if (!decimais.isEmpty())
        numero += QLatin1Char('.') + decimais;
    return numero;
}

std::optional<double> ValorDigitado(const QString& texto) {
    const QString numero = NumeroDoValorDigitado(texto);
    if (numero.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // "-0,00" reads as -0.0, which compares equal to 0.0, so a plain positive zero comes back.
    return v == 0.0 ? 0.0 : v;
}

std::optional<qint64> InteiroDigitado(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Trimming is needed because the pattern allows blanks around the digits. toLongLong fails on
    // a value beyond the qint64 range, which then gives nothing.
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool HoraEmBranco(const QString& texto) {
    for (const QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char(':'))
            return false;
    return true;
}

QTime HoraDigitada(const QString& texto) {
    QString t = texto;
    // The mask's fillers go first: "_9:3_" becomes "9:3", which reads as 09:03.
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('_'));
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return QTime();
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    // The pattern allows up to 99 on each side, so the clock's range is checked here.
    if (h > 23 || min > 59)
        return QTime();
    return QTime(h, min);
}

std::optional<QString> PlacaDigitada(const QString& texto) {
    QString t = texto.trimmed().toUpper();
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('_'));
    t.remove(QLatin1Char(' '));
    // The fourth character may be a letter or a digit, which covers both plate forms: "abc-1d23"
    // becomes "ABC1D23".
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    return t;
}

QString MensagemValorInvalido(const QString& texto, const QString& campo) {
    // An amount beyond the money type's range: how far the field goes, not the same number again.
    if (const QString numero = NumeroDoValorDigitado(texto); !numero.isEmpty() && !Dinheiro::deTexto(texto)) {
        // The text fits the amount pattern but Dinheiro::deTexto refuses it, so it is taken as out
        // of range. The plain number's sign picks which bound and which wording are shown.
        const bool negativo = numero.startsWith(QLatin1Char('-'));
        const Dinheiro limite = Dinheiro::maiorDigitado();
        return QStringLiteral("'%1' não é um valor válido no campo %2 (o %3 valor aceito é %4)")
            .arg(texto.trimmed(), campo, negativo ? QStringLiteral("menor") : QStringLiteral("maior"),
                 (negativo ? -limite : limite).formata());
    }
    const QString trocado = trocaPontoEVirgula(texto);
    // For "15.00" the swapped text "15,00" is an amount, so it becomes the example; "7x5" falls
    // back to "1.500,00".
    const QString exemplo = Dinheiro::deTexto(trocado) ? trocado : QStringLiteral("1.500,00");
    return QStringLiteral("'%1' não é um valor válido no campo %2 (use a vírgula: %3)")
        .arg(texto.trimmed(), campo, exemplo);
}

QString MensagemTaxaInvalida(const QString& texto, const QString& campo) {
    const QString trocado = trocaPontoEVirgula(texto);
    // The same rule applies to rates: "1.5" suggests "1,5", and anything unreadable suggests
    // "1,5".
    const QString exemplo = Taxa::deTexto(trocado) ? trocado : QStringLiteral("1,5");
    return QStringLiteral("'%1' não é uma taxa válida no campo %2 (use a vírgula: %3)")
        .arg(texto.trimmed(), campo, exemplo);
}

QString MensagemValorNegativo(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é um valor válido no campo %2 (não pode ser negativo)")
        .arg(texto.trimmed(), campo);
}

QString MensagemValorNaoPositivo(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é um valor válido no campo %2 (deve ser maior que zero)")
        .arg(texto.trimmed(), campo);
}

QString MensagemTaxaNegativa(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é uma taxa válida no campo %2 (não pode ser negativa)")
        .arg(texto.trimmed(), campo);
}

QString MensagemInteiroInvalido(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é um número inteiro válido no campo %2").arg(texto.trimmed(), campo);
}

QString MensagemPlacaInvalida(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é uma placa válida no campo %2 (use AAA9999 ou AAA9A99)")
        .arg(texto.trimmed(), campo);
}

QString MensagemItemInvalido(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é um item da lista do campo %2").arg(texto.trimmed(), campo);
}

QString MensagemDataFutura(const QString& texto, const QString& campo) {
    return QStringLiteral("'%1' não é uma data válida no campo %2 (posterior a hoje)")
        .arg(texto.trimmed(), campo);
}

QString MensagemDataInvalida() {
    return QStringLiteral("Data Inválida!");
}

QString MensagemHoraInvalida() {
    return QStringLiteral("Hora Inválida!");
}
