/*
 * Builds the column header, detail and summary bands of a listing with one name column and several
 * number columns, then sets them on the definition. Each number column uses one x and width for
 * its title, field and sum.
 */
#include "production/pme/ColunasComTotal.h"

void ColunasComTotal(Relatorio::Definicao& rel, double w, const ColunaComTotal& nome,
                     const QList<ColunaComTotal>& numeros) {
    using namespace Relatorio;
    Banda cab(6);
    Banda det(5);
    Banda resumo(7);
    cab << Elemento::texto(nome.titulo, {nome.x, 1, nome.largura, 0}).negrito();
    // A long name goes on on a second line of its column.
    det << Elemento::campo(nome.campo, {nome.x, 0, nome.largura, det.altura()});
    resumo << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("Total Geral"), {nome.x, 1.5, nome.largura, 0}).negrito();
    for (const ColunaComTotal& c : numeros) {
        cab << Elemento::texto(c.titulo, {c.x, 1, c.largura, 0}).negrito().direita();
        det << Elemento::campo(c.campo, {c.x, 0.5, c.largura, 0}, c.formato).direita();
        resumo << Elemento::soma(c.campo, {c.x, 1.5, c.largura, 0}, c.formato).nome(c.campo).direita();
    }
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(resumo);
}
