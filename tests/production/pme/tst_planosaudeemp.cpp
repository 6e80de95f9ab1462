/*
 * Qt Test suite for the company health-plan proposal screen (TFrmPlanoSaudeEmp) and the core
 * routines behind it: the search model, loading, deletion, field rules, branch choice, saving with
 * commission installments, and history notes. initTestCase builds one test database with reference
 * rows and six search proposals, and every test function shares it, so rows a test adds stay for
 * the tests after it. Each screen test builds the form over a ContextoSessao with a RoteiroTeste
 * in scope, which records each message box asked for and returns the answer set with responde.
 * cleanup runs after each function to drop a failing trigger and reset the session's user and
 * branch, and the many-companies search is declared last because Qt Test runs slots in declaration
 * order and that test adds thousands of rows.
 */
#include "OrdemFoco.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/NomeSegurado.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <tuple>

namespace {

// Valid CNPJs (check digits right).
const QString kCnpjEstrela = QStringLiteral("11222333000181");
// This is the CNPJ preencheNova types for a new proposal and the one whose company carries an
// apostrophe in its name, which the name search must match as plain text.
const QString kCnpjDavila = QStringLiteral("11444777000161");

// A stored company proposal with the columns given (the others take plain defaults).
int inserePropostaEmp(const QString& proposta, int segurado, const QVariantMap& extra = {}) {
    // Defaults for every proposal: tipo "01" is the line the search shows (P150 with "02" is left
    // out), vendedor 7 is JOAO in the fixture (P050 with 99 has no seller and is left out), and
    // vlrcomissionado 1000 is the amount the delete audit row later reports.
    QVariantMap c{{"tipo", "01"},      {"segurado", segurado},
                  {"operador", "ANA"}, {"data_operacao", QDate(2024, 1, 10)},
                  {"produto", 102},    {"proposta", proposta},
                  {"seguradora", 2},   {"vendedor", 7},
                  {"status_prop", 1},  {"producao", QDate(2024, 1, 10)},
                  {"empresa", 1},      {"vlrcomissionado", 1000.0}};
    // QVariantMap::insert replaces an existing key, so a column given in extra overrides its
    // default; for example {"status_prop", 6} makes P100 a status-6 row instead of 1.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    // QVariantMap iterates in key order, so the columns reach the insert sorted by name; each is
    // given by name, so the order does not change the row.
    CamposSql campos;
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        campos.append({it.key(), it.value()});
    // The return value is used by callers as the new proposal's code, for example as the argument
    // to CarregaPropostaPme.
    return int(InsereViaConsultaVazia(QStringLiteral("seguros"), campos));
}

// Inserts a company with fixed address, phones, site, e-mail and contact; loading and CNPJ tests
// later expect exactly these values on screen (RUA A, 1; CENTRO; 65000000; MARCOS). The third
// phone is stored empty and is set by the loading test.
int insereEmpresa(const QString& cnpj, const QString& nome) {
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, fantasia, endereco, bairro, cep, "
                       "cidade, estado, email, home, fone1, fone2, fone3, contato) VALUES "
                       "(?, ?, 'FANTASIA', 'RUA A, 1', 'CENTRO', '65000000', 'RAV IRUZ', 'MA', "
                       "'a@b.com', 'www.b.com', '98999990000', '9833330000', '', 'MARCOS')"),
        {cnpj, nome});
    // The auto-increment code of the insert just made; initTestCase keeps it in m_estrela or
    // m_davila and passes it as the proposal's segurado.
    return int(Sql::ultimoId());
}

// Reads the proposal number of each model row in row order, so comparing the list also checks the
// order the search returned.
QStringList propostasDoModelo(const ModeloPesquisaPme& m) {
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r)
        l << m.valor(r, QStringLiteral("proposta")).toString();
    return l;
}

} // namespace

// Registers OpcaoPesquisaPme with the meta-type system so it can be a data-table column and be
// read by QFETCH.
Q_DECLARE_METATYPE(OpcaoPesquisaPme)

class TstPlanoSaudeEmp : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Code of the PADARIA ESTRELA company, set in initTestCase; holder of most search proposals.
    int m_estrela = 0;
    // Code of the D'AVILA company, set in initTestCase; holder of P100 and of the fully loaded
    // CARGA1.
    int m_davila = 0;

    // The form over a search by proposal number, with that proposal loaded.
    void carrega(TFrmPlanoSaudeEmp& f, const QString& proposta) {
        // Choosing the proposal radio makes PesquisaSeguro match the whole proposal number, so one
        // stored proposal gives exactly one row.
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(proposta);
        // QCOMPARE inside a helper only returns from the helper on failure; the failure is still
        // recorded for the calling test.
        f.PesquisaSeguro();
        QCOMPARE(f.seguros()->rowCount(), 1);
        // Selecting row 0 and double clicking loads that row into the company tab; the loading
        // test shows the tab becomes t2.
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
    }

    // Writes the user's pme level to the usuarios table; only level "5" enables new, edit and
    // delete. The change persists in the shared database, so tests that need editing set ANA to
    // "5" again and the branch test returns CAIO to "1".
    static void defineNivel(const char* usuario, const char* nivel) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET pme = ? WHERE nome = ?"),
                     {QString::fromLatin1(nivel), QString::fromLatin1(usuario)});
    }

    // Every field a new proposal needs, typed into the form.
    static void preencheNova(TFrmPlanoSaudeEmp& f, const QString& proposta) {
        // The names typed below exist in the fixture (BRADESCO is insurer 2, PME MASTER product
        // 102, JOAO seller 7, CAPITAL region 1, INDICAÇÃO channel 3), so every leave rule accepts
        // them and Gravar can store a complete new row.
        f.mecgc->setText(kCnpjDavila);
        f.ednomeS->setText(QStringLiteral("D'AVILA COMERCIO"));
        // Edit text is typed rather than an index chosen, because the form resolves insurer,
        // product, seller and the other registries by the name shown.
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f.cbproduto->setEditText(QStringLiteral("PME MASTER"));
        f.cbrede->setCurrentIndex(f.cbrede->findText(QStringLiteral("HOSPITALAR")));
        f.edproposta->setText(proposta);
        f.meproducao->setText(QStringLiteral("15/01/2024"));
        f.cbvendedor->setEditText(QStringLiteral("JOAO"));
        f.cbstatus->setEditText(QStringLiteral("01-AGUARDANDO RETORNO PROCESSO"));
        f.cbregiao->setEditText(QStringLiteral("CAPITAL"));
        f.cbacomodacao->setCurrentIndex(f.cbacomodacao->findText(QStringLiteral("APARTAMENTO")));
        // ed23 is the lives field stored as column v23; gravarNovoEAlterar reads back 4 from the
        // database.
        f.ed23->setText(QStringLiteral("4"));
        // Amounts use the Brazilian format with a dot for thousands and a comma for decimals;
        // "1.500,00" is stored as 1500.0 and is also the amount of each installment in the
        // installment tests.
        f.edvlrcomissionado->setText(QStringLiteral("1.500,00"));
        f.mevencto1a->setText(QStringLiteral("31/01/2024"));
        f.edvlr1a->setText(QStringLiteral("1.400,00"));
        f.edvlrparcelas->setText(QStringLiteral("1.300,00"));
        f.edenderecoS->setText(QStringLiteral("RUA B, 2"));
        f.edbairroS->setText(QStringLiteral("CENTRO"));
        f.edcidadeS->setText(QStringLiteral("RAV IRUZ"));
        f.cbestadoS->setEditText(QStringLiteral("MA"));
        f.cbcanalvenda->setEditText(QStringLiteral("INDICAÇÃO"));
        f.cborigemvenda->setEditText(QStringLiteral("CORRETORA"));
    }

    // Focus and visibility checks need the form shown and active; QVERIFY here returns from this
    // helper only, the failure still counts for the test.
    static void mostra(TFrmPlanoSaudeEmp& f) { QVERIFY(mostraAtivo(&f)); }

