#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmBaixarParcManual.h"
#include "commissions/UnitFrmComPersonal.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ComissaoProdutor.h"
#include "commissions/core/ComissoesSeguro.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>

// Two commands that write the rows a list shows, beside another station: "Atualizar" of "Comissionamento
// Personalizado" (every row of the list) and "Baixar" of "Baixar Parcela Manual" (an installment of the
// listed proposal). The other station is a process of its own (this executable started with "--estacao"),
// with its own connection, doing what its own screen does. A write from a list read before the other
// station's change is refused with nothing written and the list read again; from the list read again it is
// written. The rows expected are worked out from the sequence of operations.
namespace {

const QString kOperador = QStringLiteral("OUTRA");

// The other station:
//   atualiza VENDEDOR PRODUTO TAXA   the schedule listed by producer and product, every rate set to TAXA
//   gera VENDEDOR PRODUTO TAXA       "Gerar Comissões" for that producer and product (branch MATRIZ)
//   baixa VALOR CONTA                installment 1 of proposal P1 settled at VALOR into CONTA
//   taxa COM1                        "Alterar Comissões": the first rate of proposal P1
int estacaoComissionamento(const QStringList& a) {
    const QString op = a.value(0);
    try {
        if (op == QLatin1String("atualiza")) {
            FiltroComissaoProdutor f;
            f.vendedor = a.value(1).toInt();
            f.produto = a.value(2).toInt();
            TaxasComissao t{};
            t.fill(*Taxa::deTexto(a.value(3)));
            AtualizaComissoesProdutor(LinhasListaComissaoProdutor(f), t);
        } else if (op == QLatin1String("gera")) {
            GeracaoComissaoProdutor g;
            g.filial = 1;
            g.vendedor = a.value(1).toInt();
            g.seguradora = QStringLiteral("ALFA");
            g.produto = Sql::valor(QStringLiteral("SELECT nome FROM produtos WHERE codigo = ?"), {a.value(2)})
                            .toString();
            g.taxas.fill(*Taxa::deTexto(a.value(3)));
            GeraComissoesProdutor(g);
        } else if (op == QLatin1String("baixa")) {
            QList<PropostaListada> l = PesquisaPropostasParaBaixa(OpcaoPesquisaComissao::Proposta, "P1");
            BaixaManual b;
            b.seguro = l.first().seguro.codigo;
            b.parcela = QStringLiteral("1");
            b.valor = a.value(1);
            b.conta = a.value(2);
            b.pagto = QDate(2024, 5, 10);
            b.fatura = QStringLiteral("NF-OUTRA");
            b.operador = kOperador;
            b.listada = &l.first();
            BaixaParcelaManual(b);
        } else if (op == QLatin1String("taxa")) {
            const SeguroComissao s = PesquisaSegurosComissao(OpcaoPesquisaComissao::Proposta, "P1").first();
            AlteraComissoesSeguro(s.codigo,
                                  {a.value(1), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0")},
                                  s.carregado);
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

class TstComissionamentoEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_alfa = 0, m_joao = 0, m_segurado = 0;
    QMap<QString, int> m_produtos; // by name

    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // The schedule of JOAO as stored: "PRODUTO com1|com2" per row, by product name.
    QStringList comissionamento() const {
        return Sql::textos(QStringLiteral("SELECT CONCAT(P.nome, ' ', CONCAT_WS('|', C.com1, C.com2)) FROM "
                                          "com_prod_filial C JOIN produtos P ON P.codigo = C.produto "
                                          "WHERE C.vendedor = ? ORDER BY P.nome"),
                           {m_joao});
    }
    static int estacao(const QStringList& operacao) { return EstacaoDeTeste::executa(operacao); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        GaranteRegistrosZero();
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, movimentacao) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SEGUROS', 'ALFA')"));
        m_joao = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) VALUES "
                                       "('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')"));
        m_segurado = insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('MARIA SILVA')"));
        for (const char* nome : {"PLANO A", "PLANO B", "PLANO C"})
            m_produtos.insert(QLatin1String(nome),
                              insere(QStringLiteral("INSERT INTO produtos (nome, seguradora, tipo, ativo) "
                                                    "VALUES (?, ?, '01', 'S')"),
                                     {QLatin1String(nome), m_alfa}));
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES ('BB', 'BANCO DO "
                                    "BRASIL'), ('CX', 'CAIXA')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // "Atualizar" writes the rows the list shows, as it shows them. The screen lists JOAO's PLANO A and
    // PLANO B at 9; the other station then changes PLANO A to 7, or writes PLANO C (a row the list never
    // showed), or does nothing; the screen's Atualizar at 12 is refused when a listed row changed (and the
    // list is read again, so that Atualizar once more writes the rows it now shows), and never touches a
    // row it did not list.
    void atualizaAsLinhasListadas_data() {
        QTest::addColumn<QStringList>("outra"); // operation, product, rate
        QTest::newRow("nada") << QStringList();
        QTest::newRow("taxa mudada") << QStringList{"atualiza", "PLANO A", "7"};
        QTest::newRow("linha nova") << QStringList{"gera", "PLANO C", "5"};
        QTest::newRow("taxa igual") << QStringList{"atualiza", "PLANO B", "9"};
    }
    void atualizaAsLinhasListadas() {
        QFETCH(QStringList, outra);
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        QMap<QString, int> taxas{{QStringLiteral("PLANO A"), 9}, {QStringLiteral("PLANO B"), 9}};
        for (auto t = taxas.constBegin(); t != taxas.constEnd(); ++t)
            Sql::executa(
                QStringLiteral("INSERT INTO com_prod_filial VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m_alfa, m_joao, m_produtos.value(t.key()), t.value(), t.value(), t.value(), t.value(),
                 t.value(), t.value(), t.value(), t.value()});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmComPersonal>(nullptr, m_ctx);
        f->edvendedor->setFocus();
        f->edvendedor->setText(QString::number(m_joao));
        f->cbproduto->setFocus();
        QCoreApplication::processEvents();
        const auto listadas = [&f] { return f->DBGrid1->model()->rowCount(); };
        QCOMPARE(listadas(), 2);
        QMap<QString, int> listado = taxas;
        // The other station's operation, and the schedule as it leaves it.
        bool mudou = false;
        if (!outra.isEmpty()) {
            const QString produto = outra.at(1);
            QCOMPARE(estacao({outra.at(0), QString::number(m_joao),
                              QString::number(m_produtos.value(produto)), outra.at(2)}),
                     0);
            mudou = listado.contains(produto) && listado.value(produto) != outra.at(2).toInt();
            taxas[produto] = outra.at(2).toInt();
        }
        f->edcom.at(0)->setText(QStringLiteral("12"));
        f->btgravar->click();
        // The rows the screen listed take 12 (the rates after the first, left empty, 0), unless one changed.
        const auto esperado = [&] {
            QStringList r;
            for (auto t = taxas.constBegin(); t != taxas.constEnd(); ++t)
                r << t.key() + QLatin1Char(' ') +
                         (listado.contains(t.key()) ? QStringLiteral("12|0")
                                                    : QStringLiteral("%1|%1").arg(t.value()));
            return r;
        };
        if (mudou) {
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("O comissionamento de JOAO - ALFA - PLANO A - "
                                                "MATRIZ foi alterado em outra estação: "
                                                "consulte-o de novo.")});
            QStringList intactas;
            for (auto t = taxas.constBegin(); t != taxas.constEnd(); ++t)
                intactas << t.key() + QStringLiteral(" %1|%1").arg(t.value());
            QCOMPARE(comissionamento(), intactas);
            // The list read again shows the rows as stored: from it, Atualizar writes them.
            listado = taxas;
            QCOMPARE(listadas(), int(listado.size()));
            roteiro.limpa();
            f->btgravar->click();
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(comissionamento(), esperado());
    }

    // "Baixar" of installment 1 of the listed proposal P1 (its first rate 10, commissioned 1.000,00), at
    // 800,00 into CAIXA. The other station settles the installment (900,00 into BANCO DO BRASIL) or changes
    // the rate to 20, or both, after the screen listed the proposal: the screen's settlement is refused,
    // nothing written, and from the list read again it settles the installment once more (the producer's
    // credit is never written twice). With nothing done elsewhere it settles at the listed rate.
    void baixaDaPropostaListada_data() {
        QTest::addColumn<QStringList>("outra");
        QTest::newRow("nada") << QStringList();
        QTest::newRow("baixada") << QStringList{"baixa"};
        QTest::newRow("taxa mudada") << QStringList{"taxa"};
        QTest::newRow("baixada e taxa mudada") << QStringList{"baixa", "taxa"};
    }
    void baixaDaPropostaListada() {
        QFETCH(QStringList, outra);
        for (const char* t : {"seguros WHERE codigo <> 0", "conta_produtor", "docreceber", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, apolice, seguradora, vendedor, "
                                    "segurado, producao, vlrcomissionado, com1) VALUES "
                                    "(?, 'P1', 'A1', ?, ?, ?, NOW(), 1000, 10)"),
                     {m_produtos.value(QStringLiteral("PLANO A")), m_alfa, m_joao, m_segurado});
        // The installment as the sequence leaves it: the rate, the producer's credit, the receivable's
        // account and amount settled (in centavos).
        int taxa = 10;
        std::optional<qint64> credito;
        QString conta;
        qint64 liquidado = 0;
        const auto baixa = [&](qint64 valor, const QString& c) {
            if (!credito)
                credito = valor * taxa / 100;
            conta = c;
            liquidado = valor - *credito;
        };
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmBaixarParcManual>(nullptr, m_ctx);
        f->rbProposta->click();
        f->edpesquisa->setFocus();
        f->edpesquisa->setText(QStringLiteral("P1"));
        f->edparcela->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->DBGrid1->rowCount(), 1);
        QCOMPARE(f->DBGrid1->item(0, 7)->text(), QStringLiteral("10,00"));
        for (const QString& op : outra) {
            if (op == QLatin1String("baixa")) {
                QCOMPARE(estacao({op, QStringLiteral("900,00"), QStringLiteral("BB")}), 0);
                baixa(90000, QStringLiteral("BB"));
            } else {
                QCOMPARE(estacao({op, QStringLiteral("20")}), 0);
                taxa = 20;
            }
        }
        const auto baixaNaTela = [&] {
            f->edparcela->setText(QStringLiteral("1"));
            f->edvlrparcela->setText(QStringLiteral("800,00"));
            f->cbconta->setEditText(QStringLiteral("CAIXA"));
            f->mepagto->setText(QStringLiteral("12/05/2024"));
            f->ednfatura->setText(QStringLiteral("NF-TELA"));
            roteiro.responde(Mensagens::Sim);
            f->btgravar->click();
        };
        baixaNaTela();
        if (!outra.isEmpty()) {
            QCOMPARE(roteiro.ultimoTexto(),
                     outra.contains(QStringLiteral("taxa"))
                         ? QStringLiteral("A proposta P1 foi alterada em outra estação: consulte-a de novo.")
                         : QStringLiteral("A parcela 1 da proposta P1 foi alterada em outra estação: "
                                          "consulte-a de novo."));
            QCOMPARE(roteiro.quantidade(), 2); // the question, the refusal
            QCOMPARE(conta_("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"), 0);
            // The list read again shows the rate as stored.
            QCOMPARE(f->DBGrid1->item(0, 7)->text(), QStringLiteral("%1,00").arg(taxa));
            roteiro.limpa();
            QCOMPARE(estado(), esperado(credito, conta, liquidado));
            baixaNaTela();
        }
        baixa(80000, QStringLiteral("CX"));
        QCOMPARE(roteiro.quantidade(), 1); // the question
        QCOMPARE(estado(), esperado(credito, conta, liquidado));
        // This station's own settlement is no other station's: settled again from the same list.
        roteiro.limpa();
        baixaNaTela();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(estado(), esperado(credito, conta, liquidado));
    }

private:
    static int conta_(const char* sql) { return Sql::valor(QLatin1String(sql)).toInt(); }
    // "credits; receivables: account amount-settled" as stored, in centavos.
    static QString estado() {
        return Sql::textos(QStringLiteral("SELECT CAST(ROUND(credito * 100) AS SIGNED) FROM conta_produtor "
                                          "ORDER BY codigo"))
                   .join(QLatin1Char(',')) +
               QStringLiteral("; ") +
               Sql::textos(QStringLiteral("SELECT CONCAT(conta, ' ', CAST(ROUND(valorpago * 100) AS SIGNED)) "
                                          "FROM docreceber ORDER BY cod"))
                   .join(QLatin1Char(','));
    }
    static QString esperado(std::optional<qint64> credito, const QString& conta, qint64 liquidado) {
        return (credito ? QString::number(*credito) : QString()) + QStringLiteral("; ") +
               (conta.isEmpty() ? QString() : conta + QLatin1Char(' ') + QString::number(liquidado));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoComissionamento, [](int n, char** a) {
        TstComissionamentoEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_comissionamentoestacoes.moc"
