/*
 * Exercises the registry listings for clients and people: reading and refusing the people filters,
 * the record sheet, the synthetic and analytic lists, lists read a batch at a time against the
 * same lists built from every row, the workbooks, PDF output and the registry screens' report
 * buttons. initTestCase seeds two branches, two clients and five people, and installs hooks so
 * that reports land in m_previas instead of being shown and written workbooks are not opened. init
 * clears that state before every test. Workbooks are read back by running Python with openpyxl,
 * and the larger tests add generated rows through semeiaListas, whose returned guard deletes them
 * when the test ends.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmRelCliente.h"
#include "registries/UnitFrmRelFornecedor.h"
#include "registries/core/ListagemCadastro.h"
#include "reports/Relatorio.h"
#include "routines/Digitado.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

namespace {

// The most rows a report once laid out before it asked for a shorter period.
constexpr int LimiteAntigoDeLinhas = 100000;

// Runs an INSERT and returns the generated key, which is how the fixture keeps the codes of its
// branches, clients and people.
int insere(const QString& sql, const QVariantList& valores = {}) {
    Sql::executa(sql, valores);
    return int(Sql::ultimoId());
}

// One captured report: the document as built and where it was sent, screen or printer.
struct Previa {
    Relatorio::Documento doc;
    Relatorio::Destino destino;
};

// Uses the absolute interpreter path when that file exists, otherwise leaves the lookup to PATH.
QString python() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// The first sheet of the newest listing written, one line per row: each cell as Python shows it
// (texts quoted, numbers bare, empty cells None).
QStringList lePlanilha() {
    // QDir::Time sorts newest first, so first() is the workbook the last listing wrote; with none
    // written the result is an empty list.
    const QStringList arquivos =
        QDir(PlanilhaListagem::pastaSaida()).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (arquivos.isEmpty())
        return {};
    QProcess p;
    // The script prints each row of the first sheet, up to 30 columns, as the cells' repr joined
    // by '|': a text cell prints with quotes, 1500.5 prints bare and an empty cell prints None.
    p.start(python(), {QStringLiteral("-c"),
                       QStringLiteral("import openpyxl,sys\n"
                                      "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                      "for r in ws.iter_rows(min_row=1,max_col=30,values_only=True):\n"
                                      "  print('|'.join(repr(v) for v in r))\n"),
                       PlanilhaListagem::pastaSaida() + arquivos.first()});
    // A run that does not finish within 30 seconds yields no lines, which the callers' line counts
    // then reject.
    if (!p.waitForFinished(30000))
        return {};
    // trimmed drops the final newline, so the split leaves no empty last line.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

// Names in the list's own row order, so order differences fail the comparisons.
QStringList nomes(const LinhasCadastro& linhas) {
    QStringList r;
    for (const QVariantMap& l : linhas)
        r << l.value(QStringLiteral("nome")).toString();
    return r;
}

// Every row of a list read a batch at a time, `tamanhoLote` rows a batch.
LinhasCadastro emLotes(const ConsultaEmLotes& consulta, int tamanhoLote) {
    // Rows are fetched through LinhasEmLotes and LinhaListaCadastro index by index, so the result
    // can be compared with the list built in one query; with tamanhoLote 2, a five-row list spans
    // three batches.
    const LinhasEmLotes linhas(consulta, tamanhoLote);
    LinhasCadastro r;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        r << LinhaListaCadastro(linhas, i);
    return r;
}

} // namespace

class TstListagemCadastro : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Work directory for the workbook template and the PDFs, removed together with the test
    // object.
    QTemporaryDir m_trabalho;
    // Every report handed to the output hook since init last cleared it.
    QList<Previa> m_previas;
    // Codes of the two branches, bound into the fixture people and into the generated ones.
    int m_norte = 0, m_sul = 0;
    int m_clientePf = 0, m_clientePj = 0;
    // Codes of the five fixture people, used to pick the record sheet's subjects and to check
    // workbook codes.
    int m_ana = 0, m_beto = 0, m_caio = 0, m_dora = 0, m_edu = 0;

    // Removes the whole output folder so each test sees only the workbooks it writes; a test may
    // therefore find the folder absent.
    static void limpaListagens() { QDir(PlanilhaListagem::pastaSaida()).removeRecursively(); }

    // Sets the rh level of the LISTA user the session runs as; init resets it to "5" because
    // planilhaPessoas lowers it.
    void nivelRh(const char* nivel) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET rh = ? WHERE nome = 'LISTA'"),
                     {QString::fromLatin1(nivel)});
    }

    // The people listing with its filters as typed.
    static void filtros(TFrmRelFornecedor& f, const QString& mes, const QString& filial, const QString& ativo,
                        bool produtores) {
        // The texts are set as if typed, without picking list items, so the screen's own reading
        // decides whether they are accepted when bt1 is clicked.
        f.edmes->setText(mes);
        f.cbfilial->setEditText(filial);
        f.cbativo->setEditText(ativo);
        f.chProdutores->setChecked(produtores);
    }

    // Rows beyond the fixture's, for the lists read a batch at a time: `clientes` clients and `pessoas`
    // people (codes above 10000) with names repeated (ties), addresses and phones missing, birth dates
    // missing or zero, both kinds of person, producers and others of both branches, active or not. They go
    // when the returned guard does.
    auto semeiaListas(int clientes, int pessoas) {
        // FROM seq_1_to_N yields the rows 1 to N as seq, and one row is inserted per seq.
        const auto sequencia = [](int n) { return QStringLiteral(" FROM seq_1_to_%1").arg(n); };
        // With clientes = 450 the codes run from 10001 to 10450. Names repeat every 97, so seq 1
        // and 98 are both "CLIENTE 001", odd seq get an 11-digit number and even ones a 14-digit
        // one. Every seventh client has no street, and birth dates are NULL for seq % 5 = 0 and
        // the zero date for seq % 5 = 1.
        if (clientes > 0)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO clientes (codigo, nome, cnpj_cpf, endereco, bairro, cidade, estado, "
                    "cep, fone1, fone2, dtnasc) "
                    "SELECT 10000 + seq, CONCAT('CLIENTE ', LPAD(seq % 97, 3, '0')), "
                    "IF(seq % 2, '11144477735', '11222333000181'), "
                    "IF(seq % 7 = 0, NULL, CONCAT('RUA ', seq)), IF(seq % 3 = 0, NULL, 'CENTRO'), "
                    "'TERESINA', 'PI', '64000000', CONCAT('86', seq), "
                    "IF(seq % 4 = 0, NULL, '86999990000'), CASE seq % 5 WHEN 0 THEN NULL "
                    "WHEN 1 THEN '0000-00-00' ELSE '1970-01-01' + INTERVAL seq DAY END") +
                sequencia(clientes));
        // People alternate F and J by parity and names repeat every 89. Every third is FORNECEDOR
        // and the rest VENDEDOR; seq % 4 < 2 goes to the first bound branch (m_norte) and the rest
        // to m_sul, and seq % 5 < 2 is inactive. For example, seq 6 is an inactive J FORNECEDOR of
        // m_sul born on day 43 of 1956, in February.
        if (pessoas > 0)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO fornecedores (codigo, tipo, nome, funcao, empresa, ativo, endereco, "
                    "bairro, cidade, estado, cep, fone1, fone2, cpf, dtnasc) "
                    "SELECT 10000 + seq, IF(seq % 2, 'F', 'J'), "
                    "CONCAT('PESSOA ', LPAD(seq % 89, 3, '0')), "
                    "IF(seq % 3 = 0, 'FORNECEDOR', 'VENDEDOR'), IF(seq % 4 < 2, ?, ?), "
                    "IF(seq % 5 < 2, 'N', 'S'), IF(seq % 7 = 0, NULL, CONCAT('AV ', seq)), "
                    "'CENTRO', 'CAXIAS', 'MA', '65600000', CONCAT('99', seq), NULL, "
                    "IF(seq % 2, '11144477735', NULL), CASE seq % 11 WHEN 0 THEN NULL "
                    "WHEN 1 THEN '0000-00-00' ELSE MAKEDATE(1950 + seq % 50, 1 + seq * 7 % 360) END") +
                    sequencia(pessoas),
                {m_norte, m_sul});
        // The guard deletes every row above code 10000, so the fixture's rows stay. Callers keep
        // it in a named variable, since a discarded temporary guard would delete the rows at once.
        return qScopeGuard([] {
            Sql::executa(QStringLiteral("DELETE FROM clientes WHERE codigo > 10000"));
            Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo > 10000"));
        });
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The LISTA user with level "5" is the session user of every test here; nivelRh changes
        // only its rh column.
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh) "
                                    "VALUES ('LISTA', 'x', '5', '5', '5')"));
        m_ctx.defineUsuario(QStringLiteral("LISTA"));
        // Two branches, NORTE and SUL, whose codes the people rows and the filter checks refer to.
        m_norte =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL NORTE', 'NORTE')"));
        m_sul = insere(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL SUL', 'SUL')"));

        // One client with every field filled and an 11-digit number, for the full record sheet;
        // one with a 14-digit number and few fields.
        m_clientePf = insere(QStringLiteral(
            "INSERT INTO clientes (nome, cnpj_cpf, ie_rg, endereco, bairro, cidade, estado, cep, fone1, "
            "fone2, "
            "fone3, email, homepage, obs, sexo, dtnasc) VALUES ('ZULMIRA COSTA', '11144477735', '123456', "
            "'RUA A', 'CENTRO', 'CAXIAS', 'MA', '65600000', '9933334444', '99988887777', '9933335555', "
            "'z@x.com', 'www.z.com', 'CLIENTE ANTIGA', 'F', '1970-05-02')"));
        m_clientePj = insere(QStringLiteral(
            "INSERT INTO clientes (nome, cnpj_cpf, ie_rg, cidade) VALUES ('ALFA SEGUROS', '11222333000181', "
            "'ISENTO', 'TERESINA')"));

        // People: three producers and two others, over two branches, active or not, born in March or not.
        const auto pessoa = [this](const char* nome, const char* funcao, int empresa, const char* ativo,
                                   const QVariant& dtnasc) {
            return insere(
                QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, empresa, ativo, dtnasc, cpf, "
                               "rg, cnpj, ie, salario, banco, cc) "
                               "VALUES ('F', ?, ?, ?, ?, ?, '11144477735', 'RG1', '11222333000181', "
                               "'IE1', 1500.5, 'BANCO X', '12345')"),
                {QString::fromLatin1(nome), QString::fromLatin1(funcao), empresa, QString::fromLatin1(ativo),
                 dtnasc});
        };
        m_ana = pessoa("ANA", "VENDEDOR", m_norte, "S", QDate(1980, 3, 10));
        m_beto = pessoa("BETO", "VENDEDORA EXTERNA", m_norte, "N", QDate(1985, 3, 1));
        m_caio = pessoa("CAIO", "VENDEDOR", m_sul, "S", QDate(1990, 3, 20));
        m_dora = pessoa("DORA", "FORNECEDOR", m_norte, "S", QDate(1970, 3, 5));
        // EDU has no birth date, so no month filter lists him.
        m_edu = pessoa("EDU", "GERENTE", m_sul, "N", Sql::dataOuNulo(QDate()));
        // DORA is made a J person after the insert, giving the record sheet its legal-person case.
        Sql::executa(QStringLiteral("UPDATE fornecedores SET tipo = 'J' WHERE codigo = ?"), {m_dora});

        QVERIFY(m_trabalho.isValid());
        // Points the work-directory environment variable at the temporary folder and copies the
        // workbook template there before any listing is written.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/base.xlsx"),
                            m_trabalho.path() + QStringLiteral("/base.xlsx")));
        // The opener returns true without opening anything, so a written workbook only stays on
        // disk for lePlanilha.
        PlanilhaListagem::defineAbridor([](const QUrl&) { return true; });
        // Every report built goes to m_previas with its destination instead of to a window or a
        // printer.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino destino) {
            m_previas << Previa{d, destino};
        });
    }
    void cleanupTestCase() {
        // Hooks are reset to empty so nothing later calls back into this object after it is gone.
        Relatorio::instalaSaida({});
        PlanilhaListagem::defineAbridor({});
        instalaExecucaoConsulta({});
        TestSupport::removeBanco();
    }
    // Each test starts with no captured reports, no output folder and the rh level back at "5".
    void init() {
        m_previas.clear();
        limpaListagens();
        nivelRh("5");
    }

    // The people filters: each combination of month, branch, active flag and producers, in the printed
    // lists (by name) and in the workbook (never by month). The combinations the table leaves out add no
    // condition at all.
    void filtrosPessoas_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("ativo");
        QTest::addColumn<bool>("produtores");
        QTest::addColumn<QStringList>("impressos");
        QTest::addColumn<QStringList>("planilha");
        // ANA, BETO, CAIO and DORA are born in March and EDU has no date; ANA, CAIO and DORA are
        // active; ANA, BETO and DORA are in FILIAL NORTE; the rows expect ANA, BETO and CAIO as
        // the producers.
        const QStringList todos = {"ANA", "BETO", "CAIO", "DORA", "EDU"};
        const QString n = QStringLiteral("FILIAL NORTE");
        QTest::newRow("nenhum") << ""
                                << ""
                                << "" << false << todos << todos;
        QTest::newRow("produtores") << ""
                                    << ""
                                    << "" << true << QStringList{"ANA", "BETO", "CAIO"}
                                    << QStringList{"ANA", "BETO", "CAIO"};
        QTest::newRow("filial, produtores")
            << "" << n << "" << true << QStringList{"ANA", "BETO"} << QStringList{"ANA", "BETO"};
        QTest::newRow("filial, ativo, produtores")
            << "" << n << "SIM" << true << QStringList{"ANA"} << QStringList{"ANA"};
        // "3" and "03" name the same month, and " 3 " further down is accepted with its spaces.
        QTest::newRow("mês") << "3"
                             << ""
                             << "" << false << QStringList{"ANA", "BETO", "CAIO", "DORA"} << todos;
        QTest::newRow("mês, ativo") << "03"
                                    << ""
                                    << "SIM" << false << QStringList{"ANA", "CAIO", "DORA"} << todos;
        QTest::newRow("mês, ativo NÃO") << "3"
                                        << ""
                                        << "NÃO" << false << QStringList{"BETO"} << todos;
        QTest::newRow("mês, filial, produtores")
            << "3" << n << "" << true << QStringList{"ANA", "BETO"} << todos;
        QTest::newRow("mês, filial, ativo, produtores")
            << " 3 " << n << "SIM" << true << QStringList{"ANA"} << todos;
        // Combinations the table does not name: every row.
        QTest::newRow("só ativo") << ""
                                  << ""
                                  << "SIM" << false << todos << todos;
        QTest::newRow("só filial") << "" << n << "" << false << todos << todos;
        QTest::newRow("filial, ativo") << "" << n << "SIM" << false << todos << todos;
        QTest::newRow("ativo, produtores") << ""
                                           << ""
                                           << "SIM" << true << todos << todos;
        QTest::newRow("mês, produtores") << "3"
                                         << ""
                                         << "" << true << todos << todos;
        QTest::newRow("mês, ativo, produtores") << "3"
                                                << ""
                                                << "SIM" << true << todos << todos;
        QTest::newRow("mês, filial") << "3" << n << "" << false << todos << todos;
        QTest::newRow("mês, filial, ativo") << "3" << n << "SIM" << false << todos << todos;
    }
    void filtrosPessoas() {
        QFETCH(QString, mes);
        QFETCH(QString, filial);
        QFETCH(QString, ativo);
        QFETCH(bool, produtores);
        QFETCH(QStringList, impressos);
        QFETCH(QStringList, planilha);
        // LeFiltroPessoas turns the typed texts into a filter; the same filter feeds the one-query
        // list, the batched list with batches of 2 and the workbook rows.
        const LeituraFiltroPessoas l = LeFiltroPessoas(mes, filial, ativo, produtores);
        QVERIFY2(l.ok(), qPrintable(l.mensagem));
        QCOMPARE(nomes(ListaPessoas(l.filtro)), impressos);
        QCOMPARE(nomes(emLotes(ConsultaListaPessoas(l.filtro), 2)), impressos);
        QStringList naPlanilha;
        // Column 7 of a workbook row is the name, as the heads checked in planilhaPessoas show;
        // the workbook's order is not checked, so the names are sorted before comparing.
        for (const QVariantList& v : PlanilhaPessoas(l.filtro, true))
            naPlanilha << v.at(7).toString();
        std::sort(naPlanilha.begin(), naPlanilha.end());
        QCOMPARE(naPlanilha, planilha);
    }

    // A filled month must be a whole number from 1 to 12; a filled branch must name a branch.
    void leituraFiltros_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vazios") << ""
                                << ""
                                << "";
        QTest::newRow("1") << "1"
                           << ""
                           << "";
        QTest::newRow("12") << "12"
                            << "FILIAL SUL"
                            << "";
        QTest::newRow("0") << "0"
                           << ""
                           << "Mês Inválido!";
        QTest::newRow("13") << "13"
                            << ""
                            << "Mês Inválido!";
        QTest::newRow("letras") << "ab"
                                << ""
                                << "Mês Inválido!";
        QTest::newRow("sinal") << "+3"
                               << ""
                               << "Mês Inválido!";
        QTest::newRow("decimal") << "3.5"
                                 << ""
                                 << "Mês Inválido!";
        QTest::newRow("negativo") << "-1"
                                  << ""
                                  << "Mês Inválido!";
        QTest::newRow("filial desconhecida") << ""
                                             << "FILIAL OESTE"
                                             << "Filial não Cadastrada!";
        // A branch is matched by its name; its short name NORTE is refused.
        QTest::newRow("filial pela fantasia") << ""
                                              << "NORTE"
                                              << "Filial não Cadastrada!";
    }
    void leituraFiltros() {
        QFETCH(QString, mes);
        QFETCH(QString, filial);
        QFETCH(QString, mensagem);
        // Only the month and branch vary here; the active text is empty and produtores is true.
        const LeituraFiltroPessoas l = LeFiltroPessoas(mes, filial, QString(), true);
        QCOMPARE(l.mensagem, mensagem);
        // Only the "12" row with FILIAL SUL reaches this check, and the branch must resolve to
        // m_sul's code.
        if (l.ok() && !filial.isEmpty())
            QCOMPARE(*l.filtro.filial, m_sul);
    }

    // The record sheet: the code as five digits and the document lines by the length of a client's
    // number or by a person's type.
    void ficha_data() {
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<QString>("quem");
        QTest::addColumn<QStringList>("documentos"); // label, value, label, value
        QTest::newRow("cliente CPF") << true << "pf"
                                     << QStringList{"C.P.F.", "11144477735", "R.G.", "123456"};
        QTest::newRow("cliente CNPJ")
            << true << "pj" << QStringList{"C.N.P.J", "11222333000181", "I.E.", "ISENTO"};
        QTest::newRow("pessoa física")
            << false << "pf" << QStringList{"C.P.F.", "11144477735", "R.G.", "RG1"};
        QTest::newRow("pessoa jurídica")
            << false << "pj" << QStringList{"C.N.P.J", "11222333000181", "I.E.", "IE1"};
    }
    void ficha() {
        QFETCH(bool, cliente);
        QFETCH(QString, quem);
        QFETCH(QStringList, documentos);
        const bool pf = quem == QLatin1String("pf");
        // The PF cases use ZULMIRA COSTA, with an 11-digit number, or ANA; the PJ cases use ALFA
        // SEGUROS, with 14 digits, or DORA, the person set to type J.
        const int codigo = cliente ? (pf ? m_clientePf : m_clientePj) : (pf ? m_ana : m_dora);
        RoteiroTeste roteiro;
        std::unique_ptr<FormaRelCadastro> f;
        // Opened with a code, the screen must start with the sheet option and the first
        // destination checked, as the two checks below require.
        if (cliente)
            f = std::make_unique<TFrmRelCliente>(nullptr, m_ctx, QString::number(codigo));
        else
            f = std::make_unique<TFrmRelFornecedor>(nullptr, m_ctx, QString::number(codigo));
        QVERIFY(f->rbficha->isChecked());
        QVERIFY(f->rb1->isChecked());
        // bt1 builds the report, which the hook captures; no message may be shown.
        f->bt1->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first().doc;
        QCOMPARE(m_previas.first().destino, Relatorio::Destino::Tela);
        QCOMPARE(d.papel, Relatorio::Papel::Carta);
        QCOMPARE(d.orientacao, Relatorio::Orientacao::Retrato);
        const QList<Relatorio::BandaImpressa> det = d.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 1);
        // The code is zero-padded to five digits, so a code of 7 prints as "00007".
        QCOMPARE(det.first().texto(QStringLiteral("codigo")),
                 QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0')));
        QCOMPARE(QStringList({det.first().texto(QStringLiteral("rotulodoc1")),
                              det.first().texto(QStringLiteral("doc1")),
                              det.first().texto(QStringLiteral("rotulodoc2")),
                              det.first().texto(QStringLiteral("doc2"))}),
                 documentos);
        const QList<Relatorio::BandaImpressa> cab = d.bandas(Relatorio::TipoBanda::CabecalhoPagina);
        QCOMPARE(cab.first().texto(QStringLiteral("titulo")),
                 cliente ? QStringLiteral("Ficha - Seguradora") : QStringLiteral("Ficha - Fornecedor"));
        // Only the full client also has each stored field and the Fax, Home Page and Observação
        // labels checked.
        if (cliente && pf) {
            const QStringList t = det.first().textos();
            for (const char* esperado : {"ZULMIRA COSTA", "RUA A", "CENTRO", "CAXIAS", "MA", "65600000",
                                         "9933334444", "99988887777", "9933335555", "z@x.com", "www.z.com",
                                         "CLIENTE ANTIGA", "Fax:", "Home Page:", "Observação:"})
                QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
        }
    }

    // Which layout runs: "Ficha" without a row shown prints the synthetic list; the lists' titles, paper
    // and rows; "Imprimir" goes to the printer.
    void layoutsClientes_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<bool>("imprimir");
        // Without a code, the Ficha option prints the synthetic list, A4 portrait to the screen.
        // With code "7" and rb2 the synthetic list goes to the printer, and the analytic list is
        // Carta landscape.
        QTest::newRow("ficha sem registro: sintético") << "rbficha"
                                                       << "" << false << false;
        QTest::newRow("sintético") << "rbsintetico"
                                   << "7" << false << true;
        QTest::newRow("analítico") << "rbanalitico"
                                   << "" << true << false;
    }
    void layoutsClientes() {
        QFETCH(QString, opcao);
        QFETCH(QString, codigo);
        QFETCH(bool, paisagem);
        QFETCH(bool, imprimir);
        RoteiroTeste roteiro;
        TFrmRelCliente f(nullptr, m_ctx, codigo);
        QCOMPARE(f.windowTitle(), QStringLiteral("Relatório - Cliente"));
        // The option is found by its object name, as the data row gives it.
        f.findChild<QRadioButton*>(opcao)->setChecked(true);
        if (imprimir)
            f.rb2->setChecked(true);
        f.bt1->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first().doc;
        QCOMPARE(m_previas.first().destino,
                 imprimir ? Relatorio::Destino::Impressora : Relatorio::Destino::Tela);
        QCOMPARE(d.papel, paisagem ? Relatorio::Papel::Carta : Relatorio::Papel::A4);
        QCOMPARE(d.orientacao, paisagem ? Relatorio::Orientacao::Paisagem : Relatorio::Orientacao::Retrato);
        // The heading once, on the first page, with the title.
        const QList<Relatorio::BandaImpressa> titulo = d.bandas(Relatorio::TipoBanda::Titulo);
        QCOMPARE(titulo.size(), 1);
        QCOMPARE(titulo.first().texto(QStringLiteral("titulo")), QStringLiteral("Relatório de Clientes"));
        QVERIFY(d.bandas(Relatorio::TipoBanda::CabecalhoPagina).isEmpty());
        // Every client by name; the placeholder row 0 ("N/I") is no client, left out as the pick lists
        // leave it.
        QStringList linhas;
        for (const Relatorio::BandaImpressa& b : d.bandas(Relatorio::TipoBanda::Detalhe))
            linhas << b.texto(QStringLiteral("nome"));
        // Sorted by name, so ALFA SEGUROS comes before ZULMIRA COSTA.
        QCOMPARE(linhas, (QStringList{"ALFA SEGUROS", "ZULMIRA COSTA"}));
        const QStringList cabecalho = d.bandas(Relatorio::TipoBanda::CabecalhoColunas).first().textos();
        if (paisagem) {
            QCOMPARE(cabecalho, (QStringList{"Nome", "Endereço", "Bairro", "Cidade", "UF", "Cep"}));
        } else {
            QCOMPARE(cabecalho, (QStringList{"Nome", "Data Nascimento", "Telefone", "Celular", "CNPJ/CPF"}));
            // The portrait list shows the birth date as dd/MM/yyyy: its last row is ZULMIRA, born
            // 1970-05-02.
            QVERIFY(d.bandas(Relatorio::TipoBanda::Detalhe)
                        .last()
                        .textos()
                        .contains(QStringLiteral("02/05/1970")));
        }
    }

    // The people lists' titles and columns, with the filters of the screen.
    void listasPessoas_data() {
        QTest::addColumn<bool>("analitico");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<bool>("produtores");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("fornecedores") << false << "" << false << "Relatório de Fornecedores"
                                      << QStringList{"ANA", "BETO", "CAIO", "DORA", "EDU"};
        // The title names the branch and says Produtores only when producers is checked. The third
        // row has a branch but no producers, a combination that adds no condition, so all five
        // people are listed.
        QTest::newRow("produtores da filial")
            << true << "FILIAL NORTE" << true << "Relatório de Produtores - Filial: FILIAL NORTE"
            << QStringList{"ANA", "BETO"};
        QTest::newRow("filial sem produtores: sem condição")
            << true << "FILIAL SUL" << false << "Relatório de Fornecedores - Filial: FILIAL SUL"
            << QStringList{"ANA", "BETO", "CAIO", "DORA", "EDU"};
    }
    void listasPessoas() {
        QFETCH(bool, analitico);
        QFETCH(QString, filial);
        QFETCH(bool, produtores);
        QFETCH(QString, titulo);
        QFETCH(QStringList, nomes);
        RoteiroTeste roteiro;
        TFrmRelFornecedor f(nullptr, m_ctx, QString());
        QCOMPARE(f.windowTitle(), QStringLiteral("Relatório - Fornecedor"));
        f.show();
        // The branch list: every branch name, sorted.
        QStringList itens;
        for (int i = 0; i < f.cbfilial->count(); ++i)
            itens << f.cbfilial->itemText(i);
        // Besides the two inserted branches, the list holds the one the created database already
        // has, all sorted by name, with nothing selected at first.
        QCOMPARE(itens, (QStringList{"FILIAL NORTE", "FILIAL SUL", "QUORVEL CORRETORA DE SEGUROS"}));
        QVERIFY(f.cbfilial->currentText().isEmpty());
        // Month and active are left empty, so only the branch and producer choices shape the list.
        filtros(f, QString(), filial, QString(), produtores);
        (analitico ? f.rbanalitico : f.rbsintetico)->setChecked(true);
        f.bt1->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first().doc;
        QCOMPARE(d.bandas(Relatorio::TipoBanda::Titulo).first().texto(QStringLiteral("titulo")), titulo);
        QStringList linhas;
        for (const Relatorio::BandaImpressa& b : d.bandas(Relatorio::TipoBanda::Detalhe))
            linhas << b.texto(QStringLiteral("nome"));
        QCOMPARE(linhas, nomes);
        const QStringList cabecalho = d.bandas(Relatorio::TipoBanda::CabecalhoColunas).first().textos();
        QCOMPARE(cabecalho,
                 analitico ? (QStringList{"Nome", "Tipo/Pessoa", "Endereço", "Bairro", "Cidade", "UF", "Cep"})
                           : (QStringList{"Nome", "Data Nascimento", "Telefone", "Celular", "CPF"}));
        f.close();
    }

    // The lists read a batch at a time (here of 10 rows, so that each spans several) show, page after
    // page, the pages of the same list built from every row at once, for each registry and filter; the
    // rows are the same, in the same order.
    void listasEmLotes_data() {
        QTest::addColumn<bool>("pessoas");
        QTest::addColumn<bool>("analitico");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("ativo");
        QTest::addColumn<bool>("produtores");
        QTest::newRow("clientes, analítico") << false << true << ""
                                             << ""
                                             << "" << false;
        QTest::newRow("clientes, sintético") << false << false << ""
                                             << ""
                                             << "" << false;
        QTest::newRow("pessoas, analítico") << true << true << ""
                                            << ""
                                            << "" << false;
        QTest::newRow("produtores") << true << false << ""
                                    << ""
                                    << "" << true;
        QTest::newRow("produtores ativos da filial") << true << true << ""
                                                     << "FILIAL NORTE"
                                                     << "SIM" << true;
        QTest::newRow("mês") << true << false << "3"
                             << ""
                             << "" << false;
        QTest::newRow("mês, inativos") << true << true << "2"
                                       << ""
                                       << "NÃO" << false;
        QTest::newRow("nenhuma") << true << false << ""
                                 << "QUORVEL CORRETORA DE SEGUROS"
                                 << "" << true;
    }
    void listasEmLotes() {
        QFETCH(bool, pessoas);
        QFETCH(bool, analitico);
        QFETCH(QString, mes);
        QFETCH(QString, filial);
        QFETCH(QString, ativo);
        QFETCH(bool, produtores);
        // 450 clients and 900 people, so every row except "nenhuma" spans many batches of 10;
        // semeadas keeps the guard alive until the test returns.
        const auto semeadas = semeiaListas(450, 900);
        LinhasCadastro deTodas;
        ConsultaEmLotes consulta;
        QString titulo = QStringLiteral("Relatório de Clientes");
        if (pessoas) {
            const LeituraFiltroPessoas l = LeFiltroPessoas(mes, filial, ativo, produtores);
            QVERIFY2(l.ok(), qPrintable(l.mensagem));
            deTodas = ListaPessoas(l.filtro);
            consulta = ConsultaListaPessoas(l.filtro);
            // TituloListaPessoas gives the title the screen would show for these filters.
            titulo = TituloListaPessoas(produtores, filial);
        } else {
            deTodas = ListaClientes();
            consulta = ConsultaListaClientes();
        }
        const Relatorio::Definicao def = analitico ? DefinicaoAnaliticoCadastro(titulo, pessoas)
                                                   : DefinicaoSinteticoCadastro(titulo, pessoas);
        // A fixed moment, so the printed date and time match between the two documents.
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Batches of 10 rows; the document reads from this shared list as it lays out pages.
        const auto linhas = std::make_shared<const LinhasEmLotes>(consulta, 10);
        const Relatorio::Documento doc = DocumentoListaCadastro(def, linhas, momento);
        // def.monta over deTodas is the one-query reference that every page's texts and every row
        // are compared against, in order.
        const Relatorio::Documento esperado = def.monta(deTodas, momento);
        QCOMPARE(doc.paginas.size(), esperado.paginas.size());
        for (qsizetype p = 0; p < doc.paginas.size(); ++p)
            QCOMPARE(doc.paginas.at(p).textos(), esperado.paginas.at(p).textos());
        QCOMPARE(linhas->size(), deTodas.size());
        for (qsizetype i = 0; i < linhas->size(); ++i)
            QCOMPARE(LinhaListaCadastro(*linhas, i), deTodas.at(i));
        // "nenhuma" asks for producers of a branch that has none, so it must list nothing; every
        // other row must list over 20, which is more than two batches.
        if (QTest::currentDataTag() == QLatin1String("nenhuma"))
            QCOMPARE(linhas->size(), 0);
        else
            QVERIFY2(linhas->size() > 20, qPrintable(QString::number(linhas->size())));
    }

    // Over more clients than the batches a list holds: pages read from the end and out of order are those
    // of the list built from every row, the list holds a few batches, and its rows go with it; the same
    // through the preview, its last page shown and closed.
    void listaEmLotesDevolveMemoria() {
        // 3200 generated clients and no people, giving many batches of the 40 rows used below.
        const auto semeadas = semeiaListas(3200, 0);
        const Relatorio::Definicao def =
            DefinicaoSinteticoCadastro(QStringLiteral("Relatório de Clientes"), false);
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // The capture hook is removed while this runs; the guard puts back the same capture as
        // initTestCase on any exit, a failed check included.
        Relatorio::instalaSaida(nullptr);
        const auto volta = qScopeGuard([this] {
            Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino destino) {
                m_previas << Previa{d, destino};
            });
        });
        // The reference is the list built from every row, and 40 is the batch size. The lambda
        // builds the batched document from whatever list ConfereRelatorioEmLotes supplies, and the
        // last argument lists the table, key and conditions it is given.
        ConfereRelatorioEmLotes(ConsultaListaClientes(), def.monta(ListaClientes(), momento), 40,
                                [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                                    return DocumentoListaCadastro(def, std::move(linhas), momento);
                                },
                                {QStringLiteral("clientes"), QStringLiteral("codigo"),
                                 QStringLiteral("codigo % 97 = 5"), QStringLiteral("codigo % 89 = 7"),
                                 QStringLiteral("fone1 = '000', cidade = 'OUTRA'"),
                                 QStringLiteral("codigo % 83 = 11")});
    }

    // More clients than a report once took: the screen's list shows every one, by name, and says nothing.
    void listaLonga() {
        // 100000 generated clients plus the fixture's two, run through the screen's analytic list.
        const auto semeadas = semeiaListas(LimiteAntigoDeLinhas, 0);
        RoteiroTeste roteiro;
        TFrmRelCliente f(nullptr, m_ctx, QString());
        f.rbanalitico->setChecked(true);
        f.bt1->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first().doc;
        const auto primeira = d.paginas.first().doTipo(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(primeira.first().texto(QStringLiteral("nome")), QStringLiteral("ALFA SEGUROS"));
        const auto ultima = d.paginas.last().doTipo(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(ultima.last().texto(QStringLiteral("nome")), QStringLiteral("ZULMIRA COSTA"));
        // Rows per page are taken from the second page, a full page of details; the page count
        // must reach the row count divided by it.
        const qsizetype porPagina = d.paginas.at(1).doTipo(Relatorio::TipoBanda::Detalhe).size();
        QVERIFY(d.paginas.size() >= (LimiteAntigoDeLinhas + 3) / porPagina);
    }

    // A refused filter: its message, the focus on its field, no listing (neither printed nor workbook).
    void filtroRecusado_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("mês 13") << "13"
                                << "" << false << "Mês Inválido!"
                                << "edmes";
        // What a field's kind does not take is refused in the kind's wording, naming the field.
        QTest::newRow("mês texto, Excel") << "x"
                                          << "" << true << MensagemInteiroInvalido("x", "Mês") << "edmes";
        QTest::newRow("filial desconhecida")
            << ""
            << "FILIAL OESTE" << false << MensagemItemInvalido("FILIAL OESTE", "Filial") << "cbfilial";
        QTest::newRow("filial desconhecida, Excel")
            << ""
            << "FILIAL OESTE" << true << MensagemItemInvalido("FILIAL OESTE", "Filial") << "cbfilial";
    }
    void filtroRecusado() {
        QFETCH(QString, mes);
        QFETCH(QString, filial);
        QFETCH(bool, excel);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        RoteiroTeste roteiro;
        TFrmRelFornecedor f(nullptr, m_ctx, QString());
        // mostraAtivo shows and activates the window, so focus can move to the refused field and
        // be checked.
        QVERIFY(mostraAtivo(&f));
        filtros(f, mes, filial, QString(), true);
        f.chExcel->setChecked(excel);
        f.rbsintetico->setChecked(true);
        f.bt1->click();
        // Exactly one message, in an "Atenção" dialog, with no report built and no workbook
        // written.
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Atenção"));
        QVERIFY(m_previas.isEmpty());
        // The output folder may not exist at all, since init removed it.
        QVERIFY(!QDir(PlanilhaListagem::pastaSaida()).exists() ||
                QDir(PlanilhaListagem::pastaSaida()).entryList(QDir::Files).isEmpty());
        QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), campo);
        f.close();
    }

    // "Ativo" is "SIM" or "NÃO": any other text was read by its first letter and listed nobody.
    void ativoSoDaLista() {
        RoteiroTeste roteiro;
        TFrmRelFornecedor f(nullptr, m_ctx, QString());
        QVERIFY(mostraAtivo(&f));
        f.cbativo->setFocus();
        // Typing an unknown text and leaving with Tab is refused at once, and focus stays on the
        // combo.
        QTest::keyClicks(f.cbativo->lineEdit(), QStringLiteral("TALVEZ"));
        QTest::keyClick(f.cbativo->lineEdit(), Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{MensagemItemInvalido("TALVEZ", "Ativo")});
        QVERIFY(f.cbativo->hasFocus());
        f.rbsintetico->setChecked(true);
        // A click while the text is still refused shows a second message and builds nothing.
        f.bt1->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(m_previas.isEmpty());
        // Lower-case "sim" is accepted and shown as the list item "SIM", after which the click
        // builds one report with no new message.
        f.cbativo->setEditText(QStringLiteral("sim"));
        QTest::keyClick(f.cbativo->lineEdit(), Qt::Key_Tab);
        QCOMPARE(f.cbativo->currentText(), QStringLiteral("SIM"));
        f.bt1->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(m_previas.size(), 1);
        f.close();
    }

    // The clients workbook: the 14 heads in row 1, every client from row 2 (not the placeholder row 0), the
    // code as a number.
    void planilhaClientes() {
        RoteiroTeste roteiro;
        // With the Excel box checked, the button writes a workbook and says "Planilha Gerada"
        // instead of building a report, even with a code given.
        TFrmRelCliente f(nullptr, m_ctx, QString::number(m_clientePf));
        f.chExcel->setChecked(true);
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada"});
        QVERIFY(m_previas.isEmpty());
        const QStringList linhas = lePlanilha();
        // The header line plus the two fixture clients.
        QCOMPARE(linhas.size(), 3);
        // The first cell is the code printed bare, so a line starting "0|" would be the
        // placeholder row.
        for (const QString& l : linhas.mid(1))
            QVERIFY2(!l.startsWith(QLatin1String("0|")), qPrintable(l));
        // Index 14 is None, so there are exactly 14 heads.
        QCOMPARE(linhas.at(0).split(QLatin1Char('|')).mid(0, 15),
                 (QStringList{"'CODIGO'", "'CNPJ'", "'IE'", "'NOME'", "'ENDERECO'", "'BAIRRO'", "'CIDADE'",
                              "'ESTADO'", "'CEP'", "'FONE1'", "'FONE2'", "'FONE3'", "'E-MAIL'", "'SEXO'",
                              "None"}));
        QStringList zulmira;
        for (const QString& l : linhas.mid(1))
            if (l.contains(QStringLiteral("ZULMIRA")))
                zulmira = l.split(QLatin1Char('|')).mid(0, 14);
        QCOMPARE(zulmira,
                 (QStringList{QString::number(m_clientePf), "'11144477735'", "'123456'", "'ZULMIRA COSTA'",
                              "'RUA A'", "'CENTRO'", "'CAXIAS'", "'MA'", "'65600000'", "'9933334444'",
                              "'99988887777'", "'9933335555'", "'z@x.com'", "'F'"}));
    }

    // The people workbook: the 26 heads, the filtered rows, code and salary as numbers; the salary only
    // for the rh level "5".
    void planilhaPessoas_data() {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("salario");
        QTest::newRow("rh 5") << "5"
                              << "1500.5";
        QTest::newRow("rh 4") << "4"
                              << "None";
        QTest::newRow("rh 0") << "0"
                              << "None";
    }
    void planilhaPessoas() {
        QFETCH(QString, nivel);
        QFETCH(QString, salario);
        // The level is set before the screen opens, so the workbook is written under it.
        nivelRh(qPrintable(nivel));
        RoteiroTeste roteiro;
        TFrmRelFornecedor f(nullptr, m_ctx, QString());
        f.show();
        // FILIAL SUL with producers leaves only CAIO, since EDU is not a producer, hence two
        // lines.
        filtros(f, QString(), QStringLiteral("FILIAL SUL"), QString(), true);
        f.chExcel->setChecked(true);
        f.bt1->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada"});
        const QStringList linhas = lePlanilha();
        QCOMPARE(linhas.size(), 2); // the branch's producers
        const QStringList titulos = linhas.at(0).split(QLatin1Char('|'));
        QCOMPARE(
            titulos.mid(0, 26),
            (QStringList{"'CODIGO'",   "'TIPO'",      "'CNPJ'",        "'IE'",      "'IM'",     "'CPF'",
                         "'RG'",       "'NOME'",      "'ENDERECO'",    "'BAIRRO'",  "'CIDADE'", "'ESTADO'",
                         "'CEP'",      "'FONE1'",     "'FONE2'",       "'FONE3'",   "'E-MAIL'", "'FUNÇÃO'",
                         "'APELIDO'",  "'SEXO'",      "'PLANO CONTA'", "'SALARIO'", "'BANCO'",  "'AGENCIA'",
                         "'Nº CONTA'", "'TIPO CONTA'"}));
        // Index 26 is None, so there are exactly 26 heads.
        QCOMPARE(titulos.value(26), QStringLiteral("None"));
        const QStringList caio = linhas.at(1).split(QLatin1Char('|'));
        QCOMPARE(caio.at(0), QString::number(m_caio));
        QCOMPARE(caio.at(1), QStringLiteral("'F'"));
        QCOMPARE(caio.at(5), QStringLiteral("'11144477735'"));
        QCOMPARE(caio.at(7), QStringLiteral("'CAIO'"));
        QCOMPARE(caio.at(17), QStringLiteral("'VENDEDOR'"));
        // The salary cell is a bare number at rh "5" and empty (None) at the other levels tried.
        QCOMPARE(caio.at(21), salario);
        QCOMPARE(caio.at(22), QStringLiteral("'BANCO X'"));
        QCOMPARE(caio.at(24), QStringLiteral("'12345'"));
        f.close();
    }

    // Each layout painted into a PDF.
    void pdf_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("ficha") << int(LayoutCadastro::Ficha);
        QTest::newRow("analítico") << int(LayoutCadastro::Analitico);
        QTest::newRow("sintético") << int(LayoutCadastro::Sintetico);
    }
    void pdf() {
        QFETCH(int, layout);
        Relatorio::Documento d;
        // Each layout is built straight from its definition and rows, without a screen.
        switch (LayoutCadastro(layout)) {
        case LayoutCadastro::Ficha:
            d = DefinicaoFichaCadastro(QStringLiteral("Ficha - Fornecedor")).monta(FichaPessoa(m_ana));
            break;
        case LayoutCadastro::Analitico:
            d = DefinicaoAnaliticoCadastro(QStringLiteral("Relatório de Fornecedores"), true)
                    .monta(ListaPessoas(FiltroPessoas()));
            break;
        case LayoutCadastro::Sintetico:
            d = DefinicaoSinteticoCadastro(QStringLiteral("Relatório de Clientes"), false)
                    .monta(ListaClientes());
            break;
        }
        // The fixture's rows must fit on one page, and the page's texts must include the fixed
        // heading and the page label.
        QCOMPARE(d.paginas.size(), 1);
        const QStringList textos = d.textos();
        QVERIFY(textos.contains(QStringLiteral("QUORVEL")));
        QVERIFY(textos.contains(QStringLiteral("Halven Sistemas")));
        QVERIFY(textos.contains(QStringLiteral("Página    :")));
        const QString arquivo = m_trabalho.path() + QStringLiteral("/listagem%1.pdf").arg(layout);
        QString erro;
        // gravaPdf reports its error text on failure; a file over 1000 bytes shows that something
        // was painted.
        QVERIFY2(Relatorio::gravaPdf(d, arquivo, &erro), qPrintable(erro));
        QVERIFY(QFileInfo(arquivo).size() > 1000);
    }

    // The registries' "Relatório" buttons open their listing with the code the data tab shows.
    void botoesDosCadastros() {
        RoteiroTeste roteiro;
        QStringList abertos;
        // Intercepts the execution of the listing dialogs the buttons open. It records which
        // listing opened and the code it shows, and returns Rejected so that no window runs.
        instalaExecucaoConsulta([&abertos](QDialog& d) {
            if (auto* c = qobject_cast<TFrmRelCliente*>(&d))
                abertos << QStringLiteral("cliente ") + c->codigoMostrado();
            else if (auto* p = qobject_cast<TFrmRelFornecedor*>(&d))
                abertos << QStringLiteral("pessoa ") + p->codigoMostrado();
            return int(QDialog::Rejected);
        });
        {
            // Each screen lives in its own block, so it is destroyed before the hook is removed.
            TFrmClientes clientes(nullptr, m_ctx);
            clientes.show();
            // The code typed on the data tab is the one the opened listing must show.
            controle<QLineEdit>(clientes, "EdCodigo")->setText(QString::number(m_clientePj));
            QVERIFY(controle<QPushButton>(clientes, "btrelatorio")->isEnabled());
            controle<QPushButton>(clientes, "btrelatorio")->click();
        }
        {
            TFrmCadFornecedores pessoas(nullptr, m_ctx);
            // The people screen is put into producer mode before being shown; BETO is an inactive
            // producer of FILIAL NORTE.
            pessoas.defineModo(ModoCadastro::Produtores);
            pessoas.show();
            controle<QLineEdit>(pessoas, "EdCodigo")->setText(QString::number(m_beto));
            auto* bt = controle<QPushButton>(pessoas, "btrelatorio");
            QVERIFY(bt->isEnabled());
            bt->click();
        }
        instalaExecucaoConsulta({});
        // The entries follow the order of the clicks, and no message may have been shown along the
        // way.
        QCOMPARE(abertos, (QStringList{QStringLiteral("cliente %1").arg(m_clientePj),
                                       QStringLiteral("pessoa %1").arg(m_beto)}));
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstListagemCadastro)
#include "tst_listagemcadastro.moc"
