#include "ui/Construtores.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* Rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

QLineEdit* CampoTexto(QWidget* pai, const char* nome, int tamanho, const QString& mascara) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    else if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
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

QHBoxLayout* LinhaOkSair(QWidget* pai, QPushButton*& ok, QPushButton*& sair, const char* textoOk,
                         const char* textoSair) {
    auto* linha = new QHBoxLayout;
    ok = new QPushButton(QString::fromUtf8(textoOk), pai);
    sair = new QPushButton(QString::fromUtf8(textoSair), pai);
    // Enter moves between the fields: neither button takes it.
    ok->setAutoDefault(false);
    sair->setAutoDefault(false);
    linha->addWidget(ok);
    linha->addWidget(sair);
    return linha;
}
