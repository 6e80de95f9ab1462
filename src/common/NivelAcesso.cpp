/*
 * Reads a user's access level for one area. The area name is checked against the fourteen column
 * names before it is put into the query as a column. Whatever the row holds is then narrowed to a
 * single digit from '0' to '5'.
 */
#include "NivelAcesso.h"

#include "Sql.h"

#include <QStringList>

namespace Acesso {
bool areaValida(const QString& area) {
    static const QStringList areas = {Cadastro, Movimentacao, Financeiro, Usuarios, Parametros,
                                      Rh,       Producao,     Pme,        Individual, Auto,
                                      Tabelas,  CallCenter,   RelAdesao,  PosVenda};
    return areas.contains(area);
}
} // namespace Acesso

QChar NivelAcesso(const QString& usuario, const QString& area) {
    if (!Acesso::areaValida(area))
        return QLatin1Char('0');
    // The column name comes from the fixed list above, never from input.
    const QVariant v = Sql::valor(QStringLiteral("SELECT `%1` FROM usuarios WHERE nome = ? LIMIT 1").arg(area),
                                  {usuario});
    const QString s = v.toString().trimmed();
    // For example, "3 " trims to "3" and is returned, while "12", "7" or a null column (read as
    // empty text) give '0'.
    if (s.size() != 1 || s[0] < QLatin1Char('0') || s[0] > QLatin1Char('5'))
        return QLatin1Char('0');
    return s[0];
}
