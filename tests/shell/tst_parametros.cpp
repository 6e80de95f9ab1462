/*
 * Qt Test suite that drives the system-parameters form against a test database, checking what it
 * displays, what F5 writes, how it refuses bad input and how F10 fills the manager fields.
 * initTestCase builds the database and seeds one user, two accounts and two suppliers, and keeps
 * the suppliers' generated codes in m_gerente1 and m_gerente2. Each test first overwrites the
 * parametros columns with defineParametros and opens a fresh form through Tela. It then types,
 * moves focus or presses keys, and reads the results back with parametro and from the messages a
 * RoteiroTeste collects. f10Produtor installs a pick-list handler, which cleanup removes after
 * every test. entradasDoMenu opens the main window and triggers its menu actions, with timers
 * closing the modal forms they open.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmConsSegurado.h"
#include "routines/Digitado.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmParametros.h"
#include "shell/UnitFrmPrincipal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// System parameters: what the form shows, what F5 stores, its field checks and the producer pick list;
// and the menu entries of the people registry, the insured-person search and the parameters.
class TstParametros : public QObject {
    Q_OBJECT

    struct Tela {
        // Declared before frm on purpose: members are built in declaration order, so the context
        // exists before the form is constructed with a reference to it.
        ContextoSessao ctx;
        TFrmParametros frm{nullptr, ctx};
        // The constructor body runs after both members are built, so the user is set in the
        // context before any test calls mostra.
        Tela() { ctx.defineUsuario(QStringLiteral("ANA")); }
        // Returns null when no child has that object name, and the tests use the result directly,
        // so each name must match the form's widget name exactly.
        QLineEdit* ed(const char* nome) const { return frm.findChild<QLineEdit*>(QLatin1String(nome)); }
        QComboBox* cb(const char* nome) const { return frm.findChild<QComboBox*>(QLatin1String(nome)); }
        QLabel* lb(const char* nome) const { return frm.findChild<QLabel*>(QLatin1String(nome)); }
        // Every test checks this result with QVERIFY before it touches any field.
        bool mostra() { return mostraAtivo(&frm); }
        // Moves focus and then processes pending events, so the focus-out of the previous field is
        // delivered and its on-leave check has run before the test's next step.
        static void foco(QWidget* w) {
            w->setFocus();
            QCoreApplication::processEvents();
        }
        // The key goes to whichever widget has focus, so each test places focus with foco before
        // calling this.
        void f5() { QTest::keyClick(frm.focusWidget(), Qt::Key_F5); }
    };

    // Runs one UPDATE per map key, with no WHERE, so every row of parametros changes. The key is
    // spliced in as the column name and the value is bound. Columns absent from the map keep
    // whatever the previous test left.
    static void defineParametros(const QVariantMap& valores) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            Sql::executa(QStringLiteral("UPDATE parametros SET %1 = ?").arg(it.key()), {it.value()});
    }
    // The column name is spliced into the SELECT; the value is whatever Sql::valor returns for the
    // first column read.
    static QVariant parametro(const char* coluna) {
        return Sql::valor(QStringLiteral("SELECT %1 FROM parametros").arg(QLatin1String(coluna)));
    }

    // Generated codes of the two seeded suppliers; tests write them into the manager fields and
    // expect their names in the labels.
    int m_gerente1 = 0, m_gerente2 = 0;

private slots:
    void initTestCase() {
        QString erro;
        // On failure the message reports the error text that criaBanco filled in.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral(
            "INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh, parametros, producao)"
            " VALUES ('ANA', '', '5', '5', '5', '5', '5')"));
        // These two accounts are the only entries the account boxes list, which exibicao checks
        // through the box count.
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES"
                                    " ('CX', 'CAIXA GERAL'), ('BB', 'BANCO DO BRASIL')"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, ativo) VALUES"
                                    " ('F', 'GERENTE UM', 'VENDEDOR', 'S')"));
        // Read right after its own INSERT, before the next insert gives a new last id.
        m_gerente1 = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, ativo) VALUES"
                                    " ('F', 'GERENTE DOIS', 'VENDEDOR', 'S')"));
        m_gerente2 = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Clears the pick-list handler after every test, so no later test calls the f10Produtor
    // lambda, whose captured locals no longer exist by then.
    void cleanup() { instalaExecucaoConsulta({}); }

    // What the form shows for the stored values.
    void exibicao_data() {
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QStringList>(
            "textos"); // juros, multa, setor, txadm, comGA, geral, setor aut., pasta
        QTest::addColumn<QStringList>("contas");
        QTest::addColumn<QStringList>("nomes");
        // A null QVariant typed as double, so the UPDATE binds SQL NULL to the column instead of a
        // number.
        const QVariant nulo(QMetaType::fromType<double>());
        // This row shows zero and NULL are not displayed alike: null Juros1 shows "", Multa1 0
        // shows "0,00", vlrsetorpme 0 shows "", txadm 0 shows "0" and manager code 0 shows "".
        QTest::newRow("zeros e nulos")
            << QVariantMap{{"Juros1", nulo},      {"Multa1", 0},       {"vlrsetorpme", 0},
                           {"txadm", 0},          {"comGA", 0},        {"GerGeralAut", 0},
                           {"GerSetorAut", nulo}, {"pathcomvend", ""}, {"ContaCaixa", ""},
                           {"ContaBanco", nulo}}
            << QStringList{"", "0,00", "", "0", "0,00", "", "", ""} << QStringList{"", ""}
            << QStringList{"", ""};
        // Stored 1234.5 shows as "1.234,50", with dot grouping and a comma decimal. txadm 7 shows
        // "7" with no decimals. The account codes CX and BB show as their descriptions, and the
        // manager codes as their numbers, with the names in the labels.
        QTest::newRow("preenchidos") << QVariantMap{{"Juros1", 2.5},
                                                    {"Multa1", 10},
                                                    {"vlrsetorpme", 1234.5},
                                                    {"txadm", 7},
                                                    {"comGA", 1.5},
                                                    {"GerGeralAut", m_gerente1},
                                                    {"GerSetorAut", m_gerente2},
                                                    {"pathcomvend", "/srv/pdf"},
                                                    {"ContaCaixa", "CX"},
                                                    {"ContaBanco", "BB"}}
                                     << QStringList{"2,50",
                                                    "10,00",
                                                    "1.234,50",
                                                    "7",
                                                    "1,50",
                                                    QString::number(m_gerente1),
                                                    QString::number(m_gerente2),
                                                    "/srv/pdf"}
                                     << QStringList{"CAIXA GERAL", "BANCO DO BRASIL"}
                                     << QStringList{"GERENTE UM", "GERENTE DOIS"};
        // Negative values: vlrsetorpme -5 shows "", txadm -1 shows "0", comGA -2 shows "0,00" and
        // manager -3 shows "". ZZ, a code with no account, leaves the caixa box empty.
        QTest::newRow("negativos e conta inexistente")
            << QVariantMap{{"Juros1", 0}, {"vlrsetorpme", -5}, {"txadm", -1},
                           {"comGA", -2}, {"GerGeralAut", -3}, {"ContaCaixa", "ZZ"}}
            << QStringList{"0,00", "0,00", "", "0", "0,00", "", "", ""} << QStringList{"", ""}
            << QStringList{"", ""};
    }
    void exibicao() {
        QFETCH(QVariantMap, valores);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, contas);
        QFETCH(QStringList, nomes);
        // Resets all ten columns before applying the row, so values from the previous data row
        // cannot leak into this one.
        defineParametros({{"Juros1", 0},
                          {"Multa1", 0},
                          {"vlrsetorpme", 0},
                          {"txadm", 0},
                          {"comGA", 0},
                          {"GerGeralAut", 0},
                          {"GerSetorAut", 0},
                          {"pathcomvend", ""},
                          {"ContaCaixa", ""},
                          {"ContaBanco", ""}});
        defineParametros(valores);
        Tela t;
        QVERIFY(t.mostra());
        QCOMPARE(t.frm.windowTitle(), QStringLiteral("Parâmetros"));
        // The order must match the "textos" column of the data table.
        const char* campos[] = {"edjuros", "edmulta",       "edvlrsetorpme", "edtxadm",
                                "edcomGA", "edGerGeralAut", "edGerSetorAut", "edpathcomvend"};
        for (int i = 0; i < 8; ++i)
            QVERIFY2(t.ed(campos[i])->text() == textos.at(i), campos[i]);
        QCOMPARE(t.cb("cbcontacaixa")->currentText(), contas.at(0));
        QCOMPARE(t.cb("cbcontabanco")->currentText(), contas.at(1));
        // Exactly the two accounts seeded in initTestCase are listed.
        QCOMPARE(t.cb("cbcontacaixa")->count(), 2);
        QCOMPARE(t.lb("lbGerGeralAut")->text(), nomes.at(0));
        QCOMPARE(t.lb("lbGerSetorAut")->text(), nomes.at(1));
        // Shown only: they take no typing, so nothing typed is silently dropped by F5.
        for (const char* vazio : {"edatraso", "edtarifa_bol", "eddiasprotesto", "edRemessaBrad"}) {
            Tela::foco(t.ed(vazio));
            // keyClicks sends real key events, unlike setText, so a field that refuses typing
            // keeps its text empty.
            QTest::keyClicks(t.ed(vazio), QStringLiteral("15"));
            QVERIFY2(t.ed(vazio)->text().isEmpty(), vazio);
        }
    }

    // F5 stores the ten values; empty fields become 0, and the next showing displays them as such.
    void gravaF5() {
        // Created before any form, so it collects every message those forms show. quantidade() ==
        // 0 means none was shown.
        RoteiroTeste rt;
        // Starts from values the test then replaces, so each write can be observed.
        defineParametros({{"Juros1", 9}, {"Multa1", 9}, {"pathcomvend", "x"}});
        {
            Tela t;
            QVERIFY(t.mostra());
            t.ed("edjuros")->setText(QStringLiteral("1,25"));
            t.ed("edmulta")->setText(QStringLiteral("2"));
            // Dot grouping with a comma decimal: "1.500,75" is stored as 1500.75.
            t.ed("edvlrsetorpme")->setText(QStringLiteral("1.500,75"));
            t.ed("edtxadm")->setText(QStringLiteral("3"));
            t.cb("cbcontacaixa")->setEditText(QStringLiteral("CAIXA GERAL"));
            t.cb("cbcontabanco")->setEditText(QStringLiteral("BANCO DO BRASIL"));
            // The two managers go in the order opposite to the stored exibicao data, so a swap on
            // writing would show.
            t.ed("edGerGeralAut")->setText(QString::number(m_gerente2));
            t.ed("edcomGA")->setText(QStringLiteral("0,5"));
            t.ed("edGerSetorAut")->setText(QString::number(m_gerente1));
            t.ed("edpathcomvend")->setText(QStringLiteral("/home/pdf"));
            t.ed("edatraso")->setText(QStringLiteral("5"));
            // F5 is pressed from a plain text field; the refused-field tests expect focus to move
            // to the field at fault.
            Tela::foco(t.ed("edpathcomvend"));
            t.f5();
            QCOMPARE(rt.quantidade(), 0);
        }
        // The form of the block above has been destroyed by now; the values are read straight from
        // the table.
        QCOMPARE(parametro("Juros1").toDouble(), 1.25);
        QCOMPARE(parametro("Multa1").toDouble(), 2.0);
        QCOMPARE(parametro("vlrsetorpme").toDouble(), 1500.75);
        QCOMPARE(parametro("txadm").toDouble(), 3.0);
        QCOMPARE(parametro("ContaCaixa").toString(), QStringLiteral("CX"));
        QCOMPARE(parametro("ContaBanco").toString(), QStringLiteral("BB"));
        QCOMPARE(parametro("GerGeralAut").toInt(), m_gerente2);
        QCOMPARE(parametro("comGA").toDouble(), 0.5);
        QCOMPARE(parametro("GerSetorAut").toInt(), m_gerente1);
        QCOMPARE(parametro("pathcomvend").toString(), QStringLiteral("/home/pdf"));

        {
            Tela t;
            QVERIFY(t.mostra());
            // All eight text fields are emptied, to show how F5 stores blanks.
            for (const char* c : {"edjuros", "edmulta", "edvlrsetorpme", "edtxadm", "edGerGeralAut",
                                  "edcomGA", "edGerSetorAut", "edpathcomvend"})
                t.ed(c)->clear();
            t.cb("cbcontacaixa")->setEditText(QString());
            t.cb("cbcontabanco")->setEditText(QString());
            Tela::foco(t.cb("cbcontabanco")); // F5 from a list saves too
            t.f5();
            QCOMPARE(rt.quantidade(), 0);
        }
        // An empty rate field is stored as zero, not as NULL.
        QCOMPARE(parametro("Juros1"), QVariant(0.0));
        QVERIFY(!parametro("Multa1").isNull());
        QCOMPARE(parametro("vlrsetorpme").toDouble(), 0.0);
        QCOMPARE(parametro("GerGeralAut").toInt(), 0);
        // toString() also gives an empty string for NULL, so this does not tell an empty code from
        // a null one.
        QCOMPARE(parametro("ContaCaixa").toString(), QString());
        Tela t;
        QVERIFY(t.mostra());
        // Reopened, the stored zeros show as "0,00" for rates and "0" for the whole-number rate.
        QCOMPARE(t.ed("edjuros")->text(), QStringLiteral("0,00"));
        QCOMPARE(t.ed("edtxadm")->text(), QStringLiteral("0"));
        QCOMPARE(t.ed("edcomGA")->text(), QStringLiteral("0,00"));
    }

    // Shown and saved with nothing typed, the row stays as it was: rates with more than two decimals
    // included.
    void gravaSemMudarGuardaAsTaxas() {
        // Rates with three decimals check that showing them rounded does not cause the rounded
        // value to be stored.
        defineParametros({{"Juros1", 2.125},
                          {"Multa1", 0.375},
                          {"vlrsetorpme", 1234.5},
                          {"txadm", 7},
                          {"comGA", 12.5},
                          {"GerGeralAut", m_gerente1},
                          {"GerSetorAut", 0},
                          {"pathcomvend", "/srv/pdf/"},
                          {"ContaCaixa", "CX"},
                          {"ContaBanco", "BB"}});
        // Snapshot of every column of every row as "name=value", so a change to any column, shown
        // by the form or not, makes the comparison fail.
        const auto linha = [] {
            QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM parametros"));
            QStringList l;
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    l << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
            return l;
        };
        // Taken before the form opens.
        const QStringList antes = linha();
        RoteiroTeste rt;
        {
            Tela t;
            QVERIFY(t.mostra());
            // 2.125 is shown rounded to two places as "2,13", and 0.375 as "0,38". The row must
            // still hold the unrounded values after F5.
            QCOMPARE(t.ed("edjuros")->text(), QStringLiteral("2,13"));
            QCOMPARE(t.ed("edmulta")->text(), QStringLiteral("0,38"));
            QCOMPARE(t.ed("edcomGA")->text(), QStringLiteral("12,50"));
            Tela::foco(t.ed("edpathcomvend"));
            t.f5();
            QCOMPARE(rt.quantidade(), 0);
        }
        // Every column is identical to the snapshot.
        QCOMPARE(linha(), antes);
    }

    // A stored account the box cannot show (an account with an empty description, a code no account has) is
    // kept by F5 while the box is left empty, and replaced by one picked; an account shown and emptied by
    // the clerk is emptied. A code no account has is refused naming the box (the writer writes no row
    // naming a record that is gone), nothing written.
    void contaQueACaixaNaoMostra_data() {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("digitada"); // what the clerk leaves in the box
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("depois");
        // ND has an empty description, so the box cannot show it. Left empty, F5 keeps ND; picking
        // BANCO DO BRASIL stores BB.
        QTest::newRow("sem descrição, vazia") << "ND"
                                              << ""
                                              << ""
                                              << "ND";
        QTest::newRow("sem descrição, escolhida") << "ND"
                                                  << "BANCO DO BRASIL"
                                                  << ""
                                                  << "BB";
        QTest::newRow("mostrada, esvaziada") << "CX"
                                             << ""
                                             << ""
                                             << "";
        // ZZ matches no account. Left empty, F5 is refused with this message, and ZZ and Juros1 4
        // stay as stored.
        QTest::newRow("inexistente, vazia") << "ZZ"
                                            << ""
                                            << "Conta ZZ não cadastrada: foi excluída em outra estação."
                                            << "ZZ";
        QTest::newRow("inexistente, escolhida") << "ZZ"
                                                << "CAIXA GERAL"
                                                << ""
                                                << "CX";
    }
    void contaQueACaixaNaoMostra() {
        QFETCH(QString, guardada);
        QFETCH(QString, digitada);
        QFETCH(QString, recusa);
        QFETCH(QString, depois);
        // Added for every data row and deleted by the scope guard when the function exits,
        // including an early return from a failed QCOMPARE.
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('ND', '')"));
        const auto remove = qScopeGuard(
            [] { Sql::executa(QStringLiteral("DELETE FROM contascorrente WHERE conta = 'ND'")); });
        // Juros1 starts at 4 and the test types 5, so a 5 in the table shows F5 wrote the row and
        // a 4 shows it was refused.
        defineParametros({{"Juros1", 4}, {"ContaCaixa", guardada}, {"ContaBanco", "BB"}});
        RoteiroTeste rt;
        Tela t;
        QVERIFY(t.mostra());
        // Only CX has a description the box can show; for ND and ZZ the box opens empty.
        QCOMPARE(t.cb("cbcontacaixa")->currentText().isEmpty(), guardada != QLatin1String("CX"));
        t.cb("cbcontacaixa")->setEditText(digitada);
        t.ed("edjuros")->setText(QStringLiteral("5,00"));
        Tela::foco(t.ed("edpathcomvend"));
        t.f5();
        // An empty expectation means no message at all; otherwise exactly the one refusal.
        QCOMPARE(rt.textos(), recusa.isEmpty() ? QStringList() : QStringList{recusa});
        QCOMPARE(parametro("ContaCaixa").toString(), depois);
        QCOMPARE(parametro("Juros1").toDouble(), recusa.isEmpty() ? 5.0 : 4.0);
        // ContaBanco is BB in every row and must never change.
        QCOMPARE(parametro("ContaBanco").toString(), QStringLiteral("BB"));
        // On a refusal, focus goes back to the caixa box.
        if (!recusa.isEmpty())
            QVERIFY(t.cb("cbcontacaixa")->hasFocus());
    }

    // A text that does not convert stops F5 with a message, and nothing is written.
    void f5Recusado_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each refusal in the wording of its field's kind, naming the field.
        QTest::newRow("juros") << "edjuros"
                               << "abc" << MensagemTaxaInvalida("abc", "Juros ( % )");
        // A dot is refused as a decimal separator for rates, in the same wording as "abc".
        QTest::newRow("juros com ponto") << "edjuros"
                                         << "1.5" << MensagemTaxaInvalida("1.5", "Juros ( % )");
        // A negative rate has its own wording, distinct from an unreadable one.
        QTest::newRow("multa negativa") << "edmulta"
                                        << "-2" << MensagemTaxaNegativa("-2", "Multa ( % )");
        // "15.00" is refused for the amount, although gravaF5 stores "1.500,75".
        QTest::newRow("valor setor com ponto")
            << "edvlrsetorpme"
            << "15.00" << MensagemValorInvalido("15.00", "Valor Setor PME");
        // Taxa Adm. takes whole numbers only: a fraction and a negative get the same message.
        QTest::newRow("taxa adm. fracionária") << "edtxadm"
                                               << "2,5" << MensagemInteiroInvalido("2,5", "Taxa Adm. ( % )");
        QTest::newRow("taxa adm. negativa") << "edtxadm"
                                            << "-3" << MensagemInteiroInvalido("-3", "Taxa Adm. ( % )");
        QTest::newRow("gerente") << "edGerSetorAut"
                                 << "X1" << MensagemInteiroInvalido("X1", "Gerente Setor Auto");
        // A lone minus sign counts as unreadable, not as negative.
        QTest::newRow("comissão") << "edcomGA"
                                  << "-" << MensagemTaxaInvalida("-", "Comissão (%)");
        // An account description that matches no account is refused with a message that does not
        // name the box.
        QTest::newRow("conta") << "cbcontabanco"
                               << "BANCO NENHUM"
                               << "Conta não Cadastrada";
    }
    void f5Recusado() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        defineParametros({{"Juros1", 4},
                          {"Multa1", 0},
                          {"txadm", 1},
                          {"GerSetorAut", 0},
                          {"comGA", 1},
                          {"ContaBanco", "BB"}});
        RoteiroTeste rt;
        Tela t;
        QVERIFY(t.mostra());
        if (campo != QLatin1String("edmulta"))
            t.ed("edmulta")->setText(QStringLiteral("7"));
        // Looked up as QWidget because the field may be a text field or a combo box.
        QWidget* w = t.frm.findChild<QWidget*>(campo);
        // Combo boxes take edit text; any other widget is taken to be a QLineEdit.
        if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setEditText(texto);
        else
            static_cast<QLineEdit*>(w)->setText(texto);
        // Leaving the field may already show an on-leave message; limpa then clears it, so only
        // F5's own message is compared.
        Tela::foco(t.ed("edpathcomvend"));
        rt.limpa();
        t.f5();
        QCOMPARE(rt.textos(), QStringList{mensagem});
        QCOMPARE(parametro("Multa1").toDouble(), 0.0);
        QCOMPARE(parametro("Juros1").toDouble(), 4.0);
        // After the refusal, focus is back on the refused field.
        QVERIFY(w->hasFocus());
    }

    // Rates, the amount and the whole number are refused when their field is left, naming it; a
    // well-formed rate shows "0,00".
    void camposAoSair_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        QTest::addColumn<QString>("fica");
        // A refused text stays exactly as typed. A taken rate "1,5" is reformatted to "1,50" when
        // the field is left.
        QTest::newRow("juros com ponto") << "edjuros"
                                         << "1.5" << MensagemTaxaInvalida("1.5", "Juros ( % )") << "1.5";
        QTest::newRow("juros") << "edjuros"
                               << "1,5" << QString() << "1,50";
        QTest::newRow("multa negativa") << "edmulta"
                                        << "-1" << MensagemTaxaNegativa("-1", "Multa ( % )") << "-1";
        QTest::newRow("valor setor") << "edvlrsetorpme"
                                     << "7x5" << MensagemValorInvalido("7x5", "Valor Setor PME") << "7x5";
        QTest::newRow("taxa adm.") << "edtxadm"
                                   << "abc" << MensagemInteiroInvalido("abc", "Taxa Adm. ( % )") << "abc";
        QTest::newRow("comissão") << "edcomGA"
                                  << "1.5" << MensagemTaxaInvalida("1.5", "Comissão (%)") << "1.5";
    }
    void camposAoSair() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        defineParametros({{"GerGeralAut", 0}});
        RoteiroTeste rt;
        Tela t;
        QVERIFY(t.mostra());
        QLineEdit* ed = t.ed(campo.toLatin1().constData());
        Tela::foco(ed);
        // Cleared first, then typed with real key events, so the check sees only this row's text.
        ed->clear();
        QTest::keyClicks(ed, texto);
        // Tab leaves the field, which runs its on-leave check.
        QTest::keyClick(ed, Qt::Key_Tab);
        QCOMPARE(rt.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(ed->text(), fica);
        // Focus stays in the field only when it was refused.
        QCOMPARE(ed->hasFocus(), !mensagem.isEmpty());
    }

    // Checks on leaving a field: the account lists and the producer codes.
    void verificacoesAoSair() {
        RoteiroTeste rt;
        Tela t;
        QVERIFY(t.mostra());
        auto* caixa = t.cb("cbcontacaixa");
        Tela::foco(caixa);
        // A description no account has; leaving the box shows an informational "Atenção" message
        // and returns focus to it.
        caixa->setEditText(QStringLiteral("CAIXA INEXISTENTE"));
        Tela::foco(t.ed("edpathcomvend"));
        QCOMPARE(rt.ultimoTexto(), QStringLiteral("Conta não Cadastrada"));
        QCOMPARE(rt.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(rt.pedidos().last().icone, Mensagens::Icone::Informacao);
        QVERIFY(caixa->hasFocus());
        caixa->setEditText(QStringLiteral("CAIXA GERAL"));
        Tela::foco(t.ed("edpathcomvend"));
        // Still one message: the corrected box shows no further message when it is left.
        QCOMPARE(rt.quantidade(), 1);

        auto* geral = t.ed("edGerGeralAut");
        // A code no supplier has and a text that is not a number both get the same message.
        for (const QString& codigo : {QStringLiteral("99999"), QStringLiteral("abc")}) {
            rt.limpa();
            Tela::foco(geral);
            geral->setText(codigo);
            Tela::foco(t.ed("edpathcomvend"));
            QCOMPARE(rt.textos(), QStringList{"Fornecedor não Localizado"});
            QVERIFY(geral->hasFocus());
        }
        // A valid code: on leaving, the label next to the field shows the supplier's name.
        geral->setText(QString::number(m_gerente1));
        Tela::foco(t.ed("edcomGA"));
        QCOMPARE(t.lb("lbGerGeralAut")->text(), QStringLiteral("GERENTE UM"));
        // Leaving the commission checks the general manager's field again.
        rt.limpa();
        // Focus is on edcomGA here, not on the general field, so this message comes from leaving
        // the commission field, and focus returns to the general field.
        geral->setText(QStringLiteral("88888"));
        Tela::foco(t.ed("edpathcomvend"));
        QCOMPARE(rt.textos(), QStringList{"Fornecedor não Localizado"});
        QVERIFY(geral->hasFocus());

        rt.limpa();
        auto* setor = t.ed("edGerSetorAut");
        // The general field is made valid first, since focus is on it and it is checked when left.
        geral->setText(QString::number(m_gerente1));
        Tela::foco(setor);
        setor->setText(QString::number(m_gerente2));
        Tela::foco(t.ed("edpathcomvend"));
        QCOMPARE(rt.quantidade(), 0);
        QCOMPARE(t.lb("lbGerSetorAut")->text(), QStringLiteral("GERENTE DOIS"));
    }

    // F10 in any field opens the people registry as a pick list: the first pick fills the general
    // manager, the next ones the sector manager; a pick that finds nothing writes nothing.
    void f10Produtor() {
        // Both manager fields start at 0, so the first pick goes to the general manager.
        defineParametros({{"GerGeralAut", 0}, {"GerSetorAut", 0}});
        QString procurado;
        int aberturas = 0;
        // The handler receives the pick-list dialog, shows it, types the sought name, and presses
        // Return on the grid. It returns the dialog's result only if Return closed the dialog, and
        // -1 otherwise.
        instalaExecucaoConsulta([&](QDialog& d) {
            ++aberturas;
            // Assumes the dialog given is the people registry form.
            auto& f = static_cast<TFrmCadFornecedores&>(d);
            if (!mostraAtivo(&f))
                return -1;
            auto* edpesquisa = f.findChild<QLineEdit*>(QStringLiteral("edpesquisa"));
            auto* grade = f.findChild<QTableView*>(QStringLiteral("DBGrid1"));
            Tela::foco(edpesquisa);
            edpesquisa->setText(procurado);
            Tela::foco(grade);
            QTest::keyClick(grade, Qt::Key_Return);
            // A dialog still visible after Return means nothing was picked.
            const int r = f.isVisible() ? -1 : f.result();
            f.close();
            return r;
        });
        Tela t;
        QVERIFY(t.mostra());
        auto* geral = t.ed("edGerGeralAut");
        auto* setor = t.ed("edGerSetorAut");
        QCOMPARE(t.frm.windowTitle(), QStringLiteral("Parâmetros"));

        // A name no supplier has: the dialog opens but leaves the general field empty.
        procurado = QStringLiteral("NINGUEM");
        Tela::foco(t.ed("edjuros"));
        QTest::keyClick(t.ed("edjuros"), Qt::Key_F10);
        QCOMPARE(aberturas, 1);
        QVERIFY(geral->text().isEmpty());

        procurado = QStringLiteral("GERENTE UM");
        // Sent from whatever field has focus, to show that F10 works from any field.
        QTest::keyClick(t.frm.focusWidget(), Qt::Key_F10);
        QCOMPARE(geral->text(), QString::number(m_gerente1));
        QVERIFY(setor->text().isEmpty());

        procurado = QStringLiteral("GERENTE DOIS");
        Tela::foco(t.cb("cbcontabanco"));
        // F10 from a combo box also opens the list. With the general field already filled, this
        // pick fills the sector field.
        QTest::keyClick(t.frm.focusWidget(), Qt::Key_F10);
        QCOMPARE(geral->text(), QString::number(m_gerente1));
        QCOMPARE(setor->text(), QString::number(m_gerente2));
        // One opening per F10.
        QCOMPARE(aberturas, 3);
        // The name label follows when the field is left.
        t.frm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.frm));
        Tela::foco(setor);
        Tela::foco(t.ed("edpathcomvend"));
        // Leaving the field fills the label with the picked supplier's name.
        QCOMPARE(t.lb("lbGerSetorAut")->text(), QStringLiteral("GERENTE DOIS"));
    }

    // The menu entries open these forms: the people registry with each entry's caption and mode.
    void entradasDoMenu_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("modoFuncionario");
        QTest::newRow("produtores") << "Fornecedores1"
                                    << "Cadastro de Produtores/Vendedores"
                                    << "";
        QTest::newRow("fornecedores") << "Fornecedores2"
                                      << "Cadastro de Fornecedores"
                                      << "";
        // Only this entry opens the registry with ModoFuncionario set to "S".
        QTest::newRow("funcionários") << "Funcionrios1"
                                      << "Cadastro de Funcionários"
                                      << "S";
        QTest::newRow("parâmetros") << "Parmetros1"
                                    << "Parâmetros"
                                    << "";
        QTest::newRow("segurado") << "ConsultarSeguradoTerceiro1"
                                  << "Consulta Segurado"
                                  << "";
    }
    void entradasDoMenu() {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        QFETCH(QString, modoFuncionario);
        RoteiroTeste rt;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        // The user is set in the window's own context; the action checked next must be enabled for
        // that user.
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        // Looked up by the entry's name; the QVERIFY below fails if no such action exists or it is
        // disabled.
        QAction* acao = MenuPrincipal::de(janela)->acao(entrada);
        QVERIFY(acao && acao->isEnabled());
        QString aberta, modo;
        // trigger() blocks inside the modal form's event loop. This timer fires in that loop,
        // records the title and, for the registry, its mode, then closes the form so trigger()
        // returns. If no modal form is up, both stay empty and the comparisons fail.
        QTimer::singleShot(100, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberta = w->windowTitle();
            if (auto* f = qobject_cast<TFrmCadFornecedores*>(w))
                modo = f->ModoFuncionario;
            w->close();
        });
        QTimer::singleShot(5000, this, [] { // never hang the run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        // Returns only once the opened form is closed by one of the timers.
        acao->trigger();
        QCOMPARE(aberta, titulo);
        QCOMPARE(modo, modoFuncionario);
        // Opening the form shows no message.
        QCOMPARE(rt.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstParametros)
#include "tst_parametros.moc"
