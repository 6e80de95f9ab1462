// quorvel_bench_estacoes: an office's day on one database, run by scripts/bench-estacoes.sh.
//   quorvel_bench_estacoes prepara               the day's registries, policies, documents and marks
//   quorvel_bench_estacoes extratos PASTA        the cells of the commission statements (one .tsv each)
//   quorvel_bench_estacoes estacao N MINUTOS PASTA
//                                                 one station: mixed work through the cores for that long,
//                                                 then its counts on stdout (see imprimeContagens)
//   quorvel_bench_estacoes reconcilia ARQUIVO    the day's closing checks, with the money the stations
//                                                 moved, the documents, records and split lines they
//                                                 deleted, the credits they paid and the advances they
//                                                 typed as their output (ARQUIVO) tells it; exits 1 on
//                                                 a duplicate, an unreconciled balance or a row naming
//                                                 a record that is not there
// Every station works as a user at a screen does: the same core functions the forms call, with the
// same refusals, and screens left open (records loaded some time before an operation writes them) as
// clerks leave them; a refusal or a message of the program is counted by kind, a raw server error, an
// unknown exception, an operation whose rows are not there afterwards, a report whose balances do not
// follow from its own rows, a write of a screen left open that went through over what another station
// wrote since the screen loaded its rows (a settlement cancelled, a credit paid, a split line deleted) or a
// row written for a record deleted meanwhile is unexplained. Every station also writes down, as it goes,
// the money each of its operations moved (see Estacao::dinheiro), the documents, records and split lines
// it deleted, the credits it paid, the advances it typed, its call-center runs, its auto anticipations and
// the policies it wrote with no seller: the reconciliation compares the money with every account's
// movements, looks for what a deleted document or record left standing, for a credit paid twice and for an
// advance whose entry or movement did not stay as written, closes the call-center month with one run more
// and compares each seller's run credits with the month's commission, and looks for an anticipation
// credited over a changed policy and a policy given a producer that is gone.
#include "access/ContextoSessao.h"
#include "app/PaginasGrandes.h"
#include "callcenter/core/ComissaoCallCenter.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "commissions/core/ContaProdutor.h"
#include "commissions/core/ExtratoComissoes.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/ConfigBanco.h"
#include "data/Conflito.h"
#include "data/CurvaAbc.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/Liquidacao.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/RegistrosZero.h"
#include "finance/SaldoProdutor.h"
#include "ledger/core/CentroCusto.h"
#include "ledger/core/ExtratoConta.h"
#include "ledger/core/FluxoCaixa.h"
#include "ledger/core/ProcessamentoFinanceiro.h"
#include "payables/core/BaixaPagar.h"
#include "payables/core/DocPagar.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "production/individual_auto/core/ClientesAuto.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/SeguroAuto.h"
#include "production/pme/core/AntecipacaoPme.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/VidasPme.h"
#include "receivables/core/BaixaReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/Recibo.h"
#include "receivables/core/RelatorioReceber.h"
#include "registries/core/Clientes.h"
#include "registries/core/Fornecedores.h"
#include "routines/TextoValor.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <variant>

