/*
 * Lays out commission listings on A4 landscape and builds their documents. ColunasComissao places
 * the titles and fields and records each field's position, and ResumoComissao then uses those
 * positions to put the total label and the sums under their columns. DocumentoComissao attaches
 * computed columns (the commission split and the fixed values) to rows read in batches.
 */
#include "production/individual_auto/BandasComissao.h"

// Columns are placed left to right, each text one unit narrower than its column, leaving a gap.
// With widths 20 and 30, the first field stands at x 0 with width 19, the second at x 20 with
// width 29, and x ends at 50.
PosicoesComissao ColunasComissao(const QList<ColunaComissao>& colunas, Relatorio::Banda& titulos,
                                 double yTitulo, Relatorio::Banda& detalhe) {
    using namespace Relatorio;
    PosicoesComissao posicoes;
    double x = 0;
    for (const ColunaComissao& c : colunas) {
        // The position map is keyed by field name; a field listed twice keeps only its last
        // position.
        posicoes.insert(QLatin1String(c.campo), {x, c.largura - 1});
        titulos << Elemento::texto(QString::fromUtf8(c.titulo), {x, yTitulo, c.largura - 1, 0})
                       .negrito()
                       .pontos(8)
                       .alinhamento(c.alinhamento);
        detalhe << Elemento::campo(QLatin1String(c.campo), {x, 0, c.largura - 1, detalhe.altura()},
                                   c.formato ? QString::fromLatin1(c.formato) : QString())
                       .pontos(8)
                       .alinhamento(c.alinhamento);
        x += c.largura;
    }
    return posicoes;
}

// `campoTotal` and the fields in `somas` are looked up in `posicoes`; a missing field yields
// QHash's default pair (0, 0), which puts the element at the left margin with zero width.
Relatorio::Banda ResumoComissao(double w, const PosicoesComissao& posicoes, const char* campoTotal,
                                const QList<const char*>& somas) {
    using namespace Relatorio;
    Banda resumo(8);
    resumo << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QTD:"), {0, 2, 12, 0}).negrito().pontos(8)
           << Elemento::contagem({12, 2, 20, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Total . . . :"),
                              {posicoes.value(QLatin1String(campoTotal)).first, 2, 36, 0})
                  .negrito()
                  .pontos(8);
    for (const char* campo : somas) {
        const QPair<double, double> p = posicoes.value(QLatin1String(campo));
        resumo << Elemento::soma(QLatin1String(campo), {p.first, 2, p.second, 0})
                      .alinhamento(Qt::AlignRight | Qt::AlignVCenter)
                      .pontos(8);
    }
    return resumo;
}

Relatorio::Definicao DefinicaoComissao(const QString& titulo, const ModeloComissao& modelo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem)
        .tituloDocumento(modelo.tituloDocumento.isEmpty() ? titulo : modelo.tituloDocumento);
    const double w = rel.larguraUtil();
    Banda cabecalho = cabecalhoPadrao(titulo, w);
    Banda colunasBanda(modelo.alturaTitulos);
    Banda detalhe(modelo.alturaDetalhe);
    // The column titles and the detail fields come from one pass, so their x positions always
    // match.
    const PosicoesComissao posicao = ColunasComissao(modelo.colunas, colunasBanda, modelo.yTitulos, detalhe);
    for (double y : modelo.reguas)
        colunasBanda << Elemento::linha({0, y}, {w, y});
    rel.cabecalhoPagina(cabecalho);
    rel.cabecalhoColunas(colunasBanda);
    rel.detalhe(detalhe);
    rel.resumo(ResumoComissao(w, posicao, modelo.campoTotal, modelo.somas));
    rel.rodapePagina(RodapeComissao(w));
    return rel;
}

// Reads the parameters from `linhas` before the pointer is moved into montaEmLotes, and each
// lambda captures them by value. Each of the five split columns calls `divisao` again for its row
// and takes its part through a pointer to member, so a row's split is computed once per column.
Relatorio::Documento
DocumentoComissao(const Relatorio::Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                  std::function<RelatoriosComissao::Divisao(const LinhasEmLotes&, qsizetype,
                                                            const RelatoriosComissao::Parametros&)>
                      divisao,
                  const QList<QPair<QString, QVariant>>& fixas, const QDateTime& momento) {
    using D = RelatoriosComissao::Divisao;
    // The rates the split is computed with, at the rows' moment.
    const RelatoriosComissao::Parametros parametros =
        RelatoriosComissao::LeParametros(*linhas->instantaneo());
    QList<Relatorio::FonteEmLotes::Calculada> calculadas;
    for (const auto& [nome, parte] : {std::pair<const char*, Dinheiro D::*>{"comissao", &D::comissao},
                                      {"produtor", &D::produtor},
                                      {"imposto", &D::imposto},
                                      {"gerente", &D::gerente},
                                      {"corretora", &D::corretora}})
        calculadas << Relatorio::FonteEmLotes::Calculada{
            QString::fromLatin1(nome), [divisao, parametros, p = parte](const LinhasEmLotes& l, qsizetype i) {
                return QVariant((divisao(l, i, parametros).*p).paraDouble());
            }};
    // A fixed column ignores the row and returns the same value for every index.
    for (const auto& [nome, valor] : fixas)
        calculadas << Relatorio::FonteEmLotes::Calculada{
            nome, [v = valor](const LinhasEmLotes&, qsizetype) { return v; }};
    return Relatorio::montaEmLotes(definicao, std::move(linhas), calculadas, momento);
}
