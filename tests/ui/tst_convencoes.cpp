/*
 * Tests the form conventions of the UI layer against a live test database. FiltroConvencoes is
 * installed on a dialog and gives it Enter-as-Tab, a focus highlight, per-field exit checks
 * (dates, periods, amounts, rates, whole numbers, lists, registered values), masks, key bindings
 * and Esc closing. ControleModo switches buttons and panel between browsing and editing under
 * TabelaPermissoes levels. The record statements, PesquisaRegistro and ModeloRegistro search and
 * list rows. Each test builds a Formulario or a bare widget, shows it and drives it with QTest
 * keys and clicks. A RoteiroTeste in scope collects the messages the code raises, so each test can
 * read back their text, title and icon.
 */
#include "TestSupport.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/TiposCampo.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// A grid that records the keys it receives.
class GradeEspia : public QTableView {
public:
    using QTableView::QTableView;
    // Every key press the grid actually receives, with its modifiers, in arrival order. A key that
    // an event filter swallows never reaches keyPressEvent, so it is absent from this list.
    QList<QPair<int, Qt::KeyboardModifiers>> teclas;

protected:
    // The key is recorded before the base class handles it, so the record holds even when
    // QTableView consumes the key.
    void keyPressEvent(QKeyEvent* e) override {
        teclas.append({e->key(), e->modifiers()});
        // Passing the key on keeps the grid's normal handling, such as Return emitting activated
        // and arrows moving the row, so the spy only observes.
        QTableView::keyPressEvent(e);
    }
};

// A small form with the kinds of field the conventions treat.
class Formulario : public QDialog {
public:
    // Members are created in declaration order, with p1 and p2 inside painel. That order gives the
    // default tab chain the tests rely on: a, data, fim, memo, valor, p1, p2, botao, grade. For
    // example, Enter in valor must land on p1.
    QLineEdit* a = new QLineEdit(this);
    QLineEdit* data = new QLineEdit(this);
    QLineEdit* fim = new QLineEdit(this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    QLineEdit* valor = new QLineEdit(this);
    QFrame* painel = new QFrame(this);
    QLineEdit* p1 = new QLineEdit(painel);
    QLineEdit* p2 = new QLineEdit(painel);
    QPushButton* botao = new QPushButton(QStringLiteral("Ok"), this);
    GradeEspia* grade = new GradeEspia(this);
    // Three rows and one empty column give the grid rows to activate. They also give a row count
    // that a Ctrl+Del must leave at 3.
    QStandardItemModel modelo{3, 1};
    // The per-form conventions object. The tests register field kinds, hooks and key rules on it,
    // mostly before mostra() and sometimes after, as with semRealce and defineEscFecha.
    FiltroConvencoes* conv;

    // pai lets one Formulario be opened from another, as dialogoDeOutroFormulario does. The child
    // then carries its own FiltroConvencoes.
    explicit Formulario(QWidget* pai = nullptr) : QDialog(pai) {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{a, data, fim, memo, valor, painel, botao, grade})
            l->addWidget(w);
        auto* lp = new QVBoxLayout(painel);
        lp->addWidget(p1);
        lp->addWidget(p2);
        grade->setModel(&modelo);
        // The filter is built only after every child widget and both layouts exist, with the
        // dialog as its parent.
        conv = new FiltroConvencoes(this);
    }
    // Showing and activating the form is needed because focus changes, and the highlight that
    // follows them, only happen in an active window.
    void mostra() {
        show();
        activateWindow();
        // A failing QVERIFY returns from mostra() only. The calling test records the failure but
        // keeps running.
        QVERIFY(QTest::qWaitForWindowActive(this));
    }
};

} // namespace

// All test state is local to each test except the database. The database is created once in
// initTestCase and shared. Tests that list rows of empresas first delete every row above codigo 1,
// so earlier tests leave no stray rows and only the seeded head office survives.
class TstConvencoes : public QObject {
    Q_OBJECT

private slots:
    // A screen that sets its grid up again after each search keeps one column adjuster, which still
    // follows the model.
    void ajusteDeColunasUmPorModelo() {
        // Two columns with short titles, so a longer cell text later has to widen the first
        // column.
        QStandardItemModel modelo(1, 2);
        modelo.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Valor")});
        QTableView grade;
        grade.setModel(&modelo);
        AjustaColunas(&grade);
        // Child count after the first AjustaColunas call. The two further calls below must add no
        // child object, so repeated calls on the same grid reuse one adjuster.
        const int filhos = grade.children().size();
        AjustaColunas(&grade);
        AjustaColunas(&grade);
        QCOMPARE(grade.children().size(), filhos);
        // The cell text is set only after all three calls. The adjuster must still follow the
        // model's changes and widen column 0 past the width of a prefix of that text.
        modelo.setItem(0, 0, new QStandardItem(QStringLiteral("NOME BEM MAIS LONGO DO QUE O TITULO")));
        // QTRY_VERIFY polls, because the column may be resized only once the model's change has
        // been processed.
        QTRY_VERIFY(grade.columnWidth(0) >
                    grade.fontMetrics().horizontalAdvance(QStringLiteral("NOME BEM MAIS")));
    }

