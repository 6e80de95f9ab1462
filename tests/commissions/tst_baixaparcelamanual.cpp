/*
 * Tests the manual settlement and anticipation of commission installments by calling
 * BaixaParcelaManual, AntecipaComissao, ParcelaComissao, CreditoProdutor and
 * AtualizaComissionamento directly, without any form. initTestCase creates one insurer, one
 * insured and two producers. init empties the five tables these calls write and drops the trigger
 * one test creates, so every test starts empty. proposta inserts a policy for producer JOAO with
 * the given rates, and baixa builds a BaixaManual with a fixed account, date, invoice and
 * operator. The tests check the ResultadoBaixa flags and amounts and the rows written to
 * conta_produtor, docreceber and rastro.
 */
#include "TestSupport.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"

#include <QtTest>

// Manual settlement and anticipation of a commission installment, and the rates reload.
class TstBaixaParcelaManual : public QObject {
    Q_OBJECT
    int m_alfa = 0, m_joao = 0, m_maria = 0, m_fulano = 0;

    // An empty policy number is stored as NULL, which the lookup without a policy relies on.
    // empresa 3 reappears as the corretora column in conta_produtor.
    int proposta(const QString& numero, const QString& apolice, double com1, double com2 = 0) {
        Sql::executa(
            "INSERT INTO seguros (produto, proposta, apolice, seguradora, vendedor, segurado, producao, "
            "empresa, com1, com2) VALUES (1, ?, ?, ?, ?, ?, NOW(), 3, ?, ?)",
            {numero, apolice.isEmpty() ? QVariant() : QVariant(apolice), m_alfa, m_joao, m_fulano, com1,
             com2});
        return int(Sql::ultimoId());
    }
    // Values are passed as typed text in Brazilian format. The invoice NF77 ends up in
    // docreceber.docorigem, and the operator, account and date are the same for every settlement.
    BaixaManual baixa(int seguro, const QString& parcela = QStringLiteral("1"),
                      const QString& valor = QStringLiteral("200,00"), const QString& desconto = {}) {
        BaixaManual b;
        b.seguro = seguro;
        b.parcela = parcela;
        b.valor = valor;
        b.desconto = desconto;
        b.conta = QStringLiteral("BB");
        b.pagto = QDate(2024, 5, 10);
        b.fatura = QStringLiteral("NF77");
        b.operador = QStringLiteral("ANA");
        return b;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')");
        m_alfa = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')");
        m_fulano = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'JOAO', 'JOAO', 'VEND')");
        m_joao = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'MARIA', 'MARIA', 'VEND')");
        m_maria = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        for (const char* t : {"conta_produtor", "docreceber", "rastro", "seguros", "com_prod_filial"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa("DROP TRIGGER IF EXISTS tr_falha");
    }

    // Only 1 to 8 are accepted, with surrounding blanks trimmed. A leading zero, 9, 0, an empty
    // string or any trailing text throws ErroBaixaManual; an expected value of 0 marks the rows
    // that must throw.
    void parcela_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("8") << "8" << 8;
        QTest::newRow("com brancos") << " 3 " << 3;
        QTest::newRow("9") << "9" << 0;
        QTest::newRow("zero a esquerda") << "02" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("vazio") << "" << 0;
        QTest::newRow("injecao") << "1; DROP TABLE seguros" << 0;
    }
    void parcela() {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        if (esperado) {
            QCOMPARE(ParcelaComissao(texto), esperado);
        } else {
            QVERIFY_THROWS_EXCEPTION(ErroBaixaManual, ParcelaComissao(texto));
        }
    }

    void creditoComDesconto() {
        // The second argument is the discount and the third the rate: 200 × 50% = 100, less 10% =
        // 90. In the next line an empty Taxa means no discount, and 100 × 33.333% = 33.333 is
        // rounded to 33.33.
        QCOMPARE(CreditoProdutor(Dinheiro::deDouble(200), Taxa::deDouble(10), Taxa::deDouble(50)),
                 Dinheiro::deDouble(90));
        QCOMPARE(CreditoProdutor(Dinheiro::deDouble(100), Taxa(), Taxa::deDouble(33.333)),
                 Dinheiro::deDouble(33.33));
    }

    void baixaInsereCreditoEReceber() {
        const int s = proposta("P100", "A100", 50);
        // Installment 1 uses com1 = 50 with a 10% discount, giving a credit of 90. The amount
        // settled is the value less the credit: 200 − 90 = 110.
        const ResultadoBaixa r = BaixaParcelaManual(baixa(s, "1", "200,00", "10"));
        QVERIFY(r.creditou);
        QVERIFY(r.inseriuReceber);
        QCOMPARE(r.credito, Dinheiro::deDouble(90));
        QCOMPARE(r.liquidado, Dinheiro::deDouble(110));
        QSqlQuery c =
            Sql::executa("SELECT credito, premio, comissao, desconto, historico, vendedor, corretora, "
                         "parcelas, apolice, proposta, taxa FROM conta_produtor");
        QVERIFY(c.next());
        QCOMPARE(c.value(0).toDouble(), 90.0);
        QCOMPARE(c.value(1).toDouble(), 200.0);
        QCOMPARE(c.value(2).toDouble(), 50.0);
        QCOMPARE(c.value(3).toDouble(), 10.0);
        QCOMPARE(c.value(4).toString(), QStringLiteral("Pgto Com. Parc. 1"));
        QCOMPARE(c.value(5).toInt(), m_joao);
        QCOMPARE(c.value(6).toInt(), 3);
        QCOMPARE(c.value(7).toInt(), 1);
        QCOMPARE(c.value(8).toString(), QStringLiteral("A100"));
        QCOMPARE(c.value(9).toString(), QStringLiteral("P100"));
        QCOMPARE(c.value(10).toDouble(), 0.0);
        // The receivable gets the proposal as doc and the policy as nf. valor and liquido hold the
        // full 200 while valorpago holds 110; obs is the insured's name and cliente is the
        // insurer.
        QSqlQuery d =
            Sql::executa("SELECT tipo, doc, nf, parc, valor, liquido, valorpago, conta, pgto, docorigem, "
                         "obs, cliente FROM docreceber");
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toString(), QStringLiteral("OU"));
        QCOMPARE(d.value(1).toString(), QStringLiteral("P100"));
        QCOMPARE(d.value(2).toString(), QStringLiteral("A100"));
        QCOMPARE(d.value(3).toInt(), 1);
        QCOMPARE(d.value(4).toDouble(), 200.0);
        QCOMPARE(d.value(5).toDouble(), 200.0);
        QCOMPARE(d.value(6).toDouble(), 110.0);
        QCOMPARE(d.value(7).toString(), QStringLiteral("BB"));
        QCOMPARE(d.value(8).toDate(), QDate(2024, 5, 10));
        QCOMPARE(d.value(9).toString(), QStringLiteral("NF77"));
        QCOMPARE(d.value(10).toString(), QStringLiteral("FULANO DE TAL"));
        QCOMPARE(d.value(11).toInt(), m_alfa);
        // Ordered by rotina: first the producer credit insert, logged with the premium 200, then
        // the receivable settlement 'B', logged with the 110 settled.
        QSqlQuery a = Sql::executa("SELECT rotina, operacao, historico, favorecido, valor, obs FROM rastro "
                                   "ORDER BY rotina");
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toString(), QStringLiteral("CONTA_PRODUTOR"));
        QCOMPARE(a.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(a.value(2).toString(), QStringLiteral("JOAO - Parc. 1"));
        QCOMPARE(a.value(3).toInt(), 0);
        QCOMPARE(a.value(4).toDouble(), 200.0);
        QCOMPARE(a.value(5).toString(), QStringLiteral("CRED. - FULANO DE TAL"));
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toString(), QStringLiteral("DOC. RECEBER"));
        QCOMPARE(a.value(1).toString(), QStringLiteral("B"));
        QCOMPARE(a.value(2).toString(), QStringLiteral("P: P100 - A: A100 - Parc. 1"));
        QCOMPARE(a.value(3).toInt(), m_fulano);
        QCOMPARE(a.value(4).toDouble(), 110.0);
        QCOMPARE(a.value(5).toString(), QStringLiteral("BAIXA MANUAL"));
        QVERIFY(!a.next());
    }

    void segundaBaixaAtualizaSemNovoCredito() {
        const int s = proposta("P200", "A200", 50);
        // The first settlement credits 100 (200 × 50%, no discount).
        BaixaParcelaManual(baixa(s));
        BaixaManual b = baixa(s, "1", "300,00");
        b.fatura = QStringLiteral("NF88");
        const ResultadoBaixa r = BaixaParcelaManual(b);
        QVERIFY(!r.creditou);
        QVERIFY(!r.inseriuReceber);
        QCOMPARE(r.liquidado, Dinheiro::deDouble(200)); // 300 less the existing credit of 100
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber"), 1);
        QSqlQuery d = Sql::executa("SELECT valor, valorpago, docorigem FROM docreceber");
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toDouble(), 200.0); // the value is kept
        QCOMPARE(d.value(1).toDouble(), 200.0);
        QCOMPARE(d.value(2).toString(), QStringLiteral("NF88"));
    }

    void taxaZeroLiquidaSemCredito() {
        // Installment 2 uses com2, which is 0 here: no credit is written and the whole 200 is
        // settled, though the receivable row is still created.
        const int s = proposta("P300", "A300", 50, 0);
        const ResultadoBaixa r = BaixaParcelaManual(baixa(s, "2"));
        QVERIFY(!r.creditou);
        QCOMPARE(r.liquidado, Dinheiro::deDouble(200));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR'"), 0);
        QCOMPARE(Sql::valor("SELECT valorpago FROM docreceber WHERE parc = 2").toDouble(), 200.0);
    }

    void semApoliceAchaPorSeguradoraPropostaParcela() {
        const int s = proposta("P400", QString(), 0);
        // The existing receivable has nf 'QUALQUER', not the policy. It is still found through
        // insurer, proposal and installment and is paid rather than duplicated; the history shows
        // the empty policy as "A:  ".
        Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, nf, parc) "
                     "VALUES (?, 'OU', 'P400', '2024-01-01', '2024-01-01', 50, 'QUALQUER', 1)",
                     {m_alfa});
        const ResultadoBaixa r = BaixaParcelaManual(baixa(s));
        QVERIFY(!r.inseriuReceber);
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber"), 1);
        QCOMPARE(Sql::valor("SELECT valorpago FROM docreceber").toDouble(), 200.0);
        QCOMPARE(Sql::valor("SELECT historico FROM rastro").toString(),
                 QStringLiteral("P: P400 - A:  - Parc. 1"));
    }

    void entradaRecusadaNaoGrava_data() {
        QTest::addColumn<QString>("parcela");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("desconto");
        QTest::newRow("parcela 9") << "9"
                                   << "200,00"
                                   << "";
        QTest::newRow("parcela 02") << "02"
                                    << "200,00"
                                    << "";
        QTest::newRow("desconto invalido") << "1"
                                           << "200,00"
                                           << "dez";
        QTest::newRow("valor invalido") << "1"
                                        << "abc"
                                        << "";
    }
    void entradaRecusadaNaoGrava() {
        QFETCH(QString, parcela);
        QFETCH(QString, valor);
        QFETCH(QString, desconto);
        const int s = proposta("P500", "A500", 50);
        // Both calls must refuse the same inputs before writing any of the three tables.
        QVERIFY_THROWS_EXCEPTION(ErroBaixaManual, BaixaParcelaManual(baixa(s, parcela, valor, desconto)));
        QVERIFY_THROWS_EXCEPTION(ErroBaixaManual,
                                 AntecipaComissao(baixa(s, parcela, valor, desconto), false));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // A value of zero or less settles and anticipates nothing: no credit that would block the right one
    // for good, no receivable paid with it. The right settlement afterwards credits the producer.
    void valorNaoPositivoNaoGrava_data() {
        QTest::addColumn<QString>("valor");
        QTest::newRow("negativo") << "-10,00";
        QTest::newRow("zero") << "0,00";
        QTest::newRow("zero sem decimais") << "0";
    }
    void valorNaoPositivoNaoGrava() {
        QFETCH(QString, valor);
        const int s = proposta("P550", "A550", 35);
        // An unpaid receivable already exists, so the test can show that refused values leave its
        // pgto and valorpago NULL.
        Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, nf, parc) "
                     "VALUES (?, 'OU', 'P550', '2024-01-01', '2024-01-01', 1244.57, 'A550', 1)",
                     {m_alfa});
        for (bool antecipa : {false, true}) {
            try {
                if (antecipa)
                    AntecipaComissao(baixa(s, "1", valor), false);
                else
                    BaixaParcelaManual(baixa(s, "1", valor));
                QFAIL("um valor que não é maior que zero foi aceito");
            } catch (const ErroBaixaManual&) {
                QFAIL("a recusa é o \"Erro!\" genérico, sem dizer o que se espera");
            } catch (const Recusa& r) {
                QCOMPARE(r.mensagem(), QStringLiteral("'%1' não é um valor válido no campo Valor da Parcela "
                                                      "(deve ser maior que zero)")
                                           .arg(valor));
                QCOMPARE(r.campo(), QStringLiteral("edvlrparcela"));
            }
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
        QVERIFY(Sql::valor("SELECT pgto FROM docreceber").isNull());
        QVERIFY(Sql::valor("SELECT valorpago FROM docreceber").isNull());
        // With com1 = 35: 1244.57 × 35% = 435.5995, rounded to 435.60. The receivable is then paid
        // 1244.57 − 435.60 = 808.97.
        const ResultadoBaixa r = BaixaParcelaManual(baixa(s, "1", "1.244,57"));
        QVERIFY(r.creditou);
        QCOMPARE(r.credito, Dinheiro::deDouble(435.60));
        QCOMPARE(Sql::valor("SELECT credito FROM conta_produtor").toDouble(), 435.60);
        QCOMPARE(Sql::valor("SELECT valorpago FROM docreceber").toDouble(), 808.97);
    }

    void falhaNoReceberDesfazTudo() {
        const int s = proposta("P600", "A600", 50);
        // Every insert into docreceber now fails, so nothing from the settlement may remain in
        // conta_produtor or rastro.
        Sql::executa("CREATE TRIGGER tr_falha BEFORE INSERT ON docreceber FOR EACH ROW "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'");
        QVERIFY_THROWS_EXCEPTION(std::exception, BaixaParcelaManual(baixa(s)));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    void antecipacao_data() {
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QString>("historico");
        QTest::newRow("antecipar") << false << QStringLiteral("Antecipação Com. Parc. 1");
        QTest::newRow("pagar") << true << QStringLiteral("Pgto Com. Parc. 1");
    }
    void antecipacao() {
        QFETCH(bool, pagar);
        QFETCH(QString, historico);
        const int s = proposta("P700", "A700", 50);
        // The first anticipation credits 200 × 50% = 100 and writes no receivable; pagar only
        // switches the history text.
        QVERIFY(AntecipaComissao(baixa(s), pagar));
        QCOMPARE(Sql::valor("SELECT historico FROM conta_produtor").toString(), historico);
        QCOMPARE(Sql::valor("SELECT credito FROM conta_produtor").toDouble(), 100.0);
        QCOMPARE(Sql::valor("SELECT obs FROM rastro").toString(), QStringLiteral("CRED. - FULANO DE TAL"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber"), 0); // no receivable is written
        // A second anticipation, then the settlement, write no second credit.
        QVERIFY(!AntecipaComissao(baixa(s), pagar));
        QVERIFY(!BaixaParcelaManual(baixa(s)).creditou);
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        // The later settlement creates the receivable, paid 200 less the earlier credit of 100.
        QCOMPARE(Sql::valor("SELECT valorpago FROM docreceber").toDouble(), 100.0);
    }

    void antecipacaoTaxaZeroGravaFatura() {
        const int s = proposta("P800", "A800", 0);
        Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, nf, parc) "
                     "VALUES (?, 'OU', 'P800', '2024-01-01', '2024-01-01', 50, 'A800', 1)",
                     {m_alfa});
        // With a zero rate, anticipation returns false and credits nothing, but it still writes
        // the invoice into the existing receivable's docorigem without setting pgto.
        QVERIFY(!AntecipaComissao(baixa(s), false));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(Sql::valor("SELECT docorigem FROM docreceber").toString(), QStringLiteral("NF77"));
        QVERIFY(Sql::valor("SELECT pgto FROM docreceber").isNull());
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    void atualizaComissionamentoDoProprioProdutor() {
        const int s = proposta("P900", "A900", 1);
        const int outra = proposta("P901", "A901", 2);
        Sql::executa(
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3) VALUES "
            "(?, ?, 1, 1, 70, 60, 50)",
            {m_alfa, m_joao});
        Sql::executa("UPDATE seguros SET vendedor = ? WHERE codigo = ?", {m_maria, outra});
        // 999999 matches no policy and must not make the call throw. The other policy was moved to
        // MARIA, so only s picks up the 70/60/50 rates of JOAO's com_prod_filial row; the other
        // keeps com1 2.
        AtualizaComissionamento({s, outra, 999999});
        QSqlQuery q = Sql::executa("SELECT com1, com2, com3 FROM seguros WHERE codigo = ?", {s});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 70.0);
        QCOMPARE(q.value(1).toDouble(), 60.0);
        QCOMPARE(q.value(2).toDouble(), 50.0);
        QCOMPARE(Sql::valor("SELECT com1 FROM seguros WHERE codigo = ?", {outra}).toDouble(), 2.0);
    }
};

QUORVEL_QTEST_MAIN(TstBaixaParcelaManual)
#include "tst_baixaparcelamanual.moc"
