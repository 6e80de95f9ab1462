/*
 * Import screen on the shared import form, adding a "Tipo" group whose Propostas button is checked
 * by default, and listing the .xlsx workbooks in cb1. Importar hands importa a callback that runs
 * the sellers import or the proposals import, depending on the Vendedores button. An error for the
 * whole run goes to falhou. Otherwise the panel reports success, and a warning lists any rows that
 * failed.
 */
#include "commissions/UnitFrmPlalaformaImport.h"

#include "access/ContextoSessao.h"
#include "commissions/ImportaPlataforma.h"
#include "ui/Convencoes.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPlalaformaImport::TFrmPlalaformaImport(QWidget* pai, ContextoSessao& contexto)
    : FormImportacao(pai, QStringLiteral("Importar - Dados Plataforma")), m_ctx(contexto) {
    // montaTela takes callbacks that add extra widgets to the root layout; this one adds the type
    // group.
    montaTela({[this](QVBoxLayout* raiz) {
        auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
        auto* lt = new QHBoxLayout(tipo);
        auto* propostas = new QRadioButton(QStringLiteral("Propostas"), tipo);
        propostas->setObjectName(QStringLiteral("rbPropostas"));
        propostas->setChecked(true);
        m_vendedores = new QRadioButton(QStringLiteral("Vendedores"), tipo);
        m_vendedores->setObjectName(QStringLiteral("rbVendedores"));
        lt->addWidget(propostas);
        lt->addWidget(m_vendedores);
        raiz->addWidget(tipo);
    }});
    // Workbook names are matched against "*.xlsx" ignoring case, so ".XLSX" files are listed too.
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xlsx")), Qt::CaseInsensitive);
}

TFrmPlalaformaImport::~TFrmPlalaformaImport() = default;

void TFrmPlalaformaImport::Importar() {
    importa([this](const QString& arquivo, const Progresso& progresso) {
        // Only the proposals import receives the session user; both report through the same
        // progress object.
        const ResultadoPlataforma r = m_vendedores->isChecked()
                                          ? ImportaVendedoresPlataforma(arquivo, progresso)
                                          : ImportaPropostasPlataforma(arquivo, m_ctx.usuario(), progresso);
        // A whole-run error stops before the panel text changes, so "Dados Importados..." never
        // follows a failure.
        if (!r.erro.isEmpty()) {
            falhou(r.mensagem());
            return;
        }
        Panel1->setText(QStringLiteral("Dados Importados..."));
        // Rows the database refused are told at the end; the others were imported.
        if (!r.linhasComFalha.isEmpty())
            Mensagens::aviso(this, r.mensagem());
    });
}
