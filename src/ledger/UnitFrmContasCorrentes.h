#pragma once
#include "data/RegistroCarregado.h"
#include "ledger/TelaFinanceiro.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct ContaCorrente;
enum class CampoConta;

// "Financeiro - Contas Correntes": the bank and cash accounts, the chosen year's start balance and
// months with their month-end balances, and the start of a new year ("Iniciar Exercicio"). Every
// access level gets the same buttons.
class TFrmContasCorrentes : public TelaMeses {
    Q_OBJECT
public:
    TFrmContasCorrentes(QWidget* parent, ContextoSessao& ctx);
    ~TFrmContasCorrentes() override;

    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void iniciarExercicio();
    void navega(Navegacao para) override;
    // The current account and the year in `edano` into the panel.
    void PreencheContaCorrente();
    void LimpaContaCorrente();

    // The account the panel shows (empty after a deletion, a cancelled entry or while typing a new one).
    QString contaExibida() const { return m_contaExibida; }

    // Top bar.
    QLineEdit* edano = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Data panel (P_Dados), in the order of the Enter key.
    QLineEdit *EdConta = nullptr, *EdDescricao = nullptr, *EdCarteira = nullptr, *EdNossoNum = nullptr,
              *EdConvenio = nullptr, *EdBanco = nullptr, *EdAgencia = nullptr, *EdAgenciaD = nullptr,
              *EdCC = nullptr, *EdCCD = nullptr, *edagcc = nullptr, *edagccD = nullptr, *edpath = nullptr;
    // then EdSaldoAnt (typed), and the months (TelaMeses).

private:
    void montaTela();
    void carregaContas();
    // Back to browsing, the account `conta` shown as stored (none when it is gone).
    void mostraGuardada(const QString& conta);
    void mostraAno(const QString& conta);
    // Each field of the account's own data, with the member of ContaCorrente it shows and the refusal
    // that puts the focus on it (Nenhum: none does).
    struct CampoDaConta {
        QLineEdit* campo;
        QString ContaCorrente::*membro;
        CampoConta recusa;
    };
    std::array<CampoDaConta, 13> camposDaConta() const;
    ContaCorrente leTela() const;
    // With no account shown, the message and the focus on ">"; false then.
    bool exigeConta();
    bool saiConta();
    bool saiSaldoAnt();

    QStringList m_contas; // the account codes, in navigation order
    int m_indice = -1;    // the current one
    QString m_contaExibida;
    // The account shown and the year row its balance and months come from, as read when the panel was
    // filled (emptied with it): a change or a deletion writes only while they are still so.
    RegistroCarregado m_carregado, m_anoCarregado;
};
