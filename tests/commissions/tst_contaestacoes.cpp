#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "commissions/core/ContaProdutor.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>

// The producer account screen beside another station: an entry listed on the screen is changed (the
// list's keys) or deleted (Excluir, the raw grid) only while it is still as listed. The other station is
// a process of its own (this executable started with "--estacao"), with its own connection, doing what
// its own screen does.
namespace {

const QDate kInicioConta(2024, 6, 1), kFimConta(2024, 6, 30);

// The producer's June as the other station's screen lists it (a name filter, when given, lists only the
// insured persons whose name starts with it).
FiltroConta filtroJunho(int vendedor, const QString& segurado = QString()) {
    FiltroConta f;
    f.inicio = kInicioConta;
    f.fim = kFimConta;
    f.vendedor = vendedor;
    f.segurado = segurado;
    return f;
}

// The other station, one operation on the entry COD of producer VENDEDOR, listed first:
//   lista VENDEDOR            June listed for the insured "N/I" only (its running balances rewritten)
//   data VENDEDOR COD DATA    F5: the entry's date changed
//   debito VENDEDOR COD VALOR F3: the payment's amount changed
//   exclui VENDEDOR COD       the entry deleted
//   paga VENDEDOR COD DATA    F12: the credit paid on that date
//   excluipago VENDEDOR COD   the debit that paid the credit deleted (found in the list by the credit's
//                             payment, as the screen shows it)
int estacaoConta(const QStringList& a) {
    const QString op = a.value(0);
    const int vendedor = a.value(1).toInt();
    const QString operador = QStringLiteral("OUTRA");
    try {
        if (op == QLatin1String("lista")) {
            ListaConta(filtroJunho(vendedor, QStringLiteral("N/I")));
            return 0;
        }
        const int codigo = a.value(2).toInt();
        RegistroCarregado listado;
        for (const QVariantMap& l : ListaConta(filtroJunho(vendedor)).linhas)
            if (l.value(QStringLiteral("codigo")).toInt() == codigo)
                listado = LancamentoContaCarregado(l);
        if (listado.vazio())
            return 1;
        if (op == QLatin1String("data"))
            AlteraDataLancamento(codigo, listado, a.value(3), operador);
        else if (op == QLatin1String("debito"))
            AlteraDebitoPagamento(codigo, listado, a.value(3), operador);
        else if (op == QLatin1String("exclui"))
            ExcluiLancamentoConta(codigo, listado, operador);
        else if (op == QLatin1String("paga"))
            return PagaCreditoConta(codigo, listado, a.value(3), operador) ? 0 : 1;
        else if (op == QLatin1String("excluipago")) {
            const int debito = listado.valor(QStringLiteral("pagopor")).toInt();
            for (const QVariantMap& l : ListaConta(filtroJunho(vendedor)).linhas)
                if (l.value(QStringLiteral("codigo")).toInt() == debito)
                    return ExcluiLancamentoConta(debito, LancamentoContaCarregado(l), operador) ? 0 : 1;
            return 1;
        } else
            return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

class TstContaEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_joao = 0, m_fulano = 0;

    // June of JOAO: a credit of 1.000,00 on the 5th (insured FULANO) and the commission payment of 500,00
    // on the 10th (no insured); returns the payment's code.
    int junho() {
        Sql::executa(QStringLiteral("DELETE FROM conta_produtor"));
        Sql::executa(QStringLiteral("DELETE FROM pagamento_credito"));
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                           "historico, credito) VALUES (0, '2024-06-05', ?, 0, ?, 'Pgto Com. Parc. 1', "
                           "1000)"),
            {m_fulano, m_joao});
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                           "historico, debito) VALUES (0, '2024-06-10', 0, 0, ?, 'Pagto de Comissão', "
                           "500)"),
            {m_joao});
        return int(Sql::ultimoId());
    }
    // The entry as stored: "yyyy-mm-dd debit-in-centavos"; nothing when it is gone.
    static QStringList guardado(int codigo) {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT data, CAST(ROUND(debito * 100) AS SIGNED) FROM "
                                                  "conta_produtor WHERE codigo = ?"),
                                   {codigo});
        QStringList r;
        while (q.next())
            r << q.value(0).toDate().toString(Qt::ISODate) + QLatin1Char(' ') + q.value(1).toString();
        return r;
    }
    // The screen on June of JOAO, the entry `codigo` current.
    std::unique_ptr<TFrmContaVendedor> abreNoLancamento(int codigo) {
        auto f = abreAtivo<TFrmContaVendedor>(nullptr, m_ctx);
        f->medatainicial->setText(kInicioConta.toString(QStringLiteral("dd/MM/yyyy")));
        f->medatafinal->setText(kFimConta.toString(QStringLiteral("dd/MM/yyyy")));
        f->cbvendedor->setFocus();
        f->cbvendedor->setEditText(QStringLiteral("JOAO"));
        f->edsegurado->setFocus();
        QCoreApplication::processEvents();
        f->btfiltrar->click();
        for (int i = 0; i < f->linhas().size(); ++i)
            if (f->linhas().at(i).value(QStringLiteral("codigo")).toInt() == codigo)
                f->DBGrid1->setCurrentCell(i, 0);
        f->DBGrid1->setFocus();
        return f;
    }
    // F10: the raw entries shown, the row of the entry of `data` current (the payment's, unless told).
    static void mostraBrutos(TFrmContaVendedor& f, const QString& data = QStringLiteral("10/06/2024"),
                             const QString& historico = QStringLiteral("Pagto de Comissão")) {
        QTest::keyClick(f.DBGrid1, Qt::Key_F10);
        for (int i = 0; i < f.DBGrid2->rowCount(); ++i)
            if (f.DBGrid2->item(i, 2)->text() == data)
                f.DBGrid2->setCurrentCell(i, 0);
        QCOMPARE(f.DBGrid2->item(f.DBGrid2->currentRow(), 14)->text(), historico);
    }
    // The screen's command on its current entry, the prompt answered with `resposta` (the raw grid's
    // delete on the row mostraBrutos made current).
    static void comando(TFrmContaVendedor& f, RoteiroTeste& roteiro, const QString& tela,
                        const QString& resposta) {
        if (tela == QLatin1String("exclui")) {
            roteiro.responde(Mensagens::Sim);
            f.btexcluir->click();
        } else if (tela == QLatin1String("bruto")) {
            roteiro.responde(Mensagens::Sim);
            emit f.DBGrid2->cellDoubleClicked(f.DBGrid2->currentRow(), 0);
        } else {
            roteiro.respondeTexto(resposta);
            QTest::keyClick(f.DBGrid1, tela == QLatin1String("F3") ? Qt::Key_F3 : Qt::Key_F5);
        }
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')"));
        m_fulano = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES "
                                    "('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR')"));
        m_joao = int(Sql::ultimoId());
        m_ctx.defineUsuario(QStringLiteral("ANA"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The payment listed on the screen, then changed or deleted on the other station, then changed (F5 its
    // date, F3 its amount) or deleted (Excluir, the raw grid) on the screen: refused with nothing written,
    // the other station's work as it left it. With nothing done on the other station, or only the running
    // balances its listing rewrites, the screen's command is written, and so is its next change.
    void telaListadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("nada, F5") << QStringList() << "F5"
                                  << "15/06/2024" << QStringList{"2024-06-16 50000"};
        QTest::newRow("nada, F3") << QStringList() << "F3"
                                  << "450,00" << QStringList{"2024-06-16 45000"};
        QTest::newRow("nada, exclui") << QStringList() << "exclui"
                                      << "" << QStringList();
        QTest::newRow("nada, grade bruta") << QStringList() << "bruto"
                                           << "" << QStringList();
        QTest::newRow("saldos listados, F3") << QStringList{"lista"} << "F3"
                                             << "450,00" << QStringList{"2024-06-16 45000"};
        QTest::newRow("data mudada, F3") << QStringList{"data", "20/06/2024"} << "F3"
                                         << "450,00" << QStringList{"2024-06-20 50000"};
        QTest::newRow("débito mudado, F5") << QStringList{"debito", "400,00"} << "F5"
                                           << "15/06/2024" << QStringList{"2024-06-10 40000"};
        QTest::newRow("débito mudado, exclui") << QStringList{"debito", "400,00"} << "exclui"
                                               << "" << QStringList{"2024-06-10 40000"};
        QTest::newRow("excluído, F5") << QStringList{"exclui"} << "F5"
                                      << "15/06/2024" << QStringList();
        QTest::newRow("excluído, grade bruta") << QStringList{"exclui"} << "bruto"
                                               << "" << QStringList();
    }
    void telaListadaAntesDaOutraEstacao() {
        QFETCH(QStringList, outra);
        QFETCH(QString, tela);
        QFETCH(QString, resposta);
        QFETCH(QStringList, depois);
        const int codigo = junho();
        RoteiroTeste roteiro;
        auto f = abreNoLancamento(codigo);
        QCOMPARE(f->DBGrid1->item(f->DBGrid1->currentRow(), 2)->text(), QStringLiteral("Pagto de Comissão"));
        if (tela == QLatin1String("bruto"))
            mostraBrutos(*f);
        const bool alterada = !outra.isEmpty() && outra.first() != QLatin1String("lista");
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(m_joao)};
            if (alterada)
                op << QString::number(codigo) << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        comando(*f, roteiro, tela, resposta);
        if (alterada) {
            const QString alterado = QStringLiteral("O lançamento Pagto de Comissão de 10/06/2024 foi "
                                                    "alterado em outra estação: consulte-o de novo.");
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.first() == QLatin1String("exclui") ? MensagemDoExcluido(alterado) : alterado);
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
        } else {
            QCOMPARE(roteiro.quantidade(), 1); // its prompt or question, nothing else
            if (!depois.isEmpty()) {
                // The screen's own change is no other station's: its next one is written too.
                roteiro.limpa();
                comando(*f, roteiro, QStringLiteral("F5"), QStringLiteral("16/06/2024"));
                QCOMPARE(roteiro.quantidade(), 1);
            }
        }
        QCOMPARE(guardado(codigo), depois);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // Excluir, or the raw grid's delete, refused because the other station changed the payment's amount:
    // after the refusal the list is read again, the cursor and the panel on the payment as stored, and the
    // raw entries, when in view, are read again as well.
    void telaComoGravadaAposRecusa_data() {
        QTest::addColumn<QString>("tela");
        QTest::newRow("exclui") << "exclui";
        QTest::newRow("grade bruta") << "bruto";
    }
    void telaComoGravadaAposRecusa() {
        QFETCH(QString, tela);
        const int codigo = junho();
        RoteiroTeste roteiro;
        auto f = abreNoLancamento(codigo);
        QCOMPARE(f->edvalor->text(), QStringLiteral("500,00"));
        const bool bruto = tela == QLatin1String("bruto");
        if (bruto)
            mostraBrutos(*f);
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("debito"), QString::number(m_joao),
                                          QString::number(codigo), QStringLiteral("400,00")}),
                 0);
        comando(*f, roteiro, tela, QString());
        QCOMPARE(roteiro.quantidade(), 2); // the question, the refusal
        QCOMPARE(guardado(codigo), QStringList{QStringLiteral("2024-06-10 40000")});
        const int r = f->DBGrid1->currentRow();
        QCOMPARE(f->linhas().at(r).value(QStringLiteral("codigo")).toInt(), codigo);
        QCOMPARE(f->DBGrid1->item(r, 10)->text(), QStringLiteral("400,00"));
        QCOMPARE(f->edvalor->text(), QStringLiteral("400,00"));
        QCOMPARE(f->DBGrid2->isVisible(), bruto);
        if (bruto) {
            QStringList debitos;
            for (int i = 0; i < f->DBGrid2->rowCount(); ++i)
                debitos << f->DBGrid2->item(i, 4)->text();
            QCOMPARE(debitos.count(QStringLiteral("400")), 1);
        }
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // F12 on the credit the screen lists, the other station paying it (or deleting its payment) before or
    // after the screen's list was read. A credit is paid once: paid since the list was read, the screen's
    // payment is refused as another station's work (and the list read again); paid when it was read, the
    // screen says it is paid; its payment deleted, it is paid again. The account expected is worked out
    // from the sequence: the credit of 1.000,00, the commission payment of 500,00 and one debit of
    // 1.000,00 for each payment that stands.
    void pagamentoDoCredito_data() {
        QTest::addColumn<QStringList>("antes");  // the other station's operations before the screen lists
        QTest::addColumn<QStringList>("depois"); // and after
        QTest::newRow("nada") << QStringList() << QStringList();
        QTest::newRow("paga depois da lista") << QStringList() << QStringList{"paga"};
        QTest::newRow("paga antes da lista") << QStringList{"paga"} << QStringList();
        QTest::newRow("paga e exclui antes da lista") << QStringList{"paga", "excluipago"} << QStringList();
        QTest::newRow("paga antes, exclui depois") << QStringList{"paga"} << QStringList{"excluipago"};
    }
    void pagamentoDoCredito() {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        junho();
        const int credito = conta("SELECT codigo FROM conta_produtor WHERE credito = 1000");
        // The sequence, as the account should hold it: is the credit paid, has it changed since the list.
        bool pago = false, mudouDepoisDaLista = false;
        const auto outra = [&](const QString& op, bool depoisDaLista) {
            QStringList a{op, QString::number(m_joao), QString::number(credito)};
            if (op == QLatin1String("paga"))
                a << QStringLiteral("12/06/2024");
            QCOMPARE(EstacaoDeTeste::executa(a), 0);
            pago = op == QLatin1String("paga");
            mudouDepoisDaLista = mudouDepoisDaLista || depoisDaLista;
        };
        for (const QString& op : antes)
            outra(op, false);
        RoteiroTeste roteiro;
        auto f = abreNoLancamento(credito);
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        for (const QString& op : depois)
            outra(op, true);
        roteiro.respondeTexto(QStringLiteral("15/06/2024"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QString esperado;
        if (mudouDepoisDaLista)
            esperado = QStringLiteral("O lançamento Pgto Com. Parc. 1 de 05/06/2024 foi alterado em outra "
                                      "estação: consulte-o de novo.");
        else if (pago)
            esperado = QStringLiteral("O crédito Pgto Com. Parc. 1 de 05/06/2024 já está pago.");
        else
            pago = true;
        // A credit changed or paid since is told before the payment date is asked: the refusal is the one
        // box shown (the date's prompt is the one box of a payment written).
        QCOMPARE(roteiro.quantidade(), 1);
        if (!esperado.isEmpty())
            QCOMPARE(roteiro.ultimoTexto(), esperado);
        const int debitos = pago ? 1 : 0;
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 1000 AND historico = "
                       "'Pgto Com. Parc. 1'"),
                 debitos);
        QCOMPARE(conta("SELECT CAST(ROUND(SUM(COALESCE(credito, 0) - COALESCE(debito, 0)) * 100) AS SIGNED) "
                       "FROM conta_produtor WHERE vendedor = ?",
                       {m_joao}),
                 100000 - 50000 - debitos * 100000);
        // The screen shows the account as stored now: a payment of the credit asked for again is written
        // only when the credit is unpaid.
        QCOMPARE(f->linhas().size(), 2 + debitos);
        for (int i = 0; i < f->linhas().size(); ++i)
            if (f->linhas().at(i).value(QStringLiteral("codigo")).toInt() == credito)
                f->DBGrid1->setCurrentCell(i, 0);
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        roteiro.limpa();
        roteiro.respondeTexto(QStringLiteral("16/06/2024"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.quantidade(), 1);
        if (pago)
            QCOMPARE(roteiro.ultimoTexto(),
                     QStringLiteral("O crédito Pgto Com. Parc. 1 de 05/06/2024 já está pago."));
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE debito = 1000"), 1);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // Excluir (or the raw grid's delete) of the credit the screen lists unpaid, the other station having
    // paid it with F12 since: refused as another station's work, nothing written, the other station's
    // debit still paying the credit. Paid by nobody, the credit goes. The account expected is worked out
    // from the sequence: the credit of 1.000,00 and the commission payment of 500,00, the debit of
    // 1.000,00 when paid, the credit gone when deleted.
    void exclusaoDoCreditoPagoDepoisDaLista_data() {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<bool>("paga");
        QTest::newRow("exclui") << "exclui" << false;
        QTest::newRow("grade bruta") << "bruto" << false;
        QTest::newRow("paga depois da lista, exclui") << "exclui" << true;
        QTest::newRow("paga depois da lista, grade bruta") << "bruto" << true;
    }
    void exclusaoDoCreditoPagoDepoisDaLista() {
        QFETCH(QString, tela);
        QFETCH(bool, paga);
        junho();
        const int credito = conta("SELECT codigo FROM conta_produtor WHERE credito = 1000");
        RoteiroTeste roteiro;
        auto f = abreNoLancamento(credito);
        QCOMPARE(f->edvalor->text(), QStringLiteral("1.000,00"));
        if (tela == QLatin1String("bruto"))
            mostraBrutos(*f, QStringLiteral("05/06/2024"), QStringLiteral("Pgto Com. Parc. 1"));
        int saldo = 100000 - 50000;
        if (paga) {
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("paga"), QString::number(m_joao),
                                              QString::number(credito), QStringLiteral("12/06/2024")}),
                     0);
            saldo -= 100000;
        }
        comando(*f, roteiro, tela, QString());
        if (paga) {
            QCOMPARE(
                roteiro.textos(),
                (QStringList{QStringLiteral("Deseja excluir o registro?"),
                             QStringLiteral("O lançamento Pgto Com. Parc. 1 de 05/06/2024 foi alterado em "
                                            "outra estação: consulte-o de novo.")}));
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
            // The other station's payment stands: its debit, and its key naming the credit.
            QCOMPARE(conta("SELECT COUNT(*) FROM pagamento_credito K JOIN conta_produtor D ON D.codigo = "
                           "K.debito WHERE K.credito = ? AND D.debito = 1000",
                           {credito}),
                     1);
        } else {
            QCOMPARE(roteiro.quantidade(), 1);
            saldo -= 100000;
            QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE codigo = ?", {credito}), 0);
        }
        QCOMPARE(conta("SELECT CAST(ROUND(SUM(COALESCE(credito, 0) - COALESCE(debito, 0)) * 100) AS SIGNED) "
                       "FROM conta_produtor WHERE vendedor = ?",
                       {m_joao}),
                 saldo);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoConta, [](int n, char** a) {
        TstContaEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_contaestacoes.moc"
