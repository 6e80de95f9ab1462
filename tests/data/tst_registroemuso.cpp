/*
 * Checks that a record's deletion and the write of a row that names it, by two different stations,
 * never leave a row pointing at a record that is gone. `main` passes both `estacaoUso`, the body
 * of a station process, and a lambda that runs this test class to `EstacaoDeTeste::principal`.
 * `aoMesmoTempo` starts one deleting and one writing station per case over the same list of fresh
 * codes and steps them through `kRodadas` rounds. It then counts, per code, whether the record
 * stayed and how many rows name it. The other slots check single refusals in sequence: a delete
 * that finds a new use, a write for a record deleted after it was listed, and two screen flows
 * driven by `RoteiroTeste`.
 */
#include "EstacaoDeTeste.h"
#include "Largada.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "commissions/core/ContaProdutor.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "payables/core/DocPagar.h"
#include "production/individual_auto/core/ClientesAuto.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/SeguroAuto.h"
#include "receivables/core/DocReceber.h"
#include "registries/UnitFrmClientes.h"
#include "registries/core/Clientes.h"
#include "registries/core/Empresas.h"
#include "registries/core/Fornecedores.h"
#include "registries/core/Produtos.h"
#include "registries/core/TabelasAuxiliares.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>
#include <QThread>

