#include "TestSupport.h"
#include "data/NomeSegurado.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"

#include "registries/UnitFrmConsSegurado.h"
#include <algorithm>

#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

// The searches for a part of the name of the insured persons and companies, through the trigrams of
// the names: the same rows in the same order as `nome LIKE '%texto%'`, and the trigram table kept by
// the database whatever writes a name.
class TstPesquisaNome : public QObject {
    Q_OBJECT

    static QList<int> codigos(const QString& texto, const QVariantList& valores) {
        QSqlQuery q = Sql::executa(texto, valores);
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }

    // The rows of the plain LIKE, in the searches' order.
    static QList<int> peloLike(const QString& texto) {
        return codigos(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome LIKE ?") + EscapeLike +
                           QStringLiteral(" ORDER BY nome, codigo"),
                       {LikeContem(texto)});
    }

    // The trigrams the table holds for a row, and those of its name, byte for byte.
    static QStringList guardados(int codigo) {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT trigrama FROM seguros_clientes_trigrama "
                                                  "WHERE segurado = ?"),
                                   {codigo});
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        std::sort(r.begin(), r.end());
        return r;
    }
    static QStringList doNome(const QString& nome) {
        QStringList r = NomeSegurado::trigramas(nome);
        std::sort(r.begin(), r.end());
        return r;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        const char* const nomes[] = {
            "José da Silva",
            "JOSE SILVA",
            "josé silva",
            "MARIA DA SILVA",
            "Maria Conceição",
            "MARIA CONCEICAO",
            "AÇÃO 100% LTDA",
            "AÇÃO 1000 LTDA",
            "A_B COMÉRCIO",
            "AXB COMERCIO",
            "Zé",
            "Ana",
            "ÂNGELA SOUZA",
            "PASTA\\ARQUIVO",
            "D'ÁVILA SEGUROS",
            "STRASSE",
            "Straße Ltda",
            "SILVA  SOUZA",
            "BRASIL SILVA ",
            "ÉDER SÍLVA",
        };
        for (const char* n : nomes)
            Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES (?)"),
                         {QString::fromUtf8(n)});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each text, through the insured-person search and the companies step of the company proposals'
    // search, lists the rows of the plain LIKE in its order; from three characters on, a text is found
    // through the trigrams (the fixture's trigrams are all rare).
    void mesmasLinhasQueOLike_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::newRow("caixa") << "silva" << 7;
        QTest::newRow("acento no texto") << "SÍLVA" << 7;
        QTest::newRow("acento no nome") << "jose" << 3;
        QTest::newRow("cedilha e til") << "conceicao" << 2;
        QTest::newRow("só acentos") << "ÇÃO" << 4;
        QTest::newRow("entre palavras") << "A S" << 4;
        QTest::newRow("dois espaços") << "A  S" << 1;
        QTest::newRow("espaço no fim") << "VA " << 2;
        QTest::newRow("% é o caractere") << "100%" << 1;
        QTest::newRow("% sozinho") << "%" << 1;
        QTest::newRow("_ é o caractere") << "A_B" << 1;
        QTest::newRow("_ minúsculo") << "a_b c" << 1;
        QTest::newRow("_ sozinho") << "_" << 1;
        QTest::newRow("barra") << "A\\A" << 1;
        QTest::newRow("aspa") << "D'AV" << 1;
        QTest::newRow("ß não é ss") << "strasse" << 1;
        QTest::newRow("ß") << "STRAß" << 1;
        QTest::newRow("um caractere") << "é" << 13;
        QTest::newRow("dois caracteres") << "zÉ" << 1;
        QTest::newRow("nome inteiro curto") << "ANA" << 1;
        QTest::newRow("nada") << "XYZW" << 0;
        QTest::newRow("trigramas presentes, texto ausente") << "SILVA DA" << 0;
        QTest::newRow("texto longo") << "JOSÉ DA SILVA" << 1;
    }
    void mesmasLinhasQueOLike() {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        const QList<int> esperado = peloLike(texto);
        QCOMPARE(esperado.size(), linhas);

        const QStringList trigramas = NomeSegurado::escolhe(texto);
        QCOMPARE(trigramas.isEmpty(), texto.toUcs4().size() < 3);

        const ComandoSegurado s = SqlPesquisaSegurado(OpcaoSegurado::Nome, texto);
        QCOMPARE(codigos(s.texto, s.valores), esperado);

        // The companies step gives the set of companies whose proposals are then read in listing order:
        // the same rows, in any order.
        QList<int> conjunto = esperado;
        std::sort(conjunto.begin(), conjunto.end());
        const auto ordenados = [](QList<int> l) {
            std::sort(l.begin(), l.end());
            return l;
        };
        const ComandoPesquisaPme e = PesquisaNomePme::empresas(texto, trigramas);
        QCOMPARE(ordenados(codigos(e.texto, e.valores)), conjunto);
        const ComandoPesquisaPme pelaChaveDoNome = PesquisaNomePme::empresas(texto);
        QCOMPARE(ordenados(codigos(pelaChaveDoNome.texto, pelaChaveDoNome.valores)), conjunto);
    }

    // A name inserted, renamed and deleted by plain SQL: the table holds exactly its trigrams each time,
    // and the search finds it by the new name only.
    void gatilhosMantemATabela() {
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('Quitéria Nóbrega')"));
        const int codigo = int(Sql::ultimoId());
        QCOMPARE(guardados(codigo), doNome(QStringLiteral("Quitéria Nóbrega")));

        const QStringList nomes = {
            QStringLiteral("QUITERIA NOBREGA"),  // case and accents only: the trigrams as now written
            QStringLiteral("QUITERIA NOBREGA "), // a trailing space the collation ignores
            QStringLiteral("Xisto Úrsula"),
        };
        for (const QString& nome : nomes) {
            Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = ? WHERE codigo = ?"),
                         {nome, codigo});
            QCOMPARE(guardados(codigo), doNome(nome));
        }
        // Other columns leave them alone; a new code carries them.
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET cidade = 'X' WHERE codigo = ?"), {codigo});
        QCOMPARE(guardados(codigo), doNome(nomes.last()));
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET codigo = ? WHERE codigo = ?"),
                     {codigo + 100, codigo});
        QVERIFY(guardados(codigo).isEmpty());
        QCOMPARE(guardados(codigo + 100), doNome(nomes.last()));

        const ComandoSegurado velho = SqlPesquisaSegurado(OpcaoSegurado::Nome, QStringLiteral("nóbrega"));
        QCOMPARE(codigos(velho.texto, velho.valores), QList<int>());
        const ComandoSegurado novo = SqlPesquisaSegurado(OpcaoSegurado::Nome, QStringLiteral("ursula"));
        QCOMPARE(codigos(novo.texto, novo.valores), QList<int>{codigo + 100});

        Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo = ?"), {codigo + 100});
        QVERIFY(guardados(codigo + 100).isEmpty());
        // Every row left holds exactly the trigrams of its name.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, nome FROM seguros_clientes"));
        while (q.next())
            QCOMPARE(guardados(q.value(0).toInt()), doNome(q.value(1).toString()));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes_trigrama T "
                                           "LEFT JOIN seguros_clientes C ON C.codigo = T.segurado "
                                           "WHERE C.codigo IS NULL"))
                     .toInt(),
                 0);
    }

    // The company proposals' names (what the search by a common name reads in listing order) follow
    // every write of a proposal or a company: after each step the table holds exactly the company
    // proposals, and a name it holds is always their company's current one (NULL: not known, the
    // search then reads the company's own name).
    void nomesDasPropostasAcompanham() {
        const auto confere = [](const char* oQue) {
            const QString propostas =
                Sql::textos(QStringLiteral("SELECT CONCAT_WS('|', codigo, proposta, COALESCE(segurado, '-')) "
                                           "FROM seguros WHERE tipo = '01' ORDER BY codigo"))
                    .join(QLatin1Char(';'));
            const QString guardadas =
                Sql::textos(QStringLiteral("SELECT CONCAT_WS('|', seguro, proposta, COALESCE(segurado, '-')) "
                                           "FROM seguros_empresa_nome ORDER BY seguro"))
                    .join(QLatin1Char(';'));
            QVERIFY2(guardadas == propostas, qPrintable(QString::fromUtf8(oQue) + QStringLiteral(": ") +
                                                        guardadas + QStringLiteral("  <>  ") + propostas));
            const QStringList outroNome = Sql::textos(
                QStringLiteral("SELECT N.seguro FROM seguros_empresa_nome N LEFT JOIN seguros_clientes C "
                               "ON C.codigo = N.segurado WHERE N.nome IS NOT NULL AND NOT (BINARY N.nome <=> "
                               "BINARY C.nome)"));
            QVERIFY2(outroNome.isEmpty(), qPrintable(QString::fromUtf8(oQue) + QStringLiteral(": ") +
                                                     outroNome.join(QLatin1Char(','))));
        };
        const auto nomeDe = [](int seguro) {
            return Sql::valor(QStringLiteral("SELECT nome FROM seguros_empresa_nome WHERE seguro = ?"),
                              {seguro});
        };
        const auto passo = [&](const char* oQue, const QString& sql, const QVariantList& valores) {
            Sql::executa(sql, valores);
            confere(oQue);
        };
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('Empresa Alfa')"));
        const int alfa = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('Empresa Beta')"));
        const int beta = int(Sql::ultimoId());
        const int outro = alfa + beta + 1000;
        const QString insere = QStringLiteral(
            "INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, producao) "
            "VALUES (?, ?, 1, ?, 1, 1, '2024-01-10')");
        passo("propostas novas", insere, {QStringLiteral("01"), alfa, QStringLiteral("P-1")});
        const int p1 = int(Sql::ultimoId());
        QCOMPARE(nomeDe(p1).toString(), QStringLiteral("Empresa Alfa"));
        passo("outro tipo", insere, {QStringLiteral("02"), alfa, QStringLiteral("P-2")});
        const int p2 = int(Sql::ultimoId());
        passo("sem empresa", insere, {QStringLiteral("01"), outro, QStringLiteral("P-3")});
        const int p3 = int(Sql::ultimoId());
        QVERIFY(nomeDe(p3).isNull());

        passo("empresa renomeada",
              QStringLiteral("UPDATE seguros_clientes SET nome = 'Empresa Gama' WHERE codigo = ?"), {alfa});
        QCOMPARE(nomeDe(p1).toString(), QStringLiteral("Empresa Gama"));
        passo("número da proposta", QStringLiteral("UPDATE seguros SET proposta = 'p-1' WHERE codigo = ?"),
              {p1});
        passo("passa a empresarial", QStringLiteral("UPDATE seguros SET tipo = '01' WHERE codigo = ?"), {p2});
        QCOMPARE(nomeDe(p2).toString(), QStringLiteral("Empresa Gama"));
        passo("deixa de ser empresarial", QStringLiteral("UPDATE seguros SET tipo = '02' WHERE codigo = ?"),
              {p1});
        passo("outra empresa", QStringLiteral("UPDATE seguros SET segurado = ? WHERE codigo = ?"),
              {beta, p2});
        QCOMPARE(nomeDe(p2).toString(), QStringLiteral("Empresa Beta"));
        passo("outra coluna", QStringLiteral("UPDATE seguros SET status_prop = 3 WHERE codigo = ?"), {p2});
        passo("empresa com outro código",
              QStringLiteral("UPDATE seguros_clientes SET codigo = ? WHERE codigo = ?"), {outro, beta});
        QVERIFY(nomeDe(p2).isNull());
        QCOMPARE(nomeDe(p3).toString(), QStringLiteral("Empresa Beta"));
        passo("empresa excluída", QStringLiteral("DELETE FROM seguros_clientes WHERE codigo = ?"), {outro});
        QVERIFY(nomeDe(p3).isNull());
        passo("empresa devolvida",
              QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (?, 'Delta')"), {outro});
        passo("proposta excluída", QStringLiteral("DELETE FROM seguros WHERE codigo IN (?, ?, ?)"),
              {p1, p2, p3});
    }
};

QUORVEL_TEST_MAIN(TstPesquisaNome)
#include "tst_pesquisanome.moc"
