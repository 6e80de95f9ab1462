#include "ledger/core/ExtratoConta.h"

#include "data/Conflito.h"
#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/MovimentoFinanceiro.h"
#include "ledger/core/ContasCorrentes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QDate dataDigitada(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

Dinheiro SaldoAnteriorExtrato(const QString& conta, const QDate& inicio) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT * FROM contascorrente_saldo WHERE conta = ? AND ano = ?"),
                     {conta, QString::number(inicio.year())});
    const MovimentoAno ano = q.next() ? MovimentoAno::deRegistro(q.record()) : MovimentoAno();
    Dinheiro saldo = SaldoFimMes(ano, inicio.month() - 1);
    if (inicio.day() > 1) {
        QSqlQuery d = Sql::executa(QStringLiteral("SELECT SUM(credito), SUM(debito) FROM financeiro "
                                                  "WHERE conta = ? AND data BETWEEN ? AND ?"),
                                   {conta, QDate(inicio.year(), inicio.month(), 1), inicio.addDays(-1)});
        if (d.next())
            saldo += Dinheiro::deColuna(d.value(0)) - Dinheiro::deColuna(d.value(1));
    }
    return saldo;
}

static Dinheiro calculaSaldoExtratoUmaVez(const QString& conta, const QDate& inicio, const QDate& fim);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
Dinheiro CalculaSaldoExtrato(const QString& conta, const QDate& inicio, const QDate& fim) {
    return RepeteEmConflito([&] { return calculaSaldoExtratoUmaVez(conta, inicio, fim); });
}

static Dinheiro calculaSaldoExtratoUmaVez(const QString& conta, const QDate& inicio, const QDate& fim) {
    Transacao t;
    ZeraSaldosConta(conta);
    const Dinheiro anterior = SaldoAnteriorExtrato(conta, inicio);
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, credito, debito FROM financeiro "
                                              "WHERE conta = ? AND data BETWEEN ? AND ? "
                                              "ORDER BY data, tipo, doc, codigo"),
                               {conta, inicio, fim});
    QVector<QPair<int, Dinheiro>> saldos;
    Dinheiro saldo = anterior;
    while (q.next()) {
        saldo += Dinheiro::deColuna(q.value(1)) - Dinheiro::deColuna(q.value(2));
        saldos.append({q.value(0).toInt(), saldo});
    }
    for (const auto& [codigo, s] : saldos)
        DefineSaldoContaMovimento(codigo, s);
    t.commit();
    return anterior;
}

Extrato ExecutaExtrato(const PedidoExtrato& pedido) {
    Extrato e;
    const QDate inicio = dataDigitada(pedido.inicio);
    const QDate fim = dataDigitada(pedido.fim);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        e.mensagem = MensagemPeriodoInvalido();
        return e;
    }
    QString conta;
    const QString descricao = pedido.descricaoConta.trimmed();
    if (!descricao.isEmpty()) {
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
    if (!conta.isEmpty()) {
        e.saldoAnterior = CalculaSaldoExtrato(conta, inicio, fim);
        e.titulo = QStringLiteral("Relatório - Conta Corrente - ") + descricao +
                   QStringLiteral(" - Período: ") + periodo;
    } else {
        e.titulo = QStringLiteral("Relatório - Contas Corrente - Período: ") + periodo;
    }
    e.comSaldo = !conta.isEmpty() && historico.isEmpty();

    QString sql = QStringLiteral("SELECT F.data, F.conta, F.historico, P.descricao, F.doc, F.docorigem, "
                                 "F.credito, F.debito, F.saldoconta FROM financeiro F "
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
    QSqlQuery q = Sql::executa(sql, valores);
    while (q.next()) {
        LinhaExtrato l;
        LeColunas(q, l.data, l.conta, l.historico, l.plano, l.doc, l.docorigem, l.credito, l.debito, l.saldo);
        e.totalEntrada += l.credito;
        e.totalSaida += l.debito;
        e.linhas << l;
    }
    e.ok = true;
    return e;
}

QString HistoricoPlanilhaExtrato(const LinhaExtrato& linha) {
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
