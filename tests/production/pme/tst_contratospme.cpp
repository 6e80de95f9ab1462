/*
 * Tests the business health-plan contract screen (TFrmPlanoSaudeEmp) by driving its grid key
 * handlers F3, F5, F11 and F12, and the Enter key, against a test database that is built once in
 * initTestCase. Each test inserts its own proposals with insereProposta. It then loads one with
 * carrega and fires a handler while RoteiroTeste scripts the answers to message boxes and records
 * every message shown. Assertions read back the tables the handler touched: docreceber, rastro,
 * conta_produtor, seguros_clientes and the two link tables. Access depends on the pme/posvenda
 * columns of user ANA, which nivel changes and cleanup resets after every test so that a denial in
 * one test cannot leak into the next.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/core/ContratosPme.h"
#include "production/pme/core/ImportaVidasPme.h"
#include "production/pme/core/ParcelasPme.h"
#include "ui/ConvencoesDados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Builds a full seguros row from fixed defaults and lets `extra` override any default or add new
// columns, because QVariantMap::insert replaces an existing key. Returns the new codigo. For
// example, {{"seguradora", 3}} gives the same row with insurer 3 instead of 2.
int insereProposta(const QString& proposta, int segurado, const QVariantMap& extra = {}) {
    QVariantMap c{{"tipo", "01"},   {"segurado", segurado},     {"operador", "ANA"},
                  {"produto", 102}, {"proposta", proposta},     {"seguradora", 2},
                  {"vendedor", 7},  {"status_prop", 1},         {"producao", QDate(2024, 1, 10)},
                  {"empresa", 1},   {"vlrcomissionado", 1000.0}};
    // Overrides are merged before the field list is built, so a key that appears in both maps is
    // sent only once.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    // QVariantMap iterates keys in sorted order, so the field list comes out alphabetical rather
    // than in the order written above.
    CamposSql campos;
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        campos.append({it.key(), it.value()});
    return int(InsereViaConsultaVazia(QStringLiteral("seguros"), campos));
}

// One spreadsheet cell as a [row, column, value] triple. An array of these triples is what
// escreveXlsx receives.
QJsonArray celula(int r, int c, const QJsonValue& v) {
    return QJsonArray{r, c, v};
}

// A layout A row: kind, name, CPF, key, birth date, sex, mother.
void linhaA(QJsonArray& a, int r, const QString& tipo, const QString& nome, const QString& cpf,
            const QString& nasc, const QString& mae) {
    // Columns 6, 7, 9 and 11–13 stay empty. Columns 15–17 are the address pieces that vidasLayoutA
    // expects to be joined as "RUA A, 10 AP 2", and column 4 gets "K" in every row.
    a << celula(r, 1, tipo) << celula(r, 2, nome) << celula(r, 3, cpf) << celula(r, 4, QStringLiteral("K"))
      << celula(r, 5, nasc) << celula(r, 8, QStringLiteral("M")) << celula(r, 10, mae)
      << celula(r, 14, QStringLiteral("65000000")) << celula(r, 15, QStringLiteral("RUA A"))
      << celula(r, 16, QStringLiteral("10")) << celula(r, 17, QStringLiteral("AP 2"))
      << celula(r, 18, QStringLiteral("RAV IRUZ")) << celula(r, 19, QStringLiteral("MA"))
      << celula(r, 20, QStringLiteral("CENTRO"));
}

// A layout B row with its key in `chave`.
void linhaB(QJsonArray& a, int r, int chave, const QJsonValue& matricula, const QString& nome,
            const QString& cpf, const QString& mae, const QString& parentesco = QString()) {
    // Column 11 holds the birth date as a tagged string, which vidasRecusas overwrites with a bad
    // date. vidasLayoutB expects "CASADA" (13) to come back as EstCivil "C", the postal code (43)
    // to lose its dash, and parentesco (50) to be cut to 15 characters.
    a << celula(r, chave, QStringLiteral("K")) << celula(r, 10, nome)
      << celula(r, 11, QStringLiteral("data:1990-05-06")) << celula(r, 12, QStringLiteral("F"))
      << celula(r, 13, QStringLiteral("CASADA")) << celula(r, 23, matricula) << celula(r, 25, mae)
      << celula(r, 26, cpf) << celula(r, 28, QStringLiteral("RG9")) << celula(r, 37, QStringLiteral("RUA B"))
      << celula(r, 38, QStringLiteral("5")) << celula(r, 40, QStringLiteral("BAIRRO"))
      << celula(r, 41, QStringLiteral("CIDADE")) << celula(r, 42, QStringLiteral("SP"))
      << celula(r, 43, QStringLiteral("01234-567")) << celula(r, 50, parentesco);
}

} // namespace

// Holds the session context, work directory and company code shared by every test slot. Tests
// leave their proposals in the database, so each one uses proposal numbers of its own.
class TstContratosPme : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Created with the fixture object and exported as QUORVEL_WORK_DIR in initTestCase.
    // QTemporaryDir removes it on destruction by default.
    QTemporaryDir m_trabalho;
    // codigo of the company client inserted in initTestCase. Every proposal uses it as segurado,
    // which is why its name appears in the rastro historico checks.
    int m_empresa = 0;

    // Searches by proposal number and selects the first grid row. If the search finds anything
    // other than exactly one row, QCOMPARE records the failure and returns only from this helper,
    // so the calling test goes on running.
    void carrega(TFrmPlanoSaudeEmp& f, const QString& proposta) {
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(proposta);
        f.PesquisaSeguro();
        QCOMPARE(f.seguros()->rowCount(), 1);
        PosicionaLinha(f.DBGrid1, 0);
    }

    QString arquivo(const QString& nome) const { return m_trabalho.filePath(nome); }

    // A null posvenda pointer writes SQL NULL through a typed null QVariant. The tests use pme "4"
    // and a NULL posvenda to reach the two different denial messages.
    static void nivel(const char* pme, const char* posvenda) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET pme = ?, posvenda = ? WHERE nome = 'ANA'"),
                     {QString::fromLatin1(pme), posvenda ? QVariant(QString::fromLatin1(posvenda))
                                                         : QVariant(QMetaType(QMetaType::QString))});
    }

    // Number of seguros_idclientes rows linked to contract c; the import tests count titulares
    // this way.
    int titulares(int c) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c});
    }
    // Number of seguros_idterceiros rows linked to contract c; the import tests count dependents
    // this way.
    int terceiros(int c) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c});
    }

private slots:
    // The database must exist before anything else here writes to it. The work directory path is
    // exported before any form is built.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        // Clients 2, 3, 4, 12 and 20 serve as insurers. The parcelas test expects 20 (SEMREGRA) to
        // have no installment rule, and the import tests rely on 3, 4 and 12 having layouts and 2
        // having none.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO'), "
            "(3, 'SEGURADORA TRES', 'TRES'), (4, 'SEGURADORA QUATRO', 'QUATRO'), (12, 'SEGURADORA DOZE', "
            "'DOZE'), "
            "(20, 'SEM REGRA SA', 'SEMREGRA')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, pme, posvenda) VALUES (1, 'ANA', 'x', '5', '1')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        // The company client whose codigo becomes m_empresa. Sql::ultimoId is read right after its
        // insert.
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES ('11222333000181', "
                                    "'PADARIA ESTRELA LTDA')"));
        m_empresa = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after each test function and after each data row, restoring the full access level.
    void cleanup() { nivel("5", "1"); }

    // --- F3 -----------------------------------------------------------------------------------------

    void cancelamento() {
        RoteiroTeste roteiro;
        const int c = insereProposta(QStringLiteral("C100"), m_empresa, {{"apolice", "AP100"}});
        // Inserts one receivable for doc C100 / nf AP100. A paid parcel gets a pgto date and an
        // unpaid one gets a typed null date.
        const auto parcela = [&](int parc, const QDate& vencto, bool paga) {
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, "
                    "liquido, pgto) VALUES (2, 'OU', 'C100', 'AP100', ?, '2024-01-10', ?, 100, "
                    "100, ?)"),
                {parc, vencto, paga ? QVariant(QDate(2024, 4, 1)) : QVariant(QMetaType(QMetaType::QDate))});
        };
        // Worked case: cancelling on 15/03/2024 must keep parcel 1 (due earlier) and parcel 3
        // (paid). It must delete parcel 2, which is due on that very day, and parcel 4, which is
        // due later.
        parcela(1, QDate(2024, 2, 15), false);
        parcela(2, QDate(2024, 3, 15), false);
        parcela(3, QDate(2024, 4, 15), true);
        parcela(4, QDate(2024, 5, 15), false);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("C100"));

        // Not at the full level; then no post-sale access; then Cancel; then no date.
        nivel("4", "1");
        // pme level "4" is refused before the posvenda column is checked.
        f.DBGrid1F3();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Acesso não Permitido"));
        nivel("5", nullptr);
        // Full level but NULL posvenda gives a separate message and title.
        f.DBGrid1F3();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Contate o Setor de Pós Venda"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção!!! Acesso não Permitido"));
        nivel("5", "1");
        // Cancel aborts even though a date was typed in.
        roteiro.respondeTexto(QStringLiteral("15/03/2024"), Mensagens::Cancelar);
        f.DBGrid1F3();
        QCOMPARE(roteiro.ultimoTitulo(),
                 QStringLiteral("Digite a Data do Cancelamento no Formato: 99/99/9999"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cancelar Proposta"));
        // 31/02 is rejected as an impossible date, not as a format error.
        roteiro.respondeTexto(QStringLiteral("31/02/2024"));
        f.DBGrid1F3();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        // Five messages so far: two denials, the cancelled prompt, and the prompt plus the
        // invalid-date message. No receivable was removed and no rastro was written.
        QCOMPARE(roteiro.quantidade(), 5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'C100'")), 4);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER'")), 0);

        // A valid date adds only the prompt, so no success message follows it.
        roteiro.respondeTexto(QStringLiteral("15/03/2024"));
        f.DBGrid1F3();
        QCOMPARE(roteiro.quantidade(), 6);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT parc FROM docreceber WHERE doc = 'C100' ORDER BY parc"));
        QList<int> ficaram;
        while (q.next())
            ficaram << q.value(0).toInt();
        QCOMPARE(ficaram, (QList<int>{1, 3}));
        // The cancel stores status_prop 8 and dtcancel equal to the typed date.
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {c}), 8);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT dtcancel FROM seguros WHERE codigo = ?"), {c}).toDate(),
                 QDate(2024, 3, 15));
        // Two parcels are deleted but exactly one rastro row is expected. Its historico is made
        // from the proposal, the company name and the policy.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND operacao = 'E' "
                     "AND historico = 'P: C100 PADARIA ESTRELA LTDA A: AP100' "
                     "AND obs = 'Cancelamento da Proposta em 15/03/2024'")),
                 1);
        // The grid is searched again after cancelling, so the row is still shown.
        QCOMPARE(f.seguros()->rowCount(), 1); // searched again
    }

    // --- F5 -----------------------------------------------------------------------------------------

    void parcelas() {
        RoteiroTeste roteiro;
        // Each variant below differs from the normal proposal `a` in one field only. That way,
        // each missing set of receivables at the end can be traced to a single cause: status 8
        // (b), an insurer without a rule (s), or a null efetivacao (x).
        const QVariantMap datas{{"efetivacao", QDate(2024, 2, 1)}, {"vencto1a", QDate(2024, 2, 10)}};
        QVariantMap a = datas, b = datas, s = datas, x = datas;
        a.insert("apolice", "F5A");
        b.insert("apolice", "F5B");
        b.insert("status_prop", 8);
        s.insert("apolice", "F5S");
        s.insert("seguradora", 20);
        x.insert("apolice", "F5X");
        x.insert("efetivacao", QVariant(QMetaType(QMetaType::QDate)));
        insereProposta(QStringLiteral("F5-1"), m_empresa, a);
        insereProposta(QStringLiteral("F5-2"), m_empresa, b);
        insereProposta(QStringLiteral("F5-3"), m_empresa, s);
        insereProposta(QStringLiteral("F5-4"), m_empresa, x);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("F5-1"));

        // A text that is no policy: nothing processed.
        f.edpesquisa->setText(QStringLiteral("F5-1"));
        // Sim answers the confirmation prompt. The next asserts check that the prompt's default
        // button is Nao.
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F5();
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Atualizar Contas a Receber"));
        QCOMPARE(roteiro.pedidos().first().padrao, int(Mensagens::Nao));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Processamento Finalizado!"));
        // A search text that matches no policy processes nothing but still reports completion.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf LIKE 'F5%'")), 0);

        // With an empty search text, every proposal is considered. The final message lists the
        // short name of each insurer that lacks an installment rule.
        f.edpesquisa->clear();
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F5();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Processamento Finalizado!\nSem regra de parcelas: SEMREGRA"));
        // Only `a` gets receivables, and as many as QuantidadeParcelas gives for insurer 2's rule.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf = 'F5A'")),
                 QuantidadeParcelas(RegraParcelas::Proposta, QStringLiteral("BRADESCO")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE nf IN ('F5B', 'F5S', 'F5X')")),
                 0);
    }

    // --- F12 ----------------------------------------------------------------------------------------

    void apolicesNaContaDoProdutor() {
        RoteiroTeste roteiro;
        // Covers a normal policy, a tipo "02" proposal, a proposal without a policy, and a
        // 16-character policy.
        const int com = insereProposta(QStringLiteral("P12-1"), m_empresa, {{"apolice", "NOVA-1"}});
        const int ind =
            insereProposta(QStringLiteral("P12-2"), m_empresa, {{"apolice", "IND-2"}, {"tipo", "02"}});
        const int nula = insereProposta(QStringLiteral("P12-3"), m_empresa);
        const int longa =
            insereProposta(QStringLiteral("P12-4"), m_empresa, {{"apolice", "1234567890123456"}});
        // `com` gets two producer rows, to show that every row of a proposal is updated and not
        // just the first.
        for (int p : {com, com, ind, nula, longa})
            Sql::executa(
                QStringLiteral("INSERT INTO conta_produtor (producao, data, vendedor, historico, apolice) "
                               "VALUES (?, CURDATE(), 7, 'X', 'VELHA')"),
                {p});
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("P12-1"));
        f.DBGrid1F12();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Apólices Atualizadas na Conta do Produtor")});
        const auto apolices = [](int p) {
            QStringList l;
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT apolice FROM conta_produtor WHERE producao = ?"), {p});
            while (q.next())
                l << q.value(0).toString();
            return l;
        };
        // Expected result: both `com` rows and the tipo "02" row take their proposal's policy,
        // while the null and the 16-character policies leave "VELHA" in place.
        QCOMPARE(apolices(com), (QStringList{"NOVA-1", "NOVA-1"}));
        QCOMPARE(apolices(ind), QStringList{"IND-2"});
        QCOMPARE(apolices(nula), QStringList{"VELHA"});
        QCOMPARE(apolices(longa), QStringList{"VELHA"});
        // A direct second pass finds nothing left to change.
        QCOMPARE(AtualizaApolicesContaProdutor(), 0);
    }

    // --- F11 ----------------------------------------------------------------------------------------

    void vidasLayoutA() {
        // For this insurer the spreadsheet is named after the policy (APA1), not after the
        // proposal.
        RoteiroTeste roteiro;
        const int c =
            insereProposta(QStringLiteral("VA1"), m_empresa, {{"seguradora", 3}, {"apolice", "APA1"}});
        // A titular already stored is reused unchanged.
        Sql::executa(QStringLiteral(
            "INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES ('11144477735', 'GUARDADA')"));
        // Its CPF appears again in row 5 under another name. The stored row must be reused with
        // its name unchanged.
        const int guardada = int(Sql::ultimoId());
        QJsonArray a;
        // A dependent before any titular has nobody to attach to. This is the one ignored line in
        // the final message.
        linhaA(a, 2, QStringLiteral("D"), QStringLiteral("ANTES DO TITULAR"), QString(),
               QStringLiteral("01012000"), QStringLiteral("MAE X"));
        // The seven-digit birth date "3041980" is expected to be read as 03/04/1980.
        linhaA(a, 3, QStringLiteral("T"), QStringLiteral("TITULAR UM"), QStringLiteral("52998224725"),
               QStringLiteral("3041980"), QStringLiteral("MAE T1"));
        linhaA(a, 4, QStringLiteral("D"), QStringLiteral("FILHO UM"), QString(), QStringLiteral("05062015"),
               QStringLiteral("MAE F1"));
        linhaA(a, 5, QStringLiteral("T"), QStringLiteral("OUTRO NOME"), QStringLiteral("11144477735"),
               QStringLiteral("01011970"), QStringLiteral("MAE G"));
        // This dependent must be attached to the reused titular `guardada`.
        linhaA(a, 6, QStringLiteral("D"), QStringLiteral("FILHO G"), QStringLiteral("12345678909"),
               QStringLiteral("01012010"), QStringLiteral("MAE FG"));
        QString erro;
        QVERIFY2(escreveXlsx(arquivo(QStringLiteral("APA1.xlsx")), a, &erro), qPrintable(erro));
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("VA1"));
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F11();
        QCOMPARE(roteiro.pedidos().first().texto, QStringLiteral("Confirma Operação?"));
        QCOMPARE(roteiro.pedidos().first().titulo,
                 QStringLiteral("Importar - Titular/Dependentes Empresarial"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!\nLinhas ignoradas: 1"));
        // Two titulares (TITULAR UM and the reused one) and two dependents (FILHO UM and FILHO G).
        QCOMPARE(titulares(c), 2);
        QCOMPARE(terceiros(c), 2);
        QSqlQuery t = Sql::executa(
            QStringLiteral("SELECT dtnasc, endereco, matricula, Aposentado FROM seguros_clientes "
                           "WHERE cnpj_cpf = '52998224725'"));
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toDate(), QDate(1980, 4, 3));
        QCOMPARE(t.value(1).toString(), QStringLiteral("RUA A, 10 AP 2"));
        // A matricula left blank is stored as 0, and Aposentado defaults to "N".
        QCOMPARE(t.value(2).toInt(), 0);
        QCOMPARE(t.value(3).toString(), QStringLiteral("N"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {guardada})
                     .toString(),
                 QStringLiteral("GUARDADA"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros I JOIN seguros_clientes C "
                                      "ON C.codigo = I.terceiro WHERE I.seguro = ? AND I.favorecido = ? "
                                      "AND C.nome = 'FILHO G'"),
                       {c, guardada}),
                 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = 'ANTES DO TITULAR'")),
            0);
        // One EMPRESARIAL rastro row per import, with the company name and proposal.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL' AND operacao = 'I' "
                     "AND historico = 'PADARIA ESTRELA LTDA' "
                     "AND obs = 'Imp. Titular/Dependentes - VA1'")),
                 1);

        // A second run adds nothing.
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F11();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!\nLinhas ignoradas: 1"));
        QCOMPARE(titulares(c), 2);
        QCOMPARE(terceiros(c), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
    }

    // Per insurer: the first data row and the key column. Insurer 12 starts at row 2 with the key
    // in column 3, and insurer 4 starts at row 10 with the key in column 2.
    void vidasLayoutB_data() {
        QTest::addColumn<int>("seguradora");
        QTest::addColumn<int>("primeira");
        QTest::addColumn<int>("chave");
        QTest::newRow("12") << 12 << 2 << 3;
        QTest::newRow("4") << 4 << 10 << 2;
    }
    void vidasLayoutB() {
        QFETCH(int, seguradora);
        QFETCH(int, primeira);
        QFETCH(int, chave);
        RoteiroTeste roteiro;
        // For example, insurer 12 gives proposal "7712", and its second contract becomes "77129".
        const QString proposta = QStringLiteral("77%1").arg(seguradora);
        const int c = insereProposta(proposta, m_empresa, {{"seguradora", seguradora}});
        // Number 900 is a titular of another contract only: here it starts a family of its own.
        const int outro =
            insereProposta(proposta + QStringLiteral("9"), m_empresa, {{"seguradora", seguradora}});
        // Matricula 900 is linked as titular only to the other contract.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (nome, matricula) VALUES ('DE OUTRO', 900)"));
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'P')"),
            {outro, int(Sql::ultimoId())});
        const QString tag = QString::number(seguradora);
        QJsonArray a;
        // The titular and the dependent share number 500+insurer. The row with a parentesco
        // becomes the dependent.
        linhaB(a, primeira, chave, 500 + seguradora, QStringLiteral("TIT B") + tag, QString(),
               QStringLiteral("MAE TB"));
        linhaB(a, primeira + 1, chave, 500 + seguradora, QStringLiteral("DEP B") + tag, QString(),
               QStringLiteral("MAE DB"), QStringLiteral("FILHA DO TITULAR XX"));
        // A row without a number is skipped and counted as the one ignored line.
        linhaB(a, primeira + 2, chave, QJsonValue(), QStringLiteral("SEM NUMERO") + tag, QString(),
               QStringLiteral("M"));
        linhaB(a, primeira + 3, chave, 900, QStringLiteral("NOVO 900 ") + tag, QString(),
               QStringLiteral("M9"));
        // Rows above the first data row are never read.
        if (primeira > 2)
            linhaB(a, primeira - 1, chave, 1, QStringLiteral("CABECALHO"), QString(), QStringLiteral("M"));
        QString erro;
        // The proposal is left-padded with zeros to 10 characters, so "7712" becomes
        // "0000007712.xlsx".
        QVERIFY2(
            escreveXlsx(arquivo(QStringLiteral("%1.xlsx").arg(proposta, 10, QLatin1Char('0'))), a, &erro),
            qPrintable(erro));
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, proposta);
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F11();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!\nLinhas ignoradas: 1"));
        QCOMPARE(titulares(c), 2);
        QCOMPARE(terceiros(c), 1);
        // Sorted by matricula, the titular with 500+insurer comes before the new titular with 900.
        QSqlQuery t =
            Sql::executa(QStringLiteral("SELECT C.nome, C.matricula, C.cep, C.endereco, C.rg, C.EstCivil "
                                        "FROM seguros_idclientes I JOIN seguros_clientes C "
                                        "ON C.codigo = I.favorecido WHERE I.seguro = ? ORDER BY C.matricula"),
                         {c});
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toString(), QStringLiteral("TIT B") + tag);
        QCOMPARE(t.value(1).toInt(), 500 + seguradora);
        // The postal code loses its dash, the address pieces are joined as "RUA B,5", and "CASADA"
        // becomes "C".
        QCOMPARE(t.value(2).toString(), QStringLiteral("01234567"));
        QCOMPARE(t.value(3).toString(), QStringLiteral("RUA B,5"));
        QCOMPARE(t.value(4).toString(), QStringLiteral("RG9"));
        QCOMPARE(t.value(5).toString(), QStringLiteral("C"));
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toString(), QStringLiteral("NOVO 900 ") + tag);
        // "FILHA DO TITULAR XX" is expected back cut to its first 15 characters.
        QCOMPARE(Sql::valor(
                     QStringLiteral("SELECT C.parentesco FROM seguros_idterceiros I JOIN seguros_clientes C "
                                    "ON C.codigo = I.terceiro WHERE I.seguro = ?"),
                     {c})
                     .toString(),
                 QStringLiteral("FILHA DO TITULA"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = 'CABECALHO'")), 0);

        // Again: nothing more.
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F11();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Importação Finalizada!!!\nLinhas ignoradas: 1"));
        QCOMPARE(titulares(c), 2);
        QCOMPARE(terceiros(c), 1);
    }

    // Each row gives the insurer, the proposal, the expected final message (not checked when
    // empty) and how many EMPRESARIAL rastro rows the attempt adds. The first three refuse before
    // reading any file: insurer 2 has no layout, and the proposal has letters or more than 10
    // digits.
    void vidasRecusas_data() {
        QTest::addColumn<int>("seguradora");
        QTest::addColumn<QString>("proposta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("rastros");
        QTest::newRow("sem layout") << 2 << "R1"
                                    << "Seguradora sem Layout de Importação!" << 0;
        QTest::newRow("proposta com letras") << 12 << "12A"
                                             << "Número da Proposta Inválido!" << 0;
        QTest::newRow("proposta longa") << 4 << "12345678901"
                                        << "Número da Proposta Inválido!" << 0;
        // No cells are prepared for this proposal, so no file is written.
        QTest::newRow("sem arquivo") << 12 << "4242"
                                     << "" << 0;
        // A row with no key cell still counts as a completed import, with one rastro row.
        QTest::newRow("chave vazia") << 12 << "4343"
                                     << "Importação Finalizada!!!" << 1;
        // Row 2 is stored before row 3's birth date fails, so one titular remains.
        QTest::newRow("data inválida") << 12 << "4444"
                                       << "Célula inválida: linha 3, coluna 11" << 1;
        // "MAR" overwrites the state cell with three letters, and the import reports that cell.
        QTest::newRow("texto longo") << 12 << "4545"
                                     << "Célula inválida: linha 2, coluna 42" << 1;
        QTest::newRow("matrícula") << 12 << "4646"
                                   << "Célula inválida: linha 2, coluna 23" << 1;
    }
    // Builds the spreadsheet for whichever case is running, runs F11 and checks the outcome.
    void vidasRecusas() {
        QFETCH(int, seguradora);
        QFETCH(QString, proposta);
        QFETCH(QString, mensagem);
        QFETCH(int, rastros);
        RoteiroTeste roteiro;
        const int c = insereProposta(proposta, m_empresa, {{"seguradora", seguradora}});
        // Layout B names the file after the zero-padded proposal, as in vidasLayoutB.
        const QString nome = QStringLiteral("%1.xlsx").arg(proposta, 10, QLatin1Char('0'));
        QJsonArray a;
        if (proposta == QLatin1String("4343")) {
            a << celula(2, 10, QStringLiteral("SEM CHAVE"));
        } else if (proposta == QLatin1String("4444")) {
            linhaB(a, 2, 3, 1, QStringLiteral("BOA"), QString(), QStringLiteral("M"));
            linhaB(a, 3, 3, 1, QStringLiteral("RUIM"), QString(), QStringLiteral("M"));
            a << celula(3, 11, QStringLiteral("32/13/2000"));
        } else if (proposta == QLatin1String("4545")) {
            linhaB(a, 2, 3, 1, QStringLiteral("LONGO"), QString(), QStringLiteral("M"));
            a << celula(2, 42, QStringLiteral("MAR"));
        } else if (proposta == QLatin1String("4646")) {
            linhaB(a, 2, 3, QStringLiteral("12,5"), QStringLiteral("FRACAO"), QString(), QStringLiteral("M"));
        }
        // Writing is skipped when no cells were added, which leaves "4242" without a file.
        if (!a.isEmpty()) {
            QString erro;
            QVERIFY2(escreveXlsx(arquivo(nome), a, &erro), qPrintable(erro));
        }
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, proposta);
        // Baseline taken before F11, because earlier tests leave their own EMPRESARIAL rows
        // behind.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL'"));
        roteiro.responde(Mensagens::Sim);
        f.DBGrid1F11();
        // Exactly two messages: the confirmation and one outcome.
        QCOMPARE(roteiro.quantidade(), 2);
        if (!mensagem.isEmpty())
            QCOMPARE(roteiro.ultimoTexto(), mensagem);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL'")),
                 antes + rastros);
        // Rows before a bad cell stay.
        QCOMPARE(titulares(c), proposta == QLatin1String("4444") ? 1 : 0);
    }

    // At pme level "4", F5, F11 and F12 each show one denial and no confirmation.
    void teclasForaDoNivelCompleto() {
        RoteiroTeste roteiro;
        insereProposta(QStringLiteral("NV1"), m_empresa);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("NV1"));
        nivel("4", "1");
        f.DBGrid1F5();
        f.DBGrid1F11();
        f.DBGrid1F12();
        QCOMPARE(roteiro.textos(), QStringList(3, QStringLiteral("Acesso não Permitido")));
    }

    // Enter on the grid loads the selected contract into the form and switches PageControl1 to
    // page t2 without any message.
    void enterCarregaEstipulante() {
        RoteiroTeste roteiro;
        const int c = insereProposta(QStringLiteral("EN1"), m_empresa);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("EN1"));
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.codigoAtual(), c);
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstContratosPme)
#include "tst_contratospme.moc"
