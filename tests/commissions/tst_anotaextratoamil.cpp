/*
 * Tests AnotaExtratoAmil and its small TFrmBaixarAmil screen against .xlsx statements written into
 * a temporary work folder. initTestCase points QUORVEL_WORK_DIR at that folder and replaces the
 * listing opener with a lambda that records URLs in m_abertos. It also inserts three producers and
 * three policies and writes extrato.xlsx; init clears the recorded URLs before each test. The
 * tests check the annotated copy in PlanilhaListagem::pastaSaida(), that the statement's SHA-256
 * is unchanged, and the single message shown for each refused input.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/AnotaExtratoAmil.h"
#include "commissions/UnitFrmBaixarAmil.h"
#include "data/Sql.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Adds one statement row as three [row, column, value] cells: proposal in column 3, installment in
// column 6 and plan type in column 10.
void linha(QJsonArray& a, int r, const QString& proposta, const QJsonValue& parcela, const QString& tipo) {
    a << QJsonArray{r, 3, proposta} << QJsonArray{r, 6, parcela} << QJsonArray{r, 10, tipo};
}

// Hashes the whole file so a before/after comparison detects any rewrite. A file that cannot be
// opened yields an empty array.
QByteArray resumo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TstAnotaExtratoAmil : public QObject {
    Q_OBJECT
    QTemporaryDir m_trabalho;
    // URLs passed to the opener lambda installed in initTestCase, one per opening request.
    QList<QUrl> m_abertos;

    // AnotaExtratoAmil receives only the file name and finds the file in this Amil folder; the
    // "../extrato.xlsx" row in recusas shows that a name leaving the folder is refused.
    QString amil(const QString& nome) { return m_trabalho.path() + QStringLiteral("/Amil/") + nome; }

    void escreve(const QString& nome, const QJsonArray& a) {
        QString erro;
        QVERIFY2(escreveXlsx(amil(nome), a, &erro), qPrintable(erro));
    }

    // Files in the output folder. The tests compare this list before and after a run to show that
    // no copy was added.
    QStringList listagens() { return QDir(PlanilhaListagem::pastaSaida()).entryList(QDir::Files); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(QDir(m_trabalho.path()).mkdir(QStringLiteral("Amil")));
        // Set before any statement is annotated, so the Amil folder and the output folder are
        // resolved under the temporary directory.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        PlanilhaListagem::defineAbridor([this](const QUrl& url) {
            m_abertos << url;
            return true;
        });
        Sql::executa("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
                     "(50, 'F', 'CARLOS SILVA', 'CARLOS', 'VENDEDOR', 'S'), "
                     "(51, 'F', 'BEATRIZ SOUZA', 'BIA', 'VENDEDOR', 'S'), (52, 'F', 'OUTRO', 'OUTRO', "
                     "'VENDEDOR', 'S')");
        Sql::executa(
            "INSERT INTO seguros (produto, proposta, seguradora, vendedor, produtor, producao) VALUES "
            "(1, 'P1', 3, 52, 50, '2024-01-01'), (1, 'P3', 3, 52, 51, '2024-01-01'), "
            "(1, 'P4', 4, 52, 50, '2024-01-01')");
        QJsonArray a;
        // Row 14 is the header. Column 17 holds "ANTIGO", which the annotated copy must replace
        // with "REPASSE".
        a << QJsonArray{14, 3, "Proposta"} << QJsonArray{14, 6, "Parcela"} << QJsonArray{14, 17, "ANTIGO"};
        linha(a, 15, "P1", 2, "Médico");
        linha(a, 16, "P2", 2, "Odontológico");
        linha(a, 17, "P3", 1, "Médico");
        // P4 gives its installment as the text "2" and its type with a trailing space. Row 19 is
        // left empty, and P2 and P9 have no matching policy.
        linha(a, 18, "P4", "2", "Médico ");
        linha(a, 20, "P9", 2, "Médico");
        escreve(QStringLiteral("extrato.xlsx"), a);
    }
    void cleanupTestCase() {
        PlanilhaListagem::defineAbridor({});
        TestSupport::removeBanco();
    }
    void init() { m_abertos.clear(); }

    // The annotated copy is written and opened; the statement itself stays as it was; a second run
    // replaces the copy.
    void anota() {
        RoteiroTeste roteiro;
        const QByteArray antes = resumo(amil(QStringLiteral("extrato.xlsx")));
        const QString esperado = PlanilhaListagem::pastaSaida() + QStringLiteral("extrato-anotado.xlsx");
        // Two runs: each returns the same path and opens the copy, yet the output folder holds one
        // file, so the second run replaces the first.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoAnotacaoAmil r = AnotaExtratoAmil(nullptr, QStringLiteral("extrato.xlsx"));
            QVERIFY(r.gerada);
            QCOMPARE(r.arquivo, esperado);
            QCOMPARE(r.linhas, 4);
            QCOMPARE(r.produtores, 2);
        }
        QCOMPARE(m_abertos, QList<QUrl>({QUrl::fromLocalFile(esperado), QUrl::fromLocalFile(esperado)}));
        QCOMPARE(listagens(), QStringList{QStringLiteral("extrato-anotado.xlsx")});
        QCOMPARE(resumo(amil(QStringLiteral("extrato.xlsx"))), antes);

        PlanilhaLeitura copia;
        QVERIFY2(copia.abre(esperado), qPrintable(copia.erro()));
        QStringList lidas;
        for (int r = 14; r <= 20; ++r)
            lidas << QStringList{copia.cellText(r, 3), copia.cellText(r, 17), copia.cellText(r, 18),
                                 copia.cellText(r, 19)}
                         .join('|');
        // Columns 17 to 19 get the headers REPASSE, TAXA and COMISSÃO. The empty row 19 and the
        // unknown P9 get nothing, and column 19 stays empty on every row.
        QCOMPARE(lidas, QStringList({"Proposta|REPASSE|TAXA|COMISSÃO", "P1|CARLOS SILVA|50|", "P2||15|",
                                     "P3|BEATRIZ SOUZA||", "P4||15|", "|||", "P9|||"}));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Refusals: the old format, a missing file and an installment that is not a whole number; no copy.
    void recusas_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow(".xls") << QStringLiteral("velho.XLS")
                              << QStringLiteral(
                                     "O extrato \"velho.XLS\" está no formato antigo (.xls) e não pode ser "
                                     "anotado. Salve-o como .xlsx e tente novamente.");
        QTest::newRow("parcela") << QStringLiteral("ruim.xlsx")
                                 << QStringLiteral("Célula inválida: linha 16, coluna 6");
        // An empty message means only that a single message must appear, whatever its text.
        QTest::newRow("nome") << QStringLiteral("../extrato.xlsx") << QString();
    }
    void recusas() {
        QFETCH(QString, arquivo);
        QFETCH(QString, mensagem);
        // Both bad files are rewritten in every data row: velho.XLS holds a few arbitrary bytes,
        // and ruim.xlsx has "dois" as the installment in row 16.
        QFile velho(amil(QStringLiteral("velho.XLS")));
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("nada");
        velho.close();
        QJsonArray a;
        linha(a, 15, "P1", 2, "Médico");
        linha(a, 16, "P2", "dois", "Médico");
        escreve(QStringLiteral("ruim.xlsx"), a);
        const QStringList antes = listagens();

        RoteiroTeste roteiro;
        const ResultadoAnotacaoAmil r = AnotaExtratoAmil(nullptr, arquivo);
        QVERIFY(!r.gerada);
        QCOMPARE(roteiro.quantidade(), 1);
        if (!mensagem.isEmpty())
            QCOMPARE(roteiro.ultimoTexto(), mensagem);
        // Refusals leave the output folder as it was and open nothing.
        QCOMPARE(listagens(), antes);
        QVERIFY(m_abertos.isEmpty());
    }

    // The small screen: lists the statements, annotates the one chosen and says so.
    void formulario() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        TFrmBaixarAmil form(nullptr, ctx);
        // The constructor fills cb1 with the statements found in the Amil folder.
        QVERIFY(form.cb1->findText(QStringLiteral("extrato.xlsx")) >= 0);
        // With nothing chosen, Importar shows no message.
        form.Importar();
        QCOMPARE(roteiro.quantidade(), 0);
        form.cb1->setEditText(QStringLiteral("extrato.xlsx"));
        form.Importar();
        QCOMPARE(form.Panel1->text(), QStringLiteral("Dados Importados..."));
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("FIM DE PROCESSAMENTO")});
        // A successful import opens the copy once and shows only the final notice.
        QCOMPARE(m_abertos.size(), 1);
    }
};

QUORVEL_QTEST_MAIN(TstAnotaExtratoAmil)
#include "tst_anotaextratoamil.moc"
