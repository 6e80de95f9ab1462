#pragma once
#include "ledger/core/ResumoFinanceiro.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <array>

// The texts the summary shows: an amount with "#,##0.00", "0,00" for a part that is not positive; a
// share with two decimals, "0,00" when the side's total is 0.
QString TextoParteResumo(const Dinheiro& valor);
QString TextoPercentualResumo(const Dinheiro& parte, const Dinheiro& total);

// "Resumo Financeiro": read-only; computed when shown.
class TFrmResumoGerenciais : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResumoGerenciais(QWidget* parent);
    TFrmResumoGerenciais(QWidget* parent, ContextoSessao&) : TFrmResumoGerenciais(parent) {}
    void calcula();

    QLabel *lbvencidasreceb, *lbvencendoreceb, *lbvencerreceb, *lbvencidasrecebP, *lbvencendorecebP,
        *lbvencerrecebP;
    QLabel *lbvencidaspagar, *lbvencendopagar, *lbvencerpagar, *lbvencidaspagarP, *lbvencendopagarP,
        *lbvencerpagarP;
    QLabel *lbvencidaspos, *lbvencendopos, *lbvencerpos, *lbtotalrec, *lbtotalpagar, *lbtotalpos;
    std::array<QLabel*, 12> lbrec{}, lbpag{};
    QLabel *lbcaixa, *lbbancos, *lbdisponivel;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_calculado = false;
};
