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

// "Relatório - Seguros Auto/RE": the policies of one auto-line line of business (analytic, into the
// "base.xlsx" listing, or synthetic per insurer).
class TFrmSegurosAutoRel : public QDialog {
    Q_OBJECT
public:
    TFrmSegurosAutoRel(QWidget* parent, ContextoSessao& ctx);

    void visualizar();
    FiltroSegurosAuto filtro() const;

    QRadioButton *rbAUTO = nullptr, *rbRE = nullptr, *rbConsorcio = nullptr, *rbVidas = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr, *meefetivacaoini = nullptr,
              *meefetivacaofin = nullptr;
    QComboBox *cbstatus = nullptr, *cbseguradora = nullptr, *cbproduto = nullptr, *cbfilial = nullptr,
              *cbvendedor = nullptr;
    QRadioButton *rbanalitico = nullptr, *rbsintetico = nullptr;
    QCheckBox* chexcel = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool confereProduto(bool mostra);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    FiltroRelatorio* m_filtro = nullptr;
};
