#include "commissions/FormatosExtrato.h"

namespace FormatosExtrato {

using namespace Relatorio;

void ColunasExtrato(const QList<ColunaExtrato>& colunas, Banda& cabecalho, double topo, Banda& detalhe) {
    const auto alinha = [](Elemento& e, ColunaExtrato::Lado lado) {
        if (lado == ColunaExtrato::Lado::Direita)
            e.direita();
        else if (lado == ColunaExtrato::Lado::Centro)
            e.alinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
    };
    for (const ColunaExtrato& c : colunas) {
        if (c.titulo) {
            Elemento t = Elemento::texto(QString::fromUtf8(c.titulo), {c.x, topo, c.largura, 0}).negrito().pontos(8);
            alinha(t, c.lado);
            cabecalho << t;
        }
        Elemento d = Elemento::campo(QString::fromUtf8(c.campo), {c.x, 0, c.largura, 0}, c.formato).pontos(8);
        alinha(d, c.lado);
        if (c.quando)
            d.quando(c.quando);
        detalhe << d;
    }
}

} // namespace FormatosExtrato
