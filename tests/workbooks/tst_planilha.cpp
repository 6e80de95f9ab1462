/*
 * Exercises PlanilhaLeitura's number, date-serial and date-format rules, cell reading and typed
 * access through Celulas on .xlsx and .xls fixtures, refusal of damaged, oversized or unreadable
 * files, PlanilhaImportacao's folder lookup, name checks and row loop, and PlanilhaListagem's
 * listings filled from templates. initTestCase generates the fixtures once, sets QUORVEL_WORK_DIR
 * to a second temporary folder and swaps the listing opener for one that records URLs. init runs
 * before every test: it clears the recorded messages and URLs and copies fresh templates into the
 * work folder, so a test that changes or deletes a template does not affect the next. Written
 * listings are read back both through PlanilhaLeitura and through openpyxl.
 */
#include "TestSupport.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <sys/resource.h>

// The workbook layer: cell texts of .xlsx and .xls files, the import folder and reading loop, and the
// listings filled into templates. The fixture workbooks are written by Python (openpyxl, xlwt and
// hand-written XML parts) into a temporary work folder; no database is needed.
namespace {

// Python with the workbook modules: Debian's interpreter first (a user's own Python may lack them).
QString python() {
    // Each candidate must both start and import both modules (exit code 0) within 30 s. If neither
    // qualifies, the empty result makes rodaPython fail with a message.
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess proc;
        proc.start(p, {QStringLiteral("-c"), QStringLiteral("import openpyxl, xlwt")});
        if (proc.waitForFinished(30000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
            return p;
    }
    return QString();
}

// Runs one of the scripts of tests/workbooks/dados.
bool rodaPython(const QString& script, const QStringList& args, QString* saida) {
    // The interpreter is probed again on every call, so each script run starts one extra process
    // first.
    const QString exe = python();
    if (exe.isEmpty()) {
        *saida = QStringLiteral("python3 com openpyxl e xlwt não encontrado");
        return false;
    }
    QProcess proc;
    // QUORVEL_SOURCE_DIR is joined to the folder at compile time as adjacent string literals. The
    // script path goes first and the caller's arguments follow.
    proc.start(exe,
               QStringList{QStringLiteral(QUORVEL_SOURCE_DIR "/tests/workbooks/dados/") + script} + args);
    // A 60 s timeout, a crash and a nonzero exit all count as failure.
    const bool ok =
        proc.waitForFinished(60000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    *saida = QString::fromUtf8(proc.readAllStandardOutput());
    // Standard error is added only on failure, so on success the output holds only the script's
    // lines, which celulasOpenpyxl splits.
    if (!ok)
        *saida += QString::fromUtf8(proc.readAllStandardError());
    return ok;
}

// Gives an empty array when the file cannot be opened. Tests compare hashes from before and after
// a listing to show the template's bytes did not change.
QByteArray hashArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Keeps the leading fraction of the bytes, rounded down by the cast. For example, 0.6 of a 10
// 000-byte file keeps the first 6 000. It fails only if the source cannot be read, the destination
// cannot be opened or the write reports an error.
bool copiaTruncado(const QString& origem, const QString& destino, double fracao) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dados = f.readAll();
    QFile d(destino);
    return d.open(QIODevice::WriteOnly) && d.write(dados.left(qsizetype(dados.size() * fracao))) >= 0;
}

// Hostile fixtures come from the source tree, unlike the generated ones kept in m_fixtures.
QString hostil(const QString& nome) {
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tests/workbooks/dados/hostis/") + nome;
}

// Peak resident memory of this process so far, in MB.
long picoMb() {
    // On Linux, ru_maxrss is in kilobytes, and integer division turns, say, 204 799 KB into 199
    // MB. It is the peak since the process started, so it never goes down, and a check covers
    // every file read earlier in the run.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// Sets an environment variable for the life of the object.
class Ambiente {
public:
    // Only the name pointer is kept, so it must outlive the object, which string literals do. The
    // destructor unsets the variable instead of restoring any earlier value.
    Ambiente(const char* nome, const QByteArray& valor) : m_nome(nome) { qputenv(nome, valor); }
    ~Ambiente() { qunsetenv(m_nome); }

private:
    const char* m_nome;
};

} // namespace

class TstPlanilha : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void textoNumero_data();
    void textoNumero();
    void textoDataSerial_data();
    void textoDataSerial();
    void formatoData_data();
    void formatoData();

    void celulas_data();
    void celulas();
    void celulasTipadas_data();
    void celulasTipadas();
    void planilhaAtivaEOutras_data();
    void planilhaAtivaEOutras();
    void arquivoRuimNaoDerruba_data();
    void arquivoRuimNaoDerruba();
    void arquivoHostil_data();
    void arquivoHostil();
    void decodificadorQueFalha_data();
    void decodificadorQueFalha();
    void planilhaGrandeLidaInteira();
    void planilhaMaiorQueOQueSeGuarda();

    void pastasDeImportacao();
    void nomeSimples_data();
    void nomeSimples();
    void nomeRecusadoNaoAbreNada_data();
    void nomeRecusadoNaoAbreNada();
    void lacoParaNaPrimeiraChaveVazia_data();
    void lacoParaNaPrimeiraChaveVazia();
    void lacoSemLinhas();
    void paradaDaImportacao_data();
    void paradaDaImportacao();

    void listagemBase();
    void listagemAdesaoMantemModelo();
    void listagemSistema1904EModeloComPrefixo();
    void duasListagensDoisArquivos();
    void modeloAusente();
    void falhaAoAbrirAvisaComCaminho();

private:
    QString fixture(const QString& nome) const { return m_fixtures.filePath(nome); }
    // The trailing slash lets results of PlanilhaImportacao::pasta and pastaSaida be compared with
    // plain concatenation.
    QString trabalho() const { return m_trabalho.path() + QLatin1Char('/'); }
    QStringList celulasOpenpyxl(const QString& arquivo, const QStringList& refs);

    // Generated fixtures, and the truncated and hand-written broken files. QTemporaryDir removes
    // the folder when the test object is destroyed.
    QTemporaryDir m_fixtures;
    // The work folder that QUORVEL_WORK_DIR points to; templates, import folders and Listagens/
    // live under it.
    QTemporaryDir m_trabalho;
    // Created in initTestCase and deleted in cleanupTestCase; init clears it so each test counts
    // its messages from zero.
    RoteiroTeste* m_roteiro = nullptr;
    // URLs that generated listings asked the opener to open, in order.
    QList<QUrl> m_abertos;
};

void TstPlanilha::initTestCase() {
    QVERIFY(m_fixtures.isValid());
    QVERIFY(m_trabalho.isValid());
    QString saida;
    QVERIFY2(rodaPython(QStringLiteral("planilha_fixtures.py"), {m_fixtures.path()}, &saida),
             qPrintable(saida));
    // Too large to keep in the repository: past 500 MB of shared text, and a valid sheet of more than
    // 600 000 rows.
    QVERIFY2(rodaPython(QStringLiteral("planilha_hostis.py"), {m_fixtures.path(), "textos-grandes"}, &saida),
             qPrintable(saida));
    // These two runs produce linhas-600001.xlsx and linhas-20000.xlsx for the two large-sheet
    // tests.
    for (const char* linhas : {"600001", "20000"})
        QVERIFY2(
            rodaPython(QStringLiteral("planilha_hostis.py"), {m_fixtures.path(), "linhas", linhas}, &saida),
            qPrintable(saida));
    // The cuts at 60% and 50% of the typed fixtures feed the two "truncado" rows of
    // arquivoRuimNaoDerruba.
    QVERIFY(copiaTruncado(fixture("tipos.xlsx"), fixture("truncado.xlsx"), 0.6));
    QVERIFY(copiaTruncado(fixture("tipos.xls"), fixture("truncado.xls"), 0.5));
    QFile lixo(fixture("lixo.xlsx"));
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    // A short fixed prefix followed by 3000 filler bytes: the "zip de lixo" row expects
    // "danificado".
    lixo.write(QByteArray("PK\x03\x04", 4) + QByteArray(3000, '\x5A'));
    lixo.close();
    QFile html(fixture("pagina.xls"));
    QVERIFY(html.open(QIODevice::WriteOnly));
    // Real HTML under an .xls name, which must be refused as "não é uma planilha" rather than
    // read.
    html.write("<html><body><table><tr><td>1</td></tr></table></body></html>");
    html.close();
    QFile cfb(fixture("composto.xls"));
    QVERIFY(cfb.open(QIODevice::WriteOnly));
    // A fixed 8-byte prefix followed by 700 filler bytes: the "composto sem pasta de trabalho" row
    // expects the exact "Arquivo de planilha inválido: " message with the path.
    cfb.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(700, '\xFF'));
    cfb.close();

