/*
 * Computes the day's financial summary. CalculaResumoFinanceiro reads the server date once and
 * builds a temporary mapadesembolso holding twelve band rows. It runs calculaLado for receivables
 * (docreceber.liquido into VlrReceber) and for payables (docpagar.valor into VlrPagar), then drops
 * the table. After that, each account's balance comes from its year row plus the current month's
 * movements. The table and its rows must exist before calculaLado, whose updates only match
 * existing rows by tipo.
 */
#include "ledger/core/ResumoFinanceiro.h"

#include "data/Sql.h"
#include "ledger/core/SaldoMensal.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A sum at or below zero gives zero.
Dinheiro positivo(const QVariant& v) {
    const Dinheiro d = Dinheiro::deColuna(v);
    return d > Dinheiro() ? d : Dinheiro();
}

// Three parallel arrays indexed by band: kTipos is the row key the updates match, kTextos the
// label matched when reading back, and kOrdem the TipoI value.
const char* const kTipos[12] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"};
const char* const kTextos[12] = {"30",  "60",  "90",  "120", "150", "180",
                                 "210", "240", "270", "300", "330", "331"};
const char* const kOrdem[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};

// One side: totals and ages. `tabela` and `coluna` come from the fixed calls below, never from text.
void calculaLado(LadoResumo& lado, const QString& tabela, const QString& coluna, const QString& colunaMapa,
                 const QDate& hoje) {
    // %3 takes the comparison, so the three sums split unpaid documents (pgto NULL) into due
    // before, on and after hoje.
    const QString soma = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE pgto IS NULL AND vencto %3 ?");
    lado.vencidas = positivo(Sql::valor(soma.arg(coluna, tabela, QStringLiteral("<")), {hoje}));
    lado.vencendo = positivo(Sql::valor(soma.arg(coluna, tabela, QStringLiteral("=")), {hoje}));
    lado.vencer = positivo(Sql::valor(soma.arg(coluna, tabela, QStringLiteral(">")), {hoje}));
    // The bands take only documents already overdue, and unlike the three totals they are not
    // clamped: a negative amount lowers its band.
    std::array<Dinheiro, 12> faixas{};
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT %1, vencto FROM %2 WHERE pgto IS NULL AND vencto < ? ORDER BY vencto")
            .arg(coluna, tabela),
        {hoje});
    while (q.next()) {
        const QDate vencto = Sql::data(q.value(1));
        if (!vencto.isValid())
            continue;
        // A document due 45 days before hoje gives FaixaAtraso(45) = 44 / 30 = 1, the "60" band.
        // Invalid due dates are skipped.
        const int f = FaixaAtraso(vencto.daysTo(hoje));
        if (f >= 0)
            faixas[f] += Dinheiro::deColuna(q.value(0));
    }
    // Each band goes into this side's column by tipo and is then read back by texto, so the values
    // pass through a DOUBLE column.
    for (int i = 0; i < 12; ++i)
        Sql::executa(QStringLiteral("UPDATE mapadesembolso SET %1 = ? WHERE tipo = ?").arg(colunaMapa),
                     {faixas[i].paraDouble(), QString::fromLatin1(kTipos[i])});
    QSqlQuery m = Sql::executa(QStringLiteral("SELECT texto, %1 FROM mapadesembolso").arg(colunaMapa));
    while (m.next())
        for (int i = 0; i < 12; ++i)
            if (m.value(0).toString() == QLatin1String(kTextos[i]))
                lado.faixas[i] = Dinheiro::deColuna(m.value(1));
}

} // namespace

// 1 to 30 days gives 0, 31 gives 1, 330 gives 10 and 331 gives 11; 0 or fewer days gives -1.
int FaixaAtraso(qint64 dias) {
    if (dias <= 0)
        return -1;
    if (dias > 330)
        return 11;
    return int((dias - 1) / 30);
}

// Band 0 gives "30 dias" and band 10 gives "330 dias"; other values are not range-checked.
QString LegendaFaixa(int faixa) {
    if (faixa == 11)
        return QStringLiteral("Maior 330 dias");
    return QString::number((faixa + 1) * 30) + QStringLiteral(" dias");
}

ResumoFinanceiro CalculaResumoFinanceiro() {
    ResumoFinanceiro r;
    // Bands, due-date comparisons and the current month all use this one server date.
    r.hoje = Sql::data(Sql::valor(QStringLiteral("SELECT CURDATE()")));
    // A copy of the scratch table for this connection: two summaries never write the same rows.
    Sql::executa(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS mapadesembolso"));
    // (MariaDB refuses "LIKE" of the table the temporary one hides, so its columns are written out.)
    Sql::executa(QStringLiteral("CREATE TEMPORARY TABLE mapadesembolso (TipoI VARCHAR(1) NOT NULL, "
                                "tipo VARCHAR(3) NOT NULL PRIMARY KEY, texto VARCHAR(40) NOT NULL, "
                                "VlrReceber DOUBLE NULL, VlrPagar DOUBLE NULL)"));
    // The rows must be inserted here, because calculaLado only updates them.
    for (int i = 0; i < 12; ++i)
        Sql::executa(QStringLiteral("INSERT INTO mapadesembolso (tipo, texto, TipoI) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(kTipos[i]), QString::fromLatin1(kTextos[i]),
                      QString::fromLatin1(kOrdem[i])});
    calculaLado(r.receber, QStringLiteral("docreceber"), QStringLiteral("liquido"),
                QStringLiteral("VlrReceber"), r.hoje);
    calculaLado(r.pagar, QStringLiteral("docpagar"), QStringLiteral("valor"), QStringLiteral("VlrPagar"),
                r.hoje);
    // Dropping the temporary table makes the name refer to the permanent table again for this
    // connection.
    Sql::executa(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS mapadesembolso"));

    const QDate inicioMes(r.hoje.year(), r.hoje.month(), 1);
    QSqlQuery contas = Sql::executa(QStringLiteral("SELECT conta FROM contascorrente ORDER BY conta"));
    QStringList codigos;
    while (contas.next())
        codigos << contas.value(0).toString();
    for (const QString& conta : codigos) {
        QSqlQuery ano =
            Sql::executa(QStringLiteral("SELECT * FROM contascorrente_saldo WHERE conta = ? AND ano = ?"),
                         {conta, QString::number(r.hoje.year())});
        // Balance at the end of the previous month (SaldoAnt in January), plus the credits minus
        // debits from the 1st to today. An end-of-February 1000 with March credits 300 and debits
        // 100 gives 1200.
        Dinheiro saldo = SaldoFimMes(ano.next() ? MovimentoAno::deRegistro(ano.record()) : MovimentoAno(),
                                     r.hoje.month() - 1);
        QSqlQuery mov = Sql::executa(QStringLiteral("SELECT SUM(credito), SUM(debito) FROM financeiro "
                                                    "WHERE conta = ? AND data BETWEEN ? AND ?"),
                                     {conta, inicioMes, r.hoje});
        if (mov.next())
            saldo += Dinheiro::deColuna(mov.value(0)) - Dinheiro::deColuna(mov.value(1));
        // Only account "CX" is cash; every other account adds into bancos.
        if (conta == QLatin1String("CX"))
            r.caixa = saldo;
        else
            r.bancos += saldo;
    }
    return r;
}
