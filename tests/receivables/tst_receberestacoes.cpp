#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>

// The receivables screen beside another station: a document loaded on the screen is written back or
// deleted only while it is still as loaded. The other station is a process of its own (this executable
// started with "--estacao"), with its own connection, doing what its own screen does.
namespace {

const QString kPlanoEstacoes = QStringLiteral("1010101001");

// The other station, one operation (amounts in centavos):
//   por-conta COD PAGO   a receipt of PAGO on the document, the remainder as a new document
//   cancela COD          its settlement cancelled
//   obs COD TEXTO        the document's observation changed on its entry tab
//   exclui COD           the document deleted
int estacaoReceber(const QStringList& a) {
    const QString op = a.value(0);
    const int cod = a.value(1).toInt();
    const QString operador = QStringLiteral("OUTRA");
    try {
        DocReceber d = *LeDocReceber(cod);
        if (op == QLatin1String("por-conta")) {
            BaixaReceber b;
            b.cod = cod;
            b.doc = d.doc;
            b.cliente = d.cliente.value_or(0);
            b.liquido = *d.liquidoOuValor();
            b.conta = QStringLiteral("CX");
            b.planoconta = kPlanoEstacoes;
            b.pgto = QDate(2024, 7, 16);
            b.valorPago = Dinheiro::centavos(a.value(2).toLongLong());
            BaixaDocReceber(b, true, operador);
        } else if (op == QLatin1String("cancela")) {
            CancelaBaixaDocReceber(cod, QStringLiteral("ESTORNO"), operador);
        } else if (op == QLatin1String("obs")) {
            d.obs = a.value(2);
            AlteraDocReceber(d, operador);
        } else if (op == QLatin1String("exclui")) {
            ExcluiDocReceber(d, QStringLiteral("ENGANO"), operador);
        } else {
            return 1;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

class TstReceberEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_cliente = 0;

    int documento(const QString& doc) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "obs) VALUES (?, 'DP', ?, '2024-06-01', '2024-07-01', 1000, 1000, 'NOTA')"),
            {m_cliente, doc});
        return int(Sql::ultimoId());
    }
    // Each document of the chain of `doc` (it and its remainders): number, net amount in centavos, settled,
    // and the first one's observation.
    static QStringList cadeia(const QString& doc) {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT doc, CAST(ROUND(liquido * 100) AS SIGNED), pgto IS NOT "
                                        "NULL, IF(doc = ?, obs, '') FROM docreceber "
                                        "WHERE doc = ? OR doc LIKE ? ORDER BY doc"),
                         {doc, doc, doc + QStringLiteral("/%")});
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(q.value(0).toString(), q.value(1).toString(),
                               q.value(2).toBool() ? QStringLiteral("baixado") : QStringLiteral("aberto"),
                               q.value(3).toString());
        return linhas;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '5')"));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('CLIENTE DAS ESTAÇÕES', 'C')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'MOVIMENTO')"),
                     {kPlanoEstacoes});
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A document loaded on the screen, then changed, settled in part or deleted on the other station, then
    // saved (a note added) or deleted on the screen: refused with nothing written, the other station's
    // work as it left it. With nothing done on the other station, the screen's save is written, and so is
    // its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada, grava") << "R0" << QStringList() << false
                                     << QStringList{"R0 100000 aberto NOTA DA TELA"};
        QTest::newRow("nada, exclui") << "R1" << QStringList() << true << QStringList();
        QTest::newRow("recebido por conta, grava")
            << "R2" << QStringList{"por-conta", "40000"} << false
            << QStringList{"R2 40000 baixado NOTA", "R2/01 60000 aberto "};
        QTest::newRow("recebido por conta, exclui")
            << "R3" << QStringList{"por-conta", "40000"} << true
            << QStringList{"R3 40000 baixado NOTA", "R3/01 60000 aberto "};
        QTest::newRow("nota mudada, grava")
            << "R4" << QStringList{"obs", "DA OUTRA"} << false << QStringList{"R4 100000 aberto DA OUTRA"};
        QTest::newRow("excluído, grava") << "R5" << QStringList{"exclui"} << false << QStringList();
        QTest::newRow("excluído, exclui") << "R6" << QStringList{"exclui"} << true << QStringList();
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, depois);
        QFETCH(QString, doc);
        const int cod = documento(doc);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->EdDocumento->text(), doc);
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(cod)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            roteiro.respondeTexto(QStringLiteral("ENGANO"));
            f->btexcluir->click();
        } else {
            f->btalterar->click();
            f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
            f->btgravar->click();
        }
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            if (!exclui) {
                // The screen's own save is no other station's: its next one is written too.
                f->btalterar->click();
                f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
                f->btgravar->click();
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            QCOMPARE(
                roteiro.ultimoTexto(),
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc));
        }
        QCOMPARE(cadeia(doc), depois);
    }

    // The lost settlement: the note saved over a receipt on account would have left the document settled
    // at its whole net amount, and the client owing 1.600,00 on a 1.000,00 document once the receipt was
    // cancelled. Refused, the receipt's cancellation leaves what the client owes at 1.000,00.
    void notaSobreRecebimentoPorConta() {
        const int cod = documento(QStringLiteral("NF56"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(EstacaoDeTeste::executa(
                     {QStringLiteral("por-conta"), QString::number(cod), QStringLiteral("40000")}),
                 0);
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("CLIENTE LIGOU"));
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O documento NF56 foi alterado em outra estação: consulte-o de novo."));
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("cancela"), QString::number(cod)}), 0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT ROUND(SUM(liquido) * 100) FROM docreceber WHERE pgto IS NULL "
                                      "AND (doc = 'NF56' OR doc LIKE 'NF56/%')"))
                .toLongLong(),
            100000);
        // The screen, consulted again, saves the note.
        f->CarregaDocumento(cod);
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("CLIENTE LIGOU"));
        f->btgravar->click();
        QCOMPARE(cadeia(QStringLiteral("NF56")),
                 (QStringList{"NF56 40000 aberto CLIENTE LIGOU", "NF56/01 60000 aberto "}));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoReceber, [](int n, char** a) {
        TstReceberEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_receberestacoes.moc"
