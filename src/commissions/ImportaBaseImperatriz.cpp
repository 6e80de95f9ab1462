/*
 * Opens the named workbook from the work folder and hands it to GravaBaseImperatriz. A bad name or
 * a failed open returns a result with only `erro` set.
 */
#include "commissions/ImportaBaseImperatriz.h"

#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

ResultadoBaseImperatriz ImportaBaseImperatriz(const QString& arquivo,
                                              const std::function<void(const QString&)>& progresso) {
    ResultadoBaseImperatriz r;
    // The name is refused before it is joined to the folder path.
    if (!PlanilhaImportacao::nomeSimples(arquivo)) {
        r.erro = QStringLiteral("Nome de arquivo inválido: ") + arquivo;
        return r;
    }
    PlanilhaLeitura planilha;
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        r.erro = planilha.erro();
        return r;
    }
    return GravaBaseImperatriz(planilha, progresso);
}
