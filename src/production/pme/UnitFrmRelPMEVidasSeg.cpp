#include "production/pme/UnitFrmRelPMEVidasSeg.h"

#include "access/ContextoSessao.h"
#include "production/pme/FormaRelatorioPme.h"
#include "ui/ErrosSlot.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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

TFrmRelPMEVidasSeg::TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório de Vidas por Seguradora PME"));
    FormaRelatorioPme forma(this, ctx.usuario());
    m_filtro = forma.filtro();
    using T = ListaCadastro::Tipo;
    rb1 = forma.opcao(QStringLiteral("Opção"), QStringLiteral("rb1"), QStringLiteral("Produção"),
                      QStringLiteral("rb2"), QStringLiteral("Efetivação"), &rb2);
    forma.periodo(QStringLiteral("Período"), QStringLiteral("meproducaoini"), QStringLiteral("meproducaofin"),
                  &meproducaoini, &meproducaofin);
    cbseguradora = forma.lista(QStringLiteral("Seguradora"), T::Seguradora, QStringLiteral("cbseguradora"));
    cbfilial = forma.lista(QStringLiteral("Filial"), T::Filial, QStringLiteral("cbfilial"));
    forma.botoes(&btrelatorio, &BitBtn1);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmRelPMEVidasSeg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(true); });
}

void TFrmRelPMEVidasSeg::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosVidasSeguradoraPme f;
    f.inicio = m_filtro->inicio();
    f.fim = m_filtro->fim();
    f.textoInicio = m_filtro->textoInicio();
    f.textoFim = m_filtro->textoFim();
    f.efetivacao = rb2->isChecked();
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.usuario = m_ctx.usuario();
    const VidasSeguradoraPme r = RelatorioVidasSeguradoraPme(f);
    Relatorio::visualiza(DefinicaoVidasSeguradoraPme(r).monta(r.linhas), this);
}
