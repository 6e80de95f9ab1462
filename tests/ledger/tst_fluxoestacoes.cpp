#include "EstacaoDeTeste.h"
#include "Largada.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/core/ContasCorrentes.h"
#include "ledger/core/FluxoCaixa.h"
#include "ledger/core/PlanoContas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTextStream>
#include <QThread>

// The cash-flow screen beside another station: a movement shown on the screen is written back or deleted
// only while it is still as the screen listed it. The other station is a process of its own (this
// executable started with "--estacao"), with its own connection, doing what its own screen does.
namespace {

const QDate kDiaFluxo(2024, 3, 5);

// The movement `codigo` as the cash-flow list reads it, for the other station's screen.
LancamentoCaixa listadoFluxo(int codigo) {
    const ConsultaSql c = SqlFluxoCaixa({kDiaFluxo, kDiaFluxo, QString(), QString()});
    QSqlQuery q = Sql::executa(c.texto, c.valores);
    while (q.next()) {
        if (q.value(QStringLiteral("codigo")).toInt() != codigo)
            continue;
        LancamentoCaixa l;
        l.codigo = codigo;
        l.conta = q.value(QStringLiteral("conta")).toString();
        l.data = q.value(QStringLiteral("data")).toDate();
        l.doc = q.value(QStringLiteral("doc")).toString();
        l.historico = q.value(QStringLiteral("historico")).toString();
        l.entrada = q.value(QStringLiteral("tipo")).toString() != QLatin1String("D");
        l.valor =
            Dinheiro::deColuna(q.value(l.entrada ? QStringLiteral("credito") : QStringLiteral("debito")))
                .formata();
        l.carregado = MovimentoCarregado(q.record());
        return l;
    }
    throw std::runtime_error("movimento não listado");
}

// The accounts of round `rodada` of the transfers, as registered: "A0007" and "B0007".
QString contaDaRodada(QChar letra, int rodada) {
    return QStringLiteral("%1%2").arg(letra).arg(rodada, 4, 10, QLatin1Char('0'));
}

// After the gate of round `rodada`, station `papel` sets off at once or a moment later: the deletes later
// in some rounds (queued between the transfers' locks), the transfers in others.
void partidaDaTransferencia(const QString& papel, int rodada) {
    Largada::chega(papel, rodada);
    static const unsigned long atrasos[] = {0, 60, 150, 400};
    const int k = rodada % 8;
    if ((k < 4) == papel.startsWith(QLatin1Char('x')))
        QThread::usleep(atrasos[k % 4]);
}

// The stations of the transfers between accounts being deleted, one round each of N, printing a line a
// round ("gravado", "excluida", "recusa: <the refusal>" or "erro: <the failure>"):
//   transfere a N   Fluxo de Caixa's transfer from "a0007" (the code in small letters) to "B0007"
//   transfere b N   ... from "B0007" to "A0007"
//   exclui a N      the accounts screen's delete of "A0007", the account loaded before the round
//   exclui b N      ... of "B0007"
int estacaoTransferencia(const QStringList& a) {
    const bool transfere = a.value(0) == QLatin1String("transfere");
    const QString lado = a.value(1);
    const QString papel = (transfere ? QStringLiteral("t") : QStringLiteral("x")) + lado;
    QTextStream saida(stdout);
    for (int i = 0; i < a.value(2).toInt(); ++i) {
        QString r;
        try {
            if (transfere) {
                LancamentoCaixa l;
                l.data = kDiaFluxo;
                l.doc = QStringLiteral("T%1%2").arg(lado).arg(i, 4, 10, QLatin1Char('0'));
                l.historico = QStringLiteral("TRANSFERENCIA");
                l.valor = QStringLiteral("10,00");
                l.conta = lado == QLatin1String("a") ? contaDaRodada(QLatin1Char('A'), i).toLower()
                                                     : contaDaRodada(QLatin1Char('B'), i);
                l.contraPartida = lado == QLatin1String("a") ? contaDaRodada(QLatin1Char('B'), i)
                                                             : contaDaRodada(QLatin1Char('A'), i);
                partidaDaTransferencia(papel, i);
                const ResultadoLancamento g = InsereLancamentoCaixa(l, QStringLiteral("OUTRA"));
                r = g.gravado() ? QStringLiteral("gravado") : QStringLiteral("erro: ") + g.mensagem;
            } else {
                const QString conta = contaDaRodada(lado.toUpper().at(0), i);
                const std::optional<ContaCorrente> c = CarregaContaCorrente(conta);
                partidaDaTransferencia(papel, i);
                if (!c)
                    throw std::runtime_error("conta não carregada");
                ExcluiContaCorrente(conta, c->descricao, QStringLiteral("OUTRA"), c->carregado);
                r = QStringLiteral("excluida");
            }
        } catch (const Recusa& e) {
            r = QStringLiteral("recusa: ") + e.mensagem();
        } catch (const std::exception& e) {
            r = QStringLiteral("erro: ") + QString::fromUtf8(e.what());
        }
        saida << r << "\n";
        saida.flush();
    }
    return 0;
}

// The other station deleting a record a movement names, as its registry screen does:
//   exclui-conta CONTA     the account (Contas Correntes' Excluir of the account it loaded)
//   exclui-plano CODIGO    the chart code (Plano de Contas' Excluir)
int estacaoExclusao(const QStringList& a) {
    try {
        if (a.value(0) == QLatin1String("exclui-conta")) {
            const std::optional<ContaCorrente> c = CarregaContaCorrente(a.value(1));
            if (!c)
                return 1;
            ExcluiContaCorrente(a.value(1), c->descricao, QStringLiteral("OUTRA"), c->carregado);
        } else {
            ExcluiPlanoConta(a.value(1), QStringLiteral("DESPESAS"), QStringLiteral("OUTRA"));
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// The other station, one operation on movement COD:
//   valor COD VALOR   its amount changed ("1.000,00")
//   exclui COD        deleted
// or on a line LINHA of a movement's cost-centre split:
//   rateio-valor LINHA CENTAVOS  its amount changed (the cost-centre screen's change)
//   rateio-exclui LINHA          deleted from the movement's split
int estacaoFluxo(const QStringList& a) {
    const QString op = a.value(0);
    if (op == QLatin1String("transfere") || (op == QLatin1String("exclui") && a.size() == 3))
        return estacaoTransferencia(a);
    if (op == QLatin1String("exclui-conta") || op == QLatin1String("exclui-plano"))
        return estacaoExclusao(a);
    if (op == QLatin1String("transfere-de")) { // transfere-de CONTA CONTRA DOC: one transfer, as typed
        LancamentoCaixa l;
        l.data = kDiaFluxo;
        l.conta = a.value(1);
        l.contraPartida = a.value(2);
        l.doc = a.value(3);
        l.historico = QStringLiteral("TRANSFERENCIA");
        l.valor = QStringLiteral("10,00");
        return InsereLancamentoCaixa(l, QStringLiteral("OUTRA")).gravado() ? 0 : 1;
    }
    try {
        if (op == QLatin1String("rateio-valor")) {
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT data, historico FROM centrocusto WHERE codigo = ?"),
                             {a.value(1).toInt()});
            if (!q.next())
                return 1;
            LinhaCentroCusto c;
            c.data = q.value(0).toDate();
            c.historico = q.value(1).toString();
            c.saida = Dinheiro::centavos(a.value(2).toLongLong());
            AlteraCentroCusto(a.value(1).toInt(), c);
            return 0;
        }
        if (op == QLatin1String("rateio-exclui"))
            return ExcluiRateioMovimento(a.value(1).toInt(), QStringLiteral("ENGANO"),
                                         QStringLiteral("OUTRA"))
                           .isEmpty()
                       ? 0
                       : 1;
        LancamentoCaixa l = listadoFluxo(a.value(1).toInt());
        if (op == QLatin1String("valor")) {
            l.valor = a.value(2);
            const ResultadoLancamento r = AlteraLancamentoCaixa(l, QStringLiteral("OUTRA"));
            if (!r.gravado())
                throw std::runtime_error(r.mensagem.toStdString());
        } else if (op == QLatin1String("exclui")) {
            ExcluiLancamentoCaixa(l, QStringLiteral("ENGANO"), QStringLiteral("OUTRA"));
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

class TstFluxoEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    static int movimento(const QString& doc) {
        Sql::executa(
            QStringLiteral("INSERT INTO financeiro (conta, data, tipo, debito, historico, doc, Operador, "
                           "Data_Operacao, Hora_Operacao) VALUES ('A', ?, 'D', 1000, 'ALUGUEL', ?, "
                           "'BIA', '2024-03-05', '08:00:00')"),
            {kDiaFluxo, doc});
        return int(Sql::ultimoId());
    }
    // The movement as stored: "conta tipo credito debito", amounts in centavos ("-" when empty); nothing
    // when it is gone.
    static QStringList guardado(int codigo) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT conta, tipo, CAST(ROUND(credito * 100) AS SIGNED), "
                           "CAST(ROUND(debito * 100) AS SIGNED) FROM financeiro WHERE codigo = ?"),
            {codigo});
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 4; ++i)
                c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            r << c.join(QLatin1Char(' '));
        }
        return r;
    }
    // The screen on the day's list, the movement `codigo` chosen.
    std::unique_ptr<TFrmFinanceiro> abreNoMovimento(int codigo) {
        auto f = abreAtivo<TFrmFinanceiro>(nullptr, m_ctx);
        f->medatainicial->setText(kDiaFluxo.toString(QStringLiteral("dd/MM/yyyy")));
        f->medatafinal->setText(kDiaFluxo.toString(QStringLiteral("dd/MM/yyyy")));
        f->btfiltrar->click();
        for (int i = 0; i < f->financeiro()->rowCount(); ++i)
            if (f->financeiro()->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
                PosicionaLinha(f->DBGrid1, i);
                emit f->DBGrid1->clicked(f->DBGrid1->currentIndex());
            }
        return f;
    }
    static void alteraValor(TFrmFinanceiro& f, const QString& valor) {
        f.btalterar->click();
        f.edvalor->setText(valor);
        f.btgravar->click();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('A', 'BANCO A')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A movement chosen on the screen, then changed or deleted on the other station, then changed or
    // deleted on the screen: refused with nothing written (a deletion before its reason is asked), the
    // other station's work as it left it; the screen then shows the movement as stored, browsing, and its
    // next change or deletion from there is written. With nothing done on the other station, the screen's
    // change is written, and so is its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada, altera") << "M0" << QStringList() << false << QStringList{"A D - 1250"};
        QTest::newRow("nada, exclui") << "M1" << QStringList() << true << QStringList();
        QTest::newRow("valor mudado, altera")
            << "M2" << QStringList{"valor", "900,00"} << false << QStringList{"A D - 1250"};
        QTest::newRow("valor mudado, exclui")
            << "M3" << QStringList{"valor", "900,00"} << true << QStringList();
        QTest::newRow("excluído, altera") << "M4" << QStringList{"exclui"} << false << QStringList();
        QTest::newRow("excluído, exclui") << "M5" << QStringList{"exclui"} << true << QStringList();
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, doc);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, depois);
        const int codigo = movimento(doc);
        RoteiroTeste roteiro;
        auto f = abreNoMovimento(codigo);
        QCOMPARE(f->codigoExibido(), codigo);
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(codigo)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        const QStringList daOutra = guardado(codigo);
        const auto escreve = [&] {
            if (exclui) {
                roteiro.responde(Mensagens::Sim);
                roteiro.respondeTexto(QStringLiteral("ENGANO"));
                f->btexcluir->click();
            } else {
                alteraValor(*f, QStringLiteral("12,50"));
            }
        };
        if (outra.isEmpty())
            escreve();
        else if (exclui)
            f->btexcluir->click();
        else
            alteraValor(*f, QStringLiteral("12,50"));
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            if (!exclui) {
                // The screen's own change is no other station's: its next one is written too.
                QCOMPARE(f->codigoExibido(), codigo);
                alteraValor(*f, QStringLiteral("12,50"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
        } else {
            const bool excluido = outra.first() == QLatin1String("exclui");
            QCOMPARE(roteiro.textos(),
                     QStringList{
                         (excluido ? QStringLiteral("O lançamento %1 de 05/03/2024 da conta A foi excluído "
                                                    "em outra estação.")
                                   : QStringLiteral("O lançamento %1 de 05/03/2024 da conta A foi alterado "
                                                    "em outra estação: consulte-o de novo."))
                             .arg(doc)});
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
            QCOMPARE(guardado(codigo), daOutra);
            // Browsing, the panel shows the movement as stored now (none when it is gone); the change or
            // deletion from there is written.
            QVERIFY(!f->modo()->emEdicao());
            roteiro.limpa();
            if (excluido) {
                QCOMPARE(f->codigoExibido(), 0);
            } else {
                QCOMPARE(f->codigoExibido(), codigo);
                QCOMPARE(f->edvalor->text(), outra.at(1));
                escreve();
                QCOMPARE(roteiro.quantidade(), exclui ? 2 : 0);
            }
        }
        QCOMPARE(guardado(codigo), depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // A line of the movement's cost-centre split the grid shows at 100,00, changed to 300,00 or deleted on
    // the other station: its deletion (a double click) is refused with the rule's wording before anything
    // is asked, the other station's line as it left it, and the grid shows the lines as stored now. From
    // there the line is deleted; with nothing done on the other station, at once.
    void linhaDoRateioMostrada_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("depois"); // the line's amount in centavos after the refusal, 0: gone
        QTest::newRow("nada") << "M10" << QString() << 0;
        QTest::newRow("alterada") << "M11"
                                  << "rateio-valor 30000" << 30000;
        QTest::newRow("excluída") << "M12"
                                  << "rateio-exclui" << 0;
    }
    void linhaDoRateioMostrada() {
        QFETCH(QString, doc);
        QFETCH(QString, outra);
        QFETCH(int, depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int codigo = movimento(doc);
        RateioMovimento r;
        r.data = kDiaFluxo;
        r.historico = QStringLiteral("ALUGUEL");
        r.doc = doc;
        r.saida = true;
        r.sigla = QStringLiteral("TR");
        r.valor = QStringLiteral("100,00");
        QCOMPARE(InsereRateioMovimento(r, QStringLiteral("ANA")), QString());
        const int linha = Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM centrocusto")).toInt();
        const auto valorDaLinha = [linha] {
            return Sql::valor(QStringLiteral("SELECT ROUND(saida * 100) FROM centrocusto WHERE codigo = ?"),
                              {linha})
                .toInt();
        };
        RoteiroTeste roteiro;
        auto f = abreNoMovimento(codigo);
        f->btcentrocusto->click();
        QCOMPARE(f->rateio()->rowCount(), 1);
        PosicionaLinha(f->DBGrid2, 0);
        const auto duploClique = [&f] { emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex()); };
        if (!outra.isEmpty()) {
            QStringList op = outra.split(QLatin1Char(' '));
            op.insert(1, QString::number(linha));
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
            duploClique();
            QCOMPARE(roteiro.textos(),
                     QStringList{depois ? QStringLiteral("O lançamento de 05/03/2024 do centro de custo "
                                                         "foi alterado em outra estação: consulte-o de "
                                                         "novo.")
                                        : QStringLiteral("O lançamento de 05/03/2024 do centro de custo "
                                                         "foi excluído em outra estação.")});
            roteiro.limpa();
            QCOMPARE(valorDaLinha(), depois);
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'E'"), 0);
            // The grid shows the lines as stored now.
            QCOMPARE(f->rateio()->rowCount(), depois ? 1 : 0);
            if (!depois)
                return;
            QCOMPARE(f->rateio()->valor(0, QStringLiteral("saida")).toDouble(), depois / 100.0);
            PosicionaLinha(f->DBGrid2, 0);
        }
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("DUPLICADA"));
        duploClique();
        QCOMPARE(roteiro.quantidade(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE codigo = %1").arg(linha)), 0);
        QCOMPARE(f->rateio()->rowCount(), 0);
    }

    // The movement the screen shows deleted on the other station with its split line: the line's deletion
    // is refused, and the screen reads the movement too, not only its split: the list no longer holds the
    // movement, the split closed. (Its line alone deleted, the movement stays listed with its split open,
    // linhaDoRateioMostrada.)
    void rateioDeMovimentoExcluido() {
        const int codigo = movimento(QStringLiteral("M13"));
        RateioMovimento r;
        r.data = kDiaFluxo;
        r.historico = QStringLiteral("ALUGUEL");
        r.doc = QStringLiteral("M13");
        r.saida = true;
        r.sigla = QStringLiteral("TR");
        r.valor = QStringLiteral("100,00");
        QCOMPARE(InsereRateioMovimento(r, QStringLiteral("ANA")), QString());
        const int linha = Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM centrocusto")).toInt();
        RoteiroTeste roteiro;
        auto f = abreNoMovimento(codigo);
        f->btcentrocusto->click();
        QCOMPARE(f->rateio()->rowCount(), 1);
        PosicionaLinha(f->DBGrid2, 0);
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("rateio-exclui"), QString::number(linha)}), 0);
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("exclui"), QString::number(codigo)}), 0);
        emit f->DBGrid2->doubleClicked(f->DBGrid2->currentIndex());
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("O lançamento de 05/03/2024 do centro de custo "
                                                              "foi excluído em outra estação.")});
        for (int i = 0; i < f->financeiro()->rowCount(); ++i)
            QVERIFY(f->financeiro()->valor(i, QStringLiteral("codigo")).toInt() != codigo);
        QVERIFY(f->p_centrocusto->isHidden());
        QVERIFY(f->edvalor->text().isEmpty());
    }

    // A line typed into the split of the movement the screen shows (1.000,00), after the other station
    // changed that movement's amount or deleted it: Inserir is refused with the rule's wording, no line
    // written, the other station's work as it left it, and the screen shows the list and the movement as
    // stored (the split closed). With the movement as shown, the line is written.
    void insercaoNoRateioDoMovimentoMostrado_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada") << "M20" << QStringList() << QStringList{"A D - 100000"};
        QTest::newRow("valor mudado")
            << "M21" << QStringList{"valor", "900,00"} << QStringList{"A D - 90000"};
        QTest::newRow("excluído") << "M22" << QStringList{"exclui"} << QStringList();
    }
    void insercaoNoRateioDoMovimentoMostrado() {
        QFETCH(QString, doc);
        QFETCH(QStringList, outra);
        QFETCH(QStringList, depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        const int codigo = movimento(doc);
        RoteiroTeste roteiro;
        auto f = abreNoMovimento(codigo);
        f->btcentrocusto->click();
        QVERIFY(!f->p_centrocusto->isHidden());
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(codigo)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        f->edsigla_transp->setText(QStringLiteral("TR"));
        f->edvalorc->setText(QStringLiteral("300,00"));
        f->BitBtn3->click();
        const int linhas =
            conta(QStringLiteral("SELECT COUNT(*) FROM centrocusto WHERE documento = ?"), {doc});
        QCOMPARE(guardado(codigo), depois);
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(linhas, 1);
            QCOMPARE(f->rateio()->rowCount(), 1);
            return;
        }
        const bool excluido = outra.first() == QLatin1String("exclui");
        const QString alterado =
            QStringLiteral("O lançamento %1 de 05/03/2024 da conta A foi alterado em outra "
                           "estação: consulte-o de novo.")
                .arg(doc);
        QCOMPARE(roteiro.textos(), QStringList{excluido ? MensagemDoExcluido(alterado) : alterado});
        QCOMPARE(linhas, 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
        QVERIFY(f->p_centrocusto->isHidden());
        // The movement as stored now, none when it is gone.
        QCOMPARE(f->codigoExibido(), excluido ? 0 : codigo);
    }

    // A movement typed on the screen naming a record the other station deletes before Gravar: the
    // movement's account, the counter-entry's, the chart code, the account typed into a change. Refused
    // naming it, nothing written; the screen stays in edit with everything typed, the account lists no
    // longer offering the deleted account (the chart code's description gone), and the field mended, the
    // movement typed is written. With nothing deleted, it is written at once.
    void registroExcluidoAoGravar_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("excluido"); // "conta", "contrapartida", "plano"; empty: nothing
        QTest::addColumn<bool>("altera");
        QTest::newRow("nada") << "R0" << QString() << false;
        QTest::newRow("conta") << "R1"
                               << "conta" << false;
        QTest::newRow("contrapartida") << "R2"
                                       << "contrapartida" << false;
        QTest::newRow("plano") << "R3"
                               << "plano" << false;
        QTest::newRow("conta de uma alteração") << "R4"
                                                << "conta" << true;
    }
    void registroExcluidoAoGravar() {
        QFETCH(QString, doc);
        QFETCH(QString, excluido);
        QFETCH(bool, altera);
        const QString k = QStringLiteral("K") + doc, descricao = QStringLiteral("BANCO K") + doc;
        const QString plano = QStringLiteral("909090900") + doc.right(1);
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, ?)"),
                     {k, descricao});
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('B', 'BANCO B')"));
        Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'DESPESAS')"),
                     {plano});
        const auto escritos = [&doc] {
            return conta(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE doc = ?"), {doc});
        };
        const auto rastros = [] { return conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"); };
        const int rastrosAntes = rastros();
        RoteiroTeste roteiro;
        const int codigo = altera ? movimento(doc) : 0;
        auto f = abreNoMovimento(codigo);
        if (altera) {
            f->btalterar->click();
        } else {
            f->btnovo->click();
            f->medata->setText(kDiaFluxo.toString(QStringLiteral("dd/MM/yyyy")));
            f->eddoc->setText(doc);
            f->edhistorico->setCurrentText(QStringLiteral("TARIFA"));
        }
        QVERIFY(f->modo()->emEdicao());
        f->edcc->setCurrentText(excluido == QLatin1String("conta") ? k : QStringLiteral("A"));
        f->edvalor->setText(QStringLiteral("12,50"));
        f->edplanoconta->setText(plano);
        QVERIFY(f->saiPlanoConta());
        if (excluido == QLatin1String("contrapartida")) {
            f->edcontrapartida->setText(k);
            QVERIFY(f->saiContraPartida());
        }
        QVERIFY(f->edcc->findText(k) >= 0);
        QVERIFY(f->cbcontrapartida->findText(descricao) >= 0);
        QCOMPARE(f->lbplanoconta->text(), QStringLiteral("DESPESAS"));
        if (!excluido.isEmpty())
            QCOMPARE(
                EstacaoDeTeste::executa({excluido == QLatin1String("plano") ? QStringLiteral("exclui-plano")
                                                                            : QStringLiteral("exclui-conta"),
                                         excluido == QLatin1String("plano") ? plano : k}),
                0);
        f->btgravar->click();
        if (!excluido.isEmpty()) {
            QCOMPARE(
                roteiro.textos(),
                QStringList{
                    excluido == QLatin1String("plano")
                        ? QStringLiteral("Plano de Contas %1 não cadastrado: foi excluído em outra "
                                         "estação.")
                              .arg(plano)
                        : QStringLiteral("Conta %1 não cadastrada: foi excluída em outra estação.").arg(k)});
            roteiro.limpa();
            QCOMPARE(escritos(), altera ? 1 : 0);
            if (altera)
                QCOMPARE(guardado(codigo), QStringList{"A D - 100000"});
            QCOMPARE(rastros(), rastrosAntes);
            // In edit, as typed.
            QVERIFY(f->modo()->emEdicao());
            QCOMPARE(f->edcc->currentText(), excluido == QLatin1String("conta") ? k : QStringLiteral("A"));
            QCOMPARE(f->edcontrapartida->text(), excluido == QLatin1String("contrapartida") ? k : QString());
            QCOMPARE(f->eddoc->text(), doc);
            QCOMPARE(f->edvalor->text(), QStringLiteral("12,50"));
            QCOMPARE(f->edplanoconta->text(), plano);
            if (excluido == QLatin1String("plano")) {
                QCOMPARE(f->lbplanoconta->text(), QString());
                f->edplanoconta->clear();
            } else {
                // The lists as registered now: the deleted account no longer offered, the others still.
                QCOMPARE(f->edcc->findText(k), -1);
                QCOMPARE(f->cbconta->findText(descricao), -1);
                QCOMPARE(f->cbcontrapartida->findText(descricao), -1);
                QVERIFY(f->edcc->findText(QStringLiteral("B")) >= 0);
                QVERIFY(f->cbcontrapartida->findText(QStringLiteral("BANCO B")) >= 0);
                if (excluido == QLatin1String("conta"))
                    f->edcc->setCurrentText(QStringLiteral("A"));
                else {
                    f->edcontrapartida->setText(QStringLiteral("B"));
                    QVERIFY(f->saiContraPartida());
                }
            }
            f->btgravar->click();
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        if (altera)
            QCOMPARE(guardado(codigo), QStringList{"A D - 1250"});
        else
            QCOMPARE(escritos(), excluido == QLatin1String("contrapartida") ? 2 : 1);
    }

    // A transfer from "ç0001" (the registered "C0001" typed in small letters with an accent, which the
    // code column takes for it) to "D0001" while another session holds "D0001" as a delete does: the
    // transfer locks "C0001" first, as the column orders the two (and as every other writer naming them
    // does, whatever case or accents it typed), and waits at "D0001" holding it; let go, it is written,
    // naming the accounts as registered.
    void transferenciaTravaAsContasNaOrdemDaColuna() {
        for (const char* c : {"C0001", "D0001"})
            Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, 'BANCO')"),
                         {QString::fromLatin1(c)});
        OutraEstacao exclusao;
        exclusao.executa(QStringLiteral("START TRANSACTION"));
        exclusao.executa(QStringLiteral("SELECT conta FROM contascorrente WHERE conta = 'D0001' FOR UPDATE"));
        auto* transferencia = new QProcess(this);
        transferencia->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        transferencia->start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--estacao"), QStringLiteral("transfere-de"),
                              QStringLiteral("ç0001"), QStringLiteral("D0001"), QStringLiteral("ORDEM1")});
        QVERIFY(esperaNoServidor([] {
            return conta(QStringLiteral(
                       "SELECT COUNT(*) FROM information_schema.INNODB_TRX T JOIN "
                       "information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id WHERE "
                       "P.DB = DATABASE() AND T.trx_state = 'LOCK WAIT'")) == 1;
        }));
        // The account it locked first, held: another station's lock of it must wait.
        OutraEstacao outra;
        bool travada = false;
        try {
            outra.executa(QStringLiteral("START TRANSACTION"));
            outra.executa(
                QStringLiteral("SELECT conta FROM contascorrente WHERE conta = 'C0001' FOR UPDATE NOWAIT"));
        } catch (const ErroBanco&) {
            travada = true;
        }
        outra.executa(QStringLiteral("ROLLBACK"));
        exclusao.executa(QStringLiteral("ROLLBACK"));
        QVERIFY(transferencia->waitForFinished(60000));
        QCOMPARE(transferencia->exitCode(), 0);
        QVERIFY2(travada, "a transferência esperou por D0001 sem ter travado C0001");
        QCOMPARE(
            Sql::textos(QStringLiteral("SELECT CAST(conta AS BINARY) FROM financeiro WHERE doc = 'ORDEM1' "
                                       "ORDER BY codigo")),
            (QStringList{"C0001", "D0001"}));
    }

    // Two transfers between the same two accounts, one naming an account in small letters ("a0007" and
    // "A0007", "B0007"), while both accounts are deleted: four stations, processes of their own, set off
    // together round after round. Each transfer is written, naming the accounts as registered, or refused
    // because an account was deleted before it ("Conta … não cadastrada: foi excluída em outra estação.",
    // nothing written); none is given up in a deadlock ("Erro ao Inserir Registro!"), and every delete
    // goes through.
    void transferenciasEntreContasExcluidas() {
        constexpr int kRodadas = 150;
        Sql::executa(QStringLiteral("DELETE FROM financeiro WHERE historico = 'TRANSFERENCIA'"));
        for (int i = 0; i < kRodadas; ++i)
            for (QChar letra : {QLatin1Char('A'), QLatin1Char('B')})
                Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, ?)"),
                             {contaDaRodada(letra, i), QStringLiteral("BANCO ") + contaDaRodada(letra, i)});
        const QStringList papeis = {QStringLiteral("ta"), QStringLiteral("tb"), QStringLiteral("xa"),
                                    QStringLiteral("xb")};
        Largada::Portao portao;
        QList<QStringList> argumentos;
        for (const QString& p : papeis)
            argumentos << QStringList{QStringLiteral("--estacao"),
                                      p.startsWith(QLatin1Char('t')) ? QStringLiteral("transfere")
                                                                     : QStringLiteral("exclui"),
                                      p.mid(1), QString::number(kRodadas)};
        Largada::Estacoes estacoes(argumentos);
        const QString largada = estacoes.corre(portao, kRodadas, papeis);
        QVERIFY2(largada.isEmpty(), qPrintable(largada));
        const QString fim = estacoes.terminam();
        QVERIFY2(fim.isEmpty(), qPrintable(fim));
        QList<QStringList> saidas;
        for (const QByteArray& saida : estacoes.saidas()) {
            saidas << QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(saidas.last().size(), kRodadas);
        }
        int gravadas = 0;
        for (int i = 0; i < kRodadas; ++i) {
            const QString a = contaDaRodada(QLatin1Char('A'), i), b = contaDaRodada(QLatin1Char('B'), i);
            const QString rodada = QStringLiteral("rodada %1: ").arg(i);
            for (int x : {2, 3})
                QVERIFY2(saidas.at(x).at(i) == QLatin1String("excluida"),
                         qPrintable(rodada + saidas.at(x).at(i)));
            for (int t : {0, 1}) {
                const QString r = saidas.at(t).at(i);
                const QString doc =
                    QStringLiteral("T%1%2").arg(papeis.at(t).at(1)).arg(i, 4, 10, QLatin1Char('0'));
                // The accounts as stored (byte for byte), in the order written: the account, its counter.
                const QString guardadas =
                    Sql::textos(QStringLiteral("SELECT CAST(conta AS BINARY) FROM financeiro WHERE doc = ? "
                                               "ORDER BY codigo"),
                                {doc})
                        .join(QLatin1Char(' '));
                if (r == QLatin1String("gravado")) {
                    ++gravadas;
                    QCOMPARE(guardadas, t == 0 ? a + QLatin1Char(' ') + b : b + QLatin1Char(' ') + a);
                    continue;
                }
                // Refused for the account deleted first, as typed: nothing written.
                const QString tipo = t == 0 ? a.toLower() : a;
                QVERIFY2(
                    r == QStringLiteral("recusa: Conta %1 não cadastrada: foi excluída em outra estação.")
                                .arg(tipo) ||
                        r == QStringLiteral("recusa: Conta %1 não cadastrada: foi excluída em outra estação.")
                                 .arg(b),
                    qPrintable(rodada + r));
                QCOMPARE(guardadas, QString());
            }
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(*) FROM contascorrente WHERE conta IN (?, ?)"), {a, b}),
                0);
        }
        qInfo("%d de %d transferências gravadas", gravadas, 2 * kRodadas);
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoFluxo, [](int n, char** a) {
        TstFluxoEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_fluxoestacoes.moc"
