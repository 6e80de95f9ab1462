/*
 * Tests the workbook import of proposals and sellers: the product code chosen from a plan name,
 * the proposal import into seguros and seguros_clientes, the seller import into fornecedores,
 * refused file names, and the import screen. Each test describes its sheet as [row, column, value]
 * triples in a QJsonArray, writes it with escreveXlsx into a temporary directory, runs the import
 * and checks the database through SQL queries that return one text. initTestCase must run first:
 * it creates the database and points QUORVEL_WORK_DIR at that directory, where the imports look
 * for file names. Each data test calls cadastros first, so it starts from the same seeded rows.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/ImportaPlataforma.h"
#include "commissions/UnitFrmPlalaformaImport.h"
#include "data/Sql.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One row of the platform's proposal export; a null QJsonValue leaves the cell empty.
struct Proposta {
    // Matches partner 42, whose trade name is 'O PARCEIRO 10% LTDA', and not partner 41, 'PARCEIRO
    // 10X LTDA'. So the "%" is compared as a plain character, not as a wildcard.
    QJsonValue parceiro = "PARCEIRO 10%";
    QJsonValue vendedor = "JOSE DA SILVA";
    // A numeric CPF is stored padded to 11 digits, so 1234567890 becomes '01234567890'.
    QJsonValue cpf = 1234567890.0;
    QJsonValue proposta;
    QJsonValue nome = "MARIA";
    QJsonValue plano = "PME EMPRESARIAL";
    QJsonValue vidas = 4;
    // Dates are read as day/month/year, so this becomes 2024-03-10.
    QJsonValue operacao = "10/03/2024";
    QJsonValue comissionado;
    // When column 13 is empty, this amount also fills vlrcomissionado (150 for P100).
    QJsonValue parcela = 150.0;
    // Only rows with this status are imported; the others are skipped without checking their
    // cells.
    QJsonValue status = "IMPLANTADA";
    QJsonValue producao = "12/03/2024";
    QJsonValue vencto = "15/04/2024";
};

// Appends one triple per filled field at row r. Null or undefined fields write no cell, so the
// import sees an empty cell. Columns 5, 10, 11 and 12 are never written.
void linha(QJsonArray& a, int r, const Proposta& p) {
    const QList<QPair<int, QJsonValue>> celulas = {
        {1, p.parceiro}, {2, p.vendedor},  {3, p.cpf},      {4, p.proposta},      {6, p.nome},
        {7, p.plano},    {8, p.vidas},     {9, p.operacao}, {13, p.comissionado}, {14, p.parcela},
        {15, p.status},  {16, p.producao}, {17, p.vencto}};
    for (const auto& [c, v] : celulas)
        if (!v.isNull() && !v.isUndefined())
            a << QJsonArray{r, c, v};
}

// Two header rows. Progress reports start at "3", so neither row is read as a proposal.
QJsonArray cabecalho() {
    return {QJsonArray{1, 1, "Exportação"}, QJsonArray{2, 8, "Vidas"}};
}

// The queries are passed as plain ASCII literals, so Latin-1 conversion keeps them unchanged.
QString textoPlataforma(const char* sql) {
    return Sql::valor(QString::fromLatin1(sql)).toString();
}

} // namespace

class TstPlataforma : public QObject {
    Q_OBJECT
    QTemporaryDir m_trabalho;

    // A failed QVERIFY2 returns only from this helper. The test is marked failed, but its caller
    // keeps running.
    void escreve(const QString& nome, const QJsonArray& celulas) {
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(nome), celulas, &erro), qPrintable(erro));
    }

    // The people and proposals the import reads: sellers by full name, referral partners by trade name
    // (a "%" in the workbook is a plain character: partner 41 must not match "PARCEIRO 10%").
    void cadastros() {
        // Rows with codigo 0 are kept, which is why the checks below also filter on codigo <> 0.
        Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo <> 0"));
        Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo <> 0"));
        Sql::executa(QStringLiteral("DELETE FROM fornecedores"));
        // Sellers match on the full name, so 40 is found by nome 'JOSE DA SILVA' and not by
        // 'JOSE'. Partners 41 and 42 differ only around the "%" in their trade names. The CPFs of
        // 40 and 43 are the known people in the seller import.
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, fantasia, cpf) VALUES "
                                    "(40, 'F', 'JOSE DA SILVA', 'JOSE', '11111111111'), "
                                    "(41, 'J', 'PARCEIRO X', 'PARCEIRO 10X LTDA', NULL), "
                                    "(42, 'J', 'PARCEIRO Y', 'O PARCEIRO 10% LTDA', NULL), "
                                    "(43, 'F', 'ANA SOUZA', 'ANA', '22222222222')"));
        // An existing person, whose CPF the row for P200 reuses instead of adding a new one.
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (codigo, cnpj_cpf, nome) VALUES (500, "
                                    "'00000000777', 'JA CADASTRADO')"));
        // The same proposal number under insurers 3 and 7. The import only ever touches the
        // insurer 3 row.
        Sql::executa(QStringLiteral(
            "INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, produtor, producao, "
            "empresa) VALUES (900, 22, 'P200', 3, 1, 1, '2024-01-01', 5), "
            "(901, 22, 'P200', 7, 1, 1, '2024-01-01', 5)"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Set after the database is created and before any import or form builds a path from it.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // 22 when both DENTAL and PME appear, in either order; 74 for PME without DENTAL; otherwise
    // 23. The match is case-sensitive, so lowercase "pme saude" gives 23, and an empty plan also
    // gives 23.
    void produtoDoPlano_data() {
        QTest::addColumn<QString>("plano");
        QTest::addColumn<int>("produto");
        QTest::newRow("dental pme") << "DENTAL PME ODONTO" << 22;
        QTest::newRow("pme dental") << "PME DENTAL" << 22;
        QTest::newRow("pme") << "PME SAUDE" << 74;
        QTest::newRow("pme curto") << "PME" << 74;
        QTest::newRow("dental") << "DENTAL" << 23;
        QTest::newRow("minusculas") << "pme saude" << 23;
        QTest::newRow("vazio") << "" << 23;
    }
    void produtoDoPlano() {
        QFETCH(QString, plano);
        QFETCH(int, produto);
        QCOMPARE(ProdutoPlataforma(plano), produto);
    }

    // Implanted rows only; a new proposal through sp_i_seguros, a known one takes the row's seller and
    // producer; a row the database refuses is undone and listed, the next row follows; the rows end at
    // the first row without lives. A second run adds no proposal.
    void propostas() {
        cadastros();
        QJsonArray a = cabecalho();
        Proposta novo;
        novo.proposta = "P100";
        // Row 3 is new: PME plan gives product 74, seller 40 and producer 42.
        linha(a, 3, novo);
        Proposta cancelada;
        cancelada.proposta = "P150";
        cancelada.status = "CANCELADA";
        cancelada.operacao = "não é data"; // rows of another status are not read
        linha(a, 4, cancelada);
        Proposta existente;
        existente.proposta = "P200";
        existente.plano = "DENTAL PME";
        existente.vendedor = "ANA SOUZA";
        existente.cpf = "00000000777";
        linha(a, 5, existente);
        Proposta recusada;
        recusada.proposta = "P300";
        recusada.cpf = 98765432100.0;
        // The database refuses this insert, so the whole row, including its new person, is rolled
        // back and row 6 is listed.
        recusada.nome = QString(80, QLatin1Char('N')); // longer than the person's name column
        recusada.comissionado = 200.0;
        linha(a, 6, recusada);
        Proposta individual;
        individual.proposta = "P400";
        individual.plano = "INDIVIDUAL";
        individual.parceiro = "NINGUEM";
        individual.vendedor = "NINGUEM";
        // A Brazilian-format amount in text: "1.234,56" is read as 1234.56.
        individual.comissionado = "1.234,56";
        individual.parcela = QJsonValue();
        individual.producao = QJsonValue();
        linha(a, 7, individual);
        Proposta semVidas;
        semVidas.proposta = "P500";
        // Zero lives ends the rows here, so P600 on row 9 is never read, even though it is
        // implanted.
        semVidas.vidas = 0;
        linha(a, 8, semVidas);
        Proposta depois;
        depois.proposta = "P600";
        linha(a, 9, depois);
        escreve(QStringLiteral("propostas.xlsx"), a);

        // Runs twice. gravadas is 3 both times, so it counts rows processed rather than proposals
        // created; the table checks below show no duplicates.
        for (int vez = 0; vez < 2; ++vez) {
            QStringList progresso;
            const ResultadoPlataforma r =
                ImportaPropostasPlataforma(QStringLiteral("propostas.xlsx"), QStringLiteral("OPERADOR"),
                                           [&progresso](const QString& t) { progresso << t; });
            QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
            QCOMPARE(r.gravadas, 3);
            QCOMPARE(r.linhasComFalha, QList<int>({6}));
            QCOMPARE(r.mensagem(),
                     QStringLiteral("Dados Importados...\nLinhas não importadas: 1 (linhas 6)"));
            // One entry per row read, rows 3 to 7, including the cancelled row 4 and the refused
            // row 6. Row 8, which ends the rows, reports nothing.
            QCOMPARE(progresso, QStringList({"3", "4", "5", "6", "7"}));
        }

        // New proposals get codes after 901 and insurer 3. The known P200 keeps product 22, and
        // P150, P300 and P600 are absent.
        QCOMPARE(textoPlataforma(
                     "SELECT GROUP_CONCAT(CONCAT(proposta, ':', produto, ':', seguradora) ORDER BY codigo) "
                     "FROM seguros WHERE codigo <> 0"),
                 QStringLiteral("P200:22:3,P200:22:7,P100:74:3,P400:23:3"));
        // The new proposal: the values the import gives, and 0 where it gives none.
        QCOMPARE(
            textoPlataforma(
                "SELECT CONCAT_WS('|', tipo, operador, data_operacao, producao, vendedor, produtor, "
                "status_prop, "
                "ntitular, tipoSPG, tipoAdesao, cat_func, IFNULL(cat_socios, 'nulo'), cat_estagiarios, "
                "cat_menor, "
                "cat_trabalh, cat_ADMPJ, rede, regiao, acomodacao, v18, v23 + v28 + v33 + v38 + v43 + v48 + "
                "v53 "
                "+ v58 + v59, vlrcomissionado, perfil, vencto1a, IFNULL(valor1a, 'nulo'), vlrparcelas, "
                "reembolso, "
                "empresa, com1 + com2 + com3 + com4 + com5 + com6 + com7 + com8 + desccom, canalV, origemV, "
                "formapgtoA, administradora) FROM seguros WHERE proposta = 'P100'"),
            QStringLiteral("01|OPERADOR|2024-03-10|2024-03-12|40|42|6|1|1|O|S|nulo|N|N|N|N|A|1|E|4|0|150|"
                           "|2024-04-15|nulo|150|0|12|0|0|0||0"));
        // The person is linked through segurado, with the padded CPF and the row's name.
        QCOMPARE(textoPlataforma(
                     "SELECT CONCAT_WS('|', C.cnpj_cpf, C.nome) FROM seguros S JOIN seguros_clientes C "
                     "ON C.codigo = S.segurado WHERE S.proposta = 'P100'"),
                 QStringLiteral("01234567890|MARIA"));
        // Amounts from column 13 when above 0; a proposal without a production date keeps the zero date;
        // seller and producer nobody matches are 0.
        QCOMPARE(
            textoPlataforma(
                "SELECT CONCAT_WS('|', tipo, vendedor, produtor, vlrcomissionado, valor1a, "
                "IFNULL(vlrparcelas, 'nulo'), CAST(producao AS CHAR)) FROM seguros WHERE proposta = 'P400'"),
            QStringLiteral("02|0|0|1234.56|1234.56|nulo|0000-00-00"));
        // The known proposal of insurer 3 takes the row's seller and producer, nothing else changes.
        QCOMPARE(textoPlataforma(
                     "SELECT GROUP_CONCAT(CONCAT(seguradora, ':', vendedor, ':', produtor, ':', empresa) "
                     "ORDER BY codigo) "
                     "FROM seguros WHERE proposta = 'P200'"),
                 QStringLiteral("3:43:42:5,7:1:1:5"));
        // People: the known CPF reused, one new person for the two runs, none for the refused row.
        QCOMPARE(textoPlataforma(
                     "SELECT GROUP_CONCAT(cnpj_cpf ORDER BY codigo) FROM seguros_clientes WHERE codigo <> 0"),
                 QStringLiteral("00000000777,01234567890"));
    }

    // A bad cell of an implanted row stops the run naming it; the rows before stay, nothing of the row
    // is written.
    void celulaInvalida_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QJsonValue>("valor");
        QTest::newRow("cpf") << 3 << QJsonValue("123.456.789-00");
        QTest::newRow("cpf vazio") << 3 << QJsonValue();
        QTest::newRow("proposta vazia") << 4 << QJsonValue();
        QTest::newRow("vidas") << 8 << QJsonValue("quatro");
        QTest::newRow("data de operação") << 9 << QJsonValue("31/02/2024");
        QTest::newRow("valor comissionado") << 13 << QJsonValue("cem");
        QTest::newRow("valor da parcela") << 14 << QJsonValue("R$ abc");
        QTest::newRow("produção") << 16 << QJsonValue("2024-03-01x");
    }
    // The rows in the data table keep an implanted row invalid only by the tested cell; each one
    // replaces a single column of row 4.
    void celulaInvalida() {
        QFETCH(int, coluna);
        QFETCH(QJsonValue, valor);
        cadastros();
        QJsonArray a = cabecalho();
        Proposta boa;
        boa.proposta = "Q1";
        linha(a, 3, boa);
        Proposta ruim;
        ruim.proposta = "Q2";
        // Checked at the end as '00000005555', to prove that no person was added for the bad row.
        ruim.cpf = 5555.0;
        linha(a, 4, ruim);
        // Walks backwards so removeAt does not skip the next element.
        for (int i = a.size() - 1; i >= 0; --i)
            if (a.at(i).toArray().at(0).toInt() == 4 && a.at(i).toArray().at(1).toInt() == coluna)
                a.removeAt(i);
        // A null value leaves the cell absent, which tests an empty required cell.
        if (!valor.isNull())
            a << QJsonArray{4, coluna, valor};
        escreve(QStringLiteral("ruim.xlsx"), a);
        const ResultadoPlataforma r =
            ImportaPropostasPlataforma(QStringLiteral("ruim.xlsx"), QStringLiteral("OPERADOR"));
        QCOMPARE(r.mensagem(), QStringLiteral("Célula inválida: linha 4, coluna %1").arg(coluna));
        // Q1 on row 3 stays written, so rows before the bad one are committed, not rolled back
        // with it.
        QCOMPARE(textoPlataforma(
                     "SELECT GROUP_CONCAT(proposta ORDER BY codigo) FROM seguros WHERE seguradora = 3"),
                 QStringLiteral("P200,Q1"));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = '00000005555'").toInt(),
                 0);
    }

    void arquivoRecusado() {
        // A name that leaves the work directory is refused before any file is opened.
        QVERIFY(ImportaPropostasPlataforma(QStringLiteral("../propostas.xlsx"), QStringLiteral("X"))
                    .mensagem()
                    .startsWith(QStringLiteral("Nome de arquivo inválido")));
        // A missing file leaves executada false and sets erro.
        const ResultadoPlataforma r = ImportaVendedoresPlataforma(QStringLiteral("nao-existe.xlsx"));
        QVERIFY(!r.executada);
        QVERIFY(!r.erro.isEmpty());
    }

    // Sellers: a CPF nobody has becomes a producer, known people stay as they are; a second run adds
    // nobody; the rows end at the first empty CPF.
    void vendedores() {
        cadastros();
        const QString longo = QStringLiteral("FRANCISCO DE ASSIS NASCIMENTO PEREIRA JÚNIOR");
        // Row 2 repeats seller 40's CPF with another name, row 3 gives the CPF as text, and row 4
        // as a number. Row 5 is empty, so row 6 is never read.
        QJsonArray a = {
            QJsonArray{1, 1, "CPF"},         QJsonArray{2, 1, 11111111111.0}, QJsonArray{2, 2, "OUTRO NOME"},
            QJsonArray{3, 1, "98765432100"}, QJsonArray{3, 2, longo},         QJsonArray{4, 1, 4567.0},
            QJsonArray{4, 2, "BIA"},         QJsonArray{6, 1, 3333.0},        QJsonArray{6, 2, "DEPOIS"}};
        escreve(QStringLiteral("vendedores.xlsx"), a);
        for (int vez = 0; vez < 2; ++vez) {
            QStringList progresso;
            const ResultadoPlataforma r = ImportaVendedoresPlataforma(
                QStringLiteral("vendedores.xlsx"), [&progresso](const QString& t) { progresso << t; });
            QCOMPARE(r.mensagem(), QStringLiteral("Dados Importados..."));
            // Only rows 3 and 4 add people. On the second run both CPFs already exist.
            QCOMPARE(r.gravadas, vez == 0 ? 2 : 0);
            // Entries have the form "row - Lendo CPF: cpf - name", one for each of rows 2, 3 and
            // 4.
            QCOMPARE(progresso.first(), QStringLiteral("2 - Lendo CPF: 11111111111 - OUTRO NOME"));
            QCOMPARE(progresso.size(), 3);
        }
        // Known people keep their name and empty fields. New ones get type F, the padded CPF,
        // function VENDEDOR, the first 30 characters of the name as nickname, and company 12.
        QCOMPARE(textoPlataforma(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', tipo, cpf, nome, IFNULL(funcao, '-'), "
                     "IFNULL(apelido, '-'), "
                     "IFNULL(empresa, '-')) ORDER BY codigo SEPARATOR ';') FROM fornecedores WHERE codigo "
                     "NOT IN (41, 42)"),
                 QStringLiteral("F|11111111111|JOSE DA SILVA|-|-|-;F|22222222222|ANA SOUZA|-|-|-;"
                                "F|98765432100|") +
                     longo + QStringLiteral("|VENDEDOR|") + longo.left(30) +
                     QStringLiteral("|12;F|00000004567|BIA|VENDEDOR|BIA|12"));

        escreve(QStringLiteral("cpfruim.xlsx"),
                {QJsonArray{2, 1, 1.0}, QJsonArray{2, 2, "UM"}, QJsonArray{3, 1, "12x"}});
        // A CPF that is not all digits stops the run with only the cell message.
        QCOMPARE(ImportaVendedoresPlataforma(QStringLiteral("cpfruim.xlsx")).mensagem(),
                 QStringLiteral("Célula inválida: linha 3, coluna 1"));
        // Row 2, before the bad cell, is already stored, with its CPF 1 padded to '00000000001'.
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM fornecedores WHERE cpf = '00000000001'").toInt(), 1);
    }

    // The screen: "Propostas" by default, nothing without a file, failed rows told at the end.
    void formulario() {
        cadastros();
        QJsonArray a = cabecalho();
        Proposta boa;
        boa.proposta = "F1";
        linha(a, 3, boa);
        Proposta recusada;
        recusada.proposta = "F2";
        recusada.cpf = 31.0;
        recusada.nome = QString(90, QLatin1Char('X'));
        linha(a, 4, recusada);
        escreve(QStringLiteral("Tela.xlsx"), a);
        escreve(QStringLiteral("tela-vendedores.xlsx"), {QJsonArray{2, 1, 777.0}, QJsonArray{2, 2, "NOVO"}});

        // roteiro collects the message texts the form shows, so its count and texts can be
        // checked.
        RoteiroTeste roteiro;
        ContextoSessao contexto;
        contexto.defineUsuario(QStringLiteral("TELA"));
        // Built after the files are written, because the combo must already list Tela.xlsx from
        // the work directory.
        TFrmPlalaformaImport form(nullptr, contexto);
        QCOMPARE(form.windowTitle(), QStringLiteral("Importar - Dados Plataforma"));
        auto* cb1 = form.findChild<QComboBox*>("cb1");
        auto* propostas = form.findChild<QRadioButton*>("rbPropostas");
        auto* vendedores = form.findChild<QRadioButton*>("rbVendedores");
        auto* importar = form.findChild<QPushButton*>("btrelatorio");
        auto* painel = form.findChild<QLabel*>("Panel1");
        QVERIFY(cb1 && propostas && vendedores && importar && painel);
        QVERIFY(propostas->isChecked());
        QVERIFY(cb1->findText(QStringLiteral("Tela.xlsx")) >= 0);

        // Without a chosen file, the click shows no message and leaves the panel empty.
        importar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(painel->text().isEmpty());

        cb1->setEditText(QStringLiteral("Tela.xlsx"));
        importar->click();
        // The failed rows come in the shown message, while the panel keeps only the first line.
        QCOMPARE(roteiro.textos(), QStringList({"Dados Importados...\nLinhas não importadas: 1 (linhas 4)"}));
        roteiro.limpa();
        QCOMPARE(painel->text(), QStringLiteral("Dados Importados..."));
        QCOMPARE(textoPlataforma("SELECT CONCAT(operador, ':', vendedor) FROM seguros WHERE proposta = 'F1'"),
                 QStringLiteral("TELA:40"));
        QCOMPARE(Sql::valor("SELECT COUNT(*) FROM seguros WHERE proposta = 'F2'").toInt(), 0);

        vendedores->setChecked(true);
        cb1->setEditText(QStringLiteral("tela-vendedores.xlsx"));
        importar->click();
        // A seller run with no failed rows shows no message, only the panel text.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(painel->text(), QStringLiteral("Dados Importados..."));
        QCOMPARE(
            textoPlataforma("SELECT CONCAT(nome, ':', funcao) FROM fornecedores WHERE cpf = '00000000777'"),
            QStringLiteral("NOVO:VENDEDOR"));
    }
};

// The moc include that follows is needed because this .cpp declares a Q_OBJECT class.
QUORVEL_TEST_MAIN(TstPlataforma)
#include "tst_plataforma.moc"
