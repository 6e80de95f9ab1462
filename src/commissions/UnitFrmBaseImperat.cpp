/*
 * Lists the work folder's .xlsx workbooks, matching the extension without regard to case. On
 * Importar, it passes the chosen file and a progress callback to ImportaBaseImperatriz through the
 * base form's importa. It then reports the import's error through falhou, or shows its summary
 * message in the bottom panel.
 */
#include "commissions/UnitFrmBaseImperat.h"

#include "commissions/ImportaBaseImperatriz.h"
#include "ui/Convencoes.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QLabel>

TFrmBaseImperat::TFrmBaseImperat(QWidget* pai, ContextoSessao&)
    : FormImportacao(pai, QStringLiteral("Importar - Base Imperatriz")) {
    montaTela({{}, QStringLiteral("Relatório"), QStringLiteral("Cancelar")});
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xlsx")), Qt::CaseInsensitive);
}

TFrmBaseImperat::~TFrmBaseImperat() = default;

void TFrmBaseImperat::Importar() {
    importa([this](const QString& arquivo, const Progresso& progresso) {
        const ResultadoBaseImperatriz r = ImportaBaseImperatriz(arquivo, progresso);
        if (!r.erro.isEmpty()) {
            falhou(r.erro);
            return;
        }
        Panel1->setText(r.mensagem());
    });
}
