/*
 * Races a write that names a record against a delete of that record run by a second process of
 * this same program, and checks that the write is refused or the delete refused, never a dangling
 * row. Helpers build the screen's inputs (propostaInd, painelAuto), turn a station's outcome into
 * one printed line (desfecho, escreve) and dispatch the child's operations (estacaoReferencias).
 * Children run either to completion (outraEstacao) or in the background (iniciaEstacao, read later
 * with saidaDe). The test holds rows with FOR UPDATE or a named lock (TravaDaPessoa) to stop a
 * writer midway, and polls the server (esperandoLinha, esperandoTrava) until it waits there. The
 * delete runs, the hold is released, and the printed lines and row counts are compared.
 */
#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "commissions/core/ContaProdutor.h"
#include "data/ChaveTrava.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "ledger/core/ContasCorrentes.h"
#include "ledger/core/FluxoCaixa.h"
#include "ledger/core/PlanoContas.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "production/individual_auto/core/ClientesAuto.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/SeguroAuto.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/VidasPme.h"
#include "receivables/core/Recibo.h"
#include "registries/core/Clientes.h"
#include "registries/core/Empresas.h"
#include "registries/core/Fornecedores.h"
#include "registries/core/RegistrosFuncionario.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextStream>

// A row that names another row, written while another station deletes that row, and the delete of a
// record a row names: the other station is a process of its own (this program started again with
// "--estacao"), deleting through its registry's core as its screen does. A row is written only while the
// row it names is there (refused otherwise, naming it, nothing written), and a record is deleted only while
// nothing the declaration guards names it. Also two writers that name the same two records from opposite
// sides, with deletes of both queued between them: each station gets its message, never the server's
// deadlock.
namespace {

// The one date every write of the test uses for entries, due dates and start of cover, so the rows
// written do not depend on the clock.
const QDate kDia(2024, 5, 10);

// Both stations use branch 1 "MATRIZ"; the user is ANA here and OUTRA in the child, users 1 and 2
// of the fixture, both enabled on branch 1.
void defineSessao(ContextoSessao& ctx, const QString& usuario) {
    ctx.defineUsuario(usuario);
    ctx.defineFilial(1, QStringLiteral("MATRIZ"));
}

// The individual proposal of CPF `cpf` as the screen saves it, sold by `vendedor` (a nickname), passed on
// to `produtor` (a nickname or empty), of the insurer `seguradora` and its product `produto`.
PropostaInd propostaInd(const QString& cpf, const QString& numero, const QString& vendedor,
                        const QString& produtor = QString(),
                        const QString& seguradora = QStringLiteral("BRADESCO"),
                        const QString& produto = QStringLiteral("INDIVIDUAL TOP")) {
    // Every field is text as the screen's boxes hold it; the defaults of insurer and product match
    // the fixture's insurer 2 "BRADESCO" and its product 202 "INDIVIDUAL TOP".
    PropostaInd p;
    p.cpf = cpf;
    p.nome = QStringLiteral("SEGURADO ") + cpf;
    p.endereco = QStringLiteral("RUA B, 2");
    p.bairro = QStringLiteral("CENTRO");
    p.cidade = QStringLiteral("RAV IRUZ");
    p.estado = QStringLiteral("MA");
    p.cep = QStringLiteral("65000000");
    p.fone1 = QStringLiteral("98999990000");
    p.dtnasc = QStringLiteral("17/05/1980");
    p.seguradora = seguradora;
    p.produto = produto;
    p.rede = QStringLiteral("HOSPITALAR");
    p.proposta = numero;
    p.producao = QStringLiteral("15/01/2024");
    // Amounts keep the screen's Brazilian format, with a dot for thousands and a comma for
    // decimals, so the save parses them as typed.
    p.taxa = QStringLiteral("150,00");
    p.valor = QStringLiteral("1.000,00");
    // An empty masked date field, as the screen shows it when nothing was typed: no effective
    // date.
    p.efetivacao = QStringLiteral("  /  /    ");
    p.vendedor = vendedor;
    p.produtor = produtor;
    p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
    // Region, channel and origin are looked up by name; "CAPITAL" and "INDICAÇÃO" exist in the
    // fixture.
    p.regiao = QStringLiteral("CAPITAL");
    p.acomodacao = QStringLiteral("APARTAMENTO");
    p.reembolso = QStringLiteral("0");
    p.canalVenda = QStringLiteral("INDICAÇÃO");
    p.origemVenda = QStringLiteral("CORRETORA");
    // Branch 1 and its name, the same pair defineSessao gives the station's session.
    p.filial = 1;
    p.filialNome = QStringLiteral("MATRIZ");
    return p;
}

// The auto policy of insured person `segurado` sold by `produtor` (a nickname), as the screen fills it.
SeguroAuto::Painel painelAuto(int segurado, const QString& produtor, const QString& proposta) {
    // The insured person goes in as the text of his code, since the panel holds what its boxes
    // show.
    SeguroAuto::Painel p;
    p.segurado = QString::number(segurado);
    p.veiculo = QStringLiteral("GOL");
    p.produtor = produtor;
    p.comissao = QStringLiteral("20,00");
    p.parcelas = QStringLiteral("4");
    p.premio = QStringLiteral("1.200,00");
    p.formaPagamento = QStringLiteral("BOLETO BANCÁRIO");
    p.proposta = proposta;
    p.producao = QStringLiteral("10/01/2024");
    p.vlrParcelas = QStringLiteral("300,00");
    p.vencto1a = QStringLiteral("10/02/2024");
    p.vigencia = QStringLiteral("10/01/2024");
    p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
    p.canal = QStringLiteral("INDICAÇÃO");
    p.origem = QStringLiteral("CORRETORA");
    // Insurer and product by name: the fixture's insurer 2 and its product 203 "AUTO", of type
    // '03'.
    p.seguradora = QStringLiteral("BRADESCO");
    p.produto = QStringLiteral("AUTO");
    p.filial = QStringLiteral("MATRIZ");
    return p;
}

// What a station's write came to, as one line: "gravado", "excluido", "recusa: <message>", "erro: <text>".
template <class F> QString desfecho(F&& escrita) {
    // The lambda returns its own success line; a Recusa turns into "recusa: " plus its message and
    // an ErroBanco into "erro: " plus its text, so each outcome reaches the parent as one
    // comparable line.
    try {
        return escrita();
    } catch (const Recusa& r) {
        return QStringLiteral("recusa: ") + r.mensagem();
    } catch (const ErroBanco& e) {
        return QStringLiteral("erro: ") + QString::fromUtf8(e.what());
    }
}

// Prints the line with a newline on stdout and gives 0 as the process's exit code; the parent
// trims the newline and treats any other exit code as a failed station.
int escreve(const QString& linha) {
    QTextStream(stdout) << linha << "\n";
    return 0;
}

// The registry's delete of a record as its screen runs it: "excluido", or the refusal of a record in use.
QString excluiRegistro(const QString& tabela, int codigo, const ContextoSessao& ctx) {
    // Loads the row as the screen shows it and hands the loaded copy to the delete. A false return
    // becomes the in-use message the screen shows, which the tests compare word for word.
    if (tabela == QLatin1String("clientes")) {
        const RegistroCarregado c = CarregaRegistro(tabela, QStringLiteral("codigo"), codigo);
        DadosCliente d = DadosClienteDoRegistro(c.linha());
        d.carregado = c;
        return ExcluiClienteBanco(d, ctx.usuario()) ? QStringLiteral("excluido")
                                                    : QStringLiteral("Cliente com Movimentação");
    }
    if (tabela == QLatin1String("empresas"))
        return ExcluiEmpresaBanco(ctx, codigo, QStringLiteral("FILIAL"), QString(),
                                  CarregaRegistro(tabela, QStringLiteral("codigo"), codigo))
                   ? QStringLiteral("excluido")
                   : QStringLiteral("Cliente com Movimentação");
    if (tabela == QLatin1String("fornecedores"))
        return ExcluiFornecedor(codigo, QStringLiteral("PESSOA"), QString(), ctx,
                                CarregaRegistro(tabela, QStringLiteral("codigo"), codigo))
                   ? QStringLiteral("excluido")
                   : QStringLiteral("Fornecedor com Movimentação");
    if (tabela == QLatin1String("seguros_clientes")) {
        const RegistroCarregado c = CarregaRegistro(tabela, QStringLiteral("codigo"), codigo);
        ClientesAuto::Cliente cliente = ClientesAuto::ClienteDoRegistro(c.linha());
        cliente.carregado = c;
        return ClientesAuto::ExcluiClienteAuto(cliente, ctx.usuario())
                   ? QStringLiteral("excluido")
                   : QStringLiteral("Cliente com Movimentação de Seguros");
    }
    // Only SituacaoExclusaoPme::Permitida counts as deleted; any other situation is reported as
    // "não excluída".
    if (tabela == QLatin1String("seguros_pme"))
        return ExcluiPropostaPme(codigo, ctx, PropostaGravada(codigo)) == SituacaoExclusaoPme::Permitida
                   ? QStringLiteral("excluido")
                   : QStringLiteral("não excluída");
    if (tabela == QLatin1String("seguros_auto")) {
        SeguroAuto::Exclusao e;
        e.codigo = codigo;
        e.carregado = PropostaGravada(codigo);
        return SeguroAuto::ExcluiSeguroAuto(e, ctx.usuario()) ? QStringLiteral("excluido")
                                                              : QStringLiteral("não excluída");
    }
    // A table with no branch here yields a line that no test expects, so a mistyped table fails
    // the comparison instead of passing quietly.
    return QStringLiteral("tabela desconhecida");
}

// The other stations:
//   exclui TABELA CODIGO            the registry's delete of the record; prints what it came to
//   exclui-conta CONTA              Contas Correntes' Excluir of the account
//   exclui-plano CODIGO             the chart's delete of the code
//   exclui-titular CONTRATO PESSOA  Del on the titulars' list of the company proposal
//   grava-ind CPF NUMERO VENDEDOR [PRODUTOR [SEGURADORA PRODUTO]]   the individual proposal's save
//   grava-auto SEGURADO PRODUTOR NUMERO                             the auto policy's save
//   exclui-produtor PRODUTOR LANCAMENTO   Conta do Vendedor's delete of his entry, then the producer's
//   atualiza-vendedores                   Conta do Vendedor's "Atualizar vendedores": the proposals
//                                         changed, then each producer told gone, one a line
int estacaoReferencias(const QStringList& a) {
    // The child acts as OUTRA, so its trace rows never count among ANA's that
    // linhaNomeandoRegistroExcluido compares.
    ContextoSessao ctx;
    defineSessao(ctx, QStringLiteral("OUTRA"));
    // a.value() yields an empty string past the end of the list, so a missing argument becomes ""
    // or, through toInt, 0.
    const QString op = a.value(0);
    if (op == QLatin1String("exclui"))
        return escreve(desfecho([&] { return excluiRegistro(a.value(1), a.value(2).toInt(), ctx); }));
    if (op == QLatin1String("exclui-conta"))
        return escreve(desfecho([&] {
            // Its result is not checked: returning counts as "excluido", and a refusal or database
            // error can only surface as the exception desfecho turns into a line.
            ExcluiContaCorrente(
                a.value(1), QStringLiteral("CONTA"), ctx.usuario(),
                CarregaRegistro(QStringLiteral("contascorrente"), QStringLiteral("conta"), a.value(1)));
            return QStringLiteral("excluido");
        }));
    if (op == QLatin1String("exclui-plano"))
        return escreve(desfecho([&] {
            ExcluiPlanoConta(
                a.value(1), QStringLiteral("PLANO"), ctx.usuario(),
                CarregaRegistro(QStringLiteral("planocontas"), QStringLiteral("codigo"), a.value(1)));
            return QStringLiteral("excluido");
        }));
    if (op == QLatin1String("exclui-titular"))
        return escreve(desfecho([&] {
            const int contrato = a.value(1).toInt(), titular = a.value(2).toInt();
            // Both codes come from the arguments; the delete gets the titular's link as loaded, as
            // the list on screen holds it.
            ExcluiTitularPme(contrato, titular, QStringLiteral("TITULAR"), QString(), ctx,
                             VinculoTitular(contrato, titular)->carregado);
            return QStringLiteral("excluido");
        }));
    if (op == QLatin1String("grava-ind"))
        return escreve(desfecho([&] {
            // More than five arguments means insurer and product were given, so the call needs all
            // seven; otherwise the defaults apply, and a missing producer in a[4] stays empty.
            const PropostaInd p = a.size() > 5 ? propostaInd(a.value(1), a.value(2), a.value(3), a.value(4),
                                                             a.value(5), a.value(6))
                                               : propostaInd(a.value(1), a.value(2), a.value(3), a.value(4));
            // A save that refuses returns a result rather than throwing, and gets the same
            // "recusa: " line a thrown Recusa would.
            const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, ctx);
            return r.gravado ? QStringLiteral("gravado") : QStringLiteral("recusa: ") + r.mensagem;
        }));
    if (op == QLatin1String("grava-auto"))
        return escreve(desfecho([&] {
            namespace SA = SeguroAuto;
            const SA::Painel p = painelAuto(a.value(1).toInt(), a.value(2), a.value(3));
            // Names are looked up first; a Recusa in the variant ends the save with its message
            // before anything is written. Otherwise the resolved names feed GravaSeguroAuto.
            const auto resolvido = SA::Resolve(p, ctx.usuario());
            if (const auto* r = std::get_if<SA::Recusa>(&resolvido))
                return QStringLiteral("recusa: ") + r->mensagem;
            SA::GravaSeguroAuto(p, std::get<SA::Resolvido>(resolvido), true, SA::Carregado(), ctx.usuario(),
                                1);
            return QStringLiteral("gravado");
        }));
    if (op == QLatin1String("exclui-produtor"))
        return escreve(desfecho([&] {
            const int lancamento = a.value(2).toInt();
            // The producer's entry names him, so it is deleted first; if it stays, the producer's
            // delete is not tried and the line says so.
            if (!ExcluiLancamentoConta(
                    lancamento,
                    CarregaRegistro(QStringLiteral("conta_produtor"), QStringLiteral("codigo"), lancamento),
                    ctx.usuario()))
                return QStringLiteral("lançamento não excluído");
            // The producer is deleted as the supplier registry does it, so a refusal reads
            // "Fornecedor com Movimentação".
            return excluiRegistro(QStringLiteral("fornecedores"), a.value(1).toInt(), ctx);
        }));
    if (op == QLatin1String("atualiza-vendedores"))
        return escreve(desfecho([&] {
            const VendedoresAtualizados r = AtualizaVendedoresSeguros();
            // The first line is the number of proposals changed, then one line for each producer
            // reported absent; with none absent the whole output is just the number, e.g. "1".
            return (QStringList{QString::number(r.propostas)} + r.ausentes).join(QLatin1Char('\n'));
        }));
    // An unknown operation exits with code 2, which outraEstacao reports as "estação falhou".
    QTextStream(stderr) << "operação desconhecida: " << a.join(QLatin1Char(' ')) << "\n";
    return 2;
}