namespace {

// Shared pools: every station draws from them, so the same new company or person is saved by several
// stations (and, for persons, through several paths) at the same moment.
// The pools move on every kJanelaSegundos seconds (by the clock, the same on every station), so that
// new numbers keep coming all day.
constexpr int kCnpjs = 20;
constexpr int kCpfs = 15;
constexpr int kJanelaSegundos = 10;
// The commission statements: kArquivos BRADESCO files and kArquivosHumana files of the HUMANA layout,
// kApolicesPorArquivo policies each.
constexpr int kArquivos = 12;
constexpr int kArquivosHumana = 6;
constexpr int kSeguradoraHumana = 4;
constexpr int kApolicesPorArquivo = 20;
constexpr int kParcelas = 4;
// Open documents the stations settle, settle in part and reopen.
constexpr int kReceber = 3000;
constexpr int kPagar = 3000;
// Producers of the day: the sellers of the policies, the PME sector members and the branch management.
constexpr int kPrimeiroVendedor = 101;
constexpr int kVendedores = 20;
const QString kConta = QStringLiteral("BB01");
const QString kDescricaoConta = QStringLiteral("BANCO BENCH");
// The bank account the producers' payment run pays from (parametros.ContaBanco): the one whose rows Fluxo de
// Caixa lists with the run of their day, and whose Del undoes that run. Advances by transfer go out of it.
const QString kContaPagamento = ContaPagamentoProdutores();
const QString kPlanoReceber = QStringLiteral("1010100001");
const QString kPlanoPagar = QStringLiteral("2010100001");
// The stations of a run are numbered from 1; the users ESTACAO0 to ESTACAO99 are theirs.
constexpr int kMaxEstacoes = 100;
// A producer-account entry that is not the debit of a credit's payment with F12 (which copies the credit's
// history, policy and installment): the condition, on `conta_produtor`.
const char* const kNaoPagamentoF12 = "codigo NOT IN (SELECT debito FROM pagamento_credito)";
// The origin document a station types on a settlement of the day's documents: "TB" and a number of its
// own. A cancellation reads it back to tell whose movement it reversed.
const QString kPrefixoMarca = QStringLiteral("TB");
// The history of the credits a station types by hand on the producer account, the only ones it deletes.
const QString kCreditoBench = QStringLiteral("CRÉDITO BENCH");

QTextStream& saida() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& erros() {
    static QTextStream s(stderr);
    return s;
}

// --- Numbers --------------------------------------------------------------------------------------

QString comDigitos(const QString& base, const QList<int>& pesos1, const QList<int>& pesos2) {
    auto digito = [](const QString& b, const QList<int>& pesos) {
        int soma = 0;
        for (int i = 0; i < b.size(); ++i)
            soma += b.at(i).digitValue() * pesos.at(i);
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    QString n = base;
    n += QString::number(digito(n, pesos1));
    n += QString::number(digito(n, pesos2));
    return n;
}
QString cpf(int i) {
    return comDigitos(QStringLiteral("871%1").arg(i, 6, 10, QLatin1Char('0')), {10, 9, 8, 7, 6, 5, 4, 3, 2},
                      {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}
// The CPF of the `n`th auto client station `estacao` registers for itself, apart from the shared pool's.
QString cpfNovo(int estacao, int n) {
    return comDigitos(QStringLiteral("86%1%2")
                          .arg(estacao % 100, 2, 10, QLatin1Char('0'))
                          .arg(n % 100000, 5, 10, QLatin1Char('0')),
                      {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}
QString cnpj(int i) {
    return comDigitos(QStringLiteral("8710%1").arg(i, 8, 10, QLatin1Char('0')),
                      {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}
QString apoliceExtrato(int i) {
    return QStringLiteral("BQ%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString apoliceHumana(int i) {
    return QStringLiteral("HQ%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString valorTexto(qint64 centavos) {
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// One row of a statement file as the workbook holds it.
struct LinhaArquivo {
    QString apolice;
    int parcela = 0;
    QString fatura;
    QString valor; // centavos text
    QString perc;
};
QList<LinhaArquivo> linhasDoArquivo(int k) {
    QList<LinhaArquivo> l;
    for (int j = 0; j < kApolicesPorArquivo; ++j) {
        const int i = k * kApolicesPorArquivo + j + 1;
        for (int p = 1; p <= kParcelas; ++p)
            l << LinhaArquivo{apoliceExtrato(i), p, QStringLiteral("FQ%1-%2").arg(k).arg(l.size()),
                              valorTexto(10000 + i * 7 + p), QStringLiteral("5,00")};
        if (j % 5 == 0) // an installment paid in two rows
            l << LinhaArquivo{apoliceExtrato(i), 2, QStringLiteral("FQ%1-%2").arg(k).arg(l.size()),
                              valorTexto(2500 + i), QStringLiteral("5,00")};
        if (j % 7 == 1) // below one percent: dropped
            l << LinhaArquivo{apoliceExtrato(i), 5, QStringLiteral("FQ%1-%2").arg(k).arg(l.size()),
                              valorTexto(900), QStringLiteral("0,50")};
    }
    return l;
}

// HUMANA: installments 1 to 3 of each policy, one row each, the first twice.
QList<LinhaArquivo> linhasHumana(int k) {
    QList<LinhaArquivo> l;
    for (int j = 0; j < kApolicesPorArquivo; ++j) {
        const int i = k * kApolicesPorArquivo + j + 1;
        for (int p = 1; p <= 3; ++p)
            l << LinhaArquivo{apoliceHumana(i), p, QString(), valorTexto(20000 + i * 3 + p), QString()};
        if (j % 6 == 0)
            l << LinhaArquivo{apoliceHumana(i), 1, QString(), valorTexto(20000 + i * 3 + 1), QString()};
    }
    return l;
}

qlonglong marca(const QString& chave) {
    return Sql::valor(QStringLiteral("SELECT valor FROM bench_estacoes_marca WHERE chave = ?"), {chave})
        .toLongLong();
}
void defineMarca(const QString& chave, qlonglong valor) {
    Sql::executa(QStringLiteral("REPLACE INTO bench_estacoes_marca (chave, valor) VALUES (?, ?)"),
                 {chave, valor});
}

// The day on which station `estacao` posts a payment run and undoes it later, as a clerk undoes a run
// posted by mistake: a day of its own, before the days the other runs pay, so that no other station's
// run is posted or undone on it while advances are still paid on it by every station.
QDate diaDesfeito(int estacao) {
    return QDate::currentDate().addDays(-7 - estacao);
}

// The call-center commission run the stations make and the reconciliation closes the month with: the head
// office, this month.
ParametrosComissaoCallCenter parametrosCallCenter(const QDate& hoje, const QString& operador) {
    ParametrosComissaoCallCenter p;
    p.filial = 1;
    p.inicio = QDate(hoje.year(), hoje.month(), 1);
    p.fim = p.inicio.addMonths(1).addDays(-1);
    p.operador = operador;
    p.hoje = hoje;
    return p;
}

// --- Preparation ----------------------------------------------------------------------------------

int prepara() {
    const QStringList comandos = {
        "CREATE TABLE IF NOT EXISTS bench_estacoes_marca (chave varchar(40) PRIMARY KEY, valor bigint)",
        "UPDATE clientes SET nome = 'BRADESCO SAUDE S/A', fantasia = 'BRADESCO', taxaPME = 5, taxaInd = 5 "
        "WHERE codigo = 2",
        "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (901, 'PME BENCH', 'S', '01', "
        "2), "
        "(902, 'INDIVIDUAL BENCH', 'S', '02', 2), (903, 'AUTO', 'S', '03', 3)",
        "INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES (2, 'QUORVEL NORTE', 'FILIAL NORTE', "
        "'S'), "
        "(3, 'QUORVEL SUL', 'FILIAL SUL', 'S') ON DUPLICATE KEY UPDATE ativo = 'S'",
        "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S') ON DUPLICATE KEY UPDATE ativo = "
        "'S'",
        "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S') "
        "ON DUPLICATE KEY UPDATE ativo = 'S'",
        "UPDATE fornecedores SET funcao = 'VENDEDOR' WHERE codigo BETWEEN 101 AND 120",
        "UPDATE fornecedores SET com2setorPME = 'S', contato = 'BENCH', funcao = 'PME' WHERE codigo IN (290, "
        "291)",
        "INSERT INTO fornecedores (codigo, tipo, nome, apelido, ativo) SELECT 5000 + seq, 'J', "
        "CONCAT('FORNECEDOR BENCH ', seq), CONCAT('FORN', seq), 'S' FROM seq_1_to_50",
        "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3) "
        "SELECT 2, seq, 1, 902, 30, 20, 10 FROM seq_101_to_120",
        "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, com6, "
        "vitalicio) "
        "VALUES (2, '02', 1, 100, 10, 0, 5, 0, 0, 'N'), (2, '01', 1, 100, 10, 0, 5, 0, 0, 'N'), "
        "(3, '03', 1, 100, 10, 5, 0, 0, 0, 'N')",
        "INSERT INTO usuarios (nome, senha, individual, auto) SELECT CONCAT('ESTACAO', seq), 'x', '5', '5' "
        "FROM seq_0_to_99",
        "INSERT INTO usuarios_empresa (usuario, filial, opcao) SELECT U.codigo, E.codigo, 'S' FROM usuarios "
        "U "
        "JOIN empresas E ON E.codigo IN (1, 2, 3) WHERE U.nome LIKE 'ESTACAO%'",
        "INSERT INTO contascorrente (conta, descricao) VALUES ('BB01', 'BANCO BENCH'), ('CX', 'CAIXA') "
        "ON DUPLICATE KEY UPDATE descricao = VALUES(descricao)",
        "INSERT INTO planocontas (codigo, descricao) VALUES ('1010100001', 'RECEITAS BENCH'), "
        "('2010100001', 'DESPESAS BENCH') ON DUPLICATE KEY UPDATE descricao = VALUES(descricao)",
        "UPDATE parametros SET vlrsetorpme = 35",
        // The BRADESCO policies of the statements, their installments receivable (but one in ten
        // policies lacks its third, which the import then inserts settled).
        "INSERT INTO seguros (tipo, segurado, operador, data_operacao, produto, proposta, apolice, "
        "seguradora, "
        "vendedor, producao, efetivacao, status_prop, empresa, vlrcomissionado, com1, com2, com3, com4, "
        "com5, "
        "desccom) SELECT '01', seq, 'BENCH', CURDATE(), 901, CONCAT('PQ', LPAD(seq, 5, '0')), "
        "CONCAT('BQ', LPAD(seq, 5, '0')), 2, 101 + seq % 20, CURDATE() - INTERVAL 60 DAY, "
        "CURDATE() - INTERVAL 40 DAY, 6, IF(seq % 2 = 0, 3, 1), 2000, 100, 50, 40, 30, 20, 10 "
        "FROM seq_1_to_240",
        "INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, liquido, empresa) "
        "SELECT 2, 'OU', CONCAT('PQ', LPAD(A.seq, 5, '0')), CONCAT('BQ', LPAD(A.seq, 5, '0')), P.seq, "
        "CURDATE() - INTERVAL 60 DAY, CURDATE() - INTERVAL 60 DAY + INTERVAL 30 * P.seq DAY, 2000, 2000, "
        "IF(A.seq % 2 = 0, 3, 1) FROM seq_1_to_240 A JOIN seq_1_to_4 P WHERE NOT (A.seq % 10 = 0 AND P.seq = "
        "3)",
        // The HUMANA policies (another layout) and their installments.
        "UPDATE clientes SET nome = 'HUMANA SAUDE S/A', fantasia = 'HUMANA SAUDE' WHERE codigo = 4",
        "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (904, 'HUMANA BENCH', 'S', "
        "'02', 4)",
        "INSERT INTO seguros (tipo, segurado, operador, data_operacao, produto, proposta, apolice, "
        "seguradora, "
        "vendedor, producao, efetivacao, status_prop, empresa, vlrcomissionado, com1, com2, com3, desccom) "
        "SELECT '02', 1000 + seq, 'BENCH', CURDATE(), 904, CONCAT('PH', LPAD(seq, 5, '0')), "
        "CONCAT('HQ', LPAD(seq, 5, '0')), 4, 101 + seq % 20, CURDATE() - INTERVAL 60 DAY, "
        "CURDATE() - INTERVAL 40 DAY, 6, 1, 1500, 80, 40, 20, 5 FROM seq_1_to_120",
        "INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, liquido, empresa) "
        "SELECT 4, 'OU', CONCAT('PH', LPAD(A.seq, 5, '0')), CONCAT('HQ', LPAD(A.seq, 5, '0')), P.seq, "
        "CURDATE() - INTERVAL 60 DAY, CURDATE() - INTERVAL 60 DAY + INTERVAL 30 * P.seq DAY, 1500, 1500, 1 "
        "FROM seq_1_to_120 A JOIN seq_1_to_3 P",
    };
    try {
        for (const QString& c : comandos)
            Sql::executa(c);
        Sql::executa(QStringLiteral("INSERT INTO contascorrente (conta, descricao) VALUES (?, ?) "
                                    "ON DUPLICATE KEY UPDATE descricao = VALUES(descricao)"),
                     {kContaPagamento, QStringLiteral("BANCO PAGAMENTOS BENCH")});
        Sql::executa(QStringLiteral("UPDATE parametros SET ContaBanco = ?"), {kContaPagamento});
        // The rows with code 0 that entries without a policy, insured or insurer (advances, payments)
        // are listed through.
        GaranteRegistrosZero();
        defineMarca(
            QStringLiteral("conta_produtor"),
            Sql::valor(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) FROM conta_produtor")).toLongLong());
        defineMarca(QStringLiteral("pessoas"),
                    Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM seguros_clientes")).toLongLong());
        defineMarca(QStringLiteral("seguros"),
                    Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM seguros")).toLongLong());
        // The producers, payees and clients the stations register during the day come after these.
        defineMarca(QStringLiteral("fornecedores"),
                    Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM fornecedores")).toLongLong());
        defineMarca(QStringLiteral("clientes"),
                    Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM clientes")).toLongLong());
        defineMarca(QStringLiteral("recibo"),
                    Sql::valor(QStringLiteral("SELECT recibo FROM parametros LIMIT 1")).toLongLong());
        defineMarca(QStringLiteral("recibos"),
                    Sql::valor(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'RECIBO' "
                                              "AND operacao = 'I'"))
                        .toLongLong());
        defineMarca(
            QStringLiteral("financeiro"),
            Sql::valor(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) FROM financeiro")).toLongLong());
        const qlonglong receber =
            Sql::valor(QStringLiteral("SELECT COALESCE(MAX(cod), 0) FROM docreceber")).toLongLong();
        defineMarca(QStringLiteral("receber"), receber + 1);
        Sql::executa(
            QStringLiteral(
                "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, empresa) "
                "SELECT 1 + seq % 40, 'BB', CONCAT('RB', LPAD(seq, 6, '0')), CURDATE() - INTERVAL 30 DAY, "
                "CURDATE() - INTERVAL 15 DAY + INTERVAL seq % 30 DAY, 100 + seq % 900 + (seq % 97) / 100, "
                "100 + seq % 900 + (seq % 97) / 100, 1 FROM seq_1_to_%1")
                .arg(kReceber));
        const qlonglong pagar =
            Sql::valor(QStringLiteral("SELECT COALESCE(MAX(cod), 0) FROM docpagar")).toLongLong();
        defineMarca(QStringLiteral("pagar"), pagar + 1);
        Sql::executa(
            QStringLiteral(
                "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa) "
                "SELECT 5001 + seq % 50, 'N', 'DP', CONCAT('PB', LPAD(seq, 6, '0')), "
                "CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 15 DAY + INTERVAL seq % 30 DAY, "
                "50 + seq % 700 + (seq % 89) / 100, 1 FROM seq_1_to_%1")
                .arg(kPagar));
    } catch (const ErroBanco& e) {
        erros() << "prepara: " << e.texto() << Qt::endl;
        return 1;
    }
    return 0;
}

int escreveExtratos(const QString& pasta) {
    const QString data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    for (int k = 0; k < kArquivos; ++k) {
        QFile f(QDir(pasta).filePath(QStringLiteral("extrato%1.tsv").arg(k, 2, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        QTextStream s(&f);
        int r = 3;
        for (const LinhaArquivo& l : linhasDoArquivo(k)) {
            // row, column, text; the installment a number
            s << r << "\t6\t" << data << "\n"
              << r << "\t8\t" << l.apolice << "\n"
              << r << "\t11\t#" << l.parcela << "\n"
              << r << "\t12\t" << l.fatura << "\n"
              << r << "\t14\t2.000,00\n"
              << r << "\t15\t" << l.valor << "\n"
              << r << "\t16\t" << l.perc << "\n"
              << r << "\t18\tNOTA " << r << "\n";
            ++r;
        }
    }
    const QString dataTexto = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int k = 0; k < kArquivosHumana; ++k) {
        QFile f(QDir(pasta).filePath(QStringLiteral("humana%1.tsv").arg(k, 2, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        QTextStream s(&f);
        s << "1\t7\tAPOLICE\n";
        int r = 2;
        for (const LinhaArquivo& l : linhasHumana(k)) {
            s << r << "\t7\t" << l.apolice << "\n"
              << r << "\t16\t" << dataTexto << "\n"
              << r << "\t20\t#" << l.parcela << "\n"
              << r << "\t22\t1.500,00\n"
              << r << "\t25\t" << l.valor << "\n";
            ++r;
        }
    }
    return 0;
}

// --- A station ------------------------------------------------------------------------------------

// An operation refused or stopped with a message of the program (a refusal, a check of the core, the
// named-lock wait): explained.
struct Recusa {
    QString texto;
};
// The rows an operation reported written are not there: unexplained.
struct Perdido {
    QString texto;
};
// A report showed balances that do not follow from the rows it listed (a read that mixed two moments of
// the accounts): unexplained.
struct Incoerente {
    QString texto;
};

// Named locks of the bench itself (not of the program), held by the session while the object lives,
// taken in the order given. Each station holds its own while it imports a statement or settles an
// installment by hand and then checks that the installments are settled; a station cancelling the
// settlement of one of those installments takes every station's, so that it never falls between another
// station's settlement and its check.
class TravasDaEstacao {
public:
    explicit TravasDaEstacao(const QStringList& nomes) {
        for (const QString& n : nomes) {
            if (!Sql::pegaTravaDoBanco(n, 600)) {
                solta();
                throw Recusa{QStringLiteral("trava do bench não obtida em 600 s")};
            }
            m_nomes << n;
        }
    }
    ~TravasDaEstacao() { solta(); }
    TravasDaEstacao(const TravasDaEstacao&) = delete;
    TravasDaEstacao& operator=(const TravasDaEstacao&) = delete;

    static QString daEstacao(int numero) { return QStringLiteral("bench-parcelas-%1").arg(numero); }
    static QStringList deTodas() {
        QStringList nomes;
        for (int i = 1; i <= kMaxEstacoes; ++i)
            nomes << daEstacao(i);
        return nomes;
    }

private:
    void solta() {
        while (!m_nomes.isEmpty())
            Sql::soltaTravaDoBanco(m_nomes.takeLast());
    }
    QStringList m_nomes;
};

class Estacao {
public:
    Estacao(int numero, int minutos, const QString& pasta)
        : m_numero(numero), m_minutos(minutos), m_pasta(pasta), m_sorte(quint32(numero) * 2654435761u + 17u) {
        m_usuario = QStringLiteral("ESTACAO%1").arg(numero);
        m_sessao.defineUsuario(m_usuario);
        m_sessao.defineFilial(1, QStringLiteral("MATRIZ"));
    }

    int roda() {
        m_receberMin = marca(QStringLiteral("receber"));
        m_pagarMin = marca(QStringLiteral("pagar"));
        m_segurosMin = marca(QStringLiteral("seguros"));
        m_financeiroMin = marca(QStringLiteral("financeiro"));
        m_fornecedoresMin = marca(QStringLiteral("fornecedores"));
        m_clientesMin = marca(QStringLiteral("clientes"));
        struct Op {
            const char* nome;
            int peso;
            std::function<void()> faz;
        };
        const QList<Op> ops = {
            {"proposta_pme_nova", 8, [this] { pmeNova(); }},
            {"proposta_pme_alterada", 4, [this] { pmeAltera(); }},
            {"proposta_ind_nova", 8, [this] { indNova(); }},
            {"proposta_ind_alterada", 4, [this] { indAltera(); }},
            {"cliente_auto", 6, [this] { clienteAuto(); }},
            {"vida_titular_pme", 4, [this] { titularPme(); }},
            {"seguro_auto_novo", 6, [this] { seguroAutoNovo(); }},
            {"seguro_auto_alterado", 3, [this] { seguroAutoAltera(); }},
            {"extrato_comissoes", 3, [this] { extrato(); }},
            {"receber_baixa_cancelamento", 12, [this] { receber(); }},
            {"pagar_baixa_cancelamento", 12, [this] { pagar(); }},
            {"receber_tela_antiga", 3, [this] { receberTelaAntiga(); }},
            {"pagar_tela_antiga", 3, [this] { pagarTelaAntiga(); }},
            {"receber_nota_tela_antiga", 3, [this] { receberNotaTelaAntiga(); }},
            {"pagar_nota_tela_antiga", 3, [this] { pagarNotaTelaAntiga(); }},
            {"receber_lancado", 3, [this] { receberLancado(); }},
            {"pagar_lancado", 3, [this] { pagarLancado(); }},
            {"receber_excluido_tela_antiga", 2, [this] { receberExcluido(); }},
            {"pagar_excluido_tela_antiga", 2, [this] { pagarExcluido(); }},
            {"proposta_pme_tela_antiga", 3, [this] { pmeTelaAntiga(); }},
            {"proposta_ind_tela_antiga", 3, [this] { indTelaAntiga(); }},
            {"seguro_auto_tela_antiga", 2, [this] { seguroAutoTelaAntiga(); }},
            {"proposta_pme_excluida", 2, [this] { pmeExclui(); }},
            {"receber_cancelamento_tela_antiga", 3, [this] { receberCancelamentoTelaAntiga(); }},
            {"pagar_cancelamento_tela_antiga", 3, [this] { pagarCancelamentoTelaAntiga(); }},
            {"rateio_lancado", 2, [this] { rateioLancado(); }},
            {"rateio_centro_custo", 2, [this] { rateioCentroCusto(); }},
            {"rateio_excluido_tela_antiga", 3, [this] { rateioExcluido(); }},
            {"rateio_baixa_tela_antiga", 3, [this] { rateioBaixaTelaAntiga(); }},
            {"cadastro_novo", 2, [this] { cadastroNovo(); }},
            {"cadastro_excluido", 2, [this] { cadastroExcluido(); }},
            {"lancamento_cadastro_novo", 4, [this] { lancamentoCadastroNovo(); }},
            {"parcela_manual", 4, [this] { parcelaManual(); }},
            {"parcela_baixa_cancelada", 3, [this] { parcelaCancelada(); }},
            {"adiantamento_produtor", 4, [this] { adiantamento(); }},
            {"credito_pago_lista_antiga", 3, [this] { creditoPagoListaAntiga(); }},
            {"credito_excluido_lista_antiga", 3, [this] { creditoExcluidoListaAntiga(); }},
            {"antecipacao_pme_tela_antiga", 3, [this] { antecipacaoPmeTelaAntiga(); }},
            {"comissao_callcenter", 1, [this] { comissaoCallCenter(); }},
            {"credito_callcenter_pago", 2, [this] { creditoCallCenterPago(); }},
            {"seguro_auto_corrigido", 2, [this] { seguroAutoCorrigido(); }},
            {"antecipacao_auto_tela_antiga", 3, [this] { antecipacaoAutoTelaAntiga(); }},
            {"proposta_sem_vendedor", 2, [this] { propostaSemVendedor(); }},
            {"atualizar_vendedores", 2, [this] { atualizarVendedores(); }},
            {"produtor_excluido_com_lancamento", 2, [this] { produtorExcluidoComLancamento(); }},
            {"vida_titular_tela_antiga", 3, [this] { titularTelaAntiga(); }},
            {"cliente_auto_novo", 2, [this] { clienteAutoNovo(); }},
            {"cliente_auto_excluido", 2, [this] { clienteAutoExcluido(); }},
            {"veiculo_tela_antiga", 3, [this] { veiculoTelaAntiga(); }},
            {"recibo", 6, [this] { recibo(); }},
            {"pagamento_produtores", 2, [this] { pagamento(); }},
            {"pagamento_periodo_sobreposto", 2, [this] { pagamentoSobreposto(); }},
            {"pagamento_repetido", 2, [this] { pagamentoRepetido(); }},
            {"pagamento_dia_desfeito", 3, [this] { pagamentoDesfeito(); }},
            {"processamento_mes", 2, [this] { processamento(); }},
            {"relatorios", 5, [this] { relatorio(); }},
        };
        int total = 0;
        for (const Op& o : ops)
            total += o.peso;
        m_relogio.start();
        const qint64 fim = qint64(m_minutos) * 60000;
        while (m_relogio.elapsed() < fim) {
            int sorteio = int(m_sorte.bounded(total));
            const Op* escolhida = &ops.first();
            for (const Op& o : ops) {
                if (sorteio < o.peso) {
                    escolhida = &o;
                    break;
                }
                sorteio -= o.peso;
            }
            const QString nome = QString::fromLatin1(escolhida->nome);
            QElapsedTimer t;
            t.start();
            try {
                escolhida->faz();
                ++m_feitas[nome];
            } catch (const Recusa& r) {
                conta(QStringLiteral("recusa"), nome, r.texto);
            } catch (const Perdido& p) {
                conta(QStringLiteral("perdido"), nome, p.texto);
            } catch (const Incoerente& i) {
                conta(QStringLiteral("incoerente"), nome, i.texto);
            } catch (const ErroBanco& e) {
                if (e.codigo().isEmpty())
                    conta(QStringLiteral("programa"), nome, e.texto());
                else
                    conta(QStringLiteral("servidor"), nome, e.texto(), e.codigo());
                if (e.conexaoPerdida())
                    dm().conecta(ConfigBanco::carrega());
            } catch (const ErroBaixaReceber& e) {
                conta(QStringLiteral("recusa"), nome, e.mensagem());
            } catch (const ErroBaixaPagar& e) {
                conta(QStringLiteral("recusa"), nome, e.mensagem());
            } catch (const std::exception& e) {
                // The cores' other refusal types (cells, amounts, numbers) carry their message here.
                const QString texto = QString::fromStdString(e.what());
                conta(recusaConhecida(e) ? QStringLiteral("recusa") : QStringLiteral("excecao"), nome, texto);
            }
            m_ms[nome] += t.elapsed();
        }
        imprimeContagens();
        return 0;
    }

private:
    static bool recusaConhecida(const std::exception& e) {
        return dynamic_cast<const ErroDocReceber*>(&e) || dynamic_cast<const ErroDocPagar*>(&e) ||
               dynamic_cast<const ErroBaixaManual*>(&e) || dynamic_cast<const ErroEntradaConta*>(&e) ||
               dynamic_cast<const ErroTravaEncargos*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
               dynamic_cast<const ErroCelula*>(&e) || dynamic_cast<const ErroDocumentoPorConta*>(&e) ||
               dynamic_cast<const ErroConversao*>(&e) || dynamic_cast<const RegistroAlterado*>(&e) ||
               // A record gone since the pick list was read ("Produtor 12 não cadastrado: foi excluído em
               // outra estação."), a credit paid already: the program's own refusals.
               dynamic_cast<const ::Recusa*>(&e);
    }

    void conta(const QString& tipo, const QString& op, QString texto, const QString& codigo = QString()) {
        // Numbers in a message (codes, documents) would split one kind into many; so would the record a
        // refusal of a screen left open names ("A proposta E3-15 foi alterada em outra estação...", "... foi
        // excluída em outra estação.", "... já tem lançamento na conta do produtor...").
        static const QRegularExpression numeros(QStringLiteral("[0-9]{3,}"));
        static const QRegularExpression registro(
            QStringLiteral("^(\\S+ \\S+) .+ (foi alterad[oa] em outra estação)"));
        static const QRegularExpression registroNomeado(
            QStringLiteral("^(A proposta|O documento|O lançamento) .+ (foi excluíd[oa] em outra estação|já "
                           "tem lançamento)"));
        texto.replace(registro, QStringLiteral("\\1 X \\2"));
        texto.replace(registroNomeado, QStringLiteral("\\1 X \\2"));
        texto.replace(numeros, QStringLiteral("N"));
        texto.replace(QLatin1Char('\t'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!codigo.isEmpty())
            texto = QLatin1Char('[') + codigo + QStringLiteral("] ") + texto;
        ++m_erros[tipo + QLatin1Char('\t') + op + QLatin1Char('\t') + texto.left(160)];
    }

    // Output: "OP <name> <done> <ms>" and "ERRO <kind> <op> <text> <count>", tab-separated.
    void imprimeContagens() {
        QStringList nomes = m_ms.keys();
        for (const QString& n : nomes)
            saida() << "OP\t" << n << '\t' << m_feitas.value(n) << '\t' << m_ms.value(n) << '\n';
        for (auto it = m_erros.cbegin(); it != m_erros.cend(); ++it)
            saida() << "ERRO\t" << it.key() << '\t' << it.value() << '\n';
        saida().flush();
    }

    int sorteia(int n) { return int(m_sorte.bounded(n)); }
    // A number of the pool of this moment.
    int daJanela(int tamanho) {
        const qint64 janela = (QDateTime::currentSecsSinceEpoch() / kJanelaSegundos) % 10000;
        return int(janela) * tamanho + sorteia(tamanho);
    }
    QDate hoje() const { return QDate::currentDate(); }
    QString serie() { return QStringLiteral("%1-%2").arg(m_numero).arg(++m_serie); }

    // --- The money this station moved, written down as it goes, from what it typed ---
    // "DINHEIRO <account> <credit> <debit>" (centavos): a movement an operation posted, or took out again
    // with a negative amount (an undone payment day). "BAIXA <mark> <account> <credit> <debit>": the
    // movement of a settlement whose origin document is the mark. "ESTORNO <origin document>": the
    // cancellation of the settlement with that origin document, which takes its movement back; a
    // settlement that posted none (a commission installment's) has no mark of a station.
    void dinheiro(const QString& conta, const Dinheiro& credito, const Dinheiro& debito) {
        saida() << "DINHEIRO\t" << conta << '\t' << credito.emCentavos() << '\t' << debito.emCentavos()
                << '\n';
    }
    QString marcaDeBaixa() { return kPrefixoMarca + QStringLiteral("%1.%2").arg(m_numero).arg(++m_serie); }
    void baixaComMarca(const QString& marca, const QString& conta, const Dinheiro& credito,
                       const Dinheiro& debito) {
        saida() << "BAIXA\t" << marca << '\t' << conta << '\t' << credito.emCentavos() << '\t'
                << debito.emCentavos() << '\n';
    }
    // The cancellation of document `cod`'s settlement, as its screen makes it, with the document as the
    // screen loaded it (`carregado`; empty for a screen that hands the core the code alone): refused when
    // another station cancelled, settled again or changed it since. The settlement it undoes is read under
    // the document's lock in the same transaction, after what other stations wrote to it since the screen
    // loaded it (escreveDaTela), so that no other station's cancellation and settlement come between; a
    // cancellation that went through over that work is unexplained.
    // The key the next split line takes ("ESTORNORATEIO <origin document> <key>", written down with it):
    // read while the cancellation holds the document's lock, which a split line typed on a screen that
    // showed the settlement waits for, so that every line written for that settlement after its
    // cancellation has a key from this one on.
    void cancelaBaixa(TabelaDocumento tabela, int cod,
                      const RegistroCarregado& carregado = RegistroCarregado()) {
        QStringList mudou;
        const auto [origem, proximaLinha] = escreveDaTela({&carregado}, mudou, [&] {
            const std::optional<BaixaGravada> g = LeBaixaGravada(tabela, cod);
            if (tabela == TabelaDocumento::Receber)
                CancelaBaixaDocReceber(cod, QStringLiteral("ESTORNO BENCH"), m_usuario, carregado);
            else
                CancelaBaixaDocPagar(cod, QStringLiteral("ESTORNO BENCH"), m_usuario, carregado);
            const qlonglong proxima =
                Sql::valor(QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE "
                                          "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                           {QStringLiteral("centrocusto")})
                    .toLongLong();
            return std::make_pair(g ? g->liquidacao.docorigem : QString(), proxima);
        });
        saida() << "ESTORNO\t" << origem << '\n';
        if (origem.startsWith(kPrefixoMarca))
            saida() << "ESTORNORATEIO\t" << origem << '\t' << proximaLinha << '\n';
        recusaEscritaSobreOutra(mudou, tabela == TabelaDocumento::Receber
                                           ? QStringLiteral("cancelamento da baixa a receber")
                                           : QStringLiteral("cancelamento da baixa a pagar"));
    }

    // Fresh read outside any transaction: what other stations (and this one) committed.
    static bool existe(const QString& sql, const QVariantList& v) { return Sql::existe(sql, v); }

    // --- Company proposals ---
    PropostaPme propostaPme(int i) {
        PropostaPme p;
        p.cnpj = cnpj(i);
        p.nome = QStringLiteral("EMPRESA BENCH %1 LTDA").arg(i);
        p.fantasia = QStringLiteral("EMPRESA BENCH %1").arg(i);
        p.endereco = QStringLiteral("RUA A, 1");
        p.bairro = QStringLiteral("CENTRO");
        p.cidade = QStringLiteral("CAMPINAS");
        p.estado = QStringLiteral("SP");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("PME BENCH");
        p.rede = QStringLiteral("AMBULATÓRIO E HOSPITALAR");
        p.proposta = QStringLiteral("E") + serie();
        p.producao = hoje().addDays(-sorteia(20));
        p.vendedor = QStringLiteral("VEND%1").arg(kPrimeiroVendedor + sorteia(kVendedores));
        p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("MIXTO");
        p.vlrComissionado = Dinheiro::centavos(qint64(1000 + sorteia(5000)) * 100);
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("PROSPECÇÃO");
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        p.cep = QStringLiteral("13000000");
        p.email = QStringLiteral("contato@bench.com.br");
        p.fone1 = QStringLiteral("19999990000");
        p.contato = QStringLiteral("MARCOS");
        p.ntitular = QStringLiteral("2");
        p.tipoSPG = QStringLiteral("1");
        p.tipoAdesao = QStringLiteral("C");
        p.catFuncionarios = true;
        p.perfil = QStringLiteral("SÓCIOS E DIRETORES");
        p.vidas = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
        p.vencto1a = hoje().addDays(10);
        p.valor1a = Dinheiro::centavos(95050);
        p.vlrParcelas = Dinheiro::centavos(90025);
        p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
        return p;
    }
    void pmeNova() {
        PropostaPme p = propostaPme(daJanela(kCnpjs));
        const ResultadoGravacaoPme r = GravaPropostaPme(p, ModoGravacaoPme::Novo, m_sessao);
        if (!r.gravado)
            throw Recusa{r.mensagem};
        if (!existe(QStringLiteral("SELECT 1 FROM seguros S JOIN seguros_clientes C ON C.codigo = S.segurado "
                                   "WHERE S.codigo = ? AND S.proposta = ? AND C.cnpj_cpf = ?"),
                    {r.codigo, p.proposta, p.cnpj}))
            throw Perdido{QStringLiteral("proposta gravada sem a linha em seguros/seguros_clientes")};
        // The screen goes on showing the proposal as saved: its next change compares with that.
        p.codigo = r.codigo;
        p.carregada = r.carregada;
        p.seguradoCarregado = r.seguradoCarregado;
        m_pme << p;
    }
    void pmeAltera() {
        if (m_pme.isEmpty())
            return pmeNova();
        const int i = sorteia(m_pme.size());
        PropostaPme& p = m_pme[i];
        p.vlrParcelas = Dinheiro::centavos(qint64(500 + sorteia(1000)) * 100);
        p.status = QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO");
        if (p.apolice.isEmpty() && sorteia(2) == 0) {
            p.apolice = QStringLiteral("AE") + serie();
            p.efetivacao = hoje().addDays(-sorteia(30));
        }
        ResultadoGravacaoPme r;
        try {
            r = GravaPropostaPme(p, ModoGravacaoPme::Alteracao, m_sessao);
        } catch (const RegistroAlterado&) {
            consultaPmeDeNovo(i);
            throw;
        }
        if (!r.gravado)
            throw Recusa{r.mensagem};
        p.carregada = r.carregada;
        p.seguradoCarregado = r.seguradoCarregado;
        if (!existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND ROUND(vlrparcelas * 100) = ?"),
                    {p.codigo, qlonglong(p.vlrParcelas->emCentavos())}))
            throw Perdido{QStringLiteral("alteração da proposta sem efeito em seguros")};
    }
    // This station's proposal `i`, which another station changed (or deleted) since its screen loaded it:
    // consulted again, as the refusal tells the clerk; forgotten when it is gone.
    void consultaPmeDeNovo(int i) {
        if (const std::optional<PropostaPme> p = CarregaPropostaPme(m_pme.at(i).codigo))
            m_pme[i] = *p;
        else
            m_pme.removeAt(i);
    }

    // Person `i` of the pool, as a company contract's titular is typed.
    static PessoaVida pessoaDaJanela(int i) {
        PessoaVida v;
        v.cpf = cpf(i);
        v.nome = QStringLiteral("PESSOA BENCH %1").arg(i);
        v.endereco = QStringLiteral("RUA D, 4");
        v.bairro = QStringLiteral("CENTRO");
        v.cep = QStringLiteral("13000000");
        v.cidade = QStringLiteral("CAMPINAS");
        v.estado = QStringLiteral("SP");
        v.sexo = QStringLiteral("F");
        v.dtnasc = QDate(1980, 5, 17);
        v.estCivil = QStringLiteral("S");
        v.aposentado = QStringLiteral("N");
        v.tempoServico = QStringLiteral("N");
        v.invalidez = QStringLiteral("N");
        v.mae = QStringLiteral("MAE BENCH");
        return v;
    }
    // A life of one of this station's company contracts: a person of the pool as titular.
    void titularPme() {
        if (m_pme.isEmpty())
            return pmeNova();
        const int contrato = m_pme.at(sorteia(m_pme.size())).codigo;
        const PessoaVida v = pessoaDaJanela(daJanela(kCpfs));
        const ResultadoVida r =
            GravaTitularPme(contrato, v, VinculoVida{QStringLiteral("NÃO"), QString()}, true, m_sessao);
        if (!r.gravado())
            throw Recusa{r.recusa};
        if (!existe(
                QStringLiteral(
                    "SELECT 1 FROM seguros_idclientes I JOIN seguros_clientes C ON C.codigo = I.favorecido "
                    "WHERE I.seguro = ? AND I.favorecido = ? AND C.cnpj_cpf = ?"),
                {contrato, r.codigo, v.cpf}))
            throw Perdido{QStringLiteral("titular gravado sem o vínculo em seguros_idclientes")};
    }

    // --- Individual proposals ---
    PropostaInd propostaInd(int i) {
        PropostaInd p;
        p.cpf = cpf(i);
        p.nome = QStringLiteral("PESSOA BENCH %1").arg(i);
        p.endereco = QStringLiteral("RUA B, 2");
        p.bairro = QStringLiteral("CENTRO");
        p.cidade = QStringLiteral("CAMPINAS");
        p.estado = QStringLiteral("SP");
        p.cep = QStringLiteral("13000000");
        p.email = QStringLiteral("pessoa@bench.com");
        p.fone1 = QStringLiteral("19999990000");
        p.dtnasc = QStringLiteral("17/05/1980");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("INDIVIDUAL BENCH");
        p.rede = QStringLiteral("HOSPITALAR");
        p.proposta = QStringLiteral("I") + serie();
        p.producao = hoje().addDays(-sorteia(20)).toString(QStringLiteral("dd/MM/yyyy"));
        p.taxa = QStringLiteral("0,00");
        p.valor = valorTexto(50000 + sorteia(100000));
        p.efetivacao = QStringLiteral("  /  /    ");
        p.vendedor = QStringLiteral("VEND%1").arg(kPrimeiroVendedor + sorteia(kVendedores));
        p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("APARTAMENTO");
        p.reembolso = QStringLiteral("0");
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("CORRETORA");
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        return p;
    }
    void indNova() {
        PropostaInd p = propostaInd(daJanela(kCpfs));
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_sessao);
        if (!r.gravado)
            throw Recusa{r.mensagem};
        if (!existe(QStringLiteral("SELECT 1 FROM seguros S JOIN seguros_clientes C ON C.codigo = S.segurado "
                                   "WHERE S.codigo = ? AND S.proposta = ? AND C.cnpj_cpf = ?"),
                    {r.codigo, p.proposta, p.cpf}))
            throw Perdido{
                QStringLiteral("proposta individual gravada sem a linha em seguros/seguros_clientes")};
        p.codigo = r.codigo;
        p.carregada = r.carregada;
        p.seguradoCarregado = r.seguradoCarregado;
        m_ind << p;
    }
    void indAltera() {
        if (m_ind.isEmpty())
            return indNova();
        const int i = sorteia(m_ind.size());
        PropostaInd& p = m_ind[i];
        p.valor = valorTexto(50000 + sorteia(100000));
        p.status = sorteia(3) == 0 ? QStringLiteral("06-PROCESSO FINALIZADO")
                                   : QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO");
        if (p.status.startsWith(QLatin1String("06")))
            p.efetivacao = hoje().addDays(-sorteia(30)).toString(QStringLiteral("dd/MM/yyyy"));
        ResultadoGravacaoInd r;
        try {
            r = GravaPropostaInd(p, ModoGravacaoInd::Alteracao, m_sessao);
        } catch (const RegistroAlterado&) {
            if (const std::optional<PropostaInd> lida = CarregaPropostaInd(p.codigo))
                m_ind[i] = *lida;
            else
                m_ind.removeAt(i);
            throw;
        }
        if (!r.gravado)
            throw Recusa{r.mensagem};
        p.carregada = r.carregada;
        p.seguradoCarregado = r.seguradoCarregado;
        if (!existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND status_prop = ?"),
                    {p.codigo, p.status.left(2).toInt()}))
            throw Perdido{QStringLiteral("alteração da proposta individual sem efeito em seguros")};
    }

    // --- Auto line ---
    ClientesAuto::Cliente clienteAuto(int i) {
        ClientesAuto::Cliente c;
        c.cnpjCpf = cpf(i);
        c.nome = QStringLiteral("PESSOA BENCH %1").arg(i);
        c.endereco = QStringLiteral("RUA C, 3");
        c.bairro = QStringLiteral("CENTRO");
        c.cidade = QStringLiteral("CAMPINAS");
        c.estado = QStringLiteral("SP");
        c.cep = QStringLiteral("13000000");
        c.fone1 = QStringLiteral("19999990000");
        c.dtnasc = QDate(1980, 5, 17);
        c.sexo = QStringLiteral("F");
        c.email = QStringLiteral("auto@bench.com");
        return c;
    }
    // The client registry's "Gravar" of a new client: its checks, then the insert.
    int gravaClienteAuto(int i) {
        const ClientesAuto::Cliente c = clienteAuto(i);
        if (const auto r = ClientesAuto::ValidaClienteAuto(c))
            throw Recusa{r->mensagem};
        int codigo = 0;
        const ClientesAuto::Gravacao g = ClientesAuto::InsereClienteAuto(c, m_usuario, &codigo);
        if (g == ClientesAuto::Gravacao::JaCadastrado)
            throw Recusa{ClientesAuto::MsgJaCadastrado};
        if (g != ClientesAuto::Gravacao::Gravado)
            throw Recusa{ClientesAuto::MsgErroAtualizar};
        if (!existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE codigo = ? AND cnpj_cpf = ?"),
                    {codigo, c.cnpjCpf}))
            throw Perdido{QStringLiteral("cliente auto gravado sem a linha em seguros_clientes")};
        return codigo;
    }
    void clienteAuto() { gravaClienteAuto(daJanela(kCpfs)); }

    struct SeguroFeito {
        SeguroAuto::Painel painel;
        SeguroAuto::Carregado carregado;
    };
    void seguroAutoNovo() {
        const int i = daJanela(kCpfs);
        std::optional<int> cliente = ClientesAuto::ClientePorCnpjCpf(cpf(i));
        if (!cliente)
            cliente = gravaClienteAuto(i);
        SeguroAuto::Painel p;
        p.segurado = QString::number(*cliente);
        p.veiculo = QStringLiteral("GOL 1.0");
        p.produtor = QStringLiteral("VEND%1").arg(kPrimeiroVendedor + sorteia(kVendedores));
        p.comissao = QStringLiteral("20,00");
        p.parcelas = QStringLiteral("4");
        const qint64 premio = 100000 + sorteia(300000) * 4;
        p.premio = valorTexto(premio);
        p.formaPagamento = QStringLiteral("BOLETO BANCÁRIO");
        p.proposta = QStringLiteral("A") + serie();
        p.producao = hoje().addDays(-sorteia(20)).toString(QStringLiteral("dd/MM/yyyy"));
        p.vlrParcelas = valorTexto(premio / 4);
        p.vencto1a = hoje().addDays(20).toString(QStringLiteral("dd/MM/yyyy"));
        p.vigencia = hoje().addDays(365).toString(QStringLiteral("dd/MM/yyyy"));
        p.status = QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO");
        p.canal = QStringLiteral("INDICAÇÃO");
        p.origem = QStringLiteral("CORRETORA");
        p.seguroNovo = true;
        p.mercado = true;
        p.seguradora = QStringLiteral("SEGURADORA 3");
        p.produto = QStringLiteral("AUTO");
        p.filial = QStringLiteral("MATRIZ");
        SeguroAuto::Carregado c;
        const int codigo = gravaSeguro(p, true, c);
        if (!existe(
                QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND proposta = ? AND segurado = ?"),
                {codigo, p.proposta, *cliente}))
            throw Perdido{QStringLiteral("seguro auto gravado sem a linha em seguros")};
        c.codigo = codigo;
        // The screen shows the list's row of the policy just saved: its next change compares with it.
        c.linha = linhaDaLista(codigo);
        m_auto << SeguroFeito{p, c};
    }
    int gravaSeguro(const SeguroAuto::Painel& p, bool novo, SeguroAuto::Carregado& c) {
        if (const auto r = SeguroAuto::ValidaSeguro(p))
            throw Recusa{r->mensagem};
        const auto v = SeguroAuto::Resolve(p, m_usuario);
        if (const auto* r = std::get_if<SeguroAuto::Recusa>(&v))
            throw Recusa{r->mensagem};
        const SeguroAuto::Resolvido& r = std::get<SeguroAuto::Resolvido>(v);
        if (novo) {
            c.seguradora = r.seguradora;
            c.vendedor = r.vendedor;
            c.tipo = r.tipo;
            c.nomeSegurado = r.nomeSegurado;
        }
        return SeguroAuto::GravaSeguroAuto(p, r, novo, c, m_usuario, m_sessao.filial());
    }
    void seguroAutoAltera() {
        if (m_auto.isEmpty())
            return seguroAutoNovo();
        const int i = sorteia(m_auto.size());
        SeguroFeito& s = m_auto[i];
        if (s.painel.apolice.isEmpty())
            s.painel.apolice = QStringLiteral("AA") + serie();
        s.painel.status = QStringLiteral("06-PROCESSO FINALIZADO");
        s.painel.pgto1a = hoje().addDays(-sorteia(5)).toString(QStringLiteral("dd/MM/yyyy"));
        try {
            gravaSeguro(s.painel, false, s.carregado);
        } catch (const RegistroAlterado&) {
            // Consulted again from the list, as the refusal tells the clerk; forgotten when it is gone.
            if (const std::optional<SeguroFeito> lido = seguroDaLista(s.carregado.codigo))
                m_auto[i] = *lido;
            else
                m_auto.removeAt(i);
            throw;
        }
        s.carregado.linha = linhaDaLista(s.carregado.codigo);
        if (!existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND apolice = ?"),
                    {s.carregado.codigo, s.painel.apolice}))
            throw Perdido{QStringLiteral("alteração do seguro auto sem efeito em seguros")};
    }
    // The list's row of policy `codigo` (SeguroAuto::ComandoSeguro) as the auto-line screen keeps it when
    // it shows the policy; empty when the list does not hold it.
    static RegistroCarregado linhaDaLista(int codigo) {
        const SeguroAuto::Comando c = SeguroAuto::ComandoSeguro(codigo);
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        return q.next() ? PropostaCarregada(q.record()) : RegistroCarregado();
    }
    // Policy `codigo` as the auto-line screen fills its panel from the list's row: the texts of its fields,
    // and what it keeps of the row for a change. Nothing when the list does not hold it.
    static std::optional<SeguroFeito> seguroDaLista(int codigo) {
        const SeguroAuto::Comando c = SeguroAuto::ComandoSeguro(codigo);
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        if (!q.next())
            return std::nullopt;
        const QSqlRecord l = q.record();
        const auto v = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)); };
        const auto valor = [&v](const char* coluna) {
            const double d = v(coluna).toDouble();
            return d > 0 ? FormataValor(d) : QString();
        };
        const auto taxa = [&v](const char* coluna) {
            const double d = v(coluna).toDouble();
            return d > 0 ? Taxa::deDouble(d).texto() : QString();
        };
        const auto data = [&v](const char* coluna) {
            const QDate d = v(coluna).toDate();
            return d.isValid() && d != QDate(1899, 12, 30) ? DataParaTexto(d) : QString();
        };
        const auto marcado = [&v](const char* coluna) { return v(coluna).toString() == QLatin1String("S"); };
        const SeguroAuto::Nomes n =
            SeguroAuto::NomesDoSeguro(v("formapgtoA").toString(), v("status_prop").toInt(),
                                      v("canalV").toInt(), v("origemV").toInt(), v("produto").toInt());
        SeguroFeito s;
        SeguroAuto::Painel& p = s.painel;
        p.seguradora = v("nomeseguradora").toString();
        p.produto = n.produto;
        p.filial = v("nomecorretora").toString();
        p.segurado = QString::number(std::max(0, v("segurado").toInt()));
        p.veiculo = v("veiculo").toString();
        p.produtor = v("nomevendedor").toString();
        p.comissao = taxa("comA");
        p.desconto = taxa("descA");
        const int parcelas = v("parcA").toInt();
        p.parcelas = parcelas >= 1 ? QString::number(parcelas) : QString();
        p.premio = valor("vlrcomissionado");
        p.formaPagamento = n.formaPagamento;
        p.proposta = v("proposta").toString();
        p.producao = data("producao");
        p.vlrParcelas = valor("vlrparcelas");
        p.vencto1a = data("vencto1a");
        p.vigencia = data("efetivacao");
        p.apolice = v("apolice").toString();
        p.status = n.status;
        p.pgto1a = data("pgto1a");
        p.endosso = v("endosso").toString();
        p.seguroNovo = marcado("Autosn");
        p.renovacao = marcado("Autorn");
        p.endossoTipo = marcado("Autoen");
        p.reabilitacao = marcado("Autorea");
        p.rede = marcado("redeA");
        p.mercado = marcado("mercadoA");
        p.canal = n.canal;
        p.origem = n.origem;
        p.cancelamento = data("dtcancel");
        p.vlrEstorno = valor("vlrestorno");
        s.carregado.codigo = codigo;
        s.carregado.seguradora = v("seguradora").toInt();
        s.carregado.vendedor = v("vendedor").toInt();
        s.carregado.tipo = v("tipo").toString();
        s.carregado.nomeSegurado = v("nomecliente").toString();
        s.carregado.linha = PropostaCarregada(l);
        return s;
    }

    // --- Commission statement ---
    void extrato() {
        // Stations of the same minute mostly pick among the same few files: the same statement is
        // imported on several stations at once now and then, and again later.
        const int minuto = int(m_relogio.elapsed() / 60000);
        const bool humana = sorteia(3) == 0;
        const int k =
            humana ? (minuto + sorteia(2)) % kArquivosHumana : (minuto * 3 + sorteia(3)) % kArquivos;
        const QString arquivo =
            QDir(m_pasta).filePath(QStringLiteral("%1%2.xlsx")
                                       .arg(humana ? QStringLiteral("humana") : QStringLiteral("extrato"))
                                       .arg(k, 2, 10, QLatin1Char('0')));
        ContextoExtrato ctx;
        ctx.seguradora = humana ? kSeguradoraHumana : 2;
        ctx.credito = hoje();
        ctx.conta = kConta;
        ctx.usuario = m_usuario;
        ctx.corretora = 1;
        // Its installments are checked settled below: no cancellation comes between.
        const TravasDaEstacao trava({TravasDaEstacao::daEstacao(m_numero)});
        CriaRetornoDaSessao();
        PlanilhaLeitura planilha;
        if (!planilha.abre(arquivo))
            throw Recusa{planilha.erro()};
        if (humana) {
            LeExtratoLayout(LeitorExtrato::Humana, planilha, ctx.credito);
            LiquidaExtratoLayout(LeitorExtrato::Humana, ctx);
        } else {
            LeExtratoBradesco(planilha, ctx.credito);
            LiquidaExtratoBradesco(ctx);
        }
        // Every line settled, every installment with a rate credited.
        const QList<LinhaArquivo> linhas = humana ? linhasHumana(k) : linhasDoArquivo(k);
        for (const LinhaArquivo& l : linhas) {
            if (!humana && l.perc != QLatin1String("5,00"))
                continue;
            if (!existe(QStringLiteral("SELECT 1 FROM docreceber WHERE cliente = ? AND nf = ? AND parc = ? "
                                       "AND pgto IS NOT NULL"),
                        {ctx.seguradora, l.apolice, l.parcela}))
                throw Perdido{QStringLiteral("extrato importado com parcela não baixada (docreceber)")};
            // Credited by the statement, or anticipated or settled by hand before it (a credit's payment
            // with F12, which copies its history, is not its credit).
            if (!existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE apolice = ? AND parcelas = ? "
                                       "AND seguradora = ? AND (historico LIKE 'Pgto Com. Parc.%' OR "
                                       "historico LIKE 'Antecipação Com. Parc.%') AND %1")
                            .arg(QLatin1String(kNaoPagamentoF12)),
                        {l.apolice, l.parcela, ctx.seguradora}))
                throw Perdido{QStringLiteral("extrato importado sem o crédito do produtor (conta_produtor)")};
        }
    }

    // --- Receivables and payables ---
    // A document of the day of that type; one pick in four among the latest ones (the documents the
    // stations type and the remainders), so that the documents a station keeps on a screen to delete are
    // settled by others now and then.
    int documentoAoAcaso(const char* tabela, qlonglong minimo, const QString& tipo) {
        const qlonglong maximo =
            Sql::valor(QStringLiteral("SELECT MAX(cod) FROM ") + QLatin1String(tabela)).toLongLong();
        if (sorteia(4) == 0)
            minimo = std::max(minimo, maximo - 300);
        for (int tentativa = 0; tentativa < 8; ++tentativa) {
            const qlonglong cod = minimo + qlonglong(m_sorte.bounded(quint64(maximo - minimo + 1)));
            if (existe(QStringLiteral("SELECT 1 FROM ") + QLatin1String(tabela) +
                           QStringLiteral(" WHERE cod = ? AND tipo = ?"),
                       {cod, tipo}))
                return int(cod);
        }
        return 0;
    }
    Dinheiro parte(const Dinheiro& total) {
        // 30 to 90 percent, at least one centavo below the total
        const qint64 c = total.emCentavos() * (30 + sorteia(61)) / 100;
        return Dinheiro::centavos(std::max<qint64>(1, std::min(c, total.emCentavos() - 1)));
    }
    // A document is settled, cancelled, settled in part again (its remainders staying, numbered on), as
    // the day goes; the document as read is also kept as the screen showed it, for a settlement typed on
    // it later.
    void receber() {
        const int cod = documentoAoAcaso("docreceber", m_receberMin, QStringLiteral("BB"));
        if (!cod)
            return;
        const std::optional<DocReceber> d = LeDocReceber(cod);
        if (!d)
            throw Recusa{QStringLiteral("Documento não Localizado")};
        guardaTela(m_telasReceber, *d);
        if (d->pgto.isValid()) {
            cancelaBaixa(TabelaDocumento::Receber, cod, d->carregado);
            return;
        }
        baixaReceber(*d);
    }
    // The settlement typed on a screen showing `d`, in full or in part.
    void baixaReceber(const DocReceber& d) {
        BaixaReceber b;
        b.cod = d.cod;
        b.doc = d.doc;
        b.cliente = d.cliente.value_or(0);
        b.liquido = d.liquidoOuValor().value_or(Dinheiro());
        b.conta = kConta;
        b.planoconta = kPlanoReceber;
        b.pgto = hoje();
        const bool emParte = sorteia(2) == 0 && b.liquido > Dinheiro::centavos(1);
        b.valorPago = emParte ? parte(b.liquido) : b.liquido;
        b.docorigem = marcaDeBaixa();
        // Another station may reopen the document right after: the settlement's movement, which only
        // ever grows in number, tells that it was written.
        const QString movimentos =
            QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE doc = ? AND conta = ? "
                           "AND historico LIKE ?");
        const QVariantList chave{b.doc, kConta, HistoricoMovimento::VlrRefRec + QLatin1Char('%')};
        const int antes = Sql::valor(movimentos, chave).toInt();
        const std::optional<QString> resto = BaixaDocReceber(b, emParte, m_usuario);
        baixaComMarca(b.docorigem, b.conta, b.valorPago, Dinheiro());
        if (Sql::valor(movimentos, chave).toInt() <= antes)
            throw Perdido{QStringLiteral("baixa sem o movimento da conta (financeiro)")};
        if (emParte &&
            (!resto || !existe(QStringLiteral("SELECT 1 FROM docreceber WHERE doc = ? AND cliente = ?"),
                               {*resto, b.cliente})))
            throw Perdido{QStringLiteral("baixa em parte sem o documento do resto em docreceber")};
    }
    void pagar() {
        const int cod = documentoAoAcaso("docpagar", m_pagarMin, QStringLiteral("DP"));
        if (!cod)
            return;
        const std::optional<DocPagar> d = LeDocPagar(cod);
        if (!d)
            throw Recusa{QStringLiteral("Documento não Localizado")};
        guardaTela(m_telasPagar, *d);
        if (d->baixado()) {
            cancelaBaixa(TabelaDocumento::Pagar, cod, d->carregado);
            return;
        }
        baixaPagar(*d);
    }
    void baixaPagar(const DocPagar& d) {
        BaixaPagar b;
        b.cod = d.cod;
        b.conta = kConta;
        b.planoconta = kPlanoPagar;
        b.pgto = hoje();
        const Dinheiro valor = d.valor.value_or(Dinheiro());
        const bool emParte = sorteia(2) == 0 && valor > Dinheiro::centavos(1);
        b.valorPago = emParte ? parte(valor) : valor;
        // One bill in three paid in full is paid late: 1 to 5 percent of interest on top of its amount.
        if (!emParte && sorteia(3) == 0) {
            b.juros = Dinheiro::centavos(std::max<qint64>(1, valor.emCentavos() * (1 + sorteia(5)) / 100));
            b.valorPago += *b.juros;
        }
        b.pagtoem = QStringLiteral("D");
        b.obs = d.obs;
        b.docorigem = marcaDeBaixa();
        const QString movimentos =
            QStringLiteral("SELECT COUNT(*) FROM financeiro WHERE doc = ? AND conta = ? "
                           "AND historico LIKE ?");
        const QVariantList chave{d.doc, kConta, HistoricoMovimento::VlrRefPagto + QLatin1Char('%')};
        const int antes = Sql::valor(movimentos, chave).toInt();
        const std::optional<QString> resto = BaixaDocPagar(b, emParte, m_usuario);
        baixaComMarca(b.docorigem, b.conta, Dinheiro(), b.valorPago);
        if (Sql::valor(movimentos, chave).toInt() <= antes)
            throw Perdido{QStringLiteral("baixa sem o movimento da conta (financeiro)")};
        if (emParte && (!resto || !existe(QStringLiteral("SELECT 1 FROM docpagar WHERE doc = ?"), {*resto})))
            throw Perdido{QStringLiteral("baixa em parte sem o documento do resto em docpagar")};
    }

    // A document as a screen showed it some time ago: the settlement is typed on it now, whatever other
    // stations did to the document meanwhile (the settlement refuses a document changed since).
    template <class D> void guardaTela(QList<D>& telas, const D& d) {
        telas.append(d);
        if (telas.size() > 40)
            telas.removeFirst();
    }
    template <class D> std::optional<D> telaAntiga(QList<D>& telas) {
        if (telas.size() < 10)
            return std::nullopt;
        return telas.takeAt(sorteia(int(telas.size()) / 2));
    }
    void receberTelaAntiga() {
        const std::optional<DocReceber> d = telaAntiga(m_telasReceber);
        if (!d)
            return receber();
        if (d->pgto.isValid())
            return; // the screen showed it settled: nothing to type
        baixaReceber(*d);
    }
    void pagarTelaAntiga() {
        const std::optional<DocPagar> d = telaAntiga(m_telasPagar);
        if (!d)
            return pagar();
        if (d->baixado())
            return;
        baixaPagar(*d);
    }
    // One of the screens left open that showed its document settled, among the older ones, taken off the
    // list; nothing when there is none.
    template <class D, class B> std::optional<D> telaBaixada(QList<D>& telas, B&& baixado) {
        if (telas.size() < 10)
            return std::nullopt;
        QList<int> baixadas;
        for (int i = 0; i < telas.size(); ++i)
            if (baixado(telas.at(i)))
                baixadas << i;
        if (baixadas.isEmpty())
            return std::nullopt;
        return telas.takeAt(baixadas.at(sorteia(int(baixadas.size() + 1) / 2)));
    }
    // The cancellation of a settlement typed on a screen that showed the document settled some time ago
    // ("Baixar" -> "Deseja cancelar baixa?" -> Sim): written only while the document is still as the screen
    // loaded it. Another station may have cancelled it and settled it again meanwhile (into another
    // account, for another amount): that settlement is not this screen's to reverse, and a cancellation
    // that went through over it is unexplained.
    void receberCancelamentoTelaAntiga() {
        const std::optional<DocReceber> d =
            telaBaixada(m_telasReceber, [](const DocReceber& x) { return x.pgto.isValid(); });
        if (!d)
            return receber();
        cancelaBaixa(TabelaDocumento::Receber, d->cod, d->carregado);
    }
    void pagarCancelamentoTelaAntiga() {
        const std::optional<DocPagar> d =
            telaBaixada(m_telasPagar, [](const DocPagar& x) { return x.baixado(); });
        if (!d)
            return pagar();
        cancelaBaixa(TabelaDocumento::Pagar, d->cod, d->carregado);
    }

    // --- Screens left open: a save or a deletion typed on a record loaded some time ago ---

    // The columns the program rewrites itself behind the screens and leaves out of its own comparison: the
    // documents' overdue charges, which any station's search rewrites (with the receivables' flag the
    // server derives from them), a movement's and a producer-account entry's running balance, a credit's
    // kind of insurance, the producers' balance of the debit report. Left out here too.
    static bool reescritaPeloPrograma(const QString& tabela, const QString& coluna) {
        static const QMap<QString, QStringList> colunas{
            {QStringLiteral("docreceber"),
             {QStringLiteral("atraso"), QStringLiteral("juros1"), QStringLiteral("multa1"),
              QStringLiteral("valoratraso"), QStringLiteral("encargos_pendentes")}},
            {QStringLiteral("docpagar"),
             {QStringLiteral("atraso"), QStringLiteral("juros1"), QStringLiteral("multa1"),
              QStringLiteral("valoratraso")}},
            {QStringLiteral("financeiro"), {QStringLiteral("saldoconta")}},
            {QStringLiteral("conta_produtor"), {QStringLiteral("saldo"), QStringLiteral("tiposeg")}},
            {QStringLiteral("fornecedores"), {QStringLiteral("com3")}},
        };
        return colunas.value(tabela.toLower()).contains(coluna, Qt::CaseInsensitive);
    }
    // The columns of the row `c` was loaded from that hold something else now, read with the row's lock
    // inside the caller's transaction, before its write: what other stations wrote since the screen loaded
    // it ("(excluída)" when the row is gone), but for the columns the program rewrites behind the screens.
    // Nothing for an empty `c`.
    static QStringList alteradasDesde(const RegistroCarregado& c) {
        if (c.vazio())
            return {};
        QStringList condicoes;
        for (const QString& chave : c.chaves())
            condicoes << chave + QStringLiteral(" = ?");
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT * FROM ") + c.tabela() + QStringLiteral(" WHERE ") +
                             condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" FOR UPDATE"),
                         c.valoresChave());
        if (!q.next())
            return {QStringLiteral("(excluída)")};
        const QSqlRecord agora = q.record();
        const QSqlRecord& antes = c.linha();
        QStringList diferentes;
        for (int i = 0; i < agora.count(); ++i) {
            const QString coluna = agora.fieldName(i);
            const int j = antes.indexOf(coluna);
            if (j < 0 || reescritaPeloPrograma(c.tabela(), coluna))
                continue;
            if (!MesmoValorLido(antes.value(j), agora.value(i)))
                diferentes << c.tabela() + QLatin1Char('.') + coluna;
        }
        return diferentes;
    }
    // The write `escreve` of a screen that loaded `carregados` some time ago, as its core makes it (the core
    // refuses a row changed since: RegistroAlterado), in a transaction of the bench's own that first reads
    // under the rows' locks what other stations wrote to them since, into `mudou`. `escreve` throws when it
    // writes nothing, so that what comes back was written.
    template <class F>
    auto escreveDaTela(std::initializer_list<const RegistroCarregado*> carregados, QStringList& mudou,
                       F&& escreve) -> std::decay_t<decltype(escreve())> {
        return escreveDaTelaApos([] {}, carregados, mudou, std::forward<F>(escreve));
    }
    // The same for a write whose core takes a lock of the program's (`trava`) before it reads its rows:
    // the bench takes it first too. Read under lock before it, the rows would be held while this station
    // waits for that lock, which another station holds while it waits for those rows, and neither would
    // go on until the server gave up on one.
    template <class T, class F>
    auto escreveDaTelaApos(T&& trava, std::initializer_list<const RegistroCarregado*> carregados,
                           QStringList& mudou, F&& escreve) -> std::decay_t<decltype(escreve())> {
        return RepeteEmConflito([&] {
            Transacao t;
            trava();
            mudou.clear();
            for (const RegistroCarregado* c : carregados)
                mudou << alteradasDesde(*c);
            auto r = escreve();
            t.commit();
            return r;
        });
    }
    // A write of a screen left open that went through over another station's work: the fault the cores'
    // check prevents. Told after the commit, so that the day's reconciliation sees what it left.
    static void recusaEscritaSobreOutra(const QStringList& mudou, const QString& oque) {
        if (!mudou.isEmpty())
            throw Incoerente{oque +
                             QStringLiteral(" gravada sobre o que outra estação escreveu depois de a tela "
                                            "carregar: ") +
                             mudou.join(QStringLiteral(", "))};
    }

    // A note the clerk adds to the observation of a document shown some time ago, within its column.
    QString comNota(const QString& obs, int largura) {
        const QString nota = QStringLiteral("NOTA ") + serie();
        const QString junto = obs.trimmed().isEmpty() ? nota : obs.trimmed() + QLatin1Char(' ') + nota;
        return junto.size() <= largura ? junto : nota;
    }
    // A document opened on a screen and left open; and a note added to a document on a screen that showed
    // it some time ago, saved with the screen's other fields as it loaded them: written only while the
    // document is still as loaded, refused when another station settled, cancelled or changed it since.
    // Written, the row holds the screen's fields with the note (read under the row's lock, before the
    // commit), and the screen goes on showing it as saved.
    void receberNotaTelaAntiga() {
        if (const int cod = documentoAoAcaso("docreceber", m_receberMin, QStringLiteral("BB")))
            if (const std::optional<DocReceber> aberto = LeDocReceber(cod))
                guardaTela(m_telasReceber, *aberto);
        std::optional<DocReceber> d = telaAntiga(m_telasReceber);
        if (!d)
            return;
        d->obs = comNota(d->obs, 150);
        QStringList mudou;
        d->carregado = escreveDaTela({&d->carregado}, mudou, [&] {
            RegistroCarregado gravado = AlteraDocReceber(*d, m_usuario);
            if (!existe(QStringLiteral("SELECT 1 FROM docreceber WHERE cod = ? AND obs = ?"),
                        {d->cod, d->obs}))
                throw Perdido{QStringLiteral("nota gravada sem efeito em docreceber")};
            return gravado;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("nota do documento a receber"));
        guardaTela(m_telasReceber, *d);
    }
    void pagarNotaTelaAntiga() {
        if (const int cod = documentoAoAcaso("docpagar", m_pagarMin, QStringLiteral("DP")))
            if (const std::optional<DocPagar> aberto = LeDocPagar(cod))
                guardaTela(m_telasPagar, *aberto);
        std::optional<DocPagar> d = telaAntiga(m_telasPagar);
        if (!d)
            return;
        d->obs = comNota(d->obs, 120);
        QStringList mudou;
        d->carregado = escreveDaTela({&d->carregado}, mudou, [&] {
            std::optional<RegistroCarregado> gravado = AlteraDocPagar(*d, m_usuario);
            if (!gravado)
                throw Recusa{QStringLiteral("Documento não Localizado")};
            if (!existe(QStringLiteral("SELECT 1 FROM docpagar WHERE cod = ? AND obs = ?"), {d->cod, d->obs}))
                throw Perdido{QStringLiteral("nota gravada sem efeito em docpagar")};
            return *gravado;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("nota do documento a pagar"));
        guardaTela(m_telasPagar, *d);
    }

    // A document typed on the entry screen and saved, numbered by the station ("NR300015" is station 3's
    // 15th number), of the type the other operations settle: kept as the screen shows it after its own
    // save (read back as the screen reads it), to be deleted from that screen some time later. A document
    // another station settled in the meantime is shown settled: a clerk deletes no settled document, so it
    // is not kept.
    void receberLancado() {
        DocReceber d;
        d.cliente = 1 + sorteia(40);
        d.tipo = QStringLiteral("BB");
        d.doc = QStringLiteral("NR%1").arg(m_numero * 100000 + ++m_serie);
        d.emissao = hoje();
        d.vencto = hoje().addDays(sorteia(30) - 15);
        d.valor = Dinheiro::centavos(10000 + sorteia(90000));
        d.liquido = d.valor;
        const int cod = InsereDocReceber(d, m_sessao.filial(), m_usuario);
        const std::optional<DocReceber> lido = LeDocReceber(cod);
        if (!lido || lido->doc != d.doc)
            throw Perdido{QStringLiteral("documento a receber lançado sem a linha em docreceber")};
        if (!lido->pgto.isValid())
            guardaLancado(m_lancadosReceber, *lido);
    }
    void pagarLancado() {
        DocPagar d;
        d.fornecedor = 5001 + sorteia(50);
        d.tipo = QStringLiteral("DP");
        d.doc = QStringLiteral("NP%1").arg(m_numero * 100000 + ++m_serie);
        d.emissao = hoje();
        d.vencto = hoje().addDays(sorteia(30) - 15);
        d.valor = Dinheiro::centavos(5000 + sorteia(70000));
        const int cod = InsereDocPagar(d, m_sessao.filial(), m_usuario);
        const std::optional<DocPagar> lido = LeDocPagar(cod);
        if (!lido || lido->doc != d.doc)
            throw Perdido{QStringLiteral("documento a pagar lançado sem a linha em docpagar")};
        if (!lido->baixado())
            guardaLancado(m_lancadosPagar, *lido);
    }
    template <class D> void guardaLancado(QList<D>& lancados, const D& d) {
        lancados.append(d);
        if (lancados.size() > 60)
            lancados.removeFirst();
    }
    // A document this station typed, deleted from the screen that has shown it since its save: refused when
    // another station settled or changed it meanwhile. Each deletion is written down ("EXCLUIDO <table>
    // <key> <owner> <number>") for the reconciliation: a deleted document leaves no settlement movement
    // standing and no remainder without it.
    void receberExcluido() {
        const std::optional<DocReceber> d = telaAntiga(m_lancadosReceber);
        if (!d)
            return receberLancado();
        QStringList mudou;
        escreveDaTela({&d->carregado}, mudou, [&] {
            ExcluiDocReceber(*d, QStringLiteral("EXCLUSAO BENCH"), m_usuario);
            return true;
        });
        saida() << "EXCLUIDO\tdocreceber\t" << d->cod << '\t' << d->cliente.value_or(0) << '\t' << d->doc
                << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão do documento a receber"));
        if (existe(QStringLiteral("SELECT 1 FROM docreceber WHERE cod = ?"), {d->cod}))
            throw Perdido{QStringLiteral("documento a receber excluído ainda em docreceber")};
    }
    void pagarExcluido() {
        const std::optional<DocPagar> d = telaAntiga(m_lancadosPagar);
        if (!d)
            return pagarLancado();
        QStringList mudou;
        escreveDaTela({&d->carregado}, mudou, [&] {
            ExcluiDocPagar(*d, QStringLiteral("EXCLUSAO BENCH"), m_usuario);
            return true;
        });
        saida() << "EXCLUIDO\tdocpagar\t" << d->cod << '\t' << d->fornecedor.value_or(0) << '\t' << d->doc
                << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão do documento a pagar"));
        if (existe(QStringLiteral("SELECT 1 FROM docpagar WHERE cod = ?"), {d->cod}))
            throw Perdido{QStringLiteral("documento a pagar excluído ainda em docpagar")};
    }

    // A proposal of the day (of any station) of type `tipo`, from a point of the day's keys drawn at
    // random; 0 when there is none yet.
    int propostaDoDia(const QString& tipo) {
        const qlonglong maximo = Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM seguros")).toLongLong();
        if (maximo <= m_segurosMin)
            return 0;
        const qlonglong de = m_segurosMin + 1 + qlonglong(m_sorte.bounded(quint64(maximo - m_segurosMin)));
        const QString sql = QStringLiteral(
            "SELECT codigo FROM seguros WHERE codigo >= ? AND tipo = ? ORDER BY codigo LIMIT 1");
        return Sql::inteiro(sql, {de, tipo})
            .value_or(Sql::inteiro(sql, {m_segurosMin + 1, tipo}).value_or(0));
    }
    // A proposal of any station opened on its screen (as the screen loads it) and left open; and one opened
    // some time ago saved now with a change: written only while the proposal and its holder are still as
    // the screen loaded them. Written, the screen goes on showing it as saved.
    void pmeTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("01")))
            if (const std::optional<PropostaPme> p = CarregaPropostaPme(codigo))
                guardaTela(m_telasPme, *p);
        std::optional<PropostaPme> p = telaAntiga(m_telasPme);
        if (!p)
            return;
        p->vlrParcelas = Dinheiro::centavos(qint64(500 + sorteia(1000)) * 100);
        // Half the time the commissioned value too (Vlr Comis.), which an anticipation takes.
        if (sorteia(2) == 0)
            p->vlrComissionado = Dinheiro::centavos(qint64(1000 + sorteia(5000)) * 100);
        QStringList mudou;
        const ResultadoGravacaoPme r = escreveDaTela({&p->carregada, &p->seguradoCarregado}, mudou, [&] {
            const ResultadoGravacaoPme r = GravaPropostaPme(*p, ModoGravacaoPme::Alteracao, m_sessao);
            if (!r.gravado)
                throw Recusa{r.mensagem};
            if (!existe(
                    QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND ROUND(vlrparcelas * 100) = ?"),
                    {p->codigo, qlonglong(p->vlrParcelas->emCentavos())}))
                throw Perdido{QStringLiteral("alteração da proposta de tela antiga sem efeito em seguros")};
            return r;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("proposta empresarial de tela antiga"));
        p->carregada = r.carregada;
        p->seguradoCarregado = r.seguradoCarregado;
        guardaTela(m_telasPme, *p);
    }
    void indTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("02")))
            if (const std::optional<PropostaInd> p = CarregaPropostaInd(codigo))
                guardaTela(m_telasInd, *p);
        std::optional<PropostaInd> p = telaAntiga(m_telasInd);
        if (!p)
            return;
        const qint64 valor = 50000 + sorteia(100000);
        p->valor = valorTexto(valor);
        QStringList mudou;
        const ResultadoGravacaoInd r = escreveDaTela({&p->carregada, &p->seguradoCarregado}, mudou, [&] {
            const ResultadoGravacaoInd r = GravaPropostaInd(*p, ModoGravacaoInd::Alteracao, m_sessao);
            if (!r.gravado)
                throw Recusa{r.mensagem};
            if (!existe(QStringLiteral(
                            "SELECT 1 FROM seguros WHERE codigo = ? AND ROUND(vlrcomissionado * 100) = ?"),
                        {p->codigo, valor}))
                throw Perdido{QStringLiteral("alteração da proposta de tela antiga sem efeito em seguros")};
            return r;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("proposta individual de tela antiga"));
        p->carregada = r.carregada;
        p->seguradoCarregado = r.seguradoCarregado;
        guardaTela(m_telasInd, *p);
    }
    void seguroAutoTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("03")))
            if (const std::optional<SeguroFeito> s = seguroDaLista(codigo))
                guardaTela(m_telasAuto, *s);
        std::optional<SeguroFeito> s = telaAntiga(m_telasAuto);
        if (!s)
            return;
        s->painel.endosso = QStringLiteral("EN") + serie();
        QStringList mudou;
        escreveDaTela({&s->carregado.linha}, mudou, [&] {
            const int codigo = gravaSeguro(s->painel, false, s->carregado);
            if (!existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? AND endosso = ?"),
                        {codigo, s->painel.endosso}))
                throw Perdido{QStringLiteral("alteração do seguro de tela antiga sem efeito em seguros")};
            return codigo;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("seguro auto de tela antiga"));
        s->carregado.linha = linhaDaLista(s->carregado.codigo);
        guardaTela(m_telasAuto, *s);
    }
    // One of this station's company proposals deleted from its screen, which shows it as this station last
    // saved it (some time ago): refused when another station changed it since, or by the guard of a
    // received installment. Deleted, the station forgets it: its later operations leave it alone.
    void pmeExclui() {
        if (m_pme.isEmpty())
            return pmeNova();
        const int i = sorteia(m_pme.size());
        const PropostaPme p = m_pme.at(i);
        QStringList mudou;
        SituacaoExclusaoPme s;
        try {
            s = escreveDaTela({&p.carregada}, mudou,
                              [&] { return ExcluiPropostaPme(p.codigo, m_sessao, p.carregada); });
        } catch (const RegistroAlterado&) {
            consultaPmeDeNovo(i);
            throw;
        }
        if (s == SituacaoExclusaoPme::ParcelaRecebida)
            throw Recusa{QStringLiteral("Cliente com Proposta/Apólice já Paga")};
        if (s == SituacaoExclusaoPme::SemRegistro)
            throw Perdido{QStringLiteral("proposta da estação sumiu de seguros")};
        m_pme.removeAt(i);
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão da proposta empresarial"));
        if (existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ?"), {p.codigo}))
            throw Perdido{QStringLiteral("proposta excluída ainda em seguros")};
    }

    // Cadastro PME's "Antecipar Comissão" on a company proposal of any station opened some time ago: the
    // seller's commission credited ahead, written only while the columns the entry takes (the commissioned
    // value among them, which other stations change) are still as the screen loaded them; refused
    // otherwise ("... foi alterada em outra estação"), or when the contract has its entry already ("...
    // já tem lançamento na conta do produtor"). Written, the entry carries the value the screen showed (an
    // entry of another amount is unexplained), and so does a write that went through over a change.
    void antecipacaoPmeTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("01")))
            if (const std::optional<PropostaPme> p = CarregaPropostaPme(codigo))
                guardaTela(m_telasAntecipacao, *p);
        const std::optional<PropostaPme> p = telaAntiga(m_telasAntecipacao);
        if (!p)
            return;
        // The columns the anticipation takes from the proposal, and compares.
        const RegistroCarregado tomadas = p->carregada.soColunas(
            {QStringLiteral("segurado"), QStringLiteral("seguradora"), QStringLiteral("vendedor"),
             QStringLiteral("com1"), QStringLiteral("vlrcomissionado"), QStringLiteral("proposta"),
             QStringLiteral("apolice"), QStringLiteral("status_prop"), QStringLiteral("tipo")});
        const qlonglong mostrado =
            std::llround(p->carregada.valor(QStringLiteral("vlrcomissionado")).toDouble() * 100);
        QStringList mudou;
        const qlonglong escrito = escreveDaTela({&tomadas}, mudou, [&] {
            if (!AntecipaComissaoPme(p->codigo, m_sessao, p->carregada))
                throw Recusa{QStringLiteral("proposta que não permite antecipação")};
            const QVariant c = Sql::valor(
                QStringLiteral("SELECT ROUND(credito * 100) FROM conta_produtor WHERE producao = ? AND "
                               "historico = ?"),
                {p->codigo, HistoricoConta::AntecipacaoPme});
            if (c.isNull())
                throw Perdido{QStringLiteral("antecipação sem o lançamento na conta do produtor")};
            return c.toLongLong();
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("antecipação da comissão da proposta empresarial"));
        if (escrito != mostrado)
            throw Incoerente{
                QStringLiteral("antecipação de %1 onde a tela mostrava %2")
                    .arg(Dinheiro::centavos(escrito).formata(), Dinheiro::centavos(mostrado).formata())};
    }

    // A titular added to a company proposal of any station from a screen opened on it some time ago, while
    // stations delete their own proposals: a proposal deleted since is refused ("Seguro N não cadastrado:
    // foi excluído em outra estação."), nothing written. Written, the proposal is still there, read with a
    // locking read in the write's own transaction (a link written for a deleted proposal is unexplained).
    void titularTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("01"))) {
            m_contratosAbertos.append(codigo);
            if (m_contratosAbertos.size() > 40)
                m_contratosAbertos.removeFirst();
        }
        if (m_contratosAbertos.size() < 10)
            return;
        const int contrato = m_contratosAbertos.takeAt(sorteia(int(m_contratosAbertos.size()) / 2));
        const PessoaVida v = pessoaDaJanela(daJanela(kCpfs));
        QStringList mudou;
        escreveDaTela({}, mudou, [&] {
            const ResultadoVida r =
                GravaTitularPme(contrato, v, VinculoVida{QStringLiteral("NÃO"), QString()}, true, m_sessao);
            if (!r.gravado())
                throw Recusa{r.recusa};
            if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros WHERE codigo = ? LOCK IN SHARE MODE"),
                             {contrato}))
                mudou << QStringLiteral("seguros (excluída)");
            return true;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("titular da proposta empresarial"));
    }

