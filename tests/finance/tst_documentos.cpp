/*
 * Tests the writers of docreceber and docpagar and the settlement functions both tables share, by
 * reading each row back column by column through colunas. initTestCase creates the database and
 * the client, branch, payee, accounts and chart code that the documents name. Each slot then
 * writes fresh rows and compares only the codes it wrote. The cases cover defaults and truncation
 * on insert, settlement from a statement line, screen settlement with its lock states and its
 * undo, and the clearing of overdue charges by every writer that settles a receivable.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "finance/DocumentoPagar.h"
#include "finance/DocumentoPorConta.h"
#include "finance/DocumentoReceber.h"
#include "finance/Liquidacao.h"

#include <QSqlRecord>

// The writers of the receivables and the payables, and the settlement core the two share: what each
// writes and leaves, column by column.
class TstDocumentos : public QObject {
    Q_OBJECT

    // The columns of one row as "column=value", NULL for an empty column.
    static QString colunas(const QString& tabela, int cod, const QStringList& nomes) {
        // The column names and the table are put into the text, and the row's code is bound as a
        // parameter.
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT %1 FROM %2 WHERE cod = ?").arg(nomes.join(QLatin1Char(',')), tabela),
            {cod});
        // A missing code gives "(sem linha)", so the comparison fails showing that rather than a
        // run of NULLs.
        if (!q.next())
            return QStringLiteral("(sem linha)");
        QStringList r;
        for (int i = 0; i < nomes.size(); ++i) {
            const QVariant v = q.value(i);
            // NULL prints as "NULL" while an empty text prints nothing, so "obs=" and "obs=NULL"
            // tell '' apart from NULL.
            QString t = v.isNull() ? QStringLiteral("NULL") : v.toString();
            // Doubles are fixed to two decimals and dates take ISO form, so 1000 reads "1000.00"
            // and a date reads "2026-02-06" in the expected strings.
            if (!v.isNull() && v.metaType().id() == QMetaType::Double)
                t = QString::number(v.toDouble(), 'f', 2);
            if (!v.isNull() && v.metaType().id() == QMetaType::QDate)
                t = v.toDate().toString(Qt::ISODate);
            r << nomes.at(i) + QLatin1Char('=') + t;
        }
        return r.join(QLatin1Char(' '));
    }

    // Builds an unsettled receivable of 1000.00 whose net amount due is 150.00 (Dinheiro::centavos
    // counts cents); the tests below expect these two amounts.
    static NovoDocReceber receber() {
        NovoDocReceber d;
        d.cliente = 1;
        d.tipo = QStringLiteral("OU");
        d.doc = QStringLiteral("P1");
        d.emissao = QDate(2026, 1, 5);
        d.vencto = QDate(2026, 2, 5);
        d.valor = Dinheiro::centavos(100000);
        d.liquido = Dinheiro::centavos(15000);
        return d;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The client, the payee and the branch the documents name.
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES (1, 'CLIENTE', 'C')"));
        Sql::executa(
            QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia) VALUES (3, 'FILIAL', 'F3')"));
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome) VALUES (5, 'F', 'FORNECEDOR')"));
        // The accounts and the chart code the settlements move money on.
        Sql::executa(QStringLiteral(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), ('BB01', 'BANCO')"));
        Sql::executa(
            QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES ('1010101001', 'RECEITAS')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A null text writes NULL and an empty one ''; an unset optional NULL; texts cut to their columns.
    void insercao() {
        NovoDocReceber d = receber();
        // An empty but non-null obs must be written as '' (expected "obs="), and the 170-character
        // nf must come back cut to 15.
        d.obs = QStringLiteral("");
        d.nf = QString(170, QLatin1Char('N'));
        d.parc = 2;
        // Fields left unset, such as produto, empresa, pgto and valorpago, are expected to be
        // NULL.
        const int cod = GravaDocReceber(d);
        QCOMPARE(
            colunas(QStringLiteral("docreceber"), cod,
                    {"valor", "liquido", "parc", "obs", "produto", "empresa", "pgto", "valorpago", "nf"}),
            QStringLiteral("valor=1000.00 liquido=150.00 parc=2 obs= produto=NULL empresa=NULL pgto=NULL "
                           "valorpago=NULL nf=NNNNNNNNNNNNNNN"));

        // One GravadorDocReceber writes twice, and codes one apart show that it can be reused and
        // inserts a new row on each call.
        GravadorDocReceber gravador;
        // Setting pgto, valorpago and conta writes the receivable already settled.
        d.pgto = QDate(2026, 2, 6);
        d.valorpago = Dinheiro::centavos(15000);
        d.conta = QStringLiteral("CX");
        const int a = gravador.grava(d);
        const int b = gravador.grava(d);
        QVERIFY(a > 0 && b == a + 1);
        QCOMPARE(colunas(QStringLiteral("docreceber"), b, {"pgto", "valorpago", "conta"}),
                 QStringLiteral("pgto=2026-02-06 valorpago=150.00 conta=CX"));

        NovoDocPagar p;
        p.fornecedor = 5;
        p.tipo = QStringLiteral("CH");
        p.doc = QStringLiteral("123");
        p.emissao = p.vencto = QDate(2026, 3, 1);
        p.valor = Dinheiro::centavos(9999);
        p.obs = QStringLiteral("Pgto");
        // The payable is written first without operator, rate or branch and then with them, so
        // NULLs can be compared against values.
        const int semOperador = GravaDocPagar(p);
        p.operador = OperadorMovimento{QStringLiteral("ANA"), QDate(2026, 3, 1), QStringLiteral("10:00:00")};
        p.percjuros = Taxa::deDouble(2.5);
        p.empresa = 3;
        const int comOperador = GravaDocPagar(p);
        const QStringList nomes{"fixa", "valor", "percjuros", "empresa", "Operador", "Hora_Operacao", "vale"};
        // fixa and vale are expected to read "N" in both rows, though the test never sets them.
        QCOMPARE(colunas(QStringLiteral("docpagar"), semOperador, nomes),
                 QStringLiteral("fixa=N valor=99.99 percjuros=NULL empresa=NULL Operador=NULL "
                                "Hora_Operacao=NULL vale=N"));
        // valor of 9999 cents reads 99.99, and the rate 2.5 reads 2.50.
        QCOMPARE(colunas(QStringLiteral("docpagar"), comOperador, nomes),
                 QStringLiteral("fixa=N valor=99.99 percjuros=2.50 empresa=3 Operador=ANA "
                                "Hora_Operacao=10:00:00 vale=N"));
    }

    // A statement line settles a receivable with the net amount as it stands, with its own amount, or
    // with its own amount as the net amount too.
    void quitacao_data() {
        // An absent optional leaves that field of QuitacaoReceber unset.
        QTest::addColumn<std::optional<qint64>>("valorpago");
        QTest::addColumn<std::optional<qint64>>("liquido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("the net amount")
            << std::optional<qint64>() << std::optional<qint64>() << "valorpago=150.00 liquido=150.00";
        // With only valorpago given, the paid amount changes and liquido stays 150.00.
        QTest::newRow("its amount") << std::optional<qint64>(12345) << std::optional<qint64>()
                                    << "valorpago=123.45 liquido=150.00";
        QTest::newRow("its amount, as the net too")
            << std::optional<qint64>(12345) << std::optional<qint64>(12345)
            << "valorpago=123.45 liquido=123.45";
    }
    void quitacao() {
        QFETCH(std::optional<qint64>, valorpago);
        QFETCH(std::optional<qint64>, liquido);
        QFETCH(QString, esperado);
        const int cod = GravaDocReceber(receber());
        QuitacaoReceber q;
        q.conta = QStringLiteral("BB01");
        q.pgto = QDate(2026, 2, 10);
        // A null QString is expected to write NULL into docorigem.
        q.docorigem = QString(); // NULL
        if (valorpago)
            q.valorpago = Dinheiro::centavos(*valorpago);
        if (liquido)
            q.liquido = Dinheiro::centavos(*liquido);
        // With no valorpago set, QuitaDocReceber pays the net amount as it stands, 150.00.
        QuitaDocReceber(cod, q);
        QCOMPARE(colunas(QStringLiteral("docreceber"), cod, {"valorpago", "liquido"}), esperado);
        QCOMPARE(colunas(QStringLiteral("docreceber"), cod, {"conta", "pgto", "docorigem"}),
                 QStringLiteral("conta=BB01 pgto=2026-02-10 docorigem=NULL"));
    }

    // The settlement typed on either screen and its cancellation: the shared columns alike, each
    // table's own ones as it keeps them.
    void liquidacao_data() {
        QTest::addColumn<bool>("receber");
        QTest::addColumn<QString>("proprias");
        QTest::addColumn<QString>("desfeitas");
        // The receivable's own column obsI is written as '' by the settlement and set to NULL by
        // the undo.
        QTest::newRow("receivable") << true << "obsI="
                                    << "obsI=NULL";
        // On payables the settlement writes centrocusto as '' and obs as given, and
        // "TRANSFERÊNCIA" is stored as "T"; the undo sets only centrocusto to NULL and keeps obs
        // and pagtoem.
        QTest::newRow("payable") << false << "centrocusto= obs=PAGO pagtoem=T"
                                 << "centrocusto=NULL obs=PAGO pagtoem=T";
    }
    void liquidacao() {
        QFETCH(bool, receber);
        QFETCH(QString, proprias);
        QFETCH(QString, desfeitas);
        const TabelaDocumento tabela = receber ? TabelaDocumento::Receber : TabelaDocumento::Pagar;
        const QString nome = receber ? QStringLiteral("docreceber") : QStringLiteral("docpagar");
        int cod = 0;
        if (receber) {
            // this-> is needed to reach the helper, which the local bool of the same name hides
            // here.
            cod = GravaDocReceber(this->receber());
        } else {
            NovoDocPagar p;
            p.fornecedor = 5;
            p.tipo = QStringLiteral("DP");
            p.doc = QStringLiteral("77");
            p.emissao = p.vencto = QDate(2026, 3, 1);
            p.valor = Dinheiro::centavos(50000);
            cod = GravaDocPagar(p);
        }
        const QStringList daTabela =
            receber ? QStringList{"obsI"} : QStringList{"centrocusto", "obs", "pagtoem"};
        // A code with no row answers NaoLocalizado; cod+1000 is taken to be absent from this small
        // test database.
        QCOMPARE(TravaDocumentoParaBaixa(tabela, cod + 1000), SituacaoParaBaixa::NaoLocalizado);
        QCOMPARE(TravaDocumentoParaBaixa(tabela, cod), SituacaoParaBaixa::EmAberto);

        Liquidacao l;
        l.conta = QStringLiteral("CX");
        l.planoconta = QStringLiteral("1010101001");
        l.pgto = QDate(2026, 3, 2);
        // 40010 cents reads 400.10 and 10 cents of interest reads 0.10; planojuros is never set
        // and comes back as '' rather than NULL.
        l.valorPago = Dinheiro::centavos(40010);
        l.juros = Dinheiro::centavos(10);
        l.desconto = Dinheiro::centavos(0);
        l.docorigem = QStringLiteral("NF9");
        l.obs = QStringLiteral("PAGO");
        l.pagtoem = QStringLiteral("TRANSFERÊNCIA");
        GravaLiquidacao(tabela, cod, l);
        const QStringList comuns{"conta", "planoconta", "pgto",       "valorpago",
                                 "juros", "desconto",   "planojuros", "docorigem"};
        QCOMPARE(colunas(nome, cod, comuns), QStringLiteral("conta=CX planoconta=1010101001 pgto=2026-03-02 "
                                                            "valorpago=400.10 juros=0.10 desconto=0.00 "
                                                            "planojuros= docorigem=NF9"));
        QCOMPARE(colunas(nome, cod, daTabela), proprias);
        // Once the settlement is written, the lock reports the document as settled.
        QCOMPARE(TravaDocumentoParaBaixa(tabela, cod), SituacaoParaBaixa::Baixado);

        // The undo sets every shared column to NULL and brings the lock back to EmAberto.
        DesfazLiquidacao(tabela, cod);
        QCOMPARE(colunas(nome, cod, comuns),
                 QStringLiteral("conta=NULL planoconta=NULL pgto=NULL valorpago=NULL "
                                "juros=NULL desconto=NULL planojuros=NULL "
                                "docorigem=NULL"));
        QCOMPARE(colunas(nome, cod, daTabela), desfeitas);
        QCOMPARE(TravaDocumentoParaBaixa(tabela, cod), SituacaoParaBaixa::EmAberto);
    }

    // Every writer that settles a receivable leaves it without overdue charges (no days, interest or
    // fine; the amount with charges its net amount), whatever charges a search had stored on it: a
    // search writing at the same time never leaves a settled document with charges.
    void liquidadoSemEncargos_data() {
        QTest::addColumn<QString>("escritor");
        QTest::addColumn<QString>("liquido");
        QTest::newRow("screen settlement") << "liquidacao"
                                           << "150.00";
        QTest::newRow("partial payment with a remainder") << "porconta"
                                                          << "40.00";
        QTest::newRow("statement line") << "quitacao"
                                        << "150.00";
        QTest::newRow("statement line with its amount") << "quitacao-valor"
                                                        << "123.45";
        QTest::newRow("inserted settled") << "insercao"
                                          << "150.00";
    }
    void liquidadoSemEncargos() {
        QFETCH(QString, escritor);
        QFETCH(QString, liquido);
        NovoDocReceber d = receber();
        // The "insercao" case writes the row already settled, with valorpago equal to its net
        // amount, and gets no stored charges first.
        if (escritor == QLatin1String("insercao")) {
            d.pgto = QDate(2026, 2, 6);
            d.valorpago = d.liquido;
        }
        const int cod = GravaDocReceber(d);
        // The other writers first find charges that a search could have stored: 9 days, 9 of
        // interest, 9 of fine and 999 with charges.
        if (escritor != QLatin1String("insercao"))
            Sql::executa(QStringLiteral("UPDATE docreceber SET atraso = 9, juros1 = 9, multa1 = 9, "
                                        "valoratraso = 999 WHERE cod = ?"),
                         {cod});
        if (escritor == QLatin1String("liquidacao") || escritor == QLatin1String("porconta")) {
            Liquidacao l;
            l.conta = QStringLiteral("CX");
            l.planoconta = QStringLiteral("1010101001");
            l.pgto = QDate(2026, 3, 2);
            // "porconta" pays 40.00 and leaves the rest to a remainder, while the other cases pay
            // the whole net amount that receiver set.
            l.valorPago = escritor == QLatin1String("porconta") ? Dinheiro::centavos(4000) : *d.liquido;
            GravaLiquidacao(TabelaDocumento::Receber, cod, l);
            if (escritor == QLatin1String("porconta")) {
                DocumentoPorConta r;
                r.codPago = cod;
                r.numeroPago = d.doc;
                r.valorPago = l.valorPago;
                // The remainder is dated on the payment day and carries 110.00, and the paid row's
                // liquido is expected to become the 40.00 paid.
                r.colunas = {{QStringLiteral("cliente"), d.cliente}, {QStringLiteral("tipo"), d.tipo},
                             {QStringLiteral("emissao"), l.pgto},    {QStringLiteral("vencto"), d.vencto},
                             {QStringLiteral("valor"), 110.0},       {QStringLiteral("liquido"), 110.0}};
                GravaDocumentoPorConta(r);
            }
        } else if (escritor.startsWith(QLatin1String("quitacao"))) {
            QuitacaoReceber q;
            q.conta = QStringLiteral("BB01");
            q.pgto = QDate(2026, 2, 10);
            if (escritor == QLatin1String("quitacao-valor"))
                q.valorpago = q.liquido = Dinheiro::centavos(12345);
            QuitaDocReceber(cod, q);
        }
        // Every writer must set the charges to NULL and valoratraso equal to liquido: 999 becomes
        // 150.00, or 40.00 in the porconta case.
        QCOMPARE(
            colunas(QStringLiteral("docreceber"), cod,
                    {"atraso", "juros1", "multa1", "valoratraso", "liquido"}),
            QStringLiteral("atraso=NULL juros1=NULL multa1=NULL valoratraso=%1 liquido=%1").arg(liquido));
        // encargos_pendentes must also read 0 after each writer.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT encargos_pendentes FROM docreceber WHERE cod = ?"), {cod})
                     .toInt(),
                 0);
    }
};

QUORVEL_QTEST_MAIN(TstDocumentos)
#include "tst_documentos.moc"
