#pragma once
// A report over a listing read a batch at a time (data/LinhasEmLotes.h): each value is read when a page
// needs it, so the first page of a report of a million rows shows after the listing's keys and one
// batch, the preview holds a few batches, and everything goes with the document (the preview closed).
// A report's groups and sums read the listing's kept columns, which read no batch: a report reading
// rows this way keeps its group and summed columns, or columns computed from them, among them.

#include "data/LinhasEmLotes.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace Relatorio {

class FonteEmLotes : public FonteLinhas {
public:
    // A column computed from the row's other values (amounts split from a kept amount): a function of
    // the listing and the row, holding copies of what it captures.
    using Calculo = std::function<QVariant(const LinhasEmLotes& linhas, qsizetype linha)>;
    struct Calculada {
        QString nome;
        Calculo calculo;
    };
    explicit FonteEmLotes(std::shared_ptr<const LinhasEmLotes> linhas, QList<Calculada> calculadas = {});
    // A report's row made from the listing's row as a whole (a core's record of the row turned into the
    // report's values), with the columns `colunas`; the last row made is kept for the next value read.
    using Conversao = std::function<Linha(const LinhasEmLotes& linhas, qsizetype linha)>;
    FonteEmLotes(std::shared_ptr<const LinhasEmLotes> linhas, QStringList colunas, Conversao conversao);
    // The listing's columns, then the computed ones (or the converted row's).
    const QStringList& colunas() const { return m_colunas; }
    qsizetype quantidade() const { return m_linhas->size(); }
    QVariant valor(qsizetype linha, qsizetype coluna) const override;
    // A listing's column over every row, when the listing's totals statement adds it up.
    std::optional<double> soma(qsizetype coluna, qsizetype inicio, qsizetype fim) const override;

private:
    std::shared_ptr<const LinhasEmLotes> m_linhas;
    QList<Calculada> m_calculadas;
    QStringList m_colunas;
    Conversao m_conversao;
    mutable qsizetype m_convertida = -1; // the row whose values m_valores holds
    mutable QVariantList m_valores;
};

// `definicao` laid out over the listing's rows and the computed columns.
Documento montaEmLotes(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                       QList<FonteEmLotes::Calculada> calculadas = {},
                       const QDateTime& momento = QDateTime::currentDateTime());
// The same over the rows `conversao` makes of the listing's, with the columns `colunas`.
Documento montaEmLotes(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                       const QStringList& colunas, FonteEmLotes::Conversao conversao,
                       const QDateTime& momento = QDateTime::currentDateTime());

} // namespace Relatorio
