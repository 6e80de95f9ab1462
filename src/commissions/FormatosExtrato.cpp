/*
 * Describes the producers' statement columns as data and turns them into Relatorio bands.
 * ColunasIniciaisExtrato gives the common leading columns, ColunasExtrato places each column's
 * heading and detail field, and ResumoTotal builds the closing total band.
 */
#include "commissions/FormatosExtrato.h"

namespace FormatosExtrato {

using namespace Relatorio;

QList<ColunaExtrato> ColunasIniciaisExtrato(const double* x, const double* larg, const char* campoSegurado,
                                            const char* tituloComissao) {
    using L = ColunaExtrato::Lado;
    return {{"Data", "data", x[0], larg[0], QStringLiteral("dd/MM/yyyy")},
            {"Segurado", campoSegurado, x[1], larg[1], QString(), L::Esquerda, comSegurado},
            {"CIA", "fantasia", x[2], larg[2], QString(), L::Esquerda, comSegurado},
            {nullptr, "historico", x[1], larg[1] + larg[2] + 1, QString(), L::Esquerda, semSegurado},
            {tituloComissao, "comissao", x[3], larg[3], QStringLiteral("0.00"), L::Direita},
            {"Desc.", "desconto", x[4], larg[4], QStringLiteral("0.00"), L::Direita},
            {"Prêmio", "premio", x[5], larg[5], kValor, L::Direita}};
}

void ColunasExtrato(const QList<ColunaExtrato>& colunas, Banda& cabecalho, double topo, Banda& detalhe) {
    const auto alinha = [](Elemento& e, ColunaExtrato::Lado lado) {
        if (lado == ColunaExtrato::Lado::Direita)
            e.direita();
        else if (lado == ColunaExtrato::Lado::Centro)
            e.alinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
    };
    for (const ColunaExtrato& c : colunas) {
        // A column with no title still gets its detail field; it just has no heading.
        if (c.titulo) {
            Elemento t =
                Elemento::texto(QString::fromUtf8(c.titulo), {c.x, topo, c.largura, 0}).negrito().pontos(8);
            alinha(t, c.lado);
            cabecalho << t;
        }
        Elemento d =
            Elemento::campo(QString::fromUtf8(c.campo), {c.x, 0, c.largura, detalhe.altura()}, c.formato)
                .pontos(8);
        alinha(d, c.lado);
        // With no condition set, the field prints on every row.
        if (c.quando)
            d.quando(c.quando);
        detalhe << d;
    }
}

Banda ResumoTotal(double w, const QString& rotulo, Faixa noRotulo, const QString& campo, Faixa naSoma,
                  const QString& nome) {
    // The band is 8 mm high: the rule is drawn at 0.5 mm, and the label and the sum stand at 1.5
    // mm.
    return Banda(8)
           << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(rotulo, {noRotulo.x, 1.5, noRotulo.largura, 0}).negrito()
           << Elemento::soma(campo, {naSoma.x, 1.5, naSoma.largura, 0}).direita().negrito().nome(nome);
}

} // namespace FormatosExtrato
