#include "commissions/UnitFrmBaixarAmil.h"

#include "commissions/AnotaExtratoAmil.h"
#include "ui/Convencoes.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QLabel>

TFrmBaixarAmil::TFrmBaixarAmil(QWidget* pai, ContextoSessao&)
    : FormImportacao(pai, QStringLiteral("Baixar Extrato de Comissões - Amil")) {
    setObjectName(QStringLiteral("FrmBaixarAmil"));
    Tela tela;
    tela.larguraArquivo = 0;
    montaTela(tela);
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xls"), QStringLiteral("Amil")));
}

TFrmBaixarAmil::~TFrmBaixarAmil() = default;

void TFrmBaixarAmil::Importar() {
    // The statement is looked for in its own sub-folder by the annotation.
    importa(
        [this](const QString& arquivo, const Progresso& progresso) {
            const ResultadoAnotacaoAmil r = AnotaExtratoAmil(this, arquivo, progresso);
            if (!r.gerada)
                return;
            Panel1->setText(QStringLiteral("Dados Importados..."));
            MensagemSimples(this, QStringLiteral("FIM DE PROCESSAMENTO"));
        },
        false);
}
