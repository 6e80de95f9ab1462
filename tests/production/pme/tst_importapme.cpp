/*
 * Checks the policy import from a spreadsheet in the work folder, and the copy of proposals into a
 * second database on the same server. initTestCase creates both databases, sets the environment
 * variables for the work folder and the second connection, and opens the "verifica-ls" connection
 * that ls reads through. It also seeds one operator, a producer, two insurers, two products,
 * insured companies and people, four proposals and their holder links. QtTest runs the slots in
 * declaration order over that shared data: each import test first resets the policy numbers it
 * needs, and semConexao points the second connection at a missing database and restores the name
 * before checking.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/ConexaoLS.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/ImportaApolicesPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "production/pme/core/CopiaPropostasLS.h"

#include <QComboBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// The policy import from a workbook of the work folder, and the copy of the listed company proposals
// into a second database created on the same server.
class TstImportaPme : public QObject {
    Q_OBJECT

    QTemporaryDir m_trabalho;
    // Name of the second database, the main database's name plus "_ls"; the second connection's
    // settings point at it and cleanupTestCase drops it.
    QString m_ls;

    // Writes `nome` (.xls) in the work folder: the rows from row 4, each cell given by column (from 1).
    bool planilha(const QString& nome, const QList<QMap<int, QString>>& linhas) {
        // The script is handed to Python with xlwt: one sheet whose first cell holds a title, then
        // one write call per given cell.
        QString py = QStringLiteral(
            "import xlwt,sys\nwb=xlwt.Workbook()\nws=wb.add_sheet('P')\nws.write(0,0,'APOLICES')\n");
        // Zero-based index of sheet row 4, the first data row.
        int l = 3;
        for (const auto& linha : linhas) {
            // Columns are given from 1 and written zero-based, so column 3 becomes index 2; each
            // value becomes a single-quoted Python string with its quotes escaped.
            for (auto it = linha.cbegin(); it != linha.cend(); ++it)
                py += QStringLiteral("ws.write(%1,%2,%3)\n")
                          .arg(l)
                          .arg(it.key() - 1)
                          .arg(QStringLiteral("'") + QString(it.value()).replace("'", "\\'") +
                               QStringLiteral("'"));
            // An empty map still takes a row, leaving it blank; importaApolices relies on that to
            // end the reading before its last row.
            ++l;
        }
        py += QStringLiteral("wb.save(sys.argv[1])\n");
        // The first interpreter that writes the file wins; one that is missing, runs past 30
        // seconds or exits with an error, such as a missing xlwt, moves on to the next.
        for (const QString& interpretador : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess p;
            // The target path goes as sys.argv[1], which the script's last line saves to.
            p.start(interpretador, {"-c", py, m_trabalho.filePath(nome)});
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                return true;
        }
        // Neither interpreter succeeded, so the caller's QVERIFY fails.
        return false;
    }
    // Runs one statement on the second database, binding the values in order, and gives the first
    // column of the first row; a failed statement or one with no row, such as an INSERT, gives a
    // null QVariant.
    QVariant ls(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("verifica-ls")));
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The second database is built from its own migrations, apart from the main one.
        m_ls = TestSupport::nomeBanco() + QStringLiteral("_ls");
        QVERIFY2(TestSupport::criaBancoMigracoes(m_ls, QStringLiteral("db/migrations_ls"), &erro),
                 qPrintable(erro));
        // The work folder and the second connection are configured through the environment;
        // semConexao changes QUORVEL_DB2_NAME to make that connection fail.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toUtf8());
        qputenv("QUORVEL_DB2_SOCKET", qgetenv("QUORVEL_DB_SOCKET"));
        qputenv("QUORVEL_DB2_NAME", m_ls.toUtf8());
        qputenv("QUORVEL_DB2_USER", qgetenv("QUORVEL_DB_USER"));
        qputenv("QUORVEL_DB2_PASSWORD", "");
        // Loads the second database's settings and opens the check connection under the name ls
        // uses; cleanupTestCase closes it before dropping that database.
        ConfigBancoLS c = ConfigBancoLS::carrega();
        QVERIFY2(AbreConexaoLS(QStringLiteral("verifica-ls"), c, &erro), qPrintable(erro));

        // User 50, REL, is the operator every import and copy runs as, tied to branch 1.
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha) VALUES (50, 'REL', 'x')");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1)");
        Sql::executa("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) VALUES (10, 'F', 'ANA "
                     "SILVA', 'ANA', 'VENDEDOR')");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (3, 'AMIL SA', 'AMIL'), (4, "
                     "'OUTRA SA', 'OUTRA')");
        Sql::executa("INSERT INTO produtos (codigo, nome) VALUES (1, 'PLANO OURO'), (5, 'PLANO CINCO')");
        // Companies 100 to 103 are looked up by the company names in the spreadsheet; 200 and 201
        // are people used as holders.
        Sql::executa(
            "INSERT INTO seguros_clientes (codigo, cnpj_cpf, nome) VALUES "
            "(100, '11111111000111', 'EMPRESA ALFA LTDA'), (101, '22222222000122', 'ALFA COMERCIO'), "
            "(102, '33333333000133', 'EMPRESA 50X'), (103, '44444444000144', 'BETA CINCO'), "
            "(200, '11111111111', 'JOAO TITULAR'), (201, '22222222222', 'MARIA TITULAR')");
        // Each proposal is of type '01', company 1 and producer 10; its text number is "P" plus
        // its code, by which the installments and the copied rows are found.
        const auto proposta = [](int n, int seguradora, int produto, int segurado, const QVariant& apolice) {
            Sql::executa("INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, "
                         "vendedor, empresa, "
                         "vlrcomissionado, producao, segurado, v18, v23, status_prop, operador) "
                         "VALUES (?, '01', ?, ?, ?, ?, 10, 1, 1000, '2026-02-01', ?, 2, 1, 1, 'REL')",
                         {n, produto, QStringLiteral("P%1").arg(n), apolice, seguradora, segurado});
        };
        proposta(1, 3, 1, 100, QString());  // ALFA: the lowest code
        proposta(2, 3, 1, 101, QVariant()); // ALFA too
        proposta(3, 3, 1, 102, QVariant());
        proposta(4, 3, 5, 103, QVariant()); // product 5: never matched
        // Proposal 1 gets two holders and proposal 3 one, so a full copy makes three links.
        Sql::executa("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (1, 200, 'P'), (1, "
                     "201, 'P'), (3, 200, 'P')");
    }
    void cleanupTestCase() {
        FechaConexaoLS(QStringLiteral("verifica-ls"));
        TestSupport::executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_ls));
        TestSupport::removeBanco();
    }

    void importaApolices() {
        // Seven sheet rows from row 4: the empty map makes row 9 blank, so row 10, "EMPRESA 50X",
        // is never reached.
        QVERIFY(planilha("apolices.xls",
                         {{{1, "1"}, {3, "AP-100"}, {4, "ALFA"}, {7, "05/03/2026"}, {8, "01/03/2026"}},
                          {{1, "2"}, {3, "AP-200"}, {4, ""}},
                          {{1, "3"}, {3, "AP-300"}, {4, "NINGUEM"}},
                          {{1, "4"}, {3, "AP-400"}, {4, "50%"}},
                          {{1, "5"}, {3, "AP-500"}, {4, "CINCO"}},
                          {},
                          {{1, "7"}, {3, "AP-700"}, {4, "EMPRESA 50X"}}}));
        QStringList progresso;
        // The callback records each progress text; one is expected per row read.
        ResultadoImportacaoApolices r =
            ImportaApolicesPme("apolices.xls", "REL", [&](const QString& t) { progresso << t; });
        // Of the five rows read only ALFA finds a proposal. "NINGUEM" finds no company, "50%"
        // would match proposal 3's "EMPRESA 50X" only if % were a wildcard, and "CINCO" finds
        // proposal 4, whose product is never matched: three without a proposal. The row with an
        // empty company is the one ignored.
        QCOMPARE(r.mensagem(),
                 QStringLiteral("Importação Finalizada!!!\nSem proposta: 3\nLinhas ignoradas: 1"));
        QCOMPARE(r.atualizadas, 1);
        QCOMPARE(progresso.first(), QStringLiteral("Aguarde...Lendo Apólice: AP-100"));
        QCOMPARE(progresso.size(), 5);
        // Column 7 lands in pgto1a and column 8 in efetivacao, each turned from day/month/year
        // into ISO form.
        QCOMPARE(
            Sql::valor("SELECT CONCAT(apolice, '|', pgto1a, '|', efetivacao) FROM seguros WHERE codigo = 1")
                .toString(),
            QStringLiteral("AP-100|2026-03-05|2026-03-01"));
        // Proposals 1 and 2 both match ALFA; only the lower code takes the policy.
        QVERIFY(Sql::valor("SELECT apolice FROM seguros WHERE codigo = 2").isNull());
        QVERIFY(Sql::valor("SELECT apolice FROM seguros WHERE codigo = 3").isNull()); // row 7 is never read
        // The installments of the updated proposal are found by insurer, proposal text and policy
        // number.
        const int parcelas =
            Sql::valor("SELECT count(*) FROM docreceber WHERE cliente = 3 AND doc = 'P1' AND nf = 'AP-100'")
                .toInt();
        QCOMPARE(parcelas, 4);
        // One audit row for the whole import, naming the file.
        QCOMPARE(Sql::valor("SELECT count(*) FROM rastro WHERE rotina = 'SEGUROS' AND operacao = 'A' "
                            "AND historico = 'Atualização de Apólices' AND obs = 'Arquivo: apolices.xls'")
                     .toInt(),
                 1);
        // Again: updated again, no further installments.
        r = ImportaApolicesPme("apolices.xls", "REL");
        QCOMPARE(r.atualizadas, 1);
        QCOMPARE(Sql::valor("SELECT count(*) FROM docreceber WHERE doc = 'P1'").toInt(), parcelas);
    }

    // Each row spoils the second data row, sheet row 5. The message gives that row and the 1-based
    // column of the bad cell: 7 for a day the month does not have, 3 for a policy number that is
    // too long.
    void celulaInvalida_data() {
        QTest::addColumn<QString>("apolice");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data") << "AP-9"
                              << "31/02/2026"
                              << "Célula inválida: linha 5, coluna 7";
        QTest::newRow("apolice longa") << "AP-1234567890123"
                                       << "05/03/2026"
                                       << "Célula inválida: linha 5, coluna 3";
    }
    void celulaInvalida() {
        QFETCH(QString, apolice);
        QFETCH(QString, pagamento);
        QFETCH(QString, mensagem);
        // Proposal 3 is emptied so that the first row, "EMPRESA 50X", has a proposal to update.
        Sql::executa("UPDATE seguros SET apolice = NULL WHERE codigo = 3");
        const int auditoria = Sql::valor("SELECT count(*) FROM rastro WHERE rotina = 'SEGUROS'").toInt();
        QVERIFY(planilha("ruim.xls",
                         {{{1, "1"}, {3, "AP-X"}, {4, "EMPRESA 50X"}, {7, "05/03/2026"}, {8, "01/03/2026"}},
                          {{1, "2"}, {3, apolice}, {4, "ALFA"}, {7, pagamento}, {8, "01/03/2026"}}}));
        const ResultadoImportacaoApolices r = ImportaApolicesPme("ruim.xls", "REL");
        QCOMPARE(r.mensagem(), mensagem);
        // The first row stays written although a later cell stops the import, and the audit row is
        // still added.
        QCOMPARE(Sql::valor("SELECT apolice FROM seguros WHERE codigo = 3").toString(),
                 QStringLiteral("AP-X"));
        QCOMPARE(Sql::valor("SELECT count(*) FROM rastro WHERE rotina = 'SEGUROS'").toInt(), auditoria + 1);
    }

    // Row 4 without a key: only the emptied policy numbers change; the audit row is written.
    void planilhaSemLinhas() {
        // Proposal 2's policy becomes an empty string; the import turns it into NULL although no
        // row is read.
        Sql::executa("UPDATE seguros SET apolice = '' WHERE codigo = 2");
        const QString antes = Sql::valor("SELECT apolice FROM seguros WHERE codigo = 1").toString();
        // The only row has no column 1, so the first data row has no key and nothing is read.
        QVERIFY(planilha("vazia.xls", {{{3, "AP-1"}, {4, "ALFA"}}}));
        const ResultadoImportacaoApolices r = ImportaApolicesPme("vazia.xls", "REL");
        QCOMPARE(r.mensagem(), QStringLiteral("Importação Finalizada!!!"));
        QVERIFY(Sql::valor("SELECT apolice FROM seguros WHERE codigo = 2").isNull());
        QCOMPARE(Sql::valor("SELECT apolice FROM seguros WHERE codigo = 1").toString(), antes);
        QCOMPARE(Sql::valor("SELECT count(*) FROM rastro WHERE obs = 'Arquivo: vazia.xls'").toInt(), 1);
    }

    // Neither an empty name nor one leading out of the work folder runs the import; the second
    // also sets an error text.
    void nomesRecusados() {
        QVERIFY(!ImportaApolicesPme(QString(), "REL").executada);
        const ResultadoImportacaoApolices r = ImportaApolicesPme("../fora.xls", "REL");
        QVERIFY(!r.executada);
        QVERIFY(!r.erro.isEmpty());
    }

    // The copy: asked first, company and holders found by number, the proposal re-coded; a rerun adds
    // nothing.
    void copiaParaLS() {
        // Proposal 1's policy, which the copy writes into contrato.
        Sql::executa("UPDATE seguros SET apolice = 'AP-1' WHERE codigo = 1");
        // A holder already in the second database is linked, not inserted.
        QVERIFY(ls("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES ('22222222222', 'MARIA JA LA')")
                    .isNull());
        // Answers each message box with the queued reply and records the texts and titles shown.
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmPlanoSaudeEmpRel form(nullptr, ctx);
        form.show();
        // No to the confirmation: nothing reaches the second database.
        roteiro.responde(Mensagens::Nao);
        form.importarLS();
        QCOMPARE(roteiro.textos(), QStringList{"Confirma Processamento?"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção!!! Importar Propostas para LS"));
        QCOMPARE(ls("SELECT count(*) FROM seguros").toInt(), 0);

        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        form.importarLS();
        // The first run answered Yes shows the confirmation and then the end message.
        QCOMPARE(roteiro.textos(), (QStringList{"Confirma Processamento?", "Exportação Finalizada!!!"}));
        // Proposals 1, 2 and 3 are listed (product 5 is listed too: the map does not filter products).
        const int copiadas = ls("SELECT count(*) FROM seguros").toInt();
        // The count compared is all the main database's proposals of type '01', company 1 and
        // positive code.
        QCOMPARE(copiadas,
                 Sql::valor("SELECT count(*) FROM seguros WHERE tipo = '01' AND empresa = 1 AND codigo > 0")
                     .toInt());
        // Product, insurer and seller are re-coded to the second database's codes, producer and
        // supervisor are zero, and the operator is a fixed one rather than REL. contrato carries
        // the policy, contratoii is empty, and v18 and v23 come through unchanged.
        QCOMPARE(ls("SELECT "
                    "CONCAT(produto,'|',seguradora,'|',vendedor,'|',produtor,'|',adm_super,'|',empresa,'|',"
                    "operador,'|',"
                    "contrato,'|',contratoii,'|',v18,'|',v23) FROM seguros WHERE proposta = 'P1'")
                     .toString(),
                 QStringLiteral("15|47|729|0|0|1|HALVEN|AP-1||2|1"));
        // The insured company is found again in the second database by its number and keeps its
        // name.
        QCOMPARE(ls("SELECT C.nome FROM seguros S, seguros_clientes C WHERE S.segurado = C.codigo AND "
                    "S.proposta = 'P1'")
                     .toString(),
                 QStringLiteral("EMPRESA ALFA LTDA"));
        // The holder already there is reused, still one row for that number; the other holder is
        // inserted once.
        QCOMPARE(ls("SELECT count(*) FROM seguros_clientes WHERE cnpj_cpf = '22222222222'").toInt(), 1);
        QCOMPARE(ls("SELECT count(*) FROM seguros_clientes WHERE cnpj_cpf = '11111111111'").toInt(), 1);
        // Both of proposal 1's holders are linked; proposal 2 has none to link.
        QCOMPARE(ls("SELECT count(*) FROM seguros_idclientes I, seguros S WHERE I.seguro = S.codigo AND "
                    "S.proposta = 'P1' "
                    "AND I.tipo = 'P'")
                     .toInt(),
                 2);
        QCOMPARE(ls("SELECT count(*) FROM seguros_idclientes I, seguros S WHERE I.seguro = S.codigo AND "
                    "S.proposta = 'P2'")
                     .toInt(),
                 0);
        // People counted before the rerun, which must leave this number unchanged.
        const int pessoas = ls("SELECT count(*) FROM seguros_clientes").toInt();

        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        form.importarLS();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Exportação Finalizada!!!"));
        QCOMPARE(ls("SELECT count(*) FROM seguros").toInt(), copiadas);
        QCOMPARE(ls("SELECT count(*) FROM seguros_clientes").toInt(), pessoas);
        // Three links: two for proposal 1 and one for proposal 3.
        QCOMPARE(ls("SELECT count(*) FROM seguros_idclientes").toInt(), 3);
    }

    // A second database that cannot be reached: the failure is shown and nothing runs.
    void semConexao() {
        // A database name missing from the server makes the second connection fail.
        qputenv("QUORVEL_DB2_NAME", "nao_existe_ls");
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmPlanoSaudeEmpRel form(nullptr, ctx);
        form.show();
        roteiro.responde(Mensagens::Sim);
        form.importarLS();
        // Restored before the checks, since a failing QCOMPARE returns from the slot at once.
        qputenv("QUORVEL_DB2_NAME", m_ls.toUtf8());
        // The confirmation and the failure message.
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(roteiro.ultimoTexto().startsWith(
            QStringLiteral("Não foi possível conectar ao segundo banco de dados")));
        // The failure text must not mention a password.
        QVERIFY(!roteiro.ultimoTexto().contains(QStringLiteral("senha")));
    }
};

QUORVEL_TEST_MAIN(TstImportaPme)
#include "tst_importapme.moc"
