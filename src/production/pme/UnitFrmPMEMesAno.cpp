#include "production/pme/UnitFrmPMEMesAno.h"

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
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Mês / Ano"), {0, 1, 60, 0}).negrito()
                 << Elemento::texto(QStringLiteral("Nº VIDAS"), {62, 1, 40, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Valor Comissão"), {104, 1, 50, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, 60, 0})
                 << Elemento::campo(QStringLiteral("indiv"), {62, 0.5, 40, 0}, QStringLiteral("0")).direita()
                 << Elemento::campo(QStringLiteral("adesao"), {104, 0.5, 50, 0}, QStringLiteral("#,##0.00"))
                        .direita());
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                        << Elemento::soma(QStringLiteral("indiv"), {62, 1.5, 40, 0}, QStringLiteral("0"))
                               .nome(QStringLiteral("indiv"))
                               .direita()
                        << Elemento::soma(QStringLiteral("adesao"), {104, 1.5, 50, 0})
                               .nome(QStringLiteral("adesao"))
                               .direita());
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
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.status = m_filtro->codigo(cbstatus);
    f.textoStatus = FiltroRelatorio::texto(cbstatus);
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const MesAnoPme r = RelatorioMesAnoPme(f);
    Relatorio::visualiza(DefinicaoMesAnoPme(r).monta(LinhasMesAnoPme(r)), this);
}
