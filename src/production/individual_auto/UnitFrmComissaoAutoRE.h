#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

class QRadioButton;

// The auto-line commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoAutoRE(const QString& titulo);

// "Relatório de Comissão Auto/RE/Consórcio/Vidas": refreshes the producer's first-installment rate of
// every listed policy, then previews each policy's commission split.
class TFrmComissaoAutoRE : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmComissaoAutoRE(QWidget* parent, ContextoSessao& ctx);

    void visualizar() override;

    QRadioButton *rbAuto = nullptr, *rbRE = nullptr, *rbConsorcio = nullptr, *rbVidas = nullptr;
};
