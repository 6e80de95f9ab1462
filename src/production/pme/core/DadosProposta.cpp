#include "production/pme/core/DadosProposta.h"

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
