/*
 * Registry reads for the commission forms, each running one query through Sql. Three local helpers
 * shape the results: `codigo` gives the first column of the first row as an optional int, `coluna`
 * gives the first column of every row, and `itens` gives pairs of text and code. Typed names pass
 * through NomeGravado before they are bound. The only function that writes is NomeiaSeguradoZero.
 */
#include "commissions/core/CadastrosComissao.h"

#include "access/Produtores.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

namespace {

// Both "no row" (an invalid QVariant) and a NULL column give nullopt, so callers cannot tell them
// apart.
std::optional<int> codigo(const QString& texto, const QVariantList& valores) {
    const QVariant v = Sql::valor(texto, valores);
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

// Keeps the query's row order. No rows give an empty list.
QStringList coluna(const QString& texto, const QVariantList& valores = {}) {
    QSqlQuery q = Sql::executa(texto, valores);
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

// Column 0 becomes the shown text. Column 1 is kept as the raw QVariant, so the code's type is
// whatever the driver returned.
QList<ItemCodigo> itens(const QString& texto) {
    QSqlQuery q = Sql::executa(texto);
    QList<ItemCodigo> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1)});
    return r;
}

} // namespace

// ORDER BY codigo with LIMIT 1 resolves a repeated trade name to its lowest code.
std::optional<int> CodigoFilialPorNome(const QString& fantasia) {
    return codigo(QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
                  {NomeGravado(fantasia)});
}

// `codigo <> 0` keeps the placeholder row from matching even when its name is typed.
std::optional<int> CodigoSeguradoraPorNome(const QString& fantasia) {
    return codigo(
        QStringLiteral(
            "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo LIMIT 1"),
        {NomeGravado(fantasia)});
}

// Without an insurer, a name shared by several insurers' products resolves to the lowest code
// among all of them.
std::optional<int> CodigoProdutoPorNome(const QString& nome, std::optional<int> seguradora) {
    if (seguradora)
        return codigo(QStringLiteral("SELECT codigo FROM produtos WHERE nome = ? AND seguradora = ? "
                                     "ORDER BY codigo LIMIT 1"),
                      {NomeGravado(nome), *seguradora});
    return codigo(QStringLiteral("SELECT codigo FROM produtos WHERE nome = ? ORDER BY codigo LIMIT 1"),
                  {NomeGravado(nome)});
}

