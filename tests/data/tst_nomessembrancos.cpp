#include "TestSupport.h"
#include "data/ConfigBanco.h"
#include "data/Dm.h"
#include "data/Sql.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The update that takes the blanks off the ends of the names already stored (a database of the
// versions before it, in use): every name loses them and keeps its inner blanks; a name the program
// looks a row up by that would then equal another row's is left as it is and listed, in the table
// `nomes_com_brancos` and in what the update prints; run again, it ends the same.
class TstNomesSemBrancos : public QObject {
    Q_OBJECT

    QTemporaryDir m_migracoes;
    const QString m_arquivo = QStringLiteral("0031_nomes_sem_brancos.sql");

    static QString pastaDoProjeto() { return QStringLiteral(QUORVEL_SOURCE_DIR); }

    // The project's migrations before this one, or this one too.
    void poeMigracoes(bool comEsta) {
        const QDir origem(pastaDoProjeto() + QStringLiteral("/db/migrations"));
        for (const QString& a :
             origem.entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name))
            if ((a < m_arquivo || (comEsta && a == m_arquivo)) && !QFile::exists(m_migracoes.filePath(a)))
                QVERIFY(QFile::copy(origem.filePath(a), m_migracoes.filePath(a)));
    }

    // scripts/migrate.sh over the test's folder, in ranges of two codes; what it printed.
    QString atualiza() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), m_migracoes.path());
        env.insert(QStringLiteral("QUORVEL_MIGRATE_LOTE"), QStringLiteral("2"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {pastaDoProjeto() + QStringLiteral("/scripts/migrate.sh")});
        const bool terminou = p.waitForFinished(300000);
        const QString saida = QString::fromUtf8(p.readAll());
        if (!terminou || p.exitCode() != 0)
            qWarning("%s", qPrintable(saida));
        return terminou && p.exitCode() == 0 ? saida : QString();
    }

    static QStringList nomes(const QString& sql) { return Sql::textos(sql); }

