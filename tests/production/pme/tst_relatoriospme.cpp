/*
 * Exercises the company health-plan reports against a seeded database: the producer ABC curve, the
 * analytic and synthetic sales maps, their printed documents and PDFs, the two report screens and
 * the spreadsheet export. initTestCase creates the database and six proposals once, and the tests
 * read that shared fixture, so changing one proposal moves expected values in several tests. init
 * installs an output hook that collects printed documents in m_vistos instead of showing them. A
 * spreadsheet opener hook records file URLs in m_abertos, and both hooks are removed in cleanup
 * and cleanupTestCase. The screen tests fill fields, click buttons and read the messages through
 * RoteiroTeste.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/CurvaAbc.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/UnitFrmCurvaABCPME.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "production/pme/core/RelatoriosPme.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUrl>

// The company health-plan ABC curve and sales map over four proposals of two producers in two
// branches (one declined, one cancelled), and the scratch table's lock held by a second connection.
class TstRelatoriosPme : public QObject {
    Q_OBJECT

    static void proposta(int n, int vendedor, int seguradora, int empresa, double valor, int status,
                         const QString& producao, const QVariantList& bandas, const QVariant& acomodacao,
                         int segurado, int titulares, int dependentes, const QVariant& canal = QVariant(),
                         const char* tipo = "01") {
        // The statement binds 13 fixed values plus the band list into 23 placeholders, so bandas
        // must supply exactly ten values for v18 through v59. Every proposal gets product 1,
        // valor1a 100, effective date 2026-03-01 and payment 'BO' as literals.
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "vlrcomissionado, valor1a, status_prop, producao, efetivacao, acomodacao, segurado, canalV, "
            "formapgtoA, v18, v23, v28, v33, v38, v43, v48, v53, v58, v59) "
            "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 100, ?, ?, '2026-03-01', ?, ?, ?, 'BO', ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            QVariantList{n, QString::fromLatin1(tipo), QStringLiteral("P%1").arg(n),
                         QStringLiteral("AP%1").arg(n), seguradora, vendedor, empresa, valor, status,
                         producao, acomodacao, segurado, canal} +
                bandas);
        // Holder rows take favorecido 500, 501, … so that each holder of a proposal is a distinct
        // row.
        for (int t = 0; t < titulares; ++t)
            Sql::executa("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'P')",
                         {n, 500 + t});
        // Dependents all hang off favorecido 500 with terceiro 600, 601, …; holders plus
        // dependents give the life counts the curve expects, e.g. P1 has 3 + 2 = 5.
        for (int d = 0; d < dependentes; ++d)
            Sql::executa("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 500, ?)",
                         {n, 600 + d});
    }
    // Builds the ten age-band values: v18 and v23 first, then resto repeated. bandas(2, 1) gives
    // 2, 1 and eight zeros, while bandas(1, QVariant(), QVariant()) leaves nine bands null.
    static QVariantList bandas(QVariant v18, QVariant v23 = 0, QVariant resto = 0) {
        QVariantList b{v18, v23};
        while (b.size() < 10)
            b << resto;
        return b;
    }
    // February 2026 as both dates and display texts; the texts are what the expected titles show
    // ("01/02/2026 à 28/02/2026"), and the user decides which branches are searched.
    static FiltrosCurvaPme periodo() {
        FiltrosCurvaPme f;
        f.inicio = QDate(2026, 2, 1);
        f.fim = QDate(2026, 2, 28);
        f.textoInicio = "01/02/2026";
        f.textoFim = "28/02/2026";
        f.usuario = "REL";
        return f;
    }
    // Only the user is set, so the map has no date range and searches all of REL's branches.
    static FiltrosMapaPme mapa() {
        FiltrosMapaPme f;
        f.usuario = "REL";
        return f;
    }

    // Documents handed to the report output hook since the last init, in print order.
    QList<Relatorio::Documento> m_vistos;
    // Temporary work directory; it becomes QUORVEL_WORK_DIR and also holds the spreadsheet
    // template.
    QTemporaryDir m_trabalho;
    // URLs the spreadsheet opener was asked to open; the hook returns true, so no real viewer
    // starts.
    QList<QUrl> m_abertos;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Set before any report runs, so the click made while a second connection holds the lock
        // in telaCurva gets its answer without a long wait.
        TravaCurvaAbc::defineEspera(1);
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toUtf8());
        // Captures opened spreadsheets instead of launching them; cleanupTestCase clears this with
        // an empty function.
        PlanilhaListagem::defineAbridor([this](const QUrl& u) {
            m_abertos << u;
            return true;
        });
        Sql::executa(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'SUL', 'FILIAL SUL', 'S')");
        // REL (50) may see branches 1 and 2, and SEM (51) has no branch rows, so reports for SEM
        // find nothing.
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha) VALUES (50, 'REL', 'x'), (51, 'SEM', 'x')");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1), (50, 2)");
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) VALUES "
            "(10, 'F', 'ANA SILVA', 'ANA', 'VENDEDORA'), (11, 'F', 'BETO SOUZA', 'BETO', 'VENDEDOR')");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SA', 'BRADESCO'), "
                     "(8, 'BRADESCO SAUDE SA', 'BRADESCO SAUDE'), (3, 'AMIL SA', 'AMIL')");
        Sql::executa("INSERT INTO produtos (codigo, nome) VALUES (1, 'PLANO OURO')");
        Sql::executa("INSERT INTO seguros_clientes (codigo, nome, fone1, cnpj_cpf, email) VALUES "
                     "(100, 'EMPRESA A', '1133334444', '11222333000181', 'a@a.com'), (101, 'EMPRESA B', "
                     "NULL, NULL, NULL)");
        Sql::executa("INSERT INTO canalvendas (codigo, descricao) VALUES (1, 'BALCAO')");
        // Fixture: P1 producer 10, branch 1, channel 1, 3 holders and 2 dependents; P2 declined
        // (7) in branch 2 with null bands; P3 cancelled (8); P4 with null accommodation; P5 of the
        // unknown producer 99; P6 of tipo "02". The expected rows show P5 and P6 in no report.
        proposta(1, 10, 2, 1, 1000, 1, "2026-02-05", bandas(2, 1), "A", 100, 3, 2, 1);
        proposta(2, 11, 8, 2, 500, 7, "2026-02-03", bandas(1, QVariant(), QVariant()), "M", 101, 1, 0);
        proposta(3, 10, 3, 1, 200, 8, "2026-02-10", bandas(1), "E", 101, 1, 0);
        proposta(4, 11, 3, 2, 300, 1, "2026-02-01", bandas(2), QVariant(), 101, 2, 1);
        proposta(5, 99, 3, 1, 50, 1, "2026-02-02", bandas(1), "A", 101, 1, 0);
        proposta(6, 10, 3, 1, 70, 1, "2026-02-02", bandas(1), "A", 101, 1, 0, QVariant(), "02");
    }
    // The opener is reset before the database goes so no later code reaches this object through
    // the lambda.
    void cleanupTestCase() {
        PlanilhaListagem::defineAbridor({});
        TestSupport::removeBanco();
    }
    void init() {
        m_vistos.clear();
        // Every test starts with an empty m_vistos and a hook that keeps the document instead of
        // displaying it.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    // Removes the hook so it cannot write to this object after the test.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    void curvaAbc_data() {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("titulo");
        // Declined and cancelled proposals count; the unknown producer 99 is not listed.
        QTest::newRow("filiais do usuario")
            << "" << 0 << QStringList{"ANA SILVA|1.200,00|6", "BETO SOUZA|800,00|4"}
            << "Curva ABC PME - Produção em 01/02/2026 à 28/02/2026 - FILIAL SUL - MATRIZ";
        // FILIAL SUL is branch 2, which holds only producer 11's P2 and P4: 500 + 300 = 800,00 and
        // 1 + 3 = 4 lives.
        QTest::newRow("filial") << "FILIAL SUL" << 0 << QStringList{"BETO SOUZA|800,00|4"}
                                << "Curva ABC PME - Produção em 01/02/2026 à 28/02/2026 - FILIAL SUL";
        // The channel narrows the value and the producers, not the lives.
        QTest::newRow("canal")
            << "" << 1 << QStringList{"ANA SILVA|1.000,00|6"}
            << "Curva ABC PME - Produção em 01/02/2026 à 28/02/2026 - Canal da Venda: BALCAO"
               " - FILIAL SUL - MATRIZ";
    }
    void curvaAbc() {
        QFETCH(QString, filial);
        QFETCH(int, canal);
        QFETCH(QStringList, esperado);
        QFETCH(QString, titulo);
        FiltrosCurvaPme f = periodo();
        f.textoFilial = filial;
        if (canal) {
            f.canal = canal;
            f.textoCanal = "BALCAO";
        }
        // Expected ANA SILVA figures: value 1000 (P1) + 200 (P3) = 1.200,00 and lives 5 + 1 = 6;
        // the 70 of P6 is absent.
        const CurvaPme r = CurvaAbcPme(f);
        QStringList linhas;
        for (const LinhaCurvaPme& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3").arg(l.nome, l.valor.formata()).arg(l.vidas);
        QCOMPARE(linhas, esperado);
        QCOMPARE(r.titulo, titulo);
        // After CurvaAbcPme returns, the scratch table may keep only rows marked 'NI'.
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE mes_ano <> 'NI'").toInt(), 0);
        // The scratch-table lock must be released when CurvaAbcPme returns, or the next report
        // would see a busy station.
        QVERIFY(!TravaCurvaAbc::mantida());

        // The printed title is "Relatório - Recebimento" whatever the curve title is; the test
        // pins it so a change is noticed.
        const Relatorio::Documento doc = DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r));
        QCOMPARE(doc.titulo, QStringLiteral("Relatório - Recebimento"));
        // One detail band per curve row.
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Detalhe).size(), esperado.size());
        QVERIFY(doc.textos().contains(QStringLiteral("Nº VIDAS")));
    }

    void curvaVaziaEEfetivados() {
        FiltrosCurvaPme f = periodo();
        // Effective-date mode with insurer 3 finds nothing, since every proposal is effective on
        // 2026-03-01, outside February.
        f.efetivacao = true;
        f.seguradora = 3;
        f.textoSeguradora = "AMIL";
        const CurvaPme r = CurvaAbcPme(f);
        QVERIFY(r.linhas.isEmpty());
        // An empty run leaves no row at all in the scratch table.
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc").toInt(), 0);
        QCOMPARE(r.titulo,
                 QStringLiteral(
                     "Curva ABC PME - Efetivados em 01/02/2026 à 28/02/2026 - AMIL - FILIAL SUL - MATRIZ"));
        const auto resumo =
            DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r)).bandas(Relatorio::TipoBanda::Resumo);
        // The summary band is still printed for an empty curve, with zeroed totals.
        QCOMPARE(resumo.first().texto("pme"), QStringLiteral("0,00"));
        QCOMPARE(resumo.first().texto("indiv"), QStringLiteral("0"));
        f = periodo();
        f.usuario = "SEM";
        // SEM has no branch, so even the full period yields no rows.
        QVERIFY(CurvaAbcPme(f).linhas.isEmpty());
    }

    // The screen: the period is required, the branch opens on the user's first one, the lock of another
    // station is told and nothing is written.
    void telaCurva() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmCurvaABCPME form(nullptr, ctx);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatório - Curva ABC PME"));
        QCOMPARE(form.cbfilial->currentText(), QStringLiteral("FILIAL SUL"));
        // Seeds a marker row (producer 777) to prove that a refused run neither clears nor
        // rewrites the scratch table.
        Sql::executa("DELETE FROM curvaabc");
        Sql::executa("INSERT INTO curvaabc (vendedor, pme, mes_ano) VALUES (777, 1, 'X')");
        form.meproducaofin->setText("28/02/2026");
        form.btrelatorio->click();
        // Only the end date is filled, so the period check fires before anything touches the
        // table.
        QCOMPARE(roteiro.textos(), QStringList{"Preencha o Período!"});
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 777").toInt(), 1);

        form.meproducaoini->setText("01/02/2026");
        // An unknown channel text is rejected by name, before the report runs.
        form.cbcanalvenda->setEditText("NENHUM");
        form.btrelatorio->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Canal da Venda não Cadastrado!"));
        form.cbcanalvenda->setEditText(QString());
        {
            // A second connection with its own session takes the named MySQL lock with no wait, as
            // another station would.
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra"));
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            // The name includes DATABASE() so only stations on the same database contend.
            QVERIFY(q.exec("SELECT GET_LOCK(CONCAT(DATABASE(), '.curvaabc'), 0)"));
            form.btrelatorio->click();
            QCOMPARE(roteiro.ultimoTexto(),
                     QStringLiteral("Outra estação está gerando um relatório. Tente novamente."));
            QVERIFY(m_vistos.isEmpty());
            // The marker row survives while the lock is held elsewhere, and no document was
            // emitted.
            QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 777").toInt(), 1);
            q.exec("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.curvaabc'))");
            outra.close();
        }
        // Removed only after the block ends, once the QSqlDatabase and QSqlQuery using "outra" are
        // gone; Qt warns if a connection is removed while still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        // With the lock free the run succeeds; the branch combo still shows FILIAL SUL, so only
        // BETO SOUZA's 4 lives appear.
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        const auto det = m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 1);
        QCOMPARE(det[0].texto("apelido"), QStringLiteral("BETO SOUZA"));
        QCOMPARE(det[0].texto("indiv"), QStringLiteral("4"));
        // Three messages in all (period, channel, lock); the successful run adds none.
        QCOMPARE(roteiro.quantidade(), 3);
    }

    void mapaAnalitico_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QStringList>("propostas");
        QTest::addColumn<QString>("titulo");
        // No status leaves out 7 and 8; the unknown producer drops out of the joins; production order.
        QTest::newRow("sem filtros") << "" << 0 << "" << QStringList{"P4", "P1"}
                                     << "Mapa de Vendas - PME - FILIAL SUL - MATRIZ";
        // The insurer text reaches clients 2 and 8, as the row name says; status 7 then leaves
        // only the declined P2.
        QTest::newRow("bradesco: 2 e 8")
            << "BRADESCO" << 7 << "" << QStringList{"P2"}
            << "Mapa de Vendas - PME - Status: 07-DECLINIO - BRADESCO - FILIAL SUL - MATRIZ";
        // MATRIZ alone excludes the branch-2 P4.
        QTest::newRow("filial") << "" << 0 << "MATRIZ" << QStringList{"P1"}
                                << "Mapa de Vendas - PME - MATRIZ";
    }
    void mapaAnalitico() {
        QFETCH(QString, seguradora);
        QFETCH(int, status);
        QFETCH(QString, filial);
        QFETCH(QStringList, propostas);
        QFETCH(QString, titulo);
        FiltrosMapaPme f = mapa();
        f.textoSeguradora = seguradora;
        if (status) {
            f.status = status;
            f.textoStatus = "07-DECLINIO";
        }
        f.textoFilial = filial;
        const MapaAnaliticoPme m = LeMapaAnaliticoPme(f);
        QCOMPARE(m.titulo, titulo);
        // The consulting query builder and the reader must produce the same title for the same
        // filters.
        QCOMPARE(MontaConsulta(f).titulo, titulo);
        QStringList achadas;
        // The list keeps the report's order, so this checks ordering as well as membership.
        for (qsizetype i = 0; i < m.linhas->size(); ++i)
            achadas << m.linhas->mapa(i).value("proposta").toString();
        QCOMPARE(achadas, propostas);
    }

    void mapaAnaliticoImpresso() {
        FiltrosMapaPme f = mapa();
        f.producaoInicio = QDate(2026, 2, 1);
        f.producaoFim = QDate(2026, 2, 28);
        f.textoProducaoInicio = "01/02/2026";
        f.textoProducaoFim = "28/02/2026";
        f.efetivacaoInicio = QDate(2026, 3, 1); // one effective date alone filters nothing
        f.status = 7;
        f.textoStatus = "07-DECLINIO";
        f.vendedor = 11;
        f.textoVendedor = "BETO";
        // Production in February, status 7 and producer 11 select only P2.
        const MapaAnaliticoPme m = LeMapaAnaliticoPme(f);
        QCOMPARE(
            m.titulo,
            QStringLiteral("Mapa de Vendas - PME - Status: 07-DECLINIO - Produção: 01/02/2026 à 28/02/2026"
                           " - FILIAL SUL - MATRIZ - BETO"));
        QCOMPARE(m.linhas->size(), 1);
        const QVariantMap linha = m.linhas->mapa(0);
        QVERIFY(linha.value("vidas").isNull()); // an empty age band empties the lives
        // P2's v18 is 1 while its other bands are null, which is why "vidas" is null but "vidas0"
        // is 1.
        QCOMPARE(linha.value("vidas0").toInt(), 1);
        const Relatorio::Documento declinada = DocumentoMapaAnalitico(m);
        QCOMPARE(declinada.orientacao, Relatorio::Orientacao::Paisagem);
        const auto detalhe = declinada.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(detalhe[0].texto("vidas"), QString());
        QCOMPARE(detalhe[0].texto("acomodacaotexto"), QStringLiteral("MIXTO"));
        auto resumo = declinada.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto("qtd"), QStringLiteral("1"));
        // A null lives value counts as 0 in the summary.
        QCOMPARE(resumo.texto("vidas"), QStringLiteral("0"));
        QCOMPARE(resumo.texto("vlrcomissionado"), QStringLiteral("500,00"));

        // Unfiltered map: det[0] is P4 and det[1] is P1, in production order.
        const Relatorio::Documento doc = DocumentoMapaAnalitico(LeMapaAnaliticoPme(mapa()));
        const auto det = doc.bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det[1].texto("acomodacaotexto"), QStringLiteral("APART."));
        QCOMPARE(det[1].texto("telefone"), QStringLiteral("(11)3333-4444")); // as the forms show it
        QCOMPARE(det[1].texto("producao"), QStringLiteral("05/02/2026"));
        resumo = doc.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto("qtd"), QStringLiteral("2"));
        // Lives here come from the age bands (P4 2, P1 2 + 1), not from holder and dependent rows
        // as in the curve.
        QCOMPARE(resumo.texto("vidas"), QStringLiteral("5")); // 2 + 3
        QCOMPARE(resumo.texto("vlrcomissionado"), QStringLiteral("1.300,00"));
        // Two proposals with valor1a 100 each give 200,00.
        QCOMPARE(resumo.texto("vlrparcelas"), QStringLiteral("200,00"));
        QVERIFY(doc.textos().contains(QStringLiteral("Acomodação")));
        QTemporaryDir dir;
        QString erro;
        // The document must also render to PDF without error.
        QVERIFY2(Relatorio::gravaPdf(doc, dir.filePath("a.pdf"), &erro), qPrintable(erro));
    }

    void mapaSintetico() {
        MapaSintetico m = MapaSinteticoPme(mapa());
        QStringList linhas;
        // Expected rows: client 2 holds P1 (1000, bands 2 + 1 = 3); client 3 holds P3 and P4 (200
        // + 300 = 500, lives 1 + 2 = 3).
        for (const auto& l : m.linhas)
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.value("fantasia").toString())
                          .arg(l.value("qtd").toInt())
                          .arg(l.value("total").toDouble())
                          .arg(l.value("vidas").toInt());
        // Only status 7 left out: the cancelled P3 counts; BRADESCO SAUDE holds only the declined P2.
        QCOMPARE(linhas, (QStringList{"BRADESCO|1|1000|3", "AMIL|2|500|3"}));
        // Totals 3 proposals and 3 + 1 + 2 = 6 lives.
        QCOMPARE(m.quantidade, 3);
        QCOMPARE(m.vidas, 6);
        QCOMPARE(m.titulo, QStringLiteral("Mapa de Vendas Sintético - PME - FILIAL SUL - MATRIZ"));

        FiltrosMapaPme f = mapa();
        f.seguradora = 3;
        f.textoSeguradora = "AMIL";
        f.vendedor = 11;
        f.textoVendedor = "BETO";
        f.status = 1;
        f.textoStatus = "01-AGUARDANDO RETORNO PROCESSO";
        f.efetivacaoInicio = QDate(2026, 3, 1);
        f.efetivacaoFim = QDate(2026, 3, 31);
        f.textoEfetivacaoInicio = "01/03/2026";
        f.textoEfetivacaoFim = "31/03/2026";
        // Insurer 3, producer 11, status 1 and a March effective range leave only P4: lives 2,
        // total 300.
        m = MapaSinteticoPme(f);
        QCOMPARE(
            m.titulo,
            QStringLiteral("Mapa de Vendas Sintético - PME - Vigência: 01/03/2026 à 31/03/2026 - AMIL - BETO"
                           " - FILIAL SUL - MATRIZ - Status: 01-AGUARDANDO RETORNO PROCESSO"));
        QCOMPARE(m.quantidade, 1);
        const Relatorio::Documento doc = DefinicaoMapaSintetico(m).monta(m.linhas);
        const auto resumo = doc.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto("qtd"), QStringLiteral("1"));
        QCOMPARE(resumo.texto("vidas"), QStringLiteral("2"));
        QCOMPARE(resumo.texto("total"), QStringLiteral("300,00"));
        QTemporaryDir dir;
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(doc, dir.filePath("s.pdf"), &erro), qPrintable(erro));
    }

    // "Excel": a new file from the template, rows from 7, typed cells; the template stays as it was.
    void listagem() {
        // Lives in the work directory, so the generated listing sits beside it under Listagens.
        const QString modelo = m_trabalho.filePath("adesao.xlsx");
        // A template with one heading cell, written by openpyxl (the Debian package's interpreter first).
        bool escrito = false;
        // The absolute path is tried first, then whatever python3 the PATH gives; a 30-second wait
        // covers a slow start.
        for (const QString& interpretador : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess py;
            py.start(interpretador, {"-c",
                                     "import openpyxl,sys; wb=openpyxl.Workbook(); wb.active['A1']='MAPA'; "
                                     "wb.save(sys.argv[1])",
                                     modelo});
            if (py.waitForFinished(30000) && py.exitStatus() == QProcess::NormalExit && py.exitCode() == 0) {
                escrito = true;
                break;
            }
        }
        QVERIFY2(escrito, "python3 com openpyxl não encontrado");
        // Template bytes before the export, compared after it to show the template was only read.
        const QByteArray antes = [&] {
            QFile f(modelo);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmPlanoSaudeEmpRel form(nullptr, ctx);
        form.show();
        QCOMPARE(form.cbfilial->currentText(), QStringLiteral("FILIAL SUL"));
        // An empty branch means all of REL's branches, so P4 and P1 both appear.
        form.cbfilial->setEditText(QString());
        form.chexcel->setChecked(true);
        m_abertos.clear();
        form.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada!"});
        QCOMPARE(m_abertos.size(), 1);
        const QString arquivo = m_abertos.first().toLocalFile();
        QVERIFY(arquivo.contains("/Listagens/"));
        PlanilhaLeitura p;
        QVERIFY2(p.abre(arquivo), qPrintable(p.erro()));
        // The template's heading survives in the new file, and data rows start at row 7.
        QCOMPARE(p.cellText(1, 1), QStringLiteral("MAPA"));
        // Row 7 is P4 and row 8 is P1, in production order.
        QCOMPARE(p.cellText(7, 7), QStringLiteral("P4"));
        QCOMPARE(p.cellText(8, 1), QStringLiteral("05/02/2026"));
        QCOMPARE(p.cellText(8, 2), QStringLiteral("EMPRESA A"));
        // Column 3 holds P1's band lives (2 + 1), written as a number rather than formatted text.
        QCOMPARE(p.cellText(8, 3), QStringLiteral("3"));
        QCOMPARE(p.cellText(8, 4), QStringLiteral("1000"));
        QCOMPARE(p.cellText(8, 6), QStringLiteral("10"));
        QCOMPARE(p.cellText(8, 9), QStringLiteral("APARTAMENTO"));
        // P4's null accommodation is written as N/I, while "A" becomes APARTAMENTO in full.
        QCOMPARE(p.cellText(7, 9), QStringLiteral("N/I"));
        // The document number is written as stored, unlike the phone number in the printed map.
        QCOMPARE(p.cellText(8, 20), QStringLiteral("11222333000181"));
        QCOMPARE(p.cellText(8, 22), QStringLiteral("01/03/2026"));
        // Nothing past row 8: only the two proposals.
        QCOMPARE(p.cellText(9, 7), QString());
        const QByteArray depois = [&] {
            QFile f(modelo);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QCOMPARE(depois, antes);

        // The status list is checked at "Visualizar" too.
        roteiro.limpa();
        // An unknown status text blocks the report with its own message.
        form.cbstatus->setEditText("NADA");
        form.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Status não Cadastrado!"});
        form.cbstatus->setEditText(QString());
        // February 31 is rejected as an invalid date.
        form.meproducaoini->setText("31/02/2026");
        form.btrelatorio->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        form.meproducaoini->setText("10/02/2026");
        form.meproducaofin->setText("01/02/2026");
        form.btrelatorio->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data inferior à data inicial de pesquisa!!"));
        // A start after the end is refused and the start field is cleared.
        QVERIFY(isBlankDate(form.meproducaoini->text()));
        // None of the refused clicks produced a new spreadsheet.
        QCOMPARE(m_abertos.size(), 1);
    }
};

QUORVEL_TEST_MAIN(TstRelatoriosPme)
#include "tst_relatoriospme.moc"
