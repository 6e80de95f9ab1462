#pragma once
#include "production/pme/TelaRelatorioPme.h"
#include "production/pme/core/RelatoriosPme.h"
#include "reports/Relatorio.h"

#include "ui/DeclaracoesTela.h"
#include <QDateTime>

// The printed sales maps: analytic (one line per proposal, its rows read as its pages need them, with
// the accommodation's text in "acomodacaotexto" and the telephone as a telephone in "telefone") and
// synthetic.
Relatorio::Documento DocumentoMapaAnalitico(const MapaAnaliticoPme& m,
                                            const QDateTime& momento = QDateTime::currentDateTime());
Relatorio::Definicao DefinicaoMapaAnalitico(const QString& titulo);
Relatorio::Definicao DefinicaoMapaSintetico(const MapaSintetico& m);
// The analytic rows written into the listing (from sheet row 7).
void PreencheListagemMapa(PlanilhaListagem& lista, const LinhasEmLotes& linhas);

// "Relatório - Plano de Saúde Empresarial": the sales map of the company health-plan proposals.
class TFrmPlanoSaudeEmpRel : public TelaRelatorioPme {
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

    QComboBox *cbvendedor = nullptr, *cbstatus = nullptr;
    QLineEdit *meefetivacaoini = nullptr, *meefetivacaofin = nullptr;
    QRadioButton *rbanalitico = nullptr, *rbsintetico = nullptr;
    QCheckBox* chexcel = nullptr;
    QProgressBar* Gauge1 = nullptr;
};
