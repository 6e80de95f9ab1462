#pragma once
#include "access/Filiais.h"
#include "production/pme/core/PropostaPme.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloPesquisaPme;
class ModeloPme;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// Produção > Plano de Saúde - Empresarial > Cadastro - PME: company ("PME") health-plan proposals and
// contracts. Search tab "Consulta", company tab "Estipulante" (the proposal panel, the branch box and
// the toolbar), "Titular" and "Dependentes" (the lives of the contract) and "Histórico" (dated notes).
class TFrmPlanoSaudeEmp : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoSaudeEmp(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoSaudeEmp() override;

    QTabWidget* PageControl1;
    QWidget *t1, *t2, *TabSheet1, *TabSheet2, *TabSheet3;

    // "Consulta".
    QRadioButton *rbProposta, *rbcnpj, *rbgeral, *rbnome, *rbapolice;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QLabel* lbLimite;
    QPushButton* BitBtn1;

    // "Estipulante": the proposal panel, in tab order.
    QFrame* P_dadosS;
    QLineEdit *mecgc, *ednomeS, *edfantasia;
    QComboBox *cbseguradora, *cbadministradora, *cbproduto, *cbrede;
    QLineEdit *edproposta, *meproducao, *edapolice, *meefetivacao;
    QComboBox *cbvendedor, *cbprodutor, *cbstatus;
    QRadioButton *rb1titular, *rbmais1titular;
    QRadioButton *rb3a29, *rb30a99, *rb100a199;
    QRadioButton *rbopcional, *rbcompulsorio;
    QCheckBox *chfuncionarios, *chsocios, *chestagiarios, *chmenoraprendiz, *chtrabaltemp, *chadmpj;
    QComboBox *cbperfil, *cbregiao, *cbacomodacao;
    QLineEdit* edreembolso;
    QLineEdit *ed18, *ed23, *ed28, *ed33, *ed38, *ed43, *ed48, *ed53, *ed58, *ed59;
    QLineEdit *edvlrcomissionado, *mevencto1a, *edvlr1a, *mepgto1a, *edvlrparcelas;
    QLineEdit *edenderecoS, *edbairroS, *edcidadeS;
    QComboBox* cbestadoS;
    QLineEdit *mecepS, *mefone1S, *mefone2S, *mefone3S, *EdContatoS, *edemailS, *edhomeS;
    QComboBox *cbformapagto, *cbcanalvenda, *cborigemvenda;
    QLabel* lbfilial;
    // The branch box "Filais" (hidden until a branch must be chosen).
    QGroupBox* gbfiliais;
    QTableView* DBGrid5;
    // Toolbar.
    QFrame* Panel1;
    QLabel* lbcodigo;
    QPushButton *BitBtn4, *btcalcular, *btnovo, *btgravar, *btalterar, *btexcluir, *btrelatorio, *btcancelar;

    // "Histórico".
    QLineEdit *edobservacao, *medataobs, *mehoraobs;
    QPushButton* BitBtn2;
    QTableView* DBGrid3;
    QPushButton* BitBtn3;

    ModeloPesquisaPme* seguros() const { return m_seguros; }
    ModeloPme* historico() const { return m_historico; }
    ControleModo* modo() const { return m_modo; }
    // The stored proposal the form acts on (lbcodigo); 0 when none is loaded.
    int codigoAtual() const { return m_codigo; }
    // Whether the branch box waits for a choice.
    bool filialPendente() const { return m_filialPendente; }
    std::array<QLineEdit*, 10> vidas() const;

    // The routines of the form.
    void AplicaPermissoes();
    void LimpaProposta();
    void PesquisaSeguro();
    void rbgeralClick();
    void DBGrid1DblClick();
    void CarregaProposta();
    void Novo();
    void Alterar();
    void Gravar();
    void Excluir();
    void EscolheFilial();
    void DBGrid5DblClick(int linha);
    void IncluiHistorico();
    void Conectar();

    // The screen as a proposal and back.
    PropostaPme propostaDaTela() const;
    void preencheTela(const PropostaPme& p);

    // Rules run when a field of the company tab is left; false when the value was refused (the focus
    // is back in the field).
    bool saiCnpj();
    bool saiSeguradora();
    bool saiAdministradora();
    bool saiProduto();
    bool saiApolice();
    bool saiEfetivacao();
    bool saiVendedor();
    bool saiRepasse();
    bool saiRegiao();
    bool saiFormaPagto();
    bool saiCanalVenda();
    bool saiOrigemVenda();
    // Entering the "Repasse" field: skipped (focus to "Status") unless the insurer is an AMIL one.
    void entraRepasse();
    void entraCidade();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void montaConsulta();
    void montaEstipulante();
    void montaHistorico();
    void ligaRegras();
    void carregaListas();
    void preencheEstipulante(const PropostaPme& p);
    void carregaProdutos(const QString& fantasia);
    void abreHistorico();
    void mostraFiliais(const QList<FilialUsuario>& filiais);
    void defineFilial(const FilialUsuario& f);
    void escondeFiliais();
    void mostraCodigo();
    QWidget* campo(CampoPme c) const;
    bool recusa(QWidget* campo, const QString& mensagem);
    bool verificaCadastro(QComboBox* campo, int cadastro, const QString& mensagem);

    ContextoSessao& m_ctx;
    ModeloPesquisaPme* m_seguros;
    ModeloPme* m_historico;
    QStandardItemModel* m_filiais;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    int m_codigo = 0;
    int m_filialCodigo = 0;
    bool m_filialPendente = false;
    QList<FilialUsuario> m_listaFiliais;
    QStringList m_produtos; // the product list of the insurer last checked
    bool m_exibido = false;
};
