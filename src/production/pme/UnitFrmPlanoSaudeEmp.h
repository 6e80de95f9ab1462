#pragma once
#include "access/Filiais.h"
#include "production/pme/EsqueletoProposta.h"
#include "production/pme/core/PropostaPme.h"
#include "production/pme/core/VidasPme.h"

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

    // "Titular": header, list and panel.
    QLabel *lbcnpj, *lbnomesegurado, *lbproposta;
    QTableView* DBGrid4;
    QFrame* P_dadosP;
    QLabel* lbtitular;
    QLineEdit *mecpf, *ednome, *EdEndereco, *EdBairro, *mecep, *EdCidade;
    QComboBox* cbestado;
    QLineEdit* Edemail;
    QComboBox* cbsexo;
    QLineEdit *medtnasc, *ednacionalidade, *edrg, *meexpedicao, *edorgao;
    QComboBox* cbestcivil;
    QLineEdit* edprofissao;
    QRadioButton *rbsim, *rbnao;
    QCheckBox *chTempoServico, *chInvalidez;
    QLineEdit *edmae, *edpeso, *edaltura;
    QComboBox* cbcarenciaP;
    QLineEdit* edconvenioP;
    QPushButton *btnovoP, *btAlterarP, *btgravarP, *btcancelarP;

    // "Dependentes": header, list and panel.
    QLabel *lbcnpjT, *lbnomeseguradoT, *lbpropostaT;
    QTableView* DBGrid2;
    QFrame* P_dadosT;
    QLineEdit *mecpfT, *ednomeT;
    QComboBox* cbsexoT;
    QLineEdit* medtnascT;
    QComboBox* cbestcivilT;
    QLineEdit *edmaeT, *edpesoT, *edalturaT, *edparentesco;
    QComboBox* cbcarenciaT;
    QLineEdit* edconvenioT;
    QPushButton *btnovoT, *btAlterarT, *btgravarT, *btcancelarT;

    // "Histórico".
    QLineEdit *edobservacao, *medataobs, *mehoraobs;
    QPushButton* BitBtn2;
    QTableView* DBGrid3;
    QPushButton* BitBtn3;

    ModeloPesquisaPme* seguros() const { return m_seguros; }
    ModeloPme* historico() const { return m_abaHistorico.modelo; }
    ModeloPme* titulares() const { return m_titulares; }
    ModeloPme* terceiros() const { return m_terceiros; }
    ControleModo* modo() const { return m_modo; }
    ControleModo* modoTitular() const { return m_modoTitular; }
    ControleModo* modoTerceiro() const { return m_modoTerceiro; }
    // The person shown in the Titular panel (lbtitular), 0 for none.
    int titularAtual() const { return m_titular; }
    // The stored proposal the form acts on (lbcodigo); 0 when none is loaded.
    int codigoAtual() const { return m_codigo; }
    // Whether the branch box waits for a choice.
    bool filialPendente() const { return m_caixaFiliais->pendente(); }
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
    // "Antecipar Comissão".
    void btcalcularClick();

    // Keys of the search grid: F3 cancels the contract, F5 its installments, F11 imports its lives,
    // F12 copies the policy numbers into the producer accounts; Enter loads it.
    void DBGrid1F3();
    void DBGrid1F5();
    void DBGrid1F11();
    void DBGrid1F12();

    // The lives of the contract.
    bool ValidaTitular();
    bool ValidaTerceiro();
    void CarregaTitulares();
    void CarregaTerceiros();
    void PreencheCabecalhoVidas(const PropostaPme& p);
    void PreencheTitular(const PessoaVida& p);
    void PreencheTerceiro(const PessoaVida& p);
    void LimpaTitular();
    void LimpaTerceiro();
    PessoaVida titularDaTela() const;
    PessoaVida terceiroDaTela() const;
    // The CPF exit rule of both panels; false when the user chose to type the number again.
    bool LocalizaSeguradoPorCpf(bool titular);
    void btnovoPClick();
    void btAlterarPClick();
    void btgravarPClick();
    void btcancelarPClick();
    void DBGrid4CellClick();
    void DBGrid4DblClick();
    void DBGrid4Del();
    void DBGrid4F12();
    void btnovoTClick();
    void btAlterarTClick();
    void btgravarTClick();
    void btcancelarTClick();
    void DBGrid2CellClick();
    void DBGrid2Del();
    void EdCidadeEnter();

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
    void montaTitular();
    void montaTerceiro();
    void ligaVidas();
    void ligaGrade();
    bool permiteComandoGrade();
    void refazPesquisa();
    void abreVidas(const PropostaPme* p);
    bool exigeProposta();
    bool nivelCompleto() const;
    void ligaRegras();
    void carregaListas();
    void preencheEstipulante(const PropostaPme& p);
    void carregaProdutos(const QString& fantasia);
    void abreHistorico();
    void mostraCodigo();
    QWidget* campo(CampoPme c) const;
    bool recusa(QWidget* campo, const QString& mensagem);
    bool verificaCadastro(QComboBox* campo, int cadastro, const QString& mensagem);

    ContextoSessao& m_ctx;
    ModeloPesquisaPme* m_seguros;
    ModeloPme* m_titulares = nullptr;
    ModeloPme* m_terceiros = nullptr;
    ControleModo* m_modoTitular = nullptr;
    ControleModo* m_modoTerceiro = nullptr;
    int m_titular = 0;
    int m_ultimaPesquisa = -1; // the last search's option (OpcaoPesquisaPme), -1 before any
    QString m_ultimoTexto;
    Proposta::AbaHistorico m_abaHistorico;
    Proposta::CaixaFiliais* m_caixaFiliais = nullptr;
    Proposta::CamposComuns m_campos;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    int m_codigo = 0;
    int m_filialCodigo = 0;
    QStringList m_produtos; // the product list of the insurer last checked
    bool m_exibido = false;
};
