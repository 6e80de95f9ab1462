#pragma once
#include "ledger/TelaFinanceiro.h"
#include "ledger/core/FluxoCaixa.h"

#include <memory>

class ChamadorConsulta;

// "Financeiro - Fluxo Caixa": the cash and bank movements of a period, listed by account and history;
// movements typed by hand (with an optional counter-entry in a second account), changed and deleted.
class TFrmFinanceiro : public TelaLancamentos {
    Q_OBJECT
public:
    TFrmFinanceiro(QWidget* parent, ContextoSessao& ctx);
    ~TFrmFinanceiro() override;

    // Commands.
    void filtrar() override;
    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    // The grid's current row into the panel.
    void preenche() override { PreencheLancamento(); }
    void PreencheLancamento();
    void LimpaLancamento();

    // Exit rules (false = refused).
    bool saiConta();
    bool saiPlanoConta();
    bool saiContraPartida();
    bool saiContraPartidaDescricao();

    // Del on a list row of the payments account: undoes that payment day.
    void desfazPagamento();
    // "Centro de Custo" shows or hides the split panel; "Inserir" and a double click on its grid.
    void centroCusto();
    void insereCentroCusto();
    void excluiCentroCusto();
    ModeloRegistro* rateio() const { return m_rateio; }

    ModeloRegistro* financeiro() const { return m_modelo; }
    FiltroConvencoes* convencoes() const { return m_conv; }

    QComboBox* edcc = nullptr;
    QLineEdit* edhistoricoI = nullptr;
    QLineEdit* edcontaI = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit *eddoc = nullptr, *eddocorigem = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QLineEdit* edcontrapartida = nullptr;
    QComboBox* cbcontrapartida = nullptr;
    QPushButton* btcentrocusto = nullptr;
    // The cost-centre split panel.
    QWidget* p_centrocusto = nullptr;
    QLineEdit* edsigla_transp = nullptr;
    QLineEdit* edvalorc = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid2 = nullptr;

protected:
    // The movement as the panel shows it.
    LancamentoCaixa dadosTela() const;
    // The list again, positioned on `codigo` when listed.
    void refazLista(int codigo);
    void selecionaNenhum();
    // After a write refused (the movement changed or deleted by another station since the panel showed
    // it, the undo of a payment day from an old list, a split line for a movement changed since): browsing,
    // the split panel closed, the list read again, the panel showing the movement as stored now (empty when
    // it is gone). Nothing typed is kept.
    void mostraComoGravado();

    ModeloValores* m_rateio = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    QList<QPair<QString, QString>> m_contas; // code and description
    QString m_tipoExibido;                   // "C", "D" or "E" of the movement shown
    // The movement whose code is shown (m_codigo) as the screen loaded it: its change or deletion is
    // written only while its row is still so. Taken with the list row the panel shows, replaced by the
    // screen's own change, emptied with the code.
    RegistroCarregado m_carregado;

private:
    void montaTela();
    void carregaListas();
    // The account lists (Conta, Conta Corrente, Contra Partida) as registered now, each box keeping the
    // text it shows.
    void releContas();
    QString descricaoDaConta(const QString& conta) const;
    QString contaDaDescricao(const QString& descricao) const;
    // While a movement is typed, the panel's account ("Conta Corrente", its code and description) is the
    // one it is saved to, the account above the list (edcc).
    void mostraContaDoLancamento();
    // Leaving the panel's account code: a registered one is the movement's account; the panel shows the
    // movement's account whatever was typed.
    bool saiContaDoPainel();
    // A description no account has: the list emptied and focused, "Conta não Cadastrada"; false.
    bool recusaConta(QComboBox* lista);
    // The counter-entry account known: a document number made up when none was typed, and the focus
    // on Gravar unless the field was left with the mouse; true.
    bool contraPartidaEscolhida();
    // The split grid: the lines of the movement the panel shows (its document, date and direction).
    void leRateio();
};
