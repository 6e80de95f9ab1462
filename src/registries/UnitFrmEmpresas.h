#pragma once
#include "registries/core/Empresas.h"
#include <QDialog>
#include <QString>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloRegistro;
class PesquisaRegistro;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// --- The form ---------------------------------------------------------------------------------------

// Cadastro > Matriz/Filiais: the head office and branches (`empresas`).
class TFrmEmpresas : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmEmpresas() override;

    // Search tab.
    QTabWidget* PageControl1;
    QWidget* tsConsulta;
    QWidget* tsCadastro;
    QRadioButton *rbcodigo, *rbnome, *rbfantasia, *rbcpf, *rbgeral;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QLabel* lbLimite = nullptr; // "Geral" reached its limit
    QPushButton* BitBtn1;
    QLabel* lbF12;
    // Data tab.
    QFrame* Panel1;
    QPushButton *btprimeiro, *btanterior, *btproximo, *btultimo;
    QPushButton *btnovo, *btgravar, *btalterar, *btexcluir, *btrelatorio, *btcancelar;
    QFrame* P_dados;
    QLineEdit *mecgc, *edie, *EdCodigo, *ednome, *EdContato, *EdFantasia, *EdEndereco, *EdBairro, *EdCidade;
    QComboBox* cbestado;
    QLineEdit *mecep, *mefone1, *mefone2, *mefone3, *Edemail, *edhome;

    ModeloRegistro* empresas() const { return m_empresas; }
    ControleModo* modo() const { return m_modo; }

    // The routines of the registry.
    bool ValidaEmpresa();
    void PreencheEmpresa();
    void LimpaEmpresa();
    void Novo();
    void Alterar();
    void Gravar();
    void Excluir();
    void AlternaAtivoGrade();
    DadosEmpresa dadosDaTela() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    bool saiCnpjCpf();
    void navega(int para);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_empresas;
    PesquisaRegistro* m_pesquisa;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    bool m_exibido = false;
};
