/*
 * Exercises the products registry form and the product type and commission helpers against a test
 * database created once in initTestCase. Two insurers are inserted as client rows at the start,
 * and their codes are kept for every test. Each test inserts its own products, opens a fresh form
 * with abre, and drives it through named child widgets, grid positioning, clicks and key presses.
 * RoteiroTeste captures message boxes and text prompts, so a test can check texts, titles, icons
 * and buttons, and can queue the answers. Products pile up across tests because only
 * abreComSeguradorasEGradeOrdenada clears the table, so most checks compare row and audit counts
 * taken before the action.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmProdutos.h"
#include "registries/core/TipoProduto.h"
#include "routines/Digitado.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <memory>

namespace {

// Inserts a client whose fantasia is the given name and whose nome adds " SA", and returns the
// generated code; the form's insurer combo is searched by the fantasia text.
int insereSeguradoraProduto(const QString& fantasia) {
    Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES (?, ?)", {fantasia + " SA", fantasia});
    return int(Sql::ultimoId());
}

// ativo defaults to a null QVariant, so the column is left NULL unless a test passes a value; the
// "vazio" row of f12AlternaAtivo depends on this.
int insereProduto(const QString& nome, const QString& tipo, int seguradora, double comissao = 0,
                  const QVariant& ativo = QVariant()) {
    Sql::executa("INSERT INTO produtos (nome, tipo, seguradora, comissao, ativo) VALUES (?, ?, ?, ?, ?)",
                 {nome, tipo, seguradora, comissao, ativo});
    return int(Sql::ultimoId());
}

} // namespace

// Tests run in declaration order and share the database, the session context and the two insurer
// codes.
class TstProdutos : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Codes of the insurers ALFA SAUDE and BETA SEGUROS, set in initTestCase and used as
    // seguradora by most products.
    int m_alfa = 0;
    int m_beta = 0;

    // Each call builds a new form with no parent and the shared session; the unique_ptr destroys
    // it when the test returns.
    std::unique_ptr<TFrmProdutos> abre() { return abreAtivo<TFrmProdutos>(nullptr, m_ctx); }

    // A click on the product's row.
    void clica(TFrmProdutos& f, int codigo) {
        // A product that is not in the grid fails here, before any click is sent.
        const int linha = f.modelo()->linhaDoCodigo(codigo);
        QVERIFY(linha >= 0);
        // Making the row current first lets currentIndex below point at it, so the click lands on
        // the centre of that row's cell.
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linha);
        const QRect r = controle<QTableView>(f, "DBGrid1")
                            ->visualRect(controle<QTableView>(f, "DBGrid1")->currentIndex());
        QTest::mouseClick(controle<QTableView>(f, "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                          r.center());
    }

private slots:
    // QVERIFY2 stops the whole case with the creation error text, since no test can run without
    // the database.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario("OPERADOR");
        m_alfa = insereSeguradoraProduto("ALFA SAUDE");
        m_beta = insereSeguradoraProduto("BETA SEGUROS");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Ten types in all, codes 01 to 09 and 17; codes outside the list, such as "10", and the empty
    // code both give an empty description.
    void tiposDeProduto() {
        QCOMPARE(TipoProduto::itensCombo(),
                 QStringList({"01-PME", "02-INDIVIDUAL", "03-AUTO", "04-RE", "05-ADESÃO", "06-CONSORCIO",
                              "07-VIDAS INDIVIDUAL", "08-CARTÃO DE CRÉDITO", "09-EQUIPAMENTOS",
                              "17-VIDAS COLETIVO"}));
        QCOMPARE(TipoProduto::descricao("17"), QStringLiteral("VIDAS COLETIVO"));
        QCOMPARE(TipoProduto::descricao("10"), QString());
        QCOMPARE(TipoProduto::descricao(""), QString());
        // itemCombo and codigoDoItem convert between a bare code and its "NN-DESCRIPTION" combo
        // text in both directions.
        QCOMPARE(TipoProduto::itemCombo("05"), QStringLiteral("05-ADESÃO"));
        QCOMPARE(TipoProduto::codigoDoItem("08-CARTÃO DE CRÉDITO"), QStringLiteral("08"));
    }

    // Comma is the decimal separator and dot the thousands separator, so "1.500,25" gives 1500.25
    // while "2.5" is rejected; blank text counts as 0 and negatives are refused.
    void comissaoDoTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("vazio") << "" << true << 0.0;
        QTest::newRow("brancos") << "  " << true << 0.0;
        QTest::newRow("virgula") << "2,5" << true << 2.5;
        QTest::newRow("milhar") << "1.500,25" << true << 1500.25;
        QTest::newRow("ponto decimal") << "2.5" << false << 0.0;
        QTest::newRow("letras") << "dez" << false << 0.0;
        QTest::newRow("negativa") << "-2" << false << 0.0;
    }
    void comissaoDoTexto() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        // An empty optional means the text was refused.
        const std::optional<Taxa> v = ComissaoDoTexto(texto);
        QCOMPARE(v.has_value(), valido);
        // The value is read only for valid rows, because dereferencing an empty optional would be
        // undefined.
        if (valido)
            QCOMPARE(v->paraDouble(), valor);
    }

    // Empties the products table, so the grid holds only the five products inserted here.
    void abreComSeguradorasEGradeOrdenada() {
        Sql::executa("DELETE FROM produtos");
        // Insurer 0 is the placeholder row, which the grid shows with no insurer name.
        const int semSeguradora = insereProduto("PRODUTO ORFAO", "03", 0);
        const int b2 = insereProduto("BETA AUTO", "03", m_beta);
        const int a17 = insereProduto("ALFA VIDA", "17", m_alfa);
        const int a1 = insereProduto("ALFA PME", "01", m_alfa);
        // The insurer is created and then deleted, which leaves a product pointing at a client
        // that no longer exists; its type "12" is also outside the list.
        const int apagada = insereSeguradoraProduto("APAGADA");
        const int semLinha = insereProduto("DE SEGURADORA APAGADA", "12", apagada);
        Sql::executa("DELETE FROM clientes WHERE codigo = ?", {apagada});
        auto f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Produtos"));
        QVERIFY(controle<QComboBox>(f, "cbseguradora")->findText("ALFA SAUDE") >= 0);
        QVERIFY(controle<QComboBox>(f, "cbseguradora")->findText("BETA SEGUROS") >= 0);
        // The placeholder row 0 is no insurer to choose, offered or typed.
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->findText("N/I"), -1);
        QVERIFY(!SeguradoraPorFantasia("N/I"));
        // No insurer is preselected when the form opens.
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QString());
        QCOMPARE(controle<QComboBox>(f, "cbtipoprod")->count(), 10);
        // The form opens in browse mode: only Novo works, the data panel is disabled, and the
        // cancel button reads Sair.
        QVERIFY(controle<QPushButton>(f, "btnovo")->isEnabled());
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QVERIFY(!controle<QWidget>(f, "p_dados")->isEnabled());
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Sair"));

        // Ordered by insurer code, then by type.
        QList<int> ordem;
        for (int i = 0; i < f->modelo()->rowCount(); ++i)
            ordem << f->modelo()->valor(i, "codigo").toInt();
        // The order is by insurer code and then by type. Code 0 comes first, then m_alfa with type
        // "01" before "17", then m_beta, and last the deleted insurer, whose code is the highest
        // because it was inserted last.
        QCOMPARE(ordem, QList<int>({semSeguradora, a1, a17, b2, semLinha}));
        const auto texto = [&f](int linha, int coluna) {
            return f->modelo()->index(linha, coluna).data().toString();
        };
        // Columns are looked up by name in the model's record, so the checks do not depend on
        // column positions.
        const int colSeg = f->modelo()->record().indexOf("fantasia_seguradora");
        const int colTipo = f->modelo()->record().indexOf("descricao_tipo");
        QCOMPARE(texto(0, colSeg), QString());
        QCOMPARE(texto(1, colSeg), QStringLiteral("ALFA SAUDE"));
        QCOMPARE(texto(1, colTipo), QStringLiteral("PME"));
        QCOMPARE(texto(2, colTipo), QStringLiteral("VIDAS COLETIVO"));
        QCOMPARE(texto(4, colSeg), QString());  // its insurer no longer exists
        QCOMPARE(texto(4, colTipo), QString()); // a type outside the list
    }

    // A product with the same name is inserted first, so the check after saving shows that the
    // form positions by code and not by name.
    void novoProduto() {
        RoteiroTeste roteiro;
        const int existente = insereProduto("PLANO OURO", "01", m_alfa, 3);
        auto f = abre();
        // Both counts are taken after the form opens, so only what Gravar writes is compared.
        const int antes = conta("SELECT count(*) FROM produtos");
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QPushButton>(f, "btnovo")->click();
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbseguradora"));
        // Novo switches to edit mode and renames the cancel button to Cancelar.
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(controle<QPushButton>(f, "btcancelar")->text(), QStringLiteral("Cancelar"));

        // An unknown insurer is refused on leaving the field.
        QTest::keyClicks(controle<QComboBox>(f, "cbseguradora"), "gama");
        // Return leaves the combo, which triggers the insurer lookup; the refusal keeps focus in
        // the combo so the user can retype.
        QTest::keyClick(controle<QComboBox>(f, "cbseguradora"), Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList{"Seguradora não Cadastrada!"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbseguradora"));

        // Missing fields: Gravar does nothing.
        roteiro.limpa();
        controle<QComboBox>(f, "cbseguradora")->setEditText("BETA SEGUROS");
        controle<QLineEdit>(f, "ednome")->setText("PLANO OURO");
        // The type combo is still empty at this point, and no message is shown either.
        controle<QPushButton>(f, "btgravar")->click();
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM produtos"), antes);

        // An empty commission becomes 0 on leaving the field.
        controle<QComboBox>(f, "cbtipoprod")
            ->setCurrentIndex(controle<QComboBox>(f, "cbtipoprod")->findText("17-VIDAS COLETIVO"));
        // The field must hold focus so that Return leaves it and the empty text is turned into
        // "0".
        controle<QLineEdit>(f, "edcomissao")->setFocus();
        QTest::keyClick(controle<QLineEdit>(f, "edcomissao"), Qt::Key_Return);
        QCOMPARE(controle<QLineEdit>(f, "edcomissao")->text(), QStringLiteral("0"));
        // "4,75" uses the comma decimal and is stored as 4.75.
        controle<QLineEdit>(f, "edcomissao")->setText("4,75");
        controle<QPushButton>(f, "btgravar")->click();
        // A successful save shows no message at all.
        QCOMPARE(roteiro.quantidade(), 0);

        // The new product is taken as the one with the highest code.
        const int codigo = conta("SELECT max(codigo) FROM produtos");
        QVERIFY(codigo != existente);
        QSqlQuery q = Sql::executa(
            "SELECT nome, tipo, seguradora, comissao, ativo FROM produtos WHERE codigo = ?", {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("PLANO OURO"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("17"));
        QCOMPARE(q.value(2).toInt(), m_beta);
        QCOMPARE(q.value(3).toDouble(), 4.75);
        QCOMPARE(q.value(4).toString(), QStringLiteral("S")); // active until F12 turns it off
        // An insert writes exactly one audit row, with routine PRODUTOS, operation I, the product
        // name as historico, and zero favorecido and valor.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros + 1);
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'PRODUTOS' AND operacao = 'I' "
                       "AND historico = 'PLANO OURO' AND favorecido = 0 AND valor = 0 AND obs = ''"),
                 1);
        // The grid stands on the saved product (not on the other one of the same name); the fields are empty.
        QCOMPARE(f->codigoAtual(), codigo);
        // After saving, the fields are cleared, the form returns to browse mode and focus goes to
        // Novo for the next entry.
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QString());
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QString());
        QCOMPARE(controle<QComboBox>(f, "cbtipoprod")->currentText(), QString());
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(QApplication::focusWidget(), controle<QPushButton>(f, "btnovo"));
    }

    void alteracaoGuardaAComissao() {
        RoteiroTeste roteiro;
        const int codigo = insereProduto("PLANO PRATA", "02", m_alfa, 7.5);
        auto f = abre();
        // Alterar needs a product shown.
        controle<QPushButton>(f, "btalterar")->click();
        QVERIFY(!f->modo()->emEdicao());

        clica(*f, codigo);
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("PLANO PRATA"));
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QStringLiteral("ALFA SAUDE"));
        QCOMPARE(controle<QComboBox>(f, "cbtipoprod")->currentText(), QStringLiteral("02-INDIVIDUAL"));
        // The stored 7.5 is shown with two decimals and a comma.
        QCOMPARE(controle<QLineEdit>(f, "edcomissao")->text(), QStringLiteral("7,50"));
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QPushButton>(f, "btalterar")->click();
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbseguradora"));
        controle<QComboBox>(f, "cbseguradora")->setEditText("BETA SEGUROS");
        controle<QLineEdit>(f, "ednome")->setText("PLANO PRATA PLUS");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QSqlQuery q =
            Sql::executa("SELECT nome, seguradora, comissao FROM produtos WHERE codigo = ?", {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("PLANO PRATA PLUS"));
        QCOMPARE(q.value(1).toInt(), m_beta);
        QCOMPARE(q.value(2).toDouble(), 7.5);                    // kept
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros); // a change writes no audit row
        // After the change is saved, the grid stays on the edited product.
        QCOMPARE(f->codigoAtual(), codigo);

        // Novo starts with an empty commission, not the one of the row clicked before.
        clica(*f, codigo);
        controle<QPushButton>(f, "btnovo")->click();
        QCOMPARE(controle<QLineEdit>(f, "edcomissao")->text(), QString());
        // In edit mode this button cancels instead of closing, so the form stays open.
        controle<QPushButton>(f, "btcancelar")->click();
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(f->isVisible());
    }

    // The field shows the commission to two decimals; a change that leaves the field alone keeps the
    // stored value whole, and a commission typed over it is stored as typed.
    void alteracaoGuardaAComissaoExata() {
        RoteiroTeste roteiro;
        // The stored commission has three decimals, more than the field shows.
        const int codigo = insereProduto("PLANO TRES CASAS", "02", m_alfa, 12.345);
        auto f = abre();
        clica(*f, codigo);
        // 12.345 is shown rounded to "12,35".
        QCOMPARE(controle<QLineEdit>(f, "edcomissao")->text(), QStringLiteral("12,35"));
        controle<QPushButton>(f, "btalterar")->click();
        controle<QLineEdit>(f, "ednome")->setText("PLANO TRES CASAS II");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // Reads back 12.345, not the displayed 12.35, because the commission field was not
        // touched.
        QCOMPARE(Sql::valor("SELECT comissao FROM produtos WHERE codigo = ?", {codigo}).toDouble(), 12.345);

        clica(*f, codigo);
        controle<QPushButton>(f, "btalterar")->click();
        // A typed "12,3" is stored as 12.3.
        controle<QLineEdit>(f, "edcomissao")->setText("12,3");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(Sql::valor("SELECT comissao FROM produtos WHERE codigo = ?", {codigo}).toDouble(), 12.3);
    }

    void comissaoInvalidaNaoGrava() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = conta("SELECT count(*) FROM produtos");
        controle<QPushButton>(f, "btnovo")->click();
        controle<QComboBox>(f, "cbseguradora")->setEditText("ALFA SAUDE");
        // Index 0 is "01-PME", so insurer, type and name are all filled and the dot in the
        // commission is the only thing refused.
        controle<QComboBox>(f, "cbtipoprod")->setCurrentIndex(0);
        controle<QLineEdit>(f, "ednome")->setText("PLANO COM PONTO");
        controle<QLineEdit>(f, "edcomissao")->setText("2.5");
        controle<QPushButton>(f, "btgravar")->click();
        // The message gives the text as typed and the field label, focus goes back to the
        // commission field, and the form stays in edit mode.
        QCOMPARE(roteiro.textos(), QStringList{MensagemTaxaInvalida("2.5", "Comissão")});
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edcomissao"));
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM produtos"), antes);
    }

    void excluir() {
        RoteiroTeste roteiro;
        const int usado = insereProduto("PRODUTO USADO", "03", m_beta);
        const int livre = insereProduto("PRODUTO LIVRE", "04", m_beta);
        // A seguros row points at the product "usado", which is what blocks its deletion;
        // CURDATE() supplies the server's current date for producao.
        Sql::executa(
            "INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) VALUES (?, 'X1', ?, 1, "
            "CURDATE())",
            {usado, m_beta});
        auto f = abre();
        const int rastros = conta("SELECT count(*) FROM rastro");
        // Deleting acts on the current grid row, so positioning is enough and no click is needed.
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), f->modelo()->linhaDoCodigo(usado));
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Produto com Movimentação no Seguro"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Operação Impossível"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(conta("SELECT count(*) FROM produtos WHERE codigo = ?", {usado}), 1);

        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), f->modelo()->linhaDoCodigo(livre));
        roteiro.limpa();
        // The scripted "No" answers the confirmation, so nothing is deleted and no audit row is
        // written.
        roteiro.responde(Mensagens::Nao);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao);
        QCOMPARE(conta("SELECT count(*) FROM produtos WHERE codigo = ?", {livre}), 1);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
        // With "Yes" the row is deleted, one audit row with operation E records the name, and the
        // model drops the row.
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(conta("SELECT count(*) FROM produtos WHERE codigo = ?", {livre}), 0);
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'PRODUTOS' AND operacao = 'E' "
                       "AND historico = 'PRODUTO LIVRE'"),
                 1);
        QCOMPARE(f->modelo()->linhaDoCodigo(livre), -1);

        // Ctrl+Del on the grid deletes nothing.
        roteiro.limpa();
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), f->modelo()->linhaDoCodigo(usado));
        // Ctrl+Del on the grid shows no prompt and deletes nothing, even for a product that is not
        // in use.
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT count(*) FROM produtos WHERE codigo = ?", {usado}), 1);
    }

    // botao is the button that answers the prompt, texto is what is typed, depois is the
    // commission expected in the table, and erro is the message expected after the prompt. Each
    // product starts at 3, so a cancelled or refused entry leaves 3.0.
    void f11Comissao_data() {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("depois");
        QTest::addColumn<QString>("erro");
        QTest::newRow("cancelar") << int(Mensagens::Cancelar) << "9" << 3.0 << "";
        QTest::newRow("vazio vira zero") << int(Mensagens::Ok) << "" << 0.0 << "";
        QTest::newRow("regional") << int(Mensagens::Ok) << "12,25" << 12.25 << "";
        QTest::newRow("invalido") << int(Mensagens::Ok) << "1.2.3" << 3.0
                                  << MensagemTaxaInvalida("1.2.3", "Comissão");
        QTest::newRow("negativa") << int(Mensagens::Ok) << "-2" << 3.0
                                  << MensagemTaxaNegativa("-2", "Comissão");
    }
    void f11Comissao() {
        QFETCH(int, botao);
        QFETCH(QString, texto);
        QFETCH(double, depois);
        QFETCH(QString, erro);
        // The uppercased data tag makes a different product name for each data row.
        const int codigo =
            insereProduto("PRODUTO F11 " + QString(QTest::currentDataTag()).toUpper(), "05", m_alfa, 3);
        RoteiroTeste roteiro;
        auto f = abre();
        clica(*f, codigo);
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QTableView>(f, "DBGrid1")->setFocus();
        // The answer has to be queued before F11, because the prompt is asked while the key press
        // is handled.
        roteiro.respondeTexto(texto, botao);
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F11);
        // The first request is the text prompt itself, and it opens with an empty value, not the
        // current commission.
        QCOMPARE(roteiro.pedidos().first().tipo, Mensagens::Pedido::Tipo::Texto);
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Digite a Comissão"));
        QCOMPARE(roteiro.pedidos().first().texto, QStringLiteral("Alterar Comissão"));
        QCOMPARE(roteiro.pedidos().first().valorInicial, QString());
        // On a refused entry the last message is the error; otherwise the prompt is the only
        // request recorded.
        if (!erro.isEmpty())
            QCOMPARE(roteiro.ultimoTexto(), erro);
        else
            QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(Sql::valor("SELECT comissao FROM produtos WHERE codigo = ?", {codigo}).toDouble(), depois);
        // Changing the commission with F11 writes no audit row, and the grid stays on the same
        // product.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
        QCOMPARE(f->codigoAtual(), codigo);
        // The shown product's field follows, so that Alterar + Gravar does not write the old value back.
        QCOMPARE(ComissaoDoTexto(controle<QLineEdit>(f, "edcomissao")->text())
                     .value_or(Taxa::deDouble(-1))
                     .paraDouble(),
                 depois);
    }

    // A NULL or "N" ativo becomes "S", and "S" becomes "N".
    void f12AlternaAtivo_data() {
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("depois");
        QTest::newRow("vazio") << QVariant() << "S";
        QTest::newRow("N") << QVariant(QString("N")) << "S";
        QTest::newRow("S") << QVariant(QString("S")) << "N";
    }
    void f12AlternaAtivo() {
        QFETCH(QVariant, antes);
        QFETCH(QString, depois);
        const int codigo = insereProduto("PRODUTO F12", "06", m_beta, 0, antes);
        auto f = abre();
        // The key is sent to the grid, so it needs focus and the product's row made current.
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), f->modelo()->linhaDoCodigo(codigo));
        const int rastros = conta("SELECT count(*) FROM rastro");
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
        QCOMPARE(Sql::valor("SELECT ativo FROM produtos WHERE codigo = ?", {codigo}).toString(), depois);
        QCOMPARE(f->codigoAtual(), codigo);
        // Toggling with F12 writes no audit row.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }

    void falhaNaInclusaoNaoDeixaRastro() {
        // Makes inserts into produtos fail; instalada confirms this took effect before the test
        // depends on it.
        FalhaNaTabela falha(QStringLiteral("produtos"), QStringLiteral("INSERT"));
        QVERIFY(falha.instalada());
        RoteiroTeste roteiro;
        const int rastros = conta("SELECT count(*) FROM rastro");
        auto f = abre();
        controle<QPushButton>(f, "btnovo")->click();
        controle<QComboBox>(f, "cbseguradora")->setEditText("ALFA SAUDE");
        controle<QComboBox>(f, "cbtipoprod")->setCurrentIndex(0);
        controle<QLineEdit>(f, "ednome")->setText("PRODUTO RECUSADO");
        controle<QPushButton>(f, "btgravar")->click();
        // The failure is removed right after Gravar, so the checks below and later tests run
        // against a normal table.
        falha.desfaz();
        // The failed insert shows one message, keeps the form in edit mode and writes no audit
        // row.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(roteiro.ultimoTexto().contains("bloqueado"));
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }
};

QUORVEL_TEST_MAIN(TstProdutos)
#include "tst_produtos.moc"
