// The ledger follows the money. Each row of the table is a sequence a clerk goes through (settlements,
// settlements in part, cancellations, a company proposal's installments, a commission statement, a manual
// installment settlement, payables with interest, a producer's advance and the payment run undone, receipts),
// run through the cores; after it, every account's movements (`financeiro` summed per account, and the
// month processing's figures in `contascorrente_saldo`) and every producer's account must equal the money
// the sequence moved. The test keeps that money itself, step by step, from the amounts it chose: a
// settlement credits what was received into its account, its cancellation takes back exactly that (nothing
// for an installment settled without a cash movement), a payment debits what left the account, interest
// included, and an undone payment day takes out the run's own debits only.
#include "TestSupport.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/ExtratoComissoes.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/RegistrosZero.h"
#include "ledger/core/FluxoCaixa.h"
#include "ledger/core/ProcessamentoFinanceiro.h"
#include "payables/core/BaixaPagar.h"
#include "production/pme/core/ParcelasPme.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/Recibo.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <optional>

using SequenciaConciliada = std::function<void()>;
Q_DECLARE_METATYPE(SequenciaConciliada)

class TstConciliacao : public QObject {
    Q_OBJECT

    // The settlement account of the document screens, the bank account the company proposals' first
    // installments and the payment run use (`parametros.ContaBanco`, the account whose payment days the
    // cash-flow screen undoes) and the cash.
    const QString m_banco = QStringLiteral("001");
    const QString m_pagamentos = ContaPagamentoProdutores();
    const QString m_caixa = QStringLiteral("CX");
    const QString m_plano = QStringLiteral("1010010001");
    const QString m_operador = QStringLiteral("ANA");
    static constexpr int kCliente = 20, kSeguradora = 2, kFornecedor = 8, kProdutor = 7;
    QTemporaryDir m_trabalho;

    // --- The money the sequence moved, kept by the test ------------------------------------------------

    struct Movimento {
        QString conta;
        QDate data;
        Dinheiro credito, debito;
    };
    QList<std::optional<Movimento>> m_movimentos; // a movement taken out again (an undone day): empty
    QMap<int, Dinheiro> m_produtores;             // producer -> credits less debits
    // What each settlement of the sequence moved, by document: its cancellation takes exactly that back.
    // A document settled without a movement has none.
    QMap<int, Movimento> m_baixas;
    // The payment run's debits of a day: producer, amount and its movement.
    struct Pago {
        int vendedor;
        Dinheiro valor;
        int movimento;
    };
    QMap<QDate, QList<Pago>> m_pagos;

    // A movement the sequence made; returns its place.
    int lanca(const Movimento& m) {
        m_movimentos.append(m);
        return int(m_movimentos.size()) - 1;
    }
    int entra(const QString& conta, const QDate& data, const Dinheiro& valor) {
        return lanca({conta, data, valor, Dinheiro()});
    }
    int sai(const QString& conta, const QDate& data, const Dinheiro& valor) {
        return lanca({conta, data, Dinheiro(), valor});
    }

    static Dinheiro reaisDe(const char* texto) { return *Dinheiro::deTexto(QString::fromUtf8(texto)); }

    // --- Steps: each calls the core as its screen does and notes the money it moves ---------------------

