/*
 * Drives the receivables form TFrmReceber end to end against a scratch database. Each slot opens
 * the form with the session of user ANA on branch 7, clicks its buttons or types into its fields,
 * then checks the widgets, the docreceber rows and the rastro audit rows. Message boxes are
 * captured by a RoteiroTeste created in each slot, which also supplies the answers to
 * confirmations and text prompts. init puts ANA back at financeiro 5 / posvenda 0 and empties
 * docreceber and rastro before every slot; cleanup removes any dialog hook a slot installed. Two
 * slots use a second connection or a separate client process to act as another station changing
 * data between typing and saving.
 */
#include "OrdemFoco.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/core/DocReceber.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmClientes.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesModo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>

// The receivables form: opening, access, the entry tab's commands and field rules, the grid colours.
class TstReceber : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Id of ALFA, the client every document here is written for unless a slot creates its own.
    int m_cliente = 0;

    // First column of the first row as an int, used for counts and single codes.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Sets ANA's two access levels. They are QVariant so a row can pass SQL NULL, as the 'nulos'
    // and 'fin 4' permission rows do.
    static void niveis(const QVariant& financeiro, const QVariant& posvenda) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET financeiro = ?, posvenda = ? WHERE nome = 'ANA'"),
                     {financeiro, posvenda});
    }

    // Every slot opens a fresh form with the same session context; the unique_ptr destroys the
    // form at the end of the slot.
    std::unique_ptr<TFrmReceber> abre() { return abreAtivo<TFrmReceber>(nullptr, m_ctx); }

    // Types into a field and leaves it for `proximo`, so the field's exit rules run.
    static void digitaESai(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        // selectAll first, so keyClicks replaces the old text instead of appending to it. Moving
        // the focus away is what fires the field's exit handling, and processEvents lets anything
        // it posts run before the caller checks the messages.
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        proximo->setFocus();
        QCoreApplication::processEvents();
    }

    // A new document on the screen: client, number, type, dates and value.
    void preenche(TFrmReceber& f, const QDate& vencto, const QString& numero = QStringLiteral("R-1")) {
        f.edcliente->setText(QString::number(m_cliente));
        f.EdDocumento->setText(numero);
        f.cbtipo->setCurrentIndex(f.cbtipo->findText(QStringLiteral("DP - DUPLICATA")));
        // Emission 30 days before the due date, so the rule against a due date before emission
        // never triggers here.
        f.meemissao->setText(vencto.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        f.mevencto->setText(vencto.toString(QStringLiteral("dd/MM/yyyy")));
        // Net equal to value, 1.000,00. gravaNovo clears the net field to check that it is filled
        // from the value.
        f.edvalor->setText(QStringLiteral("1.000,00"));
        f.edliquido->setText(QStringLiteral("1.000,00"));
    }

    static int linha(int cliente, const QDate& vencto, const QDate& pgto = QDate(),
                     const QString& nn = QString()) {
        // Writes a CH document 'X1' worth 50, emitted 10 days before its due date, with bank 1,
        // agency AG, account CC and cheque 77. cheques relies on these values to hit 'Cheque já
        // Lançado'. With no pgto given, the document stays unpaid, as coresDaGrade's rows need.
        Sql::executa(QStringLiteral(
                         "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, pgto, "
                         "N_Numero, banco, ag, ContaCorrente, cheque) "
                         "VALUES (?, 'CH', 'X1', ?, ?, 50, 50, ?, ?, 1, 'AG', 'CC', 77)"),
                     {cliente, vencto.addDays(-10), vencto, Sql::dataOuNulo(pgto), nn});
        return int(Sql::ultimoId());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha) VALUES ('ANA', 'x')"));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA ALFA LTDA', 'ALFA')"));
        m_cliente = int(Sql::ultimoId());
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // The session's branch 7, which gravaNovo expects a saved document to carry as empresa.
        m_ctx.defineFilial(7, QStringLiteral("FILIAL SETE"));
        // The session's branch, which the documents saved on the screen name.
        Sql::executa(QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) "
                                    "VALUES (7, 'FILIAL SETE', 'SETE', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        // Resets the levels and empties both tables, so each slot starts with no documents and no
        // audit rows.
        niveis(QStringLiteral("5"), QStringLiteral("0"));
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }
    // An empty hook restores normal dialog execution after f10NoCliente.
    void cleanup() { instalaExecucaoConsulta({}); }

    // The form opens on "Lançamento", its lists filled (the menu entries that open it: tests/shell).
    void abreNoLancamento() {
        // Levels 2/2 for this slot; the checks need only that the form opens without any message.
        niveis(QStringLiteral("2"), QStringLiteral("2"));
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Contas a Receber"));
        QCOMPARE(f->PageControl1->tabText(f->PageControl1->currentIndex()), QStringLiteral("Lançamento"));
        QCOMPARE(f->cbtipo->itemText(0), QStringLiteral("BB - BOLETO BANCÁRIO"));
        // The tax percentage comes from parametros; 0 shows as '0'.
        QCOMPARE(f->edimposto->text(), QStringLiteral("0"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void impostoDosParametros() {
        // 6.5 is shown with a comma decimal, '6,5'. It is reset afterwards, so later slots open
        // with 0.
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 6.5"));
        auto f = abre();
        QCOMPARE(f->edimposto->text(), QStringLiteral("6,5"));
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 0"));
    }

    void permissoes_data() {
        QTest::addColumn<QVariant>("financeiro");
        QTest::addColumn<QVariant>("posvenda");
        QTest::addColumn<QString>("ligados"); // N novo, A alterar, E excluir, B baixar
        // The rows show that posvenda matters. Financeiro 4 gives NAE with posvenda NULL but
        // nothing with posvenda 5, while financeiro 5 with posvenda 5 enables all four buttons.
        QTest::newRow("fin 5") << QVariant("5") << QVariant("5") << "NAEB";
        QTest::newRow("fin 1") << QVariant("1") << QVariant("5") << "";
        QTest::newRow("pos 5") << QVariant("4") << QVariant("5") << "";
        QTest::newRow("fin 2") << QVariant("2") << QVariant("0") << "N";
        QTest::newRow("fin 3") << QVariant("3") << QVariant("1") << "NA";
        QTest::newRow("fin 4") << QVariant("4") << QVariant() << "NAE";
        QTest::newRow("fin 0 pos 2") << QVariant("0") << QVariant("2") << "";
        QTest::newRow("nulos") << QVariant() << QVariant() << "";
    }
    void permissoes() {
        QFETCH(QVariant, financeiro);
        QFETCH(QVariant, posvenda);
        QFETCH(QString, ligados);
        niveis(financeiro, posvenda);
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->btnovo->isEnabled(), ligados.contains('N'));
        QCOMPARE(f->btalterar->isEnabled(), ligados.contains('A'));
        QCOMPARE(f->btexcluir->isEnabled(), ligados.contains('E'));
        QCOMPARE(f->btbaixar->isEnabled(), ligados.contains('B'));
        // The receipt and navigation buttons stay enabled at every level, including none.
        for (QPushButton* b : {f->btRecibo, f->btprimeiro, f->btanterior, f->btproximo, f->btultimo})
            QVERIFY(b->isEnabled());
        QVERIFY(!f->btgravar->isEnabled());
        QVERIFY(!f->btconfirmar->isEnabled());
        QVERIFY(!f->P_dados->isEnabled());
        QVERIFY(!f->P_Baixar->isEnabled());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        // In browse state "Sair" closes the form, whatever the level.
        f->btcancelar->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A new document: one row of the current branch with its audit row; the grid lists it alone when
    // it is already overdue, and is empty otherwise.
    // Enter and Tab go through the entry panel in the order its fields stand on the screen, none skipped.
    void focoNaOrdemDaTela_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focoNaOrdemDaTela() {
        QFETCH(int, tecla);
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, DataServidor().addDays(10));
        // Focusable controls of the entry panel. The walk starts from whichever comes first on the
        // screen according to VemAntesNaTela.
        const QList<QWidget*> campos = ControlesComFoco(f->P_dados);
        QVERIFY(!campos.isEmpty());
        QWidget* primeiro = *std::min_element(campos.begin(), campos.end(), VemAntesNaTela);
        // Presses the key from control to control inside P_dados, recording each one reached.
        const QList<QWidget*> percurso = PercursoDoFoco(primeiro, tecla, f->P_dados);
        // Walking the fields of a fully filled new document must raise no message box.
        QCOMPARE(roteiro.textos(), QStringList());
        // On failure, the out-of-order steps and the controls never reached are joined into the
        // message.
        const QStringList fora = PassosForaDaOrdem(percurso);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
        const QStringList faltam = ControlesNaoVisitados(campos, percurso);
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QStringLiteral(", "))));
    }

    void gravaNovo_data() {
        QTest::addColumn<int>("dias"); // due date from today
        QTest::addColumn<int>("listados");
        // Due 3 days ago: after saving, the grid lists the new overdue document. Due today: it
        // lists nothing, so a document due today is not overdue.
        QTest::newRow("vencido") << -3 << 1;
        QTest::newRow("a vencer") << 0 << 0;
    }
    void gravaNovo() {
        QFETCH(int, dias);
        QFETCH(int, listados);
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        QVERIFY(f->btgravar->isEnabled());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Cancelar"));
        preenche(*f, DataServidor().addDays(dias));
        f->edliquido->clear(); // the net amount takes the value
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 1);
        const int cod = conta(QStringLiteral("SELECT cod FROM docreceber"));
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        const DocReceber d = *LeDocReceber(cod);
        QCOMPARE(d.empresa, 7);
        QCOMPARE(d.tipo, QStringLiteral("DP"));
        // The cleared net was taken from the value: 1.000,00 is 100000 cents.
        QVERIFY(*d.liquido == Dinheiro::centavos(100000));
        // The insert's audit row. Its history is the document number, the client's name and a
        // trailing space, and its valor is 1000.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND operacao = 'I' "
                           "AND historico = 'R-1 SEGURADORA ALFA LTDA ' AND favorecido = ? AND valor = 1000"),
                       {m_cliente}),
                 1);
        // Exactly one audit row is added by the save.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros + 1);
        QCOMPARE(f->docReceberGeral()->rowCount(), listados);
        QVERIFY(!f->btgravar->isEnabled());
        QVERIFY(f->btnovo->isEnabled());
    }

    // A missing value, then a missing due date, give the same message. The slot expects two
    // messages in all, nothing stored, and the form still in edit with Gravar enabled.
    void gravaSemVencimentoOuValor() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, QDate(2030, 1, 10));
        f->edvalor->clear();
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preenchimento do Vencimento e Valor Obrigatório"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        f->edvalor->setText(QStringLiteral("10,00"));
        f->mevencto->clear();
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 0);
        QVERIFY(f->btgravar->isEnabled());
    }

    // A new document refused: with "Tipo" left empty (the field named, the focus on it), or typed for a
    // client another station (the mariadb client, a process of its own) deleted meanwhile (the message
    // names the client, whose name no longer shows). Nothing is written and the window stays in edit with
    // what was typed over the document it was started from (a listed one); once the field is corrected the
    // next Gravar stores the typed document, never a copy of the listed one.
    void insercaoRecusadaFicaComODigitado_data() {
        QTest::addColumn<bool>("clienteExcluido");
        QTest::newRow("tipo vazio") << false;
        QTest::newRow("cliente excluído em outra estação") << true;
    }
    void insercaoRecusadaFicaComODigitado() {
        QFETCH(bool, clienteExcluido);
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA BETA', 'BETA')"));
        const int beta = int(Sql::ultimoId());
        // The listed document loaded before Novo; its code stays in lbcodigo through the refusal.
        const int listado = linha(m_cliente, QDate(2030, 1, 10));
        RoteiroTeste roteiro;
        auto f = abre();
        f->CarregaDocumento(listado);
        f->btnovo->click();
        preenche(*f, QDate(2030, 2, 10), QStringLiteral("R-NOVO"));
        f->edvalor->setText(QStringLiteral("123,45"));
        f->edliquido->setText(QStringLiteral("120,00"));
        f->Memo1->setPlainText(QStringLiteral("DIGITADO"));
        QString esperado;
        if (clienteExcluido) {
            f->edcliente->setText(QString::number(beta));
            // The name label is set by hand, as a lookup would have left it; the refusal must
            // clear it.
            f->lbcliente->setText(QStringLiteral("SEGURADORA BETA"));
            // executaCliente runs the statement in the separate client, and 0 is the status
            // expected on success. The deletion lands after the typing and before Gravar.
            QCOMPARE(TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.clientes WHERE codigo = %2")
                                                     .arg(TestSupport::nomeBanco())
                                                     .arg(beta)),
                     0);
            esperado = QStringLiteral("Cliente %1 não cadastrado: foi excluído em outra estação.").arg(beta);
        } else {
            // Clears both the selection and the edit text, so Tipo is really empty.
            f->cbtipo->setCurrentIndex(-1);
            f->cbtipo->setEditText(QString());
            esperado = QStringLiteral("Preenchimento do Tipo Obrigatório");
        }
        f->btgravar->click();
        QCOMPARE(roteiro.textos(), QStringList{esperado});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        roteiro.limpa();
        // Only the listed document remains, and no audit row was written.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        // Still in edit, as typed; the field to correct has the focus.
        QVERIFY(f->modo()->emEdicao());
        QVERIFY(f->btgravar->isEnabled() && f->P_dados->isEnabled());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("R-NOVO"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("123,45"));
        QCOMPARE(f->mevencto->text(), QStringLiteral("10/02/2030"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("DIGITADO"));
        QCOMPARE(f->lbcodigo->text(), QString::number(listado));
        QCOMPARE(QApplication::focusWidget(),
                 clienteExcluido ? static_cast<QWidget*>(f->edcliente) : static_cast<QWidget*>(f->cbtipo));
        if (clienteExcluido) {
            QCOMPARE(f->edcliente->text(), QString::number(beta));
            QVERIFY(f->lbcliente->text().isEmpty());
            f->edcliente->setText(QString::number(m_cliente));
        } else {
            f->cbtipo->setCurrentIndex(f->cbtipo->findText(QStringLiteral("DP - DUPLICATA")));
        }
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 2);
        // The second row is the typed one: CONCAT shows the value 123.45 and the net 120 as
        // stored.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(cliente, '|', doc, '|', tipo, '|', vencto, '|', "
                                           "valor, '|', liquido, '|', obs) FROM docreceber WHERE cod <> ?"),
                            {listado})
                     .toString(),
                 QStringLiteral("%1|R-NOVO|DP|2030-02-10|123.45|120|DIGITADO").arg(m_cliente));
        // The listed document is untouched: still X1, worth 50.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(doc, '|', valor) FROM docreceber WHERE cod = ?"),
                            {listado})
                     .toString(),
                 QStringLiteral("X1|50"));
        QCOMPARE(f->lbcodigo->text(),
                 Sql::valor(QStringLiteral("SELECT cod FROM docreceber WHERE doc = 'R-NOVO'")).toString());
    }

    // A change typed for a client another station (the mariadb client, a process of its own) deleted
    // meanwhile: refused naming the client, nothing written, the window still in edit with what was typed
    // (the client's name no longer shown); once the client is corrected the next Gravar stores the typed
    // change once. When that station also changed the document, the document's refusal comes first and the
    // window shows the document as stored.
    void alteracaoRecusadaFicaComODigitado_data() {
        QTest::addColumn<bool>("documentoAlterado");
        QTest::newRow("cliente excluído em outra estação") << false;
        QTest::newRow("documento alterado e cliente excluído") << true;
    }
    void alteracaoRecusadaFicaComODigitado() {
        QFETCH(bool, documentoAlterado);
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA BETA', 'BETA')"));
        const int beta = int(Sql::ultimoId());
        const int cod = linha(m_cliente, QDate(2030, 1, 10));
        RoteiroTeste roteiro;
        auto f = abre();
        f->CarregaDocumento(cod);
        f->btalterar->click();
        f->edcliente->setText(QString::number(beta));
        f->lbcliente->setText(QStringLiteral("SEGURADORA BETA"));
        f->EdDocumento->setText(QStringLiteral("X1-ALT"));
        f->edvalor->setText(QStringLiteral("123,45"));
        f->Memo1->setPlainText(QStringLiteral("DIGITADO"));
        // When set, the other station first writes obs 'OUTRA' in the same client run, joined by
        // '; ' before the client deletion.
        const QString outra = documentoAlterado
                                  ? QStringLiteral("UPDATE %1.docreceber SET obs = 'OUTRA' WHERE cod = %2; ")
                                        .arg(TestSupport::nomeBanco())
                                        .arg(cod)
                                  : QString();
        QCOMPARE(
            TestSupport::executaCliente(outra + QStringLiteral("DELETE FROM %1.clientes WHERE codigo = %2")
                                                    .arg(TestSupport::nomeBanco())
                                                    .arg(beta)),
            0);
        // The stored row that the refusal must leave: client, document X1, value 50, and obs (''
        // unless changed).
        const QString armazenado =
            QStringLiteral("%1|X1|50|%2").arg(m_cliente).arg(documentoAlterado ? "OUTRA" : "");
        // COALESCE makes a NULL obs read as '', matching armazenado.
        const auto linhaGravada = [cod] {
            return Sql::valor(
                       QStringLiteral("SELECT CONCAT(cliente, '|', doc, '|', valor, '|', COALESCE(obs, "
                                      "'')) FROM docreceber WHERE cod = ?"),
                       {cod})
                .toString();
        };
        f->btgravar->click();
        QCOMPARE(
            roteiro.textos(),
            QStringList{
                documentoAlterado
                    ? QStringLiteral("O documento X1 foi alterado em outra estação: consulte-o de novo.")
                    : QStringLiteral("Cliente %1 não cadastrado: foi excluído em outra estação.").arg(beta)});
        roteiro.limpa();
        QCOMPARE(linhaGravada(), armazenado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        // In the changed-document case, the form returns to browse showing the stored row, so the
        // typed edit is dropped.
        if (documentoAlterado) {
            // The document as stored, browsing.
            QVERIFY(!f->modo()->emEdicao());
            QCOMPARE(f->edcliente->text(), QString::number(m_cliente));
            QCOMPARE(f->EdDocumento->text(), QStringLiteral("X1"));
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("OUTRA"));
            return;
        }
        // Still in edit, as typed; the client has the focus and its name is gone.
        QVERIFY(f->modo()->emEdicao());
        QVERIFY(f->btgravar->isEnabled() && f->P_dados->isEnabled());
        QCOMPARE(f->edcliente->text(), QString::number(beta));
        QVERIFY(f->lbcliente->text().isEmpty());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("X1-ALT"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("123,45"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("DIGITADO"));
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edcliente));
        // Back to ALFA: the second save writes the typed change once, with one 'A' audit row and
        // no other.
        f->edcliente->setText(QString::number(m_cliente));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 1);
        QCOMPARE(linhaGravada(), QStringLiteral("%1|X1-ALT|123.45|DIGITADO").arg(m_cliente));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'A'")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 1);
    }

    // Another station holding the charges' lock when a saved document opens the grid: the document is
    // stored and the lock is told in a warning box, not an error box.
    void travaDeOutraEstacaoEAviso() {
        // A second connection with the same settings, acting as another station.
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra_estacao"));
        QVERIFY(outra.open());
        {
            QSqlQuery q(outra);
            // GET_LOCK waits up to 20 seconds. A result of 1 means this connection now holds the
            // lock named after the database plus '.docreceber_encargos'.
            QVERIFY(
                q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'), 20)")) &&
                q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            RoteiroTeste roteiro;
            auto f = abre();
            f->btnovo->click();
            // A due date long past, as in gravaNovo's overdue row, where the grid lists the saved
            // document.
            preenche(*f, QDate(2020, 1, 10), QStringLiteral("R-TRAVA"));
            f->btgravar->click();
            QCOMPARE(roteiro.textos(), QStringList{ErroTravaEncargos::mensagem()});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
            // The document is stored despite the lock.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'R-TRAVA'")), 1);
            QVERIFY(f->btnovo->isEnabled());
            QVERIFY(
                q.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'))")));
        }
        // The query is out of scope and the handle is emptied before removeDatabase. Qt warns, and
        // keeps the connection in use, while any QSqlDatabase or QSqlQuery still refers to it.
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
        Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE doc = 'R-TRAVA'"));
    }

    void regrasDosCampos() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        // An unknown client code gives a message, and the focus goes back to the field.
        digitaESai(f->edcliente, QStringLiteral("9999"), f->EdDocumento);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cliente não Localizado"));
        QVERIFY(f->edcliente->hasFocus());
        digitaESai(f->edcliente, QString::number(m_cliente), f->EdDocumento);
        QCOMPARE(f->lbcliente->text(), QStringLiteral("SEGURADORA ALFA LTDA"));
        // A valid code fills in the name with no new message, so the count is still one.
        QCOMPARE(roteiro.quantidade(), 1);

        // A type that is not one of the list's items is refused by the list, naming it; a known code
        // followed by anything else too (it was stored as that code).
        for (const char* tipo : {"ZZ - NADA", "OU - QUALQUER"}) {
            // Setting the edit text with the focus inside, then moving the focus out, runs the
            // list check on exit.
            f->cbtipo->setFocus();
            f->cbtipo->setEditText(QString::fromUtf8(tipo));
            f->meemissao->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(
                roteiro.ultimoTexto(),
                QStringLiteral("'%1' não é um item da lista do campo Tipo").arg(QString::fromUtf8(tipo)));
            QVERIFY(f->cbtipo->hasFocus());
        }
        // A valid item is chosen before going on, so later exits are not refused because of the
        // type.
        f->cbtipo->setCurrentIndex(f->cbtipo->findText(QStringLiteral("OU - OUTRO")));

        // Digits only: the date mask supplies the slashes, giving 10/05/2024.
        digitaESai(f->meemissao, QStringLiteral("10052024"), f->mevencto);
        // 09/05 is one day before the emission, so it is refused and the focus stays on the due
        // date. With the two type messages, the count reaches 4.
        digitaESai(f->mevencto, QStringLiteral("09052024"), f->edvalor);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data de Vencimento inferior à Data de Emissão!!"));
        QVERIFY(f->mevencto->hasFocus());
        // A due date after the emission passes without a message.
        digitaESai(f->mevencto, QStringLiteral("10062024"), f->edvalor);
        QCOMPARE(roteiro.quantidade(), 4);

        // '1234,5' is formatted as '1.234,50' on exit and copied to the net field.
        digitaESai(f->edvalor, QStringLiteral("1234,5"), f->edliquido);
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f->edliquido->text(), QStringLiteral("1.234,50"));

        // An "OU" document asks nothing about its cheque.
        digitaESai(f->Edcheque, QStringLiteral("5"), f->EdLocal);
        QCOMPARE(roteiro.quantidade(), 4);
    }

    // Passing the number of an existing document warns; Gravar still inserts.
    void documentoJaLancado() {
        linha(m_cliente, QDate(2030, 1, 1));
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, QDate(2030, 1, 10), QStringLiteral("X1"));
        // Moving the focus in and out of the number field runs its exit check against the X1
        // written by linha.
        f->EdDocumento->setFocus();
        f->ednf->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Documento já Lançado"));
        f->btgravar->click();
        // Two X1 rows: the warning does not block the insert.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'X1'")), 2);
    }

    void cheques() {
        const int existente = linha(m_cliente, QDate(2030, 1, 1));
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, QDate(2030, 1, 10));
        f->cbtipo->setCurrentIndex(f->cbtipo->findText(QStringLiteral("CH - CHEQUE")));
        // Bank, account and cheque are set but the agency is empty, so the exit check names the
        // four fields and sends the focus to the bank.
        f->Edbanco->setText(QStringLiteral("1"));
        f->EdCC->setText(QStringLiteral("CC"));
        digitaESai(f->Edcheque, QStringLiteral("77"), f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Preencha o Banco, Agência, Conta Corrente e Nº Cheque!"));
        QVERIFY(f->Edbanco->hasFocus());

        // With agency AG, all four match the row from linha.
        f->edagencia->setText(QStringLiteral("AG"));
        digitaESai(f->Edcheque, QStringLiteral("77"), f->EdLocal);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cheque já Lançado"));
        // The document holding the cheque is shown, in browse state, and is the grid's only row.
        QCOMPARE(f->lbcodigo->text(), QString::number(existente));
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("X1"));
        QVERIFY(!f->btgravar->isEnabled());
        QCOMPARE(f->docReceberGeral()->rowCount(), 1);
    }

    // A change with the emission date emptied: the date reads back empty.
    void alteraSemEmissao() {
        const int cod = linha(m_cliente, QDate(2030, 1, 1));
        RoteiroTeste roteiro;
        auto f = abre();
        f->CarregaDocumento(cod);
        // The loaded net of 50 is shown as '50,00'.
        QCOMPARE(f->edliquido->text(), QStringLiteral("50,00"));
        f->btalterar->click();
        f->meemissao->clear();
        f->EdDocumento->setText(QStringLiteral("X2"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        const DocReceber d = *LeDocReceber(cod);
        // An emptied emission field is stored as no date.
        QVERIFY(!d.emissao.isValid());
        QCOMPARE(d.doc, QStringLiteral("X2"));
        // The change's audit row, with a history starting with the new number X2.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE operacao = 'A' AND historico LIKE 'X2 %'")),
                 1);
        f->CarregaDocumento(cod);
        // Reloading shows the blank date mask, not a date.
        QVERIFY(isBlankDate(f->meemissao->text()));
    }

    void exclui() {
        const int cod = linha(m_cliente, QDate(2030, 1, 1));
        RoteiroTeste roteiro;
        auto f = abre();
        // With nothing loaded, Excluir only warns and switches to the search tab.
        f->btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Documento"));
        QCOMPARE(f->PageControl1->currentWidget(), f->tabConsulta);

        f->CarregaDocumento(cod);
        // Answering No to the confirmation keeps the document.
        roteiro.responde(Mensagens::Nao);
        f->btexcluir->click();
        QVERIFY(LeDocReceber(cod));
        // A cancelled reason prompt (Esc) deletes with an empty reason.
        roteiro.responde(Mensagens::Sim);
        // Yes to the confirmation, then the reason prompt is cancelled even though text was typed.
        roteiro.respondeTexto(QStringLiteral("ENGANO"), Mensagens::Cancelar);
        f->btexcluir->click();
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Exclusão do Título"));
        QCOMPARE(roteiro.pedidos().last().texto, QStringLiteral("Digite Motivo da Exclusão"));
        QVERIFY(!LeDocReceber(cod));
        // The 'E' audit row carries the client, the value 50 and an empty or NULL obs.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND rotina = 'DOC. RECEBER' "
                           "AND favorecido = ? AND valor = 50 AND COALESCE(obs, '') = ''"),
                       {m_cliente}),
                 1);
        // The entry tab is cleared after the deletion.
        QVERIFY(f->edcliente->text().isEmpty());
    }

    void coresDaGrade() {
        const QDate hoje = DataServidor();
        // Four rows, in insert order: overdue and unpaid, paid, due today and unpaid, due today
        // with a nosso número.
        linha(m_cliente, hoje.addDays(-1));
        linha(m_cliente, hoje.addDays(-1), hoje);
        linha(m_cliente, hoje);
        linha(m_cliente, hoje, QDate(), QStringLiteral("NN1"));
        RoteiroTeste roteiro;
        auto f = abre();
        // Opened with a where clause joining D and C and ordered by cod, so the rows keep their
        // insert order.
        QVERIFY(f->AbreGrade(QStringLiteral("where (D.cliente=C.codigo) order by D.cod"), {}));
        DocReceberGeral* g = f->docReceberGeral();
        QCOMPARE(g->rowCount(), 4);
        // Foreground colours in that order: red, blue, black, and dark red (128, 0, 0).
        const QColor esperadas[] = {Qt::red, Qt::blue, Qt::black, QColor(128, 0, 0)};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(g->data(g->index(i, 0), Qt::ForegroundRole).value<QColor>(), esperadas[i]);
        // Each legend text must appear on some label of the search tab.
        for (const char* legenda :
             {"Títulos Vencidos", "Títulos Pagos", "Títulos à Vencer", "Boletos Gerados"}) {
            bool achou = false;
            for (QLabel* l : f->tabConsulta->findChildren<QLabel*>())
                achou = achou || l->text() == QString::fromUtf8(legenda);
            QVERIFY2(achou, legenda);
        }
        // Navigation loads the grid's rows into the entry tab.
        f->btultimo->click();
        // The last row is the one with N_Numero NN1.
        QCOMPARE(f->EdNossoNum->text(), QStringLiteral("NN1"));
    }

    // F10 in the entry's client field: the pick goes to the search field while Novo is enabled, else
    // to the entry field.
    void f10NoCliente() {
        RoteiroTeste roteiro;
        auto f = abre();
        int aberturas = 0;
        // Replaces dialog execution. A TFrmClientes counts as opened and answers as if Enter were
        // pressed on ALFA's record, accepting when the pick was written; any other dialog is
        // rejected.
        instalaExecucaoConsulta([&](QDialog& d) {
            auto* c = qobject_cast<TFrmClientes*>(&d);
            if (!c)
                return int(QDialog::Rejected);
            ++aberturas;
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {m_cliente});
            q.next();
            const QSqlRecord r = q.record();
            return RetornoConsulta(Consulta::Clientes, Gesto::Enter, &r) == RetornoPick::Escrito
                       ? int(QDialog::Accepted)
                       : int(QDialog::Rejected);
        });
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {m_cliente});
        q.next();
        const QSqlRecord r = q.record();
        // Browsing (Novo enabled): into the search tab's client field.
        QVERIFY(f->btnovo->isEnabled());
        // A direct call while browsing writes into edclienteI, the search field.
        QCOMPARE(RetornoConsulta(Consulta::Clientes, Gesto::Enter, &r), RetornoPick::Escrito);
        QCOMPARE(f->edclienteI->text(), QString::number(m_cliente));
        QVERIFY(f->edcliente->text().isEmpty());

        // Editing: F10 opens the registry and the pick lands in the entry field.
        f->edclienteI->clear();
        f->btnovo->click();
        f->edcliente->setFocus();
        // F10 opens the registry once through the hook; the pick lands in edcliente, and the
        // search field stays empty.
        QTest::keyClick(f->edcliente, Qt::Key_F10);
        QCOMPARE(aberturas, 1);
        QCOMPARE(f->edcliente->text(), QString::number(m_cliente));
        QVERIFY(f->edclienteI->text().isEmpty());
    }

    // Enter in the observation memo moves on and saves.
    void enterNoMemoGrava() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, QDate(2030, 1, 10));
        f->Memo1->setFocus();
        QTest::keyClicks(f->Memo1, QStringLiteral("PAGO EM DUAS VEZES"));
        // Return in the memo saves instead of adding a line: the stored obs matches the text with
        // no newline.
        QTest::keyClick(f->Memo1, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE obs = 'PAGO EM DUAS VEZES'")),
                 1);
        // Novo is enabled again, so the form is back in browse.
        QVERIFY(f->btnovo->isEnabled());
    }

    // Cancelar while editing clears the tab and browses again; nothing is saved.
    void cancelaEdicao() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        preenche(*f, QDate(2030, 1, 10));
        f->Memo1->setFocus();
        f->btcancelar->click();
        // Cancelar in edit does not close the form, unlike Sair in browse.
        QVERIFY(f->isVisible());
        QVERIFY(f->edcliente->text().isEmpty());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 0);
    }
};

QUORVEL_TEST_MAIN(TstReceber)
#include "tst_receber.moc"
