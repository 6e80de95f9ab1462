#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/DocumentoPagar.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"
#include "receivables/core/BaixaReceber.h"

#include <QDateTime>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>

// Settlements of the document screens on several stations at once. Each station is a process of its own
// (this executable started with "--estacao"), with its own connection to the test database, settling or
// cancelling one document as the receivables and payables screens do. Where the order of two stations
// decides the outcome, the test holds the cash movements' table so that a station stops in the middle of
// its transaction, at its cash movement, with its document locked, and lets it go once the other station
// waits for that document.
namespace {

const QDate kPagamento(2024, 7, 16);
const QString kConta = QStringLiteral("CX");
const QString kPlano = QStringLiteral("1010101001");

// A station's outcome: 0 written, 3 refused (the refusal's text on the standard output), 1 failed.
constexpr int kRecusada = 3;

BaixaReceber baixaReceber(int cod, const QString& doc, int cliente, qint64 liquido, qint64 pago) {
    BaixaReceber b;
    b.cod = cod;
    b.doc = doc;
    b.cliente = cliente;
    b.nomeCliente = QStringLiteral("CLIENTE DAS ESTAÇÕES");
    b.liquido = Dinheiro::centavos(liquido);
    b.conta = kConta;
    b.planoconta = kPlano;
    b.pgto = kPagamento;
    b.valorPago = Dinheiro::centavos(pago);
    b.juros = JurosGravados(b.valorPago, b.liquido, std::nullopt);
    return b;
}

BaixaPagar baixaPagar(int cod, qint64 pago) {
    BaixaPagar b;
    b.cod = cod;
    b.conta = kConta;
    b.planoconta = kPlano;
    b.pgto = kPagamento;
    b.valorPago = Dinheiro::centavos(pago);
    b.pagtoem = QStringLiteral("D");
    return b;
}

// One station, one operation:
//   receber COD DOC CLIENTE LIQUIDO PAGO RESTO   a receivable settled as the screen showed it
//   cancela-receber COD                          its settlement cancelled
//   pagar COD PAGO RESTO                         a payable settled
//   cancela-pagar COD                            its settlement cancelled
//   valor-pagar COD VALOR                        a payable's amount changed on the entry tab
// Amounts in centavos.
int estacaoDeBaixa(const QStringList& a) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 1;
    }
    QTextStream saida(stdout);
    const auto numero = [&a](int i) { return a.value(i).toLongLong(); };
    try {
        const QString op = a.value(0);
        if (op == QLatin1String("receber")) {
            saida << BaixaDocReceber(
                         baixaReceber(int(numero(1)), a.value(2), int(numero(3)), numero(4), numero(5)),
                         numero(6) != 0, QStringLiteral("ESTACAO"))
                         .value_or(QString());
        } else if (op == QLatin1String("cancela-receber")) {
            CancelaBaixaDocReceber(int(numero(1)), QStringLiteral("ESTORNO"), QStringLiteral("ESTACAO"));
        } else if (op == QLatin1String("pagar")) {
            saida << BaixaDocPagar(baixaPagar(int(numero(1)), numero(2)), numero(3) != 0,
                                   QStringLiteral("ESTACAO"))
                         .value_or(QString());
        } else if (op == QLatin1String("cancela-pagar")) {
            CancelaBaixaDocPagar(int(numero(1)), QStringLiteral("ESTORNO"), QStringLiteral("ESTACAO"));
        } else if (op == QLatin1String("valor-pagar")) {
            DocPagar d = *LeDocPagar(int(numero(1)));
            d.valor = Dinheiro::centavos(numero(2));
            AlteraDocPagar(d, QStringLiteral("ESTACAO"));
        } else {
            QTextStream(stderr) << "operação desconhecida: " << op << "\n";
            return 1;
        }
    } catch (const Recusa& r) {
        saida << r.mensagem();
        return kRecusada;
    } catch (const ErroBanco& e) {
        QTextStream(stderr) << e.texto() << "\n";
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// A station started, and what it ended with.
class Estacao {
public:
    explicit Estacao(const QStringList& operacao) {
        m_processo.start(QCoreApplication::applicationFilePath(),
                         QStringList{QStringLiteral("--estacao")} + operacao);
    }
    // Waits for its end: its exit code (-1 when it did not end well) and its standard output.
    int termina() {
        if (!m_processo.waitForFinished(120000) || m_processo.exitStatus() != QProcess::NormalExit) {
            m_processo.kill();
            m_processo.waitForFinished();
            return -1;
        }
        m_saida = QString::fromUtf8(m_processo.readAllStandardOutput());
        const QByteArray erro = m_processo.readAllStandardError();
        if (m_processo.exitCode() == 1)
            qWarning("estação falhou: %s", erro.left(500).constData());
        return m_processo.exitCode();
    }
    QString saida() const { return m_saida; }
    ~Estacao() {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

private:
    QProcess m_processo;
    QString m_saida;
};

// The same run to its end.
int executaEstacao(const QStringList& operacao, QString* saida = nullptr) {
    Estacao e(operacao);
    const int codigo = e.termina();
    if (saida)
        *saida = e.saida();
    return codigo;
}

// Holds the cash movements' table (a connection of its own, LOCK TABLES) until solta() or its end: a
// station that reaches its cash movement stops there, inside its transaction, its document locked.
class TabelaRetida {
public:
    TabelaRetida() {
        m_db = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("retencao"));
        if (m_db.open() && !QSqlQuery(m_db).exec(QStringLiteral("LOCK TABLES financeiro WRITE")))
            m_db.close();
    }
    ~TabelaRetida() {
        solta();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("retencao"));
    }
    bool retida() const { return m_db.isOpen(); }
    void solta() {
        if (!m_db.isOpen())
            return;
        QSqlQuery(m_db).exec(QStringLiteral("UNLOCK TABLES"));
        m_db.close();
    }

private:
    QSqlDatabase m_db;
};

