#include "commissions/UnitFrmBaseImperat.h"

#include "commissions/ImportaBaseImperatriz.h"
#include "ui/Convencoes.h"
#include "ui/EsqueletoRegistro.h"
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
    cb1 = ListaEditavel(this, "cb1");
    cb1->setMinimumWidth(320);
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this));
    linhaArquivo->addWidget(cb1, 1);
    raiz->addLayout(linhaArquivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QStringLiteral("Relatório"), botoes);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QStringLiteral("Cancelar"), botoes);
    raiz->addLayout(botoes);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);

    m_conv = new FiltroConvencoes(this);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaseImperat::Importar);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xlsx")), Qt::CaseInsensitive);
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
