/*
 * Tests the receivable-installment code in two layers. First, VencimentoParcela and MontaParcelas
 * are checked as pure functions against data-driven rows. Then GeraParcelas, GeraParcelasLote and
 * GeraParcelasImportacao are checked against a test database that initTestCase creates and
 * cleanupTestCase removes. Contracts come from contrato (in memory only) or from criaContrato and
 * liga (rows in the seguros tables, read back through CarregaContratoParcelas). All slots share
 * one database, so each test uses its own cliente code and counts rastro rows before and after
 * instead of expecting absolute totals.
 */
#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/core/ParcelasPme.h"

#include <QSqlQuery>

// Registers the enum with the meta-type system so that QTest::addColumn<RegraParcelas> and QFETCH
// can carry it through data rows.
Q_DECLARE_METATYPE(RegraParcelas)

namespace {

// "1000*3 20*21" -> 1000, 1000, 1000, then 21 times 20.
QList<double> expandeParcelas(const QString& esquema) {
    QList<double> l;
    // SkipEmptyParts makes an empty schema give an empty list, which is how rows that expect no
    // installments are written.
    for (const QString& parte : esquema.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = parte.split(QLatin1Char('*'));
        // A part without '*' counts once: "1000 500*7" gives one 1000, then seven 500s.
        const int vezes = v.size() > 1 ? v.at(1).toInt() : 1;
        for (int i = 0; i < vezes; ++i)
            l << v.at(0).toDouble();
    }
    return l;
}

// Builds a contract in memory only. Its seguradora becomes the cliente of every installment.
// proposta and apolice take the first six characters of fantasia, so "ABCDEFGH" gives "P-ABCDEF"
// and "AP-ABCDEF". The emission date falls before the default first due date.
ContratoParcelas contrato(const QString& fantasia, int seguradora, double valor = 1000,
                          const QDate& primeiro = QDate(2024, 3, 10)) {
    ContratoParcelas c;
    c.seguradora = seguradora;
    c.fantasia = fantasia;
    // vendedor 7 and empresa 1 are the values that the cronograma and writer tests later expect on
    // every installment.
    c.vendedor = 7;
    c.empresa = 1;
    c.proposta = QStringLiteral("P-") + fantasia.left(6);
    c.apolice = QStringLiteral("AP-") + fantasia.left(6);
    c.nomeEmpresa = QStringLiteral("PADARIA ESTRELA LTDA");
    // The value goes through Dinheiro::deDouble, the same conversion the assertions use, so the
    // comparisons are exact money comparisons.
    c.valor = Dinheiro::deDouble(valor);
    c.primeiroVencto = primeiro;
    c.emissao = QDate(2024, 3, 1);
    return c;
}

} // namespace

// Each slot picks cliente codes that no other slot uses, so tests can count rows by cliente on the
// shared database.
class TstParcelas : public QObject {
    Q_OBJECT

    int m_seguradora = 100;
    // The operator name that the writers are expected to store in rastro.operador.
    const QString m_usuario = QStringLiteral("ANA");

    // A company contract stored in seguros, with its insurer, for the batch.
    int criaContrato(const QString& fantasia, const QDate& vencto1a,
                     const QString& apolice = QStringLiteral("AP1")) {
        // Pre-increment hands each call a fresh code above 100. The code is used both as the
        // insurer's clientes.codigo and as seguros.seguradora, so rows from earlier calls never
        // clash.
        const int seguradora = ++m_seguradora;
        Sql::executa(QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (?, ?, ?)"),
                     {seguradora, fantasia, fantasia});
        // The segurado's name becomes the contract's nomeEmpresa once it is loaded;
        // loteSubstituiAbertasEMantemQuitadas expects "EMPRESA DE " plus fantasia.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES ('11222333000181', ?)"),
            {QStringLiteral("EMPRESA DE ") + fantasia});
        // ultimoId must be read here, before the seguros insert replaces it.
        const int segurado = int(Sql::ultimoId());
        // The contract gets empresa 2. The first due date goes through dataOuZero, so an invalid
        // QDate still produces a row, which lets a lote run report missing dates.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, apolice, seguradora, "
                           "vendedor, producao, efetivacao, vencto1a, vlrcomissionado, empresa) "
                           "VALUES ('01', ?, 1, ?, ?, ?, 7, '2024-01-15', '2024-02-01', ?, 1000, 2)"),
            {segurado, QStringLiteral("L") + QString::number(seguradora), apolice, seguradora,
             Sql::dataOuZero(vencto1a)});
        // Returns the seguros id, which CarregaContratoParcelas, VidasContrato and
        // GeraParcelasLote take.
        return int(Sql::ultimoId());
    }

    // Adds titular lives to seguros_idclientes and dependent lives to seguros_idterceiros.
    // VidasContrato is expected to add both together. The offsets 1000 and 2000 keep every
    // favorecido or terceiro distinct within a contract.
    static void liga(int seguro, int titulares, int dependentes) {
        for (int i = 0; i < titulares; ++i)
            Sql::executa(QStringLiteral(
                             "INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'P')"),
                         {seguro, 1000 + i});
        for (int i = 0; i < dependentes; ++i)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 1, ?)"),
                {seguro, 2000 + i});
    }

