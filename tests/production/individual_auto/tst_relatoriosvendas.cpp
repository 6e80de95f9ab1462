/*
 * Checks the sales-map reports for individual and adhesion health plans and the auto-line listing
 * against a test database seeded once in initTestCase. Each data-driven test builds a filter and
 * reads its rows twice, once in full and once in batches. It compares proposals, titles and
 * totals, and checks that both reads lay out the same document. The screen tests click the real
 * dialogs; the output and workbook-open hooks installed in init and initTestCase capture the
 * documents and files they produce. initTestCase must run first, because it creates the database,
 * sets the work directory and copies the workbook templates that later tests read.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/BandasVendas.h"
#include "production/individual_auto/UnitFrmPlanoSaudeIndRel.h"
#include "production/individual_auto/UnitFrmSegurosAutoRel.h"
#include "production/individual_auto/core/RelatoriosVendas.h"
#include "reports/Relatorio.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// The sales map of the individual/adhesion proposals and the auto-line listing: rows and titles per
// filter, the synthetic rankings, the screens' checks, the workbook listings and one PDF per layout.
class TstRelatoriosVendas : public QObject {
    Q_OBJECT

    QTemporaryDir m_trabalho;
    // URLs that the workbook listings asked to open, recorded by the hook set in initTestCase
    // instead of opening a viewer; planilhas reads the last one.
    QList<QUrl> m_abertos;
    // Documents sent to the report output during the current test, filled by the sink that init
    // installs and emptied before each test.
    QList<Relatorio::Documento> m_vistos;

    // Inserts one proposal with product 50, proposal "P<codigo>", policy "AP<codigo>" and an
    // installment value of valor/4. Each dependent adds a seguros_idterceiros row, and the map
    // counts it as an extra life: 101 with 3 dependents counts 4 lives.
    static void seguro(int codigo, const char* tipo, int seguradora, int vendedor, int empresa, int segurado,
                       double valor, int status, const char* producao, const char* forma = "BB",
                       int dependentes = 0, const QVariantList& extra = {}) {
        // extra: data_operacao, administradora, entidade, efetivacao, acomodacao
        QVariantList e = extra;
        // Pads the optional columns with nulls, so a call may give fewer than five extras and the
        // insert still binds every placeholder.
        while (e.size() < 5)
            e << QVariant();
        // The fixed vehicle and installment columns are the values that the auto workbook row is
        // expected to show: 4 installments, commission 10,5, discount 1.
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "segurado, vlrcomissionado, status_prop, producao, formapgtoA, data_operacao, administradora, "
            "entidade, efetivacao, acomodacao, veiculo, parcA, comA, descA, vlrparcelas) "
            "VALUES (?, ?, 50, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'GOL', 4, 10.5, 1, ?)",
            {codigo, QString::fromLatin1(tipo), QStringLiteral("P%1").arg(codigo),
             QStringLiteral("AP%1").arg(codigo), seguradora, vendedor, empresa, segurado, valor, status,
             QString::fromLatin1(producao), QString::fromLatin1(forma), e[0], e[1], e[2], e[3], e[4],
             valor / 4});
        // Dependents get third-party codes 100, 101, …, so every dependent of one proposal is a
        // distinct row.
        for (int d = 0; d < dependentes; ++d)
            Sql::executa("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 1, ?)",
                         {codigo, 100 + d});
    }

    // Builds a closed period in 2026 with both dates and their dd/MM/yyyy texts. The texts are
    // what the titles print, for example periodo(1, 2, 28, 2) prints "01/02/2026 à 28/02/2026".
    static PeriodoFiltro periodo(int d1, int m1, int d2, int m2) {
        const QDate a(2026, m1, d1), b(2026, m2, d2);
        return {a, b, a.toString("dd/MM/yyyy"), b.toString("dd/MM/yyyy")};
    }

    // Reads the work directory back from the variable that initTestCase set, with a trailing slash
    // so file names can be appended directly.
    static QString trabalho() { return QDir(qEnvironmentVariable("QUORVEL_WORK_DIR")).absolutePath() + "/"; }

private slots:
    // Seeds every row that the tests count on, so the expected proposals and totals in each _data
    // table follow from the rows inserted here.
    void initTestCase() {
        TestSupport::confereRelatorios();
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        // The variable must point at the temporary directory before any screen runs, because the
        // workbook listings look for their templates there.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // The listings fill copies of these templates, and planilhas later renames base.xlsx to
        // test the missing-template case.
        for (const char* modelo : {"base.xlsx", "adesao.xlsx"})
            QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/") + modelo,
                                m_trabalho.filePath(modelo)));
        // Records each URL and reports success, so a listing finishes with "Planilha Gerada!"
        // without launching an external program.
        PlanilhaListagem::defineAbridor([this](const QUrl& u) {
            m_abertos << u;
            return true;
        });
        Sql::executa(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'SUL', 'FILIAL SUL', 'S'), "
            "(3, 'LESTE', 'FILIAL LESTE', 'S')");
        // REL has branches 1 and 2 and ADS has only branch 1. SEM has no usuarios_empresa rows, so
        // its reports come back empty; ADS has a different reladesao level, which telaIndividual
        // checks.
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha, reladesao) VALUES (50, 'REL', 'x', '1'), "
                     "(51, 'SEM', 'x', '1'), (52, 'ADS', 'x', '5')");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1), (50, 2), (52, 1)");
        Sql::executa(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) VALUES "
            "(10, 'F', 'ANA SILVA', 'ANA', 'VENDEDOR'), (11, 'F', 'BETO SOUZA', 'BETO', 'VENDEDOR')");
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (1, 'SEGURA SA', 'SEGURA'), "
                     "(2, 'OUTRA SA', 'OUTRA')");
        // Product 51 is inactive, so the auto screen must not offer it and typing it is refused.
        Sql::executa(
            "INSERT INTO produtos (codigo, nome, ativo) VALUES (50, 'PLANO A', 'S'), (51, 'VELHO', 'N')");
        Sql::executa("INSERT INTO entidades (codigo, nome, ativo) VALUES (1, 'ENT UM', 'S')");
        Sql::executa("INSERT INTO adma (codigo, nome, ativo) VALUES (1, 'ADM UM', 'S')");
        // ZECA carries a phone and CPF so the masks can be checked; ALICE and BRUNO leave them
        // blank and sort before ZECA by name.
        Sql::executa("INSERT INTO seguros_clientes (codigo, nome, fone1, cnpj_cpf, email) VALUES "
                     "(1, 'ZECA', '11987654321', '12345678909', 'z@x.br'), (2, 'ALICE', '', '', ''), "
                     "(3, 'BRUNO', '', '', '')");
        // Individual and adhesion.
        seguro(101, "02", 1, 10, 1, 1, 100.10, 1, "2026-02-01", "BB", 3,
               {"2026-01-10", 1, 1, "2026-03-01", "A"});
        // Insurer 2, seller 11, branch 2 and payment "CC" make 102 the only row that the card
        // filter and the OUTRA synthetic line pick up.
        seguro(102, "02", 2, 11, 2, 2, 200.00, 1, "2026-02-05", "CC", 0,
               {"2026-01-20", QVariant(), QVariant(), QVariant(), "E"});
        // Status 7 is left out of the general map and returned only when that status is chosen.
        seguro(103, "02", 1, 10, 1, 3, 50.00, 7, "2026-02-03", "BB");
        // Type "05" is adhesion, so 104 appears only in the adhesion map.
        seguro(104, "05", 1, 10, 1, 1, 70.00, 1, "2026-02-02", "BB");
        // Produced in March with one dependent, so it leaves any February period and counts 2
        // lives.
        seguro(105, "02", 1, 10, 2, 3, 30.00, 1, "2026-03-10", "BB", 1);
        seguro(106, "02", 1, 10, 3, 3, 9.00, 1, "2026-02-01", "BB"); // a branch REL does not have
        // Auto line.
        seguro(201, "03", 1, 10, 1, 1, 1000.00, 1, "2026-02-01", "BB", 0,
               {QVariant(), QVariant(), QVariant(), "2026-02-15"});
        // Insured 2 (ALICE) with status 5, so it is the single row that telaAuto finds when status
        // 05 is chosen.
        seguro(202, "03", 2, 11, 2, 2, 500.00, 5, "2026-02-02");
        // Statuses 7 and 8 are left out of the auto listing unless a status is chosen; 204 is
        // never picked by any filter here.
        seguro(203, "03", 1, 10, 1, 1, 40.00, 7, "2026-02-01");
        seguro(204, "03", 1, 10, 1, 1, 80.00, 8, "2026-02-01");
        // Types 07 and 17 form the "vidas" line of the auto listing; type 04 (207) falls in
        // neither line tested here.
        seguro(205, "07", 1, 10, 1, 1, 300.00, 1, "2026-02-01");
        seguro(206, "17", 2, 10, 1, 2, 400.00, 1, "2026-02-03");
        seguro(207, "04", 1, 10, 1, 1, 10.00, 1, "2026-02-01");
    }
    void cleanupTestCase() {
        // Removes the open hook, so its lambda, which captures this object, is not called after
        // the test object goes away.
        PlanilhaListagem::defineAbridor({});
        m_vistos.clear(); // the reports seen end their moments before the database goes
        TestSupport::removeBanco();
    }
    void init() {
        m_vistos.clear();
        // Captures every document instead of showing it; the destination is ignored because the
        // tests check only content.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    // Drops the capturing sink so no test's documents outlive it.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    // The analytic map per filter: which proposals, in which order, with the title and the totals.
    void mapaAnalitico_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("propostas");
        QTest::addColumn<QString>("titulo");
        // The totals string packs count, formatted total and lives, matching the format built in
        // mapaAnalitico.
        QTest::addColumn<QString>("totais"); // qtd|total|vidas
        // Default title suffix: the user REL's branch names, SUL before MATRIZ.
        const QString filiais = " - FILIAL SUL - MATRIZ";
        // Individual rows in REL's branches 1 and 2 without status 7: 101, 102 and 105 (106 is in
        // branch 3, 104 is adhesion). The total is 100,10 + 200,00 + 30,00 = 330,10, and the lives
        // are 4 + 1 + 2 = 7.
        QTest::newRow("geral: sem status, 7 fora") << 0 << "P101,P102,P105"
                                                   << "Mapa de Vendas - Individual" + filiais << "3|330,10|7";
        QTest::newRow("status 7 escolhido")
            << 1 << "P103"
            << "Mapa de Vendas - Individual" + filiais + " - Status: 07-DECLINIO"
            << "1|50,00|1";
        // Payment "BB" keeps 101 and 105: 100,10 + 30,00 = 130,10, with 4 + 2 = 6 lives.
        QTest::newRow("boleto") << 2 << "P101,P105"
                                << "Mapa de Vendas - Individual" + filiais << "2|130,10|6";
        QTest::newRow("cartao/boleto a vista") << 3 << "P102"
                                               << "Mapa de Vendas - Individual" + filiais << "1|200,00|1";
        // Ordering by name sorts the insured names ALICE (102), BRUNO (105), ZECA (101), with the
        // same totals as the general case.
        QTest::newRow("por nome") << 4 << "P102,P105,P101"
                                  << "Mapa de Vendas - Individual" + filiais << "3|330,10|7";
        // Only 101 fits registration 10/01, production 01/02, effective date 01/03, administrator
        // 1, insurer 1, entity 1 and seller 10. The branch text "MATRIZ" appears in the title
        // where the list of the user's branches would otherwise go.
        QTest::newRow("todos os filtros")
            << 5 << "P101"
            << "Mapa de Vendas - Individual - Cadastro em 01/01/2026 à 31/01/2026 - Produção: 01/02/2026 à "
               "28/02/2026 - Vigência: 01/03/2026 à 31/03/2026 - Administradora: ADM UM - MATRIZ - "
               "Seguradora: "
               "SEGURA - Entidade: ENT UM - Produtor: ANA"
            << "1|100,10|4";
        // A production period with only its start set is not applied, so March-only filtering does
        // not happen and the result equals the general case.
        QTest::newRow("periodo com uma data nao se aplica")
            << 6 << "P101,P102,P105"
            << "Mapa de Vendas - Individual" + filiais << "3|330,10|7";
        QTest::newRow("adesao") << 7 << "P104"
                                << "Mapa de Vendas - Adesão" + filiais << "1|70,00|1";
        // A user without branches gets no rows, and the title ends with the empty branch list
        // after " - ".
        QTest::newRow("usuario sem filial") << 8 << ""
                                            << "Mapa de Vendas - Individual - "
                                            << "0|0,00|0";
    }
    // Each case number sets one group of filter fields in the switch below; case 0 leaves the
    // filter at its defaults apart from the user.
    void mapaAnalitico() {
        QFETCH(int, caso);
        QFETCH(QString, propostas);
        QFETCH(QString, titulo);
        QFETCH(QString, totais);
        FiltroMapaVendas f;
        f.usuario = "REL";
        switch (caso) {
        case 1:
            f.status = 7;
            f.textoStatus = "07-DECLINIO";
            break;
        case 2:
            f.pagamento = FormaPagamentoFiltro::Boleto;
            break;
        case 3:
            f.pagamento = FormaPagamentoFiltro::CartaoAVista;
            break;
        case 4:
            f.porNome = true;
            break;
        case 5:
            f.cadastro = periodo(1, 1, 31, 1);
            f.producao = periodo(1, 2, 28, 2);
            f.efetivacao = periodo(1, 3, 31, 3);
            f.administradora = 1;
            f.textoAdministradora = "ADM UM";
            f.textoFilial = "MATRIZ";
            f.seguradora = 1;
            f.textoSeguradora = "SEGURA";
            f.entidade = 1;
            f.textoEntidade = "ENT UM";
            f.vendedor = 10;
            f.textoVendedor = "ANA";
            break;
        case 6:
            f.producao.inicio = QDate(2026, 3, 1);
            f.producao.textoInicio = "01/03/2026";
            break;
        case 7:
            f.adesao = true;
            break;
        case 8:
            f.usuario = "SEM";
            break;
        default:
            break;
        }
        QStringList lidas;
        // Full read, used as the reference for the order of proposals and for the batched
        // comparison below.
        const QList<LinhaMapaVendas> todas = LinhasMapa(f);
        for (const LinhaMapaVendas& l : todas)
            lidas << l.proposta;
        QCOMPARE(lidas.join(','), propostas);
        const ResumoMapaVendas r = ResumoMapa(f);
        QCOMPARE(r.titulo, titulo);
        // formata renders money with a thousands dot and a decimal comma, as in "1.000,00", so the
        // expected strings use that form.
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(r.qtd).arg(r.total.formata()).arg(r.vidas), totais);
        // The report reads the same rows a batch at a time, and lays them out as it lays them all out.
        const auto emLotes = LinhasMapaEmLotes(f);
        // The batched rows must hold as many rows as the full read. Each row must then turn into
        // the same report line, compared as maps so every field counts.
        QCOMPARE(emLotes->size(), todas.size());
        for (qsizetype i = 0; i < todas.size(); ++i)
            QCOMPARE(LinhaRelatorioMapa(LinhaMapaEmLotes(*emLotes, i)).toMap(),
                     LinhaRelatorioMapa(todas.at(i)).toMap());
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        const Relatorio::Documento doc = DocumentoMapaVendas(r, emLotes, momento);
        // The reference document is laid out from the full read at the same fixed moment, so any
        // difference in texts comes from the batched path.
        const Relatorio::Documento deTodas =
            DefinicaoMapaVendas(r).monta(LinhasRelatorioMapa(todas), momento);
        QCOMPARE(doc.textos(), deTodas.textos());
    }

    // One analytic line: lives, masks and the accommodation word.
    void linhaDoMapa() {
        // Narrow enough for one row. Insurer 1, seller 10 and production on 01/02 match 101 and
        // 106, and 106's branch 3 is outside REL's branches.
        FiltroMapaVendas f;
        f.usuario = "REL";
        f.seguradora = 1;
        f.vendedor = 10;
        f.producao = periodo(1, 2, 1, 2);
        const QList<LinhaMapaVendas> linhas = LinhasMapa(f);
        QCOMPARE(linhas.size(), 1);
        // One holder plus 3 dependents.
        QCOMPARE(linhas[0].vidas, 4);
        const Relatorio::Linha l = LinhasRelatorioMapa(linhas).first();
        // The report line masks the stored digits: "11987654321" becomes a phone with area code
        // and "12345678909" a CPF. The stored "A" prints as APARTAMENTO.
        QCOMPARE(l["fone1"].toString(), QStringLiteral("(11)98765-4321"));
        QCOMPARE(l["cnpj_cpf"].toString(), QStringLiteral("123.456.789-09"));
        QCOMPARE(l["acomodacao"].toString(), QStringLiteral("APARTAMENTO"));
        QCOMPARE(l["producao"].toDate(), QDate(2026, 2, 1));
    }

    // Synthetic rankings: by total, the count equal to the lines' sum; the individual one ignores
    // registration, administrator and entity.
    void sinteticos() {
        FiltroMapaVendas f;
        f.usuario = "REL";
        // Registration, administrator 99 and entity 99 would exclude every row if applied. The
        // individual synthetic must ignore them, and its title prints only the production period.
        f.cadastro = periodo(1, 1, 2, 1);
        f.administradora = 99;
        f.entidade = 99;
        f.producao = periodo(1, 2, 28, 2);
        // February production leaves 102 (insurer 2, 200,00) and 101 (insurer 1, 100,10). 103 is
        // status 7 and 105 is in March.
        SinteticoVendas s = SinteticoMapa(f);
        QCOMPARE(s.titulo,
                 QStringLiteral("Mapa de Vendas Sintético - Individual - Produção: 01/02/2026 à 28/02/2026 "
                                "- FILIAL SUL - MATRIZ"));
        QCOMPARE(s.linhas.size(), 2);
        // Lines come highest total first: OUTRA's 200,00 ahead of SEGURA's 100,10.
        QCOMPARE(s.linhas[0].seguradora, QStringLiteral("OUTRA"));
        QCOMPARE(s.linhas[0].total.formata(), QStringLiteral("200,00"));
        QCOMPARE(s.linhas[1].seguradora, QStringLiteral("SEGURA"));
        QCOMPARE(s.linhas[1].qtd, 1);
        QCOMPARE(s.qtd, 2);
        QCOMPARE(s.total.formata(), QStringLiteral("300,10"));

        FiltroSegurosAuto a;
        a.usuario = "REL";
        a.status = 7; // ignored: 7 and 8 always out
        // Product 99 matches no row, yet both auto rows still come back, so the auto synthetic
        // does not apply the product either.
        a.produto = 99;
        // Type "03" rows outside statuses 7 and 8: 201 (SEGURA, 1.000,00) and 202 (OUTRA, 500,00),
        // giving 2 lines of one proposal each.
        s = SinteticoSegurosAuto(a);
        QCOMPARE(s.linhas.size(), 2);
        QCOMPARE(s.linhas[0].seguradora, QStringLiteral("SEGURA"));
        QCOMPARE(s.linhas[0].total.formata(), QStringLiteral("1.000,00"));
        QCOMPARE(s.linhas[0].qtd + s.linhas[1].qtd, s.qtd);
        QCOMPARE(s.qtd, 2);
        // The title shows no status text, in line with the chosen status being ignored.
        QCOMPARE(s.titulo, QStringLiteral("Relatório - Seguros Autos - FILIAL SUL - MATRIZ"));
    }

    void autoAnalitico_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("propostas");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("totais");
        // Type "03" without a chosen status keeps 201 and 202: 1.000,00 + 500,00 = 1.500,00.
        QTest::newRow("auto sem status: 7 e 8 fora") << 0 << "P201,P202"
                                                     << "Relatório - Seguros Autos - FILIAL SUL - MATRIZ"
                                                     << "2|1.500,00";
        // The "vidas" line takes types 07 and 17: 300,00 + 400,00 = 700,00.
        QTest::newRow("vidas: 07 e 17") << 1 << "P205,P206"
                                        << "Relatório - Seguros Autos - FILIAL SUL - MATRIZ"
                                        << "2|700,00";
        // Choosing status 7 brings back 203. The title prints the status text after the first "-",
        // dropping its code.
        QTest::newRow("status escolhido")
            << 2 << "P203"
            << "Relatório - Seguros Autos - Status: DECLINIO - FILIAL SUL - MATRIZ"
            << "1|40,00";
        // 201 is the only auto row from insurer 1 and seller 10 with an effective date (15/02)
        // inside February, and every seeded row carries product 50.
        QTest::newRow("periodos, seguradora, produto, filial, vendedor")
            << 3 << "P201"
            << "Relatório - Seguros Autos Comercializados em 01/02/2026 à 28/02/2026 Vigentes em 01/02/2026 "
               "à "
               "28/02/2026 - SEGURA - PLANO A - MATRIZ - ANA"
            << "1|1.000,00";
        // As in the map, a user with no branches reads nothing and the title ends with " - ".
        QTest::newRow("usuario sem filial") << 4 << ""
                                            << "Relatório - Seguros Autos - "
                                            << "0|0,00";
    }
    void autoAnalitico() {
        QFETCH(int, caso);
        QFETCH(QString, propostas);
        QFETCH(QString, titulo);
        QFETCH(QString, totais);
        FiltroSegurosAuto f;
        f.usuario = "REL";
        switch (caso) {
        case 1:
            f.linha = LinhaSeguro::Vidas;
            break;
        case 2:
            f.status = 7;
            f.textoStatus = "07-DECLINIO";
            break;
        case 3:
            f.producao = periodo(1, 2, 28, 2);
            f.efetivacao = periodo(1, 2, 28, 2);
            f.seguradora = 1;
            f.textoSeguradora = "SEGURA";
            f.produto = 50;
            f.textoProduto = "PLANO A";
            f.textoFilial = "MATRIZ";
            f.vendedor = 10;
            f.textoVendedor = "ANA";
            break;
        case 4:
            f.usuario = "SEM";
            break;
        default:
            break;
        }
        QStringList lidas;
        // Full read giving the reference order and rows for the batched comparison below, as in
        // mapaAnalitico.
        const QList<LinhaSegurosAuto> todas = LinhasSegurosAuto(f);
        for (const LinhaSegurosAuto& l : todas)
            lidas << l.proposta;
        QCOMPARE(lidas.join(','), propostas);
        // Totals string is count and formatted total; the auto listing carries no lives.
        const ResumoSegurosAuto r = ResumoSegurosAutoAnalitico(f);
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(QStringLiteral("%1|%2").arg(r.qtd).arg(r.total.formata()), totais);
        // The report reads the same rows a batch at a time, and lays them out as it lays them all out.
        const auto emLotes = LinhasSegurosAutoEmLotes(f);
        QCOMPARE(emLotes->size(), todas.size());
        for (qsizetype i = 0; i < todas.size(); ++i)
            QCOMPARE(LinhaRelatorioSegurosAuto(LinhaSegurosAutoEmLotes(*emLotes, i)).toMap(),
                     LinhaRelatorioSegurosAuto(todas.at(i)).toMap());
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        const Relatorio::Documento doc = DocumentoSegurosAuto(r, emLotes, momento);
        const Relatorio::Documento deTodas =
            DefinicaoSegurosAuto(r).monta(LinhasRelatorioSegurosAuto(todas), momento);
        QCOMPARE(doc.textos(), deTodas.textos());
    }

    // Both analytic reports over more rows than the batches they hold: read at the moment they opened, the
    // totals under them included, while another station writes proposals (the shared check of the
    // batched reports).
    void analiticosDeUmMomento() {
        // Adds 6800 April proposals, codes 10001 to 16800, alternating individual and auto types.
        // They spread over insurers, sellers, branches 1 and 2, statuses 1 to 6 and both
        // accommodations, which is enough rows to span several batches.
        Sql::executa(QStringLiteral(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "segurado, vlrcomissionado, status_prop, producao, formapgtoA, efetivacao, acomodacao, veiculo, "
            "parcA, comA, descA, vlrparcelas) "
            "SELECT 10000 + seq, IF(seq % 2 = 0, '02', '03'), 50, CONCAT('M', seq), CONCAT('AM', seq), "
            "1 + seq % 2, 10 + seq % 2, 1 + seq % 2, 1 + seq % 3, (seq * 37) % 5000 / 10, 1 + seq % 6, "
            "DATE_ADD('2026-04-01', INTERVAL seq % 28 DAY), 'BB', DATE_ADD('2026-04-15', INTERVAL seq % 28 "
            "DAY), "
            "ELT(1 + seq % 2, 'A', 'E'), 'GOL', 4, 10.5, 1, (seq * 37) % 5000 / 40 FROM seq_1_to_6800"));
        // Deletes the added rows on every exit path, including a failed check or the early return,
        // so later tests see only the seeded rows.
        const auto limpa =
            qScopeGuard([] { Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo > 10000")); });
        // Describes the concurrent writes on seguros keyed by codigo: three row selections over
        // the added codes and an update that raises the value by 1000 and prefixes the proposal
        // with "R".
        const EscritaOutraEstacao escrita{
            QStringLiteral("seguros"),
            QStringLiteral("codigo"),
            QStringLiteral("codigo > 10000 AND codigo % 97 = 5"),
            QStringLiteral("codigo > 10000 AND codigo % 89 = 7"),
            QStringLiteral("vlrcomissionado = vlrcomissionado + 1000, proposta = CONCAT('R', proposta)"),
            QStringLiteral("codigo > 10000 AND codigo % 83 = 11")};
        const QDateTime momento(QDate(2026, 5, 4), QTime(9, 0));
        // Removes the capturing sink from init before building large documents.
        Relatorio::instalaSaida(nullptr);

        FiltroMapaVendas mapa;
        mapa.usuario = "REL";
        mapa.producao = periodo(1, 4, 30, 4);
        // The lambda opens the batched read, hands the checker a weak reference to those rows, and
        // builds the document from a summary of those same rows. The totals therefore come from
        // the read's moment and not from a second query.
        ConfereRelatorioEmLotes(
            [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
                const auto linhas = LinhasMapaEmLotes(mapa);
                lidas = linhas;
                return DocumentoMapaVendas(ResumoMapa(mapa, *linhas), linhas, momento);
            },
            DefinicaoMapaVendas(ResumoMapa(mapa)).monta(LinhasRelatorioMapa(LinhasMapa(mapa)), momento), 40,
            escrita);
        // Stops before the auto check so a map failure is reported alone.
        if (QTest::currentTestFailed())
            return;

        FiltroSegurosAuto autos;
        autos.usuario = "REL";
        autos.producao = periodo(1, 4, 30, 4);
        ConfereRelatorioEmLotes(
            [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
                const auto linhas = LinhasSegurosAutoEmLotes(autos);
                lidas = linhas;
                return DocumentoSegurosAuto(ResumoSegurosAutoAnalitico(autos, *linhas), linhas, momento);
            },
            DefinicaoSegurosAuto(ResumoSegurosAutoAnalitico(autos))
                .monta(LinhasRelatorioSegurosAuto(LinhasSegurosAuto(autos)), momento),
            40, escrita);
    }

    // The screens: the branch preset per reladesao level, the checks at "Visualizar" (nothing shown when
    // refused) and one preview of each kind.
    void telaIndividual() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        // REL's session: two branches, and a reladesao level that allows the individual map.
        TFrmPlanoSaudeIndRel form(nullptr, ctx);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatório - Plano de Saúde - Individual/Adesão"));
        // The branch combo starts on FILIAL SUL with both of REL's branches listed, so the default
        // report covers branch 2 only.
        QCOMPARE(form.cbfilial->currentText(), QStringLiteral("FILIAL SUL"));
        QCOMPARE(form.cbfilial->count(), 2);
        QVERIFY(form.rbindividual->isChecked() && form.rbindividual->isEnabled());
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].orientacao, Relatorio::Orientacao::Paisagem);
        const auto det = m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe);
        // Branch 2 individual rows are 102 (ALICE) and 105 (BRUNO), giving 1 + 2 = 3 lives in the
        // summary band.
        QCOMPARE(det.size(), 2);
        QCOMPARE(det[0].texto("nomesegurado"), QStringLiteral("ALICE"));
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("vidas"),
                 QStringLiteral("3"));
        form.rbsintetico->setChecked(true);
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 2);
        // The synthetic layout is portrait while the analytic map is landscape.
        QCOMPARE(m_vistos[1].orientacao, Relatorio::Orientacao::Retrato);
        QCOMPARE(m_vistos[1].bandas(Relatorio::TipoBanda::Resumo).first().texto("qtd"), QStringLiteral("2"));
        // Neither preview raised a message.
        QCOMPARE(roteiro.quantidade(), 0);

        ContextoSessao ads;
        ads.defineUsuario("ADS");
        TFrmPlanoSaudeIndRel soAdesao(nullptr, ads);
        soAdesao.show();
        // At ADS's reladesao level the screen forces adhesion and disables the individual choice.
        // The branch combo is left blank, with three entries.
        QVERIFY(soAdesao.rbadesao->isChecked());
        QVERIFY(!soAdesao.rbindividual->isEnabled());
        QCOMPARE(soAdesao.cbfilial->currentText(), QString());
        QCOMPARE(soAdesao.cbfilial->count(), 3);
    }

    void conferencias_data() {
        QTest::addColumn<bool>("autos");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("status individual") << false << "cbstatus"
                                           << "NENHUM"
                                           << "Status não Cadastrado!";
        QTest::newRow("entidade") << false << "cbentidade"
                                  << "NENHUMA"
                                  << "Entidade não Cadastrado!";
        QTest::newRow("administradora") << false << "cbadministradora"
                                        << "X"
                                        << "Administradora não Cadastrada!";
        QTest::newRow("produtor") << false << "cbvendedor"
                                  << "X"
                                  << "Vendedor não Cadastrada!";
        QTest::newRow("filial") << false << "cbfilial"
                                << "X"
                                << "Filial não Cadastrada!";
        QTest::newRow("data invalida") << false << "meproducaoini"
                                       << "31/02/2026"
                                       << "Data Inválida!";
        QTest::newRow("fim antes do inicio") << false << "meproducaofin"
                                             << "01/01/2026"
                                             << "Data inferior à data inicial de pesquisa!!";
        QTest::newRow("produto inativo") << true << "cbproduto"
                                         << "VELHO"
                                         << "Produto não Cadastrado!";
        QTest::newRow("seguradora") << true << "cbseguradora"
                                    << "X"
                                    << "Seguradora não Cadastrada!";
        QTest::newRow("vendedor") << true << "cbvendedor"
                                  << "X"
                                  << "Vendedor não Cadastrada!";
    }
    // Each row puts one invalid value in one field and clicks "Visualizar". The only message must
    // be the expected one, and no document may reach the sink.
    void conferencias() {
        QFETCH(bool, autos);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        std::unique_ptr<QDialog> form;
        if (autos)
            form = std::make_unique<TFrmSegurosAutoRel>(nullptr, ctx);
        else
            form = std::make_unique<TFrmPlanoSaudeIndRel>(nullptr, ctx);
        form->show();
        auto* ini = form->findChild<QLineEdit*>("meproducaoini");
        auto* fim = form->findChild<QLineEdit*>("meproducaofin");
        // A valid production period, so only the field under test can be refused.
        ini->setText("10/02/2026");
        fim->setText("20/02/2026");
        // Date fields are line edits and the rest are combo boxes, so the text goes to whichever
        // widget has that name.
        if (auto* e = form->findChild<QLineEdit*>(campo))
            e->setText(texto);
        else
            form->findChild<QComboBox*>(campo)->setEditText(texto);
        form->findChild<QPushButton*>("btrelatorio")->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(m_vistos.isEmpty());
        // When the end date is earlier than the start, the start field is also emptied: only mask
        // characters remain after removing slashes, underscores and spaces.
        if (campo == "meproducaofin")
            QVERIFY(ini->text().remove(QRegularExpression("[/_ ]")).isEmpty());
    }

    void telaAuto() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmSegurosAutoRel form(nullptr, ctx);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatório - Seguros Auto/RE"));
        // The status list includes 07, while the product list leaves out inactive VELHO.
        QVERIFY(form.cbstatus->findText("07-DECLINIO") >= 0);
        QVERIFY(form.cbproduto->findText("VELHO") < 0);
        // Status 05 with the preset branch FILIAL SUL matches only 202, insured ALICE, 500,00.
        form.cbstatus->setEditText("05-AGUARDANDO IMPLANTAÇÃO");
        form.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        const auto det = m_vistos[0].bandas(Relatorio::TipoBanda::Detalhe);
        QCOMPARE(det.size(), 1);
        QCOMPARE(det[0].texto("nomecliente"), QStringLiteral("ALICE"));
        QCOMPARE(m_vistos[0].bandas(Relatorio::TipoBanda::Resumo).first().texto("total"),
                 QStringLiteral("500,00"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The workbook listings through the screens: rows in the chosen order, the empty cases, a missing
    // template.
    void planilhas() {
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario("REL");
        TFrmPlanoSaudeIndRel ind(nullptr, ctx);
        ind.show();
        // A blank branch takes both of REL's branches, and ordering by name puts ALICE on the
        // first data row.
        ind.cbfilial->setEditText(QString());
        ind.chexcel->setChecked(true);
        ind.rbnome->setChecked(true);
        ind.btrelatorio->click();
        // One success message and one opened file, recorded by the hook from initTestCase.
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada!"});
        QCOMPARE(m_abertos.size(), 1);
        PlanilhaLeitura p;
        QVERIFY2(p.abre(m_abertos.last().toLocalFile()), qPrintable(p.erro()));
        // Rows 7 to 9 hold ALICE, BRUNO and ZECA, and row 10 is empty, so exactly three proposals
        // were written.
        QCOMPARE(p.cellText(7, 2), QStringLiteral("ALICE"));
        QCOMPARE(p.cellText(9, 1), QStringLiteral("01/02/2026"));
        QCOMPARE(p.cellText(9, 2), QStringLiteral("ZECA"));
        QCOMPARE(p.cellText(9, 3), QStringLiteral("4"));
        // Workbook cells hold raw values: the number prints as "100,1" and the phone and CPF stay
        // unmasked, unlike the PDF line.
        QCOMPARE(p.cellText(9, 4), QStringLiteral("100,1"));
        QCOMPARE(p.cellText(9, 5), QStringLiteral("ANA"));
        QCOMPARE(p.cellText(9, 6), QStringLiteral("10"));
        QCOMPARE(p.cellText(9, 7), QStringLiteral("P101"));
        QCOMPARE(p.cellText(9, 8), QStringLiteral("PLANO A"));
        QCOMPARE(p.cellText(9, 9), QStringLiteral("APARTAMENTO"));
        // BRUNO's proposal 105 has no accommodation and shows "N/I".
        QCOMPARE(p.cellText(8, 9), QStringLiteral("N/I"));
        QCOMPARE(p.cellText(9, 11), QStringLiteral("11987654321"));
        QCOMPARE(p.cellText(9, 20), QStringLiteral("12345678909"));
        QCOMPARE(p.cellText(9, 21), QStringLiteral("z@x.br"));
        QCOMPARE(p.cellText(9, 22), QStringLiteral("01/03/2026"));
        QCOMPARE(p.cellText(10, 2), QString());
        p.fecha();
        // No rows: the template's copy untouched, still "Planilha Gerada!".
        ind.meproducaoini->setText("01/01/2020");
        ind.meproducaofin->setText("02/01/2020");
        roteiro.limpa();
        ind.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada!"});
        QVERIFY(p.abre(m_abertos.last().toLocalFile()));
        QCOMPARE(p.cellText(7, 2), QString());
        p.fecha();

        TFrmSegurosAutoRel autos(nullptr, ctx);
        autos.show();
        autos.chexcel->setChecked(true);
        roteiro.limpa();
        autos.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada!"});
        QVERIFY(p.abre(m_abertos.last().toLocalFile()));
        // The auto workbook puts the title in row 1, the headings in row 3 and data from row 4.
        QCOMPARE(p.cellText(1, 1), QStringLiteral("Relatório - Seguros Autos - FILIAL SUL - MATRIZ"));
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(p.cellText(3, c), CabecalhosPlanilhaAuto().at(c - 1));
        // P201's row: value 1000 and installment 1000/4 = 250, from the fixed installment columns
        // that seguro inserts.
        const QStringList esperado = {"01/02/2026", "ZECA", "SEGURA", "ANA",  "P201", "AP201", "15/02/2026",
                                      "GOL",        "1000", "4",      "10,5", "1",    "250"};
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(p.cellText(4, c), esperado.at(c - 1));
        // P202 follows, and row 6 is empty, so only two auto rows were written.
        QCOMPARE(p.cellText(5, 2), QStringLiteral("ALICE"));
        QCOMPARE(p.cellText(6, 2), QString());
        p.fecha();
        // No rows: title and headings only.
        autos.meproducaoini->setText("01/01/2020");
        autos.meproducaofin->setText("02/01/2020");
        roteiro.limpa();
        autos.btrelatorio->click();
        QCOMPARE(roteiro.textos(), QStringList{"Planilha Gerada!"});
        QVERIFY(p.abre(m_abertos.last().toLocalFile()));
        QCOMPARE(p.cellText(3, 13), QStringLiteral("Valor Parcela"));
        QCOMPARE(p.cellText(4, 1), QString());
        p.fecha();
        // A missing template: the layer's message, no "Planilha Gerada!".
        QVERIFY(QFile::rename(trabalho() + "base.xlsx", trabalho() + "base.bak"));
        roteiro.limpa();
        autos.btrelatorio->click();
        // The template is restored before any check, so a failed comparison cannot leave it
        // missing for later runs.
        QVERIFY(QFile::rename(trabalho() + "base.bak", trabalho() + "base.xlsx"));
        QCOMPARE(roteiro.quantidade(), 1);
        // Exactly one message, and it is not the success text.
        QVERIFY(roteiro.ultimoTexto() != QStringLiteral("Planilha Gerada!"));
        QVERIFY(QFileInfo::exists(trabalho() + "base.xlsx"));
    }

    // Each layout paints into a PDF.
    void pdf() {
        QTemporaryDir dir;
        QString erro;
        FiltroMapaVendas f;
        f.usuario = "REL";
        // Each layout is written with the default monta overload, without a fixed moment.
        QVERIFY2(
            Relatorio::gravaPdf(DefinicaoMapaVendas(ResumoMapa(f)).monta(LinhasRelatorioMapa(LinhasMapa(f))),
                                dir.filePath("m.pdf"), &erro),
            qPrintable(erro));
        const SinteticoVendas s = SinteticoMapa(f);
        QVERIFY2(Relatorio::gravaPdf(DefinicaoSinteticoVendas(s).monta(LinhasRelatorioSintetico(s)),
                                     dir.filePath("s.pdf"), &erro),
                 qPrintable(erro));
        FiltroSegurosAuto a;
        a.usuario = "REL";
        QVERIFY2(Relatorio::gravaPdf(DefinicaoSegurosAuto(ResumoSegurosAutoAnalitico(a))
                                         .monta(LinhasRelatorioSegurosAuto(LinhasSegurosAuto(a))),
                                     dir.filePath("a.pdf"), &erro),
                 qPrintable(erro));
        // A size over 1000 bytes is taken as a sign that each layout painted into its PDF.
        for (const char* n : {"m.pdf", "s.pdf", "a.pdf"})
            QVERIFY(QFileInfo(dir.filePath(n)).size() > 1000);
    }
};

QUORVEL_QTEST_MAIN(TstRelatoriosVendas)
#include "tst_relatoriosvendas.moc"
