/*
 * Exercises the auto/RE policy form TFrmProducao against a test database built once per run.
 * initTestCase seeds a user, a branch, an insurer, its products, a seller and a sales channel.
 * init empties the policy, receivable, producer-account, audit, claim and history tables before
 * each test. Each test inserts rows through Sql or the private helpers, opens a fresh form on the
 * shared session context, drives its widgets and slots, and checks both the widgets and the rows
 * written. RoteiroTeste records the messages the form raises, so tests read their texts, titles
 * and count, and queue Sim, Nao or Cancelar answers in place of a user.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmProducao.h"
#include "registries/ConsultaF10.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

// The auto-line policy form: the strip and its list, the panel's defaults and exits, the save and the
// delete through the form, the access rule and the clients pick list.
class TstProducao : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Codes of the seeded insured (seguros_clientes), insurer ALFA (a clientes row), branch NORTE
    // (empresas) and seller JOAO (fornecedores). initTestCase fills them, and every policy the
    // helpers insert takes them as its defaults.
    int m_cliente = 0, m_alfa = 0, m_norte = 0, m_joao = 0;

    // Runs the statement, then returns Sql::ultimoId narrowed to int. The seeding and the policy
    // helpers keep that code to refer back to the new row.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // Reads the single value a query yields, such as a COUNT(*) or one code, as an int so it can
    // go straight into QCOMPARE.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Inserts a minimal policy with status 5, vlrcomissionado 500, Autosn 'S' and mercadoA 'N'.
    // The product is found by the name AUTO. A segurado of 0 falls back to the seeded insured. No
    // rates, vehicle or due dates are set, which is why the panel shows those fields empty after
    // loading such a row.
    int apolice(const QString& tipo, const QDate& producao, const QString& proposta, int segurado = 0,
                const QString& numero = QString()) {
        return insere(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, "
                           "status_prop, producao, empresa, apolice, vlrcomissionado, Autosn, mercadoA) "
                           "VALUES (?, ?, (SELECT codigo FROM produtos WHERE nome = 'AUTO'), ?, ?, ?, 5, "
                           "?, ?, ?, 500, 'S', 'N')"),
            {tipo, segurado ? segurado : m_cliente, proposta, m_alfa, m_joao, producao, m_norte, numero});
    }

    // A policy with every field a change save requires, produced today, with these rates and flags.
    int apoliceCompleta(const QString& proposta, double comA, double descA, double premio = 2000,
                        const QString& mercado = QStringLiteral("S"), int parcelas = 4) {
        // The premium goes into vlrcomissionado and the installment value is premio / parcelas, so
        // the defaults store 2000 / 4 = 500. The dates and channel are fixed, so only the
        // proposal, rates, premium, market flag and installments vary between callers.
        return insere(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, "
                           "status_prop, producao, empresa, vlrcomissionado, comA, descA, parcA, veiculo, "
                           "vencto1a, vlrparcelas, formapgtoA, Autosn, Autorn, Autoen, Autorea, efetivacao, "
                           "canalV, origemV, redeA, mercadoA, vlrestorno, apolice, endosso) "
                           "VALUES ('03', ?, (SELECT codigo FROM produtos WHERE nome = 'AUTO'), ?, ?, ?, 5, "
                           "CURDATE(), ?, ?, ?, ?, ?, 'GOL 1.0', '2024-02-10', ?, 'BB', 'S', 'N', 'N', 'N', "
                           "'2024-10-31', (SELECT codigo FROM canalvendas WHERE descricao = 'INTERNET'), 18, "
                           "'N', ?, 0, '', '')"),
            {m_cliente, proposta, m_alfa, m_joao, m_norte, premio, comA, descA, parcelas, premio / parcelas,
             mercado});
    }
    // Every column of a stored policy, as "column=value".
    static QStringList linhaSeguro(int codigo) {
        // SELECT * returns the columns in table order, so two snapshots of the same row can be
        // compared element by element. A code with no row gives an empty list.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM seguros WHERE codigo = ?"), {codigo});
        QStringList l;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                l << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
        return l;
    }
    // The text a list column shows in the current row.
    static QString celula(TFrmProducao& f, const char* coluna) {
        // The column is found by name in the list's record, and the row is the grid's current row.
        // The result therefore follows whichever row the form last selected.
        const int c = f.lista()->record().indexOf(QString::fromLatin1(coluna));
        return f.lista()->index(f.DBGrid1->currentIndex().row(), c).data().toString();
    }

    // Fills the strip and a complete panel for the product "AUTO".
    void preenche(TFrmProducao& f) {
        // Each exit handler validates the typed text and returns whether it was accepted. The
        // insurer must be accepted before the product is typed, because produtosEVeiculo shows the
        // product combo holds only that insurer's products.
        f.cbseguradora->setEditText(QStringLiteral("ALFA"));
        QVERIFY(f.saiSeguradora());
        f.cbproduto->setEditText(QStringLiteral("AUTO"));
        QVERIFY(f.saiProduto());
        // The branch is only typed here, not passed through saiFilial.
        f.cbFilial->setEditText(QStringLiteral("NORTE"));
    }
    // Fills every panel field a new-policy save requires: a premium of 1.200,00 in 4 installments
    // of 300,00 and a commission of 20. The payment form is whatever description sorts first in
    // formapagto, so the helper works with any payment forms the database was created with.
    void painelCompleto(TFrmProducao& f) {
        f.edcliente->setText(QString::number(m_cliente));
        f.edveiculo->setText(QStringLiteral("GOL"));
        f.cbvendedor->setEditText(QStringLiteral("JOAO"));
        f.edcomissao->setText(QStringLiteral("20"));
        f.edparc->setText(QStringLiteral("4"));
        // Amounts are typed in the display format, with a dot for thousands and a comma for
        // decimals, as saiPremio writes them back.
        f.edpremio->setText(QStringLiteral("1.200,00"));
        f.cbformapgto->setEditText(
            Sql::valor(QStringLiteral("SELECT MIN(descricao) FROM formapagto")).toString());
        f.edproposta->setText(QStringLiteral("PR-9"));
        f.edvlrparcelas->setText(QStringLiteral("300,00"));
        // Dates are typed as dd/MM/yyyy, the same text DataParaTexto produces in the other checks.
        f.mevencto1a->setText(QStringLiteral("10/02/2024"));
        f.mevigencia->setText(QStringLiteral("31/10/2024"));
        f.cbcanalvenda->setEditText(QStringLiteral("INTERNET"));
        f.cborigemvenda->setEditText(QStringLiteral("CORRETORA"));
    }

private slots:
    // Runs once per run: creates the database, seeds the rows every test shares, then signs the
    // session context in as ANA at branch NORTE.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // ANA gets level '5' in the auto column. The acesso test shows this is the only level
        // listed there that enables the write commands, and init restores it before each test.
        const int u =
            insere(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('ANA', 'x', '5')"));
        m_norte =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('N', 'NORTE', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?)"),
                     {u, m_norte});
        m_alfa = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
        // Four products of ALFA: AUTO and RE CASA are active with types 03 and 04, PME X is active
        // with type 01, and AUTO VELHO is inactive. This mix lets produtosEVeiculo check that only
        // the first two are listed, and lets mensagensDeSaida check that PME X is refused.
        Sql::executa(
            QStringLiteral("INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES "
                           "('AUTO', 'S', '03', ?), ('RE CASA', 'S', '04', ?), ('PME X', 'S', '01', ?), "
                           "('AUTO VELHO', 'N', '03', ?)"),
            {m_alfa, m_alfa, m_alfa, m_alfa});
        // JOAO is the active seller whose code the helpers store and whose name painelCompleto
        // types.
        m_joao = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'JOAO', 'JOAO', 'VENDEDOR', 'S')"));
        // The auto general manager the anticipations credit.
        Sql::executa(QStringLiteral("UPDATE parametros SET GerGeralAut = ?"), {m_joao});
        insere(QStringLiteral("INSERT INTO canalvendas (descricao, ativo) VALUES ('INTERNET', 'S')"));
        // The one insured the helpers fall back to; its name SEGURADO UM is what the panel and the
        // history tab show.
        m_cliente = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO UM')"));
        // One context serves every form in the run, so each form sees user ANA at branch NORTE.
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(m_norte, QStringLiteral("NORTE"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Only tables the tests write are emptied, so each test's counts start at zero while the
    // catalogs seeded once stay in place.
    void init() {
        for (const char* t :
             {"seguros", "docreceber", "conta_produtor", "rastro", "sinistros", "historico_seguros"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // acesso lowers ANA's level, so it is reset here before the next test builds a form.
        Sql::executa(QStringLiteral("UPDATE usuarios SET auto = '5' WHERE nome = 'ANA'"));
    }

    // A new form opens with both filter dates on today, the list closed and the session branch
    // chosen. Filtrar then lists today's policies of types 03, 04 and 07, but not the type 02 one
    // or yesterday's.
    void aberturaEFiltro() {
        const QDate hoje = QDate::currentDate();
        apolice(QStringLiteral("03"), hoje, QStringLiteral("P-AUTO"));
        apolice(QStringLiteral("04"), hoje, QStringLiteral("P-RE"));
        apolice(QStringLiteral("02"), hoje, QStringLiteral("P-IND"));
        apolice(QStringLiteral("03"), hoje.addDays(-1), QStringLiteral("P-ONTEM"));
        const int outro =
            insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('JOSE 50% ALVES')"));
        // An insured whose name holds a literal percent sign, used to show that the name filter
        // does not treat the typed text as a LIKE pattern.
        apolice(QStringLiteral("07"), hoje, QStringLiteral("P-VIDA"), outro);

        TFrmProducao f(nullptr, m_ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Seguros Auto/RE"));
        QCOMPARE(f.medatainicial->text(), DataParaTexto(hoje));
        QCOMPARE(f.medatafinal->text(), DataParaTexto(hoje));
        QVERIFY(!f.lista()->aberto());
        QCOMPARE(f.cbFilial->currentText(), QStringLiteral("NORTE"));

        // The proposals are sorted, so the check does not depend on the list's row order.
        const auto propostas = [&] {
            QStringList l;
            for (int r = 0; r < f.lista()->rowCount(); ++r)
                l << f.lista()->valor(r, QStringLiteral("proposta")).toString();
            l.sort();
            return l;
        };
        f.Filtrar();
        QCOMPARE(propostas(), (QStringList{"P-AUTO", "P-RE", "P-VIDA"}));
        // The name contains the typed text, "%" taken literally.
        f.ednomesegurado->setText(QStringLiteral("50%"));
        f.Filtrar();
        QCOMPARE(propostas(), QStringList{"P-VIDA"});
        // If _ and % were wildcards, this text would match "JOSE 50% ALVES". The empty result
        // shows both are taken literally.
        f.ednomesegurado->setText(QStringLiteral("5_%"));
        f.Filtrar();
        QCOMPARE(propostas(), QStringList{});
        // The loaded row fills the panel and the code.
        f.ednomesegurado->clear();
        // Setting both dates to yesterday leaves a single row, and Filtrar loads that row into the
        // panel.
        f.medatainicial->setText(DataParaTexto(hoje.addDays(-1)));
        f.medatafinal->setText(DataParaTexto(hoje.addDays(-1)));
        f.Filtrar();
        QCOMPARE(propostas(), QStringList{"P-ONTEM"});
        QCOMPARE(f.edproposta->text(), QStringLiteral("P-ONTEM"));
        QCOMPARE(f.lbcliente->text(), QStringLiteral("SEGURADO UM"));
        QCOMPARE(f.cbvendedor->currentText(), QStringLiteral("JOAO"));
        QCOMPARE(f.cbstatus->currentText(), QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        // The panel's premium is the stored vlrcomissionado, 500, shown with two decimals.
        QCOMPARE(f.edpremio->text(), QStringLiteral("500,00"));
        QVERIFY(f.chsn->isChecked());
        QVERIFY(!f.chMercado->isChecked());
        // apolice sets neither comA nor vencto1a, so the commission shows empty and the first due
        // date holds no valid date.
        QCOMPARE(f.edcomissao->text(), QString());
        QVERIFY(!TextoParaData(f.mevencto1a->text()).isValid());
        // The code label is six characters long, the zero-padded form that
        // comandosLogoAposGravarNovo builds with width 6 and fill '0'.
        QCOMPARE(f.lbcodigo->text().size(), 6);
        // The strip takes the policy's insurer, product and branch.
        QCOMPARE(f.cbseguradora->currentText(), QStringLiteral("ALFA"));
        QCOMPARE(f.cbproduto->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(f.cbFilial->currentText(), QStringLiteral("NORTE"));
    }

    // The product combo lists only ALFA's active products of types 03 and 04. Choosing AUTO shows
    // the vehicle field, while RE CASA hides and disables it. No message is raised either way.
    void produtosEVeiculo() {
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        f.cbseguradora->setEditText(QStringLiteral("ALFA"));
        QVERIFY(f.saiSeguradora());
        QStringList itens;
        for (int i = 0; i < f.cbproduto->count(); ++i)
            itens << f.cbproduto->itemText(i);
        QCOMPARE(itens, (QStringList{"AUTO", "RE CASA"}));
        f.cbproduto->setEditText(QStringLiteral("AUTO"));
        QVERIFY(f.saiProduto());
        QVERIFY(!f.edveiculo->isHidden());
        f.cbproduto->setEditText(QStringLiteral("RE CASA"));
        QVERIFY(f.saiProduto());
        QVERIFY(f.edveiculo->isHidden());
        QVERIFY(!f.edveiculo->isEnabled());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // An exit that finds no registry row returns false and raises exactly one message. A
    // non-numeric insured code gets the same message as an unknown number.
    void mensagensDeSaida() {
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        f.edcliente->setText(QStringLiteral("ABC"));
        QVERIFY(!f.saiCliente());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Segurado não Localizado"));
        f.edcliente->setText(QStringLiteral("999999"));
        QVERIFY(!f.saiCliente());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Segurado não Localizado"));
        f.edcliente->setText(QString::number(m_cliente));
        QVERIFY(f.saiCliente());
        QCOMPARE(f.lbcliente->text(), QStringLiteral("SEGURADO UM"));
        f.cbvendedor->setEditText(QStringLiteral("NINGUEM"));
        QVERIFY(!f.saiVendedor(f.cbvendedor));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Vendedor(a) não Localizado(a)"));
        f.cbseguradora->setEditText(QStringLiteral("NENHUMA"));
        QVERIFY(!f.saiSeguradora());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Seguradora não Cadastrada!"));
        f.cbseguradora->setEditText(QStringLiteral("ALFA"));
        QVERIFY(f.saiSeguradora());
        f.cbproduto->setEditText(QStringLiteral("PME X"));
        QVERIFY(!f.saiProduto());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Produto não Cadastrado!"));
        f.cbFilial->setEditText(QStringLiteral("SUL"));
        QVERIFY(!f.saiFilial());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Filial não Cadastrada!"));
        // Six refusals so far, one message each; the accepted exits added none.
        QCOMPARE(roteiro.quantidade(), 6);

        // Premium 1.200,00 in 4 installments; below one installment "Vlr Parcelas" stays.
        f.edparc->setText(QStringLiteral("4"));
        // saiPremio reformats the premium and, with 4 installments, sets the installment value:
        // 1200 / 4 = 300,00.
        f.edpremio->setText(QStringLiteral("1200"));
        QVERIFY(f.saiPremio());
        QCOMPARE(f.edpremio->text(), QStringLiteral("1.200,00"));
        QCOMPARE(f.edvlrparcelas->text(), QStringLiteral("300,00"));
        // With 0 installments the installment value is not recomputed, so 300,00 stays although
        // the premium is now 900.
        f.edparc->setText(QStringLiteral("0"));
        f.edpremio->setText(QStringLiteral("900"));
        QVERIFY(f.saiPremio());
        QCOMPARE(f.edvlrparcelas->text(), QStringLiteral("300,00"));
        // A premium that is no amount is refused; installments that are no number leave the value.
        f.edpremio->setText(QStringLiteral("ABC"));
        // The refused premium adds a seventh message.
        QVERIFY(!f.saiPremio());
        QCOMPARE(roteiro.quantidade(), 7);
        // Installments that are no number also leave the earlier 300,00 in place while the premium
        // 800 is accepted.
        f.edparc->setText(QStringLiteral("X"));
        f.edpremio->setText(QStringLiteral("800"));
        QVERIFY(f.saiPremio());
        QCOMPARE(f.edvlrparcelas->text(), QStringLiteral("300,00"));
    }

    // Novo warns unless insurer, product and branch are chosen, and Alterar warns when no policy
    // is loaded. Neither message enters edit mode.
    void novoAlterarCancelar() {
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        f.Novo();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Escolha uma Seguradora, Produto e a Filial!"));
        f.Alterar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Clique em NOVO para Adicionar uma Nova Proposta!"));
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(roteiro.quantidade(), 2);

        preenche(f);
        f.Novo();
        QVERIFY(f.modo()->emEdicao());
        QVERIFY(f.modoNovo());
        // New-policy defaults: the first-policy and market flags are on, and the renewal,
        // endorsement, REA and network flags are off.
        QVERIFY(f.chsn->isChecked() && f.chMercado->isChecked());
        for (QCheckBox* c : {f.chrn, f.chendosso, f.chrea, f.chRede})
            QVERIFY(!c->isChecked());
        QCOMPARE(f.medata->text(), DataParaTexto(QDate::currentDate()));
        QCOMPARE(f.cbstatus->currentText(), QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        QCOMPARE(f.lbFilial->text(), QStringLiteral("NORTE"));
        // Policy number, first payment date, cancellation date and refund value stay disabled on
        // insert. gravaNovoEAltera shows they open under Alterar.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.edapolice, f.mepgto1a, f.medtcancel, f.edvlrestorno})
            QVERIFY(!w->isEnabled());
        QVERIFY(f.btgravar->isEnabled());
        // In edit mode the exit button reads Cancelar, so Sair here discards the edit instead of
        // closing the form.
        QCOMPARE(f.btsair->text(), QStringLiteral("Cancelar"));

        f.chRede->setChecked(true);
        f.chsn->setChecked(false);
        f.edproposta->setText(QStringLiteral("X"));
        // Sair drops the typed proposal and the changed flags and puts the defaults back.
        f.Sair();
        QVERIFY(!f.modo()->emEdicao());
        QVERIFY(f.chsn->isChecked() && !f.chRede->isChecked());
        QCOMPARE(f.edproposta->text(), QString());
        QCOMPARE(f.btsair->text(), QStringLiteral("Sair"));
    }

    // Gravar validates before writing. An empty insured stops the save with a fill error and
    // stores nothing. An unknown status also stops the save and keeps edit mode.
    void gravaNovoEAltera() {
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        preenche(f);
        f.Novo();
        f.Gravar();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Segurado Deve Ser Preenchido"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 0);

        painelCompleto(f);
        f.cbstatus->setEditText(QStringLiteral("05-NAO EXISTE"));
        f.Gravar();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Status não Cadastrado!"));
        QVERIFY(f.modo()->emEdicao());
        f.cbstatus->setEditText(QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        f.Gravar();
        // Two messages: the empty-insured error and the unknown-status one. The successful save
        // adds none.
        QCOMPARE(roteiro.quantidade(), 2);
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE proposta = 'PR-9' AND tipo = '03'")), 1);
        // The insert leaves one audit row with routine AUTO and operation I, and no
        // producer-account or receivable rows.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'AUTO' AND operacao = 'I'")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 0);
        // No filter ran: the save opened the list of auto policies, which loads the new one.
        QCOMPARE(f.lista()->rowCount(), 1);
        QCOMPARE(f.edproposta->text(), QStringLiteral("PR-9"));
        QVERIFY(f.edapolice->isEnabled() == false); // the panel browses

        // Alterar on the loaded policy opens the fields that insert keeps disabled, here the
        // policy number, cancellation date and refund.
        f.Alterar();
        QVERIFY(f.modo()->emEdicao());
        QVERIFY(!f.modoNovo());
        QVERIFY(f.edapolice->isEnabled());
        f.edapolice->setText(QStringLiteral("AP-77"));
        f.medtcancel->setText(QStringLiteral("01/03/2024"));
        f.edvlrestorno->setText(QStringLiteral("150,00"));
        f.Gravar();
        QCOMPARE(roteiro.quantidade(), 2);
        // The change updates the same row instead of adding one, and writes an A audit row plus
        // one producer-account entry carrying the number AP-77.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT apolice FROM seguros")).toString(),
                 QStringLiteral("AP-77"));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'AUTO' AND operacao = 'A'")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE apolice = 'AP-77'")), 1);
        QCOMPARE(f.edapolice->text(), QStringLiteral("AP-77"));
    }

    // A producer whose short name was typed in lower case ("zé") is found whether it is picked from the
    // list (which upper-cases it) or typed without its accent: the policy stores the producer's code and
    // the registry keeps the name as it was typed.
    void produtorDeApelidoMinusculo() {
        // The scope guard deletes this extra seller on every way out of the test, including a
        // failed check that returns early, so it does not leak into later tests.
        const int ze = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                             "VALUES ('F', 'JOSE', 'zé', 'vendedor', 'S')"));
        const auto semZe = qScopeGuard(
            [ze] { Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo = ?"), {ze}); });
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        preenche(f);
        f.Novo();
        painelCompleto(f);
        // The entry is found with findText before it is picked, so the check fails plainly if the
        // seller is missing from the list.
        const int item = f.cbvendedor->findText(QStringLiteral("zé"));
        QVERIFY(item >= 0);
        f.cbvendedor->setCurrentIndex(item);
        QVERIFY(f.saiVendedor(f.cbvendedor));
        // The upper-case text without its accent must resolve to the same seller as the picked
        // entry.
        f.cbvendedor->setEditText(QStringLiteral("ZE"));
        QVERIFY(f.saiVendedor(f.cbvendedor));
        f.Gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        // The policy stores the seller's code, and the registry's short name is left exactly as
        // inserted.
        QCOMPARE(conta(QStringLiteral("SELECT vendedor FROM seguros WHERE proposta = 'PR-9'")), ze);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {ze}).toString(),
            QStringLiteral("zé"));
    }

    // A policy that already has a number is neither deleted nor asked about. Once the number is
    // blanked, Excluir asks, and only Sim deletes; Nao and Cancelar leave the row. The deletion
    // writes an E audit row and empties the list and the code label.
    void exclui() {
        RoteiroTeste roteiro;
        const QDate hoje = QDate::currentDate();
        apolice(QStringLiteral("03"), hoje, QStringLiteral("COM-AP"), 0, QStringLiteral("AP-1"));
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(f.lista()->rowCount(), 1);
        f.Excluir();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 1);

        // Filtrar runs again so the form reloads the row without its number before the next
        // Excluir.
        Sql::executa(QStringLiteral("UPDATE seguros SET apolice = ''"));
        f.Filtrar();
        for (int botao : {int(Mensagens::Nao), int(Mensagens::Cancelar)}) {
            roteiro.responde(botao);
            f.Excluir();
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 1);
        }
        roteiro.responde(Mensagens::Sim);
        f.Excluir();
        // Three questions, one per Excluir call made after the number was cleared.
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros")), 0);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'AUTO' AND operacao = 'E'")), 1);
        QCOMPARE(f.lista()->rowCount(), 0);
        QCOMPARE(f.lbcodigo->text(), QString());
    }

    // Rates are shown with the decimal comma, and a change saved with nothing touched writes back
    // exactly the stored row.
    void alterarSemMudarGuardaOQueCarregou_data() {
        // Each row stores comA and descA and gives the panel text expected for them. Rates show
        // two decimals with a comma, a zero discount shows empty, and 2.125 and 0.375 show as 2,13
        // and 0,38.
        QTest::addColumn<double>("comA");
        QTest::addColumn<double>("descA");
        QTest::addColumn<QString>("comissao");
        QTest::addColumn<QString>("desconto");
        QTest::newRow("15 e 2,5") << 15.0 << 2.5 << "15,00"
                                  << "2,50";
        QTest::newRow("12,5 sem desconto") << 12.5 << 0.0 << "12,50"
                                           << "";
        QTest::newRow("abaixo de um") << 0.99 << 0.01 << "0,99"
                                      << "0,01";
        QTest::newRow("tres casas") << 2.125 << 0.375 << "2,13"
                                    << "0,38";
    }
    // Load, Alterar and Gravar with nothing typed must leave every column equal. In the last row
    // this means the stored 2.125 survives even though the panel shows the rounded 2,13.
    void alterarSemMudarGuardaOQueCarregou() {
        QFETCH(double, comA);
        QFETCH(double, descA);
        QFETCH(QString, comissao);
        QFETCH(QString, desconto);
        RoteiroTeste roteiro;
        const int codigo = apoliceCompleta(QStringLiteral("PR-T"), comA, descA);
        const QStringList antes = linhaSeguro(codigo);
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(f.edcomissao->text(), comissao);
        QCOMPARE(f.eddesc->text(), desconto);
        f.Alterar();
        QVERIFY(f.modo()->emEdicao());
        f.Gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f.modo()->emEdicao());
        QCOMPARE(linhaSeguro(codigo), antes);
        QCOMPARE(f.edcomissao->text(), comissao);
    }

    // A rate typed with a decimal point is refused with a message, nothing written.
    void taxaComPontoRecusada() {
        // A dot-decimal rate is refused with a message that quotes the text and suggests the comma
        // form. Edit mode stays on and the stored row is unchanged. The comma form 16,5 then saves
        // as 16.5.
        RoteiroTeste roteiro;
        const int codigo = apoliceCompleta(QStringLiteral("PR-P"), 15, 2.5);
        const QStringList antes = linhaSeguro(codigo);
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        f.Alterar();
        f.edcomissao->setText(QStringLiteral("15.00"));
        f.Gravar();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'15.00' não é uma taxa válida no campo Comissão (use a vírgula: 15,00)"));
        QVERIFY(f.modo()->emEdicao());
        QCOMPARE(linhaSeguro(codigo), antes);
        f.edcomissao->setText(QStringLiteral("16,5"));
        f.Gravar();
        QCOMPARE(Sql::valor(QStringLiteral("SELECT comA FROM seguros WHERE codigo = ?"), {codigo}).toDouble(),
                 16.5);
    }

    // The list shows amounts "#,##0.00" and rates "0,00".
    void listaFormatada() {
        // Premium 2000 in 4 installments lists 500,00 per installment, and the installment count
        // shows without decimals.
        apoliceCompleta(QStringLiteral("PR-L"), 12.5, 2.5, 2000, QStringLiteral("S"), 4);
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(celula(f, "vlrcomissionado"), QStringLiteral("2.000,00"));
        QCOMPARE(celula(f, "vlrparcelas"), QStringLiteral("500,00"));
        QCOMPARE(celula(f, "comA"), QStringLiteral("12,50"));
        QCOMPARE(celula(f, "descA"), QStringLiteral("2,50"));
        QCOMPARE(celula(f, "parcA"), QStringLiteral("4"));
    }

    // The anticipation of a loaded policy reads its rates as shown: base = premium x (commission -
    // discount) %, "Mercado" takes 70 % of it.
    void antecipaTaxasCarregadas_data() {
        // Premium 2000 with commission 15. A discount of 2,5 gives 2000 x 12,5 % = 250, of which
        // 70 % is 175. No discount gives 2000 x 15 % = 300, of which 70 % is 210.
        QTest::addColumn<double>("descA");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("premio");
        QTest::newRow("com desconto") << 2.5 << "175"
                                      << "250";
        QTest::newRow("sem desconto") << 0.0 << "210"
                                      << "300";
    }
    // The loaded policy has mercadoA 'S', so the credit is the market share and the row's
    // commission column holds that 70.
    void antecipaTaxasCarregadas() {
        QFETCH(double, descA);
        QFETCH(QString, credito);
        QFETCH(QString, premio);
        RoteiroTeste roteiro;
        apoliceCompleta(QStringLiteral("PR-M"), 15, descA, 2000, QStringLiteral("S"), 4);
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QVERIFY(f.chMercado->isChecked());
        // The answer is queued before the call so the confirmation is answered Sim.
        roteiro.responde(Mensagens::Sim);
        f.AnteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Liberação?"));
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT credito, premio, comissao FROM conta_produtor WHERE "
                                        "historico = 'ANTECIPAÇÃO AUTO'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), credito);
        QCOMPARE(q.value(1).toString(), premio);
        QCOMPARE(q.value(2).toDouble(), 70.0);
        // Exactly one anticipation row is written.
        QVERIFY(!q.next());
    }

    // After "&Novo" ... "&Gravar" the panel shows the policy just saved (not the list's first row), and
    // the commands act on it at once.
    void comandosLogoAposGravarNovo_data() {
        // When true, the existing policy and the filter dates are set to yesterday, so the policy
        // saved today falls outside the filtered list.
        QTest::addColumn<bool>("filtroOExclui");
        QTest::newRow("na lista") << false;
        QTest::newRow("fora do filtro") << true;
    }
    void comandosLogoAposGravarNovo() {
        QFETCH(bool, filtroOExclui);
        RoteiroTeste roteiro;
        const QDate dia = filtroOExclui ? QDate::currentDate().addDays(-1) : QDate::currentDate();
        apolice(QStringLiteral("03"), dia, QStringLiteral("A-PRIMEIRA"));
        TFrmProducao f(nullptr, m_ctx);
        f.medatainicial->setText(DataParaTexto(dia));
        f.medatafinal->setText(DataParaTexto(dia));
        f.Filtrar();
        QCOMPARE(f.edproposta->text(), QStringLiteral("A-PRIMEIRA"));
        preenche(f);
        f.Novo();
        painelCompleto(f);
        // Status 12-SINISTRO lets the later InserirSinistro pass its status check without a
        // warning.
        f.edproposta->setText(QStringLiteral("Z-NOVA"));
        f.eddesc->setText(QStringLiteral("2,5"));
        f.cbstatus->setEditText(QStringLiteral("12-SINISTRO"));
        f.Gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f.modo()->emEdicao());
        const int novo =
            Sql::valor(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'Z-NOVA'")).toInt();
        QVERIFY(novo > 0);
        QCOMPARE(f.edproposta->text(), QStringLiteral("Z-NOVA"));
        // The code label is the new row's code padded to six digits, so the panel follows the
        // saved policy, not the list's first row.
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("%1").arg(novo, 6, 10, QLatin1Char('0')));
        // The commission typed as 20 comes back as 20,00, showing the panel was reloaded from the
        // saved row.
        QCOMPARE(f.edcomissao->text(), QStringLiteral("20,00"));
        QCOMPARE(f.eddesc->text(), QStringLiteral("2,50"));

        roteiro.responde(Mensagens::Sim);
        f.AnteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Liberação?"));
        // Premium 1.200,00, (20 - 2,5) % = 210,00; "Mercado": 70 % of it.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ? AND historico = "
                                 "'ANTECIPAÇÃO AUTO' AND credito = 147 AND premio = 210"),
                  {novo}),
            1);

        // The history note and the claim are both tied to the new policy's code, whether or not
        // the filtered list holds that policy.
        f.tsHistorico->edobservacao->setText(QStringLiteral("LIGOU"));
        f.tsHistorico->medataobs->setText(QStringLiteral("10/03/2024"));
        f.tsHistorico->mehoraobs->setText(QStringLiteral("14:30"));
        f.IncluiHistorico();
        f.tsSinistro->medatasinistro->setText(QStringLiteral("10/03/2024"));
        f.InserirSinistro();
        // The one message is the earlier confirmation; the note and the claim raise none.
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {novo}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM sinistros WHERE seguro = ?"), {novo}), 1);
        QCOMPARE(f.tsHistorico->DBGrid3->rowCount(), 1);
        QCOMPARE(f.tsSinistro->DBGrid2->rowCount(), 1);
    }

    // With no policy loaded, each of the three commands shows the same refusal and writes nothing.
    void semSeguroCarregado() {
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        f.AnteciparComissao();
        f.IncluiHistorico();
        f.InserirSinistro();
        QCOMPARE(roteiro.textos(), QStringList(3, QStringLiteral("Selecione um Registro")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
    }

    // Anticipation reads the panel as typed, not the stored row, and checks in this order:
    // cancelled status, then insurer and product, then proposal, then confirmation.
    void anteciparPeloFormulario() {
        RoteiroTeste roteiro;
        apolice(QStringLiteral("03"), QDate::currentDate(), QStringLiteral("PR-A"));
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        f.edpremio->setText(QStringLiteral("1.000,00"));
        f.edcomissao->setText(QStringLiteral("20"));
        f.eddesc->setText(QStringLiteral("5"));
        f.edparc->setText(QStringLiteral("4"));
        f.chRede->setChecked(true);
        f.cbstatus->setEditText(QStringLiteral("08-CANCELADO 1ª PARCELA"));
        f.AnteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Proposta Cancelada ou Declinada"));
        f.cbstatus->setEditText(QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO"));
        f.cbproduto->setEditText(QString());
        f.AnteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha a Seguradora e o Produto"));
        f.cbproduto->setEditText(QStringLiteral("AUTO"));
        // An empty proposal stops anticipation without a message: the count stays at two.
        f.edproposta->clear();
        f.AnteciparComissao();
        QCOMPARE(roteiro.quantidade(), 2);
        f.edproposta->setText(QStringLiteral("PR-A"));
        // Nao answers the confirmation, so nothing is written and the title shows the question
        // came from the release dialog.
        roteiro.responde(Mensagens::Nao);
        f.AnteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Liberação?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Liberar Comissão"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        roteiro.responde(Mensagens::Sim);
        f.AnteciparComissao();
        QCOMPARE(roteiro.quantidade(), 4);
        // Premium 1.000,00 at 20 - 5 = 15 % gives a base of 150. With Rede checked and the stored
        // market flag off, the credit is 45, that is 30 % of the base. The seller is the panel's
        // JOAO and the branch code goes into corretora.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE historico = 'ANTECIPAÇÃO AUTO' "
                                 "AND credito = 45 AND vendedor = ? AND corretora = ?"),
                  {m_joao, m_norte}),
            1);
    }

    // A claim typed on the claims tab after another station (the mariadb client) deleted the policy: refused
    // naming the proposal as the tab shows it, nothing written. With the policy there, it is written.
    void sinistroDeApoliceExcluida_data() {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("apólice de pé") << false;
        QTest::newRow("apólice excluída") << true;
    }
    // The deletion runs through an outside client process against this test database, so the row
    // the form loaded is gone when the claim is inserted. A return of 0 from executaCliente is
    // taken as success.
    void sinistroDeApoliceExcluida() {
        QFETCH(bool, exclui);
        const QString proposta = QStringLiteral("PR-SX");
        const int codigo = apolice(QStringLiteral("03"), QDate::currentDate(), proposta);
        RoteiroTeste roteiro;
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(f.tsSinistro->lbproposta->text(), proposta);
        f.cbstatus->setEditText(QStringLiteral("12-SINISTRO"));
        f.PageControl1->setCurrentWidget(f.tsSinistro);
        f.tsSinistro->medatasinistro->setText(QStringLiteral("10/03/2024"));
        if (exclui)
            QCOMPARE(TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.seguros WHERE codigo = %2")
                                                     .arg(TestSupport::nomeBanco())
                                                     .arg(codigo)),
                     0);
        f.InserirSinistro();
        // When the policy is gone the only message names the proposal PR-SX; otherwise no message
        // at all.
        QCOMPARE(roteiro.textos(), exclui
                                       ? QStringList{QStringLiteral(
                                             "Proposta PR-SX não cadastrada: foi excluída em outra estação.")}
                                       : QStringList());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM sinistros WHERE seguro = ?"), {codigo}),
                 exclui ? 0 : 1);
    }

    // A claim needs the policy status 12-SINISTRO. Without it the form warns and switches to the
    // policy tab. The claim grid then shows date, type, status, an empty fourth column, the value
    // 2.500,00 and the use.
    void sinistroEHistorico() {
        RoteiroTeste roteiro;
        apolice(QStringLiteral("03"), QDate::currentDate(), QStringLiteral("PR-S"));
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(f.tsSinistro->lbproposta->text(), QStringLiteral("PR-S"));
        QCOMPARE(f.tsHistorico->lbnomesegurado->text(), QStringLiteral("SEGURADO UM"));
        f.PageControl1->setCurrentWidget(f.tsSinistro);
        f.tsSinistro->medatasinistro->setText(QStringLiteral("10/03/2024"));
        f.tsSinistro->cbtiposinistro->setCurrentText(QStringLiteral("TOTAL"));
        f.tsSinistro->cbstatussinistro->setCurrentText(QStringLiteral("PAGO"));
        f.tsSinistro->cbutilizado->setCurrentText(QStringLiteral("TERCEIRO"));
        f.tsSinistro->edvlrpago->setText(QStringLiteral("2500"));
        f.InserirSinistro();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Altere o Status da Apólice para Sinistro!"));
        QCOMPARE(f.PageControl1->currentWidget(), f.tsSeguro);
        f.cbstatus->setEditText(QStringLiteral("12-SINISTRO"));
        f.InserirSinistro();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(f.tsSinistro->DBGrid2->rowCount(), 1);
        QStringList linha;
        for (int c = 0; c < 6; ++c)
            linha << f.tsSinistro->DBGrid2->item(0, c)->text();
        QCOMPARE(linha, (QStringList{"10/03/2024", "TOTAL", "PAGO", "", "2.500,00", "TERCEIRO"}));

        f.tsHistorico->edobservacao->setText(QStringLiteral("LIGOU"));
        f.tsHistorico->medataobs->setText(QStringLiteral("10/03/2024"));
        f.tsHistorico->mehoraobs->setText(QStringLiteral("14:30"));
        // A note shows its time as 14:30 in the grid, stores it as 1430 and clears the text. The
        // second call with the text empty adds no row and raises no message.
        f.IncluiHistorico();
        QCOMPARE(f.tsHistorico->DBGrid3->rowCount(), 1);
        QCOMPARE(f.tsHistorico->DBGrid3->item(0, 1)->text(), QStringLiteral("14:30"));
        QCOMPARE(f.tsHistorico->edobservacao->text(), QString());
        f.IncluiHistorico();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE hora = '1430'")), 1);
    }

    // Cancelar after Alterar leaves the panel with a new policy's defaults, while the bar's code and the
    // tabs still show the policy of the list's row: its notes and claims are still added to it.
    void historicoDepoisDeCancelar() {
        // The row is built by apoliceCompleta, so Alterar has a policy whose code the test holds
        // to check the bar and the note against.
        RoteiroTeste roteiro;
        const int codigo = apoliceCompleta(QStringLiteral("PR-C"), 15, 2.5);
        TFrmProducao f(nullptr, m_ctx);
        f.Filtrar();
        QCOMPARE(f.lista()->valor(0, QStringLiteral("codigo")).toInt(), codigo);
        f.Alterar();
        QVERIFY(f.modo()->emEdicao());
        // Clicking the exit button in edit mode takes the Cancelar path that Sair takes.
        f.btsair->click();
        QVERIFY(!f.modo()->emEdicao());
        QVERIFY(f.edproposta->text().isEmpty());
        QCOMPARE(f.lbcodigo->text(), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')));
        QCOMPARE(f.tsHistorico->lbproposta->text(), QStringLiteral("PR-C"));
        f.tsHistorico->edobservacao->setText(QStringLiteral("DEPOIS DE CANCELAR"));
        f.tsHistorico->medataobs->setText(QStringLiteral("10/03/2024"));
        f.tsHistorico->mehoraobs->setText(QStringLiteral("09:15"));
        f.IncluiHistorico();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ? AND "
                                      "historico = 'DEPOIS DE CANCELAR'"),
                       {codigo}),
                 1);
        QCOMPARE(f.tsHistorico->DBGrid3->rowCount(), 1);
    }

    // Only level 5 enables the write commands; 4 and 1 disable them.
    void acesso_data() {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("escreve");
        QTest::newRow("5") << "5" << true;
        QTest::newRow("4") << "4" << false;
        QTest::newRow("1") << "1" << false;
    }
    // The level is set before the form is built, so the buttons reflect it from the start. Gravar
    // stays disabled outside edit mode at every level, while filter, connect and the list stay
    // usable.
    void acesso() {
        QFETCH(QString, nivel);
        QFETCH(bool, escreve);
        Sql::executa(QStringLiteral("UPDATE usuarios SET auto = ? WHERE nome = 'ANA'"), {nivel});
        TFrmProducao f(nullptr, m_ctx);
        for (QPushButton* b : {f.btnovo, f.btalterar, f.btexcluir, f.btantecipar, f.tsHistorico->btincluir,
                               f.tsSinistro->btinserir})
            QCOMPARE(b->isEnabled(), escreve);
        QVERIFY(!f.btgravar->isEnabled());
        QVERIFY(f.btfiltrar->isEnabled());
        QVERIFY(f.btconectar->isEnabled());
        QVERIFY(f.DBGrid1->isEnabled());
    }

    // instalaExecucaoConsulta replaces how lookup dialogs are run. The hook records the dialog's
    // class name and rejects it at once, so F10 opens nothing modal. The form is shown and the
    // field focused so the key reaches that field in insert mode. The inner scope destroys the
    // form before the hook is cleared.
    void f10AbreClientes() {
        QString aberto;
        instalaExecucaoConsulta([&aberto](QDialog& d) {
            aberto = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        {
            TFrmProducao f(nullptr, m_ctx);
            preenche(f);
            f.show();
            f.Novo();
            f.edcliente->setFocus();
            QTest::keyClick(f.edcliente, Qt::Key_F10);
        }
        // The empty hook is installed again so later lookups are not captured by this test's
        // lambda and its reference to a finished local.
        instalaExecucaoConsulta({});
        QCOMPARE(aberto, QStringLiteral("TFrmClientesAuto"));
    }
};

QUORVEL_TEST_MAIN(TstProducao)
#include "tst_producao.moc"
