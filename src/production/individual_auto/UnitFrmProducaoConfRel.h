#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

// "Relatório Produção/Confirmação": the commission installments 1 to 6 the insurers paid in a period,
// per seller.
class TFrmProducaoConfRel : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx);

    QRadioButton *rbgeral = nullptr, *rbABC = nullptr;
};

// The report's layout for its rows, analytic or synthetic.
Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico);
