#pragma once
#include "production/pme/core/RelatoriosPme.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class PlanilhaListagem;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The printed sales maps: analytic (one line per proposal, rows of MontaConsulta) and synthetic.
Relatorio::Linhas LinhasMapaAnalitico(const ConsultaPme& c);
Relatorio::Definicao DefinicaoMapaAnalitico(const QString& titulo);
Relatorio::Definicao DefinicaoMapaSintetico(const MapaSintetico& m);
// The analytic rows written into the listing (from sheet row 7).
void PreencheListagemMapa(PlanilhaListagem& lista, const Relatorio::Linhas& linhas);

// "Relatório - Plano de Saúde Empresarial": the sales map of the company health-plan proposals.
class TFrmPlanoSaudeEmpRel : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoSaudeEmpRel(QWidget* parent, ContextoSessao& ctx);

    // The filters as they stand (after the checks of "Visualizar").
    FiltrosMapaPme filtros() const;
    // "Visualizar": the analytic map, its listing ("Excel") or the synthetic map.
    void visualizar();
    // Copies the listed proposals into the second database after "Confirma Processamento?" (no control
    // of the screen invokes it).
    void importarLS();

    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr, *cbfilial = nullptr, *cbstatus = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr, *meefetivacaoini = nullptr,
              *meefetivacaofin = nullptr;
    QRadioButton *rbanalitico = nullptr, *rbsintetico = nullptr;
    QCheckBox* chexcel = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;
    QProgressBar* Gauge1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};
