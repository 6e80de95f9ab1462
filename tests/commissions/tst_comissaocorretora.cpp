/*
 * Tests the broker commission schedule in com_segur_corretora through the core functions and the
 * TFrmComSeguradoraCorretora form. The functions read a row, derive its installments and nets, and
 * write or delete a row. Rows are keyed by insurer, branch and two-digit type. The form's save
 * updates the row with the same key or inserts a new one, a grid click copies a row into the
 * edits, and a double click asks and then deletes the row with an audit row. initTestCase seeds
 * user ANA, one extra branch and two insurers. init empties the schedule and the audit table
 * before each test.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmComSeguradoraCorretora.h"
#include "commissions/core/ComissaoCorretora.h"
#include "data/Sql.h"
#include "routines/Recusa.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>

// The broker's commission schedule: the installments its readers derive from a row, the form's save
// as update-or-insert, the click that copies a row and the double click that deletes it.
class TstComissaoCorretora : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Ids of the seeded branch 'CENTRO' and of the insurers 'ALFA' and 'BETA', which are stored as
    // clients.
    int m_centro = 0, m_alfa = 0, m_beta = 0;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    static int linhas() { return conta(QStringLiteral("SELECT COUNT(*) FROM com_segur_corretora")); }
    static int insere(const QString& sql) {
        Sql::executa(sql);
        return int(Sql::ultimoId());
    }
    // Rates missing from com, past its length, are bound as a null Double, so those columns are
    // stored NULL rather than 0.
    static void linha(int seguradora, int filial, const QString& tipo, const QVariantList& com,
                      const QString& vitalicio = QStringLiteral("N")) {
        QVariantList v{seguradora, tipo, filial};
        for (int i = 0; i < 8; ++i)
            v << com.value(i, QVariant(QMetaType(QMetaType::Double)));
        v << vitalicio;
        Sql::executa(
            QStringLiteral("INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, "
                           "com4, com5, com6, com7, com8, vitalicio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
            v);
    }
    // Returns com1..com8 and then vitalicio, nine values, or an empty list when no row has that
    // key. In the empty case, value(i) gives an invalid QVariant.
    static QVariantList taxasGravadas(int seguradora, int filial, const QString& tipo) {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8, vitalicio "
                                        "FROM com_segur_corretora WHERE seguradora = ? AND filial = ? "
                                        "AND tipo = ?"),
                         {seguradora, filial, tipo});
        QVariantList v;
        if (q.next())
            for (int i = 0; i < 9; ++i)
                v << q.value(i);
        return v;
    }

    std::unique_ptr<TFrmComSeguradoraCorretora> abre() {
        return abreAtivo<TFrmComSeguradoraCorretora>(nullptr, m_ctx);
    }
    // Searches the grid by insurer and type rather than assuming row order. Returns -1 when no row
    // matches.
    static int linhaDaGrade(TFrmComSeguradoraCorretora& f, int seguradora, const QString& tipo) {
        for (int l = 0; l < f.grade()->rowCount(); ++l)
            if (f.grade()->valor(l, QStringLiteral("seguradora")).toInt() == seguradora &&
                f.grade()->valor(l, QStringLiteral("tipo")).toString() == tipo)
                return l;
        return -1;
    }
    // Rates past the end of taxas leave their edits empty, because QStringList::value returns an
    // empty string. A tipo not found in the list sets index -1, which clears the combo.
    static void preencheTela(TFrmComSeguradoraCorretora& f, const QString& filial, const QString& seguradora,
                             const QString& tipo, const QStringList& taxas, bool vitalicio = false) {
        f.cbfilial->setEditText(filial);
        f.cbseguradora->setEditText(seguradora);
        f.cbtipo->setCurrentIndex(f.cbtipo->findText(tipo));
        for (int i = 0; i < 8; ++i)
            f.edcom.at(i)->setText(taxas.value(i));
        f.chvitalicio->setChecked(vitalicio);
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, movimentacao) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_centro =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL DOIS', 'CENTRO')"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')"));
        m_beta =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SAUDE', 'BETA')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Only the schedule and the audit rows are cleared. The seeded user, branch and insurers stay
    // for every test.
    void init() {
        Sql::executa(QStringLiteral("DELETE FROM com_segur_corretora"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // Installments and nets as the individual and auto-line forms take them from a row.
    void parcelas_data() {
        QTest::addColumn<QVariantList>("com");
        QTest::addColumn<bool>("vitalicio");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QList<qint64>>("liquidos"); // centavos of a value of 1.000,00
        const QVariant nulo(QMetaType(QMetaType::Double));
        QTest::newRow("só a primeira") << QVariantList{100.0} << false << 1 << QList<qint64>{100000};
        // With no rates at all there is still one installment, and it nets the full 1.000,00.
        QTest::newRow("sem taxas") << QVariantList{} << false << 1 << QList<qint64>{100000};
        QTest::newRow("até a terceira")
            << QVariantList{100.0, 50.0, 12.345} << false << 3 << QList<qint64>{100000, 50000, 12345};
        // A zero and a NULL inside the first six do not end the count. The last non-zero rate,
        // com5 here, sets the count at 5, and the gaps net 0.
        QTest::newRow("buraco na quarta") << QVariantList{100.0, 50.0, 0.0, nulo, 2.5} << false << 5
                                          << QList<qint64>{100000, 50000, 0, 0, 2500};
        // com7 and com8 are ignored outside the lifetime case, so the count stops at com2, the
        // last non-zero rate.
        QTest::newRow("sétima e oitava não contam") << QVariantList{100.0, 10.0, 0.0, 0.0, 0.0, 0.0, 7.0, 8.0}
                                                    << false << 2 << QList<qint64>{100000, 10000};
        // A rate of 0.0005 on 1.000,00 gives half a centavo, which rounds up to 1.
        QTest::newRow("meio centavo arredonda para longe do zero")
            << QVariantList{100.0, 0.0005} << false << 2 << QList<qint64>{100000, 1};
        // A lifetime row always has 24 installments. Installments 7 to 24 repeat com6 (3 → 3000
        // centavos), and com7's 9 is never used.
        QList<qint64> vitalicia{100000, 20000, 10000, 5000, 5000, 3000};
        for (int n = 7; n <= 24; ++n)
            vitalicia << 3000; // beyond 6: com6
        QTest::newRow("vitalício") << QVariantList{100.0, 20.0, 10.0, 5.0, 5.0, 3.0, 9.0} << true << 24
                                   << vitalicia;
        QList<qint64> vitaliciaSemTaxas{100000};
        for (int n = 2; n <= 24; ++n)
            vitaliciaSemTaxas << 0;
        QTest::newRow("vitalício sem taxas") << QVariantList{} << true << 24 << vitaliciaSemTaxas;
    }
    void parcelas() {
        QFETCH(QVariantList, com);
        QFETCH(bool, vitalicio);
        QFETCH(int, quantidade);
        QFETCH(QList<qint64>, liquidos);
        // Through a stored row, as the readers find it.
        linha(m_alfa, 1, QStringLiteral("02"), com, vitalicio ? QStringLiteral("S") : QStringLiteral("N"));
        // Lookup is by insurer, branch and type. A type with no stored row gives an empty
        // optional.
        const std::optional<LinhaComissaoCorretora> l = LeComissaoCorretora(m_alfa, 1, QStringLiteral("02"));
        QVERIFY(l);
        QVERIFY(!LeComissaoCorretora(m_alfa, 1, QStringLiteral("05")));
        QCOMPARE(QuantidadeParcelasCorretora(*l), quantidade);
        const ParcelasCorretora p = ParcelasComissaoCorretora(*l, Dinheiro::centavos(100000));
        QCOMPARE(p.quantidade, quantidade);
        QList<qint64> centavos;
        for (const Dinheiro& d : p.liquidos)
            centavos << d.emCentavos();
        QCOMPARE(centavos, liquidos);
    }

    void itensDoTipo() {
        QCOMPARE(ItensTipoCorretora(),
                 (QStringList{"01-PME", "02-INDIVIDUAL", "03-AUTO", "04-RE", "05-ADESÃO", "06-CONSORCIO",
                              "07-VIDAS INDIVIDUAL", "17-VIDAS COLETIVO", "08-CARTAO DE CREDITO"}));
        // TextoTipoCorretora returns the text after the code, or an empty string for an unknown
        // code. ItemTipoCorretora needs the two-digit code, so "1" finds nothing.
        QCOMPARE(TextoTipoCorretora(QStringLiteral("17")), QStringLiteral("VIDAS COLETIVO"));
        QCOMPARE(TextoTipoCorretora(QStringLiteral("09")), QString());
        QCOMPARE(ItemTipoCorretora(QStringLiteral("06")), QStringLiteral("06-CONSORCIO"));
        QCOMPARE(ItemTipoCorretora(QStringLiteral("1")), QString());
    }

    void menuAbre() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu && menu->acao(QStringLiteral("ComissodeSeguradoraCorretora1"))->isEnabled());
        QString titulo;
        bool modal = false;
        // executa does not return while the form is open. This zero timer fires from the event
        // loop the open form runs, records its title and modality, and closes it so executa can
        // return.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFrmComSeguradoraCorretora*>(w); f && f->isVisible()) {
                    titulo = f->windowTitle();
                    modal = f->isModal();
                    f->close();
                }
        });
        QCOMPARE(menu->executa(QStringLiteral("ComissodeSeguradoraCorretora1")), ResultadoAcesso::Permitido);
        QCOMPARE(titulo, QStringLiteral("Comissão de Seguradora/Corretora"));
        QVERIFY(modal);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "Gravar": the required fields, the names checked at the moment of saving, update-or-insert.
    void gravar() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Required fields.
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"), QString(), {QStringLiteral("10")});
        // The type is empty here, so the save is refused and focus goes to the insurer combo.
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha: Seguradora, Tipo e 1ª Comissão!"));
        QCOMPARE(QApplication::focusWidget(), f->cbseguradora);
        // Here the first rate is missing, and the same message follows.
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"),
                     QStringLiteral("17-VIDAS COLETIVO"), {});
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha: Seguradora, Tipo e 1ª Comissão!"));
        // A name that matches no row refuses the save.
        preencheTela(*f, QStringLiteral("NENHUMA"), QStringLiteral("ALFA"),
                     QStringLiteral("17-VIDAS COLETIVO"), {QStringLiteral("10")});
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Filial não Cadastrada!"));
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("GAMA"),
                     QStringLiteral("17-VIDAS COLETIVO"), {QStringLiteral("10")});
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Seguradora não Cadastrada!"));
        // A rate that holds no number.
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"),
                     QStringLiteral("17-VIDAS COLETIVO"), {QStringLiteral("10"), QStringLiteral("?")});
        // The message names the field by its position, and the second rate is "Com. 2ª".
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'?' não é uma taxa válida no campo Com. 2ª (use a vírgula: 1,5)"));
        // Five refusals have been shown and nothing was stored.
        QCOMPARE(linhas(), 0);
        QCOMPARE(roteiro.quantidade(), 5);

        // A new row: the empty rates stay without a value.
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"),
                     QStringLiteral("17-VIDAS COLETIVO"), {QStringLiteral("100"), QStringLiteral("12,5")},
                     true);
        // A successful save shows no message, so the count stays at 5.
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 5);
        const QVariant nulo(QMetaType(QMetaType::Double));
        QVariantList gravadas = taxasGravadas(m_alfa, m_centro, QStringLiteral("17"));
        QCOMPARE(gravadas.value(0).toDouble(), 100.0);
        QCOMPARE(gravadas.value(1).toDouble(), 12.5);
        // Rates left empty on a new row are stored NULL, not 0. The checked box stores 'S'.
        QVERIFY(gravadas.value(2).isNull() && gravadas.value(7).isNull());
        QCOMPARE(gravadas.value(8).toString(), QStringLiteral("S"));
        // After the save: type and rates cleared, branch, insurer and the check box kept.
        QCOMPARE(f->cbtipo->currentText(), QString());
        QCOMPARE(f->edcom.at(0)->text(), QString());
        QCOMPARE(f->cbfilial->currentText(), QStringLiteral("CENTRO"));
        QCOMPARE(f->cbseguradora->currentText(), QStringLiteral("ALFA"));
        QVERIFY(f->chvitalicio->isChecked());
        // Focus returns to the insurer, ready for the next type of the same insurer, and the grid
        // is reloaded with the new row.
        QCOMPARE(QApplication::focusWidget(), f->cbseguradora);
        QCOMPARE(f->grade()->rowCount(), 1);

        // The same triple again: that row changes, an empty rate keeps the stored one.
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"),
                     QStringLiteral("17-VIDAS COLETIVO"),
                     {QStringLiteral("90"), QString(), QStringLiteral("3")});
        // Same branch, insurer and type: the existing row is updated, not duplicated. The empty
        // second rate keeps 12.5, and the unchecked box now stores 'N'. Saves write no audit rows.
        f->btgravar->click();
        QCOMPARE(linhas(), 1);
        gravadas = taxasGravadas(m_alfa, m_centro, QStringLiteral("17"));
        QCOMPARE(gravadas.value(0).toDouble(), 90.0);
        QCOMPARE(gravadas.value(1).toDouble(), 12.5);
        QCOMPARE(gravadas.value(2).toDouble(), 3.0);
        QCOMPARE(gravadas.value(8).toString(), QStringLiteral("N"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        QCOMPARE(roteiro.quantidade(), 5);
    }

    // Leaving the branch or the insurer with a name that matches no row (the placeholder insurer "N/I"
    // is none).
    void saidaDosNomes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("filial") << "cbfilial"
                                << "NENHUMA"
                                << "Filial não Cadastrada!";
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "GAMA"
                                    << "Seguradora não Cadastrada!";
        // The placeholder "N/I" is refused like any other unknown name.
        QTest::newRow("seguradora N/I") << "cbseguradora"
                                        << "N/I"
                                        << "Seguradora não Cadastrada!";
        QTest::newRow("seguradora existente") << "cbseguradora"
                                              << "ALFA"
                                              << "";
        // A type that is not a list item is refused by its exit check.
        QTest::newRow("tipo fora da lista") << "cbtipo"
                                            << "20"
                                            << "'20' não é um item da lista do campo Tipo";
        QTest::newRow("tipo da lista") << "cbtipo"
                                       << "05-ADESÃO"
                                       << "";
    }
    void saidaDosNomes() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        auto* c = f->findChild<QComboBox*>(campo);
        QVERIFY(c);
        c->setFocus();
        c->setEditText(texto);
        // Moving focus to the first rate edit triggers the combo's exit check. On a refusal, focus
        // returns to the combo's focus proxy, which is the line edit of an editable combo, or to
        // the combo itself.
        f->edcom.first()->setFocus();
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
        if (!mensagem.isEmpty())
            QCOMPARE(QApplication::focusWidget(), c->focusProxy() ? c->focusProxy() : c);
    }

    // The line is one of the list's items: a typed "20" is refused at the save too (when its exit was not
    // run), and the schedule's writer refuses it as well; nothing is stored.
    void tipoForaDaListaNaoGrava() {
        RoteiroTeste roteiro;
        auto f = abre();
        preencheTela(*f, QStringLiteral("CENTRO"), QStringLiteral("ALFA"), QString(),
                     {QStringLiteral("10"), QStringLiteral("5")});
        // Focus never enters cbtipo here, so its exit check does not run and only the save can
        // catch the value.
        f->cbtipo->setEditText(QStringLiteral("20"));
        f->btgravar->click();
        QCOMPARE(roteiro.textos(), QStringList{"'20' não é um item da lista do campo Tipo"});
        QCOMPARE(linhas(), 0);
        // The writer is called directly with the same bad type. It throws Recusa and stores
        // nothing, and a listed type is then stored.
        GravacaoCorretora g;
        g.filial = m_centro;
        g.seguradora = m_alfa;
        g.tipo = QStringLiteral("20");
        g.com[0] = Taxa::deDouble(10);
        QVERIFY_THROWS_EXCEPTION(Recusa, GravaComissaoCorretora(g));
        QCOMPARE(linhas(), 0);
        g.tipo = QStringLiteral("05");
        GravaComissaoCorretora(g);
        QCOMPARE(linhas(), 1);
    }

    // A row copied by a click and saved with nothing typed keeps its rates, whatever their decimals.
    void cliqueEGravaSemMudarGuardaAsTaxas() {
        // Rates with three decimals are stored exactly: 2.125 and 0.375.
        linha(m_beta, m_centro, QStringLiteral("17"), {100.0, 12.5, 2.125, 0.99, 33.33, 0.375, 0.0, 0.0});
        const QVariantList antes = taxasGravadas(m_beta, m_centro, QStringLiteral("17"));
        RoteiroTeste roteiro;
        auto f = abre();
        const QModelIndex com3 = f->grade()->index(0, f->grade()->record().indexOf(QStringLiteral("com3")));
        // The grid shows two decimals, rounded: 2,125 becomes 2,13.
        QCOMPARE(f->grade()->data(com3).toString(), QStringLiteral("2,13"));
        emit f->DBGrid1->clicked(f->grade()->index(0, 0));
        QStringList taxas;
        for (QLineEdit* e : f->edcom)
            taxas << e->text();
        // The edits take the rounded texts. Zero rates show as "0".
        QCOMPARE(taxas, (QStringList{"100,00", "12,50", "2,13", "0,99", "33,33", "0,38", "0", "0"}));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(linhas(), 1);
        // Saving the copied row unchanged leaves the stored rates exactly as before, so the
        // rounded texts do not overwrite 2.125 or 0.375.
        QCOMPARE(taxasGravadas(m_beta, m_centro, QStringLiteral("17")), antes);
    }

    // Leaving a rate edit: a number as "0.00", empty as "0", no number refused.
    void saidaDaTaxa() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->edcom.at(2)->setFocus();
        // The dot here is a thousands separator. It is dropped on exit, and the value is written
        // with two decimals.
        f->edcom.at(2)->setText(QStringLiteral("1.234,5"));
        f->edcom.at(3)->setFocus();
        QCOMPARE(f->edcom.at(2)->text(), QStringLiteral("1234,50"));
        f->edcom.at(4)->setFocus();
        // An edit left empty is filled with "0".
        QCOMPARE(f->edcom.at(3)->text(), QStringLiteral("0"));
        f->edcom.at(4)->setText(QStringLiteral("abc"));
        f->edcom.at(5)->setFocus();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'abc' não é uma taxa válida no campo Com. 5ª (use a vírgula: 1,5)"));
        // A refused rate keeps focus in its own edit.
        QCOMPARE(QApplication::focusWidget(), f->edcom.at(4));
    }

    // A click copies the row; the grid lists rows whose insurer and branch exist, with the line's text.
    void cliqueCopiaALinha_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("texto");
        QTest::newRow("17") << "17"
                            << "17-VIDAS COLETIVO"
                            << "VIDAS COLETIVO";
        QTest::newRow("06") << "06"
                            << "06-CONSORCIO"
                            << "CONSORCIO";
        QTest::newRow("07") << "07"
                            << "07-VIDAS INDIVIDUAL"
                            << "VIDAS INDIVIDUAL";
        // A stored type outside the list still appears in the grid, but with empty text, and the
        // click leaves the type combo empty.
        QTest::newRow("fora da lista") << "09"
                                       << ""
                                       << "";
    }
    void cliqueCopiaALinha() {
        QFETCH(QString, tipo);
        QFETCH(QString, item);
        QFETCH(QString, texto);
        // The rates are 50, 0, 2.5 and a NULL, on a lifetime row.
        linha(m_beta, m_centro, tipo, {50.0, 0.0, 2.5, QVariant(QMetaType(QMetaType::Double))},
              QStringLiteral("S"));
        linha(9999, m_centro, QStringLiteral("01"), {1.0}); // insurer that does not exist: not listed
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->grade()->rowCount(), 1);
        const QModelIndex tipoD = f->grade()->index(0, f->grade()->record().indexOf(QStringLiteral("tipoD")));
        QCOMPARE(f->grade()->data(tipoD).toString(), texto);
        const QModelIndex com1 = f->grade()->index(0, f->grade()->record().indexOf(QStringLiteral("com1")));
        QCOMPARE(f->grade()->data(com1).toString(), QStringLiteral("50,00"));
        // A type is selected before the click, so a matching item must be replaced by the clicked
        // row's and an unknown one must clear it.
        f->cbtipo->setCurrentIndex(0);
        emit f->DBGrid1->clicked(f->grade()->index(0, 0));
        QCOMPARE(f->cbfilial->currentText(), QStringLiteral("CENTRO"));
        QCOMPARE(f->cbseguradora->currentText(), QStringLiteral("BETA"));
        QCOMPARE(f->cbtipo->currentText(), item);
        QCOMPARE(f->edcom.at(0)->text(), QStringLiteral("50,00"));
        // A stored 0 and a stored NULL both appear as "0".
        QCOMPARE(f->edcom.at(1)->text(), QStringLiteral("0"));
        QCOMPARE(f->edcom.at(2)->text(), QStringLiteral("2,50"));
        QCOMPARE(f->edcom.at(3)->text(), QStringLiteral("0"));
        QVERIFY(f->chvitalicio->isChecked());
        if (!item.isEmpty()) {
            // Saved again untouched: the same row, the same code.
            f->btgravar->click();
            QCOMPARE(conta(QStringLiteral(
                               "SELECT COUNT(*) FROM com_segur_corretora WHERE seguradora = ? AND tipo = ?"),
                           {m_beta, tipo}),
                     1);
            // Two rows in total: BETA's, saved again in place, and the unlisted row of insurer
            // 9999.
            QCOMPARE(linhas(), 2);
        }
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A double click asks; No changes nothing, Yes deletes the row with its audit row.
    void duploCliqueExclui() {
        // ALFA has type 03 rows in two branches. The grid row found must be CENTRO's so that the
        // delete targets it.
        linha(m_alfa, m_centro, QStringLiteral("03"), {10.0});
        linha(m_alfa, 1, QStringLiteral("03"), {10.0});
        RoteiroTeste roteiro;
        auto f = abre();
        const int l = linhaDaGrade(*f, m_alfa, QStringLiteral("03"));
        QVERIFY(l >= 0);
        QCOMPARE(f->grade()->valor(l, QStringLiteral("nomefilial")).toString(), QStringLiteral("CENTRO"));
        roteiro.responde(Mensagens::Nao);
        emit f->DBGrid1->doubleClicked(f->grade()->index(l, 0));
        QCOMPARE(roteiro.quantidade(), 1);
        // The first captured request is the question itself, with its text, title and icon.
        const Mensagens::Pedido p = roteiro.pedidos().first();
        QCOMPARE(p.texto, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(p.titulo, QStringLiteral("Quorvel"));
        QCOMPARE(p.icone, Mensagens::Icone::Pergunta);
        QCOMPARE(linhas(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);

        roteiro.responde(Mensagens::Sim);
        emit f->DBGrid1->doubleClicked(f->grade()->index(l, 0));
        // Yes deletes only the CENTRO row, and the branch 1 row remains.
        QCOMPARE(linhas(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_segur_corretora WHERE filial = 1")), 1);
        QCOMPARE(f->grade()->rowCount(), 1);
        QSqlQuery q = Sql::executa(QStringLiteral(
            "SELECT operador, rotina, operacao, historico, favorecido, valor, obs FROM rastro"));
        QVERIFY(q.next());
        // The audit row records the user, the routine, operation E and the insurer's fantasia. It
        // also records zero for favorecido and valor, and the type text with the branch name as
        // obs.
        QCOMPARE(q.value(0).toString(), QStringLiteral("ANA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("COMISSÃO"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("ALFA"));
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toDouble(), 0.0);
        QCOMPARE(q.value(6).toString(), QStringLiteral("AUTO - CENTRO"));
        QVERIFY(!q.next());
    }

    // A delete that fails leaves the row and writes no audit row.
    void exclusaoQueFalha() {
        linha(m_alfa, m_centro, QStringLiteral("03"), {10.0});
        // The trigger makes every delete on the table fail with SQLSTATE 45000, which the call
        // reports as ErroBanco.
        Sql::executa(QStringLiteral("CREATE TRIGGER tr_falha_corretora BEFORE DELETE ON com_segur_corretora "
                                    "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'"));
        bool falhou = false;
        try {
            ExcluiComissaoCorretora(m_alfa, m_centro, QStringLiteral("03"), QStringLiteral("ALFA"), QString(),
                                    QStringLiteral("ANA"));
        } catch (const ErroBanco&) {
            falhou = true;
        }
        // The trigger is dropped before any assertion, since a failing check returns from the test
        // and would otherwise leave it in place for later tests.
        Sql::executa(QStringLiteral("DROP TRIGGER tr_falha_corretora"));
        QVERIFY(falhou);
        QCOMPARE(linhas(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
    }
};

QUORVEL_TEST_MAIN(TstComissaoCorretora)
#include "tst_comissaocorretora.moc"
