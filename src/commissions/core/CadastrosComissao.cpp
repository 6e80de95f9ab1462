#include "commissions/core/CadastrosComissao.h"

#include "data/Sql.h"

namespace {

std::optional<int> codigo(const QString& texto, const QVariantList& valores) {
    const QVariant v = Sql::valor(texto, valores);
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

QStringList coluna(const QString& texto, const QVariantList& valores = {}) {
    QSqlQuery q = Sql::executa(texto, valores);
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

} // namespace

std::optional<int> CodigoFilialPorNome(const QString& fantasia) {
    return codigo(QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
                  {fantasia});
}

std::optional<int> CodigoSeguradoraPorNome(const QString& fantasia) {
    return codigo(
        QStringLiteral(
            "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo LIMIT 1"),
        {fantasia});
}

std::optional<int> CodigoProdutoPorNome(const QString& nome, std::optional<int> seguradora) {
    if (seguradora)
        return codigo(QStringLiteral("SELECT codigo FROM produtos WHERE nome = ? AND seguradora = ? "
                                     "ORDER BY codigo LIMIT 1"),
                      {nome, *seguradora});
    return codigo(QStringLiteral("SELECT codigo FROM produtos WHERE nome = ? ORDER BY codigo LIMIT 1"),
                  {nome});
}

std::optional<QString> ApelidoVendedor(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList NomesFiliais() {
    return coluna(QStringLiteral("SELECT fantasia FROM empresas WHERE fantasia IS NOT NULL AND fantasia <> "
                                 "'' ORDER BY fantasia, codigo"));
}

QStringList NomesSeguradoras() {
    return coluna(QStringLiteral(
        "SELECT fantasia FROM clientes WHERE fantasia IS NOT NULL AND fantasia <> '' AND codigo <> 0 "
        "ORDER BY fantasia, codigo"));
}

QStringList NomesProdutosAtivos(int seguradora) {
    return coluna(QStringLiteral("SELECT nome FROM produtos WHERE seguradora = ? AND ativo = 'S' "
                                 "ORDER BY nome, codigo"),
                  {seguradora});
}

QString NomeFilial(int codigo) {
    return Sql::valor(QStringLiteral("SELECT fantasia FROM empresas WHERE codigo = ?"), {codigo}).toString();
}
