/*
 * Qt Test suite for the window and the core functions that import an insurer's commission
 * statement: picking the reader from the insurer's short name, reading amounts as cents, writing
 * producer, sector and branch credits to conta_produtor, settling or inserting receivables in
 * docreceber, and logging to rastro. Each test builds an xlsx statement from row/column/text
 * triples with linha and escreveXlsx, fills the form with preenche, calls Importar, and then
 * counts rows. initTestCase makes the fixture rows once, and tables are not emptied between tests,
 * so every test uses its own policy numbers or compares counts taken before and after the import.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmBaixarParcAut.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ExtratoComissoes.h"
#include "data/Sql.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

// Registered so that LeitorExtrato can be a column type in leitor_data.
Q_DECLARE_METATYPE(LeitorExtrato)

namespace {

// One BRADESCO statement row: date yyyymmdd, policy, installment, invoice, commissioned value,
// amount paid and percentage (texts with two decimals), note.
void linha(QJsonArray& a, int r, const QString& apolice, int parcela, const QString& valor,
           const QString& perc, const QString& data = QStringLiteral("20240502")) {
    // Each cell is a [row, column, text] triple: 6 date, 8 policy, 11 installment, 12 invoice, 14
    // commissioned value, 15 amount paid, 16 percentage, 18 note. The invoice is "FAT-" plus the
    // row, so row 3 gives FAT-3, which bradesco expects as the receivable's docorigem; column 14
    // is always 2.000,00.
    a << QJsonArray{r, 6, data} << QJsonArray{r, 8, apolice} << QJsonArray{r, 11, QString::number(parcela)}
      << QJsonArray{r, 12, QStringLiteral("FAT-") + QString::number(r)}
      << QJsonArray{r, 14, QStringLiteral("2.000,00")} << QJsonArray{r, 15, valor} << QJsonArray{r, 16, perc}
      << QJsonArray{r, 18, QStringLiteral("NOTA DA LINHA ") + QString::number(r)};
}

// Longer than 50 characters, so the rastro note keeps only kNomeLongo.left(50), as bradesco
// checks.
const QString kNomeLongo = QStringLiteral("EMPRESA DE NOME MUITO COMPRIDO PARA CABER NA NOTA DO RASTRO LTDA");

} // namespace

class TstExtratoBradesco : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    QTemporaryDir m_trabalho;

    // Inserts a proposal of line "01" for insured 1, product 102, insurer 2, producer 7 and branch
    // 3, commissioned 2000 with com1 100, com2 50 and desccom 10; entries in extra replace or add
    // columns, and a null QVariant stores NULL. Returns its code.
    int insereApolice(const QString& apolice, const QVariantMap& extra = {}) {
        QVariantMap c{{"tipo", "01"},
                      {"segurado", 1},
                      {"operador", "ANA"},
                      {"produto", 102},
                      {"proposta", "PR-" + apolice},
                      {"apolice", apolice},
                      {"seguradora", 2},
                      {"vendedor", 7},
                      {"producao", QDate(2024, 1, 10)},
                      {"empresa", 3},
                      {"vlrcomissionado", 2000.0},
                      {"com1", 100.0},
                      {"com2", 50.0},
                      {"desccom", 10.0}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        QStringList colunas, marcas;
        QVariantList valores;
        // Columns, placeholders and values are built in the same pass over the map, so they stay
        // aligned.
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            colunas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (%1) VALUES (%2)").arg(colunas.join(','), marcas.join(',')),
            valores);
        return int(Sql::ultimoId());
    }

    // The payment date is always 10/05/2024, the date the settled receivables are expected to
    // carry; the account and the insurer are picked by their displayed text.
    void preenche(TFrmBaixarParcAut& f, const QString& seguradora, const QString& arquivo,
                  const QString& contaCorrente = QStringLiteral("BANCO DO BRASIL")) {
        f.cbseguradora->setEditText(seguradora);
        f.mepagto->setText(QStringLiteral("10/05/2024"));
        f.cbconta->setEditText(contaCorrente);
        f.cb1->setEditText(arquivo);
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Fails here if the temporary directory could not be created.
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // Sub-folder for the insurer named AMIL; the empty file created at the end of this
        // function is what its listing must show.
        QVERIFY(QDir(m_trabalho.path()).mkpath(QStringLiteral("Amil")));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        // Insurers 2 and 8 both have codes the statement rules accept. Producer 7 is the default
        // seller. Sector members 30 and 31 differ only in contact, and only 30's contact is the
        // session operator. 247 manages branches. Account 001 is the form's default. The sector
        // credit value is 35.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO'), "
            "(8, 'BRADESCO SEGUROS', 'BRADESCO SAUDE'), (12, 'AMIL ASSISTENCIA', 'AMIL'), (13, 'OUTRA', "
            "'OUTRA')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, com2setorPME, contato) "
            "VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S', 'N', NULL), "
            "(30, 'F', 'SETOR UM', 'SETOR1', 'PME', 'S', 'S', 'ANA'), "
            "(31, 'F', 'SETOR DOIS', 'SETOR2', 'PME', 'S', 'S', 'OUTRO'), "
            "(247, 'F', 'GESTAO FILIAL', 'GESTOR', 'GERENTE', 'S', 'N', NULL)",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('001', 'BANCO DO BRASIL')",
            "UPDATE parametros SET vlrsetorpme = 35",
            // The branch of the proposals, which their receivables name.
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (3, 'FILIAL IMPERATRIZ', "
            "'IMPERATRIZ', 'S')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        // Insured 1 gets the long name, bound as a value.
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (1, ?)"),
                     {kNomeLongo});
        // The file only has to exist; the listing test reads its name, not its contents.
        QFile f(m_trabalho.filePath(QStringLiteral("Amil/extrato amil.xlsx")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The reader follows the whole short name: BRADESCO SAUDE and HDI have none, while HDI SEGUROS
    // has its own.
    void leitor_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<LeitorExtrato>("leitor");
        QTest::newRow("BRADESCO") << "BRADESCO" << LeitorExtrato::Bradesco;
        QTest::newRow("BRADESCO SAUDE") << "BRADESCO SAUDE" << LeitorExtrato::Nenhum;
        QTest::newRow("UNIHOSP") << "UNIHOSP" << LeitorExtrato::Unihosp;
        QTest::newRow("ALLCARE") << "ALLCARE" << LeitorExtrato::Allcare;
        QTest::newRow("AMIL DENTAL") << "AMIL DENTAL" << LeitorExtrato::Amil;
        QTest::newRow("HUMANA SAUDE") << "HUMANA SAUDE" << LeitorExtrato::Humana;
        QTest::newRow("CNU") << "CNU" << LeitorExtrato::Cnu;
        QTest::newRow("HDI SEGUROS") << "HDI SEGUROS" << LeitorExtrato::Hdi;
        QTest::newRow("HDI") << "HDI" << LeitorExtrato::Nenhum;
    }
    void leitor() {
        QFETCH(QString, fantasia);
        QFETCH(LeitorExtrato, leitor);
        QCOMPARE(LeitorDaSeguradora(fantasia), leitor);
    }

    void valorEmCentavos_data() {
        QTest::addColumn<QString>("texto");
        // -1 marks a text with no value.
        QTest::addColumn<qlonglong>("centavos"); // -1: no value
        // The expected cents are the digits once separators are removed: "1234,5" gives 12345 and
        // "1234" gives 1234.
        QTest::newRow("com milhar") << "1.234,56" << 123456LL;
        QTest::newRow("sem milhar") << "1234,56" << 123456LL;
        QTest::newRow("uma casa") << "1234,5" << 12345LL;
        QTest::newRow("inteiro") << "1234" << 1234LL;
        QTest::newRow("negativo") << "-10,00" << -1000LL;
        QTest::newRow("vazio") << "" << -1LL;
        QTest::newRow("letras") << "abc" << -1LL;
    }
    void valorEmCentavos() {
        QFETCH(QString, texto);
        QFETCH(qlonglong, centavos);
        // Returns an empty result for empty or non-numeric text; otherwise emCentavos gives the
        // integer cents.
        const auto v = ValorEmCentavos(texto);
        if (centavos == -1)
            QVERIFY(!v);
        else
            QCOMPARE(v->emCentavos(), centavos);
    }

    void verificacoesDaTela() {
        RoteiroTeste roteiro;
        TFrmBaixarParcAut f(nullptr, m_ctx);
        f.cbseguradora->setEditText(QStringLiteral("NENHUMA"));
        // Leaving an unknown insurer returns false and shows a message.
        QVERIFY(!f.saiSeguradora());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Seguradora não Cadastrada!"));
        f.cbconta->setEditText(QStringLiteral("CAIXA NENHUM"));
        QVERIFY(!f.saiConta());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Conta não Cadastrada"));
        // An unknown account is reported and its text cleared.
        QCOMPARE(f.cbconta->currentText(), QString());
        // Exactly "AMIL" lists its sub-folder.
        f.cbseguradora->setEditText(QStringLiteral("AMIL"));
        QVERIFY(f.saiSeguradora());
        // Only an insurer named exactly AMIL lists its sub-folder; the file name is compared in
        // lower case.
        QCOMPARE(f.cb1->count(), 1);
        QCOMPARE(f.cb1->itemText(0).toLower(), QStringLiteral("extrato amil.xlsx"));

        // Without an account: refused before anything is touched.
        CriaRetornoDaSessao();
        Sql::executa(QStringLiteral("INSERT INTO retorno (data_pgto, valor_doc) VALUES (CURDATE(), 1)"));
        // An empty account is refused before retorno is touched.
        preenche(f, QStringLiteral("OUTRA"), QStringLiteral("x.xlsx"), QString());
        f.Importar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Escolha a Conta Corrente"));
        // An empty file name: nothing, and `retorno` as it was.
        const int mensagens = roteiro.quantidade();
        // An empty file name stops the import with no message and leaves retorno's row in place.
        preenche(f, QStringLiteral("OUTRA"), QString());
        f.Importar();
        QCOMPARE(roteiro.quantidade(), mensagens);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM retorno")), 1);
        // An insurer without a reader: `retorno` emptied, and the end message.
        preenche(f, QStringLiteral("OUTRA"), QStringLiteral("x.xlsx"));
        // OUTRA has no reader: retorno is emptied and the end message still shows.
        f.Importar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM retorno")), 0);
    }

    void bradesco() {
        RoteiroTeste roteiro;
        const int ap1 = insereApolice(QStringLiteral("AP1"));
        // AP2 is of another line ("02"); AP3 has com2 0 and belongs to branch 1.
        insereApolice(QStringLiteral("AP2"), {{"tipo", "02"}});
        insereApolice(QStringLiteral("AP3"), {{"com2", 0.0}, {"empresa", 1}});
        // The receivable of AP1 installment 2 exists (settled below); its sibling of installment 1 will be
        // inserted without branch and take this one's.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, "
                           "liquido, empresa) VALUES (2, 'OU', 'PR-AP1', 'AP1', 2, '2024-01-10', "
                           "'2024-03-10', 2000, 2000, 3)"));
        // The existing receivable for AP1 installment 2, on branch 3; the lines for installment 2
        // settle it.
        const int recebivel = int(Sql::ultimoId());
        QJsonArray a;
        // Rows 3 and 4 are the same installment, so their 100 and 50 are added into one settlement
        // of 150; row 5's 0,99 percent drops the line, while row 6's 1,00 percent and row 7's
        // installment 6 give a receivable but no credit.
        linha(a, 3, QStringLiteral("AP1"), 2, QStringLiteral("100,00"), QStringLiteral("5,00"));
        linha(a, 4, QStringLiteral("AP1"), 2, QStringLiteral("50,00"), QStringLiteral("5,00"));
        linha(a, 5, QStringLiteral("AP1"), 3, QStringLiteral("10,00"), QStringLiteral("0,99"));  // dropped
        linha(a, 6, QStringLiteral("AP1"), 1, QStringLiteral("20,00"), QStringLiteral("1,00"));  // no credit
        linha(a, 7, QStringLiteral("AP1"), 6, QStringLiteral("30,00"), QStringLiteral("5,00"));  // no credit
        linha(a, 8, QStringLiteral("ZZ9"), 1, QStringLiteral("40,00"), QStringLiteral("5,00"));  // unknown
        linha(a, 9, QStringLiteral("AP2"), 2, QStringLiteral("60,00"), QStringLiteral("5,00"));  // not "01"
        linha(a, 10, QStringLiteral("AP3"), 2, QStringLiteral("70,00"), QStringLiteral("5,00")); // rate 0
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("bradesco.xlsx")), a, &erro),
                 qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("bradesco.xlsx"));
        f.Importar();
        // One message only: lines that are dropped, not found or not credited do not interrupt the
        // run.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});

        // The producer credit of AP1 installment 2, once.
        QSqlQuery c = Sql::executa(
            QStringLiteral(
                "SELECT credito, comissao, desconto, premio, taxa, data, vendedor, corretora, producao "
                "FROM conta_produtor WHERE historico = 'Pgto Com. Parc. 2' AND producao = ?"),
            {ap1});
        QVERIFY(c.next());
        // Credit 1000 = 2000 commissioned x com2 50 / 100; commission 50, discount 10, premium
        // 2000, dated today, for producer 7 on branch 3.
        QCOMPARE(c.value(0).toDouble(), 1000.0);
        QCOMPARE(c.value(1).toDouble(), 50.0);
        QCOMPARE(c.value(2).toDouble(), 10.0);
        QCOMPARE(c.value(3).toDouble(), 2000.0);
        QCOMPARE(c.value(4).toDouble(), 0.0);
        QCOMPARE(c.value(5).toDate(), QDate::currentDate());
        QCOMPARE(c.value(6).toInt(), 7);
        QCOMPARE(c.value(7).toInt(), 3);
        QCOMPARE(c.value(8).toInt(), ap1);
        QVERIFY(!c.next());
        // AP2 (another line of business) has its own credit; AP3 (rate 0), 1 percent, installment 6 and the
        // unknown policy none.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM conta_produtor WHERE historico LIKE 'Pgto Com. Parc.%'")),
                 2);
        // The log shows the producer's short name, the installment and the summed 150, noted with
        // the first 50 characters of the insured's name.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' "
                                      "AND historico = 'JOAO - Parc. 2' AND obs = ? AND valor = 150"),
                       {QStringLiteral("CRED. - ") + kNomeLongo.left(50)}),
                 1);
        // Sector: the member whose contact is the operator, for the "01" contracts (AP1, and AP3 whose own
        // credit was not due); branch management for branch 3 only (AP1).
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. SETOR PME' "
                     "AND vendedor = 30 AND credito = 35 AND premio = 150 AND proposta = 'PR-AP1'")),
                 1);
        // Two sector credits: AP1, and AP3 even though AP3 had no credit of its own.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. SETOR PME'")),
                 2);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. GESTÃO FILIAL'")),
                 1);
        // Branch management only for branch 3 (AP1): producer 247, credit 300 = 15 percent of the
        // 2000 premium.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. GESTÃO FILIAL' "
                     "AND vendedor = 247 AND credito = 300 AND comissao = 15")),
                 1);

        // Receivables: the existing one settled with the summed amount; the others inserted settled.
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT valorpago, liquido, conta, pgto, docorigem FROM docreceber "
                                        "WHERE cod = ?"),
                         {recebivel});
        QVERIFY(d.next());
        // The existing receivable takes the summed 150 as paid and net, account 001, the form's
        // payment date, and the first line's invoice FAT-3.
        QCOMPARE(d.value(0).toDouble(), 150.0);
        QCOMPARE(d.value(1).toDouble(), 150.0);
        QCOMPARE(d.value(2).toString(), QStringLiteral("001"));
        QCOMPARE(d.value(3).toDate(), QDate(2024, 5, 10));
        QCOMPARE(d.value(4).toString(), QStringLiteral("FAT-3"));
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND operacao = 'B' "
                     "AND obs = 'BAIXA AUTOMÁTICA' AND historico = 'A: AP1 - Parc. 2'")),
                 1);
        // No receivable for installment 3, because its line was dropped.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = 'AP1' AND parc = 3")), 0);
        // Lines without a receivable insert one: insurer 2, type OU, doc equal to the policy,
        // value from column 14, paid the line's amount, and the line's note as obs.
        for (const auto& [nf, parc, valor] :
             {std::tuple{"AP1", 1, 20.0}, std::tuple{"AP1", 6, 30.0}, std::tuple{"ZZ9", 1, 40.0}}) {
            QSqlQuery n =
                Sql::executa(QStringLiteral("SELECT cliente, tipo, doc, valor, valorpago, pgto, conta, obs "
                                            "FROM docreceber WHERE nf = ? AND parc = ?"),
                             {QString::fromLatin1(nf), parc});
            QVERIFY2(n.next(), nf);
            QCOMPARE(n.value(0).toInt(), 2);
            QCOMPARE(n.value(1).toString(), QStringLiteral("OU"));
            QCOMPARE(n.value(2).toString(), QString::fromLatin1(nf));
            QCOMPARE(n.value(3).toDouble(), 2000.0);
            QCOMPARE(n.value(4).toDouble(), valor);
            QCOMPARE(n.value(5).toDate(), QDate(2024, 5, 10));
            QCOMPARE(n.value(6).toString(), QStringLiteral("001"));
            QVERIFY(n.value(7).toString().startsWith(QStringLiteral("NOTA DA LINHA")));
        }
        // The unknown policy is also logged as not found.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE obs = 'BAIXA AUTOMÁTICA - APÓLICE/PARC. NAO LOC.' "
                     "AND historico = 'A: ZZ9 - Parc. 1'")),
                 1);
        // Branch completion: AP1's inserted installments took branch 3.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = 'AP1' AND empresa = 3")),
                 3);

        // The same statement again: no new credit; the receivables settled again.
        const int creditos = conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor"));
        const int recebiveis = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        // Importing the same file again adds no credit and no receivable; the only new message is
        // a second end message.
        f.Importar();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), creditos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), recebiveis);
    }

    // A receivable under the other BRADESCO code is found and settled too.
    void outroCodigoBradesco() {
        RoteiroTeste roteiro;
        insereApolice(QStringLiteral("OC1"));
        // The receivable belongs to insurer 8, the other accepted code.
        Sql::executa(QStringLiteral(
            "INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, "
            "liquido) VALUES (8, 'OU', 'PR-OC1', 'OC1', 3, '2024-01-10', '2024-04-10', 9, 9)"));
        QJsonArray a;
        linha(a, 3, QStringLiteral("OC1"), 3, QStringLiteral("12,34"), QStringLiteral("5,00"));
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("oc1.xlsx")), a, &erro), qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("oc1.xlsx"));
        f.Importar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
        // The statement line settles that row instead of inserting a second one.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = 'OC1'")), 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT valorpago FROM docreceber WHERE nf = 'OC1'")).toDouble(),
                 12.34);
    }

    // One installment, one receivable, whichever writes it first: the statement inserts it under the policy
    // number and a manual settlement of the same installment settles that row; a manual settlement made
    // while the proposal had no policy inserts it under the proposal number and the statement settles that
    // row.
    void umaParcelaUmRecebivel() {
        RoteiroTeste roteiro;
        // A small policy, commissioned 100 with com1 10, used for both cases.
        const QVariantMap pequena{{"vlrcomissionado", 100.0}, {"com1", 10.0}};
        const int extratoPrimeiro = insereApolice(QStringLiteral("UP1"), pequena);
        // UP2 starts without a policy, so the manual settlement can only find it by its proposal
        // PR-UP2.
        QVariantMap semApolice = pequena;
        semApolice.insert(QStringLiteral("apolice"), QVariant());
        semApolice.insert(QStringLiteral("proposta"), QStringLiteral("PR-UP2"));
        const int manualPrimeiro = insereApolice(QStringLiteral("UP2"), semApolice);
        // Manual settlement of installment 1 for 150,00 on account 001, dated 20 May, invoice
        // FAT-M; inseriuReceber tells whether it had to insert the receivable.
        const auto manual = [](int seguro) {
            BaixaManual b;
            b.seguro = seguro;
            b.parcela = QStringLiteral("1");
            b.valor = QStringLiteral("150,00");
            b.conta = QStringLiteral("001");
            b.pagto = QDate(2024, 5, 20);
            b.fatura = QStringLiteral("FAT-M");
            b.operador = QStringLiteral("ANA");
            return BaixaParcelaManual(b);
        };
        // Manual first: the receivable is inserted under the proposal, and only afterwards does
        // the policy get its number UP2.
        QVERIFY(manual(manualPrimeiro).inseriuReceber);
        Sql::executa(QStringLiteral("UPDATE seguros SET apolice = 'UP2' WHERE codigo = ?"), {manualPrimeiro});

        QJsonArray a;
        linha(a, 3, QStringLiteral("UP1"), 1, QStringLiteral("150,00"), QStringLiteral("5,00"));
        linha(a, 4, QStringLiteral("UP2"), 1, QStringLiteral("150,00"), QStringLiteral("5,00"));
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("umaparcela.xlsx")), a, &erro),
                 qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("umaparcela.xlsx"));
        f.Importar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
        // The statement has already inserted UP1's receivable under the policy, so the manual
        // settlement finds it instead of inserting.
        QVERIFY(!manual(extratoPrimeiro).inseriuReceber);

        // For each policy exactly one receivable for installment 1, matched by policy or proposal
        // in doc, or by policy in nf.
        for (const char* apolice : {"UP1", "UP2"}) {
            const QString ap = QString::fromLatin1(apolice);
            const QVariantList chave{ap, QStringLiteral("PR-") + ap};
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE parc = 1 "
                                          "AND (doc IN (?, ?) OR nf = ?)"),
                           chave + QVariantList{ap}),
                     1);
        }
        // Each settled by the last writer: the manual settlement after the statement, the statement after
        // the manual settlement.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT docorigem FROM docreceber WHERE doc = 'UP1'")).toString(),
                 QStringLiteral("FAT-M"));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT docorigem FROM docreceber WHERE doc = 'PR-UP2'")).toString(),
            QStringLiteral("FAT-4"));
    }

    void credito_data() {
        QTest::addColumn<QString>("apolice");
        QTest::addColumn<int>("parcela");
        QTest::addColumn<QString>("perc");
        QTest::addColumn<bool>("credita");
        // 2,00 percent on installment 1 is credited; 1,00 percent, installment 6 (even with com6
        // set) and an already credited policy are not.
        QTest::newRow("comum") << "CR1" << 1 << "2,00" << true;
        QTest::newRow("1 por cento") << "CR2" << 1 << "1,00" << false;
        QTest::newRow("parcela 6") << "CR3" << 6 << "2,00" << false;
        QTest::newRow("já creditada") << "CR4" << 1 << "2,00" << false;
    }
    void credito() {
        QFETCH(QString, apolice);
        QFETCH(int, parcela);
        QFETCH(QString, perc);
        QFETCH(bool, credita);
        RoteiroTeste roteiro;
        insereApolice(apolice, {{"com6", 10.0}});
        // CR4 gets a manual credit for the same policy first; its history does not start with
        // Pgto, so the count below sees only what the import adds.
        if (apolice == QLatin1String("CR4"))
            Sql::executa(
                QStringLiteral("INSERT INTO conta_produtor (producao, data, vendedor, seguradora, parcelas, "
                               "historico, apolice, credito) VALUES (0, CURDATE(), 9, 8, 1, 'À MÃO', ?, 5)"),
                {apolice});
        QJsonArray a;
        linha(a, 3, apolice, parcela, QStringLiteral("10,00"), perc);
        QString erro;
        const QString arquivo = apolice + QStringLiteral(".xlsx");
        QVERIFY2(escreveXlsx(m_trabalho.filePath(arquivo), a, &erro), qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), arquivo);
        f.Importar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!"));
        QCOMPARE(
            conta(QStringLiteral(
                      "SELECT COUNT(*) FROM conta_produtor WHERE apolice = ? AND historico LIKE 'Pgto%'"),
                  {apolice}),
            credita ? 1 : 0);
        // In every case the line's 10,00 settles the receivable.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM docreceber WHERE nf = ? AND parc = ? AND valorpago = 10"),
                       {apolice, parcela}),
                 1);
    }

    // The panel under the gauge tells what the run does: the policy being settled, and at the end how
    // many lines were settled, credited and not found; after an error, that the run stopped.
    void painelDaImportacao() {
        RoteiroTeste roteiro;
        insereApolice(QStringLiteral("PA1"));
        QJsonArray a;
        linha(a, 3, QStringLiteral("PA1"), 1, QStringLiteral("10,00"), QStringLiteral("5,00"));
        linha(a, 4, QStringLiteral("PA9"), 1, QStringLiteral("10,00"), QStringLiteral("5,00")); // unknown
        linha(a, 5, QStringLiteral("PA1"), 6, QStringLiteral("10,00"), QStringLiteral("5,00")); // no credit
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("painel.xlsx")), a, &erro), qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        // The window is shown, so the panel label gets real paint events.
        QVERIFY(mostraAtivo(&f));
        QStringList pintados;
        // Records each text the panel has when it is painted, skipping repeats of the last one;
        // returning false lets painting go on.
        struct Olho : QObject {
            QStringList* textos;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint) {
                    const QString t = static_cast<QLabel*>(o)->text();
                    if (textos->isEmpty() || textos->last() != t)
                        *textos << t;
                }
                return false;
            }
        } olho;
        olho.textos = &pintados;
        f.Panel1->installEventFilter(&olho);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("painel.xlsx"));
        f.Importar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
        // The policy-in-progress text must be painted after "Dados Importados..." and must be
        // painted at all.
        const int processando = pintados.indexOf(QStringLiteral("Aguarde...Processando Apólice: PA1"));
        QVERIFY2(processando > pintados.indexOf(QStringLiteral("Dados Importados...")),
                 qPrintable(pintados.join('|')));
        QVERIFY(pintados.indexOf(QStringLiteral("Dados Importados...")) >= 0);
        // Three lines settled (PA1 installments 1 and 6, and PA9), one credit (PA1 installment 1),
        // one policy not found.
        QCOMPARE(f.Panel1->text(),
                 QStringLiteral("Importação Finalizada: 3 linhas baixadas, 1 crédito gerado, "
                                "1 não localizada"));
        auto* gauge = f.findChild<QProgressBar*>();
        QVERIFY(gauge);
        // At the end the gauge is full.
        QCOMPARE(gauge->value(), gauge->maximum());

        // A new run that stops before reading (a workbook that is not there): the last run's end and
        // full gauge are not left beside the new message.
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("nao existe.xlsx"));
        roteiro.limpa();
        f.Importar();
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(f.Panel1->text().isEmpty());
        QCOMPARE(gauge->value(), 0);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("painel.xlsx"));
        roteiro.limpa();

        // A cell that does not convert: the panel no longer reads as if the workbook were being read.
        a << QJsonArray{4, 15, QStringLiteral("R$")};
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("painel.xlsx")), a, &erro), qPrintable(erro));
        f.Importar();
        QCOMPARE(roteiro.textos().last(), QStringLiteral("Célula inválida: linha 4, coluna 15"));
        // All counts are 0: the bad cell stops the run before any line is counted.
        QCOMPARE(f.Panel1->text(),
                 QStringLiteral("Importação interrompida: 0 linhas baixadas, 0 créditos gerados, "
                                "0 não localizadas"));
        f.Panel1->removeEventFilter(&olho);
    }

    // The BRADESCO rules know the insurer by the codes 2 and 8. An office whose BRADESCO has another
    // code is told so before anything is written; one whose BRADESCO is code 8 imports as ever.
    void seguradoraDasRegras_data() {
        // The code under which the only insurer named exactly BRADESCO is registered.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("importa");
        QTest::newRow("código 1") << 1 << false;
        QTest::newRow("código 8") << 8 << true;
    }
    void seguradoraDasRegras() {
        QFETCH(int, codigo);
        QFETCH(bool, importa);
        RoteiroTeste roteiro;
        insereApolice(QStringLiteral("SR1"));
        // Only the insurer of `codigo` is named exactly BRADESCO while the test runs.
        Sql::executa(
            QStringLiteral("UPDATE clientes SET fantasia = CONCAT('X-', fantasia) WHERE codigo IN (2, 8)"));
        if (codigo == 8)
            Sql::executa(QStringLiteral("UPDATE clientes SET fantasia = 'BRADESCO' WHERE codigo = 8"));
        else
            Sql::executa(
                QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (?, 'BRADESCO S/A', "
                               "'BRADESCO')"),
                {codigo});
        // Deletes the clients added here, keeping the fixture codes, and restores both names, even
        // when a check fails.
        const auto restaura = qScopeGuard([] {
            Sql::executa(QStringLiteral("DELETE FROM clientes WHERE codigo NOT IN (0, 2, 8, 12, 13)"));
            Sql::executa(QStringLiteral("UPDATE clientes SET fantasia = 'BRADESCO' WHERE codigo = 2"));
            Sql::executa(QStringLiteral("UPDATE clientes SET fantasia = 'BRADESCO SAUDE' WHERE codigo = 8"));
        });
        QJsonArray a;
        linha(a, 3, QStringLiteral("SR1"), 1, QStringLiteral("10,00"), QStringLiteral("5,00"));
        // SR9 is unknown, yet its line still inserts a settled receivable.
        linha(a, 4, QStringLiteral("SR9"), 1, QStringLiteral("10,00"), QStringLiteral("5,00"));
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("regras.xlsx")), a, &erro), qPrintable(erro));
        const int creditos = conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor"));
        const int recebiveis = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("regras.xlsx"));
        f.Importar();
        if (importa) {
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
            // Code 8 imports: SR1's credit and two receivables paid 10.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), creditos + 1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf IN ('SR1', 'SR9') "
                                          "AND valorpago = 10")),
                     2);
        } else {
            // With code 1 the import is refused before writing, with a message that names the
            // code.
            QCOMPARE(
                roteiro.textos(),
                QStringList{QStringLiteral(
                    "O extrato BRADESCO não foi importado: as regras do extrato localizam a seguradora "
                    "BRADESCO pelos códigos 2 e 8, e a seguradora escolhida está cadastrada com o código 1. "
                    "Cadastre a BRADESCO com o código 2 (ou 8) antes de importar.")});
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), creditos);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), recebiveis);
        }
    }

    // Another station's rows make the server give up on a line (a deadlock, a lock waited for too long):
    // after a deadlock the line runs again and is written once; when it keeps failing, or at once after
    // a lock waited for too long, the import stops at that row of the statement, in the program's
    // words, with nothing of the line written.
    void conflitoNumaLinha_data() {
        QTest::addColumn<int>("erro");
        QTest::addColumn<int>("falhas");
        QTest::addColumn<bool>("passa");
        // 1213 rows stand for a deadlock and 1205 for a lock waited on too long, as the row names
        // say; falhas is how many inserts fail. Two deadlocks pass on retry, while a single
        // lock-wait failure already stops the import.
        QTest::newRow("deadlock passageiro") << 1213 << 2 << true;
        QTest::newRow("espera passageira") << 1205 << 1 << false;
        QTest::newRow("deadlock que não passa") << 1213 << 99 << false;
        QTest::newRow("espera que não passa") << 1205 << 99 << false;
    }
    void conflitoNumaLinha() {
        QFETCH(int, erro);
        QFETCH(int, falhas);
        QFETCH(bool, passa);
        RoteiroTeste roteiro;
        // The error and failure count go into the policy numbers, so each data row writes its own
        // rows in tables that are not emptied.
        const QString sufixo = QString::number(erro) + QString::number(falhas);
        const QString ap1 = QStringLiteral("C1-") + sufixo;
        const QString ap2 = QStringLiteral("C2-") + sufixo;
        insereApolice(ap1);
        insereApolice(ap2);
        // The receivables of both lines are missing: inserting them fails while @conflitos lasts, after
        // the line's producer credit was written.
        const QString gatilho = QStringLiteral("conflito_teste");
        // A trigger on docreceber inserts that, while the session variable @conflitos is above 0,
        // decreases it and signals SQLSTATE 40001 with the row's error number. It is made through
        // the client with DELIMITER, because its body contains semicolons.
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral("DELIMITER //\nCREATE TRIGGER `%1`.`%2` BEFORE INSERT ON `%1`.`docreceber` "
                               "FOR EACH ROW IF COALESCE(@conflitos, 0) > 0 THEN SET @conflitos = @conflitos "
                               "- 1; SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = %3, MESSAGE_TEXT = 'Deadlock "
                               "found when trying to get lock; try restarting transaction'; END IF //")
                    .arg(TestSupport::nomeBanco(), gatilho, QString::number(erro))),
            0);
        // Drops the trigger and resets the counter, even when a check fails.
        const auto remove = qScopeGuard([&] {
            TestSupport::executaCliente(
                QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`%2`").arg(TestSupport::nomeBanco(), gatilho));
            Sql::executa(QStringLiteral("SET @conflitos = 0"));
        });
        // @conflitos is a session variable set on this program's connection, so only the import's
        // inserts see it.
        Sql::executa(QStringLiteral("SET @conflitos = ?"), {falhas});
        QJsonArray a;
        linha(a, 3, ap1, 1, QStringLiteral("10,00"), QStringLiteral("5,00"));
        linha(a, 4, ap2, 1, QStringLiteral("20,00"), QStringLiteral("5,00"));
        QString texto;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("conflito.xlsx")), a, &texto),
                 qPrintable(texto));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("conflito.xlsx"));
        f.Importar();
        const auto escritos = [](const QString& apolice) {
            return QPair<int, int>(
                conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE apolice = ?"), {apolice}),
                conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = ?"), {apolice}));
        };
        if (passa) {
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
            // After passing deadlocks each line has its credit, its receivable and its log once.
            QCOMPARE(escritos(ap1), (QPair<int, int>(1, 1)));
            QCOMPARE(escritos(ap2), (QPair<int, int>(1, 1)));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico IN (?, ?)"),
                           {QStringLiteral("A: ") + ap1 + QStringLiteral(" - Parc. 1"),
                            QStringLiteral("A: ") + ap2 + QStringLiteral(" - Parc. 1")}),
                     2);
        } else {
            // The stop names statement row 3 and its policy; row 4 is never reached.
            QCOMPARE(roteiro.textos(),
                     QStringList{
                         QStringLiteral("A linha 3 do extrato (Apólice: %1) não foi baixada: outra estação "
                                        "está gravando os mesmos registros. As linhas anteriores estão "
                                        "baixadas; importe o extrato novamente para concluir.")
                             .arg(ap1)});
            QCOMPARE(escritos(ap1), (QPair<int, int>(0, 0)));
            QCOMPARE(escritos(ap2), (QPair<int, int>(0, 0)));
            QCOMPARE(f.Panel1->text(),
                     QStringLiteral("Importação interrompida: 0 linhas baixadas, 0 créditos "
                                    "gerados, 0 não localizadas"));
        }
    }

    void celulaInvalida_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        // An impossible date, a fractional installment and a non-numeric amount, each put in row
        // 4.
        QTest::newRow("data") << 6 << "2024131";
        QTest::newRow("parcela") << 11 << "2,5";
        QTest::newRow("valor") << 15 << "R$";
    }
    void celulaInvalida() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        RoteiroTeste roteiro;
        insereApolice(QStringLiteral("CI1"));
        QJsonArray a;
        linha(a, 3, QStringLiteral("CI1"), 1, QStringLiteral("10,00"), QStringLiteral("5,00"));
        linha(a, 4, QStringLiteral("CI1"), 2, QStringLiteral("10,00"), QStringLiteral("5,00"));
        // The extra triple for row 4 puts the bad text in the tested column.
        a << QJsonArray{4, coluna, texto};
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("ruim.xlsx")), a, &erro), qPrintable(erro));
        TFrmBaixarParcAut f(nullptr, m_ctx);
        preenche(f, QStringLiteral("BRADESCO"), QStringLiteral("ruim.xlsx"));
        const int recebiveis = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        f.Importar();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Célula inválida: linha 4, coluna %1").arg(coluna)});
        // Even row 3, which is valid, writes no receivable, and retorno is left empty.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), recebiveis);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM retorno")), 0);
    }
};

QUORVEL_TEST_MAIN(TstExtratoBradesco)
#include "tst_extratobradesco.moc"
