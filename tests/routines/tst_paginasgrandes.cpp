// The program's restart with huge pages for malloc: at most once, also where glibc drops the tunable
// (a program run with file capabilities or setuid), and the programs it opens get the environment its
// launcher gave it. This program, started with --inicio, is the program starting: it calls what
// main() calls and prints how many times it began and what it leaves in its environment.
// (The header is included with <> because it belongs to no library: it is main()'s own.)
#include <app/PaginasGrandes.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

// The starting program: counts its starts (a loop ends at the sixth), does what main() does and
// prints "inicios=N tunables=VALUE marca=VALUE".
int inicioDoPrograma(char* argv[]) {
    const int inicios = qEnvironmentVariableIntValue("TESTE_PAGINAS_INICIOS") + 1;
    qputenv("TESTE_PAGINAS_INICIOS", QByteArray::number(inicios));
    if (inicios > 5) {
        std::printf("laco inicios=%d\n", inicios);
        return 3;
    }
    // What glibc does at the start of a program run with file capabilities or setuid.
    if (qEnvironmentVariableIsSet("TESTE_PAGINAS_SEGURO"))
        unsetenv("GLIBC_TUNABLES");
    IniciaComPaginasGrandes(argv);
    const char* t = std::getenv("GLIBC_TUNABLES");
    const char* m = std::getenv("QUORVEL_PAGINAS_GRANDES");
    std::printf("inicios=%d tunables=%s marca=%s\n", inicios, t ? t : "(nenhum)", m ? m : "(nenhuma)");
    return 0;
}

} // namespace

class TstPaginasGrandes : public QObject {
    Q_OBJECT

    // Starts `programa` as the program, with `tunables` as the launcher's GLIBC_TUNABLES (null: none).
    static QString inicia(const QString& programa, const char* tunables, bool seguro) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
        env.remove(QStringLiteral("QUORVEL_PAGINAS_GRANDES"));
        env.remove(QStringLiteral("TESTE_PAGINAS_INICIOS"));
        if (tunables)
            env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
        if (seguro)
            env.insert(QStringLiteral("TESTE_PAGINAS_SEGURO"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(programa, {QStringLiteral("--inicio")});
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("não terminou");
        }
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }

private slots:
    void reiniciaUmaVez_data() {
        QTest::addColumn<QByteArray>("tunables");
        QTest::addColumn<bool>("nenhum");
        QTest::addColumn<bool>("seguro");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem ajustes do lançador")
            << QByteArray() << true << false << QStringLiteral("inicios=2 tunables=(nenhum) marca=(nenhuma)");
        QTest::newRow("com outro ajuste do lançador")
            << QByteArray("glibc.malloc.arena_max=2") << false << false
            << QStringLiteral("inicios=2 tunables=glibc.malloc.arena_max=2 marca=(nenhuma)");
        QTest::newRow("o lançador já escolheu")
            << QByteArray("glibc.malloc.hugetlb=0") << false << false
            << QStringLiteral("inicios=1 tunables=glibc.malloc.hugetlb=0 marca=(nenhuma)");
        QTest::newRow("glibc descarta o ajuste")
            << QByteArray() << true << true << QStringLiteral("inicios=2 tunables=(nenhum) marca=(nenhuma)");
    }
    void reiniciaUmaVez() {
        QFETCH(QByteArray, tunables);
        QFETCH(bool, nenhum);
        QFETCH(bool, seguro);
        QFETCH(QString, esperado);
        QCOMPARE(
            inicia(QCoreApplication::applicationFilePath(), nenhum ? nullptr : tunables.constData(), seguro),
            esperado);
    }

    // The program installed setuid (another user's): glibc runs it in its secure mode, and it goes on
    // as it was started. Only root can install it so here.
    void programaSetuid() {
        if (geteuid() != 0)
            QSKIP("only root installs a program setuid another user");
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
        const QString copia = pasta.filePath(QStringLiteral("programa"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copia));
        QProcess instala;
        instala.start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("chown nobody \"$0\" && chmod 4755 \"$0\""), copia});
        QVERIFY(instala.waitForFinished() && instala.exitCode() == 0);
        const QString saida = inicia(copia, nullptr, false);
        if (saida.contains(QLatin1String("Permission denied")) || saida.isEmpty())
            QSKIP("this folder does not run setuid programs");
        QCOMPARE(saida, QStringLiteral("inicios=1 tunables=(nenhum) marca=(nenhuma)"));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 2 && qstrcmp(argv[1], "--inicio") == 0)
        return inicioDoPrograma(argv);
    QCoreApplication app(argc, argv);
    TstPaginasGrandes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_paginasgrandes.moc"
