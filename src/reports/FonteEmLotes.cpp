/*
 * Serves a report's values from a listing read in batches. Values come either straight from the
 * listing's columns followed by computed columns, or from a whole row converted at once and cached
 * until another row is asked for. montaEmLotes builds such a source and hands it, with its columns
 * and row count, to the definition's layout.
 */
#include "reports/FonteEmLotes.h"

namespace Relatorio {

FonteEmLotes::FonteEmLotes(std::shared_ptr<const LinhasEmLotes> linhas, QList<Calculada> calculadas)
    : m_linhas(std::move(linhas)), m_calculadas(std::move(calculadas)), m_colunas(m_linhas->colunas()) {
    for (const Calculada& c : m_calculadas)
        m_colunas << c.nome;
}

FonteEmLotes::FonteEmLotes(std::shared_ptr<const LinhasEmLotes> linhas, QStringList colunas,
                           Conversao conversao)
    : m_linhas(std::move(linhas)), m_colunas(std::move(colunas)), m_conversao(std::move(conversao)) {}

QVariant FonteEmLotes::valor(qsizetype linha, qsizetype coluna) const {
    if (m_conversao) {
        // Without this check, every value read from a converted row would convert the row again.
        // The last row's values are kept in column order, so a page reading several columns of one
        // row converts it once.
        if (linha != m_convertida) {
            const Linha l = m_conversao(*m_linhas, linha);
            m_valores.clear();
            for (const QString& c : m_colunas)
                m_valores << l.value(c);
            m_convertida = linha;
        }
        return m_valores.value(coluna);
    }
    const qsizetype lidas = m_linhas->colunas().size();
    if (coluna < lidas)
        return m_linhas->valor(linha, coluna);
    // Columns past the listing's own are the computed ones, in the order the constructor appended
    // them. For example, with 5 listing columns, column 6 runs the second calculation.
    return m_calculadas.at(coluna - lidas).calculo(*m_linhas, linha);
}

std::optional<double> FonteEmLotes::soma(qsizetype coluna, qsizetype inicio, qsizetype fim) const {
    // Only a sum over the whole listing of a named listing column is answered by the listing's
    // totals; every other case returns no value.
    if (m_conversao || inicio != 0 || fim != m_linhas->size() || coluna >= m_linhas->colunas().size() ||
        m_linhas->colunas().at(coluna).isEmpty())
        return std::nullopt;
    return m_linhas->soma(m_linhas->colunas().at(coluna));
}

Documento montaEmLotes(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                       QList<FonteEmLotes::Calculada> calculadas, const QDateTime& momento) {
    auto fonte = std::make_shared<const FonteEmLotes>(std::move(linhas), std::move(calculadas));
    const QStringList colunas = fonte->colunas();
    const qsizetype quantidade = fonte->quantidade();
    return definicao.monta(colunas, std::move(fonte), quantidade, momento);
}

Documento montaEmLotes(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                       const QStringList& colunas, FonteEmLotes::Conversao conversao,
                       const QDateTime& momento) {
    auto fonte = std::make_shared<const FonteEmLotes>(std::move(linhas), colunas, std::move(conversao));
    const qsizetype quantidade = fonte->quantidade();
    return definicao.monta(colunas, std::move(fonte), quantidade, momento);
}

} // namespace Relatorio