    // PlanilhaImportacao::pasta and PlanilhaListagem::pastaSaida are compared against trabalho(),
    // so both resolve under this variable.
    qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
    m_roteiro = new RoteiroTeste;
    // Listings are recorded rather than opened. Returning true makes gera treat the opening as
    // done.
    PlanilhaListagem::defineAbridor([this](const QUrl& url) {
        m_abertos << url;
        return true;
    });
}

void TstPlanilha::cleanupTestCase() {
    // The stored opener captures this, so it is cleared before the test object goes away.
    PlanilhaListagem::defineAbridor({});
    delete m_roteiro;
}

void TstPlanilha::init() {
    m_roteiro->limpa();
    m_abertos.clear();
    // The templates as the set-up places them.
    for (const QString& modelo : {QStringLiteral("base.xlsx"), QStringLiteral("adesao.xlsx")}) {
        // QFile::copy does not overwrite an existing file, so the earlier copy, possibly changed
        // by a test, is removed first.
        QFile::remove(trabalho() + modelo);
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/") + modelo, trabalho() + modelo));
    }
}

// The script prints one "ref=type:text" line per reference. On failure the whole output comes back
// as a single "erro: " line, so the mismatch shows the script's message.
QStringList TstPlanilha::celulasOpenpyxl(const QString& arquivo, const QStringList& refs) {
    QString saida;
    if (!rodaPython(QStringLiteral("planilha_celulas.py"), QStringList{arquivo} + refs, &saida))
        return {QStringLiteral("erro: ") + saida};
    return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------------------------------------
// Text rules

void TstPlanilha::textoNumero_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // The rows require a comma decimal separator, no digit grouping and never an exponent, even
    // for 1e15 or 1e-7.
    QTest::newRow("decimal") << 1234.5 << "1234,5";
    QTest::newRow("inteiro") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero prints without its sign.
    QTest::newRow("zero negativo") << -0.0 << "0";
    QTest::newRow("negativo") << -0.5 << "-0,5";
    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point. The expected "0,3" requires that
    // noise to be rounded away.
    QTest::newRow("ruído binário") << 0.1 + 0.2 << "0,3";
    QTest::newRow("centavos") << 1234.56 << "1234,56";
    QTest::newRow("grande, sem expoente") << 1e15 << "1000000000000000";
    QTest::newRow("pequeno, sem expoente") << 1e-7 << "0,0000001";
}

void TstPlanilha::textoNumero() {
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(PlanilhaLeitura::textoNumero(valor), texto);
}

void TstPlanilha::textoDataSerial_data() {
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("s1904");
    QTest::addColumn<QString>("texto");
    QTest::newRow("1900: dia 1") << 1.0 << false << "01/01/1900";
    QTest::newRow("1900: 28/02") << 59.0 << false << "28/02/1900";
    // In the 1900 system, serial 60 reads as 29/02/1900, so every later serial lands one day after
    // a plain day count. Hence 61 is 01/03.
    QTest::newRow("1900: o dia que não existiu") << 60.0 << false << "29/02/1900";
    QTest::newRow("1900: 01/03") << 61.0 << false << "01/03/1900";
    // The fraction .75 is a time of day and is dropped from the text.
    QTest::newRow("1900: com hora") << 45366.75 << false << "15/03/2024";
    QTest::newRow("1904: início") << 0.0 << true << "01/01/1904";
    // The same day is 45366 in the 1900 system and 43904 in the 1904 system: 1462 days apart, the
    // offset between the two systems.
    QTest::newRow("1904: mesma data") << 43904.0 << true << "15/03/2024";
    // A negative serial is not turned into a date; it comes back as the plain number text.
    QTest::newRow("negativo não é data") << -3.0 << false << "-3";
}

void TstPlanilha::textoDataSerial() {
    QFETCH(double, serial);
    QFETCH(bool, s1904);
    QFETCH(QString, texto);
    QCOMPARE(PlanilhaLeitura::textoDataSerial(serial, s1904), texto);
}

void TstPlanilha::formatoData_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("data");
    QTest::newRow("geral") << 0 << "" << false;
    // Built-in ids 14, 22 and 47 count as dates with no code; 0 and 4 do not.
    QTest::newRow("embutido 14") << 14 << "" << true;
    QTest::newRow("embutido 22") << 22 << "" << true;
    QTest::newRow("embutido 47") << 47 << "" << true;
    QTest::newRow("embutido 4 (milhar)") << 4 << "" << false;
    // Custom ids are decided by their code alone. Per these rows, bracketed sections (locale,
    // colour), quoted text and backslash-escaped letters do not make a format a date.
    QTest::newRow("dd/mm/yyyy") << 164 << "dd/mm/yyyy;@" << true;
    QTest::newRow("local e mês") << 165 << "[$-416]mmm-yy" << true;
    QTest::newRow("milhar") << 166 << "#,##0.00_);[Red](#,##0.00)" << false;
    // "dias" contains a d, but it is inside quotes, so the format stays numeric.
    QTest::newRow("texto entre aspas") << 167 << "0 \"dias\"" << false;
    QTest::newRow("escapado") << 168 << "0\\d" << false;
    QTest::newRow("cor") << 169 << "[Red]0.00" << false;
    QTest::newRow("General") << 170 << "General" << false;
}

void TstPlanilha::formatoData() {
    QFETCH(int, id);
    QFETCH(QString, codigo);
    QFETCH(bool, data);
    QCOMPARE(PlanilhaLeitura::formatoData(id, codigo), data);
}

