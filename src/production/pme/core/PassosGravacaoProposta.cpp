/*
 * Turns the names typed on a health-plan proposal form into registry codes, reads back what a
 * stored proposal and the commission schedule hold, and writes status history notes. Each Resolve
 * step runs one lookup and gives an empty string on success or its refusal message, writing only
 * its own fields of the shared Codigos. RegistrosNomeados then lists the codes those steps found,
 * so the save can confirm the rows together. The status helpers share TextoStatus, so the note
 * written and the note looked for hold the same text.
 */
#include "production/pme/core/PassosGravacaoProposta.h"

#include "data/Sql.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

namespace PassosProposta {

// Only a null string is replaced. A non-null empty or blank string passes unchanged, so callers
// that need '' for blanks must not trim to null first.
QString Gravavel(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

namespace {

// Whitespace counts as empty, so a producer typed as "  " skips its lookup instead of being
// refused.
bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

// `destino` takes the code when `sql` finds one; otherwise `mensagem`.
QString codigo(int& destino, const QString& sql, const QVariantList& valores, const QString& mensagem) {
    // On a miss `destino` is left as it was, so a Codigos field keeps its earlier value (0 by
    // default) alongside the message.
    const auto v = Sql::inteiro(sql, valores);
    if (!v)
        return mensagem;
    destino = *v;
    return QString();
}

QString fornecedor(int& destino, const QString& apelido, const QString& mensagem) {
    return codigo(destino, QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? LIMIT 1"),
                  {apelido}, mensagem);
}

} // namespace

// Produto looks up with c.seguradora, so it finds the product only once the Seguradora step has
// set that code. The other steps read only the names.
QString Resolve(Passo passo, Linha linha, const Nomes& n, Codigos& c) {
    switch (passo) {
    case Passo::Seguradora: {
        // The two queries differ only in the rate column: taxaInd for the individual line, taxaPME
        // for the company one.
        QSqlQuery q = Sql::executa(
            linha == Linha::Individual
                ? QStringLiteral(
                      "SELECT codigo, taxaInd FROM clientes WHERE fantasia = ? AND codigo <> 0 LIMIT 1")
                : QStringLiteral(
                      "SELECT codigo, taxaPME FROM clientes WHERE fantasia = ? AND codigo <> 0 LIMIT 1"),
            {n.seguradora});
        if (!q.next())
            return QStringLiteral("Seguradora não Cadastrada!");
        c.seguradora = q.value(0).toInt();
        c.taxaSeguradora = Taxa::deDouble(q.value(1).toDouble());
        return QString();
    }
    case Passo::Produto:
        return codigo(c.produto,
                      QStringLiteral("SELECT codigo FROM produtos WHERE seguradora = ? AND nome = ? LIMIT 1"),
                      {c.seguradora, n.produto}, QStringLiteral("Produto não Cadastrado!"));
    case Passo::Vendedor:
        return fornecedor(c.vendedor, n.vendedor, QStringLiteral("Vendedor não Cadastrado!"));
    case Passo::Produtor:
        // An empty producer returns success without touching c.produtor.
        if (vazio(n.produtor))
            return QString();
        return fornecedor(c.produtor, n.produtor, QStringLiteral("Produtor não Cadastrado!"));
    case Passo::Status:
        return codigo(c.status,
                      QStringLiteral("SELECT codigo FROM statusprop WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                      {n.status}, QStringLiteral("Status não Cadastrado!"));
    case Passo::Regiao:
        return codigo(c.regiao,
                      QStringLiteral("SELECT codigo FROM regiao WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                      {n.regiao}, QStringLiteral("Região não Cadastrado!"));
    case Passo::CanalVenda:
        return codigo(
            c.canal,
            QStringLiteral("SELECT codigo FROM canalvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {n.canalVenda}, QStringLiteral("Canal da Venda não Cadastrado!"));
    case Passo::OrigemVenda:
        return codigo(
            c.origem,
            QStringLiteral("SELECT codigo FROM origemvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {n.origemVenda}, QStringLiteral("Origem da Venda não Cadastrado!"));
    case Passo::FormaPagto: {
        if (vazio(n.formaPagto))
            return QString();
        const QVariant v = Sql::valor(
            QStringLiteral("SELECT codigo FROM formapagto WHERE descricao = ? LIMIT 1"), {n.formaPagto});
        // An invalid value means no row matched, and a null one means a row with a NULL code. Both
        // give the refusal, so formaPagto is never set from NULL.
        if (!v.isValid() || v.isNull())
            return QStringLiteral("Forma de Pagamento não Localizado");
        c.formaPagto = v.toString();
        return QString();
    }
    case Passo::Filial: {
        // The branch named on the form: its code when the form has it, else its trade name.
        const bool temFilial = n.filial > 0 || !vazio(n.filialNome);
        QSqlQuery q =
            n.filial > 0
                ? Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE codigo = ?"),
                               {n.filial})
                : Sql::executa(
                      QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE fantasia = ? LIMIT 1"),
                      {Gravavel(n.filialNome)});
        if (!temFilial || !q.next())
            return temFilial ? QStringLiteral("Filial não Cadastrada!")
                             : QStringLiteral("Filial não Informada!");
        // The stored trade name replaces the typed one, so c.filialNome follows the registry even
        // when the branch was found by code.
        c.filial = q.value(0).toInt();
        c.filialNome = q.value(1).toString();
        return QString();
    }
    }
    return QString();
}

QList<Referencias::Nomeado> RegistrosNomeados(const Codigos& c) {
    using N = Referencias::Nomeado;
    return {
        N("seguradora", c.seguradora, QStringLiteral("Seguradora não Cadastrada!"),
          QStringLiteral("seguradora")),
        N("produto", c.produto, QStringLiteral("Produto não Cadastrado!"), QStringLiteral("produto")),
        N("vendedor", c.vendedor, QStringLiteral("Vendedor não Cadastrado!"), QStringLiteral("vendedor")),
        N("produtor", c.produtor, QStringLiteral("Produtor não Cadastrado!"), QStringLiteral("produtor")),
        N("status_prop", c.status, QStringLiteral("Status não Cadastrado!"), QStringLiteral("status_prop")),
        N("regiao", c.regiao, QStringLiteral("Região não Cadastrado!"), QStringLiteral("regiao")),
        N("canalV", c.canal, QStringLiteral("Canal da Venda não Cadastrado!"), QStringLiteral("canalV")),
        N("origemV", c.origem, QStringLiteral("Origem da Venda não Cadastrado!"), QStringLiteral("origemV"))};
}

std::optional<QString> DocumentoDaPropostaGravada(int codigo, Linha linha) {
    // A code of 0 or less is a proposal never saved, so no query runs.
    if (codigo <= 0)
        return std::nullopt;
    // Individual covers types '02' and '05', company only '01'. A code of the other line counts as
    // not stored. Through the LEFT JOIN, a proposal with no holder row gives an empty text rather
    // than nothing.
    QSqlQuery q =
        Sql::executa(linha == Linha::Individual
                         ? QStringLiteral("SELECT F.cnpj_cpf FROM seguros S "
                                          "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                          "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo IN ('02', '05')")
                         : QStringLiteral("SELECT F.cnpj_cpf FROM seguros S "
                                          "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                          "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01'"),
                     {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::vector<Taxa> TaxasComissao(int seguradora, int vendedor, int produto, int quantas) {
    std::vector<Taxa> taxas(static_cast<std::size_t>(quantas));
    // ORDER BY filial LIMIT 1 takes the row of the lowest branch code. With quantas 3 only com1 to
    // com3 are read, and the rest of the row is ignored.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8 "
                                              "FROM com_prod_filial "
                                              "WHERE seguradora = ? AND vendedor = ? AND produto = ? "
                                              "ORDER BY filial LIMIT 1"),
                               {seguradora, vendedor, produto});
    if (q.next())
        for (int i = 0; i < quantas; ++i)
            taxas[std::size_t(i)] = Taxa::deDouble(q.value(i).toDouble());
    return taxas;
}

QString TextoStatus(const QString& status) {
    // Drops the first three characters and caps the rest at 50, e.g. "03-EM ANÁLISE" gives "EM
    // ANÁLISE".
    return status.mid(3).left(50);
}

void GravaHistoricoStatus(int seguro, const QString& status, const QString& usuario) {
    const QDate hoje = QDate::currentDate();
    // `data` and `operacao` both get today's date, and `hora` is the clock as four digits, e.g.
    // 14:05 is stored as "1405".
    Sql::executa(
        QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, operacao) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {seguro, hoje, QTime::currentTime().toString(QStringLiteral("HHmm")), usuario, TextoStatus(status),
         hoje});
}

void HistoricoSeStatusNovo(int seguro, const QString& status, const QString& usuario) {
    // BINARY makes the match exact and case-sensitive, so "Em análise" and "EM ANÁLISE" count as
    // different statuses and each gets its own note.
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM historico_seguros "
                                    "WHERE seguro = ? AND BINARY historico = BINARY ? LIMIT 1"),
                     {seguro, TextoStatus(status)}))
        GravaHistoricoStatus(seguro, status, usuario);
}

} // namespace PassosProposta
