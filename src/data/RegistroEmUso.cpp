#include "data/RegistroEmUso.h"

#include "data/RegistroSql.h"

namespace RegistroEmUso {

namespace {

// "`a` = ? AND `b` = ?" over `colunas`.
QString condicao(const QStringList& colunas) {
    QStringList partes;
    for (const QString& c : colunas)
        partes << IdentificadorSql(c) + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

bool nenhum(const QVariantList& valores) {
    for (const QVariant& v : valores) {
        if (!v.isValid() || v.isNull())
            return true;
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty())
                return true;
            continue;
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (ok && n <= 0)
            return true;
    }
    return valores.isEmpty();
}

bool usado(const QString& tabela, const QStringList& chave, const QVariantList& valores,
           const QList<Uso>& usos) {
    if (dm().profundidadeTransacao() > 0)
        // Held until the delete ends: a writer that locked the row shared first is waited for, and one
        // that comes after waits for this delete and then finds the record gone.
        Sql::executa(QStringLiteral("SELECT 1 FROM %1 WHERE %2 FOR UPDATE")
                         .arg(IdentificadorSql(tabela), condicao(chave)),
                     valores);
    // No writer of a using row is half way now: what any wrote is committed, and a read that sees the
    // latest commits finds it (the transaction's own snapshot may be older).
    for (const Uso& u : usos)
        if (Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                     .arg(IdentificadorSql(u.tabela), condicao(u.colunas)),
                                 valores)
                .isValid())
            return true;
    return false;
}

bool existe(const QString& tabela, const QStringList& chave, const QVariantList& valores) {
    if (nenhum(valores))
        return true;
    // A locking read sees the latest commit (a delete committed after this transaction's snapshot) and
    // waits for a delete under way.
    return Sql::existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LOCK IN SHARE MODE")
                           .arg(IdentificadorSql(tabela), condicao(chave)),
                       valores);
}

QString mensagemExcluido(const QString& registro, const QVariant& codigo, bool feminino) {
    return feminino ? QStringLiteral("%1 %2 não cadastrada: foi excluída em outra estação.")
                          .arg(registro, codigo.toString())
                    : QStringLiteral("%1 %2 não cadastrado: foi excluído em outra estação.")
                          .arg(registro, codigo.toString());
}

QString mensagemPropostaExcluida(const QString& proposta) {
    const QString numero = proposta.trimmed();
    return numero.isEmpty() ? QString() : mensagemExcluido(QStringLiteral("Proposta"), numero, true);
}

QString mensagemNaoCadastrado(const QString& registro, const QVariant& codigo, bool feminino) {
    return (feminino ? QStringLiteral("%1 %2 não cadastrada.") : QStringLiteral("%1 %2 não cadastrado."))
        .arg(registro, codigo.toString());
}

} // namespace RegistroEmUso
