#include "commissions/PesquisaPropostas.h"

#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

QLineEdit* CampoComissao(QWidget* pai, const char* nome, bool direita) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (direita)
        e->setAlignment(Qt::AlignRight);
    return e;
}

void MontaPesquisaPropostas(QWidget* form, QVBoxLayout* raiz, const QString& valor, const QString& ultima,
                            const PesquisaPropostas& p) {
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), form);
    auto* lo = new QHBoxLayout(opcao);
    const auto radio = [opcao, lo](const char* nome, const char* texto) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), opcao);
        r->setObjectName(QLatin1String(nome));
        lo->addWidget(r);
        return r;
    };
    p.proposta = radio("rbProposta", "Proposta");
    p.nome = radio("rbnome", "Nome");
    p.apolice = radio("rbapolice", "Apólice");
    p.nome->setChecked(true);
    auto* lp = new QHBoxLayout;
    lp->addWidget(opcao);
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), form));
    p.pesquisa = CampoComissao(form, "edpesquisa", false);
    Maiusculas(p.pesquisa);
    lp->addWidget(p.pesquisa);
    raiz->addLayout(lp);

    p.grade = new QTableWidget(0, 12, form);
    p.grade->setObjectName(QStringLiteral("DBGrid1"));
    p.grade->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("Nome Segurado"), QStringLiteral("Proposta"), QStringLiteral("Apólice"),
                    QStringLiteral("Vendedor(a)"), QStringLiteral("Seguradora"), QStringLiteral("Produto"),
                    valor, QStringLiteral("Com. 1ª"), QStringLiteral("Com. 2ª"), QStringLiteral("Com. 3ª"),
                    QStringLiteral("Com. 4ª"), ultima});
    p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AjustaColunas(p.grade);
    p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grade->setSelectionMode(QAbstractItemView::SingleSelection);
}

OpcaoPesquisaComissao OpcaoPesquisaPropostas(const QRadioButton* proposta, const QRadioButton* apolice) {
    return proposta->isChecked()  ? OpcaoPesquisaComissao::Proposta
           : apolice->isChecked() ? OpcaoPesquisaComissao::Apolice
                                  : OpcaoPesquisaComissao::Nome;
}
