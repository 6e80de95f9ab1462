#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

class QRadioButton;

// The individual commission report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo);

// "Relatório de Comissão Individual/Adesão": each proposal's commissionable value split into producer,
// tax, general manager and brokerage.
class TFrmComissaoInd : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx);

    void visualizar() override;

    QRadioButton *rbindividual = nullptr, *rbadesao = nullptr;
};
