#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

// "Relatório de Comissão Individual/Adesão": each proposal's commissionable value split into producer,
// tax, general manager and brokerage.
class TFrmComissaoInd : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx);
};

// The report's layout for its rows.
Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo);
