#pragma once
#include "commissions/core/ContaProdutor.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

// "Conta Produtor": one producer's current account for a period with its running balance, the manual
// credit or debit (a debit also writes its payment), the grid's commands, the statement, the receipt,
// the payment listing and the workbook.
class TFrmContaVendedor : public QDialog {
    Q_OBJECT
public:
    TFrmContaVendedor(QWidget* parent, ContextoSessao& ctx);
    ~TFrmContaVendedor() override;

    void filtrar();
    void novo();
    void gravar();
    void excluir();
    void sair();
    void extrato();
    void recibo();
    void pagamento();
    void excel();
    // The list's keys.
    void alteraSeguro();       // F2
    void alteraDebito();       // F3
    void alteraData();         // F5
    void atualizaVendedores(); // F6
    void alternaBruto();       // F10
    void pagaCredito();        // F12
    void excluiBruto();        // double click in the raw grid

    // The rows listed, and the balance before the period of the last producer-and-period listing.
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    Dinheiro saldoAnterior() const { return m_saldoAnterior; }
    std::optional<int> vendedor() const { return m_vendedor; }
    QString planilhaGerada() const { return m_planilha; }

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QComboBox* cbvendedor = nullptr;
    QLineEdit *edsegurado = nullptr, *edhistoricoI = nullptr, *edpropostaI = nullptr, *edapoliceI = nullptr,
              *edseguro = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QWidget* p_dados = nullptr;
    QLineEdit *medata = nullptr, *edcliente = nullptr;
    QLabel* lbcliente = nullptr;
    QComboBox* cbseguradora = nullptr;
    QLineEdit *edparc = nullptr, *edcomissao = nullptr, *eddesc = nullptr, *edtaxa = nullptr,
              *edpremio = nullptr, *edapolice = nullptr, *edproposta = nullptr, *edobs = nullptr;
    QRadioButton *rbcredito = nullptr, *rbdebito = nullptr;
    QLineEdit* edvalor = nullptr;
    QComboBox *cbcorretora = nullptr, *cbpagamento = nullptr;
    QLineEdit* edncheque = nullptr;
    QComboBox* cbconta = nullptr;
    QLabel* lbproducao = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btexcluir = nullptr, *btrelatorio = nullptr,
                *btcancelar = nullptr, *btfiltrar = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr,
                *BitBtn3 = nullptr;

private:
    void montaTela();
    void regras();
    void carregaListas();
    // Fills the list from m_linhas, its cursor kept on the same row number (or the last row), and the panel
    // with the row under the cursor, or nothing when there is none.
    void mostraLinhas();
    // The panel from the entry under the cursor; with `produtor`, also the producer box when it is empty
    // (a move in the list; a refill leaves the filter as it is).
    void preencheLancamento(bool produtor = true);
    void limpaLancamento();
    // The list read again after a refusal (another station's change), the cursor and the panel on the entry
    // `codigo` when it is still listed.
    void relista(int codigo);
    // The entry `codigo`, deleted here, out of the list.
    void retiraDaLista(int codigo);
    void modoConsulta();
    void modoEdicao();
    bool saiVendedor();
    bool saiCliente();
    bool saiConta();
    int linhaAtual() const;
    // The row of m_linhas holding the entry `codigo`, or -1.
    int linhaDoLancamento(int codigo) const;
    // The current entry: the one the panel shows (every command on the list acts on it), nothing when the
    // panel shows none.
    std::optional<QVariantMap> lancamentoAtual() const;
    // The F-key changes of the current entry `l`: asks for `titulo`/`rotulo` with `texto` proposed, hands the
    // entry's code, the entry as listed and the answer to `altera`, and lists again when it returns true.
    using AlteracaoLancamento = std::function<bool(int, const RegistroCarregado&, const QString&)>;
    void alteraLancamento(const QVariantMap& l, const QString& titulo, const QString& rotulo, QString texto,
                          const AlteracaoLancamento& altera);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    QList<QVariantMap> m_linhas;
    QList<QVariantMap> m_brutos;
    std::optional<int> m_mostrado; // the code of the entry the panel shows
    std::optional<int> m_vendedor;
    QString m_apelido;
    Dinheiro m_saldoAnterior;
    bool m_insere = false;
    QString m_planilha;
};