// ---------------------------------------------------------------------------------------------------
// Reading workbooks

void TstPlanilha::celulas_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");

    // The same rows written by openpyxl and by xlwt give the same texts.
    for (const char* arquivo : {"tipos.xlsx", "tipos.xls"}) {
        auto linha = [&](const char* caso, int l, int c, const QString& t) {
            // Row names join the file and the case, which keeps the names of both files' rows
            // distinct.
            QTest::addRow("%s %s", arquivo, caso) << QString::fromLatin1(arquivo) << l << c << t;
        };
        linha("cabeçalho", 1, 1, QStringLiteral("Apólice"));
        linha("texto", 2, 1, QStringLiteral("A-100"));
        linha("decimal", 2, 2, QStringLiteral("1234,5"));
        linha("data", 2, 3, QStringLiteral("15/03/2024"));
        linha("negativo", 2, 4, QStringLiteral("-0,5"));
        linha("número com milhar: o valor", 2, 5, QStringLiteral("1234,56"));
        linha("grande", 2, 8, QStringLiteral("1000000000000000"));
        linha("célula vazia", 2, 9, QString());
        linha("inteiro", 3, 2, QStringLiteral("12"));
        linha("data antiga", 3, 3, QStringLiteral("31/12/1999"));
        linha("ruído binário", 3, 4, QStringLiteral("0,3"));
        linha("número com formato de data", 3, 5, QStringLiteral("15/03/2024"));
        // Leading zeros survive, so this cell must come back as written rather than parsed as a
        // number.
        linha("zeros à esquerda", 3, 6, QStringLiteral("00123"));
        linha("formato com cor", 3, 7, QStringLiteral("2,25"));
        linha("pequeno", 3, 8, QStringLiteral("0,0000001"));
        linha("espaço no fim", 3, 9, QStringLiteral("texto com espaço "));
        linha("chave vazia", 4, 1, QString());
        linha("depois da chave vazia", 4, 2, QStringLiteral("depois do vazio"));
        // Coordinates are 1-based. A cell beyond the used area reads as empty instead of failing.
        linha("fora da área usada", 100, 100, QString());
    }
    // Formats FreeXL does not tell apart from dates are only checked in .xlsx.
    QTest::newRow("tipos.xlsx booleano") << "tipos.xlsx" << 2 << 6 << "True";
    QTest::newRow("tipos.xlsx aspas no formato") << "tipos.xlsx" << 2 << 7 << "5";

    QTest::newRow("data1904.xls data") << "data1904.xls" << 2 << 3 << "15/03/2024";
    QTest::newRow("data1904.xls número") << "data1904.xls" << 2 << 2 << "1234,5";

    const QString m = QStringLiteral("manual.xlsx");
    QTest::newRow("compartilhado com texto rico") << m << 1 << 1 << "Negrito";
    QTest::newRow("em linha com texto rico") << m << 1 << 2 << "a b";
    QTest::newRow("1904: dia zero") << m << 1 << 3 << "01/01/1904";
    QTest::newRow("1904: formato embutido 14") << m << 1 << 4 << "15/03/2024";
    QTest::newRow("booleano falso") << m << 1 << 5 << "False";
    QTest::newRow("erro") << m << 1 << 6 << "#N/A";
    QTest::newRow("fórmula de texto") << m << 1 << 7 << "Olá";
    // The expected text ends in a carriage return, so escaped characters in cell text must be
    // turned back into the character.
    QTest::newRow("caractere escapado") << m << 1 << 8 << "linha\r";
    QTest::newRow("formato com aspas") << m << 1 << 9 << "-1,25";
    QTest::newRow("célula só com estilo") << m << 1 << 10 << "";
    QTest::newRow("linha com referência") << m << 5 << 3 << "1";
    QTest::newRow("célula seguinte sem referência") << m << 5 << 4 << "2";
    // Row 0 is outside the 1-based range and reads as empty.
    QTest::newRow("linha 0 não existe") << m << 0 << 1 << "";
}

void TstPlanilha::celulas() {
    QFETCH(QString, arquivo);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    PlanilhaLeitura p;
    // Each data row opens its file afresh, so no row depends on the reader state left by another.
    QVERIFY2(p.abre(fixture(arquivo)), qPrintable(p.erro()));
    QCOMPARE(p.cellText(linha, coluna), texto);
}

void TstPlanilha::celulasTipadas_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("esperado"); // "" no value (empty cell), "!" invalid cell
    for (const char* arquivo : {"tipos.xlsx", "tipos.xls"}) {
        auto caso = [&](const char* nome, const char* tipo, int l, int c, const QString& e) {
            QTest::addRow("%s %s", arquivo, nome)
                << QString::fromLatin1(arquivo) << QString::fromLatin1(tipo) << l << c << e;
        };
        caso("data", "data", 2, 3, QStringLiteral("15/03/2024"));
        caso("data antiga", "data", 3, 3, QStringLiteral("31/12/1999"));
        caso("número com formato de data", "data", 3, 5, QStringLiteral("15/03/2024"));
        caso("texto como data", "data", 2, 1, QStringLiteral("!"));
        caso("número como data", "data", 2, 2, QStringLiteral("!"));
        caso("data vazia", "data", 2, 9, QString());
        caso("inteiro", "inteiro", 3, 2, QStringLiteral("12"));
        // The text "00123" read as an integer gives 123: leading zeros do not make it invalid.
        caso("zeros à esquerda", "inteiro", 3, 6, QStringLiteral("123"));
        caso("fração como inteiro", "inteiro", 2, 2, QStringLiteral("!"));
        caso("data como inteiro", "inteiro", 2, 3, QStringLiteral("!"));
        caso("texto como inteiro", "inteiro", 1, 1, QStringLiteral("!"));
        caso("inteiro vazio", "inteiro", 2, 9, QString());
        // Money values get a dot for thousands and exactly two decimals. For example, 1234.5
        // becomes "1.234,50", and 1e-7 rounds to "0,00".
        caso("valor", "valor", 2, 2, QStringLiteral("1.234,50"));
        caso("valor negativo", "valor", 2, 4, QStringLiteral("-0,50"));
        caso("valor com milhar", "valor", 2, 5, QStringLiteral("1.234,56"));
        caso("valor pequeno", "valor", 3, 8, QStringLiteral("0,00"));
        caso("texto com número como valor", "valor", 2, 1, QStringLiteral("!"));
        caso("data como valor", "valor", 2, 3, QStringLiteral("!"));
        // Text that is not a number is invalid as a value, as is the date at (2, 3).
        caso("texto como valor", "valor", 3, 9, QStringLiteral("!"));
        caso("valor vazio", "valor", 2, 9, QString());
    }
}

