#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmProducao.h"
#include "routines/Dinheiro.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextStream>

// The auto-line policies screen beside another station: a policy loaded on the panel from the list is
// written back or deleted only while it is still as the list showed it. The other station is a process
// of its own (this executable started with "--estacao"), with its own connection, working on the same
// screen.
namespace {

// The screen with the list of today's policies, the policy `codigo` current in it and on the panel.
std::unique_ptr<TFrmProducao> telaAuto(ContextoSessao& ctx, int codigo) {
    auto f = abreAtivo<TFrmProducao>(nullptr, ctx);
    f->Filtrar();
    for (int r = 0; r < f->lista()->rowCount(); ++r)
        if (f->lista()->valor(r, QStringLiteral("codigo")).toInt() == codigo)
            PosicionaLinha(f->DBGrid1, r);
    if (f->lbcodigo->text().toInt() != codigo)
        qFatal("apólice %d não listada", codigo);
    return f;
}

// The other station, one operation on policy CODIGO through its own screen:
//   status CODIGO STATUS       saved with that status
//   premio CODIGO PREMIO       saved with another premium, nothing else
//   comissao CODIGO TAXA       saved with another commission rate, nothing else
//   vendedor CODIGO NOME       saved with another producer, nothing else
//   apolice CODIGO NUMERO      saved with its policy number: the insurer's commission installments
//   exclui CODIGO              deleted
int estacaoAuto(const QStringList& a) {
    ContextoSessao ctx;
    ctx.defineUsuario(QStringLiteral("OUTRA"));
    ctx.defineFilial(
        Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = 'NORTE'")).toInt(),
        QStringLiteral("NORTE"));
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    const QString op = a.value(0);
    auto f = telaAuto(ctx, a.value(1).toInt());
    if (op == QLatin1String("exclui")) {
        f->btexcluir->click();
    } else {
        f->btalterar->click();
        if (op == QLatin1String("status"))
            f->cbstatus->setEditText(a.value(2));
        else if (op == QLatin1String("premio"))
            f->edpremio->setText(a.value(2));
        else if (op == QLatin1String("comissao"))
            f->edcomissao->setText(a.value(2));
        else if (op == QLatin1String("vendedor"))
            f->cbvendedor->setEditText(a.value(2));
        else if (op == QLatin1String("apolice"))
            f->edapolice->setText(a.value(2));
        else
            return 1;
        f->btgravar->click();
    }
    // The delete asks first; anything else shown is a failure.
    if (roteiro.quantidade() != (op == QLatin1String("exclui") ? 1 : 0)) {
        QTextStream(stderr) << roteiro.textos().join(QLatin1Char('|')) << "\n";
        return 1;
    }
    return 0;
}

// Every column of the rows of a statement, "coluna=valor", in the table's order.
QStringList linhasAuto(const QString& sql, const QVariantList& chave) {
    QSqlQuery q = Sql::executa(sql, chave);
    QStringList l;
    while (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            l << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
    }
    return l;
}

} // namespace

class TstSeguroAutoEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_cliente = 0, m_alfa = 0, m_norte = 0, m_joao = 0;

    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }

    // A policy with every field a change needs, produced today, without a policy number.
    int apolice(const QString& proposta) {
        return insere(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, "
                           "status_prop, producao, empresa, vlrcomissionado, comA, descA, parcA, veiculo, "
                           "vencto1a, vlrparcelas, formapgtoA, Autosn, Autorn, Autoen, Autorea, efetivacao, "
                           "canalV, origemV, redeA, mercadoA, vlrestorno, apolice, endosso) "
                           "VALUES ('03', ?, (SELECT codigo FROM produtos WHERE nome = 'AUTO'), ?, ?, ?, 5, "
                           "CURDATE(), ?, 2000, 20, 2.5, 4, 'GOL 1.0', '2024-02-10', 500, 'BB', 'S', 'N', "
                           "'N', 'N', '2024-10-31', (SELECT codigo FROM canalvendas WHERE descricao = "
                           "'INTERNET'), 18, 'N', 'S', 0, '', '')"),
            {m_cliente, proposta, m_alfa, m_joao, m_norte});
    }

    static QStringList seguro(int codigo) {
        return linhasAuto(QStringLiteral("SELECT * FROM seguros WHERE codigo = ?"), {codigo});
    }

    // What the policy's save or deletion may write, as stored: the policy, its installments, the
    // producer-account entries and the audit rows.
    static QStringList retrato(int codigo, const QString& proposta) {
        QStringList r = seguro(codigo);
        r << linhasAuto(QStringLiteral("SELECT * FROM docreceber WHERE doc = ? ORDER BY parc"), {proposta});
        r << linhasAuto(QStringLiteral("SELECT * FROM conta_produtor WHERE producao = ?"), {codigo});
        r << linhasAuto(QStringLiteral("SELECT COUNT(*) FROM rastro"), {});
        return r;
    }

    static void gravaEndosso(TFrmProducao& f, const QString& endosso) {
        f.btalterar->click();
        f.edendosso->setText(endosso);
        f.btgravar->click();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        const int ana =
            insere(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('ANA', 'x', '5')"));
        const int outra =
            insere(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('OUTRA', 'x', '5')"));
        m_norte =
            insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('N', 'NORTE', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) VALUES (?, ?), (?, ?)"),
                     {ana, m_norte, outra, m_norte});
        m_alfa = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
        Sql::executa(
            QStringLiteral(
                "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES ('AUTO', 'S', '03', ?)"),
            {m_alfa});
        m_joao = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'JOAO', 'JOAO', 'VENDEDOR', 'S')"));
        insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                              "VALUES ('F', 'MARIA', 'MARIA', 'VENDEDOR', 'S')"));
        Sql::executa(QStringLiteral("UPDATE parametros SET GerGeralAut = ?"),
                     {insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                            "VALUES ('F', 'GERENTE', 'GERENTE', 'GERENTE', 'S')"))});
        insere(QStringLiteral("INSERT INTO canalvendas (descricao, ativo) VALUES ('INTERNET', 'S')"));
        m_cliente = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO UM')"));
        Sql::executa(QStringLiteral("INSERT INTO com_segur_corretora (seguradora, tipo, filial, com2) VALUES "
                                    "(?, '03', ?, 10)"),
                     {m_alfa, m_norte});
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(m_norte, QStringLiteral("NORTE"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A policy loaded on the panel, then changed (its status, its premium or its commission rate alone,
    // its policy number with the insurer's installments) or deleted on the other station, then saved (its
    // endorsement changed) or deleted on the screen: refused with nothing written, the other station's
    // work as it left it. With nothing done on the other station, the screen's save is written, and so is
    // its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("proposta");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("mudadas");
        QTest::addColumn<bool>("recusada");
        const QStringList nada;
        QTest::newRow("nada, grava") << "A01" << nada << false << nada << false;
        QTest::newRow("nada, exclui") << "A02" << nada << true << nada << false;
        QTest::newRow("status, grava") << "A03" << QStringList{"status", "02-PROPOSTA COM PENDÊNCIA"} << false
                                       << QStringList{"status_prop"} << true;
        QTest::newRow("prêmio, grava")
            << "A04" << QStringList{"premio", "2.100,00"} << false << QStringList{"vlrcomissionado"} << true;
        QTest::newRow("prêmio, exclui")
            << "A05" << QStringList{"premio", "2.100,00"} << true << QStringList{"vlrcomissionado"} << true;
        QTest::newRow("comissão, grava")
            << "A06" << QStringList{"comissao", "22,50"} << false << QStringList{"comA"} << true;
        QTest::newRow("apólice com parcelas, grava")
            << "A07" << QStringList{"apolice", "AP-A07"} << false << QStringList{"apolice"} << true;
        QTest::newRow("apólice com parcelas, exclui")
            << "A08" << QStringList{"apolice", "AP-A08"} << true << QStringList{"apolice"} << true;
        QTest::newRow("excluída, grava") << "A09" << QStringList{"exclui"} << false << nada << true;
        QTest::newRow("excluída, exclui") << "A10" << QStringList{"exclui"} << true << nada << true;
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, proposta);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, mudadas);
        QFETCH(bool, recusada);
        const int codigo = apolice(proposta);
        RoteiroTeste roteiro;
        auto f = telaAuto(m_ctx, codigo);
        QCOMPARE(f->edproposta->text(), proposta);

        const QStringList antes = seguro(codigo);
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(codigo)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (!outra.contains(QStringLiteral("exclui"))) {
            QStringList m;
            const QStringList depois = seguro(codigo);
            for (int i = 0; i < antes.size(); ++i)
                if (antes.at(i) != depois.at(i))
                    m << antes.at(i).section(QLatin1Char('='), 0, 0);
            QCOMPARE(m, mudadas);
        }
        if (outra.value(0) == QLatin1String("apolice"))
            QVERIFY(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = ?"), {proposta}) > 0);
        const QStringList daOutra = retrato(codigo, proposta);

        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            f->btexcluir->click();
        } else {
            gravaEndosso(*f, QStringLiteral("E1"));
        }
        if (recusada) {
            const bool excluida = outra.value(0) == QLatin1String("exclui");
            QCOMPARE(roteiro.ultimoTexto(),
                     (excluida ? QStringLiteral("A proposta %1 foi excluída em outra estação.")
                               : QStringLiteral(
                                     "A proposta %1 foi alterada em outra estação: consulte-a de novo."))
                         .arg(proposta));
            QCOMPARE(retrato(codigo, proposta), daOutra);
            // The screen shows the policy as stored now, browsing, the typed endorsement gone (another policy
            // of the list when it is gone); its next save, or deletion, is written over the other station's
            // work (a policy with its number is not deleted, as always).
            QVERIFY(!f->modo()->emEdicao());
            if (excluida) {
                QVERIFY(f->lbcodigo->text().toInt() != codigo);
                return;
            }
            QCOMPARE(f->lbcodigo->text().toInt(), codigo);
            QCOMPARE(f->edendosso->text(), QString());
            if (outra.value(0) == QLatin1String("apolice"))
                QCOMPARE(f->edapolice->text(), outra.at(1));
            roteiro.limpa();
            const QStringList antesDaTela = seguro(codigo);
            if (exclui) {
                roteiro.responde(Mensagens::Sim);
                f->btexcluir->click();
                if (outra.value(0) == QLatin1String("apolice")) {
                    QCOMPARE(roteiro.quantidade(), 0);
                    QCOMPARE(seguro(codigo), antesDaTela);
                } else {
                    QCOMPARE(roteiro.quantidade(), 1);
                    QVERIFY(seguro(codigo).isEmpty());
                }
                return;
            }
            gravaEndosso(*f, QStringLiteral("E1"));
            QCOMPARE(roteiro.quantidade(), 0);
            const QStringList depois = seguro(codigo);
            QVERIFY(depois.contains(QStringLiteral("endosso=E1")));
            for (const QString& coluna : mudadas)
                QCOMPARE(depois.filter(QRegularExpression(QStringLiteral("^%1=").arg(coluna))),
                         antesDaTela.filter(QRegularExpression(QStringLiteral("^%1=").arg(coluna))));
            return;
        }
        QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
        if (exclui) {
            QVERIFY(seguro(codigo).isEmpty());
            return;
        }
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT endosso FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            QStringLiteral("E1"));
        // The screen's own save is no other station's: its next one is written too.
        gravaEndosso(*f, QStringLiteral("E2"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT endosso FROM seguros WHERE codigo = ?"), {codigo}).toString(),
            QStringLiteral("E2"));
    }

    // "Antecipar Comissão" on a policy loaded on the panel, after the other station saved it with another
    // premium, commission rate, status or producer: refused with nothing credited, the panel showing the
    // policy as stored, and the next anticipation credits from it. With nothing changed on the other
    // station the panel's figures are credited, the clerk's edits not yet saved among them; those edits do
    // not get past another station's change. The policy: premium 2.000,00, commission 20 %, discount 2,5 %,
    // four installments, market: 70 % of 17,5 % of the premium.
    void antecipacaoCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<QString>("digitado"); // the premium the clerk typed and did not save
        QTest::addColumn<QString>("credito");  // credited by the screen's first anticipation; empty: refused
        QTest::addColumn<QString>("depois");   // credited by the next one
        const QStringList nada;
        QTest::newRow("nada") << nada << QString() << "245,00" << QString();
        QTest::newRow("nada, prêmio digitado") << nada << "3.000,00"
                                               << "367,50" << QString();
        QTest::newRow("prêmio") << QStringList{"premio", "3.000,00"} << QString() << QString() << "367,50";
        QTest::newRow("comissão") << QStringList{"comissao", "10,00"} << QString() << QString() << "105,00";
        QTest::newRow("status") << QStringList{"status", "02-PROPOSTA COM PENDÊNCIA"} << QString()
                                << QString() << "245,00";
        QTest::newRow("produtor") << QStringList{"vendedor", "MARIA"} << QString() << QString() << "245,00";
        QTest::newRow("prêmio digitado, comissão na outra")
            << QStringList{"comissao", "10,00"} << "3.000,00" << QString() << "105,00";
    }
    void antecipacaoCarregadaAntesDaOutraEstacao() {
        QFETCH(QStringList, outra);
        QFETCH(QString, digitado);
        QFETCH(QString, credito);
        QFETCH(QString, depois);
        static int n = 0;
        const QString proposta = QStringLiteral("B%1").arg(++n, 2, 10, QLatin1Char('0'));
        const int codigo = apolice(proposta);
        RoteiroTeste roteiro;
        auto f = telaAuto(m_ctx, codigo);
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(codigo)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        const QStringList daOutra = retrato(codigo, proposta);
        if (!digitado.isEmpty()) {
            f->btalterar->click();
            f->edpremio->setText(digitado);
        }
        const auto creditado = [codigo] {
            return Dinheiro::deDouble(
                       Sql::valor(QStringLiteral("SELECT SUM(credito) FROM conta_produtor WHERE "
                                                 "producao = ? AND historico LIKE 'ANTECIP%'"),
                                  {codigo})
                           .toDouble())
                .formata();
        };
        const auto antecipa = [&] {
            roteiro.limpa();
            roteiro.responde(Mensagens::Sim);
            f->AnteciparComissao();
        };
        antecipa();
        if (!credito.isEmpty()) {
            QCOMPARE(creditado(), credito);
            return;
        }
        QVERIFY(roteiro.textos().contains(
            QStringLiteral("A proposta %1 foi alterada em outra estação: consulte-a de novo.")
                .arg(proposta)));
        QCOMPARE(retrato(codigo, proposta), daOutra);
        // The panel as stored, browsing; from it the next anticipation is credited.
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(f->lbcodigo->text().toInt(), codigo);
        if (outra.first() == QLatin1String("premio"))
            QCOMPARE(f->edpremio->text(), outra.at(1));
        if (outra.first() == QLatin1String("vendedor"))
            QCOMPARE(f->cbvendedor->currentText(), outra.at(1));
        antecipa();
        QCOMPARE(creditado(), depois);
        if (outra.first() == QLatin1String("vendedor"))
            QCOMPARE(Sql::valor(QStringLiteral("SELECT F.nome FROM conta_produtor C JOIN fornecedores F ON "
                                               "F.codigo = C.vendedor WHERE C.producao = ? AND C.historico "
                                               "LIKE 'ANTECIP%'"),
                                {codigo})
                         .toString(),
                     outra.at(1));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoAuto, [](int n, char** a) {
        TstSeguroAutoEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_seguroautoestacoes.moc"
