#include "commissions/UnitFrmBaixarAmil.h"

#include "commissions/AnotaExtratoAmil.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBaixarAmil::TFrmBaixarAmil(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmBaixarAmil"));
    setWindowTitle(QStringLiteral("Baixar Extrato de Comissões - Amil"));
    auto* raiz = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this));
    cb1 = ListaEditavel(this, "cb1");
    linha->addWidget(cb1, 1);
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QString(), botoes);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QString(), botoes);
    raiz->addLayout(botoes);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);

    new FiltroConvencoes(this);
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xls"), QStringLiteral("Amil")));
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaixarAmil::Importar);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

TFrmBaixarAmil::~TFrmBaixarAmil() = default;

void TFrmBaixarAmil::Importar() {
    const QString arquivo = cb1->currentText().trimmed();
    if (arquivo.isEmpty())
        return;
    ResultadoAnotacaoAmil r;
    if (!ExecutaSlot(this, [&] {
            r = AnotaExtratoAmil(this, arquivo, [this](const QString& proposta) {
                Panel1->setText(proposta);
                Panel1->repaint();
            });
        }))
        return;
    if (!r.gerada)
        return;
    Panel1->setText(QStringLiteral("Dados Importados..."));
    MensagemSimples(this, QStringLiteral("FIM DE PROCESSAMENTO"));
}
