#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

class QRadioButton;

// The production/confirmation report's layouts (A4 portrait): the ranking or the analytic list.
Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico);

// "Relatório Produção/Confirmação": the commission installments 1 to 6 the insurers paid in a period,
// per seller.
class TFrmProducaoConfRel : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx);

    void visualizar() override;

    QRadioButton *rbgeral = nullptr, *rbABC = nullptr;
};