private slots:
    void initTestCase() {
        QVERIFY(m_migracoes.isValid());
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        dm().desconecta();
        TestSupport::executaCliente(
            QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(TestSupport::nomeBanco()));
        poeMigracoes(false);
        QVERIFY(!atualiza().isNull());
        QVERIFY(dm().conecta(ConfigBanco::carrega()));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void nomesSemBrancosNasPontas() {
        const auto x = [](const char* sql) { Sql::executa(QString::fromUtf8(sql)); };
        // A producer typed with blanks, one already stored as another's name would be, two whose names
        // differ by their blanks alone.
        x("INSERT INTO fornecedores (codigo, tipo, nome, apelido, fantasia, funcao) VALUES "
          "(1, 'F', '  JOSE  DA SILVA  ', ' zezinho ', ' ZE\tSILVA ', 'VENDEDOR'), "
          "(2, 'F', 'MARIA', 'MARIA', NULL, 'VENDEDOR'), "
          "(3, 'F', ' MARIA', 'MARIA ', NULL, 'VENDEDOR'), "
          "(4, 'F', ' PEDRO', ' PEDRINHO', '', 'VENDEDOR'), "
          "(5, 'F', 'PEDRO\t', 'PEDRINHO\n', '', 'VENDEDOR')");
        // Insurers: "BRADESCO " and " BRADESCO" would be one name; " ALFA" (a no-break space) alone.
        x("INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, ' BRADESCO SAUDE', 'BRADESCO '), "
          "(8, 'BRADESCO  2 ', ' BRADESCO'), (9, 'ALFA SA', CONCAT(_utf8mb4 X'C2A0', 'ALFA'))");
        x("INSERT INTO regiao (codigo, nome) VALUES (1, ' NORTE '), (2, 'SUL'), (3, ' sul')");
        x("INSERT INTO produtos (codigo, nome, tipo) VALUES (1, ' SAUDE  EMPRESARIAL ', '01')");
        x("INSERT INTO contascorrente (conta, descricao) VALUES ('001', ' CAIXA '), ('002', ' BANCO ')");
        x("INSERT INTO usuarios (codigo, nome, senha) VALUES (1, ' ANA ', 'x')");
        x("INSERT INTO incexc (codigo, tipo, proposta, nome, titular, nomeempresa, data) VALUES "
          "(1, 'I', 'P1', ' BENEFICIARIO  X ', ' TITULAR', 'EMPRESA X ', '2024-05-10')");
        // The insured people, more than one range of codes: names and trade names.
        x("INSERT INTO seguros_clientes (codigo, nome, fantasia) VALUES (10, ' ANA  MARIA ', ' ACME '), "
          "(11, 'BETO', NULL), (12, 'CARLOS ', 'C'), (13, '\tDORA', ''), (14, 'EDU', ' ')");

        poeMigracoes(true);
        const QString saida = atualiza();
        QVERIFY(!saida.isNull());

        QCOMPARE(nomes("SELECT CONCAT('[', nome, '|', apelido, '|', COALESCE(fantasia, '-'), ']') "
                       "FROM fornecedores WHERE codigo > 0 ORDER BY codigo"),
                 QStringList({"[JOSE  DA SILVA|zezinho|ZE\tSILVA]", "[MARIA|MARIA|-]", "[ MARIA|MARIA |-]",
                              "[ PEDRO| PEDRINHO|]", "[PEDRO\t|PEDRINHO\n|]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, '|', fantasia, ']') FROM clientes WHERE codigo > 0 "
                       "ORDER BY codigo"),
                 QStringList({"[BRADESCO SAUDE|BRADESCO ]", "[BRADESCO  2| BRADESCO]", "[ALFA SA|ALFA]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, ']') FROM regiao ORDER BY codigo"),
                 QStringList({"[NORTE]", "[SUL]", "[ sul]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, ']') FROM produtos"), QStringList({"[SAUDE  EMPRESARIAL]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', descricao, ']') FROM contascorrente ORDER BY conta"),
                 QStringList({"[CAIXA]", "[BANCO]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, ']') FROM usuarios"), QStringList({"[ANA]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, '|', titular, '|', nomeempresa, ']') FROM incexc"),
                 QStringList({"[BENEFICIARIO  X|TITULAR|EMPRESA X]"}));
        QCOMPARE(nomes("SELECT CONCAT('[', nome, '|', COALESCE(fantasia, '-'), ']') FROM seguros_clientes "
                       "WHERE codigo >= 10 ORDER BY codigo"),
                 QStringList({"[ANA  MARIA|ACME]", "[BETO|-]", "[CARLOS|C]", "[DORA|]", "[EDU|]"}));

        // What was left, listed in the table and printed, one line each.
        const QStringList deixados = {"clientes.fantasia 2 \"BRADESCO \"",
                                      "clientes.fantasia 8 \" BRADESCO\"",
                                      "fornecedores.apelido 3 \"MARIA \"",
                                      "fornecedores.apelido 4 \" PEDRINHO\"",
                                      "fornecedores.apelido 5 \"PEDRINHO\n\"",
                                      "fornecedores.nome 3 \" MARIA\"",
                                      "fornecedores.nome 4 \" PEDRO\"",
                                      "fornecedores.nome 5 \"PEDRO\t\"",
                                      "regiao.nome 3 \" sul\""};
        QCOMPARE(
            nomes("SELECT CONCAT(tabela, '.', coluna, ' ', chave, ' \"', nome, '\"') FROM nomes_com_brancos "
                  "ORDER BY tabela, coluna, chave"),
            deixados);
        for (QString d : deixados) // (the client prints a tab or a line break escaped)
            QVERIFY2(saida.contains(QStringLiteral("(sem eles seria igual a outro): ") +
                                    d.replace(QLatin1Char('\t'), QLatin1String("\\t"))
                                        .replace(QLatin1Char('\n'), QLatin1String("\\n"))),
                     qPrintable(saida));

        // Cut short before it was recorded, it runs again and ends the same.
        const QStringList antes = nomes("SELECT CONCAT(tabela, coluna, chave, nome) FROM nomes_com_brancos");
        Sql::executa(QStringLiteral("DELETE FROM schema_migrations WHERE arquivo = ?"), {m_arquivo});
        QVERIFY(!atualiza().isNull());
        QCOMPARE(nomes("SELECT CONCAT(tabela, coluna, chave, nome) FROM nomes_com_brancos"), antes);
        QCOMPARE(nomes("SELECT CONCAT('[', nome, '|', fantasia, ']') FROM clientes WHERE codigo > 0 "
                       "ORDER BY codigo"),
                 QStringList({"[BRADESCO SAUDE|BRADESCO ]", "[BRADESCO  2| BRADESCO]", "[ALFA SA|ALFA]"}));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT COUNT(*) FROM schema_migrations WHERE arquivo = ?"),
                            {m_arquivo})
                     .toInt(),
                 1);
    }
};

QUORVEL_TEST_MAIN(TstNomesSemBrancos)
#include "tst_nomessembrancos.moc"
