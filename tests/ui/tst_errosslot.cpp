#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Aplicacao.h"
#include "ui/ErrosSlot.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

// Errors thrown in slots: the wrapper shows each kind through the message layer, and the application's
// notify() catches what an unwrapped handler lets slip; the form stays open and the program goes on.
class TstErrosSlot : public QObject {
    Q_OBJECT

    enum class Tipo { ConexaoPerdida, ErroBanco, Argumento, Conversao, Desconhecida };

    // Throws the chosen kind; the lost connection is a real one (the server killed the session).
    static void lanca(Tipo tipo) {
        switch (tipo) {
        case Tipo::ConexaoPerdida: {
            const QString id = Sql::valor(QStringLiteral("SELECT CONNECTION_ID()")).toString();
            TestSupport::executaCliente(QStringLiteral("KILL %1").arg(id));
            Sql::valor(QStringLiteral("SELECT 1"));
            QFAIL("a consulta numa sessão encerrada não falhou");
            break;
        }
        case Tipo::ErroBanco:
            Sql::executa(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
            break;
        case Tipo::Argumento:
            throw std::invalid_argument("nome de tabela ou coluna inválido");
        case Tipo::Conversao:
            TextoParaValor(QStringLiteral("abc"));
            break;
        case Tipo::Desconhecida:
            throw 42;
        }
    }

    // A form whose button runs through the wrapper.
    struct Tela : QWidget {
        QPushButton* botao = new QPushButton(QStringLiteral("Gravar"), this);
        Tipo tipo = Tipo::ErroBanco;
        int execucoes = 0;
        Tela() {
            auto* l = new QVBoxLayout(this);
            l->addWidget(botao);
            ConectaSlot(botao, &QPushButton::clicked, this, [this] {
                ++execucoes;
                lanca(tipo);
            });
        }
    };

    // An object whose event handler throws, outside any wrapper.
    struct Receptor : QWidget {
        Tipo tipo = Tipo::ErroBanco;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User)
                lanca(tipo);
            return QWidget::event(e);
        }
    };

    static void reconecta() {
        if (!dm().conectado())
            QVERIFY(dm().conecta(ConfigBanco::carrega()));
    }

    static bool programaSegue() {
        bool disparou = false;
        QTimer::singleShot(0, [&] { disparou = true; });
        QTest::qWait(20);
        return disparou;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void slotMostraCadaTipo_data();
    void slotMostraCadaTipo();
    void notifyPegaOQueEscapa_data();
    void notifyPegaOQueEscapa();
    void executaSlotDizSeTerminou();
    void esperaPorOutraEstacao_data();
    void esperaPorOutraEstacao();
    void recusaFocaCampoEMostraMensagem_data();
    void recusaFocaCampoEMostraMensagem();
    void recusaMostraAAbaDoCampo();
};

void TstErrosSlot::initTestCase() {
    QVERIFY(qobject_cast<AplicacaoQuorvel*>(QCoreApplication::instance()));
    QString erro;
    QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
}

void TstErrosSlot::cleanupTestCase() {
    TestSupport::removeBanco();
}

void TstErrosSlot::slotMostraCadaTipo_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("conexão perdida")
        << int(Tipo::ConexaoPerdida) << "Erro"
        << "A conexão com o banco de dados foi perdida. A operação não foi gravada.\n"
           "Use Ferramentas > Conectar ao Servidor.";
    QTest::newRow("erro de banco") << int(Tipo::ErroBanco) << "Erro"
                                   << "Table '";
    QTest::newRow("argumento inválido") << int(Tipo::Argumento) << "Erro"
                                        << "nome de tabela ou coluna inválido";
    QTest::newRow("conversão") << int(Tipo::Conversao) << "Erro"
                               << "'abc' não é um valor válido";
    QTest::newRow("desconhecida") << int(Tipo::Desconhecida) << "Erro"
                                  << "Erro inesperado.";
}

void TstErrosSlot::slotMostraCadaTipo() {
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, inicio);
    reconecta();
    RoteiroTeste roteiro;
    Tela tela;
    tela.tipo = Tipo(tipo);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));

    QTest::mouseClick(tela.botao, Qt::LeftButton);
    QCOMPARE(tela.execucoes, 1);
    QCOMPARE(roteiro.quantidade(), 1);
    QCOMPARE(roteiro.ultimoTitulo(), titulo);
    QVERIFY2(roteiro.ultimoTexto().startsWith(inicio), qPrintable(roteiro.ultimoTexto()));
    QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
    // A lost connection is closed, so that nothing else runs on the dead session.
    QCOMPARE(dm().conectado(), Tipo(tipo) != Tipo::ConexaoPerdida);

    // The form is still there and answers again; the event loop goes on.
    QVERIFY(tela.isVisible());
    reconecta();
    QTest::mouseClick(tela.botao, Qt::LeftButton);
    QCOMPARE(tela.execucoes, 2);
    QCOMPARE(roteiro.quantidade(), 2);
    QVERIFY(programaSegue());
}

