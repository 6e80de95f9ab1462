#include "commissions/TelaImportacao.h"

#include "ui/Convencoes.h"
#include "ui/EsqueletoRegistro.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void MontaTelaImportacao(QDialog* form, const TelaImportacao& t,
                         const std::function<void(QVBoxLayout*)>& meio, const QString& dicaImportar,
                         const QString& dicaSair) {
    auto* raiz = new QVBoxLayout(form);
    auto* linhaArquivo = new QHBoxLayout;
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    t.arquivo = ListaEditavel(form, "cb1");
    t.arquivo->setMinimumWidth(320);
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), form));
    linhaArquivo->addWidget(t.arquivo, 1);
    raiz->addLayout(linhaArquivo);
    if (meio)
        meio(raiz);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    t.importar = BotaoRegistro(form, "btrelatorio", QStringLiteral("Importar"), dicaImportar, botoes);
    t.sair = BotaoRegistro(form, "BitBtn1", QStringLiteral("Sair"), dicaSair, botoes);
    raiz->addLayout(botoes);
    t.painel = PainelAndamento(form);
    raiz->addWidget(t.painel);
    QObject::connect(t.sair, &QPushButton::clicked, form, &QWidget::close);
}

void ListaPlanilhasImportacao(QComboBox* arquivo) {
    EncheLista(arquivo, PlanilhaImportacao::lista(QStringLiteral("*.xlsx")), Qt::CaseInsensitive);
}
