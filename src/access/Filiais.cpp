/*
 * Reads the branch table (empresas) and how users map to branches: a branch code from a typed
 * name, every branch name, one user's branches, and the SQL condition that limits a query to one
 * branch or to all of the user's. FiltroFiliais turns the typed text into a name with NomeGravado.
 * When that name is empty, it uses FiliaisUsuario instead.
 */
#include "access/Filiais.h"

#include "data/Sql.h"
#include "routines/Documentos.h"

#include <QRegularExpression>
#include <stdexcept>

// When several rows share a name, the lowest code wins. The result is nullopt when the name comes
// out empty or no row matches.
std::optional<int> FilialPorNome(const QString& digitado) {
    const QString nome = NomeGravado(digitado);
    if (nome.isEmpty())
        return std::nullopt;
    const QVariant v = Sql::valor(
        QStringLiteral("SELECT codigo FROM empresas WHERE nome = ? ORDER BY codigo LIMIT 1"), {nome});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

QStringList ListaNomesFiliais() {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT nome FROM empresas WHERE nome IS NOT NULL ORDER BY nome"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QList<FilialUsuario> FiliaisUsuario(const QString& usuario, bool somenteAtivas) {
    QList<FilialUsuario> filiais;
    const QVariant codigo = Sql::valor(
        QStringLiteral("SELECT codigo FROM usuarios WHERE nome = ? ORDER BY codigo LIMIT 1"), {usuario});
    // A user not found in usuarios gets an empty list, not an error.
    if (!codigo.isValid())
        return filiais;
    QString texto = QStringLiteral("SELECT L.filial, E.fantasia FROM usuarios_empresa L "
                                   "JOIN empresas E ON L.filial = E.codigo "
                                   "WHERE L.usuario = ?");
    if (somenteAtivas)
        texto += QStringLiteral(" AND E.ativo = 'S'");
    texto += QStringLiteral(" ORDER BY E.fantasia, L.filial");
    QSqlQuery q = Sql::executa(texto, {codigo});
    while (q.next())
        filiais.append({q.value(0).toInt(), q.value(1).toString()});
    return filiais;
}

CondicaoFiliais FiltroFiliais(const QString& digitada, const QString& usuario, const char* coluna) {
    // The column is pasted into the SQL text, so it must be a plain or table-qualified name:
    // "D.filial" passes, while "filial;x" or a null pointer throws.
    static const QRegularExpression nomeColuna(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    const QString col = QString::fromLatin1(coluna ? coluna : "");
    if (!nomeColuna.match(col).hasMatch())
        throw std::invalid_argument("coluna de filial inválida");

    const QString um = QStringLiteral("and %1 = ?").arg(col);
    const QString primeiro = QStringLiteral("and (%1 = ?").arg(col);
    const QString outro = QStringLiteral("or %1 = ?").arg(col);
    const QString fecha = QStringLiteral(")");
    const QString separador = QStringLiteral(" - ");

    const QString escolhida = NomeGravado(digitada);
    CondicaoFiliais c;
    if (!escolhida.isEmpty()) {
        const QVariant codigo = Sql::valor(
            QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
            {escolhida});
        c.sql = um;
        // An unknown trade name still returns a usable condition, matched against code 0 and
        // marked filialDesconhecida.
        c.valores << (codigo.isValid() ? codigo.toInt() : 0);
        c.filialDesconhecida = !codigo.isValid();
        c.titulo = separador + escolhida;
        return c;
    }

    const QList<FilialUsuario> filiais = FiliaisUsuario(usuario);
    if (filiais.size() == 1) {
        c.sql = um;
        c.valores << filiais.first().filial;
        c.titulo = separador + filiais.first().fantasia;
        return c;
    }
    // With branches 1, 4 and 7, the text is "and (col = ?", "or col = ?", "or col = ?" and ")"
    // joined by newlines, with the values 1, 4, 7. With no branches, it is "and (col = ?" and ")"
    // with the value 0.
    QStringList linhas;
    linhas << primeiro;
    c.valores << (filiais.isEmpty() ? 0 : filiais.first().filial);
    for (int i = 1; i < filiais.size(); ++i) {
        linhas << outro;
        c.valores << filiais[i].filial;
    }
    linhas << fecha;
    c.sql = linhas.join(QLatin1Char('\n'));
    // With no branches, the title is the separator alone.
    if (filiais.isEmpty())
        c.titulo = separador;
    for (const FilialUsuario& f : filiais)
        c.titulo += separador + f.fantasia;
    return c;
}
