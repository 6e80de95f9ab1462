#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmAlterarComissoes.h"
#include "commissions/UnitFrmComSeguradoraCorretora.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "routines/Taxa.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

// The commission screens beside another station (the mariadb client, a process of its own): the rates of
// a policy listed on "Alterar Comissões", and a row of the broker's schedule the controls of "Comissão de
// Seguradora/Corretora" were filled from (or the grid row double-clicked), changed or deleted by the other
// station after the screen showed them, are then saved or deleted on the screen: refused with nothing
// written, the other's work intact. With nothing done elsewhere the write goes through, and so does the
// screen's next one.
class TstComissoesEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_alfa = 0, m_beta = 0, m_centro = 0, m_joao = 0, m_segurado = 0;

    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    static QString taxasSeguro(int codigo) {
        return Sql::valor(
                   QStringLiteral("SELECT CONCAT_WS('|', com1, com2, desccom) FROM seguros WHERE codigo = ?"),
                   {codigo})
            .toString();
    }
    static QString linhaCorretora(int seguradora, const QString& tipo) {
        return Sql::valor(QStringLiteral("SELECT CONCAT_WS('|', com1, com2) FROM com_segur_corretora "
                                         "WHERE seguradora = ? AND tipo = ?"),
                          {seguradora, tipo})
            .toString();
    }
    // A click (or a double click) on a shown cell of the row.
    static void clicaLinha(QTableView* grade, int linha, bool duplo) {
        int coluna = 0;
        while (grade->isColumnHidden(coluna))
            ++coluna;
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        if (duplo)
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        else
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, movimentacao) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_centro =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL DOIS', 'CENTRO')"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')"));
        m_beta =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SAUDE', 'BETA')"));
        m_segurado = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('MARIA SILVA')"));
        m_joao = insere(QStringLiteral(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', 'JOAO', 'JOAO', 'VEND')"));
        Sql::executa(QStringLiteral("INSERT INTO produtos (codigo, nome, seguradora, tipo, ativo) "
                                    "VALUES (1, 'SAUDE', ?, '01', 'S')"),
                     {m_alfa});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // "Alterar Comissões": Atualizar writes the rates of the policy of the list's current row.
    void taxasDoSeguro_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("depois");
        QTest::newRow("nada") << QString() << "44|25.5|2";
        QTest::newRow("taxa mudada") << "UPDATE %1.seguros SET com1 = 70 WHERE codigo = %2"
                                     << "70|25.5|2";
        QTest::newRow("desconto mudado") << "UPDATE %1.seguros SET desccom = 9 WHERE codigo = %2"
                                         << "50|25.5|9";
        QTest::newRow("prêmio mudado") << "UPDATE %1.seguros SET vlrcomissionado = 99 WHERE codigo = %2"
                                       << "50|25.5|2";
        QTest::newRow("excluído") << "DELETE FROM %1.seguros WHERE codigo = %2"
                                  << "";
    }
    void taxasDoSeguro() {
        QFETCH(QString, outra);
        QFETCH(QString, depois);
        Sql::executa(QStringLiteral("DELETE FROM seguros"));
        const int codigo = insere(
            QStringLiteral(
                "INSERT INTO seguros (produto, proposta, seguradora, vendedor, segurado, producao, tipo, "
                "vlrcomissionado, com1, com2, com3, com4, desccom) VALUES "
                "(1, 'P2', ?, ?, ?, NOW(), '02', 80, 50, 25.5, NULL, 0, 2)"),
            {m_alfa, m_joao, m_segurado});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmAlterarComissoes>(nullptr, m_ctx);
        f->rbProposta->click();
        f->edpesquisa->setFocus();
        f->edpesquisa->setText(QStringLiteral("P2"));
        f->edcom1->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->DBGrid1->rowCount(), 1);
        QCOMPARE(f->edcom1->text(), QStringLiteral("50,00"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(codigo)), 0);
        auto* atualizar = controle<QPushButton>(f, "btatualizar");
        f->edcom1->setText(QStringLiteral("33,00"));
        atualizar->click();
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(taxasSeguro(codigo), QStringLiteral("33|25.5|2"));
            // The list was read again: the next change compares with the rates as written.
            f->edcom1->setText(QStringLiteral("44,00"));
            atualizar->click();
            QCOMPARE(roteiro.quantidade(), 0);
        } else {
            const QString alterada =
                QStringLiteral("A proposta P2 foi alterada em outra estação: consulte-a de novo.");
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.startsWith(QLatin1String("DELETE")) ? MensagemDoExcluido(alterada) : alterada);
            QCOMPARE(taxasSeguro(codigo), depois);
            // The list was read again: the fields show the policy as stored (none when it is gone), and
            // a change from them is written.
            if (depois.isEmpty()) {
                QCOMPARE(f->DBGrid1->rowCount(), 0);
                QVERIFY(f->edcom1->text().isEmpty());
                return;
            }
            QCOMPARE(f->edcom1->text(), Taxa::deTexto(depois.section(QLatin1Char('|'), 0, 0))->formata());
            roteiro.limpa();
            f->edcom1->setText(QStringLiteral("33,00"));
            atualizar->click();
            QCOMPARE(roteiro.quantidade(), 0);
            depois = QStringLiteral("33|") + depois.section(QLatin1Char('|'), 1);
        }
        QCOMPARE(taxasSeguro(codigo), depois);
    }

    // F11 rewrites the listed policy's discount from its insurer: the screen's own run, after which a
    // change of the policy's rates is written.
    void descontosDaPropriaTelaNaoRecusam() {
        Sql::executa(QStringLiteral("DELETE FROM seguros"));
        Sql::executa(QStringLiteral("UPDATE clientes SET taxaInd = 5 WHERE codigo = ?"), {m_alfa});
        const int codigo = insere(
            QStringLiteral(
                "INSERT INTO seguros (produto, proposta, seguradora, vendedor, segurado, producao, tipo, "
                "vlrcomissionado, com1, com2, com3, com4, desccom) VALUES "
                "(1, 'P2', ?, ?, ?, NOW(), '02', 80, 50, 25.5, NULL, 0, 2)"),
            {m_alfa, m_joao, m_segurado});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmAlterarComissoes>(nullptr, m_ctx);
        f->rbProposta->click();
        f->edpesquisa->setFocus();
        f->edpesquisa->setText(QStringLiteral("P2"));
        f->edcom1->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->DBGrid1->rowCount(), 1);
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Ok);
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_F11);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("FIM DE PROCESSAMENTO"));
        QCOMPARE(taxasSeguro(codigo), QStringLiteral("50|25.5|5"));
        QCOMPARE(f->eddesccom->text(), QStringLiteral("5,00"));
        roteiro.limpa();
        f->edcom1->setText(QStringLiteral("33,00"));
        controle<QPushButton>(f, "btatualizar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(taxasSeguro(codigo), QStringLiteral("33|25.5|5"));
        Sql::executa(QStringLiteral("UPDATE clientes SET taxaInd = NULL WHERE codigo = ?"), {m_alfa});
    }

    // "Comissão de Seguradora/Corretora": Gravar of the row the controls were filled from, and the double
    // click that deletes a grid row. A row of another insurer typed into the controls is no row the screen
    // loaded: it is written as typed.
    void tabelaDaCorretora_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("acao"); // "grava", "exclui", "outra linha"
        QTest::addColumn<QString>("depois");
        QTest::newRow("nada, grava") << QString() << "grava"
                                     << "100|30";
        QTest::newRow("nada, exclui") << QString() << "exclui"
                                      << "";
        QTest::newRow("taxa mudada, grava")
            << "UPDATE %1.com_segur_corretora SET com2 = 45 WHERE seguradora = %2"
            << "grava"
            << "100|45";
        QTest::newRow("taxa mudada, exclui")
            << "UPDATE %1.com_segur_corretora SET com2 = 45 WHERE seguradora = %2"
            << "exclui"
            << "100|45";
        QTest::newRow("excluída, grava") << "DELETE FROM %1.com_segur_corretora WHERE seguradora = %2"
                                         << "grava"
                                         << "";
        QTest::newRow("excluída, exclui") << "DELETE FROM %1.com_segur_corretora WHERE seguradora = %2"
                                          << "exclui"
                                          << "";
        QTest::newRow("taxa mudada, outra seguradora digitada")
            << "UPDATE %1.com_segur_corretora SET com2 = 45 WHERE seguradora = %2"
            << "outra linha"
            << "100|45";
    }
    void tabelaDaCorretora() {
        QFETCH(QString, outra);
        QFETCH(QString, acao);
        QFETCH(QString, depois);
        Sql::executa(QStringLiteral("DELETE FROM com_segur_corretora"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        Sql::executa(QStringLiteral(
                         "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, vitalicio) "
                         "VALUES (?, '01', ?, 100, 10, 'N')"),
                     {m_alfa, m_centro});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmComSeguradoraCorretora>(nullptr, m_ctx);
        QCOMPARE(f->grade()->rowCount(), 1);
        clicaLinha(f->DBGrid1, 0, false);
        QCOMPARE(f->cbseguradora->currentText(), QStringLiteral("ALFA"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(m_alfa)), 0);
        const auto grava = [&f](const QString& com2) {
            f->edcom.at(1)->setText(com2);
            f->btgravar->click();
        };
        if (acao == QLatin1String("exclui")) {
            roteiro.responde(Mensagens::Sim);
            clicaLinha(f->DBGrid1, 0, true);
        } else if (acao == QLatin1String("outra linha")) {
            f->cbseguradora->setEditText(QStringLiteral("BETA"));
            grava(QStringLiteral("20,00"));
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(linhaCorretora(m_beta, QStringLiteral("01")), QStringLiteral("100|20"));
        } else {
            grava(QStringLiteral("20,00"));
        }
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), acao == QLatin1String("exclui") ? 1 : 0);
            if (acao == QLatin1String("exclui")) {
                // The row the controls showed is gone: they show none.
                QVERIFY(f->edcom.at(0)->text().isEmpty());
                QVERIFY(f->cbtipo->currentText().isEmpty());
            }
            if (acao == QLatin1String("grava")) {
                QCOMPARE(linhaCorretora(m_alfa, QStringLiteral("01")), QStringLiteral("100|20"));
                // The controls were emptied by the save; the grid's row, clicked again, is the row as
                // written.
                clicaLinha(f->DBGrid1, 0, false);
                grava(QStringLiteral("30,00"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else if (acao != QLatin1String("outra linha")) {
            const QString alterada = QStringLiteral("A comissão de ALFA - PME - CENTRO foi alterada em outra "
                                                    "estação: consulte-a de novo.");
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.startsWith(QLatin1String("DELETE")) ? MensagemDoExcluido(alterada) : alterada);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        }
        QCOMPARE(linhaCorretora(m_alfa, QStringLiteral("01")), depois);
    }

    // Gravar of a triple typed into the controls, no grid row clicked: the row the grid lists for it (ALFA)
    // is compared as listed, and a triple the grid showed no row for (BETA) is written only while there is
    // still none. After the refusal the controls show the row as stored, and the next save is written.
    void tabelaDaCorretoraDigitada_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("depois"); // the typed triple's rates after the save
        QTest::newRow("listada, nada") << "ALFA" << QString() << "100|20";
        QTest::newRow("listada, taxa mudada")
            << "ALFA"
            << "UPDATE %1.com_segur_corretora SET com2 = 45 WHERE seguradora = %2"
            << "100|45";
        QTest::newRow("não listada, nada") << "BETA" << QString() << "100|20";
        QTest::newRow("não listada, gravada em outra estação")
            << "BETA"
            << "INSERT INTO %1.com_segur_corretora (seguradora, tipo, filial, com1, com2, vitalicio) "
               "SELECT %3, '01', filial, 90, 45, 'S' FROM %1.com_segur_corretora WHERE seguradora = %2"
            << "90|45";
    }
    void tabelaDaCorretoraDigitada() {
        QFETCH(QString, seguradora);
        QFETCH(QString, outra);
        QFETCH(QString, depois);
        Sql::executa(QStringLiteral("DELETE FROM com_segur_corretora"));
        Sql::executa(QStringLiteral(
                         "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, vitalicio) "
                         "VALUES (?, '01', ?, 100, 10, 'N')"),
                     {m_alfa, m_centro});
        const int codigo = seguradora == QLatin1String("ALFA") ? m_alfa : m_beta;
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmComSeguradoraCorretora>(nullptr, m_ctx);
        QCOMPARE(f->grade()->rowCount(), 1);
        f->cbfilial->setEditText(QStringLiteral("CENTRO"));
        f->cbseguradora->setEditText(seguradora);
        f->cbtipo->setCurrentIndex(f->cbtipo->findText(QStringLiteral("01-PME")));
        f->edcom.at(0)->setText(QStringLiteral("100,00"));
        f->edcom.at(1)->setText(QStringLiteral("20,00"));
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(m_alfa).arg(m_beta)),
                     0);
        f->btgravar->click();
        QCOMPARE(linhaCorretora(codigo, QStringLiteral("01")), depois);
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            return;
        }
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("A comissão de %1 - PME - CENTRO foi alterada em outra estação: "
                                            "consulte-a de novo.")
                                 .arg(seguradora)});
        // The controls show the row as the other station left it; saved again, the change is written.
        QCOMPARE(f->cbseguradora->currentText(), seguradora);
        QCOMPARE(f->edcom.at(1)->text(), QStringLiteral("45,00"));
        f->edcom.at(1)->setText(QStringLiteral("30,00"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(linhaCorretora(codigo, QStringLiteral("01")),
                 depois.section(QLatin1Char('|'), 0, 0) + "|30");
    }
};

QUORVEL_TEST_MAIN(TstComissoesEstacoes)
#include "tst_comissoesestacoes.moc"
