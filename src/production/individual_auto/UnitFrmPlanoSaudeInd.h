#pragma once
#include "access/Filiais.h"
#include "production/individual_auto/core/PropostaInd.h"
#include "production/pme/EsqueletoProposta.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloPme;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// Produção > Plano de Saúde - Individual/Adesão > Cadastro - Individual/Adesão: individual ("02") and
// adhesion ("05") health-plan proposals. Tabs "Consulta" (search and list), "Segurado" (the proposal,
// its holder, the toolbar and the branch box), "Terceiro(s)" (dependants) and "Histórico" (dated notes).
class TFrmPlanoSaudeInd : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoSaudeInd(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoSaudeInd() override;

    QTabWidget* PageControl1;
    QWidget *t1, *t2, *TabSheet1, *TabSheet2;

    // "Consulta".
    QRadioButton *rbProposta, *rbcnpj, *rbgeral, *rbnome;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;
    QLabel* lbLimite;
    QPushButton* BitBtn1;

    // "Segurado": the data panel, in tab order.
    QFrame* P_dadosS;
    QLineEdit *mecpf, *ednomeS;
    QComboBox *cbseguradora, *cbproduto, *cbrede;
    QLineEdit *edproposta, *meproducao, *edtaxa, *edvalor, *meefetivacao;
    QComboBox *cbvendedor, *cbprodutor, *cbstatus, *cbregiao, *cbadministradora, *cbentidade, *cbacomodacao;
    QLineEdit *edreembolso, *edenderecoS, *edbairroS, *edcidadeS;
    QComboBox* cbestadoS;
    QLineEdit *mecepS, *edemailS, *mefone1S, *mefone2S, *medtnasc;
    QComboBox *cbformapagto, *cbcanalvenda, *cborigemvenda;
    QLabel* lbfilial;
    // The branch box "Filais" (hidden until a branch must be chosen).
    QGroupBox* gbfiliais;
    QTableView* DBGrid5;
    // Toolbar.
    QFrame* Panel1;
    QLabel* lbcodigo;
    QPushButton *BitBtn4, *btnovo, *btgravar, *btalterar, *btexcluir, *btrelatorio, *btcancelar;

    // "Terceiro(s)".
    QLabel *lbcnpjT, *lbnomeseguradoT, *lbpropostaT;
    QPushButton *btnovoT, *btgravarT, *btAlterarT, *btcancelarT;
    QFrame* P_dadosT;
    QLineEdit *mecpfT, *ednomeT, *medtnascT, *edmaeT, *edparentesco, *edconvenioT;
    QComboBox *cbsexoT, *cbcarenciaT;
    QTableView* DBGrid2;

    // "Histórico".
    QLineEdit *edobservacao, *medataobs, *mehoraobs;
    QPushButton *BitBtn2, *BitBtn3;
    QTableView* DBGrid3;

    ModeloPme* seguros() const { return m_seguros; }
    ModeloPme* historico() const { return m_abaHistorico.modelo; }
    ModeloPme* terceiros() const { return m_terceiros; }
    ControleModo* modo() const { return m_modo; }
    // The stored proposal the form acts on (lbcodigo); 0 when none is loaded.
    int codigoAtual() const { return m_codigo; }
    // Whether the branch box waits for a choice.
    bool filialPendente() const { return m_caixaFiliais->pendente(); }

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
    void Sair();
    void TrocaTipo();
    void EscolheFilial();
    void DBGrid5DblClick(int linha);
    void Conectar();

    // "Terceiro(s)": the dependant's own new/change mode, apart from the proposal's.
    enum class ModoTerceiro { Consulta, Novo, Alteracao };
    ModoTerceiro modoTerceiro() const { return m_modoTerceiro; }
    // The person whose data the dependant panel holds (copied from the list); 0 for none.
    int terceiroAtual() const { return m_terceiroCodigo; }
    void NovoTerceiro();
    void AlterarTerceiro();
    void GravarTerceiro();
    void SairTerceiro();
    void DBGrid2Click(int linha);
    void ExcluiTerceiroDaLista();
    bool saiCpfTerceiro();
    // "Histórico": Incluir.
    void IncluiHistorico();
    // Popup of the search list: "Alterar C.P.F.".
    void AlterarCpf();

    // The screen as a proposal and back.
    PropostaInd propostaDaTela() const;
    void preencheTela(const PropostaInd& p);

    // Rules run when a field of the "Segurado" tab is left; false when the value was refused (the focus
    // is back in the field).
    bool saiCpf();
    bool saiSeguradora();
    bool saiProduto();
    bool saiProposta();
    bool saiEfetivacao();
    bool saiVendedor();
    bool saiRepasse();
    bool saiRegiao();
    bool saiAdministradora();
    bool saiEntidade();
    bool saiCanalVenda();
    bool saiOrigemVenda();
    bool saiFormaPagto();
    // Entering "Repasse": skipped (focus to "Status") unless the insurer is an AMIL one.
    void entraRepasse();
    void entraCidade();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void montaConsulta();
    void montaSegurado();
    void montaTerceiros();
    void montaHistorico();
    void ligaRegras();
    void carregaListas();
    void preencheSegurado(const PropostaInd& p);
    void carregaProdutos(const QString& fantasia);
    void abreHistorico();
    void abreTerceiros();
    void carregaCodigo(int codigo);
    void esqueceProposta();
    void mostraCodigo();
    void cabecalhoTerceiros();
    bool podeEditar() const;
    void estadoTerceiros();
    void limpaTerceiro();
    QWidget* campo(CampoInd c) const;
    bool recusa(QWidget* campo, const QString& mensagem);
    bool verificaLista(QComboBox* campo, const std::function<bool(const QString&)>& cadastrado,
                       const QString& mensagem);

    ContextoSessao& m_ctx;
    ModeloPme* m_seguros;
    ModeloPme* m_terceiros;
    Proposta::AbaHistorico m_abaHistorico;
    Proposta::CaixaFiliais* m_caixaFiliais = nullptr;
    Proposta::CamposComuns m_campos;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    int m_codigo = 0;
    int m_filialCodigo = 0;
    QStringList m_produtos; // the product list of the insurer last checked
    bool m_exibido = false;
    ModoTerceiro m_modoTerceiro = ModoTerceiro::Consulta;
    int m_terceiroCodigo = 0;
    QAction* m_acaoAlterarCpf = nullptr;
};
