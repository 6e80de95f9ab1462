#include "EstacaoDeTeste.h"
#include "Largada.h"
#include "TestSupport.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"
#include "finance/RegistrosZero.h"
#include "ledger/core/FluxoCaixa.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

// A producer's entry is paid once, whatever the order of the payment runs, F12, F5 (its date changed),
// the undo of a payment day and the deletes: each sequence's payments and account are worked out by a
// small model of the rule (an entry settled by a payment is paid by no other; a run pays the entries of
// its period no payment settled; an undo or a payment's delete gives back what it settled), never read
// from what the program wrote. Beside it: the entries of a deleted proposal, insurer or insured person
// still paid, F2 refusing a proposal that is gone, the run's premium counting a policy once, F12 racing
// the run's posting at another station, and an existing database's earlier payments taken by the update.
namespace {

const QString kOperadorUnico = QStringLiteral("ANA");

// A date "dd/MM" of 2024.
QDate diaUnico(const QString& texto) {
    return QDate::fromString(texto + QStringLiteral("/2024"), QStringLiteral("dd/MM/yyyy"));
}

// The producer-account entries of producer `vendedor`, credits less debits, in centavos.
qint64 saldoUnico(int vendedor) {
    return Sql::valor(QStringLiteral("SELECT COALESCE(SUM(ROUND(COALESCE(credito, 0) * 100) - "
                                     "ROUND(COALESCE(debito, 0) * 100)), 0) FROM conta_produtor "
                                     "WHERE vendedor = ?"),
                      {vendedor})
        .toLongLong();
}

// Every payment whose debit is not the credits less the debits of the entries it settled: "debit code
// (payment) (settled)". Empty when every payment is exactly what it settled.
QStringList pagamentosDiferentes() {
    QSqlQuery q = Sql::executa(QStringLiteral(
        "SELECT Q.pagamento, SUM(IF(Q.lancamento = Q.pagamento, 0, ROUND(COALESCE(C.credito, 0) * 100) - "
        "ROUND(COALESCE(C.debito, 0) * 100))), MAX(IF(Q.lancamento = Q.pagamento, "
        "ROUND(COALESCE(C.debito, 0) * 100), NULL)) FROM lancamento_quitado Q JOIN conta_produtor C ON "
        "C.codigo = Q.lancamento GROUP BY Q.pagamento HAVING SUM(IF(Q.lancamento = Q.pagamento, 0, "
        "ROUND(COALESCE(C.credito, 0) * 100) - ROUND(COALESCE(C.debito, 0) * 100))) <> "
        "COALESCE(MAX(IF(Q.lancamento = Q.pagamento, ROUND(COALESCE(C.debito, 0) * 100), NULL)), -1)"));
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1 (%2) (%3)")
                 .arg(q.value(0).toInt())
                 .arg(q.value(2).toLongLong())
                 .arg(q.value(1).toLongLong());
    return r;
}

// The rule, step by step, over named entries: what each run pays, which F12 and deletes are refused,
// and what settles what.
class ModeloPagamento {
public:
    struct Lancamento {
        QDate data;
        qint64 centavos = 0; // credit above 0, debit below
        QString historico;   // the credits' and advances' own
        QString pagamento;   // "run" or "f12" for a payment's own debit, else empty
        QString quitadoPor;  // the payment that settled it
        bool existe = true;
    };
    QMap<QString, Lancamento> lancamentos;
    QStringList ordem; // names in the order written

    void lanca(const QString& nome, const QDate& data, qint64 centavos, const QString& historico) {
        lancamentos.insert(nome, {data, centavos, historico, QString(), QString(), true});
        ordem << nome;
    }
    static QString nomeDaRodada(const QDate& data) { return QStringLiteral("pag ") + data.toString("dd/MM"); }
    static QString nomeDoF12(const QString& credito) { return QStringLiteral("f12 ") + credito; }

