/*
 * Exercises the client and insurer registration form through its real widgets against a test
 * database, checking messages, focus, button states and the rows written to clientes and to the
 * audit table rastro. initTestCase must run first: it builds the database and makes CADASTRO the
 * session user, and init resets that user's cadastro level to "5" before each test. The tests open
 * a fresh form with abre. A RoteiroTeste records the messages the form raises and answers them
 * with replies queued by responde. insereCliente and mostra seed rows and bring a row to the data
 * tab the way a user would.
 */
#include "TestSupport.h"
#include "TesteNomeGravado.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmClientes.h"
#include "routines/Digitado.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace {

// Writes a minimal client straight through SQL, bypassing the form, and returns the new code from
// Sql::ultimoId. fantasia repeats the name, and address, district and city get fixed values, so
// the row passes the form's required-field checks if it is later shown and saved. cnpj may be an
// empty QString, as pesquisaSemCuringas passes. The database lives for the whole test case, so
// rows pile up across tests, and the tests compare counts taken before and after rather than
// absolute totals.
int insereCliente(const QString& nome, const QString& cnpj) {
    Sql::executa(
        "INSERT INTO clientes (nome, cnpj_cpf, fantasia, endereco, bairro, cidade) VALUES (?, ?, ?, 'RUA A', "
        "'CENTRO', 'CAXIAS')",
        {nome, cnpj, nome});
    return int(Sql::ultimoId());
}

} // namespace

// Test case for the client form. m_ctx is the session context passed to every form opened by abre;
// its user is set once in initTestCase, and the audit rows checked later expect that user as
// operador.
class TstClientes : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Stores the permission level as text in the cadastro column of user CADASTRO, e.g. "3". The
    // form reads it when it opens, so nivel must be called before abre.
    void nivel(const char* n) {
        Sql::executa("UPDATE usuarios SET cadastro = ? WHERE nome = 'CADASTRO'", {QString(n)});
    }

    // Opens the form with no parent and the shared session context. The unique_ptr destroys it
    // when the test ends, so the next test starts from a newly opened form on the consultation
    // tab.
    std::unique_ptr<TFrmClientes> abre() { return abreAtivo<TFrmClientes>(nullptr, m_ctx); }

    // Shows a client as the grid's Enter does.
    void mostra(TFrmClientes& f, int codigo) {
        // The code search option is clicked first, then the model is loaded directly with the one
        // row of that code, so the search field is skipped entirely.
        controle<QRadioButton>(f, "rbcodigo")->click();
        f.modelo()->abre(QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {codigo});
        // The grid needs focus and a current row before Return. Otherwise the key goes elsewhere
        // and the client is not shown on the data tab.
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
    }

    // A search option by its caption.
    static QRadioButton* radio(TFrmClientes& f, const QString& texto) {
        // Finds the option by its visible caption rather than its object name and returns the
        // first match. qFatal aborts the whole run when no caption matches, so a renamed option
        // fails loudly instead of handing back a null pointer.
        for (QRadioButton* r : f.findChildren<QRadioButton*>())
            if (r->text() == texto)
                return r;
        qFatal("opção de pesquisa %s não existe", qPrintable(texto));
    }

    // Fills the four required text fields other than CNPJ/CPF. The tests set mecgc themselves,
    // with a value chosen for the case.
    void preencheObrigatorios(TFrmClientes& f) {
        controle<QLineEdit>(f, "ednome")->setText("CLIENTE NOVO");
        controle<QLineEdit>(f, "EdEndereco")->setText("RUA B");
        controle<QLineEdit>(f, "EdBairro")->setText("FATIMA");
        controle<QLineEdit>(f, "EdCidade")->setText("CAXIAS");
    }

