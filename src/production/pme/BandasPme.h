#pragma once
// The printed layouts of the company health-plan report screens (commission, campaign, month/year,
// delinquency, ABC curve, lives per insurer): each report's rows from the core's computed result and its
// bands, apart from the screens so that tests lay them out without a window.
#include "production/pme/core/RelatoriosPme.h"
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QVariantList>
#include <optional>

class QWidget;

// The rows of a built statement (`sql` with its `valores`), counted before they are read: more rows than
// a report holds throw std::length_error(`erro`).
Relatorio::Linhas LinhasQueCabemPme(const QString& sql, const QVariantList& valores, const char* erro);
// The same for a screen: more rows than a report holds show the report layer's size warning over `tela`
// and give nothing.
std::optional<Relatorio::Linhas> LinhasParaTelaPme(const QString& sql, const QVariantList& valores,
                                                   QWidget* tela);

// "Relatório de Comissão - Plano de Saúde Empresarial".
Relatorio::Linhas LinhasComissaoPme(const ComissaoPme& r);
Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r);

// The commission of a campaign.
Relatorio::Linhas LinhasCampanhaPme(const CampanhaPme& r);
Relatorio::Definicao DefinicaoCampanhaPme(const CampanhaPme& r);

// The production of each month of a range.
Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r);
Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r);

// The delinquency report over the rows of ConsultaInadimplentesPme.
Relatorio::Linhas LinhasInadimplentesPme(const ConsultaInadimplenciaPme& c);
Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo);

// The ABC curve.
Relatorio::Linhas LinhasCurvaPme(const CurvaPme& r);
Relatorio::Definicao DefinicaoCurvaPme(const CurvaPme& r);

// The lives per insurer (its rows come ready from the core).
Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r);
