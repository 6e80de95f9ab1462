/*
 * Exercises the payable-document functions directly against a test database: save, change and
 * delete with their audit rows in rastro, validation, duplicate lookups, overdue interest and
 * fine, the quick lists, and settlement with or without a remainder document together with its
 * cancellation. Each test writes its rows through documento or the functions under test, then
 * reads the tables back with the conta and real helpers. Failure paths are forced by recusa, a
 * trigger that rejects every insert on one table. Before each test, init drops that trigger and
 * empties docpagar, financeiro, rastro and baixa_movimento; the suppliers, account and plan entry
 * from initTestCase stay for all tests.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"

#include <QSqlQuery>

// Payable documents without a window: saves with their audit rows, the overdue columns and the quick
// lists, the settlement and its cancellation.
class TstDocPagar : public QObject {
    Q_OBJECT

    int m_fornecedor = 0, m_outro = 0;
    // Server date, read once in initTestCase; every due date relative to today is built from it.
    QDate m_hoje;

    // Return the first column of the first row, as an int here and as a double in real; used for
    // counts and stored amounts.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    static double real(const QString& sql, const QVariantList& v = {}) {
        return Sql::valor(sql, v).toDouble();
    }

    // Inserts an open payable for the first supplier, issued 20 days before its due date, and
    // returns its generated cod. The default rates are null doubles, so those columns get SQL NULL
    // rather than zero.
    int documento(const QString& doc, double valor, const QDate& vencto, int empresa = 1,
                  const QVariant& percjuros = QVariant(QMetaType(QMetaType::Double)),
                  const QVariant& multa = QVariant(QMetaType(QMetaType::Double)), const QString& fixa = "N") {
        Sql::executa(
            "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, percjuros, "
            "multa, empresa, localcob, obs) VALUES (?, ?, 'NF', ?, ?, ?, ?, ?, ?, ?, 'BANCO', 'OBS')",
            {m_fornecedor, fixa, doc, vencto.addDays(-20), vencto, valor, percjuros, multa, empresa});
        return int(Sql::ultimoId());
    }

    // An unsaved 1.000,00 invoice with fixed dates, used as input to the save functions.
    static DocPagar novo(int fornecedor, const QString& doc) {
        DocPagar d;
        d.fornecedor = fornecedor;
        d.tipo = "NF";
        d.doc = doc;
        d.emissao = QDate(2024, 1, 2);
        d.vencto = QDate(2024, 1, 10);
        d.valor = Dinheiro::centavos(100000);
        return d;
    }

    // A settlement from cash account CX dated 2024-01-15. Its pagtoem reads back as the leading
    // code alone, 3.
    static BaixaPagar baixa(int cod, qint64 centavos) {
        BaixaPagar b;
        b.cod = cod;
        b.conta = "CX";
        b.planoconta = "2010101001";
        b.pgto = QDate(2024, 1, 15);
        b.valorPago = Dinheiro::centavos(centavos);
        b.obs = "PAGO";
        b.pagtoem = "3-TRANSFERÊNCIA";
        return b;
    }

    // Makes every insert on tabela fail with SQLSTATE 45000 through a trigger named tr_recusa.
    // Only one trigger of that name can exist, so it must be dropped before recusa is called
    // again.
    static void recusa(const char* tabela) {
        Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON %1 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'")
                         .arg(QLatin1String(tabela)));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '3')");
        Sql::executa("INSERT INTO fornecedores (tipo, nome) VALUES ('J', 'PAPELARIA CENTRAL')");
        m_fornecedor = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome) VALUES ('F', 'JOSE DA SILVA')");
        m_outro = int(Sql::ultimoId());
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')");
        Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES ('2010101001', 'DESPESAS')");
        // Branch 7 exists so that a document can be saved outside branch 1.
        Sql::executa("INSERT INTO empresas (codigo, nome, fantasia) VALUES (7, 'FILIAL SETE', 'SETE')");
        m_hoje = Sql::valor("SELECT CURDATE()").toDate();
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        // Dropping it here keeps a test that fails with the trigger still active from breaking
        // every later test.
        Sql::executa("DROP TRIGGER IF EXISTS tr_recusa");
        for (const char* t : {"docpagar", "financeiro", "rastro", "baixa_movimento"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    void insereAlteraExcluiComRastro() {
        DocPagar d = novo(m_fornecedor, "NF-1");
        d.fixa = true;
        d.percjuros = Taxa::deDouble(3);
        // Saved for branch 7 by operator ANA.
        const int cod = InsereDocPagar(d, 7, "ANA");
        const DocPagar lido = *LeDocPagar(cod);
        QCOMPARE(lido.empresa, 7);
        QVERIFY(lido.fixa);
        QCOMPARE(*lido.valor, Dinheiro::centavos(100000));
        QVERIFY(!lido.pgtoI.isValid());
        // vale is stored as N and Operador as the operator name.
        QCOMPARE(Sql::valor("SELECT CONCAT(vale, Operador) FROM docpagar").toString(),
                 QStringLiteral("NANA"));
        // The insert's audit row puts the document number and supplier name in historico, the
        // supplier's id in favorecido and the amount in reais in valor.
        QCOMPARE(
            Sql::valor("SELECT CONCAT(rotina, '|', operacao, '|', historico, '|', favorecido, '|', valor) "
                       "FROM rastro")
                .toString(),
            QStringLiteral("DOC. PAGAR|I|NF-1 PAPELARIA CENTRAL|%1|1000").arg(m_fornecedor));

        d.cod = cod;
        d.fornecedor = m_outro;
        d.valor = Dinheiro::centavos(50050);
        d.percjuros.reset();
        QVERIFY(AlteraDocPagar(d, "ANA"));
        const DocPagar alterado = *LeDocPagar(cod);
        QCOMPARE(*alterado.fornecedor, m_outro);
        // A cleared interest rate reads back as a rate of 0, not as an absent one.
        QCOMPARE(alterado.percjuros->paraDouble(), 0.0);
        // The branch set at insert survives the change.
        QCOMPARE(alterado.empresa, 7);
        // An empty pay-by date is written as the zero date, which reads back as no date.
        QCOMPARE(Sql::valor("SELECT CAST(pgtoI AS CHAR) FROM docpagar").toString(),
                 QStringLiteral("0000-00-00"));
        QVERIFY(!alterado.pgtoI.isValid());
        QCOMPARE(
            conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'A' AND historico = 'NF-1 JOSE DA SILVA'"),
            1);

        // A cod with no row reports false and writes no audit row.
        d.cod = 9999;
        QVERIFY(!AlteraDocPagar(d, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'A'"), 1);

        d.cod = cod;
        ExcluiDocPagar(d, "DUPLICADO", "ANA");
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND obs = 'DUPLICADO'"), 1);
    }

    // A refused audit row takes the statement back, and a missing type is refused before anything.
    void falhaNaoGravaNada() {
        DocPagar d = novo(m_fornecedor, "NF-2");
        d.tipo.clear();
        QVERIFY_THROWS_EXCEPTION(ErroDocPagar, InsereDocPagar(d, 1, "ANA"));
        d.tipo = "NF";
        recusa("rastro");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, InsereDocPagar(d, 1, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 0);
        Sql::executa("DROP TRIGGER tr_recusa");
        // With the trigger gone, the same document saves. The trigger is then set again, so the
        // change and the deletion each fail on their audit row.
        d.cod = InsereDocPagar(d, 1, "ANA");
        recusa("rastro");
        d.valor = Dinheiro::centavos(1);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, AlteraDocPagar(d, "ANA"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ExcluiDocPagar(d, {}, "ANA"));
        // Still the 1.000,00 from novo: neither the 0,01 change nor the deletion took effect.
        QCOMPARE(real("SELECT valor FROM docpagar"), 1000.0);
    }

    // A bill of zero or less is never stored (it could never be settled), new or changed.
    void valorNaoPositivoRecusado() {
        DocPagar d = novo(m_fornecedor, "NF-NEG");
        for (const qint64 c : {qint64(-10000), qint64(0)}) {
            d.valor = Dinheiro::centavos(c);
            try {
                InsereDocPagar(d, 1, "ANA");
                QFAIL("a bill of zero or less was stored");
            } catch (const ErroDocPagar& e) {
                QCOMPARE(e.campo(), QStringLiteral("edvalor"));
                QVERIFY2(e.mensagem().contains(QStringLiteral("maior que zero")), qPrintable(e.mensagem()));
            }
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc = 'NF-NEG'"), 0);
        // A positive 1,00 is accepted; changing it to −1,00 is then refused, and the stored 1,00
        // stays.
        d.valor = Dinheiro::centavos(100);
        d.cod = InsereDocPagar(d, 1, "ANA");
        d.valor = Dinheiro::centavos(-100);
        QVERIFY_THROWS_EXCEPTION(ErroDocPagar, AlteraDocPagar(d, "ANA"));
        QCOMPARE(real("SELECT valor FROM docpagar WHERE doc = 'NF-NEG'"), 1.0);
        ExcluiDocPagar(d, {}, "ANA");
    }

    void duplicados() {
        // The duplicate check goes by number and supplier. The cheque lookup goes by bank, agency,
        // account and cheque number, and returns the document's cod.
        const int cod = documento("NF-3", 10, m_hoje);
        Sql::executa("UPDATE docpagar SET banco = 1, ag = '10', ContaCorrente = '55', cheque = 77");
        QVERIFY(DocumentoPagarJaLancado("NF-3", m_fornecedor));
        QVERIFY(!DocumentoPagarJaLancado("NF-3", m_outro));
        QCOMPARE(DocumentoPagarDoCheque(1, "10", "55", 77).value_or(0), cod);
        QVERIFY(!DocumentoPagarDoCheque(1, "10", "55", 78));
    }

    void atraso_data() {
        // The expected cents fit interest at a monthly rate spread over 30 days and a flat fine on
        // the amount, each rounded to the cent. For example, 12345 × 2,5% ÷ 30 × 7 = 72,01 gives
        // 72, 12345 × 1,1% = 135,80 gives 136, and 150 × 1% = 1,5 gives 2.
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QVariant>("percjuros");
        QTest::addColumn<QVariant>("multa");
        QTest::addColumn<int>("dias");
        QTest::addColumn<qint64>("juros");
        QTest::addColumn<qint64>("multa1");
        // A null QVariant of type Double is a rate left empty; with both rates empty, interest and
        // fine are zero.
        const QVariant nulo(QMetaType(QMetaType::Double));
        QTest::newRow("um dia") << qint64(30000) << QVariant(3.0) << QVariant(2.0) << 1 << qint64(30)
                                << qint64(600);
        QTest::newRow("taxas nulas") << qint64(30000) << nulo << nulo << 5 << qint64(0) << qint64(0);
        QTest::newRow("centavo arredondado")
            << qint64(12345) << QVariant(2.5) << QVariant(1.1) << 7 << qint64(72) << qint64(136);
        QTest::newRow("fração de centavo")
            << qint64(10700) << QVariant(2.5) << QVariant(0.0) << 1 << qint64(9) << qint64(0);
        QTest::newRow("meio centavo")
            << qint64(150) << QVariant(0.0) << QVariant(1.0) << 1 << qint64(0) << qint64(2);
    }
    // The stored overdue columns equal the computation, each amount rounded to the cent.
    void atraso() {
        QFETCH(qint64, valor);
        QFETCH(QVariant, percjuros);
        QFETCH(QVariant, multa);
        QFETCH(int, dias);
        QFETCH(qint64, juros);
        QFETCH(qint64, multa1);
        // The pure computation comes first; the same figures must then come out of the stored
        // columns for a real overdue document.
        const AtrasoPagar a = CalculaAtrasoPagar(
            Dinheiro::centavos(valor),
            percjuros.isNull() ? std::nullopt : std::optional(Taxa::deDouble(percjuros.toDouble())),
            multa.isNull() ? std::nullopt : std::optional(Taxa::deDouble(multa.toDouble())), dias);
        QCOMPARE(a.juros, Dinheiro::centavos(juros));
        QCOMPARE(a.multa, Dinheiro::centavos(multa1));
        QCOMPARE(a.valorAtraso, Dinheiro::centavos(valor + juros + multa1));
        documento("V", double(valor) / 100, m_hoje.addDays(-dias), 1, percjuros, multa);
        // Today with no branch filter, which takes in all branches.
        EscopoPagar e{m_hoje, std::nullopt};
        // One overdue open document exists, so one row is updated.
        QCOMPARE(CalcularJurosVencidosPagar(e), 1);
        QSqlQuery q = Sql::executa("SELECT atraso, juros1, multa1, valoratraso FROM docpagar");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), dias);
        QCOMPARE(Dinheiro::deDouble(q.value(1).toDouble()), a.juros);
        QCOMPARE(Dinheiro::deDouble(q.value(2).toDouble()), a.multa);
        QCOMPARE(Dinheiro::deDouble(q.value(3).toDouble()), a.valorAtraso);
    }

    // Quick lists: which documents, which totals, and the branch rule for both.
    void listasRapidas_data() {
        QTest::addColumn<bool>("todasFiliais");
        QTest::newRow("filial") << false;
        QTest::newRow("nivel 5") << true;
    }
    void listasRapidas() {
        QFETCH(bool, todasFiliais);
        // Branch 1 holds A, 300,00 due yesterday at 3% and 2%; B, 200,00 due today; and C, 100,00
        // due in ten days. Branch 2 holds D, 1.000,00 three days late with no rates, and E,
        // 5.000,00 due in five days. F is overdue but paid.
        const int ontem = documento("A", 300, m_hoje.addDays(-1), 1, 3.0, 2.0);
        const int hoje = documento("B", 200, m_hoje, 1, 3.0, 2.0);
        documento("C", 100, m_hoje.addDays(10), 1);
        documento("D", 1000, m_hoje.addDays(-3), 2);
        documento("E", 5000, m_hoje.addDays(5), 2);
        const int pago = documento("F", 70, m_hoje.addDays(-9), 1, 3.0, 0.0);
        Sql::executa("UPDATE docpagar SET pgto = ?, valorpago = 70 WHERE cod = ?", {m_hoje, pago});
        // A stale snapshot on the document due today is reset.
        Sql::executa(
            "UPDATE docpagar SET atraso = 4, juros1 = 1, multa1 = 1, valoratraso = 202 WHERE cod = ?",
            {hoje});
        // A null branch takes in all branches; branch 1 restricts both the lists and their totals
        // to that branch.
        EscopoPagar e{m_hoje, todasFiliais ? std::nullopt : std::optional<int>(1)};
        // Runs a list's condition after the grid query with its bound values and joins the doc
        // column, so the expected strings also fix the order, earliest due date first.
        const auto docs = [](const ListaRapidaPagar& l) {
            QStringList r;
            QSqlQuery q = Sql::executa(SelectGradePagar() + l.condicao, l.valores);
            while (q.next())
                r << q.value(1).toString();
            return r.join(',');
        };

        ListaRapidaPagar v = ConsultarVencidosPagar(e);
        QCOMPARE(docs(v), todasFiliais ? QStringLiteral("D,A") : QStringLiteral("A"));
        // A's 300,00 plus one day of interest (300 × 3% ÷ 30 = 0,30) and the 6,00 fine makes
        // 306,30; D has no rates, so it adds its bare 1.000,00.
        QCOMPARE(v.vencidos, todasFiliais ? Dinheiro::centavos(100000 + 30630) : Dinheiro::centavos(30630));
        QCOMPARE(real("SELECT valoratraso FROM docpagar WHERE cod = ?", {ontem}), 306.30);
        // Running the overdue list stores the overdue columns; D's are stored only when all
        // branches are in scope.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc = 'D' AND atraso = 3"), todasFiliais ? 1 : 0);
        // The paid document F is not updated, though its due date has passed.
        QVERIFY(Sql::valor("SELECT atraso FROM docpagar WHERE cod = ?", {pago}).isNull());

        ListaRapidaPagar a = ConsultarAVencerPagar(e);
        // A document due today counts as to come, not as overdue.
        QCOMPARE(docs(a), todasFiliais ? QStringLiteral("B,E,C") : QStringLiteral("B,C"));
        QCOMPARE(a.vencer, todasFiliais ? Dinheiro::centavos(530000) : Dinheiro::centavos(30000));
        QCOMPARE(Sql::valor("SELECT CONCAT(atraso, '|', juros1, '|', multa1, '|', valoratraso) FROM docpagar "
                            "WHERE cod = ?",
                            {hoje})
                     .toString(),
                 QStringLiteral("0|0|0|200"));

        ListaRapidaPagar t = ConsultarEmAbertoPagar(e);
        // The open list's overdue total is principal only: 300,00 or 1.300,00, without A's 6,30.
        QCOMPARE(docs(t), todasFiliais ? QStringLiteral("D,A,B,E,C") : QStringLiteral("A,B,C"));
        QCOMPARE(t.vencidos, todasFiliais ? Dinheiro::centavos(130000) : Dinheiro::centavos(30000));
        QCOMPARE(t.vencer, todasFiliais ? Dinheiro::centavos(530000) : Dinheiro::centavos(30000));
    }

    // Paying 600,00 of 1.000,00 with the remainder, then part of the remainder.
    void baixaPorConta() {
        const int cod = documento("NF10", 1000, QDate(2024, 1, 10));
        // The interest rate and pay-by date are set so the remainder can be shown to inherit them.
        Sql::executa("UPDATE docpagar SET percjuros = 2, pgtoI = '2024-01-09' WHERE cod = ?", {cod});
        QCOMPARE(BaixaDocPagar(baixa(cod, 60000), true, "ANA").value_or(QString()),
                 QStringLiteral("NF10/01"));
        // The original keeps its full 1.000,00 as valor and records what was paid; only the
        // remainder carries the 400,00 still owed.
        const DocPagar d = *LeDocPagar(cod);
        QCOMPARE(d.pgto, QDate(2024, 1, 15));
        QCOMPARE(*d.valorpago, Dinheiro::centavos(60000));
        QCOMPARE(*d.valor, Dinheiro::centavos(100000));
        QCOMPARE(d.conta, QStringLiteral("CX"));
        QCOMPARE(d.pagtoem, QStringLiteral("3"));
        QCOMPARE(d.obs, QStringLiteral("PAGO"));
        // One debit movement on CX for the amount paid, dated the payment day and carrying the
        // operator.
        QCOMPARE(Sql::valor("SELECT CONCAT(conta, '|', tipo, '|', debito, '|', COALESCE(credito, '-'), '|', "
                            "historico, '|', doc, '|', data, '|', Operador) FROM financeiro")
                     .toString(),
                 QStringLiteral("CX|D|600|-|Vlr ref pagto PAPELARIA CENTRAL|NF10|2024-01-15|ANA"));
        QCOMPARE(Sql::valor("SELECT CONCAT(operacao, '|', valor, '|', obs) FROM rastro").toString(),
                 QStringLiteral("B|600|CX 15/01/2024"));
        // The remainder keeps the due date, supplier, rate, pay-by date and branch, but is issued
        // on the payment day.
        const int resto = conta("SELECT cod FROM docpagar WHERE doc = 'NF10/01'");
        const DocPagar r = *LeDocPagar(resto);
        QCOMPARE(*r.valor, Dinheiro::centavos(40000));
        QCOMPARE(r.vencto, QDate(2024, 1, 10));
        QCOMPARE(r.emissao, QDate(2024, 1, 15));
        QCOMPARE(*r.fornecedor, m_fornecedor);
        QCOMPARE(r.percjuros->paraDouble(), 2.0);
        QCOMPARE(r.pgtoI, QDate(2024, 1, 9));
        QCOMPARE(r.empresa, 1);
        QVERIFY(!r.pgto.isValid());

        // Paying 100,00 of NF10/01 names the next remainder NF10/02, not NF10/01/01, and leaves
        // 300,00 open.
        QCOMPARE(BaixaDocPagar(baixa(resto, 10000), true, "ANA").value_or(QString()),
                 QStringLiteral("NF10/02"));
        QCOMPARE(real("SELECT valor FROM docpagar WHERE doc = 'NF10/02'"), 300.0);
        // Without the remainder, none is written.
        const int outro = documento("X", 50, QDate(2024, 1, 10));
        // 10,00 of 50,00 is paid without a remainder, so no number is returned and no X/ document
        // appears.
        QVERIFY(!BaixaDocPagar(baixa(outro, 1000), false, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc LIKE 'X/%'"), 0);
        // Settled twice: refused, nothing more written; the message says why and names the remainder
        // still open, past the remainders settled already.
        const auto recusa = [](int c) {
            try {
                BaixaDocPagar(baixa(c, 1000), false, "ANA");
            } catch (const ErroBaixaPagar& e) {
                return e.mensagem();
            }
            return QString();
        };
        QCOMPARE(recusa(outro), QStringLiteral("O documento X já está baixado."));
        // NF10's message points to NF10/02, the remainder still open, not to the settled NF10/01.
        QCOMPARE(recusa(cod), QStringLiteral("O documento NF10 já está baixado.\nO restante do pagamento por "
                                             "conta ficou no documento NF10/02: baixe esse documento."));
        // Three movements in all: the 600,00, the 100,00 and X's 10,00; the refused settlements
        // added none.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 3);
    }

    void numeroDoResto_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("resto");
        // A numeric suffix after the last slash is incremented, and any other number gets /01
        // appended. An empty resto marks a number whose settlement with a remainder is refused.
        QTest::newRow("sem barra") << "A"
                                   << "A/01";
        QTest::newRow("cem") << "A/99"
                             << "A/100";
        QTest::newRow("letras") << "A/B"
                                << "A/B/01";
        QTest::newRow("longo demais") << "ABCDEFGHIJKL/99"
                                      << "";
    }
    void numeroDoResto() {
        QFETCH(QString, doc);
        QFETCH(QString, resto);
        const int cod = documento(doc, 1000, QDate(2024, 1, 10));
        if (resto.isEmpty()) {
            // The refusal comes before anything is written: no payment date, no ledger or audit
            // row and no remainder.
            QVERIFY_THROWS_EXCEPTION(ErroDocumentoPorConta, BaixaDocPagar(baixa(cod, 60000), true, "ANA"));
            QVERIFY(!LeDocPagar(cod)->pgto.isValid());
            QCOMPARE(conta("SELECT COUNT(*) FROM financeiro") + conta("SELECT COUNT(*) FROM rastro"), 0);
            QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
            return;
        }
        QCOMPARE(*BaixaDocPagar(baixa(cod, 60000), true, "ANA"), resto);
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc = ?", {resto}), 1);
    }

    // What left the account is the amount paid, interest included, and its cancellation puts exactly that
    // back: paying and cancelling leaves the account as it was. A settlement posted before the settlement
    // named its movement debited the amount paid less the interest, and its cancellation credits that.
    void jurosNoDebitoEEstorno() {
        const auto saldo = [] {
            return Dinheiro::deColuna(
                Sql::valor("SELECT SUM(COALESCE(credito, 0)) - SUM(COALESCE(debito, 0)) FROM financeiro"));
        };
        const int cod = documento("J", 1000, QDate(2024, 1, 10));
        // 1.010,00 is paid on a 1.000,00 bill, 10,00 of it interest; the principal is covered, so
        // no remainder is returned.
        BaixaPagar b = baixa(cod, 101000);
        b.juros = Dinheiro::centavos(1000);
        QVERIFY(!BaixaDocPagar(b, true, "ANA"));
        QCOMPARE(real("SELECT debito FROM financeiro"), 1010.0);
        QCOMPARE(real("SELECT juros FROM docpagar"), 10.0);
        QCOMPARE(real("SELECT valorpago FROM docpagar"), 1010.0);
        // The balance is credits minus debits over all movements: −1.010,00 after paying, and back
        // to zero after the reversal.
        QCOMPARE(saldo(), Dinheiro::centavos(-101000));
        CancelaBaixaDocPagar(cod, "ERRO", "ANA");
        QCOMPARE(real("SELECT credito FROM financeiro WHERE tipo = 'E'"), 1010.0);
        QCOMPARE(saldo(), Dinheiro());

        // Mimics a settlement with no recorded movement: only the document says 1.010,00 was paid,
        // 10,00 of it interest.
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("UPDATE docpagar SET pgto = '2024-01-15', valorpago = 1010, juros = 10, conta = 'CX' "
                     "WHERE cod = ?",
                     {cod});
        CancelaBaixaDocPagar(cod, "ERRO", "ANA");
        QCOMPARE(real("SELECT credito FROM financeiro WHERE tipo = 'E'"), 1000.0);
    }

    // Any refusal leaves the document open and writes neither ledger nor audit rows nor remainder.
    void baixaAtomica_data() {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("financeiro") << "financeiro";
        // The docpagar trigger makes the remainder insert fail, while the financeiro case fails
        // the ledger write.
        QTest::newRow("resto") << "docpagar";
    }
    void baixaAtomica() {
        QFETCH(QString, tabela);
        const int cod = documento("Z", 1000, QDate(2024, 1, 10));
        recusa(qPrintable(tabela));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, BaixaDocPagar(baixa(cod, 60000), true, "ANA"));
        QVERIFY(!LeDocPagar(cod)->pgto.isValid());
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro") + conta("SELECT COUNT(*) FROM rastro"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
        // An account that is no longer registered is refused, named, before anything.
        Sql::executa("DROP TRIGGER tr_recusa");
        BaixaPagar b = baixa(cod, 60000);
        b.conta = "ZZ";
        QVERIFY_THROWS_EXCEPTION(RegistroExcluido, BaixaDocPagar(b, true, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    void cancelamento() {
        const int cod = documento("K", 1000, QDate(2024, 1, 10));
        BaixaPagar b = baixa(cod, 60000);
        // docorigem is set so the reversal can be shown to carry it.
        b.docorigem = "ORIG";
        BaixaDocPagar(b, true, "ANA");
        CancelaBaixaDocPagar(cod, "ERRO DE CONTA", "ANA");
        const DocPagar d = *LeDocPagar(cod);
        QVERIFY(!d.pgto.isValid());
        // The payment fields are cleared, while obs and pagtoem keep the settlement's values.
        QVERIFY(!d.valorpago && !d.juros && !d.desconto);
        QVERIFY(d.conta.isEmpty() && d.planoconta.isEmpty() && d.docorigem.isEmpty());
        QCOMPARE(d.obs, QStringLiteral("PAGO"));
        QCOMPARE(d.pagtoem, QStringLiteral("3"));
        // The reversal credits 600,00 to CX on the original payment date and, unlike the payment,
        // carries no operator.
        QCOMPARE(
            Sql::valor("SELECT CONCAT(conta, '|', credito, '|', COALESCE(debito, '-'), '|', historico, '|', "
                       "docorigem, '|', data, '|', COALESCE(Operador, '-')) FROM financeiro WHERE tipo = 'E'")
                .toString(),
            QStringLiteral("CX|600|-|Vlr ref cancel. da baixa PAPELARIA CENTRAL|ORIG|2024-01-15|-"));
        QCOMPARE(Sql::valor("SELECT CONCAT(operacao, '|', valor, '|', obs) FROM rastro WHERE operacao = 'C'")
                     .toString(),
                 QStringLiteral("C|600|ERRO DE CONTA"));
        // The open remainder goes with the settlement, with its audit row: 1.000,00 owed again, not 1.400,00.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc = 'K/01'"), 0);
        QCOMPARE(real("SELECT SUM(valor) FROM docpagar WHERE pgto IS NULL"), 1000.0);
        QCOMPARE(Sql::valor("SELECT CONCAT(operacao, '|', valor, '|', obs) FROM rastro WHERE operacao = 'E'")
                     .toString(),
                 QStringLiteral("E|400|ERRO DE CONTA"));
        // An open document cannot be cancelled.
        QVERIFY_THROWS_EXCEPTION(ErroBaixaPagar, CancelaBaixaDocPagar(cod, {}, "ANA"));
        // A settlement whose account is registered no more is cancelled all the same: the reversal goes to
        // the account of the movement it reverses.
        BaixaDocPagar(baixa(cod, 100000), false, "ANA");
        // The document now names an account that does not exist.
        Sql::executa("UPDATE docpagar SET conta = 'QQ' WHERE cod = ?", {cod});
        CancelaBaixaDocPagar(cod, {}, "ANA");
        QVERIFY(!LeDocPagar(cod)->pgto.isValid());
        QCOMPARE(Sql::valor("SELECT CONCAT(conta, '|', credito) FROM financeiro WHERE tipo = 'E' "
                            "ORDER BY codigo DESC LIMIT 1")
                     .toString(),
                 QStringLiteral("CX|1000"));
        // A refused reversal leaves the document settled.
        BaixaDocPagar(baixa(cod, 100000), false, "ANA");
        // Counted so the refused cancellation can be shown to add no audit row.
        const int antes = conta("SELECT COUNT(*) FROM rastro");
        recusa("financeiro");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CancelaBaixaDocPagar(cod, {}, "ANA"));
        QVERIFY(LeDocPagar(cod)->pgto.isValid());
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), antes);
    }

    // The remainder of a partial payment when the payment is cancelled: settled already, the
    // cancellation is refused until the remainder's own settlement is cancelled; a document under the
    // same number with another amount (typed by hand, changed) is not taken for the remainder.
    void cancelamentoComResto() {
        const int cod = documento("R", 1000, QDate(2024, 1, 10));
        BaixaDocPagar(baixa(cod, 60000), true, "ANA");
        const int resto = conta("SELECT cod FROM docpagar WHERE doc = 'R/01'");
        // The remainder R/01 is settled in full, so cancelling the parent must be refused.
        BaixaDocPagar(baixa(resto, 40000), false, "ANA");
        const int financeiro = conta("SELECT COUNT(*) FROM financeiro");
        const int rastro = conta("SELECT COUNT(*) FROM rastro");
        try {
            CancelaBaixaDocPagar(cod, {}, "ANA");
            QFAIL("cancelamento aceito com o restante baixado");
        } catch (const ErroBaixaPagar& e) {
            QCOMPARE(e.mensagem(),
                     QStringLiteral("O restante do pagamento por conta, documento R/01, já está "
                                    "baixado: cancele primeiro a baixa desse documento."));
        }
        QVERIFY(LeDocPagar(cod)->pgto.isValid());
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), financeiro);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), rastro);
        // Remainder first, then the payment: both open again, the rest gone.
        CancelaBaixaDocPagar(resto, {}, "ANA");
        CancelaBaixaDocPagar(cod, {}, "ANA");
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
        QVERIFY(!LeDocPagar(cod)->pgto.isValid());

        // A settlement written before its remainder was named finds it by its number and amount: a
        // document under that number with another amount is not taken for it.
        BaixaDocPagar(baixa(cod, 60000), true, "ANA");
        // Clearing resto on the settlement's movement row leaves the remainder unnamed, which
        // forces the lookup by number and amount.
        Sql::executa("UPDATE baixa_movimento SET resto = NULL WHERE tabela = 'P' AND documento = ?", {cod});
        // R/01 no longer matches the 400,00 the settlement left, so it survives the cancellation.
        Sql::executa("UPDATE docpagar SET valor = 350 WHERE doc = 'R/01'");
        CancelaBaixaDocPagar(cod, {}, "ANA");
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE doc = 'R/01' AND pgto IS NULL"), 1);
    }

    // The remainder a cancellation deletes is the one its settlement wrote, named beside the settlement:
    // a document typed by hand under the number a remainder would take, for the same amount, stays; the
    // settlement's own remainder goes even when its amount was changed since (1.000,00 owed again, not
    // 1.350,00), and nothing goes when it was deleted since.
    void cancelamentoTiraSoOProprioResto_data() {
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("homônimo digitado antes") << QString() << QStringList{"S", "S/01"};
        QTest::newRow("resto alterado")
            << QStringLiteral("UPDATE docpagar SET valor = 350 WHERE doc = 'S/02'")
            << QStringList{"S", "S/01"};
        QTest::newRow("resto excluído")
            << QStringLiteral("DELETE FROM docpagar WHERE doc = 'S/02'") << QStringList{"S", "S/01"};
    }
    void cancelamentoTiraSoOProprioResto() {
        QFETCH(QString, depois);
        QFETCH(QStringList, ficam);
        const int cod = documento("S", 1000, QDate(2024, 1, 10));
        // Typed by hand first, this takes S/01, so the settlement's remainder becomes S/02.
        documento("S/01", 400, QDate(2024, 2, 10));
        BaixaDocPagar(baixa(cod, 60000), true, "ANA");
        QCOMPARE(
            Sql::valor("SELECT GROUP_CONCAT(doc ORDER BY doc) FROM docpagar WHERE pgto IS NULL").toString(),
            QStringLiteral("S/01,S/02"));
        if (!depois.isEmpty())
            Sql::executa(depois);
        // Every case leaves S and S/01 open: S/02 goes whether untouched or changed, and with S/02
        // already deleted, nothing else goes.
        CancelaBaixaDocPagar(cod, {}, "ANA");
        QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(doc ORDER BY doc) FROM docpagar WHERE pgto IS NULL")
                     .toString()
                     .split(QLatin1Char(',')),
                 ficam);
        QCOMPARE(real("SELECT valor FROM docpagar WHERE doc = 'S/01'"), 400.0);
        // No settlement movement rows remain after the cancellation.
        QCOMPARE(conta("SELECT COUNT(*) FROM baixa_movimento"), 0);
    }
};

QUORVEL_TEST_MAIN(TstDocPagar)
#include "tst_docpagar.moc"
