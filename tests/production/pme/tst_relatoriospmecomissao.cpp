/*
 * Builds a small database once (two branches, a user allowed in both, four producers, three
 * insurers, campaign grades and seven proposals), then checks the company health-plan reports
 * against it. Each report is checked in up to four steps: the pure calculation, the report builder
 * fed a filter struct, the printable document with its summary and footer bands, and the screen
 * form with its validation messages. The output hook installed in init collects every document a
 * form emits into m_vistos, so a form test only counts how many documents arrived and how many
 * detail bands each has. The tests share one database, and inadimplentes rewrites docreceber, so
 * their data depends on running in the order declared.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/CurvaAbc.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/UnitFrmComissaoPME.h"
#include "production/pme/UnitFrmComissaoPMECampan.h"
#include "production/pme/UnitFrmPMEInadimp.h"
#include "production/pme/UnitFrmPMEMesAno.h"
#include "production/pme/UnitFrmRelPMEVidasSeg.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>

// The company health-plan commission, delinquency, campaign, month and lives-per-insurer reports over a
// small production of three producers in two branches.
class TstRelatoriosPmeComissao : public QObject {
    Q_OBJECT

    static void proposta(int n, int vendedor, int seguradora, int empresa, double valor, int status,
                         const QString& producao, const QVariant& v18, double com2 = 10,
                         const QVariant& efetivacao = "2026-03-01", double parcela = 100,
                         int segurado = 100) {
        // Writes one proposal with fixed type and product 1, proposal text P<n> and policy text
        // AP<n>; the v18 argument is what the reports count as lives, as the expected totals below
        // show (P1 5 plus P2 30 plus P6 2 gives the 37 lives of producer code 10 and 12's short
        // name).
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "vlrcomissionado, vlrparcelas, status_prop, producao, efetivacao, segurado, com2, "
            "v18, v23, v28, v33, v38, v43, v48, v53, v58, v59) "
            "VALUES (?, '01', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {n, QStringLiteral("P%1").arg(n), QStringLiteral("AP%1").arg(n), seguradora, vendedor, empresa,
             valor, parcela, status, producao, efetivacao, segurado, com2, v18});
    }
    // Adds one receivable issued 60 days ago and due diasAtras days ago, so 0 means due today; a
    // paid one gets today as payment date and an unpaid one a NULL payment date.
    static void documento(int cliente, const QString& doc, const QString& nf, int parc, int diasAtras,
                          bool pago, double valor = 100) {
        Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, liquido, "
                     "pgto, obs) "
                     "VALUES (?, 'OU', ?, ?, ?, DATE_SUB(CURDATE(), INTERVAL 60 DAY), DATE_SUB(CURDATE(), "
                     "INTERVAL ? DAY), "
                     "?, ?, IF(?, CURDATE(), NULL), 'EMPRESA A')",
                     {cliente, doc, nf, parc, diasAtras, valor, valor, pago});
    }

    // Documents handed to the output hook during the current test; cleared in init so each test
    // counts only its own.
    QList<Relatorio::Documento> m_vistos;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Sets the curve lock wait to 1, so the mesAno test gets the lock message soon after
        // another connection holds the lock.
        TravaCurvaAbc::defineEspera(1);
        qunsetenv("QUORVEL_PRODUTORES_FORA_COMISSAO");
        // The administration rate used by the commission split; the tests below expect results
        // computed with 6.
        Sql::executa("UPDATE parametros SET txadm = 6");
        Sql::executa(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'SUL', 'FILIAL SUL', 'S')");
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha) VALUES (50, 'REL', 'x')");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1), (50, 2)");
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) VALUES "
            "(3, 'F', 'CASA', 'CASA', 'VENDEDOR'), (10, 'F', 'ANA SILVA', 'ANA', 'VENDEDOR'), "
            "(11, 'F', 'BETO SOUZA', 'BETO', 'VENDEDOR'), (12, 'F', 'ANA MARIA', 'ANA', 'VENDEDOR')");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SA', 'BRADESCO'), "
                     "(8, 'BRADESCO SAUDE SA', 'BRADESCO SAUDE'), (3, 'AMIL SA', 'AMIL')");
        Sql::executa("INSERT INTO produtos (codigo, nome) VALUES (1, 'PLANO OURO')");
        Sql::executa("INSERT INTO seguros_clientes (codigo, nome) VALUES (100, 'EMPRESA A')");
        Sql::executa("INSERT INTO metas_campanha (seguradora, vidas, vlrcomissao) VALUES (3, 10, 50), (3, "
                     "30, 80), (3, 100, 200)");
        // Proposals 1, 2, 5, 6 and 7 fall in February 2026 for insurer 3, proposal 3 is in branch
        // 2, and proposal 4 is a January cancellation for insurer 2 with no effective date;
        // producer 99 has no supplier row.
        proposta(1, 10, 3, 1, 1000, 1, "2026-02-05", 5);
        proposta(2, 10, 3, 1, 333.33, 7, "2026-02-06", 30, 7.5);
        proposta(3, 11, 3, 2, 500, 1, "2026-02-01", 0);
        proposta(4, 11, 2, 2, 200, 8, "2026-01-20", 120, 10, QVariant());
        proposta(5, 3, 3, 1, 900, 1, "2026-02-07", 10);
        proposta(6, 12, 3, 1, 100, 1, "2026-02-08", 2);
        proposta(7, 99, 3, 1, 100, 1, "2026-02-09", 1);
        // Proposal 6's band column is emptied after insertion because the helper always writes 0
        // there.
        Sql::executa("UPDATE seguros SET v23 = NULL WHERE codigo = 6");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Each test starts with an empty list, and the hook replaces real printing or preview with
    // capture.
    void init() {
        m_vistos.clear();
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    // Removing the hook after each test keeps the capture lambda, which holds this, from outliving
    // the test.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // Each row gives the amount, producer rate and admin rate with the four expected parts; the
    // parts always add back to the amount, e.g. 100 + 30 + 47 + 823 = 1000 and 25 + 10,83 + 15,58
    // + 281,92 = 333,33.
    void divisao_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("com2");
        QTest::addColumn<double>("txadm");
        QTest::addColumn<QStringList>("partes");
        QTest::newRow("exemplo") << 1000.0 << 10.0 << 6.0
                                 << QStringList{"100,00", "30,00", "47,00", "823,00"};
        QTest::newRow("centavos") << 333.33 << 7.5 << 6.5 << QStringList{"25,00", "10,83", "15,58", "281,92"};
        QTest::newRow("zero") << 0.0 << 10.0 << 6.0 << QStringList{"0,00", "0,00", "0,00", "0,00"};
    }
    void divisao() {
        QFETCH(double, valor);
        QFETCH(double, com2);
        QFETCH(double, txadm);
        QFETCH(QStringList, partes);
        const LinhaComissaoPme l =
            DivideComissaoPme(Dinheiro::deDouble(valor), Taxa::deDouble(com2), Taxa::deDouble(txadm));
        QCOMPARE((QStringList{l.produtor.formata(), l.imposto.formata(), l.gerGeral.formata(),
                              l.corretora.formata()}),
                 partes);
        // The money sum must equal the total exactly, so any rounding remainder has to land in one
        // of the parts.
        QCOMPARE(l.produtor + l.imposto + l.gerGeral + l.corretora, l.valor);
    }

    // Producers of the setting never listed; the joins leave out a missing producer.
    void comissao() {
        // February 2026 with no insurer filter; the user REL belongs to both branches, which is
        // why the title lists both.
        FiltrosComissaoPme f;
        f.inicio = QDate(2026, 2, 1);
        f.fim = QDate(2026, 2, 28);
        f.textoInicio = "01/02/2026";
        f.textoFim = "28/02/2026";
        f.usuario = "REL";
        ComissaoPme r = RelatorioComissaoPme(f);
        QStringList props;
        for (qsizetype i = 0; i < r.quantidade(); ++i)
            props << r.linha(i).proposta;
        // P4 is outside the period, P5 belongs to producer 3, and P7's producer 99 has no row;
        // branch 2's P3 comes before branch 1.
        QCOMPARE(props, (QStringList{"P3", "P1", "P2", "P6"}));
        QCOMPARE(r.linha(1).corretora.formata(), QStringLiteral("823,00"));
        QCOMPARE(
            r.titulo,
            QStringLiteral("Relatório de Comissões do PME em 01/02/2026 à 28/02/2026 - FILIAL SUL - MATRIZ"));
        const Relatorio::Documento doc = DocumentoComissaoPme(r);
        QCOMPARE(doc.orientacao, Relatorio::Orientacao::Paisagem);
        const auto resumo = doc.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto("qtd"), QStringLiteral("4"));
        // 500 + 1000 + 333,33 + 100 = 1933,33 over the four listed proposals.
        QCOMPARE(resumo.texto("valor"), QStringLiteral("1.933,33"));
        // Producer shares at each proposal's rate: 50 + 100 + 25 + 10 = 185.
        QCOMPARE(resumo.texto("produtor"), QStringLiteral("185,00"));
        QVERIFY(doc.textos().contains(QStringLiteral("50,0")));
        QVERIFY(doc.textos().contains(QStringLiteral("Halven Sistemas")));
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(doc, dir.filePath("c.pdf")));

        // With the setting naming only producers 10 and 11, their proposals drop and producer 3's
        // P5 appears; the variable is unset right after so later tests see the default again.
        qputenv("QUORVEL_PRODUTORES_FORA_COMISSAO", "10, 11");
        f.seguradora = 3;
        f.textoSeguradora = "AMIL";
        r = RelatorioComissaoPme(f);
        qunsetenv("QUORVEL_PRODUTORES_FORA_COMISSAO");
        props.clear();
        for (qsizetype i = 0; i < r.quantidade(); ++i)
            props << r.linha(i).proposta;
        QCOMPARE(props, (QStringList{"P5", "P6"}));
        QVERIFY(r.titulo.endsWith(" - Seguradora: AMIL"));
    }

    // Receivables are rebuilt from scratch; this leaves the table holding only these six rows for
    // the rest of the run.
    void inadimplentes() {
        Sql::executa("DELETE FROM docreceber");
        documento(3, "P1", "AP1", 1, 1, false);  // due yesterday
        documento(3, "P1", "AP1", 2, 0, false);  // due today: not overdue
        documento(3, "P1", "AP1", 3, 40, true);  // paid
        documento(3, "P3", "AP3", 1, 10, false); // other branch
        documento(2, "P4", "AP4", 1, 20, false, 70);
        documento(3, "P1", "OUTRA", 1, 5, false); // policy does not match
        FiltrosInadimplenciaPme f;
        f.usuario = "REL";
        auto docs = [](const InadimplenciaPme& c) {
            QStringList r;
            for (qsizetype i = 0; i < c.linhas->size(); ++i) {
                const QVariantMap l = c.linhas->mapa(i);
                r << l.value("doc").toString() + "/" + l.value("parc").toString();
            }
            return r;
        };
        InadimplenciaPme c = LeInadimplentesPme(f);
        // Due today, paid and mismatched-policy rows are left out; the rest come oldest due date
        // first (20, 10 and 1 days ago).
        QCOMPARE(docs(c), (QStringList{"P4/1", "P3/1", "P1/1"}));
        QCOMPARE(c.titulo, QStringLiteral("Inadimplentes - PME - FILIAL SUL - MATRIZ"));
        f.textoSeguradora = "BRADESCO";
        f.textoFilial = "FILIAL SUL";
        f.vendedor = 11;
        f.textoVendedor = "BETO";
        f.inicio = QDate::currentDate().addDays(-30);
        f.fim = QDate::currentDate();
        f.textoInicio = "a";
        f.textoFim = "b";
        // The 30-day due window, branch and producer 11 narrow the list to the single receivable
        // of P4.
        c = LeInadimplentesPme(f);
        QCOMPARE(docs(c), QStringList{"P4/1"});
        QCOMPARE(c.titulo,
                 QStringLiteral(
                     "Inadimplentes - PME - Vencimento em a à b - Filial: FILIAL SUL - Vendedor(a): BETO"));
        const Relatorio::Documento doc = DocumentoInadimplentesPme(c);
        // The summary adds only the one remaining receivable of 70.
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto("valor"), QStringLiteral("70,00"));
        // This report carries no page footer band, unlike the commission document above.
        QVERIFY(doc.bandas(Relatorio::TipoBanda::RodapePagina).isEmpty());
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(doc, dir.filePath("i.pdf")));

        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        // The form starts with no branch chosen, so its run uses all of the user's branches.
        TFrmPMEInadimp form(nullptr, ctx);
        form.show();
        QCOMPARE(form.cbfilial->currentText(), QString());
        form.medtinicial->setText("32/01/2026");
        form.btrelatorio->click();
        // An impossible day stops the run with a message and nothing is sent to the hook.
        QCOMPARE(roteiro.textos(), QStringList{"Data Inválida!"});
        QVERIFY(m_vistos.isEmpty());
        form.medtinicial->setText(QString());
        form.btrelatorio->click();
        // An empty start date is accepted, and the run without filters gives the same three
        // overdue receivables as the first query.
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe).size(), 3);
    }

    // Grades start at 10, 30 and 100 lives; each row shows the value picked, including 5 lives,
    // below the first grade, which still gets the first grade's 50.
    void valorCampanha_data() {
        QTest::addColumn<int>("vidas");
        QTest::addColumn<QString>("valor");
        for (auto [v, r] : {std::pair{5, "50,00"},
                            {10, "50,00"},
                            {29, "50,00"},
                            {30, "80,00"},
                            {99, "80,00"},
                            {100, "200,00"},
                            {150, "200,00"}})
            QTest::newRow(qPrintable(QString::number(v))) << v << QString::fromLatin1(r);
    }
    void valorCampanha() {
        QFETCH(int, vidas);
        QFETCH(QString, valor);
        const QList<GradeCampanha> grades{
            {10, Dinheiro::centavos(5000)}, {30, Dinheiro::centavos(8000)}, {100, Dinheiro::centavos(20000)}};
        QCOMPARE(ValorCampanha(grades, vidas).formata(), valor);
        // With no grades any number of lives is worth zero.
        QVERIFY(ValorCampanha({}, vidas).zero());
    }

    void campanha() {
        FiltrosCampanhaPme f;
        f.inicio = QDate(2026, 2, 1);
        f.fim = QDate(2026, 2, 28);
        f.textoInicio = "01/02/2026";
        f.textoFim = "28/02/2026";
        f.seguradora = 3;
        f.textoSeguradora = "AMIL";
        f.usuario = "REL";
        // Period February 2026 and insurer 3 only, so P4 of insurer 2 is outside.
        CampanhaPme r = RelatorioCampanhaPme(f);
        // ANA SILVA: P1 5 lives (50) + P2 30 lives, declined (80); BETO: P3 has 0 lives; ANA MARIA: P6 has an
        // empty band; CASA: P5 10 lives; producer 99 written but not listed.
        QStringList linhas;
        for (const auto& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.nome)
                          .arg(l.propostas)
                          .arg(l.vidas)
                          .arg(l.valor.formata());
        QCOMPARE(linhas, (QStringList{"ANA SILVA|2|35|130,00", "CASA|1|10|50,00"}));
        // Producer 99 is still written to the curve table with mes_ano NI even though the report
        // omits him.
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 99 AND mes_ano = 'NI'").toInt(),
                 1);
        QCOMPARE(r.seguradora, QStringLiteral("SEGURADORA: AMIL"));
        QCOMPARE(r.periodo, QStringLiteral("Relatório da Campanha de 01/02/2026 à 28/02/2026"));
        QCOMPARE(r.filiais, QStringLiteral("FILIAL: FILIAL SUL / MATRIZ"));
        // Restricting to status 1 and branch 1 removes the declined P2, leaving one proposal for
        // the first producer line.
        f.status = 1;
        f.textoStatus = "01-AGUARDANDO RETORNO PROCESSO";
        f.textoFilial = "MATRIZ";
        r = RelatorioCampanhaPme(f);
        QCOMPARE(r.filiais, QStringLiteral("FILIAL: MATRIZ - Status: 01-AGUARDANDO RETORNO PROCESSO"));
        QCOMPARE(r.linhas.size(), 2);
        QCOMPARE(r.linhas[0].propostas, 1);
        const Relatorio::Documento doc = DefinicaoCampanhaPme(r).monta(LinhasCampanhaPme(r));
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto("adesao"), QStringLiteral("100,00"));
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(doc, dir.filePath("k.pdf")));

        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmComissaoPMECampan form(nullptr, ctx);
        form.show();
        form.meproducaoini->setText("01/02/2026");
        form.meproducaofin->setText("28/02/2026");
        form.btrelatorio->click();
        // Without an insurer the form refuses with this message before building anything.
        QCOMPARE(roteiro.textos(), QStringList{"Preencha o Período e a Seguradora!"});
        form.cbseguradora->setEditText("AMIL");
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe).size(), 2);
    }

    // A valid range has two-digit months 01 to 12 and an end not before the start; equal months
    // pass and a one-digit month fails.
    void mesAnoConferido_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("valido");
        QTest::newRow("ok") << "11/2025"
                            << "02/2026" << true;
        QTest::newRow("igual") << "02/2026"
                               << "02/2026" << true;
        QTest::newRow("vazio") << "/"
                               << "02/2026" << false;
        QTest::newRow("mes 13") << "13/2025"
                                << "02/2026" << false;
        QTest::newRow("mes 00") << "00/2026"
                                << "02/2026" << false;
        QTest::newRow("fim antes") << "03/2026"
                                   << "02/2026" << false;
        QTest::newRow("incompleto") << "1/2026"
                                    << "02/2026" << false;
    }
    void mesAnoConferido() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(bool, valido);
        // An empty message means the range is accepted; any rejection returns the single message
        // checked next.
        QCOMPARE(ConfereMesAno(inicio, fim).isEmpty(), valido);
        if (!valido)
            QCOMPARE(ConfereMesAno(inicio, fim), QStringLiteral("Período Inválido!"));
    }

    // November 2025 to February 2026 gives one line per month, zero lines included, numbered from
    // 1.
    void mesAno() {
        FiltrosMesAnoPme f;
        f.textoInicio = "11/2025";
        f.textoFim = "02/2026";
        f.usuario = "REL";
        MesAnoPme r = RelatorioMesAnoPme(f);
        QStringList linhas;
        for (const auto& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.ordem)
                          .arg(l.mesAno)
                          .arg(l.vidas)
                          .arg(l.valor.formata());
        // February: P1, P2 (declined), P3, P5, P6 (P7's producer is missing); January: P4 (cancelled).
        QCOMPARE(linhas, (QStringList{"1|11/2025|0|0,00", "2|12/2025|0|0,00", "3|01/2026|120|200,00",
                                      "4|02/2026|47|2.833,33"}));
        QCOMPARE(r.seguradora, QString());
        QCOMPARE(r.periodo, QStringLiteral("Relatório da Produção de 11/2025 à 02/2026"));
        // Running the report leaves one curve row per month in the table, in month order.
        QCOMPARE(Sql::valor("SELECT group_concat(mes_ano ORDER BY vendedor) FROM curvaabc").toString(),
                 QStringLiteral("11/2025,12/2025,01/2026,02/2026"));
        f.textoInicio = f.textoFim = "01/2026";
        f.vendedor = 11;
        f.textoVendedor = "BETO";
        r = RelatorioMesAnoPme(f);
        QCOMPARE(r.linhas.size(), 1);
        // With only a producer filter the header shows the producer; adding an insurer replaces it
        // with the insurer.
        QCOMPARE(r.seguradora, QStringLiteral("Vendedor: BETO"));
        f.seguradora = 2;
        f.textoSeguradora = "BRADESCO";
        QCOMPARE(RelatorioMesAnoPme(f).seguradora, QStringLiteral("SEGURADORA: BRADESCO"));
        f.textoFim = "12/2025";
        // An end month before the start makes the builder throw rather than return an empty
        // report.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RelatorioMesAnoPme(f));
        const Relatorio::Documento doc = DefinicaoMesAnoPme(r).monta(LinhasMesAnoPme(r));
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(doc, dir.filePath("m.pdf")));

        // The screen refuses a range that cannot be walked before anything runs; the lock of another
        // station is told.
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmPMEMesAno form(nullptr, ctx);
        form.show();
        // Unlike the delinquency form, this form opens with FILIAL SUL selected.
        QCOMPARE(form.cbfilial->currentText(), QStringLiteral("FILIAL SUL"));
        form.meinicio->setText("13/2025");
        form.mefinal->setText("02/2026");
        form.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Período Inválido!"});
        form.meinicio->setText("01/2026");
        {
            // A second connection to the same database holds the named curve lock with zero wait,
            // so the form's run must fail on the lock and show its message.
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra"));
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            QVERIFY(q.exec("SELECT GET_LOCK(CONCAT(DATABASE(), '.curvaabc'), 0)"));
            form.btrelatorio->click();
            QCOMPARE(roteiro.ultimoTexto(), ErroTravaCurvaAbc::mensagem());
            q.exec("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.curvaabc'))");
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        QVERIFY(m_vistos.isEmpty());
        // After the lock is released the same click succeeds with January and February as detail
        // lines.
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe).size(), 2);
    }

    // January and February 2026 by production date, grouped by insurer and producer short name.
    void vidasPorSeguradora() {
        FiltrosVidasSeguradoraPme f;
        f.inicio = QDate(2026, 1, 1);
        f.fim = QDate(2026, 2, 28);
        f.textoInicio = "01/01/2026";
        f.textoFim = "28/02/2026";
        f.usuario = "REL";
        VidasSeguradoraPme r = RelatorioVidasSeguradoraPme(f);
        QStringList linhas;
        for (const auto& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.value("fantasia").toString(), l.value("apelido").toString())
                          .arg(l.value("vidas").toInt())
                          .arg(l.value("vlrparcelas").toDouble());
        // Two producers with the short name ANA make one line; producer 99 is left out by the join.
        QCOMPARE(linhas, (QStringList{"AMIL|ANA|37|300", "AMIL|CASA|10|100", "AMIL|BETO|0|100",
                                      "BRADESCO|BETO|120|100"}));
        // Both branches appear because REL is linked to each.
        QCOMPARE(
            r.titulo,
            QStringLiteral(
                "Vidas por Seguradora (PME) - Produção em 01/01/2026 à 28/02/2026 - FILIAL SUL - MATRIZ"));
        const Relatorio::Documento doc = DefinicaoVidasSeguradoraPme(r).monta(r.linhas);
        // One group footer per insurer; the first subtotal 500 is the three 100 parcels of the two
        // ANA proposals plus P6 and P3 and P5 under insurer 3.
        const auto rodapes = doc.bandas(Relatorio::TipoBanda::RodapeGrupo);
        QCOMPARE(rodapes.size(), 2);
        QCOMPARE(rodapes[0].texto("subtotal"), QStringLiteral("500,00"));
        // 500 for insurer 3 plus the 100 of P4 under insurer 2.
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto("total"), QStringLiteral("600,00"));
        QVERIFY(doc.textos().contains(QStringLiteral("HALVEN SISTEMAS")));
        QTemporaryDir dir;
        QVERIFY(Relatorio::gravaPdf(doc, dir.filePath("v.pdf")));
        // Switching to effective date uses March 2026, when all proposals but P4 take effect,
        // giving the three insurer 3 lines.
        f.efetivacao = true;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        r = RelatorioVidasSeguradoraPme(f);
        QCOMPARE(r.linhas.size(), 3); // P4 has no effective date
        QVERIFY(r.titulo.startsWith("Vidas por Seguradora (PME) - Efetivados em "));
    }
};

// Expands to the test program's main for this class; the moc include below supplies the Q_OBJECT
// code of a class declared in a source file.
QUORVEL_TEST_MAIN(TstRelatoriosPmeComissao)
#include "tst_relatoriospmecomissao.moc"