// A record and the rows that use it, written by two stations at one moment: a producer deleted while
// another station debits its account, a payee while a bill is typed for it, a client while a receivable
// is, a proposal status while a proposal is saved with it. The stations are processes of their own (this
// program started again with "--estacao"), each with its own connection, set off together round after
// round (tests/support/Largada.h), one of them a moment after the other in some rounds. After every round
// either the record is gone and nothing names it, or the record stays and the row that names it was
// written.
namespace {

// Rounds per case and also the number of fresh records made per case, one per round; the producer
// check at the end expects `kRodadas - excluidos` cash rows.
constexpr int kRodadas = 30;
// Date given to every debit, bill and receivable the stations write.
const QDate kDia(2024, 5, 10);

// After the gate of round `rodada`, station `papel` sets off at once or a moment later: the writer later
// in some rounds, the delete in others, so that the rounds meet each order of the two stations' steps.
void partida(const QString& papel, int rodada) {
    // Both stations of a round pass this gate for the same `rodada` before either takes its step;
    // only the delay below decides which goes first.
    Largada::chega(papel, rodada);
    // Microseconds for `QThread::usleep`: none, 0.4 ms, 1 ms and 2.5 ms.
    static const unsigned long atrasos[] = {0, 400, 1000, 2500};
    // Rounds 0-3 of each block of eight delay the writer and rounds 4-7 delay the delete. For
    // example, `rodada` 10 gives k = 2 and the writer sleeps 1000 µs, while `rodada` 13 gives k =
    // 5 and the delete sleeps 400 µs. In rounds with k of 0 or 4 the delay is 0, so both set off
    // together.
    const int k = rodada % 8;
    if ((k < 4) == (papel == QLatin1String("grava")))
        QThread::usleep(atrasos[k % 4]);
}

// The proposal of round `rodada` as the individual screen saves it, with the status `status`.
PropostaInd propostaDaRodada(int rodada, const QString& status) {
    // Every name here matches a row put in by `initTestCase`: insurer BRADESCO (client 2), product
    // INDIVIDUAL TOP (202), producer JOAO (7), region CAPITAL and channel INDICAÇÃO. That leaves
    // the status as the only value a deletion can take away.
    PropostaInd p;
    // '7' followed by the round padded to ten digits, e.g. round 3 gives "70000000003", so each
    // round's insured person has a CPF of its own.
    p.cpf = QStringLiteral("7%1").arg(rodada, 10, 10, QLatin1Char('0'));
    p.nome = QStringLiteral("SEGURADO RODADA %1").arg(rodada);
    p.endereco = QStringLiteral("RUA B, 2");
    p.bairro = QStringLiteral("CENTRO");
    p.cidade = QStringLiteral("RAV IRUZ");
    p.estado = QStringLiteral("MA");
    p.cep = QStringLiteral("65000000");
    p.fone1 = QStringLiteral("98999990000");
    p.dtnasc = QStringLiteral("17/05/1980");
    p.seguradora = QStringLiteral("BRADESCO");
    p.produto = QStringLiteral("INDIVIDUAL TOP");
    p.rede = QStringLiteral("HOSPITALAR");
    // Proposal number per round, e.g. "R3", so rounds never collide on it.
    p.proposta = QStringLiteral("R%1").arg(rodada);
    p.producao = QStringLiteral("15/01/2024");
    p.taxa = QStringLiteral("150,00");
    p.valor = QStringLiteral("1.000,00");
    // The empty date mask, as the screen sends it when no effective date is typed.
    p.efetivacao = QStringLiteral("  /  /    ");
    p.vendedor = QStringLiteral("JOAO");
    p.status = status;
    p.regiao = QStringLiteral("CAPITAL");
    p.acomodacao = QStringLiteral("APARTAMENTO");
    p.reembolso = QStringLiteral("0");
    p.canalVenda = QStringLiteral("INDICAÇÃO");
    p.origemVenda = QStringLiteral("CORRETORA");
    p.filial = 1;
    p.filialNome = QStringLiteral("MATRIZ");
    return p;
}

// The record table of each case, and the using rows of record `?`.
struct CasoUso {
    const char* caso;
    const char* tabela;
    // Takes the record's code as its single bound value; a kept record must give exactly 1 after
    // its round.
    const char* usos;
};
// The index of an entry is the data row `aoMesmoTempo` receives. `caso` must match the branches in
// `estacaoUso` and `registros`, and `tabela` is where the record's presence is counted.
const CasoUso kCasosUso[] = {
    {"produtor", "fornecedores", "SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ?"},
    {"fornecedor", "fornecedores", "SELECT COUNT(*) FROM docpagar WHERE fornecedor = ?"},
    {"cliente", "clientes", "SELECT COUNT(*) FROM docreceber WHERE cliente = ?"},
    {"status", "statusprop", "SELECT COUNT(*) FROM seguros WHERE status_prop = ?"},
};

// The other stations, one per role, over the records of codes CODIGOS (one a round):
//   CASO exclui CODIGOS   the registry's delete of the record, loaded (and looked at, as the screen does
//                         before it asks) before the round starts
//   CASO grava CODIGOS    the row that names it: a cash debit on the producer account, a bill, a
//                         receivable, an individual proposal; a refusal is one of the round's outcomes
int estacaoUso(const QStringList& a) {
    // Arguments after "--estacao": case, role, and comma-separated codes. `value` yields an empty
    // string for a missing position.
    const QString caso = a.value(0), papel = a.value(1);
    QList<int> codigos;
    for (const QString& c : a.value(2).split(QLatin1Char(',')))
        codigos << c.toInt();
    // Session of user OUTRA, which is fixture user 2 enabled at branch 1.
    ContextoSessao ctx;
    ctx.defineUsuario(QStringLiteral("OUTRA"));
    ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    // Producers and payees both live in `fornecedores`, so every case except cliente and status
    // falls to it.
    const QString tabela = caso == QLatin1String("cliente")  ? QStringLiteral("clientes")
                           : caso == QLatin1String("status") ? QStringLiteral("statusprop")
                                                             : QStringLiteral("fornecedores");
    // Both stations receive the same code list, so round `i` of each works on the same record.
    for (int i = 0; i < codigos.size(); ++i) {
        const int codigo = codigos.at(i);
        if (papel == QLatin1String("exclui")) {
            // The record is loaded before the gate, the way a screen holds it while asking. The
            // delete then compares against this state, not against what the round's writer may
            // have done.
            const RegistroCarregado carregado = CarregaRegistro(tabela, QStringLiteral("codigo"), codigo);
            const QString nome = carregado.valor(QStringLiteral("nome")).toString();
            if (caso == QLatin1String("cliente")) {
                DadosCliente d = DadosClienteDoRegistro(carregado.linha());
                d.carregado = carregado;
                // A fresh record should be named by nothing yet; if the pre-delete check finds a
                // use, the station exits with status 1 instead of deleting.
                if (ClienteComMovimentacao(codigo))
                    return 1;
                // The gate comes after the check, so only the delete itself races the writer.
                partida(papel, i);
                ExcluiClienteBanco(d, ctx.usuario());
            } else if (caso == QLatin1String("status")) {
                if (ItemTabelaEmUso(TabelasAuxiliares::statusProp(), codigo))
                    return 1;
                partida(papel, i);
                ExcluiItemTabela(TabelasAuxiliares::statusProp(), codigo, nome, QStringLiteral("STATUS"),
                                 ctx.usuario(), carregado);
            } else {
                partida(papel, i);
                ExcluiFornecedor(codigo, nome, QString(), ctx, carregado,
                                 caso == QLatin1String("produtor") ? ModoCadastro::Produtores
                                                                   : ModoCadastro::Fornecedores);
            }
            // The deleting role never reaches the writer's branch.
            continue;
        }
        // A refused write is an expected outcome of a round, so `Recusa` is swallowed and the next
        // round goes on.
        try {
            if (caso == QLatin1String("produtor")) {
                EntradaContaProdutor e;
                e.data = kDia;
                e.vendedor = codigo;
                e.valor = QStringLiteral("200,00");
                e.historico = QStringLiteral("ADIANTAMENTO");
                e.pagamento = QStringLiteral("DINHEIRO");
                partida(papel, i);
                GravaLancamentoConta(e, ctx.usuario());
            } else if (caso == QLatin1String("fornecedor")) {
                DocPagar d;
                d.fornecedor = codigo;
                d.tipo = QStringLiteral("BB");
                // Bill number per round, e.g. "P3".
                d.doc = QStringLiteral("P%1").arg(i);
                d.emissao = d.vencto = kDia;
                d.valor = Dinheiro::deDouble(150);
                partida(papel, i);
                InsereDocPagar(d, 1, ctx.usuario());
            } else if (caso == QLatin1String("cliente")) {
                DocReceber d;
                d.cliente = codigo;
                d.tipo = QStringLiteral("BB");
                d.doc = QStringLiteral("R%1").arg(i);
                d.emissao = d.vencto = kDia;
                d.valor = Dinheiro::deDouble(150);
                partida(papel, i);
                InsereDocReceber(d, 1, ctx.usuario());
            } else {
                // The status as the screen's list shows it.
                const QString status =
                    Sql::valor(QStringLiteral("SELECT nome FROM statusprop WHERE codigo = ?"), {codigo})
                        .toString();
                const PropostaInd p = propostaDaRodada(i, status);
                partida(papel, i);
                // Saved as a new proposal carrying the status name read above.
                GravaPropostaInd(p, ModoGravacaoInd::Novo, ctx);
            }
        } catch (const Recusa&) {
            // Refused: the record is gone.
        }
    }
    // Exit status 0 once every round ran, whether writes were refused or not.
    return 0;
}

} // namespace

