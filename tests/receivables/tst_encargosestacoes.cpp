#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "receivables/EncargosEmSegundoPlano.h"
#include "receivables/GradeReceber.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/GravacaoEncargos.h"
#include "receivables/core/PesquisaReceber.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <cmath>
#include <memory>

// The overdue charges a search stores after it, while other stations work. Each other station is a
// process of its own (this executable started with "--estacao"), with its own connection to the test
// database: it settles a document as the receivables screen does, searches and writes its search's
// charges as the screen does (closing the screen at once, or keeping it open until they are stored),
// cancels a settlement, or holds a document's row the way a station in the middle of its transaction
// does.
namespace {

const QString kConta = QStringLiteral("CX");
const QString kPlano = QStringLiteral("1010101001");

// What a station writes on its standard output, a line at a time, for the test to follow it.
void avisa(const QString& linha) {
    QTextStream saida(stdout);
    saida << linha << Qt::endl;
}

FiltrosReceber filtrosDaOpcao(const QString& opcao) {
    FiltrosReceber f;
    f.opcao =
        opcao == QLatin1String("vencidas") ? OpcaoPesquisaReceber::Vencidas : OpcaoPesquisaReceber::AVencer;
    return f;
}

// One station, one operation:
//   baixa COD DOC CLIENTE LIQUIDO      the receivable settled in full, as the screen does (centavos)
//   cancela COD                        its settlement cancelled, as the screen does
//   pesquisa vencidas|avencer espera   a search on the screen, its charges written while it stays open
//   pesquisa vencidas|avencer fecha    the same, the screen closed right after the search ("fechou MS")
//   segura COD MS [apaga]              the row of receivable COD held for MS milliseconds ("segurando"),
//                                      deleted in that transaction with "apaga"
// Every message the station would show is written as "mensagem: ..." lines.
int estacaoDeEncargos(const QStringList& a) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 1;
    }
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    int codigo = 0;
    try {
        const QString op = a.value(0);
        if (op == QLatin1String("baixa")) {
            BaixaReceber b;
            b.cod = a.value(1).toInt();
            b.doc = a.value(2);
            b.cliente = a.value(3).toInt();
            b.nomeCliente = QStringLiteral("SEGURADORA DAS ESTAÇÕES");
            b.liquido = Dinheiro::centavos(a.value(4).toLongLong());
            b.conta = kConta;
            b.planoconta = kPlano;
            b.pgto = QDate::currentDate();
            b.valorPago = b.liquido;
            b.juros = JurosGravados(b.valorPago, b.liquido, std::nullopt);
            BaixaDocReceber(b, false, QStringLiteral("ESTACAO"));
        } else if (op == QLatin1String("cancela")) {
            CancelaBaixaDocReceber(a.value(1).toInt(), QStringLiteral("ESTORNO"), QStringLiteral("ESTACAO"));
        } else if (op == QLatin1String("pesquisa")) {
            QWidget tela;
            const ResultadoPesquisaReceber r =
                ExecutaPesquisaReceber(filtrosDaOpcao(a.value(1)), EncargosDaPesquisa::Adia);
            auto encargos = std::make_unique<EncargosEmSegundoPlano>(&tela);
            encargos->inicia(r.encargos);
            avisa(QStringLiteral("pesquisou"));
            if (a.value(2) == QLatin1String("fecha")) {
                QElapsedTimer t;
                t.start();
                encargos.reset();
                avisa(QStringLiteral("fechou %1").arg(t.elapsed()));
            } else {
                const QDeadlineTimer prazo(60000);
                while (encargos->pendente() && !prazo.hasExpired())
                    QTest::qWait(20);
                if (encargos->pendente())
                    codigo = 2;
            }
        } else if (op == QLatin1String("segura")) {
            Transacao t;
            Sql::executa(QStringLiteral("SELECT cod FROM docreceber WHERE cod = ? FOR UPDATE"),
                         {a.value(1).toInt()});
            if (a.value(3) == QLatin1String("apaga"))
                ApagaDocReceber(a.value(1).toInt());
            avisa(QStringLiteral("segurando"));
            QThread::msleep(a.value(2).toULong());
            t.commit();
        } else {
            QTextStream(stderr) << "operação desconhecida: " << op << "\n";
            return 1;
        }
    } catch (const Recusa& r) {
        avisa(QStringLiteral("mensagem: ") + r.mensagem());
        codigo = 3;
    } catch (const ErroBanco& e) {
        QTextStream(stderr) << e.texto() << "\n";
        return 1;
    }
    for (const QString& texto : roteiro.textos())
        avisa(QStringLiteral("mensagem: ") + texto);
    return codigo;
}

