/*
 * Drives the cash-flow ledger and the cost-centre ledger against a scratch database: first the
 * rules called directly (automatic document numbers, the list's filter, inserts with a
 * counter-entry, changes, undoing a commission payment day), then the two forms through their
 * widgets. The accounts A, B and CX and one chart code are created once, and init empties the
 * movement, cost-centre, audit and producer tables before each test. Tests seed rows through the
 * helpers in the anonymous namespace, run the code, and compare stored rows, audit rows and screen
 * state as pipe-joined strings. Prompts are preset with RoteiroTeste's responde and respondeTexto,
 * and the messages shown are read back through textos and quantidade. Tests that add the account
 * CBP or set the parameters' bank account remove them again, by scope guard or at their end.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Sql.h"
#include "ledger/UnitFrmCentroCusto.h"
#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "ledger/UnitFrmPlanoContasCons.h"
#include "ledger/core/CentroCusto.h"
#include "ledger/core/FluxoCaixa.h"
#include "registries/ConsultaF10.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Today in the dd/MM/yyyy form the date fields show and the screen messages quote, so expectations
// that depend on the run date stay exact.
QString hoje() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The movements, each as "conta|data|tipo|credito|debito|doc|docorigem|historico|planoconta", in code order.
QStringList movimentos() {
    // Ordered by codigo, so rows come back in the order they were inserted and a pair written by
    // one call compares in a fixed order.
    QSqlQuery q = Sql::executa(QStringLiteral(
        "SELECT conta, data, tipo, credito, debito, doc, docorigem, historico, planoconta FROM financeiro "
        "ORDER BY codigo"));
    QStringList r;
    while (q.next()) {
        QStringList c;
        // Nine columns, matching the SELECT; a NULL becomes "-", so a debit row reads
        // "B|...|D|-|100|..." and an empty side is told apart from an empty string, which stays
        // empty.
        for (int i = 0; i < 9; ++i)
            c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        r << c.join('|');
    }
    return r;
}

// The audit rows as "rotina|operacao|historico|valor|obs", in writing order.
QStringList rastrosFluxo() {
    // Rows written in the same second fall back to rotina and then obs, so a counter-entry's two
    // rows sort by their obs text: "C 05/03/2024 ..." before "D 05/03/2024 ...".
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, valor, obs FROM rastro "
                                              "ORDER BY hora, rotina, obs"));
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString()}
                 .join('|');
    return r;
}

// Inserts one movement straight into financeiro and returns its code: tipo "D" puts the amount on
// debito with credito NULL, and any other tipo ("C", or "E" for a reversal) puts it on credito
// with debito NULL. The operator columns get fixed values (BIA, 2020-01-02, 08:00:00), so a test
// can prove a later change leaves them as they were.
int movimento(const QString& conta, const QDate& data, const QString& tipo, double valor,
              const QString& historico = QStringLiteral("MOV"), const QString& doc = QStringLiteral("D1")) {
    const bool debito = tipo == QLatin1String("D");
    Sql::executa(QStringLiteral("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, doc, "
                                "Operador, Data_Operacao, Hora_Operacao) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 'BIA', '2020-01-02', '08:00:00')"),
                 {conta, data, tipo, debito ? QVariant() : QVariant(valor),
                  debito ? QVariant(valor) : QVariant(), historico, doc});
    return int(Sql::ultimoId());
}

// A day paid before the run kept its keys (every day of a database brought over from the old system),
// with an advance paid by transfer that day from the same account, with the run's description: a
// credit of 500,00 on the 5th, the run on the 10th, its key gone, the advance. The ledger each
// operation should leave is kept beside it, each entry and movement with what posted it.
struct LivroEsperado {
    // One expected posting: the account it moved, its signed amount in centavos (credit positive,
    // debit negative) and a label naming the step that posted it.
    struct Linha {
        QString conta; // a movement's account; empty for a producer entry
        qint64 centavos;
        // Compared against "crédito", "pagamento" or "adiantamento" by the tests that drop or
        // rewrite the run's lines before comparing balances.
        QString origem;
    };
    QList<Linha> linhas;
    // Appends in posting order; the order does not matter to saldos, which only sums.
    void lanca(const QString& conta, qint64 centavos, const QString& origem) {
        linhas.append({conta, centavos, origem});
    }
    // Every account's balance and the producer's, as "conta saldo" (the producer as "produtor").
    QStringList saldos() const {
        // QMap keeps its keys sorted, so the list comes out in key order ("CBP" before
        // "produtor"), the same order saldosGuardados builds. Example: crédito +50000 and
        // pagamento -50000 on the producer, pagamento -50000 on CBP, an advance of -20000 on each:
        // "CBP -70000" and "produtor -20000".
        QMap<QString, qint64> s;
        for (const Linha& l : linhas)
            s[l.conta.isEmpty() ? QStringLiteral("produtor") : l.conta] += l.centavos;
        QStringList r;
        for (auto i = s.constBegin(); i != s.constEnd(); ++i)
            r << i.key() + QLatin1Char(' ') + QString::number(i.value());
        return r;
    }
};
// The balances as stored, in the format of LivroEsperado::saldos: every account that has
// movements, plus the one producer's account under the key "produtor".
QStringList saldosGuardados(int vendedor) {
    QMap<QString, qint64> s;
    // The sums are turned into whole centavos on the server (times 100, rounded, cast to an
    // integer), so 500.00 less 200.00 arrives as 30000 and compares exactly with the integer
    // ledger.
    QSqlQuery q = Sql::executa("SELECT conta, CAST(ROUND(SUM(COALESCE(credito, 0) - COALESCE(debito, 0)) * "
                               "100) AS SIGNED) FROM financeiro GROUP BY conta");
    while (q.next())
        s[q.value(0).toString()] = q.value(1).toLongLong();
    // Added even when the producer has no entries; SUM over no rows is NULL, and a null QVariant
    // converts to 0.
    s[QStringLiteral("produtor")] =
        Sql::valor("SELECT CAST(ROUND(SUM(COALESCE(credito, 0) - COALESCE(debito, 0)) * 100) AS SIGNED) "
                   "FROM conta_produtor WHERE vendedor = ?",
                   {vendedor})
            .toLongLong();
    QStringList r;
    for (auto i = s.constBegin(); i != s.constEnd(); ++i)
        r << i.key() + QLatin1Char(' ') + QString::number(i.value());
    return r;
}
// The day of 10/06/2024 paid before the keys, with an advance of `adiantamento` centavos that day, its
// history as typed `historico`; returns the producer's code.
int diaPagoAntesDaChave(qint64 adiantamento, LivroEsperado& livro,
                        const QString& historico = QStringLiteral("ADIANTAMENTO")) {
    const QDate d(2024, 6, 10);
    // init does not empty the payment-key tables, so they are cleared here and only the keys
    // written by this scene take part.
    for (const char* t : {"pagamento_produtor", "lancamento_pagamento"})
        Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO PAGTOS')");
    // The run posts its payment movements to the account named in the parameters, so CBP has to be
    // both registered and set there before PostaPagamento.
    Sql::executa("UPDATE parametros SET ContaBanco = 'CBP'");
    Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'PEDRO ALVES', "
                 "'PEDRO', 'VENDEDOR')");
    const int pedro = int(Sql::ultimoId());
    Sql::executa("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, "
                 "credito, corretora) VALUES (0, '2024-06-05', 0, 0, ?, 'Pgto Com. Parc. 1', 500, 1)",
                 {pedro});
    // The credit of 500 on the 5th, recorded as 50000 centavos on the producer's side.
    livro.lanca(QString(), 50000, QStringLiteral("crédito"));
    FiltroPagamento filtro;
    filtro.inicio = QDate(2024, 6, 1);
    filtro.fim = d;
    // Calculates what is owed between 1 and 10 June and posts it on the 10th; with only the 500
    // credit owed, the run debits 500 from the producer and 500 from CBP, as the two lines below
    // record.
    PostaPagamento(CalculaPagamento(filtro), filtro, d, QStringLiteral("ANA"));
    livro.lanca(QString(), -50000, QStringLiteral("pagamento"));
    livro.lanca(QStringLiteral("CBP"), -50000, QStringLiteral("pagamento"));
    // Paid before the run kept its keys.
    Sql::executa("DELETE FROM pagamento_produtor WHERE vendedor = ? AND data = ?", {pedro, d});
    EntradaContaProdutor a;
    a.data = d;
    a.vendedor = pedro;
    a.nomeSegurado = QStringLiteral("PEDRO ALVES");
    // The amount in its formatted text, so 20000 centavos becomes an entry with debit 200, which
    // desfazDiaPagoAntesDaChave looks for.
    a.valor = Dinheiro::centavos(adiantamento).formata();
    a.historico = historico;
    a.pagamento = QStringLiteral("TRANSFERÊNCIA");
    a.conta = QStringLiteral("CBP");
    // The advance is written through GravaLancamentoConta as a transfer from CBP on the same day,
    // so it posts both a producer entry and a CBP movement, as the two ledger lines below record.
    GravaLancamentoConta(a, QStringLiteral("ANA"));
    livro.lanca(QString(), -adiantamento, QStringLiteral("adiantamento"));
    livro.lanca(QStringLiteral("CBP"), -adiantamento, QStringLiteral("adiantamento"));
    return pedro;
}
// Undoes the parameter and the CBP account of diaPagoAntesDaChave; the tests call it from a scope
// guard so it also runs when a comparison fails and returns early.
void limpaDiaPagoAntesDaChave() {
    Sql::executa("UPDATE parametros SET ContaBanco = NULL");
    Sql::executa("DELETE FROM contascorrente WHERE conta = 'CBP'");
}

} // namespace

// The cash-flow screen and the cost-centre screen: their rules without a window, then the screens.
class TstFluxoCaixa : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // Opens form F as the active form with no parent and the session context, whose user is ANA
    // from initTestCase; the unique_ptr closes it at the end of the test.
    template <class F> std::unique_ptr<F> abre() { return abreAtivo<F>(nullptr, m_ctx); }
    // processEvents lets the focus change be delivered, so the exit handler of the widget that
    // loses focus runs before the test goes on.
    static void foco(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // Types into a field as a user would and leaves it: the field is emptied first so the typed
    // text replaces what was there, keyClicks sends each character so the field's edit handlers
    // run, and moving focus to `proximo` fires the field's exit checks.
    static void digitaESai(QWidget* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(campo))
            c->setCurrentText(QString());
        QTest::keyClicks(campo, texto);
        foco(proximo);
    }
    // One column of every row of the model, as text, in the model's row order; used to compare
    // lists without depending on column positions.
    static QStringList coluna(ModeloRegistro* m, const char* nome) {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->valor(i, QString::fromLatin1(nome)).toString();
        return r;
    }
    // The texts shown between the two dates of the period.
    static QStringList textosEntreAsDatas(const TFrmFinanceiro& f) {
        // Rectangles of the two period fields in the form's coordinates, so labels in other
        // containers can be compared with them.
        const QRect inicio(f.medatainicial->mapTo(&f, QPoint(0, 0)), f.medatainicial->size());
        const QRect fim(f.medatafinal->mapTo(&f, QPoint(0, 0)), f.medatafinal->size());
        QStringList textos;
        for (const QLabel* l : f.findChildren<QLabel*>()) {
            const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
            // A label counts when it is visible, lies horizontally between the end of the start
            // date and the start of the end date, and overlaps the dates vertically.
            if (l->isVisible() && r.left() >= inicio.right() && r.right() <= fim.left() &&
                r.top() < inicio.bottom() && inicio.top() < r.bottom())
                textos << l->text();
        }
        return textos;
    }
    // Moves the grid's current row and then emits clicked with that index, so the form's click
    // slot runs as for a mouse click on that row.
    static void clica(QTableView* g, int linha) {
        PosicionaLinha(g, linha);
        emit g->clicked(g->currentIndex());
    }
    // A base entry that tests adjust: account A on 5 March 2024, documents N1 and O1, the chart
    // code created in initTestCase and the amount in the comma form the fields take.
    static LancamentoCaixa lancamento() {
        LancamentoCaixa l;
        l.conta = QStringLiteral("A");
        l.data = QDate(2024, 3, 5);
        l.doc = QStringLiteral("N1");
        l.docorigem = QStringLiteral("O1");
        l.historico = QStringLiteral("ALUGUEL");
        l.planoconta = QStringLiteral("1010010001");
        l.valor = QStringLiteral("100,00");
        return l;
    }

private slots:
    // Runs once: creates the scratch database, sets the session user, and registers the accounts
    // A, B and CX (the three items the account box lists) and the chart code 1010010001 the
    // plan-code checks find.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(
            "INSERT INTO contascorrente (conta, descricao) VALUES ('A', 'BANCO A'), ('B', 'BANCO B'), "
            "('CX', 'CAIXA')");
        Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES ('1010010001', 'ALUGUEIS')");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Every test starts with no movements, cost-centre lines, audit rows or producer entries. The
    // failing-insert trigger of insercaoRecusada is dropped here as well, so it affects only the
    // data row that creates it.
    void init() {
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM centrocusto");
        Sql::executa("DELETE FROM rastro");
        Sql::executa("DELETE FROM conta_produtor");
        Sql::executa("DROP TRIGGER IF EXISTS tr_falha_financeiro");
    }
    // Resets the lookup-dialog hook after every test, so the hook verificacoesDeSaida installs
    // does not answer dialogs of later tests.
    void cleanup() { instalaExecucaoConsulta({}); }

    // --- Rules ----------------------------------------------------------------------------------------

    void documentoAutomatico() {
        // The document is the date as ddMMyy, a blank, and the time as hhmmss: 5 March 2024 at
        // 14:07:09 gives "050324 140709", 13 characters.
        const QString d = DocumentoAutomatico(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        QCOMPARE(d, QStringLiteral("050324 140709"));
        QCOMPARE(d.size(), 13);
        // Midnight keeps its zeros, so the length is 13 for any date and time.
        QCOMPARE(DocumentoAutomatico(QDateTime(QDate(2031, 12, 31), QTime(0, 0, 0))),
                 QStringLiteral("311231 000000"));
    }

    // The list binds its filter: the history is a literal "contains", the account exact, the period
    // by date; ordered by date, direction, document and code.
    void filtroDaLista_data() {
        // conta and historico are the filter's values (empty for no filter); historicos is the
        // expected list of histories, in list order.
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QStringList>("historicos");
        // With no account or history the period alone filters. The order follows date, then
        // direction, then document: on the 10th the credits X_Y (doc A) and XAY (doc Z) come
        // before the debit "50% A" (doc Z), then the 11th, then the 12th.
        QTest::newRow("todas") << ""
                               << "" << QStringList{"X_Y", "XAY", "50% A", "C\\D", "B ' OR 1=1"};
        QTest::newRow("conta") << "B"
                               << "" << QStringList{"B ' OR 1=1"};
        // A lone "%" finds only the history that contains a percent sign, not every row, so the
        // typed text is matched literally rather than as a pattern.
        QTest::newRow("percentual") << ""
                                    << "%" << QStringList{"50% A"};
        // "X_" finds X_Y and not XAY: the underscore is matched as itself, not as any one
        // character.
        QTest::newRow("sublinhado") << ""
                                    << "X_" << QStringList{"X_Y"};
        QTest::newRow("barra") << ""
                               << "\\" << QStringList{"C\\D"};
        // The quote and the words after it are taken as text and find the one history that
        // contains them.
        QTest::newRow("aspa") << ""
                              << "' OR" << QStringList{"B ' OR 1=1"};
    }
    void filtroDaLista() {
        QFETCH(QString, conta);
        QFETCH(QString, historico);
        QFETCH(QStringList, historicos);
        const QDate d(2024, 5, 10);
        // Two rows fall outside the period (the day before and three days after it), and "FORA"
        // must not appear in any expected list.
        movimento("A", d.addDays(1), "C", 1, "C\\D");
        movimento("A", d, "D", 1, "50% A", "Z");
        movimento("A", d, "C", 1, "XAY", "Z");
        movimento("A", d, "C", 1, "X_Y", "A");
        movimento("B", d.addDays(2), "C", 1, "B ' OR 1=1");
        movimento("A", d.addDays(3), "C", 1, "FORA");
        movimento("A", d.addDays(-1), "C", 1, "FORA");
        // The period runs from the 10th to the 12th; the fields are in the order the braces give
        // them.
        FiltroFluxoCaixa f{d, d.addDays(2), conta, historico};
        const ConsultaSql c = SqlFluxoCaixa(f);
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        QStringList r;
        while (q.next())
            r << q.value(QStringLiteral("historico")).toString();
        QCOMPARE(r, historicos);
    }

    // A counter-entry: two rows of the same amount in opposite directions, each with its audit row.
    void contraPartida() {
        LancamentoCaixa l = lancamento();
        // Naming a counter account makes the insert write a second row on B, in the opposite
        // direction, for the same amount and documents.
        l.contraPartida = QStringLiteral("B");
        const ResultadoLancamento r = InsereLancamentoCaixa(l, QStringLiteral("ANA"));
        QVERIFY2(r.gravado(), qPrintable(r.mensagem));
        QCOMPARE(r.codigos.size(), 2);
        QCOMPARE(movimentos(), QStringList({"A|2024-03-05|C|100|-|N1|O1|ALUGUEL|1010010001",
                                            "B|2024-03-05|D|-|100|N1|O1|ALUGUEL|1010010001"}));
        // Each audit row names "conta - doc historico" and notes the direction, the date and the
        // chart code in obs.
        QCOMPARE(rastrosFluxo(), QStringList({"FINANCEIRO|I|A - N1 ALUGUEL|100|C 05/03/2024 1010010001",
                                              "FINANCEIRO|I|B - N1 ALUGUEL|100|D 05/03/2024 1010010001"}));
        // Both rows carry the operator and a filled operation date and time, not the fixed values
        // that movimento writes.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE Operador = 'ANA' AND Data_Operacao IS NOT NULL "
                       "AND Hora_Operacao IS NOT NULL"),
                 2);
    }

    // Refusals before anything is written, and a refused second insert that leaves nothing.
    void insercaoRecusada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("falhaNaSegunda");
        QTest::addColumn<QString>("mensagem");
        // With a counter account, an empty document is refused before any row is written.
        QTest::newRow("sem documento")
            << ""
            << "100,00" << false << "Preenchimento Obrigatório de Documento para Contra Partida";
        // The amount text is parsed before writing; text that is not a number is refused with the
        // message quoting it, and so is an empty amount.
        QTest::newRow("valor sem número")
            << "N1"
            << "abc" << false << "'abc' não é um valor de ponto flutuante válido";
        QTest::newRow("valor vazio") << "N1"
                                     << "" << false << "'' não é um valor de ponto flutuante válido";
        // The trigger below makes the counter-entry row fail, after the row on A has been sent.
        QTest::newRow("falha na contrapartida") << "N1"
                                                << "100,00" << true << "Erro ao Inserir Registro!";
    }
    void insercaoRecusada() {
        QFETCH(QString, doc);
        QFETCH(QString, valor);
        QFETCH(bool, falhaNaSegunda);
        QFETCH(QString, mensagem);
        // The trigger raises a user error only for rows on B, so the first row on A is accepted by
        // the server and the second one fails.
        if (falhaNaSegunda)
            Sql::executa("CREATE TRIGGER tr_falha_financeiro BEFORE INSERT ON financeiro FOR EACH ROW "
                         "BEGIN IF NEW.conta = 'B' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'; "
                         "END IF; END");
        LancamentoCaixa l = lancamento();
        l.doc = doc;
        l.valor = valor;
        l.contraPartida = QStringLiteral("B");
        const ResultadoLancamento r = InsereLancamentoCaixa(l, QStringLiteral("ANA"));
        QCOMPARE(r.mensagem, mensagem);
        // No movement and no audit row remain, not even those of the A row, so both rows of a
        // counter-entry are written or dropped together.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // A change writes branch 0 and an empty cost centre, keeps the operator columns, and writes "A";
    // a reversal row is refused.
    void alteracao() {
        // Seeded with branch 7 and cost centre "XX" so the change can be seen to rewrite them to 0
        // and an empty string.
        const int codigo = movimento("A", QDate(2024, 1, 2), "C", 50);
        Sql::executa("UPDATE financeiro SET empresa = 7, centrocusto = 'XX' WHERE codigo = ?", {codigo});
        LancamentoCaixa l = lancamento();
        l.codigo = codigo;
        // The change moves the row to account B and turns it into a debit; "1.234,56" uses the dot
        // as thousands separator and becomes 1234.56.
        l.conta = QStringLiteral("B");
        l.entrada = false;
        l.valor = QStringLiteral("1.234,56");
        const ResultadoLancamento r = AlteraLancamentoCaixa(l, QStringLiteral("ANA"));
        QVERIFY2(r.gravado(), qPrintable(r.mensagem));
        // The credit side, empty on a debit, stays empty (not 0).
        QCOMPARE(movimentos(), QStringList({"B|2024-03-05|D|-|1234.56|N1|O1|ALUGUEL|1010010001"}));
        QSqlQuery q = Sql::executa("SELECT empresa, centrocusto, Operador, Data_Operacao, Hora_Operacao "
                                   "FROM financeiro WHERE codigo = ?",
                                   {codigo});
        QVERIFY(q.next());
        // Branch 0, and a cost centre that is an empty string, not NULL.
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(1).toString(), QString());
        // The operator columns still hold what movimento wrote, so a change does not replace them.
        QCOMPARE(q.value(2).toString(), QStringLiteral("BIA"));
        QCOMPARE(q.value(3).toDate(), QDate(2020, 1, 2));
        QCOMPARE(q.value(4).toString(), QStringLiteral("08:00:00"));
        QCOMPARE(rastrosFluxo(),
                 QStringList({"FINANCEIRO|A|B - N1 ALUGUEL|1234.56|D 05/03/2024 1010010001"}));

        // Tipo "E" marks a reversal; movimento stores its 10 as a credit.
        const int estorno = movimento("A", QDate(2024, 1, 2), "E", 10);
        l.codigo = estorno;
        QCOMPARE(AlteraLancamentoCaixa(l, QStringLiteral("ANA")).mensagem,
                 QStringLiteral("Estorno não pode ser alterado"));
        // Still one audit row: the refused change of the reversal wrote none.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 1);
    }

    // A change naming its account in another case or without its accents ("B0001" for the registered
    // "b0001", "C0002" for "Ç0002") stores it, in the row and its audit row, as registered, as an insert
    // does; typed as registered, it is stored so.
    void alteracaoNomeiaAContaCadastrada_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("cadastrada");
        QTest::newRow("maiúsculas") << "B0001"
                                    << "b0001";
        QTest::newRow("sem acento") << "C0002"
                                    << "Ç0002";
        QTest::newRow("como cadastrada") << "b0001"
                                         << "b0001";
    }
    void alteracaoNomeiaAContaCadastrada() {
        QFETCH(QString, digitada);
        QFETCH(QString, cadastrada);
        // Two accounts whose codes differ from what is typed only by case or by accent, so an
        // insensitive match still finds them.
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('b0001', 'BANCO B1'), "
                     "('Ç0002', 'BANCO C2')");
        // Removes the two accounts when the test leaves, also when a comparison fails and returns
        // early.
        const auto semAsContas =
            qScopeGuard([] { Sql::executa("DELETE FROM contascorrente WHERE conta IN ('b0001', 'Ç0002')"); });
        const int codigo = movimento("A", QDate(2024, 1, 2), "C", 50);
        QSqlQuery q = Sql::executa("SELECT * FROM financeiro WHERE codigo = ?", {codigo});
        QVERIFY(q.next());
        LancamentoCaixa l = lancamento();
        l.codigo = codigo;
        l.conta = digitada;
        // The row as read from the database, given to the change as the movement it started from.
        l.carregado = MovimentoCarregado(q.record());
        const ResultadoLancamento r = AlteraLancamentoCaixa(l, QStringLiteral("ANA"));
        QVERIFY2(r.gravado(), qPrintable(r.mensagem));
        // Cast to BINARY so the comparison is byte by byte; under a case- and accent-insensitive
        // collation "B0001" would otherwise compare equal to "b0001".
        QCOMPARE(QString::fromUtf8(
                     Sql::valor("SELECT CAST(conta AS BINARY) FROM financeiro WHERE codigo = ?", {codigo})
                         .toByteArray()),
                 cadastrada);
        QCOMPARE(
            QString::fromUtf8(Sql::valor("SELECT CAST(historico AS BINARY) FROM rastro WHERE operacao = 'A'")
                                  .toByteArray()),
            cadastrada + QStringLiteral(" - N1 ALUGUEL"));
    }

    // --- The cash-flow screen -------------------------------------------------------------------------

    // It opens in browse state on today's rows of every account; an emptied period box queries nothing.
    void abreNoDia() {
        // Two movements today on different accounts and one yesterday, which the opening period
        // must leave out.
        movimento("A", QDate::currentDate(), "C", 10);
        movimento("B", QDate::currentDate(), "D", 20);
        movimento("A", QDate::currentDate().addDays(-1), "C", 30);
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Financeiro - Fluxo Caixa"));
        QCOMPARE(f->medatainicial->text(), hoje());
        QCOMPARE(f->medatafinal->text(), hoje());
        QCOMPARE(coluna(f->financeiro(), "conta"), QStringList({"A", "B"}));
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!f->P_Dados->isEnabled());
        QVERIFY(f->btnovo->isEnabled());
        QVERIFY(!f->btgravar->isEnabled());
        QVERIFY(f->btrelatorio->isEnabled()); // opens the account statement
        QCOMPARE(f->btcancelar->text(), QStringLiteral("Sair"));
        // One item per registered account: A, B and CX.
        QCOMPARE(f->edcc->count(), 3);

        // A period from yesterday and account A gives A's rows of both days, two in all.
        f->medatainicial->setText(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
        f->edcc->setCurrentText(QStringLiteral("A"));
        f->btfiltrar->click();
        QCOMPARE(f->financeiro()->rowCount(), 2);
        // An emptied start date: the filter runs no query and the list keeps the two rows it had.
        f->medatainicial->clear();
        f->edcc->setCurrentText(QString());
        f->btfiltrar->click();
        QCOMPARE(f->financeiro()->rowCount(), 2); // unchanged
        // The empty period is passed over without any message.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Novo with a counter account and no document: the message, nothing written, browse state. Choosing
    // the counter account with the document empty fills it with the automatic number, and the pair is
    // saved.
    void novoComContraPartida() {
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        f->btnovo->click();
        QVERIFY(f->modo()->emEdicao());
        f->edcc->setCurrentText(QStringLiteral("A"));
        f->medata->setText(hoje());
        f->edhistorico->setCurrentText(QStringLiteral("TRANSFERENCIA"));
        f->edvalor->setText(QStringLiteral("100,00"));
        f->edcontrapartida->setText(QStringLiteral("B"));
        f->btgravar->click();
        QCOMPARE(roteiro.textos(),
                 QStringList({"Preenchimento Obrigatório de Documento para Contra Partida"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
        // The refusal also ends editing, so the next Novo starts from browse state.
        QVERIFY(!f->modo()->emEdicao());

        roteiro.limpa();
        f->btnovo->click();
        f->edcc->setCurrentText(QStringLiteral("A"));
        f->medata->setText(hoje());
        f->edhistorico->setCurrentText(QStringLiteral("TRANSFERENCIA"));
        f->edvalor->setText(QStringLiteral("100,00"));
        QVERIFY(f->eddoc->text().isEmpty());
        // Choosing the counter account by its description fills its code and, with the document
        // empty, puts the automatic number in the document.
        digitaESai(f->cbcontrapartida, QStringLiteral("BANCO B"), f->edvalor);
        QCOMPARE(f->edcontrapartida->text(), QStringLiteral("B"));
        QCOMPARE(f->eddoc->text().size(), 13);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6} \\d{6}$")).match(f->eddoc->text()).hasMatch());
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // Both rows of the pair carry that automatic document.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE doc = ?", {f->eddoc->text()}), 2);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'FINANCEIRO' AND operacao = 'I'"), 2);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(coluna(f->financeiro(), "conta"), QStringList({"A"})); // the account box filters the list
    }

    // A transfer typed from A to B shows its counter account while it is typed. A movement keeps none:
    // once saved, the panel shows the stored movement without it, and so does every movement shown after
    // it, clicked on the list or reached with the navigation buttons.
    void contraPartidaSoDoDigitado_data() {
        QTest::addColumn<QString>("depois");
        QTest::newRow("o gravado") << "";
        QTest::newRow("outro clicado") << "clique";
        QTest::newRow("outro pela navegação") << "primeiro";
    }
    void contraPartidaSoDoDigitado() {
        QFETCH(QString, depois);
        // A movement already on A today, used below as the other one to show.
        const int outro = movimento("A", QDate::currentDate(), "C", 10, "MOV", "D1");
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        f->btnovo->click();
        f->edcc->setCurrentText(QStringLiteral("A"));
        f->medata->setText(hoje());
        f->eddoc->setText(QStringLiteral("T1"));
        f->edhistorico->setCurrentText(QStringLiteral("TRANSFERENCIA"));
        f->edvalor->setText(QStringLiteral("100,00"));
        digitaESai(f->cbcontrapartida, QStringLiteral("BANCO B"), f->edvalor);
        QCOMPARE(f->edcontrapartida->text(), QStringLiteral("B"));
        QCOMPARE(f->cbcontrapartida->currentText(), QStringLiteral("BANCO B"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE doc = 'T1'"), 2);
        // The lower code of the pair, the first row written, is the one the panel shows after
        // saving.
        int mostrado = Sql::valor("SELECT MIN(codigo) FROM financeiro WHERE doc = 'T1'").toInt();
        if (depois == QLatin1String("clique"))
            clica(f->DBGrid1, coluna(f->financeiro(), "codigo").indexOf(QString::number(outro)));
        else if (depois == QLatin1String("primeiro"))
            f->btprimeiro->click();
        if (!depois.isEmpty())
            mostrado = outro;
        QCOMPARE(f->codigoExibido(), mostrado);
        QCOMPARE(f->edcontrapartida->text(), QString());
        QCOMPARE(f->cbcontrapartida->currentText(), QString());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The panel's account ("Conta Corrente", its code and description) is the account the movement is
    // saved to: after Novo, as the account above the list is typed, and as the panel's code is typed.
    void novoMostraAContaGravada() {
        movimento("A", QDate::currentDate(), "C", 10);
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        // The list's first row fills the panel with account A.
        clica(f->DBGrid1, 0);
        QCOMPARE(f->edcontaI->text(), QStringLiteral("A"));
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("BANCO A"));
        // The account box is changed without filtering, so the list still shows A while Novo must
        // take CX.
        f->edcc->setCurrentText(QStringLiteral("CX")); // another account above the list, not yet filtered
        f->btnovo->click();
        QCOMPARE(f->edcontaI->text(), QStringLiteral("CX"));
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("CAIXA"));
        // Typed in lower case, "b" is taken as the registered "B".
        digitaESai(f->edcc, QStringLiteral("b"), f->medata);
        QCOMPARE(f->edcontaI->text(), QStringLiteral("B"));
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("BANCO B"));
        // The panel's code: a registered one is the movement's account; another one is refused and the
        // panel shows the movement's account again.
        digitaESai(f->edcontaI, QStringLiteral("a"), f->medata);
        QCOMPARE(f->edcc->currentText(), QStringLiteral("A"));
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("BANCO A"));
        digitaESai(f->edcontaI, QStringLiteral("ZZ"), f->medata);
        QCOMPARE(roteiro.textos(), QStringList({"Conta não Cadastrada"}));
        QCOMPARE(f->edcontaI->text(), QStringLiteral("A"));
        QCOMPARE(f->edcc->currentText(), QStringLiteral("A"));
        digitaESai(f->edcc, QStringLiteral("B"), f->medata);
        f->medata->setText(hoje());
        f->edhistorico->setCurrentText(QStringLiteral("TARIFA"));
        f->edvalor->setText(QStringLiteral("5,00"));
        const QString mostrada = f->edcontaI->text();
        f->btgravar->click();
        // The one message is the earlier "Conta não Cadastrada", still in the script; the save
        // itself shows none.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(Sql::valor("SELECT conta FROM financeiro WHERE historico = 'TARIFA'").toString(), mostrada);
    }

    // Exit checks of the panel: accounts, plan code (and F10), dates.
    void verificacoesDeSaida() {
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        f->btnovo->click();
        // Nine digits: refused as invalid and the field emptied.
        digitaESai(f->edplanoconta, QStringLiteral("101001000"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Plano de Conta Inválido"));
        QVERIFY(f->edplanoconta->text().isEmpty());
        // Ten digits but not in the chart: refused as not found, the text kept and the focus held
        // in the field.
        digitaESai(f->edplanoconta, QStringLiteral("1010010002"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Plano de Conta não Localizado"));
        QCOMPARE(f->edplanoconta->text(), QStringLiteral("1010010002"));
        QVERIFY(f->edplanoconta->hasFocus());
        digitaESai(f->edplanoconta, QStringLiteral("1010010001"), f->eddoc);
        QCOMPARE(f->lbplanoconta->text(), QStringLiteral("ALUGUEIS"));

        roteiro.limpa();
        // The panel's account code: an unknown code is refused and emptied.
        digitaESai(f->edcontaI, QStringLiteral("ZZ"), f->eddoc);
        QCOMPARE(roteiro.textos(), QStringList({"Conta não Cadastrada"}));
        QVERIFY(f->edcontaI->text().isEmpty());
        // A description that is none of the list's is refused by the list itself, naming it.
        digitaESai(f->cbconta, QStringLiteral("BANCO X"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'BANCO X' não é um item da lista do campo Conta Corrente"));
        QVERIFY(f->cbconta->hasFocus());
        // A description from the list sets the account box to its code, CAIXA to CX.
        digitaESai(f->cbconta, QStringLiteral("CAIXA"), f->eddoc);
        QCOMPARE(f->edcc->currentText(), QStringLiteral("CX"));
        // An unknown counter account is refused and emptied, with the same message as the panel's
        // account.
        digitaESai(f->edcontrapartida, QStringLiteral("Q"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Conta não Cadastrada"));
        QVERIFY(f->edcontrapartida->text().isEmpty());

        roteiro.limpa();
        // 31 February 2024 does not exist, so the date is refused.
        digitaESai(f->medata, QStringLiteral("31022024"), f->eddoc);
        QCOMPARE(roteiro.textos(), QStringList({"Data Inválida!"}));
        f->btcancelar->click();
        roteiro.limpa();
        f->medatainicial->setText(QStringLiteral("10/05/2024"));
        // An end date before the start date is refused when the field is left.
        digitaESai(f->medatafinal, QStringLiteral("09052024"), f->edhistoricoI);
        QCOMPARE(roteiro.textos(), QStringList({"Data inferior à data inicial de pesquisa!!"}));
        f->medatafinal->setText(
            QStringLiteral("10/05/2024")); // the refused field keeps the focus until mended

        // F10 opens the chart lookup; its double click writes into this form.
        f->btnovo->click();
        QString aberta;
        // Records the title of each lookup opened. The chart lookup is shown, placed on 1010010001
        // and double-clicked, and its result returned; any other dialog is answered with -1
        // without being shown.
        instalaExecucaoConsulta([&](QDialog& d) {
            aberta = d.windowTitle();
            auto* c = qobject_cast<TFrmPlanoContasCons*>(&d);
            if (!c)
                return -1;
            c->show();
            PosicionaLinha(c->DBGrid1, c->modelo()->linhaDoCodigo(QStringLiteral("1010010001")));
            emit c->DBGrid1->doubleClicked(c->DBGrid1->currentIndex());
            return c->result();
        });
        f->edplanoconta->clear();
        // F10 is sent to the plan-code field, which opens the chart lookup through the hook above.
        foco(f->edplanoconta);
        QTest::keyClick(f->edplanoconta, Qt::Key_F10);
        QCOMPARE(aberta, QStringLiteral("Plano Contas - Consulta"));
        QCOMPARE(f->edplanoconta->text(), QStringLiteral("1010010001"));
    }

    // Without a selected row, Alterar and Excluir say so; a reversal shows under Entrada and refuses
    // Alterar; a change through the screen; a deletion with its reason (a cancelled prompt: none).
    void selecaoAlteracaoExclusao() {
        const QDate d = QDate::currentDate();
        const int c1 = movimento("A", d, "C", 10, "PRIMEIRO", "D1");
        movimento("A", d, "E", 25, "ESTORNO", "D2");
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        // Both buttons are pressed with no row chosen; each shows the same message and editing
        // does not start.
        f->btalterar->click();
        f->btexcluir->click();
        QCOMPARE(roteiro.textos(), QStringList({"Selecione um Registro", "Selecione um Registro"}));
        QVERIFY(!f->modo()->emEdicao());

        roteiro.limpa();
        // The second row is the reversal; its credit of 25 shows under Entrada.
        clica(f->DBGrid1, 1);
        QVERIFY(f->rbentrada->isChecked());
        QCOMPARE(f->edvalor->text(), QStringLiteral("25,00"));
        f->btalterar->click();
        QCOMPARE(roteiro.textos(), QStringList({"Estorno não pode ser alterado"}));
        QVERIFY(!f->modo()->emEdicao());

        roteiro.limpa();
        clica(f->DBGrid1, 0);
        QCOMPARE(f->lbcodigo->text(), QString::number(c1));
        // The movement's code is kept, not shown: the period still reads "... à ...".
        QCOMPARE(textosEntreAsDatas(*f), QStringList{QStringLiteral("à")});
        QCOMPARE(f->edcontaI->text(), QStringLiteral("A"));
        QCOMPARE(f->cbconta->currentText(), QStringLiteral("BANCO A"));
        f->btalterar->click();
        QVERIFY(f->modo()->emEdicao());
        // Switching to Saída turns the credit into a debit of 12,50, stored as debit 12.5 with
        // tipo "D".
        f->rbsaida->setChecked(true);
        f->edvalor->setText(QStringLiteral("12,50"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor("SELECT debito FROM financeiro WHERE codigo = ?", {c1}).toDouble(), 12.5);
        QCOMPARE(Sql::valor("SELECT tipo FROM financeiro WHERE codigo = ?", {c1}).toString(),
                 QStringLiteral("D"));
        QCOMPARE(f->codigoExibido(), c1);

        // Yes to the question, then Cancel on the reason: the row is still deleted, with an empty
        // audit note.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QString(), Mensagens::Cancelar);
        f->btexcluir->click();
        QCOMPARE(roteiro.textos(), QStringList({"Deseja excluir o registro?", "Digite Motivo da Exclusão"}));
        QCOMPARE(roteiro.pedidos().at(1).titulo, QStringLiteral("Exclusão do Título"));
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE codigo = ?", {c1}), 0);
        // The audit row of the deletion carries the amount as changed, 12.5, not the 10 it was
        // inserted with.
        QCOMPARE(Sql::valor(
                     "SELECT CONCAT(operacao, '|', historico, '|', valor, '|', IFNULL(obs, '')) FROM rastro "
                     "WHERE operacao = 'E'")
                     .toString(),
                 QStringLiteral("E|A - D1 PRIMEIRO|12.5|"));
        // Only the reversal is left.
        QCOMPARE(f->financeiro()->rowCount(), 1);

        // A reason typed is the audit note; "No" deletes nothing.
        roteiro.limpa();
        clica(f->DBGrid1, 0);
        // No to the question: the row stays.
        roteiro.responde(Mensagens::Nao);
        f->btexcluir->click();
        QCOMPARE(f->financeiro()->rowCount(), 1);
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("LANÇADO EM DOBRO"));
        f->btexcluir->click();
        QCOMPARE(f->financeiro()->rowCount(), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND obs = 'LANÇADO EM DOBRO'"), 1);
    }

    // Alterar of a credit through the screen: the debit side stays empty (the grid shows nothing under
    // Saída, not "0,00"), and a history the user did not retype keeps its case as stored; one typed is
    // upper case, as the field takes it.
    void alteracaoMantemLadoVazioEHistorico() {
        const QDate d = QDate::currentDate();
        // A history in mixed case, as text written outside the screen may be.
        const int codigo = movimento("A", d, "C", 100, "Vlr ref rec Alfa Seguros", "R1");
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        clica(f->DBGrid1, 0);
        QCOMPARE(f->edhistorico->currentText(), QStringLiteral("Vlr ref rec Alfa Seguros"));
        f->btalterar->click();
        f->edvalor->setText(QStringLiteral("150,00"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // The change writes the origin document and the chart code as empty text, so they read
        // empty here and not "-".
        QCOMPARE(movimentos(),
                 QStringList({"A|" + d.toString(Qt::ISODate) + "|C|150|-|R1||Vlr ref rec Alfa Seguros|"}));
        const int linha = coluna(f->financeiro(), "codigo").indexOf(QString::number(codigo));
        // Finds the list's debit and credit columns by name in the model's record.
        const int saida = f->financeiro()->record().indexOf(QStringLiteral("debito"));
        QCOMPARE(f->financeiro()->index(linha, saida).data().toString(), QString());
        // The credit shows with a comma and two decimals, while the empty debit shows nothing.
        QCOMPARE(f->financeiro()
                     ->index(linha, f->financeiro()->record().indexOf(QStringLiteral("credito")))
                     .data()
                     .toString(),
                 QStringLiteral("150,00"));

        f->btalterar->click();
        f->edhistorico->setFocus();
        f->edhistorico->lineEdit()->selectAll();
        // Typing over the selected history replaces it; the stored text is upper case.
        QTest::keyClicks(f->edhistorico, QStringLiteral("Recebido de Alfa"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor("SELECT historico FROM financeiro WHERE codigo = ?", {codigo}).toString(),
                 QStringLiteral("RECEBIDO DE ALFA"));
    }

    // --- The cash-flow commands --------------------------------------------------------------------------

    // Del on a row of "CBP" undoes that day's payment: every "Pagto de Comissão" entry of the date and the
    // payment movements of that account and date; other accounts, dates and movements stay. Del on any
    // other account does nothing.
    void desfazDiaPagamento() {
        const QDate d = QDate::currentDate();
        // The day's payment movements carry the date as yyyyMMdd in their document.
        const QString doc = d.toString("yyyyMMdd");
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO PAGTOS')");
        // p1 and the next row are the payment's movements to be undone; the four that follow each
        // differ from them in one thing only: document, history, account or date.
        const int p1 = movimento("CBP", d, "D", 750, "Vlr ref pagto JOAO", doc);
        movimento("CBP", d, "D", 50, "Vlr ref pagto MARIA", doc);
        const int outroDoc = movimento("CBP", d, "D", 10, "Vlr ref pagto PEDRO", "X1");
        const int outraHist = movimento("CBP", d, "D", 20, "TARIFA", doc);
        const int outraConta = movimento("A", d, "D", 30, "Vlr ref pagto JOAO", doc);
        const int outroDia = movimento("CBP", d.addDays(-1), "D", 40, "Vlr ref pagto JOAO",
                                       d.addDays(-1).toString("yyyyMMdd"));
        // Two "Pagto de Comissão" entries of today go; an entry of today with another history and
        // one of yesterday stay, leaving two.
        Sql::executa(
            "INSERT INTO conta_produtor (data, vendedor, historico, debito) VALUES (?, 1, 'Pagto de "
            "Comissão', 750), "
            "(?, 2, 'Pagto de Comissão', 50), (?, 1, 'Pgto Com. Parc. 1', 5), (?, 1, 'Pagto de Comissão', 9)",
            {d, d, d, d.addDays(-1)});
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        // The period starts yesterday, so the list shows all six movements.
        f->medatainicial->setText(d.addDays(-1).toString("dd/MM/yyyy"));
        f->btfiltrar->click();
        // A row of another account: nothing.
        const int linhaA = coluna(f->financeiro(), "codigo").indexOf(QString::number(outraConta));
        PosicionaLinha(f->DBGrid1, linhaA);
        foco(f->DBGrid1);
        // Del on the row of account A shows no question and deletes nothing.
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 6);

        // "No" keeps everything; "Yes" undoes the day.
        PosicionaLinha(f->DBGrid1, coluna(f->financeiro(), "codigo").indexOf(QString::number(p1)));
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        QCOMPARE(roteiro.textos(), QStringList({"Deseja excluir o(s) registro(s)?"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 6);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        // The codes left in the list, sorted, so the comparison does not depend on list order.
        QStringList ficaram = coluna(f->financeiro(), "codigo");
        ficaram.sort();
        QStringList esperados{QString::number(outroDoc), QString::number(outraHist),
                              QString::number(outraConta), QString::number(outroDia)};
        esperados.sort();
        QCOMPARE(ficaram, esperados);
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor"), 2);
        QCOMPARE(
            conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'Pagto de Comissão' AND data = ?",
                  {d}),
            0);
        // One audit row for the producer entries, naming the day.
        QCOMPARE(
            Sql::valor("SELECT CONCAT(rotina, '|', historico) FROM rastro WHERE rotina = 'CONTA_PRODUTOR'")
                .toString(),
            "CONTA_PRODUTOR|Pagto de Comissão do Dia: " + d.toString("dd/MM/yyyy"));
        // One audit row per deleted movement, each noting the account followed by the date.
        QCOMPARE(
            conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'FINANCEIRO' AND operacao = 'E' AND obs = ?",
                  {"CBP" + d.toString("dd/MM/yyyy")}),
            2);
        // The audit row of p1 keeps its amount and history.
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE valor = 750 AND historico = 'Vlr ref pagto JOAO'"),
                 1);
        // The day undone, Del on a row of it again deletes nothing and says so.
        PosicionaLinha(f->DBGrid1, coluna(f->financeiro(), "codigo").indexOf(QString::number(outraHist)));
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        QCOMPARE(roteiro.textos(), QStringList({"Deseja excluir o(s) registro(s)?",
                                                "Nenhum pagamento de comissão lançado em " +
                                                    d.toString("dd/MM/yyyy") + ": nada foi excluído."}));
        // The second Del leaves the four movements as they were.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 4);
        Sql::executa("DELETE FROM contascorrente WHERE conta = 'CBP'");
    }

    // A payment day posted by the run, with an advance paid by transfer that same day from the same account
    // and with the same description: the undo takes the run's entries and movements, found by the run's
    // keys, and the advance stays with its movement. Each balance is the money the sequence moved.
    void desfazDiaComAdiantamento() {
        const QDate d = QDate::currentDate();
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO PAGTOS')");
        Sql::executa("UPDATE parametros SET ContaBanco = 'CBP'");
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'JOAO DA SILVA', "
                     "'JOAO', 'VENDEDOR')");
        const int joao = int(Sql::ultimoId());
        // A credit of 1000,00 owed and an advance of 100,00.
        const Dinheiro credito = Dinheiro::centavos(100000), adiantamento = Dinheiro::centavos(10000);
        // The credit is dated five days back, inside the 30-day period the run covers.
        Sql::executa("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, "
                     "credito, corretora) VALUES (0, ?, 0, 0, ?, 'Pgto Com. Parc. 1', ?, 1)",
                     {d.addDays(-5), joao, credito.paraDouble()});
        EntradaContaProdutor a;
        a.data = d;
        a.vendedor = joao;
        a.nomeSegurado = QStringLiteral("JOAO DA SILVA");
        a.valor = adiantamento.formata();
        a.historico = QStringLiteral("ADIANTAMENTO");
        a.pagamento = QStringLiteral("TRANSFERÊNCIA");
        a.conta = QStringLiteral("CBP");
        GravaLancamentoConta(a, QStringLiteral("ANA"));
        // The CBP balance and the producer's balance, read from the database after each step.
        const auto banco = [] {
            return Dinheiro::deColuna(
                Sql::valor("SELECT SUM(COALESCE(credito, 0)) - SUM(COALESCE(debito, 0)) "
                           "FROM financeiro WHERE conta = 'CBP'"));
        };
        const auto contaProdutor = [joao] {
            return Dinheiro::deColuna(
                Sql::valor("SELECT SUM(COALESCE(credito, 0)) - SUM(COALESCE(debito, 0)) "
                           "FROM conta_produtor WHERE vendedor = ?",
                           {joao}));
        };
        FiltroPagamento filtro;
        filtro.inicio = d.addDays(-30);
        filtro.fim = d;
        const auto paga = [&] { PostaPagamento(CalculaPagamento(filtro), filtro, d, QStringLiteral("ANA")); };
        paga();
        // The run pays what is owed less the advance, 900; with the advance, CBP is down 1000 and
        // the producer's balance is zero.
        QCOMPARE(banco(), -credito);
        QCOMPARE(contaProdutor(), Dinheiro());

        // The undo finds one entry and one movement of the run; the advance's entry and movement
        // are not counted.
        const DiaPagamentoDesfeito r = DesfazDiaPagamento(QStringLiteral("CBP"), d, QStringLiteral("ANA"));
        QCOMPARE(r.lancamentos, 1);
        QCOMPARE(r.movimentos, 1);
        // Only the advance remains: CBP down 100, the producer owed 1000 less 100, that is 900.
        QCOMPARE(banco(), -adiantamento);
        QCOMPARE(contaProdutor(), credito - adiantamento);
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'ADIANTAMENTO'"), 1);
        // Posted again, the run pays what is owed once more; undone again, the advance still stays.
        paga();
        QCOMPARE(banco(), -credito);
        QCOMPARE(contaProdutor(), Dinheiro());
        DesfazDiaPagamento(QStringLiteral("CBP"), d, QStringLiteral("ANA"));
        QCOMPARE(banco(), -adiantamento);
        QCOMPARE(contaProdutor(), credito - adiantamento);
        // A day with only the advance: nothing to undo.
        const DiaPagamentoDesfeito nada = DesfazDiaPagamento(QStringLiteral("CBP"), d, QStringLiteral("ANA"));
        QCOMPARE(nada.lancamentos + nada.movimentos, 0);
        QCOMPARE(banco(), -adiantamento);
        Sql::executa("UPDATE parametros SET ContaBanco = NULL");
        Sql::executa("DELETE FROM contascorrente WHERE conta = 'CBP'");
    }

    // Del on the day undoes the run's payment, its entry and its movement, and leaves the advance with
    // both of its own (also when the clerk typed the payment's description as its history); the balances
    // are those of the sequence without the payment.
    void desfazDiaPagoAntesDaChave_data() {
        QTest::addColumn<QString>("historico");
        // The advance under its own history, and under the payment's description, which the undo
        // must still tell apart.
        QTest::newRow("adiantamento") << "ADIANTAMENTO";
        QTest::newRow("adiantamento com a descrição do pagamento") << "Pagto de Comissão";
    }
    void desfazDiaPagoAntesDaChave() {
        QFETCH(QString, historico);
        LivroEsperado livro;
        // Removes CBP and the parameter when the test leaves, even after a failed comparison.
        const auto limpa = qScopeGuard([] { limpaDiaPagoAntesDaChave(); });
        const int pedro = diaPagoAntesDaChave(20000, livro, historico);
        // The scene as built matches the ledger before any undo.
        QCOMPARE(saldosGuardados(pedro), livro.saldos());
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        f->medatainicial->setText(QStringLiteral("10/06/2024"));
        f->medatafinal->setText(QStringLiteral("10/06/2024"));
        f->btfiltrar->click();
        // The day shows the run's movement and the advance's movement.
        QCOMPARE(f->financeiro()->rowCount(), 2);
        PosicionaLinha(f->DBGrid1, 0);
        foco(f->DBGrid1);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        // Only the question is shown, not the message for a day with no payment.
        QCOMPARE(roteiro.textos(), QStringList({"Deseja excluir o(s) registro(s)?"}));
        // The expected ledger without the run's payment: with an advance of 20000, CBP -20000 and
        // the producer 50000 - 20000 = 30000.
        livro.linhas.erase(
            std::remove_if(livro.linhas.begin(), livro.linhas.end(),
                           [](const LivroEsperado::Linha& l) { return l.origem == "pagamento"; }),
            livro.linhas.end());
        QCOMPARE(saldosGuardados(pedro), livro.saldos());
        // Exactly one entry with the typed history and debit 200 is still joined to a payment key,
        // and one movement.
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor C JOIN lancamento_pagamento K ON K.lancamento = "
                       "C.codigo WHERE C.historico = ? AND C.debito = 200",
                       {historico}),
                 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro F JOIN lancamento_pagamento K ON K.movimento = "
                       "F.codigo"),
                 1);
        QCOMPARE(f->financeiro()->rowCount(), 1);
    }

    // F3 on the payment of a day paid before the keys changes the payment's entry and movement, and
    // neither the advance of the same amount nor its movement.
    void alteraDebitoDeDiaPagoAntesDaChave() {
        LivroEsperado livro;
        const auto limpa = qScopeGuard([] { limpaDiaPagoAntesDaChave(); });
        // The advance equals the payment, 500, so the amount alone cannot tell them apart.
        const int pedro = diaPagoAntesDaChave(50000, livro);
        // The run's entry, found by its history; the advance here keeps the default
        // "ADIANTAMENTO".
        const int pagto = conta("SELECT codigo FROM conta_produtor WHERE vendedor = ? AND historico = "
                                "'Pagto de Comissão'",
                                {pedro});
        QVERIFY(AlteraDebitoPagamento(pagto, {}, QStringLiteral("450,00"), QStringLiteral("ANA")));
        // Expected after the change: the run's lines at -45000, so CBP -95000 and the producer
        // 50000 - 45000 - 50000 = -45000.
        for (LivroEsperado::Linha& l : livro.linhas)
            if (l.origem == QLatin1String("pagamento"))
                l.centavos = -45000;
        QCOMPARE(saldosGuardados(pedro), livro.saldos());
        // The advance's movement keeps its debit of 500 and its key.
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro F JOIN lancamento_pagamento K ON K.movimento = "
                       "F.codigo WHERE F.debito = 500"),
                 1);
    }

    // Another station writing the same rows makes the server give up on the undo now and then (a
    // deadlock): the undo runs again and takes the day's run out once. A deadlock that stays goes to the
    // screen with nothing undone.
    void desfazDiaEmConflito_data() {
        QTest::addColumn<int>("falhas");
        QTest::addColumn<bool>("desfeito");
        // One failure is passed by running the undo again; 99 failures outlast the retries and
        // reach the caller.
        QTest::newRow("deadlock passageiro") << 1 << true;
        QTest::newRow("deadlock que não passa") << 99 << false;
    }
    void desfazDiaEmConflito() {
        QFETCH(int, falhas);
        QFETCH(bool, desfeito);
        const QDate d(2024, 5, 20);
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO PAGTOS')");
        Sql::executa("UPDATE parametros SET ContaBanco = 'CBP'");
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'MARIA SOUZA', "
                     "'MARIA', 'VENDEDOR')");
        const int maria = int(Sql::ultimoId());
        Sql::executa("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, "
                     "credito, corretora) VALUES (0, ?, 0, 0, ?, 'Pgto Com. Parc. 1', 500, 1)",
                     {d.addDays(-5), maria});
        FiltroPagamento filtro;
        filtro.inicio = d.addDays(-30);
        filtro.fim = d;
        // The run pays the 500 owed on the 20th, one entry and one CBP movement.
        PostaPagamento(CalculaPagamento(filtro), filtro, d, QStringLiteral("ANA"));
        // Deleting a movement fails while @conflitos lasts, after the run's entry was deleted.
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral(
                    "DELIMITER //\nCREATE TRIGGER `%1`.`conflito_desfaz` BEFORE DELETE ON `%1`.`financeiro` "
                    "FOR EACH ROW IF COALESCE(@conflitos, 0) > 0 THEN SET @conflitos = @conflitos - 1; "
                    "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when "
                    "trying to get lock; try restarting transaction'; END IF //")
                    .arg(TestSupport::nomeBanco())),
            0);
        // Drops the trigger and undoes the scene's setup when the test leaves, whichever way it
        // ends.
        const auto remove = qScopeGuard([] {
            TestSupport::executaCliente(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`conflito_desfaz`")
                                            .arg(TestSupport::nomeBanco()));
            Sql::executa("SET @conflitos = 0");
            Sql::executa("DELETE FROM pagamento_produtor");
            Sql::executa("UPDATE parametros SET ContaBanco = NULL");
            Sql::executa("DELETE FROM contascorrente WHERE conta = 'CBP'");
        });
        Sql::executa("SET @conflitos = ?", {falhas});
        std::optional<DiaPagamentoDesfeito> r;
        QString erro;
        try {
            r = DesfazDiaPagamento(QStringLiteral("CBP"), d, QStringLiteral("ANA"));
        } catch (const ErroBanco& e) {
            erro = e.codigo();
        }
        // The CBP movements and the run's entries still stored.
        const auto linhas = [] {
            return QStringList{QString::number(conta("SELECT COUNT(*) FROM financeiro WHERE conta = 'CBP'")),
                               QString::number(conta("SELECT COUNT(*) FROM conta_produtor WHERE historico = "
                                                     "'Pagto de Comissão'"))};
        };
        if (desfeito) {
            QCOMPARE(erro, QString());
            QVERIFY(r);
            QCOMPARE(r->lancamentos, 1);
            QCOMPARE(r->movimentos, 1);
            // The undo that ran again took both out, and the result counts them once.
            QCOMPARE(linhas(), (QStringList{"0", "0"}));
        } else {
            QCOMPARE(erro, QStringLiteral("1213"));
            // The entry deleted before the failing movement is back as well, so the undo's
            // deletions are dropped together.
            QCOMPARE(linhas(), (QStringList{"1", "1"}));
        }
    }

    // The split panel: opened only with an amount; lists the lines of the movement's kind, document and
    // date; "Inserir" needs tag and amount; the double click deletes with its reason.
    void rateioDoMovimento() {
        const QDate d = QDate::currentDate();
        movimento("A", d, "D", 100, "ALUGUEL", "N1");
        // Only the first line matches the debit movement: payment kind "P", document N1 and today;
        // the others differ in kind, document or date.
        Sql::executa(
            "INSERT INTO centrocusto (data, historico, tipo, saida, entrada, documento) VALUES "
            "(?, 'X', 'P', 5, NULL, 'N1'), (?, 'X', 'R', NULL, 6, 'N1'), (?, 'X', 'P', 7, NULL, 'N2'), "
            "(?, 'X', 'P', 8, NULL, 'N1')",
            {d, d, d, d.addDays(-1)});
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        // Pressed with no movement shown: the panel stays hidden.
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isHidden()); // no amount shown
        clica(f->DBGrid1, 0);
        f->btcentrocusto->click();
        QVERIFY(!f->p_centrocusto->isHidden());
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"5"}));
        f->BitBtn3->click(); // empty tag and amount: nothing
        f->edsigla_transp->setText("AB");
        // A tag without an amount writes nothing either: still four lines.
        f->BitBtn3->click();
        QCOMPARE(conta("SELECT COUNT(*) FROM centrocusto"), 4);
        f->edvalorc->setText("30,00");
        f->BitBtn3->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"5", "30"}));
        // The new line takes the movement's kind and history, favorecido 0 and no entry amount.
        QCOMPARE(Sql::valor("SELECT CONCAT(tipo, '|', historico, '|', favorecido, '|', IFNULL(entrada, '-')) "
                            "FROM centrocusto "
                            "WHERE saida = 30")
                     .toString(),
                 QStringLiteral("P|ALUGUEL|0|-"));
        // The audit row names the tag and "Pagto" with the movement's history.
        QCOMPARE(Sql::valor("SELECT CONCAT(rotina, '|', operacao, '|', historico, '|', valor) FROM rastro")
                     .toString(),
                 QStringLiteral("CENTRO CUSTO|I|AB - Pagto ALUGUEL|30"));
        PosicionaLinha(f->DBGrid2, 0);
        roteiro.responde(Mensagens::Sim);
        // Yes to the question and Cancel on the reason: the line is still deleted, with an empty
        // audit note.
        roteiro.respondeTexto(QString(), Mensagens::Cancelar);
        emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex());
        QCOMPARE(roteiro.pedidos().at(1).titulo, QStringLiteral("Exclusão Centro de Custo"));
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"30"}));
        QCOMPARE(
            Sql::valor(
                "SELECT CONCAT(operacao, '|', valor, '|', IFNULL(obs, '')) FROM rastro WHERE operacao = 'E'")
                .toString(),
            QStringLiteral("E|5|"));
        // The same button hides the open panel again.
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isHidden());
    }

    // The open split shows the lines of the movement the panel shows: moving to another movement (a click
    // on the list, the navigation) reads that one's lines; staying on one keeps its lines; a new movement
    // being typed starts with none.
    void rateioSegueOMovimento() {
        const QDate d = QDate::currentDate();
        movimento("A", d, "D", 100, "ALUGUEL", "N1");
        movimento("A", d, "D", 200, "LUZ", "N2");
        Sql::executa("INSERT INTO centrocusto (data, historico, tipo, saida, documento) VALUES "
                     "(?, 'X', 'P', 5, 'N1'), (?, 'X', 'P', 7, 'N2'), (?, 'X', 'P', 8, 'N2')",
                     {d, d, d});
        RoteiroTeste roteiro;
        auto f = abre<TFrmFinanceiro>();
        clica(f->DBGrid1, 0);
        QCOMPARE(f->eddoc->text(), QStringLiteral("N1"));
        f->btcentrocusto->click();
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"5"}));
        // A click on the row already shown keeps the lines it has.
        clica(f->DBGrid1, 0);
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"5"}));
        clica(f->DBGrid1, 1);
        QCOMPARE(f->eddoc->text(), QStringLiteral("N2"));
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"7", "8"}));
        // The navigation buttons reload the lines as a click does.
        f->btanterior->click();
        QCOMPARE(f->eddoc->text(), QStringLiteral("N1"));
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"5"}));
        f->btultimo->click();
        QCOMPARE(coluna(f->rateio(), "saida"), QStringList({"7", "8"}));
        // A new movement has no document yet, so no lines show.
        f->btnovo->click();
        QCOMPARE(f->rateio()->rowCount(), 0);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // --- The cost-centre screen -----------------------------------------------------------------------

    void centroCustoRegras() {
        EntradaCentroCusto e;
        e.sigla = QStringLiteral("AB");
        e.data = QDate(2024, 5, 2);
        e.historico = QStringLiteral("FRETE");
        e.entrada = false;
        e.valor = QStringLiteral("40,10");
        int codigo = 0;
        // An empty text means written; the new line's code comes back through the pointer.
        QCOMPARE(InsereCentroCustoManual(e, QStringLiteral("ANA"), &codigo), QString());
        QVERIFY(codigo > 0);
        e.valor = QStringLiteral("x");
        // A bad amount is refused with its message and writes nothing: one line remains.
        QCOMPARE(InsereCentroCustoManual(e, QStringLiteral("ANA")),
                 QStringLiteral("'x' não é um valor de ponto flutuante válido"));
        QCOMPARE(conta("SELECT COUNT(*) FROM centrocusto"), 1);
        // A line typed on this screen gets kind "O"; a Saída leaves the entry column NULL.
        QCOMPARE(Sql::valor("SELECT CONCAT(tipo, '|', sigla_transp, '|', IFNULL(entrada, '-'), '|', saida) "
                            "FROM centrocusto")
                     .toString(),
                 QStringLiteral("O|AB|-|40.1"));
        // A change to Entrada empties the other column, so the row shows as typed.
        e.codigo = codigo;
        e.entrada = true;
        e.valor = QStringLiteral("5,00");
        QCOMPARE(AlteraCentroCustoManual(e, QStringLiteral("ANA")), QString());
        QCOMPARE(Sql::valor("SELECT CONCAT(tipo, '|', entrada, '|', IFNULL(saida, '-')) FROM centrocusto")
                     .toString(),
                 QStringLiteral("O|5|-"));
        ExcluiCentroCustoManual(e, QStringLiteral("MOTIVO"), QStringLiteral("ANA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM centrocusto"), 0);
        // Sorted, so the comparison does not rest on the order of audit rows written within the
        // same second.
        QStringList r = rastrosFluxo();
        r.sort();
        QCOMPARE(r, QStringList({"CENTRO CUSTO|A|AB - FRETE|5|", "CENTRO CUSTO|I|AB - FRETE|40.1|",
                                 "Centro Custo|E|AB - FRETE|5|MOTIVO"}));
    }

    void centroCustoTela() {
        const QDate d = QDate::currentDate();
        // Three lines of today (one of kind "P" from a movement's split, two typed under tags AB
        // and CD) and one of ten days ago.
        Sql::executa(
            "INSERT INTO centrocusto (data, historico, tipo, entrada, saida, sigla_transp, documento) "
            "VALUES (?, 'PAGTO X', 'P', NULL, 10, NULL, 'N1'), (?, 'FRETE', 'O', 20, NULL, 'AB', NULL), "
            "(?, 'FRETE', 'O', NULL, 30, 'CD', NULL), (?, 'ANTIGO', 'O', 5, NULL, 'AB', NULL)",
            {d, d, d, d.addDays(-10)});
        RoteiroTeste roteiro;
        auto f = abre<TFrmCentroCusto>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Financeiro - Centro de Custo"));
        QVERIFY(!f->modo()->emEdicao());
        // The opening period is today, so the old line is left out.
        QCOMPARE(f->centrocusto()->rowCount(), 3);
        // The histories come from the whole table, not the period: PAGTO X, FRETE and ANTIGO.
        QCOMPARE(f->edhistorico->count(), 3); // distinct histories
        f->edsigla_transpI->setText(QStringLiteral("AB"));
        f->btfiltrar->click();
        // Filtered by tag AB within today: the old AB line stays out.
        QCOMPARE(coluna(f->centrocusto(), "sigla_transp"), QStringList({"AB"}));

        f->btalterar->click();
        f->btexcluir->click();
        QCOMPARE(roteiro.textos(), QStringList({"Selecione um Registro", "Selecione um Registro"}));

        // A new Saida entry under a tag.
        roteiro.limpa();
        f->btnovo->click();
        QVERIFY(f->P_Dados->isEnabled());
        f->edsigla_transp->setText(QStringLiteral("AB"));
        f->medata->setText(hoje());
        f->rbsaida->setChecked(true);
        f->edvalor->setText(QStringLiteral("7,00"));
        f->edhistorico->setCurrentText(QStringLiteral("PEDAGIO"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(coluna(f->centrocusto(), "historico"), QStringList({"FRETE", "PEDAGIO"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM centrocusto WHERE tipo = 'O' AND saida = 7 AND entrada IS NULL"),
                 1);
        // After saving, the panel keeps the saved amount and direction.
        QCOMPARE(f->edvalor->text(), QStringLiteral("7,00"));
        QVERIFY(f->rbsaida->isChecked());

        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("ERRO"));
        f->btexcluir->click();
        QCOMPARE(roteiro.pedidos().at(1).titulo, QStringLiteral("Exclusão do Título"));
        QCOMPARE(coluna(f->centrocusto(), "historico"), QStringList({"FRETE"}));
        QCOMPARE(rastrosFluxo(),
                 QStringList({"CENTRO CUSTO|I|AB - PEDAGIO|7|", "Centro Custo|E|AB - PEDAGIO|7|ERRO"}));
    }

    // An entry listed on the screen, then changed or deleted by another station (the mariadb client, a
    // process of its own), then saved or deleted on the screen: refused with nothing written. With nothing
    // done elsewhere the change is written, and so is the screen's next one.
    void centroCustoDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("sigla");
        // depois is the stored line expected at the end ("historico|entrada|saida", empty when the
        // line is gone); sigla is the line's tag, empty for none.
        QTest::newRow("nada, grava") << QString() << false << "FRETE NOVO|0|12"
                                     << "CD";
        QTest::newRow("nada, exclui") << QString() << true << ""
                                      << "CD";
        QTest::newRow("valor mudado, grava")
            << "UPDATE %1.centrocusto SET saida = 31 WHERE codigo = %2" << false << "FRETE|0|31"
            << "CD";
        QTest::newRow("valor mudado, exclui")
            << "UPDATE %1.centrocusto SET saida = 31 WHERE codigo = %2" << true << "FRETE|0|31"
            << "CD";
        QTest::newRow("excluída, grava") << "DELETE FROM %1.centrocusto WHERE codigo = %2" << false << ""
                                         << "CD";
        QTest::newRow("sem sigla, valor mudado, grava")
            << "UPDATE %1.centrocusto SET saida = 31 WHERE codigo = %2" << false << "FRETE|0|31"
            << "";
    }
    void centroCustoDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, depois);
        QFETCH(QString, sigla);
        Sql::executa(QStringLiteral("DELETE FROM centrocusto"));
        Sql::executa(
            QStringLiteral("INSERT INTO centrocusto (data, historico, tipo, entrada, saida, sigla_transp) "
                           "VALUES (?, 'FRETE', 'O', NULL, 30, ?)"),
            {QDate::currentDate(), sigla.isEmpty() ? QVariant() : QVariant(sigla)});
        const int codigo = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = abre<TFrmCentroCusto>();
        f->btfiltrar->click();
        f->DBGrid1->setCurrentIndex(f->centrocusto()->index(0, 0));
        // Chooses the first row and fills the panel from it, as a click does.
        f->preenche();
        QCOMPARE(f->codigoExibido(), codigo);
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(codigo)), 0);
        // The stored line as "historico|entrada|saida", an empty entry read as 0; the cases whose
        // line is gone expect an empty text here.
        const auto linha = [codigo] {
            return Sql::valor(
                       QStringLiteral("SELECT CONCAT_WS('|', historico, COALESCE(entrada, 0), saida) FROM "
                                      "centrocusto WHERE codigo = ?"),
                       {codigo})
                .toString();
        };
        const auto grava = [&f] {
            f->btalterar->click();
            f->edhistorico->setCurrentText(QStringLiteral("FRETE NOVO"));
            f->edvalor->setText(QStringLiteral("12,00"));
            f->btgravar->click();
        };
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            roteiro.respondeTexto(QStringLiteral("ERRO"));
            f->btexcluir->click();
        } else {
            grava();
        }
        if (outra.isEmpty()) {
            // With nothing done elsewhere a deletion asks its question and its reason, and a save
            // shows nothing.
            QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            if (!exclui) {
                // A second save of the screen's own change goes through, so the screen's first
                // write does not count as another station's.
                grava();
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            // An entry without a tag is named by its date alone, with no blank left where the tag goes.
            const QString tag = sigla.isEmpty() ? QString() : QLatin1Char(' ') + sigla;
            // Refused before anything is asked (a deletion's question and reason).
            QCOMPARE(roteiro.textos(),
                     QStringList{(depois.isEmpty()
                                      ? QStringLiteral("O lançamento de %1 do centro de custo%2 foi "
                                                       "excluído em outra estação.")
                                      : QStringLiteral("O lançamento de %1 do centro de custo%2 foi "
                                                       "alterado em outra estação: consulte-o de novo."))
                                     .arg(hoje(), tag)});
            roteiro.limpa();
            // The stored line is as the other station left it.
            QCOMPARE(linha(), depois);
            // The screen shows the entry as stored now (none when it is gone), browsing; chosen again on the
            // list, its save is written.
            QVERIFY(!f->btgravar->isEnabled());
            QCOMPARE(f->codigoExibido(), depois.isEmpty() ? 0 : codigo);
            QCOMPARE(f->edvalor->text(), depois.isEmpty() ? QString() : QStringLiteral("31,00"));
            if (depois.isEmpty())
                return;
            // Choosing the line again loads it as stored, and the save then succeeds.
            f->DBGrid1->setCurrentIndex(f->centrocusto()->index(0, 0));
            f->preenche();
            QCOMPARE(f->edvalor->text(), QStringLiteral("31,00"));
            grava();
            QCOMPARE(roteiro.quantidade(), 0);
            // The line now holds the screen's save, which the final comparison checks.
            depois = QStringLiteral("FRETE NOVO|0|12");
        }
        QCOMPARE(linha(), depois);
    }
};

QUORVEL_TEST_MAIN(TstFluxoCaixa)
#include "tst_fluxocaixa.moc"
