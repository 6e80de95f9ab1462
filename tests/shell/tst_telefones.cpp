#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "routines/Documentos.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <memory>

// Every telephone field of every form the main menu reaches shows a landline's 10 digits and a mobile's 11
// whole, as a row shown fills it: never "(98)32221-234_" through a mask of 11 places.
class TstTelefones : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;

    // A field is a telephone when its mask has a number's places: "(99)...9999-9999".
    static bool telefone(const QLineEdit* e) {
        return e->inputMask().startsWith(QLatin1String("(99)")) &&
               e->inputMask().contains(QLatin1String("-9999"));
    }

    static QStringList examina(QWidget* form) {
        QStringList achados;
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (!telefone(e))
                continue;
            const QString antes = e->text();
            for (const auto& [digitos, mostrado] :
                 {std::pair<QString, QString>{QStringLiteral("9832221234"), QStringLiteral("(98)3222-1234")},
                  {QStringLiteral("98932221111"), QStringLiteral("(98)93222-1111")}}) {
                e->setText(digitos);
                QApplication::processEvents();
                if (e->displayText() != mostrado || Digitos(e->text()) != digitos)
                    achados << QStringLiteral("  %1: %2 mostrado \"%3\"")
                                   .arg(e->objectName(), digitos, e->displayText());
            }
            e->setText(antes);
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
    }
    void cleanupTestCase() {
        m_janela.reset();
        TestSupport::removeBanco();
    }

    void telasDoMenu_data() {
        QTest::addColumn<QString>("entrada");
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
        QTimer::singleShot(0, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            achados = examina(w);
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
