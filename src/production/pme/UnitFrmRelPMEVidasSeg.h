#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r);

// "Relatório de Vidas por Seguradora PME": per insurer, each producer's lives and installment values.
class TFrmRelPMEVidasSeg : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx);
    void visualizar() override;

    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
};
