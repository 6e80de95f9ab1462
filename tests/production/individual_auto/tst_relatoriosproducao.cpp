/*
 * Checks the production reports against a small seeded database: the general report grouped by
 * type, the general ABC curve by seller or branch, and the per-line ABC curves for individual,
 * adesão, auto and vidas. initTestCase fills every table once, and each test then reads the same
 * fifteen proposals through the calculation functions, the definitions that build printable
 * documents, or the screens themselves. init installs a report output hook, so every document a
 * screen or call would show lands in m_vistos instead. The curve functions write to the shared
 * scratch table curvaabc under a database lock, so several tests seed or count its rows to prove
 * what was written or left alone.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/CurvaAbc.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmCurvaABCAuto.h"
#include "production/individual_auto/UnitFrmCurvaABCInd.h"
#include "production/individual_auto/UnitFrmProducaoGeralRel.h"
#include "production/individual_auto/core/RelatoriosProducao.h"
#include "reports/Relatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>

// The general production report, its ABC curve and the ABC curves of the individual and auto lines,
// over a small production of two sellers in two branches; the scratch table's lock against a second
// connection.
class TstRelatoriosProducao : public QObject {
    Q_OBJECT

    static FiltrosProducao periodo() {
        // Both the QDate range and its text form are set; the dates drive the queries and the text
        // is what the titles print, so a change to one needs the same change to the other.
        FiltrosProducao f;
        f.inicio = QDate(2026, 1, 15);
        f.fim = QDate(2026, 2, 10);
        f.textoInicio = QStringLiteral("15/01/2026");
        f.textoFim = QStringLiteral("10/02/2026");
        f.usuario = QStringLiteral("REL");
        return f;
    }

    // Inserts one proposal into seguros with produto and seguradora fixed at 1, the proposal
    // number "P<n>" and efetivacao always NULL, so no proposal here is ever effectivated. The
    // default production date of 2026-02-01 falls inside periodo().
    static void proposta(int n, const char* tipo, int vendedor, int empresa, double valor, int status,
                         const QString& producao = QStringLiteral("2026-02-01"), int dependentes = 0,
                         QVariantList extra = {}) {
        // extra: v18, v23, administradora, canalV, origemV
        while (extra.size() < 5)
            extra << QVariant();
        // extra was padded to five entries just above, so extra[0] to extra[4] are always valid,
        // and the missing ones bind as SQL NULL.
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, seguradora, vendedor, empresa, "
            "vlrcomissionado, status_prop, producao, efetivacao, v18, v23, administradora, canalV, origemV) "
            "VALUES (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)",
            {n, QString::fromLatin1(tipo), QStringLiteral("P%1").arg(n), vendedor, empresa, valor, status,
             producao, extra[0], extra[1], extra[2], extra[3], extra[4]});
        // Each dependant is a row in seguros_idterceiros pointing at the proposal, with terceiro
        // numbered from 100, which is how the vidas counts below rise above one per proposal.
        for (int d = 0; d < dependentes; ++d)
            Sql::executa("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 1, ?)",
                         {n, 100 + d});
    }

    // Counts every row of the scratch table whatever its mes_ano, so a leftover sentinel row is
    // counted too.
    static int linhasCurva() { return Sql::valor("SELECT count(*) FROM curvaabc").toInt(); }

    // A second station holding the scratch table's lock.
    struct OutraEstacao {
        // A connection separate from the application's own, because a MySQL named lock belongs to
        // the session that took it and would not block its own connection.
        QSqlDatabase db;
        OutraEstacao() {
            // Cloned from the application's connection, so it reaches the same database and
            // DATABASE() yields the same lock name the report code contends for.
            db = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra-estacao"));
            if (db.open()) {
                QSqlQuery q(db);
                // Timeout 0 makes GET_LOCK return at once instead of waiting; the test checks
                // db.isOpen() afterwards, but not whether the lock was granted.
                q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.curvaabc'), 0)"));
            }
        }
        // The lock is released first so the following runs in the test can take it; without this,
        // the final CurvaAbcLinha call in travaDeOutraEstacao would fail.
        ~OutraEstacao() {
            {
                // Kept in its own scope so the query is destroyed before the connection closes and
                // is removed.
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.curvaabc'))"));
            }
            db.close();
            // Dropping the last handle before removeDatabase keeps Qt from warning that the
            // connection is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("outra-estacao"));
        }
    };

    // Every document the output hook received since the last init, in order, so an index names the
    // n-th preview a test triggered.
    QList<Relatorio::Documento> m_vistos;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Set once for the whole run, so every lock attempt in the tests uses this wait.
        TravaCurvaAbc::defineEspera(1);
        Sql::executa("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES "
                     "(2, 'SUL', 'FILIAL SUL', 'S'), (3, 'LESTE', 'FILIAL LESTE', 'S')");
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha) VALUES (50, 'REL', 'x'), (51, 'SEM', 'x')");
        // User REL (50) is linked to MATRIZ (1) and FILIAL SUL (2) but not to FILIAL LESTE (3);
        // user SEM (51) has no branch at all, which curvaSemFiliais relies on.
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1), (50, 2)");
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) VALUES "
            "(10, 'F', 'ANA SILVA', 'ANA', 'VENDEDOR'), (11, 'F', 'BETO SOUZA', 'BETO', 'VENDEDOR')");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (1, 'SEGURA SA', 'SEGURA')");
        Sql::executa("INSERT INTO canalvendas (codigo, descricao) VALUES (1, 'BALCAO')");
        // The upsert lets this seed work whether or not origin 1 already exists in the freshly
        // created database.
        Sql::executa("INSERT INTO origemvendas (codigo, descricao) VALUES (1, 'INDICACAO') "
                     "ON DUPLICATE KEY UPDATE descricao = VALUES(descricao)");
        Sql::executa("INSERT INTO adma (codigo, nome, ativo) VALUES (1, 'ADM UM', 'S')");
        // Goals are keyed by month "MMYYYY" and option; only the February goals matter in
        // geralPorTipo because the goal comes from the end date's month, so the January goal of 10
        // for option 03 never shows.
        Sql::executa(
            "INSERT INTO metas (referencia, opcao, qtd) VALUES ('022026', '01', 4), ('022026', '02', 0), "
            "('012026', '03', 10)");
        // Proposal 1 carries v18 = 2 and v23 = 3, which together make ANA's PME vidas of 5 in the
        // "vidas por vendedor" curve.
        proposta(1, "01", 10, 1, 1000.00, 1, "2026-02-01", 0, {2, 3});
        proposta(2, "01", 11, 2, 500.50, 1, "2026-01-15", 0, {1});
        proposta(3, "02", 10, 1, 300.00, 6, "2026-02-10", 2);
        proposta(4, "03", 10, 2, 200.00, 1);
        proposta(5, "08", 11, 1, 50.00, 1);
        proposta(6, "09", 10, 1, 70.00, 1);
        proposta(7, "17", 11, 1, 80.00, 1);
        proposta(8, "07", 11, 1, 20.00, 1);
        // Proposals 9, 10 and 14 have statuses 7 and 8, which the general report and most curves
        // drop; 10 still counts in the individual curve, where every status counts.
        proposta(9, "01", 10, 1, 999.00, 7, "2026-02-01", 0, {9, 9});
        proposta(10, "02", 10, 2, 111.00, 8);
        proposta(11, "03", 99, 1, 400.00, 1);
        // Dated 2026-03-01, so it falls outside periodo() and never shows up in any result.
        proposta(12, "02", 11, 1, 500.00, 1, "2026-03-01", 1);
        // The only proposal with administradora, canal and origem set, so each filter on those
        // fields reduces the results to this adesão of 100,00 or to nothing.
        proposta(13, "05", 11, 2, 100.00, 1, "2026-02-01", 1, {QVariant(), QVariant(), 1, 1, 1});
        proposta(14, "03", 11, 1, 1000.00, 7);
        proposta(15, "03", 11, 3, 5.00, 1); // a branch the user is not linked to
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        // Cleared per test so the size and index checks on m_vistos only see this test's
        // documents.
        m_vistos.clear();
        // Captures documents instead of showing or printing them; the destination is ignored.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    // Removes the hook so no capture outlives the test.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // "Geral": a row per type present, the END date's month goal, statuses 7 and 8 left out, every branch.
    void geralPorTipo() {
        // With statuses 7 and 8 out, types 09 and 17 kept and every branch counted, eleven
        // proposals remain in the period.
        const ProducaoGeral r = RelatorioProducaoGeral(periodo());
        QStringList linhas;
        for (const LinhaProducaoGeral& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(l.nome)
                          .arg(l.quantidade)
                          .arg(l.valor.formata())
                          .arg(l.meta)
                          .arg(l.percentual, 0, 'f', 2);
        // PME is proposals 1 and 2 (1000 + 500,50), and its goal 4 gives 2 / 4 = 50%. AUTOS adds
        // 200 + 400 + 5 = 605 over proposal 4, seller 99's proposal 11 and branch 3's proposal 15.
        QCOMPARE(linhas, (QStringList{"PME|2|1.500,50|4|50.00", "INDIVIDUAL|1|300,00|0|0.00",
                                      "AUTOS|3|605,00|0|0.00", "ADESÃO|1|100,00|0|0.00",
                                      "VIDAS|1|20,00|0|0.00", "CARTÃO DE CRÉDITO|1|50,00|0|0.00",
                                      "EQUIPAMENTOS|1|70,00|0|0.00", "VIDAS COLETIVO|1|80,00|0|0.00"}));
        QCOMPARE(r.quantidade, 11);
        // 1.500,50 + 300 + 605 + 100 + 20 + 50 + 70 + 80 = 2.725,50.
        QCOMPARE(r.total.formata(), QStringLiteral("2.725,50"));
        QCOMPARE(r.titulo, QStringLiteral("Relatório de Produção em 15/01/2026 à 10/02/2026"));

        // Insurer 1, FILIAL SUL and channel 1 together leave only proposal 13; each chosen
        // filter's text is appended to the title in that order.
        FiltrosProducao f = periodo();
        f.seguradora = 1;
        f.textoSeguradora = "SEGURA";
        f.textoFilial = "FILIAL SUL";
        f.canal = 1;
        f.textoCanal = "BALCAO";
        f.efetivacao = false;
        const ProducaoGeral s = RelatorioProducaoGeral(f);
        QCOMPARE(s.quantidade, 1);
        QCOMPARE(s.linhas.first().nome, QStringLiteral("ADESÃO"));
        QCOMPARE(s.titulo,
                 QStringLiteral("Relatório de Produção em 15/01/2026 à 10/02/2026 - SEGURA - FILIAL SUL"
                                " - Canal da Venda: BALCAO"));
        // Every proposal is inserted with efetivacao NULL, so the effectivated view finds nothing,
        // whatever the period.
        f = periodo();
        f.efetivacao = true;
        const ProducaoGeral e = RelatorioProducaoGeral(f);
        QCOMPARE(e.quantidade, 0);
        QVERIFY(e.titulo.startsWith(QStringLiteral("Relatório de Efetivados em ")));

        // Printed: the goal "0", the percentage "0,00", "EFETIVADOS" 0 and the summary.
        const Relatorio::Documento doc = DefinicaoProducaoGeral(r).monta(LinhasProducaoGeral(r));
        const auto det = doc.bandas(Relatorio::TipoBanda::Detalhe);
        // One detail band per report row, matching the eight type rows above.
        QCOMPARE(det.size(), 8);
        QCOMPARE(det[0].texto("meta"), QStringLiteral("4"));
        QCOMPARE(det[0].texto("percentual"), QStringLiteral("50,00"));
        QCOMPARE(det[1].texto("percentual"), QStringLiteral("0,00"));
        QCOMPARE(det[0].texto("efetivados"), QStringLiteral("0"));
        const auto resumo = doc.bandas(Relatorio::TipoBanda::Resumo);
        QCOMPARE(resumo.first().texto("qtd"), QStringLiteral("11"));
        QCOMPARE(resumo.first().texto("total"), QStringLiteral("2.725,50"));
        QVERIFY(doc.textos().contains(QStringLiteral("% VENDA/META")));
    }

    // Each row feeds the measure and the party as ints, the expected
    // "apelido|pme|indiv|adesao|auto|re|consorcio|cartao|vidas|total" rows in output order, and
    // the expected title.
    void curvaGeral_data() {
        QTest::addColumn<int>("medida");
        QTest::addColumn<int>("parte");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("titulo");
        // apelido|pme|indiv|adesao|auto|re|consorcio|cartao|vidas|total
        QTest::newRow("valor por vendedor")
            << int(MedidaCurva::Valor) << int(ParteCurva::Vendedor)
            << QStringList{"ANA|1000|300|0|200|0|0|0|0|1500", "BETO|500.5|0|100|5|0|0|50|20|675.5"}
            << "Curva ABC da Produção de 15/01/2026 à 10/02/2026 (por Valor)";
        // The individual 3 is proposal 3 plus its two dependants and the adesão 2 is proposal 13
        // plus its dependant; BETO's PME 1 is proposal 2's v18, its v23 being NULL.
        QTest::newRow("vidas por vendedor") << int(MedidaCurva::Vidas) << int(ParteCurva::Vendedor)
                                            << QStringList{"ANA|5|3|0|1|0|0|0|0|9", "BETO|1|0|2|1|0|0|0|1|5"}
                                            << "Curva ABC da Produção de 15/01/2026 à 10/02/2026 (por Vidas)";
        // By branch, seller 99's proposal 11 is listed: MATRIZ's auto 400 is that proposal, and
        // FILIAL LESTE holds only proposal 15's 5.
        QTest::newRow("valor por filial")
            << int(MedidaCurva::Valor) << int(ParteCurva::Filial)
            << QStringList{"MATRIZ|1000|300|0|400|0|0|50|20|1770", "FILIAL SUL|500.5|0|100|200|0|0|0|0|800.5",
                           "FILIAL LESTE|0|0|0|5|0|0|0|0|5"}
            << "Curva ABC da Produção de 15/01/2026 à 10/02/2026 (por Valor)";
    }
    // One row per party with the line columns and their total, by total; types 09/17 and statuses 7/8
    // out; a seller missing from the registry written but not listed.
    void curvaGeral() {
        QFETCH(int, medida);
        QFETCH(int, parte);
        QFETCH(QStringList, esperado);
        QFETCH(QString, titulo);
        // The test data passes the enums as ints, which are cast back here.
        const CurvaGeral r = CurvaAbcProducaoGeral(periodo(), MedidaCurva(medida), ParteCurva(parte));
        QStringList linhas;
        for (const LinhaCurvaGeral& l : r.linhas)
            linhas << QStringList{l.apelido,
                                  QString::number(l.pme),
                                  QString::number(l.indiv),
                                  QString::number(l.adesao),
                                  QString::number(l.autos),
                                  QString::number(l.re),
                                  QString::number(l.consorcio),
                                  QString::number(l.cartao),
                                  QString::number(l.vidas),
                                  QString::number(l.total)}
                          .join('|');
        QCOMPARE(linhas, esperado);
        QCOMPARE(r.titulo, titulo);
        // Every row the curve writes carries mes_ano 'NI', so any other value would be a leftover.
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE mes_ano <> 'NI'").toInt(), 0);
        if (ParteCurva(parte) == ParteCurva::Vendedor)
            QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 99").toInt(), 1);
        // The run must release its lock on return, or the next curve call would block on it.
        QVERIFY(!TravaCurvaAbc::mantida());
    }

    void curvaGeralTitulo() {
        FiltrosProducao f = periodo();
        f.efetivacao = true;
        f.seguradora = 1;
        f.textoSeguradora = "SEGURA";
        f.vendedor = 10;
        f.textoVendedor = "ANA";
        f.origem = 1;
        f.textoOrigem = "INDICACAO";
        const CurvaGeral r = CurvaAbcProducaoGeral(f, MedidaCurva::Vidas, ParteCurva::Vendedor);
        // Each selected filter adds its text to the title, with the measure repeated after the
        // insurer and the seller, followed by the origin.
        QCOMPARE(r.titulo,
                 QStringLiteral("Curva ABC dos Efetivados de 15/01/2026 à 10/02/2026 (por Vidas) - SEGURA "
                                "(por Vidas) - ANA (por Vidas) - Origem da Venda: INDICACAO"));
        QVERIFY(r.linhas.isEmpty());
        // Nothing matched, so the run leaves the scratch table with no rows at all.
        QCOMPARE(linhasCurva(), 0);
        // Even with no rows the document still has one page, the column headings and a zero
        // summary.
        const Relatorio::Documento doc = DefinicaoCurvaGeral(r).monta(LinhasCurvaGeral(r));
        QCOMPARE(doc.paginas.size(), 1);
        QVERIFY(doc.textos().contains(QStringLiteral("CONSÓRCIO")));
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto("total"), QStringLiteral("0,00"));
    }

    // The rows give the line, the branch text ("" meaning all the user's branches), the
    // administradora and channel codes (0 meaning unset), the expected "nome|valor|vidas" rows and
    // the title.
    void curvaLinha_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<int>("administradora");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("titulo");
        // Every status counts in the individual curve: 300 + 111 (status 8), 2 proposals + 2 dependants.
        QTest::newRow("individual, filiais do usuario")
            << int(LinhaCurva::Individual) << "" << 0 << 0 << QStringList{"ANA SILVA|411,00|4"}
            << "Curva ABC Individual - Produção em 15/01/2026 à 10/02/2026 - FILIAL SUL - MATRIZ";
        // MATRIZ alone keeps proposal 3 and its two dependants, and drops proposal 10, which is in
        // FILIAL SUL.
        QTest::newRow("individual, filial escolhida")
            << int(LinhaCurva::Individual) << "MATRIZ" << 0 << 0 << QStringList{"ANA SILVA|300,00|3"}
            << "Curva ABC Individual - Produção em 15/01/2026 à 10/02/2026 - MATRIZ";
        // Proposal 13 is BETO's only adesão: 100,00, with vidas 2 for the proposal and its
        // dependant, and the administradora's name is added to the title.
        QTest::newRow("adesao, administradora e canal")
            << int(LinhaCurva::Adesao) << "" << 1 << 1 << QStringList{"BETO SOUZA|100,00|2"}
            << "Curva ABC Adesão - Produção em 15/01/2026 à 10/02/2026 - FILIAL SUL - MATRIZ - "
               "Administradora: ADM UM";
        // Statuses 7 and 8 out; the unknown seller 99 not listed; branch 3 is not the user's.
        QTest::newRow("auto") << int(LinhaCurva::Auto) << "" << 0 << 0 << QStringList{"ANA SILVA|200,00|0"}
                              << "Curva ABC Auto - Produção em 15/01/2026 à 10/02/2026 - FILIAL SUL - MATRIZ";
        // No auto proposal has a channel, so channel 1 leaves the list empty while the title keeps
        // the same form.
        QTest::newRow("auto, canal")
            << int(LinhaCurva::Auto) << "" << 0 << 1 << QStringList{}
            << "Curva ABC Auto - Produção em 15/01/2026 à 10/02/2026 - FILIAL SUL - MATRIZ";
        // Types 07 and 17 are summed for BETO: 20 + 80 = 100,00.
        QTest::newRow("vidas: 07 e 17 juntos")
            << int(LinhaCurva::Vidas) << "" << 0 << 0 << QStringList{"BETO SOUZA|100,00|0"}
            << "Curva ABC Vidas - Produção em 15/01/2026 à 10/02/2026 - FILIAL SUL - MATRIZ";
    }
    void curvaLinha() {
        QFETCH(int, linha);
        QFETCH(QString, filial);
        QFETCH(int, administradora);
        QFETCH(int, canal);
        QFETCH(QStringList, esperado);
        QFETCH(QString, titulo);
        FiltrosProducao f = periodo();
        f.textoFilial = filial;
        if (administradora) {
            f.administradora = administradora;
            f.textoAdministradora = "ADM UM";
        }
        if (canal) {
            f.canal = canal;
            f.textoCanal = "BALCAO";
        }
        const CurvaLinha r = CurvaAbcLinha(f, LinhaCurva(linha));
        QStringList linhas;
        for (const LinhaCurvaVendedor& l : r.linhas)
            linhas << QStringLiteral("%1|%2|%3").arg(l.nome, l.valor.formata()).arg(l.vidas);
        QCOMPARE(linhas, esperado);
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE mes_ano <> 'NI'").toInt(), 0);
        // The indiv column is only filled when the line reports vidas and something was listed, so
        // both sides must agree in every row, including the empty "auto, canal" one.
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE indiv IS NOT NULL").toInt() > 0,
                 r.comVidas && !r.linhas.isEmpty());
    }

    // A user without branches gets an empty curve.
    void curvaSemFiliais() {
        FiltrosProducao f = periodo();
        f.usuario = "SEM";
        // With no usuarios_empresa rows for SEM, no branch is left to read, so the list comes back
        // empty.
        QVERIFY(CurvaAbcLinha(f, LinhaCurva::Auto).linhas.isEmpty());
    }

    // Another station holds the lock: told, nothing written; once released the run goes through.
    void travaDeOutraEstacao() {
        // Seeds a sentinel row with mes_ano 'X' so the test can tell whether a blocked run wrote
        // or cleared anything.
        Sql::executa("DELETE FROM curvaabc");
        Sql::executa("INSERT INTO curvaabc (vendedor, pme, mes_ano) VALUES (777, 1, 'X')");
        {
            // The lock is held only for this block; the destructor releases it at the closing
            // brace.
            OutraEstacao outra;
            QVERIFY(outra.db.isOpen());
            // Both curve functions throw ErroTravaCurvaAbc instead of waiting indefinitely, given
            // the wait set in initTestCase.
            QVERIFY_THROWS_EXCEPTION(ErroTravaCurvaAbc, CurvaAbcLinha(periodo(), LinhaCurva::Auto));
            QVERIFY_THROWS_EXCEPTION(ErroTravaCurvaAbc, CurvaAbcProducaoGeral(periodo(), MedidaCurva::Valor,
                                                                              ParteCurva::Vendedor));
            // The blocked runs left the sentinel in place and added no rows.
            QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 777").toInt(), 1);
            QCOMPARE(linhasCurva(), 1);

            RoteiroTeste roteiro;
            ContextoSessao ctx;
            ctx.defineUsuario("REL");
            TFrmCurvaABCAuto form(nullptr, ctx);
            form.show();
            form.meproducaoini->setText("15/01/2026");
            form.meproducaofin->setText("10/02/2026");
            // The screen turns the lock error into this message and shows no document.
            form.btrelatorio->click();
            QCOMPARE(roteiro.textos(),
                     QStringList{"Outra estação está gerando um relatório. Tente novamente."});
            QVERIFY(m_vistos.isEmpty());
            QCOMPARE(linhasCurva(), 1);
        }
        // The lock is free again, so the run goes through and replaces the table's rows, sentinel
        // included.
        CurvaAbcLinha(periodo(), LinhaCurva::Auto);
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 777").toInt(), 0);
        // Writing without the lock is refused before anything is touched.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, GravaCurvaAbc({}));
        QVERIFY(linhasCurva() > 0);
    }

    // The screen's checks at "Visualizar": nothing is read or written when refused.
    void conferenciasDaTela_data() {
        // Each row gives the two period texts, the insurer text and the only message expected.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem inicio") << ""
                                    << "10/02/2026"
                                    << ""
                                    << "Preencha o Período!";
        QTest::newRow("sem fim") << "15/01/2026"
                                 << ""
                                 << ""
                                 << "Preencha o Período!";
        // 31/02/2026 is not a real date, so it fails as invalid rather than as an empty period.
        QTest::newRow("data invalida") << "31/02/2026"
                                       << "10/02/2026"
                                       << ""
                                       << "Data Inválida!";
        QTest::newRow("fim antes do inicio") << "15/01/2026"
                                             << "10/01/2026"
                                             << ""
                                             << "Data inferior à data inicial de pesquisa!!";
        QTest::newRow("seguradora sem cadastro") << "15/01/2026"
                                                 << "10/02/2026"
                                                 << "NENHUMA"
                                                 << "Seguradora não Cadastrada!";
    }
    void conferenciasDaTela() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, seguradora);
        QFETCH(QString, mensagem);
        // Same sentinel as in travaDeOutraEstacao: it must survive every refusal.
        Sql::executa("DELETE FROM curvaabc");
        Sql::executa("INSERT INTO curvaabc (vendedor, pme, mes_ano) VALUES (777, 1, 'X')");
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmProducaoGeralRel form(nullptr, ctx);
        form.show();
        // The ABC path is chosen because it is the one that writes to the scratch table, which the
        // sentinel check below watches.
        form.rbABC->setChecked(true);
        form.meproducaoini->setText(inicio);
        form.meproducaofin->setText(fim);
        form.cbseguradora->setEditText(seguradora);
        // Called directly instead of through the button; each refusal must produce exactly one
        // message.
        form.visualizar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(m_vistos.isEmpty());
        QCOMPARE(Sql::valor("SELECT count(*) FROM curvaabc WHERE vendedor = 777").toInt(), 1);
    }

    // The general report's screen: the measure and party boxes behave as radio pairs; each form previews.
    void telaProducaoGeral() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmProducaoGeralRel form(nullptr, ctx);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatório - Produção Geral"));
        QVERIFY(form.chValor->isChecked() && form.chVendedor->isChecked());
        // Clicking the vidas box unchecks the value box, like a radio pair.
        form.chQtdVidas->click();
        QVERIFY(form.chQtdVidas->isChecked() && !form.chValor->isChecked());
        // A second click on the checked box leaves it checked, so one of the pair always stays
        // selected.
        form.chQtdVidas->click();
        QVERIFY(form.chQtdVidas->isChecked());
        form.chFilial->click();
        QVERIFY(form.chFilial->isChecked() && !form.chVendedor->isChecked());
        // The branch box opens empty and lists two entries.
        QCOMPARE(form.cbfilial->currentText(), QString());
        QCOMPARE(form.cbfilial->count(), 2);
        QVERIFY(form.cbseguradora->findText("SEGURA") >= 0);
        QVERIFY(form.cbvendedor->findText("ANA") >= 0);

        // Vidas by branch: MATRIZ's PME 5,00 is proposal 1's v18 + v23, and the total 15,00 is
        // ANA's 9 plus BETO's 5 plus 1 for seller 99's proposal, which a branch curve includes.
        form.rbABC->setChecked(true);
        form.meproducaoini->setText("15/01/2026");
        form.meproducaofin->setText("10/02/2026");
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].titulo, QStringLiteral("Visualizar Impressão"));
        // The ABC curve previews in landscape and the general report below in portrait.
        QCOMPARE(m_vistos[0].orientacao, Relatorio::Orientacao::Paisagem);
        const auto det = m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 3);
        QCOMPARE(det[0].texto("apelido"), QStringLiteral("MATRIZ"));
        QCOMPARE(det[0].texto("pme"), QStringLiteral("5,00"));
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("15,00"));

        // The seller filter is taken from the box's text, and its text is appended to the page
        // header title.
        form.rbgeral->setChecked(true);
        form.cbvendedor->setEditText("ANA");
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 2);
        QCOMPARE(m_vistos[1].orientacao, Relatorio::Orientacao::Retrato);
        QCOMPARE(m_vistos[1].bandas(Relatorio::TipoBanda::CabecalhoPagina).first().texto("titulo"),
                 QStringLiteral("Relatório de Produção em 15/01/2026 à 10/02/2026 - ANA"));
        // The previews produced no message at all.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The curve screens: the branch field opens on the user's first branch; cleared, all the user's
    // branches count.
    void telaCurvas() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmCurvaABCInd form(nullptr, ctx);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatório - Curva ABC Individual/Adesão"));
        // The curve screens open on the user's first branch instead of an empty field, so the
        // first run covers FILIAL SUL only.
        QCOMPARE(form.cbfilial->currentText(), QStringLiteral("FILIAL SUL"));
        QVERIFY(form.rbIndividual->isChecked());
        form.meproducaoini->setText("15/01/2026");
        form.meproducaofin->setText("10/02/2026");
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        // FILIAL SUL holds only proposal 10 (111,00, status 8), which the individual curve still
        // counts.
        QCOMPARE(m_vistos[0].titulo, QStringLiteral("Relatório - Recebimento"));
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe).size(), 1);
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("valor"),
                 QStringLiteral("111,00"));

        // Clearing the branch widens the run to every branch of the user: 300 + 111 = 411,00 over
        // 2 proposals and 2 dependants.
        form.cbfilial->setEditText(QString());
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 2);
        const auto det = m_vistos[1].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 1);
        QCOMPARE(det[0].texto("nome"), QStringLiteral("ANA SILVA"));
        QCOMPARE(det[0].texto("valor"), QStringLiteral("411,00"));
        QCOMPARE(det[0].texto("vidas"), QStringLiteral("4"));
        QVERIFY(m_vistos[1].textos().contains(QStringLiteral("Nº VIDAS")));

        // An administradora not in the registry is refused with a message before any report is
        // built, so no document is added.
        form.cbadministradora->setEditText("OUTRA");
        form.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Administradora não Cadastrada!"});
        QCOMPARE(m_vistos.size(), 2);

        TFrmCurvaABCAuto autos(nullptr, ctx);
        autos.show();
        QCOMPARE(autos.windowTitle(), QStringLiteral("Relatório - Curva ABC Auto/RE/Consórcio"));
        autos.cbfilial->setEditText(QString());
        // The vidas line has no vidas column, so the printed page leaves out "Nº VIDAS" and shows
        // only BETO's 20 + 80.
        autos.rbVidas->setChecked(true);
        autos.meproducaoini->setText("15/01/2026");
        autos.meproducaofin->setText("10/02/2026");
        autos.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 3);
        QVERIFY(!m_vistos[2].textos().contains(QStringLiteral("Nº VIDAS")));
        QCOMPARE(m_vistos[2].bandas(Relatorio::TipoBanda::Detalhe).first().texto("valor"),
                 QStringLiteral("100,00"));
    }

    // Each report paints into a PDF.
    void pdf() {
        QTemporaryDir dir;
        QString erro;
        // Each report is painted from the same seeded data used in the other tests.
        const ProducaoGeral g = RelatorioProducaoGeral(periodo());
        QVERIFY2(Relatorio::gravaPdf(DefinicaoProducaoGeral(g).monta(LinhasProducaoGeral(g)),
                                     dir.filePath("g.pdf"), &erro),
                 qPrintable(erro));
        const CurvaGeral c = CurvaAbcProducaoGeral(periodo(), MedidaCurva::Valor, ParteCurva::Vendedor);
        QVERIFY2(Relatorio::gravaPdf(DefinicaoCurvaGeral(c).monta(LinhasCurvaGeral(c)), dir.filePath("c.pdf"),
                                     &erro),
                 qPrintable(erro));
        const CurvaLinha l = CurvaAbcLinha(periodo(), LinhaCurva::Individual);
        QVERIFY2(Relatorio::gravaPdf(DefinicaoCurvaLinha(l).monta(LinhasCurvaLinha(l)), dir.filePath("l.pdf"),
                                     &erro),
                 qPrintable(erro));
        // More than 1000 bytes means each file holds painted pages, not just an empty PDF shell.
        for (const char* f : {"g.pdf", "c.pdf", "l.pdf"})
            QVERIFY(QFileInfo(dir.filePath(f)).size() > 1000);
    }
};

QUORVEL_TEST_MAIN(TstRelatoriosProducao)
#include "tst_relatoriosproducao.moc"
