/*
 * Builds the producers' debt report on the shared producer-report form: one branch filter row, a
 * progress bar added under the form's root layout, and the form's buttons. visualizar reads the
 * branch, adds its name to the title when one was chosen, checks every field, fetches the debt
 * rows for that branch or for none, and previews the report built from them.
 */
#include "commissions/UnitFrmDebitoVendedores.h"

#include "access/ContextoSessao.h"
#include "commissions/FiltroProdutores.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDebitoVendedores::TFrmDebitoVendedores(QWidget* pai, ContextoSessao& contexto)
    : FormRelatorioProdutores(pai, contexto, "TFrmDebitoVendedores",
                              QStringLiteral("Relatório - Débito dos Produtores")) {
    cbfilial = ListaEditavel(this, "cbfilial");
    LinhaFiltro(this, m_filtros, 0, "Filial", cbfilial);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setValue(0);
    m_raiz->addWidget(m_gauge);
    botoes();

    auto* conv = new FiltroConvencoes(this);
    conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    // The branch list is filled through ExecutaSlot, as a slot's work is, with the user's
    // branches.
    ExecutaSlot(this, [this] { EncheFiliaisUsuario(cbfilial, m_ctx.usuario(), 0); });
}

void TFrmDebitoVendedores::visualizar() {
    QString titulo = QStringLiteral("Relatório - Débito dos Produtores");
    QString nomeFilial;
    const std::optional<int> filial =
        CodigoEscolhido(cbfilial, QStringLiteral("Filial não Cadastrada!"), true, &nomeFilial);
    if (filial)
        titulo += QStringLiteral(" - ") + nomeFilial;
    // The branch was refused above with its own message; now every field's kind.
    ConfereCampos(this);
    // A maximum of 1 makes the bar jump from empty to full around the single fetch.
    m_gauge->setMaximum(1);
    m_gauge->setValue(0);
    const QList<LinhaDebitoProdutor> debitos = DebitosProdutores(filial);
    m_gauge->setValue(1);
    Relatorio::visualiza(DefinicaoDebitoProdutores(titulo).monta(LinhasDebitoProdutores(debitos)), this);
}