// The other station, run to its end: what it printed.
QString outraEstacao(const QStringList& operacao) {
    QProcess p;
    // The child's stderr is forwarded to this process's, so its diagnostics show in the test log
    // while stdout stays for its one result line.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same executable started again with "--estacao" in front of the operation's words, e.g.
    // "--estacao exclui fornecedores 12".
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--estacao")} + operacao);
    // Up to 120000 ms, two minutes. A timeout, a crash or a non-zero exit code all give "estação
    // falhou", so a failed station never passes for an expected line.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("estação falhou");
    // trimmed() drops the newline escreve adds, leaving the line to compare.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int esperandoLinha(const QString& consulta = QString()) {
    // Counts this database's transactions in LOCK WAIT whose running query contains `consulta`.
    // The pattern is "%" + consulta + "%", so an empty argument matches any waiting query. A "%"
    // inside the argument also acts as a wildcard: "fornecedores%SHARE MODE" matches a query
    // naming fornecedores with SHARE MODE later in its text.
    return conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX T "
                                "JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id "
                                "WHERE P.DB = DATABASE() AND T.trx_state = 'LOCK WAIT' "
                                "AND COALESCE(T.trx_query, '') LIKE ?"),
                 {QStringLiteral("%") + consulta + QStringLiteral("%")});
}

