#include "TestSupport.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"

#include <QDateTime>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// A row a screen loaded is written back or deleted only while it is still as loaded: another station's
// change or deletion since refuses the write with nothing written; the station's own earlier write never
// refuses its next one.
class TstRegistroCarregado : public QObject {
    Q_OBJECT

    // The other station: a connection of its own, committing each statement at once.
    QSqlDatabase m_outra;

    void outraEstacao(const QString& sql) {
        QSqlQuery q(m_outra);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    static RegistroCarregado carrega(int codigo) {
        return CarregaRegistro(QStringLiteral("tmp_carregado"), QStringLiteral("codigo"), codigo);
    }

    // The screen's save: the check, the write of the name, the row as left.
    static RegistroCarregado grava(const RegistroCarregado& c, const QString& nome) {
        Transacao t;
        ConfereCarregado(c, MensagemAlteradoEmOutraEstacao(QStringLiteral("O registro ") +
                                                           c.valor(QStringLiteral("nome")).toString()));
        Sql::executa(QStringLiteral("UPDATE tmp_carregado SET nome = ? WHERE codigo = ?"),
                     {nome, c.valor(QStringLiteral("codigo"))});
        RegistroCarregado novo = RecarregaRegistro(c);
        t.commit();
        return novo;
    }

    static void restaura() {
        Sql::executa(QStringLiteral("DELETE FROM tmp_carregado"));
        Sql::executa(QStringLiteral(
            "INSERT INTO tmp_carregado (codigo, nome, valor, taxa, data, momento, ativo, obs) VALUES "
            "(1, 'ALFA', 1000.10, 0.1 + 0.2, '2024-06-10', '2024-06-10 08:30:00', 'S', NULL), "
            "(2, 'BETA', 0, 1e-7, '0000-00-00', NULL, NULL, '')"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("CREATE TABLE tmp_carregado (codigo int PRIMARY KEY, nome varchar(40), valor "
                           "double, taxa double, "
                           "data date, momento datetime, ativo char(1), obs varchar(40)) ENGINE=InnoDB"));
        m_outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra-estacao"));
        QVERIFY(m_outra.open());
    }
    void cleanupTestCase() {
        m_outra.close();
        m_outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra-estacao"));
        TestSupport::removeBanco();
    }

    // Another station's change of any column the screen loaded, or its deletion, refuses the save; the
    // row stays as that station left it. A change that leaves every column as it was (the same value
    // written again) refuses nothing.
    void mudancaDeOutraEstacaoRecusa_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("nada") << QString() << false;
        QTest::newRow("mesmo valor regravado")
            << "UPDATE tmp_carregado SET valor = 1000.10 WHERE codigo = 1" << false;
        QTest::newRow("texto") << "UPDATE tmp_carregado SET obs = 'NOTA' WHERE codigo = 1" << true;
        QTest::newRow("valor em um centavo")
            << "UPDATE tmp_carregado SET valor = 1000.11 WHERE codigo = 1" << true;
        QTest::newRow("taxa nas últimas casas")
            << "UPDATE tmp_carregado SET taxa = 0.3 + 1e-9 WHERE codigo = 1" << true;
        QTest::newRow("data") << "UPDATE tmp_carregado SET data = '2024-06-11' WHERE codigo = 1" << true;
        QTest::newRow("hora") << "UPDATE tmp_carregado SET momento = '2024-06-10 08:30:01' WHERE codigo = 1"
                              << true;
        QTest::newRow("vazio para nulo") << "UPDATE tmp_carregado SET ativo = NULL WHERE codigo = 1" << true;
        QTest::newRow("caixa da letra") << "UPDATE tmp_carregado SET nome = 'Alfa' WHERE codigo = 1" << true;
        QTest::newRow("excluído") << "DELETE FROM tmp_carregado WHERE codigo = 1" << true;
        QTest::newRow("outra linha") << "UPDATE tmp_carregado SET obs = 'NOTA' WHERE codigo = 2" << false;
    }
    void mudancaDeOutraEstacaoRecusa() {
        QFETCH(QString, outra);
        QFETCH(bool, recusa);
        restaura();
        const RegistroCarregado c = carrega(1);
        QVERIFY(!c.vazio());
        if (!outra.isEmpty())
            outraEstacao(outra);
        const QString antes =
            Sql::valor(QStringLiteral("SELECT CONCAT_WS('|', nome, valor, obs) FROM tmp_carregado WHERE "
                                      "codigo = 1"))
                .toString();
        try {
            grava(c, QStringLiteral("ALFA SEGUROS"));
            QVERIFY2(!recusa, "a gravação passou sobre a mudança da outra estação");
            QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM tmp_carregado WHERE codigo = 1")).toString(),
                     QStringLiteral("ALFA SEGUROS"));
        } catch (const RegistroAlterado& r) {
            QVERIFY2(recusa, qPrintable(r.mensagem()));
            QCOMPARE(r.mensagem(), outra.startsWith(QLatin1String("DELETE"))
                                       ? QStringLiteral("O registro ALFA foi excluído em outra estação.")
                                       : QStringLiteral("O registro ALFA foi alterado em outra estação: "
                                                        "consulte-o de novo."));
            QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT_WS('|', nome, valor, obs) FROM tmp_carregado "
                                               "WHERE codigo = 1"))
                         .toString(),
                     antes);
        }
    }

    // A row gone is told as a deletion, from the message of a changed row the caller gives: its gender and
    // number kept, a message of another shape as it is.
    void mensagemDoExcluido_data() {
        QTest::addColumn<QString>("alterado");
        QTest::addColumn<QString>("excluido");
        QTest::newRow("masculino") << MensagemAlteradoEmOutraEstacao(QStringLiteral("O cliente 12 - ALFA"))
                                   << "O cliente 12 - ALFA foi excluído em outra estação.";
        QTest::newRow("feminino") << MensagemAlteradoEmOutraEstacao(QStringLiteral("A proposta 7"), true)
                                  << "A proposta 7 foi excluída em outra estação.";
        QTest::newRow("plural") << "Os parâmetros foram alterados em outra estação: consulte-os de novo."
                                << "Os parâmetros foram excluídos em outra estação.";
        QTest::newRow("outra forma") << "Registro em uso."
                                     << "Registro em uso.";
    }
    void mensagemDoExcluido() {
        QFETCH(QString, alterado);
        QFETCH(QString, excluido);
        QCOMPARE(MensagemDoExcluido(alterado), excluido);
    }

    // The station's own saves follow each other with no refusal: each one's row as left is what the
    // next compares with. Only another station's save in between refuses.
    void gravacoesDaPropriaEstacao() {
        restaura();
        RegistroCarregado c = carrega(2);
        c = grava(c, QStringLiteral("BETA 1"));
        c = grava(c, QStringLiteral("BETA 2"));
        c = grava(c, QStringLiteral("BETA 2"));
        QCOMPARE(c.valor(QStringLiteral("nome")).toString(), QStringLiteral("BETA 2"));
        outraEstacao(QStringLiteral("UPDATE tmp_carregado SET nome = 'GAMA' WHERE codigo = 2"));
        QVERIFY_THROWS_EXCEPTION(RegistroAlterado, grava(c, QStringLiteral("BETA 3")));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM tmp_carregado WHERE codigo = 2")).toString(),
                 QStringLiteral("GAMA"));
    }

    // What a grid loaded beside the table's columns (a joined name, a computed column) is not compared;
    // an empty RegistroCarregado (a new record) compares nothing.
    void soAsColunasDaTabela() {
        restaura();
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT T.*, 'OUTRA COISA' AS apelido, NOW(6) AS agora "
                                                  "FROM tmp_carregado T WHERE T.codigo = 1"));
        QVERIFY(q.next());
        const RegistroCarregado c(QStringLiteral("tmp_carregado"), QStringLiteral("codigo"), q.record());
        grava(c, QStringLiteral("ALFA 1"));
        QCOMPARE(ConfereCarregado(RegistroCarregado(), QStringLiteral("x")).count(), 0);
    }

    // The receivables' overdue charges are rebuilt by any station's search: a search that rewrote them
    // since the document was loaded (computed them on a document whose charges were reset, or reset them
    // again) refuses nothing; a settlement does.
    void encargosReconstruidosNaoContam() {
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral(
            "INSERT INTO docreceber (cod, cliente, tipo, doc, emissao, vencto, valor, liquido, valoratraso) "
            "VALUES (901, 1, 'BL', 'R1', '2024-01-02', '2024-02-02', 1000, 1000, 1000)"));
        const RegistroCarregado c = CarregaRegistro(QStringLiteral("docreceber"), QStringLiteral("cod"), 901);
        outraEstacao(QStringLiteral("UPDATE docreceber SET atraso = 30, juros1 = 10, multa1 = 20, "
                                    "valoratraso = 1030 WHERE cod = 901"));
        {
            Transacao t;
            QCOMPARE(ConfereCarregado(c, QStringLiteral("alterado")).value(QStringLiteral("atraso")).toInt(),
                     30);
            t.commit();
        }
        const RegistroCarregado calculados =
            CarregaRegistro(QStringLiteral("docreceber"), QStringLiteral("cod"), 901);
        outraEstacao(QStringLiteral("UPDATE docreceber SET atraso = NULL, juros1 = NULL, multa1 = NULL, "
                                    "valoratraso = liquido WHERE cod = 901"));
        {
            Transacao t;
            ConfereCarregado(calculados, QStringLiteral("alterado"));
            t.commit();
        }
        outraEstacao(
            QStringLiteral("UPDATE docreceber SET pgto = '2024-03-01', valorpago = 400, liquido = 400 "
                           "WHERE cod = 901"));
        Transacao t;
        QVERIFY_THROWS_EXCEPTION(RegistroAlterado, ConfereCarregado(c, QStringLiteral("alterado")));
    }

    // The check waits for a station still writing the row and compares with what it committed.
    void esperaQuemGrava() {
        restaura();
        const RegistroCarregado c = carrega(1);
        // The other station, a process of its own: changes the row, says so, holds it two seconds, commits.
        QProcess outra;
        outra.start(QStringLiteral("mariadb"),
                    {QStringLiteral("--socket=") + TestSupport::socketServidor(),
                     QStringLiteral("--unbuffered"), QStringLiteral("--batch"),
                     QStringLiteral("--skip-column-names"), TestSupport::nomeBanco(), QStringLiteral("-e"),
                     QStringLiteral("START TRANSACTION; UPDATE tmp_carregado SET obs = 'DA OUTRA' WHERE "
                                    "codigo = 1; SELECT 'presa'; DO SLEEP(2); COMMIT;")});
        QVERIFY(outra.waitForReadyRead(20000));
        QCOMPARE(outra.readAllStandardOutput().trimmed(), QByteArray("presa"));
        QVERIFY_THROWS_EXCEPTION(RegistroAlterado, grava(c, QStringLiteral("ALFA 2")));
        QVERIFY(outra.waitForFinished(10000));
        QCOMPARE(outra.exitCode(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT obs FROM tmp_carregado WHERE codigo = 1")).toString(),
                 QStringLiteral("DA OUTRA"));
    }

    // Values read of one column, whichever protocol read them.
    void mesmoValorLido_data() {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("mesmo");
        const QVariant nuloTexto(QMetaType(QMetaType::QString));
        QTest::newRow("nulos de tipos diferentes")
            << nuloTexto << QVariant(QMetaType(QMetaType::Int)) << true;
        QTest::newRow("nulo e vazio") << nuloTexto << QVariant(QString()) << false;
        QTest::newRow("inteiros de larguras diferentes") << QVariant(7) << QVariant(qlonglong(7)) << true;
        QTest::newRow("double e texto de 15 dígitos")
            << QVariant(0.1 + 0.2) << QVariant(QString::number(0.1 + 0.2, 'g', 15).toDouble()) << true;
        QTest::newRow("centavo") << QVariant(1000.10) << QVariant(1000.11) << false;
        QTest::newRow("data") << QVariant(QDate(2024, 6, 10)) << QVariant(QDate(2024, 6, 10)) << true;
        QTest::newRow("data inválida e data") << QVariant(QDate()) << QVariant(QDate(2024, 6, 10)) << false;
        QTest::newRow("texto com branco no fim")
            << QVariant(QStringLiteral("A ")) << QVariant(QStringLiteral("A")) << false;
    }
    void mesmoValorLido() {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, mesmo);
        QCOMPARE(MesmoValorLido(a, b), mesmo);
        QCOMPARE(MesmoValorLido(b, a), mesmo);
    }
};

QUORVEL_TEST_MAIN(TstRegistroCarregado)
#include "tst_registrocarregado.moc"
