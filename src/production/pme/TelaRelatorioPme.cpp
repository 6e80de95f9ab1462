/*
 * Builds the shared report dialog over FormaRelatorioPme. The constructor creates the form and
 * keeps its FiltroRelatorio. Each screen's constructor then adds its filters through the helpers
 * below and closes with concluiForma. At "Visualizar", preenchePeriodo, preencheListas and escolha
 * copy what was chosen into the core's filter record. The registry lists are loaded again every
 * time the window is shown.
 */
#include "production/pme/TelaRelatorioPme.h"

#include "access/ContextoSessao.h"
#include "production/pme/core/FiltrosRelatorioPme.h"
#include "ui/ErrosSlot.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

TelaRelatorioPme::TelaRelatorioPme(QWidget* parent, ContextoSessao& ctx, const QString& titulo,
                                   bool primeiraFilial)
    : QDialog(parent), m_ctx(ctx), m_primeiraFilial(primeiraFilial) {
    setWindowTitle(titulo);
    // The form is created first so that m_filtro can be taken from it; every later helper works
    // through these two members.
    m_forma = std::make_unique<FormaRelatorioPme>(this, ctx.usuario());
    m_filtro = m_forma->filtro();
}

TelaRelatorioPme::~TelaRelatorioPme() = default;

void TelaRelatorioPme::concluiForma(std::function<void()> visualizar) {
    // Stored in a member so that the clicked lambda calls whatever concluiForma was given.
    m_visualizar = std::move(visualizar);
    // btrelatorio and BitBtn1 are passed by address and filled here, which is why the connection
    // comes only after this call.
    m_forma->botoes(&btrelatorio, &BitBtn1);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { m_visualizar(); });
}

void TelaRelatorioPme::periodoProducao(bool obrigatorio) {
    m_forma->periodo(QStringLiteral("Produção"), QStringLiteral("meproducaoini"),
                     QStringLiteral("meproducaofin"), &meproducaoini, &meproducaofin, obrigatorio);
}

void TelaRelatorioPme::opcaoPeriodo() {
    // m_efetivacao is set through its address here; on a screen that never calls this it stays
    // null.
    m_forma->opcaoPeriodo(&m_efetivacao, &meproducaoini, &meproducaofin);
}

bool TelaRelatorioPme::porEfetivacao() const {
    // With m_efetivacao null (no "Opção" box on the screen), the answer is false.
    return m_efetivacao && m_efetivacao->isChecked();
}

void TelaRelatorioPme::listasSeguradoraFilial() {
    using T = ListaCadastro::Tipo;
    cbseguradora =
        m_forma->lista(QStringLiteral("Seguradora"), T::Seguradora, QStringLiteral("cbseguradora"));
    cbfilial = m_forma->lista(QStringLiteral("Filial"), T::Filial, QStringLiteral("cbfilial"));
}

void TelaRelatorioPme::preenchePeriodo(PeriodoRelatorioPme& periodo) const {
    // The dates as the filter holds them, and the texts as they were typed.
    periodo.inicio = m_filtro->inicio();
    periodo.fim = m_filtro->fim();
    periodo.textoInicio = m_filtro->textoInicio();
    periodo.textoFim = m_filtro->textoFim();
}

void TelaRelatorioPme::escolha(QComboBox* lista, std::optional<int>& codigo, QString& texto) const {
    // The code is left empty when nothing is chosen in the list.
    codigo = m_filtro->codigo(lista);
    texto = FiltroRelatorio::texto(lista);
}

void TelaRelatorioPme::preencheListas(ListasRelatorioPme& listas) const {
    escolha(cbseguradora, listas.seguradora, listas.textoSeguradora);
    // Only the branch's text goes into the record; no branch code is filled here.
    listas.textoFilial = FiltroRelatorio::texto(cbfilial);
    listas.usuario = m_ctx.usuario();
}

void TelaRelatorioPme::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // This runs on every show, not only the first, so the lists reflect registries changed while
    // the window was hidden; errors are shown by the slot wrapper.
    ExecutaSlot(this, [this] { m_filtro->carrega(m_primeiraFilial); });
}
