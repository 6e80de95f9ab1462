/*
 * Drives every form the main menu opens and checks how telephone numbers appear in it. Each data
 * row of telasDoMenu and gradesDoMenu is one menu entry. The test arms a zero-delay timer and runs
 * the entry through MenuPrincipal::executa; the timer then fires inside the form's modal loop,
 * inspects the active modal widget and closes it so executa returns. examina fills each telephone
 * field with a sample landline and mobile, while gradesComDigitos scans the grids against
 * m_telefones, the stored numbers collected once in initTestCase. The main window and the test
 * database live from initTestCase to cleanupTestCase and are shared by every row.
 */
#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <memory>

// Every telephone field of every form the main menu reaches shows a landline's 10 digits and a mobile's 11
// whole, as a row shown fills it: never "(98)32221-234_" through a mask of 11 places. Every grid shows a
// telephone as the fields do, "(98)3222-1234", never its bare digits.
class TstTelefones : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;
    QSet<QString> m_telefones; // the registries' telephones, as they are stored (digits)

    // A field is a telephone when its mask has a number's places: "(99)...9999-9999".
    static bool telefone(const QLineEdit* e) {
        return e->inputMask().startsWith(QLatin1String("(99)")) &&
               e->inputMask().contains(QLatin1String("-9999"));
    }

    // Lists one finding per telephone field and sample whose shown text differs from the expected
    // mask or whose digits don't come back unchanged; for example "98932221111" must show as
    // "(98)93222-1111" and give back the same 11 digits. An empty list means the form passes.
    static QStringList examina(QWidget* form) {
        QStringList achados;
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (!telefone(e))
                continue;
            // Kept so the field gets its own text back after both samples, leaving the form as the
            // menu opened it.
            const QString antes = e->text();
            for (const auto& [digitos, mostrado] :
                 {std::pair<QString, QString>{QStringLiteral("9832221234"), QStringLiteral("(98)3222-1234")},
                  {QStringLiteral("98932221111"), QStringLiteral("(98)93222-1111")}}) {
                e->setText(digitos);
                // Lets any reaction the form queues to the new text take effect before displayText
                // is read.
                QApplication::processEvents();
                if (e->displayText() != mostrado || Digitos(e->text()) != digitos)
                    achados << QStringLiteral("  %1: %2 mostrado \"%3\"")
                                   .arg(e->objectName(), digitos, e->displayText());
            }
            e->setText(antes);
        }
        return achados;
    }

    // The cells of the form's grids, after a search as a user makes one, that show a stored telephone's
    // bare digits.
    QStringList gradesComDigitos(QWidget* form) const {
        EscolhePrimeiraLinha(form);
        QStringList achados;
        for (QTableView* g : form->findChildren<QTableView*>()) {
            const QAbstractItemModel* m = g->model();
            if (!m)
                continue;
            // Only the first 20 rows of each model are read, and hidden columns are skipped below.
            for (int r = 0; r < m->rowCount() && r < 20; ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QString mostrado = m->data(m->index(r, c)).toString();
                    // A cell is a finding only when its text equals a stored telephone exactly,
                    // that is digits only; a masked "(98)3222-1234" never matches.
                    if (!g->isColumnHidden(c) && m_telefones.contains(mostrado))
                        achados << QStringLiteral("  %1, coluna \"%2\": %3")
                                       .arg(g->objectName(), m->headerData(c, Qt::Horizontal).toString(),
                                            mostrado);
                }
        }
        return achados;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        ConfiguraAplicacao();
        SemeiaEscritorio();
        m_janela = std::make_unique<TFrmPrincipal>();
        m_janela->defineLoginAoExibir(false);
        m_janela->contexto().defineUsuario(QStringLiteral("MARIA APARECIDA"));
        m_janela->contexto().defineFilial(2, QStringLiteral("EL CORRETORA DE SEGUROS"));
        for (const char* tabela : {"clientes", "fornecedores", "empresas", "seguros_clientes"})
            for (const QString& fone :
                 Sql::textos(QStringLiteral("SELECT fone1 FROM %1 UNION SELECT fone2 FROM %1 "
                                            "UNION SELECT fone3 FROM %1")
                                 .arg(QLatin1String(tabela))))
                if (Digitos(fone) == fone && (fone.size() == 10 || fone.size() == 11))
                    m_telefones.insert(fone);
        // Fails early when the seeded data holds fewer than five such numbers, since then few
        // grids could show one at all.
        QVERIFY(m_telefones.size() >= 5);
    }
    void cleanupTestCase() {
        m_janela.reset();
        TestSupport::removeBanco();
    }

    void telasDoMenu_data() {
        QTest::addColumn<QString>("entrada");
        // One row per visible menu entry of type Entrada that opens something, less the names
        // EntradaSemFormulario picks out; the entry's name is both row tag and data.
        for (const ItemMenu& i : ItensMenuPrincipal())
            if (i.tipo == ItemMenu::Tipo::Entrada && !i.oculto && i.abre && !EntradaSemFormulario(i.nome))
                QTest::newRow(qPrintable(i.nome)) << i.nome;
    }
    void telasDoMenu() {
        QFETCH(QString, entrada);
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        MenuPrincipal* menu = MenuPrincipal::de(*m_janela);
        QVERIFY(menu);
        QString aberto;
        QStringList achados;
        // Queued with zero delay, this runs when an event loop next spins, expected to be the
        // modal loop of the form executa opens; with no modal widget active it does nothing,
        // aberto stays empty and the check below fails.
        QTimer::singleShot(0, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            achados = examina(w);
            // Closing the form ends its modal loop so executa can return its result.
            w->close();
        });
        QCOMPARE(menu->executa(entrada), ResultadoAcesso::Permitido);
        QVERIFY2(!aberto.isEmpty(), "nenhum formulário abriu");
        QVERIFY2(achados.isEmpty(), qPrintable(aberto + QLatin1Char('\n') + achados.join(QLatin1Char('\n'))));
        roteiro.limpa();
    }

    // Same menu entries as telasDoMenu.
    void gradesDoMenu_data() { telasDoMenu_data(); }
    void gradesDoMenu() {
        QFETCH(QString, entrada);
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        MenuPrincipal* menu = MenuPrincipal::de(*m_janela);
        QVERIFY(menu);
        QString aberto;
        QStringList achados;
        QTimer::singleShot(0, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            // Identical to telasDoMenu except that the form's grids are inspected instead of its
            // fields.
            achados = gradesComDigitos(w);
            w->close();
        });
        QCOMPARE(menu->executa(entrada), ResultadoAcesso::Permitido);
        QVERIFY2(!aberto.isEmpty(), "nenhum formulário abriu");
        QVERIFY2(achados.isEmpty(), qPrintable(aberto + QLatin1Char('\n') + achados.join(QLatin1Char('\n'))));
        roteiro.limpa();
    }
};

QUORVEL_TEST_MAIN(TstTelefones)
#include "tst_telefones.moc"