    // --- Auto clients of a station's own, the vehicles written for them, and their deletion ---
    // A client registered on the auto line's clients registry (a number of the station's own), kept as the
    // screen shows it since the save.
    void clienteAutoNovo() {
        ClientesAuto::Cliente c = clienteAuto(0);
        c.cnpjCpf = cpfNovo(m_numero, ++m_serie);
        c.nome = QStringLiteral("CLIENTE AUTO NOVO %1-%2").arg(m_numero).arg(m_serie);
        int codigo = 0;
        if (ClientesAuto::InsereClienteAuto(c, m_usuario, &codigo) != ClientesAuto::Gravacao::Gravado)
            throw Recusa{ClientesAuto::MsgErroAtualizar};
        c.codigo = codigo;
        c.carregado = CarregaRegistro(QStringLiteral("seguros_clientes"), QStringLiteral("codigo"), codigo);
        if (c.carregado.vazio())
            throw Perdido{QStringLiteral("cliente auto novo sem a linha em seguros_clientes")};
        m_clientesAuto << c;
        if (m_clientesAuto.size() > 20)
            m_clientesAuto.removeFirst();
    }
    // One of them deleted from its screen some time later, while other stations write vehicles for it from
    // pick lists read before: its vehicles stay (as the program keeps them); those it has, read in the
    // delete's transaction after the client's lock (which a vehicle's write holds shared), are written
    // down ("CLIENTEAUTOEXCLUIDO <client> <vehicles>"): a vehicle written after the delete is unexplained.
    void clienteAutoExcluido() {
        if (m_clientesAuto.size() < 4)
            return clienteAutoNovo();
        const ClientesAuto::Cliente c = m_clientesAuto.takeAt(sorteia(int(m_clientesAuto.size())));
        QThread::msleep(ulong(sorteia(300)));
        QStringList mudou;
        const int veiculos = escreveDaTela({&c.carregado}, mudou, [&] {
            if (!ClientesAuto::ExcluiClienteAuto(c, m_usuario))
                throw Recusa{QStringLiteral("Cliente com Movimentação")};
            return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ? "
                                             "LOCK IN SHARE MODE"),
                              {c.codigo})
                .toInt();
        });
        saida() << "CLIENTEAUTOEXCLUIDO\t" << c.codigo << '\t' << veiculos << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão do cliente auto"));
    }
    // A vehicle written on the client's vehicles tab for a new auto client of any station picked from a
    // list read some time ago (read again now and then): a client deleted since is refused ("Cliente N não
    // cadastrado: foi excluído em outra estação."), nothing written. Written, the client is still there,
    // read with a locking read in the write's own transaction (a vehicle written for a deleted client is
    // unexplained).
    void veiculoTelaAntiga() {
        if (m_listaClientesAuto.isEmpty() || sorteia(3) == 0)
            m_listaClientesAuto = Sql::codigos(
                QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome LIKE 'CLIENTE AUTO NOVO %' "
                               "ORDER BY codigo DESC LIMIT 10"));
        if (m_listaClientesAuto.isEmpty())
            return clienteAutoNovo();
        const int cliente = m_listaClientesAuto.at(sorteia(int(m_listaClientesAuto.size())));
        ClientesAuto::Veiculo v;
        v.cliente = cliente;
        v.apolice = QStringLiteral("VB") + serie();
        v.placa = QStringLiteral("BCH%1").arg(1000 + sorteia(9000));
        v.chassi = QStringLiteral("9BWBENCH%1").arg(v.apolice);
        v.modelo = QStringLiteral("GOL 1.0");
        v.franquia = Dinheiro::centavos(250000);
        v.inicio = hoje();
        v.termino = hoje().addYears(1);
        v.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        v.seguradora = 3;
        QStringList mudou;
        escreveDaTela({}, mudou, [&] {
            if (!ClientesAuto::InsereVeiculo(v, m_usuario))
                throw Recusa{ClientesAuto::MsgApoliceCadastrada};
            if (!Sql::existe(
                    QStringLiteral("SELECT 1 FROM seguros_clientes WHERE codigo = ? LOCK IN SHARE MODE"),
                    {cliente}))
                mudou << QStringLiteral("seguros_clientes (excluída)");
            return true;
        });
        recusaEscritaSobreOutra(mudou, QStringLiteral("veículo do cliente auto"));
    }

    // --- Commission installments settled or anticipated by hand, on the statements' own policies ---
    void parcelaManual() {
        const int i = 1 + sorteia(kArquivos * kApolicesPorArquivo);
        const int parcela = 1 + sorteia(kParcelas);
        const std::optional<int> seguro =
            Sql::inteiro(QStringLiteral("SELECT codigo FROM seguros WHERE apolice = ? AND seguradora = 2"),
                         {apoliceExtrato(i)});
        if (!seguro)
            throw Perdido{QStringLiteral("apólice do extrato sem a linha em seguros")};
        BaixaManual b;
        b.seguro = *seguro;
        b.parcela = QString::number(parcela);
        b.valor = valorTexto(10000 + i * 7 + parcela);
        b.conta = kConta;
        b.pagto = hoje();
        b.fatura = QStringLiteral("MQ") + serie();
        b.operador = m_usuario;
        const bool antecipa = sorteia(3) == 0;
        const TravasDaEstacao trava({TravasDaEstacao::daEstacao(m_numero)});
        if (antecipa)
            AntecipaComissao(b, false);
        else
            BaixaParcelaManual(b);
        if (!existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE producao = ? AND parcelas = ? AND "
                                   "(historico LIKE 'Pgto Com. Parc.%' OR historico LIKE 'Antecipação Com. "
                                   "Parc.%') AND %1")
                        .arg(QLatin1String(kNaoPagamentoF12)),
                    {*seguro, parcela}))
            throw Perdido{QStringLiteral("parcela manual sem o crédito do produtor (conta_produtor)")};
        if (!antecipa && !existe(QStringLiteral("SELECT 1 FROM docreceber WHERE cliente = 2 AND nf = ? AND "
                                                "parc = ? AND pgto IS NOT NULL"),
                                 {apoliceExtrato(i), parcela}))
            throw Perdido{QStringLiteral("parcela manual não baixada (docreceber)")};
    }

    // The cancellation of a commission installment's settlement, which posted no cash movement: the first
    // installment of one of this station's company proposals, written settled with its installments, or
    // an installment of the statements' policies, settled by a statement or by hand (and settled again by
    // the next import of its statement). Nothing settled where it looked: nothing to do.
    void parcelaCancelada() {
        std::optional<int> cod;
        std::optional<TravasDaEstacao> travas;
        QList<const PropostaPme*> comParcelas;
        for (const PropostaPme& p : m_pme)
            if (!p.apolice.isEmpty())
                comParcelas << &p;
        if (!comParcelas.isEmpty() && sorteia(2) == 0) {
            cod = Sql::inteiro(QStringLiteral("SELECT cod FROM docreceber WHERE cliente = 2 AND doc = ? AND "
                                              "parc = 1 AND pgto IS NOT NULL"),
                               {comParcelas.at(sorteia(int(comParcelas.size())))->proposta});
        } else {
            travas.emplace(TravasDaEstacao::deTodas());
            const bool humana = sorteia(3) == 0;
            const int i = 1 + sorteia((humana ? kArquivosHumana : kArquivos) * kApolicesPorArquivo);
            cod = Sql::inteiro(QStringLiteral("SELECT cod FROM docreceber WHERE cliente = ? AND nf = ? AND "
                                              "parc = ? AND pgto IS NOT NULL ORDER BY cod LIMIT 1"),
                               {humana ? kSeguradoraHumana : 2, humana ? apoliceHumana(i) : apoliceExtrato(i),
                                1 + sorteia(humana ? 3 : kParcelas)});
        }
        if (cod)
            cancelaBaixa(TabelaDocumento::Receber, *cod);
    }

    // --- A producer's advance, paid in cash or by transfer, on one of the days the payment run pays or
    // on a day a station's run is undone ---
    void adiantamento() {
        const QDate data = sorteia(3) == 0 ? diaDesfeito(1 + sorteia(20)) : diaDePagamento();
        adiantamentoDe(kPrimeiroVendedor + sorteia(kVendedores), data);
    }
    // The advance typed on the producer account screen for producer `vendedor` on `data`. Written, it is
    // written down ("ADIANTAMENTO <entry> <account> <centavos>"): the reconciliation finds its entry and its
    // movement as they were written, whatever was undone or changed on that day since.
    void adiantamentoDe(int vendedor, const QDate& data) {
        EntradaContaProdutor e;
        e.data = data;
        e.vendedor = vendedor;
        e.nomeSegurado = QStringLiteral("N/I");
        e.valor = Dinheiro::centavos(1000 + sorteia(30000)).formata();
        e.historico = QStringLiteral("ADIANTAMENTO BENCH");
        e.credito = false;
        const bool transferencia = sorteia(2) == 0;
        e.pagamento = transferencia ? QStringLiteral("TRANSFERÊNCIA") : QStringLiteral("DINHEIRO");
        e.conta = transferencia ? kContaPagamento : QString();
        const int codigo = GravaLancamentoConta(e, m_usuario);
        dinheiro(transferencia ? kContaPagamento : QStringLiteral("CX"), Dinheiro(),
                 *Dinheiro::deTexto(e.valor));
        saida() << "ADIANTAMENTO\t" << codigo << '\t'
                << (transferencia ? kContaPagamento : QStringLiteral("CX")) << '\t'
                << Dinheiro::deTexto(e.valor)->emCentavos() << '\n';
        if (!existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ? AND vendedor = ?"),
                    {codigo, e.vendedor}))
            throw Perdido{QStringLiteral("adiantamento sem o débito do produtor (conta_produtor)")};
        // A producer deleted meanwhile (by another station, from its registry screen) would have left the
        // entry naming no producer.
        if (!existe(QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ?"), {e.vendedor}))
            throw Incoerente{QStringLiteral("adiantamento gravado para um produtor excluído")};
        if (!existe(
                QStringLiteral("SELECT 1 FROM financeiro F JOIN fornecedores P ON P.codigo = ? WHERE "
                               "F.conta = ? AND F.data = ? AND F.doc = ? AND F.historico = CONCAT(?, P.nome) "
                               "AND ROUND(F.debito * 100) = ?"),
                {e.vendedor, transferencia ? kContaPagamento : QStringLiteral("CX"), e.data,
                 DocumentoDaData(e.data), HistoricoMovimento::VlrRefPagto,
                 qlonglong(Dinheiro::deTexto(e.valor)->emCentavos())}))
            throw Perdido{QStringLiteral("adiantamento sem o movimento do banco ou do caixa (financeiro)")};
    }
    // One of the last days of the month so far: the payment run pays on them too.
    QDate diaDePagamento() { return hoje().addDays(-sorteia(std::min(7, hoje().day()))); }

    // --- Conta do Vendedor: F12 pays a credit of a list read some time before ---
    // A producer's account listed for the month on a screen left open (its credits kept as listed, paid
    // or not), and F12 on a credit of a list read some time ago: most of the time the first credit it
    // shows unpaid, as a clerk pays from the top, now and then another unpaid one, and once in a while one
    // it shows paid. Another station may have paid the credit since the list was read: the payment is
    // refused ("... foi alterado em outra estação"), as one the list showed paid is ("... já está pago"),
    // and nothing is written. Written, the debit carries the credit's amount and its key names it; a
    // payment of a credit paid already is unexplained, and each payment is written down ("CREDITOPAGO
    // <credit> <debit>") for the reconciliation, which finds no credit paid twice.
    void creditoPagoListaAntiga() {
        FiltroConta f;
        f.inicio = QDate(hoje().year(), hoje().month(), 1);
        f.fim = hoje();
        f.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        QList<QVariantMap> creditos;
        for (const QVariantMap& l : ListaConta(f).linhas)
            if (Dinheiro::deColuna(l.value(QStringLiteral("credito"))) > Dinheiro())
                creditos << l;
        if (!creditos.isEmpty()) {
            m_listasConta.append(creditos);
            if (m_listasConta.size() > 12)
                m_listasConta.removeFirst();
        }
        if (m_listasConta.size() < 4)
            return;
        const int i = sorteia(int(m_listasConta.size()) / 2);
        QList<QVariantMap>& lista = m_listasConta[i];
        QList<int> pagos, livres;
        for (int k = 0; k < lista.size(); ++k)
            (lista.at(k).value(QStringLiteral("pagopor")).isNull() ? livres : pagos) << k;
        int escolhido = -1;
        if (!pagos.isEmpty() && (livres.isEmpty() || sorteia(8) == 0))
            escolhido = pagos.at(sorteia(int(pagos.size())));
        else if (!livres.isEmpty())
            escolhido = livres.at(sorteia(3) == 0 ? sorteia(int(livres.size())) : 0);
        const QVariantMap l = lista.takeAt(escolhido);
        if (lista.isEmpty())
            m_listasConta.removeAt(i);
        pagaCredito(l);
    }
    // The date F12 is given: today, now and then a day or some days after (after the period of every
    // payment run, which ends today at the latest).
    QDate dataDoF12() { return sorteia(3) == 0 ? hoje().addDays(1 + sorteia(5)) : hoje(); }
    void pagaCredito(const QVariantMap& l) {
        const int codigo = l.value(QStringLiteral("codigo")).toInt();
        const qlonglong centavos = Dinheiro::deColuna(l.value(QStringLiteral("credito"))).emCentavos();
        const RegistroCarregado carregado = LancamentoContaCarregado(l);
        // F12 takes the producer's payment lock before it reads the credit, as the payment run's posting
        // does (an entry keeps its producer).
        const std::optional<int> vendedor =
            Sql::inteiro(QStringLiteral("SELECT vendedor FROM conta_produtor WHERE codigo = ?"), {codigo});
        QStringList mudou;
        const auto trava = [&] {
            if (vendedor)
                TravaPagamentoDoProdutor(*vendedor);
        };
        const int debito = escreveDaTelaApos(trava, {&carregado}, mudou, [&] {
            // Paying changes no column of the credit: its payment key, read under the credit's lock (which
            // every payment takes after the producer's payment lock) as the stations committed it, is what
            // another station's payment since the list was read left, or the payment the list showed.
            if (const std::optional<int> pago = Sql::inteiro(
                    QStringLiteral("SELECT debito FROM pagamento_credito WHERE credito = ? FOR UPDATE"),
                    {codigo}))
                mudou << QStringLiteral("pagamento_credito (pago pelo débito %1)").arg(*pago);
            if (!PagaCreditoConta(codigo, carregado, dataDoF12().toString(QStringLiteral("dd/MM/yyyy")),
                                  m_usuario))
                throw Perdido{QStringLiteral("F12 num crédito da lista: nada pago")};
            const std::optional<int> d = DebitoQuePagouCredito(codigo);
            if (!d || !existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ? AND "
                                             "ROUND(debito * 100) = ?"),
                              {*d, centavos}))
                throw Perdido{QStringLiteral("crédito pago (F12) sem o débito do seu valor e a sua chave "
                                             "(pagamento_credito)")};
            return *d;
        });
        saida() << "CREDITOPAGO\t" << codigo << '\t' << debito << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("pagamento (F12) do crédito"));
    }

    // --- Conta do Vendedor: Excluir on a credit of a list read some time before ---
    // A credit typed by hand on the producer account ("CRÉDITO BENCH", dated the first day of the month so
    // that the lists show it at their top, where F12 pays first), and the account listed for the month on a
    // screen left open (the list, or now and then the raw grid of every entry of the producer): its hand
    // credits unpaid as listed. Excluir on one of them from a list read some time ago: another station may
    // have paid it with F12 since; the delete is then refused ("... foi alterado em outra estação"), nothing
    // written, and a delete that went through over the payment is unexplained (the payment key read under
    // the credit's lock, as F12 locks it). Each deletion is written down ("CREDITOEXCLUIDO <credit>"): the
    // reconciliation finds the credit gone, no payment key naming it and no debit of F12 left of it.
    void creditoBench(int vendedor) {
        EntradaContaProdutor e;
        e.data = QDate(hoje().year(), hoje().month(), 1);
        e.vendedor = vendedor;
        e.seguradora = 2;
        e.nomeSegurado = QStringLiteral("N/I");
        e.valor = Dinheiro::centavos(1000 + sorteia(30000)).formata();
        e.historico = kCreditoBench;
        e.credito = true;
        const int codigo = GravaLancamentoConta(e, m_usuario);
        if (!existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ? AND vendedor = ?"),
                    {codigo, vendedor}))
            throw Perdido{QStringLiteral("crédito digitado sem a linha em conta_produtor")};
    }
    void creditoExcluidoListaAntiga() {
        const int vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        if (sorteia(2) == 0)
            creditoBench(vendedor);
        const bool bruto = sorteia(3) == 0;
        QList<QVariantMap> linhas;
        if (bruto) {
            linhas = LancamentosDoProdutor(vendedor);
        } else {
            FiltroConta f;
            f.inicio = QDate(hoje().year(), hoje().month(), 1);
            f.fim = hoje();
            f.vendedor = vendedor;
            linhas = ListaConta(f).linhas;
        }
        QList<QVariantMap> creditos;
        for (const QVariantMap& l : linhas)
            if (l.value(QStringLiteral("historico")).toString() == kCreditoBench &&
                Dinheiro::deColuna(l.value(QStringLiteral("credito"))) > Dinheiro() &&
                l.value(QStringLiteral("pagopor")).isNull())
                creditos << l;
        if (!creditos.isEmpty()) {
            m_listasExclusao.append({bruto, creditos});
            if (m_listasExclusao.size() > 12)
                m_listasExclusao.removeFirst();
        }
        if (m_listasExclusao.size() < 4)
            return;
        const int i = sorteia(int(m_listasExclusao.size()) / 2);
        ListaExclusao& lista = m_listasExclusao[i];
        const bool daGrade = lista.bruto;
        const QVariantMap l = lista.creditos.takeAt(sorteia(int(lista.creditos.size())));
        if (lista.creditos.isEmpty())
            m_listasExclusao.removeAt(i);
        const int codigo = l.value(QStringLiteral("codigo")).toInt();
        const RegistroCarregado carregado = LancamentoContaCarregado(l);
        QStringList mudou;
        escreveDaTela({&carregado}, mudou, [&] {
            if (const std::optional<int> pago = Sql::inteiro(
                    QStringLiteral("SELECT debito FROM pagamento_credito WHERE credito = ? FOR UPDATE"),
                    {codigo}))
                mudou << QStringLiteral("pagamento_credito (pago pelo débito %1)").arg(*pago);
            const bool excluido = daGrade ? ExcluiLancamentoBruto(codigo, carregado, m_usuario)
                                          : ExcluiLancamentoConta(codigo, carregado, m_usuario);
            if (!excluido)
                throw Perdido{QStringLiteral("Excluir num crédito da lista: nada excluído")};
            return true;
        });
        saida() << "CREDITOEXCLUIDO\t" << codigo << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão do crédito"));
        if (existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ?"), {codigo}))
            throw Perdido{QStringLiteral("crédito excluído ainda em conta_produtor")};
    }

    // --- Call Center › Gerar Comissão for the month, and F12 on its credits between runs ---
    // The month's run for the head office (lines A to D), as the screen makes it: another station's run
    // holding the scratch table refuses it ("Outra estação está gerando um relatório..."). A credit of an
    // earlier run paid since is told on the screen, not refused. Each run is written down ("CALLCENTER
    // <credits written> <paid credits told>"); the reconciliation closes the month with one run more and
    // finds every seller's run credits adding up to the month's commission at its rate.
    void comissaoCallCenter() {
        const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(parametrosCallCenter(hoje(), m_usuario));
        if (r.ocupado)
            throw Recusa{ErroTravaCurvaAbc::mensagem()};
        saida() << "CALLCENTER\t" << r.creditos << '\t' << r.pagos.size() << '\n';
    }
    // A seller's account listed for the month, and F12 on a call-center credit it shows unpaid: most of the
    // time from the list just read, now and then from one read some time ago (a screen left open). A run
    // since may have replaced the credit (refused, "... foi excluído em outra estação"), or another station
    // paid it. Paid as pagaCredito pays a credit.
    void creditoCallCenterPago() {
        const QDate inicio(hoje().year(), hoje().month(), 1);
        QStringList historicos;
        for (const QChar linha : LinhasComissaoCallCenter(1))
            historicos << HistoricoComissaoCallCenter(linha, inicio);
        FiltroConta f;
        f.inicio = inicio;
        f.fim = hoje();
        f.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        QList<QVariantMap> creditos;
        for (const QVariantMap& l : ListaConta(f).linhas)
            if (historicos.contains(l.value(QStringLiteral("historico")).toString().trimmed()) &&
                Dinheiro::deColuna(l.value(QStringLiteral("credito"))) > Dinheiro() &&
                l.value(QStringLiteral("pagopor")).isNull())
                creditos << l;
        // Most of the time the clerk pays the first one at once, from the list just read.
        if (!creditos.isEmpty() && sorteia(3) != 0)
            return pagaCredito(creditos.first());
        if (!creditos.isEmpty()) {
            m_listasCallCenter.append(creditos);
            if (m_listasCallCenter.size() > 12)
                m_listasCallCenter.removeFirst();
        }
        if (m_listasCallCenter.size() < 3)
            return;
        const int i = sorteia(int(m_listasCallCenter.size()) / 2);
        QList<QVariantMap>& lista = m_listasCallCenter[i];
        const QVariantMap l = lista.takeAt(sorteia(int(lista.size())));
        if (lista.isEmpty())
            m_listasCallCenter.removeAt(i);
        pagaCredito(l);
    }

    // --- Seguros Auto/RE: "Antecipar Comissão" from screens left open, while stations change policies ---
    // A policy of the day opened on the auto-line screen and saved with another premium, commission rate
    // or producer, as a clerk corrects what was typed.
    void seguroAutoCorrigido() {
        const int codigo = propostaDoDia(QStringLiteral("03"));
        if (!codigo)
            return seguroAutoNovo();
        std::optional<SeguroFeito> s = seguroDaLista(codigo);
        if (!s)
            return;
        SeguroAuto::Painel& p = s->painel;
        switch (sorteia(3)) {
        case 0: {
            const qint64 premio = 100000 + sorteia(300000) * 4;
            p.premio = valorTexto(premio);
            p.vlrParcelas = valorTexto(premio / 4);
            break;
        }
        case 1:
            p.comissao = sorteia(2) == 0 ? QStringLiteral("15,00") : QStringLiteral("25,00");
            break;
        default:
            p.produtor = QStringLiteral("VEND%1").arg(kPrimeiroVendedor + sorteia(kVendedores));
            break;
        }
        gravaSeguro(p, false, s->carregado);
    }
    // "Antecipar Comissão" on a policy of any station opened some time ago: the producer's commission
    // credited ahead from the policy as the screen shows it. What it credits is computed from the premium,
    // rates, producer and status the screen loaded: written only while the stored policy still holds them,
    // refused otherwise ("... foi alterado em outra estação"). A policy anticipated already writes nothing
    // (counted as such). Each anticipation that wrote is written down ("ANTECIPACAOAUTO <policy> <1 when
    // the stored policy had changed since the screen loaded it> <the columns>"), and one that went through
    // over a change is unexplained.
    void antecipacaoAutoTelaAntiga() {
        if (const int codigo = propostaDoDia(QStringLiteral("03")))
            if (const std::optional<SeguroFeito> lido = seguroDaLista(codigo))
                guardaTela(m_telasAntecipacaoAuto, *lido);
        const std::optional<SeguroFeito> s = telaAntiga(m_telasAntecipacaoAuto);
        if (!s)
            return;
        const SeguroAuto::Painel& p = s->painel;
        if (SeguroAuto::StatusCanceladoOuDeclinado(p.status))
            throw Recusa{QStringLiteral("Proposta Cancelada ou Declinada")};
        SeguroAuto::Antecipacao a;
        a.codigo = s->carregado.codigo;
        a.seguradora = s->carregado.seguradora;
        a.vendedor = s->carregado.vendedor;
        a.produto = s->carregado.linha.valor(QStringLiteral("produto")).toInt();
        a.segurado = p.segurado.trimmed().toInt();
        a.produtoNome = p.produto.trimmed();
        a.produtor = p.produtor.trimmed();
        a.nomeSegurado = s->carregado.nomeSegurado;
        a.proposta = p.proposta.trimmed();
        a.apolice = p.apolice.trimmed();
        a.comissao = p.comissao;
        a.desconto = p.desconto;
        a.premio = p.premio;
        a.parcelas = p.parcelas;
        a.rede = p.rede;
        a.mercado = p.mercado;
        a.carregado = s->carregado.linha;
        if (const std::optional<QString> erro = SeguroAuto::ValidaAntecipacao(a))
            throw Recusa{*erro};
        // What the credit is computed from, as the screen loaded it.
        const RegistroCarregado tomadas = s->carregado.linha.soColunas(
            {QStringLiteral("vlrcomissionado"), QStringLiteral("comA"), QStringLiteral("descA"),
             QStringLiteral("parcA"), QStringLiteral("redeA"), QStringLiteral("mercadoA"),
             QStringLiteral("vendedor"), QStringLiteral("seguradora"), QStringLiteral("produto"),
             QStringLiteral("segurado"), QStringLiteral("status_prop")});
        QStringList mudou;
        escreveDaTela({&tomadas}, mudou, [&] {
            QString aviso;
            if (SeguroAuto::AntecipaComissao(a, m_usuario, m_sessao.filial(), hoje(), &aviso) == 0)
                throw Recusa{QStringLiteral("antecipação já lançada: nada escrito")};
            return true;
        });
        saida() << "ANTECIPACAOAUTO\t" << a.codigo << '\t' << int(!mudou.isEmpty()) << '\t'
                << mudou.join(QStringLiteral(", ")) << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("antecipação da comissão do seguro auto"));
    }

    // --- Conta do Vendedor's "Atualizar vendedores", while stations delete producers with their entries ---
    // An RE policy that came in without its seller (as an import leaves it: an auto policy of the day
    // copied, with no seller and a number of its own), and the credit of a new producer of this station
    // typed on the producer account naming its insurer and number: "Atualizar vendedores" gives the
    // policy that producer. Written down ("SEMVENDEDOR <policy> <producer>").
    void propostaSemVendedor() {
        const int origem = propostaDoDia(QStringLiteral("03"));
        if (!origem)
            return seguroAutoNovo();
        const int n = ++m_serie;
        DadosFornecedor d;
        d.tipo = QStringLiteral("F");
        d.nome = QStringLiteral("PRODUTOR SEM PROPOSTA %1-%2").arg(m_numero).arg(n);
        d.apelido = QStringLiteral("PS%1-%2").arg(m_numero).arg(n);
        d.funcao = QStringLiteral("VENDEDOR");
        d.endereco = QStringLiteral("RUA F, 6");
        d.bairro = QStringLiteral("CENTRO");
        d.cidade = QStringLiteral("CAMPINAS");
        d.estado = QStringLiteral("SP");
        d.modo = ModoCadastro::Produtores;
        SemVendedor s;
        s.produtor = GravaFornecedor(d, std::nullopt, false, m_sessao);
        s.nome = d.nome;
        const QString proposta = QStringLiteral("SV") + serie();
        s.seguro = RepeteEmConflito([&] {
            Transacao t;
            // An RE policy: the auto line's screens of the other operations leave it alone.
            Sql::executa(
                QStringLiteral("INSERT INTO seguros (segurado, tipo, operador, data_operacao, produto, "
                               "proposta, seguradora, vendedor, producao, status_prop, empresa) "
                               "SELECT segurado, '04', ?, NOW(), produto, ?, seguradora, 0, producao, "
                               "status_prop, empresa FROM seguros WHERE codigo = ?"),
                {m_usuario, proposta, origem});
            const int codigo = Sql::valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
            t.commit();
            return codigo;
        });
        const int seguradora =
            Sql::valor(QStringLiteral("SELECT seguradora FROM seguros WHERE codigo = ?"), {s.seguro}).toInt();
        if (!s.seguro || !seguradora)
            throw Perdido{QStringLiteral("seguro sem vendedor sem a linha em seguros")};
        saida() << "SEMVENDEDOR\t" << s.seguro << '\t' << s.produtor << '\n';
        EntradaContaProdutor e;
        e.data = hoje();
        e.vendedor = s.produtor;
        e.seguradora = seguradora;
        e.nomeSegurado = QStringLiteral("N/I");
        e.proposta = proposta;
        e.valor = Dinheiro::centavos(1000 + sorteia(30000)).formata();
        e.historico = QStringLiteral("CRÉDITO PROPOSTA SEM VENDEDOR");
        e.credito = true;
        s.lancamento = GravaLancamentoConta(e, m_usuario);
        m_semVendedor << s;
        if (m_semVendedor.size() > 20)
            m_semVendedor.removeFirst();
    }
    // The button: the proposals with no seller take the producer of the first entry naming them.
    void atualizarVendedores() { AtualizaVendedoresSeguros(); }
    // One of those producers deleted with his entry, as a clerk removes a producer registered by mistake:
    // the entry deleted from the month's list, then the producer from the registry. Refused when the
    // producer has movement ("... com Movimentação": "Atualizar vendedores" gave him the policy). Deleted,
    // written down ("REGISTROEXCLUIDO"): the reconciliation finds no row naming him.
    void produtorExcluidoComLancamento() {
        if (m_semVendedor.isEmpty())
            return propostaSemVendedor();
        const SemVendedor s = m_semVendedor.takeAt(sorteia(int(m_semVendedor.size())));
        FiltroConta f;
        f.inicio = QDate(hoje().year(), hoje().month(), 1);
        f.fim = hoje();
        f.vendedor = s.produtor;
        for (const QVariantMap& l : ListaConta(f).linhas)
            if (l.value(QStringLiteral("codigo")).toInt() == s.lancamento &&
                !ExcluiLancamentoConta(s.lancamento, LancamentoContaCarregado(l), m_usuario))
                throw Perdido{QStringLiteral("Excluir no lançamento do produtor: nada excluído")};
        if (FornecedorComMovimentacao(s.produtor))
            throw Recusa{QStringLiteral("Fornecedor com Movimentação")};
        const RegistroCarregado carregado =
            CarregaRegistro(QStringLiteral("fornecedores"), QStringLiteral("codigo"), s.produtor);
        if (!ExcluiFornecedor(s.produtor, s.nome, QString(), m_sessao, carregado, ModoCadastro::Produtores))
            throw Recusa{QStringLiteral("Fornecedor com Movimentação")};
        saida() << "REGISTROEXCLUIDO\tfornecedores\t" << s.produtor << '\n';
        if (const QStringList usos = usosDoCadastro(QStringLiteral("fornecedores"), s.produtor);
            !usos.isEmpty())
            throw Incoerente{QStringLiteral("produtor excluído com linhas que o usam: ") +
                             usos.join(QStringLiteral(", "))};
    }

    // --- Cost-centre splits: lines typed, changed on the Centro de Custo screen, deleted from old grids ---
    enum class GradeRateio { Receber, Pagar, Fluxo };
    // A split grid as a screen showed it: the statement it is read with (read again after the screen's
    // own deletion, or after a refusal) and its lines as read, each what its deletion compares with.
    struct Rateio {
        GradeRateio grade = GradeRateio::Receber;
        QString texto;
        QVariantList valores;
        QList<RegistroCarregado> linhas;
    };
    static Rateio leRateio(GradeRateio grade, const QString& texto, const QVariantList& valores) {
        Rateio r{grade, texto, valores, {}};
        QSqlQuery q = Sql::executa(texto, valores);
        while (q.next())
            r.linhas << LinhaCentroCustoCarregada(q.record());
        return r;
    }
    void guardaRateio(const Rateio& r) {
        if (r.linhas.isEmpty())
            return;
        m_rateios.append(r);
        if (m_rateios.size() > 30)
            m_rateios.removeFirst();
    }
    Dinheiro valorDeLinha() { return Dinheiro::centavos(1000 + sorteia(30000)); }
    // Two or three lines typed into the cost-centre split of a document of the day (the split tab of the
    // receivables or the payables screen) or of a bank movement of the day (Fluxo de Caixa), and the grid
    // as read after them, left open.
    void rateioLancado() {
        const int linhas = 2 + sorteia(2);
        switch (sorteia(3)) {
        case 0: {
            const int cod = documentoAoAcaso("docreceber", m_receberMin, QStringLiteral("BB"));
            if (!cod)
                return;
            const std::optional<DocReceber> d = LeDocReceber(cod);
            if (!d)
                throw Recusa{QStringLiteral("Documento não Localizado")};
            CentroCustoReceber c;
            c.data = hoje();
            c.cliente = d->cliente.value_or(0);
            c.nomeCliente = NomeCliente(c.cliente).value_or(QString());
            c.documento = d->doc;
            c.sigla = QStringLiteral("BQ");
            for (int i = 0; i < linhas; ++i) {
                c.valor = valorDeLinha();
                InsereCentroCustoReceber(c, m_usuario);
            }
            guardaRateio(leRateio(GradeRateio::Receber, SqlCentroCustoReceber(),
                                  ValoresCentroCustoReceber(c.cliente, c.documento)));
            break;
        }
        case 1: {
            const int cod = documentoAoAcaso("docpagar", m_pagarMin, QStringLiteral("DP"));
            if (!cod)
                return;
            const std::optional<DocPagar> d = LeDocPagar(cod);
            if (!d)
                throw Recusa{QStringLiteral("Documento não Localizado")};
            CentroCustoPagar c;
            c.data = hoje();
            c.fornecedor = d->fornecedor.value_or(0);
            c.nome = NomeDoFornecedor(c.fornecedor).value_or(QString());
            c.documento = d->doc;
            for (int i = 0; i < linhas; ++i) {
                c.valor = valorDeLinha();
                InsereCentroCustoPagar(c, m_usuario);
            }
            guardaRateio(
                leRateio(GradeRateio::Pagar, SqlCentroCustoPagar(), ValoresCentroCustoPagar(c.documento)));
            break;
        }
        default: {
            // One of the latest movements of the day in the bank account, as Fluxo de Caixa lists it.
            QSqlQuery q = Sql::executa(
                QStringLiteral("SELECT doc, data, historico, COALESCE(debito, 0) > 0 FROM financeiro WHERE "
                               "codigo > ? AND conta = ? AND data = ? AND doc <> '' ORDER BY codigo DESC "
                               "LIMIT 200"),
                {m_financeiroMin, kConta, hoje()});
            QList<QSqlRecord> movimentos;
            while (q.next())
                movimentos << q.record();
            if (movimentos.isEmpty())
                return;
            const QSqlRecord m = movimentos.at(sorteia(int(movimentos.size())));
            RateioMovimento r;
            r.doc = m.value(0).toString();
            r.data = Sql::data(m.value(1));
            r.historico = m.value(2).toString();
            r.saida = m.value(3).toBool();
            r.sigla = QStringLiteral("BQ");
            for (int i = 0; i < linhas; ++i) {
                r.valor = valorDeLinha().formata();
                if (const QString recusa = InsereRateioMovimento(r, m_usuario); !recusa.isEmpty())
                    throw Recusa{recusa};
            }
            const ConsultaSql c = SqlRateioMovimento(r.doc, r.data, r.saida);
            guardaRateio(leRateio(GradeRateio::Fluxo, c.texto, c.valores));
            break;
        }
        }
    }
    // A line typed into the cost-centre split of a settled receivable or payable, on a screen that showed
    // the document settled some time ago, while other stations cancel settlements (and settle again): the
    // line is written only while the settlement is still as the screen showed it (its number, payment
    // date, amount paid and account), refused otherwise ("... foi alterado em outra estação"), nothing
    // written; a line written over a change of those is unexplained, and so is one written for a
    // settlement other than the one the screen showed (its origin document, read under the document's
    // lock in the line's own transaction). Each line is written down ("RATEIOBAIXA <line> <settlement shown>
    // <settlement split>") for the reconciliation: no line with a key taken after the cancellation of the
    // settlement the screen showed.
    void rateioBaixaTelaAntiga() {
        const bool receber = sorteia(2) == 0;
        QList<int> baixadas;
        for (int i = 0; i < (receber ? m_telasReceber.size() : m_telasPagar.size()); ++i)
            if (receber ? m_telasReceber.at(i).pgto.isValid() : m_telasPagar.at(i).baixado())
                baixadas << i;
        if (baixadas.size() < 2)
            return receber ? this->receber() : pagar();
        const int i = baixadas.at(sorteia(int(baixadas.size() + 1) / 2));
        const RegistroCarregado& carregado =
            receber ? m_telasReceber.at(i).carregado : m_telasPagar.at(i).carregado;
        const int cod = receber ? m_telasReceber.at(i).cod : m_telasPagar.at(i).cod;
        const QString mostrada = receber ? m_telasReceber.at(i).docorigem : m_telasPagar.at(i).docorigem;
        const RegistroCarregado baixa =
            carregado.soColunas({QStringLiteral("doc"), QStringLiteral("pgto"), QStringLiteral("valorpago"),
                                 QStringLiteral("conta")});
        QStringList mudou;
        const auto [linha, agora] = escreveDaTela({&baixa}, mudou, [&] {
            int linha = 0;
            if (receber) {
                const DocReceber& d = m_telasReceber.at(i);
                CentroCustoReceber c;
                c.data = d.pgto;
                c.cliente = d.cliente.value_or(0);
                c.nomeCliente = NomeCliente(c.cliente).value_or(QString());
                c.documento = d.doc;
                c.sigla = QStringLiteral("BQ");
                c.valor = valorDeLinha();
                linha = InsereCentroCustoReceber(c, m_usuario, d.carregado);
            } else {
                const DocPagar& d = m_telasPagar.at(i);
                CentroCustoPagar c;
                c.data = d.pgto;
                c.fornecedor = d.fornecedor.value_or(0);
                c.nome = NomeDoFornecedor(c.fornecedor).value_or(QString());
                c.documento = d.doc;
                c.valor = valorDeLinha();
                linha = InsereCentroCustoPagar(c, m_usuario, d.carregado);
            }
            const QString agora =
                Sql::valor(receber
                               ? QStringLiteral("SELECT docorigem FROM docreceber WHERE cod = ? FOR UPDATE")
                               : QStringLiteral("SELECT docorigem FROM docpagar WHERE cod = ? FOR UPDATE"),
                           {cod})
                    .toString();
            return std::make_pair(linha, agora);
        });
        saida() << "RATEIOBAIXA\t" << linha << '\t' << mostrada << '\t' << agora << '\n';
        recusaEscritaSobreOutra(mudou, receber ? QStringLiteral("linha do rateio da baixa a receber")
                                               : QStringLiteral("linha do rateio da baixa a pagar"));
        if (agora != mostrada)
            throw Incoerente{
                QStringLiteral("linha do rateio gravada para a baixa %1, que a tela mostrava como %2 "
                               "(cancelada e baixada de novo com o mesmo número, data, valor e conta)")
                    .arg(agora, mostrada)};
    }
    // The Centro de Custo screen lists the day's rows and changes the amount of a split line, or deletes
    // it, as its list shows it (the latest lines half the time: those the open grids show); the clerk
    // takes a moment to type. Refused when another station changed or deleted the line since the list
    // was read; a write over that station's is unexplained.
    void rateioCentroCusto() {
        const ConsultaSql c = SqlCentroCusto(hoje(), hoje(), QString());
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        QList<QSqlRecord> linhas;
        while (q.next()) {
            const QString tipo = q.value(QStringLiteral("tipo")).toString();
            if (tipo == QLatin1String("R") || tipo == QLatin1String("P"))
                linhas << q.record();
        }
        if (linhas.isEmpty())
            return rateioLancado();
        const int n = int(linhas.size());
        const QSqlRecord l = linhas.at(sorteia(2) == 0 ? n - 1 - sorteia(std::min(n, 60)) : sorteia(n));
        EntradaCentroCusto e;
        e.codigo = l.value(QStringLiteral("codigo")).toInt();
        e.sigla = l.value(QStringLiteral("sigla_transp")).toString();
        e.data = Sql::data(l.value(QStringLiteral("data")));
        e.historico = l.value(QStringLiteral("historico")).toString();
        e.entrada = l.value(QStringLiteral("tipo")).toString() == QLatin1String("R");
        e.carregado = LinhaCentroCustoCarregada(l);
        const bool exclui = sorteia(3) == 0;
        e.valor =
            exclui
                ? Dinheiro::deColuna(l.value(e.entrada ? QStringLiteral("entrada") : QStringLiteral("saida")))
                      .formata()
                : valorDeLinha().formata();
        QThread::msleep(ulong(sorteia(300)));
        // A deletion checks the line before it asks for the reason.
        if (exclui)
            if (const QString recusa = CentroCustoAlterado(e.carregado); !recusa.isEmpty())
                throw Recusa{recusa};
        QStringList mudou;
        escreveDaTela({&e.carregado}, mudou, [&] {
            const QString recusa =
                exclui ? ExcluiCentroCustoManual(e, QStringLiteral("EXCLUSAO BENCH"), m_usuario)
                       : AlteraCentroCustoManual(e, m_usuario);
            if (!recusa.isEmpty())
                throw Recusa{recusa};
            return true;
        });
        if (exclui)
            saida() << "RATEIOEXCLUIDO\t" << e.codigo << '\n';
        recusaEscritaSobreOutra(mudou, exclui ? QStringLiteral("exclusão do lançamento do centro de custo")
                                              : QStringLiteral("alteração do lançamento do centro de custo"));
    }
    // A line deleted (double click, the reason typed) from a split grid read some time ago: the line is
    // checked before the reason is asked, and again by the deletion; refused when another station changed
    // or deleted it since, nothing deleted. After its deletion, or a refusal, the screen reads its grid
    // again and stays open. Each deletion is written down ("RATEIOEXCLUIDO <line>").
    void rateioExcluido() {
        if (m_rateios.size() < 6)
            return rateioLancado();
        const Rateio r = m_rateios.takeAt(sorteia(int(m_rateios.size()) / 2));
        const RegistroCarregado linha = r.linhas.at(sorteia(int(r.linhas.size())));
        const int codigo = linha.valor(QStringLiteral("codigo")).toInt();
        try {
            excluiLinhaDoRateio(r.grade, codigo, linha);
        } catch (const RegistroAlterado&) {
            guardaRateio(leRateio(r.grade, r.texto, r.valores));
            throw;
        } catch (const Recusa&) {
            guardaRateio(leRateio(r.grade, r.texto, r.valores));
            throw;
        }
        guardaRateio(leRateio(r.grade, r.texto, r.valores));
        if (existe(QStringLiteral("SELECT 1 FROM centrocusto WHERE codigo = ?"), {codigo}))
            throw Perdido{QStringLiteral("linha do rateio excluída ainda em centrocusto")};
    }
    void excluiLinhaDoRateio(GradeRateio grade, int codigo, const RegistroCarregado& linha) {
        const QString motivo = QStringLiteral("EXCLUSAO BENCH");
        if (grade == GradeRateio::Fluxo) {
            if (const QString recusa = CentroCustoAlterado(linha); !recusa.isEmpty())
                throw Recusa{recusa};
        } else {
            ConfereLinhaDoRateioAntesDoMotivo(linha);
        }
        QStringList mudou;
        escreveDaTela({&linha}, mudou, [&] {
            switch (grade) {
            case GradeRateio::Receber:
                if (!ExcluiCentroCustoReceber(codigo, motivo, m_usuario, linha))
                    throw Recusa{QStringLiteral("linha do rateio não encontrada")};
                break;
            case GradeRateio::Pagar:
                if (!ExcluiCentroCustoPagar(codigo, motivo, m_usuario, linha))
                    throw Recusa{QStringLiteral("linha do rateio não encontrada")};
                break;
            case GradeRateio::Fluxo:
                if (const QString recusa = ExcluiRateioMovimento(codigo, motivo, m_usuario, linha);
                    !recusa.isEmpty())
                    throw Recusa{recusa};
                break;
            }
            return true;
        });
        saida() << "RATEIOEXCLUIDO\t" << codigo << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão da linha do rateio"));
    }

    // --- New producers, payees and clients, the rows written for them, and their deletion ---
    enum class Cadastro { Produtor = 0, Fornecedor = 1, Cliente = 2 };
    // A record this station registered, as its registry screen shows it since the save.
    struct Cadastrado {
        Cadastro tipo = Cadastro::Produtor;
        int codigo = 0;
        QString nome;
        RegistroCarregado carregado; // a producer's or payee's row
        DadosCliente cliente;        // a client, with its row
    };
    // A producer, a payee or a client registered with no movement, kept as its screen shows it.
    void cadastroNovo() {
        Cadastrado c;
        c.tipo = Cadastro(sorteia(3));
        const int n = ++m_serie;
        if (c.tipo == Cadastro::Cliente) {
            DadosCliente d;
            d.cnpjCpf = cnpj(50000000 + m_numero * 100000 + n);
            d.nome = QStringLiteral("CLIENTE NOVO %1-%2").arg(m_numero).arg(n);
            d.fantasia = d.nome;
            d.endereco = QStringLiteral("RUA E, 5");
            d.bairro = QStringLiteral("CENTRO");
            d.cidade = QStringLiteral("CAMPINAS");
            d.estado = QStringLiteral("SP");
            d.cep = QStringLiteral("13000000");
            d.fone1 = QStringLiteral("19999990000");
            if (const int vazio = PrimeiroCampoClienteVazio(d); vazio >= 0)
                throw Recusa{MensagensValidaCliente().value(vazio)};
            if (CnpjCpfCadastrado(d.cnpjCpf))
                throw Recusa{QStringLiteral("CNPJ/CPF já cadastrado")};
            c.codigo = GravaCliente(d, true, m_usuario);
            const std::optional<DadosCliente> lido = LeCliente(c.codigo);
            if (!lido)
                throw Perdido{QStringLiteral("cliente novo sem a linha em clientes")};
            c.cliente = *lido;
            c.nome = d.nome;
        } else {
            const bool produtor = c.tipo == Cadastro::Produtor;
            DadosFornecedor d;
            d.tipo = produtor ? QStringLiteral("F") : QStringLiteral("J");
            d.nome =
                (produtor ? QStringLiteral("PRODUTOR NOVO %1-%2") : QStringLiteral("FORNECEDOR NOVO %1-%2"))
                    .arg(m_numero)
                    .arg(n);
            d.apelido =
                (produtor ? QStringLiteral("PN%1-%2") : QStringLiteral("FN%1-%2")).arg(m_numero).arg(n);
            d.funcao = produtor ? QStringLiteral("VENDEDOR") : QString();
            d.endereco = QStringLiteral("RUA F, 6");
            d.bairro = QStringLiteral("CENTRO");
            d.cidade = QStringLiteral("CAMPINAS");
            d.estado = QStringLiteral("SP");
            d.modo = produtor ? ModoCadastro::Produtores : ModoCadastro::Fornecedores;
            c.codigo = GravaFornecedor(d, std::nullopt, false, m_sessao);
            c.carregado = CarregaRegistro(QStringLiteral("fornecedores"), QStringLiteral("codigo"), c.codigo);
            if (c.carregado.vazio())
                throw Perdido{QStringLiteral("cadastro novo sem a linha em fornecedores")};
            c.nome = d.nome;
        }
        m_cadastrados << c;
        if (m_cadastrados.size() > 20)
            m_cadastrados.removeFirst();
    }
    // The rows that name record `codigo` of `tabela`, as the stations committed them: "<table>.<column>".
    static QStringList usosDoCadastro(const QString& tabela, int codigo) {
        static const QList<QPair<QString, QString>> fornecedor = {
            {QStringLiteral("conta_produtor"), QStringLiteral("vendedor")},
            {QStringLiteral("docpagar"), QStringLiteral("fornecedor")},
            {QStringLiteral("seguros"), QStringLiteral("vendedor")}};
        static const QList<QPair<QString, QString>> cliente = {
            {QStringLiteral("docreceber"), QStringLiteral("cliente")},
            {QStringLiteral("conta_produtor"), QStringLiteral("seguradora")}};
        QStringList usos;
        for (const auto& [t, coluna] : tabela == QLatin1String("clientes") ? cliente : fornecedor)
            if (Sql::existe(QStringLiteral("SELECT 1 FROM ") + t + QStringLiteral(" WHERE ") + coluna +
                                QStringLiteral(" = ? LIMIT 1"),
                            {codigo}))
                usos << t + QLatin1Char('.') + coluna;
        return usos;
    }
    // One of this station's new records deleted from its registry screen, which shows it as saved: the
    // screen's look for movement first, then "Deseja excluir o registro?" open for a moment (another
    // station may write a row for the record meanwhile), then the delete, which reads its guard again
    // under the record's lock. Refused with movement ("... com Movimentação"), and the clerk leaves the
    // record. Deleted, no row names it (read after the commit: a row naming a deleted record is
    // unexplained), and it is written down ("REGISTROEXCLUIDO <table> <code>").
    void cadastroExcluido() {
        if (m_cadastrados.isEmpty())
            return cadastroNovo();
        const Cadastrado c = m_cadastrados.takeAt(sorteia(int(m_cadastrados.size())));
        const bool cliente = c.tipo == Cadastro::Cliente;
        const QString tabela = cliente ? QStringLiteral("clientes") : QStringLiteral("fornecedores");
        const QString emUso = cliente ? QStringLiteral("Cliente com Movimentação")
                                      : QStringLiteral("Fornecedor com Movimentação");
        if (cliente ? ClienteComMovimentacao(c.codigo) : FornecedorComMovimentacao(c.codigo))
            throw Recusa{emUso};
        QThread::msleep(ulong(sorteia(300)));
        QStringList mudou;
        escreveDaTela({cliente ? &c.cliente.carregado : &c.carregado}, mudou, [&] {
            const bool excluido =
                cliente ? ExcluiClienteBanco(c.cliente, m_usuario)
                        : ExcluiFornecedor(c.codigo, c.nome, QString(), m_sessao, c.carregado,
                                           c.tipo == Cadastro::Produtor ? ModoCadastro::Produtores
                                                                        : ModoCadastro::Fornecedores);
            if (!excluido)
                throw Recusa{emUso};
            return true;
        });
        saida() << "REGISTROEXCLUIDO\t" << tabela << '\t' << c.codigo << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("exclusão do cadastro"));
        if (const QStringList usos = usosDoCadastro(tabela, c.codigo); !usos.isEmpty())
            throw Incoerente{QStringLiteral("cadastro excluído com linhas que o usam: ") +
                             usos.join(QStringLiteral(", "))};
    }
    // The pick list of the new records of a kind as a screen reads it: the latest ten.
    QList<int> listaDeEscolha(Cadastro tipo) {
        if (tipo == Cadastro::Cliente)
            return Sql::codigos(
                QStringLiteral("SELECT codigo FROM clientes WHERE codigo > ? ORDER BY codigo DESC LIMIT 10"),
                {m_clientesMin});
        return Sql::codigos(
            QStringLiteral("SELECT codigo FROM fornecedores WHERE codigo > ? AND apelido LIKE ? "
                           "ORDER BY codigo DESC LIMIT 10"),
            {m_fornecedoresMin, tipo == Cadastro::Produtor ? QStringLiteral("PN%") : QStringLiteral("FN%")});
    }
    // A row written for a new record picked from a list read some time ago (read again now and then): an
    // advance for a producer on the producer account, a bill for a payee, a receivable for a client. The
    // record may have been deleted since the list was read, or be deleted at this moment: refused ("...
    // não cadastrado: foi excluído em outra estação."), nothing written. Written, the record is still there
    // (read after the commit: a row written for a deleted record is unexplained).
    void lancamentoCadastroNovo() {
        const Cadastro tipo = Cadastro(sorteia(3));
        QList<int>& lista = m_listasCadastro[int(tipo)];
        if (lista.isEmpty() || sorteia(3) == 0)
            lista = listaDeEscolha(tipo);
        if (lista.isEmpty())
            return cadastroNovo();
        const int codigo = lista.at(sorteia(int(lista.size())));
        switch (tipo) {
        case Cadastro::Produtor:
            adiantamentoDe(codigo, sorteia(2) == 0 ? hoje() : diaDePagamento());
            break;
        case Cadastro::Fornecedor: {
            DocPagar d;
            d.fornecedor = codigo;
            d.tipo = QStringLiteral("DP");
            d.doc = QStringLiteral("NF%1").arg(m_numero * 100000 + ++m_serie);
            d.emissao = hoje();
            d.vencto = hoje().addDays(sorteia(30));
            d.valor = Dinheiro::centavos(5000 + sorteia(70000));
            const int cod = InsereDocPagar(d, m_sessao.filial(), m_usuario);
            if (!existe(QStringLiteral("SELECT 1 FROM docpagar WHERE cod = ? AND fornecedor = ?"),
                        {cod, codigo}))
                throw Perdido{QStringLiteral("documento a pagar do fornecedor novo sem a linha em docpagar")};
            break;
        }
        case Cadastro::Cliente: {
            DocReceber d;
            d.cliente = codigo;
            d.tipo = QStringLiteral("BB");
            d.doc = QStringLiteral("NC%1").arg(m_numero * 100000 + ++m_serie);
            d.emissao = hoje();
            d.vencto = hoje().addDays(sorteia(30));
            d.valor = Dinheiro::centavos(10000 + sorteia(90000));
            d.liquido = d.valor;
            const int cod = InsereDocReceber(d, m_sessao.filial(), m_usuario);
            if (!existe(QStringLiteral("SELECT 1 FROM docreceber WHERE cod = ? AND cliente = ?"),
                        {cod, codigo}))
                throw Perdido{
                    QStringLiteral("documento a receber do cliente novo sem a linha em docreceber")};
            break;
        }
        }
        if (!existe(tipo == Cadastro::Cliente ? QStringLiteral("SELECT 1 FROM clientes WHERE codigo = ?")
                                              : QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ?"),
                    {codigo}))
            throw Incoerente{QStringLiteral("linha gravada para um cadastro excluído")};
    }

    // --- Receipts, the payment run, the month, reports ---
    void recibo() {
        DadosRecibo d;
        d.entrada = sorteia(2) == 0;
        const int i = sorteia(1000);
        d.nome = QStringLiteral("PESSOA BENCH %1").arg(i);
        d.documento = cpf(i);
        d.referente = QStringLiteral("SERVIÇOS DE CORRETAGEM");
        d.valor = Dinheiro::centavos(1000 + sorteia(500000));
        const ReciboEmitido r = EmiteRecibo(d, QLatin1Char('5'), m_usuario);
        dinheiro(QStringLiteral("CX"), d.entrada ? d.valor : Dinheiro(), d.entrada ? Dinheiro() : d.valor);
        if (!existe(QStringLiteral("SELECT 1 FROM financeiro WHERE conta = 'CX' AND doc = ?"),
                    {r.numeroTexto}))
            throw Perdido{QStringLiteral("recibo emitido sem o movimento do caixa (financeiro)")};
    }
    // The run as the screen makes it: calculated, the list looked at for a moment, then posted.
    void pagamento() {
        QList<ProdutorPagamento> pagos;
        bool postado = false;
        paga(diaDePagamento(), pagos, postado);
    }
    // A run over a part of the month (from a day of its first half to today or a few days before), paid
    // today or a few days back: its period overlaps the other runs', and its payment date may fall after
    // it. Each entry is paid once whatever the runs before: the run pays what none of them paid.
    void pagamentoSobreposto() {
        FiltroPagamento f;
        const QDate primeiro(hoje().year(), hoje().month(), 1);
        f.inicio = std::min(hoje(), primeiro.addDays(sorteia(15)));
        f.fim = std::max(f.inicio, hoje().addDays(-sorteia(5)));
        if (sorteia(2) == 0)
            f.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        QList<ProdutorPagamento> pagos;
        bool postado = false;
        pagaPeriodo(f, diaDePagamento(), pagos, postado);
        m_ultimoPeriodo = f;
    }
    // The period this station paid last, run again on another day (a clerk who runs the payment twice):
    // it pays only what came in since.
    void pagamentoRepetido() {
        if (!m_ultimoPeriodo)
            return pagamentoSobreposto();
        QList<ProdutorPagamento> pagos;
        bool postado = false;
        pagaPeriodo(*m_ultimoPeriodo, diaDePagamento(), pagos, postado);
    }
    // The run of the month so far (from `data`, when earlier), paid on `data`: the producers it paid, each
    // with its bank debit, added to `pagos`, and `postado` set, as soon as the run tells them.
    void paga(const QDate& data, QList<ProdutorPagamento>& pagos, bool& postado) {
        FiltroPagamento f;
        f.inicio = std::min(QDate(hoje().year(), hoje().month(), 1), data);
        f.fim = hoje();
        if (sorteia(2) == 0)
            f.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
        m_ultimoPeriodo = f;
        pagaPeriodo(f, data, pagos, postado);
    }
    void pagaPeriodo(const FiltroPagamento& f, const QDate& data, QList<ProdutorPagamento>& pagos,
                     bool& postado) {
        const QList<ProdutorPagamento> calculados = CalculaPagamento(f);
        QThread::msleep(ulong(sorteia(300)));
        const ResultadoPostagem r = PostaPagamento(calculados, f, data, m_usuario);
        postado = true;
        for (const ProdutorPagamento& p : r.produtores)
            if (!r.pulados.contains(p.nome)) {
                pagos << p;
                if (p.valor > Dinheiro())
                    dinheiro(kContaPagamento, Dinheiro(), p.valor);
            }
        for (const ProdutorPagamento& p : pagos) {
            if (!existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE vendedor = ? AND data = ? AND "
                                       "historico = ? AND ROUND(COALESCE(debito, 0) * 100) = ?"),
                        {p.vendedor, data, HistoricoConta::PagtoComissao, qlonglong(p.valor.emCentavos())}))
                throw Perdido{QStringLiteral("pagamento postado sem o débito do produtor (conta_produtor)")};
            if (p.valor > Dinheiro() &&
                !existe(QStringLiteral("SELECT 1 FROM pagamento_produtor P JOIN financeiro F ON F.codigo = "
                                       "P.movimento WHERE P.vendedor = ? AND P.data = ? AND F.conta = ?"),
                        {p.vendedor, data, kContaPagamento}))
                throw Perdido{QStringLiteral("pagamento postado sem o movimento do banco (financeiro)")};
        }
    }
    // A run posted on this station's own day (diaDesfeito), undone in Fluxo de Caixa a later time: the
    // undo takes out the run's own entries and bank debits, and the advances paid that day (by every
    // station, for the same producers) stay. One day in two stands as a day paid before the run kept its
    // keys (the run's keys removed, as such a day is): its undo finds the run's rows without them, and
    // before it, now and then, F3 on the producer account changes the amount of one producer's payment of
    // that day (its entry and its bank debit). An undo that failed leaves the run standing, undone the
    // next time.
    void pagamentoDesfeito() {
        const QDate dia = diaDesfeito(m_numero);
        if (!m_diaProprio.postado) {
            // Now and then Fluxo de Caixa is opened on the day before its run is posted: Del on that list
            // is refused later.
            if (!m_diaProprio.lista && sorteia(2) == 0)
                m_diaProprio.lista = linhaDoDia(dia);
            m_diaProprio.postado = true;
            paga(dia, m_diaProprio.pagos, m_diaProprio.completo);
            if (m_diaProprio.completo && sorteia(2) == 0) {
                Sql::executa(QStringLiteral("DELETE FROM pagamento_produtor WHERE data = ?"), {dia});
                m_diaProprio.semChave = true;
            }
            return;
        }
        if (m_diaProprio.semChave && !m_diaProprio.f3 && sorteia(2) == 0) {
            m_diaProprio.f3 = true;
            QList<int> comValor;
            for (int i = 0; i < m_diaProprio.pagos.size(); ++i)
                if (m_diaProprio.pagos.at(i).valor > Dinheiro())
                    comValor << i;
            if (!comValor.isEmpty())
                return alteraPagamentoDoDia(dia,
                                            m_diaProprio.pagos[comValor.at(sorteia(int(comValor.size())))]);
        }
        // Fluxo de Caixa lists the day's bank rows and is left open; Del on one of them, a later time, undoes
        // the run that list showed. A run posted or undone on the day since (the keys read again with the
        // list, just before: only this station posts and undoes its day) is refused, nothing written, and
        // the day stays paid; the clerk lists the day again. An undo that went through over it is
        // unexplained.
        if (!m_diaProprio.lista) {
            m_diaProprio.lista = linhaDoDia(dia);
            return;
        }
        const RegistroCarregado listado = DiaPagamentoListado(*m_diaProprio.lista);
        const QVariant mostrado = m_diaProprio.lista->value(QStringLiteral("pagamentos_dia"));
        const std::optional<QSqlRecord> agora = linhaDoDia(dia);
        if (!agora) {
            m_diaProprio.lista.reset();
            return;
        }
        const bool mudou = !MesmoValorLido(mostrado, agora->value(QStringLiteral("pagamentos_dia")));
        DiaPagamentoDesfeito r;
        try {
            r = DesfazDiaPagamento(kContaPagamento, dia, m_usuario, listado);
        } catch (const RegistroAlterado&) {
            m_diaProprio.lista.reset();
            throw;
        }
        if (mudou)
            throw Incoerente{
                QStringLiteral("dia de pagamento desfeito de uma lista que mostrava outro pagamento")};
        const DiaProprio desfeito = std::exchange(m_diaProprio, DiaProprio());
        int debitos = 0;
        for (const ProdutorPagamento& p : desfeito.pagos)
            if (p.valor > Dinheiro()) {
                dinheiro(kContaPagamento, Dinheiro(), -p.valor);
                ++debitos;
            }
        // A run that failed halfway paid producers it did not tell: their rows go too, and their debits
        // were never written down.
        const int pagos = int(desfeito.pagos.size());
        if (desfeito.completo && (r.lancamentos != pagos || r.movimentos != debitos))
            throw Perdido{
                QStringLiteral("dia desfeito%1: %2 lançamentos e %3 movimentos excluídos, o pagamento "
                               "do dia postou %4 e %5")
                    .arg(desfeito.semChave ? QStringLiteral(" (antes das chaves)") : QString())
                    .arg(r.lancamentos)
                    .arg(r.movimentos)
                    .arg(pagos)
                    .arg(debitos)};
        // The advances of that day keep their entry and their movement, as written.
        if (Sql::valor(
                QStringLiteral("SELECT COUNT(*) FROM lancamento_pagamento K JOIN conta_produtor C ON "
                               "C.codigo = K.lancamento LEFT JOIN financeiro F ON F.codigo = K.movimento "
                               "WHERE C.data = ? AND K.movimento IS NOT NULL AND (F.codigo IS NULL OR "
                               "ROUND(F.debito * 100) <> ROUND(C.debito * 100))"),
                {dia})
                .toInt() > 0)
            throw Perdido{QStringLiteral("dia desfeito%1: um adiantamento do dia sem o seu movimento")
                              .arg(desfeito.semChave ? QStringLiteral(" (antes das chaves)") : QString())};
        // "DIADESFEITO <before the keys> <a payment changed with F3> <advances of the day standing>"
        saida() << "DIADESFEITO\t" << int(desfeito.semChave) << '\t' << int(desfeito.alterado) << '\t'
                << Sql::valor(
                       QStringLiteral("SELECT COUNT(*) FROM lancamento_pagamento K JOIN conta_produtor C "
                                      "ON C.codigo = K.lancamento WHERE C.data = ?"),
                       {dia})
                       .toInt()
                << '\n';
    }
    // The first bank row of day `dia` as Fluxo de Caixa lists the account (with the run of its day); none
    // when the day has no movement there.
    static std::optional<QSqlRecord> linhaDoDia(const QDate& dia) {
        FiltroFluxoCaixa f;
        f.inicio = dia;
        f.fim = dia;
        f.conta = kContaPagamento;
        const ConsultaSql c = SqlFluxoCaixa(f);
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        if (!q.next())
            return std::nullopt;
        return q.record();
    }
    // F3 on the producer account, listed for the day: the amount of producer `p`'s payment of the run of
    // day `dia` (its entry, and its bank debit) changed, as the list showed the entry. An advance another
    // station pays that producer that day keeps its amount.
    void alteraPagamentoDoDia(const QDate& dia, ProdutorPagamento& p) {
        FiltroConta f;
        f.inicio = dia;
        f.fim = dia;
        f.vendedor = p.vendedor;
        std::optional<QVariantMap> linha;
        for (const QVariantMap& l : ListaConta(f).linhas)
            if (l.value(QStringLiteral("historico")).toString() == HistoricoConta::PagtoComissao)
                linha = l;
        if (!linha)
            throw Perdido{QStringLiteral("pagamento do dia sem o lançamento do produtor (conta_produtor)")};
        const int codigo = linha->value(QStringLiteral("codigo")).toInt();
        const RegistroCarregado carregado = LancamentoContaCarregado(*linha);
        const Dinheiro novo =
            Dinheiro::centavos(std::max<qint64>(1, p.valor.emCentavos() * (50 + sorteia(46)) / 100));
        QStringList mudou;
        escreveDaTela({&carregado}, mudou, [&] {
            if (!AlteraDebitoPagamento(codigo, carregado, novo.formata(), m_usuario))
                throw Perdido{QStringLiteral("F3 no pagamento do dia: nada alterado")};
            return true;
        });
        dinheiro(kContaPagamento, Dinheiro(), novo - p.valor);
        p.valor = novo;
        m_diaProprio.alterado = true;
        // The payment is then other than what it settled, by the clerk's own change: told for the
        // reconciliation ("PAGAMENTOALTERADO <entry>"), which leaves it out of that check.
        saida() << "PAGAMENTOALTERADO\t" << codigo << '\n';
        recusaEscritaSobreOutra(mudou, QStringLiteral("alteração (F3) do pagamento do dia"));
        if (Sql::valor(
                QStringLiteral("SELECT COUNT(*) FROM lancamento_pagamento K JOIN conta_produtor C ON "
                               "C.codigo = K.lancamento LEFT JOIN financeiro F ON F.codigo = K.movimento "
                               "WHERE C.data = ? AND K.movimento IS NOT NULL AND (F.codigo IS NULL OR "
                               "ROUND(F.debito * 100) <> ROUND(C.debito * 100))"),
                {dia})
                .toInt() > 0)
            throw Perdido{
                QStringLiteral("F3 no pagamento do dia: um adiantamento do dia sem o seu movimento")};
    }
    void processamento() {
        const ResultadoProcessamento r =
            ProcessaMes(QString::number(hoje().month()), QString::number(hoje().year()), sorteia(2) == 0);
        if (!r.processado)
            throw Recusa{r.mensagem};
    }
    void relatorio() {
        const QDate inicio(hoje().year(), hoje().month(), 1);
        switch (sorteia(4)) {
        case 0: {
            PedidoExtrato p;
            p.inicio = inicio.toString(QStringLiteral("dd/MM/yyyy"));
            p.fim = hoje().toString(QStringLiteral("dd/MM/yyyy"));
            p.descricaoConta = kDescricaoConta;
            const Extrato e = ExecutaExtrato(p);
            if (!e.ok)
                throw Recusa{e.mensagem};
            // The balance column: each line's balance is the one before plus its credit less its debit.
            Dinheiro saldo = e.saldoAnterior;
            for (const LinhaExtrato& l : e.linhas) {
                saldo += l.credito - l.debito;
                if (l.saldo != saldo)
                    throw Incoerente{QStringLiteral("extrato da conta: saldo %1 onde os movimentos dão %2")
                                         .arg(l.saldo.formata(), saldo.formata())};
            }
            break;
        }
        case 1: {
            FiltroPagamento f;
            f.inicio = inicio;
            f.fim = hoje();
            LinhasExtratoProdutores(f);
            break;
        }
        case 2: {
            // The producer account screen with a producer and the month.
            FiltroConta f;
            f.inicio = inicio;
            f.fim = hoje();
            f.vendedor = kPrimeiroVendedor + sorteia(kVendedores);
            const ContaListada c = ListaConta(f);
            Dinheiro saldo = c.saldoAnterior;
            for (const QVariantMap& l : c.linhas) {
                saldo += Dinheiro::deColuna(l.value(QStringLiteral("credito"))) -
                         Dinheiro::deColuna(l.value(QStringLiteral("debito")));
                const Dinheiro mostrado = Dinheiro::deColuna(l.value(QStringLiteral("saldo")));
                if (mostrado != saldo)
                    throw Incoerente{QStringLiteral("conta do produtor: saldo %1 onde os lançamentos dão %2")
                                         .arg(mostrado.formata(), saldo.formata())};
            }
            break;
        }
        default:
            BarrasDoPeriodo(inicio, hoje().addDays(30), std::nullopt);
            break;
        }
    }

    int m_numero;
    int m_minutos;
    QString m_pasta;
    QRandomGenerator m_sorte;
    QString m_usuario;
    ContextoSessao m_sessao;
    QElapsedTimer m_relogio;
    int m_serie = 0;
    qlonglong m_receberMin = 0, m_pagarMin = 0;
    QList<PropostaPme> m_pme;
    QList<PropostaInd> m_ind;
    QList<SeguroFeito> m_auto;
    qlonglong m_segurosMin = 0;
    QList<DocReceber> m_telasReceber;
    QList<DocPagar> m_telasPagar;
    // Documents this station typed, as their screens show them since the save.
    QList<DocReceber> m_lancadosReceber;
    QList<DocPagar> m_lancadosPagar;
    // Proposals of any station as screens left open loaded them.
    QList<PropostaPme> m_telasPme;
    QList<PropostaInd> m_telasInd;
    QList<SeguroFeito> m_telasAuto;
    // Company proposals as "Antecipar Comissão" screens left open loaded them; codes of the day's company
    // proposals opened on the titular panel.
    QList<PropostaPme> m_telasAntecipacao;
    QList<int> m_contratosAbertos;
    // The auto clients this station registered, as their screens show them; the pick list of new auto
    // clients as read some time ago.
    QList<ClientesAuto::Cliente> m_clientesAuto;
    QList<int> m_listaClientesAuto;
    // The credits of producer-account lists read some time ago, as listed (unpaid).
    QList<QList<QVariantMap>> m_listasConta;
    // Call-center credits of the month's lists read some time ago, as listed (unpaid).
    QList<QList<QVariantMap>> m_listasCallCenter;
    // Policies as "Antecipar Comissão" screens of the auto line left open loaded them.
    QList<SeguroFeito> m_telasAntecipacaoAuto;
    // The policies this station wrote with no seller, each with the producer whose entry names it.
    struct SemVendedor {
        int seguro = 0, produtor = 0, lancamento = 0;
        QString nome;
    };
    QList<SemVendedor> m_semVendedor;
    // Lists of the hand credits (unpaid as listed) read some time ago, from the list or the raw grid.
    struct ListaExclusao {
        bool bruto = false;
        QList<QVariantMap> creditos;
    };
    QList<ListaExclusao> m_listasExclusao;
    // Split grids left open.
    QList<Rateio> m_rateios;
    // The records this station registered, as their screens show them; the pick lists of new records
    // (producers, payees, clients) as read some time ago.
    QList<Cadastrado> m_cadastrados;
    QList<int> m_listasCadastro[3];
    qlonglong m_financeiroMin = 0, m_fornecedoresMin = 0, m_clientesMin = 0;
    // The run standing on this station's own day: posted, the producers it paid as it told them (with the
    // amount F3 gave a payment since), and whether it told them all (a run that failed halfway did not);
    // whether it stands as a day paid before the run kept its keys (its keys removed), and whether F3
    // changed one of its payments.
    struct DiaProprio {
        bool postado = false;
        bool completo = false;
        QList<ProdutorPagamento> pagos;
        bool semChave = false;
        bool f3 = false;       // F3 tried on one of its payments
        bool alterado = false; // and written
        // A bank row of the day as Fluxo de Caixa listed it, the screen left open for the undo.
        std::optional<QSqlRecord> lista;
    } m_diaProprio;
    // The period of this station's last payment run, which it runs again now and then.
    std::optional<FiltroPagamento> m_ultimoPeriodo;
    QMap<QString, int> m_feitas;
    QMap<QString, qint64> m_ms;
    QMap<QString, int> m_erros;
};

