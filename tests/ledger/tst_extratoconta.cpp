/*
 * Exercises the account statement from the database up to the screen: each test writes rows into
 * financeiro through movimento. Tests then call SaldoAnteriorExtrato, ExecutaExtrato or
 * HistoricoPlanilhaExtrato directly, or drive TFrmRelCCImp by filling its fields and clicking bt1.
 * init empties financeiro and contascorrente_saldo before every test and inserts one 2024 row for
 * account A, so each expected figure comes from that row plus the test's own movements. Report
 * documents are captured through Relatorio::instalaSaida, and cleanup releases that capture.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmProcFinanceiro.h"
#include "ledger/UnitFrmRelCCImp.h"
#include "ledger/core/ExtratoConta.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

int movimento(const QString& conta, const QDate& data, double credito, double debito,
              const QString& historico = QStringLiteral("MOV"), const QString& doc = QStringLiteral("D1"),
              const QString& plano = QString()) {
    // tipo is "C" only for a positive credit, so a movement with both amounts zero is stored as
    // "D".
    Sql::executa(
        QStringLiteral(
            "INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, doc, planoconta) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {conta, data, credito > 0 ? "C" : "D", credito, debito, historico, doc, plano});
    // Returns the new row's id so a test can later read the balance stored on that exact row.
    return int(Sql::ultimoId());
}

double saldoConta(int codigo) {
    // Reads the running balance stored on one movement; a null column converts to 0.0.
    return Sql::valor("SELECT saldoconta FROM financeiro WHERE codigo = ?", {codigo}).toDouble();
}

} // namespace

class TstExtratoConta : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('A', 'BANCO A'), ('CX', 'CAIXA')");
        Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES ('101', 'ALUGUEIS')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM contascorrente_saldo");
        // With SaldoAnt 1000, cred1 300, deb1 100, cred2 40 and deb2 10, the openings are 1000 at
        // January, 1200 at February and 1230 at March; CX has no year row.
        Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt, cred1, deb1, cred2, deb2) "
                     "VALUES ('A', '2024', 1000, 300, 100, 40, 10)");
    }
    // The captured-output lambda in screen holds a reference to a local list, so it must be
    // removed before that list goes out of scope.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // The opening balance: the year row up to the month before, plus the days of the month before.
    void saldoAnterior_data() {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("1 January: SaldoAnt alone") << QDate(2024, 1, 1) << qint64(100000);
        QTest::newRow("1 February: January") << QDate(2024, 2, 1) << qint64(120000);
        // January and February's credits and debits are added: 1000 + 300 - 100 + 40 - 10 = 1230.
        QTest::newRow("1 March: year row alone") << QDate(2024, 3, 1) << qint64(123000);
        // 1230 plus the 5,00 credit on 1 March minus the 2,00 debit on 14 March; the movement on
        // the start day itself and the CX movement are left out.
        QTest::newRow("15 March: days before") << QDate(2024, 3, 15) << qint64(123000 + 500 - 200);
        // Without a year row for the start's year the opening is zero, even though March 2023 has
        // no movements either.
        QTest::newRow("no year row") << QDate(2023, 3, 1) << qint64(0);
    }
    void saldoAnterior() {
        QFETCH(QDate, inicio);
        QFETCH(qint64, centavos);
        movimento("A", QDate(2024, 3, 1), 5, 0);
        movimento("A", QDate(2024, 3, 14), 0, 2);
        movimento("A", QDate(2024, 3, 15), 999, 0);
        movimento("CX", QDate(2024, 3, 2), 999, 0);
        QCOMPARE(SaldoAnteriorExtrato("A", inicio).emCentavos(), centavos);
    }

    // From 01/02 with a credit of 50,00 on 03/02: opening 1.200,00 and the balance 1.250,00; a movement
    // before the period keeps 0; a history filter hides the balance parts, the balances still stored.
    void statement() {
        const int antes = movimento("A", QDate(2024, 1, 20), 7, 0);
        // Gives the earlier movement a nonzero stored balance, so the check that it reads 0
        // afterwards is meaningful.
        Sql::executa("UPDATE financeiro SET saldoconta = 55 WHERE codigo = ?", {antes});
        const int c = movimento("A", QDate(2024, 2, 3), 50, 0, "ALUGUEL", "D2", "101");
        const int d = movimento("A", QDate(2024, 2, 5), 0, 20, "TARIFA 10%", "D3");
        movimento("CX", QDate(2024, 2, 4), 1, 0);
        // Arguments are start, end, history filter and the account's description, not its code.
        Extrato e = ExecutaExtrato({"01/02/2024", "29/02/2024", "", "BANCO A"});
        QVERIFY(e.ok);
        QCOMPARE(e.titulo,
                 QStringLiteral("Relatório - Conta Corrente - BANCO A - Período: 01/02/2024 à 29/02/2024"));
        QVERIFY(e.comSaldo);
        QCOMPARE(e.saldoAnterior.emCentavos(), 120000);
        // The CX movement on 04/02 is excluded because one account was chosen.
        QCOMPARE(e.linhas.size(), 2);
        QCOMPARE(e.linhas[0].saldo.emCentavos(), 125000);
        QCOMPARE(e.linhas[0].plano, QStringLiteral("ALUGUEIS"));
        // 1.250,00 minus the 20,00 debit on 05/02.
        QCOMPARE(e.linhas[1].saldo.emCentavos(), 123000);
        QCOMPARE(saldoConta(antes), 0.0);
        QCOMPARE(e.totalEntrada.emCentavos(), 5000);
        QCOMPARE(e.totalSaida.emCentavos(), 2000);

        // Zeroes every stored balance so the checks below prove the filtered run wrote them again.
        Sql::executa("UPDATE financeiro SET saldoconta = 0");
        // "%" is matched literally here: ALUGUEL does not contain "10%" and is not returned.
        e = ExecutaExtrato({"01/02/2024", "29/02/2024", "10%", "BANCO A"});
        QVERIFY(!e.comSaldo);
        QCOMPARE(e.linhas.size(), 1);
        QCOMPARE(e.linhas[0].historico, QStringLiteral("TARIFA 10%"));
        QCOMPARE(saldoConta(c), 1250.0);
        QCOMPARE(saldoConta(d), 1230.0);
        // Neither history contains "_", and no row comes back, so it is not treated as a
        // one-character wildcard.
        e = ExecutaExtrato({"01/02/2024", "29/02/2024", "_", "BANCO A"});
        QCOMPARE(e.linhas.size(), 0);
    }

    // No account: every account listed, no balance parts, nothing stored.
    void allAccounts() {
        const int c = movimento("A", QDate(2024, 2, 3), 50, 0);
        movimento("CX", QDate(2024, 2, 4), 1, 0);
        // An empty account selects every account and produces a title without an account name.
        const Extrato e = ExecutaExtrato({"01/02/2024", "29/02/2024", "", ""});
        QVERIFY(e.ok);
        QVERIFY(!e.comSaldo);
        QCOMPARE(e.titulo, QStringLiteral("Relatório - Contas Corrente - Período: 01/02/2024 à 29/02/2024"));
        QCOMPARE(e.linhas.size(), 2);
        // Listing all accounts leaves the stored balance untouched.
        QCOMPARE(saldoConta(c), 0.0);
    }

    void refusals_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no start") << ""
                                  << "29/02/2024"
                                  << "" << MensagemPeriodoInvalido();
        QTest::newRow("no end") << "01/02/2024"
                                << ""
                                << "" << MensagemPeriodoInvalido();
        QTest::newRow("end before start") << "10/02/2024"
                                          << "01/02/2024"
                                          << "" << MensagemPeriodoInvalido();
        QTest::newRow("unknown account") << "01/02/2024"
                                         << "29/02/2024"
                                         << "NADA" << MensagemContaNaoCadastrada();
    }
    void refusals() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, conta);
        QFETCH(QString, mensagem);
        // The history filter is left empty so only the period or account causes the refusal.
        const Extrato e = ExecutaExtrato({inicio, fim, "", conta});
        QVERIFY(!e.ok);
        QCOMPARE(e.mensagem, mensagem);
    }

    // The screen: the processing first, then the statement; Ok without a period; the report.
    void screen() {
        RoteiroTeste roteiro;
        TFrmRelCCImp f(nullptr, m_ctx);
        bool processamento = false;
        // Queued with zero delay, this runs in whatever event loop iniciaProcessamento enters,
        // flags the visible processing form and closes it.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TFrmProcFinanceiro*>(w); p && p->isVisible()) {
                    processamento = true;
                    p->close();
                }
        });
        f.iniciaProcessamento();
        QVERIFY(processamento);
        QCOMPARE(roteiro.textos(),
                 QStringList({"Para realizar este procedimento, realize\no processamento financeiro"}));
        roteiro.limpa();
        // Three entries for the two accounts inserted in initTestCase.
        QCOMPARE(f.cbconta->count(), 3);
        // Both dates are still empty, so the click is refused with the invalid-period message.
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList({"Período Inválido"}));
        roteiro.limpa();

        movimento("A", QDate(2024, 2, 3), 50, 0, "ALUGUEL", "D2", "101");
        QList<Relatorio::Documento> docs;
        // Collects each document instead of sending it to its destination; cleanup uninstalls
        // this.
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        f.medatainicial->setText("01/02/2024");
        f.medatafinal->setText("29/02/2024");
        f.cbconta->setCurrentText("BANCO A");
        f.bt1->click();
        // No message is shown for a valid request.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(docs.size(), 1);
        QStringList textos;
        for (const Relatorio::BandaImpressa& b : docs[0].bandas(Relatorio::TipoBanda::CabecalhoColunas))
            textos << b.textos();
        // The opening balance of 1.200,00 appears in the column header band, formatted with dot
        // thousands and comma decimals.
        QVERIFY(textos.contains("Saldo Anterior R$. . . . . . . . . . : 1.200,00"));
        QVERIFY(textos.contains("Saldo"));
        const QList<Relatorio::BandaImpressa> detalhes = docs[0].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), 1);
        // Eight columns: date, account, history, plan description, document, credit, debit and
        // running balance.
        QCOMPARE(detalhes[0].textos(),
                 QStringList({"03/02/2024", "A", "ALUGUEL", "ALUGUEIS", "D2", "50,00", "0,00", "1.250,00"}));
        QVERIFY(docs[0].bandas(Relatorio::TipoBanda::Resumo).first().textos().contains("Total Geral"));
        QTemporaryDir pasta;
        QString erro;
        // The captured document can still be rendered to a PDF file of nonzero size.
        QVERIFY2(Relatorio::gravaPdf(docs[0], pasta.filePath("extrato.pdf"), &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pasta.filePath("extrato.pdf")).size() > 0);

        docs.clear();
        // Any history filter drops the balance header and the balance column, leaving seven texts
        // per detail line.
        f.edhistoricoI->setText("ALUG");
        f.bt1->click();
        QCOMPARE(docs.size(), 1);
        textos.clear();
        for (const Relatorio::BandaImpressa& b : docs[0].bandas(Relatorio::TipoBanda::CabecalhoColunas))
            textos << b.textos();
        QVERIFY(!textos.contains("Saldo"));
        QCOMPARE(docs[0].bandas(Relatorio::TipoBanda::Detalhe)[0].textos().size(), 7);
    }

    // The workbook: a debit matching a payable paid the same amount with the same document shows
    // "<historico> <obs>"; a credit never looks; the audit row once the file is written.
    void workbook() {
        Sql::executa("DELETE FROM rastro");
        Sql::executa(
            "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, valorpago, obs) "
            "VALUES (1, 'N', 'DP', '123', '2024-02-01', '2024-02-01', 150, 150, 'LUZ FEV')");
        LinhaExtrato l;
        l.historico = "PAGTO";
        l.doc = "123";
        l.debito = Dinheiro::centavos(15000);
        // The debit equals valorpago and the document matches, so the payable's obs is appended
        // after a space.
        QCOMPARE(HistoricoPlanilhaExtrato(l), QStringLiteral("PAGTO LUZ FEV"));
        l.debito = Dinheiro::centavos(15001);
        // One centavo off the paid amount is no longer a match.
        QCOMPARE(HistoricoPlanilhaExtrato(l), QStringLiteral("PAGTO"));
        l.debito = Dinheiro();
        l.credito = Dinheiro::centavos(15000);
        // A credit of the same amount and document keeps the bare history.
        QCOMPARE(HistoricoPlanilhaExtrato(l), QStringLiteral("PAGTO"));

        QTemporaryDir trabalho;
        // Points workbook output at a temporary folder that holds a copy of the base template.
        qputenv("QUORVEL_WORK_DIR", trabalho.path().toLocal8Bit());
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/base.xlsx"),
                            trabalho.path() + "/base.xlsx"));
        // The opener stub reports success without launching anything; it is cleared again right
        // after the click.
        PlanilhaListagem::defineAbridor([](const QUrl&) { return true; });
        movimento("A", QDate(2024, 2, 3), 0, 150, "PAGTO", "123");
        RoteiroTeste roteiro;
        TFrmRelCCImp f(nullptr, m_ctx);
        f.medatainicial->setText("01/02/2024");
        f.medatafinal->setText("29/02/2024");
        f.cbconta->setCurrentText("BANCO A");
        f.chexcel->setChecked(true);
        f.bt1->click();
        PlanilhaListagem::defineAbridor({});
        QCOMPARE(roteiro.quantidade(), 0);
        // Exactly one workbook is written to the output folder.
        QCOMPARE(QDir(PlanilhaListagem::pastaSaida()).entryList({"*.xlsx"}).size(), 1);
        QCOMPARE(Sql::valor("SELECT CONCAT(rotina, '|', operacao, '|', historico) FROM rastro").toString(),
                 QStringLiteral("REL FLUXO CAIXA|R|Rotina a ser enviada para Contabilidade"));
        // Writing the workbook leaves exactly one audit row, the one checked above.
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM rastro").toInt(), 1);
        // Unset so later tests fall back to the default work folder.
        qunsetenv("QUORVEL_WORK_DIR");
    }
};

QUORVEL_TEST_MAIN(TstExtratoConta)
#include "tst_extratoconta.moc"
