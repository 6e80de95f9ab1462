/*
 * Lets one test program be both the tests and the other station. principal picks the role from its
 * arguments. executa, called from a test, starts the same program again in the station role and
 * waits up to two minutes for its exit code. In the station role the process connects as the
 * program does, and a std::exception thrown by the operation becomes exit code 1.
 */
#include "EstacaoDeTeste.h"

#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "ui/Aplicacao.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTextStream>
#include <exception>

namespace EstacaoDeTeste {

int executa(const QStringList& operacao) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--estacao")} + operacao);
    // A station still running after two minutes, or one that crashed, is killed and waited for, so
    // that it does not outlive the test; -1 marks that case apart from any exit code.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (p.exitCode() != 0)
        qWarning("estação: %s", p.readAllStandardError().constData());
    return p.exitCode();
}

int principal(int argc, char* argv[], const std::function<int(const QStringList&)>& estacao,
              const std::function<int(int, char**)>& testes) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoQuorvel app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc < 3 || qstrcmp(argv[1], "--estacao") != 0)
        return testes(argc, argv);
    QStringList operacao;
    for (int i = 2; i < argc; ++i)
        operacao << QString::fromLocal8Bit(argv[i]);
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 1;
    }
    try {
        return estacao(operacao);
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
}

} // namespace EstacaoDeTeste
