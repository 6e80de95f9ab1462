#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmContasCorrentes.h"
#include "ui/ConvencoesModo.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// "Financeiro - Contas Correntes" beside another station (the mariadb client, a process of its own): the
// account the panel shows and the year row its start balance comes from, changed or deleted by the other
// station after the screen showed them, are then saved or deleted on the screen: refused with nothing
// written, the other's work intact. The year's month totals are the financial processing's: rebuilt
// meanwhile, they refuse nothing. With nothing done elsewhere the save is written, and so is the next one.
class TstContasEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    const QString m_ano = QString::number(QDate::currentDate().year());

    QString estado() const {
        return Sql::valor(
                   QStringLiteral("SELECT CONCAT_WS('|', c.descricao, s.SaldoAnt, s.cred1) FROM "
                                  "contascorrente c LEFT JOIN contascorrente_saldo s ON s.conta = c.conta "
                                  "AND s.ano = ? WHERE c.conta = 'BB'"),
                   {m_ano})
            .toString();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void contaDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("depois");
        const QString conta =
            QStringLiteral("A conta BB - BANCO foi alterada em outra estação: consulte-a de novo.");
        const QString saldo = QStringLiteral("O saldo de %1 da conta BB foi alterado em outra estação: "
                                             "consulte-o de novo.")
                                  .arg(m_ano);
        QTest::newRow("nada, grava") << QString() << false << QString() << "BANCO DE NOVO|100|5";
        QTest::newRow("nada, exclui") << QString() << true << QString() << "";
        const QString excluida = QStringLiteral("A conta BB - BANCO foi excluída em outra estação.");
        QTest::newRow("descrição mudada, grava")
            << "UPDATE %1.contascorrente SET descricao = 'OUTRO BANCO' WHERE conta = 'BB'" << false << conta
            << "BANCO DE NOVO|100|5";
        QTest::newRow("agência mudada, exclui")
            << "UPDATE %1.contascorrente SET agencia = 77 WHERE conta = 'BB'" << true << conta << "";
        QTest::newRow("excluída, grava")
            << "DELETE FROM %1.contascorrente WHERE conta = 'BB'" << false << excluida << "";
        QTest::newRow("excluída, exclui")
            << "DELETE FROM %1.contascorrente WHERE conta = 'BB'" << true << excluida << "";
        QTest::newRow("saldo do ano mudado, grava")
            << "UPDATE %1.contascorrente_saldo SET SaldoAnt = 250 WHERE conta = 'BB'" << false << saldo
            << "BANCO DE NOVO|250|5";
        QTest::newRow("meses refeitos pelo processamento, grava")
            << "UPDATE %1.contascorrente_saldo SET cred1 = 8 WHERE conta = 'BB'" << false << QString()
            << "BANCO DE NOVO|100|8";
    }
    void contaDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, mensagem);
        QFETCH(QString, depois);
        for (const char* t : {"contascorrente", "contascorrente_saldo", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral(
            "INSERT INTO contascorrente (conta, descricao, agencia) VALUES ('BB', 'BANCO', 1)"));
        Sql::executa(
            QStringLiteral(
                "INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt, cred1) VALUES ('BB', ?, 100, 5)"),
            {m_ano});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmContasCorrentes>(nullptr, m_ctx);
        QCOMPARE(f->contaExibida(), QStringLiteral("BB"));
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("100,00"));
        // The clerk looks at the account with the focus off the year (leaving the year reads the account
        // again, a fresh read the panel then shows).
        f->btalterar->setFocus();
        QCoreApplication::processEvents();
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        const auto grava = [&f](const QString& descricao) {
            f->btalterar->click();
            f->EdDescricao->setText(descricao);
            f->btgravar->click();
        };
        const QString daOutra = estado();
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            f->btexcluir->click();
        } else {
            grava(QStringLiteral("BANCO NOVO"));
        }
        if (mensagem.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
            if (!exclui) {
                QVERIFY(!f->modo()->emEdicao());
                // The panel shows the account as read again after the save: the next one is written too.
                grava(QStringLiteral("BANCO DE NOVO"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            QCOMPARE(roteiro.ultimoTexto(), mensagem);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
            QCOMPARE(estado(), daOutra);
            // Browsing, the panel shows the account and its year as stored now (nothing when it is gone);
            // the save or deletion from there is written.
            QVERIFY(!f->modo()->emEdicao());
            roteiro.limpa();
            if (outra.startsWith(QLatin1String("DELETE"))) {
                QCOMPARE(f->contaExibida(), QString());
            } else if (exclui) {
                QCOMPARE(f->EdAgencia->text(), QStringLiteral("77"));
                roteiro.responde(Mensagens::Sim);
                f->btexcluir->click();
                QCOMPARE(roteiro.quantidade(), 1);
            } else {
                grava(QStringLiteral("BANCO DE NOVO"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
        }
        QCOMPARE(estado(), depois);
    }
};

QUORVEL_TEST_MAIN(TstContasEstacoes)
#include "tst_contasestacoes.moc"
