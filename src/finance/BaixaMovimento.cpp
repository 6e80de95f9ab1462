/*
 * Keeps baixa_movimento, one row per document keyed by the table letter and the document key,
 * holding the financial movement a settlement posted (or NULL) and a "resto" value. The Grava
 * functions and ApagaBaixaMovimento upsert or delete that row. LeMovimentoDaBaixa and
 * LeRestoDaBaixa read it with FOR UPDATE, so they wait for any other transaction's lock on it.
 * DependeDaBaixaMostrada reads the same movement without a lock and registers it in a
 * RegistroCarregado, so that a later check can compare it with the row as stored then.
 */
#include "finance/BaixaMovimento.h"

#include "data/Sql.h"

#include <QSqlQuery>

namespace {

// Any table other than Receber maps to "P".
QString letraDaTabela(TabelaDocumento tabela) {
    return tabela == TabelaDocumento::Receber ? QStringLiteral("R") : QStringLiteral("P");
}

// The movement the settlement of a document posted, by its table's letter and the document's key.
const QString kMovimentoDaBaixa =
    QStringLiteral("SELECT movimento FROM baixa_movimento WHERE tabela = ? AND documento = ?");

} // namespace

void GravaBaixaSemMovimento(TabelaDocumento tabela, int cod) {
    // An existing row loses its movement and has resto reset to 0.
    Sql::executa(
        QStringLiteral(
            "INSERT INTO baixa_movimento (tabela, documento, movimento, resto) VALUES (?, ?, NULL, 0) "
            "ON DUPLICATE KEY UPDATE movimento = NULL, resto = 0"),
        {letraDaTabela(tabela), cod});
}

// The SELECT yields no row when the document is missing or already has pgto set, and then nothing
// is written.
void GravaBaixaSemMovimentoSeEmAberto(TabelaDocumento tabela, int cod) {
    // The table names are fixed here.
    const QString sql =
        tabela == TabelaDocumento::Receber
            ? QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento, resto) "
                             "SELECT 'R', cod, NULL, 0 FROM docreceber WHERE cod = ? AND pgto IS NULL "
                             "ON DUPLICATE KEY UPDATE movimento = NULL, resto = 0")
            : QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento, resto) "
                             "SELECT 'P', cod, NULL, 0 FROM docpagar WHERE cod = ? AND pgto IS NULL "
                             "ON DUPLICATE KEY UPDATE movimento = NULL, resto = 0");
    Sql::executa(sql, {cod});
}

void GravaBaixaComMovimento(TabelaDocumento tabela, int cod, int movimento) {
    // On a duplicate key only the movement changes; an existing resto is kept.
    Sql::executa(QStringLiteral(
                     "INSERT INTO baixa_movimento (tabela, documento, movimento, resto) VALUES (?, ?, ?, 0) "
                     "ON DUPLICATE KEY UPDATE movimento = VALUES(movimento)"),
                 {letraDaTabela(tabela), cod, movimento});
}

void GravaRestoDaBaixa(TabelaDocumento tabela, int cod, int resto) {
    // This only touches an existing row; without one, nothing is written.
    Sql::executa(QStringLiteral("UPDATE baixa_movimento SET resto = ? WHERE tabela = ? AND documento = ?"),
                 {resto, letraDaTabela(tabela), cod});
}

void ApagaBaixaMovimento(TabelaDocumento tabela, int cod) {
    Sql::executa(QStringLiteral("DELETE FROM baixa_movimento WHERE tabela = ? AND documento = ?"),
                 {letraDaTabela(tabela), cod});
}

// Three outcomes: the default origem when there is no row; Nenhum when the movement is NULL or
// missing from financeiro; Movimento otherwise. A type of "D" reads the debito column as a debit,
// and any other type reads credito as a credit. A NULL amount gives an empty Dinheiro.
MovimentoDaBaixa LeMovimentoDaBaixa(TabelaDocumento tabela, int cod) {
    // Locking reads: the key and the movement as the last station to commit left them.
    QSqlQuery q =
        Sql::executa(kMovimentoDaBaixa + QStringLiteral(" FOR UPDATE"), {letraDaTabela(tabela), cod});
    MovimentoDaBaixa m;
    if (!q.next())
        return m;
    m.origem = MovimentoDaBaixa::Origem::Nenhum;
    if (q.value(0).isNull())
        return m;
    QSqlQuery f = Sql::executa(
        QStringLiteral("SELECT conta, tipo, credito, debito FROM financeiro WHERE codigo = ? FOR UPDATE"),
        {q.value(0).toInt()});
    if (!f.next())
        return m;
    m.origem = MovimentoDaBaixa::Origem::Movimento;
    m.conta = f.value(0).toString();
    const bool credito = f.value(1).toString() != QLatin1String("D");
    m.tipo = credito ? TipoMovimento::Credito : TipoMovimento::Debito;
    m.valor = Dinheiro::deColunaOpcional(f.value(credito ? 2 : 3)).value_or(Dinheiro());
    return m;
}

RestoDaBaixa LeRestoDaBaixa(TabelaDocumento tabela, int cod) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT resto FROM baixa_movimento WHERE tabela = ? AND documento = ? FOR UPDATE"),
        {letraDaTabela(tabela), cod});
    RestoDaBaixa r;
    // No row, or a NULL resto, gives the default. A positive value is a document key; zero or a
    // negative value gives Nenhum, with the value still kept in cod.
    if (!q.next() || q.value(0).isNull())
        return r;
    r.cod = q.value(0).toInt();
    r.origem = r.cod > 0 ? RestoDaBaixa::Origem::Documento : RestoDaBaixa::Origem::Nenhum;
    return r;
}

void DependeDaBaixaMostrada(RegistroCarregado& documento, TabelaDocumento tabela, int cod) {
    // An empty record is left as it is. When there is no row, the expected value is registered as
    // a null QVariant.
    if (documento.vazio())
        return;
    // Compared by ConfereCarregado with a locking read, as LeMovimentoDaBaixa reads it.
    const QVariantList valores{letraDaTabela(tabela), cod};
    QSqlQuery q = Sql::executa(kMovimentoDaBaixa, valores);
    documento.dependeDe(kMovimentoDaBaixa, valores, q.next() ? q.value(0) : QVariant());
}
