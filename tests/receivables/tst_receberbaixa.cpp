/*
 * Exercises the settlement panel of the receivables form end to end against a scratch database.
 * `initTestCase` seeds one user, one client, two accounts, one chart code and the charge
 * parameters, and `init` empties the document, ledger, trail and cost-centre tables before each
 * test. Each test inserts a document with `documento`, opens the form on it with `abre`, and
 * drives the widgets or slots. It then checks the prompts that `RoteiroTeste` collected and the
 * rows written to `docreceber`, `financeiro`, `rastro` and `centrocusto`. The user's finance level
 * is switched with `nivel`: "5" is the full level and "4" is below it.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"
#include "routines/TextoValor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

// The settlement panel of the receivables form: &Baixar, Confirmar, the cancellation and the
// cost-centre split.
class TstReceberBaixa : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Id of the one client seeded in `initTestCase`; every document and every expected history
    // text refers to it.
    int m_cliente = 0;
    // Server date taken once at start-up, so due dates, payment dates and charges are all relative
    // to the same day.
    QDate m_hoje;

    // Reads the first value of a scalar query as an int; the COUNT(*) checks rely on this.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Sets the finance level of ANA, the user the session context runs as. The tests use "5" for
    // the full level and "4" for below it; `posvenda` is reset to '0' each time.
    static void nivel(const char* financeiro) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET financeiro = ?, posvenda "
                                    "= '0' WHERE nome = 'ANA'"),
                     {QString::fromLatin1(financeiro)});
    }

    // Selecting all first makes the typed text replace the old text. Moving focus to `proximo`
    // fires the field's leave handling, and `processEvents` delivers the focus events before the
    // caller checks the result.
    static void digitaESai(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        proximo->setFocus();
        QCoreApplication::processEvents();
    }

    // Inserts a document 'R-1' with value and net 1000, issued 30 days before `vencto`. With no
    // valid `pgto`, the payment, account and chart columns are typed nulls, so the document is
    // open; with one, it is settled into account 'CX'.
    int documento(const QDate& vencto, const QDate& pgto = QDate(), double valorpago = 0) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, "
                           "vencto, valor, liquido, "
                           "pgto, valorpago, conta, planoconta) VALUES (?, 'DP', "
                           "'R-1', ?, ?, 1000, 1000, ?, ?, ?, ?)"),
            {m_cliente, vencto.addDays(-30), vencto, Sql::dataOuNulo(pgto),
             pgto.isValid() ? QVariant(valorpago) : QVariant(QMetaType(QMetaType::Double)),
             pgto.isValid() ? QVariant(QStringLiteral("CX")) : QVariant(QMetaType(QMetaType::QString)),
             pgto.isValid() ? QVariant(QStringLiteral("1010101001"))
                            : QVariant(QMetaType(QMetaType::QString))});
        // Returns the new document's `cod`, the key `LeDocReceber` and `CarregaDocumento` take.
        return int(Sql::ultimoId());
    }

    // The form open on the document, the grid over the client's documents.
    std::unique_ptr<TFrmReceber> abre(int cod) {
        // The form is built with the test's session context, so it runs as ANA at branch 7.
        auto f = std::make_unique<TFrmReceber>(nullptr, m_ctx);
        mostraAtivo(f.get());
        // The grid lists every document joined to its client, ordered by `cod`; the grid must be
        // open before the document is loaded, so the later row checks find it there.
        f->AbreGrade(QStringLiteral("where (D.cliente=C.codigo) order by D.cod"), {});
        f->CarregaDocumento(cod);
        return f;
    }

    // Account and chart code of the settlement panel.
    static void contaEPlano(TFrmReceber& f) {
        // 'CAIXA' is the description seeded for account 'CX'; a text not in the list would make
        // `findText` return -1 and leave no account chosen.
        f.cbconta->setCurrentIndex(f.cbconta->findText(QStringLiteral("CAIXA")));
        // The one chart code seeded, so the panel's checks pass.
        f.edplanoconta->setText(QStringLiteral("1010101001"));
    }

private slots:
    // Seeds what every test needs once. With Juros1 = 2 and Multa1 = 10, a 1000 document 45 days
    // late carries 1000 × 2 % / 30 × 45 = 30 interest plus a 100 fine, which is 130.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha) VALUES ('ANA', 'x')"));
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES "
                                    "('SEGURADORA ALFA', 'ALFA')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) "
                                    "VALUES ('CX', 'CAIXA'), ('BB', 'BANCO DO BRASIL')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) "
                                    "VALUES ('1010101001', 'RECEITAS')"));
        Sql::executa(QStringLiteral("UPDATE parametros SET Juros1 = 2, Multa1 = 10"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(7, QStringLiteral("FILIAL SETE"));
        // Taken after the seeding so it uses the same connection the form queries.
        m_hoje = DataServidor();
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        // Each test starts at the full finance level and with empty tables, so the COUNT(*) checks
        // are absolute and not cumulative.
        nivel("5");
        for (const char* t : {"docreceber", "financeiro", "rastro", "centrocusto"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    void baixaComEncargos() {
        // Due 45 days ago, so opening the settlement computes 130,00 in charges.
        const int cod = documento(m_hoje.addDays(-45));
        // Prompts raised while this object lives are recorded and answered from what `responde`
        // queued, in order.
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        // Opening the settlement fills today's date as the payment date.
        QCOMPARE(f->mepagto->text(), DataParaTexto(m_hoje));
        QCOMPARE(f->edjuros->text(), QStringLiteral("130,00"));
        // The amount paid starts at the net alone; charges are added only when the charges field
        // is left.
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("1.000,00"));
        // Baixar opens the panel and disables itself until the settlement is confirmed or dropped.
        QVERIFY(f->P_Baixar->isEnabled() && f->btconfirmar->isEnabled() && !f->btbaixar->isEnabled());
        contaEPlano(*f);
        // Entering and leaving the charges field fires its leave handling, which recomputes the
        // amount paid as net + charges: 1000 + 130 = 1130.
        f->edjuros->setFocus();
        f->eddocorigem->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("1.130,00"));
        // Answers the single "Confirma Baixa?" prompt.
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Baixa?")});
        const DocReceber d = *LeDocReceber(cod);
        // The -100 cents fallback makes a null column fail the comparison instead of matching
        // zero.
        QCOMPARE(d.juros.value_or(Dinheiro::centavos(-100)), Dinheiro::centavos(13000));
        QCOMPARE(d.valorpago.value_or(Dinheiro::centavos(-100)), Dinheiro::centavos(113000));
        QCOMPARE(d.pgto, m_hoje);
        QCOMPARE(d.conta, QStringLiteral("CX"));
        // The ledger line is found by its credit, the amount paid of 1130, and named after the
        // client.
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT historico FROM financeiro WHERE credito = 1130")).toString(),
            QStringLiteral("Vlr ref rec SEGURADORA ALFA"));
        // The settlement leaves one trail line, marked 'B' with the note 'BAIXA MANUAL'.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao "
                                      "= 'B' AND obs = 'BAIXA MANUAL'")),
                 1);
        // After confirming, the panel and Confirmar are disabled and Baixar is enabled again.
        QVERIFY(!f->P_Baixar->isEnabled() && !f->btconfirmar->isEnabled() && f->btbaixar->isEnabled());
        // The grid still stands on R-1, and that row shows a payment date, so the grid was
        // reloaded after the write.
        QCOMPARE(
            f->docReceberGeral()->valor(f->DBGrid1->currentIndex().row(), QStringLiteral("doc")).toString(),
            QStringLiteral("R-1"));
        QVERIFY(
            !f->docReceberGeral()->valor(f->DBGrid1->currentIndex().row(), QStringLiteral("pgto")).isNull());
    }

    // A partial payment typed and Enter pressed along the panel: "Juros R$" passed through keeps the
    // amount typed; charges the user changes still give net + charges.
    void valorDigitadoNaoESubstituido_data() {
        // An empty `juros` means Enter is pressed in the charges field without typing.
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("valor");
        // Typed 600 stays at 600 when the charges are only passed through; typed charges of 50
        // give 1000 + 50 = 1.050,00.
        QTest::newRow("juros só percorrido") << QString() << "600,00";
        QTest::newRow("juros alterado") << "50"
                                        << "1.050,00";
    }
    void valorDigitadoNaoESubstituido() {
        QFETCH(QString, juros);
        QFETCH(QString, valor);
        const int cod = documento(m_hoje.addDays(-45));
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        contaEPlano(*f);
        f->edvalorpago->setFocus();
        f->edvalorpago->selectAll();
        // The amount is typed as 600 before the charges field is reached.
        QTest::keyClicks(f->edvalorpago, QStringLiteral("600"));
        QTest::keyClick(f->edvalorpago, Qt::Key_Return);
        // Enter in the amount field moves the focus on to the charges field.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edjuros));
        if (!juros.isEmpty()) {
            f->edjuros->selectAll();
            QTest::keyClicks(f->edjuros, juros);
        }
        QTest::keyClick(f->edjuros, Qt::Key_Return);
        QCOMPARE(f->edvalorpago->text(), valor);
    }

    void aVencerSemEncargos() {
        // Due in 10 days, so no charges are computed and the charges field stays blank.
        const int cod = documento(m_hoje.addDays(10));
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        QVERIFY(f->edjuros->text().isEmpty());
        contaEPlano(*f);
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        // The charges are stored as zero, not null, even though the field was blank; the amount
        // paid is the net of 1000.
        QCOMPARE(LeDocReceber(cod)->juros.value_or(Dinheiro::centavos(-100)), Dinheiro());
        QCOMPARE(LeDocReceber(cod)->valorpago.value_or(Dinheiro::centavos(-100)), Dinheiro::centavos(100000));
    }

    void preenchaNaoGravaNada() {
        // Due today, so there are no charges; only the panel's required fields matter here.
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        // Only the account is set; the chart code stays empty.
        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA")));
        f->btconfirmar->click();
        // The refusal names all four required fields in one message, whichever of them are
        // missing.
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago"));
        QVERIFY(!LeDocReceber(cod)->pgto.isValid());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), 0);
        // After the refusal the panel is closed and Baixar is offered again.
        QVERIFY(!f->P_Baixar->isEnabled() && f->btbaixar->isEnabled());
    }

    // The chart code typed into the settlement: too short, unknown, or one shown with its description that
    // another station (the mariadb client, a process of its own) deleted since: refused, and no description
    // of another code stays beside the field. A code found shows its description.
    void planoDeConta_data() {
        // `excluido` rows first create and show the code, then delete it outside the program
        // before typing it again.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("excluido");
        QTest::addColumn<QString>("mensagem");
        // The "curto" row is nine digits, one short of the seeded code's ten.
        QTest::newRow("curto") << "101010100" << false << "Plano de Conta Inválido";
        QTest::newRow("desconhecido") << "1010101009" << false << "Plano de Conta não Localizado";
        QTest::newRow("excluído em outra estação") << "1010101002" << true << "Plano de Conta não Localizado";
        QTest::newRow("localizado") << "1010101001" << false << "";
    }
    void planoDeConta() {
        QFETCH(QString, codigo);
        QFETCH(bool, excluido);
        QFETCH(QString, mensagem);
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        // The code is inserted as 'DESPESAS' and typed, so its description stands beside the field
        // before it disappears from the database.
        if (excluido) {
            Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'DESPESAS')"),
                         {codigo});
            digitaESai(f->edplanoconta, codigo, f->eddocorigem);
            QCOMPARE(f->lbplanoconta->text(), QStringLiteral("DESPESAS"));
            // The delete runs in a separate client process against this test database; a result of
            // 0 is taken as success.
            QCOMPARE(
                TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.planocontas WHERE codigo = '%2'")
                                                .arg(TestSupport::nomeBanco(), codigo)),
                0);
        } else {
            // The description of the document's own chart code stands beside the field before.
            f->lbplanoconta->setText(QStringLiteral("RECEITAS"));
        }
        // The same or the row's code is typed and left again; the leave handling must look it up
        // anew.
        digitaESai(f->edplanoconta, codigo, f->eddocorigem);
        // Each refused row raises exactly its one message; the found row raises none.
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // A refusal clears the description label; a found code shows 'RECEITAS', the seeded code's
        // description.
        QCOMPARE(f->lbplanoconta->text(), mensagem.isEmpty() ? QStringLiteral("RECEITAS") : QString());
    }

    void pagamentoPorConta_data() {
        // `resposta` answers the second prompt, "Confirma Lançamento?", which decides whether the
        // unpaid part becomes a new document.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<double>("liquido");
        QTest::addColumn<int>("restos");
        // 400 paid on 1000: Yes cuts the document's net to 400 and opens one open 'R-1/01' with
        // net 600. No keeps the net at 1000 and creates no remainder.
        QTest::newRow("sim") << int(Mensagens::Sim) << 400.0 << 1;
        QTest::newRow("não") << int(Mensagens::Nao) << 1000.0 << 0;
    }
    void pagamentoPorConta() {
        QFETCH(int, resposta);
        QFETCH(double, liquido);
        QFETCH(int, restos);
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        contaEPlano(*f);
        // Set directly, so no charge recomputation runs; the document is due today anyway.
        f->edvalorpago->setText(QStringLiteral("400,00"));
        // The first answer goes to "Confirma Baixa?" and the second to the partial-payment
        // question.
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(resposta);
        f->btconfirmar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Lançamento?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Pagamento por Conta"));
        const DocReceber d = *LeDocReceber(cod);
        // Either way the document itself is marked paid with 400 received.
        QVERIFY(d.pgto.isValid());
        QCOMPARE(d.liquido->paraDouble(), liquido);
        QCOMPARE(d.valorpago.value_or(Dinheiro::centavos(-100)), Dinheiro::centavos(40000));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = "
                                      "'R-1/01' AND liquido = 600 "
                                      "AND pgto IS NULL")),
                 restos);
        // The partial settlement writes its ledger line with the "por conta" history.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT historico FROM financeiro")).toString(),
                 QStringLiteral("Vlr ref rec por conta SEGURADORA ALFA"));
    }

    // After a partial payment the tab shows the paid document as settled, as after a full one: its payment
    // date and amount, and Baixar offers the cancellation. A settlement typed over a document another
    // station settled in part meanwhile writes nothing and says why, naming the remainder to settle.
    void parcialMostraBaixado() {
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        contaEPlano(*f);
        // The same partial payment of 400 on 1000, accepted with two Yes answers.
        f->edvalorpago->setText(QStringLiteral("400,00"));
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Lançamento?"));
        // The form stays on the paid document, not on the remainder just created.
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        QCOMPARE(f->mepagto->text(), DataParaTexto(m_hoje));
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("400,00"));
        // The shown net is the reduced 400, the same as the amount paid, as for a full settlement.
        QCOMPARE(f->edliquido->text(), QStringLiteral("400,00"));
        roteiro.limpa();
        // With the document settled, Baixar asks about cancelling instead; No leaves the
        // settlement and the ledger line untouched.
        roteiro.responde(Mensagens::Nao);
        f->btbaixar->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Deseja cancelar baixa?")});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Título Já Baixado"));
        QVERIFY(!f->btconfirmar->isEnabled());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), 1);

        // A second open document renamed 'R-2', loaded and opened for settlement on screen.
        const int outro = documento(m_hoje);
        Sql::executa(QStringLiteral("UPDATE docreceber SET doc = 'R-2' WHERE cod = ?"), {outro});
        f->CarregaDocumento(outro);
        roteiro.limpa();
        f->btbaixar->click();
        QVERIFY(f->btconfirmar->isEnabled());
        contaEPlano(*f);
        // Meanwhile another user, BIA, settles 400 of R-2 directly through the core call,
        // bypassing the form that still shows R-2 as open.
        BaixaReceber b;
        b.cod = outro;
        b.doc = QStringLiteral("R-2");
        b.cliente = m_cliente;
        b.nomeCliente = QStringLiteral("SEGURADORA ALFA");
        b.liquido = Dinheiro::centavos(100000);
        b.conta = QStringLiteral("CX");
        b.planoconta = QStringLiteral("1010101001");
        b.pgto = m_hoje;
        b.valorPago = Dinheiro::centavos(40000);
        BaixaDocReceber(b, true, QStringLiteral("BIA"));
        roteiro.responde(Mensagens::Sim);
        // The form's confirmation finds R-2 already settled and names the remainder 'R-2/01' to
        // settle instead.
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(),
                 QStringList({QStringLiteral("Confirma Baixa?"),
                              QStringLiteral("O documento R-2 já está baixado.\nO restante do pagamento por "
                                             "conta ficou no documento R-2/01: baixe esse documento.")}));
        // Two ledger lines and two 'B' trail lines: the earlier partial settlement and BIA's. The
        // refused confirmation added neither.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'B'")), 2);
        // Four documents: R-1, R-1/01, R-2 and the R-2/01 created by BIA's settlement.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 4);
        // R-2 keeps BIA's 400, not anything typed on screen.
        QCOMPARE(LeDocReceber(outro)->valorpago.value_or(Dinheiro::centavos(-100)),
                 Dinheiro::centavos(40000));
    }

    // Below the full finance level the payment date must be today's; the full level recomputes the
    // charges up to the date typed.
    void dataDePagamento() {
        const int cod = documento(m_hoje.addDays(-45));
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        // The level is lowered after the panel is open, so the check runs when the date field is
        // left.
        nivel("4");
        // Yesterday's date typed in ddMMyyyy form into the masked field, then the discount field
        // is focused.
        digitaESai(f->mepagto, m_hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy")), f->eddesconto);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data de Pagamento Inferior a Data Atual!"));
        // The refused date leaves the 45-day charges of 130,00 in place.
        QCOMPARE(f->edjuros->text(), QStringLiteral("130,00"));
        nivel("5");
        digitaESai(f->mepagto, m_hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy")), f->eddesconto);
        // 1000 × 2 % / 30 × 44 days + 10 % fine.
        QCOMPARE(f->edjuros->text(), QStringLiteral("129,33"));
    }

    // The cancellation asks the question and then the reason; No stops it, and a cancelled reason prompt
    // (Esc) goes on with an empty reason, as the other finance screens do.
    void cancelamento_data() {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("nota");
        // `botao` is the button answering the reason prompt. Cancelar discards the typed "X", so
        // the trail note is expected empty.
        QTest::newRow("motivo digitado") << "ERRO DE DIGITAÇÃO" << int(Mensagens::Ok) << "ERRO DE DIGITAÇÃO";
        QTest::newRow("Esc no motivo") << "X" << int(Mensagens::Cancelar) << "";
    }
    void cancelamento() {
        QFETCH(QString, motivo);
        QFETCH(int, botao);
        QFETCH(QString, nota);
        // Due 5 days ago and settled today with 400 received.
        const int cod = documento(m_hoje.addDays(-5), m_hoje, 400);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        // Below the full level, `baixar` on a settled document only explains that someone
        // authorized must cancel it.
        nivel("4");
        f->baixar();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Título Já Baixado"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Título já baixado. Solicite o cancelamento da "
                                                       "baixa a um usuário autorizado."));
        nivel("5");
        // No to the question stops it.
        roteiro.responde(Mensagens::Nao);
        f->btbaixar->click();
        // After No, the document is still settled and no reversing ledger line exists.
        QVERIFY(LeDocReceber(cod)->pgto.isValid());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), 0);
        roteiro.responde(Mensagens::Sim);
        // Yes to the question, then the reason prompt is answered with `motivo` and `botao`.
        roteiro.respondeTexto(motivo, botao);
        f->btbaixar->click();
        // The question is the second to last prompt, and the reason prompt is the last.
        QCOMPARE(roteiro.pedidos().at(roteiro.quantidade() - 2).texto,
                 QStringLiteral("Deseja cancelar baixa?"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Cancelamento da Baixa"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Digite Motivo do Cancelamento"));
        const DocReceber d = *LeDocReceber(cod);
        // Cancelling clears the payment date and amount and restores the net to the full 1000.
        QVERIFY(!d.pgto.isValid() && !d.valorpago);
        QCOMPARE(d.liquido->paraDouble(), 1000.0);
        // A reversing debit of the 400 received is written under the cancellation history.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT debito FROM financeiro WHERE historico = "
                                           "'Vlr ref cancelamento da baixa SEGURADORA ALFA'"))
                     .toDouble(),
                 400.0);
        // COALESCE lets an expected empty note match a null as well as an empty `obs`.
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM rastro WHERE operacao = 'C' AND COALESCE(obs, '') = ?"),
                       {nota}),
                 1);
    }

    // Novo from a settled document starts a new document from its fields, never from its settlement:
    // the settlement panel is emptied, its installment, seller and branch included.
    void novoLimpaABaixa() {
        // A fully paid document, loaded with every settlement field filled.
        const int cod = documento(m_hoje.addDays(-5), m_hoje, 1000);
        // The supplier row serves as the seller; `ultimoId` right after the insert gives its id
        // for `vendedor`.
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido) VALUES ('F', 'JOAO', 'JOAO')"));
        Sql::executa(QStringLiteral("UPDATE docreceber SET parc = 3, vendedor = ?, desconto = 5, juros = 7, "
                                    "docorigem = 'F-9', notafiscal = 'NF-1' WHERE cod = ?"),
                     {Sql::ultimoId(), cod});
        RoteiroTeste roteiro;
        auto f = abre(cod);
        // Before Novo the settled document shows its payment date and seller name.
        QCOMPARE(f->mepagto->text(), DataParaTexto(m_hoje));
        QCOMPARE(f->lbnomevendedor->text(), QStringLiteral("JOAO"));
        f->btnovo->click();
        QVERIFY(f->btgravar->isEnabled());
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("R-1")); // the document's fields stay
        // Removing '/' makes an empty date mask count as empty, whatever spaces it holds.
        for (QLineEdit* e : {f->mepagto, f->edvalorpago, f->edjuros, f->eddesconto, f->eddocorigem,
                             f->edplanoconta, f->ednotafiscal})
            QVERIFY2(e->text().trimmed().remove('/').isEmpty(),
                     qPrintable(e->objectName() + ": " + e->text()));
        // No account is selected; an empty combo index is -1.
        QCOMPARE(f->cbconta->currentIndex(), -1);
        for (QLabel* l : {f->lbplanoconta, f->lbnparc, f->lbnomevendedor, f->lbfilial})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->text()));
        // The installment label is hidden as well as empty.
        QVERIFY(!f->lbparc->isVisible());
        // Novo raises no prompt.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Confirmar checks the panel's typed fields first: a text its kind refuses is named and nothing is
    // written (the interest was dropped, a negative amount received was taken).
    void confirmarConfereOsCampos_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each row names a panel field by object name, the text put in it, and the exact refusal
        // expected.
        QTest::newRow("juros") << "edjuros"
                               << "1.5"
                               << "'1.5' não é um valor válido no campo Juros R$ (use a vírgula: 1,5)";
        QTest::newRow("desconto")
            << "eddesconto"
            << "7x5"
            << "'7x5' não é um valor válido no campo Desconto R$ (use a vírgula: 1.500,00)";
        QTest::newRow("valor pago negativo")
            << "edvalorpago"
            << "-5,00"
            << "'-5,00' não é um valor válido no campo Valor Pagto R$ (não pode ser negativo)";
    }
    void confirmarConfereOsCampos() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const int cod = documento(m_hoje.addDays(-45));
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        contaEPlano(*f);
        // Maps the row's field name to its widget, so one test body serves all three rows.
        const QHash<QString, QLineEdit*> campos{
            {"edjuros", f->edjuros}, {"eddesconto", f->eddesconto}, {"edvalorpago", f->edvalorpago}};
        // Set without leaving the field, so only Confirmar's own check can catch it.
        campos.value(campo)->setText(texto);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(), QStringList({mensagem}));
        // The refusal puts the focus on the offending field and leaves Confirmar enabled for a
        // retry.
        QCOMPARE(QApplication::focusWidget(), campos.value(campo));
        QVERIFY(f->btconfirmar->isEnabled());
        // Nothing is written: the document stays open, with no ledger or trail line.
        QVERIFY(!LeDocReceber(cod)->pgto.isValid());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
    }

    // A settled document shows its amounts "#,##0.00", a discount of 0 included; a discount typed in the
    // settlement takes the same format on leaving the field.
    void valoresNoFormato() {
        // Paid 12345,67 on a net of 1000, with a zero discount and charges of 1234,50.
        const int cod = documento(m_hoje.addDays(-5), m_hoje, 12345.67);
        Sql::executa(QStringLiteral("UPDATE docreceber SET desconto = 0, juros = 1234.5 WHERE cod = ?"),
                     {cod});
        RoteiroTeste roteiro;
        auto f = abre(cod);
        // Even a zero discount is shown as 0,00, not left blank.
        QCOMPARE(f->eddesconto->text(), QStringLiteral("0,00"));
        QCOMPARE(f->edjuros->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("12.345,67"));
        QCOMPARE(f->edliquido->text(), QStringLiteral("1.000,00"));

        // A second open document, loaded into the same form and opened for settlement.
        const int aberto = documento(m_hoje);
        f->CarregaDocumento(aberto);
        f->btbaixar->click();
        // "0" becomes 0,00 on leaving the field, and "1250,5" becomes 1.250,50, with thousands
        // separator and two decimals.
        digitaESai(f->eddesconto, QStringLiteral("0"), f->edvalorpago);
        QCOMPARE(f->eddesconto->text(), QStringLiteral("0,00"));
        digitaESai(f->eddesconto, QStringLiteral("1250,5"), f->edvalorpago);
        QCOMPARE(f->eddesconto->text(), QStringLiteral("1.250,50"));
        // Neither value raises a prompt.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Where the keyboard delivers a key: to the open popup's focus when there is one, else to the focus.
    static QWidget* alvoDoTeclado() {
        // An open popup, such as the combo's list, takes the keys instead of the focus widget.
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return QApplication::focusWidget();
        return popup->focusWidget() ? popup->focusWidget() : popup;
    }
    static void teclado(const QString& texto) {
        // The target is looked up anew for each key, since a key can open or close a popup
        // mid-typing.
        for (const QChar c : texto)
            QTest::keyClick(alvoDoTeclado(), c.toLatin1());
    }
    static void tecla(Qt::Key k) { QTest::keyClick(alvoDoTeclado(), k); }

    // The account typed by its name (blanks and all) and Tab: the focus moves on to the chart code, which
    // takes what is typed next, as Tab does in every other field; no list stays open.
    void nomeDaContaETabVaiAoPlano_data() {
        QTest::addColumn<QString>("conta");
        QTest::newRow("uma palavra") << "CAIXA";
        QTest::newRow("com brancos") << "BANCO DO BRASIL";
    }
    void nomeDaContaETabVaiAoPlano() {
        QFETCH(QString, conta);
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        // Typing goes to the combo itself, with no list opened.
        f->cbconta->setFocus();
        teclado(conta);
        // Tab must both keep the typed account and move on, even when the name contains blanks.
        tecla(Qt::Key_Tab);
        teclado(QStringLiteral("1010101001"));
        QVERIFY(!QApplication::activePopupWidget());
        // The combo shows the account typed, the focus is in the chart field, and that field took
        // the digits typed after Tab.
        QCOMPARE(f->cbconta->currentText(), conta);
        QCOMPARE(QApplication::focusWidget(), f->edplanoconta);
        QCOMPARE(f->edplanoconta->text(), QStringLiteral("1010101001"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The list opened (F4), moved along and left with Tab: the item it stands on is chosen and the focus
    // moves on to the chart code.
    void tabNaListaAberta() {
        const int cod = documento(m_hoje);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        f->btbaixar->click();
        f->cbconta->setFocus();
        // F4 opens the combo's list as a popup, which then takes the keys.
        tecla(Qt::Key_F4);
        QVERIFY(QApplication::activePopupWidget());
        tecla(Qt::Key_Down);
        // The item highlighted after Down, read before Tab closes the list.
        const QString marcada = f->cbconta->view()->currentIndex().data().toString();
        tecla(Qt::Key_Tab);
        QVERIFY(!QApplication::activePopupWidget());
        // Tab from the open list chooses the highlighted item, not the one selected before.
        QCOMPARE(f->cbconta->currentText(), marcada);
        QCOMPARE(QApplication::focusWidget(), f->edplanoconta);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void centroDeCusto() {
        // Due and paid today with 1000 received, the amount the split is drawn from.
        const int cod = documento(m_hoje, m_hoje, 1000);
        RoteiroTeste roteiro;
        auto f = abre(cod);
        // The shown amount paid is kept so it can be restored after the empty case.
        const QString valorPago = f->edvalorpago->text();
        // Nothing without a value received.
        f->edvalorpago->clear();
        f->btcentrocusto->click();
        // With the amount paid cleared, the button leaves the split panel hidden.
        QVERIFY(f->p_centrocusto->isHidden());
        f->edvalorpago->setText(valorPago);
        f->btcentrocusto->click();
        QVERIFY(!f->p_centrocusto->isHidden());
        // A double click on the empty list does nothing.
        f->excluiCentroCusto();
        QCOMPARE(roteiro.quantidade(), 0);
        // Two lines for the same code split the 1000 received into 600 and 400.
        for (const char* v : {"600,00", "400,00"}) {
            f->edsigla_transp->setText(QStringLiteral("AB"));
            f->edvalorc->setText(QString::fromLatin1(v));
            f->BitBtn3->click();
        }
        QCOMPARE(f->centrocusto()->rowCount(), 2);
        // The grid shows each amount as an amount, at the right.
        const int entrada = f->centrocusto()->record().indexOf(QStringLiteral("entrada"));
        QCOMPARE(f->DBGrid2->model()->index(0, entrada).data().toString(), QStringLiteral("600,00"));
        QCOMPARE(f->DBGrid2->model()->index(1, entrada).data().toString(), QStringLiteral("400,00"));
        // The alignment role is masked to its horizontal right bit, since vertical flags may be
        // combined with it.
        QCOMPARE(f->DBGrid2->model()->index(0, entrada).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        // Each line is stored as a receipt ('R') for the client and document R-1, dated today,
        // with the client in the history.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE tipo "
                                      "= 'R' AND historico = "
                                      "'Rec SEGURADORA ALFA' AND favorecido = ? "
                                      "AND documento = 'R-1' AND data = ?"),
                       {m_cliente, m_hoje}),
                 2);
        // Each insertion leaves its own 'I' trail line, whose history is prefixed with the code
        // typed.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = "
                                      "'CENTRO CUSTO' AND operacao = 'I' "
                                      "AND historico = 'AB - Rec SEGURADORA ALFA'")),
                 2);
        // Closed and opened again: listed again.
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isHidden());
        f->btcentrocusto->click();
        QCOMPARE(f->centrocusto()->rowCount(), 2);

        f->DBGrid2->setCurrentIndex(f->centrocusto()->index(0, 0));
        // No to the delete question keeps both lines.
        roteiro.responde(Mensagens::Nao);
        f->excluiCentroCusto();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 2);
        // A cancelled reason prompt (Esc) deletes with an empty reason.
        roteiro.responde(Mensagens::Sim);
        // Yes, then Esc at the reason prompt, deletes the selected line with an empty note.
        roteiro.respondeTexto(QString(), Mensagens::Cancelar);
        f->excluiCentroCusto();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Exclusão Centro de Custo"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);
        QCOMPARE(f->centrocusto()->rowCount(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'CENTRO CUSTO' AND "
                                      "operacao = 'E' AND COALESCE(obs, '') = ''")),
                 1);

        // Below the full finance level nothing is inserted or deleted.
        nivel("4");
        f->edsigla_transp->setText(QStringLiteral("AB"));
        f->edvalorc->setText(QStringLiteral("10,00"));
        f->insereCentroCusto();
        f->DBGrid2->setCurrentIndex(f->centrocusto()->index(0, 0));
        f->excluiCentroCusto();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 1);

        // The reason typed is the deletion's note.
        nivel("5");
        // Back at the full level, the last line is deleted with the typed reason "DUPLICADO" as
        // the trail note.
        f->DBGrid2->setCurrentIndex(f->centrocusto()->index(0, 0));
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("DUPLICADO"));
        f->excluiCentroCusto();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao "
                                      "= 'E' AND obs = 'DUPLICADO'")),
                 1);
    }

    // The split panel shows the lines of the document on screen, or none: another document loaded, the
    // lines of the one before go.
    void centroDeCustoDoDocumentoCarregado() {
        // Two paid documents told apart by renaming the second to 'R-2'.
        const int primeiro = documento(m_hoje, m_hoje, 1000);
        const int segundo = documento(m_hoje, m_hoje, 1000);
        Sql::executa(QStringLiteral("UPDATE docreceber SET doc = 'R-2' WHERE cod = ?"), {segundo});
        RoteiroTeste roteiro;
        auto f = abre(primeiro);
        f->btcentrocusto->click();
        f->edsigla_transp->setText(QStringLiteral("AB"));
        f->edvalorc->setText(QStringLiteral("1.000,00"));
        // One split line added for the first document.
        f->BitBtn3->click();
        QCOMPARE(f->centrocusto()->rowCount(), 1);
        f->CarregaDocumento(segundo);
        // Loading the second document either hides the panel or empties it; either way the first
        // document's line is not shown.
        QVERIFY(f->p_centrocusto->isHidden() || f->centrocusto()->rowCount() == 0);
        // Opening the panel for the second document lists none of the first's lines.
        f->btcentrocusto->click();
        QCOMPARE(f->centrocusto()->rowCount(), 0);
        // Clearing the fields hides the split panel, and nothing in this test prompts.
        f->LimpaCampos();
        QVERIFY(f->p_centrocusto->isHidden());
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

QUORVEL_TEST_MAIN(TstReceberBaixa)
#include "tst_receberbaixa.moc"
