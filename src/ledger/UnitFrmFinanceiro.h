#pragma once
#include "ledger/core/FluxoCaixa.h"
#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class ChamadorConsulta;
class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

// A grid's dataset whose amount columns show "#,##0.00" (empty when empty) and dates dd/mm/yyyy.
class ModeloValores : public ModeloRegistro {
    Q_OBJECT
public:
    ModeloValores(const QStringList& colunasValor, QObject* pai = nullptr)
        : ModeloRegistro(pai), m_colunasValor(colunasValor) {}
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    QStringList m_colunasValor;
};

// "Financeiro - Fluxo Caixa": the cash and bank movements of a period, listed by account and history;
// movements typed by hand (with an optional counter-entry in a second account), changed and deleted.
class TFrmFinanceiro : public QDialog {
    Q_OBJECT
public:
    TFrmFinanceiro(QWidget* parent, ContextoSessao& ctx);
    ~TFrmFinanceiro() override;

    // Commands.
    void filtrar();
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void navega(Navegacao para);
    // The grid's current row into the panel.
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

    // The code of the movement the panel shows (0 = none).
    int codigoExibido() const { return m_codigo; }
    ModeloRegistro* financeiro() const { return m_modelo; }
    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QLabel* lbcodigo = nullptr;
    QComboBox* edcc = nullptr;
    QLineEdit* edhistoricoI = nullptr;
    QPushButton* btfiltrar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QLineEdit* edcontaI = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit* medata = nullptr;
    QLineEdit *eddoc = nullptr, *eddocorigem = nullptr;
    QComboBox* edhistorico = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QRadioButton *rbentrada = nullptr, *rbsaida = nullptr;
    QLineEdit* edvalor = nullptr;
    QLineEdit* edcontrapartida = nullptr;
    QComboBox* cbcontrapartida = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr,
                *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr, *btcentrocusto = nullptr;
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

    ContextoSessao& m_ctx;
    ModeloValores* m_modelo = nullptr;
    ModeloValores* m_rateio = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    QList<QPair<QString, QString>> m_contas; // code and description
    int m_codigo = 0;
    QString m_tipoExibido; // "C", "D" or "E" of the movement shown

private:
    void montaTela();
    void carregaListas();
    QString descricaoDaConta(const QString& conta) const;
    QString contaDaDescricao(const QString& descricao) const;
};