private slots:
    // Builds the test database once for the whole class and sets the session to user ANA in branch
    // 1 MATRIZ; cleanup brings the session back to this state after each test.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));

        // Reference rows the tests rely on: product 103 is inactive, 104 is of type "02" and 112
        // belongs to insurer 12, so only 102 and 105 are insurer 2's active company products.
        // Suppliers 7, 8 and 11 are active with "VEND" in their function, 9 is administrative and
        // 10 inactive. Region 2, channel 4, origin 19, administrator 5, status 13 and branch 4 are
        // inactive. ANA has rows for branches 1 to 4, of which 1 to 3 are active; BETO has 2 and
        // 4, so one active branch; CAIO has none.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME) VALUES "
            "(2, 'BRADESCO SAUDE S/A', 'BRADESCO', 5), (12, 'AMIL ASSISTENCIA', 'AMIL', 2.5), "
            "(13, 'AMIGO SAUDE', 'AMIGO', 0), (14, 'AMIL DENTAL', 'AMIL DENTAL', 0)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(102, 'PME MASTER', 'S', '01', 2), (103, 'PME ANTIGO', 'N', '01', 2), "
            "(104, 'INDIVIDUAL TOP', 'S', '02', 2), (105, 'EMPRESA BASICO', 'S', '01', 2), "
            "(112, 'AMIL 400', 'S', '01', 12)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S'), (8, 'F', 'MARIA SOUZA', 'MARIA', 'VEND', "
            "'S'), "
            "(9, 'F', 'CARLOS LIMA', 'CARLOS', 'ADMINISTRATIVO', 'S'), (10, 'F', 'PEDRO', 'PEDRO', 'VEND', "
            "'N'), "
            "(11, 'F', 'BRUNO', 'BRUNO', 'VEND', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S'), (2, 'INTERIOR', 'N')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S'), (4, "
            "'TELEVENDAS', 'N')",
            "INSERT INTO origemvendas (codigo, descricao, ativo) VALUES (19, 'FEIRA', 'N')",
            "INSERT INTO adma (codigo, nome, ativo) VALUES (4, 'ADM BENEFICIOS', 'S'), (5, 'ADM ANTIGA', "
            "'N')",
            "UPDATE statusprop SET ativo = 'N' WHERE codigo = 13",
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'QUORVEL NORTE', 'FILIAL "
            "NORTE', 'S'), "
            "(3, 'QUORVEL SUL', 'FILIAL SUL', 'S'), (4, 'QUORVEL LESTE', 'FILIAL FECHADA', 'N')",
            "INSERT INTO usuarios (codigo, nome, senha, pme) VALUES (1, 'ANA', 'x', '5'), (2, 'BETO', 'x', "
            "'5'), "
            "(3, 'CAIO', 'x', '1'), (4, 'DORA', 'x', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (1, 2, 'N'), (1, 3, "
            "'N'), "
            "(1, 4, 'N'), (2, 2, 'N'), (2, 4, 'S')",
        };
        // Runs the statements in order, since later ones refer to codes inserted by earlier ones.
        for (const QString& s : fixture)
            Sql::executa(s);
        // The two companies are inserted before the proposals because each proposal stores the
        // company code as segurado.
        m_estrela = insereEmpresa(kCnpjEstrela, QStringLiteral("PADARIA ESTRELA LTDA"));
        m_davila = insereEmpresa(kCnpjDavila, QStringLiteral("D'AVILA COMERCIO"));

        // The search set.
        inserePropostaEmp(QStringLiteral("P300"), m_estrela, {{"apolice", "AP300"}, {"status_prop", 1}});
        // Statuses 6, 8 and 9 give the search rows different colours;
        // gradePintaCadaLinhaPeloStatus checks them row by row.
        inserePropostaEmp(QStringLiteral("P100"), m_davila, {{"status_prop", 6}});
        inserePropostaEmp(QStringLiteral("P200"), m_estrela, {{"status_prop", 8}});
        // Not of the company line "01", so neither search nor CarregaPropostaPme shows it.
        inserePropostaEmp(QStringLiteral("P150"), m_estrela, {{"tipo", "02"}});     // another line
        // Seller 99 is not in fornecedores, so the search leaves this proposal out.
        inserePropostaEmp(QStringLiteral("P050"), m_estrela, {{"vendedor", 99}});   // seller missing
        // Status 9 has no colour: CorStatusPme returns an invalid QColor and the grid keeps its
        // own text colour.
        inserePropostaEmp(QStringLiteral("P060"), m_estrela, {{"status_prop", 9}}); // no colour
    }
    // Runs once after the last test function and removes the shared database.
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after each test function, failed or not.
    void cleanup() {
        // The trigger created by exclusaoEmUmaTransacao makes every delete on seguros fail;
        // dropping it here keeps later deletes working even when that test stops early.
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_exclusao"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }

    // --- Search ---------------------------------------------------------------------------------------

    void pesquisa_data() {
        // Each row gives a search option, the text typed and the proposal numbers expected, in the
        // order the search returns them.
        QTest::addColumn<OpcaoPesquisaPme>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("propostas");
        // The four proposals of the company line with a known seller, sorted by proposal number:
        // P050 and P150 are left out.
        const QStringList todas = {"P060", "P100", "P200", "P300"};
        QTest::newRow("nome contém, em ordem de proposta")
            << OpcaoPesquisaPme::Nome << "ESTRELA" << QStringList{"P060", "P200", "P300"};
        // The apostrophe is matched as part of the name, so D'AVILA finds P100.
        QTest::newRow("nome com apóstrofo") << OpcaoPesquisaPme::Nome << "D'AVILA" << QStringList{"P100"};
        // Quotes in the text are matched as plain characters, so this text finds no row instead of
        // every row.
        QTest::newRow("nome que não existe") << OpcaoPesquisaPme::Nome << "X' OR '1'='1" << QStringList{};
        // A percent sign is matched as the character itself, not as a LIKE wildcard, so no name
        // matches.
        QTest::newRow("nome com %, o caractere") << OpcaoPesquisaPme::Nome << "%" << QStringList{};
        // An underscore is matched literally: "E_TRELA" does not match ESTRELA.
        QTest::newRow("nome com _, o caractere") << OpcaoPesquisaPme::Nome << "E_TRELA" << QStringList{};
        QTest::newRow("proposta inteira") << OpcaoPesquisaPme::Proposta << "P100" << QStringList{"P100"};
        // Proposal search matches the whole number only: "P1" finds neither P100 nor P150.
        QTest::newRow("proposta em parte") << OpcaoPesquisaPme::Proposta << "P1" << QStringList{};
        QTest::newRow("outra linha não aparece") << OpcaoPesquisaPme::Proposta << "P150" << QStringList{};
        QTest::newRow("sem vendedor não aparece") << OpcaoPesquisaPme::Proposta << "P050" << QStringList{};
        // The stored CNPJ holds digits only, so the digit string finds the three visible ESTRELA
        // proposals.
        QTest::newRow("cnpj em dígitos")
            << OpcaoPesquisaPme::Cnpj << kCnpjEstrela << QStringList{"P060", "P200", "P300"};
        // The punctuated form is not reduced to digits before matching, so it finds nothing.
        QTest::newRow("cnpj com pontuação")
            << OpcaoPesquisaPme::Cnpj << "11.222.333/0001-81" << QStringList{};
        QTest::newRow("apólice") << OpcaoPesquisaPme::Apolice << "AP300" << QStringList{"P300"};
        // The general option ignores the text and lists every visible proposal.
        QTest::newRow("geral") << OpcaoPesquisaPme::Geral << "" << todas;
    }
    void pesquisa() {
        QFETCH(OpcaoPesquisaPme, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, propostas);
        // pesquisa with two arguments uses the model's default limit, which none of these rows
        // reach.
        ModeloPesquisaPme m;
        m.pesquisa(opcao, texto);
        QCOMPARE(propostasDoModelo(m), propostas);
        // limitado reports whether the search stopped at its limit; with at most four rows it
        // stays false.
        QVERIFY(!m.limitado());
        // The placeholder row never shows.
        for (int r = 0; r < m.rowCount(); ++r)
            QVERIFY(m.codigo(r) > 0);
    }

    // Starts from the form's initial state: fixed title, name radio checked and the search tab t1
    // current.
    void pesquisaPelaTela() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // The title must match character for character, accents included.
        QCOMPARE(f.windowTitle(), QStringLiteral("Plano de Saúde Empresarial"));
        QVERIFY(f.rbnome->isChecked());
        QCOMPARE(f.PageControl1->currentWidget(), f.t1);
        mostra(f);
        // Leaving the search field runs the search.
        f.edpesquisa->setFocus();
        // Lowercase keys typed into the search field come out in capitals, so "estrela" matches
        // stored uppercase names.
        QTest::keyClicks(f.edpesquisa, QStringLiteral("estrela"));
        QCOMPARE(f.edpesquisa->text(), QStringLiteral("ESTRELA")); // typed in capitals
        // Return leaves the field, and leaving it runs the search with the current option.
        QTest::keyClick(f.edpesquisa, Qt::Key_Return);
        QCOMPARE(propostasDoModelo(*f.seguros()), (QStringList{"P060", "P200", "P300"}));
        // A column radio clears the text and keeps the rows; "Geral" lists everything.
        f.rbProposta->click();
        // Switching the option clears the typed text but does not search again, so the three
        // ESTRELA rows remain.
        QVERIFY(f.edpesquisa->text().isEmpty());
        QCOMPARE(f.seguros()->rowCount(), 3);
        // The general radio searches at once, as it needs no text, and then moves focus to the
        // result grid.
        f.rbgeral->click();
        QCOMPARE(propostasDoModelo(*f.seguros()), (QStringList{"P060", "P100", "P200", "P300"}));
        // Focus on the grid lets the user move through the results and open one without a mouse.
        QCOMPARE(QApplication::focusWidget(), f.DBGrid1);
        // The grid shows the Part's columns in order, dates as dd/mm/yyyy.
        const QStringList esperadas = {"Nome Segurado", "Proposta",   "Produção", "Apólice",     "Efetivação",
                                       "Vendedor(a)",   "Seguradora", "Produto",  "Operador(a)", "Operação"};
        // Headers are read in visual order through logicalIndex and hidden columns are skipped, so
        // the check sees what the user sees, in that order.
        auto* cab = f.DBGrid1->horizontalHeader();
        QStringList vistas;
        for (int v = 0; v < cab->count(); ++v) {
            // logicalIndex maps a visual position to the model column; without it a moved column
            // would be read in model order.
            const int c = cab->logicalIndex(v);
            if (!f.DBGrid1->isColumnHidden(c))
                vistas << f.seguros()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(vistas, esperadas);
        // Columns are found by field name, so the check does not depend on the column order of the
        // query.
        const int colProducao = f.seguros()->record().indexOf(QStringLiteral("producao"));
        const int colEfetivacao = f.seguros()->record().indexOf(QStringLiteral("efetivacao"));
        // Row 0 is P060, the first proposal in listing order; its production date of 2024-01-10 is
        // shown as "10/01/2024".
        QCOMPARE(f.seguros()->index(0, colProducao).data().toString(), QStringLiteral("10/01/2024"));
        QCOMPARE(f.seguros()->index(0, colEfetivacao).data().toString(), QString());
    }

    // Maps each stored status to the grid's text colour; statuses 9 and 0 map to an invalid
    // QColor, meaning the grid's default colour.
    void coresPorStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("1") << 1 << QColor(128, 0, 0);
        QTest::newRow("2") << 2 << QColor(255, 128, 64);
        QTest::newRow("3") << 3 << QColor(128, 128, 0);
        QTest::newRow("4") << 4 << QColor(128, 255, 128);
        QTest::newRow("5") << 5 << QColor(128, 128, 255);
        QTest::newRow("6") << 6 << QColor(0, 0, 255);
        QTest::newRow("7") << 7 << QColor(255, 0, 0);
        QTest::newRow("8") << 8 << QColor(255, 0, 0);
        // An invalid QColor is the value the grid uses for a status without a colour of its own.
        QTest::newRow("9: a cor da grade") << 9 << QColor();
        QTest::newRow("0") << 0 << QColor();
    }
    // Checks the colour function by itself, without a model or grid.
    void coresPorStatus() {
        QFETCH(int, status);
        QFETCH(QColor, cor);
        QCOMPARE(CorStatusPme(status), cor);
    }

    // The same colours must reach every cell of a row through Qt::ForegroundRole, and the legend
    // must list the statuses with colours.
    void gradePintaCadaLinhaPeloStatus() {
        ModeloPesquisaPme m;
        m.pesquisa(OpcaoPesquisaPme::Geral, QString());
        QCOMPARE(propostasDoModelo(m), (QStringList{"P060", "P100", "P200", "P300"}));
        // Expected colours in listing order: P060 (status 9, none), P100 (status 6), P200 (status
        // 8) and P300 (status 1), matching the values CorStatusPme gives those statuses.
        const QColor esperadas[] = {QColor(), QColor(0, 0, 255), QColor(255, 0, 0), QColor(128, 0, 0)};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < m.columnCount(); ++c) {
                const QVariant v = m.index(r, c).data(Qt::ForegroundRole);
                // An invalid ForegroundRole value means no colour is set; it is compared as an
                // invalid QColor so that case matches the expected entries for status 9.
                QCOMPARE(v.isValid() ? v.value<QBrush>().color() : QColor(), esperadas[r]);
            }
        // The legend has seven entries, one fewer than the eight coloured statuses, because
        // statuses 7 and 8 share a colour; its last entry names that shared meaning.
        QCOMPARE(LegendaStatusPme().size(), 7);
        QCOMPARE(LegendaStatusPme().last().second, QStringLiteral("Declinio/Cancelada"));
    }

    // A search stops at its limit, in listing order, by name as by the other options.
    void pesquisaLimitada_data() {
        // Each row gives option, text, limit, the expected proposals and whether the search
        // reports that it stopped at the limit.
        QTest::addColumn<OpcaoPesquisaPme>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("propostas");
        QTest::addColumn<bool>("limitado");
        // With limit 2 the general search keeps the first two rows in listing order, P060 and
        // P100, and reports that it stopped.
        QTest::newRow("geral no limite")
            << OpcaoPesquisaPme::Geral << "" << 2 << QStringList{"P060", "P100"} << true;
        QTest::newRow("geral abaixo")
            << OpcaoPesquisaPme::Geral << "" << 10 << QStringList{"P060", "P100", "P200", "P300"} << false;
        QTest::newRow("nome no limite")
            << OpcaoPesquisaPme::Nome << "ESTRELA" << 2 << QStringList{"P060", "P200"} << true;
        // Limit 4 is above the three ESTRELA proposals, so all three come back and the search is
        // not marked as stopped; with limit 2 the name search stops after P060 and P200.
        QTest::newRow("nome abaixo") << OpcaoPesquisaPme::Nome << "ESTRELA" << 4
                                     << QStringList{"P060", "P200", "P300"} << false;
    }
    void pesquisaLimitada() {
        QFETCH(OpcaoPesquisaPme, opcao);
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(QStringList, propostas);
        QFETCH(bool, limitado);
        ModeloPesquisaPme m;
        // The third argument overrides the default limit.
        m.pesquisa(opcao, texto, limite);
        QCOMPARE(propostasDoModelo(m), propostas);
        QCOMPARE(m.limitado(), limitado);
    }

    // --- Loading --------------------------------------------------------------------------------------

    void carregaPreencheTodosOsCampos() {
        // Gives the company a third phone so every phone field of the panel is checked with a
        // value.
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET fone3 = '9832210000' WHERE codigo = ?"),
                     {m_davila});
        // Sets every column the form shows, each pointing at a fixture row: insurer 12 (AMIL),
        // product 112, seller 8 (MARIA), producer 11 (BRUNO), administrator 4, status 5, region 1,
        // channel 3 and branch 2. A parcel amount of 0 checks that a zero amount is shown empty.
        inserePropostaEmp(QStringLiteral("CARGA1"), m_davila,
                          {{"apolice", "APC1"},
                           {"seguradora", 12},
                           {"produto", 112},
                           {"vendedor", 8},
                           {"produtor", 11},
                           {"administradora", 4},
                           {"status_prop", 5},
                           {"regiao", 1},
                           {"canalV", 3},
                           {"origemV", 18},
                           {"formapgtoA", "BB"},
                           {"empresa", 2},
                           {"producao", QDate(2024, 3, 5)},
                           {"efetivacao", QDate(2024, 4, 1)},
                           {"vencto1a", QDate(2024, 3, 31)},
                           {"pgto1a", QDate(2024, 3, 30)},
                           {"vlrcomissionado", 1234.5},
                           {"valor1a", 1500.0},
                           {"vlrparcelas", 0.0},
                           {"reembolso", 12},
                           {"ntitular", "2"},
                           {"tipoSPG", "2"},
                           {"tipoAdesao", "C"},
                           {"cat_func", "S"},
                           {"cat_socios", "N"},
                           {"cat_estagiarios", "S"},
                           {"cat_menor", "N"},
                           {"cat_trabalh", "S"},
                           {"cat_ADMPJ", "N"},
                           {"rede", "A"},
                           {"acomodacao", "M"},
                           {"perfil", "T"},
                           {"v18", 1},
                           {"v23", 2},
                           {"v28", 3},
                           {"v33", 4},
                           {"v38", 5},
                           {"v43", 6},
                           {"v48", 7},
                           {"v53", 8},
                           {"v58", 9},
                           {"v59", 10}});
        // conta runs a query and returns its first column as an int; here it reads back the new
        // proposal's code.
        const int codigo = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'CARGA1'"));
        // One history row for this proposal, so the history grid must show exactly one note after
        // loading.
        Sql::executa(
            QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, "
                           "operacao) VALUES (?, '2024-03-05', '0930', 'ANA', 'NOTA', '2024-03-05')"),
            {codigo});

        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // Searches by proposal number and double clicks the single row, which loads it and
        // switches to the company tab.
        carrega(f, QStringLiteral("CARGA1"));
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QCOMPARE(f.codigoAtual(), codigo);
        // The code label is zero-padded to six digits; a code of 42 shows as "000042".
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')));
        QCOMPARE(Digitos(f.mecgc->text()), kCnpjDavila);
        // The stored digit string is shown with the CNPJ mask; Digitos strips the mask back to the
        // stored digits.
        QCOMPARE(f.mecgc->text(), QStringLiteral("11.444.777/0001-61"));
        QCOMPARE(f.ednomeS->text(), QStringLiteral("D'AVILA COMERCIO"));
        QCOMPARE(f.edfantasia->text(), QStringLiteral("FANTASIA"));
        // The insurer combo shows the insurer's trade name, AMIL, not its registered name.
        QCOMPARE(f.cbseguradora->currentText(), QStringLiteral("AMIL"));
        QCOMPARE(f.cbadministradora->currentText(), QStringLiteral("ADM BENEFICIOS"));
        QCOMPARE(f.cbproduto->currentText(), QStringLiteral("AMIL 400"));
        QCOMPARE(f.cbrede->currentText(), QStringLiteral("AMBULATÓRIO E HOSPITALAR"));
        QCOMPARE(f.edproposta->text(), QStringLiteral("CARGA1"));
        QCOMPARE(f.meproducao->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(f.edapolice->text(), QStringLiteral("APC1"));
        QCOMPARE(f.meefetivacao->text(), QStringLiteral("01/04/2024"));
        QCOMPARE(f.cbvendedor->currentText(), QStringLiteral("MARIA"));
        QCOMPARE(f.cbprodutor->currentText(), QStringLiteral("BRUNO"));
        QCOMPARE(f.cbstatus->currentText(), QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        // Stored codes become radio and check states: ntitular "2" selects more than one holder,
        // tipoSPG "2" the 30 to 99 range and tipoAdesao "C" compulsory adhesion.
        QVERIFY(f.rbmais1titular->isChecked());
        QVERIFY(f.rb30a99->isChecked());
        QVERIFY(f.rbcompulsorio->isChecked());
        // Each category flag is true only for a stored "S"; the six columns alternate S and N
        // here, so a swapped pair would fail.
        QCOMPARE(QList<bool>({f.chfuncionarios->isChecked(), f.chsocios->isChecked(),
                              f.chestagiarios->isChecked(), f.chmenoraprendiz->isChecked(),
                              f.chtrabaltemp->isChecked(), f.chadmpj->isChecked()}),
                 QList<bool>({true, false, true, false, true, false}));
        QCOMPARE(f.cbperfil->currentText(), QStringLiteral("TRABALHADORES TEMPORÁRIOS"));
        QCOMPARE(f.cbregiao->currentText(), QStringLiteral("CAPITAL"));
        // Accommodation "M" shows as MIXTO and network "A" as ambulatory and hospital; perfil "T"
        // shows as temporary workers.
        QCOMPARE(f.cbacomodacao->currentText(), QStringLiteral("MIXTO"));
        QCOMPARE(f.edreembolso->text(), QStringLiteral("12"));
        QStringList vidas;
        for (QLineEdit* e : f.vidas())
            vidas << e->text();
        QCOMPARE(vidas, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(f.edvlrcomissionado->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f.mevencto1a->text(), QStringLiteral("31/03/2024"));
        QCOMPARE(f.edvlr1a->text(), QStringLiteral("1.500,00"));
        QCOMPARE(f.mepgto1a->text(), QStringLiteral("30/03/2024"));
        // A parcel amount of 0 shows as an empty field rather than "0,00".
        QCOMPARE(f.edvlrparcelas->text(), QString()); // not above 0
        QCOMPARE(f.edenderecoS->text(), QStringLiteral("RUA A, 1"));
        QCOMPARE(f.edbairroS->text(), QStringLiteral("CENTRO"));
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(f.cbestadoS->currentText(), QStringLiteral("MA"));
        QCOMPARE(Digitos(f.mecepS->text()), QStringLiteral("65000000"));
        QCOMPARE(Digitos(f.mefone1S->text()), QStringLiteral("98999990000"));
        QCOMPARE(Digitos(f.mefone2S->text()), QStringLiteral("9833330000"));
        QCOMPARE(Digitos(f.mefone3S->text()), QStringLiteral("9832210000"));
        QCOMPARE(f.EdContatoS->text(), QStringLiteral("MARCOS"));
        QCOMPARE(f.edemailS->text(), QStringLiteral("a@b.com"));
        QCOMPARE(f.edhomeS->text(), QStringLiteral("www.b.com"));
        // The payment code shows as its description; the combo displays text, not the stored code.
        QCOMPARE(f.cbformapagto->currentText(), QStringLiteral("BOLETO BANCÁRIO"));
        QCOMPARE(f.cbcanalvenda->currentText(), QStringLiteral("INDICAÇÃO"));
        QCOMPARE(f.cborigemvenda->currentText(), QStringLiteral("CORRETORA"));
        // Branch 2 shows by its trade name FILIAL NORTE, not the session's branch, because the
        // label follows the proposal.
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE"));
        // The product list is the insurer's, and the history grid shows the contract's notes.
        QCOMPARE(f.cbproduto->count(), 1);
        QCOMPARE(f.historico()->rowCount(), 1);
        QCOMPARE(f.historico()->valor(0, QStringLiteral("historico")).toString(), QStringLiteral("NOTA"));
        // Loading leaves the browse state alone; nothing was shown.
        QVERIFY(!f.modo()->emEdicao());
        QVERIFY(!f.P_dadosS->isEnabled());
        QCOMPARE(roteiro.quantidade(), 0);

        // The screen reads back as the same proposal (nothing lost between load and save).
        const PropostaPme lida = f.propostaDaTela();
        const std::optional<PropostaPme> gravada = CarregaPropostaPme(codigo);
        QVERIFY(gravada);
        QCOMPARE(lida.cnpj, gravada->cnpj);
        QCOMPARE(lida.produtor, QStringLiteral("BRUNO"));
        // The ten lives counts are compared as a whole, in order.
        QVERIFY(lida.vidas == gravada->vidas);
        QCOMPARE(lida.producao, QDate(2024, 3, 5));
        QCOMPARE(lida.pgto1a, QDate(2024, 3, 30));
        QCOMPARE(lida.vlrComissionado->paraDouble(), 1234.5);
        // A zero amount loads as an empty optional, so the value read from the screen is empty
        // too.
        QVERIFY(!lida.vlrParcelas);
        QCOMPARE(lida.filial, 2);
        QCOMPARE(lida.ntitular, QStringLiteral("2"));
        QCOMPARE(lida.tipoSPG, QStringLiteral("2"));
        QCOMPARE(lida.tipoAdesao, QStringLiteral("C"));
    }

    // Stored codes go in, and decoded values are expected out of CarregaPropostaPme; categoria is
    // written to all six category columns.
    void decodificaCodigos_data() {
        QTest::addColumn<QString>("ntitular");
        QTest::addColumn<QString>("tipoSPG");
        QTest::addColumn<QString>("adesao");
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QString>("acomodacao");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("categoria"); // value of every cat_ column
        // Expected.
        QTest::addColumn<QString>("eNtitular");
        QTest::addColumn<QString>("eSpg");
        QTest::addColumn<QString>("eAdesao");
        QTest::addColumn<QString>("eRede");
        QTest::addColumn<QString>("eAcomodacao");
        QTest::addColumn<QString>("ePerfil");
        QTest::addColumn<bool>("eCategoria");
        // Known codes: holder count and SPG range pass through, network and accommodation become
        // their texts, and "S" makes every category true.
        QTest::newRow("conhecidos 1") << "1"
                                      << "1"
                                      << "O"
                                      << "H"
                                      << "E"
                                      << "F"
                                      << "S"
                                      << "1"
                                      << "1"
                                      << "O"
                                      << "HOSPITALAR"
                                      << "ENFERMARIA"
                                      << "FUNCIONÁRIOS" << true;
        QTest::newRow("conhecidos 2") << "2"
                                      << "3"
                                      << "C"
                                      << "A"
                                      << "A"
                                      << "S"
                                      << "N"
                                      << "2"
                                      << "3"
                                      << "C"
                                      << "AMBULATÓRIO E HOSPITALAR"
                                      << "APARTAMENTO"
                                      << "SÓCIOS E DIRETORES" << false;
        QTest::newRow("perfis E M A") << "1"
                                      << "2"
                                      << "O"
                                      << "H"
                                      << "M"
                                      << "E"
                                      << "S"
                                      << "1"
                                      << "2"
                                      << "O"
                                      << "HOSPITALAR"
                                      << "MIXTO"
                                      << "ESTAGIÁRIOS" << true;
        // Unknown holder, SPG and adhesion codes come back as "2", "3" and "C"; unknown network,
        // accommodation and profile come back empty; a lowercase "s" does not count as yes.
        QTest::newRow("fora das tabelas") << "9"
                                          << "7"
                                          << "X"
                                          << "Z"
                                          << "Q"
                                          << "W"
                                          << "s"
                                          << "2"
                                          << "3"
                                          << "C"
                                          << ""
                                          << ""
                                          << "" << false;
        // Empty columns give the same fallbacks as unknown codes.
        QTest::newRow("vazios") << ""
                                << ""
                                << ""
                                << ""
                                << ""
                                << ""
                                << ""
                                << "2"
                                << "3"
                                << "C"
                                << ""
                                << ""
                                << "" << false;
    }
    void decodificaCodigos() {
        QFETCH(QString, ntitular);
        QFETCH(QString, tipoSPG);
        QFETCH(QString, adesao);
        QFETCH(QString, rede);
        QFETCH(QString, acomodacao);
        QFETCH(QString, perfil);
        QFETCH(QString, categoria);
        // The proposal number comes from the data tag, cut to 15 characters, so each row stores
        // its own proposal: "DEC" plus "conhecidos 1" is exactly 15, and "fora das tabelas" is cut
        // to "DECfora das tab".
        const QString numero = QStringLiteral("DEC%1").arg(QTest::currentDataTag()).left(15);
        // The rows stay in the shared database after the test, so each data row needs a distinct
        // proposal number.
        const int codigo = inserePropostaEmp(numero, m_estrela,
                                             {{"ntitular", ntitular},
                                              {"tipoSPG", tipoSPG},
                                              {"tipoAdesao", adesao},
                                              {"rede", rede},
                                              {"acomodacao", acomodacao},
                                              {"perfil", perfil},
                                              {"cat_func", categoria},
                                              {"cat_socios", categoria},
                                              {"cat_estagiarios", categoria},
                                              {"cat_menor", categoria},
                                              {"cat_trabalh", categoria},
                                              {"cat_ADMPJ", categoria}});
        // Loads straight through the core function, with no form involved.
        const std::optional<PropostaPme> p = CarregaPropostaPme(codigo);
        QVERIFY(p);
        QTEST(p->ntitular, "eNtitular");
        QTEST(p->tipoSPG, "eSpg");
        QTEST(p->tipoAdesao, "eAdesao");
        QTEST(p->rede, "eRede");
        QTEST(p->acomodacao, "eAcomodacao");
        QTEST(p->perfil, "ePerfil");
        // All six category flags are checked against the same expected value.
        for (bool c : {p->catFuncionarios, p->catSocios, p->catEstagiarios, p->catMenorAprendiz,
                       p->catTrabalhadoresTemporarios, p->catAdmPj})
            QTEST(c, "eCategoria");
        // Profiles "M" and "A" are not in any data row, so their texts are checked here.
        QCOMPARE(TextoPerfil("M"), QStringLiteral("MENOR APRENDIZ"));
        QCOMPARE(TextoPerfil("A"), QStringLiteral("ADM PJ CONTRATANTE"));
    }

    void carregaReferenciasInativasOuAusentesVazias() {
        // Every reference points at a row that is inactive or missing: administrator 5, status 13,
        // region 2, channel 4 and origin 19 are inactive; producer 999, payment "ZZ" and branch 77
        // do not exist. Reimbursement -4 and amount -1 are not valid values.
        const int codigo = inserePropostaEmp(QStringLiteral("INATIVA1"), m_estrela,
                                             {{"administradora", 5},
                                              {"status_prop", 13},
                                              {"regiao", 2},
                                              {"canalV", 4},
                                              {"origemV", 19},
                                              {"produtor", 999},
                                              {"formapgtoA", "ZZ"},
                                              {"empresa", 77},
                                              {"reembolso", -4},
                                              {"vlrcomissionado", -1.0}});
        // Empty dates as the zero date.
        Sql::executa(
            QStringLiteral("UPDATE seguros SET efetivacao = '0000-00-00', pgto1a = NULL WHERE codigo = ?"),
            {codigo});
        // The proposal still loads; only the unresolved references come back empty.
        const std::optional<PropostaPme> p = CarregaPropostaPme(codigo);
        QVERIFY(p);
        for (const QString& t : {p->administradora, p->status, p->regiao, p->canalVenda, p->origemVenda,
                                 p->produtor, p->formaPagto, p->filialNome})
            QVERIFY2(t.isEmpty(), qPrintable(t));
        // A missing branch gives code 0, and a negative reimbursement gives 0.
        QCOMPARE(p->filial, 0);
        QCOMPARE(p->reembolso, 0);
        // A negative amount gives an empty optional, the same as a zero amount.
        QVERIFY(!p->vlrComissionado);
        QVERIFY(!p->efetivacao.isValid());
        QVERIFY(!p->pgto1a.isValid());
        // Neither the placeholder row nor another line loads.
        QVERIFY(!CarregaPropostaPme(0));
        // The placeholder code 0 and a proposal of another line both give an empty optional.
        QVERIFY(
            !CarregaPropostaPme(conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'P150'"))));
    }

    // Loads P300 and then empties the grid with a search that finds nothing, so the double click
    // has no row to load.
    void duploCliqueNaGradeVazia() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("P300"));
        const int codigo = f.codigoAtual();
        // Searching by proposal with a number that does not exist gives zero rows.
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(QStringLiteral("NADA"));
        f.PesquisaSeguro();
        QCOMPARE(f.seguros()->rowCount(), 0);
        f.PageControl1->setCurrentWidget(f.t1);
        // A double click with no row still switches to the company tab and empties the panel.
        f.DBGrid1DblClick();
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QVERIFY(f.ednomeS->text().isEmpty());
        // An emptied lives field shows "0", not an empty string.
        QCOMPARE(f.ed18->text(), QStringLiteral("0"));
        QCOMPARE(f.historico()->rowCount(), 0);
        // The code stays as it was, so delete and the branch rules still see the last loaded
        // proposal.
        QCOMPARE(f.codigoAtual(), codigo); // emptying the panel keeps the code
    }

    // --- Access and states ------------------------------------------------------------------------------

    void permissoes_data() {
        // Each row gives a pme level and whether it allows editing; only "5" does.
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("edita");
        // The data tag is the level itself.
        QTest::newRow("5") << "5" << true;
        for (const char* n : {"0", "1", "2", "3", "4"})
            QTest::newRow(n) << QString::fromLatin1(n) << false;
        QTest::newRow("vazio") << "" << false;
    }
    void permissoes() {
        QFETCH(QString, nivel);
        QFETCH(bool, edita);
        // The level is written before the form is built, because the buttons are checked right
        // after construction.
        defineNivel("DORA", nivel.toLatin1().constData());
        // A separate session, so DORA's checks do not change the shared m_ctx.
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("DORA"));
        RoteiroTeste roteiro;
        // Built with DORA's session, so the form takes her level.
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        // New, edit and delete follow the level; report, the exit button and the history note stay
        // open to every level.
        QCOMPARE(f.btnovo->isEnabled(), edita);
        QCOMPARE(f.btalterar->isEnabled(), edita);
        QCOMPARE(f.btexcluir->isEnabled(), edita);
        QVERIFY(f.btrelatorio->isEnabled());
        QVERIFY(!f.btgravar->isEnabled());
        QVERIFY(!f.P_dadosS->isEnabled());
        QCOMPARE(f.btcancelar->text(), QStringLiteral("Sair"));
        QVERIFY(f.BitBtn4->isEnabled());
        // The history note is open to every level.
        QVERIFY(f.BitBtn2->isEnabled());
        // An editing user: Alterar enters edit mode and turns the exit button into Cancelar;
        // clicking it leaves edit mode, brings the commands back and empties the panel.
        if (edita) {
            // After an edit ends the commands come back.
            carrega(f, QStringLiteral("P300"));
            // Alterar works on the proposal that carrega just loaded.
            f.Alterar();
            QVERIFY(f.modo()->emEdicao());
            QVERIFY(f.btgravar->isEnabled());
            QVERIFY(!f.btnovo->isEnabled() && !f.btrelatorio->isEnabled());
            QVERIFY(f.BitBtn4->isEnabled());
            QCOMPARE(f.btcancelar->text(), QStringLiteral("Cancelar"));
            // Cancelar ends edit mode without saving.
            f.btcancelar->click();
            QVERIFY(!f.modo()->emEdicao());
            QVERIFY(f.btnovo->isEnabled() && f.btalterar->isEnabled() && f.btexcluir->isEnabled());
            QVERIFY(f.ednomeS->text().isEmpty()); // Cancelar empties the panel
        } else {
            // Read-only: "Sair" of the company tab empties the panel instead of closing.
            mostra(f);
            carrega(f, QStringLiteral("P300"));
            f.btcancelar->click();
            QVERIFY(f.isVisible());
            QVERIFY(f.ednomeS->text().isEmpty());
        }
    }

    // With no proposal loaded the code label shows six zeros, and every command that needs a
    // proposal shows the same message instead of acting.
    void semPropostaCarregada() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // Code 0 formatted to six digits.
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("000000"));
        // Alterar is refused with an information box and edit mode is not entered.
        f.Alterar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QVERIFY(!f.modo()->emEdicao());
        // The delete button asks for a proposal the same way, so the count of boxes becomes 2.
        f.btexcluir->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QCOMPARE(f.PageControl1->currentWidget(), f.t1);
        const int notas = conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros"));
        f.edobservacao->setText(QStringLiteral("NOTA SEM PROPOSTA"));
        f.medataobs->setText(QStringLiteral("01/02/2024"));
        f.mehoraobs->setText(QStringLiteral("1030"));
        // The history note button also needs a proposal: a third box, and no note is written.
        f.BitBtn2->click();
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        // The note count is unchanged, so the refused note wrote nothing.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros")), notas);
    }

    // --- Delete -------------------------------------------------------------------------------------------

    void excluiContratoComParcelasAbertas() {
        // Builds a proposal with rows in the two link tables, a history note and installments, to
        // check which rows a delete removes.
        const int codigo = inserePropostaEmp(QStringLiteral("EXC1"), m_estrela, {{"apolice", "APE1"}});
        // Link rows keyed by the proposal code; the delete must remove them.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, 50, 'P')"),
            {codigo});
        Sql::executa(QStringLiteral(
                         "INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, 50, 51)"),
                     {codigo});
        Sql::executa(
            QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico) VALUES "
                           "(?, '2024-01-01', '1000', 'ANA', 'NOTA')"),
            {codigo});
        // Open installments, and a received one of another policy of the same proposal number.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, emissao, vencto, valor, parc) "
                           "VALUES (2, 'OU', 'EXC1', 'APE1', '2024-01-01', '2024-02-01', 100, 1), "
                           "(2, 'OU', 'EXC1', 'APE1', '2024-01-01', '2024-03-01', 100, 2)"));
        // A paid installment with the same document number but another policy in nf; it does not
        // block the delete because it is not this proposal's policy.
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, emissao, vencto, valor, pgto, "
                           "parc) VALUES (2, 'OU', 'EXC1', 'OUTRA', '2024-01-01', '2024-02-01', 100, "
                           "'2024-02-01', 1)"));
        // The audit row count before the delete, so the test can check that exactly one row is
        // added.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));

        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("EXC1"));
        // "No" keeps everything.
        roteiro.responde(Mensagens::Nao);
        f.btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
        // The question defaults to No, so pressing Enter does not delete.
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);

        // With Yes the proposal and its link rows go.
        roteiro.responde(Mensagens::Sim);
        f.btexcluir->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 0);
        // Both link tables are emptied for this code.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {codigo}),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {codigo}),
                 0);
        // Notes, the company, and the installments stay.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {codigo}),
                 1);
        // The company stays, since other proposals may point at it.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo = ?"), {m_estrela}),
                 1);
        // Two open and one paid installment stay: the delete does not touch docreceber.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'EXC1'")), 3);
        // One audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros + 1);
        // The audit row is found by routine, operation "E" and the proposal number at the start of
        // obs.
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT operador, rotina, operacao, historico, favorecido, valor, obs FROM rastro "
                           "WHERE rotina = 'EMPRESARIAL' AND operacao = 'E' AND obs LIKE 'EXC1 %'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ANA"));
        // The history column holds the company name and the insurer's trade name, separated by a
        // space.
        QCOMPARE(q.value(3).toString(), QStringLiteral("PADARIA ESTRELA LTDA BRADESCO"));
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toDouble(), 1000.0);
        // The audit value is the default commissioned amount 1000.0; obs holds the proposal
        // number, a space and the CNPJ digits.
        QCOMPARE(q.value(6).toString(), QStringLiteral("EXC1 ") + kCnpjEstrela);
        // Nothing stored is loaded any more.
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("000000"));
        // After the delete the form keeps no code, so delete and edit are refused again.
        QCOMPARE(f.codigoAtual(), 0);
        QVERIFY(f.ednomeS->text().isEmpty());
        QCOMPARE(f.historico()->rowCount(), 0);
        // Clears the recorded boxes, so the count that follows covers only this delete and edit.
        roteiro.limpa();
        f.btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        f.Alterar();
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(!f.modo()->emEdicao());
    }

    // Each row gives the proposal's policy and the nf of a paid installment that must block the
    // delete.
    void parcelaRecebidaImpedeExclusao_data() {
        QTest::addColumn<QString>("apolice");
        QTest::addColumn<QString>("nf");
        // With a policy, a paid installment whose nf equals the policy blocks the delete.
        QTest::newRow("com apólice") << "APP1"
                                     << "APP1";
        // A null policy leaves the column out of the insert, and a paid installment with an empty
        // nf still counts as this proposal's.
        QTest::newRow("sem apólice (nula)") << QString() << "";
    }
    void parcelaRecebidaImpedeExclusao() {
        QFETCH(QString, apolice);
        QFETCH(QString, nf);
        // The tag "com apólice" starts with 'c' and gives PAGA1; the other tag gives PAGA2, so the
        // rows do not share a proposal.
        const QString numero = QStringLiteral("PAGA%1").arg(QTest::currentDataTag()[0] == 'c' ? 1 : 2);
        QVariantMap extra;
        // A null apolice is kept out of the insert, so the column keeps its table default.
        if (!apolice.isNull())
            extra.insert(QStringLiteral("apolice"), apolice);
        // The paid installment matches by proposal number (doc) and by nf.
        const int codigo = inserePropostaEmp(numero, m_estrela, extra);
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, nf, emissao, vencto, valor, pgto, "
                           "parc) VALUES (2, 'OU', ?, ?, '2024-01-01', '2024-02-01', 100, '2024-02-03', 1)"),
            {numero, nf});
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        // The check function gives the same answer the form acts on, before any form exists.
        QCOMPARE(VerificaExclusaoPme(codigo), SituacaoExclusaoPme::ParcelaRecebida);

        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, numero);
        // Also after Cancelar has emptied the panel, the stored contract is what counts.
        f.Alterar();
        // Cancelar empties the panel but keeps the code, so the next delete still checks the
        // stored contract.
        f.btcancelar->click();
        QVERIFY(f.edproposta->text().isEmpty());
        f.btexcluir->click();
        // Only this warning is shown; the delete question is never asked.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Cliente com Proposta/Apólice já Paga")});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
        QCOMPARE(f.codigoAtual(), codigo);
        // The function refuses too.
        QCOMPARE(ExcluiPropostaPme(codigo, m_ctx), SituacaoExclusaoPme::ParcelaRecebida);
        // Calling the delete function directly also leaves the row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);
    }

    // The proposal has a link row, so a delete that fails halfway would show whether the link
    // delete is undone.
    void exclusaoEmUmaTransacao() {
        const int codigo = inserePropostaEmp(QStringLiteral("EXC2"), m_estrela);
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, 60, 'P')"),
            {codigo});
        // SIGNAL with SQLSTATE '45000' raises an error on every delete from seguros; cleanup drops
        // the trigger after this test.
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_falha_exclusao BEFORE DELETE ON seguros FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'"));
        // The audit row count must stay the same, so the audit insert is part of the failed
        // delete.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        carrega(f, QStringLiteral("EXC2"));
        roteiro.responde(Mensagens::Sim);
        // The question is answered Yes so the delete runs and meets the trigger.
        f.btexcluir->click();
        // The database error text reaches the box.
        QVERIFY(roteiro.ultimoTexto().contains(QStringLiteral("falha provocada")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {codigo}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
        // After a failed delete the proposal stays loaded and shown.
        QCOMPARE(f.codigoAtual(), codigo); // still loaded
        QVERIFY(!f.ednomeS->text().isEmpty());
        // The placeholder row is never deleted.
        QCOMPARE(ExcluiPropostaPme(0, m_ctx), SituacaoExclusaoPme::SemRegistro);
    }

    // --- Field rules ------------------------------------------------------------------------------------

    void regrasDeCadastro_data() {
        // Each row names a combo by its object name, the text typed and the expected message; an
        // empty message means the value is accepted with no box.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "NAO EXISTE"
                                    << "Seguradora não Cadastrada!";
        // "N/I" is the name of the placeholder row 0, which the rule refuses like an unknown
        // insurer.
        QTest::newRow("seguradora N/I, a linha 0") << "cbseguradora"
                                                   << "N/I"
                                                   << "Seguradora não Cadastrada!";
        QTest::newRow("seguradora ok") << "cbseguradora"
                                       << "BRADESCO"
                                       << "";
        QTest::newRow("administradora inativa") << "cbadministradora"
                                                << "ADM ANTIGA"
                                                << "Administradora não Cadastrada!";
        QTest::newRow("administradora ok") << "cbadministradora"
                                           << "ADM BENEFICIOS"
                                           << "";
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "NINGUEM"
                                  << "Vendedor não Cadastrado!";
        // CARLOS is not in the seller list, his function being administrative, but he is in the
        // registry and the rule accepts him.
        QTest::newRow("vendedor fora da lista") << "cbvendedor"
                                                << "CARLOS"
                                                << "";
        QTest::newRow("região inativa") << "cbregiao"
                                        << "INTERIOR"
                                        << "Região não Cadastrado!";
        QTest::newRow("região ok") << "cbregiao"
                                   << "CAPITAL"
                                   << "";
        QTest::newRow("canal inativo") << "cbcanalvenda"
                                       << "TELEVENDAS"
                                       << "Canal da Venda não Cadastrado!";
        QTest::newRow("origem inativa") << "cborigemvenda"
                                        << "FEIRA"
                                        << "Origem da Venda não Cadastrado!";
        // An origin active in the registry is accepted.
        QTest::newRow("origem ok") << "cborigemvenda"
                                   << "PROSPECÇÃO"
                                   << "";
        QTest::newRow("forma de pagamento") << "cbformapagto"
                                            << "PIX"
                                            << "Forma de Pagamento não Localizado";
        QTest::newRow("forma de pagamento ok") << "cbformapagto"
                                               << "CHEQUE"
                                               << "";
        // An empty field is accepted; the required-field check happens only on save.
        QTest::newRow("vazio passa") << "cbregiao"
                                     << ""
                                     << "";
    }
    void regrasDeCadastro() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // The company tab is made current, the tab the rules work on.
        f.PageControl1->setCurrentWidget(f.t2);
        // Maps the object names in the data to the form's combo pointers; QVERIFY on the lookup
        // fails the row if a name is not found.
        QMap<QString, QComboBox*> combos{
            {"cbseguradora", f.cbseguradora}, {"cbadministradora", f.cbadministradora},
            {"cbvendedor", f.cbvendedor},     {"cbregiao", f.cbregiao},
            {"cbcanalvenda", f.cbcanalvenda}, {"cborigemvenda", f.cborigemvenda},
            {"cbformapagto", f.cbformapagto}};
        QComboBox* c = combos.value(campo);
        QVERIFY(c);
        c->setEditText(valor);
        // The leave rules are called directly instead of through focus changes, so each row checks
        // only the rule and its message.
        QMap<QString, std::function<bool()>> regras{
            {"cbseguradora", [&f] { return f.saiSeguradora(); }},
            {"cbadministradora", [&f] { return f.saiAdministradora(); }},
            {"cbvendedor", [&f] { return f.saiVendedor(); }},
            {"cbregiao", [&f] { return f.saiRegiao(); }},
            {"cbcanalvenda", [&f] { return f.saiCanalVenda(); }},
            {"cborigemvenda", [&f] { return f.saiOrigemVenda(); }},
            {"cbformapagto", [&f] { return f.saiFormaPagto(); }}};
        // Each rule returns whether the value was accepted.
        const bool aceito = regras.value(campo)();
        QCOMPARE(aceito, mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
        } else {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        }
    }

    // Checks the contents of each list right after construction, then how the insurer fills the
    // product list.
    void listasDoFormulario() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        const auto itens = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // Producers: active ones with "VEND" in their function; "Produtor" sorted, "Repasse" as stored.
        QCOMPARE(itens(f.cbvendedor), (QStringList{"BRUNO", "JOAO", "MARIA"}));
        // The producer list has the same people in stored order: JOAO 7, MARIA 8, BRUNO 11.
        QCOMPARE(itens(f.cbprodutor), (QStringList{"JOAO", "MARIA", "BRUNO"}));
        QCOMPARE(itens(f.cbregiao), QStringList{"CAPITAL"});
        QCOMPARE(itens(f.cbadministradora), QStringList{"ADM BENEFICIOS"});
        QVERIFY(!itens(f.cbstatus).contains(QStringLiteral("13-ENTREVISTA MÉDICA")));
        QCOMPARE(itens(f.cbstatus).first(), QStringLiteral("01-AGUARDANDO RETORNO PROCESSO"));
        QVERIFY(itens(f.cbseguradora).contains(QStringLiteral("AMIL DENTAL")));
        // The placeholder insurer "N/I" is kept out of the list.
        QVERIFY(!itens(f.cbseguradora).contains(QStringLiteral("N/I"))); // the placeholder row 0
        QCOMPARE(itens(f.cbestadoS).first(), QStringLiteral("AC"));
        QCOMPARE(itens(f.cbrede), (QStringList{"HOSPITALAR", "AMBULATÓRIO E HOSPITALAR"}));
        QCOMPARE(itens(f.cbacomodacao), (QStringList{"ENFERMARIA", "APARTAMENTO", "MIXTO"}));
        // The first item is skipped; the six profile texts follow in order.
        QCOMPARE(itens(f.cbperfil).mid(1),
                 (QStringList{"FUNCIONÁRIOS", "SÓCIOS E DIRETORES", "ESTAGIÁRIOS", "MENOR APRENDIZ",
                              "TRABALHADORES TEMPORÁRIOS", "ADM PJ CONTRATANTE"}));
        // The insurer fills the product list with its active company products; the typed product stays.
        f.cbproduto->setEditText(QStringLiteral("PME MASTER"));
        // Leaving the insurer refills the product list and keeps the product already typed.
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        QVERIFY(f.saiSeguradora());
        // Insurer 2's active products of type "01": EMPRESA BASICO and PME MASTER. PME ANTIGO is
        // inactive, INDIVIDUAL TOP is of type "02" and AMIL 400 belongs to insurer 12.
        QCOMPARE(itens(f.cbproduto), (QStringList{"EMPRESA BASICO", "PME MASTER"}));
        QCOMPARE(f.cbproduto->currentText(), QStringLiteral("PME MASTER"));
        QVERIFY(f.saiProduto());
        // Each excluded product is refused by the product rule with the same message.
        for (const char* outro : {"PME ANTIGO", "INDIVIDUAL TOP", "AMIL 400"}) {
            roteiro.limpa();
            f.cbproduto->setEditText(QString::fromUtf8(outro));
            QVERIFY(!f.saiProduto());
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Produto não Cadastrado!")});
        }
    }

    // The policy rule refuses a policy equal to the proposal, and accepts another number or two
    // empty fields.
    void apoliceEDatas() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // The same number in both fields is refused when leaving the policy field.
        f.edproposta->setText(QStringLiteral("123"));
        f.edapolice->setText(QStringLiteral("123"));
        QVERIFY(!f.saiApolice());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Apólice não pode ser Igual a Proposta!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        f.edapolice->setText(QStringLiteral("1234"));
        QVERIFY(f.saiApolice());
        // Both empty: the policy is not yet known, so the rule accepts.
        f.edapolice->clear();
        f.edproposta->clear();
        QVERIFY(f.saiApolice());

        // The comparison function treats two null strings as different.
        QVERIFY(!ApoliceIgualProposta(QString(), QString()));
        QVERIFY(ApoliceIgualProposta("A1", "A1"));
    }

    // Each row gives production and effective dates, the expected message, and whether it is a
    // warning or an error.
    void efetivacao_data() {
        QTest::addColumn<QString>("producao");
        QTest::addColumn<QString>("efetivacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("aviso");
        // An effective date before production: a warning box and the field refused.
        QTest::newRow("anterior") << "10/02/2024"
                                  << "09/02/2024"
                                  << "Data da Efetivação Inferior à Data da Produção!!" << true;
        QTest::newRow("igual") << "10/02/2024"
                               << "10/02/2024"
                               << "" << false;
        QTest::newRow("posterior") << "10/02/2024"
                                   << "01/03/2024"
                                   << "" << false;
        // A blank effective date mask is accepted, since the date may not be known yet.
        QTest::newRow("vigência vazia") << "10/02/2024"
                                        << "  /  /    "
                                        << "" << false;
        // An empty or impossible production date (31/02) gives an error before the two dates are
        // compared.
        QTest::newRow("produção vazia") << "  /  /    "
                                        << "01/03/2024"
                                        << "Data Inválida!" << false;
        QTest::newRow("produção impossível") << "31/02/2024"
                                             << "01/03/2024"
                                             << "Data Inválida!" << false;
    }
    void efetivacao() {
        QFETCH(QString, producao);
        QFETCH(QString, efetivacao);
        QFETCH(QString, mensagem);
        QFETCH(bool, aviso);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        f.meproducao->setText(producao);
        f.meefetivacao->setText(efetivacao);
        // saiEfetivacao returns true only when no message is expected.
        QCOMPARE(f.saiEfetivacao(), mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            // The icon separates the order warning from the invalid-date error.
            QCOMPARE(roteiro.pedidos().last().icone,
                     aviso ? Mensagens::Icone::Aviso : Mensagens::Icone::Erro);
        }
    }

    // Enter and Tab go through the company panel in the order its fields stand on the screen, the payment
    // form, channel and origin included, and only then to "Gravar".
    void focoNaOrdemDaTela_data() {
        // The same walk is run with Enter and with Tab.
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focoNaOrdemDaTela() {
        QFETCH(int, tecla);
        // Another test may have left ANA without editing rights; the walk needs edit mode.
        defineNivel("ANA", "5");
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("P300"));
        f.Alterar();
        // Presses the key from the CNPJ field and records every widget of the panel that focus
        // reaches, in order.
        const QList<QWidget*> percurso = PercursoDoFoco(f.mecgc, tecla, f.P_dadosS);
        // The walk over the stored values of P300 must raise no box.
        QCOMPARE(roteiro.textos(), QStringList());
        // No field of the panel is skipped but "Repasse", which only an AMIL proposal enters.
        for (QWidget* w : ControlesComFoco(f.P_dadosS))
            QVERIFY2(w == f.cbprodutor || percurso.contains(w),
                     qPrintable(NomesDosControles({w}).join(QString()) + QLatin1Char(' ') +
                                w->property("text").toString()));
        // Lists the steps that go against the on-screen order of the fields.
        const QStringList fora = PassosForaDaOrdem(percurso);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
        // Lets the last focus change finish before focus is read.
        QCoreApplication::processEvents();
        // The walk ends on the origin, and the next key takes focus to Gravar.
        QCOMPARE(percurso.last(), static_cast<QWidget*>(f.cborigemvenda));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.btgravar));
        f.btcancelar->click();
    }

    // The rules are wired to leaving the fields.
    void regrasAoSairDosCampos() {
        // Needs edit mode, so ANA is given level "5" again.
        defineNivel("ANA", "5");
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("P300"));
        f.Alterar();
        // An impossible effective date, then one before the production date.
        f.meproducao->setText(QStringLiteral("10/02/2024"));
        // Focus and Return are sent as a user would, so the rule runs through the key handling and
        // not by a direct call.
        f.meefetivacao->setFocus();
        f.meefetivacao->setText(QStringLiteral("31/02/2024"));
        // Return with an impossible date: an error box, and focus stays on the field.
        QTest::keyClick(f.meefetivacao, Qt::Key_Return);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        QCOMPARE(QApplication::focusWidget(), f.meefetivacao);
        // A valid date before the production date gives the order warning, and focus again stays.
        f.meefetivacao->setText(QStringLiteral("01/02/2024"));
        QTest::keyClick(f.meefetivacao, Qt::Key_Return);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data da Efetivação Inferior à Data da Produção!!"));
        QCOMPARE(QApplication::focusWidget(), f.meefetivacao);
        // Equal to production: accepted, and focus moves on to the seller.
        f.meefetivacao->setText(QStringLiteral("10/02/2024"));
        QTest::keyClick(f.meefetivacao, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.cbvendedor);
        // Lives and reimbursement left empty come back as "0"; amounts are formatted.
        f.ed33->setFocus();
        // An empty lives field becomes "0" when focus leaves it.
        f.ed33->clear();
        QTest::keyClick(f.ed33, Qt::Key_Tab);
        QCOMPARE(f.ed33->text(), QStringLiteral("0"));
        f.edreembolso->setFocus();
        f.edreembolso->clear();
        QTest::keyClick(f.edreembolso, Qt::Key_Tab);
        QCOMPARE(f.edreembolso->text(), QStringLiteral("0"));
        // Lives and reimbursement are taken as typed or refused, never cut down to their digits.
        for (const auto& [campo, rotulo, digitado] :
             {std::tuple{f.ed18, "Até 18 anos", "7x5"}, std::tuple{f.ed59, "59 a diante", "-2"},
              std::tuple{f.edreembolso, "Reembolso", "-2"}, std::tuple{f.edreembolso, "Reembolso", "ab"}}) {
            // Each tuple gives a field, the label used in its message and the text typed; "7x5",
            // "-2" and "ab" are refused whole rather than reduced to their digits.
            campo->setFocus();
            campo->clear();
            // Typed key by key, so whatever the field filters is tested.
            QTest::keyClicks(campo, QString::fromUtf8(digitado));
            QTest::keyClick(campo, Qt::Key_Tab);
            // The message is built from the typed text and the field's label.
            QCOMPARE(roteiro.ultimoTexto(),
                     MensagemInteiroInvalido(QString::fromUtf8(digitado), QString::fromUtf8(rotulo)));
            QCOMPARE(QApplication::focusWidget(), campo);
            // Resets the field to a valid value so leaving it does not raise the message again.
            campo->setText(QStringLiteral("0"));
        }
        f.edvlr1a->setFocus();
        // "1200,5" is formatted as "1.200,50": thousands dot and two decimals.
        f.edvlr1a->setText(QStringLiteral("1200,5"));
        QTest::keyClick(f.edvlr1a, Qt::Key_Tab);
        QCOMPARE(f.edvlr1a->text(), QStringLiteral("1.200,50"));
        // Entering an empty city gives the default city and state; leaving it drops the accents.
        f.edcidadeS->clear();
        // An empty state with an empty city makes entering the city fill both defaults.
        f.cbestadoS->setEditText(QString());
        f.edcidadeS->setFocus();
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(f.cbestadoS->currentText(), QStringLiteral("MA"));
        // The text is selected after a short delay, so the test waits before reading the
        // selection.
        QTest::qWait(1);
        QCOMPARE(f.edcidadeS->selectedText(), QStringLiteral("RAV IRUZ"));
        // Leaving the city drops the accents: "SÃO LUÍS" becomes "SAO LUIS".
        f.edcidadeS->setText(QStringLiteral("SÃO LUÍS"));
        QTest::keyClick(f.edcidadeS, Qt::Key_Tab);
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("SAO LUIS"));
        f.btcancelar->click();
    }

    // Each row gives an insurer name and whether a producer (Repasse) may be kept for it.
    void repasseSoParaAmil_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<bool>("permitido");
        // AMIL and AMIL DENTAL allow a producer.
        QTest::newRow("AMIL") << "AMIL" << true;
        QTest::newRow("AMIL DENTAL") << "AMIL DENTAL" << true;
        // AMIGO shares the first letters with AMIL but is refused.
        QTest::newRow("AMIGO") << "AMIGO" << false;
        QTest::newRow("BRADESCO") << "BRADESCO" << false;
        // No insurer means no producer.
        QTest::newRow("vazia") << "" << false;
        // The comparison is case sensitive: "amil" is refused.
        QTest::newRow("minúsculas") << "amil" << false;
    }
    void repasseSoParaAmil() {
        QFETCH(QString, seguradora);
        QFETCH(bool, permitido);
        QCOMPARE(RepassePermitido(seguradora), permitido);
        // The lowercase row stops after the function check.
        if (seguradora != seguradora.toUpper())
            return; // the form's fields take capitals only
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        f.cbseguradora->setEditText(seguradora);
        f.cbprodutor->setEditText(QStringLiteral("BRUNO"));
        // The proposal read from the screen keeps the producer only where the insurer allows it.
        QCOMPARE(f.propostaDaTela().produtor, permitido ? QStringLiteral("BRUNO") : QString());
    }

    void repassePuladoNoFormulario() {
        // The walk needs edit mode after Novo.
        defineNivel("ANA", "5");
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        mostra(f);
        // Novo opens a new proposal.
        f.Novo();
        // ANA has several active branches, so Novo waits for a choice; taking row 0 lets the save
        // rules run.
        f.DBGrid5DblClick(0);
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f.cbprodutor->setEditText(QStringLiteral("BRUNO"));
        // Leaving a non-AMIL insurer clears the producer.
        QVERIFY(f.saiSeguradora());
        QVERIFY(f.cbprodutor->currentText().isEmpty()); // a non-AMIL insurer keeps no Repasse
        f.cbvendedor->setFocus();
        // Tab from the seller skips the producer and goes to the status.
        QTest::keyClick(f.cbvendedor, Qt::Key_Tab);
        // QTRY_COMPARE waits, since the skip moves focus after the key is handled.
        QTRY_COMPARE(QApplication::focusWidget(), f.cbstatus);
        f.cbseguradora->setEditText(QStringLiteral("AMIL"));
        QVERIFY(f.saiSeguradora());
        f.cbvendedor->setFocus();
        QTest::keyClick(f.cbvendedor, Qt::Key_Tab);
        // After switching to AMIL, Tab from the seller lands on the producer; the wait lets the
        // focus change finish.
        QTest::qWait(5);
        QCOMPARE(QApplication::focusWidget(), f.cbprodutor);
        // An unknown producer is refused.
        f.cbprodutor->setEditText(QStringLiteral("NINGUEM"));
        QVERIFY(!f.saiRepasse());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Produtor não Cadastrado!"));
        f.btcancelar->click();
    }

    // Leaving the CNPJ field fills the company from the registry, only when the name field is
    // still empty.
    void cnpjConhecidoPreencheEmpresa() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // A known, valid CNPJ with an empty name fills name, address, phones and contact.
        f.mecgc->setText(kCnpjEstrela);
        QVERIFY(f.saiCnpj());
        QCOMPARE(f.ednomeS->text(), QStringLiteral("PADARIA ESTRELA LTDA"));
        QCOMPARE(f.edenderecoS->text(), QStringLiteral("RUA A, 1"));
        QCOMPARE(Digitos(f.mefone1S->text()), QStringLiteral("98999990000"));
        QCOMPARE(f.EdContatoS->text(), QStringLiteral("MARCOS"));
        // With a name already typed nothing is looked up.
        f.ednomeS->setText(QStringLiteral("OUTRO NOME"));
        // The cleared address stays empty, showing the lookup did not run.
        f.edenderecoS->clear();
        QVERIFY(f.saiCnpj());
        QCOMPARE(f.ednomeS->text(), QStringLiteral("OUTRO NOME"));
        QVERIFY(f.edenderecoS->text().isEmpty());
        QCOMPARE(roteiro.quantidade(), 0);
        // An unknown but valid CNPJ leaves the fields alone.
        f.ednomeS->clear();
        // A valid CNPJ with no company in the registry is accepted and fills nothing.
        f.mecgc->setText(QStringLiteral("11222333000262"));
        QVERIFY(ValidaCNPJ(QStringLiteral("11222333000262")));
        QVERIFY(f.saiCnpj());
        QVERIFY(f.ednomeS->text().isEmpty());
        // Wrong check digits: the question; "No" refuses, "Yes" keeps the number.
        f.mecgc->setText(QStringLiteral("11222333000182"));
        // A CNPJ with wrong check digits asks whether to go on; No refuses the field.
        roteiro.responde(Mensagens::Nao);
        QVERIFY(!f.saiCnpj());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Prosseguir?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("C.N.P.J. inválido"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
        // Yes accepts the number as typed and still fills nothing.
        roteiro.responde(Mensagens::Sim);
        QVERIFY(f.saiCnpj());
        QCOMPARE(Digitos(f.mecgc->text()), QStringLiteral("11222333000182"));
        QVERIFY(f.ednomeS->text().isEmpty());
    }

    // --- Branch choice ----------------------------------------------------------------------------------

    void novoComUmaFilialAtivaTomaNaHora() {
        // BETO has rows for branches 2 and 4, and 4 is inactive, so one active branch is left.
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("BETO"));
        // The session starts on the inactive branch 4.
        ctx.defineFilial(4, QStringLiteral("FILIAL FECHADA"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        // With one active branch Novo takes it at once, shows no box and makes it the session's
        // branch.
        f.Novo();
        QVERIFY(!f.filialPendente());
        QVERIFY(f.gbfiliais->isHidden());
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE"));
        QCOMPARE(ctx.filial(), 2);
        QCOMPARE(ctx.filialNome(), QStringLiteral("FILIAL NORTE"));
        // Cancelar keeps the branch that became current.
        f.btcancelar->click();
        // Cancelar leaves the session on branch 2 and empties the branch label.
        QCOMPARE(ctx.filial(), 2);
        QVERIFY(f.lbfilial->text().isEmpty());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // ANA has three active branches, so Novo shows the box and waits for a choice.
    void novoComVariasFiliaisMostraACaixa() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        // Novo only shows the box; nothing is chosen yet.
        f.Novo();
        QVERIFY(f.filialPendente());
        QVERIFY(!f.gbfiliais->isHidden());
        QCOMPARE(f.gbfiliais->title(), QStringLiteral("Filais"));
        // The box position is part of the form layout being checked.
        QCOMPARE(f.gbfiliais->x(), 16);
        // Active branches of the user, by trade name.
        auto* m = f.DBGrid5->model();
        // The three active branches of ANA; branch 4 is inactive and left out.
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Filial"));
        QStringList nomes;
        for (int r = 0; r < m->rowCount(); ++r)
            nomes << m->index(r, 1).data().toString();
        // Sorted by trade name.
        QCOMPARE(nomes, (QStringList{"FILIAL NORTE", "FILIAL SUL", "MATRIZ"}));
        QCOMPARE(m_ctx.filial(), 1); // nothing chosen yet

        // Gravar before a branch is chosen: refused, the box shown again, nothing written.
        preencheNova(f, QStringLiteral("FIL1"));
        // Row count before the refused save.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM seguros"));
        // The box is hidden by hand to check that a refused save shows it again.
        f.gbfiliais->hide();
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(!f.gbfiliais->isHidden());
        QVERIFY(f.filialPendente());
        QVERIFY(f.modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), antes);

        // A double click takes the branch: it becomes the session's branch.
        f.DBGrid5DblClick(1);
        // Taking row 1 (FILIAL SUL, code 3) ends the wait, hides the box and changes the shared
        // session; cleanup returns m_ctx to branch 1.
        QVERIFY(!f.filialPendente());
        QVERIFY(f.gbfiliais->isHidden());
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL SUL"));
        // The session's branch becomes the one chosen.
        QCOMPARE(m_ctx.filial(), 3);
        QCOMPARE(m_ctx.filialNome(), QStringLiteral("FILIAL SUL"));
        f.btgravar->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), antes + 1);
        // The stored proposal carries branch 3, the one chosen.
        QCOMPARE(conta(QStringLiteral("SELECT empresa FROM seguros WHERE proposta = 'FIL1'")), 3);
    }

    // F10 in an edit field reopens the branch choice for a loaded proposal.
    void f10EscolheAFilialDeNovo() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, m_ctx);
        mostra(f);
        // P100 is stored with branch 1, MATRIZ.
        carrega(f, QStringLiteral("P100"));
        QCOMPARE(f.lbfilial->text(), QStringLiteral("MATRIZ"));
        f.Alterar();
        f.edproposta->setFocus();
        // F10 from the proposal field opens the choice and puts focus on the branch grid.
        QTest::keyClick(f.edproposta, Qt::Key_F10);
        QVERIFY(f.filialPendente());
        QCOMPARE(QApplication::focusWidget(), f.DBGrid5);
        // Row 0 is FILIAL NORTE, code 2; after the choice focus goes back to the CNPJ field.
        f.DBGrid5DblClick(0);
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE"));
        // Focus returns to the first field of the panel.
        QCOMPARE(QApplication::focusWidget(), f.mecgc);
        QCOMPARE(f.propostaDaTela().filial, 2);
        // F10 in a field outside the thirteen does nothing.
        f.edbairroS->setFocus();
        // F10 from the neighbourhood field does nothing.
        QTest::keyClick(f.edbairroS, Qt::Key_F10);
        QVERIFY(!f.filialPendente());
        f.btcancelar->click();
    }

    // CAIO has no branch rows, so the box opens empty.
    void usuarioSemFilialVeCaixaVazia() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("CAIO"));
        // Level "5" lets CAIO start a new proposal; the level is set back to "1" at the end.
        defineNivel("CAIO", "5");
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        f.Novo();
        QVERIFY(f.filialPendente());
        QCOMPARE(f.DBGrid5->model()->rowCount(), 0);
        // A double click with no rows takes nothing, and the choice stays pending.
        f.DBGrid5DblClick(0); // nothing to take
        QVERIFY(f.filialPendente());
        // Gravar is refused while the branch is pending.
        f.btgravar->click();
        QVERIFY(f.filialPendente());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione a Filial da Proposta"));
        // Cancelar ends the wait and hides the box.
        f.btcancelar->click();
        QVERIFY(!f.filialPendente());
        QVERIFY(f.gbfiliais->isHidden());
        // Runs only if every check above passed, since a failed check returns early.
        defineNivel("CAIO", "1");
    }

    // --- Save through the form ----------------------------------------------------------------------------

    void gravarNovoEAlterar() {
        // BETO has one active branch, so Novo takes it and Gravar needs no choice.
        ContextoSessao ctx;
        // A fresh session, so the shared m_ctx keeps user ANA.
        ctx.defineUsuario(QStringLiteral("BETO"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        f.Novo();
        preencheNova(f, QStringLiteral("GRV1"));
        // The insurer is BRADESCO, so the producer is left out and column produtor is stored as 0.
        f.cbprodutor->setEditText(QStringLiteral("BRUNO")); // not an AMIL insurer: not stored
        f.cbperfil->setCurrentIndex(f.cbperfil->findText(QStringLiteral("MENOR APRENDIZ")));
        // The 100 to 199 range is stored as tipoSPG "3"; the MENOR APRENDIZ profile as "M".
        f.rb100a199->setChecked(true);
        f.chsocios->setChecked(true);
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        const int codigo = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'GRV1'"));
        QVERIFY(codigo > 0);
        QCOMPARE(f.codigoAtual(), codigo);
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')));
        QVERIFY(!f.modo()->emEdicao());
        QVERIFY(!f.P_dadosS->isEnabled());
        // Saving a new proposal adds one history row.
        QCOMPARE(f.historico()->rowCount(), 1);
        {
            // Reads the stored row: line "01", branch 2, producer 0, profile "M", SPG "3",
            // partners "S", employees "N", v23 4, amount 1500 and operator BETO.
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT tipo, empresa, produtor, perfil, tipoSPG, cat_socios, "
                                            "cat_func, v23, vlrcomissionado, operador FROM seguros "
                                            "WHERE codigo = ?"),
                             {codigo});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("01"));
            QCOMPARE(q.value(1).toInt(), 2);
            QCOMPARE(q.value(2).toInt(), 0);
            QCOMPARE(q.value(3).toString(), QStringLiteral("M"));
            // tipoSPG comes from the range radio just checked.
            QCOMPARE(q.value(4).toString(), QStringLiteral("3"));
            QCOMPARE(q.value(5).toString(), QStringLiteral("S"));
            QCOMPARE(q.value(6).toString(), QStringLiteral("N"));
            QCOMPARE(q.value(7).toInt(), 4);
            QCOMPARE(q.value(8).toDouble(), 1500.0);
            QCOMPARE(q.value(9).toString(), QStringLiteral("BETO"));
        }

        // Alterar and Gravar update the same row; a status change adds its history row.
        const int total = conta(QStringLiteral("SELECT COUNT(*) FROM seguros"));
        // Edit and save update the loaded row; the total row count must not change.
        f.Alterar();
        f.cbstatus->setEditText(QStringLiteral("02-PROPOSTA COM PENDÊNCIA"));
        f.edapolice->setText(QStringLiteral("APG1"));
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), total);
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {codigo}), 2);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            QStringLiteral("APG1"));
        // A status change adds a second history row.
        QCOMPARE(f.historico()->rowCount(), 2);

        // A refused save: the required-field message, error icon, focus on the field, still editing.
        f.Alterar();
        // An empty region fails the required-field check on save: an error box and edit mode kept.
        f.cbregiao->setEditText(QString());
        f.btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Região do Segurado Deve Ser Preenchido"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QVERIFY(f.modo()->emEdicao());
        // A name the registry does not know: information icon.
        f.cbregiao->setEditText(QStringLiteral("INTERIOR"));
        // An inactive region fails the registry check on save with an information box, the same
        // message as leaving the field.
        f.btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Região não Cadastrado!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QVERIFY(f.modo()->emEdicao());
        f.btcancelar->click();
    }

    // Gravar on the form with a policy number and an effective date, the first save too: the insurer's
    // installments once, then only a refresh; an insurer without a rule gets a box with its name.
    void gravarAlteracaoGeraParcelasPelaTela() {
        // Sets the bank account written to the first installment, which is stored as paid.
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = '341'"));
        // Insurer 15 and its product exist only for the case with no installment rule.
        Sql::executa(QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia) VALUES "
                                    "(15, 'UNIHOSP SAUDE', 'UNIHOSP')"));
        Sql::executa(QStringLiteral("INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
                                    "(115, 'UNI EMPRESA', 'S', '01', 15)"));
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("BETO"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        f.Novo();
        preencheNova(f, QStringLiteral("GRV2"));
        f.edapolice->setText(QStringLiteral("APG2"));
        // A policy and an effective date on the first save are enough to create the installments.
        f.meefetivacao->setText(QStringLiteral("01/02/2024"));
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        const int codigo = f.codigoAtual();
        QVERIFY(codigo > 0);
        // 24 installments for the proposal's document number.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'GRV2'")), 24);

        // Formats each installment as text: number, due date, value, net, paid, account, pay date,
        // branch and product type, ordered by number.
        const auto parcelas = [] {
            QList<QStringList> l;
            QSqlQuery q = Sql::executa(QStringLiteral(
                "SELECT parc, vencto, valor, liquido, valorpago, conta, pgto, empresa, produto "
                "FROM docreceber WHERE cliente = 2 AND doc = 'GRV2' AND nf = 'APG2' "
                "ORDER BY parc"));
            // A null paid value becomes an empty string, so an open installment shows "".
            while (q.next())
                l << QStringList{q.value(0).toString(),
                                 Sql::data(q.value(1)).toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(q.value(2).toDouble()),
                                 QString::number(q.value(3).toDouble()),
                                 q.value(4).isNull() ? QString() : QString::number(q.value(4).toDouble()),
                                 q.value(5).toString(),
                                 Sql::data(q.value(6)).toString(QStringLiteral("dd/MM/yyyy")),
                                 q.value(7).toString(),
                                 q.value(8).toString()};
            return l;
        };

        // Alterar and Gravar again: the installments are made once.
        f.Alterar();
        // The effective date is still on screen after the first save.
        QVERIFY(!isBlankDate(f.meefetivacao->text()));
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QList<QStringList> l = parcelas();
        QCOMPARE(l.size(), 24);
        // The first installment is due 31/01/2024 and stored as paid: value, net and paid 1500,
        // account 341 and pay date 31/01/2024.
        QCOMPARE(l.at(0),
                 (QStringList{"1", "31/01/2024", "1500", "1500", "1500", "341", "31/01/2024", "2", "01"}));
        QCOMPARE(l.at(1), (QStringList{"2", "28/02/2024", "1500", "1500", "", "", "", "2", "01"}));
        QCOMPARE(l.at(2), (QStringList{"3", "31/03/2024", "1500", "1500", "", "", "", "2", "01"}));
        // From the fourth installment the net value drops to 30, with the value still 1500; the
        // 24th is due 31/12/2025.
        QCOMPARE(l.at(3), (QStringList{"4", "28/04/2024", "1500", "30", "", "", "", "2", "01"}));
        QCOMPARE(l.at(23), (QStringList{"24", "31/12/2025", "1500", "30", "", "", "", "2", "01"}));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' "
                                      "AND historico LIKE 'P: GRV2 %'")),
                 24);

        // A second save refreshes branch and product type only.
        Sql::executa(QStringLiteral("UPDATE docreceber SET produto = NULL, empresa = 9 WHERE doc = 'GRV2'"));
        f.Alterar();
        f.edvlrcomissionado->setText(QStringLiteral("9.999,00"));
        // A second save with a new amount does not rewrite the installments.
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        l = parcelas();
        QCOMPARE(l.size(), 24);
        QCOMPARE(l.at(0),
                 (QStringList{"1", "31/01/2024", "1500", "1500", "1500", "341", "31/01/2024", "2", "01"}));
        // Installment 6 keeps net 30 and gets product type "01" back.
        QCOMPARE(l.at(5).at(3), QStringLiteral("30"));
        QCOMPARE(l.at(5).at(8), QStringLiteral("01"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' "
                                      "AND historico LIKE 'P: GRV2 %'")),
                 24);
        // Three saves of this proposal so far, three audit rows.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'EMPRESARIAL' "
                                      "AND obs LIKE 'GRV2 %'")),
                 3);

        // An insurer without a rule: no installment, a plain box that says why, naming the insurer.
        f.Novo();
        // A new proposal for UNIHOSP, an insurer with no installment rule.
        preencheNova(f, QStringLiteral("GRV3"));
        f.cbseguradora->setEditText(QStringLiteral("UNIHOSP"));
        f.cbproduto->setEditText(QStringLiteral("UNI EMPRESA"));
        // The first save has no policy, so it makes no installments and shows nothing.
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // With a policy and an effective date the save needs installments but finds no rule.
        f.Alterar();
        f.edapolice->setText(QStringLiteral("APG3"));
        f.meefetivacao->setText(QStringLiteral("01/02/2024"));
        f.btgravar->click();
        // The box names the insurer; the save still completes and leaves edit mode.
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Proposta gravada sem parcelas de comissão: não há "
                                            "regra de parcelas para a seguradora UNIHOSP.")});
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'GRV3'")), 0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE proposta = 'GRV3'")).toString(),
                 QStringLiteral("APG3"));
    }

    // With no bank account in the parameters, Gravar that writes the first installment settled shows a plain
    // box saying so; the proposal and its installments are saved as always, and the next save, which
    // writes no installment, says nothing.
    void parcelaQuitadaSemContaPelaTela() {
        // The current account is kept so the scope guard can restore it.
        const QVariant antes = Sql::valor(QStringLiteral("SELECT ContaBanco FROM parametros"));
        // A null account makes the paid first installment carry no account.
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = NULL"));
        // qScopeGuard restores the account when the function exits, even if a check fails and
        // returns early.
        const auto volta = qScopeGuard(
            [&] { Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = ?"), {antes}); });
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("BETO"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        f.Novo();
        // Uses the same fields as the previous test, so the installments match it.
        preencheNova(f, QStringLiteral("GRV4"));
        f.edapolice->setText(QStringLiteral("APG4"));
        f.meefetivacao->setText(QStringLiteral("01/02/2024"));
        f.btgravar->click();
        // One box: the save happened and the first installment is paid with no account.
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Proposta gravada com a 1ª parcela de comissão quitada sem conta "
                                            "bancária: a conta bancária (Conta Corrente - Banco) não está "
                                            "informada nos parâmetros.")});
        QVERIFY(!f.modo()->emEdicao());
        const int codigo = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'GRV4'"));
        QVERIFY(codigo > 0);
        QCOMPARE(f.codigoAtual(), codigo);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apolice FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            QStringLiteral("APG4"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = 2 AND doc = 'GRV4' "
                                      "AND nf = 'APG4'")),
                 24);
        // COALESCE turns the null account into an empty string.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT valorpago, COALESCE(conta, ''), pgto FROM docreceber "
                                        "WHERE doc = 'GRV4' AND parc = 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 1500.0);
        QCOMPARE(q.value(1).toString(), QString());
        QCOMPARE(Sql::data(q.value(2)), QDate(2024, 1, 31));
        // The other 23 installments stay open.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'GRV4' AND pgto IS NULL")),
                 23);

        // A save that writes no installment shows no new box.
        f.Alterar();
        f.btgravar->click();
        // The count stays 1: only the first save's box.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'GRV4'")), 24);
    }

    // --- History ----------------------------------------------------------------------------------------

    void notaDoHistorico() {
        // CAIO has level "1": read-only, yet he may add notes.
        defineNivel("CAIO", "1");
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("CAIO")); // view-only users may add notes
        RoteiroTeste roteiro;
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        carrega(f, QStringLiteral("P200"));
        const int codigo = f.codigoAtual();
        const auto notas = [codigo] {
            return conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {codigo});
        };
        // Note count before the checks.
        const int antes = notas();
        // Any of the three empty: nothing, silently.
        f.edobservacao->setText(QStringLiteral("LIGAR PARA O CLIENTE"));
        // The hour is still empty, so this click adds nothing.
        f.medataobs->setText(QStringLiteral("05/02/2024"));
        // Silently: no box for a missing field.
        f.BitBtn2->click();
        // Now the text is empty, so this click adds nothing either.
        f.mehoraobs->setText(QStringLiteral("0930"));
        f.edobservacao->clear();
        f.BitBtn2->click();
        QCOMPARE(notas(), antes);
        QCOMPARE(roteiro.quantidade(), 0);
        // An impossible date.
        f.edobservacao->setText(QStringLiteral("LIGAR PARA O CLIENTE"));
        // An impossible date gives an error box and no note.
        f.medataobs->setText(QStringLiteral("31/02/2024"));
        f.BitBtn2->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Data Inválida!")});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(notas(), antes);
        // A good note.
        f.medataobs->setText(QStringLiteral("05/02/2024"));
        // All three fields valid: one note is added.
        f.BitBtn2->click();
        QCOMPARE(notas(), antes + 1);
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT data, hora, operador, historico, operacao FROM "
                                        "historico_seguros WHERE seguro = ? ORDER BY codigo DESC LIMIT 1"),
                         {codigo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate(2024, 2, 5));
        QCOMPARE(q.value(1).toString(), QStringLiteral("0930"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("CAIO"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("LIGAR PARA O CLIENTE"));
        // The operation date is the day the note is written.
        QCOMPARE(q.value(4).toDate(), QDate::currentDate());
        QCOMPARE(f.historico()->rowCount(), antes + 1);
        // After a note is written the three fields are cleared.
        QVERIFY(f.edobservacao->text().isEmpty());
        QVERIFY(isBlankDate(f.medataobs->text()));
        QVERIFY(Digitos(f.mehoraobs->text()).isEmpty());
        // The grid shows the note's date as dd/mm/yyyy.
        const int colData = f.historico()->record().indexOf(QStringLiteral("data"));
        // The new note is the last grid row.
        QCOMPARE(f.historico()->index(antes, colData).data().toString(), QStringLiteral("05/02/2024"));

        // An hour outside 00:00 to 23:59 is refused on its field, as on the other lines, and the core
        // stores no such hour either.
        for (const char* hora : {"2599", "2400", "1260"}) {
            roteiro.limpa();
            f.edobservacao->setText(QStringLiteral("LIGAR PARA O CLIENTE"));
            f.medataobs->setText(QStringLiteral("05/02/2024"));
            // "2599" and "2400" are out of range for hours and "1260" for minutes; each is refused
            // in the form.
            f.mehoraobs->setText(QLatin1String(hora));
            f.BitBtn2->click();
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Hora Inválida!")});
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
            QCOMPARE(notas(), antes + 1);
            // The core function also throws Recusa for each of these hours.
            QVERIFY_THROWS_EXCEPTION(Recusa,
                                     IncluiHistoricoPme(codigo, QDate(2024, 2, 5), QLatin1String(hora),
                                                        QStringLiteral("NOTA"), QStringLiteral("CAIO")));
        }
        // None of the bad hours was written.
        QCOMPARE(notas(), antes + 1);
    }

    // A name found in more companies than are looked up one by one: the proposals holding the text's
    // pieces are read in listing order up to the limit, without reading every proposal or every name
    // (a start of pieces this common is read from the proposals in listing order); every way gives the
    // rows of the search's statement. Runs last: it adds rows.
    void zNomeDeMuitasEmpresas_data() {
        // Each row gives the text, the limit, the number of statements the search runs, the rows
        // expected and the threshold for a common start.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("passos");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("inicioRaro");
        // (The first statements read the span of the codes and count the names holding each piece of
        // the text; a text of four characters counts the pieces it starts.)
        const int i = PesquisaNomePme::InicioRaro;
        // "COMUM" with limit 3: three statements and three rows.
        QTest::newRow("as primeiras bastam") << "COMUM" << 3 << 3 << 3 << i;
        // With a limit above the number of companies, every COMUM company comes back.
        QTest::newRow("pesquisa inteira") << "COMUM" << 25000 << 3 << NomeSegurado::Direto + 1 << i;
        // "COMUM 0001" matches only COMUM 00010 to 00019, ten names, so the search returns 10 rows
        // under a limit of 50.
        QTest::newRow("poucas empresas") << "COMUM 0001" << 50 << 3 << 10 << i;
        // A four-character text takes two statements; the threshold of 25000 and the threshold of
        // 100 must return the same rows.
        QTest::newRow("início pelos pedaços") << "COMU" << 3 << 2 << 3 << 25000;
        QTest::newRow("início pelos pedaços, inteira")
            << "COMU" << 25000 << 2 << NomeSegurado::Direto + 1 << 25000;
        // With threshold 100 the start is treated as common.
        QTest::newRow("início comum") << "COMU" << 3 << 2 << 3 << 100;
        QTest::newRow("início comum, inteira") << "COMU" << 25000 << 2 << NomeSegurado::Direto + 1 << 100;
    }
    void zNomeDeMuitasEmpresas() {
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(int, passos);
        QFETCH(int, linhas);
        QFETCH(int, inicioRaro);
        // More companies than make a piece common.
        const int empresas = NomeSegurado::Direto + 1;
        // The many companies are inserted once; later data rows find them already in the shared
        // database.
        if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE nome LIKE 'COMUM%'"))) {
            // seq_1_to_N yields 1 to N, and LPAD makes five digits: 1 becomes "COMUM 00001".
            Sql::executa(QStringLiteral(
                             "INSERT INTO seguros_clientes (nome) SELECT CONCAT('COMUM ', LPAD(seq, 5, '0')) "
                             "FROM seq_1_to_%1")
                             .arg(empresas));
            // One proposal per company: SUBSTRING from position 7 drops "COMUM ", so "COMUM 00001"
            // gets proposal "C00001".
            Sql::executa(QStringLiteral(
                "INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, producao, "
                "status_prop) "
                "SELECT '01', codigo, 102, CONCAT('C', SUBSTRING(nome, 7)), 2, 7, '2024-01-10', 1 "
                "FROM seguros_clientes WHERE nome LIKE 'COMUM%'"));
            // A company removed and written again under its code: its proposal's name is no longer
            // known beside the proposal, and the search must still find it by the company's own name.
            const int segunda =
                Sql::valor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome = 'COMUM 00002'"))
                    .toInt();
            // Deletes company 2 and inserts it again under the same code, so the search must still
            // find its proposal through the company's own name.
            Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo = ?"), {segunda});
            Sql::executa(
                QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (?, 'COMUM 00002')"),
                {segunda});
        }
        // A fresh model per data row.
        ModeloPesquisaPme m;
        // The fourth argument sets the threshold for a common start.
        m.pesquisa(OpcaoPesquisaPme::Nome, texto, limite, inicioRaro);
        // executados lists the statements the search ran.
        QCOMPARE(m.executados().size(), passos);
        QCOMPARE(m.rowCount(), linhas);
        // Only texts at least NomeSegurado::Tamanho characters long are checked with EXPLAIN.
        if (texto.size() >= NomeSegurado::Tamanho)
            for (const ComandoPesquisaPme& c : m.executados()) {
                // No table of names or proposals read whole (the references' small tables aside).
                static const QStringList referencias = {"V", "C", "P", "V2", "C2", "P2"};
                // EXPLAIN each statement with its own bound values.
                QSqlQuery q = Sql::executa(QStringLiteral("EXPLAIN ") + c.texto, c.valores);
                const QSqlRecord r = q.record();
                while (q.next()) {
                    // Columns are found by name in the EXPLAIN result.
                    const QString tabela = q.value(r.indexOf(QStringLiteral("table"))).toString();
                    const QString tipo = q.value(r.indexOf(QStringLiteral("type"))).toString();
                    // Type "ALL" is a full table scan and "index" a full index scan.
                    const bool inteira = tipo == QLatin1String("ALL") || tipo == QLatin1String("index");
                    // A full scan is allowed only on a derived table, whose name starts with '<',
                    // or on one of the listed aliases.
                    QVERIFY2(!inteira || tabela.startsWith(QLatin1Char('<')) || referencias.contains(tabela),
                             qPrintable(tabela + QLatin1Char(' ') + tipo + QLatin1Char(' ') + c.texto));
                }
            }
        // The rows the single search statement returns, to compare with the model.
        ModeloRegistro esperado;
        // Builds the statement for the same option, text and limit.
        const ComandoPesquisaPme c = SqlPesquisaPme(OpcaoPesquisaPme::Nome, texto, limite);
        esperado.abre(c.texto, c.valores);
        QCOMPARE(esperado.rowCount(), linhas);
        // The codes must match row by row, in the same order.
        for (int r = 0; r < linhas; ++r)
            QCOMPARE(m.codigo(r), esperado.valor(r, QStringLiteral("codigo")).toInt());
        // The first proposal is C00001 for "COMUM"; for "COMUM 0001" it is C00010.
        QCOMPARE(m.valor(0, QStringLiteral("proposta")).toString(),
                 texto == QLatin1String("COMUM 0001") ? QStringLiteral("C00010") : QStringLiteral("C00001"));
        // For "COMUM" the second row is C00002, the company that was deleted and inserted again.
        if (linhas >= 2 && texto == QLatin1String("COMUM"))
            QCOMPARE(m.valor(1, QStringLiteral("proposta")).toString(), QStringLiteral("C00002"));
    }
};

// Supplies main for this test class; the moc include below it is needed because the class declares
// Q_OBJECT in a .cpp file.
QUORVEL_TEST_MAIN(TstPlanoSaudeEmp)
#include "tst_planosaudeemp.moc"
