/*
 * Tests the audit-trail viewer: the ConsultaRastro query and its batched reader, the TFrmRastro
 * form with its field checks and grid, the report built from its rows, and the menu entry that
 * opens it. initTestCase creates the database, three users and eleven audit rows: nine in March
 * 2024 and one on each day just outside it, which every test reads. The Tela helper builds a form
 * on its own session for user ANA and finds its widgets by object name. Tests that print install a
 * capturing output with Relatorio::instalaSaida, and cleanup removes it after each slot. The last
 * two slots add bulk rows and delete them; zMuitasLinhas has to run last, which holds because
 * QtTest runs slots in declaration order.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "reports/FonteEmLotes.h"
#include "reports/Relatorio.h"
#include "routines/Digitado.h"
#include "routines/TextoValor.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "shell/UnitFrmRastro.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The most rows a report once laid out before it asked for a shorter period.
constexpr int LimiteAntigoDeLinhas = 100000;

// The audit viewer: its filters, its field checks and its report.
class TstRastro : public QObject {
    Q_OBJECT

    struct Tela {
        // Declared before frm because frm is built with a reference to it, and members are
        // constructed in declaration order.
        ContextoSessao ctx;
        TFrmRastro frm{nullptr, ctx};
        // Filled in the constructor by findChild, which gives null for a name the form lacks; the
        // tests use these pointers without checking them.
        QLineEdit* inicial;
        QLineEdit* final;
        QComboBox* operador;
        QComboBox* operacao;
        QLineEdit* rotina;
        QLineEdit* historico;
        QLineEdit* valor;
        QLineEdit* obs;
        QPushButton* filtrar;
        QPushButton* relatorio;
        QTableView* grade;

        Tela() {
            // The session user is set here, after frm has already been constructed from ctx.
            ctx.defineUsuario(QStringLiteral("ANA"));
            inicial = frm.findChild<QLineEdit*>(QStringLiteral("medatainicial"));
            final = frm.findChild<QLineEdit*>(QStringLiteral("medatafinal"));
            operador = frm.findChild<QComboBox*>(QStringLiteral("cboperador"));
            operacao = frm.findChild<QComboBox*>(QStringLiteral("cboperacao"));
            rotina = frm.findChild<QLineEdit*>(QStringLiteral("edrotina"));
            historico = frm.findChild<QLineEdit*>(QStringLiteral("edhistorico"));
            valor = frm.findChild<QLineEdit*>(QStringLiteral("edvalor"));
            obs = frm.findChild<QLineEdit*>(QStringLiteral("edobs"));
            filtrar = frm.findChild<QPushButton*>(QStringLiteral("btfiltrar"));
            relatorio = frm.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        }
        bool mostra() { return mostraAtivo(&frm); }
        // Focus into a field and out of it again, as a user tabbing through.
        void entraESai(QWidget* campo, QWidget* proximo) {
            // Events are processed after each focus change so the field's focus-in and focus-out
            // handlers run before the caller checks their effects.
            campo->setFocus();
            QCoreApplication::processEvents();
            proximo->setFocus();
            QCoreApplication::processEvents();
        }
        QStringList coluna(const QString& nome) const {
            // Collects one named field from the rows the form holds, as text, in the order the
            // form keeps them.
            QStringList r;
            for (const Relatorio::Linha& l : frm.linhas())
                r << l.value(nome).toString();
            return r;
        }
    };

    static void rastro(const QDate& data, const QString& hora, const QString& operador, const QString& rotina,
                       const QString& operacao, const QString& historico, int favorecido, double valor,
                       const QString& obs) {
        // The nine values are bound to the placeholders in the order the procedure takes them, so
        // the argument order of rastro must follow sp_i_rastro.
        Sql::executa(QStringLiteral("CALL sp_i_rastro(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {data, hora, operador, rotina, operacao, historico, favorecido, valor, obs});
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ANAB shares its first letters with ANA, so an exact operator filter can be told apart
        // from a prefix match.
        for (const char* nome : {"BIA", "ANA", "ANAB"})
            Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha) VALUES (?, '')"),
                         {QString::fromLatin1(nome)});
        // d3 is the last day of March, while fora and antes are the days just after and before it
        // (2024 is a leap year), so a period of 01/03 to 31/03 has to include both ends and leave
        // out their neighbours.
        const QDate d1(2024, 3, 1), d2(2024, 3, 2), d3(2024, 3, 31), fora(2024, 4, 1), antes(2024, 2, 29);
        rastro(d1, "08:00:00", "ANA", "LOGIN", "I", "ESTACAO-01", 0, 0, "");
        rastro(d1, "08:10:00", "ANA", "CLIENTE", "I", "12 - SEGURADORA ALFA", 12, 0, "");
        // 1234.56 recurs on the BIA row at 11:00 and 1234.5 on the 17:05 row, so a value filter
        // has to match to the cent.
        rastro(d1, "08:20:00", "ANA", "DOC. RECEBER", "B", "Baixa doc 555", 12, 1234.56, "NF 100% paga");
        rastro(d1, "09:00:00", "BIA", "CLIENTE", "A", "12 - SEGURADORA ALFA LTDA", 12, 0, "");
        rastro(d2, "10:00:00", "ANA", "DOC. RECEBER", "E", "Exclusao doc 777", 7, 99.9, "cliente pediu");
        rastro(d2, "10:30:00", "ANAB", "REL FLUXO CAIXA", "R", "Rotina a ser enviada para Contabilidade", 0,
               0, "");
        rastro(d2, "11:00:00", "BIA", "DOC. RECEBER", "B", "Baixa doc 556", 3, 1234.56, "NF 1000 paga");
        rastro(d3, "17:00:00", "BIA", "RECIBO", "I", "Vlr ref rec JOAO", 0, 50, "Quitação do documento 9");
        // The quote and underscores in this row test that typed text is bound as data and not read
        // as SQL or as LIKE wildcards.
        rastro(d3, "17:05:00", "ANA", "CENTRO CUSTO", "C", "o'reilly _x_", 0, 1234.5, "texto_com_sublinhado");
        rastro(fora, "08:00:00", "ANA", "LOGIN", "I", "ESTACAO-01", 0, 0, "");
        rastro(antes, "08:00:00", "ANA", "LOGIN", "I", "ESTACAO-01", 0, 0, "");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // Exact matches for operator, routine and letter; any part for history and note; value to the cent;
    // both period ends included. Typed texts are data: quotes and LIKE wildcards are taken literally.
    void consulta_data() {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<double>("valor"); // < 0: no value filter
        QTest::addColumn<QStringList>("horas");
        // All nine March rows; the two rows of the 31st are listed out of time order, which does
        // not matter because the comparison sorts both lists.
        const QStringList marco{"08:00:00", "08:10:00", "08:20:00", "09:00:00", "10:00:00",
                                "10:30:00", "11:00:00", "17:05:00", "17:00:00"};
        QTest::newRow("só o período") << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "" << -1.0 << marco;
        QTest::newRow("operador exato")
            << "ANA"
            << ""
            << ""
            << ""
            << "" << -1.0 << QStringList{"08:00:00", "08:10:00", "08:20:00", "10:00:00", "17:05:00"};
        // "AN" is the start of ANA and ANAB but no operator's name, so an exact match finds
        // nothing.
        QTest::newRow("operador inexistente") << "AN"
                                              << ""
                                              << ""
                                              << ""
                                              << "" << -1.0 << QStringList();
        QTest::newRow("rotina exata") << ""
                                      << "CLIENTE"
                                      << ""
                                      << ""
                                      << "" << -1.0 << QStringList{"08:10:00", "09:00:00"};
        // "DOC" is only part of "DOC. RECEBER", and routines match only as a whole.
        QTest::newRow("rotina parcial não") << ""
                                            << "DOC"
                                            << ""
                                            << ""
                                            << "" << -1.0 << QStringList();
        QTest::newRow("letra") << ""
                               << ""
                               << "B"
                               << ""
                               << "" << -1.0 << QStringList{"08:20:00", "11:00:00"};
        QTest::newRow("histórico parcial") << ""
                                           << ""
                                           << ""
                                           << "ALFA"
                                           << "" << -1.0 << QStringList{"08:10:00", "09:00:00"};
        // "doc 55" matches "Baixa doc 555" and "Baixa doc 556" but not "Exclusao doc 777".
        QTest::newRow("histórico meio") << ""
                                        << ""
                                        << ""
                                        << "doc 55"
                                        << "" << -1.0 << QStringList{"08:20:00", "11:00:00"};
        QTest::newRow("observação parcial") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "paga" << -1.0 << QStringList{"08:20:00", "11:00:00"};
        // Taken as a LIKE wildcard, "100%" would also match "NF 1000 paga" at 11:00; taken
        // literally, only the 08:20 row matches.
        QTest::newRow("porcento literal") << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "100%" << -1.0 << QStringList{"08:20:00"};
        QTest::newRow("sublinhado literal") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "o_c" << -1.0 << QStringList{"17:05:00"};
        QTest::newRow("aspa") << ""
                              << ""
                              << ""
                              << "o'reilly"
                              << "" << -1.0 << QStringList{"17:05:00"};
        // The quotes are bound as a value, so the condition never becomes true and no row matches.
        QTest::newRow("injeção é só texto") << ""
                                            << ""
                                            << ""
                                            << "' or '1'='1"
                                            << "" << -1.0 << QStringList();
        QTest::newRow("valor") << ""
                               << ""
                               << ""
                               << ""
                               << "" << 1234.56 << QStringList{"08:20:00", "11:00:00"};
        // 1234.5 finds only the 17:05 row, not the two rows of 1234.56.
        QTest::newRow("valor de um décimo") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "" << 1234.5 << QStringList{"17:05:00"};
        // Every filter must hold at once: only the BIA row at 11:00 meets the operator, routine,
        // letter, "doc" in the history, "NF" in the note and the value.
        QTest::newRow("combinados") << "BIA"
                                    << "DOC. RECEBER"
                                    << "B"
                                    << "doc"
                                    << "NF" << 1234.56 << QStringList{"11:00:00"};
    }
    void consulta() {
        QFETCH(QString, operador);
        QFETCH(QString, rotina);
        QFETCH(QString, operacao);
        QFETCH(QString, historico);
        QFETCH(QString, obs);
        QFETCH(double, valor);
        QFETCH(QStringList, horas);
        FiltroRastro f;
        f.inicio = QDate(2024, 3, 1);
        f.fim = QDate(2024, 3, 31);
        f.operador = operador;
        f.rotina = rotina;
        f.operacao = operacao;
        f.historico = historico;
        f.obs = obs;
        // A negative value in the data table means f.valor is left unset, so no value filter
        // applies.
        if (valor >= 0)
            f.valor = valor;
        const Relatorio::Linhas linhas = ConsultaRastro(f);
        QStringList obtidas;
        for (const Relatorio::Linha& l : linhas)
            obtidas << l.value(QStringLiteral("hora")).toString();
        // Ordered by date and operator; inside one operator and day the order is the server's.
        QStringList a = obtidas, b = horas;
        // Both lists are sorted before comparing, because inside one day and operator the server
        // decides the order.
        a.sort();
        b.sort();
        QCOMPARE(a, b);
        // Each row must not come before the previous one by date, and on the same date by operator
        // name.
        for (int i = 1; i < linhas.size(); ++i) {
            const auto& ant = linhas.at(i - 1);
            const auto& atu = linhas.at(i);
            QVERIFY(ant.value("data").toDate() < atu.value("data").toDate() ||
                    (ant.value("data").toDate() == atu.value("data").toDate() &&
                     ant.value("operador").toString() <= atu.value("operador").toString()));
        }
        // The report reads the same rows a batch at a time, and lays them out as it lays them all out.
        const LinhasEmLotes emLotes(ConsultaRastroEmLotes(f));
        QCOMPARE(emLotes.size(), linhas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            QCOMPARE(emLotes.mapa(i), linhas.at(i).toMap());
        // A fixed moment means both documents print the same date and time, so any difference in
        // their texts comes from the rows.
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        const QString titulo = TituloRastro(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(DocumentoRastro(f, titulo, momento).textos(),
                 RelatorioRastro(titulo).monta(linhas, momento).textos());
    }

    void operadoresDaListaEOperacoes() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        QCOMPARE(t.frm.windowTitle(), QStringLiteral("Auditoria"));
        QStringList itens;
        for (int i = 0; i < t.operador->count(); ++i)
            itens << t.operador->itemText(i);
        // Operators are listed by name in ascending order, and none is chosen at first.
        QCOMPARE(itens, (QStringList{"ANA", "ANAB", "BIA"}));
        QCOMPARE(t.operador->currentText(), QString());
        itens.clear();
        for (int i = 0; i < t.operacao->count(); ++i)
            itens << t.operacao->itemText(i);
        // Operations are listed by full name in alphabetical order; the filter uses their letter.
        QCOMPARE(itens,
                 (QStringList{"ALTERAÇÃO", "BAIXA", "CANCELAMENTO", "EXCLUSÃO", "INCLUSÃO", "RELATÓRIO"}));
        QCOMPARE(t.filtrar->text(), QStringLiteral("&Filtrar"));
        QCOMPARE(t.relatorio->text(), QStringLiteral("&Relatório"));
        QStringList cabecalhos;
        for (int c = 0; c < t.grade->model()->columnCount(); ++c)
            cabecalhos << t.grade->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(cabecalhos, (QStringList{"Data", "Hora", "Operador", "Rotina", "Favorecido", "Valor R$",
                                          "Op", "Histórico", "Observação"}));
        // Opening the form shows no message.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "&Filtrar" with either date empty does nothing and leaves the grid as it was.
    void filtrarSemDataNaoFazNada() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        // With both dates empty, the click neither queries nor shows a message.
        t.filtrar->click();
        QCOMPARE(t.grade->model()->rowCount(), 0);
        t.inicial->setText("01/03/2024");
        t.final->setText("02/03/2024");
        t.filtrar->click();
        // 01/03 to 02/03 holds seven rows: four on the 1st and three on the 2nd.
        QCOMPARE(t.grade->model()->rowCount(), 7);
        t.final->setText(DataVazia());
        t.operador->setEditText("BIA");
        t.filtrar->click();
        // With the end date blank, the BIA filter is not applied and the grid keeps its seven
        // rows.
        QCOMPARE(t.grade->model()->rowCount(), 7);
        t.final->setText("02/03/2024");
        t.inicial->clear();
        t.filtrar->click();
        // A blank start date also leaves the grid as it was, and none of these clicks shows a
        // message.
        QCOMPARE(t.grade->model()->rowCount(), 7);
        QCOMPARE(roteiro.quantidade(), 0);
        t.inicial->setText("01/03/2024");
        // Once both dates are filled, the BIA filter applies: its rows at 09:00 on the 1st and
        // 11:00 on the 2nd.
        t.filtrar->click();
        QCOMPARE(t.coluna("operador"), (QStringList{"BIA", "BIA"}));
    }

    // The letter of the chosen operation; "RELATÓRIO" filters "R". The grid shows the rows formatted.
    void operacaoEGrade() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        // The filters below replace the grid's rows; the model's signals and indexes are checked throughout.
        QAbstractItemModelTester verificador(t.grade->model(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.inicial->setText("01/03/2024");
        t.final->setText("31/03/2024");
        // Choosing "RELATÓRIO" filters by the letter R, which only the REL FLUXO CAIXA row has.
        t.operacao->setCurrentIndex(t.operacao->findText(QStringLiteral("RELATÓRIO")));
        t.filtrar->click();
        QCOMPARE(t.coluna("operacao"), QStringList{"R"});
        QCOMPARE(t.coluna("rotina"), QStringList{"REL FLUXO CAIXA"});
        t.operacao->setCurrentIndex(t.operacao->findText(QStringLiteral("BAIXA")));
        t.filtrar->click();
        QCOMPARE(t.grade->model()->rowCount(), 2);
        const QAbstractItemModel* m = t.grade->model();
        // The first row is ANA's 08:20 entry of 01/03, since rows are ordered by date and then
        // operator.
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("01/03/2024"));
        // Values are shown with a dot for thousands and a comma for decimals.
        QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("1.234,56"));
        QCOMPARE(m->index(0, 6).data().toString(), QStringLiteral("B"));
        // Cells can be selected but not edited.
        QVERIFY(m->flags(m->index(0, 7)) & Qt::ItemIsEnabled);
        QVERIFY(!(m->flags(m->index(0, 7)) & Qt::ItemIsEditable));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A value typed as 1.234,56 or 1234,56 is shown as 1.234,56 and finds the rows of 1234.56; a text
    // with no number is refused with a message and the focus stays.
    void valorDigitado_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("linhas");
        // Each typed value is reformatted with two decimals; "R$ 1234,5" becomes 1234.50 and finds
        // only the 17:05 row, and "10" matches no row.
        QTest::newRow("com milhares") << "1.234,56"
                                      << "1.234,56" << 2;
        QTest::newRow("sem milhares") << "1234,56"
                                      << "1.234,56" << 2;
        QTest::newRow("com cifrão") << "R$ 1234,5"
                                    << "1.234,50" << 1;
        QTest::newRow("não encontrado") << "10"
                                        << "10,00" << 0;
    }
    void valorDigitado() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(int, linhas);
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        t.inicial->setText("01/03/2024");
        t.final->setText("31/03/2024");
        // The field is reformatted on losing focus, so the text is set while it has focus and then
        // focus moves to obs before the check.
        t.valor->setFocus();
        QCoreApplication::processEvents();
        t.valor->setText(digitado);
        t.obs->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(t.valor->text(), mostrado);
        t.filtrar->click();
        QCOMPARE(t.grade->model()->rowCount(), linhas);
        QCOMPARE(roteiro.quantidade(), 0);
    }
    void valorSemNumero() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        // "abc" holds no number: leaving the field shows one error message quoting the text, keeps
        // the text and returns focus to the field.
        t.valor->setText("abc");
        t.entraESai(t.valor, t.obs);
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.pedidos().first().icone, Mensagens::Icone::Erro);
        QVERIFY(roteiro.ultimoTexto().contains(QStringLiteral("abc")));
        QCOMPARE(t.valor->text(), QStringLiteral("abc"));
        QVERIFY(t.valor->hasFocus());
    }

    // The operator and the operation are chosen from their lists: a text that is none of their items is
    // refused on leaving the list and on "&Filtrar" (it listed nothing, silently); an item typed in
    // another letter case is taken as the item.
    void listasTomamSoSeusItens() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        t.inicial->setText("01/03/2024");
        t.final->setText("02/03/2024");
        t.operador->setFocus();
        // A name that is no item is refused on Tab with one message, and focus stays on the list.
        QTest::keyClicks(t.operador->lineEdit(), QStringLiteral("NINGUEM"));
        QTest::keyClick(t.operador->lineEdit(), Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{MensagemItemInvalido("NINGUEM", "Operador")});
        QVERIFY(t.operador->hasFocus());
        t.operador->setEditText(QString());
        // "bia" matches the item BIA apart from letter case, so it is accepted, replaced by the
        // item's own text, and no message is added.
        QTest::keyClicks(t.operador->lineEdit(), QStringLiteral("bia"));
        QTest::keyClick(t.operador->lineEdit(), Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(t.operador->currentText(), QStringLiteral("BIA"));

        // An invalid operation is refused on Filtrar with a second message and focus on that list,
        // and no query runs, so the grid stays empty.
        t.operacao->setEditText(QStringLiteral("X"));
        t.filtrar->click();
        QCOMPARE(roteiro.textos(), (QStringList{MensagemItemInvalido("NINGUEM", "Operador"),
                                                MensagemItemInvalido("X", "Operação")}));
        QVERIFY(t.operacao->hasFocus());
        QCOMPARE(t.grade->model()->rowCount(), 0);
        // An empty operation means no operation filter, so the click lists BIA's two rows of 01/03
        // to 02/03 with no new message.
        t.operacao->setEditText(QString());
        t.filtrar->click();
        QCOMPARE(t.coluna("operador"), (QStringList{"BIA", "BIA"}));
        QCOMPARE(roteiro.quantidade(), 2);
    }

    // Entering an empty date fills today's date; leaving checks it and the period.
    void datasNaEntradaENaSaida() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        // Entering the empty start date fills in today's date and highlights the field; leaving it
        // removes the highlight without a message.
        t.inicial->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(t.inicial->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(t.inicial->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
        t.operador->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(t.inicial->palette().color(QPalette::Base) != QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(roteiro.quantidade(), 0);

        // An impossible date.
        t.inicial->setText("31/02/2024");
        // 31/02/2024 is no real date: leaving the field shows an error with title "Atenção", and
        // focus returns to the field.
        t.entraESai(t.inicial, t.operador);
        QCOMPARE(roteiro.textos(), QStringList{"Data Inválida!"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QVERIFY(t.inicial->hasFocus());
        // limpa empties the recorded messages so the next check sees only its own.
        roteiro.limpa();

        // End before start: the period message, focus back on the end date.
        t.inicial->setText("10/03/2024");
        t.final->setText("09/03/2024");
        // An end before the start is a warning, not an error, and the end field keeps focus and
        // its text.
        t.entraESai(t.final, t.operador);
        QCOMPARE(roteiro.textos(), QStringList{"Data inferior à data inicial de pesquisa!!"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QVERIFY(t.final->hasFocus());
        QCOMPARE(t.final->text(), QStringLiteral("09/03/2024")); // kept for the user to correct
        roteiro.limpa();

        // Equal dates are a valid period; an empty end date is not checked.
        t.final->setText("10/03/2024");
        // Equal start and end dates form a valid one-day period.
        t.entraESai(t.final, t.operador);
        QCOMPARE(roteiro.quantidade(), 0);

        // With the end date filled and the start date empty, the user goes on (to fill the start date):
        // neither the end date nor the start date keeps the focus.
        t.inicial->setText(DataVazia());
        t.final->setFocus();
        QCoreApplication::processEvents();
        t.inicial->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(t.inicial->hasFocus());
        t.operador->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(t.operador->hasFocus());
    }

    // Filtering a period typed wrong tells so instead of listing nothing.
    void filtrarComPeriodoInvalido() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        t.inicial->setText("01/03/2024");
        t.final->setText("31/03/2024");
        t.filtrar->click();
        // All of March lists the nine rows of the month.
        QCOMPARE(t.grade->model()->rowCount(), 9);
        t.final->setText("29/02/2024");
        t.filtrar->click();
        // An end date before the start is reported on Filtrar, and the grid keeps the rows of the
        // last good filter.
        QCOMPARE(roteiro.textos(), QStringList{"Data inferior à data inicial de pesquisa!!"});
        QCOMPARE(t.grade->model()->rowCount(), 9);
    }

    // The report: the title with the period, one group per operator and day in the order of the rows,
    // their lines under them, and the footer legend on every page.
    void relatorioAgrupadoPorOperadorEDia() {
        RoteiroTeste roteiro;
        QList<Relatorio::Documento> vistos;
        // The output hook captures each document instead of sending it out; cleanup removes the
        // hook after the slot.
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { vistos << d; });
        Tela t;
        QVERIFY(t.mostra());
        t.inicial->setText("01/03/2024");
        t.final->setText("02/03/2024");
        t.filtrar->click();
        t.relatorio->click();
        QCOMPARE(vistos.size(), 1);
        const Relatorio::Documento& doc = vistos.first();
        QCOMPARE(doc.paginas.size(), 1);
        // The first band of the page is the page header, with the period in its title and labels
        // for page, date and time.
        const Relatorio::BandaImpressa cab = doc.paginas.first().bandas.first();
        QCOMPARE(cab.texto("titulo"), QStringLiteral("Rastro no Período de 01/03/2024 à 02/03/2024"));
        QVERIFY(cab.textos().contains(QStringLiteral("Página    :")));
        QVERIFY(cab.textos().contains(QStringLiteral("Data       :")));
        QVERIFY(cab.textos().contains(QStringLiteral("Hora       :")));
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::CabecalhoColunas).first().textos(),
                 (QStringList{"Historico", "Valor", "Hora", "Rotina", "Op.", "Observação"}));

        QStringList grupos;
        QList<int> linhasPorGrupo;
        for (const Relatorio::BandaImpressa& b : doc.paginas.first().bandas) {
            if (b.tipo == Relatorio::TipoBanda::CabecalhoGrupo) {
                // Each group header starts a new count, and each detail line after it adds to the
                // last count.
                grupos << b.textos().join(QLatin1Char(' '));
                linhasPorGrupo << 0;
            } else if (b.tipo == Relatorio::TipoBanda::Detalhe) {
                ++linhasPorGrupo.last();
            }
        }
        QCOMPARE(grupos,
                 (QStringList{"Operador(a): ANA Data: 01/03/2024", "Operador(a): BIA Data: 01/03/2024",
                              "Operador(a): ANA Data: 02/03/2024", "Operador(a): ANAB Data: 02/03/2024",
                              "Operador(a): BIA Data: 02/03/2024"}));
        // Groups follow the rows' order, by date and then operator; ANA has three rows on 01/03
        // (08:00, 08:10, 08:20), and every other group has one.
        QCOMPARE(linhasPorGrupo, (QList<int>{3, 1, 1, 1, 1}));

        // The detail lines: history, value, time, routine, letter, note.
        bool achou = false;
        // The 08:20 line is found by its time, and its texts must follow the column-header order.
        for (const Relatorio::BandaImpressa& b : doc.bandas(Relatorio::TipoBanda::Detalhe)) {
            if (b.texto("hora") == QLatin1String("08:20:00")) {
                achou = true;
                QCOMPARE(b.textos(), (QStringList{"Baixa doc 555", "1.234,56", "08:20:00", "DOC. RECEBER",
                                                  "B", "NF 100% paga"}));
            }
        }
        QVERIFY(achou);

        // Every page ends with the footer band, which carries the legend text exactly as the
        // program prints it.
        for (const Relatorio::Pagina& p : doc.paginas) {
            const Relatorio::BandaImpressa rodape = p.bandas.last();
            QCOMPARE(rodape.tipo, Relatorio::TipoBanda::RodapePagina);
            QCOMPARE(rodape.texto("legenda"),
                     QStringLiteral(
                         "Lengeda: A - Alteração   |    B - Baixa   |   C - Cancelamento    |    E - Exclusão"
                         "   |    I - Inclusão   |   R - Relatório"));
            QVERIFY(rodape.textos().contains(QStringLiteral("QUORVEL")));
            QVERIFY(rodape.textos().contains(QStringLiteral("HALVEN SISTEMAS")));
        }
        QCOMPARE(doc.orientacao, Relatorio::Orientacao::Paisagem);
        QCOMPARE(roteiro.quantidade(), 0);

        // The report prints the rows of the last filter under their own period, even when the fields
        // changed afterwards.
        t.final->setText("31/03/2024");
        t.relatorio->click();
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos.last().paginas.first().bandas.first().texto("titulo"),
                 QStringLiteral("Rastro no Período de 01/03/2024 à 02/03/2024"));
        QCOMPARE(vistos.last().bandas(Relatorio::TipoBanda::Detalhe).size(), 7);
    }

    // Many rows: several pages, each with the header and the legend; the PDF of the report is written.
    void relatorioDeMuitasLinhasEmPdf() {
        Relatorio::Linhas linhas;
        for (int i = 0; i < 400; ++i) {
            // The day is 1 + i / 50, giving eight days of 50 rows; in each day the first 25 go to
            // ANA and the rest to BIA, which makes 16 groups. The hour 8 + (i % 50) / 5 runs from
            // 08 to 17.
            linhas << Relatorio::Linha{
                {"data", QDate(2024, 5, 1 + i / 50)},
                {"hora", QStringLiteral("%1:00:00").arg(8 + (i % 50) / 5, 2, 10, QChar('0'))},
                {"operador", (i % 50) < 25 ? "ANA" : "BIA"},
                {"rotina", "CLIENTE"},
                {"operacao", "I"},
                {"historico", QStringLiteral("%1 - CLIENTE").arg(i)},
                {"favorecido", i},
                {"valor", 0.0},
                {"obs", ""}};
        }
        const Relatorio::Documento doc =
            RelatorioRastro(TituloRastro("01/05/2024", "31/05/2024")).monta(linhas);
        // 400 lines need more than three pages, and every page carries its own number in the
        // header and the legend in the footer.
        QVERIFY(doc.paginas.size() > 3);
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::CabecalhoGrupo).size(), 16);
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Detalhe).size(), 400);
        for (const Relatorio::Pagina& p : doc.paginas) {
            QCOMPARE(p.bandas.first().texto("pagina"), QString::number(p.numero));
            QVERIFY(p.bandas.last().tem("legenda"));
        }
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("rastro.pdf");
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(doc, arquivo, &erro), qPrintable(erro));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must start with the PDF signature and be over 10000 bytes.
        QCOMPARE(f.read(4), QByteArray("%PDF"));
        QVERIFY(f.size() > 10000);
    }

    // Ctrl+Del in the grid deletes nothing and changes nothing.
    void ctrlDelNaGrade() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        t.inicial->setText("01/03/2024");
        t.final->setText("31/03/2024");
        t.filtrar->click();
        // The table's row count is taken before the key press, to show that nothing was deleted
        // from it.
        const int antes = Sql::valor("select count(*) from rastro").toInt();
        t.grade->setFocus();
        t.grade->selectRow(0);
        // Ctrl+Del on a selected row leaves the grid's nine rows and the table unchanged, with no
        // message.
        QTest::keyClick(t.grade, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(t.grade->model()->rowCount(), 9);
        QCOMPARE(Sql::valor("select count(*) from rastro").toInt(), antes);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Ferramentas > Auditoria opens the viewer for a user with full access to users; others are refused.
    void entradaDoMenu() {
        // ANA gets the value that the menu entry accepts and BIA the one it refuses, as the checks
        // below show.
        Sql::executa(QStringLiteral("UPDATE usuarios SET usuarios = '5' WHERE nome = 'ANA'"));
        Sql::executa(QStringLiteral("UPDATE usuarios SET usuarios = '4' WHERE nome = 'BIA'"));
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        // The action is looked up by object name, and it must be enabled for ANA.
        QAction* auditoria = MenuPrincipal::de(janela)->acao(QStringLiteral("Auditoria1"));
        QVERIFY(auditoria && auditoria->isEnabled());
        QString aberta;
        // trigger blocks while the form is open modally; this timer fires inside its event loop,
        // records the title and rejects the form so trigger can return.
        QTimer::singleShot(100, this, [&] {
            if (auto* frm = qobject_cast<TFrmRastro*>(QApplication::activeModalWidget())) {
                aberta = frm->windowTitle();
                frm->reject();
            }
        });
        // If no TFrmRastro is the active modal widget, this closes whatever modal window is open
        // after five seconds, so the run cannot hang.
        QTimer::singleShot(5000, this, [] { // never hang the run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        auditoria->trigger();
        QCOMPARE(aberta, QStringLiteral("Auditoria"));
        QCOMPARE(roteiro.quantidade(), 0);

        janela.contexto().defineUsuario(QStringLiteral("BIA"));
        // For BIA the entry shows "Acesso não Permitido" and opens no form.
        auditoria->trigger();
        QCOMPARE(roteiro.textos(), QStringList{"Acesso não Permitido"});
    }

    // The report over more rows than the batches it holds, read at the moment it opened while another
    // station writes the audit trail (the shared check of the batched reports).
    void relatorioDeUmMomento() {
        // 3300 rows taken from the seq_1_to_3300 sequence: dates spread over 1 to 20 June 2023,
        // seven operators OPER0 to OPER6, and the value equal to the row's number.
        Sql::executa(QStringLiteral(
            "INSERT INTO rastro (data, hora, operador, operacao, rotina, historico, valor) "
            "SELECT DATE_ADD('2023-06-01', INTERVAL seq % 20 DAY), '09:00:00', CONCAT('OPER', seq % 7), 'A', "
            "'MOMENTO', CONCAT('REGISTRO ', seq), seq FROM seq_1_to_3300"));
        // The guard deletes these rows when the slot exits, including when a check fails midway.
        const auto limpa =
            qScopeGuard([] { Sql::executa(QStringLiteral("DELETE FROM rastro WHERE rotina = 'MOMENTO'")); });
        FiltroRastro f;
        f.inicio = QDate(2023, 6, 1);
        f.fim = QDate(2023, 6, 30);
        const QString titulo = TituloRastro(QStringLiteral("01/06/2023"), QStringLiteral("30/06/2023"));
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        Relatorio::instalaSaida(nullptr);
        // The expected document comes from the all-at-once query; the lambda builds the batched
        // document from whatever LinhasEmLotes the helper passes it, with the same title and
        // moment; the strings name the rastro table, its codigo column and SQL fragments handed to
        // the helper as they are.
        ConfereRelatorioEmLotes(
            ConsultaRastroEmLotes(f), RelatorioRastro(titulo).monta(ConsultaRastro(f), momento), 40,
            [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                return Relatorio::montaEmLotes(RelatorioRastro(titulo), std::move(linhas), {}, momento);
            },
            {QStringLiteral("rastro"), QStringLiteral("codigo"), QStringLiteral("codigo % 97 = 5"),
             QStringLiteral("codigo % 89 = 7"), QStringLiteral("historico = 'MUDADO', valor = valor + 1000"),
             QStringLiteral("codigo % 83 = 11")});
    }

    // Enter moves to the next field as Tab does.
    void enterAvanca() {
        RoteiroTeste roteiro;
        Tela t;
        QVERIFY(t.mostra());
        t.rotina->setFocus();
        QCoreApplication::processEvents();
        // Return in the routine field moves focus to the history field, as Tab would.
        QTest::keyClick(t.rotina, Qt::Key_Return);
        QVERIFY(t.historico->hasFocus());
    }

    // A period with more rows than the grid lists: the grid stops at its limit with the label asking for
    // a narrower filter, and the report reads the whole filter again, however many rows it has. Runs
    // last: it adds rows.
    void zMuitasLinhas() {
        // Adds n rows on 01/06/2025 for operator CARGA, numbered in the history from "LINHA 1" to
        // "LINHA n".
        const auto insere = [](int n) {
            Sql::executa(
                QStringLiteral("INSERT INTO rastro (data, hora, operador, operacao, rotina, historico) "
                               "SELECT '2025-06-01', '08:00:00', 'CARGA', 'I', 'LOTE', "
                               "CONCAT('LINHA ', seq) FROM seq_1_to_%1")
                    .arg(n));
        };
        // 200 rows over the grid's limit, so the grid has to stop short.
        insere(LimiteGradeRastro + 200);
        RoteiroTeste roteiro;
        QList<Relatorio::Documento> vistos;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { vistos << d; });
        Tela t;
        QVERIFY(t.mostra());
        auto* aviso = t.frm.findChild<QLabel*>(QStringLiteral("lbLimite"));
        QVERIFY(aviso);
        // The label stays hidden until a filter reaches the limit.
        QVERIFY(aviso->isHidden());
        t.inicial->setText("01/06/2025");
        t.final->setText("01/06/2025");
        t.filtrar->click();
        QCOMPARE(t.grade->model()->rowCount(), LimiteGradeRastro);
        QVERIFY(aviso->isVisible());
        // The label's text is compared as written, so it has to change along with
        // LimiteGradeRastro.
        QCOMPARE(aviso->text(), QStringLiteral("Exibidos os primeiros 1000 registros. Refine o filtro."));
        t.relatorio->click();
        QCOMPARE(vistos.size(), 1);
        // The report reads the filter again without the grid's limit, so it prints every row of
        // the period.
        QCOMPARE(vistos.first().bandas(Relatorio::TipoBanda::Detalhe).size(), LimiteGradeRastro + 200);
        QCOMPARE(roteiro.quantidade(), 0);

        // More rows than a report once took: the report shows them all, in the order they were written.
        insere(LimiteAntigoDeLinhas);
        t.filtrar->click();
        t.relatorio->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(vistos.size(), 2);
        const Relatorio::Documento& doc = vistos.last();
        const auto primeira = doc.paginas.first().doTipo(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(primeira.first().texto("historico"), QStringLiteral("LINHA 1"));
        const auto ultima = doc.paginas.last().doTipo(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(ultima.last().texto("historico"), QStringLiteral("LINHA 100000"));
        // A lower bound on pages: the total number of rows divided by one more than the number of
        // detail lines on the first page.
        QVERIFY(doc.paginas.size() >
                (LimiteGradeRastro + 200 + LimiteAntigoDeLinhas) / (primeira.size() + 1));
        // A filter under the limit hides the label again.
        t.operador->setEditText(QStringLiteral("ANA"));
        t.filtrar->click();
        QVERIFY(aviso->isHidden());
        // Deletes the bulk rows of both batches by their operator.
        Sql::executa(QStringLiteral("DELETE FROM rastro WHERE operador = 'CARGA'"));
    }
};

QUORVEL_TEST_MAIN(TstRastro)
#include "tst_rastro.moc"
