#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmProdutos.h"
#include "shell/Inicio.h"
#include "shell/UnitFrmBemVindo.h"
#include "shell/UnitFrmRastro.h"
#include "ui/Mensagens.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

using FabricaJanela = std::function<std::unique_ptr<QWidget>(ContextoSessao&)>;
Q_DECLARE_METATYPE(FabricaJanela)

// What a user sees before reading anything: standard buttons in Portuguese, dialogs wide enough for
// their captions, grid captions not cut, and the login window.
class TstApresentacao : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Runs `acao` on the dialog the next modal step opens, then closes it.
    static void noProximoDialogo(std::function<void(QDialog*)> acao) {
        QTimer::singleShot(0, [acao] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            acao(d);
            d->reject();
        });
    }
    static QString semAtalho(QString texto) { return texto.remove(QLatin1Char('&')); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            "INSERT INTO usuarios (nome, senha, cadastro, usuarios) VALUES ('GERENTE', 'x', '5', '5')");
        m_ctx.defineUsuario("GERENTE");
        // Long texts in a grid, so that the columns have to share the room.
        Sql::executa(
            "INSERT INTO clientes (nome, fantasia) VALUES (?, ?)",
            {QString(70, QLatin1Char('S')), QStringLiteral("SEGURADORA DE NOME BEM LONGO PARA A GRADE")});
        Sql::executa("INSERT INTO produtos (nome, tipo, seguradora, comissao) VALUES (?, '01', ?, 1)",
                     {QString(40, QLatin1Char('P')), Sql::ultimoId()});
        // The program's start-up, as main() runs it.
        ConfiguraAplicacao();
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Qt's own dialogs read Portuguese (the translations loaded at start-up).
    void botoesPadraoEmPortugues() {
        QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                               QDialogButtonBox::No);
        QCOMPARE(semAtalho(caixa.button(QDialogButtonBox::Yes)->text()), QStringLiteral("Sim"));
        QCOMPARE(semAtalho(caixa.button(QDialogButtonBox::No)->text()), QStringLiteral("Não"));
        QCOMPARE(semAtalho(caixa.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
        QCOMPARE(semAtalho(caixa.button(QDialogButtonBox::Ok)->text()), QStringLiteral("OK"));
    }

    // The message layer's question and input box, as the user sees them.
    void mensagensEmPortugues() {
        QStringList botoes;
        noProximoDialogo([&botoes](QDialog* d) {
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                botoes << semAtalho(b->text());
        });
        QVERIFY(!Mensagens::pergunta(nullptr, QStringLiteral("Deseja sair do sistemas")));
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"Não", "Sim"}));

        botoes.clear();
        noProximoDialogo([&botoes](QDialog* d) {
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                botoes << semAtalho(b->text());
        });
        QString valor;
        QVERIFY(!Mensagens::pedeTexto(nullptr, QStringLiteral("Digite a Comissão"),
                                      QStringLiteral("Alterar Comissão"), valor));
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"Cancelar", "OK"}));
    }

    // An input box is as wide as its caption plus the title bar's icon and buttons.
    void caixaDeTextoCabeOTitulo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::newRow("comissão") << "Digite a Comissão";
        QTest::newRow("longo") << "Digite o Percentual de Comissão do Produto Selecionado";
    }
    void caixaDeTextoCabeOTitulo() {
        QFETCH(QString, titulo);
        int largura = 0, texto = 0;
        noProximoDialogo([&](QDialog* d) {
            QFont negrito = d->font();
            negrito.setBold(true);
            texto = QFontMetrics(negrito).horizontalAdvance(titulo);
            largura = d->width();
        });
        QString valor;
        Mensagens::pedeTexto(nullptr, titulo, QStringLiteral("Alterar Comissão"), valor);
        QVERIFY2(largura >= texto + 100, qPrintable(QStringLiteral("%1 < %2 + 100").arg(largura).arg(texto)));
    }

    // A message box, however short its text, is as wide as its caption plus the title bar's icon and
    // buttons.
    void caixaDeMensagemCabeOTitulo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("atenção") << "Atenção"
                                 << "Gravado!";
        QTest::newRow("preenchimento") << "Erro de Preenchimento de Campo"
                                       << "Data Inválida!";
    }
    void caixaDeMensagemCabeOTitulo() {
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        int largura = 0, necessaria = 0;
        noProximoDialogo([&](QDialog* d) {
            QFont negrito = d->font();
            negrito.setBold(true);
            necessaria = QFontMetrics(negrito).horizontalAdvance(titulo);
            largura = d->width();
        });
        Mensagens::mostra(nullptr, titulo, texto, Mensagens::Icone::Informacao, Mensagens::Ok);
        QVERIFY2(largura >= necessaria + 100,
                 qPrintable(QStringLiteral("%1 < %2 + 100").arg(largura).arg(necessaria)));
    }

    // Every column of a grid is at least as wide as its caption, and the columns fit in the grid.
    void colunasCabemOTitulo_data() {
        QTest::addColumn<FabricaJanela>("cria");
        QTest::addColumn<QString>("grade");
        QTest::newRow("Produtos") << FabricaJanela([](ContextoSessao& c) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFrmProdutos>(nullptr, c);
        }) << "";
        QTest::newRow("Auditoria") << FabricaJanela([](ContextoSessao& c) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFrmRastro>(nullptr, c);
        }) << "DBGrid1";
        QTest::newRow("Usuários, filiais")
            << FabricaJanela([](ContextoSessao& c) -> std::unique_ptr<QWidget> {
                   return std::make_unique<TFrmCadUsuarios>(nullptr, c);
               })
            << "DBGrid2";
    }
    void colunasCabemOTitulo() {
        QFETCH(FabricaJanela, cria);
        QFETCH(QString, grade);
        RoteiroTeste roteiro;
        std::unique_ptr<QWidget> janela = cria(m_ctx);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        auto* g = janela->findChild<QTableView*>(grade);
        if (!g && grade.isEmpty())
            g = janela->findChild<QTableView*>();
        QVERIFY(g);
        QHeaderView* cab = g->horizontalHeader();
        int visiveis = 0;
        for (int c = 0; c < cab->count(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            ++visiveis;
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(cab->sectionSize(c) >= cab->sectionSizeHint(c),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(titulo)
                                    .arg(cab->sectionSize(c))
                                    .arg(cab->sectionSizeHint(c))));
        }
        QVERIFY(visiveis > 0);
        int direita = 0;
        for (int c = 0; c < cab->count(); ++c)
            if (!g->isColumnHidden(c))
                direita = qMax(direita, cab->sectionViewportPosition(c) + cab->sectionSize(c));
        QVERIFY2(direita <= g->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(direita).arg(g->viewport()->width())));
    }

    // The login window: fixed size, no maximise button, in the middle of the screen even when the
    // main window behind it is not.
    void janelaDeLogin() {
        QWidget fundo;
        fundo.setGeometry(0, 0, 300, 200);
        fundo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fundo));
        TFrmBemVindo login(&fundo, m_ctx);
        QPoint centro;
        QSize minimo, maximo;
        noProximoDialogo([&](QDialog* d) {
            centro = d->frameGeometry().center();
            minimo = d->minimumSize();
            maximo = d->maximumSize();
            qobject_cast<TFrmBemVindo*>(d)->encerra(); // Esc: the login refuses a plain close
        });
        login.exec();
        QVERIFY(!(login.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(minimo, maximo);
        const QPoint meio = login.screen()->availableGeometry().center();
        QVERIFY2(
            qAbs(centro.x() - meio.x()) <= 2 && qAbs(centro.y() - meio.y()) <= 2,
            qPrintable(
                QStringLiteral("%1,%2 x %3,%4").arg(centro.x()).arg(centro.y()).arg(meio.x()).arg(meio.y())));
    }
};

QUORVEL_TEST_MAIN(TstApresentacao)
#include "tst_apresentacao.moc"
