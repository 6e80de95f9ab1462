#include "data/RegistroEmUso.h"

#include "data/RegistroSql.h"
#include "routines/Recusa.h"

namespace RegistroEmUso {

namespace {

// 0 and NULL name no record.
bool nenhum(const QVariant& codigo) {
    if (!codigo.isValid() || codigo.isNull())
        return true;
    bool ok = false;
    const qlonglong n = codigo.toLongLong(&ok);
    return ok && n <= 0;
}

} // namespace

bool usado(const QString& tabela, const QVariant& codigo, const QList<Uso>& usos) {
    if (dm().profundidadeTransacao() > 0)
        // Held until the delete ends: a writer that locked the row shared first is waited for, and one
        // that comes after waits for this delete and then finds the record gone.
        Sql::executa(
            QStringLiteral("SELECT codigo FROM %1 WHERE codigo = ? FOR UPDATE").arg(IdentificadorSql(tabela)),
            {codigo});
    // No writer of a using row is half way now: what any wrote is committed, and a read that sees the
    // latest commits finds it (the transaction's own snapshot may be older).
    for (const Uso& u : usos)
        if (Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                     .arg(IdentificadorSql(u.tabela), IdentificadorSql(u.coluna)),
                                 {codigo})
                .isValid())
            return true;
    return false;
}

bool existe(const QString& tabela, const QVariant& codigo) {
    if (nenhum(codigo))
        return true;
    // A locking read sees the latest commit (a delete committed after this transaction's snapshot) and
    // waits for a delete under way.
    return Sql::existe(
        QStringLiteral("SELECT 1 FROM %1 WHERE codigo = ? LOCK IN SHARE MODE").arg(IdentificadorSql(tabela)),
        {codigo});
}

void confere(const QString& tabela, const QVariant& codigo, const QString& mensagem, const QString& campo) {
    if (!existe(tabela, codigo))
        throw Recusa(mensagem, campo);
}

QString mensagemExcluido(const QString& registro, const QVariant& codigo, bool feminino) {
    return feminino ? QStringLiteral("%1 %2 não cadastrada: foi excluída em outra estação.")
                          .arg(registro, codigo.toString())
                    : QStringLiteral("%1 %2 não cadastrado: foi excluído em outra estação.")
                          .arg(registro, codigo.toString());
}

} // namespace RegistroEmUso
