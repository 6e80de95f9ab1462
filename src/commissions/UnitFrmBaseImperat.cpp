#include "commissions/UnitFrmBaseImperat.h"

#include "commissions/ImportaBaseImperatriz.h"
#include "commissions/TelaImportacao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBaseImperat::TFrmBaseImperat(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Importar - Base Imperatriz"));
    MontaTelaImportacao(this, {cb1, btrelatorio, BitBtn1, Panel1}, {}, QStringLiteral("Relatório"),
                        QStringLiteral("Cancelar"));

    m_conv = new FiltroConvencoes(this);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaseImperat::Importar);

    ListaPlanilhasImportacao(cb1);
}

TFrmBaseImperat::~TFrmBaseImperat() = default;

void TFrmBaseImperat::Importar() {
    const QString arquivo = cb1->currentText().trimmed();
    if (arquivo.isEmpty())
        return;
    ExecutaSlot(this, [&] {
        if (PlanilhaImportacao::caminho(this, PlanilhaImportacao::pasta(), arquivo).isEmpty())
            return;
        const ResultadoBaseImperatriz r = ImportaBaseImperatriz(arquivo, [this](const QString& texto) {
            Panel1->setText(texto);
            Panel1->repaint();
        });
        if (!r.erro.isEmpty()) {
            Panel1->clear();
            Mensagens::aviso(this, r.erro);
            return;
        }
        Panel1->setText(r.mensagem());
    });
}
