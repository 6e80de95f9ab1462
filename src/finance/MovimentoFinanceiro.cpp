/*
 * Writes and reads the cash movements in `financeiro`, and keeps the keys that tie a movement to
 * the operation that posted it. GravaMovimento and AlteraMovimento each run in a writer
 * transaction. They first confirm the account and the chart code, then write the amount on the
 * credit or debit side by type, leaving the other side null. Movements named in
 * `lancamento_pagamento`, `pagamento_produtor` or `baixa_movimento` belong to their operation.
 * Movements that no key names are found by their document, history and amount, and only those are
 * rewritten by DefineDebitoMovimentos or returned by MovimentosPagamentoSemChave. A producer
 * payment's key row holds one vendor and day, linking its movement and its entry.
 */
#include "finance/MovimentoFinanceiro.h"

#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/SaldosPorCodigo.h"
#include "finance/ValorColuna.h"

#include <QDateTime>
#include <QSqlQuery>

// The time is kept as hh:mm:ss, eight characters, which is the width GravaMovimento cuts the
// operator's hour to.
OperadorMovimento OperadorMovimento::agora(const QString& usuario) {
    const QDateTime agora = QDateTime::currentDateTime();
    return {usuario, agora.date(), agora.time().toString(QStringLiteral("hh:mm:ss"))};
}

namespace {

// The account and the chart code a movement names, locked shared until the transaction ends (the
// declaration's order: the account, then the chart code); the first one gone is refused, nothing written.
// An empty chart code names none.
void confereRegistrosDoMovimento(const MovimentoFinanceiro& m) {
    // The codes are cut to the widths the insert writes, so the reference checked is the same
    // value that gets stored.
    Referencias::Nomeado conta("conta", m.conta.left(5));
    Referencias::Nomeado plano("planoconta", m.planoconta.left(10));
    conta.semCadastro = plano.semCadastro = m.estorno;
    Referencias::confere(QStringLiteral("financeiro"), {conta, plano});
}

} // namespace

// A blank account or an invalid date is refused before any transaction opens. The operator columns
// go null when the movement has no operator. Returns the inserted row's code.
int GravaMovimento(const MovimentoFinanceiro& m) {
    if (m.conta.trimmed().isEmpty())
        throw ErroBanco(QStringLiteral("Movimento financeiro sem conta"), QString());
    if (!m.data.isValid())
        throw ErroBanco(QStringLiteral("Movimento financeiro sem data"), QString());
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoMovimento(m);
    using namespace ValorColuna;
    // Typed null variants, so the unused side and the missing operator columns are bound as NULL
    // of their column's type.
    const QVariant nenhum(QMetaType::fromType<double>());
    const QVariant quantia(m.valor.paraDouble());
    const bool debito = m.tipo == TipoMovimento::Debito;
    const QVariant semData(QMetaType::fromType<QDate>());
    const QVariant semTexto(QMetaType::fromType<QString>());
    const int codigo = static_cast<int>(Sql::insere(
        QStringLiteral("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, doc, "
                       "docorigem, planoconta, Operador, Data_Operacao, Hora_Operacao) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {textoObrigatorio(m.conta, 5), m.data, QString(QChar::fromLatin1(static_cast<char>(m.tipo))),
         debito ? nenhum : quantia, debito ? quantia : nenhum, texto(m.historico, 80), texto(m.doc, 15),
         texto(m.docorigem, 15), texto(m.planoconta, 10),
         m.operador ? texto(m.operador->usuario, 30) : semTexto,
         m.operador ? Sql::dataOuNulo(m.operador->data) : semData,
         m.operador ? texto(m.operador->hora, 8) : semTexto}));
    // If confereRegistrosDoMovimento throws, this is never reached and nothing is written.
    t.commit();
    return codigo;
}