    // The run of `inicio`..`fim` paid on `data`: the amount paid; -1 when the day was paid already, -2
    // when nothing of the period is unpaid (the producer is not in the run).
    qint64 roda(const QDate& inicio, const QDate& fim, const QDate& data) {
        const QString nome = nomeDaRodada(data);
        if (lancamentos.contains(nome) && lancamentos.value(nome).existe)
            return -1;
        QStringList tomados;
        qint64 liquido = 0;
        for (const QString& n : ordem) {
            const Lancamento& l = lancamentos[n];
            if (l.existe && l.pagamento.isEmpty() && l.quitadoPor.isEmpty() && l.data >= inicio &&
                l.data <= fim) {
                tomados << n;
                liquido += l.centavos;
            }
        }
        if (tomados.isEmpty())
            return -2;
        const qint64 pago = std::max<qint64>(0, liquido);
        lanca(nome, data, -pago, QString());
        lancamentos[nome].pagamento = QStringLiteral("run");
        lancamentos[nome].quitadoPor = nome;
        if (liquido >= 0)
            for (const QString& n : tomados)
                lancamentos[n].quitadoPor = nome;
        return pago;
    }
    // F12 on credit `credito` dated `data`: the refusal's text, empty when paid.
    QString f12(const QString& credito, const QDate& data) {
        const Lancamento c = lancamentos.value(credito);
        if (!c.quitadoPor.isEmpty())
            return QStringLiteral("O crédito %1 de %2 já está pago.")
                .arg(c.historico, c.data.toString(QStringLiteral("dd/MM/yyyy")));
        const QString nome = nomeDoF12(credito);
        lanca(nome, data, -c.centavos, c.historico);
        lancamentos[nome].pagamento = QStringLiteral("f12");
        lancamentos[nome].quitadoPor = nome;
        lancamentos[credito].quitadoPor = nome;
        return QString();
    }
    void f5(const QString& nome, const QDate& data) { lancamentos[nome].data = data; }
    // The delete of entry `nome` from the account screen: the refusal's text, empty when deleted.
    QString exclui(const QString& nome) {
        Lancamento& l = lancamentos[nome];
        const QString por = l.quitadoPor;
        if (!por.isEmpty() && por != nome && lancamentos.value(por).pagamento == QLatin1String("run"))
            return QStringLiteral(
                       "O lançamento %1 de %2 entrou no pagamento de comissões de %3: desfaça esse "
                       "pagamento antes de excluí-lo.")
                .arg(l.historico, l.data.toString(QStringLiteral("dd/MM/yyyy")),
                     lancamentos.value(por).data.toString(QStringLiteral("dd/MM/yyyy")));
        // A credit F12 paid: its debit pays nothing any more.
        if (!por.isEmpty() && por != nome)
            libera(por);
        if (!l.pagamento.isEmpty())
            libera(nome);
        lancamentos[nome].existe = false;
        lancamentos[nome].quitadoPor.clear();
        return QString();
    }
    // The undo of the payment day `data`: the run's debit goes, what it settled is unpaid again.
    void desfaz(const QDate& data) {
        const QString nome = nomeDaRodada(data);
        if (!lancamentos.contains(nome))
            return;
        libera(nome);
        lancamentos[nome].existe = false;
    }
    // The payments standing (their debits, in centavos).
    qint64 pago() const {
        qint64 t = 0;
        for (const Lancamento& l : lancamentos)
            if (l.existe && !l.pagamento.isEmpty())
                t -= l.centavos;
        return t;
    }
    qint64 saldo() const {
        qint64 t = 0;
        for (const Lancamento& l : lancamentos)
            if (l.existe)
                t += l.centavos;
        return t;
    }

private:
    // Payment `nome` pays nothing any more: what it settled is unpaid, and its debit an ordinary debit.
    void libera(const QString& nome) {
        for (Lancamento& l : lancamentos)
            if (l.quitadoPor == nome)
                l.quitadoPor.clear();
        lancamentos[nome].pagamento.clear();
    }
};

// The station of the race of F12 with the run's posting, one producer per round (codes given):
//   f12 V1,V2,...    for each round, the producer's credit of 700,00 as listed, then F12 dated 15/07 at
//                    the gate: paid, or refused as paid
//   posta V1,V2,...  for each round, the run of 01/07..10/07 of that producer calculated, then its posting
//                    dated 15/07 at the gate
int estacaoPagamentoUnico(const QStringList& a) {
    const QString papel = a.value(0);
    const QStringList produtores = a.value(1).split(QLatin1Char(','));
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    for (int i = 0; i < produtores.size(); ++i) {
        const int vendedor = produtores.at(i).toInt();
        // Now one, now the other a moment later, so that the rounds meet both orders.
        const auto partida = [&] {
            Largada::chega(papel, i);
            static const unsigned long atrasos[] = {0, 2000, 20000, 60000};
            if ((i % 2 == 0) == (papel == QLatin1String("f12")))
                QThread::usleep(atrasos[(i / 2) % 4]);
        };
        if (papel == QLatin1String("f12")) {
            const int credito =
                Sql::valor(QStringLiteral("SELECT codigo FROM conta_produtor WHERE vendedor = ? "
                                          "AND credito = 700"),
                           {vendedor})
                    .toInt();
            QSqlQuery q = Sql::executa(
                QStringLiteral("SELECT C.*, (SELECT K.debito FROM pagamento_credito K WHERE K.credito = "
                               "C.codigo) AS pagopor FROM conta_produtor C WHERE C.codigo = ?"),
                {credito});
            const RegistroCarregado listado = LancamentoContaCarregado(Sql::mapas(q).value(0));
            partida();
            try {
                PagaCreditoConta(credito, listado, QStringLiteral("15/07/2024"), kOperadorUnico);
            } catch (const ErroEntradaConta& e) {
                if (!e.texto().endsWith(QStringLiteral("já está pago.")))
                    throw;
            }
        } else {
            FiltroPagamento f;
            f.inicio = diaUnico(QStringLiteral("01/07"));
            f.fim = diaUnico(QStringLiteral("10/07"));
            f.vendedor = vendedor;
            const QList<ProdutorPagamento> calculados = CalculaPagamento(f);
            partida();
            PostaPagamento(calculados, f, diaUnico(QStringLiteral("15/07")), kOperadorUnico);
        }
    }
    return 0;
}

} // namespace

class TstPagamentoUnico : public QObject {
    Q_OBJECT

    int m_alfa = 0, m_beta = 0, m_segurado = 0;