// --- Reconciliation -------------------------------------------------------------------------------

class Reconciliacao {
public:
    explicit Reconciliacao(const QString& registro) : m_registro(registro) {}

    int roda() {
        try {
            duplicados();
            cadeias();
            documentosExcluidos();
            orfaos();
            orfaosDasTelas();
            cadastrosExcluidos();
            creditosPagos();
            creditosExcluidos();
            comissaoCallCenter();
            antecipacoesAuto();
            vendedoresAtualizados();
            adiantamentos();
            rateiosExcluidos();
            rateiosDasBaixas();
            diasDesfeitos();
            pagamentosProdutores();
            saldosProdutores();
            contasDoMes();
            dinheiroDoDia();
            pagamentosUnicos();
        } catch (const ErroBanco& e) {
            saida() << "RECONCILIACAO\tfalha\t" << e.texto() << '\n';
            return 1;
        }
        saida().flush();
        return m_problemas > 0 ? 1 : 0;
    }

private:
    // Prints "<tipo> <what> <rows> <examples>" for the rows `sql` returns (the first column an example);
    // a non-zero count is a problem.
    void linhasComProblema(const char* tipo, const QString& oque, const QString& sql,
                           const QVariantList& valores) {
        QSqlQuery q = Sql::executa(sql, valores);
        int n = 0;
        QStringList exemplos;
        while (q.next()) {
            ++n;
            if (exemplos.size() < 6)
                exemplos << q.value(0).toString();
        }
        saida() << tipo << '\t' << oque << '\t' << n << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += n;
    }

