#pragma once
// The "&Consulta" tab of the payables screen: the filters (P_filtros), the totals, the grid DBGrid1 over
// DocPagarGeral, the listings and the payment authorization. It builds its widgets into the screen's
// fields (TFrmPagar's members) and runs the tab's commands.

#include "payables/core/PesquisaPagar.h"

#include <QWidget>

class TFrmPagar;

class AbaConsultaPagar : public QWidget {
    Q_OBJECT
public:
    explicit AbaConsultaPagar(TFrmPagar& f);

    // "Con&sultar", "Re&latório", "Autorização", F5 on the grid.
    void consultar();
    void relatorio();
    void autorizacao();
    void autoriza();
    OpcaoPagar opcao() const;
    FiltrosPagar filtros() const;
    // Exit rules of the payee and the account filters.
    bool saiFornecedorI();
    bool saiContaGerencial();

private:
    TFrmPagar& m_f;
};
