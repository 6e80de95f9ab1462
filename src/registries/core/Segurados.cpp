#include "registries/core/Segurados.h"

#include "data/PadraoLike.h"
#include "routines/Documentos.h"

ComandoSegurado SqlPesquisaSegurado(OpcaoSegurado opcao, const QString& digitado, int limite) {
    // In name order from the name index (the code breaks ties), stopping at the limit. By a part of a
    // name whose pieces are not all common, from the names holding its rarest piece instead, checked
    // with the same LIKE and sorted.
    const int n = limite > 0 ? limite : LimitePesquisaSegurado;
    // The names are stored without blanks at their ends: so is what is looked for.
    const QString texto = NomeGravado(digitado);
    ComandoSegurado r;
    if (opcao == OpcaoSegurado::Nome) {
        const NomeSegurado::Plano plano = NomeSegurado::planeja(texto, n);
        r.planejamento = plano.executados;
        if (plano.pelosPedacos()) {
            r.texto = QStringLiteral(
                          "SELECT STRAIGHT_JOIN F.codigo, F.cnpj_cpf, F.nome, F.endereco, F.bairro, F.cep,"
                          " F.cidade, F.estado, F.email, F.fone1, F.fone2 FROM ") +
                      NomeSegurado::juncao(QStringLiteral("F"), plano) +
                      QStringLiteral(" WHERE F.nome LIKE ?") + EscapeLike +
                      QStringLiteral(" ORDER BY F.nome, F.codigo LIMIT ?");
            r.valores = NomeSegurado::valores(plano) << LikeContem(texto) << n;
            return r;
        }
        // A short or common text: the codes from the name index alone (the LIKE on its entries), the
        // columns read only for the rows listed.
        r.texto =
            QStringLiteral("SELECT STRAIGHT_JOIN F.codigo, F.cnpj_cpf, F.nome, F.endereco, F.bairro, F.cep,"
                           " F.cidade, F.estado, F.email, F.fone1, F.fone2 FROM (SELECT codigo FROM"
                           " seguros_clientes FORCE INDEX (ix_seguros_clientes_nome) WHERE nome LIKE ?") +
            EscapeLike +
            QStringLiteral(" ORDER BY nome, codigo LIMIT ?) K JOIN seguros_clientes F ON F.codigo = K.codigo"
                           " ORDER BY F.nome, F.codigo");
        r.valores = {LikeContem(texto), n};
        return r;
    }
    QString sql = QStringLiteral("SELECT codigo, cnpj_cpf, nome, endereco, bairro, cep,"
                                 " cidade, estado, email, fone1, fone2 FROM seguros_clientes");
    QVariantList valores;
    if (opcao == OpcaoSegurado::CnpjCpf) {
        sql += QStringLiteral(" WHERE cnpj_cpf = ?");
        valores << texto;
    }
    sql += QStringLiteral(" ORDER BY nome, codigo LIMIT ?");
    valores << n;
    r.texto = sql;
    r.valores = valores;
    return r;
}
