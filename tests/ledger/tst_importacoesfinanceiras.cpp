/*
 * Checks the financial imports end to end. Each test writes a spreadsheet into a temporary work
 * directory, calls one import, and compares its result, the rows it left and its audit trail.
 * initTestCase exports that directory as QUORVEL_WORK_DIR before any import runs. Cells are given
 * as [row, column, value] triplets and written through escreve. All tests share one database and
 * run in declaration order, so the menu test reuses the spreadsheets still in the work directory
 * and the docreceber rows left by vinculaFiliais.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "ledger/ImportacoesFinanceiras.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QAction>
#include <QLabel>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One cell in the form escreveXlsx takes: row and column first, then a value that may be text or a
// number.
QJsonArray celula(int r, int c, const QJsonValue& v) {
    return QJsonArray{r, c, v};
}

// Joins the distinct operacao|historico|obs entries of one routine. init empties rastro before
// each test, and DISTINCT folds repeats, so an import run twice still shows one entry. An empty
// obs shows as a trailing bar.
QString rastro(const QString& rotina) {
    return Sql::valor(
               QStringLiteral(
                   "SELECT GROUP_CONCAT(DISTINCT CONCAT(operacao, '|', historico, '|', COALESCE(obs, ''))) "
                   "FROM rastro WHERE rotina = ?"),
               {rotina})
        .toString();
}

} // namespace

// m_trabalho is shared by every test, and files written into it stay until the object is
// destroyed.
class TstImportacoesFinanceiras : public QObject {
    Q_OBJECT
    QTemporaryDir m_trabalho;

    // A failed write is reported with escreveXlsx's error text, though QVERIFY2 only returns from
    // this helper.
    void escreve(const QString& nome, const QJsonArray& a) {
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(nome), a, &erro), qPrintable(erro));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Keeps the audit counts and rastro() limited to the running test.
    void init() { Sql::executa(QStringLiteral("DELETE FROM rastro")); }

    // Supplier 50 already holds row 2's CPF, so that row updates it instead of adding one, and
    // funcao VENDEDOR stays. Row 3's 14 digits make a 'J' row with cnpj and no cpf. Row 4 is
    // empty, so row 5 is never read and linhas is 2.
    void fornecedores() {
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, cpf, funcao, ativo) VALUES "
                           "(50, 'F', 'ANTIGO', '12345678901', 'VENDEDOR', 'S')"));
        QJsonArray a;
        const auto linha = [&](int r, const QString& doc, const QString& nome, const QString& email) {
            // Columns 7, 10 and 11 are joined as "RUA A, 10 AP 2". Column 18 prefixes column 19,
            // giving fone1 9911112222. Column 33's "CC" is stored as tipocc 'S'.
            a << celula(r, 2, nome) << celula(r, 3, nome.left(5)) << celula(r, 4, doc)
              << celula(r, 5, "65000000") << celula(r, 7, "RUA A") << celula(r, 10, "10")
              << celula(r, 11, "AP 2") << celula(r, 9, "CENTRO") << celula(r, 13, "IMPERATRIZ")
              << celula(r, 14, "MA") << celula(r, 18, "99") << celula(r, 19, "11112222")
              << celula(r, 22, email) << celula(r, 33, "CC");
        };
        // A 70-character email, stored cut to 60.
        linha(2, "12345678901", "PESSOA NOVA", QString(70, QLatin1Char('e')));
        linha(3, "11222333000181", "EMPRESA LTDA", "x@y.com");
        linha(5, "99999999999", "DEPOIS DO VAZIO", "");
        escreve(QStringLiteral("fornecedores.xlsx"), a);
        QStringList painel;
        // The second run finds both documents already stored, so the supplier count stays at 2.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoImportacaoFinanceira r =
                ImportaFornecedores(QStringLiteral("ANA"), [&](const QString& t) { painel << t; });
            QCOMPARE(r.mensagem(), QStringLiteral("Processamento Finalizado!"));
            QCOMPARE(r.linhas, 2);
        }
        QCOMPARE(painel.first(), QStringLiteral("Nº Registros  = 2"));
        QCOMPARE(conta("SELECT COUNT(*) FROM fornecedores"), 2);
        QCOMPARE(Sql::valor("SELECT CONCAT(tipo, '|', nome, '|', endereco, '|', fone1, '|', tipocc, '|', "
                            "CHAR_LENGTH(email), "
                            "'|', funcao) FROM fornecedores WHERE codigo = 50")
                     .toString(),
                 QStringLiteral("F|PESSOA NOVA|RUA A, 10 AP 2|9911112222|S|60|VENDEDOR"));
        QCOMPARE(
            Sql::valor("SELECT CONCAT(tipo, '|', cnpj, '|', COALESCE(cpf, ''), '|', email) FROM fornecedores "
                       "WHERE nome = 'EMPRESA LTDA'")
                .toString(),
            QStringLiteral("J|11222333000181||x@y.com"));
        QCOMPARE(rastro("FORNECEDOR"), QStringLiteral("I|Importação de Fornecedores|"));
    }

    // Code '1' exists, so an import without clearing stops at spreadsheet row 1 and writes
    // nothing. With clearing, 'VELHA' is gone and only the two imported accounts remain, with
    // resumo taken from column 5.
    void planoContas() {
        Sql::executa(QStringLiteral(
            "INSERT INTO planocontas (codigo, descricao) VALUES ('9', 'VELHA'), ('1', 'ATIVO')"));
        QJsonArray a;
        a << celula(1, 1, "1") << celula(1, 2, "ATIVO NOVO") << celula(1, 5, "AT") << celula(2, 1, "1.1")
          << celula(2, 2, "CIRCULANTE") << celula(2, 5, "CI");
        escreve(QStringLiteral("planocontas.xlsx"), a);

        ResultadoImportacaoFinanceira r = ImportaPlanoContas(QStringLiteral("ANA"), false);
        QCOMPARE(r.mensagem(), QStringLiteral("Conta já cadastrada no Plano de Contas: linha 1 (1)"));
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 2);

        r = ImportaPlanoContas(QStringLiteral("ANA"), true);
        QCOMPARE(r.mensagem(), QStringLiteral("Processamento Finalizado!"));
        QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(CONCAT(codigo, ':', descricao, ':', resumo) ORDER BY "
                            "codigo) FROM planocontas")
                     .toString(),
                 QStringLiteral("1:ATIVO NOVO:AT,1.1:CIRCULANTE:CI"));
        QCOMPARE(rastro("PLANO DE CONTA"), QStringLiteral("I|Importação de Plano de Contas|"));
    }

    // Date texts in DDMMAA that must be refused: empty, five digits, a letter, 31 February and
    // month 13.
    void adiantamentosDataInvalida_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazio") << QString();
        QTest::newRow("cinco digitos") << QStringLiteral("15032");
        QTest::newRow("letras") << QStringLiteral("15a324");
        QTest::newRow("31 de fevereiro") << QStringLiteral("310224");
        QTest::newRow("mes 13") << QStringLiteral("011324");
    }
    // A refused date returns before anything is written: executada is false and the audit count is
    // unchanged.
    void adiantamentosDataInvalida() {
        QFETCH(QString, texto);
        const int rastros = conta("SELECT COUNT(*) FROM rastro");
        const ResultadoImportacaoFinanceira r = ImportaAdiantamentos(QStringLiteral("ANA"), texto);
        QVERIFY(!r.executada);
        QCOMPARE(r.mensagem(), QStringLiteral("Data Inválida!"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), rastros);
    }

    // Row 3's name belongs to suppliers 70 and 71, yet only 70 gets a movement. Row 4's "MARIA"
    // only starts a name and is skipped. Row 5's apostrophe matches as text, and "20,00" is read
    // as 20. The text 150324 becomes 2024-03-15.
    void adiantamentos() {
        Sql::executa(QStringLiteral(
            "INSERT INTO fornecedores (codigo, tipo, nome, funcao, ativo) VALUES "
            "(70, 'F', 'MARIA PRODUTORA', 'VENDEDOR', 'S'), (71, 'F', 'MARIA PRODUTORA', 'VENDEDOR', 'S'), "
            "(72, 'F', 'O''BRIEN', 'VENDEDOR', 'S')"));
        QJsonArray a;
        a << celula(3, 1, "MARIA PRODUTORA") << celula(3, 2, 150.5) << celula(4, 1, "MARIA")
          << celula(4, 2, 10) << celula(5, 1, "O'BRIEN") << celula(5, 2, "20,00");
        escreve(QStringLiteral("adiantamento150324.xlsx"), a);
        const ResultadoImportacaoFinanceira r =
            ImportaAdiantamentos(QStringLiteral("ANA"), QStringLiteral("150324"));
        QCOMPARE(r.mensagem(), QStringLiteral("Processamento Finalizado!"));
        QCOMPARE(r.gravadas, 2);
        QCOMPARE(
            Sql::valor("SELECT GROUP_CONCAT(CONCAT(vendedor, ':', data, ':', historico, ':', debito, ':', "
                       "corretora, ':', "
                       "producao) ORDER BY vendedor) FROM conta_produtor WHERE historico = 'Antecipação'")
                .toString(),
            QStringLiteral("70:2024-03-15:Antecipação:150.5:1:0,72:2024-03-15:Antecipação:20:1:0"));
        QCOMPARE(rastro("CONTA_PRODUTOR"), QStringLiteral("I|Importação dos Adiantamentos|150324"));
    }

    // Each row a payment of the code it gives, also a code no producer has; a cell that is no code stops
    // the run there, with the rows before it written.
    void pagamentos() {
        Sql::executa(QStringLiteral("DELETE FROM conta_produtor"));
        QJsonArray a;
        // Code 9999 belongs to no supplier but is still written. "ABC" in row 4 stops the run, so
        // row 5's second payment to 70 never lands.
        a << celula(2, 1, 70) << celula(2, 2, 99.9) << celula(3, 1, 9999) << celula(3, 2, 1)
          << celula(4, 1, "ABC") << celula(4, 2, 5) << celula(5, 1, 70) << celula(5, 2, 7);
        escreve(QStringLiteral("pagamentos.xlsx"), a);
        const ResultadoImportacaoFinanceira r = ImportaPagamentos(QStringLiteral("ANA"));
        QCOMPARE(r.mensagem(), QStringLiteral("Célula inválida: linha 4, coluna 1"));
        QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(CONCAT(vendedor, ':', data, ':', debito) ORDER BY vendedor) "
                            "FROM conta_produtor "
                            "WHERE historico = 'Pagamento de Comissões Anteriores'")
                     .toString(),
                 QStringLiteral("70:2017-01-30:99.9,9999:2017-01-30:1"));
        // Every payment carries the fixed base date 2017-01-30, repeated in the audit obs.
        QCOMPARE(rastro("CONTA_PRODUTOR"),
                 QStringLiteral("I|Importação dos Pagamentos|Data Base: 30/01/2017"));
    }

    // Expected branch per document: P1 takes empresa 3 from its proposal under seguradora 2, and
    // the one under seguradora 9 is not taken. P2, with status_prop 7, keeps 1. P3's empresa is 0,
    // so it keeps 1. P4 has two proposals and gets 6. P9 has none. The result is "3,3,1,1,6,1".
    void vinculaFiliais() {
        // The branches the proposals name.
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES "
                                    "(3, 'F3', 'F3', 'S'), (4, 'F4', 'F4', 'S'), (5, 'F5', 'F5', 'S'), "
                                    "(6, 'F6', 'F6', 'S'), (8, 'F8', 'F8', 'S')"));
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (codigo, proposta, seguradora, empresa, status_prop, tipo, "
                           "segurado, operador, produto, "
                           "vendedor, producao) SELECT c, p, s, e, st, '01', 1, 'ANA', 1, 1, '2024-01-10' "
                           "FROM (SELECT 1 c, 'P1' p, 2 s, "
                           "3 e, 1 st UNION ALL SELECT 2, 'P2', 2, 4, 7 UNION ALL SELECT 3, 'P3', 2, 0, 1 "
                           "UNION ALL SELECT 4, 'P4', 2, 5, 1 "
                           "UNION ALL SELECT 5, 'P4', 2, 6, 1 UNION ALL SELECT 6, 'P1', 9, 8, 1) x"));
        const QList<QPair<int, QString>> docs{{2, "P1"}, {2, "P1"}, {2, "P2"},
                                              {2, "P3"}, {2, "P4"}, {2, "P9"}};
        for (int i = 0; i < docs.size(); ++i)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO docreceber (cod, cliente, doc, empresa, tipo, parc, emissao, vencto, valor) "
                    "VALUES (?, ?, ?, 1, 'CO', ?, '2024-01-10', '2024-02-10', 100)"),
                {i + 1, docs[i].first, docs[i].second, i + 1});
        // The second run changes nothing yet returns 3 again, so the count is not of rows changed.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(VinculaFiliaisDocReceber(QStringLiteral("ANA")), 3);
            QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(empresa ORDER BY cod) FROM docreceber").toString(),
                     QStringLiteral("3,3,1,1,6,1"));
        }
        QCOMPARE(rastro("DOC. RECEBER"), QStringLiteral("A|Vincular Filias das Propostas ao Doc. Receber|"));
    }

    // The menu entries run inside the main window: questions, the closing message, Panel2 hidden.
    void pelasEntradasDoMenu() {
        Sql::executa(QStringLiteral("DELETE FROM usuarios WHERE nome = 'MENU'"));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('MENU', 'x', '2')"));
        // Empties the chart so the two rows counted below come only from planocontas.xlsx, left
        // there by planoContas.
        Sql::executa(QStringLiteral("DELETE FROM planocontas"));
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("MENU"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu);

        menu->acao(QStringLiteral("Fornecedores3"))->trigger();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Processamento Finalizado!")});
        QVERIFY(janela.panel2()->isHidden());

        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        menu->acao(QStringLiteral("PlanodeContas2"))->trigger();
        QCOMPARE(roteiro.textos(), (QStringList{QStringLiteral("Confirma Operação?"),
                                                QStringLiteral("Processamento Finalizado!")}));
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Limpar a Base do Plano de Contas"));
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 2);
        QVERIFY(janela.panel2()->isHidden());

        roteiro.limpa();
        // A text answer to the DDMMAA prompt; 31 February is refused after the prompt.
        roteiro.respondeTexto(QStringLiteral("310224"));
        menu->acao(QStringLiteral("Adiantamentos1"))->trigger();
        QCOMPARE(roteiro.textos(), (QStringList{QStringLiteral("Informe o Dia, Mês e Ano no Formato: DDMMAA"),
                                                QStringLiteral("Data Inválida!")}));

        roteiro.limpa();
        roteiro.responde(Mensagens::Nao);
        // Resets every branch to 1 so the Nao answer can be seen to change nothing.
        Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = 1"));
        menu->acao(QStringLiteral("VincularFilaisdasPropostasaoDocaReceber1"))->trigger();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Deseja Vincular Filias das Propostas ao Doc. Receber?")});
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber WHERE empresa <> 1"), 0);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        menu->acao(QStringLiteral("VincularFilaisdasPropostasaoDocaReceber1"))->trigger();
        // With Sim the run shows only its question, no closing message, and links the same three
        // documents.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(Sql::valor("SELECT GROUP_CONCAT(empresa ORDER BY cod) FROM docreceber").toString(),
                 QStringLiteral("3,3,1,1,6,1"));
    }
};

QUORVEL_QTEST_MAIN(TstImportacoesFinanceiras)
#include "tst_importacoesfinanceiras.moc"
