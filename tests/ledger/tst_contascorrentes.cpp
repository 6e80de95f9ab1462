#include "ContextoSessao.h"
#include "Sql.h"
#include "TestSupport.h"
#include "ledger/core/ContasCorrentes.h"

#include <QSqlRecord>

namespace {

int conta(const QString& sql, const QVariantList& v = {}) {
    return Sql::valor(sql, v).toInt();
}

void limpa() {
    Sql::executa("DELETE FROM contascorrente");
    Sql::executa("DELETE FROM contascorrente_saldo");
    Sql::executa("DELETE FROM rastro");
}

void insereConta(const QString& codigo, const QString& descricao) {
    Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES (?, ?)", {codigo, descricao});
}

// A year row with an opening balance and some months: {mês, crédito, débito}.
void insereAno(const QString& codigo, const QString& ano, const QVariant& saldoAnt,
               const QList<std::tuple<int, double, double>>& meses = {}) {
    Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt) VALUES (?, ?, ?)", {codigo, ano, saldoAnt});
    for (const auto& [mes, cred, deb] : meses)
        Sql::executa(QStringLiteral("UPDATE contascorrente_saldo SET cred%1 = ?, deb%1 = ? WHERE conta = ? AND ano = ?")
                         .arg(mes),
                     {cred, deb, codigo, ano});
}

QStringList rastros() {
    QSqlQuery q = Sql::executa("SELECT operador, rotina, operacao, historico FROM rastro ORDER BY historico");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join('|');
    return r;
}

Dinheiro reais(double v) {
    return Dinheiro::deDouble(v);
}

} // namespace

