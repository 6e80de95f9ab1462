#include "production/pme/UnitFrmRelPMEVidasSeg.h"

#include "ui/FiltroRelatorio.h"

#include <QLineEdit>
#include <QRadioButton>

Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r) {
    using namespace Relatorio;
    Definicao rel =
        FormaRelatorioPme::definicao(r.titulo, Orientacao::Retrato, QStringLiteral("HALVEN SISTEMAS"));
    const double w = rel.larguraUtil();
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Produtor"), {10, 1, 90, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VALOR"), {102, 1, 40, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Nº VIDAS"), {144, 1, w - 144, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.grupo(Grupo(QStringList{QStringLiteral("fantasia")})
                  .cabecalho(Banda(6)
                             << Elemento::texto(QStringLiteral("Seguradora:"), {0, 1, 25, 0}).negrito()
                             << Elemento::campo(QStringLiteral("fantasia"), {26, 1, 120, 0}).negrito())
                  .rodape(Banda(6) << Elemento::texto(QStringLiteral("Sub-Total"), {10, 1, 40, 0}).negrito()
                                   << Elemento::soma(QStringLiteral("vlrparcelas"), {102, 1, 40, 0})
                                          .nome(QStringLiteral("subtotal"))
                                          .direita()));
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("apelido"), {10, 0.5, 90, 0})
        << Elemento::campo(QStringLiteral("vlrparcelas"), {102, 0.5, 40, 0}, QStringLiteral("#,##0.00"))
               .direita()
        << Elemento::campo(QStringLiteral("vidas"), {144, 0.5, w - 144, 0}, QStringLiteral("0")).direita());
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {10, 1.5, 60, 0}).negrito()
                        << Elemento::soma(QStringLiteral("vlrparcelas"), {102, 1.5, 40, 0})
                               .nome(QStringLiteral("total"))
                               .direita());
    return rel;
}

TFrmRelPMEVidasSeg::TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Vidas por Seguradora PME"), true) {
    rb1 = forma().opcaoPeriodo(&rb2, &meproducaoini, &meproducaofin);
    listasSeguradoraFilial(true);
    concluiForma();
}

void TFrmRelPMEVidasSeg::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosVidasSeguradoraPme f = filtros<FiltrosVidasSeguradoraPme>();
    f.efetivacao = rb2->isChecked();
    const VidasSeguradoraPme r = RelatorioVidasSeguradoraPme(f);
    Relatorio::visualiza(DefinicaoVidasSeguradoraPme(r).monta(r.linhas), this);
}