    // Prints "DUP <what> <groups> <examples>"; a non-zero count is a problem.
    void grupos(const QString& oque, const QString& sql, const QVariantList& valores = {}) {
        linhasComProblema("DUP", oque, sql, valores);
    }

    void duplicados() {
        const qlonglong pessoas = marca(QStringLiteral("pessoas"));
        const qlonglong seguros = marca(QStringLiteral("seguros"));
        const qlonglong receber = marca(QStringLiteral("receber"));
        const qlonglong pagar = marca(QStringLiteral("pagar"));
        const qlonglong financeiro = marca(QStringLiteral("financeiro"));
        // A credit's payment with F12 copies the credit's history: it is no second credit.
        grupos(
            QStringLiteral(
                "crédito do produtor BRADESCO por apólice e parcela (conta_produtor 'Pgto Com. Parc.')"),
            QStringLiteral("SELECT CONCAT(apolice, ' parc ', parcelas, ' x', COUNT(*)) FROM conta_produtor "
                           "WHERE seguradora IN (2, 8) AND historico LIKE 'Pgto Com. Parc.%' AND %1 "
                           "GROUP BY apolice, parcelas HAVING COUNT(*) > 1")
                .arg(QLatin1String(kNaoPagamentoF12)));
        // The statement, the manual settlement and the anticipation credit an installment once between them.
        grupos(
            QStringLiteral("crédito da parcela pago e antecipado (conta_produtor por seguro e parcela)"),
            QStringLiteral("SELECT CONCAT(apolice, ' parc ', parcelas, ' x', COUNT(*)) FROM conta_produtor "
                           "WHERE codigo > ? AND producao > 0 AND (historico LIKE 'Pgto Com. Parc.%' OR "
                           "historico LIKE 'Antecipação Com. Parc.%') AND %1 GROUP BY producao, parcelas "
                           "HAVING COUNT(*) > 1")
                .arg(QLatin1String(kNaoPagamentoF12)),
            {marca(QStringLiteral("conta_produtor"))});
        grupos(
            QStringLiteral("crédito do produtor HUMANA (layout) por apólice e parcela (conta_produtor)"),
            QStringLiteral("SELECT CONCAT(apolice, ' parc ', parcelas, ' x', COUNT(*)) FROM conta_produtor "
                           "WHERE seguradora = ? AND historico LIKE 'Pgto Com. Parc.%' AND %1 "
                           "GROUP BY apolice, parcelas HAVING COUNT(*) > 1")
                .arg(QLatin1String(kNaoPagamentoF12)),
            {kSeguradoraHumana});
        grupos(QStringLiteral("crédito do setor PME / gestão da filial (conta_produtor)"),
               QStringLiteral("SELECT CONCAT(proposta, ' vend ', vendedor, ' ', historico, ' x', COUNT(*)) "
                              "FROM conta_produtor WHERE historico IN (?, ?) AND %1 "
                              "GROUP BY segurado, vendedor, proposta, historico HAVING COUNT(*) > 1")
                   .arg(QLatin1String(kNaoPagamentoF12)),
               {HistoricoConta::Com2ParcSetorPme, HistoricoConta::Com2ParcGestaoFilial});
        grupos(
            QStringLiteral("parcela da seguradora baixada/inserida duas vezes (docreceber nf+parc)"),
            QStringLiteral("SELECT CONCAT(nf, ' parc ', parc, ' x', COUNT(*)) FROM docreceber "
                           "WHERE (cliente IN (2, 8) AND nf LIKE 'BQ%') OR (cliente = ? AND nf LIKE 'HQ%') "
                           "GROUP BY cliente IN (2, 8), nf, parc HAVING COUNT(*) > 1"),
            {kSeguradoraHumana});
        // Each row of a repeated number with what points at it: the path that added it.
        grupos(QStringLiteral("pessoa com o mesmo CPF/CNPJ (seguros_clientes), linhas e quem as usa"),
               QStringLiteral(
                   "SELECT CONCAT(P.cnpj_cpf, ': ', GROUP_CONCAT(CONCAT('#', P.codigo, ' ', COALESCE("
                   " (SELECT GROUP_CONCAT(DISTINCT CASE WHEN S.tipo = '01' THEN 'empresa' WHEN S.tipo = '02' "
                   "  THEN 'individual' ELSE CONCAT('auto ', S.tipo) END) FROM seguros S WHERE S.segurado = "
                   "P.codigo), "
                   " (SELECT 'titular' FROM seguros_idclientes I WHERE I.favorecido = P.codigo LIMIT 1), "
                   " 'cadastro auto')) ORDER BY P.codigo SEPARATOR ', ')) "
                   "FROM seguros_clientes P JOIN (SELECT cnpj_cpf FROM seguros_clientes WHERE cnpj_cpf <> '' "
                   " GROUP BY cnpj_cpf HAVING COUNT(*) > 1 AND MAX(codigo) > ?) D ON D.cnpj_cpf = P.cnpj_cpf "
                   "GROUP BY P.cnpj_cpf"),
               {pessoas});
        grupos(QStringLiteral("número de proposta gravado duas vezes (seguros)"),
               QStringLiteral("SELECT CONCAT(proposta, ' x', COUNT(*)) FROM seguros WHERE codigo > ? "
                              "GROUP BY proposta HAVING COUNT(*) > 1"),
               {seguros});
        grupos(QStringLiteral("número de recibo repetido (financeiro CX)"),
               QStringLiteral(
                   "SELECT CONCAT(doc, ' x', COUNT(*)) FROM financeiro WHERE codigo > ? AND conta = 'CX' "
                   "AND (historico LIKE ? OR historico LIKE ?) GROUP BY doc HAVING COUNT(*) > 1"),
               {financeiro, HistoricoMovimento::ReciboVlrRefRec + QLatin1Char('%'),
                HistoricoMovimento::ReciboVlrRefPagto + QLatin1Char('%')});
        grupos(
            QStringLiteral("número de documento a receber repetido (docreceber cliente+doc)"),
            QStringLiteral("SELECT CONCAT(cliente, '/', doc, ' x', COUNT(*)) FROM docreceber WHERE cod >= ? "
                           "AND tipo = 'BB' GROUP BY cliente, doc HAVING COUNT(*) > 1"),
            {receber});
        grupos(
            QStringLiteral("número de documento a pagar repetido (docpagar fornecedor+doc)"),
            QStringLiteral("SELECT CONCAT(fornecedor, '/', doc, ' x', COUNT(*)) FROM docpagar WHERE cod >= ? "
                           "GROUP BY fornecedor, doc HAVING COUNT(*) > 1"),
            {pagar});
        grupos(QStringLiteral("pagamento do produtor no mesmo dia (conta_produtor 'Pagto de Comissão')"),
               QStringLiteral("SELECT CONCAT(vendedor, ' ', data, ' x', COUNT(*)) FROM conta_produtor "
                              "WHERE historico = ? GROUP BY vendedor, data HAVING COUNT(*) > 1"),
               {HistoricoConta::PagtoComissao});
        grupos(QStringLiteral("ano da conta repetido (contascorrente_saldo)"),
               QStringLiteral("SELECT CONCAT(conta, ' ', ano, ' x', COUNT(*)) FROM contascorrente_saldo "
                              "GROUP BY conta, ano HAVING COUNT(*) > 1"));
        // A settlement's movement: for every document number of the day's receivables, the credits less
        // the debits of its settlement movements equal what its settled documents received.
        grupos(
            QStringLiteral("baixa a receber sem movimento ou em dobro (financeiro x docreceber)"),
            QStringLiteral(
                "SELECT CONCAT(D.doc, ' pago ', D.pago / 100, ' movimento ', COALESCE(M.liquido, 0) / 100) "
                "FROM "
                "(SELECT doc, SUM(IF(pgto IS NULL, 0, ROUND(valorpago * 100))) AS pago FROM docreceber "
                " WHERE cod >= ? AND tipo = 'BB' GROUP BY doc) D LEFT JOIN "
                "(SELECT doc, SUM(ROUND(COALESCE(credito, 0) * 100) - ROUND(COALESCE(debito, 0) * 100)) AS "
                "liquido "
                " FROM financeiro WHERE codigo > ? AND conta = ? AND (historico LIKE ? OR historico LIKE ?) "
                " GROUP BY doc) M ON M.doc = D.doc WHERE D.pago <> COALESCE(M.liquido, 0)"),
            {receber, financeiro, kConta, HistoricoMovimento::VlrRefRec + QLatin1Char('%'),
             HistoricoMovimento::VlrRefCancelamentoDaBaixa + QLatin1Char('%')});
        grupos(
            QStringLiteral("baixa a pagar sem movimento ou em dobro (financeiro x docpagar)"),
            QStringLiteral(
                "SELECT CONCAT(D.doc, ' pago ', D.pago / 100, ' movimento ', COALESCE(M.liquido, 0) / 100) "
                "FROM "
                "(SELECT doc, SUM(IF(pgto IS NULL, 0, ROUND(valorpago * 100))) AS pago FROM docpagar "
                " WHERE cod >= ? GROUP BY doc) D LEFT JOIN "
                "(SELECT doc, SUM(ROUND(COALESCE(debito, 0) * 100) - ROUND(COALESCE(credito, 0) * 100)) AS "
                "liquido "
                " FROM financeiro WHERE codigo > ? AND conta = ? AND (historico LIKE 'Vlr ref pagto "
                "FORNECEDOR%' "
                " OR historico LIKE 'Vlr ref cancel. da baixa FORNECEDOR%') GROUP BY doc) M ON M.doc = D.doc "
                "WHERE D.pago <> COALESCE(M.liquido, 0)"),
            {pagar, financeiro, kConta});
        // The receipt counter: one number per receipt issued, none skipped, none twice.
        const qlonglong emitidos =
            Sql::valor(
                QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'RECIBO' AND operacao = 'I'"))
                .toLongLong() -
            marca(QStringLiteral("recibos"));
        const qlonglong contador =
            Sql::valor(QStringLiteral("SELECT recibo FROM parametros LIMIT 1")).toLongLong() -
            marca(QStringLiteral("recibo"));
        saida() << "NUM\trecibos emitidos / números tomados\t" << emitidos << '\t' << contador << '\n';
        if (emitidos != contador)
            ++m_problemas;
    }

    // Prints "CADEIA <what> <count> <examples>"; a non-zero count is a problem.
    void cadeia(const QString& oque, const QString& sql, const QVariantList& valores) {
        linhasComProblema("CADEIA", oque, sql, valores);
    }

    // Every document of the day with its remainders ("X", "X/01", "X/02"...): what the chain holds adds
    // up to the document's original amount, and every settled document received what it was due.
    void cadeias() {
        const qlonglong receber = marca(QStringLiteral("receber"));
        const qlonglong pagar = marca(QStringLiteral("pagar"));
        // A receivable paid in part keeps the part received as its net amount and its remainder the rest;
        // a cancellation leaves both open.
        cadeia(QStringLiteral("documento a receber e seus restos somando outro valor que o original"),
               QStringLiteral(
                   "SELECT CONCAT(MAX(R.cliente), '/', MAX(R.doc), ' original ', ROUND(MAX(R.valor) * 100) / "
                   "100, ' cadeia ', "
                   "SUM(ROUND(COALESCE(D.liquido, D.valor) * 100)) / 100, ' em ', COUNT(*), ' documentos') "
                   "FROM docreceber R JOIN docreceber D ON D.cliente = R.cliente AND D.cod >= ? AND "
                   "(D.doc = R.doc OR LEFT(D.doc, CHAR_LENGTH(R.doc) + 1) = CONCAT(R.doc, '/')) "
                   "WHERE R.cod >= ? AND R.tipo = 'BB' AND R.doc NOT LIKE '%/%' GROUP BY R.cod "
                   "HAVING SUM(ROUND(COALESCE(D.liquido, D.valor) * 100)) <> ROUND(MAX(R.valor) * 100)"),
               {receber, receber});
        cadeia(QStringLiteral("documento a receber baixado por outro valor que o seu líquido"),
               QStringLiteral(
                   "SELECT CONCAT(cliente, '/', doc, ' líquido ', ROUND(liquido * 100) / 100, ' pago ', "
                   "ROUND(valorpago * 100) / 100) FROM docreceber WHERE cod >= ? AND tipo = 'BB' "
                   "AND pgto IS NOT NULL AND ROUND(valorpago * 100) <> ROUND(liquido * 100)"),
               {receber});
        // A payable paid in part keeps its amount and the part paid; its remainder holds the rest until
        // paid. A cancellation removes the open remainder. A bill paid late was paid its interest on top
        // of its amount.
        cadeia(
            QStringLiteral("documento a pagar e seus restos somando outro valor que o original"),
            QStringLiteral(
                "SELECT CONCAT(MAX(R.fornecedor), '/', MAX(R.doc), ' original ', ROUND(MAX(R.valor) * 100) / "
                "100, ' cadeia ', SUM(IF(D.pgto IS NULL, ROUND(D.valor * 100), ROUND(D.valorpago * 100) - "
                "ROUND(COALESCE(D.juros, 0) * 100))) / 100, ' em ', COUNT(*), ' documentos') "
                "FROM docpagar R JOIN docpagar D ON D.fornecedor = R.fornecedor AND D.cod >= ? AND "
                "(D.doc = R.doc OR LEFT(D.doc, CHAR_LENGTH(R.doc) + 1) = CONCAT(R.doc, '/')) "
                "WHERE R.cod >= ? AND R.tipo = 'DP' AND R.doc NOT LIKE '%/%' GROUP BY R.cod "
                "HAVING SUM(IF(D.pgto IS NULL, ROUND(D.valor * 100), ROUND(D.valorpago * 100) - "
                "ROUND(COALESCE(D.juros, 0) * 100))) <> ROUND(MAX(R.valor) * 100)"),
            {pagar, pagar});
        cadeia(QStringLiteral("documento a pagar baixado por mais que o seu valor e os juros"),
               QStringLiteral(
                   "SELECT CONCAT(fornecedor, '/', doc, ' valor ', ROUND(valor * 100) / 100, ' pago ', "
                   "ROUND(valorpago * 100) / 100, ' juros ', ROUND(COALESCE(juros, 0) * 100) / 100) "
                   "FROM docpagar WHERE cod >= ? AND tipo = 'DP' AND pgto IS NOT NULL "
                   "AND ROUND(valorpago * 100) - ROUND(COALESCE(juros, 0) * 100) > ROUND(valor * 100)"),
               {pagar});
    }

    // Every document a station deleted from a screen ("EXCLUIDO" in the stations' output): gone, no
    // remainder of it standing without it, and the movements of its settlements, if any, netting to zero
    // (each settled since it was typed was cancelled before the deletion).
    void documentosExcluidos() {
        QFile f(m_registro);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            saida() << "EXCLUIDO\tregistro das estações não lido\t" << m_registro << '\n';
            ++m_problemas;
            return;
        }
        const qlonglong financeiro = marca(QStringLiteral("financeiro"));
        int excluidos = 0, problemas = 0;
        QStringList exemplos;
        QTextStream t(&f);
        while (!t.atEnd()) {
            const QStringList c = t.readLine().split(QLatin1Char('\t'));
            if (c.value(0) != QLatin1String("EXCLUIDO") || c.size() != 5)
                continue;
            const bool receber = c.at(1) == QLatin1String("docreceber");
            const QString tabela = receber ? QStringLiteral("docreceber") : QStringLiteral("docpagar");
            const QString dono = receber ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
            const int cod = c.at(2).toInt(), pessoa = c.at(3).toInt();
            const QString doc = c.at(4);
            ++excluidos;
            QStringList falhas;
            if (Sql::existe(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE cod = ?"),
                            {cod}))
                falhas << QStringLiteral("ainda gravado");
            const int restos =
                Sql::valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") +
                               dono +
                               QStringLiteral(" = ? AND LEFT(doc, CHAR_LENGTH(?) + 1) = CONCAT(?, '/')"),
                           {pessoa, doc, doc})
                    .toInt();
            if (restos > 0)
                falhas << QStringLiteral("%1 resto(s) sem ele").arg(restos);
            const qlonglong movimentos =
                Sql::valor(QStringLiteral("SELECT COALESCE(SUM(ROUND(COALESCE(credito, 0) * 100) - "
                                          "ROUND(COALESCE(debito, 0) * 100)), 0) FROM financeiro "
                                          "WHERE codigo > ? AND doc = ?"),
                           {financeiro, doc})
                    .toLongLong();
            if (movimentos != 0)
                falhas << QStringLiteral("baixa de pé: movimentos somando %1")
                              .arg(Dinheiro::centavos(movimentos).formata());
            if (!falhas.isEmpty()) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1 %2/%3: %4")
                                    .arg(tabela)
                                    .arg(pessoa)
                                    .arg(doc, falhas.join(QStringLiteral(", ")));
            }
        }
        saida()
            << "EXCLUIDO\tdocumentos excluídos de telas / ainda gravados, com resto sem eles ou com baixa de "
               "pé\t"
            << excluidos << '\t' << problemas << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // The lines of the stations' output that begin with `tipo`, split at the tabs; none (and a problem)
    // when the output cannot be read.
    QList<QStringList> doRegistro(const QString& tipo) {
        QFile f(m_registro);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            saida() << tipo << "\tregistro das estações não lido\t" << m_registro << '\n';
            ++m_problemas;
            return {};
        }
        QList<QStringList> linhas;
        QTextStream t(&f);
        while (!t.atEnd()) {
            const QStringList c = t.readLine().split(QLatin1Char('\t'));
            if (c.value(0) == tipo)
                linhas << c.mid(1);
        }
        return linhas;
    }

    // No row names a record that is not there: no producer-account entry without its producer, no payable
    // without its payee, no receivable without its client, no proposal of the day naming a producer,
    // product or lookup row that is gone.
    void orfaos() {
        linhasComProblema(
            "ORFAO", QStringLiteral("lançamento do produtor sem o produtor (conta_produtor)"),
            QStringLiteral(
                "SELECT CONCAT(C.codigo, ' vendedor ', C.vendedor, ' ', COALESCE(C.historico, '')) "
                "FROM conta_produtor C WHERE C.vendedor > 0 AND NOT EXISTS "
                "(SELECT 1 FROM fornecedores F WHERE F.codigo = C.vendedor)"),
            {});
        linhasComProblema(
            "ORFAO", QStringLiteral("documento a pagar sem o fornecedor (docpagar)"),
            QStringLiteral("SELECT CONCAT(D.cod, ' ', D.doc, ' fornecedor ', D.fornecedor) FROM docpagar D "
                           "WHERE D.fornecedor > 0 AND NOT EXISTS "
                           "(SELECT 1 FROM fornecedores F WHERE F.codigo = D.fornecedor)"),
            {});
        linhasComProblema(
            "ORFAO", QStringLiteral("documento a receber sem o cliente (docreceber)"),
            QStringLiteral("SELECT CONCAT(D.cod, ' ', D.doc, ' cliente ', D.cliente) FROM docreceber D "
                           "WHERE D.cliente > 0 AND NOT EXISTS "
                           "(SELECT 1 FROM clientes C WHERE C.codigo = D.cliente)"),
            {});
        // The columns of a proposal that name a record, with the record's table (all keyed by `codigo`).
        static const QList<QPair<const char*, const char*>> usos = {
            {"vendedor", "fornecedores"}, {"produto", "produtos"},     {"regiao", "regiao"},
            {"canalV", "canalvendas"},    {"origemV", "origemvendas"}, {"status_prop", "statusprop"},
            {"administradora", "adma"},   {"entidade", "entidades"},
        };
        QStringList partes;
        for (const auto& [coluna, tabela] : usos)
            partes << QStringLiteral(
                          "SELECT CONCAT(S.codigo, ' %1 ', S.%1) FROM seguros S WHERE S.codigo > ? AND "
                          "S.%1 > 0 AND NOT EXISTS (SELECT 1 FROM %2 R WHERE R.codigo = S.%1)")
                          .arg(QLatin1String(coluna), QLatin1String(tabela));
        const qlonglong seguros = marca(QStringLiteral("seguros"));
        QVariantList valores;
        for (int i = 0; i < partes.size(); ++i)
            valores << seguros;
        linhasComProblema(
            "ORFAO",
            QStringLiteral("proposta do dia com produtor, produto ou tabela auxiliar excluídos (seguros)"),
            partes.join(QStringLiteral(" UNION ALL ")), valores);
    }

    // No titular's link of the day naming a company proposal that is gone (the proposal's delete removes its
    // links), no vehicle naming a client that is not there but for the vehicles a deleted auto client had
    // when it was deleted (the client's delete keeps them), and no deleted auto client
    // ("CLIENTEAUTOEXCLUIDO") with more vehicles than it had then.
    void orfaosDasTelas() {
        linhasComProblema(
            "ORFAO", QStringLiteral("titular da proposta sem a proposta (seguros_idclientes)"),
            QStringLiteral("SELECT CONCAT(I.seguro, ' titular ', I.favorecido) FROM seguros_idclientes I "
                           "WHERE I.seguro > ? AND NOT EXISTS (SELECT 1 FROM seguros S WHERE S.codigo = "
                           "I.seguro)"),
            {marca(QStringLiteral("seguros"))});
        QMap<int, int> excluidos;
        for (const QStringList& c : doRegistro(QStringLiteral("CLIENTEAUTOEXCLUIDO")))
            if (c.size() == 2)
                excluidos.insert(c.at(0).toInt(), c.at(1).toInt());
        QSqlQuery q = Sql::executa(QStringLiteral(
            "SELECT A.cliente, COUNT(*) FROM segurosauto A WHERE A.cliente > 0 AND NOT EXISTS "
            "(SELECT 1 FROM seguros_clientes C WHERE C.codigo = A.cliente) GROUP BY A.cliente"));
        int n = 0;
        QStringList exemplos;
        while (q.next()) {
            const int cliente = q.value(0).toInt(), veiculos = q.value(1).toInt();
            const auto e = excluidos.constFind(cliente);
            const int tinha = e == excluidos.constEnd() ? 0 : e.value();
            if (veiculos > tinha) {
                n += veiculos - tinha;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("cliente %1: %2 veículos, %3 ao ser excluído")
                                    .arg(cliente)
                                    .arg(veiculos)
                                    .arg(tinha);
            }
        }
        saida() << "ORFAO\tveículo sem o cliente, gravado depois da sua exclusão (segurosauto)\t" << n << '\t'
                << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += n;
    }

    // Every producer, payee and client a station deleted ("REGISTROEXCLUIDO"): gone, and no row names it.
    void cadastrosExcluidos() {
        int excluidos = 0, problemas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("REGISTROEXCLUIDO"))) {
            if (c.size() != 2)
                continue;
            const bool cliente = c.at(0) == QLatin1String("clientes");
            const int codigo = c.at(1).toInt();
            ++excluidos;
            QStringList falhas;
            if (Sql::existe(cliente ? QStringLiteral("SELECT 1 FROM clientes WHERE codigo = ?")
                                    : QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ?"),
                            {codigo}))
                falhas << QStringLiteral("ainda gravado");
            const QStringList usos = cliente ? QStringList{QStringLiteral("docreceber.cliente"),
                                                           QStringLiteral("conta_produtor.seguradora")}
                                             : QStringList{QStringLiteral("conta_produtor.vendedor"),
                                                           QStringLiteral("docpagar.fornecedor"),
                                                           QStringLiteral("seguros.vendedor")};
            for (const QString& u : usos) {
                const QStringList tc = u.split(QLatin1Char('.'));
                if (Sql::existe(QStringLiteral("SELECT 1 FROM ") + tc.at(0) + QStringLiteral(" WHERE ") +
                                    tc.at(1) + QStringLiteral(" = ? LIMIT 1"),
                                {codigo}))
                    falhas << QStringLiteral("nomeado em ") + u;
            }
            if (!falhas.isEmpty()) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1 %2: %3")
                                    .arg(c.at(0))
                                    .arg(codigo)
                                    .arg(falhas.join(QStringLiteral(", ")));
            }
        }
        saida()
            << "REGISTRO\tprodutores, fornecedores e clientes excluídos / ainda gravados ou nomeados por uma "
               "linha\t"
            << excluidos << '\t' << problemas << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // F12 on the producer account pays a credit once: no credit with two debits the stations wrote for it
    // ("CREDITOPAGO") still standing, every payment key naming a debit of its credit's amount and
    // producer.
    void creditosPagos() {
        QMap<int, QList<int>> debitos;
        for (const QStringList& c : doRegistro(QStringLiteral("CREDITOPAGO")))
            if (c.size() == 2)
                debitos[c.at(0).toInt()] << c.at(1).toInt();
        int duasVezes = 0;
        QStringList exemplos;
        for (auto it = debitos.cbegin(); it != debitos.cend(); ++it) {
            int dePe = 0;
            for (const int d : it.value())
                if (Sql::existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ?"), {d}))
                    ++dePe;
            if (dePe > 1) {
                ++duasVezes;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("crédito %1: %2 débitos").arg(it.key()).arg(dePe);
            }
        }
        saida() << "CREDITO\tcréditos pagos com F12 / pagos duas vezes\t" << debitos.size() << '\t'
                << duasVezes << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += duasVezes;
        linhasComProblema(
            "CREDITO", QStringLiteral("chave de pagamento sem o débito do valor do seu crédito"),
            QStringLiteral("SELECT CONCAT('crédito ', K.credito, ' débito ', K.debito) FROM "
                           "pagamento_credito K LEFT JOIN conta_produtor C ON C.codigo = K.credito "
                           "LEFT JOIN conta_produtor D ON D.codigo = K.debito WHERE C.codigo IS NULL "
                           "OR D.codigo IS NULL OR D.vendedor <> C.vendedor OR "
                           "ROUND(COALESCE(D.debito, 0) * 100) <> ROUND(COALESCE(C.credito, 0) * 100)"),
            {});
    }

    // Every credit deleted from a list ("CREDITOEXCLUIDO"): gone, no payment key naming it, and no debit a
    // station's F12 wrote for it ("CREDITOPAGO") standing tied to nothing.
    void creditosExcluidos() {
        QMap<int, QList<int>> debitos;
        for (const QStringList& c : doRegistro(QStringLiteral("CREDITOPAGO")))
            if (c.size() == 2)
                debitos[c.at(0).toInt()] << c.at(1).toInt();
        int n = 0, problemas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("CREDITOEXCLUIDO"))) {
            if (c.size() != 1)
                continue;
            ++n;
            const int codigo = c.at(0).toInt();
            QStringList falhas;
            if (Sql::existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ?"), {codigo}))
                falhas << QStringLiteral("ainda gravado");
            if (Sql::existe(QStringLiteral("SELECT 1 FROM pagamento_credito WHERE credito = ?"), {codigo}))
                falhas << QStringLiteral("chave de pagamento");
            for (const int d : debitos.value(codigo))
                if (Sql::existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE codigo = ?"), {d}))
                    falhas << QStringLiteral("débito %1 do F12 de pé").arg(d);
            if (!falhas.isEmpty()) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1: %2").arg(codigo).arg(falhas.join(QStringLiteral(", ")));
            }
        }
        saida() << "CREDITO\tcréditos excluídos de listas / ainda gravados, com a chave ou o débito do F12 "
                   "de pé\t"
                << n << '\t' << problemas << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // The call-center commission of the month: the stations' runs ("CALLCENTER") with F12 payments of
    // their credits between them, then one run more once the stations stopped, as the clerk closes the
    // month. Each seller of lines A and B the run credits (at or above the line's minimum) holds in the
    // run's credits (those its keys name: credits, and the differences of a month that grew or shrank after
    // a credit was paid) the month's commission at its rate, computed here from the proposals of the month;
    // a credit paid is never undone. A seller below the minimum keeps what he has and is left out.
    void comissaoCallCenter() {
        int rodadas = 0, escritos = 0, avisos = 0;
        for (const QStringList& c : doRegistro(QStringLiteral("CALLCENTER"))) {
            ++rodadas;
            escritos += c.value(0).toInt();
            avisos += c.value(1).toInt();
        }
        const ParametrosComissaoCallCenter p =
            parametrosCallCenter(QDate::currentDate(), QStringLiteral("BENCH"));
        const ResultadoComissaoCallCenter fechamento = GeraComissaoCallCenter(p);
        if (fechamento.ocupado)
            throw ErroBanco(QStringLiteral("a rodada de fechamento não obteve a curva ABC"), QString());
        struct Linha {
            QChar letra;
            QString tipo1, tipo2;
        };
        const QList<Linha> linhas = {{QLatin1Char('A'), QStringLiteral("02"), QStringLiteral("05")},
                                     {QLatin1Char('B'), QStringLiteral("01"), QStringLiteral("01")}};
        int vendedores = 0, pagos = 0, diferentes = 0;
        QStringList exemplos;
        for (const Linha& l : linhas) {
            const QString historico = HistoricoComissaoCallCenter(l.letra, p.inicio);
            QSqlQuery q = Sql::executa(
                QStringLiteral(
                    "SELECT vendedor, ROUND(SUM(vlrcomissionado) * 100) FROM seguros WHERE producao "
                    "BETWEEN ? AND ? AND tipo IN (?, ?) AND status_prop NOT IN (7, 8, 10, 11) AND "
                    "empresa = ? GROUP BY vendedor ORDER BY vendedor"),
                {p.inicio, p.fim, l.tipo1, l.tipo2, p.filial});
            while (q.next()) {
                const int vendedor = q.value(0).toInt();
                const Dinheiro soma = Dinheiro::centavos(q.value(1).toLongLong());
                const std::optional<int> taxa = TaxaComissaoCallCenter(l.letra, soma);
                if (!taxa)
                    continue;
                ++vendedores;
                const Dinheiro esperado = soma.percentual(*taxa);
                QSqlQuery c = Sql::executa(
                    QStringLiteral(
                        "SELECT ROUND(COALESCE(SUM(COALESCE(C.credito, 0) - COALESCE(C.debito, 0)), "
                        "0) * 100), COUNT(P.credito), ROUND(COALESCE(SUM(CASE WHEN P.credito IS "
                        "NULL THEN 0 ELSE C.credito END), 0) * 100) FROM comissao_callcenter K "
                        "JOIN conta_produtor C ON C.codigo = K.lancamento LEFT JOIN "
                        "pagamento_credito P ON P.credito = C.codigo WHERE K.vendedor = ? AND "
                        "K.corretora = ? AND K.historico = ?"),
                    {vendedor, p.filial, historico});
                c.next();
                const Dinheiro lancado = Dinheiro::centavos(c.value(0).toLongLong());
                pagos += c.value(1).toInt();
                if (lancado == esperado)
                    continue;
                ++diferentes;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("vendedor %1 linha %2: créditos %3, comissão %4 (%5 % de %6), "
                                               "pagos %7")
                                    .arg(vendedor)
                                    .arg(l.letra)
                                    .arg(lancado.formata(), esperado.formata())
                                    .arg(*taxa)
                                    .arg(soma.formata(),
                                         Dinheiro::centavos(c.value(2).toLongLong()).formata());
            }
        }
        saida()
            << "CALLCENTER\tcomissão do call center do mês: rodadas das estações / créditos escritos / "
               "avisos de crédito já pago / vendedores fechados (linhas A e B) / créditos da rodada pagos "
               "com F12 / vendedores cujos créditos da rodada diferem da comissão do mês à sua taxa\t"
            << rodadas << '\t' << escritos << '\t' << avisos << '\t' << vendedores << '\t' << pagos << '\t'
            << diferentes << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += diferentes;
    }

    // The auto anticipations of screens left open ("ANTECIPACAOAUTO"): none credited from a policy that
    // had changed since its screen loaded it.
    void antecipacoesAuto() {
        int feitas = 0, sobreAlterado = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("ANTECIPACAOAUTO"))) {
            ++feitas;
            if (c.value(1) != QLatin1String("1"))
                continue;
            ++sobreAlterado;
            if (exemplos.size() < 6)
                exemplos << c.value(0) + QStringLiteral(": ") + c.value(2);
        }
        saida() << "ANTECIPACAO\tantecipações de seguros auto de telas antigas / creditadas sobre um seguro "
                   "alterado depois de a tela carregá-lo\t"
                << feitas << '\t' << sobreAlterado << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += sobreAlterado;
    }

    // The policies written with no seller ("SEMVENDEDOR"): those "Atualizar vendedores" gave a producer,
    // and none of them naming a producer that is gone.
    void vendedoresAtualizados() {
        int propostas = 0, atualizadas = 0, orfas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("SEMVENDEDOR"))) {
            ++propostas;
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT S.vendedor, F.codigo FROM seguros S LEFT JOIN "
                                            "fornecedores F ON F.codigo = S.vendedor WHERE S.codigo = ?"),
                             {c.value(0).toInt()});
            if (!q.next() || q.value(0).toInt() <= 0)
                continue;
            ++atualizadas;
            if (!q.value(1).isNull())
                continue;
            ++orfas;
            if (exemplos.size() < 6)
                exemplos << QStringLiteral("%1 vendedor %2").arg(c.value(0), q.value(0).toString());
        }
        saida() << "VENDEDOR\tpropostas sem vendedor / atualizadas por \"Atualizar vendedores\" / com o "
                   "produtor excluído\t"
                << propostas << '\t' << atualizadas << '\t' << orfas << '\t'
                << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += orfas;
    }

    // Every advance a station typed ("ADIANTAMENTO"): its entry and its movement as written, whatever was
    // undone or changed on its day since.
    void adiantamentos() {
        int n = 0, problemas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("ADIANTAMENTO"))) {
            if (c.size() != 3)
                continue;
            ++n;
            const int codigo = c.at(0).toInt();
            const qlonglong centavos = c.at(2).toLongLong();
            QStringList falhas;
            if (!Sql::existe(QStringLiteral(
                                 "SELECT 1 FROM conta_produtor WHERE codigo = ? AND ROUND(debito * 100) = ?"),
                             {codigo, centavos}))
                falhas << QStringLiteral("lançamento");
            if (!Sql::existe(
                    QStringLiteral("SELECT 1 FROM lancamento_pagamento K JOIN financeiro F ON F.codigo = "
                                   "K.movimento WHERE K.lancamento = ? AND F.conta = ? AND "
                                   "ROUND(F.debito * 100) = ?"),
                    {codigo, c.at(1), centavos}))
                falhas << QStringLiteral("movimento");
            if (!falhas.isEmpty()) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1 (%2): %3")
                                    .arg(codigo)
                                    .arg(c.at(1), falhas.join(QStringLiteral(", ")));
            }
        }
        saida() << "ADIANTAMENTO\tadiantamentos / sem o lançamento ou o movimento como gravados\t" << n
                << '\t' << problemas << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // Every split line deleted from a grid or the Centro de Custo screen ("RATEIOEXCLUIDO"): gone.
    void rateiosExcluidos() {
        int n = 0, problemas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("RATEIOEXCLUIDO"))) {
            if (c.size() != 1)
                continue;
            ++n;
            if (Sql::existe(QStringLiteral("SELECT 1 FROM centrocusto WHERE codigo = ?"),
                            {c.at(0).toInt()})) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << c.at(0);
            }
        }
        saida() << "RATEIO\tlinhas de rateio excluídas / ainda gravadas\t" << n << '\t' << problemas << '\t'
                << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // Every split line typed on a screen that showed its document settled ("RATEIOBAIXA"): none with a key
    // taken after the cancellation of the settlement the screen showed ("ESTORNORATEIO"), whatever was
    // done to the line since.
    void rateiosDasBaixas() {
        QMap<QString, qlonglong> cancelamentos;
        for (const QStringList& c : doRegistro(QStringLiteral("ESTORNORATEIO")))
            if (c.size() == 2)
                cancelamentos.insert(c.at(0), c.at(1).toLongLong());
        int n = 0, problemas = 0;
        QStringList exemplos;
        for (const QStringList& c : doRegistro(QStringLiteral("RATEIOBAIXA"))) {
            if (c.size() != 3)
                continue;
            ++n;
            const qlonglong linha = c.at(0).toLongLong();
            const auto k = cancelamentos.constFind(c.at(1));
            if (k != cancelamentos.constEnd() && linha >= k.value()) {
                ++problemas;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("linha %1 da baixa %2 (gravada na baixa %3), cancelada antes "
                                               "da linha %4")
                                    .arg(linha)
                                    .arg(c.at(1), c.at(2))
                                    .arg(k.value());
            }
        }
        saida()
            << "RATEIO\tlinhas de rateio de baixas lançadas de telas / gravadas depois do cancelamento da "
               "sua baixa\t"
            << n << '\t' << problemas << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += problemas;
    }

    // What the undone payment days were ("DIADESFEITO"), told beside the checks of the advances: days with
    // the run's keys, days paid before the keys (and of those, with a payment changed by F3 before the
    // undo), the advances of those days standing after their undo.
    void diasDesfeitos() {
        int comChave = 0, semChave = 0, alterados = 0, adiantamentos = 0;
        for (const QStringList& c : doRegistro(QStringLiteral("DIADESFEITO"))) {
            if (c.size() != 3)
                continue;
            (c.at(0) == QLatin1String("1") ? semChave : comChave) += 1;
            alterados += c.at(1).toInt();
            adiantamentos += c.at(2).toInt();
        }
        saida() << "DIAS\tdias de pagamento desfeitos: com as chaves / antes das chaves / destes com um "
                   "pagamento "
                   "alterado (F3) antes / adiantamentos do dia de pé após cada um, somados\t"
                << comChave << '\t' << semChave << '\t' << alterados << '\t' << adiantamentos << '\n';
    }

    // What each producer was paid on a day (the payment run's "Pagto de Comissão" and the advances paid
    // in cash or by transfer) against that day's bank and cash debits in the producer's name. A credit
    // paid with F12 is paid on the account alone: its debit posts no movement and is left out.
    void pagamentosProdutores() {
        const qlonglong lancamentos = marca(QStringLiteral("conta_produtor"));
        const qlonglong financeiro = marca(QStringLiteral("financeiro"));
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT CONCAT(X.vendedor, ' ', X.data, ' conta ', SUM(X.conta) / 100, ' banco/caixa ', "
                "SUM(X.banco) / 100) FROM ("
                " SELECT C.vendedor, C.data, ROUND(COALESCE(C.debito, 0) * 100) AS conta, 0 AS banco "
                " FROM conta_produtor C WHERE C.codigo > ? AND (C.historico = ? OR C.pgtoem IN ('D', 'T')) "
                " AND NOT EXISTS (SELECT 1 FROM pagamento_credito K WHERE K.debito = C.codigo) "
                " UNION ALL "
                " SELECT P.codigo, F.data, 0, ROUND(COALESCE(F.debito, 0) * 100) FROM financeiro F "
                " JOIN fornecedores P ON F.historico = CONCAT(?, P.nome) "
                " WHERE F.codigo > ? AND F.conta IN (?, 'CX') AND F.doc = DATE_FORMAT(F.data, '%Y%m%d') "
                " AND P.codigo IN (SELECT DISTINCT vendedor FROM conta_produtor WHERE codigo > ?)"
                ") X GROUP BY X.vendedor, X.data HAVING SUM(X.conta) <> SUM(X.banco) ORDER BY X.data, "
                "X.vendedor"),
            {lancamentos, HistoricoConta::PagtoComissao, HistoricoMovimento::VlrRefPagto, financeiro,
             kContaPagamento, lancamentos});
        int n = 0;
        QStringList exemplos;
        while (q.next()) {
            ++n;
            if (exemplos.size() < 6)
                exemplos << q.value(0).toString();
        }
        const int dias =
            Sql::valor(
                QStringLiteral("SELECT COUNT(DISTINCT vendedor, data) FROM conta_produtor C "
                               "WHERE codigo > ? AND (historico = ? OR pgtoem IN ('D', 'T')) AND NOT EXISTS "
                               "(SELECT 1 FROM pagamento_credito K WHERE K.debito = C.codigo)"),
                {lancamentos, HistoricoConta::PagtoComissao})
                .toInt();
        saida() << "PAGO\tprodutor e dia conferidos / pagamentos sem os débitos do banco e do caixa\t" << dias
                << '\t' << n << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += n;
    }

    // Each entry is paid once (lancamento_quitado: what each payment settled). No credit with two payments
    // standing (F12's key, a settlement naming another payment); every payment (a run's or F12's debit)
    // the credits less the debits of the entries it settled, but for those a station changed with F3
    // ("PAGAMENTOALTERADO"), which the clerk made other; and, once one run more over every day the
    // stations wrote entries on has closed the day (as the clerk closes the month, on a day no station
    // paid), no entry of those days that no payment settled, but for a producer's whose entries that run
    // found netting a debit (paid 0, they stay for a later run). Run last: its payments move no money the
    // stations wrote down.
    void pagamentosUnicos() {
        linhasComProblema(
            "PAGAMENTO", QStringLiteral("créditos pagos mais de uma vez"),
            QStringLiteral(
                "SELECT CONCAT('crédito ', C.codigo, ': ', COUNT(DISTINCT X.debito), ' pagamentos') "
                "FROM conta_produtor C JOIN (SELECT credito AS lancamento, debito FROM "
                "pagamento_credito UNION SELECT lancamento, pagamento FROM lancamento_quitado "
                "WHERE lancamento <> pagamento) X ON X.lancamento = C.codigo JOIN conta_produtor D "
                "ON D.codigo = X.debito WHERE C.credito > 0 GROUP BY C.codigo "
                "HAVING COUNT(DISTINCT X.debito) > 1"),
            {});
        QStringList alterados;
        for (const QStringList& c : doRegistro(QStringLiteral("PAGAMENTOALTERADO")))
            if (c.size() == 1)
                alterados << QString::number(c.at(0).toInt());
        const QString foraDosAlterados = alterados.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" AND Q.pagamento NOT IN (") +
                                                   alterados.join(QLatin1Char(',')) + QLatin1Char(')');
        const int pagamentos =
            Sql::valor(QStringLiteral("SELECT COUNT(*) FROM lancamento_quitado WHERE lancamento = pagamento"))
                .toInt();
        saida() << "PAGAMENTO\tpagamentos (rodadas e F12) / alterados com F3\t" << pagamentos << '\t'
                << alterados.size() << '\n';
        linhasComProblema(
            "PAGAMENTO", QStringLiteral("pagamentos diferentes dos lançamentos que quitaram"),
            QStringLiteral(
                "SELECT CONCAT('débito ', Q.pagamento, ' pago ', MAX(IF(Q.lancamento = Q.pagamento, "
                "ROUND(COALESCE(C.debito, 0) * 100), NULL)) / 100, ' quitados ', "
                "SUM(IF(Q.lancamento = Q.pagamento, 0, ROUND(COALESCE(C.credito, 0) * 100) - "
                "ROUND(COALESCE(C.debito, 0) * 100))) / 100) FROM lancamento_quitado Q JOIN "
                "conta_produtor C ON C.codigo = Q.lancamento WHERE 1 = 1") +
                foraDosAlterados +
                QStringLiteral(
                    " GROUP BY Q.pagamento HAVING COALESCE(MAX(IF(Q.lancamento = Q.pagamento, "
                    "ROUND(COALESCE(C.debito, 0) * 100), NULL)), -1) <> SUM(IF(Q.lancamento = "
                    "Q.pagamento, 0, ROUND(COALESCE(C.credito, 0) * 100) - ROUND(COALESCE(C.debito, "
                    "0) * 100)))"),
            {});

        // The closing run, over every day the stations wrote entries on.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT MIN(data), MAX(data) FROM conta_produtor WHERE codigo > ?"),
                         {marca(QStringLiteral("conta_produtor"))});
        if (!q.next() || q.value(0).isNull())
            return;
        FiltroPagamento f;
        f.inicio = Sql::data(q.value(0));
        f.fim = Sql::data(q.value(1));
        const QDate fechamento = std::max(f.fim, QDate::currentDate()).addDays(30);
        const ResultadoPostagem r =
            PostaPagamento(CalculaPagamento(f), f, fechamento, QStringLiteral("FECHAMENTO"));
        QStringList devedores;
        for (const ProdutorPagamento& p : r.produtores)
            if (p.credito - p.debito < Dinheiro())
                devedores << QString::number(p.vendedor);
        saida() << "PAGAMENTO\trodada de fechamento: produtores pagos / com saldo devedor (ficam abertos)\t"
                << r.produtores.size() - devedores.size() << '\t' << devedores.size() << '\n';
        linhasComProblema(
            "PAGAMENTO", QStringLiteral("lançamentos fora de todas as rodadas"),
            QStringLiteral(
                "SELECT CONCAT('lançamento ', C.codigo, ' de ', C.vendedor, ' ', C.data, ' ', "
                "COALESCE(C.historico, '')) FROM conta_produtor C WHERE C.data BETWEEN ? AND ? "
                "AND NOT EXISTS (SELECT 1 FROM lancamento_quitado Q WHERE Q.lancamento = C.codigo)") +
                (devedores.isEmpty() ? QString()
                                     : QStringLiteral(" AND C.vendedor NOT IN (") +
                                           devedores.join(QLatin1Char(',')) + QLatin1Char(')')),
            {f.inicio, f.fim});
    }

    // Every producer's running balance, recomputed the way the payment run does, ends at the sum of its
    // entries, to the cent.
    void saldosProdutores() {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT vendedor, MIN(data), MAX(data) FROM conta_produtor "
                                                  "WHERE vendedor > 0 GROUP BY vendedor ORDER BY vendedor"));
        struct P {
            int vendedor;
            QDate inicio, fim;
        };
        QList<P> produtores;
        while (q.next())
            produtores << P{q.value(0).toInt(), Sql::data(q.value(1)), Sql::data(q.value(2))};
        int divergentes = 0;
        QStringList exemplos;
        for (const P& p : produtores) {
            RecalculaSaldoProdutorPagamento(p.vendedor, p.inicio, p.fim);
            const qlonglong soma =
                Sql::valor(
                    QStringLiteral("SELECT SUM(ROUND(COALESCE(credito, 0) * 100) - ROUND(COALESCE(debito, 0) "
                                   "* 100)) FROM conta_produtor WHERE vendedor = ?"),
                    {p.vendedor})
                    .toLongLong();
            const qlonglong saldo =
                std::llround(Sql::valor(QStringLiteral("SELECT saldo FROM conta_produtor WHERE vendedor = ? "
                                                       "ORDER BY data DESC, codigo DESC LIMIT 1"),
                                        {p.vendedor})
                                 .toDouble() *
                             100);
            if (soma != saldo) {
                ++divergentes;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1: saldo %2 soma %3").arg(p.vendedor).arg(saldo).arg(soma);
            }
        }
        saida() << "SALDO\tprodutores conferidos / divergentes\t" << produtores.size() << '\t' << divergentes
                << '\t' << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += divergentes;
    }

    // The month closed once more after the day (as the office does), then every account's year row for
    // the month against its movements.
    void contasDoMes() {
        const QDate hoje = QDate::currentDate();
        const ResultadoProcessamento r =
            ProcessaMes(QString::number(hoje.month()), QString::number(hoje.year()), false);
        if (!r.processado) {
            saida() << "CONTA\tprocessamento do mês recusado\t" << r.mensagem << '\n';
            ++m_problemas;
            return;
        }
        const QString mes = QString::number(hoje.month());
        const QDate inicio(hoje.year(), hoje.month(), 1);
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT C.conta, ROUND(COALESCE(S.cred%1, 0) * 100), ROUND(COALESCE(S.deb%1, 0) * 100), "
                "(SELECT COALESCE(SUM(ROUND(COALESCE(F.credito, 0) * 100)), 0) FROM financeiro F "
                " WHERE F.conta = C.conta AND F.data BETWEEN ? AND ?), "
                "(SELECT COALESCE(SUM(ROUND(COALESCE(F.debito, 0) * 100)), 0) FROM financeiro F "
                " WHERE F.conta = C.conta AND F.data BETWEEN ? AND ?) "
                "FROM contascorrente C LEFT JOIN contascorrente_saldo S ON S.conta = C.conta AND S.ano = ?")
                .arg(mes),
            {inicio, inicio.addMonths(1).addDays(-1), inicio, inicio.addMonths(1).addDays(-1), hoje.year()});
        int contas = 0, divergentes = 0;
        QStringList exemplos;
        while (q.next()) {
            ++contas;
            const qlonglong cred = q.value(1).toLongLong(), deb = q.value(2).toLongLong();
            const qlonglong movCred = q.value(3).toLongLong(), movDeb = q.value(4).toLongLong();
            // A sum of rounded cents may differ from the rounded sum by the cents of its rows only when
            // a column holds fractions of a centavo, which no writer stores.
            if (cred != movCred || deb != movDeb) {
                ++divergentes;
                if (exemplos.size() < 6)
                    exemplos << QStringLiteral("%1: cred %2/%3 deb %4/%5")
                                    .arg(q.value(0).toString())
                                    .arg(cred)
                                    .arg(movCred)
                                    .arg(deb)
                                    .arg(movDeb);
            }
        }
        saida() << "CONTA\tcontas conferidas no mês / divergentes\t" << contas << '\t' << divergentes << '\t'
                << exemplos.join(QStringLiteral("; ")) << '\n';
        m_problemas += divergentes;
    }

    // Every account's movements of the day (its credits and its debits) against the money the stations
    // wrote down that their operations moved: what they posted, a settlement's movement taken back by the
    // cancellation of that settlement (known by its mark), nothing for a settlement that posted none, a
    // payment day's debits taken out by its undo.
    void dinheiroDoDia() {
        QFile f(m_registro);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            saida() << "DINHEIRO\tregistro das estações não lido\t" << m_registro << '\n';
            ++m_problemas;
            return;
        }
        struct Soma {
            qint64 credito = 0, debito = 0;
        };
        struct Baixa {
            QString conta;
            Soma soma;
        };
        QMap<QString, Soma> estacoes;
        QMap<QString, Baixa> baixas;
        QStringList estornos;
        QTextStream t(&f);
        while (!t.atEnd()) {
            const QStringList c = t.readLine().split(QLatin1Char('\t'));
            if (c.value(0) == QLatin1String("DINHEIRO") && c.size() == 4) {
                estacoes[c.at(1)].credito += c.at(2).toLongLong();
                estacoes[c.at(1)].debito += c.at(3).toLongLong();
            } else if (c.value(0) == QLatin1String("BAIXA") && c.size() == 5) {
                const Baixa b{c.at(2), {c.at(3).toLongLong(), c.at(4).toLongLong()}};
                baixas.insert(c.at(1), b);
                estacoes[b.conta].credito += b.soma.credito;
                estacoes[b.conta].debito += b.soma.debito;
            } else if (c.value(0) == QLatin1String("ESTORNO") && c.size() == 2) {
                estornos << c.at(1);
            }
        }
        // A cancellation takes back its settlement's movement in the other direction: a receipt's credit
        // by a debit, a payment's debit by a credit.
        int estornados = 0, semMovimento = 0;
        QStringList semBaixa;
        for (const QString& origem : estornos) {
            if (!origem.startsWith(kPrefixoMarca)) {
                ++semMovimento;
                continue;
            }
            const auto b = baixas.find(origem);
            if (b == baixas.end()) {
                semBaixa << origem;
                continue;
            }
            estacoes[b->conta].credito += b->soma.debito;
            estacoes[b->conta].debito += b->soma.credito;
            baixas.erase(b); // a settlement is cancelled once
            ++estornados;
        }
        saida()
            << "DINHEIRO\tcancelamentos: de baixas das estações / de baixas sem movimento / de baixas que "
               "nenhuma estação fez (ou já canceladas)\t"
            << estornados << '\t' << semMovimento << '\t' << semBaixa.size() << '\t'
            << semBaixa.mid(0, 6).join(QStringLiteral("; ")) << '\n';
        m_problemas += int(semBaixa.size());

        QMap<QString, Soma> movimentos;
        QSqlQuery q = Sql::executa(
            QStringLiteral(
                "SELECT conta, SUM(ROUND(COALESCE(credito, 0) * 100)), "
                "SUM(ROUND(COALESCE(debito, 0) * 100)) FROM financeiro WHERE codigo > ? GROUP BY conta"),
            {marca(QStringLiteral("financeiro"))});
        while (q.next())
            movimentos[q.value(0).toString()] = {q.value(1).toLongLong(), q.value(2).toLongLong()};
        QStringList contas = movimentos.keys() + estacoes.keys();
        contas.removeDuplicates();
        contas.sort();
        const auto reais = [](qint64 centavos) { return Dinheiro::centavos(centavos).formata(); };
        for (const QString& conta : contas) {
            const Soma m = movimentos.value(conta), e = estacoes.value(conta);
            const bool confere = m.credito == e.credito && m.debito == e.debito;
            saida() << "DINHEIRO\tconta " << conta
                    << ": entradas e saídas do dia nos movimentos / no que as estações moveram\t"
                    << reais(m.credito) << " / " << reais(e.credito) << '\t' << reais(m.debito) << " / "
                    << reais(e.debito) << '\t' << (confere ? "confere" : "DIVERGE") << '\n';
            if (!confere)
                ++m_problemas;
        }
    }

    QString m_registro;
    int m_problemas = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    IniciaComPaginasGrandes(argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString modo = args.value(1);
    if (modo == QLatin1String("extratos") && args.size() == 3)
        return escreveExtratos(args.at(2));
    if (!dm().conecta(ConfigBanco::carrega())) {
        erros() << "quorvel_bench_estacoes: sem conexão com o banco: " << dm().ultimoErro() << Qt::endl;
        return 2;
    }
    if (modo == QLatin1String("prepara"))
        return prepara();
    if (modo == QLatin1String("estacao") && args.size() == 5)
        return Estacao(args.at(2).toInt(), args.at(3).toInt(), args.at(4)).roda();
    if (modo == QLatin1String("reconcilia") && args.size() == 3)
        return Reconciliacao(args.at(2)).roda();
    erros() << "uso: quorvel_bench_estacoes prepara | extratos PASTA | estacao N MINUTOS PASTA | reconcilia "
               "ARQUIVO"
            << Qt::endl;
    return 2;
}
