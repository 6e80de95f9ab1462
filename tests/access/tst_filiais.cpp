/*
 * Builds one database of four branches, three users and five proposals in `seguros` in
 * initTestCase, then checks the branch list a user gets and the report condition FiltroFiliais
 * builds from a chosen branch or the user's links. No test writes rows, so every test reads the
 * same fixture and their order does not matter. Each row of condicao is checked twice: the
 * condition on column S.empresa is counted against the aliased query, and the condition on the
 * bare column against the unaliased one, and both must select the same number of proposals.
 */
#include "TestSupport.h"
#include "access/Filiais.h"
#include "data/Sql.h"
#include "ui/AcessoTela.h"

#include <QComboBox>

// The user's branches and the branch condition of the reports, run against real rows of `seguros`.
class TstFiliais : public QObject {
    Q_OBJECT

    int usuario(const QString& nome) {
        // The id of the new user, read back through ultimoId, is what the rows of usuarios_empresa
        // need to link the user to branches.
        Sql::executa("INSERT INTO usuarios (nome, senha) VALUES (?, 'x')", {nome});
        return int(Sql::ultimoId());
    }
    // How many of the test's proposals the condition selects.
    int conta(const CondicaoFiliais& c, const char* tabela) {
        // The alias must agree with the column the condition names: "S" picks the query that
        // declares `seguros S`, so "S.empresa" resolves; anything else picks the unaliased query
        // for the bare column. LIKE 'T%' keeps the count to the proposals T1..T5 inserted here.
        // Both texts end with a space so the condition, which starts with "and", joins cleanly.
        const QString texto =
            QString::fromLatin1(tabela) == QLatin1String("S")
                ? QStringLiteral("SELECT count(*) FROM seguros S WHERE S.proposta LIKE 'T%' ")
                : QStringLiteral("SELECT count(*) FROM seguros WHERE proposta LIKE 'T%' ");
        // c.valores binds, in order, the `?` placeholders of c.sql.
        return Sql::valor(texto + c.sql, c.valores).toInt();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Branches 4 ALFA, 2 BETA, 9 GAMA (inactive) linked to MULTI with any mark; 7 O'HARA linked to
        // UNICO; NINGUEM has no link. One proposal per branch, two in BETA.
        for (auto [codigo, nome, ativo] : {std::tuple{4, "ALFA", "S"}, std::tuple{2, "BETA", "S"},
                                           std::tuple{9, "GAMA", "N"}, std::tuple{7, "O'HARA", "S"}})
            Sql::executa("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (?, ?, ?, ?)",
                         {codigo, nome, nome, ativo});
        // MULTI ends up linked to 2 with opcao 'N', 9 with 'S' and 4 with NULL, so the expected
        // results show that the mark has no effect on which branches count as the user's.
        const int multi = usuario("MULTI");
        const int unico = usuario("UNICO");
        usuario("NINGUEM");
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, 2, 'N'), (?, 9, 'S'), "
                     "(?, 4, NULL), (?, 7, 'S')",
                     {multi, multi, multi, unico});
        // n numbers the proposals T1..T5; branch 2 appears twice, which is why the expected counts
        // are ALFA 1, BETA 2, GAMA 1, O'HARA 1 (MULTI's three branches give 1 + 2 + 1 = 4).
        int n = 0;
        for (int empresa : {4, 2, 2, 9, 7})
            Sql::executa("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao, empresa) "
                         "VALUES (1, ?, 1, 1, CURDATE(), ?)",
                         {QStringLiteral("T%1").arg(++n), empresa});
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void filiaisDoUsuario() {
        QComboBox combo;
        combo.addItem("VELHA");
        // The item "VELHA" added beforehand must be gone: the combo is expected to hold exactly
        // ALFA, BETA, GAMA (alphabetical, not by code 4, 2, 9), the inactive GAMA included, and no
        // current text.
        CarregaFiliaisUsuario(&combo, "MULTI");
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QStringLiteral("ALFA"));
        QCOMPARE(combo.itemText(1), QStringLiteral("BETA"));
        QCOMPARE(combo.itemText(2), QStringLiteral("GAMA"));
        QCOMPARE(combo.currentText(), QString());
        // With true the list drops the inactive GAMA here, leaving branches 4 and 2 in that order.
        const QList<FilialUsuario> ativas = FiliaisUsuario("MULTI", true);
        QCOMPARE(ativas.size(), 2);
        QCOMPARE(ativas[0].filial, 4);
        QCOMPARE(ativas[1].filial, 2);
        // A user with no link empties the combo instead of leaving the previous items in it.
        CarregaFiliaisUsuario(&combo, "NINGUEM");
        QCOMPARE(combo.count(), 0);
        QVERIFY(FiliaisUsuario("NAO EXISTE").isEmpty());
    }

    void condicao_data() {
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("linhas");
        // Several branches become one parenthesised group of "or" terms, one placeholder each,
        // with values 4, 2, 9; the title joins their names after " - ".
        QTest::newRow("varias filiais") << ""
                                        << "MULTI"
                                        << "and (S.empresa = ?\nor S.empresa = ?\nor S.empresa = ?\n)"
                                        << QVariantList{4, 2, 9} << " - ALFA - BETA - GAMA" << 4;
        QTest::newRow("uma filial") << ""
                                    << "UNICO"
                                    << "and S.empresa = ?" << QVariantList{7} << " - O'HARA" << 1;
        // With no branch at all the condition still has a group, bound to 0, which no proposal's
        // empresa matches, so nothing is selected; an unknown user behaves the same.
        QTest::newRow("sem filial") << ""
                                    << "NINGUEM"
                                    << "and (S.empresa = ?\n)" << QVariantList{0} << " - " << 0;
        QTest::newRow("usuario sumido") << ""
                                        << "NAO EXISTE"
                                        << "and (S.empresa = ?\n)" << QVariantList{0} << " - " << 0;
        // A chosen branch replaces the user's links: NINGUEM has none, yet choosing BETA selects
        // BETA's two proposals.
        QTest::newRow("escolhida") << "BETA"
                                   << "NINGUEM"
                                   << "and S.empresa = ?" << QVariantList{2} << " - BETA" << 2;
        QTest::newRow("escolhida com apostrofo")
            << "O'HARA"
            << "MULTI"
            << "and S.empresa = ?" << QVariantList{7} << " - O'HARA" << 1;
        // A chosen name that is no branch, here one full of quotes, never reaches the SQL text:
        // the condition keeps its placeholder bound to 0, selects nothing, repeats the name in the
        // title and sets filialDesconhecida.
        QTest::newRow("escolhida inexistente")
            << "X' OR '1'='1"
            << "MULTI"
            << "and S.empresa = ?" << QVariantList{0} << " - X' OR '1'='1" << 0;
    }
    void condicao() {
        QFETCH(QString, escolhida);
        QFETCH(QString, usuario);
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QString, titulo);
        QFETCH(int, linhas);
        const CondicaoFiliais c = FiltroFiliais(escolhida, usuario, ColunaFilial::SEmpresa);
        QCOMPARE(c.sql, sql);
        QCOMPARE(c.valores, valores);
        QCOMPARE(c.titulo, titulo);
        QCOMPARE(conta(c, "S"), linhas);
        // Only the row whose chosen name starts with "X'" is an unknown branch.
        QCOMPARE(c.filialDesconhecida, escolhida.startsWith("X'"));
        // The bare column gives the same rows.
        const CondicaoFiliais nua = FiltroFiliais(escolhida, usuario, ColunaFilial::Empresa);
        // The bare-column variant must differ from the aliased one only in the column name.
        QCOMPARE(nua.sql, QString(sql).replace("S.empresa", "empresa"));
        QCOMPARE(conta(nua, ""), linhas);
    }

    void colunaInvalidaERecusada() {
        // Besides the ColunaFilial values, FiltroFiliais accepts a column as text; any text other
        // than a known column, and a null pointer, must throw std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FiltroFiliais("", "MULTI", "empresa; DROP TABLE x"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FiltroFiliais("", "MULTI", nullptr));
    }
};

QUORVEL_TEST_MAIN(TstFiliais)
#include "tst_filiais.moc"
