/*
 * Looks up the report's filter codes by name, builds the overdue-documents query, and reads the
 * filters' name lists, the output folder and the file ending. `condicao` writes the shared FROM
 * and WHERE text. Each placeholder's value goes into the caller's list in the same step, so
 * `LinhasVencidosVendedor` and `VendedoresVencidos` filter alike and only prepend their columns
 * and append their ordering. All three name lookups go through `primeiro`.
 */
#include "receivables/core/DocVencVend.h"

#include "access/Produtores.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"

#include <QSqlQuery>

namespace {

// `sql` compares its name column with the pattern, then orders the exact name first.
std::optional<int> primeiro(const QString& sql, const QString& texto) {
    // The placeholders bind left to right: the contains-pattern fills LIKE and the raw text fills
    // the ORDER BY equality. Typing "Ana" matches "Ana" and "Mariana"; `fantasia = 'Ana'` is 1
    // only for the first, so DESC puts it first. With no exact match, the lowest code wins. No row
    // gives an invalid variant, hence nullopt.
    const QVariant v = Sql::valor(sql, {LikeContem(texto), texto});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

// FROM and WHERE of the report, with its values.
QString condicao(const FiltroVencidos& f, bool comParcela, QVariantList& valores) {
    QString sql = QStringLiteral(" FROM docreceber D JOIN clientes C ON C.codigo = D.cliente "
                                 "JOIN fornecedores F ON F.codigo = D.vendedor "
                                 "WHERE D.pgto IS NULL AND D.vencto < CURDATE()");
    // Installment 3 keeps only rows with parc 1 and 2; the PDF run passes `comParcela` false and
    // never adds this bound.
    if (comParcela && f.parcela) {
        sql += QStringLiteral(" AND D.parc < ?");
        valores << *f.parcela;
    }
    // A period with only one valid end adds no clause at all; BETWEEN includes both ends.
    if (f.inicio.isValid() && f.fim.isValid()) {
        sql += QStringLiteral(" AND D.vencto BETWEEN ? AND ?");
        valores << f.inicio << f.fim;
    }
    // Every optional filter appends its placeholder and then pushes its value, keeping `valores`
    // in placeholder order.
    if (f.seguradora) {
        sql += QStringLiteral(" AND D.cliente = ?");
        valores << *f.seguradora;
    }
    if (f.filial) {
        sql += QStringLiteral(" AND D.empresa = ?");
        valores << *f.filial;
    }
    if (f.vendedor) {
        sql += QStringLiteral(" AND D.vendedor = ?");
        valores << *f.vendedor;
    }
    return sql;
}

} // namespace

std::optional<int> SeguradoraVencidos(const QString& texto) {
    return primeiro(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia LIKE ?") + EscapeLike +
                        QStringLiteral(" ORDER BY fantasia = ? DESC, codigo LIMIT 1"),
                    texto);
}

std::optional<int> FilialVencidos(const QString& texto) {
    return primeiro(QStringLiteral("SELECT codigo FROM empresas WHERE fantasia LIKE ?") + EscapeLike +
                        QStringLiteral(" ORDER BY fantasia = ? DESC, codigo LIMIT 1"),
                    texto);
}

std::optional<int> VendedorVencidos(const QString& texto) {
    return primeiro(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido LIKE ?") + EscapeLike +
                        QStringLiteral(" ORDER BY apelido = ? DESC, codigo LIMIT 1"),
                    texto);
}

QList<QVariantMap> LinhasVencidosVendedor(const FiltroVencidos& f, bool comParcela) {
    QVariantList v;
    const QString origem = condicao(f, comParcela, v);
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT C.fantasia AS nome, D.doc, D.emissao, D.vencto, D.valor, "
                                    "D.parc, D.obs, F.apelido, D.vendedor") +
                         origem + QStringLiteral(" ORDER BY F.apelido, D.vendedor, D.vencto, D.cod"),
                     v);
    QList<QVariantMap> r = Sql::mapas(q);
    for (QVariantMap& m : r) {
        m.insert(QStringLiteral("emissao"), Sql::data(m.value(QStringLiteral("emissao"))));
        m.insert(QStringLiteral("vencto"), Sql::data(m.value(QStringLiteral("vencto"))));
    }
    return r;
}

QList<QPair<int, QString>> VendedoresVencidos(const FiltroVencidos& f) {
    QVariantList v;
    const QString origem = condicao(f, false, v);
    // The grouping is by code only, so the name needs an aggregate; MIN picks one name per seller.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT D.vendedor, MIN(F.apelido)") + origem +
                                   QStringLiteral(" GROUP BY D.vendedor ORDER BY MIN(F.apelido), D.vendedor"),
                               v);
    QList<QPair<int, QString>> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

namespace {

QStringList Coluna(const QString& sql) {
    QStringList l;
    QSqlQuery q = Sql::executa(sql);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

} // namespace

QStringList VendedoresDaLista() {
    // FUNCAO_PRODUTOR is joined by adjacent-literal concatenation, so it must expand to a string
    // literal.
    return Coluna(QStringLiteral("SELECT apelido FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                 " AND apelido IS NOT NULL ORDER BY apelido"));
}

QStringList SeguradorasDaLista() {
    // Client code 0 is left out of the insurers offered.
    return Coluna(QStringLiteral(
        "SELECT fantasia FROM clientes WHERE codigo <> 0 AND fantasia IS NOT NULL ORDER BY fantasia"));
}

QString PastaComissoesVendedores() {
    return Sql::valor(QStringLiteral("SELECT pathcomvend FROM parametros LIMIT 1")).toString();
}

QString TerminacaoVencidos(const QDate& fim) {
    // An end date in month 3 gives " Vencidos em 03" followed by the four-digit year and ".PDF".
    return QStringLiteral(" Vencidos em ") + fim.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".PDF");
}
