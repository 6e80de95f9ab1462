// Values as the reports print them, and the rows of a query.
#include "reports/Relatorio.h"

#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace Relatorio {

namespace {

bool ehCaractereNumerico(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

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
    const double escala = std::pow(10.0, casas);
    const double x = valor * escala;
    const double ajuste = std::fabs(x) * 1e-14;
    return std::round(x + std::copysign(ajuste, x)) / escala;
}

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
    if (!std::isfinite(valor))
        return QString::number(valor);
    int ini = 0;
    while (ini < formato.size() && !ehCaractereNumerico(formato.at(ini)))
        ++ini;
    int fim = formato.size();
    while (fim > ini && !ehCaractereNumerico(formato.at(fim - 1)))
        --fim;
    const QString prefixo = formato.left(ini);
    const QString sufixo = formato.mid(fim);
    const QString nucleo = formato.mid(ini, fim - ini);
    if (nucleo == QLatin1String("#,##0.00"))
        return prefixo + FormataValor(valor) + sufixo;

    const int ponto = nucleo.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? nucleo : nucleo.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : nucleo.mid(ponto + 1);
    const int casasFixas = int(parteDecimal.count(QLatin1Char('0')));
    const int casasOpcionais = int(parteDecimal.count(QLatin1Char('#')));
    const int casas = casasFixas + casasOpcionais;
    const bool agrupa = parteInteira.contains(QLatin1Char(','));
    const int minimoInteiro = int(parteInteira.count(QLatin1Char('0')));

    const double r = arredonda(valor, casas);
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
    if (minimoInteiro == 0 && inteiro == QLatin1String("0"))
        inteiro.clear();
    while (inteiro.size() < minimoInteiro)
        inteiro.prepend(QLatin1Char('0'));
    if (agrupa)
        inteiro = agrupaMilhares(inteiro);
    QString resultado = inteiro;
    if (!decimais.isEmpty())
        resultado += QLatin1Char(',') + decimais;
    if (r < 0 && !resultado.isEmpty())
        resultado.prepend(QLatin1Char('-'));
    return prefixo + resultado + sufixo;
}

QString numeroSemFormato(double valor) {
    QString texto = QString::number(valor, 'g', 15);
    if (texto.contains(QLatin1Char('e')))
        texto = QString::number(valor, 'f', 2);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

} // namespace

QString formata(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull())
        return QString();
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate) {
        const QDate d = valor.toDate();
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
    if (ehTipoNumerico(tipo)) {
        if (tipo == QMetaType::Double || tipo == QMetaType::Float)
            return numeroSemFormato(valor.toDouble());
        return valor.toString();
    }
    return valor.toString();
}

Linhas linhasDe(QSqlQuery& consulta) {
    Linhas linhas;
    const QSqlRecord registro = consulta.record();
    const int n = registro.count();
    QStringList nomes;
    nomes.reserve(n);
    for (int i = 0; i < n; ++i)
        nomes << registro.fieldName(i);
    if (consulta.size() > 0)
        linhas.reserve(consulta.size());
    while (consulta.next()) {
        Linha linha;
        for (int i = 0; i < n; ++i)
            linha.insert(nomes.at(i), consulta.value(i));
        linhas << linha;
    }
    return linhas;
}

} // namespace Relatorio
