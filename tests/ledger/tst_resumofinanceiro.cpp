/*
 * Checks the financial summary against rows written straight into a test database: overdue-age
 * bands and their labels, the overdue, due-today and upcoming totals for receivables and payables,
 * cash and bank availability, and the summary window's labels and layout. Every date is derived
 * from the database server's CURDATE, so each document's age matches what the summary computes in
 * SQL. Before each test, init empties the document, ledger and balance tables, while the accounts
 * added in initTestCase stay for all tests.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "ledger/UnitFrmResumoGerenciais.h"
#include "ledger/core/ResumoFinanceiro.h"

#include <QLabel>

namespace {

// Today by the server's clock, not the client's, so ages computed in SQL agree with the offsets
// the tests pass in.
QDate hojeResumo() {
    return Sql::data(Sql::valor("SELECT CURDATE()"));
}

// Adds a receivable of liquido due diasAtraso days ago, where a negative value means still to
// come; pago stamps today as the payment date, which keeps it out of the summary.
void receber(int diasAtraso, double liquido, bool pago = false) {
    const QDate v = hojeResumo().addDays(-diasAtraso);
    Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, pgto) "
                 "VALUES (1, 'DP', 'R', ?, ?, ?, ?, ?)",
                 {v, v, liquido, liquido, pago ? QVariant(hojeResumo()) : QVariant()});
}

// Adds an open payable of valor due diasAtraso days ago, with no payment date, so it always counts
// in the summary.
void pagar(int diasAtraso, double valor) {
    const QDate v = hojeResumo().addDays(-diasAtraso);
    Sql::executa("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor) "
                 "VALUES (1, 'N', 'DP', 'P', ?, ?, ?)",
                 {v, v, valor});
}

} // namespace

class TstResumoFinanceiro : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('A', 'BANCO A'), ('B', 'BANCO B'), "
            "('CX', 'CAIXA'), ('CX2', 'CAIXA 2')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa("DELETE FROM docreceber");
        Sql::executa("DELETE FROM docpagar");
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM contascorrente_saldo");
    }

    // Age in days maps to a band index, with bands 30 days wide starting at one day overdue: 31
    // days falls in band 1, anything past 330 falls in band 11, and a document due today has no
    // band (-1).
    void bands_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("faixa");
        QTest::newRow("today") << 0 << -1;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("30") << 30 << 0;
        QTest::newRow("31") << 31 << 1;
        QTest::newRow("330") << 330 << 10;
        QTest::newRow("331") << 331 << 11;
    }
    void bands() {
        QFETCH(int, dias);
        QFETCH(int, faixa);
        QCOMPARE(FaixaAtraso(dias), faixa);
        // Only overdue ages are stored; summing all bands proves the 10,00 lands in exactly one
        // band and nowhere else.
        if (faixa >= 0) {
            receber(dias, 10);
            pagar(dias, 4);
            const ResumoFinanceiro r = CalculaResumoFinanceiro();
            QCOMPARE(r.receber.faixas[faixa].emCentavos(), 1000);
            QCOMPARE(r.pagar.faixas[faixa].emCentavos(), 400);
            Dinheiro soma;
            for (const Dinheiro& d : r.receber.faixas)
                soma += d;
            QCOMPARE(soma.emCentavos(), 1000);
        }
        QCOMPARE(LegendaFaixa(0), QStringLiteral("30 dias"));
        QCOMPARE(LegendaFaixa(10), QStringLiteral("330 dias"));
        QCOMPARE(LegendaFaixa(11), QStringLiteral("Maior 330 dias"));
    }

    // 100,00 overdue, 0 today, 300,00 to come; a settled document and a due-today one; the scratch table
    // shared by all stations is left untouched.
    void totals() {
        // Seeds the shared scratch table with a marker row, so the checks below can tell whether
        // the summary cleared or rewrote it.
        Sql::executa("DELETE FROM mapadesembolso");
        Sql::executa(
            "INSERT INTO mapadesembolso (TipoI, tipo, texto, VlrReceber) VALUES ('1', 'A1', '30', 77)");
        receber(5, 100);
        receber(-10, 300);
        // Overdue by 40 days but paid, so its 999,00 must reach neither the overdue total nor band
        // 1.
        receber(40, 999, true);
        pagar(0, 20);
        // A negative payable due in three days; with it present, pagar.vencer is still expected to
        // be zero.
        pagar(-3, -50);
        const ResumoFinanceiro r = CalculaResumoFinanceiro();
        QCOMPARE(r.receber.vencidas.emCentavos(), 10000);
        QCOMPARE(r.receber.vencendo.emCentavos(), 0);
        QCOMPARE(r.receber.vencer.emCentavos(), 30000);
        QCOMPARE(r.receber.total().emCentavos(), 40000);
        QCOMPARE(r.receber.faixas[0].emCentavos(), 10000);
        QCOMPARE(r.receber.faixas[1].emCentavos(), 0);
        QCOMPARE(r.pagar.vencendo.emCentavos(), 2000);
        QCOMPARE(r.pagar.vencer.emCentavos(), 0);
        for (const Dinheiro& d : r.pagar.faixas)
            QVERIFY(d.zero());
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM mapadesembolso").toInt(), 1);
        QCOMPARE(Sql::valor("SELECT VlrReceber FROM mapadesembolso").toDouble(), 77.0);
        // A second run on the same connection works the same.
        QCOMPARE(CalculaResumoFinanceiro().receber.faixas[0].emCentavos(), 10000);
    }

    // Cash is "CX" alone; the balance: the year row to last month plus this month's movements to today.
    void availability() {
        const QDate h = hojeResumo();
        const QString ano = QString::number(h.year());
        // CX opens the year at 100,00 with 50,00 in and 20,00 out in the January columns; bank A
        // opens at 1.000,00.
        Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt, cred1, deb1) VALUES "
                     "('CX', ?, 100, 50, 20), ('A', ?, 1000, 0, 0)",
                     {ano, ano});
        // Today's movements are 5,00 into CX, 7,00 out of B and 3,00 into CX2; A's 900,00 is dated
        // tomorrow and must be left out.
        Sql::executa("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico) VALUES "
                     "('CX', ?, 'C', 5, 0, 'X'), ('B', ?, 'D', 0, 7, 'X'), ('CX2', ?, 'C', 3, 0, 'X'), "
                     "('A', ?, 'C', 900, 0, 'X')",
                     {h, h, h, h.addDays(1)});
        const ResumoFinanceiro r = CalculaResumoFinanceiro();
        // The January columns count only once January is a past month: from February on, CX holds
        // 100 + 50 − 20 + 5 = 135,00, and in January 105,00. Banks hold A's 1.000 − 7 on B + 3 on
        // CX2 = 996,00, so CX2 counts as a bank.
        const qint64 janeiro = h.month() > 1 ? 3000 : 0;
        QCOMPARE(r.caixa.emCentavos(), 10000 + janeiro + 500);
        QCOMPARE(r.bancos.emCentavos(), 100000 - 700 + 300);
    }

    // The screen, computed when shown: amounts, shares (nothing shows "0,00" as every amount does), bands
    // and availability.
    void screen() {
        receber(5, 100);
        receber(-10, 300);
        pagar(31, 20);
        RoteiroTeste roteiro;
        TFrmResumoGerenciais f(nullptr);
        QCOMPARE(f.windowTitle(), QStringLiteral("Resumo Financeiro"));
        f.show();
        QCOMPARE(f.lbvencidasreceb->text(), QStringLiteral("100,00"));
        QCOMPARE(f.lbvencendoreceb->text(), QStringLiteral("0,00"));
        QCOMPARE(f.lbvencerreceb->text(), QStringLiteral("300,00"));
        QCOMPARE(f.lbtotalrec->text(), QStringLiteral("400,00"));
        // Shares of the 400,00 receivable: 100/400 = 25,00 and 300/400 = 75,00. The one payable is
        // all overdue, hence 100,00.
        QCOMPARE(f.lbvencidasrecebP->text(), QStringLiteral("25,00"));
        QCOMPARE(f.lbvencendorecebP->text(), QStringLiteral("0,00"));
        QCOMPARE(f.lbvencerrecebP->text(), QStringLiteral("75,00"));
        QCOMPARE(f.lbvencidaspagarP->text(), QStringLiteral("100,00"));
        QCOMPARE(f.lbvencerpagar->text(), QStringLiteral("0,00"));
        // Position nets receivables against payables: 100 − 20 = 80,00 overdue and 400 − 20 =
        // 380,00 in all.
        QCOMPARE(f.lbvencidaspos->text(), QStringLiteral("80,00"));
        QCOMPARE(f.lbtotalpos->text(), QStringLiteral("380,00"));
        QCOMPARE(f.lbrec[0]->text(), QStringLiteral("100,00"));
        // The payable 31 days overdue sits in band 1, which leaves band 0 empty.
        QCOMPARE(f.lbpag[1]->text(), QStringLiteral("20,00"));
        QCOMPARE(f.lbpag[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(f.lbdisponivel->text(), QStringLiteral("0,00"));
        // A share of a zero total is expected to print 0,00.
        QCOMPARE(TextoPercentualResumo(Dinheiro(), Dinheiro()), QStringLiteral("0,00"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The window opens laid out for the amounts it shows: every amount whole in its label, with no resize
    // after it appears (a window manager need not honour one).
    void posicaoInteiraAoAbrir() {
        receber(5, 1229411.12);
        receber(-10, 1156777.99);
        pagar(31, 1100.10);
        RoteiroTeste roteiro;
        TFrmResumoGerenciais f(nullptr);
        f.show();
        // Every label, not only the amounts, must fit its text at its own font inside its contents
        // rectangle.
        for (QLabel* l : f.findChildren<QLabel*>()) {
            const int precisa = l->fontMetrics().horizontalAdvance(l->text());
            QVERIFY2(precisa <= l->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                    .arg(l->text())
                                    .arg(precisa)
                                    .arg(l->contentsRect().width())));
        }
        // 1.229.411,12 + 1.156.777,99 − 1.100,10 = 2.385.089,01.
        QCOMPARE(f.lbtotalpos->text(), QStringLiteral("2.385.089,01"));
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstResumoFinanceiro)
#include "tst_resumofinanceiro.moc"
