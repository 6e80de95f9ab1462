/*
 * Drives the payables form through its widgets against a scratch database and checks what it
 * writes to the documents, finance, audit and cost-centre tables and which messages it raises.
 * initTestCase creates the database with one user, two payees, two accounts and branch 7, and init
 * empties the four tables the tests touch, so every test seeds its own documents through documento
 * or semeia. RoteiroTeste records each message the form shows and replays queued answers in order,
 * which lets the tests both answer confirmations and assert on the exact texts. The listing tests
 * capture printed documents through Relatorio::instalaSaida and compare reading in batches with
 * one full read of the grid's statement.
 */
#include "OrdemFoco.h"
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/LinhasEmLotes.h"
#include "data/Sql.h"
#include "payables/RelatoriosPagar.h"
#include "payables/UnitFrmPagar.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"
#include "payables/core/ListagensPagar.h"
#include "payables/core/PesquisaPagar.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesModo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>

// The payables form: entry, the field rules, the settlement and its cancellation, the quick lists.
class TstPagar : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // m_fornecedor is the payee with plan account 2010101001, which the settlement panel fills in;
    // m_outro has none and serves as a second payee in duplicate checks, filters and cost-centre
    // lines. Both are set once in initTestCase and last across tests, because init never clears
    // fornecedores.
    int m_fornecedor = 0, m_outro = 0;
    // Taken from the database's CURDATE, so documents placed relative to it (yesterday, today,
    // three days ahead) are dated by the same clock the database uses.
    QDate m_hoje;

    // Reads one value through Sql::valor and converts it to int, mostly for COUNT(*) checks; the
    // optional list binds the ? placeholders in order.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    // The text counterpart, used with CONCAT so several columns of one row are compared as a
    // single string such as "7|<payee>|S|NF|1000|3".
    static QString texto(const QString& sql, const QVariantList& v = {}) {
        return Sql::valor(sql, v).toString();
    }

    // Each test owns its form through the unique_ptr, so the window is destroyed when the test
    // returns and no state carries into the next one.
    std::unique_ptr<TFrmPagar> abre() { return abreAtivo<TFrmPagar>(nullptr, m_ctx); }

    // Types as a user would and then leaves the field, because the form's checks run when the
    // field is exited, not on setText. selectAll makes the keystrokes replace the current text,
    // and keyClicks sends real key events, so masked date boxes accept bare digits such as
    // "01012024".
    static void digitaESai(QLineEdit* campo, const QString& t, QWidget* proximo) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, t);
        proximo->setFocus();
        // Lets the focus change and the exit handler run before the caller asserts on messages or
        // focus.
        QCoreApplication::processEvents();
    }

    // Fills a complete entry with setText, which skips the exit checks: the default payee, the
    // given number and type, a due date eight days after the issue date, and 1.000,00 written with
    // Brazilian separators. An empty number is allowed because regrasDosCampos types it
    // afterwards.
    void preenche(TFrmPagar& f, const QString& doc, const QString& tipo = "NF - NOTA FISCAL") {
        f.edfornecedor->setText(QString::number(m_fornecedor));
        f.EdDocumento->setText(doc);
        // findText returns -1 for a type missing from the list, and index -1 leaves the combo
        // empty; insercaoRecusadaFicaComODigitado sets -1 on purpose.
        f.cbtipo->setCurrentIndex(f.cbtipo->findText(tipo));
        f.meemissao->setText("02/01/2024");
        f.mevencto->setText("10/01/2024");
        f.edvalor->setText("1.000,00");
    }

    // Inserts one open NF document directly, bypassing the form, issued eight days before it falls
    // due. Branch 7 is the session's branch, so passing 8 places the document outside ANA's scope
    // at level '3'. Returns the new cod from the last insert id.
    int documento(const QString& doc, const QDate& vencto, double valor = 1000, int empresa = 7,
                  const QString& fixa = "N") {
        Sql::executa("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa) "
                     "VALUES (?, ?, 'NF', ?, ?, ?, ?, ?)",
                     {m_fornecedor, fixa, doc, vencto.addDays(-8), vencto, valor, empresa});
        return int(Sql::ultimoId());
    }

    // 3 600 documents of the branch and of another, each with its own issue, due and payment dates (the
    // listings' orders give one order): every third settled, some in part; some numbers starting "1%",
    // some of a payee missing from the registry.
    void semeia() {
        // The first placeholder binds m_outro and the second m_fornecedor, so every fourth row
        // belongs to the second payee, and every 97th row to code 999999, which no payee has.
        // Amounts are 1 + (seq*137 mod 90000)/100, so seq 1 gives 2,37 and seq 15 gives 21,55.
        // Rows with seq divisible by 3 are paid two days after falling due, at half when also
        // divisible by 5, so seq 15 pays ROUND(10.775, 2) = 10,78. Seq 20 gets number 1%20 and seq
        // 21 gets 121.
        Sql::executa(
            "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa, pgto, "
            "valorpago, juros, desconto, obs, plconta, Autorizado) "
            "SELECT IF(seq % 97 = 0, 999999, IF(seq % 4 = 0, ?, ?)), 'N', ELT(1 + seq % 3, 'NF', 'BL', "
            "'NF'), "
            "CONCAT(IF(seq % 10 = 0, '1%', '1'), seq), DATE_ADD('2019-12-24', INTERVAL seq DAY), "
            "DATE_ADD('2020-01-01', INTERVAL seq DAY), 1 + (seq * 137) % 90000 / 100, IF(seq % 11 = 0, 8, "
            "7), "
            "IF(seq % 3 = 0, DATE_ADD('2020-01-03', INTERVAL seq DAY), NULL), "
            "IF(seq % 3 = 0, ROUND(IF(seq % 5 = 0, 0.5, 1) * (1 + (seq * 137) % 90000 / 100), 2), NULL), "
            "IF(seq % 6 = 0, 5.25, NULL), IF(seq % 9 = 0, 1.1, NULL), "
            "IF(seq % 4 = 0, NULL, CONCAT('OBS ', seq % 13)), ELT(1 + seq % 2, '201', '301'), "
            "ELT(1 + seq % 3, 'S', 'N', NULL) FROM seq_1_to_3600",
            {m_outro, m_fornecedor});
    }

    // A listing as it was built before: every row of the grid's statement read first.
    static Relatorio::Documento deTodasAsLinhas(const Relatorio::Definicao& rel,
                                                const ResultadoPesquisaPagar& r, const QDateTime& momento) {
        // The moment is passed in so the reference and the batched listing print the same date and
        // time, which lets their page texts be compared whole.
        return rel.monta(Relatorio::linhasDe(Sql::executa(SelectGradePagar() + r.condicao, r.valores)),
                         momento);
    }

    // The form open on a document.
    std::unique_ptr<TFrmPagar> abreEm(int cod) {
        auto f = abre();
        // Opens the grid over every document joined with its payee, ordered by cod, before loading
        // one, so the test starts from a listed document as a search would leave it.
        f->AbreGrade("where (D.fornecedor=F.codigo) order by D.cod", {});
        f->CarregaDocumento(cod);
        return f;
    }

