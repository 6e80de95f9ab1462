/*
 * Lists, generates, bulk-updates and empties the producers' schedule rows. The list statement is
 * kSelectLista, then one fragment per given filter code (through CondicaoSql), then kOrdemLista;
 * LinhasListaComissaoProdutor wraps each row it returns as a RegistroCarregado keyed on the four
 * codes. AtualizaComissoesProdutor takes those rows back and checks them against the stored rows
 * before it writes. Every write goes through a stored procedure whose named parameters come from
 * argumentos. Each batch runs in one Transacao that commits only after its last statement.
 */
#include "commissions/core/ComissaoProdutor.h"

#include "access/Produtores.h"
#include "access/Rastro.h"
#include "data/Procedimento.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The list's select, joins and order; the filter goes between.
const char* const kSelectLista =
    "SELECT C.seguradora, C.vendedor, C.filial, C.produto, C.com1, C.com2, C.com3, C.com4, C.com5, "
    "S.fantasia, V.apelido, P.nome, E.fantasia AS nomefilial, C.com6, C.com7, C.com8 "
    "FROM com_prod_filial C, clientes S, fornecedores V, produtos P, empresas E "
    "WHERE C.seguradora = S.codigo AND C.vendedor = V.codigo AND C.produto = P.codigo "
    "AND C.filial = E.codigo";
// Appended after the filter fragments. `nomefilial` is the alias the select gives the branch's
// trade name.
const char* const kOrdemLista = " ORDER BY S.fantasia, nomefilial, V.apelido, P.nome";

// Binds the four codes and the eight rates by name: s_com1 from taxas[0] up to s_com8 from
// taxas[7], each rate as a double.
Sql::Argumentos argumentos(const ChaveComissaoProdutor& chave, const TaxasComissao& taxas) {
    Sql::Argumentos a{{QStringLiteral("s_produto"), chave.produto},
                      {QStringLiteral("s_filial"), chave.filial},
                      {QStringLiteral("s_seguradora"), chave.seguradora},
                      {QStringLiteral("s_vendedor"), chave.vendedor}};
    for (int i = 0; i < 8; ++i)
        a.append({QStringLiteral("s_com%1").arg(i + 1), taxas[size_t(i)].paraDouble()});
    return a;
}

} // namespace

// The focus field is numbered from 1, so indice 0 gives "edcom1" and indice 7 gives "edcom8".
ErroTaxaComissao::ErroTaxaComissao(const QString& mensagem, int indice)
    : Recusa(mensagem, QStringLiteral("edcom%1").arg(indice + 1)), indice(indice) {}

QStringList CamposTaxasComissao() {
    QStringList campos;
    for (int i = 1; i <= 8; ++i)
        campos << QStringLiteral("%1ª Com.").arg(i);
    return campos;
}

// At most eight texts are read, and texts past the eighth are ignored. When fewer are given, the
// later rates keep their value-initialized Taxa, just as an empty text does. campos.value gives an
// empty caption when `campos` is shorter than `textos`.
TaxasComissao LeTaxasComissao(const QStringList& textos, const QStringList& campos) {
    TaxasComissao taxas{};
    for (int i = 0; i < 8 && i < textos.size(); ++i) {
        const QString texto = textos.at(i).trimmed();
        if (texto.isEmpty())
            continue;
        const std::optional<Taxa> v = Taxa::deTexto(texto);
        if (!v)
            throw ErroTaxaComissao(MensagemTaxaInvalida(textos.at(i), campos.value(i)), i);
        if (v->negativa())
            throw ErroTaxaComissao(MensagemTaxaNegativa(textos.at(i), campos.value(i)), i);
        taxas[size_t(i)] = *v;
    }
    return taxas;
}

// Fragments and values are appended in the same order, so each value lands on its own placeholder.
// For example, filial 2 and vendedor 7 give " AND C.filial = ? AND C.vendedor = ?" with the values
// {2, 7}.
ComandoComissao SqlListaComissaoProdutor(const FiltroComissaoProdutor& filtro) {
    ComandoComissao c;
    c.sql = QString::fromLatin1(kSelectLista);
    c.seHouver(QStringLiteral(" AND C.produto = ?"), filtro.produto);
    c.seHouver(QStringLiteral(" AND C.filial = ?"), filtro.filial);
    c.seHouver(QStringLiteral(" AND C.seguradora = ?"), filtro.seguradora);
    c.seHouver(QStringLiteral(" AND C.vendedor = ?"), filtro.vendedor);
    c.sql += QString::fromLatin1(kOrdemLista);
    return c;
}

