/*
 * Produces account statements from `financeiro`, with per-movement running balances.
 * `SaldoAnteriorExtrato` derives the opening balance from the year row plus the movements of the
 * start month before the start day. `leSaldosExtrato` then accumulates each movement in listing
 * order. `gravaSaldosExtrato` stores those running balances back into `saldoconta`. Both
 * `CalculaSaldoExtrato` and `ExecutaExtrato` do the read and the write inside one `Transacao`
 * wrapped in `RepeteEmConflito`, so a deadlocked attempt is rerun from scratch.
 * `HistoricoPlanilhaExtrato` appends to a debit line's history the note of a matching payable.
 */
#include "ledger/core/ExtratoConta.h"

#include "data/Conflito.h"
#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/MovimentoFinanceiro.h"
#include "ledger/core/ContasCorrentes.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QDate dataDigitada(const QString& texto) {
    // Only the day/month/year form with a four-digit year is read; any other text gives an invalid
    // date.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The statement's balances of account `conta` over the period: the opening balance and each movement's
// running balance (in the statement's order), as one read of the caller's transaction sees them.
struct SaldosExtrato {
    Dinheiro anterior;
    QList<QPair<int, Dinheiro>> movimentos;
};

// Declared here because its definition, further down, uses SaldoAnteriorExtrato.
SaldosExtrato leSaldosExtrato(const QString& conta, const QDate& inicio, const QDate& fim);

// Stores them (`saldoconta`): the period's movements get theirs, the account's others 0.
void gravaSaldosExtrato(const QString& conta, const QDate& inicio, const QDate& fim, const SaldosExtrato& s) {
    // Zeroing must come before setting the period's balances; the reverse order would wipe them.
    ZeraSaldosConta(conta, inicio, fim);
    DefineSaldosContaMovimentos(s.movimentos);
}

} // namespace

Dinheiro SaldoAnteriorExtrato(const QString& conta, const QDate& inicio) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT * FROM contascorrente_saldo WHERE conta = ? AND ano = ?"),
                     {conta, QString::number(inicio.year())});
    const MovimentoAno ano = q.next() ? MovimentoAno::deRegistro(q.record()) : MovimentoAno();
    // The balance at the end of the month before the start; a January start passes month 0. A year
    // with no row counts as zeros.
    Dinheiro saldo = SaldoFimMes(ano, inicio.month() - 1);
    // For a start after the 1st, the month's earlier movements are added: starting 15/03 adds
    // credits minus debits from 01/03 to 14/03.
    if (inicio.day() > 1) {
        QSqlQuery d = Sql::executa(QStringLiteral("SELECT SUM(credito), SUM(debito) FROM financeiro "
                                                  "WHERE conta = ? AND data BETWEEN ? AND ?"),
                                   {conta, QDate(inicio.year(), inicio.month(), 1), inicio.addDays(-1)});
        if (d.next())
            saldo += Dinheiro::deColuna(d.value(0)) - Dinheiro::deColuna(d.value(1));
    }
    return saldo;
}

namespace {

SaldosExtrato leSaldosExtrato(const QString& conta, const QDate& inicio, const QDate& fim) {
    SaldosExtrato s;
    s.anterior = SaldoAnteriorExtrato(conta, inicio);
    // The order matches ExecutaExtrato's listing, so each running balance belongs to its line's
    // position.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, credito, debito FROM financeiro "
                                              "WHERE conta = ? AND data BETWEEN ? AND ? "
                                              "ORDER BY data, tipo, doc, codigo"),
                               {conta, inicio, fim});
    Dinheiro saldo = s.anterior;
    while (q.next()) {
        // Running balance: an opening 100, a credit of 50 and then a debit of 30 give 150 and then
        // 120.
        saldo += Dinheiro::deColuna(q.value(1)) - Dinheiro::deColuna(q.value(2));
        s.movimentos.append({q.value(0).toInt(), saldo});
    }
    return s;
}

} // namespace

// Stations writing at once make the server give up on one of them now and then (a deadlock): the
// whole unit was rolled back, and it runs again.
Dinheiro CalculaSaldoExtrato(const QString& conta, const QDate& inicio, const QDate& fim) {
    return RepeteEmConflito([&] {
        // The transaction is created inside the lambda, so each retry gets a fresh one.
        Transacao t;
        const SaldosExtrato s = leSaldosExtrato(conta, inicio, fim);
        gravaSaldosExtrato(conta, inicio, fim, s);
        t.commit();
        return s.anterior;
    });
}

