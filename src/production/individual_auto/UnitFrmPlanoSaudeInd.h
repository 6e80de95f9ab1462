#pragma once
#include "production/individual_auto/core/PropostaInd.h"
#include "production/pme/TelaProposta.h"
#include "ui/DeclaracoesTela.h"

// Produção > Plano de Saúde - Individual/Adesão > Cadastro - Individual/Adesão: individual ("02") and
// adhesion ("05") health-plan proposals. Tabs "Consulta" (search and list), "Segurado" (the proposal,
// its holder, the toolbar and the branch box), "Terceiro(s)" (dependants) and "Histórico" (dated notes).
class TFrmPlanoSaudeInd : public TelaProposta {
    Q_OBJECT
public:
    TFrmPlanoSaudeInd(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoSaudeInd() override;

    QWidget *TabSheet1, *TabSheet2;

    // "Consulta": the search list's popup.
    QMenu* PopupMenu1;

    // "Segurado": the panel's own fields (the others are TelaProposta's).
    QLineEdit *mecpf, *edtaxa, *edvalor, *medtnasc;
    QComboBox* cbentidade;

    // "Terceiro(s)".
    QLabel *lbcnpjT, *lbnomeseguradoT, *lbpropostaT;
    QPushButton *btnovoT, *btgravarT, *btAlterarT, *btcancelarT;
    QFrame* P_dadosT;
    QLineEdit *mecpfT, *ednomeT, *medtnascT, *edmaeT, *edparentesco, *edconvenioT;
    QComboBox *cbsexoT, *cbcarenciaT;
    QTableView* DBGrid2;

    ModeloPme* seguros() const { return m_seguros; }
    ModeloPme* terceiros() const { return m_terceiros; }

    // The routines of the form.
    void AplicaPermissoes() override;
    void LimpaProposta();
    void PesquisaSeguro() override;
    void rbgeralClick() override;
    void DBGrid1DblClick() override;
    void CarregaProposta();
    void Novo() override;
    void Excluir() override;
    void Sair();
    void TrocaTipo();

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
    void IncluiHistorico() override;
    // Popup of the search list: "Alterar C.P.F.".
    void AlterarCpf();

    // The screen as a proposal and back.
    PropostaInd propostaDaTela() const;
    void preencheTela(const PropostaInd& p);

    // Rules run when a field of the "Segurado" tab only this screen has is left; false when the value
    // was refused (the focus is back in the field).
    bool saiCpf();
    bool saiProposta();
    bool saiEntidade();

protected:
    QWidget* campo(CampoProposta c) const override;
    Gravacao grava(bool novo) override;
    void mostraComoGravada() override;

private:
    void montaTela();
    void montaSegurado();
    void montaTerceiros();
    void ligaRegras();
    void preencheSegurado(const PropostaInd& p);
    void abreTerceiros();
    void carregaCodigo(int codigo);
    // The stored proposal `codigo` shown with its dependants and notes; false, the screen emptied, when it
    // is gone.
    bool mostraProposta(int codigo);
    void esqueceProposta();
    void cabecalhoTerceiros();
    bool podeEditar() const;
    void estadoTerceiros();
    void limpaTerceiro();

    ModeloPme* m_seguros;
    ModeloPme* m_terceiros;
    ModoTerceiro m_modoTerceiro = ModoTerceiro::Consulta;
    int m_terceiroCodigo = 0;
    // The person the dependant panel was filled from, as its list's row held it (TerceirosInd.h): taken
    // and emptied with the panel, replaced by the panel's own change.
    RegistroCarregado m_terceiroCarregado;
    RegistroCarregado m_vinculoTerceiro; // its link to the proposal, as listed
    QAction* m_acaoAlterarCpf = nullptr;
};
