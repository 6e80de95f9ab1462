#include "commissions/UnitFrmBaseImperat.h"

#include "commissions/ImportaBaseImperatriz.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBaseImperat::TFrmBaseImperat(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Importar - Base Imperatriz"));
    auto* raiz = new QVBoxLayout(this);
    auto* linhaArquivo = new QHBoxLayout;
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = new QComboBox(this);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setEditable(true);
    cb1->setInsertPolicy(QComboBox::NoInsert);
    cb1->setMinimumWidth(320);
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this));
    linhaArquivo->addWidget(cb1, 1);
    raiz->addLayout(linhaArquivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = new QPushButton(QStringLiteral("Importar"), this);
    btrelatorio->setObjectName(QStringLiteral("btrelatorio"));
    btrelatorio->setToolTip(QStringLiteral("Relatório"));
    btrelatorio->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    BitBtn1->setAutoDefault(false);
    botoes->addWidget(btrelatorio);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(Panel1);

    m_conv = new FiltroConvencoes(this);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaseImperat::Importar);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    QStringList arquivos = PlanilhaImportacao::lista(QStringLiteral("*.xlsx"));
    arquivos.sort(Qt::CaseInsensitive);
    cb1->addItems(arquivos);
    cb1->setCurrentIndex(-1);
    cb1->setEditText(QString());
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
