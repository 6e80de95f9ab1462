#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "payables/UnitFrmPagar.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"
#include "payables/core/PesquisaPagar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <functional>
#include <optional>
#include <utility>

// The payables screen beside another station: a document loaded on the screen is written back or
// deleted only while it is still as loaded. The other station is a process of its own (this executable
// started with "--estacao"), with its own connection, doing what its own screen does.
namespace {

const QString kPlanoPagarEstacoes = QStringLiteral("2010101001");

// Document `cod` settled with PAGO (centavos) from account `conta` on `pgto`, the settlement's note `obs`;
// `porConta`: a payment on account, the remainder as a new document.
void baixaPagar(int cod, const QString& conta, qint64 pago, const QDate& pgto, const QString& obs,
                bool porConta, const QString& operador) {
    BaixaPagar b;
    b.cod = cod;
    b.conta = conta;
    b.planoconta = kPlanoPagarEstacoes;
    b.pgto = pgto;
    b.valorPago = Dinheiro::centavos(pago);
    b.obs = obs;
    BaixaDocPagar(b, porConta, operador);
}

// The other station, one operation (amounts in centavos):
//   por-conta COD PAGO   a payment of PAGO on the document, the remainder as a new document
//   baixa COD CONTA PAGO [DATA] a payment of PAGO on the document from account CONTA on DATA (yyyy-MM-dd,
//                        20/07/2024 when not given), no remainder
//   cancela COD          its settlement cancelled
//   autoriza COD         its payment authorization (F5) on a list read just before
//   obs COD TEXTO        the document's observation changed on its entry tab
//   vencidas             the quick list of the overdue documents (it rewrites their overdue columns)
//   exclui COD           the document deleted
// and on a line LINHA of a payment's cost-centre split:
//   rateio-valor LINHA V its amount changed to V (the cost-centre screen's change)
int estacaoPagar(const QStringList& a) {
    const QString op = a.value(0);
    const QString operador = QStringLiteral("OUTRA");
    try {
        if (op == QLatin1String("vencidas")) {
            EscopoPagar e;
            e.hoje = QDate(2024, 8, 15);
            ConsultarVencidosPagar(e);
            return 0;
        }
        const int cod = a.value(1).toInt();
        if (op == QLatin1String("rateio-valor")) {
            QSqlQuery q = Sql::executa(
                QStringLiteral("SELECT data, historico FROM centrocusto WHERE codigo = ?"), {cod});
            if (!q.next())
                return 1;
            LinhaCentroCusto l;
            l.data = q.value(0).toDate();
            l.historico = q.value(1).toString();
            l.saida = Dinheiro::centavos(a.value(2).toLongLong());
            AlteraCentroCusto(cod, l);
            return 0;
        }
        if (op == QLatin1String("autoriza")) {
            QSqlQuery q = Sql::executa(SelectGradePagar() + CondicaoDocPagarPorCodigo(), {cod});
            if (!q.next())
                return 1;
            AutorizaPagamentoListado(DocPagarListado(q.record()), operador);
            return 0;
        }
        DocPagar d = *LeDocPagar(cod);
        if (op == QLatin1String("por-conta")) {
            baixaPagar(cod, QStringLiteral("CX"), a.value(2).toLongLong(), QDate(2024, 7, 16), d.obs, true,
                       operador);
        } else if (op == QLatin1String("baixa")) {
            baixaPagar(cod, a.value(2), a.value(3).toLongLong(),
                       a.size() > 4 ? QDate::fromString(a.value(4), Qt::ISODate) : QDate(2024, 7, 20), d.obs,
                       false, operador);
        } else if (op == QLatin1String("cancela")) {
            CancelaBaixaDocPagar(cod, QStringLiteral("ESTORNO"), operador);
        } else if (op == QLatin1String("obs")) {
            d.obs = a.value(2);
            AlteraDocPagar(d, operador);
        } else if (op == QLatin1String("exclui")) {
            ExcluiDocPagar(d, QStringLiteral("ENGANO"), operador);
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
void excluiContaPagar(const QString& conta) {
    QCOMPARE(TestSupport::excluiContaEmOutraEstacao(conta), 0);
}

} // namespace

class TstPagarEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_fornecedor = 0;

    int documento(const QString& doc) {
        Sql::executa(
            QStringLiteral("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, "
                           "percjuros, obs, vale, empresa) VALUES (?, 'N', 'NF', ?, '2024-06-01', "
                           "'2024-07-01', 1000, 3, 'NOTA', 'N', 1)"),
            {m_fornecedor, doc});
        return int(Sql::ultimoId());
    }
    // A document of `centavos`, due in a month (listed among those still to come).
    int documentoAVencer(const QString& doc, qint64 centavos) {
        Sql::executa(
            QStringLiteral("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, "
                           "obs, vale, empresa) VALUES (?, 'N', 'NF', ?, CURDATE(), "
                           "DATE_ADD(CURDATE(), INTERVAL 30 DAY), ?, 'NOTA', 'N', 1)"),
            {m_fornecedor, doc, Dinheiro::centavos(centavos).paraDouble()});
        return int(Sql::ultimoId());
    }
    // The settlement panel: account `descricao`, paid on 16/07/2024, amount `pago` ("300,00"); Confirmar,
    // answering "Confirma Baixa?" yes, whether the rest stays as a document (`resto`) and no split.
    static void baixaNaTela(TFrmPagar& f, RoteiroTeste& roteiro, const QString& descricao,
                            const QString& pago, bool resto) {
        f.btbaixar->click();
        f.cbconta->setCurrentIndex(f.cbconta->findText(descricao));
        f.mepagto->setText(QStringLiteral("16/07/2024"));
        f.edvalorpago->setText(pago);
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(resto ? Mensagens::Sim : Mensagens::Nao);
        roteiro.responde(Mensagens::Nao);
        f.btconfirmar->click();
    }
    // Each document of the chain of `doc` (it and its remainders): number, amount and amount paid in
    // centavos, settled or open, and the first one's observation.
    static QStringList cadeia(const QString& doc) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT doc, CAST(ROUND(valor * 100) AS SIGNED), "
                           "CAST(ROUND(COALESCE(valorpago, 0) * 100) AS SIGNED), pgto IS NOT NULL, "
                           "IF(doc = ?, obs, '') FROM docpagar WHERE doc = ? OR doc LIKE ? ORDER BY doc"),
            {doc, doc, doc + QStringLiteral("/%")});
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toBool() ? QStringLiteral("baixado") : QStringLiteral("aberto"),
                               q.value(4).toString());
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
    // The other station's operation `op` ("baixa RC 100000") on `cod`.
    static int outraEstacao(const QString& op, int cod) {
        QStringList a = op.split(QLatin1Char(' '));
        a.insert(1, QString::number(cod));
        return EstacaoDeTeste::executa(a);
    }
    // The entry tab's change: a note typed over the observation, Gravar.
    static void gravaNota(TFrmPagar& f, const QString& nota) {
        f.btalterar->click();
        f.Memo1->setPlainText(nota);
        f.btgravar->click();
    }

    // Document `doc` of 1.000,00 settled in full into "CX" on 16/07/2024, and a line of 100,00 of its split.
    struct DocumentoComLinha {
        int documento = 0, linha = 0;
    };
    DocumentoComLinha baixadoComLinhaDoRateio(const QString& doc) {
        const int cod = documento(doc);
        baixaPagar(cod, QStringLiteral("CX"), 100000, QDate(2024, 7, 16), QString(), false,
                   QStringLiteral("ANA"));
        CentroCustoPagar c;
        c.data = QDate(2024, 7, 16);
        c.fornecedor = m_fornecedor;
        c.nome = QStringLiteral("PAPELARIA DAS ESTAÇÕES");
        c.documento = doc;
        c.valor = Dinheiro::centavos(10000);
        const int linha = InsereCentroCustoPagar(c, QStringLiteral("ANA"));
        return {cod, linha};
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '5')"));
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (tipo, nome) VALUES ('J', 'PAPELARIA DAS ESTAÇÕES')"));
        m_fornecedor = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA'), "
                                    "('RA', 'BANCO A'), ('RC', 'BANCO C')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'DESPESAS')"),
                     {kPlanoPagarEstacoes});
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A document loaded on the screen, then changed, paid in part or deleted on the other station, then
    // saved (a note added) or deleted on the screen: refused with nothing written, the other station's
    // work as it left it. With nothing done on the other station, or only the overdue columns rewritten by
    // its quick list, the screen's save is written, and so is its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada, grava") << "P0" << QStringList() << false
                                     << QStringList{"P0 100000 0 aberto NOTA DA TELA"};
        QTest::newRow("nada, exclui") << "P1" << QStringList() << true << QStringList();
        QTest::newRow("pago por conta, grava")
            << "P2" << QStringList{"por-conta", "40000"} << false
            << QStringList{"P2 100000 40000 baixado NOTA", "P2/01 60000 0 aberto "};
        QTest::newRow("pago por conta, exclui")
            << "P3" << QStringList{"por-conta", "40000"} << true
            << QStringList{"P3 100000 40000 baixado NOTA", "P3/01 60000 0 aberto "};
        QTest::newRow("nota mudada, grava")
            << "P4" << QStringList{"obs", "DA OUTRA"} << false << QStringList{"P4 100000 0 aberto DA OUTRA"};
        QTest::newRow("excluído, grava") << "P5" << QStringList{"exclui"} << false << QStringList();
        QTest::newRow("excluído, exclui") << "P6" << QStringList{"exclui"} << true << QStringList();
        QTest::newRow("encargos da lista, grava")
            << "P7" << QStringList{"vencidas"} << false << QStringList{"P7 100000 0 aberto NOTA DA TELA"};
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, doc);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, depois);
        const int cod = documento(doc);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->EdDocumento->text(), doc);
        const bool alterada = !outra.isEmpty() && outra.first() != QLatin1String("vencidas");
        if (!outra.isEmpty()) {
            QStringList op{outra.first()};
            if (alterada)
                op << QString::number(cod) << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (!outra.isEmpty() && !alterada) // the list rewrote the document's overdue columns
            QCOMPARE(Sql::valor(QStringLiteral("SELECT atraso FROM docpagar WHERE cod = ?"), {cod}).toInt(),
                     45);
        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            roteiro.respondeTexto(QStringLiteral("ENGANO"));
            f->btexcluir->click();
        } else {
            gravaNota(*f, QStringLiteral("NOTA DA TELA"));
        }
        if (!alterada) {
            QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            if (!exclui) {
                // The screen's own save is no other station's: its next one is written too.
                gravaNota(*f, QStringLiteral("NOTA DA TELA"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            // Refused before anything is asked (a deletion's question and reason).
            const QString alterado =
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc);
            QCOMPARE(roteiro.textos(),
                     QStringList{outra.first() == QLatin1String("exclui") ? MensagemDoExcluido(alterado)
                                                                          : alterado});
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
        }
        QCOMPARE(cadeia(doc), depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // A settlement writes the observation the screen shows: typed on a document whose note another station
    // changed since it was loaded, it is refused with nothing written, the other's note kept; consulted
    // again, the document is settled.
    void baixaSobreNotaDeOutraEstacao() {
        const int cod = documento(QStringLiteral("P9"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        const auto baixa = [&f] {
            f->btbaixar->click();
            f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA")));
            f->edplanoconta->setText(kPlanoPagarEstacoes);
            f->mepagto->setText(QStringLiteral("02/07/2024"));
            f->btconfirmar->click();
        };
        f->CarregaDocumento(cod);
        QCOMPARE(EstacaoDeTeste::executa(
                     {QStringLiteral("obs"), QString::number(cod), QStringLiteral("DA OUTRA")}),
                 0);
        roteiro.responde(Mensagens::Sim);
        baixa();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O documento P9 foi alterado em outra estação: consulte-o de novo."));
        QCOMPARE(cadeia(QStringLiteral("P9")), QStringList{"P9 100000 0 aberto DA OUTRA"});
        QCOMPARE(conta("SELECT COUNT(*) FROM financeiro WHERE doc = 'P9'"), 0);

        roteiro.limpa();
        f->CarregaDocumento(cod);
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Nao);
        baixa();
        QCOMPARE(roteiro.textos(), QStringList({"Confirma Baixa?", "Deseja Inserir Registros?"}));
        QCOMPARE(cadeia(QStringLiteral("P9")), QStringList{"P9 100000 100000 baixado DA OUTRA"});
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // The cancellation of the settlement the screen shows (400,00 paid from RA), pressed after the other
    // station cancelled that settlement, or cancelled it and paid the whole 1.000,00 from RC: refused with
    // the rule's wording before anything is asked, nothing written, the other station's payment where it
    // put it. The screen then shows the document as stored now, and its cancellation from there is
    // written. Each account is compared with what the sequence of payments and cancellations leaves in it.
    void cancelamentoDaBaixaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra"); // the other station's operations, in order
        QTest::newRow("nada") << "P10" << QStringList();
        QTest::newRow("cancelada") << "P11" << QStringList{"cancela"};
        QTest::newRow("cancelada e paga de novo") << "P12" << QStringList{"cancela", "baixa RC 100000"};
    }
    void cancelamentoDaBaixaMostrada() {
        QFETCH(QString, doc);
        QFETCH(QStringList, outra);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int cod = documento(doc);
        // The ledger the sequence leaves: a payment debits its account, its cancellation gives it back.
        QMap<QString, qint64> esperado;
        std::optional<QPair<QString, qint64>> pago;
        const auto paga = [&](const QString& conta, qint64 valor) {
            esperado[conta] -= valor;
            pago = qMakePair(conta, valor);
        };
        const auto cancela = [&] {
            esperado[pago->first] += pago->second;
            pago.reset();
        };
        baixaPagar(cod, QStringLiteral("RA"), 40000, QDate(2024, 7, 16), QStringLiteral("NOTA"), false,
                   QStringLiteral("ANA"));
        paga(QStringLiteral("RA"), 40000);

        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("400,00"));
        // What the screen loaded: its cancellation, written after the other station's work, is refused too.
        const RegistroCarregado carregado = LeDocPagar(cod)->carregado;
        for (const QString& op : outra) {
            QCOMPARE(outraEstacao(op, cod), 0);
            if (op == QLatin1String("cancela"))
                cancela();
            else
                paga(op.section(QLatin1Char(' '), 1, 1), op.section(QLatin1Char(' '), 2, 2).toLongLong());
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
                CancelaBaixaDocPagar(cod, QStringLiteral("ESTORNO"), QStringLiteral("ANA"), carregado));
            f->btbaixar->click();
            QCOMPARE(roteiro.textos(),
                     QStringList{
                         QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.")
                             .arg(doc)});
            roteiro.limpa();
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'C'"), 0);
            QCOMPARE(saldos(doc), esperado);
            // The screen shows the document as stored now: the other station's payment, or none.
            QCOMPARE(f->lbcodigo->text(), QString::number(cod));
            QCOMPARE(f->edvalorpago->text(), pago ? QStringLiteral("1.000,00") : QString());
            QCOMPARE(f->cbconta->currentText(), pago ? QStringLiteral("BANCO C") : QString());
            if (pago)
                cancelaNaTela();
        }
        QCOMPARE(saldos(doc), esperado);
        QVERIFY(Sql::valor(QStringLiteral("SELECT pgto FROM docpagar WHERE cod = ?"), {cod}).isNull());
    }

    // F5 on the consult list acts on the authorization the list shows: after the other station authorized
    // the document, or changed its note, since the list was read, it is refused with the rule's wording,
    // nothing written, and the list is read again; F5 from there withdraws the authorization the list now
    // shows, or gives it. With nothing done on the other station, F5 authorizes at once.
    void autorizacaoDaLinhaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusada"); // authorization and user stored after the refusal
        QTest::addColumn<QString>("depois");   // after the last F5
        QTest::newRow("nada") << "P20" << QString() << QString() << "S ANA";
        QTest::newRow("autorizada na outra") << "P21"
                                             << "autoriza"
                                             << "S OUTRA"
                                             << "N ANA";
        QTest::newRow("nota mudada") << "P22"
                                     << "obs OUTRA"
                                     << " "
                                     << "S ANA";
    }
    void autorizacaoDaLinhaMostrada() {
        QFETCH(QString, doc);
        QFETCH(QString, outra);
        QFETCH(QString, recusada);
        QFETCH(QString, depois);
        const int cod = documento(doc);
        const auto autorizacao = [cod] {
            return Sql::valor(QStringLiteral("SELECT CONCAT(COALESCE(Autorizado, ''), ' ', "
                                             "COALESCE(AutorizadoPor, '')) FROM docpagar WHERE cod = ?"),
                              {cod})
                .toString();
        };
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        QVERIFY(f->AbreGrade(CondicaoDocPagarPorCodigo(), {cod}));
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->DBGrid1->setFocus();
        PosicionaLinha(f->DBGrid1, 0);
        const auto f5 = [&] {
            roteiro.responde(Mensagens::Sim);
            QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        };
        if (!outra.isEmpty()) {
            QCOMPARE(outraEstacao(outra, cod), 0);
            f5();
            // Told before the question: "Confirma Operação?" is not asked for a document changed since.
            QCOMPARE(roteiro.textos(),
                     (QStringList{
                         QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.")
                             .arg(doc)}));
            roteiro.limpa();
            QCOMPARE(autorizacao(), recusada);
            // The list shows the document as stored now.
            QCOMPARE(f->docPagarGeral()->valor(0, QStringLiteral("Autorizado")).toString(),
                     recusada.left(1).trimmed());
            PosicionaLinha(f->DBGrid1, 0);
        }
        f5();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Operação?")});
        QCOMPARE(autorizacao(), depois);
    }

    // After a refused save the screen shows the document as stored now, the list read again: the other
    // station's note is in the entry and in the list, a click on the row shows it, and the next save is
    // written.
    void recusaMostraODocumentoComoEsta() {
        const int cod = documento(QStringLiteral("P30"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        QVERIFY(f->AbreGrade(CondicaoDocPagarPorCodigo(), {cod}));
        const auto clicaNaLinha = [&f] {
            f->PageControl1->setCurrentWidget(f->tabConsulta);
            PosicionaLinha(f->DBGrid1, 0);
            emit f->DBGrid1->activated(f->DBGrid1->currentIndex());
        };
        clicaNaLinha();
        QCOMPARE(outraEstacao(QStringLiteral("obs OUTRA"), cod), 0);
        gravaNota(*f, QStringLiteral("NOTA DA TELA"));
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("O documento P30 foi alterado em outra estação: consulte-o de novo.")});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        roteiro.limpa();
        const auto mostraOGravado = [&f, cod] {
            QCOMPARE(f->lbcodigo->text(), QString::number(cod));
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("OUTRA"));
            QCOMPARE(f->docPagarGeral()->valor(0, QStringLiteral("obs")).toString(), QStringLiteral("OUTRA"));
        };
        mostraOGravado();
        QVERIFY(!f->btgravar->isEnabled());
        clicaNaLinha();
        mostraOGravado();
        gravaNota(*f, QStringLiteral("NOTA DA TELA"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(cadeia(QStringLiteral("P30")), QStringList{"P30 100000 0 aberto NOTA DA TELA"});
    }

    // The deletion of a payment's split line is written only while the line is as the split grid showed it:
    // changed on the other station since, it is refused with nothing deleted; read again, it is deleted.
    void linhaDoRateioMostrada() {
        const int linha = baixadoComLinhaDoRateio(QStringLiteral("P40")).linha;
        const auto mostrada = [] {
            QSqlQuery q = Sql::executa(SqlCentroCustoPagar(), ValoresCentroCustoPagar(QStringLiteral("P40")));
            return q.next() ? LinhaCentroCustoCarregada(q.record()) : RegistroCarregado();
        };
        const RegistroCarregado antes = mostrada();
        QCOMPARE(outraEstacao(QStringLiteral("rateio-valor 30000"), linha), 0);
        QVERIFY_THROWS_EXCEPTION(RegistroAlterado, ExcluiCentroCustoPagar(linha, QStringLiteral("DUPLICADA"),
                                                                          QStringLiteral("ANA"), antes));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT ROUND(saida * 100) FROM centrocusto WHERE codigo = ?"), {linha})
                .toInt(),
            30000);
        QVERIFY(
            ExcluiCentroCustoPagar(linha, QStringLiteral("DUPLICADA"), QStringLiteral("ANA"), mostrada()));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE codigo = %1").arg(linha)), 0);
    }

    // A line of the split the screen shows deleted (a double click) after the other station cancelled the
    // settlement it splits and changed the line: refused, nothing deleted, and the screen reads the
    // document again, not only the split: it shows the document open, its split closed. With the settlement
    // still as shown, the line goes and the split stays open.
    void exclusaoNoRateioDaBaixaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("cancelada");
        QTest::newRow("baixa mostrada") << "P53" << false;
        QTest::newRow("baixa cancelada na outra estação") << "P54" << true;
    }
    void exclusaoNoRateioDaBaixaMostrada() {
        QFETCH(QString, doc);
        QFETCH(bool, cancelada);
        const auto [cod, linha] = baixadoComLinhaDoRateio(doc);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btcentrocusto->click();
        QCOMPARE(f->centrocusto()->rowCount(), 1);
        PosicionaLinha(f->DBGrid2, 0);
        if (cancelada) {
            // The settlement cancelled and the line changed there: the line's refusal, the document gone
            // back to open behind it.
            QCOMPARE(outraEstacao(QStringLiteral("cancela"), cod), 0);
            QCOMPARE(outraEstacao(QStringLiteral("rateio-valor 30000"), linha), 0);
        }
        const int antes =
            conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc});
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("DUPLICADA"));
        emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex());
        const int depois =
            conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc});
        if (!cancelada) {
            QCOMPARE(roteiro.quantidade(), 2);
            QCOMPARE(depois, 0);
            QVERIFY(f->p_centrocusto->isVisible());
            QCOMPARE(f->mepagto->text(), QStringLiteral("16/07/2024"));
            return;
        }
        QVERIFY2(roteiro.textos().size() == 1 &&
                     roteiro.ultimoTexto().contains(QStringLiteral("em outra estação")),
                 qPrintable(roteiro.textos().join(QStringLiteral(" | "))));
        QCOMPARE(depois, antes);
        QVERIFY(f->p_centrocusto->isHidden());
        QCOMPARE(f->lbcodigo->text(), QString::number(cod));
        QVERIFY(f->mepagto->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    }

    // A line of the cost-centre split splits the settlement the screen shows: typed after the other station
    // cancelled that settlement (and perhaps settled the document again alike: same day, amount and
    // account, another payment), its Inserir is refused with the rule's wording, no line written, the
    // document as the other station left it, and the screen shows the document as stored (its split
    // closed). With the settlement still as shown, the line is written.
    void insercaoNoRateioDaBaixaMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<bool>("baixadaDeNovo");
        QTest::newRow("baixa mostrada") << "P50" << false << false;
        QTest::newRow("baixa cancelada na outra estação") << "P51" << true << false;
        QTest::newRow("baixa cancelada e feita de novo igual na outra estação") << "P52" << true << true;
    }
    void insercaoNoRateioDaBaixaMostrada() {
        QFETCH(QString, doc);
        QFETCH(bool, cancelada);
        QFETCH(bool, baixadaDeNovo);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int cod = documento(doc);
        baixaPagar(cod, QStringLiteral("CX"), 100000, QDate(2024, 7, 16), QStringLiteral("NOTA"), false,
                   QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btcentrocusto->click();
        QVERIFY(f->p_centrocusto->isVisible());
        if (cancelada)
            QCOMPARE(outraEstacao(QStringLiteral("cancela"), cod), 0);
        if (baixadaDeNovo)
            QCOMPARE(outraEstacao(QStringLiteral("baixa CX 100000 2024-07-16"), cod), 0);
        f->edfornecedorC->setText(QString::number(m_fornecedor));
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
            // The payment and its reversal, as the other station left them; the document open.
            QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 0 aberto NOTA")});
            QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("CX"), 0}}));
            QVERIFY(f->mepagto->text().remove(QLatin1Char('/')).trimmed().isEmpty());
            return;
        }
        // The first payment reversed and the other station's own standing: the settlement shown is its.
        QCOMPARE(cadeia(doc), QStringList{doc + QStringLiteral(" 100000 100000 baixado NOTA")});
        QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("CX"), -100000}}));
        QCOMPARE(f->mepagto->text(), QStringLiteral("16/07/2024"));
        // A line typed for it from there is written.
        roteiro.limpa();
        f->btcentrocusto->click();
        f->edfornecedorC->setText(QString::number(m_fornecedor));
        f->edvalorc->setText(QStringLiteral("300,00"));
        f->BitBtn3->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc}), 1);
    }

    // A settlement of 300,00 of a document of 700,00 posted to account CX3, the rest left as a document;
    // another station deletes CX3 (its movements stay); the cancellation on the screen is written all the
    // same: the document open again, the rest gone, and the reversal into CX3, the account of the movement
    // it reverses, so that each account holds what the sequence leaves in it. With CX3 still there, alike.
    void cancelamentoComContaExcluida_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("excluida");
        QTest::newRow("conta excluída em outra estação") << "P70" << true;
        QTest::newRow("conta mantida") << "P71" << false;
    }
    void cancelamentoComContaExcluida() {
        QFETCH(QString, doc);
        QFETCH(bool, excluida);
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX3', 'CAIXA 3')"));
        const int cod = documento(doc);
        Sql::executa(QStringLiteral("UPDATE docpagar SET valor = 700 WHERE cod = ?"), {cod});
        QMap<QString, qint64> esperado;
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        baixaNaTela(*f, roteiro, QStringLiteral("CAIXA 3"), QStringLiteral("300,00"), true);
        esperado[QStringLiteral("CX3")] -= 30000;
        QCOMPARE(roteiro.textos(),
                 (QStringList{"Confirma Baixa?", "Confirma Lançamento?", "Deseja Inserir Registros?"}));
        roteiro.limpa();
        QCOMPARE(cadeia(doc), (QStringList{doc + " 70000 30000 baixado NOTA", doc + "/01 40000 0 aberto "}));
        if (excluida)
            excluiContaPagar(QStringLiteral("CX3"));

        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("ENGANO"));
        f->btbaixar->click();
        esperado[QStringLiteral("CX3")] += 30000;
        QCOMPARE(
            roteiro.textos(),
            (QStringList{QStringLiteral("Deseja cancelar baixa? O restante do pagamento por conta, documento "
                                        "%1/01, em aberto, será excluído.")
                             .arg(doc),
                         QStringLiteral("Digite Motivo do Cancelamento")}));
        QCOMPARE(cadeia(doc), QStringList{doc + " 70000 0 aberto NOTA"});
        QCOMPARE(saldos(doc), esperado);
        QCOMPARE(Sql::valor(QStringLiteral(
                                "SELECT GROUP_CONCAT(conta) FROM financeiro WHERE doc = ? AND tipo = 'E'"),
                            {doc})
                     .toString(),
                 QStringLiteral("CX3"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'C' "
                                      "AND historico LIKE ?"),
                       {doc + QStringLiteral(" %")}),
                 1);
        QCOMPARE(f->edvalorpago->text(), QString());
    }

    // A settlement typed on account CX4, which another station deletes before Confirmar or while the clerk
    // answers whether the rest stays as a document: refused naming the account, nothing written, the
    // settlement still being typed as it was and the list no longer offering CX4. Another account picked,
    // Confirmar settles the document.
    void baixaEmContaExcluida_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("naPergunta");
        QTest::newRow("antes de confirmar") << "P72" << false;
        QTest::newRow("na pergunta do restante") << "P73" << true;
    }
    void baixaEmContaExcluida() {
        QFETCH(QString, doc);
        QFETCH(bool, naPergunta);
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX4', 'CAIXA 4')"));
        const int cod = documento(doc);
        RoteiroQueAge roteiro(naPergunta ? QStringLiteral("Confirma Lançamento?") : QString(),
                              [] { excluiContaPagar(QStringLiteral("CX4")); });
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->CarregaDocumento(cod);
        f->btbaixar->click();
        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA 4")));
        f->mepagto->setText(QStringLiteral("16/07/2024"));
        f->edvalorpago->setText(QStringLiteral("400,00"));
        if (!naPergunta)
            excluiContaPagar(QStringLiteral("CX4"));
        roteiro.responde(Mensagens::Sim);
        if (naPergunta)
            roteiro.responde(Mensagens::Sim);
        f->btconfirmar->click();
        QStringList textos{QStringLiteral("Confirma Baixa?")};
        if (naPergunta)
            textos << QStringLiteral("Confirma Lançamento?");
        textos << QStringLiteral("Conta CX4 não cadastrada: foi excluída em outra estação.");
        QCOMPARE(roteiro.textos(), textos);
        roteiro.limpa();
        QCOMPARE(cadeia(doc), QStringList{doc + " 100000 0 aberto NOTA"});
        QVERIFY(saldos(doc).isEmpty());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico LIKE ?"),
                       {doc + QStringLiteral(" %")}),
                 0);
        // Still typing the settlement, the account to pick again in the list read again.
        QVERIFY(f->P_Baixar->isEnabled() && f->btconfirmar->isEnabled());
        QCOMPARE(f->mepagto->text(), QStringLiteral("16/07/2024"));
        QCOMPARE(f->edvalorpago->text(), QStringLiteral("400,00"));
        QCOMPARE(f->cbconta->findText(QStringLiteral("CAIXA 4")), -1);
        QCOMPARE(f->cbconta->currentIndex(), -1);
        QVERIFY(f->cbconta->findText(QStringLiteral("CAIXA")) >= 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cbconta));

        f->cbconta->setCurrentIndex(f->cbconta->findText(QStringLiteral("CAIXA")));
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Sim);
        roteiro.responde(Mensagens::Nao);
        f->btconfirmar->click();
        QCOMPARE(roteiro.textos(),
                 (QStringList{"Confirma Baixa?", "Confirma Lançamento?", "Deseja Inserir Registros?"}));
        QCOMPARE(cadeia(doc), (QStringList{doc + " 100000 40000 baixado NOTA", doc + "/01 60000 0 aberto "}));
        QCOMPARE(saldos(doc), (QMap<QString, qint64>{{QStringLiteral("CX"), -40000}}));
    }

    // The totals line of the consult list ("À Vencer R$ … Em Aberto R$ …", or "Total R$" of a search by
    // number) totals the list the grid shows when the screen reads it again: after its own settlement of a
    // listed document (650,00 paid of 700,00, no rest) and after a save refused because another station
    // settled the document meanwhile (900,00 of 1.000,00). Each figure is the one the grid's rows add up to.
    void totaisComAGrade_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("porNumero"); // the general search by number, else the quick list "À Ve&ncer"
        QTest::addColumn<bool>("recusa");
        QTest::newRow("à vencer, baixa da tela") << "TA" << false << false;
        QTest::newRow("à vencer, recusa") << "TB" << false << true;
        QTest::newRow("por número, baixa da tela") << "TC" << true << false;
        QTest::newRow("por número, recusa") << "TD" << true << true;
    }
    void totaisComAGrade() {
        QFETCH(QString, doc);
        QFETCH(bool, porNumero);
        QFETCH(bool, recusa);
        const int cod = documentoAVencer(doc + QStringLiteral("1"), recusa ? 100000 : 70000);
        documentoAVencer(doc + QStringLiteral("2"), 12345);
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        (porNumero ? f->rbgeral : f->rb2)->setChecked(true);
        f->eddoc->setText(porNumero ? doc : QString());
        f->btconsultar->click();
        // What the grid's rows add up to, as the line shows it.
        const auto daGrade = [&f, porNumero] {
            Dinheiro soma;
            for (int i = 0; i < f->docPagarGeral()->rowCount(); ++i) {
                const bool pago = !f->docPagarGeral()->valor(i, QStringLiteral("pgto")).isNull();
                soma = soma + Dinheiro::deColuna(f->docPagarGeral()->valor(
                                  i, pago ? QStringLiteral("valorpago") : QStringLiteral("valor")));
            }
            if (porNumero)
                return soma > Dinheiro() ? soma.formata() : QString();
            return soma > Dinheiro() ? soma.formata() : Dinheiro().formata();
        };
        const auto linha = [&f, porNumero] {
            return porNumero ? f->lbtotal->text()
                             : f->lbvencer->text() + QLatin1Char(' ') + f->lbaberto->text();
        };
        const auto esperada = [&] {
            return porNumero ? daGrade() : daGrade() + QLatin1Char(' ') + daGrade();
        };
        QCOMPARE(linha(), esperada());
        const QString antes = linha();
        f->CarregaDocumento(cod);
        if (recusa) {
            QCOMPARE(outraEstacao(QStringLiteral("baixa RC 90000"), cod), 0);
            gravaNota(*f, QStringLiteral("NOTA DA TELA"));
            QCOMPARE(roteiro.textos(),
                     QStringList{
                         QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.")
                             .arg(doc + QStringLiteral("1"))});
        } else {
            baixaNaTela(*f, roteiro, QStringLiteral("CAIXA"), QStringLiteral("650,00"), false);
            QCOMPARE(roteiro.textos(),
                     (QStringList{"Confirma Baixa?", "Confirma Lançamento?", "Deseja Inserir Registros?"}));
        }
        QVERIFY(linha() != antes);
        QCOMPARE(linha(), esperada());
    }

    // The screen's own commands on the document it shows (the cancellation of its settlement, its payment
    // authorization on the search tab) are no other station's: the save after each is written.
    void comandosDaPropriaTela() {
        const int cod = documento(QStringLiteral("P8"));
        Sql::executa(
            QStringLiteral("UPDATE docpagar SET pgto = '2024-07-02', valorpago = 1000, conta = 'CX', "
                           "planoconta = ? WHERE cod = ?"),
            {kPlanoPagarEstacoes, cod});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmPagar>(nullptr, m_ctx);
        f->AbreGrade(CondicaoDocPagarPorCodigo(), {cod});
        f->CarregaDocumento(cod);
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("PAGO EM DOBRO"));
        f->btbaixar->click();
        QCOMPARE(roteiro.quantidade(), 2);
        roteiro.limpa();
        QVERIFY(Sql::valor(QStringLiteral("SELECT pgto FROM docpagar WHERE cod = ?"), {cod}).isNull());
        gravaNota(*f, QStringLiteral("DEPOIS DO CANCELAMENTO"));
        QCOMPARE(roteiro.quantidade(), 0);

        f->PageControl1->setCurrentWidget(f->tabConsulta);
        f->DBGrid1->setFocus();
        PosicionaLinha(f->DBGrid1, 0);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT Autorizado FROM docpagar WHERE cod = ?"), {cod}).toString(),
            QStringLiteral("S"));
        roteiro.limpa();
        gravaNota(*f, QStringLiteral("DEPOIS DA AUTORIZAÇÃO"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(cadeia(QStringLiteral("P8")), QStringList{"P8 100000 0 aberto DEPOIS DA AUTORIZAÇÃO"});
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoPagar, [](int n, char** a) {
        TstPagarEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_pagarestacoes.moc"
