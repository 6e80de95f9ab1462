#include "TestSupport.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/NomeSegurado.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ClientesAuto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// A database its administrator created before the first update, with the server's default collation
// (Debian's utf8mb4_general_ci, or latin1), not the one scripts/migrate.sh gives the databases it creates:
// the update of a database in use since an older version runs to its end, its tables and procedures are
// those of a database the update created itself, and the program saves through the procedures as it does
// there, names in any alphabet included.
class TstColacoes : public QObject {
    Q_OBJECT

    static QString pastaDoProjeto() { return QStringLiteral(QUORVEL_SOURCE_DIR); }

    // scripts/migrate.sh on database `banco` over the migrations of `pasta`; what it printed, or a null
    // text when it failed (the output shown).
    static QString atualiza(const QString& banco, const QString& pasta) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_DB_NAME"), banco);
        env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), pasta);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {pastaDoProjeto() + QStringLiteral("/scripts/migrate.sh")});
        const bool terminou = p.waitForFinished(300000);
        const QString saida = QString::fromUtf8(p.readAll());
        if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("%s", qPrintable(saida));
            return QString();
        }
        return saida;
    }

    // What a database holds that depends on a collation: each column's type and collation, each
    // procedure parameter's type and collation. Read from the reference database's connection.
    static QStringList colacoesDe(const QString& banco) {
        QStringList r = Sql::textos(
            QStringLiteral("SELECT CONCAT_WS('|', table_name, column_name, column_type, collation_name) "
                           "FROM information_schema.columns WHERE table_schema = ? ORDER BY 1"),
            {banco});
        r << Sql::textos(
            QStringLiteral("SELECT CONCAT_WS('|', specific_name, parameter_name, dtd_identifier, "
                           "collation_name) FROM information_schema.parameters "
                           "WHERE specific_schema = ? ORDER BY 1"),
            {banco});
        return r;
    }

    // The pieces of the name search kept for person `codigo` and for company proposal `proposta`.
    static QStringList pedacosDaPessoa(int codigo) {
        QStringList r = Sql::textos(
            QStringLiteral("SELECT grama FROM seguros_clientes_grama WHERE segurado = ?"), {codigo});
        r.sort();
        return r;
    }
    static QStringList pedacosDaProposta(const QString& proposta) {
        QStringList r = Sql::textos(
            QStringLiteral("SELECT grama FROM seguros_empresa_grama WHERE proposta = ?"), {proposta});
        r.sort();
        return r;
    }
    static QStringList ordenados(QStringList l) {
        l.sort();
        return l;
    }

    static ClientesAuto::Cliente cliente(int codigo) {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"), {codigo});
        if (!q.next())
            return {};
        ClientesAuto::Cliente c = ClientesAuto::ClienteDoRegistro(q.record());
        c.carregado = CarregaRegistro(QStringLiteral("seguros_clientes"), QStringLiteral("codigo"), codigo);
        return c;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void bancoDeOutraColacao_data() {
        QTest::addColumn<QString>("padrao"); // the CREATE DATABASE's character set and collation
        QTest::newRow("utf8mb4_general_ci") << "CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci";
        QTest::newRow("latin1") << "CHARACTER SET latin1";
    }
    void bancoDeOutraColacao() {
        QFETCH(QString, padrao);
        const QString referencia = TestSupport::nomeBanco();
        const QString banco = referencia + QStringLiteral("_col");
        const ConfigBanco config = ConfigBanco::carrega();
        const auto volta = qScopeGuard([&] {
            dm().desconecta();
            TestSupport::executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco));
            dm().conecta(config);
        });
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` %2").arg(banco, padrao)),
            0);

        // In use since the version before the names lost their end blanks: a company whose name ends in
        // one, and a company proposal of it, written before it (its name not known beside the proposal:
        // there the procedures of that version refused a name in latin1, "COLLATION
        // 'utf8mb4_unicode_nopad_ci' is not valid for CHARACTER SET 'latin1'").
        QTemporaryDir antigas;
        const QDir origem(pastaDoProjeto() + QStringLiteral("/db/migrations"));
        for (const QString& a :
             origem.entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name))
            if (a < QLatin1String("0031"))
                QVERIFY(QFile::copy(origem.filePath(a), antigas.filePath(a)));
        QVERIFY(!atualiza(banco, antigas.path()).isNull());
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("SET NAMES utf8mb4; SET SESSION sql_mode = ''; "
                                    "INSERT INTO `%1`.seguros (codigo, tipo, proposta, segurado) "
                                    "VALUES (5, '01', 'P-1', 7); "
                                    "INSERT INTO `%1`.seguros_clientes (codigo, cnpj_cpf, nome, endereco) "
                                    "VALUES (7, '11222333000181', 'PADARIA ESTRELA ', 'RUA A, 1')")
                         .arg(banco)),
                 0);

        // The update to this version runs to its end.
        QVERIFY(!atualiza(banco, origem.path()).isNull());
        QCOMPARE(colacoesDe(banco), colacoesDe(referencia));

        ConfigBanco outro = config;
        outro.banco = banco;
        dm().desconecta();
        QVERIFY(dm().conecta(outro));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT nome FROM seguros_empresa_nome WHERE seguro = 5")).toString(),
            QStringLiteral("PADARIA ESTRELA"));
        QCOMPARE(pedacosDaProposta(QStringLiteral("P-1")),
                 ordenados(NomeSegurado::pedacos(QStringLiteral("PADARIA ESTRELA"))));

        // The company renamed through its procedure, in letters latin1 lacks: the proposal's pieces
        // follow it.
        const QString nome = QStringLiteral("PADARIA ESTRELA NGUYỄN ĐÀO");
        ClientesAuto::Cliente c = cliente(7);
        QCOMPARE(c.codigo, 7);
        c.nome = nome;
        QCOMPARE(ClientesAuto::AlteraClienteAuto(c, QStringLiteral("ANA")), ClientesAuto::Gravacao::Gravado);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = 7")).toString(),
                 nome);
        QCOMPARE(pedacosDaPessoa(7), ordenados(NomeSegurado::pedacos(nome)));
        QCOMPARE(pedacosDaProposta(QStringLiteral("P-1")), ordenados(NomeSegurado::pedacos(nome)));

        // A new client, and its audit row.
        ClientesAuto::Cliente novo;
        novo.cnpjCpf = QStringLiteral("45723174000110");
        novo.nome = QStringLiteral("ŁÓDŹ ŽIŽKOVÁ ĞÜLŞEN");
        int codigo = 0;
        QCOMPARE(ClientesAuto::InsereClienteAuto(novo, QStringLiteral("ANA"), &codigo),
                 ClientesAuto::Gravacao::Gravado);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {codigo})
                     .toString(),
                 novo.nome);
        QCOMPARE(pedacosDaPessoa(codigo), ordenados(NomeSegurado::pedacos(novo.nome)));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico = ?"), {novo.nome}), 1);
    }
};

QUORVEL_TEST_MAIN(TstColacoes)
#include "tst_colacoes.moc"
