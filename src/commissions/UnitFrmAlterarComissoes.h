#pragma once
// "Alterar Comissões": finds policies and corrects the first four commission rates and the discount of
// one of them; F12 fills the missing rates of company-plan policies, F11 refreshes every policy's
// discount from its insurer; Enter hands the policy to the producer account screen when it is open.
// The rules are in commissions/core (ComissoesSeguro.h).

#include "commissions/PesquisaPropostas.h"
#include "commissions/core/ComissoesSeguro.h"

#include <QList>

class TFrmAlterarComissoes : public FormPesquisaPropostas {
    Q_OBJECT
public:
    TFrmAlterarComissoes(QWidget* pai, ContextoSessao& contexto);
    ~TFrmAlterarComissoes() override;

    // Lists the policies of the search text (nothing happens with an empty text).
    void pesquisa() override;
    // "Atualizar": the five edits into the current policy, then the list again.
    void atualizar();
    // The grid's keys.
    void preencheComissoes(); // F12
    void atualizaDescontos(); // F11
    void enviaParaConta();    // Enter

    // The policy of the grid's current row, or nullptr.
    const SeguroComissao* seguroAtual() const;

    QLabel* lbLimite = nullptr;
    QLineEdit* edcom1 = nullptr;
    QLineEdit* edcom2 = nullptr;
    QLineEdit* edcom3 = nullptr;
    QLineEdit* edcom4 = nullptr;
    QLineEdit* eddesccom = nullptr;
    QPushButton* btatualizar = nullptr;

private:
    // Lists the policies of the last search.
    void lista();
    // The last search again, on the same row, after this screen's own bulk runs (F11, F12).
    void relista();
    void mostraAtual();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    QList<SeguroComissao> m_seguros;
    OpcaoPesquisaComissao m_opcao = OpcaoPesquisaComissao::Nome;
    QString m_texto; // the text of the last search
};
