#pragma once
// What the production reports (the ABC curve of one line, the general production) share on their
// screens: the period with the choice of its date, and the filters read back from the strip.
#include "production/individual_auto/core/RelatoriosProducao.h"
#include "ui/DeclaracoesTela.h"

// The period "Período" in one column (meproducaoini, meproducaofin) and beside it the box `titulo` of
// its date: "Produção" (rb1, chosen) or "Efetivação" (rb2).
void PeriodoDaProducao(FaixaFiltro& faixa, QWidget* form, const char* titulo, QLineEdit*& inicio,
                       QLineEdit*& fim, QRadioButton*& producao, QRadioButton*& efetivacao);

// After FiltroRelatorio::confere(): the period and its date, the user, the insurer, branch, channel
// and origin as chosen.
FiltrosProducao FiltrosDaProducao(const FiltroRelatorio& filtro, const QString& usuario, bool efetivacao,
                                  QComboBox* seguradora, QComboBox* filial, QComboBox* canal,
                                  QComboBox* origem);
