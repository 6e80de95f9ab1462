/*
 * Opens each registry form right after creation, before any search, and clicks its four record
 * navigation buttons. The forms are built through a Fabrica held in a test-data column, so one
 * slot runs over every registry, with TFrmCadFornecedores appearing in three modes. The slot shows
 * the form, moves to tab 1 and records the row count of each DBGrid1 view. It then clicks every
 * enabled button labeled "|<", "<", ">" or ">|", each click under a Vigia. It passes when no
 * message was shown, the counts are unchanged and the form is still visible.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmEmpresas.h"

#include <QAbstractItemView>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

using Fabrica = std::function<std::unique_ptr<QWidget>(ContextoSessao&)>;
// Lets a std::function travel through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Fabrica)

// The record navigation of every registry on a form that has just opened: nothing searched yet, so the
// grid has no dataset. Each of the four buttons must come back at once and leave the form as it was.
class TstNavegacao : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Works for any form constructed from a parent and the context.
    template <class F> static Fabrica fabrica() {
        return
            [](ContextoSessao& ctx) -> std::unique_ptr<QWidget> { return std::make_unique<F>(nullptr, ctx); };
    }
    // The mode is captured by value and set right after construction, before the form is shown.
    static Fabrica pessoas(ModoCadastro modo) {
        return [modo](ContextoSessao& ctx) -> std::unique_ptr<QWidget> {
            auto f = std::make_unique<TFrmCadFornecedores>(nullptr, ctx);
            f->defineModo(modo);
            return f;
        };
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The user row is written before defineUsuario names it.
        Sql::executa(
            "INSERT INTO usuarios (nome, senha, cadastro, financeiro, usuarios, rh, tabelas, matriz) "
            "VALUES ('GERENTE', 'x', '5', '5', '5', '5', '5', 'S')");
        m_ctx.defineUsuario("GERENTE");
        // One row in each table, so that a whole-table read would find something to show.
        Sql::executa("INSERT INTO clientes (nome, fantasia, cnpj_cpf) VALUES ('SEGURADORA A', 'SEG A', '1')");
        Sql::executa(
            "INSERT INTO fornecedores (nome, fantasia, tipo, situacao) VALUES ('PESSOA A', 'PA', 'F', 'A')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void navegaSemPesquisa_data() {
        QTest::addColumn<Fabrica>("cria");
        QTest::newRow("Matriz/Filiais") << fabrica<TFrmEmpresas>();
        QTest::newRow("Clientes/Seguradoras") << fabrica<TFrmClientes>();
        QTest::newRow("Produtores/Vendedores") << pessoas(ModoCadastro::Produtores);
        QTest::newRow("Fornecedores") << pessoas(ModoCadastro::Fornecedores);
        QTest::newRow("Funcionários") << pessoas(ModoCadastro::Funcionarios);
        QTest::newRow("Usuários") << fabrica<TFrmCadUsuarios>();
    }
    void navegaSemPesquisa() {
        QFETCH(Fabrica, cria);
        RoteiroTeste roteiro;
        std::unique_ptr<QWidget> f = cria(m_ctx);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // The data tab, as the user clicks it before searching.
        if (auto* abas = f->findChild<QTabWidget*>())
            abas->setCurrentIndex(1);
        // Lets the tab change take effect before the views are read.
        QCoreApplication::processEvents();

        // Keyed by view, since a form may hold several views named DBGrid1.
        QMap<QAbstractItemView*, int> linhas;
        for (QAbstractItemView* grade : f->findChildren<QAbstractItemView*>(QStringLiteral("DBGrid1")))
            linhas.insert(grade, grade->model()->rowCount());

        int clicados = 0;
        // Each label is matched against every button, so a form with several button sets has each
        // of them clicked; disabled buttons are skipped.
        for (const char* texto : {"|<", "<", ">", ">|"}) {
            for (QPushButton* b : f->findChildren<QPushButton*>()) {
                if (b->text() != QLatin1String(texto) || !b->isEnabled())
                    continue;
                Vigia vigia(QStringLiteral("botão %1 sem pesquisa").arg(QLatin1String(texto)), 30);
                QTest::mouseClick(b, Qt::LeftButton);
                ++clicados;
            }
        }
        // At least one click for each of the four labels.
        QVERIFY(clicados >= 4);
        // On failure, the texts of any messages shown are printed.
        QVERIFY2(roteiro.quantidade() == 0, qPrintable(roteiro.textos().join(" | ")));
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
            QCOMPARE(it.key()->model()->rowCount(), it.value());
        QVERIFY(f->isVisible());
    }
};

QUORVEL_TEST_MAIN(TstNavegacao)
#include "tst_navegacao.moc"
