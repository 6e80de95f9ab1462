#include "production/pme/UnitFrmPMEMesAno.h"

#include "production/pme/ColunasComTotal.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaMesAnoPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.ordem},
                                   {QStringLiteral("apelido"), l.mesAno},
                                   {QStringLiteral("indiv"), l.vidas},
                                   {QStringLiteral("adesao"), l.valor.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(r.seguradora + QLatin1Char('\n') + r.periodo +
                                                 QLatin1Char('\n') + r.filiais);
    const double w = rel.larguraUtil();
    ColunasComTotal(
        rel, w, {QStringLiteral("Mês / Ano"), QStringLiteral("apelido"), 0, 60},
        {{QStringLiteral("Nº VIDAS"), QStringLiteral("indiv"), 62, 40, QStringLiteral("0")},
         {QStringLiteral("Valor Comissão"), QStringLiteral("adesao"), 104, 50, QStringLiteral("#,##0.00")}});
    return rel;
}

TFrmPMEMesAno::TFrmPMEMesAno(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Produção PME (Mês/Ano)"), true) {
    using T = ListaCadastro::Tipo;
    meinicio = forma().mesAno(QStringLiteral("Mês/Ano - Inicial"), QStringLiteral("meinicio"));
    mefinal = forma().mesAno(QStringLiteral("Mês/Ano - Final"), QStringLiteral("mefinal"));
    cbvendedor = forma().lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"), false);
    listasSeguradoraFilial(false);
    cbstatus = forma().lista(QStringLiteral("Status"), T::Status, QStringLiteral("cbstatus"), false);
    concluiForma();
}

void TFrmPMEMesAno::visualizar() {
    const QString recusa = ConfereMesAno(meinicio->text(), mefinal->text());
    if (!recusa.isEmpty()) {
        meinicio->setFocus();
        Mensagens::informa(this, recusa);
        return;
    }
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
    Relatorio::visualiza(DefinicaoMesAnoPme(r).monta(LinhasMesAnoPme(r)), this);
}
