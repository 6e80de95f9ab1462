#include "commissions/UnitFrmDebitoVendedores.h"

#include "access/ContextoSessao.h"
#include "commissions/FiltroProdutores.h"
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
    cbfilial = ListaFiltro(this, "cbfilial");
    LinhaFiltro(this, g, 0, "Filial", cbfilial);
    raiz->addLayout(g);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);
    BotoesVisualizarSair(this, raiz, btvisualizar, BitBtn1);

    new FiltroConvencoes(this);
    ConectaSlot(btvisualizar, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    ExecutaSlot(this, [this] { EncheFiliaisUsuario(cbfilial, m_ctx.usuario(), 0); });
}

TFrmDebitoVendedores::~TFrmDebitoVendedores() = default;

void TFrmDebitoVendedores::visualizar() {
    QString titulo = QStringLiteral("Relatório - Débito dos Produtores");
    QString nomeFilial;
    const std::optional<int> filial =
        CodigoEscolhido(cbfilial, QStringLiteral("Filial não Cadastrada!"), true, &nomeFilial);
    if (filial)
        titulo += QStringLiteral(" - ") + nomeFilial;
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const QList<LinhaDebitoProdutor> debitos = DebitosProdutores(filial);
    Gauge1->setValue(1);
    Relatorio::visualiza(DefinicaoDebitoProdutores(titulo).monta(LinhasDebitoProdutores(debitos)), this);
}
