/*
 * Checks the payables search against a database fixture created once in initTestCase: two payees
 * and ten documents, each also kept in memory in m_docs. The private helpers rebuild the expected
 * result in memory: filtros fills the filters, passa and base pick documents, escolhidos combines
 * them, and soma, somaUmaVez and texto turn the picks into the label strings. listados runs the
 * search's own condition through SQL, so the real result and the in-memory one can be compared. Qt
 * runs the slots in declaration order. autorizacao and folhasDeAutorizacao change stored rows
 * without updating m_docs, so any test that relies on the fixture must come before them.
 */
#include "TestSupport.h"
#include "data/Sql.h"
#include "payables/core/ListagensPagar.h"
#include "payables/core/PesquisaPagar.h"

#include <QSqlQuery>

// The payables search: every row of the four decision tables run against a small fixture, the listed
// documents and the sums compared with the same filters applied here to the fixture, with and without
// the branch; the refusals; the authorization switch and the printout's rows.
class TstPesquisaPagar : public QObject {
    Q_OBJECT

    struct Doc {
        // Database id set by insere from the last inserted id; zero until the row is written.
        int cod = 0;
        // Branch 1 is the one the branch-bound scope selects; the fixture also uses branch 2.
        int fornecedor = 0, empresa = 1;
        // tipo holds the short code ("NF", "DP"); autorizado may be empty, "S" or "N".
        QString tipo, doc, plconta, autorizado;
        // An invalid pgto means the document is open; a valid one means it is settled.
        QDate emissao, vencto, pgto;
        // Both amounts are in centavos; insere divides them by 100 before storing.
        qint64 valor = 0, valorpago = 0;
    };
    // Insertion order is fixed by the fixture table; autorizacao and folhasDeAutorizacao pick
    // documents by index into this list.
    QList<Doc> m_docs;
    int m_a = 0, m_b = 0;
    // Read from the database's CURDATE, so due dates and overdue tests use the server's day rather
    // than the machine clock.
    QDate m_hoje;

    // The filters every walk fills (a row fills the ones it names).
    FiltrosPagar filtros(int preenchidos) const {
        using namespace FiltroPagar;
        FiltrosPagar f;
        // Formats with the same dd/MM/yyyy pattern as the fixed date strings below.
        const auto d = [](const QDate& x) { return x.toString("dd/MM/yyyy"); };
        if (preenchidos & Emissao) {
            f.emissaoIni = "01/01/2024";
            f.emissaoFim = "31/01/2024";
        }
        if (preenchidos & Vencimento) {
            // A window of ten days either side of today; the fixture's due offsets run from -40 to
            // 8, so only EF-1 (-40) falls outside.
            f.venctoIni = d(m_hoje.addDays(-10));
            f.venctoFim = d(m_hoje.addDays(10));
        }
        if (preenchidos & Pagamento) {
            f.pgtoIni = "01/02/2024";
            f.pgtoFim = "29/02/2024";
        }
        // Both supplier bits fill the code; only FornecedorNome also fills the name.
        if (preenchidos & (Fornecedor | FornecedorNome))
            f.fornecedor = QString::number(m_a);
        if (preenchidos & FornecedorNome)
            f.nomeFornecedor = "FORNECEDOR A";
        if (preenchidos & Conta)
            f.conta = "101";
        if (preenchidos & Tipo)
            f.tipo = "NF - NOTA FISCAL";
        if (preenchidos & Documento)
            f.documento = "AB";
        if (preenchidos & Valor)
            f.valor = "100,00";
        if (preenchidos & Autorizacao)
            f.autorizacao = "S";
        return f;
    }

