/*
 * Tests the current-account register in two layers: the core functions that compute month-end
 * balances and load, save, delete and start a year for an account, then the "Financeiro - Contas
 * Correntes" screen driven by clicks, typed keys and focus changes. Before each test function,
 * init empties the account, year-balance and audit tables, so every test seeds its own rows by
 * SQL. Each test then checks what the call returns or what the screen shows, along with what the
 * database and the audit table hold afterwards. Screen tests open the form through abre with the
 * class's session context, whose user is ANA. A RoteiroTeste records every message the screen
 * raises and answers them with the replies queued through responde, in order.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "ledger/UnitFrmContasCorrentes.h"
#include "ledger/UnitFrmProcFinanceiro.h"
#include "ledger/UnitFrmRelCCImp.h"
#include "ledger/core/ContasCorrentes.h"
#include "ui/ConvencoesModo.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <memory>

namespace {

// Clears only the tables these tests write through the core; usuarios and financeiro are left
// alone, so a test that adds rows there manages them itself.
void limpa() {
    Sql::executa("DELETE FROM contascorrente");
    Sql::executa("DELETE FROM contascorrente_saldo");
    Sql::executa("DELETE FROM rastro");
}

// Only the code and description are set; every other column keeps its table default, which is why
// loads of such accounts show empty fields.
void insereConta(const QString& codigo, const QString& descricao) {
    Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES (?, ?)", {codigo, descricao});
}

// A year row with an opening balance and some months: {mês, crédito, débito}.
void insereAno(const QString& codigo, const QString& ano, const QVariant& saldoAnt,
               const QList<std::tuple<int, double, double>>& meses = {}) {
    // A default QVariant binds as SQL NULL, which anoDoBanco uses to store an empty opening
    // balance.
    Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt) VALUES (?, ?, ?)",
                 {codigo, ano, saldoAnt});
    // Months are 1-based column suffixes: {1, 500, 200} sets cred1 = 500 and deb1 = 200, which
    // MovimentoAno then holds in cred[0] and deb[0].
    for (const auto& [mes, cred, deb] : meses)
        Sql::executa(QStringLiteral(
                         "UPDATE contascorrente_saldo SET cred%1 = ?, deb%1 = ? WHERE conta = ? AND ano = ?")
                         .arg(mes),
                     {cred, deb, codigo, ano});
}

// Each audit row becomes "operador|rotina|operacao|historico", ordered by historico, so a
// comparison does not hang on insertion order.
QStringList rastros() {
    QSqlQuery q = Sql::executa("SELECT operador, rotina, operacao, historico FROM rastro ORDER BY historico");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString()}
                 .join('|');
    return r;
}

// Builds expected amounts through the same double-to-money conversion the code under test uses, so
// comparisons are in whole Dinheiro values.
Dinheiro reais(double v) {
    return Dinheiro::deDouble(v);
}

} // namespace

// m_ctx carries the user that both the screen and the core calls record as operador; initTestCase
// sets it to ANA, which is why every expected audit row begins "ANA|".
class TstContasCorrentes : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // The returned pointer owns the form, so each test's screen is destroyed when the test
    // function returns.
    std::unique_ptr<TFrmContasCorrentes> abre() { return abreAtivo<TFrmContasCorrentes>(nullptr, m_ctx); }
    // setFocus alone does not run the focus-out handlers; processEvents lets them run, and those
    // handlers are what load another year or save "Anterior R$" before the test reads the fields.
    static void foco(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // The twelve month fields in order, index 0 being January, as plain texts for one comparison.
    static QStringList textos(const std::array<QLineEdit*, 12>& campos) {
        QStringList r;
        for (QLineEdit* e : campos)
            r << e->text();
        return r;
    }
    // Twelve copies of one text, to compare with textos when every month shows the same value.
    static QStringList doze(const QString& t) {
        QStringList r;
        for (int i = 0; i < 12; ++i)
            r << t;
        return r;
    }
    // Browse state: which of the buttons are enabled, in a fixed order.
    static QList<bool> botoes(const TFrmContasCorrentes& f) {
        // The fixed order is Iniciar Exercicio, first, previous, next, last, Novo, Gravar,
        // Alterar, Excluir, Relatório and Cancelar; mesmosBotoesEmCadaNivel relies on it.
        QList<bool> r;
        for (QPushButton* b : {f.BitBtn1, f.btprimeiro, f.btanterior, f.btproximo, f.btultimo, f.btnovo,
                               f.btgravar, f.btalterar, f.btexcluir, f.btrelatorio, f.btcancelar})
            r << b->isEnabled();
        return r;
    }

private slots:
    // The database is created once for the whole class; init only clears the three tables between
    // test functions.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario("ANA");
    }
    // Removes the database created in initTestCase.
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs before every test function, including each data row of a data-driven test.
    void init() { limpa(); }

    // --- The month-end balance rule -----------------------------------------------------------------

    void saldoFimMes() {
        // Month 0 is the opening balance alone; month m adds the credits and subtracts the debits
        // of months 1 to m. From January on: 1000 + 500 - 200 = 1300.
        MovimentoAno a;
        a.saldoAnt = reais(1000);
        a.cred[0] = reais(500);
        a.deb[0] = reais(200);
        QCOMPARE(SaldoFimMes(a, 0), reais(1000));
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(SaldoFimMes(a, m), reais(1300));
        // A March credit leaves February at 1300 and lifts March to 1300.1; a December debit of
        // 2000.2 then gives 1300.1 - 2000.2 = -700.1 for month 12, and month 13 throws
        // std::out_of_range.
        a.cred[2] = reais(0.1);
        a.deb[11] = reais(2000.2);
        QCOMPARE(SaldoFimMes(a, 2), reais(1300));
        QCOMPARE(SaldoFimMes(a, 3), reais(1300.1));
        QCOMPARE(SaldoFimMes(a, 12), reais(-700.1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, SaldoFimMes(a, 13));
    }

    // Empty columns count as 0; no row gives zeros everywhere.
    void anoDoBanco() {
        // The opening balance is stored as NULL and deb1 is then set to NULL, so both empty
        // columns read as zero while cred1 keeps 500.
        insereAno("BB", "2025", QVariant(), {{1, 500, 200}});
        Sql::executa("UPDATE contascorrente_saldo SET deb1 = NULL WHERE conta = 'BB'");
        const MovimentoAno a = SaldoAnoConta("BB", "2025");
        QCOMPARE(a.saldoAnt, Dinheiro());
        QCOMPARE(a.cred[0], reais(500));
        QCOMPARE(a.deb[0], Dinheiro());
        QCOMPARE(SaldoFimMes(a, 12), reais(500));
        // 2024 has no row, so every month from 0 to 12 reads zero.
        const MovimentoAno vazio = SaldoAnoConta("BB", "2024");
        for (int m = 0; m <= 12; ++m)
            QCOMPARE(SaldoFimMes(vazio, m), Dinheiro());
        // "25" matches no stored year, so it too gives zeros rather than the 2025 row.
        QCOMPARE(SaldoFimMes(SaldoAnoConta("BB", "25"), 12), Dinheiro());
    }

    // --- Loads --------------------------------------------------------------------------------------

    void carregaComoATelaMostra() {
        // The NULL convenio loads as "0" and the contacorrente of 0 loads as an empty text; every
        // other column, numeric or not, comes back as the text the screen shows.
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao, carteira, N_Numero, convenio, banco, agencia, "
            "agenciad, contacorrente, contacorrented, AgenciaCC, AgenciaCCD, pathretorno) VALUES "
            "('BB', 'BANCO DO BRASIL', 17, 123456789, NULL, 1, 1234, 'X', 0, '5', '1234/567', '9', '/ret')");
        insereConta("CX", "CAIXA");
        const auto c = CarregaContaCorrente("BB");
        QVERIFY(c);
        QCOMPARE(c->descricao, QStringLiteral("BANCO DO BRASIL"));
        QCOMPARE(c->carteira, QStringLiteral("17"));
        QCOMPARE(c->nNumero, QStringLiteral("123456789"));
        QCOMPARE(c->convenio, QStringLiteral("0"));
        QCOMPARE(c->banco, QStringLiteral("1"));
        QCOMPARE(c->agencia, QStringLiteral("1234"));
        QCOMPARE(c->agenciad, QStringLiteral("X"));
        QCOMPARE(c->contacorrente, QString()); // below 1
        QCOMPARE(c->contacorrented, QStringLiteral("5"));
        QCOMPARE(c->agenciaCC, QStringLiteral("1234/567"));
        QCOMPARE(c->agenciaCCD, QStringLiteral("9"));
        QCOMPARE(c->pathretorno, QStringLiteral("/ret"));
        // An unknown code yields no account at all, not an empty one.
        QVERIFY(!CarregaContaCorrente("ZZ"));
        QCOMPARE(CodigosContasCorrentes(), QStringList({"BB", "CX"}));
    }

    // --- Saves --------------------------------------------------------------------------------------

    void novaContaComSaldo() {
        // Shows the conversions of a new account: a six-character code is stored cut to "ITAU1",
        // "1.500,5" is read with Brazilian separators as 1500.5, an empty carteira stays NULL, and
        // the typed balance creates the 2025 year row.
        ContaCorrente c;
        c.conta = "ITAU12"; // cut to 5
        c.descricao = "ITAU";
        c.banco = "341";
        c.nNumero = "1.500,5";
        c.agenciad = "x";
        // Arguments are the account, whether it is new, the "Anterior R$" text, the year and the
        // operator recorded in the audit row.
        const ResultadoConta r = GravaContaCorrente(c, true, "1.000,00", "2025", "ANA");
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QSqlQuery q = Sql::executa("SELECT conta, banco, carteira, N_Numero, agenciad FROM contascorrente");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ITAU1"));
        QCOMPARE(q.value(1).toInt(), 341);
        QVERIFY(q.value(2).isNull()); // empty whole number: column left empty
        QCOMPARE(q.value(3).toDouble(), 1500.5);
        QCOMPARE(q.value(4).toString(), QStringLiteral("x"));
        QCOMPARE(SaldoAnoConta("ITAU1", "2025").saldoAnt, reais(1000));
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|I|ITAU1 ITAU"}));
    }

    // A new account whose year row is left by a deleted account of the same code: the row gets the
    // typed balance (its months stay).
    void novaContaSobreAnoExistente() {
        // The existing 2025 row has SaldoAnt 10 and March 7 in and 2 out. Saving "250" replaces
        // only SaldoAnt, and the row count staying at 1 shows the row was updated rather than a
        // second one inserted.
        insereAno("BB", "2025", 10.0, {{3, 7, 2}});
        ContaCorrente c;
        c.conta = "BB";
        c.descricao = "BANCO";
        QVERIFY(GravaContaCorrente(c, true, "250", "2025", "ANA").gravado);
        const MovimentoAno a = SaldoAnoConta("BB", "2025");
        QCOMPARE(a.saldoAnt, reais(250));
        QCOMPARE(a.cred[2], reais(7));
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 1);
    }

    // Each row names one field to spoil, its value, whether the save is of a new account, the
    // message expected and the field that receives focus. " " counts as an empty description, and
    // an eleven-digit agency is refused as an integer.
    void recusas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        QTest::newRow("sem conta") << "conta"
                                   << "" << true << "Preencha a Conta e a Descrição"
                                   << int(CampoConta::Conta);
        QTest::newRow("sem descrição")
            << "descricao"
            << " " << true << "Preencha a Conta e a Descrição" << int(CampoConta::Descricao);
        QTest::newRow("carteira") << "carteira"
                                  << "1A" << true << "'1A' não é um número inteiro válido no campo Carteira"
                                  << int(CampoConta::Carteira);
        QTest::newRow("convênio") << "convenio"
                                  << "2,5" << false
                                  << "'2,5' não é um número inteiro válido no campo Convênio"
                                  << int(CampoConta::Convenio);
        QTest::newRow("banco") << "banco"
                               << "X" << true << "'X' não é um número inteiro válido no campo Banco"
                               << int(CampoConta::Banco);
        QTest::newRow("agência") << "agencia"
                                 << "99999999999" << true
                                 << "'99999999999' não é um número inteiro válido no campo Agência"
                                 << int(CampoConta::Agencia);
        QTest::newRow("c.corrente") << "contacorrente"
                                    << "12-3" << false
                                    << "'12-3' não é um número inteiro válido no campo C.Corrente"
                                    << int(CampoConta::ContaBanco);
        QTest::newRow("n.número") << "nNumero"
                                  << "abc" << true << "'abc' não é um número válido no campo N.Número"
                                  << int(CampoConta::NossoNumero);
        QTest::newRow("saldo") << "saldo"
                               << "abc" << true << "'abc' não é um valor válido no campo Anterior R$"
                               << int(CampoConta::SaldoAnt);
        QTest::newRow("ano") << "ano"
                             << "20A5" << false << "'20A5' não é um ano válido no campo Ano"
                             << int(CampoConta::Ano);
        // BB is inserted by recusas before the save, so a new account with that code is refused as
        // existing.
        QTest::newRow("conta existente")
            << "conta"
            << "BB" << true << "Conta Corrente já Cadastrada" << int(CampoConta::Conta);
    }
    // Each refusal names its field and writes nothing, audit row included.
    void recusas() {
        // Every row starts from BB existing and an otherwise valid account, so only the spoiled
        // field can cause the refusal.
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, novo);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        insereConta("BB", "BANCO DO BRASIL");
        ContaCorrente c;
        // New-account rows use NOVA, which does not exist; change rows use BB so the change path
        // is taken.
        c.conta = novo ? "NOVA" : "BB";
        c.descricao = "DESCRICAO";
        QString saldo = "10,00";
        QString ano = "2025";
        if (campo == "conta")
            c.conta = valor;
        else if (campo == "descricao")
            c.descricao = valor;
        else if (campo == "carteira")
            c.carteira = valor;
        else if (campo == "convenio")
            c.convenio = valor;
        else if (campo == "banco")
            c.banco = valor;
        else if (campo == "agencia")
            c.agencia = valor;
        else if (campo == "contacorrente")
            c.contacorrente = valor;
        else if (campo == "nNumero")
            c.nNumero = valor;
        else if (campo == "saldo")
            saldo = valor;
        else if (campo == "ano")
            ano = valor;
        const ResultadoConta r = GravaContaCorrente(c, novo, saldo, ano, "ANA");
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(int(r.campo), foco);
        // One account and no "DESCRICAO" show that neither a new row nor a change to BB was
        // written; the last two counts show no year row and no audit row either.
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente WHERE descricao = 'DESCRICAO'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // BB starts with banco 1, carteira 17, N_Numero 55 and a 2025 row holding 100 with January 50
    // in and 20 out.
    void alteracao() {
        Sql::executa("INSERT INTO contascorrente (conta, descricao, banco, carteira, N_Numero) VALUES "
                     "('BB', 'BANCO', 1, 17, 55)");
        insereAno("BB", "2025", 100.0, {{1, 50, 20}});
        ContaCorrente c;
        c.conta = "BB";
        c.descricao = "BANCO DO BRASIL";
        c.banco = "001";
        // An empty number field writes 0 in a change; an empty balance leaves the year row alone.
        QVERIFY(GravaContaCorrente(c, false, "", "2025", "ANA").gravado);
        // "001" is stored as 1, while the empty carteira and N_Numero become 0, not NULL, unlike
        // the NULL left by a new account in novaContaComSaldo.
        QSqlQuery q = Sql::executa("SELECT descricao, banco, carteira, N_Numero FROM contascorrente");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("BANCO DO BRASIL"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 0);
        QVERIFY(!q.value(2).isNull());
        QCOMPARE(q.value(3).toDouble(), 0.0);
        QCOMPARE(SaldoAnoConta("BB", "2025").saldoAnt, reais(100));

        // The balance of the year typed: the existing row changes, its months stay; another year gets
        // a row of its own.
        QVERIFY(GravaContaCorrente(c, false, "R$ 2.500,75", "2025", "ANA").gravado);
        // "R$ 2.500,75" is accepted with its currency prefix; "-3" for 2026 creates a separate row
        // for that year.
        QVERIFY(GravaContaCorrente(c, false, "-3", "2026", "ANA").gravado);
        const MovimentoAno a = SaldoAnoConta("BB", "2025");
        QCOMPARE(a.saldoAnt, reais(2500.75));
        QCOMPARE(a.cred[0], reais(50));
        QCOMPARE(SaldoAnoConta("BB", "2026").saldoAnt, reais(-3));
        // Each of the three saves writes its own audit row with operation A, the empty-balance
        // save included.
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL",
                                         "ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL",
                                         "ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL"}));
    }

    // A statement that fails after the account was written leaves nothing: no account, no audit row.
    void falhaNoMeioNaoDeixaNada() {
        // The refusal is armed on inserts into the year-balance table, so the save fails only
        // after writing the account; an ErroBanco is expected and the counts then show the account
        // row and the audit row gone with it.
        FalhaNaTabela falha(QStringLiteral("contascorrente_saldo"), QStringLiteral("INSERT"),
                            QStringLiteral("recusado"));
        QVERIFY(falha.instalada());
        ContaCorrente c;
        c.conta = "BB";
        c.descricao = "BANCO";
        bool lancou = false;
        try {
            GravaContaCorrente(c, true, "10", "2025", "ANA");
        } catch (const ErroBanco&) {
            lancou = true;
        }
        // Undone before QVERIFY, because a failing check returns at once and would otherwise leave
        // the refusal armed for later tests.
        falha.desfaz();
        QVERIFY(lancou);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Deleting removes the account and audits it with operation E, but leaves its 2025 row; a new
    // BB saved with an empty balance then finds the old 100.
    void exclusaoDeixaAnosERecriaEncontra() {
        insereConta("BB", "BANCO");
        insereAno("BB", "2025", 100.0);
        ExcluiContaCorrente("BB", "BANCO", "ANA");
        QVERIFY(!ContaCorrenteExiste("BB"));
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'BB'"), 1);
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|E|BB BANCO"}));
        ContaCorrente c;
        c.conta = "BB";
        c.descricao = "BANCO NOVO";
        QVERIFY(GravaContaCorrente(c, true, "", "2025", "ANA").gravado);
        QCOMPARE(SaldoAnoConta("BB", "2025").saldoAnt, reais(100));
    }

    // --- Start of a year ----------------------------------------------------------------------------

    void iniciaExercicio() {
        // IniciaExercicio returns the year's December balance, 1000 + 500 - 200 = 1300, and writes
        // it as the next year's SaldoAnt.
        insereConta("BB", "BANCO");
        insereAno("BB", "2025", 1000.0, {{1, 500, 200}});
        // Next year's row already held months: they go.
        insereAno("BB", "2026", 5.0, {{2, 9, 9}});
        QCOMPARE(IniciaExercicio("BB", "2025", "ANA"), reais(1300));
        QCOMPARE(IniciaExercicio("BB", "2025", "ANA"), reais(1300)); // twice: replaced again
        // Run twice, 2026 still has one row, and its February columns, filled before, are NULL
        // again.
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2026'"), 1);
        const MovimentoAno a = SaldoAnoConta("BB", "2026");
        QCOMPARE(a.saldoAnt, reais(1300));
        QCOMPARE(a.cred[1], Dinheiro());
        QVERIFY(Sql::valor("SELECT cred2 FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2026'")
                    .isNull());
        QCOMPARE(SaldoAnoConta("BB", "2025").saldoAnt, reais(1000)); // the year itself untouched
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|A|BB - Inicio do Novo Ano Contábil",
                                         "ANA|CONTAS CORRENTE|A|BB - Inicio do Novo Ano Contábil"}));

        // Without a row for the year, the next year starts at 0.
        QCOMPARE(IniciaExercicio("BB", "2030", "ANA"), Dinheiro());
        // From a year with no row the next year still gets a row, starting at 0.
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2031' AND "
                       "SaldoAnt = 0"),
                 1);
    }

    // --- The screen ---------------------------------------------------------------------------------

    // Every level but "0" (the menu refuses that one: tests/shell) gets the same buttons.
    void mesmosBotoesEmCadaNivel() {
        // The NIVEL user is removed first, so the insert does not depend on what an earlier run
        // left in usuarios.
        Sql::executa("DELETE FROM usuarios WHERE nome = 'NIVEL'");
        Sql::executa("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('NIVEL', '', '1')");
        insereConta("BB", "BANCO");
        const QString usuario = m_ctx.usuario();
        m_ctx.defineUsuario("NIVEL");
        QList<bool> esperado;
        // Each level is set in the financeiro column before opening a fresh screen; the first
        // level's buttons become the reference for the rest.
        for (const char* nivel : {"1", "2", "3", "4", "5"}) {
            Sql::executa("UPDATE usuarios SET financeiro = ? WHERE nome = 'NIVEL'",
                         {QString::fromLatin1(nivel)});
            RoteiroTeste roteiro;
            auto f = abre();
            QCOMPARE(f->windowTitle(), QStringLiteral("Financeiro - Contas Correntes"));
            const QList<bool> estado = botoes(*f);
            if (esperado.isEmpty())
                esperado = estado;
            QCOMPARE(estado, esperado);
            QCOMPARE(roteiro.quantidade(), 0);
        }
        // The test user is put back so later tests audit as ANA again.
        m_ctx.defineUsuario(usuario);
        // While browsing, every button but Gravar is enabled.
        QCOMPARE(esperado, QList<bool>({true, true, true, true, true, true, false, true, true, true, true}));
    }

    // The months of the year in edano: with SaldoAnt 1.000,00 and January 500,00 in and 200,00 out,
    // every month ends at 1.300,00; a year without a row shows 0,00 everywhere.
    void mesesDoAno() {
        // The current year is used because the screen opens on it, as edano shows.
        insereConta("BB", "BANCO");
        insereConta("CX", "CAIXA");
        const QString ano = QDate::currentDate().toString("yyyy");
        insereAno("BB", ano, 1000.0, {{1, 500, 200}});
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->edano->text(), ano);
        QCOMPARE(f->EdConta->text(), QStringLiteral("BB"));
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.000,00"));
        QCOMPARE(textos(f->edSld), doze("1.300,00"));
        QCOMPARE(f->EdEnt[0]->text(), QStringLiteral("500,00"));
        QCOMPARE(f->edSai[0]->text(), QStringLiteral("200,00"));
        QCOMPARE(f->EdEnt[1]->text(), QStringLiteral("0,00"));
        // The data panel stays disabled until Novo or Alterar.
        QVERIFY(!f->P_Dados->isEnabled());

        // Another year: leaving the year field shows it.
        foco(f->edano);
        f->edano->setText("1999");
        foco(f->btnovo);
        // 1999 has no row, so leaving the year field shows 0,00 for the balance, every month end
        // and every credit.
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("0,00"));
        QCOMPARE(textos(f->edSld), doze("0,00"));
        QCOMPARE(textos(f->EdEnt), doze("0,00"));

        // The next account has no row at all.
        foco(f->edano);
        f->edano->setText(ano);
        foco(f->btnovo);
        // CX has no row, so its debits show 0,00; Next on the last account stays put, and First
        // returns to BB.
        f->btproximo->click();
        QCOMPARE(f->EdConta->text(), QStringLiteral("CX"));
        QCOMPARE(textos(f->edSai), doze("0,00"));
        f->btproximo->click(); // stays on the last
        QCOMPARE(f->EdConta->text(), QStringLiteral("CX"));
        f->btprimeiro->click();
        QCOMPARE(f->EdConta->text(), QStringLiteral("BB"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A new account typed from the code to the start balance: leaving the balance saves it.
    void novaContaPelaTela() {
        // With no accounts the screen opens showing none; Novo enables the panel, relabels the
        // exit button "Cancelar" and puts focus on the code.
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->contaExibida(), QString());
        f->btnovo->click();
        QVERIFY(f->P_Dados->isEnabled());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Cancelar"));
        QCOMPARE(QApplication::focusWidget(), f->EdConta);
        QTest::keyClicks(f->EdConta, "itau");
        // Return in the code field moves focus to the description; typed lower case is kept upper
        // case, as the later "ITAU" and "ITAÚ" show.
        QTest::keyClick(f->EdConta, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->EdDescricao);
        digita(f->EdDescricao, "itaú");
        foco(f->EdBanco);
        QTest::keyClicks(f->EdBanco, "341");
        foco(f->EdSaldoAnt);
        f->EdSaldoAnt->selectAll(); // the "0,00" it shows is typed over
        QTest::keyClicks(f->EdSaldoAnt, "1500,5");
        // Moving focus out of "Anterior R$" to the year field here saves the whole entry: editing
        // ends, the button reads "Sair" again, and the balance shows as 1.500,50.
        foco(f->edano);
        QCOMPARE(roteiro.textos(), QStringList());
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        QCOMPARE(f->contaExibida(), QStringLiteral("ITAU"));
        QCOMPARE(f->EdDescricao->text(), QStringLiteral("ITAÚ"));
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.500,50"));
        QCOMPARE(SaldoAnoConta("ITAU", f->edano->text()).saldoAnt, reais(1500.5));
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|I|ITAU ITAÚ"}));
    }

    // An existing code typed for a new account abandons the entry.
    void codigoExistenteAbandona() {
        // Typing an existing code and leaving the field raises "Atenção" with only Ok, ends the
        // entry with the code cleared, and adds no account.
        insereConta("BB", "BANCO");
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        QTest::keyClicks(f->EdConta, "bb");
        foco(f->EdDescricao);
        QCOMPARE(roteiro.textos(), QStringList({"Conta Corrente já Cadastrada"}));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().botoes, int(Mensagens::Ok));
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->EdConta->text(), QString());
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 1);
    }

    // Refusals on Gravar: the message names the field and the entry stays as typed.
    void recusasPelaTela() {
        // gravar is called directly; an empty entry is refused while editing goes on.
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        f->gravar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha a Conta e a Descrição"));
        QVERIFY(f->modo()->emEdicao());
        f->EdConta->setText("BB");
        f->EdDescricao->setText("BANCO");
        // A letter in C.Corrente is refused naming that field; focus moves to it and the
        // description typed stays.
        f->EdCC->setText("12A");
        f->gravar();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'12A' não é um número inteiro válido no campo C.Corrente"));
        QCOMPARE(QApplication::focusWidget(), f->EdCC);
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(f->EdDescricao->text(), QStringLiteral("BANCO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Alterar, Excluir and Iniciar Exercicio with no account shown.
    void semContaExibida() {
        // With no account stored, all three buttons answer "Selecione uma Conta" and nothing is
        // written or audited.
        RoteiroTeste roteiro;
        auto f = abre(); // no account at all
        f->btalterar->click();
        f->btexcluir->click();
        f->BitBtn1->click();
        QCOMPARE(roteiro.textos(),
                 QStringList({"Selecione uma Conta", "Selecione uma Conta", "Selecione uma Conta"}));
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Alterar with a balance for another year: that year's row gets it.
    void alteraPelaTela() {
        // 2020 holds SaldoAnt 5 and an April credit of 1; the screen is switched to that year
        // before Alterar.
        insereConta("BB", "BANCO");
        insereAno("BB", "2020", 5.0, {{4, 1, 0}});
        RoteiroTeste roteiro;
        auto f = abre();
        foco(f->edano);
        f->edano->setText("2020");
        foco(f->btalterar);
        f->btalterar->click();
        // In a change the code is read-only and focus starts on the description.
        QVERIFY(f->EdConta->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), f->EdDescricao);
        f->EdDescricao->setText("BANCO DO BRASIL");
        f->EdSaldoAnt->setText("7");
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(SaldoAnoConta("BB", "2020").saldoAnt, reais(7));
        // March ends at the new 7,00 and April at 7 + 1 = 8,00, so the months were recomputed from
        // the saved balance.
        QCOMPARE(textos(f->edSld).mid(2, 2), QStringList({"7,00", "8,00"}));
        QCOMPARE(Sql::valor("SELECT descricao FROM contascorrente").toString(),
                 QStringLiteral("BANCO DO BRASIL"));
    }

    // The screen moves to CX; Não and Cancelar both keep the account, Sim deletes it.
    void excluiPelaTela() {
        insereConta("BB", "BANCO");
        insereConta("CX", "CAIXA");
        insereConta("SA", "SANTANDER");
        insereAno("CX", "2025", 1.0);
        RoteiroTeste roteiro;
        auto f = abre();
        f->btproximo->click();
        roteiro.responde(Mensagens::Nao);
        f->btexcluir->click();
        QCOMPARE(ContaCorrenteExiste("CX"), true);
        roteiro.responde(Mensagens::Cancelar);
        f->btexcluir->click();
        QCOMPARE(ContaCorrenteExiste("CX"), true);
        roteiro.responde(Mensagens::Sim);
        f->btexcluir->click();
        const Mensagens::Pedido p = roteiro.pedidos().last();
        QCOMPARE(p.texto, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(p.titulo, QStringLiteral("Administrador"));
        QCOMPARE(p.icone, Mensagens::Icone::Pergunta);
        QCOMPARE(p.botoes, int(Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar));
        // CX is gone but its 2025 row stays, and the fields are cleared with no account shown.
        QVERIFY(!ContaCorrenteExiste("CX"));
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'CX'"), 1);
        QCOMPARE(f->EdConta->text(), QString());
        // From the cleared screen, Next shows SA, the account after the deleted CX.
        f->btproximo->click(); // the next navigation shows an account again
        QCOMPARE(f->EdConta->text(), QStringLiteral("SA"));
    }

    // Typing into "Anterior R$" and clicking Cancelar leaves the entry: nothing is stored, nothing is
    // said, and the screen is browsing again.
    void cancelarDepoisDoSaldoNaoGrava() {
        // Cancelar is clicked with the mouse while "Anterior R$" holds focus, so leaving the
        // balance this way saves nothing and raises no message.
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        QTest::keyClicks(f->EdConta, "itau");
        QTest::keyClick(f->EdConta, Qt::Key_Tab);
        QTest::keyClicks(f->EdDescricao, "ITAU");
        QTest::mouseClick(f->EdSaldoAnt, Qt::LeftButton);
        QVERIFY(f->EdSaldoAnt->hasFocus());
        f->EdSaldoAnt->selectAll();
        QTest::keyClicks(f->EdSaldoAnt, "100,00");
        QTest::mouseClick(f->btcancelar, Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        // The form stays open after cancelling an entry; only the button text returns to "Sair".
        QVERIFY(f->isVisible());
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Leaving "Anterior R$" saves only when the user moves on with Enter or Tab; a click elsewhere only
    // leaves it, shown as an amount. A balance may be negative; a text that is no amount is refused
    // naming the field, and nothing is stored.
    void saldoGravaAoSeguirNaoAoClicar() {
        // A mouse click in the description only reformats the balance as -1.500,50; editing goes
        // on and no account is written.
        RoteiroTeste roteiro;
        auto f = abre();
        f->btnovo->click();
        QTest::keyClicks(f->EdConta, "bb");
        QTest::keyClick(f->EdConta, Qt::Key_Tab);
        QTest::keyClicks(f->EdDescricao, "BANCO");
        QTest::mouseClick(f->EdSaldoAnt, Qt::LeftButton);
        f->EdSaldoAnt->selectAll();
        QTest::keyClicks(f->EdSaldoAnt, "-1500,5");
        QTest::mouseClick(f->EdDescricao, Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("-1.500,50"));
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);

        QTest::mouseClick(f->EdSaldoAnt, Qt::LeftButton);
        f->EdSaldoAnt->selectAll();
        // "15.00" with Tab is refused with a hint to use the comma; focus stays on the balance and
        // editing continues.
        QTest::keyClicks(f->EdSaldoAnt, "15.00");
        QTest::keyClick(f->EdSaldoAnt, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(),
                 QStringList({"'15.00' não é um valor válido no campo Anterior R$ (use a vírgula: 15,00)"}));
        roteiro.limpa();
        QVERIFY(f->EdSaldoAnt->hasFocus());
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);

        f->EdSaldoAnt->selectAll();
        QTest::keyClicks(f->EdSaldoAnt, "-1.500,50");
        // Return on a valid negative amount saves the account with a balance of -1500.5.
        QTest::keyClick(f->EdSaldoAnt, Qt::Key_Return);
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->contaExibida(), QStringLiteral("BB"));
        QCOMPARE(SaldoAnoConta("BB", f->edano->text()).saldoAnt, reais(-1500.5));
    }

    // The current year holds 1000 with January 500 in and 200 out, so the year-start should carry
    // 1300 into the next year.
    void iniciaExercicioPelaTela() {
        insereConta("BB", "BANCO");
        const QString ano = QDate::currentDate().toString("yyyy");
        const QString proximo = QString::number(QDate::currentDate().year() + 1);
        insereAno("BB", ano, 1000.0, {{1, 500, 200}});
        RoteiroTeste roteiro;
        auto f = abre();
        // Answering Não writes nothing, so the table still holds just the current year's row.
        roteiro.responde(Mensagens::Nao);
        f->BitBtn1->click();
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 1);
        const Mensagens::Pedido p = roteiro.pedidos().last();
        QCOMPARE(p.titulo, QStringLiteral("Iniciar Exercicio"));
        QCOMPARE(p.texto, PerguntaIniciaExercicio());
        // The question offers Sim and Não with Não as the default button.
        QCOMPARE(p.botoes, int(Mensagens::Sim | Mensagens::Nao));
        QCOMPARE(p.padrao, int(Mensagens::Nao));
        QCOMPARE(p.icone, Mensagens::Icone::Pergunta);
        roteiro.responde(Mensagens::Sim);
        f->BitBtn1->click();
        // Sim writes 1300 into the next year while the screen stays on the current year with its
        // 1.000,00, after two questions in all.
        QCOMPARE(SaldoAnoConta("BB", proximo).saldoAnt, reais(1300));
        QCOMPARE(f->edano->text(), ano);
        QCOMPARE(f->EdSaldoAnt->text(), QStringLiteral("1.000,00"));
        QCOMPARE(roteiro.quantidade(), 2);
    }

    // "Relatório" runs the month's processing before the statement: the year's figures then show as the
    // processing stored them, already under the statement, and the year saved afterwards is written (not
    // refused as another station's).
    void relatorioMostraOProcessado() {
        // A February deposit of 300 exists only in financeiro, so the screen shows February at
        // 0,00 until the processing stores it.
        insereConta("BB", "BANCO");
        const int ano = QDate::currentDate().year();
        insereAno("BB", QString::number(ano), 1000.0, {{1, 500, 200}});
        Sql::executa("INSERT INTO financeiro (conta, data, tipo, credito, historico, doc, Operador, "
                     "Data_Operacao, Hora_Operacao) VALUES ('BB', ?, 'C', 300, 'DEPOSITO', 'D1', 'ANA', ?, "
                     "'08:00:00')",
                     {QDate(ano, 2, 10), QDate(ano, 2, 10)});
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->EdEnt[1]->text(), QStringLiteral("0,00"));
        // Two replies are queued for the messages the report run raises before and after the
        // processing.
        roteiro.responde(Mensagens::Ok);  // "Para realizar este procedimento, ..."
        roteiro.responde(Mensagens::Nao); // "Processar outro Mês?"
        // The click on Relatório returns only once the windows it opens are closed, so a 20 ms
        // timer drives them: it fills and confirms the processing panel for February and, when the
        // statement opens, reads the screen and closes it.
        QStringList sobOExtrato; // February and December as the panel shows them while the statement is open
        QTimer telas;
        telas.setInterval(20);
        connect(&telas, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (auto* p = qobject_cast<TFrmProcFinanceiro*>(w)) {
                    p->edmes->setText(QStringLiteral("2"));
                    p->edano->setText(QString::number(ano));
                    p->bt1->click();
                } else if (auto* e = qobject_cast<TFrmRelCCImp*>(w)) {
                    sobOExtrato = QStringList{f->EdEnt[1]->text(), f->edSld[11]->text()};
                    e->close();
                }
            }
        });
        telas.start();
        f->btrelatorio->click();
        telas.stop();
        // Under the statement, February shows the 300 and December 1000 + 500 - 200 + 300 =
        // 1.600,00.
        QCOMPARE(sobOExtrato, (QStringList{"300,00", "1.600,00"}));
        QCOMPARE(conta("SELECT cred2 FROM contascorrente_saldo WHERE conta = 'BB'"), 300);
        QCOMPARE(f->EdEnt[1]->text(), QStringLiteral("300,00"));
        QCOMPARE(f->edSld[1]->text(), QStringLiteral("1.600,00"));
        f->btalterar->click();
        f->EdSaldoAnt->setText(QStringLiteral("2.000,00"));
        f->btgravar->click();
        // The later Gravar raises no third message, so the year as processed is written rather
        // than refused as changed at another station.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(SaldoAnoConta("BB", QString::number(ano)).saldoAnt, reais(2000));
    }
};

QUORVEL_TEST_MAIN(TstContasCorrentes)
#include "tst_contascorrentes.moc"
