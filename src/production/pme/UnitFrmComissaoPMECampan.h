#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

class QLineEdit;

Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r);
Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r);

// "Relatório de Comissão - Plano de Saúde Empresarial (Campanha)": each producer's proposals, lives and
// campaign amount for one insurer and a production period.
class TFrmComissaoPMECampan : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmComissaoPMECampan(QWidget* parent, ContextoSessao& ctx);
    void visualizar() override;

    QComboBox* cbstatus = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
};
