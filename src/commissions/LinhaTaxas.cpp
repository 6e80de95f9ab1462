#include "commissions/LinhaTaxas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QList<QLineEdit*> LinhaTaxasComissao(QWidget* pai, QGridLayout* grade, const QStringList& rotulos) {
    QList<QLineEdit*> campos;
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("edcom%1").arg(i + 1));
        e->setAlignment(Qt::AlignRight);
        grade->addWidget(new QLabel(rotulos.at(i), pai), 0, i);
        grade->addWidget(e, 1, i);
        campos << e;
    }
    return campos;
}