// A station started, followed line by line, and what it ended with.
class Estacao {
public:
    explicit Estacao(const QStringList& operacao) {
        m_processo.start(QCoreApplication::applicationFilePath(),
                         QStringList{QStringLiteral("--estacao")} + operacao);
    }
    ~Estacao() {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }
    // Waits for a line that starts with `inicio` (a minute at most); returns it, or an empty text.
    QString esperaLinha(const QString& inicio) {
        QDeadlineTimer prazo(60000);
        while (!prazo.hasExpired()) {
            while (m_processo.canReadLine()) {
                const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
                m_linhas << linha;
                if (linha.startsWith(inicio))
                    return linha;
            }
            if (m_processo.state() == QProcess::NotRunning)
                break;
            m_processo.waitForReadyRead(100);
        }
        return QString();
    }
    // Waits for its end: its exit code (-1 when it did not end well).
    int termina() {
        const bool terminou =
            m_processo.state() == QProcess::NotRunning || m_processo.waitForFinished(120000);
        if (!terminou || m_processo.exitStatus() != QProcess::NormalExit) {
            m_processo.kill();
            m_processo.waitForFinished();
            return -1;
        }
        while (m_processo.canReadLine())
            m_linhas << QString::fromUtf8(m_processo.readLine()).trimmed();
        const QByteArray erro = m_processo.readAllStandardError();
        if (m_processo.exitCode() == 1)
            qWarning("estação falhou: %s", erro.left(500).constData());
        return m_processo.exitCode();
    }
    // The messages it showed.
    QStringList mensagens() const {
        QStringList m;
        for (const QString& l : m_linhas)
            if (l.startsWith(QLatin1String("mensagem: ")))
                m << l.mid(10);
        return m;
    }

private:
    QProcess m_processo;
    QStringList m_linhas;
};

// Steps of the writing until it ends (half a minute at most), waiting a little while it waits.
GravacaoEncargos::Passo ateConcluir(GravacaoEncargos& gravacao) {
    const QDeadlineTimer prazo(30000);
    GravacaoEncargos::Passo p = gravacao.passo();
    while (p != GravacaoEncargos::Passo::Concluida && !prazo.hasExpired()) {
        if (p == GravacaoEncargos::Passo::Espera)
            QThread::msleep(20);
        p = gravacao.passo();
    }
    return p;
}

} // namespace

class TstEncargosEstacoes : public QObject {
    Q_OBJECT

    int m_cliente = 0;
    QDate m_hoje;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    static void taxas(double juros1, double multa1) {
        Sql::executa(QStringLiteral("UPDATE parametros SET Juros1 = ?, Multa1 = ?"), {juros1, multa1});
    }

