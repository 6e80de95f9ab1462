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
// The report over the listing's rows (the consulta's `emLotes`), read as its pages need them, with
// each row's split by the parameters read at the listing's moment.
Relatorio::Documento DocumentoComissaoInd(const QString& titulo, std::shared_ptr<const LinhasEmLotes> linhas,
                                          const QDateTime& momento = QDateTime::currentDateTime());
