#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

#include <QDateTime>

// "Relatório Produção/Confirmação": the commission installments 1 to 6 the insurers paid in a period,
// per seller.
class TFrmProducaoConfRel : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx);

    QRadioButton *rbgeral = nullptr, *rbABC = nullptr;
};

// The report's layout for its rows, analytic or synthetic.
Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico);
// The report of a run of ConsultaProducaoConf: the analytic one over its rows read as its pages need
// them, the ranking over its rows.
Relatorio::Documento DocumentoProducaoConf(const RelatoriosComissao::Consulta& c, bool analitico,
                                           const QDateTime& momento = QDateTime::currentDateTime());
// The analytic one over the listing of the consulta's `emLotes`.
Relatorio::Documento DocumentoProducaoConfAnalitico(const QString& titulo,
                                                    std::shared_ptr<const LinhasEmLotes> linhas,
                                                    const QDateTime& momento = QDateTime::currentDateTime());
