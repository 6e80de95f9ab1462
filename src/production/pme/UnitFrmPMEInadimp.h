#pragma once
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;

// The printed delinquency report over the rows of ConsultaInadimplentesPme.
Relatorio::Linhas LinhasInadimplentesPme(const ConsultaInadimplenciaPme& c);
Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo);

// "Relatório - Inadimplência PME": the overdue unpaid commission installments of company proposals.
class TFrmPMEInadimp : public QDialog {
    Q_OBJECT
public:
    TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx);
    void visualizar();

    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr, *cbvendedor = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
