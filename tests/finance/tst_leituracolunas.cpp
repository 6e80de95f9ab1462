#include "TestSupport.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"

namespace {

// Every type LeColunas reads, in the order of the statement's columns.
struct LinhaLida {
    int inteiro = -1;
    QString texto = QStringLiteral("antes");
    double numero = -1;
    Dinheiro valor = Dinheiro::centavos(-1);
    Taxa taxa = Taxa::deDouble(-1);
    QDate data = QDate(2000, 1, 1);
    QVariant variante = QStringLiteral("antes");
};

LinhaLida leLinhaLida(const QString& select) {
    QSqlQuery q = Sql::executa(select);
    LinhaLida l;
    if (q.next())
        LeColunas(q, l.inteiro, l.texto, l.numero, l.valor, l.taxa, l.data, l.variante);
    return l;
}

} // namespace

class TstLeituraColunas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each field takes its own column, converted as the cores read that type by hand.
    void valoresNaOrdemDasColunas() {
        const LinhaLida l = leLinhaLida(QStringLiteral(
            "SELECT 7, 'JOÃO', CAST(2.5 AS DOUBLE), CAST(1234.565 AS DOUBLE), CAST(12.5 AS DOUBLE), "
            "DATE '2024-01-31', 'x'"));
        QCOMPARE(l.inteiro, 7);
        QCOMPARE(l.texto, QStringLiteral("JOÃO"));
        QCOMPARE(l.numero, 2.5);
        QCOMPARE(l.valor.emCentavos(), Dinheiro::deDouble(1234.565).emCentavos());
        QCOMPARE(l.taxa.centesimos(), qint64(1250));
        QCOMPARE(l.data, QDate(2024, 1, 31));
        QCOMPARE(l.variante.toString(), QStringLiteral("x"));
    }

    // NULL reads as the empty value of each type; the variant keeps the NULL.
    void nulosComoVazios() {
        const LinhaLida l = leLinhaLida(QStringLiteral(
            "SELECT CAST(NULL AS SIGNED), CAST(NULL AS CHAR), CAST(NULL AS DOUBLE), CAST(NULL AS DOUBLE), "
            "CAST(NULL AS DOUBLE), CAST(NULL AS DATE), CAST(NULL AS SIGNED)"));
        QCOMPARE(l.inteiro, 0);
        QVERIFY(l.texto.isEmpty());
        QCOMPARE(l.numero, 0.0);
        QCOMPARE(l.valor.emCentavos(), qint64(0));
        QCOMPARE(l.taxa.centesimos(), qint64(0));
        QVERIFY(!l.data.isValid());
        QVERIFY(l.variante.isNull());
    }

    // The first row of a statement, bound; without a row the fields keep what they held.
    void primeiraLinha() {
        int codigo = -1;
        QString nome = QStringLiteral("antes");
        QVERIFY(LePrimeiraLinha(QStringLiteral("SELECT ? + 1, ? UNION ALL SELECT 99, 'outra'"), {41, "JOÃO"},
                                codigo, nome));
        QCOMPARE(codigo, 42);
        QCOMPARE(nome, QStringLiteral("JOÃO"));
        QVERIFY(!LePrimeiraLinha(QStringLiteral("SELECT 1, 'x' FROM DUAL WHERE ? = 0"), {1}, codigo, nome));
        QCOMPARE(codigo, 42);
        QCOMPARE(nome, QStringLiteral("JOÃO"));
    }
};

QUORVEL_TEST_MAIN(TstLeituraColunas)
#include "tst_leituracolunas.moc"