Extrato ExecutaExtrato(const PedidoExtrato& pedido) {
    Extrato e;
    const QDate inicio = dataDigitada(pedido.inicio);
    const QDate fim = dataDigitada(pedido.fim);
    // An end date before the start date is refused, like an unreadable date.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        e.mensagem = MensagemPeriodoInvalido();
        return e;
    }
    QString conta;
    const QString descricao = pedido.descricaoConta.trimmed();
    if (!descricao.isEmpty()) {
        // When several accounts share the description, the one with the lowest code is chosen.
        const QVariant c = Sql::valor(
            QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ? ORDER BY conta LIMIT 1"),
            {descricao});
        if (!c.isValid()) {
            e.mensagem = MensagemContaNaoCadastrada();
            return e;
        }
        conta = c.toString();
    }
    const QString historico = pedido.historico.trimmed();
    const QString periodo = pedido.inicio.trimmed() + QStringLiteral(" à ") + pedido.fim.trimmed();
    if (!conta.isEmpty())
        e.titulo = QStringLiteral("Relatório - Conta Corrente - ") + descricao +
                   QStringLiteral(" - Período: ") + periodo;
    else
        e.titulo = QStringLiteral("Relatório - Contas Corrente - Período: ") + periodo;
    // Running balances are shown only for a single account with no history filter; with a filter,
    // the balances of the lines left out would still be counted in the lines shown.
    e.comSaldo = !conta.isEmpty() && historico.isEmpty();

    QString sql = QStringLiteral("SELECT F.codigo, F.data, F.conta, F.historico, P.descricao, F.doc, "
                                 "F.docorigem, F.credito, F.debito, F.saldoconta FROM financeiro F "
                                 "LEFT JOIN planocontas P ON P.codigo = F.planoconta "
                                 "WHERE F.data BETWEEN ? AND ?");
    QVariantList valores{inicio, fim};
    if (!conta.isEmpty()) {
        sql += QStringLiteral(" AND F.conta = ?");
        valores << conta;
    }
    if (!historico.isEmpty()) {
        sql += QStringLiteral(" AND F.historico LIKE ?") + EscapeLike;
        valores << LikeContem(historico);
    }
    sql += QStringLiteral(" ORDER BY F.data, F.tipo, F.doc, F.codigo");
    // The balances and the lines are read in one transaction, before its writes: the statement shows
    // the account as it was at one moment, whatever other stations post meanwhile; then the balances it
    // shows are stored. Run again whole after a deadlock.
    return RepeteEmConflito([&] {
        // Each attempt starts from a copy of `e`, so totals and lines added by a deadlocked
        // attempt are not added twice.
        Extrato r = e;
        Transacao t;
        SaldosExtrato saldos;
        if (!conta.isEmpty())
            saldos = leSaldosExtrato(conta, inicio, fim);
        QHash<int, Dinheiro> porMovimento;
        porMovimento.reserve(int(saldos.movimentos.size()));
        for (const auto& [codigo, saldo] : saldos.movimentos)
            porMovimento.insert(codigo, saldo);
        r.saldoAnterior = saldos.anterior;
        QSqlQuery q = Sql::executa(sql, valores);
        while (q.next()) {
            int codigo = 0;
            LinhaExtrato l;
            LeColunas(q, codigo, l.data, l.conta, l.historico, l.plano, l.doc, l.docorigem, l.credito,
                      l.debito, l.saldo);
            if (!conta.isEmpty())
                l.saldo = porMovimento.value(codigo);
            r.totalEntrada += l.credito;
            r.totalSaida += l.debito;
            r.linhas << l;
        }
        // Writes come after every read, so the statement and the stored balances match.
        if (!conta.isEmpty())
            gravaSaldosExtrato(conta, inicio, fim, saldos);
        t.commit();
        r.ok = true;
        return r;
    });
}

QString HistoricoPlanilhaExtrato(const LinhaExtrato& linha) {
    // Only debit lines look for a payable note.
    if (!(linha.debito > Dinheiro()))
        return linha.historico;
    const QVariant obs =
        Sql::valor(QStringLiteral("SELECT obs FROM docpagar WHERE ROUND(valorpago * 100) = ? "
                                  "AND doc = ? ORDER BY cod LIMIT 1"),
                   {linha.debito.emCentavos(), linha.doc});
    if (!obs.isValid())
        return linha.historico;
    return linha.historico + QLatin1Char(' ') + obs.toString();
}
