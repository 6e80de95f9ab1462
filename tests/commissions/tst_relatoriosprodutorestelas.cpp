/*
 * Drives the two producer report screens as session user ANA and captures each document they would
 * output, checking the texts of its bands and writing some of them out as a PDF. initTestCase
 * builds two branches, links ANA's user to both, and inserts one producer per branch with credits
 * and debits that every test shares. The output hook installed there appends each document to
 * m_vistos, which init clears. Each test creates a RoteiroTeste before opening a screen and
 * compares its recorded texts or count afterwards.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmDebitoVendedores.h"
#include "commissions/UnitFrmPgtoVendedoresProd.h"
#include "data/Sql.h"
#include "reports/Relatorio.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Relatorio::TipoBanda;

// The producer debit report and the credits by product, from their screens to the printed pages.
class TstRelatoriosProdutoresTelas : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Holds the PDF written by gravaPdf. Every call overwrites the same r.pdf.
    QTemporaryDir m_pasta;
    // Documents received by the installed output hook, in arrival order.
    QList<Relatorio::Documento> m_vistos;
    int m_ana = 0, m_beto = 0;

    // Inserts a producer of function VEND in the given branch and returns its code.
    static int produtor(const QString& apelido, int empresa) {
        Sql::executa(
            "INSERT INTO fornecedores (tipo, nome, apelido, funcao, empresa) VALUES ('F', ?, ?, 'VEND', ?)",
            {apelido, apelido, empresa});
        return int(Sql::ultimoId());
    }
    // Inserts an account row: a null credito or debito is stored as NULL, producao 0 means no
    // policy, and tipo goes into tiposeg.
    static void lanca(int vendedor, const QVariant& credito, const QVariant& debito, int producao,
                      const QDate& data = QDate(2024, 3, 10), const QVariant& tipo = {}) {
        Sql::executa(
            "INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, "
            "debito, tiposeg) VALUES (?, ?, 0, 0, ?, 'X', ?, ?, ?)",
            {producao, data, vendedor, credito, debito, tipo});
    }
    // Collects the text of field nome from each printed band of the given type, in document order,
    // so a whole column can be compared as one list.
    static QStringList coluna(const Relatorio::Documento& d, TipoBanda tipo, const QString& nome) {
        QStringList r;
        for (const Relatorio::BandaImpressa& b : d.bandas(tipo))
            r << b.texto(nome);
        return r;
    }
    // Writes the document as a PDF and requires the file to exceed 1000 bytes rather than merely
    // exist.
    void gravaPdf(const Relatorio::Documento& d) {
        QString erro;
        const QString arq = m_pasta.path() + QStringLiteral("/r.pdf");
        QVERIFY2(Relatorio::gravaPdf(d, arq, &erro), qPrintable(erro));
        QVERIFY(QFileInfo(arq).size() > 1000);
    }

private slots:
    void initTestCase() {
        TestSupport::confereRelatorios();
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (21, 'MATRIZ', 'MATRIZ', 'S'), "
            "(22, 'CENTRO', 'CENTRO', 'S')");
        Sql::executa("INSERT INTO usuarios (nome, senha) VALUES ('ANA', 'x')");
        const int usuario = int(Sql::ultimoId());
        // ANA's user gets both branches, 21 with opcao 'S' and 22 with 'N'. The screens' branch
        // combos are checked to hold exactly these two.
        Sql::executa(
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, 21, 'S'), (?, 22, 'N')",
            {usuario, usuario});
        m_ana = produtor("ANA", 21);
        m_beto = produtor("BETO", 22);
        Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao, tipo) "
                     "VALUES (1, 'P', 1, 0, NOW(), '02')");
        const int s = int(Sql::ultimoId());
        // ANA (branch 21) has credits 100 + 50 + 20 = 170 and a debit of 300, for a balance of
        // -130. The 20 is stamped "01" (PME), and the other two take the policy's '02'
        // (INDIVIDUAL).
        lanca(m_ana, 100, {}, s);
        lanca(m_ana, 50, {}, s);
        lanca(m_ana, 20, {}, s, QDate(2024, 3, 11), "01");
        lanca(m_ana, {}, 300, s); // debit: never among the credits
        // BETO (branch 22) has a credit of 40 with no policy and a debit of 70, for a balance of
        // -30.
        lanca(m_beto, 40, {}, 0, QDate(2024, 3, 20));
        lanca(m_beto, {}, 70, 0);
        // From here on, reports are appended to m_vistos instead of going to their destination.
        // cleanupTestCase removes the hook by passing nullptr.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    void cleanupTestCase() {
        Relatorio::instalaSaida(nullptr);
        TestSupport::removeBanco();
    }
    void init() { m_vistos.clear(); }

    // The branch combo starts on the user's first branch; emptied, every branch is listed.
    void debitoPorFilial_data() {
        QTest::addColumn<bool>("esvazia");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("produtores");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("total");
        // With CENTRO left selected, the title names the branch and only BETO (-30,00) is listed.
        // With the text emptied, both producers and their sum of -130 + -30 = -160,00 appear under
        // the plain title.
        QTest::newRow("primeira filial") << false << "Relatório - Débito dos Produtores - CENTRO"
                                         << QStringList{"BETO"} << QStringList{"-30,00"} << "-30,00";
        QTest::newRow("todas") << true << "Relatório - Débito dos Produtores" << QStringList{"ANA", "BETO"}
                               << QStringList{"-130,00", "-30,00"} << "-160,00";
    }
    void debitoPorFilial() {
        QFETCH(bool, esvazia);
        QFETCH(QString, titulo);
        QFETCH(QStringList, produtores);
        QFETCH(QStringList, valores);
        QFETCH(QString, total);
        RoteiroTeste roteiro;
        TFrmDebitoVendedores f(nullptr, m_ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Relatório - Débito dos Produtores"));
        QCOMPARE(f.cbfilial->count(), 2);
        // The combo opens on CENTRO, so without emptying it the report covers branch 22 only.
        QCOMPARE(f.cbfilial->currentText(), QStringLiteral("CENTRO"));
        if (esvazia)
            f.cbfilial->setEditText(QString());
        f.btvisualizar->click();
        // One click builds exactly one document.
        QCOMPARE(m_vistos.size(), 1);
        const Relatorio::Documento& d = m_vistos[0];
        QCOMPARE(d.bandas(TipoBanda::CabecalhoPagina)[0].texto("titulo"), titulo);
        QVERIFY(d.textos().contains("Nome do Produtor"));
        QVERIFY(d.textos().contains("VALOR DÉBITO"));
        QCOMPARE(coluna(d, TipoBanda::Detalhe, "apelido"), produtores);
        QCOMPARE(coluna(d, TipoBanda::Detalhe, "saldo"), valores);
        QCOMPARE(coluna(d, TipoBanda::Resumo, "total"), QStringList{total});
        QVERIFY(d.bandas(TipoBanda::Resumo)[0].textos().contains("Total Geral"));
        QVERIFY(d.textos().contains("Halven Sistemas"));
        // Neither row leaves anything recorded in roteiro.
        QCOMPARE(roteiro.quantidade(), 0);
        gravaPdf(d);
    }

    void debitoFilialDesconhecida() {
        RoteiroTeste roteiro;
        TFrmDebitoVendedores f(nullptr, m_ctx);
        // A name absent from the combo is refused with a message, and no report is built.
        f.cbfilial->setEditText("NENHUMA");
        f.btvisualizar->click();
        QCOMPARE(roteiro.textos(), QStringList{"Filial não Cadastrada!"});
        QVERIFY(m_vistos.isEmpty());
    }

    // "Sim" starts a page per producer; "Não" keeps them together. Credits only, by printed type.
    void creditosPorProduto_data() {
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<int>("paginas");
        // With page breaks, ANA and BETO each start a page of their own.
        QTest::newRow("sim") << true << 2;
        QTest::newRow("nao") << false << 1;
    }
    void creditosPorProduto() {
        QFETCH(bool, quebra);
        QFETCH(int, paginas);
        RoteiroTeste roteiro;
        TFrmPgtoVendedoresProd f(nullptr, m_ctx);
        // Sim is the screen's default choice.
        QVERIFY(f.rbsim->isChecked());
        (quebra ? f.rbsim : f.rbnao)->setChecked(true);
        f.meinicial->setText("01/03/2024");
        f.mefinal->setText("31/03/2024");
        f.btvisualizar->click();
        QCOMPARE(m_vistos.size(), 1);
        const Relatorio::Documento& d = m_vistos[0];
        QCOMPARE(d.paginas.size(), paginas);
        QCOMPARE(d.bandas(TipoBanda::CabecalhoPagina)[0].texto("titulo"),
                 QStringLiteral("Pagamento dos Produtores por Produto em 01/03/2024 à 31/03/2024"));
        QCOMPARE(coluna(d, TipoBanda::CabecalhoGrupo, "apelido"), (QStringList{"ANA", "BETO"}));
        // ANA's rows come PME then INDIVIDUAL, followed by BETO's no-policy credit with an empty
        // type. The 300 debit never appears. The group footers are 20 + 150 = 170 and 40, and the
        // grand total is 210.
        QCOMPARE(coluna(d, TipoBanda::Detalhe, "tipo"), (QStringList{"PME", "INDIVIDUAL", ""}));
        QCOMPARE(coluna(d, TipoBanda::Detalhe, "valor"), (QStringList{"20,00", "150,00", "40,00"}));
        QCOMPARE(coluna(d, TipoBanda::Detalhe, "qtd"), (QStringList{"1", "2", "1"}));
        QCOMPARE(coluna(d, TipoBanda::RodapeGrupo, "totalvalor"), (QStringList{"170,00", "40,00"}));
        QCOMPARE(coluna(d, TipoBanda::Resumo, "geral"), QStringList{"210,00"});
        for (const char* t : {"Produto", "Valor", "Nº Propostas", "Produtor(a):", "Total:", "Total Geral:",
                              "QUORVEL", "Halven Sistemas", "Data/Hora:", "Pág:"})
            QVERIFY2(d.textos().contains(QString::fromUtf8(t)), t);
        QCOMPARE(roteiro.quantidade(), 0);
        // Only the page-break variant is written out as a PDF.
        if (quebra)
            gravaPdf(d);
    }

    // An empty date does nothing; producer and branch narrow the list, the branch names itself in the
    // title; an unknown producer is refused.
    void creditosFiltros() {
        RoteiroTeste roteiro;
        TFrmPgtoVendedoresProd f(nullptr, m_ctx);
        QCOMPARE(f.cbfilial->count(), 2);
        QCOMPARE(f.cbvendedor->count(), 2);
        f.meinicial->setText("01/03/2024");
        // With only the initial date filled in, the click builds no document. The final message
        // list shows it raised no message either.
        f.btvisualizar->click();
        QVERIFY(m_vistos.isEmpty());
        f.mefinal->setText("31/03/2024");
        // Choosing CENTRO narrows the report to BETO and appends " - Filial: CENTRO" to the title.
        f.cbfilial->setEditText("CENTRO");
        f.btvisualizar->click();
        QCOMPARE(m_vistos.size(), 1);
        QCOMPARE(m_vistos[0].bandas(TipoBanda::CabecalhoPagina)[0].texto("titulo"),
                 QStringLiteral(
                     "Pagamento dos Produtores por Produto em 01/03/2024 à 31/03/2024 - Filial: CENTRO"));
        QCOMPARE(coluna(m_vistos[0], TipoBanda::CabecalhoGrupo, "apelido"), QStringList{"BETO"});
        // Clearing the branch and naming ANA as producer narrows the report to her group alone.
        f.cbfilial->setEditText(QString());
        f.cbvendedor->setEditText("ANA");
        f.btvisualizar->click();
        QCOMPARE(coluna(m_vistos[1], TipoBanda::CabecalhoGrupo, "apelido"), QStringList{"ANA"});
        // An unknown producer name is refused with a message and builds no document, so m_vistos
        // stays at 2.
        f.cbvendedor->setEditText("ZECA");
        f.btvisualizar->click();
        QCOMPARE(roteiro.textos(), QStringList{"Produtor não Cadastrado!"});
        QCOMPARE(m_vistos.size(), 2);
    }
};

QUORVEL_QTEST_MAIN(TstRelatoriosProdutoresTelas)
#include "tst_relatoriosprodutorestelas.moc"
