/*
 * Qt Test suite that drives the commission rates form against a test database, with each test
 * opening a fresh form through abre and running a search through busca. initTestCase creates the
 * database and the fixed insurer, insured, producer and product rows. init rebuilds the seguros
 * table before every test, so each test starts from the same four proposals and rates. The tests
 * compare grid cells and edit texts with Brazilian-formatted numbers, read stored rates back
 * through taxas, and check the messages a RoteiroTeste object records through quantidade, textos
 * and ultimoTexto.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmAlterarComissoes.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "data/Sql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

// The rates form: the search, the edits, "Atualizar", the two bulk keys and Enter's hand-over to the
// producer account screen.
class TstAlterarComissoes : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // m_joao and m_fulano are the auto-increment ids of the producer and insured rows inserted
    // once in initTestCase; m_p1 and m_p2 are the codes of proposals P1 and P2, which init
    // reinserts before every test.
    int m_joao = 0, m_fulano = 0, m_p1 = 0, m_p2 = 0;

    // Waits for the form to become the active window because the tests send keys and move focus. A
    // window that never activates only logs a warning, and the test's own checks then fail.
    std::unique_ptr<TFrmAlterarComissoes> abre() {
        auto f = std::make_unique<TFrmAlterarComissoes>(nullptr, m_ctx);
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get()))
            qWarning("window not active");
        return f;
    }
    // Clicking the mode empties the search text (gradeEEdits checks this), so the text must be set
    // after the click. Focus enters edpesquisa before the text is set and then leaves for edcom1;
    // processEvents lets that focus change be handled before the caller reads the grid.
    static void busca(TFrmAlterarComissoes& f, QRadioButton* modo, const QString& texto) {
        modo->click();
        f.edpesquisa->setFocus();
        f.edpesquisa->setText(texto);
        f.edcom1->setFocus();
        QCoreApplication::processEvents();
    }
    // Reads the rates straight from the database, in the same order as edits. NULL columns come
    // back as null QVariants, which atualizar uses to prove P1 was left untouched.
    static QVariantList taxas(int codigo) {
        QSqlQuery q =
            Sql::executa("SELECT com1, com2, com3, com4, desccom FROM seguros WHERE codigo = ?", {codigo});
        q.next();
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }
    // Same order as taxas: com1 to com4, then desccom, so each can be compared with formatted
    // values such as "25,50".
    static QStringList edits(const TFrmAlterarComissoes& f) {
        return {f.edcom1->text(), f.edcom2->text(), f.edcom3->text(), f.edcom4->text(), f.eddesccom->text()};
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // Insurer 9 has taxaInd 5, which F11 writes as P2's discount in teclasF12F11.
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia, taxaPME, taxaInd) VALUES "
                     "(9, 'NOVE SEGUROS', 'NOVE', 0, 5), (5, 'CINCO SEGUROS', 'CINCO', 0, 0)");
        // The insured name contains "10%" so that pesquisa can show '%' and '_' are matched as
        // literal characters: "10%" finds the rows, while "1_" finds none even though the name
        // contains "10".
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('MARIA 10% SILVA')");
        m_fulano = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'JOAO', 'JOAO', 'VEND')");
        // JOAO is the producer of P1 to P3. P4 uses producer 999, which has no row in
        // fornecedores.
        m_joao = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO produtos (codigo, nome, seguradora, tipo, ativo) VALUES (1, 'SAUDE', 9, '01', 'S')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Every test starts from the same four rows, because tests such as atualizar and teclasF12F11
    // write rates.
    void init() {
        Sql::executa("DELETE FROM seguros");
        // P1: a company plan of insurer 9 without rates; P2: individual, with rates; P3: auto line; P4: of
        // a producer that is not registered (never listed).
        Sql::executa("INSERT INTO seguros (produto, proposta, apolice, seguradora, vendedor, segurado, "
                     "producao, tipo, "
                     "vlrcomissionado, com1, com2, com3, com4, desccom) VALUES "
                     "(1, 'P1', 'A1', 9, ?, ?, NOW(), '01', 1234.5, NULL, NULL, NULL, NULL, NULL)",
                     {m_joao, m_fulano});
        // ultimoId here is P1's code, because P1 is inserted alone.
        m_p1 = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros (produto, proposta, apolice, seguradora, vendedor, segurado, "
                     "producao, tipo, "
                     "vlrcomissionado, com1, com2, com3, com4, desccom) VALUES "
                     "(1, 'P2', NULL, 9, ?, ?, NOW(), '02', 80, 50, 25.5, 0, 0, 2), "
                     "(1, 'P3', NULL, 9, ?, ?, NOW(), '03', 80, 1, 1, 1, 1, 1), "
                     "(1, 'P4', NULL, 9, 999, ?, NOW(), '01', 80, NULL, NULL, NULL, NULL, NULL)",
                     {m_joao, m_fulano, m_joao, m_fulano, m_fulano});
        // This relies on P2, the first row of the next insert, receiving the id right after P1.
        m_p2 = m_p1 + 1;
    }

    // modo is mapped in pesquisa as 0 for proposal, 2 for policy and any other value for name. The
    // quote row expects no match, so the search text is not spliced into SQL. P4 is not listed
    // even by its exact proposal because its producer is unregistered.
    void pesquisa_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("propostas");
        QTest::newRow("nome contem") << 1 << "10%" << QStringList{"P1", "P2", "P3"};
        QTest::newRow("nome literal") << 1 << "1_" << QStringList{};
        QTest::newRow("proposta") << 0 << "P2" << QStringList{"P2"};
        QTest::newRow("apolice") << 2 << "A1" << QStringList{"P1"};
        QTest::newRow("apolice aspas") << 2 << "A1' OR '1'='1" << QStringList{};
        QTest::newRow("produtor nao cadastrado") << 0 << "P4" << QStringList{};
    }
    void pesquisa() {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QStringList, propostas);
        RoteiroTeste roteiro;
        auto f = abre();
        // The form opens with an empty grid and the name option selected; the search results are
        // read from column 1, the proposal number.
        QCOMPARE(f->DBGrid1->rowCount(), 0);
        QVERIFY(f->rbnome->isChecked());
        busca(*f, modo == 0 ? f->rbProposta : modo == 2 ? f->rbapolice : f->rbnome, texto);
        QStringList achadas;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            achadas << f->DBGrid1->item(r, 1)->text();
        QCOMPARE(achadas, propostas);
        // lbLimite stays hidden for these small result sets.
        QVERIFY(!f->lbLimite->isVisible());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The grid's columns and the edits follow the current row; empty rates show 0,00.
    void gradeEEdits() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbnome, "MARIA");
        // The three rows come in the order P1, P2, P3, so row 1 is P2.
        QCOMPARE(f->DBGrid1->rowCount(), 3);
        QStringList linha;
        for (int c = 0; c < f->DBGrid1->columnCount(); ++c)
            linha << f->DBGrid1->item(1, c)->text();
        // Column order: insured, proposal, policy, producer, insurer short name, product,
        // commissioned value, com1 to com4, desccom. P2 has no policy, so its policy column is
        // empty.
        QCOMPARE(linha, (QStringList{"MARIA 10% SILVA", "P2", "", "JOAO", "NOVE", "SAUDE", "80,00", "50,00",
                                     "25,50", "0,00", "0,00", "2,00"}));
        // The thousands separator is a dot: the value 1234.5 is shown as "1.234,50".
        QCOMPARE(f->DBGrid1->item(0, 6)->text(), QStringLiteral("1.234,50"));
        // Row 0 (P1) is current after the search, and its NULL rates show as zeros.
        QCOMPARE(edits(*f), (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"}));
        f->DBGrid1->setCurrentCell(1, 0);
        // Moving the current row reloads the edits from P2.
        QCOMPARE(edits(*f), (QStringList{"50,00", "25,50", "0,00", "0,00", "2,00"}));
        // Choosing an option empties the search text; the list keeps its rows.
        f->rbProposta->click();
        QVERIFY(f->edpesquisa->text().isEmpty());
        QCOMPARE(f->DBGrid1->rowCount(), 3);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Rates shown and saved with nothing typed are stored as they were, whatever their decimals.
    void atualizarSemMudarGuardaAsTaxas() {
        RoteiroTeste roteiro;
        // The rates are stored with three decimals, which the edits round to two (2.125 shows as
        // "2,13", 0.375 as "0,38"). Saving the untouched edits must not write those rounded values
        // back.
        Sql::executa(
            "UPDATE seguros SET com1 = 2.125, com2 = 12.5, com3 = 0.99, com4 = 33.33, desccom = 0.375 "
            "WHERE codigo = ?",
            {m_p2});
        const QVariantList antes = taxas(m_p2);
        auto f = abre();
        busca(*f, f->rbProposta, "P2");
        QCOMPARE(edits(*f), (QStringList{"2,13", "12,50", "0,99", "33,33", "0,38"}));
        QCOMPARE(f->DBGrid1->item(0, 8)->text(), QStringLiteral("12,50"));
        f->atualizar();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(taxas(m_p2), antes);
        // A decimal point is no rate: refused, nothing written.
        f->edcom2->setText("12.5");
        f->atualizar();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'12.5' não é uma taxa válida no campo Com. 2ª (use a vírgula: 12,5)"));
        QCOMPARE(taxas(m_p2), antes);
    }

    // "Atualizar" checks the five numbers first: a bad one is named and nothing is written; good ones are
    // written to the current policy only and the list shows them.
    void atualizar() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbnome, "MARIA");
        f->DBGrid1->setCurrentCell(1, 0);
        // edcom1 is changed and edcom3 is invalid in the same save. P2 still reads 50 afterwards,
        // so all five values are checked before anything is written.
        f->edcom1->setText("60");
        f->edcom3->setText("abc");
        f->btatualizar->click();
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(roteiro.ultimoTexto().contains("abc"));
        QVERIFY(roteiro.ultimoTexto().contains("Com. 3ª"));
        QCOMPARE(taxas(m_p2), (QVariantList{50.0, 25.5, 0.0, 0.0, 2.0}));
        roteiro.limpa();
        f->edcom3->setText("12,5");
        // An empty desccom is refused as well, again with nothing written.
        f->eddesccom->setText("");
        f->btatualizar->click();
        QVERIFY(roteiro.ultimoTexto().contains("Desc. Com"));
        QCOMPARE(taxas(m_p2), (QVariantList{50.0, 25.5, 0.0, 0.0, 2.0}));
        roteiro.limpa();
        f->eddesccom->setText("3");
        f->btatualizar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // Only the edited rates change (60, 12.5 and 3), and P1's rates stay NULL, so only the
        // current policy is written.
        QCOMPARE(taxas(m_p2), (QVariantList{60.0, 25.5, 12.5, 0.0, 3.0}));
        QVERIFY(taxas(m_p1)[0].isNull());
        QCOMPARE(f->DBGrid1->currentRow(), 1);
        // The current row is kept, and column 9 (com3) shows the new value.
        QCOMPARE(f->DBGrid1->item(1, 9)->text(), QStringLiteral("12,50"));
        QCOMPARE(edits(*f), (QStringList{"60,00", "25,50", "12,50", "0,00", "3,00"}));
    }

    // F12 and F11 ask first; No writes nothing; Yes runs and ends with "FIM DE PROCESSAMENTO".
    void teclasF12F11() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbnome, "MARIA");
        f->DBGrid1->setFocus();
        // The answer is set before the key press; for the Yes runs, Sim and then Ok are queued in
        // the order the question and the final notice appear.
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.textos(), QStringList{"Atualizar Comissões?"});
        QVERIFY(taxas(m_p1)[0].isNull());
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Ok);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.textos(), (QStringList{"Atualizar Comissões?", "FIM DE PROCESSAMENTO"}));
        // F12 fills P1's empty com1 to com3; only those three columns are checked.
        QCOMPARE(taxas(m_p1).mid(0, 3), (QVariantList{100.0, 50.0, 0.0}));
        roteiro.limpa();
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QCOMPARE(roteiro.textos(), QStringList{"Atualizar Desconto de Comissões?"});
        QCOMPARE(taxas(m_p2)[4].toDouble(), 2.0);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Ok);
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QCOMPARE(roteiro.textos(), (QStringList{"Atualizar Desconto de Comissões?", "FIM DE PROCESSAMENTO"}));
        // P2 already had desccom 2, so F11 overwrites existing values, not only empty ones.
        QCOMPARE(taxas(m_p2)[4].toDouble(), 5.0); // individual: taxaInd
        QCOMPARE(Sql::valor("SELECT desccom FROM seguros WHERE proposta = 'P3'").toDouble(),
                 1.0); // auto line
    }

    // Enter hands the policy over only while the producer account screen is open, and then closes with OK.
    void enterEntregaAConta() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbProposta, "P1");
        f->DBGrid1->setFocus();
        // No producer account screen is open, so Enter keeps the form open and its result stays
        // Rejected.
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        QVERIFY(f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Rejected));

        // The account screen is shown and the rates form is activated again, so Enter reaches the
        // grid while the account screen is open.
        TFrmContaVendedor conta(nullptr, m_ctx);
        conta.show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(!f->isVisible());
        QCOMPARE(conta.lbproducao->text(), QString::number(m_p1));
        QCOMPARE(conta.edcliente->text(), QString::number(m_fulano));
        QCOMPARE(conta.edproposta->text(), QStringLiteral("P1"));
        QCOMPARE(conta.edapolice->text(), QStringLiteral("A1"));
        // The premium comes from P1's vlrcomissionado (1234.5) and uses the grid's number format.
        QCOMPARE(conta.edpremio->text(), QStringLiteral("1.234,50"));
        QCOMPARE(conta.cbseguradora->currentText(), QStringLiteral("NOVE"));
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_QTEST_MAIN(TstAlterarComissoes)
#include "tst_alterarcomissoes.moc"
