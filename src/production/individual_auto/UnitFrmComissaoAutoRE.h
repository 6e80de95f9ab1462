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

// The auto-line commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoAutoRE(const QString& titulo);

// "Relatório de Comissão Auto/RE/Consórcio/Vidas": refreshes the producer's first-installment rate of
// every listed policy, then previews each policy's commission split.
class TFrmComissaoAutoRE : public QDialog {
    Q_OBJECT
public:
    TFrmComissaoAutoRE(QWidget* parent, ContextoSessao& ctx);

    // "Visualizar".
    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QRadioButton *rbAuto = nullptr, *rbRE = nullptr, *rbConsorcio = nullptr, *rbVidas = nullptr;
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
