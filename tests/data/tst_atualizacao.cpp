#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Instantaneo.h"
#include "data/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

// The upgrade of a database other stations are using (scripts/migrate.sh): a long fill goes in
// committed ranges, shows how far it is and goes on from where a run cut short stopped, leaving the
// server no work of its own; a table a station is using is waited for a moment at a time, saying so;
// the stations can tell that the database is being updated.
class TstAtualizacao : public QObject {
    Q_OBJECT

    QTemporaryDir m_migracoes; // the migrations this test's database gets, a few at a time

    static QString pastaDoProjeto() { return QStringLiteral(QUORVEL_SOURCE_DIR); }

    // Puts the project's migrations whose names start at or before `ultima` into the test's folder.
    void poeMigracoesAte(const QString& ultima) {
        const QDir origem(pastaDoProjeto() + QStringLiteral("/db/migrations"));
        for (const QString& a :
             origem.entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name))
            if (a.left(4) <= ultima && !QFile::exists(m_migracoes.filePath(a)))
                QVERIFY(QFile::copy(origem.filePath(a), m_migracoes.filePath(a)));
    }

    // scripts/migrate.sh on the test's database, over the test's folder, started.
    void inicia(QProcess& p, const QStringList& ambiente = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), m_migracoes.path());
        for (const QString& a : ambiente)
            env.insert(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {pastaDoProjeto() + QStringLiteral("/scripts/migrate.sh")});
        QVERIFY(p.waitForStarted());
    }

    // Waits up to `segundos` for the output to hold `texto`, keeping what was read in `saida`.
    static bool esperaSaida(QProcess& p, QString& saida, const QString& texto, int segundos) {
        return QTest::qWaitFor(
            [&] {
                saida += QString::fromUtf8(p.readAll());
                return saida.contains(texto);
            },
            segundos * 1000);
    }

    // A station's own connection to the database.
    struct Estacao {
        QSqlDatabase db;
        Estacao() {
            db = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("estacao"));
            db.open();
        }
        ~Estacao() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("estacao"));
        }
        bool executa(const QString& texto) {
            QSqlQuery q(db);
            return q.exec(texto);
        }
    };

    // Another program's session on another database of the server, in a transaction from the start.
    struct OutroBanco {
        QString nome = TestSupport::nomeBanco() + QStringLiteral("_outro");
        QSqlDatabase db;
        qlonglong conexao = 0;
        OutroBanco() {
            TestSupport::executaCliente(
                QStringLiteral(
                    "CREATE DATABASE IF NOT EXISTS `%1`; CREATE TABLE IF NOT EXISTS `%1`.t (a int) "
                    "ENGINE=InnoDB")
                    .arg(nome));
            db = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outro-banco"));
            db.setDatabaseName(nome);
            if (!db.open())
                return;
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next())
                conexao = q.value(0).toLongLong();
            q.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        }
        void termina() { QSqlQuery(db).exec(QStringLiteral("COMMIT")); }
        ~OutroBanco() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("outro-banco"));
            TestSupport::executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
        }
    };

    // A migration whose one statement runs for a while, so that a run can be cut short in the middle of
    // it with its progress showing.
    QString poeMigracaoLenta() {
        const QString nome = QStringLiteral("9002_teste_lenta.sql");
        QFile f(m_migracoes.filePath(nome));
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("DO SLEEP(40);\n");
        return nome;
    }

    // Stops the statement a run cut short left the server running, as the next run would wait for it.
    static void paraSessaoDaAtualizacao() {
        const QVariant id =
            Sql::valor(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao'))"));
        if (!id.isNull())
            TestSupport::executaCliente(QStringLiteral("KILL %1").arg(id.toLongLong()));
    }

    // The processes of this user whose environment holds `marca`.
    static QStringList processosCom(const QByteArray& marca) {
        QStringList achados;
        for (const QString& pid :
             QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile ambiente(QStringLiteral("/proc/%1/environ").arg(pid));
            if (pid.toInt() > 0 && ambiente.open(QIODevice::ReadOnly) && ambiente.readAll().contains(marca)) {
                QFile comando(QStringLiteral("/proc/%1/cmdline").arg(pid));
                comando.open(QIODevice::ReadOnly);
                achados << pid + QLatin1Char(' ') +
                               QString::fromLocal8Bit(comando.readAll().replace('\0', ' '));
            }
        }
        return achados;
    }

    // The files under `pasta` whose contents hold `texto`.
    static QStringList arquivosCom(const QString& pasta, const QByteArray& texto) {
        QStringList achados;
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto))
                achados << f.fileName();
        }
        return achados;
    }

    // The temporary folders of runs over this test's migrations (their list of pending files names the
    // test's folder): beside the server's temporary files, or in `outro`.
    QStringList pastasDasExecucoes(const QString& outro) const {
        QStringList pastas;
        const QString servidor =
            Sql::valor(QStringLiteral("SELECT @@tmpdir")).toString().section(QLatin1Char(':'), 0, 0);
        for (const QString& lugar : {servidor, outro})
            for (const QFileInfo& d :
                 QDir(lugar).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
                if (!arquivosCom(d.filePath(), m_migracoes.path().toUtf8()).isEmpty())
                    pastas << d.filePath();
        return pastas;
    }

    static int aplicada(const QString& arquivo) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM schema_migrations WHERE arquivo = ?"), {arquivo});
    }

