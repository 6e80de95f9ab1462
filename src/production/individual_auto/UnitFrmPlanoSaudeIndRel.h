#pragma once
#include "production/individual_auto/core/RelatoriosVendas.h"

#include <QDialog>

class ContextoSessao;
class FiltroConvencoes;
class FiltroRelatorio;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Relatório - Plano de Saúde - Individual/Adesão": the sales map of the individual or adhesion
// proposals (analytic, into the "adesao.xlsx" listing, or synthetic per insurer).
class TFrmPlanoSaudeIndRel : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoSaudeIndRel(QWidget* parent, ContextoSessao& ctx);

    // "Visualizar": checks the filters and builds the chosen output.
    void visualizar();
    // The filters as they stand (after the checks).
    FiltroMapaVendas filtro() const;

    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr, *cbadministradora = nullptr,
              *cbentidade = nullptr, *cbfilial = nullptr, *cbstatus = nullptr;
    QLineEdit *mecadastroini = nullptr, *mecadastrofin = nullptr, *meproducaoini = nullptr,
              *meproducaofin = nullptr, *meefetivacaoini = nullptr, *meefetivacaofin = nullptr;
    QRadioButton *rbanalitico = nullptr, *rbsintetico = nullptr, *rbindividual = nullptr, *rbadesao = nullptr,
                 *rbgeral = nullptr, *rbboleto = nullptr, *rbcartao = nullptr, *rbproducao = nullptr,
                 *rbnome = nullptr;
    QCheckBox* chexcel = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool confereEntidade(bool mostra);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    FiltroRelatorio* m_filtro = nullptr;
};
