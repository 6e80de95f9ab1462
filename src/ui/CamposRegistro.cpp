/*
 * Binds form widgets to record columns by kind, so one list drives filling the widgets from a row,
 * clearing them, and building a record from them. The builder methods append to the list in call
 * order and return the object for chaining; preenche, limpa and registro walk that list and skip
 * widgets that have been destroyed.
 */
#include "ui/CamposRegistro.h"

#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

// Each pair is a column name and its widget; the name is stored as Latin-1 text. A column added
// twice gets two entries, so preenche sets both widgets.
template <class W> CamposRegistro& CamposRegistro::adiciona(Lista<W> campos, Tipo tipo) {
    for (const auto& c : campos)
        m_campos.append({QLatin1String(c.first), tipo, c.second});
    return *this;
}

CamposRegistro& CamposRegistro::textos(Lista<QLineEdit> campos) {
    return adiciona(campos, Tipo::Texto);
}

CamposRegistro& CamposRegistro::digitos(Lista<QLineEdit> campos) {
    return adiciona(campos, Tipo::Digitos);
}

CamposRegistro& CamposRegistro::datas(Lista<QLineEdit> campos) {
    return adiciona(campos, Tipo::Data);
}

CamposRegistro& CamposRegistro::combos(Lista<QComboBox> campos) {
    return adiciona(campos, Tipo::Combo);
}

CamposRegistro& CamposRegistro::memo(const char* coluna, QPlainTextEdit* campo) {
    return adiciona<QPlainTextEdit>({{coluna, campo}}, Tipo::Memo);
}

void CamposRegistro::preenche(const QSqlRecord& linha) const {
    for (const Campo& c : m_campos) {
        // A destroyed widget, or a column the row does not have, is skipped, and the widget keeps
        // whatever it held.
        if (!c.campo || linha.indexOf(c.coluna) < 0)
            continue;
        const QVariant v = linha.value(c.coluna);
        switch (c.tipo) {
        case Tipo::Texto:
        case Tipo::Digitos:
            static_cast<QLineEdit*>(c.campo.data())->setText(v.toString());
            break;
        case Tipo::Data:
            // Dates go through Sql::data and DataParaTexto; registro reads the text back with
            // TextoParaData.
            static_cast<QLineEdit*>(c.campo.data())->setText(DataParaTexto(Sql::data(v)));
            break;
        case Tipo::Combo:
            // A combo receives the value as its edit text rather than by selecting a matching
            // item.
            static_cast<QComboBox*>(c.campo.data())->setEditText(v.toString());
            break;
        case Tipo::Memo:
            static_cast<QPlainTextEdit*>(c.campo.data())->setPlainText(v.toString());
            break;
        }
    }
}

void CamposRegistro::limpa() const {
    for (const Campo& c : m_campos) {
        if (!c.campo)
            continue;
        if (c.tipo == Tipo::Combo)
            static_cast<QComboBox*>(c.campo.data())->setEditText(QString());
        else if (c.tipo == Tipo::Memo)
            static_cast<QPlainTextEdit*>(c.campo.data())->clear();
        else
            static_cast<QLineEdit*>(c.campo.data())->clear();
    }
}

QSqlRecord CamposRegistro::registro() const {
    QSqlRecord r;
    for (const Campo& c : m_campos) {
        if (!c.campo)
            continue;
        QVariant v;
        switch (c.tipo) {
        case Tipo::Texto:
            v = static_cast<QLineEdit*>(c.campo.data())->text();
            break;
        case Tipo::Digitos:
            // A Digitos field contributes what Digitos returns for the typed text, not the text as
            // typed.
            v = Digitos(static_cast<QLineEdit*>(c.campo.data())->text());
            break;
        case Tipo::Data: {
            const QDate d = TextoParaData(static_cast<QLineEdit*>(c.campo.data())->text());
            // Text that does not parse as a date becomes a null QVariant rather than an invalid
            // QDate.
            v = d.isValid() ? QVariant(d) : QVariant();
            break;
        }
        case Tipo::Combo:
            v = static_cast<QComboBox*>(c.campo.data())->currentText();
            break;
        case Tipo::Memo:
            v = static_cast<QPlainTextEdit*>(c.campo.data())->toPlainText();
            break;
        }
        // Columns are added in list order, minus destroyed widgets, so the record's field order
        // follows the builder calls.
        AcrescentaColuna(r, c.coluna, v);
    }
    return r;
}