void TstErrosSlot::notifyPegaOQueEscapa_data() {
    slotMostraCadaTipo_data();
}

void TstErrosSlot::notifyPegaOQueEscapa() {
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, inicio);
    reconecta();
    RoteiroTeste roteiro;
    Receptor receptor;
    receptor.tipo = Tipo(tipo);
    receptor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&receptor));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Exceção não tratada")));

    QCoreApplication::postEvent(&receptor, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(roteiro.quantidade(), 1);
    QCOMPARE(roteiro.ultimoTitulo(), titulo);
    QVERIFY2(roteiro.ultimoTexto().startsWith(inicio), qPrintable(roteiro.ultimoTexto()));
    QVERIFY(receptor.isVisible());
    QVERIFY(programaSegue());
}

void TstErrosSlot::executaSlotDizSeTerminou() {
    RoteiroTeste roteiro;
    QWidget janela;
    int passos = 0;
    QVERIFY(ExecutaSlot(&janela, [&] { ++passos; }));
    QVERIFY(!ExecutaSlot(&janela, [&] {
        ++passos;
        throw std::runtime_error("falhou");
        ++passos;
    }));
    QCOMPARE(passos, 2);
    QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("falhou")});
}

// A statement that waited for what another station holds, for as long as the session allows: a record
// another station is writing, or a table while the database is being upgraded (scripts/migrate.sh
// holds its lock). The user is told which, in the program's words.
void TstErrosSlot::esperaPorOutraEstacao_data() {
    QTest::addColumn<bool>("atualizacao");
    QTest::addColumn<QString>("texto");
    QTest::newRow("registro em uso")
        << false << "Outra estação está gravando o mesmo registro. Tente novamente em instantes.";
    QTest::newRow("banco em atualização")
        << true << "O banco está sendo atualizado. Tente novamente quando a atualização terminar.";
}

