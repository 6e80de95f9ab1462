/*
 * ABC curve screen. Its filters are the box choosing production or effectiveness dates with its
 * period, then the insurer and branch lists with the branch opening on the user's first branch,
 * then the sales channel and origin lists. "Visualizar" fills the record, including which date the
 * period applies to, and previews the curve.
 */
#include "production/pme/UnitFrmCurvaABCPME.h"

#include "ui/FiltroRelatorio.h"

TFrmCurvaABCPME::TFrmCurvaABCPME(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório - Curva ABC PME"), true) {
    using T = ListaCadastro::Tipo;
    opcaoPeriodo();
    listasSeguradoraFilial();
    // The channel list is kept in a public member, while the origin list lives only in the
    // lambda's capture.
    cbcanalvenda =
        forma().lista(QStringLiteral("Canal da Venda"), T::CanalVenda, QStringLiteral("cbcanalvenda"));
    QComboBox* cborigemvenda =
        forma().lista(QStringLiteral("Origem da Venda"), T::OrigemVenda, QStringLiteral("cborigemvenda"));
    concluiForma([this, cborigemvenda] {
        if (!m_filtro->confere())
            return;
        FiltrosCurvaPme f = filtros<FiltrosCurvaPme>();
        // This flag decides whether the period's dates are read as production or as effectiveness
        // dates.
        f.efetivacao = porEfetivacao();
        escolha(cbcanalvenda, f.canal, f.textoCanal);
        escolha(cborigemvenda, f.origem, f.textoOrigem);
        // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
        const CurvaPme r = CurvaAbcPme(f);
        Relatorio::visualiza(DefinicaoCurvaPme(r).monta(LinhasCurvaPme(r)), this);
    });
}
