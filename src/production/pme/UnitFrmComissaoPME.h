#pragma once
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;

// The printed commission report.
Relatorio::Linhas LinhasComissaoPme(const ComissaoPme& r);
Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r);

// "Relatório de Comissão - Plano de Saúde Empresarial": the PME proposals of a production period with
// the split of each commissioned value.
class TFrmComissaoPME : public QDialog {
    Q_OBJECT
public:
    TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx);
    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