void TstPlanilha::celulasTipadas() {
    QFETCH(QString, arquivo);
    QFETCH(QString, tipo);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, esperado);
    PlanilhaLeitura p;
    QVERIFY2(p.abre(fixture(arquivo)), qPrintable(p.erro()));
    QString lido;
    try {
        if (tipo == QLatin1String("data")) {
            // An empty optional means an empty cell. A thrown ErroCelula means the cell held
            // something of the wrong kind, and its row, column and message are checked below.
            const auto d = Celulas::data(p, linha, coluna);
            lido = d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
        } else if (tipo == QLatin1String("inteiro")) {
            const auto n = Celulas::inteiro(p, linha, coluna);
            lido = n ? QString::number(*n) : QString();
        } else {
            const auto v = Celulas::valor(p, linha, coluna);
            lido = v ? v->formata() : QString();
        }
    } catch (const ErroCelula& e) {
        QCOMPARE(e.linha(), linha);
        QCOMPARE(e.coluna(), coluna);
        QCOMPARE(e.texto(), QStringLiteral("Célula inválida: linha %1, coluna %2").arg(linha).arg(coluna));
        lido = QStringLiteral("!");
    }
    QCOMPARE(lido, esperado);
}

// The text an import's rows stop with: a bad cell's always, any other runtime error's only when asked;
// rows that run to the end give none, and what is not asked for goes on to the caller.
void TstPlanilha::paradaDaImportacao_data() {
    QTest::addColumn<int>("lancada"); // 0 none, 1 ErroCelula, 2 std::runtime_error, 3 std::logic_error
    QTest::addColumn<bool>("todaFalha");
    QTest::addColumn<QString>("parada"); // "-": none; "!": thrown on
    QTest::newRow("até o fim") << 0 << true << "-";
    QTest::newRow("célula") << 1 << false << "Célula inválida: linha 4, coluna 2";
    QTest::newRow("célula, toda falha") << 1 << true << "Célula inválida: linha 4, coluna 2";
    QTest::newRow("outra falha") << 2 << false << "!";
    QTest::newRow("outra falha, toda falha") << 2 << true << "Linha recusada";
    // std::logic_error is not a std::runtime_error, so per this row it reaches the caller even
    // when todaFalha is set.
    QTest::newRow("erro de lógica") << 3 << true << "!";
}

void TstPlanilha::paradaDaImportacao() {
    QFETCH(int, lancada);
    QFETCH(bool, todaFalha);
    QFETCH(QString, parada);
    QString lida;
    try {
        // The lambda stands in for an import's row loop. Returning without a throw yields no text,
        // shown as "-". Any exception the function lets through is caught below and shown as "!".
        const std::optional<QString> p = ParadaDaImportacao(
            [&] {
                if (lancada == 1)
                    throw ErroCelula(4, 2);
                if (lancada == 2)
                    throw std::runtime_error("Linha recusada");
                if (lancada == 3)
                    throw std::logic_error("erro");
            },
            todaFalha);
        lida = p.value_or(QStringLiteral("-"));
    } catch (const std::exception&) {
        lida = QStringLiteral("!");
    }
    QCOMPARE(lida, parada);
}

void TstPlanilha::planilhaAtivaEOutras_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("ativa");
    QTest::addColumn<QString>("primeiraA1");
    QTest::newRow("xlsx") << "tipos.xlsx"
                          << "Dados"
                          << "capa";
    QTest::newRow("xls") << "tipos.xls"
                         << "Dados"
                         << "capa";
    QTest::newRow("xlsx à mão") << "manual.xlsx"
                                << "Segunda"
                                << "Olá";
}

void TstPlanilha::planilhaAtivaEOutras() {
    QFETCH(QString, arquivo);
    QFETCH(QString, ativa);
    QFETCH(QString, primeiraA1);
    PlanilhaLeitura p;
    QVERIFY2(p.abre(fixture(arquivo)), qPrintable(p.erro()));
    // Each fixture has two sheets with the second active, and opening selects the active one;
    // indices are 1-based.
    QCOMPARE(p.quantidadePlanilhas(), 2);
    QCOMPARE(p.planilhaAtiva(), 2);
    QCOMPARE(p.planilhaSelecionada(), 2);
    QCOMPARE(p.nomePlanilha(2), ativa);

    QVERIFY(p.selecionaPlanilha(1));
    QCOMPARE(p.cellText(1, 1), primeiraA1);
    // A failed selection sets erro but leaves the earlier selection, and its cells, in place.
    QVERIFY(!p.selecionaPlanilha(3));
    QVERIFY(!p.erro().isEmpty());
    QCOMPARE(p.planilhaSelecionada(), 1);
    QCOMPARE(p.cellText(1, 1), primeiraA1);
}

void TstPlanilha::arquivoRuimNaoDerruba_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("motivo");
    const QString invalido = QStringLiteral("Arquivo de planilha inválido");
    QTest::newRow("xlsx truncado") << "truncado.xlsx"
                                   << "danificado";
    // The compound file's chains point past its end.
    QTest::newRow("xls truncado") << "truncado.xls" << invalido;
    QTest::newRow("zip de lixo") << "lixo.xlsx"
                                 << "danificado";
    QTest::newRow("XML malformado") << "xml-ruim.xlsx"
                                    << "danificado";
    QTest::newRow("página HTML com nome .xls") << "pagina.xls"
                                               << "não é uma planilha";
    QTest::newRow("composto sem pasta de trabalho") << "composto.xls" << invalido;
    QTest::newRow("inexistente") << "nao-existe.xlsx"
                                 << "não encontrado";
}

void TstPlanilha::arquivoRuimNaoDerruba() {
    QFETCH(QString, arquivo);
    QFETCH(QString, motivo);
    PlanilhaLeitura p;
    QVERIFY(!p.abre(fixture(arquivo)));
    QVERIFY(!p.aberta());
    // Structural faults in .xls files produce the exact text "Arquivo de planilha inválido: " plus
    // the native path. Every other failure starts with "Não foi possível ler a planilha" and
    // carries the row's reason.
    if (motivo.startsWith(QStringLiteral("Arquivo de planilha inválido")))
        QCOMPARE(p.erro(), QStringLiteral("Arquivo de planilha inválido: ") +
                               QDir::toNativeSeparators(fixture(arquivo)));
    else
        QVERIFY(p.erro().startsWith(QStringLiteral("Não foi possível ler a planilha")));
    QVERIFY2(p.erro().contains(motivo), qPrintable(p.erro()));
    // After a failed open, the reader behaves as closed: empty cells and zero sheets.
    QCOMPARE(p.cellText(1, 1), QString());
    QCOMPARE(p.quantidadePlanilhas(), 0);
}

void TstPlanilha::arquivoHostil_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("texto compartilhado aninhado") << hostil("texto-aninhado.xlsx") << "danificado";
    QTest::newRow("valor aninhado") << hostil("valor-aninhado.xlsx") << "danificado";
    // The messages state the limits checked: 1.048.576 rows, 16.384 columns, 32.767 characters per
    // cell, 5.000.000 shared texts and 500 MB of shared text.
    QTest::newRow("linha 1 048 577") << hostil("linhas-demais.xlsx") << "mais de 1.048.576 linhas";
    QTest::newRow("coluna 16 385") << hostil("colunas-demais.xlsx") << "mais de 16.384 colunas";
    QTest::newRow("célula de 32 768 caracteres") << hostil("celula-grande.xlsx") << "32.767 caracteres";
    QTest::newRow("texto de 20 milhões de caracteres") << hostil("texto-enorme.xlsx") << "32.767 caracteres";
    QTest::newRow("5 000 001 textos") << hostil("textos-demais.xlsx") << "mais de 5.000.000 de textos";
    QTest::newRow("mais de 500 MB de textos") << fixture("textos-grandes.xlsx") << "mais de 500 MB de textos";
    QTest::newRow("cadeia do diretório em laço")
        << hostil("laco-diretorio.xls") << "Arquivo de planilha inválido: ";
    QTest::newRow("cadeia da pasta de trabalho em laço")
        << hostil("laco-fluxo.xls") << "Arquivo de planilha inválido: ";
}

