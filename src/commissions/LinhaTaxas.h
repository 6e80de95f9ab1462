#pragma once
// What the commission schedules share (TFrmComPersonal, TFrmComSeguradoraCorretora): the row of the
// eight commission rates, and the screen both stand on.

#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QList>
#include <QStringList>

// The fields "edcom1" .. "edcom8", right-aligned, each under its caption of `rotulos` in rows 0 and 1 of
// `grade`, in that order.
QList<QLineEdit*> LinhaTaxasComissao(QWidget* pai, QGridLayout* grade, const QStringList& rotulos);

// A schedule's screen: the branch and insurer lists, the eight rates and the grid "DBGrid1" (the screen
// makes them in its own Tab order). The first time it shows, carrega() fills the lists and opens the
// grid (an error is shown and the screen stays open), then the branch gets the focus.
class FormTaxasComissao : public QDialog {
    Q_OBJECT
public:
    QComboBox* cbfilial = nullptr;
    QComboBox* cbseguradora = nullptr;
    QList<QLineEdit*> edcom; // edcom1 .. edcom8
    QTableView* DBGrid1 = nullptr;

protected:
    FormTaxasComissao(QWidget* pai, ContextoSessao& contexto, const char* nome, const QString& titulo);
    void showEvent(QShowEvent* e) override;
    virtual void carrega() = 0;

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;

private:
    bool m_exibido = false;
};
