/*
 * Drives the individual and adhesion health-plan form TFrmPlanoSaudeInd and the functions
 * SqlPesquisaInd and ExcluiPropostaInd against a test database built once in initTestCase:
 * insurers, products, sellers, regions, branches, users, two persons and a few stored proposals,
 * some with missing or foreign references. Most tests build a form on the shared ContextoSessao
 * m_ctx, load a proposal through carrega, act through widgets or key presses, and check both the
 * screen and the tables. A RoteiroTeste kept in scope records each message the form shows and
 * answers it as scripted with responde or respondeTexto. cleanup restores the user level, the
 * session and any leftover failure trigger after every test, since several tests change them.
 */
#include "OrdemFoco.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

namespace {

// Valid CPFs (check digits right).
const QString kCpfAna = QStringLiteral("52998224725");
const QString kCpfDavila = QStringLiteral("11144477735");

// A stored proposal with the columns given (the others take plain defaults).
int insereProposta(const QString& proposta, int segurado, const QVariantMap& extra = {}) {
    // Defaults for a proposal that the general listing shows: type "02", insurer 2 with product
    // 202, seller 7, status 1, branch 1; extra replaces any of these or adds more columns.
    QVariantMap c{{"tipo", "02"},      {"segurado", segurado},
                  {"operador", "ANA"}, {"data_operacao", QDate(2024, 1, 10)},
                  {"produto", 202},    {"proposta", proposta},
                  {"seguradora", 2},   {"vendedor", 7},
                  {"status_prop", 1},  {"producao", QDate(2024, 1, 10)},
                  {"empresa", 1},      {"vlrcomissionado", 300.0}};
    // QVariantMap::insert replaces an existing key, so an extra value overrides its default
    // instead of adding a second column.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    CamposSql campos;
    // QVariantMap iterates in key order, so the columns reach the insert in alphabetical order.
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        campos.append({it.key(), it.value()});
    // Returns the code InsereViaConsultaVazia reports, which tests compare with the form's
    // codigoAtual.
    return int(InsereViaConsultaVazia(QStringLiteral("seguros"), campos));
}

int inserePessoa(const QString& cpf, const QString& nome) {
    // Both persons get the same address, phones and birth date; only CPF and name differ. The
    // bound values keep the apostrophe, underscore and percent of the second name as stored text.
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, endereco, bairro, cep, cidade, "
                       "estado, email, fone1, fone2, dtnasc) VALUES (?, ?, 'RUA A, 1', 'CENTRO', "
                       "'65000000', 'RAV IRUZ', 'MA', 'a@b.com', '98999990000', '9833330000', "
                       "'1980-05-17')"),
        {cpf, nome});
    // The new person's code, used as segurado in proposals.
    return int(Sql::ultimoId());
}

// Reads the proposta column row by row, so comparing the list also checks the order the search
// returns.
QStringList propostas(const ModeloPme& m) {
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r)
        l << m.valor(r, QStringLiteral("proposta")).toString();
    return l;
}

} // namespace

// Lets OpcaoPesquisaInd serve as a QTest data column.
Q_DECLARE_METATYPE(OpcaoPesquisaInd)