private slots:
    // Builds the database, then sets ContaBanco. The writers are expected to record that account
    // on the settled first installment.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = '341'"));
        // The insurers of the contracts below and the branches their installments name.
        for (int seguradora : {2, 3, 5, 40, 41, 50, 51, 60})
            Sql::executa(QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (?, ?, ?)"),
                         {seguradora, QStringLiteral("SEGURADORA %1").arg(seguradora),
                          QStringLiteral("SEG%1").arg(seguradora)});
        // Branch 2 matches the empresa that criaContrato stores, branch 3 is used by the import
        // test and branch 9 by the branch-change test.
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES "
                                    "(2, 'FILIAL DOIS', 'DOIS', 'S'), (3, 'FILIAL TRES', 'TRES', 'S'), "
                                    "(9, 'FILIAL NOVE', 'NOVE', 'S')"));
    }
    // Removes the database that initTestCase built, so no state leaks into another run.
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // --- The schedule, without the database.

    void vencimentos_data() {
        // Each row gives the first due date and the expected dates of installments 1, 2, 3 and so
        // on.
        QTest::addColumn<QDate>("primeiro");
        QTest::addColumn<QStringList>("esperados");
        // The expected dates show that a day the month lacks falls back to the 28th, not to the
        // month's last day. The 31st gives the 28th in April and even in a leap February.
        QTest::newRow("31 de janeiro, ano bissexto")
            << QDate(2024, 1, 31) << QStringList{"31/01/2024", "28/02/2024", "31/03/2024",
                                                 "28/04/2024", "31/05/2024", "28/06/2024"};
        QTest::newRow("30 de novembro, virada do ano")
            << QDate(2024, 11, 30) << QStringList{"30/11/2024", "30/12/2024", "30/01/2025", "28/02/2025"};
        // The 29th stays the 29th in a leap February because that day exists.
        QTest::newRow("29 em fevereiro bissexto e comum")
            << QDate(2023, 12, 29) << QStringList{"29/12/2023", "29/01/2024", "29/02/2024", "29/03/2024"};
        QTest::newRow("29 em fevereiro comum")
            << QDate(2025, 1, 29) << QStringList{"29/01/2025", "28/02/2025"};
        // A day that every month has just moves forward one month per installment.
        QTest::newRow("dia 10") << QDate(2024, 3, 10)
                                << QStringList{"10/03/2024", "10/04/2024", "10/05/2024"};
    }
    // n is 1-based, and installment 1 falls on the first date itself.
    void vencimentos() {
        QFETCH(QDate, primeiro);
        QFETCH(QStringList, esperados);
        for (int n = 1; n <= esperados.size(); ++n)
            QCOMPARE(VencimentoParcela(primeiro, n).toString(QStringLiteral("dd/MM/yyyy")),
                     esperados.at(n - 1));
        // An invalid first date gives an invalid due date, not an exception.
        QVERIFY(!VencimentoParcela(QDate(), 1).isValid());
    }

    // Rows list the rule, the insurer name, the contract value, the number of lives, the expected
    // shares, and whether the first installment is settled and with what paid value.
    void cronograma_data() {
        QTest::addColumn<RegraParcelas>("regra");
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("vidas");
        QTest::addColumn<QString>("liquidos"); // broker's share per installment, in order
        QTest::addColumn<bool>("primeiraQuitada");
        QTest::addColumn<double>("valorPago");
        // Short aliases keep each row on one line.
        const auto P = RegraParcelas::Proposta;
        const auto L = RegraParcelas::Lote;
        const auto I = RegraParcelas::Importacao;
        // 24 installments: three at the full value, then 21 at 2 % (20 of 1000). The first is
        // settled at the full value.
        QTest::newRow("BRADESCO") << P << "BRADESCO" << 1000.0 << 0 << "1000*3 20*21" << true << 1000.0;
        QTest::newRow("ODONTOPREV") << P << "ODONTOPREV" << 1000.0 << 0 << "1000*3 20*21" << true << 1000.0;
        // At 30 lives there are 8 installments with 50 % from the second on. At 29 lives the fifth
        // to eighth drop to 10 %, so 30 is the threshold.
        QTest::newRow("HAPVIDA 30 vidas") << P << "HAPVIDA" << 1000.0 << 30 << "1000 500*7" << true << 1000.0;
        QTest::newRow("HAPVIDA 29 vidas")
            << P << "HAPVIDA" << 1000.0 << 29 << "1000 500*3 100*4" << true << 1000.0;
        // The first installment is flagged as settled, yet the expected paid value is zero.
        QTest::newRow("HAPVIDA AFFIX") << P << "HAPVIDA AFFIX" << 1000.0 << 0 << "1000*3" << true << 0.0;
        // Graded shares of 100, 75, 60, 40 and 25 %, then 3 % for the remaining 19, with nothing
        // settled.
        QTest::newRow("HUMANA") << P << "HUMANA" << 1000.0 << 0 << "1000 750 600 400 250 30*19" << false
                                << 0.0;
        QTest::newRow("HUMANA SAUDE")
            << P << "HUMANA SAUDE" << 1000.0 << 0 << "1000 750 600 400 250 30*19" << false << 0.0;
        QTest::newRow("SULAMÉRICA") << P << "SULAMÉRICA" << 1000.0 << 0 << "1000*3 50*21" << true << 1000.0;
        QTest::newRow("AMIL") << P << "AMIL" << 1000.0 << 0 << "1000 700*3" << true << 0.0;
        QTest::newRow("AMIL com mais letras")
            << P << "AMIL DENTAL" << 1000.0 << 0 << "1000 700*3" << true << 0.0;
        // Same shares as the first row, but the first installment stays open.
        QTest::newRow("CNU") << P << "CNU" << 1000.0 << 0 << "1000*3 20*21" << false << 0.0;
        // Under Lote the same name gets four full installments, then 4 % (40), still 24 in all.
        QTest::newRow("CNU lote") << L << "CNU" << 1000.0 << 0 << "1000*4 40*20" << false << 0.0;
        // Under Lote, 10 lives give the below-30 schedule.
        QTest::newRow("HAPVIDA lote")
            << L << "HAPVIDA" << 1000.0 << 10 << "1000 500*3 100*4" << true << 1000.0;
        // 2 % of 1234.57 is 24.6914, stored as 24.69.
        QTest::newRow("centavos") << P << "BRADESCO" << 1234.57 << 0 << "1234.57*3 24.69*21" << true
                                  << 1234.57;
        // 925.9275 becomes 925.93, 740.742 becomes 740.74, 493.828 becomes 493.83, 308.6425
        // becomes 308.64 and 37.0371 becomes 37.04.
        QTest::newRow("centavos HUMANA") << P << "HUMANA" << 1234.57 << 0
                                         << "1234.57 925.93 740.74 493.83 308.64 37.04*19" << false << 0.0;
        // 75 % of 33.33 is 24.9975, giving 25. 60 % is 19.998, giving 20. 3 % is 0.9999, giving 1.
        QTest::newRow("meios centavos HUMANA")
            << P << "HUMANA" << 33.33 << 0 << "33.33 25 20 13.33 8.33 1*19" << false << 0.0;
        // 50 % of 0.05 is exactly 0.025, and the expected 0.03 shows that a half cent rounds up.
        QTest::newRow("meio centavo HAPVIDA")
            << P << "HAPVIDA" << 0.05 << 30 << "0.05 0.03*7" << true << 0.05;
        // 70 % of 0.15 is 0.105, again a half cent, which becomes 0.11.
        QTest::newRow("meio centavo AMIL lote") << L << "AMIL" << 0.15 << 0 << "0.15 0.11*3" << true << 0.0;
        // A name with no rule gives no installments, and QuantidadeParcelas gives 0.
        QTest::newRow("UNIHOSP") << P << "UNIHOSP" << 1000.0 << 0 << "" << false << 0.0;
        // A lowercase name matches no rule, so the match is case-sensitive.
        QTest::newRow("nome em minúsculas") << P << "bradesco" << 1000.0 << 0 << "" << false << 0.0;
        // A name one letter short of a rule name matches nothing, while a longer name that begins
        // with a rule name still matches under Proposta.
        QTest::newRow("HUMAN sem a sexta letra") << P << "HUMAN" << 1000.0 << 0 << "" << false << 0.0;
        // Under Importacao the schedule runs to 65 installments: three full, then 62 at 2 %.
        QTest::newRow("importação BRADESCO")
            << I << "BRADESCO" << 1000.0 << 0 << "1000*3 20*62" << true << 1000.0;
        QTest::newRow("importação SULAMÉRICA")
            << I << "SULAMÉRICA" << 1000.0 << 0 << "1000*3 50*62" << true << 1000.0;
        // Here the settled first installment carries the full value paid, unlike the Proposta row
        // with the same shares.
        QTest::newRow("importação AMIL") << I << "AMIL" << 1000.0 << 0 << "1000 700*3" << true << 1000.0;
        // Under Importacao the longer name gets nothing, and neither do two names that have
        // Proposta rules.
        QTest::newRow("importação AMIL com mais letras")
            << I << "AMIL DENTAL" << 1000.0 << 0 << "" << false << 0.0;
        QTest::newRow("importação HUMANA") << I << "HUMANA" << 1000.0 << 0 << "" << false << 0.0;
        QTest::newRow("importação CNU") << I << "CNU" << 1000.0 << 0 << "" << false << 0.0;
    }
    // Every row also fixes the fields that MontaParcelas copies from the contract, for every
    // installment.
    void cronograma() {
        QFETCH(RegraParcelas, regra);
        QFETCH(QString, fantasia);
        QFETCH(double, valor);
        QFETCH(int, vidas);
        QFETCH(QString, liquidos);
        QFETCH(bool, primeiraQuitada);
        QFETCH(double, valorPago);

        // Cliente 5 and value valor. The first due date is the helper's default.
        const ContratoParcelas c = contrato(fantasia, 5, valor);
        // The account is passed in explicitly here, while the writers take it from their own
        // source.
        const auto parcelas = MontaParcelas(regra, c, vidas, QStringLiteral("341"));
        const QList<double> esperado = expandeParcelas(liquidos);
        // MontaParcelas and QuantidadeParcelas must agree on the count.
        QCOMPARE(int(parcelas.size()), esperado.size());
        QCOMPARE(QuantidadeParcelas(regra, fantasia), esperado.size());
        for (int i = 0; i < esperado.size(); ++i) {
            const ParcelaReceber& p = parcelas[std::size_t(i)];
            QCOMPARE(p.parc, i + 1);
            // valor is the contract value on every installment, and liquido is the broker's share.
            QCOMPARE(p.valor, Dinheiro::deDouble(valor));
            // QVERIFY2 with the formatted share, so a failure names the installment and its value.
            QVERIFY2(p.liquido == Dinheiro::deDouble(esperado.at(i)),
                     qPrintable(QStringLiteral("parcela %1: %2").arg(i + 1).arg(p.liquido.formata())));
            QCOMPARE(p.vencto, VencimentoParcela(c.primeiroVencto, i + 1));
            QCOMPARE(p.cliente, 5);
            QCOMPARE(p.vendedor, 7);
            QCOMPARE(p.tipo, QStringLiteral("OU"));
            QCOMPARE(p.doc, c.proposta);
            QCOMPARE(p.nf, c.apolice);
            QCOMPARE(p.emissao, c.emissao);
            QCOMPARE(p.obs, c.nomeEmpresa);
            // Branch and product type are set for Proposta and Lote and left empty for Importacao.
            QCOMPARE(p.empresa.has_value(), regra != RegraParcelas::Importacao);
            QCOMPARE(p.produto, regra == RegraParcelas::Importacao ? QString() : QStringLiteral("01"));
            // Only the first installment can ever be settled.
            if (i > 0)
                QVERIFY(!p.quitada);
        }
        // Rows without installments have no first installment to check.
        if (!esperado.isEmpty()) {
            const ParcelaReceber& p1 = parcelas.front();
            QCOMPARE(p1.quitada, primeiraQuitada);
            // A settled first installment is paid on its own due date, into the account passed in.
            if (primeiraQuitada) {
                QCOMPARE(p1.valorPago, Dinheiro::deDouble(valorPago));
                QCOMPARE(p1.conta, QStringLiteral("341"));
                QCOMPARE(p1.pgto, p1.vencto);
            }
        }
    }

    // Without a first due date, or without an emission date, no installment is built.
    void cronogramaSemDataNaoTemParcelas() {
        ContratoParcelas c = contrato(QStringLiteral("BRADESCO"), 5);
        c.primeiroVencto = QDate();
        // The account is empty here because no schedule is built, so it is never used.
        QVERIFY(MontaParcelas(RegraParcelas::Proposta, c, 0, QString()).empty());
        c = contrato(QStringLiteral("BRADESCO"), 5);
        c.emissao = QDate();
        QVERIFY(MontaParcelas(RegraParcelas::Proposta, c, 0, QString()).empty());
    }

    // --- The writers.

    void geraParcelasGravaLinhasERastro() {
        // Cliente 2; the stored rows are read back from the database.
        const ContratoParcelas c = contrato(QStringLiteral("BRADESCO"), 2);
        const ResultadoParcelas r = GeraParcelas(c, m_usuario);
        QCOMPARE(r.situacao, ResultadoParcelas::Situacao::Geradas);
        // gravadas counts the rows written, 24 for this rule.
        QCOMPARE(r.gravadas, 24);

        QSqlQuery q = Sql::executa(QStringLiteral(
            "SELECT parc, vencto, valor, liquido, valorpago, conta, pgto, cliente, vendedor, empresa, "
            "produto, tipo, nf, doc, emissao, obs FROM docreceber WHERE cliente = 2 ORDER BY parc"));
        int n = 0;
        while (q.next()) {
            ++n;
            QCOMPARE(q.value(0).toInt(), n);
            QCOMPARE(Sql::data(q.value(1)), VencimentoParcela(QDate(2024, 3, 10), n));
            QCOMPARE(q.value(2).toDouble(), 1000.0);
            // Three rows at the full value, then the 2 % share.
            QCOMPARE(q.value(3).toDouble(), n <= 3 ? 1000.0 : 20.0);
            // Only row 1 has valorpago, conta and pgto. The rest leave all three NULL.
            if (n == 1) {
                QCOMPARE(q.value(4).toDouble(), 1000.0);
                QCOMPARE(q.value(5).toString(), QStringLiteral("341"));
                QCOMPARE(Sql::data(q.value(6)), QDate(2024, 3, 10));
            } else {
                QVERIFY(q.value(4).isNull());
                QVERIFY(q.value(5).isNull());
                QVERIFY(q.value(6).isNull());
            }
            QCOMPARE(q.value(7).toInt(), 2);
            QCOMPARE(q.value(8).toInt(), 7);
            // The branch comes from the contract's empresa.
            QCOMPARE(q.value(9).toInt(), 1);
            QCOMPARE(q.value(10).toString(), QStringLiteral("01"));
            QCOMPARE(q.value(11).toString(), QStringLiteral("OU"));
            QCOMPARE(q.value(12).toString(), c.apolice);
            QCOMPARE(q.value(13).toString(), c.proposta);
            QCOMPARE(Sql::data(q.value(14)), QDate(2024, 3, 1));
            QCOMPARE(q.value(15).toString(), c.nomeEmpresa);
        }
        QCOMPARE(n, 24);
        // Installment 24 falls 23 months after the first.
        QCOMPARE(Sql::data(Sql::valor(
                     QStringLiteral("SELECT vencto FROM docreceber WHERE cliente = 2 AND parc = 24"))),
                 QDate(2026, 2, 10));

        // Ordered by obs, which sorts as text ("Parc: 10" before "Parc: 2"), so the notes are
        // checked with contains rather than by position.
        QSqlQuery a = Sql::executa(
            QStringLiteral("SELECT operador, rotina, operacao, historico, favorecido, valor, obs "
                           "FROM rastro WHERE rotina = 'DOC. RECEBER' ORDER BY obs"));
        QStringList notas;
        while (a.next()) {
            QCOMPARE(a.value(0).toString(), m_usuario);
            QCOMPARE(a.value(2).toString(), QStringLiteral("I"));
            // The history text is "P: ", then proposta and company name, then " A: " and the
            // apolice.
            QCOMPARE(a.value(3).toString(), QStringLiteral("P: P-BRADES PADARIA ESTRELA LTDA A: AP-BRADES"));
            QCOMPARE(a.value(4).toInt(), 0);
            // Each audit row records the contract's value, not the installment's share.
            QCOMPARE(a.value(5).toDouble(), 1000.0); // the contract's value, also where the share is 2 %
            notas << a.value(6).toString();
        }
        // One rastro row per installment written.
        QCOMPARE(notas.size(), 24);
        for (int i = 1; i <= 24; ++i)
            QVERIFY(notas.contains(QStringLiteral("Geração das Parcelas - Parc: ") + QString::number(i)));
    }

    void geraParcelasExistentesSoAtualizaFilialEProduto() {
        const ContratoParcelas c = contrato(QStringLiteral("SULAMÉRICA"), 3);
        // The first run writes the full set.
        QCOMPARE(GeraParcelas(c, m_usuario).gravadas, 24);
        // As the import leaves them: no branch, no product type.
        Sql::executa(
            QStringLiteral("UPDATE docreceber SET empresa = NULL, produto = NULL WHERE cliente = 3"));
        // Snapshot of the shared table, so the second run can be shown to add nothing.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));

        ContratoParcelas outraFilial = c;
        outraFilial.empresa = 9;
        outraFilial.valor = Dinheiro::deDouble(5000); // a changed value does not rewrite them
        // The set already exists, so the result is Atualizadas and no rows are added.
        const ResultadoParcelas r = GeraParcelas(outraFilial, m_usuario);
        QCOMPARE(r.situacao, ResultadoParcelas::Situacao::Atualizadas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 3")), 24);
        // Branch and product are rewritten on all 24 rows, the settled one included.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 3 AND empresa = 9 "
                                      "AND produto = '01'")),
                 24); // the settled first one too
        // The value stays as first written even though the contract now says 5000.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 3 AND valor = 1000")),
                 24);
        // The update writes no audit rows.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);

        // Another policy number is another set.
        ContratoParcelas novaApolice = c;
        // A different apolice is not seen as the existing set, so a second full set is written.
        novaApolice.apolice = QStringLiteral("AP-NOVA");
        QCOMPARE(GeraParcelas(novaApolice, m_usuario).gravadas, 24);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 3")), 48);
    }

    void geraParcelasHapvidaContaVidasDoContrato_data() {
        QTest::addColumn<int>("titulares");
        QTest::addColumn<int>("dependentes");
        QTest::addColumn<double>("liquido5");
        // 12 + 18 = 30 lives give 500. 12 + 17 = 29 give 100. Dependents alone count, and zero
        // lives fall in the lower band.
        QTest::newRow("30 vidas") << 12 << 18 << 500.0;
        QTest::newRow("29 vidas") << 12 << 17 << 100.0;
        QTest::newRow("só dependentes") << 0 << 30 << 500.0;
        QTest::newRow("sem vidas") << 0 << 0 << 100.0;
    }
    void geraParcelasHapvidaContaVidasDoContrato() {
        QFETCH(int, titulares);
        QFETCH(int, dependentes);
        QFETCH(double, liquido5);
        const int seguro = criaContrato(QStringLiteral("HAPVIDA"), QDate(2024, 1, 31));
        liga(seguro, titulares, dependentes);
        // VidasContrato adds titulares and dependentes.
        QCOMPARE(VidasContrato(seguro), titulares + dependentes);
        const auto c = CarregaContratoParcelas(seguro);
        QVERIFY(c.has_value());
        // 8 rows; only installments 5 to 8 depend on the number of lives.
        QCOMPARE(GeraParcelas(*c, m_usuario).gravadas, 8);
        // The installments' cliente is the contract's seguradora.
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT liquido, vencto FROM docreceber WHERE cliente = ? ORDER BY parc"),
            {c->seguradora});
        const QList<double> esperado = {1000, 500, 500, 500, liquido5, liquido5, liquido5, liquido5};
        for (int i = 0; i < 8; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toDouble(), esperado.at(i));
        }
        // No row beyond the eighth.
        QVERIFY(!q.next());
    }

    void geraParcelasSemRegraNaoGravaNada() {
        const ContratoParcelas c = contrato(QStringLiteral("UNIHOSP"), 40);
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        // No rule means SemRegra, no rows and no audit entries.
        QCOMPARE(GeraParcelas(c, m_usuario).situacao, ResultadoParcelas::Situacao::SemRegra);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 40")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }

    // The trigger uses MySQL SIGNAL syntax to reject only parc 5 of cliente 41.
    void geraParcelasComFalhaNaoDeixaMetade() {
        // The 5th installment is refused by the database: the run leaves nothing behind.
        Sql::executa(
            QStringLiteral("CREATE TRIGGER tg_falha_parcela BEFORE INSERT ON docreceber FOR EACH ROW "
                           "BEGIN IF NEW.cliente = 41 AND NEW.parc = 5 THEN "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        const ContratoParcelas c = contrato(QStringLiteral("BRADESCO"), 41);
        // The refusal surfaces as ErroBanco.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GeraParcelas(c, m_usuario));
        // The trigger is dropped before the assertions, so a failed check cannot leave it blocking
        // later inserts.
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha_parcela"));
        // Installments 1 to 4 were rolled back with the rest, and so were their audit rows.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 41")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
        // No transaction is left open after the exception.
        QCOMPARE(dm().profundidadeTransacao(), 0);
        // The next run writes the whole set.
        QCOMPARE(GeraParcelas(c, m_usuario).gravadas, 24);
    }

    void loteSubstituiAbertasEMantemQuitadas() {
        const int seguro = criaContrato(QStringLiteral("CNU"), QDate(2024, 1, 31));
        const auto c = CarregaContratoParcelas(seguro);
        QVERIFY(c.has_value());
        // empresa 2 and the segurado name come from the rows that criaContrato inserted.
        QCOMPARE(c->empresa, 2);
        QCOMPARE(c->nomeEmpresa, QStringLiteral("EMPRESA DE CNU"));
        // The save run writes 24 under the Proposta shares.
        QCOMPARE(GeraParcelas(*c, m_usuario).gravadas, 24);
        // Installments 1 and 2 were received; the open ones carry an old value.
        Sql::executa(QStringLiteral("UPDATE docreceber SET pgto = '2024-03-05', valorpago = 1000 "
                                    "WHERE cliente = ? AND parc IN (1, 2)"),
                     {c->seguradora});
        // Open rows get a share of 1, so any row left unrewritten would show.
        Sql::executa(QStringLiteral("UPDATE docreceber SET liquido = 1 WHERE cliente = ? AND pgto IS NULL"),
                     {c->seguradora});
        const int rastros =
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'"));

        // The lote run deletes the 22 open rows and writes 22 new ones. Installments 1 and 2 stay
        // because they are paid.
        const ResultadoParcelas r = GeraParcelasLote(seguro, m_usuario);
        QCOMPARE(r.situacao, ResultadoParcelas::Situacao::Geradas);
        QCOMPARE(r.removidas, 22);
        QCOMPARE(r.gravadas, 22);
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT parc, liquido, vencto, pgto FROM docreceber WHERE cliente = ? ORDER BY parc"),
            {c->seguradora});
        // The Lote schedule, so installment 4 now has the full share.
        const QList<double> esperado = expandeParcelas(QStringLiteral("1000*4 40*20"));
        for (int n = 1; n <= 24; ++n) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), n);
            // Installment 4 is 100 % in the batch (2 % when the save wrote it).
            QCOMPARE(q.value(1).toDouble(), esperado.at(n - 1));
            // Due dates are recomputed from the contract's first due date.
            QCOMPARE(Sql::data(q.value(2)), VencimentoParcela(QDate(2024, 1, 31), n));
            // Only the two paid rows keep a payment date.
            QCOMPARE(q.value(3).isNull(), n > 2);
        }
        QVERIFY(!q.next());
        // The lote's audit text differs from the save's, one entry per rewritten installment.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND obs LIKE "
                                 "'Geração das Parcelas Automaticamente - Parc: %'")),
            22);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'")),
                 rastros + 22);
        // Settled installments get no entry.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE obs = "
                                      "'Geração das Parcelas Automaticamente - Parc: 1'")),
                 0);
    }

    void loteSemRegraOuSemDataMantemParcelas_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QDate>("vencto1a");
        QTest::addColumn<int>("situacao");
        // No rule for the name gives SemRegra.
        QTest::newRow("sem regra") << "UNIHOSP" << QDate(2024, 1, 10)
                                   << int(ResultadoParcelas::Situacao::SemRegra);
        // A missing first due date gives SemDatas.
        QTest::newRow("sem vencimento")
            << "BRADESCO" << QDate() << int(ResultadoParcelas::Situacao::SemDatas);
    }
    void loteSemRegraOuSemDataMantemParcelas() {
        QFETCH(QString, fantasia);
        QFETCH(QDate, vencto1a);
        QFETCH(int, situacao);
        const int seguro = criaContrato(fantasia, vencto1a);
        const auto c = CarregaContratoParcelas(seguro);
        QVERIFY(c.has_value());
        // Open installments entered by hand.
        for (int n = 1; n <= 3; ++n)
            Sql::executa(QStringLiteral(
                             "INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor) "
                             "VALUES (?, 'OU', ?, ?, ?, '2024-01-01', '2024-02-01', 10)"),
                         {c->seguradora, c->proposta, c->apolice, n});
        // Either way the run keeps the three open rows entered by hand.
        QCOMPARE(int(GeraParcelasLote(seguro, m_usuario).situacao), situacao);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = ?"), {c->seguradora}),
                 3);
    }

    void loteDeContratoInexistente() {
        // An id with no contract, and id 0, both give SemContrato.
        QCOMPARE(GeraParcelasLote(999999, m_usuario).situacao, ResultadoParcelas::Situacao::SemContrato);
        QCOMPARE(GeraParcelasLote(0, m_usuario).situacao, ResultadoParcelas::Situacao::SemContrato);
    }

    void importacaoGravaUmaVezSemFilialProdutoNemRastro() {
        // Cliente 50, value 800, first due date on the 31st.
        ContratoParcelas c = contrato(QStringLiteral("AMIL"), 50, 800, QDate(2024, 5, 31));
        c.emissao = c.primeiroVencto; // both are the effective date of the workbook
        // The branch is set, yet the import is expected to store none.
        c.empresa = 3;
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        const ResultadoParcelas r = GeraParcelasImportacao(c);
        QCOMPARE(r.situacao, ResultadoParcelas::Situacao::Geradas);
        // Four rows at 800 then 70 % (560).
        QCOMPARE(r.gravadas, 4);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT parc, liquido, vencto, valorpago, pgto, empresa, produto "
                                        "FROM docreceber WHERE cliente = 50 ORDER BY parc"));
        const QList<double> liq = {800, 560, 560, 560};
        // The 31st in a 30-day month falls on the 28th.
        const QStringList venc = {"31/05/2024", "28/06/2024", "31/07/2024", "31/08/2024"};
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toDouble(), liq.at(n - 1));
            QCOMPARE(Sql::data(q.value(2)).toString(QStringLiteral("dd/MM/yyyy")), venc.at(n - 1));
            // Only row 1 has a paid value, the full 800.
            QCOMPARE(q.value(3).isNull(), n > 1);
            if (n == 1)
                QCOMPARE(q.value(3).toDouble(), 800.0);
            // The import leaves branch and product NULL.
            QVERIFY(q.value(5).isNull());
            QVERIFY(q.value(6).isNull());
        }
        // The import writes no audit rows.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);

        // A second import finds the set and gives JaExistentes without writing.
        QCOMPARE(GeraParcelasImportacao(c).situacao, ResultadoParcelas::Situacao::JaExistentes);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 50")), 4);

        // The save's run gives them branch and product type afterwards.
        QCOMPARE(GeraParcelas(c, m_usuario).situacao, ResultadoParcelas::Situacao::Atualizadas);
        // The later save run fills in the contract's branch and product type.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 50 AND empresa = 3 "
                                      "AND produto = '01'")),
                 4);

        ContratoParcelas amilDental = contrato(QStringLiteral("AMIL DENTAL"), 51);
        // Under Importacao the longer name has no rule.
        QCOMPARE(GeraParcelasImportacao(amilDental).situacao, ResultadoParcelas::Situacao::SemRegra);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 51")), 0);
    }

    void textosComAspasSaoGravadosComoDigitados() {
        ContratoParcelas c = contrato(QStringLiteral("BRADESCO"), 60);
        // Quotes, a backslash and an ampersand must be stored exactly as given.
        c.proposta = QStringLiteral("12'3");
        c.apolice = QStringLiteral("A'B\\C");
        c.nomeEmpresa = QStringLiteral("D'ÁVILA & FILHOS");
        QCOMPARE(GeraParcelas(c, m_usuario).gravadas, 24);
        // The check binds the same texts as parameters, so escaping in the check cannot hide a
        // difference.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 60 AND doc = ? AND nf = ? "
                                 "AND obs = ?"),
                  {c.proposta, c.apolice, c.nomeEmpresa}),
            24);
        // The second run finds the set by these texts and only updates it.
        QCOMPARE(GeraParcelas(c, m_usuario).situacao, ResultadoParcelas::Situacao::Atualizadas);
    }
};

QUORVEL_TEST_MAIN(TstParcelas)
#include "tst_parcelas.moc"
