// Each money table is written by its writer in src/finance/ and nowhere else: every other file calls
// the writer. This scan of src/ reads the SQL text of every file (its string literals, adjacent ones
// and ones joined by "+" read as one statement) and fails on a statement that inserts into, replaces
// into, updates, deletes from or truncates a money table outside the files that write that table. A
// statement whose table is put in when it runs ("UPDATE %1 ...") is read as writing each money table its
// file names in a literal of its own.
// A table joins the scan by a line in kEscritores.
#include "MainTeste.h"
#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kRaiz = QStringLiteral(QUORVEL_SOURCE_DIR "/src");

struct Escritor {
    QString tabela;
    QStringList arquivos; // relative to src/
};

const QList<Escritor> kEscritores = {
    {QStringLiteral("conta_produtor"),
     {QStringLiteral("finance/LancamentoProdutor.cpp"), QStringLiteral("finance/SaldoProdutor.cpp")}},
    {QStringLiteral("financeiro"), {QStringLiteral("finance/MovimentoFinanceiro.cpp")}},
    {QStringLiteral("pagamento_produtor"), {QStringLiteral("finance/MovimentoFinanceiro.cpp")}},
    {QStringLiteral("baixa_movimento"), {QStringLiteral("finance/BaixaMovimento.cpp")}},
    {QStringLiteral("lancamento_pagamento"), {QStringLiteral("finance/LancamentoProdutor.cpp")}},
    {QStringLiteral("centrocusto"), {QStringLiteral("finance/LinhaCentroCusto.cpp")}},
    {QStringLiteral("docreceber"),
     {QStringLiteral("finance/DocumentoReceber.cpp"), QStringLiteral("finance/Liquidacao.cpp"),
      QStringLiteral("finance/DocumentoPorConta.cpp")}},
    {QStringLiteral("docpagar"),
     {QStringLiteral("finance/DocumentoPagar.cpp"), QStringLiteral("finance/Liquidacao.cpp"),
      QStringLiteral("finance/DocumentoPorConta.cpp")}},
};

// The money tables, for the sample statements below (whether or not the scan covers them yet).
const QStringList kTabelasDinheiro = {QStringLiteral("conta_produtor"), QStringLiteral("financeiro"),
                                      QStringLiteral("centrocusto"), QStringLiteral("docreceber"),
                                      QStringLiteral("docpagar")};

// One SQL text found in a source file and the line it starts on.
struct Texto {
    QString sql;
    int linha = 0;
};

// Code between two literals that keeps them one statement: nothing, or a "+" that joins the next
// literal (QStringLiteral("a") + QStringLiteral("b"), "a" + x + "b" is not joined).
bool juntaLiterais(const QString& entre) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\)\\s*\\+\\s*(QStringLiteral|QLatin1String|QString)\\s*\\(\\s*)?$"));
    return re.match(entre).hasMatch();
}

// The string literals of a C++ source, comments and character literals left out.
QList<Texto> textosSql(const QString& fonte) {
    QList<Texto> r;
    QString entre; // code since the last literal
    bool aberto = false;
    int linha = 1;
    const int n = fonte.size();
    int i = 0;
    auto avanca = [&](int ate) {
        for (; i < ate && i < n; ++i)
            if (fonte.at(i) == QLatin1Char('\n'))
                ++linha;
    };
    while (i < n) {
        const QChar c = fonte.at(i);
        const QChar prox = i + 1 < n ? fonte.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && prox == QLatin1Char('/')) {
            const int fim = fonte.indexOf(QLatin1Char('\n'), i);
            avanca(fim < 0 ? n : fim);
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            const int fim = fonte.indexOf(QStringLiteral("*/"), i + 2);
            avanca(fim < 0 ? n : fim + 2);
        } else if (c == QLatin1Char('\'') && !(i > 0 && fonte.at(i - 1).isDigit())) {
            int j = i + 1;
            while (j < n && fonte.at(j) != QLatin1Char('\'') && fonte.at(j) != QLatin1Char('\n'))
                j += fonte.at(j) == QLatin1Char('\\') ? 2 : 1;
            avanca(j + 1);
            entre += QLatin1Char('x');
        } else if (c == QLatin1Char('"')) {
            QString conteudo;
            const int inicio = linha;
            if (i > 0 && fonte.at(i - 1) == QLatin1Char('R')) {
                const int abre = fonte.indexOf(QLatin1Char('('), i);
                const QString fecho = QLatin1Char(')') + fonte.mid(i + 1, abre - i - 1) + QLatin1Char('"');
                const int fim = fonte.indexOf(fecho, abre);
                conteudo = fonte.mid(abre + 1, (fim < 0 ? n : fim) - abre - 1);
                avanca(fim < 0 ? n : fim + fecho.size());
            } else {
                int j = i + 1;
                while (j < n && fonte.at(j) != QLatin1Char('"') && fonte.at(j) != QLatin1Char('\n')) {
                    conteudo += fonte.at(j);
                    j += fonte.at(j) == QLatin1Char('\\') ? 2 : 1;
                }
                avanca(j + 1);
            }
            if (aberto && juntaLiterais(entre))
                r.last().sql += conteudo;
            else
                r.append({conteudo, inicio});
            aberto = true;
            entre.clear();
        } else {
            entre += c;
            avanca(i + 1);
        }
    }
    return r;
}

