/*
 * Tests the commission and production/confirmation reports from two sides: the core functions that
 * split a commission, build the queries and rows and rewrite com1, and the three forms and menu
 * entries that drive them. initTestCase builds one test database with two branches, two insurers
 * and several sellers, and init empties the policy, schedule and receivable tables so each test
 * inserts only the rows it checks. Each query yields a title, a batched reader (emLotes) and rows.
 * comoDeTodasAsLinhas and ConfereRelatorioEmLotes check that the document read in batches matches
 * the one laid out from every row at once.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmComissaoAutoRE.h"
#include "production/individual_auto/UnitFrmComissaoInd.h"
#include "production/individual_auto/UnitFrmProducaoConfRel.h"
#include "production/individual_auto/core/RelatoriosComissao.h"
#include "reports/Relatorio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

namespace RC = RelatoriosComissao;

// The commission reports of the auto and individual lines and the production/confirmation report:
// statements, splits and rows over a small fixture, then the forms.
class TstRelatoriosComissao : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // m_sul exists only as a policy's branch; since ANA is never linked to it, its policies are
    // left out unless the filter names SUL explicitly.
    int m_norte = 0, m_sul = 0; // branches; the user is linked to NORTE only
    int m_alfa = 0, m_beta = 0; // insurers
    int m_joao = 0, m_ana = 0;  // sellers
    int m_cliente = 0;

    // Returns the last insert id, truncated to int; callers use it as the new row's key.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }

    // com1 is always stored as 99 so a test can tell a rewritten com1 from an untouched one. The
    // default premium 1000, comA 20 and descA 5 are the inputs of the "exemplo" auto split row.
    // Product and insured are fixed at 1 and m_cliente.
    int seguro(const QString& tipo, int status, const QDate& producao, int empresa, int seguradora,
               int vendedor, const QString& proposta, double premio = 1000, double comA = 20,
               double descA = 5, double com2 = 0) {
        return insere(
            QStringLiteral("INSERT INTO seguros (tipo, status_prop, producao, empresa, seguradora, vendedor, "
                           "segurado, produto, proposta, vlrcomissionado, comA, descA, com1, com2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 99, ?)"),
            {tipo, status, producao, empresa, seguradora, vendedor, m_cliente, proposta, premio, comA, descA,
             com2});
    }

    static double com1(int codigo) {
        return Sql::valor(QStringLiteral("SELECT com1 FROM seguros WHERE codigo = ?"), {codigo}).toDouble();
    }

    // Collects one field from each row, keeping the row order, so a whole column can be compared
    // against a QStringList.
    static QStringList coluna(const RC::Linhas& linhas, const char* campo) {
        QStringList l;
        for (const RC::Linha& r : linhas)
            l << r.value(QLatin1String(campo)).toString();
        return l;
    }

    // A January 2024 filter for ANA with no branch or insurer named, so the query falls back to
    // the user's branch and the title ends in " - NORTE". The text dates appear only in the title.
    RC::FiltroComissaoAuto filtroAuto(RC::Ramo ramo = RC::Ramo::Auto) const {
        RC::FiltroComissaoAuto f;
        f.inicio = QDate(2024, 1, 1);
        f.fim = QDate(2024, 1, 31);
        f.textoInicio = QStringLiteral("01/01/2024");
        f.textoFim = QStringLiteral("31/01/2024");
        f.ramo = ramo;
        f.usuario = QStringLiteral("ANA");
        return f;
    }

    // Inserts one receivable of type 'OU' with fixed emission and due dates. A null QDate in pgto
    // makes an installment still open.
    void docreceber(int cliente, int vendedor, const QString& doc, int parc, const QVariant& pgto,
                    double valor) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, vendedor, tipo, doc, parc, emissao, vencto, "
                           "pgto, valor) VALUES (?, ?, 'OU', ?, ?, '2024-01-01', '2024-01-01', ?, ?)"),
            {cliente, vendedor, doc, parc, pgto, valor});
    }

    // The report read a batch at a time lays out the pages of the same report over every row read first.
    static void comoDeTodasAsLinhas(const Relatorio::Documento& emLotes,
                                    const Relatorio::Definicao& definicao, const RC::Linhas& todas,
                                    const QDateTime& momento) {
        // The same definition is laid out over the rows read in one go at the same moment. Equal
        // page counts and equal texts mean the batching changed neither the pagination nor the
        // content.
        const Relatorio::Documento deTodas = definicao.monta(Relatorio::linhasDe(todas), momento);
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        QCOMPARE(emLotes.textos(), deTodas.textos());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The '5' values in the auto, individual and producao columns are ANA's settings for the
        // three reports.
        const int usuario = insere(QStringLiteral("INSERT INTO usuarios (nome, senha, auto, individual, "
                                                  "producao) VALUES ('ANA', 'x', '5', '5', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_norte = insere(QStringLiteral(
            "INSERT INTO empresas (nome, fantasia, ativo) VALUES ('NORTE LTDA', 'NORTE', 'S')"));
        m_sul = insere(
            QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('SUL LTDA', 'SUL', 'S')"));
        // ANA is linked to NORTE only, so "the user's branch" means NORTE everywhere below.
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?)"),
                     {usuario, m_norte});
        // Insurers are rows of the clientes table; their fantasia is the name the filters and
        // titles use.
        m_alfa = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
        m_beta = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SA', 'BETA')"));
        const QString vendedor = QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, apelido, "
                                                "funcao, ativo) VALUES (?, 'F', ?, ?, 'VENDEDOR', 'S')");
        // Sellers 3, 21 and 75 are the ones the individual report leaves out by default (see
        // comissaoInd).
        for (int c : {3, 21, 75})
            insere(vendedor, {c, QStringLiteral("FORA %1").arg(c), QStringLiteral("FORA")});
        m_joao = insere(vendedor, {100, QStringLiteral("JOAO"), QStringLiteral("JOAO")});
        m_ana = insere(vendedor, {101, QStringLiteral("ANA"), QStringLiteral("ANA")});
        // The sellers' keys are the explicit codigo values, so the fields are set to 100 and 101
        // directly.
        m_joao = 100;
        m_ana = 101;
        // Seller 102 shares the apelido JOAO with seller 100; producaoConf uses it to show how the
        // two are grouped.
        insere(vendedor, {102, QStringLiteral("JOAO OUTRO"), QStringLiteral("JOAO")});
        m_cliente = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO UM')"));
        // These are the parameters LeParametros reads: txadm 10 and comGA 2, the same values
        // divisaoAuto passes by hand.
        Sql::executa(QStringLiteral("UPDATE parametros SET txadm = 10, comGA = 2"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // These three tables are emptied before every test, so the rows of one test never reach the
    // counts or totals of the next. The fixture rows from initTestCase stay.
    void init() {
        for (const char* t : {"seguros", "com_prod_filial", "docreceber"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // --- Splits ----------------------------------------------------------------------------------

    void divisaoAuto_data() {
        QTest::addColumn<double>("premio");
        QTest::addColumn<double>("comA");
        QTest::addColumn<double>("descA");
        // The rows fit this chain: comissao = premio × (comA − descA)%, which is 1000 × 15% = 150.
        // The producer takes 70% (105), txadm 10% of the 45 left gives 4,50, comGA 2% of 40,50
        // gives 0,81, and the broker keeps 39,69.
        QTest::addColumn<QStringList>("esperado"); // comissão, produtor, imposto, ger. geral, corretora
        QTest::newRow("exemplo") << 1000.0 << 20.0 << 5.0
                                 << QStringList{"150,00", "105,00", "4,50", "0,81", "39,69"};
        QTest::newRow("com igual a desc")
            << 1000.0 << 10.0 << 10.0 << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
        // Rounds to cents at each step: 333.33 × 7% = 23.3331 gives 23,33, 70% gives 16,33, 10% of
        // 7,00 gives 0,70, and 2% of 6,30 (0.126) gives 0,13, which leaves 6,17.
        QTest::newRow("centavos") << 333.33 << 7.0 << 0.0
                                  << QStringList{"23,33", "16,33", "0,70", "0,13", "6,17"};
    }
    void divisaoAuto() {
        QFETCH(double, premio);
        QFETCH(double, comA);
        QFETCH(double, descA);
        QFETCH(QStringList, esperado);
        const RC::Divisao d =
            RC::DivisaoComissaoAuto(Dinheiro::deDouble(premio), Taxa::deDouble(comA), Taxa::deDouble(descA),
                                    RC::Parametros{Taxa::deDouble(10), Taxa::deDouble(2)});
        QCOMPARE((QStringList{d.comissao.formata(), d.produtor.formata(), d.imposto.formata(),
                              d.gerente.formata(), d.corretora.formata()}),
                 esperado);
    }

    void divisaoInd_data() {
        QTest::addColumn<double>("com2");
        QTest::addColumn<double>("txadm");
        // In every row the broker's share is 1000 less the other three, for example 1000 − 100 −
        // 30 − 47 = 823. The producer is com2% of the 1000 premium.
        QTest::addColumn<QStringList>("esperado"); // produtor, imposto, ger. geral, corretora
        QTest::newRow("exemplo") << 10.0 << 6.0 << QStringList{"100,00", "30,00", "47,00", "823,00"};
        QTest::newRow("sem com2") << 0.0 << 6.0 << QStringList{"0,00", "30,00", "47,00", "923,00"};
        QTest::newRow("txadm 0") << 10.0 << 0.0 << QStringList{"100,00", "0,00", "50,00", "850,00"};
    }
    void divisaoInd() {
        QFETCH(double, com2);
        QFETCH(double, txadm);
        QFETCH(QStringList, esperado);
        // The second parameter is left as an empty Taxa; only txadm varies here.
        const RC::Divisao d = RC::DivisaoComissaoInd(Dinheiro::deDouble(1000), Taxa::deDouble(com2),
                                                     RC::Parametros{Taxa::deDouble(txadm), Taxa()});
        QCOMPARE((QStringList{d.produtor.formata(), d.imposto.formata(), d.gerente.formata(),
                              d.corretora.formata()}),
                 esperado);
    }

    // --- Auto commission -------------------------------------------------------------------------

    // Listed: auto, active status, the period, the user's branch. com1 from the first schedule row, or
    // 0; unlisted policies keep theirs.
    void comissaoAuto() {
        // P1 and P2 are the only policies that meet every condition. P2 is dated on the last day
        // of the period to show that the end date is included.
        const QDate jan(2024, 1, 10);
        const int listado = seguro("03", 1, jan, m_norte, m_alfa, m_joao, "P1");
        const int semTabela = seguro("03", 1, QDate(2024, 1, 31), m_norte, m_beta, m_joao, "P2");
        const int cancelado = seguro("03", 7, jan, m_norte, m_alfa, m_joao, "P3");
        const int outraFilial = seguro("03", 1, jan, m_sul, m_alfa, m_joao, "P4");
        const int fora = seguro("03", 1, QDate(2024, 2, 1), m_norte, m_alfa, m_joao, "P5");
        const int vidas = seguro("07", 1, jan, m_norte, m_alfa, m_joao, "P6");
        const int vidasColetivo = seguro("17", 1, jan, m_norte, m_alfa, m_joao, "P7");
        // The schedule row for SUL (com1 15) matches P1's insurer and seller but not its branch,
        // so P1 must get the NORTE rate of 12.
        Sql::executa(
            QStringLiteral("INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1) "
                           "VALUES (?, ?, ?, 1, 12), (?, ?, ?, 1, 15)"),
            {m_alfa, m_joao, m_norte, m_alfa, m_joao, m_sul});

        const RC::Consulta c = RC::ConsultaComissaoAuto(filtroAuto());
        QCOMPARE(c.titulo,
                 QStringLiteral("Relatório de Comissões de Auto em 01/01/2024 à 31/01/2024 - NORTE"));
        // The rewrite returns the number of listed policies it updated: P1 gets 12 from the
        // schedule and P2, with no BETA row, gets 0.
        QCOMPARE(RC::AtualizaCom1(c), 2);
        QCOMPARE(com1(listado), 12.0);
        QCOMPARE(com1(semTabela), 0.0);
        // The cancelled, other-branch, February and life policies keep the 99 they were inserted
        // with.
        for (int naoListado : {cancelado, outraFilial, fora, vidas})
            QCOMPARE(com1(naoListado), 99.0);
        const RC::Linhas linhas = RC::LinhasComissaoAuto(c, RC::LeParametros());
        QCOMPARE(coluna(linhas, "proposta"), QStringList({"P1", "P2"}));
        // The rows hold plain numbers with a dot, unlike the formatted split strings. Both
        // policies show 0.81 because the split uses comA and descA, not com1.
        QCOMPARE(coluna(linhas, "gerente"), QStringList({"0.81", "0.81"}));
        // A fixed moment keeps the page header the same in both documents being compared.
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        comoDeTodasAsLinhas(
            DocumentoComissaoAutoRE(c.titulo, std::make_shared<const LinhasEmLotes>(c.emLotes), momento),
            DefinicaoComissaoAutoRE(c.titulo), linhas, momento);

        // The Vidas line lists types 07 and 17, which the Auto line left out. An empty Parametros
        // is enough when only the codes are read.
        const RC::Consulta v = RC::ConsultaComissaoAuto(filtroAuto(RC::Ramo::Vidas));
        QCOMPARE(coluna(RC::LinhasComissaoAuto(v, {}), "codigo"),
                 QStringList({QString::number(vidas), QString::number(vidasColetivo)}));

        // A branch named in the filter replaces the user's branch, so the SUL policy P4 is listed
        // even though ANA is not linked to SUL. The insurer adds its own suffix to the title.
        RC::FiltroComissaoAuto f = filtroAuto();
        f.filial = QStringLiteral("SUL");
        f.seguradora = QStringLiteral("ALFA");
        const RC::Consulta sul = RC::ConsultaComissaoAuto(f);
        QVERIFY(sul.titulo.endsWith(QStringLiteral(" - SUL - Seguradora: ALFA")));
        QCOMPARE(coluna(RC::LinhasComissaoAuto(sul, {}), "proposta"), QStringList({"P4"}));
    }

    void nomesDesconhecidos() {
        RC::FiltroComissaoAuto f = filtroAuto();
        f.filial = QStringLiteral("LESTE");
        // A branch or insurer name that matches no record makes the query throw
        // std::invalid_argument rather than list nothing.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RC::ConsultaComissaoAuto(f));
        // The branch is cleared first, so only the unknown insurer can cause the second throw.
        f.filial.clear();
        f.seguradora = QStringLiteral("GAMA");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RC::ConsultaComissaoAuto(f));
        RC::FiltroProducaoConf p;
        p.filial = QStringLiteral("LESTE");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RC::ConsultaProducaoConf(p));
    }

    // A user linked to no branch: nothing listed, nothing rewritten.
    void usuarioSemFilial() {
        // SEMFILIAL has no usuarios_empresa row, so a filter without a branch has no branch to
        // fall back on.
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('SEMFILIAL', 'x', '5')"));
        const int s = seguro("03", 1, QDate(2024, 1, 10), m_norte, m_alfa, m_joao, "P1");
        RC::FiltroComissaoAuto f = filtroAuto();
        f.usuario = QStringLiteral("SEMFILIAL");
        QCOMPARE(RC::AtualizaCom1(RC::ConsultaComissaoAuto(f)), 0);
        QCOMPARE(com1(s), 99.0);
    }

    // --- Individual commission -------------------------------------------------------------------

    void comissaoInd() {
        const QDate jan(2024, 1, 10);
        // I1 has status 8 and com2 10; the status only changes the result when it is listed or
        // not.
        seguro("02", 8, jan, m_norte, m_alfa, m_joao, "I1", 1000, 0, 0, 10);
        for (int fora : {3, 21, 75})
            seguro("02", 1, jan, m_norte, m_alfa, fora, QStringLiteral("F%1").arg(fora));
        seguro("05", 1, jan, m_norte, m_alfa, m_joao, "A1");
        // LeParametros at the rows call below reads this txadm of 6, and the value is put back to
        // 10 only after that read, for the tests that follow.
        Sql::executa(QStringLiteral("UPDATE parametros SET txadm = 6"));
        RC::FiltroComissaoInd f;
        f.inicio = QDate(2024, 1, 1);
        f.fim = QDate(2024, 1, 31);
        f.textoInicio = QStringLiteral("01/01/2024");
        f.textoFim = QStringLiteral("31/01/2024");
        f.usuario = QStringLiteral("ANA");
        const RC::Consulta c = RC::ConsultaComissaoInd(f);
        QCOMPARE(
            c.titulo,
            QStringLiteral("Relatório de Comissões do Plano Individual em 01/01/2024 à 31/01/2024 - NORTE"));
        const RC::Linhas linhas = RC::LinhasComissaoInd(c, RC::LeParametros());
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        comoDeTodasAsLinhas(
            DocumentoComissaoInd(c.titulo, std::make_shared<const LinhasEmLotes>(c.emLotes), momento),
            DefinicaoComissaoInd(c.titulo), linhas, momento);
        Sql::executa(QStringLiteral("UPDATE parametros SET txadm = 10"));
        QCOMPARE(coluna(linhas, "proposta"),
                 QStringList({"I1"})); // a cancelled one too; sellers 3, 21, 75 never
        // compct is already formatted with one decimal. The 1000, 100, 30, 47 and 823 below are
        // the same numbers as the "exemplo" row of divisaoInd.
        QCOMPARE(coluna(linhas, "compct"), QStringList({"50,0"}));
        QCOMPARE((QStringList{coluna(linhas, "comissao").value(0), coluna(linhas, "produtor").value(0),
                              coluna(linhas, "imposto").value(0), coluna(linhas, "gerente").value(0),
                              coluna(linhas, "corretora").value(0)}),
                 QStringList({"1000", "100", "30", "47", "823"}));
        // The sellers left out are a setting.
        qputenv("QUORVEL_PRODUTORES_FORA_COMISSAO", "3,75");
        // Setting the variable replaces the default list: with only 3 and 75 excluded, F21 now
        // appears next to I1.
        QCOMPARE(coluna(RC::LinhasComissaoInd(RC::ConsultaComissaoInd(f), {}), "proposta"),
                 QStringList({"F21", "I1"}));
        // Unsetting it restores the default exclusion for the later tests.
        qunsetenv("QUORVEL_PRODUTORES_FORA_COMISSAO");
        f.adesao = true;
        // With adesao set, only type 05 is listed (A1), and the title names Adesão in place of
        // Plano Individual.
        const RC::Consulta a = RC::ConsultaComissaoInd(f);
        QVERIFY(a.titulo.startsWith(QStringLiteral("Relatório de Comissões do Adesão em ")));
        QCOMPARE(coluna(RC::LinhasComissaoInd(a, {}), "proposta"), QStringList({"A1"}));
    }

    // --- Production/confirmation -----------------------------------------------------------------

    void producaoConf() {
        const QDate jan(2024, 1, 10);
        seguro("02", 1, jan, m_norte, m_alfa, m_joao, "100");
        seguro("02", 7, jan, m_norte, m_alfa, m_joao, "200"); // declined
        seguro("02", 1, jan, m_sul, m_beta, m_ana, "300");
        // Reusing number 100 at BETA checks that receivables are matched to a proposal at the same
        // insurer. Otherwise JOAO's ALFA amounts would be counted twice.
        seguro("02", 1, jan, m_norte, m_beta, m_joao, "100"); // the same number at another insurer
        // 10.005 leaves a half cent, so the rounding of the total shows in the result.
        docreceber(m_alfa, m_joao, "100", 1, QDate(2024, 1, 1), 10.005);
        docreceber(m_alfa, m_joao, "100", 6, QDate(2024, 1, 31), 20);
        docreceber(m_alfa, m_joao, "100", 7, QDate(2024, 1, 15), 1000);                    // installment 7
        docreceber(m_alfa, m_joao, "100", 2, QVariant(QMetaType(QMetaType::QDate)), 1000); // open
        docreceber(m_alfa, m_joao, "100", 3, QDate(2024, 2, 1), 1000);                     // after the period
        docreceber(m_alfa, m_joao, "200", 1, QDate(2024, 1, 5), 1000); // declined proposal
        docreceber(m_alfa, m_joao, "999", 1, QDate(2024, 1, 5), 1000); // no proposal
        docreceber(m_beta, m_ana, "300", 1, QDate(2024, 1, 5), 50);
        // This receivable belongs to seller 102, another seller with the apelido JOAO.
        docreceber(m_alfa, 102, "100", 4, QDate(2024, 1, 6), 5); // another seller named JOAO
        RC::FiltroProducaoConf f;
        f.inicio = QDate(2024, 1, 1);
        f.fim = QDate(2024, 1, 31);
        f.textoInicio = QStringLiteral("01/01/2024");
        f.textoFim = QStringLiteral("31/01/2024");
        RC::Consulta c = RC::ConsultaProducaoConf(f);
        QCOMPARE(c.titulo, QStringLiteral("Relatório de Produção/Confirmação em 01/01/2024 à 31/01/2024"));
        RC::Linhas l = RC::LinhasProducaoConf(c);
        QCOMPARE(coluna(l, "apelido"), QStringList({"ANA", "JOAO"}));
        // JOAO's total is 10.005 (installment 1 on the first day) + 20 (installment 6 on the last
        // day) + 5 (seller 102), which gives 35.005 and rounds to 35.01. Left out are installment
        // 7, the open installment, the payment after the period, the declined proposal and the
        // document with no proposal. ANA's 50 comes from proposal 300.
        QCOMPARE(coluna(l, "valor"), QStringList({"50", "35.01"}));

        f.analitico = true;
        f.seguradora = QStringLiteral("ALFA");
        f.filial = QStringLiteral("NORTE");
        c = RC::ConsultaProducaoConf(f);
        QVERIFY(c.titulo.endsWith(QStringLiteral(" - Seguradora: ALFA - Filial: NORTE")));
        l = RC::LinhasProducaoConf(c);
        // The analytic rows list installments 1, 4 and 6: the included ALFA/NORTE receivables,
        // with seller 102's one among them.
        QCOMPARE(coluna(l, "parc"), QStringList({"1", "4", "6"}));
        QCOMPARE(coluna(l, "fantasia"), QStringList({"ALFA", "ALFA", "ALFA"}));
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        comoDeTodasAsLinhas(DocumentoProducaoConf(c, true, momento), DefinicaoProducaoConf(c.titulo, true), l,
                            momento);
        f.seguradora.clear();
        f.filial.clear();
        // The same analytic layout is checked again without the insurer and branch filters, so the
        // batched reader is compared over every included receivable.
        c = RC::ConsultaProducaoConf(f);
        comoDeTodasAsLinhas(DocumentoProducaoConf(c, true, momento), DefinicaoProducaoConf(c.titulo, true),
                            RC::LinhasProducaoConf(c), momento);
    }

    // The three listings over more rows than the batches they hold, read at the moment they opened while
    // another station writes (the shared check of the batched reports).
    void relatoriosDeUmMomento() {
        // Generates 6800 policies from the seq_1_to_6800 sequence. Even numbers are type 02 and
        // odd are type 03; status runs 1 to 6 and dates cover every January day. Every third row
        // is ALFA and every fifth is ANA, giving each report more rows than it holds in one batch.
        Sql::executa(
            QStringLiteral(
                "INSERT INTO seguros (tipo, status_prop, producao, empresa, seguradora, vendedor, segurado, "
                "produto, proposta, vlrcomissionado, comA, descA, com1, com2) "
                "SELECT IF(seq % 2 = 0, '02', '03'), 1 + seq % 6, DATE_ADD('2024-01-01', INTERVAL seq % 31 "
                "DAY), "
                "?, IF(seq % 3 = 0, ?, ?), IF(seq % 5 = 0, ?, ?), ?, 1, CONCAT('M', seq), (seq * 37) % 5000 "
                "/ 10, "
                "10 + seq % 20, seq % 5, 99, seq % 15 FROM seq_1_to_6800"),
            {m_norte, m_alfa, m_beta, m_ana, m_joao, m_cliente});
        // One receivable per type-02 policy, numbered after the proposal and paid on a January
        // day, to feed the production/confirmation listing.
        Sql::executa(QStringLiteral(
            "INSERT INTO docreceber (cliente, vendedor, tipo, doc, parc, emissao, vencto, pgto, valor) "
            "SELECT S.seguradora, S.vendedor, 'OU', S.proposta, 1 + S.codigo % 6, '2024-01-01', "
            "'2024-01-01', "
            "DATE_ADD('2024-01-01', INTERVAL S.codigo % 31 DAY), (S.codigo * 13) % 9000 / 10 "
            "FROM seguros S WHERE S.tipo = '02'"));
        Sql::executa(QStringLiteral("ANALYZE TABLE seguros, docreceber")); // the joins by their indexes
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        Relatorio::instalaSaida(nullptr);
        // Describes another station's writes to seguros rows picked by codigo modulo conditions.
        // They raise the premium, comA and com2 and add an R to the proposal, so any row read
        // after the report opened would differ from the expected document.
        const EscritaOutraEstacao propostas{
            QStringLiteral("seguros"),
            QStringLiteral("codigo"),
            QStringLiteral("codigo % 97 = 5"),
            QStringLiteral("codigo % 89 = 7"),
            QStringLiteral("vlrcomissionado = vlrcomissionado + 1000, comA = comA + 1, com2 = com2 + 1, "
                           "proposta = CONCAT(proposta, 'R')"),
            QStringLiteral("codigo % 83 = 11")};

        const RC::Consulta a = RC::ConsultaComissaoAuto(filtroAuto());
        // The expected document is laid out from all rows read at once. The lambda builds the
        // batched document from whatever reader the check supplies.
        ConfereRelatorioEmLotes(
            a.emLotes,
            DefinicaoComissaoAutoRE(a.titulo).monta(
                Relatorio::linhasDe(RC::LinhasComissaoAuto(a, RC::LeParametros())), momento),
            40,
            [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                return DocumentoComissaoAutoRE(a.titulo, std::move(linhas), momento);
            },
            propostas);
        // Stops after the first report that fails, so its failure is not buried under the next
        // reports' messages.
        if (QTest::currentTestFailed())
            return;

        // No text dates are set here, because the expected and batched documents are built from
        // the same consulta and share its title.
        RC::FiltroComissaoInd ind;
        ind.inicio = QDate(2024, 1, 1);
        ind.fim = QDate(2024, 1, 31);
        ind.usuario = QStringLiteral("ANA");
        const RC::Consulta i = RC::ConsultaComissaoInd(ind);
        ConfereRelatorioEmLotes(
            i.emLotes,
            DefinicaoComissaoInd(i.titulo).monta(
                Relatorio::linhasDe(RC::LinhasComissaoInd(i, RC::LeParametros())), momento),
            40,
            [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                return DocumentoComissaoInd(i.titulo, std::move(linhas), momento);
            },
            propostas);
        if (QTest::currentTestFailed())
            return;

        RC::FiltroProducaoConf conf;
        conf.inicio = QDate(2024, 1, 1);
        conf.fim = QDate(2024, 1, 31);
        conf.analitico = true;
        const RC::Consulta p = RC::ConsultaProducaoConf(conf);
        // The production listing reads docreceber, so the other station's writes here target
        // receivables by cod and raise their value.
        ConfereRelatorioEmLotes(p.emLotes,
                                DefinicaoProducaoConf(p.titulo, true)
                                    .monta(Relatorio::linhasDe(RC::LinhasProducaoConf(p)), momento),
                                40,
                                [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                                    return DocumentoProducaoConfAnalitico(p.titulo, std::move(linhas),
                                                                          momento);
                                },
                                {QStringLiteral("docreceber"), QStringLiteral("cod"),
                                 QStringLiteral("cod % 97 = 5"), QStringLiteral("cod % 89 = 7"),
                                 QStringLiteral("valor = valor + 1000"), QStringLiteral("cod % 83 = 11")});
    }

    // --- Forms -----------------------------------------------------------------------------------

    void menuAbreOsTres() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu);
        const QList<QPair<const char*, const char*>> entradas = {
            {"RelatriodeComissoAutoRE1", "TFrmComissaoAutoRE"},
            {"RelatriodeComissoAutoREConsrcio1", "TFrmComissaoInd"},
            {"ProduoConfirmao1", "TFrmProducaoConfRel"}};
        for (const auto& e : entradas) {
            QString aberto;
            // The menu entry opens its form modally and executa blocks until that form closes.
            // This zero-delay timer therefore runs inside the modal loop, records the form's class
            // and closes it so executa can return.
            QTimer::singleShot(0, this, [&aberto] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    aberto = QString::fromLatin1(w->metaObject()->className());
                    w->close();
                }
            });
            QCOMPARE(menu->executa(QLatin1String(e.first)), ResultadoAcesso::Permitido);
            QCOMPARE(aberto, QLatin1String(e.second));
        }
        // Opening the three forms showed no message.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The auto commission form: a missing date reads and writes nothing; a run rewrites and previews.
    void formComissaoAuto() {
        RoteiroTeste roteiro;
        const int s = seguro("03", 1, QDate(2024, 1, 10), m_norte, m_alfa, m_joao, "P1");
        TFrmComissaoAutoRE f(nullptr, m_ctx);
        f.show();
        // Only the user's branch is offered, since ANA is linked to NORTE alone.
        QCOMPARE(f.cbfilial->count(), 1);
        QList<Relatorio::Documento> docs;
        // Captures each document instead of sending it out, so the test can inspect what the form
        // produced.
        Relatorio::instalaSaida([&docs](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        f.meproducaoini->setText(QStringLiteral("01/01/2024"));
        // With only the start date set, the form shows the message and stops before the com1
        // rewrite.
        f.visualizar();
        QCOMPARE(roteiro.textos(), QStringList({"Digite o Período da Produção!"}));
        QCOMPARE(com1(s), 99.0);
        f.meproducaofin->setText(QStringLiteral("31/01/2024"));
        f.cbseguradora->setEditText(QStringLiteral("GAMA"));
        // An unknown insurer is rejected with a message before anything is written.
        f.visualizar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Seguradora não Cadastrada!"));
        QCOMPARE(com1(s), 99.0);
        f.cbseguradora->setEditText(QString());
        f.visualizar();
        Relatorio::instalaSaida({});
        QCOMPARE(docs.size(), 1);
        // The full run rewrote com1 to 0, because init emptied com_prod_filial and the policy has
        // no schedule row.
        QCOMPARE(com1(s), 0.0);
        const Relatorio::Documento& d = docs.first();
        QCOMPARE(d.orientacao, Relatorio::Orientacao::Paisagem);
        const QStringList t = d.textos();
        for (const char* e : {"Relatório de Comissões de Auto em 01/01/2024 à 31/01/2024 - NORTE",
                              "Nome do Segurado", "Ger. Geral", "QTD:", "Total . . . :", "1.000,00", "150,00",
                              "39,69", "Data/Hora:", "Pág:", "Halven Sistemas"})
            QVERIFY2(t.contains(QString::fromUtf8(e)), e);
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(d, dir.filePath(QStringLiteral("auto.pdf"))));
        // Only the two validation messages above were shown; the successful run and the PDF added
        // none.
        QCOMPARE(roteiro.quantidade(), 2);
    }

    void formComissaoIndEProducaoConf() {
        RoteiroTeste roteiro;
        seguro("02", 1, QDate(2024, 1, 10), m_norte, m_alfa, m_joao, "100", 1000, 0, 0, 10);
        docreceber(m_alfa, m_joao, "100", 1, QDate(2024, 1, 5), 70);
        QList<Relatorio::Documento> docs;
        Relatorio::instalaSaida([&docs](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        {
            TFrmComissaoInd f(nullptr, m_ctx);
            f.show();
            f.visualizar();
            QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Digite o Período da Produção!"));
            f.meproducaoini->setText(QStringLiteral("01/01/2024"));
            f.meproducaofin->setText(QStringLiteral("31/01/2024"));
            f.visualizar();
        }
        {
            TFrmProducaoConfRel f(nullptr, m_ctx);
            f.show();
            QVERIFY(f.rbABC->isChecked());
            // Unlike the commission form, this form returns silently when the dates are missing.
            f.visualizar(); // no dates: nothing, no message
            f.meproducaoini->setText(QStringLiteral("01/01/2024"));
            f.meproducaofin->setText(QStringLiteral("31/01/2024"));
            f.visualizar();
            f.rbgeral->setChecked(true);
            f.visualizar();
        }
        Relatorio::instalaSaida({});
        // The one message is the individual form's missing-date warning.
        QCOMPARE(roteiro.quantidade(), 1);
        // The three documents are the individual report and two runs of the production form:
        // rbABC's layout first and rbgeral's after.
        QCOMPARE(docs.size(), 3);
        const QStringList ind = docs[0].textos();
        for (const char* e : {"50,0", "100,00", "QTD:"})
            QVERIFY2(ind.contains(QString::fromUtf8(e)), e);
        QCOMPARE(docs[1].titulo, QStringLiteral("Relatório - Recebimento"));
        QVERIFY(docs[1].textos().contains(QStringLiteral("Total Geral")));
        const QStringList analitico = docs[2].textos();
        // The analytic run groups by seller with subtotals and shows the single 70,00 receivable
        // of proposal 100.
        for (const char* e : {"Vendedor(a):", "JOAO", "Sub-Total:", "Total Geral:", "70,00"})
            QVERIFY2(analitico.contains(QString::fromUtf8(e)), e);
        QTemporaryDir dir;
        for (int i = 0; i < 3; ++i)
            QVERIFY(Relatorio::gravaPdf(docs[i], dir.filePath(QStringLiteral("r%1.pdf").arg(i))));
    }
};

QUORVEL_TEST_MAIN(TstRelatoriosComissao)
#include "tst_relatorioscomissao.moc"
