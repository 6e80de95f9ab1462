/*
 * Exercises GravaPropostaInd, which validates an individual health proposal and writes it, against
 * a test database seeded once in initTestCase, and then drives the same save through the
 * TFrmPlanoSaudeInd form. Each data-driven case starts from the fully filled proposal built by
 * nova and breaks one field through an Ajuste lambda. It then checks the refusal's message, title
 * and field, and uses contagens to check that no table grew. The successful cases read back
 * seguros, seguros_clientes, historico_seguros, rastro, control_propostas and docreceber to check
 * resolved codes, rates and side rows. All cases share one database in declaration order, and
 * cleanup only drops the tg_falha trigger, so rows written by one case stay visible to the next.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaPme.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <functional>

namespace {

// Holder number with no seguros_clientes row until novaComSeguradoNovo saves it; the earlier cases
// that use it are all refused, so that save must create the holder.
const QString kCpfNovo = QStringLiteral("52998224725");
// Holder number that initTestCase stores with its own name and address, so saves that use it link
// to that existing row.
const QString kCpfConhecido = QStringLiteral("11144477735");

// A proposal with every required field filled (insurer BRADESCO, seller JOAO, branch FILIAL NORTE).
PropostaInd nova(const QString& proposta, const QString& cpf = kCpfNovo) {
    PropostaInd p;
    p.cpf = cpf;
    p.nome = QStringLiteral("ANA PEREIRA");
    p.endereco = QStringLiteral("RUA B, 2");
    p.bairro = QStringLiteral("CENTRO");
    p.cidade = QStringLiteral("RAV IRUZ");
    p.estado = QStringLiteral("MA");
    p.cep = QStringLiteral("65000000");
    p.email = QStringLiteral("ana@b.com");
    p.fone1 = QStringLiteral("98999990000");
    // An empty second phone is accepted, since the saves built from this proposal succeed.
    p.fone2 = QString();
    p.dtnasc = QStringLiteral("17/05/1980");
    p.seguradora = QStringLiteral("BRADESCO");
    p.produto = QStringLiteral("INDIVIDUAL TOP");
    p.rede = QStringLiteral("HOSPITALAR");
    p.proposta = proposta;
    p.producao = QStringLiteral("15/10/2024");
    p.taxa = QStringLiteral("0,00");
    // Brazilian format with a thousands dot and a decimal comma; novaComSeguradoNovo reads it back
    // from vlrcomissionado as 1000.0.
    p.valor = QStringLiteral("1.000,00");
    // A mask-only date counts as empty: the birth-date row of validacao uses the same text to
    // force a refusal, and a saved efetivacao of this text reads back as an invalid date.
    p.efetivacao = QStringLiteral("  /  /    ");
    p.vendedor = QStringLiteral("JOAO");
    // The status text is a two-digit code, a dash and a label; the history note keeps only the
    // label, and code 06 also needs efetivacao and produces commission installments.
    p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
    p.regiao = QStringLiteral("CAPITAL");
    p.acomodacao = QStringLiteral("APARTAMENTO");
    p.reembolso = QStringLiteral("0");
    p.canalVenda = QStringLiteral("INDICAÇÃO");
    p.origemVenda = QStringLiteral("CORRETORA");
    // The branch name picks the proposal's empresa: the fixture gives it code 2, which differs
    // from the session branch 3.
    p.filialNome = QStringLiteral("FILIAL NORTE");
    return p;
}

// Rows of the tables a save writes, to show that a refused or failed save wrote nothing.
QList<int> contagens() {
    // The order of entries matters, because alteracao reads index 3 as the rastro count; the last
    // entry counts only written-off rows, because control_propostas already holds fixture rows.
    QList<int> l;
    for (const char* t : {"seguros", "seguros_clientes", "historico_seguros", "rastro", "docreceber"})
        l << conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t));
    l << conta(QStringLiteral("SELECT COUNT(*) FROM control_propostas WHERE status = 'B'"));
    return l;
}

// Reads one column of a stored proposal by its code; col is concatenated into the SQL text, and
// only the code is bound as a parameter.
QVariant coluna(int codigo, const char* col) {
    return Sql::valor(QStringLiteral("SELECT ") + QLatin1String(col) +
                          QStringLiteral(" FROM seguros WHERE codigo = ?"),
                      {codigo});
}

} // namespace

using Ajuste = std::function<void(PropostaInd&)>;
// Registers the lambda type so a QTest data column can hold a per-row change to the proposal;
// CampoInd is registered the same way for the expected-field column.
Q_DECLARE_METATYPE(Ajuste)
Q_DECLARE_METATYPE(CampoInd)

class TstGravaPropostaInd : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // The user matches usuarios row 1, and usuarios_empresa links that user to branch 2 alone,
        // which the form test relies on.
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // Branch 3 is the sign-in branch: installment rows in docreceber carry empresa 3, while
        // proposals that name the branch with code 2 store empresa 2.
        m_ctx.defineFilial(3, QStringLiteral("FILIAL SUL"));
        // Key relations: insurer 2 has products 5 and 202, both of type 02, with taxaInd 5;
        // insurer 12 has product 212 of type 05 with taxaInd 2.5. In com_prod_filial, seller 7 has
        // rates 30/20/10 at insurer 2 and seller 11 has 40/30/20 at insurer 2 and 50/40/30 at
        // insurer 12. Region 2 is inactive. Number 5001 is handed to seller 7 at insurer 2, and
        // number 5002 to sellers 11 and 7 at insurer 12 under administrator 4.
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = 'BB01'",
            "INSERT INTO clientes (codigo, nome, fantasia, taxaInd) VALUES "
            "(2, 'BRADESCO SAUDE S/A', 'BRADESCO', 5), (12, 'AMIL ASSISTENCIA', 'AMIL', 2.5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(5, 'PRODUTO CINCO', 'S', '02', 2), (202, 'INDIVIDUAL TOP', 'S', '02', 2), "
            "(212, 'AMIL 400', 'S', '05', 12)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S'), (8, 'F', 'MARIA SOUZA', 'MARIA', 'VEND', "
            "'S'), "
            "(11, 'F', 'BRUNO', 'BRUNO', 'VEND', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S'), (2, 'INTERIOR', 'N')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO adma (codigo, nome, ativo) VALUES (4, 'ADM BENEFICIOS', 'S')",
            "INSERT INTO entidades (codigo, nome, ativo) VALUES (6, 'SINDICATO X', 'S')",
            "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'QUORVEL NORTE', 'FILIAL "
            "NORTE', 'S'), "
            "(3, 'QUORVEL SUL', 'FILIAL SUL', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual) VALUES (1, 'ANA', 'x', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 2, 'S')",
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3) VALUES "
            "(2, 7, 1, 202, 30, 20, 10), (2, 11, 1, 202, 40, 30, 20), (12, 11, 1, 212, 50, 40, 30)",
            "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, com6, "
            "vitalicio) VALUES (2, '02', 2, 100, 10, 0, 5, 0, 0, 'N'), (12, '05', 2, 100, 8, 0, 0, 0, 0, "
            "'N')",
            "INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero, administradora) VALUES "
            "('2024-01-01', '10:00', 7, 2, 5001, NULL), ('2024-01-01', '10:00', 11, 12, 5002, 4), "
            "('2024-01-01', '10:00', 7, 12, 5002, 4)",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        // The CPF is bound as a parameter; the stored name differs from the name in nova, so the
        // later cases can tell whether a save overwrote it.
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, endereco, dtnasc) VALUES "
                                    "(?, 'JOSE CONHECIDO', 'RUA VELHA', '1970-01-01')"),
                     {kCpfConhecido});
    }
    // Drops the database built in initTestCase after the last case.
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs after every case, so the failing trigger is gone even when
    // falhaNoRastroFinalNaoDeixaNada stops early; IF EXISTS makes this a no-op in the other cases.
    void cleanup() { Sql::executa(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha")); }

    // --- Required fields --------------------------------------------------------------------------------

    void validacao_data() {
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<CampoInd>("campo");
        // Adds one row: the row name, the change, the expected message decoded from UTF-8 so
        // accented text compares equal, and the field the result must point to.
        const auto linha = [](const char* nome, Ajuste a, const char* msg, CampoInd c) {
            QTest::newRow(nome) << a << QString::fromUtf8(msg) << c;
        };
        // Each row empties one field and every field before it stays filled: the first failure only.
        linha(
            "nascimento",
            [](PropostaInd& p) {
                // A mask-only date counts as missing; the CPF is cleared as well, so the expected
                // birth-date message shows that the birth date is checked before the CPF.
                p.dtnasc = QStringLiteral("  /  /    ");
                p.cpf.clear();
            },
            "Data de Nascimento do Titular Deve Ser Preenchido", CampoInd::DtNasc);
        linha(
            "cpf",
            [](PropostaInd& p) {
                // Spaces alone count as an empty CPF; the name is cleared too, which shows that
                // the CPF is checked before the name.
                p.cpf = QStringLiteral("  ");
                p.nome.clear();
            },
            "CPF do Segurado Deve Ser Preenchido", CampoInd::Cpf);
        linha(
            "segurado", [](PropostaInd& p) { p.nome.clear(); }, "Nome do Segurado Deve Ser Preenchido",
            CampoInd::Nome);
        linha(
            "produto", [](PropostaInd& p) { p.produto.clear(); }, "Produto do Segurado Deve Ser Preenchido",
            CampoInd::Produto);
        // A single space counts as empty, so the number is trimmed before the check.
        linha(
            "proposta", [](PropostaInd& p) { p.proposta = QStringLiteral(" "); },
            "Nº da Proposta do Segurado Deve Ser Preenchido", CampoInd::Proposta);
        linha(
            "produção", [](PropostaInd& p) { p.producao.clear(); },
            "Data da Produção da Proposta Deve Ser Preenchido", CampoInd::Producao);
        linha(
            "cia", [](PropostaInd& p) { p.seguradora.clear(); }, "Seguradora do Segurado Deve Ser Preenchido",
            CampoInd::Seguradora);
        linha(
            "produtor", [](PropostaInd& p) { p.vendedor.clear(); },
            "Vendedor do Segurado Deve Ser Preenchido", CampoInd::Vendedor);
        linha(
            "status", [](PropostaInd& p) { p.status.clear(); }, "Status do Segurado Deve Ser Preenchido",
            CampoInd::Status);
        linha(
            "tipo", [](PropostaInd& p) { p.rede.clear(); }, "Tipo do Produto Deve Ser Preenchido",
            CampoInd::Rede);
        linha(
            "região", [](PropostaInd& p) { p.regiao.clear(); }, "Região do Segurado Deve Ser Preenchido",
            CampoInd::Regiao);
        linha(
            "acomodação", [](PropostaInd& p) { p.acomodacao.clear(); },
            "Acomodação do Segurado Deve Ser Preenchido", CampoInd::Acomodacao);
        linha(
            "valor", [](PropostaInd& p) { p.valor.clear(); }, "Valor Deve Ser Preenchido", CampoInd::Valor);
        linha(
            "taxa", [](PropostaInd& p) { p.taxa.clear(); }, "Valor da Taxa Deve Ser Preenchido",
            CampoInd::Taxa);
        linha(
            "endereço", [](PropostaInd& p) { p.endereco.clear(); },
            "Endereço do Segurado Deve Ser Preenchido", CampoInd::Endereco);
        linha(
            "bairro", [](PropostaInd& p) { p.bairro.clear(); }, "Bairro do Segurado Deve Ser Preenchido",
            CampoInd::Bairro);
        linha(
            "cidade", [](PropostaInd& p) { p.cidade.clear(); }, "Cidade do Segurado Deve Ser Preenchido",
            CampoInd::Cidade);
        linha(
            "estado", [](PropostaInd& p) { p.estado.clear(); }, "Estado do Segurado Deve Ser Preenchido",
            CampoInd::Estado);
        linha(
            "canal", [](PropostaInd& p) { p.canalVenda.clear(); }, "Canal da Venda Deve Ser Preenchido",
            CampoInd::CanalVenda);
        linha(
            "origem", [](PropostaInd& p) { p.origemVenda.clear(); }, "Origem da Venda Deve Ser Preenchido",
            CampoInd::OrigemVenda);
        // Status 06 with the default mask-only efetivacao is refused on Efetivacao; with status
        // 01, nova's empty effective date is accepted.
        linha(
            "06 sem vigência", [](PropostaInd& p) { p.status = QStringLiteral("06-PROCESSO FINALIZADO"); },
            "Vigência da Proposta Deve Ser Preenchido", CampoInd::Efetivacao);
        // Text that is not a number gets the same message as an empty value.
        linha(
            "valor sem número", [](PropostaInd& p) { p.valor = QStringLiteral("abc"); },
            "Valor Deve Ser Preenchido", CampoInd::Valor);
    }
    void validacao() {
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, mensagem);
        QFETCH(CampoInd, campo);
        // V1 is never stored, because every row is refused.
        PropostaInd p = nova(QStringLiteral("V1"));
        ajuste(p);
        const QList<int> antes = contagens();
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.titulo, QStringLiteral("Erro de Preenchimento de Campo"));
        QVERIFY(r.erro);
        QCOMPARE(r.campo, campo);
        // Equal counts across all counted tables show that a refused save wrote nothing, not even
        // the audit or write-off rows.
        QCOMPARE(contagens(), antes);
    }

    // "Reembolso" is a whole number of at most two digits: any other text is refused on its field with
    // nothing written, never stored as 0; empty is 0.
    void reembolso_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("gravado"); // -1: refused
        QTest::newRow("letra") << "N" << -1;
        QTest::newRow("palavra") << "abc" << -1;
        QTest::newRow("negativo") << "-1" << -1;
        QTest::newRow("decimal") << "1,5" << -1;
        // 100 is a whole number but has three digits, so the two-digit limit refuses it.
        QTest::newRow("tres dígitos") << "100" << -1;
        QTest::newRow("vazio") << "" << 0;
        // Surrounding spaces are trimmed before parsing, so 12 is stored; the refusal message also
        // quotes the trimmed text.
        QTest::newRow("dois dígitos") << " 12 " << 12;
    }
    void reembolso() {
        QFETCH(QString, texto);
        QFETCH(int, gravado);
        // The static counter gives each row its own proposal number, R1, R2 and so on, because the
        // accepted rows stay in the shared database.
        static int serie = 0;
        const QString numero = QStringLiteral("R%1").arg(++serie);
        PropostaInd p = nova(numero, QStringLiteral("39053344705")); // a holder of its own
        p.reembolso = texto;
        const QList<int> antes = contagens();
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        // A negative expected value marks a row that must be refused.
        if (gravado < 0) {
            QVERIFY(!r.gravado);
            QCOMPARE(r.mensagem, QStringLiteral("'%1' não é um número inteiro válido no campo Reembolso")
                                     .arg(texto.trimmed()));
            QCOMPARE(r.campo, CampoInd::Reembolso);
            QVERIFY(r.erro);
            QCOMPARE(contagens(), antes);
            return;
        }
        // If an accepted row fails anyway, the save's message is printed with the failure.
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {r.codigo}).toInt(),
            gravado);
    }

    // A name that matches no row refuses the save with its field's message.
    void nomesDesconhecidos_data() {
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<CampoInd>("campo");
        const auto linha = [](const char* nome, Ajuste a, const char* msg, CampoInd c) {
            QTest::newRow(nome) << a << QString::fromUtf8(msg) << c;
        };
        // A name containing a quote must still end in the not-registered refusal and not in a
        // database error.
        linha(
            "cia", [](PropostaInd& p) { p.seguradora = QStringLiteral("X'Y"); }, "Seguradora não Cadastrada!",
            CampoInd::Seguradora);
        // Product 212 exists but belongs to insurer 12, so with nova's insurer 2 it is unknown.
        linha(
            "produto de outra cia", [](PropostaInd& p) { p.produto = QStringLiteral("AMIL 400"); },
            "Produto não Cadastrado!", CampoInd::Produto);
        linha(
            "vendedor", [](PropostaInd& p) { p.vendedor = QStringLiteral("D'AVILA"); },
            "Vendedor não Cadastrado!", CampoInd::Vendedor);
        // produtor is empty in nova and optional, but a filled name must match a seller row.
        linha(
            "repasse", [](PropostaInd& p) { p.produtor = QStringLiteral("NINGUEM"); },
            "Produtor não Cadastrado!", CampoInd::Produtor);
        linha(
            "status", [](PropostaInd& p) { p.status = QStringLiteral("99-INEXISTENTE"); },
            "Status não Cadastrado!", CampoInd::Status);
        // Region 2 exists but is inactive, so an inactive row counts as not registered.
        linha(
            "região inativa", [](PropostaInd& p) { p.regiao = QStringLiteral("INTERIOR"); },
            "Região não Cadastrado!", CampoInd::Regiao);
        linha(
            "administradora", [](PropostaInd& p) { p.administradora = QStringLiteral("ADM X"); },
            "Administradora não Cadastrada!", CampoInd::Administradora);
        linha(
            "entidade", [](PropostaInd& p) { p.entidade = QStringLiteral("ENT X"); },
            "Entidade não Cadastrado!", CampoInd::Entidade);
        linha(
            "canal", [](PropostaInd& p) { p.canalVenda = QStringLiteral("TV"); },
            "Canal da Venda não Cadastrado!", CampoInd::CanalVenda);
        linha(
            "origem", [](PropostaInd& p) { p.origemVenda = QStringLiteral("FEIRA"); },
            "Origem da Venda não Cadastrado!", CampoInd::OrigemVenda);
        // This text matches no payment form; the bank-slip text in a later case is accepted and
        // stored as BB.
        linha(
            "forma de pagamento", [](PropostaInd& p) { p.formaPagto = QStringLiteral("PIX"); },
            "Forma de Pagamento não Localizado", CampoInd::FormaPagto);
        linha(
            "filial", [](PropostaInd& p) { p.filialNome = QStringLiteral("FILIAL X"); },
            "Filial não Cadastrada!", CampoInd::Filial);
        // A date that has the right shape but does not exist is refused under the production-date
        // field.
        linha(
            "data impossível", [](PropostaInd& p) { p.producao = QStringLiteral("31/02/2024"); },
            "Data Inválida!", CampoInd::Producao);
    }
    void nomesDesconhecidos() {
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, mensagem);
        QFETCH(CampoInd, campo);
        PropostaInd p = nova(QStringLiteral("N1"));
        ajuste(p);
        const QList<int> antes = contagens();
        // Unlike validacao, only the message, the field and the unchanged counts are checked here.
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.campo, campo);
        QCOMPARE(contagens(), antes);
    }

    // --- New ----------------------------------------------------------------------------------------------

    void novaComSeguradoNovo() {
        // 5001 is the number control_propostas hands to seller 7 at insurer 2, so this save writes
        // it off.
        PropostaInd p = nova(QStringLiteral("5001"));
        p.fone2.clear();
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(r.gravado);
        // The returned code is that of the newest seguros row.
        QCOMPARE(r.codigo, conta(QStringLiteral("SELECT MAX(codigo) FROM seguros")));
        // Status 01 produces no installments.
        QVERIFY(!r.parcelasProcessadas);
        // The holder was created with the form's data.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas + 1);
        QSqlQuery h =
            Sql::executa(QStringLiteral("SELECT codigo, nome, dtnasc, endereco, cep, email, fone1 FROM "
                                        "seguros_clientes WHERE cnpj_cpf = ?"),
                         {kCpfNovo});
        QVERIFY(h.next());
        QCOMPARE(h.value(1).toString(), QStringLiteral("ANA PEREIRA"));
        // The form's dd/MM/yyyy text is stored as a real date, here 17/05/1980 as 1980-05-17.
        QCOMPARE(h.value(2).toDate(), QDate(1980, 5, 17));
        QCOMPARE(h.value(4).toString(), QStringLiteral("65000000"));
        // The proposal links to the new holder by that holder's code.
        QCOMPARE(coluna(r.codigo, "segurado").toInt(), h.value(0).toInt());
        // The proposal.
        QCOMPARE(coluna(r.codigo, "tipo").toString(), QStringLiteral("02"));
        // operador is the session user.
        QCOMPARE(coluna(r.codigo, "operador").toString(), QStringLiteral("ANA"));
        QCOMPARE(coluna(r.codigo, "produto").toInt(), 202);
        // The seller text matches fornecedores by apelido and resolves to code 7.
        QCOMPARE(coluna(r.codigo, "vendedor").toInt(), 7);
        // No producer and no administrator are named, and both read back as 0.
        QCOMPARE(coluna(r.codigo, "produtor").toInt(), 0);
        QCOMPARE(coluna(r.codigo, "administradora").toInt(), 0);
        // empresa follows the branch name, code 2, and not the session branch 3.
        QCOMPARE(coluna(r.codigo, "empresa").toInt(), 2);
        // The network and room texts are stored as one-letter codes, here H and A.
        QCOMPARE(coluna(r.codigo, "rede").toString(), QStringLiteral("H"));
        QCOMPARE(coluna(r.codigo, "acomodacao").toString(), QStringLiteral("A"));
        QCOMPARE(coluna(r.codigo, "vlrcomissionado").toDouble(), 1000.0);
        QCOMPARE(coluna(r.codigo, "producao").toDate(), QDate(2024, 10, 15));
        QVERIFY(!coluna(r.codigo, "efetivacao").toDate().isValid()); // the empty date
        // Rates are copied from the com_prod_filial row for insurer 2, seller 7 and product 202:
        // 30, 20 and 10.
        QCOMPARE(coluna(r.codigo, "com1").toDouble(), 30.0);
        QCOMPARE(coluna(r.codigo, "com2").toDouble(), 20.0);
        QCOMPARE(coluna(r.codigo, "com3").toDouble(), 10.0);
        // desccom takes taxaInd 5 from insurer 2's clientes row.
        QCOMPARE(coluna(r.codigo, "desccom").toDouble(), 5.0);
        // The first history note: the status without its code.
        QSqlQuery n = Sql::executa(
            QStringLiteral(
                "SELECT historico, hora, operador, data, operacao FROM historico_seguros WHERE seguro = ?"),
            {r.codigo});
        QVERIFY(n.next());
        // The status 01 text is stored without its code and dash.
        QCOMPARE(n.value(0).toString(), QStringLiteral("AGUARDANDO RETORNO PROCESSO"));
        // The time is stored as four digits, HHmm, with no separator; only the shape is checked,
        // because the clock is live.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-2][0-9][0-5][0-9]$"))
                    .match(n.value(1).toString())
                    .hasMatch());
        QCOMPARE(n.value(3).toDate(), QDate::currentDate());
        // A new proposal has exactly one note.
        QVERIFY(!n.next());
        // The seller's handed-over number 5001 at this insurer is written off.
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT status FROM control_propostas WHERE numero = 5001")).toString(),
            QStringLiteral("B"));
        // The write-off also leaves one rastro row naming the number, and the seller with the
        // insurer.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'CONT. PROPOSTAS' AND operacao = 'B' "
                     "AND historico = 'Proposta Nº 5001' AND obs = 'JOAO - BRADESCO'")),
                 1);
        // The closing audit row.
        QSqlQuery a =
            Sql::executa(QStringLiteral("SELECT historico, valor, obs FROM rastro WHERE rotina = 'ADESÃO' "
                                        "AND operacao = 'I' AND obs LIKE '5001 %'"));
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toString(), QStringLiteral("ANA PEREIRA BRADESCO"));
        QCOMPARE(a.value(1).toDouble(), 1000.0);
        QCOMPARE(a.value(2).toString(), QStringLiteral("5001 ") + kCpfNovo);
    }

    void novaComSeguradoConhecidoERepasse() {
        // A known CPF is linked unchanged; Repasse names the commission person; an administrator makes it
        // an adhesion; product code 5 gets no discount.
        PropostaInd p = nova(QStringLiteral("5002"), kCpfConhecido);
        // The name typed differs from the stored holder's; in Novo mode the stored name must stay
        // unchanged.
        p.nome = QStringLiteral("OUTRO NOME");
        p.seguradora = QStringLiteral("AMIL");
        p.produto = QStringLiteral("AMIL 400");
        p.vendedor = QStringLiteral("MARIA");
        // The producer text resolves to fornecedores 11, which has rates at insurer 12; seller 8
        // has none.
        p.produtor = QStringLiteral("BRUNO");
        p.administradora = QStringLiteral("ADM BENEFICIOS");
        p.entidade = QStringLiteral("SINDICATO X");
        p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
        p.status = QStringLiteral("06-PROCESSO FINALIZADO");
        p.efetivacao = QStringLiteral("31/10/2024");
        const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes"));
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(r.gravado);
        // A known CPF adds no holder row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), pessoas);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE cnpj_cpf = ?"),
                            {kCpfConhecido})
                     .toString(),
                 QStringLiteral("JOSE CONHECIDO"));
        QCOMPARE(coluna(r.codigo, "tipo").toString(), QStringLiteral("05"));
        QCOMPARE(coluna(r.codigo, "vendedor").toInt(), 8);
        QCOMPARE(coluna(r.codigo, "produtor").toInt(), 11);
        QCOMPARE(coluna(r.codigo, "administradora").toInt(), 4);
        QCOMPARE(coluna(r.codigo, "entidade").toInt(), 6);
        // The bank-slip payment form is stored as the code BB.
        QCOMPARE(coluna(r.codigo, "formapgtoA").toString(), QStringLiteral("BB"));
        // Rates come from producer 11 at insurer 12, giving 50, not from seller 8.
        QCOMPARE(coluna(r.codigo, "com1").toDouble(), 50.0); // BRUNO's rates
        QCOMPARE(coluna(r.codigo, "desccom").toDouble(), 2.5);
        // Only the pass-on producer's number at this insurer and administrator is written off.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM control_propostas WHERE numero = 5002 AND status = 'B'")),
                 1);
        // conta returns the first column, so this reads the seller of the one written-off row: 11,
        // and not seller 7, who holds the same number at insurer 12.
        QCOMPARE(conta(QStringLiteral(
                     "SELECT vendedor FROM control_propostas WHERE numero = 5002 AND status = 'B'")),
                 11);
        // Status "06": the installments, for the commission person, in the sign-in branch.
        QVERIFY(r.parcelasProcessadas);
        QCOMPARE(r.parcelas, ParcelasComissao::Resultado::Geradas);
        QCOMPARE(r.parcelasGravadas, 2);
        QSqlQuery d = Sql::executa(
            QStringLiteral("SELECT vendedor, empresa, produto, obs, liquido, vencto FROM docreceber "
                           "WHERE cliente = 12 AND doc = '5002' ORDER BY parc"));
        QVERIFY(d.next());
        // The installments go to producer 11 and carry the session branch 3.
        QCOMPARE(d.value(0).toInt(), 11);
        QCOMPARE(d.value(1).toInt(), 3);
        // produto in docreceber holds the proposal type code, 05.
        QCOMPARE(d.value(2).toString(), QStringLiteral("05"));
        // obs carries the name typed on the form, not the stored holder's name.
        QCOMPARE(d.value(3).toString(), QStringLiteral("OUTRO NOME"));
        QCOMPARE(d.value(4).toDouble(), 1000.0);
        QVERIFY(d.next());
        // With insurer 12's com_segur_corretora rates com1 100 and com2 8 applied to the value
        // 1000, the first installment is 1000 and the second 80.
        QCOMPARE(d.value(4).toDouble(), 80.0);
        QCOMPARE(d.value(5).toDate(), QDate(2024, 11, 28));

        // Product code 5: no discount; no rates row for the seller: 0, 0, 0.
        PropostaInd c = nova(QStringLiteral("C5"));
        c.cpf = kCpfConhecido;
        c.produto = QStringLiteral("PRODUTO CINCO");
        const ResultadoGravacaoInd r5 = GravaPropostaInd(c, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(r5.gravado);
        // Product code 5 gets no desccom, although insurer 2's taxaInd is 5.
        QCOMPARE(coluna(r5.codigo, "desccom").toDouble(), 0.0);
        QCOMPARE(coluna(r5.codigo, "com1").toDouble() + coluna(r5.codigo, "com2").toDouble() +
                     coluna(r5.codigo, "com3").toDouble(),
                 0.0);
        // A number that is not all digits writes nothing off.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico = 'Proposta Nº C5'")), 0);
    }

    // --- Change -------------------------------------------------------------------------------------------

    void alteracao() {
        // Saved first in Novo mode, with an administrator, to get a stored code for the changes
        // below.
        PropostaInd p = nova(QStringLiteral("ALT1"));
        p.cpf = kCpfConhecido;
        p.administradora = QStringLiteral("ADM BENEFICIOS");
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(r.gravado);
        // Alteracao mode finds the proposal by codigo, so the returned code is copied back into
        // the proposal.
        p.codigo = r.codigo;
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {r.codigo}),
                 1);

        // The same status adds no note; the holder and the proposal are updated; no administrator gives "02".
        p.nome = QStringLiteral("JOSE CONHECIDO FILHO");
        p.valor = QStringLiteral("2.500,50");
        p.administradora.clear();
        p.efetivacao = QStringLiteral("01/11/2024");
        // The snapshot gives index 3, the rastro count, so the change can be shown to add exactly
        // one audit row.
        const QList<int> antes = contagens();
        QVERIFY(GravaPropostaInd(p, ModoGravacaoInd::Alteracao, m_ctx).gravado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {r.codigo}),
                 1);
        // Unlike Novo mode, a change updates the stored holder's name.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE cnpj_cpf = ?"),
                            {kCpfConhecido})
                     .toString(),
                 QStringLiteral("JOSE CONHECIDO FILHO"));
        QCOMPARE(coluna(r.codigo, "tipo").toString(), QStringLiteral("02"));
        QCOMPARE(coluna(r.codigo, "administradora").toInt(), 0);
        // 2.500,50 parses to 2500.5.
        QCOMPARE(coluna(r.codigo, "vlrcomissionado").toDouble(), 2500.5);
        QCOMPARE(coluna(r.codigo, "efetivacao").toDate(), QDate(2024, 11, 1));
        // A change does not recompute the rates.
        QCOMPARE(coluna(r.codigo, "com1").toDouble(), 30.0); // the rates stay
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), antes.at(3) + 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'ADESÃO' AND operacao = 'A' AND "
                                 "obs = ?"),
                  {QStringLiteral("ALT1 ") + kCpfConhecido}),
            1);

        // A status never noted adds one; "06" writes the installments once.
        p.status = QStringLiteral("06-PROCESSO FINALIZADO");
        // Status 06 is accepted because efetivacao was filled in the step before.
        ResultadoGravacaoInd r2 = GravaPropostaInd(p, ModoGravacaoInd::Alteracao, m_ctx);
        QVERIFY(r2.gravado);
        QCOMPARE(r2.parcelas, ParcelasComissao::Resultado::Geradas);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ? AND historico = "
                                 "'PROCESSO FINALIZADO'"),
                  {r.codigo}),
            1);
        // Insurer 2 gives four installment rows for this proposal.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'ALT1'")), 4);
        // Saving again with the same status adds no installments; the result reports that they
        // already exist.
        r2 = GravaPropostaInd(p, ModoGravacaoInd::Alteracao, m_ctx);
        QCOMPARE(r2.parcelas, ParcelasComissao::Resultado::JaExistentes);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = 'ALT1'")), 4);

        // Another CPF is refused: the holder changes through "Alterar C.P.F." only.
        PropostaInd outro = p;
        outro.cpf = kCpfNovo;
        const ResultadoGravacaoInd r3 = GravaPropostaInd(outro, ModoGravacaoInd::Alteracao, m_ctx);
        QVERIFY(!r3.gravado);
        QCOMPARE(r3.mensagem, MensagemCpfAlterado());
        QCOMPARE(r3.campo, CampoInd::Cpf);
        // No stored proposal: nothing to change.
        outro = p;
        // Code 0 means no proposal is selected, so there is nothing to change.
        outro.codigo = 0;
        QCOMPARE(GravaPropostaInd(outro, ModoGravacaoInd::Alteracao, m_ctx).mensagem,
                 QStringLiteral("Selecione um Registro"));
    }

    // --- Atomicity ----------------------------------------------------------------------------------------

    void falhaNoRastroFinalNaoDeixaNada() {
        // A fresh number, 7001, handed to seller 7 at insurer 2, so a write-off that was rolled
        // back can be detected.
        Sql::executa(
            QStringLiteral("INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero) VALUES "
                           "('2024-01-01', '10:00', 7, 2, 7001)"));
        // MySQL-style trigger that rejects only rows whose rotina is ADESÃO, which is the closing
        // audit row of a save.
        Sql::executa(
            QStringLiteral("CREATE TRIGGER tg_falha BEFORE INSERT ON rastro FOR EACH ROW BEGIN "
                           "IF NEW.rotina = 'ADESÃO' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                           "'falha provocada'; END IF; END"));
        PropostaInd p = nova(QStringLiteral("7001"), QStringLiteral("39053344705"));
        p.status = QStringLiteral("06-PROCESSO FINALIZADO");
        p.efetivacao = QStringLiteral("31/10/2024");
        const QList<int> antes = contagens();
        // The database error reaches the caller as an ErroBanco exception and not as a refusal
        // result.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx));
        // Equal counts, including installments and written-off numbers, show that every earlier
        // write of the save was undone with it.
        QCOMPARE(contagens(), antes);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM control_propostas WHERE numero = 7001 AND status = 'B'")),
                 0);
        // Once the failure is gone, the whole set is written.
        Sql::executa(QStringLiteral("DROP TRIGGER tg_falha"));
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY(r.gravado);
        // The retry writes the four installments of insurer 2 and the write-off.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE doc = '7001'")), 4);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM control_propostas WHERE numero = 7001 AND status = 'B'")),
                 1);
    }

    // --- The form -----------------------------------------------------------------------------------------

    void gravarPelaTela() {
        // RoteiroTeste records the message boxes the form asks for, which the checks read below.
        RoteiroTeste roteiro;
        // A fresh context with only the user set, so the form has to choose the branch itself.
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        TFrmPlanoSaudeInd f(nullptr, ctx);
        f.Novo();
        QCOMPARE(f.lbfilial->text(), QStringLiteral("FILIAL NORTE")); // the only branch
        QCOMPARE(ctx.filial(), 2);
        // A required field missing: its message under the validation caption, the focus on it.
        f.btgravar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data de Nascimento do Titular Deve Ser Preenchido"));
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QVERIFY(f.modo()->emEdicao());
        // Same data as nova, but with a CPF not used elsewhere, so this save creates its own
        // holder.
        const PropostaInd p = nova(QStringLiteral("TELA1"), QStringLiteral("86288366757"));
        f.mecpf->setText(p.cpf);
        f.ednomeS->setText(p.nome);
        f.cbseguradora->setEditText(p.seguradora);
        f.cbproduto->setEditText(p.produto);
        // Network and room are chosen by list index, so nova's texts must be items of those
        // combos.
        f.cbrede->setCurrentIndex(f.cbrede->findText(p.rede));
        f.edproposta->setText(p.proposta);
        f.meproducao->setText(p.producao);
        // A tax typed as 12,00 is read back from valor1a as 12.
        f.edtaxa->setText(QStringLiteral("12,00"));
        f.edvalor->setText(p.valor);
        f.cbvendedor->setEditText(p.vendedor);
        f.cbstatus->setEditText(p.status);
        f.cbregiao->setEditText(p.regiao);
        f.cbacomodacao->setCurrentIndex(f.cbacomodacao->findText(p.acomodacao));
        f.edenderecoS->setText(p.endereco);
        f.edbairroS->setText(p.bairro);
        f.edcidadeS->setText(p.cidade);
        f.cbestadoS->setEditText(p.estado);
        f.medtnasc->setText(p.dtnasc);
        f.cbcanalvenda->setEditText(p.canalVenda);
        f.cborigemvenda->setEditText(p.origemVenda);
        f.btgravar->click();
        // Still one message: the successful save asked for no message box.
        QCOMPARE(roteiro.quantidade(), 1);
        const int codigo = conta(QStringLiteral("SELECT codigo FROM seguros WHERE proposta = 'TELA1'"));
        QVERIFY(codigo > 0);
        // After the save the form holds the new code and leaves edit mode.
        QCOMPARE(f.codigoAtual(), codigo);
        QCOMPARE(f.lbcodigo->text(), TextoCodigoProposta(codigo));
        QCOMPARE(f.lbpropostaT->text(), QStringLiteral("TELA1"));
        QVERIFY(!f.modo()->emEdicao());
        QVERIFY(f.btnovo->isEnabled());
        QCOMPARE(f.ednomeS->text(), QStringLiteral("ANA PEREIRA")); // the fields keep the saved values
        // The history grid shows the single creation note.
        QCOMPARE(f.historico()->rowCount(), 1);
        QCOMPARE(coluna(codigo, "valor1a").toDouble(), 12.0);
        // Alterar then works on the new key.
        f.Alterar();
        f.cbstatus->setEditText(QStringLiteral("02-PROPOSTA COM PENDÊNCIA"));
        f.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 1);
        // status_prop stores the numeric code, 2, of the 02 status.
        QCOMPARE(coluna(codigo, "status_prop").toInt(), 2);
        // A status not noted before adds a second history note.
        QCOMPARE(f.historico()->rowCount(), 2);
    }
};

// Expands to the test program's main function for this class; the moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QUORVEL_TEST_MAIN(TstGravaPropostaInd)
#include "tst_gravapropostaind.moc"
