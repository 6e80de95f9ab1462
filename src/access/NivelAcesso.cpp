/*
 * Reads a user's per-area access levels from the `usuarios` row and applies the menu rules to
 * them. Area names reach the SQL text as column names only after areaValida finds them in the
 * fixed list; anything else is read as NULL. leNiveis fetches both columns in one query, and
 * normaliza folds every value outside '0'..'5' to '0', so the callers compare single characters
 * only. Nothing is cached: each call queries again.
 */
#include "access/NivelAcesso.h"

#include "data/ConfigBanco.h"
#include "data/Sql.h"

#include <QStringList>

namespace Acesso {
bool areaValida(const QString& area) {
    static const QStringList areas = {Cadastro, Movimentacao, Financeiro, Usuarios,   Parametros,
                                      Rh,       Producao,     Pme,        Individual, Auto,
                                      Tabelas,  CallCenter,   RelAdesao,  PosVenda};
    return areas.contains(area);
}
} // namespace Acesso

namespace {
// Trims first, so " 3" counts as '3'; a null gives an empty string and "12" has two characters,
// and both become '0'.
QChar normaliza(const QVariant& v) {
    const QString s = v.toString().trimmed();
    if (s.size() != 1 || s[0] < QLatin1Char('0') || s[0] > QLatin1Char('5'))
        return QLatin1Char('0');
    return s[0];
}

// The user's row (first by code when a name repeats) with the levels of `area` and `area2`.
// False when the user does not exist.
bool leNiveis(const QString& usuario, const char* area, const char* area2, QChar* n1, QChar* n2) {
    // Column names come from the fixed list of areas, never from input.
    const QString c1 =
        (area && Acesso::areaValida(QLatin1String(area))) ? QLatin1String(area) : QLatin1String("NULL");
    const QString c2 =
        (area2 && Acesso::areaValida(QLatin1String(area2))) ? QLatin1String(area2) : QLatin1String("NULL");
    // Backticks quote real column names; NULL must stay bare to be the SQL literal.
    const auto campo = [](const QString& c) {
        return c == QLatin1String("NULL") ? c : QLatin1Char('`') + c + QLatin1Char('`');
    };
    // For example, area "rh" with no area2 gives SELECT `rh`, NULL ..., and the NULL column
    // normalizes to '0'.
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT %1, %2 FROM usuarios WHERE nome = ? ORDER BY codigo LIMIT 1")
                         .arg(campo(c1), campo(c2)),
                     {usuario});
    // With no row the outputs are left unset, so callers read them only on true.
    if (!q.next())
        return false;
    *n1 = normaliza(q.value(0));
    *n2 = normaliza(q.value(1));
    return true;
}
} // namespace

QChar NivelAcesso(const QString& usuario, const QString& area) {
    if (!Acesso::areaValida(area))
        return QLatin1Char('0');
    QChar n1, n2;
    // leNiveis takes a char pointer; this Latin-1 copy lives until the end of the function, past
    // that call.
    const QByteArray a = area.toLatin1();
    if (!leNiveis(usuario, a.constData(), nullptr, &n1, &n2))
        return QLatin1Char('0');
    return n1;
}

QStringList UsuariosImportaPagamentos() {
    QStringList nomes;
    const QString valor =
        Configuracao::valor(QStringLiteral("acesso/importa_pagamentos"), "QUORVEL_IMPORTA_PAGAMENTOS");
    // Entries that are blank between commas, or only spaces, are dropped: " ANA, ,BIA" gives ANA
    // and BIA.
    for (const QString& n : valor.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            nomes << t;
    }
    return nomes;
}

ResultadoAcesso VerificaAcesso(const QString& usuario, const RegraAcesso& regra) {
    // Livre returns before any query, so it succeeds even without a user row.
    if (regra.regra == Regra::Livre)
        return ResultadoAcesso::Permitido;
    QChar n1, n2;
    // A missing row is Recusado even under CincoSilencioso, so a user who no longer exists sees
    // the message.
    if (!leNiveis(usuario, regra.area, regra.area2, &n1, &n2))
        return ResultadoAcesso::Recusado;
    const QChar zero = QLatin1Char('0'), tres = QLatin1Char('3'), cinco = QLatin1Char('5');
    bool permitido = false;
    switch (regra.regra) {
    case Regra::Livre:
        permitido = true;
        break;
    case Regra::Nao0:
        permitido = n1 != zero;
        break;
    case Regra::AlgumaNao0:
        permitido = n1 != zero || n2 != zero;
        break;
    case Regra::Cinco:
    case Regra::CincoSilencioso:
        permitido = n1 == cinco;
        break;
    case Regra::TresOuCinco:
        permitido = n1 == tres || n1 == cinco;
        break;
    case Regra::UsuarioListado:
        // The setting is read again at each check; the user's name is trimmed and compared without
        // case.
        permitido =
            n1 != zero && UsuariosImportaPagamentos().contains(usuario.trimmed(), Qt::CaseInsensitive);
        break;
    }
    if (permitido)
        return ResultadoAcesso::Permitido;
    // Only CincoSilencioso turns a refusal into Silencioso.
    return regra.regra == Regra::CincoSilencioso ? ResultadoAcesso::Silencioso : ResultadoAcesso::Recusado;
}
