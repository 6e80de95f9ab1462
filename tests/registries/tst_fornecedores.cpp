/*
 * Exercises the registry form for suppliers, producers and employees through Tela, which builds a
 * session context and a TFrmCadFornecedores in one ModoCadastro and reaches the form's children by
 * object name. initTestCase creates the test database, three users with different level strings
 * and five fixture rows whose keys are kept in members. QtTest then runs the slots in declaration
 * order, so later slots see rows and flags left by earlier ones. The slots check captions and
 * buttons per mode and user, the SQL from SqlPesquisaFornecedor, field checks, saves, deletes and
 * grid keys. Message boxes are read back through RoteiroTeste, which also sets the answer with
 * responde.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "routines/Digitado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <algorithm>

// The people registry: its three modes, searches, insert checks, saves, deletes and grid keys.
class TstFornecedores : public QObject {
    Q_OBJECT

    struct Tela {
        // Declared before frm on purpose: members are built in declaration order, and frm's
        // initializer takes ctx by reference, so moving ctx below frm would hand the form a
        // context not yet constructed.
        ContextoSessao ctx;
        // No parent widget; the form lives and dies with the Tela, so a test scope or block bounds
        // the form's lifetime.
        TFrmCadFornecedores frm{nullptr, ctx};

        // The user is set on the context before the mode is applied; modos shows that the enabled
        // buttons of each mode depend on that user's level strings.
        Tela(const QString& usuario, ModoCadastro modo) {
            ctx.defineUsuario(usuario);
            frm.defineModo(modo);
        }
        // Typed lookup of a child of frm by object name through controle; T defaults to QLineEdit
        // because most fields read here are line edits.
        template <class T = QLineEdit> T* w(const char* nome) const { return controle<T>(frm, nome); }
        QPushButton* bt(const char* nome) const { return w<QPushButton>(nome); }
        QTableView* grade() const { return w<QTableView>("DBGrid1"); }
        // Each test checks this result with QVERIFY before touching any widget.
        bool mostra() { return mostraAtivo(&frm); }
        // processEvents lets the focus-out and focus-in handlers of the form run before the test
        // goes on; several checks (CNPJ, CPF, function) fire only when a field loses focus.
        static void foco(QWidget* campo) {
            campo->setFocus();
            QCoreApplication::processEvents();
        }
        // The search of the search tab: option, text, then leaving the text.
        void pesquisa(const char* opcao, const QString& texto) {
            // Tab 0 holds the search options and the grid, so the helper works from any tab the
            // form was left on.
            w<QTabWidget>("PageControl1")->setCurrentIndex(0);
            w<QRadioButton>(opcao)->click();
            // The text is set while edpesquisa has focus and the grid is focused afterwards,
            // because the form runs the search when the text field is left.
            foco(w("edpesquisa"));
            w("edpesquisa")->setText(texto);
            foco(grade());
        }
        // Reads the named column of every grid row as text, in grid order; exclusao and seleciona
        // depend on that order.
        QStringList coluna(const QString& nome) const {
            QStringList r;
            QAbstractItemModel* m = grade()->model();
            for (int i = 0; i < m->rowCount(); ++i)
                r << m->data(m->index(i, campo(nome))).toString();
            return r;
        }
        int campo(const QString& nome) const {
            // Assumes the grid's model is a QSqlQueryModel; record() carries the field names of
            // the current query, so indexOf returns the column by name, or -1 when the query has
            // no such field.
            auto* m = static_cast<QSqlQueryModel*>(grade()->model());
            return m->record().indexOf(nome);
        }
        // Row of the grid's current index, -1 when no row is current.
        int linhaAtual() const { return grade()->currentIndex().row(); }
        // The grid gets focus first so the key goes to whatever key handling the form attaches to
        // the grid (Return opens the row, Delete deletes, F12 toggles active, F5 finishes).
        void tecla(Qt::Key k) {
            foco(grade());
            QTest::keyClick(grade(), k);
        }
        // Selects the grid row of this code.
        void seleciona(int codigo) {
            // Codes are compared as text, so the code is turned into a string before indexOf.
            const QStringList codigos = coluna(QStringLiteral("codigo"));
            const int i = int(codigos.indexOf(QString::number(codigo)));
            // A QVERIFY failure here returns only from this helper; the calling test is already
            // marked failed but its remaining steps still run.
            QVERIFY(i >= 0);
            // Any column of the row would do; "nome" is only used to build a valid index on that
            // row.
            grade()->setCurrentIndex(grade()->model()->index(i, campo(QStringLiteral("nome"))));
        }
    };

    // Builds one INSERT from the map: keys become column names and each value gets a "?"
    // placeholder. Names and values are appended in the same loop, so they stay aligned. Example:
    // {nome: X, ativo: S} gives "INSERT INTO fornecedores (ativo,nome,tipo) VALUES (?,?,?)" with
    // S, X, F, because QVariantMap iterates in key order.
    static int fornecedor(const QVariantMap& colunas) {
        QStringList nomes, marcas;
        QVariantList valores;
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        // A row with no type gets "F"; gravarSemTipo shows the table will not take a null type.
        if (!colunas.contains(QStringLiteral("tipo"))) {
            nomes << QStringLiteral("tipo");
            marcas << QStringLiteral("?");
            valores << QStringLiteral("F");
        }
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (%1) VALUES (%2)")
                         .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                     valores);
        // The key the database gave the new row, used by the tests to find it again.
        return int(Sql::ultimoId());
    }

    // The column name is pasted into the SQL text and the code is bound. When no row has that code
    // the tests read an invalid QVariant as "row gone", as exclusao does after a delete.
    static QVariant coluna(int codigo, const char* nome) {
        return Sql::valor(
            QStringLiteral("SELECT %1 FROM fornecedores WHERE codigo = ?").arg(QLatin1String(nome)),
            {codigo});
    }
    static int rastros(const QString& operacao, int favorecido) {
        return Sql::valor(
                   QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'FORNECEDOR' AND operacao = ?"
                                  " AND favorecido = ?"),
                   {operacao, favorecido})
            .toInt();
    }

    // A commission owed to the producer, through the producer account's writer.
    static void creditaProdutor(int vendedor, const QString& valor) {
        // Writes through the same GravaLancamentoProdutor the program uses, so the entry is a real
        // producer-account credit dated today.
        LancamentoProdutor l;
        l.data = QDate::currentDate();
        l.vendedor = vendedor;
        l.historico = QStringLiteral("COMISSAO");
        // The amount is text in the form's format; "600,00" is six hundred, with a comma as the
        // decimal mark.
        l.credito = Dinheiro::deTexto(valor);
        GravaLancamentoProdutor(l);
    }

    // Keys of the fixture rows, zero until initTestCase runs; QtTest runs initTestCase before any
    // _data slot, so pesquisa_data can already use m_anaSouza.
    int m_anaSilva = 0, m_anaSouza = 0, m_bruno = 0, m_carla = 0, m_zeca = 0;

private slots:
    // The fixture rows differ in situacao and dismissal date so that the employee mode's search
    // filters have rows to include and exclude.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Level strings per area (cadastro, financeiro, rh): ANA has 5 everywhere, BETO 4, 1 and
        // 0, CAIO 5, 5 and 3; modos_data pairs these with the expected buttons.
        Sql::executa(QStringLiteral(
            "INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh) VALUES "
            "('ANA', '', '5', '5', '5'), ('BETO', '', '4', '1', '0'), ('CAIO', '', '5', '5', '3')"));
        m_anaSilva = fornecedor({{"nome", "ANA SILVA"},
                                 {"fantasia", "ANA"},
                                 {"situacao", "F"},
                                 {"cpf", "11144477735"},
                                 {"ativo", "S"}});
        // Empty situacao: the employee mode's name search leaves this row out, while search by
        // code still finds it.
        m_anaSouza =
            fornecedor({{"nome", "ANA SOUZA"}, {"fantasia", "ANA PAPEIS"}, {"situacao", ""}, {"ativo", "S"}});
        // A real dismissal date: the employee mode's Geral list leaves this row out.
        m_bruno = fornecedor({{"nome", "BRUNO ANA"},
                              {"fantasia", "BRUNINHO"},
                              {"situacao", "A"},
                              {"dtdemissao", QDate(2023, 5, 1)},
                              {"ativo", "S"}});
        m_carla =
            fornecedor({{"nome", "CARLA"}, {"situacao", "E"}, {"dtdemissao", "0000-00-00"}, {"ativo", "S"}});
        // The only company row in the fixture (type J with a CNPJ), used by the CNPJ search and by
        // the change in verificacoesDaInclusao.
        m_zeca = fornecedor({{"nome", "ZECA"}, {"tipo", "J"}, {"cnpj", "11222333000181"}, {"ativo", "S"}});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each menu entry's caption, and the buttons its own area's level allows; a level the table does
    // not handle ("0") browses read-only.
    void modos_data() {
        // One row per mode and user; botoes is a four-character mask, one character per button.
        // Example: BETO in supplier mode has financeiro "1" and expects "0100", so only Alterar is
        // enabled.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("botoes"); // Novo, Alterar, Excluir, Relatório
        // The mode goes into the table as int and is cast back to ModoCadastro in modos.
        const int prod = int(ModoCadastro::Produtores), forn = int(ModoCadastro::Fornecedores),
                  func = int(ModoCadastro::Funcionarios);
        QTest::newRow("produtores, cadastro 4") << prod << "BETO"
                                                << "Cadastro de Produtores/Vendedores"
                                                << "1111";
        QTest::newRow("fornecedores, financeiro 1") << forn << "BETO"
                                                    << "Cadastro de Fornecedores"
                                                    << "0100";
        // rh "0" is a level the form does not handle, so only Relatório stays on.
        QTest::newRow("funcionários, rh 0") << func << "BETO"
                                            << "Cadastro de Funcionários"
                                            << "0001";
        QTest::newRow("funcionários, rh 5") << func << "ANA"
                                            << "Cadastro de Funcionários"
                                            << "1111";
        QTest::newRow("fornecedores, financeiro 5") << forn << "CAIO"
                                                    << "Cadastro de Fornecedores"
                                                    << "1111";
        // rh "3" allows Novo and Alterar but not Excluir or Relatório.
        QTest::newRow("funcionários, rh 3") << func << "CAIO"
                                            << "Cadastro de Funcionários"
                                            << "1100";
    }
    void modos() {
        QFETCH(int, modo);
        QFETCH(QString, usuario);
        QFETCH(QString, titulo);
        QFETCH(QString, botoes);
        // A fresh form per row, so no state carries over between rows.
        Tela t(usuario, ModoCadastro(modo));
        QVERIFY(t.mostra());
        QCOMPARE(t.frm.windowTitle(), titulo);
        // ModoFuncionario holds "S" only in employee mode and is empty in the other two.
        QCOMPARE(t.frm.ModoFuncionario,
                 modo == int(ModoCadastro::Funcionarios) ? QStringLiteral("S") : QString());
        const char* nomes[] = {"btnovo", "btalterar", "btexcluir", "btrelatorio"};
        // Button i is expected enabled exactly when mask character i is '1'; the button name is
        // the failure message, so the failing button is named.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(t.bt(nomes[i])->isEnabled() == (botoes.at(i) == QLatin1Char('1')), nomes[i]);
        // The employee tab's Alterar follows the main one in every mode.
        QCOMPARE(t.bt("btalterarF")->isEnabled(), t.bt("btalterar")->isEnabled());
        QVERIFY(t.bt("btprimeiro")->isEnabled());
        QVERIFY(t.bt("btultimoF")->isEnabled());
        // In browse mode both Gravar buttons and both data panels are off, whatever the user's
        // level.
        QVERIFY(!t.bt("btgravar")->isEnabled());
        QVERIFY(!t.bt("btgravarF")->isEnabled());
        QVERIFY(!t.w<QWidget>("P_dados")->isEnabled());
        QVERIFY(!t.w<QWidget>("P_dadosF")->isEnabled());
        QCOMPARE(t.w<QTabWidget>("PageControl1")->currentIndex(), 0);
    }

    // The search rules of each mode.
    void pesquisa_data() {
        // ordenado true means the expected list is in the query's own order; false means the
        // results are sorted before comparing, so only membership counts.
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("funcionario");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<bool>("ordenado");
        // Turns the enum into an int for the column.
        const auto o = [](OpcaoPesquisa p) { return int(p); };
        QTest::newRow("nome, fornecedores") << o(OpcaoPesquisa::Nome) << "ANA" << false
                                            << QStringList{"ANA SILVA", "ANA SOUZA", "BRUNO ANA"} << false;
        // The employee flag adds a condition on situacao, so m_anaSouza, with an empty situacao,
        // drops out.
        QTest::newRow("nome, funcionários: só com situação")
            << o(OpcaoPesquisa::Nome) << "ANA" << true << QStringList{"ANA SILVA", "BRUNO ANA"} << false;
        QTest::newRow("fantasia, funcionários")
            << o(OpcaoPesquisa::Fantasia) << "ANA" << true << QStringList{"ANA SILVA"} << false;
        QTest::newRow("código, funcionários: qualquer linha")
            << o(OpcaoPesquisa::Codigo) << QString::number(m_anaSouza) << true << QStringList{"ANA SOUZA"}
            << false;
        QTest::newRow("cnpj, funcionários: qualquer linha")
            << o(OpcaoPesquisa::Cnpj) << "11222333000181" << true << QStringList{"ZECA"} << false;
        // The CPF is matched whole: the same number without its last digit finds nothing.
        QTest::newRow("cpf exato") << o(OpcaoPesquisa::Cpf) << "11144477735" << false
                                   << QStringList{"ANA SILVA"} << false;
        QTest::newRow("cpf parcial não")
            << o(OpcaoPesquisa::Cpf) << "1114447773" << false << QStringList() << false;
        // A quote in the text yields an empty result rather than broken SQL, because the text goes
        // in as a bound value.
        QTest::newRow("aspa no texto")
            << o(OpcaoPesquisa::Nome) << "D'AVILA" << false << QStringList() << false;
        // % and _ are matched as plain characters, not as LIKE wildcards, so neither matches any
        // fixture name.
        QTest::newRow("% é o caractere") << o(OpcaoPesquisa::Nome) << "%" << false << QStringList() << false;
        QTest::newRow("_ é o caractere")
            << o(OpcaoPesquisa::Fantasia) << "AN_" << false << QStringList() << false;
        QTest::newRow("geral, fornecedores: todos por nome")
            << o(OpcaoPesquisa::Geral) << "" << false
            << QStringList{"ANA SILVA", "ANA SOUZA", "BRUNO ANA", "CARLA", "ZECA"} << true;
        QTest::newRow("geral, funcionários: sem os demitidos")
            << o(OpcaoPesquisa::Geral) << "" << true << QStringList{"ANA SILVA", "CARLA"} << true;
    }
    void pesquisa() {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(bool, funcionario);
        QFETCH(QStringList, nomes);
        QFETCH(bool, ordenado);
        // The SQL text and its bound values come straight from SqlPesquisaFornecedor, without the
        // form.
        const ComandoSql c = SqlPesquisaFornecedor(OpcaoPesquisa(opcao), texto, funcionario);
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        QStringList achados;
        while (q.next())
            achados << q.value(QStringLiteral("nome")).toString();
        // Rows named TESTE come from other slots; dropping them keeps the expected lists limited
        // to the fixture.
        achados.removeIf([](const QString& n) { return n.startsWith(QLatin1String("TESTE")); });
        if (!ordenado)
            std::sort(achados.begin(), achados.end());
        QCOMPARE(achados, nomes);
    }

    // The form runs the search on leaving the text; "Geral" lists at once and moves to the grid.
    void pesquisaNaTela() {
        Tela t(QStringLiteral("ANA"), ModoCadastro::Funcionarios);
        QVERIFY(t.mostra());
        // rbnome is the default option for a user whose rh level is "5".
        QVERIFY(t.w<QRadioButton>("rbnome")->isChecked()); // rh "5"
        t.pesquisa("rbnome", QStringLiteral("ANA"));
        QCOMPARE(t.coluna(QStringLiteral("nome")).size(), 2);
        // Geral needs no text: the click alone runs the search and moves focus to the grid.
        t.w<QRadioButton>("rbgeral")->click();
        // The employee Geral leaves out the row with a real dismissal date and keeps the one with
        // the zero date.
        QCOMPARE(t.coluna(QStringLiteral("nome")), (QStringList{"ANA SILVA", "CARLA"}));
        QVERIFY(t.grade()->hasFocus());
        // Another option closes the result set.
        t.w<QRadioButton>("rbcodigo")->click();
        // Choosing an option that needs text empties the grid and puts focus back on the search
        // text.
        QCOMPARE(t.grade()->model()->rowCount(), 0);
        QVERIFY(t.w("edpesquisa")->hasFocus());

        Tela outro(QStringLiteral("BETO"), ModoCadastro::Fornecedores);
        QVERIFY(outro.mostra());
        QVERIFY(outro.w<QRadioButton>("rbFantasia")->isChecked()); // rh not "5"
    }

    // "Geral" of a registry as big as a brokerage's people list stops at its limit, with the label.
    void geralParaNoLimite() {
        // Adds 1000 rows named TESTE 00001 to TESTE 01000 from the seq_1_to_1000 table, so Geral
        // has more rows than LimiteGeralRegistro; the five-digit padding is what lets the LIKE
        // 'TESTE 0%' delete at the end remove exactly these rows and not other TESTE rows.
        Sql::executa("INSERT INTO fornecedores (tipo, nome, fantasia, situacao) "
                     "SELECT 'F', CONCAT('TESTE ', LPAD(seq, 5, '0')), '', '' FROM seq_1_to_1000");
        Tela t(QStringLiteral("ANA"), ModoCadastro::Fornecedores);
        QVERIFY(t.mostra());
        // The label stays hidden until a Geral result is cut off at the limit.
        QVERIFY(!t.w<QWidget>("lbLimite")->isVisible());
        t.w<QRadioButton>("rbgeral")->click();
        // The grid holds exactly the limit, not all matching rows.
        QCOMPARE(t.grade()->model()->rowCount(), LimiteGeralRegistro);
        QVERIFY(t.w<QWidget>("lbLimite")->isVisible());
        t.w<QRadioButton>("rbcodigo")->click();
        // Any other option hides the label again.
        QVERIFY(!t.w<QWidget>("lbLimite")->isVisible());
        Sql::executa("DELETE FROM fornecedores WHERE nome LIKE 'TESTE 0%'");
    }

    // Checks of a new row on leaving the taxpayer numbers and the function.
    void verificacoesDaInclusao() {
        // Built before the form and kept for the whole test, so every message of every step is
        // recorded.
        RoteiroTeste rt;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Fornecedores);
        QVERIFY(t.mostra());
        auto* cbtipo = t.w<QComboBox>("cbtipo");
        auto* mecgc = t.w("mecgc");
        auto* mecpf = t.w("mecpf");
        auto* ednome = t.w("ednome");

        // An invalid CNPJ: message, focus back.
        t.bt("btnovo")->click();
        // Novo puts focus on the type.
        QVERIFY(cbtipo->hasFocus());
        // Index 1 is the company type; gravarSemTipo shows that index 1 is stored as J and
        // gravaNovoEAltera that index 0 is stored as F.
        cbtipo->setCurrentIndex(1);
        // Focus is asked for edie, but leaving the type sends it to the CNPJ instead, which the
        // next line checks.
        Tela::foco(t.w("edie")); // leaving the type goes to the CNPJ of a company
        QVERIFY(mecgc->hasFocus());
        // The stored company's CNPJ with its last digit changed, which the form rejects.
        mecgc->setText(QStringLiteral("11222333000182"));
        Tela::foco(ednome);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("CNPJ inválido"));
        QCOMPARE(rt.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Erro);
        QVERIFY(mecgc->hasFocus());
        // A short one is no CNPJ either.
        mecgc->setText(QStringLiteral("1122"));
        Tela::foco(ednome);
        QCOMPARE(rt.quantidade(), 2);
        QVERIFY(mecgc->hasFocus());

        // A company without CNPJ: the question, and No drops the new row.
        mecgc->clear();
        // The answer is set before the field is left, because the question is asked during that
        // focus change.
        rt.responde(Mensagens::Nao);
        Tela::foco(ednome);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("Deseja prosseguir?"));
        QCOMPARE(rt.ultimoTitulo(), QStringLiteral("CNPJ não Informado"));
        // No drops the new row: Novo is back on and Gravar off.
        QVERIFY(t.bt("btnovo")->isEnabled());
        QVERIFY(!t.bt("btgravar")->isEnabled());

        // A person without CPF: "C.P.F. Obrigatório", focus back.
        t.bt("btnovo")->click();
        // Index 0 is the person type, which leads to the CPF.
        cbtipo->setCurrentIndex(0);
        Tela::foco(t.w("edrg")); // leaving the type goes to the CPF of a person
        QVERIFY(mecpf->hasFocus());
        // Leaving an empty CPF gives an information message, not an error, and focus returns to
        // the CPF.
        Tela::foco(ednome);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("C.P.F. Obrigatório"));
        QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Informacao);
        QVERIFY(mecpf->hasFocus());
        mecpf->setText(QStringLiteral("12345678900"));
        Tela::foco(ednome);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("C.P.F. inválido"));
        QVERIFY(mecpf->hasFocus());

        // A CPF already registered, before the name: the new row is dropped and the existing one listed.
        mecpf->setText(QStringLiteral("111.444.777-35"));
        const int antes = rt.quantidade();
        Tela::foco(ednome);
        // Exactly one new message.
        QCOMPARE(rt.quantidade(), antes + 1);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("Fornecedor já cadastrado!"));
        QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Nenhum);
        QVERIFY(t.bt("btnovo")->isEnabled());
        // The CPF field keeps only its mask characters; stripping non-digits shows that no number
        // is left.
        QVERIFY(mecpf->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
        // After the drop, the grid lists the existing row that has this CPF.
        QCOMPARE(t.coluna(QStringLiteral("nome")), QStringList{"ANA SILVA"});

        // After the name no duplicate test is made.
        t.bt("btnovo")->click();
        cbtipo->setCurrentIndex(0);
        Tela::foco(t.w("edrg"));
        // Leaving the still-empty CPF raises "C.P.F. Obrigatório"; limpa below discards it so the
        // count checks only what follows.
        Tela::foco(ednome);
        rt.limpa();
        ednome->setText(QStringLiteral("ANA SILVA OUTRA"));
        mecpf->setText(QStringLiteral("111.444.777-35"));
        Tela::foco(mecpf);
        Tela::foco(ednome);
        // With a name already typed, a registered CPF raises no message and the row can be saved.
        QCOMPARE(rt.quantidade(), 0);
        QVERIFY(t.bt("btgravar")->isEnabled());

        // A producer without short name, whatever the letter case and accents of the function and the
        // blanks typed around it.
        auto* EdFuncao = t.w("EdFuncao");
        // Upper case, feminine form, an accent and surrounding blanks all count as the producer
        // function.
        for (const char* funcao : {"VENDEDOR", "vendedora", "Vendédor", "  vendedor  "}) {
            rt.limpa();
            // Each pass starts again from tab 1 because the previous pass left the form on tab 2.
            t.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
            Tela::foco(ednome);
            Tela::foco(EdFuncao);
            EdFuncao->setText(QString::fromUtf8(funcao));
            Tela::foco(t.w<QPlainTextEdit>("Memo1"));
            // Exactly one message per pass, so the check runs once per focus change.
            QVERIFY2(rt.textos() == QStringList{QStringLiteral("Preencha o Apelido do Vendedor(a)!")},
                     funcao);
            QVERIFY(t.w("edapelido")->hasFocus());
            // The form moves to tab 2 to reach edapelido.
            QCOMPARE(t.w<QTabWidget>("PageControl1")->currentIndex(), 2);
        }

        // Changing a row makes none of these checks.
        t.bt("btcancelar")->click();
        rt.limpa();
        t.pesquisa("rbcodigo", QString::number(m_zeca));
        // Return in the grid opens the row the search found.
        t.tecla(Qt::Key_Return);
        t.bt("btalterar")->click();
        Tela::foco(mecgc);
        // A one-digit CNPJ, which the insert checks refuse, passes without a message in change
        // mode.
        mecgc->setText(QStringLiteral("1"));
        Tela::foco(ednome);
        QCOMPARE(rt.quantidade(), 0);
        t.bt("btcancelar")->click();
    }

    // A new row gets the database's key and an audit row; a change writes the whole row, empty dates
    // as the zero date; both return to browsing with the saved row shown.
    // The employees' "Função" shows a long function whole.
    void funcaoLongaInteira() {
        // The long function text is typed on tab 1 in employee mode.
        Tela t(QStringLiteral("ANA"), ModoCadastro::Funcionarios);
        QVERIFY(t.mostra());
        t.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        QLineEdit* funcao = t.w("EdFuncao");
        funcao->setText(QStringLiteral("EXECUTIVA DE CONTAS SÊNIOR"));
        // Lets the field lay itself out before its width is measured.
        QCoreApplication::processEvents();
        const int texto = funcao->fontMetrics().horizontalAdvance(funcao->text());
        // The text's pixel width plus an 8-pixel margin must fit inside the field's contents; the
        // failure message prints both widths.
        QVERIFY2(texto + 8 <= funcao->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px de texto em %2 px").arg(texto).arg(funcao->width())));
    }

    void gravaNovoEAltera() {
        RoteiroTeste rt;
        // Producer mode, where the function and short name fields are filled.
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());
        t.bt("btnovo")->click();
        t.w<QComboBox>("cbtipo")->setCurrentIndex(0);
        t.w("ednome")->setText(QStringLiteral("TESTE NOVO VENDEDOR"));
        t.w("mecpf")->setText(QStringLiteral("52998224725"));
        t.w("EdFuncao")->setText(QStringLiteral("VENDEDOR"));
        t.w("edapelido")->setText(QStringLiteral("NOVINHO"));
        // Rates and money are typed with a comma decimal and dot thousands: "2,5" is stored as 2.5
        // and "1.234,56" as 1234.56.
        t.w("edcomR")->setText(QStringLiteral("2,5"));
        t.w("edramal")->setText(QStringLiteral("21"));
        t.w("edsalario")->setText(QStringLiteral("1.234,56"));
        // The branch is typed as edit text; the save stores it as empresa 1, checked below.
        t.w<QComboBox>("cbfilial")->setEditText(QStringLiteral("QUORVEL CORRETORA DE SEGUROS"));
        // Every needed field is set, so Gravar must save with no message.
        t.bt("btgravar")->click();
        QCOMPARE(rt.quantidade(), 0);
        // Finds the new row by the highest key, which assumes the insert got the largest code so
        // far.
        const int codigo = Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM fornecedores")).toInt();
        QCOMPARE(t.w("EdCodigo")->text(), QString::number(codigo));
        QCOMPARE(coluna(codigo, "nome").toString(), QStringLiteral("TESTE NOVO VENDEDOR"));
        QCOMPARE(coluna(codigo, "cpf").toString(), QStringLiteral("52998224725"));
        QCOMPARE(coluna(codigo, "tipo").toString(), QStringLiteral("F"));
        QCOMPARE(coluna(codigo, "apelido").toString(), QStringLiteral("NOVINHO"));
        QCOMPARE(coluna(codigo, "comR").toDouble(), 2.5);
        QCOMPARE(coluna(codigo, "ramal").toInt(), 21);
        QCOMPARE(coluna(codigo, "salario").toDouble(), 1234.56);
        QCOMPARE(coluna(codigo, "empresa").toInt(), 1);
        // On insert, fields left empty are stored as NULL; after the change below they become the
        // zero date and 0.
        QVERIFY(coluna(codigo, "dtnasc").isNull());
        QVERIFY(coluna(codigo, "nfilhos").isNull());
        QCOMPARE(rastros(QStringLiteral("I"), codigo), 1);
        QVERIFY(t.bt("btnovo")->isEnabled());
        QVERIFY(!t.bt("btgravar")->isEnabled());
        // After saving, the rate is shown again with two decimals.
        QCOMPARE(t.w("edcomR")->text(), QStringLiteral("2,50"));

        t.bt("btalterar")->click();
        QVERIFY(t.bt("btgravarF")->isEnabled());
        // While editing, the employee tab's cancel button reads Cancelar; back in browse it reads
        // Sair.
        QCOMPARE(t.bt("btcancelarF")->text(), QStringLiteral("Cancelar"));
        t.w("ednome")->setText(QStringLiteral("TESTE VENDEDOR ALTERADO"));
        // The admission date is typed day first.
        t.w("medtadmissao")->setText(QStringLiteral("01/02/2024"));
        t.bt("btgravarF")->click();
        QCOMPARE(rt.quantidade(), 0);
        QCOMPARE(coluna(codigo, "nome").toString(), QStringLiteral("TESTE VENDEDOR ALTERADO"));
        QCOMPARE(Sql::data(coluna(codigo, "dtadmissao")), QDate(2024, 2, 1));
        QVERIFY(Sql::existe(
            QStringLiteral(
                "SELECT 1 FROM fornecedores WHERE codigo = ? AND dtnasc = '0000-00-00' AND nfilhos = 0"),
            {codigo}));
        QCOMPARE(rastros(QStringLiteral("A"), codigo), 1);
        // The zero date shows as an empty mask: with blanks and slashes removed nothing is left.
        QCOMPARE(t.w("medtnasc")->text().trimmed().remove(QLatin1Char('/')), QString());
        QCOMPARE(t.bt("btcancelarF")->text(), QStringLiteral("Sair"));
    }

    // Novo leaves "Tipo" empty: Gravar without one is refused naming the field, the focus on it, nothing
    // written and the typed row still in edit (the database's own "cannot be null" text was shown); once a
    // type is picked the next Gravar stores the row once.
    void gravarSemTipo() {
        RoteiroTeste rt;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());
        const QString nome = QStringLiteral("TESTE SEM TIPO");
        // Counts rows by name, so saving twice or not at all both show up.
        const auto gravados = [&nome] {
            return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores WHERE nome = ?"), {nome})
                .toInt();
        };
        t.bt("btnovo")->click();
        auto* cbtipo = t.w<QComboBox>("cbtipo");
        // Novo leaves the type combo with no selection.
        QCOMPARE(cbtipo->currentIndex(), -1);
        t.w("ednome")->setText(nome);
        t.w("EdCidade")->setText(QStringLiteral("CURITIBA"));
        // Gravar is pressed from tab 2; the refusal moves the form back to tab 1, where the type
        // is.
        t.w<QTabWidget>("PageControl1")->setCurrentIndex(2);
        t.bt("btgravar")->click();
        QCOMPARE(rt.textos(), QStringList{QStringLiteral("Tipo Obrigatório")});
        QCOMPARE(rt.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Informacao);
        rt.limpa();
        // The refusal comes before any write.
        QCOMPARE(gravados(), 0);
        QVERIFY(cbtipo->hasFocus());
        QCOMPARE(t.w<QTabWidget>("PageControl1")->currentIndex(), 1);
        QVERIFY(t.bt("btgravar")->isEnabled());
        QCOMPARE(t.w("ednome")->text(), nome);
        QCOMPARE(t.w("EdCidade")->text(), QStringLiteral("CURITIBA"));

        // Index 1 stores J, checked below.
        cbtipo->setCurrentIndex(1);
        t.bt("btgravar")->click();
        QCOMPARE(rt.quantidade(), 0);
        QVERIFY(!t.bt("btgravar")->isEnabled());
        QCOMPARE(gravados(), 1);
        const int codigo =
            Sql::valor(QStringLiteral("SELECT codigo FROM fornecedores WHERE nome = ?"), {nome}).toInt();
        QCOMPARE(coluna(codigo, "tipo").toString(), QStringLiteral("J"));
        QCOMPARE(coluna(codigo, "cidade").toString(), QStringLiteral("CURITIBA"));
        // One insert audit row; a second save would add a second one.
        QCOMPARE(rastros(QStringLiteral("I"), codigo), 1);
    }

    // Salary and bonus: shown and saved only for a user whose `rh` level is "5"; for the others they
    // show empty and masked, and a save leaves the stored values alone.
    void salarioOculto() {
        // Fixture row with salary and bonus set so that a save by a user without rh "5" can be
        // checked against them.
        const int codigo = fornecedor({{"nome", "TESTE SALARIO"},
                                       {"salario", 1500.0},
                                       {"premio", 300.0},
                                       {"situacao", "F"},
                                       {"ativo", "S"}});
        {
            Tela t(QStringLiteral("CAIO"), ModoCadastro::Funcionarios);
            QVERIFY(t.mostra());
            t.pesquisa("rbcodigo", QString::number(codigo));
            t.tecla(Qt::Key_Return);
            // CAIO's rh level is "3", so the salary shows empty with password echo.
            QCOMPARE(t.w("edsalario")->text(), QString());
            QCOMPARE(t.w("edsalario")->echoMode(), QLineEdit::Password);
            t.bt("btalterar")->click();
            t.w("ednome")->setText(QStringLiteral("TESTE SALARIO CAIO"));
            // The save changes the name but leaves the salary and bonus as they were.
            t.bt("btgravar")->click();
            QCOMPARE(coluna(codigo, "nome").toString(), QStringLiteral("TESTE SALARIO CAIO"));
            QCOMPARE(coluna(codigo, "salario").toDouble(), 1500.0);
            QCOMPARE(coluna(codigo, "premio").toDouble(), 300.0);
        }
        Tela t(QStringLiteral("ANA"), ModoCadastro::Funcionarios);
        QVERIFY(t.mostra());
        t.pesquisa("rbcodigo", QString::number(codigo));
        t.tecla(Qt::Key_Return);
        // ANA's rh level is "5": the salary shows as money text in normal echo.
        QCOMPARE(t.w("edsalario")->text(), QStringLiteral("1.500,00"));
        QCOMPARE(t.w("edsalario")->echoMode(), QLineEdit::Normal);
        t.bt("btalterar")->click();
        t.w("edsalario")->setText(QStringLiteral("2.000,00"));
        // A cleared bonus is saved as 0.
        t.w("edpremio")->clear();
        t.bt("btgravar")->click();
        QCOMPARE(coluna(codigo, "salario").toDouble(), 2000.0);
        QCOMPARE(coluna(codigo, "premio").toDouble(), 0.0);
    }

    // The employee tab saves by its own Gravar too: a text its field does not take is refused there,
    // naming the field, and nothing is written ("15.00" in the salary was stored as 0,00).
    void gravarRecusaOQueOCampoNaoToma_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Tomorrow as day/month/year text, so the future-date check always has a date in the
        // future.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        // Expected messages come from the same Mensagem* builders, so the expected text follows
        // any change to them; a dot decimal such as "15.00" is not accepted.
        QTest::newRow("salário com ponto") << "edsalario"
                                           << "15.00" << MensagemValorInvalido("15.00", "Salário");
        QTest::newRow("salário negativo") << "edsalario"
                                          << "-5,00" << MensagemValorNegativo("-5,00", "Salário");
        QTest::newRow("prêmio") << "edpremio"
                                << "1.5" << MensagemValorInvalido("1.5", "Prêmio");
        QTest::newRow("vida rep.") << "edvidaR"
                                   << "7x5" << MensagemValorInvalido("7x5", "Vida Rep.");
        QTest::newRow("com. rep. negativa") << "edcomR"
                                            << "-1" << MensagemTaxaNegativa("-1", "Com. Rep. (%)");
        // A negative child count is refused as an invalid integer, not as a negative value.
        QTest::newRow("filhos negativos") << "Edfilhos"
                                          << "-3" << MensagemInteiroInvalido("-3", "Nº Filhos");
        QTest::newRow("nascimento amanhã")
            << "medtnasc" << amanha << MensagemDataFutura(amanha, "Nascimento");
    }
    void gravarRecusaOQueOCampoNaoToma() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // Known values in every tested field, so the SELECT below can show that none of them
        // changed.
        const int codigo = fornecedor({{"nome", "TESTE CAMPOS RH"},
                                       {"salario", 1500.0},
                                       {"premio", 300.0},
                                       {"vidaR", 2.0},
                                       {"comR", 1.0},
                                       {"nfilhos", 2},
                                       {"situacao", "F"},
                                       {"ativo", "S"}});
        RoteiroTeste rt;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Funcionarios);
        QVERIFY(t.mostra());
        t.pesquisa("rbcodigo", QString::number(codigo));
        t.tecla(Qt::Key_Return);
        t.bt("btalterar")->click();
        // The Latin-1 bytes are kept in a named QByteArray so that constData stays valid for both
        // lookups; constData of a temporary would dangle.
        const QByteArray nome = campo.toLatin1();
        t.w(nome.constData())->setText(texto);
        // Saved from the employee tab's own Gravar.
        t.bt("btgravarF")->click();
        // Exactly the one message that names the field.
        QCOMPARE(rt.textos(), QStringList{mensagem});
        // Focus goes back to the refused field.
        QVERIFY(t.w(nome.constData())->hasFocus());
        QVERIFY(t.bt("btgravarF")->isEnabled()); // still editing
        // Every field still holds its fixture value and dtnasc is still NULL, so nothing of the
        // row was written, not even the zero date a change writes for empty dates.
        QVERIFY(
            Sql::existe(QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ? AND salario = 1500 AND "
                                       "premio = 300 AND vidaR = 2 AND comR = 1 AND nfilhos = 2 AND "
                                       "dtnasc IS NULL"),
                        {codigo}));
        QCOMPARE(rastros(QStringLiteral("A"), codigo), 0);
        // Cancels the edit that is still open.
        t.bt("btcancelarF")->click();
    }

    // A save or delete whose audit row cannot be written leaves nothing behind.
    void semRastroNadaGravado() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        // A row to change and delete while the audit table is gone.
        const int codigo = fornecedor({{"nome", "TESTE ATOMICO"}, {"ativo", "S"}});
        const int total = Sql::valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores")).toInt();
        // With the audit table renamed, every audit insert fails.
        Sql::executa(QStringLiteral("RENAME TABLE rastro TO rastro_fora"));
        DadosFornecedor d;
        d.tipo = QStringLiteral("F");
        d.nome = QStringLiteral("TESTE NAO GRAVA");
        // std::nullopt asks for a new row, a code for a change; each call must throw ErroBanco.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaFornecedor(d, std::nullopt, true, ctx));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaFornecedor(d, codigo, true, ctx));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ExcluiFornecedor(codigo, QStringLiteral("X"), QString(), ctx));
        Sql::executa(QStringLiteral("RENAME TABLE rastro_fora TO rastro"));
        // The count and the name are unchanged, so the row write and the audit write succeed or
        // fail together.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores")).toInt(), total);
        QCOMPARE(coluna(codigo, "nome").toString(), QStringLiteral("TESTE ATOMICO"));
    }

    // A producer of a proposal, a supplier of a payable and a producer who has entries in the producer
    // account (a commission owed, with no proposal of their own) are never deleted.
    void exclusaoComMovimentacao() {
        RoteiroTeste rt;
        // Three rows, one per kind of movement: a proposal in seguros, a payable in docpagar, and
        // a credit in conta_produtor.
        const int vendedor = fornecedor({{"nome", "TESTE COM PROPOSTA"}, {"ativo", "S"}});
        const int credor = fornecedor({{"nome", "TESTE COM CONTA"}, {"ativo", "S"}});
        const int produtor =
            fornecedor({{"nome", "TESTE COM COMISSAO"}, {"funcao", "VENDEDOR"}, {"ativo", "S"}});
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao)"
                                    " VALUES (1, '1', 1, ?, CURDATE())"),
                     {vendedor});
        Sql::executa(
            QStringLiteral("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor)"
                           " VALUES (?, 'N', 'BB', '1', CURDATE(), CURDATE(), 10)"),
            {credor});
        creditaProdutor(produtor, QStringLiteral("600,00"));
        QVERIFY(FornecedorComMovimentacao(vendedor));
        QVERIFY(FornecedorComMovimentacao(credor));
        QVERIFY(FornecedorComMovimentacao(produtor));
        // A fixture row with none of these is free to delete.
        QVERIFY(!FornecedorComMovimentacao(m_carla));

        // The core refuses by itself, writing nothing.
        {
            ContextoSessao ctx;
            ctx.defineUsuario(QStringLiteral("ANA"));
            // ExcluiFornecedor returns false for the producer with only a credit.
            QVERIFY(!ExcluiFornecedor(produtor, QStringLiteral("TESTE COM COMISSAO"), QString(), ctx));
        }
        QVERIFY(coluna(produtor, "nome").isValid());

        // A fresh form for each mode and row, so each pass sees only its own messages after limpa.
        for (ModoCadastro modo : {ModoCadastro::Fornecedores, ModoCadastro::Produtores})
            for (int codigo : {vendedor, credor, produtor}) {
                Tela t(QStringLiteral("ANA"), modo);
                QVERIFY(t.mostra());
                rt.limpa();
                t.pesquisa("rbcodigo", QString::number(codigo));
                // Del in the grid gives the warning at once.
                t.tecla(Qt::Key_Delete);
                QCOMPARE(rt.textos(), QStringList{"Fornecedor com Movimentação"});
                QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Aviso);
                t.tecla(Qt::Key_Return);
                // The Excluir button gives the same warning, and no delete question is asked,
                // since only the two warnings are recorded.
                t.bt("btexcluir")->click();
                QCOMPARE(rt.textos(),
                         (QStringList{"Fornecedor com Movimentação", "Fornecedor com Movimentação"}));
                QVERIFY(coluna(codigo, "nome").isValid());
                // No delete audit row is written for a refused delete.
                QCOMPARE(rastros(QStringLiteral("E"), codigo), 0);
            }
        // The producer-account entry is still there.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ?"), {produtor}),
                 1);
    }

    // Another station writing the producer's first entry while the delete runs (as the entries' writer
    // does: the producer's row locked shared, then the entry): the delete waits for it and refuses,
    // instead of deleting the producer under the entry.
    void exclusaoEsperaLancamentoDeOutraEstacao() {
        const int produtor =
            fornecedor({{"nome", "TESTE ENTRADA CONCORRENTE"}, {"funcao", "VENDEDOR"}, {"ativo", "S"}});
        // A second database connection, run as a separate process of the command-line client
        // through the test server's socket.
        QProcess estacao;
        estacao.setProcessChannelMode(QProcess::MergedChannels);
        // The script takes a shared lock on the producer row, inserts a credit, prints "gravado",
        // waits a second and then commits; %1 is the producer's code in both places, and
        // --unbuffered makes "gravado" arrive before the commit.
        estacao.start(QStringLiteral("mariadb"),
                      {QStringLiteral("--socket=") + TestSupport::socketServidor(), QStringLiteral("--batch"),
                       QStringLiteral("--skip-column-names"), QStringLiteral("--unbuffered"),
                       TestSupport::nomeBanco(), QStringLiteral("-e"),
                       QStringLiteral("START TRANSACTION; "
                                      "SELECT 1 FROM fornecedores WHERE codigo = %1 LOCK IN SHARE MODE; "
                                      "INSERT INTO conta_produtor (data, vendedor, historico, credito) "
                                      "VALUES (CURDATE(), %1, 'COMISSAO', 600); "
                                      "SELECT 'gravado'; DO SLEEP(1); COMMIT;")
                           .arg(produtor)});
        QVERIFY(estacao.waitForStarted());
        QString saida;
        QDeadlineTimer prazo(20000);
        // Reads the merged output until "gravado" shows up, the process ends, or 20 seconds pass,
        // so the delete starts only while the other transaction holds its lock with the entry not
        // yet committed.
        while (!saida.contains(QLatin1String("gravado")) && !prazo.hasExpired() &&
               estacao.state() != QProcess::NotRunning) {
            estacao.waitForReadyRead(100);
            saida += QString::fromUtf8(estacao.readAll());
        }
        QVERIFY2(saida.contains(QLatin1String("gravado")), qPrintable(saida));

        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        // The delete must wait for the other commit, then see the new entry and refuse.
        QVERIFY(!ExcluiFornecedor(produtor, QStringLiteral("TESTE ENTRADA CONCORRENTE"), QString(), ctx));
        QVERIFY(estacao.waitForFinished(20000));
        // Exit code 0 means the other station's script ran to its commit.
        QCOMPARE(estacao.exitCode(), 0);
        QVERIFY(coluna(produtor, "nome").isValid());
        QCOMPARE(rastros(QStringLiteral("E"), produtor), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ?"), {produtor}),
                 1);
    }

    // "Excluir" asks first and only Yes deletes; Del in the grid deletes at once.
    void exclusao() {
        RoteiroTeste rt;
        // This row holds both a CNPJ and a CPF, which the delete audit copies into obs.
        const int a = fornecedor(
            {{"nome", "TESTE EXCLUI A"}, {"cnpj", "11222333000181"}, {"cpf", "52998224725"}, {"ativo", "S"}});
        const int b = fornecedor({{"nome", "TESTE EXCLUI B"}, {"ativo", "S"}});
        const int c = fornecedor({{"nome", "TESTE EXCLUI C"}, {"ativo", "S"}});
        Tela t(QStringLiteral("ANA"), ModoCadastro::Fornecedores);
        QVERIFY(t.mostra());

        // With no row opened, Excluir asks for a selection and stays on the search tab.
        t.bt("btexcluir")->click();
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("Selecione um Fornecedor"));
        QCOMPARE(t.w<QTabWidget>("PageControl1")->currentIndex(), 0);

        // The name search lists all three TESTE EXCLUI rows.
        t.pesquisa("rbnome", QStringLiteral("TESTE EXCLUI"));
        t.seleciona(a);
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.w("EdCodigo")->text(), QString::number(a));
        // No and Cancel are both treated as a refusal.
        for (int resposta : {int(Mensagens::Nao), int(Mensagens::Cancelar)}) {
            rt.responde(resposta);
            t.bt("btexcluir")->click();
            QCOMPARE(rt.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
            QCOMPARE(rt.ultimoTitulo(), QStringLiteral("Quorvel"));
            QVERIFY(coluna(a, "nome").isValid());
        }
        rt.responde(Mensagens::Sim);
        t.bt("btexcluir")->click();
        QVERIFY(!coluna(a, "nome").isValid());
        // After the delete, the code field is cleared.
        QVERIFY(t.w("EdCodigo")->text().isEmpty());
        // The audit obs holds the CNPJ, then the CPF, separated by a blank.
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT obs FROM rastro WHERE operacao = 'E' AND favorecido = ?"), {a})
                .toString(),
            QStringLiteral("11222333000181 52998224725"));
        QVERIFY(!t.coluna(QStringLiteral("codigo")).contains(QString::number(a)));

        // Del: no question; the grid stays on the row before the deleted one.
        rt.limpa();
        t.seleciona(c);
        t.tecla(Qt::Key_Delete);
        QCOMPARE(rt.quantidade(), 0);
        QVERIFY(!coluna(c, "nome").isValid());
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT historico FROM rastro WHERE operacao = 'E' AND favorecido = ?"),
                       {c})
                .toString(),
            QStringLiteral("TESTE EXCLUI C"));
        // With the first row gone, the grid lists b and then c; after c is deleted the current row
        // is b.
        QCOMPARE(t.coluna(QStringLiteral("codigo")).at(t.linhaAtual()), QString::number(b));
    }

    // F12 toggles the active flag of the grid's row and stays on it.
    void alternaAtivo_data() {
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("depois");
        QTest::newRow("S") << QVariant(QStringLiteral("S")) << "N";
        QTest::newRow("N") << QVariant(QStringLiteral("N")) << "S";
        // An empty string and a NULL both become S; only S becomes N.
        QTest::newRow("vazio") << QVariant(QString()) << "S";
        // A null QVariant that still has the QString type, so the insert binds NULL to ativo.
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<QString>()) << "S";
    }
    void alternaAtivo() {
        QFETCH(QVariant, antes);
        QFETCH(QString, depois);
        const int codigo = fornecedor({{"nome", "TESTE ATIVO"}, {"ativo", antes}});
        // A second row with the same name, so the test can show that only the selected row
        // changes.
        const int outro = fornecedor({{"nome", "TESTE ATIVO"}, {"ativo", "S"}});
        Tela t(QStringLiteral("ANA"), ModoCadastro::Fornecedores);
        QVERIFY(t.mostra());
        t.pesquisa("rbnome", QStringLiteral("TESTE ATIVO"));
        t.seleciona(codigo);
        t.tecla(Qt::Key_F12);
        QCOMPARE(coluna(codigo, "ativo").toString(), depois);
        QCOMPARE(coluna(outro, "ativo").toString(), QStringLiteral("S"));
        // After the toggle the grid stays on the same row.
        QCOMPARE(t.coluna(QStringLiteral("codigo")).at(t.linhaAtual()), QString::number(codigo));
        // Removes both rows by name so the next data row starts without them.
        Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE nome = 'TESTE ATIVO'"));
    }

    // F5 lists the inactive rows and, after Yes, removes their commission schedules.
    void finalizaAtendimento() {
        RoteiroTeste rt;
        // Marks every row active so the list shows only the two inactive rows made here.
        Sql::executa(QStringLiteral("UPDATE fornecedores SET ativo = 'S'"));
        const int inativo =
            fornecedor({{"nome", "TESTE INATIVO VEND"}, {"funcao", "VENDEDOR"}, {"ativo", "N"}});
        const int inativo2 = fornecedor({{"nome", "TESTE INATIVO FORN"}, {"ativo", "N"}});
        const int ativo = fornecedor({{"nome", "TESTE ATIVO VEND"}, {"funcao", "VENDEDOR"}, {"ativo", "S"}});
        // Two commission schedules (branches 1 and 2) for each of the three rows, so the counts
        // show which were removed.
        for (int v : {inativo, inativo2, ativo})
            for (int filial : {1, 2})
                Sql::executa(
                    QStringLiteral("INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1)"
                                   " VALUES (1, ?, ?, 1, 10)"),
                    {v, filial});
        const auto comissoes = [](int v) {
            return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ?"), {v})
                .toInt();
        };
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());

        rt.responde(Mensagens::Nao);
        // F5 lists the inactive rows before asking, and No keeps their schedules.
        t.tecla(Qt::Key_F5);
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("Finalizar Atendimento ?"));
        QCOMPARE(rt.ultimoTitulo(), QStringLiteral("Atenção"));
        // No is the default button of the question.
        QCOMPARE(rt.pedidos().last().padrao, int(Mensagens::Nao));
        QStringList inativos = t.coluna(QStringLiteral("nome"));
        inativos.sort();
        QCOMPARE(inativos, (QStringList{"TESTE INATIVO FORN", "TESTE INATIVO VEND"}));
        QCOMPARE(comissoes(inativo), 2);

        rt.responde(Mensagens::Sim);
        t.tecla(Qt::Key_F5);
        // Yes removes the schedules of both inactive rows, whatever their function, and keeps
        // those of the active one.
        QCOMPARE(comissoes(inativo), 0);
        QCOMPARE(comissoes(inativo2), 0);
        QCOMPARE(comissoes(ativo), 2);
        // The grid still lists the two inactive rows.
        QCOMPARE(t.grade()->model()->rowCount(), 2);
    }

    // After Alterar the focus is on the type: a click on another field moves it there at once, while
    // Enter still goes on to the taxpayer number of the type.
    // The pass-on rate shown and saved with nothing typed is stored as it was.
    void alterarSemMudarGuardaATaxa() {
        const int codigo =
            fornecedor({{"nome", "DORA TAXA"}, {"comR", 2.125}, {"vidaR", 12.5}, {"ativo", "S"}});
        RoteiroTeste rt;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());
        t.pesquisa("rbcodigo", QString::number(codigo));
        t.tecla(Qt::Key_Return);
        // 2.125 is shown rounded to two decimals.
        QCOMPARE(t.w("edcomR")->text(), QStringLiteral("2,13"));
        t.bt("btalterar")->click();
        // Saving with nothing typed keeps 2.125, so the save does not read the rounded text back.
        t.bt("btgravarF")->click();
        QCOMPARE(rt.quantidade(), 0);
        QCOMPARE(coluna(codigo, "comR").toDouble(), 2.125);
        QCOMPARE(coluna(codigo, "vidaR").toDouble(), 12.5);
    }

    // Opens m_anaSilva, a person with a CPF, in producer mode.
    void cliqueMoveOFocoDepoisDeAlterar() {
        RoteiroTeste rt;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());
        t.pesquisa("rbcodigo", QString::number(m_anaSilva));
        t.tecla(Qt::Key_Return);
        t.bt("btalterar")->click();
        auto* cbtipo = t.w<QComboBox>("cbtipo");
        QVERIFY(cbtipo->hasFocus());
        // A mouse click on the name takes focus at once, even though Alterar had put it on the
        // type.
        QTest::mouseClick(t.w("ednome"), Qt::LeftButton);
        QVERIFY(t.w("ednome")->hasFocus());
        QTest::keyClicks(t.w("ednome"), QStringLiteral("X"));
        // The typed X goes after the stored name, not over it.
        QCOMPARE(t.w("ednome")->text(), QStringLiteral("ANA SILVAX"));
        // The CPF's digits are still the stored ones.
        QCOMPARE(t.w("mecpf")->text().remove(QRegularExpression(QStringLiteral("\\D"))),
                 QStringLiteral("11144477735"));

        // The notes: a click elsewhere stays there too.
        auto* memo = t.w<QPlainTextEdit>("Memo1");
        // QPlainTextEdit takes mouse input on its viewport, so the click goes there.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QVERIFY(memo->hasFocus());
        QTest::mouseClick(t.w("EdEndereco"), Qt::LeftButton);
        QVERIFY(t.w("EdEndereco")->hasFocus());

        // By keyboard the type leads to the CPF of a person.
        Tela::foco(cbtipo);
        // Enter on the type follows the keyboard path to the CPF of a person.
        QTest::keyClick(cbtipo, Qt::Key_Return);
        QVERIFY(t.w("mecpf")->hasFocus());
        // None of the moves above raised a message.
        QCOMPARE(rt.quantidade(), 0);
        t.bt("btcancelar")->click();
    }
};

// The moc include below is needed because this Q_OBJECT class is declared in this source file, not
// in a header.
QUORVEL_TEST_MAIN(TstFornecedores)
#include "tst_fornecedores.moc"
