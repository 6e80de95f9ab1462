/*
 * Checks the call-center commission run and the goals screen against a scratch database created
 * once for the class. Each test seeds proposals in `seguros` with the helper below, then runs
 * `GeraComissaoCallCenter` directly or through `TFrmComCallCenter::gerar`. It then checks the
 * credit rows in `conta_produtor`, the audit rows in `rastro`, the scratch rows in `curvaabc` and
 * the reports caught by the output handler. `init` empties these tables before every test, so each
 * count starts from zero. The goals tests fill the fields of `TFrmMetasCallCenter` and check
 * `metas_callcenter` and its audit rows.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "callcenter/core/ComissaoCallCenter.h"
#include "commissions/core/ContaProdutor.h"
#include "data/Sql.h"
#include "reports/Relatorio.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>

// The call-center commission run (lines, rates, replaced credits, the scratch table and its lock, the
// report) and the call-center goals.
class TstComissaoCallCenter : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Every report document handed to output, appended by the handler installed in `initTestCase`
    // in place of a preview; `init` empties it, so a test counts only its own reports.
    QList<Relatorio::Documento> m_previas;
    // Seller and product codes created once in `initTestCase` and shared by every test; each
    // product's `tipo` is the suffix of its field (01, 17, 07, 03), and the run picks its line by
    // that type.
    int m_v1 = 0, m_v2 = 0, m_p01 = 0, m_p17 = 0, m_p07 = 0, m_p03 = 0;

    // First column of the first row as an int; used for COUNT(*), MAX(codigo) and cent sums cast
    // to SIGNED.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    // Returns the auto-increment key `Sql::ultimoId` reports for the row just inserted.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // A proposal of the branch.
    static void proposta(int filial, int vendedor, const QString& tipo, int produto, double valor,
                         const QDate& producao = QDate(2024, 5, 21), int status = 1, int origem = 0,
                         const QDate& efetivacao = QDate()) {
        // The proposal's production date defaults to 21/05/2024, inside the period of
        // `parametros`. Status defaults to 1, origin to 0 and there is no effective date, so a run
        // by effective date finds nothing.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros (tipo, produto, proposta, seguradora, vendedor, producao, "
                           "efetivacao, empresa, vlrcomissionado, status_prop, origemV) "
                           "VALUES (?, ?, 'P', 1, ?, ?, ?, ?, ?, ?, ?)"),
            {tipo, produto, vendedor, producao, Sql::dataOuNulo(efetivacao), filial, valor, status, origem});
    }
    // The period 20/05/2024 to 10/06/2024 holds the default production date and leaves out
    // 30/04/2024; `vigencia` makes the run select proposals by effective date instead.
    ParametrosComissaoCallCenter parametros(int filial, bool vigencia = false) const {
        ParametrosComissaoCallCenter p;
        p.filial = filial;
        p.inicio = QDate(2024, 5, 20);
        p.fim = QDate(2024, 6, 10);
        p.vigencia = vigencia;
        p.operador = QStringLiteral("ANA");
        return p;
    }
    // One credit row as `creditos` reads it: the amount credited, the rate in percent
    // (`comissao`), the base the rate applied to (`premio`) and the branch (`corretora`).
    struct Credito {
        double credito;
        double comissao;
        double premio;
        int corretora;
    };
    // Keyed by history, so two rows of the same history leave only the last one read; `size()`
    // counts distinct histories, which is what the checks rely on.
    static QMap<QString, Credito> creditos(int vendedor) {
        QMap<QString, Credito> r;
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT historico, credito, comissao, premio, corretora FROM "
                                        "conta_produtor WHERE vendedor = ?"),
                         {vendedor});
        while (q.next())
            r.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble(),
                                             q.value(3).toDouble(), q.value(4).toInt()});
        return r;
    }

private slots:
    // Branches 2, 9, 14 and 15 have distinct names and trade names, so `tela` can tell one from
    // the other. Sellers and products are created here once, since `init` never deletes
    // `fornecedores` or `produtos`.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(
            QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia) VALUES (2, 'FILIAL DOIS', 'DOIS'), "
                           "(9, 'FILIAL NOVE', 'NOVE'), (14, 'FILIAL CATORZE', 'CATORZE'), "
                           "(15, 'FILIAL QUINZE', 'QUINZE')"));
        m_v1 = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) "
                                     "VALUES ('F', 'JOAO VENDEDOR', 'JOAO', 'VENDEDOR')"));
        m_v2 = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) "
                                     "VALUES ('F', 'MARIA VENDEDORA', 'MARIA', 'VENDEDOR')"));
        m_p01 = insere(QStringLiteral(
            "INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES ('PME', 1, '01', 'S')"));
        m_p17 = insere(QStringLiteral(
            "INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES ('VG', 1, '17', 'S')"));
        m_p07 = insere(QStringLiteral(
            "INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES ('VI', 1, '07', 'S')"));
        m_p03 = insere(QStringLiteral(
            "INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES ('AUTO', 1, '03', 'S')"));
        // The lambda captures `this`, so `cleanupTestCase` installs an empty handler before the
        // database goes away.
        Relatorio::instalaSaida(
            [this](const Relatorio::Documento& d, Relatorio::Destino) { m_previas << d; });
    }
    void cleanupTestCase() {
        Relatorio::instalaSaida({});
        TestSupport::removeBanco();
    }
    void init() {
        // Each entry completes "DELETE FROM ", so `seguros` keeps its row of code 0 while the
        // others are emptied whole.
        for (const char* t : {"seguros WHERE codigo <> 0", "conta_produtor", "rastro", "curvaabc",
                              "metas_callcenter", "pagamento_credito", "comissao_callcenter"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        m_previas.clear();
    }

    // Boundary cases per line, with the amount in cents and the rate in percent. A's minimum is
    // 3.000,00 inclusive. B gives 30 from 10.000,01 to 16.000, 35 at 20.000 and 40 just above it.
    // C goes from 20 to 25 above 5.000,00. E and F take any amount, zero or negative included.
    void taxas_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<int>("taxa"); // -1: nothing
        QTest::newRow("A 3000") << "A" << qint64(300000) << 20;
        // One cent below A's minimum: no rate at all, not a rate of zero.
        QTest::newRow("A 2999,99") << "A" << qint64(299999) << -1;
        QTest::newRow("B 20000") << "B" << qint64(2000000) << 35;
        QTest::newRow("B 20000,01") << "B" << qint64(2000001) << 40;
        QTest::newRow("B 16000") << "B" << qint64(1600000) << 30;
        QTest::newRow("B 10000,01") << "B" << qint64(1000001) << 30;
        QTest::newRow("C 5000") << "C" << qint64(500000) << 20;
        QTest::newRow("C 5000,01") << "C" << qint64(500001) << 25;
        QTest::newRow("D 3000") << "D" << qint64(300000) << 20;
        QTest::newRow("E sem mínimo") << "E" << qint64(0) << 30;
        // A negative amount still gets F's rate.
        QTest::newRow("F negativo") << "F" << qint64(-500) << 20;
        QTest::newRow("G") << "G" << qint64(100) << 50;
        QTest::newRow("H") << "H" << qint64(100) << 30;
    }
    void taxas() {
        QFETCH(QString, linha);
        QFETCH(qint64, centavos);
        QFETCH(int, taxa);
        // An empty optional means no commission; `value_or(-1)` maps it to the column's -1.
        const std::optional<int> t = TaxaComissaoCallCenter(linha.at(0), Dinheiro::centavos(centavos));
        QCOMPARE(t.value_or(-1), taxa);
    }

    void linhasEHistoricos() {
        // The branch decides its lines: 2 has A to D, 15 adds E and F, 9 and 14 add G and H.
        QCOMPARE(LinhasComissaoCallCenter(2), QStringLiteral("ABCD"));
        QCOMPARE(LinhasComissaoCallCenter(15), QStringLiteral("ABCDEF"));
        QCOMPARE(LinhasComissaoCallCenter(9), QStringLiteral("ABCDGH"));
        QCOMPARE(LinhasComissaoCallCenter(14), QStringLiteral("ABCDGH"));
        // The history is the line's label followed by month and year as MMYYYY, taken from the
        // date passed.
        QCOMPARE(HistoricoComissaoCallCenter(QLatin1Char('B'), QDate(2024, 5, 20)),
                 QStringLiteral("COM. CALL CENTER PME: 052024"));
        QCOMPARE(HistoricoComissaoCallCenter(QLatin1Char('G'), QDate(2024, 12, 1)),
                 QStringLiteral("COM. CALL CENTER Prospecção AUTO/RE: 122024"));
    }

    // The run for branch 9: lines A to D with their minimum, G and H for every seller; statuses 7, 8,
    // 10 and 11 and other branches count for nothing; the credit rows, audit rows and scratch rows.
    void geraFilial9() {
        // Types 02 and 05 of a PME product are both line A for JOAO and are summed: 2.000 + 1.000
        // = 3.000, at 20 % this is 600,00.
        proposta(9, m_v1, QStringLiteral("02"), m_p01, 2000);
        proposta(9, m_v1, QStringLiteral("05"), m_p01, 1000); // A: 3000 → 600,00
        // Statuses 7 and 11 are left out of the sum, so these 10.000 do not raise A's total.
        proposta(9, m_v1, QStringLiteral("02"), m_p01, 5000, QDate(2024, 5, 21), 7);
        proposta(9, m_v1, QStringLiteral("02"), m_p01, 5000, QDate(2024, 5, 21), 11);
        proposta(2, m_v1, QStringLiteral("02"), m_p01, 5000);                           // other branch
        proposta(9, m_v2, QStringLiteral("02"), m_p01, 2999.99);                        // below the minimum
        // Type 01 goes to line B. 20.000,01 is above 20.000, so the rate is 40 %; 8.000,004 is
        // credited as 8.000,00.
        proposta(9, m_v2, QStringLiteral("01"), m_p01, 20000.01);                       // B: 40 %
        // The same proposal type 07 goes to C with the product of type 17 and to D with the
        // product of type 07, so the product's type picks between them.
        proposta(9, m_v2, QStringLiteral("07"), m_p17, 3000);                           // C: 20 %
        proposta(9, m_v2, QStringLiteral("07"), m_p07, 100);                            // D: below
        // Origin 16 puts the AUTO proposal in G at 50 % (50,00) and origin 18 puts it in H at 30 %
        // (3,00); neither has a minimum.
        proposta(9, m_v1, QStringLiteral("03"), m_p03, 100, QDate(2024, 5, 21), 1, 16); // G 50 %
        proposta(9, m_v1, QStringLiteral("03"), m_p03, 10, QDate(2024, 5, 21), 1, 18);  // H 30 %
        proposta(9, m_v2, QStringLiteral("03"), m_p03, 1, QDate(2024, 4, 30), 1, 16);   // outside the period
        // `ocupado` false means the scratch table's lock was taken. The 5 credits are JOAO's A, G
        // and H and MARIA's B and C.
        const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(parametros(9));
        QVERIFY(!r.ocupado);
        QCOMPARE(r.creditos, 5);
        const auto c1 = creditos(m_v1);
        QCOMPARE(c1.size(), 3);
        // A's row keeps the rate applied and the summed base: 20 % of 3.000 in branch 9.
        const Credito a = c1.value(QStringLiteral("COM. CALL CENTER IND/AD: 052024"));
        QCOMPARE(a.credito, 600.0);
        QCOMPARE(a.comissao, 20.0);
        QCOMPARE(a.premio, 3000.0);
        QCOMPARE(a.corretora, 9);
        QCOMPARE(c1.value(QStringLiteral("COM. CALL CENTER Prospecção AUTO/RE: 052024")).credito, 50.0);
        QCOMPARE(c1.value(QStringLiteral("COM. CALL CENTER Prospecção AUTO/RE: 052024")).comissao, 50.0);
        QCOMPARE(c1.value(QStringLiteral("COM. CALL CENTER Corretora AUTO/RE: 052024")).credito, 3.0);
        const auto c2 = creditos(m_v2);
        QCOMPARE(c2.size(), 2);
        // MARIA's B at 40 % and her C, 20 % of 3.000, labelled "VIDAS PME".
        QCOMPARE(c2.value(QStringLiteral("COM. CALL CENTER PME: 052024")).credito, 8000.0);
        QCOMPARE(c2.value(QStringLiteral("COM. CALL CENTER PME: 052024")).comissao, 40.0);
        QCOMPARE(c2.value(QStringLiteral("COM. CALL CENTER VIDAS PME: 052024")).credito, 600.0);
        // The credit is not tied to one proposal: insured party, insurer and production are zero,
        // one installment, dated the day of the run.
        QSqlQuery l = Sql::executa(
            QStringLiteral("SELECT producao, segurado, seguradora, parcelas, data FROM "
                           "conta_produtor WHERE vendedor = ? AND historico LIKE 'COM. CALL CENTER IND%'"),
            {m_v1});
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toInt(), 0);
        QCOMPARE(l.value(1).toInt(), 0);
        QCOMPARE(l.value(2).toInt(), 0);
        QCOMPARE(l.value(3).toInt(), 1);
        QCOMPARE(l.value(4).toDate(), QDate::currentDate());
        // Each credit leaves an insert audit row for the seller with the amount and "por
        // Produção".
        QSqlQuery au =
            Sql::executa(QStringLiteral("SELECT rotina, operacao, favorecido, valor, obs FROM rastro "
                                        "WHERE historico = 'COM. CALL CENTER IND/AD: 052024'"));
        QVERIFY(au.next());
        QCOMPARE(au.value(0).toString(), QStringLiteral("CONTA_PRODUTOR"));
        QCOMPARE(au.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(au.value(2).toInt(), m_v1);
        QCOMPARE(au.value(3).toDouble(), 600.0);
        QCOMPARE(au.value(4).toString(), QStringLiteral("por Produção"));
        // One audit row and one `curvaabc` row with `indiv = 0` per credit.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM curvaabc WHERE indiv = 0")), 5);
        // The scratch row carries the line letter in `mes_ano` and the credit in `pme`.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT pme FROM curvaabc WHERE vendedor = ? AND mes_ano = 'A'"),
                            {m_v1})
                     .toDouble(),
                 600.0);
        // One report line per credit. The field `apelido` carries the seller's full name, not his
        // trade name.
        QCOMPARE(r.linhas.size(), 5);
        QCOMPARE(r.linhas.first().value(QStringLiteral("apelido")).toString(),
                 QStringLiteral("JOAO VENDEDOR"));

        // A branch without AUTO/RE lines: only A to D.
        QCOMPARE(GeraComissaoCallCenter(parametros(2)).creditos, 1); // the other branch's 5000 in A
        // Only one `curvaabc` row is left after this run: branch 9's five are gone, so the scratch
        // table holds the latest run alone.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE corretora = 2")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM curvaabc")), 1);
    }

    // A rerun replaces the same seller's credit of the same history and branch; a run for another
    // branch never removes it; a seller below the minimum keeps an earlier credit.
    void substituiCredito() {
        // 4.000 in branch 9 and 3.500 in branch 14, each in line A at 20 %: credits of 800,00 and
        // 700,00.
        proposta(9, m_v1, QStringLiteral("02"), m_p01, 4000);
        proposta(14, m_v1, QStringLiteral("02"), m_p01, 3500);
        GeraComissaoCallCenter(parametros(9));
        // The second run of branch 9 replaces its credit, so one row remains. It also leaves a
        // second audit row, one per run.
        GeraComissaoCallCenter(parametros(9));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE corretora = 9")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 2);
        // Branch 14's run adds its own credit and leaves branch 9's alone, as the branch is part
        // of what a rerun replaces.
        GeraComissaoCallCenter(parametros(14));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE corretora = 9")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE corretora = 14")), 1);
        // Below the minimum now: nothing listed, the earlier credit stays.
        Sql::executa(QStringLiteral("UPDATE seguros SET vlrcomissionado = 2999.99 WHERE empresa = 9"));
        const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(parametros(9));
        QCOMPARE(r.creditos, 0);
        QVERIFY(r.linhas.isEmpty());
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT credito FROM conta_produtor WHERE corretora = 9")).toDouble(),
            800.0);
        // By effective date: no proposal has one in the period.
        QCOMPARE(GeraComissaoCallCenter(parametros(14, true)).creditos, 0);
    }

    // A rerun replaces only the credits its earlier run wrote, and never a payment: a credit paid since
    // (F12 on the account screen, a debit that copies its history) is left as it is, no second credit is
    // written and the screen says so. A credit written before the run kept its keys counts as paid when a
    // debit of its seller, history and branch exists. The seller's account expected is worked out from the
    // sequence: the credits standing (paid or not) and the payments standing.
    void rerunNuncaExcluiPagamento_data() {
        // Steps: "gera" runs the commission, "paga" pays the newest credit (F12), "exclui
        // pagamento" deletes the newest debit, "antigo" and "antigo pago" write a credit in the
        // older format, unpaid or with its debit.
        QTest::addColumn<QStringList>("sequencia");
        QTest::newRow("gera duas vezes") << QStringList{"gera", "gera"};
        QTest::newRow("gera, paga, gera") << QStringList{"gera", "paga", "gera"};
        QTest::newRow("gera, paga, gera, gera") << QStringList{"gera", "paga", "gera", "gera"};
        QTest::newRow("pagamento excluído") << QStringList{"gera", "paga", "exclui pagamento", "gera"};
        QTest::newRow("crédito de antes") << QStringList{"antigo", "gera"};
        QTest::newRow("crédito de antes pago") << QStringList{"antigo pago", "gera"};
        QTest::newRow("crédito de antes pago com F12") << QStringList{"antigo", "paga", "gera"};
    }
    void rerunNuncaExcluiPagamento() {
        QFETCH(QStringList, sequencia);
        // Line B at 30 %: 4.500,00, 450000 cents, for every credit in the model.
        proposta(9, m_v1, QStringLiteral("01"), m_p01, 15000); // line B: 30 %, 4.500,00
        const QString historico = QStringLiteral("COM. CALL CENTER PME: 052024");
        const qint64 valor = 450000;
        // The account as the sequence leaves it: each credit standing (paid or not).
        QList<bool> creditos;
        // Debits standing, each 4.500,00. `creditos` holds one flag per credit row standing, true
        // when it is paid.
        int pagamentos = 0;
        bool avisado = false;
        const auto credito = [&](bool pago) {
            // A credit as a run wrote it before it kept its keys; paid, with the debit a payment copied.
            Sql::executa(QStringLiteral("INSERT INTO conta_produtor (producao, data, parcelas, segurado, "
                                        "seguradora, corretora, vendedor, comissao, desconto, premio, taxa, "
                                        "historico, credito) VALUES (0, '2024-06-01', 1, 0, 0, 9, ?, 30, 0, "
                                        "15000, 0, ?, 4500)"),
                         {m_v1, historico});
            // The debit copies the credit's seller, history and branch, which is how an older
            // credit counts as paid.
            if (pago)
                Sql::executa(QStringLiteral("INSERT INTO conta_produtor (producao, data, parcelas, segurado, "
                                            "seguradora, corretora, vendedor, historico, debito, pgtoem) "
                                            "VALUES (0, '2024-06-02', 1, 0, 0, 9, ?, ?, 4500, 'T')"),
                             {m_v1, historico});
        };
        for (int i = 0; i < sequencia.size(); ++i) {
            const QString& op = sequencia.at(i);
            if (op == QLatin1String("gera")) {
                // With a paid credit standing the run adds nothing, so the model is left as it is.
                // Otherwise every unpaid credit, older ones included, collapses into the run's
                // single unpaid credit.
                const bool pago = creditos.contains(true);
                if (!pago)
                    creditos = {false};
                if (i + 1 < sequencia.size()) {
                    // Runs before the last one call the core directly: `pagos` lists something
                    // exactly when a paid credit stands.
                    QCOMPARE(GeraComissaoCallCenter(parametros(9)).pagos.isEmpty(), !pago);
                    continue;
                }
                // The last run through the screen: the paid credit told before the report.
                RoteiroTeste roteiro;
                // The last run goes through the screen with the same branch and period. A paid
                // credit gives exactly one message, naming the seller and history; otherwise no
                // message at all.
                TFrmComCallCenter f(nullptr, m_ctx);
                f.show();
                f.cbfilial->setEditText(QStringLiteral("FILIAL NOVE"));
                f.meproducaoini->setText(QStringLiteral("20/05/2024"));
                f.meproducaofin->setText(QStringLiteral("10/06/2024"));
                f.gerar();
                avisado = roteiro.quantidade() > 0;
                if (pago)
                    QCOMPARE(roteiro.textos(),
                             QStringList{QStringLiteral("Comissão já paga, mantida como está (nenhum crédito "
                                                        "novo):\nJOAO VENDEDOR - ") +
                                         historico});
                QCOMPARE(avisado, pago);
            } else if (op == QLatin1String("paga")) {
                // The newest credit row is paid. `PagaCreditoConta` writes the debit that the
                // final counts expect.
                const int codigo =
                    conta(QStringLiteral("SELECT MAX(codigo) FROM conta_produtor WHERE credito > 0"));
                QVERIFY(PagaCreditoConta(codigo, {}, QStringLiteral("15/06/2024"), QStringLiteral("ANA")));
                creditos.last() = true;
                ++pagamentos;
            } else if (op == QLatin1String("exclui pagamento")) {
                // Deleting the newest debit leaves its credit unpaid again for the next run.
                const int codigo =
                    conta(QStringLiteral("SELECT MAX(codigo) FROM conta_produtor WHERE debito > 0"));
                QVERIFY(ExcluiLancamentoConta(codigo, {}, QStringLiteral("ANA")));
                creditos.last() = false;
                --pagamentos;
            } else {
                const bool pago = op == QLatin1String("antigo pago");
                credito(pago);
                creditos << pago;
                pagamentos += pago ? 1 : 0;
            }
        }
        // The account must match the model: one credit row and 4.500,00 per credit standing, one
        // debit per payment standing.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE credito > 0")),
                 int(creditos.size()));
        QCOMPARE(
            conta(QStringLiteral("SELECT CAST(ROUND(SUM(credito) * 100) AS SIGNED) FROM conta_produtor")),
            int(creditos.size() * valor));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE debito > 0")), pagamentos);
        QCOMPARE(conta(QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(debito), 0) * 100) AS SIGNED) FROM "
                                      "conta_produtor")),
                 int(pagamentos * valor));
        // Every row written in the sequence carries the month's history; no other entry appears.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE historico <> ?"), {historico}),
            0);
        // The screen's run added a report that no check reads.
        m_previas.clear();
    }

    // A rerun over a month's credit paid since (F12) keeps the payment and writes the difference between
    // the month's credit and what the earlier runs credited for it: a credit when the month grew, a debit
    // when it shrank, its history completing the month's; a later run writes only what changed again, and
    // nothing when nothing did; a seller below the line's minimum keeps what he has. With nothing paid the
    // credit is replaced. The ledger expected is worked out from the sequence: "gera X" is the month's
    // credit at the line's rate for the proposals standing, "gera" a run over a month with nothing to
    // change.
    void rerunSobreCreditoPago_data() {
        // Steps: "proposta X" adds a line B proposal of X and "cancela X" sets that proposal to
        // status 7. "paga" pays the newest unpaid credit. "gera X" runs and expects the month's
        // credit at B's rate for the proposals standing, and a bare "gera" expects no change.
        QTest::addColumn<QStringList>("sequencia");
        // 5.000 at 20 % is 1.000,00, paid. Adding 5.000,01 makes 10.000,01 at 30 %, or 3.000,00.
        // The run then adds a complement of 2.000,00, and the last run adds nothing.
        QTest::newRow("cresce depois de pago") << QStringList{"proposta 5.000,00", "gera 1.000,00", "paga",
                                                              "proposta 5.000,01", "gera 3.000,00", "gera"};
        // 3.000,00 is paid, then 5.000,01 is cancelled, leaving 5.000 at 20 % (1.000,00). The run
        // writes a complement of -2.000,00, a debit.
        QTest::newRow("diminui depois de pago")
            << QStringList{"proposta 5.000,00", "proposta 5.000,01", "gera 3.000,00", "paga",
                           "cancela 5.000,01",  "gera 1.000,00",     "gera"};
        // After the first complement is paid, 16.000,01 at 35 % gives 5.600,00. The new complement
        // is 2.600,00, against the 3.000,00 already credited.
        QTest::newRow("diferença paga, cresce de novo") << QStringList{
            "proposta 5.000,00", "gera 1.000,00", "paga", "proposta 5.000,01", "gera 3.000,00", "paga",
            "proposta 6.000,00", "gera 5.600,00", "gera"};
        // Only 2.999,99 is left, below B's minimum: the run changes nothing and the 1.000,00 paid
        // stays.
        QTest::newRow("abaixo do mínimo mantém") << QStringList{
            "proposta 5.000,00", "gera 1.000,00", "paga", "cancela 5.000,00", "proposta 2.999,99", "gera"};
        // With nothing paid, the 1.000,00 credit is replaced by 3.000,00 and stays a single row;
        // the same amount again leaves it so.
        QTest::newRow("não pago: substituído") << QStringList{
            "proposta 5.000,00", "gera 1.000,00", "proposta 5.000,01", "gera 3.000,00", "gera 3.000,00"};
    }
    void rerunSobreCreditoPago() {
        QFETCH(QStringList, sequencia);
        const QString historico = QStringLiteral("COM. CALL CENTER PME: 052024");
        // Sums JOAO's rows in cents, leaving out the debits that `pagamento_credito` links as
        // payments, so complement debits count and payments do not. COALESCE gives 0 when there is
        // no row.
        const auto centavos = [this](const QString& sql) {
            return Sql::valor(QStringLiteral("SELECT CAST(ROUND(COALESCE(") + sql +
                                  QStringLiteral(", 0) * 100) "
                                                 "AS SIGNED) ") +
                                  QStringLiteral("FROM conta_produtor c WHERE vendedor = ? ") +
                                  QStringLiteral("AND NOT EXISTS (SELECT 1 FROM pagamento_credito p "
                                                 "WHERE p.debito = c.codigo)"),
                              {m_v1})
                .toLongLong();
        };
        const auto linhas = [] { return conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")); };
        // The month as the runs left it: what they credited (payments apart), and what was paid.
        qint64 mes = 0, pago = 0;
        // `mes` is what the runs credited for the month net of complements; `pago` is the cents
        // paid; `algumPago` switches between the two ways of checking a run.
        bool algumPago = false;
        for (const QString& passo : sequencia) {
            // The step's first word; the rest, possibly empty, is an amount in the "5.000,00"
            // format.
            const QString op = passo.section(QLatin1Char(' '), 0, 0);
            const QString valor = passo.section(QLatin1Char(' '), 1);
            if (op == QLatin1String("proposta")) {
                proposta(9, m_v1, QStringLiteral("01"), m_p01, Dinheiro::deTexto(valor)->paraDouble());
            } else if (op == QLatin1String("cancela")) {
                // Matched by amount in cents. Status 7 is one the run leaves out, and rows already
                // at 7 are skipped.
                Sql::executa(QStringLiteral("UPDATE seguros SET status_prop = 7 WHERE "
                                            "ROUND(vlrcomissionado * 100) = ? AND status_prop <> 7"),
                             {Dinheiro::deTexto(valor)->emCentavos()});
            } else if (op == QLatin1String("paga")) {
                // The newest credit not yet linked as paid, whether it is the month's credit or a
                // complement; its amount is added to `pago` before paying.
                const int codigo = conta(QStringLiteral(
                    "SELECT MAX(codigo) FROM conta_produtor c WHERE credito > 0 AND NOT EXISTS "
                    "(SELECT 1 FROM pagamento_credito p WHERE p.credito = c.codigo)"));
                pago +=
                    qRound64(Sql::valor(QStringLiteral("SELECT credito FROM conta_produtor WHERE codigo = ?"),
                                        {codigo})
                                 .toDouble() *
                             100);
                QVERIFY(PagaCreditoConta(codigo, {}, QStringLiteral("15/06/2024"), QStringLiteral("ANA")));
                algumPago = true;
            } else {
                const int antes = linhas();
                const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(parametros(9));
                // A bare "gera" expects the month to stay at `mes`.
                const qint64 esperado = valor.isEmpty() ? mes : Dinheiro::deTexto(valor)->emCentavos();
                QCOMPARE(centavos(QStringLiteral("SUM(credito)")) - centavos(QStringLiteral("SUM(debito)")),
                         esperado);
                if (algumPago) {
                    // The payments stand; the run adds one entry of the difference, or none.
                    QCOMPARE(linhas() - antes, esperado == mes ? 0 : 1);
                    QCOMPARE(r.creditos, esperado == mes ? 0 : 1);
                    if (esperado != mes) {
                        // The newest row is the complement. Its signed amount is the new total
                        // less the old one, e.g. 100000 - 300000 = -200000 cents in "diminui".
                        QSqlQuery q = Sql::executa(QStringLiteral(
                            "SELECT historico, COALESCE(credito, 0) - COALESCE(debito, 0) FROM "
                            "conta_produtor WHERE codigo = (SELECT MAX(codigo) FROM "
                            "conta_produtor)"));
                        QVERIFY(q.next());
                        QCOMPARE(q.value(0).toString(), QStringLiteral("COMPL. ") + historico);
                        QCOMPARE(qRound64(q.value(1).toDouble() * 100), esperado - mes);
                    }
                } else {
                    // Nothing paid: the one credit of the month, replaced.
                    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE historico = ?"),
                                   {historico}),
                             1);
                    // With nothing paid, the whole table is that one credit.
                    QCOMPARE(linhas(), 1);
                }
                mes = esperado;
            }
        }
        // The seller's balance: the month's credit less what was paid, each payment standing as made.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CAST(ROUND((COALESCE(SUM(credito), 0) - "
                                           "COALESCE(SUM(debito), 0)) * 100) AS SIGNED) FROM conta_produtor"))
                     .toLongLong(),
                 mes - pago);
        // Every payment still stands at the amount paid; no complement or rerun removed one.
        QCOMPARE(Sql::valor(
                     QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(c.debito), 0) * 100) AS SIGNED) "
                                    "FROM conta_produtor c JOIN pagamento_credito p ON p.debito = c.codigo"))
                     .toLongLong(),
                 pago);
    }

    // A line without products of its type credits nothing and the run goes on.
    void linhaSemProduto() {
        // With no product of type 17 left, line C has nothing to credit; line B's 5.000 at 20 %
        // still does.
        Sql::executa(QStringLiteral("UPDATE produtos SET tipo = '99' WHERE codigo = ?"), {m_p17});
        proposta(9, m_v1, QStringLiteral("07"), m_p17, 5000);
        proposta(9, m_v1, QStringLiteral("01"), m_p01, 5000);
        const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(parametros(9));
        // Put back before the checks, so a failing QCOMPARE cannot leave the shared product with
        // the wrong type for later tests.
        Sql::executa(QStringLiteral("UPDATE produtos SET tipo = '17' WHERE codigo = ?"), {m_p17});
        QCOMPARE(r.creditos, 1);
        QVERIFY(creditos(m_v1).contains(QStringLiteral("COM. CALL CENTER PME: 052024")));
    }

    // Another station holding `curvaabc`: the run writes nothing and tells so.
    void curvaAbcOcupada() {
        proposta(9, m_v1, QStringLiteral("02"), m_p01, 4000);
        // A scratch row that must survive the refused run.
        Sql::executa(QStringLiteral("INSERT INTO curvaabc (vendedor, pme, mes_ano) VALUES (1, 1, 'X')"));
        {
            // A second session on a clone of the connection named ZConnection1, so the named lock
            // is held apart from the run's own session.
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(
                QSqlDatabase::database(QStringLiteral("ZConnection1")), QStringLiteral("outra"));
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            // Timeout 0: the lock is taken at once or not at all. The name is the database
            // followed by ".curvaabc".
            QVERIFY(q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.curvaabc'), 0)")));
            ParametrosComissaoCallCenter p = parametros(9);
            // `esperaTrava` 0 makes the run give up at once instead of waiting for the lock.
            p.esperaTrava = 0;
            QVERIFY(GeraComissaoCallCenter(p).ocupado);
            RoteiroTeste roteiro;
            TFrmComCallCenter f(nullptr, m_ctx);
            f.show();
            f.cbfilial->setEditText(QStringLiteral("FILIAL NOVE"));
            f.meproducaoini->setText(QStringLiteral("20/05/2024"));
            f.meproducaofin->setText(QStringLiteral("10/06/2024"));
            f.esperaTrava = 0;
            f.gerar();
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral(
                                           "Outra estação está gerando um relatório. Tente novamente.")});
            // Refused: no credit, the scratch row kept, no report.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM curvaabc")), 1);
            QVERIFY(m_previas.isEmpty());
            // The connection is closed and the block ends before `removeDatabase`, so no handle of
            // the database is still alive. Ending the session also frees the named lock for the
            // last run.
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        // With the lock free, the same run now credits the 4.000 in line A.
        QCOMPARE(GeraComissaoCallCenter(parametros(9)).creditos, 1);
    }

    // The screen: the checks, then the report (also when empty).
    void tela() {
        // Branch 15's E: type 04, origin 16, 30 % of 1.000,00 is 300,00, the total below.
        proposta(15, m_v2, QStringLiteral("04"), m_p03, 1000, QDate(2024, 5, 21), 1, 16); // E 30 %
        RoteiroTeste roteiro;
        TFrmComCallCenter f(nullptr, m_ctx);
        f.show();
        QVERIFY(f.cbfilial->count() >= 4);
        f.gerar();
        // Nothing filled: the only message is the request for period and branch.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Preencha o Período e a Filial!")});
        // The box takes a branch by its name: the trade name is refused.
        f.cbfilial->setEditText(QStringLiteral("QUINZE")); // the trade name is not the branch's name
        f.meproducaoini->setText(QStringLiteral("20/05/2024"));
        f.meproducaofin->setText(QStringLiteral("10/06/2024"));
        f.gerar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Filial não Cadastrada!"));
        f.cbfilial->setEditText(QStringLiteral("FILIAL QUINZE"));
        f.gerar();
        // The successful run added no message and handed exactly one report to output.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first();
        QVERIFY2(
            d.textos()
                .join(QLatin1Char(' '))
                .contains(QStringLiteral("Comissão do Call Center do Período de 20/05/2024 a 10/06/2024")),
            qPrintable(d.textos().join(QLatin1Char('|'))));
        // One detail band, the single credit, and the summary total formatted with a decimal
        // comma.
        QCOMPARE(d.bandas(Relatorio::TipoBanda::Detalhe).size(), 1);
        QCOMPARE(d.bandas(Relatorio::TipoBanda::Resumo).first().texto(QStringLiteral("total")),
                 QStringLiteral("300,00"));
        QTemporaryDir dir;
        QString erro;
        // The document must also render to PDF; the file lands in a temporary directory.
        QVERIFY2(Relatorio::gravaPdf(d, dir.filePath(QStringLiteral("comissao.pdf")), &erro),
                 qPrintable(erro));
        // Nothing qualifies: the report still opens, total zero.
        f.meproducaoini->setText(QStringLiteral("01/01/2020"));
        // No proposal in January 2020: the run still hands out a report, with total 0,00.
        f.meproducaofin->setText(QStringLiteral("31/01/2020"));
        f.gerar();
        QCOMPARE(m_previas.size(), 2);
        QCOMPARE(m_previas.last().bandas(Relatorio::TipoBanda::Resumo).first().texto(QStringLiteral("total")),
                 QStringLiteral("0,00"));
    }

    // Goals: add with the audit row; a second for the same month and line is refused; bad month or
    // number refused; an empty field does nothing; delete exactly that row.
    void metas() {
        RoteiroTeste roteiro;
        TFrmMetasCallCenter f(nullptr, m_ctx);
        // `mostraAtivo` must succeed before the fields are used.
        QVERIFY(mostraAtivo(&f));
        f.mereferencia->setText(QStringLiteral("052024"));
        f.cbproduto->setEditText(QStringLiteral("01-PME"));
        f.edqtd->setText(QStringLiteral("10"));
        f.edvlrbb->setText(QStringLiteral("100,00"));
        f.edvlrcc->setText(QStringLiteral("200,00"));
        // The amount is formatted when its field loses the focus: "1.500,5" becomes "1.500,50"
        // once the focus moves to `edqtd`.
        f.edvlrmeta->setFocus();
        QCoreApplication::processEvents();
        f.edvlrmeta->setText(QStringLiteral("1.500,5"));
        f.edqtd->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f.edvlrmeta->text(), QStringLiteral("1.500,50"));
        f.incluir();
        QCOMPARE(roteiro.quantidade(), 0);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT referencia, opcao, qtd, vlrmeta FROM metas_callcenter"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("052024"));
        // Only the code before the dash of "01-PME" is stored, and the amount is stored as 1500.5.
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(2).toInt(), 10);
        QCOMPARE(q.value(3).toDouble(), 1500.5);
        QSqlQuery r = Sql::executa(QStringLiteral("SELECT rotina, operacao, historico FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("METASCC"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("I"));
        // The insert's audit history joins reference, product as typed and quantity.
        QCOMPARE(r.value(2).toString(), QStringLiteral("052024 - 01-PME - 10"));
        QCOMPARE(f.lista()->rowCount(), 1);
        // The grid shows the reference as MM/YYYY and the product's description.
        QCOMPARE(
            f.lista()->index(0, f.lista()->record().indexOf(QStringLiteral("referencia"))).data().toString(),
            QStringLiteral("05/2024"));
        QCOMPARE(
            f.lista()->index(0, f.lista()->record().indexOf(QStringLiteral("descricao"))).data().toString(),
            QStringLiteral("PME"));
        // A successful insert clears the fields, so the next `incluir` sees them empty.
        QVERIFY(f.edqtd->text().isEmpty());

        // Empty field: nothing.
        f.incluir();
        // Empty fields give no message and write nothing.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter")), 1);
        // The same month and line: refused by the key, no audit row.
        const auto preenche = [&f](const QString& ref, const QString& qtd) {
            // Fills every field of a goal of product 01 with valid amounts, so only the reference
            // or quantity passed decides the outcome.
            f.mereferencia->setText(ref);
            f.cbproduto->setEditText(QStringLiteral("01-PME"));
            f.edqtd->setText(qtd);
            f.edvlrbb->setText(QStringLiteral("1"));
            f.edvlrcc->setText(QStringLiteral("1"));
            f.edvlrmeta->setText(QStringLiteral("1"));
        };
        // Same month and product as the goal stored: refused by the key.
        preenche(QStringLiteral("052024"), QStringLiteral("5"));
        f.incluir();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Meta já cadastrada"));
        // Month 13 is refused as an invalid reference.
        preenche(QStringLiteral("132024"), QStringLiteral("5"));
        f.incluir();
        QVERIFY(roteiro.ultimoTexto().startsWith(QStringLiteral("Referência Inválida!")));
        // A decimal quantity is refused with the field's label.
        preenche(QStringLiteral("062024"), QStringLiteral("5,5"));
        f.incluir();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'5,5' não é um número inteiro válido no campo Meta Mensal"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter")), 1);
        // None of the refusals wrote an audit row; only the first insert did.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 1);
        preenche(QStringLiteral("062024"), QStringLiteral("5"));
        f.incluir();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter")), 2);

        // Delete: No keeps it; Yes deletes exactly that row with its audit row.
        roteiro.limpa();
        // "Nao" keeps row 0; the "Sim" that follows deletes it. Both answers follow the same
        // question.
        roteiro.responde(Mensagens::Nao);
        f.excluir(0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter")), 2);
        roteiro.responde(Mensagens::Sim);
        f.excluir(0);
        QCOMPARE(roteiro.textos(), (QStringList{QStringLiteral("Deseja excluir o registro?"),
                                                QStringLiteral("Deseja excluir o registro?")}));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter WHERE referencia = '052024'")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter WHERE referencia = '062024'")),
                 1);
        // The delete's audit history names the product by description. `obs` lists the three
        // amounts, the goal's as "1500,5".
        QSqlQuery e = Sql::executa(QStringLiteral("SELECT historico, obs FROM rastro WHERE operacao = 'E'"));
        QVERIFY(e.next());
        QCOMPARE(e.value(0).toString(), QStringLiteral("052024 - PME - 10"));
        QCOMPARE(e.value(1).toString(), QStringLiteral("BB: 100 - CC: 200 - Meta: 1500,5"));
        QCOMPARE(f.lista()->rowCount(), 1);
    }

    // What a goal takes is taken as typed or refused: a product that is not one of the list's items is
    // never cut to its first two characters, an amount with a decimal point or below zero is no amount.
    // Refused when the field is left and again by "Incluir" (and by the goals' writer); nothing stored.
    void metasRecusadas_data() {
        // The field by object name, the text typed there, and the one message expected both on
        // leaving the field and from `incluir` and `IncluiMetaCallCenter`.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // A product must be one of the list's items as typed. "12-OUTRO" has a valid shape but is
        // not in the list.
        QTest::newRow("produto fora da lista") << "cbproduto"
                                               << "SAÚDE"
                                               << "'SAÚDE' não é um item da lista do campo Produto";
        QTest::newRow("produto de outro código") << "cbproduto"
                                                 << "12-OUTRO"
                                                 << "'12-OUTRO' não é um item da lista do campo Produto";
        QTest::newRow("valor com ponto") << "edvlrbb"
                                         << "15.00"
                                         << "'15.00' não é um valor válido no campo Valor Boleto (use a "
                                            "vírgula: 15,00)";
        // Amounts need the decimal comma and cannot be negative; the quantity must be a
        // non-negative integer.
        QTest::newRow("valor negativo") << "edvlrmeta"
                                        << "-5,00"
                                        << "'-5,00' não é um valor válido no campo Valor Meta (não pode ser "
                                           "negativo)";
        QTest::newRow("meta negativa") << "edqtd"
                                       << "-3"
                                       << "'-3' não é um número inteiro válido no campo Meta Mensal";
    }
    void metasRecusadas() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmMetasCallCenter f(nullptr, m_ctx);
        QVERIFY(mostraAtivo(&f));
        // The same goal given to the writer directly; it starts out valid and only the field under
        // check is replaced.
        MetaCallCenter m;
        m.referencia = QStringLiteral("07/2024");
        m.produto = QStringLiteral("02-INDIVIDUAL");
        m.qtd = QStringLiteral("3");
        m.vlrbb = m.vlrcc = m.vlrmeta = QStringLiteral("10,00");
        f.mereferencia->setText(m.referencia);
        f.cbproduto->setEditText(m.produto);
        f.edqtd->setText(m.qtd);
        for (QLineEdit* e : {f.edvlrbb, f.edvlrcc, f.edvlrmeta})
            e->setText(QStringLiteral("10,00"));
        QWidget* w = f.findChild<QWidget*>(campo);
        QVERIFY(w);
        // A combo box gets the text as its edit text and sets the product; a line edit gets it as
        // its text. The conditional after it sends every field other than `edqtd` and `edvlrbb` to
        // `vlrmeta`.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setFocus();
            c->setEditText(texto);
            m.produto = texto;
        } else {
            auto* e = static_cast<QLineEdit*>(w);
            e->setFocus();
            e->setText(texto);
            (campo == QLatin1String("edqtd")     ? m.qtd
             : campo == QLatin1String("edvlrbb") ? m.vlrbb
                                                 : m.vlrmeta) = texto;
        }
        // Tab moves the focus out of the field, which runs its check on leaving.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        roteiro.limpa();
        // The same text is refused again on "Incluir", with the same message once.
        f.incluir();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        bool gravou = true;
        // The writer returns the message and reports that it wrote nothing.
        QCOMPARE(IncluiMetaCallCenter(m, QStringLiteral("ANA"), &gravou), mensagem);
        QVERIFY(!gravou);
        // Nothing stored and no audit row, on the screen or through the writer.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas_callcenter")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
    }
};

QUORVEL_TEST_MAIN(TstComissaoCallCenter)
#include "tst_comissaocallcenter.moc"
