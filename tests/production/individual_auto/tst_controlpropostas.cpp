/*
 * Tests the control of blank proposal numbers, first through the core functions in `CP` on a bare
 * database and then through the form, opened directly or through the main menu. `initTestCase`
 * builds the database once, with one user, sellers, insurers and administrators whose ids are kept
 * in the fields. `init` runs before every test: it puts the user back at level "5" and empties
 * `control_propostas`, `seguros` and `rastro`, so each test starts with no rows and no audit. The
 * helpers insert raw rows and proposals and read the stored rows, the audit rows and the form's
 * list back as sorted or ordered strings, which the tests compare with literal lists. The form
 * tests drive widgets with focus changes, clicks and keys, and answer dialogs through
 * `RoteiroTeste`, whose recorded texts and requests they then check.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmControlPropostas.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <memory>

namespace CP = ControlePropostas;

// Blank proposal numbers: ranges, their listing, the batch write-off, the spoil, the range delete and
// the write-off by a proposal save; the core without a window, then the form.
class TstControlPropostas : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Ids come from `Sql::ultimoId` in `initTestCase` and stay zero until it has run. Every test
    // after it relies on them.
    int m_joao = 0;  // seller "JOAO"
    int m_maria = 0; // seller "MARIA", inactive
    int m_alfa = 0;  // insurer "ALFA"
    int m_beta = 0;  // insurer "BETA"
    int m_adm1 = 0;  // active administrator "ADM UM"
    int m_adm2 = 0;  // active administrator "ADM DOIS"

    // Reads the first value of a query as an int. Here it only counts rows.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // The id is narrowed to int to match the int fields and the parameters the core takes.
    static int insere(const QString& sql, const QVariantList& v) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }

    // Changes only ANA's production level. `init` sets "5" before each test, so a test that sets
    // "1" (listing only) affects no other test.
    static void nivel(const QVariant& producao) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET producao = ? WHERE nome = 'ANA'"), {producao});
    }

    // Rows as "numero:status" in code order, of one seller and insurer.
    static QStringList linhas(int vendedor, int seguradora) {
        QStringList l;
        // Ordered by `codigo`, that is, in insertion order. So two rows with the same number, such
        // as the two "101" rows in `baixaCadastradas`, appear in the order the test inserted them.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT numero, status FROM control_propostas "
                                                  "WHERE vendedor = ? AND seguradora = ? ORDER BY codigo"),
                                   {vendedor, seguradora});
        while (q.next())
            l << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return l;
    }

    // The audit rows as "operacao|historico|obs", sorted.
    static QStringList rastro() {
        QStringList l;
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT operacao, historico, obs, rotina, operador FROM "
                                                  "rastro ORDER BY operacao, historico, obs"));
        while (q.next()) {
            // An audit row from another routine or operator is kept as a marker string instead of
            // being dropped, so the comparison fails and shows the routine rather than silently
            // passing.
            if (q.value(3).toString() != CP::rotina() || q.value(4).toString() != QLatin1String("ANA"))
                l << QStringLiteral("rotina/operador inesperados: ") + q.value(3).toString();
            else
                l << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                         q.value(2).toString();
        }
        return l;
    }

    // Rows inserted as they stand, without the register.
    int linha(int vendedor, int seguradora, int numero, const QVariant& status = QStringLiteral("E"),
              const QVariant& administradora = QVariant()) {
        // The status defaults to "E" and the administrator to a null QVariant (none). Date and
        // time are fixed to today and '08:00', so only the given fields vary. The returned
        // `codigo` lets a test address one row later.
        return insere(
            QStringLiteral("INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero, "
                           "status, administradora) VALUES (CURDATE(), '08:00', ?, ?, ?, ?, ?)"),
            {vendedor, seguradora, numero, status, administradora});
    }

    void proposta(int vendedor, int seguradora, const QString& numero) {
        // The proposal number is stored as text. That is why `baixaCadastradas` can tell "0102"
        // apart from a row numbered 102.
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) "
                                    "VALUES (1, ?, ?, ?, CURDATE())"),
                     {numero, seguradora, vendedor});
    }

    // The owner is always JOAO with ALFA. Any administrator id is named "ADM UM", so callers pass
    // only `m_adm1`. These names make up the audit text, e.g. "JOAO - ALFA - ADM UM", or "JOAO -
    // ALFA - " with a trailing separator when there is no administrator.
    CP::DonoFaixa dono(std::optional<int> administradora = std::nullopt) const {
        CP::DonoFaixa d;
        d.vendedor = m_joao;
        d.seguradora = m_alfa;
        d.administradora = administradora;
        d.nomeVendedor = QStringLiteral("JOAO");
        d.nomeSeguradora = QStringLiteral("ALFA");
        d.nomeAdministradora = administradora ? QStringLiteral("ADM UM") : QString();
        return d;
    }

    // The form opens with ANA's session, so its writes and audit rows carry operator ANA, which
    // `rastro()` checks.
    std::unique_ptr<TFrmControlPropostas> abre() { return abreAtivo<TFrmControlPropostas>(nullptr, m_ctx); }

    // Types a name into a list and leaves it for `proximo`, so the list's exit rule runs.
    static void escolhe(QComboBox* lista, const QString& texto, QWidget* proximo) {
        // Focus goes into the list first, so moving it to `proximo` is a real exit from the list.
        lista->setFocus();
        lista->setEditText(texto);
        proximo->setFocus();
        // Lets the focus-out events queued by `setFocus` reach the form before the test looks at
        // messages, focus or the list.
        QCoreApplication::processEvents();
    }

    // The seller and insurer (and administrator) chosen as a user would, the list open.
    void preenche(TFrmControlPropostas& f, const QString& adm = QString()) {
        // The order matters: the seller is chosen first, because leaving the insurer list with no
        // seller is refused (see `listagem`). Each exit moves the focus into the next list.
        escolhe(f.cbvendedor, QStringLiteral("JOAO"), f.cbseguradora);
        escolhe(f.cbseguradora, QStringLiteral("ALFA"), f.cbadministradora);
        if (!adm.isEmpty())
            escolhe(f.cbadministradora, adm, f.edinicial);
    }

    // Reads the form's model, not the database, so a test can tell whether the list shown was read
    // again after a write.
    static QStringList grade(const TFrmControlPropostas& f) {
        QStringList l;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            l << f.modelo()->valor(i, QStringLiteral("numero")).toString() + QLatin1Char(':') +
                     f.modelo()->valor(i, QStringLiteral("status")).toString();
        return l;
    }

private slots:
    // Fixtures: MARIA is an inactive "SUPERVENDAS" supplier, PAPEL is an active supplier that is
    // not a seller, and ADM VELHA is an inactive administrator. `abrePeloMenu` and
    // `nomesDesconhecidos` show which of them the form's lists accept.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, producao) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        const QString fornecedor = QStringLiteral(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) VALUES ('F', ?, ?, ?, ?)");
        m_joao = insere(fornecedor, {"JOAO DA SILVA", "JOAO", "VENDEDOR", "S"});
        m_maria = insere(fornecedor, {"MARIA SOUZA", "MARIA", "SUPERVENDAS", "N"});
        insere(fornecedor, {"PAPELARIA", "PAPEL", "FORNECEDOR", "S"});
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"), {});
        m_beta =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SA', 'BETA')"), {});
        m_adm1 = insere(QStringLiteral("INSERT INTO adma (nome, ativo) VALUES ('ADM UM', 'S')"), {});
        m_adm2 = insere(QStringLiteral("INSERT INTO adma (nome, ativo) VALUES ('ADM DOIS', 'S')"), {});
        insere(QStringLiteral("INSERT INTO adma (nome, ativo) VALUES ('ADM VELHA', 'N')"), {});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs before every test function and every data row, so rows and audit never carry over from
    // one test to the next.
    void init() {
        nivel(QStringLiteral("5"));
        Sql::executa(QStringLiteral("DELETE FROM control_propostas"));
        Sql::executa(QStringLiteral("DELETE FROM seguros"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // --- Core ---------------------------------------------------------------------------------------

    void validaFaixa_data() {
        // An empty `recusa` means the range is accepted and `quantidade` is the count of numbers
        // it covers.
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<int>("quantidade");
        const QString campos = CP::msgPreenchaCampos();
        QTest::newRow("inicial vazio") << ""
                                       << "10" << campos << 0;
        QTest::newRow("final em branco") << "10"
                                         << "  " << campos << 0;
        QTest::newRow("letras") << "10A"
                                << "20" << CP::msgNumerosNaoNumericos() << 0;
        QTest::newRow("decimal") << "10"
                                 << "20,5" << CP::msgNumerosNaoNumericos() << 0;
        // Eleven digits do not fit in an int, so they are reported as not numeric rather than as a
        // range that is too big.
        QTest::newRow("além do inteiro") << "1"
                                         << "99999999999" << CP::msgNumerosNaoNumericos() << 0;
        // Every field filled: the message says the range is reversed, not that something is missing.
        QTest::newRow("final abaixo")
            << "10"
            << "9" << QStringLiteral("Número Final Menor que o Número Inicial!") << 0;
        QTest::newRow("um número") << "7"
                                   << "7" << QString() << 1;
        // Ranges are inclusive: 1 to 10000 is 10000 numbers, the largest accepted. One more
        // number, 1 to 10001, is refused as too big.
        QTest::newRow("10000 números") << "1"
                                       << "10000" << QString() << 10000;
        QTest::newRow("10001 números") << "1"
                                       << "10001" << CP::msgFaixaGrande() << 0;
        // Worked count: 2147483647 - (-2147483648) + 1 = 4294967296 numbers. That exceeds the int
        // range and is refused as too big, not as an overflow.
        QTest::newRow("extremos do inteiro") << "-2147483648"
                                             << "2147483647" << CP::msgFaixaGrande() << 0;
    }
    void validaFaixa() {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, recusa);
        QFETCH(int, quantidade);
        const CP::FaixaValidada v =
            CP::validaFaixa(QStringLiteral("JOAO"), QStringLiteral("ALFA"), inicial, final);
        QCOMPARE(v.recusa, recusa);
        if (recusa.isEmpty())
            QCOMPARE(v.faixa.quantidade(), quantidade);
        // Valid numbers do not save a range with no seller name: the fill-the-fields message comes
        // first.
        QCOMPARE(CP::validaFaixa(QString(), QStringLiteral("ALFA"), QStringLiteral("1"), QStringLiteral("2"))
                     .recusa,
                 CP::msgPreenchaCampos());
    }

    // One row per number with the status the database gives, one audit row; a second register of the
    // same numbers adds them again.
    void registraFaixa() {
        // Inclusive range 100 to 104 gives five rows, with no administrator since `dono()` has
        // none.
        CP::registraFaixa(QStringLiteral("ANA"), dono(), {100, 104});
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:E", "102:E", "103:E", "104:E"}));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE data = CURDATE() "
                                      "AND administradora IS NULL")),
                 5);
        // The time stored by the register is checked only for its HH:MM shape, since its value
        // depends on the clock.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT DISTINCT hora FROM control_propostas"));
        while (q.next())
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(q.value(0).toString()).hasMatch(),
                qPrintable(q.value(0).toString()));
        QCOMPARE(rastro(), QStringList({"I|JOAO - ALFA - |100 104"}));

        // Registering the overlapping numbers 100 to 102 again, now with an administrator, adds
        // three more rows instead of rejecting them: 3 + 3 = 6 rows in 100..102.
        CP::registraFaixa(QStringLiteral("ANA"), dono(m_adm1), {100, 102});
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE numero BETWEEN 100 AND 102")),
            6);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE administradora = ?"),
                       {m_adm1}),
                 3);
        QCOMPARE(rastro(), QStringList({"I|JOAO - ALFA - |100 104", "I|JOAO - ALFA - ADM UM|100 102"}));
    }

    // A range larger than one statement's rows is written whole.
    void registraFaixaGrande() {
        // Ten thousand rows, the largest range `validaFaixa` accepts. Both the total and the
        // distinct numbers are counted, so a lost or doubled batch would show.
        CP::registraFaixa(QStringLiteral("ANA"), dono(), {1, 10000});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE status = 'E'")), 10000);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(DISTINCT numero) FROM control_propostas "
                                      "WHERE numero BETWEEN 1 AND 10000")),
                 10000);
        QCOMPARE(rastro(), QStringList({"I|JOAO - ALFA - |1 10000"}));
    }

    // A write whose audit row cannot be written leaves the rows as they were.
    void semRastroNadaMuda() {
        // Each of the three writes would change these rows: the register adds 10..20, the delete
        // removes 5 and 6 (in 1..10), and the batch turns 6 to "B" because of its proposal. Rows
        // still "5:E", "6:E" after every call threw show that each write was undone together with
        // its failed audit insert.
        linha(m_joao, m_alfa, 5);
        linha(m_joao, m_alfa, 6);
        proposta(m_joao, m_alfa, QStringLiteral("6"));
        FalhaNaTabela falha(QStringLiteral("rastro"), QStringLiteral("INSERT"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CP::registraFaixa(QStringLiteral("ANA"), dono(), {10, 20}));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CP::excluiFaixa(QStringLiteral("ANA"), dono(), {1, 10}));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, CP::baixaCadastradas(QStringLiteral("ANA")));
        falha.desfaz();
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"5:E", "6:E"}));
    }

    // With an administrator only its rows of the range go, without one the rows of every
    // administrator, in any status.
    void excluiFaixa() {
        // Rows in and around 100..104, spread over administrators, statuses, a second insurer and
        // a second seller, so each delete can be seen to touch only its owner's range.
        linha(m_joao, m_alfa, 99);
        linha(m_joao, m_alfa, 100, "E", m_adm1);
        linha(m_joao, m_alfa, 101, "B", m_adm2);
        linha(m_joao, m_alfa, 102, "R");
        linha(m_joao, m_alfa, 105, "E", m_adm1);
        linha(m_joao, m_beta, 101);
        linha(m_maria, m_alfa, 101);

        // With ADM UM only row 100 goes: 105 is outside the range and 101 belongs to ADM DOIS.
        QCOMPARE(CP::excluiFaixa(QStringLiteral("ANA"), dono(m_adm1), {100, 104}), 1);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"99:E", "101:B", "102:R", "105:E"}));
        // Without an administrator, 101:B (ADM DOIS) and 102:R (none) go, 2 rows, whatever their
        // status. 99 and 105 stay, being outside the range.
        QCOMPARE(CP::excluiFaixa(QStringLiteral("ANA"), dono(), {100, 104}), 2);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"99:E", "105:E"}));
        QCOMPARE(linhas(m_joao, m_beta), QStringList({"101:E"}));
        QCOMPARE(linhas(m_maria, m_alfa), QStringList({"101:E"}));
        QCOMPARE(rastro(), QStringList({"E|JOAO - ALFA - |100 104", "E|JOAO - ALFA - ADM UM|100 104"}));
    }

    // Every row in "E" whose number is a proposal of its seller and insurer (compared as decimal text)
    // turns "B" with one audit row; the others stay.
    void baixaCadastradas() {
        linha(m_joao, m_alfa, 100);
        linha(m_joao, m_alfa, 101);
        linha(m_joao, m_alfa, 101, "E", m_adm1); // the same number handed over twice
        linha(m_joao, m_alfa, 102);
        linha(m_joao, m_beta, 101);  // another insurer: no proposal
        linha(m_maria, m_alfa, 101); // another seller: no proposal
        linha(m_maria, m_alfa, 300);
        linha(m_joao, m_alfa, 103, "R");
        proposta(m_joao, m_alfa, QStringLiteral("101"));
        proposta(m_joao, m_alfa, QStringLiteral("0102")); // not the text "102"
        proposta(m_joao, m_beta, QStringLiteral("100"));  // another insurer's proposal
        proposta(m_maria, m_alfa, QStringLiteral("300"));
        proposta(m_joao, m_alfa, QStringLiteral("103")); // spoiled numbers are not read

        QList<QPair<int, int>> avisos;
        const CP::ResultadoBaixa r =
            CP::baixaCadastradas(QStringLiteral("ANA"), [&avisos](int feitas, int total) {
                avisos.append({feitas, total});
            });
        // Seven rows in "E" are read: 100, 101, 101 (ADM UM), 102, BETA's 101, MARIA's 101 and
        // 300. The spoiled 103 is not read. Three of them match a proposal of the same seller and
        // insurer: both JOAO/ALFA 101 rows and MARIA's 300.
        QCOMPARE(r.lidas, 7);
        QCOMPARE(r.baixadas, 3);
        // The progress callback is called once before the first row, (0, 7), and once per row up
        // to (7, 7): eight calls.
        QCOMPARE(avisos.size(), 8);
        QCOMPARE(avisos.first(), qMakePair(0, 7));
        QCOMPARE(avisos.last(), qMakePair(7, 7));

        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:B", "101:B", "102:E", "103:R"}));
        QCOMPARE(linhas(m_joao, m_beta), QStringList({"101:E"}));
        QCOMPARE(linhas(m_maria, m_alfa), QStringList({"101:E", "300:B"}));
        const QString nota = QStringLiteral("Processamento pelo Controle de Propostas");
        QCOMPARE(rastro(), QStringList({"B|Proposta Nº 101|" + nota, "B|Proposta Nº 101|" + nota,
                                        "B|Proposta Nº 300|" + nota}));

        // Nothing left to find: a second run writes nothing.
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        // Rows already "B" are not looked at again, so a second run writes off nothing and adds no
        // audit.
        QCOMPARE(CP::baixaCadastradas(QStringLiteral("ANA")).baixadas, 0);
        QVERIFY(rastro().isEmpty());
    }

    // `mostrada` builds the loaded record from the row as stored, as the list would hold it.
    // `rasura` then needs that row unchanged since it was read.
    void rasura() {
        const int b = linha(m_joao, m_alfa, 101, "B");
        const int e = linha(m_joao, m_alfa, 102);
        // The row as the list shows it.
        const auto mostrada = [](int codigo) {
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT * FROM control_propostas WHERE codigo = ?"), {codigo});
            q.next();
            return CP::linhaListada(q.record());
        };
        // A row already written off ("B") is spoiled all the same, turning "R" with one "A" audit
        // row.
        CP::rasura(QStringLiteral("ANA"), mostrada(b), QStringLiteral("JOAO - ALFA"));
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"101:R", "102:E"}));
        QCOMPARE(rastro(), QStringList({"A|Rasurada Nº 101|JOAO - ALFA"}));
        // Deleted after it was read, the row makes `rasura` throw `RegistroAlterado`. The audit
        // keeps only the earlier row.
        const RegistroCarregado antes = mostrada(e);
        Sql::executa(QStringLiteral("DELETE FROM control_propostas WHERE codigo = ?"), {e});
        QVERIFY_THROWS_EXCEPTION(RegistroAlterado,
                                 CP::rasura(QStringLiteral("ANA"), antes, QStringLiteral("JOAO - ALFA")));
        QCOMPARE(rastro().size(), 1);
    }

    // The write-off a proposal save runs: the number as the proposal form holds it, the
    // administrator's rows only when one is given.
    void baixaNumeroProposta_data() {
        // `administradora` is 0 for none given, 1 for ADM UM (the one on a 101 row) and -1 for ADM
        // DOIS (on no row). `depois` is JOAO/ALFA after the call.
        QTest::addColumn<QString>("proposta");
        QTest::addColumn<int>("administradora"); // 0 = none given, -1 = the other one
        QTest::addColumn<QStringList>("depois");
        const QStringList nada{"100:E", "101:E", "101:E", "102:R"};
        QTest::newRow("sem administradora") << "101" << 0 << QStringList{"100:E", "101:B", "101:B", "102:R"};
        QTest::newRow("da administradora") << "101" << 1 << QStringList{"100:E", "101:B", "101:E", "102:R"};
        QTest::newRow("de outra administradora") << "101" << -1 << nada;
        // "00100" is taken as the number 100. A sign ("+101"), letters or empty text match
        // nothing.
        QTest::newRow("zeros à esquerda") << "00100" << 0 << QStringList{"100:B", "101:E", "101:E", "102:R"};
        // A spoiled row ("R") is still written off by a proposal save, unlike in the batch.
        QTest::newRow("rasurada") << "102" << 0 << QStringList{"100:E", "101:E", "101:E", "102:B"};
        QTest::newRow("não numérica") << "101A" << 0 << nada;
        QTest::newRow("vazia") << "" << 0 << nada;
        QTest::newRow("sinal") << "+101" << 0 << nada;
        QTest::newRow("não entregue") << "555" << 0 << nada;
    }
    void baixaNumeroProposta() {
        QFETCH(QString, proposta);
        QFETCH(int, administradora);
        QFETCH(QStringList, depois);
        linha(m_joao, m_alfa, 100);
        linha(m_joao, m_alfa, 101, "E", m_adm1);
        linha(m_joao, m_alfa, 101);
        linha(m_joao, m_alfa, 102, "R");
        linha(m_joao, m_beta, 101);
        std::optional<int> adm;
        if (administradora == 1)
            adm = m_adm1;
        else if (administradora == -1)
            adm = m_adm2;
        // Returns whether a row changed. `mudou` compares `depois` with the rows as inserted, so
        // the return value, the rows and the audit must all agree.
        const bool baixou = BaixaNumeroProposta(QStringLiteral("ANA"), m_joao, m_alfa, adm, proposta,
                                                QStringLiteral("JOAO - ALFA"));
        QCOMPARE(linhas(m_joao, m_alfa), depois);
        QCOMPARE(linhas(m_joao, m_beta), QStringList({"101:E"}));
        const bool mudou = depois != QStringList({"100:E", "101:E", "101:E", "102:R"});
        QCOMPARE(baixou, mudou);
        QCOMPARE(rastro(), mudou ? QStringList{"B|Proposta Nº " + proposta + "|JOAO - ALFA"} : QStringList{});
    }

    // --- The form -----------------------------------------------------------------------------------

    // The menu opens the form modally with its lists and texts, the list closed.
    void abrePeloMenu() {
        // Level "1" still opens the form but disables its write buttons. The checks at the end
        // depend on it.
        nivel(QStringLiteral("1"));
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu && menu->acao(QStringLiteral("ControledePropostas1"))->isEnabled());
        // Read while the modal form is shown, checked once it has closed.
        bool visto = false, modal = false, gaugeVisivel = true, gravarAtivo = true, excluirAtivo = true;
        QString titulo;
        QStringList itens, textos, legendas;
        int linhasGrade = -1;
        // Queued with a zero delay, this runs inside the modal form's event loop once the form is
        // visible. It copies the form's state into the locals and closes the form, so
        // `menu->executa` returns and the state can be checked afterwards.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFrmControlPropostas*>(w); f && f->isVisible()) {
                    visto = true;
                    titulo = f->windowTitle();
                    modal = f->isModal();
                    for (QComboBox* c : {f->cbvendedor, f->cbseguradora, f->cbadministradora}) {
                        QStringList l;
                        for (int i = 0; i < c->count(); ++i)
                            l << c->itemText(i);
                        itens << l.join(',');
                        textos << c->currentText();
                    }
                    legendas = QStringList{f->lblegenda->text(), f->lbbaixar->text(), f->lbrasura->text()};
                    gaugeVisivel = f->Gauge1->isVisible();
                    linhasGrade = f->modelo()->rowCount();
                    gravarAtivo = f->btgravar->isEnabled();
                    excluirAtivo = f->btexcluir->isEnabled();
                    f->close();
                }
        });
        QCOMPARE(menu->executa(QStringLiteral("ControledePropostas1")), ResultadoAcesso::Permitido);
        QVERIFY(visto);
        QCOMPARE(titulo, QStringLiteral("Controle de Propostas"));
        QVERIFY(modal);
        // MARIA is listed although inactive, PAPEL (not a seller) is not, and ADM VELHA (inactive)
        // is not.
        QCOMPARE(itens, QStringList({"JOAO,MARIA", "ALFA,BETA", "ADM UM,ADM DOIS"}));
        QCOMPARE(textos, QStringList({"", "", ""}));
        QCOMPARE(legendas, QStringList({"Leganda: E - Entregue  |  B - Baixada  |  R - Rasurada",
                                        "Pressione: F11 para Baixar as Propostas Cadastradas",
                                        "Pressione: F12 para Confirmar a Rasura da Proposta"}));
        QVERIFY(!gaugeVisivel);
        QCOMPARE(linhasGrade, 0);
        // Level "1": listing only.
        QVERIFY(!gravarAtivo);
        QVERIFY(!excluirAtivo);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Leaving the lists: names checked, the list of the seller and insurer (and administrator).
    void listagem() {
        // Rows inserted out of order (102, 100, 101), with different administrators, plus rows of
        // another insurer and another seller.
        linha(m_joao, m_alfa, 102, "E", m_adm1);
        linha(m_joao, m_alfa, 100);
        linha(m_joao, m_alfa, 101, "B", m_adm2);
        linha(m_joao, m_beta, 100);
        linha(m_maria, m_alfa, 100);
        RoteiroTeste roteiro;
        auto f = abre();

        // Leaving the insurer list with no seller chosen: the message, the focus back on the
        // seller, and no list read.
        escolhe(f->cbseguradora, QStringLiteral("ALFA"), f->cbadministradora);
        QCOMPARE(roteiro.textos(), QStringList({CP::msgPreenchaVendedorSeguradora()}));
        QCOMPARE(QApplication::focusWidget(), f->cbvendedor);
        QCOMPARE(f->modelo()->rowCount(), 0);

        roteiro.limpa();
        preenche(*f);
        QCOMPARE(roteiro.quantidade(), 0);
        // The list is ordered by number, not by insertion. With no administrator chosen it shows
        // the rows of every administrator. Choosing ADM UM narrows it to 102.
        QCOMPARE(grade(*f), QStringList({"100:E", "101:B", "102:E"}));
        escolhe(f->cbadministradora, QStringLiteral("ADM UM"), f->edinicial);
        QCOMPARE(grade(*f), QStringList({"102:E"}));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // `campo` indexes `listas` in the test: 0 seller, 1 insurer, 2 administrator. The quoted name
    // checks that a quote is matched as plain text.
    void nomesDesconhecidos_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vendedor") << 0 << "ZECA" << CP::msgVendedorNaoCadastrado();
        QTest::newRow("quem não vende") << 0 << "PAPEL" << CP::msgVendedorNaoCadastrado();
        QTest::newRow("seguradora") << 1 << "GAMA" << CP::msgSeguradoraNaoCadastrada();
        QTest::newRow("administradora") << 2 << "ADM TRES" << CP::msgAdministradoraNaoCadastrada();
        QTest::newRow("administradora inativa") << 2 << "ADM VELHA" << CP::msgAdministradoraNaoCadastrada();
        QTest::newRow("aspas") << 0 << "JO'AO" << CP::msgVendedorNaoCadastrado();
    }
    void nomesDesconhecidos() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        QComboBox* listas[] = {f->cbvendedor, f->cbseguradora, f->cbadministradora};
        escolhe(listas[campo], texto, f->edfinal);
        QCOMPARE(roteiro.textos(), QStringList({mensagem}));
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().first().icone, Mensagens::Icone::Informacao);
        QCOMPARE(QApplication::focusWidget(), listas[campo]);
    }

    // Gravar: the rows, the audit row, the list again, the numbers emptied and the focus on the seller.
    void gravar() {
        // ADM UM is chosen, so all five rows and the audit text carry it.
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f, QStringLiteral("ADM UM"));
        f->edinicial->setText(QStringLiteral("100"));
        f->edfinal->setText(QStringLiteral("104"));
        QTest::mouseClick(f->btgravar, Qt::LeftButton);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:E", "102:E", "103:E", "104:E"}));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE administradora = ?"),
                       {m_adm1}),
                 5);
        QCOMPARE(rastro(), QStringList({"I|JOAO - ALFA - ADM UM|100 104"}));
        QCOMPARE(grade(*f), QStringList({"100:E", "101:E", "102:E", "103:E", "104:E"}));
        QVERIFY(f->edinicial->text().isEmpty() && f->edfinal->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f->cbvendedor);
    }

    // Refused ranges write nothing, not even an audit row; nor does a delete of them.
    void faixaRecusada_data() {
        // `foco` names the field a refusal should focus. It is empty for the negatives row, whose
        // message is checked but not the focus.
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco"); // the field the range's refusal puts the focus on
        QTest::newRow("sem vendedor") << ""
                                      << "1"
                                      << "2" << CP::msgPreenchaCampos() << "cbvendedor";
        QTest::newRow("sem final") << "JOAO"
                                   << "1"
                                   << "" << CP::msgPreenchaCampos() << "cbvendedor";
        QTest::newRow("final abaixo")
            << "JOAO"
            << "10"
            << "9" << QStringLiteral("Número Final Menor que o Número Inicial!") << "edfinal";
        QTest::newRow("não numérico") << "JOAO"
                                      << "A1"
                                      << "9" << CP::msgNumerosNaoNumericos() << "edinicial";
        QTest::newRow("grande demais") << "JOAO"
                                       << "1"
                                       << "10001" << CP::msgFaixaGrande() << "edinicial";
        QTest::newRow("vendedor desconhecido") << "ZECA"
                                               << "1"
                                               << "2" << CP::msgVendedorNaoCadastrado() << "cbvendedor";
        // The numbers are whole numbers that are never below zero: a range of negative numbers was
        // registered.
        QTest::newRow("negativos") << "JOAO"
                                   << "-5"
                                   << "-3"
                                   << "'-5' não é um número inteiro válido no campo Nº Inicial"
                                   << "";
    }
    void faixaRecusada() {
        QFETCH(QString, vendedor);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        // Row 1 lies inside most of the ranges tried, so a delete that ran would remove it.
        // Finding "1:E" at the end shows that both the save and the delete were refused.
        linha(m_joao, m_alfa, 1);
        RoteiroTeste roteiro;
        auto f = abre();
        f->cbvendedor->setEditText(vendedor);
        f->cbseguradora->setEditText(QStringLiteral("ALFA"));
        f->edinicial->setText(inicial);
        f->edfinal->setText(final);
        f->gravar();
        if (!foco.isEmpty()) {
            const QWidget* esperado = foco == QLatin1String("cbvendedor")
                                          ? static_cast<QWidget*>(f->cbvendedor)
                                      : foco == QLatin1String("edfinal") ? f->edfinal
                                                                         : f->edinicial;
            QCOMPARE(QApplication::focusWidget(), esperado);
        }
        f->excluir();
        // The save and then the delete each show the same refusal, hence the message twice.
        QCOMPARE(roteiro.textos(), QStringList({mensagem, mensagem}));
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"1:E"}));
        QVERIFY(rastro().isEmpty());
    }

    // F11 on the list: the question, the batch, its message, the list again with the new statuses.
    void baixaPeloF11() {
        // MARIA/BETA's 7 is not the listed seller and insurer, but the F11 batch still writes it
        // off: it covers every row in "E".
        linha(m_joao, m_alfa, 100);
        linha(m_joao, m_alfa, 101);
        linha(m_joao, m_alfa, 102);
        linha(m_maria, m_beta, 7);
        proposta(m_joao, m_alfa, QStringLiteral("101"));
        proposta(m_maria, m_beta, QStringLiteral("7"));
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f);

        // Answering No leaves every row as it was, after one question.
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:E", "102:E"}));

        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QCOMPARE(roteiro.textos(), QStringList({"Confirma Operação?", "Processamento Finalizado!"}));
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Baixar Propostas Cadastradas"));
        QCOMPARE(roteiro.pedidos().first().icone, Mensagens::Icone::Pergunta);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:B", "102:E"}));
        QCOMPARE(linhas(m_maria, m_beta), QStringList({"7:B"}));
        QCOMPARE(grade(*f), QStringList({"100:E", "101:B", "102:E"}));
        QVERIFY(!f->Gauge1->isVisible());
        // The gauge is sized to the four rows in "E" read by the batch (100, 101, 102 and 7), ends
        // full, and is hidden again afterwards.
        QCOMPARE(f->Gauge1->maximum(), 4);
        QCOMPARE(f->Gauge1->value(), 4);
        QVERIFY(f->isEnabled());
        QCOMPARE(rastro().size(), 2);
    }

    // F12 on the list spoils the current row, whatever its status.
    void rasuraPeloF12() {
        // Row 1 of the list is 101:B: F12 spoils it even though it is already written off.
        linha(m_joao, m_alfa, 100);
        linha(m_joao, m_alfa, 101, "B");
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f);
        PosicionaLinha(f->DBGrid1, 1);
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:B"}));
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Rasurar Proposta"));
        QCOMPARE(roteiro.textos(), QStringList({"Confirma Operação?", "Confirma Operação?"}));
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E", "101:R"}));
        QCOMPARE(grade(*f), QStringList({"100:E", "101:R"}));
        QCOMPARE(rastro(), QStringList({"A|Rasurada Nº 101|JOAO - ALFA"}));
    }

    // F12 on a row another station (the mariadb client, a process of its own) wrote off or deleted since the
    // list was read: refused, nothing written, and the list then shows the rows as stored; F12 on what it
    // shows now is written (a row written off is spoiled all the same).
    void rasuraDeLinhaDeOutraEstacao_data() {
        // `%1` is the database name and `%2` the row's `codigo`. The statement runs in a separate
        // client, as another station would.
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QStringList>("relida");
        QTest::newRow("baixada") << "UPDATE %1.control_propostas SET status = 'B' WHERE codigo = %2"
                                 << "A proposta Nº 101 foi alterada em outra estação: consulte-a de novo."
                                 << QStringList{"100:E", "101:B"};
        QTest::newRow("excluída") << "DELETE FROM %1.control_propostas WHERE codigo = %2"
                                  << "A proposta Nº 101 foi excluída em outra estação."
                                  << QStringList{"100:E"};
    }
    void rasuraDeLinhaDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(QString, recusa);
        QFETCH(QStringList, relida);
        linha(m_joao, m_alfa, 100);
        const int alvo = linha(m_joao, m_alfa, 101);
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f);
        PosicionaLinha(f->DBGrid1, 1);
        // Zero is the client process's success status. The change is committed before F12 is
        // pressed on the row loaded earlier.
        QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(alvo)), 0);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.textos(), QStringList({QStringLiteral("Confirma Operação?"), recusa}));
        QCOMPARE(linhas(m_joao, m_alfa), relida);
        QVERIFY(rastro().isEmpty());
        QCOMPARE(grade(*f), relida);
        roteiro.limpa();
        // Then the last row of the list as read again is spoiled: for "baixada" 101:B becomes
        // 101:R, for "excluída" 100:E becomes 100:R.
        const int ultima = int(relida.size()) - 1;
        PosicionaLinha(f->DBGrid1, ultima);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.textos(), QStringList({QStringLiteral("Confirma Operação?")}));
        QStringList depois = relida;
        depois[ultima] =
            depois.at(ultima).left(depois.at(ultima).indexOf(QLatin1Char(':'))) + QStringLiteral(":R");
        QCOMPARE(linhas(m_joao, m_alfa), depois);
        QCOMPARE(grade(*f), depois);
    }

    // Excluir asks first (Yes/No/Cancel); only Yes deletes.
    void excluir() {
        // Two rows with different statuses and administrators. Since no administrator is chosen,
        // the delete takes both.
        linha(m_joao, m_alfa, 100, "B", m_adm1);
        linha(m_joao, m_alfa, 101, "E", m_adm2);
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f);
        f->edinicial->setText(QStringLiteral("100"));
        f->edfinal->setText(QStringLiteral("101"));
        // Cancel, like No, deletes nothing. Only the second click, answered Yes, deletes.
        roteiro.responde(Mensagens::Cancelar);
        QTest::mouseClick(f->btexcluir, Qt::LeftButton);
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Excluir Propostas"));
        QCOMPARE(roteiro.pedidos().first().botoes, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
        QCOMPARE(linhas(m_joao, m_alfa).size(), 2);
        roteiro.responde(Mensagens::Sim);
        QTest::mouseClick(f->btexcluir, Qt::LeftButton);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList());
        QCOMPARE(grade(*f), QStringList());
        QCOMPARE(rastro(), QStringList({"E|JOAO - ALFA - |100 101"}));
        QVERIFY(f->edinicial->text().isEmpty());
    }

    // Level "1" lists only: no command that writes runs.
    void nivelUmSoLista() {
        // At level "1" F11, F12, save and delete all write nothing and show no message, though the
        // list still loads.
        nivel(QStringLiteral("1"));
        linha(m_joao, m_alfa, 100);
        proposta(m_joao, m_alfa, QStringLiteral("100"));
        RoteiroTeste roteiro;
        auto f = abre();
        QVERIFY(!f->podeAlterar());
        preenche(*f);
        QCOMPARE(grade(*f), QStringList({"100:E"}));
        PosicionaLinha(f->DBGrid1, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        f->edinicial->setText(QStringLiteral("1"));
        f->edfinal->setText(QStringLiteral("2"));
        f->gravar();
        f->excluir();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E"}));
        QVERIFY(rastro().isEmpty());
    }

    // Ctrl+Del on the list deletes nothing; Enter moves to the next field.
    void teclas() {
        linha(m_joao, m_alfa, 100);
        RoteiroTeste roteiro;
        auto f = abre();
        preenche(*f);
        PosicionaLinha(f->DBGrid1, 0);
        f->DBGrid1->setFocus();
        // Ctrl+Del on the list removes neither the stored row nor the model's row.
        QTest::keyClick(f->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(linhas(m_joao, m_alfa), QStringList({"100:E"}));
        QCOMPARE(f->modelo()->rowCount(), 1);
        f->edinicial->setFocus();
        // Return in the initial number moves the focus to the final number, with no message.
        QTest::keyClick(f->edinicial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->edfinal);
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstControlPropostas)
#include "tst_controlpropostas.moc"
