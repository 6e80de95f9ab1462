#pragma once
#include "ledger/core/CentroCusto.h"
#include "ui/ConvencoesDados.h"

#include <QDialog>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloValores;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

// "Financeiro - Centro de Custo": the cost-centre rows of a period (every kind, or the manual entries
// of one tag), and the manual entries typed, changed and deleted here.
class TFrmCentroCusto : public QDialog {
    Q_OBJECT
public:
    TFrmCentroCusto(QWidget* parent, ContextoSessao& ctx);
    ~TFrmCentroCusto() override;

    void filtrar();
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void navega(Navegacao para);
    void PreencheCentroCusto();
    void LimpaCentroCusto();

    int codigoExibido() const { return m_codigo; }
    ModeloRegistro* centrocusto() const;
    ControleModo* modo() const { return m_modo; }

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QLineEdit* edsigla_transpI = nullptr;
    QPushButton* btfiltrar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QRadioButton *rbentrada = nullptr, *rbsaida = nullptr;
    QLineEdit* edsigla_transp = nullptr;
    QLineEdit* medata = nullptr;
    QLineEdit* edvalor = nullptr;
    QComboBox* edhistorico = nullptr;
    QLabel* lbcodigo = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr,
                *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr;

private:
    void montaTela();
    EntradaCentroCusto dadosTela() const;

    ContextoSessao& m_ctx;
    ModeloValores* m_modelo = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_codigo = 0;
};
