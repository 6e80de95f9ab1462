/*
 * Exercises the producer-account module against a throwaway database that initTestCase creates and
 * fills with one insurer, two insured people, two producers and two current accounts, whose ids
 * the helpers then read. init empties the entry, movement, audit, payable and payment-key tables
 * and drops the tr_falha trigger, so every test starts from the same registry with no entries. The
 * helper entrada writes raw conta_produtor rows straight through SQL, while debito builds a form
 * entry that tests pass to GravaLancamentoConta and the other commands. Each test then checks the
 * rows left in conta_produtor, rastro, docpagar, financeiro and lancamento_pagamento, most of them
 * driven by a matching _data table.
 */
#include "TestSupport.h"
#include "commissions/core/ContaProdutor.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"

#include <QScopeGuard>
#include <QtTest>

// The producer account: list filters, the manual entry with its payment, the grid commands, the receipt.
class TstContaProdutor : public QObject {
    Q_OBJECT
    int m_joao = 0, m_maria = 0, m_alfa = 0, m_fulano = 0, m_ciclano = 0;

    // Inserts a raw entry with producao 7, proposta 'P1' and the insurer m_alfa, and returns its
    // codigo through Sql::ultimoId, so no other insert may run in between. A zero credito or
    // debito is bound as a null QVariant, so entrada(..., 100, 0, ...) stores debito as NULL
    // rather than 0.
    int entrada(int vendedor, const QDate& data, double credito, double debito, int segurado,
                const QString& historico = QStringLiteral("Pgto Com. Parc. 1")) {
        Sql::executa(
            "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, "
            "debito, proposta) VALUES (7, ?, ?, ?, ?, ?, ?, ?, 'P1')",
            {data, segurado, m_alfa, vendedor, historico, credito ? QVariant(credito) : QVariant(),
             debito ? QVariant(debito) : QVariant()});
        return int(Sql::ultimoId());
    }
    // Builds a valid entry for producer m_joao and the insured m_fulano, dated 2024-03-01, with
    // the amount typed in the form's format "1.500,00" that the tests expect stored as 1500.
    // Callers set e.credito themselves when they need a credit rather than the advance this
    // returns.
    EntradaContaProdutor debito(const QString& pagamento, const QString& cheque,
                                const QString& contaCorrente) {
        EntradaContaProdutor e;
        e.data = QDate(2024, 3, 1);
        e.vendedor = m_joao;
        e.segurado = m_fulano;
        e.nomeSegurado = QStringLiteral("FULANO DE TAL");
        e.seguradora = m_alfa;
        e.valor = QStringLiteral("1.500,00");
        e.historico = QStringLiteral("Adiantamento");
        e.pagamento = pagamento;
        e.cheque = cheque;
        e.conta = contaCorrente;
        return e;
    }

private slots:
    // Registered rows outlive init, which only clears entries. The producer m_joao is the one with
    // a CPF and tipocc 'S', which recibo checks as "CPF: 123.456.789-01" and as the account kind
    // "Corrente", and razaosocial is the payer named in the receipt text.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')");
        m_alfa = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')");
        m_fulano = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('CICLANO 100%')");
        m_ciclano = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao, cpf, tipocc) VALUES "
                     "('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', '12345678901', 'S')");
        m_joao = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'MARIA', 'MARIA', 'VEND')");
        m_maria = int(Sql::ultimoId());
        Sql::executa("UPDATE parametros SET razaosocial = 'CORRETORA QUORVEL LTDA'");
        // The accounts the debits move money on.
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), ('BCO', 'BANCO X')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Every row in the registry tables and in seguros survives this, so tests that insert policies
    // delete them themselves. Dropping tr_falha keeps gravaFalhaDesfazTudo's failing trigger from
    // breaking every later insert into docpagar.
    void init() {
        for (const char* t : {"conta_produtor", "financeiro", "rastro", "docpagar", "lancamento_pagamento"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa("DROP TRIGGER IF EXISTS tr_falha");
    }

    // lista inserts three entries for m_joao: FULANO with 100 on 5 March, CICLANO with a 30 debit
    // on 6 March, and FULANO again in April. With the producer and March as the period, "FUL"
    // matches by prefix (1) but "TAL" in the middle matches nothing (0). Without them, "TAL" is
    // matched anywhere and finds both FULANO rows (2). "_" finds 0 rows although, as a LIKE
    // wildcard, it would match all three, so the name is compared as literal text.
    void lista_data() {
        QTest::addColumn<bool>("comProdutor");
        QTest::addColumn<QString>("segurado");
        QTest::addColumn<int>("linhas");
        QTest::newRow("produtor e periodo") << true << QString() << 2;
        QTest::newRow("produtor, periodo, nome comeca") << true << QStringLiteral("FUL") << 1;
        QTest::newRow("produtor, periodo, nome no meio") << true << QStringLiteral("TAL") << 0;
        QTest::newRow("sem produtor, nome contem") << false << QStringLiteral("TAL") << 2;
        QTest::newRow("porcento literal") << false << QStringLiteral("100%") << 1;
        QTest::newRow("curinga nao casa") << false << QStringLiteral("_") << 0;
    }
    // When comProdutor is false the filter keeps its default producer and dates, so only the
    // insured name narrows the list.
    void lista() {
        QFETCH(bool, comProdutor);
        QFETCH(QString, segurado);
        QFETCH(int, linhas);
        entrada(m_joao, QDate(2024, 3, 5), 100, 0, m_fulano);
        entrada(m_joao, QDate(2024, 3, 6), 0, 30, m_ciclano);
        entrada(m_joao, QDate(2024, 4, 6), 50, 0, m_fulano); // outside the period
        FiltroConta f;
        if (comProdutor) {
            f.vendedor = m_joao;
            f.inicio = QDate(2024, 3, 1);
            f.fim = QDate(2024, 3, 31);
        }
        f.segurado = segurado;
        QCOMPARE(LinhasListaConta(f).size(), linhas);
    }

    // The audit history names the entry's kind and, when it has one, the insured person: never a
    // blank at its end.
    void historicoDoRastro_data() {
        QTest::addColumn<bool>("credito");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("historico");
        // An empty name gives the bare kind with no trailing blank. A debit with a name, "Dédito
        // FULANO DE TAL", is checked in gravaPagamento.
        QTest::newRow("credito com segurado") << true << "FULANO DE TAL"
                                              << "Crédito FULANO DE TAL";
        QTest::newRow("credito sem nome") << true << ""
                                          << "Crédito";
        QTest::newRow("debito sem nome") << false << ""
                                         << "Dédito";
    }
    // Each row registers an insured person with its own name, possibly empty, so that favorecido
    // picks out only this test's audit rows. The entry is written and then deleted, which should
    // leave two audit rows.
    void historicoDoRastro() {
        QFETCH(bool, credito);
        QFETCH(QString, nome);
        QFETCH(QString, historico);
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES (?)", {nome});
        // Empty payment, cheque and account give an entry that creates no payable or cash
        // movement, so only the audit text is under test.
        EntradaContaProdutor e = debito(QString(), QString(), QString());
        e.segurado = int(Sql::ultimoId());
        e.nomeSegurado = nome;
        e.credito = credito;
        const int codigo = GravaLancamentoConta(e, "ANA");
        QVERIFY(ExcluiLancamentoConta(codigo, {}, "ANA"));
        // Read back as stored: the database's comparison would take "Crédito " for "Crédito".
        const QStringList gravados =
            Sql::textos("SELECT CONCAT('[', historico, ']') FROM rastro WHERE rotina = 'CONTA_PRODUTOR' "
                        "AND favorecido = ? ORDER BY operacao DESC",
                        {e.segurado});
        // Both the insertion's and the deletion's audit rows must carry the same history text,
        // with nothing trailing it inside the brackets.
        QCOMPARE(gravados, QStringList({"[" + historico + "]", "[" + historico + "]"}));
    }

    // Only debits move money. A cheque debit opens one payable and no movement, a transfer debit
    // moves the chosen account, and a cash debit with no account moves CX. Credits create neither,
    // whatever the payment.
    void gravaPagamento_data() {
        QTest::addColumn<bool>("credito");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("contaCorrente");
        QTest::addColumn<int>("docs");
        QTest::addColumn<QString>("contaMovimento"); // empty: no movement
        QTest::newRow("debito em cheque") << false << "CHEQUE"
                                          << "BCO" << 1 << QString();
        QTest::newRow("debito por transferencia") << false << "TRANSFERÊNCIA"
                                                  << "BCO" << 0 << "BCO";
        // The empty account is not refused for cash, unlike the cheque in gravaRecusa, and the
        // movement falls on CX.
        QTest::newRow("debito em dinheiro sem conta") << false << "DINHEIRO" << QString() << 0 << "CX";
        QTest::newRow("credito em cheque") << true << "CHEQUE"
                                           << "BCO" << 0 << QString();
        QTest::newRow("credito por transferencia") << true << "TRANSFERÊNCIA"
                                                   << "BCO" << 0 << QString();
    }
    // Each case starts from empty tables, so the counts below are the whole effect of one
    // GravaLancamentoConta call.
    void gravaPagamento() {
        QFETCH(bool, credito);
        QFETCH(QString, pagamento);
        QFETCH(QString, contaCorrente);
        QFETCH(int, docs);
        QFETCH(QString, contaMovimento);
        EntradaContaProdutor e = debito(pagamento, "123", contaCorrente);
        e.credito = credito;
        const int codigo = GravaLancamentoConta(e, "ANA");
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
        // pgtoem keeps only the payment's first letter, so "CHEQUE" is stored as "C" and
        // "TRANSFERÊNCIA" as "T".
        QCOMPARE(Sql::valor("SELECT pgtoem FROM conta_produtor WHERE codigo = ?", {codigo}).toString(),
                 pagamento.left(1));
        // The typed "1.500,00" is stored as 1500 in credito or in debito, according to e.credito.
        QCOMPARE(
            Sql::valor(credito ? "SELECT credito FROM conta_produtor" : "SELECT debito FROM conta_produtor")
                .toDouble(),
            1500.0);
        QCOMPARE(
            conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' AND historico = ?",
                  {(credito ? QStringLiteral("Crédito ") : QStringLiteral("Dédito ")) + "FULANO DE TAL"}),
            1);
        // Even when a payable or a movement is also written, the audit table gets just this single
        // row.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 1);
        // The cheque's payable names the producer as fornecedor and the cheque number as doc, with
        // the full amount, type CH, vale 'N' and still open, since pgto is NULL.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar WHERE tipo = 'CH' AND doc = '123' AND fornecedor = ? "
                       "AND valor = 1500 AND pgto IS NULL AND vale = 'N'",
                       {m_joao}),
                 docs);
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), docs);
        if (contaMovimento.isEmpty()) {
            QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        } else {
            QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 1);
            // The movement's doc is the entry date as yyyyMMdd, here 20240301, and its description
            // uses the producer's nome, not his apelido "JOAO".
            QCOMPARE(
                conta(
                    "SELECT COUNT(*) FROM financeiro WHERE conta = ? AND doc = '20240301' AND tipo = 'D' "
                    "AND debito = 1500 AND historico = 'Vlr ref pagto JOAO DA SILVA' AND data = '2024-03-01'",
                    {contaMovimento}),
                1);
        }
    }

    // Deleting an entry takes what it paid with, found by the key written beside it, never a movement
    // that only looks like it (the payment run's of the same producer and day, the same description and
    // amount): the cash movement, the cheque's payable while open. A cheque already paid refuses the
    // deletion; an entry written before the key, or whose movement is gone, goes alone.
    void excluiLevaOPagamento_data() {
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("antes"); // run before the deletion
        QTest::addColumn<bool>("bruto");    // deleted from the raw entries' grid
        QTest::addColumn<bool>("recusa");
        QTest::addColumn<bool>("ficaPagamento"); // the advance's movement or cheque stays
        QTest::newRow("transferência") << "TRANSFERÊNCIA" << QString() << false << false << false;
        QTest::newRow("dinheiro, grade bruta") << "DINHEIRO" << QString() << true << false << false;
        QTest::newRow("cheque em aberto") << "CHEQUE" << QString() << false << false << false;
        QTest::newRow("cheque pago") << "CHEQUE"
                                     << "UPDATE docpagar SET pgto = '2024-03-05', valorpago = 1500" << false
                                     << true << true;
        QTest::newRow("anterior à chave") << "TRANSFERÊNCIA"
                                          << "DELETE FROM lancamento_pagamento" << false << false << true;
        QTest::newRow("movimento já excluído")
            << "TRANSFERÊNCIA"
            << "DELETE FROM financeiro WHERE codigo = (SELECT movimento FROM lancamento_pagamento)" << false
            << false << false;
    }
    // Each case writes the decoy movement first and then the advance, so a wrong match would
    // delete the decoy and the sums below would differ.
    void excluiLevaOPagamento() {
        QFETCH(QString, pagamento);
        QFETCH(QString, antes);
        QFETCH(bool, bruto);
        QFETCH(bool, recusa);
        QFETCH(bool, ficaPagamento);
        // Cheque cases also use BCO here, but they have no movement, so this only names where the
        // decoy goes.
        const QString contaCaixa = pagamento == "DINHEIRO" ? QStringLiteral("CX") : QStringLiteral("BCO");
        const bool cheque = pagamento == "CHEQUE";
        // The day's payment run paid the same producer the same amount from the same account.
        Sql::executa("INSERT INTO financeiro (conta, data, doc, historico, tipo, debito) VALUES "
                     "(?, '2024-03-01', '20240301', 'Vlr ref pagto JOAO DA SILVA', 'D', 1500)",
                     {contaCaixa});
        // Cash is written without an account so that GravaLancamentoConta picks CX itself, as in
        // gravaPagamento.
        const int codigo = GravaLancamentoConta(
            debito(pagamento, "123", pagamento == "DINHEIRO" ? QString() : "BCO"), "ANA");
        if (!antes.isEmpty())
            Sql::executa(antes);
        // True only when the advance's own movement still sits beside the decoy, two rows of 1500
        // on the account. It is false for cheques and for the "movimento já excluído" case, whose
        // movement was removed by the antes statement.
        const bool movimentoAntes =
            !cheque &&
            conta("SELECT COUNT(*) FROM financeiro WHERE debito = 1500 AND conta = ?", {contaCaixa}) == 2;
        // The refusal is thrown as ErroEntradaConta naming the cheque number, and it must leave
        // the entry, its payable and the audit table as they were.
        if (recusa) {
            try {
                ExcluiLancamentoConta(codigo, {}, "ANA");
                QFAIL("excluído com o cheque pago");
            } catch (const ErroEntradaConta& e) {
                QCOMPARE(e.texto(),
                         QStringLiteral("O cheque 123 deste lançamento já está baixado em Documentos "
                                        "a Pagar: cancele primeiro a baixa desse documento."));
            }
            QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
            QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), 1);
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'"), 0);
            return;
        }
        QVERIFY(bruto ? ExcluiLancamentoBruto(codigo, {}, "ANA") : ExcluiLancamentoConta(codigo, {}, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM lancamento_pagamento"), 0);
        // The account's money: the run's 1.500,00, and the advance's only when it stays.
        const double esperado = 1500.0 + (!cheque && ficaPagamento && movimentoAntes ? 1500.0 : 0.0);
        QCOMPARE(Sql::valor("SELECT COALESCE(SUM(debito), 0) FROM financeiro WHERE conta = ?", {contaCaixa})
                     .toDouble(),
                 esperado);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE conta <> ?", {contaCaixa}), 0);
        // Among the cases that reach this point, the open cheque's payable is always taken, so
        // this expects 0 for every one of them.
        QCOMPARE(conta("SELECT COUNT(*) FROM docpagar"), cheque && ficaPagamento ? 1 : 0);
        // One audit row for the entry, one for each thing that went with it.
        const int levados = (!cheque && !ficaPagamento && movimentoAntes ? 1 : 0) + (cheque ? 1 : 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'"), 1 + levados);
    }

    // Each row spoils one field of an otherwise valid cheque debit and names the exact message
    // expected, with the typed text quoted back to the user.
    void gravaRecusa_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("taxa") << "comissao"
                              << "abc"
                              << "'abc' não é uma taxa válida no campo Com % (use a vírgula: 1,5)";
        QTest::newRow("valor vazio") << "valor"
                                     << ""
                                     << "'' não é um valor válido no campo Valor (use a vírgula: 1.500,00)";
        QTest::newRow("valor negativo")
            << "valor"
            << "-100"
            << "'-100' não é um valor válido no campo Valor (não pode ser negativo)";
        QTest::newRow("parcela") << "parcelas"
                                 << "1,5"
                                 << "'1,5' não é um número inteiro válido no campo Parcelas";
        // With payment CHEQUE the cheque number and the current account are required, while cash
        // accepts an empty account.
        QTest::newRow("cheque vazio") << "cheque"
                                      << ""
                                      << "Digite o Nº do Cheque";
        QTest::newRow("sem conta") << "conta"
                                   << ""
                                   << "Escolha a Conta Corrente";
        QTest::newRow("sem data") << "data"
                                  << ""
                                  << "Data Inválida!";
    }
    // Only the named field is changed. For "data" the row's text is ignored and the date is set to
    // an invalid QDate.
    void gravaRecusa() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        EntradaContaProdutor e = debito("CHEQUE", "123", "BCO");
        if (campo == "comissao")
            e.comissao = texto;
        if (campo == "valor")
            e.valor = texto;
        if (campo == "parcelas")
            e.parcelas = texto;
        if (campo == "cheque")
            e.cheque = texto;
        if (campo == "conta")
            e.conta = texto;
        if (campo == "data")
            e.data = QDate();
        try {
            GravaLancamentoConta(e, "ANA");
            QFAIL("saved");
        } catch (const ErroEntradaConta& x) {
            QCOMPARE(x.texto(), mensagem);
        }
        // A refused entry must write nothing at all: no entry, no audit row and no payable.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor") + conta("SELECT COUNT(*) FROM rastro") +
                     conta("SELECT COUNT(*) FROM docpagar"),
                 0);
    }

    // A refused payable undoes the entry and its audit row.
    void gravaFalhaDesfazTudo() {
        // The trigger makes every insert into docpagar fail with SQLSTATE 45000, so the cheque
        // debit fails at its payable and surfaces as ErroBanco, not as a validation error. The
        // zero counts show that nothing written before that point stays.
        Sql::executa("CREATE TRIGGER tr_falha BEFORE INSERT ON docpagar FOR EACH ROW "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaLancamentoConta(debito("CHEQUE", "123", "BCO"), "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor") + conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Three raw entries are made: a credit of 150, an ordinary debit of 30 named "ANTECIPAÇÃO
    // PME", and a 500 payment debit with no insured person and the history "Pagto de Comissão". Of
    // the four movements, only the first matches the payment on account, doc, description and
    // amount. The others differ in the description's suffix, in doc, or in account and amount.
    void comandos() {
        const int credito = entrada(m_joao, QDate(2024, 3, 5), 150, 0, m_fulano);
        const int debitoComum = entrada(m_joao, QDate(2024, 3, 6), 0, 30, m_fulano, "ANTECIPAÇÃO PME");
        const int pagto = entrada(m_joao, QDate(2024, 3, 1), 0, 500, 0, "Pagto de Comissão");
        Sql::executa("INSERT INTO financeiro (conta, data, doc, historico, tipo, debito) VALUES "
                     "('BCO', '2024-03-01', '20240301', 'Vlr ref pagto JOAO DA SILVA', 'D', 500), "
                     "('BCO', '2024-03-01', '20240301', 'Vlr ref pagto JOAO DA SILVA JR', 'D', 500), "
                     "('BCO', '2024-03-01', '20240302', 'Vlr ref pagto JOAO DA SILVA', 'D', 500), "
                     "('CX', '2024-03-01', '20240301', 'Vlr ref pagto JOAO DA SILVA', 'D', 120)");

        // F2: the policy code (a registered one), noting the previous one.
        Sql::executa("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) "
                     "VALUES (42, 0, 'P42', ?, ?, '2024-03-01')",
                     {m_alfa, m_joao});
        // init does not clear seguros, so the guard deletes policy 42 when the test returns,
        // including on a failed check.
        const auto semProposta = qScopeGuard([] { Sql::executa("DELETE FROM seguros WHERE codigo = 42"); });
        // The previous value in the audit row is 7, the producao that entrada writes on every raw
        // entry.
        AlteraSeguroLancamento(credito, {}, "42", "ANA");
        QCOMPARE(conta("SELECT producao FROM conta_produtor WHERE codigo = ?", {credito}), 42);
        QCOMPARE(Sql::valor("SELECT obs FROM rastro WHERE historico = 'Seguro Atual: 42'").toString(),
                 QStringLiteral("Seguro Anterior: 7"));
        // A code that is not a number is refused with ErroEntradaConta.
        QVERIFY_THROWS_EXCEPTION(ErroEntradaConta, AlteraSeguroLancamento(credito, {}, "4x", "ANA"));

        // F3: only a payment entry, and only its own movement.
        QVERIFY(!AlteraDebitoPagamento(debitoComum, {}, "10,00", "ANA"));
        // The ordinary debit returns false and keeps its 30, while the "Pagto de Comissão" entry
        // is accepted.
        QVERIFY(AlteraDebitoPagamento(pagto, {}, "450,00", "ANA"));
        QCOMPARE(Sql::valor("SELECT debito FROM conta_produtor WHERE codigo = ?", {pagto}).toDouble(), 450.0);
        // Exactly one movement becomes 450: the exact match. The "JR" description, the other doc
        // and the CX row all keep their amounts.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE debito = 450"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE debito = 450 AND historico = "
                       "'Vlr ref pagto JOAO DA SILVA' AND doc = '20240301'"),
                 1);
        // An advance paid in cash that day has the same document and description, not the payment's amount.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE conta = 'CX' AND debito = 120"), 1);
        // With the CX row gone, financeiro holds the three BCO rows, which is what the total of 3
        // further down relies on.
        Sql::executa("DELETE FROM financeiro WHERE conta = 'CX'");
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 30"), 1);

        // F5 and F12 refuse a text that is no date.
        const int rastros = conta("SELECT COUNT(*) FROM rastro");
        // The texts cover an impossible day, a year-first order and text that is no date at all.
        // The accepted form is dd/MM/yyyy, as in "07/03/2024".
        for (const QString& t :
             {QStringLiteral("31/02/2024"), QStringLiteral("2024/03/01"), QStringLiteral("ab")}) {
            QVERIFY_THROWS_EXCEPTION(ErroEntradaConta, AlteraDataLancamento(credito, {}, t, "ANA"));
            QVERIFY_THROWS_EXCEPTION(ErroEntradaConta, PagaCreditoConta(credito, {}, t, "ANA"));
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), rastros);
        // A refused PagaCreditoConta adds no entry, so the three raw entries are still the only
        // ones.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 3);
        AlteraDataLancamento(credito, {}, "07/03/2024", "ANA");
        QCOMPARE(Sql::data(Sql::valor("SELECT data FROM conta_produtor WHERE codigo = ?", {credito})),
                 QDate(2024, 3, 7));
        QCOMPARE(Sql::valor("SELECT obs FROM rastro WHERE historico = 'Data Atual: 07/03/2024'").toString(),
                 QStringLiteral("Data Ant.: 05/03/2024"));

        // F12: a credit is paid with a debit of the same amount; a debit is left alone.
        Sql::executa("UPDATE conta_produtor SET comissao = 12.3456789, taxa = 0.1, premio = 1234.567, "
                     "parcelas = 3, apolice = 'AP-1', corretora = 2 WHERE codigo = ?",
                     {credito});
        QVERIFY(!PagaCreditoConta(debitoComum, {}, "10/03/2024", "ANA"));
        // The new debit carries producao 42 from the F2 change, the credit's 150 as its debit,
        // pgtoem 'T' and no credit.
        QVERIFY(PagaCreditoConta(credito, {}, "10/03/2024", "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE data = '2024-03-10' AND debito = 150 AND "
                       "pgtoem = 'T' "
                       "AND vendedor = ? AND segurado = ? AND producao = 42 AND credito IS NULL",
                       {m_joao, m_fulano}),
                 1);
        // Every column the debit copies holds the credit's value, NULLs as NULLs.
        QStringList iguais;
        // MySQL's <=> is null-safe equality, so a column that is NULL on both rows still counts as
        // equal.
        for (const char* c : {"producao", "segurado", "seguradora", "vendedor", "comissao", "desconto",
                              "premio", "taxa", "parcelas", "apolice", "proposta", "historico", "corretora"})
            iguais << QStringLiteral("D.%1 <=> C.%1").arg(QLatin1String(c));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor D JOIN conta_produtor C ON C.codigo = ? "
                       "WHERE D.data = '2024-03-10' AND D.pgtoem = 'T' AND " +
                           iguais.join(QStringLiteral(" AND ")),
                       {credito}),
                 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 4);
        // PagaCreditoConta writes no movement or payable, so the totals stay at the three BCO
        // movements and no payables.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro") + conta("SELECT COUNT(*) FROM docpagar"), 3);

        // The deletes, each with its audit row.
        QVERIFY(ExcluiLancamentoBruto(credito, {}, "ANA"));
        QVERIFY(ExcluiLancamentoBruto(debitoComum, {}, "ANA"));
        QVERIFY(ExcluiLancamentoConta(pagto, {}, "ANA"));
        QVERIFY(!ExcluiLancamentoConta(pagto, {}, "ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND historico IN "
                       "('Exclusao do Crédito', 'Exclusão do Dédito', 'Dédito N/I')"),
                 3);
        // The row left is the debit that PagaCreditoConta created, since all three raw entries
        // were deleted.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 1);
    }

    // There are three policies: P1 and P2 with no producer (vendedor 0), and a second P1 already
    // given to m_maria. Both raw entries use proposta 'P1'.
    void atualizaVendedores() {
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) VALUES (1, "
                     "'P1', ?, 0, NOW()), "
                     "(1, 'P2', ?, 0, NOW()), (1, 'P1', ?, ?, NOW())",
                     {m_alfa, m_alfa, m_alfa, m_maria});
        entrada(m_joao, QDate(2024, 3, 5), 10, 0, m_fulano);
        entrada(m_maria, QDate(2024, 3, 6), 10, 0, m_fulano);
        // P2's only entry names a producer no longer registered: P2 is given to none, and he is told.
        Sql::executa("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, credito, "
                     "proposta) VALUES (8, '2024-03-07', ?, ?, 99999, 10, 'P2')",
                     {m_fulano, m_alfa});
        // Only one policy is updated: the P1 with no producer gets m_joao. P2's only entry names
        // producer 99999, so P2 stays at 0 and a message reports that producer as missing.
        const VendedoresAtualizados r = AtualizaVendedoresSeguros();
        QCOMPARE(r.propostas, 1);
        QCOMPARE(r.ausentes, QStringList{QStringLiteral(
                                 "Produtor 99999 não cadastrado: foi excluído em outra estação.")});
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros WHERE proposta = 'P1' AND vendedor = ?", {m_joao}), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros WHERE proposta = 'P2' AND vendedor = 0"), 1);
        // A second run finds nothing left to assign, so repeating the update changes nothing.
        QCOMPARE(AtualizaVendedoresSeguros().propostas, 0);
        // Cleanup is done here because init clears neither seguros nor the extra entry's producer.
        Sql::executa("DELETE FROM conta_produtor WHERE vendedor = 99999");
        Sql::executa("DELETE FROM seguros");
    }

    // The receipt number is the stored counter plus one, zero-padded to five digits and followed
    // by the date's year. With the counter at 42 this gives 00043/2024, and the counter is saved
    // as 43.
    void recibo() {
        Sql::executa("UPDATE parametros SET recibo = 42");
        const QDate hoje(2024, 3, 5);
        const ReciboConta r =
            EmiteReciboConta(m_joao, "1.500,00", "TRANSFERÊNCIA", "", "comissão de março", hoje, "ANA");
        QCOMPARE(r.titulo, QStringLiteral("RECIBO - Nº: 00043/2024"));
        QCOMPARE(conta("SELECT recibo FROM parametros"), 43);
        QCOMPARE(r.valor, QStringLiteral("Valor R$ 1.500,00"));
        QVERIFY2(r.texto.startsWith("Recebi da CORRETORA QUORVEL LTDA, a importância de R$ 1.500,00 (Um mil "
                                    "Quinhentos  reais), "),
                 qPrintable(r.texto));
        QVERIFY2(r.texto.endsWith("), TRANSFERÊNCIA BANCÁRIA,  referente a(o) comissão de março"),
                 qPrintable(r.texto));
        QCOMPARE(r.local, QStringLiteral("Vuz Eved, 05 de março de 2024"));
        // The receipt names the producer by apelido, while the CPF is the stored '12345678901'
        // formatted with dots and a dash.
        QCOMPARE(r.nome, QStringLiteral("JOAO"));
        QCOMPARE(r.cpf, QStringLiteral("CPF: 123.456.789-01"));
        QCOMPARE(
            conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'RECIBO' AND operacao = 'I' AND valor = 1500"),
            1);
        // The next receipt, dated in 2025, gets 00044/2025, so the count carries on across years
        // instead of restarting.
        QCOMPARE(EmiteReciboConta(m_joao, "10", "CHEQUE", "123", "x", QDate(2025, 1, 2), "ANA").titulo,
                 QStringLiteral("RECIBO - Nº: 00044/2025"));
        QCOMPARE(FormaPagamentoRecibo("CHEQUE", "123"), QStringLiteral("CHEQUE Nº 123"));
        QCOMPARE(FormaPagamentoRecibo("DINHEIRO", ""), QStringLiteral("DINHEIRO"));
        // Out of the range of the amount in words: its message, and no number taken.
        try {
            // A zero amount is below the range the amount in words accepts, so the receipt is
            // refused and the counter stays at 44.
            EmiteReciboConta(m_joao, "0,00", "DINHEIRO", "", "x", hoje, "ANA");
            QFAIL("printed");
        } catch (const ErroEntradaConta& e) {
            QCOMPARE(e.texto(), QStringLiteral("Valor fora da faixa 0,01..4294967295,99"));
        }
        QCOMPARE(conta("SELECT recibo FROM parametros"), 44);
        // tipocc 'S' reads as "Corrente", and an empty code falls to "Poupança".
        QCOMPARE(TipoContaExtrato("S"), QStringLiteral("Corrente"));
        QCOMPARE(TipoContaExtrato(""), QStringLiteral("Poupança"));
    }
};

QUORVEL_TEST_MAIN(TstContaProdutor)
#include "tst_contaprodutor.moc"
