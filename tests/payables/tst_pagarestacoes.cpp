#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "payables/UnitFrmPagar.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

// The payables screen beside another station: a document loaded on the screen is written back or
// deleted only while it is still as loaded. The other station is a process of its own (this executable
// started with "--estacao"), with its own connection, doing what its own screen does.
namespace {

const QString kPlanoPagarEstacoes = QStringLiteral("2010101001");

// The other station, one operation (amounts in centavos):
//   por-conta COD PAGO   a payment of PAGO on the document, the remainder as a new document
//   obs COD TEXTO        the document's observation changed on its entry tab
//   vencidas             the quick list of the overdue documents (it rewrites their overdue columns)
//   exclui COD           the document deleted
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
        DocPagar d = *LeDocPagar(cod);
        if (op == QLatin1String("por-conta")) {
            BaixaPagar b;
            b.cod = cod;
            b.conta = QStringLiteral("CX");
            b.planoconta = kPlanoPagarEstacoes;
            b.pgto = QDate(2024, 7, 16);
            b.valorPago = Dinheiro::centavos(a.value(2).toLongLong());
            b.obs = d.obs;
            BaixaDocPagar(b, true, operador);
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
    // The entry tab's change: a note typed over the observation, Gravar.
    static void gravaNota(TFrmPagar& f, const QString& nota) {
        f.btalterar->click();
        f.Memo1->setPlainText(nota);
        f.btgravar->click();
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
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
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
            QCOMPARE(
                roteiro.ultimoTexto(),
                QStringLiteral("O documento %1 foi alterado em outra estação: consulte-o de novo.").arg(doc));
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
