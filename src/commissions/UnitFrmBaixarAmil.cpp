#include "commissions/UnitFrmBaixarAmil.h"

#include "commissions/AnotaExtratoAmil.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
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
    cb1 = new QComboBox(this);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setEditable(true);
    cb1->setInsertPolicy(QComboBox::NoInsert);
    linha->addWidget(cb1, 1);
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = new QPushButton(QStringLiteral("Importar"), this);
    btrelatorio->setObjectName(QStringLiteral("btrelatorio"));
    btrelatorio->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    botoes->addWidget(btrelatorio);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    raiz->addWidget(Panel1);

    new FiltroConvencoes(this);
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    QStringList arquivos = PlanilhaImportacao::lista(QStringLiteral("*.xls"), QStringLiteral("Amil"));
    arquivos.sort();
    cb1->addItems(arquivos);
    cb1->setCurrentIndex(-1);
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
