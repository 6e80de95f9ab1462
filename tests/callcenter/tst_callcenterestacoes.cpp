#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/ModeloAtendimentos.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "callcenter/UnitFrmCallCenterCons.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "ui/ConvencoesModo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// The call-center screens beside another station (the mariadb client, a process of its own): a contact
// shown on the consult screen, its caller, a caller the entry screen corrects and a goal of the goals
// grid, changed or deleted by the other station after the screen showed them, are then saved or deleted
// on the screen: refused with nothing written, the other's work intact. With nothing done elsewhere the
// write goes through, and so does the screen's next one.
class TstCallCenterEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_ana = 0;

    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // The grid's double click on the row.
    static void duploClique(QTableView* grade, int linha) {
        PosicionaLinha(grade, linha);
        emit grade->doubleClicked(grade->model()->index(linha, 0));
    }
    // A click with the mouse, which takes the focus to the button as a clerk's click does.
    static void clica(QPushButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }
    static QString chamador(int cliente) {
        return Sql::valor(QStringLiteral("SELECT CONCAT_WS('|', nome, email, fone1) FROM seguros_clientes "
                                         "WHERE codigo = ?"),
                          {cliente})
            .toString();
    }
    static QString atendimento(int codigo) {
        return Sql::valor(
                   QStringLiteral("SELECT CONCAT_WS('|', obs, vidas) FROM callcenter WHERE codigo = ?"),
                   {codigo})
            .toString();
    }
    // A caller and a contact of ANA today.
    std::pair<int, int> contatoDeHoje() {
        const int cliente = insere(QStringLiteral("INSERT INTO seguros_clientes (nome, email, fone1) "
                                                  "VALUES ('CLIENTE UM', 'um@x.y', '1133334444')"));
        const int codigo = insere(
            QStringLiteral(
                "INSERT INTO callcenter (data, hora, vendedor, cliente, resultado, origem, vidas, obs, "
                "turno, tipo) VALUES (CURDATE(), '0900', ?, ?, 'E', '1', 2, 'LIGAR', 'M', '1')"),
            {m_ana, cliente});
        return {cliente, codigo};
    }

    // The other station's delete `sql`, begun and held uncommitted (a process of its own, the mariadb
    // client) until a locking read of `tabela` by this station waits for it; then committed. Started once
    // the delete holds its row; nothing when it could not be.
    static std::unique_ptr<QProcess> exclusaoRetida(const QString& sql, const QString& tabela) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral("mariadb"),
                 {QStringLiteral("--socket=") + TestSupport::socketServidor(), QStringLiteral("--batch"),
                  QStringLiteral("--unbuffered"), QStringLiteral("--skip-column-names"),
                  TestSupport::nomeBanco()});
        if (!p->waitForStarted())
            return nullptr;
        // The wait is bounded: a save that never reads the row under a lock leaves it after some ten seconds.
        p->write(
            QStringLiteral("START TRANSACTION;\n%1;\nSELECT 'retido';\nDELIMITER //\n"
                           "BEGIN NOT ATOMIC DECLARE n INT DEFAULT 0; WHILE n < 500 AND NOT EXISTS ("
                           "SELECT 1 FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                           "DB = DATABASE() AND INFO LIKE '%2') DO DO SLEEP(0.02); SET n = n + 1; "
                           "END WHILE; END//\nDELIMITER ;\nCOMMIT;\n")
                .arg(sql, QLatin1Char('%') + tabela + QStringLiteral("%LOCK IN SHARE MODE%"))
                .toUtf8());
        p->closeWriteChannel();
        while (!p->readAll().contains("retido"))
            if (!p->waitForReadyRead(30000))
                return nullptr;
        return p;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, callcenter) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ana = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                      "VALUES ('F', 'ANA LIMA', 'ANA', 'VENDEDOR', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        for (const char* t : {"callcenter", "rastro", "metas_callcenter"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo <> 0"));
    }

    // "Call Center - Consulta": "Atualizar Registro" of the contact the panel shows (the contact and its
    // caller), and the double click that deletes a contact of the list.
    void consultaDeOutraEstacao_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("contatoDepois");
        QTest::addColumn<QString>("chamadorDepois");
        const QString contato =
            QStringLiteral("O atendimento de CLIENTE UM de %1 foi alterado em outra estação: "
                           "consulte-o de novo.")
                .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        const QString cliente =
            QStringLiteral("O cliente %1 - CLIENTE UM foi alterado em outra estação: consulte-o de novo.");
        QTest::newRow("nada, atualiza") << "" << QString() << false << QString() << "RETORNAR|5"
                                        << "CLIENTE UM CORRIGIDO|novo@x.y|1133334444";
        QTest::newRow("nada, exclui") << "" << QString() << true << QString() << ""
                                      << "CLIENTE UM|um@x.y|1133334444";
        QTest::newRow("contato mudado, atualiza")
            << "callcenter"
            << "UPDATE %1.callcenter SET obs = 'OUTRA' WHERE codigo = %2" << false << contato << "OUTRA|2"
            << "CLIENTE UM|um@x.y|1133334444";
        QTest::newRow("contato mudado, exclui")
            << "callcenter"
            << "UPDATE %1.callcenter SET vidas = 9 WHERE codigo = %2" << true << contato << "LIGAR|9"
            << "CLIENTE UM|um@x.y|1133334444";
        QTest::newRow("contato excluído, atualiza")
            << "callcenter"
            << "DELETE FROM %1.callcenter WHERE codigo = %2" << false << contato << ""
            << "CLIENTE UM|um@x.y|1133334444";
        QTest::newRow("contato excluído, exclui")
            << "callcenter"
            << "DELETE FROM %1.callcenter WHERE codigo = %2" << true << contato << ""
            << "CLIENTE UM|um@x.y|1133334444";
        QTest::newRow("cliente mudado, atualiza")
            << "seguros_clientes"
            << "UPDATE %1.seguros_clientes SET email = 'outro@x.y' WHERE codigo = %2" << false << cliente
            << "LIGAR|2"
            << "CLIENTE UM|outro@x.y|1133334444";
        QTest::newRow("cliente excluído, atualiza")
            << "seguros_clientes"
            << "DELETE FROM %1.seguros_clientes WHERE codigo = %2" << false << cliente << "LIGAR|2"
            << "";
    }
    void consultaDeOutraEstacao() {
        QFETCH(QString, tabela);
        QFETCH(QString, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, mensagem);
        QFETCH(QString, contatoDepois);
        QFETCH(QString, chamadorDepois);
        const auto [cliente, codigo] = contatoDeHoje();
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmCallCenterCons>(nullptr, m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        if (!exclui)
            f->visualizar();
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(
                         outra.arg(TestSupport::nomeBanco())
                             .arg(tabela == QLatin1String("callcenter") ? codigo : cliente)),
                     0);
        const auto atualiza = [&f, &roteiro](const QString& obs, const QString& vidas) {
            f->ednome->setFocus();
            QCoreApplication::processEvents();
            f->ednome->setText(QStringLiteral("CLIENTE UM CORRIGIDO"));
            f->edemailS->setText(QStringLiteral("novo@x.y"));
            f->edobs->setText(obs);
            f->edvidas->setText(vidas);
            roteiro.responde(Mensagens::Sim);
            clica(f->btgravar);
        };
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            duploClique(f->DBGrid1, 0);
        } else {
            atualiza(QStringLiteral("RETORNAR"), QStringLiteral("4"));
        }
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        if (mensagem.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1); // the question
            QCOMPARE(rastros, 1);
            if (!exclui) {
                // Back on the list read again, the panel shows the contact as written: its next update
                // is written too.
                f->visualizar();
                atualiza(QStringLiteral("RETORNAR"), QStringLiteral("5"));
                QCOMPARE(roteiro.quantidade(), 2);
                QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 2);
            }
        } else {
            // A row the other station deleted is told as deleted.
            const QString alterado =
                mensagem.contains(QLatin1String("%1")) ? mensagem.arg(cliente) : mensagem;
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.startsWith(QLatin1String("DELETE")) ? MensagemDoExcluido(alterado) : alterado);
            QCOMPARE(rastros, 0);
        }
        QCOMPARE(atendimento(codigo), contatoDepois);
        QCOMPARE(chamador(cliente), chamadorDepois);
        if (mensagem.isEmpty() || exclui)
            return;
        // After the refusal the list was read again and the panel shows the contact and its caller as
        // stored now (nothing typed kept), or the list when the contact is gone; the next update is written.
        if (contatoDepois.isEmpty()) {
            QVERIFY(f->DBGrid1->isVisible());
            QCOMPARE(f->lista()->rowCount(), 0);
            return;
        }
        QCOMPARE(f->edobs->text(), contatoDepois.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(f->edvidas->text(), contatoDepois.section(QLatin1Char('|'), 1, 1));
        QCOMPARE(f->ednome->text(), chamadorDepois.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(f->edemailS->text(), chamadorDepois.section(QLatin1Char('|'), 1, 1));
        atualiza(QStringLiteral("RETORNAR"), QStringLiteral("5"));
        QCOMPARE(roteiro.quantidade(), 3); // the first question, the refusal, the second question
        QCOMPARE(atendimento(codigo), QStringLiteral("RETORNAR|5"));
    }

    // "Atualizar Registro" with a request type, product, insurer and payment form picked in the panel's
    // lists, one of them deleted by the other station before the save: refused with its box's message,
    // the focus on it, nothing written (the contact keeps every code it had, no audit row); the clerk
    // picks another name there and the update is written. With nothing deleted the names picked are
    // written.
    void nomeExcluidoAntesDeAtualizar_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("deNovo"); // the name then picked in the box refused
        QTest::addColumn<QString>("depois"); // request type, product, insurer, payment form, note as written
        QTest::addColumn<bool>("durante");   // deleted while the save runs, after the name was looked up
        QTest::newRow("nada") << QString() << QString() << QString() << QString() << "42|22|32|B2|RETORNAR"
                              << false;
        QTest::newRow("produto") << "DELETE FROM %1.produtos WHERE codigo = 22"
                                 << "cbproduto"
                                 << "Produto não Cadastrado!"
                                 << "PLANO OURO"
                                 << "42|21|32|B2|RETORNAR" << false;
        QTest::newRow("tipo de solicitação") << "DELETE FROM %1.tiposolcall WHERE codigo = 42"
                                             << "cbtiposolicitacao"
                                             << "Tipo de Solicitação não Cadastrada!"
                                             << "JÁ É CLIENTE"
                                             << "41|22|32|B2|RETORNAR" << false;
        QTest::newRow("seguradora") << "DELETE FROM %1.clientes WHERE codigo = 32"
                                    << "cbseguradora"
                                    << "Seguradora não Cadastrada!"
                                    << "ALFA"
                                    << "42|22|31|B2|RETORNAR" << false;
        QTest::newRow("forma de pagamento") << "DELETE FROM %1.formapagto WHERE codigo = 'B2'"
                                            << "cbformapagto"
                                            << "Forma de Pagamento não Localizado"
                                            << "BOLETO"
                                            << "42|22|32|A1|RETORNAR" << false;
        // Found when the save looked it up, deleted before the save could lock it: told as deleted.
        QTest::newRow("produto excluído durante a gravação")
            << "DELETE FROM produtos WHERE codigo = 22"
            << "cbproduto"
            << "Produto 22 não cadastrado: foi excluído em outra estação."
            << "PLANO OURO"
            << "42|21|32|B2|RETORNAR" << true;
    }
    void nomeExcluidoAntesDeAtualizar() {
        QFETCH(QString, outra);
        QFETCH(QString, caixa);
        QFETCH(QString, recusa);
        QFETCH(QString, deNovo);
        QFETCH(QString, depois);
        QFETCH(bool, durante);
        for (const char* t :
             {"DELETE FROM produtos WHERE codigo IN (21, 22)",
              "DELETE FROM tiposolcall WHERE codigo IN (41, 42)",
              "DELETE FROM clientes WHERE codigo IN (31, 32)",
              "DELETE FROM formapagto WHERE codigo IN ('A1', 'B2')",
              "INSERT INTO produtos (codigo, nome, ativo) VALUES (21, 'PLANO OURO', 'S'), "
              "(22, 'PLANO PRATA', 'S')",
              "INSERT INTO tiposolcall (codigo, nome, ativo) VALUES (41, 'JÁ É CLIENTE', 'S'), "
              "(42, 'OUTROS ASSUNTOS', 'S')",
              "INSERT INTO clientes (codigo, nome, fantasia) VALUES (31, 'ALFA SA', 'ALFA'), "
              "(32, 'BETA SA', 'BETA')",
              "INSERT INTO formapagto (codigo, descricao) VALUES ('A1', 'BOLETO'), "
              "('B2', 'CARTÃO')"})
            Sql::executa(QString::fromUtf8(t));
        const int codigo = contatoDeHoje().second;
        Sql::executa(QStringLiteral("UPDATE callcenter SET tiposol = 41, produto = 21, seguradora = 31, "
                                    "formapagto = 'A1' WHERE codigo = ?"),
                     {codigo});
        const auto gravado = [codigo] {
            return Sql::valor(
                       QStringLiteral("SELECT CONCAT_WS('|', tiposol, produto, seguradora, formapagto, "
                                      "obs) FROM callcenter WHERE codigo = ?"),
                       {codigo})
                .toString();
        };
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmCallCenterCons>(nullptr, m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        f->visualizar();
        QCOMPARE(f->cbproduto->currentText(), QStringLiteral("PLANO OURO"));
        f->cbtiposolicitacao->setCurrentText(QStringLiteral("OUTROS ASSUNTOS"));
        f->cbproduto->setCurrentText(QStringLiteral("PLANO PRATA"));
        f->cbseguradora->setCurrentText(QStringLiteral("BETA"));
        f->cbformapagto->setCurrentText(QStringLiteral("CARTÃO"));
        f->edobs->setText(QStringLiteral("RETORNAR"));
        std::unique_ptr<QProcess> retida;
        if (durante) {
            retida = exclusaoRetida(outra, QStringLiteral("produtos"));
            QVERIFY(retida);
        } else if (!outra.isEmpty()) {
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        }
        roteiro.responde(Mensagens::Sim);
        clica(f->btgravar);
        if (retida) {
            QVERIFY(retida->waitForFinished(30000));
            QCOMPARE(retida->exitCode(), 0);
        }
        if (recusa.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1); // the question
            QCOMPARE(gravado(), depois);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 1);
            return;
        }
        QCOMPARE(roteiro.ultimoTexto(), recusa);
        QCOMPARE(gravado(), QStringLiteral("41|21|31|A1|LIGAR"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        auto* recusada = controle<QComboBox>(f, qPrintable(caixa));
        QCOMPARE(QApplication::focusWidget(), recusada);
        // The panel keeps what was typed; the box no longer offers the name gone.
        QCOMPARE(f->edobs->text(), QStringLiteral("RETORNAR"));
        QCOMPARE(recusada->findText(recusada->currentText(), Qt::MatchFixedString), -1);
        QVERIFY(recusada->findText(deNovo) >= 0);
        recusada->setCurrentText(deNovo);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        clica(f->btgravar);
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(gravado(), depois);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 1);
    }

    // "Call Center - Atendimento": Alterar corrects the caller the panel shows.
    void atendimentoDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("nada") << QString() << "NOME DE NOVO|b@x.y|1133334444" << QString();
        QTest::newRow("cliente mudado")
            << "UPDATE %1.seguros_clientes SET nome = 'OUTRO NOME' WHERE codigo = %2"
            << "NOME DE NOVO|b@x.y|1133334444"
            << "O cliente %1 - CLIENTE UM foi alterado em outra estação: consulte-o de novo.";
        QTest::newRow("cliente excluído") << "DELETE FROM %1.seguros_clientes WHERE codigo = %2"
                                          << ""
                                          << "O cliente %1 - CLIENTE UM foi excluído em outra estação.";
    }
    void atendimentoDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(QString, depois);
        QFETCH(QString, recusa);
        const int cliente = contatoDeHoje().first;
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmCallCenterAtend>(nullptr, m_ctx);
        QCOMPARE(f->ednome->text(), QStringLiteral("CLIENTE UM"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(cliente)), 0);
        const auto corrige = [&f](const QString& nome) {
            controle<QPushButton>(f, "btalterar")->click();
            // Leaving the telephone fills the name and e-mail of its caller; then they are typed over.
            f->ednome->setFocus();
            QCoreApplication::processEvents();
            f->ednome->setText(nome);
            f->edemailS->setText(QStringLiteral("b@x.y"));
            clica(controle<QPushButton>(f, "btgravar"));
        };
        corrige(QStringLiteral("NOME CERTO"));
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            QVERIFY(!f->modo()->emEdicao());
            corrige(QStringLiteral("NOME DE NOVO"));
            QCOMPARE(roteiro.quantidade(), 0);
        } else {
            QCOMPARE(roteiro.textos(), QStringList{recusa.arg(cliente)});
            roteiro.limpa();
            // Browsing, the panel shows the caller as stored now (nothing when it is gone); the correction
            // from there is written.
            QVERIFY(!f->modo()->emEdicao());
            QCOMPARE(f->ednome->text(), depois.isEmpty() ? QString() : QStringLiteral("OUTRO NOME"));
            if (!depois.isEmpty()) {
                corrige(QStringLiteral("NOME DE NOVO"));
                QCOMPARE(roteiro.quantidade(), 0);
                QVERIFY(!f->modo()->emEdicao());
            }
        }
        QCOMPARE(chamador(cliente), depois);
    }

    // "Metas Call Center": the double click that deletes a goal of the grid.
    void metaDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("depois");
        QTest::newRow("nada") << QString() << "";
        QTest::newRow("meta mudada") << "UPDATE %1.metas_callcenter SET qtd = 99 WHERE referencia = '052024'"
                                     << "99";
        QTest::newRow("meta excluída") << "DELETE FROM %1.metas_callcenter WHERE referencia = '052024'"
                                       << "";
    }
    void metaDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(QString, depois);
        Sql::executa(QStringLiteral("DELETE FROM metas_callcenter"));
        Sql::executa(
            QStringLiteral("INSERT INTO metas_callcenter (referencia, opcao, qtd, vlrbb, vlrcc, vlrmeta) "
                           "VALUES ('052024', '01', 10, 1, 2, 3)"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmMetasCallCenter>(nullptr, m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        roteiro.responde(Mensagens::Sim);
        duploClique(f->DBGrid1, 0);
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'")), 1);
        } else {
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.startsWith(QLatin1String("DELETE"))
                         ? QStringLiteral("A meta 05/2024 - PME foi excluída em outra estação.")
                         : QStringLiteral(
                               "A meta 05/2024 - PME foi alterada em outra estação: consulte-a de novo."));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
            QCOMPARE(Sql::valor(QStringLiteral("SELECT qtd FROM metas_callcenter")).toString(), depois);
            // The grid shows the goals as stored now: the goal as the other station left it is deleted
            // from it.
            QCOMPARE(f->lista()->rowCount(), depois.isEmpty() ? 0 : 1);
            if (!depois.isEmpty()) {
                QCOMPARE(f->lista()->valor(0, QStringLiteral("qtd")).toString(), depois);
                roteiro.limpa();
                roteiro.responde(Mensagens::Sim);
                duploClique(f->DBGrid1, 0);
                QCOMPARE(roteiro.quantidade(), 1);
                depois.clear();
            }
        }
        QCOMPARE(Sql::valor(QStringLiteral("SELECT qtd FROM metas_callcenter")).toString(), depois);
    }
};

QUORVEL_TEST_MAIN(TstCallCenterEstacoes)
#include "tst_callcenterestacoes.moc"
