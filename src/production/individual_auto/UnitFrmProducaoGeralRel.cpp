#include "production/individual_auto/UnitFrmProducaoGeralRel.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasVendas.h"
#include "production/individual_auto/FaixaProducao.h"
#include "production/pme/ColunasComTotal.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Two check boxes of which exactly one is ticked.
void par(QWidget* pai, QCheckBox* a, QCheckBox* b) {
    auto* g = new QButtonGroup(pai);
    g->setExclusive(true);
    g->addButton(a);
    g->addButton(b);
    a->setChecked(true);
}

} // namespace

Relatorio::Linhas LinhasProducaoGeral(const ProducaoGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaProducaoGeral& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("produto"), l.nome},
                                   {QStringLiteral("venda"), l.quantidade},
                                   {QStringLiteral("meta"), l.meta},
                                   {QStringLiteral("percentual"), l.percentual},
                                   {QStringLiteral("valor"), l.valor.paraDouble()},
                                   {QStringLiteral("efetivados"), l.efetivados}};
    return linhas;
}

Relatorio::Definicao DefinicaoProducaoGeral(const ProducaoGeral& r) {
    using namespace Relatorio;
    Definicao rel = MolduraListagem(r.titulo, Orientacao::Retrato);
    const double w = rel.larguraUtil();
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Produto"), {0, 1, 60, 0}).negrito()
                 << Elemento::texto(QStringLiteral("VENDA"), {62, 1, 20, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("META"), {84, 1, 20, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("% VENDA/META"), {106, 1, 26, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("VLR VENDA"), {134, 1, 28, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("EFETIVADOS"), {164, 1, w - 164, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("produto"), {0, 0.5, 60, 0})
        << Elemento::campo(QStringLiteral("venda"), {62, 0.5, 20, 0}, QStringLiteral("0")).direita()
        << Elemento::campo(QStringLiteral("meta"), {84, 0.5, 20, 0}, QStringLiteral("0")).direita()
        << Elemento::campo(QStringLiteral("percentual"), {106, 0.5, 26, 0}, QStringLiteral("0.00")).direita()
        << Elemento::campo(QStringLiteral("valor"), {134, 0.5, 28, 0}, QStringLiteral("#,##0.00")).direita()
        << Elemento::campo(QStringLiteral("efetivados"), {164, 0.5, w - 164, 0}, QStringLiteral("0"))
               .direita());
    const int quantidade = r.quantidade;
    const double total = r.total.paraDouble();
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                        << Elemento::expressao([quantidade](const Contexto&) { return QVariant(quantidade); },
                                               {62, 1.5, 20, 0}, QStringLiteral("0"))
                               .nome(QStringLiteral("qtd"))
                               .direita()
                        << Elemento::expressao([total](const Contexto&) { return QVariant(total); },
                                               {134, 1.5, 28, 0}, QStringLiteral("#,##0.00"))
                               .nome(QStringLiteral("total"))
                               .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

Relatorio::Linhas LinhasCurvaGeral(const CurvaGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaGeral& l : r.linhas)
        linhas << Relatorio::Linha{
            {QStringLiteral("vendedor"), l.codigo}, {QStringLiteral("apelido"), l.apelido},
            {QStringLiteral("pme"), l.pme},         {QStringLiteral("indiv"), l.indiv},
            {QStringLiteral("adesao"), l.adesao},   {QStringLiteral("auto"), l.autos},
            {QStringLiteral("re"), l.re},           {QStringLiteral("consorcio"), l.consorcio},
            {QStringLiteral("vidas"), l.vidas},     {QStringLiteral("cartao"), l.cartao},
            {QStringLiteral("total"), l.total}};
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaGeral(const CurvaGeral& r) {
    using namespace Relatorio;
    Definicao rel = MolduraListagem(r.titulo, Orientacao::Paisagem);
    const double w = rel.larguraUtil();
    const QStringList campos = {
        QStringLiteral("pme"),   QStringLiteral("indiv"),  QStringLiteral("adesao"),
        QStringLiteral("auto"),  QStringLiteral("re"),     QStringLiteral("consorcio"),
        QStringLiteral("vidas"), QStringLiteral("cartao"), QStringLiteral("total")};
    const QStringList titulos = {
        QStringLiteral("PME"),   QStringLiteral("INDIVIDUAL"), QStringLiteral("ADESÃO"),
        QStringLiteral("AUTO"),  QStringLiteral("RE"),         QStringLiteral("CONSÓRCIO"),
        QStringLiteral("VIDAS"), QStringLiteral("CARTÃO"),     QStringLiteral("TOTAL")};
    const double xNumeros = 60;
    const double largura = (w - xNumeros) / campos.size();
    QList<ColunaComTotal> numeros;
    for (int i = 0; i < campos.size(); ++i)
        numeros.append(
            {titulos[i], campos[i], xNumeros + i * largura, largura - 1, QStringLiteral("#,##0.00")});
    ColunasComTotal(rel, w, {QStringLiteral("Produtor"), QStringLiteral("apelido"), 0, xNumeros - 2},
                    numeros);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

TFrmProducaoGeralRel::TFrmProducaoGeralRel(QWidget* parent, ContextoSessao& ctx)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Produção Geral"));
    auto* conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, m_filtro, 2, FaixaFiltro::Periodo::NaColuna);
    PeriodoDaProducao(faixa, this, "Opção do Período", meproducaoini, meproducaofin, rb1, rb2);
    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    cbvendedor = faixa.lista("Vendedor", T::Vendedor, "cbvendedor");
    cbcanalvenda = faixa.lista("Canal da Venda", T::CanalVenda, "cbcanalvenda");
    cborigemvenda = faixa.lista("Origem da Venda", T::OrigemVenda, "cborigemvenda");
    raiz->addLayout(faixa.grade());

    auto* grupoTipo = CaixaOpcoes(this, "Tipo de Relatório");
    rbgeral = Opcao(grupoTipo, "Geral", "rbgeral", true);
    rbABC = Opcao(grupoTipo, "Curva ABC", "rbABC");
    chValor = new QCheckBox(QStringLiteral("Valor"), grupoTipo);
    chValor->setObjectName(QStringLiteral("chValor"));
    chQtdVidas = new QCheckBox(QStringLiteral("Qtd. Vidas"), grupoTipo);
    chQtdVidas->setObjectName(QStringLiteral("chQtdVidas"));
    chVendedor = new QCheckBox(QStringLiteral("Vendedor"), grupoTipo);
    chVendedor->setObjectName(QStringLiteral("chVendedor"));
    chFilial = new QCheckBox(QStringLiteral("Filial"), grupoTipo);
    chFilial->setObjectName(QStringLiteral("chFilial"));
    par(this, chValor, chQtdVidas);
    par(this, chVendedor, chFilial);
    for (QWidget* w : std::initializer_list<QWidget*>{chValor, chQtdVidas, chVendedor, chFilial})
        grupoTipo->layout()->addWidget(w);
    raiz->addWidget(grupoTipo);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    BarraRelatorio(this, raiz, btrelatorio, btsair);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmProducaoGeralRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(); });
}

void TFrmProducaoGeralRel::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosProducao f = FiltrosDaProducao(*m_filtro, m_ctx.usuario(), rb2->isChecked(), cbseguradora,
                                          cbfilial, cbcanalvenda, cborigemvenda);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);

    Gauge1->setValue(0);
    if (rbgeral->isChecked()) {
        const ProducaoGeral r = RelatorioProducaoGeral(f);
        Gauge1->setValue(100);
        Relatorio::visualiza(DefinicaoProducaoGeral(r).monta(LinhasProducaoGeral(r)), this);
        return;
    }
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CurvaGeral r =
        CurvaAbcProducaoGeral(f, chValor->isChecked() ? MedidaCurva::Valor : MedidaCurva::Vidas,
                              chFilial->isChecked() ? ParteCurva::Filial : ParteCurva::Vendedor);
    Gauge1->setValue(100);
    Relatorio::visualiza(DefinicaoCurvaGeral(r).monta(LinhasCurvaGeral(r)), this);
}