private slots:
    void initTestCase() {
        QVERIFY(m_migracoes.isValid());
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The database as it was before the names' trigrams.
        dm().desconecta();
        TestSupport::executaCliente(
            QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(TestSupport::nomeBanco()));
        poeMigracoesAte(QStringLiteral("0016"));
        QProcess p;
        inicia(p);
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        QVERIFY(dm().conecta(ConfigBanco::carrega()));
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) SELECT seq, CONCAT(ELT(1 + seq % 5, "
                           "'MARIA ', 'JOÃO ', 'ANA ', 'JOSÉ ', 'PEDRO '), 'DA SILVA SANTOS ', seq) "
                           "FROM seq_1_to_3000"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The trigrams of the names already there are written range by range, each committed, showing how
    // far the fill is. Interrupted, the run stops the statement the server was running for it; the
    // next run goes on from the last range committed, and the table ends as one statement fills it.
    void preenchimentoEmLotesRetomado() {
        const QString arquivo = QStringLiteral("0017_trigramas_nomes.sql");
        poeMigracoesAte(QStringLiteral("0017"));
        QProcess primeira;
        inicia(primeira, {QStringLiteral("QUORVEL_MIGRATE_LOTE=100")});
        QString saida;
        QVERIFY2(
            esperaSaida(primeira, saida, QStringLiteral("trigramas dos nomes de segurados e empresas: "), 60),
            qPrintable(saida));
        QVERIFY2(esperaSaida(primeira, saida, QStringLiteral(" % ("), 60), qPrintable(saida));
        ::kill(pid_t(primeira.processId()), SIGTERM);
        QVERIFY(primeira.waitForFinished(30000));
        saida += QString::fromUtf8(primeira.readAll());
        QVERIFY2(saida.contains(QStringLiteral("Atualização interrompida")), qPrintable(saida));
        QCOMPARE(primeira.exitCode(), 130);
        // Nothing left running on the server for the run that ended.
        QVERIFY(QTest::qWaitFor(
            [] {
                return conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> "
                                            "CONNECTION_ID() AND INFO LIKE '%seguros_clientes_trigrama%'")) ==
                       0;
            },
            10000));
        // The server ends the sessions of a client gone a moment later (longer on a loaded machine): the
        // marks they held go with them.
        QVERIFY(QTest::qWaitFor([] { return !BancoEmAtualizacao(); }, 10000));
        QCOMPARE(aplicada(arquivo), 0);
        const int feito =
            Sql::valor(QStringLiteral("SELECT ate FROM schema_migrations_lotes WHERE arquivo = ?"), {arquivo})
                .toInt();
        QVERIFY2(feito > 0 && feito < 3000, qPrintable(QString::number(feito)));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes_trigrama WHERE segurado > ?"),
                       {feito}),
                 0);

        QProcess segunda;
        inicia(segunda, {QStringLiteral("QUORVEL_MIGRATE_LOTE=700")});
        QVERIFY(segunda.waitForFinished(300000));
        saida = QString::fromUtf8(segunda.readAll());
        QVERIFY2(segunda.exitCode() == 0, qPrintable(saida));
        QVERIFY2(saida.contains(
                     QStringLiteral("trigramas dos nomes de segurados e empresas: retomando de onde parou.")),
                 qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("trigramas dos nomes de segurados e empresas: concluído.")),
                 qPrintable(saida));
        QCOMPARE(aplicada(arquivo), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM schema_migrations_lotes")), 0);
        // Every trigram of every name, each once.
        const QString esperados = QStringLiteral("(SELECT DISTINCT SUBSTRING(C.nome, P.seq, 3) AS trigrama, "
                                                 "C.codigo AS segurado FROM seguros_clientes C "
                                                 "JOIN seq_1_to_68 P ON P.seq <= CHAR_LENGTH(C.nome) - 2) E");
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM ") + esperados +
                       QStringLiteral(" LEFT JOIN seguros_clientes_trigrama T "
                                      "ON T.trigrama = E.trigrama AND "
                                      "T.segurado = E.segurado WHERE "
                                      "T.segurado IS NULL")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes_trigrama")),
                 conta(QStringLiteral("SELECT COUNT(DISTINCT trigrama, segurado) FROM ") + esperados));
    }

    // A station in the middle of a transaction over a table the migration changes: the migration waits
    // for it, saying which table and who holds it, and goes through once the station is done. Meanwhile
    // the stations can tell the database is being updated.
    void tabelaEmUsoPorOutraEstacao() {
        const QString arquivo = QStringLiteral("0018_nomes_propostas_empresa.sql");
        poeMigracoesAte(QStringLiteral("0018"));
        Estacao estacao;
        QVERIFY(estacao.executa(QStringLiteral("START TRANSACTION")));
        QVERIFY(estacao.executa(QStringLiteral("SELECT COUNT(*) FROM seguros")));
        QProcess p;
        inicia(p, {QStringLiteral("QUORVEL_MIGRATE_LOCK_WAIT=1")});
        const auto termina = qScopeGuard([&] {
            estacao.executa(QStringLiteral("ROLLBACK"));
            p.waitForFinished(60000);
        });
        QString saida;
        QVERIFY2(esperaSaida(p, saida, QStringLiteral("a tabela seguros está em uso por"), 60),
                 qPrintable(saida));
        QVERIFY(BancoEmAtualizacao());
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(estacao.executa(QStringLiteral("ROLLBACK")));
        QVERIFY(p.waitForFinished(60000));
        saida += QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(saida));
        QCOMPARE(aplicada(arquivo), 1);
        QVERIFY(QTest::qWaitFor([] { return !BancoEmAtualizacao(); }, 10000));
    }

    // A report's preview open on a table a migration changes: the run says which table and what holds
    // it, and waits for it without asking the server for the table again meanwhile (its first try is the
    // only one the stations' statements on the table queue behind, for a moment); it goes through within
    // a few seconds of the preview closing, however long it was open. The same when the run's account may
    // not see the other sessions. A transaction of another database of the server, open before the run and
    // ended while it waits, holds nothing of this one: it is neither named nor waited for.
    void previaAbertaNaoDetemAsEstacoes_data() {
        QTest::addColumn<bool>("veOutrasSessoes");
        QTest::newRow("conta que vê as sessões") << true;
        QTest::newRow("conta que só vê as suas") << false;
    }
    void previaAbertaNaoDetemAsEstacoes() {
        QFETCH(bool, veOutrasSessoes);
        const QString nome = QStringLiteral("9003_teste_previa.sql");
        QFile f(m_migracoes.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ALTER TABLE docpagar\n    ADD COLUMN IF NOT EXISTS teste_previa int;\n");
        f.close();
        QStringList ambiente;
        const QString usuario = QStringLiteral("qv_atualiza_%1").arg(QCoreApplication::applicationPid());
        if (!veOutrasSessoes) {
            QCOMPARE(TestSupport::executaCliente(
                         QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY 'previa 7'; "
                                        "GRANT ALL ON `%2`.* TO '%1'@'localhost'")
                             .arg(usuario, TestSupport::nomeBanco())),
                     0);
            ambiente << QStringLiteral("QUORVEL_DB_USER=") + usuario
                     << QStringLiteral("QUORVEL_DB_PASSWORD=previa 7");
        }
        std::shared_ptr<Instantaneo> momento = Instantaneo::abre();
        QCOMPARE(momento->valor(QStringLiteral("SELECT COUNT(*) FROM docpagar")).toInt(), 0);
        const qlonglong conexaoDaPrevia =
            momento->valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        Estacao estacao;
        OutroBanco outroBanco;
        QVERIFY(outroBanco.conexao != 0);
        QProcess p;
        const auto termina = qScopeGuard([&] {
            momento.reset();
            p.waitForFinished(60000);
            Sql::executa(QStringLiteral("ALTER TABLE docpagar DROP COLUMN IF EXISTS teste_previa"));
            Sql::executa(QStringLiteral("DELETE FROM schema_migrations WHERE arquivo = ?"), {nome});
            QFile::remove(m_migracoes.filePath(nome));
            TestSupport::executaCliente(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(usuario));
        });
        inicia(p, ambiente);

        // The station reads and writes the table for a while after the run has said it waits; each
        // statement's wait is timed, and those that waited behind a try of the run are counted.
        const QString aviso = QStringLiteral(
            "a tabela docpagar está em uso por uma prévia de relatório aberta (ou outro programa)");
        QString saida;
        qint64 maior = 0;
        int comandos = 0;
        QElapsedTimer decorrido;
        decorrido.start();
        QElapsedTimer desdeOAviso;
        int esperas = 0;
        while (decorrido.elapsed() < 120000 && (!desdeOAviso.isValid() || desdeOAviso.elapsed() < 20000)) {
            for (const char* comando :
                 {"SELECT COUNT(*) FROM docpagar", "UPDATE docpagar SET valor = valor WHERE cod = -1"}) {
                QElapsedTimer t;
                t.start();
                QVERIFY(estacao.executa(QLatin1String(comando)));
                maior = qMax(maior, t.elapsed());
                if (t.elapsed() > 600)
                    ++esperas;
                ++comandos;
            }
            QTest::qWait(50);
            saida += QString::fromUtf8(p.readAll());
            if (!desdeOAviso.isValid() && saida.contains(aviso)) {
                desdeOAviso.start();
                outroBanco.termina();
            }
        }
        qInfo("%d comandos da estação enquanto a atualização aguardava; o mais longo levou %lld ms; %d "
              "esperaram",
              comandos, maior, esperas);
        QVERIFY2(maior < 3000, qPrintable(QStringLiteral("%1 ms\n").arg(maior) + saida));
        QVERIFY2(saida.contains(aviso), qPrintable(saida));
        QVERIFY2(esperas <= 1, qPrintable(QStringLiteral("%1 esperas\n").arg(esperas) + saida));
        if (veOutrasSessoes)
            QVERIFY2(saida.contains(QStringLiteral("conexão %1 ").arg(conexaoDaPrevia)), qPrintable(saida));
        QVERIFY2(!saida.contains(QStringLiteral("conexão %1 ").arg(outroBanco.conexao)), qPrintable(saida));
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(BancoEmAtualizacao());
        QCOMPARE(aplicada(nome), 0);

        momento.reset();
        QElapsedTimer fechada;
        fechada.start();
        QVERIFY(p.waitForFinished(60000));
        saida += QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(saida));
        QVERIFY2(
            fechada.elapsed() < 8000,
            qPrintable(QStringLiteral("%1 ms depois da prévia fechada\n").arg(fechada.elapsed()) + saida));
        QVERIFY2(saida.trimmed().endsWith(QStringLiteral("Banco atualizado: 1 migração aplicada.")),
                 qPrintable(saida));
        QCOMPARE(aplicada(nome), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'docpagar' AND COLUMN_NAME = 'teste_previa'")),
            1);
    }

    // A second run while one is under way waits for it, saying so.
    void segundaExecucaoEspera() {
        QFile nova(m_migracoes.filePath(QStringLiteral("9001_teste_espera.sql")));
        QVERIFY(nova.open(QIODevice::WriteOnly));
        nova.write("CREATE TABLE IF NOT EXISTS tmp_teste_espera (n int) ENGINE=InnoDB;\n");
        nova.close();
        Estacao outraExecucao;
        QVERIFY(outraExecucao.executa(QStringLiteral("DO GET_LOCK(CONCAT(DATABASE(), '.atualizacao'), 0)")));
        QProcess p;
        inicia(p);
        QString saida;
        QVERIFY2(
            esperaSaida(p, saida, QStringLiteral("O banco está sendo atualizado por outra execução"), 60),
            qPrintable(saida));
        QCOMPARE(aplicada(QStringLiteral("9001_teste_espera.sql")), 0);
        QVERIFY(outraExecucao.executa(QStringLiteral("DO RELEASE_LOCK(CONCAT(DATABASE(), '.atualizacao'))")));
        QVERIFY(p.waitForFinished(60000));
        saida += QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(saida));
        QVERIFY2(saida.trimmed().endsWith(QStringLiteral("Banco atualizado: 1 migração aplicada.")),
                 qPrintable(saida));
        QCOMPARE(aplicada(QStringLiteral("9001_teste_espera.sql")), 1);

        // Nothing left to apply: it says so.
        QProcess denovo;
        inicia(denovo);
        QVERIFY(denovo.waitForFinished(60000));
        QCOMPARE(denovo.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(denovo.readAll()).trimmed(),
                 QStringLiteral("Banco atualizado: nenhuma migração pendente."));
    }

    // Killed outright (kill -9, no trap runs), the run leaves nothing of its own behind: its progress
    // display ends with it and its temporary folder goes; the password it was given was never written to
    // a file, not even while it ran. Only the statement under way stays for the server to finish (here
    // stopped, as the next run would wait for it).
    void mortaSemAvisoNaoDeixaNada() {
        const QString usuario = QStringLiteral("qv_atualiza_%1").arg(QCoreApplication::applicationPid());
        const QString senha = QStringLiteral("senha de teste 84");
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' "
                                    "IDENTIFIED BY '%2'; GRANT ALL ON `%3`.* TO '%1'@'localhost'")
                         .arg(usuario, senha, TestSupport::nomeBanco())),
                 0);
        const auto semUsuario = qScopeGuard([&] {
            TestSupport::executaCliente(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(usuario));
        });
        const QString nome = poeMigracaoLenta();
        QTemporaryDir temporarios;
        QVERIFY(temporarios.isValid());
        const QByteArray marca =
            "QUORVEL_TESTE_MARCA=" + QByteArray::number(QCoreApplication::applicationPid()) + "-morta";
        QProcess p;
        inicia(p,
               {QStringLiteral("QUORVEL_DB_USER=") + usuario, QStringLiteral("QUORVEL_DB_PASSWORD=") + senha,
                QStringLiteral("TMPDIR=") + temporarios.path(), QString::fromLatin1(marca)});
        QString saida;
        QVERIFY2(esperaSaida(p, saida, nome + QStringLiteral(": DO SLEEP"), 60), qPrintable(saida));
        const QStringList pastas = pastasDasExecucoes(temporarios.path());
        QCOMPARE(pastas.size(), 1);
        QCOMPARE(arquivosCom(pastas.first(), senha.toUtf8()), QStringList());
        QCOMPARE(arquivosCom(temporarios.path(), senha.toUtf8()), QStringList());

        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
        paraSessaoDaAtualizacao();
        QStringList restantes;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         restantes = processosCom(marca);
                         return restantes.isEmpty();
                     },
                     10000),
                 qPrintable(restantes.join(QLatin1Char('\n'))));
        QVERIFY(!QFileInfo::exists(pastas.first()));
        QCOMPARE(QDir(temporarios.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(aplicada(nome), 0);
    }

    // Killed with its whole process group (a terminal's session ended, a service stopped), the run's
    // watcher dies with it and its temporary folder stays, beside the server's temporary files; the next
    // run removes it. A run that starts while another is under way leaves the other's folder alone.
    void mortaComOGrupoDeixaPastaQueAProximaRemove() {
        const QString nome = poeMigracaoLenta();
        const auto semLenta = qScopeGuard([&] {
            paraSessaoDaAtualizacao();
            QFile::remove(m_migracoes.filePath(nome));
        });
        QTemporaryDir temporarios;
        QVERIFY(temporarios.isValid());
        const QByteArray marca =
            "QUORVEL_TESTE_MARCA=" + QByteArray::number(QCoreApplication::applicationPid()) + "-grupo";
        QProcess p;
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        inicia(p, {QStringLiteral("TMPDIR=") + temporarios.path(), QString::fromLatin1(marca)});
        QString saida;
        QVERIFY2(esperaSaida(p, saida, nome + QStringLiteral(": DO SLEEP"), 60), qPrintable(saida));
        const QStringList pastas = pastasDasExecucoes(temporarios.path());
        QCOMPARE(pastas.size(), 1);

        // A second run, waiting for the first, has looked at the folders already.
        QProcess espera;
        inicia(espera, {QStringLiteral("TMPDIR=") + temporarios.path()});
        QString saidaEspera;
        QVERIFY2(esperaSaida(espera, saidaEspera,
                             QStringLiteral("O banco está sendo atualizado por outra execução"), 60),
                 qPrintable(saidaEspera));
        QVERIFY(QFileInfo(pastas.first()).isDir());
        espera.terminate();
        QVERIFY(espera.waitForFinished(10000));
        QCOMPARE(pastasDasExecucoes(temporarios.path()), pastas);

        ::kill(-pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
        QStringList restantes;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         restantes = processosCom(marca);
                         return restantes.isEmpty();
                     },
                     10000),
                 qPrintable(restantes.join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo(pastas.first()).isDir());
        paraSessaoDaAtualizacao();
        QVERIFY(QFile::remove(m_migracoes.filePath(nome)));

        QProcess proxima;
        inicia(proxima, {QStringLiteral("TMPDIR=") + temporarios.path()});
        QVERIFY(proxima.waitForFinished(60000));
        QVERIFY2(proxima.exitCode() == 0, proxima.readAll().constData());
        QCOMPARE(pastasDasExecucoes(temporarios.path()), QStringList());
        QVERIFY(!QFileInfo::exists(pastas.first()));
        QCOMPARE(QDir(temporarios.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(aplicada(nome), 0);
    }

    // Started in the background of a script (where the shell ignores Ctrl-C for it), the run still stops
    // on SIGINT, undoing the statement under way.
    void interrompidaEmSegundoPlano() {
        const QString nome = poeMigracaoLenta();
        const auto semLenta = qScopeGuard([&] {
            paraSessaoDaAtualizacao();
            QFile::remove(m_migracoes.filePath(nome));
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), m_migracoes.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("bash \"$1\" & echo $!; wait $!"),
                 QStringLiteral("bash"), pastaDoProjeto() + QStringLiteral("/scripts/migrate.sh")});
        QVERIFY(p.waitForStarted());
        QString saida;
        QVERIFY2(esperaSaida(p, saida, nome + QStringLiteral(": DO SLEEP"), 60), qPrintable(saida));
        const pid_t execucao = pid_t(saida.section(QLatin1Char('\n'), 0, 0).toInt());
        QVERIFY(execucao > 0);
        ::kill(execucao, SIGINT);
        QVERIFY2(esperaSaida(p, saida, QStringLiteral("Atualização interrompida"), 15), qPrintable(saida));
        // (It may have ended while its last words were read: then there is nothing left to wait for.)
        QVERIFY(p.state() == QProcess::NotRunning || p.waitForFinished(15000));
        QCOMPARE(p.exitCode(), 130);
        QCOMPARE(aplicada(nome), 0);
    }
};

QUORVEL_TEST_MAIN(TstAtualizacao)
#include "tst_atualizacao.moc"
