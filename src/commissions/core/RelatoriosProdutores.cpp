/*
 * Builds two producer reports from the `conta_produtor` ledger, each inside one Transacao that
 * commits only after its rows have been read. The debit report first rewrites `fornecedores.com3`
 * and then reads it back. The credit report fills in missing types and then groups the credits,
 * and NomeTipoSeguro turns each grouped type code into its printed name.
 */
#include "commissions/core/RelatoriosProdutores.h"

#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"

#include <QSqlQuery>

QList<LinhaDebitoProdutor> DebitosProdutores(std::optional<int> filial) {
    Transacao t;
    // Zeroing first matters because the join below only touches producers that have ledger rows;
    // without it, a producer with no entries would keep the balance of an earlier run.
    Sql::executa(QStringLiteral("UPDATE fornecedores SET com3 = 0"));
    Sql::executa(QStringLiteral(
        "UPDATE fornecedores F JOIN (SELECT vendedor, COALESCE(SUM(credito), 0) - COALESCE(SUM(debito), 0) "
        "AS saldo "
        "FROM conta_produtor GROUP BY vendedor) C ON C.vendedor = F.codigo SET F.com3 = C.saldo"));
    // The balance is read back from `com3`, so the filter and sort work on the values just written
    // in this same transaction.
    QString sql = QStringLiteral("SELECT codigo, apelido, com3 FROM fornecedores WHERE com3 < 0");
    QVariantList args;
    if (filial) {
        sql += QStringLiteral(" AND empresa = ?");
        args << *filial;
    }
    QSqlQuery q = Sql::executa(sql + QStringLiteral(" ORDER BY apelido, codigo"), args);
    QList<LinhaDebitoProdutor> r;
    while (q.next())
        r << LinhaDebitoProdutor{q.value(0).toInt(), q.value(1).toString(),
                                 Dinheiro::deDouble(q.value(2).toDouble())};
    t.commit();
    return r;
}

QString NomeTipoSeguro(const QString& tipo) {
    static const QStringList nomes = {QStringLiteral("PME"),    QStringLiteral("INDIVIDUAL"),
                                      QStringLiteral("AUTO"),   QStringLiteral("EMPRESARIAL"),
                                      QStringLiteral("ADESÃO"), QStringLiteral("CONSORCIO"),
                                      QStringLiteral("VIDAS")};
    static const QStringList codigos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                        QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                        QStringLiteral("07")};
    // The match is exact: "05" is index 4 and gives "ADESÃO", while "5" or " 05" find nothing and
    // give an empty name.
    const int i = codigos.indexOf(tipo);
    return i < 0 ? QString() : nomes[i];
}

QList<LinhaCreditoProduto> CreditosPorProduto(const QDate& inicio, const QDate& fim,
                                              std::optional<int> vendedor, std::optional<int> filial) {
    Transacao t;
    // Runs before the select so that the entries it stamps are grouped under their type rather
    // than under an empty one.
    PreencheTipoSeguroCreditos();
    QString sql = QStringLiteral("SELECT F.apelido, C.vendedor, C.tiposeg, SUM(C.credito), COUNT(*) "
                                 "FROM conta_produtor C JOIN fornecedores F ON C.vendedor = F.codigo "
                                 "WHERE C.credito > 0 AND C.data BETWEEN ? AND ?");
    // BETWEEN includes both the first and the last day.
    QVariantList args = {inicio, fim};
    if (vendedor) {
        sql += QStringLiteral(" AND C.vendedor = ?");
        args << *vendedor;
    }
    if (filial) {
        sql += QStringLiteral(" AND F.empresa = ?");
        args << *filial;
    }
    // Producers that share a nickname stay apart because the grouping and ordering also use the
    // producer's code.
    QSqlQuery q = Sql::executa(
        sql + QStringLiteral(
                  " GROUP BY C.vendedor, F.apelido, C.tiposeg ORDER BY F.apelido, C.vendedor, C.tiposeg"),
        args);
    QList<LinhaCreditoProduto> r;
    while (q.next()) {
        LinhaCreditoProduto l;
        l.apelido = q.value(0).toString();
        l.vendedor = q.value(1).toInt();
        l.tipo = NomeTipoSeguro(q.value(2).toString());
        l.valor = Dinheiro::deDouble(q.value(3).toDouble());
        l.quantidade = q.value(4).toInt();
        r << l;
    }
    t.commit();
    return r;
}
