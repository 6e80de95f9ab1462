/*
 * Exercises the commission-installment module in two halves: the pure schedule functions
 * quantidade and calcula, checked against hand-built Esquema values with no database, and the
 * writer grava, checked against a test database filled in initTestCase. The helpers build a rate
 * table, a request whose insurer, branch and type match the first schedule row inserted, and a
 * list of formatted due dates to compare. QTest runs the slots in declaration order on one shared
 * database, so each writer test uses its own proposal number (P1, P2, A1, T1, T2) to keep its row
 * counts apart.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ParcelasComissao.h"

#include <QSqlQuery>

using namespace ParcelasComissao;

namespace {

// Copies the given percentages into com from index 0 on, through Taxa::deDouble; entries past the
// list keep what a default Esquema holds, so {100, 10} sets only com1 and com2.
Esquema esquema(bool vitalicio, std::initializer_list<double> com) {
    Esquema e;
    e.vitalicio = vitalicio;
    size_t i = 0;
    for (double c : com)
        e.com[i++] = Taxa::deDouble(c);
    return e;
}

// Formats each installment's due date as dd/MM/yyyy, so a whole schedule compares in one QCOMPARE
// against a QStringList and a mismatch prints readable dates.
QStringList datas(const std::vector<Parcela>& ps) {
    QStringList l;
    for (const Parcela& p : ps)
        l << p.vencto.toString(QStringLiteral("dd/MM/yyyy"));
    return l;
}

// Insurer 2, branch 1 and type "02" match the first com_segur_corretora row inserted in
// initTestCase (com2 10, com3 0, com4 5), so grava finds a four-installment schedule; with a base
// of 100000 cents the expected net values are 1000, 100, 0 and 50.
Pedido pedido(const QString& proposta) {
    Pedido p;
    p.seguradora = 2;
    p.filialEsquema = 1;
    p.tipo = QStringLiteral("02");
    p.proposta = proposta;
    p.base = Dinheiro::centavos(100000); // 1.000,00
    p.efetivacao = QDate(2024, 10, 31);
    p.vendedor = 7;
    p.empresa = 3;
    p.obs = QStringLiteral("ANA PEREIRA");
    return p;
}

} // namespace

// Lets Esquema travel through QTest::addColumn and QFETCH, which need a declared metatype.
Q_DECLARE_METATYPE(Esquema)

class TstParcelasComissao : public QObject {
    Q_OBJECT

private slots:
    // --- The schedule, without a database ----------------------------------------------------------

    void quantidade_data() {
        QTest::addColumn<Esquema>("e");
        QTest::addColumn<int>("n");
        QTest::newRow("vitalício, quaisquer taxas") << esquema(true, {100, 0, 0, 0, 0, 0}) << 24;
        // The count runs to the last positive rate among com2 to com6, plus one for com1: com6 at
        // 2 gives 6 even with zeros in between.
        QTest::newRow("com6 acima de zero") << esquema(false, {100, 1, 0, 0, 0, 2}) << 6;
        // com4 at 5 makes the count 4 although com3 is 0, so the third installment exists with a
        // zero rate.
        QTest::newRow("buraco em com3") << esquema(false, {100, 10, 0, 5, 0, 0}) << 4;
        QTest::newRow("só com2") << esquema(false, {100, 10}) << 2;
        // com7 and com8 are outside the range counted, so only the first installment is left.
        QTest::newRow("nenhuma de com2 a com6") << esquema(false, {100, 0, 0, 0, 0, 0, 9, 9}) << 1;
        QTest::newRow("taxa negativa não conta") << esquema(false, {100, 5, -3}) << 2;
    }
    void quantidade() {
        QFETCH(Esquema, e);
        QFETCH(int, n);
        QCOMPARE(ParcelasComissao::quantidade(e), n);
    }

    void vencimentos_data() {
        QTest::addColumn<QDate>("efetivacao");
        QTest::addColumn<Esquema>("e");
        QTest::addColumn<QStringList>("esperadas");
        // Each installment falls on the effective date's day in the following months; when a month
        // lacks that day the 28th is used, as November does here for the 31st.
        QTest::newRow("31/10/2024, 4 parcelas")
            << QDate(2024, 10, 31) << esquema(false, {0, 1, 1, 1})
            << QStringList{"31/10/2024", "28/11/2024", "31/12/2024", "31/01/2025"};
        QTest::newRow("dezembro vira o ano")
            << QDate(2024, 12, 15) << esquema(false, {0, 1}) << QStringList{"15/12/2024", "15/01/2025"};
        // Even a leap February, which has a 29th, gets the 28th for day 30; March returns to the
        // 30th, so each date is taken from the effective date and not from the installment before
        // it.
        QTest::newRow("dia 30 em fevereiro bissexto")
            << QDate(2024, 1, 30) << esquema(false, {0, 1, 1})
            << QStringList{"30/01/2024", "28/02/2024", "30/03/2024"};
        QTest::newRow("dia 29 em fevereiro comum") << QDate(2023, 1, 29) << esquema(false, {0, 1, 1})
                                                   << QStringList{"29/01/2023", "28/02/2023", "29/03/2023"};
        QTest::newRow("dia 31") << QDate(2024, 3, 31) << esquema(false, {0, 1, 1})
                                << QStringList{"31/03/2024", "28/04/2024", "31/05/2024"};
    }
    void vencimentos() {
        QFETCH(QDate, efetivacao);
        QFETCH(Esquema, e);
        QFETCH(QStringList, esperadas);
        // The base passed does not matter here; only the dates are compared.
        QCOMPARE(datas(calcula(e, Dinheiro::centavos(10000), efetivacao)), esperadas);
    }

    void valores() {
        // com2 = 10, com3 = 0, com4 = 5: four installments, the third worth nothing.
        const auto ps =
            calcula(esquema(false, {50, 10, 0, 5}), Dinheiro::centavos(123457), QDate(2024, 3, 1));
        QCOMPARE(ps.size(), size_t(4));
        QCOMPARE(ps[0].liquido.emCentavos(), qint64(123457)); // the base, whatever com1
        // Only the first installment comes out already settled.
        QVERIFY(ps[0].quitada);
        QCOMPARE(ps[1].liquido.emCentavos(), qint64(12346)); // 123,457 rounded half away from zero
        QVERIFY(!ps[1].quitada);
        QCOMPARE(ps[2].liquido.emCentavos(), qint64(0));
        QCOMPARE(ps[3].liquido.emCentavos(), qint64(6173)); // 61,7285
        // Lifelong: installments 7 to 24 use com6 (never com7 or com8).
        const auto v = calcula(esquema(true, {0, 1, 2, 3, 4, 5, 7.5, 99}), Dinheiro::centavos(10000),
                               QDate(2024, 1, 10));
        // A lifelong schedule always yields 24 installments, whatever its rates.
        QCOMPARE(v.size(), size_t(24));
        // Installment 5 uses com5: 4% of 10000 cents is 400.
        QCOMPARE(v[4].liquido.emCentavos(), qint64(400));
        QCOMPARE(v[5].liquido.emCentavos(), qint64(500));
        // Installment 7 already takes com6's 5% (500 cents), not com7's 7.5% (750).
        QCOMPARE(v[6].liquido.emCentavos(), qint64(500));
        QCOMPARE(v[23].liquido.emCentavos(), qint64(500));
        // The 24th installment is 23 months after 10/01/2024, on the same day.
        QCOMPARE(v[23].vencto, QDate(2025, 12, 10));
        // No effective date, no series.
        QVERIFY(calcula(esquema(false, {0, 1}), Dinheiro::centavos(10000), QDate()).empty());
    }

    // --- The writer -----------------------------------------------------------------------------------

    void initTestCase() {
        // criaBanco builds the test database; erro carries its reason into the failure message.
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // grava writes this account on the first, settled installment, as gravaASerieUmaVez
        // checks.
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = 'BB01'"));
        // Three schedules: (2,'02',1) with four installments for P1, (2,'05',2) giving branch 2 a
        // schedule for type "05" only, and (2,'03',1) with com2 20 and nothing after, for
        // two-installment policy series.
        Sql::executa(QStringLiteral(
            "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, com6, "
            "vitalicio) VALUES (2, '02', 1, 100, 10, 0, 5, 0, 0, 'N'), (2, '05', 2, 100, 1, 1, 1, 1, 1, "
            "'N'), "
            "(2, '03', 1, 100, 20, 0, 0, 0, 0, 'N')"));
        // The insurer and the branch the installments name.
        Sql::executa(QStringLiteral(
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO', 'BRADESCO')"));
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) "
                                    "VALUES (3, 'FILIAL IMPERATRIZ', 'IMPERATRIZ', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void gravaASerieUmaVez() {
        int gravadas = -1;
        // gravadas starts at -1 so the check proves grava wrote the count instead of leaving it.
        QCOMPARE(grava(pedido(QStringLiteral("P1")), &gravadas), Resultado::Geradas);
        QCOMPARE(gravadas, 4);
        // Ordered by parc so the loop index k matches the installment number.
        QSqlQuery q = Sql::executa(QStringLiteral(
            "SELECT cliente, vendedor, empresa, tipo, produto, doc, nf, emissao, valor, liquido, valorpago, "
            "conta, vencto, pgto, obs, parc FROM docreceber WHERE doc = 'P1' ORDER BY parc"));
        const QList<QDate> venctos = {QDate(2024, 10, 31), QDate(2024, 11, 28), QDate(2024, 12, 31),
                                      QDate(2025, 1, 31)};
        const QList<double> liquidos = {1000, 100, 0, 50};
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            QCOMPARE(q.value(1).toInt(), 7);
            QCOMPARE(q.value(2).toInt(), 3);
            // The receivable's own type is "OU"; the request's type "02" lands in produto.
            QCOMPARE(q.value(3).toString(), QStringLiteral("OU"));
            QCOMPARE(q.value(4).toString(), QStringLiteral("02"));
            // With no apolice set, nf stays NULL.
            QVERIFY(q.value(6).isNull());
            // emissao holds the effective date on every row, while vencto steps month by month.
            QCOMPARE(q.value(7).toDate(), QDate(2024, 10, 31));
            // valor holds the whole base on every row; liquido holds each installment's share of
            // it.
            QCOMPARE(q.value(8).toDouble(), 1000.0);
            QCOMPARE(q.value(9).toDouble(), liquidos.at(k - 1));
            QCOMPARE(q.value(12).toDate(), venctos.at(k - 1));
            QCOMPARE(q.value(14).toString(), QStringLiteral("ANA PEREIRA"));
            QCOMPARE(q.value(15).toInt(), k);
            // Only installment 1 is written as settled: valorpago 0 rather than NULL, the account
            // from parametros, and pgto equal to its own due date.
            if (k == 1) {
                QCOMPARE(q.value(10).toDouble(), 0.0);
                QVERIFY(!q.value(10).isNull());
                QCOMPARE(q.value(11).toString(), QStringLiteral("BB01"));
                QCOMPARE(q.value(13).toDate(), venctos.at(0));
            } else {
                QVERIFY(q.value(10).isNull());
                QVERIFY(q.value(11).isNull());
                QVERIFY(q.value(13).isNull());
            }
        }
        // A second run writes nothing; nor does one after an installment was deleted by hand.
        QCOMPARE(grava(pedido(QStringLiteral("P1")), &gravadas), Resultado::JaExistentes);
        // A JaExistentes run reports zero rows written.
        QCOMPARE(gravadas, 0);
        Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE doc = 'P1' AND parc = 2"));
        // With installment 2 deleted the series still counts as existing, so the gap is not
        // refilled and three rows remain.
        QCOMPARE(grava(pedido(QStringLiteral("P1"))), Resultado::JaExistentes);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'P1'")), 3);
    }

    void semEsquemaNemData() {
        Pedido outraFilial = pedido(QStringLiteral("P2"));
        outraFilial.filialEsquema = 2; // the branch has a schedule for "05" only
        QCOMPARE(grava(outraFilial), Resultado::SemEsquema);
        Pedido outraLinha = pedido(QStringLiteral("P2"));
        outraLinha.tipo = QStringLiteral("05");
        // Type "05" has a schedule only at branch 2, so at branch 1 there is none.
        QCOMPARE(grava(outraLinha), Resultado::SemEsquema);
        Pedido semData = pedido(QStringLiteral("P2"));
        semData.efetivacao = QDate();
        // Schedule (2,'02',1) exists, so the missing effective date alone yields SemData.
        QCOMPARE(grava(semData), Resultado::SemData);
        // None of the three refused requests wrote a row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'P2'")), 0);
    }

    void porApolice() {
        Pedido p = pedido(QStringLiteral("A1"));
        // Type "03" at branch 1 has only com2 (20) past com1, so two installments.
        p.tipo = QStringLiteral("03");
        p.apolice = QStringLiteral("AP1");
        QCOMPARE(grava(p), Resultado::Geradas);
        // The policy number goes into nf.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'A1' AND nf = 'AP1'")), 2);
        // Same doc and same policy: already there, nothing written.
        QCOMPARE(grava(p), Resultado::JaExistentes);
        p.apolice = QStringLiteral("AP2");
        // A new policy number under the same doc counts as a new series: two more rows, four in
        // all.
        QCOMPARE(grava(p), Resultado::Geradas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'A1'")), 4);
    }

    void juntaSeATransacaoDoChamador() {
        {
            // grava joins this open Transacao instead of committing on its own, so its rows are
            // visible inside the block and gone once t leaves scope uncommitted.
            Transacao t;
            QCOMPARE(grava(pedido(QStringLiteral("T1"))), Resultado::Geradas);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'T1'")), 4);
            // left without commit: the caller's failure takes the series back
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'T1'")), 0);
        // A failing row leaves none of the series.
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_falha BEFORE INSERT ON docreceber FOR EACH ROW "
                                    "BEGIN IF NEW.parc = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                    "'falha provocada'; END IF; END"));
        // The trigger rejects installment 3 after 1 and 2 were inserted; grava throws ErroBanco
        // and rows 1 and 2 are gone too.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, grava(pedido(QStringLiteral("T2"))));
        // Dropped before the count so it cannot block later inserts.
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'T2'")), 0);
    }
};

QUORVEL_TEST_MAIN(TstParcelasComissao)
#include "tst_parcelascomissao.moc"
