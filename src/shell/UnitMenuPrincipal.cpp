#include "Conexao.h"
#include "UnitFrmPrincipal.h"

#include <QMenuBar>

void TFrmPrincipal::montaMenu() {
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* ferramentas = mb->addMenu(QStringLiteral("&Ferramentas"));
    QAction* conectar = ferramentas->addAction(QStringLiteral("Conectar ao Servidor"));
    conectar->setObjectName(QStringLiteral("ConectaraoServidor1"));
    connect(conectar, &QAction::triggered, this, [this] { ReconectaBanco(this); });
    QAction* sair = mb->addAction(QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

bool TFrmPrincipal::executaLogin() { return true; }
