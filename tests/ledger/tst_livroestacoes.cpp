#include "TestSupport.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/MovimentoFinanceiro.h"
#include "ledger/core/ExtratoConta.h"
#include "ledger/core/ProcessamentoFinanceiro.h"

#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

// The ledger with eight stations at once, each a process of its own (this executable started with
// "--livro"), with its own connection to the test database: the month processed by all of them while
// the year's account rows do not exist yet, and the account statement read while others post
// movements to the same account.
namespace {

constexpr int kEstacoesLivro = 8;
const QString kContaLivro = QStringLiteral("BCO");
const QString kDescricaoLivro = QStringLiteral("BANCO X");
constexpr int kMovimentosPorEstacao = 40; // a few milliseconds apart

void esperaLargadaLivro() {
    const qint64 largada = qEnvironmentVariableIntValue("QUORVEL_LARGADA") * qint64(1000) +
                           qEnvironmentVariableIntValue("QUORVEL_LARGADA_MS");
    const qint64 falta = largada - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0)
        QThread::msleep(ulong(falta));
}

// A station posting movements to the account, each in a unit of its own as a settlement does, on days
// of May 2024.
void lancaMovimentosLivro(int estacao) {
    QRandomGenerator sorte(quint32(estacao) * 7919u + 3u);
    for (int i = 0; i < kMovimentosPorEstacao; ++i) {
        MovimentoFinanceiro m;
        m.conta = kContaLivro;
        m.data = QDate(2024, 5, 1 + int(sorte.bounded(28)));
        m.tipo = sorte.bounded(3) == 0 ? TipoMovimento::Debito : TipoMovimento::Credito;
        m.valor = Dinheiro::centavos(100 + qint64(sorte.bounded(90000)));
        m.historico = QStringLiteral("ESTACAO %1").arg(estacao);
        m.doc = QStringLiteral("E%1-%2").arg(estacao).arg(i);
        Transacao t;
        GravaMovimento(m);
        t.commit();
        QThread::msleep(ulong(5 + sorte.bounded(20)));
    }
}

// A station reading the account statement of May again and again, until a moment after the last
// movement is posted. Every line's balance must follow from the opening balance and the movements listed
// up to it: a read that mixes two moments is told.
int leExtratosLivro() {
    int incoerentes = 0, leituras = 0, depois = 0;
    QString exemplo;
    const int todos = kEstacoesLivro / 2 * kMovimentosPorEstacao;
    while (depois < 3 && leituras < 400) {
        if (Sql::valor(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE historico LIKE 'ESTACAO %'"))
                .toInt() >= todos)
            ++depois;
        ++leituras;
        const Extrato e = ExecutaExtrato(
            {QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), QString(), kDescricaoLivro});
        if (!e.ok) {
            QTextStream(stderr) << e.mensagem << "\n";
            return 1;
        }
        Dinheiro saldo = e.saldoAnterior;
        for (const LinhaExtrato& l : e.linhas) {
            saldo += l.credito - l.debito;
            if (l.saldo != saldo) {
                ++incoerentes;
                if (exemplo.isEmpty())
                    exemplo =
                        QStringLiteral("%1 %2: saldo %3, esperado %4")
                            .arg(l.doc, l.data.toString(Qt::ISODate), l.saldo.formata(), saldo.formata());
                break;
            }
        }
    }
    if (incoerentes == 0)
        return 0;
    QTextStream(stderr) << incoerentes << " de " << leituras << " extratos incoerentes; " << exemplo << "\n";
    return 1;
}

int estacaoLivro(const QString& papel, int numero) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    try {
        esperaLargadaLivro();
        if (papel == QLatin1String("processa")) {
            const ResultadoProcessamento r =
                ProcessaMes(QStringLiteral("5"), QStringLiteral("2024"), numero % 2 == 0);
            if (!r.processado) {
                QTextStream(stderr) << r.mensagem << "\n";
                return 1;
            }
            return 0;
        }
        if (papel == QLatin1String("lanca")) {
            lancaMovimentosLivro(numero);
            return 0;
        }
        return leExtratosLivro();
    } catch (const ErroBanco& erro) {
        QTextStream(stderr) << erro.texto() << "\n";
        return 1;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << erro.what() << "\n";
        return 1;
    }
}

} // namespace

class TstLivroEstacoes : public QObject {
    Q_OBJECT

