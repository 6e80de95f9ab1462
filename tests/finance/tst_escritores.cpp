// Each money table is written by its writer in src/finance/ and nowhere else: every other file calls
// the writer. This scan of src/ reads the SQL text of every file (its string literals, adjacent ones
// and ones joined by "+" read as one statement, FontesSql) and fails on a statement that inserts into,
// replaces into, updates, deletes from or truncates a money table outside the files that write that
// table. A statement whose table is put in when it runs ("UPDATE %1 ...") is read as writing each money
// table its file names in a literal of its own.
// A table joins the scan by a line in kEscritores.
#include "FontesSql.h"
#include "MainTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// The macro must expand to a string literal so it joins "/src" at compile time; every path the
// scan reports is relative to this directory.
const QString kRaiz = QStringLiteral(QUORVEL_SOURCE_DIR "/src");

// Pairs one money table with the only files allowed to write it.
struct Escritor {
    QString tabela;
    QStringList arquivos; // relative to src/
};

// Adding a line here brings a table into the scan of fontes(), since only these tables are looked
// for there, not those of kTabelasDinheiro. Each file listed must really write its table, or
// fontes() reports it as no longer doing so. Liquidacao.cpp and DocumentoPorConta.cpp sit under
// both docreceber and docpagar because a "%1" statement is read as writing every money table its
// file names.
const QList<Escritor> kEscritores = {
    {QStringLiteral("conta_produtor"), {QStringLiteral("finance/LancamentoProdutor.cpp")}},
    {QStringLiteral("financeiro"), {QStringLiteral("finance/MovimentoFinanceiro.cpp")}},
    {QStringLiteral("pagamento_produtor"), {QStringLiteral("finance/MovimentoFinanceiro.cpp")}},
    {QStringLiteral("baixa_movimento"), {QStringLiteral("finance/BaixaMovimento.cpp")}},
    {QStringLiteral("lancamento_pagamento"), {QStringLiteral("finance/LancamentoProdutor.cpp")}},
    {QStringLiteral("lancamento_quitado"), {QStringLiteral("finance/LancamentoProdutor.cpp")}},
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

} // namespace

