#pragma once
// The filter shape of the report screens: a period of two masked dates ("99/99/9999") and registry
// lists typed by name. Installed on a report form, it
//   - fills the lists (FormShow: every time the form is shown; the branch list with the user's
//     branches, the others from their registry, sorted, upper case);
//   - checks the dates on leaving them ("Data Inválida!"; the end date before the start date gives
//     "Data inferior à data inicial de pesquisa!!", empties both and goes back to the start date);
//   - refuses on leaving a list a text that names no row (its "não Cadastrada!" message);
//   - at "Visualizar" (confere) checks all of that again, an empty date first ("Preencha o Período!"
//     unless the screen gives another text), and resolves each list text to its code.
//
//   m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
//   m_filtro->periodo(meproducaoini, meproducaofin);
//   cbseguradora = m_filtro->lista(ListaCadastro::Tipo::Seguradora, "cbseguradora");
//   ...
//   void visualizar() { if (!m_filtro->confere()) return; ... m_filtro->codigo(cbseguradora) ... }

#include "registries/core/ListaCadastro.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class FiltroConvencoes;
class QComboBox;
class QLineEdit;
class QWidget;

class FiltroRelatorio : public QObject {
    Q_OBJECT
public:
    FiltroRelatorio(QWidget* form, FiltroConvencoes* conv, const QString& usuario);

    // A period's fields (the mask and the exit checks are installed on them). A screen may have
    // several; an optional one may stay empty (a date alone is checked, the period then filters
    // nothing).
    void periodo(QLineEdit* inicio, QLineEdit* fim, bool obrigatorio = true);
    // A new list of `tipo` named `nomeObjeto` (editable, upper case, empty); with `saida`, leaving it
    // checks its text. confere() checks every list.
    QComboBox* lista(ListaCadastro::Tipo tipo, const QString& nomeObjeto, QWidget* pai = nullptr,
                     bool saida = true);
    // Fills every list again (the branch list: the user's branches, in trade-name order). With
    // `primeiraFilial` the branch field shows the user's first branch (empty without branches).
    void carrega(bool primeiraFilial = false);

    // The checks of "Visualizar", in screen order: the periods (a required one with an empty date:
    // `mensagemVazio`, information icon, focus on the start date; a filled date that is no date:
    // "Data Inválida!"; an end before its start: "Data inferior à data inicial de pesquisa!!", both
    // emptied), then every list. False when something was refused (the message
    // was shown and the focus put on the field).
    bool confere(const QString& mensagemVazio = QStringLiteral("Preencha o Período!"));
    // Only the lists (screens whose period is checked otherwise).
    bool confereListas();

    // After confere(): the dates and a list's code (nothing when the list is empty). inicio() and fim()
    // are those of the first period; data() those of any date field (invalid when empty).
    static QDate data(const QLineEdit* campo);
    QDate inicio() const;
    QDate fim() const;
    QString textoInicio() const;
    QString textoFim() const;
    std::optional<int> codigo(QComboBox* lista) const;
    static QString texto(const QComboBox* lista);

private:
    struct Lista {
        QPointer<QComboBox> combo;
        ListaCadastro::Tipo tipo;
    };
    bool confereLista(const Lista& l, bool mostra);
    const Lista* achaLista(const QComboBox* combo) const;

    QPointer<QWidget> m_form;
    FiltroConvencoes* m_conv;
    QString m_usuario;
    struct Periodo {
        QPointer<QLineEdit> inicio, fim;
        bool obrigatorio = true;
    };
    QList<Periodo> m_periodos;
    QList<Lista> m_listas;
};