// Runs in the main process with the session of user ANA (fixture user 1) at branch 1. It acts as
// the station whose checks are under test, while `OutraEstacao` connections and the station
// processes act as the other.
class TstRegistroEmUso : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    // Returns the last generated id, i.e. the code of the row just inserted when the statement let
    // the server choose it.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }

    // `n` records of the case, each named by nothing yet and by a name of its own; their codes.
    static QList<int> registros(const QString& caso, int n) {
        // Shared by every call and case, so names never repeat in one run. For example, 30
        // producers are PRODUTOR 1..30 and the next 30 payees are FORNECEDOR 31..60.
        static int serie = 0;
        QList<int> codigos;
        for (int i = 0; i < n; ++i) {
            const QString nome = QStringLiteral("%1 %2").arg(caso.toUpper()).arg(++serie);
            if (caso == QLatin1String("cliente"))
                codigos << insere(QStringLiteral("INSERT INTO clientes (nome, fantasia, cnpj_cpf, endereco, "
                                                 "bairro, cidade) VALUES (?, ?, '', 'RUA A', 'CENTRO', "
                                                 "'CAXIAS')"),
                                  {nome, nome});
            else if (caso == QLatin1String("status"))
                codigos << insere(QStringLiteral("INSERT INTO statusprop (nome, ativo) VALUES (?, 'S')"),
                                  {QStringLiteral("%1-%2").arg(20 + i).arg(nome).left(40)});
            else
                codigos << insere(
                    QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                   "VALUES ('F', ?, ?, 'VENDEDOR', 'S')"),
                    {nome, nome.left(20)});
        }
        return codigos;
    }

    // The other station of the payables, receivables and auto-line screens: a connection of its own.
    static void excluiEmOutraEstacao(const QString& tabela, int codigo) {
        // The delete runs on the `OutraEstacao` connection, not the test's own, so it is another
        // session's change that the test's next write must notice.
        OutraEstacao outra;
        outra.executa(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(tabela), {codigo});
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        GaranteRegistrosZero();
        // Fixture shared by the proposal, auto and bill paths. Client 2 with trade name BRADESCO
        // is the insurer of products 202 (type 02) and 203 (type 03), and producer 7 is JOAO. It
        // also adds users ANA (1) and OUTRA (2) at branch 1 and cash account CX.
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia, taxaInd) VALUES (2, 'BRADESCO SAUDE S/A', "
            "'BRADESCO', 5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(202, 'INDIVIDUAL TOP', 'S', '02', 2), (203, 'AUTO', 'S', '03', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual, auto, cadastro, movimentacao) VALUES "
            "(1, 'ANA', 'x', '5', '5', '5', '5'), (2, 'OUTRA', 'x', '5', '5', '5', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (2, 1, 'S')",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The two stations at one moment, round after round: never a row naming a record that is gone, and
    // each round one of the two goes through.
    void aoMesmoTempo_data() {
        QTest::addColumn<int>("indice");
        // One data row per entry of `kCasosUso`, carried by index.
        for (int i = 0; i < int(std::size(kCasosUso)); ++i)
            QTest::newRow(kCasosUso[i].caso) << i;
    }
    void aoMesmoTempo() {
        QFETCH(int, indice);
        const CasoUso& c = kCasosUso[indice];
        // Thirty fresh records for this case, each unused at the start.
        const QList<int> codigos = registros(QLatin1String(c.caso), kRodadas);
        QStringList lista;
        for (int codigo : codigos)
            lista << QString::number(codigo);

        // Each role becomes one station process whose arguments are "--estacao", case, role and
        // the joined codes.
        const QStringList papeis = {QStringLiteral("exclui"), QStringLiteral("grava")};
        Largada::Portao portao;
        QList<QStringList> argumentos;
        for (const QString& papel : papeis)
            argumentos << QStringList{QStringLiteral("--estacao"), QLatin1String(c.caso), papel,
                                      lista.join(QLatin1Char(','))};
        Largada::Estacoes estacoes(argumentos);
        // `corre` and `terminam` return an empty string when the stations ran and ended as
        // expected, or a message otherwise.
        const QString largada = estacoes.corre(portao, kRodadas, papeis);
        QVERIFY2(largada.isEmpty(), qPrintable(largada));
        const QString fim = estacoes.terminam();
        QVERIFY2(fim.isEmpty(), qPrintable(fim));

        int excluidos = 0;
        for (int i = 0; i < kRodadas; ++i) {
            // Per round the outcome must be one of two: the record stayed and exactly one row
            // names it (the write went through), or it is gone and nothing names it (the write was
            // refused). A kept record with no use, or a use of a gone record, fails with the round
            // number.
            const bool existe =
                conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = ?").arg(QLatin1String(c.tabela)),
                      {codigos.at(i)}) == 1;
            const int usos = conta(QLatin1String(c.usos), {codigos.at(i)});
            QVERIFY2(existe == (usos == 1),
                     qPrintable(QStringLiteral("rodada %1: registro %2, %3 linha(s) que o usam")
                                    .arg(i)
                                    .arg(existe ? "mantido" : "excluído")
                                    .arg(usos)));
            // Counted for the log line and for the producer check below.
            excluidos += existe ? 0 : 1;
        }
        qInfo("%s: %d de %d rodadas excluíram o registro", c.caso, excluidos, kRodadas);
        // Only the producer case writes a second row besides the using one: a cash entry whose
        // history is "Vlr ref pagto " followed by the producer's name.
        if (QLatin1String(c.caso) == QLatin1String("produtor"))
            // Each debit paid in cash once, naming its producer.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro F WHERE F.historico LIKE "
                                          "'Vlr ref pagto %' AND EXISTS (SELECT 1 FROM conta_produtor C "
                                          "JOIN fornecedores V ON V.codigo = C.vendedor WHERE "
                                          "F.historico = CONCAT('Vlr ref pagto ', V.nome))")),
                     kRodadas - excluidos);
    }

    // A delete whose record another station named after the screen looked (the question "Deseja excluir
    // o registro?" open): refused inside the delete, the record and the row kept, no audit row.
    void exclusaoConfereDeNovo_data() {
        // The record table, the insert that creates the record, and an insert with one `?` for the
        // record's code that makes a row naming it.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("uso");
        QTest::newRow("fornecedor")
            << "fornecedores"
            << "INSERT INTO fornecedores (tipo, nome, ativo) VALUES ('F', 'FORNECEDOR EXCLUIDO', 'S')"
            << "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor) "
               "VALUES (?, 'N', 'BB', '1', CURDATE(), CURDATE(), 10)";
        QTest::newRow("cliente") << "clientes"
                                 << "INSERT INTO clientes (nome, fantasia) VALUES ('CLIENTE EXCLUIDO', 'CE')"
                                 << "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor) "
                                    "VALUES (?, 'BB', '1', CURDATE(), CURDATE(), 10)";
        // A branch is named by a receivable's `empresa` column, with client 0 standing for none.
        QTest::newRow("filial") << "empresas"
                                << "INSERT INTO empresas (nome, fantasia, ativo) VALUES ('FILIAL EXCLUIDA', "
                                   "'FE', 'S')"
                                << "INSERT INTO docreceber (cliente, empresa, tipo, doc, emissao, vencto, "
                                   "valor) VALUES (0, ?, 'BB', '2', CURDATE(), CURDATE(), 10)";
        // Products, regions and auto clients are named by a `seguros` row that also uses fixture
        // insurer 2 and producer 7.
        QTest::newRow("produto") << "produtos"
                                 << "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES "
                                    "('PRODUTO EXCLUIDO', 'S', '02', 2)"
                                 << "INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao) "
                                    "VALUES (?, 'X1', 2, 7, CURDATE())";
        QTest::newRow("região") << "regiao"
                                << "INSERT INTO regiao (nome, ativo) VALUES ('REGIAO EXCLUIDA', 'S')"
                                << "INSERT INTO seguros (regiao, produto, proposta, seguradora, vendedor, "
                                   "producao) VALUES (?, 202, 'X2', 2, 7, CURDATE())";
        QTest::newRow("cliente auto") << "seguros_clientes"
                                      << "INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO EXCLUIDO')"
                                      << "INSERT INTO seguros (segurado, produto, proposta, seguradora, "
                                         "vendedor, producao) VALUES (?, 203, 'X3', 2, 7, CURDATE())";
    }
    // The record is loaded first, then the other station names it, and only then does the delete
    // run with that stale copy. The delete must look again and refuse.
    void exclusaoConfereDeNovo() {
        QFETCH(QString, tabela);
        QFETCH(QString, registro);
        QFETCH(QString, uso);
        const int codigo = insere(registro);
        const RegistroCarregado carregado = CarregaRegistro(tabela, QStringLiteral("codigo"), codigo);
        const QString nome = carregado.valor(QStringLiteral("nome")).toString();
        OutraEstacao().executa(uso, {codigo});
        // Audit rows before the delete; a refused delete must add none.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));

        // Each table goes through its own registry delete, fed the copy loaded before the use
        // appeared.
        if (tabela == QLatin1String("fornecedores")) {
            ExcluiFornecedor(codigo, nome, QString(), m_ctx, carregado);
        } else if (tabela == QLatin1String("clientes")) {
            DadosCliente d = DadosClienteDoRegistro(carregado.linha());
            d.carregado = carregado;
            ExcluiClienteBanco(d, m_ctx.usuario());
        } else if (tabela == QLatin1String("empresas")) {
            ExcluiEmpresaBanco(m_ctx, codigo, nome, QString(), carregado);
        } else if (tabela == QLatin1String("produtos")) {
            ExcluiProdutoBanco(codigo, nome, m_ctx.usuario(), carregado);
        } else if (tabela == QLatin1String("regiao")) {
            ExcluiItemTabela(TabelasAuxiliares::regioes(), codigo, nome, QStringLiteral("REGIÃO"),
                             m_ctx.usuario(), carregado);
        } else {
            ClientesAuto::Cliente c = ClientesAuto::ClienteDoRegistro(carregado.linha());
            c.carregado = carregado;
            ClientesAuto::ExcluiClienteAuto(c, m_ctx.usuario());
        }
        // Nothing here catches an exception, so each delete has to decline without throwing out of
        // this slot; the record must still be there.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = ?").arg(tabela), {codigo}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }

    // A row written for a record another station deleted after this one listed it (its pick list, its
    // lookup before the save): refused, naming it, nothing written.
    void registroExcluidoDepoisDeListado_data() {
        // The message may contain %1 for the record's code, and `campo` names the control the
        // refusal points at.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("conta a pagar") << "fornecedor"
                                       << "Fornecedor %1 não cadastrado: foi excluído em outra estação."
                                       << "edfornecedor";
        QTest::newRow("conta a receber") << "cliente"
                                         << "Cliente %1 não cadastrado: foi excluído em outra estação."
                                         << "edcliente";
        QTest::newRow("seguro auto") << "status"
                                     << "Status não Cadastrado!"
                                     << "cbstatus";
    }
    void registroExcluidoDepoisDeListado() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        // A single fresh record of the case, unused.
        const int codigo = registros(caso, 1).first();
        // `rastro` is counted too, so a refused write that left only an audit row would still
        // fail.
        const QStringList tabelas = {"docpagar", "docreceber", "seguros", "rastro"};
        QStringList antes;
        for (const QString& t : tabelas)
            antes << QString::number(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t));
        const auto depois = [&] {
            QStringList l;
            for (const QString& t : tabelas)
                l << QString::number(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t));
            return l;
        };
        QString recusa, foco;
        try {
            if (caso == QLatin1String("fornecedor")) {
                DocPagar d;
                d.fornecedor = codigo;
                d.tipo = QStringLiteral("BB");
                d.doc = QStringLiteral("LISTADO");
                d.emissao = d.vencto = kDia;
                d.valor = Dinheiro::deDouble(80);
                // The record is deleted after the bill names it and before the insert, as if it
                // were picked from a list that was then out of date.
                excluiEmOutraEstacao(QStringLiteral("fornecedores"), codigo);
                InsereDocPagar(d, 1, m_ctx.usuario());
            } else if (caso == QLatin1String("cliente")) {
                DocReceber d;
                d.cliente = codigo;
                d.tipo = QStringLiteral("BB");
                d.doc = QStringLiteral("LISTADO");
                d.emissao = d.vencto = kDia;
                d.valor = Dinheiro::deDouble(80);
                excluiEmOutraEstacao(QStringLiteral("clientes"), codigo);
                InsereDocReceber(d, 1, m_ctx.usuario());
            } else {
                namespace SA = SeguroAuto;
                // The auto panel is filled with fixture names, plus a new insured-client row so
                // only the status can be missing.
                SA::Painel p;
                p.segurado = QString::number(
                    insere(QStringLiteral("INSERT INTO seguros_clientes (nome) VALUES ('SEGURADO AUTO')")));
                p.veiculo = QStringLiteral("GOL");
                p.produtor = QStringLiteral("JOAO");
                p.comissao = QStringLiteral("20,00");
                p.parcelas = QStringLiteral("4");
                p.premio = QStringLiteral("1.200,00");
                p.formaPagamento = QStringLiteral("BOLETO BANCÁRIO");
                p.proposta = QStringLiteral("PR-1");
                p.producao = QStringLiteral("10/01/2024");
                p.vlrParcelas = QStringLiteral("300,00");
                p.vencto1a = QStringLiteral("10/02/2024");
                p.status =
                    Sql::valor(QStringLiteral("SELECT nome FROM statusprop WHERE codigo = ?"), {codigo})
                        .toString();
                p.canal = QStringLiteral("INDICAÇÃO");
                p.origem = QStringLiteral("CORRETORA");
                p.seguradora = QStringLiteral("BRADESCO");
                p.produto = QStringLiteral("AUTO");
                p.filial = QStringLiteral("MATRIZ");
                // Resolution runs while the status still exists and must succeed. Only the save
                // that follows the deletion has to catch that it is gone.
                const auto resolvido = SA::Resolve(p, m_ctx.usuario());
                QVERIFY(std::holds_alternative<SA::Resolvido>(resolvido));
                excluiEmOutraEstacao(QStringLiteral("statusprop"), codigo);
                SA::GravaSeguroAuto(p, std::get<SA::Resolvido>(resolvido), true, SA::Carregado(),
                                    m_ctx.usuario(), 1);
            }
        } catch (const Recusa& r) {
            recusa = r.mensagem();
            foco = r.campo();
        }
        // For example, "Fornecedor %1 ..." becomes "Fornecedor 95 ..." for code 95; the status
        // message has no placeholder and is compared as written.
        QCOMPARE(recusa, mensagem.contains(QLatin1String("%1")) ? mensagem.arg(codigo) : mensagem);
        QCOMPARE(foco, campo);
        // No counted table changed: no bill, receivable, policy or audit row was written.
        QCOMPARE(depois(), antes);
    }

    // Conta do Vendedor: the producer still in the screen's list, deleted by another station; the cash
    // debit typed for it is refused with the message naming it, and nothing is written.
    void contaDoVendedorComProdutorExcluido() {
        // `roteiro` records every message the screen shows, in order.
        RoteiroTeste roteiro;
        const int produtor = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, "
                                                   "ativo) VALUES ('F', 'MARIA SOUZA', 'MARIA', 'VENDEDOR', "
                                                   "'S')"));
        // The producer is chosen by typing its nickname. Moving focus away and letting events run
        // makes the combo settle on it before Novo is pressed.
        auto f = abreAtivo<TFrmContaVendedor>(nullptr, m_ctx);
        f->cbvendedor->setFocus();
        f->cbvendedor->setEditText(QStringLiteral("MARIA"));
        f->edsegurado->setFocus();
        QCoreApplication::processEvents();
        f->btnovo->click();
        // The screen accepted the producer and is ready to save.
        QVERIFY(f->btgravar->isEnabled());
        // The producer is deleted while the screen still lists it.
        excluiEmOutraEstacao(QStringLiteral("fornecedores"), produtor);
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro"));
        f->medata->setText(QStringLiteral("10/05/2024"));
        f->rbdebito->setChecked(true);
        f->edvalor->setText(QStringLiteral("200,00"));
        f->cbpagamento->setCurrentIndex(0);
        f->btgravar->click();
        QCOMPARE(
            roteiro.textos(),
            QStringList{
                QStringLiteral("Produtor %1 não cadastrado: foi excluído em outra estação.").arg(produtor)});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE vendedor = ?"), {produtor}),
                 0);
        // No cash row was written with an empty producer name either.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE historico = 'Vlr ref pagto '")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), rastros);
    }

    // Clientes: a receivable typed for the client on another station while "Deseja excluir o registro?"
    // is open keeps the client: "Cliente com Movimentação", the client and the receivable stay.
    void clienteComReceberDuranteAPergunta() {
        // The other station's receivable is inserted exactly while the delete confirmation is
        // being asked, then the question is answered as the base script would.
        struct Roteiro : RoteiroTeste {
            using RoteiroTeste::responde;
            int cliente = 0;
            int responde(const Mensagens::Pedido& p, QString* texto, int* indice) override {
                if (p.texto == QLatin1String("Deseja excluir o registro?"))
                    OutraEstacao().executa(
                        QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor) "
                                       "VALUES (?, 'BB', 'NA PERGUNTA', CURDATE(), CURDATE(), 90)"),
                        {cliente});
                return RoteiroTeste::responde(p, texto, indice);
            }
        } roteiro;
        roteiro.cliente = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia, cnpj_cpf, endereco, "
                                                "bairro, cidade) VALUES ('CLIENTE DA PERGUNTA', 'CP', "
                                                "'12345678909', 'RUA A', 'CENTRO', 'CAXIAS')"));
        auto f = abreAtivo<TFrmClientes>(nullptr, m_ctx);
        controle<QRadioButton>(f, "rbcodigo")->click();
        // The grid is opened on this one client, so row 0 is it.
        f->modelo()->abre(QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {roteiro.cliente});
        auto* grade = controle<QTableView>(f, "DBGrid1");
        grade->setFocus();
        PosicionaLinha(grade, 0);
        // Return on the grid loads the row into the edit fields, as the code check below confirms.
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), roteiro.cliente);

        // Queues "yes" for the confirmation, which triggers the insert in `Roteiro::responde`.
        roteiro.responde(Mensagens::Sim);
        controle<QPushButton>(f, "btexcluir")->click();
        // After the confirmation, the delete looked again and found the new receivable, shown as a
        // warning.
        QCOMPARE(roteiro.textos(), (QStringList{"Deseja excluir o registro?", "Cliente com Movimentação"}));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE codigo = ?"), {roteiro.cliente}),
                 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE cliente = ?"), {roteiro.cliente}), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'CLIENTE' AND operacao = 'E' "
                                 "AND favorecido = ?"),
                  {roteiro.cliente}),
            0);
        // The screen still shows the kept client.
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), roteiro.cliente);
    }
};

// The same program is both the test runner and each station process. `estacaoUso` is the station
// body handed to `principal`, and the lambda runs this test class.
int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoUso, [](int n, char** a) {
        TstRegistroEmUso tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_registroemuso.moc"
