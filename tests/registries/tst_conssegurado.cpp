#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmConsSegurado.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

// The insured-person search: its searches, its keys, and its pick into the producer-account form.
class TstConsSegurado : public QObject {
    Q_OBJECT

    struct Tela {
        ContextoSessao ctx;
        TFrmConsSegurado frm{nullptr, ctx};
        QLineEdit* edpesquisa = frm.findChild<QLineEdit*>(QStringLiteral("edpesquisa"));
        QTableView* grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));

        bool mostra() { return mostraAtivo(&frm); }
        QRadioButton* radio(const char* nome) const {
            return frm.findChild<QRadioButton*>(QLatin1String(nome));
        }
        static void foco(QWidget* w) {
            w->setFocus();
            QCoreApplication::processEvents();
        }
        void pesquisa(const char* opcao, const QString& texto) {
            radio(opcao)->setChecked(true);
            foco(edpesquisa);
            edpesquisa->setText(texto);
            foco(grade);
        }
        QStringList nomes() const {
            auto* m = static_cast<QSqlQueryModel*>(grade->model());
            QStringList r;
            for (int i = 0; i < m->rowCount(); ++i)
                r << m->record(i).value(QStringLiteral("nome")).toString();
            return r;
        }
    };

    int m_maria = 0;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        const auto segurado = [](const char* nome, const QVariant& doc) {
            Sql::executa(
                QStringLiteral("INSERT INTO seguros_clientes (nome, cnpj_cpf, fone1) VALUES (?, ?, '98')"),
                {QString::fromUtf8(nome), doc});
            return int(Sql::ultimoId());
        };
        m_maria = segurado("MARIA DA SILVA", QStringLiteral("52998224725"));
        segurado("JOSÉ MARIA", QStringLiteral("11222333000181"));
        segurado("ANTONIO D'ÁVILA", QVariant(QMetaType::fromType<QString>()));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Part of the name, the exact number as stored, or everything ("Geral" ignores the text); always by
    // name.
    void pesquisa_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("nome") << "rbnome"
                              << "MARIA" << QStringList{"JOSÉ MARIA", "MARIA DA SILVA"};
        QTest::newRow("nome com aspa") << "rbnome"
                                       << "D'ÁVILA" << QStringList{"ANTONIO D'ÁVILA"};
        QTest::newRow("% é o caractere") << "rbnome"
                                         << "%" << QStringList();
        QTest::newRow("_ é o caractere") << "rbnome"
                                         << "MARI_" << QStringList();
        QTest::newRow("cpf exato") << "rbcnpj"
                                   << "52998224725" << QStringList{"MARIA DA SILVA"};
        QTest::newRow("cpf parcial") << "rbcnpj"
                                     << "5299822472" << QStringList();
        QTest::newRow("cnpj com máscara") << "rbcnpj"
                                          << "11.222.333/0001-81" << QStringList();
        QTest::newRow("geral com texto")
            << "rbgeral"
            << "XYZ" << QStringList{"ANTONIO D'ÁVILA", "JOSÉ MARIA", "MARIA DA SILVA", "N/I"};
    }
    void pesquisa() {
        QFETCH(QString, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        Tela t;
        QVERIFY(t.mostra());
        t.pesquisa(opcao.toLatin1().constData(), texto);
        QCOMPARE(t.nomes(), nomes);
    }

    // Enter in the search text neither moves on nor searches (nor closes the form); "Geral" lists at
    // once; switching back to "Nome" keeps the rows until the next search.
    void teclasEGeral() {
        Tela t;
        QVERIFY(t.mostra());
        Tela::foco(t.edpesquisa);
        t.edpesquisa->setText(QStringLiteral("MARIA"));
        QTest::keyClick(t.edpesquisa, Qt::Key_Return);
        QVERIFY(t.edpesquisa->hasFocus());
        QVERIFY(t.frm.isVisible());
        QCOMPARE(t.grade->model()->rowCount(), 0);

        t.radio("rbgeral")->click();
        QCOMPARE(t.nomes().size(), 4); // with the seed row "N/I"
        QVERIFY(t.edpesquisa->text().isEmpty());
        QVERIFY(t.grade->hasFocus());
        t.radio("rbnome")->click();
        QCOMPARE(t.nomes().size(), 4);
    }

    // Opened from the menu, Enter on a row does nothing; opened from the producer-account form, it
    // writes the person's code there and closes.
    void enterNaGrade() {
        {
            Tela t;
            QVERIFY(t.mostra());
            t.pesquisa("rbnome", QStringLiteral("MARIA DA"));
            QTest::keyClick(t.grade, Qt::Key_Return);
            QVERIFY(t.frm.isVisible());
        }
        QWidget contaVendedor;
        auto* edcliente = new QLineEdit(&contaVendedor);
        ChamadorConsulta chamador(&contaVendedor, QString::fromLatin1(Chamador::ContaVendedor));
        chamador.destino(Consulta::ConsSegurado, edcliente);
        contaVendedor.show();

        Tela t;
        QVERIFY(t.mostra());
        QTest::keyClick(t.grade, Qt::Key_Return); // nothing listed yet
        QVERIFY(t.frm.isVisible());
        QVERIFY(edcliente->text().isEmpty());
        t.pesquisa("rbnome", QStringLiteral("MARIA DA"));
        QTest::keyClick(t.grade, Qt::Key_Return);
        QVERIFY(!t.frm.isVisible());
        QCOMPARE(t.frm.result(), int(QDialog::Accepted));
        QCOMPARE(edcliente->text(), QString::number(m_maria));
    }

    // "Geral" over more persons than the grid lists stops at the limit, in name order, and the label
    // asks for a narrower search; a search under the limit hides it again. Runs last: it adds rows.
    void zGeralParaNoLimite() {
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (nome) SELECT CONCAT('PESSOA ', LPAD(seq, 4, '0')) "
                           "FROM seq_1_to_1000"));
        Tela t;
        QVERIFY(t.mostra());
        auto* aviso = t.frm.findChild<QLabel*>(QStringLiteral("lbLimite"));
        QVERIFY(aviso);
        QVERIFY(aviso->isHidden());
        t.radio("rbgeral")->click();
        const QStringList nomes = t.nomes();
        QCOMPARE(nomes.size(), LimitePesquisaSegurado);
        QCOMPARE(nomes.mid(0, 4), (QStringList{"ANTONIO D'ÁVILA", "JOSÉ MARIA", "MARIA DA SILVA", "N/I"}));
        QCOMPARE(nomes.last(), QStringLiteral("PESSOA 0996"));
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), QStringLiteral("Exibidos os primeiros 1000 segurados. Refine a pesquisa."));
        // The last row is reached at once.
        QTest::keyClick(t.grade, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(t.grade->currentIndex().row(), LimitePesquisaSegurado - 1);
        t.pesquisa("rbnome", QStringLiteral("PESSOA 07"));
        QCOMPARE(t.nomes().size(), 100);
        QVERIFY(aviso->isHidden());
    }
};

QUORVEL_TEST_MAIN(TstConsSegurado)
#include "tst_conssegurado.moc"
