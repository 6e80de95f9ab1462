#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "shell/UnitFrmParametros.h"

#include <QLineEdit>
#include <QtTest>

// The parameters beside another station: the form read the row when it opened; another station (the
// mariadb client, a process of its own) changes it meanwhile; F5 then refuses with nothing written, and
// the other's values stay. The columns the form neither shows nor writes (the receipt counter, the
// receivables' tax rate) are other operations': a change of them refuses nothing. The form's own save
// never refuses its next one.
class TstParametrosEstacoes : public QObject {
    Q_OBJECT

    static QString juros() {
        return Sql::valor(
                   QStringLiteral("SELECT CONCAT_WS('|', Juros1, Multa1, pathcomvend) FROM parametros"))
            .toString();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, parametros) VALUES ('ANA', '', '5')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // After a refusal the fields show the row as stored now (the other station's values, nothing typed
    // kept), and F5 from there is written over them.
    void outraEstacaoAntesDoF5_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusa");    // empty: written
        QTest::addColumn<QString>("mostrados"); // Juros and the folder the form shows after the refusal
        QTest::addColumn<QString>("depois");
        const QString alterados =
            QStringLiteral("Os parâmetros foram alterados em outra estação: consulte-os de novo.");
        QTest::newRow("nada") << QString() << QString() << QString() << "3|2|PASTA";
        QTest::newRow("juros mudados") << "UPDATE %1.parametros SET Juros1 = 9" << alterados << "9,00|PASTA"
                                       << "3|2|PASTA";
        QTest::newRow("pasta mudada")
            << "UPDATE %1.parametros SET pathcomvend = 'OUTRA'" << alterados << "1,00|OUTRA"
            << "3|2|OUTRA";
        QTest::newRow("linha apagada") << "DELETE FROM %1.parametros"
                                       << "Os parâmetros foram excluídos em outra estação."
                                       << "|"
                                       << "";
        QTest::newRow("recibo emitido")
            << "UPDATE %1.parametros SET recibo = recibo + 1" << QString() << QString() << "3|2|PASTA";
        QTest::newRow("imposto dos recebíveis")
            << "UPDATE %1.parametros SET percImp = 7" << QString() << QString() << "3|2|PASTA";
    }
    void outraEstacaoAntesDoF5() {
        QFETCH(QString, outra);
        QFETCH(QString, recusa);
        QFETCH(QString, mostrados);
        QFETCH(QString, depois);
        Sql::executa(QStringLiteral("DELETE FROM parametros"));
        Sql::executa(QStringLiteral(
            "INSERT INTO parametros (cnpj, razaosocial, Endereco, Fantasia, Cidade, Estado, recibo, Juros1, "
            "Multa1, pathcomvend) VALUES ('1', 'CORRETORA', 'RUA', 'CORRETORA', 'CIDADE', 'SP', 10, 1, 2, "
            "'PASTA')"));
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        TFrmParametros f(nullptr, ctx);
        QVERIFY(mostraAtivo(&f));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        auto* edjuros = controle<QLineEdit>(f, "edjuros");
        auto* edpasta = controle<QLineEdit>(f, "edpathcomvend");
        edjuros->setText(QStringLiteral("3,00"));
        QCOMPARE(f.grava(), recusa.isEmpty());
        if (!recusa.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{recusa});
            roteiro.limpa();
            const QString daOutra = juros();
            QCOMPARE(edjuros->text() + QLatin1Char('|') + edpasta->text(), mostrados);
            // F5 over what the form shows now is written.
            edjuros->setText(QStringLiteral("3,00"));
            QVERIFY(f.grava());
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(juros(), depois);
            if (daOutra.isEmpty())
                return;
        } else {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(juros(), depois);
        }
        // The form's own save is no other station's: the next one is written too.
        edjuros->setText(QStringLiteral("4,00"));
        QVERIFY(f.grava());
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(juros(), QStringLiteral("4") + depois.mid(1));
    }
};

QUORVEL_TEST_MAIN(TstParametrosEstacoes)
#include "tst_parametrosestacoes.moc"
