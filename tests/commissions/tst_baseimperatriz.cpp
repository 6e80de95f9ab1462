/*
 * Tests ImportaBaseImperatriz and its form TFrmBaseImperat, which read .xlsx workbooks from the
 * folder named by QUORVEL_WORK_DIR. escreveXlsx builds each workbook from a JSON list of [row,
 * column, value] cells. initTestCase seeds two clients and branch 3 once. The tests share
 * docreceber and the work folder without clearing them between tests, so later tests depend on
 * what earlier ones left. formulario empties docreceber first, and its file list expects exactly
 * the workbooks still present.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/ImportaBaseImperatriz.h"
#include "commissions/UnitFrmBaseImperat.h"
#include "data/Sql.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes one source row: proposal in column 1, company name in 3, insurer in 15, issue date in 30,
// value in 36 and, only when given, policy in 55. The cell errors in celulaInvalida and formulario
// name these same column numbers.
void linha(QJsonArray& a, int r, const QString& proposta, const QString& seguradora, const QString& emissao,
           double valor, const QString& apolice) {
    a << QJsonArray{r, 1, proposta} << QJsonArray{r, 3, "EMPRESA " + proposta}
      << QJsonArray{r, 15, seguradora} << QJsonArray{r, 30, emissao} << QJsonArray{r, 36, valor};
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
        // The folder is set before any import, since imports and the form receive only a file
        // name.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (5, 'OUTRA', 'OUTRA'), "
                           "(8, 'BRADESCO SAUDE S/A', 'BRADESCO SAUDE')"));
        // The Imperatriz branch, which the base's receivables name.
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) "
                                    "VALUES (3, 'FILIAL IMPERATRIZ', 'IMPERATRIZ', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Installment 1 falls on the issue date itself. The later dates are the fixed expectations for
    // an issue on 31/10/2023.
    void vencimentos() {
        const QDate e(2023, 10, 31);
        QCOMPARE(VenctoBaseImperatriz(e, 1), QDate(2023, 10, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 2), QDate(2023, 11, 28));
        QCOMPARE(VenctoBaseImperatriz(e, 3), QDate(2023, 12, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 4), QDate(2024, 1, 31));
        QCOMPARE(VenctoBaseImperatriz(e, 5), QDate(2024, 2, 28));
    }

    // Only PR1 is written. PR2 names the insurer AMIL, which is not seeded, and PR3 has no policy.
    // The second run writes 0 source rows, so importing the same file again adds no duplicates.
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
        // The one source row of 1000 yields five receivables, each with a net of 50, on the dates
        // checked in vencimentos.
        QCOMPARE(
            Sql::valor(
                "SELECT GROUP_CONCAT(CONCAT(parc, ':', vencto, ':', liquido) ORDER BY parc) FROM docreceber")
                .toString(),
            QStringLiteral(
                "1:2023-10-31:50,2:2023-11-28:50,3:2023-12-31:50,4:2024-01-31:50,5:2024-02-28:50"));
        // Counting the distinct concatenation confirms that all five rows share these columns:
        // client 8, vendor 247, branch 3, product '01', type 'OU', the policy as nf, the proposal
        // as doc and the company name as obs.
        QCOMPARE(
            Sql::valor(
                "SELECT COUNT(DISTINCT CONCAT(cliente, vendedor, empresa, produto, tipo, nf, doc, emissao, "
                "valor, obs)) "
                "FROM docreceber WHERE cliente = 8 AND vendedor = 247 AND empresa = 3 AND produto = '01' "
                "AND tipo = 'OU' AND nf = 'AP1' AND doc = 'PR1' AND valor = 1000 AND obs = 'EMPRESA PR1'")
                .toInt(),
            1);
        // An import writes no audit rows.
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM rastro").toInt(), 0);
    }

    // A database without the Imperatriz branch: the run is refused telling the branch is not registered
    // (not that another station deleted it), nothing written; registered, the same workbook is imported.
    void semFilialImperatriz() {
        // Removing branch 3 makes the run refuse with its own message and write nothing for PS1.
        Sql::executa(QStringLiteral("DELETE FROM empresas WHERE codigo = 3"));
        QJsonArray a;
        linha(a, 2, "PS1", "BRADESCO", "01/02/2024", 100.0, "APS1");
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath("semfilial.xlsx"), a, &erro), qPrintable(erro));
        QCOMPARE(ImportaBaseImperatriz(QStringLiteral("semfilial.xlsx")).mensagem(),
                 QStringLiteral("Filial 3 não cadastrada."));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber WHERE doc = 'PS1'").toInt(), 0);
        // With the branch restored, the same workbook imports its five rows. The rows and the file
        // are then removed, so formulario sees neither.
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) "
                                    "VALUES (3, 'FILIAL IMPERATRIZ', 'IMPERATRIZ', 'S')"));
        QCOMPARE(ImportaBaseImperatriz(QStringLiteral("semfilial.xlsx")).mensagem(),
                 QStringLiteral("Dados Importados..."));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber WHERE doc = 'PS1'").toInt(), 5);
        Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE doc = 'PS1'"));
        QVERIFY(QFile::remove(m_trabalho.filePath("semfilial.xlsx"))); // the form's list holds the others
    }

    // An impossible date in the issue cell is reported by row and column, and nothing is written
    // for PR9.
    void celulaInvalida() {
        QJsonArray a;
        linha(a, 2, "PR9", "BRADESCO", "99/99/2023", 10.0, "AP9");
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath("ruim.xlsx"), a, &erro), qPrintable(erro));
        QCOMPARE(ImportaBaseImperatriz(QStringLiteral("ruim.xlsx")).mensagem(),
                 QStringLiteral("Célula inválida: linha 2, coluna 30"));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber WHERE doc = 'PR9'").toInt(), 0);
    }

    // The screen: the file list of the work folder, "Importar" without a file does nothing, a run
    // ends with "Dados Importados..." in the panel and no message, a refused run tells why.
    void formulario() {
        // Removes the rows left by importa, so the counts below start from zero.
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        QJsonArray a;
        linha(a, 2, "PF1", "BRADESCO", "15/01/2024", 200.0, "APF1");
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath("Form.xlsx"), a, &erro), qPrintable(erro));
        QJsonArray b;
        linha(b, 2, "PF2", "BRADESCO", "15/01/2024", 200.0, "APF2");
        // A second entry for cell (2, 36) holds text instead of a number. The run is expected to
        // refuse it as an invalid cell.
        b << QJsonArray{2, 36, "duzentos"};
        QVERIFY2(escreveXlsx(m_trabalho.filePath("valor.xlsx"), b, &erro), qPrintable(erro));

        RoteiroTeste roteiro;
        ContextoSessao contexto;
        TFrmBaseImperat form(nullptr, contexto);
        QCOMPARE(form.windowTitle(), QStringLiteral("Importar - Base Imperatriz"));
        auto* cb1 = form.findChild<QComboBox*>("cb1");
        auto* importar = form.findChild<QPushButton*>("btrelatorio");
        auto* painel = form.findChild<QLabel*>("Panel1");
        QVERIFY(cb1 && importar && painel);
        QStringList itens;
        for (int i = 0; i < cb1->count(); ++i)
            itens << cb1->itemText(i);
        // The combo lists the workbooks remaining in the work folder, in this order, and starts
        // with no selection.
        QCOMPARE(itens, QStringList({"base.xlsx", "Form.xlsx", "ruim.xlsx", "valor.xlsx"}));
        QVERIFY(cb1->currentText().isEmpty());

        // Importing with no file selected shows nothing and writes nothing.
        importar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber").toInt(), 0);

        cb1->setEditText(QStringLiteral("Form.xlsx"));
        importar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // A successful run reports in the panel rather than with a message. The 200 value becomes
        // five rows with a net of 10 each.
        QCOMPARE(painel->text(), QStringLiteral("Dados Importados..."));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber WHERE doc = 'PF1' AND liquido = 10").toInt(), 5);

        cb1->setEditText(QStringLiteral("valor.xlsx"));
        importar->click();
        QCOMPARE(roteiro.textos(), QStringList({"Célula inválida: linha 2, coluna 36"}));
        // A refused run shows the reason as a message and leaves the panel empty.
        QVERIFY(painel->text().isEmpty());
        roteiro.limpa();

        // A name that reaches outside the work folder is refused before anything is read, so the
        // count stays at the five PF1 rows.
        cb1->setEditText(QStringLiteral("../Form.xlsx"));
        importar->click();
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(roteiro.ultimoTexto().startsWith(QStringLiteral("Nome de arquivo inválido")));
        roteiro.limpa();
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM docreceber").toInt(), 5);
    }
};

QUORVEL_TEST_MAIN(TstBaseImperatriz)
#include "tst_baseimperatriz.moc"
