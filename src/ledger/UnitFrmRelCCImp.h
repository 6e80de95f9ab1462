#pragma once
#include "ledger/core/ExtratoConta.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>

// The statement's report rows and layout. Without the balance parts (`comSaldo` false) the
// opening-balance label, the "Saldo" heading and the balance column are left out.
Relatorio::Linhas LinhasExtratoConta(const Extrato& extrato);
Relatorio::Definicao DefinicaoExtratoConta(const Extrato& extrato);

// "Extrato de Conta": the movements of an account (or of all) for a period, with the opening balance
// and the running balance.
class TFrmRelCCImp : public QDialog {
    Q_OBJECT
public:
    TFrmRelCCImp(QWidget* parent, ContextoSessao& ctx);

    // Tells the user to run the monthly processing and shows its screen modally; `aoProcessar` runs after
    // each month it processes (the screen that opened the statement shows what it rewrote).
    void iniciaProcessamento(const std::function<void()>& aoProcessar = {});
    // bt1: runs the statement and previews the report, or with "Excel" fills the listing workbook
    // ("base.xls" taken as "base.xlsx") and, once written, appends the audit row. Returns the run (for the
    // caller's use).
    Extrato executa();

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr, *edhistoricoI = nullptr;
    QComboBox* cbconta = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;
    QCheckBox* chexcel = nullptr;

private:
    ContextoSessao& m_ctx;
};

// Opens the statement the way the "Relatório" buttons do: the processing first (`aoProcessar` after each
// month it processes), then the statement.
void AbreExtratoConta(QWidget* parent, ContextoSessao& ctx, const std::function<void()>& aoProcessar = {});