private slots:
    void initTestCase() {
        QString erro;
        // The database is created once for the whole class; erro carries the reason shown if
        // creation fails.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ANA's finance level '3' is the one init restores before each test; the quick-list and F5
        // tests raise it to '5' to see every branch and to authorize.
        Sql::executa("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '3')");
        Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES ('2010101001', 'DESPESAS')");
        // PAPELARIA CENTRAL gets plan account 2010101001 (DESPESAS), which the settlement panel
        // takes from the payee, as baixaPorConta checks.
        Sql::executa("INSERT INTO fornecedores (tipo, nome, planoconta) VALUES ('J', 'PAPELARIA CENTRAL', "
                     "'2010101001')");
        m_fornecedor = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome) VALUES ('F', 'JOSE DA SILVA')");
        m_outro = int(Sql::ultimoId());
        // Exactly two accounts, so the account combo holds two entries (novoDocumento counts
        // them); settlements pick CAIXA, which is stored as CX.
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), ('BB', 'BANCO')");
        Sql::executa("INSERT INTO empresas (codigo, nome, fantasia) VALUES (7, 'FILIAL SETE', 'SETE')");
        // The session's user and branch 7 set the form's scope and the branch written on new
        // documents, which is why documento defaults empresa to 7.
        m_ctx.defineUsuario("ANA");
        m_ctx.defineFilial(7, "FILIAL SETE");
        m_hoje = Sql::valor("SELECT CURDATE()").toDate();
    }
    void cleanupTestCase() {
        // Drops the report output hook before the database goes, because the hooks installed by
        // listing tests captured lists local to tests that have already returned.
        Relatorio::instalaSaida(nullptr);
        TestSupport::removeBanco();
    }
    void init() {
        // Some tests raise the finance level to '5'; resetting it here keeps that level from
        // leaking into the next test.
        Sql::executa("UPDATE usuarios SET financeiro = '3'");
        // Every test starts with no documents, finance movements, audit rows or cost-centre lines;
        // payees, accounts and users remain from initTestCase.
        for (const char* t : {"docpagar", "financeiro", "rastro", "centrocusto"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    void novoDocumento() {
        // RoteiroTeste records each message shown from here on; ultimoTexto is the latest one and
        // quantidade their count.
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Financeiro - Contas a Pagar"));
        QVERIFY(f->cbtipo->findText("NF - NOTA FISCAL") >= 0);
        // The two accounts inserted in initTestCase, CAIXA and BANCO.
        QCOMPARE(f->cbconta->count(), 2);
        // In browsing state the entry panel is locked and Baixar is available; Gravar stays
        // disabled until a new or changed entry.
        QVERIFY(!f->P_dados->isEnabled() && f->btbaixar->isEnabled() && !f->btgravar->isEnabled());
        f->btnovo->click();
        QVERIFY(f->P_dados->isEnabled() && !f->btbaixar->isEnabled());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Cancelar"));
        // Without the amount nothing is written.
        preenche(*f, "NF-1");
        // The amount is cleared after preenche so it is the only missing field, yet the message
        // still lists the four required fields together.
        f->edvalor->clear();
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("É obrigatório preencher: FORNECEDOR, EMISSÃO, VENCIMENTO E VALOR"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 0);
        f->edvalor->setText("1.000,00");
        // Without a type the insert is refused naming the field; the entry stays as typed.
        f->cbtipo->setCurrentIndex(-1);
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("É obrigatório preencher: TIPO DOCUMENTO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar") + conta("SELECT COUNT(*) FROM rastro"), 0);
        QVERIFY(f->P_dados->isEnabled() && f->btgravar->isEnabled());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("NF-1"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        // After this refusal the form moves the focus to the type combo so the user can correct
        // it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cbtipo));
        f->cbtipo->setCurrentIndex(f->cbtipo->findText("NF - NOTA FISCAL"));
        // rbsim marks the expense as fixed, stored as 'S'; with 3 typed as the interest rate, the
        // stored row must read 7|payee|S|NF|1000|3.
        f->rbsim->setChecked(true);
        f->EdJurosPerc->setText("3");
        f->btgravar->click();
        // Two messages in all, the two refusals; the successful insert shows none.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(
            texto("SELECT CONCAT(empresa, '|', fornecedor, '|', fixa, '|', tipo, '|', valor, '|', percjuros) "
                  "FROM docpagar"),
            QStringLiteral("7|%1|S|NF|1000|3").arg(m_fornecedor));
        // The label shows the cod just generated, which belongs to the only row in the table.
        QCOMPARE(f->lbcodigo->text(), texto("SELECT cod FROM docpagar"));
        QVERIFY(!f->P_dados->isEnabled());
        // The insert writes one audit row with operation 'I'.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'I'"), 1);
    }

    // A new document refused: with "Tipo Documento" left empty (the field named, the focus on it), or
    // typed for a payee another station (the mariadb client, a process of its own) deleted meanwhile (the
    // message names the payee, whose name no longer shows). Nothing is written and the window stays in
    // edit with what was typed over the document it was started from (a listed one); once the field is
    // corrected the next Gravar stores the typed document, never a copy of the listed one.
    void insercaoRecusadaFicaComODigitado_data() {
        QTest::addColumn<bool>("fornecedorExcluido");
        QTest::newRow("tipo vazio") << false;
        QTest::newRow("fornecedor excluído em outra estação") << true;
    }
    void insercaoRecusadaFicaComODigitado() {
        QFETCH(bool, fornecedorExcluido);
        // A third payee is inserted for each data row and, in the deleted case, removed by the
        // outside client.
        Sql::executa("INSERT INTO fornecedores (tipo, nome) VALUES ('J', 'FORNECEDOR BETA')");
        const int beta = int(Sql::ultimoId());
        // The listed document the window starts on; after both Gravar clicks it must still be
        // NF-LISTADO at 50.
        const int listado = documento("NF-LISTADO", m_hoje, 50);
        RoteiroTeste roteiro;
        auto f = abreEm(listado);
        f->btnovo->click();
        preenche(*f, "NF-NOVO");
        f->edvalor->setText("123,45");
        f->Memo1->setPlainText("DIGITADO");
        QString esperado;
        if (fornecedorExcluido) {
            f->edfornecedor->setText(QString::number(beta));
            // The name label is set by hand because setText on edfornecedor skips the exit lookup
            // that would fill it.
            f->lbfornecedor->setText("FORNECEDOR BETA");
            // executaCliente runs the statement in a separate client process against the test
            // database and must report 0, so the form's own connection meets the deletion only
            // when it writes.
            QCOMPARE(
                TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.fornecedores WHERE codigo = %2")
                                                .arg(TestSupport::nomeBanco())
                                                .arg(beta)),
                0);
            esperado =
                QStringLiteral("Fornecedor %1 não cadastrado: foi excluído em outra estação.").arg(beta);
        } else {
            f->cbtipo->setCurrentIndex(-1);
            esperado = QStringLiteral("É obrigatório preencher: TIPO DOCUMENTO");
        }
        f->btgravar->click();
        // Exactly one message; limpa then empties the record so the later quantidade counts only
        // what the second Gravar shows.
        QCOMPARE(roteiro.textos(), QStringList{esperado});
        roteiro.limpa();
        // Only the listed document exists, and no audit row was written.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
        // Still in edit, as typed; the field to correct has the focus.
        QVERIFY(f->modo()->emEdicao());
        QVERIFY(f->btgravar->isEnabled() && f->P_dados->isEnabled());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("NF-NOVO"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("123,45"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("DIGITADO"));
        QCOMPARE(QApplication::focusWidget(), fornecedorExcluido ? static_cast<QWidget*>(f->edfornecedor)
                                                                 : static_cast<QWidget*>(f->cbtipo));
        if (fornecedorExcluido) {
            // The refusal cleared the payee's name, since that payee no longer exists.
            QVERIFY(f->lbfornecedor->text().isEmpty());
            f->edfornecedor->setText(QString::number(m_fornecedor));
        } else {
            // The corrected entry uses a boleto, so a stored type BB shows that the new choice was
            // saved and not the listed document's NF.
            f->cbtipo->setCurrentIndex(f->cbtipo->findText("BB - BOLETO BANCÁRIO"));
        }
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 2);
        // Reading every row except the listed one returns the new document; 123.45 and DIGITADO
        // show the typed fields were stored as entered.
        QCOMPARE(texto("SELECT CONCAT(fornecedor, '|', doc, '|', tipo, '|', vencto, '|', valor, '|', obs) "
                       "FROM docpagar WHERE cod <> ?",
                       {listado}),
                 QStringLiteral("%1|NF-NOVO|%2|2024-01-10|123.45|DIGITADO")
                     .arg(m_fornecedor)
                     .arg(fornecedorExcluido ? "NF" : "BB"));
        QCOMPARE(texto("SELECT CONCAT(doc, '|', valor) FROM docpagar WHERE cod = ?", {listado}),
                 QStringLiteral("NF-LISTADO|50"));
    }

    // A change typed for a payee another station (the mariadb client, a process of its own) deleted
    // meanwhile: refused naming the payee, nothing written, the window still in edit with what was typed
    // (the payee's name no longer shown); once the payee is corrected the next Gravar stores the typed
    // change once. When that station also changed the document, the document's refusal comes first and the
    // window shows the document as stored.
    void alteracaoRecusadaFicaComODigitado_data() {
        QTest::addColumn<bool>("documentoAlterado");
        QTest::newRow("fornecedor excluído em outra estação") << false;
        QTest::newRow("documento alterado e fornecedor excluído") << true;
    }
    void alteracaoRecusadaFicaComODigitado() {
        QFETCH(bool, documentoAlterado);
        Sql::executa("INSERT INTO fornecedores (tipo, nome) VALUES ('J', 'FORNECEDOR BETA')");
        const int beta = int(Sql::ultimoId());
        const int cod = documento("NF-5", m_hoje, 50);
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btalterar->click();
        f->edfornecedor->setText(QString::number(beta));
        f->lbfornecedor->setText("FORNECEDOR BETA");
        f->EdDocumento->setText("NF-ALT");
        f->edvalor->setText("123,45");
        f->Memo1->setPlainText("DIGITADO");
        // In the changed case the UPDATE and the DELETE are sent to the client in one call
        // separated by "; ", so both are written before Gravar.
        const QString outra = documentoAlterado
                                  ? QStringLiteral("UPDATE %1.docpagar SET obs = 'OUTRA' WHERE cod = %2; ")
                                        .arg(TestSupport::nomeBanco())
                                        .arg(cod)
                                  : QString();
        QCOMPARE(TestSupport::executaCliente(outra +
                                             QStringLiteral("DELETE FROM %1.fornecedores WHERE codigo = %2")
                                                 .arg(TestSupport::nomeBanco())
                                                 .arg(beta)),
                 0);
        // The stored row as payee|number|amount|obs, with COALESCE so a null obs compares as an
        // empty last field.
        const auto linhaGravada = [cod] {
            return texto(
                "SELECT CONCAT(fornecedor, '|', doc, '|', valor, '|', COALESCE(obs, '')) FROM docpagar "
                "WHERE cod = ?",
                {cod});
        };
        f->btgravar->click();
        QCOMPARE(
            roteiro.textos(),
            QStringList{
                documentoAlterado
                    ? QStringLiteral("O documento NF-5 foi alterado em outra estação: consulte-o de novo.")
                    : QStringLiteral("Fornecedor %1 não cadastrado: foi excluído em outra estação.")
                          .arg(beta)});
        roteiro.limpa();
        // None of the typed change reached the row: it still has the default payee, NF-5 and 50,
        // plus OUTRA only when the other station wrote it.
        QCOMPARE(linhaGravada(),
                 QStringLiteral("%1|NF-5|50|%2").arg(m_fornecedor).arg(documentoAlterado ? "OUTRA" : ""));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
        // When the document itself was changed, the form leaves edit and reloads the stored row
        // instead of keeping the typed entry.
        if (documentoAlterado) {
            // The document as stored, browsing.
            QVERIFY(!f->modo()->emEdicao());
            QCOMPARE(f->edfornecedor->text(), QString::number(m_fornecedor));
            QCOMPARE(f->EdDocumento->text(), QStringLiteral("NF-5"));
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("OUTRA"));
            return;
        }
        // Still in edit, as typed; the payee has the focus and its name is gone.
        QVERIFY(f->modo()->emEdicao());
        QVERIFY(f->btgravar->isEnabled() && f->P_dados->isEnabled());
        QCOMPARE(f->edfornecedor->text(), QString::number(beta));
        QVERIFY(f->lbfornecedor->text().isEmpty());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("NF-ALT"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("123,45"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("DIGITADO"));
        // The window keeps the same document's code, so the retry updates that row rather than
        // inserting a new one.
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edfornecedor));
        f->edfornecedor->setText(QString::number(m_fornecedor));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        // Still one document, because the retry changed it in place.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
        QCOMPARE(linhaGravada(), QStringLiteral("%1|NF-ALT|123.45|DIGITADO").arg(m_fornecedor));
        // Exactly one audit row, the 'A' of the successful change; the refused attempt wrote none.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'A'"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 1);
    }

    // Enter and Tab go through the entry panel in the order its fields stand on the screen, none skipped.
    void focoNaOrdemDaTela_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focoNaOrdemDaTela() {
        // The key used to advance, Return or Tab, taken from the data row.
        QFETCH(int, tecla);
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        // Filled first so the exits along the way find valid values and raise no message that
        // would pull the focus back.
        preenche(*f, "NF-1");
        const QList<QWidget*> campos = ControlesComFoco(f->P_dados);
        QVERIFY(!campos.isEmpty());
        // The walk starts at the field that comes first on screen by VemAntesNaTela, not at the
        // first one in the widget list.
        QWidget* primeiro = *std::min_element(campos.begin(), campos.end(), VemAntesNaTela);
        const QList<QWidget*> percurso = PercursoDoFoco(primeiro, tecla, f->P_dados);
        // No message may appear along the way, since a message box would interrupt the walk.
        QCOMPARE(roteiro.textos(), QStringList());
        // Steps that jump backwards against the screen order, joined into the failure text.
        const QStringList fora = PassosForaDaOrdem(percurso);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
        // Fields of the panel that the walk never reached.
        const QStringList faltam = ControlesNaoVisitados(campos, percurso);
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QStringLiteral(", "))));
    }

    void regrasDosCampos() {
        // The existing document becomes a cheque with bank 1, agency 10, account 55 and number 77,
        // the values the cheque check later matches.
        const int existente = documento("NF-9", m_hoje);
        Sql::executa(
            "UPDATE docpagar SET tipo = 'CH', banco = 1, ag = '10', ContaCorrente = '55', cheque = 77");
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, "");
        // The same number for the same payee; for another payee it passes.
        digitaESai(f->EdDocumento, "NF-9", f->EdLocal);
        // NF-9 already exists for the default payee, so leaving the number field reports a
        // duplicate and keeps the focus there.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Documento já Lançado"));
        QCOMPARE(QApplication::focusWidget(), f->EdDocumento);
        f->edfornecedor->setText(QString::number(m_outro));
        digitaESai(f->EdDocumento, "NF-9", f->EdLocal);
        // Still one message: with m_outro as payee the same number is accepted.
        QCOMPARE(roteiro.quantidade(), 1);
        // An unknown payee.
        digitaESai(f->edfornecedor, "999", f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Fornecedor não Localizado"));
        digitaESai(f->edfornecedor, QString::number(m_fornecedor), f->EdLocal);
        // Leaving the field with a known code fills the name label.
        QCOMPARE(f->lbfornecedor->text(), QStringLiteral("PAPELARIA CENTRAL"));
        // A due date before the issue date.
        digitaESai(f->mevencto, "01012024", f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data de Vencimento inferior à Data de Emissão!!"));
        // This warning uses the Aviso icon, not the error icon.
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        // Restored with setText so no further check runs.
        f->mevencto->setText("10/01/2024");
        // A cheque without its bank data, then a cheque already entered: the found document is loaded.
        f->cbtipo->setCurrentIndex(f->cbtipo->findText("CH - CHEQUE"));
        // A cheque number with bank, agency and account still empty is refused with a request for
        // all four.
        digitaESai(f->Edcheque, "77", f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Preencha o Banco, Agência, Conta Corrente e Nº Cheque!"));
        f->Edbanco->setText("1");
        f->edagencia->setText("10");
        f->EdCC->setText("55");
        // With the same four values as the existing document the cheque is found: the form shows
        // that document, locked, in place of the new entry, and nothing is inserted.
        digitaESai(f->Edcheque, "77", f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cheque já Lançado"));
        QCOMPARE(f->lbcodigo->text(), QString::number(existente));
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("NF-9"));
        QVERIFY(!f->P_dados->isEnabled());
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
    }

    void semDocumentoCarregado() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Alterar with no document loaded asks for a record.
        f->btalterar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        // Excluir checks the payee before the record, so the first refusal asks for a payee, and
        // the consultation tab is the one shown.
        f->btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Fornecedor"));
        QCOMPARE(f->PageControl1->currentWidget(), f->tabConsulta);
        f->edfornecedor->setText(QString::number(m_fornecedor));
        // With a payee typed, the next check asks for a record, making three messages in all.
        f->btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QCOMPARE(roteiro.quantidade(), 3);
    }

    void alteraEExclui() {
        const int cod = documento("NF-5", m_hoje);
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btalterar->click();
        // The amount is changed to 750,00 and saved; the stored value then reads 750.
        f->edvalor->setText("750,00");
        f->btgravar->click();
        QCOMPARE(texto("SELECT valor FROM docpagar"), QStringLiteral("750"));
        // After the change the row's pgtoI column reads as the zero date.
        QCOMPARE(texto("SELECT CAST(pgtoI AS CHAR) FROM docpagar"), QStringLiteral("0000-00-00"));
        // A cancelled reason prompt still deletes, with an empty reason.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QString(), Mensagens::Cancelar);
        f->btexcluir->click();
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 0);
        // The deletion still writes its 'E' audit row, with an empty or null reason.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND COALESCE(obs, '') = ''"), 1);
        // The window is cleared after the deletion.
        QVERIFY(f->EdDocumento->text().isEmpty());
    }

    // Gravar and Confirmar check the typed fields first: a text the field's kind refuses is named and
    // nothing is written (a rate "1.5" was stored empty, a negative discount taken, an interest "1.5"
    // dropped from the payment).
    void camposConferidosAntesDeGravar_data() {
        QTest::addColumn<bool>("baixa");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each row's message is expected verbatim, including the comma form the form suggests.
        QTest::newRow("valor") << false << "edvalor"
                               << "15.00"
                               << "'15.00' não é um valor válido no campo Valor R$ (use a vírgula: 15,00)";
        QTest::newRow("juros %") << false << "EdJurosPerc"
                                 << "1.5"
                                 << "'1.5' não é uma taxa válida no campo Juros % (use a vírgula: 1,5)";
        // Rates may not be negative.
        QTest::newRow("multa negativa")
            << false << "EdMultaPerc"
            << "-2"
            << "'-2' não é uma taxa válida no campo Multa % (não pode ser negativa)";
        QTest::newRow("desconto negativo")
            << false << "eddesc"
            << "-5,00"
            << "'-5,00' não é um valor válido no campo Desconto R$ (não pode ser negativo)";
        // The last two rows go through the settlement panel instead of a new entry.
        QTest::newRow("juros da baixa")
            << true << "edjuros"
            << "1.5"
            << "'1.5' não é um valor válido no campo Juros R$ (use a vírgula: 1,5)";
        // Scientific notation is refused just like a dot decimal.
        QTest::newRow("valor pago") << true << "edvalorpago"
                                    << "1e3"
                                    << "'1e3' não é um valor válido no campo Vlr Pgto R$ (use a vírgula: "
                                       "1.500,00)";
    }
    void camposConferidosAntesDeGravar() {
        QFETCH(bool, baixa);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const int cod = documento("NF-C", QDate(2024, 1, 10));
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        // Maps the field name from the data row to its widget, so each row picks the box to type
        // into.
        const QHash<QString, QLineEdit*> campos{
            {"edvalor", f->edvalor}, {"EdJurosPerc", f->EdJurosPerc}, {"EdMultaPerc", f->EdMultaPerc},
            {"eddesc", f->eddesc},   {"edjuros", f->edjuros},         {"edvalorpago", f->edvalorpago}};
        QLineEdit* e = campos.value(campo);
        // A settlement picks an account and date, then fills the bad box and confirms; an entry
        // starts a new document, fills it completely, then fills the bad box and saves.
        if (baixa) {
            f->btbaixar->click();
            f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
            f->mepagto->setText("15/01/2024");
            e->setText(texto);
            f->btconfirmar->click();
        } else {
            f->btnovo->click();
            preenche(*f, "NF-D");
            e->setText(texto);
            f->btgravar->click();
        }
        // Only the refusal appears: the confirmation questions are never reached, so no answers
        // are queued.
        QCOMPARE(roteiro.textos(), QStringList({mensagem}));
        // Focus goes to the refused box, and its text stays as typed.
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->text(), texto);
        // Only the document made by documento exists, unpaid, with no movement and no audit row.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE pgto IS NOT NULL"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Interest and fine rates shown and saved with nothing typed are stored as they were.
    void alterarSemMudarGuardaAsTaxas() {
        const int cod = documento("NF-T", m_hoje);
        // The rates have three and one decimals; the boxes show two decimals, so 2.125 appears as
        // 2,13.
        Sql::executa("UPDATE docpagar SET percjuros = 2.125, multa = 12.5 WHERE cod = ?", {cod});
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        QCOMPARE(f->EdJurosPerc->text(), QStringLiteral("2,13"));
        QCOMPARE(f->EdMultaPerc->text(), QStringLiteral("12,50"));
        f->btalterar->click();
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // Saving without touching the boxes stores 2.125 and 12.5, not the 2,13 shown.
        QCOMPARE(texto("SELECT CONCAT(percjuros, '|', multa) FROM docpagar"), QStringLiteral("2.125|12.5"));
    }

    // Paying 600,00 of 1.000,00 through the panel, with the remainder.
    void baixaPorConta() {
        const int cod = documento("NF10", QDate(2024, 1, 10));
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btbaixar->click();
        // Baixar switches the form to settlement mode, with the amount paid set to the full
        // 1.000,00 and the plan account taken from the payee.
        QCOMPARE(f->modoLancamento(), int(TFrmPagar::Baixa));
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("1.000,00"));
        QCOMPARE(f->edplanoconta->text(), QStringLiteral("2010101001"));
        QCOMPARE(f->lbplanoconta->text(), QStringLiteral("DESPESAS"));
        QVERIFY(f->P_Baixar->isEnabled() && f->btconfirmar->isEnabled() && !f->btbaixar->isEnabled());
        // The combo shows CAIXA; the stored account is CX.
        f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
        f->mepagto->setText("15/01/2024");
        f->edvalorpago->setText("600,00");
        // Three answers for three questions in order: confirm the settlement, confirm the partial
        // payment, and decline the cost-centre split.
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Nao);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(),
                 QStringList({"Confirma Baixa?", "Confirma Lançamento?", "Deseja Inserir Registros?"}));
        // Paying 600,00 of 1.000,00 makes this a partial payment, so a second question titled for
        // it appears.
        QCOMPARE(roteiro.pedidos().at(1).titulo, QStringLiteral("Pagamento por Conta"));
        QCOMPARE(roteiro.pedidos().at(2).titulo, QStringLiteral("Centro de Custo"));
        // Declining the split keeps the cost-centre panel hidden.
        QVERIFY(f->p_centrocusto->isHidden());
        // The document records 600 paid into CX.
        QCOMPARE(texto("SELECT CONCAT(valorpago, '|', pgto, '|', conta) FROM docpagar WHERE cod = ?", {cod}),
                 QStringLiteral("600|2024-01-15|CX"));
        // One debit of 600 in the finance table, its history naming the payee.
        QCOMPARE(texto("SELECT CONCAT(tipo, '|', debito, '|', historico) FROM financeiro"),
                 QStringLiteral("D|600|Vlr ref pagto PAPELARIA CENTRAL"));
        // The remainder becomes a new document numbered with "/01" after the original: 1.000,00 -
        // 600,00 = 400 open, with the same due date and no payment.
        QCOMPARE(
            texto("SELECT CONCAT(valor, '|', vencto, '|', COALESCE(pgto, '-')) FROM docpagar WHERE doc = "
                  "'NF10/01'"),
            QStringLiteral("400|2024-01-10|-"));
        // The settled document is shown again, settled: &Baixar now offers the cancellation.
        QVERIFY(!f->P_Baixar->isEnabled() && f->btbaixar->isEnabled());
        // After the reload the box shows the amount that was paid.
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("600,00"));
        QCOMPARE(f->modoLancamento(), int(TFrmPagar::Consulta));
    }

    void jurosNoValorPago() {
        const int cod = documento("J1", QDate(2024, 1, 10));
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
        f->mepagto->setText("15/01/2024");
        // Interest of 10 typed and then left: the amount paid becomes 1.000,00 + 10,00 = 1.010,00.
        digitaESai(f->edjuros, "10", f->eddesconto);
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("1.010,00"));
        // Leaving the box again gives the same figure.
        f->edjuros->setFocus();
        f->edvalorpago->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("1.010,00"));
        // A full payment with interest asks only the settlement question and the cost-centre
        // question, with no partial-payment question.
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Nao);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(), QStringList({"Confirma Baixa?", "Deseja Inserir Registros?"}));
        // The debit and the amount paid both include the interest.
        QCOMPARE(texto("SELECT debito FROM financeiro"), QStringLiteral("1010"));
        QCOMPARE(texto("SELECT valorpago FROM docpagar"), QStringLiteral("1010"));
    }

    void despesaFixaRenova() {
        // The fixed-expense flag 'S' makes the settlement offer the next occurrence.
        const int cod = documento("ALUGUEL", QDate(2024, 1, 10), 1000, 7, "S");
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        // The form reflects the flag in the Sim option.
        QVERIFY(f->rbsim->isChecked());
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
        f->mepagto->setText("10/01/2024");
        // Confirm the settlement, then decline the cost-centre split.
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Nao);
        f->btconfirmar->click();
        // After settling a fixed expense the form opens a new entry in insert mode, due 30 days
        // after the settled one and with no payment.
        QCOMPARE(f->modoLancamento(), int(TFrmPagar::Inclusao));
        QVERIFY(f->P_dados->isEnabled());
        QCOMPARE(f->mevencto->text(), QStringLiteral("09/02/2024"));
        QVERIFY(f->edvalorpago->text().isEmpty());
        // A new number is typed; the next Gravar stores the copy, still fixed and still open.
        f->EdDocumento->setText("ALUGUEL-02");
        f->btgravar->click();
        QCOMPARE(texto("SELECT CONCAT(vencto, '|', fixa, '|', COALESCE(pgto, '-')) FROM docpagar WHERE doc = "
                       "'ALUGUEL-02'"),
                 QStringLiteral("2024-02-09|S|-"));
    }

    void cancelaBaixa() {
        const int cod = documento("C1", QDate(2024, 1, 10));
        // Marks the document paid in full into BB, with an obs that the cancellation must leave
        // alone.
        Sql::executa("UPDATE docpagar SET pgto = '2024-01-12', valorpago = 1000, conta = 'BB', "
                     "planoconta = '2010101001', obs = 'NOTA' WHERE cod = ?",
                     {cod});
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        // The combo shows the stored account by its description.
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("BANCO"));
        // No: nothing happens.
        roteiro.responde(Mensagens::Nao);
        f->btbaixar->click();
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Título Já Baixado"));
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        // Sim, then the reason typed into the prompt.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto("LANÇADO ERRADO");
        f->btbaixar->click();
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Cancelamento da Baixa"));
        QCOMPARE(roteiro.pedidos().last().texto, QStringLiteral("Digite Motivo do Cancelamento"));
        // Payment date and amount are cleared while the obs is kept.
        QVERIFY(Sql::valor("SELECT pgto FROM docpagar").isNull());
        QVERIFY(Sql::valor("SELECT valorpago FROM docpagar").isNull());
        QCOMPARE(texto("SELECT obs FROM docpagar"), QStringLiteral("NOTA"));
        // A reversing entry 'E' credits the 1000 back to BB, with its own history.
        QCOMPARE(texto("SELECT CONCAT(conta, '|', tipo, '|', credito, '|', historico) FROM financeiro"),
                 QStringLiteral("BB|E|1000|Vlr ref cancel. da baixa PAPELARIA CENTRAL"));
        // The audit row 'C' keeps the reason typed.
        QCOMPARE(texto("SELECT CONCAT(operacao, '|', obs) FROM rastro"), QStringLiteral("C|LANÇADO ERRADO"));
        QVERIFY(f->edvalorpago->text().isEmpty());
    }

    // The question before a settlement's cancellation tells when the open remainder of a partial payment
    // goes with it (it is deleted, or the bill would be owed twice); a payment in full, or one whose
    // remainder was deleted already, is asked as always.
    void cancelaBaixaAvisaORestante_data() {
        // Amount paid in centavos: 60000 is 600,00 of the 1.000,00 document and leaves a
        // remainder, while 100000 pays it all.
        QTest::addColumn<int>("pago");
        QTest::addColumn<bool>("restoExcluido");
        QTest::addColumn<QString>("pergunta");
        // Only an open remainder is named in the question, by its number NF20/01.
        QTest::newRow("resto em aberto") << 60000 << false
                                         << "Deseja cancelar baixa? O restante do pagamento por conta, "
                                            "documento NF20/01, em aberto, será excluído.";
        QTest::newRow("pago inteiro") << 100000 << false << "Deseja cancelar baixa?";
        QTest::newRow("resto já excluído") << 60000 << true << "Deseja cancelar baixa?";
    }
    void cancelaBaixaAvisaORestante() {
        QFETCH(int, pago);
        QFETCH(bool, restoExcluido);
        QFETCH(QString, pergunta);
        const int cod = documento("NF20", QDate(2024, 1, 10));
        // Settles without the form, as user ANA; a partial amount creates the remainder NF20/01.
        BaixaPagar b;
        b.cod = cod;
        b.conta = "CX";
        b.planoconta = "2010101001";
        b.pgto = QDate(2024, 1, 15);
        b.valorPago = Dinheiro::centavos(pago);
        BaixaDocPagar(b, true, "ANA");
        if (restoExcluido)
            Sql::executa("DELETE FROM docpagar WHERE doc = 'NF20/01'");
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto("ENGANO");
        f->btbaixar->click();
        QCOMPARE(roteiro.pedidos().first().texto, pergunta);
        // Two prompts in all: the question and the reason.
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(Sql::valor("SELECT pgto FROM docpagar WHERE cod = ?", {cod}).isNull());
        // Only the original remains: the open remainder went with the cancellation, had gone
        // already, or never existed.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
    }

    // A settlement posted to an account that is registered no more (settled before the settlement's
    // movement was keyed): cancelled all the same, the reversal of the amount paid into that account.
    void cancelaSemConta() {
        const int cod = documento("C2", QDate(2024, 1, 10));
        // QQ is not among the accounts inserted in initTestCase.
        Sql::executa("UPDATE docpagar SET pgto = '2024-01-12', valorpago = 1000, conta = 'QQ' WHERE cod = ?",
                     {cod});
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto("ENGANO");
        f->btbaixar->click();
        // No extra warning about the account, only the usual question and reason prompt.
        QCOMPARE(roteiro.textos(), (QStringList{"Deseja cancelar baixa?", "Digite Motivo do Cancelamento"}));
        QVERIFY(Sql::valor("SELECT pgto FROM docpagar").isNull());
        // The reversal is posted to QQ all the same.
        QCOMPARE(texto("SELECT CONCAT(conta, '|', tipo, '|', credito) FROM financeiro"),
                 QStringLiteral("QQ|E|1000"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'C'"), 1);
    }

    // A failure of the settlement leaves nothing and says so.
    void baixaComFalha() {
        const int cod = documento("F1", QDate(2024, 1, 10));
        // The trigger rejects every insert into financeiro with SQLSTATE 45000, so the
        // settlement's movement fails partway.
        Sql::executa("CREATE TRIGGER tr_recusa BEFORE INSERT ON financeiro FOR EACH ROW "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
        f->mepagto->setText("15/01/2024");
        roteiro.responde(Mensagens::Sim);
        // Only one answer is queued because the failure comes before the cost-centre question.
        f->btconfirmar->click();
        // Dropped right after the click, before any assertion can fail, so later tests can insert
        // movements again.
        Sql::executa("DROP TRIGGER tr_recusa");
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Erro ao Inserir Registro!"));
        // The document is still unpaid: the settlement's update did not survive the failed insert.
        QVERIFY(Sql::valor("SELECT pgto FROM docpagar").isNull());
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
        // The form clears the document after the failure.
        QVERIFY(f->EdDocumento->text().isEmpty());
    }

    void listasRapidas_data() {
        QTest::addColumn<bool>("comDocumentos");
        QTest::newRow("vazias") << false;
        QTest::newRow("com documentos") << true;
    }
    void listasRapidas() {
        QFETCH(bool, comDocumentos);
        if (comDocumentos) {
            // Due yesterday: 300 with 3% interest and a 2% fine.
            const int v = documento("V", m_hoje.addDays(-1), 300);
            Sql::executa("UPDATE docpagar SET percjuros = 3, multa = 2 WHERE cod = ?", {v});
            // Due today, so it counts as still to come, not overdue.
            documento("H", m_hoje, 200);
            documento("O", m_hoje.addDays(-2), 900, 8); // another branch
        }
        RoteiroTeste roteiro;
        auto f = abre();
        // The overdue list adds charges: 300 + 2% fine (6,00) + 3% a month for one day (300 × 3% /
        // 30 = 0,30) gives 306,30, over the one row of branch 7.
        f->ConsultarVencidos();
        QCOMPARE(f->lbvencidos->text(), comDocumentos ? QStringLiteral("306,30") : QStringLiteral("0,00"));
        QCOMPARE(f->docPagarGeral()->rowCount(), comDocumentos ? 1 : 0);
        // Due today counts as to come; with nothing else open in this list, the open total equals
        // it.
        f->ConsultarAVencer();
        QCOMPARE(f->lbvencer->text(), comDocumentos ? QStringLiteral("200,00") : QStringLiteral("0,00"));
        QCOMPARE(f->lbaberto->text(), f->lbvencer->text());
        // The open list shows face values: 300 overdue plus 200 to come makes 500, with no charges
        // added.
        f->ConsultarEmAberto();
        QCOMPARE(f->lbvencidos->text(), comDocumentos ? QStringLiteral("300,00") : QStringLiteral("0,00"));
        QCOMPARE(f->lbvencer->text(), comDocumentos ? QStringLiteral("200,00") : QStringLiteral("0,00"));
        QCOMPARE(f->lbaberto->text(), comDocumentos ? QStringLiteral("500,00") : QStringLiteral("0,00"));
        QCOMPARE(f->docPagarGeral()->rowCount(), comDocumentos ? 2 : 0);
        // The full finance level sees every branch, in the list and in its totals.
        Sql::executa("UPDATE usuarios SET financeiro = '5'");
        f->ConsultarEmAberto();
        QCOMPARE(f->lbvencidos->text(), comDocumentos ? QStringLiteral("1.200,00") : QStringLiteral("0,00"));
        QCOMPARE(f->docPagarGeral()->rowCount(), comDocumentos ? 3 : 0);
        // A row of the list opens in "Dados Gerais".
        if (comDocumentos) {
            // Row 0 is O; activating it loads that document on the Dados Gerais tab.
            f->DBGrid1->setCurrentIndex(f->docPagarGeral()->index(0, 0));
            emit f->DBGrid1->activated(f->DBGrid1->currentIndex());
            QCOMPARE(f->PageControl1->currentWidget(), f->tabDados);
            QCOMPARE(f->EdDocumento->text(), QStringLiteral("O"));
        }
        // No message in either case, the empty lists included.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "Con&sultar": no applicable row runs nothing and says so; a quick list row empties the filters first.
    void consultar() {
        // One overdue document and one due in four days, both for the default payee.
        documento("V1", m_hoje.addDays(-2), 300);
        documento("P1", m_hoje.addDays(4), 200);
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->ConsultarEmAberto();
        QCOMPARE(f->docPagarGeral()->rowCount(), 2);
        f->rbgeral->setChecked(true);
        f->btconsultar->click();
        // Geral with no filter refuses, runs nothing, leaves the grid as it was and blanks the
        // five totals.
        QCOMPARE(roteiro.textos(), QStringList{"Informe um Filtro para a Consulta Geral"});
        QCOMPARE(f->docPagarGeral()->rowCount(), 2);
        for (QLabel* l : {f->lbvencidos, f->lbvencer, f->lbaberto, f->lbliquidados, f->lbtotal})
            QVERIFY(l->text().isEmpty());
        // rb1 is a quick list: it blanks the typed start date and finds V1 alone with 300,00
        // overdue, while the number ZZ stays in its box without narrowing the list.
        f->rb1->setChecked(true);
        f->eddoc->setText("ZZ");
        f->MeDataInicial->setText("01/01/2024");
        f->btconsultar->click();
        QCOMPARE(f->docPagarGeral()->rowCount(), 1);
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("300,00"));
        QCOMPARE(f->lbaberto->text(), QStringLiteral("300,00"));
        QVERIFY(isBlankDate(f->MeDataInicial->text()));
        // "Geral" by supplier: the five sums (the document filter, which the quick list keeps, emptied).
        f->eddoc->clear();
        f->rbgeral->setChecked(true);
        f->edfornecedorI->setText(QString::number(m_fornecedor));
        f->btconsultar->click();
        QCOMPARE(f->docPagarGeral()->rowCount(), 2);
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("300,00"));
        QCOMPARE(f->lbvencer->text(), QStringLiteral("200,00"));
        QCOMPARE(f->lbaberto->text(), QStringLiteral("500,00"));
        // Nothing is settled, so the paid total stays blank while the grand total equals the open
        // 500,00.
        QVERIFY(f->lbliquidados->text().isEmpty());
        QCOMPARE(f->lbtotal->text(), QStringLiteral("500,00"));
        // A code that is no number.
        f->edfornecedorI->setText("1A");
        f->btconsultar->click();
        QCOMPARE(roteiro.textos(),
                 (QStringList{"Informe um Filtro para a Consulta Geral", "Fornecedor não Localizado"}));
    }

    void saidasDosFiltros() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        // Leaving the payee filter with an unknown code warns and keeps the focus there.
        digitaESai(f->edfornecedorI, "999", f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Fornecedor não Localizado"));
        QCOMPARE(QApplication::focusWidget(), f->edfornecedorI);
        digitaESai(f->edfornecedorI, QString::number(m_fornecedor), f->eddoc);
        QCOMPARE(f->lbfornecedorI->text(), QStringLiteral("PAPELARIA CENTRAL"));
        // The account filter is checked the same way against the plan accounts.
        digitaESai(f->edccger, "999", f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Conta não Localizada"));
        digitaESai(f->edccger, "2010101001", f->eddoc);
        QCOMPARE(f->lbccger->text(), QStringLiteral("DESPESAS"));
        // With the start date still empty the end date lets the user go on to fill it.
        const int mostradas = roteiro.quantidade();
        // A valid end date with an empty start date passes without a message, and the focus moves
        // on.
        digitaESai(f->medtfinal, "10012024", f->eddoc);
        QCOMPARE(roteiro.quantidade(), mostradas);
        QCOMPARE(QApplication::focusWidget(), f->eddoc);
        // A day February does not have gets the error icon and keeps the focus.
        digitaESai(f->medtfinal, "31022024", f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(QApplication::focusWidget(), f->medtfinal);
        // With the start date after the end date, leaving the end date warns with the Aviso icon.
        digitaESai(f->medtinicial, "20012024", f->eddoc);
        digitaESai(f->medtfinal, "10012024", f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data inferior à data inicial de pesquisa!!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        // Each exit repeats its check (leaving the final date for the initial one repeats the message).
        QStringList textos = roteiro.textos();
        textos.removeDuplicates();
        QCOMPARE(textos, QStringList({"Fornecedor não Localizado", "Conta não Localizada", "Data Inválida!",
                                      "Data inferior à data inicial de pesquisa!!"}));
    }

    void coresDaGrade() {
        documento("ONTEM", m_hoje.addDays(-1), 10);
        documento("HOJE", m_hoje, 10);
        // Paid today and authorized.
        const int pago = documento("PAGO", m_hoje.addDays(-5), 10);
        Sql::executa("UPDATE docpagar SET pgto = ?, valorpago = 10, Autorizado = 'S' WHERE cod = ?",
                     {m_hoje, pago});
        // Authorized but still open.
        Sql::executa("UPDATE docpagar SET Autorizado = 'S' WHERE doc = 'HOJE'");
        RoteiroTeste roteiro;
        auto f = abre();
        f->AbreGrade("where (D.fornecedor=F.codigo) order by D.cod", {});
        const auto cor = [&](int linha) {
            return f->docPagarGeral()
                ->data(f->docPagarGeral()->index(linha, 0), Qt::ForegroundRole)
                .value<QColor>();
        };
        const auto negrito = [&](int linha) {
            return f->docPagarGeral()
                ->data(f->docPagarGeral()->index(linha, 0), Qt::FontRole)
                .value<QFont>()
                .bold();
        };
        // In cod order: overdue and open in red, due today in black, paid in blue; bold marks the
        // two authorized rows, so ONTEM stays plain.
        QCOMPARE(cor(0), QColor(Qt::red));
        QCOMPARE(cor(1), QColor(Qt::black));
        QCOMPARE(cor(2), QColor(Qt::blue));
        QVERIFY(!negrito(0) && negrito(1) && negrito(2));
    }

    // "Atraso" shows the whole days late, centred; the charges beside it are amounts.
    void atrasoNaGrade() {
        // Due 898 days ago, with interest of 1% a month.
        const int cod = documento("ANTIGO", m_hoje.addDays(-898), 100);
        Sql::executa("UPDATE docpagar SET percjuros = 1 WHERE cod = ?", {cod});
        RoteiroTeste roteiro;
        auto f = abre();
        f->ConsultarEmAberto();
        DocPagarGeral* g = f->docPagarGeral();
        QCOMPARE(g->rowCount(), 1);
        const auto celula = [g](const char* coluna, int papel) {
            return g->data(g->index(0, g->record().indexOf(QLatin1String(coluna))), papel);
        };
        QCOMPARE(celula("atraso", Qt::DisplayRole).toString(), QStringLiteral("898"));
        QCOMPARE(celula("atraso", Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // 100 × 1% × 898 / 30 = 29,933..., shown as 29,93.
        QCOMPARE(celula("juros1", Qt::DisplayRole).toString(), QStringLiteral("29,93")); // 1% a month
        // Not yet overdue: no days.
        Sql::executa("UPDATE docpagar SET vencto = ? WHERE cod = ?", {m_hoje.addDays(3), cod});
        f->ConsultarEmAberto();
        QCOMPARE(celula("atraso", Qt::DisplayRole).toString(), QStringLiteral("0"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "Re&latório": the open listing by the option, the paid listing whenever the payment range is filled.
    void listagens() {
        // Paid the day after falling due, 155 in all including 5 of interest.
        const int pago = documento("PG1", QDate(2024, 2, 5), 150);
        Sql::executa(
            "UPDATE docpagar SET pgto = '2024-02-06', valorpago = 155, juros = 5, obs = 'LUZ' WHERE cod = ?",
            {pago});
        // Open and three days overdue, the only row in the overdue list.
        documento("AB1", m_hoje.addDays(-3), 300);
        QList<Relatorio::Documento> docs;
        // The hook collects each printed document in docs instead of showing it.
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        // rb1 with Consultar fills the grid with the overdue list, and SpeedButton1 prints it.
        f->rb1->setChecked(true);
        f->btconsultar->click();
        f->SpeedButton1->click();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].bandas(Relatorio::TipoBanda::CabecalhoPagina).first().texto("titulo"),
                 QStringLiteral("Relatório Documentos à Pagar - Vencidos"));
        QStringList textos = docs[0].textos();
        // Column heads, the total label and the footer texts must each appear somewhere in the
        // document.
        for (const char* t : {"Fornecedor", "Documento", "Emissão", "Valor R$", "Vencto", "Observação",
                              "Total Geral . . . :", "QUORVEL", "HALVEN SISTEMAS"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
        // The summary's total is AB1's 300,00.
        QCOMPARE(docs[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("300,00"));
        // With the payment range the paid listing, whatever the grid holds.
        f->meinicial->setText("01/02/2024");
        f->mefinal->setText("29/02/2024");
        f->SpeedButton1->click();
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs[1].bandas(Relatorio::TipoBanda::CabecalhoPagina).first().texto("titulo"),
                 QStringLiteral("Documentos Pagos em 01/02/2024 à 29/02/2024"));
        // A Geral search over the payment range finds PG1, 155,00 paid.
        f->rbgeral->setChecked(true);
        f->btconsultar->click();
        QCOMPARE(f->lbliquidados->text(), QStringLiteral("155,00"));
        f->SpeedButton1->click();
        const auto detalhes = docs[2].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), 1);
        // One detail line for PG1: payment date, payee, number, 155,00 paid, 5,00 interest, an
        // empty column, due date, face value 150,00 and obs.
        QCOMPARE(detalhes[0].textos(), QStringList({"06/02/2024", "PAPELARIA CENTRAL", "PG1", "155,00",
                                                    "5,00", "", "05/02/2024", "150,00", "LUZ"}));
        QCOMPARE(docs[2].bandas(Relatorio::TipoBanda::Resumo).first().texto("valorpago"),
                 QStringLiteral("155,00"));
        QTemporaryDir pasta;
        QString erro;
        // The PDF goes into a temporary directory that is removed when pasta goes out of scope.
        QVERIFY2(Relatorio::gravaPdf(docs[2], pasta.filePath("pagos.pdf"), &erro), qPrintable(erro));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A bill paid in part counts once: its payment, and its remainder (a document of its own) the rest. The
    // listing's "Total Geral" is the search's total, by supplier and by emission alike.
    void totaisDoPagamentoPorConta() {
        const int cod = documento("PARC", m_hoje.addDays(-3), 1000);
        BaixaPagar b;
        b.cod = cod;
        b.conta = "CX";
        b.planoconta = "2010101001";
        b.pgto = m_hoje;
        // 60000 centavos pays 600,00 of 1.000,00; BaixaDocPagar returns the remainder's number
        // PARC/01.
        b.valorPago = Dinheiro::centavos(60000);
        QCOMPARE(BaixaDocPagar(b, true, "ANA").value_or(QString()), QStringLiteral("PARC/01"));
        QList<Relatorio::Documento> docs;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->rbgeral->setChecked(true);
        f->edfornecedorI->setText(QString::number(m_fornecedor));
        f->btconsultar->click();
        // The original and its remainder give 400 open and 600 settled, counted once as 1.000,00.
        QCOMPARE(f->docPagarGeral()->rowCount(), 2);
        QCOMPARE(f->lbaberto->text(), QStringLiteral("400,00"));
        QCOMPARE(f->lbliquidados->text(), QStringLiteral("600,00"));
        QCOMPARE(f->lbtotal->text(), QStringLiteral("1.000,00"));
        f->SpeedButton1->click();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].bandas(Relatorio::TipoBanda::Detalhe).size(), 2);
        QCOMPARE(docs[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("1.000,00"));

        // Searching again by issue date: documento issues eight days before the due date, so PARC,
        // due three days ago, was issued 11 days ago, and a range starting at m_hoje - 11 just
        // includes it.
        f->edfornecedorI->clear();
        f->MeDataInicial->setText(DataParaTexto(m_hoje.addDays(-11)));
        f->MeDataFinal->setText(DataParaTexto(m_hoje));
        f->btconsultar->click();
        QCOMPARE(f->docPagarGeral()->rowCount(), 2);
        // The same total by issue date as by payee.
        QCOMPARE(f->lbtotal->text(), QStringLiteral("1.000,00"));
        f->SpeedButton1->click();
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs[1].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("1.000,00"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "Relatório Documentos à Pagar" after 600,00 paid of a bill of 1.000,00, beside another of 1.000,00:
    // each line shows what its document counts in "Total Geral" (the part paid, the remainder, the open
    // bill), and a reader adding up the column gets the total.
    void colunaSomaOTotal() {
        const int nf56 = documento("NF56", m_hoje.addDays(-3), 1000);
        documento("NF57", m_hoje.addDays(-2), 1000);
        BaixaPagar b;
        b.cod = nf56;
        b.conta = "CX";
        b.planoconta = "2010101001";
        b.pgto = m_hoje;
        b.valorPago = Dinheiro::centavos(60000);
        QCOMPARE(BaixaDocPagar(b, true, "ANA").value_or(QString()), QStringLiteral("NF56/01"));
        QList<Relatorio::Documento> docs;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->rbgeral->setChecked(true);
        f->edfornecedorI->setText(QString::number(m_fornecedor));
        f->btconsultar->click();
        f->SpeedButton1->click();
        QCOMPARE(docs.size(), 1);
        QMap<QString, QString> porDocumento;
        Dinheiro coluna;
        // Records each detail line's amount by number and adds the amounts, parsed back into
        // money.
        for (const Relatorio::BandaImpressa& d : docs[0].bandas(Relatorio::TipoBanda::Detalhe)) {
            porDocumento.insert(d.texto(QStringLiteral("doc")), d.texto(QStringLiteral("valor")));
            coluna += Dinheiro::deDouble(TextoParaValor(d.texto(QStringLiteral("valor"))));
        }
        // NF56 shows what was paid, NF56/01 its remainder and NF57 its full value: 600 + 400 +
        // 1.000 = 2.000,00.
        QCOMPARE(porDocumento,
                 (QMap<QString, QString>{{QStringLiteral("NF56"), QStringLiteral("600,00")},
                                         {QStringLiteral("NF56/01"), QStringLiteral("400,00")},
                                         {QStringLiteral("NF57"), QStringLiteral("1.000,00")}}));
        const QString total = docs[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("total");
        QCOMPARE(total, QStringLiteral("2.000,00"));
        // The column sum, formatted the same way, equals the printed total.
        QCOMPARE(coluna.formata(), total);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void listagemEmLotes_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QStringList>(
            "filtro"); // emission, due, payment ranges; payee, account, type, number
        QTest::addColumn<bool>("pagos");
        // Pads the given list to ten entries with empty strings, so each row names only the
        // filters it uses.
        const auto filtro = [](QStringList l) {
            l.resize(10);
            return l;
        };
        const int geral = int(OpcaoPagar::Geral);
        QTest::newRow("pagos no período")
            << geral << filtro({"", "", "", "", "01/01/2021", "31/12/2022"}) << true;
        QTest::newRow("por emissão") << geral << filtro({"01/01/2021", "31/12/2023"}) << false;
        // Any text at index 6 makes the test filter by the second payee.
        QTest::newRow("por fornecedor") << geral << filtro({"", "", "", "", "", "", "OUTRO"}) << false;
        QTest::newRow("documento com %")
            << geral << filtro({"", "", "", "", "", "", "", "", "", "1%"}) << false;
        QTest::newRow("vencidas") << int(OpcaoPagar::Vencidas) << filtro({}) << false;
        // The overdue search printed with the paid listing's definition.
        QTest::newRow("vencidas, listagem de pagos") << int(OpcaoPagar::Vencidas) << filtro({}) << true;
        QTest::newRow("à vencer por tipo")
            << int(OpcaoPagar::AVencer) << filtro({"", "", "", "", "", "", "", "", "NF - NOTA FISCAL"})
            << false;
        // Index 7 is the account filter, here 201, one of the two values seeded into plconta.
        QTest::newRow("em aberto por conta")
            << int(OpcaoPagar::EmAberto) << filtro({"", "", "", "", "", "", "", "201"}) << false;
        // An issue range no seeded row falls in, so the listing is empty.
        QTest::newRow("nenhum") << geral << filtro({"01/01/2040", "31/12/2040"}) << false;
    }
    // Either listing read a batch at a time (here of 100 rows, so that every list spans several) shows, page
    // after page, the pages of the listing built from every row of the grid's statement: the same documents
    // in the same order, the same columns, and the same "Total Geral", which for the open-documents listing
    // is the search's total (an open bill at what it owes, a settled one at what was paid).
    void listagemEmLotes() {
        QFETCH(int, opcao);
        QFETCH(QStringList, filtro);
        QFETCH(bool, pagos);
        semeia();
        FiltrosPagar f;
        f.emissaoIni = filtro[0];
        f.emissaoFim = filtro[1];
        f.venctoIni = filtro[2];
        f.venctoFim = filtro[3];
        f.pgtoIni = filtro[4];
        f.pgtoFim = filtro[5];
        // Only the presence of text matters; the code and name of m_outro are used.
        if (!filtro[6].isEmpty()) {
            f.fornecedor = QString::number(m_outro);
            f.nomeFornecedor = QStringLiteral("JOSE DA SILVA");
        }
        f.conta = filtro[7];
        f.tipo = filtro[8];
        f.documento = filtro[9];
        // The search runs with ANA's scope at branch 7, as the form's would.
        const ResultadoPesquisaPagar r = PesquisaPagar(OpcaoPagar(opcao), f, EscopoDoUsuario("ANA", 7));
        QVERIFY(r.linha > 0);
        // The definition follows the flag, not the option; the paid listing takes the payment
        // range for its title.
        const Relatorio::Definicao rel =
            pagos ? DefinicaoListagemPagos(TituloListagemPagos(f.pgtoIni, f.pgtoFim, {}, {}))
                  : DefinicaoListagemPagar(TituloListagemPagar(OpcaoPagar(opcao), {}, {}));
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Batches of 100 rows, fewer than most of these lists hold.
        const auto linhas = std::make_shared<const LinhasEmLotes>(
            ConsultaListagemPagarEmLotes(r.condicao, r.valores, pagos), 100);
        const Relatorio::Documento emLotes = DocumentoListagemPagar(rel, linhas, momento);
        const Relatorio::Documento deTodas = deTodasAsLinhas(rel, r, momento);
        // The same page count first, then the same texts page by page.
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        for (qsizetype p = 0; p < emLotes.paginas.size(); ++p)
            QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
        // Compared only when the search reports a total.
        if (!r.total.isEmpty())
            QCOMPARE(emLotes.bandas(Relatorio::TipoBanda::Resumo).first().texto("total"), r.total);
        if (QTest::currentDataTag() == QLatin1String("nenhum")) {
            QCOMPARE(linhas->size(), 0);
            QCOMPARE(emLotes.bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                     QStringLiteral("0,00"));
        } else {
            // More rows than one batch holds, and more than one batch actually read.
            QVERIFY(linhas->size() > 100);
            QVERIFY(linhas->lotesLidos() > 1);
        }
    }

    // Over more rows than the batches a listing holds: pages read from the end and out of order are those of
    // the listing built from every row, the listing holds a few batches, and its rows are gone with it; the
    // same through the preview, its last page shown and closed.
    void listagemEmLotesDevolveMemoria() {
        semeia();
        FiltrosPagar f;
        // A wide issue range that covers every seeded row.
        f.emissaoIni = "01/01/2019";
        f.emissaoFim = "31/12/2030";
        const ResultadoPesquisaPagar r = PesquisaPagar(OpcaoPagar::Geral, f, EscopoDoUsuario("ANA", 7));
        const Relatorio::Definicao rel =
            DefinicaoListagemPagar(TituloListagemPagar(OpcaoPagar::Geral, {}, {}));
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Drops any output hook an earlier test left, since those hooks captured lists local to
        // tests that have returned.
        Relatorio::instalaSaida(nullptr);
        // Batches of 60 rows; the builder lambda hands each batched row set to the same definition
        // and moment as the reference listing.
        ConfereRelatorioEmLotes(
            ConsultaListagemPagarEmLotes(r.condicao, r.valores, false), deTodasAsLinhas(rel, r, momento), 60,
            [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                return DocumentoListagemPagar(rel, std::move(linhas), momento);
            },
            {QStringLiteral("docpagar"), QStringLiteral("cod"), QStringLiteral("cod % 97 = 5"),
             QStringLiteral("cod % 89 = 7"),
             QStringLiteral("doc = CONCAT('R', doc), valor = valor + 1000, fornecedor = ") +
                 QString::number(m_outro),
             QStringLiteral("cod % 83 = 11")});
    }

    // Another station deletes one document and renumbers another with a new amount while the listing is
    // open (its first batch read; batches of two rows, so that the others are read after the station
    // wrote): the listing prints both as they were when it opened, each line with its number, payee and
    // amount, and "Total Geral" adds up the lines printed.
    void listagemDeUmMomento() {
        QList<int> cods;
        // Six documents, NF1 to NF6, with amounts 100 to 600, due on successive days.
        for (int i = 1; i <= 6; ++i)
            cods << documento(QStringLiteral("NF%1").arg(i), m_hoje.addDays(i), 100 * i);
        FiltrosPagar f;
        f.emissaoIni = "01/01/2019";
        f.emissaoFim = "31/12/2030";
        const ResultadoPesquisaPagar r = PesquisaPagar(OpcaoPagar::Geral, f, EscopoDoUsuario("ANA", 7));
        const Relatorio::Definicao rel =
            DefinicaoListagemPagar(TituloListagemPagar(OpcaoPagar::Geral, {}, {}));
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        const Relatorio::Documento antes = deTodasAsLinhas(rel, r, momento);
        // Batches of two, so only the first batch is read before the other station writes.
        const auto linhas = std::make_shared<const LinhasEmLotes>(
            ConsultaListagemPagarEmLotes(r.condicao, r.valores, false), 2);
        {
            // The other station's statements run on a connection of their own, which the scope
            // ends before the listing is built.
            OutraEstacao outra;
            // cods[4] is NF5 and cods[3] is NF4.
            outra.executa(QStringLiteral("DELETE FROM docpagar WHERE cod = ?"), {cods[4]});
            outra.executa(QStringLiteral("UPDATE docpagar SET doc = 'NF4-A', valor = 999 WHERE cod = ?"),
                          {cods[3]});
        }
        // The deletion is visible to this connection: five rows remain.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM docpagar")), 5);
        const Relatorio::Documento doc = DocumentoListagemPagar(rel, linhas, momento);
        // The listing matches the one built before the changes.
        QCOMPARE(doc.textos(), antes.textos());
        const QList<Relatorio::BandaImpressa> detalhes = doc.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), 6);
        QCOMPARE(detalhes.at(3).texto(QStringLiteral("doc")), QStringLiteral("NF4"));
        QCOMPARE(detalhes.at(3).texto(QStringLiteral("valor")), QStringLiteral("400,00"));
        QCOMPARE(detalhes.at(4).texto(QStringLiteral("doc")), QStringLiteral("NF5"));
        QCOMPARE(detalhes.at(4).texto(QStringLiteral("nome")), QStringLiteral("PAPELARIA CENTRAL"));
        QCOMPARE(detalhes.at(4).texto(QStringLiteral("valor")), QStringLiteral("500,00"));
        // 100 + 200 + ... + 600 = 2.100,00, the sum of the six lines as printed.
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto("total"), QStringLiteral("2.100,00"));
    }

    void autorizaComF5() {
        const int cod = documento("F5", m_hoje, 10);
        RoteiroTeste roteiro;
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->AbreGrade("where (D.fornecedor=F.codigo) order by D.cod", {});
        f->DBGrid1->setFocus();
        // Selects row 0 of the grid before F5 is pressed.
        PosicionaLinha(f->DBGrid1, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        // At level '3' F5 is refused and nothing changes.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Contate o Administrador"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Operação não Autorizada"));
        QVERIFY(Sql::valor("SELECT Autorizado FROM docpagar").isNull());
        Sql::executa("UPDATE usuarios SET financeiro = '5'");
        // At level '5' the confirmation is answered Sim.
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Autorização de Pagamento"));
        // Autorizado 'S' and AutorizadoPor ANA, concatenated as SANA.
        QCOMPARE(texto("SELECT CONCAT(Autorizado, AutorizadoPor) FROM docpagar WHERE cod = ?", {cod}),
                 QStringLiteral("SANA"));
        // The row is redrawn in bold.
        QVERIFY(
            f->docPagarGeral()->data(f->docPagarGeral()->index(0, 0), Qt::FontRole).value<QFont>().bold());
        // F5 again on an authorized document sets it to 'N'.
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(texto("SELECT Autorizado FROM docpagar"), QStringLiteral("N"));
    }

    void folhasDeAutorizacao() {
        const int cod = documento("AUT1", QDate(2024, 2, 1), 1234.56);
        // AUT1 paid with pagtoem '0', which the sheet prints as payment in cash.
        Sql::executa(
            "UPDATE docpagar SET pgto = '2024-02-01', valorpago = 1234.56, pagtoem = '0' WHERE cod = ?",
            {cod});
        documento("AUT2", QDate(2024, 2, 3), 50);
        QList<Relatorio::Documento> docs;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        RoteiroTeste roteiro;
        auto f = abre();
        // With nothing in the grid the sheet asks for the payment period and focuses the end date.
        f->SpeedButton3->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Preencha o Período do Pagamento e clique em Consultar"));
        QCOMPARE(QApplication::focusWidget(), f->mefinal);
        // The grid now holds both documents.
        f->AbreGrade("where (D.fornecedor=F.codigo) order by D.cod", {});
        f->SpeedButton3->click();
        QCOMPARE(docs.size(), 1);
        // Two pages for the grid's contents.
        QCOMPARE(docs[0].paginas.size(), 2);
        const QStringList textos = docs[0].textos();
        QVERIFY(textos.contains("AUTORIZAÇÃO DE PAGAMENTO"));
        QVERIFY(textos.contains("PAGAMENTO EM DINHEIRO"));
        QTemporaryDir pasta;
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(docs[0], pasta.filePath("autorizacao.pdf"), &erro), qPrintable(erro));
    }

    // The split of a payment into cost-centre lines, opened after the settlement.
    void centroDeCusto() {
        // Payee 123 is inserted with a fixed code; ON DUPLICATE KEY keeps a repeated run from
        // failing, since init never clears payees.
        Sql::executa("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (123, 'F', 'MARIA SOUZA') "
                     "ON DUPLICATE KEY UPDATE nome = 'MARIA SOUZA'");
        const int cod = documento("CC1", QDate(2024, 1, 10), 500);
        RoteiroTeste roteiro;
        auto f = abreEm(cod);
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
        f->mepagto->setText("12/01/2024");
        // Confirms the settlement and accepts the cost-centre split, which opens the panel.
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QVERIFY(f->p_centrocusto->isVisible() && f->p_centrocusto->isEnabled());
        // Leaving the payee code fills in its name.
        digitaESai(f->edfornecedorC, "123", f->edvalorc);
        QCOMPARE(f->lbfornecedorC->text(), QStringLiteral("MARIA SOUZA"));
        f->edvalorc->setText("300,00");
        // BitBtn3 adds the line; 300 + 200 split the 500 paid.
        f->BitBtn3->click();
        f->edfornecedorC->setText(QString::number(m_outro));
        f->edvalorc->setText("200,00");
        f->BitBtn3->click();
        // Each line is a 'P' with the payee's name in the history, the amount as saida, the
        // document number and the payment date.
        QCOMPARE(
            texto("SELECT GROUP_CONCAT(CONCAT(tipo, '|', historico, '|', saida, '|', documento, '|', data) "
                  "ORDER BY codigo SEPARATOR ';') FROM centrocusto"),
            QStringLiteral(
                "P|Pagto MARIA SOUZA|300|CC1|2024-01-12;P|Pagto JOSE DA SILVA|200|CC1|2024-01-12"));
        // One audit row per line, under routine CENTRO CUSTO.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CENTRO CUSTO' AND operacao = 'I'"), 2);
        QCOMPARE(f->centrocusto()->rowCount(), 2);
        QCOMPARE(f->centrocusto()->valor(0, "nome").toString(), QStringLiteral("MARIA SOUZA"));
        // The grid shows each amount as an amount, at the right.
        const int saida = f->centrocusto()->record().indexOf(QStringLiteral("saida"));
        QCOMPARE(f->DBGrid2->model()->index(0, saida).data().toString(), QStringLiteral("300,00"));
        QCOMPARE(f->DBGrid2->model()->index(1, saida).data().toString(), QStringLiteral("200,00"));
        QCOMPARE(f->DBGrid2->model()->index(0, saida).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        // Double click: the line goes, with its audit row.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto("ERRADO");
        PosicionaLinha(f->DBGrid2, 1);
        emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex());
        QCOMPARE(conta("SELECT COUNT(*) FROM centrocusto"), 1);
        QCOMPARE(
            conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CENTRO CUSTO' AND operacao = 'E' AND obs = "
                  "'ERRADO'"),
            1);
        // The button hides the panel and shows it again with the lines.
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isHidden());
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isVisible());
        QCOMPARE(f->centrocusto()->rowCount(), 1);
    }

    // The split panel shows the lines of the document on screen: another one loaded and settled shows
    // its own lines, never those of the document settled before.
    void centroDeCustoDoDocumentoCarregado() {
        const int primeiro = documento("CC7", QDate(2024, 1, 10), 500);
        const int segundo = documento("CC8", QDate(2024, 1, 10), 300);
        RoteiroTeste roteiro;
        auto f = abreEm(primeiro);
        // Settles the loaded document and accepts the split, so the panel opens.
        const auto paga = [&] {
            f->btbaixar->click();
            f->cbconta->setCurrentIndex(f->cbconta->findText("CAIXA"));
            f->mepagto->setText("12/01/2024");
            roteiro.responde(Mensagens::Sim);
            roteiro.responde(Mensagens::Sim);
            f->btconfirmar->click();
            QVERIFY(f->p_centrocusto->isVisible());
        };
        // Adds one line for the second payee with the given amount.
        const auto insere = [&](const char* valor) {
            f->edfornecedorC->setText(QString::number(m_outro));
            f->edvalorc->setText(QString::fromLatin1(valor));
            f->BitBtn3->click();
        };
        // The document numbers of the lines held by the panel's model.
        const auto documentos = [&] {
            QStringList d;
            for (int r = 0; r < f->centrocusto()->rowCount(); ++r)
                d << f->centrocusto()->valor(r, "documento").toString();
            return d;
        };
        paga();
        insere("500,00");
        QCOMPARE(documentos(), QStringList({"CC7"}));
        f->CarregaDocumento(segundo);
        // Loading the second document either hides the panel or empties it; CC7's line must not
        // remain.
        QVERIFY(f->p_centrocusto->isHidden() || documentos().isEmpty());
        paga();
        // After CC8 is settled the panel starts empty.
        QCOMPARE(documentos(), QStringList());
        insere("300,00");
        QCOMPARE(documentos(), QStringList({"CC8"}));
        // Both lines are stored, each under its own document.
        QCOMPARE(texto("SELECT GROUP_CONCAT(CONCAT(documento, '|', saida) ORDER BY codigo) FROM centrocusto"),
                 QStringLiteral("CC7|500,CC8|300"));
        // Back on the first document, its own line.
        f->CarregaDocumento(primeiro);
        f->btcentrocusto->click();
        QCOMPARE(documentos(), QStringList({"CC7"}));
        roteiro.limpa();
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp.
QUORVEL_TEST_MAIN(TstPagar)
#include "tst_pagar.moc"
