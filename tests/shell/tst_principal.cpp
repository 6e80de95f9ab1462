/*
 * Covers program start-up with and without a reachable server, reconnection, nested transactions,
 * text encoding, the status-bar panels, the version text, the application name, the date-format
 * check and the exit question of the main window. initTestCase creates the database once and keeps
 * the socket path from the environment. servidorInalcancavel and servidorDeVolta swap that path so
 * a test can make the next connection fail and then undo it. RoteiroTeste records each message the
 * code asks to show and supplies scripted answers, so tests count and read messages without
 * waiting on a dialog. QtTest runs the slots in declaration order, and
 * inicioComServidorNaoMostraNada relies on IniciaPrograma reconnecting after the test before it
 * leaves the connection closed.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "shell/Inicio.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/Conexao.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTemporaryDir>

class TstPrincipal : public QObject {
    Q_OBJECT
    QByteArray m_socket;

    // Points the socket variable at a path with no server, so connections attempted after this
    // call cannot reach the database.
    void servidorInalcancavel() { qputenv("QUORVEL_DB_SOCKET", "/nonexistent/quorvel.sock"); }
    // Restores the path captured in initTestCase; it does not reconnect, so a later ReconectaBanco
    // or IniciaPrograma has to do that.
    void servidorDeVolta() { qputenv("QUORVEL_DB_SOCKET", m_socket); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Read only after criaBanco succeeds, so the saved value is the one in effect once the
        // test database exists.
        m_socket = qgetenv("QUORVEL_DB_SOCKET");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void inicioSemServidorAvisaUmaVezENaoCriaJanela() {
        RoteiroTeste roteiro;
        servidorInalcancavel();
        // Closing the connection first makes IniciaPrograma open a new one and meet the bad
        // socket; an already open connection would let start-up succeed.
        dm().desconecta();
        auto janela = IniciaPrograma();
        // The socket is restored before any check, because a failing QVERIFY returns from the slot
        // and would leave later tests without a server.
        servidorDeVolta();
        QVERIFY(!janela);
        // A failed start shows exactly one warning and yields no window.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção! Sistema Fora do Ar"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Tente Novamente"));
    }

    void inicioComServidorNaoMostraNada() {
        RoteiroTeste roteiro;
        // The previous test left the connection closed, so a window here also shows that
        // IniciaPrograma connected again without any message.
        auto janela = IniciaPrograma();
        QVERIFY(janela);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(dm().conectado());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Quorvel Corretora - Sistema Integrado de Gestão"));
    }

    void reconectaSemServidorAvisaACadaVezEContinua() {
        RoteiroTeste roteiro;
        servidorInalcancavel();
        // Unlike start-up, each failed reconnection shows its own message and returns false, so
        // two calls give the two texts checked below.
        QVERIFY(!ReconectaBanco());
        QVERIFY(!ReconectaBanco());
        QCOMPARE(roteiro.textos(), QStringList({"Tente Novamente", "Tente Novamente"}));
        QVERIFY(!dm().conectado());
        // A statement on the closed connection is an error, never a crash or a silent success.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa("SELECT 1"));
        servidorDeVolta();
        // With the socket back, one more call connects without a message, which keeps the count at
        // the two from before.
        QVERIFY(ReconectaBanco());
        // The 2 is bound to the placeholder, so 42 shows that parameters work on the new
        // connection.
        QCOMPARE(Sql::valor("SELECT 40 + ?", {2}).toInt(), 42);
        QCOMPARE(roteiro.quantidade(), 2);
    }

    void transacaoDesfazTudoOuGravaTudo() {
        Sql::executa("CREATE TEMPORARY TABLE tmp_trans (n int)");
        try {
            // The outer transaction owns the work; Transacao objects created while it is open join
            // it instead of starting their own.
            Transacao t;
            Sql::executa("INSERT INTO tmp_trans VALUES (1)");
            {
                Transacao interna; // joins the outer one
                Sql::executa("INSERT INTO tmp_trans VALUES (2)");
                // Committing the inner one only ends its step: rows 1 and 2 are still undone when
                // the outer one is destroyed without its commit.
                interna.commit();
            }
            // Binding text to the int column throws ErroBanco before t.commit, so t's destructor
            // undoes every insert, and the count below is 0.
            Sql::executa("INSERT INTO tmp_trans VALUES (?)", {QStringLiteral("não é número")});
            t.commit();
            QFAIL("the bad insert should have thrown");
        } catch (const ErroBanco&) {
        }
        QCOMPARE(Sql::valor("SELECT count(*) FROM tmp_trans").toInt(), 0);
        {
            Transacao t;
            Sql::executa("INSERT INTO tmp_trans VALUES (3)");
            {
                // Destroyed without commit, it undoes only row 5; the outer commit still keeps row
                // 3, so the concatenation reads "3".
                Transacao abandonada; // an inner step that did not finish undoes only itself
                Sql::executa("INSERT INTO tmp_trans VALUES (5)");
            }
            t.commit();
        }
        QCOMPARE(Sql::valor("SELECT group_concat(n) FROM tmp_trans").toString(), QStringLiteral("3"));
        {
            // A new transaction after the earlier ones works normally: rows 3 and 4 give a count
            // of 2.
            Transacao t;
            Sql::executa("INSERT INTO tmp_trans VALUES (4)");
            t.commit();
        }
        QCOMPARE(Sql::valor("SELECT count(*) FROM tmp_trans").toInt(), 2);
    }

    void textoUtf8IdaEVolta() {
        Sql::executa("CREATE TEMPORARY TABLE tmp_txt (t varchar(30))");
        // Accented text must come back unchanged, which checks that the connection and the column
        // keep the characters.
        Sql::executa("INSERT INTO tmp_txt VALUES (?)", {QStringLiteral("AÇÃO São João")});
        QCOMPARE(Sql::valor("SELECT t FROM tmp_txt").toString(), QStringLiteral("AÇÃO São João"));
    }

    void paineisDaBarraDeStatus() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        // Only the "dd/MM/" part of today's date, e.g. "05/03/", is compared, so the year's format
        // is not checked here.
        QVERIFY(
            janela.textoPainel(TFrmPrincipal::PainelData)
                .startsWith(QStringLiteral("Data: ") + QDate::currentDate().toString("dd/MM/yyyy").left(6)));
        QVERIFY(QRegularExpression("^Hora: \\d\\d:\\d\\d:\\d\\d$")
                    .match(janela.textoPainel(TFrmPrincipal::PainelHora))
                    .hasMatch());
        // Panel 2 holds a fixed label with no value.
        QCOMPARE(janela.textoPainel(2), QStringLiteral("Usuário:"));
        QVERIFY(janela.textoPainel(TFrmPrincipal::PainelSuporte).startsWith("Suporte - Fones "));
        // The user and branch panels stay empty until the session has a user and a branch.
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelUsuario), QString());
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelFilial), QString());

        // Changing the window's session updates the panels: the branch code 4 goes to PainelFilial
        // and its name "ALFA" to the second panel.
        janela.contexto().defineUsuario("MARIA");
        janela.contexto().defineFilial(4, "ALFA");
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelUsuario), QStringLiteral("MARIA"));
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelFilial), QStringLiteral("4"));
        QCOMPARE(janela.textoPanel2(), QStringLiteral("ALFA"));
        // The progress gauge stays hidden while nothing is running.
        QVERIFY(janela.gauge()->isHidden());
    }

    void versao() {
        QTemporaryDir dir;
        // textoVersao reads the modification time of a file named quorvel_corretora in the given
        // folder; an empty folder gives the invalid-name text.
        QCOMPARE(TFrmPrincipal::textoVersao(dir.path()), QStringLiteral("Versão: Nome de Arquivo Inválido"));
        QFile f(dir.filePath("quorvel_corretora"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A time of exactly 00:00:00 shows the date alone.
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(TFrmPrincipal::textoVersao(dir.path()), QStringLiteral("Versão: 05/03/2026"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(
            f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(TFrmPrincipal::textoVersao(dir.path()), QStringLiteral("Versão: 05/03/2026 14:07:09"));
        // Midnight is judged to the second, as the time is shown: a fraction after it shows the date only.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0, 500)),
                              QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(TFrmPrincipal::textoVersao(dir.path()), QStringLiteral("Versão: 05/03/2026"));

        // A folder of that name is no program file.
        QTemporaryDir outra;
        // Only a regular file counts; a folder with the same name gives the invalid-name text.
        QVERIFY(QDir(outra.path()).mkdir(QStringLiteral("quorvel_corretora")));
        QCOMPARE(TFrmPrincipal::textoVersao(outra.path()),
                 QStringLiteral("Versão: Nome de Arquivo Inválido"));
    }

    // The window captions are the program's own: the platform must not append the application's name
    // to them (the title bar of the main window would read the name twice).
    void aplicacaoNaoAcrescentaNomeAosTitulos() {
        // The current name is kept so it can be put back for the slots that run after this one.
        const QString antes = QCoreApplication::applicationName();
        ConfiguraAplicacao();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quorvel Corretora"));
        // With no display name of its own, the display name simply follows the application name.
        QCoreApplication::setApplicationName(QStringLiteral("outro nome"));
        const QString exibido = QGuiApplication::applicationDisplayName();
        // Put back before the comparison, so a failing check cannot leave the test name changed.
        QCoreApplication::setApplicationName(antes);
        QCOMPARE(exibido, QStringLiteral("outro nome"));
    }

    void formatoData_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("valido");
        // A valid format has a two-digit day before a two-digit month, with slashes and a
        // four-digit year; an optional weekday before it is allowed, as the rows below show.
        QTest::newRow("dd/MM/yyyy") << "dd/MM/yyyy" << true;
        QTest::newRow("com dia da semana") << "ddd dd/MM/yyyy" << true;
        QTest::newRow("d/M/yyyy") << "d/M/yyyy" << false;
        QTest::newRow("mes minusculo") << "dd/mm/yyyy" << false;
        QTest::newRow("americano") << "MM/dd/yyyy" << false;
        QTest::newRow("hifen") << "dd-MM-yyyy" << false;
    }
    void formatoData() {
        QFETCH(QString, formato);
        QFETCH(bool, valido);
        QCOMPARE(TFrmPrincipal::FormatoDataValido(formato), valido);
    }
    // The format the program actually uses must itself pass the check.
    void formatoEfetivoDoProgramaEValido() { QVERIFY(TFrmPrincipal::FormatoDataValido()); }

    void sairPerguntaENaoFechaComNao() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario("MARIA");
        janela.show();
        // The scripted "Não" answers the exit question, so close() returns false, the window stays
        // visible and the session user is kept.
        roteiro.responde(Mensagens::Nao);
        QVERIFY(!janela.close());
        QVERIFY(janela.isVisible());
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja sair do sistemas"));
        // The question offers exactly Sim and Não.
        QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao);
        QCOMPARE(janela.contexto().usuario(), QStringLiteral("MARIA"));
        // With "Sim" the same close succeeds.
        roteiro.responde(Mensagens::Sim);
        QVERIFY(janela.close());
    }
};

QUORVEL_TEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