// Unlike GravaMovimento, a blank account or an invalid date is not refused here. The operator
// columns keep their stored values, while `empresa` and `centrocusto` are reset.
void AlteraMovimento(int codigo, const MovimentoFinanceiro& m) {
    // As an inserted movement: the amount on its side, the other side empty.
    const bool debito = m.tipo == TipoMovimento::Debito;
    const QVariant nenhum(QMetaType::fromType<double>());
    const QVariant quantia(m.valor.paraDouble());
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoMovimento(m);
    Sql::executa(
        QStringLiteral("UPDATE financeiro SET empresa = 0, conta = ?, data = ?, doc = ?, docorigem = ?, "
                       "historico = ?, planoconta = ?, centrocusto = '', tipo = ?, credito = ?, "
                       "debito = ? WHERE codigo = ?"),
        {m.conta.left(5), m.data, m.doc.left(15), m.docorigem.left(15), m.historico.left(80),
         m.planoconta.left(10), QString(QChar::fromLatin1(static_cast<char>(m.tipo))),
         debito ? nenhum : quantia, debito ? quantia : nenhum, codigo});
    t.commit();
}

// Runs in no transaction of its own and checks no reference; a code with no row deletes nothing.
void ExcluiMovimento(int codigo) {
    Sql::executa(QStringLiteral("DELETE FROM financeiro WHERE codigo = ?"), {codigo});
}

namespace {

// Whether a key names movement `codigo` as the movement of an operation: an entry's payment typed on the
// producer account screen, a payment run's, a document's settlement. The movement was found by a locking
// read, which waits for the station writing it and reads what that station committed; its key was
// committed with it, after this transaction's snapshot perhaps, so the keys are read as committed
// (Sql::valorConfirmado), never from that snapshot alone.
bool movimentoComChave(int codigo) {
    // Stops at the first key found in any of the three tables; with no row the result is invalid,
    // so this returns false.
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM lancamento_pagamento WHERE movimento = ? "
                              "UNION ALL SELECT 1 FROM pagamento_produtor WHERE movimento = ? "
                              "UNION ALL SELECT 1 FROM baixa_movimento WHERE movimento = ? LIMIT 1"),
               {codigo, codigo, codigo})
        .isValid();
}

} // namespace

// Matches in cents. With `anterior` 12.34, 1234 is compared to ROUND(debito*100), so a stored
// 12.339999 still matches. A null debit counts as 0, so `anterior` zero also picks up movements
// with no debit.
void DefineDebitoMovimentos(const QString& doc, const QString& historico, const Dinheiro& anterior,
                            const Dinheiro& debito) {
    // Found with a locking read and written by key, but for those a key names.
    const QList<int> codigos =
        Sql::codigos(QStringLiteral("SELECT codigo FROM financeiro WHERE doc = ? AND historico = ? "
                                    "AND ROUND(COALESCE(debito, 0) * 100) = ? ORDER BY codigo FOR UPDATE"),
                     {doc, historico, qlonglong(anterior.emCentavos())});
    // Movements whose code a key names are skipped: their operation owns their amount.
    for (const int codigo : codigos)
        if (!movimentoComChave(codigo))
            DefineDebitoMovimento(codigo, debito);
}

void DefineDebitoMovimento(int codigo, const Dinheiro& debito) {
    Sql::executa(QStringLiteral("UPDATE financeiro SET debito = ? WHERE codigo = ?"),
                 {debito.paraDouble(), codigo});
}

// Rows dated outside [inicio, fim] that hold a nonzero or null balance are zeroed. With a period
// of one month, a row dated the month after holding 50 becomes 0, and rows inside the month are
// left for DefineSaldosContaMovimentos.
void ZeraSaldosConta(const QString& conta, const QDate& inicio, const QDate& fim) {
    // Only the rows that hold something else are written; the period's rows get their balance next. They
    // are found by a plain read and written by key: an update that walked the account's index would lock
    // the gaps where other stations insert the account's new movements, and deadlock with them.
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT codigo FROM financeiro WHERE conta = ? AND "
                                    "(saldoconta IS NULL OR saldoconta <> 0) AND (data < ? OR data > ?)"),
                     {conta, inicio, fim});
    // Dinheiro() is the zero each of these rows gets.
    QList<QPair<int, Dinheiro>> zeros;
    while (q.next())
        zeros.append({q.value(0).toInt(), Dinheiro()});
    GravaSaldosPorCodigo("financeiro", "saldoconta", zeros);
}

