/*
 * A dialog that collects filters and a line, then computes and previews that line's ABC curve. The
 * constructor builds the filter strip: the period with its date choice, one radio button per
 * OpcaoLinha, the lookup combos and, if requested, an administrator combo. Each time the dialog is
 * shown, showEvent loads the filter's data. Clicking the report button runs visualizar, which
 * checks the filter, builds FiltrosProducao, picks the checked line, calls CurvaAbcLinha and opens
 * the preview.
 */
#include "production/individual_auto/FormCurvaLinha.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/FaixaProducao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormCurvaLinha::FormCurvaLinha(QWidget* parent, ContextoSessao& ctx, const QString& titulo,
                               const QList<OpcaoLinha>& opcoes, bool comAdministradora)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(titulo);
    auto* conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, m_filtro, 2, FaixaFiltro::Periodo::NaColuna);
    PeriodoDaProducao(faixa, this, "Opção", meproducaoini, meproducaofin, rb1, rb2);

    auto* grupoTipo = CaixaOpcoes(this, "Tipo");
    for (const OpcaoLinha& o : opcoes)
        m_opcoes << qMakePair(Opcao(grupoTipo, o.texto, o.nome, m_opcoes.isEmpty()), o.linha);
    faixa.linhaInteira(grupoTipo);

    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    // Created only when comAdministradora is set. visualizar reads it only when it is non-null.
    if (comAdministradora)
        cbadministradora = faixa.lista("Administradora", T::Administradora, "cbadministradora");
    cbcanalvenda = faixa.lista("Canal da Venda", T::CanalVenda, "cbcanalvenda");
    cborigemvenda = faixa.lista("Origem da Venda", T::OrigemVenda, "cborigemvenda");
    raiz->addLayout(faixa.grade());
    BarraRelatorio(this, raiz, btrelatorio, btsair);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void FormCurvaLinha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs after the base showEvent on every show, so the filter's lists are loaded again each
    // time the dialog appears.
    ExecutaSlot(this, [this] { m_filtro->carrega(true); });
}

void FormCurvaLinha::visualizar() {
    if (!m_filtro->confere())
        return;
    // rb2 is "Efetivação", so a checked rb2 filters by effective date.
    FiltrosProducao f = FiltrosDaProducao(*m_filtro, m_ctx.usuario(), rb2->isChecked(), cbseguradora,
                                          cbfilial, cbcanalvenda, cborigemvenda);
    if (cbadministradora) {
        f.administradora = m_filtro->codigo(cbadministradora);
        f.textoAdministradora = FiltroRelatorio::texto(cbadministradora);
    }
    // Starts from the first option's line, or Individual when there are no options, and is then
    // replaced by the line of whichever button is checked.
    LinhaCurva linha = m_opcoes.isEmpty() ? LinhaCurva::Individual : m_opcoes.first().second;
    for (const auto& o : m_opcoes)
        if (o.first->isChecked())
            linha = o.second;
    // Another station holding the scratch table refuses (ErroTravaCurvaAbc), shown by the slot wrapper.
    const CurvaLinha r = CurvaAbcLinha(f, linha);
    Relatorio::visualiza(DefinicaoCurvaLinha(r).monta(LinhasCurvaLinha(r)), this);
}