// Damaged and oversized files: refused with a message naming them; this process lives on and its
// memory stays small (the decoding happens in the decoder process, within its cap).
void TstPlanilha::arquivoHostil() {
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    PlanilhaLeitura p;
    QVERIFY(!p.abre(arquivo));
    QVERIFY(!p.aberta());
    // Every refusal must name the file by its native path.
    QVERIFY2(p.erro().contains(QDir::toNativeSeparators(arquivo)), qPrintable(p.erro()));
    QVERIFY2(p.erro().contains(mensagem), qPrintable(p.erro()));
    if (mensagem.startsWith(QStringLiteral("Arquivo de planilha inválido")))
        QCOMPARE(p.erro(), mensagem + QDir::toNativeSeparators(arquivo));
    // Limit refusals must also say "grande demais".
    if (mensagem.contains(QStringLiteral("mais de")) || mensagem.contains(QStringLiteral("caracteres")))
        QVERIFY2(p.erro().contains(QStringLiteral("grande demais")), qPrintable(p.erro()));
    // The peak is process-wide, so this also shows that none of the hostile files pushed this
    // process past 200 MB.
    QVERIFY2(picoMb() < 200, qPrintable(QStringLiteral("pico de memória: %1 MB").arg(picoMb())));
    // The reader goes on working.
    QVERIFY2(p.abre(fixture("tipos.xlsx")), qPrintable(p.erro()));
    QCOMPARE(p.cellText(2, 1), QStringLiteral("A-100"));
}

void TstPlanilha::decodificadorQueFalha_data() {
    QTest::addColumn<QByteArray>("gancho");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("queda") << QByteArray("queda") << "parou de forma inesperada";
    QTest::newRow("sem resposta") << QByteArray("trava") << "passou do tempo limite";
#if !defined(__SANITIZE_ADDRESS__)
    QTest::newRow("teto de memória") << QByteArray("memoria") << "exige memória demais";
#endif
}

// The decoder crashes, goes silent or reaches its memory cap (made to, through its test hook): the
// workbook is refused with a message naming it, and reading goes on.
void TstPlanilha::decodificadorQueFalha() {
    QFETCH(QByteArray, gancho);
    QFETCH(QString, mensagem);
    PlanilhaLeitura p;
    {
        // The hook variables live only in this block, so the second open below runs without them
        // and must succeed.
        Ambiente teste("QUORVEL_PLANILHA_TESTE", gancho);
        Ambiente espera("QUORVEL_PLANILHA_ESPERA", "1");
        QVERIFY(!p.abre(fixture("tipos.xls")));
    }
    QVERIFY(!p.aberta());
    QVERIFY2(p.erro().startsWith(QStringLiteral("Não foi possível ler a planilha \"%1\"")
                                     .arg(QDir::toNativeSeparators(fixture("tipos.xls")))),
             qPrintable(p.erro()));
    QVERIFY2(p.erro().contains(mensagem), qPrintable(p.erro()));
    QVERIFY2(p.abre(fixture("tipos.xls")), qPrintable(p.erro()));
    QCOMPARE(p.cellText(2, 1), QStringLiteral("A-100"));
}

// A valid sheet of more than 600 000 rows is read whole.
void TstPlanilha::planilhaGrandeLidaInteira() {
    const int linhas = 600001;
    PlanilhaLeitura p;
    QVERIFY2(p.abre(fixture("linhas-600001.xlsx")), qPrintable(p.erro()));
    qint64 soma = 0;
    // The settings are start row, key column and step. The callback returns false on any row whose
    // key differs from its row number, which would stop the loop early and make n smaller.
    const int n = PlanilhaImportacao::percorre(p, {1, 1, 1}, [&](int linha, const QString& chave) {
        soma += chave.toLongLong();
        return chave == QString::number(linha);
    });
    QCOMPARE(n, linhas);
    // With 600 001 rows, the sum 1 + … + n is 600001 × 600002 / 2 = 180 000 900 001. That is far
    // beyond int's range, hence qint64.
    QCOMPARE(soma, qint64(linhas) * (linhas + 1) / 2);
    // The row after the last one is empty: nothing is read past the sheet.
    QCOMPARE(p.cellText(linhas + 1, 1), QString());
    QVERIFY2(picoMb() < 200, qPrintable(QStringLiteral("pico de memória: %1 MB").arg(picoMb())));
}

// A sheet larger than what the reader keeps (made small here) is streamed again from the decoder as
// its cells are asked for: forwards, backwards and past the end.
void TstPlanilha::planilhaMaiorQueOQueSeGuarda() {
    // The cap is set before abre, so this reader keeps only a small part of the sheet.
    Ambiente limite("QUORVEL_PLANILHA_GUARDA", "4096");
    const int linhas = 20000;
    PlanilhaLeitura p;
    QVERIFY2(p.abre(fixture("linhas-20000.xlsx")), qPrintable(p.erro()));
    int lidas = 0;
    // The callback always returns true, so the loop's count reaches 20 000 whatever the texts are.
    // lidas separately counts the rows whose key matched.
    QCOMPARE(PlanilhaImportacao::percorre(p, {1, 1, 1},
                                          [&](int linha, const QString& chave) {
                                              lidas += chave == QString::number(linha);
                                              return true;
                                          }),
             linhas);
    QCOMPARE(lidas, linhas);
    // The reads go back to the start, jump forward, step back, then past the end and onto the last
    // rows, so each direction forces the decoder to stream again.
    QCOMPARE(p.cellText(1, 1), QStringLiteral("1"));
    QCOMPARE(p.cellText(15000, 1), QStringLiteral("15000"));
    QCOMPARE(p.cellText(2, 1), QStringLiteral("2"));
    QCOMPARE(p.cellText(2, 2), QString());
    QCOMPARE(p.cellText(linhas + 1, 1), QString());
    QCOMPARE(p.cellText(linhas, 1), QString::number(linhas));
    QCOMPARE(p.cellText(linhas - 1, 1), QString::number(linhas - 1));
}

// ---------------------------------------------------------------------------------------------------
// Import convention

