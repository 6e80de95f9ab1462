/*
 * Drives the manual installment settlement form TFrmBaixarParcManual through its widgets against a
 * test database that initTestCase builds once. RoteiroTeste captures every message the form shows
 * and scripts the answers to its questions. The seeded client, insured person, vendor, product,
 * bank account and two policies are shared by all tests: P1 has policy A1, and P2 has none. init
 * empties only the three tables a settlement writes, so each test counts from zero. Most checks
 * run when focus leaves a field, so the helpers move focus to reproduce typing.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmBaixarParcManual.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

// The manual settlement screen: search, the checks before settling, the question, the error message and
// the anticipation mode switch.
class TstBaixarParcManual : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Ids of the rows seeded in initTestCase, which the policy insert uses as insurer, vendor and
    // insured.
    int m_alfa = 0, m_joao = 0, m_fulano = 0;

    std::unique_ptr<TFrmBaixarParcManual> abre() { return abreAtivo<TFrmBaixarParcManual>(nullptr, m_ctx); }
    // Focus goes to the field first and then to proximo, so the field's exit handling runs.
    // processEvents delivers the queued focus events before the caller inspects messages. Any
    // widget that is not a QComboBox is handled as a QLineEdit.
    static void digitaESai(QWidget* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(campo))
            c->setEditText(texto);
        else
            static_cast<QLineEdit*>(campo)->setText(texto);
        proximo->setFocus();
        QCoreApplication::processEvents();
    }
    // The radio click picks the search mode before the text is set. Leaving edpesquisa for
    // edparcela is what fills DBGrid1, as pesquisaPorModo checks.
    static void busca(TFrmBaixarParcManual& f, QRadioButton* modo, const QString& texto) {
        modo->click();
        digitaESai(f.edpesquisa, texto, f.edparcela);
    }
    // Fills every field the save requires. The account is typed by its description, which matches
    // the seeded contascorrente row whose code is BB.
    static void preenche(TFrmBaixarParcManual& f, const QString& parcela) {
        f.edparcela->setText(parcela);
        f.edvlrparcela->setText(QStringLiteral("200,00"));
        f.cbconta->setEditText(QStringLiteral("BANCO DO BRASIL"));
        f.mepagto->setText(QStringLiteral("10/05/2024"));
        f.ednfatura->setText(QStringLiteral("NF1"));
    }
    // Returns the first column of a single-value query as an int, such as a COUNT(*).
    static int conta(const char* sql) { return Sql::valor(QLatin1String(sql)).toInt(); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')");
        m_alfa = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO 100% TAL')");
        m_fulano = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'JOAO', 'JOAO', 'VEND')");
        m_joao = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO produtos (codigo, nome, seguradora, tipo, ativo) VALUES (1, 'SAUDE', ?, '01', 'S')",
            {m_alfa});
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('BB', 'BANCO DO BRASIL')");
        // Both policies belong to the insured 'FULANO 100% TAL', so a name search for "100%" finds
        // both. P2's NULL apolice is what semApoliceAvisa relies on. P1's vlrcomissionado 200
        // becomes the form's value 200,00.
        Sql::executa(
            "INSERT INTO seguros (produto, proposta, apolice, seguradora, vendedor, segurado, producao, "
            "vlrcomissionado, com1) VALUES (1, 'P1', 'A1', ?, ?, ?, NOW(), 200, 50), "
            "(1, 'P2', NULL, ?, ?, ?, NOW(), 80, 50)",
            {m_alfa, m_joao, m_fulano, m_alfa, m_joao, m_fulano});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Only the tables a settlement writes are emptied, so the seeded registers persist across
    // tests.
    void init() {
        for (const char* t : {"conta_produtor", "docreceber", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // modo 0 selects rbProposta, 2 selects rbapolice and anything else selects rbnome, as mapped
    // in pesquisaPorModo. "1_0" finds no rows, although a LIKE wildcard would match "100" in the
    // name, so the typed text is taken literally. The quoted apolice text also finds nothing.
    void pesquisaPorModo_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::newRow("nome contem") << 1 << "100%" << 2;
        QTest::newRow("nome literal") << 1 << "1_0" << 0;
        QTest::newRow("proposta") << 0 << "P2" << 1;
        QTest::newRow("apolice") << 2 << "A1" << 1;
        QTest::newRow("apolice aspas") << 2 << "A1' OR '1'='1" << 0;
    }
    void pesquisaPorModo() {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, modo == 0 ? f->rbProposta : modo == 2 ? f->rbapolice : f->rbnome, texto);
        QCOMPARE(f->DBGrid1->rowCount(), linhas);
        // No search, including one that finds no rows, shows a message.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void baixaComConfirmacao() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Before any search, saving stops at "Consulte um Seguro!" and nothing else is checked.
        f->btgravar->click();
        QCOMPARE(roteiro.textos(), QStringList{"Consulte um Seguro!"});
        busca(*f, f->rbProposta, "P1");
        f->DBGrid1->setCurrentCell(0, 0);
        // The form reacts to the cellClicked signal, not to the current cell alone. The row copies
        // P1's value into edvlrparcela.
        emit f->DBGrid1->cellClicked(0, 0);
        QCOMPARE(f->edvlrparcela->text(), QStringLiteral("200,00"));
        f->btgravar->click();
        // At this point edparcela and the account are still empty, so this refusal comes before
        // the question.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha: Parcela, Vlr. da Parcela e a Conta!"));
        preenche(*f, "1");
        f->eddesc->setText(QStringLiteral("10"));
        // The scripted answer applies to the next question. No clears only the installment, as the
        // following checks show, and writes nothing.
        roteiro.responde(Mensagens::Nao);
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Baixar Parcela Manual"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Procedimento?"));
        QVERIFY(f->edparcela->text().isEmpty());
        QCOMPARE(f->edvlrparcela->text(), QStringLiteral("200,00")); // only the installment is cleared
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        f->edparcela->setText(QStringLiteral("1"));
        roteiro.responde(Mensagens::Sim);
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Procedimento?"));
        // With value 200,00 and discount 10, the test expects credito 90 and valorpago 110. The
        // receivable stores the account code BB, not the typed description.
        QCOMPARE(Sql::valor("SELECT credito FROM conta_produtor").toDouble(), 90.0);
        QCOMPARE(Sql::valor("SELECT valorpago FROM docreceber").toDouble(), 110.0);
        QCOMPARE(Sql::valor("SELECT conta FROM docreceber").toString(), QStringLiteral("BB"));
        QVERIFY(f->edparcela->text().isEmpty());
        QVERIFY(f->ednfatura->text().isEmpty());
        // After a save, the installment and the invoice are cleared, but the discount stays for
        // the next installment.
        QCOMPARE(f->eddesc->text(), QStringLiteral("10"));
        // The four messages are the two refusals and the two confirmation questions.
        QCOMPARE(roteiro.quantidade(), 4);
    }

    // Installment 9 passes the form's own checks but fails when written. After Yes, "Erro!"
    // follows the question and none of the three tables gets a row.
    void parcelaInvalidaMostraErro() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbProposta, "P1");
        preenche(*f, "9");
        roteiro.responde(Mensagens::Sim);
        f->btgravar->click();
        QCOMPARE(roteiro.textos(), (QStringList{"Confirma Procedimento?", "Erro!"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor") + conta("SELECT COUNT(*) FROM docreceber") +
                     conta("SELECT COUNT(*) FROM rastro"),
                 0);
    }

    // "Valor da Parcela" takes an amount above zero: leaving it with another text, or settling or
    // anticipating with one, is refused naming the field before anything is asked or written.
    void valorDaParcelaRecusado_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("negativo")
            << "-10,00"
            << "'-10,00' não é um valor válido no campo Valor da Parcela (deve ser maior "
               "que zero)";
        QTest::newRow("zero") << "0,00"
                              << "'0,00' não é um valor válido no campo Valor da Parcela (deve ser maior que "
                                 "zero)";
        // A dot as decimal separator is refused with a hint to use the comma, not read as a
        // number.
        QTest::newRow("ponto decimal") << "200.00"
                                       << "'200.00' não é um valor válido no campo Valor da Parcela (use a "
                                          "vírgula: 200,00)";
    }
    // The same refusal appears on leaving the field and on each button. roteiro.limpa clears the
    // captured list before each click, so each click is checked on its own.
    void valorDaParcelaRecusado() {
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbProposta, "P1");
        preenche(*f, "1");
        f->edvlrparcela->setFocus();
        f->edvlrparcela->setText(valor);
        // A real Tab key press moves focus and triggers the exit check. The form then keeps focus
        // and the rejected text in the field.
        QTest::keyClick(f->edvlrparcela, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(f->edvlrparcela->hasFocus());
        QCOMPARE(f->edvlrparcela->text(), valor);
        for (QPushButton* b : {f->btgravar, f->btAntecipar}) {
            roteiro.limpa();
            b->click();
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor") + conta("SELECT COUNT(*) FROM docreceber") +
                     conta("SELECT COUNT(*) FROM rastro"),
                 0);
    }

    // P2 has no apolice, so leaving the installment field after selecting it warns that a policy
    // is required.
    void semApoliceAvisa() {
        RoteiroTeste roteiro;
        auto f = abre();
        busca(*f, f->rbProposta, "P2");
        digitaESai(f->edparcela, "1", f->edvlrparcela);
        QCOMPARE(roteiro.textos(), QStringList{"Escolha um Produto com Apólice!"});
    }

    // Leaving the account with a description that is not registered empties it and keeps the focus there;
    // a registered one (any case) and an empty one pass.
    void contaNaoCadastrada() {
        RoteiroTeste roteiro;
        auto f = abre();
        digitaESai(f->cbconta, "BANCO INEXISTENTE", f->mepagto);
        QCOMPARE(roteiro.textos(), QStringList{"Conta não Cadastrada"});
        QVERIFY(f->cbconta->currentText().isEmpty());
        // Focus may land in the editable combo's inner line edit, so either the combo or one of
        // its descendants is accepted.
        QVERIFY(f->cbconta->hasFocus() || f->cbconta->isAncestorOf(QApplication::focusWidget()));
        roteiro.limpa();
        // The lowercase description still matches, and focus moves on normally.
        digitaESai(f->cbconta, "banco do brasil", f->mepagto);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(f->mepagto->hasFocus());
        digitaESai(f->cbconta, "", f->mepagto);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void antecipacaoEModo() {
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->btAntecipar->text(), QStringLiteral("Antecipar Comissão"));
        QCOMPARE(f->chantecipar->text(), QStringLiteral("Pagar Comissão"));
        // Anticipation also requires a search first.
        f->btAntecipar->click();
        QCOMPARE(roteiro.textos(), QStringList{"Consulte um Seguro!"});
        busca(*f, f->rbProposta, "P1");
        f->btAntecipar->click();
        // Anticipation asks only for installment and value; unlike the settlement, it does not
        // require an account.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha: Parcela e o Vlr. da Parcela!"));
        // Checking chantecipar swaps the two captions, switching the button to the payment mode.
        f->chantecipar->click();
        QCOMPARE(f->btAntecipar->text(), QStringLiteral("Pagar Comissão"));
        QCOMPARE(f->chantecipar->text(), QStringLiteral("Antecipar Comissão"));
        f->edparcela->setText(QStringLiteral("1"));
        f->edvlrparcela->setText(QStringLiteral("100,00"));
        roteiro.responde(Mensagens::Sim);
        // In the swapped mode the question keeps the title "Antecipar Comissão". Answering Yes
        // writes a producer account row with the history "Pgto Com. Parc. 1".
        f->btAntecipar->click();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Antecipar Comissão"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Procedimento?"));
        QCOMPARE(Sql::valor("SELECT historico FROM conta_produtor").toString(),
                 QStringLiteral("Pgto Com. Parc. 1"));
        // Unchecking restores the original captions.
        f->chantecipar->click();
        QCOMPARE(f->btAntecipar->text(), QStringLiteral("Antecipar Comissão"));
        QCOMPARE(roteiro.quantidade(), 3);
    }
};

QUORVEL_QTEST_MAIN(TstBaixarParcManual)
#include "tst_baixarparcmanual.moc"
