/*
 * Exercises the Qualicorp statement import and its two reports against a test database.
 * Spreadsheets are built as lists of [row, column, value] cells by the helpers in the anonymous
 * namespace, written into a "Vaviz" folder under a temporary work directory, and read back through
 * PlanilhaLeitura by ImportaExtratoQualicorp. Each test then checks the resulting docreceber and
 * rastro rows with SQL. init() resets the registry tables before every test. Report output is
 * captured in m_vistos instead of being shown, so the screen test can count the documents it
 * previews.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/RelatoriosQualicorp.h"
#include "commissions/UnitFrmBaixarQualicorp.h"
#include "commissions/core/ExtratoQualicorp.h"
#include "data/Sql.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Puts a section heading at row r in column 6, the same column that holds a line's proposal.
void secao(QJsonArray& a, int r, const QString& titulo) {
    a << QJsonArray{r, 6, titulo};
}

// Writes one statement line as six cells on row r: proposal in column 6, issue date in 8, operator
// in 14, insured in 23, value in 35 and net in 40. The dates and amounts are JSON values so a test
// can pass either numbers or Brazilian-formatted text.
void linha(QJsonArray& a, int r, const QString& proposta, const QString& operadora, const QJsonValue& emissao,
           const QJsonValue& valor, const QJsonValue& liquido,
           const QString& segurado = QStringLiteral("SEGURADO")) {
    a << QJsonArray{r, 6, proposta} << QJsonArray{r, 8, emissao} << QJsonArray{r, 14, operadora}
      << QJsonArray{r, 23, segurado} << QJsonArray{r, 35, valor} << QJsonArray{r, 40, liquido};
}

// Returns a scalar query result as text, so that several rows folded by GROUP_CONCAT can be
// compared as one string.
QString texto(const QString& sql, const QVariantList& v = {}) {
    return Sql::valor(sql, v).toString();
}

// The statement of the main cases: a line before any heading, a cancelled line, a recovered line, a
// line one row below another (never read), an operator without insurer, a paid-premium line.
QJsonArray extratoPadrao() {
    QJsonArray a;
    linha(a, 9, "P0", "AMIL ASSIST", "05/01/2024", 1.0, 1.0);
    secao(a, 11, "Cancelada");
    linha(a, 15, "P1", "AMIL ASSIST", "05/01/2024", 1.0, 1.0);
    secao(a, 17, "Inadimplente recuperado");
    linha(a, 21, "P1", "AMIL ASSIST", "05/01/2024", 100.5, 20.1, "JOAO DA SILVA");
    linha(a, 22, "PX", "AMIL ASSIST", "05/01/2024", 9.0, 9.0);
    linha(a, 23, "P2", "XYZ OPERADORA", "05/01/2024", 50.0, 10.0);
    secao(a, 25, "Prêmio liquidado");
    // Value and net are given as Brazilian-formatted text, "1.000,00" and "200,00", which the
    // import must read as 1000 and 200.
    linha(a, 29, "P3", "BRADESCO SAUDE", "06/01/2024", "1.000,00", "200,00");
    return a;
}

} // namespace

// The temporary directory lives as long as this object and holds the spreadsheets and PDFs of
// every test.
class TstExtratoQualicorp : public QObject {
    Q_OBJECT
    QTemporaryDir m_trabalho;
    // Holds, in order, every report document sent to output while the hook from initTestCase is
    // installed; cleared by init().
    QList<Relatorio::Documento> m_vistos;

    // Path of a spreadsheet in the Vaviz folder created in initTestCase; escreve and importa both
    // build their file paths through it.
    QString vaviz(const QString& nome) { return m_trabalho.path() + QStringLiteral("/Vaviz/") + nome; }

    // Writes the cells to an xlsx file; a failure fails the current test with the writer's
    // message.
    void escreve(const QString& nome, const QJsonArray& a) {
        QString erro;
        QVERIFY2(escreveXlsx(vaviz(nome), a, &erro), qPrintable(erro));
    }

    // Opens and imports a statement for branch 2 and user ANA, with the given credit date. An
    // unreadable file aborts the whole run through qFatal, because QVERIFY returns void and so
    // cannot be used in a function that returns a value.
    ResultadoQualicorp importa(const QString& nome, const QDate& credito) {
        PlanilhaLeitura planilha;
        if (!planilha.abre(vaviz(nome)))
            qFatal("%s", qPrintable(planilha.erro()));
        ContextoQualicorp ctx;
        ctx.empresa = 2;
        ctx.credito = credito;
        ctx.usuario = QStringLiteral("ANA");
        return ImportaExtratoQualicorp(planilha, ctx);
    }

    // Insurers 1 (ABM), 3 (AMIL), 4 (BRADESCO) and 5 (A_M), the placeholder row 0 ("N/I"), branch 2
    // "MATRIZ"; no receivable.
    void base() {
        // Empties every table the tests write or read, so each test starts from the same registry
        // and with no receivable.
        for (const char* t : {"docreceber", "rastro", "seguros", "seguros_idclientes", "seguros_idterceiros",
                              "fornecedores", "empresas"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Client 0 is kept because it is the "N/I" placeholder row that seguradoraPeloInicio
        // relies on.
        Sql::executa("DELETE FROM clientes WHERE codigo <> 0");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (1, 'ABM SEGUROS', 'ABM'), "
                     "(3, 'AMIL ASSISTENCIA MEDICA', 'AMIL'), (4, 'BRADESCO SAUDE S/A', 'BRADESCO SAUDE'), "
                     "(5, 'A_M SEGUROS', 'A_M')");
        Sql::executa("INSERT INTO empresas (codigo, nome, fantasia) VALUES (2, 'MATRIZ LTDA', 'MATRIZ')");
    }

private slots:
    void initTestCase() {
        TestSupport::confereRelatorios();
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(QDir(m_trabalho.path()).mkdir(QStringLiteral("Vaviz")));
        // Points the work directory at the temporary folder; the screen in formulario then lists
        // extrato.xlsx from its Vaviz folder.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // Replaces report output with a hook that records each document. The lambda captures this,
        // so the hook is removed in cleanupTestCase.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
        // The standard statement is written once and shared by importaEAtualiza and formulario.
        escreve(QStringLiteral("extrato.xlsx"), extratoPadrao());
    }
    void cleanupTestCase() {
        // Uninstalls the capturing hook, which holds a pointer to this object, before the database
        // is removed.
        Relatorio::instalaSaida(nullptr);
        TestSupport::removeBanco();
    }
    void init() {
        base();
        m_vistos.clear();
    }

    // Only the lines of the two importable sections, each import starting outside any section; a second
    // import updates what the first recorded.
    void importaEAtualiza() {
        // A receivable for P3 already exists, with client 4, branch 7 and type XX. The import
        // updates it rather than adding a new one, even though the import runs for branch 2.
        Sql::executa(
            "INSERT INTO docreceber (cliente, empresa, tipo, doc, emissao, vencto, valor, liquido, parc) "
            "VALUES (4, 7, 'XX', 'P3', '2023-01-01', '2023-02-01', 5, 1, 1)");
        // In the statement, P0 lies before any heading and the Cancelada P1 is skipped. PX on row
        // 22 is never read, and P2 has no insurer. That leaves P1 inserted and P3 updated.
        ResultadoQualicorp r = importa(QStringLiteral("extrato.xlsx"), QDate(2024, 2, 10));
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.inseridas, 1);
        QCOMPARE(r.atualizadas, 1);
        QCOMPARE(r.semSeguradora, QStringList{QStringLiteral("P2")});
        // P1 is inserted with client 3 (AMIL, from the first letters of "AMIL ASSIST"), branch 2,
        // type OU, the credit date as due date, the insured name as obs and instalment 2. P3 keeps
        // its client, branch, type, issue date, instalment and empty obs, and takes the credit
        // date and the statement's 1000 and 200.
        QCOMPARE(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', cliente, empresa, tipo, doc, emissao, vencto, "
                       "valor, liquido, "
                       "COALESCE(obs, '-'), parc) ORDER BY doc) FROM docreceber"),
                 QStringLiteral("3|2|OU|P1|2024-01-05|2024-02-10|100.5|20.1|JOAO DA SILVA|2,"
                                "4|7|XX|P3|2023-01-01|2024-02-10|1000|200|-|1"));
        QCOMPARE(
            texto("SELECT GROUP_CONCAT(CONCAT_WS('|', rotina, operacao, historico, favorecido, valor, obs) "
                  "ORDER BY historico) FROM rastro"),
            QStringLiteral("DOC. RECEBER|I|P1 - AMIL ASSIST|3|20.1|ARQ. QUALICORP,"
                           "DOC. RECEBER|A|P3 - BRADESCO SAUDE|4|200|ARQ. QUALICORP - Recto em: 10/02/2024"));

        // Re-importing the same file with a new date updates both rows. Only the due date moves;
        // type and instalment stay as they were.
        r = importa(QStringLiteral("extrato.xlsx"), QDate(2024, 3, 15));
        QCOMPARE(r.inseridas, 0);
        QCOMPARE(r.atualizadas, 2);
        QCOMPARE(
            texto(
                "SELECT GROUP_CONCAT(CONCAT_WS('|', doc, vencto, tipo, parc) ORDER BY doc) FROM docreceber"),
            QStringLiteral("P1|2024-03-15|OU|2,P3|2024-03-15|XX|1"));
    }

    // A cell that does not convert stops the run at its row; the lines before it stay written.
    void celulaInvalida_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QJsonValue>("valor");
        QTest::newRow("emissão") << 8 << QJsonValue("32/13/2024");
        QTest::newRow("emissão vazia") << 8 << QJsonValue();
        QTest::newRow("valor") << 35 << QJsonValue("abc");
        QTest::newRow("líquido") << 40 << QJsonValue("1,2,3x");
        // A proposal of 16 characters is refused as an invalid cell.
        QTest::newRow("proposta longa") << 6 << QJsonValue("1234567890123456");
    }
    void celulaInvalida() {
        QFETCH(int, coluna);
        QFETCH(QJsonValue, valor);
        QJsonArray a;
        secao(a, 9, "Prêmio liquidado");
        linha(a, 13, "BOA", "AMIL", "01/01/2024", 1.0, 1.0);
        linha(a, 15, "RUIM", "AMIL", "01/01/2024", 1.0, 1.0);
        QJsonArray celulas;
        // Copies the cells, replacing or dropping the one at row 15 and the chosen column, so that
        // BOA on row 13 stays valid.
        for (const QJsonValue& c : a) {
            const QJsonArray t = c.toArray();
            if (t.at(0).toInt() == 15 && t.at(1).toInt() == coluna) {
                if (!valor.isNull())
                    celulas << QJsonArray{15, coluna, valor};
            } else {
                celulas << c;
            }
        }
        escreve(QStringLiteral("ruim.xlsx"), celulas);
        const ResultadoQualicorp r = importa(QStringLiteral("ruim.xlsx"), QDate(2024, 2, 1));
        // The error names the row and column of the bad cell. BOA, read before it, stays in
        // docreceber.
        QCOMPARE(r.erro, QStringLiteral("Célula inválida: linha 15, coluna %1").arg(coluna));
        QCOMPARE(texto("SELECT GROUP_CONCAT(doc) FROM docreceber"), QStringLiteral("BOA"));
    }

    // The operator's first three letters are a prefix, "_" a plain letter ("ABM" does not match "A_M");
    // no operator, or only the placeholder row, is no insurer.
    void seguradoraPeloInicio() {
        QJsonArray a;
        secao(a, 9, "Inadimplente recuperado");
        // "A_MAIS" begins with "A_M" and matches client 5's fantasia, not ABM, so "_" is compared
        // as a literal character.
        linha(a, 13, "Q1", "A_MAIS", "01/01/2024", 1.0, 1.0);
        linha(a, 15, "Q2", "AXM", "01/01/2024", 1.0, 1.0);
        linha(a, 17, "Q3", "", "01/01/2024", 1.0, 1.0);
        // Begins with the placeholder's "N/I", which counts as no insurer, like the empty operator
        // of Q3 and the unmatched AXM of Q2.
        linha(a, 19, "Q4", "N/I QUALQUER", "01/01/2024", 1.0, 1.0);
        escreve(QStringLiteral("inicio.xlsx"), a);
        const ResultadoQualicorp r = importa(QStringLiteral("inicio.xlsx"), QDate(2024, 2, 1));
        QCOMPARE(r.semSeguradora,
                 QStringList({QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4")}));
        QCOMPARE(texto("SELECT GROUP_CONCAT(CONCAT(doc, ':', cliente)) FROM docreceber"),
                 QStringLiteral("Q1:5"));
    }

    // The rows of both reports: the plain one names the producer of the insurer's own proposal; the
    // grouped one keeps only receivables with such a proposal and counts its lives.
    void relatorios() {
        // Two producers: CARLOS with comR 10 and vidaR 5, and BIA with no comR and vidaR 2,5.
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, comR, vidaR) VALUES "
            "(50, 'F', 'CARLOS SILVA', 'CARLOS', 'VENDEDOR', 'S', 10, 5), "
            "(51, 'F', 'BEATRIZ SOUZA', 'BIA', 'VENDEDOR', 'S', NULL, 2.5)");
        // Proposals P1 and P5 name insurer 3, P3 names insurer 9, which no receivable has, and P4
        // names insurer 4.
        Sql::executa("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) VALUES "
                     "(1, 1, 'P1', 3, 50, '2024-01-01'), (2, 1, 'P3', 9, 50, '2024-01-01'), (3, 1, 'P4', 4, "
                     "51, '2024-01-01'), (4, 1, 'P5', 3, 50, '2024-01-01')");
        Sql::executa("INSERT INTO seguros_idclientes (seguro, favorecido) VALUES (1, 1), (1, 2)");
        Sql::executa("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (1, 1, 9)");
        // Of the five receivables, only the three of branch 2 due on 10/02/2024 (P1, P3, P4)
        // belong to the reports. P5 falls on another day, and the second P1 is on branch 8.
        Sql::executa("INSERT INTO docreceber (cliente, empresa, tipo, doc, emissao, vencto, valor, liquido, "
                     "obs, parc) "
                     "VALUES (3, 2, 'OU', 'P1', '2024-01-05', '2024-02-10', 100, 20.15, 'JOAO', 2), "
                     "(4, 2, 'OU', 'P3', '2024-01-05', '2024-02-10', 100, 1234.5, 'MARIA', 2), "
                     "(4, 2, 'OU', 'P4', '2024-01-06', '2024-02-10', 10, 10, 'JOSE', 2), "
                     "(3, 2, 'OU', 'P5', '2024-01-06', '2024-02-11', 10, 10, 'OUTRO DIA', 2), "
                     "(3, 8, 'OU', 'P1', '2024-01-06', '2024-02-10', 10, 10, 'OUTRA FILIAL', 2)");
        const QDate dia(2024, 2, 10);

        QStringList simples;
        // Reduces each row to instalment, proposal, net value, obs, the insurer's fantasia and the
        // producer name.
        for (const QVariantMap& m : LinhasQualicorp(2, dia))
            simples << QStringList{m["parc"].toString(), m["doc"].toString(),  m["valor"].toString(),
                                   m["obs"].toString(),  m["nome"].toString(), m["repasse"].toString()}
                           .join('|');
        // P3's proposal names insurer 9 while its receivable is of client 4, so it has no producer
        // and an empty last field.
        QCOMPARE(simples,
                 QStringList({"2|P1|20.15|JOAO|AMIL|CARLOS SILVA", "2|P3|1234.5|MARIA|BRADESCO SAUDE|",
                              "2|P4|10|JOSE|BRADESCO SAUDE|BEATRIZ SOUZA"}));
        const Relatorio::Documento doc =
            DefinicaoQualicorp(TituloQualicorp(dia, "MATRIZ")).monta(LinhasQualicorp(2, dia));
        // The plain report's total is 20,15 + 1.234,50 + 10,00 = 1.264,65, printed in Brazilian
        // format.
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).value(0).texto("total"),
                 QStringLiteral("1.264,65"));
        QVERIFY(
            doc.textos().contains(QStringLiteral("Documentos à Receber em: 10/02/2024 - Filial: MATRIZ")));

        // In the grouped rows, P3 is dropped because its proposal belongs to a different insurer.
        const QList<QVariantMap> repasse = LinhasQualicorpRepasse(2, dia);
        QStringList agrupado;
        for (const QVariantMap& m : repasse)
            agrupado << QStringList{m["apelido"].toString(), m["doc"].toString(), m["vidas"].toString(),
                                    m["vlrcom"].toString(), m["vlrvidas"].toString()}
                            .join('|');
        // P1: 2 holders + 1 dependant, 10 % of 20,15 = 2,02 (half away from zero), 3 × 5; P4: no holder, 1
        // life.
        QCOMPARE(agrupado, QStringList({"BIA|P4|1|0|2.5", "CARLOS|P1|3|2.02|15"}));
        const Relatorio::Documento grupos =
            DefinicaoQualicorpRepasse(TituloQualicorp(dia, "MATRIZ")).monta(repasse);
        const QList<Relatorio::BandaImpressa> rodapes = grupos.bandas(Relatorio::TipoBanda::RodapeGrupo);
        // There is one footer per producer, BIA first and CARLOS second, matching the order of the
        // grouped rows.
        QCOMPARE(rodapes.size(), 2);
        QCOMPARE(rodapes.at(1).texto("subvalor"), QStringLiteral("20,15"));
        QCOMPARE(rodapes.at(1).texto("subvidas"), QStringLiteral("15,00"));
        const Relatorio::BandaImpressa resumo = grupos.bandas(Relatorio::TipoBanda::Resumo).value(0);
        // Totals over both groups: value 20,15 + 10,00 = 30,15, commission 2,02 + 0, and lives
        // 15,00 + 2,50 = 17,50.
        QCOMPARE(resumo.texto("totalvalor"), QStringLiteral("30,15"));
        QCOMPARE(resumo.texto("totalcom"), QStringLiteral("2,02"));
        QCOMPARE(resumo.texto("totalvidas"), QStringLiteral("17,50"));
        QVERIFY(grupos.textos().contains(QStringLiteral("Repasse:")));
        QVERIFY(grupos.textos().contains(QStringLiteral("Quorvel")));
    }

    void pdfRelatorioSimples() {
        Sql::executa("INSERT INTO docreceber (cliente, empresa, tipo, doc, emissao, vencto, valor, liquido, "
                     "obs, parc) "
                     "VALUES (3, 2, 'OU', 'P1', '2024-01-05', '2024-02-10', 100, 20.15, 'JOAO', 2)");
        const QDate dia(2024, 2, 10);
        const QString arq = m_trabalho.filePath("simples.pdf");
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(
                     DefinicaoQualicorp(TituloQualicorp(dia, "MATRIZ")).monta(LinhasQualicorp(2, dia)), arq,
                     &erro),
                 qPrintable(erro));
        // Only the file size is checked, as evidence that a PDF with content was written.
        QVERIFY(QFileInfo(arq).size() > 1000);
    }

    void pdfRelatorioRepasse() {
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, comR, vidaR) VALUES "
            "(50, 'F', 'CARLOS SILVA', 'CARLOS', 'VENDEDOR', 'S', 10, 5)");
        Sql::executa("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) VALUES "
                     "(1, 1, 'P1', 3, 50, '2024-01-01')");
        Sql::executa("INSERT INTO docreceber (cliente, empresa, tipo, doc, emissao, vencto, valor, liquido, "
                     "obs, parc) "
                     "VALUES (3, 2, 'OU', 'P1', '2024-01-05', '2024-02-10', 100, 20.15, 'JOAO', 2)");
        const QDate dia(2024, 2, 10);
        const QString arq = m_trabalho.filePath("repasse.pdf");
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(DefinicaoQualicorpRepasse(TituloQualicorp(dia, "MATRIZ"))
                                         .monta(LinhasQualicorpRepasse(2, dia)),
                                     arq, &erro),
                 qPrintable(erro));
        // Applies the same size check to the grouped report, built from one producer's single
        // receivable.
        QVERIFY(QFileInfo(arq).size() > 1000);
    }

    // The screen: nothing without a credit date; "Importar" imports, lists the proposals left out and
    // previews the plain report; "Relatório" previews both.
    void formulario() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        TFrmBaixarQualicorp form(nullptr, ctx);
        form.show();
        // The file list comes from the Vaviz folder, and the branch list holds MATRIZ first.
        QVERIFY(form.cb1->findText(QStringLiteral("extrato.xlsx")) >= 0);
        QCOMPARE(form.cbfilial->findText(QStringLiteral("MATRIZ")), 0);
        form.cbfilial->setEditText(QStringLiteral("MATRIZ"));
        form.cb1->setEditText(QStringLiteral("extrato.xlsx"));
        // With no credit date in mepagto, neither button does anything: no report reaches m_vistos
        // and no receivable is written.
        form.Importar();
        form.Relatorios();
        QCOMPARE(m_vistos.size(), 0);
        QCOMPARE(texto("SELECT COUNT(*) FROM docreceber"), QStringLiteral("0"));

        // With a credit date set, the import runs. P2, whose operator has no insurer, is reported
        // in a message, and the plain report previews P1 and P3, the two lines imported for branch
        // 2.
        form.mepagto->setText(QStringLiteral("10/02/2024"));
        form.Importar();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Propostas não importadas (operadora sem seguradora cadastrada):\nP2"));
        QCOMPARE(form.Panel1->text(), QStringLiteral("Dados Importados..."));
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos.at(0).bandas(Relatorio::TipoBanda::Detalhe).size(), 2);
        QCOMPARE(texto("SELECT GROUP_CONCAT(doc ORDER BY doc) FROM docreceber WHERE empresa = 2"),
                 QStringLiteral("P1,P3"));

        form.Relatorios();
        // Relatorios previews two more documents; the first carries the title TituloQualicorp
        // builds for the credit date and branch.
        QCOMPARE(m_vistos.size(), 3);
        QCOMPARE(m_vistos.at(1).titulo, TituloQualicorp(QDate(2024, 2, 10), "MATRIZ"));

        form.cbfilial->setEditText(QStringLiteral("NENHUMA"));
        // Leaving the branch field with an unknown name refuses the exit and shows an information
        // message.
        QVERIFY(!form.saiFilial());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Filial não Cadastrada!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
    }
};

QUORVEL_QTEST_MAIN(TstExtratoQualicorp)
#include "tst_extratoqualicorp.moc"
