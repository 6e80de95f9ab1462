/*
 * Builds and runs the registry's statements from fixed table and column names, each quoted through
 * IdentificadorSql, with every value bound to a "?" placeholder in order. Searches, inserts and
 * updates are put together as text plus their value list. AlternaSimNao also opens a transaction
 * and checks the row against what the screen loaded (ConfereCarregado) before its update, so the
 * flip lands only on a row still as shown.
 */
#include "data/RegistroSql.h"

#include "data/RegistroCarregado.h"
#include "data/Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

QString AvisoLimiteGeralRegistro() {
    return QStringLiteral("Exibidos os primeiros %1 registros. Refine a pesquisa.").arg(LimiteGeralRegistro);
}

QString IdentificadorSql(const QString& identificador) {
    // Only an ASCII letter or underscore followed by letters, digits and underscores passes: a
    // name with a space, a backtick or a dot throws before any statement text exists.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(identificador).hasMatch())
        throw std::invalid_argument("nome de tabela ou coluna inválido");
    return QLatin1Char('`') + identificador + QLatin1Char('`');
}

bool ValorCadastrado(const QString& tabela, const QString& coluna, const QVariant& valor) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                           .arg(IdentificadorSql(tabela), IdentificadorSql(coluna)),
                       {valor});
}

ComandoSql SqlPesquisaRegistro(const QString& tabela, const QString& condicaoFixa, const QString& condicao,
                               const QVariantList& valores, const QString& ordem, int limite) {
    // The condition's values come first; the limit, appended last to the list, matches the "LIMIT
    // ?" that follows WHERE and ORDER BY.
    ComandoSql c{QStringLiteral("SELECT * FROM %1").arg(IdentificadorSql(tabela)), valores};
    QStringList condicoes;
    // Each fragment is parenthesized so that an OR inside one cannot escape the AND joining them.
    if (!condicaoFixa.isEmpty())
        condicoes << QLatin1Char('(') + condicaoFixa + QLatin1Char(')');
    if (!condicao.isEmpty())
        condicoes << QLatin1Char('(') + condicao + QLatin1Char(')');
    if (!condicoes.isEmpty())
        c.texto += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    if (!ordem.isEmpty())
        c.texto += QStringLiteral(" ORDER BY ") + IdentificadorSql(ordem);
    // A limite of 0 or below adds no LIMIT, so every matching row comes back.
    if (limite > 0) {
        c.texto += QStringLiteral(" LIMIT ?");
        c.valores << limite;
    }
    return c;
}

qlonglong InsereViaConsultaVazia(const QString& tabela, const CamposSql& campos) {
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto& c : campos) {
        colunas << IdentificadorSql(c.first);
        marcas << QStringLiteral("?");
        valores << c.second;
    }
    Sql::executa(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(IdentificadorSql(tabela), colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
        valores);
    return Sql::ultimoId();
}

int AtualizaRegistro(const QString& tabela, const CamposSql& campos, const QString& chave,
                     const QVariant& valorChave) {
    QStringList linhas;
    QVariantList valores;
    for (const auto& c : campos) {
        linhas << IdentificadorSql(c.first) + QStringLiteral(" = ?");
        valores << c.second;
    }
    // The key goes last, after all SET values, matching the WHERE placeholder at the end.
    valores << valorChave;
    QSqlQuery q = Sql::executa(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(IdentificadorSql(tabela), linhas.join(QStringLiteral(", ")), IdentificadorSql(chave)),
        valores);
    // 0, not an error, when no row holds that key.
    return q.numRowsAffected();
}

QString MensagemRegistroAlterado(const RegistroCarregado& c, const QString& registro,
                                 const QString& colunaNome, bool feminino) {
    QStringList chave;
    for (const QVariant& v : c.valoresChave())
        chave << v.toString().trimmed();
    // "O cliente", key 12 and nome "ALFA" give "O cliente 12 - ALFA"; a key of several columns is
    // joined with spaces, and an empty name leaves only the key.
    QString nome = registro + QLatin1Char(' ') + chave.join(QLatin1Char(' '));
    const QString texto = c.valor(colunaNome).toString().trimmed();
    if (!texto.isEmpty())
        nome += QStringLiteral(" - ") + texto;
    return MensagemAlteradoEmOutraEstacao(nome, feminino);
}

QString NovoValorAtivo(const QVariant& atual) {
    // Anything but exactly "S" ("N", empty, NULL, lowercase "s") gives "S".
    return atual.toString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
}

QString AlternaAtivo(const RegistroCarregado& linha, const QString& mensagem) {
    return AlternaSimNao(linha, QStringLiteral("ativo"), mensagem);
}

QString AlternaSimNao(const RegistroCarregado& linha, const QString& coluna, const QString& mensagem) {
    // Taken from the value shown; ConfereCarregado then refuses the write if the stored column
    // differs, so the flip is of what the clerk saw.
    const QString novo = NovoValorAtivo(linha.valor(coluna));
    QStringList condicoes;
    for (const QString& c : linha.chaves())
        condicoes << IdentificadorSql(c) + QStringLiteral(" = ?");
    Transacao t;
    // Inside the transaction and before the update: the row stays locked until commit, and a
    // refusal throws before anything is written.
    ConfereCarregado(linha, mensagem);
    Sql::executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                     .arg(IdentificadorSql(linha.tabela()), IdentificadorSql(coluna),
                          condicoes.join(QStringLiteral(" AND "))),
                 QVariantList{novo} + linha.valoresChave());
    t.commit();
    return novo;
}
