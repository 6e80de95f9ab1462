/*
 * Checks the producer account reports against a test database. DebitosProdutores lists the
 * producers whose credits minus debits come out negative and writes each balance into com3.
 * CreditosPorProduto sums the credits in a date range by policy type name. initTestCase creates
 * the database and three producers once, and init empties conta_produtor and seguros so each test
 * sees only the rows it inserts.
 */
#include "TestSupport.h"
#include "commissions/core/RelatoriosProdutores.h"
#include "data/Sql.h"

#include <QtTest>

// The producer debit rows and the credits by product.
class TstRelatoriosProdutores : public QObject {
    Q_OBJECT
    int m_a = 0, m_b = 0, m_c = 0;

    // Inserts a producer of function VEND in the given company with com3 preset to 9, so a test
    // can see the report overwrite it, and returns the new code.
    static int produtor(const QString& apelido, const QVariant& empresa) {
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao, empresa, com3) VALUES "
                     "('F', ?, ?, 'VEND', ?, 9)",
                     {apelido, apelido, empresa});
        return int(Sql::ultimoId());
    }
    // Inserts an account row: a null credito or debito is stored as NULL, producao 0 means no
    // policy, and tipo goes into tiposeg.
    static void lanca(int vendedor, const QVariant& credito, const QVariant& debito, int producao = 0,
                      const QDate& data = QDate(2024, 3, 10), const QVariant& tipo = {}) {
        Sql::executa(
            "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, "
            "debito, tiposeg) VALUES (?, ?, 0, 0, ?, 'X', ?, ?, ?)",
            {producao, data, vendedor, credito, debito, tipo});
    }

private slots:
    void initTestCase() {
        TestSupport::confereRelatorios();
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_a = produtor("ANA", 1);
        m_b = produtor("BETO", 2);
        m_c = produtor("CAIO", 1);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa("DELETE FROM conta_produtor");
        Sql::executa("DELETE FROM seguros");
    }

    void debitos() {
        // ANA ends at 100 - 150 = -50 and BETO at -30. CAIO's NULL/NULL row counts as zero, which
        // leaves him at +10, so he is not listed.
        lanca(m_a, 100, {});
        lanca(m_a, {}, 150);
        lanca(m_b, {}, 30); // debits only
        lanca(m_c, {}, {});
        lanca(m_c, 10, {});
        const QList<LinhaDebitoProdutor> todos = DebitosProdutores(std::nullopt);
        QCOMPARE(todos.size(), 2);
        QCOMPARE(todos[0].apelido, QStringLiteral("ANA"));
        QCOMPARE(todos[0].saldo, Dinheiro::deDouble(-50));
        QCOMPARE(todos[1].apelido, QStringLiteral("BETO"));
        QCOMPARE(todos[1].saldo, Dinheiro::deDouble(-30));
        // CAIO's com3 goes from 9 to his balance of 10 even though he is not among the rows
        // returned.
        QCOMPARE(Sql::valor("SELECT com3 FROM fornecedores WHERE codigo = ?", {m_c}).toDouble(), 10.0);
        const QList<LinhaDebitoProdutor> filial = DebitosProdutores(2);
        QCOMPARE(filial.size(), 1);
        QCOMPARE(filial[0].codigo, m_b);
    }

    void nomesTipos() {
        const QStringList esperado = {"PME",    "INDIVIDUAL", "AUTO", "EMPRESARIAL",
                                      "ADESÃO", "CONSORCIO",  "VIDAS"};
        // Codes "01" to "07" map, in order, to the names above.
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(NomeTipoSeguro(QStringLiteral("0%1").arg(i + 1)), esperado[i]);
        QCOMPARE(NomeTipoSeguro("08"), QString());
        QCOMPARE(NomeTipoSeguro(""), QString());
    }

    void creditosPorProduto() {
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao, tipo) "
                     "VALUES (1, 'P', 1, 0, NOW(), '02')");
        const int s = int(Sql::ultimoId());
        // The two unstamped credits on the policy take its type '02' (INDIVIDUAL): 100 + 50 = 150
        // over 2 rows.
        lanca(m_a, 100, {}, s);
        lanca(m_a, 50, {}, s);
        lanca(m_a, 20, {}, s, QDate(2024, 3, 11), "01"); // already stamped: keeps its type
        lanca(m_a, {}, 500, s);                          // debit: never counted
        lanca(m_a, 7, {}, 0);                            // no policy: empty name
        lanca(m_b, 40, {}, s, QDate(2024, 5, 1));        // outside the period
        const QList<LinhaCreditoProduto> r =
            CreditosPorProduto(QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt, std::nullopt);
        // The empty type sorts first, then PME, then INDIVIDUAL.
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].tipo, QString());
        QCOMPARE(r[0].valor, Dinheiro::deDouble(7));
        QCOMPARE(r[1].tipo, QStringLiteral("PME"));
        QCOMPARE(r[1].valor, Dinheiro::deDouble(20));
        QCOMPARE(r[2].tipo, QStringLiteral("INDIVIDUAL"));
        QCOMPARE(r[2].valor, Dinheiro::deDouble(150));
        QCOMPARE(r[2].quantidade, 2);
        // The debit row's tiposeg stays NULL after the report runs.
        QVERIFY(Sql::valor("SELECT tiposeg FROM conta_produtor WHERE debito = 500").isNull());
        // Over the whole year, BETO's May credit is his only row. Company 2 also holds only BETO.
        QCOMPARE(CreditosPorProduto(QDate(2024, 1, 1), QDate(2024, 12, 31), m_b, std::nullopt).size(), 1);
        QCOMPARE(CreditosPorProduto(QDate(2024, 1, 1), QDate(2024, 12, 31), std::nullopt, 2).size(), 1);
    }
};

QUORVEL_QTEST_MAIN(TstRelatoriosProdutores)
#include "tst_relatoriosprodutores.moc"
