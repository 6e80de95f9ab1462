#include "production/pme/core/PesquisaPropostaPme.h"

#include "data/NomeSegurado.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/core/LeituraProposta.h"

#include <QSqlQuery>

namespace {

const QString& colunasPme() {
    static const QString c = QStringLiteral(
        "SELECT STRAIGHT_JOIN S.codigo, S.segurado, S.operador, S.data_operacao, S.produto, S.proposta, "
        "S.apolice, S.seguradora, S.vendedor, S.status_prop, S.producao, S.efetivacao, V.apelido, "
        "C.fantasia, P.nome, F.nome AS nomesegurado ");
    return c;
}

const QString& ordemPme() {
    static const QString o = QStringLiteral("ORDER BY S.proposta, S.codigo LIMIT ?");
    return o;
}

QString padraoNome(const QString& texto) {
    return LikeContem(texto);
}

int limiteDe(int limite) {
    return limite > 0 ? limite : LimitePesquisaPme;
}

} // namespace

ComandoPesquisaPme SqlPesquisaPme(OpcaoPesquisaPme opcao, const QString& texto, int limite) {
    // Each search starts from an index and stops at the limit. "Geral", "Proposta" and "Apólice" read
    // the proposals first: "Geral" walks the type and listing-order index, so the join order is forced
    // (the optimizer would otherwise start from the small tables and sort every proposal). "CNPJ" and
    // "Nome" find the companies first and reach their proposals through `segurado`; "Nome" sorts only
    // the keys of the matching proposals and reads the columns of the rows it shows.
    const int n = limiteDe(limite);
    switch (opcao) {
    case OpcaoPesquisaPme::Geral:
        return {colunasPme() + QStringLiteral("FROM seguros S FORCE INDEX (ix_seguros_tipo_proposta) ") +
                    LeituraProposta::JuncoesProposta() + QStringLiteral("WHERE S.tipo = '01' ") + ordemPme(),
                {n}};
    case OpcaoPesquisaPme::Proposta:
        return {colunasPme() + QStringLiteral("FROM seguros S ") + LeituraProposta::JuncoesProposta() +
                    QStringLiteral("WHERE S.tipo = '01' AND S.proposta = ? ") + ordemPme(),
                {texto, n}};
    case OpcaoPesquisaPme::Apolice:
        return {colunasPme() + QStringLiteral("FROM seguros S ") + LeituraProposta::JuncoesProposta() +
                    QStringLiteral("WHERE S.tipo = '01' AND S.apolice = ? ") + ordemPme(),
                {texto, n}};
    case OpcaoPesquisaPme::Cnpj:
        return {colunasPme() +
                    QStringLiteral("FROM seguros_clientes F JOIN seguros S ON S.segurado = F.codigo "
                                   "JOIN fornecedores V ON S.vendedor = V.codigo "
                                   "JOIN clientes C ON S.seguradora = C.codigo "
                                   "JOIN produtos P ON S.produto = P.codigo "
                                   "WHERE F.cnpj_cpf = ? AND S.tipo = '01' ") +
                    ordemPme(),
                {texto, n}};
    case OpcaoPesquisaPme::Nome:
        break;
    }
    return {colunasPme() +
                QStringLiteral("FROM (SELECT STRAIGHT_JOIN S2.codigo FROM seguros_clientes F2 "
                               "JOIN seguros S2 FORCE INDEX (ix_seguros_segurado_tipo_proposta) "
                               "ON S2.segurado = F2.codigo "
                               "JOIN fornecedores V2 ON S2.vendedor = V2.codigo "
                               "JOIN clientes C2 ON S2.seguradora = C2.codigo "
                               "JOIN produtos P2 ON S2.produto = P2.codigo "
                               "WHERE F2.nome LIKE ?") +
                EscapeLike +
                QStringLiteral(" AND S2.tipo = '01' ORDER BY S2.proposta, S2.codigo LIMIT ?) K "
                               "JOIN seguros S ON S.codigo = K.codigo ") +
                LeituraProposta::JuncoesProposta() + ordemPme(),
            {padraoNome(texto), n, n}};
}

