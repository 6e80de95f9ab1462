#pragma once
// The printed layouts of the company health-plan report screens (commission, campaign, month/year,
// delinquency, ABC curve, lives per insurer): each report's rows from the core's computed result and its
// bands, apart from the screens so that tests lay them out without a window.
#include "production/pme/core/RelatoriosPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDateTime>

// "Relatório de Comissão - Plano de Saúde Empresarial": its rows read as its pages need them.
Relatorio::Documento DocumentoComissaoPme(const ComissaoPme& r,
                                          const QDateTime& momento = QDateTime::currentDateTime());
Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r);

// The commission of a campaign.
Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r);
Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r);

// The production of each month of a range.
Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r);
Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r);

// The delinquency report, its rows read as its pages need them.
Relatorio::Documento DocumentoInadimplentesPme(const InadimplenciaPme& r,
                                               const QDateTime& momento = QDateTime::currentDateTime());
Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo);

// The ABC curve.
Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r);
Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r);

// The lives per insurer (its rows come ready from the core).
Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r);
