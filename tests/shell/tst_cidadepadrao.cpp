/*
 * Checks that several forms, each opened on a new record by its own route, fill an empty city
 * field with the default city "RAV IRUZ" and select all of it on entry, whether the field is
 * reached by Tab from the field before it or by a mouse click. Each opener returns the form
 * together with its city field. The data function pairs every opener with both ways of entering.
 * The test then types a city and expects it to replace the default outright.
 */
#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmEmpresas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A form open on a new record, and its city field.
struct FormComCidade {
    // Owns the form for the whole test row; when the row's FormComCidade goes out of scope, the
    // form is deleted.
    std::unique_ptr<QWidget> form;
    QLineEdit* cidade = nullptr;
};
using AbreFormComCidade = std::function<FormComCidade(ContextoSessao&)>;

} // namespace

// Registered so that the opener can be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(AbreFormComCidade)

// Every form that puts the city "RAV IRUZ" in an empty city field on entering it selects it, however the
// field is entered (Tab or a click): the city typed at once replaces it.
class TstCidadePadrao : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    using Aberto = FormComCidade;
    using Abre = AbreFormComCidade;

    // Clicking btnovo puts the registry form into a new record, so EdCidade starts empty and can
    // take the default.
    template <class F> static Aberto registro(ContextoSessao& ctx) {
        auto f = std::make_unique<F>(nullptr, ctx);
        QWidget* w = f.get();
        mostraAtivo(w);
        controle<QPushButton>(w, "btnovo")->click();
        return {std::move(f), controle<QLineEdit>(w, "EdCidade")};
    }
    // The proposal forms are opened on a new record through their own Novo(), and their city field
    // is edcidadeS.
    template <class F> static Aberto proposta(ContextoSessao& ctx) {
        auto f = std::make_unique<F>(nullptr, ctx);
        mostraAtivo(f.get());
        f->Novo();
        QLineEdit* cidade = f->edcidadeS;
        return {std::move(f), cidade};
    }
    // The titular panel of a company contract loaded from the search.
    static Aberto titular(ContextoSessao& ctx) {
        // Searches by proposal, loads the first result with a double click, shows the tab that
        // holds EdCidade (otherwise it could not take focus), then opens a new titular with
        // btnovoP.
        auto f = std::make_unique<TFrmPlanoSaudeEmp>(nullptr, ctx);
        mostraAtivo(f.get());
        f->rbProposta->setChecked(true);
        f->edpesquisa->setText(QStringLiteral("PROP-2026-001"));
        f->PesquisaSeguro();
        PosicionaLinha(f->DBGrid1, 0);
        f->DBGrid1DblClick();
        for (QTabWidget* t : f->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(f->EdCidade))
                    t->setCurrentIndex(i);
        f->btnovoP->click();
        QLineEdit* cidade = f->EdCidade;
        return {std::move(f), cidade};
    }

    // The field before `campo` that Tab leaves for it.
    static QWidget* anterior(QLineEdit* campo) {
        // Walks the focus chain backwards and returns the first enabled, visible widget that takes
        // Tab focus; it returns nullptr once the walk comes back to `campo` or the chain ends.
        for (QWidget* w = campo->previousInFocusChain(); w && w != campo; w = w->previousInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
                return w;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        SemeiaEscritorio();
        m_ctx.defineUsuario(QStringLiteral("MARIA APARECIDA"));
        m_ctx.defineFilial(2, QStringLiteral("EL CORRETORA DE SEGUROS"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each form gets two rows, one entering by Tab and one by a click.
    void cidadeTomaOQueSeDigita_data() {
        QTest::addColumn<Abre>("abre");
        QTest::addColumn<bool>("clique");
        const QList<std::pair<const char*, Abre>> formas = {
            {"matriz/filiais", &registro<TFrmEmpresas>},
            {"clientes", &registro<TFrmClientes>},
            {"proposta empresarial", &proposta<TFrmPlanoSaudeEmp>},
            {"titular do contrato", &titular},
            {"proposta individual", &proposta<TFrmPlanoSaudeInd>}};
        for (const auto& [nome, abre] : formas) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Tab").arg(QLatin1String(nome)))) << abre << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, clique").arg(QLatin1String(nome)))) << abre << true;
        }
    }
    // Focus is placed on the field before the city and the city is cleared, so that the default is
    // only put in on entry. The click lands near the right edge, where a plain click would only
    // place the caret, so the whole text is selected only if the form selects it. The final
    // comparison is upper-cased because the field may turn typed text to capitals.
    void cidadeTomaOQueSeDigita() {
        QFETCH(Abre, abre);
        QFETCH(bool, clique);
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        const Aberto a = abre(m_ctx);
        QLineEdit* cidade = a.cidade;
        QVERIFY(cidade->isEnabled());
        QWidget* antes = anterior(cidade);
        QVERIFY(antes);
        antes->setFocus();
        cidade->clear();
        if (clique)
            QTest::mouseClick(cidade, Qt::LeftButton, {}, QPoint(cidade->width() - 6, cidade->height() / 2));
        else
            QTest::keyClick(antes, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cidade));
        QCOMPARE(cidade->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(cidade->selectedText(), QStringLiteral("RAV IRUZ"));
        QTest::keyClicks(cidade, QStringLiteral("sao luis"));
        QCOMPARE(cidade->text().toUpper(), QStringLiteral("SAO LUIS"));
        a.form->close();
    }
};

QUORVEL_TEST_MAIN(TstCidadePadrao)
#include "tst_cidadepadrao.moc"
