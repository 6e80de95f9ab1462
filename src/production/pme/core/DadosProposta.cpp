/*
 * Checks required-field rules and normalises reference names with NomeGravado.
 */
#include "production/pme/core/DadosProposta.h"

#include "routines/Documentos.h"

// Rules are checked in the given order and the first failing one sets campo and gives its message;
// with none failing, the result is empty text and CampoProposta::Nenhum. campo may be null.
QString PrimeiraFalta(std::initializer_list<RegraObrigatoria> regras, CampoProposta* campo) {
    for (const RegraObrigatoria& r : regras) {
        if (r.falha) {
            if (campo)
                *campo = r.campo;
            return QString::fromUtf8(r.mensagem);
        }
    }
    if (campo)
        *campo = CampoProposta::Nenhum;
    return QString();
}

void NomesDosCadastrosComoGravados(DadosProposta& p) {
    for (QString* nome : {&p.seguradora, &p.administradora, &p.produto, &p.vendedor, &p.produtor, &p.status,
                          &p.regiao, &p.formaPagto, &p.canalVenda, &p.origemVenda, &p.filialNome})
        *nome = NomeGravado(*nome);
}
