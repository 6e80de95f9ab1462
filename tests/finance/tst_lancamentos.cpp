/*
 * Tests the writers of finance rows against a real database: producer-account entries, cash
 * movements and cost-centre rows, the rewrites of an existing movement or cost-centre row, the
 * cutting of long texts, the refusal of rows missing required fields, rollback of a multi-row
 * operation, and the repair of the code-0 rows. Each table-driven case builds a struct and the row
 * text it should produce. The test function writes the struct, reads the stored row back through
 * retrato and compares the two strings. initTestCase seeds the reference rows once, and init
 * empties the three written tables before every case, so row counts and key checks start from
 * nothing.
 */
#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/RegistrosZero.h"

#include <QSqlRecord>

// QTest::addColumn and QFETCH can only carry types registered with the meta-type system, so these
// three structs must be declared before any data function uses them.
Q_DECLARE_METATYPE(LancamentoProdutor)
Q_DECLARE_METATYPE(MovimentoFinanceiro)
Q_DECLARE_METATYPE(LinhaCentroCusto)

namespace {

// A stored row as "column=value" pairs in column order, NULL for an empty column; the key and the
// columns named in `fora` are left out.
QString retrato(const QString& tabela, int codigo, const QStringList& fora = {}) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM %1 WHERE codigo = ?").arg(tabela), {codigo});
    if (!q.next())
        return QStringLiteral("(sem linha)");
    QStringList partes;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.fieldName(i);
        // The key is matched case-insensitively, but fora.contains is case-sensitive, so names in
        // fora must be spelled as the driver reports them.
        if (nome.compare(QLatin1String("codigo"), Qt::CaseInsensitive) == 0 || fora.contains(nome))
            continue;
        // Type checks come before the text conversion so each value keeps a stable format
        // regardless of driver defaults.
        const QVariant v = q.value(i);
        QString texto;
        if (v.isNull())
            texto = QStringLiteral("NULL");
        else if (v.metaType().id() == QMetaType::Double)
            texto = QString::number(v.toDouble(), 'g', 15);
        else if (v.metaType().id() == QMetaType::QDate)
            texto = v.toDate().toString(Qt::ISODate);
        else
            texto = v.toString();
        partes << nome + QLatin1Char('=') + texto;
    }
    return partes.join(QLatin1Char(' '));
}

// The table name is spliced into the SQL text rather than bound, so only the fixed table names
// used here are passed in.
int linhasDe(const QString& tabela) {
    return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

// Lets the cases write amounts in reais, as in reais(980.4), instead of building each value from
// cents.
Dinheiro reais(double v) {
    return Dinheiro::deDouble(v);
}

// The movement and entry date used by most rows; the expected strings spell it 2024-03-10.
const QDate kDia(2024, 3, 10);

} // namespace

// Qt Test runs the private slots in declaration order, calling init before each test function and
// before each data row of a table-driven test.
class TstLancamentos : public QObject {
    Q_OBJECT

    static void criaRecusa(const QString& tabela) {
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_recusa BEFORE INSERT ON %1 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linha recusada'")
                         .arg(tabela));
    }