// Reads the query directly rather than through `codigo`, so a missing row gives nullopt while a
// row with a NULL short name gives an empty string.
std::optional<QString> ApelidoVendedor(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// The secondary order on `codigo` keeps repeated names in a stable order between loads.
QStringList NomesFiliais() {
    return coluna(QStringLiteral("SELECT fantasia FROM empresas WHERE fantasia IS NOT NULL AND fantasia <> "
                                 "'' ORDER BY fantasia, codigo"));
}

QStringList NomesSeguradoras() {
    return coluna(QStringLiteral(
        "SELECT fantasia FROM clientes WHERE fantasia IS NOT NULL AND fantasia <> '' AND codigo <> 0 "
        "ORDER BY fantasia, codigo"));
}

// Only products marked exactly 'S' are listed. Unlike the other lists, empty or NULL names are not
// filtered out.
QStringList NomesProdutosAtivos(int seguradora) {
    return coluna(QStringLiteral("SELECT nome FROM produtos WHERE seguradora = ? AND ativo = 'S' "
                                 "ORDER BY nome, codigo"),
                  {seguradora});
}

QStringList NomesProdutos() {
    return coluna(QStringLiteral("SELECT DISTINCT nome FROM produtos WHERE nome IS NOT NULL AND nome <> '' "
                                 "ORDER BY nome"));
}

// No row and an empty name both give an empty string.
QString NomeFilial(int codigo) {
    return Sql::valor(QStringLiteral("SELECT fantasia FROM empresas WHERE codigo = ?"), {codigo}).toString();
}

// The subquery takes the producer of the proposal's lowest `seguros.codigo`. When there is no such
// proposal it yields NULL, the outer WHERE matches nothing, and the result is nullopt.
std::optional<QString> NomeProdutorDaProposta(int seguradora, const QString& proposta) {
    const QVariant nome =
        Sql::valor(QStringLiteral("SELECT F.nome FROM fornecedores F WHERE F.codigo = (SELECT S.produtor "
                                  "FROM seguros S "
                                  "WHERE S.seguradora = ? AND S.proposta = ? ORDER BY S.codigo LIMIT 1)"),
                   {seguradora, proposta});
    return nome.isValid() ? std::optional<QString>(nome.toString()) : std::nullopt;
}

// No filter at all: row 0 and rows with empty names appear too, in code order.
QList<ItemCodigo> ItensSeguradorasPorCodigo() {
    return itens(QStringLiteral("SELECT fantasia, codigo FROM clientes ORDER BY codigo"));
}

QList<ItemCodigo> ItensContasCorrente() {
    return itens(QStringLiteral("SELECT descricao, conta FROM contascorrente ORDER BY descricao"));
}

// FUNCAO_PRODUTOR is pasted into the SQL text as a literal condition. Ordering is by the stored
// short name, not by its capitalised form.
QList<ItemCodigo> ItensProdutoresMaiusculas() {
    return itens(QStringLiteral("SELECT UPPER(apelido), codigo FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                " ORDER BY apelido, codigo"));
}

QList<ItemCodigo> ItensFiliaisPorCodigo() {
    return itens(QStringLiteral("SELECT fantasia, codigo FROM empresas ORDER BY codigo"));
}

QList<ItemCodigo> ItensProdutores() {
    return itens(QStringLiteral("SELECT apelido, codigo FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                " ORDER BY apelido, codigo"));
}

std::optional<int> CodigoFornecedorPorApelido(const QString& apelido) {
    return codigo(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? ORDER BY codigo LIMIT 1"),
                  {NomeGravado(apelido)});
}

std::optional<QString> NomeDoSegurado(int codigo) {
    const QVariant nome =
        Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {codigo});
    return nome.isValid() ? std::optional<QString>(nome.toString()) : std::nullopt;
}

// Overwrites whatever name row 0 holds. It does nothing when there is no row 0.
void NomeiaSeguradoZero() {
    Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = ? WHERE codigo = 0"),
                 {QStringLiteral("N/I")});
}

QStringList DescricoesContas() {
    return coluna(QStringLiteral("SELECT descricao FROM contascorrente ORDER BY descricao"));
}

// Compares the stored description with the typed one after NomeGravado, so blanks at the ends of
// the input do not matter.
bool ContaCadastrada(const QString& descricao) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM contascorrente WHERE descricao = ? LIMIT 1"),
                       {NomeGravado(descricao)});
}

std::optional<QString> ContaPorDescricao(const QString& descricao) {
    const QVariant conta = Sql::valor(
        QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ? ORDER BY conta LIMIT 1"),
        {NomeGravado(descricao)});
    return conta.isValid() ? std::optional<QString>(conta.toString()) : std::nullopt;
}

QStringList FantasiasClientes() {
    return coluna(QStringLiteral(
        "SELECT fantasia FROM clientes WHERE fantasia IS NOT NULL AND fantasia <> '' ORDER BY fantasia"));
}

// Differs from FantasiasClientes: row 0 is dropped, and only NULL names are filtered, so empty
// names remain in the list.
QStringList FantasiasClientesPagamento() {
    return coluna(QStringLiteral(
        "SELECT fantasia FROM clientes WHERE codigo <> 0 AND fantasia IS NOT NULL ORDER BY fantasia"));
}

// A name that is empty after NomeGravado returns nullopt without querying. BINARY makes the
// comparison byte for byte, so letter case counts.
std::optional<int> CodigoClienteExato(const QString& digitada) {
    const QString fantasia = NomeGravado(digitada);
    if (fantasia.isEmpty())
        return std::nullopt;
    return codigo(
        QStringLiteral("SELECT codigo FROM clientes WHERE BINARY fantasia = ? ORDER BY codigo LIMIT 1"),
        {fantasia});
}

// Reads the first row of `parametros`; with no row the result is an empty string.
QString PastaComissoesProdutores() {
    return Sql::valor(QStringLiteral("SELECT pathcomvend FROM parametros LIMIT 1")).toString();
}
