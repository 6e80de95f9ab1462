#include "commissions/UnitFrmDebitoVendedores.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDebitoVendedores::TFrmDebitoVendedores(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmDebitoVendedores"));
    setWindowTitle(QStringLiteral("Relatório - Débito dos Produtores"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cbfilial = new QComboBox(this);
    cbfilial->setObjectName(QStringLiteral("cbfilial"));
    cbfilial->setEditable(true);
    cbfilial->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    g->addWidget(cbfilial, 0, 1);
    raiz->addLayout(g);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    btvisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btvisualizar->setObjectName(QStringLiteral("btvisualizar"));
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {btvisualizar, BitBtn1}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    new FiltroConvencoes(this);
    ConectaSlot(btvisualizar, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    ExecutaSlot(this, [this] {
        for (const FilialUsuario& f : FiliaisUsuario(m_ctx.usuario()))
            cbfilial->addItem(f.fantasia, f.filial);
        cbfilial->setCurrentIndex(cbfilial->count() > 0 ? 0 : -1);
    });
}

TFrmDebitoVendedores::~TFrmDebitoVendedores() = default;

void TFrmDebitoVendedores::visualizar() {
    QString titulo = QStringLiteral("Relatório - Débito dos Produtores");
    std::optional<int> filial;
    const QString nomeFilial = cbfilial->currentText();
    if (!nomeFilial.isEmpty()) {
        const int i = cbfilial->findText(nomeFilial, Qt::MatchFixedString);
        if (i < 0) {
            Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
            cbfilial->setFocus();
            return;
        }
        filial = cbfilial->itemData(i).toInt();
        titulo += QStringLiteral(" - ") + cbfilial->itemText(i);
    }
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const QList<LinhaDebitoProdutor> debitos = DebitosProdutores(filial);
    Gauge1->setValue(1);
    Relatorio::visualiza(DefinicaoDebitoProdutores(titulo).monta(LinhasDebitoProdutores(debitos)), this);
}
