/*
 * Each request test starts from its tables cleared and one request inserted fresh into incexc,
 * which the screen, opened as the active one for ANA's session, then shows. Next the `outra`
 * statement, if any, runs through the external client with %1 set to the database name and %2 to
 * the request's code, so the change comes from a connection the screen does not hold. The screen
 * then saves, deletes or anticipates, and the slot checks the messages RoteiroTeste recorded, the
 * audit rows, and the row as stored, read through pedidoGravado or conta_produtor.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Inclusion and exclusion of lives beside another station: a request the list shows, changed or deleted
// by another station (the mariadb client, a process of its own), is then changed, deleted or anticipated
// on the screen: refused with nothing written, the other's work intact. With nothing done elsewhere the
// write goes through, and so does the screen's next one.
class TstIncExcEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    // The stored name, value and status joined with '|', or an empty string once the row is gone;
    // the _data rows give their expected result in this form.
    static QString pedidoGravado(int codigo) {
        return Sql::valor(
                   QStringLiteral("SELECT CONCAT_WS('|', nome, valor, status) FROM incexc WHERE codigo = ?"),
                   {codigo})
            .toString();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ANA has posvenda '5', the level the anticipation button needs.
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, posvenda) VALUES ('ANA', 'x', '5')"));
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SAUDE', 'ALFA')"));
        // Producer 245 receives the anticipations when no other producer is configured.
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) "
                                    "VALUES (245, 'F', 'POS VENDA', 'POSVENDA', 'VEND', 'S')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each row holds the other station's statement (empty for none), whether the screen deletes
    // rather than saves, and the stored row expected at the end. "nada, grava" saves twice, so its
    // value is the second save's 222,50.
    void pedidoDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("depois");
        QTest::newRow("nada, grava") << QString() << false << "BENEFICIARIO|222.5|C";
        QTest::newRow("nada, exclui") << QString() << true << "";
        // The save is refused, then repeated from the refreshed panel, so the screen's 150
        // replaces the other's 999.
        QTest::newRow("valor mudado, grava")
            << "UPDATE %1.incexc SET valor = 999 WHERE codigo = %2" << false << "BENEFICIARIO|150|C";
        // A status change alone still refuses the delete; the delete from the refreshed panel then
        // goes through.
        QTest::newRow("status mudado, exclui")
            << "UPDATE %1.incexc SET status = 'N' WHERE codigo = %2" << true << "";
        QTest::newRow("excluído, grava") << "DELETE FROM %1.incexc WHERE codigo = %2" << false << "";
        QTest::newRow("excluído, exclui") << "DELETE FROM %1.incexc WHERE codigo = %2" << true << "";
    }
    void pedidoDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, depois);
        // Cleared so that this request is the only row listed and the audit counts start from
        // zero.
        Sql::executa(QStringLiteral("DELETE FROM incexc"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        // Today's inclusion with value 100 and status 'E', which the screen lists on opening.
        Sql::executa(QStringLiteral(
            "INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, status, "
            "nomeempresa) VALUES (CURDATE(), 'I', 'PROC1', 'BENEFICIARIO', "
            "(SELECT codigo FROM clientes WHERE fantasia = 'ALFA'), 100, 'TITULAR', 'E', "
            "'EMPRESA')"));
        // Key of the new request, put into the other station's statement and read back by
        // pedidoGravado.
        const int codigo = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmIncExcVidas>(nullptr, m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        // The panel shows the value in comma format.
        QCOMPARE(f->edvalor->text(), QStringLiteral("100,00"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(codigo)), 0);
        // Saves through the buttons: Alterar, value and status typed, Gravar; "CONCLUIDO" is
        // stored as 'C'.
        const auto grava = [&f](const QString& valor) {
            f->btalterar->click();
            f->edvalor->setText(valor);
            f->cbstatus->setEditText(QStringLiteral("CONCLUIDO"));
            f->btgravar->click();
        };
        if (exclui) {
            // Yes to the delete confirmation.
            roteiro.responde(Mensagens::Sim);
            f->btexcluir->click();
        } else {
            grava(QStringLiteral("150,00"));
        }
        if (outra.isEmpty()) {
            // With nothing done elsewhere, a save shows no message and a delete only its
            // confirmation.
            QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
            if (!exclui) {
                // The list was read again after the save: the next change compares with the row as written.
                grava(QStringLiteral("222,50"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
            // One audit row per write: a delete, or two saves.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'")),
                     exclui ? 1 : 2);
        } else {
            // A DELETE statement means the row is gone, which changes the refusal's wording.
            const bool excluido = outra.startsWith(QLatin1String("DELETE"));
            QCOMPARE(roteiro.ultimoTexto(),
                     excluido ? QStringLiteral("A solicitação de BENEFICIARIO do processo PROC1 foi "
                                               "excluída em outra estação.")
                              : QStringLiteral("A solicitação de BENEFICIARIO do processo PROC1 foi "
                                               "alterada em outra estação: consulte-a de novo."));
            // The refused write left no audit row.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'")), 0);
            // Browsing, the panel shows the request as stored now (nothing when it is gone); the change or
            // deletion from there is written over the other station's.
            QVERIFY(!f->modo()->emEdicao());
            // Clears the recorded messages, so the count below holds only those of the second
            // attempt.
            roteiro.limpa();
            if (excluido) {
                // A request that no longer exists shows nothing, and nothing more is tried.
                QCOMPARE(f->edvalor->text(), QString());
            } else {
                // The panel shows the other station's value when it changed it, otherwise the
                // value it had.
                QCOMPARE(f->edvalor->text(), outra.contains(QLatin1String("999")) ? QStringLiteral("999,00")
                                                                                  : QStringLiteral("100,00"));
                if (exclui) {
                    roteiro.responde(Mensagens::Sim);
                    f->btexcluir->click();
                } else {
                    grava(QStringLiteral("150,00"));
                }
                // The second attempt is not refused: a save shows nothing, a delete only its
                // confirmation.
                QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
            }
        }
        QCOMPARE(pedidoGravado(codigo), depois);
    }

    // "Antecipar Comissão" credits the value the panel shows: after another station changed the request's
    // value, it is refused with the rule's wording and nothing is credited. With the request as shown, the
    // value shown is credited.
    void antecipacaoDoPedidoMostrado_data() {
        // The amount expected to be credited, in centavos.
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("creditado"); // centavos
        QTest::newRow("nada") << QString() << 10000;
        QTest::newRow("valor mudado") << "UPDATE %1.incexc SET valor = 300 WHERE codigo = %2" << 0;
    }
    void antecipacaoDoPedidoMostrado() {
        QFETCH(QString, outra);
        QFETCH(int, creditado);
        // Cleared so that the credit summed below comes only from this run.
        for (const char* t : {"incexc", "rastro", "conta_produtor"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Producer 245 is put back if missing; IGNORE keeps an existing row from making the insert
        // fail.
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) "
                           "VALUES (245, 'F', 'POS VENDA', 'POSVENDA', 'VEND', 'S')"));
        Sql::executa(QStringLiteral(
            "INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, status, "
            "nomeempresa) VALUES (CURDATE(), 'I', 'PROC2', 'BENEFICIARIO', "
            "(SELECT codigo FROM clientes WHERE fantasia = 'ALFA'), 100, 'TITULAR', 'E', 'EMPRESA')"));
        const int codigo = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmIncExcVidas>(nullptr, m_ctx);
        QCOMPARE(f->edvalor->text(), QStringLiteral("100,00"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(codigo)), 0);
        // Yes is queued for "Confirma Liberação?", asked by the anticipation button clicked next.
        roteiro.responde(Mensagens::Sim);
        f->btcalcular->click();
        // With nothing changed only the question is shown; with the value changed the refusal
        // follows it.
        if (outra.isEmpty())
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Liberação?")});
        else
            QCOMPARE(roteiro.textos(),
                     (QStringList{QStringLiteral("Confirma Liberação?"),
                                  QStringLiteral("A solicitação de BENEFICIARIO do processo PROC2 foi "
                                                 "alterada em outra estação: consulte-a de novo.")}));
        // Credits to producer 245 summed and turned into whole centavos, so 100 gives 10000;
        // COALESCE gives 0 when nothing was credited.
        QCOMPARE(conta(QStringLiteral("SELECT COALESCE(CAST(ROUND(SUM(credito) * 100) AS SIGNED), 0) FROM "
                                      "conta_produtor WHERE vendedor = 245")),
                 creditado);
    }

    // "Antecipar Comissão" credits the request as the list showed it: a request another station changed
    // since is refused with nothing credited, and the panel then shows it as stored; from there it is
    // credited with what it shows.
    void antecipacaoDeOutraEstacao_data() {
        // mostrado is the panel's value after the refusal, credito the credit and process expected
        // at the end, joined with '|'. With the process changed the value stays 100 and the credit
        // goes to PROC2.
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("credito");
        QTest::newRow("nada") << QString() << "100,00"
                              << "100|PROC1";
        QTest::newRow("valor mudado") << "UPDATE %1.incexc SET valor = 999 WHERE codigo = %2"
                                      << "999,00"
                                      << "999|PROC1";
        QTest::newRow("processo mudado") << "UPDATE %1.incexc SET proposta = 'PROC2' WHERE codigo = %2"
                                         << "100,00"
                                         << "100|PROC2";
    }
    void antecipacaoDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(QString, mostrado);
        QFETCH(QString, credito);
        for (const char* t : {"incexc", "rastro", "conta_produtor"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral(
            "INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, status, "
            "nomeempresa) VALUES (CURDATE(), 'I', 'PROC1', 'BENEFICIARIO', "
            "(SELECT codigo FROM clientes WHERE fantasia = 'ALFA'), 100, 'TITULAR', 'E', 'EMPRESA')"));
        const int codigo = int(Sql::ultimoId());
        // Amount and process of the credit row, one at most here.
        const auto creditado = [] {
            return Sql::valor(QStringLiteral("SELECT CONCAT_WS('|', credito, proposta) FROM conta_produtor"))
                .toString();
        };
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmIncExcVidas>(nullptr, m_ctx);
        QCOMPARE(f->edvalor->text(), QStringLiteral("100,00"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(codigo)), 0);
        roteiro.responde(Mensagens::Sim); // "Confirma Liberação?"
        f->btcalcular->click();
        // After the refusal nothing was credited or audited and the panel shows the row as now
        // stored; a second Yes credits what it shows.
        if (!outra.isEmpty()) {
            QCOMPARE(roteiro.ultimoTexto(),
                     QStringLiteral("A solicitação de BENEFICIARIO do processo PROC1 foi "
                                    "alterada em outra estação: consulte-a de novo."));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
            QCOMPARE(f->edvalor->text(), mostrado);
            roteiro.responde(Mensagens::Sim);
            f->btcalcular->click();
        }
        // Either path ends with exactly one credit.
        QCOMPARE(creditado(), credito);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 1);
    }
};

QUORVEL_TEST_MAIN(TstIncExcEstacoes)
#include "tst_incexcestacoes.moc"
