#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>
#include <cstdio>

// The database a test program starts from is a copy of a model the test server keeps, made once from
// the migrations: it holds what a run of the migrations gives, to the procedures' and triggers'
// character sets, collations and SQL modes; test programs started together make the model once, and a
// model its maker left half made is made again.
class TstBancoInicial : public QObject {
    Q_OBJECT

    // Everything the server says about database `banco`, its name taken out: tables and their options,
    // columns, indexes, keys and checks, procedures with their parameters, triggers, views, events, and
    // each table's rows (their count and checksum).
    static QStringList descricao(const QString& banco) {
        const QVariantList b{banco};
        QStringList r;
        const auto le = [&](const QString& sql) {
            for (const QString& linha : Sql::textos(sql, b))
                r << linha;
        };
        le(QStringLiteral("SELECT CONCAT_WS('|', default_character_set_name, default_collation_name) "
                          "FROM information_schema.schemata WHERE schema_name = ?"));
        le(QStringLiteral(
            "SELECT CONCAT_WS('|', table_name, table_type, engine, row_format, table_collation, "
            "create_options, table_comment, IFNULL(auto_increment, '-')) "
            "FROM information_schema.tables WHERE table_schema = ? ORDER BY table_name"));
        le(QStringLiteral(
            "SELECT CONCAT_WS('|', table_name, ordinal_position, column_name, IFNULL(column_default, '-'), "
            "is_nullable, column_type, IFNULL(character_set_name, '-'), IFNULL(collation_name, '-'), "
            "column_key, "
            "extra, column_comment, IFNULL(generation_expression, '-')) "
            "FROM information_schema.columns WHERE table_schema = ? ORDER BY table_name, ordinal_position"));
        le(QStringLiteral(
            "SELECT CONCAT_WS('|', table_name, index_name, non_unique, seq_in_index, column_name, "
            "IFNULL(sub_part, '-'), index_type, IFNULL(collation, '-')) "
            "FROM information_schema.statistics WHERE table_schema = ? "
            "ORDER BY table_name, index_name, seq_in_index"));
        le(QStringLiteral("SELECT CONCAT_WS('|', table_name, constraint_name, column_name, "
                          "IFNULL(referenced_table_name, '-'), IFNULL(referenced_column_name, '-')) "
                          "FROM information_schema.key_column_usage WHERE table_schema = ? "
                          "ORDER BY table_name, constraint_name, ordinal_position"));
        le(QStringLiteral("SELECT CONCAT_WS('|', table_name, constraint_name, check_clause) "
                          "FROM information_schema.check_constraints WHERE constraint_schema = ? "
                          "ORDER BY table_name, constraint_name"));
        le(QStringLiteral("SELECT CONCAT_WS('|', routine_name, routine_type, IFNULL(dtd_identifier, '-'), "
                          "routine_definition, sql_mode, character_set_client, collation_connection, "
                          "database_collation, security_type, is_deterministic, sql_data_access, definer) "
                          "FROM information_schema.routines WHERE routine_schema = ? ORDER BY routine_name"));
        le(QStringLiteral(
            "SELECT CONCAT_WS('|', specific_name, ordinal_position, IFNULL(parameter_mode, '-'), "
            "IFNULL(parameter_name, '-'), dtd_identifier, IFNULL(character_set_name, '-'), "
            "IFNULL(collation_name, '-')) FROM information_schema.parameters "
            "WHERE specific_schema = ? ORDER BY specific_name, ordinal_position"));
        le(QStringLiteral("SELECT CONCAT_WS('|', trigger_name, event_manipulation, event_object_table, "
                          "action_order, action_timing, action_statement, sql_mode, character_set_client, "
                          "collation_connection, database_collation, definer) "
                          "FROM information_schema.triggers WHERE trigger_schema = ? ORDER BY trigger_name"));
        le(QStringLiteral("SELECT CONCAT_WS('|', table_name, view_definition, check_option, is_updatable, "
                          "security_type, character_set_client, collation_connection, definer) "
                          "FROM information_schema.views WHERE table_schema = ? ORDER BY table_name"));
        le(QStringLiteral("SELECT CONCAT_WS('|', event_name, event_definition, sql_mode, status) "
                          "FROM information_schema.events WHERE event_schema = ? ORDER BY event_name"));
        for (const QString& tabela :
             Sql::textos(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                        "WHERE table_schema = ? AND table_type = 'BASE TABLE' ORDER BY 1"),
                         b)) {
            const QString nome = QStringLiteral("`%1`.`%2`").arg(banco, tabela);
            QString soma;
            if (tabela == QLatin1String("schema_migrations")) {
                // The migrations recorded, not when each one ran.
                soma = Sql::textos(QStringLiteral("SELECT arquivo FROM %1 ORDER BY 1").arg(nome))
                           .join(QLatin1Char(','));
            } else {
                QSqlQuery q = Sql::executa(QStringLiteral("CHECKSUM TABLE %1 EXTENDED").arg(nome));
                soma = q.next() ? q.value(1).toString() : QStringLiteral("?");
            }
            r << tabela + QLatin1Char('|') +
                     Sql::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(nome)).toString() +
                     QLatin1Char('|') + soma;
        }
        r.replaceInStrings(banco, QStringLiteral("<banco>"));
        return r;
    }

    // Test programs started together, each copying its database from the model `modelo`: each one's
    // database, and whether it made the model.
    struct Copia {
        QString banco;
        bool fezModelo = false;
    };
    static QList<Copia> copiasJuntas(const QString& modelo, int quantas) {
        QList<QProcess*> processos;
        const auto limpa = qScopeGuard([&] { qDeleteAll(processos); });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_TEST_MODELO"), modelo);
        env.insert(QStringLiteral("QUORVEL_TEST_SOCKET"), TestSupport::socketServidor());
        QStringList argumentos;
#ifdef QUORVEL_TESTES_JUNTOS
        argumentos << QStringLiteral("tst_bancoinicial");
#endif
        argumentos << QStringLiteral("--copia");
        for (int i = 0; i < quantas; ++i) {
            auto* p = new QProcess;
            processos << p;
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), argumentos);
        }
        QList<Copia> copias;
        for (QProcess* p : processos) {
            const bool terminou = p->waitForFinished(1800000);
            const QString erros = QString::fromUtf8(p->readAllStandardError());
            const QString saida = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            if (!terminou || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 ||
                saida.isEmpty()) {
                qWarning("cópia falhou: %s", qPrintable(erros));
                return {};
            }
            copias << Copia{saida, erros.contains(QStringLiteral("criado das migrações"))};
        }
        return copias;
    }

    static void removeBanco(const QString& banco) {
        TestSupport::executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() {
        TestSupport::removeBanco();
    }

    // The copy holds what the migrations give a database made by them now.
    void copiaComoAsMigracoes() {
        const QString migrado = TestSupport::nomeBanco() + QStringLiteral("_mig");
        const auto remove = qScopeGuard([&] { removeBanco(migrado); });
        QString erro;
        QVERIFY2(TestSupport::criaBancoMigracoes(migrado, QStringLiteral("db/migrations"), &erro),
                 qPrintable(erro));
        const QStringList copia = descricao(TestSupport::nomeBanco());
        QVERIFY(copia.size() > 100);
        QVERIFY(copia.filter(QStringLiteral("PROCEDURE")).size() > 10);
        QVERIFY(copia.filter(QStringLiteral("utf8mb4_unicode_nopad_ci")).size() > 0);
        QCOMPARE(copia, descricao(migrado));
    }

    // Three programs started together with no model on the server: one makes it, every one gets its copy.
    // A model whose maker was stopped before the last migration is made again by the next program.
    void modeloFeitoUmaVez() {
        const QString modelo = TestSupport::nomeBanco() + QStringLiteral("_modelo");
        QStringList bancos{modelo};
        const auto remove = qScopeGuard([&] {
            for (const QString& b : bancos)
                removeBanco(b);
        });
        removeBanco(modelo);
        const QStringList esperado = descricao(TestSupport::nomeBanco());

        const QList<Copia> copias = copiasJuntas(modelo, 3);
        QCOMPARE(copias.size(), 3);
        int fizeram = 0;
        for (const Copia& c : copias) {
            bancos << c.banco;
            fizeram += c.fezModelo;
            QCOMPARE(descricao(c.banco), esperado);
        }
        QCOMPARE(fizeram, 1);

        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("DELETE FROM `%1`.schema_migrations ORDER BY arquivo DESC LIMIT 1")
                         .arg(modelo)),
                 0);
        const QList<Copia> depois = copiasJuntas(modelo, 1);
        QCOMPARE(depois.size(), 1);
        bancos << depois.first().banco;
        QVERIFY(depois.first().fezModelo);
        QCOMPARE(descricao(depois.first().banco), esperado);
    }
};

// Started again with "--copia", the program is one of the test programs starting together: it copies its
// database and prints the database's name.
static int principalBancoInicial(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--copia") == 0) {
        QCoreApplication app(argc, argv);
        QString erro;
        if (!TestSupport::criaBanco(&erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        dm().desconecta();
        std::printf("%s\n", qPrintable(TestSupport::nomeBanco()));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoQuorvel app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestSupport::confereRelatorios();
    TstBancoInicial tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

QUORVEL_MAIN_DE_TESTE(TstBancoInicial, return principalBancoInicial(argc, argv);)
#include "tst_bancoinicial.moc"