    // In-memory twin of filtros: for each bit set in p it rejects documents outside the same
    // window, so the two must change together.
    bool passa(const Doc& d, int p) const {
        using namespace FiltroPagar;
        if ((p & Emissao) && (d.emissao < QDate(2024, 1, 1) || d.emissao > QDate(2024, 1, 31)))
            return false;
        if ((p & Vencimento) && (d.vencto < m_hoje.addDays(-10) || d.vencto > m_hoje.addDays(10)))
            return false;
        // A payment range excludes every open document, since those have no payment date.
        if ((p & Pagamento) &&
            (!d.pgto.isValid() || d.pgto < QDate(2024, 2, 1) || d.pgto > QDate(2024, 2, 29)))
            return false;
        if ((p & (Fornecedor | FornecedorNome)) && d.fornecedor != m_a)
            return false;
        // The account matches by prefix: "1010", "1011", "1012" and "1015" pass, "2020" does not.
        if ((p & Conta) && !d.plconta.startsWith("101"))
            return false;
        // Although filtros sends "NF - NOTA FISCAL", the expectation selects documents whose code
        // is exactly "NF".
        if ((p & Tipo) && d.tipo != "NF")
            return false;
        if ((p & Documento) && !d.doc.startsWith("AB"))
            return false;
        if ((p & Valor) && d.valor != 10000)
            return false;
        if ((p & Autorizacao) && d.autorizado != "S")
            return false;
        return true;
    }

    // Splits documents by the row's base; overdue means due strictly before today, so a document
    // due today counts as still to come.
    bool base(const Doc& d, LinhaPesquisaPagar::Base b) const {
        using B = LinhaPesquisaPagar::Base;
        switch (b) {
        case B::Nenhuma:
            return true;
        case B::Aberto:
            return !d.pgto.isValid();
        case B::Baixado:
            return d.pgto.isValid();
        case B::AbertoVencido:
            return !d.pgto.isValid() && d.vencto < m_hoje;
        case B::AbertoAVencer:
            return !d.pgto.isValid() && d.vencto >= m_hoje;
        }
        // Reached only for a value outside the listed enumerators.
        return false;
    }

    // The expected list: base, filters, and, when filial is set, only branch 1, matching the scope
    // built with optional 1.
    QList<Doc> escolhidos(LinhaPesquisaPagar::Base b, int p, bool filial) const {
        QList<Doc> r;
        for (const Doc& d : m_docs)
            if (base(d, b) && passa(d, p) && (!filial || d.empresa == 1))
                r << d;
        return r;
    }

    // With zeroVazio, zero or negative sums become an empty string; without it, zero is formatted
    // like any other amount.
    static QString texto(qint64 centavos, bool zeroVazio = true) {
        if (centavos <= 0 && zeroVazio)
            return QString();
        return Dinheiro::centavos(centavos).formata();
    }

    // With pago set, the sum is of valorpago, which is 0 for every open fixture document.
    static qint64 soma(const QList<Doc>& l, bool pago = false) {
        qint64 s = 0;
        for (const Doc& d : l)
            s += pago ? d.valorpago : d.valor;
        return s;
    }
    // What the listed documents count once: an open one its amount, a settled one what was paid.
    static qint64 somaUmaVez(const QList<Doc>& l) {
        // For example, AB-3 adds its 10500 paid, not its 10000 face amount.
        qint64 s = 0;
        for (const Doc& d : l)
            s += d.pgto.isValid() ? d.valorpago : d.valor;
        return s;
    }

    // Sorted so the comparison with listados ignores row order.
    static QList<int> cods(const QList<Doc>& l) {
        QList<int> r;
        for (const Doc& d : l)
            r << d.cod;
        std::sort(r.begin(), r.end());
        return r;
    }

    // Runs the grid select with the result's condition and its bound values, and returns the
    // sorted codes it lists.
    static QList<int> listados(const ResultadoPesquisaPagar& r) {
        QList<int> c;
        QSqlQuery q = Sql::executa(SelectGradePagar() + r.condicao, r.valores);
        while (q.next())
            c << q.value(QStringLiteral("cod")).toInt();
        std::sort(c.begin(), c.end());
        return c;
    }