void DefineSaldosContaMovimentos(const QList<QPair<int, Dinheiro>>& saldos) {
    GravaSaldosPorCodigo("financeiro", "saldoconta", saldos);
}

// Eight digits, year, month, day, with no separators; this is the `doc` that
// MovimentosPagamentoSemChave matches unkeyed payments by.
QString DocumentoDaData(const QDate& data) {
    return data.toString(QStringLiteral("yyyyMMdd"));
}

// A debit with no origin document or chart code; its history is the payment prefix followed by the
// name, the prefix MovimentosPagamentoSemChave searches for.
MovimentoFinanceiro MovimentoPagamentoProdutor(const QString& conta, const QDate& data, const QString& nome,
                                               const Dinheiro& valor, const OperadorMovimento& operador) {
    MovimentoFinanceiro m;
    m.conta = conta;
    m.data = data;
    m.doc = DocumentoDaData(data);
    m.historico = HistoricoMovimento::VlrRefPagto + nome;
    m.tipo = TipoMovimento::Debito;
    m.valor = valor;
    m.operador = operador;
    return m;
}

// The movement is written first so its code can be stored. An existing key row for the vendor and
// day gets its movement replaced, and its entry link stays.
int GravaMovimentoDoPagamento(int vendedor, const MovimentoFinanceiro& m) {
    const int codigo = GravaMovimento(m);
    Sql::executa(QStringLiteral("INSERT INTO pagamento_produtor (vendedor, data, movimento) VALUES (?, ?, ?) "
                                "ON DUPLICATE KEY UPDATE movimento = VALUES(movimento)"),
                 {vendedor, m.data, codigo});
    return codigo;
}

// The join also requires the movement's date to equal the key's date, so a keyed movement since
// moved to another date is not returned.
std::optional<int> MovimentoDoPagamento(int vendedor, const QDate& data) {
    const QVariant codigo = Sql::valorConfirmado(
        QStringLiteral(
            "SELECT F.codigo FROM pagamento_produtor P JOIN financeiro F ON F.codigo = P.movimento "
            "AND F.data = P.data WHERE P.vendedor = ? AND P.data = ?"),
        {vendedor, data});
    if (!codigo.isValid())
        return std::nullopt;
    return codigo.toInt();
}

// A new key row starts with no movement; on an existing one only the entry link is replaced.
void GravaLancamentoDoPagamento(int vendedor, const QDate& data, int lancamento) {
    Sql::executa(
        QStringLiteral("INSERT INTO pagamento_produtor (vendedor, data, movimento, lancamento) "
                       "VALUES (?, ?, NULL, ?) ON DUPLICATE KEY UPDATE lancamento = VALUES(lancamento)"),
        {vendedor, data, lancamento});
}

// The second branch counts only when the vendor has no key row at all for that day, so a keyed day
// never falls back to an unkeyed entry.
std::optional<int> LancamentoDoPagamento(int vendedor, const QDate& data) {
    // The keyed entry; without a key row, the entry a run posted before its entries were keyed.
    const QVariant codigo = Sql::valorConfirmado(
        QStringLiteral(
            "SELECT C.codigo FROM pagamento_produtor P JOIN conta_produtor C ON C.codigo = P.lancamento "
            "WHERE P.vendedor = ? AND P.data = ? "
            "UNION ALL SELECT C.codigo FROM conta_produtor C WHERE C.vendedor = ? AND C.data = ? "
            "AND C.historico = ? AND NOT EXISTS (SELECT 1 FROM pagamento_produtor P "
            "WHERE P.vendedor = C.vendedor AND P.data = C.data) LIMIT 1"),
        {vendedor, data, vendedor, data, HistoricoConta::PagtoComissao});
    if (!codigo.isValid())
        return std::nullopt;
    return codigo.toInt();
}

