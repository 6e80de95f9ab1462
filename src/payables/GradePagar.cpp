/*
 * Backs the consult grid with a dataset opened from a condition and a row limit. It keeps the
 * condition, its values and the reference date, so listings can re-run the same search uncut and
 * rows can be coloured. data() overrides colour, boldness, alignment and text formats per column
 * and otherwise defers to ModeloRegistro.
 */
#include "payables/GradePagar.h"

#include "data/Sql.h"
#include "payables/core/DocPagar.h"
#include "payables/core/ListagensPagar.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QColor>
#include <QFont>
#include <QSqlRecord>

namespace {

// The days late as a number without a display format shows them: a whole number of days as it is
// ("898"); a fraction, which no writer stores, with the decimal comma.
QString DiasDeAtraso(double dias) {
    // Fifteen significant digits with 'g' drop a whole value's decimals: 898.0 gives "898" and 2.5
    // gives "2,5".
    return QString::number(dias, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// --- The grid's dataset -----------------------------------------------------------------------------

void DocPagarGeral::abreDocumentos(const QString& condicao, const QVariantList& valores, const QDate& hoje) {
    m_hoje = hoje;
    m_condicao = condicao;
    // Stored before opening, so consultaListagem repeats exactly this condition and these values.
    m_valores = valores;
    // The limit is bound as the last placeholder, after the condition's own values.
    abre(SelectGradePagar() + condicao + QStringLiteral(" limit ?"), QVariantList(valores)
                                                                         << LimiteGradePagar);
}

bool DocPagarGeral::cortada() const {
    // A list of exactly LimiteGradePagar rows counts as cut. QSqlQuery::size() is -1 where the
    // driver cannot report it, which reads as not cut.
    return aberto() && query().size() >= LimiteGradePagar;
}

std::optional<ConsultaEmLotes> DocPagarGeral::consultaListagem(bool pagos) const {
    if (!aberto())
        return std::nullopt;
    return ConsultaListagemPagarEmLotes(m_condicao, m_valores, pagos);
}

CorDocumentoPagar DocPagarGeral::cor(int linha) const {
    return CorDoDocumentoPagar(Sql::data(valor(linha, QStringLiteral("vencto"))),
                               Sql::data(valor(linha, QStringLiteral("pgto"))), m_hoje);
}

bool DocPagarGeral::autorizado(int linha) const {
    // Only an exact "S" counts as authorized.
    return valor(linha, QStringLiteral("Autorizado")).toString() == QLatin1String("S");
}

QVariant DocPagarGeral::data(const QModelIndex& indice, int papel) const {
    if (indice.isValid() && papel == Qt::ForegroundRole) {
        switch (cor(indice.row())) {
        case CorDocumentoPagar::Vencido:
            return QColor(Qt::red);
        case CorDocumentoPagar::Pago:
            return QColor(Qt::blue);
        case CorDocumentoPagar::AVencer:
            break;
        }
        // Documents still to fall due, and any other state, are shown in black.
        return QColor(Qt::black);
    }
    if (indice.isValid() && papel == Qt::FontRole) {
        QFont f;
        // Authorized documents are shown in bold.
        f.setBold(autorizado(indice.row()));
        return f;
    }
    if (indice.isValid() && papel == Qt::TextAlignmentRole &&
        record().fieldName(indice.column()) == QLatin1String("atraso"))
        return int(Qt::AlignCenter);
    const QVariant v = ModeloRegistro::data(indice, papel);
    if (papel == Qt::DisplayRole && indice.isValid()) {
        const QString coluna = record().fieldName(indice.column());
        if (coluna == QLatin1String("percjuros") || coluna == QLatin1String("multa"))
            return v.isNull() ? QVariant(QString()) : QVariant(Taxa::deDouble(v.toDouble()).formata());
        if (coluna == QLatin1String("atraso"))
            return v.isNull() ? QVariant(QString()) : QVariant(DiasDeAtraso(v.toDouble()));
        if (v.metaType().id() == QMetaType::Double)
            return v.isNull() ? QVariant(QString()) : QVariant(FormataValor(v.toDouble()));
        if (v.metaType().id() == QMetaType::QDate)
            return DataParaTexto(v.toDate());
    }
    return v;
}
