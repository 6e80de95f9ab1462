/*
 * Checks that concurrent imports of one workbook write each row once, by running this executable
 * as eight child processes at the same moment. main decides the role from the arguments: with none
 * of the station flags it runs the test class; "--estacao", "--misto" and "--planilha" run
 * estacao, estacaoMista or estacaoPlanilha, each with its own database connection. The exit code
 * is 0 on success, 1 on an import error and 2 on a connection error, with the error text on
 * stderr. A test writes the database rows and the workbook into the temporary work folder first,
 * then starts the stations with a shared start time in the environment, then counts rows with SQL.
 * initTestCase must run first: it creates the database, loads the fixture and exports
 * QUORVEL_WORK_DIR, which the children inherit.
 */
#include "TestSupport.h"
#include "commissions/ImportaBaseImperatriz.h"
#include "commissions/ImportaPlataforma.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ExtratoComissoes.h"
#include "commissions/core/ExtratoQualicorp.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "ledger/ImportacoesFinanceiras.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDateTime>
#include <QJsonArray>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

// Eight stations importing the same workbook at once. Each station is a process of its own (this
// executable started with "--estacao"), with its own connection to the test database, reading the
// workbook and writing its lines as the import screens do. A commission statement settles every
// installment once and writes every producer, sector and management credit once; the other imports add
// each receivable, proposal or person once; no import fails.
namespace {

// Number of child processes each test starts; half of them take each role in the mixed test.
constexpr int kEstacoes = 8;
constexpr int kContratos = 40; // two installments each, plus a few lines of unknown policies
// Statement rows whose key is "ZZ" plus a normal key, so they match no policy; each has
// installment 1 only.
constexpr int kDesconhecidas = 4;
// Credit date handed to every station; the checks expect it as pgto on every settled receivable.
const QDate kCredito(2024, 5, 10);

// fantasia is the station argument and the clientes.fantasia of the insurer, seguradora its client
// code, prefixo the start of every key (so counts can filter with LIKE), and arquivo the workbook
// name inside the work folder.
struct Extrato {
    const char* fantasia;
    int seguradora;
    const char* prefixo;
    const char* arquivo;
};

const Extrato kBradesco{"BRADESCO", 2, "BE", "bradesco.xlsx"};
const Extrato kUnihosp{"UNIHOSP", 20, "UN", "unihosp.xlsx"};

// The same statement while other stations settle its installments by hand.
const Extrato kBradescoMisto{"BRADESCO", 2, "BM", "bradesco-misto.xlsx"};

// Any name other than kBradesco's yields kUnihosp, so kBradescoMisto is never returned here;
// estacaoMista uses it directly.
const Extrato& extrato(const QString& fantasia) {
    return fantasia == QLatin1String(kBradesco.fantasia) ? kBradesco : kUnihosp;
}

// Prefix plus the index padded to three digits, e.g. kBradesco and 7 give "BE007"; indexes up to
// 999 keep the width.
QString chave(const Extrato& e, int i) {
    return QStringLiteral("%1%2").arg(QLatin1String(e.prefixo)).arg(i, 3, 10, QLatin1Char('0'));
}

// The stations start their imports together: each waits, once ready, for the moment the test gave it.
void esperaLargada() {
    // The start time arrives as seconds and milliseconds because each variable is read as an int.
    // Missing variables read as 0, which puts the start in the past.
    const qint64 largada = qEnvironmentVariableIntValue("QUORVEL_LARGADA") * qint64(1000) +
                           qEnvironmentVariableIntValue("QUORVEL_LARGADA_MS");
    const qint64 falta = largada - QDateTime::currentMSecsSinceEpoch();
    // A station that is ready after the start time does not wait at all.
    if (falta > 0)
        QThread::msleep(ulong(falta));
}

// One station: reads and settles the statement once. Prints the error, if any, and exits 1 then.
int estacao(const QString& fantasia, const QString& pasta) {
    // Exit code 2 tells a connection failure apart from an import failure; the parent counts any
    // nonzero code as a failure.
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    const Extrato& e = extrato(fantasia);
    ContextoExtrato ctx;
    ctx.seguradora = e.seguradora;
    ctx.credito = kCredito;
    ctx.conta = QStringLiteral("001");
    ctx.usuario = QStringLiteral("ESTACAO");
    try {
        // Runs before the wait, so only the reading and settling below overlap across stations.
        CriaRetornoDaSessao();
        PlanilhaLeitura planilha;
        // The workbook is opened before the wait so that file access does not spread out the
        // start; if it fails, the station exits 1 with the reader's error.
        if (!planilha.abre(pasta + QLatin1Char('/') + QLatin1String(e.arquivo))) {
            QTextStream(stderr) << planilha.erro() << "\n";
            return 1;
        }
        // Every station blocks here until the shared moment, so the read and settle calls of all
        // stations run at the same time.
        esperaLargada();
        // The kBradesco statement has a reader of its own; any other insurer goes through the
        // generic layout reader with the Unihosp layout.
        if (e.seguradora == kBradesco.seguradora) {
            LeExtratoBradesco(planilha, kCredito);
            LiquidaExtratoBradesco(ctx);
        } else {
            LeExtratoLayout(LeitorExtrato::Unihosp, planilha, kCredito);
            LiquidaExtratoLayout(LeitorExtrato::Unihosp, ctx);
        }
    } catch (const ErroBanco& erro) {
        QTextStream(stderr) << erro.texto() << "\n";
        return 1;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << erro.what() << "\n";
        return 1;
    }
    return 0;
}

// A station of the mixed day: "extrato" imports the statement of kBradescoMisto, "manual" settles the
// same installments by hand (Baixar/Antecipar Parcela Manualmente), in the statement's order.
int estacaoMista(const QString& papel, const QString& pasta) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    try {
        // The "extrato" role is the same import as estacao, but always on the kBradescoMisto
        // workbook.
        if (papel == QLatin1String("extrato")) {
            ContextoExtrato ctx;
            ctx.seguradora = kBradescoMisto.seguradora;
            ctx.credito = kCredito;
            ctx.conta = QStringLiteral("001");
            ctx.usuario = QStringLiteral("ESTACAO");
            CriaRetornoDaSessao();
            PlanilhaLeitura planilha;
            if (!planilha.abre(pasta + QLatin1Char('/') + QLatin1String(kBradescoMisto.arquivo))) {
                QTextStream(stderr) << planilha.erro() << "\n";
                return 1;
            }
            esperaLargada();
            LeExtratoBradesco(planilha, kCredito);
            LiquidaExtratoBradesco(ctx);
            return 0;
        }
        // Any other role settles by hand. The policies of the kBradescoMisto prefix are read
        // ordered by apolice (BM001, BM002…), which is the order of the workbook rows. The query
        // runs before the wait, so only the settlements race. The "ZZ" keys have no policy, so
        // they are never settled here.
        QList<int> seguros;
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT codigo FROM seguros WHERE apolice LIKE ? ORDER BY apolice"),
                         {QLatin1String(kBradescoMisto.prefixo) + QLatin1Char('%')});
        while (q.next())
            seguros << q.value(0).toInt();
        esperaLargada();
        for (int seguro : seguros)
            for (const char* parcela : {"1", "2"}) {
                BaixaManual b;
                b.seguro = seguro;
                b.parcela = QLatin1String(parcela);
                b.valor = QStringLiteral("150,00");
                b.conta = QStringLiteral("001");
                b.pagto = kCredito;
                b.fatura = QStringLiteral("FAT-1");
                b.operador = QStringLiteral("ESTACAO");
                BaixaParcelaManual(b);
            }
    } catch (const ErroBanco& erro) {
        QTextStream(stderr) << erro.texto() << "\n";
        return 1;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << erro.what() << "\n";
        return 1;
    }
    return 0;
}

