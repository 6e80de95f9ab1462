#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QLineEdit;
class QPushButton;
class QWidget;
struct ContaCorrente;

// "Financeiro - Contas Correntes": the bank and cash accounts, the chosen year's start balance and
// months with their month-end balances, and the start of a new year ("Iniciar Exercicio"). Every
// access level gets the same buttons.
class TFrmContasCorrentes : public QDialog {
    Q_OBJECT
public:
    TFrmContasCorrentes(QWidget* parent, ContextoSessao& ctx);
    ~TFrmContasCorrentes() override;

    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void iniciarExercicio();
    // Navigation buttons: 0 first, 1 previous, 2 next, 3 last.
    void navega(int para);
    // The current account and the year in `edano` into the panel.
    void PreencheContaCorrente();
    void LimpaContaCorrente();

    // The account the panel shows (empty after a deletion, a cancelled entry or while typing a new one).
    QString contaExibida() const { return m_contaExibida; }
    ControleModo* modo() const { return m_modo; }

    // Top bar.
    QLineEdit* edano = nullptr;
    QPushButton *BitBtn1 = nullptr, *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr,
                *btultimo = nullptr, *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr,
                *btexcluir = nullptr, *btrelatorio = nullptr, *btcancelar = nullptr;
    // Data panel, in the order of the Enter key.
    QWidget* P_Dados = nullptr;
    QLineEdit *EdConta = nullptr, *EdDescricao = nullptr, *EdCarteira = nullptr, *EdNossoNum = nullptr,
              *EdConvenio = nullptr, *EdBanco = nullptr, *EdAgencia = nullptr, *EdAgenciaD = nullptr,
              *EdCC = nullptr, *EdCCD = nullptr, *edagcc = nullptr, *edagccD = nullptr, *edpath = nullptr,
              *EdSaldoAnt = nullptr;
    // The months, January first: credits ("Entrada R$"), debits ("Saída R$"), month-end balances.
    std::array<QLineEdit*, 12> EdEnt{}, edSai{}, edSld{};

private:
    void montaTela();
    void carregaContas();
    void mostraAno(const QString& conta);
    ContaCorrente leTela() const;
    bool saiConta();
    bool saiSaldoAnt();

    ContextoSessao& m_ctx;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    QStringList m_contas; // the account codes, in navigation order
    int m_indice = -1;    // the current one
    QString m_contaExibida;
};
