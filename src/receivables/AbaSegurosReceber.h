#pragma once
// The "Consulta Seguros" tab of the receivables screen: the policy search (by proposal, name or
// policy) whose chosen row fills the search tab's document or policy filter. It builds its widgets into
// the screen's fields (TFrmReceber's members).

#include "ui/DeclaracoesTela.h"

#include <QWidget>

class TFrmReceber;

class AbaSegurosReceber : public QWidget {
    Q_OBJECT
public:
    explicit AbaSegurosReceber(TFrmReceber& f);
    // The field rules of the tab.
    void instalaConvencoes(FiltroConvencoes* conv);

    ModeloRegistro* seguros() const { return m_seguros; }
    // Leaving "Pesquisar"; a double click on the grid.
    void pesquisaSeguros();
    void escolheSeguro();

private:
    TFrmReceber& m_f;
    ModeloRegistro* m_seguros = nullptr;
};
