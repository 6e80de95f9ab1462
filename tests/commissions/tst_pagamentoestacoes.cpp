#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "registries/core/Fornecedores.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <stdexcept>

// The producers' accounts with eight stations at once, each a process of its own (this executable
// started with "--conta"), with its own connection to the test database: advances written while a
// payment run is between its calculation and its posting, payment runs and advances at the same
// moment, and the account screen listed while others write entries.
namespace {

constexpr int kEstacoesConta = 8;
constexpr int kProdutores = 8;
const QDate kPagamentoEstacoes(2024, 5, 31);
constexpr int kAdiantamentos = 5;     // per station and producer, 10,00 each
constexpr int kLancamentosConta = 30; // entries per writing station, a few milliseconds apart

QString nomeProdutorEstacoes(int i) {
    return QStringLiteral("PRODUTOR %1").arg(i);
}

FiltroPagamento maioEstacoes() {
    FiltroPagamento f;
    f.inicio = QDate(2024, 5, 1);
    f.fim = QDate(2024, 5, 31);
    return f;
}

void esperaLargadaConta() {
    const qint64 largada = qEnvironmentVariableIntValue("QUORVEL_LARGADA") * qint64(1000) +
                           qEnvironmentVariableIntValue("QUORVEL_LARGADA_MS");
    const qint64 falta = largada - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0)
        QThread::msleep(ulong(falta));
}

int codigoProdutorEstacoes(int i) {
    return Sql::valor(QStringLiteral("SELECT codigo FROM fornecedores WHERE nome = ?"),
                      {nomeProdutorEstacoes(i)})
        .toInt();
}

