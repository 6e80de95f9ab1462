#include "finance/BaixaMovimento.h"

#include "data/Sql.h"

#include <QSqlQuery>

namespace {

QString letraDaTabela(TabelaDocumento tabela) {
    return tabela == TabelaDocumento::Receber ? QStringLiteral("R") : QStringLiteral("P");
}

} // namespace

void GravaBaixaSemMovimento(TabelaDocumento tabela, int cod) {
    Sql::executa(
        QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento) VALUES (?, ?, NULL) "
                       "ON DUPLICATE KEY UPDATE movimento = NULL"),
        {letraDaTabela(tabela), cod});
}

void GravaBaixaSemMovimentoSeEmAberto(TabelaDocumento tabela, int cod) {
    // The table names are fixed here.
    const QString sql =
        tabela == TabelaDocumento::Receber
            ? QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento) "
                             "SELECT 'R', cod, NULL FROM docreceber WHERE cod = ? AND pgto IS NULL "
                             "ON DUPLICATE KEY UPDATE movimento = NULL")
            : QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento) "
                             "SELECT 'P', cod, NULL FROM docpagar WHERE cod = ? AND pgto IS NULL "
                             "ON DUPLICATE KEY UPDATE movimento = NULL");
    Sql::executa(sql, {cod});
}

void GravaBaixaComMovimento(TabelaDocumento tabela, int cod, int movimento) {
    Sql::executa(QStringLiteral("INSERT INTO baixa_movimento (tabela, documento, movimento) VALUES (?, ?, ?) "
                                "ON DUPLICATE KEY UPDATE movimento = VALUES(movimento)"),
                 {letraDaTabela(tabela), cod, movimento});
}

void ApagaBaixaMovimento(TabelaDocumento tabela, int cod) {
    Sql::executa(QStringLiteral("DELETE FROM baixa_movimento WHERE tabela = ? AND documento = ?"),
                 {letraDaTabela(tabela), cod});
}

MovimentoDaBaixa LeMovimentoDaBaixa(TabelaDocumento tabela, int cod) {
    // Locking reads: the key and the movement as the last station to commit left them.
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT movimento FROM baixa_movimento WHERE tabela = ? AND documento = ? FOR UPDATE"),
        {letraDaTabela(tabela), cod});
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
