#pragma once
// What the loads of the two health-plan proposals share (CarregaPropostaPme for the company ones,
// CarregaPropostaInd for the individual and adhesion ones).
#include "data/Sql.h"

#include <QLatin1String>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace LeituraProposta {

// The name of a reference (`sql` finds it by its code, the one bound value), or an empty text when the
// code is NULL or its row is missing. Throws ErroBanco.
inline QString Nome(const char* sql, const QVariant& codigo) {
    if (codigo.isNull())
        return QString();
    const QVariant v = Sql::valor(QString::fromLatin1(sql), {codigo});
    return v.isValid() ? v.toString() : QString();
}

// The first row of `sql`, bound with `valores`, copied into `p` by `copia` (the holder or the company
// of the proposal); false, with `p` unchanged, when there is none. Throws ErroBanco.
template <class Proposta, class Copia>
bool CopiaPessoa(const QString& sql, const QVariantList& valores, Proposta& p, Copia copia) {
    QSqlQuery q = Sql::executa(sql, valores);
    if (!q.next())
        return false;
    copia(q, p);
    return true;
}

// The joins of a proposal (`seguros S`) to its seller (V), insurer (C), product (P) and holder or
// company (F), as the proposal searches list them: a proposal missing any of them is not listed.
inline const QString& JuncoesProposta() {
    static const QString j = QStringLiteral("JOIN fornecedores V ON S.vendedor = V.codigo "
                                            "JOIN clientes C ON S.seguradora = C.codigo "
                                            "JOIN produtos P ON S.produto = P.codigo "
                                            "JOIN seguros_clientes F ON S.segurado = F.codigo ");
    return j;
}

// The names of the references of the stored proposal (`q` stands on its `seguros` row) into the fields
// both proposals' records have: product, insurer, branch (code and trade name), seller, producer,
// administrator, status, region, sales channel and origin (these five from active rows only) and
// payment form. Throws ErroBanco.
template <class Proposta> void LeNomes(const QSqlQuery& q, Proposta& p) {
    const auto v = [&q](const char* coluna) { return q.value(QLatin1String(coluna)); };
    p.produto = Nome("SELECT nome FROM produtos WHERE codigo = ?", v("produto"));
    p.seguradora = Nome("SELECT fantasia FROM clientes WHERE codigo = ?", v("seguradora"));
    {
        QSqlQuery e = Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE codigo = ?"),
                                   {v("empresa")});
        if (e.next()) {
            p.filial = e.value(0).toInt();
            p.filialNome = e.value(1).toString();
        }
    }
    p.vendedor = Nome("SELECT apelido FROM fornecedores WHERE codigo = ?", v("vendedor"));
    p.produtor = Nome("SELECT apelido FROM fornecedores WHERE codigo = ?", v("produtor"));
    p.administradora = Nome("SELECT nome FROM adma WHERE codigo = ? AND ativo = 'S'", v("administradora"));
    p.status = Nome("SELECT nome FROM statusprop WHERE codigo = ? AND ativo = 'S'", v("status_prop"));
    p.regiao = Nome("SELECT nome FROM regiao WHERE codigo = ? AND ativo = 'S'", v("regiao"));
    p.canalVenda = Nome("SELECT descricao FROM canalvendas WHERE codigo = ? AND ativo = 'S'", v("canalV"));
    p.origemVenda = Nome("SELECT descricao FROM origemvendas WHERE codigo = ? AND ativo = 'S'", v("origemV"));
    p.formaPagto = Nome("SELECT descricao FROM formapagto WHERE codigo = ?", v("formapgtoA"));
}

} // namespace LeituraProposta
