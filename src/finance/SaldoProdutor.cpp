/*
 * Computes a producer account's running balances in whole cents and writes them back by entry
 * code. The balance before the period is summed in SQL. The period's rows are then walked, adding
 * each row's credit less its debit, and the resulting code and balance pairs are written in one
 * transaction that runs again after a deadlock. The account screen's walk joins the insurer and
 * insured rows and may filter by name; the payment run's walk takes every entry of the producer.
 */
#include "finance/SaldoProdutor.h"

#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/SaldosPorCodigo.h"
#include "routines/Documentos.h"

#include <QList>
#include <QPair>

namespace {

// Short local name for the cents expression, used in every query of this file.
QString centavos(const QString& coluna) {
    return CentavosDaColuna(coluna);
}

// Walks the rows that `sql` returns (code, then the row's credit less its debit
// in cents) from the balance before the period.
SaldosProdutor caminhaSaldos(int vendedor, const QDate& inicio, const QString& sql,
                             const QVariantList& valores) {
    SaldosProdutor s;
    // Example: a prior balance of 1000 cents, then rows of +500 and -200 cents, give the balances
    // 15.00 and 13.00.
    s.anterior = SaldoProdutorAntesDe(vendedor, inicio);
    QSqlQuery q = Sql::executa(sql, valores);
    // size() is -1 when the driver cannot tell the row count, so only a positive count is
    // reserved.
    s.lancamentos.reserve(q.size() > 0 ? q.size() : 0);
    Dinheiro saldo = s.anterior;
    while (q.next()) {
        saldo += Dinheiro::centavos(q.value(1).toLongLong());
        s.lancamentos.append({q.value(0).toInt(), saldo});
    }
    return s;
}

// The same, and each row's running balance written.
static Dinheiro recalculaUmaVez(int vendedor, const QDate& inicio, const QString& sql,
                                const QVariantList& valores);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
Dinheiro recalcula(int vendedor, const QDate& inicio, const QString& sql, const QVariantList& valores) {
    // Each pass opens its own transaction and rereads the rows, so a rerun writes balances from
    // what is committed at that moment.
    return RepeteEmConflito([&] { return recalculaUmaVez(vendedor, inicio, sql, valores); });
}

static Dinheiro recalculaUmaVez(int vendedor, const QDate& inicio, const QString& sql,
                                const QVariantList& valores) {
    Transacao t;
    // The read and the writes share this transaction, so the balances written come from the rows
    // as read.
    const SaldosProdutor s = caminhaSaldos(vendedor, inicio, sql, valores);
    GravaSaldosPorCodigo("conta_produtor", "saldo", s.lancamentos);
    t.commit();
    // Returns the balance before the period, not the last running balance.
    return s.anterior;
}

QString sqlCaminhoPagamento() {
    return QStringLiteral("SELECT codigo, %1 - %2 FROM conta_produtor "
                          "WHERE vendedor = ? AND data BETWEEN ? AND ? ORDER BY data, codigo")
        .arg(centavos(QStringLiteral("credito")), centavos(QStringLiteral("debito")));
}

} // namespace

QString CentavosDaColuna(const QString& coluna) {
    // COALESCE makes an empty amount 0; the cast to DECIMAL comes before ROUND, so 2.675 becomes
    // 2.68 and then 268 cents.
    return QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) AS DECIMAL(20,6)), 2) "
                          "* 100 AS SIGNED)")
        .arg(coluna);
}

Dinheiro SaldoProdutorAntesDe(int vendedor, const QDate& inicio) {
    // The cents of each earlier row are summed in SQL; COALESCE gives 0 when the producer has no
    // earlier row.
    const QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(%1 - %2), 0) AS "
                                       "SIGNED) FROM conta_produtor "
                                       "WHERE vendedor = ? AND data < ?")
                            .arg(centavos(QStringLiteral("credito")), centavos(QStringLiteral("debito")));
    return Dinheiro::centavos(Sql::valor(sql, {vendedor, Sql::dataOuNulo(inicio)}).toLongLong());
}

Dinheiro RecalculaSaldoProdutor(int vendedor, const QDate& inicio, const QDate& fim,
                                const QString& inicioNomeSegurado) {
    // The comma joins are inner joins: an entry whose insurer or insured person has no row is
    // neither walked nor written.
    QString sql = QStringLiteral("SELECT C.codigo, %1 - %2 FROM conta_produtor C, clientes "
                                 "S, seguros_clientes P "
                                 "WHERE C.seguradora = S.codigo AND C.segurado = P.codigo "
                                 "AND C.vendedor = ? AND C.data BETWEEN ? AND ?")
                      .arg(centavos(QStringLiteral("C.credito")), centavos(QStringLiteral("C.debito")));
    QVariantList valores{vendedor, Sql::dataOuNulo(inicio), Sql::dataOuNulo(fim)};
    if (!inicioNomeSegurado.isEmpty()) {
        // The prefix is a bound parameter; EscapeLike makes any wildcard typed in it a plain
        // character.
        sql += QStringLiteral(" AND P.nome LIKE ?") + EscapeLike;
        valores << LikeComeca(NomeGravado(inicioNomeSegurado));
    }
    // Same-date entries are ordered by code, so each balance accumulates in a fixed order.
    sql += QStringLiteral(" ORDER BY C.data, C.codigo");
    return recalcula(vendedor, inicio, sql, valores);
}

Dinheiro RecalculaSaldoProdutorPagamento(int vendedor, const QDate& inicio, const QDate& fim) {
    return recalcula(vendedor, inicio, sqlCaminhoPagamento(),
                     {vendedor, Sql::dataOuNulo(inicio), Sql::dataOuNulo(fim)});
}

void DefineSaldosLancamentosProdutor(const QList<QPair<int, Dinheiro>>& saldos) {
    // Writes balances the caller already computed, without walking any rows.
    GravaSaldosPorCodigo("conta_produtor", "saldo", saldos);
}
