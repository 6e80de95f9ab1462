/*
 * Checks that the company-plan reports read in batches give, row for row, what plain SQL
 * statements give over a seeded database. `initTestCase` writes branches, users, sellers,
 * insurers, clients, 5 400 proposals, duplicate proposals and their installments, and every test
 * reads them. Each data-driven test fills a filter struct, runs the report, builds the matching
 * statement with an added tie-break order, and compares both as `|`-joined texts. The layout tests
 * compare pages built from batches with pages built from every row while `ConfereRelatorioEmLotes`
 * has another station write. The last test kills the preview's read-only transaction and checks
 * the lost-connection message and the reconnect. The producers-out-of-commission environment
 * variable and the installed report output are shared state, so each test restores them.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/BandasPme.h"
#include "production/pme/UnitFrmComissaoPME.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "production/pme/core/CondicoesRelatorioPme.h"
#include "production/pme/core/RelatoriosPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/JanelaPrevia.h"
#include "reports/Relatorio.h"
#include "routines/Documentos.h"
#include "ui/Conexao.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

// The company-plan listings read a batch at a time as their pages need them (the commission report, the
// analytic sales map, the delinquency report) and the synthetic map give, for a table of filters, the
// rows the statements they ran before gave, over 5 400 proposals (more than three batches listed) of two
// branches, with ties in production date and proposal number, empty age bands, and proposals whose
// branch, insurer, seller, product or company is missing from its registry (the joins leave them out).
// The batched ones laid out show the pages of the same report built from every row, at the moment they
// opened while another station writes, and give their rows back when their preview closes.
class TstRelatoriosPmeLotes : public QObject {
    Q_OBJECT

    // A value as the comparisons read it: amounts to the cent, dates as dates, NULL apart.
    static QString texto(const QVariant& v) {
        // An invalid QVariant (a column name not found in the record or map) and an SQL NULL both
        // give "<nulo>", so a column missing on both sides compares equal rather than failing.
        if (!v.isValid() || v.isNull())
            return QStringLiteral("<nulo>");
        // Dates become ISO text ("2024-01-14"), so a QDate read from the statement and one held in
        // a row map give the same string.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        // Floating values are rounded to two decimals, so 6.849999 and 6.85 both read "6.85" and
        // tiny binary differences between the two sides never count as a mismatch.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QString::number(v.toDouble(), 'f', 2);
        return v.toString();
    }
    // The rows of a statement as `colunas`' texts, in order.
    static QStringList linhasDe(const QString& sql, const QVariantList& valores, const QStringList& colunas) {
        // Each row becomes one string of its columns in `colunas` order, joined by '|', so two
        // lists compare as a whole with one QCOMPARE.
        QStringList r;
        QSqlQuery q = Sql::executa(sql, valores);
        // The record is read once and each column's index is looked up by name, so the statement's
        // column order does not matter, only its aliases.
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QStringList l;
            for (const QString& c : colunas)
                l << texto(q.value(rec.indexOf(c)));
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    // The same texts from the batched rows, read through `mapa(i)` one index at a time, so both
    // overloads give comparable lists.
    static QStringList linhasDe(const LinhasEmLotes& linhas, const QStringList& colunas) {
        QStringList r;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QVariantMap m = linhas.mapa(i);
            QStringList l;
            for (const QString& c : colunas)
                l << texto(m.value(c));
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    // A statement's order by production date and proposal, ties by the proposal's code (which they had
    // no order among before).
    static QString comDesempate(QString sql, const QString& ordem, const QString& desempate) {
        // The tie-break is only valid as an extension of the statement's final ORDER BY, and the
        // assert checks that the statement ends with it. Otherwise ",S.codigo" would land after
        // some other clause. Q_ASSERT checks only in debug builds.
        Q_ASSERT(sql.endsWith(ordem));
        return sql + desempate;
    }

    QList<Relatorio::Documento> m_vistos;

    // What another station writes in the proposals while a report is open.
    static EscritaOutraEstacao escritaPropostas() {
        // The table and key column, three selections of rows by the remainder of the code, and an
        // update that adds 1000 to the commissioned value, prefixes the proposal with 'R' and adds
        // 3 to `v18`, so any row changed after the moment shows different text.
        return {QStringLiteral("seguros"),
                QStringLiteral("codigo"),
                QStringLiteral("codigo % 97 = 5"),
                QStringLiteral("codigo % 89 = 7"),
                QStringLiteral("vlrcomissionado = vlrcomissionado + 1000, proposta = CONCAT('R', proposta), "
                               "v18 = v18 + 3"),
                QStringLiteral("codigo % 83 = 11")};
    }

private slots:
    // Runs once before all tests; every later test reads the rows written here.
    void initTestCase() {
        QString erro;
        // Without a database nothing else can run, so a failure stops the whole test case with the
        // reason in `erro`.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Starts with no producers out of commission; `comissao` sets the variable only for its
        // own row and unsets it again.
        qunsetenv("QUORVEL_PRODUTORES_FORA_COMISSAO");
        // A fixed `txadm`, so the commission split the report reads through `r.txadm` and the one
        // the test computes use the same rate.
        Sql::executa("UPDATE parametros SET txadm = 6");
        // A second branch whose fantasy name the "filial" rows select.
        Sql::executa(
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'SUL', 'FILIAL SUL', 'S')");
        Sql::executa("INSERT INTO usuarios (codigo, nome, senha) VALUES (50, 'REL', 'x')");
        // User 50 (REL, the user every filter names) reaches both branches, so a branch condition
        // built for REL has both to choose from.
        Sql::executa("INSERT INTO usuarios_empresa (usuario, filial) VALUES (50, 1), (50, 2)");
        // Sellers 1 to 21, exactly the codes `1 + seq % 21` produces; seller 99 is left out on
        // purpose.
        Sql::executa("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao) "
                     "SELECT seq, 'F', CONCAT('VENDEDOR ', seq), CONCAT('VEND ', seq), 'VENDEDOR' "
                     "FROM seq_1_to_21");
        // Insurers 2 and 8 share the "BRADESCO" prefix in their fantasy names, which the
        // "bradesco: 2 e 8" rows rely on.
        Sql::executa("INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SA', 'BRADESCO'), "
                     "(8, 'BRADESCO SAUDE SA', 'BRADESCO SAUDE'), (3, 'AMIL SA', 'AMIL'), "
                     "(4, 'SUL AMERICA SA', 'SUL AMERICA')");
        Sql::executa("INSERT INTO produtos (codigo, nome) VALUES (1, 'PLANO OURO'), (2, 'PLANO PRATA')");
        // Clients 1 to 1500 cover every value of `1 + (seq * 7) % 1500`, so only 9999 and NULL
        // miss the join.
        Sql::executa("INSERT INTO seguros_clientes (codigo, nome, fone1, cnpj_cpf, email) "
                     "SELECT seq, CONCAT('EMPRESA ', seq), '1133334444', LPAD(seq, 14, '0'), "
                     "CONCAT('e', seq, '@a.com') FROM seq_1_to_1500");
        // Missing from the registries: branch 9, insurer 77, seller 99, product 9, company 9999 (and no
        // company).
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "vlrcomissionado, valor1a, com2, status_prop, producao, efetivacao, acomodacao, segurado, "
            "formapgtoA, v18, v23, v28, v33, v38, v43, v48, v53, v58, v59) "
            "SELECT seq, IF(seq % 41 = 0, '02', '01'), IF(seq % 229 = 0, 9, 1 + seq % 2), "
            "CONCAT('P', LPAD(seq % 900, 4, '0')), CONCAT('A', seq), "
            "IF(seq % 227 = 0, 77, ELT(1 + seq % 4, 2, 8, 3, 4)), "
            "IF(seq % 223 = 0, 99, 1 + seq % 21), IF(seq % 233 = 0, 9, 1 + seq % 2), "
            "ROUND((seq % 5000) * 1.37, 2), ROUND((seq % 300) * 3.1, 2), seq % 15, 1 + seq % 8, "
            "DATE_ADD('2024-01-01', INTERVAL (seq * 13) % 500 DAY), "
            "IF(seq % 19 = 0, NULL, DATE_ADD('2024-01-21', INTERVAL (seq * 13) % 500 DAY)), "
            "ELT(1 + seq % 4, 'A', 'E', 'M', NULL), "
            "IF(seq % 211 = 0, 9999, IF(seq % 421 = 0, NULL, 1 + (seq * 7) % 1500)), 'BO', "
            "seq % 5, IF(seq % 31 = 0, NULL, 1), 0, 0, 0, 0, 0, 0, 0, seq % 3 FROM seq_1_to_5400");
        // Proposals written twice (the same number, insurer and policy): the delinquency report lists
        // their installments once for each.
        Sql::executa(
            "INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, "
            "empresa, vlrcomissionado, status_prop, producao, segurado) "
            "SELECT 10000 + codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, "
            "vlrcomissionado, status_prop, producao, segurado FROM seguros WHERE codigo % 300 = 0");
        // Installments of a third of the proposals, overdue or not, paid or not.
        Sql::executa("INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, liquido, "
                     "pgto, obs) "
                     "SELECT S.seguradora, 'OU', S.proposta, S.apolice, P.seq, '2024-01-01', "
                     "DATE_SUB(CURDATE(), INTERVAL CAST((S.codigo * P.seq) % 90 AS SIGNED) - 10 DAY), "
                     "ROUND(S.codigo / 3, 2), "
                     "ROUND(S.codigo / 3, 2), IF((S.codigo + P.seq) % 4 = 0, CURDATE(), NULL), "
                     "CONCAT('EMPRESA ', S.segurado) "
                     "FROM seguros S, seq_1_to_3 P WHERE S.codigo % 3 = 0 AND S.codigo < 10000");
        // The statistics of the rows just written, so that the joins go by their indexes.
        Sql::executa("ANALYZE TABLE seguros, docreceber");
    }
    void cleanupTestCase() {
        // Removes any report output a test left installed before the database goes.
        Relatorio::instalaSaida(nullptr);
        TestSupport::removeBanco();
    }

    void comissao_data() {
        // A zero insurer and empty texts mean no filter on that column.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("seguradora");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("foraComissao");
        // The full period covers every production date (2024-01-01 to 2025-05-14).
        QTest::newRow("todo o período") << "2020-01-01"
                                        << "2030-12-31" << 0 << ""
                                        << "";
        QTest::newRow("um mês") << "2024-03-01"
                                << "2024-03-31" << 0 << ""
                                << "";
        QTest::newRow("seguradora") << "2020-01-01"
                                    << "2030-12-31" << 3 << ""
                                    << "";
        QTest::newRow("filial") << "2020-01-01"
                                << "2030-12-31" << 0 << "FILIAL SUL"
                                << "";
        // Sellers 1 and 2 go through the environment variable the report reads.
        QTest::newRow("produtores de fora") << "2020-01-01"
                                            << "2030-12-31" << 0 << ""
                                            << "1, 2";
        // A year after every production date, so both sides must give an empty list.
        QTest::newRow("nenhuma") << "2031-01-01"
                                 << "2031-12-31" << 0 << ""
                                 << "";
    }
    // The rows and each one's split, as the one statement and the split of each of its rows gave them.
    void comissao() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, seguradora);
        QFETCH(QString, filial);
        QFETCH(QString, foraComissao);
        // Set before the report runs, since the report reads the exclusion list when it builds its
        // statement.
        if (!foraComissao.isEmpty())
            qputenv("QUORVEL_PRODUTORES_FORA_COMISSAO", foraComissao.toUtf8());
        // Unsets the variable when the test returns, even when a QCOMPARE returns early, so later
        // rows and tests see no excluded producers.
        const auto volta = qScopeGuard([] { qunsetenv("QUORVEL_PRODUTORES_FORA_COMISSAO"); });
        FiltrosComissaoPme f;
        f.inicio = QDate::fromString(inicio, Qt::ISODate);
        f.fim = QDate::fromString(fim, Qt::ISODate);
        f.usuario = QStringLiteral("REL");
        f.textoFilial = filial;
        // The insurer is set only when the row names one; an empty optional means no insurer
        // condition.
        if (seguradora)
            f.seguradora = seguradora;
        // The report is read first; the expected statement below follows the same filters.
        const ComissaoPme r = RelatorioComissaoPme(f);

        // The statement the report ran before.
        QString antes = QStringLiteral(
            "select N.nome, C.fantasia, V.apelido, S.proposta, S.apolice, S.efetivacao, S.vlrcomissionado, "
            "S.com2\nfrom seguros S, empresas E, clientes C, fornecedores V, seguros_clientes N\n"
            "where (S.empresa=E.codigo) and (S.seguradora=C.codigo) and (S.vendedor=V.codigo) "
            "and (S.segurado=N.codigo)\nand S.tipo = '01'\n");
        QVariantList valores;
        // The same helper the report uses reads the variable, so both sides exclude the same
        // sellers in the same order of placeholders.
        for (int codigo : ProdutoresForaComissao()) {
            antes += QStringLiteral("and S.vendedor <> ?\n");
            valores << codigo;
        }
        antes += QStringLiteral("and (S.producao between ? and ?)\n");
        valores << f.inicio << f.fim;
        // Branch condition and its values come from the same helper, here for the S.empresa column
        // and user REL.
        const CondicaoFiliais filiais = FiltroFiliais(filial, QStringLiteral("REL"), ColunaFilial::SEmpresa);
        antes += filiais.sql + QLatin1Char('\n');
        valores << filiais.valores;
        if (seguradora) {
            antes += QStringLiteral("and S.seguradora = ?\n");
            valores << seguradora;
        }
        // S.codigo breaks the ties that production date and proposal leave, so the expected order
        // is fully determined.
        antes += QStringLiteral("order by S.producao,S.proposta,S.codigo");
        QStringList esperadas;
        QSqlQuery q = Sql::executa(antes, valores);
        while (q.next()) {
            // Each expected row is split with the report's own rate, so the test checks the rows
            // the report keeps, not the split rules.
            const LinhaComissaoPme d = DivideComissaoPme(Dinheiro::deDouble(q.value(6).toDouble()),
                                                         Taxa::deDouble(q.value(7).toDouble()), r.txadm);
            // The vigência goes through `Sql::data` and `texto`, as the report's `vigencia` does
            // below, so both sides render NULL and dates alike.
            esperadas << QStringList{q.value(0).toString(), q.value(1).toString(),
                                     q.value(2).toString(), q.value(3).toString(),
                                     q.value(4).toString(), texto(Sql::data(q.value(5))),
                                     d.valor.formata(),     d.produtor.formata(),
                                     d.imposto.formata(),   d.gerGeral.formata(),
                                     d.corretora.formata()}
                             .join(QLatin1Char('|'));
        }
        QStringList lidas;
        for (qsizetype i = 0; i < r.quantidade(); ++i) {
            const LinhaComissaoPme l = r.linha(i);
            lidas << QStringList{l.segurado,
                                 l.seguradora,
                                 l.vendedor,
                                 l.proposta,
                                 l.apolice,
                                 texto(l.vigencia),
                                 l.valor.formata(),
                                 l.produtor.formata(),
                                 l.imposto.formata(),
                                 l.gerGeral.formata(),
                                 l.corretora.formata()}
                         .join(QLatin1Char('|'));
        }
        // The sizes come first, so a count mismatch is reported as such before a long list
        // difference.
        QCOMPARE(lidas.size(), esperadas.size());
        QCOMPARE(lidas, esperadas);
        // Guards that the full period really spans more than 2000 rows, so several batches are
        // read, not a single one.
        if (QTest::currentDataTag() == QLatin1String("todo o período"))
            QVERIFY(lidas.size() > 2000);
    }

    void mapas_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("vendedor");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("producao");
        QTest::addColumn<QString>("efetivacao");
        // Sellers beyond what the synthetic map lists in its statement: it joins them instead.
        QTest::addColumn<bool>("muitosVendedores");
        QTest::newRow("sem filtros") << "" << 0 << 0 << ""
                                     << ""
                                     << "" << false;
        // Status 7 is the one excluded when no status is chosen, so this row checks it being asked
        // for explicitly.
        QTest::newRow("declinadas") << "" << 7 << 0 << ""
                                    << ""
                                    << "" << false;
        QTest::newRow("bradesco: 2 e 8") << "BRADESCO" << 0 << 0 << ""
                                         << ""
                                         << "" << false;
        QTest::newRow("seguradora") << "AMIL" << 0 << 0 << ""
                                    << ""
                                    << "" << false;
        QTest::newRow("vendedor") << "" << 0 << 5 << ""
                                  << ""
                                  << "" << false;
        QTest::newRow("filial") << "" << 0 << 0 << "MATRIZ"
                                << ""
                                << "" << false;
        QTest::newRow("produção") << "" << 0 << 0 << ""
                                  << "2024-02-01"
                                  << "" << false;
        QTest::newRow("vigência") << "" << 0 << 0 << ""
                                  << ""
                                  << "2024-05-01" << false;
        QTest::newRow("tudo") << "AMIL" << 1 << 0 << "FILIAL SUL"
                              << "2024-01-01"
                              << "2024-01-01" << false;
        QTest::newRow("muitos vendedores") << "" << 0 << 0 << ""
                                           << ""
                                           << "" << true;
    }

    // The analytic map's rows and totals as its statement gives them; the synthetic map's lines and
    // totals as its two statements gave them.
    void mapas() {
        QFETCH(QString, seguradora);
        QFETCH(int, status);
        QFETCH(int, vendedor);
        QFETCH(QString, filial);
        QFETCH(QString, producao);
        QFETCH(QString, efetivacao);
        QFETCH(bool, muitosVendedores);
        // Suppliers 101 to 5100, none of them referenced by a proposal, enlarge only the sellers
        // registry.
        if (muitosVendedores)
            Sql::executa("INSERT INTO fornecedores (codigo, tipo, nome) "
                         "SELECT 100 + seq, 'F', CONCAT('FORNECEDOR ', seq) FROM seq_1_to_5000");
        // Deleting codes above 100 leaves sellers 1 to 21 from `initTestCase` in place, even if
        // the test fails midway.
        const auto semOsVendedores = qScopeGuard([muitosVendedores] {
            if (muitosVendedores)
                Sql::executa("DELETE FROM fornecedores WHERE codigo > 100");
        });
        FiltrosMapaPme f;
        f.usuario = QStringLiteral("REL");
        f.textoSeguradora = seguradora;
        // Only AMIL gets a code (3); the BRADESCO row gives only the insurer text.
        if (seguradora == QLatin1String("AMIL"))
            f.seguradora = 3;
        if (status) {
            f.status = status;
            f.textoStatus = QStringLiteral("STATUS");
        }
        if (vendedor) {
            f.vendedor = vendedor;
            f.textoVendedor = QStringLiteral("VEND");
        }
        f.textoFilial = filial;
        if (!producao.isEmpty()) {
            f.producaoInicio = QDate::fromString(producao, Qt::ISODate);
            // Four months from the start, for example 2024-02-01 to 2024-06-01, with both ends
            // taken into the BETWEEN below.
            f.producaoFim = f.producaoInicio.addMonths(4);
        }
        if (!efetivacao.isEmpty()) {
            f.efetivacaoInicio = QDate::fromString(efetivacao, Qt::ISODate);
            f.efetivacaoFim = f.efetivacaoInicio.addMonths(4);
        }

        // The statement, values and title the map is read with; the batched reader must give the
        // same title and rows.
        const ConsultaPme c = MontaConsulta(f);
        const MapaAnaliticoPme m = LeMapaAnaliticoPme(f);
        QCOMPARE(m.titulo, c.titulo);
        const QStringList colunas{"codigo",      "tipo",       "proposta",   "apolice",
                                  "vendedor",    "producao",   "efetivacao", "vlrcomissionado",
                                  "vlrparcelas", "acomodacao", "vidas",      "vidas0",
                                  "apelido",     "fantasia",   "nome",       "nomesegurado",
                                  "fone1",       "cnpj_cpf",   "email",      "formapgtoA"};
        const QString ordem = QStringLiteral("order by S.producao,S.proposta");
        // The analytic map's own order leaves ties, so S.codigo is appended before comparing.
        const QStringList esperadas =
            linhasDe(comDesempate(c.sql, ordem, QStringLiteral(",S.codigo")), c.valores, colunas);
        // `m.linhas` is a shared pointer to the batched rows, dereferenced to read them by index.
        QCOMPARE(linhasDe(*m.linhas, colunas), esperadas);
        // The totals the summary prints.
        double vidas = 0, valor = 0, parcelas = 0;
        // Totals are summed from the statement without the tie-break, since order does not change
        // a sum.
        QSqlQuery q = Sql::executa(c.sql, c.valores);
        while (q.next()) {
            vidas += q.value(QStringLiteral("vidas")).toDouble();
            valor += q.value(QStringLiteral("vlrcomissionado")).toDouble();
            parcelas += q.value(QStringLiteral("vlrparcelas")).toDouble();
        }
        // The summary band is looked for on the last page only; `first()` takes its first Resumo
        // band.
        const Relatorio::Documento doc = DocumentoMapaAnalitico(m);
        const Relatorio::BandaImpressa resumo =
            doc.paginas.last().doTipo(Relatorio::TipoBanda::Resumo).first();
        // The count printed is the number of rows the statement gave, including every tie.
        QCOMPARE(resumo.texto(QStringLiteral("qtd")), QString::number(esperadas.size()));
        QCOMPARE(resumo.texto(QStringLiteral("vidas")), Relatorio::formata(vidas, QStringLiteral("0")));
        QCOMPARE(resumo.texto(QStringLiteral("vlrcomissionado")),
                 Relatorio::formata(valor, QStringLiteral("#,##0.00")));
        QCOMPARE(resumo.texto(QStringLiteral("vlrparcelas")),
                 Relatorio::formata(parcelas, QStringLiteral("#,##0.00")));

        // The synthetic map's two statements before: the totals, then one line per insurer.
        CondicoesRelatorioPme w;
        QString titulo;
        if (f.producaoInicio.isValid())
            w.entre(QStringLiteral("and (S.producao between ? and ?)"), f.producaoInicio, f.producaoFim);
        if (f.efetivacaoInicio.isValid())
            w.entre(QStringLiteral("and (S.efetivacao between ? and ?)"), f.efetivacaoInicio,
                    f.efetivacaoFim);
        // Optional filters add a condition only when set; the title they would extend is thrown
        // away.
        w.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, titulo, QString());
        w.seEscolhido(QStringLiteral("and S.vendedor = ?"), f.vendedor, titulo, QString());
        w.filiais(f.textoFilial, f.usuario);
        // With no status chosen, declined proposals (status 7) are left out; with one chosen, only
        // it is kept.
        if (f.status)
            w.adiciona(QStringLiteral("and S.status_prop = ?"), *f.status);
        else
            w.sql << QStringLiteral("and S.status_prop <> 7");
        // The commission is summed as whole cents, so grouping and ordering by it never depend on
        // floating rounding. Each age band is wrapped in COALESCE, so a NULL `v23` does not empty
        // the lives total.
        const QString base =
            QStringLiteral(
                "select count(*) as qtd, SUM(ROUND(COALESCE(S.vlrcomissionado,0) * 100)) as centavos, "
                "C.fantasia, S.seguradora,\n"
                "COALESCE(sum(S.v18),0)+COALESCE(sum(S.v23),0)+COALESCE(sum(S.v28),0)+COALESCE(sum(S.v33),0)"
                "+COALESCE(sum(S.v38),0)+COALESCE(sum(S.v43),0)+COALESCE(sum(S.v48),0)+COALESCE(sum(S.v53),0)"
                "+COALESCE(sum(S.v58),0)+COALESCE(sum(S.v59),0) as vidas\n"
                "from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F\n"
                "where S.vendedor=V.codigo and S.seguradora=C.codigo and\n"
                "S.produto=P.codigo and S.segurado=F.codigo\n"
                "and S.tipo = '01'\n") +
            w.texto();
        // Without GROUP BY the aggregate gives exactly one row, count 0 when nothing matches, so
        // `next()` must succeed even for an empty filter.
        QSqlQuery t = Sql::executa(base, w.valores);
        QVERIFY(t.next());
        QStringList porSeguradora;
        QSqlQuery g = Sql::executa(
            base + QStringLiteral("\ngroup by S.seguradora order by centavos desc, S.seguradora"), w.valores);
        while (g.next())
            porSeguradora << QStringList{g.value(0).toString(), QString::number(g.value(1).toLongLong()),
                                         g.value(2).toString(), g.value(3).toString(),
                                         QString::number(g.value(4).toLongLong())}
                                 .join(QLatin1Char('|'));
        const MapaSintetico s = MapaSinteticoPme(f);
        QStringList linhas;
        // The synthetic map's total is compared in cents through `Dinheiro`, matching the
        // statement's `centavos`.
        for (const QVariantMap& l : s.linhas)
            linhas << QStringList{l.value("qtd").toString(),
                                  QString::number(
                                      Dinheiro::deDouble(l.value("total").toDouble()).emCentavos()),
                                  l.value("fantasia").toString(), l.value("seguradora").toString(),
                                  l.value("vidas").toString()}
                          .join(QLatin1Char('|'));
        QCOMPARE(linhas, porSeguradora);
        // The overall count and lives come from the ungrouped row: column 0 is `qtd`, column 4 is
        // `vidas`.
        QCOMPARE(s.quantidade, t.value(0).toInt());
        QCOMPARE(s.vidas, t.value(4).toLongLong());
    }

    void inadimplentes_data() {
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<int>("vendedor");
        QTest::addColumn<int>("dias");
        // A zero seller and zero days mean no seller or due-date condition.
        QTest::newRow("sem filtros") << ""
                                     << "" << 0 << 0;
        QTest::newRow("bradesco: 2 e 8") << "BRADESCO"
                                         << "" << 0 << 0;
        QTest::newRow("seguradora") << "AMIL"
                                    << "" << 0 << 0;
        QTest::newRow("filial") << ""
                                << "FILIAL SUL" << 0 << 0;
        QTest::newRow("vendedor") << ""
                                  << "" << 4 << 0;
        // Due dates from 30 days ago to today, a range the seeded dates cover on both sides.
        QTest::newRow("vencimento") << ""
                                    << "" << 0 << 30;
    }
    // The delinquency report's rows as its statement gives them, a proposal written twice listing its
    // installments twice.
    void inadimplentes() {
        QFETCH(QString, seguradora);
        QFETCH(QString, filial);
        QFETCH(int, vendedor);
        QFETCH(int, dias);
        FiltrosInadimplenciaPme f;
        f.usuario = QStringLiteral("REL");
        f.textoSeguradora = seguradora;
        if (seguradora == QLatin1String("AMIL"))
            f.seguradora = 3;
        f.textoFilial = filial;
        if (vendedor)
            f.vendedor = vendedor;
        if (dias) {
            // The range ends today, so installments falling due in the coming ten days are left
            // out by this row.
            f.inicio = QDate::currentDate().addDays(-dias);
            f.fim = QDate::currentDate();
        }
        const ConsultaInadimplenciaPme c = ConsultaInadimplentesPme(f);
        const InadimplenciaPme r = LeInadimplentesPme(f);
        QCOMPARE(r.titulo, c.titulo);
        const QStringList colunas{"fantasia", "obs", "doc", "nf", "emissao", "vencto", "valor", "parc"};
        // The rows of one installment and proposal in the order of their codes (they had none before).
        const QString sql =
            comDesempate(c.sql, QStringLiteral("order by D.vencto"), QStringLiteral(", D.cod, S.codigo"));
        const QStringList esperadas = linhasDe(sql, c.valores, colunas);
        QCOMPARE(linhasDe(*r.linhas, colunas), esperadas);
        if (QTest::currentDataTag() == QLatin1String("sem filtros")) {
            // Only the unfiltered row checks these: more than 200 rows, and a smaller set than
            // list, meaning the duplicated proposals produced identical rows.
            QVERIFY(esperadas.size() > 200);
            QVERIFY(esperadas.size() > QSet<QString>(esperadas.begin(), esperadas.end()).size());
        }
    }

    // The commission report laid out from its batches shows, page after page, the pages of the same
    // report laid out from every row read first, while another station writes proposals, and through its
    // preview; it holds a few batches and, once closed, the report's rows and its moment are gone.
    void paginasDosLotesComoDeTodasAsLinhas() {
        FiltrosComissaoPme f;
        f.inicio = QDate(2020, 1, 1);
        f.fim = QDate(2030, 12, 31);
        f.textoInicio = QStringLiteral("01/01/2020");
        f.textoFim = QStringLiteral("31/12/2030");
        f.usuario = QStringLiteral("REL");
        // A fixed moment, so every text printed from it is equal on both layouts.
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        Relatorio::Documento deTodas;
        {
            const ComissaoPme r = RelatorioComissaoPme(f);
            // Every row is read into plain maps under the names the layout reads, with amounts
            // turned back into doubles.
            Relatorio::Linhas todas;
            for (qsizetype i = 0; i < r.quantidade(); ++i) {
                const LinhaComissaoPme l = r.linha(i);
                todas << Relatorio::Linha{{QStringLiteral("nomecliente"), l.segurado},
                                          {QStringLiteral("nomeseguradora"), l.seguradora},
                                          {QStringLiteral("nomevendedor"), l.vendedor},
                                          {QStringLiteral("proposta"), l.proposta},
                                          {QStringLiteral("apolice"), l.apolice},
                                          {QStringLiteral("efetivacao"), l.vigencia},
                                          {QStringLiteral("valor"), l.valor.paraDouble()},
                                          {QStringLiteral("produtor"), l.produtor.paraDouble()},
                                          {QStringLiteral("imposto"), l.imposto.paraDouble()},
                                          {QStringLiteral("gergeral"), l.gerGeral.paraDouble()},
                                          {QStringLiteral("corretora"), l.corretora.paraDouble()}};
            }
            // The reference document lays out all rows at once, with the same definition and
            // moment the batched one uses.
            deTodas = DefinicaoComissaoPme(r).monta(todas, momento);
            // Page after page too, not only out of order.
            const Relatorio::Documento emLotes = DocumentoComissaoPme(r, momento);
            // The same page count first, then each page's texts in order, so a page shifted by one
            // row shows up.
            QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
            for (qsizetype p = 0; p < emLotes.paginas.size(); ++p)
                QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
        }
        // With no output installed, the report opens its preview, which `ConfereRelatorioEmLotes`
        // goes through.
        Relatorio::instalaSaida(nullptr);
        // The block above has ended, so no copy of the report outside this lambda holds its rows.
        // The lambda hands back a weak pointer to the rows, through which the helper can see
        // whether they are gone after the preview closes.
        ConfereRelatorioEmLotes(
            [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
                const ComissaoPme r = RelatorioComissaoPme(f);
                lidas = r.linhas;
                return DocumentoComissaoPme(r, momento);
            },
            deTodas, 60, escritaPropostas());
    }

    // The analytic map and the delinquency report the same way: their rows and the totals under them
    // (the map's added up by the database when its summary is laid out) those of the moment they opened.
    void mapaEInadimplentesDeUmMomento() {
        // The same fixed moment for both reports, so their headers match the reference layouts.
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        Relatorio::instalaSaida(nullptr);
        FiltrosMapaPme mapa;
        mapa.usuario = QStringLiteral("REL");
        // Only the user is set, so the map covers every proposal the statement joins.
        const ConsultaPme c = MontaConsulta(mapa);
        Relatorio::Linhas linhas = Relatorio::linhasDe(
            Sql::executa(comDesempate(c.sql, QStringLiteral("order by S.producao,S.proposta"),
                                      QStringLiteral(",S.codigo")),
                         c.valores));
        // The layout prints the accommodation and phone in derived forms, so the reference rows
        // get them through the same helpers.
        for (Relatorio::Linha& l : linhas) {
            l.insert(QStringLiteral("acomodacaotexto"),
                     AcomodacaoMapa(l.value(QStringLiteral("acomodacao")).toString()));
            l.insert(QStringLiteral("telefone"),
                     FormataTelefone(l.value(QStringLiteral("fone1")).toString()));
        }
        ConfereRelatorioEmLotes(
            [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
                const MapaAnaliticoPme m = LeMapaAnaliticoPme(mapa);
                lidas = m.linhas;
                return DocumentoMapaAnalitico(m, momento);
            },
            DefinicaoMapaAnalitico(c.titulo).monta(linhas, momento), 30, escritaPropostas());
        // A failure inside the helper does not end this function, so it returns here instead of
        // checking the second report after the first failed.
        if (QTest::currentTestFailed())
            return;

        FiltrosInadimplenciaPme inadimplencia;
        inadimplencia.usuario = QStringLiteral("REL");
        const ConsultaInadimplenciaPme d = ConsultaInadimplentesPme(inadimplencia);
        // The delinquency rows in the same tie-broken order the batched reader must keep.
        const Relatorio::Linhas parcelas = Relatorio::linhasDe(Sql::executa(
            comDesempate(d.sql, QStringLiteral("order by D.vencto"), QStringLiteral(", D.cod, S.codigo")),
            d.valores));
        // Here the other station writes the installments, keyed by `cod`, changing the value and
        // the note the report prints.
        ConfereRelatorioEmLotes(
            [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
                const InadimplenciaPme r = LeInadimplentesPme(inadimplencia);
                lidas = r.linhas;
                return DocumentoInadimplentesPme(r, momento);
            },
            DefinicaoInadimplentesPme(d.titulo).monta(parcelas, momento), 30,
            {QStringLiteral("docreceber"), QStringLiteral("cod"), QStringLiteral("cod % 97 = 5"),
             QStringLiteral("cod % 89 = 7"),
             QStringLiteral("valor = valor + 1000, obs = CONCAT('MUDADA ', obs)"),
             QStringLiteral("cod % 83 = 11")});
    }

    // The open preview's moment lost (another session ends its connection): the preview closes on the
    // page it could not read, and the screen says the connection was lost and closes the program's, as for
    // any lost connection; connected again, the report opens.
    void previaComConexaoPerdida() {
        // The messages the screen shows are counted here; the checks below read its count and last
        // text.
        RoteiroTeste roteiro;
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("REL"));
        TFrmComissaoPME f(nullptr, ctx);
        // The form must be shown and active before its fields and button are used.
        QVERIFY(mostraAtivo(&f));
        f.meproducaoini->setText(QStringLiteral("01/01/2020"));
        f.meproducaofin->setText(QStringLiteral("31/12/2030"));
        // No output installed, so the click opens the preview window this test interrupts.
        Relatorio::instalaSaida(nullptr);
        QString morta;
        QObject contexto;
        // Runs once the preview is modal. If no modal window is up yet, nothing is killed, and the
        // check on `morta` fails.
        QTimer::singleShot(300, &contexto, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela)
                return;
            // What the server tells of its transactions may be a moment old (esperaNoServidor).
            OutraEstacao outra;
            // Polls through a separate connection for a read-only transaction in this database,
            // the one the preview keeps open, for up to 20 seconds.
            esperaNoServidor(
                [&] {
                    morta = outra
                                .valor(QStringLiteral(
                                    "SELECT T.trx_mysql_thread_id FROM information_schema.INNODB_TRX T "
                                    "JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id "
                                    "WHERE T.trx_is_read_only = 1 AND P.DB = DATABASE()"))
                                .toString();
                    return !morta.isEmpty();
                },
                20000);
            // Ends that session from a client outside the program's connection.
            TestSupport::executaCliente(QStringLiteral("KILL ") + morta);
            // A page in the middle (the test's check of every report laid out has read the first and the
            // last ones).
            if (auto* previa = qobject_cast<Relatorio::JanelaPrevia*>(janela))
                previa->irParaPagina(70);
            // Repaints now, so the read happens while this callback runs rather than at some later
            // event.
            if (QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("paginasVisiveis")))
                vista->repaint();
        });
        // A window still open after 30 seconds is closed, so the click below always returns.
        QTimer::singleShot(30000, &contexto, [] { // never hang the test run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        f.btrelatorio->click(); // returns when the preview has closed
        // An empty `morta` means the callback found no transaction to kill, and the rest would
        // check nothing.
        QVERIFY(!morta.isEmpty());
        // Exactly one message, the lost-connection one, is shown for the failed read.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY2(
            roteiro.ultimoTexto().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida.")),
            qPrintable(roteiro.ultimoTexto()));
        // The program's connection is closed after the message, so the next click depends on the
        // reconnect below.
        QVERIFY(!dm().conectado());

        QVERIFY(ConectaBanco());
        QList<Relatorio::Documento> vistos;
        // Installed output receives each document instead of opening a preview, so the second
        // click returns with the document captured.
        Relatorio::instalaSaida(
            [&vistos](const Relatorio::Documento& d, Relatorio::Destino) { vistos << d; });
        f.btrelatorio->click();
        Relatorio::instalaSaida(nullptr);
        QCOMPARE(vistos.size(), 1);
        // A full report came back through the new connection, not a page cut short.
        QVERIFY(vistos.first().paginas.size() > 60);
        // Still one message: opening the report again shows no new one.
        QCOMPARE(roteiro.quantidade(), 1);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here after
// the main macro.
QUORVEL_TEST_MAIN(TstRelatoriosPmeLotes)
#include "tst_relatoriospmelotes.moc"
