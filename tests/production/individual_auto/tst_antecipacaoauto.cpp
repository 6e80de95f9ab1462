/*
 * Checks the auto-line commission advance against a database that TestSupport builds. initTestCase
 * seeds the parameters, a product, the producer, the manager, the insurer and the insured person.
 * Each advance test then makes a fresh policy through base() and reads back the conta_produtor
 * rows written for it. AntecipaComissao returns how many entries it wrote, so calling it a second
 * time shows whether entries already present are skipped. The status helpers, the field
 * validation, the claim writer GravaSinistro and the note writer GravaHistorico are checked
 * against policy 5, seeded at the start, and the database is dropped at the end.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"

#include <QSqlQuery>

namespace SA = SeguroAuto;

// The producer's commission paid in advance on an auto-line policy, the claims and the notes.
class TstAntecipacaoAuto : public QObject {
    Q_OBJECT

    const QDate m_hoje{2024, 5, 10};
    // Starts at 100 so each code that base() hands out (101, 102, ...) stays clear of policy 5
    // from initTestCase. The counter lives across tests, so no two tests share a policy's entries.
    int m_proximo = 100;

    // Inserts a policy row under the next code and returns an advance whose producer 11, insurer
    // 7, product 3 and insured 21 match the rows from initTestCase. It has commission 20 and
    // discount 5 on a premium of 1.000,00, four installments and rede set, and leaves mercado
    // unset.
    SA::Antecipacao base() {
        SA::Antecipacao a;
        a.codigo = ++m_proximo;
        // The policy the entries name.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (codigo, tipo, produto, proposta, seguradora, vendedor, "
                           "producao, segurado) VALUES (?, '03', 3, 'PR-1', 7, 11, '2024-05-10', 21)"),
            {a.codigo});
        a.seguradora = 7;
        a.vendedor = 11;
        a.produto = 3;
        a.segurado = 21;
        a.produtoNome = QStringLiteral("AUTO");
        a.produtor = QStringLiteral("JOAO");
        a.nomeSegurado = QStringLiteral("MARIA");
        a.proposta = QStringLiteral("PR-1");
        a.apolice = QStringLiteral("AP-1");
        a.comissao = QStringLiteral("20");
        a.desconto = QStringLiteral("5");
        // Rates and amounts are text in the comma-decimal form the screen uses; validation below
        // refuses '1.5' as a rate.
        a.premio = QStringLiteral("1.000,00");
        a.parcelas = QStringLiteral("4");
        a.rede = true;
        return a;
    }

    // "vendedor|data|comissao|premio|historico|credito" of the policy's entries.
    static QStringList entradas(int codigo) {
        QStringList l;
        // Twelve columns are read, but only the first six go into each string. Rows come in
        // insertion order through ORDER BY codigo, and numbers pass through QString::number, so
        // 150.0 prints as 150.
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT vendedor, data, comissao, premio, historico, credito, parcelas, segurado, "
                           "seguradora, corretora, apolice, proposta FROM conta_produtor WHERE producao = ? "
                           "ORDER BY codigo"),
            {codigo});
        while (q.next())
            l << QStringList{q.value(0).toString(),
                             q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                             QString::number(q.value(2).toDouble()),
                             QString::number(q.value(3).toDouble()),
                             q.value(4).toString(),
                             QString::number(q.value(5).toDouble())}
                     .join(QLatin1Char('|'));
        return l;
    }
    // Runs a one-value query and returns it as an int, as the COUNT(*) checks need.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

private slots:
    // The parameters row names 99 as GerGeralAut, with txadm 10 and comGA 2. 99 is then registered
    // as a seller, which the manager's entry needs according to managerOnlyWhenRegistered.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("DELETE FROM parametros"));
        Sql::executa(
            QStringLiteral("INSERT INTO parametros (cnpj, razaosocial, Endereco, Fantasia, Cidade, Estado, "
                           "txadm, comGA, GerGeralAut) VALUES ('1', 'R', 'E', 'F', 'C', 'SP', 10, 2, 99)"));
        // Product 3 carries a commission of 15, the rate expected when neither rede nor mercado is
        // set (see paths).
        Sql::executa(QStringLiteral(
            "INSERT INTO produtos (codigo, nome, seguradora, comissao) VALUES (3, 'AUTO', 7, 15)"));
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (99, 'V', 'GERENTE')"));
        // The producer, the insurer and the insured person of the policies.
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (11, 'V', 'JOAO')"));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (7, 'ALFA', 'ALFA')"));
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (21, 'MARIA')"));
        // The policy the claims and the notes name.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (codigo, tipo, produto, proposta, seguradora, vendedor, "
                           "producao, segurado) VALUES (5, '03', 3, 'PR-5', 7, 11, '2024-05-10', 21)"));
    }

    // The cancelled-or-declined check accepts the 08 and 09 labels. The claim check accepts
    // '12-SINISTRO' but not a longer label with the same prefix.
    void status() {
        QVERIFY(SA::StatusCanceladoOuDeclinado(QStringLiteral("08-CANCELADO 1ª PARCELA")));
        QVERIFY(SA::StatusCanceladoOuDeclinado(QStringLiteral("09-DECLINADA")));
        QVERIFY(!SA::StatusCanceladoOuDeclinado(QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO")));
        QVERIFY(SA::StatusSinistro(QStringLiteral("12-SINISTRO")));
        QVERIFY(!SA::StatusSinistro(QStringLiteral("12-SINISTRO PARCIAL")));
    }

    void singleWithManagerOnce() {
        const SA::Antecipacao a = base();
        // Returns 2: one producer entry and one manager entry. The base of 150 is the premium of
        // 1.000,00 at the 15-point gap between commission 20 and discount 5, and with rede the
        // producer gets 30 % of it, 45. The manager's premium of 40,5 matches 45 less the 10 %
        // txadm, and 2 % (comGA) of that is 0,81.
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje), 2);
        QCOMPARE(entradas(a.codigo),
                 (QStringList{QStringLiteral("11|10/05/2024|30|150|ANTECIPAÇÃO AUTO|45"),
                              QStringLiteral("99|10/05/2024|2|40.5|COM. AUTO GER. GERAL|0.81")}));
        // Both entries record one installment and the broker code 4 passed as the third argument,
        // along with the policy's insured, insurer, policy number and proposal.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND parcelas = 1 AND "
                           "segurado = 21 AND seguradora = 7 AND corretora = 4 AND apolice = 'AP-1' "
                           "AND proposta = 'PR-1'"),
                       {a.codigo}),
                 2);
        // One audit row is written for the producer's credit of 45, named for the producer and for
        // the insured person.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' AND operacao = 'I' "
                     "AND historico = 'JOAO - Ant. Auto' AND valor = 45 AND obs = 'CRED. - MARIA'")),
                 1);
        // A second run writes nothing and returns 0, because the policy's entries are already
        // there.
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje), 0);
        QCOMPARE(entradas(a.codigo).size(), 2);
    }

    // The general manager's entry needs "Gerente Geral Auto" to name a registered producer: otherwise the
    // producer's entries are written and the user is told once; an entry once left for no producer does
    // not keep the manager's credit from being written when the parameter is set.
    void managerOnlyWhenRegistered() {
        const SA::Antecipacao a = base();
        // The value 0 names no producer, and 98 names no registered one. In both runs only the
        // producer's entry ends up written, so the first call returns 1 and the second returns 0,
        // yet each call sets the warning.
        for (const int parametro : {0, 98}) {
            Sql::executa(QStringLiteral("UPDATE parametros SET GerGeralAut = ?"), {parametro});
            QString aviso;
            QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje, &aviso),
                     parametro == 0 ? 1 : 0);
            QCOMPARE(aviso, SA::MensagemGerenteGeralAutoAusente());
            QCOMPARE(entradas(a.codigo),
                     QStringList{QStringLiteral("11|10/05/2024|30|150|ANTECIPAÇÃO AUTO|45")});
        }
        // What an empty parameter left behind before: an entry for producer 0.
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, vendedor, historico, credito) VALUES "
                           "(?, 0, 'COM. AUTO GER. GERAL', 0.81)"),
            {a.codigo});
        // With 99 restored, the manager's 0,81 is written under seller 99 even though a row with
        // the same history and credit exists under seller 0. That seller-0 row therefore does not
        // count as the manager's entry.
        Sql::executa(QStringLiteral("UPDATE parametros SET GerGeralAut = 99"));
        QString aviso;
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje, &aviso), 1);
        QVERIFY(aviso.isEmpty());
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND vendedor = 99 "
                                 "AND historico = 'COM. AUTO GER. GERAL' AND credito = 0.81"),
                  {a.codigo}),
            1);
        // Both entries now exist, so nothing more is written.
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje, &aviso), 0);
    }

    // The difference of the two rates is exact: 50,00 at 10,00 - 9,99 % is 0,01, which a binary
    // difference took to nothing.
    void rateDifferenceExact() {
        SA::Antecipacao a = base();
        a.comissao = QStringLiteral("10,00");
        a.desconto = QStringLiteral("9,99");
        a.premio = QStringLiteral("50,00");
        a.rede = false;
        // With mercado set and rede unset, the producer's rate is 70, as the expected row shows.
        a.mercado = true;
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje), 2);
        // The base of 0,01 at 70 % is 0,007: the producer's credit is 0,01.
        QCOMPARE(entradas(a.codigo).first(), QStringLiteral("11|10/05/2024|70|0.01|ANTECIPAÇÃO AUTO|0.01"));
    }

    void splitHalvesOnce() {
        SA::Antecipacao a = base();
        // Empty installments split the advance into halves. The 45 becomes 22,5 dated today and
        // 22,5 dated 30 days later (10/05 to 09/06), plus the manager's entry, three in all.
        a.parcelas.clear();
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje), 3);
        QCOMPARE(entradas(a.codigo).mid(0, 2),
                 (QStringList{QStringLiteral("11|10/05/2024|30|150|ANTECIPAÇÃO 1/2AUTO|22.5"),
                              QStringLiteral("11|09/06/2024|30|150|ANTECIPAÇÃO 2/2AUTO|22.5")}));
        // Removing every entry but the first half leaves the second half and the manager's entry
        // to write again. The rerun therefore returns 2, and the count is back to 3.
        Sql::executa(
            QStringLiteral(
                "DELETE FROM conta_produtor WHERE producao = ? AND historico <> 'ANTECIPAÇÃO 1/2AUTO'"),
            {a.codigo});
        QCOMPARE(SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje), 2);
        QCOMPARE(entradas(a.codigo).size(), 3);
        // Each run writes an audit row for the second installment, hence two.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE historico = 'JOAO - Ant. Auto - Parc: 2'")),
                 2);
    }

    // Each row gives product name, installments, rede and mercado, and expects
    // 'history|rate|premium|credit' of the first entry. 12 installments split like empty ones,
    // while 6 and 0 do not. Rede gives 30, mercado alone gives 70 and neither gives the product's
    // 15; CONSORCIO gets rate 0 with credit 150 on premium 1000.
    void paths_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<bool>("rede");
        QTest::addColumn<bool>("mercado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("12 split") << "AUTO"
                                  << "12" << false << true << "ANTECIPAÇÃO 1/2AUTO|70|150|52.5";
        QTest::newRow("6 single") << "AUTO"
                                  << "6" << true << true << "ANTECIPAÇÃO AUTO|30|150|45";
        QTest::newRow("0 single product rate") << "AUTO"
                                               << "0" << false << false << "ANTECIPAÇÃO AUTO|15|1000|22.5";
        QTest::newRow("consortium no rate") << "CONSORCIO"
                                            << "" << false << false << "ANTECIPAÇÃO CONSORCIO|0|1000|150";
    }
    void paths() {
        QFETCH(QString, produto);
        QFETCH(QString, parcelas);
        QFETCH(bool, rede);
        QFETCH(bool, mercado);
        QFETCH(QString, esperado);
        // Reset so that this single branch rate, for seller 50 and not the policy's seller 11, is
        // the only one present.
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        Sql::executa(
            QStringLiteral("INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1) "
                           "VALUES (7, 50, 1, 3, 0)"));
        SA::Antecipacao a = base();
        a.produtoNome = produto;
        a.parcelas = parcelas;
        a.rede = rede;
        a.mercado = mercado;
        SA::AntecipaComissao(a, QStringLiteral("ANA"), 4, m_hoje);
        // Fields 4, 2, 3 and 5 of the entry string are history, rate, premium and credit.
        const QStringList c = entradas(a.codigo).first().split(QLatin1Char('|'));
        QCOMPARE(QStringList({c[4], c[2], c[3], c[5]}).join(QLatin1Char('|')), esperado);
    }

    // Expects the message that ValidaAntecipacao returns, or empty when it returns nothing. Empty
    // commission and installments pass, a rate must use a decimal comma, and installments must be
    // a whole number.
    void validation_data() {
        QTest::addColumn<QString>("comissao");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ok empty") << ""
                                  << ""
                                  << "";
        QTest::newRow("commission") << "abc"
                                    << "4"
                                    << "'abc' não é uma taxa válida no campo Comissão (use a vírgula: 1,5)";
        QTest::newRow("commission with a point")
            << "1.5"
            << "4"
            << "'1.5' não é uma taxa válida no campo Comissão (use a vírgula: 1,5)";
        QTest::newRow("installments") << "20"
                                      << "4,5"
                                      << "Parcelas do Seguro Deve Ser um Número Inteiro";
    }
    void validation() {
        QFETCH(QString, comissao);
        QFETCH(QString, parcelas);
        QFETCH(QString, mensagem);
        SA::Antecipacao a = base();
        a.comissao = comissao;
        a.parcelas = parcelas;
        QCOMPARE(SA::ValidaAntecipacao(a).value_or(QString()), mensagem);
    }

    void claim() {
        // The six texts are, in order, the date, a second date, the amount paid, the type, the
        // status and the use; nullopt means the row was written. The second call shows that the
        // first date alone is enough.
        QCOMPARE(SA::GravaSinistro(5, {QStringLiteral("10/03/2024"), QString(), QStringLiteral("2500"),
                                       QStringLiteral("TOTAL"), QStringLiteral("PAGO"),
                                       QStringLiteral("TERCEIRO")}),
                 std::nullopt);
        QCOMPARE(SA::GravaSinistro(5, {QStringLiteral("10/03/2024"), QString(), QString(), QString(),
                                       QString(), QString()}),
                 std::nullopt);
        // A date left as the bare input mask is refused, and so is an impossible second date such
        // as 31/02.
        QCOMPARE(SA::GravaSinistro(5, {QStringLiteral("  /  /    "), QString(), QString(), QString(),
                                       QString(), QString()}),
                 std::optional<QString>(QStringLiteral("Data Inválida!")));
        QCOMPARE(SA::GravaSinistro(5, {QStringLiteral("10/03/2024"), QStringLiteral("31/02/2024"), QString(),
                                       QString(), QString(), QString()}),
                 std::optional<QString>(QStringLiteral("Data Inválida!")));
        // "Valor Pago" is an amount as typed, never below zero: refused naming the field, nothing written.
        for (const auto& [texto, mensagem] :
             {std::pair{"15.00", "'15.00' não é um valor válido no campo Valor Pago (use a vírgula: 15,00)"},
              std::pair{"-100,00",
                        "'-100,00' não é um valor válido no campo Valor Pago (não pode ser negativo)"}})
            QCOMPARE(SA::GravaSinistro(5, {QStringLiteral("10/03/2024"), QString(), QString::fromUtf8(texto),
                                           QString(), QString(), QString()}),
                     std::optional<QString>(QString::fromUtf8(mensagem)));
        // Only the first two calls wrote rows; the four refused calls left nothing. Type, status
        // and use are stored as one letter each, here T, P and T, and the functions ending in D
        // turn them back into labels.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT data, tipo, status, utilizado, valorpago FROM sinistros "
                                        "WHERE seguro = 5 ORDER BY codigo"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate(2024, 3, 10));
        QCOMPARE(SA::TipoSinistroD(q.value(1).toString()), QStringLiteral("TOTAL"));
        QCOMPARE(SA::StatusSinistroD(q.value(2).toString()), QStringLiteral("PAGO"));
        QCOMPARE(SA::UtilizadoD(q.value(3).toString()), QStringLiteral("TERCEIRO"));
        QCOMPARE(q.value(1).toString() + q.value(2).toString() + q.value(3).toString(),
                 QStringLiteral("TPT"));
        QCOMPARE(q.value(4).toDouble(), 2500.0);
        QVERIFY(q.next());
        // Blank choices are stored as empty text, and decoding an empty code gives an empty label.
        QCOMPARE(q.value(1).toString() + q.value(2).toString() + q.value(3).toString(), QString());
        QCOMPARE(SA::TipoSinistroD(q.value(1).toString()), QString());
        QVERIFY(!q.next());
    }

    void note() {
        QString erro;
        // An empty note is refused without a message, while a bad hour or date sets one.
        QVERIFY(!SA::GravaHistorico(5, QString(), QStringLiteral("10/03/2024"), QStringLiteral("14:30"),
                                    QStringLiteral("ANA"), m_hoje, &erro));
        QVERIFY(erro.isEmpty());
        QVERIFY(!SA::GravaHistorico(5, QStringLiteral("X"), QStringLiteral("10/03/2024"),
                                    QStringLiteral("25:30"), QStringLiteral("ANA"), m_hoje, &erro));
        QCOMPARE(erro, QStringLiteral("Hora Inválida!"));
        QVERIFY(!SA::GravaHistorico(5, QStringLiteral("X"), QStringLiteral("32/03/2024"),
                                    QStringLiteral("14:30"), QStringLiteral("ANA"), m_hoje, &erro));
        QCOMPARE(erro, QStringLiteral("Data Inválida!"));
        QVERIFY(SA::GravaHistorico(5, QStringLiteral("LIGOU"), QStringLiteral("10/03/2024"),
                                   QStringLiteral("14:30"), QStringLiteral("ANA"), m_hoje, &erro));
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT hora, historico, operador, operacao FROM historico_seguros"));
        QVERIFY(q.next());
        // The hour is stored as four digits without the colon. The operation column holds the day
        // passed as today, not the note's date.
        QCOMPARE(q.value(0).toString(), QStringLiteral("1430"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("LIGOU"));
        QCOMPARE(q.value(3).toDate(), m_hoje);
        QVERIFY(!q.next());
    }

    // Drops the database created in initTestCase.
    void cleanupTestCase() { TestSupport::removeBanco(); }
};

QUORVEL_TEST_MAIN(TstAntecipacaoAuto)
#include "tst_antecipacaoauto.moc"