class TstContasCorrentes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() { limpa(); }

    // --- The month-end balance rule -----------------------------------------------------------------

    void saldoFimMes() {
        MovimentoAno a;
        a.saldoAnt = reais(1000);
        a.cred[0] = reais(500);
        a.deb[0] = reais(200);
        QCOMPARE(SaldoFimMes(a, 0), reais(1000));
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(SaldoFimMes(a, m), reais(1300));
        a.cred[2] = reais(0.1);
        a.deb[11] = reais(2000.2);
        QCOMPARE(SaldoFimMes(a, 2), reais(1300));
        QCOMPARE(SaldoFimMes(a, 3), reais(1300.1));
        QCOMPARE(SaldoFimMes(a, 12), reais(-700.1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, SaldoFimMes(a, 13));
    }

    // Empty columns count as 0; no row gives zeros everywhere.
    void anoDoBanco() {
        insereAno("BB", "2025", QVariant(), {{1, 500, 200}});
        Sql::executa("UPDATE contascorrente_saldo SET deb1 = NULL WHERE conta = 'BB'");
        const MovimentoAno a = SaldoAnoConta("BB", "2025");
        QCOMPARE(a.saldoAnt, Dinheiro());
        QCOMPARE(a.cred[0], reais(500));
        QCOMPARE(a.deb[0], Dinheiro());
        QCOMPARE(SaldoFimMes(a, 12), reais(500));
        const MovimentoAno vazio = SaldoAnoConta("BB", "2024");
        for (int m = 0; m <= 12; ++m)
            QCOMPARE(SaldoFimMes(vazio, m), Dinheiro());
        QCOMPARE(SaldoFimMes(SaldoAnoConta("BB", "25"), 12), Dinheiro());
    }

    // --- Loads --------------------------------------------------------------------------------------

    void carregaComoATelaMostra() {
        Sql::executa("INSERT INTO contascorrente (conta, descricao, carteira, N_Numero, convenio, banco, agencia, "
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
        QVERIFY(!CarregaContaCorrente("ZZ"));
        QCOMPARE(CodigosContasCorrentes(), QStringList({"BB", "CX"}));
    }

    // --- Saves --------------------------------------------------------------------------------------

    void novaContaComSaldo() {
        ContaCorrente c;
        c.conta = "ITAU12"; // cut to 5
        c.descricao = "ITAU";
        c.banco = "341";
        c.nNumero = "1.500,5";
        c.agenciad = "x";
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

    void recusas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        QTest::newRow("sem conta") << "conta" << "" << true << "Preencha a Conta e a Descrição" << int(CampoConta::Conta);
        QTest::newRow("sem descrição") << "descricao" << " " << true << "Preencha a Conta e a Descrição"
                                       << int(CampoConta::Descricao);
        QTest::newRow("carteira") << "carteira" << "1A" << true << "'1A' não é um número inteiro válido no campo Carteira"
                                  << int(CampoConta::Carteira);
        QTest::newRow("convênio") << "convenio" << "2,5" << false
                                  << "'2,5' não é um número inteiro válido no campo Convênio" << int(CampoConta::Convenio);
        QTest::newRow("banco") << "banco" << "X" << true << "'X' não é um número inteiro válido no campo Banco"
                               << int(CampoConta::Banco);
        QTest::newRow("agência") << "agencia" << "99999999999" << true
                                 << "'99999999999' não é um número inteiro válido no campo Agência"
                                 << int(CampoConta::Agencia);
        QTest::newRow("c.corrente") << "contacorrente" << "12-3" << false
                                    << "'12-3' não é um número inteiro válido no campo C.Corrente"
                                    << int(CampoConta::ContaBanco);
        QTest::newRow("n.número") << "nNumero" << "abc" << true << "'abc' não é um número válido no campo N.Número"
                                  << int(CampoConta::NossoNumero);
        QTest::newRow("saldo") << "saldo" << "abc" << true << "'abc' não é um valor válido no campo Anterior R$"
                               << int(CampoConta::SaldoAnt);
        QTest::newRow("ano") << "ano" << "20A5" << false << "'20A5' não é um ano válido no campo Ano"
                             << int(CampoConta::Ano);
        QTest::newRow("conta existente") << "conta" << "BB" << true << "Conta Corrente já Cadastrada"
                                         << int(CampoConta::Conta);
    }
    // Each refusal names its field and writes nothing, audit row included.
    void recusas() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, novo);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        insereConta("BB", "BANCO DO BRASIL");
        ContaCorrente c;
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
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente WHERE descricao = 'DESCRICAO'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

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
        QVERIFY(GravaContaCorrente(c, false, "-3", "2026", "ANA").gravado);
        const MovimentoAno a = SaldoAnoConta("BB", "2025");
        QCOMPARE(a.saldoAnt, reais(2500.75));
        QCOMPARE(a.cred[0], reais(50));
        QCOMPARE(SaldoAnoConta("BB", "2026").saldoAnt, reais(-3));
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL", "ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL",
                                         "ANA|CONTAS CORRENTE|A|BB BANCO DO BRASIL"}));
    }

    // A statement that fails after the account was written leaves nothing: no account, no audit row.
    void falhaNoMeioNaoDeixaNada() {
        const QString banco = TestSupport::nomeBanco();
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("CREATE TRIGGER `%1`.recusa_saldo BEFORE INSERT ON `%1`.contascorrente_saldo "
                                    "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'")
                         .arg(banco)),
                 0);
        ContaCorrente c;
        c.conta = "BB";
        c.descricao = "BANCO";
        bool lancou = false;
        try {
            GravaContaCorrente(c, true, "10", "2025", "ANA");
        } catch (const ErroBanco&) {
            lancou = true;
        }
        TestSupport::executaCliente(QStringLiteral("DROP TRIGGER `%1`.recusa_saldo").arg(banco));
        QVERIFY(lancou);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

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
        insereConta("BB", "BANCO");
        insereAno("BB", "2025", 1000.0, {{1, 500, 200}});
        // Next year's row already held months: they go.
        insereAno("BB", "2026", 5.0, {{2, 9, 9}});
        QCOMPARE(IniciaExercicio("BB", "2025", "ANA"), reais(1300));
        QCOMPARE(IniciaExercicio("BB", "2025", "ANA"), reais(1300)); // twice: replaced again
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2026'"), 1);
        const MovimentoAno a = SaldoAnoConta("BB", "2026");
        QCOMPARE(a.saldoAnt, reais(1300));
        QCOMPARE(a.cred[1], Dinheiro());
        QVERIFY(Sql::valor("SELECT cred2 FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2026'").isNull());
        QCOMPARE(SaldoAnoConta("BB", "2025").saldoAnt, reais(1000)); // the year itself untouched
        QCOMPARE(rastros(), QStringList({"ANA|CONTAS CORRENTE|A|BB - Inicio do Novo Ano Contábil",
                                         "ANA|CONTAS CORRENTE|A|BB - Inicio do Novo Ano Contábil"}));

        // Without a row for the year, the next year starts at 0.
        QCOMPARE(IniciaExercicio("BB", "2030", "ANA"), Dinheiro());
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE conta = 'BB' AND ano = '2031' AND "
                       "SaldoAnt = 0"),
                 1);
    }
};

QUORVEL_TEST_MAIN(TstContasCorrentes)
#include "tst_contascorrentes.moc"
