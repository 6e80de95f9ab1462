/*
 * Tests the automatic settlement of insurers' commission statements, one data row per spreadsheet
 * layout. Each test builds a workbook as a JSON list of [row, column, text] cells, placed where a
 * Layout says that insurer keeps each value. It saves the workbook under the work directory set in
 * initTestCase and drives the settlement form through importa. Assertions then read back the
 * retorno, conta_produtor, docreceber and rastro tables. The database and fixture are created once
 * and shared by every slot, so contracts accumulate, and each layout keeps its rows apart by its
 * own key prefix and client code.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmBaixarParcAut.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ExtratoComissoes.h"
#include "data/Sql.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Where each statement keeps its values, as the insurers send them.
struct Layout {
    // Must equal the insurer's clientes.fantasia, which is what importa types into the form's
    // insurer box; codigo is that client's code.
    QString fantasia;
    int codigo;
    // Subfolder of the work directory holding the layout's workbooks; empty means the work
    // directory itself.
    QString pasta;
    // primeira is the first data row; the others are column numbers, and 0 means the layout has no
    // such column, so linha writes no cell for it.
    int primeira, chave, parcela, data, base, doc, desc, obs; // parcela 0: HDI's column-4 text
    int escala;                                               // amounts written × escala
    QString prefixo;                                          // keys of this layout's contracts
    // porProposta: contracts are matched by proposal rather than by policy; contem: the key sits
    // inside the proposal, which insereContrato wraps around it.
    bool porProposta, contem;
};

// Fields in declaration order; e.g. kAmil starts at row 15, key in column 3, installment 6, no
// date, base 16, amount 9, net 17, note 18.
const Layout kUnihosp{"UNIHOSP", 20, "", 7, 2, 4, 6, 8, 9, 0, 0, 1, "UN", true, false};
const Layout kHumana{"HUMANA SAUDE", 21, "", 2, 7, 20, 16, 22, 25, 0, 0, 1, "HU", false, false};
const Layout kCnu{"CNU", 22, "", 2, 3, 15, 0, 16, 18, 0, 0, 1, "CN", false, false};
const Layout kAmil{"AMIL", 23, "Amil", 15, 3, 6, 0, 16, 9, 17, 18, 1, "AM", true, false};
// ALLCARE writes amounts as whole cents, and its note column 5 carries the operator text that
// allcareOperadora relies on.
const Layout kAllcare{"ALLCARE", 24, "ALLCARE", 15, 6, 11, 0, 20, 15, 21, 5, 100, "AC", true, true};
// HDI has no installment column: key and installment share the text of column 4, and its date sits
// in column 3.
const Layout kHdi{"HDI SEGUROS", 25, "HDI", 3, 4, 0, 3, 6, 8, 0, 0, 1, "HD", false, false};

// Linear search by trade name; any other name aborts the whole run through qFatal, so data rows
// must use one of these six names.
const Layout& layout(const QString& nome) {
    for (const Layout* l : {&kUnihosp, &kHumana, &kCnu, &kAmil, &kAllcare, &kHdi})
        if (l->fantasia == nome)
            return *l;
    qFatal("layout");
}

// E.g. 150.0 gives "15000" with escala 100 and "150,00" otherwise, the comma decimal form the
// other layouts use.
QString valorTexto(double v, int escala) {
    if (escala == 100)
        return QString::number(qRound64(v * 100));
    return QString::number(v, 'f', 2).replace('.', ',');
}

// One statement line; an amount below 0 leaves its cell empty.
void linha(QJsonArray& a, const Layout& l, int r, const QString& chave, int parcela, double base, double doc,
           double desc, const QString& obs = QStringLiteral("LCAR")) {
    // E.g. key HD0001, installment 2 gives "HDI-0000000HD0001-ENDOSSO-02/12"; celulaInvalida
    // breaks this shape to test rejection.
    if (l.parcela == 0) {
        a << QJsonArray{r, l.chave,
                        QStringLiteral("HDI-0000000") + chave + QStringLiteral("-ENDOSSO-0") +
                            QString::number(parcela) + QStringLiteral("/12")};
    } else {
        a << QJsonArray{r, l.chave, chave} << QJsonArray{r, l.parcela, QString::number(parcela)};
    }
    // Layouts without a date column leave the settlement date to the form's payment date, which
    // layouts checks.
    if (l.data)
        a << QJsonArray{r, l.data, QStringLiteral("02/05/2024")};
    // Passing base -1 is how the k2 line gets its empty amount cell.
    if (base >= 0)
        a << QJsonArray{r, l.base, valorTexto(base, l.escala)};
    a << QJsonArray{r, l.doc, valorTexto(doc, l.escala)};
    if (l.desc)
        a << QJsonArray{r, l.desc, valorTexto(desc, l.escala)};
    if (l.obs)
        a << QJsonArray{r, l.obs, obs};
}

} // namespace

// m_ctx is the session passed to every form, set to user ANA at branch 1 in initTestCase.
class TstExtratoLayouts : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // All workbooks are written here; the directory is removed with the test object.
    QTemporaryDir m_trabalho;

    // A contract of the layout's insurer; the key is its proposal or its policy as the layout reads it.
    void insereContrato(const Layout& l, const QString& chave, int seguradora = 0) {
        // E.g. UN0001 gives proposal UN0001 and policy APUN0001; HU0001 gives PRHU0001 and HU0001;
        // AC0001 gives X-AC0001-9 and APAC0001.
        const QString proposta = l.contem ? QStringLiteral("X-") + chave + QStringLiteral("-9")
                                          : (l.porProposta ? chave : QStringLiteral("PR") + chave);
        const QString apolice = l.porProposta ? QStringLiteral("AP") + chave : chave;
        // Every contract has vendor 7, insured 1, commissioned value 2000, rates 10, 5, 4, 3 and
        // desccom 10; the credit figures checked in layouts derive from these.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, apolice, "
                           "seguradora, vendedor, producao, empresa, vlrcomissionado, com1, com2, com3, "
                           "com4, desccom) VALUES ('01', 1, 'ANA', 102, ?, ?, ?, 7, '2024-01-10', 3, "
                           "2000, 10, 5, 4, 3, 10)"),
            {proposta, apolice, seguradora ? seguradora : l.codigo});
    }
    // Matches by substring so it finds the stored proposal whatever insereContrato wrapped around
    // the key; the lowest codigo wins.
    QString proposta(const QString& chave) {
        return Sql::valor(QStringLiteral(
                              "SELECT proposta FROM seguros WHERE proposta LIKE ? ORDER BY codigo LIMIT 1"),
                          {QStringLiteral("%") + chave + QStringLiteral("%")})
            .toString();
    }

    // Fills the form as a user would: insurer by trade name, payment date 10/05/2024, account by
    // description, and a file name relative to the layout's folder.
    void importa(const Layout& l, const QString& arquivo) {
        TFrmBaixarParcAut f(nullptr, m_ctx);
        f.cbseguradora->setEditText(l.fantasia);
        f.mepagto->setText(QStringLiteral("10/05/2024"));
        f.cbconta->setEditText(QStringLiteral("BANCO DO BRASIL"));
        f.cb1->setEditText(arquivo);
        f.Importar();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        // Points the workbook folders at the temporary directory before any form runs.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // Only layouts with a nonempty pasta need a subfolder.
        for (const char* p : {"Amil", "ALLCARE", "HDI"})
            QVERIFY(QDir(m_trabalho.path()).mkpath(QString::fromLatin1(p)));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        // Clients 20 to 25 carry the layouts' codigo and fantasia; 26 is the operator insurer of
        // allcareOperadora. Supplier 30 is the one expected to take the sector PME credit of 35
        // set in vlrsetorpme, and MARIA SEGURADA is the insured named in receivables and audit
        // notes.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (20, 'UNIHOSP SAUDE', 'UNIHOSP'), "
            "(21, 'HUMANA', 'HUMANA SAUDE'), (22, 'CNU', 'CNU'), (23, 'AMIL', 'AMIL'), (24, 'ALLCARE', "
            "'ALLCARE'), "
            "(25, 'HDI', 'HDI SEGUROS'), (26, 'OPERADORA', 'OPERADORA 50X')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 20)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, com2setorPME, contato) "
            "VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S', 'N', NULL), "
            "(30, 'F', 'SETOR UM', 'SETOR1', 'PME', 'S', 'S', 'ANA')",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('001', 'BANCO DO BRASIL')",
            "INSERT INTO seguros_clientes (codigo, nome) VALUES (1, 'MARIA SEGURADA')",
            "UPDATE parametros SET vlrsetorpme = 35",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // One statement per layout: a new receivable, an existing one, installment 4, an unknown key, and a
    // contract whose credit exists already (with an empty amount cell).
    void layouts_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<bool>("desfecho");     // the outcome goes to retorno.obs
        QTest::addColumn<int>("ultimaParcela"); // the last installment credited
        QTest::addColumn<bool>("sobreBase");    // credit on the line's base, premio = the line's amount
        QTest::addColumn<bool>("desconto");     // desccom on installment 2
        QTest::addColumn<bool>("setor");        // sector credit on installment 2
        QTest::addColumn<double>("pagoExiste"); // the existing receivable: valorpago and liquido after
        QTest::addColumn<double>("liquidoExiste");
        QTest::addColumn<bool>("pagaDesconto"); // the statement's net amount is what is paid
        QTest::addColumn<QString>("historico"); // audit prefix
        // Without sobreBase, credit comes from the contract's 2000 at its rate: 200 for
        // installment 1 and 100 for installment 2. With it, credit comes from the line's base of
        // 1000: 100 and 50.
        QTest::newRow("UNIHOSP") << "UNIHOSP" << true << 5 << false << true << true << 77.0 << 77.0 << false
                                 << "A: ";
        QTest::newRow("HUMANA") << "HUMANA SAUDE" << true << 3 << false << false << false << 100.0 << 77.0
                                << false << "A: ";
        QTest::newRow("CNU") << "CNU" << true << 3 << false << false << false << 100.0 << 77.0 << false
                             << "A: ";
        QTest::newRow("AMIL") << "AMIL" << false << 5 << true << false << true << 90.0 << 90.0 << true
                              << "P: ";
        QTest::newRow("ALLCARE") << "ALLCARE" << false << 5 << true << false << false << 90.0 << 90.0 << true
                                 << "P: ";
        QTest::newRow("HDI") << "HDI SEGUROS" << true << 5 << false << true << false << 100.0 << 100.0
                             << false << "A: ";
    }
    void layouts() {
        QFETCH(QString, fantasia);
        QFETCH(bool, desfecho);
        QFETCH(int, ultimaParcela);
        QFETCH(bool, sobreBase);
        QFETCH(bool, desconto);
        QFETCH(bool, setor);
        QFETCH(double, pagoExiste);
        QFETCH(double, liquidoExiste);
        QFETCH(bool, pagaDesconto);
        QFETCH(QString, historico);
        const Layout& l = layout(fantasia);
        RoteiroTeste roteiro;
        Sql::executa(QStringLiteral("DELETE FROM rastro")); // the audit rows of this statement only
        // k1 has an open installment-2 receivable, k2 a credit entered by hand, and k9 no contract
        // at all.
        const QString k1 = l.prefixo + QStringLiteral("0001");
        const QString k2 = l.prefixo + QStringLiteral("0002");
        const QString k9 = l.prefixo + QStringLiteral("9999");
        insereContrato(l, k1);
        insereContrato(l, k2);
        const QString p1 = proposta(k1);
        // Existing receivable for k1 installment 2, value 1000 and liquido 77, doc the proposal
        // and nf the key; its settled figures are compared with pagoExiste and liquidoExiste.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, "
                           "liquido) VALUES (?, 'OU', ?, ?, 2, '2024-01-10', '2024-03-10', 1000, 77)"),
            {l.codigo, p1, k1});
        const int existente = int(Sql::ultimoId());
        // A hand credit for k2 from vendor 9, so the statement's k2 line finds a credit already
        // there and adds no payment credit.
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, vendedor, seguradora, parcelas, "
                           "historico, apolice, proposta, credito) VALUES (0, CURDATE(), 9, ?, 1, 'À MÃO', "
                           "?, ?, 5)"),
            {l.codigo, l.porProposta ? QStringLiteral("AP") + k2 : k2, proposta(k2)});

        QJsonArray a;
        int r = l.primeira;
        // Amounts per line are base, statement amount and net.
        linha(a, l, r++, k1, 1, 1000, 150, 140);
        linha(a, l, r++, k1, 2, 1000, 100, 90);
        linha(a, l, r++, k1, 4, 1000, 60, 50);
        linha(a, l, r++, k9, 1, 1000, 40, 30);
        linha(a, l, r++, k2, 1, -1, 20, 10);
        // Row r stays blank and ends the table, so this cell remains outside retorno and the count
        // below is 5.
        a << QJsonArray{r + 1, l.chave, QStringLiteral("ABAIXO DA LINHA VAZIA")}; // never read
        QString erro;
        const QString arquivo = l.prefixo + QStringLiteral(".xlsx");
        QVERIFY2(escreveXlsx(QDir(m_trabalho.filePath(l.pasta)).filePath(arquivo), a, &erro),
                 qPrintable(erro));
        importa(l, arquivo);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});

        // Reading: the rows of the table, the date and the scale.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM retorno")), 5);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT apolice, parcela, data_baixa, valor_base, valor_doc, "
                                        "valor_desc, obs FROM retorno ORDER BY codigo"));
        QStringList desfechos;
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), k1);
        QCOMPARE(q.value(1).toInt(), 1);
        // Without a date column the settlement date is the form's payment date.
        QCOMPARE(q.value(2).toDate(), l.data ? QDate(2024, 5, 2) : QDate(2024, 5, 10));
        QCOMPARE(q.value(3).toDouble(), 1000.0);
        QCOMPARE(q.value(4).toDouble(), 150.0);
        // Layouts without a net column store 0.
        QCOMPARE(q.value(5).toDouble(), l.desc ? 140.0 : 0.0);
        desfechos << q.value(6).toString();
        while (q.next()) {
            if (q.value(0).toString() == k2)
                QCOMPARE(q.value(3).toDouble(), 0.0); // an empty amount cell
            desfechos << q.value(6).toString();
        }
        // With desfecho the outcome text replaces obs; the third outcome is "SEM COMISSÃO" only
        // where installment 4 lies past the last credited installment. Otherwise obs keeps the
        // LCAR note written by linha.
        if (desfecho)
            QCOMPARE(desfechos,
                     (QStringList{"COM.GERADA", "COM.GERADA",
                                  ultimaParcela == 3 ? "SEM COMISSÃO" : "COM.GERADA", "COM.QUITADA", ""}));
        else
            QCOMPARE(desfechos.first(), QStringLiteral("LCAR")); // the statement's own note

        // Producer credits.
        const auto credito = [seguradora = l.codigo](int parcela, const QString& coluna) {
            return Sql::valor(
                QStringLiteral("SELECT ") + coluna +
                    QStringLiteral(" FROM conta_produtor WHERE seguradora = ? AND parcelas = ? "
                                   "AND historico = ? AND vendedor = 7"),
                {seguradora, parcela, QStringLiteral("Pgto Com. Parc. ") + QString::number(parcela)});
        };
        QCOMPARE(credito(1, "credito").toDouble(), sobreBase ? 100.0 : 200.0);
        QCOMPARE(credito(1, "premio").toDouble(), sobreBase ? 150.0 : 2000.0);
        QCOMPARE(credito(1, "comissao").toDouble(), 10.0);
        QCOMPARE(credito(2, "credito").toDouble(), sobreBase ? 50.0 : 100.0);
        QCOMPARE(credito(2, "desconto").toDouble(), desconto ? 10.0 : 0.0);
        QCOMPARE(credito(4, "credito").isValid(), ultimaParcela >= 4);
        // Payment credits exist for installments 1 and 2, plus 4 where it is credited; the k2 line
        // adds none.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE seguradora = ? "
                                      "AND historico LIKE 'Pgto%'"),
                       {l.codigo}),
                 ultimaParcela >= 4 ? 3 : 2);
        // One audit row for the installment-1 credit, valued 1000 on sobreBase layouts and 150
        // otherwise.
        QCOMPARE(
            conta(QStringLiteral(
                      "SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' "
                      "AND historico = 'JOAO - Parc. 1' AND valor = ? AND obs = 'CRED. - MARIA SEGURADA'"),
                  {sobreBase ? 1000.0 : 150.0}),
            1);
        // Supplier 30 gets 35 with premio 100 on installment 2 only in setor rows; the next count
        // shows that no other second-installment sector credit appears.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. SETOR PME' "
                           "AND seguradora = ? AND vendedor = 30 AND credito = 35 AND premio = 100"),
                       {l.codigo}),
                 setor ? 1 : 0);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE historico LIKE 'COM. 2ª PARC.%' "
                                 "AND seguradora = ?"),
                  {l.codigo}),
            setor ? 1 : 0);

        // The existing receivable settled; the others inserted settled; the unknown key left alone.
        QSqlQuery d = Sql::executa(
            QStringLiteral("SELECT valorpago, liquido, conta, pgto FROM docreceber WHERE cod = ?"),
            {existente});
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toDouble(), pagoExiste);
        QCOMPARE(d.value(1).toDouble(), liquidoExiste);
        QCOMPARE(d.value(2).toString(), QStringLiteral("001"));
        QCOMPARE(d.value(3).toDate(), QDate(2024, 5, 10));
        // Audit of the installment-2 settlement: 90 is the line's net, 100 its amount.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND historico = ? "
                           "AND obs = 'BAIXA AUTOMÁTICA' AND valor = ?"),
                       {historico + k1 + QStringLiteral(" - Parc. 2"), pagaDesconto ? 90.0 : 100.0}),
                 1);
        // The receivable created for installment 1: doc is the proposal, nf the key.
        QSqlQuery n =
            Sql::executa(QStringLiteral("SELECT doc, valor, valorpago, liquido, obs, conta, vendedor, tipo, "
                                        "pgto FROM docreceber WHERE cliente = ? AND nf = ? AND parc = 1"),
                         {l.codigo, k1});
        QVERIFY(n.next());
        QCOMPARE(n.value(0).toString(), p1);
        // 150 is the line's amount and 1000 its base; the paid and net figures are the line's net
        // 140 or its amount 150.
        QCOMPARE(n.value(1).toDouble(), sobreBase ? 150.0 : 1000.0);
        QCOMPARE(n.value(2).toDouble(), pagaDesconto ? 140.0 : 150.0);
        QCOMPARE(n.value(3).toDouble(), pagaDesconto ? 140.0 : 150.0);
        QCOMPARE(n.value(4).toString(), QStringLiteral("MARIA SEGURADA"));
        QCOMPARE(n.value(5).toString(), QStringLiteral("001"));
        // A vendor is filled only for the layout with contem.
        QCOMPARE(n.value(6).isNull(), !l.contem);
        QCOMPARE(n.value(7).toString(), QStringLiteral("OU"));
        QCOMPARE(n.value(8).toDate(), QDate(2024, 5, 10));
        QVERIFY(!n.next());
        // Only the layout with contem audits the new installment-1 receivable as an automatic
        // settlement.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE historico = ? AND obs = 'BAIXA AUTOMÁTICA'"),
                       {historico + k1 + QStringLiteral(" - Parc. 1")}),
                 l.contem ? 1 : 0);
        // Installment 4 settles even without a credit.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = ? AND nf = ? AND parc = 4"),
                  {l.codigo, k1}),
            1);
        // The unknown key k9 leaves neither a receivable nor an audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = ?"), {k9}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico LIKE ?"),
                       {QStringLiteral("%") + k9 + QStringLiteral("%")}),
                 0);

        // The same statement again, read by the routines themselves: the reading texts, no new credit.
        const int creditos = conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor"));
        const int recebiveis = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        PlanilhaLeitura planilha;
        QVERIFY(planilha.abre(QDir(PlanilhaImportacao::pasta(l.pasta)).filePath(arquivo)));
        CriaRetornoDaSessao();
        QStringList textos;
        const LeitorExtrato leitor = LeitorDaSeguradora(l.fantasia);
        // Returns the rows read (5, the blank row stopping it) and hands each progress text to the
        // callback.
        QCOMPARE(
            LeExtratoLayout(leitor, planilha, QDate(2024, 5, 10), [&](const QString& t) { textos << t; }), 5);
        // The progress text names a proposal or a policy according to porProposta.
        const QString lendo = l.porProposta ? QStringLiteral("Aguarde...Lendo Proposta: ")
                                            : QStringLiteral("Aguarde...Lendo Apólice: ");
        QCOMPARE(textos, (QStringList{lendo + k1, lendo + k1, lendo + k1, lendo + k9, lendo + k2}));
        ContextoExtrato ctx;
        ctx.seguradora = l.codigo;
        ctx.credito = QDate(2024, 5, 10);
        ctx.conta = QStringLiteral("001");
        ctx.usuario = QStringLiteral("ANA");
        // Settles with the same insurer, date, account and user as the form did; the first pass
        // already made every credit and receivable, so the counts stay equal.
        LiquidaExtratoLayout(leitor, ctx);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), creditos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), recebiveis);
        // After the repeat, the first row's outcome is empty.
        if (desfecho)
            QCOMPARE(Sql::valor(QStringLiteral("SELECT obs FROM retorno ORDER BY codigo LIMIT 1")).toString(),
                     QString());
    }

    // An installment settled by hand before its statement arrives: the statement settles that receivable,
    // whichever column its key is looked up in, and inserts no second one.
    void baixaManualAntesDoExtrato_data() {
        QTest::addColumn<QString>("fantasia");
        for (const char* f : {"UNIHOSP", "HUMANA SAUDE", "CNU", "AMIL", "ALLCARE", "HDI SEGUROS"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void baixaManualAntesDoExtrato() {
        QFETCH(QString, fantasia);
        const Layout& l = layout(fantasia);
        RoteiroTeste roteiro;
        const QString k = l.prefixo + QStringLiteral("0777");
        insereContrato(l, k);
        const QString p = proposta(k);
        // Settles installment 1 by hand on 3 May before any statement is imported; inseriuReceber
        // must report that a receivable was created.
        BaixaManual b;
        b.seguro = Sql::valor(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = ?"), {p}).toInt();
        b.parcela = QStringLiteral("1");
        b.valor = QStringLiteral("150,00");
        b.conta = QStringLiteral("001");
        b.pagto = QDate(2024, 5, 3);
        b.fatura = QStringLiteral("FAT-M");
        b.operador = QStringLiteral("ANA");
        QVERIFY(BaixaParcelaManual(b).inseriuReceber);

        QJsonArray a;
        linha(a, l, l.primeira, k, 1, 1000, 150, 140);
        QString erro;
        const QString arquivo = l.prefixo + QStringLiteral("-manual.xlsx");
        QVERIFY2(escreveXlsx(QDir(m_trabalho.filePath(l.pasta)).filePath(arquivo), a, &erro),
                 qPrintable(erro));
        importa(l, arquivo);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
        // The statement finds that receivable and inserts no second one.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM docreceber WHERE cliente = ? AND doc = ? AND parc = 1"),
                       {l.codigo, p}),
                 1);
        // Its payment date moves from the hand date to the form's 10 May.
        QCOMPARE(Sql::valor(
                     QStringLiteral("SELECT pgto FROM docreceber WHERE cliente = ? AND doc = ? AND parc = 1"),
                     {l.codigo, p})
                     .toDate(),
                 QDate(2024, 5, 10));
    }

    // ALLCARE finds the insurer of each line by its operator text, taken literally.
    void allcareOperadora() {
        RoteiroTeste roteiro;
        const Layout& l = kAllcare;
        // These contracts belong to insurer 26, not to ALLCARE's 24.
        insereContrato(l, QStringLiteral("OP0001"), 26);
        insereContrato(l, QStringLiteral("OP0002"), 26);
        QJsonArray a;
        // "RA 50X" appears inside the fantasia 'OPERADORA 50X', so this line resolves to insurer
        // 26.
        linha(a, l, 15, QStringLiteral("OP0001"), 1, 1000, 150, 140, QStringLiteral("RA 50X"));
        // As a LIKE pattern "RA 5_%" would match that fantasia too; read literally it matches
        // nothing, so this line gives no credit and no receivable.
        linha(a, l, 16, QStringLiteral("OP0002"), 1, 1000, 150, 140, QStringLiteral("RA 5_%"));
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QStringLiteral("ALLCARE/op.xlsx")), a, &erro),
                 qPrintable(erro));
        importa(l, QStringLiteral("op.xlsx"));
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Importação Finalizada!!!")});
        QCOMPARE(
            conta(QStringLiteral(
                "SELECT COUNT(*) FROM conta_produtor WHERE seguradora = 26 AND proposta = 'X-OP0001-9'")),
            1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 26 AND nf = 'OP0001'")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE proposta = 'X-OP0002-9'")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = 'OP0002'")), 0);
    }

    void celulaInvalida_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("HDI curta") << "HDI SEGUROS" << 4 << "HDI-0000000HD0001-END";
        QTest::newRow("HDI parcela") << "HDI SEGUROS" << 4 << "HDI-0000000HD0001-ENDOSSO-0X/12";
        QTest::newRow("UNIHOSP data") << "UNIHOSP" << 6 << "31/02/2024";
        QTest::newRow("HUMANA data vazia") << "HUMANA SAUDE" << 16 << "";
        QTest::newRow("CNU valor") << "CNU" << 18 << "12,3a";
        QTest::newRow("AMIL parcela") << "AMIL" << 6 << "2,5";
    }
    // Each case spoils one cell of the second of two valid lines and expects the whole import to
    // be refused.
    void celulaInvalida() {
        QFETCH(QString, fantasia);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        const Layout& l = layout(fantasia);
        RoteiroTeste roteiro;
        const QString k = l.prefixo + QStringLiteral("0001");
        QJsonArray a;
        linha(a, l, l.primeira, k, 1, 1000, 150, 140);
        linha(a, l, l.primeira + 1, k, 2, 1000, 150, 140);
        QJsonArray ruim;
        // Drops the original cell at the target row and column.
        for (const QJsonValue& c : a) {
            const QJsonArray x = c.toArray();
            if (!(x.at(0).toInt() == l.primeira + 1 && x.at(1).toInt() == coluna))
                ruim << x;
        }
        // An empty text leaves the cell absent, e.g. HUMANA's missing date.
        if (!texto.isEmpty())
            ruim << QJsonArray{l.primeira + 1, coluna, texto};
        QString erro;
        QVERIFY2(escreveXlsx(QDir(m_trabalho.filePath(l.pasta)).filePath(QStringLiteral("ruim.xlsx")), ruim,
                             &erro),
                 qPrintable(erro));
        const int recebiveis = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        const int creditos = conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor"));
        importa(l, QStringLiteral("ruim.xlsx"));
        // The only message names the spoiled row and column, e.g. row 4, column 16 for HUMANA.
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("Célula inválida: linha %1, coluna %2").arg(l.primeira + 1).arg(coluna)});
        // Nothing is written, not even for the valid first line, and retorno is left with no rows.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), recebiveis);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), creditos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM retorno")), 0);
    }
};

QUORVEL_TEST_MAIN(TstExtratoLayouts)
#include "tst_extratolayouts.moc"
