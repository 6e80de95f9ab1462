/*
 * Qt Test suite for the producer account window, run against a test database that initTestCase
 * creates and fills once with an insurer, an insured person, a producer and a bank account; their
 * ids are kept for the helpers. Each test starts with conta_produtor, financeiro, rastro and
 * docpagar empty. A test inserts entries straight into SQL through entrada, opens the window with
 * abre, lists March 2024 through listaMarco, then drives buttons and grid keys. RoteiroTeste
 * records every message and prompt and feeds back scripted answers. Report documents are caught in
 * m_vistos instead of being output, and workbook opening is replaced by a stub, so nothing leaves
 * the test.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/RelatoriosContaProdutor.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmConsSegurado.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// The producer account screen: opening, the list and its balance, the entry, the grid keys, the
// printouts and the workbook.
class TstContaVendedor : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Working directory exported as QUORVEL_WORK_DIR; it holds the copied base.xlsx and the PDFs
    // written in impressos, and it is removed with the test object.
    QTemporaryDir m_trabalho;
    // Ids of the fixture insurer, producer and insured, taken from Sql::ultimoId in initTestCase;
    // they stay 0 until then, so entrada and the SQL checks need initTestCase to have run.
    int m_joao = 0, m_alfa = 0, m_fulano = 0;
    // Every document the report output hook receives, in order; init clears it, so indexes such as
    // m_vistos[2] count from the start of each test.
    QList<Relatorio::Documento> m_vistos;

    // The test owns the window through the returned pointer, so it is destroyed when the test
    // function returns.
    std::unique_ptr<TFrmContaVendedor> abre() { return abreAtivo<TFrmContaVendedor>(nullptr, m_ctx); }
    // Simulates typing into a field and leaving it: focus in, set the text, focus out to the next
    // widget, so the field's exit handling runs as it does for a user.
    static void digitaESai(QWidget* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        // Combo boxes take edit text; any other widget passed here is cast to QLineEdit without a
        // check.
        if (auto* c = qobject_cast<QComboBox*>(campo))
            c->setEditText(texto);
        else
            static_cast<QLineEdit*>(campo)->setText(texto);
        // Moving focus away is what makes the window check the typed value, as in abertura, where
        // an unknown producer gives its message only after this step.
        proximo->setFocus();
        // Delivers the queued focus events before returning, so the caller sees the effects of
        // leaving the field.
        QCoreApplication::processEvents();
    }
    // The producer JOAO and March 2024, listed.
    static void listaMarco(TFrmContaVendedor& f) {
        // Dates go in the dd/MM/yyyy form the window itself shows, as abertura checks.
        f.medatainicial->setText("01/03/2024");
        f.medatafinal->setText("31/03/2024");
        digitaESai(f.cbvendedor, "JOAO", f.edsegurado);
        // Filtering with the producer and both dates filled is what makes the list and its
        // balance, as listaESaldo shows.
        f.btfiltrar->click();
    }
    // Writes one entry for the fixture producer, insurer and insured under production 7 and
    // proposal P1, and returns its code. A zero credit or debit is stored as NULL, so entrada(d,
    // 0, 50) writes a row with a NULL credit and a debit of 50.
    int entrada(const QDate& data, double credito, double debito,
                const QString& historico = "Pgto Com. Parc. 1") {
        Sql::executa(
            "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, "
            "debito, proposta) VALUES (7, ?, ?, ?, ?, ?, ?, ?, 'P1')",
            {data, m_fulano, m_alfa, m_joao, historico, credito ? QVariant(credito) : QVariant(),
             debito ? QVariant(debito) : QVariant()});
        // The code of the row just inserted, which pagamentoExcluidoNaTela and
        // teclasQueAlteramOLancamento compare with the grid and query again.
        return int(Sql::ultimoId());
    }
    // First column of the first row as an int, so a COUNT(*) query gives its count and a
    // single-value SELECT its value.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

private slots:
    void initTestCase() {
        QString erro;
        // Without the database nothing else can run; the error text is shown in the failure.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // The insured row with code 0 is then renamed to X, so abertura can prove that opening the
        // window sets its name back to N/I.
        GaranteRegistrosZero();
        Sql::executa("UPDATE seguros_clientes SET nome = 'X' WHERE codigo = 0");
        // Fixture rows for every test: the insurer, the insured, the producer (found by its short
        // name in cbvendedor) and the bank account that is index 0 in cbconta.
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')");
        m_alfa = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')");
        m_fulano = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao, banco, agencia, cc, tipocc, cpf) VALUES "
            "('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'BANCO X', '0001', '12345', '', '12345678901')");
        m_joao = int(Sql::ultimoId());
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('BCO', 'BANCO X')");
        // Set before any window opens, so the listing workbook and its template are looked for in
        // the temporary directory.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // The template is copied into the working directory set just above; if the copy fails the
        // suite stops here.
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/base.xlsx"),
                            m_trabalho.path() + QStringLiteral("/base.xlsx")));
        // The opener stub reports success without opening anything, so BitBtn3 only writes the
        // workbook.
        PlanilhaListagem::defineAbridor([](const QUrl&) { return true; });
        // Each report goes into m_vistos and its destination is ignored, so the tests read bands
        // and fields instead of printing.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    void cleanupTestCase() {
        // The hooks are removed first, because the output lambda captures this and must not
        // outlive the test object.
        Relatorio::instalaSaida(nullptr);
        PlanilhaListagem::defineAbridor({});
        TestSupport::removeBanco();
    }
    // Only the entry-side tables are emptied; the fixture rows in clientes, fornecedores,
    // seguros_clientes and contascorrente stay for the whole suite.
    void init() {
        for (const char* t : {"conta_produtor", "financeiro", "rastro", "docpagar"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        m_vistos.clear();
    }

    // Opening resets the name of insured 0 and defaults the period to the current month. Novo
    // without a producer warns and leaves Gravar disabled, and an unknown producer is reported
    // when its field is left, two messages in all.
    void abertura() {
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(Sql::valor("SELECT nome FROM seguros_clientes WHERE codigo = 0").toString(),
                 QStringLiteral("N/I"));
        const QDate hoje = QDate::currentDate();
        // For example, on 2024-02-15 the period is 01/02/2024 to 29/02/2024, because daysInMonth
        // accounts for the leap year.
        QCOMPARE(f->medatainicial->text(), QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
        QCOMPARE(f->medatafinal->text(),
                 QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString("dd/MM/yyyy"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Conta Produtor"));
        f->btnovo->click();
        QCOMPARE(roteiro.textos(), QStringList{"Escolha um Produtor!"});
        QVERIFY(!f->btgravar->isEnabled());
        digitaESai(f->cbvendedor, "NINGUEM", f->edsegurado);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Vendedor(a) não Localizado(a)"));
        QCOMPARE(roteiro.quantidade(), 2);
    }

    // The balance over the listed rows with a producer and a period; none without them.
    void listaESaldo() {
        RoteiroTeste roteiro;
        // Credit 100 in February, credit 200 on 5 March, debit 50 on 6 March: only the last two
        // fall in the listed month.
        entrada(QDate(2024, 2, 10), 100, 0);
        entrada(QDate(2024, 3, 5), 200, 0);
        entrada(QDate(2024, 3, 6), 0, 50);
        auto f = abre();
        listaMarco(*f);
        QCOMPARE(f->linhas().size(), 2);
        // The February credit is the balance before 1 March: 100.
        QCOMPARE(f->saldoAnterior(), Dinheiro::deDouble(100));
        // Running balance on the last row: 100 + 200 - 50 = 250.
        QCOMPARE(f->linhas().last().value("saldo").toDouble(), 250.0);
        // After listing, the cursor is on the last row.
        QCOMPARE(f->DBGrid1->currentRow(), 1);
        // With no start date, every entry up to 31 March is listed (3 rows), and still no message
        // appears.
        f->medatainicial->clear();
        f->btfiltrar->click();
        QCOMPARE(f->linhas().size(), 3);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void gravaDebitoEmCheque() {
        RoteiroTeste roteiro;
        auto f = abre();
        listaMarco(*f);
        // With a producer listed, Novo enables Gravar, unlike in abertura.
        f->btnovo->click();
        QVERIFY(f->btgravar->isEnabled());
        f->medata->setText("05/03/2024");
        f->edcliente->setText(QString::number(m_fulano));
        f->lbcliente->setText("FULANO DE TAL");
        f->rbdebito->setChecked(true);
        // The amount is typed with dot thousands and comma decimals, and stored as 1500.
        f->edvalor->setText("1.500,00");
        // Index 2 is the cheque form: the stored row has pgtoem 'C', and a docpagar row of type CH
        // with the cheque number is made for the producer.
        f->cbpagamento->setCurrentIndex(2);
        f->edncheque->setText("123");
        f->cbconta->setCurrentIndex(0);
        f->edobs->setText("Adiantamento");
        f->btgravar->click();
        // No message means the entry passed every check and was written.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(
            conta(
                "SELECT COUNT(*) FROM conta_produtor WHERE debito = 1500 AND pgtoem = 'C' AND ncheque = 123"),
            1);
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE tipo = 'CH' AND doc = '123' AND fornecedor = ?",
                       {m_joao}),
                 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE historico = 'Dédito FULANO DE TAL'"), 1);
        // After saving, the window leaves insert mode and lists the period again; only the new
        // entry falls in it.
        QVERIFY(!f->btgravar->isEnabled());
        QCOMPARE(f->linhas().size(), 1);
        // A typed amount that holds no number: the message, nothing written, still editing.
        f->btnovo->click();
        f->edvalor->setText("abc");
        f->btgravar->click();
        // The message quotes the text as typed and shows the expected number format.
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'abc' não é um valor válido no campo Valor (use a vírgula: 1.500,00)"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        // Gravar stays enabled, so the entry can be corrected and saved without pressing Novo
        // again.
        QVERIFY(f->btgravar->isEnabled());
    }

    void teclasDaGrade() {
        RoteiroTeste roteiro;
        entrada(QDate(2024, 3, 5), 150, 0);
        auto f = abre();
        listaMarco(*f);
        f->DBGrid1->setFocus();
        // The answer is queued before the key, so the date prompt that F12 opens receives it; 32
        // March is refused with nothing written.
        roteiro.respondeTexto("32/03/2024");
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        roteiro.respondeTexto("20/03/2024");
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        // A valid date pays the credit with a debit of the same 150, pgtoem 'T', dated on the
        // answer.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 150 AND pgtoem = 'T' AND data = "
                       "'2024-03-20'"),
                 1);
        QCOMPARE(f->linhas().size(), 2);
        // Credit 150 minus its payment 150 leaves a final balance of 0.
        QCOMPARE(f->linhas().last().value("saldo").toDouble(), 0.0);
        QTest::keyClick(f->DBGrid1, Qt::Key_F6);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Vendedores atualizados!!!"));
        // F10: the raw entries; a double click deletes after the question.
        QTest::keyClick(f->DBGrid1, Qt::Key_F10);
        QVERIFY(f->DBGrid2->isVisible());
        QCOMPARE(f->DBGrid2->rowCount(), 2);
        f->DBGrid2->setCurrentCell(0, 0);
        // Answering Sim before the double click deletes row 0, the credit, and records its
        // deletion in rastro.
        roteiro.responde(Mensagens::Sim);
        emit f->DBGrid2->cellDoubleClicked(0, 0);
        QCOMPARE(roteiro.pedidos().last().texto, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE historico = 'Exclusao do Crédito'"), 1);
        QCOMPARE(f->DBGrid2->rowCount(), 1);
        // F10 pressed in DBGrid2 returns to DBGrid1.
        QTest::keyClick(f->DBGrid2, Qt::Key_F10);
        QVERIFY(f->DBGrid1->isVisible());
        // No scripted answer is left unused.
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // Excluir deletes the entry the panel shows; after the deletion the panel shows the entry the grid's
    // cursor moved to (the next one, or the one before the last), and Excluir deletes that one; with no
    // entry left the panel shows none and Excluir asks nothing.
    void exclusaoSegueOCursor() {
        RoteiroTeste roteiro;
        // Credit COMISSAO 1.000,00 on the 1st, debit VALE 50 on the 5th, debit ADIANTAMENTO 200 on
        // the 10th, listed in that order.
        entrada(QDate(2024, 3, 1), 1000, 0, "COMISSAO");
        entrada(QDate(2024, 3, 5), 0, 50, "VALE");
        entrada(QDate(2024, 3, 10), 0, 200, "ADIANTAMENTO");
        // Ordered by date, so the expected lists follow the order the entries were inserted in.
        const auto historicos = [] {
            return Sql::textos("SELECT historico FROM conta_produtor ORDER BY data");
        };
        auto f = abre();
        listaMarco(*f);
        // Moving the cursor loads the panel, whose note field shows the row's history.
        f->DBGrid1->setCurrentCell(1, 0);
        QCOMPARE(f->edobs->text(), QStringLiteral("VALE"));
        // Scripts the answer, presses Excluir and checks the confirmation was asked, whatever the
        // answer.
        const auto exclui = [&](bool sim) {
            roteiro.responde(sim ? Mensagens::Sim : Mensagens::Nao);
            f->btexcluir->click();
            QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        };
        exclui(true);
        QCOMPARE(historicos(), (QStringList{"COMISSAO", "ADIANTAMENTO"}));
        // VALE was in the middle, so the cursor stays on row 1, which now holds ADIANTAMENTO; the
        // panel shows it as a debit of 200,00.
        QCOMPARE(f->DBGrid1->currentRow(), 1);
        QCOMPARE(f->DBGrid1->item(1, 2)->text(), QStringLiteral("ADIANTAMENTO"));
        QCOMPARE(f->edobs->text(), QStringLiteral("ADIANTAMENTO"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("200,00"));
        QVERIFY(f->rbdebito->isChecked());
        exclui(true);
        QCOMPARE(historicos(), QStringList{"COMISSAO"});
        // The last row was deleted, so the cursor moves back to row 0, COMISSAO.
        QCOMPARE(f->DBGrid1->currentRow(), 0);
        QCOMPARE(f->edobs->text(), QStringLiteral("COMISSAO"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        // Answering Não keeps the entry.
        exclui(false);
        QCOMPARE(historicos(), QStringList{"COMISSAO"});
        exclui(true);
        QVERIFY(historicos().isEmpty());
        QCOMPARE(f->DBGrid1->rowCount(), 0);
        QVERIFY(f->edobs->text().isEmpty());
        QVERIFY(f->edvalor->text().isEmpty());
        const int perguntas = roteiro.quantidade();
        // With no entry left, Excluir shows nothing, so the message count does not change.
        f->btexcluir->click();
        QCOMPARE(roteiro.quantidade(), perguntas);
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // F12 pays the credit once; its payment deleted on the same screen (Excluir), the credit is listed
    // unpaid again and F12 pays it again.
    void pagamentoExcluidoNaTela() {
        RoteiroTeste roteiro;
        const int credito = entrada(QDate(2024, 3, 5), 150, 0);
        auto f = abre();
        listaMarco(*f);
        // Selects row 0, checks it is the credit made above, and presses F12 with a payment date
        // queued.
        const auto paga = [&] {
            f->DBGrid1->setCurrentCell(0, 0);
            QCOMPARE(f->linhas().first().value("codigo").toInt(), credito);
            roteiro.respondeTexto("20/03/2024");
            QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        };
        paga();
        // Only the date prompt appeared: the payment was written without any other message.
        QCOMPARE(roteiro.quantidade(), 1);
        paga();
        // The second F12 on the same credit is refused before any prompt, and the payment is not
        // written twice.
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O crédito Pgto Com. Parc. 1 de 05/03/2024 já está pago."));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 150"), 1);
        // Row 1 is the payment just written; the panel shows it as a debit.
        f->DBGrid1->setCurrentCell(1, 0);
        QVERIFY(f->rbdebito->isChecked());
        roteiro.responde(Mensagens::Sim);
        f->btexcluir->click();
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 150"), 0);
        // limpa resets the counters, so the next check counts only the third payment's prompt.
        roteiro.limpa();
        paga();
        QCOMPARE(roteiro.quantidade(), 1);
        // Once its payment is deleted, the credit can be paid again: exactly one 150 debit exists.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 150"), 1);
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // F12 pays a credit: on a debit it says so before asking for a date, and writes nothing; on a credit it
    // asks for the date.
    void f12NumDebito() {
        RoteiroTeste roteiro;
        // The debit dates from the 5th and the credit from the 6th, so row 0 is the debit and row
        // 1 the credit.
        entrada(QDate(2024, 3, 5), 0, 80, "VALE");
        entrada(QDate(2024, 3, 6), 150, 0);
        auto f = abre();
        listaMarco(*f);
        f->DBGrid1->setCurrentCell(0, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        // The only message is the explanation; no date prompt comes after it.
        QCOMPARE(roteiro.textos(), QStringList{"F12 efetua o pagamento de um crédito: escolha um lançamento "
                                               "de crédito."});
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 2);
        roteiro.limpa();
        f->DBGrid1->setCurrentCell(1, 0);
        roteiro.respondeTexto("20/03/2024");
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        // The first request on the credit is the date prompt itself.
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Digite a Data do Pagamento"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 150"), 1);
    }

    // "Novo" over the listed CREDITO B, the clerk types a debit "VALE ST1" of 50,00 in cash on account CX4;
    // meanwhile another station deletes a record the entry names. Refused with nothing written. A record
    // picked in the panel (the account, the insured): still in edit with what was typed, that record gone
    // from its list (the insured's name no longer beside the code); corrected, the next Gravar stores the
    // typed debit. The account's producer: the window reads itself again out of insert mode, showing the
    // entry as stored, and Gravar stores nothing. Never a second CREDITO B.
    void novaEntradaRecusada_data() {
        // excluido is "table WHERE condition", in which PRODUTOR and SEGURADO stand for fixture
        // ids; an empty value means nothing is deleted.
        QTest::addColumn<QString>("excluido");
        QTest::addColumn<QString>("mensagem");
        // Name of the widget expected to have focus after the refusal; empty when the test makes
        // no correction.
        QTest::addColumn<QString>("corrige"); // the field corrected, and then the account stored
        // The account the VALE ST1 debit must end up stored with; empty means it must never be
        // stored.
        QTest::addColumn<QString>("conta");
        // Nothing deleted: the first Gravar stores the debit on CX4.
        QTest::newRow("nada") << ""
                              << ""
                              << ""
                              << "CX4";
        // The account is deleted: after choosing BANCO X, the debit is stored with account BCO.
        QTest::newRow("conta") << "contascorrente WHERE conta = 'CX4'"
                               << "Conta CX4 não cadastrada: foi excluída em outra estação."
                               << "cbconta"
                               << "BCO";
        // The insured is deleted: after the code is cleared, the debit is stored on CX4 without
        // one.
        QTest::newRow("segurado") << "seguros_clientes WHERE codigo = SEGURADO"
                                  << "Segurado SEGURADO não cadastrado: foi excluído em outra estação."
                                  << "edcliente"
                                  << "CX4";
        // The producer is deleted: no correction, and no debit stored.
        QTest::newRow("produtor") << "fornecedores WHERE codigo = PRODUTOR"
                                  << "Produtor PRODUTOR não cadastrado: foi excluído em outra estação."
                                  << ""
                                  << "";
    }
    void novaEntradaRecusada() {
        QFETCH(QString, excluido);
        QFETCH(QString, mensagem);
        QFETCH(QString, corrige);
        QFETCH(QString, conta);
        // Puts the fixture ids in place of the markers, so the DELETE and the expected message
        // name the real codes.
        for (QString* t : {&excluido, &mensagem})
            t->replace("PRODUTOR", QString::number(m_joao)).replace("SEGURADO", QString::number(m_fulano));
        // INSERT IGNORE, because contascorrente is not emptied by init and an earlier data row may
        // already have made CX4.
        Sql::executa("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX4', 'CAIXA 4')");
        const int credito = entrada(QDate(2024, 3, 5), 250.25, 0, "CREDITO B");
        // What the other station deletes, put back when the case ends.
        const QString tabela = excluido.section(QLatin1Char(' '), 0, 0);
        const QString onde = excluido.section(QLatin1Char(' '), 1);
        if (!excluido.isEmpty()) {
            // Copies the rows about to be deleted into a temporary table on this connection; it is
            // dropped first because an earlier data row on the same connection may have left one.
            Sql::executa("DROP TEMPORARY TABLE IF EXISTS excluido_outra_estacao");
            Sql::executa(QStringLiteral("CREATE TEMPORARY TABLE excluido_outra_estacao AS SELECT * FROM ") +
                         tabela + QLatin1Char(' ') + onde);
        }
        // Puts the deleted rows back when the function exits, even when a failing QCOMPARE returns
        // early; INSERT IGNORE skips rows that are still there.
        const auto devolve = qScopeGuard([&] {
            if (!excluido.isEmpty())
                Sql::executa(QStringLiteral("INSERT IGNORE INTO ") + tabela +
                             QStringLiteral(" SELECT * FROM excluido_outra_estacao"));
        });
        RoteiroTeste roteiro;
        auto f = abre();
        listaMarco(*f);
        // Listing loads the panel with the only March entry, the credit.
        QCOMPARE(f->edobs->text(), QStringLiteral("CREDITO B"));
        f->btnovo->click();
        f->rbdebito->setChecked(true);
        f->edobs->setText("VALE ST1");
        f->edvalor->setText("50,00");
        f->cbpagamento->setCurrentIndex(0);
        // The account is chosen by its description, the text the combo box shows.
        f->cbconta->setEditText("CAIXA 4");
        // The panel state as typed; tipado is taken before the deletion and compared after the
        // refusal, to show nothing typed was lost.
        const auto digitado = [&f] {
            return QStringList{f->edobs->text(), f->edvalor->text(), f->rbdebito->isChecked() ? "D" : "C",
                               f->cbpagamento->currentText(), f->cbconta->currentText()};
        };
        const QStringList tipado = digitado();
        // The DELETE runs through TestSupport::executaCliente with the database name before the
        // table, standing for another station; the test expects it to return 0.
        if (!excluido.isEmpty())
            QCOMPARE(TestSupport::executaCliente(
                         QStringLiteral("DELETE FROM %1.%2 %3").arg(TestSupport::nomeBanco(), tabela, onde)),
                     0);
        f->btgravar->click();
        const QString vale =
            "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'VALE ST1' AND debito = 50";
        if (!excluido.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(this->conta(vale), 0);
            // Producer case: the window has left insert mode and shows the stored credit again
            // (250.25 as 250,25), with Gravar disabled.
            if (corrige.isEmpty()) {
                QVERIFY(!f->btgravar->isEnabled());
                QCOMPARE(f->edobs->text(), QStringLiteral("CREDITO B"));
                QCOMPARE(f->edvalor->text(), QStringLiteral("250,25"));
            } else {
                QVERIFY(f->btgravar->isEnabled());
                QCOMPARE(digitado(), tipado);
                // Focus is on the field that names the deleted record, so it can be corrected at
                // once.
                QCOMPARE(QApplication::focusWidget(), f->findChild<QWidget*>(corrige));
                if (corrige == QLatin1String("cbconta")) {
                    // The deleted account is no longer in the combo box's list.
                    QCOMPARE(f->cbconta->findText("CAIXA 4"), -1);
                    f->cbconta->setCurrentIndex(f->cbconta->findText("BANCO X"));
                } else {
                    // The insured's name label is empty; clearing the code saves the debit without
                    // an insured.
                    QVERIFY(f->lbcliente->text().isEmpty());
                    f->edcliente->clear();
                }
            }
            roteiro.limpa();
            // In the producer case Gravar is disabled, and clicking a disabled QPushButton does
            // nothing, so nothing is stored.
            f->btgravar->click();
        }
        QCOMPARE(roteiro.textos(), QStringList());
        // With an expected account the debit exists once, on that account; with none it does not
        // exist at all.
        QCOMPARE(this->conta(vale + " AND conta = ?", {conta}), conta.isEmpty() ? 0 : 1);
        QCOMPARE(this->conta(vale), conta.isEmpty() ? 0 : 1);
        // The listed credit is never duplicated and keeps its code and its 250.25.
        QCOMPARE(this->conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'CREDITO B'"), 1);
        QCOMPARE(this->conta("SELECT COUNT(*) FROM conta_produtor WHERE codigo = ? AND credito = 250.25",
                             {credito}),
                 1);
        QVERIFY(!f->btgravar->isEnabled());
    }

    // F10 in "Segurado" opens the insured search; its pick writes the code.
    // F3, F5 and F2 ask about the current entry, each with its own prompt, and change it; F3 only on a
    // commission payment.
    void teclasQueAlteramOLancamento() {
        RoteiroTeste roteiro;
        const int codigo = entrada(QDate(2024, 3, 5), 150, 0);
        auto f = abre();
        listaMarco(*f);
        f->DBGrid1->setFocus();
        // F3 on this entry shows no prompt at all.
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(roteiro.quantidade(), 0);
        roteiro.respondeTexto("20/03/2024");
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        // F5 asks for the date with the entry's own date filled in; the answer moves it to the
        // 20th, which stays inside the listed March.
        const Mensagens::Pedido data = roteiro.pedidos().last();
        QCOMPARE(data.titulo, QStringLiteral("Confirme a Data do Lançamento"));
        QCOMPARE(data.valorInicial, QStringLiteral("05/03/2024"));
        QCOMPARE(
            conta("SELECT COUNT(*) FROM conta_produtor WHERE codigo = ? AND data = '2024-03-20'", {codigo}),
            1);
        QCOMPARE(f->linhas().size(), 1);
        // F2 names a registered proposal.
        Sql::executa("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) "
                     "VALUES (9, 0, 'P9', ?, ?, '2024-03-01')",
                     {m_alfa, m_joao});
        // Removes insurance 9 when the test ends, because init does not empty seguros.
        const auto semProposta = qScopeGuard([] { Sql::executa("DELETE FROM seguros WHERE codigo = 9"); });
        roteiro.respondeTexto("9");
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Digite o Nº do Seguro"));
        // The answer 9 names the registered insurance, and the entry's production becomes 9.
        QCOMPARE(conta("SELECT producao FROM conta_produtor WHERE codigo = ?", {codigo}), 9);
        // The test expects the producer field to be empty after F2.
        QVERIFY(f->cbvendedor->currentText().isEmpty());
        QCOMPARE(roteiro.pendentes(), 0);
    }

    void f10NoSegurado() {
        RoteiroTeste roteiro;
        auto f = abre();
        listaMarco(*f);
        f->btnovo->click();
        bool aberta = false;
        // Replaces dialog execution: only the insured search is answered, by putting the fixture
        // insured's record through RetornoConsulta as if Enter were pressed; it counts as accepted
        // only when that reports the pick was written. Any other dialog is rejected.
        instalaExecucaoConsulta([&](QDialog& d) {
            if (!qobject_cast<TFrmConsSegurado*>(&d))
                return int(QDialog::Rejected);
            aberta = true;
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"), {m_fulano});
            q.next();
            const QSqlRecord r = q.record();
            return RetornoConsulta(Consulta::ConsSegurado, Gesto::Enter, &r) == RetornoPick::Escrito
                       ? int(QDialog::Accepted)
                       : int(QDialog::Rejected);
        });
        f->edcliente->setFocus();
        QTest::keyClick(f->edcliente, Qt::Key_F10);
        // The hook is removed right after the key, so later tests run dialogs normally.
        instalaExecucaoConsulta({});
        QVERIFY(aberta);
        QCOMPARE(f->edcliente->text(), QString::number(m_fulano));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void impressos() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Without a listing, both the statement and the payment listing give the no-records
        // message and produce no document.
        f->btrelatorio->click();
        f->BitBtn2->click();
        QCOMPARE(roteiro.textos(), QStringList({"Registros Inexistentes", "Registros Inexistentes"}));
        QVERIFY(m_vistos.isEmpty());
        // The same three entries as in listaESaldo, so the statement shows the same 100 before the
        // period and 250 at the end.
        entrada(QDate(2024, 2, 10), 100, 0);
        entrada(QDate(2024, 3, 5), 200, 0);
        entrada(QDate(2024, 3, 6), 0, 50);
        listaMarco(*f);
        f->btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        const Relatorio::Documento extrato = m_vistos[0];
        const auto cab = extrato.bandas(Relatorio::TipoBanda::CabecalhoPagina).first();
        QCOMPARE(cab.texto("titulo"), QStringLiteral("Extrato de Conta de 01/03/2024 à 31/03/2024"));
        // The header and summary hold the figures already formatted as text, with a comma decimal.
        QCOMPARE(cab.texto("saldoanterior"), QStringLiteral("Saldo Anterior: 100,00"));
        QCOMPARE(cab.texto("tipoconta"), QStringLiteral("Poupança"));
        const auto resumo = extrato.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto("totalcredito"), QStringLiteral("200,00"));
        QCOMPARE(resumo.texto("totaldebito"), QStringLiteral("50,00"));
        QCOMPARE(resumo.texto("saldofinal"), QStringLiteral("250,00"));
        // Payment listing: the debits only, and the screen keeps that list.
        f->BitBtn2->click();
        QCOMPARE(m_vistos.size(), 2);
        QCOMPARE(f->linhas().size(), 1);
        QCOMPARE(m_vistos[1].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("50,00"));
        // Receipt: only with a form of payment.
        Sql::executa("UPDATE parametros SET recibo = 42");
        // With no form of payment chosen, BitBtn1 produces no receipt.
        f->cbpagamento->setCurrentIndex(-1);
        f->BitBtn1->click();
        QCOMPARE(m_vistos.size(), 2);
        f->cbpagamento->setCurrentIndex(2);
        f->edncheque->setText("123");
        f->BitBtn1->click();
        QCOMPARE(m_vistos.size(), 3);
        const auto recibo = m_vistos[2].bandas(Relatorio::TipoBanda::Detalhe).first();
        QCOMPARE(recibo.texto("titulo"),
                 QStringLiteral("RECIBO - Nº: 00043/") + QString::number(QDate::currentDate().year()));
        QCOMPARE(conta("SELECT recibo FROM parametros"), 43);
        // Every captured document must render to a PDF above 1000 bytes; each overwrites the same
        // file.
        for (const Relatorio::Documento& d : m_vistos) {
            QString erro;
            const QString arq = m_trabalho.path() + QStringLiteral("/r.pdf");
            QVERIFY2(Relatorio::gravaPdf(d, arq, &erro), qPrintable(erro));
            QVERIFY(QFileInfo(arq).size() > 1000);
        }
        // The workbook: every entry of the producer.
        f->BitBtn3->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Planilha Gerada"));
        PlanilhaLeitura p;
        QVERIFY2(p.abre(f->planilhaGerada()), qPrintable(p.erro()));
        QStringList cabecalho;
        for (int c = 1; c <= 7; ++c)
            cabecalho << p.cellText(1, c);
        QCOMPARE(cabecalho,
                 QStringList({"DATA", "PROPOSTA", "CREDITO", "DEBITO", "SEGURADO", "SEGURADORA", "SEGURO"}));
        QCOMPARE(p.cellText(2, 1), QStringLiteral("10/02/2024"));
        QCOMPARE(p.cellText(2, 3), QStringLiteral("100"));
        QCOMPARE(p.cellText(4, 4), QStringLiteral("50"));
        // Row 5 is empty, so exactly the three entries were written.
        QCOMPARE(p.cellText(5, 1), QString());
    }
};

QUORVEL_TEST_MAIN(TstContaVendedor)
#include "tst_contavendedor.moc"
