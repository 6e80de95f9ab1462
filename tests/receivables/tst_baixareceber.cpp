/*
 * Exercises the receivables functions directly against a test database: settling a document (in
 * full or in part, with a remainder document), cancelling a settlement, the charges proposed and
 * stored, the account and chart-of-accounts checks, and the cost-centre entries. initTestCase
 * stores one client, the account CX and the chart entry 1010101001; init empties docreceber,
 * financeiro, rastro and centrocusto before each test so every count starts from zero. `documento`
 * stores a document and `baixa` builds a settlement request that matches it, so each test changes
 * only what it is about. `linhas` sums row counts so refusal paths can show they wrote nothing.
 */
#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "finance/DocumentoReceber.h"
#include "finance/MovimentoFinanceiro.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"

#include <QSqlQuery>

// Settlement, its cancellation and the cost-centre split, without a window.
class TstBaixaReceber : public QObject {
    Q_OBJECT

    const QString m_operador = QStringLiteral("ANA");
    // Id of the client inserted in initTestCase; every document and settlement in the tests
    // belongs to it.
    int m_cliente = 0;

    // Runs a query and returns its single value as int, 0 when the value is NULL.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Stores a 'DP' document whose gross and net both equal `liquido`, issued 30 days before its
    // due date, with nosso número NN1, and returns its cod. The defaults give document "500" due
    // on 2024-06-01.
    int documento(double liquido, const QString& doc = QStringLiteral("500"),
                  const QDate& vencto = QDate(2024, 6, 1)) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "N_Numero) VALUES (?, 'DP', ?, ?, ?, ?, ?, 'NN1')"),
            {m_cliente, doc, vencto.addDays(-30), vencto, liquido, liquido});
        return int(Sql::ultimoId());
    }

    // Builds a settlement matching what `documento` stored (client, number, NN1, net), paid on
    // 2024-07-16, 45 days after the default due date, into account CX under plan 1010101001.
    // Charges come from JurosGravados with none shown, which the "sem juros" row shows stores
    // zero.
    BaixaReceber baixa(int cod, double liquido, double pago,
                       const QString& doc = QStringLiteral("500")) const {
        BaixaReceber b;
        b.cod = cod;
        b.doc = doc;
        b.cliente = m_cliente;
        b.nomeCliente = QStringLiteral("JOÃO DA SILVA");
        b.nossoNumero = QStringLiteral("NN1");
        b.liquido = Dinheiro::deDouble(liquido);
        b.conta = QStringLiteral("CX");
        b.planoconta = QStringLiteral("1010101001");
        b.pgto = QDate(2024, 7, 16);
        b.valorPago = Dinheiro::deDouble(pago);
        b.juros = JurosGravados(b.valorPago, b.liquido, std::nullopt);
        b.docorigem = QStringLiteral("FAT9");
        return b;
    }

    // Rewrites a movement's credit, standing in for a movement edited after the settlement posted
    // it.
    static void defineCredito(int codigo, double credito) {
        Sql::executa(QStringLiteral("UPDATE financeiro SET credito = ? WHERE codigo = ?"), {credito, codigo});
    }

    // Sums the rows of docreceber, financeiro and rastro plus the settled documents. Any inserted
    // row, or a document marked paid, raises the total, so an equal total before and after shows
    // nothing was written.
    static int linhas() {
        return conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM rastro")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE pgto IS NOT NULL"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('JOÃO DA SILVA', 'JOÃO')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
        Sql::executa(
            QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES ('1010101001', 'RECEITAS')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Clears the tables the tests write. The client, account and chart entry from initTestCase
    // stay, so `m_cliente` remains valid.
    void init() {
        for (const char* t : {"docreceber", "financeiro", "rastro", "centrocusto"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // An account is found by its description, and an unknown or empty description gives nothing. A
    // nine-digit plan is Invalido, an unregistered ten-digit one NaoLocalizado, and the registered
    // one Localizado with its description.
    void verificacoes() {
        QCOMPARE(ContaDaDescricao(QStringLiteral("CAIXA")).value_or(QString()), QStringLiteral("CX"));
        QVERIFY(!ContaDaDescricao(QStringLiteral("BANCO X")));
        QVERIFY(!ContaDaDescricao(QString()));
        QCOMPARE(VerificaPlanoDaBaixa(QStringLiteral("101010100")).situacao, PlanoDaBaixa::Invalido);
        QCOMPARE(VerificaPlanoDaBaixa(QStringLiteral("1010101002")).situacao, PlanoDaBaixa::NaoLocalizado);
        const PlanoDaBaixa p = VerificaPlanoDaBaixa(QStringLiteral("1010101001"));
        QCOMPARE(p.situacao, PlanoDaBaixa::Localizado);
        QCOMPARE(p.descricao, QStringLiteral("RECEITAS"));
    }

    // Rows give the days overdue of a 1000.00 document and the expected charges in cents. The
    // values fit 10% plus 2% a month pro rata by day: 45 days gives 100.00 + 30.00 = 130.00, and 1
    // day gives 100.00 + 0.67 = 100.67.
    void jurosPropostos_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<qint64>("centavos"); // -1: none
        QTest::newRow("45 dias") << 45 << qint64(13000);
        QTest::newRow("1 dia") << 1 << qint64(10067);
        // On the due date or before it, no charges are proposed.
        QTest::newRow("no vencimento") << 0 << qint64(-1);
        QTest::newRow("a vencer") << -3 << qint64(-1);
    }
    void jurosPropostos() {
        QFETCH(int, dias);
        QFETCH(qint64, centavos);
        const QDate hoje(2024, 7, 16);
        const auto j = JurosPropostos(Dinheiro::centavos(100000), hoje.addDays(-dias), hoje,
                                      Taxa::deDouble(2), Taxa::deDouble(10));
        QCOMPARE(j ? j->emCentavos() : qint64(-1), centavos);
        // With both rates zero, no charges are proposed even 45 days late.
        QVERIFY(!JurosPropostos(Dinheiro::centavos(100000), hoje.addDays(-45), hoje, Taxa(), Taxa()));
    }

    // The charges stored are the charges received: what came in above the net amount (the discount given
    // back), at most the charges shown; none for a partial payment.
    void jurosGravados_data() {
        // On a net of 1000.00: 1130 paid with 130 shown stores 130, 1050 stores 50, and 1200 is
        // capped at 130. A discount of 50 lowers the base, so 1080 paid stores 1080 − 950 = 130
        // and 950 paid stores 0.
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<qint64>("juros"); // -1: none shown
        QTest::addColumn<qint64>("desconto");
        QTest::addColumn<qint64>("gravados");
        QTest::newRow("liquido e juros") << qint64(113000) << qint64(13000) << qint64(0) << qint64(13000);
        QTest::newRow("so o liquido") << qint64(100000) << qint64(13000) << qint64(0) << qint64(0);
        QTest::newRow("parte dos juros") << qint64(105000) << qint64(13000) << qint64(0) << qint64(5000);
        QTest::newRow("acima dos juros") << qint64(120000) << qint64(13000) << qint64(0) << qint64(13000);
        QTest::newRow("por conta") << qint64(40000) << qint64(12333) << qint64(0) << qint64(0);
        QTest::newRow("sem juros") << qint64(113000) << qint64(-1) << qint64(0) << qint64(0);
        QTest::newRow("juros e desconto") << qint64(108000) << qint64(13000) << qint64(5000) << qint64(13000);
        QTest::newRow("desconto sem juros") << qint64(95000) << qint64(13000) << qint64(5000) << qint64(0);
    }
    void jurosGravados() {
        QFETCH(qint64, pago);
        QFETCH(qint64, juros);
        QFETCH(qint64, desconto);
        QFETCH(qint64, gravados);
        // The −1 sentinel becomes "no charges shown".
        const std::optional<Dinheiro> mostrados =
            juros < 0 ? std::nullopt : std::optional<Dinheiro>(Dinheiro::centavos(juros));
        QCOMPARE(JurosGravados(Dinheiro::centavos(pago), Dinheiro::centavos(100000), mostrados,
                               Dinheiro::centavos(desconto)),
                 Dinheiro::centavos(gravados));
    }

    void baixaIntegral() {
        // 1130 paid on 1000 with 130 shown. Expected: the document stores juros 130, desconto 0,
        // valorpago 1130 and keeps net 1000; one credit of 1130 is posted; one rastro 'B' row is
        // written.
        const int cod = documento(1000);
        BaixaReceber b = baixa(cod, 1000, 1130);
        b.juros = JurosGravados(b.valorPago, b.liquido, Dinheiro::centavos(13000));
        // The result is empty because the full net was paid, so no remainder document is created.
        QVERIFY(!BaixaDocReceber(b, true, m_operador));
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT conta, planoconta, pgto, juros, planojuros, desconto, "
                                        "valorpago, obsI, docorigem, liquido FROM docreceber WHERE cod = ?"),
                         {cod});
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(d.value(1).toString(), QStringLiteral("1010101001"));
        QCOMPARE(d.value(2).toDate(), QDate(2024, 7, 16));
        QCOMPARE(d.value(3).toDouble(), 130.0);
        QCOMPARE(d.value(5).toDouble(), 0.0);
        QCOMPARE(d.value(6).toDouble(), 1130.0);
        QCOMPARE(d.value(8).toString(), QStringLiteral("FAT9"));
        QCOMPARE(d.value(9).toDouble(), 1000.0);
        QSqlQuery f =
            Sql::executa(QStringLiteral("SELECT conta, data, doc, docorigem, historico, planoconta, tipo, "
                                        "credito, debito, Operador, Data_Operacao, Hora_Operacao "
                                        "FROM financeiro"));
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(f.value(1).toDate(), QDate(2024, 7, 16));
        QCOMPARE(f.value(2).toString(), QStringLiteral("500"));
        QCOMPARE(f.value(3).toString(), QStringLiteral("FAT9"));
        QCOMPARE(f.value(4).toString(), QStringLiteral("Vlr ref rec JOÃO DA SILVA"));
        QCOMPARE(f.value(5).toString(), QStringLiteral("1010101001"));
        QCOMPARE(f.value(6).toString(), QStringLiteral("C"));
        QCOMPARE(f.value(7).toDouble(), 1130.0);
        // A settlement posts a credit only; its debit column stays NULL.
        QVERIFY(f.value(8).isNull());
        QCOMPARE(f.value(9).toString(), m_operador);
        QVERIFY(f.value(10).toDate().isValid());
        QVERIFY(!f.value(11).toString().isEmpty());
        // Exactly one movement is posted.
        QVERIFY(!f.next());
        QSqlQuery r = Sql::executa(
            QStringLiteral("SELECT rotina, operacao, historico, favorecido, valor, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("DOC. RECEBER"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("B"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("500 JOÃO DA SILVA NN1"));
        QCOMPARE(r.value(3).toInt(), m_cliente);
        QCOMPARE(r.value(4).toDouble(), 1130.0);
        QCOMPARE(r.value(5).toString(), QStringLiteral("BAIXA MANUAL"));

        // A second settlement of the same document is refused and writes nothing.
        const int antes = linhas();
        // The document is already settled, so the same request is refused before anything is
        // written.
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, BaixaDocReceber(b, true, m_operador));
        QCOMPARE(linhas(), antes);
    }

    void pagamentoPorConta_data() {
        // Whether a partial payment splits off the unpaid part as a new remainder document.
        QTest::addColumn<bool>("resto");
        QTest::newRow("com resto") << true;
        QTest::newRow("sem resto") << false;
    }
    void pagamentoPorConta() {
        QFETCH(bool, resto);
        const int cod = documento(1000);
        // 400 paid on 1000. With a remainder, the original's net becomes 400 and "500/01" is
        // created with 600 unsettled. Without one, the net stays 1000. Either way a credit of 400
        // is posted with the "por conta" history.
        const auto numero = BaixaDocReceber(baixa(cod, 1000, 400), resto, m_operador);
        QCOMPARE(bool(numero), resto);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT historico FROM financeiro")).toString(),
                 QStringLiteral("Vlr ref rec por conta JOÃO DA SILVA"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT credito FROM financeiro")).toDouble(), 400.0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 resto ? 400.0 : 1000.0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT valorpago FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
            400.0);
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT doc, liquido, pgto FROM docreceber WHERE cod <> ?"), {cod});
        // Any row other than the original exists only when a remainder was created.
        QCOMPARE(r.next(), resto);
        if (resto) {
            QCOMPARE(*numero, QStringLiteral("500/01"));
            QCOMPARE(r.value(0).toString(), QStringLiteral("500/01"));
            QCOMPARE(r.value(1).toDouble(), 600.0);
            QVERIFY(r.value(2).isNull());
        }
    }

    // A document paid in part, reopened (its remainder stays) and paid in part again: the second remainder
    // takes the next number, and the documents still add up to the original amount.
    void segundoPagamentoPorContaTomaOProximoNumero() {
        // First settlement: 400 paid, remainder 500/01 of 600. After cancelling it, the original
        // (net 400) is paid 100, which gives 500/02 of 300. The three documents hold 100 + 600 +
        // 300 = 1000.
        const int cod = documento(1000);
        QCOMPARE(BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador).value_or(QString()),
                 QStringLiteral("500/01"));
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO"), m_operador);
        QCOMPARE(BaixaDocReceber(baixa(cod, 400, 100), true, m_operador).value_or(QString()),
                 QStringLiteral("500/02"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT doc) FROM docreceber")), 3);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT SUM(liquido) FROM docreceber")).toDouble(), 1000.0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE doc = '500/02'")).toDouble(),
                 300.0);
    }

    // The settlement is computed from the document as stored: one that is no longer what the screen
    // showed (its net amount, number or client changed since) is refused, and nothing is written.
    void documentoAlteradoDesdeATela_data() {
        // Each change makes the stored row differ from the request `baixa` builds: a different
        // net, number or client.
        QTest::addColumn<QString>("alteracao");
        QTest::newRow("liquido") << "UPDATE docreceber SET liquido = 700 WHERE cod = ?";
        QTest::newRow("numero") << "UPDATE docreceber SET doc = '501' WHERE cod = ?";
        QTest::newRow("cliente") << "UPDATE docreceber SET cliente = cliente + 1 WHERE cod = ?";
    }
    void documentoAlteradoDesdeATela() {
        QFETCH(QString, alteracao);
        const int cod = documento(1000);
        Sql::executa(alteracao, {cod});
        const int antes = linhas();
        // The settlement must throw; reaching QFAIL means it accepted the altered document.
        try {
            BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador);
            QFAIL("baixa aceita com o documento alterado");
        } catch (const ErroBaixaReceber& e) {
            QCOMPARE(e.mensagem(),
                     QStringLiteral("O documento 500 foi alterado em outra estação: consulte-o de novo."));
        }
        QCOMPARE(linhas(), antes);
        // Shown again, it settles.
        const DocReceber d = *LeDocReceber(cod);
        BaixaReceber b = baixa(cod, d.liquido->paraDouble(), 400, d.doc);
        b.cliente = *d.cliente;
        QVERIFY(BaixaDocReceber(b, true, m_operador));
    }

    // Any refusal leaves nothing of the settlement: missing values, an account no longer registered (named,
    // on the panel's list), a remainder number that does not fit, a database refusal of the credit.
    void recusaNaoGravaNada_data() {
        // Four cases leave a required value empty, one names an account missing from
        // contascorrente, one uses a number too long for its remainder, and two make the database
        // refuse an insert.
        QTest::addColumn<QString>("caso");
        QTest::newRow("sem conta") << "conta";
        QTest::newRow("sem plano") << "plano";
        QTest::newRow("sem data") << "data";
        QTest::newRow("sem valor") << "valor";
        QTest::newRow("conta que não há mais") << "desconhecida";
        QTest::newRow("numero do resto longo") << "numero";
        QTest::newRow("credito recusado") << "credito";
        QTest::newRow("resto recusado") << "resto";
    }
    void recusaNaoGravaNada() {
        QFETCH(QString, caso);
        // Only the "numero" case uses the fifteen-character number, whose remainder number does
        // not fit.
        const QString doc =
            caso == QLatin1String("numero") ? QStringLiteral("ABCDEFGHIJKLMNO") : QStringLiteral("500");
        const int cod = documento(1000, doc);
        BaixaReceber b = baixa(cod, 1000, 400, doc);
        if (caso == QLatin1String("conta"))
            b.conta.clear();
        else if (caso == QLatin1String("plano"))
            b.planoconta.clear();
        else if (caso == QLatin1String("data"))
            b.pgto = QDate();
        else if (caso == QLatin1String("valor"))
            b.valorPago = Dinheiro();
        else if (caso == QLatin1String("desconhecida"))
            b.conta = QStringLiteral("ZZ");
        else if (caso == QLatin1String("credito"))
            Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON financeiro FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        else if (caso == QLatin1String("resto"))
            Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON docreceber FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        const int antes = linhas();
        // `recusou` becomes true only when the exception caught is the one this case expects; the
        // four empty-value cases share one message.
        bool recusou = false;
        try {
            BaixaDocReceber(b, true, m_operador);
        } catch (const ErroBaixaReceber& e) {
            recusou = caso != QLatin1String("desconhecida");
            QCOMPARE(e.mensagem(),
                     QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago"));
        } catch (const RegistroExcluido& e) {
            recusou = caso == QLatin1String("desconhecida");
            QCOMPARE(e.mensagem(), QStringLiteral("Conta ZZ não cadastrada: foi excluída em outra estação."));
            QCOMPARE(e.campo(), QStringLiteral("cbconta"));
        } catch (const ErroDocumentoPorConta&) {
            recusou = caso == QLatin1String("numero");
        } catch (const ErroBanco&) {
            recusou = caso == QLatin1String("credito") || caso == QLatin1String("resto");
        }
        // The trigger is dropped before the checks, since a failing QVERIFY returns at once and
        // would leave it to break later tests.
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tr_recusa"));
        QVERIFY(recusou);
        QCOMPARE(linhas(), antes);
        // The original's net stays 1000, so no partial remainder split was kept.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 1000.0);
    }

    void cancelamento() {
        // After a partial settlement with remainder and its cancellation, the nine settlement
        // columns are NULL and the net stays 400. Remainder 500/01 survives, a debit of 400
        // reverses the credit with no operator, and a rastro 'C' row keeps the reason.
        const int cod = documento(1000);
        BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador);
        CancelaBaixaDocReceber(cod, QStringLiteral("LANÇADO ERRADO"), m_operador);
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT conta, planoconta, pgto, juros, planojuros, desconto, "
                                        "valorpago, obsI, docorigem, liquido FROM docreceber WHERE cod = ?"),
                         {cod});
        QVERIFY(d.next());
        // Columns 0 to 8 (conta to docorigem) must all be NULL; column 9, liquido, is checked
        // separately.
        for (int i = 0; i < 9; ++i)
            QVERIFY2(d.value(i).isNull(), qPrintable(QString::number(i)));
        QCOMPARE(d.value(9).toDouble(), 400.0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = '500/01'")), 1);
        QSqlQuery f =
            Sql::executa(QStringLiteral("SELECT conta, data, historico, debito, credito, Operador, doc, "
                                        "planoconta, docorigem FROM financeiro WHERE tipo = 'D'"));
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(f.value(1).toDate(), QDate(2024, 7, 16));
        QCOMPARE(f.value(2).toString(), QStringLiteral("Vlr ref cancelamento da baixa JOÃO DA SILVA"));
        QCOMPARE(f.value(3).toDouble(), 400.0);
        QVERIFY(f.value(4).isNull());
        QVERIFY(f.value(5).isNull());
        QCOMPARE(f.value(6).toString(), QStringLiteral("500"));
        QCOMPARE(f.value(7).toString(), QStringLiteral("1010101001"));
        QCOMPARE(f.value(8).toString(), QStringLiteral("FAT9"));
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT historico, valor, obs FROM rastro WHERE operacao = 'C'"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("500 JOÃO DA SILVA NN1"));
        QCOMPARE(r.value(1).toDouble(), 400.0);
        QCOMPARE(r.value(2).toString(), QStringLiteral("LANÇADO ERRADO"));

        // Not settled any more: refused, nothing written.
        const int antes = linhas();
        // A document no longer settled cannot be cancelled, and the refusal writes nothing.
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, CancelaBaixaDocReceber(cod, QString(), m_operador));
        QCOMPARE(linhas(), antes);
    }

    // A cancellation reverses the movement its settlement posted, found by the settlement's key, and
    // nothing when it posted none. The expected balance of the account is the money each step moved.
    void cancelamentoEstornaOQueABaixaLancou_data() {
        // "caso" names how the document was settled and what then happened to the movement.
        // "movido" is the CX balance expected before the cancellation: 1130 from a screen
        // settlement, 1100 after its credit was edited, and 0 when no credit remains.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<qint64>("movido"); // what the settlement credited, in cents
        QTest::newRow("na tela") << "tela" << qint64(113000);
        QTest::newRow("inserido pago") << "inserido" << qint64(0);
        QTest::newRow("quitado por extrato") << "quitado" << qint64(0);
        QTest::newRow("movimento excluido") << "excluido" << qint64(0);
        QTest::newRow("movimento alterado") << "alterado" << qint64(110000);
        QTest::newRow("quitado depois da tela") << "tela+quitado" << qint64(113000);
    }
    void cancelamentoEstornaOQueABaixaLancou() {
        QFETCH(QString, caso);
        QFETCH(qint64, movido);
        // Balance of account CX as credits minus debits, with NULLs counted as zero.
        const auto saldo = [] {
            return Dinheiro::deColuna(
                Sql::valor(QStringLiteral("SELECT SUM(COALESCE(credito, 0)) - SUM(COALESCE(debito, 0)) FROM "
                                          "financeiro WHERE conta = 'CX'")));
        };
        int cod = 0;
        if (caso == QLatin1String("inserido")) {
            // The document is stored already paid, so no settlement posted a movement for it.
            NovoDocReceber n;
            n.cliente = m_cliente;
            n.tipo = QStringLiteral("OU");
            n.doc = QStringLiteral("500");
            n.emissao = n.vencto = n.pgto = QDate(2024, 7, 16);
            n.valor = Dinheiro::centavos(100000);
            n.liquido = n.valorpago = Dinheiro::centavos(100000);
            n.conta = QStringLiteral("CX");
            cod = GravaDocReceber(n);
        } else {
            cod = documento(1000);
        }
        // The cases tela, tela+quitado, excluido and alterado settle on the screen with 1130 paid
        // and no remainder.
        if (caso.startsWith(QLatin1String("tela")) || caso == QLatin1String("excluido") ||
            caso == QLatin1String("alterado"))
            BaixaDocReceber(baixa(cod, 1000, 1130), false, m_operador);
        // The newest movement, which is the settlement's credit when one was posted.
        const int movimento = conta(QStringLiteral("SELECT MAX(codigo) FROM financeiro"));
        // endsWith matches both "quitado" and "tela+quitado".
        if (caso.endsWith(QLatin1String("quitado"))) {
            QuitacaoReceber q;
            q.conta = QStringLiteral("CX");
            q.pgto = QDate(2024, 7, 20);
            q.valorpago = Dinheiro::centavos(100000);
            QuitaDocReceber(cod, q);
        } else if (caso == QLatin1String("excluido")) {
            ExcluiMovimento(movimento);
        } else if (caso == QLatin1String("alterado")) {
            defineCredito(movimento, 1100);
        }
        QCOMPARE(saldo(), Dinheiro::centavos(movido));
        // The cancellation must bring the balance back to zero. It debits 1130, or 1100 after the
        // edit, and posts nothing when the credit was deleted or never posted.
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO"), m_operador);
        QCOMPARE(saldo(), Dinheiro());
        QVERIFY(!LeDocReceber(cod)->pgto.isValid());
        // A debit is posted only when the settlement's credit still moved money.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE tipo = 'D'")), movido ? 1 : 0);
        // Settled again on the screen, and cancelled again: the second settlement's own credit goes.
        BaixaDocReceber(baixa(cod, 1000, 1000), false, m_operador);
        // The new settlement credits 1000, which its own cancellation then reverses.
        QCOMPARE(saldo(), Dinheiro::centavos(100000));
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO"), m_operador);
        QCOMPARE(saldo(), Dinheiro());
    }

    // A document settled before its settlement named its movement is cancelled as it always was: a debit
    // of the value received.
    void cancelamentoDeBaixaAnteriorAChave() {
        // The document is marked settled by SQL alone, so no movement is tied to it and the
        // cancellation falls back to a debit of the value received.
        const int cod = documento(1000);
        Sql::executa(
            QStringLiteral("UPDATE docreceber SET pgto = '2024-07-16', valorpago = 1000, conta = 'CX', "
                           "planoconta = '1010101001' WHERE cod = ?"),
            {cod});
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO"), m_operador);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(conta, '|', tipo, '|', debito) FROM financeiro"))
                     .toString(),
                 QStringLiteral("CX|D|1000"));
    }

    // The trigger makes the cancellation's debit insert fail. The call throws ErroBanco, nothing
    // is written and the document stays settled.
    void cancelamentoRecusadoNaoGravaNada() {
        const int cod = documento(1000);
        BaixaDocReceber(baixa(cod, 1000, 1000), true, m_operador);
        Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON financeiro FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        const int antes = linhas();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CancelaBaixaDocReceber(cod, QString(), m_operador));
        Sql::executa(QStringLiteral("DROP TRIGGER tr_recusa"));
        QCOMPARE(linhas(), antes);
        QVERIFY(LeDocReceber(cod)->pgto.isValid());
    }

    // Two cost-centre entries of 600 and 400 for document 500. The listing query returns them as
    // 'R' receipts with entrada set and saida NULL, and each insert writes a rastro 'I' row with
    // favorecido 0.
    void centroCusto() {
        CentroCustoReceber c;
        c.data = QDate(2024, 7, 16);
        c.cliente = m_cliente;
        c.nomeCliente = QStringLiteral("JOÃO DA SILVA");
        c.documento = QStringLiteral("500");
        c.sigla = QStringLiteral("AB");
        c.valor = Dinheiro::centavos(60000);
        const int a = InsereCentroCustoReceber(c, m_operador);
        c.valor = Dinheiro::centavos(40000);
        InsereCentroCustoReceber(c, m_operador);
        QSqlQuery q = Sql::executa(SqlCentroCustoReceber(),
                                   ValoresCentroCustoReceber(m_cliente, QStringLiteral("500")));
        QList<double> valores;
        while (q.next()) {
            QCOMPARE(q.value(QStringLiteral("tipo")).toString(), QStringLiteral("R"));
            QCOMPARE(q.value(QStringLiteral("historico")).toString(), QStringLiteral("Rec JOÃO DA SILVA"));
            QCOMPARE(q.value(QStringLiteral("data")).toDate(), QDate(2024, 7, 16));
            QVERIFY(q.value(QStringLiteral("saida")).isNull());
            valores << q.value(QStringLiteral("entrada")).toDouble();
        }
        QCOMPARE(valores, (QList<double>{600.0, 400.0}));
        QSqlQuery r = Sql::executa(QStringLiteral("SELECT rotina, historico, favorecido, valor FROM rastro "
                                                  "WHERE operacao = 'I' ORDER BY valor DESC"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("CENTRO CUSTO"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("AB - Rec JOÃO DA SILVA"));
        QCOMPARE(r.value(2).toInt(), 0);
        QCOMPARE(r.value(3).toDouble(), 600.0);

        // Deleting the 600 entry returns true and logs its reason in rastro. A second delete of
        // the same id returns false and adds no rastro row.
        QVERIFY(ExcluiCentroCustoReceber(a, QStringLiteral("DUPLICADO"), m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);
        QSqlQuery e = Sql::executa(
            QStringLiteral("SELECT rotina, historico, valor, obs FROM rastro WHERE operacao = 'E'"));
        QVERIFY(e.next());
        QCOMPARE(e.value(1).toString(), QStringLiteral("Rec JOÃO DA SILVA"));
        QCOMPARE(e.value(2).toDouble(), 600.0);
        QCOMPARE(e.value(3).toString(), QStringLiteral("DUPLICADO"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        QVERIFY(!ExcluiCentroCustoReceber(a, QString(), m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);

        // Without a date: refused, nothing written.
        c.data = QDate();
        // A missing date throws before the insert and before rastro is written.
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, InsereCentroCustoReceber(c, m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }
};

// Generates the program entry that runs this test class; the moc include that follows is needed
// because Q_OBJECT is declared in this .cpp.
QUORVEL_TEST_MAIN(TstBaixaReceber)
#include "tst_baixareceber.moc"