namespace PesquisaNomePme {

ComandoPesquisaPme empresas(const QString& texto, const NomeSegurado::Plano& plano) {
    if (plano.pelosPedacos())
        return {QStringLiteral("SELECT STRAIGHT_JOIN F.codigo FROM ") +
                    NomeSegurado::juncao(QStringLiteral("F"), plano) +
                    QStringLiteral(" WHERE F.nome LIKE ?") + EscapeLike +
                    QStringLiteral(" ORDER BY F.nome, F.codigo LIMIT ?"),
                NomeSegurado::valores(plano) << padraoNome(texto) << LimiteEmpresas + 1};
    return {QStringLiteral("SELECT codigo FROM seguros_clientes FORCE INDEX (ix_seguros_clientes_nome) "
                           "WHERE nome LIKE ?") +
                EscapeLike + QStringLiteral(" LIMIT ?"),
            {padraoNome(texto), LimiteEmpresas + 1}};
}

ComandoPesquisaPme dasEmpresas(const QString& codigosJson, int limite) {
    return {colunasPme() +
                QStringLiteral("FROM JSON_TABLE(?, '$[*]' COLUMNS (codigo int PATH '$')) E "
                               "JOIN seguros S ON S.segurado = E.codigo ") +
                LeituraProposta::JuncoesProposta() + QStringLiteral("WHERE S.tipo = '01' ") + ordemPme(),
            {codigosJson, limiteDe(limite)}};
}

ComandoPesquisaPme passo(const QString& texto, int limite) {
    // The window comes from the company proposals' names in listing order (seguros_empresa_nome, kept
    // by the database's triggers), so a name that does not match costs one row read in order; only the
    // rows that may match (the name matches, or is not known there) reach the proposal and its company,
    // whose own name the same LIKE decides.
    const QString padrao = padraoNome(texto);
    return {colunasPme() +
                QStringLiteral("FROM (SELECT seguro, nome FROM seguros_empresa_nome "
                               "ORDER BY proposta, seguro LIMIT ?) W "
                               "JOIN seguros S ON S.codigo = W.seguro ") +
                LeituraProposta::JuncoesProposta() + QStringLiteral("WHERE (W.nome LIKE ?") + EscapeLike +
                QStringLiteral(" OR W.nome IS NULL) AND S.tipo = '01' AND F.nome LIKE ?") + EscapeLike +
                QLatin1Char(' ') + ordemPme(),
            {Janela, padrao, padrao, limiteDe(limite)}};
}

ComandoPesquisaPme contaInicio(const QString& texto, int ate) {
    return {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM seguros_empresa_grama WHERE grama LIKE ?") +
                EscapeLike + QStringLiteral(" LIMIT ?) C"),
            {LikeComeca(texto), ate}};
}

ComandoPesquisaPme pelosPedacos(const QString& texto, const QString& pedaco, bool inicio,
                                const QString& outro, int limite) {
    // Each part reads its pieces' rows in listing order (the key after the piece) and reaches the
    // proposal, its company and its references only for the rows holding the other piece too, stopping
    // at the limit; the start of pieces is a range of keys, whose proposals are sorted first. The
    // proposals whose name is not known beside them hold the empty piece.
    const int n = limiteDe(limite);
    const QString padrao = padraoNome(texto);
    const QString juncoes = QStringLiteral("JOIN seguros S2 ON S2.codigo = G.seguro "
                                           "JOIN seguros_clientes F2 ON F2.codigo = S2.segurado "
                                           "JOIN fornecedores V2 ON S2.vendedor = V2.codigo "
                                           "JOIN clientes C2 ON S2.seguradora = C2.codigo "
                                           "JOIN produtos P2 ON S2.produto = P2.codigo ");
    const QString filtro = QStringLiteral("S2.tipo = '01' AND F2.nome LIKE ?") + EscapeLike +
                           QStringLiteral(" ORDER BY G.proposta, G.seguro LIMIT ?)");
    QVariantList valores;
    QString pedacos = QStringLiteral("(SELECT STRAIGHT_JOIN S2.codigo FROM ");
    if (inicio) {
        pedacos += QStringLiteral("(SELECT DISTINCT proposta, seguro FROM seguros_empresa_grama "
                                  "WHERE grama LIKE ?") +
                   EscapeLike + QStringLiteral(") G ") + juncoes + QStringLiteral("WHERE ");
        valores << LikeComeca(pedaco);
    } else {
        pedacos += QStringLiteral("seguros_empresa_grama G ");
        if (!outro.isEmpty()) {
            pedacos += QStringLiteral("JOIN seguros_empresa_grama G2 ON G2.grama = ? "
                                      "AND G2.proposta = G.proposta AND G2.seguro = G.seguro ");
            valores << outro;
        }
        pedacos += juncoes + QStringLiteral("WHERE G.grama = ? AND ");
        valores << pedaco;
    }
    pedacos += filtro;
    valores << padrao << n;
    const QString semNome = QStringLiteral("(SELECT STRAIGHT_JOIN S2.codigo FROM seguros_empresa_grama G ") +
                            juncoes + QStringLiteral("WHERE G.grama = '' AND ") + filtro;
    valores << padrao << n << n;
    return {colunasPme() + QStringLiteral("FROM (") + pedacos + QStringLiteral(" UNION ALL ") + semNome +
                QStringLiteral(") K JOIN seguros S ON S.codigo = K.codigo ") +
                LeituraProposta::JuncoesProposta() + ordemPme(),
            valores};
}

ComandoPesquisaPme emOrdem(const QString& texto, int limite) {
    // As passo(), over every company proposal: a name that does not match costs one row read in order.
    const QString padrao = padraoNome(texto);
    return {colunasPme() +
                QStringLiteral("FROM (SELECT STRAIGHT_JOIN W.seguro FROM seguros_empresa_nome W "
                               "JOIN seguros S2 ON S2.codigo = W.seguro "
                               "JOIN seguros_clientes F2 ON F2.codigo = S2.segurado "
                               "JOIN fornecedores V2 ON S2.vendedor = V2.codigo "
                               "JOIN clientes C2 ON S2.seguradora = C2.codigo "
                               "JOIN produtos P2 ON S2.produto = P2.codigo "
                               "WHERE (W.nome LIKE ?") +
                EscapeLike + QStringLiteral(" OR W.nome IS NULL) AND S2.tipo = '01' AND F2.nome LIKE ?") +
                EscapeLike +
                QStringLiteral(" ORDER BY W.proposta, W.seguro LIMIT ?) K "
                               "JOIN seguros S ON S.codigo = K.seguro ") +
                LeituraProposta::JuncoesProposta() + ordemPme(),
            {padrao, padrao, limiteDe(limite), limiteDe(limite)}};
}

} // namespace PesquisaNomePme

namespace PesquisaNomePme {

QString codigosEmpresas(const ComandoPesquisaPme& empresas, int* quantas) {
    QSqlQuery q = Sql::executa(empresas.texto, empresas.valores);
    QStringList codigos;
    while (q.next())
        codigos << QString::number(q.value(0).toLongLong());
    if (quantas)
        *quantas = int(codigos.size());
    return QLatin1Char('[') + codigos.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace PesquisaNomePme
