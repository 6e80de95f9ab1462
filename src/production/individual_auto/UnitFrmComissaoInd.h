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

// The individual commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo);

// "Relatório de Comissão Individual/Adesão": each proposal's commissionable value split into producer,
// tax, general manager and brokerage.
class TFrmComissaoInd : public QDialog {
    Q_OBJECT
public:
    TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx);

    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QRadioButton *rbindividual = nullptr, *rbadesao = nullptr;
    QComboBox* cbfilial = nullptr;
    QComboBox* cbseguradora = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};
