/*
 * Builds report columns from C-string arguments and lays a list of them out side by side. Each
 * column's heading goes into the heading band and its value, a field or a fixed text, into the
 * detail band. A running x advances by each column's width, and the start of every field's texts
 * is returned so totals can be placed under them.
 */
#include "reports/ColunasRelatorio.h"

namespace Relatorio {

Coluna::Coluna(const char* titulo, const char* campo, double largura, const char* formato, bool direita)
    : titulo(QString::fromUtf8(titulo)), campo(QString::fromUtf8(campo)), formato(QString::fromUtf8(formato)),
      largura(largura), direita(direita) {}

Coluna Coluna::fixa(const char* titulo, const char* texto, double largura, bool direita) {
    Coluna c(titulo, "", largura, "", direita);
    c.fixo = QString::fromUtf8(texto);
    return c;
}

QHash<QString, double> colunasLadoALado(const QList<Coluna>& colunas, Banda& cabecalho, Banda& detalhe,
                                        const EstiloColunas& estilo) {
    QHash<QString, double> posicao;
    double x = 0;
    for (const Coluna& c : colunas) {
        // A width of 0 takes what is left of larguraUtil after the columns before it, with a floor
        // of 10 mm. For example, with larguraUtil 190 and x at 150, the column gets 40.
        const double largura = c.largura > 0 ? c.largura : qMax(10.0, estilo.larguraUtil - x);
        // A column aligned at its right keeps a gap before the next one, so that two values never meet.
        const double util = c.direita ? largura - estilo.folgaDireita : largura - 1;
        const double xt = x + estilo.recuo;
        Elemento t =
            Elemento::texto(c.titulo, {xt, estilo.topoTitulo, util, 0}).negrito().pontos(estilo.pontos);
        const QRectF rv(xt, estilo.topoValor, util, estilo.alturaValor);
        Elemento d = c.fixo.isEmpty() ? Elemento::campo(c.campo, rv, c.formato) : Elemento::texto(c.fixo, rv);
        d.pontos(estilo.pontos);
        if (c.direita) {
            t.direita();
            d.direita();
        }
        cabecalho << t;
        detalhe << d;
        posicao.insert(c.campo, xt);
        x += largura;
    }
    return posicao;
}

} // namespace Relatorio