    // Starts eight stations, station i with the arguments `argumentosDa(i)`, and waits for them; the
    // number that failed.
    template <class Argumentos> static int oitoEstacoesLivro(Argumentos&& argumentosDa) {
        const qint64 largada = QDateTime::currentMSecsSinceEpoch() + 1500;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA"), QString::number(largada / 1000));
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA_MS"), QString::number(largada % 1000));
        QList<QProcess*> processos;
        for (int i = 0; i < kEstacoesLivro; ++i) {
            auto* p = new QProcess;
            p->setProcessEnvironment(ambiente);
            p->start(QCoreApplication::applicationFilePath(), argumentosDa(i));
            processos << p;
        }
        int falhas = 0;
        for (QProcess* p : processos) {
            const bool ok =
                p->waitForFinished(120000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            if (!ok) {
                qWarning("estação falhou: %s", p->readAllStandardError().right(600).constData());
                ++falhas;
            }
            delete p;
        }
        return falhas;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('BCO', 'BANCO X'), ('CX', 'CAIXA'), "
            "('C2', 'CONTA 2'), ('C3', 'CONTA 3'), ('C4', 'CONTA 4')");
        Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES ('1', 'ATIVO'), ('101', 'BANCOS')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM contascorrente_saldo");
    }

    // Eight stations process May of a year whose account rows do not exist: each station's run goes
    // through, and every account ends with one year row holding the month's sums.
    void mesmoMesEmOitoEstacoes() {
        int n = 0;
        for (const char* conta : {"BCO", "CX", "C2", "C3", "C4"})
            for (int dia = 1; dia <= 3; ++dia)
                Sql::executa(
                    "INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, planoconta) "
                    "VALUES (?, ?, 'C', ?, ?, 'MOV', '101')",
                    {QLatin1String(conta), QDate(2024, 5, dia * 9), 100 + ++n, n});
        QCOMPARE(
            oitoEstacoesLivro([](int i) {
                return QStringList{QStringLiteral("--livro"), QStringLiteral("processa"), QString::number(i)};
            }),
            0);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo WHERE ano = '2024'"), 5);
        QCOMPARE(conta("SELECT COUNT(*) FROM contascorrente_saldo S WHERE ano = '2024' AND "
                       "ROUND(cred5 * 100) = (SELECT ROUND(SUM(credito) * 100) FROM financeiro F "
                       "WHERE F.conta = S.conta) AND ROUND(deb5 * 100) = (SELECT ROUND(SUM(debito) * 100) "
                       "FROM financeiro F WHERE F.conta = S.conta)"),
                 5);
    }

    // Four stations post movements to the account while four read its statement of May: every
    // statement read shows balances that follow from its own movements, whatever was posted meanwhile.
    void extratoEnquantoOutrasLancam() {
        Sql::executa("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt, cred4, deb4) "
                     "VALUES ('BCO', '2024', 1000, 300, 100)");
        for (int dia = 2; dia <= 28; dia += 2)
            Sql::executa("INSERT INTO financeiro (conta, data, tipo, credito, historico, doc) "
                         "VALUES ('BCO', ?, 'C', 10, 'INICIAL', 'I')",
                         {QDate(2024, 5, dia)});
        QCOMPARE(oitoEstacoesLivro([](int i) {
                     return QStringList{QStringLiteral("--livro"),
                                        i % 2 ? QStringLiteral("le") : QStringLiteral("lanca"),
                                        QString::number(i)};
                 }),
                 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE historico LIKE 'ESTACAO %'"),
                 kEstacoesLivro / 2 * kMovimentosPorEstacao);
        // Once everyone is done, the statement still adds up, and the balances stored are its own.
        const Extrato e = ExecutaExtrato({"01/05/2024", "31/05/2024", "", kDescricaoLivro});
        QVERIFY(e.ok);
        QCOMPARE(e.saldoAnterior.emCentavos(), 120000);
        Dinheiro saldo = e.saldoAnterior;
        for (const LinhaExtrato& l : e.linhas)
            saldo += l.credito - l.debito;
        QCOMPARE(e.linhas.last().saldo, saldo);
        QVERIFY(conta("SELECT COUNT(*) FROM financeiro WHERE conta = 'BCO' AND ROUND(saldoconta * 100) = ?",
                      {qlonglong(saldo.emCentavos())}) >= 1);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], "--livro") == 0) {
        QCoreApplication app(argc, argv);
        return estacaoLivro(QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]).toInt());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstLivroEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_livroestacoes.moc"
