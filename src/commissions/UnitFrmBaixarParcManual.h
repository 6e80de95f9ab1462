#pragma once
// "Baixar Parcela Manual": finds a proposal, settles one commission installment by hand (producer
// credit and "OU" receivable) or anticipates / pays the producer's commission. The rules are in
// commissions/core (BaixaParcelaManual.h).

#include "commissions/PesquisaPropostas.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "routines/Dinheiro.h"

#include <QList>
#include <functional>

class TFrmBaixarParcManual : public FormPesquisaPropostas {
    Q_OBJECT
public:
    TFrmBaixarParcManual(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarParcManual() override;

    void pesquisa() override;
    void Baixar();
    void Antecipar();
    void trocaModo();
    void atualizaComissionamento();
    void copiaValor();
    bool saiParcela();
    bool saiConta();

    QLineEdit* edparcela = nullptr;
    QLineEdit* edvlrparcela = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit* mepagto = nullptr;
    QLineEdit* ednfatura = nullptr;
    QLineEdit* eddesc = nullptr;
    QPushButton* btgravar = nullptr;
    QPushButton* btAntecipar = nullptr;
    QCheckBox* chantecipar = nullptr;

private:
    // The search's proposals again, the proposal `codigo` current when it is still listed (else the first).
    void lista(int codigo);
    int linhaAtual() const;
    int seguroAtual() const;
    QString apoliceAtual() const;
    void limpaCampos();
    // What settling and anticipating ask first: a policy found ("Consulte um Seguro!"), the fields filled
    // (`preenchido`, else `falta`), every field's kind (ConfereCampos: a refusal is thrown) and the user's
    // yes to `titulo` (else the installment is emptied).
    bool confirma(bool preenchido, const QString& falta, const QString& titulo);
    // The typed values, for the proposal the grid shows current.
    BaixaManual leBaixa();
    // Runs a settlement body; any error shows "Erro!" and returns false.
    bool executa(const std::function<void()>& corpo);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    OpcaoPesquisaComissao m_opcao = OpcaoPesquisaComissao::Nome;
    QString m_texto;
    // The proposals as the grid lists them, with their installments' receivables as they stood then.
    QList<PropostaListada> m_listadas;
};
