/*
 * Calls stored procedures by parameter name. parametrosProcedimento reads a procedure's parameter
 * names, in declared order, from information_schema and keeps them in a static hash until
 * esqueceParametrosProcedimentos clears it. chama puts each named argument at its parameter's
 * position and throws std::invalid_argument for an unknown, repeated or missing name before
 * anything runs. It then runs CALL with one placeholder per parameter.
 */
#include "data/Procedimento.h"

#include "data/Dm.h"
#include "data/Sql.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

namespace Sql {

namespace {

// Per database and procedure (names compare without case, as the server does).
QHash<QString, QStringList>& cache() {
    static QHash<QString, QStringList> c;
    return c;
}

[[noreturn]] void falha(const QString& texto) {
    throw std::invalid_argument(texto.toStdString());
}

} // namespace

QStringList parametrosProcedimento(const QString& procedimento) {
    // The name is spliced unquoted into the CALL text, so only letters, digits and underscores
    // pass: "sp_i_segurados" passes, "sp-x" throws.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(procedimento).hasMatch())
        falha(QStringLiteral("Nome de procedimento inválido: %1").arg(procedimento));
    // The key also holds the configured database, so each database keeps its own list:
    // "<banco>.sp_i_segurados".
    const QString chave = dm().config().banco + QLatin1Char('.') + procedimento.toLower();
    const auto it = cache().constFind(chave);
    if (it != cache().constEnd())
        return *it;

    // Checked first so that an unknown procedure throws invalid_argument instead of being kept as
    // one with no parameters.
    if (!existe(QStringLiteral("SELECT 1 FROM information_schema.routines WHERE routine_schema = DATABASE() "
                               "AND routine_name = ? AND routine_type = 'PROCEDURE'"),
                {procedimento}))
        falha(QStringLiteral("Procedimento desconhecido: %1").arg(procedimento));
    QSqlQuery q = executa(QStringLiteral("SELECT parameter_name FROM information_schema.parameters "
                                         "WHERE specific_schema = DATABASE() AND specific_name = ? "
                                         "AND routine_type = 'PROCEDURE' ORDER BY ordinal_position"),
                          {procedimento});
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    cache().insert(chave, nomes);
    return nomes;
}

void esqueceParametrosProcedimentos() {
    cache().clear();
}

void chama(const QString& procedimento, const Argumentos& argumentos) {
    const QStringList parametros = parametrosProcedimento(procedimento);
    // Parameter names are lower-cased here and argument names at lookup, so "s_Nome" finds
    // "s_nome".
    QHash<QString, int> posicao;
    for (int i = 0; i < parametros.size(); ++i)
        posicao.insert(parametros.at(i).toLower(), i);

    QVariantList valores(parametros.size());
    QList<bool> dados(parametros.size(), false);
    for (const auto& [nome, valor] : argumentos) {
        const auto p = posicao.constFind(nome.toLower());
        if (p == posicao.constEnd())
            falha(QStringLiteral("%1 não tem o parâmetro %2").arg(procedimento, nome));
        if (dados.at(*p))
            falha(QStringLiteral("%1: parâmetro %2 dado duas vezes").arg(procedimento, nome));
        dados[*p] = true;
        valores[*p] = valor;
    }
    QStringList faltando;
    for (int i = 0; i < parametros.size(); ++i)
        if (!dados.at(i))
            faltando << parametros.at(i);
    if (!faltando.isEmpty())
        falha(QStringLiteral("%1: faltam os parâmetros %2")
                  .arg(procedimento, faltando.join(QStringLiteral(", "))));

    QStringList marcas;
    for (int i = 0; i < parametros.size(); ++i)
        marcas << QStringLiteral("?");
    executa(QStringLiteral("CALL %1(%2)").arg(procedimento, marcas.join(QStringLiteral(", "))), valores);
}

} // namespace Sql
