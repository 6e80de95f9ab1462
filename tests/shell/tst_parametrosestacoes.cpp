#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "shell/UnitFrmParametros.h"

#include <QApplication>
#include <QComboBox>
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

    // The producers and accounts the fields name, deleted by the other station after the form read them:
    // F5 is refused naming the field, the focus on it, nothing written; the clerk corrects that field and
    // F5 is written. An account's description is looked up at F5 itself (its registry's message).
    void nomeadoExcluidoAntesDoF5_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusa"); // empty: written
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("depois"); // Juros, the managers and the accounts as written at last
        QTest::newRow("nada") << QString() << QString() << QString() << "3|7|8|CX|BB";
        QTest::newRow("gerente geral excluído") << "DELETE FROM %1.fornecedores WHERE codigo = 7"
                                                << "Produtor 7 não cadastrado: foi excluído em outra estação."
                                                << "edGerGeralAut"
                                                << "3|0|8|CX|BB";
        QTest::newRow("gerente setor excluído") << "DELETE FROM %1.fornecedores WHERE codigo = 8"
                                                << "Produtor 8 não cadastrado: foi excluído em outra estação."
                                                << "edGerSetorAut"
                                                << "3|7|0|CX|BB";
        QTest::newRow("conta caixa excluída") << "DELETE FROM %1.contascorrente WHERE conta = 'CX'"
                                              << "Conta não Cadastrada"
                                              << "cbcontacaixa"
                                              << "3|7|8||BB";
    }
    void nomeadoExcluidoAntesDoF5() {
        QFETCH(QString, outra);
        QFETCH(QString, recusa);
        QFETCH(QString, campo);
        QFETCH(QString, depois);
        for (const char* sql :
             {"DELETE FROM parametros", "DELETE FROM fornecedores", "DELETE FROM contascorrente",
              "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
              "(7, 'F', 'GERENTE GERAL', 'GERAL', 'GERENTE', 'S'), (8, 'F', 'GERENTE SETOR', 'SETOR', "
              "'GERENTE', 'S')",
              "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), ('BB', 'BANCO')",
              "INSERT INTO parametros (cnpj, razaosocial, Endereco, Fantasia, Cidade, Estado, recibo, "
              "Juros1, "
              "Multa1, GerGeralAut, GerSetorAut, ContaCaixa, ContaBanco) VALUES ('1', 'CORRETORA', 'RUA', "
              "'CORRETORA', 'CIDADE', 'SP', 10, 1, 2, 7, 8, 'CX', 'BB')"})
            Sql::executa(QString::fromUtf8(sql));
        const auto gravados = [] {
            return Sql::valor(
                       QStringLiteral(
                           "SELECT CONCAT_WS('|', Juros1, GerGeralAut, GerSetorAut, IFNULL(ContaCaixa, ''), "
                           "ContaBanco) FROM parametros"))
                .toString();
        };
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        TFrmParametros f(nullptr, ctx);
        QVERIFY(mostraAtivo(&f));
        QCOMPARE(controle<QLineEdit>(f, "edGerGeralAut")->text(), QStringLiteral("7"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        controle<QLineEdit>(f, "edjuros")->setText(QStringLiteral("3,00"));
        QCOMPARE(f.grava(), recusa.isEmpty());
        if (!recusa.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{recusa});
            roteiro.limpa();
            QCOMPARE(gravados(), QStringLiteral("1|7|8|CX|BB"));
            QWidget* recusado = controle(f, qPrintable(campo));
            QCOMPARE(QApplication::focusWidget(), recusado);
            // The field corrected (emptied): F5 is written.
            if (auto* e = qobject_cast<QLineEdit*>(recusado))
                e->clear();
            else
                qobject_cast<QComboBox*>(recusado)->setEditText(QString());
            QVERIFY(f.grava());
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(gravados(), depois);
    }

    // An account the other station registers after the form read its lists: typed in a box, F5 takes it;
    // the box offers it when entered, and after a refusal of F5. A description no account has is refused.
    void contaDeOutraEstacao_data() {
        QTest::addColumn<QString>("como"); // "digitada", "ao entrar", "após recusa"
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("depois");
        QTest::newRow("digitada") << "digitada"
                                  << "CONTA NOVA"
                                  << ""
                                  << "NV";
        QTest::newRow("ao entrar") << "ao entrar"
                                   << "CONTA NOVA"
                                   << ""
                                   << "NV";
        QTest::newRow("após recusa") << "após recusa"
                                     << "CONTA NOVA"
                                     << ""
                                     << "NV";
        QTest::newRow("nenhuma") << "digitada"
                                 << "CONTA NENHUMA"
                                 << "Conta não Cadastrada"
                                 << "CX";
    }
    void contaDeOutraEstacao() {
        QFETCH(QString, como);
        QFETCH(QString, texto);
        QFETCH(QString, recusa);
        QFETCH(QString, depois);
        for (const char* sql :
             {"DELETE FROM parametros", "DELETE FROM contascorrente",
              "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), ('BB', 'BANCO')",
              "INSERT INTO parametros (cnpj, razaosocial, Endereco, Fantasia, Cidade, Estado, recibo, "
              "Juros1, Multa1, ContaCaixa, ContaBanco) VALUES ('1', 'CORRETORA', 'RUA', 'CORRETORA', "
              "'CIDADE', 'SP', 10, 1, 2, 'CX', 'BB')"})
            Sql::executa(QString::fromUtf8(sql));
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        TFrmParametros f(nullptr, ctx);
        QVERIFY(mostraAtivo(&f));
        auto* caixa = controle<QComboBox>(f, "cbcontacaixa");
        auto* edjuros = controle<QLineEdit>(f, "edjuros");
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral("INSERT INTO %1.contascorrente (conta, descricao) VALUES ('NV', 'CONTA NOVA')")
                    .arg(TestSupport::nomeBanco())),
            0);
        if (como == QLatin1String("ao entrar")) {
            caixa->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(caixa->findText(texto) >= 0);
            caixa->setCurrentIndex(caixa->findText(texto));
        } else if (como == QLatin1String("após recusa")) {
            edjuros->setText(QStringLiteral("abc"));
            QVERIFY(!f.grava());
            QCOMPARE(roteiro.quantidade(), 1);
            roteiro.limpa();
            QVERIFY(caixa->findText(texto) >= 0);
            caixa->setCurrentIndex(caixa->findText(texto));
        } else {
            caixa->setEditText(texto);
        }
        edjuros->setText(QStringLiteral("3,00"));
        QCOMPARE(f.grava(), recusa.isEmpty());
        QCOMPARE(roteiro.textos(), recusa.isEmpty() ? QStringList() : QStringList{recusa});
        QCOMPARE(Sql::valor(QStringLiteral("SELECT ContaCaixa FROM parametros")).toString(), depois);
    }
};

QUORVEL_TEST_MAIN(TstParametrosEstacoes)
#include "tst_parametrosestacoes.moc"
