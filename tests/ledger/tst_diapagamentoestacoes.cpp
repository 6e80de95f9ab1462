#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/core/FluxoCaixa.h"
#include "ui/ConvencoesDados.h"

#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextStream>

// A payment day paid before the run kept its keys, undone (Del on the bank account's row of the cash-flow
// screen) or its payment's amount changed (F3 on the producer account) while another station saves an
// advance for that producer and day. The other stations are processes of their own (this executable
// started with "--estacao"), each with its own connection; a connection of the test holds a row the undo
// or the change must wait for, so that the advance commits while they run, after their first reads.
namespace {

const QDate kDiaPago(2024, 6, 10);
const QString kBanco = QStringLiteral("CBP");

// The payment run of kDiaPago for producer `vendedor`, over June up to that day.
void pagaDia(int vendedor, const QString& operador) {
    FiltroPagamento filtro;
    filtro.inicio = QDate(2024, 6, 1);
    filtro.fim = kDiaPago;
    filtro.vendedor = vendedor;
    PostaPagamento(CalculaPagamento(filtro), filtro, kDiaPago, operador);
}

// The other station, one operation:
//   adiantamento VENDEDOR VALOR HISTORICO   an advance of that day paid by transfer from the bank account
//   desfaz                                  Del on the bank account's row of that day
//   debito COD VALOR                        F3: the amount of the payment entry COD changed
//   paga VENDEDOR                           the payment run of that day for that producer
//   desfaz-listado OPERADOR                 Del on the bank account's row of that day, from a list read
//                                           first, by OPERADOR
int estacaoDiaPagamento(const QStringList& a) {
    const QString op = a.value(0);
    const QString operador = QStringLiteral("OUTRA");
    try {
        if (op == QLatin1String("adiantamento")) {
            EntradaContaProdutor e;
            e.data = kDiaPago;
            e.vendedor = a.value(1).toInt();
            e.nomeSegurado = QStringLiteral("PEDRO ALVES");
            e.valor = a.value(2);
            e.historico = a.value(3);
            e.pagamento = QStringLiteral("TRANSFERÊNCIA");
            e.conta = kBanco;
            GravaLancamentoConta(e, operador);
        } else if (op == QLatin1String("desfaz")) {
            DesfazDiaPagamento(kBanco, kDiaPago, operador);
        } else if (op == QLatin1String("desfaz-listado")) {
            FiltroFluxoCaixa filtro;
            filtro.inicio = kDiaPago;
            filtro.fim = kDiaPago;
            filtro.conta = kBanco;
            const ConsultaSql lista = SqlFluxoCaixa(filtro);
            QSqlQuery q = Sql::executa(lista.texto, lista.valores);
            if (!q.next())
                return 1;
            DesfazDiaPagamento(kBanco, kDiaPago, a.value(1), DiaPagamentoListado(q.record()));
        } else if (op == QLatin1String("paga")) {
            pagaDia(a.value(1).toInt(), operador);
        } else if (op == QLatin1String("debito")) {
            const int codigo = a.value(1).toInt();
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT * FROM conta_produtor WHERE codigo = ?"), {codigo});
            const QList<QVariantMap> listado = Sql::mapas(q);
            if (listado.isEmpty())
                return 1;
            if (!AlteraDebitoPagamento(codigo, LancamentoContaCarregado(listado.first()), a.value(2),
                                       operador))
                return 1;
        } else {
            return 1;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// A station started; termina() waits for its end and gives its exit code (-1 when it did not end well).
class EstacaoEmCurso {
public:
    explicit EstacaoEmCurso(const QStringList& operacao) {
        m_processo.start(QCoreApplication::applicationFilePath(),
                         QStringList{QStringLiteral("--estacao")} + operacao);
    }
    ~EstacaoEmCurso() {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }
    // Whether it ended (seen only when asked: the test runs no event loop).
    bool terminou() { return m_processo.state() == QProcess::NotRunning || m_processo.waitForFinished(1); }
    int termina() {
        if ((m_processo.state() != QProcess::NotRunning && !m_processo.waitForFinished(120000)) ||
            m_processo.exitStatus() != QProcess::NormalExit)
            return -1;
        m_erros = QString::fromUtf8(m_processo.readAllStandardError());
        if (m_processo.exitCode() != 0)
            qWarning("estação: %s", qPrintable(m_erros));
        return m_processo.exitCode();
    }
    // What the station wrote on its error output, once it ended.
    const QString& erros() const { return m_erros; }

private:
    QProcess m_processo;
    QString m_erros;
};

// Rows read FOR UPDATE by a connection of the test, in a transaction of its own at REPEATABLE READ
// (whatever the server's default: the range read is held with its rows), until solta(): a station whose
// statement needs them waits there, inside its own transaction.
class LinhasRetidas {
public:
    LinhasRetidas(const QString& nome, const QString& consulta, const QVariantList& valores) : m_nome(nome) {
        m_db = QSqlDatabase::cloneDatabase(dm().conexao(), m_nome);
        if (!m_db.open())
            return;
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ")) ||
            !q.exec(QStringLiteral("START TRANSACTION"))) {
            m_db.close();
            return;
        }
        q.prepare(consulta);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec())
            m_db.close();
    }
    ~LinhasRetidas() {
        solta();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool retidas() const { return m_db.isOpen(); }
    void solta() {
        if (!m_db.isOpen())
            return;
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_db.close();
    }

private:
    QString m_nome;
    QSqlDatabase m_db;
};

// The financial movements matching `condicao`.
class MovimentosRetidos : public LinhasRetidas {
public:
    MovimentosRetidos(const QString& condicao, const QVariantList& valores)
        : LinhasRetidas(QStringLiteral("retidos"),
                        QStringLiteral("SELECT codigo FROM financeiro WHERE ") + condicao +
                            QStringLiteral(" FOR UPDATE"),
                        valores) {}
};

// The audit rows of operator `operador`: an audit row of that operator waits (a slow server's audit
// write), and one of an operator after the next one there goes through.
class RastroRetido : public LinhasRetidas {
public:
    explicit RastroRetido(const QString& operador)
        : LinhasRetidas(QStringLiteral("rastro-retido"),
                        QStringLiteral("SELECT codigo FROM rastro FORCE INDEX (ix_rastro_operador) "
                                       "WHERE operador = ? FOR UPDATE"),
                        {operador}) {}
};

// Waits until `quantas` transactions of this database wait for a row lock; false after a minute.
int travados() {
    return conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX T "
                                "JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id "
                                "WHERE P.DB = DATABASE() AND T.trx_state = 'LOCK WAIT'"));
}

bool esperaTravados(int quantas) {
    return esperaNoServidor([quantas] { return travados() >= quantas; });
}

// What each operation of the sequence posted: the producer's account ("produtor") and the bank account,
// in centavos, each line with the operation that posted it.
struct LivroDoDia {
    struct Linha {
        QString conta;
        qint64 centavos;
        QString origem;
    };
    QList<Linha> linhas;
    void lanca(const QString& conta, qint64 centavos, const QString& origem) {
        linhas.append({conta, centavos, origem});
    }
    void desfaz(const QString& origem) {
        linhas.erase(
            std::remove_if(linhas.begin(), linhas.end(), [&](const Linha& l) { return l.origem == origem; }),
            linhas.end());
    }
    void muda(const QString& origem, qint64 centavos) {
        for (Linha& l : linhas)
            if (l.origem == origem)
                l.centavos = centavos;
    }
    QStringList saldos() const {
        QMap<QString, qint64> s;
        for (const Linha& l : linhas)
            s[l.conta] += l.centavos;
        QStringList r;
        for (auto i = s.constBegin(); i != s.constEnd(); ++i)
            r << i.key() + QLatin1Char(' ') + QString::number(i.value());
        return r;
    }
};

// The balances as stored: the bank account and the producer's account.
QStringList saldosDoDia(int vendedor) {
    QMap<QString, qint64> s;
    s[kBanco] = Sql::valor(QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(COALESCE(credito, 0) - "
                                          "COALESCE(debito, 0)), 0) * 100) AS SIGNED) FROM financeiro "
                                          "WHERE conta = ?"),
                           {kBanco})
                    .toLongLong();
    s[QStringLiteral("produtor")] =
        Sql::valor(QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(COALESCE(credito, 0) - COALESCE(debito, "
                                  "0)), 0) * 100) AS SIGNED) FROM conta_produtor WHERE vendedor = ?"),
                   {vendedor})
            .toLongLong();
    QStringList r;
    for (auto i = s.constBegin(); i != s.constEnd(); ++i)
        r << i.key() + QLatin1Char(' ') + QString::number(i.value());
    return r;
}

} // namespace

class TstDiaPagamentoEstacoes : public QObject {
    Q_OBJECT