// The other imports of a workbook of the work folder, by name. Exits 1 with the error, if any.
constexpr int kLinhas = 30;

// Only the "qualicorp" type opens its workbook here, from QUORVEL_WORK_DIR. The other imports get
// just a file name, or none at all.
int estacaoPlanilha(const QString& tipo) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    QString erro;
    try {
        PlanilhaLeitura planilha;
        if (tipo == QLatin1String("qualicorp") &&
            !planilha.abre(QString::fromLocal8Bit(qgetenv("QUORVEL_WORK_DIR")) +
                           QStringLiteral("/qualicorp.xlsx"))) {
            QTextStream(stderr) << planilha.erro() << "\n";
            return 1;
        }
        esperaLargada();
        if (tipo == QLatin1String("qualicorp")) {
            erro = ImportaExtratoQualicorp(planilha, {1, kCredito, QStringLiteral("ESTACAO")}).erro;
        } else if (tipo == QLatin1String("imperatriz")) {
            erro = ImportaBaseImperatriz(QStringLiteral("imperatriz.xlsx")).erro;
        } else if (tipo == QLatin1String("vendedores")) {
            erro = ImportaVendedoresPlataforma(QStringLiteral("vendedores.xlsx")).erro;
        } else if (tipo == QLatin1String("propostas")) {
            const ResultadoPlataforma r =
                ImportaPropostasPlataforma(QStringLiteral("propostas.xlsx"), "ESTACAO");
            // A propostas import counts as failed if it has a general error or any failed line;
            // the text then comes from mensagem().
            erro = r.erro.isEmpty() && r.linhasComFalha.isEmpty() ? QString() : r.mensagem();
        } else {
            // Every other type, "fornecedores" included, runs ImportaFornecedores, which takes no
            // file name.
            erro = ImportaFornecedores(QStringLiteral("ESTACAO")).erro;
        }
    } catch (const std::exception& e) {
        // An exception becomes the error text, so the station exits 1 with it instead of ending
        // abnormally.
        erro = QString::fromUtf8(e.what());
    }
    if (erro.isEmpty())
        return 0;
    QTextStream(stderr) << erro << "\n";
    return 1;
}

} // namespace

