#pragma once
#include "production/pme/TelaProposta.h"
#include "production/pme/core/PropostaPme.h"
#include "production/pme/core/VidasPme.h"

#include <array>

class ModeloPesquisaPme;
class QCheckBox;

// Produção > Plano de Saúde - Empresarial > Cadastro - PME: company ("PME") health-plan proposals and
// contracts. Search tab "Consulta", company tab "Estipulante" (the proposal panel, the branch box and
// the toolbar), "Titular" and "Dependentes" (the lives of the contract) and "Histórico" (dated notes).
class TFrmPlanoSaudeEmp : public TelaProposta {
    Q_OBJECT
public:
    TFrmPlanoSaudeEmp(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoSaudeEmp() override;

    QWidget *TabSheet1, *TabSheet2, *TabSheet3;

    // "Consulta": the option of this line.
    QRadioButton* rbapolice;

    // "Estipulante": the panel's own fields (the others are TelaProposta's).
    QLineEdit *mecgc, *edfantasia, *edapolice;
    QRadioButton *rb1titular, *rbmais1titular;
    QRadioButton *rb3a29, *rb30a99, *rb100a199;
    QRadioButton *rbopcional, *rbcompulsorio;
    QCheckBox *chfuncionarios, *chsocios, *chestagiarios, *chmenoraprendiz, *chtrabaltemp, *chadmpj;
    QComboBox* cbperfil;
    QLineEdit *ed18, *ed23, *ed28, *ed33, *ed38, *ed43, *ed48, *ed53, *ed58, *ed59;
    QLineEdit *edvlrcomissionado, *mevencto1a, *edvlr1a, *mepgto1a, *edvlrparcelas;
    QLineEdit *mefone3S, *EdContatoS, *edhomeS;
    // Toolbar: "Antecipar Comissão".
    QPushButton* btcalcular;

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

    ModeloPesquisaPme* seguros() const { return m_seguros; }
    ModeloPme* titulares() const { return m_titulares; }
    ModeloPme* terceiros() const { return m_terceiros; }
    ControleModo* modoTitular() const { return m_modoTitular; }
    ControleModo* modoTerceiro() const { return m_modoTerceiro; }
    // The person shown in the Titular panel (lbtitular), 0 for none.
    int titularAtual() const { return m_titular; }
    std::array<QLineEdit*, 10> vidas() const;

    // TelaProposta's routines as the company line runs them.
    void AplicaPermissoes() override;
    void PesquisaSeguro() override;
    void rbgeralClick() override;
    void DBGrid1DblClick() override;
    void Novo() override;
    void Excluir() override;
    void IncluiHistorico() override;
    // The routines of the form.
    void LimpaProposta();
    void CarregaProposta();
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
    // The Titular panel filled with the stored person `favorecido` and its link to the contract.
    void mostraTitular(int favorecido);
    // The Dependentes panel filled with the dependants list's row `linha`.
    void mostraDependente(int linha);
    void EdCidadeEnter();

    // The screen as a proposal and back.
    PropostaPme propostaDaTela() const;
    void preencheTela(const PropostaPme& p);

    // Rules run when a field only the company tab has is left; false when the value was refused (the
    // focus is back in the field).
    bool saiCnpj();
    bool saiApolice();

private:
    QWidget* campo(CampoProposta c) const override;
    Gravacao grava(bool novo) override;
    void mostraComoGravada() override;
    // The stored proposal `codigo` shown with its lives and notes; false, the screen emptied, when it is
    // gone.
    bool mostraProposta(int codigo);
    void montaTela();
    void montaEstipulante();
    void montaTitular();
    void montaTerceiro();
    void ligaVidas();
    void ligaGrade();
    bool permiteComandoGrade();
    // The list's row a command key acts on: -1 without a row or when the user's level refuses it (told).
    int linhaDoComando();
    void refazPesquisa();
    // The stored proposal `codigo` read and shown, with its lives and notes.
    void carregaCodigo(int codigo);
    void abreVidas(const PropostaPme* p);
    bool exigeProposta();
    bool nivelCompleto() const;
    // The lives' panels act at level "5" on a loaded proposal ("Selecione um Registro" without one).
    bool podeMexerNasVidas();
    // A refused save of a life: its message shown. True then.
    bool vidaRecusada(const ResultadoVida& r);
    // "Sair" of a lives' panel: closes the form while browsing, drops the entry (and empties the panel)
    // while editing.
    void cancelaVida(ControleModo* modo, void (TFrmPlanoSaudeEmp::*limpa)());
    void ligaRegras();
    void preencheEstipulante(const PropostaPme& p);

    ModeloPesquisaPme* m_seguros;
    ModeloPme* m_titulares = nullptr;
    ModeloPme* m_terceiros = nullptr;
    ControleModo* m_modoTitular = nullptr;
    ControleModo* m_modoTerceiro = nullptr;
    int m_titular = 0;
    // What the lives' panels show as loaded (VidasPme.h): the person and its link, taken with the fields
    // they fill and emptied with them, replaced by the panel's own save.
    RegistroCarregado m_titularCarregado, m_vinculoTitular;
    int m_dependente = 0; // the dependant the panel was filled with, 0 for none
    RegistroCarregado m_dependenteCarregado, m_vinculoDependente;
    int m_ultimaPesquisa = -1; // the last search's option (OpcaoPesquisaPme), -1 before any
    QString m_ultimoTexto;
};