    // The Doc is taken by value so its code can be set on the copy kept in m_docs; fixa is always
    // 'N'; an open document stores a NULL payment date and a NULL double as the paid amount.
    void insere(Doc d) {
        Sql::executa(
            "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa, plconta, "
            "Autorizado, pgto, valorpago) VALUES (?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {d.fornecedor, d.tipo, d.doc, d.emissao, d.vencto, double(d.valor) / 100, d.empresa, d.plconta,
             d.autorizado, Sql::dataOuNulo(d.pgto),
             d.pgto.isValid() ? QVariant(double(d.valorpago) / 100)
                              : QVariant(QMetaType(QMetaType::Double))});
        // Read straight after the INSERT so it is this row's id.
        d.cod = int(Sql::ultimoId());
        m_docs << d;
    }

private slots:
    void initTestCase() {
        QString erro;
        // Any failure to create the database stops the whole test case, with the reported message.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa("INSERT INTO fornecedores (tipo, nome, cnpj, cpf) VALUES ('J', 'FORNECEDOR A', "
                     "'11222333000181', '99999999999')");
        m_a = int(Sql::ultimoId());
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, cnpj, cpf) VALUES ('F', 'PESSOA B', '', '12345678909')");
        m_b = int(Sql::ultimoId());
        m_hoje = Sql::valor("SELECT CURDATE()").toDate();
        // Emission dates in January pass the emission window; February payments pass the payment
        // window; March dates pass neither.
        const QDate jan(2024, 1, 15), fev(2024, 2, 10), mar(2024, 3, 5);
        // A varied fixture: both branches, both payees, open (overdue, due today, to come) and paid.
        struct {
            int f, empresa;
            const char *tipo, *doc, *plconta, *aut;
            QDate emissao;
            int vence; // days from today
            QDate pgto;
            qint64 valor, pago;
        } linhas[] = {
            {m_a, 1, "NF", "AB-1", "1010", "S", jan, -5, {}, 10000, 0},
            {m_a, 1, "DP", "AB-2", "2020", "N", jan, 0, {}, 25050, 0},
            {m_a, 1, "NF", "CD-1", "1015", "", mar, 7, {}, 30000, 0},
            {m_b, 1, "NF", "AB-3", "1010", "S", jan, -3, fev, 10000, 10500},
            {m_b, 1, "DP", "EF-1", "3030", "", fev, -40, fev, 70000, 70000},
            {m_a, 2, "NF", "AB-4", "1010", "S", jan, -2, {}, 10000, 0},
            {m_a, 2, "NF", "GH-1", "1011", "N", jan, 5, fev, 45000, 44000},
            {m_b, 2, "DP", "AB-5", "1012", "", mar, 3, {}, 12345, 0},
            {m_a, 1, "NF", "AB-6", "1010", "S", jan, 8, fev, 5000, 5000},
            {m_b, 1, "NF", "IJ-1", "4040", "N", jan, -1, {}, 9900, 0},
        };
        // Due offsets become dates relative to m_hoje; the row order here gives the m_docs indices
        // used later.
        for (const auto& l : linhas) {
            Doc d;
            d.fornecedor = l.f;
            d.empresa = l.empresa;
            d.tipo = l.tipo;
            d.doc = l.doc;
            d.plconta = l.plconta;
            d.autorizado = l.aut;
            d.emissao = l.emissao;
            d.vencto = m_hoje.addDays(l.vence);
            d.pgto = l.pgto;
            d.valor = l.valor;
            d.valorpago = l.pago;
            insere(d);
        }
    }
    // Removes the database created in initTestCase.
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void todasAsLinhas_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("filial");
        // One data row for each option 0 to 3, each table row of that option, and each of
        // branch-bound and all branches.
        for (int o = 0; o < 4; ++o)
            for (const LinhaPesquisaPagar& l : TabelaPesquisaPagar(OpcaoPagar(o)))
                for (const bool filial : {true, false})
                    QTest::addRow("opção %d linha %d %s", o, l.numero, filial ? "filial" : "todas")
                        << o << l.numero << filial;
    }
    // Each row, with exactly its filled filters, runs itself: its list and its labels.
    void todasAsLinhas() {
        QFETCH(int, opcao);
        QFETCH(int, linha);
        QFETCH(bool, filial);
        const OpcaoPagar o = OpcaoPagar(opcao);
        // Table rows are numbered from 1; the comparison below checks that each row's numero
        // matches its position.
        const LinhaPesquisaPagar& l = TabelaPesquisaPagar(o).at(linha - 1);
        QCOMPARE(l.numero, linha);
        // The scope is today plus, when filial is set, branch 1.
        const EscopoPagar e{m_hoje, filial ? std::optional<int>(1) : std::nullopt};
        const ResultadoPesquisaPagar r = PesquisaPagar(o, filtros(l.preenchidos), e);
        QCOMPARE(r.linha, linha);
        using S = LinhaPesquisaPagar::Soma;
        using B = LinhaPesquisaPagar::Base;
        // Quick-list rows ignore the filters, so the expectation uses no filter bits.
        const int p = l.soma == S::ListaRapida ? 0 : l.preenchidos;
        B b = l.base;
        // A quick list under EmAberto expects every open document, whatever base the row declares.
        if (l.soma == S::ListaRapida && o == OpcaoPagar::EmAberto)
            b = B::Aberto;
        const QList<Doc> lista = escolhidos(b, p, filial);
        QCOMPARE(listados(r), cods(lista));
        QCOMPARE(r.listaRapida, l.soma == S::ListaRapida);
        QString vencidos, vencer, aberto, liquidados, total;
        switch (l.soma) {
        case S::ListaRapida:
            if (o == OpcaoPagar::Vencidas) {
                // The quick list sums the updated amounts (no rates here: the amounts themselves).
                vencidos = soma(lista) > 0 ? texto(soma(lista)) : QStringLiteral("0,00");
                aberto = texto(soma(lista));
            } else if (o == OpcaoPagar::AVencer) {
                vencer = aberto = soma(lista) > 0 ? texto(soma(lista)) : QStringLiteral("0,00");
            } else {
                // Otherwise the labels cover every open document in scope, with zero shown. With
                // filial set: overdue AB-1 10000 + IJ-1 9900 = 19900, to come AB-2 25050 + CD-1
                // 30000 = 55050, open 74950.
                const qint64 v = soma(escolhidos(B::AbertoVencido, 0, filial));
                const qint64 a = soma(escolhidos(B::AbertoAVencer, 0, filial));
                vencidos = texto(v, false);
                vencer = texto(a, false);
                aberto = texto(v + a, false);
            }
            break;
        case S::Valor:
        case S::ValorPago: {
            // The same text goes to every label the row's flags name; Valor counts each document
            // once, ValorPago sums only what was paid.
            const QString t = texto(l.soma == S::ValorPago ? soma(lista, true) : somaUmaVez(lista));
            if (l.rotulos & RotuloPagar::Vencidos)
                vencidos = t;
            if (l.rotulos & RotuloPagar::Vencer)
                vencer = t;
            if (l.rotulos & RotuloPagar::Aberto)
                aberto = t;
            if (l.rotulos & RotuloPagar::Liquidados)
                liquidados = t;
            if (l.rotulos & RotuloPagar::Total)
                total = t;
            break;
        }
        // The open label equals the overdue sum unless something is still to come; then it shows
        // both together, and the to-come label is filled.
        case S::VencidoEAVencer: {
            const qint64 v = soma(escolhidos(B::AbertoVencido, p, filial));
            const qint64 a = soma(escolhidos(B::AbertoAVencer, p, filial));
            vencidos = texto(v);
            aberto = texto(v);
            if (a > 0) {
                vencer = texto(a);
                aberto = texto(v + a);
            }
            break;
        }
        case S::Cinco:
            // Without filters, open documents sum to 97295 and paid ones to 129500, so the total
            // is 226795.
            vencidos = texto(soma(escolhidos(B::AbertoVencido, p, filial)));
            vencer = texto(soma(escolhidos(B::AbertoAVencer, p, filial)));
            // Paid is what the settled documents received; the total is open plus paid (a partial payment
            // is not counted once as paid in full and again as its open remainder).
            aberto = texto(soma(escolhidos(B::Aberto, p, filial)));
            liquidados = texto(soma(escolhidos(B::Baixado, p, filial), true));
            total =
                texto(soma(escolhidos(B::Aberto, p, filial)) + soma(escolhidos(B::Baixado, p, filial), true));
            break;
        }
        QCOMPARE(r.vencidos, vencidos);
        QCOMPARE(r.vencer, vencer);
        QCOMPARE(r.aberto, aberto);
        QCOMPARE(r.liquidados, liquidados);
        QCOMPARE(r.total, total);
        // The order line of the row ends the statement; the branch is bound, never spliced.
        QVERIFY(l.ordem.isEmpty() || r.condicao.endsWith(l.ordem));
        // The branch placeholder appears exactly when the scope names a branch.
        QCOMPARE(r.condicao.contains("D.empresa = ?"), filial);
    }

    // Combinations the tables do not support run nothing; the first applicable row wins.
    void combinacoes_data() {
        using namespace FiltroPagar;
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("preenchidos");
        QTest::addColumn<int>("linha");
        // A general search with no filter has no applicable row and is expected to yield 0.
        QTest::newRow("geral sem filtro") << int(OpcaoPagar::Geral) << 0 << 0;
        QTest::newRow("geral fornecedor e conta") << int(OpcaoPagar::Geral) << (Fornecedor | Conta) << 17;
        QTest::newRow("em aberto só emissão") << int(OpcaoPagar::EmAberto) << int(Emissao) << 0;
        QTest::newRow("vencidas só documento") << int(OpcaoPagar::Vencidas) << int(Documento) << 1;
        QTest::newRow("vencidas tipo e código sem nome")
            << int(OpcaoPagar::Vencidas) << (Tipo | Fornecedor) << 4;
        // Adding the name to type and code leaves Vencidas with no row at all.
        QTest::newRow("vencidas tipo e nome")
            << int(OpcaoPagar::Vencidas) << (Tipo | Fornecedor | FornecedorNome) << 0;
        QTest::newRow("vencidas emissão e código sem nome")
            << int(OpcaoPagar::Vencidas) << (Emissao | Fornecedor) << 6;
        QTest::newRow("geral emissão pagamento tipo")
            << int(OpcaoPagar::Geral) << (Emissao | Pagamento | Tipo) << 19;
    }
    void combinacoes() {
        QFETCH(int, opcao);
        QFETCH(int, preenchidos);
        QFETCH(int, linha);
        // A null row pointer is compared as 0.
        const LinhaPesquisaPagar* l = LinhaAplicavel(OpcaoPagar(opcao), preenchidos);
        QCOMPARE(l ? l->numero : 0, linha);
        const ResultadoPesquisaPagar r =
            PesquisaPagar(OpcaoPagar(opcao), filtros(preenchidos), EscopoPagar{m_hoje, std::nullopt});
        QCOMPARE(r.linha, linha);
        if (linha == 0)
            QVERIFY(r.condicao.isEmpty() && r.total.isEmpty() && r.vencidos.isEmpty());
        // Nothing ran: the user is told why.
        QCOMPARE(r.aviso.isEmpty(), linha != 0);
        if (linha == 0 && preenchidos == 0)
            QCOMPARE(r.aviso, QStringLiteral("Informe um Filtro para a Consulta Geral"));
    }

    // Row 19 filters by the emission range, the payment range and the type.
    void linha19() {
        using namespace FiltroPagar;
        const ResultadoPesquisaPagar r = PesquisaPagar(OpcaoPagar::Geral, filtros(Emissao | Pagamento | Tipo),
                                                       EscopoPagar{m_hoje, std::nullopt});
        QCOMPARE(r.linha, 19);
        QList<int> esperado;
        for (const Doc& d : m_docs)
            if (passa(d, Emissao | Pagamento | Tipo))
                esperado << d.cod;
        QCOMPARE(listados(r), esperado);
        // Three fixture documents match: AB-3, GH-1 and AB-6. esperado keeps insertion order while
        // listados sorts, so the check relies on codes rising with insertion.
        QCOMPARE(esperado.size(), 3);
    }

    void recusas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fornecedor não número") << "fornecedor"
                                               << "12A"
                                               << "Fornecedor não Localizado";
        QTest::newRow("data inicial vazia") << "emissaoIni"
                                            << "  /  /    "
                                            << "Data Inválida!";
        QTest::newRow("data impossível") << "emissaoIni"
                                         << "31/02/2024"
                                         << "Data Inválida!";
    }
    void recusas() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        using namespace FiltroPagar;
        // The bit for the field under test is filled so the search reads the bad value.
        FiltrosPagar f = filtros(campo == "fornecedor" ? int(Fornecedor) : int(Emissao));
        if (campo == "fornecedor")
            f.fornecedor = valor;
        else
            f.emissaoIni = valor;
        // The search must throw ErroPesquisaPagar; returning normally fails the test.
        try {
            PesquisaPagar(OpcaoPagar::Geral, f, EscopoPagar{m_hoje, std::nullopt});
            QFAIL("a pesquisa não recusou");
        } catch (const ErroPesquisaPagar& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
    }

    // Typed wildcards are literal.
    void curingasLiterais() {
        using namespace FiltroPagar;
        FiltrosPagar f = filtros(Documento);
        // Under LIKE these would match every document, or those starting with A; the expected
        // empty lists show they are matched as literal text.
        f.documento = "%";
        QCOMPARE(listados(PesquisaPagar(OpcaoPagar::Geral, f, EscopoPagar{m_hoje, std::nullopt})),
                 QList<int>());
        f.documento = "A_";
        QCOMPARE(listados(PesquisaPagar(OpcaoPagar::Geral, f, EscopoPagar{m_hoje, std::nullopt})),
                 QList<int>());
    }

    void cores_data() {
        QTest::addColumn<int>("vence");
        QTest::addColumn<bool>("pago");
        QTest::addColumn<int>("cor");
        QTest::newRow("ontem aberto") << -1 << false << int(CorDocumentoPagar::Vencido);
        // Due today is to come, not overdue, matching base.
        QTest::newRow("hoje") << 0 << false << int(CorDocumentoPagar::AVencer);
        QTest::newRow("pago vencido") << -9 << true << int(CorDocumentoPagar::Pago);
    }
    void cores() {
        QFETCH(int, vence);
        QFETCH(bool, pago);
        QFETCH(int, cor);
        // Arguments are due date, payment date and today; a paid document gets today as its
        // payment date, an open one an invalid date.
        QCOMPARE(int(CorDoDocumentoPagar(m_hoje.addDays(vence), pago ? m_hoje : QDate(), m_hoje)), cor);
    }

    void autorizacao() {
        // F5 on the document's row of a list read just before.
        const auto autoriza = [](int cod, const QString& usuario) {
            QSqlQuery q = Sql::executa(SelectGradePagar() + CondicaoDocPagarPorCodigo(), {cod});
            if (!q.next())
                return QString();
            return AutorizaPagamentoListado(DocPagarListado(q.record()), usuario)
                .valor(QStringLiteral("Autorizado"))
                .toString();
        };
        // Document 1 is AB-2, stored with "N"; the two calls toggle it to "S" and back to "N".
        const int cod = m_docs.at(1).cod;
        const QString antes =
            Sql::valor("SELECT COALESCE(Autorizado, '') FROM docpagar WHERE cod = ?", {cod}).toString();
        QCOMPARE(autoriza(cod, "ANA"), QStringLiteral("S"));
        QCOMPARE(autoriza(cod, "BIA"), QStringLiteral("N"));
        QCOMPARE(antes, QStringLiteral("N"));
        // CONCAT joins the flag, the last user and 1 for an authorization dated today, giving "N",
        // "BIA", "1".
        QCOMPARE(
            Sql::valor("SELECT CONCAT(Autorizado, AutorizadoPor, DataAutorizacao = CURDATE()) FROM docpagar "
                       "WHERE cod = ?",
                       {cod})
                .toString(),
            QStringLiteral("NBIA1"));
        // Document 2 is CD-1, whose empty flag is expected to authorize to "S".
        QCOMPARE(autoriza(m_docs.at(2).cod, "ANA"), QStringLiteral("S")); // empty becomes "S"
    }

    void folhasDeAutorizacao() {
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao, AgenciaCC) VALUES ('BB', 'BANCO', '1234/56789')");
        // GH-1 belongs to payee A, a 'J' payee with a CNPJ; AB-3 belongs to payee B, an 'F' payee
        // whose CNPJ is empty.
        const int pj = m_docs.at(6).cod, pf = m_docs.at(3).cod;
        // pagtoem '3' is expected to read as payment by DOC; the '8' set next is expected to give
        // an empty payment line.
        Sql::executa(
            "UPDATE docpagar SET valorpago = 1234.56, conta = 'BB', pagtoem = '3', docorigem = 'TED9', "
            "obs = 'ALUGUEL' WHERE cod = ?",
            {pj});
        Sql::executa("UPDATE docpagar SET pagtoem = '8' WHERE cod = ?", {pf});
        const QList<QVariantMap> l = LinhasAutorizacaoPagar({pj, pf}, "DESPESAS");
        // One row per code, in the order the codes are given.
        QCOMPARE(l.size(), 2);
        QCOMPARE(
            l[0].value("linhavalor").toString(),
            QStringLiteral("VALOR R$ 1.234,56 (Um mil Duzentos e Trinta e Quatro reais e Cinquenta e Seis "
                           "centavos)"));
        QCOMPARE(l[0].value("cpfcnpj").toString(), QStringLiteral("11222333000181"));
        QCOMPARE(l[0].value("linhapagamento").toString(), QStringLiteral("PAGAMENTO POR DOC"));
        QCOMPARE(l[0].value("agenciacc").toString(), QStringLiteral("1234/56789"));
        // The note is printed with a "REF: " prefix.
        QCOMPARE(l[0].value("observacao").toString(), QStringLiteral("REF: ALUGUEL"));
        QCOMPARE(l[0].value("emitente").toString(), QStringLiteral("DESPESAS"));
        QCOMPARE(l[1].value("cpfcnpj").toString(), QStringLiteral("12345678909"));
        QCOMPARE(l[1].value("linhapagamento").toString(), QString());
        QCOMPARE(LinhaFormaPagamento("7"), QStringLiteral("DÉBITO AUTOMÁTICO"));
        // A zero amount is expected without the written-out words in parentheses.
        QCOMPARE(LinhaValorAutorizacao(Dinheiro()), QStringLiteral("VALOR R$ 0,00"));
    }

    void titulos() {
        QCOMPARE(TituloListagemPagar(OpcaoPagar::AVencer, {}, {}),
                 QStringLiteral("Relatório Documentos à Pagar - à Vencer"));
        // The account passed here does not appear in the title; only the company name is appended.
        QCOMPARE(TituloListagemPagar(OpcaoPagar::Vencidas, "101", "DESPESAS"),
                 QStringLiteral("Relatório Documentos à Pagar - Vencidos da Empresa: DESPESAS"));
        QCOMPARE(TituloListagemPagar(OpcaoPagar::Geral, {}, {}),
                 QStringLiteral("Relatório Documentos à Pagar"));
        QCOMPARE(TituloListagemPagos("01/02/2024", "29/02/2024", "101", "DESPESAS"),
                 QStringLiteral("Documentos Pagos em 01/02/2024 à 29/02/2024 - Empresa: DESPESAS"));
    }
};

QUORVEL_TEST_MAIN(TstPesquisaPagar)
#include "tst_pesquisapagar.moc"
