/*
 * Tests the monthly financial processing and its screen. ProcessaMes takes a month and a year,
 * checks them, and writes each account's debit and credit totals for that month into
 * contascorrente_saldo from the financeiro rows. When its flag is set, it also writes per-code
 * totals into planocontas, rolled up into parent codes. TFrmProcFinanceiro checks the typed month
 * and year through dialogs before it runs that step. RoteiroTeste records each dialog's text,
 * title and icon, and hands back answers queued with responde before the click that asks.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "ledger/UnitFrmProcFinanceiro.h"
#include "ledger/core/ProcessamentoFinanceiro.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <QDate>

namespace {

// Inserts one financeiro row with fixed tipo and historico, so a test only states the account,
// date, amounts and chart code that the processing reads.
void movimento(const QString& conta, const QDate& data, double credito, double debito,
               const QString& plano = QString()) {
    Sql::executa(
        QStringLiteral("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, planoconta) "
                       "VALUES (?, ?, 'C', ?, ?, 'MOV', ?)"),
        {conta, data, credito, debito, plano});
}

// "deb|cred" of month `mes` of the account's year row, or "-" when the row is missing.
QString mesConta(const QString& conta, const QString& ano, int mes) {
    // The month number goes into the column names, so 3 reads deb3 and cred3.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT deb%1, cred%1 FROM contascorrente_saldo "
                                              "WHERE conta = ? AND ano = ?")
                                   .arg(mes),
                               {conta, ano});
    if (!q.next())
        return QStringLiteral("-");
    return QString::number(q.value(0).toDouble(), 'f', 2) + '|' +
           QString::number(q.value(1).toDouble(), 'f', 2);
}

// Same pair as mesConta, read from the chart row with this exact code; "-" when that code has no
// row.
QString mesPlano(const QString& codigo, int mes) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT deb%1, cred%1 FROM planocontas WHERE codigo = ?").arg(mes), {codigo});
    if (!q.next())
        return QStringLiteral("-");
    return QString::number(q.value(0).toDouble(), 'f', 2) + '|' +
           QString::number(q.value(1).toDouble(), 'f', 2);
}

} // namespace

class TstProcessamentoFinanceiro : public QObject {
    Q_OBJECT

private slots:
    // Only A and CX exist as accounts, and every test shares them.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('A', 'BANCO A'), ('CX', 'CAIXA')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Each test starts with no movements and no balance rows, and the chart is reseeded with 7 in
    // both month-3 columns. A later 7.00|7.00 then proves a row was not rewritten.
    void init() {
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM contascorrente_saldo");
        Sql::executa("DELETE FROM planocontas");
        // Prefix chains of 10100101 and 10100102 (10100, 101, 10, 1), plus a separate branch 111
        // and 11 under the same root.
        for (const char* c : {"1", "10", "101", "10100", "10100101", "10100102", "111", "11"})
            Sql::executa("INSERT INTO planocontas (codigo, descricao, deb3, cred3) VALUES (?, 'X', 7, 7)",
                         {QString::fromLatin1(c)});
    }

    // Month 0, month 13 and non-numeric month text all give the same fill-in message as an empty
    // field. A year that is not four digits gets its own message.
    void refusals_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no month") << ""
                                  << "2024" << MensagemPreenchaMesAno();
        QTest::newRow("no year") << "3"
                                 << "" << MensagemPreenchaMesAno();
        QTest::newRow("month 0") << "0"
                                 << "2024" << MensagemPreenchaMesAno();
        QTest::newRow("month 13") << "13"
                                  << "2024" << MensagemPreenchaMesAno();
        // Month text that is not a plain number must be refused before it can become part of a
        // column name.
        QTest::newRow("column text") << "3; DROP"
                                     << "2024" << MensagemPreenchaMesAno();
        QTest::newRow("short year") << "3"
                                    << "24" << MensagemAnoInvalido();
        QTest::newRow("year text") << "3"
                                   << "20x4" << MensagemAnoInvalido();
    }
    // A refusal must leave no balance rows and must not touch the chart, even with the chart flag
    // set.
    void refusals() {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, mensagem);
        movimento("A", QDate(2024, 3, 5), 10, 0);
        const ResultadoProcessamento r = ProcessaMes(mes, ano, true);
        QVERIFY(!r.processado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM contascorrente_saldo").toInt(), 0);
        QCOMPARE(mesPlano("1", 3), QStringLiteral("7.00|7.00"));
    }

    void monthText() {
        QCOMPARE(NormalizaMes("03"), QStringLiteral("3"));
        QCOMPARE(NormalizaMes("12"), QStringLiteral("12"));
        // Out-of-range months give a null string; callers test for empty rather than for a number.
        QCOMPARE(NormalizaMes("0"), QString());
        QCOMPARE(NormalizaMes("13"), QString());
    }

    // March 2024: the month's range, rows created, an account without movements at 0, the chart untouched.
    void accountsOfTheMonth() {
        // CX has old month-3 values and an opening balance. OLD has a balance row but is not in
        // contascorrente.
        Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt, deb3, cred3) VALUES ('CX', "
                     "'2024', 5, 9, 9), "
                     "('OLD', '2024', 0, 9, 9)");
        movimento("A", QDate(2024, 3, 1), 100, 0, "10100101");
        movimento("A", QDate(2024, 3, 31), 0, 40.5);
        // April 1, February 29 and March 2023 fall outside the month, so March 1 and 31 bound an
        // inclusive range.
        movimento("A", QDate(2024, 4, 1), 999, 999);
        movimento("A", QDate(2024, 2, 29), 999, 999);
        movimento("CX", QDate(2023, 3, 10), 999, 999);
        const ResultadoProcessamento r = ProcessaMes("03", "2024", false);
        QVERIFY(r.processado);
        QCOMPARE(mesConta("A", "2024", 3), QStringLiteral("40.50|100.00"));
        // CX had no March 2024 movement, so its 9|9 is overwritten with zeros, not left in place.
        QCOMPARE(mesConta("CX", "2024", 3), QStringLiteral("0.00|0.00"));
        QCOMPARE(Sql::valor("SELECT SaldoAnt FROM contascorrente_saldo WHERE conta = 'CX'").toDouble(), 5.0);
        // Rows for accounts missing from contascorrente are also zeroed.
        QCOMPARE(mesConta("OLD", "2024", 3), QStringLiteral("0.00|0.00"));
        // The chart flag is false, so movements with a chart code leave planocontas untouched.
        QCOMPARE(mesPlano("10100101", 3), QStringLiteral("7.00|7.00"));
        QCOMPARE(mesPlano("1", 3), QStringLiteral("7.00|7.00"));
        // Run again after a change: recomputed from scratch.
        movimento("A", QDate(2024, 3, 15), 1, 0);
        // The 101 shows the month is rebuilt from all its movements. Adding to the stored totals
        // would give 201.
        QVERIFY(ProcessaMes("3", "2024", false).processado);
        QCOMPARE(mesConta("A", "2024", 3), QStringLiteral("40.50|101.00"));
    }

    void february_data() {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("leap") << "2024"
                              << "0.00|3.00";
        QTest::newRow("common") << "2023"
                                << "0.00|1.00";
    }
    void february() {
        QFETCH(QString, ano);
        QFETCH(QString, esperado);
        const int a = ano.toInt();
        // February 28 counts in both years. February 29 exists only in a leap year. March 1 must
        // stay out, so the expected sums are 1 and 3.
        movimento("A", QDate(a, 2, 28), 1, 0);
        if (QDate::isLeapYear(a))
            movimento("A", QDate(a, 2, 29), 2, 0);
        movimento("A", QDate(a, 3, 1), 50, 0);
        QVERIFY(ProcessaMes("2", ano, false).processado);
        QCOMPARE(mesConta("A", ano, 2), esperado);
    }

    // The chart: each code and its prefixes of 5, 3, 2 and 1 characters; the sign is kept throughout.
    void chartRollUp() {
        // Amounts land in the matching column: a debit of 100 on 10100101 gives 100.00|0.00.
        movimento("A", QDate(2024, 3, 2), 0, 100, "10100101");
        movimento("A", QDate(2024, 3, 3), 0, 50, "10100102");
        movimento("CX", QDate(2024, 3, 4), 20, 0, "111");
        // An empty code and a code with no chart row add nothing to the chart, but both still
        // count for CX.
        movimento("CX", QDate(2024, 3, 5), 0, 30, "");
        movimento("CX", QDate(2024, 3, 6), 0, 30, "999");
        // A negative debit is summed as it stands: 50 - 80 gives -30 on 10100102.
        movimento("A", QDate(2024, 3, 7), 0, -80, "10100102");
        QVERIFY(ProcessaMes("3", "2024", true).processado);
        QCOMPARE(mesPlano("10100101", 3), QStringLiteral("100.00|0.00"));
        QCOMPARE(mesPlano("10100102", 3), QStringLiteral("-30.00|0.00"));
        // 10100 gets 100 + (-30) = 70, and the same 70 climbs to 101 and 10.
        QCOMPARE(mesPlano("10100", 3), QStringLiteral("70.00|0.00"));
        QCOMPARE(mesPlano("101", 3), QStringLiteral("70.00|0.00"));
        QCOMPARE(mesPlano("10", 3), QStringLiteral("70.00|0.00"));
        QCOMPARE(mesPlano("111", 3), QStringLiteral("0.00|20.00"));
        QCOMPARE(mesPlano("11", 3), QStringLiteral("0.00|20.00"));
        // The root gets the debits of both branches and the 20 credit that came in through 111 and
        // 11.
        QCOMPARE(mesPlano("1", 3), QStringLiteral("70.00|20.00"));
        QCOMPARE(mesConta("A", "2024", 3), QStringLiteral("70.00|0.00"));
    }

    // A chart of 1, 3, 6 and 10 digits: an account rolls into its level-6 parent as into the others.
    void chartRollUpTenDigits() {
        Sql::executa("DELETE FROM planocontas");
        // These codes are seeded without month values. Each asserted figure therefore comes only
        // from the processing.
        for (const char* c : {"1", "101", "101010", "1010100001", "1010100002", "101020", "1010200001"})
            Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'X')",
                         {QString::fromLatin1(c)});
        movimento("A", QDate(2024, 3, 2), 0, 100, "1010100001");
        movimento("A", QDate(2024, 3, 3), 0, 50, "1010100002");
        movimento("CX", QDate(2024, 3, 4), 20, 0, "1010200001");
        QVERIFY(ProcessaMes("3", "2024", true).processado);
        QCOMPARE(mesPlano("1010100001", 3), QStringLiteral("100.00|0.00"));
        // 1010100001 and 1010100002 both have 101010 as their six-character prefix: 100 + 50 =
        // 150.
        QCOMPARE(mesPlano("101010", 3), QStringLiteral("150.00|0.00"));
        QCOMPARE(mesPlano("101020", 3), QStringLiteral("0.00|20.00"));
        QCOMPARE(mesPlano("101", 3), QStringLiteral("150.00|20.00"));
        QCOMPARE(mesPlano("1", 3), QStringLiteral("150.00|20.00"));
    }

    // A failure part-way leaves the month as it was.
    void oneTransaction() {
        Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, deb3, cred3) VALUES ('A', '2024', 9, 9)");
        movimento("A", QDate(2024, 3, 2), 0, 100, "10100101");
        // The trigger fails only when code 1 would get a positive month-3 debit. Code 1 is the
        // last level of the roll-up, reached after the account and the lower codes.
        Sql::executa("CREATE TRIGGER tr_falha_plano BEFORE UPDATE ON planocontas FOR EACH ROW "
                     "BEGIN IF NEW.codigo = '1' AND NEW.deb3 > 0 THEN "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'; END IF; END");
        bool falhou = false;
        try {
            ProcessaMes("3", "2024", true);
        } catch (const ErroBanco&) {
            falhou = true;
        }
        // The trigger is dropped before any assertion. A failed QVERIFY returns at once and would
        // otherwise leave the trigger for later tests.
        Sql::executa("DROP TRIGGER tr_falha_plano");
        QVERIFY(falhou);
        // The account's 9|9 and the lower code's 7|7 survive, so every write of the run was rolled
        // back together.
        QCOMPARE(mesConta("A", "2024", 3), QStringLiteral("9.00|9.00"));
        QCOMPARE(mesPlano("10100101", 3), QStringLiteral("7.00|7.00"));
    }

    // A month typed that is none of 1 to 12: leaving the field with Tab and then the button each say
    // "Mês Inválido" under "Atenção" (warning icon, as the year's check), the focus back on the month as
    // typed, nothing processed. A month 1 to 12 passes in silence, without its leading zero, and is
    // processed.
    void mesDigitado_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("aceito"); // empty: refused
        QTest::newRow("13") << "13"
                            << "";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("99") << "99"
                            << "";
        QTest::newRow("03") << "03"
                            << "3";
        QTest::newRow("12") << "12"
                            << "12";
    }
    void mesDigitado() {
        QFETCH(QString, mes);
        QFETCH(QString, aceito);
        // Accepted months: the click runs for March 2024 and creates one balance row for each of A
        // and CX.
        movimento("A", QDate(2024, 3, 5), 10, 0);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmProcFinanceiro>(nullptr);
        f->edano->setText(QStringLiteral("2024"));
        f->edmes->setFocus();
        QTest::keyClicks(f->edmes, mes);
        QTest::keyClick(f->edmes, Qt::Key_Tab);
        if (!aceito.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(f->edmes->text(), aceito);
            // Nao is queued so that the "process another month" question closes the flow after one
            // run.
            roteiro.responde(Mensagens::Nao);
            f->bt1->click();
            QCOMPARE(roteiro.textos(), QStringList({"Processar outro Mês?"}));
            QCOMPARE(Sql::valor("SELECT COUNT(*) FROM contascorrente_saldo").toInt(), 2);
            return;
        }
        // Pass 0 checks the dialog raised by Tab. Pass 1 checks the one raised by the click. Each
        // time the typed text is unchanged and nothing is processed.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(roteiro.textos(), QStringList({MensagemMesInvalido()}));
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
            QVERIFY(f->edmes->hasFocus());
            QCOMPARE(f->edmes->text(), mes);
            roteiro.limpa();
            if (vez == 0)
                f->bt1->click();
        }
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM contascorrente_saldo").toInt(), 0);
    }

    // The screen: the month field, the empty-field warning, the run and its question.
    void screen() {
        RoteiroTeste roteiro;
        // The form starts with both fields empty, so the first click gets the fill-in warning.
        TFrmProcFinanceiro f(nullptr);
        f.show();
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList({MensagemPreenchaMesAno()}));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        roteiro.limpa();
        f.edmes->setText("13");
        // saiMes returns false and shows the invalid-month dialog once per call.
        QVERIFY(!f.saiMes());
        f.edmes->setText("0");
        QVERIFY(!f.saiMes());
        QCOMPARE(roteiro.textos(), QStringList({MensagemMesInvalido(), MensagemMesInvalido()}));
        roteiro.limpa();
        f.edmes->setText("03");
        QVERIFY(f.saiMes());
        QCOMPARE(f.edmes->text(), QStringLiteral("3"));
        // entraAno fills an empty year field with the current year.
        f.entraAno();
        QCOMPARE(f.edano->text(), QDate::currentDate().toString("yyyy"));
        f.edano->setText("24");
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList({MensagemAnoInvalido()}));
        roteiro.limpa();
        movimento("A", QDate(2024, 3, 9), 12.34, 0, "10100101");
        f.edano->setText("2024");
        f.ChAtualizarPl->setChecked(true);
        // Sim keeps the form open after a run. The next click then reprocesses the same month with
        // Nao and closes it.
        roteiro.responde(Mensagens::Sim);
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList({"Processar outro Mês?"}));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Processamento Financeiro"));
        QVERIFY(f.isVisible());
        QCOMPARE(mesConta("A", "2024", 3), QStringLiteral("0.00|12.34"));
        QCOMPARE(mesPlano("1", 3), QStringLiteral("0.00|12.34"));
        roteiro.limpa();
        roteiro.responde(Mensagens::Nao);
        f.bt1->click();
        // Only the question was shown, with no warning, before the form hid.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(!f.isVisible());
    }
};

QUORVEL_TEST_MAIN(TstProcessamentoFinanceiro)
#include "tst_processamentofinanceiro.moc"
