#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <array>

// The financial summary of the day: open receivables and payables (overdue, due today, to fall due),
// the overdue amounts aged in twelve bands of thirty days, and the cash and bank availability.

struct LadoResumo {
    Dinheiro vencidas, vencendo, vencer; // a sum that is not positive counts as 0
    std::array<Dinheiro, 12> faixas{};   // 1-30, 31-60, ..., 301-330, more than 330 days overdue
    Dinheiro total() const { return vencidas + vencendo + vencer; }
};

struct ResumoFinanceiro {
    QDate hoje; // the server's date, read once
    LadoResumo receber, pagar;
    Dinheiro caixa, bancos;
};

// The band (0 to 11) of a document `dias` days overdue; -1 when it is not overdue.
int FaixaAtraso(qint64 dias);
// The captions of the bands: "30 dias" … "330 dias", "Maior 330 dias".
QString LegendaFaixa(int faixa);

// Computes the summary. The bands go through a copy of `mapadesembolso` private to this connection.
ResumoFinanceiro CalculaResumoFinanceiro();