void TstPlanilha::pastasDeImportacao() {
    QVERIFY(QDir().mkpath(trabalho() + "AMIL"));
    QVERIFY(QDir().mkpath(trabalho() + "Hdi"));
    QFile f(trabalho() + "Hdi/extrato.xls");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::copy(fixture("tipos.xls"), trabalho() + "apolices.xls"));

    QCOMPARE(PlanilhaImportacao::pasta(), trabalho());
    // Folder names are matched case-insensitively against existing folders, and the folder's own
    // spelling is returned.
    QCOMPARE(PlanilhaImportacao::pasta("Amil"), trabalho() + "AMIL/");
    QCOMPARE(PlanilhaImportacao::pasta("HDI"), trabalho() + "Hdi/");
    // A name with no folder still yields its path, and listing it gives nothing.
    QCOMPARE(PlanilhaImportacao::pasta("Vaviz"), trabalho() + "Vaviz/");
    QCOMPARE(PlanilhaImportacao::lista("*.xls", "HDI"), QStringList{"extrato.xls"});
    QVERIFY(PlanilhaImportacao::lista("*.*", "Vaviz").isEmpty());
    // "*.xls" also lists the .xlsx templates, as the workstations always did.
    QVERIFY(PlanilhaImportacao::lista("*.xls").contains("apolices.xls"));

    PlanilhaLeitura p;
    // A null parent is passed for the dialog parent.
    QVERIFY(PlanilhaImportacao::abre(nullptr, p, PlanilhaImportacao::pasta(), "apolices.xls"));
    QCOMPARE(p.cellText(2, 1), QStringLiteral("A-100"));
    QCOMPARE(m_roteiro->quantidade(), 0);

    // A missing or damaged workbook: a message, and the reader stays closed.
    QVERIFY(!PlanilhaImportacao::abre(nullptr, p, PlanilhaImportacao::pasta("hdi"), "extrato.xls"));
    QVERIFY(!p.aberta());
    QCOMPARE(m_roteiro->quantidade(), 1);
    QVERIFY(m_roteiro->ultimoTexto().contains("extrato.xls"));
    QVERIFY(!PlanilhaImportacao::abre(nullptr, p, PlanilhaImportacao::pasta(), "0000001234.xls"));
    QVERIFY(m_roteiro->ultimoTexto().contains("não encontrado"));
    // Removed so that later listings of the work folder do not see it.
    QFile::remove(trabalho() + "apolices.xls");
}

void TstPlanilha::nomeSimples_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("arquivo") << "extrato maio.xls" << true;
    QTest::newRow("número de proposta") << "0000001234.xlsx" << true;
    QTest::newRow("sem extensão") << "123456" << true;
    // The rows refuse empty names, "." and "..", any ".." inside a name, any slash or backslash,
    // absolute paths and control characters. Spaces and names without an extension are accepted.
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("ponto") << "." << false;
    QTest::newRow("dois pontos") << ".." << false;
    QTest::newRow("sobe uma pasta") << "../senhas.xls" << false;
    QTest::newRow("dois pontos no meio") << "a..b.xls" << false;
    QTest::newRow("subpasta") << "Amil/extrato.xls" << false;
    QTest::newRow("absoluto") << "/etc/passwd" << false;
    QTest::newRow("barra invertida") << "..\\x.xls" << false;
    QTest::newRow("barra invertida sozinha") << "a\\b.xls" << false;
    QTest::newRow("controle") << QStringLiteral("a\nb.xls") << false;
}

void TstPlanilha::nomeSimples() {
    QFETCH(QString, nome);
    QFETCH(bool, aceito);
    QCOMPARE(PlanilhaImportacao::nomeSimples(nome), aceito);
}

void TstPlanilha::nomeRecusadoNaoAbreNada_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("sobe uma pasta") << "../fora.xlsx";
    QTest::newRow("caminho absoluto") << "/fora.xlsx";
    QTest::newRow("subpasta") << "sub/fora.xlsx";
}

void TstPlanilha::nomeRecusadoNaoAbreNada() {
    QFETCH(QString, nome);
    // A readable workbook waits outside the work folder, where the name points.
    const QString dentro = trabalho() + "dentro/";
    // Each refused name points at a real file. "../fora.xlsx" from dentro resolves to
    // trabalho()/fora.xlsx, and "sub/fora.xlsx" to dentro/sub/fora.xlsx, so opening anything would
    // show the name had not been checked.
    QVERIFY(QDir().mkpath(dentro + "sub"));
    // The copy fails once the file exists from an earlier data row; either outcome is enough.
    QVERIFY(QFile::copy(fixture("tipos.xlsx"), trabalho() + "fora.xlsx") ||
            QFile::exists(trabalho() + "fora.xlsx"));
    QVERIFY(QFile::copy(fixture("tipos.xlsx"), dentro + "sub/fora.xlsx") ||
            QFile::exists(dentro + "sub/fora.xlsx"));

    PlanilhaLeitura p;
    // The reader starts open on another workbook, so the checks below show that a refused name
    // closes it and clears its path.
    QVERIFY(p.abre(fixture("manual.xlsx")));
    QCOMPARE(PlanilhaImportacao::caminho(nullptr, dentro, nome), QString());
    QVERIFY(!PlanilhaImportacao::abre(nullptr, p, dentro, nome));
    QVERIFY(!p.aberta());
    QCOMPARE(p.caminho(), QString());
    // One message comes from caminho and one from abre.
    QCOMPARE(m_roteiro->quantidade(), 2);
    QCOMPARE(m_roteiro->ultimoTitulo(), QStringLiteral("Atenção"));
    QVERIFY(m_roteiro->ultimoTexto().startsWith(QStringLiteral("Nome de arquivo inválido")));
    QVERIFY(m_roteiro->ultimoTexto().contains(nome));
}

void TstPlanilha::lacoParaNaPrimeiraChaveVazia_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("xlsx") << "tipos.xlsx";
    QTest::newRow("xls") << "tipos.xls";
}

void TstPlanilha::lacoParaNaPrimeiraChaveVazia() {
    QFETCH(QString, arquivo);
    PlanilhaLeitura p;
    QVERIFY2(p.abre(fixture(arquivo)), qPrintable(p.erro()));

    QStringList progresso;
    QStringList processadas;
    const int n = PlanilhaImportacao::percorre(
        p, {2, 1, 1},
        [&](int linha, const QString& chave) {
            processadas << QStringLiteral("%1:%2:%3").arg(linha).arg(chave, p.cellText(linha, 2));
            return true;
        },
        [&](int linha, const QString& chave) { progresso << QStringLiteral("%1:%2").arg(linha).arg(chave); });
    // Start row 2, key column 1, step 1: rows 2 and 3 are processed, and row 4's empty key ends
    // the loop. The progress callback gets the same row and key as each processed row.
    QCOMPARE(n, 2);
    QCOMPARE(processadas, (QStringList{"2:A-100:1234,5", "3:A-200:12"}));
    QCOMPARE(progresso, (QStringList{"2:A-100", "3:A-200"}));

    // A step of two lands on the empty key of row 4 straight away; a callback that refuses stops.
    QCOMPARE(PlanilhaImportacao::percorre(p, {2, 1, 2}, [](int, const QString&) { return true; }), 1);
    // Row 1 returns true. Row 2 returns false and stops the loop, and the refused row is not
    // counted, so the result is 1.
    QCOMPARE(PlanilhaImportacao::percorre(p, {1, 1, 1}, [](int linha, const QString&) { return linha < 2; }),
             1);
}

