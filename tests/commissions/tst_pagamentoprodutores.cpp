/*
 * Tests the producers' payment run against a temporary database that initTestCase fills with two
 * insurers, one insured person and three producers, and that init resets before every test with
 * the same May 2024 account entries plus one June entry. Screen tests drive TFrmPgtoVendedores by
 * setting the period and clicking btrelatorio, while RoteiroTeste answers the payment-date prompt
 * and records every message. They then check the payment entries, the bank movements, the audit
 * rows and the documents caught by the output hook, which appends each shown document to m_vistos
 * and fires m_aoVer once. The remaining tests call the core builders (conditions, sums, titles,
 * report lines, file names) directly.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/RelatoriosPagamento.h"
#include "commissions/UnitFrmPgtoVendedores.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "reports/PdfPorPessoa.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

namespace {

// A producer of the registry.
int produtor(const QString& nome, const QString& apelido, const QString& cpf = QString(),
             const QString& cnpj = QString(), int empresa = 1) {
    // Inserts a supplier of type 'F' with function 'VENDEDOR' and fixed bank data; an empty cpf or
    // cnpj is stored as NULL rather than as an empty string, and empresa (the branch) defaults to
    // 1.
    Sql::executa(
        "INSERT INTO fornecedores (tipo, nome, apelido, funcao, cpf, cnpj, empresa, banco, agencia, cc, "
        "tipocc, email) VALUES ('F', ?, ?, 'VENDEDOR', ?, ?, ?, 'BANCO X', '0001', '12345', 'S', 'x@y.z')",
        {nome, apelido, cpf.isEmpty() ? QVariant() : QVariant(cpf),
         cnpj.isEmpty() ? QVariant() : QVariant(cnpj), empresa});
    // The new supplier's code, which the entries use as their vendedor.
    return int(Sql::ultimoId());
}

// An entry of a producer's account.
void entrada(int vendedor, const QDate& data, double credito, double debito, int seguradora, int segurado,
             const QString& historico = QStringLiteral("Pgto Com. Parc. 1"), double premio = 0) {
    // A zero credit or debit is stored as NULL, so a credit entry has a NULL debito and the
    // reverse; every entry carries producao 0, comissao 10 and corretora 1.
    Sql::executa(
        "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, "
        "debito, premio, comissao, corretora) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, 10, 1)",
        {data, segurado, seguradora, vendedor, historico, credito ? QVariant(credito) : QVariant(),
         debito ? QVariant(debito) : QVariant(), premio});
}

} // namespace

// The producers' payment run: the statement builder, the posting, the PDFs, the workbook, the reports.
class TstPagamentoProdutores : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Set as pathcomvend in the parameters, so the PDF run writes here; init empties it before
    // each test.
    QTemporaryDir m_pasta;    // the PDFs' folder
    // Passed to the program as QUORVEL_WORK_DIR; it holds the copied base.xlsx and, when
    // pathcomvend is empty, the PDF subfolder.
    QTemporaryDir m_trabalho; // the work folder (workbook templates and listings)
    // Codes of ALFA, BETA and the insured FULANO DE TAL, set in initTestCase.
    int m_alfa = 0, m_beta = 0, m_segurado = 0;
    // Producer codes: JOAO has only a CNPJ, MARIA only a CPF, and A/B has a CPF and belongs to
    // branch 2.
    int m_joao = 0, m_maria = 0, m_ab = 0;
    // Every document passed to the output hook, in the order shown; init clears it.
    QList<Relatorio::Documento> m_vistos;
    // std::exchange empties it before the call, so it fires at most once even if the callback
    // causes another document to be shown.
    std::function<void()> m_aoVer; // run once when the next document is shown (its preview open)

    // The form gets no parent and the test's session context; the returned unique_ptr owns it, so
    // it closes when the test's local goes out of scope.
    std::unique_ptr<TFrmPgtoVendedores> abre() {
        auto f = std::make_unique<TFrmPgtoVendedores>(nullptr, m_ctx);
        f->show();
        return f;
    }
    // Sets the two period editors as text; an empty end is used to check that the run then does
    // nothing.
    static void periodo(TFrmPgtoVendedores& f, const QString& inicio, const QString& fim) {
        f.meinicial->setText(inicio);
        f.mefinal->setText(fim);
    }
    // File names only, sorted by name, so the comparisons do not depend on directory order.
    QStringList arquivosPdf() const { return QDir(m_pasta.path()).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase() {
        QString erro;
        // Stops the whole test case if the database cannot be created, with the reason as the
        // failure message.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The user whose name the posting calls below also pass explicitly as "ANA".
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        GaranteRegistrosZero();
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA'), ('BETA "
                     "SEGUROS', 'BETA')");
        // The code of the first row a statement inserted.
        m_alfa = int(Sql::ultimoId());
        // Assumes the two-row insert gave BETA the code right after ALFA's.
        m_beta = m_alfa + 1;
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')");
        m_segurado = int(Sql::ultimoId());
        // Only JOAO lacks a CPF, which the workbook test uses to see the CNPJ in its place.
        m_joao = produtor("JOAO DA SILVA", "JOAO", QString(), "12345678000199");
        m_maria = produtor("MARIA SOUZA", "MARIA", "12345678901");
        // The "/" in this short name exercises the file-name cleaning, and branch 2 the branch
        // filter.
        m_ab = produtor("ANTONIO BARROS", "A/B", "98765432100", QString(), 2);
        // 'BCO' is the account the run's bank movements go to, and pathcomvend is the PDF folder.
        Sql::executa("UPDATE parametros SET ContaBanco = 'BCO', pathcomvend = ?", {m_pasta.path()});
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('BCO', 'BANCO X')");
        // Only the work folder's path is set here; the program reads it from the environment.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/base.xlsx"),
                            m_trabalho.path() + QStringLiteral("/base.xlsx")));
        // A stub opener that reports success, so a generated listing is never handed to an outside
        // application.
        PlanilhaListagem::defineAbridor([](const QUrl&) { return true; });
        // Replaces the real output, so no preview blocks the test; each document is recorded and
        // the pending m_aoVer, if any, runs right after it.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) {
            m_vistos << d;
            if (m_aoVer)
                std::exchange(m_aoVer, {})();
        });
    }
    void cleanupTestCase() {
        // Undoes both hooks before the database goes, so nothing later reaches this object after
        // it is destroyed.
        Relatorio::instalaSaida(nullptr);
        PlanilhaListagem::defineAbridor({});
        TestSupport::removeBanco();
    }
    void init() {
        // Only these tables are reset; producers and insurers added by a test must be deleted by
        // that test.
        Sql::executa("DELETE FROM conta_produtor");
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM rastro");
        for (const QString& f : arquivosPdf())
            QFile::remove(m_pasta.path() + QLatin1Char('/') + f);
        m_vistos.clear();
        // Worked sums for May: JOAO 600 + 400 = 1.000,00 of credits less 250,00 gives 750,00;
        // MARIA 100 − 300 = −200, paid as 0,00; A/B 50,00.
        const QDate maio(2024, 5, 10);
        // JOAO: 1.000,00 of credits and 250,00 of debits; MARIA: a net debit; A/B: a bonus credit.
        entrada(m_joao, maio, 600, 0, m_alfa, m_segurado, "Pgto Com. Parc. 1", 6000);
        entrada(m_joao, maio.addDays(1), 400, 0, m_beta, m_segurado, "Pgto Com. Parc. 2", 4000);
        entrada(m_joao, maio.addDays(2), 0, 250, m_alfa, m_segurado, "ANTECIPAÇÃO PME");
        entrada(m_maria, maio, 100, 0, m_alfa, m_segurado);
        entrada(m_maria, maio, 0, 300, m_alfa, m_segurado, "ESTORNO X");
        entrada(m_ab, maio, 50, 0, m_beta, m_segurado, "BONUS CAMPANHA");
        entrada(m_joao, QDate(2024, 6, 2), 999, 0, m_alfa, m_segurado); // outside the period
    }

    // --- The statement builder ----------------------------------------------------------------------

    void condicaoHistorico_data() {
        QTest::addColumn<QString>("caixas");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("valores");
        // The bonus and anticipation conditions share the same SQL text and differ only in the
        // bound pattern.
        const QString b = "C.historico LIKE ? ESCAPE '\\\\'";
        const QString a = b;
        const QString n = "C.historico NOT LIKE ? ESCAPE '\\\\'";
        // A single box gives one condition; two boxes join them with OR, each in parentheses, with
        // the values in B, A, N order.
        QTest::newRow("B") << "B"
                           << " AND " + b << QStringList{"%BONUS%"};
        QTest::newRow("A") << "A"
                           << " AND " + a << QStringList{"%ANTECIPAÇÃO%"};
        QTest::newRow("N") << "N"
                           << " AND " + n << QStringList{"%ANTECIPAÇÃO%"};
        QTest::newRow("BA") << "BA"
                            << " AND ((" + b + ") OR (" + a + "))" << QStringList{"%BONUS%", "%ANTECIPAÇÃO%"};
        QTest::newRow("BN") << "BN"
                            << " AND ((" + b + ") OR (" + n + "))" << QStringList{"%BONUS%", "%ANTECIPAÇÃO%"};
        // No box, A with N, and all three give no condition and no values, since anticipation and
        // non-anticipation together cover every history.
        QTest::newRow("nenhuma") << ""
                                 << "" << QStringList{};
        QTest::newRow("AN") << "AN"
                            << "" << QStringList{};
        QTest::newRow("BAN") << "BAN"
                             << "" << QStringList{};
    }
    void condicaoHistorico() {
        QFETCH(QString, caixas);
        QFETCH(QString, sql);
        QFETCH(QStringList, valores);
        const CondicaoSql c =
            CondicaoHistoricoPagamento(caixas.contains('B'), caixas.contains('A'), caixas.contains('N'));
        QCOMPARE(c.sql, sql);
        QStringList v;
        for (const QVariant& x : c.valores)
            v << x.toString();
        QCOMPARE(v, valores);
    }

    // The filters as the run sums them: per producer, credits less debits above 0.
    void calculo_data() {
        QTest::addColumn<QString>("caixas");
        QTest::addColumn<int>("filial");
        QTest::addColumn<QStringList>("esperado"); // apelido:credito:debito:valor
        // Producers come sorted by short name; MARIA's net −200 is listed with valor 0,00, and
        // JOAO's June credit of 999 falls outside the period.
        QTest::newRow("tudo") << "" << 0
                              << QStringList{"A/B:50,00:0,00:50,00", "JOAO:1.000,00:250,00:750,00",
                                             "MARIA:100,00:300,00:0,00"};
        QTest::newRow("bonus") << "B" << 0 << QStringList{"A/B:50,00:0,00:50,00"};
        // Only JOAO's "ANTECIPAÇÃO PME" debit matches, so credit 0,00 less 250,00 is shown as
        // 0,00.
        QTest::newRow("antecipacao") << "A" << 0 << QStringList{"JOAO:0,00:250,00:0,00"};
        // Excluding the anticipation leaves JOAO 1.000,00 with no debit; MARIA's "ESTORNO X" debit
        // still counts.
        QTest::newRow("nao antecipacao")
            << "N" << 0
            << QStringList{"A/B:50,00:0,00:50,00", "JOAO:1.000,00:0,00:1.000,00", "MARIA:100,00:300,00:0,00"};
        // Only A/B was inserted with empresa 2.
        QTest::newRow("filial 2") << "" << 2 << QStringList{"A/B:50,00:0,00:50,00"};
    }
    void calculo() {
        QFETCH(QString, caixas);
        QFETCH(int, filial);
        QFETCH(QStringList, esperado);
        FiltroPagamento f;
        f.inicio = QDate(2024, 5, 1);
        f.fim = QDate(2024, 5, 31);
        f.bonus = caixas.contains('B');
        f.antecipacao = caixas.contains('A');
        f.naoAntecipacao = caixas.contains('N');
        // A zero filial leaves the field unset, meaning no branch filter.
        if (filial)
            f.filial = filial;
        QStringList r;
        for (const ProdutorPagamento& p : CalculaPagamento(f))
            r << QStringList{p.apelido, p.credito.formata(), p.debito.formata(), p.valor.formata()}.join(':');
        QCOMPARE(r, esperado);
    }

    void titulo() {
        QCOMPARE(TituloPagamento("31/05/2024", "", ""),
                 QStringLiteral("Pagamento dos Produtores em 31/05/2024"));
        // The second and third arguments are each appended with the same " - Filial: " label.
        QCOMPARE(TituloPagamento("31/05/2024", "CENTRO", "ALFA"),
                 QStringLiteral("Pagamento dos Produtores em 31/05/2024 - Filial: CENTRO - Filial: ALFA"));
        QCOMPARE(DataPagamento("31/05/2024"), QDate(2024, 5, 31));
        // The date must exist, be numeric, and have both separators: 31/02, "abc" and "3105/2024"
        // all give an invalid QDate.
        QVERIFY(!DataPagamento("31/02/2024").isValid());
        QVERIFY(!DataPagamento("abc").isValid());
        QVERIFY(!DataPagamento("3105/2024").isValid());
    }

    // --- The run on the screen ------------------------------------------------------------------------

    // "Tela" with 31/05/2024 confirmed: each producer's debit, one movement per producer paid, the
    // audit rows; a second run of the same date posts nothing and names the producers skipped.
    void pagamentoNaTela() {
        // Declared before the click so it captures the prompt and every message of the run.
        RoteiroTeste roteiro;
        auto f = abre();
        periodo(*f, "01/05/2024", "31/05/2024");
        // The queued answer to the payment-date prompt.
        roteiro.respondeTexto(QStringLiteral("31/05/2024"));
        f->btrelatorio->click();
        // Only the prompt appeared: no message on a first run.
        QCOMPARE(roteiro.textos(), QStringList({"Data do Pagamento"}));
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Digite a Data do Pagamento"));
        QSqlQuery q =
            Sql::executa("SELECT vendedor, debito, producao, segurado, seguradora FROM conta_produtor "
                         "WHERE historico = 'Pagto de Comissão' AND data = '2024-05-31' ORDER BY vendedor");
        QStringList pagos;
        while (q.next())
            pagos << QStringLiteral("%1:%2:%3%4%5")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toDouble())
                         .arg(q.value(2).toInt())
                         .arg(q.value(3).toInt())
                         .arg(q.value(4).toInt());
        // MARIA also gets a payment entry, with debit 0 since her net is negative.
        QCOMPARE(pagos, QStringList({QStringLiteral("%1:750:000").arg(m_joao),
                                     QStringLiteral("%1:0:000").arg(m_maria),
                                     QStringLiteral("%1:50:000").arg(m_ab)}));
        QSqlQuery m = Sql::executa(
            "SELECT conta, data, doc, tipo, debito, historico, credito FROM financeiro ORDER BY historico");
        QStringList movs;
        while (m.next())
            movs << QStringList{m.value(0).toString(),          m.value(1).toString(), m.value(2).toString(),
                                m.value(3).toString(),          m.value(4).toString(), m.value(5).toString(),
                                m.value(6).isNull() ? "-" : "x"}
                        .join('|');
        // Only the two producers paid a nonzero amount get a bank movement; doc is the payment
        // date as yyyyMMdd, tipo D, with no credit.
        QCOMPARE(movs, QStringList({"BCO|2024-05-31|20240531|D|50|Vlr ref pagto ANTONIO BARROS|-",
                                    "BCO|2024-05-31|20240531|D|750|Vlr ref pagto JOAO DA SILVA|-"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' AND operacao = 'I' AND "
                       "historico = 'Pagto de Comissão: JOAO DA SILVA' AND favorecido = ? AND valor = 750",
                       {m_joao}),
                 1);
        // Three audit rows in all for the run.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 3);
        // Statements before the payment, then the listing and the credits per insurer.
        QCOMPARE(m_vistos.size(), 3);
        // One group footer per producer in the statement shown before the posting.
        const QList<Relatorio::BandaImpressa> rodapes = m_vistos[0].bandas(Relatorio::TipoBanda::RodapeGrupo);
        QCOMPARE(rodapes.size(), 3);
        QCOMPARE(m_vistos[1].titulo, QStringLiteral("Pagamento dos Produtores em 31/05/2024"));
        // The listing's total is 750 + 50 + 0 = 800,00.
        QCOMPARE(m_vistos[1].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("800,00"));

        // Again on the same date: nothing more is posted.
        roteiro.limpa();
        m_vistos.clear();
        roteiro.respondeTexto(QStringLiteral("31/05/2024"));
        f->btrelatorio->click();
        // The date prompt plus one message naming the producers already paid on that date, sorted
        // by name.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral(
                     "Pagamento já lançado em 31/05/2024 para:\nANTONIO BARROS\nJOAO DA SILVA\nMARIA SOUZA"));
        // Still three payment entries and two movements: the repeated date posts nothing.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'Pagto de Comissão'"), 3);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 2);
    }

    // The run pays what the statement the clerk reviewed showed: another station adds a credit of 10,00
    // while the statement's preview is open; the posting pays the account as it is then (343,33) and says
    // so, naming the producer with the amount the statement showed and the one paid. The control: nobody
    // writes meanwhile, and nothing is said.
    void pagaOQueOExtratoMostrou_data() {
        QTest::addColumn<bool>("outraEstacao");
        QTest::newRow("crédito de outra estação com a prévia aberta") << true;
        QTest::newRow("ninguém escreve") << false;
    }
    void pagaOQueOExtratoMostrou() {
        QFETCH(bool, outraEstacao);
        // A producer of its own in March 2025, so the seeded May entries stay out of this period.
        const int v = produtor(QStringLiteral("PEDRO REVISADO"), QStringLiteral("PEDRO"));
        // The statement should show 333,33 to receive.
        entrada(v, QDate(2025, 3, 5), 333.33, 0, m_alfa, m_segurado);
        if (outraEstacao)
            m_aoVer = [&] {
                QCOMPARE(
                    TestSupport::executaCliente(
                        QStringLiteral("INSERT INTO %1.conta_produtor (producao, data, segurado, seguradora, "
                                       "vendedor, historico, credito) VALUES (0, '2025-03-06', %2, %3, %4, "
                                       "'CREDITO DA OUTRA', 10)")
                            .arg(TestSupport::nomeBanco())
                            .arg(m_segurado)
                            .arg(m_alfa)
                            .arg(v)),
                    0);
            };
        RoteiroTeste roteiro;
        auto f = abre();
        periodo(*f, "01/03/2025", "31/03/2025");
        roteiro.respondeTexto(QStringLiteral("31/03/2025"));
        f->btrelatorio->click();
        // Clears the callback whether it fired or not, so no later document runs it.
        m_aoVer = {};
        QVERIFY(!m_vistos.isEmpty());
        // The statement shows the balance as read before the other station's insert.
        QCOMPARE(m_vistos.first().bandas(Relatorio::TipoBanda::RodapeGrupo).first().texto("receber"),
                 QStringLiteral("333,33"));
        QStringList esperado{QStringLiteral("Data do Pagamento")};
        if (outraEstacao)
            esperado << QStringLiteral("O saldo destes produtores mudou depois do cálculo; foi pago o saldo "
                                       "atual:\nPEDRO REVISADO: calculado 333,33, pago 343,33");
        QCOMPARE(roteiro.textos(), esperado);
        // Rounding to cents and casting to an integer compares the debit exactly, without
        // floating-point noise: 34333 or 33333.
        QCOMPARE(
            conta("SELECT CAST(ROUND(debito * 100) AS SIGNED) FROM conta_produtor WHERE vendedor = ? AND "
                  "historico = 'Pagto de Comissão'",
                  {v}),
            outraEstacao ? 34333 : 33333);
        // init does not delete producers, so this test removes its own.
        Sql::executa("DELETE FROM conta_produtor WHERE vendedor = ?", {v});
        Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
    }

    // The credits per insurer after the run lists what it paid per insurer, and no line for the run's own
    // debit entries ("N/I 0,00 0,00"), dated inside the period. The control: paid after the period.
    void creditosPorSeguradoraSemODebitoDaRodada_data() {
        QTest::addColumn<QString>("data");
        QTest::newRow("pago dentro do período") << "31/05/2024";
        QTest::newRow("pago depois do período") << "01/06/2024";
    }
    void creditosPorSeguradoraSemODebitoDaRodada() {
        QFETCH(QString, data);
        RoteiroTeste roteiro;
        auto f = abre();
        periodo(*f, "01/05/2024", "31/05/2024");
        roteiro.respondeTexto(data);
        f->btrelatorio->click();
        // Only the date prompt; nothing else is reported.
        QCOMPARE(roteiro.quantidade(), 1);
        // The third document shown is the credits per insurer.
        QCOMPARE(m_vistos.size(), 3);
        QStringList linhas;
        for (const Relatorio::BandaImpressa& b : m_vistos.at(2).bandas(Relatorio::TipoBanda::Detalhe))
            linhas << b.textos().join(QLatin1Char(' '));
        // Each line is insurer, premium and credit, in producer order A/B, JOAO, MARIA; the run's
        // debits with seguradora 0 add no "N/I" line whichever date is used.
        QCOMPARE(linhas, QStringList({"BETA 0,00 50,00", "ALFA 6.000,00 600,00", "BETA 4.000,00 400,00",
                                      "ALFA 0,00 100,00"}));
    }

    // An advance by transfer on the payment day writes a bank movement with the description the run's
    // own has: the run still posts its bank debit, F3 changes the run's movement only, and a run after
    // the payment entry was deleted posts the entry again but no second movement.
    void adiantamentoNoDiaDoPagamento() {
        EntradaContaProdutor a;
        a.data = QDate(2024, 5, 31);
        a.vendedor = m_joao;
        a.segurado = m_segurado;
        a.nomeSegurado = QStringLiteral("FULANO DE TAL");
        a.seguradora = m_alfa;
        a.valor = QStringLiteral("100,00");
        a.historico = QStringLiteral("ADIANTAMENTO");
        a.pagamento = QStringLiteral("TRANSFERÊNCIA");
        a.conta = QStringLiteral("BCO");
        // Records a 100,00 advance to JOAO by transfer from BCO on the payment day, which writes a
        // bank movement with the same description and doc that the run uses.
        GravaLancamentoConta(a, QStringLiteral("ANA"));
        // JOAO's movements for the day, by code, so the advance's comes before the run's.
        const auto movimentosJoao = [] {
            QStringList r;
            QSqlQuery q =
                Sql::executa("SELECT debito FROM financeiro WHERE conta = 'BCO' AND doc = '20240531' "
                             "AND historico = 'Vlr ref pagto JOAO DA SILVA' ORDER BY codigo");
            while (q.next())
                r << Dinheiro::deColuna(q.value(0)).formata();
            return r;
        };
        // One run on the screen for May with payment date 31/05/2024, returning the texts shown.
        const auto roda = [this] {
            RoteiroTeste roteiro;
            auto f = abre();
            periodo(*f, "01/05/2024", "31/05/2024");
            roteiro.respondeTexto(QStringLiteral("31/05/2024"));
            f->btrelatorio->click();
            return roteiro.textos();
        };
        QCOMPARE(roda(), QStringList({"Data do Pagamento"}));
        // JOAO: 1.000,00 of credits less the anticipation's 250,00 and the advance's 100,00.
        QCOMPARE(movimentosJoao(), QStringList({"100,00", "650,00"}));
        // The code of the run's payment entry for JOAO; 0 if none has debit 650.
        const int pagto = conta("SELECT codigo FROM conta_produtor WHERE vendedor = ? AND historico = "
                                "'Pagto de Comissão' AND debito = 650",
                                {m_joao});
        QVERIFY(pagto > 0);
        // Changes that entry's debit to 600,00; only the run's movement follows, and the advance's
        // stays 100,00.
        QVERIFY(AlteraDebitoPagamento(pagto, {}, QStringLiteral("600,00"), QStringLiteral("ANA")));
        QCOMPARE(movimentosJoao(), QStringList({"100,00", "600,00"}));

        // Deletes the payment entry; the rerun pays JOAO again and names only the producers still
        // paid on that date.
        QVERIFY(ExcluiLancamentoConta(pagto, {}, QStringLiteral("ANA")));
        QCOMPARE(roda(),
                 QStringList({"Data do Pagamento", "Pagamento já lançado em 31/05/2024 para:\nANTONIO "
                                                   "BARROS\nMARIA SOUZA"}));
        // The new entry pays 650 again, since the advance still stands.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ? AND data = '2024-05-31' AND "
                       "historico = 'Pagto de Comissão' AND debito = 650",
                       {m_joao}),
                 1);
        // No second movement for JOAO: the existing one keeps the 600,00 set before.
        QCOMPARE(movimentosJoao(), QStringList({"100,00", "600,00"}));
        // A/B's movement is not repeated either.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE historico = 'Vlr ref pagto ANTONIO BARROS'"),
                 1);
    }

    // A cancelled dialog, or a text that is no date, posts nothing; an empty period does nothing at all.
    void semPagamento() {
        RoteiroTeste roteiro;
        auto f = abre();
        // With an empty end date, no prompt or message appears at all.
        periodo(*f, "01/05/2024", "");
        f->btrelatorio->click();
        QCOMPARE(roteiro.quantidade(), 0);
        periodo(*f, "01/05/2024", "31/05/2024");
        // Cancelling the prompt posts nothing, yet the three documents were still shown.
        roteiro.respondeTexto(QStringLiteral("31/05/2024"), Mensagens::Cancelar);
        f->btrelatorio->click();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(m_vistos.size(), 3); // the outputs still run
        // Month 13 is rejected with a message, and nothing is posted.
        roteiro.respondeTexto(QStringLiteral("31/13/2024"));
        f->btrelatorio->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'Pagto de Comissão'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // "PDF": nothing posted, one file per producer in the parameters' folder; a period without entries
    // writes none.
    void pdfPorProdutor() {
        RoteiroTeste roteiro;
        auto f = abre();
        // PDF mode: one file per producer and no posting.
        f->rbPDF->setChecked(true);
        periodo(*f, "01/05/2024", "31/05/2024");
        roteiro.respondeTexto(QStringLiteral("31/05/2024"));
        f->btrelatorio->click();
        QCOMPARE(roteiro.quantidade(), 1);
        // Named by short name plus " yyyyMMdd.PDF" of the payment date, with A/B's slash turned
        // into an underscore.
        QCOMPARE(arquivosPdf(), QStringList({"A_B 20240531.PDF", "JOAO 20240531.PDF", "MARIA 20240531.PDF"}));
        // The form lists the files it wrote in the same order, so index 1 is JOAO.
        QCOMPARE(f->pdfsGerados().at(1), m_pasta.path() + QStringLiteral("/JOAO 20240531.PDF"));
        QFile pdf(f->pdfsGerados().at(1));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Checks that the file starts with the PDF header.
        QVERIFY(pdf.read(5) == "%PDF-");
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'Pagto de Comissão'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);

        for (const QString& a : arquivosPdf())
            QFile::remove(m_pasta.path() + QLatin1Char('/') + a);
        // January 2023 has no entries, so the answered prompt still writes no file.
        periodo(*f, "01/01/2023", "31/01/2023");
        roteiro.respondeTexto(QStringLiteral("31/01/2023"));
        f->btrelatorio->click();
        QCOMPARE(arquivosPdf(), QStringList());
    }

    // "Path Com. Vendedores" empty (a new installation): the files go to the work folder's "PDF" folder,
    // never to the program's current folder, and a message says where.
    void pdfSemPastaNosParametros() {
        // An empty PDF path in the parameters.
        Sql::executa("UPDATE parametros SET pathcomvend = ''");
        const QString padrao = m_trabalho.path() + QStringLiteral("/PDF/");
        RoteiroTeste roteiro;
        auto f = abre();
        f->rbPDF->setChecked(true);
        periodo(*f, "01/05/2024", "31/05/2024");
        roteiro.respondeTexto(QStringLiteral("31/05/2024"));
        f->btrelatorio->click();
        // Restored before any check, so a failing comparison cannot leave later tests without the
        // PDF folder.
        Sql::executa("UPDATE parametros SET pathcomvend = ?", {m_pasta.path()});
        // The date prompt plus the message saying where the files went, with native separators.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Path Com. Vendedores não informado nos Parâmetros.\n"
                                                       "Arquivos gravados em: ") +
                                            QDir::toNativeSeparators(padrao));
        QCOMPARE(QDir(padrao).entryList(QDir::Files, QDir::Name),
                 QStringList({"A_B 20240531.PDF", "JOAO 20240531.PDF", "MARIA 20240531.PDF"}));
        QCOMPARE(f->pdfsGerados().at(1), padrao + QStringLiteral("JOAO 20240531.PDF"));
        // A relative path checks the process's current folder, where nothing may be written.
        QVERIFY(!QFile::exists(QStringLiteral("JOAO 20240531.PDF")));
        // The fallback folder is outside m_pasta, so it is removed here.
        QDir(padrao).removeRecursively();
    }

    // "Excel" with "Tela": the eleven headings, the CNPJ where the CPF is empty, the amount paid on the
    // producer's first row only.
    void planilha() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Excel mode builds the workbook from the template copied into the work folder.
        f->chExcel->setChecked(true);
        periodo(*f, "01/05/2024", "31/05/2024");
        roteiro.respondeTexto(QStringLiteral("01/06/2024")); // the payment's debits fall outside the period
        f->btrelatorio->click();
        QCOMPARE(roteiro.quantidade(), 1);
        // In this mode no document reaches the output hook.
        QVERIFY(m_vistos.isEmpty());
        QVERIFY(!f->planilhaGerada().isEmpty());
        PlanilhaLeitura p;
        QVERIFY2(p.abre(f->planilhaGerada()), qPrintable(p.erro()));
        QStringList cab;
        // The headings are in row 1, columns 1 to 11.
        for (int c = 1; c <= 11; ++c)
            cab << p.cellText(1, c);
        QCOMPARE(cab, CabecalhoPlanilhaPagamento());
        QCOMPARE(cab.size(), 11);
        QStringList linhas;
        for (int l = 2; l <= 5; ++l)
            linhas << QStringList{p.cellText(l, 2), p.cellText(l, 3), p.cellText(l, 7), p.cellText(l, 11)}
                          .join('|');
        // JOAO's second row leaves the amount empty, and MARIA's amount is 0.
        QCOMPARE(linhas,
                 QStringList({"ANTONIO BARROS|98765432100|C.C.|50", "JOAO DA SILVA|12345678000199|C.C.|750",
                              "JOAO DA SILVA|12345678000199|C.C.|", "MARIA SOUZA|12345678901|C.C.|0"}));
        // The first data row is A/B's, with the date of its 10/05/2024 entry.
        QCOMPARE(p.cellText(2, 1), QStringLiteral("10/05/2024"));
    }

    // --- The reports ------------------------------------------------------------------------------------

    void relatorios() {
        FiltroPagamento f;
        f.inicio = QDate(2024, 5, 1);
        f.fim = QDate(2024, 5, 31);
        // The running balances the statement prints.
        Sql::executa("UPDATE conta_produtor SET saldo = credito WHERE credito IS NOT NULL");
        // No producer is set in the filter, so the statement covers all three.
        const Relatorio::Documento extrato = DefinicaoExtratoProdutor().monta(LinhasExtratoProdutores(f));
        QCOMPARE(extrato.paginas.size(), 3); // a page per producer
        const QList<Relatorio::BandaImpressa> totais = extrato.bandas(Relatorio::TipoBanda::RodapeGrupo);
        // Group footer 1 is JOAO's: 600 + 400 of credits and the 250 debit.
        QCOMPARE(totais.at(1).texto("totalcredito"), QStringLiteral("1.000,00"));
        QCOMPARE(totais.at(1).texto("totaldebito"), QStringLiteral("250,00"));
        const QStringList textos = extrato.textos();
        // Each label or value must appear somewhere among the document's printed texts; the
        // failure message names the missing one.
        for (const char* t :
             {"Corretor:", "E-mail:", "C.P.F.:", "Data Nasc:", "Prêmio", "Saldo",
              "Valor a Receber:", "QUORVEL", "Halven Sistemas", "Data/Hora:", "Pág:", "FULANO DE TAL"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);

        const QList<ProdutorPagamento> produtores = CalculaPagamento(f);
        const QString titulo = TituloPagamento("31/05/2024", "", "");
        const Relatorio::Documento listagem =
            DefinicaoListagemPagamento(titulo).monta(LinhasListagemPagamento(produtores));
        const QList<Relatorio::BandaImpressa> det = listagem.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 3);
        // JOAO's listing line shows his bank data, the premiums 6000 + 4000 = 10.000,00, and the
        // 750,00 to pay.
        QCOMPARE(det.at(1).textos(), QStringList({"10/05/2024", "JOAO DA SILVA", "BANCO X", "0001", "12345",
                                                  "C.C.", "10,00", "0,00", "10.000,00", "750,00"}));
        const Relatorio::Documento creditos =
            DefinicaoCreditosSeguradora(titulo).monta(LinhasCreditosSeguradora(f));
        // With no run posted, the same four credit lines as after a run.
        QCOMPARE(creditos.bandas(Relatorio::TipoBanda::Detalhe).size(), 4);
        // The grand total of credits: 1.000 + 100 + 50 = 1.150,00.
        QCOMPARE(creditos.bandas(Relatorio::TipoBanda::Resumo).first().texto("geralcredito"),
                 QStringLiteral("1.150,00"));
        QCOMPARE(creditos.bandas(Relatorio::TipoBanda::RodapeGrupo).at(1).texto("totalcredito"),
                 QStringLiteral("1.000,00"));
        // A premium and its installment stay apart (never "1.000,00 2").
        const Relatorio::Documento juntos =
            DefinicaoExtratoProdutor().monta(Relatorio::Linhas{{{"vendedor", 1},
                                                                {"apelido", "FULANO"},
                                                                {"data", QDate(2024, 5, 10)},
                                                                {"segurado", 1},
                                                                {"nomesegurado", "JOSE"},
                                                                {"fantasia", "CIA"},
                                                                {"premio", 1000.0},
                                                                {"parcelas", "2"},
                                                                {"credito", 100.0},
                                                                {"saldo", 100.0}}});
        // Relatorio::excedentes must return nothing for this line; on failure its entries are
        // joined into the message.
        QVERIFY2(Relatorio::excedentes(juntos).isEmpty(),
                 qPrintable(Relatorio::excedentes(juntos).join(QStringLiteral(" | "))));
        for (const Relatorio::Documento* d : {&extrato, &listagem, &creditos}) {
            QString erro;
            const QString arq = m_trabalho.path() + QStringLiteral("/r.pdf");
            // Each of the three documents must be written to the same file, and be larger than
            // 1000 bytes.
            QVERIFY2(Relatorio::gravaPdf(*d, arq, &erro), qPrintable(erro));
            QVERIFY(QFileInfo(arq).size() > 1000);
        }
    }

    // The statement's lines come in date order (then key) with their running balance, and "Valor a
    // Receber" is the balance after the period's last entry, what the run pays, whatever the order the
    // entries were typed in: an advance dated after a credit typed first, a payment (F12) dated before
    // the advance typed last. The credit F12 paid and its debit are no entries of the run: not listed.
    void extratoEmOrdemDeData_data() {
        QTest::addColumn<QStringList>("ordem"); // the entries in the order typed
        QTest::newRow("fora de ordem") << QStringList{"adiantamento", "500", "300", "paga"};
        QTest::newRow("em ordem") << QStringList{"500", "300", "paga", "adiantamento"};
    }
    void extratoEmOrdemDeData() {
        QFETCH(QStringList, ordem);
        // A producer of its own in December 2026.
        const int v = produtor(QStringLiteral("PEDRO DATAS"), QStringLiteral("PEDRO"));
        int credito300 = 0;
        for (const QString& e : ordem) {
            if (e == QLatin1String("adiantamento")) {
                // A 100,00 advance debit dated 17/12.
                entrada(v, QDate(2026, 12, 17), 0, 100, m_alfa, m_segurado, QStringLiteral("ADIANTAMENTO"));
            } else if (e == QLatin1String("paga")) {
                // Pays the 300 credit on 16/12; "paga" follows "300" in both orders, so credit300
                // is already set.
                QVERIFY(
                    PagaCreditoConta(credito300, {}, QStringLiteral("16/12/2026"), QStringLiteral("ANA")));
            } else {
                const bool quinhentos = e == QLatin1String("500");
                entrada(v, QDate(2026, 12, quinhentos ? 10 : 12), quinhentos ? 500 : 300, 0, m_alfa,
                        m_segurado);
                if (!quinhentos)
                    credito300 = int(Sql::ultimoId());
            }
        }
        FiltroPagamento f;
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 31);
        // Limits the lines to this producer.
        f.vendedor = v;
        QStringList linhas;
        for (const QVariantMap& l : LinhasExtratoProdutores(f))
            linhas << l.value("data").toDate().toString("dd/MM") + QLatin1Char(' ') +
                          Dinheiro::deDouble(l.value("saldo").toDouble()).formata();
        // Only the 500 credit and the advance remain: 500,00, then 500 − 100 = 400,00, while the
        // paid 300 and its debit are left out.
        QCOMPARE(linhas, QStringList({"10/12 500,00", "17/12 400,00"}));
        const Relatorio::Documento extrato = DefinicaoExtratoProdutor().monta(LinhasExtratoProdutores(f));
        QCOMPARE(extrato.bandas(Relatorio::TipoBanda::RodapeGrupo).first().texto("receber"),
                 QStringLiteral("400,00"));
        const QList<ProdutorPagamento> pagos = CalculaPagamento(f);
        QCOMPARE(pagos.size(), 1);
        QCOMPARE(pagos.first().valor.formata(), QStringLiteral("400,00"));
        // init does not clear this table, so the payment of the credit is removed here.
        Sql::executa("DELETE FROM pagamento_credito");
        Sql::executa("DELETE FROM conta_produtor WHERE vendedor = ?", {v});
        Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
    }

    // --- The per-person PDF export ------------------------------------------------------------------------

    void arquivoPorPessoa_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arquivo");
        // A trailing slash on the folder is not doubled.
        QTest::newRow("sem barra") << "/srv/quorvel/pdf"
                                   << "JOAO"
                                   << "/srv/quorvel/pdf/JOAO 20240531.PDF";
        QTest::newRow("com barra") << "/srv/quorvel/pdf/"
                                   << "JOAO"
                                   << "/srv/quorvel/pdf/JOAO 20240531.PDF";
        // Slash and backslash in the name each become an underscore.
        QTest::newRow("barra no nome") << "/p"
                                       << "A/B"
                                       << "/p/A_B 20240531.PDF";
        QTest::newRow("contrabarra") << "/p"
                                     << "A\\B"
                                     << "/p/A_B 20240531.PDF";
        // Only the first of the leading dots is replaced.
        QTest::newRow("ponto inicial") << "/p"
                                       << "..X"
                                       << "/p/_.X 20240531.PDF";
        // NUL and TAB each become an underscore.
        QTest::newRow("controle") << "/p" << QString("A") + QChar(0) + QChar(9) + "B"
                                  << "/p/A__B 20240531.PDF";
        QTest::newRow("raiz") << "/"
                              << "JOAO"
                              << "/JOAO 20240531.PDF";
    }
    void arquivoPorPessoa() {
        QFETCH(QString, pasta);
        QFETCH(QString, nome);
        QFETCH(QString, arquivo);
        // The suffix goes after the cleaned name.
        QCOMPARE(ArquivoPorPessoa(pasta, nome, " 20240531.PDF"), arquivo);
    }

    // Two persons of one run with the same short name: the later gets its code; a report that cannot be
    // written shows the message and the next goes on.
    void exportaPorPessoa() {
        Relatorio::Definicao def;
        // With nothing to print, this definition yields no output.
        def.imprimeSeVazio(false);
        def.detalhe(Relatorio::Banda(5) << Relatorio::Elemento::campo("x", {0, 0, 20, 0}));
        // Captures a copy of the definition, so each entry builds its own one-line document.
        const auto doc = [def] { return def.monta({QVariantMap{{"x", "1"}}}); };
        // "ANA" and "ana" give the same name, so the later one takes " (2)", its code.
        QCOMPARE(ArquivosPorPessoa("/p", ".PDF", {{"ANA", 1, doc}, {"ana", 2, doc}, {"BIA", 3, doc}}),
                 QStringList({"/p/ANA.PDF", "/p/ana (2).PDF", "/p/BIA.PDF"}));
        RoteiroTeste roteiro;
        const QString pasta = m_pasta.path();
        // A folder already sits where SUB.PDF should be written, so that write fails.
        QDir(pasta).mkdir("SUB.PDF"); // a folder where a file should go
        const QStringList gravados = ExportaPDFPorPessoa(
            nullptr, pasta, ".PDF",
            {{"SUB", 1, doc}, {"OK", 2, doc}, {"VAZIO", 3, [def] { return def.monta({}); }}});
        // One message, for SUB; the export then goes on.
        QCOMPARE(roteiro.textos(), QStringList({"Error exportando informe"}));
        QCOMPARE(gravados, QStringList({pasta + "/OK.PDF"}));
        // Removes the blocking folder so later tests see only files in m_pasta.
        QDir(pasta).rmdir("SUB.PDF");
    }
};

QUORVEL_TEST_MAIN(TstPagamentoProdutores)
#include "tst_pagamentoprodutores.moc"
