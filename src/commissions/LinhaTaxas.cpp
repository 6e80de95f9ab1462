/*
 * Lays out the eight commission-rate boxes and sets up the rate screens' dialog, which loads its
 * data once, on its first show.
 */
#include "commissions/LinhaTaxas.h"

#include "ui/ErrosSlot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QList<QLineEdit*> LinhaTaxasComissao(QWidget* pai, QGridLayout* grade, const QStringList& rotulos) {
    QList<QLineEdit*> campos;
    // `rotulos` must hold at least eight captions; the captions go on row 0 and the boxes
    // "edcom1".."edcom8" on row 1.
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

FormTaxasComissao::FormTaxasComissao(QWidget* pai, ContextoSessao& contexto, const char* nome,
                                     const QString& titulo)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
}

void FormTaxasComissao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Later shows skip the load; `cbfilial` must already be set by the screen, since it is focused
    // here.
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] { carrega(); });
    cbfilial->setFocus();
}
