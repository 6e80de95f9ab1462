/*
 * Exercises the proposal save GravaPropostaPme and its field check ValidaProposta against a test
 * database that initTestCase builds and seeds with insurers, products, vendors, regions, branches
 * and open proposal numbers. proposta() builds a fully filled proposal with its own CNPJ and
 * number. Each test changes what it needs, saves through grava in Novo or Alteracao mode, and
 * reads the outcome back with plain SQL from seguros, seguros_clientes, historico_seguros, rastro,
 * docreceber, control_propostas and conta_produtor. Refused and failed saves are checked with
 * retrato, a list of row counts taken before and after; a trigger that makes the audit insert fail
 * forces a database error partway through a save. All slots share one database, so tests count
 * from a starting value and reset control_propostas or the parameters' bank account themselves
 * when they depend on them.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/core/GravaPropostaPme.h"

#include <QScopeGuard>
#include <QSqlQuery>

// Registers CampoPme with Qt's meta-type system so QTest::addColumn<CampoPme> and QFETCH can carry
// the focused-field value through the data tables below.
Q_DECLARE_METATYPE(CampoPme)

namespace {

// "1000*3 20*21" -> 1000, 1000, 1000, then 21 times 20.
QList<double> expande(const QString& esquema) {
    // Splits on spaces, ignoring runs of them, then splits each part on '*'. The left side is the
    // value and the right side the repeat count, which defaults to 1 when there is no '*'. For
    // "1000 500*3" the parts are "1000" (once) and "500*3", giving 1000, 500, 500, 500. An empty
    // scheme yields an empty list, which the installment test reads as no installments. A count
    // that does not parse as an integer becomes 0 and adds nothing.
    QList<double> l;
    for (const QString& parte : esquema.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = parte.split(QLatin1Char('*'));
        const int vezes = v.size() > 1 ? v.at(1).toInt() : 1;
        for (int i = 0; i < vezes; ++i)
            l << v.at(0).toDouble();
    }
    return l;
}

// Status texts take the form "NN-TEXT". The tests expect the save to store the leading number as
// the proposal status and to use the text after the dash as the history line, so kStatus1 yields
// status 1 and the history text AGUARDANDO RETORNO PROCESSO.
const QString kStatus1 = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
const QString kStatus2 = QStringLiteral("02-PROPOSTA COM PENDÊNCIA");

} // namespace

// Every slot shares the one database created in initTestCase, so rows written by earlier tests
// remain. Tests stay apart by drawing a fresh company and proposal number from proposta() and by
// comparing counts before and after rather than absolute totals.
class TstGravaPme : public QObject {
    Q_OBJECT

    ContextoSessao m_sessao;
    // Counter bumped on every proposta() call. It makes each proposal's CNPJ and number distinct,
    // so a save in one test never finds a company or number left by another.
    int m_sequencia = 0;

    // A proposal with every required field filled, for a company of its own.
    PropostaPme proposta() {
        // Incremented before use, so the first proposal uses 1.
        ++m_sequencia;
        PropostaPme p;
        // The sequence is padded to six digits, so the seventh call gives "11222333000007": always
        // 14 characters and distinct per call.
        p.cnpj = QStringLiteral("11222333%1").arg(m_sequencia, 6, 10, QLatin1Char('0'));
        p.nome = QStringLiteral("PADARIA ESTRELA LTDA");
        p.fantasia = QStringLiteral("ESTRELA");
        p.endereco = QStringLiteral("RUA DAS FLORES, 10");
        p.bairro = QStringLiteral("CENTRO");
        p.cep = QStringLiteral("65000000");
        p.cidade = QStringLiteral("RAV IRUZ");
        p.estado = QStringLiteral("MA");
        p.email = QStringLiteral("contato@estrela.com.br");
        p.fone1 = QStringLiteral("98999990000");
        p.contato = QStringLiteral("MARCOS");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("PME MASTER");
        p.rede = QStringLiteral("AMBULATÓRIO E HOSPITALAR");
        // The number is "PX" plus the sequence, e.g. "PX7". Tests that need a number listed in
        // control_propostas overwrite it.
        p.proposta = QStringLiteral("PX%1").arg(m_sequencia);
        p.producao = QDate(2024, 1, 15);
        p.vendedor = QStringLiteral("JOAO");
        // Starts at kStatus1; the history tests rely on this being the proposal's first status
        // row.
        p.status = kStatus1;
        p.ntitular = QStringLiteral("2");
        p.tipoSPG = QStringLiteral("2");
        p.tipoAdesao = QStringLiteral("C");
        // Only these two category flags are set. The stored-row check expects "S" for cat_func and
        // cat_ADMPJ and "N" for the other four categories.
        p.catFuncionarios = true;
        p.catAdmPj = true;
        p.perfil = QStringLiteral("SÓCIOS E DIRETORES");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("MIXTO");
        p.reembolso = 12;
        // Ten bands of lives. The stored-row check reads the first, second and last as v18 = 2,
        // v23 = 3 and v59 = 1. Validation refuses the proposal when every band is zero, unless the
        // product is exempt.
        p.vidas = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
        // A commission base of 1000 becomes the valor of every generated installment in the
        // installment tests.
        p.vlrComissionado = Dinheiro::deDouble(1000);
        // The first due date, 31 January 2024, is also the payment date written on a first
        // installment entered as settled.
        p.vencto1a = QDate(2024, 1, 31);
        p.valor1a = Dinheiro::deDouble(950.5);
        p.vlrParcelas = Dinheiro::deDouble(900.25);
        p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("PROSPECÇÃO");
        // Branch code 1 together with its name. The name-only test clears the code to show that
        // the name alone resolves the branch.
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        return p;
    }

    // Every save goes through the one session, so the operator stored on rows is the user set in
    // initTestCase.
    ResultadoGravacaoPme grava(const PropostaPme& p, ModoGravacaoPme modo) {
        return GravaPropostaPme(p, modo, m_sessao);
    }

    // A stored proposal, ready to be changed.
    PropostaPme gravada(PropostaPme p) {
        // Uses qFatal so a failed setup stops the run instead of letting later assertions work on
        // code 0. The returned copy carries the new code, so the caller can change it in Alteracao
        // mode.
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        if (!r.gravado)
            qFatal("proposta não gravada: %s", qPrintable(r.mensagem));
        p.codigo = r.codigo;
        return p;
    }

    // Sets the two things the installment tests show are both needed before a change generates
    // installments: a non-blank policy and a start date. The start date, 1 February 2024, also
    // comes back as the installments' emissao.
    static void comApolice(PropostaPme& p) {
        p.apolice = QStringLiteral("AP") + p.proposta;
        p.efetivacao = QDate(2024, 2, 1);
    }

    // Links the proposal to titulares (rows typed 'P') and to dependents, so an insurer whose rule
    // depends on the number of lives sees a count. With 10 titulares and 20 dependents the
    // schedule differs from 10 and 19. Each row gets a distinct favorecido or terceiro number.
    static void liga(int seguro, int titulares, int dependentes) {
        for (int i = 0; i < titulares; ++i)
            Sql::executa(QStringLiteral(
                             "INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'P')"),
                         {seguro, 5000 + i});
        for (int i = 0; i < dependentes; ++i)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 1, ?)"),
                {seguro, 6000 + i});
    }

    // Every row a save may write, to compare before and after a refused or failed save.
    static QList<int> retrato() {
        // Seven counts: the total rows of five tables, then blank numbers marked used ('B'), then
        // producer accounts carrying a policy. Equal lists before and after a save show it
        // inserted none of these rows, marked no number and set no policy. Changes to other
        // columns of existing rows are checked separately with direct queries.
        QList<int> l;
        for (const char* t : {"seguros", "seguros_clientes", "historico_seguros", "rastro", "docreceber"})
            l << conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t));
        l << conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE status = 'B'"));
        l << conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE apolice IS NOT NULL"));
        return l;
    }

    static void criaFalhaNaAuditoria() {
        // Raises a server error on any audit insert whose routine is 'EMPRESARIAL'. Every save
        // writes such a row, so the save fails partway after earlier writes, which is how the
        // all-or-nothing tests check rollback. Creating it twice would fail, so a test that
        // creates it relies on cleanup or removeFalhaNaAuditoria to drop it.
        Sql::executa(
            QStringLiteral("CREATE TRIGGER tg_falha_empresarial BEFORE INSERT ON rastro FOR EACH ROW "
                           "BEGIN IF NEW.rotina = 'EMPRESARIAL' THEN "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END"));
    }
    static void removeFalhaNaAuditoria() {
        // IF EXISTS lets cleanup call this after every test, whether or not the trigger was
        // created.
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_empresarial"));
    }

private slots:
    void initTestCase() {
        // criaBanco reports a failure through erro, which becomes the failure text. QVERIFY2 then
        // returns, so no fixture is inserted.
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The session user and branch 1 are what the tests later expect as the operator and the
        // default branch on stored rows.
        m_sessao.defineUsuario(QStringLiteral("ANA"));
        m_sessao.defineFilial(1, QStringLiteral("MATRIZ"));

        // Lookup rows the saves resolve names against. The taxaPME values per insurer are 5, 0,
        // NULL, 2.5, 0, -3 and 0; a new proposal reads them back as desccom, with NULL and
        // negative values stored as 0. Insurers 2 and 10 to 15 each have their own product, 102 to
        // 115, all under one name, and product 202 belongs to insurer 2 only. Region 2 is
        // inactive. control_propostas holds 123456 for vendor 7 and 777 for vendor 8, both open
        // ('E').
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = '341'",
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME) VALUES "
            "(2, 'BRADESCO SAUDE S/A', 'BRADESCO', 5), (10, 'HAPVIDA ASSISTENCIA', 'HAPVIDA', 0), "
            "(11, 'HUMANA SAUDE', 'HUMANA', NULL), (12, 'AMIL ASSISTENCIA', 'AMIL', 2.5), "
            "(13, 'CENTRAL NACIONAL UNIMED', 'CNU', 0), (14, 'UNIHOSP SAUDE', 'UNIHOSP', -3), "
            "(15, 'SUL AMERICA SAUDE', 'SULAMÉRICA', 0)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(102, 'PME MASTER', 'S', '01', 2), (110, 'PME MASTER', 'S', '01', 10), "
            "(111, 'PME MASTER', 'S', '01', 11), (112, 'PME MASTER', 'S', '01', 12), "
            "(113, 'PME MASTER', 'S', '01', 13), (114, 'PME MASTER', 'S', '01', 14), "
            "(115, 'PME MASTER', 'S', '01', 15), (202, 'DENTAL PLUS', 'S', '01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO'), (8, 'F', 'MARIA SOUZA', 'MARIA'), (9, 'F', 'CARLOS LIMA', "
            "'CARLOS')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S'), (2, 'INTERIOR', 'N')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO adma (codigo, nome, ativo) VALUES (4, 'ADM BENEFICIOS', 'S')",
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'QUORVEL NORTE', 'FILIAL "
            "NORTE', 'S')",
            // Rates of JOAO for BRADESCO's PME MASTER in two branches: the first row counts.
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3, com4, "
            "com5, com6, "
            "com7, com8) VALUES (2, 7, 1, 102, 10, 9, 8, 7, 6, 5, 4, 3), (2, 7, 2, 102, 50, 50, 50, 50, 50, "
            "50, 50, 50)",
            "INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero, status) VALUES "
            "('2024-01-02', '10:00', 7, 2, 123456, 'E'), ('2024-01-02', '10:00', 8, 2, 777, 'E')",
        };
        // Statements run in list order. Insertion order matters for com_prod_filial: the rate test
        // expects the branch-1 row, inserted first, to be used even for a branch-2 proposal.
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    // Drops the test database after the last slot.
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after every slot, so a test that fails between creating and removing the failure
    // trigger does not break the saves of the tests that follow.
    void cleanup() { removeFalhaNaAuditoria(); }

    // --- The required-field check.

    void camposObrigatorios_data() {
        // Each row passes its 1-based position as campo, and limpa in the test uses the same
        // numbers, so the table order and the switch cases must change together.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<CampoPme>("foco");
        const struct {
            const char* mensagem;
            CampoPme foco;
        } tabela[] = {
            {"CNPJ do Segurado Deve Ser Preenchido", CampoPme::Cnpj},
            {"Nome do Segurado Deve Ser Preenchido", CampoPme::Nome},
            {"Produto do Segurado Deve Ser Preenchido", CampoPme::Produto},
            {"Nº da Proposta do Segurado Deve Ser Preenchido", CampoPme::Proposta},
            {"Data da Produção da Proposta Deve Ser Preenchido", CampoPme::Producao},
            {"Seguradora do Segurado Deve Ser Preenchido", CampoPme::Seguradora},
            {"Vendedor do Segurado Deve Ser Preenchido", CampoPme::Vendedor},
            {"Status do Segurado Deve Ser Preenchido", CampoPme::Status},
            {"Tipo do Produto Deve Ser Preenchido", CampoPme::Rede},
            {"Região do Segurado Deve Ser Preenchido", CampoPme::Regiao},
            {"Acomodação do Segurado Deve Ser Preenchido", CampoPme::Acomodacao},
            {"Valor Comissionado Deve Ser Preenchido", CampoPme::VlrComissionado},
            {"Endereço do Segurado Deve Ser Preenchido", CampoPme::Endereco},
            {"Bairro do Segurado Deve Ser Preenchido", CampoPme::Bairro},
            {"Cidade do Segurado Deve Ser Preenchido", CampoPme::Cidade},
            {"Estado do Segurado Deve Ser Preenchido", CampoPme::Estado},
            {"Vencimento da 1ª Parcela Deve Ser Preenchido", CampoPme::Vencto1a},
            {"Valor da 1ª Parcela Deve Ser Preenchido", CampoPme::Valor1a},
            {"Valor das Parcelas Deve Ser Preenchido", CampoPme::VlrParcelas},
            {"Canal da Venda Deve Ser Preenchido", CampoPme::CanalVenda},
            {"Origem da Venda Deve Ser Preenchido", CampoPme::OrigemVenda},
            {"Nº de Vidas Deve Ser Preenchido", CampoPme::Vidas},
        };
        // Rows are named 01 to 22 by position, and the number doubles as the case to clear.
        int i = 0;
        for (const auto& t : tabela) {
            ++i;
            QTest::addRow("%02d", i) << i << QString::fromUtf8(t.mensagem) << t.foco;
        }
    }
    void camposObrigatorios() {
        QFETCH(int, campo);
        QFETCH(QString, mensagem);
        QFETCH(CampoPme, foco);
        // Blanks only count as empty.
        const auto limpa = [](PropostaPme& p, int k) {
            const QString branco = QStringLiteral("   ");
            switch (k) {
            case 1:
                p.cnpj = branco;
                break;
            case 2:
                p.nome = branco;
                break;
            case 3:
                p.produto = QString();
                break;
            case 4:
                p.proposta = branco;
                break;
            case 5:
                p.producao = QDate();
                break;
            case 6:
                p.seguradora = QString();
                break;
            case 7:
                p.vendedor = QString();
                break;
            case 8:
                p.status = QString();
                break;
            case 9:
                p.rede = QString();
                break;
            case 10:
                p.regiao = QString();
                break;
            case 11:
                p.acomodacao = QString();
                break;
            case 12:
                p.vlrComissionado.reset();
                break;
            case 13:
                p.endereco = branco;
                break;
            case 14:
                p.bairro = branco;
                break;
            case 15:
                p.cidade = branco;
                break;
            case 16:
                p.estado = QString();
                break;
            case 17:
                p.vencto1a = QDate();
                break;
            case 18:
                p.valor1a.reset();
                break;
            case 19:
                p.vlrParcelas.reset();
                break;
            case 20:
                p.canalVenda = QString();
                break;
            case 21:
                p.origemVenda = QString();
                break;
            case 22:
                p.vidas.fill(0);
                break;
            }
        };
        // The field alone, and the field with every later one: its message comes first either way.
        for (bool seguintes : {false, true}) {
            PropostaPme p = proposta();
            // Confirms the untouched proposal is valid, so the refusal below comes from the
            // cleared field.
            QVERIFY(ValidaProposta(p).isEmpty());
            // With seguintes false only field campo is cleared; with true, fields campo through 22
            // are. Getting campo's message both times shows validation checks the fields in table
            // order and stops at the first empty one.
            for (int k = campo; k <= (seguintes ? 22 : campo); ++k)
                limpa(p, k);
            // Starts at Nenhum so the compare shows ValidaProposta wrote the focus field through
            // the pointer.
            CampoPme f = CampoPme::Nenhum;
            QCOMPARE(ValidaProposta(p, &f), mensagem);
            QCOMPARE(f, foco);
        }
        // A refused save writes nothing, no audit row either.
        PropostaPme p = proposta();
        limpa(p, campo);
        // The snapshot is taken after building the proposal but before the save, so any insert the
        // refused save made, audit row included, shows as a difference.
        const QList<int> antes = retrato();
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        // Field-check refusals carry this title, while the lookup refusals further down carry
        // "Atenção".
        QCOMPARE(r.titulo, QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(r.campo, foco);
        QCOMPARE(retrato(), antes);
    }

    void vidasPorProduto_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<int>("vidas59");
        QTest::addColumn<bool>("aceita");
        // The rows cover a product starting with upper-case 'D' passing with no lives, another
        // product failing, a single life in the last band being enough, and a lower-case start not
        // being exempt.
        QTest::newRow("produto D sem vidas") << "DENTAL PLUS" << 0 << true;
        QTest::newRow("outro produto sem vidas") << "PME MASTER" << 0 << false;
        QTest::newRow("uma vida na última faixa") << "PME MASTER" << 1 << true;
        QTest::newRow("d minúsculo sem vidas") << "dental" << 0 << false;
    }
    void vidasPorProduto() {
        QFETCH(QString, produto);
        QFETCH(int, vidas59);
        QFETCH(bool, aceita);
        PropostaPme p = proposta();
        p.produto = produto;
        // Zeroes all ten bands, then sets only the last one, index 9, to the row's count.
        p.vidas.fill(0);
        p.vidas[9] = vidas59;
        QCOMPARE(ValidaProposta(p), aceita ? QString() : QStringLiteral("Nº de Vidas Deve Ser Preenchido"));
    }

    void produtoDentalSemVidasEGravado() {
        PropostaPme p = proposta();
        p.produto = QStringLiteral("DENTAL PLUS");
        p.vidas.fill(0);
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        // The exempt product with no lives is saved and resolves to product 202, insurer 2's
        // product of that name, not 102.
        QCOMPARE(conta(QStringLiteral("SELECT produto FROM seguros WHERE codigo = ?"), {r.codigo}), 202);
    }

    // --- Mode "new".

    void novaPropostaComNovaEmpresa() {
        // Fills the optional producer and administrator and uses branch 2, so their codes can be
        // checked among the stored columns.
        PropostaPme p = proposta();
        p.produtor = QStringLiteral("CARLOS");
        p.administradora = QStringLiteral("ADM BENEFICIOS");
        p.filial = 2;
        p.filialNome = QStringLiteral("FILIAL NORTE");
        // Policy and dates typed at the first save are stored, and the contract gets its installments at
        // once (a second save does not make them again).
        p.apolice = QStringLiteral("AP-PRIMEIRA");
        p.efetivacao = QDate(2024, 2, 1);
        p.pgto1a = QDate(2024, 2, 5);
        // Counted before the save because companies from earlier tests remain; exactly one new
        // company row is expected for the fresh CNPJ.
        const int empresasAntes = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), empresasAntes + 1);
        // Expects the new code to be the highest in seguros, since this save is the latest insert
        // into the table.
        QCOMPARE(r.codigo, conta(QStringLiteral("SELECT MAX(codigo) FROM seguros")));
        // The code text is the code zero-padded to six digits, e.g. 42 becomes "000042".
        QCOMPARE(r.codigoTexto, QStringLiteral("%1").arg(r.codigo, 6, 10, QLatin1Char('0')));
        QCOMPARE(r.codigoTexto.size(), 6);
        QCOMPARE(TextoCodigoProposta(42), QStringLiteral("000042"));
        // The policy and start date were given at the first save, so installments are generated in
        // Novo mode too.
        QVERIFY(r.parcelasProcessadas);
        QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Geradas);
        const int parcelas = conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? AND nf = ?"),
                                   {p.proposta, p.apolice});
        QVERIFY(parcelas > 0);
        // Installments are matched by the proposal number as doc and the policy as nf.
        QCOMPARE(r.parcelas.gravadas, parcelas);
        PropostaPme denovo = p;
        denovo.codigo = r.codigo;
        // A change carrying the same data must find the installments already present and leave
        // their count as it is.
        const ResultadoGravacaoPme r2 = grava(denovo, ModoGravacaoPme::Alteracao);
        QVERIFY2(r2.gravado, qPrintable(r2.mensagem));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? AND nf = ?"),
                       {p.proposta, p.apolice}),
                 parcelas);

        // Reads the company through the proposal's segurado link, showing the proposal points at
        // the new company and that each typed field was stored.
        QSqlQuery e = Sql::executa(
            QStringLiteral(
                "SELECT cnpj_cpf, nome, fantasia, endereco, bairro, cep, cidade, estado, email, fone1, "
                "contato "
                "FROM seguros_clientes F JOIN seguros S ON S.segurado = F.codigo WHERE S.codigo = ?"),
            {r.codigo});
        QVERIFY(e.next());
        QCOMPARE(e.value(0).toString(), p.cnpj);
        QCOMPARE(e.value(1).toString(), p.nome);
        QCOMPARE(e.value(2).toString(), p.fantasia);
        QCOMPARE(e.value(3).toString(), p.endereco);
        QCOMPARE(e.value(4).toString(), p.bairro);
        QCOMPARE(e.value(5).toString(), p.cep);
        QCOMPARE(e.value(6).toString(), p.cidade);
        QCOMPARE(e.value(7).toString(), p.estado);
        QCOMPARE(e.value(8).toString(), p.email);
        QCOMPARE(e.value(9).toString(), p.fone1);
        QCOMPARE(e.value(10).toString(), p.contato);

        QSqlQuery s = Sql::executa(
            QStringLiteral(
                "SELECT tipo, operador, data_operacao, produto, proposta, producao, seguradora, vendedor, "
                "status_prop, ntitular, tipoSPG, tipoAdesao, cat_func, cat_socios, cat_estagiarios, "
                "cat_menor, cat_trabalh, cat_ADMPJ, rede, regiao, acomodacao, v18, v23, v59, "
                "vlrcomissionado, perfil, vencto1a, valor1a, vlrparcelas, reembolso, empresa, canalV, "
                "origemV, formapgtoA, produtor, administradora, apolice, efetivacao, pgto1a "
                "FROM seguros WHERE codigo = ?"),
            {r.codigo});
        QVERIFY(s.next());
        // Expected values of columns 0 to 35 in select order are stored codes, not typed names:
        // product 102, insurer 2, vendor 7, status 1 from "01-…", region 1, branch 2, channel 3,
        // producer 9 and administrator 4. The category flags true and false become "S" and "N".
        const QVariantList esperado = {"01",   "ANA",      QDate::currentDate(),
                                       102,    p.proposta, QDate(2024, 1, 15),
                                       2,      7,          1,
                                       "2",    "2",        "C",
                                       "S",    "N",        "N",
                                       "N",    "N",        "S",
                                       "A",    1,          "M",
                                       2,      3,          1,
                                       1000.0, "S",        QDate(2024, 1, 31),
                                       950.5,  900.25,     12,
                                       2,      3,          16,
                                       "BB",   9,          4};
        // Policy, start date and first payment (columns 36 to 38) lie past the end of the list and
        // are checked after the loop.
        for (int i = 0; i < esperado.size(); ++i) {
            const QVariant v = s.value(i);
            const QVariant x = esperado.at(i);
            // Dates go through Sql::data so the compare does not depend on how the driver returns
            // date columns. Every other column is compared as text, so 1000.0 matches a stored
            // 1000.
            if (x.metaType().id() == QMetaType::QDate)
                QCOMPARE(Sql::data(v), x.toDate());
            else
                QVERIFY2(
                    v.toString() == x.toString(),
                    qPrintable(QStringLiteral("coluna %1: %2 <> %3").arg(i).arg(v.toString(), x.toString())));
        }
        QCOMPARE(s.value(36).toString(), p.apolice);
        QCOMPARE(Sql::data(s.value(37)), p.efetivacao);
        QCOMPARE(Sql::data(s.value(38)), p.pgto1a);
        // Counting by doc alone also shows that no installment was written under another policy.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {p.proposta}),
                 parcelas);
    }

    void empresaConhecidaEReutilizadaSemAlteracao() {
        // Inserts a company with this CNPJ first, under a different name and city, and keeps its
        // code.
        PropostaPme p = proposta();
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, cidade) VALUES (?, 'NOME ANTIGO', "
                           "'CAXIAS')"),
            {p.cnpj});
        const int empresa = int(Sql::ultimoId());
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY(r.gravado);
        // The new proposal links to that existing company, no second company with the CNPJ is
        // made, and the old name is kept. Novo mode does not overwrite a known company, unlike
        // Alteracao below.
        QCOMPARE(conta(QStringLiteral("SELECT segurado FROM seguros WHERE codigo = ?"), {r.codigo}), empresa);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = ?"), {p.cnpj}),
                 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {empresa})
                     .toString(),
                 QStringLiteral("NOME ANTIGO"));
    }

    void taxasDoProdutorEDesconto_data() {
        // Each row gives the insurer, the eight rates expected in com1 to com8 as an expande
        // scheme, and the expected desccom.
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("taxas");
        QTest::addColumn<double>("desccom");
        // With a schedule, the rates are 10 down to 3 from the branch-1 row, even though the
        // proposal is for branch 2, where the rates are all 50. desccom is the insurer's taxaPME
        // of 5.
        QTest::newRow("com tabela: a primeira linha") << "BRADESCO"
                                                      << "10 9 8 7 6 5 4 3" << 5.0;
        // With no rate schedule for the vendor and product, the rates are eight zeros. A NULL
        // taxaPME becomes 0, a positive one is kept, and a negative one becomes 0.
        QTest::newRow("sem tabela, taxa nula") << "HUMANA"
                                               << "0*8" << 0.0;
        QTest::newRow("sem tabela, taxa positiva") << "AMIL"
                                                   << "0*8" << 2.5;
        QTest::newRow("taxa negativa") << "UNIHOSP"
                                       << "0*8" << 0.0;
    }
    void taxasDoProdutorEDesconto() {
        QFETCH(QString, seguradora);
        QFETCH(QString, taxas);
        QFETCH(double, desccom);
        PropostaPme p = proposta();
        p.seguradora = seguradora;
        p.filial = 2; // the schedule's branch does not matter
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8, "
                                                  "desccom FROM seguros WHERE codigo = ?"),
                                   {r.codigo});
        QVERIFY(q.next());
        const QList<double> esperado = expande(taxas);
        // Rates are compared as doubles read from the row; expande turns "0*8" into eight zeros.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(q.value(i).toDouble(), esperado.at(i));
        QCOMPARE(q.value(8).toDouble(), desccom);

        // Later changes keep the rates of the first save.
        Sql::executa(QStringLiteral("UPDATE com_prod_filial SET com1 = 99 WHERE filial = 1"));
        p.codigo = r.codigo;
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        // The schedule is put back before the compare, so a failing compare does not leave 99 in
        // place for this test's later rows.
        Sql::executa(QStringLiteral("UPDATE com_prod_filial SET com1 = 10 WHERE filial = 1"));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT com1 FROM seguros WHERE codigo = ?"), {r.codigo}).toDouble(),
            esperado.at(0));
    }

    void numeroEmBrancoMarcadoComoUsado_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<bool>("marca");
        // The rows cover vendor 7's open number, the same number with leading zeros, another
        // vendor's number, text that is not plain digits, and a 20-digit number. Only the first
        // two mark the number used.
        QTest::newRow("número do produtor") << "123456"
                                            << "JOAO" << true;
        QTest::newRow("com zeros à esquerda") << "00123456"
                                              << "JOAO" << true;
        QTest::newRow("número de outro produtor") << "777"
                                                  << "JOAO" << false;
        QTest::newRow("número com letras") << "123456A"
                                           << "JOAO" << false;
        QTest::newRow("número com aspas") << "1' OR '1'='1"
                                          << "JOAO" << false;
        QTest::newRow("número enorme") << "99999999999999999999"
                                       << "JOAO" << false;
    }
    void numeroEmBrancoMarcadoComoUsado() {
        QFETCH(QString, numero);
        QFETCH(QString, vendedor);
        QFETCH(bool, marca);
        // Reopens every number, since an earlier row or test may have marked 123456.
        Sql::executa(QStringLiteral("UPDATE control_propostas SET status = 'E'"));
        PropostaPme p = proposta();
        // left(20) keeps the number to 20 characters; the longest row here is exactly 20.
        p.proposta = numero.left(20);
        p.vendedor = vendedor;
        // Counted before the save because audit rows from earlier tests remain.
        const int rastros =
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONT. PROPOSTAS'"));
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        // Number 123456 is marked 'B' only when the typed number, read as digits, matches it for
        // the proposal's vendor. Number 777 belongs to vendor 8 and stays 'E' for every row.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT status FROM control_propostas WHERE numero = 123456"))
                     .toString(),
                 marca ? QStringLiteral("B") : QStringLiteral("E"));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT status FROM control_propostas WHERE numero = 777")).toString(),
            QStringLiteral("E"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'CONT. PROPOSTAS'")),
                 rastros + (marca ? 1 : 0));
        if (marca) {
            // The audit row keeps the number as typed, leading zeros included. It has operation
            // 'B', a zero favorecido and value, and an obs of the vendor's nickname and the
            // insurer's short name joined by " - ".
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT operador, operacao, historico, favorecido, valor, obs "
                                            "FROM rastro WHERE rotina = 'CONT. PROPOSTAS' AND historico = ?"),
                             {QStringLiteral("Proposta Nº ") + numero});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ANA"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("B"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("Proposta Nº ") + numero);
            QCOMPARE(q.value(3).toInt(), 0);
            QCOMPARE(q.value(4).toDouble(), 0.0);
            QCOMPARE(q.value(5).toString(), QStringLiteral("JOAO - BRADESCO"));
        }
        // A change does not touch it again.
        Sql::executa(QStringLiteral("UPDATE control_propostas SET status = 'E'"));
        p.codigo = r.codigo;
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE status = 'B'")), 0);
    }

    void primeiraLinhaDoHistorico() {
        // Reads the history of a freshly saved proposal; exactly one row is expected.
        const PropostaPme p = gravada(proposta());
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT data, hora, operador, historico, operacao FROM historico_seguros WHERE seguro = ?"),
            {p.codigo});
        QVERIFY(q.next());
        QCOMPARE(Sql::data(q.value(0)), QDate::currentDate());
        // The time is four digits, HHMM, with no separator. It is checked by pattern because its
        // value depends on the clock.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-2][0-9][0-5][0-9]$"))
                    .match(q.value(1).toString())
                    .hasMatch());
        QCOMPARE(q.value(2).toString(), QStringLiteral("ANA"));
        // The history text is the status without its "01-" prefix, and the operacao column holds
        // today's date.
        QCOMPARE(q.value(3).toString(), QStringLiteral("AGUARDANDO RETORNO PROCESSO"));
        QCOMPARE(Sql::data(q.value(4)), QDate::currentDate());
        QVERIFY(!q.next());
    }

    void codigoNovoEOdaPropriaInsercao() {
        // Two proposals with the same number at the same insurer: each save gets its own code.
        PropostaPme a = proposta();
        // b gets its own company (a new CNPJ) but a's number, at the same insurer. The save must
        // therefore not find the proposal by its number.
        PropostaPme b = proposta();
        b.proposta = a.proposta;
        const ResultadoGravacaoPme ra = grava(a, ModoGravacaoPme::Novo);
        const ResultadoGravacaoPme rb = grava(b, ModoGravacaoPme::Novo);
        QVERIFY(ra.gravado && rb.gravado);
        QVERIFY(rb.codigo != ra.codigo);
        // rb's code must point at b's company and own exactly one history row, showing the code
        // returned is the row this save inserted.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT F.cnpj_cpf FROM seguros S JOIN seguros_clientes F "
                                           "ON F.codigo = S.segurado WHERE S.codigo = ?"),
                            {rb.codigo})
                     .toString(),
                 b.cnpj);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {rb.codigo}), 1);
    }

    void textosComAspasSaoGravadosComoDigitados() {
        // Quotes, backslashes, an ampersand and a semicolon appear in the name, number, address
        // and policy. Counting with bound parameters finds the rows only if the saves stored each
        // text exactly as given.
        PropostaPme p = proposta();
        p.nome = QStringLiteral("D'ÁVILA & FILHOS; DROP TABLE seguros");
        p.proposta = QStringLiteral("12'3");
        p.endereco = QStringLiteral("RUA \\ 'A'");
        // Saved first without a policy, then changed with one, so both modes handle these texts
        // and the change generates installments.
        p = gravada(p);
        comApolice(p);
        p.apolice = QStringLiteral("A'P\\1");
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM seguros WHERE codigo = ? AND proposta = ? AND apolice = ?"),
                       {p.codigo, p.proposta, p.apolice}),
                 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = ? AND endereco = ?"),
                  {p.nome, p.endereco}),
            1);
        // Insurer 2's rule gives 24 installments, each carrying the company name as obs.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? AND nf = ? AND obs = ?"),
                       {p.proposta, p.apolice, p.nome}),
                 24);
    }

    void nomesNaoCadastradosSaoRecusados_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<CampoPme>("foco");
        // Each row gives a case number for the switch below, plus the message and focused field
        // the lookup refusal must report.
        QTest::newRow("seguradora") << 1 << "Seguradora não Cadastrada!" << CampoPme::Seguradora;
        QTest::newRow("produto de outra seguradora") << 2 << "Produto não Cadastrado!" << CampoPme::Produto;
        QTest::newRow("vendedor") << 3 << "Vendedor não Cadastrado!" << CampoPme::Vendedor;
        QTest::newRow("repasse") << 4 << "Produtor não Cadastrado!" << CampoPme::Produtor;
        QTest::newRow("região inativa") << 5 << "Região não Cadastrado!" << CampoPme::Regiao;
        QTest::newRow("status") << 6 << "Status não Cadastrado!" << CampoPme::Status;
        QTest::newRow("canal") << 7 << "Canal da Venda não Cadastrado!" << CampoPme::CanalVenda;
        QTest::newRow("origem") << 8 << "Origem da Venda não Cadastrado!" << CampoPme::OrigemVenda;
        QTest::newRow("forma de pagamento")
            << 9 << "Forma de Pagamento não Localizado" << CampoPme::FormaPagto;
        QTest::newRow("administradora") << 10 << "Administradora não Cadastrada!" << CampoPme::Administradora;
        QTest::newRow("filial inexistente") << 11 << "Filial não Cadastrada!" << CampoPme::Filial;
        QTest::newRow("sem filial") << 12 << "Filial não Informada!" << CampoPme::Filial;
    }
    void nomesNaoCadastradosSaoRecusados() {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        QFETCH(CampoPme, foco);
        PropostaPme p = proposta();
        // Case 1 appends quoted text to a known insurer's name, which must not match. Case 2 names
        // insurer 2's product for insurer 15, which has only its own product. Case 5 names the
        // inactive region, case 11 a branch code not in empresas, and case 12 clears both the
        // branch code and its name.
        switch (caso) {
        case 1:
            p.seguradora = QStringLiteral("BRADESCO' OR '1'='1");
            break;
        case 2:
            p.seguradora = QStringLiteral("SULAMÉRICA"), p.produto = QStringLiteral("DENTAL PLUS");
            break;
        case 3:
            p.vendedor = QStringLiteral("NINGUEM");
            break;
        case 4:
            p.produtor = QStringLiteral("NINGUEM");
            break;
        case 5:
            p.regiao = QStringLiteral("INTERIOR");
            break;
        case 6:
            p.status = QStringLiteral("99-INEXISTENTE");
            break;
        case 7:
            p.canalVenda = QStringLiteral("TV");
            break;
        case 8:
            p.origemVenda = QStringLiteral("RADIO");
            break;
        case 9:
            p.formaPagto = QStringLiteral("PIX");
            break;
        case 10:
            p.administradora = QStringLiteral("OUTRA");
            break;
        case 11:
            p.filial = 99;
            break;
        case 12:
            p.filial = 0, p.filialNome.clear();
            break;
        }
        // The snapshot is taken after building the proposal, so the compare shows the refusal
        // wrote nothing.
        const QList<int> antes = retrato();
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.campo, foco);
        QCOMPARE(retrato(), antes);
    }

    void filialPeloNomeQuandoSemCodigo() {
        PropostaPme p = proposta();
        // With the code zero, the branch is looked up by its name and resolves to 2.
        p.filial = 0;
        p.filialNome = QStringLiteral("FILIAL NORTE");
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        QVERIFY(r.gravado);
        QCOMPARE(conta(QStringLiteral("SELECT empresa FROM seguros WHERE codigo = ?"), {r.codigo}), 2);
    }

    // --- Audit rows.

    void umaLinhaEmpresarialPorGravacao() {
        PropostaPme p = proposta();
        // A name longer than 30 characters shows how the audit history is cut. Its first 30
        // characters, "COMERCIO DE ALIMENTOS ESTRELA ", end in a space, and then a space and the
        // insurer's short name follow, hence the double space expected below.
        p.nome = QStringLiteral("COMERCIO DE ALIMENTOS ESTRELA DO NORTE LTDA");
        p.vlrComissionado = Dinheiro::deDouble(1234.56);
        // Counted before the saves: one EMPRESARIAL audit row per save, for Novo and for Alteracao
        // alike.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL'"));
        p = gravada(p);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL'")),
                 antes + 1);
        // Branch 2 on the change, so the two audit rows differ in the branch name at the end of
        // obs.
        p.filial = 2;
        comApolice(p);
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL'")),
                 antes + 2);
        // obs starts with the proposal number and a space, and the space in the pattern keeps
        // "PX1" from matching rows of "PX10". Ordering by operacao descending puts 'I', the
        // insert, before 'A', the change.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT operacao, historico, favorecido, valor, obs, operador, data "
                                        "FROM rastro WHERE rotina = 'EMPRESARIAL' AND obs LIKE ? "
                                        "ORDER BY operacao DESC"),
                         {p.proposta + QStringLiteral(" %")});
        const QStringList operacoes = {"I", "A"};
        const QStringList filiais = {"MATRIZ", "FILIAL NORTE"};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), operacoes.at(i));
            QCOMPARE(q.value(1).toString(), QStringLiteral("COMERCIO DE ALIMENTOS ESTRELA  BRADESCO"));
            QCOMPARE(q.value(2).toInt(), 0);
            // The value is the commission base, 1234.56, on both rows.
            QCOMPARE(q.value(3).toDouble(), 1234.56);
            QCOMPARE(q.value(4).toString(),
                     p.proposta + QLatin1Char(' ') + p.cnpj + QLatin1Char(' ') + filiais.at(i));
            QCOMPARE(q.value(5).toString(), QStringLiteral("ANA"));
            QCOMPARE(Sql::data(q.value(6)), QDate::currentDate());
        }
        QVERIFY(!q.next());
    }

    // --- Mode "change".

    void alteracaoAtualizaEmpresaEProposta() {
        // Starts from a stored proposal without a policy, so this change covers the plain update
        // path.
        PropostaPme p = gravada(proposta());
        p.nome = QStringLiteral("PADARIA ESTRELA NOVA LTDA");
        p.cidade = QStringLiteral("CAXIAS");
        p.vlrComissionado = Dinheiro::deDouble(2000);
        p.pgto1a = QDate(2024, 2, 5);
        // Lives are reset to one in the first band, so v18 becomes 1 and v59 becomes 0.
        p.vidas = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        p.tipoSPG = QStringLiteral("3");
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(r.codigo, p.codigo);
        QCOMPARE(r.codigoTexto, TextoCodigoProposta(p.codigo));
        QVERIFY(!r.parcelasProcessadas); // no policy yet
        // In Alteracao mode, the company with the same CNPJ is updated with the typed name and
        // city.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = ? AND nome = ? "
                                      "AND cidade = 'CAXIAS'"),
                       {p.cnpj, p.nome}),
                 1);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT vlrcomissionado, pgto1a, v18, v59, tipoSPG, efetivacao, "
                                        "operador, tipo FROM seguros WHERE codigo = ?"),
                         {p.codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 2000.0);
        QCOMPARE(Sql::data(q.value(1)), QDate(2024, 2, 5));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("3"));
        // No start date was given, so efetivacao stays empty. operador is the session user, and
        // tipo stays "01".
        QVERIFY(!Sql::data(q.value(5)).isValid());
        QCOMPARE(q.value(6).toString(), QStringLiteral("ANA"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("01"));
    }

    void alteracaoGeraParcelasUmaVez_data() {
        // Each row gives the insurer, the titulares and dependents linked before the change, and
        // the net value expected per installment as an expande scheme. It also gives whether
        // installment 1 is written settled and its paid value.
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<int>("titulares");
        QTest::addColumn<int>("dependentes");
        QTest::addColumn<QString>("liquidos");
        QTest::addColumn<bool>("primeiraQuitada");
        QTest::addColumn<double>("valorPago");
        // Insurer 2 gets 24 installments, three of 1000 and then 21 of 20, with the first settled
        // at 1000.
        QTest::newRow("BRADESCO") << "BRADESCO" << 0 << 0 << "1000*3 20*21" << true << 1000.0;
        // Insurer 10 has two schedules, chosen by the number of lives. Thirty linked lives give
        // 1000 then seven of 500; 29 give 1000, three of 500 and four of 100. Both come to 8
        // installments.
        QTest::newRow("HAPVIDA 30 vidas") << "HAPVIDA" << 10 << 20 << "1000 500*7" << true << 1000.0;
        QTest::newRow("HAPVIDA 29 vidas") << "HAPVIDA" << 10 << 19 << "1000 500*3 100*4" << true << 1000.0;
        // Insurer 11 leaves installment 1 open, and insurer 12 settles it with a paid value of 0.
        // Insurer 14 has no rule and gets no installments.
        QTest::newRow("HUMANA") << "HUMANA" << 0 << 0 << "1000 750 600 400 250 30*19" << false << 0.0;
        QTest::newRow("AMIL") << "AMIL" << 0 << 0 << "1000 700*3" << true << 0.0;
        QTest::newRow("CNU") << "CNU" << 0 << 0 << "1000*3 20*21" << false << 0.0;
        QTest::newRow("SULAMÉRICA") << "SULAMÉRICA" << 0 << 0 << "1000*3 50*21" << true << 1000.0;
        QTest::newRow("UNIHOSP") << "UNIHOSP" << 0 << 0 << "" << false << 0.0;
    }
    void alteracaoGeraParcelasUmaVez() {
        QFETCH(QString, seguradora);
        QFETCH(int, titulares);
        QFETCH(int, dependentes);
        QFETCH(QString, liquidos);
        QFETCH(bool, primeiraQuitada);
        QFETCH(double, valorPago);

        PropostaPme p = proposta();
        p.seguradora = seguradora;
        p = gravada(p);
        // The links go in after the first save because they need the proposal's code.
        liga(p.codigo, titulares, dependentes);
        // Two producer accounts for this proposal; the change that adds a policy must stamp both
        // with it.
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, vendedor, comissao) VALUES (?, 7, 10), "
                           "(?, 7, 20)"),
            {p.codigo, p.codigo});
        // The insurer's client code, which every installment must carry as cliente.
        const int clienteCodigo =
            Sql::valor(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia = ?"), {seguradora})
                .toInt();
        const int rastros =
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'"));

        // The policy and start date appear only now, so this first change is the one that
        // generates installments.
        comApolice(p);
        ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QVERIFY(r.parcelasProcessadas);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND apolice = ?"),
                  {p.codigo, p.apolice}),
            2);

        const QList<double> esperado = expande(liquidos);
        // An empty scheme means the insurer has no rule, giving situation SemRegra and a notice
        // naming the insurer. Otherwise the situation is Geradas and there is no notice.
        if (esperado.isEmpty()) {
            QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::SemRegra);
            QCOMPARE(r.avisoParcelas,
                     QStringLiteral("Proposta gravada sem parcelas de comissão: não há regra de parcelas "
                                    "para a seguradora %1.")
                         .arg(seguradora));
        } else {
            QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Geradas);
            QVERIFY(r.avisoParcelas.isEmpty());
        }
        // The count check holds in both cases: 0 for the insurer without a rule.
        QCOMPARE(r.parcelas.gravadas, esperado.size());
        // Only the due dates of the first five installments are checked; later ones are not.
        const QStringList vencimentos = {"31/01/2024", "28/02/2024", "31/03/2024", "28/04/2024",
                                         "31/05/2024"};
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT parc, valor, liquido, vencto, valorpago, conta, pgto, cliente, vendedor, empresa, "
                "produto, tipo, emissao, obs FROM docreceber WHERE doc = ? AND nf = ? ORDER BY parc"),
            {p.proposta, p.apolice});
        // Every installment carries the commission base 1000 as valor and the scheme's net value
        // as liquido. Each also has the insurer's client code, vendor 7, branch 1, product type
        // "01", type "OU", the start date as emissao and the company name as obs.
        for (int n = 1; n <= esperado.size(); ++n) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), n);
            QCOMPARE(q.value(1).toDouble(), 1000.0);
            QCOMPARE(q.value(2).toDouble(), esperado.at(n - 1));
            if (n <= vencimentos.size())
                QCOMPARE(Sql::data(q.value(3)).toString(QStringLiteral("dd/MM/yyyy")), vencimentos.at(n - 1));
            // Only installment 1 may be settled, and a non-null pgto is what marks it settled.
            const bool quitada = n == 1 && primeiraQuitada;
            QCOMPARE(!q.value(6).isNull(), quitada);
            if (quitada) {
                QCOMPARE(q.value(4).toDouble(), valorPago);
                // A settled installment takes the parameters' bank account, and the first due date
                // as its payment date.
                QCOMPARE(q.value(5).toString(), QStringLiteral("341"));
                QCOMPARE(Sql::data(q.value(6)), QDate(2024, 1, 31));
            }
            QCOMPARE(q.value(7).toInt(), clienteCodigo);
            QCOMPARE(q.value(8).toInt(), 7);
            QCOMPARE(q.value(9).toInt(), 1);
            QCOMPARE(q.value(10).toString(), QStringLiteral("01"));
            QCOMPARE(q.value(11).toString(), QStringLiteral("OU"));
            QCOMPARE(Sql::data(q.value(12)), QDate(2024, 2, 1));
            QCOMPARE(q.value(13).toString(), p.nome);
        }
        QVERIFY(!q.next());
        // One DOC. RECEBER audit row is written per installment.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'")),
                 rastros + esperado.size());

        // The next save only refreshes branch and product type.
        p.filial = 2;
        // Status, commission base and branch change, and the installments' product type is wiped,
        // to see what the next save refreshes.
        p.status = kStatus2;
        p.vlrComissionado = Dinheiro::deDouble(3000);
        // Clearing the product type on the installments means the next save must write it back.
        Sql::executa(QStringLiteral("UPDATE docreceber SET produto = NULL WHERE doc = ?"), {p.proposta});
        r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY(r.gravado);
        // With installments present the situation is Atualizadas, not a second generation; without
        // a rule it stays SemRegra.
        QCOMPARE(r.parcelas.situacao, esperado.isEmpty() ? ResultadoParcelas::Situacao::SemRegra
                                                         : ResultadoParcelas::Situacao::Atualizadas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {p.proposta}),
                 esperado.size());
        // Branch 2 and product type "01" are written back, while valor stays 1000 despite the new
        // base of 3000. No audit row is added.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM docreceber WHERE doc = ? AND empresa = 2 AND produto = '01' "
                           "AND valor = 1000"),
                       {p.proposta}),
                 esperado.size());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'")),
                 rastros + esperado.size());
    }

    // The first installment some insurers enter as received is written settled into the parameters' bank
    // account. With none there, it is still written settled (into no account) and the proposal saved, and
    // the save says so; an installment written open, or settled into an account, says nothing.
    void parcelaQuitadaSemContaBancaria_data() {
        // A QVariant column, so rows can give a null, an empty, a blank or a real account.
        QTest::addColumn<QVariant>("contaBanco");
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<bool>("quitada");
        QTest::addColumn<double>("valorPago");
        QTest::addColumn<bool>("aviso");
        // A null QVariant of string type, so the update binds SQL NULL.
        const QVariant nula(QMetaType(QMetaType::QString));
        QTest::newRow("BRADESCO, conta nula") << nula << "BRADESCO" << true << 1000.0 << true;
        QTest::newRow("BRADESCO, conta vazia") << QVariant(QString()) << "BRADESCO" << true << 1000.0 << true;
        // Insurer 12 settles installment 1 with 0 paid, and an account of two spaces counts as no
        // account.
        QTest::newRow("AMIL recebida com 0, conta em branco")
            << QVariant(QStringLiteral("  ")) << "AMIL" << true << 0.0 << true;
        // Insurer 11 leaves installment 1 open, so a missing account brings no notice.
        QTest::newRow("HUMANA aberta, sem conta") << nula << "HUMANA" << false << 0.0 << false;
        QTest::newRow("BRADESCO com conta")
            << QVariant(QStringLiteral("341")) << "BRADESCO" << true << 1000.0 << false;
    }
    void parcelaQuitadaSemContaBancaria() {
        QFETCH(QVariant, contaBanco);
        QFETCH(QString, seguradora);
        QFETCH(bool, quitada);
        QFETCH(double, valorPago);
        QFETCH(bool, aviso);
        // Sets the account for this row only.
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = ?"), {contaBanco});
        // The guard puts '341' back on any exit, including a failing QCOMPARE, because the other
        // installment tests expect that account.
        const auto volta =
            qScopeGuard([] { Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = '341'")); });

        PropostaPme p = proposta();
        p.seguradora = seguradora;
        p = gravada(p);
        comApolice(p);
        ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        // The installments are generated whatever the account.
        QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Geradas);
        QCOMPARE(r.parcelas.quitadaSemConta, aviso);
        QCOMPARE(r.avisoParcelas,
                 aviso ? QStringLiteral("Proposta gravada com a 1ª parcela de comissão quitada "
                                        "sem conta bancária: a conta bancária (Conta Corrente "
                                        "- Banco) não está informada nos parâmetros.")
                       : QString());
        // Saved as before: the proposal with its policy, every installment, the first one as the rule
        // enters it.
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {p.codigo}).toString(),
            p.apolice);
        // QuantidadeParcelas gives the rule's installment count for the insurer, so the schedule
        // sizes are not repeated here.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ? AND nf = ?"),
                       {p.proposta, p.apolice}),
                 QuantidadeParcelas(RegraParcelas::Proposta, seguradora));
        // COALESCE turns a null account into empty text, and both sides are trimmed. A null, empty
        // or blank account set in the parameters therefore compares equal to a stored account that
        // is null, empty or blank.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT valorpago, COALESCE(conta, ''), pgto FROM docreceber "
                                        "WHERE doc = ? AND nf = ? AND parc = 1"),
                         {p.proposta, p.apolice});
        QVERIFY(q.next());
        QCOMPARE(!q.value(2).isNull(), quitada);
        if (quitada) {
            QCOMPARE(q.value(0).toDouble(), valorPago);
            QCOMPARE(Sql::data(q.value(2)), QDate(2024, 1, 31));
            QCOMPARE(q.value(1).toString().trimmed(), contaBanco.toString().trimmed());
        }
        // Settling applies to installment 1 only.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM docreceber WHERE doc = ? AND parc > 1 AND pgto IS NOT NULL"),
                       {p.proposta}),
                 0);

        // The next save writes no installment and has nothing to say of them.
        r = grava(p, ModoGravacaoPme::Alteracao);
        // A second change finds the installments and reports Atualizadas with no notice, even
        // though the account is still missing.
        QVERIFY(r.gravado);
        QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Atualizadas);
        QVERIFY(r.avisoParcelas.isEmpty());
    }

    void parcelasDependemDeApoliceVigenciaEStatus_data() {
        // Each row gives the status, whether a policy and a start date are set, and how many
        // installments the change must write.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("apolice");
        QTest::addColumn<bool>("vigencia");
        QTest::addColumn<int>("parcelas");
        // No policy, or no start date, yields none. Status 08 yields none even with both set,
        // while status 07 still yields insurer 2's 24.
        QTest::newRow("sem apólice") << kStatus1 << false << true << 0;
        QTest::newRow("sem vigência") << kStatus1 << true << false << 0;
        QTest::newRow("cancelada") << "08-PROPOSTA CANCELADA" << true << true << 0;
        QTest::newRow("declinada gera") << "07-DECLINIO" << true << true << 24;
    }
    void parcelasDependemDeApoliceVigenciaEStatus() {
        QFETCH(QString, status);
        QFETCH(bool, apolice);
        QFETCH(bool, vigencia);
        QFETCH(int, parcelas);
        PropostaPme p = gravada(proposta());
        // One producer account, which must get the policy only when installments are generated.
        Sql::executa(QStringLiteral("INSERT INTO conta_produtor (producao, vendedor) VALUES (?, 7)"),
                     {p.codigo});
        comApolice(p);
        // A policy made of spaces counts as no policy.
        if (!apolice)
            p.apolice = QStringLiteral("   ");
        if (!vigencia)
            p.efetivacao = QDate();
        p.status = status;
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY(r.gravado);
        // parcelasProcessadas follows whether installments were written.
        QCOMPARE(r.parcelasProcessadas, parcelas > 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {p.proposta}),
                 parcelas);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND apolice IS NOT NULL"),
                       {p.codigo}),
                 parcelas > 0 ? 1 : 0);
        // The proposal itself is updated in every case.
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {p.codigo}),
                 status.left(2).toInt());
    }

    void mudancaDeStatusAcrescentaUmaLinha() {
        PropostaPme p = gravada(proposta());
        // Counts this proposal's history rows; the first save left one.
        const auto linhas = [&p] {
            return conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"),
                         {p.codigo});
        };
        QCOMPARE(linhas(), 1);
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado); // same status
        QCOMPARE(linhas(), 1);
        // A new status adds a row holding the status text without its number.
        p.status = kStatus2;
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        QCOMPARE(linhas(), 2);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT historico FROM historico_seguros WHERE seguro = ? "
                                           "ORDER BY codigo DESC LIMIT 1"),
                            {p.codigo})
                     .toString(),
                 QStringLiteral("PROPOSTA COM PENDÊNCIA"));
        p.status = kStatus1; // back to a status it had
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        // No row is added for a status whose text is already in the history.
        QCOMPARE(linhas(), 2);
        // A note that reads like the status only in another letter case is not the status row.
        Sql::executa(QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico) "
                                    "VALUES (?, CURDATE(), '1000', 'ANA', 'aguardando ccb')"),
                     {p.codigo});
        // The hand-written note differs from "AGUARDANDO CCB" only in letter case, so the status
        // change still adds its row. The total is 2, plus the note, plus the new row: 4.
        p.status = QStringLiteral("03-AGUARDANDO CCB");
        QVERIFY(grava(p, ModoGravacaoPme::Alteracao).gravado);
        QCOMPARE(linhas(), 4);
    }

    void alteracaoComOutroCnpjERecusada() {
        // Two stored proposals; the second is then changed to the first one's CNPJ.
        PropostaPme outra = gravada(proposta());
        PropostaPme p = gravada(proposta());
        const QList<int> antes = retrato();
        p.cnpj = outra.cnpj;
        p.nome = QStringLiteral("NOME TROCADO");
        comApolice(p);
        // Refused with the CNPJ message and focus. Nothing is inserted, the other company's name
        // is unchanged, and the policy set by comApolice is not stored.
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, MensagemCnpjAlterado());
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.campo, CampoPme::Cnpj);
        QCOMPARE(retrato(), antes);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE cnpj_cpf = ?"), {outra.cnpj})
                .toString(),
            outra.nome);
        QVERIFY(Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {p.codigo})
                    .toString()
                    .isEmpty());
    }

    void alteracaoSemPropostaGravadaERecusada_data() {
        QTest::addColumn<int>("codigo");
        // Rows use code 0 and a code with no row in seguros; both are refused with the same
        // message.
        QTest::newRow("nenhuma carregada") << 0;
        QTest::newRow("inexistente") << 987654;
    }
    void alteracaoSemPropostaGravadaERecusada() {
        QFETCH(int, codigo);
        PropostaPme p = proposta();
        p.codigo = codigo;
        const QList<int> antes = retrato();
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, QStringLiteral("Selecione um Registro"));
        QCOMPARE(retrato(), antes);
        // The row keyed 0 with number '0' must still be there as a single row, so a change
        // carrying code 0 did not write over it.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = 0 AND proposta = '0'")),
                 1);
    }

    // --- All or nothing.

    void falhaNaInclusaoNaoDeixaNada() {
        PropostaPme p = proposta();
        p.proposta = QStringLiteral("123456"); // a blank number to be marked
        // Reopens every number so the failing save has a number to mark; the snapshot must show it
        // untouched.
        Sql::executa(QStringLiteral("UPDATE control_propostas SET status = 'E'"));
        const QList<int> antes = retrato();
        criaFalhaNaAuditoria();
        // The trigger makes the audit insert fail, and the error reaches the caller as ErroBanco.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, grava(p, ModoGravacaoPme::Novo));
        // No transaction is left open after the throw, and the counts, marked numbers included,
        // are as before.
        QCOMPARE(dm().profundidadeTransacao(), 0);
        QCOMPARE(retrato(), antes);
        removeFalhaNaAuditoria();
        // Saving again stores the proposal once.
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Novo);
        // The retry stores one proposal for the CNPJ, so the failed attempt left no company or
        // proposal behind, and it marks 123456 once.
        QVERIFY(r.gravado);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM seguros S JOIN seguros_clientes F ON F.codigo = S.segurado "
                           "WHERE F.cnpj_cpf = ?"),
                       {p.cnpj}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE status = 'B'")), 1);
    }

    void falhaNaAlteracaoNaoDeixaNadaENovaGravacaoGeraTudo() {
        PropostaPme p = gravada(proposta());
        // A producer account, so the failing change would have stamped it with the policy.
        Sql::executa(QStringLiteral("INSERT INTO conta_produtor (producao, vendedor) VALUES (?, 7)"),
                     {p.codigo});
        // Snapshot taken before the change that will fail; the policy, status and name all change
        // together.
        const QList<int> antes = retrato();
        comApolice(p);
        p.status = kStatus2;
        p.nome = QStringLiteral("NOME QUE NAO FICA");
        criaFalhaNaAuditoria();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, grava(p, ModoGravacaoPme::Alteracao));
        // After the rollback there are no installments, the status is still 1, and the new name
        // was not written to the company.
        QCOMPARE(retrato(), antes);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {p.proposta}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {p.codigo}), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = 'NOME QUE NAO FICA'")),
            0);
        removeFalhaNaAuditoria();

        // The same change without the trigger now does all of it. It generates 24 installments
        // rather than refreshing them, and adds a second history row for the new status.
        const ResultadoGravacaoPme r = grava(p, ModoGravacaoPme::Alteracao);
        QVERIFY(r.gravado);
        QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Geradas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {p.proposta}), 24);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {p.codigo}),
                 2);
    }
};

QUORVEL_TEST_MAIN(TstGravaPme)
#include "tst_gravapme.moc"
