#pragma once
#include "ui/DeclaracoesTela.h"

#include <QDialog>

// "Processamento Financeiro": processes one month after another into the accounts' year rows and, when
// "Atualizar Plano de Contas" is checked, into the chart of accounts.
class TFrmProcFinanceiro : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProcFinanceiro(QWidget* parent);

    // Leaving the month field: a month 1 to 12 is rewritten without leading zeros ("03" becomes "3");
    // anything else keeps the focus there and says "Mês Inválido". An empty field passes.
    bool saiMes();
    // Entering the empty year field fills in the current year.
    void entraAno();
    // bt1: processes the month (processou), then asks "Processar outro Mês?" (No closes the screen).
    void processa();

    QLineEdit *edmes = nullptr, *edano = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;
    QCheckBox* ChAtualizarPl = nullptr;
    QProgressBar* Gauge1 = nullptr;

signals:
    // A month was processed: the year rows (and the chart) hold its new totals.
    void processou();
};
