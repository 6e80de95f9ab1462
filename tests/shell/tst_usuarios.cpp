/*
 * Exercises the users registry form and the change-password dialog against a test database created
 * in initTestCase and removed in cleanupTestCase. Rows are inserted straight through the Sql
 * helpers, forms are opened with abre or built directly, and each test then drives widgets by
 * name. It reads back the messages a RoteiroTeste captures and the usuarios, usuarios_empresa and
 * rastro tables. The database is never reset between tests, so tests insert users under names of
 * their own or compare counts before and after. The ADMIN user inserted first is the logged-in
 * user that m_ctx carries into every form opened by abre.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Senha.h"
#include "data/Sql.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "shell/UnitFrmAlterarSenha.h"
#include "shell/UnitFrmBemVindo.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The level edit of a column, by the name the form gives it.
QLineEdit* nivel(const std::unique_ptr<TFrmCadUsuarios>& f, const QString& coluna) {
    // Maps a column name such as "cadastro" to its edit through CamposNivel; an unknown name
    // yields nullptr, so callers must pass a column CamposNivel lists.
    for (const CampoNivel& n : CamposNivel())
        if (coluna == QLatin1String(n.coluna))
            return controle<QLineEdit>(f, n.edit);
    return nullptr;
}

// Inserts a user whose password goes through Senha::gera, with cadastro level 2, tabelas 5 and
// matriz 'S', and returns the new code from Sql::ultimoId. The usuarios level defaults to "0";
// ADMIN gets "5".
int insereUsuario(const QString& nome, const QString& senha, const QString& usuarios = "0") {
    Sql::executa(
        "INSERT INTO usuarios (nome, senha, cadastro, usuarios, tabelas, matriz) VALUES (?, ?, '2', ?, '5', "
        "'S')",
        {nome, Senha::gera(senha), usuarios});
    return static_cast<int>(Sql::ultimoId());
}

// Inserts a branch with the same text as nome and fantasia and returns its code.
int insereFilial(const QString& fantasia) {
    Sql::executa("INSERT INTO empresas (nome, fantasia) VALUES (?, ?)", {fantasia, fantasia});
    return static_cast<int>(Sql::ultimoId());
}

// Reads the stored password value, so tests can compare it before and after a save or check it
// with Senha::confere.
QString senhaDe(int codigo) {
    return Sql::valor("SELECT senha FROM usuarios WHERE codigo = ?", {codigo}).toString();
}

} // namespace

class TstUsuarios : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Code of the ADMIN user, set in initTestCase; used to link a branch to the logged-in user.
    int m_admin = 0;

    // Each form opens with no parent under the ADMIN session in m_ctx, which is why it starts on
    // ADMIN's row.
    template <class F> std::unique_ptr<F> abre() { return abreAtivo<F>(nullptr, m_ctx); }

    // Shows the user with this code, as a click on the users grid does.
    void mostra(TFrmCadUsuarios& f, int codigo) {
        // carregaUsuarios runs before PreencheUsuario; the QCOMPARE confirms the form really shows
        // codigo before the test goes on.
        f.carregaUsuarios(codigo);
        f.PreencheUsuario();
        QCOMPARE(f.codigoMostrado(), codigo);
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ADMIN gets usuarios level "5", unlike the "0" default of the other users inserted here.
        m_admin = insereUsuario("ADMIN", "SEGREDO", "5");
        m_ctx.defineUsuario("ADMIN");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void abreNoUsuarioLogadoSemMostrarASenha() {
        // A second user, so the form has more than one row yet still opens on ADMIN.
        insereUsuario("ANA", "X1");
        const int filial = insereFilial("ZETA");
        // Links ZETA to ADMIN with opcao 'S'; it must show as the only branch row of the form.
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, 'S')",
                     {m_admin, filial});
        auto f = abre<TFrmCadUsuarios>();
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("ADMIN"));
        QCOMPARE(controle<QLineEdit>(f, "edsenha")->text(),
                 QString()); // the stored password never reaches the field
        // Levels 2 and 5 are the cadastro and tabelas values insereUsuario wrote.
        QCOMPARE(nivel(f, QLatin1String(Acesso::Cadastro))->text(), QStringLiteral("2"));
        QCOMPARE(nivel(f, QLatin1String(Acesso::Tabelas))->text(), QStringLiteral("5"));
        QCOMPARE(f->filiais()->rowCount(), 1);
        QCOMPARE(f->filiais()->valor(0, "fantasia").toString(), QStringLiteral("ZETA"));
        // Viewing mode: all three field groups and Gravar are disabled, while Novo, Alterar and
        // Excluir are enabled.
        QVERIFY(!controle<QGroupBox>(f, "grpNome")->isEnabled() &&
                !controle<QGroupBox>(f, "grpSenha")->isEnabled() &&
                !controle<QGroupBox>(f, "grpAcessos")->isEnabled());
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled());
        QVERIFY(controle<QPushButton>(f, "btnovo")->isEnabled() &&
                controle<QPushButton>(f, "btalterar")->isEnabled() &&
                controle<QPushButton>(f, "btexcluir")->isEnabled());
        QCOMPARE(controle<QLabel>(f, "Label12")->text(),
                 QStringLiteral("Pressione: F12 para Colocar a Filial como Principal ou Retirar"));
        // Every branch in the combo, in alphabetical order.
        QStringList itens;
        for (int i = 0; i < controle<QComboBox>(f, "cbfilial")->count(); ++i)
            itens << controle<QComboBox>(f, "cbfilial")->itemText(i);
        QCOMPARE(itens, (QStringList{"MATRIZ", "ZETA"}));
    }

    // Each row names a level column, the text typed into it and what it holds after Tab. For
    // example cadastro takes 3 but not 7, a letter or "05"; usuarios takes 5 but not 3; and an
    // emptied movimentacao becomes 0.
    void nivelAoSair_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica"); // empty: refused
        QTest::newRow("cadastro 3") << "cadastro"
                                    << "3"
                                    << "3";
        QTest::newRow("cadastro 7") << "cadastro"
                                    << "7" << QString();
        QTest::newRow("cadastro letra") << "cadastro"
                                        << "a" << QString();
        QTest::newRow("cadastro 05") << "cadastro"
                                     << "05" << QString();
        QTest::newRow("vazio vira 0") << "movimentacao" << QString() << "0";
        QTest::newRow("financeiro 3") << "financeiro"
                                      << "3"
                                      << "3";
        QTest::newRow("usuarios 3") << "usuarios"
                                    << "3" << QString();
        QTest::newRow("usuarios 5") << "usuarios"
                                    << "5"
                                    << "5";
        QTest::newRow("pme 1") << "pme"
                               << "1"
                               << "1";
        QTest::newRow("auto 1") << "auto"
                                << "1" << QString();
        QTest::newRow("tabelas 4") << "tabelas"
                                   << "4" << QString();
        QTest::newRow("callcenter 2") << "callcenter"
                                      << "2"
                                      << "2";
        QTest::newRow("callcenter 4") << "callcenter"
                                      << "4" << QString();
        QTest::newRow("posvenda 5") << "posvenda"
                                    << "5"
                                    << "5";
    }
    void nivelAoSair() {
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        // A fresh RoteiroTeste captures any message the form raises during this row.
        RoteiroTeste roteiro;
        auto f = abre<TFrmCadUsuarios>();
        // The level edits sit in grpAcessos, which stays disabled until Alterar.
        controle<QPushButton>(f, "btalterar")->click();
        QLineEdit* ed = nivel(f, coluna);
        ed->setFocus();
        // Selecting everything lets the typed keys replace the current level rather than add to
        // it.
        ed->selectAll();
        if (digitado.isEmpty())
            ed->clear();
        else
            QTest::keyClicks(ed, digitado);
        // Tab leaves the edit, which is when the form checks the level.
        QTest::keyClick(ed, Qt::Key_Tab);
        if (fica.isEmpty()) {
            // A refusal shows exactly one message without icon and keeps focus on the edit; the
            // text comes back upper-cased, so a typed "a" reads "A".
            QCOMPARE(roteiro.textos(), QStringList{"Tipo de Acesso inválido!"});
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Nenhum);
            QCOMPARE(QApplication::focusWidget(), ed);
            QCOMPARE(ed->text(), digitado.toUpper()); // the edit keeps the text
        } else {
            // An accepted value raises no message, may be normalised (empty to "0") and lets focus
            // move on.
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(ed->text(), fica);
            QVERIFY(QApplication::focusWidget() != ed);
        }
        // 0 is accepted for every column, whatever the row's value.
        QVERIFY(NivelAceito(coluna, "0"));
    }

    void rotulosAcesosAoEntrar() {
        auto f = abre<TFrmCadUsuarios>();
        controle<QPushButton>(f, "btalterar")->click();
        // Builds a string of the indexes of the enabled labels lb0 to lb5, e.g. "015" when lb0,
        // lb1 and lb5 are enabled.
        const auto acesos = [&] {
            QString s;
            for (int k = 0; k < 6; ++k)
                if (controle<QLabel>(f, qPrintable(QStringLiteral("lb%1").arg(k)))->isEnabled())
                    s += QChar('0' + k);
            return s;
        };
        // Focusing a level edit is enough to change which labels are enabled; Auto, Financeiro and
        // CallCenter each give a different set.
        nivel(f, QLatin1String(Acesso::Auto))->setFocus();
        QCOMPARE(acesos(), QStringLiteral("015"));
        nivel(f, QLatin1String(Acesso::Financeiro))->setFocus();
        QCOMPARE(acesos(), QStringLiteral("05"));
        nivel(f, QLatin1String(Acesso::CallCenter))->setFocus();
        QCOMPARE(acesos(), QStringLiteral("0235"));
        // lb4's text is checked after the focus changes, while CallCenter's set leaves it
        // disabled.
        QCOMPARE(controle<QLabel>(f, "lb4")->text(), QStringLiteral("4 - INCLUI/CONSULTA/ALTERA/EXCLUI"));
    }

    void novoUsuarioGravaComSenhaCifradaERastro() {
        RoteiroTeste roteiro;
        auto f = abre<TFrmCadUsuarios>();
        // Novo clears the form, leaves the levels at "0" and puts focus in the name field with the
        // focus highlight colour.
        controle<QPushButton>(f, "btnovo")->click();
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QString()); // Novo empties name and password
        QCOMPARE(controle<QLineEdit>(f, "edsenha")->text(), QString());
        QCOMPARE(nivel(f, QLatin1String(Acesso::Tabelas))->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "ednome"));
        QCOMPARE(controle<QLineEdit>(f, "ednome")->palette().color(QPalette::Base), CorRealceFoco());
        // Typed in lower case; the row is later found as BRUNO.
        QTest::keyClicks(controle<QLineEdit>(f, "ednome"), "bruno");
        // Return moves focus field by field: name, then password, then the cadastro level.
        QTest::keyClick(controle<QLineEdit>(f, "ednome"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edsenha"));
        QTest::keyClicks(controle<QLineEdit>(f, "edsenha"),
                         "abc12345"); // six characters at most, in capitals
        QTest::keyClick(controle<QLineEdit>(f, "edsenha"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), nivel(f, QLatin1String(Acesso::Cadastro)));
        nivel(f, QLatin1String(Acesso::Cadastro))->selectAll();
        QTest::keyClicks(nivel(f, QLatin1String(Acesso::Cadastro)), "4");
        // setText without leaving the edit; 1 is a valid pme level, so Gravar accepts it.
        nivel(f, QLatin1String(Acesso::Pme))->setText("1");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Gravação efetuada"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Nenhum);

        // Read back by name, since the new code is only known from the database.
        QSqlQuery q =
            Sql::executa("SELECT codigo, senha, cadastro, pme, tabelas, matriz FROM usuarios WHERE nome = "
                         "'BRUNO'");
        QVERIFY(q.next());
        const QString senha = q.value(1).toString();
        // The stored value is a hash that matches "ABC123" but not "abc123", and logging in as
        // BRUNO with it works.
        QVERIFY(Senha::ehHash(senha));
        QVERIFY(Senha::confere("ABC123", senha));
        QVERIFY(!Senha::confere("abc123", senha));
        ContextoSessao login;
        QCOMPARE(Login::entra("BRUNO", "ABC123", login), Login::Resultado::Entrou);
        QCOMPARE(q.value(2).toString(), QStringLiteral("4"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("1"));
        // tabelas 0 and matriz 'N' are what a user created through Novo gets, unlike the 5 and 'S'
        // of insereUsuario.
        QCOMPARE(q.value(4).toString(), QStringLiteral("0"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("N"));
        // After saving, the form shows the new user's code and an empty password field.
        QCOMPARE(f->codigoMostrado(), q.value(0).toInt());
        QCOMPARE(controle<QLineEdit>(f, "edsenha")->text(), QString());
        // Exactly one audit row, keyed by the user's name in historico: operator ADMIN, operation
        // I, favorecido 0 and an empty obs.
        QSqlQuery r =
            Sql::executa("SELECT operador, operacao, historico, favorecido, valor, obs FROM rastro WHERE "
                         "rotina = 'USUARIOS' AND historico = 'BRUNO'");
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("ADMIN"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(r.value(3).toInt(), 0);
        QCOMPARE(r.value(5).toString(), QString());
        QVERIFY(!r.next());
        // Saving returns the form to viewing mode with focus on Novo.
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!controle<QPushButton>(f, "btgravar")->isEnabled() &&
                !controle<QGroupBox>(f, "grpAcessos")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), controle<QPushButton>(f, "btnovo"));
    }

    // Each row is a save that Gravar must refuse with the given message: a name of blanks only, a
    // new user without a password, and a name that already exists (ADMIN).
    void gravarRecusa_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem nome") << "  "
                                  << "S1"
                                  << "Campo 'Nome do Usuário' deve ter um valor";
        QTest::newRow("novo sem senha") << "CARLA" << QString() << "Campo 'Senha' deve ter um valor";
        QTest::newRow("nome de outro usuario") << "ADMIN"
                                               << "S1"
                                               << "Usuário já cadastrado!";
    }
    void gravarRecusa() {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre<TFrmCadUsuarios>();
        // Counts are taken before the attempt; after the refusal both tables must be unchanged and
        // the form must still be in edit mode.
        const int usuarios = conta("SELECT count(*) FROM usuarios");
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "ednome")->setText(nome);
        controle<QLineEdit>(f, "edsenha")->setText(senha);
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT count(*) FROM usuarios"), usuarios);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }

    void nivelInvalidoNaoChegaAoBanco() {
        RoteiroTeste roteiro;
        auto f = abre<TFrmCadUsuarios>();
        const int codigo = insereUsuario("DENIS", "D1");
        mostra(*f, codigo);
        controle<QPushButton>(f, "btalterar")->click();
        nivel(f, QLatin1String(Acesso::Auto))->setText("1"); // set without leaving the edit
        // Since the edit was never left, Gravar itself must catch the invalid Auto level, put
        // focus back on that edit and write nothing; the auto column keeps the NULL that
        // insereUsuario left in it.
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Tipo de Acesso inválido!"});
        QCOMPARE(QApplication::focusWidget(), nivel(f, QLatin1String(Acesso::Auto)));
        QVERIFY(Sql::valor("SELECT auto FROM usuarios WHERE codigo = ?", {codigo}).isNull());
    }

    void alterarSemNovaSenhaMantemASenha() {
        RoteiroTeste roteiro;
        const int codigo = insereUsuario("EVA", "EVA1");
        const QString antes = senhaDe(codigo);
        auto f = abre<TFrmCadUsuarios>();
        mostra(*f, codigo);
        controle<QPushButton>(f, "btalterar")->click();
        // Alterar puts focus on the cadastro level, not on the name.
        QCOMPARE(QApplication::focusWidget(), nivel(f, QLatin1String(Acesso::Cadastro)));
        controle<QLineEdit>(f, "edsenha")
            ->setFocus(); // entering and leaving the password field without typing
        nivel(f, QLatin1String(Acesso::Rh))->setFocus();
        nivel(f, QLatin1String(Acesso::Rh))->setText("3");
        // Only rh changed; the stored password must equal the earlier value, so an untouched,
        // empty password field keeps the old hash.
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(senhaDe(codigo), antes);
        QCOMPARE(Sql::valor("SELECT rh FROM usuarios WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("3"));
        // One 'A' audit row per saved change.
        QCOMPARE(
            conta("SELECT count(*) FROM rastro WHERE rotina = 'USUARIOS' AND operacao = 'A' AND historico = "
                  "'EVA'"),
            1);

        // A typed password replaces it; the own name is not a duplicate.
        controle<QPushButton>(f, "btalterar")->click();
        // The new hash matches NOVA and no longer matches EVA1; both saves so far answered
        // "Gravação efetuada".
        controle<QLineEdit>(f, "edsenha")->setText("NOVA");
        controle<QPushButton>(f, "btgravar")->click();
        QVERIFY(senhaDe(codigo) != antes);
        QVERIFY(Senha::confere("NOVA", senhaDe(codigo)));
        QVERIFY(!Senha::confere("EVA1", senhaDe(codigo)));
        QCOMPARE(roteiro.textos(), (QStringList{"Gravação efetuada", "Gravação efetuada"}));

        // Renaming to another user's name is refused.
        controle<QPushButton>(f, "btalterar")->click();
        controle<QLineEdit>(f, "ednome")->setText("ADMIN");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Usuário já cadastrado!"));
        // The refused rename leaves nome as EVA in the database.
        QCOMPARE(Sql::valor("SELECT nome FROM usuarios WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("EVA"));
        // Cancelling leaves the row as it was.
        controle<QPushButton>(f, "btcancelar")->click();
        // Cancel leaves edit mode but keeps the form open.
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(f->isVisible());
    }

    void excluirApagaSoOUsuarioMostradoESeusVinculos() {
        RoteiroTeste roteiro;
        // Two rows of the same name (from earlier versions).
        const int um = insereUsuario("GEMEO", "G1");
        const int dois = insereUsuario("GEMEO", "G2");
        const int filial = insereFilial("FILIAL GEMEA");
        // Both rows get a link to the same branch, so deleting by name rather than by code would
        // show up in the counts below.
        for (int u : {um, dois})
            Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?)", {u, filial});
        auto f = abre<TFrmCadUsuarios>();
        mostra(*f, dois);
        // The first answer is Não: the question and its Sim/Não buttons are checked while row dois
        // stays.
        roteiro.responde(Mensagens::Nao);
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Excluir o Usuário?"));
        QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao);
        QCOMPARE(conta("SELECT count(*) FROM usuarios WHERE codigo = ?", {dois}), 1);
        roteiro.responde(Mensagens::Sim);
        // Sim deletes only the shown row dois and its links; row um and its link remain, and one
        // 'E' audit row records GEMEO.
        controle<QPushButton>(f, "btexcluir")->click();
        QCOMPARE(conta("SELECT count(*) FROM usuarios WHERE codigo = ?", {dois}), 0);
        QCOMPARE(conta("SELECT count(*) FROM usuarios_empresa WHERE usuario = ?", {dois}), 0);
        QCOMPARE(conta("SELECT count(*) FROM usuarios WHERE codigo = ?", {um}), 1);
        QCOMPARE(conta("SELECT count(*) FROM usuarios_empresa WHERE usuario = ?", {um}), 1);
        QCOMPARE(
            conta("SELECT count(*) FROM rastro WHERE rotina = 'USUARIOS' AND operacao = 'E' AND historico = "
                  "'GEMEO'"),
            1);
        // After the delete the form shows no user: the name is empty and tabelas is back at 0.
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QString());
        QCOMPARE(nivel(f, QLatin1String(Acesso::Tabelas))->text(), QStringLiteral("0"));
        // Nothing shown any more: a second Excluir does nothing.
        controle<QPushButton>(f, "btexcluir")->click();
        // Two messages in all, the two questions, so the third click asked nothing.
        QCOMPARE(roteiro.quantidade(), 2);
    }

    void filiaisDoUsuario() {
        RoteiroTeste roteiro;
        const int codigo = insereUsuario("FELIPE", "F1");
        const int beta = insereFilial("BETA");
        auto f = abre<TFrmCadUsuarios>();
        mostra(*f, codigo);

        // An unknown branch name.
        controle<QComboBox>(f, "cbfilial")->setFocus();
        controle<QComboBox>(f, "cbfilial")->setEditText("NAO EXISTE");
        controle<QPushButton>(f, "BitBtn1")->setFocus();
        QCOMPARE(roteiro.textos(), QStringList{"Filial não Cadastrada"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(controle<QComboBox>(f, "cbfilial")->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbfilial"));

        // Incluir links the branch once.
        for (int vez = 0; vez < 2; ++vez) {
            controle<QComboBox>(f, "cbfilial")->setEditText("BETA");
            controle<QPushButton>(f, "BitBtn1")->click();
            QCOMPARE(controle<QComboBox>(f, "cbfilial")->currentText(), QString());
        }
        QCOMPARE(
            conta("SELECT count(*) FROM usuarios_empresa WHERE usuario = ? AND filial = ?", {codigo, beta}),
            1);
        // A new link has a NULL opcao, and its audit row uses rotina 'USUARIO/EMP.' with the
        // branch name in obs.
        QVERIFY(Sql::valor("SELECT opcao FROM usuarios_empresa WHERE usuario = ?", {codigo}).isNull());
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'USUARIO/EMP.' AND operacao = 'I' AND "
                       "historico = "
                       "'FELIPE' AND obs = 'BETA'"),
                 1);
        QCOMPARE(f->filiais()->rowCount(), 1);

        // Incluir while editing does nothing.
        const int gama = insereFilial("GAMA");
        // In edit mode BitBtn1 links nothing.
        controle<QPushButton>(f, "btalterar")->click();
        controle<QComboBox>(f, "cbfilial")->setEditText("GAMA");
        controle<QPushButton>(f, "BitBtn1")->click();
        QCOMPARE(
            conta("SELECT count(*) FROM usuarios_empresa WHERE usuario = ? AND filial = ?", {codigo, gama}),
            0);
        controle<QPushButton>(f, "btcancelar")->click();

        // F12 on either grid switches the selected link: empty -> S -> N.
        controle<QTableView>(f, "DBGrid2")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid2"), 0);
        QTest::keyClick(controle<QTableView>(f, "DBGrid2"), Qt::Key_F12);
        QCOMPARE(Sql::valor("SELECT opcao FROM usuarios_empresa WHERE usuario = ?", {codigo}).toString(),
                 QStringLiteral("S"));
        PosicionaLinha(controle<QTableView>(f, "DBGrid2"), 0);
        controle<QTableView>(f, "DBGrid1")->setFocus();
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
        QCOMPARE(Sql::valor("SELECT opcao FROM usuarios_empresa WHERE usuario = ?", {codigo}).toString(),
                 QStringLiteral("N"));

        // Double click on a link deletes it after the question.
        PosicionaLinha(controle<QTableView>(f, "DBGrid2"), 0);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        // doubleClicked is emitted directly on the current link, with Sim queued beforehand, so
        // after the question the link is gone and an 'E' audit row names BETA.
        emit controle<QTableView>(f, "DBGrid2")
            ->doubleClicked(controle<QTableView>(f, "DBGrid2")->currentIndex());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Excluir o Registro?"));
        QCOMPARE(conta("SELECT count(*) FROM usuarios_empresa WHERE usuario = ?", {codigo}), 0);
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'USUARIO/EMP.' AND operacao = 'E' AND obs "
                       "= 'BETA'"),
                 1);
        QCOMPARE(f->filiais()->rowCount(), 0);
    }

    void f12SeguidoNasFiliais() {
        const int codigo = insereUsuario("OTAVIO", "O1");
        const int a = insereFilial("ALFA F12");
        const int b = insereFilial("BRAVO F12");
        // Two links with NULL opcao; link a is the first row of the links grid once the user is
        // shown.
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?), (?, ?)",
                     {codigo, a, codigo, b});
        const auto opcao = [codigo](int filial) {
            return Sql::valor("SELECT opcao FROM usuarios_empresa WHERE usuario = ? AND filial = ?",
                              {codigo, filial})
                .toString();
        };
        auto f = abre<TFrmCadUsuarios>();
        mostra(*f, codigo);
        QCOMPARE(f->filiais()->rowCount(), 2);

        // Right after the user is shown the links stand on their first one: F12 in the users grid
        // switches it.
        controle<QTableView>(f, "DBGrid1")->setFocus();
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
        QCOMPARE(opcao(a), QStringLiteral("S"));

        // F12 pressed again and again on the links switches the same link each time.
        controle<QTableView>(f, "DBGrid2")->setFocus();
        // Row 1 is link b; three F12 presses give S, N, S on it, so after N the cycle goes back to
        // S rather than NULL, while a keeps its S.
        PosicionaLinha(controle<QTableView>(f, "DBGrid2"), 1);
        for (const char* esperado : {"S", "N", "S"}) {
            QTest::keyClick(controle<QTableView>(f, "DBGrid2"), Qt::Key_F12);
            QCOMPARE(opcao(b), QLatin1String(esperado));
        }
        QCOMPARE(opcao(a), QStringLiteral("S"));
    }

    // --- Change password ---

    void alterarSenha() {
        RoteiroTeste roteiro;
        const int codigo = insereUsuario("HELENA", "VELHA");
        ContextoSessao ctx;
        ctx.defineUsuario("HELENA");
        // The dialog takes its user, HELENA, from ctx, not from m_ctx.
        TFrmAlterarSenha f(nullptr, ctx);
        QVERIFY(mostraAtivo(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Alterar Senha"));
        // The current password is typed hidden.
        QCOMPARE(f.edsenhaatual->echoMode(), QLineEdit::Password);

        // A wrong current password, on leaving the field.
        f.edsenhaatual->setFocus();
        QTest::keyClicks(f.edsenhaatual, "errada");
        // Return leaves the field, which checks the typed current password against the stored one.
        QTest::keyClick(f.edsenhaatual, Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList{"Senha Inválida"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(f.edsenhaatual->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.edsenhaatual);

        // Confirmar checks it again itself.
        roteiro.limpa();
        f.ednovasenha->setText("NOVA");
        f.edconfirmarsenha->setText("NOVA");
        // Confirmar runs directly with the current field still empty, refuses again and leaves the
        // stored hash alone.
        f.Confirmar();
        QCOMPARE(roteiro.textos(), QStringList{"Senha Inválida"});
        QVERIFY(Senha::confere("VELHA", senhaDe(codigo)));

        // Different confirmation: all three emptied.
        roteiro.limpa();
        QTest::keyClicks(f.edsenhaatual, "velha"); // typed in capitals
        QCOMPARE(f.edsenhaatual->text(), QStringLiteral("VELHA"));
        // Mismatched new passwords clear all three fields and put focus back on the current one.
        f.ednovasenha->setText("NOVA1");
        f.edconfirmarsenha->setText("NOVA2");
        f.Confirmar();
        QCOMPARE(roteiro.textos(), QStringList{"Senhas diferentes"});
        QCOMPARE(f.edsenhaatual->text(), QString());
        QCOMPARE(f.ednovasenha->text(), QString());
        QCOMPARE(f.edconfirmarsenha->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.edsenhaatual);

        // An empty new password is refused.
        roteiro.limpa();
        // Only the current password is refilled; the new ones were emptied above, so Confirmar
        // sees an empty new password.
        f.edsenhaatual->setText("VELHA");
        f.Confirmar();
        QCOMPARE(roteiro.textos(), QStringList{"Senha Obrigatória"});
        QVERIFY(Senha::confere("VELHA", senhaDe(codigo)));

        // Success: the next login takes the new password and refuses the old one.
        roteiro.limpa();
        f.ednovasenha->setText("NOVA1");
        f.edconfirmarsenha->setText("NOVA1");
        // On success the dialog is accepted and the hash replaced, with no audit row; the next
        // login refuses the old password with AcessoNaoPermitido.
        f.Confirmar();
        QCOMPARE(roteiro.textos(), QStringList{"Senha alterada com Sucesso"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(Senha::ehHash(senhaDe(codigo)));
        QVERIFY(Senha::confere("NOVA1", senhaDe(codigo)));
        QVERIFY(!Senha::confere("VELHA", senhaDe(codigo)));
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE historico = 'HELENA'"), 0); // no audit row
        ContextoSessao proximo;
        QCOMPARE(Login::entra("HELENA", "VELHA", proximo), Login::Resultado::AcessoNaoPermitido);
        QCOMPARE(Login::entra("HELENA", "NOVA1", proximo), Login::Resultado::Entrou);
    }

    void alterarSenhaGuardadaPelaVersaoAnterior() {
        // A password scrambled by the earlier versions is accepted as the current one and replaced by a hash.
        Sql::executa("INSERT INTO usuarios (nome, senha) VALUES ('IVO', ?)",
                     {CriptSenha("ABC", ChaveSenhaLegada(), "cript")});
        const int codigo = static_cast<int>(Sql::ultimoId());
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("IVO");
        TFrmAlterarSenha f(nullptr, ctx);
        f.edsenhaatual->setText("ABC");
        f.ednovasenha->setText("XYZ");
        f.edconfirmarsenha->setText("XYZ");
        f.Confirmar();
        QCOMPARE(roteiro.textos(), QStringList{"Senha alterada com Sucesso"});
        // After success the stored value matches XYZ through Senha::confere and no longer matches
        // ABC.
        QVERIFY(Senha::confere("XYZ", senhaDe(codigo)));
        QVERIFY(!Senha::confere("ABC", senhaDe(codigo)));
    }

    void cancelarNaoAltera() {
        const int codigo = insereUsuario("JOANA", "J1");
        const QString antes = senhaDe(codigo);
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("JOANA");
        TFrmAlterarSenha f(nullptr, ctx);
        f.show();
        f.edsenhaatual->setText("J1");
        f.ednovasenha->setText("J2");
        f.edconfirmarsenha->setText("J2");
        // BitBtn2 closes the dialog as Rejected with all three fields filled; nothing is saved and
        // no message appears.
        f.BitBtn2->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(senhaDe(codigo), antes);
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstUsuarios)
#include "tst_usuarios.moc"