    // `quantos` open documents of the client, overdue by 1 to 40 days, their charges in the reset state.
    QList<int> vencidos(int quantos) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "valoratraso) "
                           "SELECT ?, 'OU', CONCAT('V', seq), ?, DATE_SUB(?, INTERVAL 1 + seq % 40 DAY), "
                           "100 + seq % 7, 100 + seq % 7, 100 + seq % 7 FROM seq_1_to_%1")
                .arg(quantos),
            {m_cliente, m_hoje.addDays(-90), m_hoje});
        QList<int> cods;
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT cod FROM docreceber ORDER BY cod"));
        while (q.next())
            cods << q.value(0).toInt();
        return cods;
    }

    // The open overdue documents holding the charges `juros1` and `multa1` give them today, and the
    // documents in the reset state (no days, interest or fine; the amount with charges the net amount).
    static int comEncargosDe(double juros1, double multa1) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE pgto IS NULL AND "
                                    "atraso = DATEDIFF(CURDATE(), vencto) AND "
                                    "ABS(juros1 - liquido * ? / 100 / 30 * atraso) < 1e-9 AND "
                                    "ABS(multa1 - liquido * ? / 100) < 1e-9 AND "
                                    "ABS(valoratraso - liquido - juros1 - multa1) < 1e-9"),
                     {juros1, multa1});
    }
    static int semEncargos() {
        return conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE atraso IS NULL AND juros1 IS NULL "
                                    "AND multa1 IS NULL AND valoratraso <=> liquido"));
    }

    static QStringList baixa(int cod) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT doc, cliente, ROUND(liquido * 100) FROM docreceber WHERE cod = ?"), {cod});
        q.next();
        return {QStringLiteral("baixa"), QString::number(cod), q.value(0).toString(), q.value(1).toString(),
                q.value(2).toString()};
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) "
                                    "VALUES ('SEGURADORA DAS ESTAÇÕES', 'SEGURADORA')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'RECEBIMENTO')"),
                     {kPlano});
        m_hoje = DataServidor();
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral("DELETE FROM financeiro"));
        taxas(2, 10);
    }

    // Another station settles documents while a search's charges are written: one before the write of
    // its batch, one right after it, one of the last batch before that batch. None of them keeps charges,
    // whatever batch it was in; every other overdue document holds the search's.
    void baixaEntreLotes() {
        RoteiroTeste roteiro;
        const QList<int> cods = vencidos(1203);
        FiltrosReceber vencidas;
        vencidas.opcao = OpcaoPesquisaReceber::Vencidas;
        ExecutaPesquisaReceber(vencidas); // yesterday's rates stored on every document
        QCOMPARE(comEncargosDe(2, 10), 1203);

        taxas(3, 5);
        const ResultadoPesquisaReceber r = ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia);
        GravacaoEncargos gravacao(r.encargos);
        QCOMPARE(int(gravacao.passo()), int(GravacaoEncargos::Passo::Continua)); // the documents to write
        Estacao antes(baixa(cods.at(0)));
        QCOMPARE(antes.termina(), 0);
        QCOMPARE(int(gravacao.passo()), int(GravacaoEncargos::Passo::Continua)); // the first batch
        Estacao depois(baixa(cods.at(1)));
        QCOMPARE(depois.termina(), 0);
        Estacao ultimo(baixa(cods.last()));
        QCOMPARE(ultimo.termina(), 0);
        QCOMPARE(int(ateConcluir(gravacao)), int(GravacaoEncargos::Passo::Concluida));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE pgto IS NOT NULL")), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE pgto IS NOT NULL AND "
                                      "atraso IS NULL AND juros1 IS NULL AND multa1 IS NULL AND "
                                      "valoratraso <=> liquido")),
                 3);
        QCOMPARE(comEncargosDe(3, 5), 1200);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Two stations search one after the other while the first writes: the second's search, then the
    // first's newer one, written at once. The stored charges are the newest search's: the second
    // station, writing when it gets its turn, does not put its older search's over them.
    void pesquisasAlternadas() {
        RoteiroTeste roteiro;
        vencidos(30);
        FiltrosReceber vencidas;
        vencidas.opcao = OpcaoPesquisaReceber::Vencidas;
        auto primeira = std::make_unique<GravacaoEncargos>(
            ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia).encargos);
        QCOMPARE(int(primeira->passo()), int(GravacaoEncargos::Passo::Continua));

        Estacao outra({QStringLiteral("pesquisa"), QStringLiteral("avencer"), QStringLiteral("espera")});
        QVERIFY(!outra.esperaLinha(QStringLiteral("pesquisou")).isEmpty());
        QThread::msleep(300); // it has tried to write at least once

        // The first station searches again and writes its newer search to the end.
        primeira.reset();
        GravacaoEncargos nova(ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia).encargos);
        QCOMPARE(int(ateConcluir(nova)), int(GravacaoEncargos::Passo::Concluida));
        QCOMPARE(comEncargosDe(2, 10), 30);

        QCOMPARE(outra.termina(), 0);
        QCOMPARE(outra.mensagens(), QStringList());
        QCOMPARE(comEncargosDe(2, 10), 30);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A station searches while another writes its own search's charges, and closes its screen at once: it
    // does not wait for the other station, tells nothing, and its newer search is what stays stored (the
    // other station writes it).
    void fechaSemEsperarOutraEstacao() {
        RoteiroTeste roteiro;
        vencidos(30);
        FiltrosReceber vencidas;
        vencidas.opcao = OpcaoPesquisaReceber::Vencidas;
        GravacaoEncargos escrevendo(ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia).encargos);
        QCOMPARE(int(escrevendo.passo()), int(GravacaoEncargos::Passo::Continua));

        Estacao outra({QStringLiteral("pesquisa"), QStringLiteral("avencer"), QStringLiteral("fecha")});
        const QString fechou = outra.esperaLinha(QStringLiteral("fechou"));
        QCOMPARE(outra.termina(), 0);
        QCOMPARE(outra.mensagens(), QStringList());
        QVERIFY2(fechou.mid(7).toInt() < 2000, qPrintable(fechou));

        QCOMPARE(int(ateConcluir(escrevendo)), int(GravacaoEncargos::Passo::Concluida));
        QCOMPARE(semEncargos(), 30);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A document's row held by another station longer than a statement waits: the screen's writing goes
    // on with the others, writes that one once it is let go, and tells nothing. A row the other station
    // deletes is not waited for once it is gone.
    void linhaSeguraPorOutraEstacao_data() {
        QTest::addColumn<bool>("apaga");
        QTest::newRow("segura") << false;
        QTest::newRow("apagada") << true;
    }
    void linhaSeguraPorOutraEstacao() {
        QFETCH(bool, apaga);
        RoteiroTeste roteiro;
        const QList<int> cods = vencidos(30);
        // A statement gives up after a second here, instead of the screen's limit.
        Sql::executa(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const auto restaura = qScopeGuard([] { Sql::executa(QString::fromLatin1(ComandoEsperaTela())); });
        QStringList operacao{QStringLiteral("segura"), QString::number(cods.at(5)), QStringLiteral("3000")};
        if (apaga)
            operacao << QStringLiteral("apaga");
        Estacao outra(operacao);
        QVERIFY(!outra.esperaLinha(QStringLiteral("segurando")).isEmpty());

        FiltrosReceber vencidas;
        vencidas.opcao = OpcaoPesquisaReceber::Vencidas;
        QWidget tela;
        EncargosEmSegundoPlano encargos(&tela);
        encargos.inicia(ExecutaPesquisaReceber(vencidas, EncargosDaPesquisa::Adia).encargos);
        QTRY_VERIFY_WITH_TIMEOUT(!encargos.pendente(), 30000);
        QCOMPARE(outra.termina(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), apaga ? 29 : 30);
        QCOMPARE(comEncargosDe(2, 10), apaga ? 29 : 30);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // While a document's row is held by another station for longer than a screen waits, a third station
    // opens the grid by condition (as after inserting a document or a settlement): the station writing
    // the search's charges, with only that row left, does not keep the other stations waiting and
    // refused. The row gets its charges once let go.
    void gradeAbreEnquantoLinhaSegura() {
        RoteiroTeste roteiro;
        const QList<int> cods = vencidos(30);
        Estacao segura({QStringLiteral("segura"), QString::number(cods.at(5)), QStringLiteral("12000")});
        QVERIFY(!segura.esperaLinha(QStringLiteral("segurando")).isEmpty());
        Estacao escreve({QStringLiteral("pesquisa"), QStringLiteral("vencidas"), QStringLiteral("espera")});
        QVERIFY(!escreve.esperaLinha(QStringLiteral("pesquisou")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(comEncargosDe(2, 10), 29, 10000);
        QThread::msleep(1000); // the writing has met the held row, alone, more than once

        DocReceberGeral grade;
        QString recusa;
        QElapsedTimer espera;
        espera.start();
        try {
            grade.abreDocumentos(CondicaoDocReceberPorCodigo(), {cods.at(0)}, m_hoje);
        } catch (const Recusa& r) {
            recusa = r.mensagem();
        }
        const qint64 ms = espera.elapsed();
        QCOMPARE(recusa, QString());
        QVERIFY2(ms < 5000, qPrintable(QStringLiteral("a grade esperou %1 ms").arg(ms)));
        QCOMPARE(grade.rowCount(), 1);
        QVERIFY(grade.linha(0).juros1.has_value());

        QCOMPARE(segura.termina(), 0);
        QCOMPARE(escreve.termina(), 0);
        QCOMPARE(escreve.mensagens(), QStringList());
        QCOMPARE(comEncargosDe(2, 10), 30);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A settlement cancelled on another station after the latest search's charges are written, or while
    // they are written (its keys read while the document was settled): the document, open again, holds
    // the charges that search gives it, and a grid opened by condition shows them. After a search that
    // computes none it holds none, not an older search's.
    void cancelamentoReabreComEncargosDaPesquisa_data() {
        QTest::addColumn<QString>("opcao"); // of the latest search
        QTest::addColumn<bool>("durante");  // cancelled while its charges are written
        QTest::newRow("vencidas, depois") << QStringLiteral("vencidas") << false;
        QTest::newRow("vencidas, durante") << QStringLiteral("vencidas") << true;
        QTest::newRow("a vencer, depois") << QStringLiteral("avencer") << false;
        QTest::newRow("a vencer, durante") << QStringLiteral("avencer") << true;
    }
    void cancelamentoReabreComEncargosDaPesquisa() {
        QFETCH(QString, opcao);
        QFETCH(bool, durante);
        RoteiroTeste roteiro;
        const QList<int> cods = vencidos(30);
        const int cod = cods.at(7);
        ExecutaPesquisaReceber(filtrosDaOpcao(QStringLiteral("vencidas"))); // an older search's charges
        Estacao baixou(baixa(cod));
        QCOMPARE(baixou.termina(), 0);

        GravacaoEncargos gravacao(
            ExecutaPesquisaReceber(filtrosDaOpcao(opcao), EncargosDaPesquisa::Adia).encargos);
        if (durante)
            QCOMPARE(int(gravacao.passo()), int(GravacaoEncargos::Passo::Continua)); // the keys read
        else
            QCOMPARE(int(ateConcluir(gravacao)), int(GravacaoEncargos::Passo::Concluida));
        Estacao cancela({QStringLiteral("cancela"), QString::number(cod)});
        QCOMPARE(cancela.termina(), 0);
        QCOMPARE(cancela.mensagens(), QStringList());
        QCOMPARE(int(ateConcluir(gravacao)), int(GravacaoEncargos::Passo::Concluida));

        // What the search gives the document: from its net amount and due date, the rates and today.
        QSqlQuery d =
            Sql::executa(QStringLiteral("SELECT liquido, vencto FROM docreceber WHERE cod = ?"), {cod});
        QVERIFY(d.next());
        const double liquido = d.value(0).toDouble();
        const int dias = int(d.value(1).toDate().daysTo(m_hoje));
        QVERIFY(dias > 0);
        const bool calcula = opcao == QLatin1String("vencidas");
        const std::optional<double> atraso = calcula ? std::optional<double>(dias) : std::nullopt;
        const std::optional<double> juros =
            calcula ? std::optional<double>(liquido * 2 / 100 / 30 * dias) : std::nullopt;
        const std::optional<double> multa =
            calcula ? std::optional<double>(liquido * 10 / 100) : std::nullopt;
        const double valoratraso = liquido + juros.value_or(0) + multa.value_or(0);
        const auto confere = [](const char* coluna, std::optional<double> obtido,
                                std::optional<double> esperado) {
            if (obtido.has_value() != esperado.has_value() ||
                (obtido && std::abs(*obtido - *esperado) > 1e-9))
                return QStringLiteral("%1: %2, esperado %3")
                    .arg(QLatin1String(coluna),
                         obtido ? QString::number(*obtido, 'g', 12) : QStringLiteral("NULL"),
                         esperado ? QString::number(*esperado, 'g', 12) : QStringLiteral("NULL"));
            return QString();
        };

        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT pgto, atraso, juros1, multa1, valoratraso FROM docreceber WHERE cod = ?"),
            {cod});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        const auto duplo = [&q](int i) {
            return q.value(i).isNull() ? std::nullopt : std::optional<double>(q.value(i).toDouble());
        };
        QCOMPARE(confere("atraso", duplo(1), atraso), QString());
        QCOMPARE(confere("juros1", duplo(2), juros), QString());
        QCOMPARE(confere("multa1", duplo(3), multa), QString());
        QCOMPARE(confere("valoratraso", duplo(4), valoratraso), QString());

        DocReceberGeral grade;
        grade.abreDocumentos(CondicaoDocReceberPorCodigo(), {cod}, m_hoje);
        QCOMPARE(grade.rowCount(), 1);
        const LinhaReceber& l = grade.linha(0);
        QCOMPARE(confere("atraso", l.atraso, atraso), QString());
        QCOMPARE(confere("juros1", l.juros1, juros), QString());
        QCOMPARE(confere("multa1", l.multa1, multa), QString());
        QCOMPARE(confere("valoratraso", l.valoratraso, valoratraso), QString());

        // Every other document holds what the search gives it too.
        QCOMPARE(calcula ? comEncargosDe(2, 10) : semEncargos(), 30);
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrcmp(argv[1], "--estacao") == 0) {
        QApplication app(argc, argv);
        QStringList operacao;
        for (int i = 2; i < argc; ++i)
            operacao << QString::fromLocal8Bit(argv[i]);
        return estacaoDeEncargos(operacao);
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstEncargosEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_encargosestacoes.moc"
