/*
 * Builds the PME lives-by-insurer report screen with a period option and insurer/branch lists, and
 * on confirmation turns the checked filters into the report and shows it.
 */
#include "production/pme/UnitFrmRelPMEVidasSeg.h"

#include "ui/FiltroRelatorio.h"

TFrmRelPMEVidasSeg::TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Vidas por Seguradora PME"), true) {
    opcaoPeriodo();
    listasSeguradoraFilial();
    concluiForma([this] {
        // Nothing is built while the filter check fails.
        if (!m_filtro->confere())
            return;
        FiltrosVidasSeguradoraPme f = filtros<FiltrosVidasSeguradoraPme>();
        f.efetivacao = porEfetivacao();
        const VidasSeguradoraPme r = RelatorioVidasSeguradoraPme(f);
        Relatorio::visualiza(DefinicaoVidasSeguradoraPme(r).monta(r.linhas), this);
    });
}
