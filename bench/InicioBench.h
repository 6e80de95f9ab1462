#pragma once
// What the benchmark programs do alike before and beside what they time: check the number of arguments
// (printing the usage line), make the output folder, connect to the database of the settings and the
// environment, stop on an error with its text, write a statement out with its values in place of the "?"
// for the `mariadb` client, and take the median of the runs.

#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <algorithm>
#include <optional>

// Connects to the database; on failure writes `prefixo` and the driver's error on `err` and gives false.
inline bool ConectaBench(const QString& prefixo, QTextStream& err) {
    if (dm().conecta(ConfigBanco::carrega()))
        return true;
    err << prefixo << dm().ultimoErro() << Qt::endl;
    return false;
}

// A benchmark program's run: its arguments checked (else its usage line on stderr, exit code 2), the
// connection opened (else the driver's error on stderr, exit code 1), then its body, which writes on
// stdout and stderr and gives the exit code; an `Erro` the body throws stops the program with the
// error's text on stderr (exit code 1).
class ProgramaBench {
public:
    // A program `nome` taking `argumentos`: its usage line is "uso: <nome> <argumentos>" and its other
    // messages begin with "<nome>: ".
    ProgramaBench(const char* nome, const char* argumentos)
        : ProgramaBench(QStringLiteral("uso: %1 %2").arg(QLatin1String(nome), QLatin1String(argumentos)),
                        QLatin1String(nome) + QStringLiteral(": sem conexão com o banco: "),
                        QLatin1String(nome) + QStringLiteral(": ")) {}
    // The usage line, what goes before the driver's error when the connection fails, and what goes
    // before the text of an error that stops the body.
    ProgramaBench(QString uso, QString semConexao, QString erro)
        : m_uso(std::move(uso)), m_semConexao(std::move(semConexao)), m_erro(std::move(erro)) {}

    // `corpo(args, out)` when the program's name and its arguments are `quantos` entries.
    template <class Erro = ErroBanco, class Corpo> int roda(int quantos, Corpo corpo) {
        const QStringList args = QCoreApplication::arguments();
        if (args.size() != quantos) {
            m_err << m_uso << Qt::endl;
            return 2;
        }
        return conectaERoda<Erro>([&] { return corpo(args, m_out); });
    }

    // `corpo(pasta, out, err)` over the output folder named by the first argument, made when missing.
    template <class Erro = ErroBanco, class Corpo> int rodaNaPasta(Corpo corpo) {
        const QStringList args = QCoreApplication::arguments();
        if (args.size() < 2) {
            m_err << m_uso << Qt::endl;
            return 2;
        }
        QDir().mkpath(args.at(1));
        return conectaERoda<Erro>([&] { return corpo(args.at(1), m_out, m_err); });
    }

private:
    template <class Erro, class Corpo> int conectaERoda(Corpo corpo) {
        if (!ConectaBench(m_semConexao, m_err))
            return 1;
        try {
            return corpo();
        } catch (const Erro& e) {
            // ErroBanco's what() is its text.
            m_err << m_erro << e.what() << Qt::endl;
            return 1;
        }
    }

    QString m_uso, m_semConexao, m_erro;
    QTextStream m_out{stdout};
    QTextStream m_err{stderr};
};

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

// Resident memory in kB: the current size ("VmRSS") or the peak since the last reset ("VmHWM").
inline long MemoriaKbBench(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The kernel's peak resident size starts again from the current size.
inline void ZeraPicoBench() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
