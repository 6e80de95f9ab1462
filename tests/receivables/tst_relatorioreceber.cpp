/*
 * Tests the receivables reports over five fixed documents inserted once, with every date an offset
 * from the server date so the overdue, to-come and paid cases stay the same on any day. The grid
 * read by LeGradeReceber feeds LinhasRelatorioReceber. TFrmReceberImp::linhas turns its rows into
 * layout rows, and each layout's Definicao::monta prints them. The tests check totals, spreadsheet
 * cells and band texts along that path, then drive TFrmReceber end to end. Printed documents are
 * captured through the report output hook, which cleanup removes after every test.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/UnitFrmReceberImp.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/RelatorioReceber.h"
#include "routines/TextoValor.h"

#include <QAbstractItemModelTester>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>

// The receivables reports: the output a click gives, the insurer totals, the listing's cells, the three
// layouts (rows, totals, tax line, one PDF each) and the chart.
class TstRelatorioReceber : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Server date from DataServidor in initTestCase; doc and the expectations compute every date
    // from it.
    QDate m_hoje;
    // m_beta and m_beta2 are two clients with the same trade name BETA, so totals per trade name
    // add their amounts together.
    int m_zeta = 0, m_beta = 0, m_beta2 = 0;

    // Dates in the dd/MM/yyyy form used by the filter texts, titles and grid cells.
    static QString dt(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

    // Inserts a document due vencto days from m_hoje and emitted 30 days before that, with valor,
    // liquido and valoratraso all set to liquido. An empty pgto stores typed nulls in both pgto
    // and valorpago, so an unpaid document differs from one paid 0.
    int doc(const char* numero, int cliente, int vencto, double liquido, std::optional<int> pgto, double pago,
            int empresa, int vendedor, const char* obs) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (doc, cliente, tipo, emissao, vencto, valor, liquido, "
                           "valoratraso, pgto, valorpago, parc, empresa, nf, vendedor, obs) "
                           "VALUES (?, ?, 'OU', ?, ?, ?, ?, ?, ?, ?, 2, ?, 'AP1', ?, ?)"),
            {QString::fromLatin1(numero), cliente, m_hoje.addDays(vencto - 30), m_hoje.addDays(vencto),
             liquido, liquido, liquido,
             pgto ? QVariant(m_hoje.addDays(*pgto)) : QVariant(QMetaType(QMetaType::QDate)),
             pgto ? QVariant(pago) : QVariant(QMetaType(QMetaType::Double)), empresa, vendedor,
             QString::fromUtf8(obs)});
        return int(Sql::ultimoId());
    }

    // The grid as the search reads it: each document joined to its client, in code order, so D1 to
    // D5 are rows 0 to 4.
    static QList<LinhaReceber> grade() {
        SqlReceber s{QStringLiteral("where (D.cliente=C.codigo) order by D.cod"), {}};
        return LeGradeReceber(s);
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '5')"));
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ZETA SA', 'ZETA')"));
        m_zeta = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SA', 'BETA')"));
        m_beta = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA OUTRA SA', 'BETA')"));
        m_beta2 = int(Sql::ultimoId());
        Sql::executa(QStringLiteral(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'NORTE', 'NORTE', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, apelido) VALUES (70, 'V', "
                                    "'MARIA', 'MARIAZINHA')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_hoje = DataServidor();
        //  number  client   due  net   paid on  paid  branch seller obs
        doc("D1", m_zeta, -10, 100, {}, 0, 1, 70, "JOSÉ");
        // Seller 99 on D2 and seller 0 on D3 match no registered seller, so their seller texts
        // come out empty.
        doc("D2", m_beta, -5, 300, {}, 0, 2, 99, "ANA");
        doc("D3", m_beta2, 20, 50, {}, 0, 1, 0, "RUI");
        // D4 is a 400 document paid 410; D5 has a payment date but 0 paid.
        doc("D4", m_zeta, -40, 400, -35, 410, 1, 70, "LIA");
        doc("D5", m_beta, -60, 80, -50, 0, 2, 70, "BIA");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Removes a hook a form test installed, so later output cannot reach that test's finished
    // local list.
    void cleanup() { Relatorio::instalaSaida(nullptr); }

    void saida_data() {
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<bool>("quebrar");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("saida");
        using S = SaidaRelatorioReceber;
        // In these rows grouping wins over the spreadsheet, and the spreadsheet wins over
        // breaking. Breaking with option 3 gives the insurer break, option 3 alone the general
        // layout, and options 0 and 2 with no flags the list.
        QTest::newRow("agrupar e excel") << true << true << true << 3 << int(S::TotaisSeguradora);
        QTest::newRow("excel e quebrar") << false << true << true << 0 << int(S::Planilha);
        QTest::newRow("quebrar geral") << false << false << true << 3 << int(S::QuebraSeguradora);
        QTest::newRow("geral") << false << false << false << 3 << int(S::Geral);
        QTest::newRow("vencidas") << false << false << false << 0 << int(S::Lista);
        QTest::newRow("em aberto") << false << false << false << 2 << int(S::Lista);
    }
    void saida() {
        QFETCH(bool, agrupar);
        QFETCH(bool, excel);
        QFETCH(bool, quebrar);
        QFETCH(int, opcao);
        QFETCH(int, saida);
        QCOMPARE(int(EscolheSaidaRelatorio(agrupar, excel, quebrar, OpcaoPesquisaReceber(opcao))), saida);
    }

    // Insurer totals: the option's condition and title, the periods, the exact branch; one line per
    // trade name.
    void totaisSeguradora_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<bool>("pagamento");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("linhas");
        // Vencidas: open and due before today, D1 100 under ZETA and D2 300 under BETA.
        QTest::newRow("vencidas") << 0 << "" << false << "Relatório de Inadimplência por Seguradora"
                                  << "BETA=300,00;ZETA=100,00";
        // A vencer: only D3 is due after today, 50 under BETA.
        QTest::newRow("a vencer") << 1 << "" << false << "Relatório a Receber por Seguradora"
                                  << "BETA=50,00";
        // Em aberto adds both: BETA 300 + 50 = 350, ZETA 100.
        QTest::newRow("em aberto") << 2 << "" << false
                                   << "Relatório de Inadimplência e a Receber por Seguradora"
                                   << "BETA=350,00;ZETA=100,00";
        // Branch NORTE (code 2) holds D2 300 and D5 80, paid or not: 380 under BETA.
        QTest::newRow("geral filial")
            << 3 << "NORTE" << false << "Relatório Geral por Seguradora - Filial: NORTE"
            << "BETA=380,00";
        // Lowercase "norte" matches no branch exactly, so neither the filter nor the title
        // mentions a branch. That gives BETA 300 + 50 + 80 = 430 and ZETA 100 + 400 = 500.
        QTest::newRow("filial inexata") << 3 << "norte" << false << "Relatório Geral por Seguradora"
                                        << "BETA=430,00;ZETA=500,00";
        // Paid within the last 100 days: D4 paid 410 (ZETA) and D5 paid 0 (BETA). The lines sum
        // the paid amount, not the net.
        QTest::newRow("pagamento") << 3 << "" << true
                                   << "Relatório Geral por Seguradora - Pagamento em %1 à %2"
                                   << "BETA=0,00;ZETA=410,00";
    }
    void totaisSeguradora() {
        QFETCH(int, opcao);
        QFETCH(QString, filial);
        QFETCH(bool, pagamento);
        QFETCH(QString, titulo);
        QFETCH(QString, linhas);
        TextosFiltroReceber t;
        t.opcao = OpcaoPesquisaReceber(opcao);
        t.filial = filial;
        t.documento = QStringLiteral("NADA"); // the search's other filters do not apply
        t.tipo = QStringLiteral("DP");
        if (pagamento) {
            t.pagtoInicio = dt(m_hoje.addDays(-100));
            t.pagtoFim = dt(m_hoje);
            // The title repeats both period texts exactly as typed.
            titulo = titulo.arg(t.pagtoInicio, t.pagtoFim);
        }
        // The result holds either the totals or a refusal text; std::get on the wrong alternative
        // throws and fails the test.
        const auto r = TotaisPorSeguradora(t, m_hoje);
        const TotaisSeguradora& tot = std::get<TotaisSeguradora>(r);
        QCOMPARE(tot.titulo, titulo);
        QStringList l;
        for (const TotalSeguradora& x : tot.linhas)
            l << x.nome + QLatin1Char('=') + x.valor.formata();
        QCOMPARE(l.join(QLatin1Char(';')), linhas);
    }

    void totaisSeguradoraRecusas() {
        TextosFiltroReceber t;
        // A client code that is not a number is refused first.
        t.cliente = QStringLiteral("1x");
        QCOMPARE(std::get<QString>(TotaisPorSeguradora(t, m_hoje)), QStringLiteral("Cliente não Localizado"));
        t.cliente = QString::number(m_zeta);
        // An end date without a start date is refused.
        t.venctoFim = dt(m_hoje);
        QCOMPARE(std::get<QString>(TotaisPorSeguradora(t, m_hoje)), QStringLiteral("Data Inválida!"));
        // With due dates from -30 to 0, ZETA keeps only D1 (due -10), 100; D4, due -40, falls
        // outside.
        t.venctoInicio = dt(m_hoje.addDays(-30));
        const TotaisSeguradora tot = std::get<TotaisSeguradora>(TotaisPorSeguradora(t, m_hoje));
        QCOMPARE(tot.titulo, QStringLiteral("Relatório Geral por Seguradora - Vencimento em %1 à %2")
                                 .arg(t.venctoInicio, t.venctoFim));
        QCOMPARE(tot.linhas.size(), 1);
        QCOMPARE(tot.linhas.at(0).valor, Dinheiro::deDouble(100));
    }

    // The listing: title by option, headings, one row per grid row; paid columns only when paid.
    void listagem() {
        // D1 to D5 in grid order. Notes come from the document's obs and seller texts from the
        // seller's short name.
        const ListaRelatorioReceber linhas = LinhasRelatorioReceber(grade());
        QCOMPARE(linhas.size(), 5);
        QCOMPARE(linhas.at(0).obs, QStringLiteral("JOSÉ"));
        QCOMPARE(linhas.at(0).vendedor, QStringLiteral("MARIAZINHA"));
        QVERIFY(linhas.at(1).vendedor.isEmpty()); // unknown seller
        QMap<QPair<int, int>, QVariant> c;
        // Cells keyed by (row, column), both counted from 1: row 1 holds the title, row 3 the
        // headings and rows 4 onward the documents.
        for (const CelulaListagem& x : CelulasListagemReceber(OpcaoPesquisaReceber::EmAberto, linhas))
            c.insert({x.linha, x.coluna}, x.valor);
        QCOMPARE(c.value({1, 1}).toString(), QStringLiteral("Documentos à Receber - em Aberto"));
        QStringList titulos;
        for (int col = 1; col <= 10; ++col)
            titulos << c.value({3, col}).toString();
        QCOMPARE(titulos, (QStringList{"Seguradora", "Cliente", "Proposta", "Apólice", "Parcela", "Emissão",
                                       "Valor", "Vencto", "Pagamento", "Vlr Pago"}));
        QCOMPARE(c.value({4, 1}).toString(), QStringLiteral("ZETA"));
        // The Cliente column carries the document's note.
        QCOMPARE(c.value({4, 2}).toString(), QStringLiteral("JOSÉ"));
        QCOMPARE(c.value({4, 5}).toInt(), 2);
        QCOMPARE(c.value({4, 7}).toDouble(), 100.0);
        // Row 4 is D1, unpaid, so it has no payment cells. Row 7 is D4 with its payment date and
        // 410.
        QVERIFY(!c.contains({4, 9}));
        QCOMPARE(c.value({7, 9}).toDate(), m_hoje.addDays(-35));
        QCOMPARE(c.value({7, 10}).toDouble(), 410.0);
        QVERIFY(!c.contains({8, 9})); // paid 0: no payment columns
        // Five documents end at row 8.
        QVERIFY(!c.contains({9, 1}));
        // No rows: the title and the headings only.
        const QList<CelulaListagem> vazia = CelulasListagemReceber(OpcaoPesquisaReceber::Vencidas, {});
        // Title plus ten headings gives 11 cells.
        QCOMPARE(vazia.size(), 11);
        QCOMPARE(vazia.at(0).valor.toString(), QStringLiteral("Documentos à Receber - Vencidos"));
    }

    void titulos() {
        TextosFiltroReceber t;
        // The branch text goes into the title as given.
        t.filial = QStringLiteral("QUALQUER");
        t.emissaoInicio = QStringLiteral("01/03/2024");
        t.emissaoFim = QStringLiteral("31/03/2024");
        // A payment end without a start adds nothing to the title. Once both ends are set, the
        // received period prints each end as typed.
        t.pagtoFim = QStringLiteral("31/03/2024");
        QCOMPARE(TituloLayoutReceber(t, true),
                 QStringLiteral("Documentos à Receber - QUALQUER Emitidos em 01/03/2024 à 31/03/2024"));
        t.venctoInicio = QStringLiteral("01/04/2024");
        t.venctoFim = QStringLiteral("30/04/2024");
        t.pagtoInicio = QStringLiteral("05/04/2024");
        QCOMPARE(TituloLayoutReceber(t, true),
                 QStringLiteral(
                     "Documentos à Receber - QUALQUER Emitidos em 01/03/2024 à 31/03/2024 Vencimento em "
                     "01/04/2024 à 30/04/2024 Recebidos em 05/04/2024 à 31/03/2024"));
        // The to-come option shows its name and the branch but no periods.
        t.opcao = OpcaoPesquisaReceber::AVencer;
        QCOMPARE(TituloLayoutReceber(t, true), QStringLiteral("Documentos à Receber - à Vencer - QUALQUER"));
    }

    // The layouts: groups and sums, the seller, the tax line; each one to a PDF.
    void layouts() {
        using namespace Relatorio;
        const ListaRelatorioReceber linhas = LinhasRelatorioReceber(grade());
        // Rows out of insurer order: one insurer in two groups.
        const Linhas rows = TFrmReceberImp::linhas(linhas);
        const Documento quebra = TFrmReceberImp::quebraSeguradora(QStringLiteral("T")).monta(rows);
        const QList<BandaImpressa> grupos = quebra.bandas(TipoBanda::CabecalhoGrupo);
        QCOMPARE(grupos.size(), 4); // ZETA, BETA (D2, D3), ZETA, BETA
        QVERIFY(grupos.at(0).textos().contains(QStringLiteral("Nome do Cliente :")));
        const QList<BandaImpressa> subtotais = quebra.bandas(TipoBanda::RodapeGrupo);
        // The second group is BETA with D2 and D3: 300 + 50 = 350.
        QCOMPARE(subtotais.at(1).texto(QStringLiteral("Sub-Total:valor")), QStringLiteral("350,00"));
        // All five nets: 100 + 300 + 50 + 400 + 80 = 930.
        QCOMPARE(quebra.bandas(TipoBanda::Resumo).at(0).texto(QStringLiteral("Total Geral:valor")),
                 QStringLiteral("930,00"));
        QCOMPARE(quebra.papel, Papel::Carta);

        const Documento lista = TFrmReceberImp::lista(QStringLiteral("T")).monta(rows);
        const QList<BandaImpressa> det = lista.bandas(TipoBanda::Detalhe);
        QCOMPARE(det.at(0).texto(QStringLiteral("vendedor")), QStringLiteral("MARIAZINHA"));
        // D2's unregistered seller prints as empty text.
        QCOMPARE(det.at(1).texto(QStringLiteral("vendedor")), QString());
        QCOMPARE(det.at(0).texto(QStringLiteral("obs")), QStringLiteral("JOSÉ"));
        QVERIFY(lista.textos().contains(QStringLiteral("Total Geral . . . :")));
        QStringList cabecalho = lista.bandas(TipoBanda::CabecalhoColunas).at(0).textos();
        QCOMPARE(cabecalho, (QStringList{"Seguradora", "Vendedor(a)", "Cliente", "Proposta", "Apólice",
                                         "Parc", "Emissão", "Valor", "Vencto"}));

        // Without a tax the summary band has no tax item at all.
        const Documento semImposto = TFrmReceberImp::geral(QStringLiteral("T"), std::nullopt).monta(rows);
        QVERIFY(!semImposto.bandas(TipoBanda::Resumo).at(0).tem(QStringLiteral("qrperc")));
        // The tax applies to the paid total: 410 × 6.5% = 26.65, leaving 383.35.
        const Documento comImposto =
            TFrmReceberImp::geral(QStringLiteral("T"), Taxa::deDouble(6.5)).monta(rows);
        const BandaImpressa resumo = comImposto.bandas(TipoBanda::Resumo).at(0);
        QCOMPARE(resumo.texto(QStringLiteral("Total Geral:valorpago")), QStringLiteral("410,00"));
        QCOMPARE(resumo.texto(QStringLiteral("qrperc")), QStringLiteral("Imposto: 6,5% :"));
        QCOMPARE(resumo.texto(QStringLiteral("qrvlrperc")), QStringLiteral("26,65"));
        QCOMPARE(resumo.texto(QStringLiteral("qrvlrliq")), QStringLiteral("383,35"));
        QCOMPARE(comImposto.bandas(TipoBanda::CabecalhoColunas).at(0).textos(),
                 (QStringList{"Seguradora", "Proposta", "Apólice", "Parc", "Cliente", "Emissão", "Valor R$",
                              "Vencto", "Vlr Pago", "Pagto"}));

        const Documento totais = TFrmReceberImp::totaisSeguradora(QStringLiteral("T"))
                                     .monta(TFrmReceberImp::linhas(QList<TotalSeguradora>{
                                         {QStringLiteral("BETA"), Dinheiro::deDouble(10)}}));
        QTemporaryDir pasta;
        int n = 0;
        // Every layout must write its PDF; on failure the error text is shown.
        for (const Documento* d : {&quebra, &lista, &comImposto, &totais}) {
            QString erro;
            QVERIFY2(gravaPdf(*d, pasta.filePath(QStringLiteral("r%1.pdf").arg(++n)), &erro),
                     qPrintable(erro));
        }
        // No rows: headers and totals of zero.
        const Documento vazio = TFrmReceberImp::quebraSeguradora(QStringLiteral("T")).monta({});
        QCOMPARE(vazio.bandas(TipoBanda::Resumo).at(0).texto(QStringLiteral("Total Geral:valor")),
                 QStringLiteral("0,00"));
    }

    // The stored days late print as the whole number they are ("898", not "898,00"), beside the charges
    // as amounts. (The search grid shows no days column.)
    void atrasoEmDias() {
        using namespace Relatorio;
        // Sets values on D1 only; the scope guard puts back the nulls even if a check fails, since
        // other tests read D1.
        Sql::executa(QStringLiteral("UPDATE docreceber SET atraso = 898, juros1 = 26.94 WHERE doc = 'D1'"));
        const auto volta = qScopeGuard([] {
            Sql::executa(
                QStringLiteral("UPDATE docreceber SET atraso = NULL, juros1 = NULL WHERE doc = 'D1'"));
        });
        const Documento quebra = TFrmReceberImp::quebraSeguradora(QStringLiteral("T"))
                                     .monta(TFrmReceberImp::linhas(LinhasRelatorioReceber(grade()),
                                                                   TFrmReceberImp::colunasQuebra()));
        const BandaImpressa d1 = quebra.bandas(TipoBanda::Detalhe).at(0);
        QCOMPARE(d1.texto(QStringLiteral("doc")), QStringLiteral("D1"));
        QCOMPARE(d1.texto(QStringLiteral("atraso")), QStringLiteral("898"));
        QCOMPARE(d1.texto(QStringLiteral("juros1")), QStringLiteral("26,94"));
    }

    // Each layout's rows hold only the columns it prints, and print exactly what rows with every
    // column print; the grid's rows keep one copy of a repeated trade name.
    void linhasCompactas() {
        using namespace Relatorio;
        const QList<LinhaReceber> g = grade();
        // Equal constData pointers show the two rows share one buffer for the repeated trade name.
        QCOMPARE(g.at(0).nome, g.at(3).nome); // D1 and D4: ZETA
        QCOMPARE(g.at(0).nome.constData(), g.at(3).nome.constData());
        const ListaRelatorioReceber linhas = LinhasRelatorioReceber(g);
        QCOMPARE(linhas.grade().constData(), g.constData()); // the grid's rows, not a copy
        const Linhas todas = TFrmReceberImp::linhas(linhas);
        // A fixed instant, so both renderings print the same date and time.
        const QDateTime momento(m_hoje, QTime(10, 0));
        const auto textos = [](const Documento& d) {
            QStringList r;
            for (const Pagina& p : d.paginas)
                for (const BandaImpressa& b : p.bandas)
                    for (const Item& i : b.itens())
                        r << QStringLiteral("%1|%2|%3").arg(i.nome, i.texto).arg(i.ret.x());
            return r;
        };
        const struct {
            Definicao def;
            const QStringList& colunas;
        } casos[] = {
            {TFrmReceberImp::quebraSeguradora(QStringLiteral("T")), TFrmReceberImp::colunasQuebra()},
            {TFrmReceberImp::geral(QStringLiteral("T"), Taxa::deDouble(6.5)), TFrmReceberImp::colunasGeral()},
            {TFrmReceberImp::lista(QStringLiteral("T")), TFrmReceberImp::colunasLista()}};
        for (const auto& c : casos) {
            const Linhas compactas = TFrmReceberImp::linhas(linhas, c.colunas);
            QCOMPARE(compactas.size(), 5);
            QCOMPARE(compactas.at(0).size(), c.colunas.size());
            // The compact rows must really be narrower than the full ones, or matching output
            // would prove nothing.
            QVERIFY(c.colunas.size() < todas.at(0).size());
            QCOMPARE(textos(c.def.monta(compactas, momento)), textos(c.def.monta(todas, momento)));
        }
        // The amounts as the grid and the reports show them.
        QCOMPARE(todas.at(3).value(QStringLiteral("valorpago")).toDouble(), 410.0);
        // An unpaid document has a null paid amount, not 0.
        QVERIFY(todas.at(0).value(QStringLiteral("valorpago")).isNull());
    }

    // The layouts laid out over the grid's rows print what the report rows print, page by page; each
    // distinct note and seller is kept once.
    void documentoSobreAGrade() {
        using namespace Relatorio;
        const ListaRelatorioReceber linhas = LinhasRelatorioReceber(grade());
        QCOMPARE(linhas.at(0).vendedor, QStringLiteral("MARIAZINHA")); // D1, D4 and D5: seller 70
        QCOMPARE(linhas.at(0).vendedor.constData(), linhas.at(3).vendedor.constData());
        QCOMPARE(linhas.at(0).vendedor.constData(), linhas.at(4).vendedor.constData());
        QCOMPARE(linhas.at(1).vendedor, QString()); // seller 99: unknown
        QCOMPARE(linhas.at(2).vendedor, QString()); // no seller
        QCOMPARE(linhas.at(0).obs, QStringLiteral("JOSÉ"));
        QCOMPARE(linhas.at(4).obs, QStringLiteral("BIA"));
        const QDateTime momento(m_hoje, QTime(10, 0));
        const auto textos = [](const Documento& d) {
            QStringList r;
            for (const Pagina& p : d.paginas)
                for (const BandaImpressa& b : p.bandas)
                    for (const Item& i : b.itens())
                        r << QStringLiteral("%1|%2|%3|%4").arg(i.nome, i.texto).arg(i.ret.x()).arg(i.ret.y());
            return r;
        };
        const struct {
            Definicao def;
            const QStringList& colunas;
        } casos[] = {
            {TFrmReceberImp::quebraSeguradora(QStringLiteral("T")), TFrmReceberImp::colunasQuebra()},
            {TFrmReceberImp::geral(QStringLiteral("T"), Taxa::deDouble(6.5)), TFrmReceberImp::colunasGeral()},
            {TFrmReceberImp::lista(QStringLiteral("T")), TFrmReceberImp::colunasLista()}};
        for (const auto& c : casos) {
            const Documento esperado = c.def.monta(TFrmReceberImp::linhas(linhas, c.colunas), momento);
            // documento lays the layout out directly over the report rows, with no intermediate
            // copy of layout rows.
            const Documento sobreAGrade = TFrmReceberImp::documento(c.def, linhas, c.colunas, momento);
            QCOMPARE(sobreAGrade.paginas.size(), esperado.paginas.size());
            QCOMPARE(textos(sobreAGrade), textos(esperado));
            // The shared seller text must print wherever the layout has a seller column.
            QVERIFY(sobreAGrade.textos().contains(QStringLiteral("MARIAZINHA")) ||
                    !c.colunas.contains(QStringLiteral("vendedor")));
        }
    }

    // Notes and sellers are read a batch at a time, in whatever order the rows are asked for, each row
    // with its own; a copy of the list reads what the original did not.
    void notasEmLotes() {
        // Adds L1 to L1200 from seq_1_to_1200. The note is "NOTA" plus seq % 700, so notes repeat,
        // and every third document gets seller 70.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (doc, cliente, tipo, emissao, vencto, valor, liquido, "
                           "parc, empresa, vendedor, obs) "
                           "SELECT CONCAT('L', seq), ?, 'OU', ?, ?, seq, seq, 1, 1, "
                           "IF(seq % 3 = 0, 70, NULL), CONCAT('NOTA ', seq % 700) FROM seq_1_to_1200"),
            {m_zeta, m_hoje, m_hoje});
        // Deletes the added documents afterwards, even if a check fails.
        const auto limpa =
            qScopeGuard([] { Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE doc LIKE 'L%'")); });
        const QList<LinhaReceber> g = LeGradeReceber(
            SqlReceber{QStringLiteral("where (D.cliente=C.codigo) and D.doc LIKE 'L%' order by D.cod"), {}});
        QCOMPARE(g.size(), 1200);
        const ListaRelatorioReceber linhas = LinhasRelatorioReceber(g);
        const ListaRelatorioReceber copia = linhas;
        // The indices are out of order and lie on both sides of 500, so rows are asked for across
        // several batches and not front to back.
        for (const qsizetype i : {qsizetype(1150), qsizetype(3), qsizetype(620), qsizetype(499),
                                  qsizetype(500), qsizetype(1199)}) {
            const int seq = g.at(i).doc.mid(1).toInt();
            // Odd indices read through the copy and even ones through the original, so each list
            // reads rows the other has not.
            const ListaRelatorioReceber& lista = i % 2 ? copia : linhas;
            QCOMPARE(lista.at(i).obs, QStringLiteral("NOTA %1").arg(seq % 700));
            QCOMPARE(lista.at(i).vendedor, seq % 3 == 0 ? QStringLiteral("MARIAZINHA") : QString());
            // Each report row refers to the grid row itself, not a copy of it.
            QCOMPARE(&lista.at(i).linha, &g.at(i));
        }
        // A note repeated down the list is one text.
        const auto nota = [&g](qsizetype i) { return g.at(i).doc.mid(1).toInt() % 700; };
        qsizetype outra = 1;
        while (nota(outra) != nota(0))
            ++outra;
        QCOMPARE(linhas.at(0).obs.constData(), copia.at(outra).obs.constData());
    }

    // The grid's cells: texts of the amounts and dates, empty where the document has none.
    void celulasDaGrade() {
        DocReceberGeral m;
        // Checks the model's consistency on every change and reports failures through QtTest.
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.defineLinhas(grade(), SqlReceber{}, m_hoje);
        QCOMPARE(m.rowCount(), 5);
        const auto linha = [&m](int r) {
            QStringList l;
            for (int c = 0; c < m.columnCount(); ++c)
                l << m.index(r, c).data().toString();
            return l;
        };
        // Unpaid: the payment date and paid amount cells are empty.
        QCOMPARE(linha(0), (QStringList{"ZETA", "D1", "AP1", dt(m_hoje.addDays(-40)), "100,00",
                                        dt(m_hoje.addDays(-10)), "", ""}));
        QCOMPARE(linha(3), (QStringList{"ZETA", "D4", "AP1", dt(m_hoje.addDays(-70)), "400,00",
                                        dt(m_hoje.addDays(-40)), dt(m_hoje.addDays(-35)), "410,00"}));
        // D5 was paid 0 and shows 0,00, unlike the empty cell of an unpaid document.
        QCOMPARE(m.index(4, 7).data().toString(), QStringLiteral("0,00"));
        // D1, open and overdue, in red; D4, paid, in blue.
        QCOMPARE(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m.index(3, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        // valor gives the raw value behind a cell, null where nothing was paid.
        QCOMPARE(m.valor(3, QStringLiteral("valorpago")).toDouble(), 410.0);
        QVERIFY(m.valor(0, QStringLiteral("valorpago")).isNull());
    }

    // "Re&latório" on the form: the general layout with the tax stored first, the insurer totals.
    void relatorioDoFormulario() {
        RoteiroTeste roteiro;
        QList<Relatorio::Documento> vistos;
        Relatorio::instalaSaida([&](const Relatorio::Documento& d, Relatorio::Destino) { vistos << d; });
        TFrmReceber f(nullptr, m_ctx);
        f.show();
        f.PageControl1->setCurrentWidget(f.tabConsulta);
        // "D" as the document filter finds D1 to D5.
        f.eddoc->setText(QStringLiteral("D"));
        f.btconsultar->click();
        QCOMPARE(f.docReceberGeral()->rowCount(), 5);
        // The 10% tax is stored before printing, as PercentualImposto then reads. The general
        // layout's tax is 10% of the 410 paid, 41,00.
        f.edimposto->setText(QStringLiteral("10"));
        f.SpeedButton1->click();
        QCOMPARE(vistos.size(), 1);
        QCOMPARE(PercentualImposto().paraDouble(), 10.0);
        QCOMPARE(vistos.at(0).bandas(Relatorio::TipoBanda::Resumo).at(0).texto(QStringLiteral("qrvlrperc")),
                 QStringLiteral("41,00"));
        // With grouping checked, the same button prints the insurer totals.
        f.chagrupar->setChecked(true);
        f.SpeedButton1->click();
        QCOMPARE(vistos.size(), 2);
        QVERIFY(vistos.at(1).textos().contains(QStringLiteral("Relatório Geral por Seguradora")));
        // The grid keeps the search's rows.
        QCOMPARE(f.docReceberGeral()->rowCount(), 5);
        QCOMPARE(roteiro.quantidade(), 0);
        // Puts the stored tax back to 0 for the tests that follow.
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 0"));
    }

    void barras() {
        // Shares of geral + pago + receber = 3000: 1500 is 50.0%, 1000 is 33.3% and 500 is 16.7%,
        // compared one decimal deep by scaling by 10 and rounding.
        const BarrasReceber b =
            CalculaBarrasReceber(Dinheiro::deDouble(1500), Dinheiro::deDouble(1000), Dinheiro::deDouble(500));
        QCOMPARE(b.totalReceber, Dinheiro::deDouble(500));
        QCOMPARE(qRound(b.percentual(0) * 10), 500);
        QCOMPARE(qRound(b.percentual(1) * 10), 333);
        QCOMPARE(qRound(b.percentual(2) * 10), 167);
        // When all three amounts are zero, every share is 0.
        const BarrasReceber zero = CalculaBarrasReceber(Dinheiro(), Dinheiro(), Dinheiro());
        QCOMPARE(zero.percentual(0), 0.0);
    }

    // "G&erar": the period's bars, the title; one date empty keeps the chart; no documents: zeros.
    void grafico() {
        RoteiroTeste roteiro;
        TFrmReceber f(nullptr, m_ctx);
        f.show();
        f.mevenctoinicial->setText(dt(m_hoje.addDays(-45)));
        f.mevenctofinal->setText(dt(m_hoje));
        f.SpeedButton3->click();
        // Due in the period: D1 100, D2 300, D4 400 (paid 410), D5 is older. Still to receive is what
        // D1 and D2 owe, not 800 - 410.
        QCOMPARE(f.barras().totalGeral, Dinheiro::deDouble(800));
        QCOMPARE(f.barras().totalPago, Dinheiro::deDouble(410));
        // 400 is D1 100 plus D2 300.
        QCOMPARE(f.barras().totalReceber, Dinheiro::deDouble(400));
        QChart* c = f.Chart1->chart();
        const QString titulo = QStringLiteral("Gráfico - Documentos à Receber no Périodo de : ") +
                               f.mevenctoinicial->text() + QStringLiteral(" à ") + f.mevenctofinal->text();
        QCOMPARE(c->title(), titulo);
        // One bar per series, each written with its share of the three.
        const auto barras = [c] {
            QList<QBarSet*> r;
            for (QAbstractSeries* s : c->series()) {
                auto* serie = qobject_cast<QBarSeries*>(s);
                if (serie && serie->count() == 1)
                    r << serie->barSets().first();
            }
            return r;
        };
        const auto marcas = [c] {
            QStringList r;
            for (QAbstractSeries* s : c->series()) {
                auto* serie = qobject_cast<QBarSeries*>(s);
                if (serie && serie->isLabelsVisible())
                    r << serie->labelsFormat();
            }
            return r;
        };
        QCOMPARE(barras().size(), 3);
        // Total in green, paid in blue, to receive in red.
        QCOMPARE(barras().at(0)->color(), QColor(0x00, 0x80, 0x40));
        QCOMPARE(barras().at(1)->color(), QColor(Qt::blue));
        QCOMPARE(barras().at(2)->color(), QColor(Qt::red));
        QCOMPARE(barras().at(2)->at(0), 400.0);
        QCOMPARE(barras().at(0)->label(), QStringLiteral("Total Geral (800,00)"));
        // For example, 410 / 1610 = 0.2547, written with a decimal comma as 25,5%.
        QCOMPARE(marcas(), (QStringList{"49,7%", "25,5%", "24,8%"})); // of 800 + 410 + 400
        // The amounts' axis writes "#,##0.00".
        QVERIFY(c->localizeNumbers());
        QCOMPARE(c->locale(), QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto* eixo = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(0));
        QVERIFY(eixo);
        QCOMPARE(eixo->labelFormat(), QStringLiteral("%.2f"));
        // One client.
        f.edclienteII->setText(QString::number(m_zeta));
        f.SpeedButton3->click();
        QCOMPARE(f.barras().totalGeral, Dinheiro::deDouble(500));
        QCOMPARE(barras().size(), 3); // the bars replace the previous ones
        // One date empty: the chart stays.
        f.mevenctofinal->clear();
        // With one date missing the button leaves the chart as it was, previous title included.
        f.SpeedButton3->click();
        QCOMPARE(c->title(), titulo);
        // A period without documents: three bars of 0.
        f.edclienteII->clear();
        f.mevenctoinicial->setText(QStringLiteral("01/01/2001"));
        f.mevenctofinal->setText(QStringLiteral("31/01/2001"));
        // January 2001 holds no document, so all three amounts and shares are zero.
        f.SpeedButton3->click();
        QCOMPARE(barras().size(), 3);
        for (QBarSet* s : barras())
            QCOMPARE(s->at(0), 0.0);
        QCOMPARE(marcas(), (QStringList{"0,0%", "0,0%", "0,0%"}));
        // The search's to-come total is its own.
        QCOMPARE(f.totalAVencer(), Dinheiro());
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstRelatorioReceber)
#include "tst_relatorioreceber.moc"
