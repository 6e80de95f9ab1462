#pragma once
#include "production/individual_auto/core/RelatoriosComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroConvencoes;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The production/confirmation report's layouts (A4 portrait): the ranking or the analytic list.
Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico);

// "Relatório Produção/Confirmação": the commission installments 1 to 6 the insurers paid in a period,
// per seller.
class TFrmProducaoConfRel : public QDialog {
    Q_OBJECT
public:
    TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx);

    void visualizar();

    QComboBox* cbseguradora = nullptr;
    QComboBox* cbfilial = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QRadioButton *rbgeral = nullptr, *rbABC = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};
