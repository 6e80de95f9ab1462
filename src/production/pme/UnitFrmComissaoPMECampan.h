#pragma once
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;

Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r);
Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r);

// "Relatório de Comissão - Plano de Saúde Empresarial (Campanha)": each producer's proposals, lives and
// campaign amount for one insurer and a production period.
class TFrmComissaoPMECampan : public QDialog {
    Q_OBJECT
public:
    TFrmComissaoPMECampan(QWidget* parent, ContextoSessao& ctx);
    void visualizar();

    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr, *cbstatus = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
