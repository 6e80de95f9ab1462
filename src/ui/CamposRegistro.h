#pragma once
// The data fields of a registry form bound to the columns of its table, listed once: Preenche (a row
// into the fields), Limpa, and the fields read back as a row (for the core's record of the row).
//
//   m_campos.textos({{"nome", ednome}, {"endereco", EdEndereco}})
//       .digitos({{"cep", mecep}})      // masked: read back as its digits
//       .datas({{"dtnasc", medtnasc}})  // "dd/MM/yyyy"; read back as a date
//       .combos({{"estado", cbestado}})
//       .memo("obs", Memo1);
//   m_campos.preenche(modelo->record(linha));  m_campos.limpa();  DadosXDoRegistro(m_campos.registro());

#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class CamposRegistro {
public:
    template <class W> using Lista = std::initializer_list<std::pair<const char*, W*>>;

    CamposRegistro& textos(Lista<QLineEdit> campos);
    CamposRegistro& digitos(Lista<QLineEdit> campos);
    CamposRegistro& datas(Lista<QLineEdit> campos);
    CamposRegistro& combos(Lista<QComboBox> campos);
    CamposRegistro& memo(const char* coluna, QPlainTextEdit* campo);

    // Each field from its column of `linha` (a column the row lacks leaves its field as it is).
    void preenche(const QSqlRecord& linha) const;
    // Every field emptied.
    void limpa() const;
    // The fields as a row: text, digits, date (null when the text holds none) or the combo's text.
    QSqlRecord registro() const;

private:
    enum class Tipo { Texto, Digitos, Data, Combo, Memo };
    struct Campo {
        QString coluna;
        Tipo tipo;
        QPointer<QWidget> campo;
    };
    template <class W> CamposRegistro& adiciona(Lista<W> campos, Tipo tipo);

    QList<Campo> m_campos;
};