void TstPlanilha::lacoSemLinhas() {
    PlanilhaLeitura p;
    QVERIFY(p.abre(fixture("tipos.xlsx")));
    int chamadas = 0;
    // Key column 9 is empty in the first data row: nothing is processed.
    QCOMPARE(PlanilhaImportacao::percorre(
                 p, {2, 9, 1}, [&](int, const QString&) { return ++chamadas > 0; },
                 [&](int, const QString&) { ++chamadas; }),
             0);
    QCOMPARE(chamadas, 0);
    // A closed reader has no rows either.
    PlanilhaLeitura fechada;
    // Default settings on a reader that was never opened give zero rows.
    QCOMPARE(PlanilhaImportacao::percorre(fechada, {}, [](int, const QString&) { return true; }), 0);
}

// ---------------------------------------------------------------------------------------------------
// Listings

void TstPlanilha::listagemBase() {
    const QByteArray antes = hashArquivo(trabalho() + "base.xlsx");
    // The old .xls name resolves to the .xlsx template, as modelo() shows.
    PlanilhaListagem lista(QStringLiteral("base.xls")); // the old name takes the .xlsx template
    QCOMPARE(lista.modelo(), QStringLiteral("base.xlsx"));
    lista.escreveTexto(1, 1, QStringLiteral("Contas a Receber - Março"));
    lista.escreveLinha(3, {QStringLiteral("Vencto"), QStringLiteral("Cliente"), QStringLiteral("Valor")});
    lista.escreveLinha(4,
                       {QDate(2024, 3, 15), QStringLiteral(" Cliente Ação & <Cia> "), 1234.5, 7, QVariant()});
    lista.escreveNumero(5, 3, -0.25);
    lista.escreveData(5, 1, QDate(1999, 12, 31));
    // A QDateTime is read back as its date alone.
    lista.escreve(5, 2, QDateTime(QDate(2000, 2, 29), QTime(10, 30)));
    // Column 28 is AB (A–Z take 1–26, AA is 27), which the openpyxl reference AB30 confirms.
    lista.escreveTexto(30, 28, QStringLiteral("AB30"));
    // The text must come back literally and must not be read as one of the format's _xHHHH_
    // character escapes.
    lista.escreveTexto(31, 1, QStringLiteral("código _x0041_ literal"));
    QVERIFY(lista.gera());

    QCOMPARE(m_roteiro->quantidade(), 0);
    QCOMPARE(m_abertos.size(), 1);
    QCOMPARE(m_abertos.first(), QUrl::fromLocalFile(lista.arquivo()));
    const QFileInfo info(lista.arquivo());
    // The output goes to Listagens/ under the work folder, and its name starts with the template's
    // base name.
    QCOMPARE(info.absolutePath() + "/", PlanilhaListagem::pastaSaida());
    QCOMPARE(PlanilhaListagem::pastaSaida(), trabalho() + "Listagens/");
    QVERIFY(info.fileName().startsWith("base-"));
    QVERIFY(info.fileName().endsWith(".xlsx"));
    // The template's bytes are unchanged: generating works on a copy.
    QCOMPARE(hashArquivo(trabalho() + "base.xlsx"), antes);

    PlanilhaLeitura p;
    QVERIFY2(p.abre(lista.arquivo()), qPrintable(p.erro()));
    QCOMPARE(p.cellText(1, 1), QStringLiteral("Contas a Receber - Março"));
    QCOMPARE(p.cellText(3, 2), QStringLiteral("Cliente"));
    QCOMPARE(p.cellText(4, 1), QStringLiteral("15/03/2024"));
    QCOMPARE(p.cellText(4, 2), QStringLiteral(" Cliente Ação & <Cia> "));
    QCOMPARE(p.cellText(4, 3), QStringLiteral("1234,5"));
    QCOMPARE(p.cellText(4, 4), QStringLiteral("7"));
    QCOMPARE(p.cellText(4, 5), QString());
    QCOMPARE(p.cellText(5, 1), QStringLiteral("31/12/1999"));
    QCOMPARE(p.cellText(5, 2), QStringLiteral("29/02/2000"));
    QCOMPARE(p.cellText(5, 3), QStringLiteral("-0,25"));
    QCOMPARE(p.cellText(30, 28), QStringLiteral("AB30"));
    QCOMPARE(p.cellText(31, 1), QStringLiteral("código _x0041_ literal"));
    // Row 2 was never written and stays empty.
    QCOMPARE(p.cellText(2, 1), QString());

    // Another reader of the format sees the same values, typed.
    QCOMPARE(
        celulasOpenpyxl(lista.arquivo(), {"A1", "A4", "B4", "C4", "D4", "C5", "AB30"}),
        (QStringList{"A1=str:Contas a Receber - Março", "A4=data:15/03/2024", "B4=str: Cliente Ação & <Cia> ",
                     "C4=num:1234.5", "D4=num:7", "C5=num:-0.25", "AB30=str:AB30"}));
}

void TstPlanilha::listagemAdesaoMantemModelo() {
    const QByteArray antes = hashArquivo(trabalho() + "adesao.xlsx");
    PlanilhaListagem lista(QStringLiteral("adesao.xlsx"));
    lista.escreveTexto(1, 1, QStringLiteral("Mapa de Vendas - PME"));
    // escreveLinha fills from column 1, so these nine values take columns 1 to 9 and column 10
    // stays empty.
    lista.escreveLinha(7, {QDate(2024, 1, 10), QStringLiteral("EMPRESA X LTDA"), 12, 1500.75,
                           QStringLiteral("JOÃO"), 3, QStringLiteral("P-1"), QStringLiteral("PLANO"),
                           QStringLiteral("APARTAMENTO")});
    lista.escreveTexto(7, 11, QStringLiteral("(11) 5555-0000"));
    // Column 22 is V, the reference checked through openpyxl below.
    lista.escreveData(7, 22, QDate(2024, 2, 1));
    lista.escreveTexto(8, 2, QStringLiteral("OUTRA"));
    QVERIFY(lista.gera());
    QCOMPARE(hashArquivo(trabalho() + "adesao.xlsx"), antes);

    PlanilhaLeitura p;
    QVERIFY2(p.abre(lista.arquivo()), qPrintable(p.erro()));
    QCOMPARE(p.cellText(1, 1), QStringLiteral("Mapa de Vendas - PME"));
    // The template's headings stay where they are.
    QCOMPARE(p.cellText(6, 1), QStringLiteral("Produção"));
    QCOMPARE(p.cellText(6, 2), QStringLiteral("Nome do Cliente"));
    QCOMPARE(p.cellText(6, 22), QStringLiteral("Vigência"));
    QCOMPARE(p.cellText(7, 1), QStringLiteral("10/01/2024"));
    QCOMPARE(p.cellText(7, 2), QStringLiteral("EMPRESA X LTDA"));
    QCOMPARE(p.cellText(7, 3), QStringLiteral("12"));
    QCOMPARE(p.cellText(7, 4), QStringLiteral("1500,75"));
    QCOMPARE(p.cellText(7, 9), QStringLiteral("APARTAMENTO"));
    QCOMPARE(p.cellText(7, 10), QString());
    QCOMPARE(p.cellText(7, 11), QStringLiteral("(11) 5555-0000"));
    QCOMPARE(p.cellText(7, 22), QStringLiteral("01/02/2024"));
    QCOMPARE(p.cellText(8, 2), QStringLiteral("OUTRA"));

    QCOMPARE(celulasOpenpyxl(lista.arquivo(), {"A1", "A6", "A7", "V7"}),
             (QStringList{"A1=str:Mapa de Vendas - PME", "A6=str:Produção", "A7=data:10/01/2024",
                          "V7=data:01/02/2024"}));
}

