#include "ui/Construtores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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