    // Runs once before any test. The permission, registered-field and search tests all read or
    // change this database.
    void initTestCase() {
        QString erro;
        // On failure, erro carries the reason into the failure message.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // --- EnterAvancaCampo ---

    void enterAvancaComoTabEEngoleOCaractere() {
        Formulario f;
        f.mostra();
        f.a->setFocus();
        // Return in a line edit moves the focus to the next field in the chain, here from a to
        // data, just as Tab would.
        QTest::keyClick(f.a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.data);
        f.memo->setFocus();
        QTest::keyClicks(f.memo, QStringLiteral("linha"));
        // In a QPlainTextEdit, Return would normally insert a line break. Here it advances to
        // valor, and the next check confirms that no newline reached the text.
        QTest::keyClick(f.memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.valor);
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("linha")); // no line break
        // The keypad Enter too.
        f.valor->setFocus();
        // Keypad Enter comes as Key_Enter with KeypadModifier. It also advances, and from valor it
        // crosses into the panel to p1.
        QTest::keyClick(f.valor, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), f.p1);
    }

    void enterNoBotaoClicaENaGradeChegaAGrade() {
        Formulario f;
        f.mostra();
        QSignalSpy clique(f.botao, &QPushButton::clicked);
        f.botao->setFocus();
        // On a button, Return is not turned into Tab. It still clicks the button exactly once.
        QTest::keyClick(f.botao, Qt::Key_Return);
        QCOMPARE(clique.count(), 1);
        QSignalSpy ativada(f.grade, &QAbstractItemView::activated);
        f.grade->setFocus();
        // A current row is set so that Return on the grid has something to activate.
        f.grade->setCurrentIndex(f.modelo.index(1, 0));
        QTest::keyClick(f.grade, Qt::Key_Return);
        // The grid receives Return itself: activated is emitted once and the focus does not leave
        // the grid.
        QCOMPARE(ativada.count(), 1);
        QCOMPARE(QApplication::focusWidget(), f.grade);
    }

    // --- RealceFoco ---

    void campoFocadoFicaAmareloEVoltaAoSair() {
        Formulario f;
        f.mostra();
        // The unfocused colour is taken from valor before it ever has the focus. It serves as the
        // reference for every field afterwards.
        const QColor original = f.valor->palette().color(QPalette::Base);
        f.valor->setFocus();
        // The highlight is applied to the Base palette role as the colour (0xFF, 0xFF, 0x80), and
        // only on the focused field.
        QCOMPARE(f.valor->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(f.a->palette().color(QPalette::Base), original);
        f.a->setFocus();
        // Moving the focus restores the field that lost it and paints the one that gained it.
        QCOMPARE(f.valor->palette().color(QPalette::Base), original);
        QCOMPARE(f.a->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
        // A field without highlight.
        f.conv->semRealce(f.p1);
        f.p1->setFocus();
        QCOMPARE(f.p1->palette().color(QPalette::Base), original);
    }

    // Another window in front (a message box or dialog, modal; a report window, not modal) while the
    // program moves the focus: when the form is active again only the control with the focus is
    // painted.
    void soOCampoComFocoFicaAmarelo_data() {
        // modal picks a QDialog child of the form set modal (true) or a separate parentless window
        // (false). destino names the widget the program moves the focus to while that other window
        // is in front.
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("destino");
        QTest::newRow("caixa, foco fica") << true << "a";
        QTest::newRow("caixa, foco vai a outro campo") << true << "valor";
        QTest::newRow("caixa, foco vai ao botão") << true << "botao";
        QTest::newRow("relatório, foco vai a outro campo") << false << "valor";
        QTest::newRow("relatório, foco vai ao botão") << false << "botao";
    }
    void soOCampoComFocoFicaAmarelo() {
        QFETCH(bool, modal);
        QFETCH(QString, destino);
        Formulario f;
        f.mostra();
        const QColor original = f.valor->palette().color(QPalette::Base);
        const QColor amarelo(0xFF, 0xFF, 0x80);
        // Only "a" and "valor" are matched by name; any other destino maps to the button.
        QWidget* alvo = destino == QLatin1String("a")       ? static_cast<QWidget*>(f.a)
                        : destino == QLatin1String("valor") ? static_cast<QWidget*>(f.valor)
                                                            : static_cast<QWidget*>(f.botao);
        f.a->setFocus();
        QCOMPARE(f.a->palette().color(QPalette::Base), amarelo);
        {
            // The unique_ptr deletes the front window when the block ends, whichever kind it is,
            // after close() has run.
            std::unique_ptr<QWidget> frente;
            if (modal) {
                auto* d = new QDialog(&f);
                d->setModal(true);
                frente.reset(d);
            } else {
                frente = std::make_unique<QWidget>();
            }
            frente->resize(200, 100);
            // A focusable control for the front window. It is declared after frente, so it is
            // destroyed first; a stack child destroyed after its parent would be deleted twice.
            QLineEdit campoDaFrente(frente.get());
            frente->show();
            // The offscreen platform does not move the activation by itself.
            QApplication::setActiveWindow(frente.get());
            QCOMPARE(QApplication::activeWindow(), frente.get());
            // While another window is active, the form's own focus field keeps its highlight.
            QCOMPARE(f.a->palette().color(QPalette::Base), amarelo); // the form's focus stays there
            // Setting the focus in an inactive window records alvo as the form's focus widget, to
            // take effect when the form is active again.
            alvo->setFocus();
            frente->close();
        }
        // After reactivation the focus is alvo, and of a and valor only alvo is painted. In the
        // button rows both fields must show the original colour.
        QApplication::setActiveWindow(&f);
        QCOMPARE(QApplication::focusWidget(), alvo);
        for (QLineEdit* campo : {f.a, f.valor})
            QCOMPARE(campo->palette().color(QPalette::Base), campo == alvo ? amarelo : original);
        QCOMPARE(f.data->palette().color(QPalette::Base), original);
    }

    // A form opened from another one (made with it as parent) has its own conventions: leaving a field
    // there takes its colour away, and the form behind leaves the dialog's fields alone.
    void dialogoDeOutroFormulario() {
        Formulario f;
        f.mostra();
        f.valor->setFocus();
        // d is made with f as parent. The next lines check that d's own filter, not f's, handles
        // its fields.
        Formulario d(&f);
        d.mostra();
        // The dialog is activated by hand, because the offscreen platform leaves a parent's dialog
        // inactive.
        QApplication::setActiveWindow(&d); // the offscreen platform leaves a parent's dialog inactive
        QCOMPARE(QApplication::activeWindow(), &d);
        const QColor original = d.valor->palette().color(QPalette::Base);
        const QColor amarelo(0xFF, 0xFF, 0x80);
        d.a->setFocus();
        // Enter is handled by the dialog's conventions, moving from d.a to d.data as in any
        // Formulario.
        QTest::keyClick(d.a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.data);
        d.valor->setFocus();
        // Both fields that the focus passed through in the dialog lose their colour. Only d.valor
        // stays painted.
        QCOMPARE(d.a->palette().color(QPalette::Base), original);
        QCOMPARE(d.data->palette().color(QPalette::Base), original);
        QCOMPARE(d.valor->palette().color(QPalette::Base), amarelo);
        d.close();
        // With the dialog closed and the parent active again, the parent's focus is still on
        // f.valor and its highlight is back.
        QApplication::setActiveWindow(&f);
        QCOMPARE(QApplication::focusWidget(), f.valor);
        QCOMPARE(f.valor->palette().color(QPalette::Base), amarelo);
        f.a->setFocus();
        // The parent's own conventions still run afterwards: moving away from valor clears its
        // colour.
        QCOMPARE(f.valor->palette().color(QPalette::Base), original);
    }

    // --- ValidaDataCampo, PreencheDataAtual ---

    void dataAoSair_data() {
        // Digits are typed without separators from the first position of the date field. aceita
        // says whether leaving the field is allowed.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceita");
        // An empty date is accepted. 2024 is a leap year, so 29/02/2024 passes, while 29/02/2023
        // and 31/02/2024 are refused. Month 13 and a six-digit entry, whose year has only two
        // digits, are refused too.
        QTest::newRow("vazia") << QString() << true;
        QTest::newRow("bissexto") << "29022024" << true;
        QTest::newRow("31 de fevereiro") << "31022024" << false;
        QTest::newRow("mes 13") << "01132024" << false;
        QTest::newRow("ano incompleto") << "010520" << false;
        QTest::newRow("29/02 fora do bissexto") << "29022023" << false;
    }
    void dataAoSair() {
        QFETCH(QString, digitado);
        QFETCH(bool, aceita);
        // Built before the form, so every message raised during the test is collected.
        RoteiroTeste roteiro;
        Formulario f;
        f.conv->campoData(f.data);
        bool entrouNoFim = false, saiuDoFim = false;
        // Hooks on fim record whether the focus really arrived at or left it. The exit lambda
        // returns true (the value of the assignment), which lets the field be left.
        f.conv->aoEntrar(f.fim, [&] { entrouNoFim = true; });
        f.conv->aoSair(f.fim, [&] { return saiuDoFim = true; });
        f.mostra();
        f.data->setFocus();
        // home(false) puts the cursor at the start without selecting, so the typed digits fill the
        // field from its first position.
        f.data->home(false);
        QTest::keyClicks(f.data, digitado);
        // Tab leaves the date field, which runs its exit check.
        QTest::keyClick(f.data, Qt::Key_Tab);
        if (aceita) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(QApplication::focusWidget(), f.fim);
            QVERIFY(entrouNoFim);
        } else {
            // A refused date raises exactly one message, "Data Inválida!", under the title
            // "Atenção" with the error icon.
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Data Inválida!")});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
            // The focus is kept in the date field, and the field still shows the focus colour from
            // CorRealceFoco.
            QCOMPARE(QApplication::focusWidget(), f.data);
            QCOMPARE(f.data->palette().color(QPalette::Base), CorRealceFoco());
            // The field the focus was going to never saw an entry or an exit.
            QVERIFY(!entrouNoFim);
            QVERIFY(!saiuDoFim);
        }
    }

    void dataVaziaRecebeHojeAoEntrar() {
        Formulario f;
        // The second argument true makes an empty date field receive today's date, in dd/MM/yyyy,
        // when it gets the focus.
        f.conv->campoData(f.data, true);
        f.conv->campoData(f.fim, true);
        f.mostra();
        f.data->setFocus();
        QCOMPARE(f.data->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // A field that already holds a date keeps it on entry; only empty fields are filled.
        f.fim->setText(QStringLiteral("05/03/2024"));
        f.fim->setFocus();
        QCOMPARE(f.fim->text(), QStringLiteral("05/03/2024"));
    }

    // --- ValidaPeriodo ---

    void periodo_data() {
        // mensagem is the expected message text. Empty means the period is accepted and no message
        // is raised.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mensagem");
        // An end equal to the start, or an empty end, is accepted; only an end before the start is
        // refused with the period message.
        QTest::newRow("fim depois") << "01/03/2024"
                                    << "31/03/2024" << QString();
        QTest::newRow("fim igual ao inicio") << "05/03/2024"
                                             << "05/03/2024" << QString();
        QTest::newRow("fim vazio") << "05/03/2024" << QString() << QString();
        QTest::newRow("fim antes") << "05/03/2024"
                                   << "04/03/2024"
                                   << "Data inferior à data inicial de pesquisa!!";
        // The start date is checked where it is typed: leaving the end date is allowed while the user
        // goes to fill the start.
        QTest::newRow("inicio vazio") << QString() << "04/03/2024" << QString();
        // An impossible start date does not block the period check. An impossible end date is
        // refused with the date message instead of the period one.
        QTest::newRow("inicio impossivel") << "30/02/2024"
                                           << "04/03/2024" << QString();
        QTest::newRow("fim impossivel") << "05/03/2024"
                                        << "30/02/2024"
                                        << "Data Inválida!";
    }
    void periodo() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        Formulario f;
        // Both fields get the date mask so that setText fills them as a typed date would.
        // ValidaPeriodo is then called directly, with no focus change.
        MascaraData(f.data);
        MascaraData(f.fim);
        f.data->setText(inicio);
        f.fim->setText(fim);
        // The return value must be true exactly when no message is expected. ultimoTexto() is
        // empty when nothing was raised.
        QCOMPARE(ValidaPeriodo(f.data, f.fim), mensagem.isEmpty());
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
    }

    void periodoDasTelasDeRelatorioLimpaEVoltaAoInicio() {
        RoteiroTeste roteiro;
        Formulario f;
        MascaraData(f.data);
        MascaraData(f.fim);
        // The variant is built by a lambda called on the spot, with only limpaEVoltaAoInicio set.
        f.conv->campoPeriodo(f.data, f.fim, [] {
            VariantePeriodo v;
            v.limpaEVoltaAoInicio = true;
            return v;
        }());
        f.mostra();
        f.data->setText(QStringLiteral("10/03/2024"));
        f.fim->setFocus();
        // The end 01/03/2024 is before the start 10/03/2024, so leaving fim must refuse the
        // period.
        f.fim->setText(QStringLiteral("01/03/2024"));
        // Moving the focus to memo is what leaves fim and runs the period rule.
        f.memo->setFocus();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data inferior à data inicial de pesquisa!!"));
        // This variant reports with the warning icon, then blanks both dates and puts the focus
        // back on the start field.
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        // isBlankDate is used rather than an empty-text check, since a masked field can keep its
        // separators when cleared.
        QVERIFY(isBlankDate(f.data->text()));
        QVERIFY(isBlankDate(f.fim->text()));
        QCOMPARE(QApplication::focusWidget(), f.data);
    }

    // --- FormataValorCampo ---

    void valorAoSair_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        // Typed amounts are reformatted on exit with a thousands dot and two decimals. For
        // example, "1200,5" becomes "1.200,50" and a currency prefix is dropped. The largest
        // accepted amount is also shown formatted. An empty field stays empty.
        QTest::newRow("decimal") << "1200,5"
                                 << "1.200,50";
        QTest::newRow("com moeda") << "R$ 1.500,00"
                                   << "1.500,00";
        QTest::newRow("negativo") << "-12,5"
                                  << "-12,50";
        QTest::newRow("o maior que a coluna devolve") << "497068405151,52"
                                                      << "497.068.405.151,52";
        QTest::newRow("vazio") << QString() << QString();
    }
    void valorAoSair() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        RoteiroTeste roteiro;
        Formulario f;
        // campoValor takes no field name, unlike campo() with TipoCampo::Valor below, whose
        // refusals name the field.
        f.conv->campoValor(f.valor);
        f.mostra();
        f.valor->setFocus();
        QTest::keyClicks(f.valor, digitado);
        // Return leaves the field. An accepted amount raises no message and the focus moves on to
        // p1.
        QTest::keyClick(f.valor, Qt::Key_Return);
        QCOMPARE(f.valor->text(), mostrado);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(QApplication::focusWidget(), f.p1);
    }

    void valorSemNumeroERecusado() {
        RoteiroTeste roteiro;
        Formulario f;
        f.conv->campoValor(f.valor);
        f.mostra();
        f.valor->setFocus();
        QTest::keyClicks(f.valor, QStringLiteral("abc"));
        QTest::keyClick(f.valor, Qt::Key_Return);
        // Text with no number raises one error message. The text is left as typed and the focus
        // stays in the field.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(f.valor->text(), QStringLiteral("abc"));
        QCOMPARE(QApplication::focusWidget(), f.valor);
    }

    // A typed amount is taken as typed or refused, naming the field; the refused text stays for the user
    // to mend and the focus stays in the field.
    void valorDigitadoErradoERecusado_data() {
        // Each refusal quotes the typed text and names the field, here Salário, followed by a
        // hint. A decimal point gets the typed text rewritten with a comma ("15.00" gives
        // "15,00"). Other bad shapes get the fixed example 1.500,00. A negative gets "não pode ser
        // negativo", and an amount over the largest accepted one gets that maximum.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ponto decimal")
            << "15.00"
            << "'15.00' não é um valor válido no campo Salário (use a vírgula: 15,00)";
        QTest::newRow("letra") << "7x5"
                               << "'7x5' não é um valor válido no campo Salário (use a vírgula: 1.500,00)";
        QTest::newRow("negativo") << "-5"
                                  << "'-5' não é um valor válido no campo Salário (não pode ser negativo)";
        QTest::newRow("vinte digitos") << "12345678901234567890"
                                       << "'12345678901234567890' não é um valor válido no campo Salário (o "
                                          "maior valor aceito é 497.068.405.151,52)";
        // What the money type holds but an amount column would give back as another figure.
        QTest::newRow("acima do que a coluna devolve")
            << "92.233.720.368.547.757,99"
            << "'92.233.720.368.547.757,99' não é um valor válido no campo Salário (o maior valor aceito é "
               "497.068.405.151,52)";
        // One cent over the largest accepted amount is already refused with the maximum hint.
        QTest::newRow("um centavo acima") << "497.068.405.151,53"
                                          << "'497.068.405.151,53' não é um valor válido no campo Salário (o "
                                             "maior valor aceito é 497.068.405.151,52)";
        // A negative twenty-digit amount gets the negative hint, not the size hint.
        QTest::newRow("vinte digitos negativos")
            << "-12345678901234567890"
            << "'-12345678901234567890' não é um valor válido no campo Salário (não pode ser negativo)";
    }
    void valorDigitadoErradoERecusado() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        Formulario f;
        // Declares valor as an amount field labelled Salário. That label is the name quoted in
        // every refusal.
        f.conv->campo(f.valor, TipoCampo::Valor, QStringLiteral("Salário"));
        f.mostra();
        f.valor->setFocus();
        QTest::keyClicks(f.valor, digitado);
        QTest::keyClick(f.valor, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        // The refused text stays for the user to mend, and the focus stays in the field.
        QCOMPARE(f.valor->text(), digitado);
        QCOMPARE(QApplication::focusWidget(), f.valor);
        // Before saving the same check runs again.
        try {
            // ConfereCampos checks the form's declared fields again. A refused field makes it
            // throw Recusa, so reaching QFAIL means the refusal was missed.
            ConfereCampos(&f);
            QFAIL("ConfereCampos took a refused amount");
        } catch (const Recusa& r) {
            QCOMPARE(r.mensagem(), mensagem);
            // The Recusa carries the same message and the objectName of the refused field.
            QCOMPARE(r.campo(), f.valor->objectName());
        }
    }

    // The kinds a form declares: what each takes and refuses, and how it shows what it took.
    void tiposDeCampo_data() {
        // tipo and regras are stored as ints and cast back to TipoCampo and RegrasCampo in the
        // test. An empty mostrado means the typed text must be refused.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("regras");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado"); // empty: refused
        QTest::newRow("hora") << int(TipoCampo::Hora) << 0 << "09:30"
                              << "09:30";
        QTest::newRow("hora impossivel") << int(TipoCampo::Hora) << 0 << "25:99"
                                         << "";
        // For whole numbers, a leading space is dropped. A comma is refused, and so is a minus
        // sign unless RegrasCampo::Negativo is given.
        QTest::newRow("inteiro") << int(TipoCampo::Inteiro) << 0 << " 45"
                                 << "45";
        QTest::newRow("inteiro com virgula") << int(TipoCampo::Inteiro) << 0 << "4,5"
                                             << "";
        QTest::newRow("inteiro negativo") << int(TipoCampo::Inteiro) << 0 << "-4"
                                          << "";
        QTest::newRow("inteiro negativo aceito")
            << int(TipoCampo::Inteiro) << int(RegrasCampo::Negativo) << "-4"
            << "-4";
        // NaoFutura refuses a date after today. Without that rule, the same future date is
        // accepted.
        QTest::newRow("nascimento") << int(TipoCampo::Data) << int(RegrasCampo::NaoFutura) << "14/07/1985"
                                    << "14/07/1985";
        QTest::newRow("nascimento futuro")
            << int(TipoCampo::Data) << int(RegrasCampo::NaoFutura) << "01/01/2999"
            << "";
        QTest::newRow("data futura aceita") << int(TipoCampo::Data) << 0 << "01/01/2999"
                                            << "01/01/2999";
        // Plates are upper-cased and a dash is put after the three letters, for both the all-digit
        // and the letter-in-the-middle shapes. Six characters are refused.
        QTest::newRow("placa antiga") << int(TipoCampo::Placa) << 0 << "abc1234"
                                      << "ABC-1234";
        QTest::newRow("placa atual") << int(TipoCampo::Placa) << 0 << "abc1d23"
                                     << "ABC-1D23";
        QTest::newRow("placa incompleta") << int(TipoCampo::Placa) << 0 << "abc123"
                                          << "";
        QTest::newRow("valor com moeda") << int(TipoCampo::Valor) << 0 << "R$ 1.500"
                                         << "1.500,00";
        // Zero passes as an amount and shows as "0,00". RegrasCampo::Positivo refuses it but takes
        // one cent.
        QTest::newRow("valor zero aceito") << int(TipoCampo::Valor) << 0 << "0"
                                           << "0,00";
        QTest::newRow("valor zero recusado") << int(TipoCampo::Valor) << int(RegrasCampo::Positivo) << "0,00"
                                             << "";
        QTest::newRow("valor positivo") << int(TipoCampo::Valor) << int(RegrasCampo::Positivo) << "0,01"
                                        << "0,01";
    }
    void tiposDeCampo() {
        QFETCH(int, tipo);
        QFETCH(int, regras);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        RoteiroTeste roteiro;
        Formulario f;
        // Only Hora and Data fields get a mask: "99:99" with '_' as the blank for time, and
        // MascaraData for dates.
        if (tipo == int(TipoCampo::Hora))
            f.valor->setInputMask(QStringLiteral("99:99;_"));
        if (tipo == int(TipoCampo::Data))
            MascaraData(f.valor);
        f.conv->campo(f.valor, TipoCampo(tipo), QStringLiteral("Campo"), RegrasCampo(regras));
        f.mostra();
        f.valor->setFocus();
        // The cursor goes to position 0 so that typing starts at the mask's first blank.
        f.valor->setCursorPosition(0);
        QTest::keyClicks(f.valor, digitado);
        QTest::keyClick(f.valor, Qt::Key_Tab);
        if (mostrado.isEmpty()) {
            // A refusal raises exactly one message and keeps the focus in the field. An accepted
            // entry raises none and shows the expected text.
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(QApplication::focusWidget(), f.valor);
        } else {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(f.valor->text(), mostrado);
        }
    }

    // A list that takes typing takes one of its items only: a typed text that is no item is refused,
    // never cut; an item typed in another letter case is shown as the list has it.
    void listaSoAceitaSeusItens() {
        RoteiroTeste roteiro;
        Formulario f;
        // Makes an editable list named "cbproduto". It is added to the form's layout, so it joins
        // the tab chain after the grid.
        auto* lista = ListaEditavel(&f, "cbproduto");
        f.layout()->addWidget(lista);
        lista->addItems({QStringLiteral("SAÚDE"), QStringLiteral("ODONTO")});
        f.conv->campo(lista, TipoCampo::Lista, QStringLiteral("Produto"));
        f.mostra();
        lista->setFocus();
        // "SAÚDE PME" starts with an item but is not one. It is refused whole, not cut down to
        // "SAÚDE", and the text stays.
        lista->setEditText(QStringLiteral("SAÚDE PME"));
        QTest::keyClick(lista, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("'SAÚDE PME' não é um item da lista do campo Produto")});
        QCOMPARE(lista->currentText(), QStringLiteral("SAÚDE PME"));
        // Clears the collected messages so that the next check counts from zero.
        roteiro.limpa();
        // A match that ignores letter case is accepted, and the list's own spelling "ODONTO"
        // replaces what was typed.
        lista->setEditText(QStringLiteral("odonto"));
        QTest::keyClick(lista, Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(lista->currentText(), QStringLiteral("ODONTO"));
    }

    // Cancelar and Sair leave what is being typed: going to them runs no exit check (no message, no
    // save on exit); going anywhere else does.
    void cancelarNaoRodaRegraDeSaida() {
        RoteiroTeste roteiro;
        Formulario f;
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &f);
        auto* sair = new QPushButton(QStringLiteral("Sai&r"), &f);
        // The "X" button's caption is not one the conventions name, so it is marked with
        // MarcaComandoSemChecagem. Cancelar and Sair are left unmarked.
        auto* fechar = new QPushButton(QStringLiteral("X"), &f);
        MarcaComandoSemChecagem(fechar);
        for (QWidget* b :
             {static_cast<QWidget*>(cancelar), static_cast<QWidget*>(sair), static_cast<QWidget*>(fechar)})
            f.layout()->addWidget(b);
        int gravacoes = 0;
        f.conv->campo(f.valor, TipoCampo::Valor, QStringLiteral("Anterior R$"));
        // An exit hook on valor that counts how often the field is left with the check passing.
        f.conv->aoSair(f.valor, [&] {
            ++gravacoes;
            return true;
        });
        f.mostra();
        for (QPushButton* b : {cancelar, sair, fechar}) {
            f.valor->setFocus();
            // "15.00" would be refused by the amount rule. A message after any of these clicks
            // would therefore mean the exit check ran.
            f.valor->setText(QStringLiteral("15.00"));
            // The mouse click moves the focus to the button, which is the exit that must be
            // skipped.
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(gravacoes, 0);
        }
        f.valor->setFocus();
        // A valid amount plus a click on the ordinary Ok button runs the exit once, and the hook
        // counts it.
        f.valor->setText(QStringLiteral("15,00"));
        QTest::mouseClick(f.botao, Qt::LeftButton);
        QCOMPARE(gravacoes, 1);
        // Enter or Tab out of the last field onto Cancelar is moving on: the exit runs.
        QWidget::setTabOrder(f.valor, cancelar);
        f.valor->setFocus();
        QTest::keyClick(f.valor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancelar);
        QCOMPARE(gravacoes, 2);
    }

    // A list that takes no typing is painted as the other fields while it has the focus.
    void listaFixaRealcada() {
        Formulario f;
        // A plain QComboBox is not editable, so it takes no typing.
        auto* lista = new QComboBox(&f);
        lista->addItems({QStringLiteral("A"), QStringLiteral("B")});
        f.layout()->addWidget(lista);
        f.mostra();
        lista->setFocus();
        // Lets the repaint after the focus change happen before the widget is grabbed.
        QApplication::processEvents();
        const QImage imagem = lista->grab().toImage();
        // The style shades the button's colour: yellow is what is left once the shade is taken out.
        const QColor meio = imagem.pixelColor(imagem.width() / 3, imagem.height() / 2);
        QVERIFY2(meio.blue() < meio.red() - 40 && meio.blue() < meio.green() - 40, qPrintable(meio.name()));
    }

    // --- FormataTaxaCampo, MostraTaxaCampo ---

    // A rate field: read and shown with the decimal comma; a decimal point is refused, with the text to
    // type instead.
    void taxaAoSair_data() {
        // Rates are read and shown with a comma and two decimals: "15" becomes "15,00" and "12,5"
        // becomes "12,50". A refused text stays as typed. The hint is always "1,5" except for a
        // negative rate.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inteira") << "15"
                                 << "15,00"
                                 << "";
        QTest::newRow("decimal") << "12,5"
                                 << "12,50"
                                 << "";
        QTest::newRow("vazio") << QString() << QString() << "";
        QTest::newRow("ponto") << "1.5"
                               << "1.5"
                               << "'1.5' não é uma taxa válida no campo Comissão (use a vírgula: 1,5)";
        QTest::newRow("letras") << "abc"
                                << "abc"
                                << "'abc' não é uma taxa válida no campo Comissão (use a vírgula: 1,5)";
        QTest::newRow("negativa") << "-2"
                                  << "-2"
                                  << "'-2' não é uma taxa válida no campo Comissão (não pode ser negativa)";
    }
    void taxaAoSair() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        Formulario f;
        // Declares a rate field labelled Comissão, the name quoted in the refusals.
        f.conv->campoTaxa(f.valor, QStringLiteral("Comissão"));
        f.mostra();
        f.valor->setFocus();
        QTest::keyClicks(f.valor, digitado);
        QTest::keyClick(f.valor, Qt::Key_Return);
        QCOMPARE(f.valor->text(), mostrado);
        // The messages are joined with '|'. An accepted row must then give an empty string, and
        // any extra message would show up in the comparison.
        QCOMPARE(roteiro.textos().join(QLatin1Char('|')), mensagem);
        // Accepted: the focus moves on to p1. Refused: the focus stays in the field.
        QCOMPARE(QApplication::focusWidget(), mensagem.isEmpty() ? static_cast<QWidget*>(f.p1) : f.valor);
    }

    // A stored rate shown to two decimals reads back whole while its text stays; a typed text reads as
    // typed, also after a trip through the exit rule.
    void taxaMostradaVoltaInteira() {
        RoteiroTeste roteiro;
        Formulario f;
        f.conv->campoTaxa(f.valor);
        f.mostra();
        // 12.345 is shown rounded to two decimals as "12,35". TextoTaxaCampo still gives the full
        // "12,345" while the shown text is unchanged.
        MostraTaxaCampo(f.valor, Taxa::deDouble(12.345));
        QCOMPARE(f.valor->text(), QStringLiteral("12,35"));
        QCOMPARE(TextoTaxaCampo(f.valor), QStringLiteral("12,345"));
        f.valor->setFocus();
        // Passing through the exit rule with the shown text untouched keeps the full value.
        QTest::keyClick(f.valor, Qt::Key_Return);
        QCOMPARE(TextoTaxaCampo(f.valor), QStringLiteral("12,345"));
        // Setting the same text as shown counts as unchanged, while a different text such as
        // "12,3" is read as typed.
        f.valor->setText(QStringLiteral("12,35"));
        QCOMPARE(TextoTaxaCampo(f.valor), QStringLiteral("12,345"));
        f.valor->setText(QStringLiteral("12,3"));
        QCOMPARE(TextoTaxaCampo(f.valor), QStringLiteral("12,3"));
        // Shown empty: nothing kept.
        MostraTaxaCampo(f.valor, Taxa::deDouble(12.345), QString());
        QCOMPARE(TextoTaxaCampo(f.valor), QString());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A field whose panel the program disables (back to browsing on "Cancelar") was not left by the
    // user: its exit rule does not run, so no refusal shows while the edit is abandoned.
    void campoDesabilitadoNaoRodaRegraDeSaida() {
        RoteiroTeste roteiro;
        Formulario f;
        int vezes = 0;
        f.conv->aoSair(f.p1, [&] {
            ++vezes;
            return true;
        });
        f.mostra();
        f.p1->setFocus();
        // Disabling the panel takes the focus away from p1, but that is not the user leaving the
        // field, so the exit hook does not run.
        f.painel->setEnabled(false);
        QCOMPARE(vezes, 0);
        f.painel->setEnabled(true);
        f.p1->setFocus();
        // A focus move made by the user runs the hook, which is counted once. The hook returns
        // true, so no message follows.
        f.a->setFocus(); // left by the user
        QCOMPARE(vezes, 1);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // --- BloqueiaCtrlDel, EscFecha, Up arrow, SoDigitos, letter case ---

    void ctrlDelNaGradeNaoChegaAGrade() {
        Formulario f;
        f.mostra();
        f.grade->setFocus();
        // The test presses Ctrl+Del and then a plain Del. Only the plain Del may reach the grid,
        // and Ctrl+Del must not remove a row.
        QTest::keyClick(f.grade, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(f.grade, Qt::Key_Delete);
        QList<Qt::KeyboardModifiers> deletes; // (the test also presses Ctrl by itself)
        // The Ctrl key's own press events are recorded too, so only Delete entries are kept for
        // the comparison.
        for (const auto& t : std::as_const(f.grade->teclas))
            if (t.first == Qt::Key_Delete)
                deletes << t.second;
        QCOMPARE(deletes, QList<Qt::KeyboardModifiers>{Qt::NoModifier});
        QCOMPARE(f.modelo.rowCount(), 3);
    }

    void escFechaSoQuandoOFormPede() {
        RoteiroTeste roteiro;
        Formulario f;
        f.conv->campoData(f.data);
        f.mostra();
        f.a->setFocus();
        // Without defineEscFecha, Esc leaves the form open.
        QTest::keyClick(f.a, Qt::Key_Escape);
        QVERIFY(f.isVisible()); // Esc alone does nothing

        // From here on Esc closes the form.
        f.conv->defineEscFecha(true);
        // Closing in the middle of an invalid date: no check runs, nothing is asked.
        f.data->setFocus();
        f.data->home(false);
        // "31022024" is an impossible date. Esc pressed inside it must close the form without
        // running the date check.
        QTest::keyClicks(f.data, QStringLiteral("31022024"));
        QTest::keyClick(f.data, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        // A form closed by Esc reports Rejected, and no message was raised.
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void setaAcimaVoltaSoDentroDoPainel() {
        Formulario f;
        // The Up arrow moves back to the previous field only within painel.
        f.conv->defineSetaAcimaVolta(f.painel);
        f.mostra();
        f.p2->setFocus();
        // Up in p2 goes back to p1, the previous field in the panel.
        QTest::keyClick(f.p2, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.p1);
        f.valor->setFocus();
        // Outside the panel, Up leaves the focus where it is.
        QTest::keyClick(f.valor, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.valor);
    }

    void soDigitosECaixaDasLetras() {
        Formulario f;
        // campoDigitos on p1 lets only digits in: "a1-b2 3" leaves "123", and Backspace makes it
        // "12".
        f.conv->campoDigitos(f.p1);
        Maiusculas(f.a);
        Minusculas(f.p2);
        f.mostra();
        f.p1->setFocus();
        QTest::keyClicks(f.p1, QStringLiteral("a1-b2 3"));
        QTest::keyClick(f.p1, Qt::Key_Backspace);
        QCOMPARE(f.p1->text(), QStringLiteral("12"));
        f.a->setFocus();
        // digita types text with accented letters into the field. Maiusculas upper-cases it with
        // the accents kept.
        digita(f.a, QStringLiteral("são luís"));
        QCOMPARE(f.a->text(), QStringLiteral("SÃO LUÍS"));
        f.p2->setFocus();
        QTest::keyClicks(f.p2, QStringLiteral("Web@X.COM"));
        QCOMPARE(f.p2->text(), QStringLiteral("web@x.com"));
    }

    // A whole number takes what is typed even where only digits are let through, and its kind refuses
    // it, whichever was declared first: "7x5" is never stored as 75, nor "-2" as 2.
    void inteiroTomadoComoDigitado_data() {
        // digitosPrimeiro sets whether campoDigitos is registered before or after the whole-number
        // kind. The result must be the same in both orders.
        QTest::addColumn<bool>("digitosPrimeiro");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("letra, filtro antes") << true << "7x5";
        QTest::newRow("negativo, filtro depois") << false << "-2";
    }
    void inteiroTomadoComoDigitado() {
        QFETCH(bool, digitosPrimeiro);
        QFETCH(QString, digitado);
        RoteiroTeste roteiro;
        Formulario f;
        if (digitosPrimeiro)
            f.conv->campoDigitos(f.p1);
        f.conv->campo(f.p1, TipoCampo::Inteiro, QStringLiteral("Reembolso"));
        if (!digitosPrimeiro)
            f.conv->campoDigitos(f.p1);
        f.mostra();
        f.p1->setFocus();
        QTest::keyClicks(f.p1, digitado);
        // The digits-only filter does not strip the text of a field declared as a whole number, so
        // the text stays as typed.
        QCOMPARE(f.p1->text(), digitado);
        QTest::keyClick(f.p1, Qt::Key_Tab);
        // The refusal text is the one MensagemInteiroInvalido builds for the typed text and the
        // Reembolso label.
        QCOMPARE(roteiro.ultimoTexto(), MensagemInteiroInvalido(digitado, QStringLiteral("Reembolso")));
        QCOMPARE(QApplication::focusWidget(), f.p1);
    }

    // A click in the blank part of a masked field puts the cursor at the first blank, so that what is
    // typed next fills it instead of running past the mask's end.
    void cliqueNaParteEmBrancoDaMascara_data() {
        // Each row gives a mask, the text already in the field, the text typed after the click,
        // and the expected result. For example, "12" in a date mask plus "052024" gives
        // "12/05/2024".
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("data vazia") << "99/99/9999;_"
                                    << ""
                                    << "12052024"
                                    << "12/05/2024";
        QTest::newRow("data começada") << "99/99/9999;_"
                                       << "12"
                                       << "052024"
                                       << "12/05/2024";
        // The CEP row uses kMascaraCep with "65" already entered. The rest of the digits must
        // continue after it to give "65.000.000".
        QTest::newRow("CEP") << QString::fromLatin1(kMascaraCep) << "65"
                             << "000000"
                             << "65.000.000";
        // This mask has no blank-character part and contains a literal space. Typing must still
        // fill it to "(98) 3221-4455".
        QTest::newRow("telefone, espaço na máscara") << "(99) 9999-9999"
                                                     << ""
                                                     << "9832214455"
                                                     << "(98) 3221-4455";
    }
    void cliqueNaParteEmBrancoDaMascara() {
        QFETCH(QString, mascara);
        QFETCH(QString, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        Formulario f;
        f.a->setInputMask(mascara);
        f.a->setText(antes);
        f.mostra();
        // The focus starts on p1, so it is the click that brings the focus into the masked field.
        f.p1->setFocus();
        // The click lands 4 pixels from the field's right edge, in the blank part of the mask.
        QTest::mouseClick(f.a, Qt::LeftButton, {}, QPoint(f.a->width() - 4, f.a->height() / 2));
        QVERIFY(f.a->hasFocus());
        QTest::keyClicks(f.a, digitado);
        QCOMPARE(f.a->text(), esperado);
    }

    void teclaRegistradaNoAlvoENosFilhos() {
        Formulario f;
        int vezes = 0;
        // F12 is registered on painel. It must fire for a child of the panel and not for a widget
        // outside it.
        f.conv->tecla(f.painel, Qt::Key_F12, [&] { ++vezes; });
        f.mostra();
        f.p2->setFocus();
        QTest::keyClick(f.p2, Qt::Key_F12);
        f.a->setFocus();
        QTest::keyClick(f.a, Qt::Key_F12);
        // Only the press in p2, inside the panel, counted.
        QCOMPARE(vezes, 1);
    }

    // --- VerificaCadastrado ---

    void verificaCadastrado() {
        RoteiroTeste roteiro;
        Formulario f;
        auto* cb = new QComboBox(&f);
        cb->setEditable(true);
        f.layout()->addWidget(cb);
        // Declares cb as a field whose text must exist in the fantasia column of empresas. A
        // missing value raises the given message.
        f.conv->campoCadastrado(cb, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                                QStringLiteral("Filial não Cadastrada"), true);
        f.mostra();
        cb->setFocus();
        // "MATRIZ" exists in the seeded data, so leaving the field raises no message.
        cb->setEditText(QStringLiteral("MATRIZ")); // the seeded head office
        f.a->setFocus();
        QCOMPARE(roteiro.quantidade(), 0);
        cb->setFocus();
        // A value with a quote is matched as plain text. It is not found, so the message is
        // raised.
        cb->setEditText(QStringLiteral("O'HARA")); // quotes reach the statement as a value
        f.a->setFocus();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Filial não Cadastrada")});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        // The message uses the title "Atenção" with the information icon. The text is cleared and
        // the focus goes back to the list.
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(cb->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), cb);
        // Empty passes.
        f.a->setFocus();
        QCOMPARE(roteiro.quantidade(), 1);
    }

    // --- ModoConsulta, ModoEdicao, AplicaPermissoes, CancelaOuSai ---

    void permissoesDaTabelaDeFiliais_data() {
        // nivel is the user's level character. ligados is the bitmask of Comando flags that must
        // end enabled. Quatro is compared bit by bit against the Novo, Alterar, Excluir and
        // Relatorio bits.
        QTest::addColumn<QChar>("nivel");
        QTest::addColumn<int>("ligados");
        using namespace Comando;
        QTest::newRow("1 so consulta") << QChar('1') << 0;
        QTest::newRow("2 novo") << QChar('2') << int(Novo);
        QTest::newRow("3 novo e altera") << QChar('3') << int(Novo | Alterar);
        QTest::newRow("4 tudo") << QChar('4') << int(Quatro);
        QTest::newRow("5 tudo") << QChar('5') << int(Quatro);
        // Levels the table does not handle: read-only browsing, the listing stays.
        QTest::newRow("0 nao tratado") << QChar('0') << int(Relatorio);
        QTest::newRow("vazio nao tratado") << QChar() << int(Relatorio);
    }
    void permissoesDaTabelaDeFiliais() {
        QFETCH(QChar, nivel);
        QFETCH(int, ligados);
        QWidget form;
        QPushButton nav(&form), novo(&form), alterar(&form), excluir(&form), relatorio(&form), gravar(&form),
            cancelar(&form);
        QFrame painel(&form);
        // The form's mode controller. The buttons and the panel are registered with it by role
        // below.
        ControleModo modo(&form);
        modo.navegacao({&nav});
        modo.comando(Comando::Novo, &novo);
        modo.comando(Comando::Alterar, &alterar);
        modo.comando(Comando::Excluir, &excluir);
        modo.comando(Comando::Relatorio, &relatorio);
        modo.gravar(&gravar);
        modo.cancelar(&cancelar);
        modo.painel(&painel);
        // After an edit, so that nothing stays enabled by accident.
        modo.ModoEdicao(ControleModo::Edicao::Novo);
        // Whatever the level, the result is the browse state. Navigation stays enabled, save and
        // panel are disabled, the cancel button reads "Sair", and no edit is in progress.
        modo.AplicaPermissoes(TabelaPermissoes::tabelas(), nivel);
        QCOMPARE(novo.isEnabled(), bool(ligados & Comando::Novo));
        QCOMPARE(alterar.isEnabled(), bool(ligados & Comando::Alterar));
        QCOMPARE(excluir.isEnabled(), bool(ligados & Comando::Excluir));
        QCOMPARE(relatorio.isEnabled(), bool(ligados & Comando::Relatorio));
        QVERIFY(nav.isEnabled());
        QVERIFY(!gravar.isEnabled());
        QVERIFY(!painel.isEnabled());
        QCOMPARE(cancelar.text(), QStringLiteral("Sair"));
        QVERIFY(!modo.emEdicao());
    }

    void permissoesDoCadastro() {
        const TabelaPermissoes t = TabelaPermissoes::cadastro();
        // In the register table, level '1' allows only Alterar and '2' only Novo; '0' is not
        // handled.
        QCOMPARE(t.comandos('1'), int(Comando::Alterar));
        QCOMPARE(t.comandos('2'), int(Comando::Novo));
        QCOMPARE(t.comandos('3'), int(Comando::Novo | Comando::Alterar));
        QCOMPARE(t.comandos('4'), int(Comando::Quatro));
        QVERIFY(!t.trata('0'));
    }

    void comandoInalteradoENaoGovernado() {
        QWidget form;
        QPushButton novo(&form), relatorio(&form), extra(&form);
        ControleModo modo(&form);
        modo.comando(Comando::Novo, &novo);
        modo.comando(Comando::Relatorio, &relatorio);
        modo.comando(Comando::Extra1, &extra);
        // Only Novo, Alterar and Excluir are governed. Level '1' turns all three off, '2' leaves
        // whatever state was there, and '5' allows Novo.
        const auto t = TabelaPermissoes(QStringLiteral("pme"))
                           .governa(Comando::Novo | Comando::Alterar | Comando::Excluir)
                           .nivel('1', 0)
                           .inalterado('2')
                           .nivel('5', Comando::Novo);
        modo.AplicaPermissoes(t, '1');
        QVERIFY(!novo.isEnabled());
        // Relatorio and Extra1 are not governed, so they stay enabled at every level.
        QVERIFY(relatorio.isEnabled()); // not governed: enabled at every level
        QVERIFY(extra.isEnabled());
        modo.AplicaPermissoes(t, '2');
        QVERIFY(!novo.isEnabled()); // unchanged
        modo.AplicaPermissoes(t, '5');
        // Level '2' after '5' keeps the state that '5' set, so Novo stays enabled.
        modo.AplicaPermissoes(t, '2');
        QVERIFY(novo.isEnabled());
    }

    void modoEdicaoECancelaOuSai() {
        QDialog form;
        QPushButton nav(&form), novo(&form), gravar(&form), extra(&form), cancelar(&form);
        QFrame painel(&form);
        ControleModo modo(&form);
        int limpezas = 0;
        modo.navegacao({&nav});
        modo.comando(Comando::Novo, &novo);
        modo.comando(Comando::Extra1, &extra);
        modo.gravar(&gravar);
        modo.cancelar(&cancelar);
        modo.painel(&painel);
        // Counts the calls to the clearing callback that CancelaOuSai makes when it leaves an
        // edit.
        modo.aoLimpar([&] { ++limpezas; });
        // Starts in browse mode before the form is shown.
        modo.ModoConsulta();
        form.show();

        modo.ModoEdicao(ControleModo::Edicao::Novo);
        QCOMPARE(modo.edicao(), ControleModo::Edicao::Novo);
        QCOMPARE(cancelar.text(), QStringLiteral("Cancelar"));
        // Editing disables navigation, Novo and Extra1, enables save and the panel, and turns the
        // cancel caption into "Cancelar".
        QVERIFY(!nav.isEnabled() && !novo.isEnabled() && !extra.isEnabled());
        QVERIFY(gravar.isEnabled() && painel.isEnabled());

        // Cancel while editing returns to browsing, clears once and leaves the form open.
        modo.CancelaOuSai(); // editing: back to browsing, Limpa, the form stays
        QVERIFY(form.isVisible());
        QCOMPARE(limpezas, 1);
        QCOMPARE(cancelar.text(), QStringLiteral("Sair"));
        QVERIFY(novo.isEnabled() && extra.isEnabled() && !gravar.isEnabled() && !painel.isEnabled());

        // Cancel while browsing closes the form without clearing again.
        modo.CancelaOuSai(); // browsing: closes
        QVERIFY(!form.isVisible());
        QCOMPARE(limpezas, 1);
    }

    void cancelaSemNovoHabilitadoNaoFecha() {
        // At a level without Novo the cancel button re-applies the browse state and clears the panel.
        QDialog form;
        QPushButton novo(&form), alterar(&form), cancelar(&form);
        ControleModo modo(&form);
        int limpezas = 0;
        modo.comando(Comando::Novo, &novo);
        modo.comando(Comando::Alterar, &alterar);
        modo.cancelar(&cancelar);
        modo.aoLimpar([&] { ++limpezas; });
        // At register level '1' only Alterar is allowed.
        modo.AplicaPermissoes(TabelaPermissoes::cadastro(), '1');
        form.show();
        modo.ModoEdicao(ControleModo::Edicao::Alteracao);
        // Two cancels: the first leaves the edit and the second is made while browsing. The form
        // stays open and the browse state is re-applied with a clear each time, giving two clears.
        modo.CancelaOuSai();
        modo.CancelaOuSai();
        QVERIFY(form.isVisible());
        QCOMPARE(limpezas, 2);
        QVERIFY(alterar.isEnabled() && !novo.isEnabled());
    }

    void aplicaPermissoesLeONivelDoUsuario() {
        // A user whose tabelas level is '3'.
        Sql::executa("INSERT INTO usuarios (nome, senha, tabelas) VALUES ('NIVEL3', 'x', '3')");
        QWidget form;
        QPushButton novo(&form), alterar(&form), excluir(&form);
        ControleModo modo(&form);
        modo.comando(Comando::Novo, &novo);
        modo.comando(Comando::Alterar, &alterar);
        modo.comando(Comando::Excluir, &excluir);
        // Given a user name, AplicaPermissoes reads that user's level from the database. With
        // level '3' that is Novo and Alterar, without Excluir.
        modo.AplicaPermissoes(TabelaPermissoes::tabelas(), QStringLiteral("NIVEL3"));
        QCOMPARE(modo.nivelAplicado(), QChar('3'));
        QVERIFY(novo.isEnabled() && alterar.isEnabled() && !excluir.isEnabled());
        // The level is read again when the form returns to browsing.
        Sql::executa("UPDATE usuarios SET tabelas = '4' WHERE nome = 'NIVEL3'");
        // An edit followed by voltaConsulta reads the level again, so the update to '4' enables
        // Excluir.
        modo.ModoEdicao(ControleModo::Edicao::Novo);
        modo.voltaConsulta();
        QVERIFY(excluir.isEnabled());
        // A user that does not exist browses read-only.
        modo.AplicaPermissoes(TabelaPermissoes::tabelas(), QStringLiteral("NINGUEM"));
        QVERIFY(!novo.isEnabled() && !alterar.isEnabled() && !excluir.isEnabled());
    }

    // --- Statements: insert, update, active flag, search, navigation ---

    void insereAtualizaEAlternaAtivo() {
        // Inserts a row from the given column values and returns the new codigo. A name with an
        // apostrophe and an accent is stored unchanged.
        const qlonglong id = InsereViaConsultaVazia(QStringLiteral("empresas"),
                                                    {{QStringLiteral("nome"), QStringLiteral("D'ÁVILA")},
                                                     {QStringLiteral("cadastro"), QDate(2024, 3, 5)}});
        QVERIFY(id > 0);
        QCOMPARE(Sql::valor("SELECT nome FROM empresas WHERE codigo = ?", {id}).toString(),
                 QStringLiteral("D'ÁVILA"));
        // A new row is active: the column's default.
        QCOMPARE(Sql::valor("SELECT ativo FROM empresas WHERE codigo = ?", {id}).toString(),
                 QStringLiteral("S"));
        // AtualizaRegistro returns the number of rows it changed, here 1 for the row with that
        // codigo.
        QCOMPARE(AtualizaRegistro(QStringLiteral("empresas"),
                                  {{QStringLiteral("cidade"), QStringLiteral("CAXIAS")}},
                                  QStringLiteral("codigo"), id),
                 1);
        QCOMPARE(Sql::valor("SELECT cidade FROM empresas WHERE codigo = ?", {id}).toString(),
                 QStringLiteral("CAXIAS"));

        // Empty (a row from before the default) -> S -> N -> S.
        Sql::executa("UPDATE empresas SET ativo = NULL WHERE codigo = ?", {id});
        QString ativo;
        for (const char* esperado : {"S", "N", "S"}) {
            // Each call reloads the row and flips its active flag. NULL becomes S, then N, then S,
            // and the stored value matches the returned one each time.
            ativo = AlternaAtivo(CarregaRegistro(QStringLiteral("empresas"), QStringLiteral("codigo"), id),
                                 QStringLiteral("alterada"));
            QCOMPARE(ativo, QLatin1String(esperado));
            QCOMPARE(Sql::valor("SELECT ativo FROM empresas WHERE codigo = ?", {id}).toString(), ativo);
        }
        // A table name containing a semicolon and a space is refused by throwing
        // std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 InsereViaConsultaVazia(QStringLiteral("empresas; drop"), {{"nome", "X"}}));
    }

    void pesquisaESelecionaPesquisa() {
        // Keeps only the seeded head office row (codigo 1), then adds three named rows.
        Sql::executa("DELETE FROM empresas WHERE codigo > 1");
        for (const char* n : {"BETA SUL", "ALFA NORTE", "GAMA SUL"})
            Sql::executa("INSERT INTO empresas (nome, fantasia) VALUES (?, ?)",
                         {QString::fromLatin1(n), QString()});
        RoteiroTeste roteiro;
        QDialog form;
        auto* rbnome = new QRadioButton(&form);
        auto* rbcodigo = new QRadioButton(&form);
        auto* rbgeral = new QRadioButton(&form);
        auto* ed = new QLineEdit(&form);
        auto* grade = new QTableView(&form);
        auto* l = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{rbnome, rbcodigo, rbgeral, ed, grade})
            l->addWidget(w);
        ModeloRegistro modelo;
        // Every search, reopening and closing below also checks the model's signals and indexes.
        QAbstractItemModelTester verificador(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        grade->setModel(&modelo);
        auto* conv = new FiltroConvencoes(&form);
        PesquisaRegistro p(&modelo, QStringLiteral("empresas"), QStringLiteral("nome"), nullptr);
        p.opcao(rbnome, QStringLiteral("nome"), PesquisaRegistro::Criterio::Contem);
        p.opcao(rbcodigo, QStringLiteral("codigo"), PesquisaRegistro::Criterio::Igual);
        p.opcao(rbgeral, QString(), PesquisaRegistro::Criterio::Todos);
        // Connects the search field and the grid to the search, with the conventions object
        // handling the field.
        p.liga(ed, grade, conv);
        rbnome->setChecked(true);
        QVERIFY(mostraAtivo(&form));

        // Reads the nome column of every row currently in the model.
        const auto nomes = [&] {
            QStringList r;
            for (int i = 0; i < modelo.rowCount(); ++i)
                r << modelo.valor(i, QStringLiteral("nome")).toString();
            return r;
        };
        ed->setFocus();
        QTest::keyClicks(ed, QStringLiteral("SUL"));
        // "SUL" with Contem matches two rows, listed by name.
        QTest::keyClick(ed, Qt::Key_Return); // leaving the field searches
        QCOMPARE(nomes(), (QStringList{"BETA SUL", "GAMA SUL"}));
        // A text made of quotes and an OR is matched literally, so no row has it and the result is
        // empty.
        p.pesquisa(QStringLiteral("' OR '1'='1"));
        QCOMPARE(modelo.rowCount(), 0);

        // A column button closes the dataset, clears and focuses the search field.
        rbcodigo->click();
        QCOMPARE(modelo.rowCount(), 0);
        QCOMPARE(ed->text(), QString());
        QCOMPARE(QApplication::focusWidget(), ed);
        // codigo with Igual and "1" finds only the head office.
        p.pesquisa(QStringLiteral("1"));
        QCOMPARE(nomes(), QStringList{"QUORVEL CORRETORA DE SEGUROS"});

        // "Geral" lists every row by name and ignores the text.
        rbgeral->click();
        QCOMPARE(nomes(),
                 (QStringList{"ALFA NORTE", "BETA SUL", "GAMA SUL", "QUORVEL CORRETORA DE SEGUROS"}));
        QCOMPARE(QApplication::focusWidget(), grade);
        p.pesquisa(QStringLiteral("NADA"));
        QCOMPARE(modelo.rowCount(), 4);
        QCOMPARE(roteiro.quantidade(), 0);

        // NavegaRegistro.
        QVERIFY(NavegaRegistro(grade, Navegacao::Ultimo));
        QCOMPARE(LinhaAtual(grade), 3);
        QVERIFY(NavegaRegistro(grade, Navegacao::Proximo));
        QCOMPARE(LinhaAtual(grade), 3);
        QVERIFY(NavegaRegistro(grade, Navegacao::Anterior));
        QCOMPARE(LinhaAtual(grade), 2);
        QVERIFY(NavegaRegistro(grade, Navegacao::Primeiro));
        QCOMPARE(LinhaAtual(grade), 0);
        // A freshly opened dataset stands on its first row even when the grid marks none: "next" goes
        // to the second row, "prior" stays on the first.
        grade->setCurrentIndex(QModelIndex());
        QCOMPARE(LinhaAtual(grade), -1);
        QVERIFY(NavegaRegistro(grade, Navegacao::Proximo));
        QCOMPARE(LinhaAtual(grade), 1);
        grade->setCurrentIndex(QModelIndex());
        QVERIFY(NavegaRegistro(grade, Navegacao::Anterior));
        QCOMPARE(LinhaAtual(grade), 0);
        modelo.fecha();
        // On a closed dataset NavegaRegistro returns false.
        QVERIFY(!NavegaRegistro(grade, Navegacao::Proximo));
    }

    // "Geral" reads at most LimiteGeralRegistro rows and then shows the label asking for a narrower
    // search; any other search hides it.
    void geralParaNoLimite() {
        Sql::executa("DELETE FROM empresas WHERE codigo > 1");
        // Adds 1000 rows named E00001 to E01000, built by zero-padding each sequence number to
        // five digits after 'E'.
        Sql::executa("INSERT INTO empresas (nome, fantasia) SELECT CONCAT('E', LPAD(seq, 5, '0')), '' "
                     "FROM seq_1_to_1000");
        RoteiroTeste roteiro;
        QDialog form;
        auto* rbnome = new QRadioButton(&form);
        auto* rbgeral = new QRadioButton(&form);
        auto* ed = new QLineEdit(&form);
        auto* grade = new QTableView(&form);
        auto* aviso = new QLabel(&form);
        ModeloRegistro modelo;
        grade->setModel(&modelo);
        PesquisaRegistro p(&modelo, QStringLiteral("empresas"), QStringLiteral("nome"), nullptr);
        p.opcao(rbnome, QStringLiteral("nome"), PesquisaRegistro::Criterio::Contem);
        p.opcao(rbgeral, QString(), PesquisaRegistro::Criterio::Todos);
        p.liga(ed, grade, new FiltroConvencoes(&form));
        // The label that Geral shows when it stops at LimiteGeralRegistro rows. It starts hidden.
        p.aviso(aviso);
        QVERIFY(!aviso->isVisibleTo(&form));

        // 1001 rows exist, but Geral reads only LimiteGeralRegistro of them. Sorted by name, the
        // first is E00001, and the label shows its text.
        rbgeral->click(); // 1 001 rows: the head office and the thousand above
        QCOMPARE(modelo.rowCount(), LimiteGeralRegistro);
        QCOMPARE(modelo.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("E00001"));
        QVERIFY(aviso->isVisibleTo(&form));
        QCOMPARE(aviso->text(), QStringLiteral("Exibidos os primeiros 1000 registros. Refine a pesquisa."));

        // Choosing another criterion hides the label.
        rbnome->click();
        QVERIFY(!aviso->isVisibleTo(&form));
        // Contem "E0099" matches E00990 to E00999, which is 10 rows, so the label stays hidden.
        p.pesquisa(QStringLiteral("E0099"));
        QCOMPARE(modelo.rowCount(), 10);
        QVERIFY(!aviso->isVisibleTo(&form));

        // Leaves E00001, E00002 and the head office. Three rows is under the limit, so Geral shows
        // them all without the label.
        Sql::executa("DELETE FROM empresas WHERE codigo > 1 AND nome > 'E00002'");
        rbgeral->click();
        QCOMPARE(modelo.rowCount(), 3);
        QVERIFY(!aviso->isVisibleTo(&form));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void linhaInativaEmVermelho() {
        Sql::executa("DELETE FROM empresas WHERE codigo > 1");
        Sql::executa("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('BETA SUL', '', 'N'), ('GAMA "
                     "SUL', '', 'S')");
        ModeloRegistro modelo;
        // Rows whose ativo column holds 'N' are given a red foreground.
        modelo.defineColunaAtivo(QStringLiteral("ativo"));
        // The bound "%SUL" with ORDER BY nome puts BETA SUL, whose ativo is 'N', on row 0 and GAMA
        // SUL, whose ativo is 'S', on row 1.
        modelo.abre(QStringLiteral("SELECT * FROM empresas WHERE nome LIKE ? ORDER BY nome"),
                    {QStringLiteral("%SUL")});
        // The inactive row is drawn red and the active one black.
        QCOMPARE(modelo.data(modelo.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QCOMPARE(modelo.data(modelo.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::black));
    }
};

QUORVEL_TEST_MAIN(TstConvencoes)
#include "tst_convencoes.moc"
