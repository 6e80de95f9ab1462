/*
 * Campaign commission screen with its filters in Tab order: the insurer, branch and status lists,
 * then the production period. "Visualizar" runs its own check before the filter's, adds the status
 * to the record, then builds the report and previews it from its rows.
 */
#include "production/pme/UnitFrmComissaoPMECampan.h"

#include "routines/TextoValor.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

TFrmComissaoPMECampan::TFrmComissaoPMECampan(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx,
                       QStringLiteral("Relatório de Comissão - Plano de Saúde Empresarial (Campanha)"),
                       false) {
    using T = ListaCadastro::Tipo;
    listasSeguradoraFilial();
    QComboBox* cbstatus = forma().lista(QStringLiteral("Status"), T::Status, QStringLiteral("cbstatus"));
    periodoProducao();
    concluiForma([this, cbstatus] {
        const QString exigidos = QStringLiteral("Preencha o Período e a Seguradora!");
        // This catches no insurer with both dates typed. When a date is blank, the case passes on
        // to m_filtro->confere, which shows the same message.
        if (FiltroRelatorio::texto(cbseguradora).isEmpty() && !isBlankDate(meproducaoini->text()) &&
            !isBlankDate(meproducaofin->text())) {
            meproducaoini->setFocus();
            Mensagens::informa(this, exigidos);
            return;
        }
        if (!m_filtro->confere(exigidos))
            return;
        FiltrosCampanhaPme f = filtros<FiltrosCampanhaPme>();
        // The status is not part of preencheListas, so it is added to the record after filtros()
        // has filled the rest.
        escolha(cbstatus, f.status, f.textoStatus);
        // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
        const CampanhaPme r = RelatorioCampanhaPme(f);
        Relatorio::visualiza(DefinicaoCampanhaPme(r).monta(LinhasCampanhaPme(r)), this);
    });
}
