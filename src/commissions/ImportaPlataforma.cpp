/*
 * Opens a platform workbook from the work folder and passes it to the proposals writer or the
 * sellers writer. Both entries go through Abre, so a refused name or a failed open returns a
 * result whose `erro` holds the reason, and nothing is read or written.
 */
#include "commissions/ImportaPlataforma.h"

#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

namespace {

// Opens `arquivo` of the work folder; false with the reason in `r.erro`.
bool Abre(PlanilhaLeitura& planilha, const QString& arquivo, ResultadoPlataforma& r) {
    // The name is checked before it is joined to the folder path.
    if (!PlanilhaImportacao::nomeSimples(arquivo)) {
        r.erro = QStringLiteral("Nome de arquivo inválido: ") + arquivo;
        return false;
    }
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        r.erro = planilha.erro();
        return false;
    }
    return true;
}

} // namespace

ResultadoPlataforma ImportaPropostasPlataforma(const QString& arquivo, const QString& operador,
                                               const std::function<void(const QString&)>& progresso) {
    ResultadoPlataforma r;
    PlanilhaLeitura planilha;
    if (!Abre(planilha, arquivo, r))
        return r;
    // On success the writer's own result replaces the empty one. Only the proposals writer needs
    // the operator.
    return GravaPropostasPlataforma(planilha, operador, progresso);
}

ResultadoPlataforma ImportaVendedoresPlataforma(const QString& arquivo,
                                                const std::function<void(const QString&)>& progresso) {
    ResultadoPlataforma r;
    PlanilhaLeitura planilha;
    if (!Abre(planilha, arquivo, r))
        return r;
    return GravaVendedoresPlataforma(planilha, progresso);
}