    int produtor(const QString& nome) {
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, empresa) "
                                    "VALUES ('F', ?, ?, 'VENDEDOR', 1)"),
                     {nome, nome.left(20)});
        return int(Sql::ultimoId());
    }
    // An entry of producer `vendedor` (a credit above 0, a debit below), with the insurer, insured person
    // and proposal given.
    int entrada(int vendedor, const QDate& data, qint64 centavos, const QString& historico, int producao = 0,
                int seguradora = -1, int segurado = -1, double premio = 0) {
        const Dinheiro v = Dinheiro::centavos(std::abs(centavos));
        return int(Sql::insere(
            QStringLiteral(
                "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                "historico, credito, debito, premio, corretora) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {producao, data, segurado < 0 ? m_segurado : segurado, seguradora < 0 ? m_alfa : seguradora,
             vendedor, historico, centavos > 0 ? QVariant(v.paraDouble()) : QVariant(),
             centavos < 0 ? QVariant(v.paraDouble()) : QVariant(), premio}));
    }
    static void limpa() {
        for (const char* t :
             {"conta_produtor", "financeiro", "rastro", "pagamento_produtor", "pagamento_credito",
              "lancamento_quitado", "lancamento_pagamento", "comissao_callcenter"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    static FiltroPagamento periodo(const QDate& inicio, const QDate& fim, int vendedor) {
        FiltroPagamento f;
        f.inicio = inicio;
        f.fim = fim;
        f.vendedor = vendedor;
        return f;
    }
    static QList<ProdutorPagamento> calculaEPosta(const FiltroPagamento& f, const QDate& data,
                                                  ResultadoPostagem* resultado = nullptr) {
        const ResultadoPostagem r = PostaPagamento(CalculaPagamento(f), f, data, kOperadorUnico);
        if (resultado)
            *resultado = r;
        QList<ProdutorPagamento> pagos;
        for (const ProdutorPagamento& p : r.produtores)
            if (!r.pulados.contains(p.nome))
                pagos << p;
        return pagos;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA'), "
                     "('BETA SEGUROS', 'BETA')");
        // The code of the first row a statement inserted.
        m_alfa = int(Sql::ultimoId());
        m_beta = m_alfa + 1;
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('FULANO DE TAL')");
        m_segurado = int(Sql::ultimoId());
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CBP', 'BANCO X')");
        Sql::executa("UPDATE parametros SET ContaBanco = 'CBP'");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() { limpa(); }

    // Each step of a sequence, on one producer:
    //   c NAME dd/MM AMOUNT       a credit          d NAME dd/MM AMOUNT   an advance (a debit)
    //   f12 NAME dd/MM            F12 on a credit   f5 NAME dd/MM         F5: the entry's date
    //   run dd/MM-dd/MM dd/MM     the run of that period paid on that date
    //   undo dd/MM                Del on the payment day's bank row in Fluxo de Caixa
    //   exclui NAME               Excluir on the account screen (a run's debit: "pag dd/MM", F12's: "f12
    //   NAME")
    // `pago`, when given, is the total the payments standing must come to (the figures, checked
    // against the model too).
    void sequencias_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("pago");
        const QStringList julho{"c A 02/07 700,00", "c B 05/07 50,55"};
        // Today's code pays a credit again in these.
        QTest::newRow("F12 datado depois do período")
            << julho + QStringList{"f12 A 15/07", "run 01/07-10/07 15/07"} << "750,55";
        QTest::newRow("mesmo período de novo, pago depois")
            << julho + QStringList{"run 01/07-10/07 15/07", "run 01/07-10/07 16/07"} << "750,55";
        QTest::newRow("segunda data dentro do período depois de uma fora")
            << julho + QStringList{"run 01/07-10/07 15/07", "run 01/07-10/07 08/07"} << "750,55";
        QTest::newRow("F12 num crédito que a rodada pagou")
            << julho + QStringList{"run 01/07-10/07 15/07", "f12 A 16/07"} << "750,55";
        QTest::newRow("F5 leva um crédito pago a outro período")
            << julho + QStringList{"run 01/07-10/07 15/07", "f5 A 05/08", "run 01/08-31/08 31/08"}
            << QString();
        QTest::newRow("períodos sobrepostos, o primeiro pago fora do segundo")
            << julho + QStringList{"run 01/07-05/07 20/07", "c X 08/07 100,00", "run 01/07-10/07 11/07"}
            << "850,55";
        QTest::newRow("líquido zero quita: F12 depois recusado")
            << QStringList{"c A 02/07 100,00", "d V 03/07 100,00", "run 01/07-10/07 15/07", "f12 A 16/07"}
            << "0,00";
        QTest::newRow("períodos seguidos, o primeiro pago dentro do segundo")
            << QStringList{"c A 02/07 700,00", "run 01/07-10/07 15/07", "c B 12/07 50,55",
                           "run 11/07-20/07 25/07"}
            << "750,55";
        QTest::newRow("exclusão de um crédito pago pela rodada recusada")
            << julho + QStringList{"run 01/07-10/07 15/07", "exclui A", "run 01/07-10/07 16/07"} << "750,55";
        QTest::newRow("F12 depois de desfazer o dia, e a rodada de novo")
            << julho +
                   QStringList{"run 01/07-10/07 15/07", "undo 15/07", "f12 A 16/07", "run 01/07-10/07 17/07"}
            << "750,55";
        // The controls: the same figures as before.
        QTest::newRow("primeira rodada") << julho + QStringList{"run 01/07-10/07 15/07"} << "750,55";
        QTest::newRow("períodos que não se sobrepõem")
            << QStringList{"c A 02/07 700,00", "run 01/07-10/07 10/07", "c B 12/07 50,55",
                           "run 11/07-20/07 20/07"}
            << "750,55";
        QTest::newRow("F12 dentro do período")
            << julho + QStringList{"f12 A 08/07", "run 01/07-10/07 15/07"} << "750,55";
        QTest::newRow("líquido negativo paga 0")
            << QStringList{"c A 02/07 100,00", "d V 03/07 300,00", "run 01/07-10/07 15/07",
                           "c X 12/07 500,00", "run 11/07-20/07 25/07"}
            << "500,00";
        QTest::newRow("desfazer o dia e pagar de novo")
            << julho + QStringList{"run 01/07-10/07 15/07", "undo 15/07", "run 01/07-10/07 16/07"}
            << "750,55";
        QTest::newRow("excluir o pagamento e pagar de novo")
            << julho + QStringList{"run 01/07-10/07 15/07", "exclui pag 15/07", "run 01/07-10/07 16/07"}
            << "750,55";
        QTest::newRow("mesma data outra vez: já lançado")
            << julho + QStringList{"run 01/07-10/07 15/07", "run 01/07-10/07 15/07"} << "750,55";
        QTest::newRow("excluir o débito do F12 e pagar")
            << julho + QStringList{"f12 A 15/07", "exclui f12 A", "run 01/07-10/07 16/07"} << "750,55";
        QTest::newRow("excluir um crédito pago com F12")
            << julho + QStringList{"f12 A 08/07", "exclui A", "run 01/07-10/07 15/07"} << QString();
        QTest::newRow("F5 dentro do mesmo período e rodada com outra data")
            << julho + QStringList{"run 01/07-10/07 15/07", "f5 B 07/07", "run 01/07-10/07 16/07"}
            << "750,55";
    }
    void sequencias() {
        QFETCH(QStringList, passos);
        QFETCH(QString, pago);
        const int v = produtor(QStringLiteral("PRODUTOR SEQUENCIA"));
        const auto removeProdutor = qScopeGuard([v] {
            limpa();
            Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo = ?"), {v});
        });
        ModeloPagamento modelo;
        QMap<QString, int> codigos; // name → conta_produtor.codigo
        const auto codigoDa = [&](const QString& nome) {
            if (nome.startsWith(QLatin1String("pag ")))
                return Sql::valor(
                           QStringLiteral("SELECT lancamento FROM pagamento_produtor WHERE vendedor = ? "
                                          "AND data = ?"),
                           {v, diaUnico(nome.mid(4))})
                    .toInt();
            return codigos.value(nome);
        };
        for (const QString& passo : passos) {
            const QStringList p = passo.split(QLatin1Char(' '));
            const QString op = p.at(0);
            if (op == QLatin1String("c") || op == QLatin1String("d")) {
                const qint64 centavos =
                    Dinheiro::deTexto(p.at(3))->emCentavos() * (op == QLatin1String("c") ? 1 : -1);
                const QString historico = (op == QLatin1String("c") ? QStringLiteral("CREDITO ")
                                                                    : QStringLiteral("ADIANTAMENTO ")) +
                                          p.at(1);
                codigos.insert(p.at(1), entrada(v, diaUnico(p.at(2)), centavos, historico));
                modelo.lanca(p.at(1), diaUnico(p.at(2)), centavos, historico);
            } else if (op == QLatin1String("run")) {
                const QDate inicio = diaUnico(p.at(1).section(QLatin1Char('-'), 0, 0));
                const QDate fim = diaUnico(p.at(1).section(QLatin1Char('-'), 1, 1));
                const QDate data = diaUnico(p.at(2));
                const qint64 esperado = modelo.roda(inicio, fim, data);
                ResultadoPostagem r;
                const QList<ProdutorPagamento> pagos = calculaEPosta(periodo(inicio, fim, v), data, &r);
                if (esperado == -1) {
                    QVERIFY2(!r.pulados.isEmpty() && pagos.isEmpty(), qPrintable(passo));
                } else if (esperado == -2) {
                    QVERIFY2(r.pulados.isEmpty() && pagos.isEmpty(), qPrintable(passo));
                } else {
                    QVERIFY2(pagos.size() == 1, qPrintable(passo));
                    QCOMPARE(pagos.first().valor.formata(), Dinheiro::centavos(esperado).formata());
                }
            } else if (op == QLatin1String("f12")) {
                const QString esperado = modelo.f12(p.at(1), diaUnico(p.at(2)));
                QString recusa;
                try {
                    QVERIFY(PagaCreditoConta(codigos.value(p.at(1)), {}, p.at(2) + QStringLiteral("/2024"),
                                             kOperadorUnico));
                    codigos.insert(ModeloPagamento::nomeDoF12(p.at(1)),
                                   *DebitoQuePagouCredito(codigos.value(p.at(1))));
                } catch (const ErroEntradaConta& e) {
                    recusa = e.texto();
                }
                QCOMPARE(recusa, esperado);
            } else if (op == QLatin1String("f5")) {
                modelo.f5(p.at(1), diaUnico(p.at(2)));
                AlteraDataLancamento(codigos.value(p.at(1)), {}, p.at(2) + QStringLiteral("/2024"),
                                     kOperadorUnico);
            } else if (op == QLatin1String("undo")) {
                modelo.desfaz(diaUnico(p.at(1)));
                DesfazDiaPagamento(QStringLiteral("CBP"), diaUnico(p.at(1)), kOperadorUnico,
                                   RegistroCarregado());
            } else if (op == QLatin1String("exclui")) {
                const QString nome = p.mid(1).join(QLatin1Char(' '));
                const int codigo = codigoDa(nome);
                const QString esperado = modelo.exclui(nome);
                QString recusa;
                try {
                    QVERIFY(ExcluiLancamentoConta(codigo, {}, kOperadorUnico));
                } catch (const ErroEntradaConta& e) {
                    recusa = e.texto();
                }
                QCOMPARE(recusa, esperado);
            } else {
                QFAIL(qPrintable(QStringLiteral("passo desconhecido: ") + passo));
            }
            if (op == QLatin1String("run") && codigoDa(QStringLiteral("pag ") + p.at(2)))
                codigos.insert(ModeloPagamento::nomeDaRodada(diaUnico(p.at(2))),
                               codigoDa(QStringLiteral("pag ") + p.at(2)));
        }
        if (!pago.isEmpty())
            QCOMPARE(Dinheiro::centavos(modelo.pago()).formata(), pago);
        // The payments standing (the runs' debits and F12's, by their keys) and the account.
        QCOMPARE(Dinheiro::centavos(
                     Sql::valor(
                         QStringLiteral("SELECT COALESCE(SUM(ROUND(debito * 100)), 0) FROM conta_produtor C "
                                        "WHERE vendedor = ? AND (EXISTS (SELECT 1 FROM pagamento_produtor K "
                                        "WHERE K.lancamento = C.codigo) OR EXISTS (SELECT 1 FROM "
                                        "pagamento_credito K WHERE K.debito = C.codigo))"),
                         {v})
                         .toLongLong())
                     .formata(),
                 Dinheiro::centavos(modelo.pago()).formata());
        QCOMPARE(Dinheiro::centavos(saldoUnico(v)).formata(), Dinheiro::centavos(modelo.saldo()).formata());
        // What is left unpaid: a run of the whole year, on a day of its own, pays that.
        const QDate fimDoAno(2024, 12, 31);
        const qint64 resto = modelo.roda(QDate(2024, 1, 1), fimDoAno, fimDoAno);
        QCOMPARE(calculaEPosta(periodo(QDate(2024, 1, 1), fimDoAno, v), fimDoAno).value(0).valor.formata(),
                 Dinheiro::centavos(std::max<qint64>(0, resto)).formata());
        QCOMPARE(pagamentosDiferentes(), QStringList());
    }

    // Every entry of the producer counts in the run, its statement and its filters, whatever was deleted
    // of what it names since: a proposal (its delete keeps the entries), or, in rows of before the checks,
    // an insured person or an insurer; their names print blank. Credits of 100,00 on what is gone and of
    // 900,25: the run pays 1.000,25. The control: nothing deleted.
    void entradasSemCadastro_data() {
        QTest::addColumn<QString>("excluido");
        QTest::newRow("proposta excluída") << "seguros";
        QTest::newRow("segurado excluído") << "seguros_clientes";
        QTest::newRow("seguradora excluída") << "clientes";
        QTest::newRow("nada excluído") << "";
    }
    void entradasSemCadastro() {
        QFETCH(QString, excluido);
        const int v = produtor(QStringLiteral("PRODUTOR ORFAO"));
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('GAMA SEGUROS', 'GAMA')");
        const int gama = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros_clientes (nome) VALUES ('CICRANO')");
        const int cicrano = int(Sql::ultimoId());
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) "
                     "VALUES (0, '103', ?, ?, '2024-09-01')",
                     {gama, v});
        const int proposta = int(Sql::ultimoId());
        const auto remove = qScopeGuard([=] {
            limpa();
            Sql::executa("DELETE FROM seguros WHERE codigo = ?", {proposta});
            Sql::executa("DELETE FROM seguros_clientes WHERE codigo = ?", {cicrano});
            Sql::executa("DELETE FROM clientes WHERE codigo = ?", {gama});
            Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
        });
        entrada(v, QDate(2024, 9, 3), 10000, QStringLiteral("CREDITO 103"), proposta, gama, cicrano);
        entrada(v, QDate(2024, 9, 4), 90025, QStringLiteral("CREDITO OUTRO"));
        const QMap<QString, int> codigos{
            {"seguros", proposta}, {"seguros_clientes", cicrano}, {"clientes", gama}};
        if (!excluido.isEmpty())
            Sql::executa(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(excluido),
                         {codigos.value(excluido)});

        FiltroPagamento f = periodo(QDate(2024, 9, 1), QDate(2024, 9, 30), v);
        const QList<ProdutorPagamento> calculados = CalculaPagamento(f);
        QCOMPARE(calculados.size(), 1);
        QCOMPARE(calculados.first().valor.formata(), QStringLiteral("1.000,25"));
        // The statement: both lines, the names of what is gone blank, "Valor a Receber" the run's amount.
        QStringList linhas;
        for (const QVariantMap& l : LinhasExtratoProdutores(f))
            linhas << QStringList{l.value("historico").toString(), l.value("nomesegurado").toString(),
                                  l.value("fantasia").toString(),
                                  Dinheiro::deDouble(l.value("saldo").toDouble()).formata()}
                          .join('|');
        QCOMPARE(linhas, (QStringList{QStringLiteral("CREDITO 103|%1|%2|100,00")
                                          .arg(excluido == "seguros_clientes" ? "" : "CICRANO",
                                               excluido == "clientes" ? "" : "GAMA"),
                                      "CREDITO OUTRO|FULANO DE TAL|ALFA|1.000,25"}));
        // The insurer filter takes the entry's own insurer.
        FiltroPagamento daGama = f;
        daGama.seguradora = gama;
        QCOMPARE(CalculaPagamento(daGama).value(0).valor.formata(), QStringLiteral("100,00"));
        const QList<ProdutorPagamento> pagos = calculaEPosta(f, QDate(2024, 10, 5));
        QCOMPARE(pagos.value(0).valor.formata(), QStringLiteral("1.000,25"));
        QCOMPARE(Dinheiro::centavos(saldoUnico(v)).formata(), QStringLiteral("0,00"));
    }

    // F2 "Alterar o Seguro" names a proposal that is there, confirmed under the lock: one that is not is
    // refused naming it, nothing written. The control: a registered proposal is written.
    void alteraSeguroConfereProposta_data() {
        QTest::addColumn<bool>("existe");
        QTest::newRow("proposta cadastrada") << true;
        QTest::newRow("proposta excluída") << false;
    }
    void alteraSeguroConfereProposta() {
        QFETCH(bool, existe);
        const int v = produtor(QStringLiteral("PRODUTOR F2"));
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) "
                     "VALUES (0, '103', ?, ?, '2024-09-01')",
                     {m_alfa, v});
        const int proposta = int(Sql::ultimoId());
        const auto remove = qScopeGuard([=] {
            limpa();
            Sql::executa("DELETE FROM seguros WHERE codigo = ?", {proposta});
            Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
        });
        if (!existe)
            Sql::executa("DELETE FROM seguros WHERE codigo = ?", {proposta});
        const int credito = entrada(v, QDate(2024, 9, 3), 10000, QStringLiteral("CREDITO F2"));
        QString recusa;
        try {
            AlteraSeguroLancamento(credito, {}, QString::number(proposta), kOperadorUnico);
        } catch (const Recusa& r) {
            recusa = r.mensagem();
        }
        QCOMPARE(recusa, existe ? QString() : QStringLiteral("Seguro %1 não cadastrado.").arg(proposta));
        QCOMPARE(conta("SELECT producao FROM conta_produtor WHERE codigo = ?", {credito}),
                 existe ? proposta : 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), existe ? 1 : 0);
    }

    // The run's "Prêmio" counts a policy's premium once: the call-center run's complement of a paid month
    // repeats the premium of its first credit, and a credit F12 paid (with its debit, which copies the
    // premium) is no entry of the run. The control: two policies, two premiums.
    void premioUmaVez_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("premio");
        QTest::newRow("complemento do call center") << "complemento"
                                                    << "1.000,00";
        QTest::newRow("crédito pago com F12 no período") << "f12"
                                                         << "500,00";
        QTest::newRow("duas apólices") << "duas"
                                       << "1.500,00";
    }
    void premioUmaVez() {
        QFETCH(QString, caso);
        QFETCH(QString, premio);
        const int v = produtor(QStringLiteral("PRODUTOR PREMIO"));
        const auto remove = qScopeGuard([v] {
            limpa();
            Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
        });
        const QDate dia(2024, 9, 3);
        if (caso == QLatin1String("complemento")) {
            const QString historico = QStringLiteral("CALL CENTER A 09/2024");
            for (const QString& h : {historico, QStringLiteral("COMPL. ") + historico})
                GravaChaveCallCenter(entrada(v, dia, h == historico ? 10000 : 2000, h, 0, -1, -1, 1000), v, 1,
                                     historico);
        } else {
            const int credito = entrada(v, dia, 10000, QStringLiteral("CREDITO MIL"), 0, -1, -1, 1000);
            entrada(v, dia, 5000, QStringLiteral("CREDITO QUINHENTOS"), 0, -1, -1, 500);
            if (caso == QLatin1String("f12"))
                QVERIFY(PagaCreditoConta(credito, {}, QStringLiteral("04/09/2024"), kOperadorUnico));
        }
        const FiltroPagamento f = periodo(QDate(2024, 9, 1), QDate(2024, 9, 30), v);
        QCOMPARE(CalculaPagamento(f).value(0).premio.formata(), premio);
        Dinheiro porSeguradora;
        for (const QVariantMap& l : LinhasCreditosSeguradora(f))
            porSeguradora += Dinheiro::deDouble(l.value("premio").toDouble());
        QCOMPARE(porSeguradora.formata(), premio);
    }

    // F12 at one station against the run's posting at another, each a process of its own, set off together
    // round after round (one producer a round, now one, now the other a moment later): the credit of
    // 700,00 is paid once, by F12 or by the run, and the two pay 750,55 for the 750,55 credited.
    void f12ContraAPostagem() {
        constexpr int kRodadas = 6;
        QStringList produtores;
        for (int i = 0; i < kRodadas; ++i) {
            const int v = produtor(QStringLiteral("PRODUTOR CORRIDA %1").arg(i));
            produtores << QString::number(v);
            entrada(v, diaUnico(QStringLiteral("02/07")), 70000, QStringLiteral("CREDITO A"));
            entrada(v, diaUnico(QStringLiteral("05/07")), 5055, QStringLiteral("CREDITO B"));
        }
        const auto remove = qScopeGuard([&] {
            limpa();
            for (const QString& v : produtores)
                Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v.toInt()});
        });
        const QStringList papeis = {QStringLiteral("f12"), QStringLiteral("posta")};
        Largada::Portao portao;
        QList<QStringList> argumentos;
        for (const QString& papel : papeis)
            argumentos << QStringList{QStringLiteral("--estacao"), papel, produtores.join(QLatin1Char(','))};
        Largada::Estacoes estacoes(argumentos);
        const QString largada = estacoes.corre(portao, kRodadas, papeis);
        QVERIFY2(largada.isEmpty(), qPrintable(largada));
        const QString fim = estacoes.terminam();
        QVERIFY2(fim.isEmpty(), qPrintable(fim));
        int pagosComF12 = 0;
        for (const QString& texto : produtores) {
            const int v = texto.toInt();
            // What the two stations paid: F12's debit and the run's.
            const qint64 pago = Sql::valor(QStringLiteral("SELECT COALESCE(SUM(ROUND(debito * 100)), 0) FROM "
                                                          "conta_produtor WHERE vendedor = ?"),
                                           {v})
                                    .toLongLong();
            QCOMPARE(Dinheiro::centavos(pago).formata(), QStringLiteral("750,55"));
            QCOMPARE(saldoUnico(v), qint64(0));
            pagosComF12 +=
                conta("SELECT COUNT(*) FROM pagamento_credito K JOIN conta_produtor C ON C.codigo = "
                      "K.credito WHERE C.vendedor = ?",
                      {v});
        }
        QCOMPARE(pagamentosDiferentes(), QStringList());
        qInfo("F12 pagou o crédito em %d de %d rodadas", pagosComF12, kRodadas);
    }

    // A payment of a day paid before the run kept its keys, which the update could not tie to what it
    // paid, is a debit a later run of its period takes: taken, it stays as it is while that run stands (F3
    // on it and the undo of its day are refused, nothing written), so that the run is what it settled. The
    // control: no run took it, and both go through.
    void pagamentoAntigoTomadoPorOutro_data() {
        QTest::addColumn<bool>("tomado");
        QTest::newRow("tomado por uma rodada") << true;
        QTest::newRow("de nenhuma rodada") << false;
    }
    void pagamentoAntigoTomadoPorOutro() {
        QFETCH(bool, tomado);
        const int v = produtor(QStringLiteral("PRODUTOR DIA ANTIGO"));
        const auto remove = qScopeGuard([v] {
            limpa();
            Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
        });
        entrada(v, diaUnico("02/06"), 50000, QStringLiteral("CREDITO JUNHO"));
        const int antigo =
            entrada(v, diaUnico("20/06"), -10000, QStringLiteral("Pagto de Comissão"), 0, 0, 0);
        if (tomado)
            QCOMPARE(calculaEPosta(periodo(diaUnico("01/06"), diaUnico("30/06"), v), diaUnico("05/07"))
                         .value(0)
                         .valor.formata(),
                     QStringLiteral("400,00"));
        const QString porque = QStringLiteral("entrou no pagamento de comissões de 05/07/2024: desfaça esse "
                                              "pagamento antes");
        QString recusa;
        try {
            AlteraDebitoPagamento(antigo, {}, QStringLiteral("90,00"), kOperadorUnico);
        } catch (const ErroEntradaConta& e) {
            recusa = e.texto();
        }
        QCOMPARE(recusa, tomado ? QStringLiteral("O lançamento Pagto de Comissão de 20/06/2024 ") + porque +
                                      QStringLiteral(" de alterá-lo.")
                                : QString());
        QCOMPARE(Sql::valor("SELECT debito FROM conta_produtor WHERE codigo = ?", {antigo}).toDouble(),
                 tomado ? 100.0 : 90.0);
        recusa.clear();
        try {
            DesfazDiaPagamento(QStringLiteral("CBP"), diaUnico("20/06"), kOperadorUnico, RegistroCarregado());
        } catch (const Recusa& e) {
            recusa = e.mensagem();
        }
        QCOMPARE(recusa, tomado ? QStringLiteral("O pagamento de comissões de 20/06/2024 ") + porque +
                                      QLatin1Char('.')
                                : QString());
        QCOMPARE(conta("SELECT COUNT(*) FROM conta_produtor WHERE codigo = ?", {antigo}), tomado ? 1 : 0);
        QCOMPARE(pagamentosDiferentes(), QStringList());
    }

    // The call-center run's earlier credit of a seller's month that a payment run paid counts as paid, as
    // one F12 paid does: a rerun leaves it and writes only the difference. The control: unpaid, it is the
    // rerun's to replace.
    void creditoCallCenterPagoPelaRodada_data() {
        QTest::addColumn<bool>("pago");
        QTest::newRow("pago pela rodada") << true;
        QTest::newRow("não pago") << false;
    }
    void creditoCallCenterPagoPelaRodada() {
        QFETCH(bool, pago);
        const int v = produtor(QStringLiteral("PRODUTOR CALL CENTER"));
        const auto remove = qScopeGuard([v] {
            limpa();
            Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {v});
        });
        const QString historico = QStringLiteral("COM. CALL CENTER PME: 072024");
        const int credito = entrada(v, diaUnico("02/07"), 45000, historico);
        GravaChaveCallCenter(credito, v, 1, historico);
        if (pago)
            calculaEPosta(periodo(diaUnico("01/07"), diaUnico("31/07"), v), diaUnico("05/08"));
        Transacao t;
        const CreditosCallCenter anteriores = CreditosCallCenterAnteriores(v, 1, historico);
        QCOMPARE(anteriores.pagos, pago ? QList<int>{credito} : QList<int>());
        QCOMPARE(anteriores.livres, pago ? QList<int>() : QList<int>{credito});
    }

    // A database of before the settlements, updated: its F12 payments and its runs take what they paid.
    // One producer: May nets a debit (a run of 0 on 10/05: it settles nothing), June's run of 200,00 (paid
    // on 05/07) its credit and advance (the stretch after May's), a credit of July was paid by F12 and also
    // by July's run of 750,55 (no stretch makes that: the run keeps nothing, as before), and August was paid
    // on a day before the run kept its keys. Run over ranges of one producer code at a time. Then a run of
    // June again pays nothing, where the program before paid June again.
    void atualizacaoDeBancoAntigo() {
        const int v = produtor(QStringLiteral("PRODUTOR ANTIGO"));
        const int outro = produtor(QStringLiteral("PRODUTOR ANTIGO SEM PAGAMENTO"));
        const auto remove = qScopeGuard([=] {
            limpa();
            Sql::executa("DELETE FROM fornecedores WHERE codigo IN (?, ?)", {v, outro});
        });
        QMap<QString, int> c;
        const auto lanca = [&](const QString& nome, const QString& dia, qint64 centavos,
                               const QString& historico) {
            c.insert(nome, entrada(v, diaUnico(dia), centavos, historico));
        };
        const auto rodada = [&](const QString& nome, const QString& dia, qint64 centavos, bool chave) {
            lanca(nome, dia, -centavos, QStringLiteral("Pagto de Comissão"));
            if (chave)
                Sql::executa("INSERT INTO pagamento_produtor (vendedor, data, lancamento) VALUES (?, ?, ?)",
                             {v, diaUnico(dia), c.value(nome)});
        };
        lanca("c0", "02/05", 10000, "CREDITO MAIO");
        lanca("d0", "03/05", -30000, "ADIANTAMENTO MAIO");
        rodada("R0", "10/05", 0, true);
        lanca("c1", "02/06", 30000, "CREDITO JUNHO");
        lanca("d1", "05/06", -10000, "ADIANTAMENTO JUNHO");
        rodada("R1", "05/07", 20000, true);
        lanca("c2", "02/07", 70000, "CREDITO A");
        lanca("c3", "05/07", 5055, "CREDITO B");
        lanca("f", "15/07", -70000, "CREDITO A");
        Sql::executa("INSERT INTO pagamento_credito (credito, debito) VALUES (?, ?)",
                     {c.value("c2"), c.value("f")});
        rodada("R2", "15/07", 75055, true);
        lanca("c4", "02/08", 4000, "CREDITO AGOSTO");
        rodada("P4", "10/08", 4000, false);
        entrada(outro, diaUnico("03/08"), 1000, QStringLiteral("CREDITO OUTRO"));
        Sql::executa("DELETE FROM lancamento_quitado");
        Sql::executa("DELETE FROM schema_migrations WHERE arquivo = '0034_lancamento_quitado.sql'");

        // The project's migrations (every one applied but this one) and its update script.
        const QString projeto = QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));
        QProcess atualiza;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUORVEL_MIGRATIONS"), projeto + QStringLiteral("/db/migrations"));
        ambiente.insert(QStringLiteral("QUORVEL_MIGRATE_LOTE"), QStringLiteral("1"));
        atualiza.setProcessEnvironment(ambiente);
        atualiza.setProcessChannelMode(QProcess::MergedChannels);
        atualiza.start(QStringLiteral("bash"), {projeto + QStringLiteral("/scripts/migrate.sh")});
        QVERIFY(atualiza.waitForFinished(120000));
        const QString saida = QString::fromUtf8(atualiza.readAll());
        QVERIFY2(atualiza.exitStatus() == QProcess::NormalExit && atualiza.exitCode() == 0,
                 qPrintable(saida));

        QMap<int, QString> nomes;
        for (auto i = c.constBegin(); i != c.constEnd(); ++i)
            nomes.insert(i.value(), i.key());
        QStringList quitados;
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT lancamento, pagamento FROM lancamento_quitado"));
        while (q.next())
            quitados << nomes.value(q.value(0).toInt(), q.value(0).toString()) + QStringLiteral("→") +
                            nomes.value(q.value(1).toInt(), q.value(1).toString());
        quitados.sort();
        QCOMPARE(quitados,
                 (QStringList{"P4→P4", "R0→R0", "R1→R1", "c1→R1", "c2→f", "c4→P4", "d1→R1", "f→f"}));
        QCOMPARE(pagamentosDiferentes(), QStringList());

        // June again, on a later date: paid already.
        QCOMPARE(
            calculaEPosta(periodo(diaUnico("01/06"), diaUnico("30/06"), v), diaUnico("20/08")).value(0).valor,
            Dinheiro());
        // F12 on the credit F12 paid before the update is refused as paid.
        QVERIFY_THROWS_EXCEPTION(ErroEntradaConta,
                                 PagaCreditoConta(c.value("c2"), {}, "20/08/2024", kOperadorUnico));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoPagamentoUnico, [](int n, char** a) {
        TstPagamentoUnico tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_pagamentounico.moc"
