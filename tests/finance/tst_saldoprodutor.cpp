#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/SaldoProdutor.h"

namespace {

constexpr int kVendedor = 7;
constexpr int kSeguradora = 4;              // registered in clientes
constexpr int kSeguradoraSemCadastro = 999; // no clientes row
constexpr double kSaldoAntigo = 999;        // the balance every entry holds before a recomputation

// One entry per text: "dd/MM C|D amount [flags]", all in 2024. Flags: "X" the insurer has no clientes
// row (an entry stored before its insurer's row was gone: the writer refuses to write one now), "R" the
// amount is stored as typed (not through the money type), "sNNN" the insured person.
int gravaEntrada(const QString& texto) {
    const QStringList p = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate data = QDate::fromString(p.at(0) + QStringLiteral("/2024"), QStringLiteral("dd/MM/yyyy"));
    const bool credito = p.at(1) == QLatin1String("C");
    const double valor = QString(p.at(2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    LancamentoProdutor l;
    l.data = data;
    l.vendedor = kVendedor;
    l.seguradora = kSeguradora;
    for (const QString& f : p.mid(3))
        if (f.startsWith(QLatin1Char('s')))
            l.segurado = f.mid(1).toInt();
    l.historico = credito ? HistoricoConta::PgtoComParc + QStringLiteral("1") : HistoricoConta::PagtoComissao;
    (credito ? l.credito : l.debito) = Dinheiro::deDouble(valor);
    const int codigo = GravaLancamentoProdutor(l);
    if (p.contains(QStringLiteral("X")))
        Sql::executa(QStringLiteral("UPDATE conta_produtor SET seguradora = ? WHERE codigo = ?"),
                     {kSeguradoraSemCadastro, codigo});
    if (p.contains(QStringLiteral("R")))
        Sql::executa(QStringLiteral("UPDATE conta_produtor SET %1 = ? WHERE codigo = ?")
                         .arg(credito ? QStringLiteral("credito") : QStringLiteral("debito")),
                     {valor, codigo});
    return codigo;
}

// A stored balance as its shortest text ("70", "-29.5"); "-" for the balance held before.
QString saldo(int codigo) {
    const double v =
        Sql::valor(QStringLiteral("SELECT saldo FROM conta_produtor WHERE codigo = ?"), {codigo}).toDouble();
    return v == kSaldoAntigo ? QStringLiteral("-") : QString::number(v, 'g', 15);
}

} // namespace

class TstSaldoProdutor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral(
                "INSERT INTO clientes (codigo, nome, fantasia) VALUES (?, 'BRADESCO SAUDE', 'BRADESCO')"),
            {kSeguradora});
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES "
                           "(101, 'ANA MARIA'), (102, 'ANTONIO'), (103, 'A_B LTDA'), (104, 'AXB LTDA')"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (?, 'F', 'JOAO'), "
                                    "(?, 'F', 'OUTRO PRODUTOR')"),
                     {kVendedor, kVendedor + 1});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_recusa_saldo"));
        Sql::executa(QStringLiteral("DELETE FROM conta_produtor"));
    }

    // The entries are written in the order given (so their codes grow in that order); the balances
    // expected are listed in the same order, "-" for an entry that is not walked.
    void saldos_data() {
        QTest::addColumn<bool>("pagamento"); // the payment-run variant, else the account screen's
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QStringList>("saldos");

        const QDate mar1(2024, 3, 1), mar31(2024, 3, 31), abr1(2024, 4, 1), abr30(2024, 4, 30);
        for (const bool pagamento : {false, true}) {
            const QByteArray v = pagamento ? " (pagamento)" : " (tela)";
            auto linha = [&](const char* nome) -> QTestData& {
                return QTest::newRow((QByteArray(nome) + v).constData());
            };
            linha("sem lançamentos anteriores começa em zero")
                << pagamento << QStringList{"05/03 C 100", "10/03 D 30"} << mar1 << mar31 << QString() << "0"
                << QStringList{"100", "70"};
            linha("mesma data segue o código")
                << pagamento << QStringList{"10/03 D 30", "10/03 C 100", "05/03 C 1"} << mar1 << mar31
                << QString() << "0" << QStringList{"-29", "71", "1"};
            linha("só débitos fica negativo")
                << pagamento << QStringList{"05/03 D 80", "06/03 D 20,5"} << mar1 << mar31 << QString() << "0"
                << QStringList{"-80", "-100.5"};
            linha("saldo anterior negativo não é cortado")
                << pagamento << QStringList{"20/02 C -40", "21/02 D 10", "05/03 C 15"} << mar1 << mar31
                << QString() << "-50" << QStringList{"-", "-", "-35"};
            linha("crédito e débito iguais: crédito primeiro")
                << pagamento << QStringList{"01/02 C 100", "10/03 C 25,5", "10/03 D 25,5"} << mar1 << mar31
                << QString() << "100" << QStringList{"-", "125.5", "100"};
            linha("crédito e débito iguais: débito primeiro")
                << pagamento << QStringList{"01/02 C 100", "10/03 D 25,5", "10/03 C 25,5"} << mar1 << mar31
                << QString() << "100" << QStringList{"-", "74.5", "100"};
            linha("fora do período fica como estava")
                << pagamento << QStringList{"05/03 C 10", "01/04 C 20"} << mar1 << mar31 << QString() << "0"
                << QStringList{"10", "-"};
            linha("valores levados ao centavo")
                << pagamento
                << QStringList{"10/02 C 0,105 R", "05/03 C 2,675 R", "06/03 C 0,1 R", "07/03 C 0,2 R"} << mar1
                << mar31 << QString() << "0.11" << QStringList{"-", "2.79", "2.89", "3.09"};
        }
        // An insurer without a clientes row: the screen's list does not show the entry, so its balance
        // is not written, but its amount belongs to the balance before any later period.
        QTest::newRow("seguradora sem cadastro fica fora da tela")
            << false << QStringList{"05/03 C 100 X", "06/03 C 10"} << mar1 << mar31 << QString() << "0"
            << QStringList{"-", "10"};
        QTest::newRow("seguradora sem cadastro conta no saldo anterior")
            << false << QStringList{"05/03 C 100 X", "06/04 C 10"} << abr1 << abr30 << QString() << "100"
            << QStringList{"-", "110"};
        QTest::newRow("seguradora sem cadastro entra no pagamento")
            << true << QStringList{"05/03 C 100 X", "06/03 C 10"} << mar1 << mar31 << QString() << "0"
            << QStringList{"100", "110"};
        // The insured-name filter of the screen: only the listed entries are numbered, from the same
        // balance before the period; typed wildcards are plain characters.
        QTest::newRow("filtro do segurado")
            << false << QStringList{"05/03 C 100 s101", "06/03 C 10 s102", "07/03 C 1 s101"} << mar1 << mar31
            << "ANA"
            << "0" << QStringList{"100", "-", "101"};
        QTest::newRow("filtro do segurado com curinga")
            << false << QStringList{"05/03 C 100 s103", "06/03 C 10 s104"} << mar1 << mar31 << "A_B"
            << "0" << QStringList{"100", "-"};
        QTest::newRow("filtro do segurado com porcentagem")
            << false << QStringList{"05/03 C 100 s101"} << mar1 << mar31 << "%"
            << "0" << QStringList{"-"};
    }

    void saldos() {
        QFETCH(bool, pagamento);
        QFETCH(QStringList, entradas);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QString, prefixo);
        QFETCH(QString, anterior);
        QFETCH(QStringList, saldos);

        QList<int> codigos;
        for (const QString& e : entradas)
            codigos << gravaEntrada(e);
        Sql::executa(QStringLiteral("UPDATE conta_produtor SET saldo = ?"), {kSaldoAntigo});
        // Another producer's entries never count.
        LancamentoProdutor outro;
        outro.data = QDate(2024, 2, 1);
        outro.vendedor = kVendedor + 1;
        outro.seguradora = kSeguradora;
        outro.credito = Dinheiro::centavos(123456);
        const int codigoOutro = GravaLancamentoProdutor(outro);

        const Dinheiro antes = pagamento ? RecalculaSaldoProdutorPagamento(kVendedor, inicio, fim)
                                         : RecalculaSaldoProdutor(kVendedor, inicio, fim, prefixo);
        QCOMPARE(QString::number(antes.paraDouble(), 'g', 15), anterior);
        QStringList obtidos;
        for (const int c : codigos)
            obtidos << saldo(c);
        QCOMPARE(obtidos, saldos);
        QVERIFY(Sql::valor(QStringLiteral("SELECT saldo FROM conta_produtor WHERE codigo = ?"), {codigoOutro})
                    .isNull());
        QCOMPARE(dm().profundidadeTransacao(), 0);
    }

    // More entries than one update statement carries: every one is numbered, in order.
    void muitasEntradas() {
        QStringList entradas;
        for (int i = 0; i < 1001; ++i)
            entradas << QStringLiteral("%1/03 C 1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        Transacao t; // one commit for the fixture
        for (const QString& e : entradas)
            gravaEntrada(e);
        t.commit();
        RecalculaSaldoProdutor(kVendedor, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT saldo FROM conta_produtor ORDER BY data, codigo"));
        int n = 0;
        while (q.next())
            QCOMPARE(q.value(0).toDouble(), double(++n));
        QCOMPARE(n, 1001);
    }

    // All the balances of one call are written together: a refused update leaves every row as it was.
    void falhaNaoDeixaMetade_data() {
        QTest::addColumn<bool>("pagamento");
        QTest::newRow("tela") << false;
        QTest::newRow("pagamento") << true;
    }

    void falhaNaoDeixaMetade() {
        QFETCH(bool, pagamento);
        QStringList entradas;
        for (int i = 0; i < 600; ++i) // two update statements
            entradas << QStringLiteral("05/03 C 1");
        int ultimo = 0;
        Transacao t; // one commit for the fixture
        for (const QString& e : entradas)
            ultimo = gravaEntrada(e);
        t.commit();
        Sql::executa(QStringLiteral("UPDATE conta_produtor SET saldo = ?"), {kSaldoAntigo});
        Sql::executa(
            QStringLiteral("CREATE TRIGGER tg_recusa_saldo BEFORE UPDATE ON conta_produtor FOR EACH ROW "
                           "BEGIN IF NEW.codigo = %1 THEN SIGNAL SQLSTATE '45000' "
                           "SET MESSAGE_TEXT = 'saldo recusado'; END IF; END")
                .arg(ultimo));
        const QDate inicio(2024, 3, 1), fim(2024, 3, 31);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, pagamento
                                                ? RecalculaSaldoProdutorPagamento(kVendedor, inicio, fim)
                                                : RecalculaSaldoProdutor(kVendedor, inicio, fim));
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE saldo <> ?"), {kSaldoAntigo})
                .toInt(),
            0);
    }
};

QUORVEL_TEST_MAIN(TstSaldoProdutor)
#include "tst_saldoprodutor.moc"