// One named lock per vendor, held until the transaction ends, so two runs for the same vendor wait
// for each other.
void TravaPagamentoDoProdutor(int vendedor) {
    Sql::travaAteFimDaTransacao(QStringLiteral("pagamento_produtor:%1").arg(vendedor));
}

// UNION removes duplicates: a vendor with both a key row and an unkeyed commission entry on the
// day appears once.
QList<int> ProdutoresPagosNoDia(const QDate& data) {
    return Sql::codigos(
        QStringLiteral("SELECT vendedor FROM pagamento_produtor WHERE data = ? UNION "
                       "SELECT vendedor FROM conta_produtor WHERE data = ? AND historico = ? ORDER BY 1"),
        {data, data, HistoricoConta::PagtoComissao});
}

// Locks the day's key rows and the entries and movements they join. A key whose entry or movement
// is gone leaves that field unset.
QList<PagamentoDoDia> PagamentosDoDia(const QDate& data) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT P.vendedor, C.codigo, F.codigo, F.conta, F.historico, F.debito, F.credito "
                       "FROM pagamento_produtor P "
                       "LEFT JOIN conta_produtor C ON C.codigo = P.lancamento "
                       "LEFT JOIN financeiro F ON F.codigo = P.movimento AND F.data = P.data "
                       "WHERE P.data = ? ORDER BY P.vendedor FOR UPDATE"),
        {data});
    QList<PagamentoDoDia> dia;
    while (q.next()) {
        PagamentoDoDia p;
        p.vendedor = q.value(0).toInt();
        if (!q.value(1).isNull())
            p.lancamento = q.value(1).toInt();
        if (!q.value(2).isNull()) {
            p.movimento = q.value(2).toInt();
            p.conta = q.value(3).toString();
            p.historico = q.value(4).toString();
            const Dinheiro debito = Dinheiro::deColuna(q.value(5));
            // The amount is the debit when it is positive, otherwise the credit.
            p.valor = debito > Dinheiro() ? debito : Dinheiro::deColuna(q.value(6));
        }
        dia.append(p);
    }
    return dia;
}

QList<MovimentoSemChave> MovimentosPagamentoSemChave(const QString& conta, const QDate& data) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT codigo, conta, historico, credito, debito FROM financeiro "
                                    "WHERE conta = ? AND data = ? AND doc = ? AND historico LIKE ?") +
                         EscapeLike + QStringLiteral(" ORDER BY codigo FOR UPDATE"),
                     {conta, data, DocumentoDaData(data), LikeComeca(HistoricoMovimento::VlrRefPagto)});
    QList<MovimentoSemChave> lidos;
    while (q.next()) {
        const Dinheiro debito = Dinheiro::deColuna(q.value(4));
        lidos.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                      debito > Dinheiro() ? debito : Dinheiro::deColuna(q.value(3))});
    }
    // All rows are read before movimentoComChave runs its own query for each one; keyed movements
    // are dropped.
    QList<MovimentoSemChave> r;
    for (const MovimentoSemChave& m : lidos)
        if (!movimentoComChave(m.codigo))
            r.append(m);
    return r;
}

// With `mantemMovimento`, the key row and its movement link stay and only the entry link is
// cleared; otherwise the whole key row for the vendor and day is deleted.
void ApagaChavePagamento(int vendedor, const QDate& data, bool mantemMovimento) {
    if (mantemMovimento)
        Sql::executa(
            QStringLiteral("UPDATE pagamento_produtor SET lancamento = NULL WHERE vendedor = ? AND data = ?"),
            {vendedor, data});
    else
        Sql::executa(QStringLiteral("DELETE FROM pagamento_produtor WHERE vendedor = ? AND data = ?"),
                     {vendedor, data});
}
