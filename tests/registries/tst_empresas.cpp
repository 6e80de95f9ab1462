/*
 * Tests the branch registry form TFrmEmpresas against a scratch database that initTestCase creates
 * and cleanupTestCase removes. Each slot opens a fresh form through abre(), drives it with
 * simulated keys and clicks, and then checks the widgets, the rows in empresas and the audit rows
 * in rastro. RoteiroTeste records the messages the form asks for, and its responde answers the
 * next confirmation. init sets the GERENTE user back to level 5 before every slot, so a slot that
 * lowers the level does not affect the next one. Rows inserted by one slot stay for the later
 * slots, so each slot uses its own names and numbers. One slot renames the audit table and puts it
 * back through a scoped guard.
 */
#include "TestSupport.h"
#include "TesteNomeGravado.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmEmpresas.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Stores a branch directly, without the form, and returns its new codigo. The address, district
// and city are fixed, and an empty fantasia is stored as the name itself. Slots use it when they
// only need a branch that already exists.
int insereEmpresa(const QString& nome, const QString& cnpj, const QString& fantasia = QString()) {
    Sql::executa(
        "INSERT INTO empresas (nome, cnpj_cpf, fantasia, endereco, bairro, cidade) VALUES (?, ?, ?, 'RUA A', "
        "'CENTRO', 'CAXIAS')",
        {nome, cnpj, fantasia.isEmpty() ? nome : fantasia});
    // The id of the row this connection inserted last.
    return static_cast<int>(Sql::ultimoId());
}

} // namespace

// Shares one session context, m_ctx, among all forms it opens. initTestCase sets the session user
// to GERENTE, whose tabelas column sets the buttons the form enables.
class TstEmpresas : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Writes the level into GERENTE's tabelas column. The form reads it when it opens, so a slot
    // must call this before abre() for the level to take effect.
    void nivel(const char* n) {
        Sql::executa("UPDATE usuarios SET tabelas = ? WHERE nome = 'GERENTE'", {QString(n)});
    }

    // Opens the form shown and active. The unique_ptr destroys the form when the slot returns, so
    // each slot starts from a new form.
    std::unique_ptr<TFrmEmpresas> abre() { return abreAtivo<TFrmEmpresas>(nullptr, m_ctx); }

    // Shows a branch as the grid's Enter does.
    void mostra(TFrmEmpresas& f, int codigo) {
        // Choosing the search by code before loading keeps the radio state consistent with the
        // query loaded on the next line.
        controle<QRadioButton>(f, "rbcodigo")->click();
        // Loads only the wanted branch, so row 0 of the grid is that branch.
        f.empresas()->abre(QStringLiteral("SELECT * FROM empresas WHERE codigo = ?"), {codigo});
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
        // Enter on the selected row loads the branch onto the registry tab, as
        // mascaraSegueONumeroMostrado checks with tsCadastro.
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
    }

public:
    // Renames a table in the test database through the command-line client and requires exit
    // status 0. A failed QCOMPARE here returns only from this helper, so the calling slot goes on
    // running.
    void renomeia(const char* de, const char* para) {
        const QString b = TestSupport::nomeBanco();
        QString saida;
        QCOMPARE(TestSupport::executaCliente(QStringLiteral("RENAME TABLE `%1`.`%2` TO `%1`.`%3`")
                                                 .arg(b, QLatin1String(de), QLatin1String(para)),
                                             &saida),
                 0);
    }

