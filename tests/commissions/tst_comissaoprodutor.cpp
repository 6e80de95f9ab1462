/*
 * Tests the producers' commission schedule against a test database, both through the core
 * functions and through the TFrmComPersonal form. initTestCase inserts the shared fixtures once
 * and keeps their codes in members. init then empties com_prod_filial and rastro before each test,
 * so counts start from zero. The core functions GeraComissoesProdutor, AtualizaComissoesProdutor,
 * LinhasListaComissaoProdutor, ExcluiComissionamento and LeTaxasComissao are called directly. The
 * form is driven by focus changes and button clicks, while RoteiroTeste queues answers to its
 * questions and records every message shown, so tests can compare texts, titles and counts.
 */
#include "OrdemFoco.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmComPersonal.h"
#include "commissions/core/CadastrosComissao.h"
#include "commissions/core/ComissaoProdutor.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ConvencoesDados.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>

// The producers' commission schedule: bulk generation, bulk update, deletion of the whole schedule,
// and the form's field rules.
class TstComissaoProdutor : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Codes of the fixture rows made in initTestCase: the second branch (fantasia CENTRO) and the
    // two insurers ALFA and BETA.
    int m_filial2 = 0, m_alfa = 0, m_beta = 0;
    // m_p1 and m_p2 are active ALFA products and m_p3 is an inactive one. m_q1 is BETA's product,
    // which has the same name as m_p1.
    int m_p1 = 0, m_p2 = 0, m_p3 = 0, m_q1 = 0;
    // m_v1 and m_v2 have producer functions. m_caixa has function CAIXA, and the tests expect it
    // never to receive generated rows.
    int m_v1 = 0, m_v2 = 0, m_caixa = 0;

    // Runs a single-value query and reads it as int. It is used both for COUNT(*) and for reading
    // one rate.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    // Counts every row of the schedule and of the audit table. init empties both, so each count
    // covers only the current test.
    static int linhas() { return conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial")); }
    static int rastros() { return conta(QStringLiteral("SELECT COUNT(*) FROM rastro")); }

    // Executes the insert and returns the id that Sql::ultimoId reports afterwards, narrowed to
    // int.
    static int insere(const QString& sql, const QVariantList& v) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // Inserts an active person of tipo 'F' whose full name is the nickname plus " DA SILVA". The
    // form's label shows the nickname, e.g. "JOAO".
    static int pessoa(const QString& apelido, const QString& funcao) {
        return insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                     "VALUES ('F', ?, ?, ?, 'S')"),
                      {apelido + QStringLiteral(" DA SILVA"), apelido, funcao});
    }
    // Inserts a product of tipo '02'. ativo 'N' makes it inactive, which generation still covers
    // but the form's product list does not offer.
    static int produto(const QString& nome, int seguradora, const QString& ativo) {
        return insere(
            QStringLiteral("INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES (?, ?, '02', ?)"),
            {nome, seguradora, ativo});
    }
    // Inserts positionally, so it relies on the table's columns being the four keys followed by
    // com1 to com8. The same rate is written into all eight rate columns.
    static void linha(int seguradora, int vendedor, int filial, int produto, double com) {
        Sql::executa(
            QStringLiteral("INSERT INTO com_prod_filial VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {seguradora, vendedor, filial, produto, com, com, com, com, com, com, com, com});
    }
    // Rate i is base + i. For example, taxas(1.5) gives 1.5, 2.5, … 8.5, so com4 is 4.5 and com8
    // is 8.5, as geracao checks.
    static TaxasComissao taxas(double base) {
        TaxasComissao t{};
        for (int i = 0; i < 8; ++i)
            t[size_t(i)] = Taxa::deDouble(base + i);
        return t;
    }
    // A trigger that makes the statement fail on this product.
    static void falhaNoProduto(const QString& momento, int produto) {
        // The first arg fills %1 with the timing (e.g. "BEFORE DELETE") and %2 with OLD for delete
        // triggers, which have no NEW row, or NEW otherwise. The second arg puts the product code
        // into %3.
        Sql::executa(QStringLiteral("CREATE TRIGGER tr_falha %1 ON com_prod_filial FOR EACH ROW "
                                    "BEGIN IF %2.produto = %3 THEN SIGNAL SQLSTATE '45000' "
                                    "SET MESSAGE_TEXT = 'falha'; END IF; END")
                         .arg(momento, momento.endsWith(QLatin1String("DELETE")) ? QStringLiteral("OLD")
                                                                                 : QStringLiteral("NEW"))
                         .arg(produto));
    }
    // IF EXISTS keeps this harmless when the test created no trigger. It runs in both init and
    // cleanup.
    static void semFalha() { Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tr_falha")); }

    // Opens the form with m_ctx: user ANA at branch 1, MATRIZ.
    std::unique_ptr<TFrmComPersonal> abre() { return abreAtivo<TFrmComPersonal>(nullptr, m_ctx); }
    // Types into a field and leaves it for `proximo`, so the field's exit rules run.
    static void digitaESai(QWidget* campo, const QString& texto, QWidget* proximo) {
        // Focusing first makes the later move to `proximo` count as leaving this field.
        campo->setFocus();
        // Combos get edit text. Any other widget is taken to be a QLineEdit.
        if (auto* c = qobject_cast<QComboBox*>(campo))
            c->setEditText(texto);
        else
            static_cast<QLineEdit*>(campo)->setText(texto);
        proximo->setFocus();
        // Flushes pending events, so whatever the focus change posted has run before the caller
        // checks labels, lists or messages.
        QCoreApplication::processEvents();
    }
    // textos.value(i) gives an empty string past the list's end, so rates not listed are cleared.
    static void taxasNaTela(TFrmComPersonal& f, const QStringList& textos) {
        for (int i = 0; i < 8; ++i)
            f.edcom.at(i)->setText(textos.value(i));
    }

private slots:
    void initTestCase() {
        QString erro;
        // The error text from criaBanco becomes the failure message.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // User ANA with movimentacao '5', the level menuAbre needs for the menu entry to be
        // enabled.
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, movimentacao) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // Branch 1 named MATRIZ is what menuAbre expects the form's branch combo to start with.
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_filial2 = insere(
            QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL DOIS', 'CENTRO')"), {});
        m_alfa = insere(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')"), {});
        m_beta =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SAUDE', 'BETA')"), {});
        // ALFA ends up with three products (one inactive) and BETA with one. These are the counts
        // behind geracao_data: two producers times four products gives 8.
        m_p1 = produto(QStringLiteral("PLANO A"), m_alfa, QStringLiteral("S"));
        m_p2 = produto(QStringLiteral("PLANO B"), m_alfa, QStringLiteral("S"));
        m_p3 = produto(QStringLiteral("PLANO VELHO"), m_alfa, QStringLiteral("N"));
        m_q1 = produto(QStringLiteral("PLANO A"), m_beta, QStringLiteral("S"));
        // Two producers and one non-producer. Every generation in these tests yields rows only for
        // the first two.
        m_v1 = pessoa(QStringLiteral("JOAO"), QStringLiteral("VENDEDOR"));
        m_v2 = pessoa(QStringLiteral("MARIA"), QStringLiteral("GERENTE VENDAS"));
        m_caixa = pessoa(QStringLiteral("PEDRO"), QStringLiteral("CAIXA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        // The trigger is dropped before the delete, because a leftover BEFORE DELETE trigger would
        // make this cleanup statement fail.
        semFalha();
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }
    void cleanup() {
        semFalha();
        // Passes an empty handler, so the F10 handler installed by f10NoVendedor doesn't carry
        // into later tests.
        instalaExecucaoConsulta({});
    }

    // One call per producer ("VEND" in the function) × insurer × product of that insurer.
    void geracao_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<int>("esperadas");
        QTest::newRow("todas") << QString() << QString() << 8;       // 2 × (3 + 1)
        QTest::newRow("uma seguradora") << "ALFA" << QString() << 6; // inactive products too
        // ALFA's one PLANO A times the two producers gives 2.
        QTest::newRow("seguradora e produto") << "ALFA"
                                              << "PLANO A" << 2;
        QTest::newRow("produto em todas") << QString() << "PLANO A" << 4; // PLANO A of each insurer
    }
    // The progress callback counts producers, not rows. It reports 0 first and then once per
    // producer, so with two producers it gives {0,2}, {1,2}, {2,2}.
    void geracao() {
        QFETCH(QString, seguradora);
        QFETCH(QString, produto);
        QFETCH(int, esperadas);
        GeracaoComissaoProdutor g;
        g.filial = m_filial2;
        // An empty data column leaves the optional filter unset, meaning no restriction on that
        // key.
        if (!seguradora.isEmpty())
            g.seguradora = seguradora;
        if (!produto.isEmpty())
            g.produto = produto;
        g.taxas = taxas(1.5);
        QList<QPair<int, int>> passos;
        QCOMPARE(GeraComissoesProdutor(g,
                                       [&](int feitos, int total) {
                                           passos.append({feitos, total});
                                       }),
                 esperadas);
        // init emptied the table, so the total equals the count the call returned.
        QCOMPARE(linhas(), esperadas);
        QCOMPARE(passos, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM com_prod_filial WHERE filial = ? AND vendedor IN (?, ?) "
                           "AND com1 = 1.5 AND com4 = 4.5 AND com8 = 8.5"),
                       {m_filial2, m_v1, m_v2}),
                 esperadas);
        // The CAIXA person gets no rows, whatever the filters are.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ?"), {m_caixa}),
                 0);
    }

    // Typed rates: empty is 0, the typed-amount rule, a text without a number names its field.
    void taxasDigitadas() {
        // Decimal comma input: "1.000,25" reads the dot as a thousands separator and gives
        // 1000.25. Empty and blank texts read as 0, and rates past the list's end (t[7]) are 0.
        const TaxasComissao t = LeTaxasComissao({QStringLiteral("1,5"), QString(), QStringLiteral(" "),
                                                 QStringLiteral("1.000,25"), QStringLiteral("2")},
                                                CamposTaxasComissao());
        QCOMPARE(t[0].paraDouble(), 1.5);
        QCOMPARE(t[1].paraDouble(), 0.0);
        QCOMPARE(t[2].paraDouble(), 0.0);
        QCOMPARE(t[3].paraDouble(), 1000.25);
        QCOMPARE(t[4].paraDouble(), 2.0);
        QCOMPARE(t[7].paraDouble(), 0.0);
        try {
            LeTaxasComissao({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("abc")},
                            CamposTaxasComissao());
            QFAIL("aceitou uma taxa sem número");
        } catch (const ErroTaxaComissao& e) {
            // indice is zero-based (2), while the message names the field one-based as "3ª Com.".
            QCOMPARE(e.indice, 2);
            QCOMPARE(e.mensagem(),
                     QStringLiteral("'abc' não é uma taxa válida no campo 3ª Com. (use a vírgula: 1,5)"));
        }
        try {
            // A negative rate is refused with its own reason, at index 1.
            LeTaxasComissao({QStringLiteral("1"), QStringLiteral("-2")}, CamposTaxasComissao());
            QFAIL("aceitou uma taxa negativa");
        } catch (const ErroTaxaComissao& e) {
            QCOMPARE(e.indice, 1);
            QCOMPARE(e.mensagem(),
                     QStringLiteral("'-2' não é uma taxa válida no campo 2ª Com. (não pode ser negativa)"));
        }
    }

    // With a producer given, only that producer's rows are generated (and none for a person who is no
    // producer); the other producers' rows keep their rates.
    void geracaoDeUmProdutor() {
        // Another producer's row at the same branch, insurer and product, with every rate 50.
        linha(m_alfa, m_v2, m_filial2, m_p1, 50);
        GeracaoComissaoProdutor g;
        g.filial = m_filial2;
        g.vendedor = m_v1;
        g.taxas = taxas(70);
        QList<QPair<int, int>> passos;
        // No insurer filter, so m_v1 gets all four products: three ALFA products and one BETA
        // product. Progress reports a total of 1 because only one producer is processed.
        QCOMPARE(GeraComissoesProdutor(g, [&](int feitos, int total) { passos.append({feitos, total}); }), 4);
        QCOMPARE(passos, (QList<QPair<int, int>>{{0, 1}, {1, 1}}));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ? AND com1 = 70"),
                  {m_v1}),
            4);
        // Generation for m_v1 left m_v2's existing row at 50.
        QCOMPARE(conta(QStringLiteral("SELECT com1 FROM com_prod_filial WHERE vendedor = ?"), {m_v2}), 50);
        // m_caixa is not a producer, so nothing is generated. The table keeps 4 + 1 = 5 rows.
        g.vendedor = m_caixa;
        QCOMPARE(GeraComissoesProdutor(g), 0);
        QCOMPARE(linhas(), 5);
    }

    // The update rewrites every rate (6 to 8 too) of the listed rows only.
    void atualizaSoAsListadas() {
        // Four ALFA rows at branch 1 (two producers times two products) plus one BETA row, all
        // with rate 1.
        for (int v : {m_v1, m_v2})
            for (int p : {m_p1, m_p2})
                linha(m_alfa, v, 1, p, 1);
        linha(m_beta, m_v1, 1, m_q1, 1);
        FiltroComissaoProdutor f;
        f.vendedor = m_v1;
        f.seguradora = m_alfa;
        // The filter by m_v1 and ALFA lists two rows, and only those are rewritten. With base 10,
        // com6 is 15 and com8 is 17.
        QCOMPARE(AtualizaComissoesProdutor(LinhasListaComissaoProdutor(f), taxas(10)), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 = 10 AND com6 = 15 "
                                      "AND com8 = 17")),
                 2);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ? AND seguradora = ? "
                                 "AND com8 = 17"),
                  {m_v1, m_alfa}),
            2);
        // The three rows outside the filter keep rate 1.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 = 1")), 3);
        // The list's order: insurer, branch, producer, product names.
        const QList<RegistroCarregado> linhas = LinhasListaComissaoProdutor({});
        const auto chave = [&](int i, const char* coluna) {
            return linhas.at(i).valor(QLatin1String(coluna)).toInt();
        };
        // Tracing the order: row 0 is JOAO/PLANO A and row 1 is JOAO/PLANO B. MARIA's rows follow
        // from row 2, and BETA's single row comes last at index 4.
        QCOMPARE(linhas.size(), 5);
        QCOMPARE(chave(0, "vendedor"), m_v1);
        QCOMPARE(chave(0, "produto"), m_p1);
        QCOMPARE(chave(1, "produto"), m_p2);
        QCOMPARE(chave(2, "vendedor"), m_v2);
        QCOMPARE(chave(4, "seguradora"), m_beta);
    }

    // A failure in the middle leaves nothing: no row, no rate changed, no audit row.
    void falhaNaoDeixaNada_data() {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("gerar") << "gerar";
        QTest::newRow("atualizar") << "atualizar";
        QTest::newRow("excluir") << "excluir";
    }
    void falhaNaoDeixaNada() {
        QFETCH(QString, operacao);
        // Updating and deleting need rows to act on: two rows of m_v1 with rate 1, the second on
        // m_p2, where the trigger fails.
        if (operacao != QLatin1String("gerar")) {
            linha(m_alfa, m_v1, 1, m_p1, 1);
            linha(m_alfa, m_v1, 1, m_p2, 1);
        }
        const int antes = linhas();
        bool falhou = false;
        try {
            if (operacao == QLatin1String("gerar")) {
                // Generation covers BETA's product too, so the trigger on m_q1 fires during the
                // run. Any rows inserted before it must be gone afterwards.
                falhaNoProduto(QStringLiteral("BEFORE INSERT"), m_q1);
                GeracaoComissaoProdutor g;
                g.filial = 1;
                g.taxas = taxas(1);
                GeraComissoesProdutor(g);
            } else if (operacao == QLatin1String("atualizar")) {
                falhaNoProduto(QStringLiteral("BEFORE UPDATE"), m_p2);
                // All listed rows are updated to base 5, and the one on m_p2 fails.
                AtualizaComissoesProdutor(LinhasListaComissaoProdutor({}), taxas(5));
            } else {
                falhaNoProduto(QStringLiteral("BEFORE DELETE"), m_p2);
                // Deleting the whole schedule as ANA would also write an audit row. That row must
                // not remain after the failure.
                ExcluiComissionamento(QStringLiteral("ANA"));
            }
        } catch (const ErroBanco&) {
            falhou = true;
        }
        QVERIFY(falhou);
        QCOMPARE(linhas(), antes);
        // No row may carry a rate other than the 1 it was inserted with.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 <> 1")), 0);
        QCOMPARE(rastros(), 0);
    }

    // The menu entry opens the form at level 5 (silent otherwise), its lists filled.
    void menuAbre() {
        // The roteiro records every message. The final check of 0 proves the menu path showed
        // none.
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        // Turns off the login on show, so the window opens with ANA already set in its context.
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu && menu->acao(QStringLiteral("ComissionamentoPersonalizado1"))->isEnabled());
        QString titulo, filial;
        int seguradoras = 0;
        bool modal = false;
        // The form is modal, so executa doesn't return while it is open. The checks are therefore
        // queued to run inside its event loop, and they close it so executa can return.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFrmComPersonal*>(w); f && f->isVisible()) {
                    titulo = f->windowTitle();
                    modal = f->isModal();
                    filial = f->cbfilial->currentText();
                    seguradoras = f->cbseguradora->count();
                    f->close();
                }
        });
        QCOMPARE(menu->executa(QStringLiteral("ComissionamentoPersonalizado1")), ResultadoAcesso::Permitido);
        QCOMPARE(titulo, QStringLiteral("Comissionamento Personalizado"));
        QVERIFY(modal);
        QCOMPARE(filial, QStringLiteral("MATRIZ"));
        // The insurer combo holds every client with a non-empty fantasia and a non-zero code.
        QCOMPARE(seguradoras,
                 conta(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE fantasia <> '' AND codigo <> 0")));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "Gerar Comissões" on the form: the question, the branch required, the rates checked first.
    void gerarNaTela() {
        RoteiroTeste roteiro;
        auto f = abre();
        // CENTRO is the fantasia of m_filial2, and ALFA then restricts generation to that
        // insurer's products.
        digitaESai(f->cbfilial, QStringLiteral("CENTRO"), f->cbseguradora);
        digitaESai(f->cbseguradora, QStringLiteral("ALFA"), f->edvendedor);
        // A producer typed with a branch chosen: only that producer gets rows.
        digitaESai(f->edvendedor, QString::number(m_v1), f->cbproduto);
        QCOMPARE(f->lbfornecedor->text(), QStringLiteral("JOAO"));
        taxasNaTela(*f, {QStringLiteral("2,5"), QStringLiteral("1")});
        // Clears messages from the setup, so the counts below cover the click alone.
        roteiro.limpa();

        // No: nothing.
        roteiro.responde(Mensagens::Nao);
        f->btnovo->click();
        QCOMPARE(roteiro.quantidade(), 1);
        const Mensagens::Pedido pergunta = roteiro.pedidos().first();
        QCOMPARE(pergunta.texto, QStringLiteral("Confirma Procedimento?"));
        QCOMPARE(pergunta.titulo, QStringLiteral("Gerar Comissões"));
        // The question's default button is No.
        QCOMPARE(pergunta.padrao, int(Mensagens::Nao));
        QCOMPARE(linhas(), 0);

        // A rate that holds no number: refused, naming the field.
        f->edcom.at(4)->setText(QStringLiteral("x"));
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btnovo->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'x' não é uma taxa válida no campo 5ª Com. (use a vírgula: 1,5)"));
        QCOMPARE(linhas(), 0);
        f->edcom.at(4)->clear();

        // Yes. Another producer's row of the same branch, insurer and product keeps its rates.
        linha(m_alfa, m_v2, m_filial2, m_p1, 50);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btnovo->click();
        QCOMPARE(roteiro.textos(), (QStringList{QStringLiteral("Confirma Procedimento?"),
                                                QStringLiteral("Processamento Finalizado")}));
        // Three ALFA products for m_v1 (the inactive one included) plus m_v2's existing row gives
        // 4.
        QCOMPARE(linhas(), 4);
        // Typed rates are 2,5 and 1, and the empty third rate is stored as 0. Rows are counted per
        // producer, so m_v2's row is excluded here.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE filial = ? AND com1 = 2.5 "
                                      "AND com2 = 1 AND com3 = 0 AND vendedor = ?"),
                       {m_filial2, m_v1}),
                 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ? AND com1 = 50 "
                                      "AND com8 = 50"),
                       {m_v2}),
                 1);
        // After processing, the progress gauge is hidden again and the form is re-enabled.
        QVERIFY(f->Gauge1->isHidden());
        QVERIFY(f->isEnabled());
        // The list unfiltered, in its order.
        QCOMPARE(f->lista()->rowCount(), 4);
        // After generation, the list is reloaded with no producer or insurer filter.
        QVERIFY(!f->filtroLista().vendedor && !f->filtroLista().seguradora);
        QCOMPARE(f->lista()->valor(0, QStringLiteral("apelido")).toString(), QStringLiteral("JOAO"));
        QCOMPARE(f->lista()->valor(0, QStringLiteral("nome")).toString(), QStringLiteral("PLANO A"));
        // The grid shows the rates "0,00".
        const QModelIndex com1 = f->lista()->index(0, f->lista()->record().indexOf(QStringLiteral("com1")));
        // The grid shows rates with a decimal comma and two decimals.
        QCOMPARE(com1.data().toString(), QStringLiteral("2,50"));

        // A producer code that names nobody is refused, naming the field; nothing is written.
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        // Code 99999 names nobody. The refusal sends the focus back to the producer field.
        f->edvendedor->setText(QStringLiteral("99999"));
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btnovo->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Vendedor não Localizado"));
        QCOMPARE(QApplication::focusWidget(), f->edvendedor);
        QCOMPARE(linhas(), 0);
        // Without a producer: every producer.
        f->edvendedor->clear();
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btnovo->click();
        // Insurer is still ALFA, so two producers times three products gives 6.
        QCOMPARE(linhas(), 6);

        // Without a branch: refused.
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        // Clearing the branch text makes generation refuse before writing anything.
        f->cbfilial->setEditText(QString());
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btnovo->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Preencha a Filial!"));
        QCOMPARE(linhas(), 0);
    }

    // Enter and Tab go through the fields in the order they stand on the screen: the producer before
    // the product, then the rates, then the list.
    void focoNaOrdemDaTela_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focoNaOrdemDaTela() {
        QFETCH(int, tecla);
        RoteiroTeste roteiro;
        auto f = abre();
        const QList<QWidget*> percurso = PercursoDoFoco(f->cbfilial, tecla);
        // Walking the focus through the empty form raises no message, so the exit checks let empty
        // fields pass.
        QCOMPARE(roteiro.quantidade(), 0);
        QStringList esperado{QStringLiteral("cbfilial"), QStringLiteral("cbseguradora"),
                             QStringLiteral("edvendedor"), QStringLiteral("cbproduto")};
        for (int i = 1; i <= 8; ++i)
            esperado << QStringLiteral("edcom%1").arg(i);
        esperado << QStringLiteral("DBGrid1");
        // NomesDosControles maps the visited widgets to object names. The list must match this
        // order exactly, from cbfilial through the eight rates to the grid.
        QCOMPARE(NomesDosControles(percurso), esperado);
        const QStringList fora = PassosForaDaOrdem(percurso);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
    }

    // The exit checks of the four fields.
    void verificacoesDeSaida_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("filial") << "cbfilial"
                                << "NENHUMA"
                                << "Filial não Cadastrada!";
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "GAMA"
                                    << "Seguradora não Cadastrada!";
        QTest::newRow("produto") << "cbproduto"
                                 << "PLANO Z"
                                 << "Produto não Cadastrado!";
        QTest::newRow("vendedor") << "edvendedor"
                                  << "99999"
                                  << "Vendedor não Localizado";
        QTest::newRow("vendedor sem número") << "edvendedor"
                                             << "ABC"
                                             << "Vendedor não Localizado";
    }
    // The label beside "Vendedor" names the producer the field holds: one another station deleted since it
    // was shown is no longer named when the field is left again or "Gerar Comissões" refuses it, nor one
    // the field no longer holds.
    void rotuloDoVendedor_data() {
        QTest::addColumn<QString>("como"); // "sai", "gera", "esvazia"
        QTest::addColumn<bool>("excluido");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("rotulo");
        // Each row gives how the field is left again, whether ZECA was deleted meanwhile, the
        // refusal expected and the final label text.
        QTest::newRow("sai, cadastrado") << "sai" << false << ""
                                         << "ZECA";
        QTest::newRow("sai, excluído") << "sai" << true << "Vendedor não Localizado"
                                       << "";
        QTest::newRow("gera, excluído") << "gera" << true << "Vendedor não Localizado"
                                        << "";
        QTest::newRow("esvazia") << "esvazia" << false << ""
                                 << "";
    }
    void rotuloDoVendedor() {
        QFETCH(QString, como);
        QFETCH(bool, excluido);
        QFETCH(QString, recusa);
        QFETCH(QString, rotulo);
        // ZECA is created per data row. The scope guard deletes him even when a QCOMPARE returns
        // early.
        const int zeca = pessoa(QStringLiteral("ZECA"), QStringLiteral("VENDEDOR"));
        const auto remove = qScopeGuard(
            [zeca] { Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo = ?"), {zeca}); });
        RoteiroTeste roteiro;
        auto f = abre();
        digitaESai(f->cbfilial, QStringLiteral("CENTRO"), f->cbseguradora);
        digitaESai(f->edvendedor, QString::number(zeca), f->cbproduto);
        QCOMPARE(f->lbfornecedor->text(), QStringLiteral("ZECA"));
        // Another station is simulated by deleting through TestSupport::executaCliente with the
        // database name qualified. The call is expected to return 0.
        if (excluido)
            QCOMPARE(
                TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.fornecedores WHERE codigo = %2")
                                                .arg(TestSupport::nomeBanco())
                                                .arg(zeca)),
                0);
        roteiro.limpa();
        if (como == QLatin1String("gera")) {
            roteiro.responde(Mensagens::Sim);
            f->btnovo->click();
        } else {
            // "esvazia" clears the field, while "sai" retypes the same code, so the exit check
            // looks the producer up again.
            digitaESai(f->edvendedor, como == QLatin1String("esvazia") ? QString() : QString::number(zeca),
                       f->cbproduto);
        }
        QStringList textos = roteiro.textos();
        // Removes the confirmation that "gera" asks first, so only the refusal is compared.
        textos.removeAll(QStringLiteral("Confirma Procedimento?"));
        QCOMPARE(textos, recusa.isEmpty() ? QStringList() : QStringList{recusa});
        QCOMPARE(f->lbfornecedor->text(), rotulo);
        // None of the cases writes rows: refused generations stop, and the other cases never click
        // generate.
        QCOMPARE(linhas(), 0);
        roteiro.limpa();
    }

    // A rate that holds no number is refused in the information box "Atenção" with the focus on that
    // rate's field, whether it is generating or updating.
    void taxaRecusadaFocaSeuCampo() {
        RoteiroTeste roteiro;
        auto f = abre();
        digitaESai(f->cbfilial, QStringLiteral("CENTRO"), f->cbseguradora);
        f->edcom.at(0)->setText(QStringLiteral("1"));
        f->edcom.at(2)->setText(QStringLiteral("y"));
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        // Generation is confirmed, but the rates are read before anything is written, and the
        // third one holds no number.
        f->btnovo->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'y' não é uma taxa válida no campo 3ª Com. (use a vírgula: 1,5)"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(QApplication::focusWidget(), f->edcom.at(2));
        QCOMPARE(linhas(), 0);
        // Moves the focus away so the next refusal has to put it back on the third rate.
        f->edcom.first()->setFocus();
        roteiro.limpa();
        // "Atualizar" asks no question: the only message is the same refusal, and the focus
        // returns to the bad field.
        f->btgravar->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral(
                                       "'y' não é uma taxa válida no campo 3ª Com. (use a vírgula: 1,5)")});
        QCOMPARE(QApplication::focusWidget(), f->edcom.at(2));
    }

    // Each row types an unknown value and leaves for the first rate. Exactly one message is
    // expected, titled "Atenção".
    void verificacoesDeSaida() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        QWidget* w = f->findChild<QWidget*>(campo);
        QVERIFY(w);
        roteiro.limpa();
        digitaESai(w, texto, f->edcom.first());
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        // When the widget has a focus proxy, the focus sits on the proxy, so that is what gets
        // compared.
        QCOMPARE(QApplication::focusWidget(), w->focusProxy() ? w->focusProxy() : w);
    }

    // Leaving the fields narrows the list; the insurer refills the products with its active ones.
    void filtrosDaLista() {
        // Four rows at branch 2 and one at branch 1. Each exit narrows the list: 5, then 3 (CENTRO
        // and ALFA), then 2 (m_v1), then 1 (PLANO A).
        linha(m_alfa, m_v1, m_filial2, m_p1, 1);
        linha(m_alfa, m_v2, m_filial2, m_p1, 1);
        linha(m_alfa, m_v1, m_filial2, m_p2, 1);
        linha(m_beta, m_v1, m_filial2, m_q1, 1);
        linha(m_alfa, m_v1, 1, m_p1, 1);
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->lista()->rowCount(), 5);
        digitaESai(f->cbfilial, QStringLiteral("CENTRO"), f->cbseguradora);
        digitaESai(f->cbseguradora, QStringLiteral("ALFA"), f->edvendedor);
        QCOMPARE(f->lista()->rowCount(), 3);
        // ALFA has three products, but only the two active ones are offered.
        QCOMPARE(f->cbproduto->count(), 2); // the inactive one is not offered
        digitaESai(f->edvendedor, QString::number(m_v1), f->cbproduto);
        QCOMPARE(f->lista()->rowCount(), 2);
        digitaESai(f->cbproduto, QStringLiteral("PLANO A"), f->edcom.first());
        QCOMPARE(f->lista()->rowCount(), 1);
        QCOMPARE(f->filtroLista().produto, std::optional<int>(m_p1));
        QCOMPARE(roteiro.quantidade(), 0);

        // "Atualizar": nothing while "1ª Com." is empty; then the listed row only, every rate.
        f->btgravar->click();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 = 1")), 5);
        // Rates 2 to 5 are left empty and stored as 0. Only the one listed row gets 3, 0, 0, 0, 0,
        // 6, 7, 8.
        taxasNaTela(*f, {QStringLiteral("3"), QString(), QString(), QString(), QString(), QStringLiteral("6"),
                         QStringLiteral("7"), QStringLiteral("8")});
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 = 3 AND com2 = 0 AND "
                                 "com6 = 6 AND com8 = 8 AND vendedor = ? AND produto = ? AND filial = ?"),
                  {m_v1, m_p1, m_filial2}),
            1);
        // The other four rows keep rate 1.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE com1 = 1")), 4);

        // "Excluir Comissionamento": No keeps everything; Yes empties the whole schedule.
        roteiro.responde(Mensagens::Nao);
        // Declining leaves all five rows and writes no audit row.
        f->btexcluir->click();
        QCOMPARE(roteiro.pedidos().last().texto, QStringLiteral("Confima Operação?"));
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Excluir o Comissionamento"));
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        QCOMPARE(linhas(), 5);
        QCOMPARE(rastros(), 0);
        roteiro.responde(Mensagens::Sim);
        // Yes empties the whole schedule, not just the one listed row, and the list is reloaded
        // empty.
        f->btexcluir->click();
        QCOMPARE(linhas(), 0);
        QCOMPARE(f->lista()->rowCount(), 0);
        // Exactly one audit row is expected: operator ANA, routine COM.PERSON., operation E, with
        // zero favorecido and valor and an empty obs.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT operador, rotina, operacao, historico, favorecido, valor, "
                                        "obs FROM rastro"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ANA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("COM.PERSON."));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("EXCLUSÃO GERAL"));
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toDouble(), 0.0);
        QCOMPARE(q.value(6).toString(), QString());
        QVERIFY(!q.next());
    }

    // F10 in "Vendedor" opens the people registry as the producers' registry; its pick writes the code.
    void f10NoVendedor() {
        RoteiroTeste roteiro;
        auto f = abre();
        QString titulo;
        // Replaces running the query dialog. For the people registry, it feeds m_v2's record as an
        // Enter pick and accepts when RetornoConsulta reports the value written. Any other dialog
        // is rejected.
        instalaExecucaoConsulta([&](QDialog& d) {
            auto* c = qobject_cast<TFrmCadFornecedores*>(&d);
            if (!c)
                return int(QDialog::Rejected);
            titulo = c->windowTitle();
            QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM fornecedores WHERE codigo = ?"), {m_v2});
            // The record read here is the one handed to RetornoConsulta as the picked row.
            q.next();
            const QSqlRecord r = q.record();
            return RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &r) == RetornoPick::Escrito
                       ? int(QDialog::Accepted)
                       : int(QDialog::Rejected);
        });
        f->edvendedor->setFocus();
        // F10 in the producer field opens the registry. The handler's pick writes m_v2's code into
        // the field.
        QTest::keyClick(f->edvendedor, Qt::Key_F10);
        QCOMPARE(titulo, QStringLiteral("Cadastro de Produtores/Vendedores"));
        QCOMPARE(f->edvendedor->text(), QString::number(m_v2));
    }
};

QUORVEL_TEST_MAIN(TstComissaoProdutor)
#include "tst_comissaoprodutor.moc"
