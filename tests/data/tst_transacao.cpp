#include "TestSupport.h"
#include "data/Conflito.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"

#include <QApplication>
#include <QtTest>
#include <optional>
#include <stdexcept>

// Units of work: an inner guard is a savepoint that undoes only itself; an exception that leaves the
// outermost guard undoes everything; a closed connection leaves the old guards harmless.
class TstTransacao : public QObject {
    Q_OBJECT

    // A save of its own unit: two rows; `desiste` leaves after the first row without commit (a save
    // that finds nothing more to do), `falha` throws after both.
    static void grava(int lote, bool desiste = false, bool falha = false) {
        Transacao t;
        Sql::executa(QStringLiteral("INSERT INTO tmp_lote (lote, n) VALUES (?, 1)"), {lote});
        if (desiste)
            return;
        Sql::executa(QStringLiteral("INSERT INTO tmp_lote (lote, n) VALUES (?, 2)"), {lote});
        if (falha)
            throw std::runtime_error("falhou no meio");
        t.commit();
    }

    static QString linhas() {
        return Sql::valor(QStringLiteral("SELECT group_concat(lote, '.', n ORDER BY lote, n) FROM tmp_lote"))
            .toString();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("CREATE TABLE tmp_lote (lote int, n int) ENGINE=InnoDB"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // What each import says of a line another station kept it from writing.
    void mensagemLinhaEmConflito_data() {
        QTest::addColumn<bool>("extrato");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("baixada");
        QTest::addColumn<bool>("reimporta");
        QTest::addColumn<QString>("texto");
        const QString meio = QStringLiteral(": outra estação está gravando os mesmos registros. ");
        QTest::newRow("planilha") << false << "CPF: 123" << false << true
                                  << "A linha 3 da planilha (CPF: 123) não foi gravada" + meio +
                                         "As linhas anteriores estão gravadas; importe a planilha novamente "
                                         "para concluir.";
        QTest::newRow("extrato baixado") << true << "Apólice: A-1" << true << true
                                         << "A linha 3 do extrato (Apólice: A-1) não foi baixada" + meio +
                                                "As linhas anteriores estão baixadas; importe o extrato "
                                                "novamente para concluir.";
        QTest::newRow("extrato gravado") << true << "Proposta: P-1" << false << true
                                         << "A linha 3 do extrato (Proposta: P-1) não foi gravada" + meio +
                                                "As linhas anteriores estão gravadas; importe o extrato "
                                                "novamente para concluir.";
        QTest::newRow("sem chave") << false << QString() << false << false
                                   << "A linha 3 da planilha não foi gravada" + meio +
                                          "As linhas anteriores estão gravadas.";
    }
    void mensagemLinhaEmConflito() {
        QFETCH(bool, extrato);
        QFETCH(QString, chave);
        QFETCH(bool, baixada);
        QFETCH(bool, reimporta);
        QFETCH(QString, texto);
        QCOMPARE(MensagemLinhaEmConflito(3, extrato, chave, baixada, reimporta), texto);
    }
    // A unit that collides `conflitos` times (then answers true): the import goes on with its answer
    // while the retries of a deadlock last, gives up on a deadlock that stayed and at once on a lock
    // waited for too long, and lets any other failure, or a conflict inside an open transaction, go to
    // the caller.
    void repeteOuDesisteEmConflito_data() {
        QTest::addColumn<int>("conflitos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("emTransacao");
        QTest::addColumn<int>("execucoes");
        QTest::addColumn<QString>("fim"); // "true", "desistiu" or "lancou"
        QTest::newRow("sem conflito") << 0 << "1213" << false << 1 << "true";
        QTest::newRow("passa na segunda") << 1 << "1213" << false << 2 << "true";
        QTest::newRow("espera não se repete") << 1 << "1205" << false << 1 << "desistiu";
        QTest::newRow("conflito que ficou") << 99 << "1213" << false << kTentativasConflito << "desistiu";
        QTest::newRow("outra falha") << 1 << "1062" << false << 1 << "lancou";
        QTest::newRow("dentro de transação") << 1 << "1213" << true << 1 << "lancou";
    }
    void repeteOuDesisteEmConflito() {
        QFETCH(int, conflitos);
        QFETCH(QString, codigo);
        QFETCH(bool, emTransacao);
        QFETCH(int, execucoes);
        QFETCH(QString, fim);
        int vezes = 0;
        const auto unidade = [&] {
            if (++vezes <= conflitos)
                throw ErroBanco(QStringLiteral("conflito"), codigo);
            return true;
        };
        std::optional<Transacao> aberta;
        if (emTransacao)
            aberta.emplace();
        QString resultado;
        try {
            const std::optional<bool> r = RepeteOuDesisteEmConflito(unidade);
            resultado = r ? QStringLiteral("true") : QStringLiteral("desistiu");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.codigo(), codigo);
            resultado = QStringLiteral("lancou");
        }
        QCOMPARE(resultado, fim);
        QCOMPARE(vezes, execucoes);
    }

    // A row another station holds: the unit waits once, for the session's limit, and the user is told
    // at once that another station holds the record, with the wait cursor shown while it waited.
    void esperaPorOutraEstacaoNaoSeRepete() {
        Sql::executa(QStringLiteral("DELETE FROM tmp_lote"));
        Sql::executa(QStringLiteral("INSERT INTO tmp_lote (lote, n) VALUES (1, 1)"));
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra-estacao"));
        QVERIFY(outra.open());
        const auto fecha = qScopeGuard([&] {
            outra.close();
            outra = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("outra-estacao"));
        });
        QSqlQuery segura(outra);
        QVERIFY(segura.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(segura.exec(QStringLiteral("SELECT * FROM tmp_lote FOR UPDATE")));
        Sql::executa(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        int vezes = 0;
        int cursor = -1;
        try {
            RepeteEmConflito([&] {
                ++vezes;
                if (const QCursor* c = QApplication::overrideCursor())
                    cursor = c->shape();
                Transacao t;
                Sql::executa(QStringLiteral("UPDATE tmp_lote SET n = 2 WHERE lote = 1"));
                t.commit();
            });
            QFAIL("a espera pela outra estação passou");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.codigo(), QStringLiteral("1205"));
            QCOMPARE(e.texto(),
                     QStringLiteral(
                         "Outra estação está gravando o mesmo registro. Tente novamente em instantes."));
        }
        QCOMPARE(vezes, 1);
        QCOMPARE(cursor, int(Qt::WaitCursor));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(segura.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(dm().conecta(ConfigBanco::carrega()));
    }

    // Every session of the program waits for another station's rows and tables as long as a screen
    // should; a batch run waits longer while it lasts, with the wait cursor shown.
    void limitesDeEspera() {
        const auto limites = [] {
            return Sql::valor(QStringLiteral("SELECT CONCAT(@@session.innodb_lock_wait_timeout, '/', "
                                             "@@session.lock_wait_timeout)"))
                .toString();
        };
        QVERIFY(dm().conecta(ConfigBanco::carrega()));
        QCOMPARE(limites(), QStringLiteral("10/10"));
        {
            const EsperaDeLote lote;
            QCOMPARE(limites(), QStringLiteral("50/50"));
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            { const EsperaDeLote dentro; }
            QCOMPARE(limites(), QStringLiteral("50/50"));
        }
        QCOMPARE(limites(), QStringLiteral("10/10"));
        QVERIFY(!QApplication::overrideCursor());
        // The connection of the confirmed reads too (the program's own finds no row there).
        const QVariant principal = Sql::valor(QStringLiteral("SELECT CONNECTION_ID()"));
        Transacao t;
        Sql::valor(QStringLiteral("SELECT 1")); // a read: the transaction's snapshot is older now
        QCOMPARE(
            Sql::valorConfirmado(QStringLiteral("SELECT CONCAT(@@session.innodb_lock_wait_timeout, '/', "
                                                "@@session.lock_wait_timeout) WHERE CONNECTION_ID() <> ?"),
                                 {principal})
                .toString(),
            QStringLiteral("10/10"));
    }

    void init() {
        if (!dm().conectado())
            QVERIFY(dm().conecta(ConfigBanco::carrega()));
        Sql::executa(QStringLiteral("DELETE FROM tmp_lote"));
    }

    void loteComEtapaAbandonadaGuardaAsOutras() {
        {
            Transacao lote;
            grava(1);
            grava(2, true);
            grava(3);
            QCOMPARE(dm().profundidadeTransacao(), 1);
            lote.commit();
        }
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(linhas(), QStringLiteral("1.1,1.2,3.1,3.2"));
    }

    void excecaoNaTerceiraDesfazOLote() {
        try {
            Transacao lote;
            grava(1);
            grava(2, true);
            grava(3, false, true);
            lote.commit();
            QFAIL("a terceira gravação devia ter falhado");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(linhas(), QString());
        // The connection goes on: the next unit commits.
        grava(4);
        QCOMPARE(linhas(), QStringLiteral("4.1,4.2"));
    }

    void etapasAninhadasEmTresNiveis() {
        Transacao lote;
        grava(1);
        {
            Transacao etapa;
            grava(2);
            grava(3, true);
            // The failed write of an inner step, caught there, leaves the rest of the step.
            try {
                grava(5, false, true);
            } catch (const std::runtime_error&) {
            }
            etapa.commit();
        }
        {
            Transacao etapa;
            grava(6);
        } // abandoned with what it wrote
        lote.commit();
        QCOMPARE(linhas(), QStringLiteral("1.1,1.2,2.1,2.2"));
    }

    void guardaSozinhaSemCommitNaoGrava() {
        grava(7, true);
        QCOMPARE(linhas(), QString());
        QCOMPARE(dm().profundidadeTransacao(), 0);
    }

    void conexaoFechadaZeraAProfundidade() {
        {
            Transacao lote;
            grava(1);
            Transacao etapa;
            dm().desconecta(); // what MostraErroBanco does on a lost connection
            QCOMPARE(dm().profundidadeTransacao(), 0);
            QVERIFY(dm().conecta(ConfigBanco::carrega()));
            // A guard of the closed session cannot claim its work was saved.
            QVERIFY_THROWS_EXCEPTION(ErroBanco, etapa.commit());
            QVERIFY_THROWS_EXCEPTION(ErroBanco, lote.commit());
        }
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(linhas(), QString());
        grava(8);
        QCOMPARE(linhas(), QStringLiteral("8.1,8.2"));
    }
};

QUORVEL_TEST_MAIN(TstTransacao)
#include "tst_transacao.moc"
