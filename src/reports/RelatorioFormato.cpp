// Values as the reports print them, and the rows of a query.
#include "reports/Relatorio.h"

#include "routines/TextoValor.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <vector>

namespace Relatorio {

namespace {

bool ehCaractereNumerico(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// True only for a pattern with at least one "0" or "#" and no date or time letter: "R$ #,##0.00"
// is numeric, while "dd/MM/yyyy" fails at its first "d" and "," alone has no digit.
bool ehFormatoNumerico(const QString& formato) {
    bool temDigito = false;
    for (const QChar c : formato) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            temDigito = true;
        else if (QStringLiteral("dMyhHmsz").contains(c))
            return false; // a date or time format ("dd/MM/yyyy")
    }
    return temDigito;
}

// Metatypes printed as plain numbers when no numeric format applies; formata then splits them into
// floating types and integers.
bool ehTipoNumerico(int tipo) {
    switch (tipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Halves away from zero; a decimal half stored a hair below it still goes up.
double arredonda(double valor, int casas) {
    // The tiny push away from zero catches halves stored just below: 2.675 is held as 2.67499…, so
    // x is 267.4999…, the push lifts it past 267.5 and it rounds to 268, giving 2.68; -2.675 gives
    // -2.68 the same way.
    const double escala = std::pow(10.0, casas);
    const double x = valor * escala;
    const double ajuste = std::fabs(x) * 1e-14;
    return std::round(x + std::copysign(ajuste, x)) / escala;
}

// Expects digits only and puts a "." before every group of three counted from the right: "1234567"
// becomes "1.234.567", "123" stays as it is.
QString agrupaMilhares(const QString& digitos) {
    QString r;
    const int n = digitos.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

// A number by a format of "0" (a digit always printed), "#" (a digit printed when needed), "," (thousands
// marks somewhere in the integer part) and "." (the decimal point); other characters before and after
// the pattern are copied. Output with Brazilian separators.
QString formataNumero(double valor, const QString& formato) {
    // Infinity and NaN skip the pattern and print as QString::number gives them.
    if (!std::isfinite(valor))
        return QString::number(valor);
    // The pattern core runs from the first to the last pattern character; for "R$ 0.00 kg" the
    // prefix is "R$ ", the core "0.00" and the suffix " kg".
    int ini = 0;
    while (ini < formato.size() && !ehCaractereNumerico(formato.at(ini)))
        ++ini;
    int fim = formato.size();
    while (fim > ini && !ehCaractereNumerico(formato.at(fim - 1)))
        --fim;
    const QString prefixo = formato.left(ini);
    const QString sufixo = formato.mid(fim);
    const QString nucleo = formato.mid(ini, fim - ini);
    // The most common pattern goes to the shared FormataValor routine instead of the general path
    // below.
    if (nucleo == QLatin1String("#,##0.00"))
        return prefixo + FormataValor(valor) + sufixo;

    const int ponto = nucleo.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? nucleo : nucleo.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : nucleo.mid(ponto + 1);
    // "0" decimals always print and "#" decimals only when needed: with "0.0#", 1.50 prints "1,5",
    // 1.55 prints "1,55" and 1.00 prints "1,0".
    const int casasFixas = int(parteDecimal.count(QLatin1Char('0')));
    const int casasOpcionais = int(parteDecimal.count(QLatin1Char('#')));
    const int casas = casasFixas + casasOpcionais;
    // Any comma in the integer part turns on grouping by three; where the comma sits does not
    // matter.
    const bool agrupa = parteInteira.contains(QLatin1Char(','));
    // Each "0" in the integer part is one digit that is always printed: "00000" turns 42 into
    // "00042".
    const int minimoInteiro = int(parteInteira.count(QLatin1Char('0')));

    const double r = arredonda(valor, casas);
    // The magnitude is formatted with "." as the point and split there; the sign is added back at
    // the end.
    QString texto = QString::number(std::fabs(r), 'f', casas);
    QString inteiro = texto;
    QString decimais;
    if (casas > 0) {
        const int p = texto.indexOf(QLatin1Char('.'));
        inteiro = texto.left(p);
        decimais = texto.mid(p + 1);
        int cortar = casasOpcionais;
        while (cortar > 0 && decimais.endsWith(QLatin1Char('0'))) {
            decimais.chop(1);
            --cortar;
        }
    }
    // With no "0" before the point, a zero integer part prints nothing: "#.##" turns 0.5 into
    // ",5", and "#" turns 0 into nothing, leaving only the prefix and suffix.
    if (minimoInteiro == 0 && inteiro == QLatin1String("0"))
        inteiro.clear();
    while (inteiro.size() < minimoInteiro)
        inteiro.prepend(QLatin1Char('0'));
    if (agrupa)
        inteiro = agrupaMilhares(inteiro);
    QString resultado = inteiro;
    if (!decimais.isEmpty())
        resultado += QLatin1Char(',') + decimais;
    // Tested on the rounded value, so -0.004 with "0.00" rounds to -0 and prints "0,00" with no
    // minus.
    if (r < 0 && !resultado.isEmpty())
        resultado.prepend(QLatin1Char('-'));
    return prefixo + resultado + sufixo;
}

// Up to 15 significant digits with a decimal comma: 1234.5 prints "1234,5". A value that would
// print in exponent form, such as 1e20, is printed in fixed notation with two decimals.
QString numeroSemFormato(double valor) {
    QString texto = QString::number(valor, 'g', 15);
    if (texto.contains(QLatin1Char('e')))
        texto = QString::number(valor, 'f', 2);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

} // namespace

// Dates and times are checked before numeric formats, so a numeric format never applies to a date;
// a value that cannot be read as a number under a numeric format prints as its own text.
QString formata(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull())
        return QString();
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate) {
        const QDate d = valor.toDate();
        // That date prints nothing, the same as an invalid date.
        if (!d.isValid() || d == QDate(1899, 12, 30))
            return QString();
        return d.toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato);
    }
    if (tipo == QMetaType::QDateTime) {
        const QDateTime d = valor.toDateTime();
        if (!d.isValid())
            return QString();
        return d.toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : formato);
    }
    if (tipo == QMetaType::QTime) {
        const QTime t = valor.toTime();
        return t.isValid() ? t.toString(formato.isEmpty() ? QStringLiteral("hh:mm:ss") : formato) : QString();
    }
    if (!formato.isEmpty() && ehFormatoNumerico(formato)) {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        return ok ? formataNumero(d, formato) : valor.toString();
    }
    // Integers print as toString gives them, with no thousands marks; only floating types get the
    // decimal comma.
    if (ehTipoNumerico(tipo)) {
        if (tipo == QMetaType::Double || tipo == QMetaType::Float)
            return numeroSemFormato(valor.toDouble());
        return valor.toString();
    }
    return valor.toString();
}

// Goes through insert, so a repeated name keeps one column holding its last value.
Linha::Linha(std::initializer_list<std::pair<QString, QVariant>> valores) {
    for (const auto& [coluna, valor] : valores)
        insert(coluna, valor);
}

// A map iterates in key order, so the columns come out sorted by name and never repeat.
Linha::Linha(const QVariantMap& mapa) {
    m_colunas.reserve(mapa.size());
    m_valores.reserve(mapa.size());
    for (auto it = mapa.constBegin(); it != mapa.constEnd(); ++it) {
        m_colunas << it.key();
        m_valores << it.value();
    }
}

Linha::Linha(const QStringList& colunas, QVariantList valores)
    : m_colunas(colunas), m_valores(std::move(valores)) {
    // Pads missing values with invalid variants or drops extra ones, so every name has a value at
    // the same index.
    m_valores.resize(m_colunas.size());
}

// Holds no values: valorEm asks the source each time until materializa copies them in.
Linha::Linha(const QStringList& colunas, std::shared_ptr<const FonteLinhas> fonte, qsizetype indice)
    : m_colunas(colunas), m_fonte(std::move(fonte)), m_indice(indice) {}

// Reads every column once and lets go of the source, so the values can change afterwards; every
// changing member calls it first.
void Linha::materializa() {
    if (!m_fonte)
        return;
    QVariantList valores;
    valores.reserve(m_colunas.size());
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        valores << m_fonte->valor(m_indice, i);
    m_valores = std::move(valores);
    m_fonte.reset();
}

qsizetype Linha::indice(const QString& coluna) const {
    // From the end: of two columns of one name the later one counts, as in a map filled in order.
    for (qsizetype i = m_colunas.size() - 1; i >= 0; --i)
        if (m_colunas.at(i) == coluna)
            return i;
    return -1;
}

QVariant Linha::value(const QString& coluna, const QVariant& padrao) const {
    const qsizetype i = indice(coluna);
    return i < 0 ? padrao : valorEm(i);
}

// Materializes even when only reading, because the returned reference must point into m_valores.
// Appending a name detaches this row's copy of the shared list.
QVariant& Linha::operator[](const QString& coluna) {
    materializa();
    qsizetype i = indice(coluna);
    if (i < 0) {
        m_colunas << coluna;
        m_valores << QVariant();
        i = m_colunas.size() - 1;
    }
    return m_valores[i];
}

void Linha::insert(const QString& coluna, const QVariant& valor) {
    (*this)[coluna] = valor;
}

// Removes only the last column of a repeated name (the one indice finds) and returns how many were
// removed, 0 or 1.
qsizetype Linha::remove(const QString& coluna) {
    const qsizetype i = indice(coluna);
    if (i < 0)
        return 0;
    materializa();
    m_colunas.removeAt(i);
    m_valores.removeAt(i);
    return 1;
}

// Sorted and deduplicated so that it matches what QVariantMap::keys would give for the same row.
QStringList Linha::keys() const {
    QStringList k = m_colunas;
    k.sort();
    k.removeDuplicates();
    return k;
}

// A later duplicate overwrites an earlier one, agreeing with indice's choice of the last.
QVariantMap Linha::toMap() const {
    QVariantMap m;
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        m.insert(m_colunas.at(i), valorEm(i));
    return m;
}

Linhas linhasDe(const QList<QVariantMap>& mapas) {
    Linhas linhas;
    linhas.reserve(mapas.size());
    // Rows with the same columns share one list of names, as rows read from a statement do.
    QStringList nomes;
    for (const QVariantMap& m : mapas) {
        const QStringList chaves = m.keys();
        // Keeping the previous list when the keys are equal lets consecutive rows share one copy
        // of the names; values() comes in the same key order as keys().
        if (chaves != nomes)
            nomes = chaves;
        linhas << Linha(nomes, m.values());
    }
    return linhas;
}

Linhas linhasDe(QSqlQuery& consulta) {
    Linhas linhas;
    const QSqlRecord registro = consulta.record();
    const int n = registro.count();
    QStringList nomes;
    nomes.reserve(n);
    for (int i = 0; i < n; ++i)
        nomes << registro.fieldName(i);
    // size() is -1 when the driver cannot tell in advance, and then nothing is reserved.
    if (consulta.size() > 0)
        linhas.reserve(consulta.size());
    // Texts that repeat down a column (operator, routine, branch, status letters) share one copy: a
    // report of many thousand rows keeps each distinct short text once. A column whose texts keep
    // changing stops being pooled once it has shown too many of them.
    constexpr qsizetype MaisLongoCompartilhado = 64;
    constexpr qsizetype MaisDistintos = 4096;
    // Per column: the pooled texts and whether pooling is still on.
    std::vector<QSet<QString>> comuns(static_cast<size_t>(n));
    std::vector<bool> compartilha(static_cast<size_t>(n), true);
    while (consulta.next()) {
        QVariantList valores;
        valores.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = consulta.value(i);
            // Only strings of up to 64 characters are pooled; longer ones are neither shared nor
            // counted toward the limit.
            if (compartilha[size_t(i)] && v.typeId() == QMetaType::QString) {
                QSet<QString>& vistos = comuns[size_t(i)];
                const QString texto = v.toString();
                if (texto.size() <= MaisLongoCompartilhado) {
                    const auto achado = vistos.constFind(texto);
                    if (achado != vistos.constEnd())
                        v = *achado;
                    else if (vistos.size() < MaisDistintos)
                        vistos.insert(texto);
                    else {
                        // On the first new text after 4096 distinct ones, the column stops pooling
                        // and its set is freed; values already shared stay shared.
                        compartilha[size_t(i)] = false;
                        vistos = QSet<QString>();
                    }
                }
            }
            valores << v;
        }
        linhas << Linha(nomes, std::move(valores));
    }
    return linhas;
}

} // namespace Relatorio