private slots:
    // If the database cannot be built, QVERIFY2 stops the suite and prints the error text instead
    // of letting every case fail on missing tables.
    void initTestCase() {
        QString erro;
        // The keys seeded below are the ones the cases use: vendedor 7 and 9, seguradora 4,
        // segurado 12 and producao 31, where policy 31 itself names insurer 4 and seller 7.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The producers, the insurer, the insured person and the policy the entries name.
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (1, 'F', 'UM'), "
                                    "(3, 'F', 'TRES'), (7, 'F', 'SETE'), (9, 'F', 'NOVE')"));
        // Client 4 is the insurer the installment case names in seguradora.
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (4, 'ALFA', 'ALFA')"));
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (12, 'FULANO')"));
        // Policy 31 is written with an explicit key so the installment case can point producao at
        // it.
        Sql::executa(QStringLiteral("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, "
                                    "producao) VALUES (31, 0, 'P-31', 4, 7, '2024-03-10')"));
        // The accounts and chart codes the movements name (as stored: cut to their columns).
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('341', 'BANCO'), "
                                    "('CX', 'CAIXA'), ('34100', 'BANCO 2')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES "
                                    "('1010010001', 'RECEITAS'), ('2020020002', 'DESPESAS')"));
    }
    // Runs once after the last case and drops the database the suite created.
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Only the three written tables are emptied; the reference rows from initTestCase and the
    // code-0 rows stay for every case.
    void init() {
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_recusa"));
        for (const char* t : {"conta_produtor", "financeiro", "centrocusto"})
            Sql::executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // --- Producer-account entries: each kind stores its own columns and leaves the others empty.

    void lancamentoProdutor_data() {
        // Each row pairs an entry with the full stored row text, excluding the key and saldo.
        QTest::addColumn<LancamentoProdutor>("lancamento");
        QTest::addColumn<QString>("esperado");

        // Unset producao, segurado and seguradora are stored as 0, while every other unset field
        // is stored as NULL.
        LancamentoProdutor pagamento; // the payment run's debit: no policy, insured or insurer
        pagamento.data = kDia;
        pagamento.vendedor = 7;
        pagamento.historico = HistoricoConta::PagtoComissao;
        pagamento.corretora = 2;
        pagamento.debito = reais(1500.25);
        // Unlike the next case, corretora is set here, so it is stored as 2.
        QTest::newRow("pagamento de comissão")
            << pagamento
            << "producao=0 data=2024-03-10 segurado=0 seguradora=0 vendedor=7 comissao=NULL desconto=NULL "
               "premio=NULL taxa=NULL parcelas=NULL apolice=NULL historico=Pagto de Comissão cancelado=NULL "
               "credito=NULL debito=1500.25 corretora=2 pago=NULL proposta=NULL pgtoem=NULL ncheque=NULL "
               "conta=NULL tiposeg=NULL";

        LancamentoProdutor parcela; // an installment settled from a statement
        parcela.data = kDia;
        parcela.vendedor = 7;
        parcela.producao = 31;
        parcela.segurado = 12;
        parcela.seguradora = 4;
        // The installment number is appended to the fixed history text, giving "Pgto Com. Parc.
        // 3".
        parcela.historico = HistoricoConta::PgtoComParc + QStringLiteral("3");
        parcela.comissao = Taxa::deDouble(12.5);
        // A field assigned even its default value is stored as 0; only fields left unset become
        // NULL, as comissao and desconto show in the first case.
        parcela.desconto = Taxa();
        parcela.premio = reais(980.4);
        parcela.taxa = Taxa();
        parcela.parcelas = 3;
        parcela.apolice = QStringLiteral("AP-778");
        parcela.proposta = QStringLiteral("PX10");
        parcela.corretora = 1;
        // The commission on the premium is 980.40 × 12.5 / 100 = 122.55, the credito the expected
        // row shows.
        parcela.credito = reais(980.4).percentual(12.5); // 122,55
        QTest::newRow("parcela liquidada")
            << parcela
            << "producao=31 data=2024-03-10 segurado=12 seguradora=4 vendedor=7 comissao=12.5 desconto=0 "
               "premio=980.4 taxa=0 parcelas=3 apolice=AP-778 historico=Pgto Com. Parc. 3 cancelado=NULL "
               "credito=122.55 debito=NULL corretora=1 pago=NULL proposta=PX10 pgtoem=NULL ncheque=NULL "
               "conta=NULL tiposeg=NULL";

        LancamentoProdutor cheque; // a manual debit paid by cheque
        cheque.data = kDia;
        cheque.vendedor = 9;
        cheque.historico = QStringLiteral("ADIANTAMENTO DE VIAGEM");
        // 30000 cents is 300.00 reais, which retrato prints as debito=300.
        cheque.debito = Dinheiro::centavos(30000);
        // Only this case fills the cheque columns: pgtoem, ncheque and conta.
        cheque.pgtoem = QStringLiteral("C");
        cheque.ncheque = 123;
        cheque.conta = QStringLiteral("341");
        QTest::newRow("débito manual em cheque")
            << cheque
            << "producao=0 data=2024-03-10 segurado=0 seguradora=0 vendedor=9 comissao=NULL desconto=NULL "
               "premio=NULL taxa=NULL parcelas=NULL apolice=NULL historico=ADIANTAMENTO DE VIAGEM "
               "cancelado=NULL credito=NULL debito=300 corretora=NULL pago=NULL proposta=NULL pgtoem=C "
               "ncheque=123 conta=341 tiposeg=NULL";

        LancamentoProdutor zero; // a producer paid nothing still gets the entry, with 0
        zero.data = kDia;
        zero.vendedor = 7;
        zero.historico = HistoricoConta::PagtoComissao;
        // Assigning an empty Dinheiro stores debito=0, not NULL, so a zero payment still leaves a
        // row with an amount.
        zero.debito = Dinheiro();
        QTest::newRow("pagamento zero")
            << zero
            << "producao=0 data=2024-03-10 segurado=0 seguradora=0 vendedor=7 comissao=NULL desconto=NULL "
               "premio=NULL taxa=NULL parcelas=NULL apolice=NULL historico=Pagto de Comissão cancelado=NULL "
               "credito=NULL debito=0 corretora=NULL pago=NULL proposta=NULL pgtoem=NULL ncheque=NULL "
               "conta=NULL tiposeg=NULL";
    }

    // Besides the row's content, the count of 1 proves a single entry adds exactly one row. saldo
    // is excluded from the comparison.
    void lancamentoProdutor() {
        QFETCH(LancamentoProdutor, lancamento);
        QFETCH(QString, esperado);
        const int codigo = GravaLancamentoProdutor(lancamento);
        QVERIFY(codigo > 0);
        QCOMPARE(retrato(QStringLiteral("conta_produtor"), codigo, {QStringLiteral("saldo")}), esperado);
        QCOMPARE(linhasDe(QStringLiteral("conta_produtor")), 1);
    }

    // The keys come back in insertion order, each the row just written.
    void chavesCrescem() {
        // The same struct is written twice, with only credito changed between the writes.
        LancamentoProdutor l;
        l.data = kDia;
        l.vendedor = 3;
        l.credito = Dinheiro::centavos(100);
        // Keys are compared to each other, never to fixed numbers, because emptying the table in
        // init does not show which number the next key will take.
        const int primeiro = GravaLancamentoProdutor(l);
        l.credito = Dinheiro::centavos(200);
        const int segundo = GravaLancamentoProdutor(l);
        QVERIFY(segundo > primeiro);
        // 200 cents must come back as 2.0 from the row whose key the second call returned, proving
        // the returned key is that row's.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT credito FROM conta_produtor WHERE codigo = ?"), {segundo})
                     .toDouble(),
                 2.0);
    }

    // An entry with insurer, insured and policy 0 is listed by the account lists' inner joins.
    void lancamentoSemSeguradoraEntraNaLista() {
        // The entry leaves producao, segurado and seguradora at 0. The comma joins below are inner
        // joins, so it appears only if clientes, seguros_clientes and seguros each hold a row with
        // code 0.
        LancamentoProdutor l;
        l.data = kDia;
        l.vendedor = 7;
        l.historico = HistoricoConta::PagtoComissao;
        l.debito = Dinheiro::centavos(5000);
        const int codigo = GravaLancamentoProdutor(l);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT C.codigo, S.fantasia, P.nome "
                                        "FROM conta_produtor C, clientes S, seguros_clientes P, seguros G "
                                        "WHERE C.seguradora = S.codigo AND C.segurado = P.codigo "
                                        "AND C.producao = G.codigo AND C.vendedor = 7"));
        // Only one row is read; the vendedor filter and the emptied table make this entry the only
        // candidate.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), codigo);
        // The code-0 insurer and insured rows carry "N/I" as their names, and registrosZero
        // restores that name before it returns.
        QCOMPARE(q.value(1).toString(), QStringLiteral("N/I"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("N/I"));
    }

    // --- Cash movements: the direction decides the amount's column; the operator columns are set only
    // when the writer records the operator.

    void movimento_data() {
        // Each row pairs a movement with its stored text, excluding balances, branch, cost centre,
        // quantity and the receipt operator columns.
        QTest::addColumn<MovimentoFinanceiro>("movimento");
        QTest::addColumn<QString>("esperado");

        // The operator date differs from the movement date, so the expected text shows the two are
        // stored in separate columns.
        const OperadorMovimento op{QStringLiteral("ANA"), QDate(2024, 3, 11), QStringLiteral("14:05:09")};

        MovimentoFinanceiro pagto;
        pagto.conta = QStringLiteral("341");
        pagto.data = kDia;
        // Debito stores tipo=D with the amount in debito and credito NULL; Credito mirrors this.
        pagto.tipo = TipoMovimento::Debito;
        pagto.valor = reais(1500.25);
        pagto.historico = HistoricoMovimento::VlrRefPagto + QStringLiteral("JOÃO DA SILVA");
        // The document text is built from the date as year, month and day digits: 2024-03-10 gives
        // doc=20240310.
        pagto.doc = DocumentoDaData(kDia);
        pagto.operador = op;
        QTest::newRow("débito com operador")
            << pagto
            << "conta=341 data=2024-03-10 historico=Vlr ref pagto JOÃO DA SILVA tipo=D credito=NULL "
               "debito=1500.25 Operador=ANA Data_Operacao=2024-03-11 Hora_Operacao=14:05:09 doc=20240310 "
               "docorigem=NULL planoconta=NULL";

        MovimentoFinanceiro rec;
        rec.conta = QStringLiteral("CX");
        rec.data = kDia;
        rec.tipo = TipoMovimento::Credito;
        rec.valor = reais(80);
        rec.historico = HistoricoMovimento::VlrRefRec + QStringLiteral("BRADESCO");
        rec.doc = QStringLiteral("NF 55");
        rec.docorigem = QStringLiteral("55");
        rec.planoconta = QStringLiteral("1010010001");
        rec.operador = op;
        QTest::newRow("crédito")
            << rec
            << "conta=CX data=2024-03-10 historico=Vlr ref rec BRADESCO tipo=C credito=80 debito=NULL "
               "Operador=ANA Data_Operacao=2024-03-11 Hora_Operacao=14:05:09 doc=NF 55 docorigem=55 "
               "planoconta=1010010001";

        // No operator is set here, so Operador, Data_Operacao and Hora_Operacao stay NULL.
        MovimentoFinanceiro estorno; // a payable's settlement undone: the amount stands in credito
        estorno.conta = QStringLiteral("341");
        estorno.data = kDia;
        estorno.tipo = TipoMovimento::Estorno;
        estorno.valor = reais(42.1);
        estorno.historico = HistoricoMovimento::VlrRefCancelDaBaixa + QStringLiteral("PAPELARIA");
        estorno.doc = QStringLiteral("777");
        estorno.planoconta = QStringLiteral("2020020002");
        QTest::newRow("estorno sem operador")
            << estorno
            << "conta=341 data=2024-03-10 historico=Vlr ref cancel. da baixa PAPELARIA tipo=E credito=42.1 "
               "debito=NULL Operador=NULL Data_Operacao=NULL Hora_Operacao=NULL doc=777 docorigem=NULL "
               "planoconta=2020020002";
    }

    // Writes the movement, checks the key is positive and compares the row text.
    void movimento() {
        QFETCH(MovimentoFinanceiro, movimento);
        QFETCH(QString, esperado);
        const int codigo = GravaMovimento(movimento);
        QVERIFY(codigo > 0);
        // saldoplanoconta, qtd and the receipt operator columns are left out because these cases
        // do not check them; saldoconta, empresa and centrocusto are left out so the query below
        // can check each is NULL.
        const QStringList fora = {"saldoconta", "saldoplanoconta", "empresa",  "centrocusto",
                                  "qtd",        "operador_rec",    "data_rec", "hora_rec"};
        QCOMPARE(retrato(QStringLiteral("financeiro"), codigo, fora), esperado);
        // The columns no writer sets stay empty.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT saldoconta, empresa, centrocusto FROM financeiro "
                                                  "WHERE codigo = ?"),
                                   {codigo});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull() && q.value(1).isNull() && q.value(2).isNull());
    }

    // A movement rewritten by the cash-flow screen: every column it shows takes the new value, the
    // amount on its side and the other side empty (as an inserted movement has it, not 0), the branch 0
    // and the cost centre emptied; who inserted it stays.
    void alteraMovimento_data() {
        // The starting row is a debit with operator ANA; each case rewrites it with a movement
        // that carries no operator.
        QTest::addColumn<MovimentoFinanceiro>("novo");
        QTest::addColumn<QString>("esperado");

        MovimentoFinanceiro entrada;
        entrada.conta = QStringLiteral("CX");
        entrada.data = QDate(2024, 3, 12);
        entrada.tipo = TipoMovimento::Credito;
        entrada.valor = reais(99.99);
        entrada.historico = QStringLiteral("DEVOLUÇÃO");
        entrada.doc = QStringLiteral("D1");
        entrada.docorigem = QStringLiteral("O1");
        entrada.planoconta = QStringLiteral("1010010001");
        // The rewrite does not set the operator, yet Operador=ANA remains from the insert. empresa
        // goes from 3 to 0 and centrocusto from 'CC' to an empty string, not NULL.
        QTest::newRow("saída passa a entrada")
            << entrada
            << "conta=CX data=2024-03-12 historico=DEVOLUÇÃO tipo=C credito=99.99 debito=NULL empresa=0 "
               "Operador=ANA "
               "Data_Operacao=2024-03-11 Hora_Operacao=14:05:09 doc=D1 docorigem=O1 planoconta=1010010001 "
               "centrocusto=";

        MovimentoFinanceiro saida;
        // Texts are cut to their columns: conta "3410001" keeps 5 characters ("34100"), 79 h's
        // plus "ÇX" keeps 80 (ending in Ç), the 16-digit doc keeps 15 and the 11-digit planoconta
        // keeps 10.
        saida.conta = QStringLiteral("3410001");
        saida.data = kDia;
        saida.tipo = TipoMovimento::Debito;
        saida.valor = reais(0.01);
        saida.historico = QString(79, QLatin1Char('h')) + QStringLiteral("ÇX");
        saida.doc = QStringLiteral("1234567890123456");
        saida.planoconta = QStringLiteral("20200200020");
        QTest::newRow("saída, textos cortados")
            << saida
            << "conta=34100 data=2024-03-10 historico=" + QString(79, QLatin1Char('h')) +
                   "Ç tipo=D credito=NULL debito=0.01 empresa=0 Operador=ANA Data_Operacao=2024-03-11 "
                   "Hora_Operacao=14:05:09 doc=123456789012345 docorigem=NULL planoconta=2020020002 "
                   "centrocusto=";
    }
    // Two identical rows are written, but only the first is rewritten.
    void alteraMovimento() {
        QFETCH(MovimentoFinanceiro, novo);
        QFETCH(QString, esperado);
        MovimentoFinanceiro antes;
        antes.conta = QStringLiteral("341");
        antes.data = kDia;
        antes.tipo = TipoMovimento::Debito;
        antes.valor = reais(10);
        antes.historico = QStringLiteral("ANTES");
        antes.doc = QStringLiteral("A");
        antes.operador =
            OperadorMovimento{QStringLiteral("ANA"), QDate(2024, 3, 11), QStringLiteral("14:05:09")};
        const int codigo = GravaMovimento(antes);
        const int outro = GravaMovimento(antes);
        // The UPDATE has no WHERE, so both rows get branch 3 and cost centre 'CC'; only the
        // rewritten row should show them reset.
        Sql::executa(QStringLiteral("UPDATE financeiro SET empresa = 3, centrocusto = 'CC'"));
        AlteraMovimento(codigo, novo);
        // empresa and centrocusto are not excluded here, because the rewrite must reset them.
        const QStringList fora = {"saldoconta",   "saldoplanoconta", "qtd",
                                  "operador_rec", "data_rec",        "hora_rec"};
        QCOMPARE(retrato(QStringLiteral("financeiro"), codigo, fora), esperado);
        // The untouched row still reads historico=ANTES, proving the rewrite reaches only the
        // given key.
        QVERIFY(
            retrato(QStringLiteral("financeiro"), outro, fora).contains(QStringLiteral("historico=ANTES")));
    }

    // The operator is taken from the clock once, as the regional time text.
    void operadorAgora() {
        // The clock time itself cannot be predicted, so only the user name, a valid date and
        // hh:mm:ss-shaped text are checked.
        const OperadorMovimento op = OperadorMovimento::agora(QStringLiteral("ANA"));
        QCOMPARE(op.usuario, QStringLiteral("ANA"));
        QVERIFY(op.data.isValid());
        QVERIFY(QTime::fromString(op.hora, QStringLiteral("hh:mm:ss")).isValid());
    }

    // --- Cost-centre rows.

    void centroCusto_data() {
        // The cost-centre snapshot excludes only the key.
        QTest::addColumn<LinhaCentroCusto>("linha");
        QTest::addColumn<QString>("esperado");

        LinhaCentroCusto pagto;
        // The kinds store as single letters: Pagamento as P, Recebimento as R and Manual as O, as
        // the expected strings show.
        pagto.tipo = TipoCentroCusto::Pagamento;
        pagto.data = kDia;
        pagto.historico = HistoricoCentroCusto::Pagto + QStringLiteral("PAPELARIA CENTRAL");
        // A payment fills only saida; entrada stays NULL.
        pagto.saida = reais(210.3);
        pagto.favorecido = 15;
        pagto.documento = QStringLiteral("NF 991");
        QTest::newRow("linha de pagamento")
            << pagto
            << "data=2024-03-10 historico=Pagto PAPELARIA CENTRAL entrada=NULL saida=210.3 favorecido=15 "
               "documento=NF 991 tipo=P sigla_transp=NULL";

        LinhaCentroCusto rec;
        rec.tipo = TipoCentroCusto::Recebimento;
        rec.data = kDia;
        rec.historico = HistoricoCentroCusto::Rec + QStringLiteral("BRADESCO");
        // A receipt fills only entrada, and it names no payee or document, so both stay NULL.
        rec.entrada = reais(55);
        QTest::newRow("linha de recebimento")
            << rec
            << "data=2024-03-10 historico=Rec BRADESCO entrada=55 saida=NULL favorecido=NULL documento=NULL "
               "tipo=R sigla_transp=NULL";

        LinhaCentroCusto manual;
        manual.tipo = TipoCentroCusto::Manual;
        manual.data = kDia;
        manual.historico = QStringLiteral("COMBUSTÍVEL");
        manual.saida = reais(120);
        // The transport tag is stored in sigla_transp; the other two kinds leave it NULL.
        manual.siglaTransp = QStringLiteral("AB");
        QTest::newRow("lançamento manual")
            << manual
            << "data=2024-03-10 historico=COMBUSTÍVEL entrada=NULL saida=120 favorecido=NULL documento=NULL "
               "tipo=O sigla_transp=AB";
    }

    void centroCusto() {
        QFETCH(LinhaCentroCusto, linha);
        QFETCH(QString, esperado);
        // Writes the row, requires a positive key and compares every column except the key.
        const int codigo = GravaCentroCusto(linha);
        QVERIFY(codigo > 0);
        QCOMPARE(retrato(QStringLiteral("centrocusto"), codigo), esperado);
    }

    // A manual entry rewritten by the cost-centre screen: tag, date, history and amounts as given (an
    // empty tag and the side without the amount empty); kind, payee and document stay.
    void alteraCentroCusto_data() {
        // Each case rewrites a row whose original has no kind set, payee 15, document "NF 1" and
        // tag "AB".
        QTest::addColumn<LinhaCentroCusto>("novo");
        QTest::addColumn<QString>("esperado");

        LinhaCentroCusto entrada;
        // No kind, payee or document is given, yet the row keeps tipo=O, favorecido=15 and
        // documento=NF 1 from its insert; the missing tag clears sigla_transp to NULL.
        entrada.data = QDate(2024, 3, 12);
        entrada.historico = QStringLiteral("REEMBOLSO");
        entrada.entrada = reais(35.5);
        QTest::newRow("saída passa a entrada, sem sigla")
            << entrada
            << "data=2024-03-12 historico=REEMBOLSO entrada=35.5 saida=NULL favorecido=15 documento=NF 1 "
               "tipo=O sigla_transp=NULL";

        LinhaCentroCusto saida;
        saida.data = kDia;
        // 85 x's are cut to 80, and the 11-letter tag is cut to its first 10.
        saida.historico = QString(85, QLatin1Char('x'));
        saida.saida = reais(0.1);
        saida.siglaTransp = QStringLiteral("ABCDEFGHIJK");
        QTest::newRow("saída, textos cortados")
            << saida
            << "data=2024-03-10 historico=" + QString(80, QLatin1Char('x')) +
                   " entrada=NULL saida=0.1 favorecido=15 documento=NF 1 tipo=O sigla_transp=ABCDEFGHIJ";
    }
    // Same pattern as alteraMovimento: two identical rows, one rewritten, the other checked to
    // keep historico=ANTES.
    void alteraCentroCusto() {
        QFETCH(LinhaCentroCusto, novo);
        QFETCH(QString, esperado);
        LinhaCentroCusto antes;
        antes.data = kDia;
        antes.historico = QStringLiteral("ANTES");
        antes.saida = reais(120);
        antes.favorecido = 15;
        antes.documento = QStringLiteral("NF 1");
        antes.siglaTransp = QStringLiteral("AB");
        const int codigo = GravaCentroCusto(antes);
        const int outro = GravaCentroCusto(antes);
        AlteraCentroCusto(codigo, novo);
        QCOMPARE(retrato(QStringLiteral("centrocusto"), codigo), esperado);
        QVERIFY(retrato(QStringLiteral("centrocusto"), outro).contains(QStringLiteral("historico=ANTES")));
    }

    // --- Texts longer than their columns are cut to fit, whole characters kept.

    void textosCortados_data() {
        // Each row names the table to write, the history to give and the text expected in the
        // column.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("gravado");

        const QString nome = QStringLiteral("MARIA DA CONCEIÇÃO DOS SANTOS ALBUQUERQUE E SOUZA FILHA");
        // The producer-account history column holds 50 characters, so the prefix plus the long
        // name is cut to its first 50.
        QTest::newRow("conta do produtor, 50") << "conta_produtor" << HistoricoMovimento::VlrRefPagto + nome
                                               << (HistoricoMovimento::VlrRefPagto + nome).left(50);
        // Repeating the name makes the text longer than 80, the limit in both financeiro and
        // centrocusto.
        const QString longo = HistoricoMovimento::VlrRefRecPorConta + nome + nome;
        QTest::newRow("movimento, 80") << "financeiro" << longo << longo.left(80);
        QTest::newRow("centro de custo, 80") << "centrocusto" << longo << longo.left(80);
        // A character outside the basic plane counts as one and is not split.
        const QString emoji =
            QString(49, QLatin1Char('X')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("YZ");
        QTest::newRow("caractere de quatro bytes") << "conta_produtor" << emoji << emoji.left(51);
        // Text exactly at the limit is stored unchanged.
        QTest::newRow("no limite") << "conta_produtor" << QString(50, QLatin1Char('A'))
                                   << QString(50, QLatin1Char('A'));
    }

    // Dispatches on the table name, and in each branch also checks that another text column is
    // cut.
    void textosCortados() {
        QFETCH(QString, tabela);
        QFETCH(QString, historico);
        QFETCH(QString, gravado);
        int codigo = 0;
        if (tabela == QLatin1String("conta_produtor")) {
            LancamentoProdutor l;
            l.data = kDia;
            l.vendedor = 1;
            l.historico = historico;
            // The 19-digit policy number keeps its first 15 digits.
            l.apolice = QStringLiteral("1234567890123456789");
            l.credito = Dinheiro::centavos(1);
            codigo = GravaLancamentoProdutor(l);
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT apolice FROM conta_produtor WHERE codigo = ?"), {codigo})
                    .toString(),
                QStringLiteral("123456789012345"));
        } else if (tabela == QLatin1String("financeiro")) {
            MovimentoFinanceiro m;
            m.conta = QStringLiteral("CX");
            m.data = kDia;
            m.historico = historico;
            // The 40-character operator name keeps 30.
            m.operador = OperadorMovimento{QString(40, QLatin1Char('U')), kDia, QStringLiteral("10:00:00")};
            codigo = GravaMovimento(m);
            QCOMPARE(Sql::valor(QStringLiteral("SELECT Operador FROM financeiro WHERE codigo = ?"), {codigo})
                         .toString(),
                     QString(30, QLatin1Char('U')));
        } else {
            LinhaCentroCusto c;
            c.data = kDia;
            c.historico = historico;
            // A cost-centre row needs only a date and a history here; no amount is set.
            codigo = GravaCentroCusto(c);
        }
        QCOMPARE(Sql::valor(QStringLiteral("SELECT historico FROM %1 WHERE codigo = ?").arg(tabela), {codigo})
                     .toString(),
                 gravado);
    }

    // --- Rows the writers refuse before reaching the database.

    void obrigatorios() {
        // Each writer must throw ErroBanco when a required field is missing: the date of an entry,
        // the account or date of a movement, or the history of a cost-centre row.
        LancamentoProdutor semData;
        semData.vendedor = 1;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaLancamentoProdutor(semData));

        MovimentoFinanceiro semConta;
        semConta.data = kDia;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaMovimento(semConta));
        MovimentoFinanceiro movSemData;
        movSemData.conta = QStringLiteral("CX");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaMovimento(movSemData));

        LinhaCentroCusto semHistorico;
        semHistorico.data = kDia;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaCentroCusto(semHistorico));

        // The zero total proves none of the refused rows reached a table.
        QCOMPARE(linhasDe(QStringLiteral("conta_produtor")) + linhasDe(QStringLiteral("financeiro")) +
                     linhasDe(QStringLiteral("centrocusto")),
                 0);
    }

    // --- One operation, one transaction: a refused insert leaves none of the operation's rows.

    void falhaDesfazOperacao_data() {
        // The trigger goes on the second or third table the operation writes, so the earlier
        // inserts have already succeeded when it fires.
        QTest::addColumn<QString>("recusada");
        QTest::newRow("movimento recusado") << "financeiro";
        QTest::newRow("centro de custo recusado") << "centrocusto";
    }

    void falhaDesfazOperacao() {
        QFETCH(QString, recusada);
        // Created after init has emptied the tables, so the trigger lasts only for this case.
        criaRecusa(recusada);
        const OperadorMovimento op = OperadorMovimento::agora(QStringLiteral("ANA"));
        bool recusou = false;
        try {
            // The three writes share one transaction; t.commit is never reached when an insert
            // throws.
            Transacao t;
            LancamentoProdutor l;
            l.data = kDia;
            l.vendedor = 7;
            l.historico = HistoricoConta::PagtoComissao;
            l.debito = Dinheiro::centavos(1000);
            GravaLancamentoProdutor(l);
            MovimentoFinanceiro m;
            m.conta = QStringLiteral("341");
            m.data = kDia;
            // tipo is left unset, so the movement uses the struct's default kind.
            m.valor = Dinheiro::centavos(1000);
            m.historico = HistoricoMovimento::VlrRefPagto + QStringLiteral("JOÃO");
            m.operador = op;
            GravaMovimento(m);
            LinhaCentroCusto c;
            c.tipo = TipoCentroCusto::Pagamento;
            c.data = kDia;
            c.historico = HistoricoCentroCusto::Pagto + QStringLiteral("JOÃO");
            c.saida = Dinheiro::centavos(1000);
            GravaCentroCusto(c);
            t.commit();
        } catch (const ErroBanco& e) {
            // The exception must carry the trigger's message, so an ErroBanco from any other cause
            // does not pass.
            recusou = e.texto().contains(QLatin1String("linha recusada"));
        }
        QVERIFY(recusou);
        // No transaction may stay open after the throw, and the three counts of 0 prove the
        // producer entry written before the refusal was undone along with the rest.
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(linhasDe(QStringLiteral("conta_produtor")), 0);
        QCOMPARE(linhasDe(QStringLiteral("financeiro")), 0);
        QCOMPARE(linhasDe(QStringLiteral("centrocusto")), 0);
    }

    // --- The rows with code 0.

    void registrosZero() {
        // Each row is put back when missing, with code 0; the tables go on numbering new rows as before.
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA UM', 'UM')"));
        // The key of an ordinary new client, used later to show that numbering continues past it.
        const int ultimoCliente = static_cast<int>(Sql::ultimoId());
        // The code-0 rows are removed so GaranteRegistrosZero has to create all three again.
        for (const char* t : {"seguros", "seguros_clientes", "clientes"})
            Sql::executa(QStringLiteral("DELETE FROM %1 WHERE codigo = 0").arg(QLatin1String(t)));
        // Saved so the check after the call can show the session's SQL mode is left as it was.
        const QString modo = Sql::valor(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();

        GaranteRegistrosZero();

        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = 0")).toString(),
                 QStringLiteral("N/I"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT fantasia FROM clientes WHERE codigo = 0")).toString(),
                 QStringLiteral("N/I"));
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT produto, proposta, seguradora, vendedor FROM seguros "
                                        "WHERE codigo = 0"));
        QVERIFY(q.next());
        // The links of the code-0 policy add up to 0, and its proposta is the text "0".
        QCOMPARE(q.value(0).toInt() + q.value(2).toInt() + q.value(3).toInt(), 0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("0"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT @@SESSION.sql_mode")).toString(), modo);
        // A client inserted after the repair must get a key above the earlier one, so writing row
        // 0 did not restart the numbering.
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA DOIS', 'DOIS')"));
        QVERIFY(static_cast<int>(Sql::ultimoId()) > ultimoCliente);

        // A row that exists is left as it is.
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = 'OUTRO' WHERE codigo = 0"));
        GaranteRegistrosZero();
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = 0")).toString(),
                 QStringLiteral("OUTRO"));
        // Exactly one code-0 row must exist, so the call does not add a duplicate.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo = 0")).toInt(),
                 1);
        // Restores the "N/I" name so the code-0 row again reads as the other cases expect.
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = 'N/I' WHERE codigo = 0"));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in this source file.
QUORVEL_TEST_MAIN(TstLancamentos)
#include "tst_lancamentos.moc"