class TstPlanoSaudeInd : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Codes of the two persons, set in initTestCase and used as holders, in link rows and in the
    // expected audit data.
    int m_ana = 0;
    int m_davila = 0;

    // Loads one stored proposal as a user would: proposal search, a check that exactly one row
    // came back, row 0 selected and a double-click, which moves the form to tab t2. A failing
    // QCOMPARE here returns only from this helper; the calling test goes on, already marked
    // failed.
    void carrega(TFrmPlanoSaudeInd& f, const QString& proposta) {
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(proposta);
        f.PesquisaSeguro();
        QCOMPARE(f.seguros()->rowCount(), 1);
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
    }

    // Writes the level into usuarios.individual for the named user; permissoes shows "5" as the
    // level that edits, and cleanup sets the session user back to "5".
    static void defineNivel(const char* usuario, const char* nivel) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET individual = ? WHERE nome = ?"),
                     {QString::fromLatin1(nivel), QString::fromLatin1(usuario)});
    }

    // Shows the form through mostraAtivo and fails the test if that returns false; the focus
    // checks need a shown, active window.
    static void mostra(TFrmPlanoSaudeInd& f) { QVERIFY(mostraAtivo(&f)); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // m_ctx starts on user ANA at branch 1; cleanup brings it back here after each test.
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        // Rows the tests rely on: products 202 and 203 are insurer 2's active types "02" and "05",
        // 204 is inactive, 205 has type "01", 212 belongs to insurer 12; region 2, administrator
        // 5, entity 7 and branch 4 are inactive; user 1 is linked to branches 1 to 4 and user 2 to
        // branches 2 and 4, leaving user 2 one active branch.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia, taxaInd) VALUES "
            "(2, 'BRADESCO SAUDE S/A', 'BRADESCO', 5), (12, 'AMIL ASSISTENCIA', 'AMIL', 2.5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(202, 'INDIVIDUAL TOP', 'S', '02', 2), (203, 'ADESAO MAX', 'S', '05', 2), "
            "(204, 'INDIVIDUAL VELHO', 'N', '02', 2), (205, 'PME MASTER', 'S', '01', 2), "
            "(212, 'AMIL 400', 'S', '02', 12)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S'), (8, 'F', 'MARIA SOUZA', 'MARIA', 'VEND', "
            "'S'), "
            "(9, 'F', 'CARLOS LIMA', 'CARLOS', 'ADMINISTRATIVO', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S'), (2, 'INTERIOR', 'N')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO adma (codigo, nome, ativo) VALUES (4, 'ADM BENEFICIOS', 'S'), (5, 'ADM ANTIGA', "
            "'N')",
            "INSERT INTO entidades (codigo, nome, ativo) VALUES (6, 'SINDICATO X', 'S'), (7, 'ENTIDADE "
            "VELHA', 'N')",
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'QUORVEL NORTE', 'FILIAL "
            "NORTE', 'S'), "
            "(3, 'QUORVEL SUL', 'FILIAL SUL', 'S'), (4, 'QUORVEL LESTE', 'FILIAL FECHADA', 'N')",
            "INSERT INTO usuarios (codigo, nome, senha, individual) VALUES (1, 'ANA', 'x', '5'), "
            "(2, 'BETO', 'x', '5'), (3, 'DORA', 'x', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (1, 2, 'N'), (1, 3, "
            "'N'), "
            "(1, 4, 'N'), (2, 2, 'N'), (2, 4, 'S')",
        };
        // Each statement runs on its own, in list order.
        for (const QString& s : fixture)
            Sql::executa(s);
        m_ana = inserePessoa(kCpfAna, QStringLiteral("ANA PEREIRA"));
        m_davila = inserePessoa(kCpfDavila, QStringLiteral("JOSE D'AVILA_100%"));

        // I300 and I200 share the first person as holder, so a name or CPF search finds both; I100
        // is the second person's only proposal, type "05" with status 6.
        insereProposta(QStringLiteral("I300"), m_ana, {{"status_prop", 1}});
        insereProposta(QStringLiteral("I100"), m_davila,
                       {{"status_prop", 6}, {"tipo", "05"}, {"produto", 203}});
        insereProposta(QStringLiteral("I200"), m_ana, {{"status_prop", 8}});
        insereProposta(QStringLiteral("I150"), m_ana, {{"tipo", "01"}});   // another line
        insereProposta(QStringLiteral("I050"), m_ana, {{"vendedor", 99}}); // seller missing
        insereProposta(QStringLiteral("I060"), 9999);                      // holder missing
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after every test: drops a failure trigger a failed test left behind, sets the session
    // user's level back to "5" and returns m_ctx to branch 1, which variasFiliaisEF10 changes.
    void cleanup() {
        Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha"));
        defineNivel("ANA", "5");
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }

    // --- Search ---------------------------------------------------------------------------------------

    void pesquisa_data() {
        QTest::addColumn<OpcaoPesquisaInd>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lista");
        // A name search matches anywhere in the holder's name; both of the first person's
        // proposals come back, in proposal order.
        QTest::newRow("nome contém") << OpcaoPesquisaInd::Nome << "PEREIRA" << QStringList{"I200", "I300"};
        QTest::newRow("nome com apóstrofo") << OpcaoPesquisaInd::Nome << "D'AVILA" << QStringList{"I100"};
        // "A_100%" matches only because the underscore and percent are compared as themselves
        // inside the second person's name.
        QTest::newRow("nome com _ e % literais") << OpcaoPesquisaInd::Nome << "A_100%" << QStringList{"I100"};
        // A literal underscore cannot match the space in the first person's name, so nothing comes
        // back.
        QTest::newRow("_ não é curinga") << OpcaoPesquisaInd::Nome << "ANA_PEREIRA" << QStringList{};
        // Only the second name holds a percent sign, so only I100.
        QTest::newRow("% não é curinga") << OpcaoPesquisaInd::Nome << "%" << QStringList{"I100"};
        QTest::newRow("barra invertida") << OpcaoPesquisaInd::Nome << "\\" << QStringList{};
        QTest::newRow("proposta exata") << OpcaoPesquisaInd::Proposta << "I100" << QStringList{"I100"};
        // Proposal search is exact: "I1" finds neither I100 nor I150.
        QTest::newRow("proposta em parte") << OpcaoPesquisaInd::Proposta << "I1" << QStringList{};
        // The listing leaves out I150 (type "01"), I050 (seller 99 not in fornecedores) and I060
        // (holder 9999 missing), even when asked for by exact number.
        QTest::newRow("outra linha não") << OpcaoPesquisaInd::Proposta << "I150" << QStringList{};
        QTest::newRow("sem vendedor não") << OpcaoPesquisaInd::Proposta << "I050" << QStringList{};
        QTest::newRow("sem segurado não") << OpcaoPesquisaInd::Proposta << "I060" << QStringList{};
        QTest::newRow("cpf exato") << OpcaoPesquisaInd::Cpf << kCpfAna << QStringList{"I200", "I300"};
        // The CPF is matched as stored, digits only, so the punctuated form finds nothing.
        QTest::newRow("cpf com pontuação") << OpcaoPesquisaInd::Cpf << "529.982.247-25" << QStringList{};
        // Empty text with Geral lists every proposal that passes the type, seller and holder
        // checks.
        QTest::newRow("geral") << OpcaoPesquisaInd::Geral << "" << QStringList{"I100", "I200", "I300"};
    }
    void pesquisa() {
        QFETCH(OpcaoPesquisaInd, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, lista);
        ModeloPme m;
        // SqlPesquisaInd returns the statement text and its bound values apart; m.abre runs them
        // together.
        const ComandoPesquisaInd c = SqlPesquisaInd(opcao, texto);
        // Typed text never reaches the statement itself.
        if (texto.size() > 2)
            QVERIFY(!c.texto.contains(texto));
        m.abre(c.texto, c.valores);
        QCOMPARE(propostas(m), lista);
    }

    void pesquisaPelaTela() {
        RoteiroTeste roteiro;
        // m_ctx's user has level "5", so the whole form is usable.
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Plano de Saúde Individual/Adesão"));
        // The form opens with search by name selected, on tab t1, focus in the search field.
        QVERIFY(f.rbnome->isChecked());
        mostra(f);
        QCOMPARE(f.PageControl1->currentWidget(), f.t1);
        QCOMPARE(QApplication::focusWidget(), f.edpesquisa);
        QStringList abas;
        for (int i = 0; i < f.PageControl1->count(); ++i)
            abas << f.PageControl1->tabText(i);
        QCOMPARE(abas, (QStringList{"Consulta", "Segurado", "Terceiro(s)", "Histórico"}));
        // Leaving the search field searches; an empty field leaves the list as it is.
        QTest::keyClicks(f.edpesquisa, QStringLiteral("pereira"));
        // The search field upper-cases text as it is typed.
        QCOMPARE(f.edpesquisa->text(), QStringLiteral("PEREIRA"));
        // Return leaves the field, which runs the name search.
        QTest::keyClick(f.edpesquisa, Qt::Key_Return);
        QCOMPARE(propostas(*f.seguros()), (QStringList{"I200", "I300"}));
        // Switching the search option clears the text and puts focus back in the field.
        f.rbProposta->click();
        QVERIFY(f.edpesquisa->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.edpesquisa);
        // Tab out of an empty field runs no search: the two rows from the name search stay.
        QTest::keyClick(f.edpesquisa, Qt::Key_Tab);
        QCOMPARE(f.seguros()->rowCount(), 2);
        // "Geral" lists at once, focus in the list.
        f.rbgeral->click();
        // Choosing Geral searches at once, with no text, and moves focus to the grid.
        QCOMPARE(propostas(*f.seguros()), (QStringList{"I100", "I200", "I300"}));
        QCOMPARE(QApplication::focusWidget(), f.DBGrid1);
        const QStringList esperadas = {"Nome Segurado", "Proposta", "Produção",    "Vigência", "Vendedor(a)",
                                       "Seguradora",    "Produto",  "Operador(a)", "Operação"};
        auto* cab = f.DBGrid1->horizontalHeader();
        QStringList vistas;
        // Walks header sections in visual order, maps each to its logical column and skips hidden
        // ones, so the check covers both which columns show and in what order.
        for (int v = 0; v < cab->count(); ++v) {
            const int c = cab->logicalIndex(v);
            if (!f.DBGrid1->isColumnHidden(c))
                vistas << f.seguros()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(vistas, esperadas);
        // Rows take the colour of their status: 6 blue, 8 red, 1 maroon.
        const QColor cores[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(128, 0, 0)};
        // Rows are I100, I200 and I300 in that order, so cores lines up with statuses 6, 8 and 1.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(f.seguros()->index(r, 0).data(Qt::ForegroundRole).value<QBrush>().color(), cores[r]);
        // Enter on a row loads it.
        PosicionaLinha(f.DBGrid1, 2);
        // Row 2 is I300; Enter loads it and switches to t2.
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QCOMPARE(f.edproposta->text(), QStringLiteral("I300"));
        // No message was shown during the whole run.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // --- Loading --------------------------------------------------------------------------------------

    void carregaPreencheTodosOsCampos() {
        // Each reference points at an active row other than the defaults, so every combo and label
        // has to be looked up: insurer 12 with its product 212, seller 8 with producer 7,
        // administrator 4, entity 6, channel 3 and branch 2.
        const int codigo = insereProposta(QStringLiteral("CARGA1"), m_davila,
                                          {{"tipo", "05"},
                                           {"seguradora", 12},
                                           {"produto", 212},
                                           {"vendedor", 8},
                                           {"produtor", 7},
                                           {"administradora", 4},
                                           {"entidade", 6},
                                           {"status_prop", 5},
                                           {"regiao", 1},
                                           {"canalV", 3},
                                           {"origemV", 18},
                                           {"formapgtoA", "BB"},
                                           {"empresa", 2},
                                           {"producao", QDate(2024, 3, 5)},
                                           {"efetivacao", QDate(2024, 4, 1)},
                                           {"vlrcomissionado", 1234.5},
                                           {"valor1a", 15.25},
                                           {"reembolso", 3},
                                           {"rede", "A"},
                                           {"acomodacao", "E"}});
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("CARGA1"));
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QCOMPARE(f.codigoAtual(), codigo);
        // The code shows zero-padded to six digits, so code 12 would read "000012".
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')));
        // The stored eleven digits are shown with CPF punctuation.
        QCOMPARE(f.mecpf->text(), QStringLiteral("111.444.777-35"));
        QCOMPARE(f.ednomeS->text(), QStringLiteral("JOSE D'AVILA_100%"));
        // The insurer combo shows the client's fantasia, not its full name.
        QCOMPARE(f.cbseguradora->currentText(), QStringLiteral("AMIL"));
        QCOMPARE(f.cbproduto->currentText(), QStringLiteral("AMIL 400"));
        QCOMPARE(f.cbrede->currentText(), QStringLiteral("AMBULATÓRIO E HOSPITALAR"));
        QCOMPARE(f.edproposta->text(), QStringLiteral("CARGA1"));
        QCOMPARE(f.meproducao->text(), QStringLiteral("05/03/2024"));
        // valor1a feeds edtaxa and vlrcomissionado feeds edvalor, both in Brazilian format: 15.25
        // becomes "15,25" and 1234.5 becomes "1.234,50".
        QCOMPARE(f.edtaxa->text(), QStringLiteral("15,25"));
        QCOMPARE(f.edvalor->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f.meefetivacao->text(), QStringLiteral("01/04/2024"));
        // Seller and producer combos show the supplier's apelido.
        QCOMPARE(f.cbvendedor->currentText(), QStringLiteral("MARIA"));
        QCOMPARE(f.cbprodutor->currentText(), QStringLiteral("JOAO"));
        // Status 5 shows as its code padded to two digits, a dash and its label.
        QCOMPARE(f.cbstatus->currentText(), QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        QCOMPARE(f.cbregiao->currentText(), QStringLiteral("CAPITAL"));
        QCOMPARE(f.cbadministradora->currentText(), QStringLiteral("ADM BENEFICIOS"));
        QCOMPARE(f.cbentidade->currentText(), QStringLiteral("SINDICATO X"));
        QCOMPARE(f.cbacomodacao->currentText(), QStringLiteral("ENFERMARIA"));
        QCOMPARE(f.edreembolso->text(), QStringLiteral("3"));
        QCOMPARE(f.edenderecoS->text(), QStringLiteral("RUA A, 1"));
        QCOMPARE(f.edbairroS->text(), QStringLiteral("CENTRO"));
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(f.cbestadoS->currentText(), QStringLiteral("MA"));
        // Masked fields carry punctuation, so CEP and phones are compared by their digits.
        QCOMPARE(Digitos(f.mecepS->text()), QStringLiteral("65000000"));
        QCOMPARE(f.edemailS->text(), QStringLiteral("a@b.com"));
        QCOMPARE(Digitos(f.mefone1S->text()), QStringLiteral("98999990000"));
        QCOMPARE(Digitos(f.mefone2S->text()), QStringLiteral("9833330000"));
        QCOMPARE(f.medtnasc->text(), QStringLiteral("17/05/1980"));
        QCOMPARE(f.cbformapagto->currentText(), QStringLiteral("BOLETO BANCÁRIO"));
        QCOMPARE(f.cbcanalvenda->currentText(), QStringLiteral("INDICAÇÃO"));
        QCOMPARE(f.cborigemvenda->currentText(), QStringLiteral("CORRETORA"));
        // The branch label shows empresa 2's fantasia.
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE"));
        // The third-party tab's labels repeat the proposal, the CPF and the holder's name.
        QCOMPARE(f.lbpropostaT->text(), QStringLiteral("CARGA1"));
        QCOMPARE(f.lbcnpjT->text(), QStringLiteral("111.444.777-35"));
        QCOMPARE(f.lbnomeseguradoT->text(), QStringLiteral("JOSE D'AVILA_100%"));
        // Loading also opens the proposal's history.
        QVERIFY(f.historico()->aberto());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void carregaValoresVazios() {
        // Zero amounts and dates, codes that name no row, inactive references.
        insereProposta(QStringLiteral("CARGA2"), m_ana,
                       {{"producao", QDate(1899, 12, 30)},
                        {"efetivacao", QVariant(QMetaType(QMetaType::QDate))},
                        {"vlrcomissionado", 0.0},
                        {"valor1a", 0.0},
                        {"reembolso", 0},
                        {"regiao", 2},
                        {"administradora", 5},
                        {"entidade", 7},
                        {"status_prop", 99},
                        {"rede", "X"},
                        {"acomodacao", ""}});
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("CARGA2"));
        // An empty date mask still shows its slashes and spaces, so trimming and removing "/" must
        // leave nothing.
        QCOMPARE(f.meproducao->text().trimmed().remove(QLatin1Char('/')), QString());
        QCOMPARE(f.meefetivacao->text().trimmed().remove(QLatin1Char('/')), QString());
        // A zero commissioned value shows as an empty field, while a zero valor1a shows "0,00".
        QCOMPARE(f.edvalor->text(), QString());
        QCOMPARE(f.edtaxa->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edreembolso->text(), QStringLiteral("0"));
        // Inactive region 2, administrator 5 and entity 7 are not in their lists, so nothing is
        // selected; the same holds for status 99 and the rede and acomodacao codes with no label.
        QCOMPARE(f.cbregiao->currentText(), QString());
        QCOMPARE(f.cbadministradora->currentText(), QString());
        QCOMPARE(f.cbentidade->currentText(), QString());
        QCOMPARE(f.cbstatus->currentText(), QString());
        QCOMPARE(f.cbrede->currentText(), QString());
        QCOMPARE(f.cbacomodacao->currentText(), QString());
        // The product list holds the insurer's active individual and adhesion products.
        QStringList itens;
        for (int i = 0; i < f.cbproduto->count(); ++i)
            itens << f.cbproduto->itemText(i);
        // Of products 202 to 205, only insurer 2's active types "02" and "05" remain, listed by
        // name; 212 belongs to insurer 12.
        QCOMPARE(itens, (QStringList{"ADESAO MAX", "INDIVIDUAL TOP"}));
    }

    void duploCliqueNaListaVazia() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        // A proposal is loaded first, so the empty double-click must clear it rather than leave it
        // on screen.
        carrega(f, QStringLiteral("I300"));
        QVERIFY(f.codigoAtual() > 0);
        f.PageControl1->setCurrentWidget(f.t1);
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(QStringLiteral("NADA"));
        f.PesquisaSeguro();
        // Double-click with no rows still moves to t2, but with blank fields, code 0 and the
        // history closed.
        f.DBGrid1DblClick();
        QCOMPARE(f.PageControl1->currentWidget(), f.t2);
        QVERIFY(f.ednomeS->text().isEmpty());
        QCOMPARE(f.codigoAtual(), 0);
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("000000"));
        QVERIFY(!f.historico()->aberto());
        // With no stored proposal, Alterar and Excluir refuse.
        f.btalterar->click();
        // Alterar refuses with no proposal loaded and does not enter edit mode.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Registro"));
        QVERIFY(!f.modo()->emEdicao());
        // Excluir refuses as well, as the second message, and takes the form back to t1.
        f.btexcluir->click();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(f.PageControl1->currentWidget(), f.t1);
    }

    // --- Access ---------------------------------------------------------------------------------------

    void permissoes_data() {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("edita");
        // Only level "5" enables Novo, Alterar and Excluir.
        QTest::newRow("5") << "5" << true;
        QTest::newRow("4") << "4" << false;
        QTest::newRow("1") << "1" << false;
    }
    void permissoes() {
        QFETCH(QString, nivel);
        QFETCH(bool, edita);
        // defineNivel takes a C string, hence the Latin-1 conversion.
        defineNivel("DORA", nivel.toLatin1().constData());
        // A separate session for this user, so m_ctx stays untouched.
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("DORA"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, ctx);
        mostra(f);
        QCOMPARE(f.btnovo->isEnabled(), edita);
        QCOMPARE(f.btalterar->isEnabled(), edita);
        QCOMPARE(f.btexcluir->isEnabled(), edita);
        // While browsing, Gravar and the holder panel are disabled and Cancelar reads "Sair".
        QVERIFY(!f.btgravar->isEnabled());
        QVERIFY(!f.P_dadosS->isEnabled());
        QCOMPARE(f.btcancelar->text(), QStringLiteral("Sair"));
        carrega(f, QStringLiteral("I300"));
        // F3 switches the type at level "5" only.
        f.PageControl1->setCurrentWidget(f.t1);
        f.DBGrid1->setFocus();
        // At level "5" F3 asks for the new type; answering Cancelar leaves the proposal as it was.
        // At other levels F3 asks nothing.
        if (edita)
            roteiro.respondeTexto(QStringLiteral("05"), Mensagens::Cancelar);
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        QCOMPARE(roteiro.quantidade(), edita ? 1 : 0);
        if (edita) {
            f.Alterar();
            QVERIFY(f.modo()->emEdicao());
            QCOMPARE(f.btcancelar->text(), QStringLiteral("Cancelar"));
            // In edit mode the same button cancels instead of closing.
            f.btcancelar->click();
            // Cancelar empties the fields and forgets the key; the commands come back.
            QVERIFY(!f.modo()->emEdicao());
            QVERIFY(f.ednomeS->text().isEmpty());
            QCOMPARE(f.codigoAtual(), 0);
            QVERIFY(f.btnovo->isEnabled() && f.btalterar->isEnabled() && f.btexcluir->isEnabled());
        }
        // Browsing, "Sair" closes the form at every level.
        f.btcancelar->click();
        // The second click, back in browsing, is "Sair" and hides the form.
        QVERIFY(!f.isVisible());
    }

    // --- Delete ---------------------------------------------------------------------------------------

    void exclui() {
        // Insurer 12, so the audit history ends with that insurer's short name.
        const int codigo =
            insereProposta(QStringLiteral("EXC1"), m_ana, {{"seguradora", 12}, {"produto", 212}});
        // Link rows in the two tables that deletion removes together with the proposal.
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'T')"),
            {codigo, m_ana});
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, ?, ?)"),
            {codigo, m_ana, m_davila});
        // A history note and a receivable for the same proposal; deletion keeps both.
        Sql::executa(QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico) "
                                    "VALUES (?, '2024-01-01', '1000', 'ANA', 'NOTA')"),
                     {codigo});
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, parc) "
                           "VALUES (12, 'OU', 'EXC1', '2024-01-01', '2024-02-01', 100, 1)"));
        // Audit rows before the deletion, to show that exactly one is added.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));

        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        carrega(f, QStringLiteral("EXC1"));
        // responde sets the answer the next question gets.
        roteiro.responde(Mensagens::Nao);
        // Answering Nao keeps the row; the checks below pin the question's text, title, icon and
        // three buttons.
        f.btexcluir->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
        QCOMPARE(roteiro.pedidos().last().botoes, int(Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);

        // A failure at the audit row leaves everything.
        Sql::executa(QStringLiteral("CREATE TRIGGER tg_falha BEFORE INSERT ON rastro FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'"));
        // With the audit insert failing, a Sim ends in a message carrying the trigger's text and
        // nothing deleted, so the deletes and the audit row stand or fall together; the form keeps
        // the code.
        roteiro.responde(Mensagens::Sim);
        f.btexcluir->click();
        QVERIFY(roteiro.ultimoTexto().contains(QStringLiteral("falha provocada")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {codigo}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {codigo}),
                 1);
        QCOMPARE(f.codigoAtual(), codigo);
        // Dropped here so the next deletion can write its audit row.
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha"));

        roteiro.responde(Mensagens::Sim);
        f.btexcluir->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {codigo}),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {codigo}),
                 0);
        // Persons, notes and receivables stay.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {codigo}),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo IN (?, ?)"),
                       {m_ana, m_davila}),
                 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'EXC1'")), 1);
        // The successful deletion adds exactly one audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros + 1);
        // The audit row records the operator, routine 'ADESÃO', operation 'E', the holder's name
        // followed by the insurer's short name as history, and the CPF digits in obs.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT operador, rotina, operacao, historico, favorecido, valor, "
                                        "obs FROM rastro WHERE rotina = 'ADESÃO' AND operacao = 'E'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ANA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("ADESÃO"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("ANA PEREIRA AMIL"));
        QCOMPARE(q.value(6).toString(), kCpfAna);
        // The form forgets the key.
        QCOMPARE(f.codigoAtual(), 0);
        QVERIFY(f.ednomeS->text().isEmpty());
        // Nothing left to delete, and the placeholder row is never deleted.
        QVERIFY(!ExcluiPropostaInd(codigo, m_ctx));
        QVERIFY(!ExcluiPropostaInd(0, m_ctx));
    }

    // --- Type switch ----------------------------------------------------------------------------------

    void trocaTipo_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensagem");
        // Typing the type the proposal already has is still accepted as a switch.
        QTest::newRow("05") << "05"
                            << "05"
                            << "";
        QTest::newRow("02") << "02"
                            << "02"
                            << "";
        // Only "02" and "05" are accepted; a refused entry leaves the type at "05".
        QTest::newRow("01 recusado") << "01"
                                     << "05"
                                     << "Tipo Inválido! Digite 02 ou 05";
        // Text that is neither type is refused the same way and changes nothing in the table.
        QTest::newRow("texto recusado") << "5' OR '1"
                                        << "05"
                                        << "Tipo Inválido! Digite 02 ou 05";
    }
    void trocaTipo() {
        QFETCH(QString, digitado);
        QFETCH(QString, tipo);
        QFETCH(QString, mensagem);
        // conta returns the integer the query yields, here the code of I100.
        const int codigo = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'I100'"));
        // Each data row starts from type "05" with administrator 4, since an accepted switch
        // changes the administrator.
        Sql::executa(QStringLiteral("UPDATE seguros SET tipo = '05', administradora = 4 WHERE codigo = ?"),
                     {codigo});
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        // The proposal is only selected in the list, not loaded: TrocaTipo acts on the selected
        // row.
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(QStringLiteral("I100"));
        f.PesquisaSeguro();
        PosicionaLinha(f.DBGrid1, 0);
        // The scripted answer for the input box TrocaTipo opens.
        roteiro.respondeTexto(digitado);
        f.TrocaTipo();
        QCOMPARE(roteiro.pedidos().first().titulo, QStringLiteral("Confirma Alteração?"));
        QCOMPARE(roteiro.pedidos().first().texto,
                 QStringLiteral("Alterar Proposta de Adesão(05)/Individual(02)"));
        // With the proposal at "05", the box offers "02".
        QCOMPARE(roteiro.pedidos().first().valorInicial, QStringLiteral("02"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT tipo FROM seguros WHERE codigo = ?"), {codigo}).toString(),
                 tipo);
        const QVariant adm =
            Sql::valor(QStringLiteral("SELECT administradora FROM seguros WHERE codigo = ?"), {codigo});
        // Every accepted switch, "05" to "05" included, clears the administrator; a refused one
        // keeps it.
        QCOMPARE(adm.isNull(), mensagem.isEmpty());
        // An accepted switch shows only the input box; a refused one adds the error message.
        QCOMPARE(roteiro.quantidade(), mensagem.isEmpty() ? 1 : 2);
        if (!mensagem.isEmpty())
            QCOMPARE(roteiro.ultimoTexto(), mensagem);
    }

    // --- Field rules ----------------------------------------------------------------------------------

    void regrasDeCadastro_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // Each row sets one field, in edit mode, to a value missing from its list or to an
        // impossible date; leaving it with Tab must show the message and keep focus there.
        QTest::newRow("cia") << "cbseguradora"
                             << "NINGUEM"
                             << "Seguradora não Cadastrada!";
        // Product 205 has type "01", outside the individual and adhesion lines.
        QTest::newRow("produto de outra linha") << "cbproduto"
                                                << "PME MASTER"
                                                << "Produto não Cadastrado!";
        // Product 204 matches type and insurer but is inactive.
        QTest::newRow("produto inativo") << "cbproduto"
                                         << "INDIVIDUAL VELHO"
                                         << "Produto não Cadastrado!";
        // The seller list matches apelidos, and no supplier has this one.
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "D'AVILA"
                                  << "Vendedor não Cadastrado!";
        QTest::newRow("região inativa") << "cbregiao"
                                        << "INTERIOR"
                                        << "Região não Cadastrado!";
        QTest::newRow("administradora inativa") << "cbadministradora"
                                                << "ADM ANTIGA"
                                                << "Administradora não Cadastrada!";
        QTest::newRow("entidade inativa") << "cbentidade"
                                          << "ENTIDADE VELHA"
                                          << "Entidade não Cadastrado!";
        QTest::newRow("canal") << "cbcanalvenda"
                               << "TV"
                               << "Canal da Venda não Cadastrado!";
        QTest::newRow("origem") << "cborigemvenda"
                                << "FEIRA"
                                << "Origem da Venda não Cadastrado!";
        QTest::newRow("forma de pagamento") << "cbformapagto"
                                            << "PIX"
                                            << "Forma de Pagamento não Localizado";
        // 31/02 and day 32 do not exist as dates.
        QTest::newRow("produção") << "meproducao"
                                  << "31/02/2024"
                                  << "Data Inválida!";
        QTest::newRow("nascimento") << "medtnasc"
                                    << "32/01/1980"
                                    << "Data Inválida!";
    }
    void regrasDeCadastro() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("I300"));
        // Edit mode, so the field rules run on exit.
        f.Alterar();
        QWidget* alvo = nullptr;
        const QHash<QString, QWidget*> campos = {{"cbseguradora", f.cbseguradora},
                                                 {"cbproduto", f.cbproduto},
                                                 {"cbvendedor", f.cbvendedor},
                                                 {"cbregiao", f.cbregiao},
                                                 {"cbadministradora", f.cbadministradora},
                                                 {"cbentidade", f.cbentidade},
                                                 {"cbcanalvenda", f.cbcanalvenda},
                                                 {"cborigemvenda", f.cborigemvenda},
                                                 {"cbformapagto", f.cbformapagto},
                                                 {"meproducao", f.meproducao},
                                                 {"medtnasc", f.medtnasc}};
        alvo = campos.value(campo);
        QVERIFY(alvo);
        alvo->setFocus();
        // Combos take the text in their edit line; the date fields are handled as QLineEdit.
        if (auto* c = qobject_cast<QComboBox*>(alvo))
            c->setEditText(valor);
        else
            static_cast<QLineEdit*>(alvo)->setText(valor);
        // Tab goes from whatever holds focus, which for an editable combo can be its inner line
        // edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
        // Focus counts as kept when it is the field or a child of it, such as a combo's line edit.
        QVERIFY(QApplication::focusWidget() == alvo || alvo->isAncestorOf(QApplication::focusWidget()));
        f.btcancelar->click();
    }

    void regrasAoSairDosCampos() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        carrega(f, QStringLiteral("I300"));
        f.Alterar();
        // CPF: empty or all zeros asks for one; wrong check digits ask whether to go on.
        f.mecpf->setFocus();
        f.mecpf->setText(QStringLiteral("00000000000"));
        QTest::keyClick(f.mecpf, Qt::Key_Tab);
        // All zeros is handled like an empty CPF: a request for one, focus kept.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha o C.P.F. do Cliente"));
        QCOMPARE(QApplication::focusWidget(), f.mecpf);
        // The last check digit is altered, so the CPF is invalid.
        f.mecpf->setText(QStringLiteral("52998224726"));
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(f.mecpf, Qt::Key_Tab);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("C.P.F. inválido"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja Prosseguir?"));
        QCOMPARE(QApplication::focusWidget(), f.mecpf);
        // Sim accepts the invalid CPF and focus moves on to the name.
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f.mecpf, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.ednomeS);
        // A known CPF with an empty name fills the holder.
        f.ednomeS->clear();
        // With the name empty, leaving a CPF found in seguros_clientes copies that person's name,
        // address and birth date into the panel.
        f.edenderecoS->clear();
        f.mecpf->setFocus();
        f.mecpf->setText(kCpfDavila);
        QTest::keyClick(f.mecpf, Qt::Key_Tab);
        QCOMPARE(f.ednomeS->text(), QStringLiteral("JOSE D'AVILA_100%"));
        QCOMPARE(f.edenderecoS->text(), QStringLiteral("RUA A, 1"));
        QCOMPARE(f.medtnasc->text(), QStringLiteral("17/05/1980"));
        // Vigência: impossible, before Produção, equal.
        f.meproducao->setText(QStringLiteral("10/02/2024"));
        // Production is 10/02/2024; a vigência one day earlier gets a warning and keeps focus.
        f.meefetivacao->setFocus();
        f.meefetivacao->setText(QStringLiteral("09/02/2024"));
        QTest::keyClick(f.meefetivacao, Qt::Key_Tab);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data da Efetivação Inferior à Data da Produção!!"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QCOMPARE(QApplication::focusWidget(), f.meefetivacao);
        // An equal date passes with no message and focus goes to the seller.
        f.meefetivacao->setText(QStringLiteral("10/02/2024"));
        const int mensagens = roteiro.quantidade();
        QTest::keyClick(f.meefetivacao, Qt::Key_Tab);
        QCOMPARE(roteiro.quantidade(), mensagens);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbvendedor));
        // Valor and Taxa are reformatted; Reembolso left empty is "0".
        f.edvalor->setFocus();
        // "1500,5" is rewritten as "1.500,50" on exit.
        f.edvalor->setText(QStringLiteral("1500,5"));
        QTest::keyClick(f.edvalor, Qt::Key_Tab);
        QCOMPARE(f.edvalor->text(), QStringLiteral("1.500,50"));
        f.edreembolso->setFocus();
        f.edreembolso->clear();
        QTest::keyClick(f.edreembolso, Qt::Key_Tab);
        QCOMPARE(f.edreembolso->text(), QStringLiteral("0"));
        // ... and takes a whole number as typed or refuses it, never cut down to its digits.
        f.edreembolso->setFocus();
        f.edreembolso->clear();
        QTest::keyClicks(f.edreembolso, QStringLiteral("-2"));
        QTest::keyClick(f.edreembolso, Qt::Key_Tab);
        QCOMPARE(roteiro.ultimoTexto(),
                 MensagemInteiroInvalido(QStringLiteral("-2"), QStringLiteral("Reembolso")));
        QCOMPARE(QApplication::focusWidget(), f.edreembolso);
        // Back to a valid value so later exits in edit mode are not refused.
        f.edreembolso->setText(QStringLiteral("0"));
        // Repasse is skipped unless the insurer is an AMIL one.
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        // Focusing Repasse with insurer 2's short name typed sends focus on to status; qWait runs
        // the event loop so that deferred move happens before the check.
        f.cbprodutor->setFocus();
        QTest::qWait(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbstatus));
        // With insurer 12's short name, Repasse keeps focus.
        f.cbseguradora->setEditText(QStringLiteral("AMIL"));
        f.cbprodutor->setFocus();
        QTest::qWait(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbprodutor));
        // An empty city becomes RAV IRUZ / MA, selected; accents go on leaving it.
        f.edcidadeS->clear();
        f.cbestadoS->setEditText(QString());
        // Entering the empty city fills city and state at once; the selection shows only after the
        // event loop runs.
        f.edcidadeS->setFocus();
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("RAV IRUZ"));
        QCOMPARE(f.cbestadoS->currentText(), QStringLiteral("MA"));
        QTest::qWait(1);
        QCOMPARE(f.edcidadeS->selectedText(), QStringLiteral("RAV IRUZ"));
        // Accents are removed when the field is left.
        f.edcidadeS->setText(QStringLiteral("SÃO LUÍS"));
        QTest::keyClick(f.edcidadeS, Qt::Key_Tab);
        QCOMPARE(f.edcidadeS->text(), QStringLiteral("SAO LUIS"));
        f.btcancelar->click();
    }

    // Enter and Tab go through the panel in the order its fields stand on the screen, the birth date and
    // the payment form, channel and origin included, and only then to "Gravar".
    void focoNaOrdemDaTela_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focoNaOrdemDaTela() {
        QFETCH(int, tecla);
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        // With several active branches Novo waits for a branch choice; row 0 picks one so the
        // panel can be filled.
        f.Novo();
        f.DBGrid5DblClick(0);
        // A valid CPF, so leaving the first field raises no message that would stop the walk.
        f.mecpf->setText(kCpfAna);
        // Walks focus from the CPF with the given key inside P_dadosS and returns the widgets
        // reached in order.
        const QList<QWidget*> percurso = PercursoDoFoco(f.mecpf, tecla, f.P_dadosS);
        QCOMPARE(roteiro.quantidade(), 0);
        const QList<QWidget*> fim{f.mefone1S,     f.mefone2S,     f.medtnasc,
                                  f.cbformapagto, f.cbcanalvenda, f.cborigemvenda};
        // The last six stops must be these fields in this order; on failure the whole path is
        // printed.
        QVERIFY2(percurso.size() > fim.size() && percurso.mid(percurso.size() - fim.size()) == fim,
                 qPrintable(NomesDosControles(percurso).join(QStringLiteral(", "))));
        QCOMPARE(percurso.first(), static_cast<QWidget*>(f.mecpf));
        const QStringList fora = PassosForaDaOrdem(percurso);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
        // No field of the panel is skipped but "Repasse", which only an AMIL proposal enters.
        for (QWidget* w : ControlesComFoco(f.P_dadosS))
            QVERIFY2(w == f.cbprodutor || percurso.contains(w),
                     qPrintable(NomesDosControles({w}).join(QString())));
        // Lets pending focus changes finish, after which focus must sit on Gravar.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.btgravar));
        f.btcancelar->click();
    }

    void propostaDuplicadaCarregaAExistente() {
        const int existente = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'I300'"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        f.Novo();
        f.DBGrid5DblClick(0);
        f.mecpf->setText(kCpfAna);
        // Insurer 2, the same as stored I300, so the number clashes.
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f.edproposta->setFocus();
        f.edproposta->setText(QStringLiteral("I300"));
        QTest::keyClick(f.edproposta, Qt::Key_Tab);
        // Exactly one message, the duplicate warning.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Proposta já Cadastrada!")});
        // The form leaves new mode and loads the existing proposal instead, with the grid showing
        // only it.
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(f.codigoAtual(), existente);
        QCOMPARE(f.ednomeS->text(), QStringLiteral("ANA PEREIRA"));
        QCOMPARE(propostas(*f.seguros()), QStringList{QStringLiteral("I300")});
        // Another insurer's number is free; in change mode no check runs.
        f.Alterar();
        f.edproposta->setFocus();
        f.edproposta->setText(QStringLiteral("I100"));
        QTest::keyClick(f.edproposta, Qt::Key_Tab);
        // No new message: the duplicate check is skipped in edit mode.
        QCOMPARE(roteiro.quantidade(), 1);
        f.btcancelar->click();
    }

    // --- Branch choice --------------------------------------------------------------------------------

    void novoComUmaFilialAtivaTomaNaHora() {
        // User 2 is linked to branches 2 and 4, and 4 is inactive.
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("BETO"));
        // The session starts on inactive branch 4.
        ctx.defineFilial(4, QStringLiteral("FILIAL FECHADA"));
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, ctx);
        // With one active branch Novo takes it at once: no box, no message, and the session moves
        // to branch 2 with its name.
        f.Novo();
        QVERIFY(!f.filialPendente());
        QVERIFY(f.gbfiliais->isHidden());
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE"));
        QCOMPARE(ctx.filial(), 2);
        QCOMPARE(ctx.filialNome(), QStringLiteral("FILIAL NORTE"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void variasFiliaisEF10() {
        RoteiroTeste roteiro;
        TFrmPlanoSaudeInd f(nullptr, m_ctx);
        mostra(f);
        // The session user's active branches 1, 2 and 3 make Novo wait for a choice.
        f.Novo();
        QVERIFY(f.filialPendente());
        QVERIFY(!f.gbfiliais->isHidden());
        QCOMPARE(f.gbfiliais->title(), QStringLiteral("Filais"));
        auto* m = f.DBGrid5->model();
        QStringList nomes;
        for (int r = 0; r < m->rowCount(); ++r)
            nomes << m->index(r, 1).data().toString();
        // Listed by name; inactive branch 4 is left out.
        QCOMPARE(nomes, (QStringList{"FILIAL NORTE", "FILIAL SUL", "MATRIZ"}));
        // Gravar while the box waits: refused, the box shown again.
        f.gbfiliais->hide();
        // Hiding the box does not clear the pending choice: Gravar refuses and shows the box
        // again.
        f.btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione a Filial da Proposta"));
        QVERIFY(!f.gbfiliais->isHidden());
        // Row 1 is branch 3; choosing it hides the box, updates the label and m_ctx and puts focus
        // in the CPF.
        f.DBGrid5DblClick(1);
        QVERIFY(f.gbfiliais->isHidden());
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL SUL"));
        QCOMPARE(m_ctx.filial(), 3);
        QCOMPARE(QApplication::focusWidget(), f.mecpf);
        f.mecpf->setText(kCpfAna);
        // F10 in one of the ten fields chooses again; elsewhere it does nothing.
        f.edtaxa->setFocus();
        // edtaxa is one of the fields where F10 reopens the branch choice.
        QTest::keyClick(f.edtaxa, Qt::Key_F10);
        QVERIFY(f.filialPendente());
        f.DBGrid5DblClick(0);
        QCOMPARE(m_ctx.filial(), 2);
        // The proposal built from the screen carries the newly chosen branch.
        QCOMPARE(f.propostaDaTela().filial, 2);
        f.edbairroS->setFocus();
        // F10 in the district field leaves no choice pending.
        QTest::keyClick(f.edbairroS, Qt::Key_F10);
        QVERIFY(!f.filialPendente());
        f.btcancelar->click();
    }
};

QUORVEL_TEST_MAIN(TstPlanoSaudeInd)
#include "tst_planosaudeind.moc"
