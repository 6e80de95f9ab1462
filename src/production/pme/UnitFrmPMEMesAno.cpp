/*
 * Builds the month/year production report screen. Its confirm action checks the month range first,
 * then the lists, fills FiltrosMesAnoPme field by field and previews a document built from a
 * single RelatorioMesAnoPme result.
 */
#include "production/pme/UnitFrmPMEMesAno.h"

#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

TFrmPMEMesAno::TFrmPMEMesAno(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Produção PME (Mês/Ano)"), true) {
    using T = ListaCadastro::Tipo;
    meinicio = forma().mesAno(QStringLiteral("Mês/Ano - Inicial"), QStringLiteral("meinicio"));
    mefinal = forma().mesAno(QStringLiteral("Mês/Ano - Final"), QStringLiteral("mefinal"));
    QComboBox* cbvendedor =
        forma().lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"));
    listasSeguradoraFilial();
    QComboBox* cbstatus = forma().lista(QStringLiteral("Status"), T::Status, QStringLiteral("cbstatus"));
    concluiForma([this, cbvendedor, cbstatus] {
        // ConfereMesAno returns an empty text when the range is accepted; any other text is the
        // refusal, shown to the user with focus back on the first month field.
        const QString recusa = ConfereMesAno(meinicio->text(), mefinal->text());
        if (!recusa.isEmpty()) {
            meinicio->setFocus();
            Mensagens::informa(this, recusa);
            return;
        }
        // The range is checked before the lists, so a bad month range is reported first even when
        // a list is also wrong.
        if (!m_filtro->confereListas())
            return;
        FiltrosMesAnoPme f;
        preencheListas(f);
        f.textoInicio = meinicio->text();
        f.textoFim = mefinal->text();
        escolha(cbvendedor, f.vendedor, f.textoVendedor);
        escolha(cbstatus, f.status, f.textoStatus);
        // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
        const MesAnoPme r = RelatorioMesAnoPme(f);
        // The one result r feeds both the report definition and its rows, so both describe the
        // same read.
        Relatorio::visualiza(DefinicaoMesAnoPme(r).monta(LinhasMesAnoPme(r)), this);
    });
}
