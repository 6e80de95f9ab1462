/*
 * Builds the common frame of the commission report screens. The constructor names and titles the
 * dialog and opens its vertical layout, and the derived screen then lays out its filter strip.
 * conclui() puts that strip above the button bar, attaches the registry checks of the branch and
 * insurer lists, and routes "Visualizar" to the callable the screen supplied. The lists are filled
 * on the first show only. conferePeriodo, preenche and mostra are the pieces that callable can use
 * to check the period, fill a FiltroPeriodoComissao and preview the report.
 */
#include "production/individual_auto/FormRelatorioComissao.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasComissao.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace RC = RelatoriosComissao;

FormRelatorioComissao::FormRelatorioComissao(QWidget* parent, ContextoSessao& ctx, const char* nome,
                                             const QString& titulo)
    : QDialog(parent), m_ctx(ctx) {
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    // The root layout stays empty until conclui(), which must follow before the dialog is used,
    // since it also sets m_visualizar and creates the button bar.
    m_raiz = new QVBoxLayout(this);
}

void FormRelatorioComissao::conclui(FaixaFiltro& faixa, const EstiloBarra& barra,
                                    std::function<void()> visualizar) {
    m_visualizar = std::move(visualizar);
    m_raiz->addLayout(faixa.grade());
    BarraRelatorio(this, m_raiz, btrelatorio, btsair, barra);
    // Both lists are checked against the fantasia column of their table, branches in empresas and
    // insurers in clientes. cbfilial and cbseguradora must already have been set by the strip.
    m_conv = new FiltroConvencoes(this);
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            RC::MsgFilialNaoCadastrada);
    m_conv->campoCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                            RC::MsgSeguradoraNaoCadastrada);
    connect(btrelatorio, &QPushButton::clicked, this, &FormRelatorioComissao::visualizar);
}

void FormRelatorioComissao::visualizar() {
    m_visualizar();
}

void FormRelatorioComissao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The lists are filled the first time only.
    if (std::exchange(m_exibido, true))
        return;
    ExecutaSlot(this, [this] {
        // Branches are those of the logged user; insurers come from ControlePropostas.
        CarregaFiliaisUsuario(cbfilial, m_ctx.usuario());
        EncheListaRelatorio(cbseguradora, ControlePropostas::seguradoras());
    });
    (m_primeiroCampo ? m_primeiroCampo : meproducaoini)->setFocus();
}

// With avisaVazio false, a blank date returns false silently. With both filled, the second date is
// validated only if the first passes (&& short-circuits).
bool FormRelatorioComissao::conferePeriodo(bool avisaVazio) {
    if (isBlankDate(meproducaoini->text()) || isBlankDate(meproducaofin->text())) {
        if (avisaVazio) {
            meproducaoini->setFocus();
            Mensagens::informa(this, RC::MsgDigitePeriodo);
        }
        return false;
    }
    return ValidaDataCampo(meproducaoini) && ValidaDataCampo(meproducaofin);
}

// The typed text is kept beside the parsed dates. The lists give their shown name, not a code, so
// a list left empty gives an empty name.
void FormRelatorioComissao::preenche(RC::FiltroPeriodoComissao& f) const {
    f.textoInicio = meproducaoini->text();
    f.textoFim = meproducaofin->text();
    f.inicio = TextoParaData(f.textoInicio);
    f.fim = TextoParaData(f.textoFim);
    f.filial = cbfilial->currentText();
    f.seguradora = cbseguradora->currentText();
    f.usuario = m_ctx.usuario();
}

void FormRelatorioComissao::mostra(
    const std::function<RC::Consulta()>& consulta,
    const std::function<Relatorio::Documento(const RC::Consulta&)>& documento) {
    ExecutaSlot(this, [&] {
        const std::optional<RC::Consulta> c = ConsultaComissao(this, cbfilial, cbseguradora, consulta);
        // No statement means a list name was refused, so nothing is previewed; otherwise the
        // screen's documento builds the report from it.
        if (!c)
            return;
        Relatorio::visualiza(documento(*c), this);
    });
}
