#pragma once
#include "production/individual_auto/FormRelatorioComissao.h"

#include <QDateTime>

// "Relatório de Comissão Individual/Adesão": each proposal's commissionable value split into producer,
// tax, general manager and brokerage.
class TFrmComissaoInd : public FormRelatorioComissao {
    Q_OBJECT
public:
    TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx);
};

// The report's layout for its rows.
Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo);
// The report over the listing's rows, read as its pages need them, with each row's split.
Relatorio::Documento DocumentoComissaoInd(const RelatoriosComissao::Consulta& c,
                                          const RelatoriosComissao::Parametros& p,
                                          const QDateTime& momento = QDateTime::currentDateTime());
