/*
 * Tests the chart of accounts. The first part covers the code-level helpers, saving and deleting
 * with their audit rows, the description search and the monthly statement. The rest drives the
 * maintenance screen, the lookup and the report screen as a user would. init empties planocontas
 * and rastro, so each test seeds its own accounts, and cleanup removes any lookup or report hook a
 * test installs. RoteiroTeste records each message shown and supplies queued answers, and every
 * form opens under m_ctx with user ANA.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "ledger/UnitFrmPlanoContasCons.h"
#include "ledger/UnitFrmRelplano.h"
#include "ledger/core/PlanoContas.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "reports/Relatorio.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Inserts only code and description; the empty amount columns are read as zero by the statement.
void inserePlano(const QString& codigo, const QString& descricao) {
    Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES (?, ?)", {codigo, descricao});
}

// Each audit row as operador|rotina|operacao|historico|favorecido|valor|obs. Rows are ordered by
// operation and obs so comparisons do not depend on insert order.
QStringList rastrosPlano() {
    QSqlQuery q =
        Sql::executa("SELECT operador, rotina, operacao, historico, favorecido, valor, obs FROM rastro "
                     "ORDER BY operacao, obs");
    QStringList r;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 7; ++i)
            campos << q.value(i).toString();
        r << campos.join('|');
    }
    return r;
}

// Runs a built query with its bound values and reads codigo by name, in the order the query
// returns.
QStringList codigos(const ConsultaSql& c) {
    QSqlQuery q = Sql::executa(c.texto, c.valores);
    QStringList r;
    while (q.next())
        r << q.record().value("codigo").toString();
    return r;
}

} // namespace

class TstPlanoContas : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Opens the form with no parent under the test's session; the returned pointer owns it.
    template <class F> std::unique_ptr<F> abre() { return abreAtivo<F>(nullptr, m_ctx); }
    // processEvents handles the focus change at once. The lookup's description search depends on
    // this, since it runs when focus leaves the edit.
    static void foco(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // Reads displayed text, so the maintenance grid gives codes with separators while the lookup
    // grid gives bare digits.
    static QStringList grade(QTableView* g, int coluna) {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << g->model()->index(i, coluna).data().toString();
        return r;
    }
    // Finds the code column by field name; the grid's model must be a QSqlQueryModel.
    static int colunaCodigo(QTableView* g) {
        return static_cast<QSqlQueryModel*>(g->model())->record().indexOf("codigo");
    }
    // A form that receives picks of the chart lookup, under a caller's name.
    struct Chamadora {
        QWidget janela;
        QLineEdit* edplanoconta;
        std::unique_ptr<ChamadorConsulta> registro;
        // Registers edplanoconta as the chart lookup's target under the given caller name. The
        // window is shown because hidden callers receive nothing.
        explicit Chamadora(const char* nome) {
            edplanoconta = new QLineEdit(&janela);
            registro = std::make_unique<ChamadorConsulta>(&janela, QString::fromLatin1(nome));
            registro->destino(Consulta::PlanoContas, edplanoconta);
            janela.show();
        }
    };
    // The lookup's double click on its grid's row of `codigo`.
    static void duploClique(TFrmPlanoContasCons& c, const QString& codigo) {
        // QVERIFY returns only from this helper when the code is not in the lookup's model.
        const int linha = c.modelo()->linhaDoCodigo(codigo);
        QVERIFY(linha >= 0);
        PosicionaLinha(c.DBGrid1, linha);
        emit c.DBGrid1->doubleClicked(c.DBGrid1->currentIndex());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario("ANA");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void cleanup() {
        instalaExecucaoConsulta({});
        Relatorio::instalaSaida(nullptr);
    }
    void init() {
        Sql::executa("DELETE FROM planocontas");
        Sql::executa("DELETE FROM rastro");
    }

    // Level follows length: 1 digit is level 1, 3 digits level 2, 6 digits level 3 and 10 digits
    // level 4. Any other length is level 0 with no parent. The parent drops the last level, so
    // 1010010001 gives 101001. Display puts a dot after the 1st, 3rd and 6th characters whatever
    // the level, giving "1.01.0" for 1010 and "1.A1" for 1A1.
    void niveis_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("1") << "1" << 1 << ""
                           << "1";
        QTest::newRow("3") << "101" << 2 << "1"
                           << "1.01";
        QTest::newRow("6") << "101001" << 3 << "101"
                           << "1.01.001";
        QTest::newRow("10") << "1010010001" << 4 << "101001"
                            << "1.01.001.0001";
        QTest::newRow("4") << "1010" << 0 << ""
                           << "1.01.0";
        QTest::newRow("vazio") << "" << 0 << ""
                               << "";
        QTest::newRow("letra") << "1A1" << 0 << ""
                               << "1.A1";
    }
    void niveis() {
        QFETCH(QString, codigo);
        QFETCH(int, nivel);
        QFETCH(QString, pai);
        QFETCH(QString, mostrado);
        QCOMPARE(NivelCodigoPlano(codigo), nivel);
        QCOMPARE(PaiCodigoPlano(codigo), pai);
        QCOMPARE(FormataCodigoPlano(codigo), mostrado);
    }

    // Accounts 1, 101 and 101001 exist. A length other than 1, 3, 6 or 10 gives both messages and
    // keeps the code. An existing one-digit code cancels the entry. A missing parent, as for 301
    // or 1010020001, keeps the user in the code field.
    void codigoNovo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QStringList>("mensagens");
        using A = VerificacaoCodigoPlano::Acao;
        const QStringList superior{"Conta Superior não Localizada"};
        QTest::newRow("1 dígito existente")
            << "1" << int(A::CancelaEntrada) << QStringList{"Conta já Cadastrada"};
        QTest::newRow("1 dígito novo") << "2" << int(A::Aceita) << QStringList();
        QTest::newRow("4 dígitos") << "1010" << int(A::FicaNoCodigo)
                                   << QStringList{"Preenchimento Incorreto...",
                                                  "Conta Superior não Localizada"};
        QTest::newRow("2 dígitos") << "10" << int(A::FicaNoCodigo)
                                   << QStringList{"Preenchimento Incorreto...",
                                                  "Conta Superior não Localizada"};
        QTest::newRow("3 sem superior") << "301" << int(A::FicaNoCodigo) << superior;
        QTest::newRow("3 com superior") << "102" << int(A::Aceita) << QStringList();
        QTest::newRow("10 com superior") << "1010010001" << int(A::Aceita) << QStringList();
        QTest::newRow("10 sem superior") << "1010020001" << int(A::FicaNoCodigo) << superior;
        QTest::newRow("6 sem superior") << "102001" << int(A::FicaNoCodigo) << superior;
    }
    void codigoNovo() {
        QFETCH(QString, codigo);
        QFETCH(int, acao);
        QFETCH(QStringList, mensagens);
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        inserePlano("101001", "CAIXA");
        const VerificacaoCodigoPlano v = VerificaCodigoNovoPlano(codigo);
        QCOMPARE(int(v.acao), acao);
        QCOMPARE(v.mensagens, mensagens);
    }

    // true inserts and audits operation 'I'; false updates and audits 'A'. The audit row stores
    // the description as historico, zeros as favorecido and valor, and the code as obs.
    void gravaEAltera() {
        inserePlano("1", "ATIVO");
        QVERIFY(GravaPlanoConta("101", "CIRCULANTE", true, "ANA").gravado);
        QVERIFY(GravaPlanoConta("1", "ATIVO TOTAL", false, "ANA").gravado);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '1'").toString(),
                 QStringLiteral("ATIVO TOTAL"));
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '101'").toString(),
                 QStringLiteral("CIRCULANTE"));
        QCOMPARE(rastrosPlano(), QStringList({"ANA|PLANO DE CONTA|A|ATIVO TOTAL|0|0|1",
                                              "ANA|PLANO DE CONTA|I|CIRCULANTE|0|0|101"}));
    }

    // A failed save shows its message and writes nothing, no audit row either.
    void falhas_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem descrição") << "2"
                                       << " " << true << "Erro ao Inserir Registro";
        QTest::newRow("sem código") << ""
                                    << "X" << true << "Erro ao Inserir Registro";
        QTest::newRow("código existente") << "1"
                                          << "OUTRA" << true << "Erro ao Inserir Registro";
        QTest::newRow("longo demais") << "10100100011"
                                      << "X" << true << "Erro ao Inserir Registro";
        QTest::newRow("alteração sem descrição") << "1"
                                                 << "" << false << "Erro ao Atualizar Registro";
    }
    void falhas() {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(bool, novo);
        QFETCH(QString, mensagem);
        inserePlano("1", "ATIVO");
        const ResultadoPlano r = GravaPlanoConta(codigo, descricao, novo, "ANA");
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 1);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas").toString(), QStringLiteral("ATIVO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // A refused statement is the insert message too, with nothing written.
    void recusaDoBanco() {
        // UPDATE on planocontas fails until desfaz, which runs right after the call so the checks
        // below work normally.
        FalhaNaTabela falha(QStringLiteral("planocontas"), QStringLiteral("UPDATE"));
        QVERIFY(falha.instalada());
        inserePlano("1", "ATIVO");
        const ResultadoPlano r = GravaPlanoConta("1", "PASSIVO", false, "ANA");
        falha.desfaz();
        QCOMPARE(r.mensagem, QStringLiteral("Erro ao Atualizar Registro"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Deleting looks for neither children nor uses.
    void exclui() {
        // Account 101 survives its parent's deletion, and the audit row carries operation 'E'.
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        ExcluiPlanoConta("1", "ATIVO", "ANA");
        QCOMPARE(codigos(SqlPlanoTodos()), QStringList({"101"}));
        QCOMPARE(rastrosPlano(), QStringList({"ANA|PLANO DE CONTA|E|ATIVO|0|0|1"}));
    }

    // Results are ordered by description, so "BANCO E CAIXA" (102) precedes "CAIXA GERAL" (101).
    // The characters %, _ and backslash match only themselves, and a quote finds nothing instead
    // of breaking the query.
    void pesquisaPorDescricao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("contém") << "CAIXA" << QStringList{"102", "101"}; // description order
        QTest::newRow("por cento") << "%" << QStringList{"103"};
        QTest::newRow("sublinhado") << "_" << QStringList{"104"};
        QTest::newRow("barra") << "\\" << QStringList{"105"};
        QTest::newRow("aspas") << "'" << QStringList();
        QTest::newRow("nada") << "ZZZ" << QStringList();
    }
    void pesquisaPorDescricao() {
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        inserePlano("101", "CAIXA GERAL");
        inserePlano("102", "BANCO E CAIXA");
        inserePlano("103", "TAXA 100% PAGA");
        inserePlano("104", "CONTA_ESPECIAL");
        inserePlano("105", "A\\B");
        QCOMPARE(codigos(SqlPlanoPorDescricao(texto)), achados);
        // The full list stays in code order whatever search ran before.
        QCOMPARE(codigos(SqlPlanoTodos()), QStringList({"101", "102", "103", "104", "105"}));
    }

    // MARÇO: previous balance saldoant + cred1 + cred2 - deb1 - deb2, current that plus cred3 - deb3.
    void demonstrativo() {
        Sql::executa(
            "INSERT INTO planocontas (codigo, descricao, saldoant, cred1, deb1, cred2, deb2, cred3, deb3) "
            "VALUES ('101', 'CAIXA', 1000, 100, 10, 200, 20, 300.05, 30)");
        inserePlano("1", "ATIVO"); // every column empty
        const QList<LinhaDemonstrativoPlano> marco = DemonstrativoPlano(3);
        QCOMPARE(marco.size(), 2);
        QCOMPARE(marco[0].codigo, QStringLiteral("1"));
        QCOMPARE(marco[0].saldoAtual, Dinheiro());
        const LinhaDemonstrativoPlano& l = marco[1];
        QCOMPARE(l.descricao, QStringLiteral("CAIXA"));
        QCOMPARE(l.saldoAnterior, Dinheiro::deDouble(1270));
        QCOMPARE(l.entrada, Dinheiro::deDouble(300.05));
        QCOMPARE(l.saida, Dinheiro::deDouble(30));
        QCOMPARE(l.saldoAtual, Dinheiro::deDouble(1540.05));
        const LinhaDemonstrativoPlano janeiro = DemonstrativoPlano(1)[1];
        QCOMPARE(janeiro.saldoAnterior, Dinheiro::deDouble(1000));
        QCOMPARE(janeiro.saldoAtual, Dinheiro::deDouble(1090));
        QCOMPARE(DemonstrativoPlano(12)[1].saldoAtual, Dinheiro::deDouble(1540.05));
        // Month names are indexed from 0, so index 2 is March.
        QCOMPARE(MesesPorExtenso().at(2), QStringLiteral("MARÇO"));
        QCOMPARE(MesesPorExtenso().size(), 12);
    }

    // --- The maintenance screen ---------------------------------------------------------------------

    // A click on a row fills the panel: code with its separators, description, amounts by month.
    void preenche() {
        // Balances carry forward month by month. January gives 1000 + 500 - 200 = 1300, February
        // stays at 1300, and March's 0,50 credit lifts December to 1.300,50. btprimeiro then moves
        // to account 1, whose balances are zero, and no message appears.
        Sql::executa("INSERT INTO planocontas (codigo, descricao, saldoant, cred1, deb1, cred3) "
                     "VALUES ('1010010001', 'CAIXA', 1000, 500, 200, 0.5)");
        inserePlano("1", "ATIVO");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        QCOMPARE(grade(f->DBGrid1, colunaCodigo(f->DBGrid1)), QStringList({"1", "1.01.001.0001"}));
        f->btultimo->click();
        QCOMPARE(f->dbclassificacao->text(), QStringLiteral("1.01.001.0001"));
        QCOMPARE(f->codigo(), QStringLiteral("1010010001"));
        QCOMPARE(f->eddescricao->text(), QStringLiteral("CAIXA"));
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.000,00"));
        QCOMPARE(f->EdEnt[0]->text(), QStringLiteral("500,00"));
        QCOMPARE(f->edSai[0]->text(), QStringLiteral("200,00"));
        QCOMPARE(f->edSld[1]->text(), QStringLiteral("1.300,00"));
        QCOMPARE(f->edSld[11]->text(), QStringLiteral("1.300,50"));
        f->btprimeiro->click();
        QCOMPARE(f->eddescricao->text(), QStringLiteral("ATIVO"));
        QCOMPARE(f->edSld[11]->text(), QStringLiteral("0,00"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The checks of a new code as it is typed, through the screen.
    void codigoNovoPelaTela_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("continuaEditando");
        QTest::newRow("4 dígitos") << "1010"
                                   << QStringList{"Preenchimento Incorreto...",
                                                  "Conta Superior não Localizada"}
                                   << true;
        QTest::newRow("3 sem superior") << "301" << QStringList{"Conta Superior não Localizada"} << true;
        QTest::newRow("1 existente") << "1" << QStringList{"Conta já Cadastrada"} << false;
    }
    // Enter in the code field runs the new-code check. If editing continues, focus returns to the
    // code; otherwise the entry is abandoned and the code cleared. Nothing is written either way.
    void codigoNovoPelaTela() {
        QFETCH(QString, digitado);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, continuaEditando);
        inserePlano("1", "ATIVO");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btnovo->click();
        QCOMPARE(QApplication::focusWidget(), f->dbclassificacao);
        QTest::keyClicks(f->dbclassificacao, digitado);
        QTest::keyClick(f->dbclassificacao, Qt::Key_Return);
        QCOMPARE(roteiro.textos(), mensagens);
        QCOMPARE(f->modo()->emEdicao(), continuaEditando);
        if (continuaEditando)
            QCOMPARE(QApplication::focusWidget(), f->dbclassificacao);
        else
            QCOMPARE(f->codigo(), QString());
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // After "Conta Superior não Localizada" the focus stays in the code, and a click on Cancelar leaves
    // the entry at once: no message again, nothing written; a click on Sair then closes the screen.
    void cancelarDepoisDaRecusaDoCodigo() {
        inserePlano("1", "ATIVO");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btnovo->click();
        QTest::keyClicks(f->dbclassificacao, "301");
        QTest::keyClick(f->dbclassificacao, Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList({"Conta Superior não Localizada"}));
        roteiro.limpa();
        QCOMPARE(QApplication::focusWidget(), f->dbclassificacao);
        // The same button reads "Cancelar" while editing and "Sair" while browsing, so two clicks
        // first leave the entry and then close the form.
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(f->btcancelar, Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->codigo(), QString());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        QTest::mouseClick(f->btcancelar, Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->isVisible());
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // A ten-digit code under an existing six-digit one is accepted; leaving its description saves it.
    void novoDezDigitos() {
        // Enter in the code moves to the description, and Enter there saves. The description is
        // upper-cased, and focus returns to btnovo. The new account is the last of four grid rows,
        // index 3, shown with separators, and one 'I' audit row holds its code.
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        inserePlano("101001", "DISPONIVEL");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btnovo->click();
        QTest::keyClicks(f->dbclassificacao, "1010010001");
        QTest::keyClick(f->dbclassificacao, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->eddescricao);
        digita(f->eddescricao, "caixa geral");
        QTest::keyClick(f->eddescricao, Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList());
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(QApplication::focusWidget(), f->btnovo);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '1010010001'").toString(),
                 QStringLiteral("CAIXA GERAL"));
        QCOMPARE(f->dbclassificacao->text(), QStringLiteral("1.01.001.0001"));
        QCOMPARE(grade(f->DBGrid1, colunaCodigo(f->DBGrid1)).last(), QStringLiteral("1.01.001.0001"));
        QCOMPARE(LinhaAtual(f->DBGrid1), 3);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'I' AND obs = '1010010001'"), 1);

        // A code that exists, of a length whose parent exists: entering the description abandons it.
        f->btnovo->click();
        // 101 has three digits and its parent 1 exists, so only the existing-code check fires.
        QTest::keyClicks(f->dbclassificacao, "101");
        QTest::keyClick(f->dbclassificacao, Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList({"Conta já Cadastrada"}));
        QVERIFY(!f->modo()->emEdicao());
    }

    // Alterar changes the description of the shown code; the screen stays on it.
    void alteraPelaTela() {
        // With no account shown, btalterar only warns, and that warning is the single message
        // counted. In code order, row 3 is 1010010001, and PreenchePlanoConta fills the panel from
        // it as a click would. The code is read-only while altering, and saving keeps the same
        // code and grid row.
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        inserePlano("101001", "DISPONIVEL");
        inserePlano("1010010001", "CAIXA");
        inserePlano("2", "PASSIVO");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btalterar->click();
        QCOMPARE(roteiro.textos(), QStringList({"Selecione uma Conta"}));
        QVERIFY(!f->modo()->emEdicao());
        PosicionaLinha(f->DBGrid1, 3);
        f->PreenchePlanoConta();
        f->btalterar->click();
        QVERIFY(f->dbclassificacao->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), f->eddescricao);
        f->eddescricao->setText("CAIXA INTERNO");
        f->btgravar->click();
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->codigo(), QStringLiteral("1010010001"));
        QCOMPARE(LinhaAtual(f->DBGrid1), 3);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '1010010001'").toString(),
                 QStringLiteral("CAIXA INTERNO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas WHERE descricao = 'CAIXA INTERNO'"), 1);
        QCOMPARE(roteiro.quantidade(), 1);
    }

    // A save the database refuses: its message, back to browsing, nothing written.
    void gravacaoRecusadaPelaTela() {
        inserePlano("1", "ATIVO");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btnovo->click();
        f->dbclassificacao->setText("2");
        // gravar is called directly with an empty description, so the database refuses it, and the
        // form still returns to browsing.
        f->gravar(); // no description
        QCOMPARE(roteiro.textos(), QStringList({"Erro ao Inserir Registro"}));
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Without a chosen account, btexcluir warns under the title "Atenção". A Nao keeps both rows.
    // A Sim deletes account 1, clears the panel and leaves the child shown as 1.01.
    void excluiPelaTela() {
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        RoteiroTeste roteiro;
        auto f = abre<TFrmPlanoContas>();
        f->btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Clique numa conta para excluí-la"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        f->btprimeiro->click();
        roteiro.responde(Mensagens::Nao);
        f->btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja apagar o registro?"));
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 2);
        roteiro.responde(Mensagens::Sim);
        f->btexcluir->click();
        QCOMPARE(codigos(SqlPlanoTodos()), QStringList({"101"})); // the child stays
        QCOMPARE(f->codigo(), QString());
        QCOMPARE(grade(f->DBGrid1, colunaCodigo(f->DBGrid1)), QStringList({"1.01"}));
    }

    // --- The lookup ---------------------------------------------------------------------------------

    // A double click writes the ten digits into the first open caller only; with the payables and the
    // cash-flow screens open, the payables screen receives.
    void consultaDuploClique() {
        // Both callers are shown, and the Pagar one receives the pick although the Financeiro one
        // was created first. The pick accepts and hides the dialog.
        inserePlano("1", "ATIVO");
        inserePlano("1010010001", "CAIXA");
        RoteiroTeste roteiro;
        Chamadora financeiro(Chamador::Financeiro);
        Chamadora pagar(Chamador::Pagar);
        auto c = abre<TFrmPlanoContasCons>();
        QCOMPARE(c->windowTitle(), QStringLiteral("Plano Contas - Consulta"));
        QCOMPARE(grade(c->DBGrid1, colunaCodigo(c->DBGrid1)), QStringList({"1", "1010010001"}));
        duploClique(*c, "1010010001");
        QCOMPARE(pagar.edplanoconta->text(), QStringLiteral("1010010001"));
        QCOMPARE(financeiro.edplanoconta->text(), QString());
        QCOMPARE(c->result(), int(QDialog::Accepted));
        QVERIFY(!c->isVisible());

        // Enter in the grid only moves on.
        pagar.edplanoconta->clear();
        // In a second lookup, Enter in the grid moves focus away and picks nothing.
        auto d = abre<TFrmPlanoContasCons>();
        foco(d->DBGrid1);
        PosicionaLinha(d->DBGrid1, 0);
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QVERIFY(QApplication::focusWidget() != d->DBGrid1);
        QCOMPARE(pagar.edplanoconta->text(), QString());

        // Without an open caller nothing happens.
        pagar.janela.hide();
        financeiro.janela.hide();
        duploClique(*d, "1");
        QVERIFY(d->isVisible());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The description search takes the typed text literally; Incluir leaves the list empty.
    void consultaPesquisaEIncluir() {
        // The search runs when focus leaves the description. "%" is taken literally and finds only
        // 102, and an empty text keeps the previous list. btnovo opens "Plano de Contas" through
        // the stub, which rejects it, and the list is then empty.
        inserePlano("101", "CAIXA GERAL");
        inserePlano("102", "TAXA 100% PAGA");
        inserePlano("103", "BANCO");
        RoteiroTeste roteiro;
        auto c = abre<TFrmPlanoContasCons>();
        foco(c->eddescricao);
        c->eddescricao->setText("%");
        foco(c->DBGrid1);
        QCOMPARE(grade(c->DBGrid1, colunaCodigo(c->DBGrid1)), QStringList({"102"}));
        foco(c->eddescricao);
        c->eddescricao->clear();
        foco(c->DBGrid1); // an empty text leaves the list
        QCOMPARE(grade(c->DBGrid1, colunaCodigo(c->DBGrid1)), QStringList({"102"}));
        QString aberta;
        instalaExecucaoConsulta([&](QDialog& d) {
            aberta = d.windowTitle();
            return int(QDialog::Rejected);
        });
        c->btnovo->click();
        QCOMPARE(aberta, QStringLiteral("Plano de Contas"));
        QCOMPARE(c->modelo()->rowCount(), 0);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // F10 in the people registry's plan field opens this lookup (registered at start-up), and the
    // double click answers into that field.
    void f10NoCadastroDePessoas() {
        // RegistraConsultaPlanoContas makes F10 open this lookup. The stub shows it and
        // double-clicks 1010010001, which answers into the registry's field. The registration is
        // removed at the end so later tests do not open it.
        inserePlano("1010010001", "CAIXA");
        RegistraConsultaPlanoContas();
        QString aberta;
        instalaExecucaoConsulta([&](QDialog& d) {
            aberta = d.windowTitle();
            auto* c = qobject_cast<TFrmPlanoContasCons*>(&d);
            if (!c)
                return -1;
            c->show();
            duploClique(*c, "1010010001");
            return c->result();
        });
        RoteiroTeste roteiro;
        TFrmCadFornecedores frm(nullptr, m_ctx);
        frm.defineModo(ModoCadastro::Fornecedores);
        QVERIFY(mostraAtivo(&frm));
        auto* edplanoconta = frm.findChild<QLineEdit*>("edplanoconta");
        QVERIFY(edplanoconta);
        frm.findChild<QPushButton*>("btnovo")->click();
        foco(edplanoconta);
        QTest::keyClick(edplanoconta, Qt::Key_F10);
        QCOMPARE(aberta, QStringLiteral("Plano Contas - Consulta"));
        QCOMPARE(edplanoconta->text(), QStringLiteral("1010010001"));
        defineAberturaConsulta(Consulta::PlanoContas, {});
    }

    // --- The month statement ------------------------------------------------------------------------

    void relatorio() {
        // Same amounts as demonstrativo, so the detail bands print 1.270,00 previous, 300,05 in,
        // 30,00 out and 1.540,05 current, with account 1 all zero. A fixed moment is passed as
        // print time, and the PDF written to a temporary folder must not be empty.
        Sql::executa(
            "INSERT INTO planocontas (codigo, descricao, saldoant, cred1, deb1, cred2, deb2, cred3, deb3) "
            "VALUES ('101', 'CAIXA', 1000, 100, 10, 200, 20, 300.05, 30)");
        inserePlano("1", "ATIVO");
        const Relatorio::Documento doc = DefinicaoDemonstrativoPlano(3).monta(
            LinhasDemonstrativoPlano(3), QDateTime(QDate(2025, 3, 31), QTime(9, 0)));
        const QStringList textos = doc.textos();
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::CabecalhoPagina).first().texto("titulo"),
                 QStringLiteral("Demonstrativo Plano de Contas - Mês: MARÇO"));
        for (const char* t : {"Código", "Descrição", "Saldo Anterior", "Entrada R$", "Saída R$",
                              "Saldo Atual", "QUORVEL", "HALVEN SISTEMAS"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
        const QList<Relatorio::BandaImpressa> detalhes = doc.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), 2);
        QCOMPARE(detalhes[0].textos(), QStringList({"1", "ATIVO", "0,00", "0,00", "0,00", "0,00"}));
        QCOMPARE(detalhes[1].textos(),
                 QStringList({"101", "CAIXA", "1.270,00", "300,05", "30,00", "1.540,05"}));
        QTemporaryDir pasta;
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(doc, pasta.filePath("plano.pdf"), &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pasta.filePath("plano.pdf")).size() > 0);
    }

    // "&Tela" previews, "&Imprimir" prints straight away; the button says which.
    void relatorioTelaEImpressora() {
        // The installed output records each document and destination instead of showing it. rb1
        // starts checked with "Visualizar" and sends to Tela. Checking rb2 renames the button
        // "Imprimir" and sends to Impressora. Combo index 0 is January and 11 is December, and
        // each title names its month.
        inserePlano("1", "ATIVO");
        QList<Relatorio::Destino> destinos;
        QStringList titulos;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino destino) {
            destinos << destino;
            titulos << d.titulo;
        });
        RoteiroTeste roteiro;
        TFrmRelplano f(nullptr, m_ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Financeiro - Plano de Contas"));
        QCOMPARE(f.cbmes->count(), 12);
        QVERIFY(f.rb1->isChecked());
        QCOMPARE(f.bt1->text(), QStringLiteral("Visualizar"));
        f.cbmes->setCurrentIndex(0);
        f.bt1->click();
        f.rb2->setChecked(true);
        QCOMPARE(f.bt1->text(), QStringLiteral("Imprimir"));
        f.cbmes->setCurrentIndex(11);
        f.bt1->click();
        QCOMPARE(destinos,
                 QList<Relatorio::Destino>({Relatorio::Destino::Tela, Relatorio::Destino::Impressora}));
        QCOMPARE(titulos, QStringList({"Demonstrativo Plano de Contas - Mês: JANEIRO",
                                       "Demonstrativo Plano de Contas - Mês: DEZEMBRO"}));
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstPlanoContas)
#include "tst_planocontas.moc"
