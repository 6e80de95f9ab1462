#include "commissions/UnitFrmPlalaformaImport.h"

#include "access/ContextoSessao.h"
#include "commissions/ImportaPlataforma.h"
#include "commissions/TelaImportacao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPlalaformaImport::TFrmPlalaformaImport(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setWindowTitle(QStringLiteral("Importar - Dados Plataforma"));
    MontaTelaImportacao(this, {cb1, btrelatorio, BitBtn1, Panel1}, [this](QVBoxLayout* raiz) {
        auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
        auto* lt = new QHBoxLayout(tipo);
        rbPropostas = new QRadioButton(QStringLiteral("Propostas"), tipo);
        rbPropostas->setObjectName(QStringLiteral("rbPropostas"));
        rbPropostas->setChecked(true);
        rbVendedores = new QRadioButton(QStringLiteral("Vendedores"), tipo);
        rbVendedores->setObjectName(QStringLiteral("rbVendedores"));
        lt->addWidget(rbPropostas);
        lt->addWidget(rbVendedores);
        raiz->addWidget(tipo);
    });

    m_conv = new FiltroConvencoes(this);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmPlalaformaImport::Importar);

    ListaPlanilhasImportacao(cb1);
}

TFrmPlalaformaImport::~TFrmPlalaformaImport() = default;

void TFrmPlalaformaImport::Importar() {
    const QString arquivo = cb1->currentText().trimmed();
    if (arquivo.isEmpty())
        return;
    ExecutaSlot(this, [&] {
        if (PlanilhaImportacao::caminho(this, PlanilhaImportacao::pasta(), arquivo).isEmpty())
            return;
        const auto progresso = [this](const QString& texto) {
            Panel1->setText(texto);
            Panel1->repaint();
        };
        const ResultadoPlataforma r = rbVendedores->isChecked()
                                          ? ImportaVendedoresPlataforma(arquivo, progresso)
                                          : ImportaPropostasPlataforma(arquivo, m_ctx.usuario(), progresso);
        if (!r.erro.isEmpty()) {
            Panel1->clear();
            Mensagens::aviso(this, r.mensagem());
            return;
        }
        Panel1->setText(QStringLiteral("Dados Importados..."));
        // Rows the database refused are told at the end; the others were imported.
        if (!r.linhasComFalha.isEmpty())
            Mensagens::aviso(this, r.mensagem());
    });
}
