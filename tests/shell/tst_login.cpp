/*
 * Exercises the sign-in flow against a test database: Login::entra's results and side effects, the
 * TFrmBemVindo dialog driven by key events, the main window's login, the RegistraRastro audit
 * writer, and PrimeiroAdministrador. initTestCase builds the database once with shared users and
 * branches, and init empties rastro before each test, so each count of LOGIN rows covers only the
 * current test. Tests share that data in declaration order: ANTIGO's legacy password is still
 * legacy for the failure rows and is then migrated, and primeiroAdministrador deletes every user,
 * so tests that need MARIA cannot follow it. RoteiroTeste records the message requests, which the
 * tests count and read.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "access/PrimeiroAdministrador.h"
#include "access/Rastro.h"
#include "access/Senha.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "shell/UnitFrmBemVindo.h"
#include "shell/UnitFrmPrincipal.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTimer>

// The login: its checks and messages, the context it fills, its audit row, the passwords of the
// earlier versions, the dialog's keys; the audit writer; the first administrator of the set-up.
class TstLogin : public QObject {
    Q_OBJECT

    int criaUsuario(const QString& nome, const QString& senhaArmazenada) {
        // Stores the password text exactly as given, so a test can seed a hash from Senha::gera, a
        // legacy value, or a padded variant; the new row's id comes from Sql::ultimoId and is used
        // to link branches.
        Sql::executa("INSERT INTO usuarios (nome, senha) VALUES (?, ?)", {nome, senhaArmazenada});
        return int(Sql::ultimoId());
    }
    void criaFilial(int codigo, const QString& fantasia) {
        // Each branch is active ('S'), and the same text is used for both nome and fantasia, so
        // the name the context shows matches the one passed here whichever column it reads.
        Sql::executa("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (?, ?, ?, 'S')",
                     {codigo, fantasia, fantasia});
    }
    // Only 'S' makes a branch eligible at login; MARIA's 'N' link and JOSE's 'N' and NULL links
    // are the non-eligible cases semFilialMarcadaEntraComZero relies on.
    void liga(int usuario, int filial, const QVariant& opcao) {
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, ?)",
                     {usuario, filial, opcao});
    }
    // Counts only rows of routine LOGIN; because init empties rastro before every test, this
    // equals the successful logins of the running test.
    int linhasLogin() { return Sql::valor("SELECT count(*) FROM rastro WHERE rotina = 'LOGIN'").toInt(); }
    QString senhaDe(const QString& nome) {
        return Sql::valor("SELECT senha FROM usuarios WHERE nome = ?", {nome}).toString();
    }
    static QString legada(const QString& senha) {
        // Builds a stored value in the form the earlier versions used, from CriptSenha with the
        // legacy key.
        return CriptSenha(senha, ChaveSenhaLegada(), QStringLiteral("cript"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Users of the whole test: MARIA (hash, branches BETA and ALFA marked 'S', GAMA not),
        // JOSE (hash, links only 'N' or NULL), ANTIGO (password of the earlier versions).
        criaFilial(20, "BETA");
        criaFilial(30, "ALFA");
        // Sorts ahead of ALFA by name, so a pick that ignored the 'S' mark would choose 40 instead
        // of 30.
        criaFilial(40, "AAA NAO MARCADA");
        const int maria = criaUsuario("MARIA", Senha::gera("SEG123"));
        liga(maria, 20, "S");
        liga(maria, 30, "S");
        liga(maria, 40, "N");
        const int jose = criaUsuario("JOSE", Senha::gera("ABC"));
        liga(jose, 20, "N");
        liga(jose, 30, QVariant());
        // Still legacy when falhasNaoEntramNemGravam runs, which checks that failures never
        // rewrite it; senhaLegadaEntraUmaVezEViraHash later turns it into a hash.
        criaUsuario("ANTIGO", legada("VELHA1"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() { Sql::executa("DELETE FROM rastro"); }

    void falhasNaoEntramNemGravam_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("resultado");
        using R = Login::Resultado;
        // Only this pair gives Encerrar: an empty user with a password is treated like an unknown
        // user, and a known user without a password gives SenhaObrigatoria.
        QTest::newRow("ambos vazios encerram") << ""
                                               << "" << int(R::Encerrar);
        QTest::newRow("sem senha") << "MARIA"
                                   << "" << int(R::SenhaObrigatoria);
        QTest::newRow("sem usuario com senha") << ""
                                               << "SEG123" << int(R::AcessoNaoPermitido);
        QTest::newRow("usuario desconhecido") << "NINGUEM"
                                              << "SEG123" << int(R::AcessoNaoPermitido);
        QTest::newRow("senha errada") << "MARIA"
                                      << "SEG124" << int(R::AcessoNaoPermitido);
        QTest::newRow("senha de outro usuario") << "JOSE"
                                                << "SEG123" << int(R::AcessoNaoPermitido);
        // Login::entra does not cut the typed password to six characters; only the dialog's field
        // does, so SEG1234 is refused here.
        QTest::newRow("7 caracteres") << "MARIA"
                                      << "SEG1234" << int(R::AcessoNaoPermitido);
        // Login::entra does not uppercase; the dialog's fields do, which is why typing "seg123"
        // there signs in.
        QTest::newRow("minusculas nao sao a senha") << "MARIA"
                                                    << "seg123" << int(R::AcessoNaoPermitido);
        QTest::newRow("legada errada") << "ANTIGO"
                                       << "VELHA2" << int(R::AcessoNaoPermitido);
    }
    void falhasNaoEntramNemGravam() {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(int, resultado);
        ContextoSessao ctx;
        // Captured before the call so that any row, including the wrong legacy password, is shown
        // to leave ANTIGO's stored value untouched.
        const QString antes = senhaDe("ANTIGO");
        QCOMPARE(int(Login::entra(usuario, senha, ctx)), resultado);
        QCOMPARE(ctx.usuario(), QString());
        QCOMPARE(linhasLogin(), 0);
        QCOMPARE(senhaDe("ANTIGO"), antes);
    }

    // A success must fill user and branch in the context and write exactly one audit row: today's
    // date, time as hh:mm:ss text, operator, routine LOGIN, operation I, the host name as
    // historico, zero favorecido and valor, and an empty obs.
    void entradaPreencheContextoEGravaUmaLinha() {
        ContextoSessao ctx;
        QCOMPARE(Login::entra("MARIA", "SEG123", ctx), Login::Resultado::Entrou);
        QCOMPARE(ctx.usuario(), QStringLiteral("MARIA"));
        // ALFA comes before BETA; the branch not marked 'S' is left out even though it sorts first.
        QCOMPARE(ctx.filial(), 30);
        QCOMPARE(ctx.filialNome(), QStringLiteral("ALFA"));

        QSqlQuery q =
            Sql::executa("SELECT data, hora, operador, rotina, operacao, historico, favorecido, valor, obs "
                         "FROM rastro");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate::currentDate());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(q.value(1).toString()).hasMatch());
        QCOMPARE(q.value(2).toString(), QStringLiteral("MARIA"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("LOGIN"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("I"));
        // Cut to 70 characters, the same limit the audit writer applies to historico (71 'h'
        // stored as 70 below).
        QCOMPARE(q.value(5).toString(), QSysInfo::machineHostName().left(70));
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toDouble(), 0.0);
        // Both checks are needed because a NULL obs would also convert to an empty QString and
        // pass the comparison alone.
        QVERIFY(!q.value(8).isNull());
        QCOMPARE(q.value(8).toString(), QString());
        QVERIFY(!q.next());
    }

    void semFilialMarcadaEntraComZero() {
        ContextoSessao ctx;
        // A stale branch is set first so the test proves the login overwrites it with 0 and an
        // empty name instead of keeping 99.
        ctx.defineFilial(99, "ANTERIOR");
        QCOMPARE(Login::entra("JOSE", "ABC", ctx), Login::Resultado::Entrou);
        QCOMPARE(ctx.filial(), 0);
        QCOMPARE(ctx.filialTexto(), QStringLiteral("0"));
        QCOMPARE(ctx.filialNome(), QString());
        QCOMPARE(linhasLogin(), 1);
    }

    // Walks one legacy user through migration: the first success stores a hash without the plain
    // text, the second checks against that hash and leaves it as is, a wrong password fails, and
    // the two successes leave two LOGIN rows.
    void senhaLegadaEntraUmaVezEViraHash() {
        QVERIFY(!Senha::ehHash(senhaDe("ANTIGO")));
        ContextoSessao ctx;
        QCOMPARE(Login::entra("ANTIGO", "VELHA1", ctx), Login::Resultado::Entrou);
        const QString nova = senhaDe("ANTIGO");
        QVERIFY(Senha::ehHash(nova));
        QVERIFY(!nova.contains("VELHA1"));
        ContextoSessao ctx2;
        QCOMPARE(Login::entra("ANTIGO", "VELHA1", ctx2), Login::Resultado::Entrou);
        QCOMPARE(senhaDe("ANTIGO"), nova); // a hash is not replaced again
        QCOMPARE(Login::entra("ANTIGO", "VELHA2", ctx2), Login::Resultado::AcessoNaoPermitido);
        QCOMPARE(linhasLogin(), 2);
    }

    void senhaLegadaComBrancosEControleNasPontas() {
        // The legacy value is wrapped in a space and tab before and a control character and space
        // after; the login still succeeds, so the legacy comparison ignores those characters at
        // both ends, and the value is then replaced by a hash.
        criaUsuario("PONTAS", QStringLiteral(" \t") + legada("XY7") + QStringLiteral("\x01 "));
        ContextoSessao ctx;
        QCOMPARE(Login::entra("PONTAS", "XY7", ctx), Login::Resultado::Entrou);
        QVERIFY(Senha::ehHash(senhaDe("PONTAS")));
    }

    // A legacy "ABC": the typed password with blanks at its ends signs in (the legacy check trims both
    // sides), and the hash stored is of the password without them, so "ABC" keeps signing in.
    void senhaLegadaMigraSemBrancos_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("exata") << "ABC" << true;
        QTest::newRow("branco no fim") << "ABC " << true;
        QTest::newRow("brancos no fim") << "ABC  " << true;
        QTest::newRow("curta") << "AB" << false;
        QTest::newRow("último caractere") << "ABD" << false;
        QTest::newRow("primeiro caractere") << "XBC" << false;
    }
    void senhaLegadaMigraSemBrancos() {
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        static int sequencia = 0;
        // Each row gets a fresh user (LEGADO1, LEGADO2, … in row order) because an accepted row
        // replaces the legacy value with a hash, and a reused user would make later rows test the
        // hash instead.
        const QString nome = QStringLiteral("LEGADO%1").arg(++sequencia);
        criaUsuario(nome, legada("ABC"));
        const QString antes = senhaDe(nome);
        ContextoSessao ctx;
        QCOMPARE(Login::entra(nome, digitada, ctx),
                 aceita ? Login::Resultado::Entrou : Login::Resultado::AcessoNaoPermitido);
        if (!aceita) {
            // A refused attempt neither migrates the password nor writes an audit row.
            QCOMPARE(senhaDe(nome), antes);
            QCOMPARE(linhasLogin(), 0);
            return;
        }
        const QString hash = senhaDe(nome);
        QVERIFY(Senha::ehHash(hash));
        QVERIFY(Senha::confere("ABC", hash));
        // Unlike the legacy check, the hash check is exact, so the trailing blank that signed in
        // before no longer matches.
        QVERIFY(!Senha::confere("ABC ", hash));
        ContextoSessao depois;
        QCOMPARE(Login::entra(nome, "ABC", depois), Login::Resultado::Entrou);
        QCOMPARE(Login::entra(nome, "ABD", depois), Login::Resultado::AcessoNaoPermitido);
    }

    void falhaDoRastroNaoTrocaASenhaNemEntra() {
        criaUsuario("ATOMICO", legada("TROCA"));
        const QString antes = senhaDe("ATOMICO");
        QSqlQuery def = Sql::executa("SHOW CREATE PROCEDURE sp_i_rastro");
        QVERIFY(def.next());
        // Column 2 of MySQL's SHOW CREATE PROCEDURE holds the full CREATE statement, kept so the
        // procedure can be recreated after being dropped.
        const QString corpo = def.value(2).toString();
        Sql::executa("DROP PROCEDURE sp_i_rastro");
        ContextoSessao ctx;
        RoteiroTeste roteiro;
        bool falhou = false;
        try {
            Login::entra("ATOMICO", "TROCA", ctx);
        } catch (const ErroBanco&) {
            falhou = true;
        }
        // Restored before any check, because a failing QVERIFY returns at once and would leave
        // sp_i_rastro missing for every later test.
        Sql::executa(corpo);
        QVERIFY(falhou);
        // With the audit write failing, the password stays legacy, the context stays empty and no
        // row exists, so the migration and the audit row succeed or fail together; once the
        // procedure is back the same login succeeds and migrates.
        QCOMPARE(senhaDe("ATOMICO"), antes);
        QCOMPARE(ctx.usuario(), QString());
        QCOMPARE(linhasLogin(), 0);
        QCOMPARE(Login::entra("ATOMICO", "TROCA", ctx), Login::Resultado::Entrou);
        QVERIFY(Senha::ehHash(senhaDe("ATOMICO")));
    }

    // The dialog, driven by keys.
    void dialogoMaiusculasELimiteDaSenha() {
        ContextoSessao ctx;
        TFrmBemVindo dlg(nullptr, ctx);
        auto* usuario = dlg.findChild<QLineEdit*>("edusuario");
        auto* senha = dlg.findChild<QLineEdit*>("edsenha");
        QVERIFY(usuario && senha);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Bem Vindo"));
        QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
        // Lowercase typing comes out uppercase in both fields, and the password field keeps six
        // characters: "seg123xyz" ends as "SEG123", echoed as six asterisks.
        QTest::keyClicks(usuario, "maria");
        QTest::keyClicks(senha, "seg123xyz");
        QCOMPARE(usuario->text(), QStringLiteral("MARIA"));
        QCOMPARE(senha->text(), QStringLiteral("SEG123"));
        QCOMPARE(senha->displayText(), QStringLiteral("******"));
        QCOMPARE(usuario->toolTip(), QStringLiteral("Pressione ESC para sair"));
    }

    void dialogoMensagens() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        TFrmBemVindo dlg(nullptr, ctx);
        dlg.show();
        // The steps below share one dialog and one message record, so each expected count (1, 2,
        // 3) builds on the step before it.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto* usuario = dlg.findChild<QLineEdit*>("edusuario");
        auto* senha = dlg.findChild<QLineEdit*>("edsenha");
        // QTRY_ macros are used because focus changes arrive through the event loop after show and
        // after each key.
        QTRY_VERIFY(usuario->hasFocus());

        // Unknown user: message on leaving the field, the focus goes back to it.
        QTest::keyClicks(usuario, "ninguem");
        QTest::keyClick(usuario, Qt::Key_Return);
        QTRY_COMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Usuário não cadastrado"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QTRY_VERIFY(usuario->hasFocus());

        // Known user, empty password.
        usuario->clear();
        QTest::keyClicks(usuario, "MARIA");
        QTest::keyClick(usuario, Qt::Key_Return);
        QTRY_VERIFY(senha->hasFocus());
        // Still one message: a known user moves focus to the password without any prompt.
        QCOMPARE(roteiro.quantidade(), 1);
        QTest::keyClick(senha, Qt::Key_Return);
        QTRY_COMPARE(roteiro.quantidade(), 2);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Senha Obrigatória"));
        QTRY_VERIFY(senha->hasFocus());

        // Wrong password: emptied, focus to the user field.
        QTest::keyClicks(senha, "ERRADA");
        QTest::keyClick(senha, Qt::Key_Return);
        QTRY_COMPARE(roteiro.quantidade(), 3);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Acesso não permitido"));
        QCOMPARE(senha->text(), QString());
        QTRY_VERIFY(usuario->hasFocus());

        // Close requests are refused while nobody is signed in.
        QVERIFY(!dlg.close());
        dlg.reject();
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.encerrado());
        QCOMPARE(linhasLogin(), 0);

        // Right password.
        QTest::keyClick(usuario, Qt::Key_Return);
        QTRY_VERIFY(senha->hasFocus());
        QTest::keyClicks(senha, "seg123");
        QTest::keyClick(senha, Qt::Key_Return);
        QTRY_VERIFY(dlg.entrou());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(ctx.usuario(), QStringLiteral("MARIA"));
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(linhasLogin(), 1);
    }

    void dialogoEscEncerra_data() {
        QTest::addColumn<QString>("campo");
        QTest::newRow("usuario") << "edusuario";
        QTest::newRow("senha") << "edsenha";
    }
    void dialogoEscEncerra() {
        QFETCH(QString, campo);
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        TFrmBemVindo dlg(nullptr, ctx);
        QSignalSpy fim(&dlg, &TFrmBemVindo::encerraPrograma);
        dlg.show();
        // Esc from either field emits encerraPrograma once and hides the dialog, with no message
        // and no user in the context.
        QTest::keyClick(dlg.findChild<QLineEdit*>(campo), Qt::Key_Escape);
        QCOMPARE(fim.count(), 1);
        QVERIFY(dlg.encerrado());
        QVERIFY(!dlg.entrou());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(ctx.usuario(), QString());
    }

    void dialogoAmbosVaziosEncerra() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        TFrmBemVindo dlg(nullptr, ctx);
        QSignalSpy fim(&dlg, &TFrmBemVindo::encerraPrograma);
        dlg.show();
        // Called directly with both fields empty, matching the Encerrar case of Login::entra: the
        // program ends without any message.
        dlg.saiSenha();
        QCOMPARE(fim.count(), 1);
        QVERIFY(dlg.encerrado());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The main window's first showing: the login, and the end of the program on Esc.
    void janelaPrincipalEncerraComEsc() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.show();
        QSignalSpy fim(&janela, &TFrmPrincipal::programaEncerrado);
        // executaLogin runs the dialog modally, so this zero-delay timer, queued before the call,
        // fires inside the dialog's event loop and finds it as the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TFrmBemVindo*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        // A refused login returns false, emits programaEncerrado once and marks the window as
        // ended.
        QVERIFY(!janela.executaLogin());
        QCOMPARE(fim.count(), 1);
        QVERIFY(janela.encerrado());
        QVERIFY(!janela.isVisible()); // closed without the exit question
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void janelaPrincipalMostraOContexto() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.show();
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TFrmBemVindo*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->findChild<QLineEdit*>("edusuario")->setText("MARIA");
            dlg->findChild<QLineEdit*>("edsenha")->setText("SEG123");
            // saiSenha is called directly with both fields filled, which signs in as MARIA without
            // any key events.
            dlg->saiSenha();
        });
        QVERIFY(janela.executaLogin());
        QVERIFY(!janela.encerrado());
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelUsuario), QStringLiteral("MARIA"));
        // The panels reflect the context that MARIA's login filled: branch code 30 as text and its
        // name ALFA.
        QCOMPARE(janela.textoPainel(TFrmPrincipal::PainelFilial), QStringLiteral("30"));
        QCOMPARE(janela.textoPanel2(), QStringLiteral("ALFA"));
        QCOMPARE(linhasLogin(), 1);
    }

    // The audit writer.
    void rastroGravaOsNoveValoresNaTransacaoDoChamador() {
        {
            Transacao t;
            // RegistraRastro writes inside the caller's Transacao; destroying t without commit
            // leaves no row.
            RegistraRastro("MARIA", "CLIENTE", "E", "apagado", 12, 10.5, "motivo");
        } // not committed
        QCOMPARE(Sql::valor("SELECT count(*) FROM rastro").toInt(), 0);
        {
            Transacao t;
            // A 71-character historico is stored cut to 70, and valor 1234.56 comes back
            // unchanged.
            RegistraRastro("MARIA", "CLIENTE", "E", QString(71, QLatin1Char('h')), 12, 1234.56, "motivo");
            t.commit();
        }
        QSqlQuery q = Sql::executa(
            "SELECT operador, rotina, operacao, historico, favorecido, valor, obs, data FROM rastro");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("MARIA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("CLIENTE"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(3).toString(), QString(70, QLatin1Char('h')));
        QCOMPARE(q.value(4).toInt(), 12);
        QCOMPARE(q.value(5).toDouble(), 1234.56);
        QCOMPARE(q.value(6).toString(), QStringLiteral("motivo"));
        QCOMPARE(q.value(7).toDate(), QDate::currentDate());
    }

    // The first administrator of the local set-up.
    void primeiroAdministrador() {
        const QString senha = PrimeiroAdministrador::geraSenha();
        // A generated password has six characters from A–Z and 2–9, and problemaSenha accepts it;
        // "1234567" and the empty string each get a non-empty problem text.
        QVERIFY(QRegularExpression("^[A-Z2-9]{6}$").match(senha).hasMatch());
        QCOMPARE(PrimeiroAdministrador::problemaSenha(senha), QString());
        QVERIFY(!PrimeiroAdministrador::problemaSenha("1234567").isEmpty());
        QVERIFY(!PrimeiroAdministrador::problemaSenha("").isEmpty());

        // cria refuses while any user exists and writes nothing, which the next check confirms.
        QCOMPARE(PrimeiroAdministrador::cria("CHEFE", "XYZ"), PrimeiroAdministrador::Resultado::JaHaUsuario);
        QVERIFY(!Sql::existe("SELECT 1 FROM usuarios WHERE nome = 'CHEFE'"));

        // Emptying both tables is what lets cria proceed; the links are deleted first because they
        // refer to users by id.
        Sql::executa("DELETE FROM usuarios_empresa");
        Sql::executa("DELETE FROM usuarios");
        QCOMPARE(PrimeiroAdministrador::cria("chefe", "ab12"), PrimeiroAdministrador::Resultado::Criado);
        QSqlQuery q =
            Sql::executa("SELECT concat(cadastro, movimentacao, financeiro, usuarios, parametros, rh, "
                         "producao, pme, individual, auto, tabelas, callcenter, reladesao, posvenda), "
                         "senha FROM usuarios WHERE nome = 'CHEFE'");
        QVERIFY(q.next());
        // The fourteen permission columns concatenate to twelve '5', then '0' for reladesao and
        // '5' for posvenda.
        QCOMPARE(q.value(0).toString(), QString(12, QLatin1Char('5')) + QStringLiteral("05"));
        QVERIFY(Senha::ehHash(q.value(1).toString()));
        ContextoSessao ctx;
        // The login succeeds with "CHEFE" and "AB12" although cria was given "chefe" and "ab12",
        // so both name and password were stored uppercased; the session lands on branch 1, MATRIZ.
        QCOMPARE(Login::entra("CHEFE", "AB12", ctx), Login::Resultado::Entrou);
        QCOMPARE(ctx.filial(), 1);
        QCOMPARE(ctx.filialNome(), QStringLiteral("MATRIZ"));
        // With CHEFE present, a second cria is refused again and the user count stays at one.
        QCOMPARE(PrimeiroAdministrador::cria("OUTRO", "XYZ"), PrimeiroAdministrador::Resultado::JaHaUsuario);
        QCOMPARE(Sql::valor("SELECT count(*) FROM usuarios").toInt(), 1);
    }
};

QUORVEL_TEST_MAIN(TstLogin)
#include "tst_login.moc"
