/*
 * Runs the general production report dialog. It offers a period option, five filter lists, and a
 * choice between the general report and an ABC curve. The curve uses two exclusive checkbox pairs:
 * value or lives as the measure, and seller or branch as the breakdown. Showing the dialog loads
 * the filter's lists. The report button checks the filter, builds `FiltrosProducao`, computes the
 * chosen report and previews it. The progress bar only jumps from 0 to 100 around that
 * computation.
 */
#include "production/individual_auto/UnitFrmProducaoGeralRel.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/FaixaProducao.h"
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
    // Parented to `pai`, the group is freed with the dialog. Being exclusive, it makes ticking one
    // box untick the other and keeps the user from unticking the checked one.
    auto* g = new QButtonGroup(pai);
    g->setExclusive(true);
    g->addButton(a);
    g->addButton(b);
    // The first box starts ticked, so each pair always holds exactly one choice.
    a->setChecked(true);
}

} // namespace

TFrmProducaoGeralRel::TFrmProducaoGeralRel(QWidget* parent, ContextoSessao& ctx)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Produção Geral"));
    auto* conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, m_filtro, 2, FaixaFiltro::Periodo::NaColuna);
    // `rb2` later tells `FiltrosDaProducao` which period option is chosen.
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
    // Defaults: Valor and Vendedor, i.e. a curve of amounts per seller.
    par(this, chValor, chQtdVidas);
    par(this, chVendedor, chFilial);
    for (QWidget* w : std::initializer_list<QWidget*>{chValor, chQtdVidas, chVendedor, chFilial})
        grupoTipo->layout()->addWidget(w);
    raiz->addWidget(grupoTipo);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // No intermediate steps are reported; the bar is only reset to 0 and set to 100.
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    BarraRelatorio(this, raiz, btrelatorio, btsair);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmProducaoGeralRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The lists are reloaded on every show, and a failure is reported by the slot wrapper rather
    // than escaping `showEvent`.
    ExecutaSlot(this, [this] { m_filtro->carrega(); });
}

void TFrmProducaoGeralRel::visualizar() {
    // A refused filter leaves the bar and previous state untouched.
    if (!m_filtro->confere())
        return;
    FiltrosProducao f = FiltrosDaProducao(*m_filtro, m_ctx.usuario(), rb2->isChecked(), cbseguradora,
                                          cbfilial, cbcanalvenda, cborigemvenda);
    // The seller is added on its own because `FiltrosDaProducao` does not take `cbvendedor`.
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
