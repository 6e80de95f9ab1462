#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"

#include <QSqlQuery>

// Settlement, its cancellation and the cost-centre split, without a window.
class TstBaixaReceber : public QObject {
    Q_OBJECT

    const QString m_operador = QStringLiteral("ANA");
    int m_cliente = 0;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    int documento(double liquido, const QString& doc = QStringLiteral("500"),
                  const QDate& vencto = QDate(2024, 6, 1)) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "N_Numero) VALUES (?, 'DP', ?, ?, ?, ?, ?, 'NN1')"),
            {m_cliente, doc, vencto.addDays(-30), vencto, liquido, liquido});
        return int(Sql::ultimoId());
    }

    BaixaReceber baixa(int cod, double liquido, double pago,
                       const QString& doc = QStringLiteral("500")) const {
        BaixaReceber b;
        b.cod = cod;
        b.doc = doc;
        b.cliente = m_cliente;
        b.nomeCliente = QStringLiteral("JOÃO DA SILVA");
        b.nossoNumero = QStringLiteral("NN1");
        b.liquido = Dinheiro::deDouble(liquido);
        b.conta = QStringLiteral("CX");
        b.planoconta = QStringLiteral("1010101001");
        b.pgto = QDate(2024, 7, 16);
        b.valorPago = Dinheiro::deDouble(pago);
        b.juros = JurosGravados(b.valorPago, b.liquido, std::nullopt);
        b.docorigem = QStringLiteral("FAT9");
        return b;
    }

    static int linhas() {
        return conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM rastro")) +
               conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE pgto IS NOT NULL"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('JOÃO DA SILVA', 'JOÃO')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
        Sql::executa(
            QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES ('1010101001', 'RECEITAS')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        for (const char* t : {"docreceber", "financeiro", "rastro", "centrocusto"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    void verificacoes() {
        QCOMPARE(ContaDaDescricao(QStringLiteral("CAIXA")).value_or(QString()), QStringLiteral("CX"));
        QVERIFY(!ContaDaDescricao(QStringLiteral("BANCO X")));
        QVERIFY(!ContaDaDescricao(QString()));
        QCOMPARE(VerificaPlanoDaBaixa(QStringLiteral("101010100")).situacao, PlanoDaBaixa::Invalido);
        QCOMPARE(VerificaPlanoDaBaixa(QStringLiteral("1010101002")).situacao, PlanoDaBaixa::NaoLocalizado);
        const PlanoDaBaixa p = VerificaPlanoDaBaixa(QStringLiteral("1010101001"));
        QCOMPARE(p.situacao, PlanoDaBaixa::Localizado);
        QCOMPARE(p.descricao, QStringLiteral("RECEITAS"));
    }

    void jurosPropostos_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<qint64>("centavos"); // -1: none
        QTest::newRow("45 dias") << 45 << qint64(13000);
        QTest::newRow("1 dia") << 1 << qint64(10067);
        QTest::newRow("no vencimento") << 0 << qint64(-1);
        QTest::newRow("a vencer") << -3 << qint64(-1);
    }
    void jurosPropostos() {
        QFETCH(int, dias);
        QFETCH(qint64, centavos);
        const QDate hoje(2024, 7, 16);
        const auto j = JurosPropostos(Dinheiro::centavos(100000), hoje.addDays(-dias), hoje,
                                      Taxa::deDouble(2), Taxa::deDouble(10));
        QCOMPARE(j ? j->emCentavos() : qint64(-1), centavos);
        QVERIFY(!JurosPropostos(Dinheiro::centavos(100000), hoje.addDays(-45), hoje, Taxa(), Taxa()));
    }

    void jurosGravados() {
        const Dinheiro mil = Dinheiro::centavos(100000);
        const Dinheiro juros = Dinheiro::centavos(13000);
        QCOMPARE(JurosGravados(Dinheiro::centavos(113000), mil, juros), juros);
        QCOMPARE(JurosGravados(mil, mil, juros), Dinheiro());
        QCOMPARE(JurosGravados(Dinheiro::centavos(113000), mil, std::nullopt), Dinheiro());
    }

    void baixaIntegral() {
        const int cod = documento(1000);
        BaixaReceber b = baixa(cod, 1000, 1130);
        b.juros = JurosGravados(b.valorPago, b.liquido, Dinheiro::centavos(13000));
        QVERIFY(!BaixaDocReceber(b, true, m_operador));
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT conta, planoconta, pgto, juros, planojuros, desconto, "
                                        "valorpago, obsI, docorigem, liquido FROM docreceber WHERE cod = ?"),
                         {cod});
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(d.value(1).toString(), QStringLiteral("1010101001"));
        QCOMPARE(d.value(2).toDate(), QDate(2024, 7, 16));
        QCOMPARE(d.value(3).toDouble(), 130.0);
        QCOMPARE(d.value(5).toDouble(), 0.0);
        QCOMPARE(d.value(6).toDouble(), 1130.0);
        QCOMPARE(d.value(8).toString(), QStringLiteral("FAT9"));
        QCOMPARE(d.value(9).toDouble(), 1000.0);
        QSqlQuery f =
            Sql::executa(QStringLiteral("SELECT conta, data, doc, docorigem, historico, planoconta, tipo, "
                                        "credito, debito, Operador, Data_Operacao, Hora_Operacao "
                                        "FROM financeiro"));
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(f.value(1).toDate(), QDate(2024, 7, 16));
        QCOMPARE(f.value(2).toString(), QStringLiteral("500"));
        QCOMPARE(f.value(3).toString(), QStringLiteral("FAT9"));
        QCOMPARE(f.value(4).toString(), QStringLiteral("Vlr ref rec JOÃO DA SILVA"));
        QCOMPARE(f.value(5).toString(), QStringLiteral("1010101001"));
        QCOMPARE(f.value(6).toString(), QStringLiteral("C"));
        QCOMPARE(f.value(7).toDouble(), 1130.0);
        QVERIFY(f.value(8).isNull());
        QCOMPARE(f.value(9).toString(), m_operador);
        QVERIFY(f.value(10).toDate().isValid());
        QVERIFY(!f.value(11).toString().isEmpty());
        QVERIFY(!f.next());
        QSqlQuery r = Sql::executa(
            QStringLiteral("SELECT rotina, operacao, historico, favorecido, valor, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("DOC. RECEBER"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("B"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("500 JOÃO DA SILVA NN1"));
        QCOMPARE(r.value(3).toInt(), m_cliente);
        QCOMPARE(r.value(4).toDouble(), 1130.0);
        QCOMPARE(r.value(5).toString(), QStringLiteral("BAIXA MANUAL"));

        // A second settlement of the same document is refused and writes nothing.
        const int antes = linhas();
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, BaixaDocReceber(b, true, m_operador));
        QCOMPARE(linhas(), antes);
    }

    void pagamentoPorConta_data() {
        QTest::addColumn<bool>("resto");
        QTest::newRow("com resto") << true;
        QTest::newRow("sem resto") << false;
    }
    void pagamentoPorConta() {
        QFETCH(bool, resto);
        const int cod = documento(1000);
        const auto numero = BaixaDocReceber(baixa(cod, 1000, 400), resto, m_operador);
        QCOMPARE(bool(numero), resto);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT historico FROM financeiro")).toString(),
                 QStringLiteral("Vlr ref rec por conta JOÃO DA SILVA"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT credito FROM financeiro")).toDouble(), 400.0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 resto ? 400.0 : 1000.0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT valorpago FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
            400.0);
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT doc, liquido, pgto FROM docreceber WHERE cod <> ?"), {cod});
        QCOMPARE(r.next(), resto);
        if (resto) {
            QCOMPARE(*numero, QStringLiteral("500/01"));
            QCOMPARE(r.value(0).toString(), QStringLiteral("500/01"));
            QCOMPARE(r.value(1).toDouble(), 600.0);
            QVERIFY(r.value(2).isNull());
        }
    }

    // A document paid in part, reopened (its remainder stays) and paid in part again: the second remainder
    // takes the next number, and the documents still add up to the original amount.
    void segundoPagamentoPorContaTomaOProximoNumero() {
        const int cod = documento(1000);
        QCOMPARE(BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador).value_or(QString()),
                 QStringLiteral("500/01"));
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO"), m_operador);
        QCOMPARE(BaixaDocReceber(baixa(cod, 400, 100), true, m_operador).value_or(QString()),
                 QStringLiteral("500/02"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT doc) FROM docreceber")), 3);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT SUM(liquido) FROM docreceber")).toDouble(), 1000.0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE doc = '500/02'")).toDouble(),
                 300.0);
    }

    // The settlement is computed from the document as stored: one that is no longer what the screen
    // showed (its net amount, number or client changed since) is refused, and nothing is written.
    void documentoAlteradoDesdeATela_data() {
        QTest::addColumn<QString>("alteracao");
        QTest::newRow("liquido") << "UPDATE docreceber SET liquido = 700 WHERE cod = ?";
        QTest::newRow("numero") << "UPDATE docreceber SET doc = '501' WHERE cod = ?";
        QTest::newRow("cliente") << "UPDATE docreceber SET cliente = cliente + 1 WHERE cod = ?";
    }
    void documentoAlteradoDesdeATela() {
        QFETCH(QString, alteracao);
        const int cod = documento(1000);
        Sql::executa(alteracao, {cod});
        const int antes = linhas();
        try {
            BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador);
            QFAIL("baixa aceita com o documento alterado");
        } catch (const ErroBaixaReceber& e) {
            QCOMPARE(e.mensagem(),
                     QStringLiteral("O documento 500 foi alterado em outra estação: consulte-o de novo."));
        }
        QCOMPARE(linhas(), antes);
        // Shown again, it settles.
        const DocReceber d = *LeDocReceber(cod);
        BaixaReceber b = baixa(cod, d.liquido->paraDouble(), 400, d.doc);
        b.cliente = *d.cliente;
        QVERIFY(BaixaDocReceber(b, true, m_operador));
    }

    // Any refusal leaves nothing of the settlement: missing values, an unknown account, a remainder
    // number that does not fit, a database refusal of the credit.
    void recusaNaoGravaNada_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("sem conta") << "conta";
        QTest::newRow("sem plano") << "plano";
        QTest::newRow("sem data") << "data";
        QTest::newRow("sem valor") << "valor";
        QTest::newRow("conta desconhecida") << "desconhecida";
        QTest::newRow("numero do resto longo") << "numero";
        QTest::newRow("credito recusado") << "credito";
        QTest::newRow("resto recusado") << "resto";
    }
    void recusaNaoGravaNada() {
        QFETCH(QString, caso);
        const QString doc =
            caso == QLatin1String("numero") ? QStringLiteral("ABCDEFGHIJKLMNO") : QStringLiteral("500");
        const int cod = documento(1000, doc);
        BaixaReceber b = baixa(cod, 1000, 400, doc);
        if (caso == QLatin1String("conta"))
            b.conta.clear();
        else if (caso == QLatin1String("plano"))
            b.planoconta.clear();
        else if (caso == QLatin1String("data"))
            b.pgto = QDate();
        else if (caso == QLatin1String("valor"))
            b.valorPago = Dinheiro();
        else if (caso == QLatin1String("desconhecida"))
            b.conta = QStringLiteral("ZZ");
        else if (caso == QLatin1String("credito"))
            Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON financeiro FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        else if (caso == QLatin1String("resto"))
            Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON docreceber FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        const int antes = linhas();
        bool recusou = false;
        try {
            BaixaDocReceber(b, true, m_operador);
        } catch (const ErroBaixaReceber& e) {
            recusou = true;
            if (caso == QLatin1String("desconhecida"))
                QCOMPARE(e.mensagem(), QStringLiteral("Conta não Cadastrada"));
            else
                QCOMPARE(e.mensagem(),
                         QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago"));
        } catch (const ErroDocumentoPorConta&) {
            recusou = caso == QLatin1String("numero");
        } catch (const ErroBanco&) {
            recusou = caso == QLatin1String("credito") || caso == QLatin1String("resto");
        }
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tr_recusa"));
        QVERIFY(recusou);
        QCOMPARE(linhas(), antes);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT liquido FROM docreceber WHERE cod = ?"), {cod}).toDouble(),
                 1000.0);
    }

    void cancelamento() {
        const int cod = documento(1000);
        BaixaDocReceber(baixa(cod, 1000, 400), true, m_operador);
        CancelaBaixaDocReceber(cod, QStringLiteral("LANÇADO ERRADO"), m_operador);
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT conta, planoconta, pgto, juros, planojuros, desconto, "
                                        "valorpago, obsI, docorigem, liquido FROM docreceber WHERE cod = ?"),
                         {cod});
        QVERIFY(d.next());
        for (int i = 0; i < 9; ++i)
            QVERIFY2(d.value(i).isNull(), qPrintable(QString::number(i)));
        QCOMPARE(d.value(9).toDouble(), 400.0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = '500/01'")), 1);
        QSqlQuery f =
            Sql::executa(QStringLiteral("SELECT conta, data, historico, debito, credito, Operador, doc, "
                                        "planoconta, docorigem FROM financeiro WHERE tipo = 'D'"));
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toString(), QStringLiteral("CX"));
        QCOMPARE(f.value(1).toDate(), QDate(2024, 7, 16));
        QCOMPARE(f.value(2).toString(), QStringLiteral("Vlr ref cancelamento da baixa JOÃO DA SILVA"));
        QCOMPARE(f.value(3).toDouble(), 400.0);
        QVERIFY(f.value(4).isNull());
        QVERIFY(f.value(5).isNull());
        QCOMPARE(f.value(6).toString(), QStringLiteral("500"));
        QCOMPARE(f.value(7).toString(), QStringLiteral("1010101001"));
        QCOMPARE(f.value(8).toString(), QStringLiteral("FAT9"));
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT historico, valor, obs FROM rastro WHERE operacao = 'C'"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("500 JOÃO DA SILVA NN1"));
        QCOMPARE(r.value(1).toDouble(), 400.0);
        QCOMPARE(r.value(2).toString(), QStringLiteral("LANÇADO ERRADO"));

        // Not settled any more: refused, nothing written.
        const int antes = linhas();
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, CancelaBaixaDocReceber(cod, QString(), m_operador));
        QCOMPARE(linhas(), antes);
    }

    void cancelamentoRecusadoNaoGravaNada() {
        const int cod = documento(1000);
        BaixaDocReceber(baixa(cod, 1000, 1000), true, m_operador);
        Sql::executa(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT ON financeiro FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
        const int antes = linhas();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CancelaBaixaDocReceber(cod, QString(), m_operador));
        Sql::executa(QStringLiteral("DROP TRIGGER tr_recusa"));
        QCOMPARE(linhas(), antes);
        QVERIFY(LeDocReceber(cod)->pgto.isValid());
    }

    void centroCusto() {
        CentroCustoReceber c;
        c.data = QDate(2024, 7, 16);
        c.cliente = m_cliente;
        c.nomeCliente = QStringLiteral("JOÃO DA SILVA");
        c.documento = QStringLiteral("500");
        c.sigla = QStringLiteral("AB");
        c.valor = Dinheiro::centavos(60000);
        const int a = InsereCentroCustoReceber(c, m_operador);
        c.valor = Dinheiro::centavos(40000);
        InsereCentroCustoReceber(c, m_operador);
        QSqlQuery q = Sql::executa(SqlCentroCustoReceber(),
                                   ValoresCentroCustoReceber(m_cliente, QStringLiteral("500")));
        QList<double> valores;
        while (q.next()) {
            QCOMPARE(q.value(QStringLiteral("tipo")).toString(), QStringLiteral("R"));
            QCOMPARE(q.value(QStringLiteral("historico")).toString(), QStringLiteral("Rec JOÃO DA SILVA"));
            QCOMPARE(q.value(QStringLiteral("data")).toDate(), QDate(2024, 7, 16));
            QVERIFY(q.value(QStringLiteral("saida")).isNull());
            valores << q.value(QStringLiteral("entrada")).toDouble();
        }
        QCOMPARE(valores, (QList<double>{600.0, 400.0}));
        QSqlQuery r = Sql::executa(QStringLiteral("SELECT rotina, historico, favorecido, valor FROM rastro "
                                                  "WHERE operacao = 'I' ORDER BY valor DESC"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("CENTRO CUSTO"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("AB - Rec JOÃO DA SILVA"));
        QCOMPARE(r.value(2).toInt(), 0);
        QCOMPARE(r.value(3).toDouble(), 600.0);

        QVERIFY(ExcluiCentroCustoReceber(a, QStringLiteral("DUPLICADO"), m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);
        QSqlQuery e = Sql::executa(
            QStringLiteral("SELECT rotina, historico, valor, obs FROM rastro WHERE operacao = 'E'"));
        QVERIFY(e.next());
        QCOMPARE(e.value(1).toString(), QStringLiteral("Rec JOÃO DA SILVA"));
        QCOMPARE(e.value(2).toDouble(), 600.0);
        QCOMPARE(e.value(3).toString(), QStringLiteral("DUPLICADO"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        QVERIFY(!ExcluiCentroCustoReceber(a, QString(), m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);

        // Without a date: refused, nothing written.
        c.data = QDate();
        QVERIFY_THROWS_EXCEPTION(ErroBaixaReceber, InsereCentroCustoReceber(c, m_operador));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }
};

QUORVEL_TEST_MAIN(TstBaixaReceber)
#include "tst_baixareceber.moc"
