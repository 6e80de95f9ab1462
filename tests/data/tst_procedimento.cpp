/*
 * Exercises Sql::chama, which calls a stored procedure by parameter name, against the database
 * TestSupport creates in initTestCase and removes in cleanupTestCase. valoresPorNome inserts a
 * company through sp_i_segurados with its arguments out of order and reads the inserted row back
 * by Sql::ultimoId, column by column. listaErradaFalhaSemGravar takes the same argument list,
 * alters it as each data row says, and expects std::invalid_argument with an exact message. It
 * also checks that the count of seguros_clientes rows did not change, so the call wrote nothing.
 */
#include "TestSupport.h"
#include "data/Procedimento.h"
#include "data/Sql.h"

#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

// Stored procedures called by parameter name: values land in their parameters whatever the order they
// are given in; a wrong list fails loudly before anything runs.
class TstProcedimento : public QObject {
    Q_OBJECT

    static Sql::Argumentos empresa(const QString& cnpj) {
        // Deliberately not in the procedure's order.
        return {{"s_contato", "JOANA"},
                {"s_fone3", "1133330003"},
                {"s_fone2", "1133330002"},
                {"s_fone1", "1133330001"},
                {"s_home", "www.x.com"},
                {"s_email", "a@x.com"},
                {"s_estado", "SP"},
                {"s_cidade", "SÃO PAULO"},
                {"s_cep", "01001000"},
                {"s_bairro", "SÉ"},
                {"s_endereco", "RUA A, 1"},
                {"s_fantasia", "ESTRELA"},
                {"s_nome", "PADARIA ESTRELA"},
                {"S_CNPJ_CPF", cnpj}};
    }
    // Row count of seguros_clientes, taken before and after a call so a failed call can be shown
    // to have written nothing.
    static int empresas() { return Sql::valor("SELECT COUNT(*) FROM seguros_clientes").toInt(); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void valoresPorNome() {
        // The new row's code comes from Sql::ultimoId right after this call, so the SELECT below
        // reads the row this call inserted and no other.
        Sql::chama("sp_i_segurados", empresa("11222333000181"));
        QSqlQuery q =
            Sql::executa("SELECT cnpj_cpf, nome, fantasia, endereco, bairro, cep, cidade, estado, email, "
                         "home, fone1, fone2, fone3, contato FROM seguros_clientes WHERE codigo = ?",
                         {Sql::ultimoId()});
        QVERIFY(q.next());
        // Listed in the SELECT's column order, not the argument order: "S_CNPJ_CPF", given last
        // and in capitals, must land first in cnpj_cpf, so a name is matched to its parameter
        // whatever its case or position.
        const QStringList esperado = {
            "11222333000181", "PADARIA ESTRELA", "ESTRELA",    "RUA A, 1", "SÉ",
            "01001000",       "SÃO PAULO",       "SP",         "a@x.com",  "www.x.com",
            "1133330001",     "1133330002",      "1133330003", "JOANA"};
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(q.value(i).toString(), esperado.at(i));
    }

    void listaErradaFalhaSemGravar_data() {
        QTest::addColumn<QString>("procedimento");
        QTest::addColumn<QString>("troca"); // "-name" leaves it out, "+name" adds it, "2name" repeats it
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("nome desconhecido") << "sp_i_segurados"
                                           << "+s_celular"
                                           << "sp_i_segurados não tem o parâmetro s_celular";
        QTest::newRow("parâmetro faltando") << "sp_i_segurados"
                                            << "-s_bairro"
                                            << "sp_i_segurados: faltam os parâmetros s_bairro";
        QTest::newRow("nome repetido") << "sp_i_segurados"
                                       << "2s_nome"
                                       << "sp_i_segurados: parâmetro s_nome dado duas vezes";
        // "S_Nome" next to the list's "s_nome" must count as a repeat, so duplicates are found
        // without regard to case, while the message keeps the spelling as given.
        QTest::newRow("repetido em outra caixa") << "sp_i_segurados"
                                                 << "2S_Nome"
                                                 << "sp_i_segurados: parâmetro S_Nome dado duas vezes";
        QTest::newRow("procedimento desconhecido") << "sp_i_nada"
                                                   << ""
                                                   << "Procedimento desconhecido: sp_i_nada";
        // The name carries SQL after it; the call must refuse it before any lookup or execution,
        // with "troca" empty so only the name is wrong.
        QTest::newRow("nome que não é identificador")
            << "sp_i_segurados; DROP TABLE x"
            << ""
            << "Nome de procedimento inválido: sp_i_segurados; DROP TABLE x";
    }
    void listaErradaFalhaSemGravar() {
        QFETCH(QString, procedimento);
        QFETCH(QString, troca);
        QFETCH(QString, mensagem);
        Sql::Argumentos a = empresa("99888777000166");
        if (troca.startsWith('-')) {
            for (int i = 0; i < a.size(); ++i)
                if (a.at(i).first == troca.mid(1))
                    a.removeAt(i);
        } else if (troca.startsWith('+')) {
            // An extra parameter with a name the procedure lacks; its value is irrelevant because
            // the call must fail on the name.
            a.append({troca.mid(1), "X"});
        } else if (troca.startsWith('2')) {
            // The original entry stays and a second one with the same name is appended, so the
            // name appears twice with different values.
            a.append({troca.mid(1), "OUTRO"});
        }
        // Counted before the call so the comparison at the end sees any row the failing call might
        // have added.
        const int antes = empresas();
        try {
            Sql::chama(procedimento, a);
            // Reached only when chama returned without throwing, which every data row treats as a
            // failure.
            QFAIL("a chamada devia ter falhado");
        } catch (const std::invalid_argument& e) {
            // e.what() is UTF-8, so the accented text of the messages ("não", "Procedimento")
            // compares equal only after fromUtf8.
            QCOMPARE(QString::fromUtf8(e.what()), mensagem);
        }
        QCOMPARE(empresas(), antes);
    }
};

QUORVEL_TEST_MAIN(TstProcedimento)
#include "tst_procedimento.moc"
