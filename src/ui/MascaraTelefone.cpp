#include "ui/MascaraTelefone.h"

#include "routines/Documentos.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>

namespace {

const char* const kMascaraFoneLivre = "(99)#9999-9999;_"; // 10 or 11 digits

class AjusteMascaraTelefone : public QObject {
public:
    explicit AjusteMascaraTelefone(QLineEdit* campo) : QObject(campo), m_campo(campo) {
        campo->installEventFilter(this);
        QObject::connect(campo, &QLineEdit::textChanged, this, [this] {
            if (!m_campo->hasFocus())
                ajusta(false);
        });
        ajusta(false);
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Seen before the edit's own handling: a focus by Tab still selects the whole text after it.
        if (obj == m_campo && ev->type() == QEvent::FocusIn)
            ajusta(true);
        else if (obj == m_campo && ev->type() == QEvent::FocusOut)
            ajusta(false);
        return false;
    }

private:
    void ajusta(bool editando) {
        if (m_ajustando)
            return;
        m_ajustando = true;
        const QString digitos = Digitos(m_campo->text());
        if (digitos.size() == 10 && editando) {
            // Under the mask that takes either length, a blank keeps the ninth digit's place empty.
            poeMascara(QLatin1String(kMascaraFoneLivre));
            m_campo->setText(digitos.left(2) + QLatin1Char('_') + digitos.mid(2));
        } else if (digitos.size() == 10) {
            // Shown as text, under no mask: a mask of ten places would cut the eleventh digit of the next
            // number the program puts in the field (another row shown).
            poeMascara(QString());
            m_campo->setText(FormataTelefone(digitos));
        } else if (poeMascara(QLatin1String(kMascaraFoneLivre))) {
            m_campo->setText(digitos);
        } // any other number stays as the mask that takes either length shows it
        m_ajustando = false;
    }

    // True when the mask changed.
    bool poeMascara(const QString& mascara) {
        if (mascara == m_mascara)
            return false;
        m_campo->setInputMask(mascara);
        m_mascara = mascara;
        return true;
    }

    QLineEdit* m_campo;
    QString m_mascara;
    bool m_ajustando = false;
};

} // namespace

void MascaraTelefone(QLineEdit* campo) {
    new AjusteMascaraTelefone(campo);
}
