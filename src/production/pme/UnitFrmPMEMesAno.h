#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

class QLineEdit;

Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r);
Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r);

// "Relatório de Produção PME (Mês/Ano)": the lives and commissioned value of the company proposals of each
// month of a range.
class TFrmPMEMesAno : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmPMEMesAno(QWidget* parent, ContextoSessao& ctx);
    void visualizar() override;

    QLineEdit *meinicio = nullptr, *mefinal = nullptr;
    QComboBox *cbvendedor = nullptr, *cbstatus = nullptr;
};
