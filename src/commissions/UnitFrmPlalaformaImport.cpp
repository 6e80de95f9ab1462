#include "commissions/UnitFrmPlalaformaImport.h"

#include "access/ContextoSessao.h"
#include "commissions/ImportaPlataforma.h"
#include "ui/Convencoes.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/ErrosSlot.h"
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
    auto* raiz = new QVBoxLayout(this);
    auto* linhaArquivo = new QHBoxLayout;
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = ListaEditavel(this, "cb1");
    cb1->setMinimumWidth(320);
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this));
    linhaArquivo->addWidget(cb1, 1);
    raiz->addLayout(linhaArquivo);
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
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QString(), botoes);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QString(), botoes);
    raiz->addLayout(botoes);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);

    m_conv = new FiltroConvencoes(this);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmPlalaformaImport::Importar);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xlsx")), Qt::CaseInsensitive);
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
