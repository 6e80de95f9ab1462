#pragma once
// The plain `mariadb` client beside the program, timed on the same clock and at the same moments: each
// of the program's timed samples is followed by one of the client's, so that both meet the machine's
// load as it is then. The client is one session kept open (QUORVEL_BENCH_CLIENTE: the command that runs
// it on the statements read from its standard input, going on after an error and writing its output as
// each statement ends; the scripts give it: socket, database, `--quick --batch --force --unbuffered`),
// its rows thrown away (/dev/null) as a client's output to a file would be: a sample writes the
// statements to it, then a marker (a statement naming an unknown column), and takes the time until the
// marker's error comes back on the client's error output. Neither the client's start nor its connection
// is in it; any other error stops the benchmark.

#include "InicioBench.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <functional>

class ClienteBench {
public:
    ClienteBench() {
        const QStringList comando = QProcess::splitCommand(qEnvironmentVariable("QUORVEL_BENCH_CLIENTE"));
        if (comando.isEmpty())
            return;
        m_processo.setStandardOutputFile(QProcess::nullDevice());
        m_processo.setReadChannel(QProcess::StandardError);
        m_processo.start(comando.first(), comando.mid(1));
        m_valido = m_processo.waitForStarted(-1);
    }
    ~ClienteBench() {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    ClienteBench(const ClienteBench&) = delete;
    ClienteBench& operator=(const ClienteBench&) = delete;

    // False when no command was given or it did not start.
    bool valido() const { return m_valido; }

    // Writes `texto` into `arquivo` (the statements kept for a look by hand).
    static void escreve(const QString& arquivo, const QString& texto) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErroBanco(QStringLiteral("cannot write ") + arquivo, QString());
        f.write(texto.toUtf8());
    }

    // The client's time in ms of the statements of `script` run `vezes` times in a row, divided by
    // `vezes`.
    double tempo(const QString& script, int vezes) {
        const QByteArray marca = "quorvel_bench_" + QByteArray::number(++m_marcas);
        QByteArray entrada;
        const QByteArray uma = script.toUtf8();
        for (int i = 0; i < vezes; ++i)
            entrada += uma;
        entrada += "SELECT " + marca + ";\n";
        QElapsedTimer t;
        t.start();
        m_processo.write(entrada);
        QByteArray erros;
        while (!erros.contains("'" + marca + "'")) {
            if (!m_processo.waitForReadyRead(-1))
                throw ErroBanco(QStringLiteral("the client stopped: ") + QString::fromUtf8(erros), QString());
            erros += m_processo.readAllStandardError();
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // Only the marker's error: a statement of the script that failed made the time meaningless.
        if (erros.count("ERROR ") != 1)
            throw ErroBanco(QStringLiteral("the client failed: ") + QString::fromUtf8(erros), QString());
        return ms / vezes;
    }

private:
    QProcess m_processo;
    bool m_valido = false;
    int m_marcas = 0;
};

// The program's and the client's times of the same work, each the median of `amostras` samples taken in
// turn (program, client, program, ...) after one warm-up of each. A program sample is `vezes` runs of
// `programa` (their mean); a client sample `vezes` runs of the statements of `script`.
struct LadoALadoBench {
    double programa = 0;
    double cliente = 0;
};
inline LadoALadoBench LadoALado(const std::function<void()>& programa, const QString& script, int vezes,
                                ClienteBench& cliente, int amostras = 11) {
    programa();
    cliente.tempo(script, vezes);
    QList<double> p, c;
    for (int a = 0; a < amostras; ++a) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < vezes; ++i)
            programa();
        p << t.nsecsElapsed() / 1e6 / vezes;
        c << cliente.tempo(script, vezes);
    }
    return {MedianaBench(p), MedianaBench(c)};
}