// m_trabalho is the work folder shared with the stations: the workbooks are written there, and its
// path is passed as an argument and exported as QUORVEL_WORK_DIR.
class TstExtratoEstacoes : public QObject {
    Q_OBJECT

    QTemporaryDir m_trabalho;

    // The contracts of the statement (every one a company plan, half of them of branch 3), the
    // receivables of their first installments, and the workbook: installments 1 and 2 of every contract
    // and a few unknown keys.
    void preparaExtrato(const Extrato& e) {
        // Cells as (row, column, value) triples, in the form escreveXlsx takes.
        QJsonArray celulas;
        // First data row of the layout: 3 for kBradesco, 7 otherwise; linha moves r down one row
        // per call.
        int r = e.seguradora == kBradesco.seguradora ? 3 : 7;
        // Writes one statement row for key k and the installment. The kBradesco layout takes date,
        // key, installment, invoice, amounts and a note; the other takes key, installment, date
        // and amounts. Both pay 150 on a base of 1000.
        const auto linha = [&](const QString& k, int parcela) {
            if (e.seguradora == kBradesco.seguradora) {
                celulas << QJsonArray{r, 6, "20240502"} << QJsonArray{r, 8, k}
                        << QJsonArray{r, 11, QString::number(parcela)} << QJsonArray{r, 12, "FAT-1"}
                        << QJsonArray{r, 14, "1.000,00"} << QJsonArray{r, 15, "150,00"}
                        << QJsonArray{r, 16, "5,00"} << QJsonArray{r, 18, "NOTA"};
            } else {
                celulas << QJsonArray{r, 2, k} << QJsonArray{r, 4, QString::number(parcela)}
                        << QJsonArray{r, 6, "02/05/2024"} << QJsonArray{r, 8, "1000,00"}
                        << QJsonArray{r, 9, "150,00"};
            }
            // Rows stay consecutive: 40 contracts × 2 installments + 4 unknown rows fill 84 rows,
            // e.g. rows 3 to 86 for kBradesco.
            ++r;
        };
        for (int i = 1; i <= kContratos; ++i) {
            const QString k = chave(e, i);
            const bool bradesco = e.seguradora == kBradesco.seguradora;
            // The statement key is the apolice for kBradesco (proposta "PR"+key) and the proposta
            // for the other layout (apolice "AP"+key). Even indexes get empresa 3, so 20 of the 40
            // contracts are in branch 3.
            Sql::executa(QStringLiteral(
                             "INSERT INTO seguros (tipo, segurado, operador, produto, proposta, apolice, "
                             "seguradora, vendedor, producao, empresa, vlrcomissionado, com1, com2, desccom) "
                             "VALUES ('01', 1, 'ANA', 102, ?, ?, ?, 7, '2024-01-10', ?, 1000, 10, 5, 10)"),
                         {bradesco ? QStringLiteral("PR") + k : k, bradesco ? k : QStringLiteral("AP") + k,
                          e.seguradora, i % 2 == 0 ? 3 : 1});
            // Only installment 1 gets a receivable here, with doc and nf equal to the key. The
            // checks expect the import to add the receivable of installment 2.
            Sql::executa(
                QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, "
                               "valor, liquido, empresa) VALUES (?, 'OU', ?, ?, 1, '2024-01-10', "
                               "'2024-02-10', 150, 150, 3)"),
                {e.seguradora, k, k});
            linha(k, 1);
            linha(k, 2);
        }
        // E.g. "ZZBE001". These keys still match the "%BE%" pattern of the receivable checks, but
        // not "BE%".
        for (int i = 1; i <= kDesconhecidas; ++i)
            linha(QStringLiteral("ZZ") + chave(e, i), 1);
        QString erro;
        // A failed QVERIFY2 returns only from this helper, so callers check
        // QTest::currentTestFailed afterwards.
        QVERIFY2(escreveXlsx(m_trabalho.filePath(QLatin1String(e.arquivo)), celulas, &erro),
                 qPrintable(erro));
    }

    // Starts the stations with these arguments and waits for all of them; the number that failed.
    static int oitoEstacoes(const QStringList& argumentos) {
        // Every station gets the same arguments.
        return oitoEstacoes([&](int) { return argumentos; });
    }
    // Takes a callable from the station index (0 to kEstacoes-1) to its argument list.
    template <class Argumentos> static int oitoEstacoes(Argumentos&& argumentosDa) {
        // The 1500 ms margin lets every process start, connect and open its workbook before the
        // shared start.
        const qint64 largada = QDateTime::currentMSecsSinceEpoch() + 1500;
        // systemEnvironment is read after initTestCase's qputenv, so the children also get
        // QUORVEL_WORK_DIR.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA"), QString::number(largada / 1000));
        ambiente.insert(QStringLiteral("QUORVEL_LARGADA_MS"), QString::number(largada % 1000));
        QList<QProcess*> processos;
        for (int i = 0; i < kEstacoes; ++i) {
            auto* p = new QProcess;
            p->setProcessEnvironment(ambiente);
            // Each child is this executable; main picks its role from the first argument.
            p->start(QCoreApplication::applicationFilePath(), argumentosDa(i));
            processos << p;
        }
        int falhas = 0;
        // Waits for the children in turn, up to 120 s each. A timeout, a crash or a nonzero code
        // counts as one failure and logs the first 500 bytes of stderr.
        for (QProcess* p : processos) {
            const bool ok =
                p->waitForFinished(120000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            if (!ok) {
                qWarning("estação falhou: %s", p->readAllStandardError().left(500).constData());
                ++falhas;
            }
            delete p;
        }
        return falhas;
    }

private slots:
    // Creates the database, then exports the work folder before any station starts. Fixture:
    // insurer codes 2, 8 and 20; product 102 of insurer 2; person 7 (the vendedor of every
    // policy); persons 30 and 31, the two with com2setorPME 'S', behind the two sector credits per
    // contract; person 247; account "001"; insured 1; branch 3.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO'), "
            "(8, 'BRADESCO SEGUROS', 'BRADESCO SAUDE'), (20, 'UNIHOSP SAUDE', 'UNIHOSP')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, com2setorPME, contato) "
            "VALUES (7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S', 'N', NULL), "
            "(30, 'F', 'SETOR UM', 'SETOR1', 'PME', 'S', 'S', 'ANA'), "
            "(31, 'F', 'SETOR DOIS', 'SETOR2', 'PME', 'S', 'S', 'ANA'), "
            "(247, 'F', 'GESTAO FILIAL', 'GESTOR', 'GERENTE', 'S', 'N', NULL)",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('001', 'BANCO DO BRASIL')",
            "INSERT INTO seguros_clientes (codigo, nome) VALUES (1, 'EMPRESA SEGURADA LTDA')",
            "UPDATE parametros SET vlrsetorpme = 35",
            // The branch of half the contracts, which their receivables name.
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (3, 'FILIAL IMPERATRIZ', "
            "'IMPERATRIZ', 'S')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // gestao is the number of branch-management credits expected: kContratos/2 = 20 for kBradesco,
    // whose branch-3 contracts get one each, and 0 for kUnihosp.
    void mesmoExtratoEmOitoEstacoes_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<int>("gestao"); // branch-management credits due (BRADESCO, branch 3)
        QTest::newRow("BRADESCO") << kBradesco.fantasia << kContratos / 2;
        QTest::newRow("UNIHOSP") << kUnihosp.fantasia << 0;
    }
    void mesmoExtratoEmOitoEstacoes() {
        QFETCH(QString, fantasia);
        QFETCH(int, gestao);
        const Extrato& e = extrato(fantasia);
        // Each row uses its own prefix, so the counts of one row do not see the rows the other
        // left in the shared database.
        preparaExtrato(e);
        if (QTest::currentTestFailed())
            return;
        const QString prefixo = QLatin1String(e.prefixo) + QLatin1Char('%');

        // All eight stations must exit 0.
        QCOMPARE(oitoEstacoes({QStringLiteral("--estacao"), QLatin1String(e.fantasia), m_trabalho.path()}),
                 0);

        // The producer's credit of every installment, once.
        const QString chaveCredito =
            e.seguradora == kBradesco.seguradora ? QStringLiteral("apolice") : QStringLiteral("proposta");
        // 80 credits (40 × 2). Together with the distinct count below, a duplicate would raise
        // this count above 80 while the distinct count stayed at 80.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE historico LIKE 'Pgto Com. Parc.%' "
                           "AND ") +
                           chaveCredito + QStringLiteral(" LIKE ?"),
                       {prefixo}),
                 2 * kContratos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT ") + chaveCredito +
                           QStringLiteral(
                               ", parcelas) FROM conta_produtor WHERE historico LIKE 'Pgto Com. Parc.%' "
                               "AND ") +
                           chaveCredito + QStringLiteral(" LIKE ?"),
                       {prefixo}),
                 2 * kContratos);
        // Both sector members' second-installment credit of every contract, once; the management's of
        // branch 3 where the insurer pays it.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. SETOR PME' "
                           "AND seguradora = ?"),
                       {e.seguradora}),
                 2 * kContratos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT vendedor, proposta) FROM conta_produtor "
                                      "WHERE historico = 'COM. 2ª PARC. SETOR PME' AND seguradora = ?"),
                       {e.seguradora}),
                 2 * kContratos);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE historico = 'COM. 2ª PARC. GESTÃO "
                           "FILIAL' AND seguradora = ?"),
                       {e.seguradora}),
                 gestao);
        // Every installment has one receivable, settled; BRADESCO also inserts those of unknown policies.
        const int recebiveis = 2 * kContratos + (e.seguradora == kBradesco.seguradora ? kDesconhecidas : 0);
        // The leading "%" also matches the "ZZ" keys, e.g. "ZZBE001".
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = ? AND nf LIKE ?"),
                       {e.seguradora, QStringLiteral("%") + prefixo}),
                 recebiveis);
        // Each distinct (nf, parc) must be settled on kCredito for 150, so the count equals the
        // total only if every receivable was settled once.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT nf, parc) FROM docreceber WHERE cliente = ? "
                                      "AND nf LIKE ? AND pgto = ? AND valorpago = 150"),
                       {e.seguradora, QStringLiteral("%") + prefixo, kCredito}),
                 recebiveis);
    }

    // Half the stations import the statement while the other half settle the same installments by
    // hand: each installment's producer credit and its receivable are written once, by whichever came
    // first (the statement inserts a receivable under the policy number, the manual settlement under the
    // proposal's).
    void extratoEBaixaManualAoMesmoTempo() {
        // Same insurer as kBradesco but with the "BM" prefix, so none of the earlier rows match.
        preparaExtrato(kBradescoMisto);
        if (QTest::currentTestFailed())
            return;
        // Odd indexes settle by hand and even ones import the statement: four stations of each.
        QCOMPARE(oitoEstacoes([&](int i) {
                     return QStringList{QStringLiteral("--misto"),
                                        i % 2 ? QStringLiteral("manual") : QStringLiteral("extrato"),
                                        m_trabalho.path()};
                 }),
                 0);
        const QString prefixo = QLatin1String(kBradescoMisto.prefixo) + QLatin1Char('%');
        // 80 producer credits and 80 distinct (apolice, parcelas) pairs: each installment is
        // credited once, whichever role got there first.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE historico LIKE 'Pgto Com. Parc.%' "
                           "AND apolice LIKE ?"),
                       {prefixo}),
                 2 * kContratos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT apolice, parcelas) FROM conta_produtor "
                                      "WHERE historico LIKE 'Pgto Com. Parc.%' AND apolice LIKE ?"),
                       {prefixo}),
                 2 * kContratos);
        // A receivable matches either by nf (statement, apolice "BM…") or by doc (manual, proposta
        // "PRBM…"); 80 means one per installment. "ZZBM…" does not match "BM%", so unknown keys
        // are left out.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = ? AND parc IN (1, 2) "
                                      "AND (nf LIKE ? OR doc LIKE ?)"),
                       {kBradescoMisto.seguradora, prefixo, QStringLiteral("PR") + prefixo}),
                 2 * kContratos);
    }

    // The other imports: the rows each adds, found by what makes them unique.
    void mesmaPlanilhaEmOitoEstacoes_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linhas"); // the rows the import adds
        QTest::addColumn<QString>("chaves"); // the same rows told apart by their key
        QTest::addColumn<int>("esperadas");
        // Each row names a type, the count of the rows it adds, the count of distinct keys of
        // those rows, and the number expected for both.
        QTest::newRow("Qualicorp")
            << "qualicorp"
            << "SELECT COUNT(*) FROM docreceber WHERE doc LIKE 'QC%'"
            << "SELECT COUNT(DISTINCT cliente, doc) FROM docreceber WHERE doc LIKE 'QC%'" << kLinhas;
        // Expects five receivables per workbook row: 30 rows give 150, each a distinct (nf, doc,
        // parc).
        QTest::newRow("Base Imperatriz")
            << "imperatriz"
            << "SELECT COUNT(*) FROM docreceber WHERE nf LIKE 'IM%'"
            << "SELECT COUNT(DISTINCT nf, doc, parc) FROM docreceber WHERE nf LIKE 'IM%'" << 5 * kLinhas;
        QTest::newRow("vendedores") << "vendedores"
                                    << "SELECT COUNT(*) FROM fornecedores WHERE cpf LIKE '555%'"
                                    << "SELECT COUNT(DISTINCT cpf) FROM fornecedores WHERE cpf LIKE '555%'"
                                    << kLinhas;
        QTest::newRow("fornecedores")
            << "fornecedores"
            << "SELECT COUNT(*) FROM fornecedores WHERE cpf LIKE '666%'"
            << "SELECT COUNT(DISTINCT cpf) FROM fornecedores WHERE cpf LIKE '666%'" << kLinhas;
        QTest::newRow("propostas da plataforma")
            << "propostas"
            << "SELECT COUNT(*) FROM seguros WHERE proposta LIKE 'PL%'"
            << "SELECT COUNT(DISTINCT proposta) FROM seguros WHERE proposta LIKE 'PL%'" << kLinhas;
    }
    void mesmaPlanilhaEmOitoEstacoes() {
        QFETCH(QString, tipo);
        QFETCH(QString, linhas);
        QFETCH(QString, chaves);
        QFETCH(int, esperadas);
        QJsonArray c;
        for (int i = 1; i <= kLinhas; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            if (tipo == QLatin1String("qualicorp")) {
                // The "qualicorp" data rows start at 13 and leave a row free between entries: 13,
                // 15, … 71 for 30 rows.
                const int r = 13 + 2 * (i - 1);
                c << QJsonArray{r, 6, QStringLiteral("QC") + n} << QJsonArray{r, 8, "05/01/2024"}
                  << QJsonArray{r, 14, "BRADESCO SAUDE"} << QJsonArray{r, 23, "SEGURADO"}
                  << QJsonArray{r, 35, 100.0} << QJsonArray{r, 40, 20.0};
            } else if (tipo == QLatin1String("imperatriz")) {
                // Data rows 2 to 31, keyed by the "IM" value in column 55 that the checks count.
                c << QJsonArray{i + 1, 1, QStringLiteral("PI") + n} << QJsonArray{i + 1, 3, "EMPRESA"}
                  << QJsonArray{i + 1, 15, "BRADESCO"} << QJsonArray{i + 1, 30, "10/01/2024"}
                  << QJsonArray{i + 1, 36, 1000.0} << QJsonArray{i + 1, 55, QStringLiteral("IM") + n};
            } else if (tipo == QLatin1String("vendedores")) {
                c << QJsonArray{i + 1, 1, QStringLiteral("55500000") + n}
                  << QJsonArray{i + 1, 2, "VENDEDOR " + n};
            } else if (tipo == QLatin1String("fornecedores")) {
                c << QJsonArray{i + 1, 2, "FORNECEDOR " + n}
                  << QJsonArray{i + 1, 4, QStringLiteral("66600000") + n};
            } else {
                // Data rows 3 to 32; the label cells added below fill rows 1 and 2.
                const int r = i + 2;
                c << QJsonArray{r, 1, "PARCEIRO"} << QJsonArray{r, 2, "VENDEDOR"}
                  << QJsonArray{r, 3, QStringLiteral("77700000") + n}
                  << QJsonArray{r, 4, QStringLiteral("PL") + n} << QJsonArray{r, 6, "TITULAR " + n}
                  << QJsonArray{r, 7, "PME EMPRESARIAL"} << QJsonArray{r, 8, 3}
                  << QJsonArray{r, 9, "10/03/2024"} << QJsonArray{r, 14, 150.0}
                  << QJsonArray{r, 15, "IMPLANTADA"};
            }
        }
        // Adds a text cell at row 9, above the first data row.
        if (tipo == QLatin1String("qualicorp"))
            c << QJsonArray{9, 6, "Prêmio liquidado"};
        if (tipo == QLatin1String("propostas"))
            c << QJsonArray{1, 1, "Exportação"} << QJsonArray{2, 8, "Vidas"};
        QString erro;
        QVERIFY2(escreveXlsx(m_trabalho.filePath(tipo + QStringLiteral(".xlsx")), c, &erro),
                 qPrintable(erro));

        // Only the type is passed; the stations find the workbook through QUORVEL_WORK_DIR or by
        // file name.
        QCOMPARE(oitoEstacoes({QStringLiteral("--planilha"), tipo}), 0);
        // A duplicate row raises this count; a missing row lowers both counts.
        QCOMPARE(conta(linhas), esperadas);
        QCOMPARE(conta(chaves), esperadas);
    }
};

// Each child role needs an exact argument count and a QCoreApplication only. Any other arguments
// run the test: a QApplication on the offscreen platform, unless one is set, with the
// Portuguese-Brazil locale as the default.
int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--planilha") == 0) {
        QCoreApplication app(argc, argv);
        return estacaoPlanilha(QString::fromLatin1(argv[2]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--misto") == 0) {
        QCoreApplication app(argc, argv);
        return estacaoMista(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--estacao") == 0) {
        QCoreApplication app(argc, argv);
        return estacao(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstExtratoEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_extratoestacoes.moc"
