#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "receivables/core/DocReceber.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// The receivable document without a window: saves with their audit rows, the stored overdue charges,
// the access table and the remainder of a partial payment.
class TstDocReceber : public QObject {
    Q_OBJECT

    const QString m_operador = QStringLiteral("ANA");
    int m_cliente = 0;
    int m_outro = 0;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    static int cliente(const QString& nome) {
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES (?, ?)"), {nome, nome});
        return int(Sql::ultimoId());
    }

    // A stored document straight into the table.
    static int linha(int cliente, const QDate& vencto, double liquido, const QDate& pgto = QDate(),
                     const QString& doc = QStringLiteral("D1")) {
        Sql::executa(QStringLiteral(
                         "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, pgto) "
                         "VALUES (?, 'OU', ?, ?, ?, ?, ?, ?)"),
                     {cliente, doc, vencto.addDays(-30), vencto, liquido, liquido, Sql::dataOuNulo(pgto)});
        return int(Sql::ultimoId());
    }

    static QVariantList encargos(int cod) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT atraso, juros1, multa1, valoratraso FROM docreceber WHERE cod = ?"),
            {cod});
        q.next();
        return {q.value(0), q.value(1), q.value(2), q.value(3)};
    }

    static void taxas(double juros1, double multa1) {
        Sql::executa(QStringLiteral("UPDATE parametros SET Juros1 = ?, Multa1 = ?"), {juros1, multa1});
    }

    // Documents of each case the charges tell apart: overdue (two of the client, one of another client,
    // one of a client no longer registered), to come, settled.
    QList<int> linhasDeCadaCaso(const QDate& hoje) const {
        const int outro = cliente(QStringLiteral("OUTRO"));
        return {linha(m_cliente, hoje.addDays(-17), 333.33), linha(m_cliente, hoje.addDays(-1), 50),
                linha(m_cliente, hoje.addDays(5), 80),       linha(m_cliente, hoje.addDays(-9), 70, hoje),
                linha(outro, hoje.addDays(-4), 120),         linha(987654, hoje.addDays(-4), 10)};
    }

    // `alvo` written to the end, a batch at a time, as the screen does after a search; returns the rows
    // it reset and those it gave computed charges.
    static QPair<int, int> grava(const AlvoEncargosReceber& alvo) {
        TravaEncargos trava;
        AtualizacaoEncargosReceber escrita(alvo);
        while (escrita.passo()) {
        }
        return {escrita.zerados(), escrita.calculados()};
    }

    // One overdue search's work on the stored charges.
    static void pesquisa(std::optional<int> cliente = std::nullopt) {
        grava(AlvoEncargos(true, DataServidor(), cliente));
    }

    // The charges a document holds once an overdue search of `hoje` wrote them, from the rates of
    // `parametros`, in the order of the rule: days, interest per 30 days, fine, the amount with them.
    static QVariantList calculados(double liquido, const QDate& vencto, const QDate& hoje) {
        const TaxasAtraso t = LeTaxasAtraso();
        const double dias = double(vencto.daysTo(hoje));
        const double juros = liquido * t.juros1.paraDouble() / 100 / 30 * dias;
        const double multa = liquido * t.multa1.paraDouble() / 100;
        return {dias, juros, multa, liquido + juros + multa};
    }
    static QVariantList zerados(double liquido) {
        const QVariant nulo(QMetaType(QMetaType::Double));
        return {nulo, nulo, nulo, liquido};
    }

    // Stored charges equal to `esperado`, the same doubles (none rounded), the same NULLs.
    static bool iguais(const QVariantList& lido, const QVariantList& esperado) {
        for (int i = 0; i < 4; ++i)
            if (lido.at(i).isNull() != esperado.at(i).isNull() ||
                lido.at(i).toDouble() != esperado.at(i).toDouble())
                return false;
        return true;
    }

    DocReceber novo() const {
        DocReceber d;
        d.cliente = m_cliente;
        d.tipo = QStringLiteral("DP");
        d.doc = QStringLiteral("777");
        d.nf = QStringLiteral("AP-1");
        d.emissao = QDate(2024, 5, 2);
        d.vencto = QDate(2024, 6, 2);
        d.valor = Dinheiro::centavos(123456);
        d.localcob = QStringLiteral("BANCO");
        d.nossoNumero = QStringLiteral("NN9");
        d.banco = 341;
        d.ag = QStringLiteral("0123");
        d.contaCorrente = QStringLiteral("4567");
        d.cheque = 88;
        d.obs = QStringLiteral("OBSERVAÇÃO");
        return d;
    }

    // The audit row of an operation (each test starts without audit rows and writes one per letter).
    static QSqlQuery rastro(const char* operacao) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT rotina, operacao, historico, favorecido, valor, obs, operador "
                           "FROM rastro WHERE operacao = ? LIMIT 1"),
            {QString::fromLatin1(operacao)});
        q.next();
        return q;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_cliente = cliente(QStringLiteral("SEGURADORA ALFA"));
        m_outro = cliente(QStringLiteral("SEGURADORA BETA"));
        // The branch the documents are saved for.
        Sql::executa(
            QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) "
                           "VALUES (7, 'FILIAL SETE', 'SETE', 'S'), (3, 'FILIAL TRES', 'TRES', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // --- Saves ---------------------------------------------------------------------------------------

    void insereComRastro() {
        DocReceber d = novo();
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        const int cod = InsereDocReceber(d, 7, m_operador);
        QCOMPARE(cod, conta(QStringLiteral("SELECT MAX(cod) FROM docreceber")));
        const auto lido = LeDocReceber(cod);
        QVERIFY(lido);
        QCOMPARE(lido->empresa, 7);
        QCOMPARE(lido->cliente.value_or(0), m_cliente);
        QCOMPARE(lido->doc, QStringLiteral("777"));
        QCOMPARE(lido->nf, QStringLiteral("AP-1"));
        QCOMPARE(lido->emissao, QDate(2024, 5, 2));
        QCOMPARE(lido->vencto, QDate(2024, 6, 2));
        // The empty net amount took the value.
        QVERIFY(lido->liquido && *lido->liquido == Dinheiro::centavos(123456));
        QCOMPARE(lido->banco.value_or(0), 341);
        QCOMPARE(lido->cheque.value_or(0), 88);
        QCOMPARE(lido->obs, QStringLiteral("OBSERVAÇÃO"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), antes + 1);
        QSqlQuery r = rastro("I");
        QCOMPARE(r.value(0).toString(), QStringLiteral("DOC. RECEBER"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("777 SEGURADORA ALFA NN9"));
        QCOMPARE(r.value(3).toInt(), m_cliente);
        QCOMPARE(r.value(4).toDouble(), 1234.56);
        QCOMPARE(r.value(6).toString(), m_operador);
    }

    void insereSemObrigatorioNaoGravaNada() {
        const int docs = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        for (int caso = 0; caso < 5; ++caso) {
            DocReceber d = novo();
            switch (caso) {
            case 0:
                d.cliente.reset();
                break;
            case 1:
                d.tipo.clear();
                break;
            case 2:
                d.emissao = QDate();
                break;
            case 3:
                d.vencto = QDate();
                break;
            case 4:
                d.valor.reset();
                break;
            }
            QVERIFY_THROWS_EXCEPTION(ErroDocReceber, InsereDocReceber(d, 1, m_operador));
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), docs);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }

    // A change writes the entry tab's columns only; an emptied emission date reads back empty.
    void alteraQuinzeColunas() {
        const int cod = InsereDocReceber(novo(), 3, m_operador);
        Sql::executa(QStringLiteral(
                         "UPDATE docreceber SET parc = 2, vendedor = 9, produto = '02', pgto = '2024-07-01', "
                         "valorpago = 5 WHERE cod = ?"),
                     {cod});
        DocReceber d = *LeDocReceber(cod);
        d.emissao = QDate();
        d.doc = QStringLiteral("778");
        d.valor = Dinheiro::centavos(200000);
        d.liquido = Dinheiro::centavos(150000);
        d.banco.reset();
        d.cliente = m_outro;
        AlteraDocReceber(d, m_operador);
        const DocReceber l = *LeDocReceber(cod);
        QVERIFY(!l.emissao.isValid());
        QCOMPARE(l.doc, QStringLiteral("778"));
        QCOMPARE(l.cliente.value_or(0), m_outro);
        QCOMPARE(l.banco.value_or(-1), 0);
        QVERIFY(*l.valor == Dinheiro::centavos(200000));
        QVERIFY(*l.liquido == Dinheiro::centavos(150000));
        QCOMPARE(l.empresa, 3);
        QCOMPARE(l.parc, 2);
        QCOMPARE(l.vendedor, 9);
        QCOMPARE(l.pgto, QDate(2024, 7, 1));
        QCOMPARE(l.valorpago.value_or(Dinheiro()), Dinheiro::centavos(500));
        QSqlQuery r = rastro("A");
        QCOMPARE(r.value(1).toString(), QStringLiteral("A"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("778 SEGURADORA BETA NN9"));
        QCOMPARE(r.value(4).toDouble(), 1500.0);
    }

    void excluiComMotivo() {
        const int cod = InsereDocReceber(novo(), 1, m_operador);
        ExcluiDocReceber(*LeDocReceber(cod), QStringLiteral("LANÇADO EM DOBRO"), m_operador);
        QVERIFY(!LeDocReceber(cod));
        QSqlQuery r = rastro("E");
        QCOMPARE(r.value(1).toString(), QStringLiteral("E"));
        QCOMPARE(r.value(5).toString(), QStringLiteral("LANÇADO EM DOBRO"));
    }

    // A failing audit row takes its statement back with it.
    void falhaNoRastroNaoGravaNada() {
        const int cod = InsereDocReceber(novo(), 1, m_operador);
        Sql::executa(
            QStringLiteral("CREATE TRIGGER tg_falha_receber BEFORE INSERT ON rastro FOR EACH ROW "
                           "BEGIN IF NEW.rotina = 'DOC. RECEBER' THEN "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END"));
        const int docs = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, InsereDocReceber(novo(), 1, m_operador));
        DocReceber d = *LeDocReceber(cod);
        d.doc = QStringLiteral("MUDOU");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, AlteraDocReceber(d, m_operador));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ExcluiDocReceber(d, QString(), m_operador));
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha_receber"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), docs);
        QCOMPARE(LeDocReceber(cod)->doc, QStringLiteral("777"));
    }

    void duplicados() {
        InsereDocReceber(novo(), 1, m_operador);
        QVERIFY(DocumentoJaLancado(QStringLiteral("777"), m_cliente));
        QVERIFY(!DocumentoJaLancado(QStringLiteral("777"), m_outro));
        QVERIFY(DocumentoDoCheque(341, QStringLiteral("0123"), QStringLiteral("4567"), 88));
        QVERIFY(!DocumentoDoCheque(341, QStringLiteral("0123"), QStringLiteral("4567"), 89));
        QVERIFY(FormaPagamentoValida(QStringLiteral("CH")));
        QVERIFY(!FormaPagamentoValida(QStringLiteral("ZZ")));
        QVERIFY(ItensFormaPagamento().contains(QStringLiteral("CH - CHEQUE")));
    }

    // --- Overdue charges -----------------------------------------------------------------------------

    // The stored charges an overdue search leaves, exactly the doubles of the rule: Juros1 = 2, Multa1 = 10,
    // net 1000.00. A document due today is not overdue: no charges, the amount with them the net amount.
    void encargosDaRegra_data() {
        QTest::addColumn<int>("diasAtras");
        QTest::addColumn<QVariantList>("esperado");
        const double juros1Dia = 1000.0 * 2 / 100 / 30 * 1;
        QTest::newRow("ontem") << 1 << QVariantList{1.0, juros1Dia, 100.0, 1000.0 + juros1Dia + 100};
        QTest::newRow("45 dias") << 45 << QVariantList{45.0, 30.0, 100.0, 1130.0};
        QTest::newRow("hoje") << 0 << zerados(1000);
    }
    void encargosDaRegra() {
        QFETCH(int, diasAtras);
        QFETCH(QVariantList, esperado);
        taxas(2, 10);
        const QDate hoje = DataServidor();
        const int cod = linha(m_cliente, hoje.addDays(-diasAtras), 1000);
        pesquisa();
        QVERIFY2(iguais(encargos(cod), esperado), qPrintable(QVariant(encargos(cod)).toString()));
    }

    // After a search: overdue open documents hold their charges exactly as the rule gives them; due
    // today, settled and other documents hold none.
    void pesquisaGuardaEncargos() {
        taxas(2, 10);
        const QDate hoje = DataServidor();
        const int vencido = linha(m_cliente, hoje.addDays(-45), 1000);
        const int hojeVence = linha(m_cliente, hoje, 1000);
        const int pago = linha(m_cliente, hoje.addDays(-45), 1000, hoje.addDays(-1));
        const int quebrado = linha(m_outro, hoje.addDays(-17), 333.33);
        // Stale charges from an earlier search.
        Sql::executa(
            QStringLiteral("UPDATE docreceber SET atraso = 9, juros1 = 9, multa1 = 9, valoratraso = 9"));

        pesquisa();
        QCOMPARE(encargos(vencido), (QVariantList{45.0, 30.0, 100.0, 1130.0}));
        for (int cod : {hojeVence, pago}) {
            const QVariantList e = encargos(cod);
            QVERIFY(e.at(0).isNull() && e.at(1).isNull() && e.at(2).isNull());
            QCOMPARE(e.at(3).toDouble(), 1000.0);
        }
        QVERIFY(iguais(encargos(quebrado), calculados(333.33, hoje.addDays(-17), hoje)));

        // One client only: the other's charges are reset and stay so.
        pesquisa(m_cliente);
        QVERIFY(encargos(quebrado).at(0).isNull());
        QCOMPARE(encargos(vencido).at(0).toDouble(), 45.0);
    }

    // Written a batch at a time, from any state, each target leaves every row as the rule says (the
    // charges on the open overdue documents of a registered client, of the target's client when it has
    // one; the reset state on every other) and writes only what differs: nothing when repeated, one row
    // when one changed. The grid's read of the target's charges shows exactly the doubles stored (an
    // unregistered client's row, which no grid lists, is reset).
    void escritaDeCadaAlvo() {
        const QDate hoje = DataServidor();
        taxas(2, 10);
        const QList<int> cods = linhasDeCadaCaso(hoje);
        const QList<double> liquidos = {333.33, 50, 80, 70, 120, 10};
        const QList<int> vencidosHa = {17, 1, -5, 9, 4, 4};
        const QList<AlvoEncargosReceber> alvos = {AlvoEncargos(false, hoje), AlvoEncargos(true, hoje),
                                                  AlvoEncargos(true, hoje, m_cliente)};
        // The documents each target gives computed charges: open, overdue, of a registered client.
        const QList<QList<int>> calculam = {{}, {0, 1, 4}, {0, 1}};
        const QStringList inicios = {
            QStringLiteral("UPDATE docreceber SET atraso = 99, juros1 = 1, multa1 = 2, valoratraso = 3"),
            QStringLiteral("UPDATE docreceber SET atraso = NULL, juros1 = NULL, multa1 = NULL, "
                           "valoratraso = liquido")};
        for (const QString& inicio : inicios)
            for (int a = 0; a < alvos.size(); ++a) {
                const AlvoEncargosReceber& alvo = alvos.at(a);
                const QByteArray caso = QStringLiteral("%1 / calcula %2 cliente %3")
                                            .arg(inicio.left(30))
                                            .arg(alvo.calcula)
                                            .arg(alvo.cliente.value_or(0))
                                            .toUtf8();
                Sql::executa(inicio);
                const bool zerados = inicio.contains(QLatin1String("NULL"));
                const QPair<int, int> escritas = grava(alvo);
                QCOMPARE(escritas.second, calculam.at(a).size());
                QCOMPARE(escritas.first, zerados ? 0 : int(cods.size() - calculam.at(a).size()));
                for (int i = 0; i < cods.size(); ++i) {
                    const QVariantList esperado =
                        calculam.at(a).contains(i)
                            ? calculados(liquidos.at(i), hoje.addDays(-vencidosHa.at(i)), hoje)
                            : TstDocReceber::zerados(liquidos.at(i));
                    QVERIFY2(iguais(encargos(cods.at(i)), esperado), caso.constData());
                }
                // Written again: nothing is left to write.
                QCOMPARE(grava(alvo), (QPair<int, int>(0, 0)));

                QVariantList valores;
                QSqlQuery q =
                    Sql::executa(QStringLiteral("SELECT D.cod, ") + ColunasEncargosReceber(alvo, &valores) +
                                     QStringLiteral(" FROM clientes C, docreceber D "
                                                    "WHERE D.cliente = C.codigo"),
                                 valores);
                int lidas = 0;
                while (q.next()) {
                    ++lidas;
                    // atraso, valoratraso, juros1, multa1 in the grid's order; stored as atraso, juros1,
                    // multa1, valoratraso.
                    const QVariantList lido = {q.value(1), q.value(3), q.value(4), q.value(2)};
                    QVERIFY2(iguais(lido, encargos(q.value(0).toInt())), caso.constData());
                }
                QCOMPARE(lidas, cods.size() - 1);
            }
        // One document changed since: only it is written.
        Sql::executa(QStringLiteral("UPDATE docreceber SET liquido = liquido + 10 WHERE cod = ?"),
                     {cods.at(1)});
        QCOMPARE(grava(alvos.at(2)), (QPair<int, int>(0, 1)));
        QVERIFY(iguais(encargos(cods.at(1)), calculados(60, hoje.addDays(-1), hoje)));
    }

    // More changed rows than one write takes: every one of them is written, with what the rule gives,
    // and a second search writes none.
    void atualizacaoDeMuitasLinhas() {
        const QDate hoje = DataServidor();
        taxas(3, 5);
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido) "
                           "SELECT ?, 'OU', CONCAT('M', seq), ?, DATE_SUB(?, INTERVAL 1 + seq % 40 DAY), "
                           "seq / 7, seq / 7 FROM seq_1_to_1203"),
            {m_cliente, hoje.addDays(-90), hoje});
        const QString regra =
            QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE atraso = DATEDIFF(?, vencto) AND "
                           "juros1 = liquido * 3 / 100 / 30 * atraso AND multa1 = liquido * 5 / 100 AND "
                           "valoratraso = liquido + juros1 + multa1");
        QCOMPARE(grava(AlvoEncargos(true, hoje)), (QPair<int, int>(0, 1203)));
        QCOMPARE(conta(regra, {hoje}), 1203);
        QCOMPARE(grava(AlvoEncargos(true, hoje)), (QPair<int, int>(0, 0)));
        // Reset and computed again, over two batches each way.
        QCOMPARE(grava(AlvoEncargos(false, hoje)), (QPair<int, int>(1203, 0)));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE encargos_pendentes = 1")), 0);
        QCOMPARE(grava(AlvoEncargos(true, hoje)), (QPair<int, int>(0, 1203)));
        QCOMPARE(conta(regra, {hoje}), 1203);
    }

    // The reset writes only the rows that differ from the reset state.
    void limpezaSoNasLinhasDiferentes() {
        const QDate hoje = DataServidor();
        for (int i = 0; i < 5; ++i)
            linha(m_cliente, hoje.addDays(10), 100);
        const int vencido = linha(m_cliente, hoje.addDays(-3), 100);
        const AlvoEncargosReceber reset = AlvoEncargos(false, hoje);
        grava(reset);
        QCOMPARE(grava(reset).first, 0);
        QCOMPARE(grava(AlvoEncargos(true, hoje)).second, 1);
        QCOMPARE(grava(reset).first, 1);
        Sql::executa(QStringLiteral("UPDATE docreceber SET liquido = 50 WHERE cod = ?"), {vencido});
        QCOMPARE(grava(reset).first, 1);
        QCOMPARE(encargos(vencido).at(3).toDouble(), 50.0);
    }

    // Another station is changing documents no search has to write (one to come, one settled) and holds
    // their rows: the recompute and the reset write theirs without waiting for those.
    void escritaNaoEsperaOutrasLinhas() {
        const QDate hoje = DataServidor();
        taxas(2, 10);
        const int vencido = linha(m_cliente, hoje.addDays(-3), 100);
        const int aVencer = linha(m_cliente, hoje.addDays(3), 100);
        const int pago = linha(m_cliente, hoje.addDays(-40), 100, hoje.addDays(-2));
        for (int i = 0; i < 30; ++i)
            linha(m_outro, hoje.addDays(-400 - i), 10, hoje.addDays(-300));
        grava(
            AlvoEncargos(false, hoje)); // every row in the reset state: only the overdue one is written below
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("estacao_ocupada"));
        QVERIFY(outra.open());
        const auto fecha = qScopeGuard([&outra] {
            outra.rollback();
            outra.close();
            outra = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("estacao_ocupada"));
            Sql::executa(QString::fromLatin1(ComandoEsperaTela()));
        });
        {
            QSqlQuery q(outra);
            QVERIFY(outra.transaction());
            QVERIFY(q.prepare(QStringLiteral("UPDATE docreceber SET obs = 'EM USO' WHERE cod IN (?, ?)")));
            q.addBindValue(aVencer);
            q.addBindValue(pago);
            QVERIFY(q.exec());
            // A wait ends in an error at once instead of after the screen's limit.
            Sql::executa(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            QPair<int, int> escritas;
            QVERIFY_THROWS_NO_EXCEPTION(escritas = grava(AlvoEncargos(true, hoje)));
            QCOMPARE(escritas, (QPair<int, int>(0, 1)));
            QCOMPARE(encargos(vencido).at(0).toDouble(), 3.0);
            QVERIFY_THROWS_NO_EXCEPTION(escritas = grava(AlvoEncargos(false, hoje)));
            QCOMPARE(escritas, (QPair<int, int>(1, 0)));
            QVERIFY(encargos(vencido).at(0).isNull());
        }
    }

    // Another station searching: the lock is refused instead of mixing two searches' charges.
    void outraEstacaoPesquisando() {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra_estacao"));
        QVERIFY(outra.open());
        {
            QSqlQuery q(outra);
            // The lock carries the database's name: another station of this database holds it.
            QVERIFY(
                q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'), 20)")) &&
                q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY_THROWS_EXCEPTION(ErroTravaEncargos, TravaEncargos(0));
            QVERIFY(
                q.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'))")));
        }
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
        TravaEncargos(0); // free again
        // Nested guards of one station do not block each other.
        TravaEncargos a(0);
        TravaEncargos b(0);
    }

    void situacao_data() {
        QTest::addColumn<int>("vencto"); // days from the reference
        QTest::addColumn<bool>("pago");
        QTest::addColumn<QString>("nossoNumero");
        QTest::addColumn<int>("situacao");
        QTest::newRow("vencido") << -1 << false << "" << int(SituacaoDocumento::Vencido);
        QTest::newRow("vencido com boleto") << -1 << false << "N1" << int(SituacaoDocumento::Vencido);
        QTest::newRow("vence hoje") << 0 << false << "" << int(SituacaoDocumento::AVencer);
        QTest::newRow("boleto") << 3 << false << "N1" << int(SituacaoDocumento::BoletoGerado);
        QTest::newRow("pago vencido") << -9 << true << "" << int(SituacaoDocumento::Pago);
    }
    void situacao() {
        QFETCH(int, vencto);
        QFETCH(bool, pago);
        QFETCH(QString, nossoNumero);
        QFETCH(int, situacao);
        const QDate ref(2024, 8, 20);
        QCOMPARE(int(SituacaoDoDocumento(ref.addDays(vencto), pago ? ref : QDate(), nossoNumero, ref)),
                 situacao);
    }

    // --- Access --------------------------------------------------------------------------------------

    void acesso_data() {
        using namespace ComandoReceber;
        QTest::addColumn<QString>("financeiro");
        QTest::addColumn<QString>("posvenda");
        QTest::addColumn<int>("comandos");
        const int tudo = Novo | Alterar | Excluir | Baixar;
        QTest::newRow("fin 5") << "5"
                               << "0" << tudo;
        QTest::newRow("fin 5 pos 5") << "5"
                                     << "5" << tudo;
        QTest::newRow("fin 1 pos 5") << "1"
                                     << "5" << 0;
        QTest::newRow("fin 0 pos 5") << "0"
                                     << "5" << 0;
        QTest::newRow("fin 2") << "2"
                               << "0" << int(Novo);
        QTest::newRow("fin 3") << "3"
                               << "0" << (Novo | Alterar);
        QTest::newRow("fin 4") << "4"
                               << "1" << (Novo | Alterar | Excluir);
        QTest::newRow("fin 3 pos 5") << "3"
                                     << "5" << 0;
        QTest::newRow("fin 0 pos 2") << "0"
                                     << "2" << 0;
        QTest::newRow("nulos") << ""
                               << "" << 0;
    }
    void acesso() {
        QFETCH(QString, financeiro);
        QFETCH(QString, posvenda);
        QFETCH(int, comandos);
        const QChar f = financeiro.isEmpty() ? QLatin1Char('0') : financeiro.at(0);
        const QChar p = posvenda.isEmpty() ? QLatin1Char('0') : posvenda.at(0);
        QCOMPARE(ComandosReceber(f, p), comandos);
    }

    // --- Remainder -----------------------------------------------------------------------------------

    void pagamentoPorConta() {
        DocReceber d = novo();
        d.doc = QStringLiteral("12345");
        d.liquido = Dinheiro::centavos(100000);
        d.valor = Dinheiro::centavos(100000);
        d.cod = InsereDocReceber(d, 1, m_operador);
        Transacao t;
        const QString numero = GeraDocumentoPorConta(d, Dinheiro::centavos(40000), QDate(2024, 6, 10));
        t.commit();
        QCOMPARE(numero, QStringLiteral("12345/01"));
        const DocReceber pago = *LeDocReceber(d.cod);
        QVERIFY(*pago.liquido == Dinheiro::centavos(40000));
        QVERIFY(*pago.valor == Dinheiro::centavos(100000));
        const int cod = conta(QStringLiteral("SELECT cod FROM docreceber WHERE doc = '12345/01'"));
        const DocReceber resto = *LeDocReceber(cod);
        QVERIFY(*resto.liquido == Dinheiro::centavos(60000));
        QVERIFY(*resto.valor == Dinheiro::centavos(60000));
        QCOMPARE(resto.vencto, d.vencto);
        QCOMPARE(resto.emissao, QDate(2024, 6, 10));
        QVERIFY(!resto.pgto.isValid());
        QCOMPARE(resto.empresa, 0);
        QCOMPARE(resto.obs,
                 QStringLiteral("DOC. GERADO POR PAGTO. POR CONTA DO DOC. 12345 - VLR R$ 1.000,00"));
        QCOMPARE(resto.cliente.value_or(0), m_cliente);
        QCOMPARE(resto.cheque.value_or(0), 88);
    }
};

QUORVEL_TEST_MAIN(TstDocReceber)
#include "tst_docreceber.moc"