// Waits until `quantas` connections of this database are in the state the statement counts; false after
// a minute.
bool esperaConexoes(const QString& contagem, int quantas) {
    if (esperaNoServidor([&] { return conta(contagem) >= quantas; }))
        return true;
    qWarning("esperadas %d conexões: %s", quantas, qPrintable(contagem));
    return false;
}

// Stations stopped at the held cash movements.
bool esperaRetidas(int quantas) {
    return esperaConexoes(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                       "WHERE DB = DATABASE() AND STATE = 'Waiting for table metadata lock'"),
        quantas);
}

// Stations waiting for a row another one locked.
bool esperaNaFila(int quantas) {
    return esperaConexoes(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX T "
                       "JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id "
                       "WHERE P.DB = DATABASE() AND T.trx_state = 'LOCK WAIT'"),
        quantas);
}

} // namespace

class TstBaixasEstacoes : public QObject {
    Q_OBJECT

    int m_cliente = 0, m_fornecedor = 0;

    int receber(const QString& doc, qint64 liquido) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido) "
                           "VALUES (?, 'DP', ?, '2024-06-01', '2024-07-01', ?, ?)"),
            {m_cliente, doc, liquido / 100.0, liquido / 100.0});
        return int(Sql::ultimoId());
    }
    int pagar(const QString& doc, qint64 valor) {
        NovoDocPagar d;
        d.fornecedor = m_fornecedor;
        d.tipo = QStringLiteral("DP");
        d.doc = doc;
        d.emissao = QDate(2024, 6, 1);
        d.vencto = QDate(2024, 7, 1);
        d.valor = Dinheiro::centavos(valor);
        d.empresa = 1;
        return GravaDocPagar(d);
    }
    static int codDoReceber(const QString& doc) {
        return conta(QStringLiteral("SELECT cod FROM docreceber WHERE doc = ?"), {doc});
    }
    // The net amounts of a receivable and of every remainder numbered after it, in centavos.
    static qint64 somaDaCadeia(const QString& doc) {
        return Sql::valor(QStringLiteral("SELECT ROUND(SUM(liquido) * 100) FROM docreceber "
                                         "WHERE doc = ? OR doc LIKE ?"),
                          {doc, doc + QStringLiteral("/%")})
            .toLongLong();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral(
            "INSERT INTO clientes (nome, fantasia) VALUES ('CLIENTE DAS ESTAÇÕES', 'CLIENTE')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) "
                                    "VALUES ('F', 'PAPELARIA CENTRAL', 'PAPELARIA', 'FORNECEDOR')"));
        m_fornecedor = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'MOVIMENTO')"),
                     {kPlano});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A payment cancelled on one station while another pays its remainder: the cancellation waits for
    // the remainder, sees it paid and is refused, as it is on one station; the remainder and its bank
    // debit stay.
    void cancelamentoEsperaORestoPagoEmOutraEstacao() {
        const int pago = pagar(QStringLiteral("CP1"), 100000);
        QCOMPARE(BaixaDocPagar(baixaPagar(pago, 70000), true, QStringLiteral("ANA")).value_or(QString()),
                 QStringLiteral("CP1/01"));
        const int resto = conta(QStringLiteral("SELECT cod FROM docpagar WHERE doc = 'CP1/01'"));

        TabelaRetida retida;
        QVERIFY(retida.retida());
        Estacao pagaResto(
            {QStringLiteral("pagar"), QString::number(resto), QStringLiteral("30000"), QStringLiteral("0")});
        QVERIFY(esperaRetidas(1));
        Estacao cancela({QStringLiteral("cancela-pagar"), QString::number(pago)});
        QVERIFY(esperaNaFila(1));
        retida.solta();

        QCOMPARE(pagaResto.termina(), 0);
        QCOMPARE(cancela.termina(), kRecusada);
        QCOMPARE(cancela.saida(),
                 QStringLiteral("O restante do pagamento por conta, documento CP1/01, já está "
                                "baixado: cancele primeiro a baixa desse documento."));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docpagar WHERE cod = ? AND pgto IS NOT NULL"),
                       {resto}),
                 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM docpagar WHERE cod = ? AND pgto IS NOT NULL"), {pago}),
            1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT ROUND(SUM(debito) * 100) FROM financeiro WHERE doc LIKE "
                                           "'CP1%' AND tipo = 'D'"))
                     .toLongLong(),
                 100000);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE doc LIKE 'CP1%' AND tipo = 'E'")), 0);
    }

    // A settlement typed on a screen opened before another station changed the document is computed
    // from nothing but what is stored: refused with the document's number, nothing written, and the
    // document still adds up to what it was.
    void baixaDeTelaAntiga_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<bool>("resto");
        QTest::newRow("receber em parte") << "receber"
                                          << "TA1" << qint64(30000) << true;
        QTest::newRow("receber inteiro") << "receber"
                                         << "TA2" << qint64(50000) << false;
        QTest::newRow("pagar em parte") << "pagar"
                                        << "TA3" << qint64(60000) << true;
        QTest::newRow("pagar inteiro") << "pagar"
                                       << "TA4" << qint64(100000) << false;
    }
    void baixaDeTelaAntiga() {
        QFETCH(QString, caso);
        QFETCH(QString, doc);
        QFETCH(qint64, pago);
        QFETCH(bool, resto);
        const int movimentos = conta(QStringLiteral("SELECT COUNT(*) FROM financeiro"));
        try {
            if (caso == QLatin1String("receber")) {
                // The screen shows the document with its net amount of 500,00; another station then pays
                // 200,00 of it and cancels that payment: the document is open, owing 200,00, and its
                // remainder of 300,00 stays (the net amount lowered by a partial payment is not restored).
                const int cod = receber(doc, 50000);
                QCOMPARE(executaEstacao({QStringLiteral("receber"), QString::number(cod), doc,
                                         QString::number(m_cliente), QStringLiteral("50000"),
                                         QStringLiteral("20000"), QStringLiteral("1")}),
                         0);
                QCOMPARE(executaEstacao({QStringLiteral("cancela-receber"), QString::number(cod)}), 0);
                BaixaDocReceber(baixaReceber(cod, doc, m_cliente, 50000, pago), resto, QStringLiteral("ANA"));
                QFAIL("baixa aceita com o líquido que a tela mostrava");
            } else {
                // The screen shows the payable of 1.000,00; another station changes its amount to 800,00.
                const int cod = pagar(doc, 100000);
                QCOMPARE(executaEstacao(
                             {QStringLiteral("valor-pagar"), QString::number(cod), QStringLiteral("80000")}),
                         0);
                BaixaPagar b = baixaPagar(cod, pago);
                b.mostrado = DocumentoMostrado{doc, m_fornecedor, Dinheiro::centavos(100000)};
                BaixaDocPagar(b, resto, QStringLiteral("ANA"));
                QFAIL("baixa aceita com o valor que a tela mostrava");
            }
        } catch (const Recusa& r) {
            QCOMPARE(
                r.mensagem(),
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc));
        }
        if (caso == QLatin1String("receber")) {
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? AND pgto IS NULL "
                                          "AND liquido = 200"),
                           {doc}),
                     1);
            QCOMPARE(somaDaCadeia(doc), qint64(50000));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), movimentos + 2);
        } else {
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(*) FROM docpagar WHERE doc = ? AND pgto IS NULL"), {doc}),
                1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docpagar WHERE doc LIKE ?"),
                           {doc + QStringLiteral("/%")}),
                     0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), movimentos);
        }
    }

    // Two stations continue the numbers of one receivable at once: one pays in part the document that a
    // cancelled payment left with its remainder "/01", the other pays that remainder in part. Each
    // remainder takes a number of its own, and every chain still adds up to its original amount.
    void restosDeUmDocumentoAoMesmoTempo() {
        constexpr int kDocumentos = 4;
        QStringList docs;
        for (int i = 1; i <= kDocumentos; ++i) {
            const QString doc = QStringLiteral("RN%1").arg(i);
            const int cod = receber(doc, 100000);
            QCOMPARE(
                BaixaDocReceber(baixaReceber(cod, doc, m_cliente, 100000, 40000), true, QStringLiteral("ANA"))
                    .value_or(QString()),
                doc + QStringLiteral("/01"));
            CancelaBaixaDocReceber(cod, QStringLiteral("ESTORNO"), QStringLiteral("ANA"));
            docs << doc;
        }

        TabelaRetida retida;
        QVERIFY(retida.retida());
        QList<Estacao*> estacoes;
        for (const QString& doc : docs) {
            const QString primeiro = doc + QStringLiteral("/01");
            estacoes << new Estacao({QStringLiteral("receber"), QString::number(codDoReceber(doc)), doc,
                                     QString::number(m_cliente), QStringLiteral("40000"),
                                     QStringLiteral("10000"), QStringLiteral("1")});
            estacoes << new Estacao({QStringLiteral("receber"), QString::number(codDoReceber(primeiro)),
                                     primeiro, QString::number(m_cliente), QStringLiteral("60000"),
                                     QStringLiteral("10000"), QStringLiteral("1")});
        }
        // Every station has settled its document and stops before its remainder: let them all go at once.
        QVERIFY(esperaRetidas(estacoes.size()));
        retida.solta();
        QStringList numeros;
        for (Estacao* e : estacoes) {
            QCOMPARE(e->termina(), 0);
            numeros << e->saida();
            delete e;
        }
        numeros.sort();
        QStringList esperados;
        for (const QString& doc : docs)
            esperados << doc + QStringLiteral("/02") << doc + QStringLiteral("/03");
        QCOMPARE(numeros, esperados);
        for (const QString& doc : docs) {
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? OR doc LIKE ?"),
                           {doc, doc + QStringLiteral("/%")}),
                     4);
            QCOMPARE(conta(QStringLiteral(
                               "SELECT COUNT(DISTINCT doc) FROM docreceber WHERE doc = ? OR doc LIKE ?"),
                           {doc, doc + QStringLiteral("/%")}),
                     4);
            QCOMPARE(somaDaCadeia(doc), qint64(100000));
        }
    }
};

int main(int argc, char* argv[]) {
    if (argc >= 3 && qstrcmp(argv[1], "--estacao") == 0) {
        QCoreApplication app(argc, argv);
        QStringList operacao;
        for (int i = 2; i < argc; ++i)
            operacao << QString::fromLocal8Bit(argv[i]);
        return estacaoDeBaixa(operacao);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstBaixasEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_baixasestacoes.moc"
