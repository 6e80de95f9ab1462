/*
 * Tests the individual health-plan form: its dependants panel, its history notes and its "Alterar
 * C.P.F." menu action. All slots use one test database, created in initTestCase and removed in
 * cleanupTestCase. QtTest runs the slots in declaration order, so later tests rely on rows earlier
 * ones wrote: novoTerceiro links two dependants to proposal T100, cliqueEAlteracao and
 * excluiTerceiro work on them, and cpfDoTerceiroAoSair links one of them to T200. Each test builds
 * its own form and RoteiroTeste, loads a proposal through carrega, drives buttons and fields, then
 * checks the recorded messages and the rows counted with conta.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "routines/Documentos.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

namespace {

// The holder's CPF, stored for m_titular. A child's CPF, first stored by novoTerceiro. One held by
// nobody, which alterarCpf gives the holder.
const QString kCpfTitular = QStringLiteral("52998224725");
const QString kCpfFilho = QStringLiteral("11144477735");
const QString kCpfLivre = QStringLiteral("86288366757");

// Sex and kinship are always 'F' and 'FILHA', whatever the caller passes; novoTerceiro's second
// dependant gets its own sex from the form. The codigo returned comes from Sql::ultimoId right
// after the insert, so no other insert may run in between.
int inserePessoa(const QString& cpf, const QString& nome, const QDate& nascimento, const QString& mae = {}) {
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, dtnasc, mae, sexo, parentesco) "
                       "VALUES (?, ?, ?, ?, 'F', 'FILHA')"),
        {cpf, nome, nascimento, mae});
    return int(Sql::ultimoId());
}

// Product 202, insurer 2 and seller 7 are the fixed codigos inserted by initTestCase, so the
// fixture must run first. The holder is whatever person codigo the caller passes.
int inserePropostaTerceiros(const QString& proposta, int segurado) {
    Sql::executa(
        QStringLiteral("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, seguradora, "
                       "vendedor, status_prop, producao, empresa) VALUES ('02', ?, 'ANA', 202, ?, 2, 7, 1, "
                       "'2024-01-10', 1)"),
        {segurado, proposta});
    return int(Sql::ultimoId());
}

// Collects the "nome" column in the model's row order, so comparisons also check how the
// dependants list is sorted.
QStringList nomes(const ModeloPme& m) {
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r)
        l << m.valor(r, QStringLiteral("nome")).toString();
    return l;
}

} // namespace

// All tests except acessoSoNoNivel5 share m_ctx: user ANA at branch 1, "MATRIZ".
class TstTerceirosInd : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // The person holding T100 and T200, and the one whose CPF alterarCpf changes.
    int m_titular = 0;
    // Proposal T100, the one novoTerceiro, cliqueEAlteracao and excluiTerceiro link dependants to.
    int m_seguro = 0;

    // Loads a proposal the way a clerk does: search by proposal number, expect exactly one row,
    // double-click it. A failing QCOMPARE here returns from carrega only, so the calling test goes
    // on and then fails on its own checks.
    void carrega(TFrmPlanoSaudeInd& f, const QString& proposta) {
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(proposta);
        f.PesquisaSeguro();
        QCOMPARE(f.seguros()->rowCount(), 1);
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
        f.PageControl1->setCurrentWidget(f.TabSheet1);
    }

    // Only tests that check the focus widget or visibility call this; the others work on a form
    // that is never shown.
    static void mostra(TFrmPlanoSaudeInd& f) { QVERIFY(mostraAtivo(&f)); }

    // Fills every field the save requires, so a test can blank just one of them afterwards. The
    // birth date is typed as dd/MM/yyyy, the form mask's order: "01/01/2010" is stored as
    // 2010-01-01.
    static void preencheTerceiro(TFrmPlanoSaudeInd& f, const QString& cpf, const QString& nome,
                                 const QString& mae, const QString& nasc = QStringLiteral("10/03/2015")) {
        f.mecpfT->setText(cpf);
        f.ednomeT->setText(nome);
        f.cbsexoT->setCurrentIndex(f.cbsexoT->findText(QStringLiteral("FEMININO")));
        f.medtnascT->setText(nasc);
        f.edmaeT->setText(mae);
        f.edparentesco->setText(QStringLiteral("FILHA"));
    }

private slots:
    // The fixture rows use fixed codigos so that inserePropostaTerceiros can refer to them. ANA
    // has level '5' in usuarios.individual and LEO has '4'; acessoSoNoNivel5 relies on LEO being
    // below ANA.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (202, 'INDIVIDUAL TOP', "
            "'S', '02', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual) VALUES (1, 'ANA', 'x', '5'), (2, 'LEO', "
            "'x', '4')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        // The apostrophe in the holder's name, later used as the dependants' mother's name,
        // exercises quoting in the lookups by name and mother.
        m_titular = inserePessoa(kCpfTitular, QStringLiteral("MARIA D'ÁVILA"), QDate(1980, 1, 1));
        m_seguro = inserePropostaTerceiros(QStringLiteral("T100"), m_titular);
        // Both proposals belong to the same holder, so alterarCpf's search by her CPF lists two
        // rows.
        inserePropostaTerceiros(QStringLiteral("T200"), m_titular);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // excluiTerceiro drops its trigger only on its success path, so this keeps a failed run from
    // breaking every insert into rastro in later tests.
    void cleanup() { Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha")); }

    // --- Dependants -----------------------------------------------------------------------------------

    void validacao_data() {
        // "vazio" names the field the test blanks; "mensagem" is the one error text expected for
        // it.
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("nascimento") << "dtnasc"
                                    << "Data de Nascimento do Terceiro Deve Ser Preenchido";
        QTest::newRow("nome") << "nome"
                              << "Nome do Terceiro Deve Ser Preenchido";
        QTest::newRow("sexo") << "sexo"
                              << "Sexo do Terceiro Deve Ser Preenchido";
        QTest::newRow("parentesco") << "parentesco"
                                    << "Parentesco do Terceiro Deve Ser Preenchido";
    }
    // No CPF is typed, so only the required-field checks can refuse the save. The checks below
    // show exactly one error message, with its title and error icon, no person written, and the
    // panel still in Novo.
    void validacao() {
        QFETCH(QString, vazio);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("T100"));
        f.btnovoT->click();
        QVERIFY(f.btgravarT->isEnabled());
        QCOMPARE(f.btcancelarT->text(), QStringLiteral("Cancelar"));
        preencheTerceiro(f, QString(), QStringLiteral("X"), QStringLiteral("Y"));
        if (vazio == QLatin1String("dtnasc"))
            f.medtnascT->clear();
        else if (vazio == QLatin1String("nome"))
            f.ednomeT->setText(QStringLiteral("  "));
        else if (vazio == QLatin1String("sexo"))
            f.cbsexoT->setCurrentIndex(-1);
        else
            f.edparentesco->clear();
        // Counted just before the save, so persons created by earlier rows do not matter.
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        f.btgravarT->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QCOMPARE(f.modoTerceiro(), TFrmPlanoSaudeInd::ModoTerceiro::Novo);
    }

    // A person stored without CPF is matched on name plus mother's name. Linking her must not add
    // a person and must store the holder as favorecido, with carência 'S' and the convênio typed
    // before Novo.
    void novoTerceiro() {
        // Without CPF: found by name and mother's name (apostrophes included); with one: by the CPF alone.
        const int conhecida = inserePessoa(QString(), QStringLiteral("ANA D'ÁVILA"), QDate(2012, 5, 5),
                                           QStringLiteral("MARIA D'ÁVILA"));
        // Both counts are taken before the form opens, so the expected differences count only this
        // test's writes.
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("T100"));
        f.cbcarenciaT->setCurrentIndex(f.cbcarenciaT->findText(QStringLiteral("SIM")));
        f.edconvenioT->setText(QStringLiteral("unimed"));
        f.btnovoT->click();
        // Carência and Convênio keep what they held.
        QCOMPARE(f.cbcarenciaT->currentText(), QStringLiteral("SIM"));
        preencheTerceiro(f, QString(), QStringLiteral("ANA D'ÁVILA"), QStringLiteral("MARIA D'ÁVILA"));
        f.btgravarT->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // An unchanged count proves the stored person was linked, not copied.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT favorecido, carencia, convenio FROM seguros_idterceiros "
                                        "WHERE seguro = ? AND terceiro = ?"),
                         {m_seguro, conhecida});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), m_titular);
        QCOMPARE(q.value(1).toString(), QStringLiteral("S"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("unimed"));
        // After a successful save the panel returns to Consulta and Gravar is disabled.
        QCOMPARE(f.modoTerceiro(), TFrmPlanoSaudeInd::ModoTerceiro::Consulta);
        QVERIFY(!f.btgravarT->isEnabled());

        // An unknown person with a CPF is created; "NÃO" leaves carência and convênio empty.
        f.btnovoT->click();
        f.cbcarenciaT->setCurrentIndex(f.cbcarenciaT->findText(QStringLiteral("NÃO")));
        preencheTerceiro(f, kCpfFilho, QStringLiteral("PEDRO FILHO"), QStringLiteral("MARIA D'ÁVILA"),
                         QStringLiteral("01/01/2010"));
        // Set after preencheTerceiro, which always picks FEMININO; the check below expects it
        // stored as 'M'.
        f.cbsexoT->setCurrentIndex(f.cbsexoT->findText(QStringLiteral("MASCULINO")));
        f.btgravarT->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas + 1);
        QSqlQuery p =
            Sql::executa(QStringLiteral("SELECT codigo, sexo, dtnasc, parentesco FROM seguros_clientes "
                                        "WHERE cnpj_cpf = ?"),
                         {kCpfFilho});
        QVERIFY(p.next());
        QCOMPARE(p.value(1).toString(), QStringLiteral("M"));
        QCOMPARE(p.value(2).toDate(), QDate(2010, 1, 1));
        const int filho = p.value(0).toInt();
        QSqlQuery l = Sql::executa(
            QStringLiteral(
                "SELECT carencia, convenio FROM seguros_idterceiros WHERE seguro = ? AND terceiro = ?"),
            {m_seguro, filho});
        QVERIFY(l.next());
        QVERIFY(l.value(0).toString().isEmpty());
        QVERIFY(l.value(1).toString().isEmpty());
        // The list: by birth date, the oldest first; audit rows "TERCEIRO" / "I".
        QCOMPARE(nomes(*f.terceiros()), (QStringList{"PEDRO FILHO", "ANA D'ÁVILA"}));
        // One audit row per saved link, so two saves give +2. The row for PEDRO has his name as
        // historico and his CPF as obs.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros + 2);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TERCEIRO' AND operacao = 'I' "
                                 "AND historico = 'PEDRO FILHO' AND obs = ?"),
                  {kCpfFilho}),
            1);

        // The same person again: refused, nothing linked twice.
        f.btnovoT->click();
        // An existing link is found by CPF even with no mother typed. Both the link count and the
        // audit count staying put show the refusal writes nothing.
        preencheTerceiro(f, kCpfFilho, QStringLiteral("PEDRO FILHO"), QString());
        f.btgravarT->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Terceiro já Incluído na Proposta!"));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {m_seguro}),
            2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros + 2);
        // "Sair" while editing only cancels the dependant.
        f.btcancelarT->click();
        // The button caption follows the mode: "Cancelar" while editing (see validacao), "Sair"
        // while browsing.
        QCOMPARE(f.modoTerceiro(), TFrmPlanoSaudeInd::ModoTerceiro::Consulta);
        QVERIFY(f.ednomeT->text().isEmpty());
        QCOMPARE(f.btcancelarT->text(), QStringLiteral("Sair"));
    }

    // Depends on novoTerceiro's two links to T100: row 0 is PEDRO, row 1 is ANA.
    void cliqueEAlteracao() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("T100"));
        QCOMPARE(nomes(*f.terceiros()), (QStringList{"PEDRO FILHO", "ANA D'ÁVILA"}));
        // A click copies the row into the panel.
        f.DBGrid2Click(1);
        QCOMPARE(f.ednomeT->text(), QStringLiteral("ANA D'ÁVILA"));
        QCOMPARE(f.cbsexoT->currentText(), QStringLiteral("FEMININO"));
        QCOMPARE(f.medtnascT->text(), QStringLiteral("05/05/2012"));
        QCOMPARE(f.edmaeT->text(), QStringLiteral("MARIA D'ÁVILA"));
        QCOMPARE(f.cbcarenciaT->currentText(), QStringLiteral("SIM"));
        QCOMPARE(f.edconvenioT->text(), QStringLiteral("unimed"));
        // ANA's codigo is kept so the update can be checked on her row alone.
        const int ana = f.terceiroAtual();
        f.DBGrid2Click(0);
        QCOMPARE(f.cbsexoT->currentText(), QStringLiteral("MASCULINO"));
        QCOMPARE(f.cbcarenciaT->currentText(), QStringLiteral("NÃO"));
        QVERIFY(f.edconvenioT->text().isEmpty());
        // Back to the second row, then the list's current row moves: the change goes to the person in the
        // panel.
        f.DBGrid2Click(1);
        // Moves the grid's current row without a click, so the panel still holds ANA. The checks
        // below show the update went to her and left PEDRO's kinship as 'FILHA'.
        PosicionaLinha(f.DBGrid2, 0);
        f.btAlterarT->click();
        QCOMPARE(f.modoTerceiro(), TFrmPlanoSaudeInd::ModoTerceiro::Alteracao);
        f.edparentesco->setText(QStringLiteral("ENTEADA"));
        f.cbcarenciaT->setCurrentIndex(f.cbcarenciaT->findText(QStringLiteral("NÃO")));
        f.btgravarT->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT parentesco FROM seguros_clientes WHERE codigo = ?"), {ana})
                     .toString(),
                 QStringLiteral("ENTEADA"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT parentesco FROM seguros_clientes WHERE cnpj_cpf = ?"),
                            {kCpfFilho})
                     .toString(),
                 QStringLiteral("FILHA"));
        // The link's carência stays as first stored.
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT carencia FROM seguros_idterceiros WHERE seguro = ? AND terceiro = ?"),
                            {m_seguro, ana})
                     .toString(),
                 QStringLiteral("S"));
        // Exactly one 'A' row in the whole table, so no earlier test may write one for TERCEIRO.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TERCEIRO' AND operacao = 'A'")),
            1);
    }

    // T200 starts with no dependants. The form is shown because the checks read
    // QApplication::focusWidget.
    void cpfDoTerceiroAoSair() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("T200"));
        f.btnovoT->click();
        QCOMPARE(QApplication::focusWidget(), f.mecpfT);
        // Wrong check digits ask; No keeps the focus.
        f.mecpfT->setText(QStringLiteral("11144477736"));
        // The queued No answers the invalid-CPF question. The CPF field keeps the focus, so Tab
        // does not leave it.
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f.mecpfT, Qt::Key_Tab);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("C.P.F. inválido"));
        QCOMPARE(QApplication::focusWidget(), f.mecpfT);
        // A known number with an empty name fills the panel.
        f.mecpfT->setText(kCpfFilho);
        QTest::keyClick(f.mecpfT, Qt::Key_Tab);
        QCOMPARE(f.ednomeT->text(), QStringLiteral("PEDRO FILHO"));
        QCOMPARE(f.medtnascT->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(f.cbsexoT->currentText(), QStringLiteral("MASCULINO"));
        // Still one message in all, the earlier question, so the known number filled the panel
        // without asking anything.
        QCOMPARE(roteiro.quantidade(), 1);
        // Linked to a second proposal: the same person, a new link.
        f.btgravarT->click();
        // The person count for the CPF stays 1 while T200 gets its own link. excluiTerceiro later
        // relies on PEDRO being linked to T200.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = ?"), {kCpfFilho}),
            1);
        QCOMPARE(f.terceiros()->rowCount(), 1);
    }

    // A dependant found by CPF is the stored person only when the names agree: the holder's own CPF,
    // or a CPF stored under another name, is refused on Gravar with the focus on the CPF and nothing
    // written (the holder was linked as her own dependant, the typed person stored nowhere); the same
    // name, whatever its case, accents and blanks, links the stored person unchanged.
    void cpfDeOutraPessoa_data() {
        // The holder's CPF is the one used by this test's own holder, TEREZA TITULAR, not
        // kCpfTitular.
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem"); // empty: linked to the stored person
        QTest::newRow("cpf do titular") << "39053344705"
                                        << "JOANA NOVA"
                                        << "C.P.F. do Terceiro não pode ser Igual ao do Titular!";
        QTest::newRow("outro nome") << "12345678909"
                                    << "JOANA NOVA"
                                    << "C.P.F. já Cadastrado para LÚCIA GUARDADA! Corrija o C.P.F. ou use o "
                                       "nome cadastrado.";
        // Lower case, no accent and extra blanks still match "LÚCIA GUARDADA".
        QTest::newRow("mesmo nome") << "12345678909"
                                    << "  lucia   guardada "
                                    << "";
    }
    void cpfDeOutraPessoa() {
        QFETCH(QString, cpf);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        static int serie = 0;
        // "serie" survives across data rows, so the rows get proposals T31, T32 and T33.
        const QString proposta = QStringLiteral("T3%1").arg(++serie);
        // A holder of its own, so that the other tests' searches by the holder find their proposals only.
        const auto pessoa = [](const QString& cpf, const QString& nome, const QDate& nascimento,
                               const QString& mae) {
            // Reuses the person already stored under the CPF, so later rows do not insert
            // duplicate CPFs.
            const QVariant v =
                Sql::valor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ?"), {cpf});
            return v.isValid() && !v.isNull() ? v.toInt() : inserePessoa(cpf, nome, nascimento, mae);
        };
        const int titular = pessoa(QStringLiteral("39053344705"), QStringLiteral("TEREZA TITULAR"),
                                   QDate(1970, 1, 1), QString());
        const int seguro = inserePropostaTerceiros(proposta, titular);
        const int guardada = pessoa(QStringLiteral("12345678909"), QStringLiteral("LÚCIA GUARDADA"),
                                    QDate(2001, 2, 3), QStringLiteral("MÃE GUARDADA"));
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        carrega(f, proposta);
        f.btnovoT->click();
        // The mother's name differs from the stored one; the checks below show the stored person
        // keeps her own name, mother and birth date in every row.
        preencheTerceiro(f, cpf, nome, QStringLiteral("OUTRA MÃE"));
        f.btgravarT->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT nome, mae, dtnasc FROM seguros_clientes WHERE codigo = ?"), {guardada});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("LÚCIA GUARDADA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("MÃE GUARDADA"));
        QCOMPARE(q.value(2).toDate(), QDate(2001, 2, 3));
        // A refusal leaves the panel in Novo with the focus on the CPF, and writes no link and no
        // audit row.
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(QApplication::focusWidget(), f.mecpfT);
            QCOMPARE(f.modoTerceiro(), TFrmPlanoSaudeInd::ModoTerceiro::Novo);
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {seguro}),
                0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
            return;
        }
        QCOMPARE(roteiro.quantidade(), 0);
        // The proposal's only link must point at the stored person's codigo.
        QCOMPARE(conta(QStringLiteral("SELECT terceiro FROM seguros_idterceiros WHERE seguro = ?"), {seguro}),
                 guardada);
    }

    // Relies on T100 holding PEDRO (row 0, born earlier) and ANA. The Delete key on the focused
    // grid asks "Deseja excluir o registro?", and No keeps both rows.
    void excluiTerceiro() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("T100"));
        QCOMPARE(f.terceiros()->rowCount(), 2);
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        PosicionaLinha(f.DBGrid2, 0);
        f.DBGrid2->setFocus();
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f.DBGrid2, Qt::Key_Delete);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(f.terceiros()->rowCount(), 2);
        // A failing audit row takes the delete back.
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_falha BEFORE INSERT ON rastro FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'"));
        // The trigger makes every insert into rastro fail. Both links still being present
        // afterwards shows that unlinking and writing its audit row succeed or fail together.
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f.DBGrid2, Qt::Key_Delete);
        QVERIFY(roteiro.ultimoTexto().contains(QStringLiteral("falha provocada")));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {m_seguro}),
            2);
        // Dropped here so the next delete goes through; cleanup's DROP IF EXISTS then finds
        // nothing to drop.
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha"));
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f.DBGrid2, Qt::Key_Delete);
        QCOMPARE(nomes(*f.terceiros()), QStringList{QStringLiteral("ANA D'ÁVILA")});
        // Only the link is removed; the person row stays.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        // The same person stays a dependant of the other proposal.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros I JOIN seguros_clientes T ON "
                                      "T.codigo = I.terceiro WHERE T.cnpj_cpf = ?"),
                       {kCpfFilho}),
                 1);
        // The deletion's audit row holds the dependant's name as historico and the holder's name
        // as obs.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE rotina = 'TERCEIRO' AND operacao = 'E' AND "
                           "historico = 'PEDRO FILHO' AND obs = ?"),
                       {QStringLiteral("MARIA D'ÁVILA")}),
                 1);
        // "Sair" in browse state closes the form.
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        f.btcancelarT->click();
        QVERIFY(!f.isVisible());
    }

    // --- History --------------------------------------------------------------------------------------

    void historico_data() {
        // Date is dd/MM/yyyy and hour is hhmm digits. A row with an empty message expects no
        // message at all. Blank fields are refused silently, while impossible values are refused
        // with a message.
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("grava");
        QTest::newRow("completa") << "LIGOU O CLIENTE"
                                  << "02/03/2024"
                                  << "1430"
                                  << "" << true;
        QTest::newRow("sem nota") << ""
                                  << "02/03/2024"
                                  << "1430"
                                  << "" << false;
        QTest::newRow("sem data") << "NOTA"
                                  << ""
                                  << "1430"
                                  << "" << false;
        QTest::newRow("sem hora") << "NOTA"
                                  << "02/03/2024"
                                  << ""
                                  << "" << false;
        QTest::newRow("data impossível") << "NOTA"
                                         << "31/02/2024"
                                         << "1430"
                                         << "Data Inválida!" << false;
        // "2575" reads as hour 25, minute 75.
        QTest::newRow("hora impossível") << "NOTA"
                                         << "02/03/2024"
                                         << "2575"
                                         << "Hora Inválida!" << false;
    }
    void historico() {
        QFETCH(QString, nota);
        QFETCH(QString, data);
        QFETCH(QString, hora);
        QFETCH(QString, mensagem);
        QFETCH(bool, grava);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("T200"));
        // Counted before the save; only rows tied to a proposal (seguro <> 0) are counted.
        const int notas = conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro <> 0"));
        f.edobservacao->setText(nota);
        f.medataobs->setText(data);
        f.mehoraobs->setText(hora);
        f.BitBtn2->click();
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro <> 0")),
                 notas + (grava ? 1 : 0));
        if (grava) {
            // The newest row holds the hour as typed, the operator ANA, today's date in operacao
            // and the typed date in data.
            QSqlQuery q = Sql::executa(QStringLiteral("SELECT hora, operador, operacao, data, historico FROM "
                                                      "historico_seguros ORDER BY codigo DESC LIMIT 1"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("1430"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("ANA"));
            QCOMPARE(q.value(2).toDate(), QDate::currentDate());
            QCOMPARE(q.value(3).toDate(), QDate(2024, 3, 2));
            QCOMPARE(f.historico()->rowCount(), 1);
            // After a save the form clears the note and the hour field.
            QVERIFY(f.edobservacao->text().isEmpty());
            QVERIFY(Digitos(f.mehoraobs->text()).isEmpty());
            // Emptied so later rows start with an empty history list, and so
            // semPropostaNadaSeGrava can expect the table to be empty.
            Sql::executa(QStringLiteral("DELETE FROM historico_seguros"));
        }
    }

    // With no proposal loaded, saving a dependant or a history note both answer "Selecione um
    // Registro" and write nothing.
    void semPropostaNadaSeGrava() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        const int vinculos = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros"));
        f.btnovoT->click();
        preencheTerceiro(f, QString(), QStringLiteral("SEM PROPOSTA"), QStringLiteral("MAE"));
        f.btgravarT->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros")), vinculos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = 'SEM PROPOSTA'")),
                 0);
        f.edobservacao->setText(QStringLiteral("NOTA"));
        f.medataobs->setText(QStringLiteral("02/03/2024"));
        f.mehoraobs->setText(QStringLiteral("1000"));
        f.BitBtn2->click();
        // Two messages, one per refused save.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros")), 0);
    }

    // LEO's level '4' disables the editing buttons and the CPF menu action. Calling
    // ExcluiTerceiroDaLista and AlterarCpf directly still asks nothing and writes nothing, so the
    // methods check the level themselves.
    void acessoSoNoNivel5() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("LEO"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, ctx);
        carrega(f, QStringLiteral("T100"));
        QVERIFY(!f.btnovoT->isEnabled());
        QVERIFY(!f.btAlterarT->isEnabled());
        QVERIFY(!f.btgravarT->isEnabled());
        QVERIFY(!f.BitBtn2->isEnabled());
        QVERIFY(!f.PopupMenu1->actions().first()->isEnabled());
        const int vinculos = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros"));
        PosicionaLinha(f.DBGrid2, 0);
        f.ExcluiTerceiroDaLista();
        f.AlterarCpf();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros")), vinculos);
    }

    // --- CPF change -----------------------------------------------------------------------------------

    void alterarCpf() {
        // Runs last; it changes the holder's CPF, which the earlier tests search by.
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        QCOMPARE(f.PopupMenu1->actions().first()->text(), QStringLiteral("Alterar C.P.F."));
        // Only with the option "CPF", a search text and listed rows.
        f.rbnome->setChecked(true);
        // A search by name lists rows, yet AlterarCpf shows no message: it works only when
        // searching by CPF.
        f.edpesquisa->setText(QStringLiteral("MARIA"));
        f.PesquisaSeguro();
        f.AlterarCpf();
        QCOMPARE(roteiro.quantidade(), 0);
        f.rbcnpj->setChecked(true);
        f.edpesquisa->setText(kCpfTitular);
        f.PesquisaSeguro();
        // Only T100 and T200; cpfDeOutraPessoa's proposals belong to another holder.
        QCOMPARE(f.seguros()->rowCount(), 2);
        PosicionaLinha(f.DBGrid1, 0);

        // No stops at the question (No preselected).
        roteiro.responde(Mensagens::Nao);
        // The default button recorded for the question is No, and a No answer stops there.
        f.AlterarCpf();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Alterar C.P.F."));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Operação?"));
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        // A number that is not 11 digits; one held by another person; a wrong check digit refused.
        roteiro.responde(Mensagens::Sim);
        // Each attempt queues Sim for the confirmation and the text for the input box. The input
        // request is second to last because the refusal message comes after it; its title and text
        // are checked as the form sets them.
        roteiro.respondeTexto(QStringLiteral("1234"));
        f.AlterarCpf();
        QCOMPARE(roteiro.pedidos().at(roteiro.quantidade() - 2).titulo,
                 QStringLiteral("Digite o Número do CPF (Somente os números)"));
        QCOMPARE(roteiro.pedidos().at(roteiro.quantidade() - 2).texto, QStringLiteral("Alterar C.P.F"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("C.P.F. deve ter 11 dígitos"));
        roteiro.responde(Mensagens::Sim);
        // PEDRO's number, so it is refused as already stored.
        roteiro.respondeTexto(kCpfFilho);
        f.AlterarCpf();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("C.P.F. já Cadastrado"));
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("86288366758"));
        // The second Nao answers the invalid-CPF question, refusing a number that has the right
        // length but a wrong check digit.
        roteiro.responde(Mensagens::Nao);
        f.AlterarCpf();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("C.P.F. inválido"));
        // After the three refusals the holder still has her old number.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = ?"), {kCpfTitular}),
            1);

        // The change: the person gets the new number, one audit row, the list searches the old number again.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(kCpfLivre);
        f.AlterarCpf();
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT cnpj_cpf FROM seguros_clientes WHERE codigo = ?"), {m_titular})
                .toString(),
            kCpfLivre);
        // A single SEGURADO 'A' row, with the old and new numbers in obs.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT historico, favorecido, obs FROM rastro WHERE rotina = "
                                        "'SEGURADO' AND operacao = 'A'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("MARIA D'ÁVILA"));
        QCOMPARE(q.value(1).toInt(), m_titular);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Alteração do C.P.F: ") + kCpfTitular +
                                            QStringLiteral(" - Para: ") + kCpfLivre);
        QVERIFY(!q.next());
        // The list was searched again with the old number, and nobody holds it now.
        QCOMPARE(f.seguros()->rowCount(), 0);
        // Nobody holds the old number any more: it stops after the question.
        const int mensagens = roteiro.quantidade();
        roteiro.responde(Mensagens::Sim);
        // Rows are listed again through a general search, while the search field still holds the
        // old number.
        f.seguros()->abre(SqlPesquisaInd(OpcaoPesquisaInd::Geral, QString()).texto,
                          SqlPesquisaInd(OpcaoPesquisaInd::Geral, QString()).valores);
        f.AlterarCpf();
        // Just one more message, the confirmation; nothing else is asked or written.
        QCOMPARE(roteiro.quantidade(), mensagens + 1);
    }
};

QUORVEL_TEST_MAIN(TstTerceirosInd)
#include "tst_terceirosind.moc"