private slots:
    // QVERIFY2 stops the test case with the error text from criaBanco when the database cannot be
    // built. The user is created with level '5', which gives all four buttons of
    // abreNaConsultaComOsBotoesDoNivel.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa("INSERT INTO usuarios (nome, senha, cadastro) VALUES ('CADASTRO', 'x', '5')");
        m_ctx.defineUsuario("CADASTRO");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Restores full level before each test, so a lower level set by one data row of the level test
    // never carries into the next test.
    void init() { nivel("5"); }

    void abreNaConsultaComOsBotoesDoNivel_data() {
        // Each row pairs a cadastro level with the four buttons expected to be enabled.
        QTest::addColumn<QString>("nivelCadastro");
        // Positions run new, change, delete, report: the letter when the button is enabled, '-'
        // when it is not. Level "2" gives "N---", so only new is enabled; levels 4 and 5 both give
        // "NAER".
        QTest::addColumn<QString>("ligados"); // N A E R
        QTest::newRow("1 altera") << "1"
                                  << "-A--";
        QTest::newRow("2 inclui") << "2"
                                  << "N---";
        QTest::newRow("3") << "3"
                           << "NA--";
        QTest::newRow("4") << "4"
                           << "NAER";
        QTest::newRow("5") << "5"
                           << "NAER";
    }
    void abreNaConsultaComOsBotoesDoNivel() {
        QFETCH(QString, nivelCadastro);
        QFETCH(QString, ligados);
        // The QByteArray from toLatin1 is a temporary that lives until the end of the full
        // expression, so the const char* stays valid for the whole call to nivel.
        nivel(nivelCadastro.toLatin1().constData());
        auto f = abre();
        // Whatever the level, the form opens on the consultation tab with focus in the search
        // field. Save and the data panel are disabled, and the name search option is checked.
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Clientes/Seguradoras"));
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabConsulta"));
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edpesquisa"));
        // Builds a four-character string from the buttons in the same N A E R order as the data
        // column, so one QCOMPARE reports all four states at once.
        QString estado;
        estado += controle<QPushButton>(f, "btnovo")->isEnabled() ? 'N' : '-';
        estado += controle<QPushButton>(f, "btalterar")->isEnabled() ? 'A' : '-';
        estado += controle<QPushButton>(f, "btexcluir")->isEnabled() ? 'E' : '-';
        estado += controle<QPushButton>(f, "btrelatorio")->isEnabled() ? 'R' : '-';
        QCOMPARE(estado, ligados);
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QVERIFY(!controle<QWidget>(f, "P_dados")->isEnabled());
        QVERIFY(controle<QRadioButton>(f, "rbnome")->isChecked());
    }

    void camposObrigatoriosNaOrdem_data() {
        // Each row blanks some fields. The expected message and focus belong to the first blank
        // field in the order mecgc, ednome, EdEndereco, EdBairro, EdCidade. For example, "nome e
        // cidade" blanks both, but only the name is reported, because one save raises a single
        // message.
        QTest::addColumn<QStringList>("vazios");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("todos vazios") << QStringList{"mecgc", "ednome", "EdEndereco", "EdBairro", "EdCidade"}
                                      << "CNPJ/CPF do Cliente Deve Ser Preenchido"
                                      << "mecgc";
        QTest::newRow("nome e cidade")
            << QStringList{"ednome", "EdCidade"} << "Nome do Cliente Deve Ser Preenchido"
            << "ednome";
        QTest::newRow("endereco em branco")
            << QStringList{"EdEndereco"} << "Endereço do Cliente Deve Ser Preenchido"
            << "EdEndereco";
        QTest::newRow("bairro") << QStringList{"EdBairro"} << "Bairro do Cliente Deve Ser Preenchido"
                                << "EdBairro";
        QTest::newRow("cidade") << QStringList{"EdCidade"} << "Cidade do Cliente Deve Ser Preenchido"
                                << "EdCidade";
    }
    void camposObrigatoriosNaOrdem() {
        QFETCH(QStringList, vazios);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        RoteiroTeste roteiro;
        auto f = abre();
        // Both counts are taken before the click on new, so the final checks show that a refused
        // save writes neither a client nor an audit row.
        const int antes = conta("SELECT count(*) FROM clientes");
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QPushButton>(f, "btnovo")->click();
        // The number is set with setText and never left by the keyboard, so the CNPJ/CPF check on
        // leaving the field does not run and add a message of its own.
        controle<QLineEdit>(f, "mecgc")->setText("98765432100");
        preencheObrigatorios(*f);
        // Maps object names to widgets so the data rows can name the fields to blank as strings,
        // and the expected focus can be looked up the same way.
        const QHash<QString, QLineEdit*> campos = {{"mecgc", controle<QLineEdit>(f, "mecgc")},
                                                   {"ednome", controle<QLineEdit>(f, "ednome")},
                                                   {"EdEndereco", controle<QLineEdit>(f, "EdEndereco")},
                                                   {"EdBairro", controle<QLineEdit>(f, "EdBairro")},
                                                   {"EdCidade", controle<QLineEdit>(f, "EdCidade")}};
        for (const QString& v : vazios)
            campos.value(v)->setText(v == "EdEndereco" ? "   " : "");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        // After the refusal, focus lands on the first unfilled field and the form stays in edit
        // mode, so the user can correct the field and save again.
        QCOMPARE(QApplication::focusWidget(), campos.value(foco));
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM clientes"), antes);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }

    void cnpjCpfAoSair_data() {
        QTest::addColumn<QString>("digitado");
        // mostrado holds the formatted text expected after leaving the field; an empty value means
        // the invalid-number question is expected.
        QTest::addColumn<QString>("mostrado"); // empty: the question
        // Eleven digits take the CPF layout and fourteen the CNPJ layout; 12 and 3 digits fall
        // into the question. In the last row only the digits of the typed text enter, so the
        // eleven digits come back formatted as the same text that was typed.
        QTest::newRow("cpf") << "12345678901"
                             << "123.456.789-01";
        QTest::newRow("cnpj") << "11222333000181"
                              << "11.222.333/0001-81";
        QTest::newRow("12 digitos") << "123456789012" << QString();
        QTest::newRow("curto") << "123" << QString();
        QTest::newRow("so digitos entram") << "123.456.789-01"
                                           << "123.456.789-01";
    }
    void cnpjCpfAoSair() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        // Clicking new puts focus in mecgc, so keyClicks types into the field as a user would,
        // through its key handling.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), digitado);
        // Sim is queued before leaving the field. On the rows without a question it goes unused,
        // and quantidade stays 0.
        roteiro.responde(Mensagens::Sim);
        // Return leaves the field just as Tab does, so it triggers the same check.
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Return);
        if (mostrado.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{"CNPJ/CPJ Inválido. Deseja Prosseguir?"});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
            QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao);
            QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), digitado); // kept, and can be saved
        } else {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), mostrado);
        }
        // Either path ends with focus on edie: a valid number moves on directly, and an invalid
        // one moves on after Sim.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edie"));
    }

    void cnpjInvalidoNaoVoltaAoCampo() {
        // "Não" puts the focus back in the number, kept as typed, as the program's other "Deseja
        // Prosseguir?" questions do; "Sim" goes on, and the number is saved as typed.
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        auto* mecgc = controle<QLineEdit>(f, "mecgc");
        QTest::keyClicks(mecgc, "1234");
        roteiro.responde(Mensagens::Nao);
        // "1234" has four digits, so leaving with Tab raises the question. The queued Não keeps
        // focus and text in the number.
        QTest::keyClick(mecgc, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{"CNPJ/CPJ Inválido. Deseja Prosseguir?"});
        QCOMPARE(QApplication::focusWidget(), mecgc);
        QCOMPARE(mecgc->text(), QStringLiteral("1234"));
        // A click on another field asks again, and "Não" comes back again.
        roteiro.responde(Mensagens::Nao);
        // A mouse click on another field also counts as leaving, and it asks again. quantidade
        // counts every message since roteiro was created, so 2 here and 3 below are running
        // totals.
        QTest::mouseClick(controle<QLineEdit>(f, "EdBairro"), Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(QApplication::focusWidget(), mecgc);
        QCOMPARE(mecgc->text(), QStringLiteral("1234"));
        roteiro.responde(Mensagens::Sim);
        // With Sim the typed number is kept and focus moves on to edie.
        QTest::keyClick(mecgc, Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edie"));
        // preencheObrigatorios sets ednome, so the distinct name is written after it to make the
        // row easy to count.
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("CLIENTE CNPJ CURTO");
        controle<QPushButton>(f, "btgravar")->click();
        // Exactly one row with that name and cnpj_cpf '1234' shows the number was stored as typed,
        // without formatting or padding.
        QCOMPARE(
            conta("SELECT count(*) FROM clientes WHERE nome = 'CLIENTE CNPJ CURTO' AND cnpj_cpf = '1234'"),
            1);
    }

    // "Taxa PME" and "Taxa Ind." are rates: "1.5" is no rate (it was read as 15 and copied into every new
    // company proposal), a negative rate is refused; each refusal names its field, on leaving the field
    // and again on saving, and nothing is stored.
    void taxasRecusadas_data() {
        // campo is the object name of the rate field; mensagem is built by MensagemTaxaInvalida or
        // MensagemTaxaNegativa from the typed text and the field caption.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ponto decimal") << "edtaxaPME"
                                       << "1.5" << MensagemTaxaInvalida("1.5", "Taxa PME");
        // A point is refused even when what follows it is zeros. The rate fields take a comma as
        // the decimal mark, as taxasComVirgula checks.
        QTest::newRow("ponto e zeros") << "edtaxaInd"
                                       << "15.00" << MensagemTaxaInvalida("15.00", "Taxa Ind.");
        QTest::newRow("letras") << "edtaxaPME"
                                << "abc" << MensagemTaxaInvalida("abc", "Taxa PME");
        QTest::newRow("negativa") << "edtaxaInd"
                                  << "-1" << MensagemTaxaNegativa("-1", "Taxa Ind.");
    }
    void taxasRecusadas() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM clientes");
        controle<QPushButton>(f, "btnovo")->click();
        // Set with setText and never left by the keyboard, so the number check adds no message to
        // the count.
        controle<QLineEdit>(f, "mecgc")->setText("52998224725");
        preencheObrigatorios(*f);
        auto* taxa = controle<QLineEdit>(f, campo.toLatin1().constData());
        taxa->setFocus();
        QTest::keyClicks(taxa, texto);
        // Tab triggers the check on leaving. The refusal keeps focus in the rate field and leaves
        // the text as typed for the user to correct.
        QTest::keyClick(taxa, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), taxa);
        QCOMPARE(taxa->text(), texto);
        // Saved from another field with F12, the rate is checked again.
        taxa->clear();
        controle<QLineEdit>(f, "Edemail")->setFocus();
        taxa->setText(texto);
        QTest::keyClick(controle<QLineEdit>(f, "Edemail"), Qt::Key_F12);
        // The list now holds the message from leaving and the one from saving, identical because
        // both name the same text and field.
        QCOMPARE(roteiro.textos(), QStringList({mensagem, mensagem}));
        QCOMPARE(QApplication::focusWidget(), taxa);
        // The refusal at save time keeps edit mode and moves focus back to the rate, and the
        // client count is unchanged.
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM clientes"), antes);
    }

    // Well-formed rates keep their value and show "0,00".
    void taxasComVirgula() {
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("39053344705");
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("CLIENTE TAXAS VIRGULA");
        // Each tuple holds the field name, the text typed and the text expected after Tab.
        for (const auto& [nome, texto, mostrado] :
             {std::tuple{"edtaxaPME", "1,5", "1,50"}, std::tuple{"edtaxaInd", "1.234,5", "1234,50"}}) {
            auto* taxa = controle<QLineEdit>(f, nome);
            taxa->setFocus();
            QTest::keyClicks(taxa, texto);
            QTest::keyClick(taxa, Qt::Key_Tab);
            QCOMPARE(taxa->text(), QString::fromLatin1(mostrado));
        }
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // Both rates are matched by value in SQL, 1.5 and 1234.5, so the check also covers how the
        // comma text is converted when stored.
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE nome = 'CLIENTE TAXAS VIRGULA' AND taxaPME = 1.5 "
                       "AND taxaInd = 1234.5"),
                 1);
    }

    // A birth date after today is refused on leaving the field and on saving.
    void nascimentoFuturoRecusado() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM clientes");
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("52998224725");
        preencheObrigatorios(*f);
        // Tomorrow is formatted dd/MM/yyyy, the same layout the date field shows and
        // MensagemDataFutura receives.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        auto* nascimento = controle<QLineEdit>(f, "medtnasc");
        nascimento->setFocus();
        // setText while the field has focus, so the check runs when Tab leaves the field.
        nascimento->setText(amanha);
        QTest::keyClick(nascimento, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{MensagemDataFutura(amanha, "Data Nasc")});
        QCOMPARE(QApplication::focusWidget(), nascimento);
        controle<QPushButton>(f, "btgravar")->click();
        // The save raises a second refusal for the same date, and no row is added.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta("SELECT count(*) FROM clientes"), antes);
        // Today is a birth date.
        nascimento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // A birth date equal to today is accepted: no new message (still 2) and one more client.
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta("SELECT count(*) FROM clientes"), antes + 1);
    }

    void cnpjJaCadastradoCancelaONovo() {
        // The existing row comes from insereCliente, so it exists before the form opens.
        const int existente = insereCliente("SEGURADORA DUPLA", "11444777000161");
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        // The check runs when the number is typed and the field is left right after new, before
        // any other field is filled.
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "11444777000161");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{"Registro já cadastrado!"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Nenhum);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel Corretora"));
        // A duplicate cancels the new record: the form leaves edit mode, disables the data panel,
        // and the cancel button reads "Sair".
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!controle<QWidget>(f, "P_dados")->isEnabled());
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Sair"));
        // Digitos compares only the digits, so any formatting left in the field does not matter;
        // no digits remain.
        QCOMPARE(Digitos(controle<QLineEdit>(f, "mecgc")->text()), QString());
        // The grid model is loaded with the already saved client, one row, with the code returned
        // by insereCliente.
        QCOMPARE(f->modelo()->rowCount(), 1);
        QCOMPARE(f->modelo()->valor(0, "codigo").toInt(), existente);

        // Typing the name first skips the test: a second row with the same number is saved.
        roteiro.limpa();
        controle<QPushButton>(f, "btnovo")->click();
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("SEGURADORA DUPLA 2");
        controle<QLineEdit>(f, "mecgc")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "11444777000161");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), 0);
        controle<QPushButton>(f, "btgravar")->click();
        // Two rows carry the same number after this save, one from insereCliente and one from the
        // form.
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE cnpj_cpf = '11444777000161'"), 2);
    }

    void novoClienteComTeclasEAlteracao() {
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        // A fourteen-digit number in CNPJ layout, so Return moves on to edie with no message.
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "11222333000181");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Return);
        // Typed in lowercase; the stored ie_rg read back below is "IE77".
        QTest::keyClicks(controle<QLineEdit>(f, "edie"), "ie77");
        QTest::keyClick(controle<QLineEdit>(f, "edie"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "ednome")); // the code is skipped
        // digita types through the name field's key handling. Letters come out in uppercase, and
        // the digits, apostrophe, hyphen and "ç" are left out, giving "SEGUROS BOM".
        digita(controle<QLineEdit>(f, "ednome"), QStringLiteral("seg1uro's 2bom-ç"));
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("SEGUROS BOM"));
        QTest::keyClick(controle<QLineEdit>(f, "ednome"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdContato"), "maria");
        QTest::keyClick(controle<QLineEdit>(f, "EdContato"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdFantasia"), "bom");
        QTest::keyClick(controle<QLineEdit>(f, "EdFantasia"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdEndereco"), "rua c");
        QTest::keyClick(controle<QLineEdit>(f, "EdEndereco"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdBairro"), "centro");
        QTest::keyClick(controle<QLineEdit>(f, "EdBairro"), Qt::Key_Return);
        // After the district, Return lands on the city, which already holds a text selected in
        // full, so typing replaces it instead of appending.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "EdCidade"));
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->selectedText(), QStringLiteral("RAV IRUZ"));
        // The city takes the accented letters while typing; they are changed only when focus
        // leaves the field.
        digita(controle<QLineEdit>(f, "EdCidade"), QStringLiteral("imperatriz çã"));
        QTest::keyClick(controle<QLineEdit>(f, "EdCidade"),
                        Qt::Key_Up); // Up arrow: back one field; leaving removes the accents
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "EdBairro"));
        // Leaving turned "çã" into "CA", after Up moved focus back to the district.
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->text(), QStringLiteral("IMPERATRIZ CA"));
        // The remaining fields are set directly, with no keys, because this test checks only what
        // they store.
        controle<QComboBox>(f, "cbestado")->setEditText("MA");
        controle<QLineEdit>(f, "mecep")->setText("65900000");
        controle<QLineEdit>(f, "mefone1")->setText("99935221234");
        // Index 1 of the sex list is stored as "F", as the query below shows.
        controle<QComboBox>(f, "cbsexo")->setCurrentIndex(1);
        controle<QLineEdit>(f, "medtnasc")->setText("15/03/1980");
        controle<QLineEdit>(f, "Edemail")->setText("contato@bom.com.br");
        controle<QPlainTextEdit>(f, "Memo1")
            ->setPlainText(QString(150, QLatin1Char('o'))); // the memo takes what its column holds
        QCOMPARE(controle<QPlainTextEdit>(f, "Memo1")->toPlainText().size(), 100);
        controle<QLineEdit>(f, "edtaxaPME")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "edtaxaPME"), "12,5");
        // F12 typed in a rate field does not save, so the form is still editing afterwards.
        QTest::keyClick(controle<QLineEdit>(f, "edtaxaPME"), Qt::Key_F12); // not a key of the rate fields
        QVERIFY(f->modo()->emEdicao());
        // Return leaves the rate field, which formats "12,5" as "12,50".
        QTest::keyClick(controle<QLineEdit>(f, "edtaxaPME"), Qt::Key_Return);
        QCOMPARE(controle<QLineEdit>(f, "edtaxaPME")->text(), QStringLiteral("12,50")); // a rate, "0,00"
        controle<QLineEdit>(f, "Edemail")->setFocus();
        // Focus moves to the e-mail field first, because F12 saves from a data field but not from
        // a rate field.
        QTest::keyClick(controle<QLineEdit>(f, "Edemail"), Qt::Key_F12); // F12 in a data field saves
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());

        // The code field shows the new row's code, and it is the highest code in clientes.
        const int codigo = controle<QLineEdit>(f, "EdCodigo")->text().toInt();
        QCOMPARE(codigo, conta("SELECT max(codigo) FROM clientes"));
        // The selected columns and their order give the indices used below; adding or moving a
        // column shifts them.
        QSqlQuery q = Sql::executa(
            "SELECT cnpj_cpf, ie_rg, nome, contato, fantasia, cidade, estado, cep, fone1, "
            "sexo, dtnasc, email, obs, cadastro, taxaPME, taxaInd FROM clientes WHERE codigo = ?",
            {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("11222333000181"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("IE77"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("SEGUROS BOM"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("MARIA"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("BOM"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("IMPERATRIZ CA"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("MA"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("65900000"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("99935221234"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("F"));
        QCOMPARE(Sql::data(q.value(10)), QDate(1980, 3, 15));
        QCOMPARE(q.value(11).toString(), QStringLiteral("contato@bom.com.br"));
        QCOMPARE(q.value(12).toString(), QString(100, QLatin1Char('o')));
        // cadastro is filled with today's date on insert without any field for it.
        QCOMPARE(Sql::data(q.value(13)), QDate::currentDate());
        QCOMPARE(q.value(14).toDouble(), 12.5);
        QVERIFY(q.value(15).isNull()); // an empty rate is left to the database on insert
        // The insert leaves one audit row: routine CLIENTE, operation I, favorecido set to the
        // code, historico the name, obs the number's digits, operador the session user, and valor
        // 0.
        QCOMPARE(
            conta(
                "SELECT count(*) FROM rastro WHERE rotina = 'CLIENTE' AND operacao = 'I' AND favorecido = ? "
                "AND historico = 'SEGUROS BOM' AND obs = '11222333000181' AND operador = 'CADASTRO' "
                "AND valor = 0",
                {codigo}),
            1);
        // The saved row is shown with its rates.
        QCOMPARE(controle<QLineEdit>(f, "edtaxaInd")->text(), QStringLiteral("0,00"));
        QCOMPARE(controle<QLineEdit>(f, "edtaxaPME")->text(), QStringLiteral("12,50"));
        // After saving, the number is shown formatted again.
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("11.222.333/0001-81"));

        // Change: empty rate and date are stored as 0 and the zero date, and show empty again.
        controle<QPushButton>(f, "btalterar")->click();
        // Change puts focus in the number field.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        controle<QLineEdit>(f, "edtaxaPME")->clear();
        controle<QLineEdit>(f, "medtnasc")->clear();
        // Index -1 leaves the sex list with no choice, which is stored as an empty string.
        controle<QComboBox>(f, "cbsexo")->setCurrentIndex(-1);
        controle<QLineEdit>(f, "EdBairro")->setText("JUCARA");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QSqlQuery a = Sql::executa(
            "SELECT bairro, taxaPME, dtnasc, sexo, cadastro FROM clientes WHERE codigo = ?", {codigo});
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toString(), QStringLiteral("JUCARA"));
        // On change, the cleared rate is stored as 0, unlike the insert above, where it stayed
        // NULL.
        QCOMPARE(a.value(1).toDouble(), 0.0);
        // The cleared birth date is stored as a value that Sql::data reads as an invalid QDate.
        QVERIFY(!Sql::data(a.value(2)).isValid());
        QCOMPARE(a.value(3).toString(), QString());
        QCOMPARE(Sql::data(a.value(4)), QDate::currentDate());
        QCOMPARE(
            conta(
                "SELECT count(*) FROM rastro WHERE rotina = 'CLIENTE' AND operacao = 'A' AND favorecido = ?",
                {codigo}),
            1);
        // "//" is how the date field looks when empty: only its separators remain.
        QCOMPARE(controle<QLineEdit>(f, "medtnasc")->text(), QStringLiteral("//"));
        QCOMPARE(controle<QLineEdit>(f, "edtaxaPME")->text(), QStringLiteral("0,00"));
        // The code stays the same, so the change updated the row instead of inserting one.
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), codigo);
    }

    // The rates shown and saved with nothing typed are stored as they were.
    void alterarSemMudarGuardaAsTaxas() {
        RoteiroTeste roteiro;
        // Inserted through SQL with fixed rates, so the values shown and saved come from the row,
        // not from typing.
        Sql::executa("INSERT INTO clientes (nome, fantasia, cnpj_cpf, endereco, bairro, cidade, taxaPME, "
                     "taxaInd) VALUES "
                     "('TAXAS SEGUROS', 'TAXAS', '11444777000161', 'RUA A', 'CENTRO', 'CAXIAS', 12.5, 2.75)");
        const int codigo = int(Sql::ultimoId());
        auto f = abre();
        mostra(*f, codigo);
        // The stored rates 12.5 and 2.75 appear with a comma and two decimals.
        QCOMPARE(controle<QLineEdit>(*f, "edtaxaPME")->text(), QStringLiteral("12,50"));
        QCOMPARE(controle<QLineEdit>(*f, "edtaxaInd")->text(), QStringLiteral("2,75"));
        controle<QPushButton>(*f, "btalterar")->click();
        // Change and then save, with no field touched in between.
        controle<QPushButton>(*f, "btgravar")->click();
        // Joining the texts into one string makes any unexpected message appear in the failure
        // output instead of just a count.
        QCOMPARE(roteiro.textos().join(QLatin1Char('|')), QString());
        QSqlQuery q = Sql::executa("SELECT taxaPME, taxaInd FROM clientes WHERE codigo = ?", {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 12.5);
        QCOMPARE(q.value(1).toDouble(), 2.75);
    }

    void nomeRepetidoMostraOClienteGravado() {
        // A client with the same name but a different number, written straight through SQL.
        const int primeiro = insereCliente("NOME REPETIDO", "22222222222");
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("33333333333");
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("NOME REPETIDO");
        // The form saves a second client under the repeated name without raising a message about
        // it.
        controle<QPushButton>(f, "btgravar")->click();
        const int segundo = controle<QLineEdit>(f, "EdCodigo")->text().toInt();
        QVERIFY(segundo != primeiro);
        QCOMPARE(Digitos(controle<QLineEdit>(f, "mecgc")->text()), QStringLiteral("33333333333"));
        // The form shows and selects the newly saved client rather than the first one with that
        // name: the code differs and the number matches the one just typed.
        QCOMPARE(f->codigoSelecionado(), segundo);
        QCOMPARE(f->modelo()->rowCount(), 2); // the grid holds the rows with the saved name
        // Exactly one audit row refers to the new code.
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'CLIENTE' AND favorecido = ?", {segundo}),
                 1);
    }

    // The key filter leaves a blank where it drops a character: the name is stored without blanks at
    // its ends, and otherwise as typed; the audit row and the client shown after saving agree.
    void nomeGravadoSemBrancosNasPontas_data() { TesteNomeGravado::dados(); }
    // The shared TesteNomeGravado::confere drives the name cases with this form's table and audit
    // routine. The lambda fills the other required fields, and it captures f by reference, which
    // lives until confere returns.
    void nomeGravadoSemBrancosNasPontas() {
        auto f = abre();
        TesteNomeGravado::confere(
            f.get(), [this, &f] { preencheObrigatorios(*f); }, QStringLiteral("clientes"),
            QStringLiteral("CLIENTE"));
    }

    void mostraOClienteDaGrade() {
        const int codigo = insereCliente("CLIENTE MOSTRADO", "12345678909");
        // The row is given a negative rate, a zero date and fixed values for sex and state, to
        // check how the form shows stored values it would not accept when typed.
        Sql::executa("UPDATE clientes SET taxaPME = -2, taxaInd = 3.5, sexo = 'M', dtnasc = '0000-00-00', "
                     "estado = 'PI' WHERE codigo = ?",
                     {codigo});
        auto f = abre();
        // The search by name lists it; Enter on the grid shows it on the data tab.
        controle<QLineEdit>(f, "edpesquisa")->setFocus();
        // Search by name, the option checked when the form opens; "mostrado" in lowercase finds
        // "CLIENTE MOSTRADO".
        QTest::keyClicks(controle<QLineEdit>(f, "edpesquisa"), "mostrado");
        QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"), Qt::Key_Return);
        QCOMPARE(f->modelo()->rowCount(), 1);
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
        QCOMPARE(f->codigoSelecionado(), codigo);
        controle<QTableView>(f, "DBGrid1")->setFocus();
        // Return on the grid opens the data tab with the selected client.
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabCadastro"));
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), codigo);
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("123.456.789-09"));
        // The stored -2 is shown as "0,00", and the zero date below as an empty date, "//".
        QCOMPARE(controle<QLineEdit>(f, "edtaxaPME")->text(), QStringLiteral("0,00"));
        QCOMPARE(controle<QLineEdit>(f, "edtaxaInd")->text(), QStringLiteral("3,50"));
        // The stored 'M' appears as the full word in the sex list.
        QCOMPARE(controle<QComboBox>(f, "cbsexo")->currentText(), QStringLiteral("MASCULINO"));
        QCOMPARE(controle<QLineEdit>(f, "medtnasc")->text(), QStringLiteral("//"));
        QCOMPARE(controle<QComboBox>(f, "cbestado")->currentText(), QStringLiteral("PI"));
    }

    void escFechaMesmoEditando() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM clientes");
        controle<QPushButton>(f, "btnovo")->click();
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "mecgc")->setText("44444444444");
        controle<QLineEdit>(f, "EdBairro")->setFocus();
        // Esc from a data field closes the form while editing a new record, with no question and
        // no row saved.
        QTest::keyClick(controle<QLineEdit>(f, "EdBairro"), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(conta("SELECT count(*) FROM clientes"), antes);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void excluir() {
        RoteiroTeste roteiro;
        auto f = abre();
        // With the data tab open and no client shown, delete reports that a client must be
        // selected.
        controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(controle<QWidget>(f, "tabCadastro"));
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Selecione um Cliente"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        // It then switches back to the consultation tab and puts focus in the search field.
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabConsulta"));
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edpesquisa"));

        // A receivable of the client.
        const int comDocs = insereCliente("CLIENTE COM DOCS", "55555555555");
        // A receivable whose client is this code counts as movement of the client.
        Sql::executa(
            "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor) VALUES (?, 'OU', '1', "
            "CURDATE(), CURDATE(), 10)",
            {comDocs});
        // A producer-account entry of the client as insurer.
        const int comConta = insereCliente("SEGURADORA COM CONTA", "66666666666");
        // A producer-account entry naming this code as insurer also counts as movement.
        Sql::executa(
            "INSERT INTO conta_produtor (seguradora, segurado, vendedor, credito) VALUES (?, 0, 1, 5)",
            {comConta});
        // For both, delete shows a warning and the row stays. No confirmation is asked, so no
        // reply is queued.
        for (int codigo : {comDocs, comConta}) {
            roteiro.limpa();
            mostra(*f, codigo);
            controle<QPushButton>(f, "btexcluir")->click();
            QCOMPARE(roteiro.textos(), QStringList{"Cliente com Movimentação"});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
            QCOMPARE(conta("SELECT count(*) FROM clientes WHERE codigo = ?", {codigo}), 1);
        }

        // An insured person's entry whose code happens to equal the client's is no movement of the client.
        const int livre = insereCliente("CLIENTE LIVRE", "77777777777");
        // Here the code is in the insured column, so the delete goes on to the confirmation
        // question.
        Sql::executa(
            "INSERT INTO conta_produtor (seguradora, segurado, vendedor, credito) VALUES (0, ?, 1, 5)",
            {livre});
        mostra(*f, livre);
        const int rastros = conta("SELECT count(*) FROM rastro");
        // No and Cancel are both refusals: the question appears with yes, no and cancel buttons,
        // and the row stays.
        for (int resposta : {int(Mensagens::Nao), int(Mensagens::Cancelar)}) {
            roteiro.limpa();
            roteiro.responde(resposta);
            controle<QPushButton>(f, "btexcluir")->click();
            QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
            QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
            QCOMPARE(conta("SELECT count(*) FROM clientes WHERE codigo = ?", {livre}), 1);
        }
        // Neither refusal wrote an audit row.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE codigo = ?", {livre}), 0);
        // The confirmed delete leaves one audit row with operation E, the name in historico and
        // the number in obs.
        QCOMPARE(
            conta(
                "SELECT count(*) FROM rastro WHERE rotina = 'CLIENTE' AND operacao = 'E' AND favorecido = ? "
                "AND historico = 'CLIENTE LIVRE' AND obs = '77777777777'",
                {livre}),
            1);
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QString());
        // After deleting, the form clears the code field, reloads the grid without the row and
        // leaves edit mode.
        QCOMPARE(f->modelo()->rowCount(), 0); // reopened without the deleted row
        QVERIFY(!f->modo()->emEdicao());
    }

    void falhaNaoDeixaRastro() {
        RoteiroTeste roteiro;
        // The baseline is taken before insereCliente, so the final comparison also requires that
        // the direct insert leaves rastro unchanged.
        const int rastros = conta("SELECT count(*) FROM rastro");
        const int alvo = insereCliente("CLIENTE PRESO", "88888888888");
        auto f = abre();

        // A delete the database refuses: the row stays and no audit row "E" is left behind.
        FalhaNaTabela falhaExclusao(QStringLiteral("clientes"), QStringLiteral("DELETE"));
        mostra(*f, alvo);
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        falhaExclusao.desfaz();
        // Two messages: the confirmation answered Sim and the error, whose text contains
        // "bloqueado".
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(roteiro.ultimoTexto().contains("bloqueado"));
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE codigo = ?", {alvo}), 1);

        // An insert the database refuses: no row, no audit row, still editing.
        FalhaNaTabela falhaInclusao(QStringLiteral("clientes"), QStringLiteral("INSERT"));
        roteiro.limpa();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("99999999999");
        preencheObrigatorios(*f);
        controle<QPushButton>(f, "btgravar")->click();
        falhaInclusao.desfaz();
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE cnpj_cpf = '99999999999'"), 0);
        // Neither failure left an audit row: the total equals the count from the start of the
        // test.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }

    void alterarSemClienteMostrado() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Change with no client shown reports that a client must be selected and does not enter
        // edit mode.
        controle<QPushButton>(f, "btalterar")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Selecione um Cliente"});
        QVERIFY(!f->modo()->emEdicao());
    }

    // The placeholder row 0 ("N/I") is not listed, so it cannot be shown, changed or deleted here.
    void linhaZeroNaoAparece_data() {
        // Each row chooses a search option by caption and, where given, a text to search: no text
        // for "Geral", "0" by code and "N/I" by name.
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("geral") << "Geral"
                               << "";
        QTest::newRow("código 0") << "Código"
                                  << "0";
        QTest::newRow("nome N/I") << "Nome"
                                  << "N/I";
    }
    void linhaZeroNaoAparece() {
        QFETCH(QString, opcao);
        QFETCH(QString, texto);
        // The test relies on the database already holding the row with code 0.
        QCOMPARE(conta("SELECT count(*) FROM clientes WHERE codigo = 0"), 1);
        // Gives "Geral" at least one row to list, so the non-empty check below shows the list was
        // actually loaded.
        insereCliente("CLIENTE QUALQUER", "52998224725");
        RoteiroTeste roteiro;
        auto f = abre();
        radio(*f, opcao)->click();
        if (!texto.isEmpty()) {
            digita(controle<QLineEdit>(f, "edpesquisa"), texto);
            QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"), Qt::Key_Return);
        }
        QList<int> codigos;
        // Collects the codes of all listed rows, whichever option was used.
        for (int i = 0; i < f->modelo()->rowCount(); ++i)
            codigos << f->modelo()->valor(i, "codigo").toInt();
        // Code 0 is absent from the list for all three options.
        QVERIFY(!codigos.contains(0));
        if (opcao == "Geral")
            QVERIFY(!codigos.isEmpty());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "%" and "_" typed in the search are those characters, not wildcards.
    void pesquisaSemCuringas_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("nome %") << "Nome"
                                << "%" << QStringList{"SAUDE 100% LTDA"};
        QTest::newRow("nome _") << "Nome"
                                << "B_" << QStringList{"B_ SEGUROS"};
        QTest::newRow("fantasia _") << "Fantasia"
                                    << "_" << QStringList{"B_ SEGUROS"};
    }
    void pesquisaSemCuringas() {
        QFETCH(QString, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        // The names are inserted only when absent, because the data rows share the database and
        // each would add them again.
        for (const char* nome : {"BRADESCO SEGUROS", "B_ SEGUROS", "SAUDE 100% LTDA"})
            if (conta("SELECT count(*) FROM clientes WHERE nome = ?", {QString::fromLatin1(nome)}) == 0)
                insereCliente(QString::fromLatin1(nome), QString());
        RoteiroTeste roteiro;
        auto f = abre();
        // Each expected list holds one name. A wildcard reading would add rows: "%" would match
        // every name, and "B_" would also match "BRADESCO SEGUROS".
        radio(*f, opcao)->click();
        digita(controle<QLineEdit>(f, "edpesquisa"), texto);
        // Return leaves the search field, which runs the search.
        QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"), Qt::Key_Return); // leaving the field searches
        QStringList achados;
        for (int i = 0; i < f->modelo()->rowCount(); ++i)
            achados << f->modelo()->valor(i, "nome").toString();
        // The "%" row finds "SAUDE 100% LTDA", where the character sits in the middle of the name.
        // For the fantasia search, "_" finds "B_ SEGUROS", because insereCliente copies the name
        // into fantasia.
        QCOMPARE(achados, nomes);
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstClientes)
#include "tst_clientes.moc"
