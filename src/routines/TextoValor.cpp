/*
 * Converts between the text users type and see and the values the program keeps: amounts, whole
 * numbers and dates, plus the date and amount texts used in statements. The anonymous helpers hold
 * the shared rules. arredonda rounds, formata builds the display text on top of it, and
 * dataAusente decides which dates count as missing. The amount readers are layered, TextoParaValor
 * over TextoParaValorOpcional over NumeroDoTextoValor, so all three keep the same character rule.
 */
#include "routines/TextoValor.h"

#include <QStringList>
#include <cmath>

// The message quotes the rejected text, and the text itself is kept so texto() can give it back.
ErroConversao::ErroConversao(const QString& texto)
    : std::runtime_error(QStringLiteral("'%1' não é um valor válido").arg(texto).toStdString()),
      m_texto(texto) {}

namespace {

bool ehDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// NULL and the zero date read back as an invalid QDate; 30/12/1899 is the day that stood for them.
bool dataAusente(const QDate& data) {
    return !data.isValid() || data == QDate(1899, 12, 30);
}

// Rounds to `casas` decimals, halves away from zero. The product is nudged by a few units of its last
// place so that a decimal half stored a hair below it (2,675 -> 267.49999999999997) still goes up.
double arredonda(double valor, int casas) {
    if (!std::isfinite(valor))
        return valor;
    const double escala = std::pow(10.0, casas);
    const double x = valor * escala;
    // The nudge grows with the product, and copysign points it away from zero, so -2,675 also
    // becomes a hair beyond -267.5, rounds to -268 and gives -2,68.
    const double ajuste = std::fabs(x) * 1e-14;
    return std::round(x + std::copysign(ajuste, x)) / escala;
}

// Brazilian number text of a rounded value: "," for the decimals, "." every three integer digits
// when `agrupa`. A value that rounds to zero is shown without a sign.
QString formata(double valor, int casas, bool agrupa) {
    const double r = arredonda(valor, casas);
    if (!std::isfinite(r))
        return QString::number(r);
    QString texto = QString::number(r, 'f', casas);
    // The sign comes off before grouping so that no dot lands between it and the first digit.
    bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        texto.remove(0, 1);
    // -0.0 compares equal to 0.0, so a value such as -0,001 that prints as "-0.00" loses its sign
    // here.
    if (r == 0.0)
        negativo = false;
    const int ponto = texto.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString decimais = ponto < 0 ? QString() : texto.mid(ponto + 1);
    if (agrupa) {
        // Dots go in from the right every three digits: "1234567" gets one at 4, then at 1, giving
        // "1.234.567". With three digits or fewer the loop does not run.
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    }
    QString resultado = negativo ? QStringLiteral("-") : QString();
    resultado += inteiro;
    if (!decimais.isEmpty())
        resultado += QLatin1Char(',') + decimais;
    return resultado;
}

} // namespace

QString NumeroDoTextoValor(const QString& texto) {
    // Built from the right: only the rightmost comma counts, only a sign in the first position.
    QString mantidos;
    bool temDigito = false;
    bool temDecimal = false;
    for (int i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (ehDigito(c)) {
            mantidos.prepend(c);
            temDigito = true;
        } else if (c == QLatin1Char(',')) {
            if (!temDecimal) {
                mantidos.prepend(QLatin1Char('.'));
                temDecimal = true;
            }
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) {
            mantidos.prepend(c);
        }
    }
    // A text of signs and commas only, such as "-,", gives no number even though characters were
    // kept.
    if (!temDigito)
        return QString();
    // "1," and ",5" are numbers too: complete the missing side of the comma.
    const int ponto = mantidos.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        if (ponto == mantidos.size() - 1)
            mantidos.append(QLatin1Char('0'));
        // For "-,5" the kept text is "-.5". The character before the dot is '-', so a 0 goes in
        // after it, giving "-0.5". For "1," the dot is last, so a 0 is first appended, giving
        // "1.0".
        if (ponto == 0 || !ehDigito(mantidos.at(ponto - 1)))
            mantidos.insert(ponto, QLatin1Char('0'));
    }
    return mantidos;
}

std::optional<double> TextoParaValorOpcional(const QString& texto) {
    const QString mantidos = NumeroDoTextoValor(texto);
    if (mantidos.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double valor = mantidos.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

double TextoParaValor(const QString& texto) {
    const std::optional<double> valor = TextoParaValorOpcional(texto);
    if (!valor)
        throw ErroConversao(texto);
    return *valor;
}

QString ValorParaSql(const QString& texto) {
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('.'))
            continue;
        resultado += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return resultado;
}

double ArredondaCentavos(double valor) {
    return arredonda(valor, 2);
}

QString FormataValor(double valor) {
    return formata(valor, 2, true);
}

QString FormataPercentual(double valor) {
    return formata(valor, 2, false);
}

QString FormataTaxaInteira(double valor) {
    return formata(valor, 0, false);
}

QString DataVazia() {
    return QStringLiteral("  /  /    ");
}

bool isBlankDate(const QString& texto) {
    for (const QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

QDate TextoParaData(const QString& texto) {
    QString limpo = texto;
    // Only blanks and "_" are removed, so the empty mask becomes "//". Its three parts are empty
    // and are refused by the size test below.
    limpo.remove(QLatin1Char(' '));
    limpo.remove(QLatin1Char('_'));
    const QStringList partes = limpo.split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    const QString& dia = partes.at(0);
    const QString& mes = partes.at(1);
    const QString& ano = partes.at(2);
    if (dia.isEmpty() || dia.size() > 2 || mes.isEmpty() || mes.size() > 2 || ano.size() != 4)
        return QDate();
    for (const QString& parte : partes) {
        for (const QChar c : parte) {
            if (!ehDigito(c))
                return QDate();
        }
    }
    const int a = ano.toInt();
    if (a < 1)
        return QDate();
    const QDate data(a, mes.toInt(), dia.toInt());
    return data.isValid() ? data : QDate();
}

QString DataParaTexto(const QDate& data) {
    if (dataAusente(data))
        return QString();
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DataParaSql(const QString& texto) {
    if (isBlankDate(texto))
        return QStringLiteral("0000/00/00");
    // Reads fixed positions of the mask text: "05/03/2024" gives "2024", "03" and "05", that is
    // "2024/03/05".
    return texto.mid(6, 4) + QLatin1Char('/') + texto.mid(3, 2) + QLatin1Char('/') + texto.mid(0, 2);
}

QString DataParaSql(const QDate& data) {
    if (dataAusente(data))
        return QStringLiteral("0000/00/00");
    return data.toString(QStringLiteral("yyyy/MM/dd"));
}

QString Cabe(const QString& s, int n) {
    const QString r = s.left(n);
    return r.isNull() ? QString(QLatin1String("")) : r;
}

std::optional<int> TextoParaInteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool EmBranco(const QString& texto) {
    return texto.trimmed().isEmpty();
}
