#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

class QLineEdit;

// The printed commission report.
Relatorio::Linhas LinhasComissaoPme(const ComissaoPme& r);
Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r);

// "Relatório de Comissão - Plano de Saúde Empresarial": the PME proposals of a production period with
// the split of each commissioned value.
class TFrmComissaoPME : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx);
    void visualizar() override;

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
};
