/*
 * Tests the employee record functions (loan account, absences, overtime), the copy of a supplier
 * into clients, and setting a producer's branch, against a test database. Employees are
 * fornecedores rows of type 'F', and user ANA is created and set as the session user before any of
 * them. Nearly every write is expected to add exactly one rastro row. ultimoRastro reads that row
 * and then empties the table, so each test drains rastro after every write or the next check sees
 * extra rows. ANA's and BETO's codes are shared, and the balances in emprestimoSaldos assume no
 * earlier loans for them.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/core/Fornecedores.h"
#include "registries/core/RegistrosFuncionario.h"

#include <QSqlQuery>
#include <QtTest>

// An employee's loan account, absences and overtime, with their audit rows; the copy into clients.
class TstRegistrosFuncionario : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Codes of the two employees created in initTestCase.
    int m_ana = 0, m_beto = 0;

    // Inserts an active supplier row of type 'F' and returns its generated code.
    static int funcionario(const QString& nome) {
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (nome, tipo, ativo) VALUES (?, 'F', 'S')"),
                     {nome});
        return int(Sql::ultimoId());
    }
    // The text is dereferenced without a check, so only money text that parses is passed.
    static Dinheiro reais(const char* texto) { return *Dinheiro::deTexto(QString::fromLatin1(texto)); }
    // Running balance of each loan entry, in the order LancamentosEmprestimo returns them.
    static QStringList saldos(int f) {
        QStringList r;
        for (const LancamentoEmprestimo& l : LancamentosEmprestimo(f))
            r << l.saldo.formata();
        return r;
    }
    // The audit row fields that the tests compare.
    struct Rastro {
        QString historico, obs;
        int favorecido = 0;
        double valor = 0;
    };
    // The one audit row written since the last call (then cleared).
    static Rastro ultimoRastro(const QString& rotina, const QString& operacao) {
        // Reads every audit row and keeps the last one matching the routine and operation.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT historico, obs, favorecido, valor, rotina, operacao "
                                        "FROM rastro"));
        Rastro r;
        int n = 0;
        while (q.next()) {
            ++n;
            if (q.value(4).toString() == rotina && q.value(5).toString() == operacao)
                r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toDouble()};
        }
        // Empties rastro so the next call sees only rows written after this one.
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        // When the count is not one, historico becomes a marker such as "<2 rows>", so any
        // historico comparison fails and shows the count.
        if (n != 1)
            r.historico = QStringLiteral("<%1 rows>").arg(n);
        return r;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, rh) VALUES ('ANA', '', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ana = funcionario(QStringLiteral("ANA LIMA"));
        m_beto = funcionario(QStringLiteral("BETO"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Two credits of 100,00 and a debit of 50,10 give balances 100,00, 200,00 and 149,90.
    void emprestimoSaldos() {
        const QDate d(2024, 3, 10);
        QCOMPARE(IncluiEmprestimo(m_ana, "ANA LIMA", d, true, reais("100,00"), m_ctx).formata(),
                 QStringLiteral("100,00"));
        QCOMPARE(ultimoRastro("EMPRESTIMO", "I").obs, QStringLiteral("CREDITO"));
        IncluiEmprestimo(m_ana, "ANA LIMA", d, true, reais("100,00"), m_ctx);
        QCOMPARE(ultimoRastro("EMPRESTIMO", "I").obs, QStringLiteral("CREDITO"));
        IncluiEmprestimo(m_ana, "ANA LIMA", d, false, reais("50,10"), m_ctx);
        const Rastro r = ultimoRastro("EMPRESTIMO", "I");
        QCOMPARE(r.historico, QStringLiteral("ANA LIMA"));
        QCOMPARE(r.obs, QStringLiteral("DEBITO"));
        QCOMPARE(r.favorecido, m_ana);
        QCOMPARE(r.valor, 50.10);
        QCOMPARE(saldos(m_ana), (QStringList{"100,00", "200,00", "149,90"}));
        const QList<LancamentoEmprestimo> l = LancamentosEmprestimo(m_ana);
        // A debit entry leaves credito NULL in the table, which reads as zero in the list.
        QVERIFY(l[2].credito.zero());
        QCOMPARE(l[2].debito.formata(), QStringLiteral("50,10"));
        QVERIFY(Sql::valor(QStringLiteral("SELECT credito FROM emprestimos WHERE codigo = ?"), {l[2].codigo})
                    .isNull());

        // Another employee starts from 0.
        QCOMPARE(IncluiEmprestimo(m_beto, "BETO", d, false, reais("10,00"), m_ctx).formata(),
                 QStringLiteral("-10,00"));
        QCOMPARE(ultimoRastro("EMPRESTIMO", "I").historico, QStringLiteral("BETO"));

        // Deleting the second entry recomputes the later balance; other employees' rows stay.
        QVERIFY(!ExcluiEmprestimo(m_beto, "BETO", l[1], m_ctx));
        // Removing the second 100,00 credit turns the last balance 149,90 into 49,90.
        QVERIFY(ExcluiEmprestimo(m_ana, "ANA LIMA", l[1], m_ctx));
        QCOMPARE(saldos(m_ana), (QStringList{"100,00", "49,90"}));
        QCOMPARE(saldos(m_beto), (QStringList{"-10,00"}));
        // The delete's audit row records the removed entry as a credit of 100.
        const Rastro e = ultimoRastro("EMPRESTIMO", "E");
        QCOMPARE(e.obs, QStringLiteral("CREDITO"));
        QCOMPARE(e.valor, 100.0);
        // The next entry follows the recomputed balance.
        QCOMPARE(IncluiEmprestimo(m_ana, "ANA LIMA", d, true, reais("0,10"), m_ctx).formata(),
                 QStringLiteral("50,00"));
        // Drains this insert's audit row so later tests start with rastro empty.
        ultimoRastro("EMPRESTIMO", "I");
    }

    // A loan entry deleted from the list after another station (the mariadb client) changed it or deleted
    // it: refused, nothing written. Its running balance rebuilt meanwhile (the delete of an earlier
    // entry) is the program's own work, and the delete goes through, as it does with nothing done.
    void exclusaoDoEmprestimoListado_data() {
        // outra is SQL run by a separate client, with %1 the database name and %2 the entry code;
        // recusa is the expected refusal message, empty when the delete must go through.
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("nada") << QString() << QString();
        QTest::newRow("saldo refeito")
            << "UPDATE %1.emprestimos SET saldo = saldo - 100 WHERE codigo = %2" << QString();
        QTest::newRow("valor mudado")
            << "UPDATE %1.emprestimos SET credito = 999 WHERE codigo = %2"
            << "O empréstimo de 10/03/2024 foi alterado em outra estação: consulte-o de novo.";
        QTest::newRow("excluído") << "DELETE FROM %1.emprestimos WHERE codigo = %2"
                                  << "O empréstimo de 10/03/2024 foi excluído em outra estação.";
    }
    void exclusaoDoEmprestimoListado() {
        QFETCH(QString, outra);
        QFETCH(QString, recusa);
        // A new employee per data row keeps each row's single entry apart from the others.
        const int f = funcionario(QStringLiteral("CAIO"));
        IncluiEmprestimo(f, "CAIO", QDate(2024, 3, 10), true, reais("100,00"), m_ctx);
        ultimoRastro("EMPRESTIMO", "I");
        // Snapshot of the entry as listed, taken before the other client acts.
        const LancamentoEmprestimo listado = LancamentosEmprestimo(f).first();
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(listado.codigo)), 0);
        const int antes =
            conta(QStringLiteral("SELECT COUNT(*) FROM emprestimos WHERE funcionario = ?"), {f});
        QString recusado;
        // A refusal arrives as a RegistroAlterado exception, and its message is kept for the
        // comparison.
        try {
            QVERIFY(ExcluiEmprestimo(f, "CAIO", listado, m_ctx));
        } catch (const RegistroAlterado& r) {
            recusado = r.mensagem();
        }
        QCOMPARE(recusado, recusa);
        // An accepted delete removes the only entry, so the count is 0; a refusal leaves the count
        // unchanged.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM emprestimos WHERE funcionario = ?"), {f}),
                 recusa.isEmpty() ? 0 : antes);
        // Only an accepted delete writes an audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), recusa.isEmpty() ? 1 : 0);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    void faltas() {
        const QDate d(2024, 4, 2);
        // Quantity 1 with no reason is recorded as type F, and historico joins the name and the
        // quantity text.
        IncluiFalta(m_ana, "ANA LIMA", d, 1, "1", QString(), m_ctx);
        Rastro r = ultimoRastro("FALTAS", "I");
        QCOMPARE(r.historico, QStringLiteral("ANA LIMA - 1"));
        QCOMPARE(r.obs, QStringLiteral("F"));
        // Giving a reason makes the type FJ, and the audit obs becomes "FJ - " followed by the
        // reason.
        IncluiFalta(m_ana, "ANA LIMA", d.addDays(1), 0.5, "0,5", "CONSULTA MEDICA", m_ctx);
        r = ultimoRastro("FALTAS", "I");
        QCOMPARE(r.historico, QStringLiteral("ANA LIMA - 0,5"));
        QCOMPARE(r.obs, QStringLiteral("FJ - CONSULTA MEDICA"));
        const QList<Falta> l = FaltasFuncionario(m_ana);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].tipo, QStringLiteral("F"));
        QVERIFY(l[0].obs.isEmpty());
        QCOMPARE(l[1].tipo, QStringLiteral("FJ"));
        QCOMPARE(l[1].qtd, 0.5);
        // Deleting writes an audit row with the same historico and obs as the insert.
        QVERIFY(ExcluiFalta(m_ana, "ANA LIMA", l[1].codigo, m_ctx));
        r = ultimoRastro("FALTAS", "E");
        QCOMPARE(r.historico, QStringLiteral("ANA LIMA - 0,5"));
        QCOMPARE(r.obs, QStringLiteral("FJ - CONSULTA MEDICA"));
        QCOMPARE(FaltasFuncionario(m_ana).size(), 1);
    }

    void horasExtras() {
        // The audit obs holds the date as dd/MM/yyyy.
        IncluiHoraExtra(m_beto, "BETO", QDate(2024, 5, 6), 2.25, "2,25", m_ctx);
        Rastro r = ultimoRastro("Horas Extras", "I");
        QCOMPARE(r.historico, QStringLiteral("BETO - 2,25"));
        QCOMPARE(r.obs, QStringLiteral("06/05/2024"));
        const QList<HoraExtra> l = HorasExtrasFuncionario(m_beto);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].qtd, 2.25);
        // The entry belongs to BETO, so deleting it under ANA's code is refused.
        QVERIFY(!ExcluiHoraExtra(m_ana, "ANA LIMA", l[0].codigo, m_ctx));
        QVERIFY(ExcluiHoraExtra(m_beto, "BETO", l[0].codigo, m_ctx));
        r = ultimoRastro("Horas Extras", "E");
        QCOMPARE(r.historico, QStringLiteral("BETO - 2,25"));
        QCOMPARE(r.obs, QStringLiteral("06/05/2024"));
        QVERIFY(HorasExtrasFuncionario(m_beto).isEmpty());
    }

    void copiaEmCliente() {
        DadosFornecedor f;
        f.tipo = QStringLiteral("F");
        f.nome = QStringLiteral("CARLOS D'AVILA");
        f.cpf = QStringLiteral("11144477735");
        f.rg = QStringLiteral("1234567");
        f.cidade = QStringLiteral("CAMPINAS");
        // A person's rg goes into ie_rg, and the audit row has no favorecido.
        QVERIFY(CopiaFornecedorEmCliente(f, m_ctx));
        const Rastro r = ultimoRastro("CLIENTE", "I");
        QCOMPARE(r.historico, f.nome);
        QCOMPARE(r.favorecido, 0);
        QCOMPARE(r.obs, QStringLiteral("Cliente Inserido Via Cad. Fornecedor"));
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT nome, ie_rg, cidade FROM clientes WHERE cnpj_cpf = ?"), {f.cpf});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), f.nome);
        QCOMPARE(q.value(1).toString(), f.rg);
        QCOMPARE(q.value(2).toString(), f.cidade);
        // Already a client: nothing written.
        QVERIFY(!CopiaFornecedorEmCliente(f, m_ctx));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE cnpj_cpf = ?"), {f.cpf}).toInt(),
            1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM rastro")).toInt(), 0);
        // A company goes by its CNPJ and state registration.
        DadosFornecedor j;
        j.tipo = QStringLiteral("J");
        j.nome = QStringLiteral("PAPEIS LTDA");
        j.cnpj = QStringLiteral("11222333000181");
        j.ie = QStringLiteral("ISENTO");
        j.cpf = f.cpf;
        QVERIFY(CopiaFornecedorEmCliente(j, m_ctx));
        ultimoRastro("CLIENTE", "I");
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT ie_rg FROM clientes WHERE cnpj_cpf = ?"), {j.cnpj}).toString(),
            j.ie);
    }

    void filialDoProdutor() {
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome) VALUES ('MATRIZ'), ('CENTRO')"));
        const int centro =
            Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE nome = 'CENTRO'")).toInt();
        // The producer as a list shows it now.
        const auto beto = [this] {
            // Reloads BETO's supplier row on each call, so every call passes the current data.
            return CarregaRegistro(QStringLiteral("fornecedores"), "codigo", m_beto);
        };
        // The branch is looked up by name, and its code is stored in the employee's empresa
        // column.
        QVERIFY(DefineFilialProdutor(beto(), QStringLiteral("CENTRO")));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT empresa FROM fornecedores WHERE codigo = ?"), {m_beto}).toInt(),
            centro);
        // A name with a quote and an OR clause matches no branch, so the call fails and empresa
        // keeps the earlier value.
        QVERIFY(!DefineFilialProdutor(beto(), QStringLiteral("CENTRO' OR '1'='1")));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT empresa FROM fornecedores WHERE codigo = ?"), {m_beto}).toInt(),
            centro);
    }
};

QUORVEL_QTEST_MAIN(TstRegistrosFuncionario)
#include "tst_registrosfuncionario.moc"
