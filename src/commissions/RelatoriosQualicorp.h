#pragma once
// The two reports of the Qualicorp statement screen, over the rows of commissions/core/ExtratoQualicorp.h.

#include "reports/Relatorio.h"

#include <QDate>

// "Documentos à Receber em: dd/mm/yyyy - Filial: <branch>".
QString TituloQualicorp(const QDate& data, const QString& filial);

// The receivables of the day: "Parc", "Proposta", "Valor R$", "Cliente", "Emissão", "Vencto",
// "Seguradora", "Repasse"; summary "Total Geral" (element "total").
Relatorio::Definicao DefinicaoQualicorp(const QString& titulo);

// The producers' pass-through: one group per nickname ("Repasse:"), "Sub-Total" per group (elements
// "subvalor", "subcom", "subvidas") and "Total Geral" (elements "totalvalor", "totalcom", "totalvidas").
Relatorio::Definicao DefinicaoQualicorpRepasse(const QString& titulo);