// Qt runs the slots in declaration order, and each *_data slot feeds the rows of the slot with the
// same name without the suffix.
class TstEscritores : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs one statement with the money tables it writes, in order; "nada" means the
    // statement writes none of them.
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
        // Only the table the INSERT goes into counts; conta_produtor here is only read by the
        // SELECT.
        QTest::newRow("insert from a select of another")
            << "INSERT INTO curvaabc (vendedor) SELECT vendedor FROM conta_produtor" << nada;
        // Target and source are the same table, and it is expected once, not twice.
        QTest::newRow("insert copying a row")
            << "INSERT INTO conta_produtor (data, debito) SELECT ?, ? FROM conta_produtor WHERE codigo = ?"
            << QStringList{"conta_produtor"};
        QTest::newRow("replace") << "REPLACE INTO financeiro (codigo) VALUES (?)"
                                 << QStringList{"financeiro"};
        // REPLACE only counts as a write when it begins a statement, not when it is called as a
        // function.
        QTest::newRow("replace function") << "SELECT REPLACE(historico, 'a', 'b') FROM financeiro" << nada;
        QTest::newRow("update") << "UPDATE conta_produtor SET saldo = ? WHERE codigo = ?"
                                << QStringList{"conta_produtor"};
        QTest::newRow("update with a join")
            << "UPDATE conta_produtor C JOIN seguros S ON C.producao = S.codigo SET C.tiposeg = S.tipo"
            << QStringList{"conta_produtor"};
        // The money table is read in a derived table, while the table updated is fornecedores.
        QTest::newRow("update from a sum of another")
            << "UPDATE fornecedores F JOIN (SELECT vendedor, SUM(credito) AS s FROM conta_produtor GROUP BY "
               "vendedor) C ON C.vendedor = F.codigo SET F.com3 = C.s"
            << nada;
        // Names must match whole: financeiro_ano is not financeiro.
        QTest::newRow("update of a longer name") << "UPDATE financeiro_ano SET saldo = ?" << nada;
        // A column that has a table's name is not that table.
        QTest::newRow("update of a column of the name")
            << "UPDATE usuarios SET financeiro = ? WHERE nome = ?" << nada;
        // ON DUPLICATE KEY UPDATE belongs to the insert into usuarios and is not an UPDATE of
        // financeiro.
        QTest::newRow("on duplicate key")
            << "INSERT INTO usuarios (nome, financeiro) VALUES (?, ?) ON DUPLICATE KEY UPDATE financeiro = ?"
            << nada;
        // FOR UPDATE locks rows for reading and is not counted as a write.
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
        // QCOMPARE on the lists checks order and count as well as content.
        QCOMPARE(FontesSql::tabelasEscritas(sql, kTabelasDinheiro), escritas);
    }

    // How the statements are read out of a source file.
    void fonte_data() {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QStringList>("escritas");
        const QStringList nada;
        // The two literals sit next to each other across a line break, so they are read as one
        // statement.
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
        // These literals are in separate calls, so they are not joined; neither one alone is a
        // write.
        QTest::newRow("separate literals") << "Sql::valor(QStringLiteral(\"SELECT 1 FOR UPDATE\"), "
                                              "{x});\nRotina(QStringLiteral(\"FINANCEIRO\"));"
                                           << nada;
        // The quote inside '"' must not open a string, or the real literal after it would be read
        // the wrong way round.
        QTest::newRow("quote in a character literal")
            << "f('\"'); g(QStringLiteral(\"INSERT INTO centrocusto (data) VALUES (?)\"));"
            << QStringList{"centrocusto"};
        // The escaped quotes stay inside the literal; the SELECT adds nothing and the UPDATE gives
        // financeiro once.
        QTest::newRow("escaped quote")
            << "QStringLiteral(\"SELECT \\\"x\\\" FROM financeiro; UPDATE financeiro SET a = 1\")"
            << QStringList{"financeiro"};
        // The INSERT and the UPDATE each take both tables named in the file's own literals,
        // docreceber then docpagar. The SELECT reads only and adds none, which gives the four
        // entries expected.
        QTest::newRow("table put in when run")
            << "const QString t = r ? QStringLiteral(\"docreceber\") : QStringLiteral(\"docpagar\");\n"
               "Sql::executa(QStringLiteral(\"INSERT INTO %1 (doc) VALUES (?)\").arg(t), {d});\n"
               "Sql::executa(QStringLiteral(\"UPDATE %1 SET %2 = ? WHERE cod = ?\").arg(t, c), {v, k});\n"
               "Sql::executa(QStringLiteral(\"SELECT doc FROM %1 WHERE cod = ?\").arg(t), {k});"
            << QStringList{"docreceber", "docpagar", "docreceber", "docpagar"};
        // With no money table named in a literal of the file, a "%1" write yields nothing.
        QTest::newRow("table put in when run, none named")
            << "Sql::executa(QStringLiteral(\"DELETE FROM %1 WHERE cod = ?\").arg(t), {k});" << nada;
    }
    void fonte() {
        QFETCH(QString, fonte);
        QFETCH(QStringList, escritas);
        QStringList achadas;
        // Tables are appended statement by statement, so the expected list is every statement's
        // tables flattened in source order.
        for (const auto& [texto, tabelas] : FontesSql::escritasDaFonte(fonte, kTabelasDinheiro))
            achadas << tabelas;
        QCOMPARE(achadas, escritas);
    }

    // Scans the real source tree and collects every breach before failing, so one run shows them
    // all.
    void fontes() {
        // A wrong root fails here with the path named, instead of showing up later as every listed
        // writer having stopped writing.
        QVERIFY2(QDir(kRaiz).exists(), qPrintable(kRaiz));
        QStringList achados;
        // Filled from every write found, allowed or not; the second check below reads it.
        QHash<QString, QSet<QString>> escritores; // table -> files that write it
        // Walks src/ recursively, reading headers as well as .cpp files.
        QDirIterator it(kRaiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            // The entries in kEscritores are compared with this as they stand, so they must be
            // written relative to src/ with forward slashes.
            const QString relativo = QDir(kRaiz).relativeFilePath(caminho);
            QFile f(caminho);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(caminho));
            // Built from kEscritores, so only tables listed there are looked for.
            QStringList tabelas;
            for (const Escritor& e : kEscritores)
                tabelas << e.tabela;
            // Each entry is one statement with its line and SQL text, together with the money
            // tables it writes.
            for (const auto& [t, escritas] :
                 FontesSql::escritasDaFonte(QString::fromUtf8(f.readAll()), tabelas))
                for (const Escritor& e : kEscritores)
                    if (escritas.contains(e.tabela)) {
                        // Recorded before the check, so a permitted write also proves that its
                        // file still writes the table.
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
        // The failure message carries only the count; the details are in the warnings printed
        // above.
        QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("%1 found, listed above").arg(achados.size())));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QUORVEL_QTEST_MAIN(TstEscritores)
#include "tst_escritores.moc"