int esperandoTrava() {
    // A MySQL connection waiting inside GET_LOCK shows the state 'User lock', so this counts this
    // database's sessions stopped at a named lock, such as a save held by TravaDaPessoa.
    return conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                "AND STATE = 'User lock'"));
}

// The named lock a save of a person of this number takes before it looks the number up (the person's
// lock of data/PessoaPorNumero.h), held by a connection of the test: the save waits there, its names
// looked up, until the test lets go.
class TravaDaPessoa {
public:
    explicit TravaDaPessoa(const QString& cpf) {
        // The name must be the one the save itself computes: "quorvel:" plus the SHA-1 hex of the
        // database name, a newline, "pessoa:" and ChaveTrava of the number. Any other name leaves
        // the save free to pass. MySQL named locks are server-wide, so the database name in the
        // hash keeps sessions on other databases apart.
        const QString nome =
            QStringLiteral("quorvel:") +
            QString::fromLatin1(QCryptographicHash::hash((dm().conexao().databaseName() + QLatin1Char('\n') +
                                                          QStringLiteral("pessoa:") + ChaveTrava(cpf))
                                                             .toUtf8(),
                                                         QCryptographicHash::Sha1)
                                    .toHex());
        // GET_LOCK gives 1 when taken, 0 after its 10-second timeout and NULL on error, which
        // toInt reads as 0. Only 1 makes ok() true, and the tests check it before relying on the
        // hold.
        m_ok = m_conexao.valor(QStringLiteral("SELECT GET_LOCK(?, 10)"), {nome}).toInt() == 1;
        m_nome = nome;
    }
    bool ok() const { return m_ok; }
    // RELEASE_LOCK frees a named lock only for the session that took it, so it runs on m_conexao,
    // the connection GET_LOCK used.
    void solta() { m_conexao.executa(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_nome}); }

private:
    // A connection of its own, apart from the test's ordinary one, holds the lock.
    OutraEstacao m_conexao;
    QString m_nome;
    bool m_ok = false;
};

// Whether the station's process ended (its end is seen only when asked: the test runs no event loop).
bool terminou(QProcess* p) {
    // A process already seen as ended answers at once; otherwise waitForFinished(1) waits a
    // millisecond, which lets QProcess notice an exit it has not processed yet.
    return p->state() == QProcess::NotRunning || p->waitForFinished(1);
}

QProcess* iniciaEstacao(QObject* pai, const QStringList& operacao) {
    // Parented to `pai`, so the QProcess is destroyed with the test object; it starts without
    // waiting, which lets the test build contention while the station runs.
    auto* p = new QProcess(pai);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--estacao")} + operacao);
    return p;
}

QString saidaDe(QProcess* p) {
    // Waits up to two minutes for a running station. Unlike outraEstacao the exit code is not
    // checked, so a station that died mid-way gives whatever it printed, possibly nothing, and
    // fails the comparison that follows.
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(120000))
        return QStringLiteral("estação não terminou");
    return QString::fromUtf8(p->readAllStandardOutput()).trimmed();
}

} // namespace

class TstReferenciasEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Incremented for every new number the tests make up (CPFs, proposal numbers, accounts), so
    // rows of different data rows never collide in the one database the test case shares.
    int m_serie = 0;

    // Returns the key the insert generated, read from the same connection right after it.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // Pre-increment: the first call gives 1, and m_serie keeps the last number handed out for
    // reuse within the same test.
    int serie() { return ++m_serie; }

    int produtor(const QString& apelido) {
        // An active supplier of function VENDEDOR, found by nickname `apelido`; its full name is
        // the nickname plus " DA SILVA".
        return insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                     "VALUES ('F', ?, ?, 'VENDEDOR', 'S')"),
                      {apelido + QStringLiteral(" DA SILVA"), apelido});
    }
    int pessoa(const QString& cpf) {
        // An insured person with the given CPF and fixed address and birth date; only the CPF and
        // the name vary.
        return insere(
            QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, endereco, bairro, cidade, "
                           "estado, cep, sexo, dtnasc) VALUES (?, ?, 'RUA A', 'CENTRO', 'CAXIAS', "
                           "'MA', '65000000', 'M', '1980-05-17')"),
            {cpf, QStringLiteral("PESSOA ") + cpf});
    }
    int contratoPme() {
        // The company's CNPJ is "1234567800" plus the new series number padded to four digits:
        // series 7 gives "12345678000007".
        const int empresa = pessoa(QStringLiteral("1234567800%1").arg(serie(), 4, 10, QLatin1Char('0')));
        // Type '01' on product 201 "PME TOP", insurer 2 and seller 7 of the fixture. m_serie still
        // holds the number serie() just gave the CNPJ, so the proposal "PME-7" matches the company
        // "…0007".
        return insere(QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, "
                                     "vendedor, producao, status_prop) VALUES ('01', ?, 201, ?, 2, 7, "
                                     "'2024-01-10', 1)"),
                      {empresa, QStringLiteral("PME-%1").arg(m_serie)});
    }
    int apoliceAuto(int segurado) {
        // Type '03' on product 203 "AUTO" with a vehicle, so the policy is an auto one the
        // seguros_auto delete handles.
        return insere(
            QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, seguradora, "
                           "vendedor, producao, status_prop, veiculo) VALUES ('03', ?, 203, ?, 2, 7, "
                           "'2024-01-10', 12, 'GOL')"),
            {segurado, QStringLiteral("AUTO-%1").arg(serie())});
    }
    // "9" and the number padded to ten digits, eleven characters in all: 3 gives "90000000003".
    static QString cpf(int n) { return QStringLiteral("9%1").arg(n, 10, 10, QLatin1Char('0')); }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // This station works as ANA, user 1 of the fixture, so its trace rows are told apart from
        // OUTRA's.
        defineSessao(m_ctx, QStringLiteral("ANA"));
        GaranteRegistrosZero();
        // Rows the helpers name by fixed code or name: insurer 2 "BRADESCO", products 201 to 203
        // of it, seller 7 "JOAO", region "CAPITAL", channel "INDICAÇÃO", users ANA and OUTRA both
        // on branch 1, and cash account "CX".
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia, taxaInd) VALUES (2, 'BRADESCO SAUDE S/A', "
            "'BRADESCO', 5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (201, 'PME TOP', 'S', '01', "
            "2), "
            "(202, 'INDIVIDUAL TOP', 'S', '02', 2), (203, 'AUTO', 'S', '03', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual, auto, cadastro, movimentacao, "
            "financeiro, "
            "callcenter, rh) VALUES (1, 'ANA', 'x', '5', '5', '5', '5', '5', '2', '5'), "
            "(2, 'OUTRA', 'x', '5', '5', '5', '5', '5', '2', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (2, 1, 'S')",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The screen showed the record; the other station deletes it; then the row that names it is written.
    // Refused, naming the record, nothing written; with the record still there (the control), written.
    void linhaNomeandoRegistroExcluido_data() {
        // Each case is added twice, once with its record deleted by the other station first and
        // once left in place as the control, 15 cases giving 30 rows.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("excluido");
        const char* const casos[] = {"titular",        "dependente",      "veiculo",        "antecipacao",
                                     "sinistro",       "historico",       "contrapartida",  "plano",
                                     "emprestimo",     "falta",           "horaextra",      "pagar na filial",
                                     "baixa no plano", "debito em conta", "recibo no caixa"};
        for (const char* c : casos) {
            QTest::newRow(qPrintable(QStringLiteral("%1 excluído").arg(QLatin1String(c)))) << c << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 de pé").arg(QLatin1String(c)))) << c << false;
        }
    }
    void linhaNomeandoRegistroExcluido() {
        QFETCH(QString, caso);
        QFETCH(bool, excluido);
        int registro = 0;            // the record the other station deletes
        QString chaveTexto;          // ... when its key is a text
        QString mensagem;            // the refusal expected
        QString linhas;              // counts the rows the write would add
        QVariantList valores;        // ... bound
        QStringList exclusao;        // the other station's operation
        // The write lambdas capture the locals by reference and run only after every branch has
        // set them; each reports a refusal by throwing Recusa, so one catch below serves all
        // cases.
        std::function<void()> grava; // the write of this station's screen
        const int n = serie();

        if (caso == QLatin1String("titular")) {
            // The PME contract is what gets deleted; the titular's save must then refuse to attach
            // anyone to it.
            registro = contratoPme();
            mensagem =
                QStringLiteral("Seguro %1 não cadastrado: foi excluído em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui"), QStringLiteral("seguros_pme"), QString::number(registro)};
            // Counts links to the contract plus persons with the new CPF, so a person written
            // without its link would also show up.
            linhas = QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes I JOIN seguros_clientes C ON "
                                    "C.codigo = I.favorecido WHERE I.seguro = ? OR C.cnpj_cpf = ?");
            valores = {registro, cpf(n)};
            grava = [&, n] {
                PessoaVida p;
                p.cpf = cpf(n);
                p.nome = QStringLiteral("TITULAR %1").arg(n);
                const ResultadoVida r = GravaTitularPme(registro, p, VinculoVida{}, true, m_ctx);
                // GravaTitularPme returns its refusal instead of throwing; rethrowing it as Recusa
                // puts it where the common catch reads it.
                if (!r.recusa.isEmpty())
                    throw Recusa(r.recusa);
            };
        } else if (caso == QLatin1String("dependente")) {
            const int contrato = contratoPme();
            registro = pessoa(cpf(n));
            // A titular linked to the contract with type 'P'. The other station removes that
            // titular from the contract, not the person, and the dependent's save must find him
            // gone.
            Sql::executa(QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) "
                                        "VALUES (?, ?, 'P')"),
                         {contrato, registro});
            mensagem =
                QStringLiteral("Titular %1 não cadastrado: foi excluído em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui-titular"), QString::number(contrato),
                        QString::number(registro)};
            linhas = QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?");
            valores = {contrato};
            grava = [&, contrato, n] {
                PessoaVida p;
                p.nome = QStringLiteral("DEPENDENTE %1").arg(n);
                p.mae = QStringLiteral("MAE %1").arg(n);
                const ResultadoVida r = GravaTerceiroPme(contrato, registro, p, VinculoVida{}, true,
                                                         QStringLiteral("EMPRESA"), m_ctx);
                if (!r.recusa.isEmpty())
                    throw Recusa(r.recusa);
            };
        } else if (caso == QLatin1String("veiculo")) {
            // The insured person is deleted, and a vehicle naming him is written afterwards.
            registro = pessoa(cpf(n));
            mensagem =
                QStringLiteral("Cliente %1 não cadastrado: foi excluído em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui"), QStringLiteral("seguros_clientes"),
                        QString::number(registro)};
            linhas = QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ?");
            valores = {registro};
            grava = [&] {
                ClientesAuto::Veiculo v;
                v.cliente = registro;
                v.apolice = QStringLiteral("AP-1");
                v.chassi = QStringLiteral("9BWZZZ377VT004251");
                v.modelo = QStringLiteral("GOL");
                v.inicio = kDia;
                v.termino = kDia.addYears(1);
                v.vendedor = 7;
                v.seguradora = 2;
                // In the control InsereVeiculo must succeed; in the deleted case the refusal is
                // expected to reach the catch below as a Recusa.
                QVERIFY(ClientesAuto::InsereVeiculo(v, m_ctx.usuario()));
            };
        } else if (caso == QLatin1String("antecipacao") || caso == QLatin1String("sinistro") ||
                   caso == QLatin1String("historico")) {
            const int segurado = pessoa(cpf(n));
            // Three cases share one auto policy as the deleted record; each counts the rows its
            // own write adds for that policy.
            registro = apoliceAuto(segurado);
            mensagem =
                QStringLiteral("Seguro %1 não cadastrado: foi excluído em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui"), QStringLiteral("seguros_auto"), QString::number(registro)};
            valores = {registro};
            if (caso == QLatin1String("antecipacao")) {
                linhas = QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?");
                grava = [&, segurado] {
                    SeguroAuto::Antecipacao a;
                    a.codigo = registro;
                    a.seguradora = 2;
                    a.vendedor = 7;
                    a.produto = 203;
                    a.segurado = segurado;
                    a.produtoNome = QStringLiteral("AUTO");
                    a.produtor = QStringLiteral("JOAO");
                    a.nomeSegurado = QStringLiteral("PESSOA");
                    a.proposta = QStringLiteral("AUTO");
                    a.comissao = QStringLiteral("20,00");
                    a.desconto = QStringLiteral("0,00");
                    a.premio = QStringLiteral("1.000,00");
                    a.parcelas = QStringLiteral("1");
                    QString aviso;
                    // The notice the advance may produce is not checked; only the refusal or the
                    // rows written matter here.
                    SeguroAuto::AntecipaComissao(a, m_ctx.usuario(), 1, kDia, &aviso);
                };
            } else if (caso == QLatin1String("sinistro")) {
                linhas = QStringLiteral("SELECT COUNT(*) FROM sinistros WHERE seguro = ?");
                grava = [&] {
                    const auto erro = SeguroAuto::GravaSinistro(
                        registro, {QStringLiteral("10/03/2024"), QStringLiteral("  /  /    "),
                                   QStringLiteral("2.500,00"), QStringLiteral("TOTAL"),
                                   QStringLiteral("PAGO"), QStringLiteral("TERCEIRO")});
                    // The returned error is empty when the claim was written.
                    QVERIFY(!erro);
                };
            } else {
                linhas = QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?");
                grava = [&] {
                    QString erro;
                    QVERIFY(SeguroAuto::GravaHistorico(registro, QStringLiteral("LIGOU"),
                                                       QStringLiteral("10/03/2024"), QStringLiteral("10:30"),
                                                       m_ctx.usuario(), kDia, &erro));
                };
            }
        } else if (caso == QLatin1String("contrapartida") || caso == QLatin1String("plano")) {
            const QString conta = QStringLiteral("B%1").arg(n);
            // The chart code is "10101" plus the number padded to five digits: n = 12 gives
            // "1010100012". Both the account and the code are made in both cases, and only one is
            // deleted.
            const QString plano = QStringLiteral("10101%1").arg(n, 5, 10, QLatin1Char('0'));
            Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, 'BANCO')"),
                         {conta});
            Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'RECEITAS')"),
                         {plano});
            // Case "plano" deletes the chart code and "contrapartida" the counterpart account; the
            // cash entry from "CX" names both, so each side of the lookup is tried.
            chaveTexto = caso == QLatin1String("plano") ? plano : conta;
            mensagem =
                caso == QLatin1String("plano")
                    ? QStringLiteral("Plano de Contas %1 não cadastrado: foi excluído em outra estação.")
                          .arg(plano)
                    : QStringLiteral("Conta %1 não cadastrada: foi excluída em outra estação.").arg(conta);
            exclusao = {caso == QLatin1String("plano") ? QStringLiteral("exclui-plano")
                                                       : QStringLiteral("exclui-conta"),
                        chaveTexto};
            linhas = QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE doc = ?");
            // The entry is found by its document "FC" plus the number, the same doc the write
            // sets.
            valores = {QStringLiteral("FC%1").arg(n)};
            grava = [&, conta, plano, n] {
                LancamentoCaixa l;
                l.conta = QStringLiteral("CX");
                l.contraPartida = conta;
                l.planoconta = plano;
                l.data = kDia;
                l.doc = QStringLiteral("FC%1").arg(n);
                l.historico = QStringLiteral("TRANSFERENCIA");
                l.valor = QStringLiteral("100,00");
                const ResultadoLancamento r = InsereLancamentoCaixa(l, m_ctx.usuario());
                QVERIFY2(r.gravado(), qPrintable(r.mensagem));
            };
        } else if (caso == QLatin1String("emprestimo") || caso == QLatin1String("falta") ||
                   caso == QLatin1String("horaextra")) {
            // An employee is a supplier of function AUXILIAR, and its code is what the other
            // station deletes.
            registro = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, ativo) VALUES "
                                             "('F', ?, 'AUXILIAR', 'S')"),
                              {QStringLiteral("FUNCIONARIO %1").arg(n)});
            mensagem =
                QStringLiteral("Funcionário %1 não cadastrado: foi excluído em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui"), QStringLiteral("fornecedores"), QString::number(registro)};
            // Loans, absences and overtime each live in their own table, all naming the employee
            // in column funcionario.
            const QString tabela = caso == QLatin1String("emprestimo") ? QStringLiteral("emprestimos")
                                   : caso == QLatin1String("falta")    ? QStringLiteral("faltasfunc")
                                                                       : QStringLiteral("horasextras");
            linhas = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE funcionario = ?").arg(tabela);
            valores = {registro};
            grava = [&, caso] {
                const QString nome = QStringLiteral("FUNCIONARIO");
                if (caso == QLatin1String("emprestimo"))
                    IncluiEmprestimo(registro, nome, kDia, true, Dinheiro::deDouble(300), m_ctx);
                else if (caso == QLatin1String("falta"))
                    IncluiFalta(registro, nome, kDia, 1, QStringLiteral("1"), QString(), m_ctx);
                else
                    IncluiHoraExtra(registro, nome, kDia, 2, QStringLiteral("2"), m_ctx);
            };
        } else if (caso == QLatin1String("baixa no plano")) {
            // Contas a Pagar's Baixar: the chart code typed, deleted before the settlement is written.
            const QString conta = QStringLiteral("B%1").arg(n);
            // A payable of seller 7 worth 700 is what gets settled; the chart code typed for the
            // settlement is what the other station deletes.
            const QString plano = QStringLiteral("20202%1").arg(n, 5, 10, QLatin1Char('0'));
            Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, 'BANCO')"),
                         {conta});
            Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, 'DESPESAS')"),
                         {plano});
            const QString doc = QStringLiteral("BX%1").arg(n);
            registro = insere(QStringLiteral("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, "
                                             "vencto, valor) VALUES (7, 'N', 'BB', ?, ?, ?, 700)"),
                              {doc, kDia, kDia});
            chaveTexto = plano;
            mensagem = QStringLiteral("Plano de Contas %1 não cadastrado: foi excluído em outra estação.")
                           .arg(plano);
            exclusao = {QStringLiteral("exclui-plano"), plano};
            // A settlement writes a cash movement with the payable's document and sets the
            // payable's pgto, so the sum is 0 only if neither happened.
            linhas = QStringLiteral("SELECT (SELECT COUNT(*) FROM financeiro WHERE doc = ?) + "
                                    "(SELECT COUNT(*) FROM docpagar WHERE cod = ? AND pgto IS NOT NULL)");
            valores = {doc, registro};
            grava = [&, conta, plano] {
                BaixaPagar b;
                b.cod = registro;
                b.conta = conta;
                b.planoconta = plano;
                b.pgto = kDia;
                b.valorPago = Dinheiro::deDouble(700);
                b.pagtoem = QStringLiteral("D");
                // The payable as loaded, as the Baixar screen holds it before saving.
                b.carregado = CarregaRegistro(QStringLiteral("docpagar"), QStringLiteral("cod"), registro);
                BaixaDocPagar(b, false, m_ctx.usuario());
            };
        } else if (caso == QLatin1String("debito em conta")) {
            // Conta do Vendedor: a debit paid by transfer from the account picked, deleted since.
            const QString conta = QStringLiteral("B%1").arg(n);
            Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, 'BANCO')"),
                         {conta});
            chaveTexto = conta;
            mensagem = QStringLiteral("Conta %1 não cadastrada: foi excluída em outra estação.").arg(conta);
            exclusao = {QStringLiteral("exclui-conta"), conta};
            const QString historico = QStringLiteral("VALE %1").arg(n);
            // The entry is found by its unique history "VALE n", and the transfer by a cash
            // movement on the new account; both must be absent when refused.
            linhas = QStringLiteral("SELECT (SELECT COUNT(*) FROM conta_produtor WHERE historico = ?) + "
                                    "(SELECT COUNT(*) FROM financeiro WHERE conta = ?)");
            valores = {historico, conta};
            grava = [&, conta, historico] {
                EntradaContaProdutor e;
                e.data = kDia;
                e.vendedor = 7;
                e.historico = historico;
                e.valor = QStringLiteral("250,00");
                e.pagamento = QStringLiteral("TRANSFERÊNCIA");
                e.conta = conta;
                // A debit paid by "TRANSFERÊNCIA" from `conta`, so the entry makes a movement on
                // that account.
                GravaLancamentoConta(e, m_ctx.usuario());
            };
        } else if (caso == QLatin1String("recibo no caixa")) {
            // A receipt of a user of financial level 5: its movement goes to the cash account "CX".
            Sql::executa(QStringLiteral(
                "INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
            // The cash account is ensured, since an earlier case may have deleted it; INSERT
            // IGNORE leaves it alone if the row would be a duplicate.
            chaveTexto = QStringLiteral("CX");
            // The receipt names the cash account no screen listed: gone before it began, it is told
            // plainly.
            mensagem = QStringLiteral("Conta CX não cadastrada.");
            exclusao = {QStringLiteral("exclui-conta"), chaveTexto};
            // The movement's history holds the receipt's reference followed by " - ". The pattern
            // "%ALUGUEL 40 - %" therefore does not match "ALUGUEL 4 - …" of another row.
            const QString referente = QStringLiteral("ALUGUEL %1").arg(n);
            linhas = QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE historico LIKE ?");
            valores = {QStringLiteral("%") + referente + QStringLiteral(" - %")};
            grava = [&, referente] {
                DadosRecibo d;
                d.entrada = true;
                d.nome = QStringLiteral("PAGADOR");
                d.referente = referente;
                d.valor = Dinheiro::deDouble(120);
                // Financial level '5' sends the receipt's movement to the cash account "CX", the
                // record this case deletes.
                EmiteRecibo(d, QLatin1Char('5'), m_ctx.usuario(), kDia);
            };
        } else {
            // Case "pagar na filial": a branch company is deleted, and a payable naming it is
            // written afterwards.
            registro =
                insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES (?, ?, 'S')"),
                       {QStringLiteral("FILIAL %1").arg(n), QStringLiteral("F%1").arg(n)});
            mensagem =
                QStringLiteral("Filial %1 não cadastrada: foi excluída em outra estação.").arg(registro);
            exclusao = {QStringLiteral("exclui"), QStringLiteral("empresas"), QString::number(registro)};
            linhas = QStringLiteral("SELECT COUNT(*) FROM docpagar WHERE empresa = ?");
            valores = {registro};
            grava = [&] {
                DocPagar d;
                d.fornecedor = 7;
                d.tipo = QStringLiteral("BB");
                d.doc = QStringLiteral("FILIAL");
                d.emissao = d.vencto = kDia;
                d.valor = Dinheiro::deDouble(150);
                // The payable is written for branch `registro`, the deleted company in one data
                // row and the standing one in the other.
                InsereDocPagar(d, registro, m_ctx.usuario());
            };
        }

        // The delete runs to its end before the write begins, as when the screen showed the record
        // and another station removed it meanwhile.
        if (excluido)
            QCOMPARE(outraEstacao(exclusao), QStringLiteral("excluido"));
        // ANA's trace rows, counted before the write, so a refusal can be shown to have left no
        // trace either.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"));
        QString recusa;
        try {
            grava();
        } catch (const Recusa& r) {
            recusa = r.mensagem();
        }
        if (excluido) {
            QCOMPARE(recusa, mensagem);
            // Nothing the write would add exists, e.g. no financeiro row of doc "FC12" for a
            // refused cash entry.
            QCOMPARE(conta(linhas, valores), 0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'")), rastros);
        } else {
            QCOMPARE(recusa, QString());
            // The control must write at least one counted row with no refusal, which shows the
            // counting query finds the write when it happens.
            QVERIFY(conta(linhas, valores) > 0);
        }
        // The cash account the other cases' movements name, back when a case deleted it.
        Sql::executa(
            QStringLiteral("INSERT IGNORE INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')"));
    }

    // A record named only by rows its delete now looks at too (an insurer by a product or a proposal, a
    // branch by a payable): the other station's delete is refused, the record and the rows kept; a record
    // named by nothing (the control) is deleted.
    void exclusaoDeRegistroNomeado_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("esperado");
        // Each `uso` binds the new record's code as its only parameter, making the record named by
        // that row.
        QTest::newRow("seguradora de um produto")
            << "clientes"
            << "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES ('PRODUTO DA CIA', 'S', '02', ?)"
            << "Cliente com Movimentação";
        QTest::newRow("seguradora de uma proposta")
            << "clientes"
            << "INSERT INTO seguros (tipo, produto, proposta, seguradora, vendedor, producao) VALUES "
               "('02', 202, 'DA CIA', ?, 7, '2024-01-10')"
            << "Cliente com Movimentação";
        QTest::newRow("filial de uma conta a pagar")
            << "empresas"
            << "INSERT INTO docpagar (empresa, fornecedor, fixa, tipo, doc, emissao, vencto, valor) "
               "VALUES (?, 7, 'N', 'BB', 'DA FILIAL', '2024-05-10', '2024-05-10', 10)"
            << "Cliente com Movimentação";
        QTest::newRow("seguradora sem uso") << "clientes" << QString() << "excluido";
        QTest::newRow("filial sem uso") << "empresas" << QString() << "excluido";
    }
    void exclusaoDeRegistroNomeado() {
        QFETCH(QString, tabela);
        QFETCH(QString, uso);
        QFETCH(QString, esperado);
        const int n = serie();
        // Insurers live in clientes, here with an empty cnpj_cpf; branches in empresas. Both are
        // deleted by code through the registry's delete.
        const int registro =
            tabela == QLatin1String("clientes")
                ? insere(QStringLiteral("INSERT INTO clientes (nome, fantasia, cnpj_cpf, endereco, bairro, "
                                        "cidade) VALUES (?, ?, '', 'RUA A', 'CENTRO', 'CAXIAS')"),
                         {QStringLiteral("SEGURADORA %1").arg(n), QStringLiteral("CIA %1").arg(n)})
                : insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES (?, ?, 'S')"),
                         {QStringLiteral("FILIAL %1").arg(n), QStringLiteral("F%1").arg(n)});
        if (!uso.isEmpty())
            Sql::executa(uso, {registro});
        // The delete runs in the other station through the registry's own code: refused with its
        // in-use message when a row names the record, "excluido" otherwise.
        QCOMPARE(outraEstacao({QStringLiteral("exclui"), tabela, QString::number(registro)}), esperado);
        // One row left when used, since the refusal kept the record, and none when deleted.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = ?").arg(tabela), {registro}),
                 uso.isEmpty() ? 0 : 1);
    }

    // Call Center: the producer picked from the seller box's list, deleted by another station before
    // Gravar: the contact is refused naming it, nothing written. Still there (the control): written with
    // its code. A box left empty writes producer 0, as always.
    void atendimentoComProdutorDaLista_data() {
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("produtor excluído") << "LISTADO" << true;
        QTest::newRow("produtor de pé") << "LISTADO" << false;
        QTest::newRow("sem produtor") << "" << false;
    }
    void atendimentoComProdutorDaLista() {
        QFETCH(QString, vendedor);
        QFETCH(bool, excluido);
        const int n = serie();
        // The nickname is "LISTADO" plus the number, unique to this row; an empty seller means no
        // producer is created and the contact expects code 0.
        const QString apelido = vendedor.isEmpty() ? QString() : vendedor + QString::number(n);
        const int codigo = apelido.isEmpty() ? 0 : produtor(apelido);
        // Collects the messages the screen shows, so the test reads their texts and count instead
        // of a dialog stopping it.
        RoteiroTeste roteiro;
        // Opened after the producer was inserted, so the seller box's list holds him; the check
        // before the delete confirms it.
        auto f = abreAtivo<TFrmCallCenterAtend>(nullptr, m_ctx);
        f->novo();
        const QString fone = QStringLiteral("1198765%1").arg(n, 4, 10, QLatin1Char('0'));
        f->mefone1S->setText(fone);
        f->ednome->setText(QStringLiteral("CHAMADOR %1").arg(n));
        f->cbturno->setCurrentIndex(f->cbturno->findText(QStringLiteral("TARDE")));
        f->edobs->setText(QStringLiteral("ligar depois"));
        f->cborigemvenda->setEditText(QStringLiteral("CHAT"));
        f->rbVendidoN->setChecked(true);
        // The branch box left empty.
        f->cbfilial->setEditText(QString());
        QVERIFY(apelido.isEmpty() || f->cbvendedor->findText(apelido) >= 0);
        f->cbvendedor->setEditText(apelido);
        // Deleted after the screen listed him and before Gravar, the moment the contact's write
        // has to catch.
        if (excluido)
            QCOMPARE(outraEstacao(
                         {QStringLiteral("exclui"), QStringLiteral("fornecedores"), QString::number(codigo)}),
                     QStringLiteral("excluido"));
        f->gravar();
        // The contact is found through the caller's phone, which is unique per row, on the person
        // the contact writes.
        const int contatos = conta(QStringLiteral("SELECT COUNT(*) FROM callcenter C JOIN seguros_clientes S "
                                                  "ON S.codigo = C.cliente WHERE S.fone1 = ?"),
                                   {fone});
        if (excluido) {
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("Produtor %1 não cadastrado: foi excluído em outra estação.")
                                     .arg(codigo)});
            QCOMPARE(contatos, 0);
        } else {
            // No message in the control: the contact was written silently.
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter C JOIN seguros_clientes S ON "
                                          "S.codigo = C.cliente WHERE S.fone1 = ? AND C.vendedor = ?"),
                           {fone, codigo}),
                     1);
        }
    }

    // The individual proposal's save looks its names up, then waits (here: at its holder's lock, held by
    // the test) while another station deletes what a name found: the pass-on producer (kept named by a
    // proposal when deleted after it) or the insurer (whose delete is refused while a product or a proposal
    // names it). Whatever the order, no proposal names a producer or an insurer that is gone.
    void propostaComRegistroExcluidoNaGravacao_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("gravacao");
        QTest::addColumn<QString>("exclusao");
        // A producer deleted while the save waits: the delete goes through and the proposal is
        // refused.
        QTest::newRow("produtor do repasse") << "repasse"
                                             << "recusa: Produtor não Cadastrado!"
                                             << "excluido";
        // An insurer deleted while the save waits: its product names it, so the delete is refused
        // and the proposal is written.
        QTest::newRow("seguradora") << "seguradora"
                                    << "gravado"
                                    << "Cliente com Movimentação";
    }
    void propostaComRegistroExcluidoNaGravacao() {
        QFETCH(QString, caso);
        QFETCH(QString, gravacao);
        QFETCH(QString, exclusao);
        const int n = serie();
        const QString numero = cpf(n);
        // The proposal's CPF, its number "R" plus the series number, and seller "JOAO" of the
        // fixture.
        QStringList operacao = {QStringLiteral("grava-ind"), numero, QStringLiteral("R%1").arg(n),
                                QStringLiteral("JOAO")};
        QString tabela;
        int registro = 0;
        if (caso == QLatin1String("repasse")) {
            registro = produtor(QStringLiteral("REPASSE%1").arg(n));
            operacao << QStringLiteral("REPASSE%1").arg(n);
            tabela = QStringLiteral("fornecedores");
        } else {
            registro =
                insere(QStringLiteral("INSERT INTO clientes (nome, fantasia, taxaInd) VALUES (?, ?, 5)"),
                       {QStringLiteral("SEGURADORA %1").arg(n), QStringLiteral("CIA%1").arg(n)});
            insere(QStringLiteral(
                       "INSERT INTO produtos (nome, ativo, tipo, seguradora) VALUES (?, 'S', '02', ?)"),
                   {QStringLiteral("PLANO %1").arg(n), registro});
            // An empty producer keeps the words in place and makes seven, so the station's
            // grava-ind takes the branch with insurer "CIAn" and product "PLANO n".
            operacao << QString() << QStringLiteral("CIA%1").arg(n) << QStringLiteral("PLANO %1").arg(n);
            tabela = QStringLiteral("clientes");
        }
        // Taken before the station starts, so the save looks its names up and then stops at this
        // lock, which esperandoTrava sees as one waiting session.
        TravaDaPessoa trava(numero);
        QVERIFY(trava.ok());
        QProcess* grava = iniciaEstacao(this, operacao);
        QVERIFY(esperaNoServidor([] { return esperandoTrava() == 1; }));
        // Runs to its end while the save is still held, so the delete happens between the lookup
        // and the write.
        QCOMPARE(outraEstacao({QStringLiteral("exclui"), tabela, QString::number(registro)}), exclusao);
        // Released only after the delete finished, letting the held save go on to write.
        trava.solta();
        QCOMPARE(saidaDe(grava), gravacao);
        const QString coluna =
            caso == QLatin1String("repasse") ? QStringLiteral("produtor") : QStringLiteral("seguradora");
        // With caso "repasse" this asks for proposals whose produtor is the deleted supplier but
        // has no fornecedores row; it must find none.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros S WHERE S.%1 = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM %2 R WHERE R.codigo = S.%1)")
                           .arg(coluna, tabela),
                       {registro}),
                 0);
        // Insurer case: the product still names an insurer that exists, which the refused delete
        // guaranteed.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM produtos P WHERE P.seguradora = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM clientes C WHERE C.codigo = P.seguradora)"),
                       {registro}),
                 0);
    }

    // An auto policy and an individual proposal of the same person by the same producer, each held (by the
    // test) after it found its names and before it writes, and the deletes of the person and of the producer
    // set off meanwhile: every station ends with its message or its write, none with the server's
    // deadlock, and no row names a record that is gone.
    // "Atualizar vendedores" gives a proposal without a producer the producer of its first entry while
    // another station deletes that entry and then the producer, the proposal held by a third session so
    // that the deletes run inside the batch: the proposal never names a producer that is gone, whatever the
    // server's default isolation level. Here the batch confirms the producer first, so his delete waits
    // and is refused; the proposal has him. The control: nobody deletes him.
    void atualizaVendedoresComProdutorExcluido_data() {
        // With and without the concurrent delete of the entry and its producer.
        QTest::addColumn<bool>("exclui");
        QTest::newRow("produtor excluído durante a atualização") << true;
        QTest::newRow("produtor de pé") << false;
    }
    void atualizaVendedoresComProdutorExcluido() {
        QFETCH(bool, exclui);
        const int vendedor = produtor(QStringLiteral("VITOR%1").arg(serie()));
        const int segurado = pessoa(cpf(serie()));
        const QString numero = QStringLiteral("ATU-%1").arg(m_serie);
        // Seller 0 means the proposal has no producer, which is what the batch fills in from its
        // first entry.
        const int proposta = insere(QStringLiteral("INSERT INTO seguros (tipo, segurado, produto, proposta, "
                                                   "seguradora, vendedor, producao, status_prop) VALUES "
                                                   "('02', ?, 202, ?, 2, 0, '2024-01-10', 1)"),
                                    {segurado, numero});
        // The entry credits the producer for this proposal, so the batch gives the proposal this
        // producer.
        const int lancamento = insere(
            QStringLiteral("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, "
                           "historico, credito, proposta, corretora) VALUES (?, ?, ?, 2, ?, 'Pgto Com. "
                           "Parc. 1', 10, ?, 1)"),
            {proposta, kDia, segurado, vendedor, numero});

        // The proposal held: the batch waits for it, having read its entries.
        QSqlDatabase retida = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("proposta-retida"));
        // Runs on any exit, a failed QVERIFY included: rolls back, closes, drops this handle and
        // only then removes the connection, since Qt expects no live copy of it at removal.
        const auto fecha = qScopeGuard([&] {
            if (retida.isOpen()) {
                QSqlQuery(retida).exec(QStringLiteral("ROLLBACK"));
                retida.close();
            }
            retida = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("proposta-retida"));
        });
        QVERIFY(retida.open());
        QSqlQuery q(retida);
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        // Inside the open transaction, FOR UPDATE holds the proposal's row until the ROLLBACK
        // below, and the batch waits on it.
        QVERIFY(q.prepare(QStringLiteral("SELECT codigo FROM seguros WHERE codigo = ? FOR UPDATE")));
        q.addBindValue(proposta);
        QVERIFY(q.exec());
        QProcess* atualiza = iniciaEstacao(this, {QStringLiteral("atualiza-vendedores")});
        // The batch waits at the held row, having read the proposal's entries.
        QVERIFY(esperaNoServidor([] { return esperandoLinha() >= 1; }));
        QProcess* exclusao = nullptr;
        if (exclui) {
            // The deletes end, or wait for what the batch holds.
            exclusao = iniciaEstacao(this, {QStringLiteral("exclui-produtor"), QString::number(vendedor),
                                            QString::number(lancamento)});
            // Either the deletes already ended or they wait too, making two waiting transactions;
            // only then is the proposal let go.
            QVERIFY(esperaNoServidor([&] { return terminou(exclusao) || esperandoLinha() >= 2; }));
        }
        // Lets the batch go on with the deletes already queued or done.
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        const QString atualizado = saidaDe(atualiza);
        const QString excluido = exclusao ? saidaDe(exclusao) : QString();

        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros S WHERE S.codigo = ? AND S.vendedor <> 0 "
                                 "AND NOT EXISTS (SELECT 1 FROM fornecedores F WHERE F.codigo = S.vendedor)"),
                  {proposta}),
            0);
        // One proposal changed and no producer reported absent.
        QCOMPARE(atualizado, QStringLiteral("1"));
        // The entry's delete succeeded, but the producer's was refused: the batch had confirmed
        // him first, and the proposal now names him.
        QCOMPARE(excluido, exclui ? QStringLiteral("Fornecedor com Movimentação") : QString());
        // The proposal holds the producer of its entry, in both data rows.
        QCOMPARE(conta(QStringLiteral("SELECT vendedor FROM seguros WHERE codigo = ?"), {proposta}),
                 vendedor);
    }

    void exclusoesEntreDoisGravadores() {
        const int n = serie();
        const QString numero = cpf(n);
        const int segurado = pessoa(numero);
        // One nickname for both saves, so the auto policy and the proposal name the same producer
        // and the same person.
        const QString apelido = QStringLiteral("CRUZADO%1").arg(n);
        const int vendedor = produtor(apelido);

        // The auto policy waits at its product, the proposal at its holder's number.
        OutraEstacao produto;
        // This connection's transaction holds product 203's row, so the auto save stops at its
        // product after resolving its names.
        produto.executa(QStringLiteral("START TRANSACTION"));
        produto.executa(QStringLiteral("SELECT codigo FROM produtos WHERE codigo = 203 FOR UPDATE"));
        TravaDaPessoa trava(numero);
        QVERIFY(trava.ok());
        QProcess* automovel = iniciaEstacao(this, {QStringLiteral("grava-auto"), QString::number(segurado),
                                                   apelido, QStringLiteral("AUTO%1").arg(n)});
        QProcess* individual = iniciaEstacao(
            this, {QStringLiteral("grava-ind"), numero, QStringLiteral("IND%1").arg(n), apelido});
        // Both writers are held: one session waits on the produtos row and one at the person's
        // named lock.
        QVERIFY(esperaNoServidor(
            [] { return esperandoLinha(QStringLiteral("produtos")) == 1 && esperandoTrava() == 1; }));

        // Both deletes start while the writers are held, each free to lock its record before or
        // after a writer does.
        QProcess* excluiPessoa = iniciaEstacao(
            this, {QStringLiteral("exclui"), QStringLiteral("seguros_clientes"), QString::number(segurado)});
        QProcess* excluiProdutor = iniciaEstacao(
            this, {QStringLiteral("exclui"), QStringLiteral("fornecedores"), QString::number(vendedor)});
        // Each delete waits for a writer, or went through.
        QVERIFY(esperaNoServidor([&] {
            // Each delete counts as ready if it waits in a FOR UPDATE query or already ended; two
            // ready means both have taken their place in the queue.
            int prontas = esperandoLinha(QStringLiteral("FOR UPDATE"));
            for (QProcess* p : {excluiPessoa, excluiProdutor})
                prontas += terminou(p) ? 1 : 0;
            return prontas == 2;
        }));
        // The auto policy goes on to its producer (and waits there, or ends); then the proposal to its
        // holder.
        produto.executa(QStringLiteral("COMMIT"));
        QVERIFY(esperaNoServidor([&] {
            // The auto save either ended or waits on the producer's row in a shared-mode read, the
            // lock the producer's delete contends with.
            return terminou(automovel) || esperandoLinha(QStringLiteral("fornecedores%SHARE MODE")) == 1;
        }));
        // The proposal's save goes on only now, after the auto save reached its producer, so the
        // two writers and two deletes cross in this order.
        trava.solta();

        // Every station is read to its end, and the four lines are logged in one row to show which
        // way the race went.
        const QStringList saidas = {saidaDe(automovel), saidaDe(individual), saidaDe(excluiPessoa),
                                    saidaDe(excluiProdutor)};
        qInfo("%s", qPrintable(saidas.join(QStringLiteral(" | "))));
        for (const QString& s : saidas) {
            // No station may end with a database error or a deadlock from the server; each gets a
            // message it could show.
            QVERIFY2(!s.startsWith(QLatin1String("erro")) && !s.contains(QLatin1String("Deadlock")),
                     qPrintable(s));
            // Each line is a write, a delete, a refusal of a write, or a registry delete refused
            // because the record is in use.
            QVERIFY2(s == QLatin1String("gravado") || s == QLatin1String("excluido") ||
                         s.startsWith(QLatin1String("recusa: ")) ||
                         s.contains(QStringLiteral("com Movimentação")),
                     qPrintable(s));
        }
        // No policy or proposal names the person or the producer when that row is gone.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros S WHERE (S.segurado = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM seguros_clientes C WHERE C.codigo = S.segurado)) OR "
                                      "(S.vendedor = ? AND NOT EXISTS (SELECT 1 FROM fornecedores F WHERE "
                                      "F.codigo = S.vendedor))"),
                       {segurado, vendedor}),
                 0);
    }
};

int main(int argc, char* argv[]) {
    // A process started with "--estacao", as outraEstacao and iniciaEstacao start it, is a station
    // and runs estacaoReferencias; otherwise the lambda runs the tests.
    return EstacaoDeTeste::principal(argc, argv, estacaoReferencias, [](int n, char** a) {
        TstReferenciasEstacoes tc;
        // Sets the source directory Qt Test uses to find test data files, relative to this file.
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_referenciasestacoes.moc"
