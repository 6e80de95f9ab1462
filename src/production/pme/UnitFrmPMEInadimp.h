#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

class QLineEdit;

// The printed delinquency report over the rows of ConsultaInadimplentesPme.
Relatorio::Linhas LinhasInadimplentesPme(const ConsultaInadimplenciaPme& c);
Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo);

// "Relatório - Inadimplência PME": the overdue unpaid commission installments of company proposals.
class TFrmPMEInadimp : public TelaRelatorioPme {
    Q_OBJECT
public:
    TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx);
    void visualizar() override;

    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;
    QComboBox* cbvendedor = nullptr;
};