int GeraComissoesProdutor(const GeracaoComissaoProdutor& geracao,
                          const std::function<void(int, int)>& progresso) {
    Transacao t;
    // With one producer given, the query returns his code only when FUNCAO_PRODUTOR also accepts
    // him. Otherwise the list is empty, and the function makes no calls and returns 0.
    const QList<int> vendedores =
        geracao.vendedor
            ? Sql::codigos(QStringLiteral("SELECT codigo FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                          " AND codigo = ? ORDER BY codigo"),
                           {*geracao.vendedor})
            : Sql::codigos(QStringLiteral("SELECT codigo FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                          " ORDER BY codigo"));
    // The insurer is matched by trade name, stored as NomeGravado gives it. Every client with that
    // name is included, except code 0.
    const QList<int> seguradoras =
        geracao.seguradora
            ? Sql::codigos(
                  QStringLiteral(
                      "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo"),
                  {NomeGravado(*geracao.seguradora)})
            : Sql::codigos(QStringLiteral("SELECT codigo FROM clientes WHERE codigo <> 0 ORDER BY codigo"));
    // The products of each insurer, read once for every producer.
    QList<QPair<int, QList<int>>> produtos;
    // Products are read once per insurer, outside the producer loop. The number of calls is
    // producers × the total of these lists: 3 producers with insurers of 2 and 4 products give 18
    // calls.
    for (int seguradora : seguradoras) {
        produtos.append(
            {seguradora,
             geracao.produto
                 ? Sql::codigos(
                       QStringLiteral("SELECT codigo FROM produtos WHERE seguradora = ? AND nome = ? "
                                      "ORDER BY codigo"),
                       {seguradora, NomeGravado(*geracao.produto)})
                 : Sql::codigos(
                       QStringLiteral("SELECT codigo FROM produtos WHERE seguradora = ? ORDER BY codigo"),
                       {seguradora})});
    }
    // The total reported is the number of producers, not the number of calls.
    if (progresso)
        progresso(0, int(vendedores.size()));
    int chamadas = 0;
    int feitos = 0;
    for (int vendedor : vendedores) {
        for (const auto& [seguradora, lista] : produtos)
            for (int produto : lista) {
                Sql::chama(QStringLiteral("sp_i_compersonalizado"),
                           argumentos({seguradora, vendedor, geracao.filial, produto}, geracao.taxas));
                ++chamadas;
            }
        if (progresso)
            progresso(++feitos, int(vendedores.size()));
    }
    t.commit();
    return chamadas;
}

// Only these four columns identify the row. The rest of the record is what ConfereCarregado later
// compares.
RegistroCarregado ComissaoProdutorCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("com_prod_filial"),
                             QStringList{QStringLiteral("seguradora"), QStringLiteral("vendedor"),
                                         QStringLiteral("filial"), QStringLiteral("produto")},
                             linha);
}

QList<RegistroCarregado> LinhasListaComissaoProdutor(const FiltroComissaoProdutor& filtro) {
    const ComandoComissao c = SqlListaComissaoProdutor(filtro);
    QSqlQuery q = Sql::executa(c.sql, c.valores);
    QList<RegistroCarregado> linhas;
    while (q.next())
        linhas << ComissaoProdutorCarregada(q.record());
    return linhas;
}

// The names are trimmed and joined in this order: producer, insurer, product, branch.
QString MensagemComissaoProdutorAlterada(const RegistroCarregado& c) {
    QStringList nomes;
    for (const char* coluna : {"apelido", "fantasia", "nome", "nomefilial"})
        nomes << c.valor(QLatin1String(coluna)).toString().trimmed();
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O comissionamento de ") +
                                          nomes.join(QStringLiteral(" - ")));
}

int AtualizaComissoesProdutor(const QList<RegistroCarregado>& listadas, const TaxasComissao& taxas) {
    Transacao t;
    // Every row is checked before the first procedure call. A single row that changed refuses the
    // whole batch, and nothing is written.
    for (const RegistroCarregado& l : listadas)
        ConfereCarregado(l, MensagemComissaoProdutorAlterada(l));
    for (const RegistroCarregado& l : listadas) {
        // The key values come in the order ComissaoProdutorCarregada declared them: seguradora,
        // vendedor, filial, produto. This matches ChaveComissaoProdutor's field order.
        const QVariantList k = l.valoresChave();
        Sql::chama(QStringLiteral("sp_a_compersonalizado"),
                   argumentos({k.at(0).toInt(), k.at(1).toInt(), k.at(2).toInt(), k.at(3).toInt()}, taxas));
    }
    t.commit();
    // The count is the number of rows listed, not the number of rows the procedure changed.
    return int(listadas.size());
}

// The audit row is written before the DELETE, in the same transaction, so neither stays without
// the other once committed.
int ExcluiComissionamento(const QString& operador) {
    Transacao t;
    RegistraRastro(operador, QString::fromLatin1(RotinaComissaoProdutor), QStringLiteral("E"),
                   QStringLiteral("EXCLUSÃO GERAL"), 0, 0, QString());
    const int linhas = Sql::executa(QStringLiteral("DELETE FROM com_prod_filial")).numRowsAffected();
    t.commit();
    return linhas;
}
