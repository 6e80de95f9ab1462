#include "commissions/ImportaBaseImperatriz.h"
#include "data/Sql.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes an .xlsx with openpyxl: cells as [row, column, value].
bool escreveXlsx(const QString& caminho, const QJsonArray& celulas, QString* erro) {
    const QString script = QStringLiteral(
        "import sys, json, openpyxl\n"
        "d = json.load(sys.stdin)\n"
        "wb = openpyxl.Workbook(); ws = wb.active\n"
        "for r, c, v in d['celulas']:\n"
        "    ws.cell(r, c, v)\n"
        "wb.save(d['caminho'])\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    p.write(QJsonDocument(QJsonObject{{"caminho", caminho}, {"celulas", celulas}}).toJson());
    p.closeWriteChannel();
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok && erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    return ok;
}

void linha(QJsonArray& a, int r, const QString& proposta, const QString& seguradora, const QString& emissao, double valor,
           const QString& apolice) {
    a << QJsonArray{r, 1, proposta} << QJsonArray{r, 3, "EMPRESA " + proposta} << QJsonArray{r, 15, seguradora}
      << QJsonArray{r, 30, emissao} << QJsonArray{r, 36, valor};
    if (!apolice.isEmpty())
        a << QJsonArray{r, 55, apolice};
}

} // namespace

class TstBaseImperatriz : public QObject {
    Q_OBJECT
    QTemporaryDir m_trabalho;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        Sql::executa(QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (5, 'OUTRA', 'OUTRA'), "
                                    "(8, 'BRADESCO SAUDE S/A', 'BRADESCO SAUDE')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void vencimentos() {
        const QDate e(2023, 10, 31);
        QCOMPARE(VenctoBaseImperatriz(e, 1), QDate(2023, 10, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 2), QDate(2023, 11, 28));
        QCOMPARE(VenctoBaseImperatriz(e, 3), QDate(2023, 12, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 4), QDate(2024, 1, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 5), QDate(2024, 2, 28));
    }

    void importa() {
        QJsonArray a;
        linha(a, 2, "PR1", "BRADESCO", "31/10/2023", 1000.0, "AP1");
        linha(a, 3, "PR2", "AMIL", "01/10/2023", 500.0, "AP2");
        linha(a, 4, "PR3", "BRADESCO", "01/10/2023", 500.0, "");
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath("base.xlsx"), a, &erro), qPrintable(erro));
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoBaseImperatriz r = ImportaBaseImperatriz(QStringLiteral("base.xlsx"));
            QCOMPARE(r.mensagem(), QStringLiteral("Dados Importados..."));
            QCOMPARE(r.linhasGravadas, vez == 0 ? 1 : 0);
        }
        QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(CONCAT(parc, ':', vencto, ':', liquido) ORDER BY parc) FROM docreceber").toString(),
                 QStringLiteral("1:2023-10-31:50,2:2023-11-28:50,3:2023-12-31:50,4:2024-01-31:50,5:2024-02-28:50"));
        QCOMPARE(Sql::valor("SELECT COUNT(DISTINCT CONCAT(cliente, vendedor, empresa, produto, tipo, nf, doc, emissao, valor, obs)) "
                            "FROM docreceber WHERE cliente = 8 AND vendedor = 247 AND empresa = 3 AND produto = '01' "
                            "AND tipo = 'OU' AND nf = 'AP1' AND doc = 'PR1' AND valor = 1000 AND obs = 'EMPRESA PR1'")
                     .toInt(),
                 1);
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM rastro").toInt(), 0);
    }

    void celulaInvalida() {
        QJsonArray a;
        linha(a, 2, "PR9", "BRADESCO", "99/99/2023", 10.0, "AP9");
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath("ruim.xlsx"), a, &erro), qPrintable(erro));
        QCOMPARE(ImportaBaseImperatriz(QStringLiteral("ruim.xlsx")).mensagem(), QStringLiteral("Célula inválida: linha 2, coluna 30"));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber WHERE doc = 'PR9'").toInt(), 0);
    }
};

QTEST_MAIN(TstBaseImperatriz)
#include "tst_baseimperatriz.moc"