    int m_pedro = 0, m_maria = 0, m_lancamento = 0, m_movimento = 0;

    // The bank account and each producer's account as stored, in centavos.
    QStringList saldosDosDois() const {
        QMap<QString, qint64> s;
        const auto soma = [](const QString& sql, const QVariantList& valores) {
            return Sql::valor(QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(COALESCE(credito, 0) - "
                                             "COALESCE(debito, 0)), 0) * 100) AS SIGNED) FROM ") +
                                  sql,
                              valores)
                .toLongLong();
        };
        s[kBanco] = soma(QStringLiteral("financeiro WHERE conta = ?"), {kBanco});
        s[QStringLiteral("pedro")] = soma(QStringLiteral("conta_produtor WHERE vendedor = ?"), {m_pedro});
        s[QStringLiteral("maria")] = soma(QStringLiteral("conta_produtor WHERE vendedor = ?"), {m_maria});
        QStringList r;
        for (auto i = s.constBegin(); i != s.constEnd(); ++i)
            r << i.key() + QLatin1Char(' ') + QString::number(i.value());
        return r;
    }

    // A credit of 500,00 on the 5th, paid by the run on the 10th from the bank account, as a day paid
    // before the run kept its keys: the run's key removed.
    void diaPagoAntesDaChave(LivroDoDia& livro) {
        for (const char* t : {"pagamento_produtor", "lancamento_pagamento", "conta_produtor", "financeiro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                           "historico, credito, corretora) VALUES (0, '2024-06-05', 0, 0, ?, "
                           "'Pgto Com. Parc. 1', 500, 1)"),
            {m_pedro});
        livro.lanca(QStringLiteral("produtor"), 50000, QStringLiteral("crédito"));
        FiltroPagamento filtro;
        filtro.inicio = QDate(2024, 6, 1);
        filtro.fim = kDiaPago;
        PostaPagamento(CalculaPagamento(filtro), filtro, kDiaPago, QStringLiteral("ANA"));
        livro.lanca(QStringLiteral("produtor"), -50000, QStringLiteral("pagamento"));
        livro.lanca(kBanco, -50000, QStringLiteral("pagamento"));
        Sql::executa(QStringLiteral("DELETE FROM pagamento_produtor"));
        m_lancamento = conta(QStringLiteral("SELECT codigo FROM conta_produtor WHERE historico = 'Pagto de "
                                            "Comissão'"));
        m_movimento = conta(QStringLiteral("SELECT codigo FROM financeiro WHERE conta = ?"), {kBanco});
        QVERIFY(m_lancamento > 0);
        QVERIFY(m_movimento > 0);
    }
    // The advance's entry and bank movement, each still named by the advance's key: "historico debito".
    static QStringList adiantamentoGuardado() {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT C.historico, CAST(ROUND(C.debito * 100) AS SIGNED), CAST(ROUND(F.debito * "
                           "100) AS SIGNED) "
                           "FROM lancamento_pagamento K JOIN conta_produtor C ON C.codigo = K.lancamento "
                           "JOIN financeiro F ON F.codigo = K.movimento"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                     q.value(2).toString();
        return r;
    }

    // Pedro's credit of 500,00 and Maria's of 300,00, and the day's run that paid Pedro alone (the bank
    // debited 500,00), on tables emptied first: the ledger of that sequence.
    LivroDoDia diaComPedroPago() {
        for (const char* t : {"pagamento_produtor", "lancamento_pagamento", "conta_produtor", "financeiro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        LivroDoDia livro;
        Sql::executa(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                           "historico, credito, corretora) VALUES (0, '2024-06-05', 0, 0, ?, "
                           "'Pgto Com. Parc. 1', 500, 1), (0, '2024-06-05', 0, 0, ?, 'Pgto Com. Parc. 1', "
                           "300, 1)"),
            {m_pedro, m_maria});
        livro.lanca(kBanco, 0, QStringLiteral("abertura"));
        livro.lanca(QStringLiteral("pedro"), 50000, QStringLiteral("créditos"));
        livro.lanca(QStringLiteral("maria"), 30000, QStringLiteral("créditos"));
        pagaDia(m_pedro, QStringLiteral("ANA"));
        livro.lanca(QStringLiteral("pedro"), -50000, QStringLiteral("pagamento de pedro"));
        livro.lanca(kBanco, -50000, QStringLiteral("pagamento de pedro"));
        return livro;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO PAGTOS')"));
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = 'CBP'"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', "
                                    "'PEDRO ALVES', 'PEDRO', 'VENDEDOR')"));
        m_pedro = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES ('F', "
                                    "'MARIA SOUZA', 'MARIA', 'VENDEDOR')"));
        m_maria = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The advance's station has written its entry and waits to write its bank movement; the undo, having
    // read, waits for that entry; the advance then commits. The undo takes the run's entry and movement
    // and nothing of the advance, also when the clerk typed the payment's description as its history.
    void desfazComAdiantamentoNoMeio_data() {
        QTest::addColumn<QString>("historico");
        QTest::newRow("adiantamento") << "ADIANTAMENTO";
        QTest::newRow("adiantamento com a descrição do pagamento") << "Pagto de Comissão";
    }
    void desfazComAdiantamentoNoMeio() {
        QFETCH(QString, historico);
        LivroDoDia livro;
        diaPagoAntesDaChave(livro);
        QCOMPARE(saldosDoDia(m_pedro), livro.saldos());

        // Every movement written from now on waits for the held end of the movements.
        MovimentosRetidos retidos(QStringLiteral("codigo > ?"), {m_movimento});
        QVERIFY(retidos.retidas());
        EstacaoEmCurso adiantamento(
            {QStringLiteral("adiantamento"), QString::number(m_pedro), QStringLiteral("200,00"), historico});
        QVERIFY(esperaTravados(1));
        EstacaoEmCurso desfaz({QStringLiteral("desfaz")});
        QVERIFY(esperaTravados(2));
        retidos.solta();
        QCOMPARE(adiantamento.termina(), 0);
        QCOMPARE(desfaz.termina(), 0);

        livro.lanca(QStringLiteral("produtor"), -20000, QStringLiteral("adiantamento"));
        livro.lanca(kBanco, -20000, QStringLiteral("adiantamento"));
        livro.desfaz(QStringLiteral("pagamento"));
        QCOMPARE(saldosDoDia(m_pedro), livro.saldos());
        QCOMPARE(adiantamentoGuardado(), QStringList{historico + QStringLiteral(" 20000 20000")});
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE codigo = ?"), {m_lancamento}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE codigo = ?"), {m_movimento}), 0);
    }

    // Del on the bank row of a payment day, from a list read before the other station paid another
    // producer that day, or undid the day: refused with the rule's wording, nothing written, the other
    // station's run (or undo) as it left it; the list is then read again, and Del on it undoes the day as
    // stored now. From a list that shows the day as it is, the day's run is undone. Each account is
    // compared with what the sequence of runs and undos leaves in it.
    void desfazDaListaMostrada_data() {
        QTest::addColumn<QString>("outra");
        QTest::newRow("nada") << "";
        QTest::newRow("outro produtor pago depois da lista") << "paga";
        QTest::newRow("dia desfeito depois da lista") << "desfaz";
    }
    void desfazDaListaMostrada() {
        QFETCH(QString, outra);
        LivroDoDia livro = diaComPedroPago();
        const int movimentoPedro =
            conta(QStringLiteral("SELECT codigo FROM financeiro WHERE conta = ?"), {kBanco});

        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmFinanceiro>(nullptr, ctx);
        f->medatainicial->setText(QStringLiteral("01/06/2024"));
        f->medatafinal->setText(QStringLiteral("30/06/2024"));
        f->btfiltrar->click();
        const auto delNaLinha = [&](int movimento) {
            int linha = -1;
            for (int i = 0; i < f->financeiro()->rowCount(); ++i)
                if (f->financeiro()->valor(i, QStringLiteral("codigo")).toInt() == movimento)
                    linha = i;
            QVERIFY(linha >= 0);
            PosicionaLinha(f->DBGrid1, linha);
            f->DBGrid1->setFocus();
            roteiro.responde(Mensagens::Sim);
            QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
        };
        const QString pergunta = QStringLiteral("Deseja excluir o(s) registro(s)?");

        if (outra == QLatin1String("paga")) {
            QCOMPARE(EstacaoDeTeste::executa({outra, QString::number(m_maria)}), 0);
            livro.lanca(QStringLiteral("maria"), -30000, QStringLiteral("pagamento de maria"));
            livro.lanca(kBanco, -30000, QStringLiteral("pagamento de maria"));
        } else if (outra == QLatin1String("desfaz")) {
            QCOMPARE(EstacaoDeTeste::executa({outra}), 0);
            livro.desfaz(QStringLiteral("pagamento de pedro"));
        }
        delNaLinha(movimentoPedro);
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{pergunta});
            livro.desfaz(QStringLiteral("pagamento de pedro"));
            QCOMPARE(saldosDosDois(), livro.saldos());
            return;
        }
        QCOMPARE(roteiro.textos(),
                 (QStringList{pergunta, QStringLiteral("O pagamento de comissões de 10/06/2024 foi alterado "
                                                       "em outra estação: consulte-o de novo.")}));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA' AND operacao = 'E'")),
            0);
        QCOMPARE(saldosDosDois(), livro.saldos());
        roteiro.limpa();
        // The list read again shows the day as stored: undone, its bank row is gone; paid to both, Del
        // undoes both.
        const QStringList listados = [&] {
            QStringList c;
            for (int i = 0; i < f->financeiro()->rowCount(); ++i)
                c << f->financeiro()->valor(i, QStringLiteral("codigo")).toString();
            return c;
        }();
        QCOMPARE(listados.contains(QString::number(movimentoPedro)), outra == QLatin1String("paga"));
        if (outra == QLatin1String("paga")) {
            delNaLinha(movimentoPedro);
            QCOMPARE(roteiro.textos(), QStringList{pergunta});
            livro.desfaz(QStringLiteral("pagamento de pedro"));
            livro.desfaz(QStringLiteral("pagamento de maria"));
        }
        QCOMPARE(saldosDosDois(), livro.saldos());
    }

    // Del on the bank row of a payment day that showed Pedro's run, the undo's audit row slowed (held by
    // a third session) after its check, while another station pays Maria that day: the undo takes Pedro's
    // run and nothing of Maria's, which is paid when her run ends, whatever the server's default isolation
    // level. The control: nobody else writes meanwhile.
    void desfazComOutroProdutorPagoNoMeio_data() {
        QTest::addColumn<bool>("pagaMaria");
        QTest::newRow("outro produtor pago durante a exclusão") << true;
        QTest::newRow("ninguém mais") << false;
    }
    void desfazComOutroProdutorPagoNoMeio() {
        QFETCH(bool, pagaMaria);
        LivroDoDia livro = diaComPedroPago();
        // An audit row of an operator between the undo's ("DESFAZ") and the run's ("OUTRA"): the range
        // held ends there.
        Sql::executa(QStringLiteral("INSERT INTO rastro (data, hora, operador, operacao, rotina, historico) "
                                    "VALUES (CURDATE(), '08:00:00', 'MEIO', 'I', 'LOGIN', 'MEIO')"));

        RastroRetido retido(QStringLiteral("DESFAZ"));
        QVERIFY(retido.retidas());
        EstacaoEmCurso desfaz({QStringLiteral("desfaz-listado"), QStringLiteral("DESFAZ")});
        QVERIFY(esperaTravados(1));
        if (pagaMaria) {
            // Maria's run ends, or waits for what the undo's check holds.
            EstacaoEmCurso paga({QStringLiteral("paga"), QString::number(m_maria)});
            esperaNoServidor([&] { return paga.terminou() || travados() >= 2; });
            retido.solta();
            // The undo takes Pedro's run; or, when the server gave it up in a deadlock with Maria's run
            // (the plan of a locking read depends on the table's statistics), its second try finds the day
            // changed since the list and is refused, undoing nothing. Either way Maria's run stays.
            const int desfeito = desfaz.termina();
            QCOMPARE(paga.termina(), 0);
            livro.lanca(QStringLiteral("maria"), -30000, QStringLiteral("pagamento de maria"));
            livro.lanca(kBanco, -30000, QStringLiteral("pagamento de maria"));
            if (desfeito == 0)
                livro.desfaz(QStringLiteral("pagamento de pedro"));
            else
                QVERIFY2(desfaz.erros().contains(MensagemDiaPagamentoAlterado(kDiaPago)),
                         qPrintable(desfaz.erros()));
        } else {
            retido.solta();
            QCOMPARE(desfaz.termina(), 0);
            livro.desfaz(QStringLiteral("pagamento de pedro"));
        }
        QCOMPARE(saldosDosDois(), livro.saldos());
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM pagamento_produtor WHERE vendedor = ?"), {m_maria}),
            pagaMaria ? 1 : 0);
    }

    // F3 on the run's payment waits, having read, for the run's movement the test holds; meanwhile the
    // advance of the same amount, same day and same description commits. The change takes the run's entry
    // and movement, and the advance keeps its amount.
    void alteraDebitoComAdiantamentoNoMeio() {
        LivroDoDia livro;
        diaPagoAntesDaChave(livro);

        MovimentosRetidos retidos(QStringLiteral("codigo = ?"), {m_movimento});
        QVERIFY(retidos.retidas());
        EstacaoEmCurso debito(
            {QStringLiteral("debito"), QString::number(m_lancamento), QStringLiteral("450,00")});
        QVERIFY(esperaTravados(1));
        EstacaoEmCurso adiantamento({QStringLiteral("adiantamento"), QString::number(m_pedro),
                                     QStringLiteral("500,00"), QStringLiteral("ADIANTAMENTO")});
        QCOMPARE(adiantamento.termina(), 0);
        retidos.solta();
        QCOMPARE(debito.termina(), 0);

        livro.lanca(QStringLiteral("produtor"), -50000, QStringLiteral("adiantamento"));
        livro.lanca(kBanco, -50000, QStringLiteral("adiantamento"));
        livro.muda(QStringLiteral("pagamento"), -45000);
        QCOMPARE(saldosDoDia(m_pedro), livro.saldos());
        QCOMPARE(adiantamentoGuardado(), QStringList{QStringLiteral("ADIANTAMENTO 50000 50000")});
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CAST(ROUND(debito * 100) AS SIGNED) FROM financeiro "
                                           "WHERE codigo = ?"),
                            {m_movimento})
                     .toLongLong(),
                 qint64(45000));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoDiaPagamento, [](int n, char** a) {
        TstDiaPagamentoEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_diapagamentoestacoes.moc"
