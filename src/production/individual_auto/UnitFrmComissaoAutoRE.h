#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

#include <QDateTime>

// "Relatório de Comissão Auto/RE/Consórcio/Vidas": refreshes the producer's first-installment rate of
// every listed policy, then previews each policy's commission split.
class TFrmComissaoAutoRE : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmComissaoAutoRE(QWidget* parent, ContextoSessao& ctx);
};

// The report's layout (A4 landscape) for its rows.
Relatorio::Definicao DefinicaoComissaoAutoRE(const QString& titulo);
// The report over the listing's rows (the consulta's `emLotes`), read as its pages need them, with
// each row's split by the parameters read at the listing's moment.
Relatorio::Documento DocumentoComissaoAutoRE(const QString& titulo,
                                             std::shared_ptr<const LinhasEmLotes> linhas,
                                             const QDateTime& momento = QDateTime::currentDateTime());
