#include "TestSupport.h"
#include "data/NomeSegurado.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"

#include "registries/UnitFrmConsSegurado.h"
#include "routines/Documentos.h"
#include <algorithm>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>

// The searches for a part of the name of the insured persons and companies, through the pieces of the
// names: the same rows in the same order as `nome LIKE '%texto%'`, and the table of pieces kept by the
// database whatever writes a name.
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

    // Whether a statement reads the name index from end to end (its every entry, with the LIKE).
    static bool leIndiceDoNome(const QString& texto, const QVariantList& valores) {
        QSqlQuery q = Sql::executa(QStringLiteral("EXPLAIN ") + texto, valores);
        const QSqlRecord r = q.record();
        while (q.next())
            if (q.value(r.indexOf(QStringLiteral("key"))).toString() ==
                    QLatin1String("ix_seguros_clientes_nome") &&
                q.value(r.indexOf(QStringLiteral("type"))).toString() == QLatin1String("index"))
                return true;
        return false;
    }

    // Whether a statement reads a whole table (its every row or index entry) other than the small
    // tables of references (sellers, insurers, products: V, C, P) and those it makes itself.
    static bool leTudo(const QString& texto, const QVariantList& valores) {
        static const QStringList referencias = {"V", "C", "P", "V2", "C2", "P2"};
        QSqlQuery q = Sql::executa(QStringLiteral("EXPLAIN ") + texto, valores);
        const QSqlRecord r = q.record();
        while (q.next()) {
            const QString tipo = q.value(r.indexOf(QStringLiteral("type"))).toString();
            const QString tabela = q.value(r.indexOf(QStringLiteral("table"))).toString();
            if ((tipo == QLatin1String("ALL") || tipo == QLatin1String("index")) &&
                !tabela.startsWith(QLatin1Char('<')) && !referencias.contains(tabela))
                return true;
        }
        return false;
    }

    // The pieces the table holds for a row, and those of its name, byte for byte.
    static QStringList guardados(int codigo) {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT grama FROM seguros_clientes_grama "
                                                  "WHERE segurado = ?"),
                                   {codigo});
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        std::sort(r.begin(), r.end());
        return r;
    }
    static QStringList doNome(const QString& nome) {
        QStringList r = NomeSegurado::pedacos(nome);
        std::sort(r.begin(), r.end());
        return r;
    }

    // The insurer, product and seller (code 1 each) the company proposals of a test refer to.
    static void cadastrosDasPropostas() {
        Sql::executa(QStringLiteral("INSERT IGNORE INTO clientes (codigo, nome, fantasia) VALUES "
                                    "(1, 'SEGURADORA', 'SEGURADORA')"));
        Sql::executa(QStringLiteral("INSERT IGNORE INTO produtos (codigo, nome, ativo, tipo, seguradora) "
                                    "VALUES (1, 'PME', 'S', '01', 1)"));
        Sql::executa(QStringLiteral("INSERT IGNORE INTO fornecedores (codigo, tipo, nome, apelido, ativo) "
                                    "VALUES (1, 'V', 'VENDEDOR', 'VEND', 'S')"));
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
    // through the pieces of the names (the fixture's pieces are all rare).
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
        QTest::newRow("partes presentes, texto ausente") << "SILVA DA" << 0;
        QTest::newRow("texto longo") << "JOSÉ DA SILVA" << 1;
        QTest::newRow("três palavras") << "maria da silva" << 1;
        QTest::newRow("duas palavras") << "DA SILVA" << 2;
        QTest::newRow("palavra começada") << "da sil" << 2;
        QTest::newRow("quatro caracteres") << "SILV" << 7;
    }
    void mesmasLinhasQueOLike() {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        const QList<int> esperado = peloLike(texto);
        QCOMPARE(esperado.size(), linhas);

        const NomeSegurado::Plano plano = NomeSegurado::planeja(texto, LimitePesquisaSegurado);
        QCOMPARE(plano.pelosPedacos(), texto.toUcs4().size() >= 3);

        // The insured-person search looks for the text without its end blanks, as the names are stored.
        const ComandoSegurado s = SqlPesquisaSegurado(OpcaoSegurado::Nome, texto);
        QCOMPARE(codigos(s.texto, s.valores), peloLike(NomeGravado(texto)));

        // The companies step gives the set of companies whose proposals are then read in listing order:
        // the same rows, in any order.
        QList<int> conjunto = esperado;
        std::sort(conjunto.begin(), conjunto.end());
        const auto ordenados = [](QList<int> l) {
            std::sort(l.begin(), l.end());
            return l;
        };
        const ComandoPesquisaPme e = PesquisaNomePme::empresas(texto, plano);
        QCOMPARE(ordenados(codigos(e.texto, e.valores)), conjunto);
        const ComandoPesquisaPme pelaChaveDoNome = PesquisaNomePme::empresas(texto);
        QCOMPARE(ordenados(codigos(pelaChaveDoNome.texto, pelaChaveDoNome.valores)), conjunto);
    }

    // A name inserted, renamed and deleted by plain SQL: the table holds exactly its pieces each time,
    // and the search finds it by the new name only.
    void gatilhosMantemATabela() {
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('Quitéria Nóbrega')"));
        const int codigo = int(Sql::ultimoId());
        QCOMPARE(guardados(codigo), doNome(QStringLiteral("Quitéria Nóbrega")));

        const QStringList nomes = {
            QStringLiteral("QUITERIA NOBREGA"),  // case and accents only: the pieces as now written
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
        // Every row left holds exactly the pieces of its name.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, nome FROM seguros_clientes"));
        while (q.next())
            QCOMPARE(guardados(q.value(0).toInt()), doNome(q.value(1).toString()));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes_grama T "
                                           "LEFT JOIN seguros_clientes C ON C.codigo = T.segurado "
                                           "WHERE C.codigo IS NULL"))
                     .toInt(),
                 0);
    }

    // Texts of several common words, each of whose trigrams is in thousands of names while few names hold
    // the whole text: the searches do not read the whole name index but the names holding the text's
    // rarest piece, and list the LIKE's rows. On a table counted whole and on a wide one (codes far
    // apart), counted from ranges of codes; a text held by many names is read in name order.
    void palavrasComuns_data() {
        QTest::addColumn<bool>("largo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("direto");
        QTest::addColumn<QString>("plano");
        const int d = NomeSegurado::Direto;
        QTest::newRow("duas palavras") << false << "SILVA SANTOS" << 3 << d << "pedaço";
        QTest::newRow("três palavras") << false << "MARIA SILVA SANTOS" << 2 << d << "pedaço";
        QTest::newRow("palavra começada") << false << "silva santo" << 3 << d << "pedaço";
        QTest::newRow("ausente") << false << "SANTANA SILVA" << 0 << d << "pedaço";
        QTest::newRow("início repetido") << false << "SAN" << 10004 << d << "início";
        // Pieces counted common from 100 names: reading them is weighed against the name index, whose
        // first names in name order fill the limit when half of the names hold the text.
        QTest::newRow("comum, pelo índice") << false << "SANTOS" << 5004 << 100 << "índice";
        // Codes far apart: the pieces are counted from ranges of codes.
        QTest::newRow("códigos afastados") << true << "SILVA SANTOS" << 3 << d << "pedaço";
        QTest::newRow("códigos afastados, comum") << true << "SILVA SANTOS" << 3 << 100 << "pedaço";
        QTest::newRow("códigos afastados, três") << true << "MARIA SILVA SANTOS" << 2 << d << "pedaço";
        QTest::newRow("códigos afastados, início") << true << "SAN" << 10004 << d << "início";
    }
    void palavrasComuns() {
        QFETCH(bool, largo);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QFETCH(int, direto);
        QFETCH(QString, plano);
        if (!Sql::existe(
                QStringLiteral("SELECT 1 FROM seguros_clientes WHERE nome LIKE 'SILVA SANTANA %'"))) {
            Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) SELECT CONCAT('SILVA SANTANA ', "
                                        "LPAD(seq, 5, '0')) FROM seq_1_to_5000"));
            Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) SELECT CONCAT('SANTOS ', "
                                        "LPAD(seq, 5, '0')) FROM seq_1_to_5000"));
            for (const char* n :
                 {"MARIA SILVA SANTOS", "Maria Silva Santos Ltda", "ANA DA SILVA SANTOS", "SANTOS SANTANA"})
                Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES (?)"),
                             {QString::fromUtf8(n)});
            // Their company proposals, for the company search's rows.
            cadastrosDasPropostas();
            Sql::executa(QStringLiteral(
                "INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, producao) "
                "SELECT '01', codigo, 1, CONCAT('N', codigo), 1, 1, '2024-01-10' FROM seguros_clientes "
                "WHERE nome LIKE '%SANTOS%' AND codigo % 7 <> 0"));
        }
        const bool temLargo =
            Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE codigo = 2000000"));
        if (largo && !temLargo)
            Sql::executa(
                QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (2000000, 'ZULEICA')"));
        else if (!largo && temLargo)
            Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo = 2000000"));

        const QList<int> esperado = peloLike(texto);
        QCOMPARE(esperado.size(), linhas);
        const NomeSegurado::Plano p = NomeSegurado::planeja(texto, LimitePesquisaSegurado, direto);
        QCOMPARE(!p.pelosPedacos() ? QStringLiteral("índice")
                 : p.inicio        ? QStringLiteral("início")
                                   : QStringLiteral("pedaço"),
                 plano);
        QList<int> conjunto = esperado.mid(0, PesquisaNomePme::LimiteEmpresas + 1);
        std::sort(conjunto.begin(), conjunto.end());
        const ComandoPesquisaPme e = PesquisaNomePme::empresas(texto, p);
        QList<int> empresas = codigos(e.texto, e.valores);
        std::sort(empresas.begin(), empresas.end());
        if (esperado.size() <= PesquisaNomePme::LimiteEmpresas)
            QCOMPARE(empresas, conjunto);
        else
            QCOMPARE(empresas.size(), PesquisaNomePme::LimiteEmpresas + 1);

        const ComandoSegurado s = SqlPesquisaSegurado(OpcaoSegurado::Nome, texto);
        QCOMPARE(codigos(s.texto, s.valores), esperado.mid(0, LimitePesquisaSegurado));
        const bool comum = direto != NomeSegurado::Direto;
        if (!comum)
            QVERIFY(!leIndiceDoNome(s.texto, s.valores));

        ModeloPesquisaPme m;
        m.pesquisa(OpcaoPesquisaPme::Nome, texto);
        QList<int> propostas;
        for (int r = 0; r < m.rowCount(); ++r)
            propostas << m.codigo(r);
        const ComandoPesquisaPme todas = SqlPesquisaPme(OpcaoPesquisaPme::Nome, texto);
        QCOMPARE(propostas, codigos(todas.texto, todas.valores));
        if (!comum)
            for (const ComandoPesquisaPme& c : m.executados())
                QVERIFY2(!leIndiceDoNome(c.texto, c.valores), qPrintable(c.texto));
    }

    // Company names of common words, each word in thousands of names while few hold the text (the
    // proposals in an order other than their companies' codes): the company proposals' search lists the
    // rows of the plain LIKE, up to its limit, with a proposal written before its company and a company
    // renamed; from five characters on it reads only the proposals holding the text's pieces.
    void propostasPorPalavrasComuns_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("linhas");
        QTest::newRow("três palavras") << "COMERCIO DE ALIMENTOS" << 1000 << 43;
        QTest::newRow("três palavras, limite") << "COMERCIO DE ALIMENTOS" << 7 << 7;
        QTest::newRow("caixa e acentos") << "comércio de alimentos" << 1000 << 43;
        QTest::newRow("duas palavras") << "DE ALIMENTOS" << 1000 << 43;
        QTest::newRow("palavras comuns juntas") << "ALIMENTOS LTDA" << 1000 << 1000;
        QTest::newRow("palavras comuns juntas, limite") << "ALIMENTOS LTDA" << 7 << 7;
        QTest::newRow("palavras presentes, texto ausente") << "COMERCIO ALIMENTOS" << 1000 << 0;
        QTest::newRow("palavras em outra ordem") << "ALIMENTOS E COM" << 1000 << 5;
        QTest::newRow("uma palavra começada") << "COMERC" << 1000 << 1000;
        QTest::newRow("empresa escrita depois") << "TARDIA" << 1000 << 1;
        QTest::newRow("nome antigo") << "PECAS 0001" << 1000 << 0;
        QTest::newRow("quatro caracteres") << "LTDA" << 1000 << 1000;
        QTest::newRow("início de pedaços") << "ALIM" << 7 << 7;
    }
    void propostasPorPalavrasComuns() {
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(int, linhas);
        if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE nome LIKE 'FABRICA %'"))) {
            const char* const nomes[] = {
                "CONCAT('COMERCIO DE PECAS ', LPAD(seq, 4, '0'), ' LTDA') FROM seq_1_to_2000",
                "CONCAT('FABRICA ', LPAD(seq, 4, '0'), ' ALIMENTOS LTDA') FROM seq_1_to_2000",
                "CONCAT('COMERCIO DE ALIMENTOS ', LPAD(seq, 4, '0')) FROM seq_1_to_40",
                "CONCAT('Comércio de Alimentos ', seq, ' Ltda') FROM seq_1_to_2",
                "CONCAT('ALIMENTOS E COMERCIO ', seq) FROM seq_1_to_5",
            };
            for (const char* n : nomes)
                Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome) SELECT ") +
                             QString::fromUtf8(n));
            cadastrosDasPropostas();
            // Listing order far from the codes' order.
            Sql::executa(QStringLiteral(
                "INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, producao) "
                "SELECT '01', codigo, 1, CONCAT('Q', LPAD(codigo * 7919 % 100003, 6, '0')), 1, 1, "
                "'2024-01-10' "
                "FROM seguros_clientes WHERE nome LIKE '%COMERCIO%' OR nome LIKE '%ALIMENTOS%'"));
            // A proposal written before its company: its name is not known beside it.
            const int tardia =
                Sql::valor(QStringLiteral("SELECT MAX(codigo) + 1000 FROM seguros_clientes")).toInt();
            Sql::executa(QStringLiteral(
                             "INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, vendedor, "
                             "producao) VALUES ('01', ?, 1, 'Q000500', 1, 1, '2024-01-10')"),
                         {tardia});
            Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES "
                                        "(?, 'COMERCIO DE ALIMENTOS TARDIA')"),
                         {tardia});
            // Renamed: found by the new name only.
            Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = 'COMERCIO DE ALIMENTOS NOVO' "
                                        "WHERE nome = 'COMERCIO DE PECAS 0001 LTDA'"));
            Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = 'OUTRO NOME' "
                                        "WHERE nome = 'COMERCIO DE ALIMENTOS 0001'"));
        }
        ModeloPesquisaPme m;
        m.pesquisa(OpcaoPesquisaPme::Nome, texto, limite);
        QList<int> propostas;
        for (int r = 0; r < m.rowCount(); ++r)
            propostas << m.codigo(r);
        const ComandoPesquisaPme peloLike = SqlPesquisaPme(OpcaoPesquisaPme::Nome, texto, limite);
        QCOMPARE(propostas, codigos(peloLike.texto, peloLike.valores));
        QCOMPARE(propostas.size(), linhas);
        QCOMPARE(m.limitado(), linhas == limite);
        if (texto.size() >= NomeSegurado::Tamanho)
            for (const ComandoPesquisaPme& c : m.executados())
                QVERIFY2(!leTudo(c.texto, c.valores), qPrintable(c.texto));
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
            // Beside each, the pieces of its name (pieces equal but for case once, as first written), or
            // the empty piece when the name is not known.
            QStringList esperadas;
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT seguro, proposta, nome FROM seguros_empresa_nome"));
            while (q.next()) {
                const QString chave =
                    q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|');
                if (q.value(2).isNull()) {
                    esperadas << chave;
                    continue;
                }
                QStringList vistos;
                for (const QString& p : NomeSegurado::pedacos(q.value(2).toString()))
                    if (!vistos.contains(p.toUpper())) {
                        vistos << p.toUpper();
                        esperadas << chave + p;
                    }
            }
            std::sort(esperadas.begin(), esperadas.end());
            QStringList pedacos = Sql::textos(QStringLiteral(
                "SELECT CONCAT(seguro, '|', proposta, '|', grama) FROM seguros_empresa_grama"));
            std::sort(pedacos.begin(), pedacos.end());
            QVERIFY2(pedacos == esperadas,
                     qPrintable(QString::fromUtf8(oQue) + QStringLiteral(": ") +
                                pedacos.join(QLatin1Char(';')) + QStringLiteral("  <>  ") +
                                esperadas.join(QLatin1Char(';'))));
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
        passo("pedaços repetidos",
              QStringLiteral("UPDATE seguros_clientes SET nome = 'Ana Ana ANA Ltda' WHERE codigo = ?"),
              {outro});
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
