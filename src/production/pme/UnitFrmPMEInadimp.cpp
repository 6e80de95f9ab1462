/*
 * Builds the overdue-installments report screen from a due-date period, the insurer and branch
 * lists and a producer list, and on confirmation reads the matching rows and previews them.
 */
#include "production/pme/UnitFrmPMEInadimp.h"

#include "ui/FiltroRelatorio.h"

TFrmPMEInadimp::TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório - Inadimplência PME"), false) {
    using T = ListaCadastro::Tipo;
    forma().periodo(QStringLiteral("Vencimento"), QStringLiteral("medtinicial"), QStringLiteral("medtfinal"),
                    &medtinicial, &medtfinal, false);
    listasSeguradoraFilial();
    QComboBox* cbvendedor =
        forma().lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"));
    concluiForma([this, cbvendedor] {
        // A filter that fails its check stops here, so nothing is read and no preview opens.
        if (!m_filtro->confere())
            return;
        FiltrosInadimplenciaPme f = filtros<FiltrosInadimplenciaPme>();
        escolha(cbvendedor, f.vendedor, f.textoVendedor);
        Relatorio::visualiza(DocumentoInadimplentesPme(LeInadimplentesPme(f)), this);
    });
}