// An entry typed on the account screen: a credit, or a debit paid by transfer from the bank account.
EntradaContaProdutor entradaEstacoes(int vendedor, const QDate& data, bool credito, const QString& valor) {
    EntradaContaProdutor e;
    e.data = data;
    e.vendedor = vendedor;
    e.segurado =
        Sql::valor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome = 'FULANO'")).toInt();
    e.nomeSegurado = QStringLiteral("FULANO");
    e.seguradora = Sql::valor(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia = 'ALFA'")).toInt();
    e.valor = valor;
    e.historico = credito ? QStringLiteral("CREDITO ESTACAO") : QStringLiteral("ADIANTAMENTO ESTACAO");
    e.credito = credito;
    if (!credito) {
        e.pagamento = QStringLiteral("TRANSFERÊNCIA");
        e.conta = QStringLiteral("BCO");
    }
    return e;
}

// Advances of 10,00 to every producer, by transfer.
void adiantaEstacoes() {
    for (int n = 0; n < kAdiantamentos; ++n)
        for (int i = 1; i <= kProdutores; ++i)
            GravaLancamentoConta(entradaEstacoes(codigoProdutorEstacoes(i), QDate(2024, 5, 20), false,
                                                 QStringLiteral("10,00")),
                                 QStringLiteral("ESTACAO"));
}

// The payment run of May on the payment day.
void pagaEstacoes() {
    const FiltroPagamento f = maioEstacoes();
    PostaPagamento(CalculaPagamento(f), f, kPagamentoEstacoes, QStringLiteral("ESTACAO"));
}

// Another station clears producer `i`'s account (each entry deleted from the account screen) and then
// deletes him from the registry.
void excluiProdutorEstacoes(int i) {
    const int vendedor = codigoProdutorEstacoes(i);
    for (int codigo :
         Sql::codigos(QStringLiteral("SELECT codigo FROM conta_produtor WHERE vendedor = ?"), {vendedor}))
        if (!ExcluiLancamentoConta(codigo, RegistroCarregado(), QStringLiteral("ESTACAO")))
            throw std::runtime_error("lançamento não excluído");
    ContextoSessao ctx;
    ctx.defineUsuario(QStringLiteral("ESTACAO"));
    if (!ExcluiFornecedor(vendedor, QStringLiteral("EXCLUSAO"), QString(), ctx))
        throw std::runtime_error("produtor não excluído");
}

// Credits and debits of the first producer on days of May.
void lancaEstacoes(int estacao) {
    QRandomGenerator sorte(quint32(estacao) * 104729u + 11u);
    const int vendedor = codigoProdutorEstacoes(1);
    esperaLargadaConta();
    for (int n = 0; n < kLancamentosConta; ++n) {
        GravaLancamentoConta(
            entradaEstacoes(vendedor, QDate(2024, 5, 1 + int(sorte.bounded(28))), sorte.bounded(3) != 0,
                            Dinheiro::centavos(100 + qint64(sorte.bounded(50000))).formata()),
            QStringLiteral("ESTACAO"));
        QThread::msleep(ulong(5 + sorte.bounded(20)));
    }
}

// The account screen listing the first producer's May again and again, from before the first entry is
// written until a moment after the last: every row's balance must follow from the balance before the
// period and the rows listed up to it.
int listaEstacoes() {
    ContextoSessao ctx;
    ctx.defineUsuario(QStringLiteral("ESTACAO"));
    TFrmContaVendedor f(nullptr, ctx);
    if (!mostraAtivo(&f))
        return 1;
    auto* inicio = controle<QLineEdit>(f, "medatainicial");
    auto* fim = controle<QLineEdit>(f, "medatafinal");
    auto* produtor = controle<QComboBox>(f, "cbvendedor");
    inicio->setText(QStringLiteral("01/05/2024"));
    fim->setText(QStringLiteral("31/05/2024"));
    produtor->setFocus();
    produtor->setEditText(QStringLiteral("P1"));
    controle<QLineEdit>(f, "edsegurado")->setFocus();
    QCoreApplication::processEvents();
    esperaLargadaConta();
    int incoerentes = 0, listas = 0, depois = 0;
    QString exemplo;
    const int todas = kEstacoesConta / 2 * kLancamentosConta;
    while (depois < 3 && listas < 400) {
        if (conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE data >= '2024-05-01'")) >= todas)
            ++depois;
        ++listas;
        controle<QPushButton>(f, "btfiltrar")->click();
        Dinheiro saldo = f.saldoAnterior();
        if (saldo != Dinheiro::centavos(50000)) {
            ++incoerentes;
            exemplo = QStringLiteral("saldo anterior %1").arg(saldo.formata());
            continue;
        }
        for (const QVariantMap& l : f.linhas()) {
            saldo += Dinheiro::deColuna(l.value(QStringLiteral("credito"))) -
                     Dinheiro::deColuna(l.value(QStringLiteral("debito")));
            const Dinheiro mostrado = Dinheiro::deColuna(l.value(QStringLiteral("saldo")));
            if (mostrado != saldo) {
                ++incoerentes;
                if (exemplo.isEmpty())
                    exemplo = QStringLiteral("lançamento %1: saldo %2, esperado %3")
                                  .arg(l.value(QStringLiteral("codigo")).toInt())
                                  .arg(mostrado.formata(), saldo.formata());
                break;
            }
        }
    }
    if (incoerentes == 0)
        return 0;
    QTextStream(stderr) << incoerentes << " de " << listas << " listas incoerentes; " << exemplo << "\n";
    return 1;
}

int estacaoConta(const QString& papel, int numero) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    try {
        if (papel != QLatin1String("lanca") && papel != QLatin1String("lista"))
            esperaLargadaConta();
        if (papel == QLatin1String("adianta"))
            adiantaEstacoes();
        else if (papel == QLatin1String("paga"))
            pagaEstacoes();
        else if (papel == QLatin1String("lanca"))
            lancaEstacoes(numero);
        else if (papel == QLatin1String("exclui"))
            excluiProdutorEstacoes(numero);
        else if (listaEstacoes() != 0)
            return 1;
    } catch (const ErroBanco& erro) {
        QTextStream(stderr) << erro.texto() << "\n";
        return 1;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << erro.what() << "\n";
        return 1;
    }
    if (roteiro.quantidade() > 0) {
        QTextStream(stderr) << roteiro.textos().join(QLatin1Char('\n')) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

class TstPagamentoEstacoes : public QObject {
    Q_OBJECT

    QList<int> m_produtores;

    // Starts eight stations, station i with the arguments `argumentosDa(i)`, and waits for them; the
    // number that failed.
    template <class Argumentos> static int oitoEstacoesConta(Argumentos&& argumentosDa) {
        const qint64 largada = QDateTime::currentMSecsSinceEpoch() + 4000;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA"), QString::number(largada / 1000));
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA_MS"), QString::number(largada % 1000));
        QList<QProcess*> processos;
        for (int i = 0; i < kEstacoesConta; ++i) {
            auto* p = new QProcess;
            p->setProcessEnvironment(ambiente);
            p->start(QCoreApplication::applicationFilePath(), argumentosDa(i));
            processos << p;
        }
        int falhas = 0;
        for (QProcess* p : processos) {
            const bool ok =
                p->waitForFinished(180000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            if (!ok) {
                qWarning("estação falhou: %s", p->readAllStandardError().right(600).constData());
                ++falhas;
            }
            delete p;
        }
        return falhas;
    }
    // One station with the arguments `argumentos`, waited for: true when it did its work.
    static bool umaEstacaoConta(const QStringList& argumentos) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), argumentos);
        const bool ok =
            p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            qWarning("estação falhou: %s", p.readAllStandardError().right(600).constData());
        return ok;
    }
    static QStringList papel(const char* nome, int i) {
        return {QStringLiteral("--conta"), QLatin1String(nome), QString::number(i)};
    }

    // Every producer's credits of 1.000,00 in May.
    void creditosDeMaio() {
        for (int v : m_produtores)
            GravaLancamentoConta(entradaEstacoes(v, QDate(2024, 5, 10), true, QStringLiteral("1.000,00")),
                                 QStringLiteral("ANA"));
    }
    // The producer's entries of May as credits less debits.
    static Dinheiro saldoDeMaio(int vendedor) {
        return Dinheiro::centavos(
            Sql::valor(
                "SELECT SUM(ROUND(COALESCE(credito, 0) * 100) - ROUND(COALESCE(debito, 0) * 100)) "
                "FROM conta_produtor WHERE vendedor = ? AND data BETWEEN '2024-05-01' AND '2024-05-31'",
                {vendedor})
                .toLongLong());
    }
    static Dinheiro pagoNoDia(int vendedor) {
        return Dinheiro::deColuna(
            Sql::valor("SELECT debito FROM conta_produtor WHERE vendedor = ? AND data = ? "
                       "AND historico = 'Pagto de Comissão'",
                       {vendedor, kPagamentoEstacoes}));
    }
    // The producer's bank debits of the payment day other than the advances of 10,00.
    static QStringList debitosDoBanco(int i) {
        QSqlQuery q =
            Sql::executa("SELECT debito FROM financeiro WHERE conta = 'BCO' AND data = ? AND "
                         "historico = ? AND ROUND(debito * 100) <> 1000 ORDER BY codigo",
                         {kPagamentoEstacoes, QStringLiteral("Vlr ref pagto ") + nomeProdutorEstacoes(i)});
        QStringList r;
        while (q.next())
            r << Dinheiro::deColuna(q.value(0)).formata();
        return r;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')");
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO')");
        for (int i = 1; i <= kProdutores; ++i) {
            Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao, empresa) "
                         "VALUES ('F', ?, ?, 'VENDEDOR', 1)",
                         {nomeProdutorEstacoes(i), QStringLiteral("P%1").arg(i)});
            m_produtores << int(Sql::ultimoId());
        }
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('BCO', 'BANCO X')");
        Sql::executa("UPDATE parametros SET ContaBanco = 'BCO'");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        for (const char* t : {"conta_produtor", "financeiro", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // A producer a test deleted is back, with his code.
        for (int i = 1; i <= kProdutores; ++i)
            Sql::executa("INSERT IGNORE INTO fornecedores (codigo, tipo, nome, apelido, funcao, empresa) "
                         "VALUES (?, 'F', ?, ?, 'VENDEDOR', 1)",
                         {m_produtores.at(i - 1), nomeProdutorEstacoes(i), QStringLiteral("P%1").arg(i)});
    }

    // The run calculated, then eight stations write advances, then the run posts: each producer is paid
    // what the account holds at the posting, with its own bank debit, and the run says who changed.
    void adiantamentosEntreCalculoEPostagem() {
        creditosDeMaio();
        const FiltroPagamento f = maioEstacoes();
        const QList<ProdutorPagamento> calculados = CalculaPagamento(f);
        QCOMPARE(calculados.size(), kProdutores);
        QCOMPARE(oitoEstacoesConta([](int i) { return papel("adianta", i); }), 0);
        const ResultadoPostagem r = PostaPagamento(calculados, f, kPagamentoEstacoes, QStringLiteral("ANA"));
        QVERIFY(r.pulados.isEmpty());
        QCOMPARE(r.alterados.size(), kProdutores);
        QCOMPARE(r.alterados.first().calculado, Dinheiro::centavos(100000));
        QCOMPARE(r.alterados.first().pago, Dinheiro::centavos(60000));
        QCOMPARE(MensagemSaldosAlterados(r.alterados).section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("O saldo destes produtores mudou depois do cálculo; foi pago o saldo atual:\n"
                                "PRODUTOR 1: calculado 1.000,00, pago 600,00"));
        QCOMPARE(r.produtores.first().valor, Dinheiro::centavos(60000));
        for (int i = 1; i <= kProdutores; ++i) {
            const int v = m_produtores.at(i - 1);
            QCOMPARE(pagoNoDia(v), Dinheiro::centavos(60000));
            QCOMPARE(saldoDeMaio(v), Dinheiro());
            QCOMPARE(debitosDoBanco(i), QStringList({"600,00"}));
        }
    }

    // The run calculated, then another station clears a producer's account and deletes him: the posting
    // pays every other producer what he is owed, with his bank debit, and names the deleted one, for
    // whom nothing is written (his account was empty when he went).
    void produtorExcluidoEntreCalculoEPostagem_data() {
        QTest::addColumn<int>("excluido"); // 0: none
        QTest::newRow("primeiro do cálculo") << 1;
        QTest::newRow("do meio do cálculo") << 4;
        QTest::newRow("nenhum") << 0;
    }
    void produtorExcluidoEntreCalculoEPostagem() {
        QFETCH(int, excluido);
        creditosDeMaio();
        const FiltroPagamento f = maioEstacoes();
        const QList<ProdutorPagamento> calculados = CalculaPagamento(f);
        QCOMPARE(calculados.size(), kProdutores);
        if (excluido)
            QVERIFY(umaEstacaoConta(papel("exclui", excluido)));
        ResultadoPostagem r;
        try {
            r = PostaPagamento(calculados, f, kPagamentoEstacoes, QStringLiteral("ANA"));
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("pagamento recusado: ") + QString::fromUtf8(e.what())));
        }
        QCOMPARE(r.excluidos, excluido ? QStringList{nomeProdutorEstacoes(excluido)} : QStringList());
        QVERIFY(r.pulados.isEmpty());
        QCOMPARE(r.produtores.size(), excluido ? kProdutores - 1 : kProdutores);
        for (int i = 1; i <= kProdutores; ++i) {
            if (i == excluido) {
                QCOMPARE(
                    conta("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ?", {m_produtores.at(i - 1)}),
                    0);
                QCOMPARE(debitosDoBanco(i), QStringList());
                continue;
            }
            QCOMPARE(pagoNoDia(m_produtores.at(i - 1)), Dinheiro::centavos(100000));
            QCOMPARE(debitosDoBanco(i), QStringList({"1.000,00"}));
        }
    }

    // Four stations run the payment while four write advances: every producer paid once on the day,
    // by one bank debit of the amount of the payment entry, never more than its account held.
    void pagamentosEAdiantamentosAoMesmoTempo() {
        creditosDeMaio();
        QCOMPARE(oitoEstacoesConta([](int i) { return papel(i % 2 ? "adianta" : "paga", i); }), 0);
        for (int i = 1; i <= kProdutores; ++i) {
            const int v = m_produtores.at(i - 1);
            QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ? AND data = ? AND "
                           "historico = 'Pagto de Comissão'",
                           {v, kPagamentoEstacoes}),
                     1);
            const Dinheiro pago = pagoNoDia(v);
            QVERIFY(pago > Dinheiro());
            QCOMPARE(debitosDoBanco(i), QStringList({pago.formata()}));
            // The advances the payment did not see came after it: the account owes at most those.
            QVERIFY(saldoDeMaio(v) <= Dinheiro());
            QVERIFY(saldoDeMaio(v) >= Dinheiro::centavos(-1000 * kAdiantamentos * kEstacoesConta / 2));
        }
    }

    // Four stations write entries of a producer while four list its account on the screen: every list
    // shows balances that follow from its own rows.
    void contaListadaEnquantoOutrasLancam() {
        GravaLancamentoConta(
            entradaEstacoes(m_produtores.first(), QDate(2024, 4, 30), true, QStringLiteral("500,00")),
            QStringLiteral("ANA"));
        QCOMPARE(oitoEstacoesConta([](int i) { return papel(i % 2 ? "lista" : "lanca", i); }), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE data >= '2024-05-01'"),
                 kEstacoesConta / 2 * kLancamentosConta);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], "--conta") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        AplicacaoQuorvel app(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        return estacaoConta(QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]).toInt());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoQuorvel app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstPagamentoEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_pagamentoestacoes.moc"