void TstErrosSlot::esperaPorOutraEstacao() {
    QFETCH(bool, atualizacao);
    QFETCH(QString, texto);
    reconecta();
    Sql::executa(
        QStringLiteral("CREATE TABLE IF NOT EXISTS tmp_espera (id int PRIMARY KEY, nome varchar(10))"));
    Sql::executa(QStringLiteral("REPLACE INTO tmp_espera VALUES (1, 'A')"));
    QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra-estacao"));
    QVERIFY(outra.open());
    const auto fecha = qScopeGuard([&] {
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra-estacao"));
    });
    QSqlQuery segura(outra);
    if (atualizacao) {
        // What an upgrade does: the session holding the lock changes the table.
        QVERIFY(segura.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao'), 0)")));
        QVERIFY(segura.exec(QStringLiteral("LOCK TABLES tmp_espera WRITE")));
    } else {
        QVERIFY(segura.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(segura.exec(QStringLiteral("SELECT * FROM tmp_espera FOR UPDATE")));
    }
    Sql::executa(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1, SESSION lock_wait_timeout = 1"));
    RoteiroTeste roteiro;
    QWidget janela;
    QVERIFY(!ExecutaSlot(&janela, [&] {
        if (atualizacao)
            Sql::valor(QStringLiteral("SELECT nome FROM tmp_espera WHERE id = ?"), {1});
        else
            Sql::executa(QStringLiteral("UPDATE tmp_espera SET nome = 'B' WHERE id = ?"), {1});
    }));
    QCOMPARE(roteiro.textos(), QStringList{texto});
    QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
    segura.exec(QStringLiteral("UNLOCK TABLES"));
    segura.exec(QStringLiteral("ROLLBACK"));
    QVERIFY(dm().conecta(ConfigBanco::carrega()));
}

QUORVEL_TEST_MAIN(TstErrosSlot)
#include "tst_errosslot.moc"

void TstErrosSlot::recusaFocaCampoEMostraMensagem_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("icone");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("foco"); // the field that has the focus after the message
    QTest::newRow("campo, informação") << "edvalor" << int(Recusa::Icone::Informacao) << "Atenção"
                                       << "edvalor";
    QTest::newRow("campo, aviso") << "edvalor" << int(Recusa::Icone::Aviso) << "Valor"
                                  << "edvalor";
    QTest::newRow("campo, erro") << "edvalor" << int(Recusa::Icone::Erro) << "Erro"
                                 << "edvalor";
    QTest::newRow("sem campo") << "" << int(Recusa::Icone::Informacao) << "Atenção"
                               << "eddata";
    QTest::newRow("campo inexistente") << "naoexiste" << int(Recusa::Icone::Aviso) << "Atenção"
                                       << "eddata";
}

// A refusal puts the focus on its field (found by object name) and shows its message with its icon and
// title; the form stays as it was otherwise.
void TstErrosSlot::recusaFocaCampoEMostraMensagem() {
    QFETCH(QString, campo);
    QFETCH(int, icone);
    QFETCH(QString, titulo);
    QFETCH(QString, foco);
    RoteiroTeste roteiro;
    QWidget tela;
    auto* data = new QLineEdit(&tela);
    data->setObjectName(QStringLiteral("eddata"));
    auto* valor = new QLineEdit(&tela);
    valor->setObjectName(QStringLiteral("edvalor"));
    valor->setText(QStringLiteral("abc"));
    auto* l = new QVBoxLayout(&tela);
    l->addWidget(data);
    l->addWidget(valor);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    tela.activateWindow();
    data->setFocus();
    QTRY_VERIFY(data->hasFocus());

    const bool terminou = ExecutaSlot(&tela, [&] {
        throw Recusa(QStringLiteral("Informe o Valor!"), campo, Recusa::Icone(icone), titulo);
    });
    QVERIFY(!terminou);
    QCOMPARE(roteiro.quantidade(), 1);
    QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Informe o Valor!"));
    QCOMPARE(roteiro.ultimoTitulo(), titulo);
    const Mensagens::Icone esperado = icone == int(Recusa::Icone::Informacao) ? Mensagens::Icone::Informacao
                                      : icone == int(Recusa::Icone::Aviso)    ? Mensagens::Icone::Aviso
                                                                              : Mensagens::Icone::Erro;
    QCOMPARE(roteiro.pedidos().last().icone, esperado);
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    QCOMPARE(valor->text(), QStringLiteral("abc"));
}

// A refused field on a tab, page or toolbox page not in view: every page that holds it becomes current
// before it takes the focus, and the pages that do not hold it stay as they were.
void TstErrosSlot::recusaMostraAAbaDoCampo() {
    RoteiroTeste roteiro;
    QWidget tela;
    auto* abas = new QTabWidget(&tela);
    auto* aba1 = new QWidget;
    auto* eddata = new QLineEdit(aba1);
    eddata->setObjectName(QStringLiteral("eddata"));
    abas->addTab(aba1, QStringLiteral("Dados"));
    // Second tab: a stack whose second page holds a toolbox whose second page holds the field.
    auto* pilha = new QStackedWidget;
    pilha->addWidget(new QWidget);
    auto* pagina2 = new QWidget;
    auto* caixa = new QToolBox(pagina2);
    caixa->addItem(new QWidget, QStringLiteral("Um"));
    auto* item2 = new QWidget;
    auto* edvalor = new QLineEdit(item2);
    edvalor->setObjectName(QStringLiteral("edvalor"));
    (new QVBoxLayout(item2))->addWidget(edvalor);
    caixa->addItem(item2, QStringLiteral("Dois"));
    (new QVBoxLayout(pagina2))->addWidget(caixa);
    pilha->addWidget(pagina2);
    abas->addTab(pilha, QStringLiteral("Valores"));
    auto* outras = new QTabWidget(&tela); // not on the field's way: stays on its first tab
    outras->addTab(new QWidget, QStringLiteral("A"));
    outras->addTab(new QWidget, QStringLiteral("B"));
    auto* l = new QVBoxLayout(&tela);
    l->addWidget(abas);
    l->addWidget(outras);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    tela.activateWindow();
    eddata->setFocus();
    QTRY_VERIFY(eddata->hasFocus());
    QVERIFY(!edvalor->isVisible());

    QVERIFY(!ExecutaSlot(
        &tela, [] { throw Recusa(QStringLiteral("Informe o Valor!"), QStringLiteral("edvalor")); }));
    QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Informe o Valor!")});
    QCOMPARE(abas->currentIndex(), 1);
    QCOMPARE(pilha->currentIndex(), 1);
    QCOMPARE(caixa->currentIndex(), 1);
    QCOMPARE(outras->currentIndex(), 0);
    QVERIFY(edvalor->isVisible());
    QTRY_VERIFY(edvalor->hasFocus());

    // Back on the first tab: a field there brings it back.
    QVERIFY(!ExecutaSlot(&tela,
                         [] { throw Recusa(QStringLiteral("Informe a Data!"), QStringLiteral("eddata")); }));
    QCOMPARE(roteiro.textos(),
             (QStringList{QStringLiteral("Informe o Valor!"), QStringLiteral("Informe a Data!")}));
    QCOMPARE(abas->currentIndex(), 0);
    QTRY_VERIFY(eddata->hasFocus());
}
