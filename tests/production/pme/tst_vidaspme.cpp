/*
 * Exercises the company health-plan lives form end to end against a freshly created database,
 * driving it through its public widgets and grid handlers as a user would. Each test builds its
 * own contract, loads it into the form through the proposal search, then presses buttons and
 * checks three things: the messages the form raised, the panel's edit mode, and the rows left in
 * the person, link, trace and producer-account tables. RoteiroTeste records every message request
 * and supplies queued answers, so the order of responde calls must match the order in which the
 * form asks. Shared fixtures come from initTestCase. cleanup undoes the two pieces of state a test
 * may change: the failing trigger and the session user.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/core/AntecipacaoPme.h"
#include "production/pme/core/VidasPme.h"
#include "routines/Digitado.h"
#include "routines/Recusa.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

namespace {

// CPF fixtures. Saves that use kCpfAna and kCpfBia succeed without any message, so the form
// accepts them as valid CPFs; kCpfCid and kCpfDeo are used where a lookup or validation by CPF is
// exercised.
const QString kCpfAna = QStringLiteral("52998224725");
const QString kCpfBia = QStringLiteral("11144477735");
const QString kCpfCid = QStringLiteral("12345678909");
const QString kCpfDeo = QStringLiteral("98765432100");

// Stores the insured company as a client row and returns its generated code, which every contract
// then uses as its segurado.
int insereEmpresaVidas(const QString& cnpj, const QString& nome) {
    Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES (?, ?)"), {cnpj, nome});
    return int(Sql::ultimoId());
}

// Inserts a contract with defaults that point at the fixture product 102, insurer 2 and seller 7,
// and returns the generated code. The status is 1, the commissioned value is 1234.565 and the
// policy number is derived from the proposal, so "T100" gets "AP-T100". Tests pass a distinct
// proposal each time so that the search in carrega finds exactly one row.
int inserePropostaVidas(const QString& proposta, int segurado, const QVariantMap& extra = {}) {
    QVariantMap c{{"tipo", "01"},
                  {"segurado", segurado},
                  {"operador", "ANA"},
                  {"produto", 102},
                  {"proposta", proposta},
                  {"seguradora", 2},
                  {"vendedor", 7},
                  {"status_prop", 1},
                  {"producao", QDate(2024, 1, 10)},
                  {"empresa", 1},
                  {"vlrcomissionado", 1234.565},
                  {"com1", 80.0},
                  {"apolice", "AP-" + proposta}};
    // QVariantMap::insert replaces an existing key, so extra overrides defaults. For example,
    // {{"seguradora", 14}} turns the insurer 2 contract into an insurer 14 one, while the other
    // columns keep their defaults.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    // Each map entry becomes one column/value pair of the INSERT; the map's key order only decides
    // the column order.
    CamposSql campos;
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        campos.append({it.key(), it.value()});
    return int(InsereViaConsultaVazia(QStringLiteral("seguros"), campos));
}

// Inserts a person with a fixed RG and returns the new code. Tests that find people by name and
// mother pass an empty CPF.
int inserePessoa(const QString& cpf, const QString& nome, const QString& mae = QString()) {
    // An empty CPF is bound as a typed null QVariant, so the column holds SQL NULL rather than an
    // empty string; lookups with cnpj_cpf = ? then never return these people.
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, mae, rg) VALUES (?, ?, ?, 'RG0')"),
        {cpf.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cpf), nome, mae});
    return int(Sql::ultimoId());
}

} // namespace

// Tests share one session context and one insured company; every other row is created per test
// with distinct proposals and names, so earlier tests' data never lands in a later search or list.
class TstVidasPme : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Client code of the insured company, set once in initTestCase; zero until then.
    int m_empresa = 0;

    // Loads a proposal the way a user does: search by proposal number, require exactly one hit,
    // put the grid on row 0, then double-click to open it. Links must already exist before this
    // call for the titular list to show them.
    void carrega(TFrmPlanoSaudeEmp& f, const QString& proposta) {
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(proposta);
        f.PesquisaSeguro();
        // More than one hit would mean two contracts share a proposal number, and row 0 might then
        // load the wrong contract.
        QCOMPARE(f.seguros()->rowCount(), 1);
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
    }

    // Fills every titular field the save validates with accepted values. Dates are typed as
    // dd/MM/yyyy, so "03/04/1980" is stored as 3 April 1980. Decimals use a comma, as in "1,70".
    static void preencheTitular(TFrmPlanoSaudeEmp& f, const QString& cpf, const QString& nome) {
        f.mecpf->setText(cpf);
        f.edrg->setText(QStringLiteral("123456"));
        f.edorgao->setText(QStringLiteral("SSP"));
        f.meexpedicao->setText(QStringLiteral("01/02/2010"));
        f.medtnasc->setText(QStringLiteral("03/04/1980"));
        f.ednome->setText(nome);
        // Combo choices are selected by their displayed text; the save maps "FEMININO" to "F" and
        // "C-CASADO" to "C" in the stored row.
        f.cbsexo->setCurrentIndex(f.cbsexo->findText(QStringLiteral("FEMININO")));
        f.EdEndereco->setText(QStringLiteral("RUA A"));
        f.EdBairro->setText(QStringLiteral("CENTRO"));
        f.EdCidade->setText(QStringLiteral("RAV IRUZ"));
        f.cbestado->setEditText(QStringLiteral("MA"));
        f.cbestcivil->setCurrentIndex(f.cbestcivil->findText(QStringLiteral("C-CASADO")));
        f.edpeso->setText(QStringLiteral("70"));
        f.edaltura->setText(QStringLiteral("1,70"));
        f.edprofissao->setText(QStringLiteral("CAIXA"));
        f.edmae->setText(QStringLiteral("MARIA"));
    }

    // Fills the dependant panel. The CPF is usually empty, so the dependant is matched by exact
    // name and mother; a non-empty CPF goes through the CPF lookup instead.
    static void preencheTerceiro(TFrmPlanoSaudeEmp& f, const QString& cpf, const QString& nome,
                                 const QString& mae) {
        f.mecpfT->setText(cpf);
        f.medtnascT->setText(QStringLiteral("05/06/2015"));
        f.ednomeT->setText(nome);
        f.cbsexoT->setCurrentIndex(f.cbsexoT->findText(QStringLiteral("MASCULINO")));
        f.cbestcivilT->setCurrentIndex(f.cbestcivilT->findText(QStringLiteral("S-SOLTEIRO")));
        f.edpesoT->setText(QStringLiteral("30"));
        f.edalturaT->setText(QStringLiteral("1,20"));
        f.edparentesco->setText(QStringLiteral("FILHO"));
        f.edmaeT->setText(mae);
    }

    // A contract of its own per test, loaded in the form.
    int contrato(TFrmPlanoSaudeEmp& f, const QString& proposta, const QVariantMap& extra = {}) {
        // Inserts with no links, so the form opens with empty titular and dependant lists.
        const int c = inserePropostaVidas(proposta, m_empresa, extra);
        carrega(f, proposta);
        return c;
    }

    // Finds the grid row whose favorecido column equals the given person code, moves the grid
    // there and fires the cell click. That click is what loads the titular panel and the dependant
    // list.
    static void selecionaTitular(TFrmPlanoSaudeEmp& f, int favorecido) {
        for (int r = 0; r < f.titulares()->rowCount(); ++r)
            if (f.titulares()->valor(r, QStringLiteral("favorecido")).toInt() == favorecido) {
                PosicionaLinha(f.DBGrid4, r);
                f.DBGrid4CellClick();
                return;
            }
        // Reached only when no listed row carries that code, for example when the link was
        // inserted after the contract was loaded.
        QFAIL("titular not listed");
    }

    // Same search over the dependant grid, matching the codigo column against the dependant's
    // person code.
    static void selecionaTerceiro(TFrmPlanoSaudeEmp& f, int terceiro) {
        for (int r = 0; r < f.terceiros()->rowCount(); ++r)
            if (f.terceiros()->valor(r, QStringLiteral("codigo")).toInt() == terceiro) {
                PosicionaLinha(f.DBGrid2, r);
                f.DBGrid2CellClick();
                return;
            }
        QFAIL("dependant not listed");
    }

    // Links a person to a contract as titular (type 'P') directly in the database. Empty carência
    // and convenio strings are bound as given.
    static void vincula(int contrato, int pessoa, const QString& carencia = QString(),
                        const QString& convenio = QString()) {
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia, convenio) "
                           "VALUES (?, ?, 'P', ?, ?)"),
            {contrato, pessoa, carencia, convenio});
    }

private slots:
    // Creates the test database and sets the session user and branch 3. The seeded rows are what
    // the contract defaults point at: insurers 2, 12 and 14, product 102, seller 7 and branch 3,
    // plus two users whose pme columns hold '5' and '4'.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(3, QStringLiteral("FILIAL SUL"));
        // The branch code 3 set above later appears as corretora in the producer-account row.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO'), "
            "(12, 'AMIL ASSISTENCIA', 'AMIL'), (14, 'AMIL SAUDE', 'AMIL SAUDE')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (3, 'QUORVEL SUL', 'FILIAL SUL', "
            "'S')",
            "INSERT INTO usuarios (codigo, nome, senha, pme) VALUES (1, 'ANA', 'x', '5'), (2, 'CAIO', 'x', "
            "'4')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        // Inserted after the fixtures and kept for the whole run.
        m_empresa =
            insereEmpresaVidas(QStringLiteral("11222333000181"), QStringLiteral("PADARIA ESTRELA LTDA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after every test, even a failed one, so state it changed does not leak into the next
    // test.
    void cleanup() {
        // falhaNoRastroNadaGrava creates a trigger that makes every trace insert fail; leaving it
        // would break every later save.
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_rastro"));
        // nivelAbaixoDeCincoDesabilita switches to the user with pme '4'; later tests expect the
        // user with pme '5'.
        m_ctx.defineUsuario(QStringLiteral("ANA"));
    }

    // --- Titular ----------------------------------------------------------------------------------------

    void titularNovoVinculaPessoaGuardadaSemAlterar() {
        // A titular whose CPF is already stored is linked as that stored person. The typed name
        // does not overwrite the stored one, but it is what the trace records.
        RoteiroTeste roteiro;
        // Stored before the form opens, so the CPF lookup during the save finds it.
        const int guardada = inserePessoa(kCpfAna, QStringLiteral("ANA GUARDADA"));
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const int c = contrato(f, QStringLiteral("T100"));
        // The 14-digit CNPJ is shown masked: 11222333000181 becomes 11.222.333/0001-81.
        QCOMPARE(f.lbcnpj->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(f.lbnomeseguradoT->text(), QStringLiteral("PADARIA ESTRELA LTDA"));
        QCOMPARE(f.lbproposta->text(), QStringLiteral("T100"));

        // Novo pre-fills city, state and nationality; they are checked before preencheTitular
        // overwrites the same fields.
        f.btnovoP->click();
        QCOMPARE(f.EdCidade->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(f.cbestado->currentText(), QStringLiteral("MA"));
        QCOMPARE(f.ednacionalidade->text(), QStringLiteral("BRA"));
        // The name differs from the stored one on purpose, to prove the stored row is not
        // rewritten.
        preencheTitular(f, kCpfAna, QStringLiteral("OUTRO NOME"));
        f.btgravarP->click();
        // Zero messages: the save went through without asking or warning.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(f.titularAtual(), guardada);
        // The label shows the code padded to six digits, so code 42 appears as "000042".
        QCOMPARE(f.lbtitular->text(), QStringLiteral("%1").arg(guardada, 6, 10, QLatin1Char('0')));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {guardada})
                     .toString(),
                 QStringLiteral("ANA GUARDADA"));
        // Nothing was chosen in the carência combo and convenio was left empty, and both reach the
        // link as NULL rather than as empty text.
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT tipo, carencia IS NULL, convenio IS NULL FROM seguros_idclientes WHERE seguro = ?"),
            {c});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("P"));
        QVERIFY(q.value(1).toBool());
        QVERIFY(q.value(2).toBool());
        QCOMPARE(f.titulares()->rowCount(), 1);
        QVERIFY(!f.modoTitular()->emEdicao());
        // The trace keeps the typed name as historico and the CPF as obs, even though the person
        // row kept its own name.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TITULAR' AND operacao = 'I' "
                                 "AND historico = 'OUTRO NOME' AND obs = ?"),
                  {kCpfAna}),
            1);

        // The same person again: refused, nothing written.
        f.btnovoP->click();
        // A second Novo with the same CPF resolves to the same person, and the save refuses the
        // duplicate link before writing anything.
        preencheTitular(f, kCpfAna, QStringLiteral("OUTRO NOME"));
        f.btgravarP->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Titular já Vinculado à Proposta"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c}), 1);
        // Still one TITULAR trace: the refused save wrote no trace.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TITULAR'")), 1);
    }

    // A new CPF creates the person, with defaults 0 for matricula and "N" for Aposentado. The
    // carência combo is stored on the link as its first letter, "SIM" as "S". An alteration later
    // rewrites both the person and the link.
    void titularNovoCriaPessoaEAlteracaoGravaCarencia() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const int c = contrato(f, QStringLiteral("T200"));
        f.btnovoP->click();
        preencheTitular(f, kCpfBia, QStringLiteral("BIA NOVA"));
        f.cbcarenciaP->setCurrentIndex(f.cbcarenciaP->findText(QStringLiteral("SIM")));
        f.edconvenioP->setText(QStringLiteral("conv1"));
        f.btgravarP->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // titularAtual holds the code of the person just created.
        const int bia = f.titularAtual();
        QSqlQuery p = Sql::executa(
            QStringLiteral(
                "SELECT nome, matricula, dtnasc, emissaorg, sexo, EstCivil, Aposentado FROM seguros_clientes "
                "WHERE codigo = ? AND cnpj_cpf = ?"),
            {bia, kCpfBia});
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toString(), QStringLiteral("BIA NOVA"));
        QCOMPARE(p.value(1).toInt(), 0);
        QCOMPARE(p.value(2).toDate(), QDate(1980, 4, 3));
        QCOMPARE(p.value(3).toDate(), QDate(2010, 2, 1));
        QCOMPARE(p.value(4).toString(), QStringLiteral("F"));
        QCOMPARE(p.value(5).toString(), QStringLiteral("C"));
        QCOMPARE(p.value(6).toString(), QStringLiteral("N"));
        // CONCAT joins carência and convenio, so one comparison checks both link columns: "S" +
        // "conv1" gives "Sconv1".
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT CONCAT(carencia, convenio) FROM seguros_idclientes WHERE seguro = ?"),
                            {c})
                     .toString(),
                 QStringLiteral("Sconv1"));

        // Shown again from the list and changed with "NÃO": the link keeps "N".
        f.LimpaTitular();
        // Selecting from the list refills the panel from the stored person and link, which is why
        // the combo shows "SIM" again.
        selecionaTitular(f, bia);
        QCOMPARE(f.ednome->text(), QStringLiteral("BIA NOVA"));
        QCOMPARE(f.cbcarenciaP->currentText(), QStringLiteral("SIM"));
        QCOMPARE(f.edconvenioP->text(), QStringLiteral("conv1"));
        f.btAlterarP->click();
        f.ednome->setText(QStringLiteral("BIA ALTERADA"));
        // "NÃO" is stored as "N" while convenio keeps "conv1", giving "Nconv1" below.
        f.cbcarenciaP->setCurrentIndex(f.cbcarenciaP->findText(QStringLiteral("NÃO")));
        f.btgravarP->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {bia})
                     .toString(),
                 QStringLiteral("BIA ALTERADA"));
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT CONCAT(carencia, convenio) FROM seguros_idclientes WHERE seguro = ?"),
                            {c})
                     .toString(),
                 QStringLiteral("Nconv1"));
        // An alteration writes its own trace with operation 'A' and the new name.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TITULAR' AND operacao = 'A' "
                                 "AND historico = 'BIA ALTERADA'")),
            1);
    }

    // Each row names one required field by object name, says which panel it belongs to, and gives
    // the exact message its absence must raise.
    void validacao_data() {
        QTest::addColumn<bool>("titular");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("CPF") << true << "mecpf"
                             << "CPF do Titular Deve Ser Preenchido";
        QTest::newRow("expedição") << true << "meexpedicao"
                                   << "Expedição do RG do Titular Deve Ser Preenchido";
        QTest::newRow("sexo") << true << "cbsexo"
                              << "Sexo do Titular Deve Ser Preenchido";
        QTest::newRow("estado civil") << true << "cbestcivil"
                                      << "Estado Civil do Titular Deve Ser Preenchido";
        QTest::newRow("mãe") << true << "edmae"
                             << "Mãe do Titular Deve Ser Preenchido";
        QTest::newRow("nascimento T") << false << "medtnascT"
                                      << "Data de Nascimento do Terceiro Deve Ser Preenchido";
        QTest::newRow("parentesco") << false << "edparentesco"
                                    << "Parentesco do Terceiro Deve Ser Preenchido";
        QTest::newRow("mãe T") << false << "edmaeT"
                               << "Mãe do Terceiro Deve Ser Preenchido";
    }
    // Starts from a fully filled panel, empties one field and saves. Exactly one error must
    // appear, with the fixed title and the error icon, and no person may be created. The dependant
    // rows run with no titular selected and still get the field message, so field checks come
    // before the check for a selected titular.
    void validacao() {
        QFETCH(bool, titular);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        contrato(f, QStringLiteral("V-") + QString::fromLatin1(QTest::currentDataTag()));
        // The person count taken before the attempt; the save must leave it unchanged.
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        if (titular) {
            f.btnovoP->click();
            preencheTitular(f, kCpfCid, QStringLiteral("CID"));
        } else {
            // The dependant panel is filled with an empty CPF, so only name and mother identify
            // the person.
            f.btnovoT->click();
            preencheTerceiro(f, QString(), QStringLiteral("DEP"), QStringLiteral("MAE"));
        }
        // Widgets carry their member names as object names, which lets the data rows refer to them
        // as strings.
        QWidget* w = f.findChild<QWidget*>(campo);
        QVERIFY(w);
        // A line edit is cleared; any other named field here is a combo, which is left without a
        // selection by index -1.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else
            qobject_cast<QComboBox*>(w)->setCurrentIndex(-1);
        (titular ? f.btgravarP : f.btgravarT)->click();
        // One message only: validation stops at the first missing field.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
    }

    // An impossible date, and an ID card issued after today, refused by the save.
    void dataInvalidaNaGravacao_data() {
        // The proposals are fixed per row; they must not clash with other tests' proposal numbers.
        QTest::addColumn<QString>("proposta");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("nascimento impossível") << "D100"
                                               << "medtnasc"
                                               << "31/02/1980"
                                               << "Data Inválida!";
        // Built at run time as tomorrow in dd/MM/yyyy, so the row never turns into a past date.
        // The expected text comes from MensagemDataFutura with the same date and the field label.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("RG expedido depois de hoje")
            << "D101"
            << "meexpedicao" << amanha << MensagemDataFutura(amanha, QStringLiteral("Expedição"));
    }
    // A bad date blocks the save with exactly that one message. The panel stays in edit mode, so
    // the user can correct the field, and no person is written under the CPF.
    void dataInvalidaNaGravacao() {
        QFETCH(QString, proposta);
        QFETCH(QString, campo);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        contrato(f, proposta);
        f.btnovoP->click();
        preencheTitular(f, kCpfCid, QStringLiteral("CID"));
        // The field is overwritten after preencheTitular, so every other field holds an accepted
        // value.
        QLineEdit* ed = f.findChild<QLineEdit*>(campo);
        QVERIFY(ed);
        ed->setText(data);
        f.btgravarP->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(f.modoTitular()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = ?"), {kCpfCid}),
                 0);
    }

    // Calls the CPF lookup used when leaving the CPF field directly. The argument picks the panel:
    // true for the titular, false for the dependant.
    void cpfNaSaida() {
        RoteiroTeste roteiro;
        const int deo = inserePessoa(kCpfDeo, QStringLiteral("DEO GUARDADO"), QStringLiteral("MAE DEO"));
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        contrato(f, QStringLiteral("C100"));
        f.btnovoP->click();
        f.mecpf->setText(kCpfDeo);
        // On the titular panel a stored CPF fills the name and makes that person the current
        // titular.
        QVERIFY(f.LocalizaSeguradoPorCpf(true));
        QCOMPARE(f.ednome->text(), QStringLiteral("DEO GUARDADO"));
        QCOMPARE(f.titularAtual(), deo);
        // The dependant panel too; a filled name is left alone.
        f.btnovoT->click();
        f.ednomeT->setText(QStringLiteral("DIGITADO"));
        f.mecpfT->setText(kCpfDeo);
        // On the dependant panel the lookup still succeeds, but a name the user already typed is
        // kept.
        QVERIFY(f.LocalizaSeguradoPorCpf(false));
        QCOMPARE(f.ednomeT->text(), QStringLiteral("DIGITADO"));
        QCOMPARE(roteiro.quantidade(), 0);

        // Invalid: asked; No keeps the user in the field, Yes goes on.
        f.mecpf->setText(QStringLiteral("11122233344"));
        // The answer is queued before the call. Não makes the lookup return false, which keeps the
        // user in the field.
        roteiro.responde(Mensagens::Nao);
        QVERIFY(!f.LocalizaSeguradoPorCpf(true));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Prosseguir?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("C.P.F. inválido"));
        // With Sim the same invalid CPF is accepted and the lookup returns true.
        roteiro.responde(Mensagens::Sim);
        QVERIFY(f.LocalizaSeguradoPorCpf(true));
    }

    // --- Dependants ---------------------------------------------------------------------------------------

    void dependentePorNomeEMaeExatos() {
        // Dependants without a CPF are resolved by exact name and mother. The test walks through
        // insert, duplicate, exact matching and alteration on one contract.
        RoteiroTeste roteiro;
        // The titular has no CPF and is linked before loading, so it appears in the titular list.
        const int titular = inserePessoa(QString(), QStringLiteral("TITULAR D"));
        const int gui = inserePessoa(QString(), QStringLiteral("GUI"), QStringLiteral("MAE GUI"));
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const int c = inserePropostaVidas(QStringLiteral("E100"), m_empresa);
        vincula(c, titular);
        carrega(f, QStringLiteral("E100"));

        // No titular row chosen: refused.
        f.btnovoT->click();
        // The panel data matches the stored person, so the save would link rather than create.
        preencheTerceiro(f, QString(), QStringLiteral("GUI"), QStringLiteral("MAE GUI"));
        f.btgravarT->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Titular"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}), 0);

        // Choosing the titular leaves the dependant panel's typed data in place, so the next
        // Gravar saves it.
        selecionaTitular(f, titular);
        f.btgravarT->click();
        // Still the one earlier message: this save raised none.
        QCOMPARE(roteiro.quantidade(), 1);
        // The link joins contract, titular and the existing dependant, with carência left NULL.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ? "
                           "AND terceiro = ? AND carencia IS NULL"),
                       {c, titular, gui}),
                 1);
        QCOMPARE(f.terceiros()->rowCount(), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'TERCEIRO' AND operacao = 'I' "
                                 "AND obs = 'PADARIA ESTRELA LTDA'")),
            1);

        // The same person again: refused.
        f.btnovoT->click();
        // Same name and mother resolve to the same person, already linked to this titular.
        preencheTerceiro(f, QString(), QStringLiteral("GUI"), QStringLiteral("MAE GUI"));
        f.btgravarT->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Dependente já Vinculado ao Titular"));

        // The comparison is exact: the mother in other letters is another person.
        f.btcancelarT->click();
        // Cancel first, so the panel is out of edit mode before the list selection below.
        const int outra = inserePessoa(QString(), QStringLiteral("GUI"), QStringLiteral("Mae Gui"));
        // PessoaPorNomeMae compares text exactly: a different letter case finds the other row, and
        // an accented letter finds none.
        QCOMPARE(PessoaPorNomeMae(QStringLiteral("GUI"), QStringLiteral("Mae Gui")),
                 std::optional<int>(outra));
        QCOMPARE(PessoaPorNomeMae(QStringLiteral("GUI"), QStringLiteral("MAE GUI")), std::optional<int>(gui));
        QCOMPARE(PessoaPorNomeMae(QStringLiteral("GUI"), QStringLiteral("MAE GUÍ")), std::optional<int>());

        // A change through the list: the person and the link's carência.
        selecionaTerceiro(f, gui);
        QCOMPARE(f.ednomeT->text(), QStringLiteral("GUI"));
        // Alteration saves the person fields, here parentesco, on the person row, and carência and
        // convenio on the dependant link.
        f.btAlterarT->click();
        preencheTerceiro(f, QString(), QStringLiteral("GUI"), QStringLiteral("MAE GUI"));
        f.edparentesco->setText(QStringLiteral("SOBRINHO"));
        f.cbcarenciaT->setCurrentIndex(f.cbcarenciaT->findText(QStringLiteral("SIM")));
        f.edconvenioT->setText(QStringLiteral("x"));
        f.btgravarT->click();
        // The two messages are "Selecione um Titular" and the duplicate refusal; the alteration
        // added none.
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT parentesco FROM seguros_clientes WHERE codigo = ?"), {gui})
                     .toString(),
                 QStringLiteral("SOBRINHO"));
        QCOMPARE(
            Sql::valor(QStringLiteral(
                           "SELECT CONCAT(carencia, convenio) FROM seguros_idterceiros WHERE terceiro = ?"),
                       {gui})
                .toString(),
            QStringLiteral("Sx"));
    }

    // A dependant found by CPF is the stored person only when the names agree: the titular's own CPF,
    // or a CPF stored under another name, is refused on Gravar with the focus on the CPF and nothing
    // written (the titular was linked as her own dependant); the same name, whatever its case, accents
    // and blanks, links the stored person unchanged.
    void dependentePorCpfDeOutraPessoa_data() {
        // Each row types a CPF and a name on the dependant panel. mensagem is the single expected
        // refusal, or empty when the stored person must be linked.
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem"); // empty: linked to the stored person
        QTest::newRow("cpf do titular") << "24681357928"
                                        << "JOANA NOVA"
                                        << "C.P.F. do Terceiro não pode ser Igual ao do Titular!";
        QTest::newRow("outro nome") << "13579246828"
                                    << "JOANA NOVA"
                                    << "C.P.F. já Cadastrado para LÚCIA GUARDADA! Corrija o C.P.F. ou use o "
                                       "nome cadastrado.";
        // Leading, trailing and doubled blanks, lower case and a missing accent still match "LÚCIA
        // GUARDADA". This match is looser than the exact name-and-mother one.
        QTest::newRow("mesmo nome") << "13579246828"
                                    << " lucia  GUARDADA  "
                                    << "";
    }
    // The rows share the stored people but get fresh contracts. In every row the person count and
    // the stored person's name and mother stay unchanged, even though the typed mother differs.
    void dependentePorCpfDeOutraPessoa() {
        QFETCH(QString, cpf);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        // Keeps its value across data rows, giving proposals D1, D2 and D3.
        static int serie = 0;
        // The two persons are stored once, for every row.
        const auto pessoa = [](const QString& cpf, const QString& nome, const QString& mae) {
            // Looks a person up by CPF and inserts only when absent, so later rows reuse the codes
            // from the first row.
            const QVariant v =
                Sql::valor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ?"), {cpf});
            return v.isValid() && !v.isNull() ? v.toInt() : inserePessoa(cpf, nome, mae);
        };
        const int titular = pessoa(QStringLiteral("24681357928"), QStringLiteral("TITULAR CPF"), QString());
        const int guardada =
            pessoa(QStringLiteral("13579246828"), QStringLiteral("LÚCIA GUARDADA"), QStringLiteral("MÃE"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // The form must be shown and active for the focus check below to mean anything.
        QVERIFY(mostraAtivo(&f));
        const QString proposta = QStringLiteral("D%1").arg(++serie);
        const int c = inserePropostaVidas(proposta, m_empresa);
        vincula(c, titular);
        carrega(f, proposta);
        selecionaTitular(f, titular);
        // Counts taken after loading and selecting, so only the Gravar press is measured.
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        f.btnovoT->click();
        // The mother differs from the stored one; the CPF path does not compare mothers.
        preencheTerceiro(f, cpf, nome, QStringLiteral("OUTRA MÃE"));
        f.btgravarT->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT CONCAT(nome, '/', mae) FROM seguros_clientes WHERE codigo = ?"),
                       {guardada})
                .toString(),
            QStringLiteral("LÚCIA GUARDADA/MÃE"));
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            // A refusal puts the focus back on the dependant CPF, and the Gravar button stays
            // enabled because the panel is still in edit mode.
            QCOMPARE(QApplication::focusWidget(), f.mecpfT);
            QVERIFY(f.btgravarT->isEnabled());
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}),
                     0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
            return;
        }
        // No messages. The only link row for this titular names the stored person, read here
        // through conta's single value.
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT terceiro FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ?"),
                       {c, titular}),
                 guardada);
    }

    // Deleting a dependant removes only that dependant's link. Deleting the titular removes the
    // titular link but keeps the dependant links and every person row, and each deletion writes an
    // 'E' trace with the person's name.
    void exclusoesMantemPessoasEOutrosVinculos() {
        RoteiroTeste roteiro;
        const int t1 = inserePessoa(QString(), QStringLiteral("TIT UM"));
        const int d1 = inserePessoa(QString(), QStringLiteral("DEP UM"));
        const int d2 = inserePessoa(QString(), QStringLiteral("DEP DOIS"));
        const int c = inserePropostaVidas(QStringLiteral("X100"), m_empresa);
        vincula(c, t1);
        // Two dependants linked directly under the titular before loading.
        for (int d : {d1, d2})
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, ?, ?)"),
                {c, t1, d});
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("X100"));
        selecionaTitular(f, t1);
        QCOMPARE(f.terceiros()->rowCount(), 2);

        // Del on a dependant: only its own link.
        selecionaTerceiro(f, d1);
        // Não to the confirmation leaves both links.
        roteiro.responde(Mensagens::Nao);
        f.DBGrid2Del();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}), 2);
        roteiro.responde(Mensagens::Sim);
        // The confirmation is asked again, and Sim removes the selected dependant's link, leaving
        // d2's.
        f.DBGrid2Del();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ? AND terceiro = ?"),
                       {c, d2}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}), 1);
        QCOMPARE(f.terceiros()->rowCount(), 1);

        // Del on the titular: its link goes, its dependants' links and every person stay.
        roteiro.responde(Mensagens::Sim);
        // The titular is still selected from earlier, so Del on the titular grid acts on t1.
        f.DBGrid4Del();
        // The titular link is gone but d2's dependant link under t1 remains, and all three people
        // still exist.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo IN (?, ?, ?)"),
                       {t1, d1, d2}),
                 3);
        QCOMPARE(f.titulares()->rowCount(), 0);
        // Exactly two delete traces, named after the deleted titular and dependant.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND historico IN "
                                      "('TIT UM', 'DEP UM')")),
                 2);
    }

    // The text typed at F12 on the titular grid. Only the code of another titular of the same
    // contract links. Non-numeric text, the selected titular's own code, and a person not linked
    // to this contract are all refused.
    void conjugar_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("vincula");
        QTest::newRow("texto") << "abc" << false;
        QTest::newRow("o próprio") << "SELF" << false;
        QTest::newRow("não titular") << "NAOTIT" << false;
        QTest::newRow("titular") << "OUTRO" << true;
    }
    // F12 turns the selected titular into a dependant of the titular whose code is typed. The new
    // link copies the selected titular's carência 'S' and convenio 'cv'.
    void conjugar() {
        QFETCH(QString, digitado);
        QFETCH(bool, vincula);
        RoteiroTeste roteiro;
        const int sel = inserePessoa(QString(), QStringLiteral("SELECIONADO"));
        const int outro = inserePessoa(QString(), QStringLiteral("OUTRO"));
        const int solto = inserePessoa(QString(), QStringLiteral("SOLTO"));
        const QString proposta = QStringLiteral("F-") + QString::fromLatin1(QTest::currentDataTag());
        const int c = inserePropostaVidas(proposta, m_empresa);
        // Qualified to reach the static helper, because the local bool vincula hides it.
        TstVidasPme::vincula(c, sel, QStringLiteral("S"), QStringLiteral("cv"));
        TstVidasPme::vincula(c, outro);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, proposta);
        selecionaTitular(f, sel);
        // Markers are replaced with real codes only after the people exist, since their codes are
        // not known when the data rows are built.
        if (digitado == QLatin1String("SELF"))
            digitado = QString::number(sel);
        else if (digitado == QLatin1String("NAOTIT"))
            digitado = QString::number(solto);
        else if (digitado == QLatin1String("OUTRO"))
            digitado = QString::number(outro);
        // Queued before F12; the first request is the text prompt.
        roteiro.respondeTexto(digitado);
        f.DBGrid4F12();
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Digite o Código do Titular"));
        QCOMPARE(roteiro.pedidos().first().texto, QStringLiteral("Conjugar Terceiro"));
        if (vincula) {
            QCOMPARE(roteiro.quantidade(), 1);
            // The selected person is now a dependant of the other titular, and both titular links
            // remain, which makes two idclientes rows.
            QCOMPARE(conta(QStringLiteral(
                               "SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ? "
                               "AND terceiro = ? AND carencia = 'S' AND convenio = 'cv'"),
                           {c, outro, sel}),
                     1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c}),
                     2);
        } else {
            // Every refused case gets the same message and writes no dependant link.
            QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Código não é Titular desta Proposta"));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {c}),
                     0);
        }
    }

    // --- Commands without a contract or without the full level ---------------------------------------

    void semPropostaNadaFaz_data() {
        // Five commands that need a loaded contract.
        QTest::addColumn<QString>("comando");
        for (const char* c : {"btnovoP", "btAlterarP", "btnovoT", "btAlterarT", "btcalcular"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    // With nothing loaded the buttons are still enabled, yet each press only says "Selecione um
    // Registro" and leaves both panels out of edit mode.
    void semPropostaNadaFaz() {
        QFETCH(QString, comando);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // Zero code, shown padded, is how the form reads "no contract loaded".
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("000000"));
        auto* b = f.findChild<QPushButton*>(comando);
        // If no child has that object name, the member pointer is used directly.
        if (!b && comando == QLatin1String("btcalcular"))
            b = f.btcalcular;
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        b->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Selecione um Registro")});
        QVERIFY(!f.modoTitular()->emEdicao());
        QVERIFY(!f.modoTerceiro()->emEdicao());
    }

    // The second user's pme value is '4'; with it every editing button is disabled after loading.
    // Calling the grid and calculate handlers directly, past the disabled buttons, must also do
    // nothing and show no message.
    void nivelAbaixoDeCincoDesabilita() {
        RoteiroTeste roteiro;
        // Changed on the shared context; cleanup restores the other user.
        m_ctx.defineUsuario(QStringLiteral("CAIO"));
        const int t = inserePessoa(QString(), QStringLiteral("TIT NIVEL"));
        const int c = inserePropostaVidas(QStringLiteral("N100"), m_empresa);
        vincula(c, t);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("N100"));
        // objectName in the failure text names the button that stayed enabled.
        for (QPushButton* b :
             {f.btnovoP, f.btAlterarP, f.btgravarP, f.btnovoT, f.btAlterarT, f.btgravarT, f.btcalcular})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        selecionaTitular(f, t);
        f.DBGrid4Del();
        f.DBGrid4F12();
        f.btcalcularClick();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c}), 1);
    }

    // Loading a second contract must drop the first contract's lists, panel values and current
    // titular.
    void carregarOutraPropostaLimpaPaineis() {
        RoteiroTeste roteiro;
        const int t = inserePessoa(kCpfCid, QStringLiteral("TIT CARGA"));
        const int c = inserePropostaVidas(QStringLiteral("L100"), m_empresa);
        vincula(c, t);
        inserePropostaVidas(QStringLiteral("L200"), m_empresa);
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("L100"));
        QCOMPARE(f.titulares()->rowCount(), 1);
        selecionaTitular(f, t);
        QCOMPARE(f.ednome->text(), QStringLiteral("TIT CARGA"));
        QCOMPARE(f.terceiros()->aberto(), true);
        // L200 has no links, so any row left in either list would come from L100.
        carrega(f, QStringLiteral("L200"));
        QCOMPARE(f.titulares()->rowCount(), 0);
        QCOMPARE(f.terceiros()->rowCount(), 0);
        // The titular panel is cleared and titularAtual returns to zero.
        QCOMPARE(f.ednome->text(), QString());
        QCOMPARE(f.titularAtual(), 0);
        QCOMPARE(f.lbpropostaT->text(), QStringLiteral("L200"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // When the trace insert fails, the person, the link and the producer entry are all left
    // unwritten, and the panel stays in edit mode. The trigger is dropped in cleanup.
    void falhaNoRastroNadaGrava() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const int c = contrato(f, QStringLiteral("R100"));
        // SIGNAL makes every insert into rastro raise an error, failing any operation that traces.
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_falha_rastro BEFORE INSERT ON rastro FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha forçada'"));
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        f.btnovoP->click();
        preencheTitular(f, QStringLiteral("71428793860"), QStringLiteral("FALHA"));
        f.btgravarP->click();
        // The single message is the failure report; its text is not checked.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(f.modoTitular()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {c}), 0);

        // Sim answers the liberation question, so the calculation gets as far as its trace write.
        roteiro.responde(Mensagens::Sim);
        f.btcalcularClick();
        // Three in all: the earlier failure, the question and this failure; no producer row
        // exists.
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {c}), 0);
    }

    // --- Commission anticipation ------------------------------------------------------------------------

    void antecipacao_data() {
        // Rows vary the insurer and the stored status. mensagem is the single message shown in
        // place of the question, and grava says whether a producer entry results.
        QTest::addColumn<int>("seguradora");
        QTest::addColumn<int>("status");
        // A "-" marks a silent exit, with no message at all.
        QTest::addColumn<QString>("mensagem"); // before the question; empty: asked
        QTest::addColumn<bool>("grava");
        // Status 1 on insurer 2 is asked and, answered Sim, writes the entry.
        QTest::newRow("comum") << 2 << 1 << QString() << true;
        QTest::newRow("cancelada") << 2 << 8 << "Proposta Cancelada ou Declinada" << false;
        QTest::newRow("declinada") << 2 << 7 << "Proposta Cancelada ou Declinada" << false;
        // Insurer 12 gets no question and no entry, while insurer 14 proceeds like the common
        // case.
        QTest::newRow("AMIL exato") << 12 << 1 << "-" << false;
        QTest::newRow("AMIL+") << 14 << 1 << QString() << true;
    }
    // Liberation asks "Confirma Liberação?" with Não as default, then writes one producer-account
    // row and one trace, and refuses to run twice for the same contract.
    void antecipacao() {
        QFETCH(int, seguradora);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QFETCH(bool, grava);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const QString proposta = QStringLiteral("A-") + QString::fromLatin1(QTest::currentDataTag());
        // The override changes only the insurer and the status of the default contract.
        const int c = contrato(f, proposta, {{"seguradora", seguradora}, {"status_prop", status}});
        // The trace carries the seller's short name with " - Parc. 1", the company name after
        // "CRED. - ", and the value rounded to cents: 1234.565 becomes 1234.57.
        const QString sqlRastro = QStringLiteral(
            "SELECT COUNT(*) FROM rastro WHERE rotina = 'CONTA_PRODUTOR' AND operacao = 'I' "
            "AND historico = 'JOAO - Parc. 1' AND obs = 'CRED. - PADARIA ESTRELA LTDA' AND valor = 1234.57");
        const int rastros = conta(sqlRastro);
        if (mensagem.isEmpty())
            roteiro.responde(Mensagens::Sim);
        f.btcalcularClick();
        // Silent exit: the form raised nothing.
        if (mensagem == QLatin1String("-")) {
            QCOMPARE(roteiro.quantidade(), 0);
        } else if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
        } else {
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Liberação?"));
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Liberar Comissão"));
            // padrao is the default answer, here Não, so a stray Enter declines.
            QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        }
        // Exactly one row when written, none otherwise.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {c}),
                 grava ? 1 : 0);
        if (!grava)
            return;
        // Entry columns: today's date, one instalment, the company, the contract's insurer, branch
        // 3 as corretora and seller 7. The commission is the contract's com1 of 80; premium and
        // credit are the rounded 1234.57, with no discount or rate.
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT data, parcelas, segurado, seguradora, corretora, vendedor, comissao, desconto, "
                "premio, taxa, historico, apolice, proposta, credito FROM conta_produtor WHERE producao = ?"),
            {c});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate::currentDate());
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), m_empresa);
        QCOMPARE(q.value(3).toInt(), seguradora);
        QCOMPARE(q.value(4).toInt(), 3);
        QCOMPARE(q.value(5).toInt(), 7);
        QCOMPARE(q.value(6).toDouble(), 80.0);
        QCOMPARE(q.value(7).toDouble(), 0.0);
        QCOMPARE(q.value(8).toDouble(), 1234.57);
        QCOMPARE(q.value(9).toDouble(), 0.0);
        QCOMPARE(q.value(10).toString(), QStringLiteral("ANTECIPAÇÃO PME"));
        QCOMPARE(q.value(11).toString(), QStringLiteral("AP-") + proposta);
        QCOMPARE(q.value(12).toString(), proposta);
        QCOMPARE(q.value(13).toDouble(), 1234.57);
        // Exactly one new matching trace per written entry.
        QCOMPARE(conta(sqlRastro), rastros + 1);

        // A second press: asked, then told that the contract has its entry; nothing more is written.
        roteiro.responde(Mensagens::Sim);
        // Asked again, then refused because the contract already has an entry: three messages
        // counting the first question.
        f.btcalcularClick();
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("A proposta %1 já tem lançamento na conta do produtor: "
                                "nada foi antecipado.")
                     .arg(proposta));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {c}), 1);
        QCOMPARE(conta(sqlRastro), rastros + 1);
    }

    void antecipacaoUsaPropostaGuardada() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // The stored contract has status 1 until it is changed below.
        const int c = contrato(f, QStringLiteral("G100"));
        // Unsaved edits on the screen do not count; the stored status does.
        f.edvlrcomissionado->setText(QStringLiteral("9,99"));
        // The stored status is changed behind the form; the refusal proves the button reads the
        // database row rather than the screen.
        Sql::executa(QStringLiteral("UPDATE seguros SET status_prop = 8 WHERE codigo = ?"), {c});
        f.btcalcularClick();
        // The unsaved "9,99" typed above does not alter this outcome.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Proposta Cancelada ou Declinada")});
        Sql::executa(QStringLiteral("UPDATE seguros SET status_prop = 1 WHERE codigo = ?"), {c});
        // Declining after the question writes nothing.
        roteiro.responde(Mensagens::Nao);
        f.btcalcularClick();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {c}), 0);
        // Any entry of the contract blocks it.
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, vendedor, historico, credito) "
                           "VALUES (?, CURDATE(), 7, 'Pgto Com. Parc. 1', 10)"),
            {c});
        // Any producer entry for the contract, whatever its historico, makes AntecipaComissaoPme
        // throw Recusa, and the existing row is left as the only one.
        QVERIFY_THROWS_EXCEPTION(Recusa, AntecipaComissaoPme(c, m_ctx));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {c}), 1);
    }
};

QUORVEL_TEST_MAIN(TstVidasPme)
#include "tst_vidaspme.moc"
