#pragma once
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

// The month statement of the chart of accounts: every code in code order with its balance before the
// month, the month's credits ("Entrada R$") and debits ("Saída R$") and its balance at the month's end.
// `mes` is 1 to 12. Throws ErroBanco.
Relatorio::Linhas LinhasDemonstrativoPlano(int mes);
Relatorio::Definicao DefinicaoDemonstrativoPlano(int mes);

// "Financeiro - Plano de Contas": chooses the month and whether the statement is previewed or printed.
class TFrmRelplano : public QDialog {
    Q_OBJECT
public:
    TFrmRelplano(QWidget* parent, ContextoSessao& ctx);

    // bt1: the statement of the chosen month, to the screen or straight to the printer.
    void visualizar();

    QComboBox* cbmes = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;
};
