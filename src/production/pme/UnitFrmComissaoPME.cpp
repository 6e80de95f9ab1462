/*
 * Commission report screen with a required production period and the insurer and branch lists.
 * "Visualizar" checks the period, builds the report from the filled filter record and previews it.
 */
#include "production/pme/UnitFrmComissaoPME.h"

#include "ui/FiltroRelatorio.h"

TFrmComissaoPME::TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Comissão - Plano de Saúde Empresarial"),
                       false) {
    periodoProducao();
    listasSeguradoraFilial();
    concluiForma([this] {
        if (!m_filtro->confere(QStringLiteral("Digite o Período da Produção!")))
            return;
        const ComissaoPme r = RelatorioComissaoPme(filtros<FiltrosComissaoPme>());
        Relatorio::visualiza(DocumentoComissaoPme(r), this);
    });
}
