#include "ui/Construtores.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* Rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

QLineEdit* CampoData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QComboBox* ListaFixa(QWidget* pai, const char* nome, const QStringList& itens, bool editavel) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

QHBoxLayout* LinhaOkSair(QWidget* pai, QPushButton*& ok, QPushButton*& sair) {
    auto* linha = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Ok"), pai);
    sair = new QPushButton(QStringLiteral("Sai&r"), pai);
    for (QPushButton* b : {ok, sair}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    return linha;
}
