#include "TestSupport.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "ledger/core/ProcessamentoFinanceiro.h"

#include <QDateTime>
#include <QProcess>
#include <QTextStream>
#include <QThread>

// The ledger with eight stations at once, each a process of its own (this executable started with
// "--livro"), with its own connection to the test database: the month processed by all of them while
// the year's account rows do not exist yet.
namespace {

constexpr int kEstacoesLivro = 8;

void esperaLargadaLivro() {
    const qint64 largada = qEnvironmentVariableIntValue("QUORVEL_LARGADA") * qint64(1000) +
                           qEnvironmentVariableIntValue("QUORVEL_LARGADA_MS");
    const qint64 falta = largada - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0)
        QThread::msleep(ulong(falta));
}

int estacaoLivro(const QString& papel, int numero) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    try {
        if (papel != QLatin1String("processa"))
            return 2;
        esperaLargadaLivro();
        const ResultadoProcessamento r =
            ProcessaMes(QStringLiteral("5"), QStringLiteral("2024"), numero % 2 == 0);
        if (!r.processado) {
            QTextStream(stderr) << r.mensagem << "\n";
            return 1;
        }
        return 0;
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
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('BCO', 'BANCO X'), ('CX', 'CAIXA'), "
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
                Sql::executa("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, planoconta) "
                             "VALUES (?, ?, 'C', ?, ?, 'MOV', '101')",
                             {QLatin1String(conta), QDate(2024, 5, dia * 9), 100 + ++n, n});
        QCOMPARE(oitoEstacoesLivro([](int i) {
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
