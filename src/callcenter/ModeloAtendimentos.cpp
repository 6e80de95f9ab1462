/*
 * Turns the raw values of the contact list into the text the grid shows. For the foreground role,
 * data() uses the colour callback a screen set. Every other role except display goes to
 * ModeloRegistro. Display values are rewritten by column name: code sets become names cut to 15
 * characters, and times, amounts, the telephone and any date are formatted.
 */
#include "callcenter/ModeloAtendimentos.h"

#include "callcenter/core/Atendimento.h"
#include "routines/TextoValor.h"

#include <QBrush>
#include <QSqlRecord>

namespace {
// A time stored as four digits gets a colon after the second, so "1430" becomes "14:30". An empty
// value stays empty instead of showing a lone ":".
QString Hora(const QString& h) {
    return h.isEmpty() ? QString() : h.left(2) + QLatin1Char(':') + h.mid(2, 2);
}
} // namespace

QVariant ModeloAtendimentos::data(const QModelIndex& indice, int papel) const {
    // Without a callback, the foreground role goes on to ModeloRegistro like any other non-display
    // role.
    if (papel == Qt::ForegroundRole && m_cor) {
        const QColor c = m_cor(indice.row());
        if (c.isValid())
            return QBrush(c);
        return QVariant();
    }
    if (papel != Qt::DisplayRole)
        return ModeloRegistro::data(indice, papel);
    const QString coluna = record().fieldName(indice.column());
    const QVariant v = ModeloRegistro::data(indice, papel);
    if (coluna == QLatin1String("nometipo"))
        return NomeTipoPlanoAtendimento(v.toString()).left(15);
    if (coluna == QLatin1String("nomeorigem"))
        return NomeOrigemAtendimento(v.toString()).left(15);
    if (coluna == QLatin1String("nomeresultado"))
        return NomeResultadoAtendimento(v.toString()).left(15);
    if (coluna == QLatin1String("hora") || coluna == QLatin1String("horaN") ||
        coluna == QLatin1String("horaN2"))
        return Hora(v.toString());
    if (coluna == QLatin1String("valor"))
        return v.isNull() ? QVariant() : QVariant(FormataValor(v.toDouble()));
    if (coluna == QLatin1String("telefone"))
        return FormataTelefoneAtendimento(v.toString());
    // Any other date column, whatever its name, goes through DataParaTexto; other values pass
    // unchanged.
    if (v.metaType().id() == QMetaType::QDate)
        return DataParaTexto(v.toDate());
    return v;
}
