/*
 * Supplies the common machinery of the sales report screens. The constructor creates the registry
 * conventions, the FiltroRelatorio that checks and codes the strip's lists for the logged user,
 * and the root layout. A derived screen then adds its one checked list with listaConferida, its
 * output box with caixaSaida and the button bar with conclui. visualizar() is left to that screen,
 * with confere, preenche, mostraSintetico and geraPlanilha at hand; the last two answer whether
 * their output was the one chosen.
 */
#include "production/individual_auto/FormRelatorioVendas.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasVendas.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormRelatorioVendas::FormRelatorioVendas(QWidget* parent, ContextoSessao& ctx, const QString& titulo)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(titulo);
    m_conv = new FiltroConvencoes(this);
    // m_conv is created first because FiltroRelatorio is given it.
    m_filtro = new FiltroRelatorio(this, m_conv, ctx.usuario());
    m_raiz = new QVBoxLayout(this);
}

QComboBox* FormRelatorioVendas::listaConferida(FaixaFiltro& faixa, const char* rotulo, const char* nome,
                                               std::function<QStringList()> itens,
                                               std::function<bool(const QString&)> existe,
                                               const QString& mensagem) {
    // Holds a single checked list: each call overwrites m_lista and the three callbacks, which the
    // exit check reads only when it runs.
    m_lista = faixa.cadastrada(QString::fromUtf8(rotulo), QString::fromLatin1(nome));
    m_itens = std::move(itens);
    m_existe = std::move(existe);
    m_mensagem = mensagem;
    // The exit check answers with confereLista's result; ok stays true when the lambda does not
    // assign it.
    m_conv->aoSair(m_lista, [this] {
        bool ok = true;
        ExecutaSlot(this, [&] { ok = confereLista(true); });
        return ok;
    });
    return m_lista;
}

void FormRelatorioVendas::carregaConferida() {
    m_lista->clear();
    m_lista->addItems(m_itens());
    // Empty edit text so no item shows as chosen, instead of the first item that addItems selects
    // in an empty list.
    m_lista->setEditText(QString());
}

QGroupBox* FormRelatorioVendas::caixaSaida() {
    auto* caixa = CaixaOpcoes(this, "Opção");
    rbanalitico = Opcao(caixa, "Analítico", "rbanalitico", true);
    rbsintetico = Opcao(caixa, "Sintético", "rbsintetico");
    chexcel = new QCheckBox(QStringLiteral("Excel"), caixa);
    chexcel->setObjectName(QStringLiteral("chexcel"));
    // The check box goes into the box's own layout, which CaixaOpcoes has to provide; "Analítico"
    // starts chosen.
    caixa->layout()->addWidget(chexcel);
    return caixa;
}

void FormRelatorioVendas::conclui(const EstiloBarra& barra) {
    BarraRelatorio(this, m_raiz, btrelatorio, btsair, barra);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

bool FormRelatorioVendas::confereLista(bool mostra) {
    // Empty text passes because choosing is optional; only a typed name is looked up. For example,
    // a name that m_existe does not find moves the focus back and shows m_mensagem when mostra is
    // true.
    const QString t = FiltroRelatorio::texto(m_lista);
    if (t.isEmpty() || m_existe(t))
        return true;
    if (mostra) {
        m_lista->setFocus();
        Mensagens::informa(this, m_mensagem);
    }
    return false;
}

bool FormRelatorioVendas::confere() {
    // The strip's checks come first; the checked list and its message are tested only when they
    // all pass.
    return m_filtro->confere() && confereLista(true);
}

bool FormRelatorioVendas::mostraSintetico(const std::function<SinteticoVendas()>& sintetico) {
    if (!rbsintetico->isChecked())
        return false;
    // The synthetic data is built once and feeds both the definition and its lines.
    const SinteticoVendas s = sintetico();
    Relatorio::visualiza(DefinicaoSinteticoVendas(s).monta(LinhasRelatorioSintetico(s)), this);
    return true;
}

bool FormRelatorioVendas::geraPlanilha(const QString& modelo,
                                       const std::function<void(PlanilhaListagem&)>& preenche) {
    if (!chexcel->isChecked())
        return false;
    // "Planilha Gerada!" is shown only when gera succeeds, but the method returns true either way,
    // since Excel was the chosen output.
    PlanilhaListagem lista(modelo);
    preenche(lista);
    if (lista.gera(this))
        Mensagens::informa(this, QStringLiteral("Planilha Gerada!"));
    return true;
}

void FormRelatorioVendas::preenche(FiltroVendas& f) const {
    // Each period keeps the parsed dates and the typed text. Status, insurer and seller give a
    // code through FiltroRelatorio plus the shown text; the branch gives its text only.
    f.producao = periodo(meproducaoini, meproducaofin);
    f.efetivacao = periodo(meefetivacaoini, meefetivacaofin);
    f.status = m_filtro->codigo(cbstatus);
    f.textoStatus = FiltroRelatorio::texto(cbstatus);
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.usuario = m_ctx.usuario();
}

PeriodoFiltro FormRelatorioVendas::periodo(const QLineEdit* inicio, const QLineEdit* fim) {
    return {FiltroRelatorio::data(inicio), FiltroRelatorio::data(fim), inicio->text(), fim->text()};
}
