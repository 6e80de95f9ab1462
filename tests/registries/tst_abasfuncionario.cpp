/*
 * Drives the people registry form TFrmCadFornecedores through its widgets, found by object name,
 * to check the employee tabs, the producers' branch list, the loan statement, the notice letter
 * and the copy into clients. `Tela` holds a session context and a form built on it; each test
 * inserts its own person with `pessoa`, loads it through the search tab with `carrega`, switches
 * tab with `aba`, sets text and moves focus, then checks grid columns, table counts from `conta`,
 * the audit table through `rastros` and documents caught by a report output hook. The database is
 * created once in `initTestCase` and shared by all tests, so `rastros` empties the audit table
 * each time it reads it. `cleanup` removes the report hook after every test, and `RoteiroTeste`
 * answers and records the message boxes.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/RelatoriosFuncionario.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "reports/Relatorio.h"
#include "routines/Digitado.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The employee tabs of the people registry (loans, absences, overtime, producers' branch), the loan
// statement, the notice letter and the copy into the clients.
class TstAbasFuncionario : public QObject {
    Q_OBJECT

    enum Aba { Emprestimo = 3, Faltas = 4, HorasExtras = 5, Filial = 6 };

    // Declaration order matters here: `ctx` is declared before `frm`, so it is built first and the
    // form receives a context that already exists.
    struct Tela {
        ContextoSessao ctx;
        // The form has no parent and lives as long as this `Tela`, so it goes away at the end of
        // each test.
        TFrmCadFornecedores frm{nullptr, ctx};

        // The user is set on the context before the mode is given to the form; `niveis` checks
        // what different users and modes enable.
        Tela(const QString& usuario, ModoCadastro modo = ModoCadastro::Funcionarios) {
            ctx.defineUsuario(usuario);
            frm.defineModo(modo);
        }
        // The default type QLineEdit lets most field lookups omit the template argument.
        template <class T = QLineEdit> T* w(const char* nome) const { return controle<T>(frm, nome); }
        QPushButton* bt(const char* nome) const { return w<QPushButton>(nome); }
        bool mostra() { return mostraAtivo(&frm); }
        // Pending events are processed after the focus change so the handlers the change sets off,
        // such as the ones that store an entry when a field is left, have run before the test
        // checks anything.
        static void foco(QWidget* campo) {
            campo->setFocus();
            QCoreApplication::processEvents();
        }
        // Loads the row of this code as a search by code and Enter on the grid do.
        void carrega(int codigo) {
            // Page 0 is the search page; "rbcodigo" makes the search go by code.
            w<QTabWidget>("PageControl1")->setCurrentIndex(0);
            w<QRadioButton>("rbcodigo")->click();
            // The search field gets focus before its text is set, so moving focus to the grid
            // afterwards is a real exit from that field.
            foco(w("edpesquisa"));
            w("edpesquisa")->setText(QString::number(codigo));
            foco(w<QTableView>("DBGrid1"));
            frm.PreencheFornecedor();
        }
        // Processing events after the page change lets what the new page shows on entry run before
        // the next step.
        void aba(Aba a) {
            w<QTabWidget>("PageControl1")->setCurrentIndex(int(a));
            QCoreApplication::processEvents();
        }
        // Types into a field and leaves it for `proximo`.
        void digitaESai(const char* campo, const QString& texto, const char* proximo) {
            foco(w(campo));
            w(campo)->setText(texto);
            foco(w<QWidget>(proximo));
        }
        // Reads the display text of column `c` in every row of the grid's model; an empty model
        // yields an empty list.
        QStringList coluna(const char* grade, int c) const {
            QStringList r;
            QAbstractItemModel* m = w<QTableView>(grade)->model();
            for (int i = 0; i < m->rowCount(); ++i)
                r << m->index(i, c).data().toString();
            return r;
        }
        // A double click on a row of a list.
        void duploClique(const char* grade, int linha) {
            auto* g = w<QTableView>(grade);
            const QRect r = g->visualRect(g->model()->index(linha, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        }
    };

    // Builds the INSERT column by column: "nome" is bound, "tipo" 'F' and "ativo" 'S' are
    // literals, and each `extra` key becomes a column with a bound value taken in the map's key
    // order. Example: `pessoa("X", {{"situacao", "F"}})` runs INSERT INTO fornecedores
    // (nome,tipo,ativo,situacao) VALUES (?,'F','S',?) with values X and F, and returns the new
    // row's id.
    static int pessoa(const QString& nome, const QVariantMap& extra = {}) {
        QStringList nomes{QStringLiteral("nome"), QStringLiteral("tipo"), QStringLiteral("ativo")};
        QStringList marcas{QStringLiteral("?"), QStringLiteral("'F'"), QStringLiteral("'S'")};
        QVariantList valores{nome};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            nomes << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (%1) VALUES (%2)")
                         .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                     valores);
        return int(Sql::ultimoId());
    }
    // Counts the rows of `tabela` that belong to this employee; the table name goes into the SQL
    // text and the code is bound.
    static int conta(const QString& tabela, int funcionario) {
        return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE funcionario = ?").arg(tabela),
                          {funcionario})
            .toInt();
    }
    // The audit rows written since the last call, as "rotina|operacao|historico|valor|obs" (then cleared).
    static QStringList rastros() {
        QStringList r;
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, valor, obs FROM rastro"));
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          QString::number(q.value(3).toDouble()), q.value(4).toString());
        // Deleting every audit row makes the next call see only rows written after this one; tests
        // also call this just to clear the table.
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        return r;
    }

    // Codes of the two companies inserted in `initTestCase`, used by the branch list and the
    // letterhead checks.
    int m_matriz = 0, m_norte = 0;

private slots:
    // Runs once for the whole class; every later test works on this database.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The levels are what `niveis_data` depends on: ANA has "rh" 5, CAIO 3, DUDA 1, and EDU
        // has "rh" 4 with "cadastro" 2.
        Sql::executa(QStringLiteral(
            "INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh) VALUES "
            "('ANA', '', '5', '5', '5'), ('CAIO', '', '5', '5', '3'), ('DUDA', '', '5', '5', '1'), "
            "('EDU', '', '2', '5', '4')"));
        // The city of MATRIZ is what the notice letter's place and date begin with in
        // `avisoPrevio`.
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome, cidade) VALUES ('MATRIZ', 'SAO LUIS')"));
        m_matriz = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO empresas (nome, cidade) VALUES ('FILIAL NORTE', 'IMPERATRIZ')"));
        m_norte = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after every test; the hooks capture locals by reference, so without this a later report
    // would write into a list that no longer exists.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // Loans: credit adds, debit subtracts; the amount empties and the date stays; a delete (after its
    // question) recomputes the later balances; the statement lists the entries.
    void emprestimos() {
        // Worked example of the balances below: a credit of 100 gives 100, a second credit of
        // 100,00 gives 200, and a debit of 50 gives 150.
        const int f = pessoa(QStringLiteral("LUCAS LOPES"), {{"situacao", "F"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        t.aba(Emprestimo);
        // The loan page's labels show the code and name of the loaded person.
        QCOMPARE(t.w<QLabel>("lbcodigoI")->text(), QString::number(f));
        QCOMPARE(t.w<QLabel>("lbnomeI")->text(), QStringLiteral("LUCAS LOPES"));
        // The loan list is shown because ANA has "rh" level 5.
        QVERIFY(t.w<QTableView>("DBGrid2")->isVisible());

        t.foco(t.w("medataE"));
        t.w("medataE")->setText(QStringLiteral("10/01/2024"));
        // The first "100" is stored when the field is left for "rbc": the amount empties, the date
        // stays and focus goes back to the date.
        t.digitaESai("edvalorE", QStringLiteral("100"), "rbc");
        QCOMPARE(t.w("edvalorE")->text(), QString());
        QCOMPARE(t.w("medataE")->text(), QStringLiteral("10/01/2024"));
        QCOMPARE(QApplication::focusWidget(), t.w("medataE"));
        t.digitaESai("edvalorE", QStringLiteral("100,00"), "rbc");
        // Picking "rbd" makes the next entry a debit.
        t.w<QRadioButton>("rbd")->setChecked(true);
        t.digitaESai("edvalorE", QStringLiteral("50"), "rbc");
        QCOMPARE(t.coluna("DBGrid2", 3), QStringList({"100,00", "200,00", "150,00"}));
        QCOMPARE(t.coluna("DBGrid2", 2), QStringList({"", "", "50,00"}));
        // After storing, the current row of the list is the last entry.
        QCOMPARE(t.w<QTableView>("DBGrid2")->currentIndex().row(), 2);
        // The amount is in the value column and the side, CREDITO or DEBITO, in "obs".
        QCOMPARE(rastros(),
                 QStringList({"EMPRESTIMO|I|LUCAS LOPES|100|CREDITO", "EMPRESTIMO|I|LUCAS LOPES|100|CREDITO",
                              "EMPRESTIMO|I|LUCAS LOPES|50|DEBITO"}));

        // The statement.
        QList<Relatorio::Documento> docs;
        // Captures the document in `docs` instead of sending it to its destination.
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });
        // "BitBtn2" produces the loan statement.
        t.bt("BitBtn2")->click();
        QCOMPARE(docs.size(), 1);
        const Relatorio::Documento& doc = docs.first();
        QCOMPARE(doc.papel, Relatorio::Papel::A4);
        QCOMPARE(doc.orientacao, Relatorio::Orientacao::Retrato);
        const QStringList textos = doc.textos();
        for (const char* s : {"EXTRATO EMPRÉSTIMO", "Data", "Crédito", "Débito", "Saldo", "LUCAS LOPES"})
            QVERIFY2(textos.contains(QString::fromUtf8(s)), s);
        // One detail band per entry; the third reads date, empty credit, debit 50,00 and balance
        // 150,00.
        const QList<Relatorio::BandaImpressa> detalhes = doc.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), 3);
        QCOMPARE(detalhes[2].textos(), QStringList({"10/01/2024", "", "50,00", "150,00"}));
        // The summary band carries the employee name in the field "resumo.nome".
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto(QStringLiteral("resumo.nome")),
                 QStringLiteral("LUCAS LOPES"));
        // The PDF goes into a temporary folder that is removed when `pasta` goes out of scope; a
        // non-empty file is all that is checked.
        QTemporaryDir pasta;
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(doc, pasta.filePath("extrato.pdf"), &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pasta.filePath("extrato.pdf")).size() > 0);

        // Delete of the second entry: No keeps it, Yes removes it and the third follows the first.
        roteiro.responde(Mensagens::Nao);
        t.duploClique("DBGrid2", 1);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        // All three entries are still stored after the refusal.
        QCOMPARE(conta(QStringLiteral("emprestimos"), f), 3);
        roteiro.responde(Mensagens::Sim);
        t.duploClique("DBGrid2", 1);
        // Both confirmation questions, the refused one and the accepted one, are counted.
        QCOMPARE(roteiro.quantidade(), 2);
        // With the second credit gone the third balance is recomputed from the first: 100 minus 50
        // gives 50,00.
        QCOMPARE(t.coluna("DBGrid2", 3), QStringList({"100,00", "50,00"}));
        // The delete writes an "E" audit row carrying the removed entry's amount and side.
        QCOMPARE(rastros(), QStringList({"EMPRESTIMO|E|LUCAS LOPES|100|CREDITO"}));
        // After the delete, focus goes back to the loan date.
        QCOMPARE(QApplication::focusWidget(), t.w("medataE"));
    }

    // No statement for an empty loan list.
    void extratoVazio() {
        // The loan page is never opened; the statement button is clicked straight after loading.
        const int f = pessoa(QStringLiteral("SEM EMPRESTIMO"), {{"situacao", "F"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        int vistos = 0;
        Relatorio::instalaSaida([&](const Relatorio::Documento&, Relatorio::Destino) { ++vistos; });
        t.bt("BitBtn2")->click();
        QCOMPARE(vistos, 0);
        // The statement definition also builds no pages from an empty list when called directly.
        QVERIFY(DefinicaoExtratoEmprestimo(QStringLiteral("X")).monta({}).paginas.isEmpty());
    }

    // Absences: an empty days field stores one day "F"; "FJ" only when the justification is left with
    // text.
    void faltas() {
        // Worked case: leaving the days field empty stores one absence of type "F" with quantity
        // 1.
        const int f = pessoa(QStringLiteral("MARIA"), {{"situacao", "F"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        t.aba(Faltas);
        QCOMPARE(t.w<QLabel>("lbnomeII")->text(), QStringLiteral("MARIA"));
        t.foco(t.w("medatafalta"));
        t.w("medatafalta")->setText(QStringLiteral("03/02/2024"));
        // The empty days field is left for the notes field, which stores the absence.
        t.digitaESai("edqtdF", QString(), "edobsF");
        QCOMPARE(t.coluna("DBGrid3", 1), QStringList({"F"}));
        QCOMPARE(t.coluna("DBGrid3", 2), QStringList({"1"}));
        QCOMPARE(t.w("edqtdF")->text(), QString());
        QCOMPARE(t.w("medatafalta")->text(), QStringLiteral("03/02/2024"));

        // "rbfaltaJ" makes the next absence a justified one, "FJ".
        t.w<QRadioButton>("rbfaltaJ")->setChecked(true);
        t.digitaESai("edqtdF", QStringLiteral("0,5"), "edobsF");
        // Leaving the days field while justified stores nothing and keeps "0,5" in the field.
        QCOMPARE(t.w("edqtdF")->text(), QStringLiteral("0,5"));
        t.digitaESai("edobsF", QString(), "BitBtn5");
        // Leaving an empty justification still stores nothing: one row, the earlier "F".
        QCOMPARE(conta(QStringLiteral("faltasfunc"), f), 1);
        // With text in the justification the "FJ" entry of 0,5 days is stored and the notes field
        // empties.
        t.digitaESai("edobsF", QStringLiteral("ATESTADO MEDICO"), "BitBtn5");
        QCOMPARE(t.coluna("DBGrid3", 1), QStringList({"F", "FJ"}));
        QCOMPARE(t.coluna("DBGrid3", 2), QStringList({"1", "0,5"}));
        QCOMPARE(t.coluna("DBGrid3", 3), QStringList({"", "ATESTADO MEDICO"}));
        QCOMPARE(t.w("edobsF")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), t.w("medatafalta"));
        // The audit value is "0" because these rows have no amount; "historico" is name and days,
        // "obs" is the type, plus " - " and the justification for "FJ".
        QCOMPARE(rastros(),
                 QStringList({"FALTAS|I|MARIA - 1|0|F", "FALTAS|I|MARIA - 0,5|0|FJ - ATESTADO MEDICO"}));

        // The first row, the plain "F", is the one removed; its delete row carries "F - " with an
        // empty justification.
        roteiro.responde(Mensagens::Sim);
        t.duploClique("DBGrid3", 0);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(t.coluna("DBGrid3", 1), QStringList({"FJ"}));
        QCOMPARE(rastros(), QStringList({"FALTAS|E|MARIA - 1|0|F - "}));
    }

    // Overtime: stored on leaving the hours; the date empties and shows today again on entry.
    void horasExtras() {
        // The hours are stored when the field is left for "BitBtn4".
        const int f = pessoa(QStringLiteral("PEDRO"), {{"situacao", "F"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        t.aba(HorasExtras);
        t.foco(t.w("medataHE"));
        t.w("medataHE")->setText(QStringLiteral("05/01/2024"));
        t.digitaESai("edqtdHE", QStringLiteral("2,5"), "BitBtn4");
        QCOMPARE(t.coluna("DBGrid4", 0), QStringList({"05/01/2024"}));
        QCOMPARE(t.coluna("DBGrid4", 1), QStringList({"2,5"}));
        QCOMPARE(t.w("edqtdHE")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), t.w("medataHE"));
        // After storing, the date field shows today's date in dd/MM/yyyy.
        QCOMPARE(t.w("medataHE")->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // For overtime, "historico" is name and hours and "obs" the date of the entry.
        QCOMPARE(rastros(), QStringList({"Horas Extras|I|PEDRO - 2,5|0|05/01/2024"}));
        roteiro.responde(Mensagens::Sim);
        t.duploClique("DBGrid4", 0);
        // One question only: the confirmation of the delete.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("horasextras"), f), 0);
        QCOMPARE(rastros(), QStringList({"Horas Extras|E|PEDRO - 2,5|0|05/01/2024"}));
    }

    // A double click deleting a loan, an absence or an overtime row another station (the mariadb client, a
    // process of its own) deleted since the list showed it: told, nothing written, and the lists then show
    // the rows as stored; a delete from there is written.
    void excluidoEmOutraEstacao_data() {
        // One row per list; each names the page, the table behind it, its grid and the message
        // expected after the confirmation.
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("empréstimo") << int(Emprestimo) << "emprestimos"
                                    << "DBGrid2"
                                    << "O empréstimo de 05/01/2024 foi excluído em outra estação.";
        QTest::newRow("falta") << int(Faltas) << "faltasfunc"
                               << "DBGrid3"
                               << "A falta de 05/01/2024 foi excluída em outra estação.";
        QTest::newRow("hora extra") << int(HorasExtras) << "horasextras"
                                    << "DBGrid4"
                                    << "A hora extra de 05/01/2024 foi excluída em outra estação.";
    }
    void excluidoEmOutraEstacao() {
        QFETCH(int, aba);
        QFETCH(QString, tabela);
        QFETCH(QString, grade);
        QFETCH(QString, recusa);
        const int f = pessoa(QStringLiteral("RITA"), {{"situacao", "F"}});
        // Picks the columns each table needs besides employee and date: loans get credit and
        // balance 100, absences 1 day of type 'F', overtime 2 hours.
        const QString colunas = tabela == QLatin1String("emprestimos")  ? QStringLiteral("credito, saldo")
                                : tabela == QLatin1String("faltasfunc") ? QStringLiteral("qtd, tipo")
                                                                        : QStringLiteral("qtd");
        const QString valores = tabela == QLatin1String("emprestimos")  ? QStringLiteral("100, 100")
                                : tabela == QLatin1String("faltasfunc") ? QStringLiteral("1, 'F'")
                                                                        : QStringLiteral("2");
        // Two rows, dated the 5th and the 6th, so the list shows two rows and the first one can be
        // deleted elsewhere.
        for (const char* data : {"2024-01-05", "2024-01-06"})
            Sql::executa(QStringLiteral("INSERT INTO %1 (funcionario, data, %2) VALUES (?, ?, %3)")
                             .arg(tabela, colunas, valores),
                         {f, QLatin1String(data)});
        // The lowest code belongs to the row of the 5th, the first inserted.
        const int primeiro =
            Sql::valor(QStringLiteral("SELECT MIN(codigo) FROM %1 WHERE funcionario = ?").arg(tabela), {f})
                .toInt();
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        t.aba(Aba(aba));
        const QByteArray nomeGrade = grade.toLatin1();
        QCOMPARE(t.coluna(nomeGrade.constData(), 0), QStringList({"05/01/2024", "06/01/2024"}));
        // The delete runs in a separate client process, outside this connection, while the form
        // still lists the row; exit code 0 is expected.
        QCOMPARE(TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.%2 WHERE codigo = %3")
                                                 .arg(TestSupport::nomeBanco(), tabela)
                                                 .arg(primeiro)),
                 0);
        // Clearing the audit table here makes the later checks see only what the form writes.
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        roteiro.responde(Mensagens::Sim);
        t.duploClique(nomeGrade.constData(), 0);
        // The confirmation is asked first and the refusal message follows.
        QCOMPARE(roteiro.textos(), QStringList({QStringLiteral("Deseja excluir o registro?"), recusa}));
        QVERIFY(rastros().isEmpty());
        // After the refusal the list is reloaded and shows only the row still stored.
        QCOMPARE(t.coluna(nomeGrade.constData(), 0), QStringList({"06/01/2024"}));
        // The recorded messages are cleared and a new answer given, so the next delete is checked
        // on its own.
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        t.duploClique(nomeGrade.constData(), 0);
        QCOMPARE(roteiro.textos(), QStringList({QStringLiteral("Deseja excluir o registro?")}));
        // This delete, of the row that still existed, is stored and leaves none of this employee's
        // rows.
        QCOMPARE(conta(tabela, f), 0);
        QCOMPARE(rastros().size(), 1);
    }

    // A text that holds no number, or a date still invalid when the entry is stored: the message, the
    // focus in the field, nothing stored.
    void recusas_data() {
        // Each row gives the page, the date left in its date field, the field typed into, the
        // text, the expected message and the widget that must then have focus.
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // Amounts and quantities are refused in the one wording of an amount, naming the field.
        QTest::newRow("loan amount") << int(Emprestimo) << "10/01/2024"
                                     << "edvalorE"
                                     << "abc" << MensagemValorInvalido("abc", "Valor") << "edvalorE";
        // A point is refused as a decimal mark; the accepted amounts use a comma, as "100,00" does
        // in `emprestimos`.
        QTest::newRow("loan amount with a point")
            << int(Emprestimo) << "10/01/2024"
            << "edvalorE"
            << "15.00" << MensagemValorInvalido("15.00", "Valor") << "edvalorE";
        QTest::newRow("negative loan amount")
            << int(Emprestimo) << "10/01/2024"
            << "edvalorE"
            << "-5,00" << MensagemValorNegativo("-5,00", "Valor") << "edvalorE";
        // An impossible date is refused with focus sent to the date field, not to the amount.
        QTest::newRow("loan date") << int(Emprestimo) << "31/02/2024"
                                   << "edvalorE"
                                   << "10"
                                   << "Data Inválida!"
                                   << "medataE";
        QTest::newRow("absence days") << int(Faltas) << "10/01/2024"
                                      << "edqtdF"
                                      << "x" << MensagemValorInvalido("x", "Dias") << "edqtdF";
        QTest::newRow("absence days with a point")
            << int(Faltas) << "10/01/2024"
            << "edqtdF"
            << "1.5" << MensagemValorInvalido("1.5", "Dias") << "edqtdF";
        QTest::newRow("absence date") << int(Faltas) << "30/02/2024"
                                      << "edqtdF"
                                      << "2"
                                      << "Data Inválida!"
                                      << "medatafalta";
        QTest::newRow("overtime hours") << int(HorasExtras) << "10/01/2024"
                                        << "edqtdHE"
                                        << "-" << MensagemValorInvalido("-", "Horas") << "edqtdHE";
        QTest::newRow("negative overtime hours") << int(HorasExtras) << "10/01/2024"
                                                 << "edqtdHE"
                                                 << "-2" << MensagemValorNegativo("-2", "Horas") << "edqtdHE";
        QTest::newRow("overtime date") << int(HorasExtras) << "99/99/2024"
                                       << "edqtdHE"
                                       << "3"
                                       << "Data Inválida!"
                                       << "medataHE";
    }
    // Each row inserts a new person, so the counts at the end see only this row's entries.
    void recusas() {
        QFETCH(int, aba);
        QFETCH(QString, data);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        const int f = pessoa(QStringLiteral("RECUSA"), {{"situacao", "F"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        QVERIFY(t.mostra());
        t.carrega(f);
        t.aba(Aba(aba));
        const QByteArray c = campo.toLatin1();
        // The date field that belongs to the chosen page.
        const char* campoData = aba == Emprestimo ? "medataE" : aba == Faltas ? "medatafalta" : "medataHE";
        // Focus goes into the checked field before the date is set, so the date is never left and
        // is checked only when the entry is stored.
        t.foco(t.w(c.constData()));
        t.w(campoData)->setText(data); // typed earlier, still as it was left
        t.w(c.constData())->setText(texto);
        // Moving focus to a button of the page leaves the field, which is what starts the check.
        t.foco(t.w<QWidget>(aba == Emprestimo ? "BitBtn8" : aba == Faltas ? "BitBtn5" : "BitBtn4"));
        QCOMPARE(roteiro.textos(), QStringList({mensagem}));
        // The refusal is shown with the error icon.
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(QApplication::focusWidget(), t.w(foco.toLatin1().constData()));
        // All three tables are checked, so a refusal on one page cannot have stored on another.
        for (const char* tabela : {"emprestimos", "faltasfunc", "horasextras"})
            QCOMPARE(conta(QLatin1String(tabela), f), 0);
        QCOMPARE(rastros(), QStringList());
    }

    // Entries follow the `rh` level as "Novo" does, deletes as "Excluir"; the loan list and statement
    // only at "5"; "Atualizar" follows "Alterar" of the level of the mode.
    void niveis_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("inclui");
        QTest::addColumn<bool>("lista");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<bool>("atualiza");
        // The mode goes into the data as an int and is turned back into ModoCadastro in `niveis`.
        const int prod = int(ModoCadastro::Produtores), func = int(ModoCadastro::Funcionarios);
        QTest::newRow("rh 5") << "ANA" << prod << true << true << true << true;
        QTest::newRow("rh 3") << "CAIO" << func << true << false << false << true;
        QTest::newRow("rh 1: read-only") << "DUDA" << func << false << false << false << true;
        QTest::newRow("rh 4, cadastro 2") << "EDU" << prod << true << false << true << false;
    }
    // Worked case "rh 4, cadastro 2": EDU can enter and delete but sees no loan list and cannot
    // use "Atualizar" in producers' mode.
    void niveis() {
        QFETCH(QString, usuario);
        QFETCH(int, modo);
        QFETCH(bool, inclui);
        QFETCH(bool, lista);
        QFETCH(bool, exclui);
        QFETCH(bool, atualiza);
        const int f = pessoa(QStringLiteral("NIVEL"), {{"situacao", "F"}});
        // One stored absence gives the delete check a row to double-click.
        Sql::executa(
            QStringLiteral(
                "INSERT INTO faltasfunc (funcionario, data, qtd, tipo) VALUES (?, '2024-01-02', 1, 'F')"),
            {f});
        RoteiroTeste roteiro;
        Tela t(usuario, ModoCadastro(modo));
        QVERIFY(t.mostra());
        t.carrega(f);
        // The loan page is shown because isVisible of its grid and statement button needs their
        // page on screen; isEnabled of the other pages' fields does not.
        t.aba(Emprestimo);
        QCOMPARE(t.w("edvalorE")->isEnabled(), inclui);
        QCOMPARE(t.w("edqtdF")->isEnabled(), inclui);
        QCOMPARE(t.w("medataHE")->isEnabled(), inclui);
        QCOMPARE(t.w<QTableView>("DBGrid2")->isVisible(), lista);
        QCOMPARE(t.bt("BitBtn2")->isVisible(), lista);
        QCOMPARE(t.bt("BitBtn7")->isEnabled(), atualiza);
        t.aba(Faltas);
        // The answer is No, so even where the delete is allowed the row stays; only whether the
        // question was asked is measured.
        roteiro.responde(Mensagens::Nao);
        t.duploClique("DBGrid3", 0);
        QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
        roteiro.limpa();
        QCOMPARE(conta(QStringLiteral("faltasfunc"), f), 1);
        // Called only to empty the audit table for the tests that follow.
        rastros();
    }

    // "Atualizar" gives the producer the branch and moves one row down; unknown branch names write
    // nothing; the search grid's keys do nothing in the producer list.
    void filialProdutores() {
        // Every person inserted so far is given function ADM, so only the three new ones below
        // appear in the producers' list, as the next check shows.
        Sql::executa(QStringLiteral("UPDATE fornecedores SET funcao = 'ADM'"));
        const int a = pessoa(QStringLiteral("ALFA"), {{"funcao", "VENDEDOR"}, {"empresa", 0}});
        const int b = pessoa(QStringLiteral("BETA"), {{"funcao", "VENDEDORA"}, {"empresa", 0}});
        const int c = pessoa(QStringLiteral("GAMA"), {{"funcao", "VEND"}, {"empresa", 0}});
        // This name sorts before ALFA and has function ADM; the list check shows it is left out.
        pessoa(QStringLiteral("AAA NAO VENDE"), {{"funcao", "ADM"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Produtores);
        QVERIFY(t.mostra());
        t.aba(Filial);
        auto* grade = t.w<QTableView>("DBGrid5");
        // "RadioButton5" loads the producers' list into "DBGrid5".
        t.w<QRadioButton>("RadioButton5")->click();
        QCOMPARE(t.coluna("DBGrid5", 1), QStringList({"ALFA", "BETA", "GAMA"}));
        // The branch box offers every company of the table.
        QCOMPARE(t.w<QComboBox>("cbfilial2")->count(),
                 Sql::valor(QStringLiteral("SELECT COUNT(*) FROM empresas")).toInt());
        // Reads the company code stored for a person.
        const auto empresa = [](int codigo) {
            return Sql::valor(QStringLiteral("SELECT empresa FROM fornecedores WHERE codigo = ?"), {codigo})
                .toInt();
        };

        // The grid's keys act on nothing.
        for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F12, Qt::Key_F5, Qt::Key_Return}) {
            t.foco(grade);
            QTest::keyClick(grade, k);
        }
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {},
                           grade->visualRect(grade->model()->index(0, 1)).center());
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(t.frm.isVisible());
        QCOMPARE(t.coluna("DBGrid5", 1), QStringList({"ALFA", "BETA", "GAMA"}));
        // No person was deactivated by any of those keys.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores WHERE ativo = 'S'")).toInt(),
                 Sql::valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores")).toInt());

        // Starts from the first row, ALFA.
        PosicionaLinha(grade, 0);
        // A name that is not in the companies table writes nothing and the current row does not
        // move.
        t.w<QComboBox>("cbfilial2")->setEditText(QStringLiteral("NENHUMA"));
        t.bt("BitBtn7")->click();
        QCOMPARE(empresa(a), 0);
        QCOMPARE(grade->currentIndex().row(), 0);

        // A known branch is stored for the current person and the grid moves one row down.
        t.w<QComboBox>("cbfilial2")->setEditText(QStringLiteral("FILIAL NORTE"));
        t.bt("BitBtn7")->click();
        QCOMPARE(empresa(a), m_norte);
        QCOMPARE(grade->currentIndex().row(), 1);
        // The same branch is given to BETA, now current.
        t.bt("BitBtn7")->click();
        QCOMPARE(empresa(b), m_norte);
        QCOMPARE(grade->currentIndex().row(), 2);
        t.w<QComboBox>("cbfilial2")->setEditText(QStringLiteral("MATRIZ"));
        // On the last row the branch is stored and the row stays at 2, there being none below.
        t.bt("BitBtn7")->click();
        QCOMPARE(empresa(c), m_matriz);
        QCOMPARE(grade->currentIndex().row(), 2);
        // Column 2 of the list shows the stored company codes.
        QCOMPARE(t.coluna("DBGrid5", 2), QStringList({QString::number(m_norte), QString::number(m_norte),
                                                      QString::number(m_matriz)}));
        // Branch changes write no audit rows.
        QCOMPARE(rastros(), QStringList());
    }

    // The notice letter: with no employee a message; otherwise the letter of the shown employee, with
    // the current branch's name and city and the hiring date as shown.
    void avisoPrevio() {
        const int f = pessoa(QStringLiteral("JOANA DIAS"), {{"situacao", "F"},
                                                            {"dtadmissao", QDate(2019, 3, 15)},
                                                            {"departamento", "VENDAS"},
                                                            {"ctps", "12345/001"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"));
        // The current branch is MATRIZ, so the letterhead uses its name and its city SAO LUIS.
        t.ctx.defineFilial(m_matriz, QStringLiteral("MATRIZ"));
        QVERIFY(t.mostra());
        // The letter's button is hidden and disabled, so the letter is asked for through
        // AvisoPrevio directly.
        QVERIFY(!t.bt("BitBtn3")->isVisible());
        QVERIFY(!t.bt("BitBtn3")->isEnabled());
        QList<Relatorio::Documento> docs;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { docs << d; });

        // With no employee loaded an information message is shown, the search page stays current
        // and no document is made.
        t.frm.AvisoPrevio();
        QCOMPARE(roteiro.textos(), QStringList({"Consulte um Funcionário(a)!"}));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(t.w<QTabWidget>("PageControl1")->currentIndex(), 0);
        QVERIFY(docs.isEmpty());
        roteiro.limpa();

        t.carrega(f);
        t.frm.AvisoPrevio();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(docs.size(), 1);
        // The search grid holds only the loaded employee.
        QCOMPARE(t.w<QTableView>("DBGrid1")->model()->rowCount(), 1);
        const Relatorio::Documento& doc = docs.first();
        QCOMPARE(doc.papel, Relatorio::Papel::A4);
        QCOMPARE(doc.orientacao, Relatorio::Orientacao::Retrato);
        QCOMPARE(doc.paginas.size(), 1);
        const Relatorio::BandaImpressa carta = doc.bandas(Relatorio::TipoBanda::CabecalhoPagina).first();
        QCOMPARE(carta.texto(QStringLiteral("titulo")), QStringLiteral("AVISO PREVIO DO EMPREGADO"));
        QCOMPARE(carta.texto(QStringLiteral("empresa")), QStringLiteral("MATRIZ"));
        // "localdata" begins with the branch city, followed by the date.
        QVERIFY(carta.texto(QStringLiteral("localdata")).startsWith(QStringLiteral("SAO LUIS, ")));
        QVERIFY(carta.textos().contains(QStringLiteral("NESTA")));
        QVERIFY(carta.textos().contains(QStringLiteral("Prezados Senhores,")));
        QVERIFY(carta.textos().contains(QStringLiteral("Atenciosamente")));
        QVERIFY(carta.textos().contains(QStringLiteral("Funcionário(a)")));
        // The hiring date inserted as 2019-03-15 appears in the paragraph as 15/03/2019.
        QVERIFY(
            carta.texto(QStringLiteral("qrtexto")).contains(QStringLiteral("desde 15/03/2019. Assim sendo")));
        const QStringList detalhe = doc.bandas(Relatorio::TipoBanda::Detalhe).first().textos();
        for (const char* s : {"Nome completo do funcionário(a) :", "JOANA DIAS", "VENDAS", "CTPS / Série :",
                              "12345/001", "ciente da empresa: _____ / _____ / ________", "ass. empregador"})
            QVERIFY2(detalhe.contains(QString::fromUtf8(s)), s);
        QTemporaryDir pasta;
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(doc, pasta.filePath("aviso.pdf"), &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pasta.filePath("aviso.pdf")).size() > 0);
    }

    // The letter's paragraph as written, and the letterhead of a branch that does not exist.
    void textoAvisoPrevio() {
        // The comparison is exact, so every character of this text, spacing included, must match
        // what TextoAvisoPrevio returns.
        QCOMPARE(
            TextoAvisoPrevio(QStringLiteral("01/02/2020")),
            QStringLiteral(
                "Por motivo de ordem particular venho pela presente comunicar à V.  Sas., em caráter "
                "irrevogável e irretratável, que a partir de 0 dias contados a partir do dia subsequente "
                "a esta data deixarei por minha livre e espontânea vontade, o emprego que ocupo nesta "
                "empresa desde 01/02/2020. Assim sendo, queiram receber esta para os efeitos previstos  "
                "nas  disposiçöes legais vigentes. Sem outro motivo para o momento, firmo-me"));
        // The letterhead of an existing company gives its name and city.
        const TimbreFilial t = TimbreDaFilial(m_norte);
        QCOMPARE(t.nome, QStringLiteral("FILIAL NORTE"));
        QCOMPARE(t.cidade, QStringLiteral("IMPERATRIZ"));
        // A company code with no row gives an empty name.
        QVERIFY(TimbreDaFilial(999999).nome.isEmpty());
    }

    // "Cliente": the question, then the client row; a second copy finds it already there.
    void copiaEmCliente() {
        // The person's "cpf" becomes the client's "cnpj_cpf", and its city is copied too.
        const int f = pessoa(QStringLiteral("RITA COSTA"), {{"cpf", "52998224725"}, {"cidade", "CAXIAS"}});
        RoteiroTeste roteiro;
        Tela t(QStringLiteral("ANA"), ModoCadastro::Fornecedores);
        QVERIFY(t.mostra());
        // The client button is hidden in this mode, so the copy is asked for through CopiaCliente
        // directly.
        QVERIFY(!t.bt("btCliente")->isVisible());
        t.frm.CopiaCliente(); // no row shown: nothing
        QCOMPARE(roteiro.quantidade(), 0);
        t.carrega(f);
        const auto clientes = [] {
            return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE cnpj_cpf = '52998224725'"))
                .toInt();
        };
        // With No the client table gets no row.
        roteiro.responde(Mensagens::Nao);
        t.frm.CopiaCliente();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Inserir o Fornecedor em Cliente?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(clientes(), 0);
        // With Yes one client row is written, with the city, and one "CLIENTE" audit row.
        roteiro.responde(Mensagens::Sim);
        t.frm.CopiaCliente();
        QCOMPARE(clientes(), 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT cidade FROM clientes WHERE cnpj_cpf = '52998224725'"))
                     .toString(),
                 QStringLiteral("CAXIAS"));
        QCOMPARE(rastros(), QStringList({"CLIENTE|I|RITA COSTA|0|Cliente Inserido Via Cad. Fornecedor"}));
        // A second copy of the same person is refused with the message "Cliente já Inserido",
        // adding no row and no audit entry.
        roteiro.responde(Mensagens::Sim);
        t.frm.CopiaCliente();
        QCOMPARE(roteiro.textos().last(), QStringLiteral("Cliente já Inserido"));
        QCOMPARE(clientes(), 1);
        QCOMPARE(rastros(), QStringList());
    }
};

// The class carries Q_OBJECT and is defined in this .cpp, so the generated moc file is included
// right after the macro that runs the tests.
QUORVEL_TEST_MAIN(TstAbasFuncionario)
#include "tst_abasfuncionario.moc"