    int receber(const QString& doc, const char* valor) {
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, parc, emissao, vencto, valor, "
                           "liquido, empresa) VALUES (?, 'OU', ?, 1, '2024-04-01', '2024-04-30', ?, ?, 1)"),
            {kCliente, doc, reaisDe(valor).paraDouble(), reaisDe(valor).paraDouble()});
        return int(Sql::ultimoId());
    }
    static int codigoDoDocumento(const char* tabela, const QString& doc) {
        return conta(QStringLiteral("SELECT cod FROM %1 WHERE doc = ?").arg(QLatin1String(tabela)), {doc});
    }
    static int codigoDaParcela(const QString& nf, int parc) {
        return conta(QStringLiteral("SELECT cod FROM docreceber WHERE nf = ? AND parc = ?"), {nf, parc});
    }

    // The settlement typed on the receivables screen over the document as it shows it: `pago` received
    // (with `juros` of charges) credited into the account; less than the net amount leaves a remainder.
    void baixaReceber(int cod, const char* pago, const QDate& data, const char* juros = "0,00") {
        const std::optional<DocReceber> d = LeDocReceber(cod);
        QVERIFY(d);
        BaixaReceber b;
        b.cod = cod;
        b.doc = d->doc;
        b.cliente = d->cliente.value_or(0);
        b.liquido = d->liquidoOuValor().value_or(Dinheiro());
        b.conta = m_banco;
        b.planoconta = m_plano;
        b.pgto = data;
        b.valorPago = reaisDe(pago);
        b.juros = reaisDe(juros);
        BaixaDocReceber(b, true, m_operador);
        m_baixas[cod] = {m_banco, data, b.valorPago, Dinheiro()};
        lanca(m_baixas[cod]);
    }
    // The settlement's own movement goes back out, dated as it was; none when it posted none.
    void cancelaReceber(int cod) {
        CancelaBaixaDocReceber(cod, QStringLiteral("ERRO DE DIGITAÇÃO"), m_operador);
        if (m_baixas.contains(cod)) {
            const Movimento m = m_baixas.take(cod);
            sai(m.conta, m.data, m.credito);
        }
    }

    int pagar(const QString& doc, const char* valor) {
        Sql::executa(
            QStringLiteral("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, "
                           "obs, empresa) VALUES (?, 'N', 'OU', ?, '2024-04-01', '2024-05-05', ?, "
                           "'ALUGUEL', 1)"),
            {kFornecedor, doc, reaisDe(valor).paraDouble()});
        return int(Sql::ultimoId());
    }
    // `pago` left the account: the amount paid, `juros` of interest included.
    void baixaPagar(int cod, const char* pago, const QDate& data, const char* juros = nullptr) {
        BaixaPagar b;
        b.cod = cod;
        b.conta = m_banco;
        b.planoconta = m_plano;
        b.pgto = data;
        b.valorPago = reaisDe(pago);
        if (juros)
            b.juros = reaisDe(juros);
        b.obs = QStringLiteral("ALUGUEL");
        b.pagtoem = QStringLiteral("DINHEIRO");
        BaixaDocPagar(b, true, m_operador);
        m_baixas[cod] = {m_banco, data, Dinheiro(), b.valorPago};
        lanca(m_baixas[cod]);
    }
    // What the settlement debited comes back in.
    void cancelaPagar(int cod) {
        CancelaBaixaDocPagar(cod, QStringLiteral("ERRO DE DIGITAÇÃO"), m_operador);
        if (m_baixas.contains(cod)) {
            const Movimento m = m_baixas.take(cod);
            entra(m.conta, m.data, m.debito);
        }
    }

    // A company proposal of the insurer "BRADESCO" whose commissioned value is `valor`: its installments,
    // the first written already settled into the bank account with no cash movement.
    void parcelasBradesco(const QString& proposta, const char* valor, const QDate& primeiroVencto) {
        ContratoParcelas c;
        c.seguradora = kSeguradora;
        c.fantasia = QStringLiteral("BRADESCO");
        c.vendedor = kProdutor;
        c.empresa = 1;
        c.proposta = proposta;
        c.apolice = QStringLiteral("A") + proposta;
        c.nomeEmpresa = QStringLiteral("PADARIA ESTRELA LTDA");
        c.valor = reaisDe(valor);
        c.primeiroVencto = primeiroVencto;
        c.emissao = primeiroVencto.addDays(-20);
        QCOMPARE(GeraParcelas(c, m_operador).situacao, ResultadoParcelas::Situacao::Geradas);
    }

    // An installment receivable of the insurer, open.
    void parcelaEmAberto(const QString& doc, const QString& nf, int parc, const char* liquido) {
        NovoDocReceber d;
        d.cliente = kSeguradora;
        d.tipo = QStringLiteral("OU");
        d.doc = doc;
        d.nf = nf;
        d.parc = parc;
        d.emissao = QDate(2024, 3, 1);
        d.vencto = QDate(2024, 4, 30);
        d.valor = reaisDe("2.000,00");
        d.liquido = reaisDe(liquido);
        GravaDocReceber(d);
    }

    // A BRADESCO commission statement credited on `credito` into the bank account, of lines (policy,
    // installment, amount) whose policies the system does not hold: each settles its installment, or
    // inserts it settled, with no cash movement and no producer credit.
    void extratoBradesco(const QList<std::tuple<QString, int, QString>>& linhas, const QDate& credito) {
        QJsonArray a;
        int r = 3;
        for (const auto& [apolice, parcela, valor] : linhas) {
            a << QJsonArray{r, 6, credito.toString(QStringLiteral("yyyyMMdd"))} << QJsonArray{r, 8, apolice}
              << QJsonArray{r, 11, QString::number(parcela)}
              << QJsonArray{r, 12, QStringLiteral("FAT-") + QString::number(r)}
              << QJsonArray{r, 14, QStringLiteral("2.000,00")} << QJsonArray{r, 15, valor}
              << QJsonArray{r, 16, QStringLiteral("5,00")} << QJsonArray{r, 18, QStringLiteral("NOTA")};
            ++r;
        }
        QString erro;
        const QString arquivo = m_trabalho.filePath(QStringLiteral("bradesco.xlsx"));
        QVERIFY2(escreveXlsx(arquivo, a, &erro), qPrintable(erro));
        PlanilhaLeitura planilha;
        QVERIFY2(planilha.abre(arquivo), qPrintable(planilha.erro()));
        CriaRetornoDaSessao();
        QCOMPARE(LeExtratoBradesco(planilha, credito), int(linhas.size()));
        ContextoExtrato c;
        c.seguradora = kSeguradora;
        c.credito = credito;
        c.conta = m_banco;
        c.usuario = m_operador;
        c.corretora = 1;
        const ResultadoExtrato x = LiquidaExtratoBradesco(c);
        QCOMPARE(x.linhasLiquidadas, int(linhas.size()));
        QCOMPARE(x.creditos, 0);
    }

    // The manual settlement of installment `parcela` of proposal `seguro`, whose rate is `credito` of the
    // value less the discount: the producer is credited, the installment settled with no cash movement.
    void baixaParcelaManual(int seguro, int parcela, const char* valor, const char* desconto,
                            const char* credito, const QDate& data) {
        BaixaManual b;
        b.seguro = seguro;
        b.parcela = QString::number(parcela);
        b.valor = QString::fromUtf8(valor);
        b.desconto = QString::fromUtf8(desconto);
        b.conta = m_banco;
        b.pagto = data;
        b.fatura = QStringLiteral("NF-77");
        b.operador = m_operador;
        BaixaParcelaManual(b);
        m_produtores[kProdutor] += reaisDe(credito);
    }

    void lancamentoProdutor(const char* valor, const QDate& data, bool credito, const QString& pagamento = {},
                            const QString& conta = {}) {
        EntradaContaProdutor e;
        e.data = data;
        e.vendedor = kProdutor;
        e.nomeSegurado = QStringLiteral("N/I");
        e.valor = QString::fromUtf8(valor);
        e.historico = credito ? QStringLiteral("Pgto Com. Parc. 1") : QStringLiteral("ADIANTAMENTO");
        e.credito = credito;
        e.pagamento = pagamento;
        e.conta = conta;
        GravaLancamentoConta(e, m_operador);
        m_produtores[kProdutor] += credito ? reaisDe(valor) : -reaisDe(valor);
    }
    // A credit in the producer's account: no money moves yet.
    void creditoProdutor(const char* valor, const QDate& data) { lancamentoProdutor(valor, data, true); }
    // An advance paid by transfer from the bank account of the payments, or in cash.
    void adiantamento(const char* valor, const QDate& data, bool transferencia) {
        const QString conta = transferencia ? m_pagamentos : QString();
        lancamentoProdutor(valor, data, false,
                           transferencia ? QStringLiteral("TRANSFERÊNCIA") : QStringLiteral("DINHEIRO"),
                           conta);
        sai(transferencia ? m_pagamentos : m_caixa, data, reaisDe(valor));
    }
    // The payment run of `data`: every producer is paid what its account holds, from the bank account.
    void pagamentoProdutores(const QDate& data) {
        FiltroPagamento f;
        f.inicio = QDate(2024, 1, 1);
        f.fim = data;
        const ResultadoPostagem r = PostaPagamento(CalculaPagamento(f), f, data, m_operador);
        QCOMPARE(r.pulados, QStringList());
        QVERIFY(r.alterados.isEmpty());
        for (auto it = m_produtores.begin(); it != m_produtores.end(); ++it) {
            if (it.value() <= Dinheiro())
                continue;
            m_pagos[data].append(Pago{it.key(), it.value(), sai(m_pagamentos, data, it.value())});
            it.value() = Dinheiro();
        }
    }
    // The undo of that day in Fluxo de Caixa: the run's debits go, each producer owed its payment again.
    void desfazDia(const QDate& data) {
        DesfazDiaPagamento(m_pagamentos, data, m_operador);
        for (const Pago& p : m_pagos.take(data)) {
            m_movimentos[p.movimento].reset();
            m_produtores[p.vendedor] += p.valor;
        }
    }

    void recibo(bool entrada, const char* valor, QChar nivel, const QDate& data) {
        DadosRecibo d;
        d.entrada = entrada;
        d.nome = QStringLiteral("MARIA DAS DORES");
        d.documento = QStringLiteral("52998224725");
        d.referente = QStringLiteral("SERVIÇOS DE CORRETAGEM");
        d.valor = reaisDe(valor);
        EmiteRecibo(d, nivel, m_operador, data);
        if (nivel == QLatin1Char('5'))
            entrada ? entra(m_caixa, data, d.valor) : sai(m_caixa, data, d.valor);
    }

    // --- The check ---------------------------------------------------------------------------------------

    static QString linhaSaldo(const QString& quem, const Dinheiro& saldo) {
        return quem + QStringLiteral(" saldo ") + saldo.formata();
    }
    static QString linhaMes(const QString& conta, const QDate& mes, const Dinheiro& entradas,
                            const Dinheiro& saidas) {
        return conta + mes.toString(QStringLiteral(" yyyy/MM")) + QStringLiteral(" entradas ") +
               entradas.formata() + QStringLiteral(" saídas ") + saidas.formata();
    }

    // Every account's balance, its figures of each month and every producer's balance, one line each
    // (where nothing moved, none): as the sequence moved them, and as the database holds them after the
    // month processing of every month that has or should have movements.
    void confere() {
        QMap<QString, Dinheiro> saldos;
        QMap<QPair<QString, QDate>, QPair<Dinheiro, Dinheiro>> meses; // account and month: credits, debits
        for (const std::optional<Movimento>& m : m_movimentos) {
            if (!m)
                continue;
            saldos[m->conta] += m->credito - m->debito;
            auto& mes = meses[{m->conta, QDate(m->data.year(), m->data.month(), 1)}];
            mes.first += m->credito;
            mes.second += m->debito;
        }
        QStringList esperado;
        for (auto it = saldos.cbegin(); it != saldos.cend(); ++it)
            if (!it.value().zero())
                esperado << linhaSaldo(it.key(), it.value());
        QSet<QDate> processar;
        for (auto it = meses.cbegin(); it != meses.cend(); ++it) {
            processar << it.key().second;
            if (!it.value().first.zero() || !it.value().second.zero())
                esperado << linhaMes(it.key().first, it.key().second, it.value().first, it.value().second);
        }
        for (auto it = m_produtores.cbegin(); it != m_produtores.cend(); ++it)
            if (!it.value().zero())
                esperado << linhaSaldo(QStringLiteral("produtor %1").arg(it.key()), it.value());

        QStringList obtido;
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT conta, SUM(COALESCE(credito, 0)) - "
                                                  "SUM(COALESCE(debito, 0)) FROM financeiro GROUP BY conta "
                                                  "ORDER BY conta"));
        while (q.next())
            if (!Dinheiro::deColuna(q.value(1)).zero())
                obtido << linhaSaldo(q.value(0).toString(), Dinheiro::deColuna(q.value(1)));
        QSqlQuery d = Sql::executa(QStringLiteral("SELECT DISTINCT YEAR(data), MONTH(data) FROM financeiro"));
        while (d.next())
            processar << QDate(d.value(0).toInt(), d.value(1).toInt(), 1);
        QMap<QPair<QString, QDate>, QString> processados;
        for (const QDate& mes : processar) {
            const ResultadoProcessamento r =
                ProcessaMes(QString::number(mes.month()), QString::number(mes.year()), false);
            QVERIFY2(r.processado, qPrintable(r.mensagem));
            // The month's columns are named by its number.
            QSqlQuery s = Sql::executa(
                QStringLiteral("SELECT conta, cred%1, deb%1 FROM contascorrente_saldo WHERE ano = ?")
                    .arg(mes.month()),
                {mes.year()});
            while (s.next()) {
                const Dinheiro entradas = Dinheiro::deColuna(s.value(1)),
                               saidas = Dinheiro::deColuna(s.value(2));
                if (!entradas.zero() || !saidas.zero())
                    processados[{s.value(0).toString(), mes}] =
                        linhaMes(s.value(0).toString(), mes, entradas, saidas);
            }
        }
        obtido << processados.values();
        QSqlQuery p = Sql::executa(QStringLiteral("SELECT vendedor, SUM(COALESCE(credito, 0)) - "
                                                  "SUM(COALESCE(debito, 0)) FROM conta_produtor "
                                                  "GROUP BY vendedor ORDER BY vendedor"));
        while (p.next())
            if (!Dinheiro::deColuna(p.value(1)).zero())
                obtido << linhaSaldo(QStringLiteral("produtor %1").arg(p.value(0).toInt()),
                                     Dinheiro::deColuna(p.value(1)));
        // One text each, so that a difference shows both whole.
        QCOMPARE(obtido.join(QLatin1Char('\n')), esperado.join(QLatin1Char('\n')));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        GaranteRegistrosZero();
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = 'CBP'",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('001', 'BANCO DO BRASIL'), "
            "('CBP', 'BANCO PAGAMENTOS'), ('CX', 'CAIXA')",
            "INSERT INTO planocontas (codigo, descricao) VALUES ('1010010001', 'RECEITAS E DESPESAS')",
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO'), "
            "(20, 'PADARIA ESTRELA LTDA', 'ESTRELA')",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S'), "
            "(8, 'F', 'IMOBILIARIA CENTRO', 'IMOB', 'FORNECEDOR', 'S')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each sequence starts from no documents, movements or entries.
    void init() {
        for (const char* t : {"docreceber", "docpagar", "financeiro", "conta_produtor",
                              "contascorrente_saldo", "baixa_movimento", "pagamento_produtor", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo <> 0"));
        m_movimentos.clear();
        m_produtores.clear();
        m_baixas.clear();
        m_pagos.clear();
    }

    void sequencia_data() {
        QTest::addColumn<SequenciaConciliada>("passos");
        const QDate maio(2024, 5, 10), junho(2024, 6, 3);

        QTest::newRow("receber: baixa, baixa por conta, cancelamento, nova baixa, resto com juros")
            << SequenciaConciliada([this, maio, junho] {
                   baixaReceber(receber(QStringLiteral("R-1"), "1.000,00"), "1.000,00", maio);
                   const int b = receber(QStringLiteral("R-2"), "1.000,00");
                   baixaReceber(b, "400,00", maio.addDays(2));
                   cancelaReceber(b);
                   baixaReceber(b, "400,00", junho);
                   baixaReceber(codigoDoDocumento("docreceber", QStringLiteral("R-2/01")), "610,00",
                                junho.addDays(2), "10,00");
               });
        QTest::newRow("proposta empresarial: 1a parcela BRADESCO baixada ao gerar, cancelada, baixada")
            << SequenciaConciliada([this, maio, junho] {
                   parcelasBradesco(QStringLiteral("PX1"), "1.000,00", maio.addDays(10));
                   const int primeira = codigoDaParcela(QStringLiteral("APX1"), 1);
                   cancelaReceber(primeira);
                   baixaReceber(primeira, "1.000,00", junho);
               });
        QTest::newRow("extrato BRADESCO: parcela baixada e parcela inserida, baixas canceladas")
            << SequenciaConciliada([this, maio, junho] {
                   parcelaEmAberto(QStringLiteral("PR-9"), QStringLiteral("AP9"), 3, "500,00");
                   extratoBradesco({{QStringLiteral("AP9"), 3, QStringLiteral("480,00")},
                                    {QStringLiteral("AP8"), 2, QStringLiteral("300,00")}},
                                   maio);
                   cancelaReceber(codigoDaParcela(QStringLiteral("AP9"), 3));
                   cancelaReceber(codigoDaParcela(QStringLiteral("AP8"), 2));
               });
        QTest::newRow("baixa manual da parcela, cancelada") << SequenciaConciliada([this, maio, junho] {
            Sql::executa(QStringLiteral("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, "
                                        "apolice, seguradora, vendedor, producao, empresa, vlrcomissionado, "
                                        "com1, com2) VALUES ('01', 0, 'ANA', 0, 'PM1', 'APM1', 2, 7, "
                                        "'2024-01-10', 1, 1000, 100, 50)"));
            const int seguro = int(Sql::ultimoId());
            parcelaEmAberto(QStringLiteral("PM1"), QStringLiteral("APM1"), 2, "1.000,00");
            // 1.000,00 less 10 % of discount, at 50 %.
            baixaParcelaManual(seguro, 2, "1.000,00", "10,00", "450,00", maio);
            cancelaReceber(codigoDaParcela(QStringLiteral("APM1"), 2));
        });
        QTest::newRow("pagar: pago com juros, cancelado, pago de novo")
            << SequenciaConciliada([this, maio, junho] {
                   const int p = pagar(QStringLiteral("P-1"), "1.000,00");
                   baixaPagar(p, "1.010,00", maio, "10,00");
                   cancelaPagar(p);
                   baixaPagar(p, "1.000,00", junho);
               });
        QTest::newRow("pagar: pago em parte, resto pago e sua baixa cancelada")
            << SequenciaConciliada([this, maio, junho] {
                   baixaPagar(pagar(QStringLiteral("P-2"), "1.000,00"), "600,00", maio);
                   const int resto = codigoDoDocumento("docpagar", QStringLiteral("P-2/01"));
                   baixaPagar(resto, "400,00", junho);
                   cancelaPagar(resto);
               });
        QTest::newRow("produtor: adiantamentos no dia do pagamento, pagamento, dia desfeito")
            << SequenciaConciliada([this, maio, junho] {
                   creditoProdutor("1.000,00", maio.addDays(-8));
                   adiantamento("100,00", maio, true);
                   adiantamento("50,00", maio, false);
                   pagamentoProdutores(maio);
                   desfazDia(maio);
               });
        QTest::newRow("recibos: entrada e saída no nível 5, entrada em outro nível")
            << SequenciaConciliada([this, maio, junho] {
                   recibo(true, "250,00", QLatin1Char('5'), maio);
                   recibo(false, "80,00", QLatin1Char('5'), junho);
                   recibo(true, "999,00", QLatin1Char('3'), junho);
               });
    }
    void sequencia() {
        QFETCH(SequenciaConciliada, passos);
        passos();
        if (QTest::currentTestFailed())
            return;
        confere();
    }
};

QUORVEL_QTEST_MAIN(TstConciliacao)
#include "tst_conciliacao.moc"
