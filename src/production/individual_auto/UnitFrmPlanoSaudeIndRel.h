#pragma once
#include "production/individual_auto/FormRelatorioVendas.h"
#include "ui/DeclaracoesTela.h"

// "Relatório - Plano de Saúde - Individual/Adesão": the sales map of the individual or adhesion
// proposals (analytic, into the "adesao.xlsx" listing, or synthetic per insurer).
class TFrmPlanoSaudeIndRel : public FormRelatorioVendas {
    Q_OBJECT
public:
    TFrmPlanoSaudeIndRel(QWidget* parent, ContextoSessao& ctx);

    void visualizar() override;
    // The filters as they stand (after the checks).
    FiltroMapaVendas filtro() const;

    QComboBox *cbadministradora = nullptr, *cbentidade = nullptr;
    QLineEdit *mecadastroini = nullptr, *mecadastrofin = nullptr;
    QRadioButton *rbindividual = nullptr, *rbadesao = nullptr, *rbgeral = nullptr, *rbboleto = nullptr,
                 *rbcartao = nullptr, *rbproducao = nullptr, *rbnome = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
