#pragma once
// What the benchmark programs do alike before and beside what they time: check the number of arguments
// (printing the usage line), make the output folder, connect to the database of the settings and the
// environment, write a statement out with its values in place of the "?" for the `mariadb` client, and
// take the median of the runs.

#include "data/ConfigBanco.h"
#include "data/Dm.h"

#include <QDate>
#include <QDir>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <algorithm>
#include <optional>

// True when `args` (the program's name first) holds `quantos` entries; else the usage line `uso` on `err`.
inline bool ArgumentosBench(const QStringList& args, int quantos, const char* uso, QTextStream& err) {
    if (args.size() == quantos)
        return true;
    err << uso << Qt::endl;
    return false;
}

// The output folder named by the first argument, made when missing; else the usage line `uso` on `err`.
inline std::optional<QString> PastaBench(const QStringList& args, const char* uso, QTextStream& err) {
    if (args.size() < 2) {
        err << uso << Qt::endl;
        return std::nullopt;
    }
    QDir().mkpath(args.at(1));
    return args.at(1);
}

// Connects to the database; on failure writes `prefixo` and the driver's error on `err` and gives false.
inline bool ConectaBench(const char* prefixo, QTextStream& err) {
    if (dm().conecta(ConfigBanco::carrega()))
        return true;
    err << prefixo << dm().ultimoErro() << Qt::endl;
    return false;
}

// A value as the `mariadb` client reads it in a statement.
inline QString LiteralBench(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toString();
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'f', 6);
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    default:
        break;
    }
    QString t = v.toString();
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The statement with its values written in place of the "?" (our statements hold no "?" elsewhere).
inline QString EmLinhaBench(const QString& texto, const QVariantList& valores) {
    QString r;
    int i = 0;
    for (const QChar c : texto) {
        if (c == QLatin1Char('?'))
            r += LiteralBench(valores.value(i++));
        else
            r += c;
    }
    return r;
}

// The median of the runs' times.
inline double MedianaBench(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}
