/*
 * Tests the auto-line policy rules of SeguroAuto against a real test database: the field checks,
 * the lookups that refuse a save, the installment split, and the save, change and delete paths
 * with what each writes. initTestCase creates the database and seeds the reference rows, keeping
 * their keys in the members, and init empties every table a save writes before each test. Each
 * test starts from painel(), a panel that passes every check, and changes only the fields it is
 * about. Change tests first insert a row, then save again with false and carregado(codigo), and
 * finally read the tables back with plain SQL.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "production/individual_auto/core/SeguroAuto.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace SA = SeguroAuto;

// The auto-line policy save without a window: its checks, the insert, the change with the reversal,
// the policy number and the insurer's commission installments.
class TstSeguroAuto : public QObject {
    Q_OBJECT

    int m_cliente = 0, m_alfa = 0, m_norte = 0, m_joao = 0, m_canal = 0;

    // Runs the insert and returns Sql::ultimoId() as an int; the seeding code keeps it as the new
    // row's key for later inserts and panel fields.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // Reads the first column of the first row as an int; every caller passes a COUNT(*) query.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Each value here is one that ValidaSeguro accepts and Resolve can find among the seeded rows.
    // The insured is the seeded client's key as text, and producer JOAO, insurer ALFA, branch
    // NORTE and channel INTERNET are the seeded names. The figures agree with each other: a
    // premium of 1.200,00 over 4 installments gives the 300,00 installment value.
    SA::Painel painel() const {
        SA::Painel p;
        p.segurado = QString::number(m_cliente);
        p.veiculo = QStringLiteral("GOL");
        p.produtor = QStringLiteral("JOAO");
        p.comissao = QStringLiteral("20,00");
        p.desconto = QString();
        p.parcelas = QStringLiteral("4");
        p.premio = QStringLiteral("1.200,00");
        p.formaPagamento = QStringLiteral("BOLETO BANCÁRIO");
        p.proposta = QStringLiteral("PR-1");
        p.producao = QStringLiteral("10/01/2024");
        p.vlrParcelas = QStringLiteral("300,00");
        p.vencto1a = QStringLiteral("10/02/2024");
        p.vigencia = QStringLiteral("31/10/2024");
        p.status = QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO");
        p.canal = QStringLiteral("INTERNET");
        p.origem = QStringLiteral("CORRETORA");
        p.seguroNovo = true;
        p.mercado = true;
        p.seguradora = QStringLiteral("ALFA");
        p.produto = QStringLiteral("AUTO");
        p.filial = QStringLiteral("NORTE");
        return p;
    }

    // When Resolve refuses, the message is logged first, and std::get then throws
    // std::bad_variant_access, so the test stops at this call instead of failing later on an
    // unrelated check.
    SA::Resolvido resolve(const SA::Painel& p) {
        auto r = SA::Resolve(p, QStringLiteral("ANA"));
        if (auto* recusa = std::get_if<SA::Recusa>(&r))
            qWarning() << recusa->mensagem;
        return std::get<SA::Resolvido>(r);
    }

    // Builds the Carregado that every change call uses: the row's key, the seeded insurer and
    // producer keys, the type "03" that the insert test finds stored in seguros.tipo, and the
    // insured's name.
    SA::Carregado carregado(int codigo) const {
        return SA::Carregado{codigo, m_alfa, m_joao, QStringLiteral("03"), QStringLiteral("SEGURADO UM")};
    }

    // Flattens each 'OU' row of docreceber into "parc|nf|valor|liquido|vencto|pgto", ordered by
    // policy number and then installment, so one QStringList comparison checks a whole series. A
    // null payment date becomes an empty string, which is why an unpaid installment ends in "|".
    static QStringList parcelas() {
        QStringList l;
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT parc, nf, valor, liquido, vencto, pgto FROM docreceber "
                                        "WHERE tipo = 'OU' ORDER BY nf, parc"));
        while (q.next())
            l << QStringList{q.value(0).toString(),
                             q.value(1).toString(),
                             q.value(2).toString(),
                             q.value(3).toString(),
                             q.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                             q.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy"))}
                     .join(QLatin1Char('|'));
        return l;
    }

private slots:
    // The order matters because later inserts need earlier keys: the user's branch link needs both
    // the user and branch ids, and both products need the insurer's id. RE CASA is seeded only for
    // the validation row where a product other than AUTO may have no vehicle.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        const int u =
            insere(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('ANA', 'x', '5')"));
        m_norte =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('N', 'NORTE', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?)"),
                     {u, m_norte});
        m_alfa = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
        insere(QStringLiteral(
                   "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES ('AUTO', 'S', '03', ?)"),
               {m_alfa});
        insere(QStringLiteral(
                   "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES ('RE CASA', 'S', '04', ?)"),
               {m_alfa});
        m_joao = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'JOAO', 'JOAO', 'VENDEDOR', 'S')"));
        m_canal =
            insere(QStringLiteral("INSERT INTO canalvendas (descricao, ativo) VALUES ('INTERNET', 'S')"));
        m_cliente = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO UM')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Only the tables a save writes are emptied, so the seeded keys stay valid. Emptying
    // com_segur_corretora keeps a commission schedule added by one test from generating
    // installments in another.
    void init() {
        for (const char* t : {"seguros", "docreceber", "conta_produtor", "rastro", "com_segur_corretora"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // There is one row per required field, each naming the field to blank and the refusal
    // expected. The last row expects no refusal (an empty message) when the vehicle is blank,
    // because the product is RE CASA rather than AUTO.
    void validacao_data() {
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("mensagem");
        const QList<QPair<const char*, const char*>> casos = {
            {"segurado", "Segurado Deve Ser Preenchido"},
            {"veiculo", "Veículo do Seguro Deve Ser Preenchido"},
            {"seguradora", "Seguradora Deve Ser Preenchida"},
            {"produtor", "Produtor do Seguro Deve Ser Preenchido"},
            {"comissao", "Comissão do Seguro Deve Ser Preenchido"},
            {"parcelas", "Parcelas do Seguro Deve Ser Preenchido"},
            {"premio", "Prêmio Liquido do Seguro Deve Ser Preenchido"},
            {"forma", "Forma de Pagamento do Seguro Deve Ser Preenchido"},
            {"proposta", "Proposta do Seguro Deve Ser Preenchido"},
            {"producao", "Data do Seguro Deve Ser Preenchido"},
            {"vlrparcelas", "Valor das Parcelas do Seguro Deve Ser Preenchido"},
            {"vencto1a", "Vencimento da 1ª Parcela do Seguro Deve Ser Preenchido"},
            {"vigencia", "Vigência do Seguro Deve Ser Preenchido"},
            {"canal", "Canal da Venda Deve Ser Preenchido"},
            {"origem", "Origem da Venda Deve Ser Preenchido"}};
        for (const auto& c : casos)
            QTest::newRow(c.first) << QString::fromLatin1(c.first) << "AUTO" << QString::fromUtf8(c.second);
        QTest::newRow("veículo fora do AUTO") << "veiculo"
                                              << "RE CASA" << QString();
    }
    // The blanked field is not set to an empty string. Date fields get the empty mask "  /  /    "
    // and the others a single space, so the row also checks that a mask or whitespace alone counts
    // as unfilled.
    void validacao() {
        QFETCH(QString, vazio);
        QFETCH(QString, produto);
        QFETCH(QString, mensagem);
        SA::Painel p = painel();
        p.produto = produto;
        QMap<QString, QString*> campos = {{"segurado", &p.segurado},
                                          {"veiculo", &p.veiculo},
                                          {"seguradora", &p.seguradora},
                                          {"produtor", &p.produtor},
                                          {"comissao", &p.comissao},
                                          {"parcelas", &p.parcelas},
                                          {"premio", &p.premio},
                                          {"forma", &p.formaPagamento},
                                          {"proposta", &p.proposta},
                                          {"producao", &p.producao},
                                          {"vlrparcelas", &p.vlrParcelas},
                                          {"vencto1a", &p.vencto1a},
                                          {"vigencia", &p.vigencia},
                                          {"canal", &p.canal},
                                          {"origem", &p.origem}};
        *campos.value(vazio) = vazio == QLatin1String("producao") || vazio == QLatin1String("vencto1a") ||
                                       vazio == QLatin1String("vigencia")
                                   ? QStringLiteral("  /  /    ")
                                   : QStringLiteral(" ");
        // An empty optional means the panel was accepted, and it is compared as an empty message,
        // which matches the RE CASA row.
        const std::optional<SA::Recusa> r = SA::ValidaSeguro(p);
        QCOMPARE(r ? r->mensagem : QString(), mensagem);
    }

    // Each value passes the presence check but fails a lookup or parse in Resolve. "12A" is not a
    // number, 99999 is not a seeded client, 31/02/2024 is an impossible date, and the status,
    // producer, payment form and branch names are not in the database.
    void recusasAntesDeGravar_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("segurado não numérico") << "segurado"
                                               << "12A"
                                               << "Segurado não Localizado";
        QTest::newRow("segurado inexistente") << "segurado"
                                              << "99999"
                                              << "Segurado não Localizado";
        QTest::newRow("data") << "vigencia"
                              << "31/02/2024"
                              << "Data Inválida!";
        QTest::newRow("status") << "status"
                                << "99-NAO EXISTE"
                                << "Status não Cadastrado!";
        QTest::newRow("produtor") << "produtor"
                                  << "NINGUEM"
                                  << "Vendedor(a) não Localizado(a)";
        QTest::newRow("forma") << "forma"
                               << "PIX"
                               << "Forma de Pagamento não Localizado";
        QTest::newRow("filial") << "filial"
                                << "SUL"
                                << "Filial não Cadastrada!";
    }
    void recusasAntesDeGravar() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        SA::Painel p = painel();
        QMap<QString, QString*> campos = {{"segurado", &p.segurado},    {"vigencia", &p.vigencia},
                                          {"status", &p.status},        {"produtor", &p.produtor},
                                          {"forma", &p.formaPagamento}, {"filial", &p.filial}};
        *campos.value(campo) = texto;
        // The whole panel is valid except the one replaced field, so the refusal must come from
        // that field's message.
        const auto r = SA::Resolve(p, QStringLiteral("ANA"));
        QVERIFY(std::holds_alternative<SA::Recusa>(r));
        QCOMPARE(std::get<SA::Recusa>(r).mensagem, mensagem);
    }

    void valorDasParcelas() {
        // 1200 over 4 gives 300,00. With zero installments no value is returned, so there is no
        // division by zero.
        QCOMPARE(SA::ValorDasParcelas(Dinheiro::deDouble(1200), 4)->formata(), QStringLiteral("300,00"));
        QVERIFY(!SA::ValorDasParcelas(Dinheiro::deDouble(1200), 0));
    }

    // Insert: the row and its audit row; no installment, no producer-account entry.
    void insere() {
        const SA::Painel p = painel();
        // Saving with true and an empty Carregado creates the row; it returns the new key, and the
        // change tests reuse that key.
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        QVERIFY(codigo > 0);
        // Each column is checked against the panel. tipo '03' is the AUTO product's type,
        // vlrcomissionado equals the 1200 premium, and status_prop 5 matches the 05 prefix of the
        // panel's status. The empresa column is the branch passed in, and segurado is the client
        // key.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM seguros WHERE codigo = ? AND tipo = '03' AND "
                           "vlrcomissionado = 1200 AND status_prop = 5 AND Autosn = 'S' AND mercadoA = 'S' "
                           "AND Autorn = 'N' AND empresa = ? AND segurado = ?"),
                       {codigo, m_norte, m_cliente}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        // CONCAT_WS joins the audit row into one string. It holds routine AUTO, operation I, the
        // insured name with the vehicle, the client key, the premium 1200, and insurer plus
        // proposal with a trailing space.
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT CONCAT_WS('|', rotina, operacao, historico, favorecido, valor, obs) "
                                "FROM rastro"))
                     .toString(),
                 QStringLiteral("AUTO|I|SEGURADO UM GOL|%1|1200|ALFA PR-1 ").arg(m_cliente));
    }

    // Change with a policy number: one series per policy number, none without a schedule row.
    void alteraGeraParcelas() {
        SA::Painel p = painel();
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        p.apolice = QStringLiteral("AP-1");
        // This first change has a policy number but no commission schedule row yet, so no
        // installments may be created.
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        QCOMPARE(parcelas(), QStringList());
        Sql::executa(QStringLiteral(
                         "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com2, com3, vitalicio) "
                         "VALUES (?, '03', ?, 10, 5, 'N')"),
                     {m_alfa, m_norte});
        // The same policy is saved twice, yet only one series of three appears, so a repeated save
        // does not duplicate installments.
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        // Every installment carries valor 300. The first is also net 300, dated at the vigência
        // 31/10/2024 and already paid that day. The second nets 30 (10 % of 300 from com2) and the
        // third nets 15 (5 % from com3), and both are unpaid.
        QCOMPARE(parcelas(), QStringList({"1|AP-1|300|300|31/10/2024|31/10/2024", "2|AP-1|300|30|28/11/2024|",
                                          "3|AP-1|300|15|31/12/2024|"}));
        p.apolice = QStringLiteral("AP-2");
        // A new policy number adds a second series of three beside the first, and the seguros row
        // takes the new number.
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        QCOMPARE(parcelas().size(), 6);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            QStringLiteral("AP-2"));
    }

    // The reversal: once per policy and product, with its audit row; the policy number reaches every
    // producer-account entry of the policy.
    void estorno() {
        SA::Painel p = painel();
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        // This entry for the policy has no policy number, so the later count of entries with AP-9
        // shows the number being spread to existing entries too.
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, historico) VALUES (?, CURDATE(), "
                           "'ANTECIPAÇÃO AUTO')"),
            {codigo});
        p.cancelamento = QStringLiteral("01/03/2024");
        p.vlrEstorno = QStringLiteral("150");
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        // The second save brings a different reversal value and a policy number. The single 150
        // debit shows the reversal is not repeated, while vlrestorno is still updated to 90.
        p.vlrEstorno = QStringLiteral("90");
        p.apolice = QStringLiteral("AP-9");
        SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND debito = 150 AND "
                           "historico = 'ESTORNO AUTO' AND vendedor = ? AND corretora = ?"),
                       {codigo, m_joao, m_norte}),
                 1);
        // The expected count is 2: the pre-existing entry plus the reversal entry, both now
        // carrying AP-9.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND apolice = 'AP-9'"),
                       {codigo}),
                 2);
        // The reversal writes its own audit row under CONTA_PRODUTOR. It holds the producer's
        // name, the debited 150 and the insured's name.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' AND operacao = 'I' "
                     "AND historico = 'JOAO - Estorno' AND valor = 150 AND obs = 'DEB. - SEGURADO UM'")),
                 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT vlrestorno FROM seguros WHERE codigo = ?"), {codigo})
                     .toDouble(),
                 90.0);
    }

    // A failure at the closing audit row leaves nothing written.
    void falhaNaoDeixaNada() {
        SA::Painel p = painel();
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        // Adding a commission schedule means this change would also create installments, so the
        // rollback check below covers docreceber as well.
        Sql::executa(
            QStringLiteral(
                "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com2) VALUES (?, '03', ?, 10)"),
            {m_alfa, m_norte});
        const QString b = TestSupport::nomeBanco();
        // The trigger nulls historico only on AUTO audit rows, so the save's closing audit insert
        // fails with ErroBanco and the other audit rows are left alone.
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral("CREATE TRIGGER `%1`.falha_auto BEFORE INSERT ON `%1`.rastro FOR EACH ROW "
                               "SET NEW.historico = IF(NEW.rotina = 'AUTO', NULL, NEW.historico)")
                    .arg(b)),
            0);
        p.apolice = QStringLiteral("AP-1");
        p.cancelamento = QStringLiteral("01/03/2024");
        p.vlrEstorno = QStringLiteral("150");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo),
                                                                QStringLiteral("ANA"), m_norte));
        QCOMPARE(TestSupport::executaCliente(QStringLiteral("DROP TRIGGER `%1`.falha_auto").arg(b)), 0);
        // No installments, no reversal entry and no policy number on the row mean that every write
        // of the failed save was undone.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        QVERIFY(Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {codigo})
                    .toString()
                    .isEmpty());
    }

    // A change that meets a deadlock with another station is run again whole: a passing one is saved once
    // (one reversal, one audit row), one that stays reaches the caller with nothing written.
    void alteracaoEmImpasse_data() {
        QTest::addColumn<int>("impasses");
        QTest::addColumn<bool>("grava");
        // "passageiro" fails twice and then passes. "que fica" sets 99, and the test expects the
        // save to end in ErroBanco.
        QTest::newRow("passageiro") << 2 << true;
        QTest::newRow("que fica") << 99 << false;
    }
    void alteracaoEmImpasse() {
        QFETCH(int, impasses);
        QFETCH(bool, grava);
        SA::Painel p = painel();
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        const QString b = TestSupport::nomeBanco();
        // The trigger raises MySQL's deadlock error 1213 on each audit insert while @impasses is
        // positive. Because user variables are not rolled back, each decrement survives the failed
        // attempt, so the count drops across reruns.
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral(
                         "DELIMITER //\nCREATE TRIGGER `%1`.impasse_auto BEFORE INSERT ON `%1`.rastro "
                         "FOR EACH ROW IF COALESCE(@impasses, 0) > 0 THEN SET @impasses = @impasses - 1; "
                         "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found "
                         "when trying to get lock; try restarting transaction'; END IF //")
                         .arg(b)),
                 0);
        // The guard drops the trigger and resets the counter even when a check returns early, so
        // later tests' audit inserts are not hit.
        const auto remove = qScopeGuard([&] {
            TestSupport::executaCliente(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.impasse_auto").arg(b));
            Sql::executa(QStringLiteral("SET @impasses = 0"));
        });
        // @impasses is a session variable and is set through Sql, so it counts down only on that
        // connection's audit inserts.
        Sql::executa(QStringLiteral("SET @impasses = ?"), {impasses});
        p.apolice = QStringLiteral("AP-5");
        p.cancelamento = QStringLiteral("01/03/2024");
        p.vlrEstorno = QStringLiteral("150");
        const auto altera = [&] {
            SA::GravaSeguroAuto(p, resolve(p), false, carregado(codigo), QStringLiteral("ANA"), m_norte);
        };
        if (grava)
            altera();
        else
            QVERIFY_THROWS_EXCEPTION(ErroBanco, altera());
        // One debit and one 'A' audit row after the passing case show that failed attempts left no
        // duplicates. In the other case, none of them and an empty policy number show nothing was
        // kept.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND debito = 150"),
                  {codigo}),
            grava ? 1 : 0);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'AUTO' AND operacao = 'A'")),
            grava ? 1 : 0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            grava ? QStringLiteral("AP-5") : QString());
    }

    // The delete: nothing with a policy number; otherwise the row goes and the audit row follows.
    void exclui() {
        SA::Painel p = painel();
        const int codigo = SA::GravaSeguroAuto(p, resolve(p), true, {}, QStringLiteral("ANA"), m_norte);
        // The insert's audit row is cleared so that the final query reads only the delete's row.
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        SA::Exclusao e{
            codigo,    QStringLiteral("AP-1"),   QStringLiteral("SEGURADO UM"), QStringLiteral("GOL"),
            m_cliente, Dinheiro::deDouble(1200), QStringLiteral("ALFA"),        QStringLiteral("PR-1")};
        // While the policy number is set, the delete is refused with false and the row stays.
        QVERIFY(!SA::ExcluiSeguroAuto(e, QStringLiteral("ANA")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 1);
        e.apolice.clear();
        // With the policy number cleared, the row is removed and an 'E' audit row records the same
        // name, client key, premium and insurer/proposal text as the insert.
        QVERIFY(SA::ExcluiSeguroAuto(e, QStringLiteral("ANA")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 0);
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT CONCAT_WS('|', rotina, operacao, historico, favorecido, valor, obs) "
                                "FROM rastro"))
                     .toString(),
                 QStringLiteral("AUTO|E|SEGURADO UM GOL|%1|1200|ALFA PR-1 ").arg(m_cliente));
    }
};

QUORVEL_TEST_MAIN(TstSeguroAuto)
#include "tst_seguroauto.moc"
