#pragma once
// "Baixar Parcela Manual": finds a proposal, settles one commission installment by hand (producer
// credit and "OU" receivable) or anticipates / pays the producer's commission. The rules are in
// commissions/core (BaixaParcelaManual.h).

#include "commissions/PesquisaPropostas.h"
#include "routines/Dinheiro.h"

#include <QList>
#include <functional>

struct BaixaManual;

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
    int seguroAtual() const;
    QString apoliceAtual() const;
    void limpaCampos();
    // What settling and anticipating ask first: a policy found ("Consulte um Seguro!"), the fields filled
    // (`preenchido`, else `falta`), every field's kind (ConfereCampos: a refusal is thrown) and the user's
    // yes to `titulo` (else the installment is emptied).
    bool confirma(bool preenchido, const QString& falta, const QString& titulo);
    BaixaManual leBaixa() const;
    // Runs a settlement body; any error shows "Erro!" and returns false.
    bool executa(const std::function<void()>& corpo);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    QList<int> m_codigos;
    QStringList m_apolices;
    QList<Dinheiro> m_valores;
};