// The text with what is inside parentheses left out: a subquery is read, not written.
QString semSubconsultas(const QString& trecho) {
    QString r;
    int nivel = 0;
    for (const QChar c : trecho) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            nivel = std::max(0, nivel - 1);
        else if (nivel == 0)
            r += c;
    }
    return r;
}

bool nomeia(const QString& trecho, const QString& tabela) {
    return QRegularExpression(QStringLiteral("(^|[^\\w.])`?") + tabela + QStringLiteral("`?($|[^\\w])"),
                              QRegularExpression::CaseInsensitiveOption)
        .match(trecho)
        .hasMatch();
}

// The tables of `tabelas` that the SQL text writes: the table an INSERT or REPLACE goes into, the
// tables an UPDATE names before its SET, the tables a DELETE names before its WHERE, the table a
// TRUNCATE empties. Subqueries are left out.
//
// A statement whose table is put in when it runs ("UPDATE %1 SET ...") writes each table of `tabelas` that
// `nomeadas` holds: the tables its file names in literals of their own, which is where such a name comes
// from.
QStringList tabelasEscritas(const QString& sql, const QStringList& tabelas,
                            const QStringList& nomeadas = {}) {
    static const QRegularExpression insere(
        QStringLiteral("\\b(INSERT|REPLACE)(\\s+(LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE))*(\\s+INTO)?\\s+"
                       "(`?\\w+`?|%\\d)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcador(QStringLiteral("(^|\\s)%\\d"));
    static const QRegularExpression altera(
        QStringLiteral("(?<!KEY\\s)(?<!FOR\\s)\\bUPDATE\\b([^;]*?)\\bSET\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression exclui(QStringLiteral("\\bDELETE\\b([^;]*?)(\\bWHERE\\b|;|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esvazia(QStringLiteral("\\bTRUNCATE(\\s+TABLE)?\\s+(`?\\w+`?)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList trechos;
    for (auto it = insere.globalMatch(sql); it.hasNext();)
        trechos << it.next().captured(5);
    for (auto it = altera.globalMatch(sql); it.hasNext();)
        trechos << semSubconsultas(it.next().captured(1));
    for (auto it = exclui.globalMatch(sql); it.hasNext();)
        trechos << semSubconsultas(it.next().captured(1));
    for (auto it = esvazia.globalMatch(sql); it.hasNext();)
        trechos << it.next().captured(2);
    QStringList r;
    for (const QString& tabela : tabelas)
        for (const QString& t : trechos)
            if (nomeia(t, tabela) || (nomeadas.contains(tabela) && marcador.match(t).hasMatch())) {
                r << tabela;
                break;
            }
    return r;
}

// Each statement of a source file with the tables of `tabelas` it writes (none: left out).
QList<QPair<Texto, QStringList>> escritasDaFonte(const QString& fonte, const QStringList& tabelas) {
    const QList<Texto> textos = textosSql(fonte);
    QStringList nomeadas;
    for (const Texto& t : textos)
        if (tabelas.contains(t.sql.trimmed()))
            nomeadas << t.sql.trimmed();
    QList<QPair<Texto, QStringList>> r;
    for (const Texto& t : textos) {
        const QStringList escritas = tabelasEscritas(t.sql, tabelas, nomeadas);
        if (!escritas.isEmpty())
            r.append({t, escritas});
    }
    return r;
}

} // namespace

class TstEscritores : public QObject {
    Q_OBJECT

private slots:
    void comando_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("escritas");
        const QStringList nada;
        QTest::newRow("insert") << "INSERT INTO conta_produtor (data, vendedor) VALUES (?, ?)"
                                << QStringList{"conta_produtor"};
        QTest::newRow("insert, lower case, quoted name")
            << "insert into `financeiro` (conta) values (?)" << QStringList{"financeiro"};
        QTest::newRow("insert ignore")
            << "INSERT IGNORE INTO centrocusto (data) VALUES (?)" << QStringList{"centrocusto"};
        QTest::newRow("insert from a select of another")
            << "INSERT INTO curvaabc (vendedor) SELECT vendedor FROM conta_produtor" << nada;
        QTest::newRow("insert copying a row")
            << "INSERT INTO conta_produtor (data, debito) SELECT ?, ? FROM conta_produtor WHERE codigo = ?"
            << QStringList{"conta_produtor"};
        QTest::newRow("replace") << "REPLACE INTO financeiro (codigo) VALUES (?)"
                                 << QStringList{"financeiro"};
        QTest::newRow("replace function") << "SELECT REPLACE(historico, 'a', 'b') FROM financeiro" << nada;
        QTest::newRow("update") << "UPDATE conta_produtor SET saldo = ? WHERE codigo = ?"
                                << QStringList{"conta_produtor"};
        QTest::newRow("update with a join")
            << "UPDATE conta_produtor C JOIN seguros S ON C.producao = S.codigo SET C.tiposeg = S.tipo"
            << QStringList{"conta_produtor"};
        QTest::newRow("update from a sum of another")
            << "UPDATE fornecedores F JOIN (SELECT vendedor, SUM(credito) AS s FROM conta_produtor GROUP BY "
               "vendedor) C ON C.vendedor = F.codigo SET F.com3 = C.s"
            << nada;
        QTest::newRow("update of a longer name") << "UPDATE financeiro_ano SET saldo = ?" << nada;
        QTest::newRow("update of a column of the name")
            << "UPDATE usuarios SET financeiro = ? WHERE nome = ?" << nada;
        QTest::newRow("on duplicate key")
            << "INSERT INTO usuarios (nome, financeiro) VALUES (?, ?) ON DUPLICATE KEY UPDATE financeiro = ?"
            << nada;
        QTest::newRow("locking read") << "SELECT tipo FROM financeiro WHERE codigo = ? FOR UPDATE" << nada;
        QTest::newRow("delete") << "DELETE FROM centrocusto WHERE codigo = ?" << QStringList{"centrocusto"};
        QTest::newRow("delete, no where") << "delete from conta_produtor" << QStringList{"conta_produtor"};
        QTest::newRow("delete of a join")
            << "DELETE C FROM conta_produtor C JOIN seguros S ON S.codigo = C.producao"
            << QStringList{"conta_produtor"};
        QTest::newRow("delete of another, reading one")
            << "DELETE FROM docreceber WHERE doc IN (SELECT doc FROM financeiro)"
            << QStringList{"docreceber"};
        QTest::newRow("truncate") << "TRUNCATE TABLE centrocusto" << QStringList{"centrocusto"};
        QTest::newRow("select") << "SELECT SUM(credito) FROM financeiro WHERE conta = ?" << nada;
    }
    void comando() {
        QFETCH(QString, sql);
        QFETCH(QStringList, escritas);
        QCOMPARE(tabelasEscritas(sql, kTabelasDinheiro), escritas);
    }

    // How the statements are read out of a source file.
    void fonte_data() {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QStringList>("escritas");
        const QStringList nada;
        QTest::newRow("split over lines")
            << "Sql::executa(QStringLiteral(\"DELETE FROM \"\n"
               "                            \"financeiro WHERE codigo = ?\"), {c});"
            << QStringList{"financeiro"};
        QTest::newRow("joined by +")
            << "QStringLiteral(\"UPDATE centrocusto \") + QStringLiteral(\"SET saida = ?\")"
            << QStringList{"centrocusto"};
        QTest::newRow("raw string") << "QString s = R\"(UPDATE conta_produtor SET data = ?)\";"
                                    << QStringList{"conta_produtor"};
        QTest::newRow("comment") << "// UPDATE financeiro SET debito = ?\n/* DELETE FROM centrocusto */ f();"
                                 << nada;
        QTest::newRow("separate literals") << "Sql::valor(QStringLiteral(\"SELECT 1 FOR UPDATE\"), "
                                              "{x});\nRotina(QStringLiteral(\"FINANCEIRO\"));"
                                           << nada;
        QTest::newRow("quote in a character literal")
            << "f('\"'); g(QStringLiteral(\"INSERT INTO centrocusto (data) VALUES (?)\"));"
            << QStringList{"centrocusto"};
        QTest::newRow("escaped quote")
            << "QStringLiteral(\"SELECT \\\"x\\\" FROM financeiro; UPDATE financeiro SET a = 1\")"
            << QStringList{"financeiro"};
        QTest::newRow("table put in when run")
            << "const QString t = r ? QStringLiteral(\"docreceber\") : QStringLiteral(\"docpagar\");\n"
               "Sql::executa(QStringLiteral(\"INSERT INTO %1 (doc) VALUES (?)\").arg(t), {d});\n"
               "Sql::executa(QStringLiteral(\"UPDATE %1 SET %2 = ? WHERE cod = ?\").arg(t, c), {v, k});\n"
               "Sql::executa(QStringLiteral(\"SELECT doc FROM %1 WHERE cod = ?\").arg(t), {k});"
            << QStringList{"docreceber", "docpagar", "docreceber", "docpagar"};
        QTest::newRow("table put in when run, none named")
            << "Sql::executa(QStringLiteral(\"DELETE FROM %1 WHERE cod = ?\").arg(t), {k});" << nada;
    }
    void fonte() {
        QFETCH(QString, fonte);
        QFETCH(QStringList, escritas);
        QStringList achadas;
        for (const auto& [texto, tabelas] : escritasDaFonte(fonte, kTabelasDinheiro))
            achadas << tabelas;
        QCOMPARE(achadas, escritas);
    }

    void fontes() {
        QVERIFY2(QDir(kRaiz).exists(), qPrintable(kRaiz));
        QStringList achados;
        QHash<QString, QSet<QString>> escritores; // table -> files that write it
        QDirIterator it(kRaiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString relativo = QDir(kRaiz).relativeFilePath(caminho);
            QFile f(caminho);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(caminho));
            QStringList tabelas;
            for (const Escritor& e : kEscritores)
                tabelas << e.tabela;
            for (const auto& [t, escritas] : escritasDaFonte(QString::fromUtf8(f.readAll()), tabelas))
                for (const Escritor& e : kEscritores)
                    if (escritas.contains(e.tabela)) {
                        escritores[e.tabela].insert(relativo);
                        if (!e.arquivos.contains(relativo))
                            achados << QStringLiteral("src/%1:%2: %3 outside its writer: %4")
                                           .arg(relativo)
                                           .arg(t.linha)
                                           .arg(e.tabela, t.sql.simplified());
                    }
        }
        // The list of writers stays true: each file named still writes its table.
        for (const Escritor& e : kEscritores)
            for (const QString& arquivo : e.arquivos)
                if (!escritores.value(e.tabela).contains(arquivo))
                    achados << QStringLiteral("src/%1 no longer writes %2").arg(arquivo, e.tabela);
        for (const QString& a : achados) // every one shown: a long failure message is cut
            qWarning().noquote() << a;
        QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("%1 found, listed above").arg(achados.size())));
    }
};

QUORVEL_QTEST_MAIN(TstEscritores)
#include "tst_escritores.moc"
