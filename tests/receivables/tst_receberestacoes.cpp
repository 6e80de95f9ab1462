#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "documents/ChassiDocumento.h"
#include "finance/LinhaCentroCusto.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <functional>
#include <optional>
#include <utility>

// The receivables screen beside another station: a document loaded on the screen is written back or
// deleted only while it is still as loaded. The other station is a process of its own (this executable
// started with "--estacao"), with its own connection, doing what its own screen does.
namespace {

const QString kPlanoEstacoes = QStringLiteral("1010101001");

// The other station, one operation (amounts in centavos):
//   por-conta COD PAGO   a receipt of PAGO on the document, the remainder as a new document
//   baixa COD CONTA PAGO [DATA] a receipt of PAGO on the document into account CONTA on DATA (yyyy-MM-dd,
//                        20/07/2024 when not given), no remainder
//   cancela COD          its settlement cancelled
//   obs COD TEXTO        the document's observation changed on its entry tab
//   vencto COD DATA TEXTO its due date (yyyy-mm-dd) and its observation changed on its entry tab
//   exclui COD           the document deleted
// and on a line LINHA of a receipt's cost-centre split:
//   rateio-valor LINHA V its amount changed to V (the cost-centre screen's change)
//   rateio-exclui LINHA  the line deleted from the receipt's split
int estacaoReceber(const QStringList& a) {
    const QString op = a.value(0);
    const int cod = a.value(1).toInt();
    const QString operador = QStringLiteral("OUTRA");
    try {
        if (op == QLatin1String("rateio-valor")) {
            QSqlQuery q = Sql::executa(
                QStringLiteral("SELECT data, historico FROM centrocusto WHERE codigo = ?"), {cod});
            if (!q.next())
                return 1;
            LinhaCentroCusto l;
            l.data = q.value(0).toDate();
            l.historico = q.value(1).toString();
            l.entrada = Dinheiro::centavos(a.value(2).toLongLong());
            AlteraCentroCusto(cod, l);
            return 0;
        }
        if (op == QLatin1String("rateio-exclui"))
            return ExcluiCentroCustoReceber(cod, QStringLiteral("ENGANO"), operador) ? 0 : 1;
        DocReceber d = *LeDocReceber(cod);
        if (op == QLatin1String("por-conta")) {
            BaixaReceber b;
            b.cod = cod;
            b.doc = d.doc;
            b.cliente = d.cliente.value_or(0);
            b.liquido = *d.liquidoOuValor();
            b.conta = QStringLiteral("CX");
            b.planoconta = kPlanoEstacoes;
            b.pgto = QDate(2024, 7, 16);
            b.valorPago = Dinheiro::centavos(a.value(2).toLongLong());
            BaixaDocReceber(b, true, operador);
        } else if (op == QLatin1String("baixa")) {
            BaixaReceber b;
            b.cod = cod;
            b.doc = d.doc;
            b.cliente = d.cliente.value_or(0);
            b.liquido = *d.liquidoOuValor();
            b.conta = a.value(2);
            b.planoconta = kPlanoEstacoes;
            b.pgto = a.size() > 4 ? QDate::fromString(a.value(4), Qt::ISODate) : QDate(2024, 7, 20);
            b.valorPago = Dinheiro::centavos(a.value(3).toLongLong());
            BaixaDocReceber(b, false, operador);
        } else if (op == QLatin1String("cancela")) {
            CancelaBaixaDocReceber(cod, QStringLiteral("ESTORNO"), operador);
        } else if (op == QLatin1String("obs")) {
            d.obs = a.value(2);
            AlteraDocReceber(d, operador);
        } else if (op == QLatin1String("vencto")) {
            d.vencto = QDate::fromString(a.value(2), Qt::ISODate);
            d.obs = a.value(3);
            AlteraDocReceber(d, operador);
        } else if (op == QLatin1String("exclui")) {
            ExcluiDocReceber(d, QStringLiteral("ENGANO"), operador);
        } else {
            return 1;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Account `conta` deleted by another station: the mariadb client, a process of its own.
void excluiContaReceber(const QString& conta) {
    QCOMPARE(TestSupport::excluiContaEmOutraEstacao(conta), 0);
}

} // namespace

class TstReceberEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_cliente = 0;

    int documento(const QString& doc) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "obs) VALUES (?, 'DP', ?, '2024-06-01', '2024-07-01', 1000, 1000, 'NOTA')"),
            {m_cliente, doc});
        return int(Sql::ultimoId());
    }
    // Each document of the chain of `doc` (it and its remainders): number, net amount in centavos, settled,
    // and the first one's observation.
    static QStringList cadeia(const QString& doc) {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT doc, CAST(ROUND(liquido * 100) AS SIGNED), pgto IS NOT "
                                        "NULL, IF(doc = ?, obs, '') FROM docreceber "
                                        "WHERE doc = ? OR doc LIKE ? ORDER BY doc"),
                         {doc, doc, doc + QStringLiteral("/%")});
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(q.value(0).toString(), q.value(1).toString(),
                               q.value(2).toBool() ? QStringLiteral("baixado") : QStringLiteral("aberto"),
                               q.value(3).toString());
        return linhas;
    }
    // What each account holds of the document's movements, in centavos (credits less debits).
    static QMap<QString, qint64> saldos(const QString& doc) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT conta, CAST(ROUND(SUM(COALESCE(credito, 0) - COALESCE(debito, 0)) * 100) "
                           "AS SIGNED) FROM financeiro WHERE doc = ? GROUP BY conta"),
            {doc});
        QMap<QString, qint64> s;
        while (q.next())
            s.insert(q.value(0).toString(), q.value(1).toLongLong());
        return s;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '5')"));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('CLIENTE DAS ESTAÇÕES', 'C')"));
        m_cliente = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), "
                                    "('RA', 'BANCO A'), ('RC', 'BANCO C')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'MOVIMENTO')"),
                     {kPlanoEstacoes});
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A document loaded on the screen, then changed, settled in part or deleted on the other station, then
    // saved (a note added) or deleted on the screen: refused with nothing written, the other station's
    // work as it left it. With nothing done on the other station, the screen's save is written, and so is
    // its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada, grava") << "R0" << QStringList() << false
                                     << QStringList{"R0 100000 aberto NOTA DA TELA"};
        QTest::newRow("nada, exclui") << "R1" << QStringList() << true << QStringList();
        QTest::newRow("recebido por conta, grava")
            << "R2" << QStringList{"por-conta", "40000"} << false
            << QStringList{"R2 40000 baixado NOTA", "R2/01 60000 aberto "};
        QTest::newRow("recebido por conta, exclui")
            << "R3" << QStringList{"por-conta", "40000"} << true
            << QStringList{"R3 40000 baixado NOTA", "R3/01 60000 aberto "};
        QTest::newRow("nota mudada, grava")
            << "R4" << QStringList{"obs", "DA OUTRA"} << false << QStringList{"R4 100000 aberto DA OUTRA"};
        QTest::newRow("excluído, grava") << "R5" << QStringList{"exclui"} << false << QStringList();
        QTest::newRow("excluído, exclui") << "R6" << QStringList{"exclui"} << true << QStringList();
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, depois);
        QFETCH(QString, doc);
        const int cod = documento(doc);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->EdDocumento->text(), doc);
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(cod)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            roteiro.respondeTexto(QStringLiteral("ENGANO"));
            f->btexcluir->click();
        } else {
            f->btalterar->click();
            f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
            f->btgravar->click();
        }
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            if (!exclui) {
                // The screen's own save is no other station's: its next one is written too.
                f->btalterar->click();
                f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
                f->btgravar->click();
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            // Refused before anything is asked (a deletion's question and reason).
            const QString alterado =
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc);
            QCOMPARE(roteiro.textos(),
                     QStringList{outra.first() == QLatin1String("exclui") ? MensagemDoExcluido(alterado)
                                                                          : alterado});
        }
        QCOMPARE(cadeia(doc), depois);
    }

    // The cancellation of the settlement the screen shows (400,00 received into RA), pressed after the other
    // station cancelled that settlement, or cancelled it and received the whole 1.000,00 into RC: refused
    // with the rule's wording, nothing written, the other station's receipt where it put it. The screen
    // then shows the document as stored now, and its cancellation from there is written. Each account is
    // compared with what the sequence of settlements and cancellations leaves in it.
    void cancelamentoDaBaixaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra"); // the other station's operations, in order
        QTest::newRow("nada") << "R7" << QStringList();
        QTest::newRow("cancelada") << "R8" << QStringList{"cancela"};
        QTest::newRow("cancelada e recebida de novo") << "R9" << QStringList{"cancela", "baixa RC 100000"};
    }
    void cancelamentoDaBaixaMostrada() {
        QFETCH(QString, doc);
        QFETCH(QStringList, outra);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int cod = documento(doc);
        // The ledger the sequence leaves: a receipt credits its account, its cancellation takes it back.
        QMap<QString, qint64> esperado;
        std::optional<QPair<QString, qint64>> recebido;
        const auto recebe = [&](const QString& conta, qint64 valor) {
            esperado[conta] += valor;
            recebido = qMakePair(conta, valor);
        };
        const auto cancela = [&] {
            esperado[recebido->first] -= recebido->second;
            recebido.reset();
        };
        BaixaReceber b;
        b.cod = cod;
        b.doc = doc;
        b.cliente = m_cliente;
        b.liquido = Dinheiro::centavos(100000);
        b.conta = QStringLiteral("RA");
        b.planoconta = kPlanoEstacoes;
        b.pgto = QDate(2024, 7, 16);
        b.valorPago = Dinheiro::centavos(40000);
        BaixaDocReceber(b, false, QStringLiteral("ANA"));
        recebe(QStringLiteral("RA"), 40000);

        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("400,00"));
        // What the screen loaded: its cancellation, written after the other station's work, is refused too.
        const RegistroCarregado carregado = LeDocReceber(cod)->carregado;
        for (const QString& op : outra) {
            QStringList a = op.split(QLatin1Char(' '));
            a.insert(1, QString::number(cod));
            QCOMPARE(EstacaoDeTeste::executa(a), 0);
            if (a.first() == QLatin1String("cancela"))
                cancela();
            else
                recebe(a.value(2), a.value(3).toLongLong());
        }
        const auto cancelaNaTela = [&] {
            roteiro.responde(Mensagens::Sim);
            roteiro.respondeTexto(QStringLiteral("ESTORNO DA TELA"));
            f->btbaixar->click();
            cancela();
            QCOMPARE(roteiro.quantidade(), 2);
            QCOMPARE(roteiro.textos().first(), QStringLiteral("Deseja cancelar baixa?"));
            roteiro.limpa();
        };
        if (outra.isEmpty()) {
            cancelaNaTela();
        } else {
            QVERIFY_THROWS_EXCEPTION(
                RegistroAlterado,
                CancelaBaixaDocReceber(cod, QStringLiteral("ESTORNO"), QStringLiteral("ANA"), carregado));
            f->btbaixar->click();
            const QString alterado =
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc);
            QCOMPARE(roteiro.textos(),
                     QStringList{outra.first() == QLatin1String("exclui") ? MensagemDoExcluido(alterado)
                                                                          : alterado});
            roteiro.limpa();
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'C'"), 0);
            QCOMPARE(saldos(doc), esperado);
            // The screen shows the document as stored now: the other station's receipt, or none.
            QCOMPARE(f->lbcodigo->text(), QString::number(cod));
            QCOMPARE(f->edvalorpago->text(), recebido ? QStringLiteral("1.000,00") : QString());
            QCOMPARE(f->cbconta->currentText(), recebido ? QStringLiteral("BANCO C") : QString());
            if (recebido)
                cancelaNaTela();
        }
        QCOMPARE(saldos(doc), esperado);
        QVERIFY(Sql::valor(QStringLiteral("SELECT pgto FROM docreceber WHERE cod = ?"), {cod}).isNull());
    }

    // A line of the receipt's cost-centre split the grid shows at 100,00, changed to 300,00 or deleted on the
    // other station: its deletion (a double click) is refused with the rule's wording before anything is
    // asked, the other station's line as it left it, and the grid shows the lines as stored now. From
    // there the line is deleted; with nothing done on the other station, at once.
    void linhaDoRateioMostrada_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("depois"); // the line's amount in centavos after the refusal, 0: gone
        QTest::newRow("nada") << QString() << 0;
        QTest::newRow("alterada") << "rateio-valor 30000" << 30000;
        QTest::newRow("excluída") << "rateio-exclui" << 0;
    }
    void linhaDoRateioMostrada() {
        QFETCH(QString, outra);
        QFETCH(int, depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const QString doc = QStringLiteral("RT") + QString::fromLatin1(QTest::currentDataTag()).left(3);
        const int cod = documento(doc);
        BaixaReceber b;
        b.cod = cod;
        b.doc = doc;
        b.cliente = m_cliente;
        b.liquido = Dinheiro::centavos(100000);
        b.conta = QStringLiteral("RA");
        b.planoconta = kPlanoEstacoes;
        b.pgto = QDate(2024, 7, 16);
        b.valorPago = b.liquido;
        BaixaDocReceber(b, false, QStringLiteral("ANA"));
        CentroCustoReceber c;
        c.data = b.pgto;
        c.cliente = m_cliente;
        c.nomeCliente = QStringLiteral("CLIENTE DAS ESTAÇÕES");
        c.documento = doc;
        c.sigla = QStringLiteral("TR");
        c.valor = Dinheiro::centavos(10000);
        const int linha = InsereCentroCustoReceber(c, QStringLiteral("ANA"));
        const auto valorDaLinha = [linha] {
            return Sql::valor(QStringLiteral("SELECT ROUND(entrada * 100) FROM centrocusto WHERE codigo = ?"),
                              {linha})
                .toInt();
        };

        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btcentrocusto->click();
        QCOMPARE(f->centrocusto()->rowCount(), 1);
        PosicionaLinha(f->DBGrid2, 0);
        const auto duploClique = [&f] { emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex()); };
        if (!outra.isEmpty()) {
            QStringList op = outra.split(QLatin1Char(' '));
            op.insert(1, QString::number(linha));
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
            duploClique();
            QCOMPARE(roteiro.textos(),
                     QStringList{outra == QLatin1String("rateio-exclui")
                                     ? QStringLiteral("O lançamento de 16/07/2024 do centro de custo "
                                                      "foi excluído em outra estação.")
                                     : QStringLiteral("O lançamento de 16/07/2024 do centro de custo "
                                                      "foi alterado em outra estação: consulte-o de "
                                                      "novo.")});
            roteiro.limpa();
            QCOMPARE(valorDaLinha(), depois);
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'E'"), 0);
            // The grid shows the lines as stored now.
            QCOMPARE(f->centrocusto()->rowCount(), depois ? 1 : 0);
            if (!depois)
                return;
            QCOMPARE(f->centrocusto()->valor(0, QStringLiteral("entrada")).toDouble(), depois / 100.0);
            PosicionaLinha(f->DBGrid2, 0);
        }
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("DUPLICADA"));
        duploClique();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE codigo = %1").arg(linha)), 0);
        QCOMPARE(f->centrocusto()->rowCount(), 0);
    }

    // A line of the cost-centre split splits the settlement the screen shows: typed after the other station
    // cancelled that receipt, its Inserir is refused with the rule's wording, no line written, the document
    // open as the other station left it, and the screen shows the document as stored (its split closed).
    // With the receipt still as shown, the line is written.
    void insercaoNoRateioDaBaixaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<bool>("baixadaDeNovo");
        QTest::newRow("baixa mostrada") << "R50" << false << false;
        QTest::newRow("baixa cancelada na outra estação") << "R51" << true << false;
        QTest::newRow("baixa cancelada e feita de novo igual na outra estação") << "R54" << true << true;
    }
    void insercaoNoRateioDaBaixaMostrada() {
        QFETCH(QString, doc);
        QFETCH(bool, cancelada);
        QFETCH(bool, baixadaDeNovo);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int cod = documento(doc);
        BaixaReceber b;
        b.cod = cod;
        b.doc = doc;
        b.cliente = m_cliente;
        b.liquido = Dinheiro::centavos(100000);
        b.conta = QStringLiteral("RA");
        b.planoconta = kPlanoEstacoes;
        b.pgto = QDate(2024, 7, 16);
        b.valorPago = b.liquido;
        BaixaDocReceber(b, false, QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isVisible());
        if (cancelada)
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("cancela"), QString::number(cod)}), 0);
        if (baixadaDeNovo)
            QCOMPARE(
                EstacaoDeTeste::executa({QStringLiteral("baixa"), QString::number(cod), QStringLiteral("RA"),
                                         QStringLiteral("100000"), QStringLiteral("2024-07-16")}),
                0);
        f->edsigla_transp->setText(QStringLiteral("TR"));
        f->edvalorc->setText(QStringLiteral("300,00"));
        f->BitBtn3->click();
        const int linhas =
            conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc});
        if (!cancelada) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(linhas, 1);
            QCOMPARE(f->centrocusto()->rowCount(), 1);
            return;
        }
        QCOMPARE(
            roteiro.textos(),
            QStringList{QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.")
                            .arg(doc)});
        QCOMPARE(linhas, 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'CENTRO CUSTO'"), 0);
        QVERIFY(f->p_centrocusto->isHidden());
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        if (!baixadaDeNovo) {
            // The receipt and its reversal, as the other station left them; the document open.
            QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 aberto NOTA")});
            QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("RA"), 0}}));
            QVERIFY(f->mepagto->text().remove(QLatin1Char('/')).trimmed().isEmpty());
            return;
        }
        // The first receipt reversed and the other station's own standing: the settlement shown is its.
        QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 baixado NOTA")});
        QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("RA"), 100000}}));
        QCOMPARE(f->mepagto->text(), QStringLiteral("16/07/2024"));
        // A line typed for it from there is written.
        roteiro.limpa();
        f->btcentrocusto->click();
        f->edsigla_transp->setText(QStringLiteral("TR"));
        f->edvalorc->setText(QStringLiteral("300,00"));
        f->BitBtn3->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc}), 1);
    }

    // The receipt typed on the document the screen shows takes its charges from the due date shown: after
    // the other station moved the due date (and wrote a note), Confirmar is refused with the rule's wording,
    // nothing written, the other station's due date and note kept, and the screen shows the document as
    // stored. With the document as shown, the receipt is written.
    void baixaDoVencimentoMostrado_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("prorrogado");
        QTest::newRow("vencimento mostrado") << "R52" << false;
        QTest::newRow("vencimento mudado na outra estação") << "R53" << true;
    }
    void baixaDoVencimentoMostrado() {
        QFETCH(QString, doc);
        QFETCH(bool, prorrogado);
        const int cod = documento(doc);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->mevencto->text(), QStringLiteral("01/07/2024"));
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("BANCO A")));
        f->edplanoconta->setText(kPlanoEstacoes);
        f->mepagto->setText(QStringLiteral("16/07/2024"));
        f->edvalorpago->setText(QStringLiteral("1.000,00"));
        if (prorrogado)
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("vencto"), QString::number(cod),
                                              QStringLiteral("2024-07-31"), QStringLiteral("PRORROGADO")}),
                     0);
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        if (!prorrogado) {
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Baixa?")});
            QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 baixado NOTA")});
            QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("RA"), 100000}}));
            return;
        }
        QCOMPARE(
            roteiro.textos(),
            (QStringList{QStringLiteral("Confirma Baixa?"),
                         QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.")
                             .arg(doc)}));
        QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 aberto PRORROGADO")});
        QCOMPARE(Sql::valor(QStringLiteral("SELECT vencto FROM docreceber WHERE cod = ?"), {cod}).toDate(),
                 QDate(2024, 7, 31));
        QVERIFY(saldos(doc).isEmpty());
        QCOMPARE(f->mevencto->text(), QStringLiteral("31/07/2024"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("PRORROGADO"));
    }

    // After a refused save the screen shows the document as stored now, the list read again: the other
    // station's receipt on account is in the entry and in the list, a click on the row shows it, and the
    // next save is written.
    void recusaMostraODocumentoComoEsta() {
        const int cod = documento(QStringLiteral("R10"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        QVERIFY(f->AbreGrade(CondicaoDocReceberPorCodigo(), {cod}));
        const auto clicaNaLinha = [&f] {
            f->PageControl1->setCurrentWidget(f->tabConsulta);
            PosicionaLinha(f->DBGrid1, 0);
            emit f->DBGrid1->activated(f->DBGrid1->currentIndex());
        };
        clicaNaLinha();
        QCOMPARE(f->edliquido->text(), QStringLiteral("1.000,00"));
        QCOMPARE(EstacaoDeTeste::executa(
                     {QStringLiteral("por-conta"), QString::number(cod), QStringLiteral("40000")}),
                 0);
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
        f->btgravar->click();
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("O documento R10 foi alterado em outra estação: consulte-o de novo.")});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        roteiro.limpa();
        const auto mostraOGravado = [&f, cod] {
            QCOMPARE(f->lbcodigo->text(), QString::number(cod));
            QCOMPARE(f->edliquido->text(), QStringLiteral("400,00"));
            QCOMPARE(f->mepagto->text(), QStringLiteral("16/07/2024"));
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("NOTA"));
            QCOMPARE(f->docReceberGeral()->valor(0, QStringLiteral("valor")).toDouble(), 400.0);
            QVERIFY(f->docReceberGeral()->valor(0, QStringLiteral("pgto")).isValid());
        };
        mostraOGravado();
        QVERIFY(!f->btgravar->isEnabled());
        clicaNaLinha();
        mostraOGravado();
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("NOTA DA TELA"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(cadeia(QStringLiteral("R10")),
                 (QStringList{"R10 40000 baixado NOTA DA TELA", "R10/01 60000 aberto "}));
    }

    // A receipt typed into account CX4, which another station deletes before Confirmar or while the clerk
    // answers whether the rest stays as a document: refused naming the account, nothing written, the
    // settlement still being typed as it was and the list no longer offering CX4. Another account picked,
    // Confirmar settles the document.
    void baixaEmContaExcluida_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("naPergunta");
        QTest::newRow("antes de confirmar") << "R72" << false;
        QTest::newRow("na pergunta do restante") << "R73" << true;
    }
    void baixaEmContaExcluida() {
        QFETCH(QString, doc);
        QFETCH(bool, naPergunta);
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX4', 'CAIXA 4')"));
        const int cod = documento(doc);
        RoteiroQueAge roteiro(naPergunta ? QStringLiteral("Confirma Lançamento?") : QString(),
                              [] { excluiContaReceber(QStringLiteral("CX4")); });
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btbaixar->click();
        const QString pagto = f->mepagto->text();
        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA 4")));
        f->edplanoconta->setText(kPlanoEstacoes);
        f->edvalorpago->setText(QStringLiteral("400,00"));
        if (!naPergunta) {
            excluiContaReceber(QStringLiteral("CX4"));
        } else {
            roteiro.responde(Mensagens::Sim);
            roteiro.responde(Mensagens::Sim);
        }
        f->btconfirmar->click();
        QStringList textos;
        if (naPergunta)
            textos << QStringLiteral("Confirma Baixa?") << QStringLiteral("Confirma Lançamento?");
        textos << QStringLiteral("Conta CX4 não cadastrada: foi excluída em outra estação.");
        QCOMPARE(roteiro.textos(), textos);
        roteiro.limpa();
        QCOMPARE(cadeia(doc), QStringList{doc + " 100000 aberto NOTA"});
        QVERIFY(saldos(doc).isEmpty());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico LIKE ?"),
                       {doc + QStringLiteral(" %")}),
                 0);
        // Still typing the settlement, the account to pick again in the list read again.
        QVERIFY(f->P_Baixar->isEnabled() && f->btconfirmar->isEnabled());
        QCOMPARE(f->mepagto->text(), pagto);
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("400,00"));
        QCOMPARE(f->edplanoconta->text(), kPlanoEstacoes);
        QCOMPARE(f->cbconta->findText(QStringLiteral("CAIXA 4")), -1);
        QCOMPARE(f->cbconta->currentIndex(), -1);
        QVERIFY(f->cbconta->findText(QStringLiteral("CAIXA")) >= 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cbconta));

        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA")));
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(), (QStringList{"Confirma Baixa?", "Confirma Lançamento?"}));
        QCOMPARE(cadeia(doc), (QStringList{doc + " 40000 baixado NOTA", doc + "/01 60000 aberto "}));
        QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("CX"), 40000}}));
    }

    // A note another station saved on a document this screen then settles in full: the settlement itself
    // writes only what it settles, and the screen then shows the document as stored, the other station's
    // note with it, so that its next save keeps the note instead of writing the old one back.
    void baixaMostraODocumentoComoFicou() {
        const int cod = documento(QStringLiteral("R11"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        QVERIFY(f->AbreGrade(CondicaoDocReceberPorCodigo(), {cod}));
        f->CarregaDocumento(cod);
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("NOTA"));
        QCOMPARE(EstacaoDeTeste::executa(
                     {QStringLiteral("obs"), QString::number(cod), QStringLiteral("CLIENTE PEDIU RECIBO")}),
                 0);
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("BANCO A")));
        f->edplanoconta->setText(kPlanoEstacoes);
        f->mepagto->setText(QStringLiteral("16/07/2024"));
        f->edvalorpago->setText(QStringLiteral("1.000,00"));
        roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Baixa?")});
        roteiro.limpa();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("CLIENTE PEDIU RECIBO"));
        QCOMPARE(saldos(QStringLiteral("R11")), (QMap<QString, qint64>{{QStringLiteral("RA"), 100000}}));
        // The next save, of another field, keeps the other station's note.
        f->btalterar->click();
        f->edvalor->setText(QStringLiteral("1.000,00"));
        f->btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(cadeia(QStringLiteral("R11")), QStringList{"R11 100000 baixado CLIENTE PEDIU RECIBO"});
    }

    // The lost settlement: the note saved over a receipt on account would have left the document settled
    // at its whole net amount, and the client owing 1.600,00 on a 1.000,00 document once the receipt was
    // cancelled. Refused, the receipt's cancellation leaves what the client owes at 1.000,00.
    void notaSobreRecebimentoPorConta() {
        const int cod = documento(QStringLiteral("NF56"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmReceber>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(EstacaoDeTeste::executa(
                     {QStringLiteral("por-conta"), QString::number(cod), QStringLiteral("40000")}),
                 0);
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("CLIENTE LIGOU"));
        f->btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O documento NF56 foi alterado em outra estação: consulte-o de novo."));
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("cancela"), QString::number(cod)}), 0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT ROUND(SUM(liquido) * 100) FROM docreceber WHERE pgto IS NULL "
                                      "AND (doc = 'NF56' OR doc LIKE 'NF56/%')"))
                .toLongLong(),
            100000);
        // The screen, consulted again, saves the note.
        f->CarregaDocumento(cod);
        f->btalterar->click();
        f->Memo1->setPlainText(QStringLiteral("CLIENTE LIGOU"));
        f->btgravar->click();
        QCOMPARE(cadeia(QStringLiteral("NF56")),
                 (QStringList{"NF56 40000 aberto CLIENTE LIGOU", "NF56/01 60000 aberto "}));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoReceber, [](int n, char** a) {
        TstReceberEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_receberestacoes.moc"
