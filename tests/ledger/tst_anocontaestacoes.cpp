#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmContasCorrentes.h"
#include "ledger/core/ContasCorrentes.h"
#include "ledger/core/ProcessamentoFinanceiro.h"
#include "ui/ConvencoesModo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

// "Financeiro - Contas Correntes" showing a year the account has no row for, beside another station's
// panel on the same account and year. The other station is a process of its own (this executable started
// with "--estacao"), with its own connection, doing what its panel does.
namespace {

const QString kAnoSemLinha = QStringLiteral("2027");

// The other station, one operation:
//   anterior CONTA ANO VALOR   its panel shows the account and the year, and saves VALOR as "Anterior R$";
//                              exit 3 when refused (the message on the standard output)
//   processa MES ANO           its "Processamento Financeiro" of the month
int estacaoAnoConta(const QStringList& a) {
    if (a.value(0) == QLatin1String("processa"))
        return ProcessaMes(a.value(1), a.value(2), false).processado ? 0 : 1;
    if (a.value(0) != QLatin1String("anterior"))
        return 1;
    try {
        std::optional<ContaCorrente> c = CarregaContaCorrente(a.value(1));
        if (!c)
            return 1;
        SaldoAnoConta(c->conta, a.value(2), &c->anoCarregado);
        const ResultadoConta r =
            GravaContaCorrente(*c, false, a.value(3), a.value(2), QStringLiteral("OUTRA"));
        if (r.gravado)
            return 0;
        QTextStream(stdout) << r.mensagem;
        return r.alterado ? 3 : 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
}

} // namespace

class TstAnoContaEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    // The year's start balance as stored, in centavos; "-" when the year has no row.
    static QString anterior() {
        const QVariant v = Sql::valor(QStringLiteral("SELECT CAST(ROUND(SaldoAnt * 100) AS SIGNED) FROM "
                                                     "contascorrente_saldo WHERE conta = 'B1' AND ano = ?"),
                                      {kAnoSemLinha});
        return v.isValid() ? v.toString() : QStringLiteral("-");
    }
    static void foco(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // Alterar, "Anterior R$" typed, Gravar.
    static void gravaAnterior(TFrmContasCorrentes& f, const QString& valor) {
        f.btalterar->click();
        f.EdSaldoAnt->setText(valor);
        f.btgravar->click();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(
            QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('B1', 'BANCO UM')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The screen shows B1 and 2027 with no row ("Anterior R$" 0,00). Another station's panel on the same
    // account and year saves 1.000,00 first: the screen's 5.000,00 is refused with nothing written, and the
    // screen then shows the 1.000,00; its save from there is written. With nothing saved elsewhere, the
    // screen's save is written, and so is its next one.
    void anoSemLinhaGravadoEmOutraEstacao_data() {
        QTest::addColumn<bool>("outra");
        QTest::newRow("nada na outra estação") << false;
        QTest::newRow("outra estação grava o ano antes") << true;
    }
    void anoSemLinhaGravadoEmOutraEstacao() {
        QFETCH(bool, outra);
        Sql::executa(QStringLiteral("DELETE FROM contascorrente_saldo"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmContasCorrentes>(nullptr, m_ctx);
        QCOMPARE(f->contaExibida(), QStringLiteral("B1"));
        foco(f->edano);
        f->edano->setText(kAnoSemLinha);
        foco(f->btalterar);
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("0,00"));

        if (outra)
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("anterior"), QStringLiteral("B1"), kAnoSemLinha,
                                              QStringLiteral("1.000,00")}),
                     0);
        gravaAnterior(*f, QStringLiteral("5.000,00"));
        if (outra) {
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("O saldo de 2027 da conta B1 foi alterado em "
                                                "outra estação: consulte-o de novo.")});
            roteiro.limpa();
            QCOMPARE(anterior(), QStringLiteral("100000"));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'")), 0);
            // The screen shows the year as stored now, and its save from there is written.
            QVERIFY(!f->modo()->emEdicao());
            QCOMPARE(f->edano->text(), kAnoSemLinha);
            QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.000,00"));
            gravaAnterior(*f, QStringLiteral("5.000,00"));
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(anterior(), QStringLiteral("500000"));
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("5.000,00"));
        // The screen's own save is no other station's: its next one is written too.
        gravaAnterior(*f, QStringLiteral("6.000,00"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(anterior(), QStringLiteral("600000"));
    }

    // The screen shows B1 and 2027 with no row. The month's processing then creates the row with its month
    // totals only: no station typed anything into it, whichever station ran it, and the screen's "Anterior
    // R$" is written beside the totals. Another station's "Anterior R$" typed after its processing is still
    // refused, and stays.
    void anoSemLinhaProcessado_data() {
        QTest::addColumn<bool>("daOutra");
        QTest::addColumn<QString>("anteriorDaOutra");
        QTest::newRow("processamento desta estação") << false << QString();
        QTest::newRow("processamento de outra estação") << true << QString();
        QTest::newRow("outra estação processa e grava o Anterior") << true << QStringLiteral("1.000,00");
    }
    void anoSemLinhaProcessado() {
        QFETCH(bool, daOutra);
        QFETCH(QString, anteriorDaOutra);
        Sql::executa(QStringLiteral("DELETE FROM contascorrente_saldo"));
        Sql::executa(QStringLiteral("DELETE FROM financeiro"));
        Sql::executa(QStringLiteral("INSERT INTO financeiro (conta, data, doc, historico, tipo, credito) "
                                    "VALUES ('B1', '2027-03-10', 'D1', 'DEPOSITO', 'C', 250)"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmContasCorrentes>(nullptr, m_ctx);
        foco(f->edano);
        f->edano->setText(kAnoSemLinha);
        foco(f->btalterar);
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("0,00"));

        if (daOutra)
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("processa"), QStringLiteral("3"), kAnoSemLinha}),
                     0);
        else
            QVERIFY(ProcessaMes(QStringLiteral("3"), kAnoSemLinha, false).processado);
        if (!anteriorDaOutra.isEmpty())
            QCOMPARE(EstacaoDeTeste::executa(
                         {QStringLiteral("anterior"), QStringLiteral("B1"), kAnoSemLinha, anteriorDaOutra}),
                     0);
        gravaAnterior(*f, QStringLiteral("5.000,00"));
        const QString credito =
            Sql::valor(QStringLiteral("SELECT CAST(ROUND(cred3 * 100) AS SIGNED) FROM contascorrente_saldo "
                                      "WHERE conta = 'B1' AND ano = ?"),
                       {kAnoSemLinha})
                .toString();
        QCOMPARE(credito, QStringLiteral("25000"));
        if (!anteriorDaOutra.isEmpty()) {
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("O saldo de 2027 da conta B1 foi alterado em "
                                                "outra estação: consulte-o de novo.")});
            QCOMPARE(anterior(), QStringLiteral("100000"));
            QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.000,00"));
            return;
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(anterior(), QStringLiteral("500000"));
        QVERIFY(!f->modo()->emEdicao());
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoAnoConta, [](int n, char** a) {
        TstAnoContaEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_anocontaestacoes.moc"