private:
    // Fills the four required text fields other than CNPJ/CPF. Each caller sets mecgc itself,
    // either valid or deliberately wrong.
    void preencheObrigatorios(TFrmEmpresas& f) {
        controle<QLineEdit>(f, "ednome")->setText("FILIAL NOVA");
        controle<QLineEdit>(f, "EdEndereco")->setText("RUA B");
        controle<QLineEdit>(f, "EdBairro")->setText("FATIMA");
        controle<QLineEdit>(f, "EdCidade")->setText("CAXIAS");
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Level '5' here matches what init restores before each slot.
        Sql::executa("INSERT INTO usuarios (nome, senha, tabelas) VALUES ('GERENTE', 'x', '5')");
        m_ctx.defineUsuario("GERENTE");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs before every slot and before every data row, so every slot starts at level 5.
    void init() { nivel("5"); }

    // Each row gives a level and the four-letter state of Novo, Alterar, Excluir and Relatório,
    // with a dash for a disabled button. For example, level "3" gives "NA--", and level "0"
    // enables only the report.
    void abreNaConsultaComOsBotoesDoNivel_data() {
        QTest::addColumn<QString>("nivelTabelas");
        QTest::addColumn<QString>("ligados"); // N A E R
        QTest::newRow("1 so consulta") << "1"
                                       << "----";
        QTest::newRow("2") << "2"
                           << "N---";
        QTest::newRow("3") << "3"
                           << "NA--";
        QTest::newRow("4") << "4"
                           << "NAER";
        QTest::newRow("5") << "5"
                           << "NAER";
        QTest::newRow("0 fora da tabela") << "0"
                                          << "---R";
    }
    // Besides the level buttons, the form always opens in browsing state: it shows the
    // consultation tab with focus in the search, Gravar and the data panel are disabled,
    // navigation is enabled, the cancel button reads "Sair", and the search is by name.
    void abreNaConsultaComOsBotoesDoNivel() {
        QFETCH(QString, nivelTabelas);
        QFETCH(QString, ligados);
        nivel(nivelTabelas.toLatin1().constData());
        auto f = abre();
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tsConsulta"));
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edpesquisa"));
        QString estado;
        // Builds the state string one letter at a time, in the order of the data column.
        estado += controle<QPushButton>(f, "btnovo")->isEnabled() ? 'N' : '-';
        estado += controle<QPushButton>(f, "btalterar")->isEnabled() ? 'A' : '-';
        estado += controle<QPushButton>(f, "btexcluir")->isEnabled() ? 'E' : '-';
        estado += controle<QPushButton>(f, "btrelatorio")->isEnabled() ? 'R' : '-';
        QCOMPARE(estado, ligados);
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QVERIFY(!controle<QFrame>(f, "P_dados")->isEnabled());
        QVERIFY(controle<QPushButton>(f, "btprimeiro")->isEnabled());
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Sair"));
        QVERIFY(controle<QRadioButton>(f, "rbnome")->isChecked());
    }

    // An empty mascarado means the number is refused. Eleven digits get the CPF mask, fourteen get
    // the CNPJ mask, and 12 or 13 digits are refused. Letters typed in the field are dropped, so
    // "123a456b789c01" leaves 11 digits.
    void cnpjCpfAoSair_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mascarado"); // empty: refused
        QTest::newRow("cpf") << "12345678901"
                             << "123.456.789-01";
        QTest::newRow("cnpj") << "11222333000181"
                              << "11.222.333/0001-81";
        QTest::newRow("12 digitos") << "123456789012" << QString();
        QTest::newRow("13 digitos") << "1234567890123" << QString();
        QTest::newRow("curto") << "123" << QString();
        QTest::newRow("letras nao entram") << "123a456b789c01"
                                           << "123.456.789-01";
    }
    // Novo puts focus in mecgc, and Enter leaves the field, which runs the check. A refused number
    // gives exactly one error message and keeps the focus. An accepted one gives no message, shows
    // the mask and moves focus to edie.
    void cnpjCpfAoSair() {
        QFETCH(QString, digitado);
        QFETCH(QString, mascarado);
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Cancelar"));
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), digitado);
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Return);
        if (mascarado.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{"CPF/CNPJ Inválido!"});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
            QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        } else {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), mascarado);
            // Comparing only the digits shows that the mask neither lost nor added a digit.
            QCOMPARE(Digitos(controle<QLineEdit>(f, "mecgc")->text()), Digitos(digitado));
            QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edie"));
        }
    }

    // On a new branch, leaving mecgc with a number already stored gives a plain message and
    // cancels the insertion. The form goes back to browsing, the field is cleared, and the grid
    // holds just the existing branch.
    void cnpjJaCadastradoCancelaANovaFilial() {
        const int existente = insereEmpresa("FILIAL DUPLA", "11444777000161");
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "11444777000161");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{"Registro já cadastrado!"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Nenhum); // plain box
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel Corretora"));
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QVERIFY(!controle<QFrame>(f, "P_dados")->isEnabled());
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Sair"));
        QCOMPARE(Digitos(controle<QLineEdit>(f, "mecgc")->text()), QString());
        // The grid's single row is the branch inserted at the start of this slot.
        QCOMPARE(f->empresas()->rowCount(), 1); // the grid shows the existing branch
        QCOMPARE(f->empresas()->valor(0, "codigo").toInt(), existente);

        // With the name filled (a change of a shown branch) the number is not tested for duplicates.
        insereEmpresa("FILIAL CPF DUPLO", "52998224725");
        const int outra = insereEmpresa("OUTRA FILIAL", "12345678901");
        roteiro.limpa();
        mostra(*f, outra);
        controle<QPushButton>(f, "btalterar")->click();
        // Selecting everything first makes the typed digits replace the shown number.
        controle<QLineEdit>(f, "mecgc")->selectAll();
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "52998224725");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(f->modo()->emEdicao());
        // Although the number now repeats another branch's, the new value is kept and masked as a
        // CPF.
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("529.982.247-25"));
    }

    // Each row names the field to empty and the message expected. The district row uses only
    // blanks, which must count as empty.
    void camposObrigatorios_data() {
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cnpj") << "mecgc"
                              << "CNPJ/CPF da Empresa Deve Ser Preenchido";
        QTest::newRow("nome") << "ednome"
                              << "Nome da Empresa Deve Ser Preenchido";
        QTest::newRow("endereco") << "EdEndereco"
                                  << "Endereço da Empresa Deve Ser Preenchido";
        QTest::newRow("bairro so com brancos") << "EdBairro"
                                               << "Bairro da Empresa Deve Ser Preenchido";
        QTest::newRow("cidade") << "EdCidade"
                                << "Cidade da Empresa Deve Ser Preenchido";
    }
    // All fields are filled, then the one named by the row is emptied. Gravar must give one error
    // message, put focus on that field, stay in editing and insert no row.
    void camposObrigatorios() {
        QFETCH(QString, vazio);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM empresas");
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("98765432100");
        preencheObrigatorios(*f);
        // Maps each field name in the data column to its widget, so a row can pick its field by
        // name.
        const QHash<QString, QLineEdit*> campos = {{"mecgc", controle<QLineEdit>(f, "mecgc")},
                                                   {"ednome", controle<QLineEdit>(f, "ednome")},
                                                   {"EdEndereco", controle<QLineEdit>(f, "EdEndereco")},
                                                   {"EdBairro", controle<QLineEdit>(f, "EdBairro")},
                                                   {"EdCidade", controle<QLineEdit>(f, "EdCidade")}};
        QLineEdit* campo = campos.value(vazio);
        // The district gets three blanks and the other fields get an empty text.
        campo->setText(vazio == "EdBairro" ? "   " : "");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(QApplication::focusWidget(), campo);
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM empresas"), antes);
    }

    // A full insertion by keyboard: Enter moves from field to field, and F12 saves. The stored
    // values show the conversions, such as lowercase text uppercased ("ie123" becomes "IE123"),
    // the city without accents, the email as typed and the homepage lowercased. One audit row "I"
    // is written. A later change keeps the code and writes one audit row "A".
    void novaFilialEAlteracaoComRastro() {
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "11222333000181");
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edie"));
        QTest::keyClicks(controle<QLineEdit>(f, "edie"), "ie123");
        QTest::keyClick(controle<QLineEdit>(f, "edie"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "ednome")); // the code field is skipped
        QTest::keyClicks(controle<QLineEdit>(f, "ednome"), "filial centro");
        QTest::keyClick(controle<QLineEdit>(f, "ednome"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdContato"), "jose");
        QTest::keyClick(controle<QLineEdit>(f, "EdContato"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdFantasia"), "centro");
        QTest::keyClick(controle<QLineEdit>(f, "EdFantasia"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdEndereco"), "rua grande");
        QTest::keyClick(controle<QLineEdit>(f, "EdEndereco"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "EdBairro"), "centro");
        QTest::keyClick(controle<QLineEdit>(f, "EdBairro"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "EdCidade"));
        // On entering an empty city the form puts a default city there, and the next line checks
        // that it is selected.
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->text(),
                 QStringLiteral("RAV IRUZ")); // default on entering an empty city
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->selectedText(), QStringLiteral("RAV IRUZ"));
        // The default is selected, so the typed text replaces it.
        digita(controle<QLineEdit>(f, "EdCidade"), QStringLiteral("são luís"));
        QTest::keyClick(controle<QLineEdit>(f, "EdCidade"), Qt::Key_Return);
        QCOMPARE(controle<QLineEdit>(f, "EdCidade")->text(),
                 QStringLiteral("SAO LUIS")); // accents removed on leaving
        // The state typed in lowercase is stored as "MA".
        QTest::keyClicks(controle<QComboBox>(f, "cbestado"), "ma");
        QTest::keyClick(controle<QComboBox>(f, "cbestado"), Qt::Key_Return);
        // Puts the cursor at the start of the masked field, so the eight digits fill the mask from
        // its first place.
        controle<QLineEdit>(f, "mecep")->home(false);
        QTest::keyClicks(controle<QLineEdit>(f, "mecep"), "65010000");
        controle<QLineEdit>(f, "mefone1")->setText("98932221111");
        controle<QLineEdit>(f, "Edemail")->setText("centro@quorvel.com.br");
        controle<QLineEdit>(f, "edhome")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "edhome"), "WWW.QUORVEL.COM.BR");
        QTest::keyClick(controle<QLineEdit>(f, "edhome"), Qt::Key_F12); // F12 in a data field saves
        QCOMPARE(roteiro.quantidade(), 0);

        // After saving, EdCodigo shows the new branch's code, and the checks below read that row.
        const int codigo = controle<QLineEdit>(f, "EdCodigo")->text().toInt();
        QVERIFY(codigo > 1);
        // Column indexes in the checks follow this list: 0 cnpj_cpf through 14 ativo. Columns 5
        // and 6, the address and the district, are not compared.
        QSqlQuery q =
            Sql::executa("SELECT cnpj_cpf, ie_rg, nome, contato, fantasia, endereco, bairro, cidade, estado, "
                         "cep, fone1, email, homepage, cadastro, ativo FROM empresas WHERE codigo = ?",
                         {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("11222333000181"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("IE123"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("FILIAL CENTRO"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("JOSE"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("CENTRO"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("SAO LUIS"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("MA"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("65010000"));
        QCOMPARE(q.value(10).toString(), QStringLiteral("98932221111"));
        QCOMPARE(q.value(11).toString(), QStringLiteral("centro@quorvel.com.br"));
        // The homepage was typed in uppercase and is stored in lowercase.
        QCOMPARE(q.value(12).toString(), QStringLiteral("www.quorvel.com.br"));
        // The registration date is the day of saving.
        QCOMPARE(Sql::data(q.value(13)), QDate::currentDate());
        QCOMPARE(q.value(14).toString(), QStringLiteral("S")); // the column's default: a new branch is active
        QSqlQuery r =
            Sql::executa("SELECT operador, rotina, operacao, historico, favorecido, valor, obs FROM rastro "
                         "WHERE rotina = 'EMPRESAS' AND favorecido = ?",
                         {codigo});
        QVERIFY(r.next());
        // Indexes follow the SELECT list: 0 operador, 2 operacao, 3 historico (the name), 5 valor
        // and 6 obs (the number). Columns 1 and 4 are fixed by the WHERE clause.
        QCOMPARE(r.value(0).toString(), QStringLiteral("GERENTE"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("I"));
        QCOMPARE(r.value(3).toString(), QStringLiteral("FILIAL CENTRO"));
        QCOMPARE(r.value(5).toDouble(), 0.0);
        QCOMPARE(r.value(6).toString(), QStringLiteral("11222333000181"));
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!controle<QFrame>(f, "P_dados")->isEnabled());

        // Change: the same branch, one audit row "A".
        controle<QPushButton>(f, "btalterar")->click();
        // Alterar puts focus in the number field, as Novo does.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        controle<QLineEdit>(f, "EdBairro")->setFocus();
        // Selecting all makes the typed district replace the old one.
        controle<QLineEdit>(f, "EdBairro")->selectAll();
        QTest::keyClicks(controle<QLineEdit>(f, "EdBairro"), "fatima");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(Sql::valor("SELECT bairro FROM empresas WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("FATIMA"));
        // Both saves happen on the same day, so this check cannot tell a kept date from a
        // refreshed one.
        QCOMPARE(Sql::valor("SELECT cadastro FROM empresas WHERE codigo = ?", {codigo}).toDate(),
                 QDate::currentDate());
        // The change adds exactly one audit row with operation "A" for this code.
        QCOMPARE(
            conta(
                "SELECT count(*) FROM rastro WHERE rotina = 'EMPRESAS' AND operacao = 'A' AND favorecido = ?",
                {codigo}),
            1);
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), codigo);
    }

    // F12 saves straight from the number field, without the field's exit check running first. The
    // save still refuses a 12-digit number with the same message, keeps the focus, stays in
    // editing and inserts nothing.
    void f12NoNumeroNaoGravaTamanhoInvalido() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM empresas");
        controle<QPushButton>(f, "btnovo")->click();
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "mecgc")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "mecgc"), "112223330001"); // 12 digits: neither CPF nor CNPJ
        QTest::keyClick(controle<QLineEdit>(f, "mecgc"), Qt::Key_F12);     // saves without leaving the field
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("CPF/CNPJ Inválido!")});
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "mecgc"));
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM empresas"), antes);
    }

    // A name equal to a stored branch's does not block the save. The new branch gets its own code,
    // stores its own number and has one audit row.
    void nomeIgualMostraAFilialGravada() {
        const int primeira = insereEmpresa("NOME REPETIDO", "22222222222");
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("33333333333");
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("NOME REPETIDO");
        controle<QPushButton>(f, "btgravar")->click();
        // The code shown after saving is the new branch's, not the one with the same name.
        const int segunda = controle<QLineEdit>(f, "EdCodigo")->text().toInt();
        QVERIFY(segunda != primeira);
        QCOMPARE(Sql::valor("SELECT cnpj_cpf FROM empresas WHERE codigo = ?", {segunda}).toString(),
                 QStringLiteral("33333333333"));
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'EMPRESAS' AND favorecido = ?", {segunda}),
                 1);
    }

    // The key filter leaves a blank where it drops a character: the name is stored without blanks at
    // its ends, and otherwise as typed; the audit row and the branch shown after saving agree.
    void nomeGravadoSemBrancosNasPontas_data() { TesteNomeGravado::dados(); }
    // TesteNomeGravado::confere gets the open form, a callback that fills the other required
    // fields, the table name and the audit routine name.
    void nomeGravadoSemBrancosNasPontas() {
        auto f = abre();
        TesteNomeGravado::confere(
            f.get(), [this, &f] { preencheObrigatorios(*f); }, QStringLiteral("empresas"),
            QStringLiteral("EMPRESAS"));
    }

    // A telephone of 10 digits and one of 11 both show whole; in the field being edited a 10-digit
    // number keeps the place of a ninth digit, which can be typed there; what is saved is the digits.
    void telefonesDeDezEOnzeDigitos() {
        // The first phone gets 10 digits and the second 11. The third stays empty.
        const int codigo = insereEmpresa("FILIAL FONES", "66666666666");
        Sql::executa("UPDATE empresas SET fone1 = '9832221234', fone2 = '98932221111' WHERE codigo = ?",
                     {codigo});
        RoteiroTeste roteiro;
        auto f = abre();
        mostra(*f, codigo);
        auto* fone1 = controle<QLineEdit>(f, "mefone1");
        auto* fone2 = controle<QLineEdit>(f, "mefone2");
        auto* fone3 = controle<QLineEdit>(f, "mefone3");
        // Outside editing, each number is shown whole, with a mask that fits its length.
        QCOMPARE(fone1->displayText(), QStringLiteral("(98)3222-1234"));
        QCOMPARE(fone2->displayText(), QStringLiteral("(98)93222-1111"));
        QCOMPARE(Digitos(fone3->text()), QString());

        controle<QPushButton>(f, "btalterar")->click();
        fone1->setFocus();
        // While editing, a 10-digit number shows a blank for the ninth digit after the area code,
        // and its digits are unchanged.
        QCOMPARE(fone1->displayText(), QStringLiteral("(98)_3222-1234"));
        QCOMPARE(Digitos(fone1->text()), QStringLiteral("9832221234"));
        // Place 4 is just after "(98)", where the ninth-digit blank sits.
        fone1->setCursorPosition(4);
        QTest::keyClick(fone1, Qt::Key_9); // the ninth digit, in its place
        QCOMPARE(fone1->displayText(), QStringLiteral("(98)93222-1234"));
        // The mobile number loses its ninth digit: ten digits typed from the start.
        fone2->setFocus();
        fone2->selectAll();
        QTest::keyClick(fone2, Qt::Key_Delete);
        fone2->home(false);
        QTest::keyClicks(fone2, "9933334444");
        fone3->setFocus();
        QCOMPARE(fone1->displayText(), QStringLiteral("(98)93222-1234"));
        QCOMPARE(fone2->displayText(), QStringLiteral("(99)3333-4444"));
        // A number of another length stays as the mask shows what was typed.
        fone3->home(false);
        // The hyphen typed first moves the digits after the mask's separator, leaving a number
        // that is neither 10 nor 11 digits.
        QTest::keyClicks(fone3, "-1575");
        fone1->setFocus();
        QCOMPARE(fone3->displayText(), QStringLiteral("(__)_____-1575"));
        // The third phone is cleared again before saving, so an empty number is saved.
        fone3->setFocus();
        fone3->selectAll();
        QTest::keyClick(fone3, Qt::Key_Delete);
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // The stored values are the bare digits: 11 for the first phone after the inserted 9, and
        // 10 for the second.
        QCOMPARE(Sql::valor("SELECT fone1 FROM empresas WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("98932221234"));
        QCOMPARE(Sql::valor("SELECT fone2 FROM empresas WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("9933334444"));
        QCOMPARE(fone2->displayText(), QStringLiteral("(99)3333-4444"));
        // An empty phone shows the whole blank mask.
        QCOMPARE(fone3->displayText(), QStringLiteral("(__)_____-____"));
    }

    // Digits and signs are dropped, and the letters are uppercased. The ç and the É are refused,
    // while ü is kept as Ü, so "a1b ç'c@d-É\"ü" becomes "AB CDÜ".
    void nomeRecusaDigitosESinais() {
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "ednome")->setFocus();
        digita(controle<QLineEdit>(f, "ednome"), QStringLiteral("a1b ç'c@d-É\"ü"));
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("AB CDÜ"));
    }

    // The CPF branch is shown first and the CNPJ branch next, which checks that the mask changes
    // with each branch shown and that the 14 digits fit whole after the 11-digit mask.
    void mascaraSegueONumeroMostrado() {
        const int cpf = insereEmpresa("FILIAL CPF", "11144477735");
        const int cnpj = insereEmpresa("FILIAL CNPJ", "11444777000161");
        auto f = abre();
        mostra(*f, cpf);
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tsCadastro"));
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("111.444.777-35"));
        mostra(*f, cnpj);
        // No digit of the longer number is lost under the shorter mask.
        QCOMPARE(Digitos(controle<QLineEdit>(f, "mecgc")->text()), QStringLiteral("11444777000161"));
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), cnpj);
        // dadosDaTela reads the bare digits from the field.
        QCOMPARE(f->dadosDaTela().cnpj_cpf, QStringLiteral("11444777000161"));
    }

    // Alterar with no branch shown gives a message, stays in browsing on the consultation tab,
    // keeps Gravar disabled and writes nothing.
    void alterarSemFilialMostradaNaoGravaNada() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM empresas");
        controle<QPushButton>(f, "btalterar")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Selecione uma Filial"});
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tsConsulta"));
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QCOMPARE(conta("SELECT count(*) FROM empresas"), antes);
    }

    // Covers three cases of Excluir in turn: no branch shown, a branch with receivables, and a
    // branch that only users are linked to.
    void excluir() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Nothing shown.
        controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(controle<QWidget>(f, "tsCadastro"));
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Selecione uma Filial"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tsConsulta"));
        // The refusal also sends the form back to the consultation tab and puts focus in the
        // search.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edpesquisa"));

        // A branch with receivables.
        const int comDocs = insereEmpresa("FILIAL COM DOCS", "44444444444");
        // A receivable pointing at the branch makes the delete refuse with a warning, and the row
        // stays.
        Sql::executa(
            "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, empresa) VALUES (1, 'OU', "
            "'1', CURDATE(), CURDATE(), 10, ?)",
            {comDocs});
        roteiro.limpa();
        mostra(*f, comDocs);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Cliente com Movimentação"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QCOMPARE(conta("SELECT count(*) FROM empresas WHERE codigo = ?", {comDocs}), 1);

        // A branch only users are linked to: the question, then the delete; the links stay.
        const int soUsuarios = insereEmpresa("FILIAL SO USUARIOS", "55555555555");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, ?, 'S')",
                     {soUsuarios});
        mostra(*f, soUsuarios);
        roteiro.limpa();
        // Answering No keeps the row. The question offers Yes, No and Cancel.
        roteiro.responde(Mensagens::Nao);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
        QCOMPARE(conta("SELECT count(*) FROM empresas WHERE codigo = ?", {soUsuarios}), 1);
        // Answering Yes deletes the branch but leaves its user links in usuarios_empresa.
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(conta("SELECT count(*) FROM empresas WHERE codigo = ?", {soUsuarios}), 0);
        QCOMPARE(conta("SELECT count(*) FROM usuarios_empresa WHERE filial = ?", {soUsuarios}), 1);
        // The delete writes an audit row "E", with the number in obs and the name in historico.
        QCOMPARE(
            conta(
                "SELECT count(*) FROM rastro WHERE rotina = 'EMPRESAS' AND operacao = 'E' AND favorecido = ? "
                "AND obs = '55555555555' AND historico = 'FILIAL SO USUARIOS'",
                {soUsuarios}),
            1);
        // After the delete the fields are empty.
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QString());
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QString());
    }

    void semRastroNadaEGravado() {
        // The audit row and the change go together: when the audit row fails, nothing is written.
        const int alvo = insereEmpresa("FILIAL ATOMICA", "66666666666");
        // With the audit table gone, every audit insert fails, which shows whether the branch
        // write is undone with it.
        renomeia("rastro", "rastro_fora");
        // The destructor renames the table back even when a failed check returns from the slot
        // early. Later slots write audit rows and need the table.
        struct Volta {
            TstEmpresas* t;
            ~Volta() { t->renomeia("rastro_fora", "rastro"); }
        } volta{this};
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("77777777777");
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "ednome")->setText("FILIAL SEM RASTRO");
        controle<QPushButton>(f, "btgravar")->click();
        // Exactly one message, the database error. No row is inserted, and the form stays in
        // editing.
        QCOMPARE(roteiro.quantidade(), 1); // the database error
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QVERIFY(f->modo()->emEdicao()); // the form stays in editing
        QCOMPARE(conta("SELECT count(*) FROM empresas WHERE nome = 'FILIAL SEM RASTRO'"), 0);
        // Cancel leaves the editing state before another branch is shown.
        controle<QPushButton>(f, "btcancelar")->click();

        mostra(*f, alvo);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        // Two messages: the confirmation answered Yes, then the database error. The branch is
        // still stored.
        QCOMPARE(roteiro.quantidade(), 2); // the confirmation, then the database error
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(conta("SELECT count(*) FROM empresas WHERE codigo = ?", {alvo}), 1);
    }

    // F12 on a grid row switches ativo between "S" and "N" and writes no audit row. Starting from
    // the default "S", four presses give N, S, N, S. A fifth press leaves the branch inactive, and
    // the grid then paints it red.
    void f12NaGradeAtivaEDesativa() {
        const int alvo = insereEmpresa("FILIAL F12", "88888888888");
        auto f = abre();
        controle<QRadioButton>(f, "rbcodigo")->click();
        controle<QLineEdit>(f, "edpesquisa")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "edpesquisa"), QString::number(alvo));
        QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"),
                        Qt::Key_Return); // leaving the search field searches
        QCOMPARE(f->empresas()->rowCount(), 1);
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
        for (const char* esperado : {"N", "S", "N", "S"}) {
            QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
            QCOMPARE(Sql::valor("SELECT ativo FROM empresas WHERE codigo = ?", {alvo}).toString(),
                     QLatin1String(esperado));
            // Selects row 0 again before the next press. The next slot covers presses made without
            // this.
            PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
        }
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
        QCOMPARE(f->empresas()->data(f->empresas()->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'EMPRESAS' AND favorecido = ?", {alvo}),
                 0);
    }

    // The two matches are listed in name order, so the target "ZZZ" is row 1. Repeated F12 presses
    // without touching the grid keep switching that same branch, and the "AAA" branch stays "S".
    void f12SeguidoNaGradeAlternaAMesmaLinha() {
        const int primeira = insereEmpresa("AAA F12 SEGUIDO", "77777777777");
        const int alvo = insereEmpresa("ZZZ F12 SEGUIDO", "66666666666");
        auto f = abre();
        controle<QLineEdit>(f, "edpesquisa")->setFocus();
        QTest::keyClicks(controle<QLineEdit>(f, "edpesquisa"), QStringLiteral("F12 SEGUIDO"));
        QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"), Qt::Key_Return);
        QCOMPARE(f->empresas()->rowCount(), 2);
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 1);
        // Pressed again and again without touching the grid: the marked branch keeps switching.
        for (const char* esperado : {"N", "S", "N"}) {
            QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
            QCOMPARE(Sql::valor("SELECT ativo FROM empresas WHERE codigo = ?", {alvo}).toString(),
                     QLatin1String(esperado));
        }
        QCOMPARE(Sql::valor("SELECT ativo FROM empresas WHERE codigo = ?", {primeira}).toString(),
                 QStringLiteral("S"));
    }

    // Esc in a data field during an insertion closes the whole form, with no question and no row
    // saved.
    void escFechaDuranteAEdicaoSemGravar() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM empresas");
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText("99999999999");
        preencheObrigatorios(*f);
        controle<QLineEdit>(f, "EdBairro")->setFocus();
        QTest::keyClick(controle<QLineEdit>(f, "EdBairro"), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(conta("SELECT count(*) FROM empresas"), antes);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Up moves to the previous field in the Enter order, from EdFantasia back to EdContato.
    void setaAcimaVoltaUmCampo() {
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "EdFantasia")->setFocus();
        QTest::keyClick(controle<QLineEdit>(f, "EdFantasia"), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "EdContato"));
    }

    // Cancel in editing goes back to browsing with the fields cleared, and the stored name is
    // unchanged. In browsing the same button reads "Sair" and closes the form.
    void cancelarVoltaAConsultaELimpa() {
        const int alvo = insereEmpresa("FILIAL CANCELA", "10101010101");
        auto f = abre();
        mostra(*f, alvo);
        controle<QPushButton>(f, "btalterar")->click();
        controle<QLineEdit>(f, "ednome")->setText("NAO GRAVAR");
        controle<QPushButton>(f, "btcancelar")->click();
        QVERIFY(f->isVisible());
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QString());
        QCOMPARE(Sql::valor("SELECT nome FROM empresas WHERE codigo = ?", {alvo}).toString(),
                 QStringLiteral("FILIAL CANCELA"));
        controle<QPushButton>(f, "btcancelar")->click(); // browsing: "Sair" closes
        QVERIFY(!f->isVisible());
    }

    // The rules behind the form, without any widget. Only 11 and 14 digits are valid lengths. The
    // masks use Qt input-mask syntax, where '9' is a required digit and ";_" shows blanks as
    // underscores. A name accepts letters and the blank, but not digits, signs, ç, ~, É, ñ or Ú.
    void regrasSemTela() {
        QVERIFY(TamanhoCnpjCpfValido("12345678901"));
        QVERIFY(TamanhoCnpjCpfValido("12345678901234"));
        QVERIFY(!TamanhoCnpjCpfValido("123456789012"));
        QCOMPARE(MascaraCnpjCpf("12345678901"), QStringLiteral("999.999.999-99;_"));
        QCOMPARE(MascaraCnpjCpf("12345678901234"), QStringLiteral("99.999.999/9999-99;_"));
        QVERIFY(CaractereNomeEmpresaAceito('A'));
        QVERIFY(CaractereNomeEmpresaAceito(' '));
        for (const QChar c : QStringLiteral("09'@\"ç~ÉñÚ"))
            QVERIFY2(!CaractereNomeEmpresaAceito(c), qPrintable(QString(c)));
    }

    // "%" and "_" typed in the search are those characters, not wildcards.
    void pesquisaSemCuringas_data() {
        // Each row gives the search text and the exact names expected. As a wildcard, "%" would
        // list every branch, and "FILIAL_" would also match "FILIAL 100%", since its blank would
        // fill the one-character place.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("%") << "%" << QStringList{"FILIAL 100%"};
        QTest::newRow("_") << "FILIAL_" << QStringList{"FILIAL_NORTE"};
    }
    void pesquisaSemCuringas() {
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        // The slot runs once per data row and stored rows persist, so each name is inserted only
        // when absent, with an empty number.
        for (const char* nome : {"FILIAL 100%", "FILIAL_NORTE", "FILIAIS"})
            if (conta("SELECT count(*) FROM empresas WHERE nome = ?", {QString::fromLatin1(nome)}) == 0)
                insereEmpresa(QString::fromLatin1(nome), QString());
        RoteiroTeste roteiro;
        auto f = abre();
        QVERIFY(controle<QRadioButton>(f, "rbnome")->isChecked());
        digita(controle<QLineEdit>(f, "edpesquisa"), texto);
        // Enter leaves the search field, which runs the search.
        QTest::keyClick(controle<QLineEdit>(f, "edpesquisa"), Qt::Key_Return); // leaving the field searches
        QStringList achados;
        for (int i = 0; i < f->empresas()->rowCount(); ++i)
            achados << f->empresas()->valor(i, "nome").toString();
        QCOMPARE(achados, nomes);
        // No message may appear, so the typed characters are accepted in the search as they are.
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstEmpresas)
#include "tst_empresas.moc"
