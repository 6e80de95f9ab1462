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
// The report over the listing's rows, read as its pages need them, with each row's split.
Relatorio::Documento DocumentoComissaoAutoRE(const RelatoriosComissao::Consulta& c,
                                             const RelatoriosComissao::Parametros& p,
                                             const QDateTime& momento = QDateTime::currentDateTime());