void TstPlanilha::listagemSistema1904EModeloComPrefixo() {
    // A template kept by the users may be any workbook: here one in the 1904 system, with prefixed
    // element names, rows without references and styles of its own.
    QVERIFY(QFile::copy(fixture("manual.xlsx"), trabalho() + "modelo1904.xlsx"));
    const QByteArray antes = hashArquivo(trabalho() + "modelo1904.xlsx");
    PlanilhaListagem lista(QStringLiteral("modelo1904.xlsx"));
    lista.escreveData(2, 3, QDate(2024, 3, 15));
    lista.escreveNumero(1, 2, 42);
    lista.escreveTexto(1, 3, QStringLiteral("trocado"));
    QString erro;
    // salva writes the file without calling the opener, unlike gera.
    QVERIFY2(lista.salva(&erro), qPrintable(erro));
    QCOMPARE(m_abertos.size(), 0); // salva opens nothing
    QCOMPARE(hashArquivo(trabalho() + "modelo1904.xlsx"), antes);

    PlanilhaLeitura p;
    QVERIFY2(p.abre(lista.arquivo()), qPrintable(p.erro()));
    // The template's active sheet stays the second, yet the writes landed on the first sheet, as
    // the reads below show.
    QCOMPARE(p.planilhaAtiva(), 2);
    QVERIFY(p.selecionaPlanilha(1));
    QCOMPARE(p.cellText(1, 1), QStringLiteral("Olá"));
    QCOMPARE(p.cellText(1, 2), QStringLiteral("42"));
    QCOMPARE(p.cellText(1, 3), QStringLiteral("trocado"));
    QCOMPARE(p.cellText(2, 1), QStringLiteral("sem referência"));
    QCOMPARE(p.cellText(2, 2), QStringLiteral("7"));
    // A date written into a 1904-system template must read as the same day, here and through
    // openpyxl, so the writer has to count serials in the template's system.
    QCOMPARE(p.cellText(2, 3), QStringLiteral("15/03/2024"));
    // The template's own date styles still read as before.
    QVERIFY(p.selecionaPlanilha(2));
    QCOMPARE(p.cellText(1, 4), QStringLiteral("15/03/2024"));

    QCOMPARE(celulasOpenpyxl(lista.arquivo(), {"A1", "B1", "C1", "C2"}),
             (QStringList{"A1=str:Olá", "B1=num:42", "C1=str:trocado", "C2=data:15/03/2024"}));
    // Only base.xlsx and adesao.xlsx are restored by init, so this extra template is removed here.
    QFile::remove(trabalho() + "modelo1904.xlsx");
}

void TstPlanilha::duasListagensDoisArquivos() {
    // A listing built without a template name still generates a file.
    PlanilhaListagem a;
    a.escreveTexto(1, 1, QStringLiteral("primeira"));
    PlanilhaListagem b;
    b.escreveTexto(1, 1, QStringLiteral("segunda"));
    QVERIFY(a.gera());
    QVERIFY(b.gera());
    // Two listings generated in one run must not share an output file.
    QVERIFY(a.arquivo() != b.arquivo());
    QCOMPARE(m_abertos.size(), 2);
    PlanilhaLeitura p;
    QVERIFY(p.abre(a.arquivo()));
    QCOMPARE(p.cellText(1, 1), QStringLiteral("primeira"));
    QVERIFY(p.abre(b.arquivo()));
    QCOMPARE(p.cellText(1, 1), QStringLiteral("segunda"));
}

void TstPlanilha::modeloAusente() {
    QVERIFY(QFile::remove(trabalho() + "adesao.xlsx"));
    // The file count in the output folder is taken before generating, to show that failures leave
    // nothing behind.
    const int antes = QDir(PlanilhaListagem::pastaSaida()).entryList(QDir::Files).size();
    PlanilhaListagem lista(QStringLiteral("adesao.xlsx"));
    lista.escreveTexto(7, 1, QStringLiteral("x"));
    QVERIFY(!lista.gera());
    // This count covers the first failure only; later ones are checked by their last message.
    QCOMPARE(m_roteiro->quantidade(), 1);
    QVERIFY2(m_roteiro->ultimoTexto().startsWith(QStringLiteral("Modelo de planilha não encontrado")),
             qPrintable(m_roteiro->ultimoTexto()));
    QVERIFY(m_roteiro->ultimoTexto().contains(QStringLiteral("adesao.xlsx")));
    QVERIFY(m_abertos.isEmpty());
    QVERIFY(lista.arquivo().isEmpty());
    QCOMPARE(QDir(PlanilhaListagem::pastaSaida()).entryList(QDir::Files).size(), antes);

    // A template name with a folder part is never looked for.
    PlanilhaListagem fora(QStringLiteral("../base.xlsx"));
    QVERIFY(!fora.gera());
    QVERIFY(m_roteiro->ultimoTexto().startsWith(QStringLiteral("Modelo de planilha não encontrado")));

    // A file that is not a workbook under the template's name: a message, no file left behind.
    QFile falso(trabalho() + "adesao.xlsx");
    QVERIFY(falso.open(QIODevice::WriteOnly));
    falso.write("não é planilha");
    falso.close();
    // The same listing object is generated again, now that a non-workbook sits under the
    // template's name, and fails with a different message.
    QVERIFY(!lista.gera());
    QVERIFY2(m_roteiro->ultimoTexto().startsWith(QStringLiteral("Não foi possível gerar a planilha")),
             qPrintable(m_roteiro->ultimoTexto()));
    QCOMPARE(QDir(PlanilhaListagem::pastaSaida()).entryList(QDir::Files).size(), antes);
    QVERIFY(m_abertos.isEmpty());
}

void TstPlanilha::falhaAoAbrirAvisaComCaminho() {
    PlanilhaListagem::defineAbridor([](const QUrl&) { return false; });
    PlanilhaListagem lista;
    lista.escreveTexto(1, 1, QStringLiteral("x"));
    const bool ok = lista.gera();
    // The recording opener is restored before any check, because a failed QVERIFY returns at once
    // and would otherwise leave the refusing opener for later tests.
    PlanilhaListagem::defineAbridor([this](const QUrl& url) {
        m_abertos << url;
        return true;
    });
    // An opener that refuses does not make gera fail. The file stays, and one message gives its
    // native path.
    QVERIFY(ok);
    QVERIFY(QFile::exists(lista.arquivo()));
    QCOMPARE(m_roteiro->quantidade(), 1);
    QVERIFY(m_roteiro->ultimoTexto().contains(QDir::toNativeSeparators(lista.arquivo())));
}

QUORVEL_TEST_MAIN(TstPlanilha)
#include "tst_planilha.moc"
