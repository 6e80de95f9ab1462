#pragma once
#include "production/individual_auto/FormRelatorioVendas.h"
#include "ui/DeclaracoesTela.h"

// "Relatório - Seguros Auto/RE": the policies of one auto-line line of business (analytic, into the
// "base.xlsx" listing, or synthetic per insurer).
class TFrmSegurosAutoRel : public FormRelatorioVendas {
    Q_OBJECT
public:
    TFrmSegurosAutoRel(QWidget* parent, ContextoSessao& ctx);

    void visualizar() override;
    FiltroSegurosAuto filtro() const;

    QRadioButton *rbAUTO = nullptr, *rbRE = nullptr, *rbConsorcio = nullptr, *rbVidas = nullptr;
    QComboBox* cbproduto = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
