/*
 * Runs the receivables search ExecutaPesquisaReceber against seven documents inserted once in
 * initTestCase. Every date in them is a day offset from the server date, so the split between
 * overdue and not yet due is the same on any day. combinacoes_data builds one FiltrosReceber per
 * row, each starting from a filter with only the option set. combinacoes then checks whether the
 * search ran, the document numbers in list order and the five label texts as rebuilt by rotulos().
 * encargos checks the charge fields and the charge update, and leFiltros checks how
 * LeFiltrosReceber turns typed texts into a filter or an error text.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"

// The receivables search: every filter combination of the four options on a small fixture, checked by
// the documents listed (in order) and the five totals labels; reading the typed filters.
Q_DECLARE_METATYPE(FiltrosReceber)

namespace {

// Labels after a search, as the form leaves them: all emptied, then written in order.
QStringList rotulos(const ResultadoPesquisaReceber& r) {
    // Five empty strings, one per label: vencidos, à vencer, em aberto, liquidados, total. A label
    // the result never writes stays empty, which is how the expected lists show an unused label.
    QStringList l(5);
    // Each pair is (label index, text); a later pair for the same index overwrites an earlier one.
    for (const auto& par : r.rotulos)
        l[int(par.first)] = par.second;
    return l;
}

} // namespace

class TstPesquisaReceber : public QObject {
    Q_OBJECT

    QDate m_hoje;
    // Client ids from the two INSERTs in initTestCase. QtTest runs initTestCase before any data
    // function, so combinacoes_data reads them already set.
    int m_zeta = 0, m_beta = 0;

    // A document; `pgto` and `valorpago` only for a settled one.
    void doc(const char* numero, int cliente, const char* tipo, int emissao, int vencto, double liquido,
             std::optional<int> pgto, double valorpago, int parc, int empresa, const char* nf,
             const char* docorigem = nullptr) {
        // valor, liquido and valoratraso all receive the net amount. Emission, due and payment
        // dates are day offsets from m_hoje. An absent pgto, nf or docorigem is bound as a typed
        // null QVariant, which gives the column SQL NULL.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (doc, cliente, tipo, emissao, vencto, valor, liquido, "
                           "valoratraso, pgto, valorpago, parc, empresa, nf, docorigem) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(numero), cliente, QString::fromLatin1(tipo), m_hoje.addDays(emissao),
             m_hoje.addDays(vencto), liquido, liquido, liquido,
             pgto ? QVariant(m_hoje.addDays(*pgto)) : QVariant(QMetaType(QMetaType::QDate)),
             pgto ? QVariant(valorpago) : QVariant(QMetaType(QMetaType::Double)), parc, empresa,
             nf ? QVariant(QString::fromLatin1(nf)) : QVariant(QMetaType(QMetaType::QString)),
             docorigem ? QVariant(QString::fromLatin1(docorigem)) : QVariant(QMetaType(QMetaType::QString))});
    }

    // A defined period from today+de to today+ate. For example, periodo(-12, -8) covers the due
    // date of 123-1 (-10) and of no other document.
    PeriodoReceber periodo(int de, int ate) const { return {true, m_hoje.addDays(de), m_hoje.addDays(ate)}; }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ZETA's id is read right after its insert, and BETA's likewise after its own.
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ZETA SEGUROS', 'ZETA')"));
        m_zeta = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SEGUROS', 'BETA')"));
        m_beta = int(Sql::ultimoId());
        // Branch 2 'NORTE' is what leFiltros expects the text 'NORTE' to resolve to.
        Sql::executa(QStringLiteral(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'NORTE', 'NORTE', 'S')"));
        // m_hoje must be set before doc() runs, since every fixture date is an offset from it.
        m_hoje = DataServidor();
        //   number   client  type em    due   net      paid  paid value parc branch policy invoice
        doc("123-1", m_zeta, "OU", -40, -10, 100, {}, 0, 1, 1, "AP1");
        doc("123-2", m_zeta, "OU", -40, 20, 200, {}, 0, 2, 1, "AP1");
        doc("124-1", m_beta, "DP", -40, -5, 300, {}, 0, 3, 2, "AP2");
        // Paid 410 against a net of 400. Totals read from paid values (410 + 50 = 460 with 127-1)
        // therefore differ from totals read from net values (400 + 50 = 450).
        doc("125-1", m_beta, "OU", -100, -60, 400, -55, 410, 1, 1, "BP9", "FAT1");
        doc("126-1", m_zeta, "DP", -10, 5, 1234.56, {}, 0, 4, 2, nullptr);
        doc("127-1", m_beta, "OU", -200, -150, 50, -140, 50, 5, 2, nullptr, "FAT1");
        doc("128-1", m_beta, "OU", -20, 10, 70, {}, 0, 1, 1, "AP_X");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Row names give the option (V, AV, EA, G) and the filters set: E emissão, V vencimento, P
    // pagamento, C cliente, T tipo.
    void combinacoes_data() {
        QTest::addColumn<FiltrosReceber>("filtros");
        QTest::addColumn<bool>("executa");
        QTest::addColumn<QStringList>("docs");
        QTest::addColumn<QStringList>("rotulos"); // vencidos, à vencer, em aberto, liquidados, total

        using O = OpcaoPesquisaReceber;
        // f starts a row from a default filter with only the option set. Rows that assign x
        // without f deliberately build on the previous row.
        const auto f = [](O opcao) {
            FiltrosReceber x;
            x.opcao = opcao;
            return x;
        };
        // Labels in the same order as rotulos(): overdue, to fall due, open, settled, total.
        const auto L = [](const char* v, const char* a, const char* ab, const char* l, const char* t) {
            return QStringList{QString::fromUtf8(v), QString::fromUtf8(a), QString::fromUtf8(ab),
                               QString::fromUtf8(l), QString::fromUtf8(t)};
        };
        FiltrosReceber x;

        // Vencidas.
        x = f(O::Vencidas);
        // With a document number set, the other filters are not read: the tipo, branch, parcel and
        // emission set here would each exclude 123-1, yet it lists. Its value then goes to the
        // total label instead of the overdue one.
        x.documento = "123";
        x.tipo = "DP";
        x.filial = 2;
        x.parcela = 1;
        x.emissao = periodo(-300, -200);
        QTest::newRow("V documento ignora o resto")
            << x << true << QStringList{"123-1"} << L("", "", "", "", "100,00");
        x = f(O::Vencidas);
        x.apolice = "AP";
        QTest::newRow("V apólice") << x << true << QStringList{"123-1", "124-1"}
                                   << L("", "", "", "", "400,00");
        QTest::newRow("V sem filtro")
            << f(O::Vencidas) << true << QStringList{"123-1", "124-1"} << L("400,00", "", "", "", "");
        x = f(O::Vencidas);
        // The overdue option does not read a payment period, so the same two rows list as with no
        // filter.
        x.pagamento = periodo(-300, 0);
        QTest::newRow("V só pagamento")
            << x << true << QStringList{"123-1", "124-1"} << L("400,00", "", "", "", "");
        x = f(O::Vencidas);
        x.tipo = "DP";
        QTest::newRow("V tipo") << x << true << QStringList{"124-1"} << L("300,00", "", "", "", "");
        x = f(O::Vencidas);
        x.cliente = m_zeta;
        QTest::newRow("V seguradora") << x << true << QStringList{"123-1"} << L("100,00", "", "", "", "");
        x = f(O::Vencidas);
        x.vencimento = periodo(-12, -8);
        QTest::newRow("V vencimento") << x << true << QStringList{"123-1"} << L("100,00", "", "", "", "");
        x = f(O::Vencidas);
        x.emissao = periodo(-41, -39);
        x.cliente = m_beta;
        x.filial = 2;
        QTest::newRow("V emissão seguradora filial")
            << x << true << QStringList{"124-1"} << L("300,00", "", "", "", "");
        x = f(O::Vencidas);
        // parcela without parcelaMaior keeps parcels below the number: 123-1 (parcel 1) stays and
        // 124-1 (parcel 3) goes.
        x.parcela = 2;
        QTest::newRow("V parcela < 2") << x << true << QStringList{"123-1"} << L("100,00", "", "", "", "");
        x = f(O::Vencidas);
        // parcelaMaior keeps parcels above the number. The only overdue OU row is 123-1 with
        // parcel 1, so nothing lists, although the search ran.
        x.parcela = 1;
        x.parcelaMaior = true;
        x.tipo = "OU";
        QTest::newRow("V nada vencido") << x << true << QStringList{} << L("", "", "", "", "");

        // À Vencer.
        x = f(O::AVencer);
        // The prefix '12' matches all three rows not yet due. They list as 123-2, 128-1, 126-1, an
        // order different from the unfiltered row below.
        x.documento = "12";
        QTest::newRow("AV documento")
            << x << true << QStringList{"123-2", "128-1", "126-1"} << L("", "", "", "", "1.504,56");
        x = f(O::AVencer);
        // The underscore is matched literally. 'AP_' lists 128-1 (AP_X) but not 123-2 (AP1), which
        // an SQL LIKE wildcard '_' would also match.
        x.apolice = "AP_";
        QTest::newRow("AV apólice com _ literal")
            << x << true << QStringList{"128-1"} << L("", "", "", "", "70,00");
        QTest::newRow("AV sem filtro") << f(O::AVencer) << true << QStringList{"126-1", "128-1", "123-2"}
                                       << L("", "1.504,56", "", "", "");
        x = f(O::AVencer);
        x.pagamento = periodo(-300, 0);
        // A payment period alone is no combination for this option: executou is false and nothing
        // lists.
        QTest::newRow("AV pagamento: nada") << x << false << QStringList{} << L("", "", "", "", "");
        x = f(O::AVencer);
        x.cliente = m_zeta;
        x.parcela = 3; // not read by the combination C
        QTest::newRow("AV C") << x << true << QStringList{"126-1", "123-2"} << L("", "1.434,56", "", "", "");
        x = f(O::AVencer);
        x.cliente = m_zeta;
        // With the client confirmed, client plus type is no combination, so the search does not
        // run.
        x.clienteConfirmado = true;
        x.tipo = "DP";
        QTest::newRow("AV C T: nada") << x << false << QStringList{} << L("", "", "", "", "");
        x = f(O::AVencer);
        x.tipo = "DP";
        // The type combination ignores parcela as well: 126-1 has parcel 4 and still lists.
        x.parcela = 2;
        QTest::newRow("AV T") << x << true << QStringList{"126-1"} << L("", "1.234,56", "", "", "");
        x = f(O::AVencer);
        x.vencimento = periodo(0, 30);
        // The due period does read parcela. 126-1 (parcel 4) is dropped, leaving 70 + 200 =
        // 270,00.
        x.parcela = 3;
        QTest::newRow("AV V com parcela")
            << x << true << QStringList{"128-1", "123-2"} << L("", "270,00", "", "", "");
        x = f(O::AVencer);
        x.emissao = periodo(-50, 0);
        QTest::newRow("AV E") << x << true << QStringList{"126-1", "128-1", "123-2"}
                              << L("", "1.504,56", "", "", "");
        // Builds on the previous x (emission -50..0), now with due 0..8, which only 126-1 (due +5)
        // meets.
        x.vencimento = periodo(0, 8);
        QTest::newRow("AV E V") << x << true << QStringList{"126-1"} << L("", "1.234,56", "", "", "");
        // The confirmed client BETA empties the list, since 126-1 belongs to ZETA; the search
        // still runs.
        x.cliente = m_beta;
        x.clienteConfirmado = true;
        QTest::newRow("AV E V C") << x << true << QStringList{} << L("", "", "", "", "");
        x = f(O::AVencer);
        x.emissao = periodo(-50, 0);
        x.vencimento = periodo(0, 30);
        x.tipo = "OU";
        QTest::newRow("AV E V T") << x << true << QStringList{"128-1", "123-2"}
                                  << L("", "270,00", "", "", "");
        x = f(O::AVencer);
        x.vencimento = periodo(0, 30);
        x.cliente = m_zeta;
        x.clienteConfirmado = true;
        QTest::newRow("AV V C") << x << true << QStringList{"126-1", "123-2"}
                                << L("", "1.434,56", "", "", "");
        x = f(O::AVencer);
        x.emissao = periodo(-50, 0);
        x.cliente = m_zeta;
        x.clienteConfirmado = true;
        QTest::newRow("AV E C por emissão")
            << x << true << QStringList{"123-2", "126-1"} << L("", "1.434,56", "", "", "");
        // quebrar changes only the order. Above, the rows list by emission: 123-2 at -40 before
        // 126-1 at -10. Here they list by due date: 126-1 at +5 before 123-2 at +20.
        x.quebrar = true;
        QTest::newRow("AV E C quebrada: vencimento")
            << x << true << QStringList{"126-1", "123-2"} << L("", "1.434,56", "", "", "");
        x = f(O::AVencer);
        x.emissao = periodo(-50, 0);
        x.cliente = m_zeta; // name not confirmed: the combination E
        QTest::newRow("AV E C sem nome = E")
            << x << true << QStringList{"126-1", "128-1", "123-2"} << L("", "1.504,56", "", "", "");
        x = f(O::AVencer);
        x.vencimento = periodo(0, 30);
        x.tipo = "DP";
        QTest::newRow("AV V T") << x << true << QStringList{"126-1"} << L("", "1.234,56", "", "", "");

        // Em Aberto.
        x = f(O::EmAberto);
        // Em aberto spreads the rows over three labels: 123-1 is overdue with 100, 123-2 falls due
        // with 200, and open is their sum, 300.
        x.documento = "123";
        QTest::newRow("EA documento")
            << x << true << QStringList{"123-1", "123-2"} << L("100,00", "200,00", "300,00", "", "");
        x.documento = "126";
        QTest::newRow("EA documento só a vencer")
            << x << true << QStringList{"126-1"} << L("", "1.234,56", "1.234,56", "", "");
        x = f(O::EmAberto);
        x.apolice = "AP2";
        QTest::newRow("EA apólice") << x << true << QStringList{"124-1"} << L("300,00", "", "300,00", "", "");
        QTest::newRow("EA sem filtro")
            << f(O::EmAberto) << true << QStringList{"123-1", "124-1", "126-1", "128-1", "123-2"}
            << L("400,00", "1.504,56", "1.904,56", "", "");
        x = f(O::EmAberto);
        x.filial = 2;
        QTest::newRow("EA filial") << x << true << QStringList{"124-1", "126-1"}
                                   << L("300,00", "1.234,56", "1.534,56", "", "");
        x = f(O::EmAberto);
        // As with À Vencer, a payment period alone does not run the search.
        x.pagamento = periodo(-300, 0);
        QTest::newRow("EA pagamento: nada") << x << false << QStringList{} << L("", "", "", "", "");
        x = f(O::EmAberto);
        x.cliente = m_zeta;
        // Unlike AV C, this combination reads parcela: a parcel below 2 keeps only 123-1.
        x.parcela = 2;
        QTest::newRow("EA C com parcela")
            << x << true << QStringList{"123-1"} << L("100,00", "", "100,00", "", "");
        // Here client with type is refused even without clienteConfirmado.
        x.tipo = "OU";
        QTest::newRow("EA C T: nada") << x << false << QStringList{} << L("", "", "", "", "");
        x = f(O::EmAberto);
        x.tipo = "OU";
        QTest::newRow("EA T") << x << true << QStringList{"123-1", "128-1", "123-2"}
                              << L("100,00", "270,00", "370,00", "", "");
        x = f(O::EmAberto);
        x.vencimento = periodo(-20, 30);
        // Due -20..30 with a parcel below 3 drops 124-1 (parcel 3) and 126-1 (parcel 4).
        x.parcela = 3;
        QTest::newRow("EA V com parcela")
            << x << true << QStringList{"123-1", "128-1", "123-2"} << L("100,00", "270,00", "370,00", "", "");
        x = f(O::EmAberto);
        x.emissao = periodo(-41, -39);
        x.parcela = 2; // not read by E
        QTest::newRow("EA E") << x << true << QStringList{"123-1", "124-1", "123-2"}
                              << L("400,00", "200,00", "600,00", "", "");
        // Builds on EA E: due -20..0 drops 123-2, which is due at +20.
        x.vencimento = periodo(-20, 0);
        QTest::newRow("EA E V") << x << true << QStringList{"123-1", "124-1"}
                                << L("400,00", "", "400,00", "", "");
        x.cliente = m_beta;
        QTest::newRow("EA E V C") << x << true << QStringList{"124-1"} << L("300,00", "", "300,00", "", "");
        x = f(O::EmAberto);
        x.emissao = periodo(-41, -39);
        x.vencimento = periodo(-20, 30);
        x.tipo = "OU";
        QTest::newRow("EA E V T") << x << true << QStringList{"123-1", "123-2"}
                                  << L("100,00", "200,00", "300,00", "", "");
        x = f(O::EmAberto);
        x.vencimento = periodo(-20, 30);
        x.cliente = m_beta;
        // BETA's open rows in the due range are 124-1 (parcel 3) and 128-1 (parcel 1); a parcel
        // below 2 leaves 128-1.
        x.parcela = 2;
        QTest::newRow("EA V C com parcela")
            << x << true << QStringList{"128-1"} << L("", "70,00", "70,00", "", "");
        x = f(O::EmAberto);
        x.emissao = periodo(-50, 0);
        x.cliente = m_zeta;
        QTest::newRow("EA E C") << x << true << QStringList{"123-1", "126-1", "123-2"}
                                << L("100,00", "1.434,56", "1.534,56", "", "");
        x = f(O::EmAberto);
        x.vencimento = periodo(-20, 30);
        x.tipo = "DP";
        QTest::newRow("EA V T") << x << true << QStringList{"124-1", "126-1"}
                                << L("300,00", "1.234,56", "1.534,56", "", "");

        // Geral.
        x = f(O::Geral);
        // Payment -60..-50 catches 125-1, paid at -55. The settled label reads the paid value 410,
        // not the net 400.
        x.pagamento = periodo(-60, -50);
        QTest::newRow("G P") << x << true << QStringList{"125-1"} << L("", "", "", "410,00", "");
        x.pagamento = periodo(-300, 0);
        // The paid rows are 125-1 (parcel 1) and 127-1 (parcel 5); below 5 keeps 125-1.
        x.parcela = 5;
        QTest::newRow("G P com parcela") << x << true << QStringList{"125-1"} << L("", "", "", "410,00", "");
        x.parcela.reset();
        // Without parcela both list in payment order, 127-1 (paid at -140) before 125-1 (-55).
        // Settled is 50 + 410 = 460,00.
        QTest::newRow("G P ordem pagamento")
            << x << true << QStringList{"127-1", "125-1"} << L("", "", "", "460,00", "");
        x.cliente = m_beta;
        x.parcela = 5; // not read by P C
        QTest::newRow("G P C") << x << true << QStringList{"127-1", "125-1"} << L("", "", "", "460,00", "");
        x = f(O::Geral);
        x.pagamento = periodo(-300, 0);
        // No settled DP exists: the search runs and lists nothing.
        x.tipo = "DP";
        QTest::newRow("G P T") << x << true << QStringList{} << L("", "", "", "", "");
        x = f(O::Geral);
        x.emissao = periodo(-41, -39);
        x.documento = "999";
        QTest::newRow("G E ignora documento")
            << x << true << QStringList{"123-1", "124-1", "123-2"} << L("", "", "", "", "600,00");
        // quebrar changes only the order of the same three rows.
        x.quebrar = true;
        QTest::newRow("G E quebrada")
            << x << true << QStringList{"124-1", "123-1", "123-2"} << L("", "", "", "", "600,00");
        x = f(O::Geral);
        x.emissao = periodo(-41, -39);
        x.cliente = m_beta;
        QTest::newRow("G E C") << x << true << QStringList{"124-1"} << L("", "", "", "", "300,00");
        x = f(O::Geral);
        // Emission, payment and client together put the amount in the total label, summed from net
        // values: 400 + 50 = 450,00.
        x.emissao = periodo(-300, 0);
        x.pagamento = periodo(-300, 0);
        x.cliente = m_beta;
        QTest::newRow("G E P C") << x << true << QStringList{"127-1", "125-1"} << L("", "", "", "", "450,00");
        x = f(O::Geral);
        x.emissao = periodo(-41, -39);
        x.tipo = "DP";
        QTest::newRow("G E T") << x << true << QStringList{"124-1"} << L("", "", "", "", "300,00");
        x = f(O::Geral);
        x.vencimento = periodo(-12, 25);
        QTest::newRow("G V") << x << true << QStringList{"123-1", "124-1", "126-1", "128-1", "123-2"}
                             << L("", "", "", "", "1.904,56");
        x.parcela = 3;
        // Of the five rows due -12..25, only 126-1 has a parcel above 3.
        x.parcelaMaior = true;
        QTest::newRow("G V parcela > 3")
            << x << true << QStringList{"126-1"} << L("", "", "", "", "1.234,56");
        x = f(O::Geral);
        x.vencimento = periodo(-12, 25);
        x.cliente = m_zeta;
        QTest::newRow("G V C") << x << true << QStringList{"123-1", "126-1", "123-2"}
                               << L("", "", "", "", "1.534,56");
        x = f(O::Geral);
        x.vencimento = periodo(-12, 25);
        x.tipo = "DP";
        QTest::newRow("G V T") << x << true << QStringList{"124-1", "126-1"} << L("", "", "", "", "1.534,56");
        x = f(O::Geral);
        x.emissao = periodo(-41, -39);
        x.vencimento = periodo(-12, 0);
        QTest::newRow("G E V") << x << true << QStringList{"123-1", "124-1"} << L("", "", "", "", "400,00");
        x = f(O::Geral);
        x.emissao = periodo(-300, 0);
        x.vencimento = periodo(-300, 0);
        x.pagamento = periodo(-300, 0);
        QTest::newRow("G E V P") << x << true << QStringList{"127-1", "125-1"} << L("", "", "", "", "450,00");
        // Adding ZETA empties the list, since both settled rows belong to BETA.
        x.cliente = m_zeta;
        QTest::newRow("G E V P C") << x << true << QStringList{} << L("", "", "", "", "");
        x = f(O::Geral);
        x.emissao = periodo(-41, -39);
        x.vencimento = periodo(-12, 25);
        x.cliente = m_zeta;
        QTest::newRow("G E V C") << x << true << QStringList{"123-1", "123-2"} << L("", "", "", "", "300,00");
        x.cliente.reset();
        x.tipo = "OU";
        QTest::newRow("G E V T") << x << true << QStringList{"123-1", "123-2"} << L("", "", "", "", "300,00");
        x = f(O::Geral);
        // BETA alone fills all five labels. Overdue is 124-1 with 300, to fall due is 128-1 with
        // 70, open is 370, settled is 400 + 50 = 450 by net, and the total is 300 + 70 + 450 =
        // 820.
        x.cliente = m_beta;
        QTest::newRow("G C: cinco totais") << x << true << QStringList{"127-1", "125-1", "124-1", "128-1"}
                                           << L("300,00", "70,00", "370,00", "450,00", "820,00");
        // Branch 2 keeps 124-1 and 127-1: open 300, settled 50, total 350.
        x.filial = 2;
        QTest::newRow("G C filial") << x << true << QStringList{"127-1", "124-1"}
                                    << L("300,00", "", "300,00", "50,00", "350,00");
        x = f(O::Geral);
        x.tipo = "DP";
        // A type alone does not run the general search.
        QTest::newRow("G só tipo: nada") << x << false << QStringList{} << L("", "", "", "", "");
        // With both fatura and apólice set, the fatura wins: the two FAT1 rows list, not the AP
        // ones.
        x.fatura = "FAT1";
        x.apolice = "AP";
        QTest::newRow("G fatura antes da apólice")
            << x << true << QStringList{"127-1", "125-1"} << L("", "", "", "", "450,00");
        x = f(O::Geral);
        x.documento = "123";
        // The document wins over the fatura: the 123 rows list, not the FAT1 ones.
        x.fatura = "FAT1";
        QTest::newRow("G documento") << x << true << QStringList{"123-1", "123-2"}
                                     << L("", "", "", "", "300,00");
        x = f(O::Geral);
        x.apolice = "BP";
        QTest::newRow("G apólice") << x << true << QStringList{"125-1"} << L("", "", "", "", "400,00");
        x = f(O::Geral);
        // The value is matched exactly, in cents; only 126-1 has 1.234,56.
        x.valor = Dinheiro::deTexto(QStringLiteral("1.234,56"));
        QTest::newRow("G valor") << x << true << QStringList{"126-1"} << L("", "", "", "", "1.234,56");
        x = f(O::Geral);
        x.vencimento = periodo(-300, 0);
        x.pagamento = periodo(-300, 0);
        // With due and payment periods set, the document number still selects the row: 124-1
        // alone.
        x.documento = "124";
        QTest::newRow("G V P fora da tabela: documento")
            << x << true << QStringList{"124-1"} << L("", "", "", "", "300,00");
        // A filter with only the option Geral set does not run at all.
        QTest::newRow("G sem filtro: nada") << f(O::Geral) << false << QStringList{} << L("", "", "", "", "");
    }
    void combinacoes() {
        QFETCH(FiltrosReceber, filtros);
        QFETCH(bool, executa);
        QFETCH(QStringList, docs);
        QFETCH(QStringList, rotulos);
        // Compares executou first, then the listed numbers in order, then the labels.
        const ResultadoPesquisaReceber r = ExecutaPesquisaReceber(filtros);
        QCOMPARE(r.executou, executa);
        QStringList listados;
        for (const LinhaReceber& l : r.linhas)
            listados << l.doc;
        QCOMPARE(listados, docs);
        // The :: prefix reaches the helper function, which the local QStringList fetched under the
        // same name hides.
        QCOMPARE(::rotulos(r), rotulos);
    }

    // The stored charges: recomputed by the overdue searches only; a search after a reset writes none.
    void encargos() {
        FiltrosReceber v;
        v.opcao = OpcaoPesquisaReceber::Vencidas;
        // The overdue search recomputes the charges of its two rows, 123-1 and 124-1, and reports
        // that count.
        const ResultadoPesquisaReceber r = ExecutaPesquisaReceber(v);
        QCOMPARE(r.recalculados, 2);
        // The first row is 123-1, the earlier due date, with its atraso filled by the recompute.
        QCOMPARE(r.linhas.at(0).atraso, std::optional<double>(10));
        FiltrosReceber g;
        g.emissao = periodo(-41, -39);
        // A search by emission only, with the option left as built: atraso comes back empty, while
        // valoratraso reads 100, the value doc() wrote for 123-1.
        const ResultadoPesquisaReceber rg = ExecutaPesquisaReceber(g);
        QVERIFY(!rg.linhas.at(0).atraso);
        QCOMPARE(rg.linhas.at(0).valoratraso, std::optional<double>(100));
        // passo() is called until it returns false, so the whole update has run before zerados()
        // is read.
        AtualizacaoEncargosReceber reset(AlvoEncargos(false, DataServidor()));
        while (reset.passo()) {
        }
        QCOMPARE(reset.zerados(), 0);
    }

    // Each row sets one text field over a common base; an empty erro means the read must succeed.
    void leFiltros_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("valor") << "valor"
                               << "1.234,56"
                               << "";
        QTest::newRow("valor inválido") << "valor"
                                        << "abc"
                                        << "Valor Inválido!";
        QTest::newRow("parcela") << "parcela"
                                 << "3"
                                 << "";
        QTest::newRow("parcela inválida") << "parcela"
                                          << "3a"
                                          << "Parcela Inválida!";
        QTest::newRow("seguradora inválida") << "cliente"
                                             << "12x"
                                             << "Cliente não Localizado";
        QTest::newRow("filial") << "filial"
                                << "NORTE"
                                << "";
        // The branch name is matched case-sensitively against empresas, so 'norte' is not found.
        QTest::newRow("filial em minúsculas") << "filial"
                                              << "norte"
                                              << "Filial não Cadastrada!";
        // A due end date without a start date is refused.
        QTest::newRow("fim sem início") << "venctoFim"
                                        << "10/03/2024"
                                        << "Data Inválida!";
        // 31/02 is no real date, so it is refused even though pagtoInicio is set for the same
        // period.
        QTest::newRow("fim impossível") << "pagtoFim"
                                        << "31/02/2024"
                                        << "Data Inválida!";
    }
    void leFiltros() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        // Common base: the type 'OU - OUTRO' must come back as the code 'OU', and the payment
        // start is what the pagtoFim row completes. The emission end is only the empty date mask,
        // which must leave emissao undefined.
        TextosFiltroReceber t;
        t.tipo = QStringLiteral("OU - OUTRO");
        t.pagtoInicio = QStringLiteral("01/02/2024");
        t.emissaoFim = QStringLiteral("  /  /    ");
        if (campo == "valor")
            t.valor = texto;
        else if (campo == "parcela")
            t.parcela = texto;
        else if (campo == "cliente")
            t.cliente = texto;
        else if (campo == "filial")
            t.filial = texto;
        else if (campo == "venctoFim")
            t.venctoFim = texto;
        else if (campo == "pagtoFim")
            t.pagtoFim = texto;
        // The result is a variant holding either the error text or the filter; std::get on the
        // other alternative throws std::bad_variant_access.
        const auto r = LeFiltrosReceber(t);
        if (!erro.isEmpty()) {
            QCOMPARE(std::get<QString>(r), erro);
            return;
        }
        const FiltrosReceber& f = std::get<FiltrosReceber>(r);
        QCOMPARE(f.tipo, QStringLiteral("OU"));
        QVERIFY(!f.emissao.definido);
        // '1.234,56' reads as 123456 cents.
        if (campo == "valor")
            QCOMPARE(f.valor->emCentavos(), qint64(123456));
        if (campo == "parcela")
            QCOMPARE(f.parcela, std::optional<int>(3));
        // 'NORTE' resolves to branch code 2, inserted in initTestCase.
        if (campo == "filial")
            QCOMPARE(f.filial, std::optional<int>(2));
    }
};

QUORVEL_TEST_MAIN(TstPesquisaReceber)
#include "tst_pesquisareceber.moc"
